#pragma once
// A dialog that shows one of its pages (CSubDlg) at a time in the area its
// placeholder control outlines. Derived dialogs add their pages before the
// window exists, create them in OnInitDialog and switch between them by
// page id; on OK they validate and apply the pages, on Cancel every
// created page is cancelled too.

#include "controls/dialogbase/CMorvexDialog.h"
#include "platform/afx/CStatic.h"
#include "platform/base/CString.h"

#include <memory>
#include <vector>

class CSubDlg;

// The static control that outlines the page area.
inline constexpr int IDC_PAGE_PLACEHOLDER = 1007;

// One added page; the dialog owns the record, not the page.
struct CMorvexPageRecord {
    CSubDlg* pPage = nullptr;
    int nValue = 0;       // given by the adder
    int nPageId = 0;
    UINT nTemplateId = 0; // the page's own template
    CString strCaption;
};

class CMorvexMultipageDlg : public CMorvexDialog {
    DECLARE_DYNAMIC(CMorvexMultipageDlg)
    DECLARE_MESSAGE_MAP()

public:
    CMorvexMultipageDlg() = default;
    explicit CMorvexMultipageDlg(UINT nIDTemplate, CWnd* pParentWnd = nullptr, BOOL bBroadcastOnDestroy = TRUE);
    ~CMorvexMultipageDlg() override;

    // FALSE (nothing added) once the window exists, or without a page.
    BOOL AddPage(CSubDlg* pPage, int nPageId, LPCTSTR lpszCaption, int nValue = 0);
    // Makes the page's window (a child of this dialog) unless it exists;
    // FALSE for an index outside the list or a window that cannot be made.
    BOOL CreatePage(int nIndex);
    // Hides the shown page, then shows the first page with the id in the
    // page area and focuses it. FALSE for an unknown id: the old page stays
    // hidden, the current index and id stay as they were.
    BOOL ShowPage(int nPageId);
    CSubDlg* FindPage(int nPageId) const;
    // Null while the current page has no window.
    CSubDlg* GetCurrentPage() const;
    // Every created page checks itself; findings in the global error list
    // are shown (the errors dialog, else an info box) and give FALSE.
    BOOL ValidatePages();
    void ApplyPages();
    // To the current page only, or to every created page.
    void PostToPages(bool bCurrentOnly, UINT message, WPARAM wParam, LPARAM lParam);

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    const CMorvexPageRecord* GetPageRecord(int nIndex) const;

    BOOL OnInitDialog() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CMorvexPageRecord* m_pCurrentPage = nullptr;
    std::vector<std::unique_ptr<CMorvexPageRecord>> m_pages;
    RECT m_rcPage = {};
    int m_nCurrentIndex = -1;
    int m_nCurrentPageId = -1;
    CStatic m_placeholder;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The records go with the window (the modal end destroys it without
    // the virtual DestroyWindow).
    afx_msg void OnDestroy();

private:
    static bool HasWindow(const CMorvexPageRecord& record);
};
