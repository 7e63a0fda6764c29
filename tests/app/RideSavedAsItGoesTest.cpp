// A ride goes into its file as it goes on, so a crash, a kill or a power cut
// loses no more than its last half minute. The real main frame records a
// model-A ride from the simulated bike on the message clock; what a kill
// would leave is the rider's file as it is on disk between two messages (each
// save is one committed transaction), taken as a copy while the ride goes on.

#include "db/CDB_PFL.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CRideMarkers.h"
#include "config/CurrentSubdevice.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/COpenFileHelper.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CPFL_RideSaver.h"
#include "tests/app/KeyedFileChoice.h"
#include "tests/app/LiveRideFixture.h"
#include "tests/platform/dao/DaoTestFiles.h"
#include "tests/support/StoredRide.h"
#include "platform/base/FaultInjection.h"
#include "res/resource.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using liveride::kModelA;

constexpr int kRecordsPerSecond = 100;
// Base samples: two per record.
constexpr int kSamplesPerSecond = 200;
const std::vector<bikesim::RideSegment> kLongRide = {{200, 90, 600, 120}};

using testsupport::StoredRide;

// A stored file as the recall opens it.
StoredRide ReadStoredRide(const std::filesystem::path& path)
{
    CMOPFL_RecallFiles list;
    return testsupport::StoredRideOf(liveride::LoadStoredFile(list, path, kModelA.subDeviceType));
}

// The force samples of a file's last session (those of a running ride are
// grown ahead: n of them).
std::vector<short> LastForceSamples(const CMorvexObj* pFile, INT_PTR n)
{
    const CMOID sessionId(CMOPFL_Session::TypeId, 0);
    const CMorvexObj* pLast = nullptr;
    for (CMorvexObj* p = pFile->NextDescendant(&sessionId, -1, nullptr); p != nullptr;
         p = pFile->NextDescendant(&sessionId, -1, p))
        pLast = p;
    for (int c = 0; pLast != nullptr && c < pLast->GetChildCount(); ++c)
        if (auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pLast->ChildAt(c));
            pContainer != nullptr && pContainer->m_strCDType == "CD_FORCE" && pContainer->m_Samples.GetSize() >= n)
            return std::vector<short>(pContainer->m_Samples.GetData(), pContainer->m_Samples.GetData() + n);
    return {};
}

class HeldSaves;

class RideSavedAsItGoesTest : public liveride::LiveRideTest {
protected:
    // Records [nFirst, nFirst + n) of the long ride, pumped through.
    bool Ride(CPFL_View_Signals_Monitor& page, int nFirst, int n)
    {
        for (int nDone = 0; nDone < n; nDone += 500) {
            m_bikeA->WriteRaw(bikesim::EncodeLiveMessages(bikesim::Ride(kLongRide), kRecordsPerSecond, 40,
                                                          nFirst + nDone, 500));
            const int nWanted = 2 * (nFirst + nDone + 500);
            if (!testsupport::PumpUntil([&] { return page.GetSampleIndex() >= nWanted; }))
                return false;
        }
        return true;
    }
    // What a kill now would leave of the file.
    std::filesystem::path LeftByAKill(const CString& strPath, const char* pszName)
    {
        const std::filesystem::path copy = m_dir / pszName;
        std::filesystem::copy_file(strPath.GetString(), copy, std::filesystem::copy_options::overwrite_existing);
        return copy;
    }
    // The monitor frame of a new rider file, the bike there; m_before is what the file held.
    void OpenRiderFile()
    {
        SetCurrentSubdevice(g_pMPA_SubDevicesSet->GetSubDeviceId(kModelA.subDeviceType), TRUE);
        Pump();
        ASSERT_TRUE(BikeArrives(kModelA, bikesim::Ride(kLongRide)));
        m_strFile = RiderFile(kModelA);
        m_before = ReadStoredRide(m_strFile.GetString());
        m_pFrame = OpenMonitorFrame(kModelA.serial, m_strFile);
        ASSERT_NE(m_pFrame, nullptr);
        m_pPage = dynamic_cast<CPFL_View_Signals_Monitor*>(m_pFrame->GetSignalsView());
        ASSERT_NE(m_pPage, nullptr);
    }
    // Ten seconds of the long ride into a new rider file, stopped with F6.
    void RideTenSecondsAndStop()
    {
        OpenRiderFile();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(PressF5On(*m_pPage, *m_pPage));
        ASSERT_TRUE(Ride(*m_pPage, 0, 10 * kRecordsPerSecond));
        CHeadlessDisplay::PressKey(VK_F6);
        Pump();
    }

    // Defined below, beside the class that holds the saves.
    static constexpr int nRecords = CPFL_View_Signals_Monitor::RideSaveSamples / 2 + 10 * kRecordsPerSecond;
    void RideToTheHeldSave(HeldSaves& held);
    void CloseWhileHeld(QuestionAnswer answer);

    CString m_strFile;
    StoredRide m_before;
    CPFL_CldFrm* m_pFrame = nullptr;
    CPFL_View_Signals_Monitor* m_pPage = nullptr;
};

TEST_F(RideSavedAsItGoesTest, ARideKilledAfterThreeMinutesKeepsAtLeastItsFirstTwoAndPassesTheCheck)
{
    OpenRiderFile();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(CRideMarkers::IsMarked(m_strFile)) << "the open monitor file is marked for the next start";
    ASSERT_TRUE(PressF5On(*m_pPage, *m_pPage));

    // Just short of the first save nothing of the ride is on disk.
    const int nFirstSave = CPFL_View_Signals_Monitor::RideSaveSamples / 2;
    ASSERT_TRUE(Ride(*m_pPage, 0, nFirstSave - 500));
    EXPECT_EQ(ReadStoredRide(LeftByAKill(m_strFile, "early.pdb")).nSessions, m_before.nSessions);

    // Ten seconds at a time, each save let end before the ride goes on: in
    // real time a save ends long before the next is due, but the records
    // come here far faster, and on a busy machine a save still writing
    // would put off the next ones.
    for (int nRecord = nFirstSave - 500; nRecord < 180 * kRecordsPerSecond;) {
        const int nCount = std::min(10 * kRecordsPerSecond, 180 * kRecordsPerSecond - nRecord);
        ASSERT_TRUE(Ride(*m_pPage, nRecord, nCount));
        ASSERT_TRUE(m_pPage->FinishRideSave());
        nRecord += nCount;
    }
    ASSERT_TRUE(m_pPage->IsMonitoring()) << "the ride goes on through its saves";
    EXPECT_EQ(m_pPage->GetSampleIndex(), 180 * kSamplesPerSecond);
    // The copy is taken between two saves: a kill during one is the kill test's.
    EXPECT_TRUE(m_pPage->FinishRideSave());
    EXPECT_FALSE(m_pPage->m_bRideSaveFailed);

    const std::filesystem::path killed = LeftByAKill(m_strFile, "killed.pdb");
    {
        CDB_PFL check(killed.string().c_str(), FALSE);
        EXPECT_TRUE(check.CheckFile(TRUE, FALSE)) << "the file of a cut-off ride passes its check";
    }
    const StoredRide stored = ReadStoredRide(killed);
    EXPECT_EQ(stored.nSessions, m_before.nSessions + 1);
    EXPECT_GE(stored.nForceSamples, 120 * kSamplesPerSecond);
    EXPECT_LE(stored.nForceSamples, 180 * kSamplesPerSecond);
    EXPECT_GE(stored.nWholeEnd, 120 * kSamplesPerSecond);
    EXPECT_LE(stored.nWholeEnd, 180 * kSamplesPerSecond);
    {
        // Six saves, each handed only the samples since the last: the file
        // holds the ride's samples themselves, in their order.
        CMOPFL_RecallFiles list;
        const CMorvexObj* pStored = liveride::LoadStoredFile(list, killed, kModelA.subDeviceType);
        ASSERT_NE(pStored, nullptr);
        const std::vector<short> samples = LastForceSamples(pStored, stored.nForceSamples);
        EXPECT_FALSE(samples.empty());
        EXPECT_TRUE(samples == LastForceSamples(m_pFrame->GetFileObject(), stored.nForceSamples));
    }

    // The ride itself was not cut by its saves: the stop ends it at its last
    // sample, and the file stays to be saved.
    CHeadlessDisplay::PressKey(VK_F6);
    Pump();
    EXPECT_FALSE(m_pPage->IsMonitoring());
    EXPECT_TRUE(m_pFrame->GetFileObject() != nullptr && m_pFrame->GetFileObject()->IsModified(TRUE));
}

// Holds the worker of a background save at its start until released.
class HeldSaves {
public:
    HeldSaves()
    {
        CPFL_RideSaver::SetWorkerGate([this] {
            std::unique_lock<std::mutex> lock(m_lock);
            ++m_nArrived;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_bReleased; });
        });
    }
    ~HeldSaves()
    {
        Release();
        CPFL_RideSaver::SetWorkerGate(nullptr);
    }
    void WaitForArrival()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_changed.wait(lock, [this] { return m_nArrived > 0; });
    }
    void Release()
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_bReleased = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_nArrived = 0;
    bool m_bReleased = false;
};

TEST_F(RideSavedAsItGoesTest, TheRideGoesOnWhileItsSaveWritesAndCtrlSAfterwardsKeepsAllOfIt)
{
    HeldSaves held;
    OpenRiderFile();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PressF5On(*m_pPage, *m_pPage));

    // The first save starts and its worker is held: the page takes ten
    // more seconds of records meanwhile, and the file is not touched yet.
    const int nFirstSave = CPFL_View_Signals_Monitor::RideSaveSamples / 2;
    ASSERT_TRUE(Ride(*m_pPage, 0, nFirstSave + 10 * kRecordsPerSecond));
    held.WaitForArrival();
    EXPECT_EQ(m_pPage->GetSampleIndex(), 2 * (nFirstSave + 10 * kRecordsPerSecond));
    EXPECT_TRUE(dynamic_cast<CMOPFL*>(m_pFrame->GetFileObject())->IsSavingWhileRecording());
    EXPECT_EQ(ReadStoredRide(LeftByAKill(m_strFile, "held.pdb")).nSessions, m_before.nSessions);

    // Stopped and saved with Ctrl+S while the worker still waits: the save
    // waits for it, then writes the whole ride over it.
    CHeadlessDisplay::PressKey(VK_F6);
    Pump();
    std::thread releaser([&] { held.Release(); });
    m_pPage->SendMessage(WM_COMMAND, ID_PFL_SAVE, 0);
    Pump();
    releaser.join();
    EXPECT_TRUE(m_pPage->FinishRideSave()) << "the held save was written, not given up";
    EXPECT_FALSE(dynamic_cast<CMOPFL*>(m_pFrame->GetFileObject())->IsSavingWhileRecording());
    EXPECT_FALSE(m_pFrame->GetFileObject()->IsModified(TRUE));
    const std::filesystem::path saved = LeftByAKill(m_strFile, "saved.pdb");
    {
        CDB_PFL check(saved.string().c_str(), FALSE);
        EXPECT_TRUE(check.CheckFile(TRUE, FALSE));
    }
    const StoredRide stored = ReadStoredRide(saved);
    EXPECT_EQ(stored.nSessions, m_before.nSessions + 1);
    EXPECT_EQ(stored.nWholeEnd, 2 * (nFirstSave + 10 * kRecordsPerSecond));
    EXPECT_EQ(stored.nForceSamples, 2 * (nFirstSave + 10 * kRecordsPerSecond));
}

std::string FileBytes(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The recording services that also run a step of the test when a question
// is asked, on the thread that asks.
class AskingUi : public CRecordingUiServices {
public:
    explicit AskingUi(std::function<void()> fnOnQuestion)
        : m_fnOnQuestion(std::move(fnOnQuestion)), m_pPrevious(AfxSetUiServices(this))
    {
    }
    ~AskingUi() override { AfxSetUiServices(m_pPrevious); }
    AskingUi(const AskingUi&) = delete;
    AskingUi& operator=(const AskingUi&) = delete;
    QuestionAnswer QuestionBox(const CString& text, BOOL showNoToAll, BOOL showYesToAll, CWnd* pParent,
                               BOOL modified) override
    {
        m_fnOnQuestion();
        return CRecordingUiServices::QuestionBox(text, showNoToAll, showYesToAll, pParent, modified);
    }

private:
    std::function<void()> m_fnOnQuestion;
    CUiServices* m_pPrevious;
};

// The frame closes while the worker is held: the worker is let go as the
// close asks, so it writes while the close goes on. Yes saves the whole ride
// after it; No leaves the file with the held save, never a part of it.
// Ten seconds past the first save, whose worker is held.
void RideSavedAsItGoesTest::RideToTheHeldSave(HeldSaves& held)
{
    OpenRiderFile();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PressF5On(*m_pPage, *m_pPage));
    ASSERT_TRUE(Ride(*m_pPage, 0, nRecords));
    held.WaitForArrival();
}

void RideSavedAsItGoesTest::CloseWhileHeld(QuestionAnswer answer)
{
    HeldSaves held;
    RideToTheHeldSave(held);
    ASSERT_FALSE(HasFatalFailure());

    const HWND hFrame = m_pFrame->GetSafeHwnd();
    AskingUi ui([&] { held.Release(); });
    ui.questionAnswers = {answer};
    ::SendMessage(hFrame, WM_CLOSE, 0, 0);
    Pump();
    ASSERT_FALSE(::IsWindow(hFrame));
    EXPECT_EQ(ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).size(), 1u);
    for (const auto& call : ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
        ADD_FAILURE() << call.text.GetString();

    const std::filesystem::path saved = SavedFile();
    ASSERT_FALSE(saved.empty());
    {
        CDB_PFL check(saved.string().c_str(), FALSE);
        EXPECT_TRUE(check.CheckFile(TRUE, FALSE));
    }
    const StoredRide stored = ReadStoredRide(saved);
    EXPECT_EQ(stored.nSessions, m_before.nSessions + 1);
    const int nExpected = answer == QuestionAnswer::Yes ? 2 * nRecords : CPFL_View_Signals_Monitor::RideSaveSamples;
    EXPECT_EQ(stored.nWholeEnd, nExpected);
    EXPECT_EQ(stored.nForceSamples, nExpected);
}

TEST_F(RideSavedAsItGoesTest, ClosingWithYesWhileASaveWritesSavesTheWholeRide)
{
    CloseWhileHeld(QuestionAnswer::Yes);
}

TEST_F(RideSavedAsItGoesTest, ClosingWithNoWhileASaveWritesLeavesTheWholeHeldSave)
{
    CloseWhileHeld(QuestionAnswer::No);
}

TEST_F(RideSavedAsItGoesTest, ABackgroundSaveOnAFullDiskIsSilentKeepsTheFileAndTheNextCtrlSTellsIt)
{
    HeldSaves held;
    RideToTheHeldSave(held);
    ASSERT_FALSE(HasFatalFailure());
    const std::string bytesBefore = FileBytes(m_strFile);

    m_ui.Clear();
    {
        // The worker's first write finds the disk full.
        CFaultScope full(AfxFaultPoint::Write, 1, ENOSPC);
        held.Release();
        EXPECT_FALSE(m_pPage->FinishRideSave());
    }
    Pump();
    EXPECT_TRUE(m_ui.calls.empty()) << "nothing is shown mid-ride";
    EXPECT_TRUE(FileBytes(m_strFile) == bytesBefore) << "the file keeps its last save";
    EXPECT_TRUE(m_pPage->IsMonitoring());
    EXPECT_EQ(m_pPage->GetSampleIndex(), 2 * nRecords);

    // Still full at Ctrl+S: the one box, and the ride stays to be saved.
    CHeadlessDisplay::PressKey(VK_F6);
    Pump();
    {
        CFaultScope full(AfxFaultPoint::Write, 1, ENOSPC);
        m_pPage->SendMessage(WM_COMMAND, ID_PFL_SAVE, 0);
        Pump();
    }
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).size(), 1u);
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
    EXPECT_TRUE(FileBytes(m_strFile) == bytesBefore);
    EXPECT_TRUE(m_pFrame->GetFileObject()->IsModified(TRUE));

    m_ui.Clear();
    m_pPage->SendMessage(WM_COMMAND, ID_PFL_SAVE, 0);
    Pump();
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).empty());
    const StoredRide after = ReadStoredRide(LeftByAKill(m_strFile, "after.pdb"));
    EXPECT_EQ(after.nSessions, m_before.nSessions + 1);
    EXPECT_EQ(after.nWholeEnd, 2 * nRecords);
}


TEST_F(RideSavedAsItGoesTest, ASaveOnAFullDiskSaysSoKeepsTheFileAndTheRideAndASaveAfterwardsKeepsIt)
{
    RideTenSecondsAndStop();
    ASSERT_FALSE(HasFatalFailure());
    const CString strFile = m_strFile;
    CPFL_CldFrm* pFrame = m_pFrame;
    CPFL_View_Signals_Monitor* pPage = m_pPage;
    ASSERT_FALSE(pPage->IsMonitoring());
    const StoredRide before = ReadStoredRide(LeftByAKill(strFile, "before.pdb"));
    const std::string bytesBefore = FileBytes(strFile);

    m_ui.Clear();
    {
        // The save's first write finds the disk full.
        CFaultScope full(AfxFaultPoint::Write, 1, ENOSPC);
        pPage->SendMessage(WM_COMMAND, ID_PFL_SAVE, 0);
        Pump();
    }
    const auto boxes = m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The ride was not saved: the disk is full.\nThe file keeps what it held before.\n"
                             "The ride stays here in the program: free space\non the disk, then save again to keep it.");
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty()) << "no engine text";
    EXPECT_TRUE(FileBytes(strFile) == bytesBefore) << "the file keeps its old content";
    ASSERT_TRUE(pFrame->GetFileObject()->IsModified(TRUE)) << "the ride stays to be saved";

    // Space again: the same command keeps the ride.
    m_ui.Clear();
    pPage->SendMessage(WM_COMMAND, ID_PFL_SAVE, 0);
    Pump();
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).empty());
    EXPECT_FALSE(pFrame->GetFileObject()->IsModified(TRUE));
    const StoredRide after = ReadStoredRide(LeftByAKill(strFile, "after.pdb"));
    EXPECT_EQ(after.nSessions, before.nSessions + 1);
    EXPECT_EQ(after.nWholeEnd, 10 * kSamplesPerSecond);
}

TEST_F(RideSavedAsItGoesTest, ClosingWithYesOnAFullDiskKeepsTheFrameOpenWithItsRide)
{
    RideTenSecondsAndStop();
    ASSERT_FALSE(HasFatalFailure());
    const CString strFile = m_strFile;
    CPFL_CldFrm* pFrame = m_pFrame;
    const std::string bytesBefore = FileBytes(strFile);

    // Yes to the close's question, and the disk is full.
    const HWND hFrame = pFrame->GetSafeHwnd();
    m_ui.Clear();
    m_ui.questionAnswers = {QuestionAnswer::Yes};
    {
        CFaultScope full(AfxFaultPoint::Write, 1, ENOSPC);
        ::SendMessage(hFrame, WM_CLOSE, 0, 0);
        Pump();
    }
    ASSERT_TRUE(::IsWindow(hFrame)) << "a ride that could not be saved is not closed away";
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).size(), 1u);
    EXPECT_TRUE(FileBytes(strFile) == bytesBefore);
    EXPECT_TRUE(pFrame->GetFileObject()->IsModified(TRUE));

    // With space again the next close asks again, saves and closes.
    m_ui.Clear();
    m_ui.questionAnswers = {QuestionAnswer::Yes};
    ::SendMessage(hFrame, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).size(), 1u);
    const std::filesystem::path saved = SavedFile();
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(ReadStoredRide(saved).nWholeEnd, 10 * kSamplesPerSecond);
}

// Every table of a stored file and its rows.
std::map<std::string, long long> RowsOfEveryTable(const std::filesystem::path& path)
{
    std::map<std::string, long long> rows;
    CDaoDatabase db;
    db.Open(path.string().c_str(), FALSE, TRUE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
    for (short i = 0; i < db.GetTableDefCount(); ++i) {
        CDaoTableDefInfo info;
        db.GetTableDefInfo(i, info);
        rows[info.m_strName.GetString()] = Scalar(db, "SELECT COUNT(*) FROM [" + std::string(info.m_strName) + "]");
    }
    db.Close();
    return rows;
}

// The personal files in the folder.
std::vector<std::filesystem::path> PersonalFilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".pdb")
            files.push_back(entry.path());
    return files;
}

enum class RideClose { AfterCtrlS, AnsweringYes, AnsweringNo, ExitAnsweringYes, ExitAnsweringNo };
enum class RideRecalled { Unchanged, ChangedAnsweringYes, ChangedAnsweringNo };

// A close of the ride's frame, or of the frame of the ride recalled after
// a close with Ctrl+S.
struct RideClosedCase {
    const char* name;
    RideClose close;
    bool bRecalled = false;
    RideRecalled recalled = RideRecalled::Unchanged;
};

void PrintTo(const RideClosedCase& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace

// However the frame closes, the rider's file that passes its check stays,
// under its standard name, with what was saved of the ride; a file recalled
// afterwards stays as it is, under that name.
class RideClosedTest : public RideSavedAsItGoesTest, public ::testing::WithParamInterface<RideClosedCase> {
protected:
    using Close = RideClose;
    using Recalled = RideRecalled;

    void SetUp() override
    {
        RideSavedAsItGoesTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_chooser.CreateEx(0, nullptr, "Chooser", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    }
    void TearDown() override
    {
        if (m_chooser.GetSafeHwnd() != nullptr)
            m_chooser.DestroyWindow();
        RideSavedAsItGoesTest::TearDown();
    }

    // The program ended as after its Exit, and started again in the working directory.
    void StartAgain()
    {
        EndStartedApp(*m_app);
        m_app.reset();
        ASSERT_EQ(::chdir(m_dir.c_str()), 0);
        m_app.emplace();
        BeforeStart();
        ASSERT_TRUE(m_app->InitInstance());
        m_app->MarkStartupComplete();
        Pump();
    }

    // The ride's file after the close, in m_kept.
    void RideAndClose(Close how)
    {
        RideTenSecondsAndStop();
        ASSERT_FALSE(HasFatalFailure());
        if (how == Close::AfterCtrlS) {
            m_pPage->SendMessage(WM_COMMAND, ID_PFL_SAVE, 0);
            Pump();
            ASSERT_FALSE(m_pFrame->GetFileObject()->IsModified(TRUE));
        }
        const bool bExit = how == Close::ExitAnsweringYes || how == Close::ExitAnsweringNo;
        const bool bSaved = how != Close::AnsweringNo && how != Close::ExitAnsweringNo;
        m_ui.Clear();
        m_ui.questionAnswers = {bSaved ? QuestionAnswer::Yes : QuestionAnswer::No};
        const HWND hFrame = m_pFrame->GetSafeHwnd();
        if (bExit)
            MainFrame()->SendMessage(WM_COMMAND, ID_APP_EXIT);
        else
            ::SendMessage(hFrame, WM_CLOSE, 0, 0);
        Pump();
        ASSERT_FALSE(::IsWindow(hFrame));
        EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).size(), how == Close::AfterCtrlS ? 0u : 1u);

        // The rider's one file, renamed at the close.
        const std::vector<std::filesystem::path> files = PersonalFilesIn(m_dir / "PersonalFiles");
        ASSERT_EQ(files.size(), 1u);
        m_kept = files.front();
        EXPECT_NE(m_kept.filename(), "Ride.pdb");
        EXPECT_FALSE(CRideMarkers::IsMarked(CString(m_kept.string().c_str())));
        // What the exited program left is read by its next start.
        if (bExit) {
            ASSERT_NO_FATAL_FAILURE(StartAgain());
        }
        EXPECT_EQ(SavedFile(), m_kept);
        {
            CDB_PFL check(m_kept.string().c_str(), FALSE);
            EXPECT_TRUE(check.CheckFile(TRUE, FALSE));
        }
        const StoredRide stored = ReadStoredRide(m_kept);
        EXPECT_EQ(stored.nSessions, m_before.nSessions + (bSaved ? 1 : 0));
        EXPECT_EQ(stored.nForceSamples, bSaved ? 2 * 10 * kRecordsPerSecond : m_before.nForceSamples);
    }

    // The saved ride recalled by "Open Personal file direct..." (Ctrl+F, its
    // name typed, Enter) and closed again.
    void RecallAndClose(Recalled how)
    {
        RideAndClose(Close::AfterCtrlS);
        ASSERT_FALSE(HasFatalFailure());
        const std::map<std::string, long long> rowsBefore = RowsOfEveryTable(m_kept);
        ASSERT_GT(rowsBefore.size(), 1u);
        const StoredRide before = ReadStoredRide(m_kept);

        // The ride is over: the chooser's timer runs on the real clock.
        user::SetManualMessageClock(false);
        m_chooser.Arm(m_kept.filename().string().c_str(), nullptr);
        user::InjectKey(VK_CONTROL, true);
        CHeadlessDisplay::PressKey('F');
        user::InjectKey(VK_CONTROL, false);
        Pump();
        ASSERT_TRUE(m_chooser.done);
        auto* pFrame = dynamic_cast<CPFL_CldFrm*>(MainFrame()->MDIGetActive());
        ASSERT_NE(pFrame, nullptr);
        ASSERT_EQ(pFrame->GetDocumentKind(), 32u);
        if (how != Recalled::Unchanged)
            pFrame->GetFileObject()->SetModified(TRUE, FALSE, TRUE);

        m_ui.Clear();
        m_ui.questionAnswers = {how == Recalled::ChangedAnsweringNo ? QuestionAnswer::No : QuestionAnswer::Yes};
        const HWND hFrame = pFrame->GetSafeHwnd();
        ::SendMessage(hFrame, WM_CLOSE, 0, 0);
        Pump();
        ASSERT_FALSE(::IsWindow(hFrame));
        EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).size(), how == Recalled::Unchanged ? 0u : 1u);
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            ADD_FAILURE() << call.text.GetString();

        EXPECT_EQ(PersonalFilesIn(m_dir / "PersonalFiles"), std::vector<std::filesystem::path>{m_kept});
        EXPECT_TRUE(RowsOfEveryTable(m_kept) == rowsBefore);
        const StoredRide after = ReadStoredRide(m_kept);
        EXPECT_EQ(after.nSessions, before.nSessions);
        EXPECT_EQ(after.nForceSamples, before.nForceSamples);
        EXPECT_EQ(after.nWholeEnd, before.nWholeEnd);
    }

    CKeyedFileChoice m_chooser;
    std::filesystem::path m_kept;
};

TEST_P(RideClosedTest, TheFileEndsUnderItsStandardNameWithWhatWasSaved)
{
    const RideClosedCase& c = GetParam();
    if (c.bRecalled)
        RecallAndClose(c.recalled);
    else
        RideAndClose(c.close);
}

INSTANTIATE_TEST_SUITE_P(Closes, RideClosedTest,
                         ::testing::Values(RideClosedCase{"ClosedAfterCtrlS", RideClose::AfterCtrlS},
                                           RideClosedCase{"ClosedAnsweringYes", RideClose::AnsweringYes},
                                           RideClosedCase{"ClosedAnsweringNo", RideClose::AnsweringNo},
                                           RideClosedCase{"ExitAnsweringYes", RideClose::ExitAnsweringYes},
                                           RideClosedCase{"ExitAnsweringNo", RideClose::ExitAnsweringNo},
                                           RideClosedCase{"RecalledUnchanged", {}, true, RideRecalled::Unchanged},
                                           RideClosedCase{"RecalledChangedAnsweringYes", {}, true,
                                                          RideRecalled::ChangedAnsweringYes},
                                           RideClosedCase{"RecalledChangedAnsweringNo", {}, true,
                                                          RideRecalled::ChangedAnsweringNo}),
                         [](const ::testing::TestParamInfo<RideClosedCase>& c) { return std::string(c.param.name); });
