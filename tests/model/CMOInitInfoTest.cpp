/*
 * Checks which values the CMOII records hold right after construction. One test makes records by
 * class name through MFC's runtime class lookup, or with the default constructor, and expects the
 * unset values; the other passes arguments and reads the fields back. The two tests share no
 * state.
 */
#include "model/CMOInitInfo.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The caller owns the result. A name MFC cannot find, or an object that is not an II, comes out as
// a null pointer, so callers assert on it before reading fields.
template <class II>
std::unique_ptr<II> MakeByName(const char* pszName)
{
    return std::unique_ptr<II>(dynamic_cast<II*>(CRuntimeClass::CreateObject(pszName)));
}

} // namespace

TEST(MOInitInfoTest, DefaultMadeRecordsCarryMinusOneEmptyTextsAndNoReferences)
{
    std::unique_ptr<CMOII_PFL_Session> pSession = MakeByName<CMOII_PFL_Session>("CMOII_PFL_Session");
    ASSERT_NE(pSession, nullptr);
    EXPECT_EQ(pSession->m_nGroup, -1);
    EXPECT_EQ(pSession->m_nSessionId, -1);

    std::unique_ptr<CMOII_MAI_Module> pModule = MakeByName<CMOII_MAI_Module>("CMOII_MAI_Module");
    ASSERT_NE(pModule, nullptr);
    EXPECT_EQ(pModule->m_nNumber, -1);
    EXPECT_TRUE(pModule->m_strName.IsEmpty());
    EXPECT_EQ(pModule->m_nValue, -1);
    EXPECT_EQ(pModule->m_nFlag, -1);

    EXPECT_EQ(CMOII_AFL().m_pOpenFile, nullptr);
    EXPECT_EQ(CMOII_TA_Table().m_pDatabase, nullptr);
    EXPECT_TRUE(CMOII_PFL_SignalContainer().m_strText2.IsEmpty());

    // These are made through the common base type, so the loop also proves that each class derives
    // from CMOInitInfo and reports its own name, not that of its base.
    for (const char* pszName : {"CMOInitInfo", "CMOII_MVX_AMStat", "CMOII_PFL", "CMOII_RFL_Person", "CMOII_AM"}) {
        std::unique_ptr<CMOInitInfo> pRecord = MakeByName<CMOInitInfo>(pszName);
        ASSERT_NE(pRecord, nullptr) << pszName;
        EXPECT_STREQ(pRecord->GetRuntimeClass()->m_lpszClassName, pszName);
    }
}

TEST(MOInitInfoTest, ConstructorsTakeTheFieldsInOrder)
{
    const CMOII_MAI_Module module(12, "Power", 3, 1);
    EXPECT_EQ(module.m_nNumber, 12);
    EXPECT_STREQ(module.m_strName, "Power");
    EXPECT_EQ(module.m_nValue, 3);
    EXPECT_EQ(module.m_nFlag, 1);
    // The short form leaves the last two fields at the same -1 that default construction gives.
    const CMOII_MAI_Module shortForm(12, "");
    EXPECT_EQ(shortForm.m_nValue, -1);
    EXPECT_EQ(shortForm.m_nFlag, -1);

    const CMOII_PFL_Person person("C:\\a.pdb", "MODEL_A", 2);
    EXPECT_STREQ(person.m_strPath, "C:\\a.pdb");
    EXPECT_STREQ(person.m_strSubDeviceType, "MODEL_A");
    EXPECT_EQ(person.m_nGroup, 2);

    const CMOII_PFL_SignalContainer container(4, "first", "second");
    EXPECT_EQ(container.m_nNumber, 4);
    EXPECT_STREQ(container.m_strText1, "first");
    EXPECT_STREQ(container.m_strText2, "second");

    // A null name is accepted and becomes an empty string.
    const CMOII_AFL_Person rider(9, nullptr);
    EXPECT_EQ(rider.m_nId, 9);
    EXPECT_TRUE(rider.m_strName.IsEmpty());

    int database = 0;  // stands for an open database; the record only points at it
    const CMOII_TA_Table table(reinterpret_cast<CDaoDatabase*>(&database));
    EXPECT_EQ(static_cast<void*>(table.m_pDatabase), static_cast<void*>(&database));
}
