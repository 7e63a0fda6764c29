/*
 * Collects compiled strings and resources in ordered maps and refuses a second entry under the
 * same key, naming the place of the first.
 */
#include "tools/rc/RcResources.h"

#include "tools/rc/RcError.h"

#include <utility>

std::string RcResourceKey::Describe() const
{
    const std::string type = typeName.empty() ? std::to_string(typeId) : typeName;
    const std::string what = name.empty() ? std::to_string(id) : name;
    return "resource " + what + " of type " + type + " (language " + std::to_string(language) + ")";
}

// try_emplace leaves an existing entry untouched, so its location is still there for the message.
void RcResources::AddString(unsigned id, std::string text, const RcLocation& where)
{
    const auto [it, added] = m_strings.try_emplace(id, RcStringEntry{std::move(text), where});
    if (!added)
        throw RcError(where, "duplicate string id " + std::to_string(id) + " (first defined at " +
                                 RcError::Place(it->second.where) + ")");
}

void RcResources::AddResource(RcResourceKey key, std::vector<unsigned char> data, const RcLocation& where)
{
    // Described up front, because the key is moved into the call below and the message may need it
    // afterwards.
    const std::string described = key.Describe();
    const auto [it, added] = m_entries.try_emplace(std::move(key), RcResourceEntry{std::move(data), where});
    if (!added)
        throw RcError(where, "duplicate " + described + " (first defined at " +
                                 RcError::Place(it->second.where) + ")");
}
