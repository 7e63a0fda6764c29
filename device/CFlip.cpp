#include "device/CFlip.h"

#include "device/DeviceMessages.h"
#include "device/FlipBinding.h"
#include "platform/afx/CWnd.h"
#include "platform/isp/Atisp.h"
#include "platform/isp/IntelHex.h"

#include <functional>

namespace {

constexpr LPARAM kCaption = 1;
constexpr LPARAM kOutcome = 0;
constexpr int kBaudRate = 115200;
constexpr LPCTSTR kPass = "PASS\r\n";
constexpr LPCTSTR kFail = "FAIL\r\n";

}  // namespace

BOOL CFlip::LoadFlipLibrary()
{
    m_bLibraryLoaded = FlipBinding::Get().Bind();
    return m_bLibraryLoaded;
}

void CFlip::Log(LPCTSTR lpszText, LPARAM lKind) const
{
    // Sent, not posted: the line is shown before the next step starts.
    if (m_pLogWindow != nullptr && m_pLogWindow->GetSafeHwnd() != nullptr)
        m_pLogWindow->SendMessage(WM_COMM_PROGRESS_STEP, reinterpret_cast<WPARAM>(lpszText), lKind);
}

BOOL CFlip::Upload(LPCTSTR lpszPort, LPCTSTR lpszHexFile, LPCTSTR /*lpszUnused*/)
{
    if (!m_bLibraryLoaded && !LoadFlipLibrary())
        return FALSE;

    // The whole file before anything touches the bike: erasing first and
    // finding a bad line afterwards would leave it without firmware.
    isp::CHexImage image;
    isp::HexFault fault;
    if (!isp::ReadHexFile(lpszHexFile, IspDeviceFlashSize(IspDeviceModelA), image, fault)) {
        Log("Checking HEX file\t\t\t\t\t", kCaption);
        Log(kFail, kOutcome);
        const CString reason = fault.Describe() + "\r\n";
        Log(reason, kOutcome);
        return FALSE;
    }

    const FlipBinding& isp = FlipBinding::Get();
    struct Step {
        LPCTSTR lpszCaption;
        std::function<int()> fnCall;
        bool bCancelOnFailure;
    };
    const Step steps[] = {
        {"Initializing\t\t\t\t\t", [&] { return isp.ispInit(); }, false},
        {"Device selection\t\t\t\t\t", [&] { return isp.ispSelectDevice(IspDeviceModelA); }, false},
        {"Hardware selection\t\t\t\t", [&] { return isp.ispSelectCommHardware(IspHardwareRs232); }, false},
        {"Opening port\t\t\t\t\t", [&] { return isp.ispOpenRs232Port(lpszPort, kBaudRate); }, false},
        {"Synchronizing target\t\t\t\t", [&] { return isp.ispSyncTarget(); }, true},
        {"Erasing FLASH\t\t\t\t\t", [&] { return isp.ispEraseDevice(); }, true},
        {"Blank checking FLASH memory\t\t\t", [&] { return isp.ispBlankCheckDevice(); }, true},
        {"Parsing HEX file\t\t\t\t\t", [&] { return isp.ispParseHexFile(lpszHexFile, &image); }, true},
        {"Programming FLASH\t\t\t\t", [&] { return isp.ispProgramDevice(); }, true},
        {"Starting application\t\t\t\t", [&] { return isp.ispEnterAppliMode(0, 0); }, true},
    };
    for (const Step& step : steps) {
        Log(step.lpszCaption, kCaption);
        if (step.fnCall() == 0) {
            Log(kFail, kOutcome);
            if (step.bCancelOnFailure)
                isp.ispCancel();
            return FALSE;
        }
        Log(kPass, kOutcome);
    }
    isp.ispCancel();
    return TRUE;
}
