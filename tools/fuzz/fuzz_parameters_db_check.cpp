// A damaged parameters database given to CDB_MorvexParameters::Check and
// CheckVersion, as the start-up and the rescue copy check it (see
// FuzzDatabaseCheck.h for the input).

#include "tools/fuzz/FuzzDatabaseCheck.h"

#include "db/CDB_MorvexParameters.h"

namespace {

fuzz::CDatabaseCheckTarget g_target(MorvexDatabaseKind::Parameters, "MorvexParameters.mvb",
                                    "MorvexParameters.mvb", [](const CString& path) {
    CDB_MorvexParameters db(path);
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
