#include "platform/afx/grid/CUGSpinButtonType.h"

#include "platform/afx/grid/CUGCtrl.h"
#include "platform/gdi/CDC.h"

#include <algorithm>

namespace {

void Triangle(CDC* dc, const CRect& b, bool up)
{
    const int cx = (b.left + b.right) / 2;
    const int cy = (b.top + b.bottom) / 2;
    for (int i = 0; i < 3; ++i) {
        const int y = up ? cy - 1 + i : cy + 1 - i;
        dc->FillSolidRect(cx - i, y, 2 * i + 1, 1, ::GetSysColor(COLOR_BTNTEXT));
    }
}

}  // namespace

LPCTSTR CUGSpinButtonType::GetName()
{
    return "Spin Button";
}

LPCUGID CUGSpinButtonType::GetUGID()
{
    static const UGID id = {0x1a2b3c03, 0x7d01, 0x4e10, {0x80, 0x11, 0x00, 0x60, 0x97, 0x11, 0x00, 0x04}};
    return &id;
}

CRect CUGSpinButtonType::UpButton(const RECT& cell)
{
    const int mid = (cell.top + cell.bottom) / 2;
    return CRect(std::max<int>(cell.left, cell.right - kButtonWidth), cell.top, cell.right, mid);
}

CRect CUGSpinButtonType::DownButton(const RECT& cell)
{
    const int mid = (cell.top + cell.bottom) / 2;
    return CRect(std::max<int>(cell.left, cell.right - kButtonWidth), mid, cell.right, cell.bottom);
}

BOOL CUGSpinButtonType::OnLClicked(int col, long row, int updn, RECT* rect, POINT* point)
{
    if (updn != 1 || m_ctrl == nullptr)
        return FALSE;
    const bool up = UpButton(*rect).PtInRect(*point) != FALSE;
    const bool down = !up && DownButton(*rect).PtInRect(*point) != FALSE;
    if (!up && !down)
        return FALSE;
    CUGCell shown;
    m_ctrl->GetCellIndirect(col, row, &shown);
    if (shown.GetReadOnly())
        return TRUE;
    const double value = shown.GetNumber() + (up ? 1.0 : -1.0);
    CUGCell cell;
    m_ctrl->GetCell(col, row, &cell);
    cell.SetNumber(value);
    m_ctrl->SetCell(col, row, &cell);
    m_ctrl->RedrawCell(col, row);
    OnCellTypeNotify(col, row, up ? UGCT_SPINBUTTONUP : UGCT_SPINBUTTONDOWN, static_cast<LONG_PTR>(value));
    return TRUE;
}

void CUGSpinButtonType::OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current)
{
    RECT inner;
    DrawBorder(dc, rect, &inner, cell);
    DrawBackground(dc, &inner, BackColorFor(cell, selected, current));
    const CRect up = UpButton(inner);
    const CRect down = DownButton(inner);
    for (const CRect& b : {up, down}) {
        dc->FillSolidRect(&b, ::GetSysColor(COLOR_BTNFACE));
        dc->Draw3dRect(&b, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    }
    Triangle(dc, up, true);
    Triangle(dc, down, false);
    RECT textRect = inner;
    textRect.right = up.left;
    DrawText(dc, &textRect, 0, col, row, cell, selected, current);
}

void CUGSpinButtonType::GetBestSize(CDC* dc, CSize* size, CUGCell* cell)
{
    CUGCellType::GetBestSize(dc, size, cell);
    size->cx += kButtonWidth;
}
