#pragma once
// The base of the control panels ("pults") at the right of a person-file
// frame's page: a roll-up container of side-panel pages, each made by its
// runtime class from its template and given two arguments. The bar keeps
// the pages it made (null where one could not be made), lays the container
// out over its client area and forwards broadcasts to the pages.

#include "controls/dialogbase/CRollupCtrl.h"
#include "platform/afx/CView.h"
#include "platform/gdi/CRect.h"
#include "views/bars/CPFL_Bar.h"

class CObject;
class CRollupCtrlDlg;

class CPFL_Bar_Pult : public CPFL_Bar {
    DECLARE_DYNAMIC(CPFL_Bar_Pult)
    DECLARE_MESSAGE_MAP()
public:
    // nPage: the bar's page bit; nWidth: its fixed width.
    CPFL_Bar_Pult(ULONGLONG nBarBit, ULONGLONG nPage, int nWidth);

    // The base creation, the view bound, the container made and the
    // pages inserted (CreatePages); FALSE only when the bar's window fails.
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    void BindView(CMorvexCldFrm* pFrame) override;
    BOOL IsShownForPage(ULONGLONG nPage) override;
    void DoPaint(CDC* pDC) override;
    // The function keys pressed in the panel (which the page hands the
    // focus) are the frame's accelerators, as on the page.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CRollupCtrl& GetRollup() { return m_rollup; }
    // Kind 16 or 32 of the frame's document.
    BOOL IsPersonFileDocument() const;
    // The container rectangle for a client rectangle.
    virtual CRect ContainerRect(const CRect& client) const;
    // Lays the container out when the client rectangle moved it; TRUE then.
    BOOL LayoutContainer();
    void RefreshAllPages();

protected:
    virtual void CreatePages() = 0;
    // The page of the class name (absent from the program: none); null
    // when it could not be made.
    CRollupCtrlDlg* InsertPage(LPCTSTR lpszCaption, UINT nIDTemplate, LPCSTR lpszClass, CObject* pArg1,
                               CObject* pArg2);
    void ExpandPage(LPCTSTR lpszCaption, BOOL bExpand, BOOL bScroll);
    void EnablePage(LPCTSTR lpszCaption, BOOL bEnable);
    // The frame and its signals page, and the page of the bar's bit.
    void BindFrame(CMorvexCldFrm* pFrame, BOOL bOwnPage);
    afx_msg void OnSize(UINT nType, int cx, int cy);

    CRollupCtrl m_rollup;
    CRect m_rcLaidOut;
    ULONGLONG m_nPage;
};
