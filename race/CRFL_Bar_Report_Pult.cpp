/*
 * Hosts a roll-up container in a side bar and keeps it fitted to the bar's client area. Creation
 * makes the bar, then the container, then the report page if its class can be found; later size
 * messages refit the container, and two broadcast codes refresh its pages.
 */
#include "race/CRFL_Bar_Report_Pult.h"

#include "controls/dialogbase/CRollupCtrlDlg.h"
#include "model/BroadcastUpdate.h"
#include "race/CRFL_View.h"
#include "views/documents/CPFL_CldFrm.h"

IMPLEMENT_DYNAMIC(CRFL_Bar_Report_Pult, CRFL_Bar)
IMPLEMENT_DYNCREATE(CRFL_Bar_Report_Pult_Monitor, CRFL_Bar_Report_Pult)
IMPLEMENT_DYNCREATE(CRFL_Bar_Report_Pult_Recall, CRFL_Bar_Report_Pult)

BEGIN_MESSAGE_MAP(CRFL_Bar_Report_Pult, CRFL_Bar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CRFL_Bar_Report_Pult::CRFL_Bar_Report_Pult() : CRFL_Bar(0, 16, 0, 220, 256)
{
    m_rcLaidOut.SetRectEmpty();
}

BOOL CRFL_Bar_Report_Pult::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    if (!CRFL_Bar::Create(pParentWnd, nIDTemplate, nStyle, nID))
        return FALSE;
    // A bar without its container still counts as made; the window checks in LayoutContainer and
    // OnBroadcast then skip the container.
    if (!m_rollup.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(-1)))
        return TRUE;
    if (m_pRaceView != nullptr && (m_pRaceView->IsMonitor() || m_pRaceView->IsRecall())) {
        const int nPage = m_rollup.InsertPage("Report", ReportPageTemplate, FindPFLClass(ReportPageClass), this,
                                              m_pRaceView);
        // A negative index means that no page went in, so m_pReportPage stays null.
        if (nPage >= 0) {
            m_rollup.ExpandPage(nPage, TRUE, TRUE);
            m_pReportPage = m_rollup.GetPageDlg(nPage);
        }
    }
    LayoutContainer();
    return TRUE;
}

BOOL CRFL_Bar_Report_Pult::LayoutContainer()
{
    // WM_SIZE can arrive while the bar's own window is being created, before the container has
    // one.
    if (m_rollup.GetSafeHwnd() == nullptr)
        return FALSE;
    CRect client;
    GetClientRect(&client);
    // A client of 220 by 300 gives the container (1, 2, 219, 300).
    const CRect rect(client.left + 1, client.top + 2, client.right - 1, client.bottom);
    if (rect == m_rcLaidOut)
        return FALSE;
    m_rollup.MoveWindow(&rect, TRUE);
    m_rollup.RecalLayout();
    m_rcLaidOut = rect;
    return TRUE;
}

void CRFL_Bar_Report_Pult::OnSize(UINT nType, int cx, int cy)
{
    CRFL_Bar::OnSize(nType, cx, cy);
    LayoutContainer();
}

void CRFL_Bar_Report_Pult::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                       INT_PTR nValue4, INT_PTR nValue5)
{
    CRFL_Bar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if ((nCode == UPD_SETUP_CHANGED || nCode == UPD_RACE_PAGE_SWITCHED) && m_rollup.GetSafeHwnd() != nullptr)
        m_rollup.RefreshAllPages();
}
