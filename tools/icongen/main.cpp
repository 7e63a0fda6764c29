// Draws the program's toolbar, tree and about images at build time.
//   icongen -o outdir [-h header]... [-l Language=table.txt]... script.rc...
// Headers give #define ids; the scripts give the TOOLBAR resources. Each
// language's pictures with words go to outdir/Language, their words from
// the language's translation table.

#include "tools/icongen/IconCatalogue.h"
#include "tools/icongen/IconScript.h"

#include <exception>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv)
{
    std::string outDir;
    std::vector<std::string> headers;
    std::vector<std::string> scripts;
    std::vector<std::pair<std::string, std::string>> languages;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-o" && i + 1 < argc)
            outDir = argv[++i];
        else if (arg == "-h" && i + 1 < argc)
            headers.emplace_back(argv[++i]);
        else if (arg == "-l" && i + 1 < argc && std::string(argv[i + 1]).find('=') != std::string::npos) {
            const std::string language = argv[++i];
            const auto equals = language.find('=');
            languages.emplace_back(language.substr(0, equals), language.substr(equals + 1));
        }
        else
            scripts.push_back(arg);
    }
    if (outDir.empty() || scripts.empty()) {
        std::cerr << "usage: icongen -o outdir [-h header]... [-l Language=table.txt]... script.rc...\n";
        return 2;
    }
    try {
        icongen::ResourceScript script;
        script.Compile(headers, scripts, icongen::kImagesScriptName, std::filesystem::path(outDir) / "stub");
        icongen::WriteCatalogue(script, outDir);
        for (const auto& [language, table] : languages) {
            const RcTranslation translation = RcTranslation::Read(table);
            icongen::WriteLanguagePictures(icongen::PictureWords(language, translation),
                                           std::filesystem::path(outDir) / language);
        }
    } catch (const std::exception& e) {
        std::cerr << "icongen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
