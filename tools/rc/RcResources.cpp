#include "tools/rc/RcResources.h"

#include "tools/rc/RcError.h"

#include <utility>

void RcResources::AddString(unsigned id, std::string text, const RcLocation& where)
{
    const auto [it, added] = m_strings.try_emplace(id, RcStringEntry{std::move(text), where});
    if (!added)
        throw RcError(where, "duplicate string id " + std::to_string(id) + " (first defined at " +
                                 RcError::Place(it->second.where) + ")");
}
