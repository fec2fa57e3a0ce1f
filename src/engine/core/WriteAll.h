// eng::WriteAll: writes every byte to a file descriptor, going on after short writes and interrupts
// (the one loop both the record files and the rotating report files write through).
#pragma once
#include <cstddef>
#include <cstdint>

namespace eng {

// Returns 0 or the errno of the failed write; `written`, when given, counts the bytes that reached
// the file either way.
int WriteAll(int fd, const void* data, size_t size, uint64_t* written = nullptr);

}  // namespace eng
