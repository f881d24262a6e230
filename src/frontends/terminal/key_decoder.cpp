/*
 * Turns terminal input, curses key codes as well as plain characters, into DOS keys. Curses codes
 * are looked up in tables; an Escape character starts the collection of a tail, which is
 * classified after each added character until it is complete, broken or timed out, and is then
 * decoded. Input read too far goes into a push-back queue that is emptied before the source is
 * asked again, so it is decoded by a later read. Modifiers in a sequence are ignored: Ctrl+Up
 * arrives as Up.
 */
#include "frontends/terminal/key_decoder.h"

#include <curses.h>

#include <array>
#include <utility>

#include "platform/key_codes.h"
#include "text/cp437.h"

namespace {

// F1..F10 are scan codes 59..68; F11 and F12 came later and sit elsewhere.
std::optional<DosKey> functionKey(int n) {
    // With F1 at 59, n = 3 gives 61. Numbers outside 1..12 give no key.
    if (n >= 1 && n <= 10) return extendedKey(static_cast<uint8_t>(Key::F1 + n - 1));
    if (n == 11) return extendedKey(Key::F11);
    if (n == 12) return extendedKey(Key::F12);
    return std::nullopt;
}

struct CursesKeyEntry {
    int code;
    DosKey key;
};

// Home and End have several names because terminals disagree: the VT220 keypad
// calls them Find and Select, the numeric keypad A1 and C1.
const std::array kCursesKeys = {
    CursesKeyEntry{KEY_UP, extendedKey(Key::Up)},
    CursesKeyEntry{KEY_DOWN, extendedKey(Key::Down)},
    CursesKeyEntry{KEY_LEFT, extendedKey(Key::Left)},
    CursesKeyEntry{KEY_RIGHT, extendedKey(Key::Right)},
    CursesKeyEntry{KEY_HOME, extendedKey(Key::Home)},
    CursesKeyEntry{KEY_FIND, extendedKey(Key::Home)},
    CursesKeyEntry{KEY_A1, extendedKey(Key::Home)},
    CursesKeyEntry{KEY_END, extendedKey(Key::End)},
    CursesKeyEntry{KEY_SELECT, extendedKey(Key::End)},
    CursesKeyEntry{KEY_C1, extendedKey(Key::End)},
    CursesKeyEntry{KEY_LL, extendedKey(Key::End)},
    CursesKeyEntry{KEY_DC, extendedKey(Key::Del)},
    CursesKeyEntry{KEY_IC, extendedKey(Key::Insert)},
    CursesKeyEntry{KEY_PPAGE, extendedKey(Key::PageUp)},
    CursesKeyEntry{KEY_A3, extendedKey(Key::PageUp)},
    CursesKeyEntry{KEY_NPAGE, extendedKey(Key::PageDown)},
    CursesKeyEntry{KEY_C3, extendedKey(Key::PageDown)},
    CursesKeyEntry{KEY_BACKSPACE, plainKey(Key::Backspace)},
    CursesKeyEntry{KEY_ENTER, plainKey(Key::Return)},
    CursesKeyEntry{KEY_BTAB, extendedKey(Key::ShiftTab)},
};

// The modifier digit is required but not evaluated, so "kLFT3" and "kLFT5" both become plain Left.
struct NamePrefix {
    std::string_view prefix;
    DosKey key;
};

// Terminfo names of the modified cursor keys: the prefix names the key, a
// digit after it the modifier.
const std::array kModifiedKeyNames = {
    NamePrefix{"kUP", extendedKey(Key::Up)},      NamePrefix{"kDN", extendedKey(Key::Down)},
    NamePrefix{"kLFT", extendedKey(Key::Left)},   NamePrefix{"kRIT", extendedKey(Key::Right)},
    NamePrefix{"kHOM", extendedKey(Key::Home)},   NamePrefix{"kEND", extendedKey(Key::End)},
    NamePrefix{"kDC", extendedKey(Key::Del)},     NamePrefix{"kIC", extendedKey(Key::Insert)},
    NamePrefix{"kPRV", extendedKey(Key::PageUp)}, NamePrefix{"kNXT", extendedKey(Key::PageDown)},
};

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
// Digits and the characters : ; < = > ? which may stand between "[" and the final character.
bool isCsiParameter(char32_t c) {
    return c >= 0x30 && c <= 0x3F;
}
bool isCsiIntermediate(char32_t c) {
    return c >= 0x20 && c <= 0x2F;
}
// This range also contains '[' itself, which is why classifyEscapeTail must test for a second '['
// before it looks for a final.
bool isFinal(char32_t c) {
    return c >= 0x40 && c <= 0x7E;
}

// The first numeric parameter of a CSI body ("1;5" -> 1); 1 when absent.
int firstParameter(std::u32string_view body) {
    int value = 0;
    bool any = false;
    for (char32_t c : body) {
        if (!isDigit(c)) break;
        any = true;
        value = value * 10 + static_cast<int>(c - U'0');
        // Stops long before int could overflow on a long run of digits; tildeKey has no key for
        // -1.
        if (value > 1000) return -1;
    }
    // Both "" and ";5" give 1, the usual default of a CSI parameter.
    return any ? value : 1;
}

std::optional<DosKey> cursorKeyByFinal(char32_t final) {
    switch (final) {
        case U'A':
            return extendedKey(Key::Up);
        case U'B':
            return extendedKey(Key::Down);
        case U'C':
            return extendedKey(Key::Right);
        case U'D':
            return extendedKey(Key::Left);
        case U'H':
            return extendedKey(Key::Home);
        case U'F':
            return extendedKey(Key::End);
        default:
            return std::nullopt;
    }
}

// "ESC [ n ~": the VT220 editing keys and function keys, with rxvt's Home/End.
std::optional<DosKey> tildeKey(int n) {
    // The numbering has gaps at 16 and 22, hence the three offsets: 15 is F5, 17 is F6, 21 is F10,
    // 23 is F11 and 24 is F12.
    switch (n) {
        case 1:
        case 7:
            return extendedKey(Key::Home);
        case 2:
            return extendedKey(Key::Insert);
        case 3:
            return extendedKey(Key::Del);
        case 4:
        case 8:
            return extendedKey(Key::End);
        case 5:
            return extendedKey(Key::PageUp);
        case 6:
            return extendedKey(Key::PageDown);
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return functionKey(n - 10);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return functionKey(n - 11);
        case 23:
        case 24:
            return functionKey(n - 12);
        default:
            return std::nullopt;
    }
}

// "ESC O x": cursor keys in application mode, F1-F4, and the numeric keypad.
std::optional<DosKey> ss3Key(char32_t final) {
    if (auto k = cursorKeyByFinal(final)) return k;
    // P, Q, R, S are F1 to F4; below, p to y are the keypad digits, so 's' gives '3'.
    if (final >= U'P' && final <= U'S') return functionKey(static_cast<int>(final - U'P') + 1);
    if (final == U'M') return plainKey(Key::Return);
    if (final >= U'p' && final <= U'y') return plainKey(static_cast<uint8_t>('0' + (final - U'p')));
    switch (final) {
        case U'j':
            return plainKey('*');
        case U'k':
            return plainKey('+');
        case U'l':
            return plainKey(',');
        case U'm':
            return plainKey('-');
        case U'n':
            return plainKey('.');
        case U'o':
            return plainKey('/');
        case U'X':
            return plainKey('=');
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<DosKey> dosKeyFromCursesKey(int keyCode, std::string_view name) {
    for (const auto& e : kCursesKeys)
        if (e.code == keyCode) return e.key;
    // KEY_F(n) is KEY_F0 + n, so the difference is the number of the function key.
    if (keyCode >= KEY_F(1) && keyCode <= KEY_F(12)) return functionKey(keyCode - KEY_F0);
    // ncurses hands out codes above KEY_MAX at run time for keys it has no constant for, so only
    // the name can identify them.
    if (keyCode > KEY_MAX) {
        for (const auto& e : kModifiedKeyNames) {
            // The name must be longer than the prefix before the character after it may be read:
            // "kUP5" matches, "kUP" alone does not.
            if (name.size() > e.prefix.size() && name.substr(0, e.prefix.size()) == e.prefix &&
                isDigit(static_cast<char32_t>(name[e.prefix.size()])))
                return e.key;
        }
    }
    return std::nullopt;
}

// The tail is what follows the Escape, without the Escape itself. "[1;5A" is Incomplete at "[",
// "[1", "[1;" and "[1;5", and Complete with the A. A character that can neither continue nor end
// the sequence makes it Broken.
EscapeTail classifyEscapeTail(std::u32string_view tail) {
    if (tail.empty()) return EscapeTail::Incomplete;
    // Longer than any key sequence: whatever it is, it is over.
    constexpr std::size_t kLongest = 16;
    if (tail[0] == U'[') {
        if (tail.size() == 1) return EscapeTail::Incomplete;
        if (tail[1] == U'[') {  // the Linux console's F1-F5: ESC [ [ A..E
            if (tail.size() == 2) return EscapeTail::Incomplete;
            return isFinal(tail[2]) ? EscapeTail::Complete : EscapeTail::Broken;
        }
        for (std::size_t i = 1; i < tail.size(); ++i) {
            const char32_t c = tail[i];
            if (isFinal(c)) return i + 1 == tail.size() ? EscapeTail::Complete : EscapeTail::Broken;
            if (!isCsiParameter(c) && !isCsiIntermediate(c)) return EscapeTail::Broken;
        }
        // The length limit guarantees that a stream of parameters without a final character cannot
        // keep afterEscape collecting forever.
        return tail.size() >= kLongest ? EscapeTail::Broken : EscapeTail::Incomplete;
    }
    // Parameters are accepted here too, but no intermediates; "O5P" is Complete and decodes like
    // "OP", as F1.
    if (tail[0] == U'O') {
        for (std::size_t i = 1; i < tail.size(); ++i) {
            const char32_t c = tail[i];
            if (isFinal(c)) return i + 1 == tail.size() ? EscapeTail::Complete : EscapeTail::Broken;
            if (!isCsiParameter(c)) return EscapeTail::Broken;
        }
        return tail.size() >= kLongest ? EscapeTail::Broken : EscapeTail::Incomplete;
    }
    return EscapeTail::NotASequence;
}

std::optional<DosKey> dosKeyFromEscapeSequence(std::u32string_view tail) {
    // Past this check the tail has at least two characters, which back() and the substr below rely
    // on.
    if (classifyEscapeTail(tail) != EscapeTail::Complete) return std::nullopt;
    const char32_t final = tail.back();
    if (tail[0] == U'O') return ss3Key(final);
    if (tail.size() == 3 && tail[1] == U'[') {
        if (final >= U'A' && final <= U'E') return functionKey(static_cast<int>(final - U'A') + 1);
        return std::nullopt;
    }
    // Drops the leading '[' and the final: "[15~" leaves "15", which tildeKey turns into F5.
    const std::u32string_view body = tail.substr(1, tail.size() - 2);
    if (final == U'~') return tildeKey(firstParameter(body));
    if (final >= U'P' && final <= U'S') {  // F1-F4 with a modifier: ESC [ 1 ; 2 P
        return functionKey(static_cast<int>(final - U'P') + 1);
    }
    if (final == U'Z') return extendedKey(Key::ShiftTab);  // back tab, where terminfo lacks kcbt
    // The body is not looked at, so "[A" and "[1;5A" are both Up.
    return cursorKeyByFinal(final);
}

// Pushed-back input is returned at once, whatever the timeout.
TermInput KeyDecoder::take(TermInputSource& in, int timeoutMs) {
    if (!pushedBack_.empty()) {
        const TermInput t = pushedBack_.front();
        pushedBack_.pop_front();
        return t;
    }
    return in.next(timeoutMs);
}

std::optional<DosKey> KeyDecoder::afterEscape(TermInputSource& in) {
    // Curses has already waited the escape delay: whatever belongs to a sequence
    // it did not know is there now, so a lone Escape costs no further wait.
    const TermInput first = take(in, 0);
    if (first.kind == TermInput::Kind::None) return plainKey(Key::Escape);
    std::u32string tail;
    if (first.kind == TermInput::Kind::Char) tail.push_back(static_cast<char32_t>(first.value));
    // A curses key leaves the tail empty, which would classify as Incomplete, so its kind is
    // tested separately. For Escape followed by 'x', Escape is returned now and the 'x' by the
    // next call.
    if (first.kind == TermInput::Kind::Key ||
        classifyEscapeTail(tail) == EscapeTail::NotASequence) {
        // Escape typed quickly before another key: both count.
        pushedBack_.push_front(first);
        return plainKey(Key::Escape);
    }
    for (;;) {
        switch (classifyEscapeTail(tail)) {
            case EscapeTail::Complete:
                return dosKeyFromEscapeSequence(tail);
            case EscapeTail::Broken:
                // The last character began something else; the rest was garbage.
                pushedBack_.push_front(charInput(tail.back()));
                return std::nullopt;
            case EscapeTail::NotASequence:
                return std::nullopt;
            case EscapeTail::Incomplete:
                break;
        }
        // The rest of a sequence may still be on its way, so each further character gets its own
        // timeout. If none comes, the unfinished sequence is dropped without producing a key.
        const TermInput more = take(in, sequenceTimeoutMs_);
        if (more.kind == TermInput::Kind::None) return std::nullopt;
        if (more.kind == TermInput::Kind::Key) {
            // A key code cannot belong to the tail; the partial sequence is dropped but the key,
            // or a resize, is kept for the next read.
            pushedBack_.push_front(more);
            return std::nullopt;
        }
        tail.push_back(static_cast<char32_t>(more.value));
    }
}

// Input without a DOS equivalent is skipped and the loop reads on, each time with the full waitMs,
// so a call can last longer than waitMs.
KeyDecoder::Event KeyDecoder::next(TermInputSource& in, int waitMs) {
    for (;;) {
        const TermInput t = take(in, waitMs);
        switch (t.kind) {
            case TermInput::Kind::None:
                // A negative wait has no time limit, so getting nothing back then means that the
                // input has ended; otherwise the time simply ran out.
                return {waitMs < 0 ? Event::Kind::Closed : Event::Kind::Nothing, {}};
            case TermInput::Kind::Key:
                // Tested before the lookup, because KEY_RESIZE is in no table and would be skipped
                // as an unknown key.
                if (t.value == KEY_RESIZE) return {Event::Kind::Resized, {}};
                if (auto k = dosKeyFromCursesKey(t.value, in.keyName(t.value)))
                    return {Event::Kind::Key, *k};
                break;
            case TermInput::Kind::Char:
                if (t.value == Key::Escape) {
                    // No key here means an unknown or abandoned sequence; reading goes on,
                    // beginning with whatever afterEscape pushed back.
                    if (auto k = afterEscape(in)) return {Event::Kind::Key, *k};
                } else if (auto k = dosKeyFromChar(static_cast<char32_t>(t.value))) {
                    return {Event::Kind::Key, *k};
                }
                break;
        }
    }
}
