#pragma once
// Keys of the encrypted database files. A password is stretched once per
// process (PBKDF2, as the cipher itself would do at every open) and files
// are opened with the raw key, so opening a file costs milliseconds. Every
// program and tool that reads or writes the files uses these functions, so
// a file written by one opens in the other.

#include <string>

// The PRAGMA key argument for a password: "x'<key><salt>'" in hex. An empty
// password means a plain, unencrypted file and gives an empty text.
std::string AfxDaoKeyForPassword(const std::string& password);
