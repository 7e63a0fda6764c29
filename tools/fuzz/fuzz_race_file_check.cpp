// A damaged race file (.rdb) given to CDB_RFL::CheckFile (see FuzzDatabaseCheck.h for the input).

#include "tools/fuzz/FuzzDatabaseCheck.h"

#include "db/CDB_RFL.h"

namespace {

fuzz::CDatabaseCheckTarget g_target(MorvexDatabaseKind::RaceFile, "RaceFiles/Template/RaceFileTemplate.rdb",
                                    "Race.rdb", [](const CString& path) {
    CDB_RFL db(path, FALSE);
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
