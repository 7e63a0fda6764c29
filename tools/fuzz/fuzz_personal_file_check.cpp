// A damaged personal file (.pdb) given to CDB_PFL::CheckFile, as the program
// checks one before it opens it (see FuzzDatabaseCheck.h for the input).

#include "tools/fuzz/FuzzDatabaseCheck.h"

#include "db/CDB_PFL.h"

namespace {

fuzz::CDatabaseCheckTarget g_target(MorvexDatabaseKind::PersonalFile, "PersonalFiles/Template/PersonalFileTemplate.pdb",
                                    "Rider.pdb", [](const CString& path) {
    CDB_PFL db(path, FALSE);
    db.CheckFile(TRUE, TRUE);
});

} // namespace

void FuzzSetUp()
{
    g_target.SetUp();
}

std::vector<std::string> FuzzSeeds()
{
    return g_target.Seeds();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    g_target.Run(pData, nSize);
    return 0;
}
