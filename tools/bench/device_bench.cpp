// Timings of the model-A receive path, run by hand:
//   morvex_device_bench [--benchmark_filter=...]
// Decode: live messages of a scripted ride through ParseByte and
// ProcessMessage into the ring, on one core; items per second are messages
// per second (the bike sends 200).
// Latency: one live message of the simulated bike on a pseudo-terminal,
// from the moment its last byte is written to the moment the target
// window's procedure handles its WM_COMM_PACKET, through the FTDI worker's
// listener and the window's message queue (headless display).
// Logger transfer: a logged hour of the simulated bike's log card over the
// pseudo-terminal at the adapter's 115200 baud, from the request to the
// end message, beside the time its bytes need on that line.

#include "device/CComHelper.h"
#include "device/CCommunicationZentRova.h"
#include "device/DeviceMessages.h"
#include "config/CMOMVX_Devices.h"
#include "platform/afx/CWnd.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/devices/Ftd2xx.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tools/bikesim/ModelABikeSim.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kStreamMessages = 3000;

// One ring's worth of live messages as the adapter delivers them.
std::string RideStream()
{
    const bikesim::Ride ride;
    std::string bytes;
    for (int i = 0; i < kStreamMessages; ++i) {
        const bikesim::RideSample s = ride.SampleAt(i, 200, 40);
        const int switches = (s.leftPedal ? 1 : 0) | (s.rightPedal ? 2 : 0) | ((s.heartRate & 0xFF) << 2);
        bytes += bikesim::EncodeMessage(bikesim::ModelABikeSim::LiveMessageId, {s.force, switches, 0, 0});
    }
    return bytes;
}

void BM_ModelADecode(benchmark::State& state)
{
    const std::string stream = RideStream();
    CCommunicationZentRova communication;
    DWORD dwParserState = 0;
    int nMessages = 0;
    for (auto _ : state) {
        for (const char ch : stream) {
            CommPacketSlot* pSlot = communication.CurrentSlot();
            if (communication.ParseByte(static_cast<BYTE>(ch), pSlot->words, pSlot->records, &dwParserState) != 1)
                continue;
            benchmark::DoNotOptimize(communication.ProcessMessage(pSlot, static_cast<int>(stream.size())));
            communication.AdvanceRing();
            ++nMessages;
        }
    }
    if (nMessages != kStreamMessages * static_cast<int>(state.iterations()))
        state.SkipWithError("not every message was decoded");
    state.SetItemsProcessed(nMessages);
    state.SetBytesProcessed(static_cast<int64_t>(stream.size()) * state.iterations());
}
BENCHMARK(BM_ModelADecode);

using Clock = std::chrono::steady_clock;

// The simulated bike's adapter as the device list describes it.
void DescribeModelADevice(CMOMVX_Device& device, int nSerial)
{
    device.m_strSerialNumber = std::to_string(nSerial).c_str();
    device.m_nSerialNumber = nSerial;
    device.m_strDeviceType = "DE_ZENTROVA";
    device.m_dwVendorID = FTDI_VENDOR_ID;
    device.m_dwProductID = FTDI_PRODUCT_ID;
}

HWND CreateTarget(LPCTSTR lpszClass, WNDPROC pfnProc)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = pfnProc;
    wc.lpszClassName = lpszClass;
    RegisterClass(&wc);
    return CreateWindowEx(0, lpszClass, "target", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

Clock::time_point g_handled;
int g_nPackets = 0;

LRESULT TargetProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMM_PACKET) {
        g_handled = Clock::now();
        ++g_nPackets;
        return 0;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

// Waits in the window's message loop for the next packet; FALSE when the
// guard timer comes first.
bool WaitForPacket(HWND hWnd)
{
    constexpr UINT_PTR kGuardTimer = 1;
    const int nBefore = g_nPackets;
    SetTimer(hWnd, kGuardTimer, 2000, nullptr);
    MSG msg;
    bool bArrived = false;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        if (msg.message == WM_TIMER && msg.wParam == kGuardTimer)
            break;
        DispatchMessage(&msg);
        if (g_nPackets != nBefore) {
            bArrived = true;
            break;
        }
    }
    KillTimer(hWnd, kGuardTimer);
    return bArrived;
}

void BM_ModelAPacketLatency(benchmark::State& state)
{
    constexpr int kSerial = 22000042;
    if (GetHeadlessDisplay() == nullptr) {
        state.SkipWithError("no headless display");
        return;
    }
    const HWND hWnd = CreateTarget("DeviceBenchTarget", &TargetProc);

    bikesim::ModelABikeSim::Options options;
    options.samplesPerSecond = 0;   // only the messages the loop asks for
    bikesim::ModelABikeSim bike(options);
    if (hWnd == nullptr || !bike.Start()) {
        state.SkipWithError("no window or no pseudo-terminal");
        return;
    }
    const std::string variable = "MORVEX_FTDI_PORT_" + std::to_string(kSerial);
    ::setenv(variable.c_str(), bike.SlavePath().c_str(), 1);

    CMOMVX_Device device;
    DescribeModelADevice(device, kSerial);
    {
        CComHelper helper;
        if (!helper.Open(&device.GetMutex(), CWnd::FromHandle(hWnd), nullptr, &device, 0)) {
            state.SkipWithError("the simulated bike did not open");
        } else {
            // The first message also waits for the listener to be up.
            bike.Emit(1);
            WaitForPacket(hWnd);
            for (auto _ : state) {
                bike.Emit(1);
                const Clock::time_point written = Clock::now();
                if (!WaitForPacket(hWnd)) {
                    state.SkipWithError("a message did not arrive within 2 s");
                    break;
                }
                state.SetIterationTime(std::chrono::duration<double>(g_handled - written).count());
            }
            helper.Close();
        }
    }
    ::unsetenv(variable.c_str());
    DestroyWindow(hWnd);
    AfxDeleteTempMaps();
}
BENCHMARK(BM_ModelAPacketLatency)->UseManualTime()->Unit(benchmark::kMicrosecond);

int g_nLastPacketId = 0;

LRESULT TransferTargetProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMM_PACKET) {
        g_nLastPacketId = reinterpret_cast<const CommPacketSlot*>(wParam)->words[2];
        return 0;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

void BM_ModelALoggerTransferHour(benchmark::State& state)
{
    constexpr int kSerial = 22000043;
    constexpr int kRecords = 3600 * 100;
    const HWND hWnd = CreateTarget("TransferBenchTarget", &TransferTargetProc);
    bikesim::LoggedSession hour;
    for (int i = 0; i < kRecords; ++i)
        hour.records.push_back({(i * 37) % 1024, (i / 40) % 2 == 1, (i / 45) % 2 == 1, i % 16});
    bikesim::ModelABikeSim::Options options;
    options.samplesPerSecond = 0;
    options.logCard = {hour};
    bikesim::ModelABikeSim bike(options);
    if (hWnd == nullptr || GetHeadlessDisplay() == nullptr || !bike.Start()) {
        state.SkipWithError("no window or no pseudo-terminal");
        return;
    }
    const double dLineSeconds = static_cast<double>(bikesim::EncodeLoggedSession(hour).size()) * 10.0 / 115200.0;
    const std::string variable = "MORVEX_FTDI_PORT_" + std::to_string(kSerial);
    ::setenv(variable.c_str(), bike.SlavePath().c_str(), 1);
    CMOMVX_Device device;
    DescribeModelADevice(device, kSerial);
    {
        CComHelper helper;
        auto* pComm = helper.Open(&device.GetMutex(), CWnd::FromHandle(hWnd), nullptr, &device, 0)
                          ? dynamic_cast<CCommunicationZentRova*>(helper.GetCommunication())
                          : nullptr;
        if (pComm == nullptr) {
            state.SkipWithError("the simulated bike did not open");
        } else {
            for (auto _ : state) {
                CTransferHelper request;
                request.m_nByteLength = 2 * kRecords;
                request.m_nSampleRate = 100;
                pComm->PrepareTransfer(request);
                g_nLastPacketId = 0;
                const BYTE index = 0;
                const Clock::time_point started = Clock::now();
                pComm->SendCommand(FALSE, bikesim::ModelABikeSim::TransferSessionCommand, TRUE, &index, 1);
                MSG msg;
                while (g_nLastPacketId != COMMMSG_TRANSFER_END && GetMessage(&msg, nullptr, 0, 0))
                    DispatchMessage(&msg);
                const double dSeconds = std::chrono::duration<double>(Clock::now() - started).count();
                state.SetIterationTime(dSeconds);
                state.counters["line_s"] = dLineSeconds;
                state.counters["over_line_pct"] = 100.0 * (dSeconds - dLineSeconds) / dLineSeconds;
                state.counters["words"] = pComm->m_nReceivedWords;
            }
            helper.Close();
        }
    }
    ::unsetenv(variable.c_str());
    DestroyWindow(hWnd);
    AfxDeleteTempMaps();
}
BENCHMARK(BM_ModelALoggerTransferHour)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}

BENCHMARK_MAIN();
