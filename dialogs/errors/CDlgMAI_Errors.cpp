#include "dialogs/errors/CDlgMAI_Errors.h"

#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/afx/DDX.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/base/UiServices.h"

namespace {

constexpr COLORREF kErrorText = RGB(255, 0, 0);
constexpr COLORREF kWarningText = RGB(0, 0, 0);
constexpr COLORREF kCellBorder = RGB(255, 255, 255);
// Left, top, right and bottom.
constexpr short kAllBorders = 1 | 2 | 4 | 8;
constexpr int kColumns = 3;

CString LoadText(UINT nId)
{
    CString text;
    text.LoadString(nId);
    return text;
}

int AddItem(CComboBox& combo, const CString& text, int nValue)
{
    const int nIndex = combo.AddString(text);
    if (nIndex >= 0)
        combo.SetItemData(nIndex, static_cast<DWORD_PTR>(nValue));
    return nIndex;
}

// The registry's caption of the reporter; a source it does not know still
// gets an item of its own, without a name.
CString SourceCaption(int nSourceID)
{
    const CMORuntimeClassRow* pRow =
        g_pMORuntimeClasses != nullptr ? g_pMORuntimeClasses->Lookup(nSourceID) : nullptr;
    return pRow != nullptr ? pRow->GetDefaultCaption() : CString();
}

void EmptyErrorList()
{
    if (g_pMOMVX_Errors != nullptr)
        g_pMOMVX_Errors->RemoveAll();
}

}  // namespace

// Showing findings changes no settings: no broadcast when it closes.
CDlgMAI_Errors::CDlgMAI_Errors(CWnd* pParent) : CMorvexDialog(IDD, pParent, FALSE)
{
    // Over the window whose check it reports.
    SetCentredOverOwner();
}

CDlgMAI_Errors::~CDlgMAI_Errors()
{
    // Also when the window never came up.
    EmptyErrorList();
}

BEGIN_MESSAGE_MAP(CDlgMAI_Errors, CMorvexDialog)
    ON_CBN_SELCHANGE(IDC_MAI_ERRORS_SOURCE, &CDlgMAI_Errors::OnSelchangeSource)
    ON_CBN_SELCHANGE(IDC_MAI_ERRORS_TYPE, &CDlgMAI_Errors::OnSelchangeType)
    ON_BN_CLICKED(IDC_MAI_ERRORS_SOURCE_ALL, &CDlgMAI_Errors::OnSourceAll)
    ON_BN_CLICKED(IDC_MAI_ERRORS_TYPE_ALL, &CDlgMAI_Errors::OnTypeAll)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CDlgMAI_Errors::DoDataExchange(CDataExchange* pDX)
{
    CMorvexDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MAI_ERRORS_SOURCE, m_comboSource);
    DDX_Control(pDX, IDC_MAI_ERRORS_TYPE, m_comboType);
}

BOOL CDlgMAI_Errors::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    m_grid.AttachToDialog(this, IDC_MAI_ERRORS_GRID, FALSE, FALSE, 0, TRUE, FALSE, FALSE);
    FillSourceFilter();
    FillTypeFilter();
    FillGrid();
    return TRUE;
}

void CDlgMAI_Errors::FillSourceFilter()
{
    m_comboSource.ResetContent();
    AddItem(m_comboSource, LoadText(IDS_ALL), 0);
    for (INT_PTR i = 0; g_pMOMVX_Errors != nullptr && i < g_pMOMVX_Errors->GetCount(); ++i) {
        const int nSourceID = g_pMOMVX_Errors->GetAt(i)->m_nSourceID;
        bool bListed = false;
        for (int n = 0; n < m_comboSource.GetCount() && !bListed; ++n)
            bListed = static_cast<int>(m_comboSource.GetItemData(n)) == nSourceID;
        if (!bListed)
            AddItem(m_comboSource, SourceCaption(nSourceID), nSourceID);
    }
    m_comboSource.SetCurSel(0);
}

void CDlgMAI_Errors::FillTypeFilter()
{
    m_comboType.ResetContent();
    AddItem(m_comboType, LoadText(IDS_ALL), kAllTypes);
    AddItem(m_comboType, LoadText(IDS_ERRORS), MVX_ERROR_BLOCKING);
    AddItem(m_comboType, LoadText(IDS_WARNINGS), MVX_ERROR_WARNING);
    m_comboType.SetCurSel(0);
}

int CDlgMAI_Errors::SelectedValue(const CComboBox& combo)
{
    const int nSel = combo.GetCurSel();
    return nSel >= 0 ? static_cast<int>(combo.GetItemData(nSel)) : 0;
}

void CDlgMAI_Errors::FillGrid()
{
    if (m_grid.GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    CUGPaintGuard guard(m_grid, true);
    const int nSource = SelectedValue(m_comboSource);
    const int nType = SelectedValue(m_comboType);
    for (INT_PTR i = 0; g_pMOMVX_Errors != nullptr && i < g_pMOMVX_Errors->GetCount(); ++i) {
        const CMorvexError* pError = g_pMOMVX_Errors->GetAt(i);
        if (nSource != 0 && nSource != pError->m_nSourceID)
            continue;
        if (nType != kAllTypes && nType != pError->m_nCode)
            continue;
        AddRecordRow(*pError);
    }
    m_grid.BestFit(0, kColumns - 1, 0, 0);
}

void CDlgMAI_Errors::AddRecordRow(const CMorvexError& error)
{
    const int nRow = m_grid.AppendEmptyRow();
    if (nRow < 0)
        return;
    const bool bError = error.m_nCode == MVX_ERROR_BLOCKING;
    const CString texts[kColumns] = {LoadText(bError ? IDS_ERROR : IDS_WARNING), error.m_strMessage,
                                      error.m_strAction};
    for (int col = 0; col < kColumns; ++col) {
        CUGCell cell;
        m_grid.GetCell(col, nRow, &cell);
        cell.SetText(texts[col]);
        cell.SetTextColor(bError ? kErrorText : kWarningText);
        cell.SetBorder(kAllBorders);
        cell.SetBorderColor(kCellBorder);
        // Long texts wrap, and the row grows to them.
        cell.SetCellTypeEx(UGCT_NORMALMULTILINE);
        if (col == 0)
            cell.SetFont(bError ? &SharedGdiResources.m_fontError : &SharedGdiResources.m_fontWarning);
        m_grid.SetCell(col, nRow, &cell);
    }
}

void CDlgMAI_Errors::OnSourceAll()
{
    m_comboSource.SetCurSel(0);
    FillGrid();
}

void CDlgMAI_Errors::OnTypeAll()
{
    m_comboType.SetCurSel(0);
    FillGrid();
}

void CDlgMAI_Errors::OnDestroy()
{
    CMorvexDialog::OnDestroy();
    EmptyErrorList();
}
