// morvex_rc: compiles resource scripts into a C++ source of tables, or
// into a language catalogue file the program loads at run time, with the
// texts translated by a table (see RcTranslation.h) and the pictures of
// the language's own scripts (-p), which the catalogue takes whole.
//   morvex_rc [-I dir]... (-o out.cpp | -c catalogue.bin [-t table] [-p pictures.rc]...) [-d out.d] script.rc...
#include "tools/rc/RcCompiler.h"
#include "tools/rc/RcEmitter.h"
#include "tools/rc/RcError.h"
#include "tools/rc/RcTranslation.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

int Usage()
{
    std::cerr << "usage: morvex_rc [-I dir]... (-o out.cpp | -c catalogue.bin [-t table] [-p pictures.rc]...) [-d out.d] "
                 "script.rc...\n";
    return 2;
}

// Make-style dependency line for the build tool.
std::string DepfileEscape(const std::string& path)
{
    std::string out;
    for (const char c : path) {
        if (c == ' ' || c == '#')
            out += '\\';
        if (c == '$')
            out += '$';
        out += c;
    }
    return out;
}

template <typename Bytes>
bool WriteFile(const std::string& path, const Bytes& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
        std::cerr << path << ": cannot write\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    RcCompiler compiler;
    std::string output;
    std::string catalogue;
    std::string depfile;
    std::string table;
    std::vector<std::string> scripts;
    std::vector<std::string> pictureScripts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::size_t prefix) -> std::string {
            if (arg.size() > prefix)
                return arg.substr(prefix);
            return i + 1 < argc ? argv[++i] : std::string();
        };
        if (arg.starts_with("-I"))
            compiler.AddIncludeDir(value(2));
        else if (arg == "-o")
            output = value(2);
        else if (arg == "-c")
            catalogue = value(2);
        else if (arg == "-t")
            table = value(2);
        else if (arg == "-p")
            pictureScripts.push_back(value(2));
        else if (arg == "-d")
            depfile = value(2);
        else if (arg.starts_with("-"))
            return Usage();
        else
            scripts.push_back(arg);
    }
    // The program's own resources are the English ones: only a catalogue is translated.
    if (output.empty() == catalogue.empty() || scripts.empty() ||
        ((!table.empty() || !pictureScripts.empty()) && catalogue.empty()))
        return Usage();

    RcTranslation translation;
    RcCompiler pictures;
    try {
        if (!table.empty()) {
            translation = RcTranslation::Read(table);
            compiler.SetTranslation(&translation);
        }
        for (const std::string& script : scripts)
            compiler.CompileFile(script);
        // Compiled apart: they give the same ids as the English scripts.
        for (const std::string& script : pictureScripts)
            pictures.CompileFile(script);
    } catch (const RcError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }

    // Written only after the whole input compiled, so a failed run leaves no half table.
    if (!output.empty() && !WriteFile(output, RcEmitter::CppSource(compiler.Resources())))
        return 1;
    if (!catalogue.empty() &&
        !WriteFile(catalogue, RcEmitter::Catalogue(compiler.Resources(),
                                                   table.empty() ? RcEmitter::CatalogueContent::Everything
                                                                 : RcEmitter::CatalogueContent::Texts,
                                                   &pictures.Resources())))
        return 1;
    if (!depfile.empty()) {
        std::string line = DepfileEscape(output.empty() ? catalogue : output) + ":";
        for (const std::string& file : compiler.FilesRead())
            line += " " + DepfileEscape(file);
        for (const std::string& file : pictures.FilesRead())
            line += " " + DepfileEscape(file);
        if (!table.empty())
            line += " " + DepfileEscape(table);
        if (!WriteFile(depfile, line + "\n"))
            return 1;
    }
    return 0;
}
