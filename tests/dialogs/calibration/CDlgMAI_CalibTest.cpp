// The sensor calibration and check with a simulated model-A bike: the
// live value of the selected component, the keep-alive, the zero, the
// component list with its states, the pages, saving on OK and sending the
// coefficients to the bike.

#include "dialogs/calibration/CDlgMAI_Calib.h"

#include "device/CMorvexCommunication.h"
#include "dialogs/calibration/CDlgMAI_CalibAccel.h"
#include "dialogs/calibration/CDlgMAI_CalibAngle.h"
#include "dialogs/calibration/CDlgMAI_CalibForce.h"
#include "model/MorvexGlobals.h"
#include "res/resource.h"
#include "tests/dialogs/calibration/CalibrationDialogFixture.h"
#include "platform/user/controls/CommCtrl.h"
#include "tests/support/PngPixels.h"

#include <cmath>

namespace {

using namespace calibtest;
using Dialog = testsupport::CScriptedDialog<CDlgMAI_Calib>;

// The script, then Cancel, so that a failed assertion ends the dialog.
std::function<void(Dialog&)> Script(std::function<void(Dialog&)> body)
{
    // A failed ASSERT leaves only the body, so the Cancel below is still reached. It is posted,
    // not sent, so that the script has returned to the modal loop before the dialog goes; the
    // window check covers a body that has closed the dialog itself.
    return [body](Dialog& d) {
        body(d);
        if (::IsWindow(d.GetSafeHwnd()))
            d.PostMessage(WM_COMMAND, IDCANCEL);
    };
}

// Finds a row by the type in column 4, since the order of the rows is not fixed by the tests.
// Gives -1 if the type is not listed, which callers must check before they use it as a row.
long RowOfType(CDlgMAI_Calib& d, const char* type)
{
    for (long nRow = 0; nRow < d.m_grid.GetNumberRows(); ++nRow)
        if (CString(d.m_grid.QuickGetText(4, nRow)) == type)
            return nRow;
    return -1;
}

// Goes through the grid, as a user would, so that the dialog changes its page and texts. A failed
// ASSERT here leaves this helper only; the calling script carries on.
void SelectType(CDlgMAI_Calib& d, const char* type)
{
    const long nRow = RowOfType(d, type);
    ASSERT_GE(nRow, 0) << type;
    d.m_grid.GotoRow(nRow, FALSE, -1);
    Pump();
    // The dialog has to have followed the grid; otherwise the checks after it would look at the
    // page of another component.
    ASSERT_EQ(d.m_nCurrentRow, nRow);
}

class CalibTest : public CalibrationDialogTest {};

// The display shows a mean, not single packets. With an averaging of 25 the first 25 packets are
// only added up, and the one after them brings the result to the screen.
TEST_F(CalibTest, TheHeldForceIsShownEveryTwentySixthPacketWithItsShareOfFullScale)
{
    bikesim::ModelABikeSim& bike = PlugBike();
    // Holding the word constant makes the mean exactly 512, whatever packets fall into it.
    bike.HoldLiveWord(1, 512);
    Execute("UPDATE [DEVICES] SET HARDWARESAMPLERATE = 100 WHERE ID = 6");
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterInt("Setup_CalibDisplayRefreshSpeed", 50));
    StoreCoefficients("CD_FORCE", {0.0, 1.0});

    Dialog dialog(nullptr, 0, nullptr, nullptr, IDD_MAI_CALIB, nullptr);
    dialog.script = Script([&](Dialog& d) {
        EXPECT_EQ(d.m_nAveraging, 25);
        // Packets must not be emitted before the dialog has asked for live data, so the script
        // waits for that command first.
        ASSERT_TRUE(bike.WaitForCommand(23, 5000)) << "live data asked for";
        SelectType(d, "CD_FORCE");
        EmitAndTake(d, 25);
        EXPECT_EQ(d.m_sample.GetText(), "") << "25 samples are still being added";
        EmitAndTake(d, 1);
        EXPECT_EQ(d.m_sample.GetText(), "512");
        EXPECT_EQ(d.m_progress.GetText(), "50.0%");
        EXPECT_EQ(d.m_progress.GetPos(), 50);
        // In zero mode 2 the device's zero value is the offset.
        EXPECT_EQ(d.m_offset.GetText(), "40");
        // 0.0 + 1.0 x (512 - 40): the offset is taken off the raw value before the coefficients
        // are applied.
        EXPECT_EQ(d.m_value.GetText(), "472.00");
        Shot(d, "calibration_force_live.png");

        // The marker for "no value" must empty the texts instead of showing a number, and set the
        // bar back to zero.
        d.ShowValue(CDlgMAI_CalibBase::NoRawValue, 0);
        EXPECT_EQ(d.m_value.GetText(), "");
        EXPECT_EQ(d.m_sample.GetText(), "");
        EXPECT_EQ(d.m_offset.GetText(), "");
        EXPECT_EQ(d.m_progress.GetText(), "0.0%");
    });
    dialog.DoModal();
}

// The interval is tested from both sides: nothing after 14999 ms, one command at 15000 ms. The
// second command shows that the timer repeats.
TEST_F(CalibTest, TheKeepAliveGoesOutEveryFifteenSecondsUntilTheDialogCloses)
{
    bikesim::ModelABikeSim& bike = PlugBike();
    Dialog dialog(nullptr, 0, nullptr, nullptr, IDD_MAI_CALIB, nullptr);
    dialog.script = Script([&](Dialog&) {
        Advance(14999);
        // Real time for a command sent too early to arrive at the simulated bike; a count of 0
        // taken at once would prove nothing.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(CommandCount(28), 0);
        Advance(1);
        ASSERT_TRUE(bike.WaitForCommand(28, 5000));
        const auto commands = bike.Commands();
        EXPECT_TRUE(commands.back().payload.empty());
        Advance(15000);
        // The command reaches the bike some time after the timer has fired, so the count is waited
        // for rather than read once.
        ASSERT_TRUE(PumpUntil([&] { return CommandCount(28) == 2; }));
    });
    dialog.DoModal();
    // Two further intervals after the dialog has gone: a timer left running would raise the count
    // above 2.
    Advance(15000);
    Advance(15000);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(CommandCount(28), 2) << "none after closing";
}

// Resetting works in the program alone and shows at once. Setting needs the bike: the command goes
// out, its answer brings the new zero value, and the icon changes with the next packet taken.
TEST_F(CalibTest, SetZeroSendsFortyEightAndTheIconFollowsTheZeroValues)
{
    bikesim::ModelABikeSim& bike = PlugBike();
    Dialog dialog(nullptr, 0, nullptr, nullptr, IDD_MAI_CALIB, nullptr);
    dialog.script = Script([&](Dialog& d) {
        SelectType(d, "CD_FORCE");
        // The answer to the live-data request carries the zero values already.
        ASSERT_TRUE(PumpUntil([&] { return d.GetCommunication()->m_bDeviceInfoReceived.load() != 0; }));
        // The zero state is looked at when a packet is taken, so one is needed after the zero
        // values have arrived.
        EmitAndTake(d, 1);
        EXPECT_EQ(d.m_nZeroState, 1);
        // Icon handles can be compared because LoadIcon hands out the same shared handle for the
        // same resource.
        const HICON hSet = reinterpret_cast<HICON>(d.GetDlgItem(IDC_CALIB_ZERO_ICON)->SendMessage(STM_GETICON));
        EXPECT_EQ(hSet, AfxGetApp()->LoadIcon(IDI_CALIB_ZERO_SET));

        Click(d, IDC_CALIB_RESET_ZERO);
        EXPECT_EQ(d.m_nZeroState, 0);
        EXPECT_EQ(reinterpret_cast<HICON>(d.GetDlgItem(IDC_CALIB_ZERO_ICON)->SendMessage(STM_GETICON)),
                  AfxGetApp()->LoadIcon(IDI_CALIB_ZERO_NOT_SET));
        // Channel 1 is the position of the force; its offset goes to 0 together with the state.
        EXPECT_EQ(d.GetCommunication()->m_channelOffsets[1], 0);

        Click(d, IDC_CALIB_SET_ZERO);
        ASSERT_TRUE(bike.WaitForCommand(48, 5000));
        // The command having left is not enough: the offset checked below comes with the bike's
        // answer.
        ASSERT_TRUE(PumpUntil([&] { return d.GetCommunication()->m_bDeviceInfoReceived.load() != 0; }));
        EmitAndTake(d, 1);
        EXPECT_EQ(d.m_nZeroState, 1);
        EXPECT_EQ(d.GetCommunication()->m_channelOffsets[1], 40);
    });
    dialog.DoModal();
}

// Four database rows make three grid rows, since the grid goes by type. A state other than "Done"
// is drawn in red.
TEST_F(CalibTest, TheGridListsEachCalibratedTypeOnceWithItsState)
{
    PlugBike();
    // A second force row for another sub-device, a left pedal that needs
    // calibration and has the coefficient 1.0, a right pedal calibrated only
    // in post-processing, and a calibrated force.
    Execute("INSERT INTO [COMPONENTSTODEVICE] (ID, DEVICETYPE, SUBDEVICETYPE, COMPONENTTYPE, TYPE, NAME, "
            "NEEDCALIBRATION, CALIBRATIONTYPE, POSTPROCESSINGCALIBRATION, GENERATED) VALUES "
            "(90, 'DE_ZENTROVA', 'SDE_OTHER', 'CO_FORCE', 'CD_FORCE', 'Force', 1, 'CALIB_FORCE', 0, 0)");
    Execute("UPDATE [COMPONENTSTODEVICE] SET NEEDCALIBRATION = 1 WHERE DEVICETYPE = 'DE_ZENTROVA' AND "
            "TYPE = 'CD_DIST_LEFT_LEG'");
    // A single coefficient of 1.0 counts as not calibrated, so this type is expected as "Needed"
    // although something is stored for it.
    StoreCoefficients("CD_DIST_LEFT_LEG", {1.0});
    Execute("UPDATE [COMPONENTSTODEVICE] SET NEEDCALIBRATION = 1, POSTPROCESSINGCALIBRATION = 1 WHERE "
            "DEVICETYPE = 'DE_ZENTROVA' AND TYPE = 'CD_DIST_RIGHT_LEG'");
    StoreCoefficients("CD_FORCE", {0.0, 2.0});

    Dialog dialog(nullptr, 0, nullptr, nullptr, IDD_MAI_CALIB, nullptr);
    dialog.script = Script([&](Dialog& d) {
        ASSERT_EQ(d.m_grid.GetNumberRows(), 3) << "the two force rows are one";
        struct Expected {
            const char* type;
            const char* state;
            COLORREF colour;
        };
        for (const Expected& e : {Expected{"CD_FORCE", "Done", RGB(0, 0, 0)},
                                  Expected{"CD_DIST_LEFT_LEG", "Needed", RGB(255, 0, 0)},
                                  Expected{"CD_DIST_RIGHT_LEG", "Post proc", RGB(255, 0, 0)}}) {
            const long nRow = RowOfType(d, e.type);
            ASSERT_GE(nRow, 0) << e.type;
            EXPECT_EQ(CString(d.m_grid.QuickGetText(2, nRow)), e.state) << e.type;
            CUGCell cell;
            d.m_grid.GetCell(2, nRow, &cell);
            EXPECT_EQ(cell.GetTextColor(), e.colour) << e.type;
        }
        EXPECT_EQ(CString(d.m_grid.QuickGetText(0, RowOfType(d, "CD_FORCE"))), "Force");
        // No recorded file was given to the dialog, so a component calibrated only in
        // post-processing brings up a notice. The selection itself still takes place, and the
        // texts beside the grid follow it.
        SelectType(d, "CD_DIST_RIGHT_LEG");
        ASSERT_EQ(InfoTexts().size(), 1u);
        EXPECT_EQ(InfoTexts()[0], GetResourceString(IDS_CALIB_ONLY_POSTPROCESSING));
        EXPECT_EQ(TextOf(d, IDC_CALIB_SIGNAL_TEXT), "Right pedal");
        EXPECT_EQ(TextOf(d, IDC_CALIB_TITLE), "Length [m]");
        EXPECT_EQ(CString(d.m_grid.QuickGetText(2, RowOfType(d, "CD_DIST_LEFT_LEG"))), "Needed");
        Shot(d, "calibration_components.png");
    });
    dialog.DoModal();
    // Drops the notice recorded above, so that the second dialog starts with an empty record.
    m_ui.calls.clear();

    // No row left to calibrate: an empty grid.
    Execute("UPDATE [COMPONENTSTODEVICE] SET CALIBRATIONTYPE = 'CALIB_NONE' WHERE DEVICETYPE = 'DE_ZENTROVA' AND "
            "TYPE <> 'CD_FORCE'");
    // The two ways out of the list are used together: the other types lose their calibration type,
    // and the force is marked as generated.
    Execute("UPDATE [COMPONENTSTODEVICE] SET GENERATED = 1 WHERE DEVICETYPE = 'DE_ZENTROVA' AND TYPE = 'CD_FORCE'");
    Dialog empty(nullptr, 0, nullptr, nullptr, IDD_MAI_CALIB, nullptr);
    empty.script = Script([&](Dialog& d) { EXPECT_EQ(d.m_grid.GetNumberRows(), 0); });
    empty.DoModal();
}

// One class serves both purposes: mode 0 calibrates and mode 1 checks, with a template of its own
// for each. The same controls are looked at in both modes, so a control hidden in both would fail
// as well.
TEST_F(CalibTest, TheCheckHidesTheSensorAndRawDisplaysAndThePagesTheirSetButtons)
{
    PlugBike();
    // By giving the left pedal another calibration type, the test gets a second kind of page
    // beside the force page from the same simulated bike.
    Execute("UPDATE [COMPONENTSTODEVICE] SET CALIBRATIONTYPE = 'CALIB_ACCEL', NEEDCALIBRATION = 1 WHERE "
            "DEVICETYPE = 'DE_ZENTROVA' AND TYPE = 'CD_DIST_LEFT_LEG'");
    for (const int nMode : {0, 1}) {
        Dialog dialog(nullptr, nMode, nullptr, nullptr, nMode == 0 ? IDD_MAI_CALIB : IDD_MAI_CALIB_CHECK, nullptr);
        dialog.script = Script([&, nMode](Dialog& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, nMode == 0 ? "SENSORS CALIBRATION" : "SENSORS CHECK");
            for (const int nId : {IDC_CALIB_SENSOR, IDC_CALIB_SAMPLE, IDC_CALIB_OFFSET, IDC_CALIB_PROGRESS,
                                  IDC_CALIB_SIGNAL_TEXT})
                EXPECT_EQ(IsShown(d, nId), nMode == 0) << nId << " in mode " << nMode;
            // The calibrated value is what a check is about, so it stays visible in both modes.
            EXPECT_TRUE(IsShown(d, IDC_CALIB_VALUE));
            SelectType(d, "CD_DIST_LEFT_LEG");
            CWnd* pAccel = d.GetCurrentPage();
            ASSERT_NE(pAccel, nullptr);
            EXPECT_EQ(IsShown(*pAccel, IDC_CALIB_SET), nMode == 0);
            EXPECT_EQ(IsShown(*pAccel, IDC_CALIB_ACCEL_COEF), nMode == 0);
            SelectType(d, "CD_FORCE");
            CWnd* pForce = d.GetCurrentPage();
            ASSERT_NE(pForce, nullptr);
            for (const int nId : {IDC_CALIB_FORCE_SET, IDC_CALIB_FORCE_ADD, IDC_CALIB_FORCE_CALCULATE,
                                  IDC_CALIB_FORCE_GRID, IDC_CALIB_FORCE_A0})
                EXPECT_EQ(IsShown(*pForce, nId), nMode == 0) << nId << " in mode " << nMode;
            Shot(d, nMode == 0 ? "calibration_template.png" : "check_template.png");
        });
        dialog.DoModal();
    }
}

// Both pages compute reference / (raw - offset) and keep the result until OK. The script posts OK
// at its end by itself, because the stored values are checked after the dialog has closed.
TEST_F(CalibTest, TheSimplePagesTurnTheirReferenceIntoTheCoefficient)
{
    PlugBike();
    Execute("UPDATE [COMPONENTSTODEVICE] SET CALIBRATIONTYPE = 'CALIB_ACCEL', NEEDCALIBRATION = 1 WHERE "
            "DEVICETYPE = 'DE_ZENTROVA' AND TYPE = 'CD_DIST_LEFT_LEG'");
    Execute("UPDATE [COMPONENTSTODEVICE] SET CALIBRATIONTYPE = 'CALIB_ANGLE', NEEDCALIBRATION = 1 WHERE "
            "DEVICETYPE = 'DE_ZENTROVA' AND TYPE = 'CD_DIST_RIGHT_LEG'");
    Dialog dialog(nullptr, 0, nullptr, nullptr, IDD_MAI_CALIB, nullptr);
    dialog.script = [&](Dialog& d) {
        SelectType(d, "CD_DIST_LEFT_LEG");
        auto* pAccel = dynamic_cast<CDlgMAI_CalibAccel*>(d.GetCurrentPage());
        ASSERT_NE(pAccel, nullptr);
        // No stored coefficient: 1.0, and the reference 1.0.
        EXPECT_EQ(TextOf(*pAccel, IDC_CALIB_ACCEL_COEF), "1");
        EXPECT_EQ(TextOf(*pAccel, IDC_CALIB_ACCEL), "1");
        // Feeds raw value and offset directly, without packets from the bike: 1.0 / (612 - 100) =
        // 1 / 512.
        d.ShowValue(612, 100);
        Click(*pAccel, IDC_CALIB_SET);
        EXPECT_EQ(Values(*pAccel->GetCoefs()), (std::vector<double>{1.0 / 512}));
        // Equal raw and offset give no coefficient: nothing changes.
        d.ShowValue(100, 100);
        // Raw minus offset is 0 here, so there is nothing to divide by. The earlier coefficient
        // has to survive, and the user is told why.
        Click(*pAccel, IDC_CALIB_SET);
        EXPECT_EQ(Values(*pAccel->GetCoefs()), (std::vector<double>{1.0 / 512}));
        EXPECT_EQ(InfoTexts().back(), GetResourceString(IDS_CALIB_NO_DIVISOR));
        // Typed outside post-processing: only the page's value.
        pAccel->SetDlgItemText(IDC_CALIB_ACCEL_COEF, "0.25");
        Pump();
        EXPECT_FALSE(d.m_bCalibModified);

        SelectType(d, "CD_DIST_RIGHT_LEG");
        auto* pAngle = dynamic_cast<CDlgMAI_CalibAngle*>(d.GetCurrentPage());
        ASSERT_NE(pAngle, nullptr);
        // Raw minus offset is 30, which makes the results easy to follow: 45 / 30 = 1.5, -60 / 30
        // = -2.
        d.ShowValue(130, 100);
        struct Case {
            int nButton;
            double dAngle;
        };
        for (const Case c : {Case{IDC_CALIB_ANGLE_45, 45}, Case{IDC_CALIB_ANGLE_60, 60}, Case{IDC_CALIB_ANGLE_90, 90},
                             Case{IDC_CALIB_ANGLE_M45, -45}, Case{IDC_CALIB_ANGLE_M60, -60},
                             Case{IDC_CALIB_ANGLE_M90, -90}}) {
            Click(*pAngle, c.nButton);
            EXPECT_EQ(Values(*pAngle->GetCoefs()), (std::vector<double>{c.dAngle / 30})) << c.dAngle;
        }
        // The arrow keys go to the window with the focus, so the page takes it first. Right acts
        // as the +90 button and Left as the -90 button: 3.0 and -3.0.
        pAngle->SetFocus();
        CHeadlessDisplay::PressKey(VK_RIGHT);
        Pump();
        EXPECT_EQ(Values(*pAngle->GetCoefs()), (std::vector<double>{3.0}));
        CHeadlessDisplay::PressKey(VK_LEFT);
        Pump();
        EXPECT_EQ(Values(*pAngle->GetCoefs()), (std::vector<double>{-3.0}));
        Shot(d, "calibration_angle_page.png");
        d.PostMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // OK stores what each page held last: the typed 0.25 instead of the computed 1 / 512, and the
    // -3.0 of the Left key. The second argument true reads the stored reference values, here the
    // 1.0 of the acceleration page.
    EXPECT_EQ(StoredValues("CD_DIST_LEFT_LEG", false), (std::vector<std::vector<double>>{{0.25}}));
    EXPECT_EQ(StoredValues("CD_DIST_LEFT_LEG", true), (std::vector<std::vector<double>>{{1.0}}));
    EXPECT_EQ(StoredValues("CD_DIST_RIGHT_LEG", false), (std::vector<std::vector<double>>{{-3.0}}));
}

// Coefficient 1.0 and offset 0 make the raw value the angle in degrees. Both limits are still
// drawn; 91 and -91 are the first whole degrees that are not.
TEST_F(CalibTest, TheCheckDrawsTheAnglePointerOnlyFromMinusToPlusNinety)
{
    PlugBike();
    Execute("UPDATE [COMPONENTSTODEVICE] SET CALIBRATIONTYPE = 'CALIB_ANGLE', NEEDCALIBRATION = 1 WHERE "
            "DEVICETYPE = 'DE_ZENTROVA' AND TYPE = 'CD_DIST_RIGHT_LEG'");
    StoreCoefficients("CD_DIST_RIGHT_LEG", {1.0});
    Dialog dialog(nullptr, 1, nullptr, nullptr, IDD_MAI_CALIB_CHECK, nullptr);
    dialog.script = Script([&](Dialog& d) {
        SelectType(d, "CD_DIST_RIGHT_LEG");
        auto* pAngle = dynamic_cast<CDlgMAI_CalibAngle*>(d.GetCurrentPage());
        ASSERT_NE(pAngle, nullptr);
        ASSERT_TRUE(pAngle->ShowsPointer());
        // Counts the pure navy pixels inside the page, the colour the test recognizes the pointer
        // by.
        auto navyPixels = [&](const char* name) {
            Shot(d, name);
            testsupport::PngPixels shot(ShotPath(name));
            CRect page, dialogRect;
            pAngle->GetWindowRect(&page);
            d.GetWindowRect(&dialogRect);
            // The picture shows the dialog alone, so the page's screen position is made relative
            // to the dialog's corner.
            page.OffsetRect(-dialogRect.left, -dialogRect.top);
            return shot.Count(page, [](COLORREF c) { return c == RGB(0, 0, 128); });
        };
        struct Case {
            int nRaw;
            bool bDrawn;
        };
        for (const Case c : {Case{10, true}, Case{-90, true}, Case{90, true}, Case{91, false}, Case{-91, false}}) {
            d.ShowValue(c.nRaw, 0);
            // The angle is kept even when it is out of range; just the drawing is left out.
            EXPECT_DOUBLE_EQ(pAngle->m_dPointerAngle, c.nRaw);
            // A margin instead of 0, so that a few navy pixels from something else do not pass for
            // a pointer.
            EXPECT_EQ(navyPixels("check_angle_pointer.png") > 20, c.bDrawn) << c.nRaw;
        }
    });
    dialog.DoModal();
}

} // namespace

namespace {

// Selects the force and gives its page, or null if another kind of page came up; callers check for
// that before they use it.
CDlgMAI_CalibForce* ForcePage(CDlgMAI_Calib& d)
{
    SelectType(d, "CD_FORCE");
    return dynamic_cast<CDlgMAI_CalibForce*>(d.GetCurrentPage());
}

// Fills the current row through the two edits, as typing would. A row must be current, since the
// edits write into it; the pump lets the page handle the changes before the next step.
void TypeRow(CDlgMAI_CalibForce& page, const char* force, const char* sample)
{
    page.SetDlgItemText(IDC_CALIB_FORCE_FORCE, force);
    page.SetDlgItemText(IDC_CALIB_FORCE_SAMPLE, sample);
    Pump();
}

class CalibForceTest : public CalibrationDialogTest {};

// Follows a table from typing over the fit and the database to a second dialog. The extra force
// row for another sub-device appears once in the grid, but OK has to write the result to both
// database rows.
TEST_F(CalibForceTest, TheFitOfTheTableIsStoredInEveryRowOfTheTypeAndReadBack)
{
    PlugBike();
    Execute("INSERT INTO [COMPONENTSTODEVICE] (ID, DEVICETYPE, SUBDEVICETYPE, COMPONENTTYPE, TYPE, NAME, "
            "NEEDCALIBRATION, CALIBRATIONTYPE, POSTPROCESSINGCALIBRATION, GENERATED) VALUES "
            "(90, 'DE_ZENTROVA', 'SDE_OTHER', 'CO_FORCE', 'CD_FORCE', 'Force', 1, 'CALIB_FORCE', 0, 0)");
    Dialog dialog(nullptr, 0, nullptr, nullptr, IDD_MAI_CALIB, nullptr);
    dialog.script = [&](Dialog& d) {
        CDlgMAI_CalibForce* pPage = ForcePage(d);
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(pPage->m_nOrder, 1) << "no coefficient stored: order 1, all 0";
        // NaN and not 0 is the answer without a fit, so that a missing calibration cannot be taken
        // for a force of zero.
        EXPECT_TRUE(std::isnan(pPage->CalibratedValue(300, 0))) << "no value before a fit";
        Click(*pPage, IDC_CALIB_FORCE_ADD);
        EXPECT_FALSE(pPage->GetDlgItem(IDC_CALIB_FORCE_ADD)->IsWindowEnabled()) << "the new row is incomplete";
        TypeRow(*pPage, "0", "100");
        EXPECT_TRUE(pPage->GetDlgItem(IDC_CALIB_FORCE_ADD)->IsWindowEnabled());
        Click(*pPage, IDC_CALIB_FORCE_ADD);
        TypeRow(*pPage, "500", "612");
        Click(*pPage, IDC_CALIB_FORCE_ADD);
        // Letters in an edit grey the grid until they are corrected.
        TypeRow(*pPage, "abc", "");
        EXPECT_TRUE(pPage->m_grid.IsDisabled());
        EXPECT_FALSE(pPage->GetDlgItem(IDC_CALIB_FORCE_ADD)->IsWindowEnabled());
        TypeRow(*pPage, "", "");
        EXPECT_FALSE(pPage->m_grid.IsDisabled());
        // Letters typed into a cell are kept there, out of the fit.
        pPage->m_grid.QuickSetText(0, 2, "abc");
        // Three rows are in the table, but the third has letters and an empty sample, so two
        // remain for the fit.
        ASSERT_EQ(pPage->TablePoints().size(), 2u);
        Click(*pPage, IDC_CALIB_FORCE_CALCULATE);
        // The line through (100, 0) and (612, 500) has the slope 500 / 512 = 0.9765625 and the
        // constant -97.65625. The sample 612 then gives 500 again.
        EXPECT_DOUBLE_EQ(pPage->m_a[1], 500.0 / 512.0);
        EXPECT_NEAR(pPage->m_a[0], -100.0 * 500.0 / 512.0, 1e-9);
        EXPECT_NEAR(pPage->CalibratedValue(612, 0), 500.0, 1e-9);

        // The order runs 1 to 3: a step down from 1 stays at 1.
        NMUPDOWN step{};
        // The notification is built by hand, as the up-down control would send it to its parent. A
        // positive delta lowers the order here.
        step.hdr.idFrom = IDC_CALIB_FORCE_ORDER_SPIN;
        step.hdr.code = UDN_DELTAPOS;
        step.hdr.hwndFrom = pPage->GetDlgItem(IDC_CALIB_FORCE_ORDER_SPIN)->GetSafeHwnd();
        step.iDelta = 1;
        pPage->SendMessage(WM_NOTIFY, IDC_CALIB_FORCE_ORDER_SPIN, reinterpret_cast<LPARAM>(&step));
        Pump();
        EXPECT_EQ(pPage->m_nOrder, 1);
        EXPECT_EQ(TextOf(*pPage, IDC_CALIB_FORCE_ORDER), "1");

        // Up and Down in the edits move the current row.
        pPage->m_grid.GotoRow(0, FALSE, -1);
        // The keys are pressed with the focus in an edit, not in the grid, so it is the page that
        // has to pass the movement on. The edit then shows the sample of the new row.
        pPage->GetDlgItem(IDC_CALIB_FORCE_SAMPLE)->SetFocus();
        CHeadlessDisplay::PressKey(VK_DOWN);
        Pump();
        EXPECT_EQ(pPage->m_grid.GetCurrentRow(), 1);
        EXPECT_EQ(TextOf(*pPage, IDC_CALIB_FORCE_SAMPLE), "612");
        CHeadlessDisplay::PressKey(VK_UP);
        Pump();
        EXPECT_EQ(pPage->m_grid.GetCurrentRow(), 0);

        // "Set" without a shown value writes an empty sample.
        pPage->m_grid.GotoRow(1, FALSE, -1);
        Pump();
        // No raw value has been shown to the page yet, so an empty cell is right; a 0 would enter
        // the fit as a measured point.
        Click(*pPage, IDC_CALIB_FORCE_SET);
        EXPECT_EQ(CString(pPage->m_grid.QuickGetText(1, 1)), "");
        // Puts the sample back that "Set" has just emptied, because this table is what OK stores
        // and what is compared below.
        TypeRow(*pPage, "500", "612");
        // Typed into the dialog itself, not the page; on OK it must reach the sensor id of both
        // force rows.
        d.SetDlgItemText(IDC_CALIB_SENSOR, "12345");
        Shot(d, "calibration_force_page.png");
        d.PostMessage(WM_COMMAND, IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const double a1 = 500.0 / 512.0;
    const auto coefficients = StoredValues("CD_FORCE", false);
    ASSERT_EQ(coefficients.size(), 2u) << "both force rows";
    for (const auto& row : coefficients) {
        ASSERT_EQ(row.size(), 2u);
        // Coefficients are stored by rising power, the constant first and the slope after it.
        EXPECT_NEAR(row[0], -100.0 * a1, 1e-9);
        EXPECT_DOUBLE_EQ(row[1], a1);
    }
    for (const auto& row : StoredValues("CD_FORCE", true)) {
        ASSERT_EQ(row.size(), 8u);
        // The table is stored as one list: 3 rows, 2 columns, then force and sample row by row.
        // That makes 2 + 3 x 2 = 8 values, of which the last two belong to the incomplete row.
        EXPECT_EQ(std::vector<double>(row.begin(), row.begin() + 6), (std::vector<double>{3, 2, 0, 100, 500, 612}));
        EXPECT_TRUE(std::isnan(row[6])) << "letters stored as no value";
        EXPECT_TRUE(std::isnan(row[7]));
    }
    CMPA_CompsToDeviceSet set(g_pMOTablesMorvexParameters->GetDatabase());
    ASSERT_EQ(set.OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = 'DE_ZENTROVA' AND TYPE = 'CD_FORCE'"),
              2);
    // The loop runs over both rows that the query has found, as the expected count above makes
    // sure.
    for (; !set.IsEOF(); set.MoveNext())
        EXPECT_EQ(set.m_SensorID, 12345);
    set.Close();

    Dialog reopened(nullptr, 0, nullptr, nullptr, IDD_MAI_CALIB, nullptr);
    reopened.script = Script([&](Dialog& d) {
        CDlgMAI_CalibForce* pPage = ForcePage(d);
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(pPage->m_nOrder, 1);
        ASSERT_EQ(pPage->m_grid.GetNumberRows(), 3);
        EXPECT_EQ(CString(pPage->m_grid.QuickGetText(0, 1)), "500.0");
        EXPECT_EQ(CString(pPage->m_grid.QuickGetText(1, 0)), "100.0");
        // The value stored as NaN comes back as an empty cell, so the row is still there but stays
        // out of a later fit.
        EXPECT_EQ(CString(pPage->m_grid.QuickGetText(0, 2)), "");
        EXPECT_EQ(CString(d.m_grid.QuickGetText(1, RowOfType(d, "CD_FORCE"))), "12345");
        EXPECT_NEAR(pPage->CalibratedValue(612, 0), 500.0, 1e-9);
    });
    reopened.DoModal();
}

// A single stored coefficient is read as a plain factor with order 0, unlike the polynomial of a
// fit. The chart switch is a static member, so one key press affects all force pages.
TEST_F(CalibForceTest, AStoredGainStillConvertsAndF12TurnsTheChartOffForEveryForcePage)
{
    PlugBike();
    StoreCoefficients("CD_FORCE", {2.0});
    Dialog dialog(nullptr, 0, nullptr, nullptr, IDD_MAI_CALIB, nullptr);
    dialog.script = Script([&](Dialog& d) {
        CDlgMAI_CalibForce* pPage = ForcePage(d);
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(pPage->m_nOrder, 0);
        EXPECT_DOUBLE_EQ(pPage->CalibratedValue(140, 40), 200.0) << "a gain: 2 x (raw - offset)";
        // A chart of two points with its curve, then the middle line only.
        pPage->m_grid.AppendEmptyRow();
        // The cells are filled directly, without the edits; Calculate reads the table itself.
        pPage->m_grid.QuickSetText(0, 0, "0");
        pPage->m_grid.QuickSetText(1, 0, "100");
        pPage->m_grid.AppendEmptyRow();
        pPage->m_grid.QuickSetText(0, 1, "500");
        pPage->m_grid.QuickSetText(1, 1, "612");
        Click(*pPage, IDC_CALIB_FORCE_CALCULATE);
        EXPECT_EQ(pPage->m_nOrder, 1) << "a fit runs from order 1";
        // Counts the dark pixels of the chart by their red part, so that black and dark blue both
        // count. The rectangle is made relative to the dialog and shrunk by 2 pixels, which keeps
        // the frame out.
        auto chartPixels = [&](const char* name) {
            Shot(d, name);
            testsupport::PngPixels shot(ShotPath(name));
            CRect chart, dialogRect;
            pPage->GetDlgItem(IDC_CALIB_FORCE_CHART)->GetWindowRect(&chart);
            d.GetWindowRect(&dialogRect);
            chart.OffsetRect(-dialogRect.left, -dialogRect.top);
            chart.DeflateRect(2, 2);
            return shot.Count(chart, [](COLORREF c) { return GetRValue(c) < 100; });
        };
        // The flag outlives a dialog, so the test starts from "on" and switches it back at its
        // end; otherwise later dialogs would begin without a chart.
        ASSERT_TRUE(CDlgMAI_CalibForce::s_bShowChart);
        const int nOn = chartPixels("calibration_force_chart.png");
        pPage->GetDlgItem(IDC_CALIB_FORCE_SAMPLE)->SetFocus();
        CHeadlessDisplay::PressKey(VK_F12);
        Pump();
        EXPECT_FALSE(CDlgMAI_CalibForce::s_bShowChart);
        const int nOff = chartPixels("calibration_force_chart_off.png");
        EXPECT_GT(nOn, nOff + 100) << "axes, points, texts and curve against an axis and a line";
        // Switched off does not mean empty: an axis and the middle line are still drawn.
        EXPECT_GT(nOff, 50);
        CHeadlessDisplay::PressKey(VK_F12);
        Pump();
        EXPECT_TRUE(CDlgMAI_CalibForce::s_bShowChart);
    });
    dialog.DoModal();
}

TEST_F(CalibForceTest, DeleteAndDeleteAllAskFirstAndEmptyTheEditsOnYes)
{
    PlugBike();
    Dialog dialog(nullptr, 0, nullptr, nullptr, IDD_MAI_CALIB, nullptr);
    dialog.script = Script([&](Dialog& d) {
        CDlgMAI_CalibForce* pPage = ForcePage(d);
        ASSERT_NE(pPage, nullptr);
        for (const char* force : {"0", "250", "500"}) {
            Click(*pPage, IDC_CALIB_FORCE_ADD);
            TypeRow(*pPage, force, "100");
        }
        // The table as texts, with the row number from the heading column -1 in front: "2:250". A
        // row that goes without renumbering the rest would be noticed.
        auto forces = [&] {
            std::vector<CString> texts;
            for (long nRow = 0; nRow < pPage->m_grid.GetNumberRows(); ++nRow)
                texts.push_back(CString(pPage->m_grid.QuickGetText(-1, nRow)) + ":" + pPage->m_grid.QuickGetText(0, nRow));
            return texts;
        };
        // One button press with the answer to its question, the question expected, and the rows
        // left afterwards.
        struct Case {
            int nButton;
            QuestionAnswer answer;
            UINT nAsked;
            std::vector<CString> left;
        };
        const Case cases[] = {
            {IDC_CALIB_FORCE_DELETE, QuestionAnswer::No, IDS_CALIB_ASK_DELETE_ROW, {"1:0", "2:250", "3:500"}},
            // The middle row goes; the rows are numbered again.
            {IDC_CALIB_FORCE_DELETE, QuestionAnswer::Yes, IDS_CALIB_ASK_DELETE_ROW, {"1:0", "2:500"}},
            {IDC_CALIB_FORCE_DELETE_ALL, QuestionAnswer::No, IDS_CALIB_ASK_DELETE_ALL_ROWS, {"1:0", "2:500"}},
            {IDC_CALIB_FORCE_DELETE_ALL, QuestionAnswer::Yes, IDS_CALIB_ASK_DELETE_ALL_ROWS, {}},
        };
        // The cases build on one another: each starts with the rows that the one before has left,
        // so their order matters.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.nButton);
            // The second row is made current, so that deleting it leaves neighbours on both sides
            // and the last row must move up from 3 to 2.
            pPage->m_grid.GotoRow(1, FALSE, -1);
            Pump();
            m_ui.questionAnswers = {c.answer};
            Click(*pPage, c.nButton);
            ASSERT_FALSE(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).empty());
            // The question is checked for both answers, so a button that acts without asking fails
            // even where the rows come out right.
            EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).back().text, GetResourceString(c.nAsked));
            EXPECT_EQ(forces(), c.left);
            if (c.answer == QuestionAnswer::Yes) {
                // No row is current any more: the edits, which write into
                // the current row, show none.
                EXPECT_EQ(TextOf(*pPage, IDC_CALIB_FORCE_FORCE), "");
                EXPECT_EQ(TextOf(*pPage, IDC_CALIB_FORCE_SAMPLE), "");
            }
        }
        EXPECT_TRUE(pPage->GetDlgItem(IDC_CALIB_FORCE_ADD)->IsWindowEnabled()) << "an empty table takes a row";
        EXPECT_TRUE(pPage->TablePoints().empty());
    });
    dialog.DoModal();
}

// Two commands go out for one export: 34 with the sensor ids and, 500 ms later, 29 with the
// coefficients. The clock is stopped at 499 ms to show that the second does not follow at once.
TEST_F(CalibForceTest, ExportAsksThenSendsTheSensorIdsAndHalfASecondLaterTheCoefficients)
{
    bikesim::ModelABikeSim& bike = PlugBike();
    StoreCoefficients("CD_FORCE", {1.0, 0.5});
    Execute("UPDATE [COMPONENTSTODEVICE] SET SENSORID = 12345 WHERE DEVICETYPE = 'DE_ZENTROVA' AND TYPE = 'CD_FORCE'");
    Dialog dialog(nullptr, 0, nullptr, nullptr, IDD_MAI_CALIB, nullptr);
    dialog.script = Script([&](Dialog& d) {
        m_ui.questionAnswers = {QuestionAnswer::No};
        d.SendMessage(WM_COMMAND, ID_CALIB_EXPORT_DEVICE);
        Pump();
        ASSERT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).size(), 1u);
        EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox)[0].text,
                  GetResourceString(IDS_CALIB_ASK_SEND));
        // Gives a command sent by mistake time to arrive before the count is taken.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(CommandCount(34), 0) << "No sends nothing";

        // The one queued answer "No" has been used up; this time the export goes through.
        d.SendMessage(WM_COMMAND, ID_CALIB_EXPORT_DEVICE);
        Pump();
        ASSERT_TRUE(bike.WaitForCommand(34, 5000));
        Advance(499);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(CommandCount(29), 0);
        Advance(1);
        ASSERT_TRUE(bike.WaitForCommand(29, 5000));
        for (const auto& command : bike.Commands()) {
            // The force row is the second of the device (position 1).
            // The force entry first; the two pedals (positions 2 and 3) follow.
            if (command.number == 34) {
                // Three entries of six bytes, each with the component's position in its first
                // byte.
                ASSERT_EQ(command.payload.size(), 18u);
                // The sensor id stands in groups of seven bits with the highest first: 96 x 128 +
                // 57 = 12345.
                EXPECT_EQ(std::vector<std::uint8_t>(command.payload.begin(), command.payload.begin() + 6),
                          (std::vector<std::uint8_t>{1, 0, 0, 0, 96, 57}));
                EXPECT_EQ(command.payload[6], 2);
                EXPECT_EQ(command.payload[12], 3);
            } else if (command.number == 29) {
                ASSERT_GE(command.payload.size(), 12u);
                // Position 1 and the count 2, then five bytes for each coefficient: the first
                // group is for 1.0, the second for 0.5.
                EXPECT_EQ(std::vector<std::uint8_t>(command.payload.begin(), command.payload.begin() + 12),
                          (std::vector<std::uint8_t>{1, 2, 0, 0, 2, 0, 63, 0, 0, 0, 0, 63}));
            }
        }

        // 128 coefficients do not fit the count byte: refused, nothing sent.
        StoreCoefficients("CD_FORCE", std::vector<double>(128, 1.0));
        // The database was changed behind the open dialog, so it has to load the coefficients
        // again before the export can see them.
        d.LoadDeviceCalibrations();
        d.SendMessage(WM_COMMAND, ID_CALIB_EXPORT_DEVICE);
        Pump();
        // Moves past the half second as well, so that a command 29 still waiting to be sent would
        // show up in the counts.
        Advance(500);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Both counts stay at the 1 of the successful export: the check comes before the first
        // command, so the bike does not get ids without coefficients.
        EXPECT_EQ(CommandCount(34), 1);
        EXPECT_EQ(CommandCount(29), 1);
        EXPECT_EQ(InfoTexts().back(), GetResourceString(IDS_CALIB_COEFS_NOT_SENDABLE));
    });
    dialog.DoModal();
}

} // namespace

#include "dialogs/calibration/CDlgMAI_CalibVelocity.h"
#include "model/CMOInitInfo.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"

namespace {

// A recalled file with one session holding the velocity samples 1, 2, 3,
// ... and an interval over samples 10 to 19.
struct VelocityFile {
    // Builds the tree from the top down: the session goes into the file, then the container and
    // the list of intervals into the session. The interval comes last, since GetIntervals needs
    // the list in place. The members keep plain pointers for the checks.
    VelocityFile()
    {
        auto* pSignal = new CMOPFL_Signal;
        CMOII_PFL_Signal signalInfo(1, "CD_DIST_LEFT_LEG");
        pSignal->Init(&signalInfo);
        file.InsertChild(pSignal, -1, FALSE);
        pSession = new CMOPFL_Session;
        CMOII_PFL_Session sessionInfo(-1, 1);
        pSession->Init(&sessionInfo);
        file.InsertChild(pSession, -1, FALSE);
        pContainer = new CMOPFL_SignalContainer;
        CMOII_PFL_SignalContainer containerInfo(1, "CO_DISTANCE", "CD_DIST_LEFT_LEG");
        pContainer->Init(&containerInfo);
        // Sample index i holds the value i + 1, so a sum over a range shows exactly which samples
        // went into it.
        for (short n = 1; n <= 40; ++n)
            pContainer->m_Samples.Add(n);
        pContainer->m_Coefficients.Add(1.0);
        pSession->InsertChild(pContainer, -1, FALSE);
        pSession->InsertChild(new CMOPFL_Intervals, -1, FALSE);
        pInterval = new CMOPFL_ReInterval;
        CMOII_PFL_Interval intervalInfo(1, 1);
        pInterval->Init(&intervalInfo);
        // The end is not part of the interval: the indices 10 to 19 hold the values 11 to 20.
        pInterval->m_nStartSample = 10;
        pInterval->m_nEndSample = 20;
        pSession->GetIntervals()->InsertChild(pInterval, -1, FALSE);
        // The dialog finds its device through this sub-device type, which the test sees as device
        // id 6.
        file.SetSubDeviceType("SDE_ZENTROVA");
    }
    CMOPFL_RecallZentRova file;
    CMOPFL_Session* pSession = nullptr;
    CMOPFL_SignalContainer* pContainer = nullptr;
    CMOPFL_Interval* pInterval = nullptr;
};

// With a recorded file the page does not need live values: it adds up the stored samples of the
// interval and sets the result in the recorded container as well as in the page.
TEST_F(CalibTest, VelocitySetInPostProcessingCalibratesTheStoredSignalOverTheInterval)
{
    PlugBike();
    Execute("UPDATE [COMPONENTSTODEVICE] SET CALIBRATIONTYPE = 'CALIB_VELOCITY', NEEDCALIBRATION = 1, "
            "POSTPROCESSINGCALIBRATION = 1 WHERE DEVICETYPE = 'DE_ZENTROVA' AND TYPE = 'CD_DIST_LEFT_LEG'");
    VelocityFile recorded;
    Dialog dialog(nullptr, 0, &recorded.file, recorded.pInterval, IDD_MAI_CALIB, nullptr);
    dialog.script = [&](Dialog& d) {
        EXPECT_EQ(d.m_nDeviceId, 6) << "the device of the file's sub-device";
        SelectType(d, "CD_DIST_LEFT_LEG");
        EXPECT_TRUE(InfoTexts().empty()) << "a recalled file allows post-processing";
        auto* pPage = dynamic_cast<CDlgMAI_CalibVelocity*>(d.GetCurrentPage());
        ASSERT_NE(pPage, nullptr);
        ASSERT_TRUE(IsShown(*pPage, IDC_CALIB_SET));
        pPage->SetDlgItemText(IDC_CALIB_PATH, "29");
        Pump();
        Click(*pPage, IDC_CALIB_SET);
        // Samples 11 .. 20 add up to 155: 200 x 29 / 155.
        const double dExpected = 200.0 * 29.0 / 155.0;
        ASSERT_EQ(recorded.pContainer->m_Coefficients.GetSize(), 1);
        EXPECT_DOUBLE_EQ(recorded.pContainer->m_Coefficients[0], dExpected);
        // The container has to be marked as changed, or the new coefficient would not be noticed
        // as a change to the recorded file.
        EXPECT_TRUE(recorded.pContainer->IsModified(FALSE));
        // In post-processing the calibration counts as modified, unlike the coefficient typed
        // without a recorded file in the test of the simple pages.
        EXPECT_TRUE(d.m_bCalibModified);
        EXPECT_EQ(Values(*pPage->GetCoefs()), (std::vector<double>{dExpected}));
        d.PostMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

} // namespace
