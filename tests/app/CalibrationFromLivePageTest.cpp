// The sensor calibration opened by the live signals page of a monitor
// frame on the simulated model-A bike: it works on the page's own
// communication, leaves it open, and the page rides on it afterwards.

#include "device/CComHelper.h"
#include "dialogs/CMorvexPFLDialogs.h"
#include "dialogs/calibration/CDlgMAI_Calib.h"
#include "tests/app/LiveRideFixture.h"

#include <functional>

namespace {

using liveride::kModelA;

// Acts on the dialog that is active once its modal loop runs.
class CModalProbe : public CWnd {
public:
    static constexpr UINT kProbe = WM_APP + 0x3A7;
    std::function<void(CDlgMAI_Calib&)> probe;
    bool bRan = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kProbe)
            return CWnd::WindowProc(message, wParam, lParam);
        if (auto* pDialog = dynamic_cast<CDlgMAI_Calib*>(CWnd::FromHandle(::GetActiveWindow()))) {
            bRan = true;
            probe(*pDialog);
            pDialog->EndDialog(IDCANCEL);
        }
        return 0;
    }
};

class CalibrationFromLivePageTest : public liveride::LiveRideTest {};

TEST_F(CalibrationFromLivePageTest, TheCalibrationWorksOnThePagesHelperWhichRidesOnAfterwards)
{
    CPFL_View_Signals_Monitor* pSignals = OpenLiveSignals(kModelA);
    ASSERT_NE(pSignals, nullptr);
    ASSERT_TRUE(PressF5On(*pSignals, *pSignals));
    pSignals->StopMonitoring();
    Pump();
    CMorvexCommunication* pCommunication = pSignals->GetCommunication();
    ASSERT_NE(pCommunication, nullptr);

    CModalProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, nullptr, "Probe", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    probe.probe = [&](CDlgMAI_Calib& d) {
        EXPECT_FALSE(d.m_bOwnHelper);
        EXPECT_EQ(d.GetCommunication(), pCommunication) << "the page's own";
        EXPECT_EQ(pCommunication->GetTargetHwnd(), d.GetSafeHwnd()) << "its packets come to the dialog";
        EXPECT_EQ(d.m_nDeviceId, 6) << "the device of the file";
    };
    CMorvexPFLDialogs dialogs;
    CPFLDialogs* pPrevious = CPFLDialogs::Set(&dialogs);
    probe.PostMessage(CModalProbe::kProbe);
    pSignals->OnSensorsCalibration();
    CPFLDialogs::Set(pPrevious);
    EXPECT_TRUE(probe.bRan);
    EXPECT_EQ(pSignals->GetCommunication(), pCommunication) << "left open";
    EXPECT_EQ(pCommunication->GetTargetHwnd(), pSignals->GetSafeHwnd()) << "taken back";
    EXPECT_TRUE(PressF5On(*pSignals, *pSignals)) << "F5 rides on the same device";
    probe.DestroyWindow();
}

} // namespace
