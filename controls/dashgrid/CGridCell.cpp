/*
 * Constructs the grid's cells and, for the combo and colour kinds, the pop-up window that lives as
 * long as its cell. The pop-up is created in the grid's parent and then attached to the style, the
 * grid layout, the cell and the grid. TakeListSelection later copies the list's choice into the
 * combo cell, and SetColor keeps a colour cell's value and swatch together.
 */
#include "controls/dashgrid/CGridCell.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/coloredit/CMColorEditPickerBtn.h"
#include "controls/dashgrid/CGCListItem.h"
#include "controls/dashgrid/CMorvexGCList.h"
#include "controls/dashgrid/CMorvexGridColorPicker.h"
#include "platform/afx/CWnd.h"

using namespace Gdiplus;

namespace {

// The pop-ups are siblings of the grid in its parent.
CWnd* PopupParent(CWnd* pGrid)
{
    return pGrid != nullptr ? pGrid->GetParent() : nullptr;
}

}  // namespace

CGridCell::CGridCell(int nRow, int nColumn, const CString& text, Bitmap* pPicture, CMorvexObj* pObject, ARGB textColor,
                     ARGB backColor, int nKind)
    : m_nKind(nKind)
    , m_nRow(nRow)
    , m_nColumn(nColumn)
    , m_strText(text)
    , m_pPicture(pPicture)
    , m_pObject(pObject)
    , m_backColor(backColor)
    , m_textColor(textColor)
{
}

CGridCell::~CGridCell() = default;

CGridCellCheckBox::CGridCellCheckBox(int nRow, int nColumn, BOOL bChecked, const CString& text, CMorvexObj* pObject,
                                     ARGB textColor, ARGB backColor)
    : CGridCell(nRow, nColumn, text, nullptr, pObject, textColor, backColor, kindCheckBox)
    , m_bChecked(bChecked ? 1 : 0)
{
}

BOOL CGridCellCheckBox::ToggleCheck()
{
    m_bChecked = m_bChecked != 0 ? 0 : 1;
    return m_bChecked;
}

CGridCellCombo::CGridCellCombo(int nRow, int nColumn, CWnd* pGrid, const CMOMVX_ControlStyle* pStyle,
                               CGridLayoutParams* pLayout, CMorvexObj* pObject, ARGB textColor, ARGB backColor)
    : CGridCell(nRow, nColumn, CString(), nullptr, pObject, textColor, backColor, kindCombo)
    , m_pGrid(pGrid)
    , m_pList(std::make_unique<CMorvexGCList>())
{
    // The cell starts without text or picture; TakeListSelection fills them in.
    m_pList->CreateControlWindow(PopupParent(pGrid), nullptr);
    m_pList->AttachToGrid(const_cast<CMOMVX_ControlStyle*>(pStyle), pLayout, this, pGrid);
    m_pList->SetLeaveTracking(FALSE);
}

// Defined here, where CMorvexGCList is a complete type, because the unique_ptr must be able to
// delete it; the header only declares the class.
CGridCellCombo::~CGridCellCombo() = default;

BOOL CGridCellCombo::TakeListSelection()
{
    const CGCListItem* pItem = m_pList->GetSelectedItem();
    // The item's address is compared, not its text, so choosing the same item again reports no
    // change.
    if (pItem == m_pCurrent)
        return FALSE;
    m_pCurrent = pItem;
    // Losing the selection is a change too: it clears text and picture.
    if (pItem == nullptr) {
        m_strText.Empty();
        SetPicture(nullptr);
        return TRUE;
    }
    m_strText = pItem->m_strText;
    // Cell and item each own and delete their picture, so the cell needs a clone; sharing the
    // pointer would free it twice.
    Bitmap* pPicture = pItem->GetPicture();
    SetPicture(pPicture != nullptr ? pPicture->Clone(0, 0, static_cast<INT>(pPicture->GetWidth()),
                                                     static_cast<INT>(pPicture->GetHeight()), PixelFormat32bppPARGB)
                                   : nullptr);
    return TRUE;
}

CGridCellColorPicker::CGridCellColorPicker(int nRow, int nColumn, CWnd* pGrid, const CMOMVX_ControlStyle* pStyle,
                                           CGridLayoutParams* pLayout, DWORD dwColor, ARGB textColor, ARGB backColor)
    : CGridCell(nRow, nColumn, CString(), nullptr, nullptr, textColor, backColor, kindColor)
    , m_pGrid(pGrid)
    , m_pPicker(std::make_unique<CMorvexGridColorPicker>())
{
    SetColor(dwColor);
    m_pPicker->CreateControlWindow(PopupParent(pGrid), nullptr);
    m_pPicker->AttachToGrid(const_cast<CMOMVX_ControlStyle*>(pStyle), pLayout, this, pGrid);
    // The picker starts on the same colour as the cell's swatch.
    m_pPicker->SelectColor(dwColor);
    m_pPicker->SetLeaveTracking(FALSE);
}

CGridCellColorPicker::~CGridCellColorPicker() = default;

// Change the colour through here: writing m_dwColor alone would leave the swatch in the old
// colour.
void CGridCellColorPicker::SetColor(DWORD dwColor)
{
    m_dwColor = dwColor;
    // The swatch's stops keep the cell's COLORREF order as they stand.
    CMColorEditPickerBtn::BuildSwatchGradient(m_swatch, dwColor);
}

CGridCellDetails::CGridCellDetails(int nRow, int nColumn, CWnd* pGrid, const CString& text, Bitmap* pPicture,
                                   CMorvexObj* pObject, ARGB textColor, ARGB backColor)
    : CGridCell(nRow, nColumn, text, pPicture, pObject, textColor, backColor, kindDetails)
    , m_pGrid(pGrid)
{
}
