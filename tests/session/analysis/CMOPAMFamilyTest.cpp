/*
 * Checks the members with type ids 9001 to 9131 as a family. A key from the module key table leads
 * to a type id, the id leads through the runtime class registry to a new object, and the object is
 * compared with its registry row and the expectations listed here. The last test runs one member
 * over ten strokes, where it stores an entry for each stroke but no valid value.
 */
#include "session/analysis/CMOPAM.h"

#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "session/CMOModule.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "tests/session/analysis/AnalyseTestHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <set>
#include <string>

namespace {

// Both ends count, so there are 9131 - 9001 + 1 = 131 ids, one for each digit of kExpectedInputs.
constexpr int kFirstMember = 9001, kLastMember = 9131;

// The input components each member needs, from 9001 on.
constexpr const char* kExpectedInputs =
    "01110000001121222212222212221122122211211211121111111111111122200011111111111111111112221111111111224444444444444444"
    "222222222111111";

class PAMFamilyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry is reached through a global, so one is built only if none exists yet;
        // otherwise m_registry stays empty. The tests then use the global without a null check.
        if (g_pMORuntimeClasses == nullptr)
            m_registry = std::make_unique<CMORuntimeClasses>();
    }
    // Returns an empty pointer if the id yields nothing or an object that is no CMOPAM; such an
    // object is deleted here, as the caller never sees it.
    static std::unique_ptr<CMOPAM> Create(int nTypeId)
    {
        CMorvexObj* pNode = CreateObjectByTypeId(nTypeId);
        auto* pMember = dynamic_cast<CMOPAM*>(pNode);
        if (pMember == nullptr)
            delete pNode;
        return std::unique_ptr<CMOPAM>(pMember);
    }
    std::unique_ptr<CMORuntimeClasses> m_registry;
};

// Lowers every second character from the first on: "AN_ACCZ_PEAK" becomes "aN_AcCz_pEaK".
std::string MixedCase(const char* key)
{
    std::string text(key);
    for (size_t i = 0; i < text.size(); i += 2)
        text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    return text;
}

TEST_F(PAMFamilyTest, EveryKeyCreatesItsMemberInAnyLetterCase)
{
    std::set<int> ids;
    for (const AnalyseModuleKeyRow& row : AnalyseModuleKeyTable) {
        if (row.dwFamily != AMFAMILY_PAM)
            continue;
        SCOPED_TRACE(row.szKey);
        ids.insert(row.nTypeId);
        EXPECT_EQ(GetAnalyseModuleTypeId(row.szKey), row.nTypeId);
        EXPECT_EQ(GetAnalyseModuleTypeId(MixedCase(row.szKey).c_str()), row.nTypeId);
    }
    // The set drops repeated ids, so 131 distinct ones between a lowest of 9001 and a highest of
    // 9131 leave no gap in the range.
    EXPECT_EQ(ids.size(), 131u);
    EXPECT_EQ(*ids.begin(), kFirstMember);
    EXPECT_EQ(*ids.rbegin(), kLastMember);
    EXPECT_EQ(GetAnalyseModuleTypeId("AN_ACCZ_NEGTIME"), 9085);
    EXPECT_EQ(GetAnalyseModuleTypeId("an_accx_negtime"), 9085);
    EXPECT_EQ(Create(GetAnalyseModuleTypeId("AN_ACCZ_PEAK"))->GetRuntimeClass(),
              Create(GetAnalyseModuleTypeId("AN_ACCX_PEAK"))->GetRuntimeClass());
}

TEST_F(PAMFamilyTest, EachMemberHasItsClassCaptionUpdateKindInputsAndViews)
{
    const std::set<int> timeDriven = {9064, 9065, 9066, 9075, 9076, 9077, 9078};
    const std::set<int> polar = {9055, 9057};
    for (int nTypeId = kFirstMember; nTypeId <= kLastMember; ++nTypeId) {
        SCOPED_TRACE(nTypeId);
        const std::unique_ptr<CMOPAM> pMember = Create(nTypeId);
        ASSERT_NE(pMember, nullptr);
        const CMORuntimeClassRow* pRow = g_pMORuntimeClasses->Lookup(nTypeId);
        EXPECT_EQ(std::string(pMember->GetRuntimeClass()->m_lpszClassName), pRow->GetClassName().GetString());
        EXPECT_EQ(pMember->GetTypeId(), nTypeId);
        EXPECT_EQ(pMember->GetName(), pRow->GetDefaultCaption());
        EXPECT_EQ(pMember->GetUpdateKind(), timeDriven.count(nTypeId) ? AM_UPDATE_TIME : AM_UPDATE_STROKE);
        // The digit's place is the id less 9001: 9002 reads the second digit, '1', hence one
        // input.
        EXPECT_EQ(pMember->GetExpectedInputCount(), kExpectedInputs[nTypeId - kFirstMember] - '0');
        for (int bit = 0; bit < CMOPAM::ViewTypeCount; ++bit)
            EXPECT_EQ(pMember->SupportsView(1ULL << bit) != 0, bit == 5 && polar.count(nTypeId) != 0) << bit;
        // Combinations must fail even for the two polar members: 33 holds their bit 32 plus
        // another, so a view has to match exactly, not merely contain the bit.
        for (const ULONGLONG view : {0ULL, 3ULL, 65ULL, 128ULL, static_cast<ULONGLONG>(-1), 32ULL | 1ULL})
            EXPECT_FALSE(pMember->SupportsView(view)) << view;
    }
    // Two members share a caption; class and key tell them apart.
    EXPECT_EQ(Create(9075)->GetName(), "HR");
    EXPECT_EQ(Create(9076)->GetName(), "HR");
    EXPECT_NE(Create(9075)->GetRuntimeClass(), Create(9076)->GetRuntimeClass());
    // The collection node.
    std::unique_ptr<CMorvexObj> pCollection(CreateObjectByTypeId(CMOPAMs::TypeId));
    ASSERT_NE(dynamic_cast<CMOPAMs*>(pCollection.get()), nullptr);
    EXPECT_EQ(pCollection->GetName(), "Personal File Analysis modules");
}

TEST_F(PAMFamilyTest, APlaceholderHoldsOneInvalidEntryPerStroke)
{
    CTestAnalyseHelper helper;
    CMOPFL_AnalyseModule module;
    // Released because the module takes the member over in SetParameter; two owners would delete
    // it twice.
    CMOPAM* pMember = Create(GetAnalyseModuleTypeId("AN_ACTTM")).release();
    module.SetParameter(pMember);
    pMember->SetAnalyseModule(&module);
    CMOII_AM info(1, 0);
    pMember->Init(&info);
    pMember->BindContext(&helper);

    // Start and end come in separate steps, so ten strokes take twenty steps, yet only ten entries
    // result.
    for (int stroke = 0; stroke < 10; ++stroke) {
        helper.SetDetectorFlags(PERIODE_START);
        pMember->Step();
        helper.SetDetectorFlags(PERIODE_END);
        pMember->Step();
    }
    ASSERT_EQ(module.GetValueCount(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(std::isnan(module.GetValues()[i])) << i;
    EXPECT_TRUE(std::isnan(pMember->GetValue(AMV_AVERAGE)));
    EXPECT_TRUE(std::isnan(pMember->GetValue(AMV_MAXIMUM)));
    EXPECT_TRUE(std::isnan(pMember->GetValue(AMV_MINIMUM)));
    EXPECT_TRUE(std::isnan(pMember->GetValue(AMV_CURRENT)));
    EXPECT_EQ(pMember->GetMaximumStroke(), -1);
    EXPECT_EQ(pMember->GetMinimumStroke(), -1);

    pMember->Reset();
    EXPECT_EQ(module.GetValueCount(), 0);
    EXPECT_EQ(pMember->GetValue(AMV_TOTAL), 0.0);
}

} // namespace
