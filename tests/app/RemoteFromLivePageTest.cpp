// The remote control opened by the live signals page of a monitor frame
// with "Remote...": it works on the page's own communication, with
// "Autodetect" off, reads the bike's clock, leaves the device open, and
// the page rides on it afterwards.

#include "device/CComHelper.h"
#include "dialogs/CMorvexPFLDialogs.h"
#include "dialogs/remote/CDlgMAI_Remote.h"
#include "res/resource.h"
#include "tests/app/LiveRideFixture.h"
#include "tests/app/ModalDialogProbe.h"


namespace {

using liveride::kModelA;
using liveride::kModelB;

using CRemoteProbe = testsupport::CModalDialogProbe<CDlgMAI_Remote>;

class RemoteFromLivePageTest : public liveride::LiveRideTest {
protected:
    // "Remote..." on the page with the program's own dialogs; the probe
    // acts on the dialog that opens.
    static void PressRemote(CPFL_View_Signals_Monitor& page, CRemoteProbe& probe)
    {
        CMorvexPFLDialogs dialogs;
        CPFLDialogs* pPrevious = CPFLDialogs::Set(&dialogs);
        probe.Arm();
        page.SendMessage(WM_COMMAND, ID_REMOTE);
        CPFLDialogs::Set(pPrevious);
        EXPECT_TRUE(probe.bRan);
    }
    // "Remote..." on the page; the probe sees the dialog with the bike's
    // clock shown.
    void RunRemote(const liveride::BikeModel& model)
    {
        CPFL_View_Signals_Monitor* pSignals = OpenLiveSignals(model);
        ASSERT_NE(pSignals, nullptr);
        ASSERT_TRUE(PressF5On(*pSignals, *pSignals));
        pSignals->StopMonitoring();
        Pump();
        CMorvexCommunication* pCommunication = pSignals->GetCommunication();
        ASSERT_NE(pCommunication, nullptr);

        CRemoteProbe probe;
        ASSERT_TRUE(probe.Create());
        probe.probe = [&](CDlgMAI_Remote& d) {
            EXPECT_TRUE(d.helperGiven);
            EXPECT_EQ(d.GetCommunication(), pCommunication) << "the page's own";
            EXPECT_EQ(pCommunication->GetTargetHwnd(), d.GetSafeHwnd()) << "its packets come to the dialog";
            EXPECT_FALSE(d.GetDlgItem(IDC_MAI_REMOTE_AUTODETECT)->IsWindowEnabled());
            user::AdvanceMessageClock(CDlgMAI_Remote::StartDelay);
            Pump();
            EXPECT_TRUE(testsupport::PumpUntil([&] { return !d.dateText.IsEmpty() && !d.versionText.IsEmpty(); }))
                << "the bike's clock and version";
        };
        PressRemote(*pSignals, probe);
        EXPECT_EQ(pSignals->GetCommunication(), pCommunication) << "left open";
        EXPECT_EQ(pCommunication->GetTargetHwnd(), pSignals->GetSafeHwnd()) << "taken back";
        EXPECT_TRUE(PressF5On(*pSignals, *pSignals)) << "F5 rides on the same device";
        probe.DestroyWindow();
    }
};

TEST_F(RemoteFromLivePageTest, ModelA)
{
    RunRemote(kModelA);
    ASSERT_TRUE(m_bikeA);
    EXPECT_TRUE(m_bikeA->WaitForCommand(16, 0));
}

TEST_F(RemoteFromLivePageTest, ModelB)
{
    RunRemote(kModelB);
    ASSERT_TRUE(m_bikeB);
    bool bAsked = false;
    for (const bikesim::HidReport& report : m_bikeB->ReceivedReports())
        bAsked = bAsked || report[2] == bikesim::ModelBBikeSim::ClockAndVersionCommand;
    EXPECT_TRUE(bAsked);
}

} // namespace

namespace {

// A page whose device is not open (it failed to open, or was closed): the
// remote opens the bike on the page's helper, which the page rides on after.
TEST_F(RemoteFromLivePageTest, AClosedDeviceIsOpenedOnThePagesHelper)
{
    CPFL_View_Signals_Monitor* pSignals = OpenLiveSignals(kModelA);
    ASSERT_NE(pSignals, nullptr);
    CComHelper* pHelper = pSignals->m_pMonitorDocument->GetComHelper();
    ASSERT_NE(pHelper, nullptr);
    pHelper->Close();
    CRemoteProbe probe;
    ASSERT_TRUE(probe.Create());
    probe.probe = [&](CDlgMAI_Remote& d) {
        ASSERT_NE(d.GetCommunication(), nullptr);
        EXPECT_NE(d.GetCommunication()->m_pWorker, nullptr) << "opened";
        user::AdvanceMessageClock(CDlgMAI_Remote::StartDelay);
        Pump();
        EXPECT_TRUE(testsupport::PumpUntil([&] { return !d.versionText.IsEmpty(); }));
    };
    PressRemote(*pSignals, probe);
    EXPECT_EQ(pSignals->GetCommunication()->GetTargetHwnd(), pSignals->GetSafeHwnd()) << "taken back";
    EXPECT_TRUE(PressF5On(*pSignals, *pSignals));
    probe.DestroyWindow();
}

} // namespace
