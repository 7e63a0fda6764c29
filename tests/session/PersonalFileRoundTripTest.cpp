// A whole personal file from the template through the program's own file
// objects: recorded live in a monitor file, saved, closed, reopened as a
// stored file, changed there, saved and reopened again. Every value must
// come back as it was written.

#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CPFL_SignalsSet.h"
#include "db/generated/PersonalFileSets.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/COpenFileHelper.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"
#include "session/CMOPFL_Videos.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/DaoQueryRows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Dates with parts of a second, which a text column would round away.
const DATE MorningStart = COleDateTime(2024, 3, 7, 9, 5, 4).m_dt + 0.25 / 86400.0;
// The times carry different fractions of a second (.25, .125, .5, .375 and none for the evening's
// end), so a date that lands in the wrong field shows up as well as a rounded one.
const DATE MorningEnd = COleDateTime(2024, 3, 7, 9, 5, 14).m_dt + 0.125 / 86400.0;
const DATE EveningStart = COleDateTime(2024, 3, 7, 18, 30, 0).m_dt + 0.5 / 86400.0;
const DATE EveningEnd = COleDateTime(2024, 3, 7, 18, 30, 5).m_dt;
const DATE VideoStart = COleDateTime(2024, 3, 7, 9, 5, 6).m_dt + 0.375 / 86400.0;

// The channels of model A, in the order of their definitions.
const char* const ModelAChannels[] = {"CD_TIME", "CD_FORCE", "CD_DIST_LEFT_LEG", "CD_DIST_RIGHT_LEG", "CD_MARKER", "CD_HR"};
// A channel's index in this table is also the nChannel of the sample functions: CD_FORCE is 1,
// CD_DIST_LEFT_LEG is 2.
constexpr int ModelAChannelCount = static_cast<int>(std::size(ModelAChannels));

// At 200 per second these last ten seconds, the distance from 09:05:04 to 09:05:14.
constexpr int MorningSamples = 2000;
constexpr int EveningSamples = 1000;

// A recognisable raw value per channel and sample, negatives included.
short MorningSample(int nChannel, int nSample)
{
    // The results run from -1000 to 1999 and so fit a short. Channel 2, sample 500: 3500 + 2000 =
    // 5500, modulo 3000 leaves 2500, minus 1000 gives 1500.
    return static_cast<short>((nSample * 7 + nChannel * 1000) % 3000 - 1000);
}

// The evening is stored at 100 per second, so each value covers two base samples.
short EveningSample(int nChannel, int nSample)
{
    // The integer division gives two samples in a row the same value: channel 1, samples 10 and
    // 11, are both 100 - 5 = 95.
    return static_cast<short>(nChannel * 100 - nSample / 2);
}

// A Standard blob: 5 samples, 6 words, runs {2 x 7, 3 x -1}.
std::vector<BYTE> StandardBlob()
{
    // Sample count, word count of the whole blob, then pairs of run length and value. Both counts
    // must fit the pairs: 2 + 3 = 5 samples, and 2 + 4 = 6 words.
    const int words[] = {5, 6, 2, 7, 3, -1};
    std::vector<BYTE> bytes(sizeof(words));
    std::memcpy(bytes.data(), words, sizeof(words));
    return bytes;
}

// The rider list a monitor file is opened with. It holds bare pointers and frees none of them; an
// index must lie below GetPersonCount().
class TestPersonList : public CMonitorPersonList {
public:
    int GetPersonCount() const override { return static_cast<int>(persons.size()); }
    CMOPFL_Person* GetPersonAt(int nIndex) const override { return persons[static_cast<size_t>(nIndex)]; }
    std::vector<CMOPFL_Person*> persons;
};

// Collects the direct children that are a T or derived from it, in child order, and skips the
// rest. A null parent gives an empty result, so lookups can be nested without a check at every
// level.
template <class T>
std::vector<T*> ChildrenOf(const CMorvexObj* pParent)
{
    std::vector<T*> result;
    for (int i = 0; pParent != nullptr && i < pParent->GetChildCount(); ++i) {
        if (auto* p = dynamic_cast<T*>(pParent->ChildAt(i)))
            result.push_back(p);
    }
    return result;
}

// Null when there is no such child or no parent, which lets PersonOf, SessionsOf and the interval
// lookups be chained.
template <class T>
T* FirstChildOf(const CMorvexObj* pParent)
{
    const std::vector<T*> children = ChildrenOf<T>(pParent);
    return children.empty() ? nullptr : children.front();
}

// The first container of the session with that channel key, or null when the session has none.
CMOPFL_SignalContainer* ContainerOf(const CMorvexObj* pSession, const char* key)
{
    for (CMOPFL_SignalContainer* p : ChildrenOf<CMOPFL_SignalContainer>(pSession)) {
        if (p->m_strCDType == key)
            return p;
    }
    return nullptr;
}

// The keys stand in child order, so one comparison with ModelAChannels catches missing, extra and
// swapped channels.
std::vector<std::string> Keys(const CMorvexObj* pSession)
{
    std::vector<std::string> keys;
    for (CMOPFL_SignalContainer* p : ChildrenOf<CMOPFL_SignalContainer>(pSession))
        keys.push_back(p->m_strCDType.str());
    return keys;
}

// Works on live and stored sessions alike, but the session must already have its interval list.
// Start and end are sample numbers within the session.
CMOPFL_Interval* AddInterval(CMorvexObj* pSession, const char* name, int nSort, int nStart, int nEnd,
                             const char* comment)
{
    auto* pIntervals = FirstChildOf<CMOPFL_Intervals>(pSession);
    auto* pSessionNode = dynamic_cast<CMOPFL_Session*>(pSession);
    // A stored session's intervals are stored ones, a live session's live ones.
    CMOPFL_Interval* pInterval = dynamic_cast<CMOPFL_ReIntervals*>(pIntervals) != nullptr
                                     ? static_cast<CMOPFL_Interval*>(new CMOPFL_ReInterval)
                                     : new CMOPFL_MoInterval;
    // Inserted before Init, because the position given to Init is counted with the new node in the
    // list: with one interval there before, the count is now 2 and the position 1.
    pIntervals->InsertChild(pInterval, -1, TRUE);
    CMOII_PFL_Interval info(pIntervals->GetChildCount() - 1, nSort);
    pInterval->Init(&info);
    const CString strName = name;
    const CString strComment = comment;
    pInterval->SetValueById(PFLINTERVAL_NAME, &strName, TRUE);
    pInterval->SetValueById(PFLINTERVAL_STARTSAMPLE, &nStart, TRUE);
    pInterval->SetValueById(PFLINTERVAL_ENDSAMPLE, &nEnd, TRUE);
    pInterval->SetValueById(PFLINTERVAL_COMMENT, &strComment, TRUE);
    // The record for Init carries no session, so the number is set here; ExpectIntervals compares
    // it after the file is reopened.
    pInterval->SetSessionId(pSessionNode->m_nID);
    return pInterval;
}

// Makes the stored kind of video node, so it is meant for sessions of a reopened file. The caller
// chooses the ID; the test counts on through both sessions, from 1 to 3.
void AddVideo(CMorvexObj* pSession, int nId, const char* name, const char* file, DATE start, int nMilliseconds,
              const char* comment)
{
    auto* pVideos = FirstChildOf<CMOPFL_Videos>(pSession);
    // A failed ASSERT leaves only this helper. The test itself goes on and then fails at the video
    // counts after the second reopening.
    ASSERT_NE(pVideos, nullptr);
    auto* pVideo = new CMOPFL_ReVideo;
    pVideos->InsertChild(pVideo, -1, TRUE);
    pVideo->Init();
    const CString strName = name;
    const CString strFile = file;
    const CString strComment = comment;
    const COleDateTime startTime(start);
    const int nSessionId = dynamic_cast<CMOPFL_Session*>(pSession)->m_nID;
    pVideo->SetProperty(PFLVIDEO_ID, &nId, TRUE);
    pVideo->SetProperty(PFLVIDEO_NAME, &strName, TRUE);
    pVideo->SetProperty(PFLVIDEO_VIDEOFILENAME, &strFile, TRUE);
    pVideo->SetProperty(PFLVIDEO_SESSIONID, &nSessionId, TRUE);
    pVideo->SetProperty(PFLVIDEO_STARTDATETIME, &startTime, TRUE);
    pVideo->SetProperty(PFLVIDEO_STARTTIMEMILISECONDS, &nMilliseconds, TRUE);
    pVideo->SetProperty(PFLVIDEO_COMMENT, &strComment, TRUE);
}

struct ExpectedInterval {
    const char* name;
    int sort;
    int start;
    int end;
    const char* comment;
};

// The order of the expected entries is the order of the children, and an interval's ID must equal
// its position there, whatever order it was added in. Sprint is added before Warm-up but has sort
// number 2, so it must come back third, with ID 2.
void ExpectIntervals(const CMorvexObj* pSession, const std::vector<ExpectedInterval>& expected)
{
    const std::vector<CMOPFL_Interval*> intervals = ChildrenOf<CMOPFL_Interval>(FirstChildOf<CMOPFL_Intervals>(pSession));
    // The sizes come first, since the loop uses one index for both vectors.
    ASSERT_EQ(intervals.size(), expected.size());
    const int nSessionId = dynamic_cast<const CMOPFL_Session*>(pSession)->m_nID;
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(intervals[i]->m_nID, static_cast<int>(i));
        EXPECT_EQ(intervals[i]->GetName(), expected[i].name);
        EXPECT_EQ(intervals[i]->m_nSort, expected[i].sort);
        EXPECT_EQ(intervals[i]->m_nSessionID, nSessionId);
        EXPECT_EQ(intervals[i]->m_nStartSample, expected[i].start);
        EXPECT_EQ(intervals[i]->m_nEndSample, expected[i].end);
        EXPECT_EQ(intervals[i]->m_strComment, expected[i].comment);
    }
}

} // namespace

// Works on one personal file at a time, with a list for the live side and one for the stored side.
// A test records through OpenMonitor, drops that list and reads back through OpenRecall, so the
// values compared come from the file and not from nodes still in memory. Node pointers must not be
// used once their list has been reset.
class PersonalFileRoundTripTest : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        PFLDatabaseTest::SetUp();
        m_path = MakePersonalFile("ZENTROVA_Novak_Jana.pdb", "SDE_ZENTROVA", "Novak", "Jana");
    }
    void TearDown() override
    {
        // The file lists go while the tables and the error list of the base fixture still exist;
        // the base TearDown drops those.
        m_recall.reset();
        m_monitor.reset();
        // OpenMonitor clears this too. It is repeated because m_riders ends with the fixture, and
        // an exception while opening could leave the pointer set.
        CMonitorPersonList::Set(nullptr);
        PFLDatabaseTest::TearDown();
    }

    // A monitor file with one rider on the file, as the monitor command opens it.
    CMOPFL_Monitor* OpenMonitor()
    {
        auto* pPerson = new CMOPFL_MoPerson;
        // A monitor file is told its path through the rider; the object's own name is just
        // "monitor".
        pPerson->SetValueById(PFLPERSON_FILENAME, &m_path, FALSE);
        const CString last = "Novak";
        const CString first = "Jana";
        const CString comment = "left-handed";
        // 61.5 has an exact float form, so the reloaded weight can be compared without a
        // tolerance.
        const float weight = 61.5f;
        const short height = 171;
        pPerson->SetValueById(PFLPERSON_LASTNAME, &last, FALSE);
        pPerson->SetValueById(PFLPERSON_FIRSTNAME, &first, FALSE);
        pPerson->SetValueById(PFLPERSON_COMMENT, &comment, FALSE);
        pPerson->SetValueById(PFLPERSON_WEIGHT, &weight, FALSE);
        pPerson->SetValueById(PFLPERSON_HEIGHT, &height, FALSE);
        m_riders.persons = {pPerson};
        CMonitorPersonList::Set(&m_riders);

        m_monitor = std::make_unique<CMOPFL_MonitorFiles>();
        auto* pFile = dynamic_cast<CMOPFL_Monitor*>(CreateObjectByTypeId(3101, "monitor"));
        m_monitor->InsertChild(pFile, -1, FALSE);
        COpenFile entry;
        // Taken from the member, so the test over both bikes can open a file of either sub-device
        // through the same helper.
        entry.m_strSubDeviceType = m_subDevice;
        CMOII_PFL info(&entry);
        pFile->Init(&info);
        pFile->Load(-1);
        // The rider list is offered only while the file is being opened. Sessions are added and
        // saved later without it.
        CMonitorPersonList::Set(nullptr);
        return pFile;
    }

    // Opens m_path as a stored file. Here the path is the object's name and no rider list is set,
    // so the person and all values have to come out of the file itself.
    CMOPFL_Recall* OpenRecall()
    {
        m_recall = std::make_unique<CMOPFL_RecallFiles>();
        auto* pFile = dynamic_cast<CMOPFL_Recall*>(CreateObjectByTypeId(3121, m_path));
        m_recall->InsertChild(pFile, -1, FALSE);
        COpenFile entry;
        entry.m_strSubDeviceType = m_subDevice;
        CMOII_PFL info(&entry);
        pFile->Init(&info);
        pFile->Load(-1);
        return pFile;
    }

    // Null when the file has no person. SessionsOf then returns an empty vector, so a test fails
    // at its size check instead of on a null pointer.
    static CMOPFL_Person* PersonOf(const CMOPFL* pFile) { return FirstChildOf<CMOPFL_Person>(pFile); }
    static std::vector<CMOPFL_Session*> SessionsOf(const CMOPFL* pFile)
    {
        return ChildrenOf<CMOPFL_Session>(FirstChildOf<CMOPFL_Sessions>(PersonOf(pFile)));
    }

    // Records both sessions live and saves them.
    void RecordMorningAndEvening()
    {
        CMOPFL_Monitor* pFile = OpenMonitor();
        ASSERT_NE(PersonOf(pFile), nullptr);

        // The order fixes the session numbers that are read back later: Morning is 0, Evening is
        // 1.
        pFile->AddMonitorSession(200, MorningStart, "Morning");
        pFile->AddMonitorSession(100, EveningStart, "Evening");
        const std::vector<CMOPFL_Session*> sessions = SessionsOf(pFile);
        ASSERT_EQ(sessions.size(), 2u);
        CMOPFL_Session* pMorning = sessions[0];
        CMOPFL_Session* pEvening = sessions[1];
        ASSERT_EQ(Keys(pMorning), std::vector<std::string>(std::begin(ModelAChannels), std::end(ModelAChannels)));

        // What the live view writes while recording.
        for (int c = 0; c < ModelAChannelCount; ++c) {
            CMOPFL_SignalContainer* pMorningChannel = ContainerOf(pMorning, ModelAChannels[c]);
            CMOPFL_SignalContainer* pEveningChannel = ContainerOf(pEvening, ModelAChannels[c]);
            ASSERT_NE(pMorningChannel, nullptr);
            ASSERT_NE(pEveningChannel, nullptr);
            // Sized first, as the loop assigns by index.
            pMorningChannel->m_Samples.SetSize(MorningSamples);
            for (int i = 0; i < MorningSamples; ++i)
                pMorningChannel->m_Samples[i] = MorningSample(c, i);
            // Each container has a rate of its own. It is set beside the 100 given to
            // AddMonitorSession, and both the session and its containers must read back as 100.
            pEveningChannel->m_nSampleRate = 100;
            pEveningChannel->m_Samples.SetSize(EveningSamples);
            for (int i = 0; i < EveningSamples; ++i)
                pEveningChannel->m_Samples[i] = EveningSample(c, i);
        }
        CMOPFL_SignalContainer* pForce = ContainerOf(pMorning, "CD_FORCE");
        // Emptied first, so that exactly the two values added here come back, whatever the
        // container held before.
        pForce->m_Coefficients.RemoveAll();
        pForce->m_Coefficients.Add(1.0);
        pForce->m_Coefficients.Add(2.5);
        // These numbers all differ from one another, so two swapped columns would be noticed.
        pForce->m_nOffset = 12;
        pForce->m_nDeviceID = 4711;
        pForce->m_nSensorID = 3;
        pForce->m_nSensorType = 4;
        pForce->m_nSensorSubType = 13;
        pForce->m_strUnitType = "UNIT_N";

        // The end of the recording.
        const COleDateTime morningEnd(MorningEnd);
        const COleDateTime eveningEnd(EveningEnd);
        const CString comment = "morning ride";
        pMorning->SetProperty(PFLSESSION_ENDDATE, &morningEnd, TRUE);
        pMorning->SetProperty(PFLSESSION_COMMENT, &comment, TRUE);
        pEvening->SetProperty(PFLSESSION_ENDDATE, &eveningEnd, TRUE);
        for (CMOPFL_Session* pSession : sessions) {
            // Each new session is expected to have a first interval already; it is only named and
            // given its end here. The end is the last sample and not the count: 1999 for the
            // morning, 999 for the evening. The start is left alone and must read back as 0.
            CMOPFL_Interval* pWhole = FirstChildOf<CMOPFL_Interval>(FirstChildOf<CMOPFL_Intervals>(pSession));
            ASSERT_NE(pWhole, nullptr);
            const CString whole = "Whole session";
            const int nEnd = (pSession == pMorning ? MorningSamples : EveningSamples) - 1;
            pWhole->SetValueById(PFLINTERVAL_NAME, &whole, TRUE);
            pWhole->SetValueById(PFLINTERVAL_ENDSAMPLE, &nEnd, TRUE);
        }
        // Added against their sort numbers, so a file that gave intervals back in the order of
        // adding would fail ExpectIntervals.
        AddInterval(pMorning, "Sprint", 2, 150, 250, "");
        AddInterval(pMorning, "Warm-up", 1, 0, 400, "easy");

        auto* pSignals = FirstChildOf<CMOPFL_Signals>(PersonOf(pFile));
        ASSERT_NE(pSignals, nullptr);
        CMOPFL_Signal* pForceSignal = pSignals->FindSignal("CD_FORCE");
        ASSERT_NE(pForceSignal, nullptr);
        // The colour set for window type 32 is the one that must come back in m_crReColor. Only
        // this channel is hidden; CD_HR stays visible, and the reopened file is checked for both.
        pForceSignal->SetColorInWindow(32, 0, 0x00123456);
        pForceSignal->m_bReVisible = FALSE;

        pFile->Save();
        // Saving must leave nothing marked as changed.
        EXPECT_FALSE(pFile->IsModified(TRUE));
        // Lets go of the live tree, so the next open has to read the file. The session and signal
        // pointers above must not be used after this.
        m_monitor.reset();
    }

    CString m_path;
    CString m_subDevice = "SDE_ZENTROVA";
    TestPersonList m_riders;
    std::unique_ptr<CMOPFL_MonitorFiles> m_monitor;
    std::unique_ptr<CMOPFL_RecallFiles> m_recall;
};

TEST_F(PersonalFileRoundTripTest, EveryValueComesBackAfterSaveCloseAndReopen)
{
    RecordMorningAndEvening();

    // --- Reopened as a stored file ---------------------------------------
    {
        CMOPFL_Recall* pFile = OpenRecall();
        CMOPFL_Person* pPerson = PersonOf(pFile);
        ASSERT_NE(pPerson, nullptr);
        EXPECT_EQ(pPerson->m_strLastName, "Novak");
        EXPECT_EQ(pPerson->m_strFirstName, "Jana");
        EXPECT_EQ(pPerson->m_strComment, "left-handed");
        EXPECT_EQ(pPerson->m_fWeight, 61.5f);
        EXPECT_EQ(pPerson->m_nHeight, 171);
        EXPECT_EQ(pPerson->m_strSubDeviceType, "SDE_ZENTROVA");
        // Opening alone must not mark the file as changed.
        EXPECT_FALSE(pFile->IsModified(TRUE));

        auto* pSignals = FirstChildOf<CMOPFL_Signals>(pPerson);
        ASSERT_NE(pSignals, nullptr);
        std::vector<std::string> signalKeys;
        for (CMOPFL_Signal* pSignal : ChildrenOf<CMOPFL_Signal>(pSignals))
            signalKeys.push_back(pSignal->m_strCDType.str());
        EXPECT_EQ(signalKeys, std::vector<std::string>(std::begin(ModelAChannels), std::end(ModelAChannels)));
        CMOPFL_Signal* pForceSignal = pSignals->FindSignal("CD_FORCE");
        ASSERT_NE(pForceSignal, nullptr);
        EXPECT_EQ(pForceSignal->m_crReColor, 0x00123456u);
        EXPECT_FALSE(pForceSignal->m_bReVisible);
        EXPECT_TRUE(pSignals->FindSignal("CD_HR")->m_bReVisible);

        const std::vector<CMOPFL_Session*> sessions = SessionsOf(pFile);
        ASSERT_EQ(sessions.size(), 2u);
        CMOPFL_Session* pMorning = sessions[0];
        CMOPFL_Session* pEvening = sessions[1];
        EXPECT_EQ(pMorning->m_nID, 0);
        EXPECT_EQ(pMorning->GetName(), "Morning");
        // The doubles are compared exactly, so a time rounded to whole seconds on its way through
        // the file fails here.
        EXPECT_EQ(pMorning->m_StartDate.m_dt, MorningStart);
        EXPECT_EQ(pMorning->m_EndDate.m_dt, MorningEnd);
        EXPECT_EQ(pMorning->m_strComment, "morning ride");
        EXPECT_EQ(pMorning->GetSampleRate(), 200);
        EXPECT_EQ(pEvening->m_nID, 1);
        EXPECT_EQ(pEvening->GetName(), "Evening");
        EXPECT_EQ(pEvening->m_StartDate.m_dt, EveningStart);
        EXPECT_EQ(pEvening->m_EndDate.m_dt, EveningEnd);
        EXPECT_EQ(pEvening->GetSampleRate(), 100);

        for (CMOPFL_Session* pSession : sessions) {
            SCOPED_TRACE(pSession->GetName().str());
            ASSERT_EQ(Keys(pSession), std::vector<std::string>(std::begin(ModelAChannels), std::end(ModelAChannels)));
            for (int c = 0; c < ModelAChannelCount; ++c) {
                SCOPED_TRACE(ModelAChannels[c]);
                const CMOPFL_SignalContainer* pChannel = ContainerOf(pSession, ModelAChannels[c]);
                // The live file made the containers that were saved; the reopened file has to
                // build its own stored class for them.
                EXPECT_STREQ(pChannel->GetRuntimeClass()->m_lpszClassName, "CMOPFL_ReSignalContainer");
                const bool bMorning = pSession == pMorning;
                ASSERT_EQ(pChannel->m_Samples.GetSize(), bMorning ? MorningSamples : EveningSamples);
                EXPECT_EQ(pChannel->m_nSampleRate, bMorning ? 200 : 100);
                // Differences are counted and checked once per channel, as a check per sample
                // could print up to 2000 failures for a single cause.
                int nWrong = 0;
                for (int i = 0; i < pChannel->m_Samples.GetSize(); ++i)
                    nWrong += pChannel->m_Samples[i] != (bMorning ? MorningSample(c, i) : EveningSample(c, i));
                EXPECT_EQ(nWrong, 0);
            }
        }
        const CMOPFL_SignalContainer* pForce = ContainerOf(pMorning, "CD_FORCE");
        ASSERT_EQ(pForce->m_Coefficients.GetSize(), 2);
        EXPECT_EQ(pForce->m_Coefficients[0], 1.0);
        EXPECT_EQ(pForce->m_Coefficients[1], 2.5);
        EXPECT_EQ(pForce->m_nOffset, 12);
        EXPECT_EQ(pForce->m_nDeviceID, 4711);
        EXPECT_EQ(pForce->m_nSensorID, 3);
        EXPECT_EQ(pForce->m_nSensorType, 4);
        EXPECT_EQ(pForce->m_nSensorSubType, 13);
        EXPECT_EQ(pForce->m_strUnitType, "UNIT_N");
        EXPECT_EQ(pForce->m_nMemoryMode, PFL_MEMORYMODE_ADVANCED);
        // The constant comes first, then the factor: 1.0 + 2.5 * 10 = 26. The stored offset of 12
        // does not enter into this result.
        EXPECT_EQ(pForce->CalibrateSample(10, FALSE), 26.0);
        // The coefficients given to CD_FORCE must stay with that channel.
        EXPECT_EQ(ContainerOf(pMorning, "CD_HR")->m_Coefficients.GetSize(), 0);

        ExpectIntervals(pMorning, {{"Whole session", 0, 0, MorningSamples - 1, ""},
                                   {"Warm-up", 1, 0, 400, "easy"},
                                   {"Sprint", 2, 150, 250, ""}});
        ExpectIntervals(pEvening, {{"Whole session", 0, 0, EveningSamples - 1, ""}});
        const std::vector<CMOPFL_Interval*> morningIntervals =
            ChildrenOf<CMOPFL_Interval>(FirstChildOf<CMOPFL_Intervals>(pMorning));
        // 250 - 150 = 100 samples at 200 per second make half a second.
        EXPECT_EQ(morningIntervals[2]->FormatLength(), "00:00:00.50");
        // Sample 250 lies 250 / 200 = 1.25 seconds after the start, counted here from 09:05:04.
        // The quarter second that MorningStart has on top does not show in the text.
        EXPECT_EQ(morningIntervals[2]->FormatSampleTime(250), "09:05:05.25");
        EXPECT_EQ(ChildrenOf<CMOPFL_Video>(FirstChildOf<CMOPFL_Videos>(pMorning)).size(), 0u);

        // --- Changed in the stored file and saved again ---------------------
        const CString recased = "Morning Ride";
        // Only the case differs from the stored comment. That must still count as a change, hence
        // the expected 1, and must be written, or the next reopening would show the old text.
        EXPECT_EQ(pMorning->SetProperty(PFLSESSION_COMMENT, &recased, TRUE), 1);
        // The milliseconds are a value of their own: 125 goes with a date whose fraction is .375,
        // so a node that worked out one from the other would be caught.
        AddVideo(pMorning, 1, "Start", "C:\\videos\\start.avi", VideoStart, 125, "front camera");
        AddVideo(pMorning, 2, "Finish", "C:\\videos\\finish.avi", MorningEnd, 0, "");
        AddVideo(pEvening, 3, "Evening", "C:\\videos\\evening.avi", EveningStart, 999, "side");
        AddInterval(pEvening, "Cool-down", 1, 800, 999, "slow");

        CMOPFL_SignalContainer* pHeartRate = ContainerOf(pEvening, "CD_HR");
        const std::vector<BYTE> standard = StandardBlob();
        CByteArray blob;
        for (BYTE b : standard)
            blob.Add(b);
        // Turns one recorded channel into a Standard one, so the next save writes both memory
        // modes into the same file. The mode is set before the blob is handed over, since the
        // bytes are in the Standard layout.
        pHeartRate->m_nMemoryMode = PFL_MEMORYMODE_STANDARD;
        pHeartRate->LoadValues(blob);

        // Rows are written in child order; they must still load by ID.
        auto* pSessions = FirstChildOf<CMOPFL_Sessions>(pPerson);
        // Evening is now the first child and so is written first. After reopening, Morning with ID
        // 0 must still be sessions[0].
        pSessions->MoveChild(pSessions->IndexOfChild(pEvening), 0, TRUE);
        pFile->Save();
    }
    // Every pointer into the old tree was local to the block above, so none is left when the tree
    // goes.
    m_recall.reset();

    // --- Reopened a second time -------------------------------------------
    CMOPFL_Recall* pFile = OpenRecall();
    const std::vector<CMOPFL_Session*> sessions = SessionsOf(pFile);
    ASSERT_EQ(sessions.size(), 2u);
    CMOPFL_Session* pMorning = sessions[0];
    CMOPFL_Session* pEvening = sessions[1];
    EXPECT_EQ(pMorning->m_nID, 0);
    EXPECT_EQ(pEvening->m_nID, 1);
    EXPECT_EQ(pMorning->m_strComment, "Morning Ride");
    EXPECT_EQ(pMorning->m_StartDate.m_dt, MorningStart);
    EXPECT_EQ(pEvening->m_EndDate.m_dt, EveningEnd);

    const std::vector<CMOPFL_Video*> morningVideos = ChildrenOf<CMOPFL_Video>(FirstChildOf<CMOPFL_Videos>(pMorning));
    ASSERT_EQ(morningVideos.size(), 2u);
    EXPECT_EQ(morningVideos[0]->m_nID, 1);
    // GetName joins the name with the file name in brackets, while m_strVideoName keeps the bare
    // name.
    EXPECT_EQ(morningVideos[0]->GetName(), "Start (C:\\videos\\start.avi)");
    EXPECT_EQ(morningVideos[0]->m_strVideoName, "Start");
    EXPECT_EQ(morningVideos[0]->m_strVideoFileName, "C:\\videos\\start.avi");
    EXPECT_EQ(morningVideos[0]->m_nSessionID, 0);
    EXPECT_EQ(morningVideos[0]->m_StartDateTime.m_dt, VideoStart);
    EXPECT_EQ(morningVideos[0]->m_nStartTimeMiliseconds, 125);
    EXPECT_EQ(morningVideos[0]->m_strComment, "front camera");
    EXPECT_EQ(morningVideos[1]->m_nID, 2);
    EXPECT_EQ(morningVideos[1]->m_StartDateTime.m_dt, MorningEnd);
    const std::vector<CMOPFL_Video*> eveningVideos = ChildrenOf<CMOPFL_Video>(FirstChildOf<CMOPFL_Videos>(pEvening));
    ASSERT_EQ(eveningVideos.size(), 1u);
    EXPECT_EQ(eveningVideos[0]->m_strVideoName, "Evening");
    EXPECT_EQ(eveningVideos[0]->m_nSessionID, 1);
    EXPECT_EQ(eveningVideos[0]->m_nStartTimeMiliseconds, 999);
    EXPECT_EQ(eveningVideos[0]->m_strComment, "side");
    // The highest ID over both sessions: 1 and 2 belong to the morning, 3 to the evening.
    EXPECT_EQ(GetMaxVideoId(PersonOf(pFile)), 3);

    ExpectIntervals(pMorning, {{"Whole session", 0, 0, MorningSamples - 1, ""},
                               {"Warm-up", 1, 0, 400, "easy"},
                               {"Sprint", 2, 150, 250, ""}});
    // The interval added in the stored file takes the next position, 1, after the one from the
    // recording.
    ExpectIntervals(pEvening, {{"Whole session", 0, 0, EveningSamples - 1, ""}, {"Cool-down", 1, 800, 999, "slow"}});

    // The Standard container reads as its runs and is stored bit for bit.
    const CMOPFL_SignalContainer* pHeartRate = ContainerOf(pEvening, "CD_HR");
    EXPECT_EQ(pHeartRate->m_nMemoryMode, PFL_MEMORYMODE_STANDARD);
    // The 1000 recorded samples of this channel are gone; the 2 + 3 = 5 from the blob's runs have
    // taken their place.
    ASSERT_EQ(pHeartRate->m_Samples.GetSize(), 5);
    const short runs[] = {7, 7, -1, -1, -1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pHeartRate->m_Samples[i], runs[i]) << i;
    // Goes past the container to the stored row, through the person's own recordset, so the bytes
    // themselves are compared and not only the samples read from them. The reference is good only
    // while m_recall holds the file.
    CPFL_SignalsSet& signalRows = *PersonOf(pFile)->GetSignalsSet();
    // SESSIONID 1 is the evening, although it was the first child when the file was saved.
    ASSERT_EQ(signalRows.OpenSql("SELECT * FROM [SIGNALS] WHERE SESSIONID = ?1 AND COMPONENTTYPE = ?2",
                                 {COleVariant(static_cast<LONG>(1)), COleVariant("CD_HR")}),
              1);
    EXPECT_EQ(std::vector<BYTE>(signalRows.m_Values.GetData(), signalRows.m_Values.GetData() + signalRows.m_Values.GetSize()),
              StandardBlob());

    // The Advanced channels survived the second save as well.
    const CMOPFL_SignalContainer* pForce = ContainerOf(pMorning, "CD_FORCE");
    ASSERT_EQ(pForce->m_Samples.GetSize(), MorningSamples);
    // Channel 1, last sample: 13993 + 1000 = 14993, modulo 3000 leaves 2993, minus 1000 gives
    // 1993.
    EXPECT_EQ(pForce->m_Samples[1999], MorningSample(1, 1999));
    EXPECT_EQ(pForce->m_Coefficients.GetSize(), 2);
    const CMOPFL_SignalContainer* pLeft = ContainerOf(pEvening, "CD_DIST_LEFT_LEG");
    ASSERT_EQ(pLeft->m_Samples.GetSize(), EveningSamples);
    // Channel 2, last sample: 200 - 999 / 2 = 200 - 499 = -299.
    EXPECT_EQ(pLeft->m_Samples[999], EveningSample(2, 999));
}

// An older file without the videos table keeps working and stays without it.
TEST_F(PersonalFileRoundTripTest, AFileWithoutVideosTableLoadsAndSavesItsSessions)
{
    {
        // The table has to go before a file object opens the path, so that recording, too, runs
        // without it. The inner block ends this connection's object before that.
        CDaoDatabase db;
        db.Open(m_path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        db.Connection().Exec("DROP TABLE VIDEOS");
    }
    RecordMorningAndEvening();
    {
        CMOPFL_Recall* pFile = OpenRecall();
        // A missing table shows as a null recordset.
        EXPECT_EQ(PersonOf(pFile)->GetVideoSet(), nullptr);
        const std::vector<CMOPFL_Session*> sessions = SessionsOf(pFile);
        ASSERT_EQ(sessions.size(), 2u);
        // ChildrenOf accepts null, so this holds whether a session has an empty video list or none
        // at all.
        for (CMOPFL_Session* pSession : sessions)
            EXPECT_EQ(ChildrenOf<CMOPFL_Video>(FirstChildOf<CMOPFL_Videos>(pSession)).size(), 0u);
        // Gives the save something to write: the new interval must reach the file although there
        // is no table for videos.
        AddInterval(sessions[1], "Cool-down", 1, 800, 999, "slow");
        pFile->Save();
    }
    m_recall.reset();

    CMOPFL_Recall* pFile = OpenRecall();
    // Still null, so neither of the two saves may have created the table.
    EXPECT_EQ(PersonOf(pFile)->GetVideoSet(), nullptr);
    const std::vector<CMOPFL_Session*> sessions = SessionsOf(pFile);
    ASSERT_EQ(sessions.size(), 2u);
    ExpectIntervals(sessions[1], {{"Whole session", 0, 0, EveningSamples - 1, ""}, {"Cool-down", 1, 800, 999, "slow"}});
    EXPECT_EQ(ContainerOf(sessions[0], "CD_HR")->m_Samples.GetSize(), MorningSamples);
}

// A rider's file of each shipped bike, recorded and recalled as the program
// does it: the bike's sub-device, its signals with the marker fifth, the
// modules its rows give, and stroke detection on the pedal counters.
TEST_F(PersonalFileRoundTripTest, EachShippedBikeRecordsItsSignalsInOrderAndLoadsItsModules)
{
    struct Bike {
        const char* subDevice;
        int nId;
    };
    const std::vector<std::string> channels(std::begin(ModelAChannels), std::end(ModelAChannels));
    for (const Bike& bike : {Bike{"SDE_ZENTROVA", 3}, Bike{"SDE_ZENTROVA_B", 28}}) {
        SCOPED_TRACE(bike.subDevice);
        EXPECT_EQ(g_pMPA_SubDevicesSet->GetSubDeviceId(bike.subDevice), bike.nId);
        // OpenMonitor and OpenRecall read both m_subDevice and m_path, so the two are switched
        // together for each bike. The file made in SetUp is not used in this test.
        m_subDevice = bike.subDevice;
        m_path = MakePersonalFile((std::string("bike_") + bike.subDevice + ".pdb").c_str(), bike.subDevice, "Novak",
                                  "Jana", 1);
        // The modules a file of the window type loads for the bike's one rider.
        auto shipped = [&](const char* flag) {
            // The expected number is counted in the parameters database and not fixed here, so it
            // follows the rows that are there. Rows of group 0 count as well as those of group 1,
            // the group the file was made with. COUNT(*) gives one row even when nothing matches,
            // so element 0 exists.
            return static_cast<size_t>(std::stoi(DaoQueryRows(*g_pMOTablesMorvexParameters->GetDatabase(),
                                                              std::string("SELECT COUNT(*) FROM PAMSTODEVICE WHERE "
                                                                          "SubDeviceType = '") +
                                                                  bike.subDevice + "' AND ([Group] = 0 OR [Group] = 1) "
                                                                  "AND " + flag + " <> 0")[0]));
        };
        auto modules = [](const CMOPFL* pFile) {
            return ChildrenOf<CMOPFL_AnalyseModule>(FirstChildOf<CMOPFL_AnalyseModules>(PersonOf(pFile))).size();
        };

        CMOPFL_Monitor* pMonitor = OpenMonitor();
        ASSERT_NE(PersonOf(pMonitor), nullptr);
        pMonitor->AddMonitorSession(200, MorningStart, "Morning");
        ASSERT_EQ(SessionsOf(pMonitor).size(), 1u);
        EXPECT_EQ(Keys(SessionsOf(pMonitor)[0]), channels);
        // Without this check an empty selection would let the next one pass as 0 equals 0.
        EXPECT_GT(shipped("DisplayActive"), 0u);
        EXPECT_EQ(modules(pMonitor), shipped("DisplayActive"));
        // Live: the pedal counters are the third and fourth words of the live record.
        EXPECT_EQ(pMonitor->GetPeriodeSignalIndex(1, 1, 0), 2);
        // Positions count from 0, so 2 is CD_DIST_LEFT_LEG and 3 is CD_DIST_RIGHT_LEG.
        EXPECT_EQ(pMonitor->GetPeriodeSignalIndex(2, 1, 0), 3);
        pMonitor->Save();
        m_monitor.reset();

        CMOPFL_Recall* pRecall = OpenRecall();
        ASSERT_NE(PersonOf(pRecall), nullptr);
        EXPECT_EQ(PersonOf(pRecall)->m_strSubDeviceType, bike.subDevice);
        ASSERT_EQ(SessionsOf(pRecall).size(), 1u);
        EXPECT_EQ(Keys(SessionsOf(pRecall)[0]), channels);
        // A stored file goes by a different column than the live one: Analyse here, DisplayActive
        // above.
        EXPECT_EQ(modules(pRecall), shipped("Analyse"));
        // The stored file must give the same positions as the live one did.
        EXPECT_EQ(pRecall->GetPeriodeSignalIndex(1, 1, 0), 2);
        EXPECT_EQ(pRecall->GetPeriodeSignalIndex(2, 1, 0), 3);
        // No module was dropped for a component the bike lacks.
        EXPECT_EQ(m_errors->GetCount(), 0);
        // Dropped before the next round points m_path at another file. The error list is made once
        // per test, so its count covers both bikes.
        m_recall.reset();
    }
}
