/*
 * Fills one grid with a row for each row state, lets it paint in a pop-up of its own and pictures
 * that pop-up through the headless display. The row-state pictures live in the shared
 * RowStateBitmaps array: they are loaded before any row is given a pointer to them and deleted
 * after the grid is gone. The result is the screenshot's own answer, or false when the grid cannot
 * be made.
 */
#include "tools/controlgallery/GalleryGridPage.h"

#include "controls/grid/CMorvexUCGrid.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/afx/grid/CUGSpinButtonType.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/display/Display.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <cstdio>
#include <iterator>
#include <string>

namespace {

// Listed in the order of the row states, not of the ids: entry n goes into RowStateBitmaps[n] and
// is shown in the row of state n. State 3 takes 7261 and state 4 takes 7260, so sorting the list
// would swap their pictures.
constexpr UINT kRowStateIds[] = {7257, 7258, 7259, 7261, 7260, 7252, 7251, 7250, 7253, 7255, 7256};
constexpr int kWidth = 640;
constexpr int kHeight = 330;

class CGalleryGrid : public CMorvexUCGrid {
public:
    void DefineColumns() override
    {
        // The first value of each entry is the column number that WriteGridPage uses to address
        // cells, with -1 for the state picture.
        static const CMorvexUCGridColumn table[] = {
            {-1, "State", 44, UG_ALIGNCENTER, 0},  {0, "Text", 22, UG_ALIGNLEFT, 1},
            {1, "Drop list", 18, UG_ALIGNLEFT, 1}, {2, "Check", 12, UG_ALIGNCENTER, 1},
            {3, "Colour", 10, UG_ALIGNCENTER, 1},  {4, "Other", -1, UG_ALIGNLEFT, 1},
        };
        DefineColumnsFromTable(-1, static_cast<int>(std::size(table)), table, TRUE);
    }
};

}  // namespace

bool WriteGridPage(const std::filesystem::path& folder)
{
    for (size_t n = 0; n < std::size(kRowStateIds); ++n) {
        // Emptied first, so that a slot filled by earlier use does not still hold its old bitmap
        // when the new one is loaded.
        RowStateBitmaps[n].DeleteObject();
        RowStateBitmaps[n].LoadBitmap(kRowStateIds[n]);
    }
    // A plain top-level window, which the display can picture.
    static const bool registered = [] {
        // Runs once in the process, because registering the same class name a second time would
        // fail.
        WNDCLASS wc{};
        wc.lpfnWndProc = &DefWindowProc;
        wc.lpszClassName = "GalleryGridPage";
        return RegisterClass(&wc) != 0;
    }();
    (void)registered;
    HWND parent = ::CreateWindowEx(0, "GalleryGridPage", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth,
                                   kHeight, nullptr, nullptr, nullptr, nullptr);
    bool saved = false;
    {
        CGalleryGrid grid;
        // The grid is given this local's address as a cell type, so it has to outlive the grid's
        // window; DestroyWindow closes that window before the block ends.
        CUGSpinButtonType spin;
        if (!grid.CreateGrid(WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, CWnd::FromHandle(parent), 8400)) {
            std::fprintf(stderr, "morvex_controlgallery: cannot make the grid\n");
            ::DestroyWindow(parent);
            return false;
        }
        grid.SetGridOptions(FALSE, TRUE, 2, FALSE, FALSE, TRUE, FALSE);
        const long spinIndex = grid.AddCellType(&spin);
        const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255), RGB(255, 200, 0)};
        const long styles[] = {CExtCheckBox::CheckBoxAlignedByCell,
                               CExtCheckBox::CheckBoxAlignedByCell | CExtCheckBox::CheckBox3DRecessed,
                               CExtCheckBox::CheckBoxAlignedByCell | CExtCheckBox::CheckBox3DRaised,
                               CExtCheckBox::CheckBoxAlignedByCell | CExtCheckBox::CheckBoxTick,
                               CExtCheckBox::CheckBoxAlignedByCell | CExtCheckBox::CheckBoxTick |
                                   CExtCheckBox::CheckBoxThreeState};
        for (UINT state = 0; state < std::size(kRowStateIds); ++state) {
            const long row = grid.AppendEmptyRow();
            grid.SetRowState(row, state, TRUE);
            grid.QuickSetBitmap(-1, row, &RowStateBitmaps[state]);
            grid.QuickSetText(0, row, ("Row in state " + std::to_string(state)).c_str());
            grid.SetDropListCell(1, row, "Second", "First\nSecond\nThird", state % 2 == 0);
            grid.SetCheckCell(2, row, state % 3 != 0);
            grid.QuickSetCellTypeEx(2, row, styles[state % std::size(styles)]);
            // True for rows 4 and 9, which have the three-state style. The 2 is set after
            // SetCheckCell, so it is the last value the cell gets.
            if (state % std::size(styles) == 4)
                grid.QuickSetNumber(2, row, 2);
            if (state == 9)
                grid.QuickSetReadOnly(2, row, TRUE);
            grid.SetColorCell(3, row, colours[state % std::size(colours)]);
        }
        grid.m_rowNumbers[0] = FALSE;
        grid.QuickSetCellType(4, 0, spinIndex);
        grid.QuickSetNumber(4, 0, 42);
        grid.QuickSetCellType(4, 1, UGCT_ARROW);
        grid.QuickSetCellType(4, 2, UGCT_ARROW);
        grid.QuickSetCellTypeEx(4, 2, UGCT_ARROWDOUBLE);
        grid.QuickSetText(4, 3, "Wrapped text\nover two lines");
        grid.QuickSetCellTypeEx(4, 3, UGCT_NORMALMULTILINE);
        grid.BestFit(-1, 4, 0, 0);
        grid.SetFocus();
        grid.GotoRow(5, FALSE, -1);
        // Handles the messages still waiting, paints among them, so that the screenshot shows the
        // finished rows, focus and current row.
        user::PumpMessagesUntilIdle();
        saved = GetHeadlessDisplay()->Screenshot(parent, (folder / "GridPage.png").string().c_str());
        grid.DestroyWindow();
    }
    ::DestroyWindow(parent);
    for (CBitmap& bitmap : RowStateBitmaps)
        bitmap.DeleteObject();
    user::PumpMessagesUntilIdle();
    return saved;
}
