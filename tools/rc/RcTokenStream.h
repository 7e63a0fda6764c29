#pragma once
// A source of tokens with one token of look-ahead: the compiler's input,
// or the stored body of a #define.

#include "tools/rc/RcToken.h"

#include <cstddef>
#include <utility>
#include <vector>

class RcTokenStream {
public:
    virtual ~RcTokenStream() = default;
    virtual RcToken Next() = 0;
    virtual const RcToken& Peek() = 0;
};

class RcTokenList : public RcTokenStream {
public:
    // 'end' is where the End token at the back of the list points.
    RcTokenList(const std::vector<RcToken>& tokens, const RcLocation& end) : m_tokens(tokens)
    {
        m_end.where = end;
    }

    RcToken Next() override
    {
        return m_next < m_tokens.size() ? m_tokens[m_next++] : m_end;
    }
    const RcToken& Peek() override
    {
        return m_next < m_tokens.size() ? m_tokens[m_next] : m_end;
    }

private:
    const std::vector<RcToken>& m_tokens;
    std::size_t m_next = 0;
    RcToken m_end;
};
