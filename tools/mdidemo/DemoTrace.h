#pragma once
// What the demo's classes saw, in order: the route a command took, view
// activations and MDI activations. The demo shows it in its About box; the
// tests read it.

#include <string>
#include <vector>

// The levels of the command route, for the pass-through choice below.
enum DemoLevel : unsigned {
    DemoLevelView = 1u << 0,
    DemoLevelDocument = 1u << 1,
    DemoLevelChildFrame = 1u << 2,
    DemoLevelMainFrame = 1u << 3,
    DemoLevelApp = 1u << 4,
};

class CDemoTrace {
public:
    void Add(std::string entry) { m_entries.push_back(std::move(entry)); }
    void Clear() { m_entries.clear(); }
    const std::vector<std::string>& Entries() const { return m_entries; }
    // The entries starting with prefix, in order.
    std::vector<std::string> With(const std::string& prefix) const;

    // ID_DEMO_TRACE handlers log themselves and let the route go on unless
    // their level is in this mask (none by default, so the whole route shows).
    unsigned m_stopAt = 0;

private:
    std::vector<std::string> m_entries;
};

CDemoTrace& DemoTrace();
