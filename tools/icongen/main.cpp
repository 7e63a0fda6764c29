// Draws the program's toolbar, tree and about images at build time.
//   icongen -o outdir [-h header]... script.rc...
// Headers give #define ids; the scripts give the TOOLBAR resources.

#include "tools/icongen/IconCatalogue.h"
#include "tools/icongen/IconScript.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::string outDir;
    std::vector<std::string> headers;
    std::vector<std::string> scripts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-o" && i + 1 < argc)
            outDir = argv[++i];
        else if (arg == "-h" && i + 1 < argc)
            headers.emplace_back(argv[++i]);
        else
            scripts.push_back(arg);
    }
    if (outDir.empty() || scripts.empty()) {
        std::cerr << "usage: icongen -o outdir [-h header]... script.rc...\n";
        return 2;
    }
    try {
        icongen::ResourceScript script;
        script.Compile(headers, scripts, icongen::kImagesScriptName, std::filesystem::path(outDir) / "stub");
        icongen::WriteCatalogue(script, outDir);
    } catch (const std::exception& e) {
        std::cerr << "icongen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
