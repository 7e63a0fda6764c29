// morvex_schemagen: turns the schema files of the database kinds into the
// recordset classes and the table catalogue.
//   morvex_schemagen -o <directory> file.schema...
#include "tools/schemagen/SchemaEmitter.h"
#include "tools/schemagen/SchemaError.h"
#include "tools/schemagen/SchemaParser.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The 2 marks a wrong command line, apart from the 1 that main returns for faults in the input or
// output.
int Usage()
{
    std::cerr << "usage: morvex_schemagen -o <directory> file.schema...\n";
    return 2;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a write that fails late still shows in the test below.
    out.close();
    if (!out) {
        std::cerr << path.string() << ": cannot write\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path outDir;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An -o at the end of the line has no value and falls through to the usage message; a
        // second -o replaces the first.
        if (arg == "-o" && i + 1 < argc)
            outDir = argv[++i];
        else if (arg.starts_with("-"))
            return Usage();
        else
            inputs.push_back(arg);
    }
    if (outDir.empty() || inputs.empty())
        return Usage();

    std::vector<SchemaDefinition> schemas;
    try {
        for (const std::string& input : inputs)
            schemas.push_back(ReadSchemaFile(input));
        // Needs the whole list, so it runs after the last file is parsed.
        CheckSchemaSet(schemas);
    } catch (const SchemaError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }

    // Written only after every file passed, so a fault leaves no half set of classes.
    std::vector<std::pair<std::filesystem::path, std::string>> outputs;
    // Two schemas give five files: a header and a source for each, then one catalogue for both.
    for (const SchemaDefinition& schema : schemas) {
        outputs.emplace_back(outDir / (SetsFileStem(schema) + ".h"), EmitSetsHeader(schema));
        outputs.emplace_back(outDir / (SetsFileStem(schema) + ".cpp"), EmitSetsSource(schema));
    }
    outputs.emplace_back(outDir / kCatalogueFileName, EmitCatalogue(schemas));

    std::error_code ec;
    // A directory that already exists is no error, but the call returns false for it, so ec is
    // tested instead.
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::cerr << outDir.string() << ": " << ec.message() << '\n';
        return 1;
    }
    // Stops at the first file that cannot be written; those before it stay on disk.
    for (const auto& [path, text] : outputs) {
        if (!WriteFile(path, text))
            return 1;
    }
    return 0;
}
