/*
 * Runs the video nodes of a rider file against a real personal database. The fixture stores two
 * sessions and three video rows, OpenSessions builds the node tree down to the loaded sessions,
 * and the database tests change nodes, save them and compare the table rows. The tree shares one
 * database connection through the person node, so the stored rows can also be changed beside the
 * nodes. The last test builds its video in memory and checks change reporting, matching, copying
 * and the property grid rows.
 */
#include "session/CMOPFL_Videos.h"

#include "db/generated/PersonalFileSets.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/OutputFormats.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_Sessions.h"
#include "tests/session/PFLRiderFileTest.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A start with parts of a second, which a text column would round away.
const DATE VideoStart = COleDateTime(2024, 5, 2, 10, 0, 3).m_dt + 0.25 / 86400.0;

// Looks at the direct children only and returns the first match, or null when the session has no
// video collection.
CMOPFL_Videos* VideosOf(const CMorvexObj* pSession)
{
    for (int i = 0; i < pSession->GetChildCount(); ++i) {
        if (auto* p = dynamic_cast<CMOPFL_Videos*>(pSession->ChildAt(i)))
            return p;
    }
    return nullptr;
}

// A child of another type gives null here, so a wrong node shows up as a null pointer and not as
// misread fields.
CMOPFL_Video* VideoAt(const CMorvexObj* pVideos, int nIndex)
{
    return dynamic_cast<CMOPFL_Video*>(pVideos->ChildAt(nIndex));
}

} // namespace

class PFLVideosTest : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        PFLDatabaseTest::SetUp();
        m_path = MakePersonalFile("rider.pdb", "SDE_ZENTROVA");
        // The database object is local to SetUp and is gone before OpenSessions reaches the same
        // file through the person node.
        CDaoDatabase db;
        db.Open(m_path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        // The IDs 4 and 5 differ from the child positions 0 and 1, so a mix-up of ID and index
        // would show.
        db.Connection().Exec("INSERT INTO [Sessions] (ID, Name) VALUES (4, 'Four'), (5, 'Five')");
        // Two videos belong to session 4 and one to session 5. The IDs are passed as text and are
        // read back as numbers by the tests.
        const char* const rows[][4] = {
            {"1", "Sprint", "C:\\v.avi", "4"}, {"2", "Cool", "C:\\c.avi", "4"}, {"3", "Other", "C:\\o.avi", "5"}};
        for (const auto& row : rows) {
            db.Execute("INSERT INTO [Videos] (ID, Name, VideoFileName, SessionID, StartDateTime, StartTimeMiliseconds, "
                       "Comment) VALUES (?1, ?2, ?3, ?4, ?5, 125, 'cam')",
                       {COleVariant(row[0]), COleVariant(row[1]), COleVariant(row[2]), COleVariant(row[3]),
                        COleVariant(COleDateTime(VideoStart))});
        }
    }
    void TearDown() override
    {
        // The tree goes before the base class takes its parts down, because the person node gives
        // out the file's database. m_pPerson must not be used after this.
        m_list.reset();
        PFLDatabaseTest::TearDown();
    }

    // The rider's stored file with its sessions loaded.
    CMOPFL_Sessions* OpenSessions()
    {
        // Only the root is held by a smart pointer; the nodes below it are made with new and
        // handed to their parents through InsertChild.
        m_list = std::make_unique<CMOPFL_RecallFiles>();
        auto* pFile = new CMOPFL_Recall;
        pFile->SetSubDeviceType("SDE_ZENTROVA");
        m_list->InsertChild(pFile, -1, FALSE);
        m_pPerson = new CMOPFL_RePerson;
        pFile->InsertChild(m_pPerson, -1, FALSE);
        CMOII_PFL_Person info(m_path, "SDE_ZENTROVA", 1);
        // The person learns the path of the file here, so this has to come before the sessions
        // below it are loaded.
        m_pPerson->Init(&info);
        auto* pSessions = dynamic_cast<CMOPFL_Sessions*>(CreateObjectByTypeId(3612, "Sessions"));
        m_pPerson->InsertChild(pSessions, -1, FALSE);
        CMOII_PFL_Sessions sessionsInfo(-1);
        pSessions->Init(&sessionsInfo);
        // The sessions bring their video collections along: the tests find them below each session
        // without another load call.
        pSessions->Load(-1);
        return pSessions;
    }

    CString m_path;
    std::unique_ptr<CMOPFL_RecallFiles> m_list;
    // Not owned: it points into the tree under m_list and stays null until OpenSessions has run.
    CMOPFL_Person* m_pPerson = nullptr;
};

TEST_F(PFLVideosTest, EachSessionLoadsItsVideosAndSavesOnlyItsOwnRows)
{
    CMOPFL_Sessions* pSessions = OpenSessions();
    ASSERT_EQ(pSessions->GetChildCount(), 2);
    CMOPFL_Videos* pFour = VideosOf(pSessions->ChildAt(0));
    CMOPFL_Videos* pFive = VideosOf(pSessions->ChildAt(1));
    ASSERT_NE(dynamic_cast<CMOPFL_ReVideos*>(pFour), nullptr);
    ASSERT_EQ(pFour->GetChildCount(), 2);
    ASSERT_EQ(pFive->GetChildCount(), 1);
    // A freshly loaded collection counts as unchanged, its videos included; otherwise a save could
    // not tell edited rows from loaded ones.
    EXPECT_FALSE(pFour->IsModified(TRUE));

    const CMOPFL_Video* pSprint = VideoAt(pFour, 0);
    ASSERT_NE(dynamic_cast<const CMOPFL_ReVideo*>(pSprint), nullptr);
    // The node's name is put together from the video name and, in brackets, the file name;
    // m_strVideoName keeps the plain name.
    EXPECT_EQ(pSprint->GetName(), "Sprint (C:\\v.avi)");
    EXPECT_EQ(pSprint->GetTypeId(), 5080);
    EXPECT_EQ(pSprint->m_nID, 1);
    EXPECT_EQ(pSprint->m_strVideoName, "Sprint");
    EXPECT_EQ(pSprint->m_strVideoFileName, "C:\\v.avi");
    EXPECT_EQ(pSprint->m_nSessionID, 4);
    EXPECT_EQ(pSprint->m_StartDateTime.m_dt, VideoStart);
    EXPECT_EQ(pSprint->m_nStartTimeMiliseconds, 125);
    EXPECT_EQ(pSprint->m_strComment, "cam");
    EXPECT_EQ(VideoAt(pFive, 0)->m_strVideoName, "Other");
    EXPECT_EQ(pFour->FindVideo(2), VideoAt(pFour, 1));
    // Video 3 exists in the file but hangs below session 5, so the search in session 4's
    // collection does not reach it.
    EXPECT_EQ(pFour->FindVideo(3), nullptr);
    // The highest ID is taken over all sessions of the person: session 4 ends at 2, the 3 comes
    // from session 5.
    EXPECT_EQ(GetMaxVideoId(m_pPerson), 3);

    // Changed on the file behind session 5's back: saving session 4 must not
    // write session 5's row again.
    CDaoDatabase& db = *m_pPerson->GetDatabase();
    db.Connection().Exec("UPDATE [Videos] SET Comment = 'outside' WHERE ID = 3");
    const CString comment = "front";
    // The last argument TRUE marks the video as modified, which is what makes the save pick it up.
    VideoAt(pFour, 1)->SetProperty(PFLVIDEO_COMMENT, &comment, TRUE);
    pFour->Save();

    // Row 2 has the new comment. Row 3 keeps 'outside' although its node in memory still holds
    // 'cam', which shows that it was not written.
    EXPECT_EQ(DaoQueryRows(db, "SELECT ID, Name, SessionID, StartTimeMiliseconds, Comment FROM Videos ORDER BY ID"),
              (std::vector<std::string>{"1|Sprint|4|125|cam", "2|Cool|4|125|front", "3|Other|5|125|outside"}));
    // Each save transaction that was begun has been ended again.
    EXPECT_EQ(m_pPerson->GetSaveTransactionDepth(), 0);
}

// Its own SessionID is what a video writes, wherever it hangs.
TEST_F(PFLVideosTest, AVideoWritesTheSessionIdItCarries)
{
    CMOPFL_Sessions* pSessions = OpenSessions();
    CMOPFL_Videos* pFive = VideosOf(pSessions->ChildAt(1));
    auto* pNew = new CMOPFL_ReVideo;
    pFive->InsertChild(pNew, -1, TRUE);
    pNew->Init();
    const int nId = 9;
    // Session 4 on purpose, while the node hangs below session 5: the stored row has to read 9|4
    // and not 9|5.
    const int nSession = 4;
    const CString name = "Added";
    pNew->SetProperty(PFLVIDEO_ID, &nId, TRUE);
    pNew->SetProperty(PFLVIDEO_NAME, &name, TRUE);
    pNew->SetProperty(PFLVIDEO_SESSIONID, &nSession, TRUE);
    pFive->Save();

    EXPECT_EQ(DaoQueryRows(*m_pPerson->GetDatabase(), "SELECT ID, SessionID FROM Videos ORDER BY ID"),
              (std::vector<std::string>{"1|4", "2|4", "3|5", "9|4"}));
}

TEST_F(PFLVideosTest, SetPropertyReportsChangesAndTakesNewLetterCase)
{
    CMOPFL_Videos videos;
    auto* pVideo = new CMOPFL_ReVideo;
    videos.InsertChild(pVideo, -1, FALSE);
    pVideo->m_strVideoName = "Sprint";

    const CString same = "Sprint";
    const CString recased = "sprint";
    const CString file = "C:\\v.avi";
    const int nId = 65536 + 7;   // kept as a 16-bit value
    const int nSeven = 7;
    const int nMilliseconds = 999;
    const COleDateTime start(VideoStart);
    struct Case {
        int id;
        const void* value;
        int result;
    };
    // The cases run in order on the same video, so each result depends on the ones before it. The
    // ID 65543 is cut to 7, so the plain 7 after it is no change; the second start date equals the
    // first and reports 0 as well. Names are compared with their letter case, and the number 57
    // belongs to no property and changes nothing.
    const Case cases[] = {
        {PFLVIDEO_NAME, &same, 0},
        {PFLVIDEO_NAME, &recased, 1},
        {PFLVIDEO_VIDEOFILENAME, &file, 1},
        {PFLVIDEO_ID, &nId, 1},
        {PFLVIDEO_ID, &nSeven, 0},
        {PFLVIDEO_SESSIONID, &nSeven, 1},
        {PFLVIDEO_STARTDATETIME, &start, 1},
        {PFLVIDEO_STARTDATETIME, &start, 0},
        {PFLVIDEO_STARTTIMEMILISECONDS, &nMilliseconds, 1},
        {PFLVIDEO_COMMENT, &file, 1},
        {57, &file, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(pVideo->SetProperty(c.id, c.value, FALSE), c.result);
    }
    EXPECT_EQ(pVideo->m_strVideoName, "sprint");
    EXPECT_EQ(pVideo->m_nID, 7);
    EXPECT_EQ(pVideo->m_nSessionID, 7);
    // The calls above passed FALSE, so the values have changed without marking the video or its
    // collection.
    EXPECT_FALSE(videos.IsModified(TRUE));
    // The name goes back from "sprint" to "Sprint", which counts as a change again, and TRUE now
    // sets the modified mark.
    EXPECT_EQ(pVideo->SetProperty(PFLVIDEO_NAME, &same, TRUE), 1);
    EXPECT_TRUE(pVideo->IsModified(FALSE));

    const CMOID_PFL_Video seven(7);
    const CMOID_PFL_Video eight(8);
    EXPECT_TRUE(pVideo->Matches(&seven));
    EXPECT_FALSE(pVideo->Matches(&eight));

    CMOPFL_Video copy;
    copy.CopyFrom(pVideo, FALSE, FALSE);
    EXPECT_EQ(copy.m_strVideoName, "Sprint");
    EXPECT_EQ(copy.m_StartDateTime, start);
    EXPECT_EQ(copy.m_nStartTimeMiliseconds, 999);
    EXPECT_EQ(copy.m_strComment, file);

    CRecordingGridAccess grid;
    // The access object is shared by all nodes, so it is set back to null before the recorder goes
    // out of scope.
    CMorvexObj::SetPropertyGridAccess(&grid);
    // The recorder's address only serves as a handle here. It is not a real grid control, and the
    // calls have to go through the access object set above.
    pVideo->FillPropertyGrid(reinterpret_cast<CMFCPropertyGridCtrl*>(&grid));
    CMorvexObj::SetPropertyGridAccess(nullptr);
    const std::vector<std::string> rows = {
        "row ID=7 (under first) ro",
        "row Name=Sprint (under first) ro",
        "row Video File Name=C:\\v.avi (under first) ro",
        "row Session ID=7 (under first) ro",
        "row Start date=" + FormatDateTimeValue(VideoStart, 2).str() + " (under first) ro",
        "row Start time=" + start.Format(VAR_TIMEVALUEONLY).str() + ":999 (under first) ro",
        "row Comment=C:\\v.avi (under first) ro",
    };
    // Only the end of the log is compared: seven rows and then the closing "expand", so at least
    // eight calls. With ten calls, for example, the rows are entries 2 to 8 and "expand" is entry
    // 9.
    ASSERT_GE(grid.calls.size(), rows.size() + 1);
    EXPECT_EQ(std::vector<std::string>(grid.calls.end() - 1 - static_cast<long>(rows.size()), grid.calls.end() - 1),
              rows);
    EXPECT_EQ(grid.calls.back(), "expand");
}
