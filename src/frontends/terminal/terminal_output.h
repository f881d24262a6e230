#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string_view>

// The call that writes the terminal's bytes: ::write in play, an interrupted or
// short one in tests.
using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t size);

// Writes all of `bytes` to `fd`: a write broken off by a signal is made again,
// a short one goes on with the rest, a full non-blocking terminal is waited
// for. False when the terminal refuses them (it is gone).
bool writeAll(int fd, std::string_view bytes, WriteCall write);
