#pragma once
// Small POSIX helpers shared by the file, trash and registry code.

#include <cstddef>

// Writes every byte, retrying short writes and interruptions. FALSE with
// errno set on failure.
bool AfxWriteAll(int fd, const void* data, std::size_t size);
