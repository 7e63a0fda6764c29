#pragma once
// Small POSIX helpers shared by the file, trash and registry code.

#include <cstddef>
#include <string>
#include <string_view>

// Writes every byte, retrying short writes and interruptions. FALSE with
// errno set on failure.
bool AfxWriteAll(int fd, const void* data, std::size_t size);

// Removes from the folder the temporaries that writers killed before they
// renamed or removed them left behind: the entries named `prefix` followed
// by the six letters or digits mkstemp puts in place of XXXXXX, and, when
// `tail` is given, the same names followed by it. Nothing else is touched;
// errors are ignored. Only for writers of which one runs at a time: a
// temporary being written is removed just the same.
void AfxRemoveStaleTemporaries(const std::string& folder, std::string_view prefix, std::string_view tail = {});
