/*
 * Fills a thin bar with one or two static texts that follow the frame's shown page. Create
 * subclasses the two controls and gives them a font sized to the bar. A broadcast merely
 * invalidates the bar; the paint that follows calls DrawInfo, which places the texts and asks the
 * signals and report views for their wording. Because this runs on each paint, the helpers touch a
 * control only when its place or text has changed.
 */
#include "views/bars/info/CPFL_Bar_Info.h"

#include "model/gui/CMyMemDC.h"
#include "platform/afx/CView.h"
#include "platform/gdi/CDC.h"
#include "views/bars/CReportPageText.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPFL_View.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_Info, CPFL_Bar)
IMPLEMENT_DYNCREATE(CPFL_Bar_Info_Monitor, CPFL_Bar_Info)
IMPLEMENT_DYNCREATE(CPFL_Bar_Info_Recall, CPFL_Bar_Info)

namespace {

constexpr ULONGLONG kReportPage = 2;
// The seven lowest page bits; IsShownForPage accepts any value that has one of them set.
constexpr ULONGLONG kAllPages = 0x7F;

// A control without a window is skipped. The screen rectangle is turned into the parent's
// coordinates first, since MoveWindow takes those and the comparison would otherwise never match.
void Place(CWnd& control, const CRect& rect)
{
    if (control.GetSafeHwnd() == nullptr)
        return;
    CRect now;
    control.GetWindowRect(&now);
    control.GetParent()->ScreenToClient(&now);
    if (now != rect)
        control.MoveWindow(&rect, TRUE);
    if (!control.IsWindowVisible())
        control.ShowWindow(SW_SHOW);
}

// A text set again unchanged would repaint the static on every bar paint.
void SetText(CWnd& control, const CString& strText)
{
    CString strOld;
    control.GetWindowText(strOld);
    if (strOld != strText)
        control.SetWindowText(strText);
}

} // namespace

CPFL_Bar_Info::CPFL_Bar_Info()
{
    SetBarBit(0x1);
    m_bFixedSize = TRUE;
    m_nOrientation = 1;
    m_nFixedHeight = 11;
}

CPFL_Bar_Info::~CPFL_Bar_Info() = default;

void CPFL_Bar_Info::BindFrame(CMorvexCldFrm* pFrame, BOOL bWithReport)
{
    m_frame = dynamic_cast<CPFL_CldFrm*>(pFrame);
    m_signalsView = m_frame != nullptr ? m_frame->GetSignalsView() : nullptr;
    // Stays null when bWithReport is false, and DrawInfo then shows an empty page line.
    m_pReportView = bWithReport && m_frame != nullptr ? m_frame->GetReportView() : nullptr;
}

BOOL CPFL_Bar_Info::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    if (!CPFL_Bar::Create(pParentWnd, nIDTemplate, nStyle, nID))
        return FALSE;
    BindView(dynamic_cast<CMorvexCldFrm*>(pParentWnd));
    if (!m_infoText.SubclassDlgItem(kInfoTextId, this) || !m_pageText.SubclassDlgItem(kPageTextId, this))
        return FALSE;
    // A negative height asks for the character height without internal leading: -11 * 8 / 10 is -8
    // in integer arithmetic.
    m_font.CreateFont(-m_nFixedHeight * 8 / 10, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
    for (CColorStatic* pText : {&m_infoText, &m_pageText}) {
        pText->SetBackgroundColor(::GetSysColor(COLOR_BTNFACE));
        // The controls only borrow the font handle, so m_font is a member that lives as long as
        // they do.
        pText->SetFont(&m_font, FALSE);
    }
    return TRUE;
}

void CPFL_Bar_Info::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // Runs the first update once; m_initialised turns later calls into no-ops.
    if (m_initialised)
        return;
    OnFirstUpdate();
    m_initialised = TRUE;
}

void CPFL_Bar_Info::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                                INT_PTR nValue5)
{
    CPFL_Bar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // A broadcast may arrive before the window exists.
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

BOOL CPFL_Bar_Info::IsShownForPage(ULONGLONG nPage)
{
    return nPage == ~0ULL || (nPage & kAllPages) != 0;
}

void CPFL_Bar_Info::DoPaint(CDC* pDC)
{
    CMyMemDC dc(pDC, nullptr);
    CPFL_Bar::DoPaint(&dc);
    DrawInfo();
}

void CPFL_Bar_Info::DrawInfo()
{
    // The texts take the bar's whole height: its 11 pixels hold one line
    // of the bar's font and no insets.
    const CRect client = m_rcClient;
    CRect info(client.left + 2, client.top, client.right - 2, client.bottom);
    const ULONGLONG nPage = m_frame != nullptr ? m_frame->GetShownPageId() : 0;
    if (nPage == kReportPage) {
        info.right = client.right - kPageTextRoom;
        Place(m_pageText, CRect(client.right + client.left - kPageTextRoom, client.top, client.right - 5,
                                client.bottom));
        const auto* pReport = dynamic_cast<const CReportPageText*>(m_pReportView);
        if (m_pageText.GetSafeHwnd() != nullptr)
            SetText(m_pageText, pReport != nullptr ? pReport->GetReportPageText() : CString());
    } else if (m_pageText.GetSafeHwnd() != nullptr && m_pageText.IsWindowVisible()) {
        // Leaving the report page hides the page line, whose room the info text takes again.
        m_pageText.ShowWindow(SW_HIDE);
    }
    Place(m_infoText, info);
    // Without a signals view the cast gives null and the info text is emptied.
    auto* pSignals = dynamic_cast<CPFL_View*>(m_signalsView);
    if (m_infoText.GetSafeHwnd() != nullptr)
        SetText(m_infoText, pSignals != nullptr ? pSignals->FormatSelectionInfo() : CString());
}
