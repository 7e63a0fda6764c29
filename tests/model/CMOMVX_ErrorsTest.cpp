/*
 * Checks the program-wide error list: how g_pMOMVX_Errors follows the first list alive, how
 * records are added, read, cleared and copied, and which records count as blocking. A list claims
 * the global pointer when it is constructed and gives it back when it is destroyed, so each test
 * needs the pointer free at its start and keeps its lists local. MorvexReportError and the
 * registry test reach the list through that pointer instead of a variable.
 */
#include "model/CMOMVX_Errors.h"

#include "model/CMORuntimeClasses.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Compares two lists record by record, by value and by address. A failed ASSERT here leaves this
// helper but not the test that called it, so callers still check the count themselves before they
// index.
void ExpectSameRecords(const CMOMVX_Errors& a, const CMOMVX_Errors& b)
{
    ASSERT_EQ(a.GetCount(), b.GetCount());
    for (INT_PTR i = 0; i < a.GetCount(); ++i) {
        EXPECT_NE(a.GetAt(i), b.GetAt(i)) << i;   // own records, not shared ones
        EXPECT_EQ(a.GetAt(i)->m_nSourceID, b.GetAt(i)->m_nSourceID) << i;
        EXPECT_EQ(a.GetAt(i)->m_nCode, b.GetAt(i)->m_nCode) << i;
        EXPECT_EQ(a.GetAt(i)->m_strMessage, b.GetAt(i)->m_strMessage) << i;
        EXPECT_EQ(a.GetAt(i)->m_strAction, b.GetAt(i)->m_strAction) << i;
    }
}

} // namespace

TEST(CMOMVX_ErrorsTest, ListIsTheProgramsUntilItIsDestroyed)
{
    // A list left alive by an earlier test would hold the pointer and make the checks below fail
    // for the wrong reason.
    ASSERT_EQ(g_pMOMVX_Errors, nullptr);
    {
        CMOMVX_Errors list;
        EXPECT_EQ(g_pMOMVX_Errors, &list);
        EXPECT_EQ(list.GetTypeId(), 2450);
        EXPECT_EQ(list.GetStyle(), 0x40);
        EXPECT_EQ(list.GetImage(), 26);
        EXPECT_EQ(list.GetSelectedImage(), 27);
        {
            // A copy made later does not take over, and its end leaves the pointer alone.
            CMOMVX_Errors second;
            EXPECT_EQ(g_pMOMVX_Errors, &list);
        }
        EXPECT_EQ(g_pMOMVX_Errors, &list);
    }
    EXPECT_EQ(g_pMOMVX_Errors, nullptr);
}

TEST(CMOMVX_ErrorsTest, InitFreezesTheList)
{
    CMOMVX_Errors list;
    list.Init();
    EXPECT_TRUE(list.IsInitialised());
    EXPECT_TRUE(list.TestFlags(MOFLAG_FROZEN));
    // Freezing stops the modified mark, not the adding of records: this one is still counted at
    // the end.
    list.AddError(0, MVX_ERROR_WARNING, "w", "");
    // On a frozen list this request has no effect, which the next check shows.
    list.SetModified(TRUE, TRUE, TRUE);
    EXPECT_FALSE(list.IsModified(TRUE));
    list.Load(-1);
    EXPECT_EQ(list.GetCount(), 1);   // Load reads nothing and drops nothing
}

TEST(CMOMVX_ErrorsTest, WarningsAloneDoNotBlock)
{
    CMOMVX_Errors list;
    list.AddError(8600, MVX_ERROR_WARNING, "warning", "");
    EXPECT_FALSE(list.IsEmpty());
    EXPECT_FALSE(list.HasBlockingError());
}

TEST(CMOMVX_ErrorsTest, AnyBlockingRecordBlocksWhereverItIs)
{
    // Moves the one blocking record through all three places. Position 1, for example, gives
    // warning, blocking, warning, which a check of just the first or last record would miss.
    for (int position = 0; position < 3; ++position) {
        CMOMVX_Errors list;
        for (int i = 0; i < 3; ++i)
            list.AddError(i, i == position ? MVX_ERROR_BLOCKING : MVX_ERROR_WARNING, "m", "a");
        EXPECT_TRUE(list.HasBlockingError()) << position;
    }
}

TEST(CMOMVX_ErrorsTest, RecordsKeepTheirOrderAndValues)
{
    CMOMVX_Errors list;
    list.AddError(8019, MVX_ERROR_BLOCKING, "The database is invalid.", "Reinstall.");
    // Code 7 and the empty texts must come back unchanged.
    list.AddError(0, 7, "", "");
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0)->m_nSourceID, 8019);
    EXPECT_EQ(list.GetAt(0)->m_strMessage, "The database is invalid.");
    EXPECT_EQ(list.GetAt(0)->m_strAction, "Reinstall.");
    EXPECT_EQ(list.GetAt(1)->m_nCode, 7);
    // With two records the valid indexes are 0 and 1. One past the end and a negative index both
    // give null.
    EXPECT_EQ(list.GetAt(2), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
}

TEST(CMOMVX_ErrorsTest, RemoveAllAlwaysLeavesAnEmptyList)
{
    CMOMVX_Errors list;
    // Clearing a list that holds nothing must work too.
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    list.AddError(1, MVX_ERROR_BLOCKING, "a", "b");
    list.AddError(2, MVX_ERROR_WARNING, "c", "d");
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.HasBlockingError());
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(CMOMVX_ErrorsTest, CopyGivesTheTargetItsOwnRecords)
{
    CMOMVX_Errors source;
    source.SetName("Errors");
    source.AddError(8600, MVX_ERROR_BLOCKING, "x", "");
    source.AddError(8601, MVX_ERROR_WARNING, "y", "z");
    CMOMVX_Errors target;
    // This record must be replaced, not kept: after the copy the target has 2 records, not 3.
    target.AddError(1, 1, "old", "old");

    target.CopyFrom(&source, FALSE, FALSE);
    EXPECT_EQ(target.GetName(), "Errors");
    ExpectSameRecords(target, source);

    // Emptying the source would break the target's records if the two lists shared them.
    source.RemoveAll();
    ASSERT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetAt(0)->m_strMessage, "x");
    EXPECT_EQ(target.GetAt(1)->m_strAction, "z");

    // Copying itself keeps its records.
    target.CopyValues(&target);
    EXPECT_EQ(target.GetCount(), 2);
}

TEST(CMOMVX_ErrorsTest, ReportGoesToTheProgramsListWhenThereIsOne)
{
    // The text is not held back for a later list either: the count below is 1, not 2.
    MorvexReportError(0, MVX_ERROR_WARNING, "lost", "");   // no list: nothing happens
    CMOMVX_Errors list;
    MorvexReportError(8000, MVX_ERROR_BLOCKING, "found", "act");
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->m_nSourceID, 8000);
    EXPECT_TRUE(list.HasBlockingError());
}

TEST(CMOMVX_ErrorsTest, RegistryCreatesTheListByItsTypeId)
{
    // Has to exist before the creation call, which finds its classes through the registry.
    CMORuntimeClasses registry;
    std::unique_ptr<CMorvexObj> obj(CreateObjectByTypeId(2450));
    ASSERT_NE(obj, nullptr);
    auto* list = dynamic_cast<CMOMVX_Errors*>(obj.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetName(), "Errors");
    EXPECT_EQ(g_pMOMVX_Errors, list);
    // Destroying the list through its base class pointer must still release the global pointer.
    obj.reset();
    EXPECT_EQ(g_pMOMVX_Errors, nullptr);
}
