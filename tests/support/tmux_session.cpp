/*
 * Runs a program in a private tmux server by building tmux command lines, passing them to the
 * shell and reading their stdout. The constructor writes a config file, starts the server with it
 * and asks for the socket path; the destructor stops the server before it removes both files. The
 * program in the pane runs on its own clock, so a read is just a snapshot: after sending keys, a
 * test should poll with waitUntil or the waits built on it.
 */
#include "support/tmux_session.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "text/screen_text.h"

namespace {

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    // The :: is needed because this function hides the global one of the same name. That one moves
    // i past the bytes it has read, so the loop has no step of its own.
    for (std::size_t i = 0; i < s.size();) out.push_back(::decodeUtf8(s, i));
    return out;
}

std::string encodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) appendUtf8(out, cp);
    return out;
}

// Tells apart the sessions of one process, also across threads; the process id tells apart test
// programs running side by side.
std::atomic<int> gSessionCounter{0};

}  // namespace

std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        // Nothing can be escaped inside single quotes, so a quote closes the string, adds an
        // escaped quote and opens it again: it's becomes 'it'\''s'.
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

CommandResult runCommand(const std::string& shellCommand) {
    CommandResult r;
    FILE* p = ::popen(shellCommand.c_str(), "r");
    // The status stays -1 here, which no command that ran to its end can return.
    if (p == nullptr) return r;
    std::array<char, 4096> buf{};
    // The output is read to its end before pclose, which would close the pipe on a command still
    // writing.
    std::size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int status = ::pclose(p);
    // A command ended by signal 9 reports 137, the way a shell does.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

bool TmuxSession::available() {
    // The shell returns 127 when it finds no tmux, so a missing program reads as false.
    return runCommand("tmux -V >/dev/null 2>&1").status == 0;
}

TmuxSession::TmuxSession(const std::string& shellCommand, int cols, int rows) {
    const std::string id =
        std::to_string(::getpid()) + "-" + std::to_string(gSessionCounter.fetch_add(1));
    socket_ = "kalmeranto-test-" + id;
    configPath_ = "/tmp/kalmeranto-tmux-" + id + ".conf";
    {
        // The pane must be the whole window, keys must reach the program
        // unchanged, and the pane must stay readable after the program ends.
        std::ofstream conf(configPath_);
        conf << "set -g status off\n"
                "set -s escape-time 0\n"
                "set -g remain-on-exit on\n"
                "set -g default-terminal screen\n"
                "set -g history-limit 0\n";
    }
    // The stream's block has ended, so the config is on disk by now. tmux reads -f when the server
    // starts, which makes this the first command that may use the socket.
    tmux("-f " + shellQuote(configPath_) + " new-session -d -x " + std::to_string(cols) + " -y " +
         std::to_string(rows) + " -s game " + shellQuote(shellCommand));
    // Asked while the server runs, since nobody can answer after kill-server. It stays empty if
    // the session did not start.
    socketPath_ = display("#{socket_path}");
}

TmuxSession::~TmuxSession() {
    tmux("kill-server");
    // The server leaves its socket behind.
    if (!socketPath_.empty()) std::remove(socketPath_.c_str());
    std::remove(configPath_.c_str());
}

std::string TmuxSession::tmux(const std::string& args) const {
    // -u: the screen is read back as UTF-8 whatever the test's own locale.
    // Also from inside a tmux session: a private server is no nesting.
    return runCommand("env -u TMUX tmux -u -L " + shellQuote(socket_) + " " + args + " 2>/dev/null")
        .output;
}

std::vector<std::u32string> TmuxSession::capture() const {
    std::vector<std::u32string> rows;
    std::istringstream in(tmux("capture-pane -p -t game"));
    std::string line;
    while (std::getline(in, line)) rows.push_back(decodeUtf8(line));
    return rows;
}

std::string TmuxSession::captureWithColours() const {
    // -N keeps trailing blanks, so a coloured stretch at the end of a row counts in a comparison.
    return tmux("capture-pane -e -p -N -t game");
}

std::string TmuxSession::text(int x, int y, int n) const {
    const auto rows = capture();
    if (y < 1 || y > static_cast<int>(rows.size())) return {};
    std::u32string row = rows[static_cast<std::size_t>(y - 1)];
    // capture-pane drops trailing blanks.
    if (static_cast<int>(row.size()) < x - 1 + n)
        row.resize(static_cast<std::size_t>(x - 1 + n), U' ');
    // After the padding substr finds its n cells: a row of 8 cells read with x = 10 and n = 5 was
    // widened to 14 and gives five blanks.
    return encodeUtf8(row.substr(static_cast<std::size_t>(x - 1), static_cast<std::size_t>(n)));
}

std::string TmuxSession::trimmedRow(int y) const {
    std::string r = row(y);
    const auto first = r.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return r.substr(first, r.find_last_not_of(' ') - first + 1);
}

bool TmuxSession::waitUntil(const std::function<bool(const TmuxSession&)>& ready,
                            std::chrono::milliseconds timeout) const {
    // The steady clock keeps the timeout right when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Tested before the deadline, so the condition is checked at least once, even with a
        // timeout of 0.
        if (ready(*this)) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool TmuxSession::waitForText(int x, int y, const std::string& utf8,
                              std::chrono::milliseconds timeout) const {
    // text() counts cells, not bytes: "Türkei" has 7 bytes but needs n = 6.
    const int n = static_cast<int>(decodeUtf8(utf8).size());
    return waitUntil([&](const TmuxSession& s) { return s.text(x, y, n) == utf8; }, timeout);
}

bool TmuxSession::contains(const std::string& utf8) const {
    const std::u32string wanted = decodeUtf8(utf8);
    // Searched row by row, so a text that wraps onto the next row is not found.
    for (const auto& row : capture())
        if (row.find(wanted) != std::u32string::npos) return true;
    return false;
}

bool TmuxSession::waitForAnywhere(const std::string& utf8,
                                  std::chrono::milliseconds timeout) const {
    return waitUntil([&](const TmuxSession& s) { return s.contains(utf8); }, timeout);
}

void TmuxSession::keys(const std::string& tmuxKeyNames) {
    // Left unquoted so that the shell splits the names: "Up Enter" sends two keys.
    tmux("send-keys -t game " + tmuxKeyNames);
}

void TmuxSession::type(const std::string& utf8) {
    // With -l the word Enter is typed as five letters instead of pressing the key.
    tmux("send-keys -t game -l " + shellQuote(utf8));
}

void TmuxSession::sendBytes(const std::string& bytes) {
    std::string hex;
    std::array<char, 4> buf{};
    for (char c : bytes) {
        // Without the cast a signed char holding 0xE1 would widen to ffffffe1 instead of printing
        // e1.
        std::snprintf(buf.data(), buf.size(), "%02x", static_cast<unsigned char>(c));
        hex += " ";
        hex += buf.data();
    }
    tmux("send-keys -t game -H" + hex);
}

void TmuxSession::paste(const std::string& text) {
    const std::string file = configPath_ + ".paste";
    // The temporary stream closes at the end of this statement, before tmux loads the file.
    std::ofstream(file, std::ios::binary) << text;
    tmux("load-buffer -b paste " + shellQuote(file));
    tmux("paste-buffer -d -b paste -t game");
    std::remove(file.c_str());
}

void TmuxSession::killPane() {
    tmux("kill-pane -t game");
}

std::string TmuxSession::display(const std::string& format) const {
    std::string out = tmux("display-message -p -t game " + shellQuote(format));
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

void TmuxSession::resize(int cols, int rows) {
    tmux("resize-window -t game -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

int TmuxSession::panePid() const {
    const std::string pid = display("#{pane_pid}");
    // std::stoi would throw on the empty text that a failed query leaves.
    return pid.empty() ? -1 : std::stoi(pid);
}
