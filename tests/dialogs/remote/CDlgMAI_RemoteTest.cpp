// The remote control dialog against a simulated model-A bike behind a
// made-up adapter: the bike's clock and version read at opening, the
// typed clock checked and sent, the computer's clock sent; and how the
// pages read the answers of each model.

#include "dialogs/remote/CDlgMAI_Remote.h"

#include "device/CComHelper.h"
#include "platform/base/COleDateTime.h"
#include "tests/dialogs/devices/FirmwareDialogsFixture.h"
#include "tests/support/ScriptedDialog.h"

#include <algorithm>

namespace {

using Dialog = testsupport::CScriptedDialog<CDlgMAI_Remote>;

// The sub-device that PlugRemoteBike makes current. The dialog shows page 6 for it, so the two
// numbers are not interchangeable.
constexpr int kModelASubDevice = 3;

CString DateOf(int nYear, int nMonth, int nDay)
{
    // Formatted by the same locale rules the dialog is expected to use, so the comparison holds in
    // any locale. VAR_DATEVALUEONLY leaves the time out.
    return COleDateTime(nYear, nMonth, nDay, 0, 0, 0).Format(VAR_DATEVALUEONLY);
}

CString TimeOf(int nHour, int nMinute, int nSecond)
{
    // The date is a mere filler, since VAR_TIMEVALUEONLY leaves it out of the text.
    return COleDateTime(2000, 1, 1, nHour, nMinute, nSecond).Format(VAR_TIMEVALUEONLY);
}

std::vector<std::vector<std::uint8_t>> PayloadsOf(const bikesim::ModelABikeSim& bike, int nCommand)
{
    // Keeps the order in which the bike received the commands. A command without data still adds
    // an entry, an empty one, so the size counts the commands sent.
    std::vector<std::vector<std::uint8_t>> payloads;
    for (const bikesim::ReceivedCommand& c : bike.Commands())
        if (c.number == nCommand)
            payloads.push_back(c.payload);
    return payloads;
}

// Plugs a simulated bike, makes it the current device and runs the dialog over it. Time passes
// through Advance, and the checks compare what the bike received with what the dialog shows.
class RemoteDialogTest : public FirmwareDialogsTest {
protected:
    // The boxes are recorded, not shown.
    void SetUp() override
    {
        FirmwareDialogsTest::SetUp();
        // Set after the base's setup and taken back before its teardown, so the base finds the
        // same services at both ends.
        m_pShown = AfxSetUiServices(&m_ui);
    }
    void TearDown() override
    {
        AfxSetUiServices(m_pShown);
        FirmwareDialogsTest::TearDown();
    }
    // Must run before the dialog is opened: the rescan makes the plugged bike known, and then the
    // device and its sub-device are made current. The reference stays in use for the whole test.
    bikesim::ModelABikeSim& PlugRemoteBike(const char* pszSerial)
    {
        bikesim::ModelABikeSim& bike = PlugBike(pszSerial);
        Rescan();
        g_pMOMVX_Devices->MarkCurrentDevice(pszSerial, TRUE);
        MakeCurrent(kModelASubDevice);
        return bike;
    }
    // The script, then the dialog's end whatever the script left.
    static std::function<void(Dialog&)> Script(std::function<void(Dialog&)> body)
    {
        // The body is copied into the returned function, which outlives this call. A failed ASSERT
        // returns from the body alone, so the cancel after it is still posted and the modal loop
        // cannot hang.
        return [body](Dialog& d) {
            body(d);
            d.PostMessage(WM_COMMAND, IDCANCEL);
        };
    }
    // The start, then the bike's answers to 16 shown.
    static bool Opened(Dialog& d, bikesim::ModelABikeSim& bike)
    {
        // The dialog sends nothing until its start delay has passed, so the clock has to be moved
        // first.
        Advance(CDlgMAI_Remote::StartDelay);
        // The command reaching the bike does not mean the answer has reached the dialog. The
        // second wait pumps messages until both texts are filled.
        return bike.WaitForCommand(16, 5000) &&
               PumpUntil([&] { return !d.versionText.IsEmpty() && !d.dateText.IsEmpty(); });
    }
    static void Type(Dialog& d, int nId, const char* pszText)
    {
        // Setting the text notifies the dialog as typing would, and the pump lets it enable or
        // disable its buttons before the caller looks.
        d.SetDlgItemText(nId, pszText);
        Pump();
    }
    static bool Enabled(Dialog& d, int nId) { return d.GetDlgItem(nId)->IsWindowEnabled() != FALSE; }
    size_t InfoBoxes() const { return m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).size(); }

    // The services found at SetUp, put back by TearDown.
    CUiServices* m_pShown = nullptr;
};

}  // namespace

TEST_F(RemoteDialogTest, OpeningAsksForTheClockAndVersionAndShowsThemInTheLocalesForms)
{
    bikesim::ModelABikeSim& bike = PlugRemoteBike("22000051");
    Dialog dialog(nullptr, &m_owner);
    CString strCaption;
    dialog.script = Script([&](Dialog& d) {
        // Read while the window exists, because it is gone once DoModal returns.
        d.GetWindowText(strCaption);
        EXPECT_TRUE(bike.Commands().empty()) << "nothing before the start";
        ASSERT_TRUE(Opened(d, bike));
        EXPECT_TRUE(Enabled(d, IDC_MAI_REMOTE_AUTODETECT)) << "its own helper";
        EXPECT_TRUE(Enabled(d, IDC_MAI_REMOTE_SET_CLOCK)) << "the bike's time is a valid time";
        EXPECT_EQ(d.GetCurrentPage(), d.FindPage(6));
        Shot(d, "remote_model_a.png");
    });
    dialog.DoModal();
    EXPECT_EQ(strCaption, "REMOTE: Device - Zentrova model A");
    // The expected list holds one entry that is itself empty: command 16 came once and without
    // data.
    EXPECT_EQ(PayloadsOf(bike, 16), (std::vector<std::vector<std::uint8_t>>{{}})) << "asked once";
    // The texts are members of the dialog object and outlive its window. The values are those the
    // simulated bike's clock starts with.
    EXPECT_EQ(dialog.dateText, DateOf(2011, 3, 5));
    EXPECT_EQ(dialog.timeText, TimeOf(12, 0, 0));
    EXPECT_EQ(dialog.versionText, "1.20");
}

TEST_F(RemoteDialogTest, OnlyADateOfTheYears2000To2127AndAValidTimeAreSent)
{
    // The two inputs are refused in different ways. A bad date leaves the button enabled and
    // brings up a box when pressed; a bad time disables the button and brings up none.
    const struct {
        const char* date;
        const char* time;
        bool dateRefused;     // the box and nothing sent
        bool buttonEnabled;
        std::vector<std::uint8_t> sent;   // empty: nothing
    } cases[] = {
        {"01.03.1999", "07:05:09", true, true, {}},
        {"15.08.2031", "07:05:09", false, true, {15, 8, 31, 7, 5, 9}},
        // Years from 2128 would give bytes of 0x80 and more.
        {"15.08.2128", "07:05:09", true, true, {}},
        {"31.02.2031", "07:05:09", true, true, {}},
        {"15.08.20x1", "07:05:09", true, true, {}},
        {"15.08.2127", "23:59:59", false, true, {15, 8, 127, 23, 59, 59}},
        {"15.08.2031", "7:5:9", false, false, {}},
        {"15.08.2031", "24:00:00", false, false, {}},
    };
    bikesim::ModelABikeSim& bike = PlugRemoteBike("22000052");
    Dialog dialog(nullptr, &m_owner);
    dialog.script = Script([&](Dialog& d) {
        ASSERT_TRUE(Opened(d, bike));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.date) + " " + c.time);
            // Counted anew for each case, so a box from an earlier case does not hide or fake one
            // in this case.
            const size_t nBoxes = InfoBoxes();
            Type(d, IDC_MAI_REMOTE_DATE, c.date);
            Type(d, IDC_MAI_REMOTE_TIME, c.time);
            EXPECT_EQ(Enabled(d, IDC_MAI_REMOTE_SET_CLOCK), c.buttonEnabled);
            // Even a command that reaches a disabled button sends nothing.
            d.SendMessage(WM_COMMAND, IDC_MAI_REMOTE_SET_CLOCK);
            Pump();
            EXPECT_EQ(InfoBoxes(), nBoxes + (c.dateRefused ? 1 : 0));
            if (!c.sent.empty()) {
                // From the second sent case on, this wait may be met by the earlier command 27.
                // The next line therefore waits until the latest payload is this case's.
                ASSERT_TRUE(bike.WaitForCommand(27, 5000));
                ASSERT_TRUE(PumpUntil([&] { return PayloadsOf(bike, 27).back() == c.sent; }));
            }
        }
        // Whatever was sent arrived before this.
        Click(d.GetSafeHwnd(), IDC_MAI_REMOTE_GET_VERSION);
        EXPECT_TRUE(PumpUntil([&] { return PayloadsOf(bike, 28).size() == 1; }));
    });
    dialog.DoModal();
    // The year travels as its distance from 2000: 2031 becomes 31 and 2127 becomes 127, the
    // largest value below 0x80. The exact list also proves that the six other cases sent nothing.
    EXPECT_EQ(PayloadsOf(bike, 27),
              (std::vector<std::vector<std::uint8_t>>{{15, 8, 31, 7, 5, 9}, {15, 8, 127, 23, 59, 59}}));
    ASSERT_FALSE(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).empty());
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).back().text, CString("Date is not correct! (2000- )"));
    // The bike has turned byte 127 back into the year 2127.
    EXPECT_EQ(bike.Clock(), (bikesim::SimClock{15, 8, 2127, 23, 59, 59}));
}

TEST_F(RemoteDialogTest, SetPcDateAndTimeSendsTheComputersClockOnlyWhenTheBikeCanHoldIt)
{
    bikesim::ModelABikeSim& bike = PlugRemoteBike("22000053");
    SYSTEMTIME now{};
    now.wYear = 2024;
    now.wMonth = 12;
    now.wDay = 31;
    now.wHour = 23;
    now.wMinute = 59;
    now.wSecond = 58;
    Dialog dialog(nullptr, &m_owner);
    // Captured by reference, so the change of the year further down is what the dialog reads at
    // the next click.
    dialog.localTime = [&] { return now; };
    dialog.script = Script([&](Dialog& d) {
        ASSERT_TRUE(Opened(d, bike));
        Click(d.GetSafeHwnd(), IDC_MAI_REMOTE_SET_PC_CLOCK);
        ASSERT_TRUE(bike.WaitForCommand(27, 5000));
        EXPECT_EQ(d.dateText, DateOf(2024, 12, 31));
        EXPECT_EQ(d.timeText, TimeOf(23, 59, 58));
        // The texts as the locale wrote them (month first here) send the same clock.
        Click(d.GetSafeHwnd(), IDC_MAI_REMOTE_SET_CLOCK);
        // Both commands carry equal bytes, so the count is what tells the second from the first.
        EXPECT_TRUE(PumpUntil([&] { return PayloadsOf(bike, 27).size() == 2; }));
        // A computer clock past 2127 has no bytes the bike takes.
        now.wYear = 2130;
        Click(d.GetSafeHwnd(), IDC_MAI_REMOTE_SET_PC_CLOCK);
        EXPECT_EQ(d.dateText, DateOf(2130, 12, 31));
        Click(d.GetSafeHwnd(), IDC_MAI_REMOTE_GET_CLOCK);
        EXPECT_TRUE(bike.WaitForCommand(26, 5000));
        EXPECT_TRUE(PumpUntil([&] { return !d.dateText.IsEmpty(); }));
    });
    dialog.DoModal();
    EXPECT_EQ(PayloadsOf(bike, 27),
              (std::vector<std::vector<std::uint8_t>>{{31, 12, 24, 23, 59, 58}, {31, 12, 24, 23, 59, 58}}));
    // The text was 2130 before the clock was read, so 2024 here shows that the bike kept its last
    // valid setting.
    EXPECT_EQ(dialog.dateText, DateOf(2024, 12, 31)) << "the bike's clock read back";
    EXPECT_EQ(dialog.timeText, TimeOf(23, 59, 58));
}

TEST_F(RemoteDialogTest, ADeviceTypeWithoutTheRemoteFeatureShowsItsPageAndSendsNothing)
{
    bikesim::ModelABikeSim& bike = PlugRemoteBike("22000054");
    // Changed before the dialog opens. The id is that of the page, so the page is still found and
    // just its remote feature is off.
    Execute("UPDATE [DEVICES] SET Remote = 0 WHERE ID = 6");
    Dialog dialog(nullptr, &m_owner);
    dialog.script = Script([&](Dialog& d) {
        Advance(CDlgMAI_Remote::StartDelay);
        EXPECT_EQ(d.GetCurrentPage(), d.FindPage(6));
        EXPECT_EQ(d.GetCommunication(), nullptr) << "not opened";
        // A valid date and time are typed first, so nothing being sent cannot be put down to
        // refused input.
        Type(d, IDC_MAI_REMOTE_DATE, "15.08.2031");
        Type(d, IDC_MAI_REMOTE_TIME, "07:05:09");
        for (const int id : {IDC_MAI_REMOTE_SET_CLOCK, IDC_MAI_REMOTE_GET_CLOCK, IDC_MAI_REMOTE_GET_VERSION,
                             IDC_MAI_REMOTE_SET_PC_CLOCK, IDC_MAI_REMOTE_REFRESH})
            Click(d.GetSafeHwnd(), id);
    });
    dialog.DoModal();
    EXPECT_TRUE(bike.Commands().empty());
}

TEST_F(RemoteDialogTest, WithoutADeviceForTheSubDeviceNoPageShows)
{
    bikesim::ModelABikeSim& bike = PlugRemoteBike("22000055");
    // A sub-device of no device.
    CurrentSubdeviceId = 999;
    Dialog dialog(nullptr, &m_owner);
    dialog.script = Script([&](Dialog& d) {
        Advance(CDlgMAI_Remote::StartDelay);
        EXPECT_EQ(d.GetCurrentPage(), nullptr);
        Click(d.GetSafeHwnd(), IDC_MAI_REMOTE_GET_VERSION);
    });
    dialog.DoModal();
    EXPECT_TRUE(bike.Commands().empty());
}

// The answers as the pages read them, one word per received byte.
TEST(RemotePagesTest, TheVersionsAndClocksOfBothModels)
{
    const auto slot = [](std::vector<WORD> words) {
        // The slot starts zeroed, so words beyond those given read as 0. The list must not be
        // longer than the slot's word array.
        CommPacketSlot s{};
        std::copy(words.begin(), words.end(), s.words);
        return s;
    };
    // The version is in the fourth word. A two-digit value is in tenths and a three-digit one in
    // hundredths: 87 is 8.7, 312 is 3.12 and 100 is 1.0.
    const struct {
        std::vector<WORD> words;
        double modelA;
    } versionsA[] = {{{0x89, 6, 28, 87}, 8.7}, {{0x89, 6, 28, 312}, 3.12}, {{0x89, 6, 28, 100}, 1.0}};
    for (const auto& c : versionsA)
        EXPECT_DOUBLE_EQ(CDlgMAI_RemoteZentRova::DecodeVersion(slot(c.words)), c.modelA) << c.words[3];
    // Model B: (high * 256 + low) / 100 of the low bytes.
    EXPECT_DOUBLE_EQ(CDlgMAI_RemoteZentRovaB::DecodeVersion(slot({5, 20, 89, 1, 44})), 3.0);
    // The same version with bits set above the low byte: 0x101 gives 1 and 0x12C gives 44, so 1 *
    // 256 + 44 = 300 and again 3.0.
    EXPECT_DOUBLE_EQ(CDlgMAI_RemoteZentRovaB::DecodeVersion(slot({5, 20, 89, 0x101, 0x12C})), 3.0);

    // Both answers carry their clock from the fourth word on, but in different orders: model A
    // sends second, minute, hour, day, month, year, and model B day, month, year, hour, minute,
    // second. The year is counted from 2000.
    const RemoteClock a = CDlgMAI_RemoteZentRova::DecodeClock(slot({0x89, 6, 26, 58, 59, 23, 31, 12, 24}));
    const RemoteClock b = CDlgMAI_RemoteZentRovaB::DecodeClock(slot({9, 20, 26, 31, 12, 24, 23, 59, 58}));
    for (const RemoteClock& c : {a, b}) {
        EXPECT_EQ((std::vector<int>{c.nDay, c.nMonth, c.nYear, c.nHour, c.nMinute, c.nSecond}),
                  (std::vector<int>{31, 12, 2024, 23, 59, 58}));
    }
}
