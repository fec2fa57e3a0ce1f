/*
 * Loops over write() until the buffer is used up, stopping at the first error other than an
 * interrupt.
 */
#include "engine/core/WriteAll.h"

#include <unistd.h>

#include <cerrno>

namespace eng {

int WriteAll(int fd, const void* data, size_t size, uint64_t* written) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // If 40 of 100 bytes were taken, the next pass offers the other 60.
        p += n;
        size -= static_cast<size_t>(n);
        if (written) *written += static_cast<uint64_t>(n);
    }
    return 0;
}

}  // namespace eng
