/*
 * Picks log entries by prefix and hands out the single log the demo's classes share, made on first
 * call.
 */
#include "tools/mdidemo/DemoTrace.h"

std::vector<std::string> CDemoTrace::With(const std::string& prefix) const
{
    std::vector<std::string> found;
    for (const std::string& entry : m_entries)
        if (entry.starts_with(prefix))
            found.push_back(entry);
    return found;
}

CDemoTrace& DemoTrace()
{
    static CDemoTrace trace;
    return trace;
}
