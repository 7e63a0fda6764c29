/*
 * Checks one activity file object at a time: which class a type id or device key leads to, how its
 * fields are set, and what loading and saving do to the file and to the personal database. Most
 * tests write a file, open it in a compare list, act on the object and then look at the rows with
 * SQL. Where the activity file itself is read back, the lists are cleared first to release it.
 * Refused files and riders are checked through the number of warnings.
 */
#include "tests/session/activity/AFLTestFixture.h"

#include "model/CMOID.h"
#include "session/activity/CMOAFL_AnalyseModules.h"
#include "session/activity/CMOAFL_Sessions.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

namespace {

class CMOAFLTest : public AFLFileTest {
protected:
    // One model-B file with one rider, opened in a compare list.
    CMOAFL* OpenOne(ULONGLONG nWindowType = 0x8000)
    {
        m_path = MakeFile("event.adb");
        AddFileRider(m_path, 1, "Berg", "Bea");
        CMOAFL_Files* pList = BuildList(nWindowType, {{m_path, "Berg", "Bea"}});
        // A refused file gives null, so the tests assert on the pointer before they use it.
        return pList->GetChildCount() == 1 ? FileAt(pList, 0) : nullptr;
    }
    // Kept by the test because the file is read again after its object is gone.
    CString m_path;
};

TEST_F(CMOAFLTest, EveryVariantCarriesTheTypeIdOfItsForm)
{
    // One row per registered id. The id an object is created by may differ from the one it
    // carries: created by 3242 it reports 3240, the id of its form.
    struct Case {
        int registryId;
        int carried;
        int image;
        BOOL hasFields;
    };
    // In each group of three the first id is the plain form without special fields; the other two
    // have them, but share its type id and image.
    for (const Case& c : {Case{3200, 3200, 0, FALSE}, Case{3201, 3200, 0, TRUE}, Case{3202, 3200, 0, TRUE},
                          Case{3220, 3220, 2, FALSE}, Case{3221, 3220, 2, TRUE}, Case{3222, 3220, 2, TRUE},
                          Case{3240, 3240, 6, FALSE}, Case{3241, 3240, 6, TRUE}, Case{3242, 3240, 6, TRUE}}) {
        std::unique_ptr<CMorvexObj> pObject(CreateObjectByTypeId(c.registryId, "x.adb"));
        auto* pFile = dynamic_cast<CMOAFL*>(pObject.get());
        ASSERT_NE(pFile, nullptr) << c.registryId;
        EXPECT_EQ(pFile->GetTypeId(), c.carried) << c.registryId;
        EXPECT_EQ(pFile->GetImage(), c.image) << c.registryId;
        EXPECT_EQ(pFile->GetSpecialFields() != nullptr, c.hasFields != FALSE) << c.registryId;
        EXPECT_EQ(pFile->GetFileType(), 8);
    }
    std::unique_ptr<CMorvexObj> pCompareB(CreateObjectByTypeId(3242, "CompareZentRovaB"));
    // The second number decides how wide the id matches. With 0 the type id must be equal, so 3200
    // misses a compare file; with 59 the same 3200 finds it.
    const CMOID compareOnly(3240, 0);
    const CMOID anyActivity(3200, 59);
    const CMOID monitorOnly(3200, 0);
    EXPECT_TRUE(pCompareB->Matches(&compareOnly));
    EXPECT_TRUE(pCompareB->Matches(&anyActivity));
    EXPECT_FALSE(pCompareB->Matches(&monitorOnly));
}

TEST_F(CMOAFLTest, DeviceKeysChooseTheVariantOfEachForm)
{
    // The last digit follows the device: 1 for DE_ZENTROVA, 2 for DE_ZENTROVA_B. The tens follow
    // the form: 0 monitor, 2 recall, 4 compare.
    EXPECT_EQ(CMOAFL::MonitorTypeIdFor("DE_ZENTROVA"), 3201);
    EXPECT_EQ(CMOAFL::RecallTypeIdFor("DE_ZENTROVA_B"), 3222);
    EXPECT_EQ(CMOAFL::CompareTypeIdFor("DE_ZENTROVA_B"), 3242);
    // An unknown key gives -1 and does not fall back to the plain form 3240.
    EXPECT_EQ(CMOAFL::CompareTypeIdFor("DE_OTHER"), -1);
}

TEST_F(CMOAFLTest, SetValueChangesOnlyOnARealChange)
{
    CMOAFL* pFile = OpenOne();
    ASSERT_NE(pFile, nullptr);
    pFile->m_strTypeNameText = "Indoor";
    pFile->m_dValue = 2.5;
    // Clears the flag after the preparation, so that a set flag further down can come from
    // SetValueByKey alone.
    pFile->SetModified(FALSE, TRUE, TRUE);

    // Text is compared without regard to case, so this counts as no change: the result is 0 and
    // the flag stays clear.
    const CString sameOtherCase("INDOOR");
    EXPECT_EQ(pFile->SetValueByKey(AFLVALUE_TYPENAME, &sameOtherCase, TRUE), 0);
    // The value is handed over as a pointer to a float, while the field is a double. 2.5 and 3.25
    // are exact in both types, so the comparisons need no tolerance.
    const float equal = 2.5f;
    EXPECT_EQ(pFile->SetValueByKey(AFLVALUE_VALUE, &equal, TRUE), 0);
    const CString text("Anything");
    // For these keys the call answers 0 and leaves the file unmodified, whatever the text.
    for (int nId : {79, 86, 0})
        EXPECT_EQ(pFile->SetValueByKey(nId, &text, TRUE), 0) << nId;
    EXPECT_FALSE(pFile->IsModified(FALSE));

    const CString other("Outdoor");
    EXPECT_EQ(pFile->SetValueByKey(AFLVALUE_TYPENAME, &other, TRUE), 1);
    EXPECT_EQ(pFile->m_strTypeNameText, "Outdoor");
    EXPECT_TRUE(pFile->IsModified(FALSE));
    const float value = 3.25f;
    // The last argument is FALSE here, and the value is stored and reported as changed all the
    // same.
    EXPECT_EQ(pFile->SetValueByKey(AFLVALUE_VALUE, &value, FALSE), 1);
    EXPECT_EQ(pFile->m_dValue, 3.25);
}

TEST_F(CMOAFLTest, OnlyBroadcast11029WithZeroMarksTheFileModified)
{
    CMOAFL* pFile = OpenOne();
    ASSERT_NE(pFile, nullptr);
    pFile->SetModified(FALSE, TRUE, TRUE);
    // The right code with a first argument of 1 must not mark the file; below, another code with 0
    // must not either. Both conditions have to hold together.
    pFile->Broadcast(CMOAFL::ModifiedBroadcastCode, 1, 0, 0, 0, 0);
    EXPECT_FALSE(pFile->IsModified(FALSE));
    pFile->Broadcast(11030, 0, 0, 0, 0, 0);
    EXPECT_FALSE(pFile->IsModified(FALSE));
    pFile->Broadcast(CMOAFL::ModifiedBroadcastCode, 0, 0, 0, 0, 0);
    EXPECT_TRUE(pFile->IsModified(FALSE));
}

TEST_F(CMOAFLTest, LoadGeneralReadsTheRowAndTheSubDeviceComesFromTheEntry)
{
    ActivityFileGeneral general;
    // 12.75 and 46001.25 are exact binary fractions, so the values read back can be compared for
    // equality.
    general.value = 12.75;
    general.date = 46001.25;
    m_path = MakeFile("event.adb", general);
    Exec(m_path, "UPDATE [General] SET Town = 'Graz', Comment = 'fine'");
    AddFileRider(m_path, 1, "Berg", "Bea");
    CMOAFL* pFile = FileAt(BuildList(0x8000, {{m_path, "Berg", "Bea"}}), 0);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pFile->m_strName, "Spinning");
    EXPECT_EQ(pFile->GetActivityType(), "AT_GROUP");
    EXPECT_EQ(pFile->m_strTown, "Graz");
    EXPECT_EQ(pFile->m_strComment, "fine");
    EXPECT_EQ(pFile->m_dValue, 12.75);
    EXPECT_EQ(pFile->GetDate().m_dt, 46001.25);
    EXPECT_EQ(pFile->GetSubDeviceType(), "SDE_ZENTROVA_B");
    // Filling the fields from the row must not count as a change, or each opened file would look
    // unsaved.
    EXPECT_FALSE(pFile->IsModified(TRUE));
}

TEST_F(CMOAFLTest, SavingTwiceKeepsOneFLsRowAndAddsTheMissingPerson)
{
    CMOAFL* pFile = OpenOne();
    ASSERT_NE(pFile, nullptr);
    CDaoDatabase& personals = *PersonalsDatabase();
    // The rider must be unknown to the personal database beforehand, otherwise the row found later
    // would not prove that Save adds it.
    ASSERT_TRUE(DaoQueryRows(personals, "SELECT ID FROM [PERSONS] WHERE Lastname = 'Berg' AND Firstname = 'Bea'").empty());

    // The second save meets the rows of the first and must reuse them; plain inserts would leave
    // two persons or two file rows.
    pFile->Save();
    pFile->Save();

    // The IS NULL columns read 1 where the file had nothing to give: unknown details are stored as
    // NULL, not as empty text or 0.
    const auto persons = DaoQueryRows(personals,
                                      "SELECT ID, Address IS NULL, Email IS NULL, Sex IS NULL, Birthyear IS NULL, "
                                      "SportSince IS NULL FROM [PERSONS] WHERE Lastname = 'Berg' AND Firstname = 'Bea'");
    ASSERT_EQ(persons.size(), 1u);
    // The id is not known in advance, so it is cut off before the first '|'. A row "12|1|1|1|1|1"
    // gives the id "12" and leaves "|1|1|1|1|1" to compare.
    const std::string id = persons[0].substr(0, persons[0].find('|'));
    EXPECT_EQ(persons[0].substr(id.size()), "|1|1|1|1|1");
    // typeof shows how SQLite stored the values: the person as an integer and the date as a real
    // number, not as text.
    const auto files = DaoQueryRows(personals, "SELECT FileType, typeof(PersonID), typeof(Date), SubDeviceType FROM [FLs] "
                                               "WHERE PersonID = " + id);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], "FILETYPE_AFL|integer|real|SDE_ZENTROVA_B");
    EXPECT_FALSE(pFile->IsModified(TRUE));
}

TEST_F(CMOAFLTest, TheGeneralRowIsWrittenTypedAndAnEmptyCommentAsNull)
{
    CMOAFL* pFile = OpenOne();
    ASSERT_NE(pFile, nullptr);
    pFile->m_strComment.Empty();
    pFile->m_strTown = "Linz";
    // A third has no finite decimal form. Rounded to text such as 0.3333333333 it would fail the
    // comparison with 1.0 / 3.0 in the query, so the 1 there proves a full double.
    pFile->m_dValue = 1.0 / 3.0;
    pFile->Save();
    m_lists.clear();
    const auto rows = Rows(m_path, "SELECT Comment IS NULL, Town, typeof(Value), Value = 1.0 / 3.0, typeof(Date) FROM [General]");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], "1|Linz|real|1|real");
}

TEST_F(CMOAFLTest, AFileWithoutGeneralRowIsRefusedWithAReport)
{
    m_path = MakeFile("empty.adb");
    // The file itself opens, but there is no row to load: the list must stay without a child and
    // report this once.
    Exec(m_path, "DELETE FROM [General]");
    CStringArray newFiles;
    CMOAFL_Files* pList = BuildList(0x8000, {{m_path, "Berg", "Bea"}}, &newFiles);
    EXPECT_EQ(pList->GetChildCount(), 0);
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(CMOAFLTest, ARiderIdOutside16BitsIsRefusedAndTheOthersOpen)
{
    m_path = MakeFile("event.adb");
    AddFileRider(m_path, 1, "Berg", "Bea");
    // 70000 lies outside 16 bits; cut down to them it would become 70000 - 65536 = 4464, another
    // rider's id. The entry is refused instead, and Berg from the same file still opens.
    AddFileRider(m_path, 70000, "Wide", "Will");
    CMOAFL_Files* pList = BuildList(0x8000, {{m_path, "Berg", "Bea"}, {m_path, "Wide", "Will"}});
    ASSERT_EQ(pList->GetChildCount(), 1);
    CMOAFL* pFile = FileAt(pList, 0);
    CMorvexObjArray riders;
    pFile->CollectRiders(riders);
    ASSERT_EQ(riders.GetSize(), 1);
    EXPECT_EQ(static_cast<CMOAFL_Person*>(riders[0])->m_nRecordId, 1);
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(CMOAFLTest, AFailedRiderLookupIsReportedAndNothingIsWrittenForTheRider)
{
    m_path = MakeFile("event.adb");
    AddFileRider(m_path, 1, "Berg", "Bea");
    CMOAFL* pFile = FileAt(BuildList(0x8000, {{m_path, "Berg", "Bea"}}), 0);
    ASSERT_NE(pFile, nullptr);
    // The table goes away under the open file: the lookup fails.
    pFile->GetDatabase()->Connection().Exec("ALTER TABLE Persons RENAME TO Riders");
    COpenFile entry;
    entry.m_strFileName = m_path;
    entry.m_strLastName = "Berg";
    entry.m_strFirstName = "Bea";
    // The rider is created although the lookup failed, but without a record id. Taking the failure
    // for "not in the file" would give Bea a second row.
    CMOAFL_Person* pRider = pFile->AddPerson(&entry);
    ASSERT_NE(pRider, nullptr);
    EXPECT_FALSE(pRider->HasRecordId());
    EXPECT_EQ(Warnings(), 1);
    // The table gets its name back before the save, so that the missing second row is due to the
    // rider's lack of an id and not to a missing table.
    pFile->GetDatabase()->Connection().Exec("ALTER TABLE Riders RENAME TO Persons");
    pFile->Save();
    m_lists.clear();
    EXPECT_EQ(Rows(m_path, "SELECT ID FROM [Persons]"), std::vector<std::string>{"1"});
}

TEST_F(CMOAFLTest, ARiderNotInTheFileGetsTheNextIdAndItsRowOnSave)
{
    m_path = MakeFile("event.adb");
    AddFileRider(m_path, 4, "Berg", "Bea");
    CMOAFL_Files* pList = BuildList(0x8000, {{m_path, "Berg", "Bea"}, {m_path, "New", "Nina"}, {m_path, "Next", "Ned"}});
    CMOAFL* pFile = FileAt(pList, 0);
    ASSERT_NE(pFile, nullptr);
    // New riders are numbered on from the 4 in the file. Ned gets 6 although Nina's 5 is not in
    // the table yet, so riders in memory have to count as well.
    EXPECT_EQ(RiderAt(pFile, 1)->m_nRecordId, 5);
    EXPECT_EQ(RiderAt(pFile, 2)->m_nRecordId, 6);
    pFile->Save();
    m_lists.clear();
    EXPECT_EQ(Rows(m_path, "SELECT ID, LastName FROM [Persons] ORDER BY ID"),
              (std::vector<std::string>{"4|Berg", "5|New", "6|Next"}));
}

TEST_F(CMOAFLTest, ThePropertyPagesListTheFieldsEditable)
{
    CMOAFL* pFile = OpenOne();
    ASSERT_NE(pFile, nullptr);
    pFile->m_dValue = 1.5;
    CRecordingGridAccess grid;
    // The access object is shared by all objects and points at a local here. It is set back to
    // null before the assertions, since a failing ASSERT leaves the function at once.
    CMorvexObj::SetPropertyGridAccess(&grid);
    // No real grid control exists. The pointer is passed along for the signature, while the calls
    // land in the recording object.
    auto* pGrid = reinterpret_cast<CMFCPropertyGridCtrl*>(&grid);
    EXPECT_TRUE(pFile->FillPropertyGrid(pGrid));
    CMOAFL_Session session;
    session.m_nID = 4;
    session.SetName("Ride");
    grid.calls.clear();
    EXPECT_TRUE(session.FillPropertyGrid(pGrid));
    // Copies the two rows after the first call, indexes 1 and 2, before the next clear() empties
    // the recording.
    const std::vector<std::string> sessionRows(grid.calls.begin() + 1, grid.calls.begin() + 3);
    grid.calls.clear();
    pFile->FillPropertyGrid(pGrid);
    CMorvexObj::SetPropertyGridAccess(nullptr);

    // Counts one fill alone, thanks to the clear() before it. The first call is index 0 and the
    // closing "expand" index 13.
    ASSERT_EQ(grid.calls.size(), 14u);
    EXPECT_EQ(grid.calls[1], "row SubDeviceType=SDE_ZENTROVA_B (under first)");
    EXPECT_EQ(grid.calls[3], "row Name=Spinning (under first)");
    EXPECT_EQ(grid.calls[10], "row Value=1.5000000000 (under first)");
    EXPECT_EQ(grid.calls[12], "row File name=" + std::string(m_path.GetString()) + " (under first)");
    EXPECT_EQ(grid.calls[13], "expand");
    EXPECT_EQ(sessionRows, (std::vector<std::string>{"row ID=4 (under first)", "row Name=Ride (under first)"}));
}

} // namespace
