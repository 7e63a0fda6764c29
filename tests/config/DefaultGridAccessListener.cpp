// Many tests put a recording grid access in place and remove it with null
// afterwards. In one process that would leave every later test without the
// real access that the program installs at start-up: each test starts with
// it again.

#include "config/properties/PropertyGridValueRows.h"

#include <gtest/gtest.h>

namespace {

class CDefaultGridAccessListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        CMorvexObj::SetPropertyGridAccess(&GetRealPropertyGridAccess());
    }
};

const bool g_installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CDefaultGridAccessListener);
    return true;
}();

}  // namespace
