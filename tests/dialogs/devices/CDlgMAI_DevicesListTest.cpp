// The devices list over the staged parameters database: its rows, pictures
// and drop lists, the OK rules, the filters, the start-up's auto-OK and
// Cancel, acted on as the user does.

#include "dialogs/devices/CDlgMAI_DevicesList.h"

#include "db/CMPA_ParametersSet.h"
#include "platform/afx/grid/CUGCell.h"
#include "tests/dialogs/devices/DevicesDialogsFixture.h"
#include "tests/support/DroppedComboList.h"
#include "tests/support/ScriptedDialog.h"

#include <cstdint>
#include <functional>

namespace {

using CScriptedDevicesList = testsupport::CScriptedDialog<CDlgMAI_DevicesList>;

// The grid stores a plain integer in the row's data pointer, so the cast only reads it back. The
// tests below expect a sub-device ID when the type has exactly one, -1 when it has several and the
// names are offered in a drop list, and 0 when it has none.
intptr_t RowData(CDlgMAI_DevicesList& dialog, long row)
{
    return reinterpret_cast<intptr_t>(dialog.m_grid.GetRowData(row));
}

class DevicesListTest : public DevicesDialogsTest {
protected:
    // Runs the list with the script inside its modal loop; the script must
    // end it. A list that ends before showing never runs the script.
    INT_PTR Run(std::function<void(CDlgMAI_DevicesList&)> script,
                CDlgMAI_DevicesList::Params params = CDlgMAI_DevicesList::StartupParams())
    {
        // The parameters come by value, so setting the parent here leaves the caller's set
        // unchanged and it can be passed to a second run.
        params.parent = &m_owner;
        CScriptedDevicesList dialog(params);
        // Reset before each run, since a test may call this several times and a true left from an
        // earlier run would hide a list that ended unseen.
        m_scriptRan = false;
        dialog.script = [&](CScriptedDevicesList& d) {
            m_scriptRan = true;
            // The handle is read before the script runs, because the script ends the dialog and
            // the check afterwards needs the handle.
            const HWND hDlg = d.m_hWnd;
            script(d);
            m_owner.CheckEndedLater(hDlg);
        };
        return dialog.DoModal();
    }

    static bool IsOkEnabled(CDlgMAI_DevicesList& d) { return ::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDOK)) != FALSE; }
    static POINT CellCentre(CDlgMAI_DevicesList& d, int col, long row, int dx = 0)
    {
        // The cell's rectangle is in the grid's client coordinates, while clicks need screen
        // coordinates, hence the conversion. The offset dx moves the point sideways from the
        // centre, so -40 gives a point 40 pixels to the left.
        CRect r;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a point.
        EXPECT_TRUE(d.m_grid.GetCellRect(col, row, &r));
        POINT p{r.CenterPoint().x + dx, r.CenterPoint().y};
        ::ClientToScreen(d.m_grid.m_hWnd, &p);
        return p;
    }
    static void ClickCell(CDlgMAI_DevicesList& d, int col, long row) { ClickAt(CellCentre(d, col, row)); }

    void AddSecondModelBSubDevice()
    {
        // The new row has the same DeviceType as sub-device 28, so that type now owns both 28 and
        // 40, and its grid row can no longer stand for a single ID.
        Execute("INSERT INTO [SUBDEVICES] (ID, DeviceType, Type, Name, FilePrefix, CrewNumber, MaxPeriodeFreq, "
                "PolarStartAngle, PolarDirection, ZonesFamily) VALUES (40, 'DE_ZENTROVA_B', 'SDE_ZENTROVA_B2', "
                "'Zentrova model B2', 'ZENTROVAB2', 1, 200, 0, 1, 1)");
    }

    // Lets a test tell a list that the user saw from one that ended by itself, which the result of
    // DoModal alone does not show.
    bool m_scriptRan = false;
};

TEST_F(DevicesListTest, StartupListShowsBothModelsAndOkTakesTheChosenRow)
{
    // No sub-device has the ID 999, so the list finds no current row and has to wait for a choice.
    MakeCurrent(999);
    CBitmap probe;
    // The picture is probed first so that the expectation follows the resources: with the bitmap
    // both headings must have one, without it neither may.
    const bool bPicturesThere = probe.LoadBitmap(7075) != FALSE;
    const INT_PTR result = Run([&](CDlgMAI_DevicesList& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "DEVICES LIST");
        ASSERT_EQ(d.m_grid.GetNumberRows(), 2);
        EXPECT_STREQ(d.m_grid.QuickGetText(0, 0), "Zentrova model A");
        EXPECT_STREQ(d.m_grid.QuickGetText(0, 1), "Zentrova model B");
        EXPECT_EQ(RowData(d, 0), 3);
        EXPECT_EQ(RowData(d, 1), 28);
        EXPECT_EQ(d.m_deviceTypes, (std::vector<CString>{"DE_ZENTROVA", "DE_ZENTROVA_B"}));
        // No current sub-device: no row is the current device's.
        EXPECT_EQ(d.m_currentRow, -1);
        // Each row heading shows its model's picture when the resources have it.
        for (long row : {0L, 1L}) {
            // Column -1 is the grid's row heading, to the left of the first data column.
            CUGCell heading;
            d.m_grid.GetCell(-1, row, &heading);
            EXPECT_EQ(heading.GetBitmap() != nullptr, bPicturesThere) << row;
        }

        // OK stays disabled until a row is current, so this must be checked before the click.
        EXPECT_FALSE(IsOkEnabled(d));
        ClickCell(d, 0, 1);
        EXPECT_EQ(d.m_grid.GetCurrentRow(), 1);
        EXPECT_TRUE(IsOkEnabled(d));
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(d.m_hWnd, Shot("devices_list.png").c_str()));
        Click(d.m_hWnd, IDOK);
    });
    EXPECT_TRUE(m_scriptRan);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(CurrentSubdeviceId, 28);
    EXPECT_EQ(CurrentSubdeviceTypeKey, "SDE_ZENTROVA_B");
    // The choice must reach the stored parameter as well as the globals in memory.
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("Morvex_CurrentSubdevice"), 28);
}

TEST_F(DevicesListTest, ATypeWithTwoSubDevicesOffersTheirNamesAndOkOrADoubleClickTakesTheChoice)
{
    AddSecondModelBSubDevice();
    // In row 1 the picked name decides the ID: item 1 gives 40 and item 0 gives 28. Row 0 has no
    // list, so its one sub-device, 3, is taken directly.
    const struct {
        const char* what;
        long row;
        int pick;         // item of the drop list to pick, -1 none
        bool doubleClick;  // else the OK button
        int expected;
    } cases[] = {
        {"second name, OK", 1, 1, false, 40},
        {"first name, double click", 1, 0, true, 28},
        {"plain row, double click", 0, -1, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts without a usable sub-device, as the case before it left its own choice
        // current.
        MakeCurrent(999);
        const INT_PTR result = Run([&](CDlgMAI_DevicesList& d) {
            ASSERT_EQ(d.m_grid.GetNumberRows(), 2);
            CUGCell cell;
            d.m_grid.GetCell(0, 1, &cell);
            EXPECT_EQ(cell.GetCellType(), UGCT_DROPLIST);
            // The label holds the choices, each name closed by a line feed, and the cell's text
            // starts as the first of them.
            EXPECT_STREQ(cell.GetLabelText(), "Zentrova model B\nZentrova model B2\n");
            EXPECT_STREQ(cell.GetText(), "Zentrova model B");
            EXPECT_EQ(RowData(d, 1), -1);
            if (c.pick >= 0) {
                // The cell's button opens the list of names.
                CRect r;
                d.m_grid.GetCellRect(0, 1, &r);
                // The drop button sits at the right edge of the cell, so the click goes 6 pixels
                // inside that edge instead of to the centre.
                POINT button{r.right - 6, r.CenterPoint().y};
                ::ClientToScreen(d.m_grid.m_hWnd, &button);
                ClickAt(button);
                const HWND list = testsupport::DroppedComboList(GetHeadlessDisplay());
                ASSERT_NE(list, nullptr);
                if (c.pick == 1) {
                    EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(d.m_hWnd, Shot("devices_list_droplist.png").c_str()));
                }
                RECT item{};
                // The item's rectangle comes in the list window's own client coordinates and is
                // converted with that window, not with the grid. LB_ERR would mean that the list
                // has no such item.
                ASSERT_NE(::SendMessage(list, LB_GETITEMRECT, c.pick, reinterpret_cast<LPARAM>(&item)), LB_ERR);
                POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
                ::ClientToScreen(list, &at);
                ClickAt(at);
            } else {
                ClickCell(d, 0, c.row);
            }
            // Opening the cell's list and picking a name must also make its row current, since OK
            // and the double click act on the current row.
            EXPECT_EQ(d.m_grid.GetCurrentRow(), c.row);
            if (c.doubleClick) {
                // 40 pixels left of the centre keeps the double click on the text, away from the
                // drop button at the right edge.
                const POINT at = CellCentre(d, 0, c.row, -40);
                CHeadlessDisplay::DoubleClickAt(at);
                Pump();
            } else {
                Click(d.m_hWnd, IDOK);
            }
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(CurrentSubdeviceId, c.expected);
    }
}

TEST_F(DevicesListTest, OnlyEnabledTypesAreListedAndModeOneEndsUnseenWhenNothingIsLeftToChoose)
{
    // With model B disabled only model A's row is left, and whether the list shows itself then
    // depends on the current sub-device alone.
    Execute("UPDATE [DEVICES] SET Enabled = 0 WHERE Type = 'DE_ZENTROVA_B'");
    const struct {
        const char* what;
        int current;
        bool shown;
    } cases[] = {
        // The one enabled type with its one sub-device is current already.
        {"model A current", 3, false},
        // A sub-device of the type that is not listed is no choice made.
        {"disabled model B current", 28, true},
        {"no usable sub-device", 999, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeCurrent(c.current);
        const INT_PTR result = Run([&](CDlgMAI_DevicesList& d) {
            ASSERT_EQ(d.m_grid.GetNumberRows(), 1);
            EXPECT_STREQ(d.m_grid.QuickGetText(0, 0), "Zentrova model A");
            Press(VK_ESCAPE);
        });
        // With 3 current the list ends with IDOK and the script never runs. With 28 or 999 it is
        // shown, and the script's Esc gives IDCANCEL.
        EXPECT_EQ(m_scriptRan, c.shown);
        EXPECT_EQ(result, c.shown ? IDCANCEL : IDOK);
        // Neither the auto-OK nor Cancel change the current sub-device.
        EXPECT_EQ(CurrentSubdeviceId, c.current);
    }
}

TEST_F(DevicesListTest, ARowWithoutSubDevicesOrAnEmptySelectionKeepsTheListOpen)
{
    // The type has no row in SUBDEVICES, yet it is still listed: it becomes the third row, with an
    // empty text and 0 as its data.
    Execute("INSERT INTO [DEVICES] (ID, Type, Name, Sort, Enabled) VALUES (30, 'DE_SPARE', 'Spare bike', 3, 1)");
    MakeCurrent(3);
    const INT_PTR result = Run([&](CDlgMAI_DevicesList& d) {
        ASSERT_EQ(d.m_grid.GetNumberRows(), 3);
        // The current device's row is known; the list still waits for a pick.
        EXPECT_EQ(d.m_currentRow, 0);
        EXPECT_STREQ(d.m_grid.QuickGetText(0, 2), "");
        EXPECT_EQ(RowData(d, 2), 0);
        // Enter without a chosen row, and OK on the row without sub-devices.
        Press(VK_RETURN);
        // A window that is still visible shows that Enter neither accepted the known current row
        // nor closed the list.
        EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
        ClickCell(d, 0, 2);
        // OK is enabled by the chosen row even though that row has no sub-device, so the refusal
        // comes only when OK is pressed. With the button disabled the next click would prove
        // nothing.
        ASSERT_TRUE(IsOkEnabled(d));
        Click(d.m_hWnd, IDOK);
        EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
        Click(d.m_hWnd, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(CurrentSubdeviceId, 3);
}

TEST_F(DevicesListTest, AutoOkTakesTheCurrentDevicesRowAndTheFiltersFollowTheSwitches)
{
    // Model A's cleared Transfer only counts in the second run, where onlyTransfer is set. The
    // first run still takes sub-device 3.
    Execute("UPDATE [DEVICES] SET Transfer = 0 WHERE Type = 'DE_ZENTROVA'");
    AddSecondModelBSubDevice();
    MakeCurrent(3);
    CDlgMAI_DevicesList::Params params = CDlgMAI_DevicesList::StartupParams();
    params.autoOk = TRUE;
    // The empty script would not end a list that was shown, so this run relies on autoOk closing
    // it first.
    const INT_PTR result = Run([&](CDlgMAI_DevicesList&) {}, params);
    EXPECT_FALSE(m_scriptRan);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(CurrentSubdeviceId, 3);

    params.autoOk = FALSE;
    params.onlyTransfer = TRUE;
    MakeCurrent(28);
    Run([&](CDlgMAI_DevicesList& d) {
        ASSERT_EQ(d.m_grid.GetNumberRows(), 1);
        EXPECT_EQ(d.m_deviceTypes, std::vector<CString>{"DE_ZENTROVA_B"});
        // The row is counted in the filtered list: model B is row 1 when both types are listed,
        // but row 0 here.
        EXPECT_EQ(d.m_currentRow, 0);
        EXPECT_STREQ(d.m_grid.QuickGetText(0, 0), "Zentrova model B");
        Press(VK_ESCAPE);
    }, params);
    EXPECT_TRUE(m_scriptRan);
}

}  // namespace
