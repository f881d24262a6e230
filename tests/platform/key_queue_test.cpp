/*
 * Checks how a KeyQueue hands out keys as bytes: a plain key is one byte, an extended key a zero
 * followed by its scan code. The drain helper reads bytes until none is ready, while takeKey
 * removes a whole key and must refuse in the middle of one.
 */
#include "platform/key_queue.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/key_codes.h"

namespace {

std::vector<int> drain(KeyQueue& q) {
    std::vector<int> bytes;
    while (q.ready()) bytes.push_back(q.nextByte());
    return bytes;
}

}  // namespace

TEST(KeyQueue, AnExtendedKeyIsAZeroThenItsScanCode) {
    KeyQueue q;
    q.push(plainKey('a'));
    q.push(extendedKey(Key::Home));
    q.push(plainKey(Key::Return));
    EXPECT_EQ(drain(q), (std::vector<int>{'a', 0, Key::Home, Key::Return}));
}

TEST(KeyQueue, FifteenKeysWaitAndLaterOnesAreLost) {
    KeyQueue q;
    for (int i = 0; i < 20; ++i) {
        const bool kept = q.push(extendedKey(static_cast<uint8_t>(Key::F1 + i % 10)));
        EXPECT_EQ(kept, i < 15) << i;
    }
    const std::vector<int> bytes = drain(q);
    // Fifteen extended keys give 15 * 2 = 30 bytes; the last pair belongs to i = 14, hence F1 + 4.
    ASSERT_EQ(bytes.size(), 30U);
    EXPECT_EQ(bytes[28], 0);
    EXPECT_EQ(bytes[29], Key::F1 + 4);
    // Reading makes room again.
    EXPECT_TRUE(q.push(plainKey('x')));
}

TEST(KeyQueue, AWholeKeyIsNotTakenBetweenTheZeroAndItsScanCode) {
    KeyQueue q;
    q.push(extendedKey(Key::Up));
    q.push(plainKey('b'));
    EXPECT_EQ(q.nextByte(), 0);
    EXPECT_TRUE(q.midKey());
    EXPECT_EQ(q.takeKey(), std::nullopt);
    EXPECT_EQ(q.nextByte(), Key::Up);
    EXPECT_EQ(q.takeKey(), plainKey('b'));
    EXPECT_FALSE(q.ready());
    EXPECT_EQ(q.takeKey(), std::nullopt);
}
