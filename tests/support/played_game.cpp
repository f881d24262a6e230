/*
 * Plays a whole game from scripted steps and returns its recording as text. play() stores the
 * steps and enters programMain; when the game asks for a byte, Keys::nextByte runs steps until one
 * has queued keys, then lets HeadlessConsole deliver them. The step index, key count and end flag
 * are never reset, so an object is good for one play().
 */
#include "support/played_game.h"

#include <cstdio>
#include <stdexcept>

#include "menus/command_line.h"
#include "menus/main_menu.h"
#include "state/calendar.h"
#include "text/cp437.h"

namespace {
constexpr std::size_t kMostKeys = 1'000'000;
}

// The recorder must exist before the wrappers and the generator that use it. The entropy source is
// a counter times a constant, so repeated runs see the same values.
PlayedGame::PlayedGame(uint64_t seed)
    : recorder_(sink_, gameVersion()),
      recordedStorage_(storage_, recorder_),
      recordedClock_(clock_, recorder_),
      rng_(recorder_.seed(seed),
           recorder_.entropy([this] { return ++entropy_ * 0x9e3779b97f4a7c15ULL; })),
      saves_(recordedStorage_, recordedClock_),
      game_(console_, rng_, saves_) {
    console_.owner = this;
    recorder_.follow(game_);
}

uint8_t PlayedGame::Keys::nextByte() {
    PlayedGame& p = *owner;
    // A script that has lost its way would otherwise type for ever.
    if (++p.keysRead_ > kMostKeys)
        throw std::runtime_error("more than a million keys, at step " + std::to_string(p.step_) +
                                 ":\n" + p.screen());
    // A step that returns false runs again at once if it queued nothing, so a waiting step has to
    // queue a key each time.
    while (pendingKeys() == 0 && p.step_ < p.steps_->size()) {
        if (p.verbose)
            std::fprintf(stderr, "step %zu on %s\n%s", p.step_,
                         dateText(p.state().dayNumber).c_str(), p.screen().c_str());
        if ((*p.steps_)[p.step_](p)) ++p.step_;
    }
    if (pendingKeys() == 0 && !p.ended_) {
        p.ended_ = true;
        if (p.closeAtEnd_) {
            closeAfterKeys();
        } else {
            p.direct("exit");
        }
    }
    return HeadlessConsole::nextByte();
}

std::string PlayedGame::play(const std::vector<Step>& steps, bool closeAtEnd) {
    steps_ = &steps;
    closeAtEnd_ = closeAtEnd;
    try {
        programMain(game_);
    } catch (const TerminalLost&) {
    }
    recorder_.finish();
    return sink_.text;
}

std::string PlayedGame::screen() const {
    std::string rows;
    const TextBuffer& b = console_.screen();
    for (int y = 1; y <= 25; ++y) {
        std::string row;
        for (int x = 1; x <= 80; ++x) row += static_cast<char>(b.at(x, y).ch);
        rows += utf8FromCp437Bytes(row) + "\n";
    }
    return rows;
}

void PlayedGame::type(const std::string& utf8Text) {
    console_.pushText(cp437Bytes(utf8Text));
}

void PlayedGame::down(int times) {
    for (int i = 0; i < times; ++i) ext(Key::Down);
}

void PlayedGame::line(const std::string& utf8Text) {
    type(utf8Text);
    enter();
}

void PlayedGame::direct(const std::string& code) {
    ext(Key::End);
    enter();
    line(code);
}

void PlayedGame::choose(int entry) {
    // The count starts from the first entry: choose(1) sends only Return, choose(4) three Downs
    // before it.
    down(entry - 1);
    enter();
}

namespace playedSteps {

PlayedGame::Step once(std::function<void(PlayedGame&)> keys) {
    return [keys = std::move(keys)](PlayedGame& p) {
        keys(p);
        return true;
    };
}

void nextDay(PlayedGame& p) {
    p.ext(Key::F1);
    if (dateOfDay(p.state().dayNumber + 1).day == 1)
        for (int page = 0; page < 6; ++page) p.key(Key::Space);
}

PlayedGame::Step daysUntil(int day) {
    return [day](PlayedGame& p) {
        nextDay(p);
        // F1 is only queued here, not yet read, hence the + 1: for day 10 the last press is queued
        // on day 9.
        return p.state().dayNumber + 1 >= day;
    };
}

PlayedGame::Step messagesOff() {
    return once([](PlayedGame& p) {
        p.direct("sy50");
        p.enter();
        p.escape();
    });
}

}  // namespace playedSteps
