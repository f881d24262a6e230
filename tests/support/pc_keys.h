#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_key.h"
#include "platform/key_codes.h"

// The PC's keys as the game reads them, written once from key_codes.h: every
// front end's key table is checked against this, so a front end that sends
// another key's code, or lacks a key, fails its test.
struct PcKey {
    std::string_view name;
    DosKey dos;
};

inline constexpr std::array kPcKeys = {
    PcKey{"Up", extendedKey(Key::Up)},
    PcKey{"Down", extendedKey(Key::Down)},
    PcKey{"Left", extendedKey(Key::Left)},
    PcKey{"Right", extendedKey(Key::Right)},
    PcKey{"Home", extendedKey(Key::Home)},
    PcKey{"End", extendedKey(Key::End)},
    PcKey{"PageUp", extendedKey(Key::PageUp)},
    PcKey{"PageDown", extendedKey(Key::PageDown)},
    PcKey{"Insert", extendedKey(Key::Insert)},
    PcKey{"Del", extendedKey(Key::Del)},
    PcKey{"F1", extendedKey(Key::F1)},
    PcKey{"F2", extendedKey(60)},
    PcKey{"F5", extendedKey(63)},
    PcKey{"F10", extendedKey(68)},
    PcKey{"F11", extendedKey(Key::F11)},
    PcKey{"F12", extendedKey(Key::F12)},
    PcKey{"Shift+Tab", extendedKey(Key::ShiftTab)},
    PcKey{"Tab", plainKey(Key::Tab)},
    PcKey{"Return", plainKey(Key::Return)},
    PcKey{"Escape", plainKey(Key::Escape)},
    PcKey{"Backspace", plainKey(Key::Backspace)},
};

// What a front end makes of its own name for one of the keys above.
template <class Native>
struct FrontEndKey {
    Native native;
    std::string_view pcKey;
};

// Every key of kPcKeys is in `table`, and each entry gives the PC's code;
// `decode` is the front end's own table lookup.
template <class Native, std::size_t N, class Decode>
void expectSameKeysAsThePc(const std::array<FrontEndKey<Native>, N>& table, Decode decode) {
    for (const PcKey& pc : kPcKeys) {
        const bool listed = std::any_of(table.begin(), table.end(),
                                        [&](const auto& entry) { return entry.pcKey == pc.name; });
        EXPECT_TRUE(listed) << "the front end has no key for " << pc.name;
    }
    for (const auto& entry : table) {
        const auto pc = std::find_if(kPcKeys.begin(), kPcKeys.end(),
                                     [&](const PcKey& k) { return k.name == entry.pcKey; });
        ASSERT_NE(pc, kPcKeys.end()) << entry.pcKey;
        const std::optional<DosKey> got = decode(entry.native);
        ASSERT_TRUE(got.has_value()) << entry.pcKey << " gives nothing";
        EXPECT_EQ(got->code, pc->dos.code) << entry.pcKey;
        EXPECT_EQ(got->extended, pc->dos.extended) << entry.pcKey;
    }
}
