// A damaged calibration file (.cdb) given to CDB_CFL::Check (see
// FuzzDatabaseCheck.h for the input).

#include "tools/fuzz/FuzzDatabaseCheck.h"

#include "db/CDB_CFL.h"

namespace {

fuzz::CDatabaseCheckTarget g_target(MorvexDatabaseKind::CalibrationFile,
                                    "PersonalFiles/Template/CalibrationFileTemplate.cdb", "Bike.cdb",
                                    [](const CString& path) {
    CDB_CFL db(path);
    db.Check(TRUE);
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
