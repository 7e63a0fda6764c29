#pragma once
// The roll-up container of the side panels: a column of pages, each under
// a caption button that expands and collapses it. Pages below an expanded
// or collapsed one move up and down; when the column does not fit, a
// scroll bar at the right scrolls it. The container makes its pages by
// runtime class from their templates and owns them.

#include "platform/afx/CButton.h"
#include "platform/afx/CScrollBar.h"
#include "platform/afx/CWnd.h"
#include "platform/base/CString.h"

#include <memory>
#include <vector>

class CObject;
class CRollupCtrlDlg;
struct CRuntimeClass;

class CRollupCtrl : public CWnd {
    DECLARE_DYNAMIC(CRollupCtrl)
    DECLARE_MESSAGE_MAP()

public:
    static constexpr LPCTSTR ClassName = "RollupCtrl";
    static constexpr int CaptionHeight = 20;
    static constexpr int PageGap = 3;
    static constexpr int ScrollStep = 20;

    CRollupCtrl();
    ~CRollupCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // A new page under the caption: made by the runtime class (a
    // CRollupCtrlDlg), given the two arguments, then created from the
    // template. At nIndex, or appended for -1 or an index at or past the
    // count; collapsed and enabled. Its index, -1 when it could not be made.
    int InsertPage(LPCTSTR lpszCaption, UINT nIDTemplate, CRuntimeClass* pClass, CObject* pArg1 = nullptr,
                   CObject* pArg2 = nullptr, int nIndex = -1);
    int GetPagesCount() const { return static_cast<int>(m_pages.size()); }
    // The page of the caption, in any letter case; -1 / null without one.
    int FindPage(LPCTSTR lpszCaption) const;
    CRollupCtrlDlg* FindPageDlg(LPCTSTR lpszCaption) const;
    CRollupCtrlDlg* GetPageDlg(int nIndex) const;
    CString GetPageCaption(int nIndex) const;
    BOOL IsPageExpanded(int nIndex) const;
    BOOL IsPageEnabled(int nIndex) const;

    // With bScroll the column scrolls so that the page shows from its caption.
    void ExpandPage(int nIndex, BOOL bExpand = TRUE, BOOL bScroll = TRUE);
    // A disabled page's caption and page take no input.
    void EnablePage(int nIndex, BOOL bEnable = TRUE);
    // The pages placed again, for the container's width and height.
    void RecalLayout();
    // Every page's refresh operation, top to bottom.
    void RefreshAllPages();

    // The column's scroll offset in pixels, 0 at the top.
    int GetScrollOffset() const { return m_nScroll; }
    // The height of the whole column.
    int GetColumnHeight() const;
    // The caption button of the page, null without one.
    CButton* GetCaptionButton(int nIndex) const;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);
    afx_msg void OnDestroy();

private:
    struct Page {
        CString strCaption;
        std::unique_ptr<CButton> pCaption;
        CRollupCtrlDlg* pDialog = nullptr;
        int nHeight = 0;
        BOOL bExpanded = FALSE;
        BOOL bEnabled = TRUE;
    };

    BOOL IsValidIndex(int nIndex) const { return nIndex >= 0 && nIndex < GetPagesCount(); }
    int PageTop(int nIndex) const;
    void ScrollTo(int nOffset);
    void RenumberCaptions();
    void DestroyPages();

    std::vector<Page> m_pages;
    CScrollBar m_scrollBar;
    int m_nScroll = 0;
};
