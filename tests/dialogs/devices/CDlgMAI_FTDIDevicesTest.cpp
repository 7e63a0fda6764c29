// The device picker and the FLIP options over the staged parameters
// database, with simulated model-A bikes behind made-up adapters.

#include "dialogs/devices/CDlgMAI_FTDIDevices.h"
#include "dialogs/devices/CDlgMAI_FlipSettings.h"

#include "db/CMPA_ParametersSet.h"
#include "tests/dialogs/devices/FirmwareDialogsFixture.h"
#include "tests/support/ScriptedDialog.h"

namespace {

using Picker = testsupport::CScriptedDialog<CDlgMAI_FTDIDevices>;
using Flip = testsupport::CScriptedDialog<CDlgMAI_FlipSettings>;

}  // namespace

TEST_F(FirmwareDialogsTest, TheOnlyDeviceIsPickedUnseenAndAnyBikeIsNeverSpokenTo)
{
    bikesim::ModelABikeSim& bike = PlugBike("22000001");
    Picker picker(TRUE);
    bool bScriptRan = false;
    picker.script = [&](Picker& d) {
        bScriptRan = true;
        // Reached only if the picker shows itself. Ending it with -2, which is neither IDOK nor
        // IDCANCEL, makes the test fail instead of leaving the modal loop running.
        d.EndDialog(-2);
    };
    EXPECT_EQ(picker.DoModal(), IDOK);
    EXPECT_FALSE(bScriptRan) << "it ended before it was seen";
    ASSERT_NE(picker.pickedDevice, nullptr);
    EXPECT_EQ(picker.pickedDevice, Device("22000001"));
    // The picker must settle on a device without sending the bike a single command.
    EXPECT_TRUE(bike.Commands().empty());
}

TEST_F(FirmwareDialogsTest, WithTwoDevicesARowIsPickedHalfASecondAfterItBecameCurrent)
{
    // Not scanned before: the dialog's own scan announces the first bike
    // while the second is still to come.
    PlugBike("22000001");
    PlugBike("22000002");
    // Declared outside the script so that the count taken inside the modal loop can be checked
    // after the dialog has ended.
    size_t nRescansSeen = 0;
    Picker picker(TRUE);
    picker.script = [&](Picker& d) {
        ASSERT_EQ(d.grid.GetNumberRows(), 2);
        EXPECT_EQ(d.grid.QuickGetText(1, 1), CString("22000002"));
        Shot(d, "ftdi_devices_two.png");
        // "Refresh devices list" rescans with force: the tree is refilled and
        // the change announced though nothing changed.
        const int nBefore = m_frame.refills;
        // SendMessage returns only after the button's handler has run, so the refills can be
        // counted on the next line.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAI_FTDI_REFRESH, BN_CLICKED),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_MAI_FTDI_REFRESH)->GetSafeHwnd()));
        nRescansSeen = static_cast<size_t>(m_frame.refills - nBefore);
        ASSERT_EQ(d.grid.GetNumberRows(), 2);
        // Moving to the row starts the half second. After 499 ms the dialog must still exist, and
        // the one further millisecond makes the 500 that end it with this row's device.
        d.grid.GotoRow(1, FALSE, -1);
        Pump();
        EXPECT_EQ(d.grid.GetCurrentRow(), 1);
        Advance(499);
        EXPECT_TRUE(::IsWindow(d.GetSafeHwnd())) << "not yet";
        Advance(1);
    };
    EXPECT_EQ(picker.DoModal(), IDOK);
    // One press of the button gives exactly one refill, even with the same two devices plugged in.
    EXPECT_EQ(nRescansSeen, 1u);
    ASSERT_NE(picker.pickedDevice, nullptr);
    EXPECT_EQ(picker.pickedDevice->m_strSerialNumber, "22000002");
    EXPECT_EQ(picker.pickedDevice, Device("22000002"));
}

TEST_F(FirmwareDialogsTest, ADeviceObjectNotYetLoadedCannotBePicked)
{
    PlugBike("22000001");
    PlugBike("22000002");
    Picker picker(TRUE);
    picker.script = [&](Picker& d) {
        CMOMVX_Device* pSecond = Device("22000002");
        ASSERT_NE(pSecond, nullptr);
        // The flag is cleared by hand to put a listed device into the state of one that has not
        // finished loading. The assertion after it makes sure that the state was really reached.
        pSecond->ClearFlagBits(CMOMVX_Device::FLAG_LOADED, CMOMVX_Device::FLAG_LOADED, FALSE);
        ASSERT_EQ(pSecond->GetFlags() & CMOMVX_Device::FLAG_LOADED, 0u);
        d.grid.GotoRow(1, FALSE, -1);
        // The full 500 ms pass on the unloaded row without ending the dialog. Moving to row 0 then
        // needs its own 500 ms, which shows that a refused row does not block a later pick.
        Advance(500);
        EXPECT_TRUE(::IsWindow(d.GetSafeHwnd())) << "the unloaded row does not end the dialog";
        d.grid.GotoRow(0, FALSE, -1);
        Advance(500);
    };
    EXPECT_EQ(picker.DoModal(), IDOK);
    EXPECT_EQ(picker.pickedDevice, Device("22000001"));
}

TEST_F(FirmwareDialogsTest, EachFlipOptionClickIsWrittenAtOnceSoCancelUndoesNothing)
{
    ASSERT_NE(g_pMPA_ParametersSet, nullptr);
    // Both options get opposite known values before the dialog opens, so the check boxes must
    // reflect the stored parameters and not a common default.
    g_pMPA_ParametersSet->SetParameterBool("Setup_Flip_X2", TRUE);
    g_pMPA_ParametersSet->SetParameterBool("Setup_Flip_Osc", FALSE);
    Flip flip;
    flip.script = [&](Flip& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_MAI_FLIP_X2), BST_CHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_MAI_FLIP_OSC), BST_UNCHECKED);
        Shot(d, "flip_settings.png");
        auto click = [&](int id) {
            CHeadlessDisplay::ClickAt([&] {
                // GetWindowRect already gives screen coordinates, so no conversion is needed. The
                // click goes 5 pixels in from the left edge at mid-height, onto the box itself.
                RECT r{};
                ::GetWindowRect(::GetDlgItem(d.GetSafeHwnd(), id), &r);
                return POINT{r.left + 5, (r.top + r.bottom) / 2};
            }());
            Pump();
        };
        click(IDC_MAI_FLIP_X2);
        // X2 starts TRUE, so the first click stores FALSE and the second TRUE again. Both are read
        // while the dialog is still open.
        EXPECT_FALSE(g_pMPA_ParametersSet->GetParameterBool("Setup_Flip_X2")) << "written at the click";
        click(IDC_MAI_FLIP_X2);
        EXPECT_TRUE(g_pMPA_ParametersSet->GetParameterBool("Setup_Flip_X2"));
        // This option is not preset by the test. One click must leave it TRUE, so it has to be off
        // when the dialog opens.
        click(IDC_MAI_FLIP_SELBOOT);
        EXPECT_TRUE(g_pMPA_ParametersSet->GetParameterBool("Setup_Flip_SelBoot"));
        // Posted rather than sent, so the script returns before the modal loop handles the Cancel.
        d.PostMessage(WM_COMMAND, IDCANCEL);
    };
    EXPECT_EQ(flip.DoModal(), IDCANCEL);
    EXPECT_TRUE(g_pMPA_ParametersSet->GetParameterBool("Setup_Flip_X2")) << "toggled twice";
    EXPECT_TRUE(g_pMPA_ParametersSet->GetParameterBool("Setup_Flip_SelBoot")) << "Cancel undoes nothing";
}
