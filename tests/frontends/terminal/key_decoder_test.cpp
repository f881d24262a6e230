/*
 * Feeds the terminal key decoder scripted curses keys and characters and compares the DOS key
 * codes it yields. ScriptedInput takes the terminal's place: the decoder pulls input from it, with
 * a timeout where it has to find out whether more follows an Escape. Helpers build the scripts,
 * and decode collects the events into one list, in which an extended key is a 0 followed by its
 * scan code. Time is modelled only by gap entries, so the tests do not depend on real delays.
 */
#include "frontends/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "support/pc_keys.h"

// After gtest: curses defines short macro names.
#include <curses.h>

namespace {

// Input as a terminal delivers it. A `gap` is a moment in which nothing more
// has arrived: a read with a timeout finds nothing there.
struct Scripted {
    // When this is set, input is not used: a timed read returns an empty TermInput instead.
    bool gap = false;
    TermInput input{};
};
Scripted gap() {
    return {true, {}};
}
Scripted ch(char32_t c) {
    return {false, charInput(c)};
}
Scripted key(int code) {
    return {false, keyInput(code)};
}

// A terminal whose input is a fixed queue. A read takes entries from the front, so order in the
// script is order of arrival, and neighbours without a gap between them count as arriving at once.
class ScriptedInput : public TermInputSource {
  public:
    // Both arguments are taken by value, so a test can pass a constant script and reuse it
    // although reading empties the queue.
    ScriptedInput(std::vector<Scripted> script, std::vector<std::pair<int, std::string>> names = {})
        : script_(script.begin(), script.end()), names_(std::move(names)) {}

    TermInput next(int timeoutMs) override {
        // The end of the script gives the same empty input as a timeout. After a blocking read the
        // decoder reports this as Closed, which is how decode knows that it is finished.
        if (script_.empty()) return {};
        const Scripted s = script_.front();
        // The entry is removed before the gap is looked at, so one gap answers one timed read and
        // the next read goes on behind it.
        script_.pop_front();
        if (s.gap) {
            // A blocking read simply waits past the gap.
            return timeoutMs < 0 ? next(timeoutMs) : TermInput{};
        }
        return s.input;
    }
    // Stands in for the lookup of a key's terminfo name. A code that is not listed gives an empty
    // name.
    std::string keyName(int keyCode) override {
        for (const auto& [code, name] : names_)
            if (code == keyCode) return name;
        return "";
    }

  private:
    std::deque<Scripted> script_;
    std::vector<std::pair<int, std::string>> names_;
};

// Turns a string into one character input per code point, without gaps, the way an escape sequence
// arrives in one go.
std::vector<Scripted> text(std::u32string_view s) {
    std::vector<Scripted> out;
    for (char32_t c : s) out.push_back(ch(c));
    return out;
}

// Negative, so it cannot be mistaken for one of the expected key bytes.
constexpr int kResized = -1;

// The DOS byte stream the decoder yields until the input runs out; a resize
// shows as kResized.
std::vector<int> decode(std::vector<Scripted> script,
                        std::vector<std::pair<int, std::string>> names = {}) {
    ScriptedInput in(std::move(script), std::move(names));
    KeyDecoder decoder(25);
    std::vector<int> bytes;
    // Bounds the loop in case the decoder never reports Closed; the test then fails instead of
    // hanging. Scripts must stay below 100 events.
    for (int guard = 0; guard < 100; ++guard) {
        const KeyDecoder::Event ev = decoder.next(in);
        if (ev.kind == KeyDecoder::Event::Kind::Closed) return bytes;
        if (ev.kind == KeyDecoder::Event::Kind::Resized) {
            bytes.push_back(kResized);
            continue;
        }
        // The 0 marks an extended key, so Home becomes 0, 71 while the letter G, also code 71, is
        // a single byte.
        if (ev.key.extended) bytes.push_back(0);
        bytes.push_back(ev.key.code);
    }
    ADD_FAILURE() << "decoder did not stop at the end of its input";
    return bytes;
}

// Joins scripts, so that a hand-made part with a gap can be followed by plain text.
std::vector<Scripted> operator+(std::vector<Scripted> a, const std::vector<Scripted>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct DecodeCase {
    const char* what;
    std::vector<Scripted> input;
    std::vector<int> bytes;
};

// Several terminals report the same key differently, as a curses code or as a raw sequence, and
// all the listed forms must end in the same DOS bytes. Characters are translated to CP437, for
// instance ü to 0x81; those without a place there, such as €, yield nothing. A NUL must be dropped
// because a 0 byte would make the next byte look like a scan code.
TEST(KeyDecoder, TerminalKeysBecomeDosKeys) {
    const std::vector<int> home = {0, 71}, end = {0, 79}, f1 = {0, 59};
    const DecodeCase cases[] = {
        {"curses Home", {key(KEY_HOME)}, home},
        {"VT220 Find is Home", {key(KEY_FIND)}, home},
        {"keypad A1 is Home", {key(KEY_A1)}, home},
        {"curses End", {key(KEY_END)}, end},
        {"VT220 Select is End", {key(KEY_SELECT)}, end},
        {"keypad C1 is End", {key(KEY_C1)}, end},
        {"ESC [1~ Home", text(U"\x1b[1~"), home},
        {"ESC [4~ End", text(U"\x1b[4~"), end},
        {"ESC [H Home", text(U"\x1b[H"), home},
        {"ESC [F End", text(U"\x1b[F"), end},
        {"ESC OH Home", text(U"\x1bOH"), home},
        {"ESC OF End", text(U"\x1bOF"), end},
        {"rxvt ESC [7~ Home", text(U"\x1b[7~"), home},
        {"curses F1", {key(KEY_F(1))}, f1},
        {"ESC OP F1", text(U"\x1bOP"), f1},
        {"ESC [11~ F1", text(U"\x1b[11~"), f1},
        {"Linux console ESC [[A F1", text(U"\x1b[[A"), f1},
        {"F2 keeps its DOS scan code", {key(KEY_F(2))}, {0, 60}},
        {"arrows",
         {key(KEY_UP), key(KEY_DOWN), key(KEY_LEFT), key(KEY_RIGHT)},
         {0, 72, 0, 80, 0, 75, 0, 77}},
        {"arrows as sequences", text(U"\x1b[A\x1bOB"), {0, 72, 0, 80}},
        {"Ctrl+Up by sequence loses its modifier", text(U"\x1b[1;5A"), {0, 72}},
        {"Del", {key(KEY_DC)}, {0, 83}},
        {"Del as sequence", text(U"\x1b[3~"), {0, 83}},
        {"Backspace as 8, 127 and KEY_BACKSPACE", {ch(8), ch(127), key(KEY_BACKSPACE)}, {8, 8, 8}},
        {"Return as 13, 10 and KEY_ENTER", {ch(13), ch(10), key(KEY_ENTER)}, {13, 13, 13}},
        {"Tab, Space, Ctrl-C are plain keys", {ch(9), ch(' '), ch(3)}, {9, 32, 3}},
        {"letters", text(U"aZ;"), {'a', 'Z', ';'}},
        {"umlauts and sharp s as CP437", text(U"üÄöß"), {0x81, 0x8E, 0x94, 0xE1}},
        {"Müller", text(U"Müller"), {'M', 0x81, 'l', 'l', 'e', 'r'}},
        {"unmappable input is ignored", text(U"€a\u4e2d"), {'a'}},
        {"NUL is ignored, it would start an extended key", {ch(0), ch('x')}, {'x'}},
        {"unknown curses key is ignored", {key(KEY_B2), ch('x')}, {'x'}},
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.input), c.bytes) << c.what;
}

// What the terminal delivers for each of the PC's keys, as curses reports it
// where the terminal describes the key and as plain input otherwise.
const std::array kTerminalKeys = {
    FrontEndKey<std::vector<Scripted>>{{key(KEY_UP)}, "Up"},
    FrontEndKey<std::vector<Scripted>>{{key(KEY_DOWN)}, "Down"},
    FrontEndKey<std::vector<Scripted>>{{key(KEY_LEFT)}, "Left"},
    FrontEndKey<std::vector<Scripted>>{{key(KEY_RIGHT)}, "Right"},
    FrontEndKey<std::vector<Scripted>>{{key(KEY_HOME)}, "Home"},
    FrontEndKey<std::vector<Scripted>>{{key(KEY_END)}, "End"},
    FrontEndKey<std::vector<Scripted>>{{key(KEY_PPAGE)}, "PageUp"},
    FrontEndKey<std::vector<Scripted>>{{key(KEY_NPAGE)}, "PageDown"},
    FrontEndKey<std::vector<Scripted>>{{key(KEY_IC)}, "Insert"},
    FrontEndKey<std::vector<Scripted>>{{key(KEY_DC)}, "Del"},
    FrontEndKey<std::vector<Scripted>>{{key(KEY_F(1))}, "F1"},
    FrontEndKey<std::vector<Scripted>>{{key(KEY_F(2))}, "F2"},
    FrontEndKey<std::vector<Scripted>>{{key(KEY_F(5))}, "F5"},
    FrontEndKey<std::vector<Scripted>>{{key(KEY_F(10))}, "F10"},
    FrontEndKey<std::vector<Scripted>>{{key(KEY_F(11))}, "F11"},
    FrontEndKey<std::vector<Scripted>>{{key(KEY_F(12))}, "F12"},
    FrontEndKey<std::vector<Scripted>>{{key(KEY_BTAB)}, "Shift+Tab"},
    FrontEndKey<std::vector<Scripted>>{text(U"\x1b[Z"), "Shift+Tab"},
    FrontEndKey<std::vector<Scripted>>{{ch(9)}, "Tab"},
    FrontEndKey<std::vector<Scripted>>{{ch(13)}, "Return"},
    FrontEndKey<std::vector<Scripted>>{{ch(27)}, "Escape"},
    FrontEndKey<std::vector<Scripted>>{{ch(127)}, "Backspace"},
};

// Each entry gets a fresh decoder, so no state carries over from the previous key. Only the first
// event is compared, and an event that is not a key becomes nullopt. The lone 27 for Escape works
// because the script ends there and the decoder's timed read finds nothing.
TEST(KeyDecoder, TheTerminalsKeysGiveThePcsCodes) {
    expectSameKeysAsThePc(kTerminalKeys, [](const std::vector<Scripted>& input) {
        ScriptedInput in(input);
        KeyDecoder decoder(25);
        const KeyDecoder::Event ev = decoder.next(in);
        return ev.kind == KeyDecoder::Event::Kind::Key ? std::optional<DosKey>(ev.key)
                                                       : std::nullopt;
    });
}

// What follows an Escape decides its meaning. Input that cannot start a sequence is kept and
// delivered after the Escape, so 27, 'j' gives both. Once a sequence has begun, it is consumed
// whole even if unknown; otherwise ESC [99~ would type 99~ into the game. If a new Escape or a
// curses key breaks it off, the started part is dropped but the newcomer still counts.
TEST(KeyDecoder, EscapeStandsAloneUnlessASequenceFollowsAtOnce) {
    const DecodeCase cases[] = {
        {"lone Escape", {ch(27), gap()}, {27}},
        {"lone Escape at the end of input", {ch(27)}, {27}},
        {"two Escapes typed quickly", {ch(27), ch(27), gap()}, {27, 27}},
        {"Escape then a letter typed quickly", {ch(27), ch('j')}, {27, 'j'}},
        {"Escape then a curses key", {ch(27), key(KEY_UP)}, {27, 0, 72}},
        {"Escape, pause, then what looks like a sequence",
         {ch(27), gap(), ch('['), ch('A')},
         {27, '[', 'A'}},
        {"unknown sequence is swallowed whole", text(U"\x1b[99~x"), {'x'}},
        {"unknown SS3 sequence is swallowed", text(U"\x1bOZx"), {'x'}},
        {"sequence cut off by silence is dropped",
         std::vector{ch(27), ch('['), ch('1'), gap()} + text(U"x"),
         {'x'}},
        {"sequence broken by a new Escape",
         std::vector{ch(27), ch('['), ch('1')} + std::vector{ch(27), gap()},
         {27}},
        {"sequence broken by a curses key", {ch(27), ch('['), key(KEY_DOWN)}, {0, 80}},
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.input), c.bytes) << c.what;
}

// Curses gives keys beyond its fixed set codes above KEY_MAX, which are not the same everywhere,
// so the decoder has to go by name. kUP5 and kEND2 lose their modifier and become Up (72) and End
// (79). A name it does not use and a code without a name both yield nothing.
TEST(KeyDecoder, ModifiedKeysByTerminfoName) {
    const int ctrlUp = KEY_MAX + 7, shiftEnd = KEY_MAX + 8, other = KEY_MAX + 9;
    EXPECT_EQ(decode({key(ctrlUp), key(shiftEnd), key(other), key(KEY_MAX + 10)},
                     {{ctrlUp, "kUP5"}, {shiftEnd, "kEND2"}, {other, "kxIN"}}),
              (std::vector<int>{0, 72, 0, 79}));
}

// The resize comes out at its place in the input, and neither neighbouring key is lost.
TEST(KeyDecoder, ResizeIsReportedBetweenKeys) {
    EXPECT_EQ(decode({ch('a'), key(KEY_RESIZE), ch('b')}), (std::vector<int>{'a', kResized, 'b'}));
}

// The tail is what follows the Escape, without the Escape itself. "[[" must stay Incomplete, since
// the Linux console sends "[[A" for F1.
TEST(KeyDecoder, EscapeTailsAreClassifiedAsTheyArrive) {
    EXPECT_EQ(classifyEscapeTail(U"["), EscapeTail::Incomplete);
    EXPECT_EQ(classifyEscapeTail(U"[1;5"), EscapeTail::Incomplete);
    EXPECT_EQ(classifyEscapeTail(U"[1;5A"), EscapeTail::Complete);
    EXPECT_EQ(classifyEscapeTail(U"[["), EscapeTail::Incomplete);
    EXPECT_EQ(classifyEscapeTail(U"[[A"), EscapeTail::Complete);
    EXPECT_EQ(classifyEscapeTail(U"O"), EscapeTail::Incomplete);
    EXPECT_EQ(classifyEscapeTail(U"OP"), EscapeTail::Complete);
    EXPECT_EQ(classifyEscapeTail(U"[1\x1b"), EscapeTail::Broken);
    EXPECT_EQ(classifyEscapeTail(U"x"), EscapeTail::NotASequence);
    // A '[' followed by twenty digits is Broken although a final letter could still come: the
    // length is limited, so endless parameters cannot keep the decoder collecting.
    EXPECT_EQ(classifyEscapeTail(std::u32string(20, U'1').insert(0, U"[")), EscapeTail::Broken);
}

}  // namespace
