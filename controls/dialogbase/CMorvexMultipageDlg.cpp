#include "controls/dialogbase/CMorvexMultipageDlg.h"

#include "controls/dialogbase/CSubDlg.h"
#include "db/CMorvexDB.h"
#include "model/CMOMVX_Errors.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/DDX.h"
#include "platform/user/Windows.h"

IMPLEMENT_DYNAMIC(CMorvexMultipageDlg, CMorvexDialog)

BEGIN_MESSAGE_MAP(CMorvexMultipageDlg, CMorvexDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMorvexMultipageDlg::CMorvexMultipageDlg(UINT nIDTemplate, CWnd* pParentWnd, BOOL bBroadcastOnDestroy)
    : CMorvexDialog(nIDTemplate, pParentWnd, bBroadcastOnDestroy)
{
}

CMorvexMultipageDlg::~CMorvexMultipageDlg() = default;

bool CMorvexMultipageDlg::HasWindow(const CMorvexPageRecord& record)
{
    return record.pPage != nullptr && ::IsWindow(record.pPage->m_hWnd);
}

BOOL CMorvexMultipageDlg::AddPage(CSubDlg* pPage, int nPageId, LPCTSTR lpszCaption, int nValue)
{
    if (m_hWnd != nullptr || pPage == nullptr)
        return FALSE;
    auto record = std::make_unique<CMorvexPageRecord>();
    record->pPage = pPage;
    record->nValue = nValue;
    record->nPageId = nPageId;
    record->nTemplateId = pPage->m_nTemplateId;
    record->strCaption = lpszCaption != nullptr ? lpszCaption : "";
    m_pages.push_back(std::move(record));
    return TRUE;
}

const CMorvexPageRecord* CMorvexMultipageDlg::GetPageRecord(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetPageCount() ? m_pages[static_cast<size_t>(nIndex)].get() : nullptr;
}

void CMorvexMultipageDlg::DoDataExchange(CDataExchange* pDX)
{
    CMorvexDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAGE_PLACEHOLDER, m_placeholder);
}

BOOL CMorvexMultipageDlg::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    CRect rc;
    m_placeholder.GetWindowRect(&rc);
    ScreenToClient(&rc);
    rc.DeflateRect(2, 2);
    m_rcPage = rc;
    return TRUE;
}

BOOL CMorvexMultipageDlg::CreatePage(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetPageCount())
        return FALSE;
    const CMorvexPageRecord& record = *m_pages[static_cast<size_t>(nIndex)];
    if (HasWindow(record))
        return TRUE;
    return record.pPage->Create(record.nTemplateId, this);
}

BOOL CMorvexMultipageDlg::ShowPage(int nPageId)
{
    if (const CMorvexPageRecord* pShown = GetPageRecord(m_nCurrentIndex);
        pShown != nullptr && HasWindow(*pShown) && pShown->pPage->IsWindowVisible()) {
        pShown->pPage->ShowWindow(SW_HIDE);
        m_pCurrentPage = nullptr;
    }
    for (int i = 0; i < GetPageCount(); ++i) {
        CMorvexPageRecord* pRecord = m_pages[static_cast<size_t>(i)].get();
        if (pRecord->nPageId != nPageId)
            continue;
        if (HasWindow(*pRecord)) {
            CSubDlg* pPage = pRecord->pPage;
            pPage->BeforeShow();
            pPage->MoveWindow(&m_rcPage, TRUE);
            pPage->ShowWindow(SW_SHOW);
            pPage->SetFocus();
        }
        m_pCurrentPage = pRecord;
        m_nCurrentIndex = i;
        m_nCurrentPageId = nPageId;
        return TRUE;
    }
    return FALSE;
}

CSubDlg* CMorvexMultipageDlg::FindPage(int nPageId) const
{
    for (const auto& record : m_pages)
        if (record->nPageId == nPageId)
            return record->pPage;
    return nullptr;
}

CSubDlg* CMorvexMultipageDlg::GetCurrentPage() const
{
    return m_pCurrentPage != nullptr && HasWindow(*m_pCurrentPage) ? m_pCurrentPage->pPage : nullptr;
}

namespace {

// The findings as the errors dialog lists them: each message with what
// to do about it below.
CString ErrorListText()
{
    CString text;
    for (INT_PTR i = 0; i < g_pMOMVX_Errors->GetCount(); ++i) {
        const CMorvexError* pError = g_pMOMVX_Errors->GetAt(i);
        if (!text.IsEmpty())
            text += "\n\n";
        text += pError->m_strMessage;
        if (!pError->m_strAction.IsEmpty())
            text += "\n" + pError->m_strAction;
    }
    return text;
}

}  // namespace

BOOL CMorvexMultipageDlg::ValidatePages()
{
    for (const auto& record : m_pages)
        if (HasWindow(*record))
            record->pPage->Validate();
    if (g_pMOMVX_Errors == nullptr || g_pMOMVX_Errors->IsEmpty())
        return TRUE;
    if (HasErrorsDialogPresenter()) {
        ShowErrorsDialog();
    } else {
        // Until the errors dialog is installed; emptied as the dialog
        // empties the list when it closes, so the next check starts clean.
        ShowInfoMessage(ErrorListText(), this, FALSE);
        g_pMOMVX_Errors->RemoveAll();
    }
    return FALSE;
}

void CMorvexMultipageDlg::ApplyPages()
{
    for (const auto& record : m_pages)
        if (HasWindow(*record))
            record->pPage->Apply();
}

void CMorvexMultipageDlg::OnCancel()
{
    for (const auto& record : m_pages)
        if (HasWindow(*record))
            record->pPage->OnCancel();
    CMorvexDialog::OnCancel();
}

void CMorvexMultipageDlg::PostToPages(bool bCurrentOnly, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (bCurrentOnly) {
        if (CSubDlg* pPage = GetCurrentPage())
            pPage->PostMessage(message, wParam, lParam);
        return;
    }
    for (const auto& record : m_pages)
        if (HasWindow(*record))
            record->pPage->PostMessage(message, wParam, lParam);
}

void CMorvexMultipageDlg::OnDestroy()
{
    CMorvexDialog::OnDestroy();
    m_pCurrentPage = nullptr;
    m_pages.clear();
}

BOOL CMorvexMultipageDlg::PreTranslateMessage(MSG* pMsg)
{
    // The frames' accelerators first, as a form view offers them.
    for (CFrameWnd* pFrame = GetParentFrame(); pFrame != nullptr; pFrame = pFrame->GetParentFrame())
        if (pFrame->PreTranslateMessage(pMsg))
            return TRUE;
    return CMorvexDialog::PreTranslateMessage(pMsg);
}
