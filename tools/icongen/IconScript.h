#pragma once
// What the images depend on in the resource sources: the TOOLBAR
// resources, read by the resource compiler itself, so that every
// toolbar's bitmap has exactly one image per button.

#include <filesystem>
#include <string>
#include <vector>

namespace icongen {

struct ToolbarButtons {
    unsigned id = 0;
    std::vector<unsigned> buttons;  // command ids in order; 0 is a separator
};

class ResourceScript {
public:
    // Compiles the headers (for their #define ids), then the scripts, and
    // keeps their toolbars. The scripts include the images' own script,
    // which this program is about to write: it is read as an empty one
    // from stubDir. Throws std::runtime_error for a fault in a file.
    void Compile(const std::vector<std::string>& headers, const std::vector<std::string>& scripts,
                 const std::string& imagesScriptName, const std::filesystem::path& stubDir);

    const std::vector<ToolbarButtons>& Toolbars() const { return m_toolbars; }
    // The toolbar with that id, or null.
    const ToolbarButtons* FindToolbar(unsigned id) const;

private:
    std::vector<ToolbarButtons> m_toolbars;
};

}  // namespace icongen
