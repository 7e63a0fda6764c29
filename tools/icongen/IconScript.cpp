/*
 * Runs the headers and scripts through one resource compiler and keeps the button ids of the
 * toolbars found in the result. A placeholder for the images' script is written first, because the
 * scripts include it before it has been generated. FindToolbar serves both the callers and Compile
 * itself, which uses it to skip ids it already has.
 */
#include "tools/icongen/IconScript.h"

#include "platform/base/ResourceFormats.h"
#include "tools/rc/RcCompiler.h"

#include <fstream>
#include <stdexcept>

namespace icongen {

void ResourceScript::Compile(const std::vector<std::string>& headers, const std::vector<std::string>& scripts,
                             const std::string& imagesScriptName, const std::filesystem::path& stubDir)
{
    std::filesystem::create_directories(stubDir);
    const std::filesystem::path stub = stubDir / imagesScriptName;
    std::ofstream(stub, std::ios::trunc) << "// Stands in for the images while they are drawn.\n";
    if (!std::filesystem::is_regular_file(stub))
        throw std::runtime_error("cannot write " + stub.string());

    RcCompiler compiler;
    compiler.AddIncludeDir(stubDir);
    for (const std::string& header : headers)
        compiler.CompileFile(header);
    for (const std::string& script : scripts)
        compiler.CompileFile(script);

    // Cleared only after everything compiled, so a fault in a source leaves the former list in
    // place.
    m_toolbars.clear();
    for (const auto& [key, entry] : compiler.Resources().Entries()) {
        // The first toolbar with an id wins; later entries with that id are passed over.
        if (!key.typeName.empty() || key.typeId != RT_TOOLBAR_ID || FindToolbar(key.id) != nullptr)
            continue;
        if (!key.name.empty())
            throw std::runtime_error("toolbar " + key.Describe() + " needs a numeric id for its bitmap");
        const auto parsed = ParseToolbarTemplate(entry.data.data(), entry.data.size());
        if (!parsed)
            throw std::runtime_error("toolbar " + key.Describe() + " did not compile");
        m_toolbars.push_back({key.id, std::vector<unsigned>(parsed->ids.begin(), parsed->ids.end())});
    }
}

// The pointer leads into m_toolbars and is no longer valid after another Compile.
const ToolbarButtons* ResourceScript::FindToolbar(unsigned id) const
{
    for (const ToolbarButtons& toolbar : m_toolbars) {
        if (toolbar.id == id)
            return &toolbar;
    }
    return nullptr;
}

}  // namespace icongen
