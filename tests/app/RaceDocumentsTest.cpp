// Race documents over real race files opened through the shell's race
// templates: what a close leaves of the race file (its stored name, its
// index row, or nothing for a race never run), the race menu of two open
// races, the race report's source, and a close that stops a race in a
// frame that is not the active one.

#include "platform/base/UiServices.h"
#include "res/resource.h"
#include "tests/app/RaceDocumentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Compares whole file names, without a folder.
bool Contains(const std::vector<CString>& names, const char* pszName)
{
    return std::find(names.begin(), names.end(), CString(pszName)) != names.end();
}

class RaceDocumentsTest : public RaceDocumentTest {};

// The file name carries the date as day, month, year and then the time: 3 April 2024, 14:05:09
// gives 03042024_140509. The stored name goes in front of that on close, so both the file and its
// index row must change together.
TEST_F(RaceDocumentsTest, AClosedMonitorLeavesItsRaceUnderItsStoredNameWithItsIndexRow)
{
    const CString path = MakeRace(COleDateTime(2024, 4, 3, 14, 5, 9), 400.0, 2);
    ASSERT_EQ(fs::path(path.GetString()).filename(), "RACE_03042024_140509.rdb");
    RunAndSave(path, "Sprint");

    CRFL_Document* pDocument = OpenRace(RaceMonitorTemplate, path);
    ASSERT_NE(pDocument, nullptr);
    // The name is already in the file while the file still has its old name; the rename is
    // expected only after the close.
    EXPECT_EQ(pDocument->GetRaceFile()->m_strName, "Sprint");
    CloseNow(pDocument);

    const fs::path stored = fs::path(RaceFilesDirectory.GetString()) / "RACE_Sprint_03042024_140509.rdb";
    EXPECT_TRUE(fs::exists(stored));
    EXPECT_FALSE(fs::exists(path.GetString()));
    const std::vector<CString> index = IndexedRaceFiles();
    EXPECT_TRUE(Contains(index, "RACE_Sprint_03042024_140509.rdb"));
    EXPECT_FALSE(Contains(index, "RACE_03042024_140509.rdb"));
}

// The same unrun race goes through both templates. RunAndSave is left out on purpose, since a
// saved race would pass the race-file check and neither outcome would show.
TEST_F(RaceDocumentsTest, ARaceNeverRunIsDeletedWithItsIndexRowOnlyFromAMonitor)
{
    struct Case {
        int nTemplate;
        bool bKept;
    };
    const Case cases[] = {{RaceMonitorTemplate, false}, {RaceRecallTemplate, true}};
    int nHour = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTemplate);
        // The hour moves on with each case, 10 and then 11, so the two races get different file
        // names.
        const CString path = MakeRace(COleDateTime(2024, 5, 1, nHour++, 0, 0), 400.0, 2);
        const CString strName = fs::path(path.GetString()).filename().string().c_str();
        // Cleared per case, so that the trash calls and messages counted below belong to this race
        // alone.
        m_ui.Clear();
        // Answers the monitor's request to move the file to the trash with success. The recall is
        // expected to make no such request, so the answer left over is cleared at the end of the
        // loop.
        m_ui.trashAnswers = {TRUE};
        CRFL_Document* pDocument = OpenRace(c.nTemplate, path);
        ASSERT_NE(pDocument, nullptr);
        CloseNow(pDocument);
        const auto trashed = m_ui.CallsOf(CRecordingUiServices::Kind::MoveToTrash);
        // Deletion means exactly one trash call, and for this very path; a second call or another
        // file would fail the monitor case.
        EXPECT_EQ(trashed.size() == 1 && trashed[0].text == path, !c.bKept);
        EXPECT_EQ(Contains(IndexedRaceFiles(), strName), c.bKept);
        // A recalled race that fails the check is the user's: kept, and said so.
        const std::vector<CString> infos = InfoTexts();
        EXPECT_EQ(std::any_of(infos.begin(), infos.end(),
                              [&](const CString& t) { return t.Find(path) >= 0; }),
                  c.bKept);
        m_ui.trashAnswers.clear();
    }
}

TEST_F(RaceDocumentsTest, ARecallTakesItsStoredNameInItsOwnFolder)
{
    const CString made = MakeRace(COleDateTime(2024, 4, 3, 14, 5, 9), 400.0, 2);
    RunAndSave(made, "Final");
    // A folder outside the race files directory, so that a rename in place can be told from a move
    // back into that directory.
    const fs::path folder = fs::path(RaceFilesDirectory.GetString()).parent_path().parent_path() / "Kept";
    fs::create_directories(folder);
    const fs::path elsewhere = folder / "final copy.rdb";
    fs::rename(made.GetString(), elsewhere);

    CRFL_Document* pDocument = OpenRace(RaceRecallTemplate, elsewhere.string().c_str());
    ASSERT_NE(pDocument, nullptr);
    CloseNow(pDocument);
    // The new name is built from the stored name and the race's date; nothing of "final copy"
    // remains in it.
    EXPECT_TRUE(fs::exists(folder / "RACE_Final_03042024_140509.rdb"));
    EXPECT_FALSE(fs::exists(elsewhere));
    EXPECT_FALSE(fs::exists(fs::path(RaceFilesDirectory.GetString()) / "RACE_Final_03042024_140509.rdb"));
}

TEST_F(RaceDocumentsTest, AFileWithoutARaceOpensNoFrameAndIsLeftAlone)
{
    const CString path = MakeRace(COleDateTime(2024, 6, 1, 9, 0, 0), 400.0, 1);
    {
        // Opened exclusively, and closed by the end of the scope before OpenRace reads the file.
        CDaoDatabase db;
        db.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::RaceFile));
        // There is no WHERE, so each row of the table is set to 0. The file remains a readable
        // database but no longer describes a race.
        db.Execute("UPDATE [GENERAL] SET [Value] = 0");
    }
    m_ui.Clear();
    EXPECT_EQ(OpenRace(RaceMonitorTemplate, path), nullptr);
    EXPECT_EQ(MainFrame()->MDIGetActive(), nullptr);
    EXPECT_TRUE(fs::exists(path.GetString()));
    // The open's own refusal, once.
    EXPECT_EQ(InfoTexts().size(), 1u);
}

TEST_F(RaceDocumentsTest, TheRaceMenuStaysUntilTheLastRaceCloses)
{
    const CString first = MakeRace(COleDateTime(2024, 7, 1, 9, 0, 0), 400.0, 2);
    const CString second = MakeRace(COleDateTime(2024, 7, 1, 10, 0, 0), 400.0, 2);
    RunAndSave(first, "One");
    RunAndSave(second, "Two");
    CRFL_Document* pFirst = OpenRace(RaceRecallTemplate, first);
    CRFL_Document* pSecond = OpenRace(RaceRecallTemplate, second);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    // The recall's race page menu.
    EXPECT_EQ(MainFrame()->GetCurrentMenuId(), 3887u);

    // The later race is closed first. The menu must survive that close, because the other recall
    // is still open, and give way to the working mode's menu only after the second.
    CloseNow(pSecond);
    EXPECT_EQ(MainFrame()->GetCurrentMenuId(), 3887u);
    CloseNow(pFirst);
    EXPECT_EQ(MainFrame()->GetCurrentMenuId(), GetWorkingModeResourceId());
}

TEST_F(RaceDocumentsTest, TheReportSourceGivesTheRaceAndItsRacers)
{
    const CString path = MakeRace(COleDateTime(2024, 8, 2, 16, 30, 0), 1000.0, 2, "SDE_ZENTROVA_B");
    RunAndSave(path, "Cup");
    CRFL_Document* pDocument = OpenRace(RaceRecallTemplate, path);
    ASSERT_NE(pDocument, nullptr);
    // Read through the report's interface, as a reference to the document itself, so everything
    // taken from it is checked before CloseNow.
    const CRaceReportSource& source = *pDocument;
    const CRaceReportFile* pFile = source.GetRaceReportFile();
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pFile->strSubDeviceType, "SDE_ZENTROVA_B");
    EXPECT_EQ(pFile->dDistance, 1000.0);
    EXPECT_EQ(pFile->dateTime, COleDateTime(2024, 8, 2, 16, 30, 0));
    const std::vector<CRaceReportRacer> racers = source.GetRankedRacers();
    ASSERT_EQ(racers.size(), 2u);
    EXPECT_EQ(racers[0].strFirstName, "Anna");
    EXPECT_EQ(racers[1].strFirstName, "Bea");
    EXPECT_EQ(racers[1].strLastName, "Berg");
    // The picture the race page draws its racers with comes from the bike model.
    EXPECT_EQ(ViewOf(pDocument)->m_nIconBitmapId, GetRaceDeviceBitmapId("DE_ZENTROVA_B", 4));
    CloseNow(pDocument);

    // A document that never opened a file must answer with null and an empty list rather than
    // fail.
    CRFL_Document_Recall unopened;
    EXPECT_EQ(static_cast<const CRaceReportSource&>(unopened).GetRaceReportFile(), nullptr);
    EXPECT_TRUE(static_cast<const CRaceReportSource&>(unopened).GetRankedRacers().empty());
}

TEST_F(RaceDocumentsTest, ClosingARaceWhoseFrameIsNotActiveJoinsItsThreadAndLeavesTheOtherRace)
{
    const CString first = MakeRace(COleDateTime(2024, 9, 1, 9, 0, 0), 400.0, 2);
    const CString second = MakeRace(COleDateTime(2024, 9, 1, 10, 0, 0), 400.0, 2);
    RunAndSave(first, "One");
    RunAndSave(second, "Two");
    CRFL_Document* pFirst = OpenRace(RaceRecallTemplate, first);
    CRFL_Document* pSecond = OpenRace(RaceRecallTemplate, second);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    CRFL_View* pReplay = ViewOf(pSecond);
    // Set before the command below starts the replay, so that the timing thread's waits are on the
    // stepped clock from the first one.
    CSteppedRaceClock* pClock = StepClock(pReplay);
    pReplay->SendMessage(WM_COMMAND, 3020, 0);
    // TRUE means that at least 100 ms were passed in steps without the thread ending, so the
    // replay is under way.
    ASSERT_TRUE(pClock->RunFor(100));
    ASSERT_TRUE(pReplay->IsTimingThreadRunning());

    // The other race's frame becomes the active one; the replay goes on.
    MainFrame()->MDIActivate(FrameOf(pFirst));
    Pump();
    ASSERT_EQ(MainFrame()->MDIGetActive(), FrameOf(pFirst));
    const DWORD dwFirstState = pFirst->GetRaceFile()->GetRaceState();
    // No step is made any more, so the thread can leave a pending wait only by being woken; a
    // close that joined it without waking it would hang here. The clock and the view belong to the
    // closed page and are not used afterwards.
    CloseNow(pSecond);
    // Stopping the replay must not reach the active frame's race, whose state was noted just
    // before the close.
    EXPECT_EQ(pFirst->GetRaceFile()->GetRaceState(), dwFirstState);
    CloseNow(pFirst);
}

} // namespace
