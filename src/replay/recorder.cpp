/*
 * Turns each outside value and each event of a game into one line of blank-separated words and
 * hands it to the sink. The storage and clock wrappers ask their inner object first, note its
 * answer and pass it on unchanged, so the game runs as it would without them. Every line goes
 * through Recorder::note(), which also tells the player of a failing sink once follow() has set
 * the game. Free texts and file bytes travel as base64, because a blank or a line break in them
 * would break up the line.
 */
#include "replay/recorder.h"

#include <cstdio>
#include <utility>

#include "replay/recording.h"
#include "state/save_document.h"
#include "text/screen_text.h"

namespace {

// Keeps leading zeros, since the reader takes a seed or entropy value only with exactly 16 digits:
// 255 becomes 00000000000000ff.
std::string hex16(uint64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

}  // namespace

// The player learns at once that the recording stopped, not only when the game ends.
void Recorder::note(const std::string& line) {
    sink_.writeLine(line);
    // Without a game there is no screen for the notice, so a failure before follow() is told by
    // the first line noted after it, if the sink still reports it.
    if (failureTold_ || !game_) return;
    if (const auto why = sink_.failure()) {
        // Set before the notice is shown: should the notice read a key, keyRead() comes back into
        // note() and must not open a second one.
        failureTold_ = true;
        game_->ui.showNotice(cp437("Aufzeichnung unterbrochen: " + *why));
    }
}

Recorder::Recorder(RecordSink& sink, std::string_view gameVersion) : sink_(sink) {
    note(recordingHeader(gameVersion));
}

uint64_t Recorder::seed(uint64_t value) {
    note("saat " + hex16(value));
    return value;
}

// The returned function keeps a pointer to this Recorder, which must therefore outlive the
// generator using it. An empty source counts as 0 and still gets its line.
Rng::EntropySource Recorder::entropy(Rng::EntropySource source) {
    return [this, source = std::move(source)] {
        const uint64_t value = source ? source() : 0;
        note("zufall " + hex16(value));
        return value;
    };
}

void Recorder::follow(Game& game) {
    game_ = &game;
    game.console.setJournal(this);
    game.course = this;
}

// Day 0 stands for the time before follow().
int64_t Recorder::today() const {
    return game_ ? game_->state.dayNumber : 0;
}

void Recorder::keyRead(uint8_t byte) {
    note("taste " + std::to_string(today()) + " " + std::to_string(byte));
}

void Recorder::keysEnded(const std::string& reason, bool atKeyRead) {
    note(std::string(atKeyRead ? "verloren " : "halt ") + std::to_string(today()) + " " +
         base64(reason));
}

void Recorder::monthClosed(const GameState& state) {
    note("monat " + std::to_string(state.dayNumber) + " " + checksumText(stateChecksum(state)));
}

void Recorder::dayEnded(const GameState& state) {
    const StateDigest d = stateDigest(state);
    note("tag " + std::to_string(state.dayNumber) + " " + checksumText(d.checksum) + " " +
         base64(d.fields));
}

void Recorder::finish() {
    // Without a game nothing is written and finished_ stays false, so a call after follow() still
    // records the end.
    if (finished_ || !game_) return;
    finished_ = true;
    note("ende " + std::to_string(today()) + " " + checksumText(stateChecksum(game_->state)));
}

std::optional<std::string> RecordingStorage::unavailableReason() {
    auto why = inner_.unavailableReason();
    recorder_.note(why ? "platz nein " + base64(*why) : "platz ja");
    return why;
}

// Sends the bytes only when known_ does not hold the same ones for this file. The first read of a
// save gives "inhalt" with the bytes, a second read of the unchanged file only "gleich".
SlotStorage::ReadResult RecordingStorage::read(const std::string& fileName, std::size_t maxBytes) {
    ReadResult result = inner_.read(fileName, maxBytes);
    std::string line = "lesen " + fileName;
    switch (result.status) {
        case ReadResult::Status::Free:
            // A free or failed answer forgets the old bytes, so the next successful read writes
            // them out in full.
            known_.erase(fileName);
            line += " frei";
            break;
        case ReadResult::Status::Failed:
            known_.erase(fileName);
            line += " fehler " + base64(result.error);
            break;
        case ReadResult::Status::Read: {
            const auto it = known_.find(fileName);
            if (it != known_.end() && it->second == result.bytes) {
                line += " gleich";
            } else {
                line += " inhalt " + base64(result.bytes);
                known_[fileName] = result.bytes;
            }
            break;
        }
    }
    recorder_.note(line);
    return result;
}

SlotStorage::WriteResult RecordingStorage::write(const std::string& fileName,
                                                 std::string_view bytes) {
    WriteResult result = inner_.write(fileName, bytes);
    if (result.ok) {
        // The line does not carry the written bytes, yet a later read of them is noted as
        // "gleich". Whoever replays the recording must therefore keep what the game itself wrote.
        known_[fileName] = std::string(bytes);
        recorder_.note("schreiben " + fileName + " ok");
    } else {
        // What the file holds now is not known: the next read brings it along.
        known_.erase(fileName);
        recorder_.note("schreiben " + fileName + " fehler " + base64(result.error));
    }
    return result;
}

std::optional<std::string> RecordingStorage::location() {
    auto where = inner_.location();
    recorder_.note(where ? "ort " + base64(*where) : "ort -");
    return where;
}

int64_t RecordingClock::now() {
    const int64_t t = inner_.now();
    recorder_.note("uhr " + std::to_string(t));
    return t;
}

int32_t RecordingClock::utcOffsetAt(int64_t secondsSince1970) {
    const int32_t offset = inner_.utcOffsetAt(secondsSince1970);
    recorder_.note("zone " + std::to_string(secondsSince1970) + " " + std::to_string(offset));
    return offset;
}
