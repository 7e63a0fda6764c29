#pragma once
// Keys of the encrypted database files. The cipher stretches a password
// with the file's salt (its first 16 bytes; PBKDF2-HMAC-SHA1, 64000 rounds)
// at every open, tens of milliseconds. Here each password and salt is
// stretched once per run, the key kept in memory only (wiped at exit) and
// files are opened with the raw key, which the cipher takes as it is. New
// files get the program's own fixed salt; a file with another salt (made by
// another keyed opener) still opens, with its own key. Every program and
// tool that reads or writes the files uses these functions, so a file
// written by one opens in the other.

#include <array>
#include <cstddef>
#include <string>

constexpr std::size_t kDaoSaltBytes = 16;
using DaoSalt = std::array<unsigned char, kDaoSaltBytes>;

// The salt of the files this program creates.
const DaoSalt& AfxDaoNewFileSalt();

// The PRAGMA key argument for a password and a file's salt: "x'<key><salt>'"
// in hex. An empty password means a plain, unencrypted file and gives an
// empty text. The caller wipes the text after use (AfxDaoWipe).
std::string AfxDaoKeyForSalt(const std::string& password, const DaoSalt& salt);
// The same for a new file (the program's salt).
std::string AfxDaoKeyForPassword(const std::string& password);

// Starts stretching a password for the program's salt on a worker thread,
// so that an open later in the start-up finds the key ready.
void AfxDaoPrepareKey(const std::string& password);

// Wipes every kept key; the next open stretches its password again. Done
// at exit as well.
void AfxDaoForgetKeys();

// How many times a password was stretched in this run (tests, benchmarks).
int AfxDaoKeyDerivationCount();

// Overwrites a text that held key material.
void AfxDaoWipe(std::string& text);
