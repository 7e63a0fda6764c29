// The remote control opened by the live signals page of a monitor frame
// with "Remote...": it works on the page's own communication, with
// "Autodetect" off, reads the bike's clock, leaves the device open, and
// the page rides on it afterwards.

#include "device/CComHelper.h"
#include "dialogs/CMorvexPFLDialogs.h"
#include "dialogs/remote/CDlgMAI_Remote.h"
#include "res/resource.h"
#include "tests/app/LiveRideFixture.h"

#include <functional>

namespace {

using liveride::kModelA;
using liveride::kModelB;

// Acts on the remote dialog once its modal loop runs, then closes it.
class CRemoteProbe : public CWnd {
public:
    static constexpr UINT kProbe = WM_APP + 0x3A8;
    std::function<void(CDlgMAI_Remote&)> probe;
    bool bRan = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kProbe)
            return CWnd::WindowProc(message, wParam, lParam);
        auto* pDialog = dynamic_cast<CDlgMAI_Remote*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        if (pDialog == nullptr) {
            PostMessage(kProbe);
            return 0;
        }
        bRan = true;
        probe(*pDialog);
        pDialog->SendMessage(WM_COMMAND, IDCANCEL);
        return 0;
    }
};

class RemoteFromLivePageTest : public liveride::LiveRideTest {
protected:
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
        ASSERT_TRUE(probe.CreateEx(0, nullptr, "Probe", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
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
        CMorvexPFLDialogs dialogs;
        CPFLDialogs* pPrevious = CPFLDialogs::Set(&dialogs);
        probe.PostMessage(CRemoteProbe::kProbe);
        pSignals->SendMessage(WM_COMMAND, ID_REMOTE);
        CPFLDialogs::Set(pPrevious);
        EXPECT_TRUE(probe.bRan);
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
