// A damaged personals database given to CDB_MorvexPersonals::Check and
// CheckVersion, as the start-up and the rescue copy check it (see
// FuzzDatabaseCheck.h for the input).

#include "tools/fuzz/FuzzDatabaseCheck.h"

#include "db/CDB_MorvexPersonals.h"

namespace {

fuzz::CDatabaseCheckTarget g_target(MorvexDatabaseKind::Personals, "MorvexPersonals.mvb",
                                    "MorvexPersonals.mvb", [](const CString& path) {
    CDB_MorvexPersonals db(path);
    db.Check(TRUE);
    db.CheckVersion(TRUE);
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
