#pragma once
// Reads what the images depend on from the resource sources: the #define
// ids of headers and scripts and the TOOLBAR statements of a script, so
// that every toolbar's bitmap has exactly one image per button.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace icongen {

struct ToolbarButtons {
    unsigned id = 0;
    std::vector<unsigned> buttons;  // command ids in order; 0 is a separator
};

class ResourceScript {
public:
    // Adds the numeric #define lines of a header or script.
    void ReadDefines(const std::filesystem::path& path);
    // Adds the TOOLBAR statements of a script; throws std::runtime_error
    // for one it cannot read.
    void ReadToolbars(const std::filesystem::path& path);

    const std::vector<ToolbarButtons>& Toolbars() const { return m_toolbars; }
    // The toolbar with that id, or null.
    const ToolbarButtons* FindToolbar(unsigned id) const;

private:
    unsigned Resolve(const std::string& word, const std::string& where) const;

    std::map<std::string, unsigned> m_defines;
    std::vector<ToolbarButtons> m_toolbars;
};

}  // namespace icongen
