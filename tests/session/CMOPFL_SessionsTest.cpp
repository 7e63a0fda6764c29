#include "session/CMOPFL_Sessions.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "db/generated/PersonalFileSets.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "config/CurrentSubdevice.h"
#include "model/OutputFormats.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Videos.h"
#include "tests/session/PFLRiderFileTest.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/FrameworkExceptions.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// [COMPONENTSTODEVICE] of model A (DE_ZENTROVA), all 'SDE_ALL' and group 0,
// in ID order: CD_TIME, CD_FORCE, CD_DIST_LEFT_LEG, CD_DIST_RIGHT_LEG, CD_HR.
const std::vector<std::string> ModelAKeys = {"CD_TIME",  "CD_FORCE", "CD_DIST_LEFT_LEG", "CD_DIST_RIGHT_LEG",
                                             "CD_MARKER", "CD_HR"};

// Parts of a second that a text column would round away.
const DATE Start = COleDateTime(2024, 5, 2, 10, 0, 0).m_dt + 0.25 / 86400.0;
const DATE End = COleDateTime(2024, 5, 2, 10, 30, 0).m_dt + 0.375 / 86400.0;

std::vector<std::string> Keys(const CMorvexObj* pSession)
{
    std::vector<std::string> keys;
    for (int i = 0; i < pSession->GetChildCount(); ++i) {
        if (const auto* p = dynamic_cast<const CMOPFL_SignalContainer*>(pSession->ChildAt(i)))
            keys.push_back(p->m_strCDType.str());
    }
    return keys;
}

CMOPFL_Session* SessionAt(const CMorvexObj* pSessions, int nIndex)
{
    return dynamic_cast<CMOPFL_Session*>(pSessions->ChildAt(nIndex));
}

// Maps sample s to position s / 10, as a signal view with ten samples a
// pixel does, and records the editor calls.
class CTestEdgeFrame : public CPFLIntervalEdgeFrame {
public:
    BOOL ShowsIntervalBrackets() const override { return m_bBrackets; }
    BOOL IsSampleAtPosition(int nSample, int nPosition) const override { return nSample / 10 == nPosition; }
    void EditIntervals(int nIntervalIndex) override { m_edited.push_back(nIntervalIndex); }

    BOOL m_bBrackets = TRUE;
    std::vector<int> m_edited;
};

} // namespace

class PFLSessionsTest : public PFLRiderFileTest {
protected:
    void AddDefinition(int nId, const char* device, const char* subDevice, const char* type, int nGroup)
    {
        ParametersDatabase()->Execute(
            "INSERT INTO [COMPONENTSTODEVICE] (ID, DeviceType, SubDeviceType, ComponentType, Type, Name, [Group]) "
            "VALUES (?1, ?2, ?3, 'CO_POWER', ?4, ?4, ?5)",
            {COleVariant(static_cast<LONG>(nId)), COleVariant(device), COleVariant(subDevice), COleVariant(type),
             COleVariant(static_cast<LONG>(nGroup))});
    }
    void AddSessionRow(int nId, const char* name, int nSampleRate, const char* comment)
    {
        CDaoDatabase db;
        db.Open(m_path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        db.Execute("INSERT INTO [Sessions] (ID, Name, SampleRate, StartDate, EndDate, Comment) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                   {COleVariant(static_cast<LONG>(nId)), COleVariant(name), COleVariant(static_cast<LONG>(nSampleRate)),
                    COleVariant(COleDateTime(Start)), COleVariant(COleDateTime(End)), COleVariant(comment)});
    }

    // The rider's file below a file list: a monitor person (window type 16)
    // of the group, or a stored person (32).
    CMOPFL_Person* OpenPerson(ULONGLONG nWindowType, int nGroup, LPCTSTR lpszPath)
    {
        m_list = std::make_unique<CMOPFL_MonitorFiles>();
        m_list->SetWindowType(nWindowType);
        CMOPFL* pFile = nWindowType == 32 ? static_cast<CMOPFL*>(new CMOPFL_Recall) : new CMOPFL_Monitor;
        pFile->SetSubDeviceType("SDE_ZENTROVA");
        m_list->InsertChild(pFile, -1, FALSE);
        CMOPFL_Person* pPerson =
            nWindowType == 32 ? static_cast<CMOPFL_Person*>(new CMOPFL_RePerson) : new CMOPFL_MoPerson;
        pFile->InsertChild(pPerson, -1, FALSE);
        CMOII_PFL_Person info(lpszPath, "SDE_ZENTROVA", nGroup);
        pPerson->Init(&info);
        return pPerson;
    }
    // Made as the file objects make them: by registry id, appended,
    // initialised, loaded with -1.
    static CMOPFL_Sessions* AddSessions(CMorvexObj* pPerson, LONG nRegistryId, int nGroup)
    {
        auto* pSessions = dynamic_cast<CMOPFL_Sessions*>(CreateObjectByTypeId(nRegistryId, "Sessions"));
        EXPECT_NE(pSessions, nullptr);
        pPerson->InsertChild(pSessions, -1, FALSE);
        CMOII_PFL_Sessions info(nGroup);
        pSessions->Init(&info);
        pSessions->Load(-1);
        return pSessions;
    }
    // A live session as the monitor file adds one.
    static CMOPFL_MoSession* AddLiveSession(CMOPFL_Sessions* pSessions, int nId)
    {
        auto* pSession = dynamic_cast<CMOPFL_MoSession*>(CreateObjectByTypeId(3661, "Live"));
        EXPECT_NE(pSession, nullptr);
        pSessions->InsertChild(pSession, -1, TRUE);
        CMOII_PFL_Session info(pSessions->m_nGroup, nId);
        pSession->Init(&info);
        return pSession;
    }
};

TEST_F(PFLSessionsTest, StoredSessionsLoadInIdOrderWithTheirContainersIntervalsAndVideos)
{
    AddSessionRow(3, "Third", 200, "");
    AddSessionRow(1, "First", 100, "windy");
    AddSessionRow(2, "Second", 200, "");
    ExecOnFile("INSERT INTO [Components] (ID, Type, Color, Visible) VALUES (7, 'CD_FORCE', 1, 1), (9, 'CD_HR', 1, 1)");
    // Read by ID: heart rate first; a type the device does not define still loads.
    ExecOnFile("INSERT INTO [Signals] (ID, SessionID, ComponentType) VALUES (1, 1, 'CD_FORCE'), (0, 1, 'CD_HR'), "
               "(2, 1, 'CD_GONE'), (0, 3, 'CD_FORCE')");

    CMOPFL_Person* pPerson = OpenPerson(32, 3, m_path);
    CMOPFL_Sessions* pSessions = AddSessions(pPerson, 3612, -1);

    ASSERT_EQ(pSessions->CountSessions(), 3);
    EXPECT_EQ(pSessions->GetMaxSessionId(), 3);
    EXPECT_FALSE(pSessions->IsModified(TRUE));
    const char* const names[] = {"First", "Second", "Third"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        const CMOPFL_Session* pSession = SessionAt(pSessions, i);
        ASSERT_NE(dynamic_cast<const CMOPFL_ReSession*>(pSession), nullptr);
        EXPECT_EQ(pSession->m_nID, i + 1);
        EXPECT_EQ(pSession->GetName(), names[i]);
        EXPECT_EQ(pSession->m_nGroup, -1);
        EXPECT_EQ(pSession->GetTypeId(), 3660);
        EXPECT_EQ(pSession->m_StartDate.m_dt, Start);
        EXPECT_EQ(pSession->m_EndDate.m_dt, End);
    }
    const CMOPFL_Session* pFirst = SessionAt(pSessions, 0);
    EXPECT_EQ(pFirst->GetSampleRate(), 100);
    EXPECT_EQ(pFirst->m_strComment, "windy");

    // Containers first, then the stored intervals and the videos.
    ASSERT_EQ(pFirst->GetChildCount(), 5);
    EXPECT_EQ(Keys(pFirst), (std::vector<std::string>{"CD_HR", "CD_FORCE", "CD_GONE"}));
    const auto* pHeartRate = dynamic_cast<const CMOPFL_ReSignalContainer*>(pFirst->ChildAt(0));
    ASSERT_NE(pHeartRate, nullptr);
    EXPECT_EQ(pHeartRate->m_nID, 9);
    EXPECT_EQ(pHeartRate->GetName(), g_pMPA_CompsToDeviceSet->GetComponentName("DE_ZENTROVA", "CD_HR"));
    EXPECT_FALSE(pHeartRate->m_strComponentType.IsEmpty());
    const auto* pGone = dynamic_cast<const CMOPFL_SignalContainer*>(pFirst->ChildAt(2));
    EXPECT_EQ(pGone->GetName(), "CD_GONE");
    EXPECT_EQ(pGone->m_nID, -1);
    EXPECT_NE(dynamic_cast<const CMOPFL_ReIntervals*>(pFirst->ChildAt(3)), nullptr);
    EXPECT_EQ(pFirst->ChildAt(3)->GetName(), "Intervals");
    EXPECT_NE(dynamic_cast<const CMOPFL_ReVideos*>(pFirst->ChildAt(4)), nullptr);
    EXPECT_EQ(pFirst->ChildAt(4)->GetName(), "Videos");
    EXPECT_EQ(Keys(SessionAt(pSessions, 1)), std::vector<std::string>{});
    EXPECT_EQ(Keys(SessionAt(pSessions, 2)), std::vector<std::string>{"CD_FORCE"});

    const CMOID_PFL_Session third(3);
    EXPECT_EQ(pSessions->FindDescendant(&third), SessionAt(pSessions, 2));
}

TEST_F(PFLSessionsTest, APersonWithoutFileLoadsNoSessions)
{
    AddSessionRow(1, "First", 200, "");
    CMOPFL_Person* pPerson = OpenPerson(32, 3, "");
    CMOPFL_Sessions* pSessions = AddSessions(pPerson, 3612, -1);
    EXPECT_EQ(pSessions->GetChildCount(), 0);
    EXPECT_EQ(pSessions->GetMaxSessionId(), -1);

    // A live session there has its containers but loads nothing.
    CMOPFL_MoSession* pLive = AddLiveSession(pSessions, 0);
    const int nChildren = pLive->GetChildCount();
    pLive->Load(-1);
    EXPECT_EQ(pLive->GetChildCount(), nChildren);
}

// The program's current sub-device is model B all along: the session must
// still be built and saved from the file's model A definitions.
TEST_F(PFLSessionsTest, LiveSessionUsesTheFilesSubDeviceForGroupZeroAndItsGroup)
{
    AddDefinition(20, "DE_ZENTROVA", "SDE_ZENTROVA", "CD_POWER_1", 1);
    AddDefinition(21, "DE_ZENTROVA", "SDE_ZENTROVA", "CD_POWER_3", 3);
    AddDefinition(22, "DE_ZENTROVA_B", "SDE_ALL", "CD_POWER_B", 1);

    CMOPFL_Person* pPerson = OpenPerson(16, 1, m_path);
    CMOPFL_Sessions* pSessions = AddSessions(pPerson, 3611, 1);
    CMOPFL_MoSession* pSession = AddLiveSession(pSessions, 0);

    EXPECT_EQ(pSession->GetSubDeviceType(), "SDE_ZENTROVA");
    std::vector<std::string> expected = ModelAKeys;
    expected.push_back("CD_POWER_1");
    ASSERT_EQ(Keys(pSession), expected);
    for (int i = 0; i < pSession->GetChildCount(); ++i) {
        const auto* pContainer = dynamic_cast<const CMOPFL_MoSignalContainer*>(pSession->ChildAt(i));
        ASSERT_NE(pContainer, nullptr);
        EXPECT_EQ(pContainer->m_nID, i);
    }

    // A removed channel leaves a gap; the other rows keep their positions.
    pSession->RemoveChildAt(1, TRUE);
    pSession->m_nSampleRate = 100;
    pPerson->Save();

    CDaoDatabase& db = *pPerson->GetDatabase();
    EXPECT_EQ(DaoQueryRows(db, "SELECT ID, SessionID, ComponentType FROM Signals ORDER BY ID"),
              (std::vector<std::string>{"0|0|CD_TIME", "2|0|CD_DIST_LEFT_LEG", "3|0|CD_DIST_RIGHT_LEG", "4|0|CD_MARKER",
                                        "5|0|CD_HR", "6|0|CD_POWER_1"}));
    EXPECT_EQ(DaoQueryRows(db, "SELECT ID, Name, SampleRate FROM Sessions"), std::vector<std::string>{"0|Live|100"});
}

TEST_F(PFLSessionsTest, SavingRewritesEverySessionSignalAndIntervalRow)
{
    AddSessionRow(5, "Stored", 200, "kept");
    ExecOnFile("INSERT INTO [Components] (ID, Type, Color, Visible) VALUES (9, 'CD_HR', 1, 1)");
    ExecOnFile("INSERT INTO [Signals] (ID, SessionID, ComponentType) VALUES (0, 5, 'CD_HR'), (0, 99, 'CD_HR')");
    ExecOnFile("INSERT INTO [Intervals] (Name, Sort, SessionID, StartSample, EndSample) VALUES "
               "('Whole', 0, 5, 0, 10), ('Orphan', 0, 99, 0, 10)");

    CMOPFL_Person* pPerson = OpenPerson(16, 1, m_path);
    CMOPFL_Sessions* pSessions = AddSessions(pPerson, 3611, 1);
    ASSERT_EQ(pSessions->CountSessions(), 1);
    AddLiveSession(pSessions, 6);
    // A session whose containers are all gone still writes its own row.
    CMOPFL_MoSession* pEmpty = AddLiveSession(pSessions, 7);
    for (int i = pEmpty->GetChildCount() - 1; i >= 0; --i)
        pEmpty->RemoveChildAt(i, TRUE);

    dynamic_cast<CMOPFL*>(pPerson->GetParent())->Save();

    CDaoDatabase& db = *pPerson->GetDatabase();
    EXPECT_EQ(DaoQueryRows(db, "SELECT ID, Name, Comment FROM Sessions ORDER BY ID"),
              (std::vector<std::string>{"5|Stored|kept", "6|Live|", "7|Live|"}));
    EXPECT_EQ(DaoQueryRows(db, "SELECT COUNT(*) FROM Signals WHERE SessionID = 5"), std::vector<std::string>{"1"});
    EXPECT_EQ(DaoQueryRows(db, "SELECT COUNT(*) FROM Signals WHERE SessionID = 6"), std::vector<std::string>{"6"});
    EXPECT_EQ(DaoQueryRows(db, "SELECT COUNT(*) FROM Signals WHERE SessionID NOT IN (5, 6)"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(DaoQueryRows(db, "SELECT Name, SessionID FROM Intervals"), std::vector<std::string>{"Whole|5"});
    std::vector<std::string> texts;
    for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::ProgressSetText)) {
        if (call.text.Find("Session") != -1)
            texts.push_back(call.text.str());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Save Session: Stored", "Save Session: Live", "Save Session: Live"}));
}

// The deletes and the appends of a save stand or fall together.
TEST_F(PFLSessionsTest, AFailedDeleteOrAppendLosesNoRow)
{
    const char* const triggers[] = {
        "CREATE TRIGGER NoDelete BEFORE DELETE ON Intervals BEGIN SELECT RAISE(ABORT, 'locked'); END",
        "CREATE TRIGGER NoInsert BEFORE INSERT ON Signals WHEN NEW.SessionID = 6 "
        "BEGIN SELECT RAISE(ABORT, 'full'); END",
    };
    for (const char* trigger : triggers) {
        SCOPED_TRACE(trigger);
        m_list.reset();
        std::filesystem::remove(m_path.GetString());
        m_path = MakePersonalFile("rider.pdb", "SDE_ZENTROVA");
        AddSessionRow(5, "Stored", 200, "");
        ExecOnFile("INSERT INTO [Signals] (ID, SessionID, ComponentType) VALUES (0, 5, 'CD_HR')");
        ExecOnFile("INSERT INTO [Intervals] (Name, Sort, SessionID, StartSample, EndSample) "
                   "VALUES ('Whole', 0, 5, 0, 10)");
        ExecOnFile(trigger);

        CMOPFL_Person* pPerson = OpenPerson(16, 1, m_path);
        CMOPFL_Sessions* pSessions = AddSessions(pPerson, 3611, 1);
        AddLiveSession(pSessions, 6);
        EXPECT_TRUE(ThrowsFrameworkException<CDaoException>([&] { pPerson->Save(); }));

        CDaoDatabase& db = *pPerson->GetDatabase();
        EXPECT_EQ(DaoQueryRows(db, "SELECT ID FROM Sessions"), std::vector<std::string>{"5"});
        EXPECT_EQ(DaoQueryRows(db, "SELECT SessionID, ComponentType FROM Signals"),
                  std::vector<std::string>{"5|CD_HR"});
        EXPECT_EQ(DaoQueryRows(db, "SELECT Name FROM Intervals"), std::vector<std::string>{"Whole"});
    }
}

TEST_F(PFLSessionsTest, SampleTimesCountBaseSamplesFromTheStart)
{
    CMOPFL_ReSession session;
    session.m_StartDate = COleDateTime(2024, 5, 2, 10, 0, 0);
    struct Case {
        int sample;
        const char* text;
        int hundredths;
    };
    const Case cases[] = {
        {0, "10:00:00.00", 0},       {199, "10:00:00.99", 99},       {250, "10:00:01.25", 25},
        {401, "10:00:02.00", 0},     {200 * 3600, "11:00:00.00", 0}, {200 * 3600 * 14 + 1, "00:00:00.00", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        int nHundredths = -1;
        session.SampleClockTime(c.sample, &nHundredths);
        EXPECT_EQ(nHundredths, c.hundredths);
        CString text;
        session.FormatSampleTime(text, c.sample);
        EXPECT_EQ(text, c.text);
    }
    EXPECT_EQ(session.SampleClockTime(250, nullptr), COleDateTime(2024, 5, 2, 10, 0, 1));

    // The date part follows the clock over midnight.
    CString date;
    session.FormatSampleTimeLocale(date, 200 * 3600 * 14);
    EXPECT_EQ(date, COleDateTime(2024, 5, 3, 0, 0, 0).Format(VAR_DATEVALUEONLY));
}

TEST_F(PFLSessionsTest, IntervalOperationsWorkOnTheSessionsIntervals)
{
    CMOPFL_ReSession session;
    EXPECT_EQ(session.IndexOfIntervalId(0), -1);
    EXPECT_EQ(session.GetMaxIntervalId(), 0);
    EXPECT_EQ(session.GetLastInterval(), nullptr);
    session.RemoveIntervals(TRUE);

    auto* pIntervals = new CMOPFL_ReIntervals;
    session.InsertChild(pIntervals, -1, FALSE);
    pIntervals->Init();
    const int sorts[] = {0, 5, 3};
    for (int i = 0; i < 3; ++i) {
        auto* pInterval = new CMOPFL_ReInterval;
        pIntervals->InsertChild(pInterval, -1, FALSE);
        CMOII_PFL_Interval info(i, sorts[i]);
        pInterval->Init(&info);
    }
    EXPECT_EQ(session.GetIntervals(), pIntervals);
    EXPECT_EQ(session.IndexOfIntervalId(2), 2);
    EXPECT_EQ(session.IndexOfIntervalId(7), -1);
    EXPECT_EQ(session.GetMaxIntervalId(), 2);
    EXPECT_EQ(session.GetMaxIntervalSort(), 5);
    EXPECT_EQ(session.GetLastInterval(), pIntervals->ChildAt(2));

    pIntervals->SetModified(FALSE, TRUE, FALSE);
    session.RemoveIntervals(FALSE);
    ASSERT_EQ(pIntervals->GetChildCount(), 1);
    EXPECT_EQ(dynamic_cast<CMOPFL_Interval*>(pIntervals->ChildAt(0))->m_nID, 0);
    EXPECT_TRUE(pIntervals->IsModified(FALSE));
    session.RemoveIntervals(TRUE);
    EXPECT_EQ(pIntervals->GetChildCount(), 0);
}

TEST_F(PFLSessionsTest, IntervalEdgeTestFollowsTheSignalViewAndTheAvoidFlag)
{
    // 0: the whole session 0..1000; 1: 100..300; 2: 300..1000.
    CMOPFL_ReSession session;
    auto* pIntervals = new CMOPFL_ReIntervals;
    session.InsertChild(pIntervals, -1, FALSE);
    const int spans[][2] = {{0, 1000}, {100, 300}, {300, 1000}};
    for (int i = 0; i < 3; ++i) {
        auto* pInterval = new CMOPFL_ReInterval;
        pIntervals->InsertChild(pInterval, -1, FALSE);
        CMOII_PFL_Interval info(i, i);
        pInterval->Init(&info);
        pInterval->m_nStartSample = spans[i][0];
        pInterval->m_nEndSample = spans[i][1];
    }

    int nEdge = -1;
    CMorvexObj* pFound = nullptr;
    EXPECT_EQ(session.HitTestIntervalEdge(10, &nEdge, &pFound, FALSE, -1), -1);   // no frame
    CTestEdgeFrame frame;
    SetPFLIntervalEdgeFrame(&frame);
    frame.m_bBrackets = FALSE;
    EXPECT_EQ(session.HitTestIntervalEdge(10, &nEdge, &pFound, FALSE, -1), -1);

    frame.m_bBrackets = TRUE;
    struct Case {
        int position;
        BOOL avoid;
        int skip;
        int result;
        int edge;
        int interval;
    };
    const Case cases[] = {
        {30, FALSE, -1, 1, 0, 1},    // end of 1 before start of 2
        {10, FALSE, -1, 1, 1, 1},    // start of 1
        {10, FALSE, 1, 0, 1, 1},     // skipped start: only the fallback
        {100, FALSE, -1, 0, 0, 0},   // whole session's end comes first
        {100, TRUE, -1, 2, 0, 2},    // avoided: the next interval's end
        {0, TRUE, -1, 0, 1, 0},      // avoided with nothing else: the fallback
        {77, FALSE, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        nEdge = -1;
        pFound = nullptr;
        EXPECT_EQ(session.HitTestIntervalEdge(c.position, &nEdge, &pFound, c.avoid, c.skip), c.result);
        EXPECT_EQ(nEdge, c.edge);
        EXPECT_EQ(pFound, c.interval == -1 ? nullptr : pIntervals->ChildAt(c.interval));
    }

    session.EditIntervalAtEdge(10);
    session.EditIntervalAtEdge(77);
    EXPECT_EQ(frame.m_edited, std::vector<int>{1});
    SetPFLIntervalEdgeFrame(nullptr);
}

TEST_F(PFLSessionsTest, SetPropertyReportsChangesAndTakesNewLetterCase)
{
    CMOPFL_Sessions sessions;
    auto* pSession = new CMOPFL_ReSession;
    sessions.InsertChild(pSession, -1, FALSE);
    pSession->SetName("Ride");
    pSession->m_StartDate = COleDateTime(Start);

    const CString same = "Ride";
    const CString recased = "ride";
    const CString comment = "Calm";
    const int nGroup = 4;
    const COleDateTime sameStart(Start);
    const COleDateTime laterStart(Start + 1.0 / 86400.0);
    struct Case {
        int id;
        const void* value;
        int result;
    };
    const Case cases[] = {
        {PFLSESSION_NAME, &same, 0},           {PFLSESSION_NAME, &recased, 1},
        {PFLSESSION_GROUP, &nGroup, 1},        {PFLSESSION_GROUP, &nGroup, 0},
        {PFLSESSION_STARTDATE, &sameStart, 0}, {PFLSESSION_STARTDATE, &laterStart, 1},
        {PFLSESSION_ENDDATE, &laterStart, 1},  {PFLSESSION_COMMENT, &comment, 1},
        {PFLSESSION_COMMENT, &comment, 0},     {35, &comment, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(pSession->SetProperty(c.id, c.value, FALSE), c.result);
    }
    EXPECT_EQ(pSession->GetName(), "ride");
    EXPECT_EQ(pSession->m_nGroup, 4);
    EXPECT_EQ(pSession->m_StartDate, laterStart);
    EXPECT_EQ(pSession->m_EndDate, laterStart);
    EXPECT_FALSE(sessions.IsModified(TRUE));

    // Only a change with notify marks the session and its list.
    EXPECT_EQ(pSession->SetProperty(PFLSESSION_NAME, &same, TRUE), 1);
    EXPECT_TRUE(pSession->IsModified(FALSE));
    EXPECT_TRUE(sessions.TestFlags(MOFLAG_CHILD_CHANGED));
}

TEST_F(PFLSessionsTest, CopyKeepsTheValuesAndTheLiveSubDevice)
{
    CMOPFL_Person* pPerson = OpenPerson(16, 1, m_path);
    CMOPFL_Sessions* pSessions = AddSessions(pPerson, 3611, 1);
    CMOPFL_MoSession* pSession = AddLiveSession(pSessions, 4);
    pSession->m_StartDate = COleDateTime(Start);
    pSession->m_EndDate = COleDateTime(End);
    pSession->m_strComment = "note";
    pSession->m_nSampleRate = 50;

    // A clone by type id is a plain session with the same values.
    std::unique_ptr<CMorvexObj> pClone(CloneObject(pSession, FALSE, nullptr, FALSE, FALSE));
    ASSERT_NE(dynamic_cast<CMOPFL_Session*>(pClone.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CMOPFL_Session*>(pClone.get())->m_StartDate.m_dt, Start);

    auto pCopy = std::make_unique<CMOPFL_MoSession>();
    pCopy->CopyFrom(pSession, FALSE, FALSE);
    EXPECT_EQ(pCopy->m_nID, 4);
    EXPECT_EQ(pCopy->m_nGroup, 1);
    EXPECT_EQ(pCopy->GetName(), "Live");
    EXPECT_EQ(pCopy->m_StartDate.m_dt, Start);
    EXPECT_EQ(pCopy->m_EndDate.m_dt, End);
    EXPECT_EQ(pCopy->m_strComment, "note");
    EXPECT_EQ(pCopy->GetSampleRate(), 50);
    EXPECT_EQ(pCopy->GetSubDeviceType(), "SDE_ZENTROVA");
    EXPECT_EQ(pCopy->GetSessionRecordId(), 4);

    const CMOID_PFL_Sessions group1(1);
    const CMOID_PFL_Sessions group2(2);
    EXPECT_TRUE(pSessions->Matches(&group1));
    EXPECT_FALSE(pSessions->Matches(&group2));
}

TEST_F(PFLSessionsTest, InformationGridShowsTimesSignalsAndIntervals)
{
    ExecOnFile("INSERT INTO [Components] (ID, Type, Color, Visible) VALUES (9, 'CD_HR', 1, 1)");
    ExecOnFile("INSERT INTO [Signals] (ID, SessionID, ComponentType) VALUES (0, 1, 'CD_HR')");
    ExecOnFile("INSERT INTO [Intervals] (Name, Sort, SessionID, StartSample, EndSample) "
               "VALUES ('Whole', 0, 1, 0, 250)");
    AddSessionRow(1, "First", 200, "");
    CMOPFL_Person* pPerson = OpenPerson(32, 3, m_path);
    CMOPFL_Sessions* pSessions = AddSessions(pPerson, 3612, -1);

    CRecordingGridAccess grid;
    CMorvexObj::SetPropertyGridAccess(&grid);
    ASSERT_NE(GetPFLSessionInfoRows(), nullptr);
    GetPFLSessionInfoRows()->AddSessionRows(nullptr, SessionAt(pSessions, 0), nullptr);
    CMorvexObj::SetPropertyGridAccess(nullptr);

    const std::vector<std::string> expected = {
        "row Length:=00:30:00 ro",
        "row Date:=" + FormatDateTimeValue(Start, 2).str() + " ro",
        "row Start:=10:00:00 ro",
        "row End:=10:30:00 ro",
        "row8 Signals",
        "row " + g_pMPA_CompsToDeviceSet->GetComponentName("DE_ZENTROVA", "CD_HR").str() + "= ro",
        "row8 Interval 1",
        "row Length:=00:00:01.25 ro",
        "row Start:=10:00:00.00 ro",
        "row End:=10:00:01.25 ro",
    };
    EXPECT_EQ(grid.calls, expected);
}
