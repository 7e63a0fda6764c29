// A bike lost mid-ride in the real main frame: the simulated bike of each
// model stops sending, or is pulled out, while the live signals page
// records. The page stops with what had come, tells the rider once, and
// Ctrl+S saves the session as far as it went.

#include "config/CurrentSubdevice.h"
#include "db/CMPA_SubDevicesSet.h"
#include "device/CMorvexCommunication.h"
#include "tests/app/LiveRideFixture.h"

#include <string>
#include <vector>

namespace {

using liveride::BikeModel;
using liveride::kModelA;
using liveride::kModelB;

enum class Loss { Silence, Removal };

class LostBikeEndToEndTest : public liveride::LiveRideTest {
protected:
    void RideUntilLost(const BikeModel& model, Loss loss);

    static CString DeviceName(const char* pszSerial)
    {
        for (int i = 0; g_pMOMVX_Devices != nullptr && i < g_pMOMVX_Devices->GetChildCount(); ++i)
            if (auto* pDevice = dynamic_cast<CMOMVX_Device*>(g_pMOMVX_Devices->ChildAt(i)))
                if (pDevice->m_strSerialNumber == pszSerial)
                    return pDevice->GetName();
        return CString();
    }
};

void LostBikeEndToEndTest::RideUntilLost(const BikeModel& model, Loss loss)
{
    SCOPED_TRACE(std::string("model ") + model.name + (loss == Loss::Silence ? ", silent" : ", pulled out"));
    SetCurrentSubdevice(g_pMPA_SubDevicesSet->GetSubDeviceId(model.subDeviceType), TRUE);
    Pump();
    ASSERT_TRUE(BikeArrives(model));
    const CString strName = DeviceName(model.serial);
    ASSERT_FALSE(strName.IsEmpty());

    auto* pFrame = OpenMonitorFrame(model.serial, RiderFile(model));
    ASSERT_NE(pFrame, nullptr);
    if (pFrame->GetShownPageId() != 1u)
        pFrame->SwitchView(1, TRUE, TRUE);
    auto* pPage = dynamic_cast<CPFL_View_Signals_Monitor*>(pFrame->GetSignalsView());
    ASSERT_NE(pPage, nullptr);
    ASSERT_TRUE(PressF5On(*pPage, *pPage));

    constexpr int kFed = 200;
    Feed(model, 0, kFed);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return pPage->GetSampleIndex() >= 2 * kFed; }));
    m_ui.Clear();

    CString strExpected;
    if (loss == Loss::Silence) {
        // Nothing more comes: the page hears of it after the watchdog's time.
        strExpected.Format("No responce from %s !", strName.GetString());
        user::AdvanceMessageClock(CMorvexCommunication::WatchdogTimeout - 1);
        Pump();
        EXPECT_TRUE(pPage->IsMonitoring());
        EXPECT_TRUE(InfoTexts().empty());
        user::AdvanceMessageClock(1);
    } else {
        strExpected.Format("Device %s doesn't respond!\r\nPlease check connection!", strName.GetString());
        devnotify::DeviceEvent event;
        event.bArrival = FALSE;
        event.classGuid = GUID_DEVINTERFACE_USB_DEVICE;
        event.strName = devnotify::MakeUsbInterfaceName(liveride::IsModelA(model) ? 0x0403 : liveride::kVendorB,
                                                         liveride::IsModelA(model) ? 0x6001 : liveride::kProductB,
                                                         model.serial);
        devnotify::InjectDeviceEvent(event);
    }
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !InfoTexts().empty(); }));
    EXPECT_FALSE(pPage->IsMonitoring());
    Shot((std::string("lost_") + model.name + (loss == Loss::Silence ? "_silent.png" : "_removed.png")).c_str());
    // Once, however long the bike stays away.
    user::AdvanceMessageClock(10 * CMorvexCommunication::WatchdogTimeout);
    Pump();
    EXPECT_EQ(InfoTexts(), std::vector<CString>{strExpected});

    // Ctrl+S saves the session as far as it went.
    pPage->SetFocus();
    user::InjectKey(VK_CONTROL, true);
    CHeadlessDisplay::PressKey('S');
    user::InjectKey(VK_CONTROL, false);
    Pump();
    // Closed without saving again: what is on disk is what Ctrl+S wrote.
    m_ui.questionAnswers = {QuestionAnswer::No, QuestionAnswer::No};
    const HWND hFrame = pFrame->GetSafeHwnd();
    ::PostMessage(hFrame, WM_CLOSE, 0, 0);
    Pump();
    ASSERT_FALSE(::IsWindow(hFrame));
    const std::filesystem::path saved = SavedFile();
    ASSERT_FALSE(saved.empty());
    const std::vector<int> ends = liveride::StoredRiderFile(saved, model).WholeSessionEnds();
    EXPECT_NE(std::find(ends.begin(), ends.end(), 2 * kFed), ends.end())
        << "the ride's session ends at its last recorded sample";
}

TEST_F(LostBikeEndToEndTest, AModelABikeGoneSilentStopsTheRideWithOneBoxAndWhatCameIsSaved)
{
    RideUntilLost(kModelA, Loss::Silence);
}

TEST_F(LostBikeEndToEndTest, AModelBBikeGoneSilentStopsTheRideWithOneBoxAndWhatCameIsSaved)
{
    RideUntilLost(kModelB, Loss::Silence);
}

TEST_F(LostBikeEndToEndTest, AModelABikePulledOutStopsTheRideWithOneBoxAndWhatCameIsSaved)
{
    RideUntilLost(kModelA, Loss::Removal);
}

TEST_F(LostBikeEndToEndTest, AModelBBikePulledOutStopsTheRideWithOneBoxAndWhatCameIsSaved)
{
    RideUntilLost(kModelB, Loss::Removal);
}

} // namespace
