#include "replay/replay.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "game.h"
#include "menus/main_menu.h"
#include "platform/clock.h"
#include "platform/rng.h"
#include "platform/slot_storage.h"
#include "replay/recording.h"
#include "state/calendar.h"
#include "state/format.h"
#include "state/save_document.h"
#include "state/save_slots.h"

namespace {

// Thrown through the game and caught only by replayRecording; none of them is
// a std::exception, so nothing on the way takes them for a failure of its own.
struct Diverged {
    // The particular reason in German, for the player; replayRecording puts the general sentence
    // about a deviation in front of it.
    std::string why;
};
// The game asked for a key and none was left. The outcome stays Finished, so the comparison after
// the game still runs.
struct RanOut {};
struct EndedByViewer {};

// A faithful replay takes each event soon after the ones before it; a game that
// asks for something the recording has nowhere near is going another way, and
// reading further for it would only fill the memory.
constexpr std::size_t kMostEventsAhead = 1u << 16;

// The recording as the game reaches it: each queue is filled from the text
// when the game asks for its next value.
class Feed {
  public:
    explicit Feed(RecordingReader& reader) : reader_(reader), r(reader.recording()) {}

    // Reads on until `queue` holds a value; false when the recording has no
    // more, or none before `within` events wait in the queues.
    template <class Queue>
    bool await(const Queue& queue, std::size_t within = kMostEventsAhead) {
        while (queue.empty()) {
            const std::size_t ahead = r.queued();
            if (ahead > mostAhead_) mostAhead_ = ahead;
            if (ahead > kMostEventsAhead)
                throw Diverged{"Das Spiel verlangt etwas, das die Aufzeichnung hier nicht hat."};
            if (ahead >= within || !reader_.readEvent()) return false;
        }
        return true;
    }
    // Reads what is left, for the checks at the end: how many keys the game
    // did not reach when the first of them is a key (0 when it is the loss of
    // the terminal or a stop), and the first month end it did not reach.
    std::size_t keysLeft() {
        std::optional<bool> firstIsKey;
        std::size_t keys = 0;
        auto countKeys = [&] {
            if (!firstIsKey && !r.keys.empty())
                firstIsKey = r.keys.front().kind == RecordedKey::Kind::Key;
            keys += r.keys.size();
            r.keys.clear();
        };
        countKeys();
        while (reader_.readEvent()) {
            countKeys();
            while (r.months.size() > 1) r.months.pop_back();
            r.entropy.clear();
            r.clock.clear();
            r.zones.clear();
            r.places.clear();
            r.locations.clear();
            r.days.clear();
            r.reads.clear();
            r.writes.clear();
        }
        return firstIsKey.value_or(false) ? keys : 0;
    }
    std::size_t mostAhead() const { return mostAhead_; }

  private:
    RecordingReader& reader_;
    std::size_t mostAhead_ = 0;

  public:
    Recording& r;
};

class ReplayConsole : public Console {
  public:
    ReplayConsole(Feed& feed, Console* display, ReplayPacer* pacer)
        : feed_(feed), r_(feed.r), display_(display), pacer_(pacer) {}
    void follow(const GameState& state) { state_ = &state; }
    std::size_t keysRead() const { return keysRead_; }

    void present(const TextBuffer& buffer) override {
        if (display_) display_->present(buffer);
    }
    void tone(int hz) override {
        if (display_) display_->tone(hz);
    }
    void silence() override {
        if (display_) display_->silence();
    }
    void delay(int ms) override {
        if (display_) display_->delay(ms);
    }
    void errorBeep() override {
        if (display_) display_->errorBeep();
    }

  protected:
    uint8_t nextByte() override {
        if (!feed_.await(r_.keys)) throw RanOut{};
        RecordedKey key = std::move(r_.keys.front());
        r_.keys.pop_front();
        if (key.kind != RecordedKey::Kind::Key) throw TerminalLost(key.reason);
        if (key.day != state_->dayNumber)
            throw Diverged{"Taste " + std::to_string(keysRead_ + 1) + " kam am " +
                           dateText(static_cast<int>(key.day)) + ", das Spiel steht am " +
                           dateText(state_->dayNumber) + "."};
        if (pacer_ && !pacer_->beforeKey(*state_, dayInProgress())) throw EndedByViewer{};
        ++keysRead_;
        return key.byte;
    }

    // Asked at every day's end. A stop noticed there was recorded right after
    // the day's check, when the game had taken every event before it: a look
    // at the next few events tells, however long the days run before the next key.
    const char* stopRequest() const override {
        constexpr std::size_t kStopWithin = 16;
        if (!feed_.await(r_.keys, kStopWithin) || r_.keys.front().kind != RecordedKey::Kind::Stop)
            return nullptr;
        if (r_.keys.front().day != state_->dayNumber) return nullptr;
        stopReason_ = r_.keys.front().reason;
        r_.keys.pop_front();
        return stopReason_.c_str();
    }

  private:
    Feed& feed_;
    Recording& r_;
    Console* display_;
    ReplayPacer* pacer_;
    const GameState* state_ = nullptr;
    std::size_t keysRead_ = 0;
    mutable std::string stopReason_;
};

// Answers what the recorded game's clock answered; a reading more than the
// recording has repeats the last.
class ReplayClock : public Clock {
  public:
    explicit ReplayClock(Feed& feed) : feed_(feed), r_(feed.r) {}
    int64_t now() override {
        if (feed_.await(r_.clock)) {
            last_ = r_.clock.front();
            r_.clock.pop_front();
        }
        return last_;
    }
    int32_t utcOffsetAt(int64_t /*secondsSince1970*/) override {
        if (feed_.await(r_.zones)) {
            lastOffset_ = r_.zones.front().second;
            r_.zones.pop_front();
        }
        return lastOffset_;
    }

  private:
    Feed& feed_;
    Recording& r_;
    int64_t last_ = 0;
    int32_t lastOffset_ = 0;
};

// The recorded game's slot storage, kept in memory: each file answers what the
// recording says it answered, and what the game wrote itself where the
// recording says it found the same again.
class ReplayStorage : public SlotStorage {
  public:
    explicit ReplayStorage(Feed& feed) : feed_(feed), r_(feed.r) {}

    std::optional<std::string> unavailableReason() override {
        if (feed_.await(r_.places)) {
            place_ = std::move(r_.places.front());
            r_.places.pop_front();
        }
        return place_;
    }

    ReadResult read(const std::string& fileName, std::size_t /*maxBytes*/) override {
        ReadResult result;
        auto& answers = r_.reads[fileName];
        if (!feed_.await(answers)) return fromMemory(fileName);
        RecordedRead answer = std::move(answers.front());
        answers.pop_front();
        switch (answer.kind) {
            case RecordedRead::Kind::Free:
                files_.erase(fileName);
                return result;
            case RecordedRead::Kind::Failed:
                files_.erase(fileName);
                result.status = ReadResult::Status::Failed;
                result.error = std::move(answer.text);
                return result;
            case RecordedRead::Kind::Content:
                files_[fileName] = std::move(answer.text);
                return fromMemory(fileName);
            case RecordedRead::Kind::Same:
                if (!files_.count(fileName))
                    throw Diverged{"Die Datei " + fileName + " wurde nie geschrieben."};
                return fromMemory(fileName);
        }
        return result;
    }

    WriteResult write(const std::string& fileName, std::string_view bytes) override {
        WriteResult result;
        auto& answers = r_.writes[fileName];
        if (feed_.await(answers)) {
            RecordedWrite answer = std::move(answers.front());
            answers.pop_front();
            if (!answer.ok) {
                files_.erase(fileName);
                result.error = std::move(answer.error);
                return result;
            }
        }
        files_[fileName] = std::string(bytes);
        result.ok = true;
        return result;
    }

    std::optional<std::string> location() override {
        if (feed_.await(r_.locations)) {
            location_ = std::move(r_.locations.front());
            r_.locations.pop_front();
        }
        return location_;
    }

  private:
    ReadResult fromMemory(const std::string& fileName) const {
        ReadResult result;
        const auto it = files_.find(fileName);
        if (it == files_.end()) return result;
        result.status = ReadResult::Status::Read;
        result.bytes = it->second;
        return result;
    }

    Feed& feed_;
    Recording& r_;
    std::map<std::string, std::string> files_;
    std::optional<std::string> place_;
    std::optional<std::string> location_;
};

// The first entries of the field list whose digests differ, for the message.
std::string differingFields(const std::string& recorded, const std::string& replayed) {
    constexpr int kNamed = 3;
    const auto& names = stateFieldNames();
    std::string named;
    int count = 0;
    for (std::size_t i = 0; i < names.size() && i < recorded.size() && i < replayed.size(); ++i) {
        if (recorded[i] == replayed[i]) continue;
        if (++count > kNamed) {
            named += ", …";
            break;
        }
        named += (named.empty() ? "" : ", ") + names[i];
    }
    return named.empty() ? "keines der Felder zu erkennen" : "zuerst verschieden: " + named;
}

// Checks each day's end (format 2) and each month end against the recorded ones.
class CourseCheck : public CourseWatcher {
  public:
    explicit CourseCheck(Feed& feed) : feed_(feed), r_(feed.r) {}

    void dayEnded(const GameState& s) override {
        if (r_.format < 2) return;
        if (!feed_.await(r_.days)) {
            if (r_.end)
                throw Diverged{"Das Spiel erreicht den " + dateText(s.dayNumber) +
                               ", die Aufzeichnung endete vorher."};
            return;
        }
        const DayCheckpoint expected = std::move(r_.days.front());
        r_.days.pop_front();
        const uint32_t found = stateChecksum(s);
        if (expected.day == s.dayNumber && expected.checksum == found) return;
        if (expected.day != s.dayNumber)
            throw Diverged{"Abweichung am Ende des " + dateText(s.dayNumber) +
                           ": aufgezeichnet ist das Ende des " +
                           dateText(static_cast<int>(expected.day)) + "."};
        throw Diverged{"Abweichung am Ende des " + dateText(s.dayNumber) +
                       ": aufgezeichnet Prüfsumme " + checksumText(expected.checksum) +
                       ", abgespielt " + checksumText(found) + "; " +
                       differingFields(expected.digest, stateDigest(s).fields) + "."};
    }

    void monthClosed(const GameState& s) override {
        if (!feed_.await(r_.months)) {
            if (r_.end)
                throw Diverged{"Das Spiel erreicht den " + dateText(s.dayNumber) +
                               ", die Aufzeichnung endete vorher."};
            return;
        }
        const Checkpoint expected = r_.months.front();
        r_.months.pop_front();
        const uint32_t found = stateChecksum(s);
        if (expected.day != s.dayNumber || expected.checksum != found)
            throw Diverged{"Abweichung beim Monatsabschluss zum " + dateText(s.dayNumber) +
                           ": aufgezeichnet " + dateText(static_cast<int>(expected.day)) +
                           " mit Prüfsumme " + checksumText(expected.checksum) + ", abgespielt " +
                           checksumText(found) + "."};
    }

  private:
    Feed& feed_;
    Recording& r_;
};

// Removes leading blanks only, such as a number's padding: "   1000000.00" becomes "1000000.00". A
// text of nothing but blanks becomes empty.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first);
}

std::string summaryOf(const GameState& s) {
    return "Datum: " + dateText(s.dayNumber) +
           "\nKapital: " + trimmed(fittedText(s.capital, 13, 2).bytes()) +
           " ECU\nPrüfsumme: " + checksumText(stateChecksum(s)) + "\n";
}

}  // namespace

int ReplayOutcome::exitCode() const {
    switch (status) {
        case Status::Finished:
        case Status::Stopped:
            return 0;
        case Status::Diverged:
        case Status::Incomplete:
            return 1;
        case Status::Refused:
            return 2;
    }
    return 2;
}

ReplayOutcome replayRecording(RecordingSource& source, Console* display, ReplayPacer* pacer) {
    ReplayOutcome outcome;
    RecordingReader reader(source);
    if (!reader.check()) {
        outcome.message = reader.error();
        return outcome;
    }
    Feed feed(reader);
    Recording& r = feed.r;
    std::optional<std::string> diverged;
    auto entropy = [&feed, &r]() -> uint64_t {
        if (!feed.await(r.entropy)) {
            // A recording without its end stops where it was cut, in a day too.
            if (!r.end) throw RanOut{};
            throw Diverged{"Das Spiel braucht mehr Zufall als aufgezeichnet."};
        }
        const uint64_t v = r.entropy.front();
        r.entropy.pop_front();
        return v;
    };
    Rng rng(*r.seed, entropy);
    ReplayConsole console(feed, display, pacer);
    ReplayClock clock(feed);
    ReplayStorage storage(feed);
    SlotFiles saves(storage, clock);
    CourseCheck months(feed);
    Game game(console, rng, saves);
    game.course = &months;
    console.follow(game.state);
    outcome.status = ReplayOutcome::Status::Finished;
    try {
        programMain(game);
    } catch (const TerminalLost&) {
        // The recorded game lost its terminal too, and saved itself.
    } catch (const RanOut&) {
        // A recording cut off after its last key: the game is where it was then.
    } catch (const EndedByViewer&) {
        outcome.status = ReplayOutcome::Status::Stopped;
    } catch (const Diverged& d) {
        diverged = d.why;
    } catch (const EndProgram&) {
        // Ended by the program itself outside its main loop.
    }
    outcome.readAhead = feed.mostAhead();
    if (!diverged && outcome.status == ReplayOutcome::Status::Finished) {
        const std::size_t keysLeft = feed.keysLeft();
        if (keysLeft > 0)
            diverged = "Das Spiel endete am " + dateText(game.state.dayNumber) + ", obwohl noch " +
                       std::to_string(keysLeft) + " Tasten aufgezeichnet sind.";
        else if (!r.months.empty())
            diverged = "Das Spiel endete am " + dateText(game.state.dayNumber) +
                       ", aufgezeichnet ist noch der Monatsabschluss zum " +
                       dateText(static_cast<int>(r.months.front().day)) + ".";
        else if (r.end && (r.end->day != game.state.dayNumber ||
                           r.end->checksum != stateChecksum(game.state)))
            diverged = "Das Spiel endete am " + dateText(game.state.dayNumber) + " mit Prüfsumme " +
                       checksumText(stateChecksum(game.state)) +
                       ", aufgezeichnet ist das Ende am " + dateText(static_cast<int>(r.end->day)) +
                       " mit Prüfsumme " + checksumText(r.end->checksum) + ".";
    }
    if (diverged) {
        outcome.status = ReplayOutcome::Status::Diverged;
        outcome.message = "Die Wiedergabe weicht von der Aufzeichnung ab: " + *diverged;
    } else if (outcome.status == ReplayOutcome::Status::Finished && !reader.readFailure().empty()) {
        outcome.status = ReplayOutcome::Status::Incomplete;
        outcome.message = "Die Aufzeichnung ließ sich nicht zu Ende lesen (" +
                          reader.readFailure() + "); abgespielt bis dorthin.";
    } else if (outcome.status == ReplayOutcome::Status::Finished && reader.cutLine() != 0) {
        outcome.status = ReplayOutcome::Status::Incomplete;
        outcome.message = "Das Ende der Aufzeichnung fehlt: Zeile " +
                          std::to_string(reader.cutLine()) +
                          " ist nicht vollständig; abgespielt bis Zeile " +
                          std::to_string(reader.cutLine() - 1) + ".";
    }
    if (pacer) pacer->atEnd(game.state, console.dayInProgress());
    outcome.summary = summaryOf(game.state);
    return outcome;
}

ReplayOutcome replayRecording(std::string_view recordingText, Console* display,
                              ReplayPacer* pacer) {
    TextRecordingSource source(recordingText);
    return replayRecording(source, display, pacer);
}
