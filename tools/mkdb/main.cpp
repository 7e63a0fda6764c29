// morvex_mkdb: makes the staged installation from the schema and rows files.
//   morvex_mkdb <schema-dir> <data-dir> <staging-dir> [stamp-file]
//   morvex_mkdb --upgrade <staged parameters file> <working parameters file>
// The passwords are the installation settings' (run it with an empty
// settings folder so that the shipped defaults apply).
#include "tools/mkdb/MkdbError.h"
#include "tools/mkdb/MkdbStager.h"
#include "tools/mkdb/MkdbUpgrader.h"

#include "platform/base/CException.h"

#include <fstream>
#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    const bool bUpgrade = argc == 4 && std::strcmp(argv[1], "--upgrade") == 0;
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: morvex_mkdb <schema-dir> <data-dir> <staging-dir> [stamp-file]\n"
                     "       morvex_mkdb --upgrade <staged parameters file> <working parameters file>\n";
        return 2;
    }
    try {
        if (bUpgrade) {
            MkdbUpgrader::Upgrade(argv[2], argv[3]);
            return 0;
        }
        MkdbStager stager(argv[1], argv[2]);
        stager.Stage(argv[3]);
        if (argc == 5) {
            std::ofstream stamp(argv[4], std::ios::trunc);
            for (const std::string& file : stager.FilesRead())
                stamp << file << '\n';
            stamp.close();
            if (!stamp) {
                std::cerr << "morvex_mkdb: " << argv[4] << ": cannot be written\n";
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "morvex_mkdb: " << e.what() << '\n';
        return 1;
    } catch (CException* e) {
        std::cerr << "morvex_mkdb: " << e->GetErrorMessageText().str() << '\n';
        e->Delete();
        return 1;
    }
    return 0;
}
