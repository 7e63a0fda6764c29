#include "platform/afx/grid/CUGDropListType.h"

#include "platform/afx/AfxMsgMap.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/grid/CUGCtrl.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"

#include <algorithm>

namespace {

constexpr int kButtonWidth = 16;
constexpr UINT kComboId = 0x7F10;

// Its choices come back to the type itself: the grid routes no commands.
class CDropCombo : public CComboBox {
public:
    explicit CDropCombo(CUGDropListType* type) : m_type(type) {}

protected:
    afx_msg void OnSelEndOk() { m_type->OnPicked(); }
    afx_msg void OnCloseUp() { m_type->OnClosed(); }
    DECLARE_MESSAGE_MAP()

private:
    CUGDropListType* m_type;
};

BEGIN_MESSAGE_MAP(CDropCombo, CComboBox)
    ON_CONTROL_REFLECT(CBN_SELENDOK, &CDropCombo::OnSelEndOk)
    ON_CONTROL_REFLECT(CBN_CLOSEUP, &CDropCombo::OnCloseUp)
END_MESSAGE_MAP()

}  // namespace

CUGDropListType::CUGDropListType() = default;

CUGDropListType::~CUGDropListType()
{
    if (m_combo && m_combo->GetSafeHwnd() != nullptr)
        m_combo->DestroyWindow();
}

LPCTSTR CUGDropListType::GetName()
{
    return "Drop List";
}

LPCUGID CUGDropListType::GetUGID()
{
    static const UGID id = {0x1a2b3c01, 0x7d01, 0x4e10, {0x80, 0x11, 0x00, 0x60, 0x97, 0x11, 0x00, 0x02}};
    return &id;
}

CRect CUGDropListType::ButtonRect(const RECT& cell)
{
    return CRect(std::max<int>(cell.left, cell.right - kButtonWidth), cell.top, cell.right, cell.bottom);
}

BOOL CUGDropListType::OnLClicked(int col, long row, int updn, RECT* rect, POINT* point)
{
    if (updn != 1 || m_ctrl == nullptr)
        return FALSE;
    CUGCell cell;
    m_ctrl->GetCellIndirect(col, row, &cell);
    if (cell.GetReadOnly())
        return FALSE;
    const bool hidden = (cell.GetCellTypeEx() & UGCT_DROPLISTHIDEBUTTON) != 0;
    if (!hidden && !ButtonRect(*rect).PtInRect(*point))
        return FALSE;
    return StartDropList(col, row);
}

BOOL CUGDropListType::OnKeyDown(int col, long row, UINT* vcKey)
{
    const bool alt = (::GetKeyState(VK_MENU) & 0x8000) != 0;
    if (*vcKey == VK_F4 || (*vcKey == VK_DOWN && alt))
        return StartDropList(col, row);
    return FALSE;
}

BOOL CUGDropListType::OnCharDown(int, long, UINT*)
{
    // Typing never edits a list's cell.
    return TRUE;
}

BOOL CUGDropListType::StartDropList(int col, long row)
{
    if (m_ctrl == nullptr || m_ctrl->GetSafeHwnd() == nullptr)
        return FALSE;
    CUGCell cell;
    m_ctrl->GetCellIndirect(col, row, &cell);
    CString choices = cell.GetLabelText();
    if (choices.IsEmpty())
        return FALSE;
    CRect rect;
    if (!m_ctrl->GetCellRect(col, row, &rect))
        return FALSE;
    if (m_combo && m_combo->GetSafeHwnd() != nullptr)
        m_combo->DestroyWindow();
    m_combo = std::make_unique<CDropCombo>(this);
    // Stays hidden over the cell: only its list shows.
    CRect comboRect(rect.left, rect.top, rect.right, rect.top + 160);
    if (!m_combo->Create(DWORD{WS_CHILD | WS_VSCROLL} | CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT, comboRect, m_ctrl,
                         kComboId)) {
        m_combo.reset();
        return FALSE;
    }
    if (CFont* font = m_ctrl->GetDefFont())
        m_combo->SetFont(font, FALSE);
    choices.Remove('\r');
    int start = 0;
    while (start <= choices.GetLength()) {
        int end = choices.Find('\n', start);
        if (end < 0)
            end = choices.GetLength();
        const CString item = choices.Mid(start, end - start);
        if (!item.IsEmpty())
            m_combo->AddString(item);
        start = end + 1;
    }
    m_combo->SetCurSel(m_combo->FindStringExact(-1, cell.GetText()));
    m_col = col;
    m_row = row;
    OnCellTypeNotify(col, row, UGCT_DROPLISTSTART, 0);
    m_combo->SetFocus();
    m_combo->ShowDropDown(TRUE);
    return TRUE;
}

BOOL CUGDropListType::IsDropped() const
{
    return m_combo && m_combo->GetSafeHwnd() != nullptr && m_combo->GetDroppedState();
}

CComboBox* CUGDropListType::GetCombo() const
{
    return m_combo.get();
}

void CUGDropListType::OnPicked()
{
    if (!m_combo || m_ctrl == nullptr)
        return;
    const int sel = m_combo->GetCurSel();
    if (sel < 0)
        return;
    CString text;
    m_combo->GetLBText(sel, text);
    const int col = m_col;
    const long row = m_row;
    // The pick is in the cell before anyone hears of it.
    CUGCell cell;
    m_ctrl->GetCell(col, row, &cell);
    cell.SetText(text);
    m_ctrl->SetCell(col, row, &cell);
    m_ctrl->RedrawCell(col, row);
    OnCellTypeNotify(col, row, UGCT_DROPLISTSELECT, reinterpret_cast<LONG_PTR>(&text));
    m_ctrl->OnDropListSelected(col, row, text);
}

void CUGDropListType::OnClosed()
{
    if (m_ctrl != nullptr && m_ctrl->GetSafeHwnd() != nullptr && ::IsWindowVisible(m_ctrl->m_hWnd))
        m_ctrl->SetFocus();
}

void CUGDropListType::OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current)
{
    RECT inner;
    DrawBorder(dc, rect, &inner, cell);
    DrawBackground(dc, &inner, BackColorFor(cell, selected, current));
    RECT textRect = inner;
    if ((cell->GetCellTypeEx() & UGCT_DROPLISTHIDEBUTTON) == 0) {
        const CRect b = ButtonRect(inner);
        textRect.right = b.left;
        dc->FillSolidRect(&b, ::GetSysColor(COLOR_BTNFACE));
        dc->Draw3dRect(&b, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        // The arrow: a small triangle pointing down.
        const int cx = (b.left + b.right) / 2;
        const int cy = (b.top + b.bottom) / 2 - 1;
        for (int i = 0; i < 4; ++i)
            dc->FillSolidRect(cx - 3 + i, cy + i, 7 - 2 * i, 1, ::GetSysColor(COLOR_BTNTEXT));
    }
    DrawText(dc, &textRect, 0, col, row, cell, selected, current);
}

void CUGDropListType::GetBestSize(CDC* dc, CSize* size, CUGCell* cell)
{
    CUGCellType::GetBestSize(dc, size, cell);
    if ((cell->GetCellTypeEx() & UGCT_DROPLISTHIDEBUTTON) == 0)
        size->cx += kButtonWidth;
}
