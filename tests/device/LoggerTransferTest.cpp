// The model-A logger transfer on real personal files: the rider's new file
// through a basic-data dialog the test answers, a session's buffer and
// progress, its records decoded into the containers, saved and read back;
// then the whole road from the simulated bike's log card over a
// pseudo-terminal, and the files leaving the object tree at close.

#include "tests/session/PFLTestNodes.h"

#include "db/CDB_PFL.h"
#include "device/CComHelper.h"
#include "device/CCommWorkerFtdi.h"
#include "device/CCommunicationZentRova.h"
#include "device/TransferRecords.h"
#include "model/COpenFileHelper.h"
#include "platform/afx/CWnd.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMorvexFileSpecialFields.h"
#include "session/CPersonBasicDataDialog.h"
#include "tests/support/AnsweringBasicData.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tests/support/FrameworkExceptions.h"
#include "tests/support/ModelADeviceRecord.h"
#include "tests/support/ModelAListener.h"
#include "tests/support/RecordingMainFrame.h"
#include "tools/bikesim/ModelABikeSim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The lowest force the decoding yields: a logged 30 is expected back as 40, while 41 stays 41.
constexpr int kForceOffset = 40;
constexpr int kSubDeviceModelA = 3;   // [SUBDEVICES] ID of SDE_ZENTROVA
constexpr int kSensorId = 77;
// Serves twice: as the device ID expected in the stored containers and as the serial number in the
// name of the port variable.
constexpr int kDeviceId = 25000042;
constexpr double kPi = 3.14159265358979323846;

// What the target window of the transfer dialog gets.
struct TransferTarget {
    std::vector<WPARAM> ranges;
    int nSteps = 0;
    std::vector<int> packetIds;

    // The window procedure is a static function, so it finds the running test's target through
    // this pointer. SetUp sets it before the window exists and TearDown clears it before the
    // windows go; while it is null, messages just pass to DefWindowProc.
    static TransferTarget*& Current()
    {
        static TransferTarget* p = nullptr;
        return p;
    }
    static LRESULT Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The ID is read from the slot while the message is handled, because the slot belongs to
        // the communication's ring and may be written again later. The ranges are kept as a list,
        // so a range sent twice would fail the comparison.
        if (TransferTarget* pTarget = Current()) {
            if (message == WM_COMM_PROGRESS_RANGE)
                pTarget->ranges.push_back(wParam);
            else if (message == WM_COMM_PROGRESS_STEP)
                ++pTarget->nSteps;
            else if (message == WM_COMM_PACKET)
                pTarget->packetIds.push_back(reinterpret_cast<const CommPacketSlot*>(wParam)->words[2]);
        }
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
};

// Dates as the file keeps them, to the second.
bool SameSecond(const COleDateTime& a, const COleDateTime& b)
{
    // m_dt counts days, so the difference times 86400 is in seconds. Dates a full second apart
    // give 1.0 and differ; rounding far below half a second does not matter.
    return std::fabs(a.m_dt - b.m_dt) * 86400.0 < 0.5;
}

// An empty list that serves by its address: it is installed before the cancelled dialog and must
// be the installed one again afterwards.
class CNoPersons : public CMonitorPersonList {
public:
    int GetPersonCount() const override { return 0; }
    CMOPFL_Person* GetPersonAt(int) const override { return nullptr; }
};

// Every node of type T below pNode, in tree order.
template <class T>
void CollectBelow(const CMorvexObj* pNode, std::vector<T*>& found)
{
    // A null node ends the loop at once. A child that matches is searched as well, so nested nodes
    // of T are found too, the outer one first; pNode itself is not tested.
    for (int i = 0; pNode != nullptr && i < pNode->GetChildCount(); ++i) {
        CMorvexObj* pChild = pNode->ChildAt(i);
        if (auto* p = dynamic_cast<T*>(pChild))
            found.push_back(p);
        CollectBelow(pChild, found);
    }
}

template <class T>
std::vector<T*> Below(const CMorvexObj* pNode)
{
    std::vector<T*> found;
    CollectBelow(pNode, found);
    return found;
}

// Takes the first match in tree order and answers null if there is none. SamplesOf turns that null
// into an empty list, so a missing container shows up as a failed comparison instead of a crash.
CMOPFL_SignalContainer* ContainerOf(const CMorvexObj* pSession, const char* key)
{
    for (CMOPFL_SignalContainer* pContainer : Below<CMOPFL_SignalContainer>(pSession)) {
        if (pContainer->m_strCDType == key)
            return pContainer;
    }
    return nullptr;
}

std::vector<short> SamplesOf(const CMOPFL_SignalContainer* pContainer)
{
    if (pContainer == nullptr)
        return {};
    return std::vector<short>(pContainer->m_Samples.GetData(),
                              pContainer->m_Samples.GetData() + pContainer->m_Samples.GetSize());
}

// Each value n times.
std::vector<short> Repeated(const std::vector<int>& values, int n)
{
    // The values 100 and 40 with n = 2 become 100, 100, 40, 40, the way one record fills several
    // base samples.
    std::vector<short> out;
    for (int v : values)
        out.insert(out.end(), static_cast<size_t>(n), static_cast<short>(v));
    return out;
}

void SetWords(CMorvexCommunication& comm, const std::vector<int>& words)
{
    // Puts the words straight into the buffer without the parser. The size is set to fit exactly,
    // so no words of a longer earlier session remain; m_nReceivedWords is left as it was.
    comm.m_transferSamples.SetSize(static_cast<INT_PTR>(words.size()));
    for (size_t i = 0; i < words.size(); ++i)
        comm.m_transferSamples[static_cast<INT_PTR>(i)] = static_cast<short>(words[i]);
}

// Nine records: a force below the offset; a marker whose high half is
// itself 0xF (no new marker inside a running one); a marker 0xF, 3, 2 giving
// code 50; 0xF in the last two records, where no marker can follow.
const std::vector<bikesim::LoggedRecord> kRecords = {
    {100, false, false, 0x0}, {30, true, false, 0xF},  {1023, true, true, 0xF},
    {41, false, true, 0x1},   {200, false, false, 0xF}, {300, true, false, 0x3},
    {500, true, true, 0x2},   {40, true, true, 0xF},    {600, false, false, 0xF},
};
// Of the nine logged forces just the second changes, from 30 to the offset. The eighth equals the
// offset and stays 40.
const std::vector<int> kForces = {100, kForceOffset, 1023, 41, 200, 300, 500, 40, 600};
// A switch counts when it closes after having been open, and staying closed adds nothing. The left
// one is closed in records 2 and 3 and again in 6 to 8, which makes two counts.
const std::vector<int> kLeftCounts = {0, 1, 1, 1, 1, 2, 2, 2, 2};
const std::vector<int> kRightCounts = {0, 0, 1, 1, 1, 1, 2, 2, 2};
// A code is made of the two records after its 0xF and holds from the 0xF record on. Record 2
// starts one with 0xF and 1 behind it, giving 0xF1; record 5 has 3 and 2 behind it, giving 3 * 16
// + 2 = 50. The value then stays until another marker comes.
const std::vector<int> kMarkers = {0, 0xF1, 0xF1, 0xF1, 50, 50, 50, 50, 50};

using testsupport::CAnsweringBasicData;

// Installs the process-wide hooks a transfer uses, namely the tree root, the basic-data dialog and
// the target window, and restores the former root and dialog afterwards. m_request starts out
// valid for kRecords, and the tests change it in place.
class LoggerTransfer : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        PFLDatabaseTest::SetUp();
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        m_pPreviousRoot = CMorvexObj::GetTreeRoot();
        CMorvexObj::SetTreeRoot(&m_root);
        // Each run of the dialog gets a new personal file; the counter keeps names apart when a
        // test creates two. The paths are kept in m_files so that a test can open the file again
        // after the communication has closed it.
        m_dialog.makeFile = [this] {
            CString strName;
            strName.Format("ZENTROVA_NOVAK_JANA_%d.pdb", ++m_nFiles);
            m_files.push_back(MakePersonalFile(strName, "SDE_ZENTROVA", "NOVAK", "JANA", 1));
            return m_files.back();
        };
        m_pPreviousDialog = CPersonBasicDataDialog::Set(&m_dialog);
        TransferTarget::Current() = &m_target;
        m_hWnd = testsupport::CreateTargetWindow("LoggerTransferTarget", &TransferTarget::Proc);
        ASSERT_NE(m_hWnd, nullptr);

        m_request.m_nSubdeviceId = kSubDeviceModelA;
        // The length counts words, two to a record, so the nine records give 18.
        m_request.m_nByteLength = static_cast<int>(2 * kRecords.size());
        m_request.m_nSampleRate = 100;
        m_request.m_nMemoryMode = PFL_MEMORYMODE_ADVANCED;
        m_request.m_nDeviceId = kDeviceId;
        m_request.m_arrSensorIds.Add(kSensorId);
        m_request.m_dtStart = COleDateTime(2024, 3, 7, 9, 0, 0);
        m_request.m_dtEnd = COleDateTime(2024, 3, 7, 9, 1, 0);
        m_request.m_nEndFlag = 1;
    }
    void TearDown() override
    {
        // The communication goes first, while m_root is still the tree root, because its close
        // takes the transfer files out of that tree. Current() is cleared before the windows are
        // destroyed and the queue is drained, so late messages no longer reach m_target.
        m_pComm.reset();
        CPersonBasicDataDialog::Set(m_pPreviousDialog);
        CMorvexObj::SetTreeRoot(m_pPreviousRoot);
        m_root.DeleteAllChildren();
        TransferTarget::Current() = nullptr;
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        AfxDeleteTempMaps();
        PFLDatabaseTest::TearDown();
    }

    // A communication object of model A aimed at the test's window, with
    // the force offset of the device information.
    CCommunicationZentRova& Comm()
    {
        // Made on the first call and shared until m_pComm is reset. A reference taken earlier is
        // dead after that reset, so a test must not use it any more.
        if (!m_pComm) {
            m_pComm = std::make_unique<CCommunicationZentRova>();
            m_pComm->SetMonitorTarget(nullptr, CWnd::FromHandle(m_hWnd), nullptr);
            m_pComm->m_channelOffsets[1] = kForceOffset;
        }
        return *m_pComm;
    }

    // The transfer's calibration, as the dialog sets it.
    static void Calibrate(CCommunicationZentRova& comm)
    {
        // The crank length is in millimetres: the stored file is expected to hold it as the text
        // "172" and as 0.172 in the distance of one pedal turn. The three coefficients belong to
        // the constant, linear and square term of the force.
        comm.m_nTransferCrankLength = 172;
        comm.m_dForceCoef0 = -12.5;
        comm.m_dForceCoef1 = 2.25;
        comm.m_dForceCoef2 = 0.001;
    }

    CMOPFL_Recall* OpenStored(const CString& path)
    {
        // Each call destroys the former m_recall, so finish with the nodes of one file before
        // opening the next.
        m_recall = std::make_unique<CMOPFL_RecallFiles>();
        return OpenStoredFile(*m_recall, path);
    }

    static int PersonalFileCount()
    {
        // Counts by extension, so other files in the directory do not matter. The iterator throws
        // if the directory does not exist.
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(PersonalFilesDirectory.GetString()))
            n += entry.path().extension() == ".pdb" ? 1 : 0;
        return n;
    }

    CMorvexObj m_root;
    CMorvexObj* m_pPreviousRoot = nullptr;
    CAnsweringBasicData m_dialog;
    CPersonBasicDataDialog* m_pPreviousDialog = nullptr;
    int m_nFiles = 0;
    std::vector<CString> m_files;
    TransferTarget m_target;
    HWND m_hWnd = nullptr;
    CTransferHelper m_request;
    std::unique_ptr<CCommunicationZentRova> m_pComm;
    std::unique_ptr<CMOPFL_RecallFiles> m_recall;
};

TEST_F(LoggerTransfer, PreparingSizesTheBufferAndSetsTheProgressOfTheSession)
{
    struct Case {
        int nWords;
        int nSampleRate;
        WPARAM nRange;
        int nStep;
        // The rate is capped at 200: 250 becomes 200, while 100 and 200 stay as they are.
        int nTransferRate;
        int nStepsForTheSession;   // fed in six-word messages
    };
    // From 100 words 20 steps of a twentieth; below, one step at the start.
    const Case cases[] = {
        {1000, 100, 20, 50, 100, 20},
        {99, 250, 20, 100, 200, 1},
        {12000, 200, 20, 600, 200, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nWords);
        CCommunicationZentRova& comm = Comm();
        // The three cases share one communication and one window, so the counts of the case before
        // must go first.
        m_target = TransferTarget();
        // Leftovers as from an earlier session; PrepareTransfer has to bring both back to 0, or
        // the progress of the new session would start too late.
        comm.m_nReceivedWords = 7;
        comm.m_nNextProgress = 300;
        m_request.m_nByteLength = c.nWords;
        m_request.m_nSampleRate = c.nSampleRate;
        comm.PrepareTransfer(m_request);
        EXPECT_EQ(m_target.ranges, std::vector<WPARAM>{c.nRange}) << "sent before the call returns";
        EXPECT_EQ(comm.m_nProgressStep, c.nStep);
        EXPECT_EQ(comm.m_nNextProgress, 0);
        EXPECT_EQ(comm.m_nReceivedWords, 0);
        EXPECT_EQ(comm.m_nTransferSampleRate, c.nTransferRate);
        EXPECT_EQ(comm.m_transferSamples.GetSize(), c.nWords);

        bikesim::LoggedSession session;
        session.plainWords = true;
        // Rounded up because a record has two words: 99 words become 50 records, one word more
        // than the buffer was prepared for.
        session.records.resize(static_cast<size_t>((c.nWords + 1) / 2));
        testsupport::FeedBytes(comm, bikesim::EncodeLoggedSession(session));
        // Step messages may still wait in the queue, so it is emptied before they are counted.
        user::PumpMessagesUntilIdle();
        EXPECT_EQ(m_target.nSteps, c.nStepsForTheSession);
    }
}

TEST_F(LoggerTransfer, EachRecordFillsTheBaseSamplesOfItsRateAndTheFileIsSaved)
{
    CCommunicationZentRova& comm = Comm();
    Calibrate(comm);
    ASSERT_TRUE(comm.CreateTransferFile(m_request));
    EXPECT_EQ(m_dialog.strSubDeviceType, "SDE_ZENTROVA");
    EXPECT_TRUE(SameSecond(m_dialog.dtFiles, m_request.m_dtStart)) << "the new file is dated with the session";
    ASSERT_EQ(m_files.size(), 1u);
    const std::vector<int> words = bikesim::LoggedWords(kRecords);

    // One session per rate, in one file, as a transfer of several sessions.
    struct Rate {
        int nSampleRate;
        int nRepeat;
    };
    // The containers hold at most 200 samples a second, and the repeat count fills them up to
    // that: 200 / 100 = 2 and 200 / 50 = 4. A rate of 250 is not thinned out; its records are
    // stored one to one.
    const Rate rates[] = {{100, 2}, {200, 1}, {250, 1}, {50, 4}};
    for (const Rate& rate : rates) {
        SCOPED_TRACE(rate.nSampleRate);
        m_request.m_nSampleRate = rate.nSampleRate;
        // Each session starts a minute after the one before and lasts ten seconds, so the first
        // starts at 9:01. The check of the stored file steps through the same times.
        m_request.m_dtStart = m_request.m_dtStart + COleDateTimeSpan(0, 1, 0, 0);
        m_request.m_dtEnd = m_request.m_dtStart + COleDateTimeSpan(0, 0, 10, 0);
        // Must come before the signals are stored, since it provides the containers they go into.
        // Entry 0 of each list then has to belong to the new session, or the samples of the
        // previous rate would be compared below.
        comm.AddTransferSession(m_request);
        ASSERT_GE(comm.m_transferContainerLists.GetSize(), 5);
        SetWords(comm, words);
        comm.StoreTransferSignals(m_request);

        // The lists go by position: 0 time, 1 force, 2 left count, 3 right count, 4 marker. The
        // first entry of each belongs to the single sensor in the request.
        auto container = [&](int k) {
            return dynamic_cast<CMOPFL_SignalContainer*>(comm.m_transferContainerLists[k]->GetAt(0));
        };
        EXPECT_EQ(SamplesOf(container(1)), Repeated(kForces, rate.nRepeat));
        EXPECT_EQ(SamplesOf(container(2)), Repeated(kLeftCounts, rate.nRepeat));
        EXPECT_EQ(SamplesOf(container(3)), Repeated(kRightCounts, rate.nRepeat));
        EXPECT_EQ(SamplesOf(container(4)), Repeated(kMarkers, rate.nRepeat));
        const std::vector<short> time = SamplesOf(container(0));
        // Time numbers the base samples and not the records: at 50 records a second the nine
        // records give 36 entries, 0 to 35.
        ASSERT_EQ(time.size(), kRecords.size() * static_cast<size_t>(rate.nRepeat));
        for (size_t i = 0; i < time.size(); ++i)
            EXPECT_EQ(time[i], static_cast<short>(i));
        EXPECT_EQ(container(1)->m_nOffset, kForceOffset);
        EXPECT_EQ(container(0)->m_nSensorID, -1) << "the time has no sensor";
        EXPECT_EQ(container(4)->m_nSensorID, kSensorId);
    }
    // From here on comm refers to a destroyed object; what follows looks at the tree and the
    // stored file alone.
    m_pComm.reset();
    EXPECT_EQ(m_root.GetChildCount(), 0) << "closing took the file out of the tree";

    // What the file holds: every session with its rate, end and samples.
    EXPECT_TRUE(CDB_PFL(m_files[0], FALSE).CheckFile(TRUE, FALSE));
    CMOPFL_Recall* pFile = OpenStored(m_files[0]);
    const std::vector<CMOPFL_Session*> sessions = Below<CMOPFL_Session>(pFile);
    ASSERT_EQ(sessions.size(), std::size(rates));
    // Starts a minute early because the loop adds a minute before it compares.
    COleDateTime dtStart = COleDateTime(2024, 3, 7, 9, 0, 0);
    for (size_t s = 0; s < sessions.size(); ++s) {
        SCOPED_TRACE(rates[s].nSampleRate);
        dtStart = dtStart + COleDateTimeSpan(0, 1, 0, 0);
        const int nSamples = static_cast<int>(kRecords.size()) * rates[s].nRepeat;
        EXPECT_TRUE(SameSecond(sessions[s]->m_StartDate, dtStart));
        EXPECT_TRUE(SameSecond(sessions[s]->m_EndDate, dtStart + COleDateTimeSpan(0, 0, 10, 0)));
        const CMOPFL_SignalContainer* pForce = ContainerOf(sessions[s], "CD_FORCE");
        ASSERT_NE(pForce, nullptr);
        EXPECT_EQ(pForce->m_nSampleRate, std::min(rates[s].nSampleRate, 200))
            << "a rate above 200 would read back as damage";
        EXPECT_EQ(SamplesOf(pForce), Repeated(kForces, rates[s].nRepeat));
        EXPECT_EQ(SamplesOf(ContainerOf(sessions[s], "CD_MARKER")), Repeated(kMarkers, rates[s].nRepeat));
        EXPECT_EQ(pForce->m_nDeviceID, kDeviceId);
        ASSERT_EQ(pForce->m_Coefficients.GetSize(), 3);
        EXPECT_DOUBLE_EQ(pForce->m_Coefficients[2], 0.001);
        const CMOPFL_SignalContainer* pLeft = ContainerOf(sessions[s], "CD_DIST_LEFT_LEG");
        ASSERT_NE(pLeft, nullptr);
        ASSERT_EQ(pLeft->m_Coefficients.GetSize(), 1);
        // One pedal turn covers the circle of the crank: 172 mm are 0.172 m, and times 2 pi that
        // is about 1.08 m.
        EXPECT_NEAR(pLeft->m_Coefficients[0], 0.172 * 2 * kPi, 1e-12);
        const std::vector<CMOPFL_Interval*> intervals = Below<CMOPFL_Interval>(sessions[s]);
        ASSERT_FALSE(intervals.empty());
        // The end is the number of samples, one past the last index: 18 at rate 100, where the
        // last sample has index 17.
        EXPECT_EQ(intervals[0]->m_nEndSample, nSamples);
    }
    const std::vector<CMOPFL_Person*> persons = Below<CMOPFL_Person>(pFile);
    ASSERT_EQ(persons.size(), 1u);
    EXPECT_EQ(pFile->GetSpecialFields()->GetValueFromBlob(&persons[0]->m_specialFieldsBytes,
                                                          SPECIALFIELD_CRANK_RADIUS),
              "172");
}

TEST_F(LoggerTransfer, BulkDecodingCalibratesTheForceOfTwoBaseSamplesARecord)
{
    CCommunicationZentRova& comm = Comm();
    SetWords(comm, bikesim::LoggedWords(kRecords));
    comm.m_transferSamples.Add(0x55);   // half a record is none
    comm.m_dForceCoef0 = -12.5;
    comm.m_dForceCoef1 = 2.25;
    // With no square term the expected values are easy to follow: the first record gives -12.5 +
    // 2.25 * 100 = 212.5. The second uses the raised force of 40 and gives 77.5.
    comm.m_dForceCoef2 = 0.0;
    comm.DecodeBulk(nullptr);
    const size_t nValues = 2 * kRecords.size();
    ASSERT_EQ(comm.m_bulkForce.GetSize(), static_cast<INT_PTR>(nValues));
    // Two values stand for each record, so i / 2 finds the record: values 4 and 5 belong to the
    // third.
    for (size_t i = 0; i < nValues; ++i) {
        SCOPED_TRACE(i);
        const auto n = static_cast<INT_PTR>(i);
        EXPECT_DOUBLE_EQ(comm.m_bulkForce[n], -12.5 + 2.25 * kForces[i / 2]);
        EXPECT_EQ(comm.m_bulkLeftPedal[n], kLeftCounts[i / 2]);
        EXPECT_EQ(comm.m_bulkRightPedal[n], kRightCounts[i / 2]);
        EXPECT_EQ(comm.m_bulkMarker[n], kMarkers[i / 2]);
    }
    comm.m_dForceCoef2 = 0.5;
    // Decoding again must replace the first result; if it appended, index 4 would still hold the
    // linear value. The force of 1023 now gives 525553.75.
    comm.DecodeBulk(nullptr);
    EXPECT_DOUBLE_EQ(comm.m_bulkForce[4], -12.5 + 2.25 * 1023 + 0.5 * 1023.0 * 1023.0);
}

TEST_F(LoggerTransfer, MissingContainerListsOrValuesRaiseBeforeAnythingIsWritten)
{
    CCommunicationZentRova& comm = Comm();
    EXPECT_TRUE(ThrowsInvalidArg([&] { comm.StoreTransferSignals(m_request); })) << "no transfer file";
    ASSERT_TRUE(comm.CreateTransferFile(m_request));
    comm.AddTransferSession(m_request);
    SetWords(comm, bikesim::LoggedWords(kRecords));
    ASSERT_GE(comm.m_transferContainerLists.GetSize(), 5);
    // Kept from the start so that the end of the test can look for traces of the refused calls.
    auto* pForce = dynamic_cast<CMOPFL_SignalContainer*>(comm.m_transferContainerLists[1]->GetAt(0));
    ASSERT_NE(pForce, nullptr);

    m_request.m_arrSensorIds.RemoveAll();
    EXPECT_TRUE(ThrowsInvalidArg([&] { comm.StoreTransferSignals(m_request); })) << "no value list";
    m_request.m_arrSensorIds.Add(kSensorId);

    CMorvexObjArray* pMarkers = comm.m_transferContainerLists[4];
    // The list is refilled from this copy after the check, so the next call fails for the missing
    // list alone and not for an empty one.
    CMorvexObjArray markers;
    markers.Copy(*pMarkers);
    pMarkers->RemoveAll();
    EXPECT_TRUE(ThrowsInvalidArg([&] { comm.StoreTransferSignals(m_request); })) << "an empty list";
    pMarkers->Copy(markers);

    while (comm.m_transferContainerLists.GetSize() > 4) {
        const INT_PTR nLast = comm.m_transferContainerLists.GetSize() - 1;
        // The array holds plain pointers, so each list is deleted by hand before its entry goes.
        // The loop stops at four, one short of the five that are needed.
        delete comm.m_transferContainerLists[nLast];
        comm.m_transferContainerLists.RemoveAt(nLast);
    }
    EXPECT_TRUE(ThrowsInvalidArg([&] { comm.StoreTransferSignals(m_request); })) << "four lists";
    // All the calls above were refused before writing: the force container has no samples and
    // still no sensor, although its own list was in order.
    EXPECT_EQ(pForce->m_Samples.GetSize(), 0);
    EXPECT_EQ(pForce->m_nSensorID, -1);
}

TEST_F(LoggerTransfer, ACancelledOrMissingDialogCreatesNothing)
{
    CCommunicationZentRova& comm = Comm();
    const int nFilesBefore = PersonalFileCount();

    // With no dialog installed there is nobody to ask: the call fails and the run count stays 0.
    CPersonBasicDataDialog::Set(nullptr);
    EXPECT_FALSE(comm.CreateTransferFile(m_request));
    EXPECT_EQ(m_dialog.nRuns, 0);

    CPersonBasicDataDialog::Set(&m_dialog);
    CNoPersons otherList;
    // Set so that the test can tell "restored" from "cleared": a call that just left null behind
    // would fail the check below.
    CMonitorPersonList::Set(&otherList);
    m_dialog.nAnswer = IDCANCEL;
    bool bPersonGone = false;
    m_dialog.pCancelledPersonGone = &bPersonGone;
    EXPECT_FALSE(comm.CreateTransferFile(m_request));
    EXPECT_EQ(m_dialog.nRuns, 1);
    EXPECT_TRUE(m_dialog.bListInstalled) << "the dialog fills the list new monitor files read";
    EXPECT_EQ(CMonitorPersonList::Get(), &otherList) << "the list that was there is back";
    // otherList is local to this test, so the global pointer to it must be cleared before the test
    // ends.
    CMonitorPersonList::Set(nullptr);
    EXPECT_TRUE(bPersonGone);
    EXPECT_EQ(m_root.GetChildCount(), 0);
    EXPECT_EQ(comm.m_pTransferFile, nullptr);
    EXPECT_EQ(comm.m_transferFiles.GetSize(), 0);
    // The cancelled dialog must leave no trace on disk either, so the directory is counted before
    // and after.
    EXPECT_EQ(PersonalFileCount(), nFilesBefore);

    m_request.m_nSubdeviceId = 9999;   // no such sub-device: nobody is asked
    m_dialog.nAnswer = IDOK;
    // The answer is now OK, so the refusal has to come from the unknown sub-device; the run count
    // of 1 shows that the dialog was not opened again.
    EXPECT_FALSE(comm.CreateTransferFile(m_request));
    EXPECT_EQ(m_dialog.nRuns, 1);
}

TEST_F(LoggerTransfer, FilesWhoseTreeWentFirstAreLeftAloneAtClose)
{
    CCommunicationZentRova& comm = Comm();
    ASSERT_TRUE(comm.CreateTransferFile(m_request));
    ASSERT_TRUE(comm.CreateTransferFile(m_request));
    ASSERT_EQ(m_root.GetChildCount(), 2) << "each file under a \"Monitor Files\" of its own";
    // The second file is the current one, while the list keeps both so that closing can deal with
    // each.
    EXPECT_EQ(comm.m_pTransferFile, comm.m_transferFiles[1]);
    EXPECT_EQ(CMonitorPersonList::Get(), nullptr);
    // One parent leaves the tree before the communication closes. The close has to cope with that
    // and still take out the other, which is now the only child.
    m_root.RemoveChildAt(0, FALSE);
    m_pComm.reset();
    EXPECT_EQ(m_root.GetChildCount(), 0);
}

// --- The road from the log card -------------------------------------------------

class LoggerTransferRoad : public LoggerTransfer {
protected:
    // A minute at 100 records a second, which makes 12000 words on the line.
    static constexpr int kRecordsLogged = 6000;

    void SetUp() override
    {
        LoggerTransfer::SetUp();
        testsupport::SetModelADevice(m_device, kDeviceId);
    }
    void TearDown() override
    {
        // The port is closed before the simulator behind it goes, and the tree and windows of the
        // base fixture go last.
        m_helper.Close();
        m_bike.reset();
        ::unsetenv(Variable().c_str());
        LoggerTransfer::TearDown();
    }
    // The variable leads from the serial number to the terminal of the simulated bike. It has to
    // be set before the holder is opened.
    static std::string Variable() { return "MORVEX_FTDI_PORT_" + std::to_string(kDeviceId); }

    // A minute at 100 records a second: the force sweeps the sensor's range,
    // under the offset too; the switches close in their own rhythms; a
    // marker every five seconds.
    static bikesim::LoggedSession LoggedMinute()
    {
        bikesim::LoggedSession session;
        for (int i = 0; i < kRecordsLogged; ++i) {
            bikesim::LoggedRecord r;
            // 37 and 1024 have no common factor, so any 1024 records in a row take each value from
            // 0 to 1023 once.
            r.force = (i * 37) % 1024;
            r.leftPedal = (i / 7) % 2 == 1;
            r.rightPedal = (i / 11) % 2 == 1;
            // Runs from 0 to 14 and never reaches 0xF, so stray values cannot start a marker.
            r.marker = i % 15;
            // The two records after the 0xF carry the code: at record 600 they are 1 and 7, which
            // gives 0x17 = 23. At record 4602 the second digit is 7 * 9 % 16 = 15, a 0xF inside a
            // running marker that must not start a new one.
            if (i % 500 == 100)
                r.marker = 0xF;
            else if (i % 500 == 101)
                r.marker = (i / 500) % 16;
            else if (i % 500 == 102)
                r.marker = (7 * (i / 500)) % 16;
            session.records.push_back(r);
        }
        return session;
    }

    CMOMVX_Device m_device;
    CComHelper m_helper;
    std::unique_ptr<bikesim::ModelABikeSim> m_bike;
};

TEST_F(LoggerTransferRoad, TheLoggedSessionArrivesOverTheLineAndIsSavedSampleForSample)
{
    const bikesim::LoggedSession logged = LoggedMinute();
    bikesim::ModelABikeSim::Options options;
    options.forceOffset = kForceOffset;
    // The empty session takes index 0 and the logged one index 1, the index the command below asks
    // for.
    options.logCard = {bikesim::LoggedSession(), logged};
    m_bike = std::make_unique<bikesim::ModelABikeSim>(options);
    m_bike->SetStreaming(false);
    ASSERT_TRUE(m_bike->Start());
    ::setenv(Variable().c_str(), m_bike->SlavePath().c_str(), 1);
    // Has to exist before the holder closes, since it records which tree items are deleted then.
    CRecordingMainFrame frame;

    ASSERT_TRUE(m_helper.Open(&m_device.GetMutex(), CWnd::FromHandle(m_hWnd), nullptr, &m_device, 0));
    auto* pComm = dynamic_cast<CCommunicationZentRova*>(m_helper.GetCommunication());
    ASSERT_NE(pComm, nullptr);
    ASSERT_EQ(pComm->m_nBaudRate, 115200) << "the line of the device's row";
    auto* pWorker = dynamic_cast<CCommWorkerFtdiEx*>(pComm->m_pWorker);
    ASSERT_NE(pWorker, nullptr);
    // The answers are read by the listener, so nothing is requested until it runs.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return pWorker->IsListening(); }));
    pComm->RequestDeviceInfo(0);
    // The device information, then the firmware: the force offset is known.
    ASSERT_TRUE(testsupport::PumpUntil([&] {
        return std::count(m_target.packetIds.begin(), m_target.packetIds.end(), COMMMSG_FIRMWARE_VERSION) == 1;
    }));
    ASSERT_EQ(pComm->m_bDeviceInfoReceived.load(), 1);
    EXPECT_DOUBLE_EQ(pComm->GetCrankLength(), 175.0) << "the bike's crank length, every bit of it";

    // As the transfer dialog drives it: the file, the session, the request.
    m_request.m_nByteLength = 2 * kRecordsLogged;
    m_request.m_nSampleRate = 100;
    ASSERT_TRUE(pComm->CreateTransferFile(m_request));
    pComm->AddTransferSession(m_request);
    EXPECT_EQ(m_target.ranges, std::vector<WPARAM>{20});
    // Drops the packets of the device information, so that front() and back() below speak of the
    // transfer alone.
    m_target.packetIds.clear();
    const BYTE index = 1;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(pComm->SendCommand(TRUE, bikesim::ModelABikeSim::TransferSessionCommand, TRUE, &index, 1));
    auto ended = [&] {
        return !m_target.packetIds.empty() && m_target.packetIds.back() == COMMMSG_TRANSFER_END;
    };
    ASSERT_TRUE(testsupport::PumpUntil(ended)) << m_target.packetIds.size() << " packets";
    const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const size_t nLineBytes = bikesim::EncodeLoggedSession(logged).size();
    // Counts ten line bits to a byte, so 11520 bytes must take at least 0.9 seconds. It is a lower
    // bound alone; a slow machine cannot fail it.
    EXPECT_GE(dSeconds, 0.9 * static_cast<double>(nLineBytes) * 10.0 / 115200.0) << "at the adapter's rate";
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(m_target.nSteps, 20);
    EXPECT_EQ(m_target.packetIds.front(), COMMMSG_TRANSFER_START);
    // One start packet, the blocks rounded up, and one end packet: 12104 / 105 gives 115 blocks,
    // the last with 30 words, so 117 packets in all.
    EXPECT_EQ(m_target.packetIds.size(), 1u + (2 * kRecordsLogged + 104) / 105 + 1u) << "blocks of 105 words";
    EXPECT_EQ(pComm->m_nReceivedWords, 2 * kRecordsLogged);

    Calibrate(*pComm);
    pComm->StoreTransferSignals(m_request);
    ASSERT_EQ(m_root.GetChildCount(), 1);
    CMorvexObj* pMonitorFiles = m_root.ChildAt(0);
    EXPECT_EQ(pMonitorFiles->GetTypeId(), CMOPFL_MonitorFiles::TypeId);
    EXPECT_EQ(pMonitorFiles->GetName(), "Monitor Files");
    ASSERT_EQ(pMonitorFiles->GetChildCount(), 1);
    EXPECT_EQ(pMonitorFiles->ChildAt(0), pComm->m_pTransferFile);
    // The value is arbitrary. It is never used as a real item and just has to come back in
    // deletedItems after the close.
    const auto hFileItem = reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(0x4711));
    pComm->m_pTransferFile->SetTreeItem(hFileItem);

    m_helper.Close();
    EXPECT_EQ(m_root.GetChildCount(), 0) << "the transfer files and their parent left the tree";
    EXPECT_EQ(frame.deletedItems, std::vector<HTREEITEM>{hFileItem});

    // The truth of the log card.
    std::vector<int> forces, lefts, rights, markers;
    int nLeft = 0, nRight = 0, nMarker = 0;
    bool bLeftArmed = false, bRightArmed = false;
    // Counts a closing after the switch was seen open. A switch that is already closed in the
    // first record adds nothing until it has opened once.
    auto count = [](bool bSwitch, bool& bArmed, int& n) {
        if (!bSwitch)
            bArmed = true;
        else if (bArmed)
            ++n, bArmed = false;
    };
    for (int i = 0; i < kRecordsLogged; ++i) {
        const bikesim::LoggedRecord& r = logged.records[static_cast<size_t>(i)];
        forces.push_back(std::max(kForceOffset, r.force));
        count(r.leftPedal, bLeftArmed, nLeft);
        count(r.rightPedal, bRightArmed, nRight);
        // Looks ahead without a bounds check, which holds because it is called at i % 500 == 100
        // alone: the last such record is 5600, and 5602 is still inside the 6000.
        const auto next = [&](int n) { return logged.records[static_cast<size_t>(i + n)].marker; };
        if (i % 500 == 100)
            nMarker = next(1) * 16 + next(2);
        lefts.push_back(nLeft);
        rights.push_back(nRight);
        markers.push_back(nMarker);
    }
    EXPECT_GT(nLeft, 100);
    // The last marker starts at record 5600 with the digits 11 and 77 % 16 = 13, which makes 189.
    EXPECT_EQ(nMarker, 11 * 16 + (7 * 11) % 16);

    ASSERT_EQ(m_files.size(), 1u);
    EXPECT_TRUE(CDB_PFL(m_files[0], FALSE).CheckFile(TRUE, FALSE));
    CMOPFL_Recall* pFile = OpenStored(m_files[0]);
    const std::vector<CMOPFL_Session*> sessions = Below<CMOPFL_Session>(pFile);
    ASSERT_EQ(sessions.size(), 1u);
    const std::vector<short> force = SamplesOf(ContainerOf(sessions[0], "CD_FORCE"));
    // 6000 records at 100 a second fill two base samples each.
    ASSERT_EQ(force.size(), 12000u);
    EXPECT_EQ(force, Repeated(forces, 2));
    EXPECT_EQ(SamplesOf(ContainerOf(sessions[0], "CD_DIST_LEFT_LEG")), Repeated(lefts, 2));
    EXPECT_EQ(SamplesOf(ContainerOf(sessions[0], "CD_DIST_RIGHT_LEG")), Repeated(rights, 2));
    EXPECT_EQ(SamplesOf(ContainerOf(sessions[0], "CD_MARKER")), Repeated(markers, 2));
    EXPECT_TRUE(SameSecond(sessions[0]->m_EndDate, m_request.m_dtEnd));
}

// The simulated bike's session messages read by the device's own parser:
// blocks and plain messages both bring the 8-bit words whole.
TEST(LoggedSessionMessages, TheParserRebuildsTheWordsOfBothForms)
{
    std::vector<bikesim::LoggedRecord> records;
    for (int i = 0; i < 250; ++i)
        records.push_back({(i * 53) % 1024, i % 3 == 0, i % 5 == 0, i % 16});
    struct Form {
        bool bPlain;
        int nEndId;
    };
    for (const Form form : {Form{false, 52}, Form{true, 56}}) {
        SCOPED_TRACE(form.bPlain ? "plain words" : "blocks");
        bikesim::LoggedSession session;
        session.records = records;
        session.plainWords = form.bPlain;
        session.endMessageId = form.nEndId;
        CCommunicationZentRova comm;
        // A leftover that the start of the session must clear; otherwise the word count below
        // would be 5 too high.
        comm.m_nReceivedWords = 5;
        const std::string bytes = bikesim::EncodeLoggedSession(session);
        const std::vector<int> results = testsupport::FeedBytes(comm, bytes);
        std::vector<int> ids;
        // Reads the slots from the first on, so the ring must still hold the whole session: in
        // plain form a start, 84 word messages and an end.
        for (int i = 0; i < comm.GetWriteIndex(); ++i)
            ids.push_back(comm.SlotAt(i)->words[2]);
        ASSERT_GE(ids.size(), 3u);
        EXPECT_EQ(ids.front(), 50);
        EXPECT_EQ(ids.back(), form.nEndId);
        // 250 records are 500 words: blocks of 105 need 5 messages, plain messages of six words
        // need 84.
        EXPECT_EQ(std::count(ids.begin(), ids.end(), form.bPlain ? 54 : 51), form.bPlain ? 84 : 5);
        EXPECT_EQ(std::count(results.begin(), results.end(), 1), static_cast<long>(results.size()));

        std::vector<int> words = bikesim::LoggedWords(session.records);
        // 84 messages of six carry 504 words, so four zeros follow the 500 real ones.
        if (form.bPlain)
            words.resize(84 * 6, 0);   // the last message is filled up
        ASSERT_EQ(comm.m_nReceivedWords, static_cast<int>(words.size()));
        std::vector<int> received;
        // PrepareTransfer was not called here, so the buffer must have grown with the arriving
        // words to exactly their number.
        for (INT_PTR i = 0; i < comm.m_transferSamples.GetSize(); ++i)
            received.push_back(comm.m_transferSamples[i]);
        EXPECT_EQ(received, words);
    }
}

} // namespace

namespace {

// An hour of the simulated bike's ride at 100 records a second, as its log
// card holds it, with a marker every ten minutes.
bikesim::LoggedSession LoggedHour()
{
    constexpr int kRate = 100;
    const bikesim::Ride ride;
    bikesim::LoggedSession session;
    for (long n = 0; n < 3600L * kRate; ++n) {
        const bikesim::RideSample s = ride.SampleAt(n, kRate, 40);
        session.records.push_back({s.force, s.leftPedal, s.rightPedal, 0});
    }
    for (int m = 1; m <= 5; ++m) {
        // Ten minutes are 60000 records, so the markers start at 60000 to 300000, well inside the
        // 360000 of the hour. Their digits m and 0xA give the codes 0x1A to 0x5A.
        const size_t at = static_cast<size_t>(m) * 600 * kRate;
        session.records[at].marker = 0xF;
        session.records[at + 1].marker = m;
        session.records[at + 2].marker = 0xA;
    }
    return session;
}

} // namespace

// An hour sent in either form reaches the buffer whole: the force, the
// pedal counts and the markers of its last record are those of the card.
TEST(LoggedSessionMessages, AnHourOfEitherFormKeepsItsForcePedalCountsAndMarkers)
{
    const bikesim::LoggedSession hour = LoggedHour();
    const std::vector<int> words = bikesim::LoggedWords(hour.records);
    int nLeft = 0, nRight = 0, bLeftArmed = 0, bRightArmed = 0;
    for (const bikesim::LoggedRecord& r : hour.records) {
        // The expected counts come from the records themselves, with both switches unarmed at the
        // start, so a pedal that begins closed is not counted until it has opened.
        CountPedalEdge(r.leftPedal ? 1 : 0, nLeft, bLeftArmed);
        CountPedalEdge(r.rightPedal ? 1 : 0, nRight, bRightArmed);
    }
    ASSERT_GT(nLeft, 3000) << "a ride of many revolutions";
    for (const bool bPlain : {false, true}) {
        SCOPED_TRACE(bPlain ? "plain words" : "blocks");
        bikesim::LoggedSession session = hour;
        session.plainWords = bPlain;
        CCommunicationZentRova comm;
        testsupport::FeedBytes(comm, bikesim::EncodeLoggedSession(session));
        ASSERT_GE(comm.m_nReceivedWords, static_cast<int>(words.size()));
        // Differences are summed up and checked once; a check per word could print hundreds of
        // thousands of failures.
        int nWrong = 0;
        for (size_t i = 0; i < words.size(); ++i)
            nWrong += comm.m_transferSamples[static_cast<INT_PTR>(i)] != words[i] ? 1 : 0;
        EXPECT_EQ(nWrong, 0);

        CTransferRecordReader reader(comm.m_transferSamples.GetData(), static_cast<INT_PTR>(words.size()), 40);
        TransferRecord record;
        std::vector<int> markers;
        int nForceWrong = 0;
        // The checks after the loop use record once more, so they rely on Read leaving the last
        // record in place when it returns false at the end.
        for (size_t n = 0; reader.Read(record); ++n) {
            nForceWrong += record.nForce != std::max(40, hour.records[n].force) ? 1 : 0;
            // Keeps a marker just when it changes, which reduces the hour to the 0 before the
            // first marker and the five codes in order.
            if (markers.empty() || markers.back() != record.nMarker)
                markers.push_back(record.nMarker);
        }
        EXPECT_EQ(nForceWrong, 0);
        EXPECT_EQ(record.nLeftPedal, nLeft);
        EXPECT_EQ(record.nRightPedal, nRight);
        EXPECT_EQ(markers, (std::vector<int>{0, 0x1A, 0x2A, 0x3A, 0x4A, 0x5A}));
    }
}
