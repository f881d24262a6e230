#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <variant>

#include "frontends/native/play.h"
#include "frontends/native/recording_file.h"
#include "frontends/terminal/terminal_console.h"
#include "menus/command_line.h"
#include "platform/key_codes.h"
#include "replay/replay.h"
#include "ui/screen_kit.h"

namespace {

// After the terminal has been given back: a stop asked for by a signal ends
// the way that signal would have ended the program.
int endOnStopSignal(int exitCode) {
    if (const int sig = TerminalConsole::stopSignal()) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    return exitCode;
}

// A watched replay: a key every 50 ms; Space pauses and goes on, Escape ends.
class TerminalPacer : public ReplayPacer {
  public:
    explicit TerminalPacer(TerminalConsole& console) : console_(console) {}
    bool beforeKey(const GameState& /*state*/, bool /*inADay*/) override {
        do {
            console_.delay(kKeyEveryMs);
            if (TerminalConsole::stopSignal() != 0) return false;
            while (const auto key = console_.takeTypedKey()) {
                if (key->code == Key::Escape && !key->extended) return false;
                if (key->code == Key::Space && !key->extended) paused_ = !paused_;
            }
        } while (paused_);
        return true;
    }

  private:
    static constexpr int kKeyEveryMs = 50;
    TerminalConsole& console_;
    bool paused_ = false;
};

int report(const ReplayOutcome& outcome) {
    if (!outcome.message.empty())
        std::fprintf(stderr, "KALMERANTO 1993: %s\n", outcome.message.c_str());
    std::fputs(outcome.summary.c_str(), stdout);
    return outcome.exitCode();
}

int play(const StartOptions& options) {
    if (!options.replayFrom.empty()) {
        RecordingFile replay;
        std::string error;
        if (!replay.open(options.replayFrom, error)) {
            std::fprintf(stderr, "KALMERANTO 1993: %s\n", error.c_str());
            return 2;
        }
        if (!options.show) return report(replayRecording(replay));
        ReplayOutcome outcome;
        {
            // The terminal is given back before the outcome is printed.
            TerminalConsole console(kStatusLineRow);
            TerminalPacer pacer(console);
            outcome = replayRecording(replay, &console, &pacer);
        }
        return report(outcome);
    }
    FileRecordSink sink;
    if (!options.recordTo.empty()) {
        std::string error;
        if (!sink.open(options.recordTo, error)) {
            std::fprintf(stderr, "KALMERANTO 1993: Aufzeichnung nicht möglich: %s\n",
                         error.c_str());
            return 1;
        }
    }
    int exitCode = 0;
    {
        // The console is destroyed (and the terminal given back) before any
        // message is printed.
        TerminalConsole console(kStatusLineRow);
        exitCode = playOnThisMachine(console, options.recordTo.empty() ? nullptr : &sink);
    }
    if (sink.failure())
        std::fprintf(stderr, "KALMERANTO 1993: Die Aufzeichnung ist unvollständig: %s\n",
                     sink.failure()->c_str());
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    const auto command = readCommandLine(argc, argv, std::cout, std::cerr);
    if (const int* answered = std::get_if<int>(&command)) return *answered;
    // A save beyond the file-size limit is then refused by the write like one
    // on a full disk, instead of killing the game in the middle of it.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return play(std::get<StartOptions>(command));
    } catch (const TerminalUnavailable& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const TerminalLost& e) {
        std::fprintf(stderr, "KALMERANTO 1993: %s\n", e.what());
        return endOnStopSignal(1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "KALMERANTO 1993: %s\n", e.what());
        return 1;
    } catch (...) {
        std::fputs("KALMERANTO 1993: unerwarteter Fehler\n", stderr);
        return 1;
    }
}
