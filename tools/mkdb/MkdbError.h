#pragma once
// A fault in a schema or rows file, or in making a staged file, reported
// as "file:line: message" (line 0: the file as a whole).

#include <stdexcept>
#include <string>

class MkdbError : public std::runtime_error {
public:
    explicit MkdbError(const std::string& message) : std::runtime_error(message) {}
    MkdbError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(Place(file, line) + ": " + message)
    {
    }

    static std::string Place(const std::string& file, int line)
    {
        return line > 0 ? file + ":" + std::to_string(line) : file;
    }
};
