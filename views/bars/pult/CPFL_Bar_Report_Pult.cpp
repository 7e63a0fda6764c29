/*
 * Adds two page-turning buttons below the roll-up container and keeps them in step with the report
 * view. A click goes to the view through CReportPageLink, after which UpdatePageButtons reads the
 * current page and page count back from the report. Broadcasts lead to the same update, so the
 * button state is always derived from the report and not stored here.
 */
#include "views/bars/pult/CPFL_Bar_Report_Pult.h"

#include "controls/dialogbase/CRollupCtrlDlg.h"
#include "res/resource.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CReportPageLink.h"
#include "views/pages/report/CPFL_View_Report.h"
#include "views/reports/CReport.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_Report_Pult, CPFL_Bar_Pult)
IMPLEMENT_DYNCREATE(CPFL_Bar_Report_Pult_Monitor, CPFL_Bar_Report_Pult)
IMPLEMENT_DYNCREATE(CPFL_Bar_Report_Pult_Recall, CPFL_Bar_Report_Pult)

BEGIN_MESSAGE_MAP(CPFL_Bar_Report_Pult, CPFL_Bar_Pult)
    ON_WM_SIZE()
    ON_BN_CLICKED(CPFL_Bar_Report_Pult::kPrevPageId, &CPFL_Bar_Report_Pult::OnPrevPage)
    ON_BN_CLICKED(CPFL_Bar_Report_Pult::kNextPageId, &CPFL_Bar_Report_Pult::OnNextPage)
END_MESSAGE_MAP()

namespace {
constexpr int kReportPageChanged = 501;
}

CPFL_Bar_Report_Pult::CPFL_Bar_Report_Pult() : CPFL_Bar_Pult(0x8, 2, 220) {}

BOOL CPFL_Bar_Report_Pult::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    if (!CPFL_Bar_Pult::Create(pParentWnd, nIDTemplate, nStyle, nID))
        return FALSE;
    // The buttons are controls of the bar's dialog template, so they can be attached only after
    // the base Create has made the window.
    m_prev.SubclassDlgItem(kPrevPageId, this);
    m_next.SubclassDlgItem(kNextPageId, this);
    // The buttons were not there for the first layout.
    m_rcLaidOut.SetRectEmpty();
    LayoutContainer();
    return TRUE;
}

void CPFL_Bar_Report_Pult::CreatePages()
{
    if (!IsPersonFileDocument())
        return;
    // The page reads the file's device type from the report page.
    CView* pReportView = m_frame != nullptr ? m_frame->GetReportView() : nullptr;
    // The report view is passed explicitly because BindView here asks for no page view, which
    // leaves m_pageView null.
    m_pReport = dynamic_cast<CReportPultBarLink*>(
        InsertPage("Report", IDD_PFL_PULT_REPORT, "CDlgPFL_ReportPult", this, pReportView));
    ExpandPage("Report", TRUE, TRUE);
}

CRect CPFL_Bar_Report_Pult::ContainerRect(const CRect& client) const
{
    CRect rect = CPFL_Bar_Pult::ContainerRect(client);
    // Leaves the strip for the buttons free: with a client height of 400 the container ends at
    // 370.
    rect.bottom = client.bottom - kButtonsHeight;
    return rect;
}

void CPFL_Bar_Report_Pult::OnSize(UINT nType, int cx, int cy)
{
    // Calls CPFL_Bar directly and skips CPFL_Bar_Pult::OnSize. That one would lay out the
    // container first, LayoutContainer below would then find nothing changed and return FALSE, and
    // the buttons would not move.
    CPFL_Bar::OnSize(nType, cx, cy);
    if (!LayoutContainer())
        return;
    CRect client;
    GetClientRect(&client);
    // In a client area of 220 by 400, "Next page" starts at x 129 and "Prev page" at x 37, both at
    // y 373, with 2 pixels between them.
    if (m_next.GetSafeHwnd() != nullptr)
        m_next.MoveWindow(client.right - 91, client.bottom - 27, 90, 27, TRUE);
    if (m_prev.GetSafeHwnd() != nullptr)
        m_prev.MoveWindow(client.right - 91 - 92, client.bottom - 27, 90, 27, TRUE);
}

CReportPageLink* CPFL_Bar_Report_Pult::ReportPage() const
{
    return m_frame != nullptr ? dynamic_cast<CReportPageLink*>(m_frame->GetReportView()) : nullptr;
}

void CPFL_Bar_Report_Pult::UpdatePageButtons()
{
    auto* pView = m_frame != nullptr ? dynamic_cast<CPFL_View_Report*>(m_frame->GetReportView()) : nullptr;
    const CReport* pReport = pView != nullptr ? pView->GetReport() : nullptr;
    const int nPage = pReport != nullptr ? pReport->GetCurrentPage() : 0;
    const int nCount = pReport != nullptr ? pReport->GetPageCount() : 0;
    // Without a report there is no page to turn to.
    if (m_prev.GetSafeHwnd() != nullptr)
        m_prev.EnableWindow(pReport != nullptr && nPage != 0);
    // Pages count from 0, so with 3 pages the button goes off at page 2. The count test is needed
    // because an empty report gives 1 != 0, which would otherwise enable it.
    if (m_next.GetSafeHwnd() != nullptr)
        m_next.EnableWindow(pReport != nullptr && nPage + 1 != nCount && nCount > 0);
    // Only the report page shown takes the keyboard back.
    if (pView != nullptr && pView->GetSafeHwnd() != nullptr && pView->IsWindowVisible() &&
        m_frame->GetShownPageId() == 2)
        pView->SetFocus();
}

void CPFL_Bar_Report_Pult::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                       INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_Bar_Pult::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    switch (nCode) {
    case UPD_SETUP_CHANGED:
    case UPD_PAGE_SWITCHED:
        if (m_pReport != nullptr)
            RefreshAllPages();
        // Runs even without the roll-up page, since the buttons depend only on the report view.
        UpdatePageButtons();
        break;
    case kReportPageChanged:
        UpdatePageButtons();
        break;
    default:
        break;
    }
}

void CPFL_Bar_Report_Pult::RefillReportComponents()
{
    if (m_pReport != nullptr)
        m_pReport->RefillReportComponents();
}

void CPFL_Bar_Report_Pult::OnPrevPage()
{
    if (CReportPageLink* pPage = ReportPage())
        pPage->PreviousPageCommand();
    // Besides the button state, this gives the keyboard focus back to the report view after the
    // click, when that page is the one shown.
    UpdatePageButtons();
}

void CPFL_Bar_Report_Pult::OnNextPage()
{
    if (CReportPageLink* pPage = ReportPage())
        pPage->NextPageCommand();
    UpdatePageButtons();
}
