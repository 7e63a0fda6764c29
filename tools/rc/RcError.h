#pragma once
// A fault in a resource script, reported as "file:line: message".

#include "tools/rc/RcToken.h"

#include <stdexcept>
#include <string>

class RcError : public std::runtime_error {
public:
    RcError(const RcLocation& where, const std::string& message)
        : std::runtime_error(Format(where, message)), m_where(where), m_message(message)
    {
    }

    const RcLocation& Where() const { return m_where; }
    const std::string& Message() const { return m_message; }

    static std::string Format(const RcLocation& where, const std::string& message)
    {
        return Place(where) + ": " + message;
    }

    // "file:line"; line 0 stands for the file as a whole (one that cannot be opened).
    static std::string Place(const RcLocation& where)
    {
        if (where.line <= 0)
            return where.file;
        return where.file + ":" + std::to_string(where.line);
    }

private:
    RcLocation m_where;
    std::string m_message;
};
