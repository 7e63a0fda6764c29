#pragma once
// A ride on a simulated bike in the real main frame: the bike arrives
// (model A on a pseudo-terminal, model B over the simulated HID
// transport), a rider's file for the model, and the scripted ride's
// records given to the program a chunk at a time, on the message clock.

#include "config/CMOMVX_Devices.h"
#include "config/CurrentSubdevice.h"
#include "db/CDB_PFL.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "device/CHIDDeviceList.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/COpenFileHelper.h"
#include "platform/devices/DeviceNotification.h"
#include "platform/devices/HidApi.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Timers.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Recall.h"
#include "tests/app/PersonFileFrameFixture.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tools/bikesim/ModelABikeSim.h"
#include "tools/bikesim/ModelBBikeSim.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <memory>
#include <string>
#include <vector>

namespace liveride {

struct BikeModel {
    const char* name;
    const char* subDeviceType;
    const char* pageClass;
    const char* serial;
    int nRecords;        // records of the scripted ride
    int nRevolutions;    // its crank revolutions
    int nChunk;          // records given to the bike at a time
};

// Model A: 20 s at 90 rpm, 100 records a second. Model B: the bike's own
// ride, 50 records a stroke, four records a report.
inline const BikeModel kModelA = {"A", "SDE_ZENTROVA", "CPFL_View_Signals_Monitor_ZentRova", "22000001", 2000, 30, 100};
inline const BikeModel kModelB = {"B", "SDE_ZENTROVA_B", "CPFL_View_Signals_Monitor_ZentRovaB", "25000001", 1000, 20, 100};

// By the name's text: the same literal may sit at two addresses (a
// sanitized build keeps each translation unit's own).
inline bool IsModelA(const BikeModel& model)
{
    return std::string_view(model.name) == kModelA.name;
}

inline const std::vector<bikesim::RideSegment> kRideA = {{20, 90, 600, 120}};
constexpr WORD kVendorB = 0x1209;
constexpr WORD kProductB = 0x0001;

// A stored personal file read as the recall reads it, under the list;
// null when it cannot be made.
inline CMOPFL_Recall* LoadStoredFile(CMOPFL_RecallFiles& list, const std::filesystem::path& path,
                                     const char* pszSubDeviceType)
{
    auto* pFile = dynamic_cast<CMOPFL_Recall*>(CreateObjectByTypeId(3121, CString(path.string().c_str())));
    if (pFile == nullptr)
        return nullptr;
    list.InsertChild(pFile, -1, FALSE);
    COpenFile entry;
    entry.m_strSubDeviceType = pszSubDeviceType;
    CMOII_PFL info(&entry);
    pFile->Init(&info);
    pFile->Load(-1);
    return pFile;
}

class LiveRideTest : public PersonFileFrameTest {
protected:
    void BeforeStart() override
    {
        devnotify::EnableUdevMonitor(FALSE);
        user::ResetInputState();
        CShellDialogs::Set(&m_dialogs);
    }
    void SetUp() override
    {
        PersonFileFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        UseProgramsOwnPages();
        user::SetManualMessageClock(true);
    }
    void TearDown() override
    {
        user::SetManualMessageClock(false);
        if (m_bikeB) {
            CHIDDeviceList::Install(nullptr);
            m_bikeB->Stop();
            MvxHidSetBackend(nullptr);
            std::filesystem::remove_all(m_hidFolder);
        }
        PersonFileFrameTest::TearDown();
        m_bikeB.reset();
        if (m_bikeA) {
            m_bikeA->Stop();
            ::unsetenv(("MORVEX_FTDI_PORT_" + std::string(kModelA.serial)).c_str());
        }
        m_bikeA.reset();
        user::ResetInputState();
        devnotify::EnableUdevMonitor(TRUE);
    }

    static bool HasBike(const char* pszSerial)
    {
        for (int i = 0; g_pMOMVX_Devices != nullptr && i < g_pMOMVX_Devices->GetChildCount(); ++i)
            if (auto* pDevice = dynamic_cast<CMOMVX_Device*>(g_pMOMVX_Devices->ChildAt(i)))
                if (pDevice->m_strSerialNumber == pszSerial)
                    return true;
        return false;
    }

    // The bike plugged in: its notice, then the driver's settle time on the
    // message clock. Model A rides rideA.
    bool BikeArrives(const BikeModel& model, const bikesim::Ride& rideA = bikesim::Ride(kRideA))
    {
        devnotify::DeviceEvent event;
        event.bArrival = TRUE;
        event.classGuid = GUID_DEVINTERFACE_USB_DEVICE;
        if (IsModelA(model)) {
            bikesim::ModelABikeSim::Options options;
            options.ride = rideA;
            m_bikeA = std::make_unique<bikesim::ModelABikeSim>(options);
            m_bikeA->SetStreaming(false);
            if (!m_bikeA->Start())
                return false;
            ::setenv(("MORVEX_FTDI_PORT_" + std::string(model.serial)).c_str(), m_bikeA->SlavePath().c_str(), 1);
            event.strName = devnotify::MakeUsbInterfaceName(0x0403, 0x6001, model.serial);
        } else {
            g_pMPA_ParametersSet->SetParameter(CMOMVX_Devices::ModelBVendorIdSetting, "0x1209");
            g_pMPA_ParametersSet->SetParameter(CMOMVX_Devices::ModelBProductIdSetting, "0x0001");
            char pattern[] = "/tmp/mvx-e2e60-XXXXXX";
            if (::mkdtemp(pattern) == nullptr)
                return false;
            m_hidFolder = pattern;
            m_bikeB = std::make_unique<bikesim::ModelBBikeSim>(m_hidFolder.string(), kVendorB, kProductB,
                                                               model.serial);
            if (!m_bikeB->Start())
                return false;
            MvxHidSetBackend(MvxHidCreateSimBackend(m_hidFolder.string().c_str()));
            MainFrame()->GetHidDevices().m_deviceTiming.dwOpenSleep = 1;
            event.strName = devnotify::MakeUsbInterfaceName(kVendorB, kProductB, model.serial);
        }
        devnotify::InjectDeviceEvent(event);
        Pump();
        user::AdvanceMessageClock(2000);
        Pump();
        if (m_bikeB && !m_bikeB->WaitForConnection(10000))
            return false;
        return testsupport::PumpUntil([&] { return HasBike(model.serial); });
    }

    // Records [nFirst, nFirst + n) of the ride to the program, as the bike
    // sends them.
    void Feed(const BikeModel& model, int nFirst, int n)
    {
        if (m_bikeA) {
            m_bikeA->WriteRaw(bikesim::EncodeLiveMessages(bikesim::Ride(kRideA), 100, 40, nFirst, n));
            return;
        }
        for (int r = nFirst; r < nFirst + n; r += 4) {
            bikesim::ModelBSample samples[4];
            for (int k = 0; k < 4; ++k)
                samples[k] = bikesim::ModelBRideSample(r + k);
            m_bikeB->QueueReport(bikesim::ModelBLiveReport(samples));
        }
        (void)model;
    }

    // "Monitor..." by its keys, the bike of that serial and a new file of
    // that path answered; the frame that opened, or null.
    CPFL_CldFrm* OpenMonitorFrame(const char* pszSerial, const CString& strNewFile)
    {
        m_dialogs.serial = pszSerial;
        m_dialogs.newFile = strNewFile;
        user::InjectKey(VK_CONTROL, true);
        CHeadlessDisplay::PressKey(VK_RETURN);
        user::InjectKey(VK_CONTROL, false);
        Pump();
        return dynamic_cast<CPFL_CldFrm*>(MainFrame()->MDIGetActive());
    }

    // The bike arrived, "Monitor..." answered with it and a new file of the
    // rider for its model, and the live signals page shown; null when a step failed.
    CPFL_View_Signals_Monitor* OpenLiveSignals(const BikeModel& model)
    {
        SetCurrentSubdevice(g_pMPA_SubDevicesSet->GetSubDeviceId(model.subDeviceType), TRUE);
        Pump();
        if (!BikeArrives(model))
            return nullptr;
        CPFL_CldFrm* pFrame = OpenMonitorFrame(model.serial, RiderFile(model));
        if (pFrame == nullptr)
            return nullptr;
        if (pFrame->GetShownPageId() != 1u)
            pFrame->SwitchView(1, TRUE, TRUE);
        return dynamic_cast<CPFL_View_Signals_Monitor*>(pFrame->GetSignalsView());
    }

    // F5 on the window with the focus: whether the live signals page then
    // monitors, once the bike's information came.
    static bool PressF5On(CWnd& focus, const CPFL_View_Signals_Monitor& signals)
    {
        focus.SetFocus();
        Pump();
        CHeadlessDisplay::PressKey(VK_F5);
        Pump();
        return testsupport::PumpUntil([&] { return signals.IsMonitoring() != FALSE; });
    }

    // The bike of the model arrived, "Monitor..." on a new file of its
    // rider and F5 on the signals page: the frame, monitoring, or null.
    CPFL_CldFrm* StartRide(const BikeModel& model)
    {
        SetCurrentSubdevice(g_pMPA_SubDevicesSet->GetSubDeviceId(model.subDeviceType), TRUE);
        Pump();
        if (!BikeArrives(model))
            return nullptr;
        auto* pFrame = OpenMonitorFrame(model.serial, RiderFile(model));
        auto* pSignals = pFrame != nullptr ? dynamic_cast<CPFL_View_Signals_Monitor*>(pFrame->GetSignalsView()) : nullptr;
        if (pSignals == nullptr || pFrame->GetDocumentKind() != 16u)
            return nullptr;
        if (pFrame->GetShownPageId() != 1u)
            pFrame->SwitchView(1, TRUE, TRUE);
        return PressF5On(*pSignals, *pSignals) ? pFrame : nullptr;
    }

    // A file of the rider for the model.
    CString RiderFile(const BikeModel& model)
    {
        const CString strPath = MakePersonalFileIn(m_dir, "Ride.pdb", "Dal");
        CDaoDatabase db;
        db.Open(strPath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        db.Execute("UPDATE [GENERAL] SET SubDeviceType = ?1", {COleVariant(model.subDeviceType)});
        db.Close();
        return strPath;
    }

    // The rider's file in the folder after the close, under the standard
    // name the close gave it; empty when no file of the rider has that name.
    std::filesystem::path SavedFile() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(m_dir / "PersonalFiles"))
            if (entry.is_regular_file() && entry.path().extension() == ".pdb" &&
                entry.path().filename().string().find("_Dal_") != std::string::npos) {
                CDB_PFL file(entry.path().string().c_str(), FALSE);
                if (file.GetStandardFileName() == CString(entry.path().filename().string().c_str()))
                    return entry.path();
            }
        return {};
    }

    // Closes the frame answering Yes to the save question; the questions
    // asked.
    std::vector<CString> CloseSaving(CWnd& frame)
    {
        m_ui.Clear();
        m_ui.questionAnswers = {QuestionAnswer::Yes};
        const HWND hFrame = frame.GetSafeHwnd();
        ::PostMessage(hFrame, WM_CLOSE, 0, 0);
        Pump();
        EXPECT_FALSE(::IsWindow(hFrame));
        std::vector<CString> questions;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox))
            questions.push_back(call.text);
        return questions;
    }

    CMonitorDialogs m_dialogs;
    std::unique_ptr<bikesim::ModelABikeSim> m_bikeA;
    std::unique_ptr<bikesim::ModelBBikeSim> m_bikeB;
    std::filesystem::path m_hidFolder;
};

// A rider's file as stored, loaded as a recall document loads it.
class StoredRiderFile {
public:
    StoredRiderFile(const std::filesystem::path& path, const BikeModel& model)
        : pFile(LoadStoredFile(m_list, path, model.subDeviceType))
    {
    }
    // The last samples of its whole-session intervals.
    std::vector<int> WholeSessionEnds() const
    {
        const CMOID intervalId(CMOPFL_Interval::TypeId, 0);
        std::vector<int> ends;
        for (CMorvexObj* p = pFile != nullptr ? pFile->NextDescendant(&intervalId, -1, nullptr) : nullptr;
             p != nullptr; p = pFile->NextDescendant(&intervalId, -1, p))
            if (auto* pInterval = dynamic_cast<CMOPFL_Interval*>(p); pInterval != nullptr && pInterval->m_nID == 0)
                ends.push_back(pInterval->m_nEndSample);
        return ends;
    }

private:
    CMOPFL_RecallFiles m_list;   // first: it owns the file

public:
    CMOPFL_Recall* pFile = nullptr;
};

// A ride whose broadcasts a receiver of the test hears for the whole test.
template <class Watch>
class WatchedRideTest : public LiveRideTest {
protected:
    void SetUp() override
    {
        LiveRideTest::SetUp();
        if (HasFatalFailure())
            return;
        AddBroadcastDialog(&m_watch);
    }
    void TearDown() override
    {
        RemoveBroadcastDialog(&m_watch);
        LiveRideTest::TearDown();
    }

    Watch m_watch;
};

}  // namespace liveride
