// The choice between the two models: each picture button makes its model's
// sub-device current and ends with OK; Escape changes nothing.

#include "dialogs/devices/CDlgMAI_SelectDevice.h"

#include "tests/dialogs/devices/DevicesDialogsFixture.h"
#include "tests/support/PngPixels.h"
#include "tests/support/ScriptedDialog.h"

#include <functional>

namespace {

using CScriptedSelectDevice = testsupport::CScriptedDialog<CDlgMAI_SelectDevice>;

// How many pixels of the colour lie inside the window's part of the shot.
int CountInside(const testsupport::PngPixels& shot, const RECT& dialog, HWND hwnd, COLORREF colour)
{
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    int count = 0;
    // The walk runs in screen coordinates, while the shot starts at the dialog's own corner, so
    // the dialog's left and top are taken off: with the dialog at x 300, screen column 340 is read
    // from column 40 of the shot. Right and bottom lie just outside the window and are not read.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            count += shot.At(x - dialog.left, y - dialog.top) == colour;
    return count;
}

class SelectDeviceTest : public DevicesDialogsTest {
protected:
    // Runs the dialog modally with the script acting from inside and gives back what DoModal
    // returned. If the script leaves the dialog open, the owner's check ends it with -2 and a
    // failure, so the test cannot hang.
    INT_PTR Run(std::function<void(CDlgMAI_SelectDevice&)> script)
    {
        CScriptedSelectDevice dialog(&m_owner);
        dialog.script = [&](CScriptedSelectDevice& d) {
            // Taken before the script acts, so that the check asks about this very window whatever
            // the script does to the dialog.
            const HWND hDlg = d.m_hWnd;
            script(d);
            m_owner.CheckEndedLater(hDlg);
        };
        return dialog.DoModal();
    }
};

TEST_F(SelectDeviceTest, EachPictureButtonMakesItsModelCurrentAndEscapeChangesNothing)
{
    // The order of the rows matters: model B is current when Escape comes, so finding
    // SDE_ZENTROVA_B afterwards shows that Escape left the choice alone.
    const struct {
        const char* what;
        int button;  // 0: Escape
        INT_PTR result;
        const char* type;
    } cases[] = {
        {"model A", IDC_MAI_SELECT_ZENTROVA, IDOK, "SDE_ZENTROVA"},
        {"model B", IDC_MAI_SELECT_ZENTROVA_B, IDOK, "SDE_ZENTROVA_B"},
        {"Escape", 0, IDCANCEL, "SDE_ZENTROVA_B"},
    };
    // Set once before the loop, so each later row starts from what the row before it made current.
    MakeCurrent(28);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const INT_PTR result = Run([&](CDlgMAI_SelectDevice& d) {
            if (c.button == 0) {
                Press(VK_ESCAPE);
                return;
            }
            Click(d.m_hWnd, c.button);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(CurrentSubdeviceTypeKey, c.type);
    }
}

TEST_F(SelectDeviceTest, TheButtonsShowTheirBikeOnTheFaceAboveTheirName)
{
    Run([&](CDlgMAI_SelectDevice& d) {
        CString caption, a, b, prompt;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, " SELECT DEVICE");
        d.GetDlgItemText(IDC_MAI_SELECT_ZENTROVA, a);
        d.GetDlgItemText(IDC_MAI_SELECT_ZENTROVA_B, b);
        EXPECT_EQ(a, "Zentrova");
        EXPECT_EQ(b, "Zentrova model B");
        const std::string path = Shot("select_device.png");
        // A failed ASSERT leaves just this script and skips the Escape at its end; the check that
        // Run posts afterwards then ends the dialog.
        ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(d.m_hWnd, path.c_str()));
        testsupport::PngPixels shot(path);
        ASSERT_TRUE(shot.Ok());
        RECT dialog{};
        ::GetWindowRect(d.m_hWnd, &dialog);
        const HWND buttonA = ::GetDlgItem(d.m_hWnd, IDC_MAI_SELECT_ZENTROVA);
        const HWND buttonB = ::GetDlgItem(d.m_hWnd, IDC_MAI_SELECT_ZENTROVA_B);
        // Each model's accent: the blue flywheel of A, the orange disc of B.
        const COLORREF blue = RGB(0x2F, 0x6F, 0xB2);
        const COLORREF orange = RGB(0xD9, 0x82, 0x2B);
        // Each button must show its own accent and none of the other's, so swapped pictures fail.
        // The colours are compared exactly, which leaves blended edge pixels out of the count.
        EXPECT_GT(CountInside(shot, dialog, buttonA, blue), 50);
        EXPECT_EQ(CountInside(shot, dialog, buttonA, orange), 0);
        EXPECT_GT(CountInside(shot, dialog, buttonB, orange), 50);
        EXPECT_EQ(CountInside(shot, dialog, buttonB, blue), 0);
        // The pictures' ground became the face.
        EXPECT_EQ(CountInside(shot, dialog, buttonA, RGB(255, 0, 255)), 0);
        EXPECT_EQ(CountInside(shot, dialog, buttonB, RGB(255, 0, 255)), 0);
        Press(VK_ESCAPE);
    });
}

}  // namespace
