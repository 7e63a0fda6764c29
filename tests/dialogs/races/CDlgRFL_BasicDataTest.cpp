// The race basic-data dialog over copies of the staged databases, with the
// bikes in the program's device list, acted on with clicks and keys: the
// race file its OK makes (read back as a real file), its checks, the
// persons list and the order, colours and riders of the bikes.

#include "dialogs/races/CDlgRFL_BasicData.h"

#include "config/CMOMVX_Devices.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPE_PersonsSet.h"
#include "db/DatabaseFileHelpers.h"
#include "db/generated/PersonalsSets.h"
#include "platform/base/PathHelpers.h"
#include "model/gui/MessageBoxes.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/user/InputInjection.h"
#include "session/race/NewRaceFile.h"
#include "res/resource.h"
#include "tests/dialogs/devices/DevicesDialogsFixture.h"
#include "tests/support/ScriptedDialog.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using CScriptedRaceBasicData = testsupport::CScriptedDialog<CDlgRFL_BasicData>;

// Drives the real modal dialog from a script. A test fills the program's device list and the
// persons table, calls Run with the clicks to make, then checks the recorded message boxes, the
// stored settings and the files on disk. The dialog object lives only inside Run, so what a test
// needs afterwards is copied into the members at the end of the class.
class RaceBasicDataTest : public DevicesDialogsTest {
protected:
    // The base set-up comes first because the lines after it use the database sets it is expected
    // to have opened. A failed ASSERT here ends SetUp and GoogleTest then skips the test body.
    void SetUp() override
    {
        DevicesDialogsTest::SetUp();
        ASSERT_NE(g_pMPE_PersonsSet, nullptr);
        AfxSetUiServices(&m_ui);
        // A list is created only when the program has none yet. The calls below go through the
        // global pointer, so they rely on the constructor having registered the new object there.
        if (g_pMOMVX_Devices == nullptr)
            m_devices = std::make_unique<CMOMVX_Devices>();
        g_pMOMVX_Devices->Init();
        // The race file test reads this sub-device type back from the GENERAL table.
        MakeCurrent(g_pMPA_SubDevicesSet->GetSubDeviceId("SDE_ZENTROVA"));
    }
    // The bikes are removed while the list still exists, and the base is torn down last. When the
    // list was there before the test, m_devices is null, the reset does nothing and that list
    // stays, emptied.
    void TearDown() override
    {
        g_pMOMVX_Devices->RemoveAllChildren(FALSE);
        m_devices.reset();
        m_ui.calls.clear();
        DevicesDialogsTest::TearDown();
    }

    // Model-A bikes with serials 22000001 up, named "Bike 1" up.
    static void AddBikes(int nCount)
    {
        // Numbering goes on from the bikes already in the list: after AddBikes(2), a further
        // AddBikes(1) would make "Bike 3" with serial 22000003. Emptying the list starts again at
        // 22000001.
        const int nFirst = g_pMOMVX_Devices->GetChildCount();
        for (int i = nFirst; i < nFirst + nCount; ++i) {
            auto* pDevice = new CMOMVX_Device;
            CString text;
            text.Format("%d", 22000001 + i);
            // The serial is kept as text and as a number, and the two must agree. Tests compare
            // the text in the grid and in the race file.
            pDevice->m_strSerialNumber = text;
            pDevice->m_nSerialNumber = 22000001 + i;
            pDevice->m_strDeviceType = "DE_ZENTROVA";
            text.Format("Bike %d", i + 1);
            pDevice->SetName(text);
            g_pMOMVX_Devices->InsertChild(pDevice, -1, FALSE);
        }
    }
    // The caller picks the ID so that a test can recognise it later in the remembered riders. The
    // names are bound as parameters, so one with an apostrophe such as O'Neil needs no escaping.
    void AddPerson(int id, const char* last, const char* first)
    {
        g_pMPE_PersonsSet->m_pDatabase->Execute(
            "INSERT INTO [PERSONS] (ID, Lastname, Firstname, Sex, Birthyear, SportSince) VALUES (?1, ?2, ?3, 'Male', "
            "1990, -1)",
            {COleVariant(static_cast<LONG>(id)), COleVariant(last), COleVariant(first)});
    }
    CString Setting(const char* key) { return g_pMPA_ParametersSet->GetParameter(key); }

    // DoModal returns only when the dialog ends, so each script has to finish with an IDOK that is
    // accepted or with IDCANCEL. The result is the code the dialog ended with.
    INT_PTR Run(const std::function<void(CDlgRFL_BasicData&)>& script)
    {
        CScriptedRaceBasicData dialog(&m_owner);
        dialog.script = [&](CScriptedRaceBasicData& d) {
            // Taken before the script runs, because the script normally ends the dialog and the
            // check afterwards still needs the handle.
            const HWND hDlg = d.m_hWnd;
            script(d);
            m_owner.CheckEndedLater(hDlg);
        };
        const INT_PTR result = dialog.DoModal();
        // The dialog is a local object, so its paths and file name are copied out before it is
        // destroyed.
        m_lastPaths = dialog.m_paths;
        m_lastName = dialog.m_strRaceFileName;
        return result;
    }
    static void SetDistance(CDlgRFL_BasicData& d, const char* text)
    {
        d.SetDlgItemText(IDC_RFL_BD_DISTANCE, text);
        Pump();
    }
    static POINT CellCentre(CMorvexUCGrid& grid, int col, long row)
    {
        CRect r;
        // EXPECT and not ASSERT, because a fatal GoogleTest assertion cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(grid.GetCellRect(col, row, &r));
        POINT p = r.CenterPoint();
        ::ClientToScreen(grid.m_hWnd, &p);
        return p;
    }
    // The bike row made current, then the person's row double-clicked.
    static void Put(CDlgRFL_BasicData& d, long deviceRow, long personRow)
    {
        // The order matters: the double click gives the person to the bike row that is current.
        // With Abel and Berg listed by name, Put(d, 0, 1) seats Berg on bike 1.
        ClickAt(CellCentre(d.m_devicesGrid, 0, deviceRow));
        const POINT p = CellCentre(d.m_personsGrid, 0, personRow);
        CHeadlessDisplay::DoubleClickAt(p);
        Pump();
    }
    static void ClickHeading(CMorvexUCGrid& grid, int col)
    {
        CRect r;
        // Row -1 is the heading row of the grid; data rows count from 0.
        ASSERT_TRUE(grid.GetCellRect(col, -1, &r));
        POINT p = r.CenterPoint();
        ::ClientToScreen(grid.m_hWnd, &p);
        // Apart in time, not a double click.
        user::AdvanceMessageClock(1000);
        ClickAt(p);
    }
    // Gives the texts in displayed order, so comparing the result checks the order and the number
    // of rows together.
    static std::vector<CString> Column(CMorvexUCGrid& grid, int col)
    {
        std::vector<CString> texts;
        for (long r = 0; r < grid.GetNumberRows(); ++r)
            texts.push_back(grid.QuickGetText(col, r));
        return texts;
    }
    // Question boxes are left out. The calls pile up over several runs in one test until
    // m_ui.Clear().
    std::vector<CString> InfoTexts() const
    {
        std::vector<CString> texts;
        for (const auto& c : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts.push_back(c.text);
        return texts;
    }
    static CString Resource(int nId) { return GetResourceString(nId); }
    // The folder must exist, since directory_iterator throws when it cannot open it. Subfolders
    // are passed over.
    std::set<std::string> RaceFiles() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(PathOf("RaceFiles")))
            if (entry.is_regular_file())
                names.insert(entry.path().filename().string());
        return names;
    }

    // Set only when this fixture made the list itself.
    std::unique_ptr<CMOMVX_Devices> m_devices;
    // These hold the result of the latest Run only.
    std::vector<CString> m_lastPaths;
    CString m_lastName;
};

TEST_F(RaceBasicDataTest, TheStoredDistanceOpensAsItsDigitsAndABadOneIsRefusedOnOk)
{
    AddBikes(2);
    AddPerson(1, "Abel", "Ann");
    AddPerson(2, "Berg", "Bob");
    // "500 m" opens as 500 and the typed 0 is out of range. "about" has no digits, so the field
    // opens empty and counts as not defined. 99999999999 is more than 32 bits can hold and must be
    // refused, not wrapped into some smaller distance.
    const struct {
        const char* stored;
        const char* shown;
        const char* typed;  // null: OK with what opened
        int nMessage;
    } cases[] = {
        {"500 m", "500", "0", IDS_RFL_BD_DISTANCE_OUT_OF_RANGE},
        {"about", "", nullptr, IDS_RFL_BD_DISTANCE_NOT_DEFINED},
        {"1000", "1000", "99999999999", IDS_RFL_BD_DISTANCE_OUT_OF_RANGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        g_pMPA_ParametersSet->SetParameter("Race_Distance", c.stored);
        // Without this the boxes of the earlier cases would still be in the list compared below.
        m_ui.Clear();
        EXPECT_EQ(Run([&](CDlgRFL_BasicData& d) {
                      CString shown;
                      d.GetDlgItemText(IDC_RFL_BD_DISTANCE, shown);
                      EXPECT_EQ(shown, c.shown);
                      // Two bikes get riders so that the distance is the only thing left for OK to
                      // refuse.
                      Put(d, 0, 0);
                      Put(d, 1, 1);
                      if (c.typed != nullptr)
                          SetDistance(d, c.typed);
                      d.SendMessage(WM_COMMAND, IDOK);
                      // Still open, the distance to be changed.
                      EXPECT_TRUE(::IsWindow(d.m_hWnd));
                      EXPECT_EQ(::GetFocus(), d.m_distance.m_hWnd);
                      d.SendMessage(WM_COMMAND, IDCANCEL);
                  }),
                  IDCANCEL);
        EXPECT_EQ(InfoTexts(), std::vector<CString>{Resource(c.nMessage)});
        // A typed distance is remembered even though OK refused it and the dialog was cancelled.
        if (c.typed != nullptr) {
            EXPECT_EQ(Setting("Race_Distance"), c.typed);
        }
    }
    EXPECT_TRUE(RaceFiles().empty());
}

TEST_F(RaceBasicDataTest, OkNeedsTwoBikesInUseEachWithItsRider)
{
    AddBikes(3);
    AddPerson(1, "Abel", "Ann");
    AddPerson(2, "Berg", "Bob");
    g_pMPA_ParametersSet->SetParameter("Race_Distance", "500");
    // One rider.
    EXPECT_EQ(Run([&](CDlgRFL_BasicData& d) {
                  // Bikes 2 and 3 were not used, so the complaint is about the number of riders
                  // and not about a bike without one.
                  Put(d, 0, 0);
                  d.SendMessage(WM_COMMAND, IDOK);
                  d.SendMessage(WM_COMMAND, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(InfoTexts(), std::vector<CString>{Resource(IDS_RFL_BD_TWO_PERSONS)});

    // Ann moved from bike 1 to bike 2: bike 1 is still in use, without a
    // rider, and OK names it and makes it current.
    m_ui.Clear();
    EXPECT_EQ(Run([&](CDlgRFL_BasicData& d) {
                  Put(d, 0, 0);
                  Put(d, 2, 1);
                  // Ann is on row 0 already, and a person can ride only one bike, so this takes
                  // her off bike 1. Two riders remain, which gets past the two-persons check and
                  // on to the check for a bike in use without a rider.
                  Put(d, 1, 0);
                  EXPECT_EQ(Column(d.m_devicesGrid, 2), (std::vector<CString>{"", "Abel Ann", "Berg Bob"}));
                  d.SendMessage(WM_COMMAND, IDOK);
                  // The last Put left row 1 current, so row 0 shows that OK moved it.
                  EXPECT_EQ(d.m_devicesGrid.GetCurrentRow(), 0);
                  d.SendMessage(WM_COMMAND, IDCANCEL);
              }),
              IDCANCEL);
    CString expected;
    expected.Format(Resource(IDS_RFL_BD_PERSON_NOT_DEFINED), "Bike 1", "22000001");
    EXPECT_EQ(InfoTexts(), std::vector<CString>{expected});
    EXPECT_TRUE(RaceFiles().empty());
}

TEST_F(RaceBasicDataTest, OkMakesTheRaceFileOfTheRowsInUseAndRemembersTheRiders)
{
    // The middle bike stays unused, to show that the file keeps the original row numbers. The
    // person IDs 7 and 9 differ from any row number, so the two cannot be mistaken for each other.
    AddBikes(3);
    AddPerson(7, "Abel", "Ann");
    AddPerson(9, "Berg", "Bob");
    g_pMPA_ParametersSet->SetParameter("Race_Distance", "750");
    COleDateTime opened;
    ASSERT_EQ(Run([&](CDlgRFL_BasicData& d) {
                  // The file name is made from this date, and the dialog is gone once Run returns.
                  opened = d.m_raceDate;
                  Put(d, 0, 1);
                  Put(d, 2, 0);
                  d.SendMessage(WM_COMMAND, IDOK);
              }),
              IDOK);
    EXPECT_TRUE(InfoTexts().empty());
    const CString name = GetNewRaceFileName(opened);
    EXPECT_EQ(m_lastName, name);
    ASSERT_EQ(m_lastPaths.size(), 1u);
    EXPECT_EQ(m_lastPaths[0], AfxPathCombine(RaceFilesDirectory, name));

    CDaoDatabase file;
    // Opened shared and read-only, with the connect string for race files.
    file.Open(m_lastPaths[0], FALSE, TRUE, MakeDatabaseConnect(MorvexDatabaseKind::RaceFile));
    {
        // The inner block makes the recordsets go out of scope before the database is closed.
        CDaoRecordset general(&file);
        general.Open(dbOpenSnapshot, "SELECT [Value], SubDeviceType FROM [GENERAL]");
        ASSERT_FALSE(general.IsEOF());
        EXPECT_EQ(general.GetFieldValue(0).AsString(), "750");
        EXPECT_EQ(general.GetFieldValue(1).AsString(), "SDE_ZENTROVA");
        // GENERAL must hold exactly one row.
        general.MoveNext();
        EXPECT_TRUE(general.IsEOF());
        general.Close();
        CDaoRecordset persons(&file);
        persons.Open(dbOpenSnapshot, "SELECT ID, Sort, LastName, DeviceID, Color FROM [PERSONS] ORDER BY ID");
        std::vector<CString> rows;
        for (; !persons.IsEOF(); persons.MoveNext()) {
            CString row;
            for (int i = 0; i < 5; ++i)
                row += persons.GetFieldValue(i).AsString() + (i < 4 ? "|" : "");
            rows.push_back(row);
        }
        persons.Close();
        CString first, second;
        // ID and Sort are the bike's row, so they run 0 and 2 with no 1. The colour follows the
        // row as well: row 0 is red, 255, and row 2 has the third default, blue, which is 16711680
        // because a COLORREF keeps blue in its high byte.
        first.Format("0|0|Berg|22000001|%lu", static_cast<unsigned long>(RGB(0xFF, 0, 0)));
        second.Format("2|2|Abel|22000003|%lu", static_cast<unsigned long>(RGB(0, 0, 0xFF)));
        EXPECT_EQ(rows, (std::vector<CString>{first, second}));
        CDaoRecordset info(&file);
        info.Open(dbOpenSnapshot, "SELECT [Value] FROM [_MorvexInfo_] WHERE Description = '_Version_'");
        CString version;
        FormatDatabaseVersion(version, DatabaseKindRaceFile);
        EXPECT_EQ(info.GetFieldValue(0).AsString(), version);
        info.Close();
    }
    file.Close();
    // OK also enters the new file in the RFLs table of the persons database, by name without the
    // folder.
    CMPE_RFLsSet index(g_pMPE_PersonsSet->m_pDatabase);
    ASSERT_EQ(index.OpenSql("SELECT * FROM [RFLs]"), 1);
    EXPECT_EQ(index.m_FileName, name);
    index.Close();
    CArray<int, int> riders;
    g_pMPA_ParametersSet->GetParameterArray("LastList_GAC", PARAMETER_ARRAY_INT, &riders);
    // The riders are stored as person IDs in bike order, Berg's 9 before Abel's 7, and the unused
    // bike between them leaves no gap.
    ASSERT_EQ(riders.GetSize(), 2);
    EXPECT_EQ(riders[0], 9);
    EXPECT_EQ(riders[1], 7);
}

TEST_F(RaceBasicDataTest, TwoRacesSetUpInTheSameSecondAreTwoFiles)
{
    AddBikes(2);
    AddPerson(1, "Abel", "Ann");
    AddPerson(2, "Berg", "Bob");
    g_pMPA_ParametersSet->SetParameter("Race_Distance", "500");
    const COleDateTime second(2026, 6, 1, 10, 20, 30);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Run([&](CDlgRFL_BasicData& d) {
                      // Both runs get the same moment before OK, so both start from the same file
                      // name.
                      d.m_raceDate = second;
                      Put(d, 0, 0);
                      Put(d, 1, 1);
                      d.SendMessage(WM_COMMAND, IDOK);
                  }),
                  IDOK);
    }
    EXPECT_TRUE(InfoTexts().empty());
    EXPECT_EQ(RaceFiles().size(), 2u);
    // One race has the plain name. m_lastName comes from the second run, so it is the later race
    // that had to take another name.
    EXPECT_EQ(RaceFiles().count(GetNewRaceFileName(second).GetString()), 1u);
    EXPECT_NE(m_lastName, GetNewRaceFileName(second));
}

TEST_F(RaceBasicDataTest, DefaultColoursGoInRowOrderAndRunOutIntoBlack)
{
    // One bike more than there are default colours: rows 0 to 23 get one each and row 24 falls to
    // black.
    AddBikes(25);
    // Opening colours every bike that has none; the button colours them all
    // again, the first three in the table's order.
    EXPECT_EQ(Run([&](CDlgRFL_BasicData& d) {
                  ASSERT_EQ(d.m_devicesGrid.GetNumberRows(), 25);
                  // A colour that is not the default for row 0 proves that the button overwrites
                  // colours already set.
                  d.ItemOfRow(0)->m_color = RGB(9, 9, 9);
                  d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RFL_BD_DEFAULT_COLORS, BN_CLICKED));
                  EXPECT_EQ(d.ItemOfRow(0)->m_color, RGB(0xFF, 0, 0));
                  EXPECT_EQ(d.ItemOfRow(1)->m_color, RGB(0, 0xFF, 0));
                  EXPECT_EQ(d.ItemOfRow(2)->m_color, RGB(0, 0, 0xFF));
                  EXPECT_EQ(d.ItemOfRow(23)->m_color, RGB(0x20, 0, 0x20));
                  EXPECT_EQ(d.ItemOfRow(24)->m_color, RGB(0, 0, 0));
                  d.SendMessage(WM_COMMAND, IDCANCEL);
              }),
              IDCANCEL);
    // The run asked exactly one question, and the recolouring went ahead.
    ASSERT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).size(), 1u);
    // The bike keeps its colour for the next race.
    EXPECT_EQ(static_cast<CMOMVX_Device*>(g_pMOMVX_Devices->ChildAt(1))->m_dwColor, RGB(0, 0xFF, 0));
}

TEST_F(RaceBasicDataTest, TheLetterTabsAndTheNameHeadingChooseAndOrderThePersons)
{
    AddBikes(1);
    // The small m shows that sorting ignores case: by character code "miller" would come after
    // "O'Neil".
    AddPerson(1, "miller", "Mia");
    AddPerson(2, "Abel", "Ann");
    AddPerson(3, "Moss", "Max");
    AddPerson(4, "O'Neil", "Ona");
    EXPECT_EQ(Run([&](CDlgRFL_BasicData& d) {
                  EXPECT_EQ(Column(d.m_personsGrid, 0),
                            (std::vector<CString>{"Abel Ann", "miller Mia", "Moss Max", "O'Neil Ona"}));
                  // Name is already the sort column: the first click turns it round.
                  ClickHeading(d.m_personsGrid, 0);
                  EXPECT_EQ(Column(d.m_personsGrid, 0),
                            (std::vector<CString>{"O'Neil Ona", "Moss Max", "miller Mia", "Abel Ann"}));
                  // The tab index is the letter's place in the alphabet, M being 13 and O 15, so
                  // one tab stands before A.
                  d.m_letterTab.SetCurSel(13);
                  // SetCurSel does not send TCN_SELCHANGE, so the notification a user's click
                  // would cause is sent by hand.
                  NMHDR nm{d.m_letterTab.m_hWnd, IDC_RFL_BD_LETTERS, TCN_SELCHANGE};
                  d.SendMessage(WM_NOTIFY, IDC_RFL_BD_LETTERS, reinterpret_cast<LPARAM>(&nm));
                  // The descending order chosen before survives the change of tab, and the M tab
                  // takes in "miller" too.
                  EXPECT_EQ(Column(d.m_personsGrid, 0), (std::vector<CString>{"Moss Max", "miller Mia"}));
                  ClickHeading(d.m_personsGrid, 0);
                  EXPECT_EQ(Column(d.m_personsGrid, 0), (std::vector<CString>{"miller Mia", "Moss Max"}));
                  // The apostrophe in O'Neil must not upset the filter by letter.
                  d.m_letterTab.SetCurSel(15);
                  d.SendMessage(WM_NOTIFY, IDC_RFL_BD_LETTERS, reinterpret_cast<LPARAM>(&nm));
                  EXPECT_EQ(Column(d.m_personsGrid, 0), (std::vector<CString>{"O'Neil Ona"}));
                  d.SendMessage(WM_COMMAND, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_TRUE(InfoTexts().empty());
}

TEST_F(RaceBasicDataTest, TheLastListSkipsAPersonWhoIsGoneWithoutUsingABike)
{
    AddBikes(3);
    AddPerson(1, "Abel", "Ann");
    AddPerson(3, "Cole", "Cid");
    CArray<int, int> riders;
    // Person 2 is not in the table. Cole still gets bike 1 and Abel moves up to bike 2; had the
    // missing rider used a bike, Abel would be on the third row.
    riders.Add(3);
    riders.Add(2);
    riders.Add(1);
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterArray("LastList_GAC", PARAMETER_ARRAY_INT, &riders));
    EXPECT_EQ(Run([&](CDlgRFL_BasicData& d) {
                  d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RFL_BD_LAST_LIST, BN_CLICKED));
                  EXPECT_EQ(Column(d.m_devicesGrid, 2), (std::vector<CString>{"Cole Cid", "Abel Ann", ""}));
                  d.SendMessage(WM_COMMAND, IDCANCEL);
              }),
              IDCANCEL);
}

TEST_F(RaceBasicDataTest, TheLockedOrderIsStoredAndTheMovesKeepIt)
{
    AddBikes(4);
    EXPECT_EQ(Run([&](CDlgRFL_BasicData& d) {
                  // Locking stores the order at once, while the dialog is still open. The
                  // LockedDevice settings count from 1, so LockedDevice1 is grid row 0.
                  d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RFL_BD_LOCK, BN_CLICKED));
                  EXPECT_EQ(Setting("LockedDevicesListOrder"), "1");
                  EXPECT_EQ(Setting("LockedDevicesCount"), "4");
                  EXPECT_EQ(Setting("LockedDevice1"), "22000001");
                  // Bikes 3 and 4 to the top, then bike 1 down.
                  ClickAt(CellCentre(d.m_devicesGrid, 0, 2));
                  // Ctrl adds the second row to the selection. It has to be released again, or the
                  // later plain click would extend the selection too.
                  user::InjectKey(VK_CONTROL, true);
                  ClickAt(CellCentre(d.m_devicesGrid, 0, 3));
                  user::InjectKey(VK_CONTROL, false);
                  Pump();
                  d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RFL_BD_TOP, BN_CLICKED));
                  // The two bikes keep their order between themselves, and the selection moves
                  // with them to rows 0 and 1.
                  EXPECT_EQ(Column(d.m_devicesGrid, 1),
                            (std::vector<CString>{"22000003", "22000004", "22000001", "22000002"}));
                  EXPECT_EQ(d.SelectedDeviceRows(), (std::vector<long>{0, 1}));
                  // Row 2 now holds bike 1, and moving it down swaps it with bike 2.
                  ClickAt(CellCentre(d.m_devicesGrid, 0, 2));
                  d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RFL_BD_DOWN, BN_CLICKED));
                  EXPECT_EQ(Column(d.m_devicesGrid, 1),
                            (std::vector<CString>{"22000003", "22000004", "22000002", "22000001"}));
                  d.SendMessage(WM_COMMAND, IDCANCEL);
              }),
              IDCANCEL);
    // The moves were stored as they were made, so cancelling does not bring the old order back.
    EXPECT_EQ(Setting("LockedDevice1"), "22000003");
    EXPECT_EQ(Setting("LockedDevice4"), "22000001");

    // The next opening puts bikes that came in another order back in the locked one.
    g_pMOMVX_Devices->RemoveAllChildren(FALSE);
    // With the list emptied, the bikes come in again as 22000001 to 22000004. The script below
    // moves nothing, so the order it finds can only come from the stored settings.
    AddBikes(4);
    g_pMOMVX_Devices->Init();
    EXPECT_EQ(Run([&](CDlgRFL_BasicData& d) {
                  EXPECT_EQ(Column(d.m_devicesGrid, 1),
                            (std::vector<CString>{"22000003", "22000004", "22000002", "22000001"}));
                  d.SendMessage(WM_COMMAND, IDCANCEL);
              }),
              IDCANCEL);
}

}  // namespace
