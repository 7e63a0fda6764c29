#pragma once
// A fault in a schema file, reported as "file:line: message" (line 0: the
// file as a whole).

#include <stdexcept>
#include <string>

class SchemaError : public std::runtime_error {
public:
    SchemaError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(Place(file, line) + ": " + message), m_line(line), m_message(message)
    {
    }

    int Line() const { return m_line; }
    const std::string& Message() const { return m_message; }

    static std::string Place(const std::string& file, int line)
    {
        return line > 0 ? file + ":" + std::to_string(line) : file;
    }

private:
    int m_line;
    std::string m_message;
};
