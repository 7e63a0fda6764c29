// The sensor calibration opened by the live signals page of a monitor
// frame on the simulated model-A bike: it works on the page's own
// communication, leaves it open, and the page rides on it afterwards.

#include "device/CComHelper.h"
#include "dialogs/CMorvexPFLDialogs.h"
#include "dialogs/calibration/CDlgMAI_Calib.h"
#include "tests/app/LiveRideFixture.h"
#include "tests/app/ModalDialogProbe.h"

#include <functional>

namespace {

using liveride::kModelA;

using CModalProbe = testsupport::CModalDialogProbe<CDlgMAI_Calib>;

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
    ASSERT_TRUE(probe.Create());
    probe.probe = [&](CDlgMAI_Calib& d) {
        EXPECT_FALSE(d.m_bOwnHelper);
        EXPECT_EQ(d.GetCommunication(), pCommunication) << "the page's own";
        EXPECT_EQ(pCommunication->GetTargetHwnd(), d.GetSafeHwnd()) << "its packets come to the dialog";
        EXPECT_EQ(d.m_nDeviceId, 6) << "the device of the file";
    };
    CMorvexPFLDialogs dialogs;
    CPFLDialogs* pPrevious = CPFLDialogs::Set(&dialogs);
    probe.Arm();
    pSignals->OnSensorsCalibration();
    CPFLDialogs::Set(pPrevious);
    EXPECT_TRUE(probe.bRan);
    EXPECT_EQ(pSignals->GetCommunication(), pCommunication) << "left open";
    EXPECT_EQ(pCommunication->GetTargetHwnd(), pSignals->GetSafeHwnd()) << "taken back";
    EXPECT_TRUE(PressF5On(*pSignals, *pSignals)) << "F5 rides on the same device";
    probe.DestroyWindow();
}

} // namespace
