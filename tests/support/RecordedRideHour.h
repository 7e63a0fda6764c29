#pragma once
// The monitor road of model A without windows, and the hour it records:
// the scripted ride's live messages through the bike's communication
// object and the monitor view's handling into a rider's new file, then
// saved. The road benchmark and the end-to-end tests of the recalled pages
// share it.

#include "device/CCommunicationZentRova.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Sessions.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/analysis/CAnalyseHelper.h"
#include "tests/support/ModelAFiles.h"
#include "tests/support/MonitorViewStandIn.h"
#include "tools/bikesim/ModelABikeSim.h"

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

constexpr int kRideRecordsPerSecond = 100;
constexpr int kRideForceOffset = 40;
constexpr double kRideCrankLengthMm = 175.0;
constexpr int kRideSeconds = 300 + 60;
constexpr int kHourRecords = 3600 * kRideRecordsPerSecond;
// Two base samples a live record.
constexpr int kHourSamples = 2 * kHourRecords;

// Five minutes at 90 rpm, one at 100 rpm; it repeats after its last segment.
inline const bikesim::Ride& RideScript()
{
    static const bikesim::Ride ride({{300, 90, 600, 120}, {60, 100, 600, 120}});
    return ride;
}

// The bytes of the ride's first nRecords live messages.
inline std::string RideBytes(int nRecords)
{
    return bikesim::EncodeLiveMessages(RideScript(), kRideRecordsPerSecond, kRideForceOffset, 0, nRecords);
}

// The monitor road of one rider: the file, the bike's communication
// object without a port, the helper and the view.
class CModelARideRoad {
public:
    CModelARideRoad(const CString& path, BOOL bLoadAllModules, int nCapacity)
    {
        m_pFile = OpenModelAMonitorFile(m_list, path, bLoadAllModules);
        // As the device information leaves it.
        m_communication.m_channelOffsets[1] = kRideForceOffset;
        m_view.Start(m_pFile, &m_helper, &m_communication, kRideCrankLengthMm, kRideStart, nCapacity);
    }

    // The bytes as the listener hands them over; answers the live records
    // the view took.
    int Feed(const char* pBytes, size_t nBytes)
    {
        int nRecords = 0;
        for (size_t i = 0; i < nBytes; ++i) {
            CommPacketSlot* pSlot = m_communication.CurrentSlot();
            if (m_communication.ParseByte(static_cast<BYTE>(pBytes[i]), pSlot->words, pSlot->records, &m_dwState) != 1)
                continue;
            if (m_communication.ProcessMessage(pSlot, pSlot->words[0] & 0x7F) != 0 &&
                pSlot->words[2] == COMMMSG_LIVE_SAMPLES) {
                m_view.ProcessLiveRecord(*pSlot->Record(0));
                ++nRecords;
            }
            m_communication.AdvanceRing();
        }
        return nRecords;
    }

    CMOPFL_Monitor* File() const { return m_pFile; }
    const CAnalyseHelper& Helper() const { return m_helper; }
    CMonitorViewStandIn& View() { return m_view; }

private:
    CMOPFL_MonitorFiles m_list;
    CMOPFL_Monitor* m_pFile = nullptr;
    CCommunicationZentRova m_communication;
    CAnalyseHelper m_helper;
    CMonitorViewStandIn m_view;
    DWORD m_dwState = 0;
};

// A stored interval of the recorded session, in base samples.
struct RideInterval {
    const char* pszName;
    int nStartSample;
    int nEndSample;
};

// The ride's first nRecords live records through the monitor road into
// the file, with the intervals added to its session; prepare (may be
// empty) changes the session before the file is saved.
inline void RecordRide(const CString& path, int nRecords, const std::vector<RideInterval>& intervals,
                       const std::function<void(CMOPFL_Session&)>& prepare = {})
{
    CModelARideRoad road(path, FALSE, 2 * nRecords);
    const std::string bytes = RideBytes(nRecords);
    road.Feed(bytes.data(), bytes.size());
    road.View().Stop();
    const CMOID sessionId(CMOPFL_Session::TypeId, 0);
    auto* pSession = dynamic_cast<CMOPFL_Session*>(road.File()->FindDescendant(&sessionId));
    CMorvexObj* pIntervals = pSession != nullptr ? pSession->GetIntervals() : nullptr;
    for (const RideInterval& part : intervals) {
        auto* pInterval = dynamic_cast<CMOPFL_Interval*>(CreateObjectByTypeId(CMOPFL_Interval::TypeId));
        if (pIntervals == nullptr || pInterval == nullptr) {
            delete pInterval;
            break;
        }
        CMOII_PFL_Interval info(pSession->GetMaxIntervalId() + 1, pSession->GetMaxIntervalSort() + 1);
        pInterval->Init(&info);
        pInterval->m_nSessionID = pSession->m_nID;
        pInterval->SetName(part.pszName);
        pInterval->m_nStartSample = part.nStartSample;
        pInterval->m_nEndSample = part.nEndSample;
        pIntervals->InsertChild(pInterval, -1, TRUE);
    }
    if (prepare && pSession != nullptr)
        prepare(*pSession);
    road.File()->SetModified(TRUE, TRUE, FALSE);
    road.File()->Save();
}

// One hour of the ride recorded into a new file of that name in the
// personal files' folder, with the intervals added to its session, and
// saved; answers its path. Files of one rider open into one recall
// document, of two riders into two.
inline CString RecordRideHour(const char* name, const std::vector<RideInterval>& intervals = {},
                              const char* pszLastName = "Novak")
{
    const CString path = NewModelAPersonalFile(name, pszLastName);
    RecordRide(path, kHourRecords, intervals);
    return path;
}

// A statement on a stored personal file.
inline void ExecuteInFile(const CString& path, LPCTSTR lpszSql)
{
    CDaoDatabase file;
    file.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
    file.Execute(lpszSql);
    file.Close();
}

// The ride's first seconds recorded into a new file with the force
// calibration a logger transfer stores (device 22000001, sensor 7,
// coefficients 1.5, 0.25, 0.001), the rider's weight 72.5 kg and the
// intervals added to its session (beside the whole-session one); saved.
inline CString RecordCalibratedRide(const char* name, int nSeconds, const std::vector<RideInterval>& intervals = {})
{
    const CString path = NewModelAPersonalFile(name);
    RecordRide(path, nSeconds * kRideRecordsPerSecond, intervals, [](CMOPFL_Session& session) {
        const CMOID_PFL_SignalContainer forceId("CD_FORCE");
        if (auto* pForce = dynamic_cast<CMOPFL_SignalContainer*>(session.FindDescendant(&forceId))) {
            pForce->m_nDeviceID = 22000001;
            pForce->m_nSensorID = 7;
            for (double dCoefficient : {1.5, 0.25, 0.001})
                pForce->m_Coefficients.Add(dCoefficient);
            pForce->SetModified(TRUE, FALSE, TRUE);
        }
    });
    ExecuteInFile(path, "UPDATE [General] SET Weight = 72.5");
    return path;
}

} // namespace testsupport
