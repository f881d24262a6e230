#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// A program running in a real terminal: a private tmux server with one pane of
// a given size. Tests type into it and read the screen back.
class TmuxSession {
  public:
    static bool available();

    // Runs `shellCommand` (through sh) in a pane of cols x rows.
    explicit TmuxSession(const std::string& shellCommand, int cols = 80, int rows = 25);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Screen rows 1..rows as UTF-8, one code point per cell.
    std::vector<std::u32string> capture() const;
    // The screen with its colours and attributes as escape sequences, as tmux
    // itself would draw it: equal strings are equal screens.
    std::string captureWithColours() const;
    // n cells from column x of row y (1-based) as UTF-8.
    std::string text(int x, int y, int n) const;
    std::string row(int y) const { return text(1, y, 80); }
    std::string trimmedRow(int y) const;

    // Polls the screen until `ready` holds or the timeout passes; true if it held.
    bool waitUntil(const std::function<bool(const TmuxSession&)>& ready,
                   std::chrono::milliseconds timeout = std::chrono::seconds(15)) const;
    // Waits until `utf8` stands at (x, y).
    bool waitForText(int x, int y, const std::string& utf8,
                     std::chrono::milliseconds timeout = std::chrono::seconds(15)) const;
    // Waits until `utf8` appears anywhere on the screen.
    bool waitForAnywhere(const std::string& utf8,
                         std::chrono::milliseconds timeout = std::chrono::seconds(15)) const;
    bool contains(const std::string& utf8) const;

    // tmux key names ("Enter", "Escape", "F1", "Up") and literal text.
    void keys(const std::string& tmuxKeyNames);
    void type(const std::string& utf8);
    // Raw bytes, exactly as a terminal would send them.
    void sendBytes(const std::string& bytes);
    // Text pasted in one piece, as a terminal's paste sends it.
    void paste(const std::string& text);
    // Closes the pane, as closing the terminal window does.
    void killPane();

    // A tmux format (#{cursor_x} ...) evaluated for the pane.
    std::string display(const std::string& format) const;
    void resize(int cols, int rows);
    // The process started in the pane (the shell running the command).
    int panePid() const;

  private:
    std::string tmux(const std::string& args) const;  // runs tmux, returns stdout

    std::string socket_;
    std::string socketPath_;
    std::string configPath_;
};

// Runs a shell command; returns its exit status and stdout.
struct CommandResult {
    int status = -1;
    std::string output;
};
CommandResult runCommand(const std::string& shellCommand);

// Quotes a string for sh.
std::string shellQuote(const std::string& s);
