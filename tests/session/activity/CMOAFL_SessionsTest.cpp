/*
 * Checks how recorded sessions travel between the riders' modules and the activity file. A test
 * feeds stroke values into a rider's modules, copies them into a session, saves, closes the file
 * by clearing m_lists, and then opens it again in a recall list or reads its rows with SQL. That
 * covers the byte layout of the values, the matching of session rows by their start, old text
 * dates, damaged data and saves that break off. Closing before reading matters, because an open
 * file is held exclusively. The session ids given by a test tie the riders' values to shared
 * session rows.
 */
#include "tests/session/activity/AFLTestFixture.h"

#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "platform/base/FaultInjection.h"
#include "session/activity/CMOAFL_AnalyseModules.h"
#include "session/activity/CMOAFL_Sessions.h"

#include "tests/support/FailingSaves.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

std::vector<char> FileBytes(const CString& path)
{
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // vector.
    std::ifstream in(path.GetString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CMOAFL_SessionsTest : public AFLFileTest {
protected:
    // A monitored file with the riders of the names (ids 1, 2, ...).
    CMOAFL* OpenMonitor(std::vector<const char*> lastNames, ULONGLONG nWindowType = 0x10000)
    {
        // The file is made on the first call and reused after that, so a second call reopens what
        // was saved. A test that set m_path itself keeps its own rows; its riders need the first
        // name X, or the entry finds no row and adds a new rider.
        if (m_path.IsEmpty()) {
            m_path = MakeFile("event.adb");
            for (size_t i = 0; i < lastNames.size(); ++i)
                AddFileRider(m_path, static_cast<int>(i) + 1, lastNames[i], "X");
        }
        std::vector<Entry> entries;
        for (const char* name : lastNames)
            entries.push_back({m_path, name, "X"});
        CMOAFL_Files* pList = BuildList(nWindowType, entries);
        return pList->GetChildCount() == 1 ? FileAt(pList, 0) : nullptr;
    }
    static CMorvexObj* SessionsOf(CMOAFL_Person* pRider)
    {
        // The sessions sit in a container below the rider, found by its type id and not by its
        // position.
        const CMOID id(CMOAFL_Sessions::TypeId, 0);
        return pRider->FindDescendant(&id);
    }
    static CMOAFL_Session* SessionAt(CMOAFL_Person* pRider, int nIndex)
    {
        CMorvexObj* pSessions = SessionsOf(pRider);
        // No container, an index past the end or a child of another class all give null.
        return pSessions != nullptr && nIndex < pSessions->GetChildCount()
                   ? dynamic_cast<CMOAFL_Session*>(pSessions->ChildAt(nIndex))
                   : nullptr;
    }
    // A recorded session: every module of the rider with its values.
    static CMOAFL_Session* AddRecordedSession(CMOAFL_Person* pRider, int nId, double dStart, double dEnd,
                                              const std::vector<double>& values)
    {
        auto* pSession = static_cast<CMOAFL_Session*>(CreateObjectByTypeId(CMOAFL_Session::TypeId, "Ride"));
        // The session is placed below the rider before Init runs, and gets its id and dates after
        // it.
        SessionsOf(pRider)->InsertChild(pSession, -1, TRUE);
        pSession->Init();
        pSession->m_nID = nId;
        pSession->m_StartDate = COleDateTime(dStart);
        pSession->m_EndDate = COleDateTime(dEnd);
        CMOAFL_AnalyseModules* pModules = pRider->GetModules();
        // Empties the rider's modules, or the values of a session recorded earlier would run into
        // this one.
        pModules->ResetModules();
        CStrokeValues_ZentrovaB record;
        for (int i = 0; i < pModules->GetChildCount(); ++i) {
            auto* pParameter = static_cast<CAFLTestParameter*>(static_cast<CMOAFL_AnalyseModule*>(pModules->ChildAt(i))->GetParameter());
            for (double v : values) {
                // Adding the index gives each module its own numbers: 4, 9, 2 become 5, 10, 3 in
                // module 1. A mix-up of modules on reading then shows. Setting value 0 is enough,
                // as the test parameter looks at no other.
                record.m_dValues[0] = v + i;
                pParameter->TakeStrokeRecord(&record);
            }
        }
        // The session receives the filled modules, while the rider's own stay in place for the
        // next recording.
        pSession->CopyChildrenFrom(pModules, FALSE);
        return pSession;
    }
    CString m_path;
};

TEST_F(CMOAFL_SessionsTest, TheValuesBlobOfTwoModulesIsExactly108Bytes)
{
    CMOAFL_Session session;
    // The second module has no values, which shows that a count of 0 is written and the summary
    // still follows.
    const std::vector<std::vector<double>> values = {{1.5, -2.0, 3.25}, {}};
    const char* keys[] = {"ABC", "XYZ"};
    for (int m = 0; m < 2; ++m) {
        auto* pModule = new CMOAFL_AnalyseModule;
        pModule->m_strModuleType = keys[m];
        for (double v : values[m])
            pModule->m_values.Add(v);
        pModule->m_dMaximum = 10.0 + m;
        pModule->m_dMinimum = 20.0 + m;
        pModule->m_dAverage = 30.0 + m;
        pModule->m_dTotal = 40.0 + m;
        session.InsertChild(pModule, -1, FALSE);
    }
    CByteArray bytes;
    StoreArchiveBytes(bytes, [&](CArchive& ar) { session.SerializeData(ar, 0); });

    std::vector<unsigned char> expected;
    // Lowest byte first: 2 becomes 02 00 00 00.
    const auto int32 = [&](int n) {
        for (int i = 0; i < 4; ++i)
            expected.push_back(static_cast<unsigned char>((static_cast<unsigned>(n) >> (8 * i)) & 0xFF));
    };
    const auto float64 = [&](double d) {
        unsigned char raw[8];
        std::memcpy(raw, &d, 8);
        expected.insert(expected.end(), raw, raw + 8);
    };
    // The layout starts with the number of modules. Each module then has a length byte, its key,
    // the number of values, the values and four summary numbers: 4 + (1 + 3 + 4 + 24 + 32) + (1 +
    // 3 + 4 + 0 + 32) = 108 bytes.
    int32(2);
    for (int m = 0; m < 2; ++m) {
        expected.push_back(3);
        expected.insert(expected.end(), keys[m], keys[m] + 3);
        int32(static_cast<int>(values[m].size()));
        for (double v : values[m])
            float64(v);
        // Maximum, minimum, average, total, in this order; the differing tens set above reveal a
        // swap.
        for (double d : {10.0 + m, 20.0 + m, 30.0 + m, 40.0 + m})
            float64(d);
    }
    // Checks the hand-built bytes first, so that a slip in the test is not taken for one in the
    // archive. The size check after it lets memcmp read both buffers over the full length.
    ASSERT_EQ(expected.size(), 108u);
    ASSERT_EQ(bytes.GetSize(), 108);
    EXPECT_EQ(std::memcmp(bytes.GetData(), expected.data(), expected.size()), 0);
}

TEST_F(CMOAFL_SessionsTest, SavedSessionsReadBackWithTheirStoredSummaries)
{
    CMOAFL* pFile = OpenMonitor({"Berg"});
    ASSERT_NE(pFile, nullptr);
    CMOAFL_Person* pRider = RiderAt(pFile, 0);
    CMOAFL_Session* pSession = AddRecordedSession(pRider, 7, 46000.25, 46000.30, {4.0, 9.0, 2.0});
    auto* pFirst = static_cast<CMOAFL_AnalyseModule*>(pSession->ChildAt(0));
    // The true average of 4, 9 and 2 is 5, so 99 can come back from the stored bytes alone.
    pFirst->m_dAverage = 99.0;   // stored, not recomputed
    const int nModules = pSession->GetChildCount();
    ASSERT_EQ(nModules, StagedModuleRows("SDE_ZENTROVA_B"));
    pFile->Save();
    m_lists.clear();

    pFile = OpenMonitor({"Berg"}, 0x2000);
    ASSERT_NE(pFile, nullptr);
    CMOAFL_Session* pRead = SessionAt(RiderAt(pFile, 0), 0);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->m_nID, 7);
    EXPECT_EQ(pRead->GetName(), "Ride");
    ASSERT_EQ(pRead->GetChildCount(), nModules);
    // Module 1 was fed 5, 10 and 3, hence a third value of 3, a maximum of 10 and a minimum of 3.
    auto* pModule = static_cast<CMOAFL_AnalyseModule*>(pRead->ChildAt(1));
    ASSERT_EQ(pModule->GetValueCount(), 3);
    EXPECT_EQ(pModule->m_values[2], 3.0);
    EXPECT_EQ(pModule->m_dMaximum, 10.0);
    EXPECT_EQ(pModule->m_dMinimum, 3.0);
    EXPECT_EQ(static_cast<CMOAFL_AnalyseModule*>(pRead->ChildAt(0))->m_dAverage, 99.0);
    // Opened for recall without a date, the rider has the session it read as its current one.
    EXPECT_EQ(RiderAt(pFile, 0)->GetCurrentSession(), pRead);
}

TEST_F(CMOAFL_SessionsTest, AKeyWithoutARowIsReadPastAndTheNextModuleStillLoads)
{
    CMOAFL* pFile = OpenMonitor({"Berg"});
    CMOAFL_Session* pSession = AddRecordedSession(RiderAt(pFile, 0), 7, 46000.25, 46000.30, {1.0, 2.0});
    // Copied into a string of its own, because the module goes away with m_lists.clear().
    const CString strDropped = static_cast<CMOAFL_AnalyseModule*>(pSession->ChildAt(0))->m_strModuleType;
    const int nModules = pSession->GetChildCount();
    pFile->Save();
    m_lists.clear();
    // The row is deleted after the save, so the stored values still contain a module whose key is
    // no longer known.
    ParametersDatabase()->Connection().Exec(std::string("DELETE FROM AAMSTODEVICE WHERE SubDeviceType = 'SDE_ZENTROVA_B' AND "
                                                        "AMType = '") + strDropped.GetString() + "'");
    pFile = OpenMonitor({"Berg"}, 0x2000);
    CMOAFL_Session* pRead = SessionAt(RiderAt(pFile, 0), 0);
    ASSERT_NE(pRead, nullptr);
    ASSERT_EQ(pRead->GetChildCount(), nModules - 1);
    // The first child is now the former module 1, with the values 1 + 1 and 2 + 1. The bytes of
    // the unknown module have to be read and dropped; skipping just its key would shift everything
    // behind it.
    EXPECT_EQ(static_cast<CMOAFL_AnalyseModule*>(pRead->ChildAt(0))->m_values[1], 3.0);
}

TEST_F(CMOAFL_SessionsTest, ASessionRowIsKeptForAnEqualOrLaterEndAndOnlyTheFirstEarlierOneUpdated)
{
    m_path = MakeFile("event.adb");
    AddFileRider(m_path, 1, "Berg", "X");
    // The row ends at 46000.40, after the recorded 46000.30, and must stay untouched. The other
    // two rows share the start 46000.50 and both end before the recorded 46000.60, but the first
    // alone may change, taking the new name along with the end.
    AddFileSession(m_path, 1, 46000.25, 46000.40, "Later");
    AddFileSession(m_path, 2, 46000.50, 46000.52, "Early1");
    AddFileSession(m_path, 3, 46000.50, 46000.51, "Early2");
    CMOAFL* pFile = OpenMonitor({"Berg"});
    CMOAFL_Person* pRider = RiderAt(pFile, 0);
    AddRecordedSession(pRider, 1, 46000.25, 46000.30, {1.0});
    AddRecordedSession(pRider, 2, 46000.50, 46000.60, {1.0})->SetName("Longer");
    pFile->Save();
    m_lists.clear();
    EXPECT_EQ(Rows(m_path, "SELECT ID, Name, EndDate FROM [Sessions] ORDER BY rowid"),
              (std::vector<std::string>{"1|Later|46000.4", "2|Longer|46000.6", "3|Early2|46000.51"}));
}

TEST_F(CMOAFL_SessionsTest, SavingTwiceLeavesOneValuesRowPerRiderAndSession)
{
    // Both riders carry the same two session ids. That must give four values rows but two session
    // rows, and the second save must replace rows instead of adding some.
    CMOAFL* pFile = OpenMonitor({"Berg", "Doe"});
    for (int r = 0; r < 2; ++r) {
        AddRecordedSession(RiderAt(pFile, r), 1, 46000.25, 46000.30, {1.0});
        AddRecordedSession(RiderAt(pFile, r), 2, 46000.50, 46000.60, {2.0});
    }
    pFile->Save();
    pFile->Save();
    m_lists.clear();
    EXPECT_EQ(Rows(m_path, "SELECT PersonID, SessionID, typeof(PersonID) FROM [Values] ORDER BY PersonID, SessionID"),
              (std::vector<std::string>{"1|1|integer", "1|2|integer", "2|1|integer", "2|2|integer"}));
    EXPECT_EQ(Rows(m_path, "SELECT COUNT(*) FROM [Sessions]"), std::vector<std::string>{"2"});
}

TEST_F(CMOAFL_SessionsTest, ClosingStampsTheEndOnceAndAnEmptySessionGoes)
{
    CMOAFL* pFile = OpenMonitor({"Berg", "Doe"});
    auto* pList = static_cast<CMOFiles*>(pFile->GetParent());
    pList->AddSessionToAllPersons(0, nullptr);
    CMOAFL_Person* pRecorded = RiderAt(pFile, 0);
    CMOAFL_Person* pEmpty = RiderAt(pFile, 1);
    CMOAFL_Session* pOpen = SessionAt(pRecorded, 0);
    ASSERT_NE(pOpen, nullptr);
    EXPECT_EQ(pOpen->m_nOpen, 1);
    // One start, one session row for both riders.
    ASSERT_NE(SessionAt(pEmpty, 0), nullptr);
    EXPECT_EQ(SessionAt(pEmpty, 0)->m_nID, pOpen->m_nID);
    // The id is given out when the session starts, not at the first save, so both riders can share
    // it.
    EXPECT_GT(pOpen->m_nID, 0);
    // Feeds the first rider alone; the second stays without values, so that its session counts as
    // empty on closing.
    CStrokeValues_ZentrovaB record;
    record.m_dValues[0] = 5.0;
    for (int i = 0; i < pRecorded->GetModules()->GetChildCount(); ++i)
        static_cast<CAFLTestParameter*>(static_cast<CMOAFL_AnalyseModule*>(pRecorded->GetModules()->ChildAt(i))->GetParameter())
            ->TakeStrokeRecord(&record);

    const COleDateTime before = COleDateTime::GetCurrentTime();
    pRecorded->CloseSession(0);
    const COleDateTime after = COleDateTime::GetCurrentTime();
    EXPECT_EQ(pOpen->m_nOpen, 0);
    // The dates count days, so 1.0 / 86400 is one second. The margin allows for clock times
    // rounded to whole seconds.
    EXPECT_GE(pOpen->m_EndDate.m_dt, before.m_dt - 1.0 / 86400);
    EXPECT_LE(pOpen->m_EndDate.m_dt, after.m_dt + 1.0 / 86400);
    EXPECT_EQ(pOpen->GetChildCount(), pRecorded->GetModules()->GetChildCount());
    EXPECT_EQ(static_cast<CMOModule*>(pOpen->ChildAt(0))->GetValueCount(), 1);
    // Closing moves the values into the session and leaves the rider's modules empty for the next
    // one.
    EXPECT_EQ(static_cast<CMOModule*>(pRecorded->GetModules()->ChildAt(0))->GetValueCount(), 0);
    const double dEnd = pOpen->m_EndDate.m_dt;
    // Closing again with another time must not change the end: the session is no longer open, so
    // there is nothing left to stamp.
    pRecorded->CloseSession(46100.0);
    EXPECT_EQ(pOpen->m_EndDate.m_dt, dEnd);

    ASSERT_NE(SessionAt(pEmpty, 0), nullptr);
    // Read now, because CloseSession removes the empty session and the pointer to it would dangle.
    const double dStart = SessionAt(pEmpty, 0)->m_StartDate.m_dt;
    pEmpty->CloseSession(0);
    EXPECT_EQ(SessionAt(pEmpty, 0), nullptr);
    // The item for this start has to go together with the session, or the rider would keep an
    // entry that leads nowhere.
    const CMOID_MAI_SMItem itemId(dStart);
    EXPECT_EQ(pEmpty->FindDescendant(&itemId), nullptr);
}

TEST_F(CMOAFL_SessionsTest, FractionsOfASecondSurviveAndStillMatch)
{
    // 12345.678 seconds are 03:25:45.678. A date stored in whole seconds would lose the .678 and
    // fail the exact comparison after reading.
    const double dStart = 46000.0 + 12345.678 / 86400.0;
    CMOAFL* pFile = OpenMonitor({"Berg"});
    AddRecordedSession(RiderAt(pFile, 0), 1, dStart, dStart + 0.01, {1.0});
    pFile->Save();
    m_lists.clear();
    pFile = OpenMonitor({"Berg"}, 0x2000);
    CMOAFL_Session* pRead = SessionAt(RiderAt(pFile, 0), 0);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->m_StartDate.m_dt, dStart);
    // A later end makes the save look up the existing row by its start. If the fraction no longer
    // matched, a second row would appear and COUNT(*) would give 2. The limit of 0.015 lies
    // between the old end at 0.01 and the new one at 0.02.
    pRead->m_EndDate = COleDateTime(dStart + 0.02);
    pFile->Save();
    m_lists.clear();
    const auto rows = Rows(m_path, "SELECT COUNT(*), typeof(StartDate), EndDate > StartDate + 0.015 FROM [Sessions]");
    EXPECT_EQ(rows, std::vector<std::string>{"1|real|1"});
}

TEST_F(CMOAFL_SessionsTest, TextDatesAndATextValueOfAnOlderSaveLoadAndAreStoredTyped)
{
    // Whole seconds, so that the formatted text loses nothing and the dates can be compared
    // exactly.
    const COleDateTime start(2026, 3, 7, 9, 5, 4);
    const COleDateTime end(2026, 3, 7, 10, 15, 0);
    CMOAFL* pFile = OpenMonitor({"Berg"});
    AddRecordedSession(RiderAt(pFile, 0), 1, start.m_dt, end.m_dt, {1.0, 2.0});
    pFile->Save();
    m_lists.clear();
    // As the older save wrote them: the locale's date text, the value with ten decimals.
    Exec(m_path, "UPDATE [Sessions] SET StartDate = ?1, EndDate = ?2",
         {COleVariant(start.Format()), COleVariant(end.Format())});
    m_lists.clear();
    {
        CDaoDatabase db;
        db.Open(m_path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::ActivityFile));
        // The number has a decimal comma, which a conversion that knows just the point would cut
        // to 12.
        db.Connection().Exec("UPDATE General SET Value = '12,3400000000'");
        // Proves that the columns do hold text now. Had the engine turned it back into numbers,
        // the test would pass without reading any text.
        ASSERT_EQ(DaoQueryRows(db, "SELECT typeof(StartDate), typeof(Value) FROM Sessions, General"),
                  std::vector<std::string>{"text|text"});
    }

    pFile = OpenMonitor({"Berg"}, 0x2000);
    EXPECT_EQ(pFile->m_dValue, 12.34);
    CMOAFL_Session* pRead = SessionAt(RiderAt(pFile, 0), 0);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->m_StartDate, start);
    EXPECT_EQ(pRead->m_EndDate, end);
    EXPECT_EQ(pRead->GetChildCount(), StagedModuleRows("SDE_ZENTROVA_B"));
    // The save must find the row although its start is still text. One row with real dates means
    // that it was matched and rewritten, not doubled.
    pFile->Save();
    m_lists.clear();
    EXPECT_EQ(Rows(m_path, "SELECT COUNT(*), typeof(StartDate), typeof(EndDate) FROM [Sessions]"),
              std::vector<std::string>{"1|real|real"});
    EXPECT_EQ(Rows(m_path, "SELECT typeof(Value), Value FROM [General]"), std::vector<std::string>{"real|12.34"});
}

TEST_F(CMOAFL_SessionsTest, AValuesRowWithoutItsSessionGivesNoSessionAndAWarning)
{
    m_path = MakeFile("event.adb");
    AddFileRider(m_path, 1, "Berg", "X");
    AddFileSession(m_path, 1, 46000.25, 46000.30);
    Exec(m_path, "INSERT INTO [Values] (PersonID, SessionID) VALUES (1, 1)");
    // No session has the id 9. The row must be passed over with one warning, while the values row
    // for session 1 still gives its session.
    Exec(m_path, "INSERT INTO [Values] (PersonID, SessionID) VALUES (1, 9)");
    CMOAFL* pFile = OpenMonitor({"Berg"}, 0x2000);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(SessionsOf(RiderAt(pFile, 0))->GetChildCount(), 1);
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(CMOAFL_SessionsTest, ATruncatedBlobSkipsThatRidersValuesOnly)
{
    CMOAFL* pFile = OpenMonitor({"Berg", "Doe"});
    for (int r = 0; r < 2; ++r)
        AddRecordedSession(RiderAt(pFile, r), 1, 46000.25, 46000.30, {1.0, 2.0, 3.0});
    pFile->Save();
    m_lists.clear();
    {
        CDaoDatabase db;
        db.Open(m_path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::ActivityFile));
        // In the layout checked above, the cut falls into the last module's summary, so the
        // modules before it are intact. The damaged session must nevertheless end up with no
        // modules at all instead of a partial set, while Doe's values load in full.
        db.Connection().Exec("UPDATE [Values] SET [Values] = substr([Values], 1, length([Values]) - 9) WHERE PersonID = 1");
    }
    pFile = OpenMonitor({"Berg", "Doe"}, 0x2000);
    ASSERT_NE(pFile, nullptr);
    CMOAFL_Session* pDamaged = SessionAt(RiderAt(pFile, 0), 0);
    CMOAFL_Session* pWhole = SessionAt(RiderAt(pFile, 1), 0);
    ASSERT_NE(pDamaged, nullptr);
    ASSERT_NE(pWhole, nullptr);
    EXPECT_EQ(pDamaged->GetChildCount(), 0);
    EXPECT_EQ(pWhole->GetChildCount(), StagedModuleRows("SDE_ZENTROVA_B"));
    EXPECT_EQ(Warnings(), 1);
}

// Every table of the file, blobs as hex, in row order.
std::string FileContent(const CString& path)
{
    CDaoDatabase db;
    db.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::ActivityFile));
    std::string text;
    // The tables are named in a fixed order and the rows sorted by rowid, so two dumps of equal
    // content are equal strings. Text and numbers go in as text, each column closed by '|'.
    for (const char* table : {"_MorvexInfo_", "General", "Persons", "Sessions", "Values"}) {
        CDaoStatement st(db.Connection().Handle(), std::string("SELECT * FROM [") + table + "] ORDER BY rowid");
        while (st.Step()) {
            for (int c = 0; c < st.ColumnCount(); ++c) {
                if (st.ColumnType(c) == 4) {   // a blob
                    static const char digits[] = "0123456789ABCDEF";
                    // Two digits per byte, high half first: 175 gives "AF".
                    for (unsigned char b : st.ColumnBlob(c))
                        text += {digits[b >> 4], digits[b & 15]};
                } else {
                    text += st.ColumnText(c);
                }
                text += '|';
            }
            text += '\n';
        }
    }
    return text;
}

// A save that breaks at any write, sync or commit leaves the file's rows as
// they were. Before the file's own pages are written it leaves every byte:
// once they are, the engine restores them from the journal, and the cipher
// writes the restored pages with new salts.
TEST_F(CMOAFL_SessionsTest, ASaveThatFailsHalfWayLeavesTheFileAsItWas)
{
    CMOAFL* pFile = OpenMonitor({"Berg", "Doe"});
    for (int r = 0; r < 2; ++r)
        AddRecordedSession(RiderAt(pFile, r), 1, 46000.25, 46000.30, {1.0, 2.0});
    pFile->Save();
    m_lists.clear();
    const std::filesystem::path backup = PathOf("backup.adb");
    // Copied after the lists are cleared, when the file is closed and the first save is complete.
    std::filesystem::copy_file(m_path.GetString(), backup);
    // One attempt: restores the file, records a second session and saves it with an error at the
    // given occurrence of the fault point. Returns whether the save threw; a save that runs
    // through gives false.
    const auto failingSave = [&](AfxFaultPoint point, int nth) {
        std::filesystem::copy_file(backup, m_path.GetString(), std::filesystem::copy_options::overwrite_existing);
        CMOAFL* pPrepared = OpenMonitor({"Berg", "Doe"});
        for (int r = 0; r < 2; ++r)
            AddRecordedSession(RiderAt(pPrepared, r), 2, 46000.50, 46000.60, {5.0});
        bool bFailed = false;
        {
            // The scope ends right after the save, so that the fault cannot strike while the file
            // is checked and closed.
            CFaultScope scope(point, nth, EIO);
            try {
                pPrepared->Save();
            } catch (CException* e) {
                e->Delete();
                bFailed = true;
            }
        }
        // A failed save must have ended its transaction too; one left open would still hold the
        // half-written rows.
        EXPECT_EQ(pPrepared->GetDatabase()->Connection().TransactionDepth(), 0);
        // Closes the file before the caller reads it, since both readers below need it free.
        m_lists.clear();
        return bFailed;
    };

    // Hands over both views of the file: the raw bytes, which may change once pages are restored,
    // and the rows, which may not.
    testsupport::ExpectFailedSavesLoseNothing(failingSave, [&] { return FileBytes(m_path); },
                                              [&] { return FileContent(m_path); }, 10);
}

} // namespace
