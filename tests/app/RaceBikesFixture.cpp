/*
 * Runs races against simulated bikes of two models and reads back the commands the bikes received.
 * Each bike gets a running simulator, a transport the program can open (a port named in an
 * environment variable for model A, a shared folder behind the HID backend for model B) and an
 * entry in the program's device list. OpenLive makes a race and opens it through the menu command,
 * AwaitConnections then waits for the racers' bikes, and the counting methods look at what
 * arrived. TearDown takes back the variables and the backend, which belong to the whole process.
 */
#include "tests/app/RaceBikesFixture.h"

#include "config/CMOMVX_Devices.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "device/CCommWorkerFtdi.h"
#include "device/CHIDDeviceList.h"
#include "device/CMorvexCommunication.h"
#include "device/CPersonComHelper.h"
#include "platform/devices/HidApi.h"
#include "res/resource.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tests/support/ModelADeviceRecord.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::string RacerSerial(size_t i)
{
    // Index 0 gives "22000001", index 2 gives "22000003". Both models draw on this series.
    return std::to_string(22000001 + i);
}

CMorvexCommunication* CommunicationOf(CMORFL_Person* pRacer)
{
    // Null when the racer has no helper or one of another class. The result belongs to the
    // helper's holder and is only borrowed.
    auto* pHelper = dynamic_cast<CPersonComHelper*>(pRacer->GetComHelper());
    return pHelper != nullptr ? pHelper->GetHolder().GetCommunication() : nullptr;
}

} // namespace

void RaceBikesTest::BeforeStart()
{
    RaceDocumentTest::BeforeStart();
    // Comes after the base, so that m_raceMenu is the set of dialogs left in place.
    CShellDialogs::Set(&m_raceMenu);
}

void RaceBikesTest::TearDown()
{
    // The bikes are still running while the base tears down and are stopped only afterwards.
    RaceDocumentTest::TearDown();
    for (auto& pBike : m_bikesB)
        pBike->Stop();
    for (auto& pBike : m_bikesA)
        pBike->Stop();
    // Left behind, a variable would lead a later test with the same serial to the port of a
    // stopped bike.
    for (const std::string& serial : m_ftdiSerials)
        ::unsetenv(("MORVEX_FTDI_PORT_" + serial).c_str());
    // The folder has a name only if the HID transport was started. The backend is taken out before
    // the folder it works on is deleted.
    if (!m_hidFolder.empty()) {
        MvxHidSetBackend(nullptr);
        std::filesystem::remove_all(m_hidFolder);
    }
}

bool RaceBikesTest::AddModelABikes(int n)
{
    if (g_pMOMVX_Devices == nullptr)
        return false;
    g_pMOMVX_Devices->RemoveAllChildren(FALSE);
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
        bikesim::ModelABikeSim::Options options;
        m_bikesA.push_back(std::make_unique<bikesim::ModelABikeSim>(options));
        m_bikesA.back()->SetStreaming(false);
        // The bike is already in m_bikesA, so TearDown stops it even when the start fails.
        if (!m_bikesA.back()->Start())
            return false;
        const std::string serial = RacerSerial(i);
        m_ftdiSerials.push_back(serial);
        ::setenv(("MORVEX_FTDI_PORT_" + serial).c_str(), m_bikesA.back()->SlavePath().c_str(), 1);
        auto* pDevice = new CMOMVX_Device;
        testsupport::SetModelADevice(*pDevice, std::atoi(serial.c_str()));
        pDevice->m_bEnabled = TRUE;
        g_pMOMVX_Devices->InsertChild(pDevice, -1, FALSE);
    }
    return true;
}

bool RaceBikesTest::StartHidTransport()
{
    // One folder and backend serve all model B bikes; further calls change nothing.
    if (!m_hidFolder.empty())
        return true;
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/morvex-racebikes-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        return false;
    m_hidFolder = pattern;
    MvxHidSetBackend(MvxHidCreateSimBackend(pattern));
    MainFrame()->GetHidDevices().m_deviceTiming.dwOpenSleep = 1;
    return true;
}

CMOMVX_Device* RaceBikesTest::AddModelBBike(const std::string& serial)
{
    if (g_pMOMVX_Devices == nullptr || !StartHidTransport())
        return nullptr;
    m_bikesB.push_back(std::make_unique<bikesim::ModelBBikeSim>(m_hidFolder.string(), VendorB, ProductB, serial));
    if (!m_bikesB.back()->Start())
        return nullptr;
    auto* pDevice = new CMOMVX_Device;
    pDevice->m_strDeviceType = "DE_ZENTROVA_B";
    pDevice->m_strSerialNumber = serial.c_str();
    // The serial is kept as text and as a number, so it should consist of digits: atoi turns other
    // text into 0.
    pDevice->m_nSerialNumber = std::atoi(serial.c_str());
    pDevice->m_dwVendorID = VendorB;
    pDevice->m_dwProductID = ProductB;
    pDevice->m_nUSBType = USBTYPE_HID;
    pDevice->m_bEnabled = TRUE;
    // The program's device list, where the sends look the bike up.
    g_pMOMVX_Devices->InsertChild(pDevice, -1, FALSE);
    return pDevice;
}

bool RaceBikesTest::AddModelBBikes(int n)
{
    if (g_pMOMVX_Devices == nullptr || g_pMPA_ParametersSet == nullptr)
        return false;
    g_pMOMVX_Devices->RemoveAllChildren(FALSE);
    // The settings, the simulators and the device entries must all carry the same two ids.
    g_pMPA_ParametersSet->SetParameterInt(CMOMVX_Devices::ModelBVendorIdSetting, VendorB);
    g_pMPA_ParametersSet->SetParameterInt(CMOMVX_Devices::ModelBProductIdSetting, ProductB);
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
        CMOMVX_Device* pDevice = AddModelBBike(RacerSerial(i));
        if (pDevice == nullptr)
            return false;
        // AddModelBBike does not do this step, so a test that calls it directly has to see to the
        // HID device itself.
        MainFrame()->GetHidDevices().CreateDevice(VendorB, ProductB, pDevice->m_nSerialNumber);
    }
    return true;
}

CRFL_Document* RaceBikesTest::OpenLive(double dDistance, int nRacers, const char* pszSubDeviceType)
{
    const CString path = MakeRace(COleDateTime(2025, 4, 1, 8, 0, 0), dDistance, nRacers, pszSubDeviceType);
    RunAndSave(path, "Heat");
    // Set before the command, since SendMessage returns only after the handler has run.
    m_raceMenu.raceFiles = {path};
    MainFrame()->SendMessage(WM_COMMAND, ID_RACE, 0);
    Pump();
    return ActiveRace();
}

CRFL_Document* RaceBikesTest::OpenStored(const CString& strPath)
{
    m_raceMenu.foundRaces = {strPath};
    MainFrame()->SendMessage(WM_COMMAND, ID_RACE_OPEN_DATABASE, 0);
    Pump();
    return ActiveRace();
}

CRFL_Document* RaceBikesTest::ActiveRace()
{
    CMDIChildWnd* pFrame = MainFrame()->MDIGetActive();
    return pFrame != nullptr ? dynamic_cast<CRFL_Document*>(pFrame->GetActiveDocument()) : nullptr;
}

bool RaceBikesTest::AwaitConnections(const std::vector<CMORFL_Person*>& racers)
{
    for (size_t i = 0; i < racers.size(); ++i) {
        CMorvexCommunication* pCommunication = CommunicationOf(racers[i]);
        if (pCommunication == nullptr)
            return false;
        // Both models are indexed by the racer's own place, model A first: with two A bikes and
        // three B bikes, racer 2 waits for m_bikesB[2], not m_bikesB[0].
        if (i < m_bikesA.size()) {
            auto* pWorker = dynamic_cast<CCommWorkerFtdiEx*>(pCommunication->m_pWorker);
            if (pWorker == nullptr || !testsupport::PumpUntil([&] { return pWorker->IsListening(); }))
                return false;
        } else if (i < m_bikesB.size() && !m_bikesB[i]->WaitForConnection(10000)) {
            return false;
        }
    }
    return true;
}

int RaceBikesTest::CommandCountA(const bikesim::ModelABikeSim& bike, int nCommand)
{
    // Fetched once, so that begin and end belong to the same list.
    const std::vector<bikesim::ReceivedCommand> commands = bike.Commands();
    return static_cast<int>(std::count_if(commands.begin(), commands.end(),
                                          [&](const bikesim::ReceivedCommand& c) { return c.number == nCommand; }));
}

std::vector<std::vector<std::uint8_t>> RaceBikesTest::PayloadsA(const bikesim::ModelABikeSim& bike, int nCommand)
{
    std::vector<std::vector<std::uint8_t>> payloads;
    for (const bikesim::ReceivedCommand& c : bike.Commands())
        if (c.number == nCommand)
            payloads.push_back(c.payload);
    return payloads;
}

std::vector<bikesim::HidReport> RaceBikesTest::CommandsB(const bikesim::ModelBBikeSim& bike, int nCommand)
{
    std::vector<bikesim::HidReport> found;
    for (const bikesim::HidReport& report : bike.ReceivedReports())
        if (report[2] == nCommand)
            found.push_back(report);
    return found;
}

int RaceBikesTest::CommandCount(size_t i, int nCommand) const
{
    if (i < m_bikesA.size())
        return CommandCountA(*m_bikesA[i], nCommand);
    if (i < m_bikesB.size())
        return static_cast<int>(CommandsB(*m_bikesB[i], nCommand).size());
    // No bike at this index looks the same as a bike that never got the command.
    return 0;
}
