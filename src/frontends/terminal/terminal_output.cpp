/*
 * Loops over a write call passed in by the caller, advancing an offset so that a retry sends only
 * what is left.
 */
#include "frontends/terminal/terminal_output.h"

#include <poll.h>

#include <cerrno>

bool writeAll(int fd, std::string_view bytes, WriteCall write) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd out{fd, POLLOUT, 0};
            if (::poll(&out, 1, -1) >= 0 || errno == EINTR) continue;
        }
        // A write of zero bytes ends here too, so the loop cannot spin.
        return false;
    }
    return true;
}
