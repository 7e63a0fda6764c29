/*
 * Checks the riders of activity files, their modules and the lists that hold the files. Opening a
 * list goes from the open file entries to one file object per path, then to one rider per entry,
 * then to one module per staged row of the sub-device. The tests change one end of that chain,
 * such as the entries, the colours or the staged rows, and look at the other. Changes to colours
 * and staged rows have to come before BuildList, because riders and modules take them over while
 * the file opens. The last tests cover lists without entries and the directories object.
 */
#include "tests/session/activity/AFLTestFixture.h"

#include "model/CMOID.h"
#include "session/activity/CMOAFL_AnalyseModules.h"
#include "session/activity/CMOAFL_Sessions.h"

#include <gtest/gtest.h>

namespace {

class CMOAFL_PersonTest : public AFLFileTest {
protected:
    const CMorvexObj* PersonColours() const
    {
        // The group is looked up by its key and not by position, so the order of the colour groups
        // does not matter. The tests cast the const away to change the colours in place.
        const CMOID_MVX_ColorsType id(0, "COLORSTYPE_PERSONS");
        return g_pMOMVX_Colors->FindDescendant(&id);
    }
    DWORD PersonColour(int nIndex) const
    {
        return static_cast<const CMOMVX_Color*>(PersonColours()->ChildAt(nIndex))->m_dwColor;
    }
};

TEST_F(CMOAFL_PersonTest, RidersTakeThePersonColoursInOpenFileOrder)
{
    const CString path = MakeFile("event.adb");
    AddFileRider(path, 1, "Berg", "Bea");
    AddFileRider(path, 2, "Doe", "John");
    // The colours differ, so the order shows.
    auto* pColours = const_cast<CMorvexObj*>(PersonColours());
    static_cast<CMOMVX_Color*>(pColours->ChildAt(0))->m_dwColor = 0x112233;
    static_cast<CMOMVX_Color*>(pColours->ChildAt(1))->m_dwColor = 0x445566;
    // The entries run against the ids in the file: Doe has id 2 but comes first. An assignment by
    // id would give Berg the first colour, so the two orders can be told apart.
    CMOAFL* pFile = FileAt(BuildList(0x8000, {{path, "Doe", "John"}, {path, "Berg", "Bea"}}), 0);
    ASSERT_NE(pFile, nullptr);
    ASSERT_EQ(RiderAt(pFile, 0)->m_strLastName, "Doe");
    EXPECT_EQ(RiderAt(pFile, 0)->m_dwColor, 0x112233u);
    EXPECT_EQ(RiderAt(pFile, 1)->m_dwColor, 0x445566u);
    EXPECT_EQ(RiderAt(pFile, 1)->GetName(), "Berg Bea");
}

TEST_F(CMOAFL_PersonTest, MoreRidersThanColoursShareTheColours)
{
    auto* pColours = const_cast<CMorvexObj*>(PersonColours());
    // Cuts the palette from its end to six colours, which keeps the indexes 0 to 5 as they were.
    while (pColours->GetChildCount() > 6)
        pColours->RemoveChildAt(pColours->GetChildCount() - 1, FALSE);
    const CString path = MakeFile("event.adb");
    std::vector<Entry> entries;
    const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
    for (int i = 0; i < 8; ++i) {
        AddFileRider(path, i + 1, names[i], "X");
        entries.push_back({path, names[i], "X"});
    }
    CMOAFL* pFile = FileAt(BuildList(0x8000, entries), 0);
    ASSERT_NE(pFile, nullptr);
    ASSERT_NE(RiderAt(pFile, 7), nullptr);
    // The colours start over after the last one: with six colours rider 6 gets 6 mod 6 = 0, and
    // rider 7 gets colour 1.
    EXPECT_EQ(RiderAt(pFile, 6)->m_dwColor, PersonColour(0));
    EXPECT_EQ(RiderAt(pFile, 7)->m_dwColor, PersonColour(1));
}

TEST_F(CMOAFL_PersonTest, ARiderLoadsItsRowAndOneModulePerStagedRow)
{
    const CString path = MakeFile("event.adb");
    AddFileRider(path, 3, "Berg", "Bea");
    // The entry spells the name in other cases than the row, and the rider must still be found;
    // otherwise it would get a new id instead of 3.
    CMOAFL_Person* pRider = RiderAt(FileAt(BuildList(0x8000, {{path, "berg", "BEA"}}), 0), 0);
    ASSERT_NE(pRider, nullptr);
    EXPECT_TRUE(pRider->IsKindOf(RUNTIME_CLASS(CMOAFL_CoPerson)));
    EXPECT_EQ(pRider->GetTypeId(), 3450);
    EXPECT_EQ(pRider->m_nRecordId, 3);
    EXPECT_EQ(pRider->m_nBirthyear, 1990);
    EXPECT_EQ(pRider->m_strSex, "f");
    EXPECT_FLOAT_EQ(pRider->m_fWeight, 61.5f);
    ASSERT_NE(pRider->GetModules(), nullptr);
    EXPECT_EQ(pRider->GetModules()->GetChildCount(), StagedModuleRows("SDE_ZENTROVA_B"));
    auto* pModule = dynamic_cast<CMOAFL_AnalyseModule*>(pRider->GetModules()->ChildAt(0));
    ASSERT_NE(pModule, nullptr);
    // The class comes from the override in SetUp, which shows that the module created its
    // parameter through the registered ids.
    EXPECT_NE(dynamic_cast<CAFLTestParameter*>(pModule->GetParameter()), nullptr);
    // The top byte of a module's colour must be fully set. The cast to DWORD keeps the comparison
    // unsigned.
    EXPECT_EQ(static_cast<DWORD>(pModule->m_nColor) & 0xFF000000u, 0xFF000000u);

    // A rider matches by id with the names left empty, or by name with the id at -1. The name
    // needs both halves, in any case of letters: "Berg" with an empty first name matches nobody.
    const CMOID_AFL_Person byId(3, "", "");
    const CMOID_AFL_Person byName(-1, "BERG", "bea");
    const CMOID_AFL_Person halfName(-1, "Berg", "");
    EXPECT_TRUE(pRider->Matches(&byId));
    EXPECT_TRUE(pRider->Matches(&byName));
    EXPECT_FALSE(pRider->Matches(&halfName));
}

TEST_F(CMOAFL_PersonTest, AMonitoredRiderInMode4ClearsBirthYearAndSex)
{
    const CString path = MakeFile("event.adb");
    AddFileRider(path, 1, "Berg", "Bea");
    CMOAFL_Person* pRider = RiderAt(FileAt(BuildList(0x10000, {{path, "Berg", "Bea"}}), 0), 0);
    ASSERT_NE(dynamic_cast<CMOAFL_MoPerson*>(pRider), nullptr);
    // Makes sure that opening did load the birth year, so that the 0 below is the work of mode 4.
    ASSERT_EQ(pRider->m_nBirthyear, 1990);
    // Mode 4 clears birth year and sex but leaves the weight from the row, so it is not a full
    // reset of the rider.
    pRider->LoadFromFile(4, nullptr, FALSE);
    EXPECT_EQ(pRider->m_nBirthyear, 0);
    EXPECT_TRUE(pRider->m_strSex.IsEmpty());
    EXPECT_FLOAT_EQ(pRider->m_fWeight, 61.5f);
}

TEST_F(CMOAFL_PersonTest, CompareEntriesChooseTheirSession)
{
    const CString path = MakeFile("event.adb");
    AddFileRider(path, 1, "Berg", "Bea");
    AddFileRider(path, 2, "Doe", "John");
    AddFileSession(path, 10, 46000.25, 46000.30);
    AddFileSession(path, 11, 46000.50, 46000.55);
    // Both riders get a values row for both sessions, so the date of the entry alone can make
    // their choices differ.
    for (int rider : {1, 2}) {
        for (int session : {10, 11})
            Exec(path, "INSERT INTO [Values] (PersonID, SessionID) VALUES (?1, ?2)",
                 {COleVariant(static_cast<short>(rider)), COleVariant(static_cast<LONG>(session))});
    }
    // Berg's date 0 takes the first session, 10, and its start 46000.25 is written back into the
    // entry. Doe's 46001.0 equals neither 46000.25 nor 46000.50, so there is no current session
    // rather than the nearest one.
    CMOAFL_Files* pList = BuildList(0x8000, {{path, "Berg", "Bea", 0}, {path, "Doe", "John", 46001.0}});
    CMOAFL* pFile = FileAt(pList, 0);
    ASSERT_NE(pFile, nullptr);
    auto* pFirst = dynamic_cast<CMOAFL_Session*>(RiderAt(pFile, 0)->GetCurrentSession());
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->m_nID, 10);
    EXPECT_EQ(pList->GetOpenFiles().GetAt(0)->m_date, 46000.25);
    EXPECT_EQ(RiderAt(pFile, 1)->GetCurrentSession(), nullptr);

    // An id with neither number nor date must match nothing; treated as a wildcard it would hit
    // the first session.
    const CMOID_AFL_Session neither(-1, 0);
    EXPECT_FALSE(pFirst->Matches(&neither));
}

TEST_F(CMOAFL_PersonTest, AppendingToAnEmptyModuleSetsMaximumAndMinimum)
{
    const CString path = MakeFile("event.adb");
    AddFileRider(path, 1, "Berg", "Bea");
    CMOAFL_Person* pRider = RiderAt(FileAt(BuildList(0x10000, {{path, "Berg", "Bea"}}), 0), 0);
    auto* pModule = dynamic_cast<CMOAFL_AnalyseModule*>(pRider->GetModules()->ChildAt(0));
    ASSERT_NE(pModule, nullptr);
    pModule->Reset();
    auto* pParameter = static_cast<CAFLTestParameter*>(pModule->GetParameter());
    CStrokeValues_ZentrovaB record;
    // Negative values come first on purpose. A maximum that started at 0 would stay there after
    // -4, so the first value must set both limits. The second -4 changes nothing, and 7 then moves
    // the maximum alone.
    for (double v : {-4.0, -4.0, 7.0}) {
        record.m_dValues[0] = v;
        pParameter->TakeStrokeRecord(&record);
        if (pModule->GetValueCount() <= 2) {
            EXPECT_EQ(pModule->m_dMaximum, -4.0);
            EXPECT_EQ(pModule->m_dMinimum, -4.0);
        }
    }
    EXPECT_EQ(pModule->m_dMaximum, 7.0);
    EXPECT_EQ(pModule->m_dMinimum, -4.0);
    EXPECT_TRUE(pModule->IsModified(FALSE));
}

TEST_F(CMOAFL_PersonTest, SaveSettingsSkipsARemovedModuleAndWritesTheRest)
{
    const CString path = MakeFile("event.adb");
    AddFileRider(path, 1, "Berg", "Bea");
    CMOAFL_AnalyseModules* pModules = RiderAt(FileAt(BuildList(0x10000, {{path, "Berg", "Bea"}}), 0), 0)->GetModules();
    // The removed module needs a neighbour on either side, to show that the save goes on past the
    // gap.
    ASSERT_GE(pModules->GetChildCount(), 3);
    auto* pFirst = static_cast<CMOAFL_AnalyseModule*>(pModules->ChildAt(0));
    // Read before the removal, because the module is not to be touched afterwards.
    const int nRemovedId = static_cast<CMOAFL_AnalyseModule*>(pModules->ChildAt(1))->m_nID;
    auto* pThird = static_cast<CMOAFL_AnalyseModule*>(pModules->ChildAt(2));
    pFirst->m_nDecimalPlaces = 7;
    pThird->m_nDecimalPlaces = 5;
    pThird->m_bActive = FALSE;
    const auto before = DaoQueryRows(*ParametersDatabase(), "SELECT DecimalPlaces, Color, Active FROM [AAMSTODEVICE] WHERE ID = " +
                                                                std::to_string(nRemovedId));
    // The third module moves up to index 1. A save that paired modules with rows by position would
    // now write its settings into the wrong row, while one that goes by id leaves the removed
    // module's row as it was.
    pModules->RemoveChildAt(1, FALSE);
    pModules->SaveSettings();

    const auto row = [this](int nId) {
        return DaoQueryRows(*ParametersDatabase(),
                            "SELECT DecimalPlaces, Active FROM [AAMSTODEVICE] WHERE ID = " + std::to_string(nId));
    };
    // Just the decimal places are compared here, since the test did not set the active flag of
    // this module. The third module's row must read "5|0": five places, inactive.
    EXPECT_EQ(row(pFirst->m_nID)[0].substr(0, 2), "7|");
    EXPECT_EQ(row(pThird->m_nID)[0], "5|0");
    EXPECT_EQ(DaoQueryRows(*ParametersDatabase(), "SELECT DecimalPlaces, Color, Active FROM [AAMSTODEVICE] WHERE ID = " +
                                                      std::to_string(nRemovedId)),
              before);
}

TEST_F(CMOAFL_PersonTest, AnUnknownModuleKeyIsReportedAndLeftOut)
{
    // Spoils the key of the sub-device's first row before the file is opened, as the modules are
    // created from these rows during opening.
    ParametersDatabase()->Connection().Exec(
        "UPDATE AAMSTODEVICE SET AMType = 'AAM_NO_SUCH' WHERE ID = (SELECT MIN(ID) FROM AAMSTODEVICE WHERE "
        "SubDeviceType = 'SDE_ZENTROVA_B')");
    const CString path = MakeFile("event.adb");
    AddFileRider(path, 1, "Berg", "Bea");
    CMOAFL_Person* pRider = RiderAt(FileAt(BuildList(0x10000, {{path, "Berg", "Bea"}}), 0), 0);
    ASSERT_NE(pRider, nullptr);
    // The spoiled row still counts in the staged table, hence one module less than rows. The other
    // modules must not be lost with it.
    EXPECT_EQ(pRider->GetModules()->GetChildCount(), StagedModuleRows("SDE_ZENTROVA_B") - 1);
    EXPECT_EQ(Warnings(), 1);
}

// --- Files lists ---------------------------------------------------------------------

TEST_F(CMOAFL_PersonTest, ThreeEntriesOfOneFileGiveOneFileWithThreeRiders)
{
    const CString path = MakeFile("event.adb");
    AddFileRider(path, 1, "A", "X");
    AddFileRider(path, 2, "B", "X");
    AddFileRider(path, 3, "C", "X");
    CStringArray newFiles;
    CMOAFL_Files* pList = BuildList(0x8000, {{path, "A", "X"}, {path, "B", "X"}, {path, "C", "X"}}, &newFiles);
    ASSERT_EQ(pList->GetChildCount(), 1);
    CMorvexObjArray riders;
    FileAt(pList, 0)->CollectRiders(riders);
    EXPECT_EQ(riders.GetSize(), 3);
    // The path is reported once for the file, not once per entry.
    ASSERT_EQ(newFiles.GetSize(), 1);
    EXPECT_EQ(newFiles[0], path);
    // Looks at the last entry, since the window type has to reach all entries and not just the one
    // that opened the file.
    EXPECT_EQ(pList->GetOpenFiles().GetAt(2)->m_nNumber1, 0x8000);
}

TEST_F(CMOAFL_PersonTest, TheWindowTypeAndTheSubDeviceChooseTheFileClass)
{
    const CString path = MakeFile("event.adb");
    AddFileRider(path, 1, "Berg", "Bea");
    struct Case {
        ULONGLONG windowType;
        const CRuntimeClass* fileClass;
        const CRuntimeClass* riderClass;
    };
    // The window type picks the form and the sub-device of the file picks the ZentRovaB variant;
    // the rider class follows the form.
    for (const Case& c : {Case{0x10000, RUNTIME_CLASS(CMOAFL_MonitorZentRovaB), RUNTIME_CLASS(CMOAFL_MoPerson)},
                          Case{0x2000, RUNTIME_CLASS(CMOAFL_RecallZentRovaB), RUNTIME_CLASS(CMOAFL_RePerson)},
                          Case{0x8000, RUNTIME_CLASS(CMOAFL_CompareZentRovaB), RUNTIME_CLASS(CMOAFL_CoPerson)}}) {
        CMOAFL* pFile = FileAt(BuildList(c.windowType, {{path, "Berg", "Bea"}}), 0);
        ASSERT_NE(pFile, nullptr) << c.windowType;
        // Compares the exact runtime class, so a base class of the variant would not pass.
        EXPECT_EQ(pFile->GetRuntimeClass(), c.fileClass) << c.windowType;
        EXPECT_EQ(RiderAt(pFile, 0)->GetRuntimeClass(), c.riderClass) << c.windowType;
        // The file is open exclusively while its object lives.
        m_lists.clear();
    }
}

TEST_F(CMOAFL_PersonTest, AnEmptyOpenFileListOnlyFiltersAndMarksTheList)
{
    CMOAFL_Files* pList = BuildList(0x8000, {});
    EXPECT_EQ(pList->GetChildCount(), 0);
    EXPECT_FALSE(pList->IsModified(FALSE));
    // The same call as in BuildList, but with TRUE, and that flag is what marks the list as
    // modified. A null array for the new files is accepted here.
    pList->BuildFromOpenFiles(nullptr, TRUE);
    EXPECT_TRUE(pList->IsModified(FALSE));
    EXPECT_EQ(pList->GetWindowType(), 0x8000u);
}

TEST_F(CMOAFL_PersonTest, TheDirectoriesHoldTheThreeForms)
{
    CMOAFL_Directories directories;
    directories.Init();
    ASSERT_EQ(directories.GetChildCount(), 3);
    EXPECT_EQ(directories.ChildAt(0)->GetTypeId(), 3041);
    EXPECT_EQ(directories.ChildAt(1)->GetTypeId(), 3042);
    EXPECT_EQ(directories.ChildAt(2)->GetTypeId(), 3043);
    EXPECT_EQ(g_pMOAFL_Directories, &directories);
    directories.Load(-1);
    EXPECT_FALSE(directories.IsModified(TRUE));
    // Load counts on all three directories, so with one removed it must throw.
    directories.RemoveChildAt(2, FALSE);
    // MFC exceptions are thrown as pointers and must be freed with Delete. The inner catch does
    // that and throws an int, a type EXPECT_THROW can name. If Load returns normally, nothing is
    // thrown and the check fails.
    EXPECT_THROW(
        {
            try {
                directories.Load(-1);
            } catch (CException* e) {
                e->Delete();
                throw 1;
            }
        },
        int);
}

} // namespace
