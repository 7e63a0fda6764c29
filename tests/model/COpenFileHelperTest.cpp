#include "model/COpenFileHelper.h"

#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

namespace {

COpenFileHelper TwoPersons()
{
    COpenFileHelper list;
    list.AddFile("/pf/a.pdb", "Müller", "Anna", "SDE_ZENTROVA");
    COpenFile* pSecond = list.AddFile("/pf/b.pdb", "Brown", "", "SDE_ZENTROVA_B");
    pSecond->m_nNumber1 = 16;
    pSecond->m_nNumber2 = 2;
    pSecond->m_date = 45000.25;
    list.m_nNumber1 = 7;
    list.m_nNumber2 = 8;
    list.m_nByName = 1;
    return list;
}

TEST(OpenFileHelperTest, AddFileAppendsInOrderWithZeroNumbers)
{
    COpenFileHelper list;
    list.AddFile("/pf/a.pdb", "Last", "First", "SDE_ZENTROVA");
    list.AddFile("/pf/b.pdb", "L2", "F2", "SDE_ZENTROVA_B");
    ASSERT_EQ(list.GetCount(), 2);
    const COpenFile* pEntry = list.GetAt(0);
    EXPECT_EQ(pEntry->m_strFileName, "/pf/a.pdb");
    EXPECT_EQ(pEntry->m_strLastName, "Last");
    EXPECT_EQ(pEntry->m_strFirstName, "First");
    EXPECT_EQ(pEntry->m_strSubDeviceType, "SDE_ZENTROVA");
    EXPECT_EQ(pEntry->m_nNumber1, 0);
    EXPECT_EQ(pEntry->m_nNumber2, 0);
    EXPECT_EQ(pEntry->m_date, 0.0);
    EXPECT_EQ(list.GetAt(1)->m_strFileName, "/pf/b.pdb");

    EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetAt(2); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetAt(-1); }));
}

TEST(OpenFileHelperTest, FindFileComparesBothNamesWithoutCase)
{
    COpenFileHelper list = TwoPersons();
    list.AddFile("/pf/c.pdb", "Brown", "Bob", "SDE_ZENTROVA");
    list.AddFile("/pf/d.pdb", "müller", "anna", "SDE_ZENTROVA");

    EXPECT_EQ(list.FindFile("MÜLLER", "ANNA"), 0);  // the first of two matches
    EXPECT_EQ(list.FindFile("brown", "BOB"), 2);
    // An empty first name matches only an empty first name.
    EXPECT_EQ(list.FindFile("Brown", ""), 1);
    EXPECT_EQ(list.FindFile("Müller", ""), -1);
    EXPECT_EQ(list.FindFile("Anna", "Müller"), -1);
    EXPECT_EQ(COpenFileHelper().FindFile("", ""), -1);
}

TEST(OpenFileHelperTest, AssignmentCopiesEveryFieldIntoOwnEntries)
{
    COpenFileHelper source = TwoPersons();
    COpenFileHelper target;
    target.AddFile("/old.pdb", "Old", "Entry", "SDE_X");

    target = source;

    ASSERT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.m_nNumber1, 7);
    EXPECT_EQ(target.m_nNumber2, 8);
    EXPECT_EQ(target.m_nByName, 1);
    const COpenFile* pCopy = target.GetAt(1);
    EXPECT_NE(pCopy, source.GetAt(1));
    EXPECT_EQ(pCopy->m_strFileName, "/pf/b.pdb");
    EXPECT_EQ(pCopy->m_strLastName, "Brown");
    EXPECT_EQ(pCopy->m_strFirstName, "");
    EXPECT_EQ(pCopy->m_strSubDeviceType, "SDE_ZENTROVA_B");
    EXPECT_EQ(pCopy->m_nNumber1, 16);
    EXPECT_EQ(pCopy->m_nNumber2, 2);
    EXPECT_EQ(pCopy->m_date, 45000.25);

    // The copy owns its entries: changing the source leaves it alone.
    source.GetAt(0)->m_strFileName = "/changed.pdb";
    source.RemoveAll();
    EXPECT_EQ(target.GetAt(0)->m_strFileName, "/pf/a.pdb");

    const COpenFileHelper constructed(target);
    EXPECT_EQ(constructed.GetCount(), 2);
    EXPECT_EQ(constructed.GetAt(1)->m_date, 45000.25);
}

TEST(OpenFileHelperTest, SelfAssignmentLeavesTheListUnchanged)
{
    COpenFileHelper list = TwoPersons();
    COpenFile* pFirst = list.GetAt(0);
    COpenFileHelper& alias = list;
    list = alias;
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0), pFirst);
    EXPECT_EQ(list.GetAt(0)->m_strFileName, "/pf/a.pdb");
    EXPECT_EQ(list.m_nByName, 1);
    EXPECT_EQ(list.m_nNumber1, 7);
}

TEST(OpenFileHelperTest, RemoveAllEmptiesAndZeroesTheNumbers)
{
    COpenFileHelper list = TwoPersons();
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.m_nNumber1, 0);
    EXPECT_EQ(list.m_nNumber2, 0);
    EXPECT_EQ(list.m_nByName, 0);
}

TEST(OpenFileHelperTest, WindowTypeIsTheTwoNumbersLowFirst)
{
    COpenFileHelper list;
    list.SetWindowType(0x0000000500000010ULL);
    EXPECT_EQ(list.m_nNumber1, 16);
    EXPECT_EQ(list.m_nNumber2, 5);
    list.m_nNumber1 = -1;  // the low half is unsigned, not sign-extended
    list.m_nNumber2 = 0;
    EXPECT_EQ(list.GetWindowType(), 0xFFFFFFFFULL);
}

}  // namespace
