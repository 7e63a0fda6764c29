#include "views/bars/periodes/CPFL_Bar_Signals_Periodes.h"

#include "controls/grid/analysis/CGrid_PFL_Analysis.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "model/CMainFrameAccess.h"
#include "model/gui/CMyMemDC.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/afx/CPaintDC.h"
#include "platform/base/UiServices.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiResources.h"
#include "platform/user/Input.h"
#include "session/CMOModule.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_GroupPeriodes.h"
#include "session/CPeriodeInfo.h"
#include "views/CChildFrameHost.h"
#include "views/documents/CAnalysisPaneLink.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/pages/signals/CPFL_View_Signals.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_Signals_Periodes, CPFL_Bar)
IMPLEMENT_DYNCREATE(CPFL_Bar_Signals_Periodes_Monitor, CPFL_Bar_Signals_Periodes)
IMPLEMENT_DYNCREATE(CPFL_Bar_Signals_Periodes_Recall, CPFL_Bar_Signals_Periodes)

BEGIN_MESSAGE_MAP(CPFL_Bar_Signals_Periodes, CPFL_Bar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

constexpr ULONGLONG kAnyPage = ~0ULL;
constexpr ULONGLONG kSignalsPage = 1;
// SampleToVisibleX: left of the shown part, right of it.
constexpr int kLeftOfView = -1;
constexpr int kRightOfView = -2;
constexpr int kModuleStartKind = 1;
constexpr int kModuleEndKind = 3;

bool IsMainFrameForeground()
{
    CChildFrameHost* pHost = CChildFrameHost::Get();
    CWnd* pMain = pHost != nullptr ? pHost->GetMainFrameWnd() : nullptr;
    return pMain != nullptr && pMain->GetSafeHwnd() != nullptr && pMain->GetSafeHwnd() == ::GetForegroundWindow();
}

void VerticalLine(CDC* pDC, int x, int y1, int y2)
{
    pDC->MoveTo(x, y1);
    pDC->LineTo(x, y2);
}

} // namespace

CPFL_Bar_Signals_Periodes::CPFL_Bar_Signals_Periodes()
{
    SetBarBit(BarBit);
    m_bFixedSize = TRUE;
    m_nOrientation = 1;
    m_nFixedHeight = DetailsHeight;
}

CPFL_View_Signals* CPFL_Bar_Signals_Periodes::GetSignalsPage() const
{
    return dynamic_cast<CPFL_View_Signals*>(m_signalsView);
}

void CPFL_Bar_Signals_Periodes::BindView(CMorvexCldFrm* pFrame)
{
    m_frame = dynamic_cast<CPFL_CldFrm*>(pFrame);
    m_signalsView = m_frame != nullptr ? m_frame->GetSignalsView() : nullptr;
}

BOOL CPFL_Bar_Signals_Periodes::CreatePlain(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    BindView(dynamic_cast<CMorvexCldFrm*>(pParentWnd));
    return CPFL_Bar::CreatePlain(pParentWnd, dwStyle, nID);
}

void CPFL_Bar_Signals_Periodes::SetPeriodes(int nGroup, int nSubGroup, CMOPFL_SubGroupPeriodes* pRecord)
{
    m_nGroup = nGroup;
    m_nSubGroup = nSubGroup;
    m_pPeriodes = pRecord;
    m_nHotPeriode = -1;
}

void CPFL_Bar_Signals_Periodes::ResetContent()
{
    m_pPeriodes = nullptr;
    m_nGroup = -1;
    m_nSubGroup = -1;
    m_nHotPeriode = -1;
}

BOOL CPFL_Bar_Signals_Periodes::IsShownForPage(ULONGLONG nPage)
{
    if (nPage != kAnyPage && nPage != kSignalsPage)
        return FALSE;
    const CPFL_View_Signals* pPage = GetSignalsPage();
    if (pPage != nullptr && pPage->m_nViewMode == 2)
        return FALSE;
    if (g_pMPA_ParametersSet == nullptr || !g_pMPA_ParametersSet->GetParameterBool("Setup_Analysis_OnOff"))
        return FALSE;
    return m_pPeriodes != nullptr && m_pPeriodes->GetPeriodeCount() > 0;
}

BOOL CPFL_Bar_Signals_Periodes::PeriodeSpan(const CPeriodeInfo& periode, int nRight, int& c, int& e) const
{
    const CPFL_View_Signals* pPage = GetSignalsPage();
    if (pPage == nullptr || periode.m_nStart < pPage->FirstSample() || periode.m_nEnd > pPage->LastSample())
        return FALSE;
    c = pPage->SampleToVisibleX(periode.m_nStart);
    if (c == kRightOfView)
        return FALSE;
    e = pPage->SampleToVisibleX(periode.m_nEnd);
    if (e == kLeftOfView)
        return FALSE;
    if (e == kRightOfView)
        e = nRight + 1;
    return e - c > 1;
}

BOOL CPFL_Bar_Signals_Periodes::ModuleColour(LPCTSTR lpszKey, COLORREF& colour) const
{
    const CPFL_View_Signals* pPage = GetSignalsPage();
    if (pPage == nullptr || pPage->m_pFileObject == nullptr)
        return FALSE;
    const CMOID_MAI_AnalyseModule id(-1, lpszKey, m_nGroup, m_nSubGroup);
    const auto* pModule = dynamic_cast<const CMOModule*>(pPage->m_pFileObject->FindDescendant(&id));
    if (pModule == nullptr)
        return FALSE;
    colour = static_cast<COLORREF>(pModule->m_nColor);
    return TRUE;
}

void CPFL_Bar_Signals_Periodes::DrawPeriodes(CDC* pDC)
{
    if (pDC == nullptr || m_pPeriodes == nullptr || GetSignalsPage() == nullptr || GetSafeHwnd() == nullptr)
        return;
    // A long file has many periods.
    CWaitCursor wait;
    CRect rcClient;
    GetClientRect(&rcClient);
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    const UINT nOldAlign = pDC->SetTextAlign(TA_CENTER | TA_TOP);
    const int nOldMode = pDC->SetBkMode(OPAQUE);
    const COLORREF crOldBack = pDC->SetBkColor(::GetSysColor(COLOR_BTNFACE));
    CPen black(PS_SOLID, 0, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&black);
    const CPFL_View_Signals* pPage = GetSignalsPage();
    for (int i = 0; i < m_pPeriodes->GetPeriodeCount(); ++i) {
        const CPeriodeInfo* pPeriode = m_pPeriodes->GetPeriode(i);
        int c = 0;
        int e = 0;
        if (pPeriode == nullptr || !PeriodeSpan(*pPeriode, rcClient.right, c, e))
            continue;
        // A period cut by either side of the view shows no edge there.
        const int nLineStart = c == kLeftOfView ? 0 : c + 3;
        if (c != kLeftOfView)
            VerticalLine(pDC, c + 1, 4, 11);
        if (e <= rcClient.right)
            VerticalLine(pDC, e + 1, 4, 11);
        pDC->MoveTo(nLineStart, 7);
        pDC->LineTo(e, 7);
        CString strNumber;
        strNumber.Format("%d", i + 1);
        if (pDC->GetTextExtent(strNumber).cx + 2 < e - c)
            pDC->TextOut(c + 1 + (e - c) / 2, 2, strNumber);
        // The part of the period each module evaluated.
        const CPeriodeValueMap* pStarts = pPeriode->GetValues(kModuleStartKind);
        for (POSITION pos = pStarts != nullptr ? pStarts->GetStartPosition() : nullptr; pos != nullptr;) {
            CString strKey;
            int u = 0;
            pStarts->GetNextAssoc(pos, strKey, u);
            int v = 0;
            if (!pPeriode->GetValue(kModuleEndKind, strKey, v) || u < 1 || v < 1)
                continue;
            const int w = pPage->SampleToVisibleX(u);
            if (w == kRightOfView)
                continue;
            int a = pPage->SampleToVisibleX(v);
            if (a == kLeftOfView)
                continue;
            if (a == kRightOfView)
                a = rcClient.right + 1;
            COLORREF colour = 0;
            if (a - w > 1 && ModuleColour(strKey, colour))
                pDC->FillSolidRect(CRect(w, 14, a, 18), colour);
        }
    }
    pDC->SelectObject(pOldPen);
    pDC->SetBkColor(crOldBack);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextAlign(nOldAlign);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CPFL_Bar_Signals_Periodes::DrawPeriodeFrame(CDC* pDC, int nPeriode)
{
    const CPFL_View_Signals* pPage = GetSignalsPage();
    if (pDC == nullptr || pPage == nullptr || nPeriode < 0 || m_pPeriodes == nullptr ||
        nPeriode >= m_pPeriodes->GetPeriodeCount())
        return;
    const CPeriodeInfo* pPeriode = m_pPeriodes->GetPeriode(nPeriode);
    if (pPeriode == nullptr)
        return;
    const int c = pPage->SampleToVisibleX(pPeriode->m_nStart);
    const int e = pPage->SampleToVisibleX(pPeriode->m_nEnd);
    if (c == kRightOfView || e == kLeftOfView)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    const int nLeft = c != kLeftOfView && c >= rcClient.left ? c : rcClient.left;
    const int nRight = e != kRightOfView && e <= rcClient.right ? e : rcClient.right;
    CPen white(PS_SOLID, 0, RGB(255, 255, 255));
    CPen* pOldPen = pDC->SelectObject(&white);
    const int nOldRop = pDC->SetROP2(R2_XORPEN);
    pDC->Rectangle(nLeft + 1, 2, nRight + 1, rcClient.bottom);
    pDC->SetROP2(nOldRop);
    pDC->SelectObject(pOldPen);
}

void CPFL_Bar_Signals_Periodes::DrawPeriodes(CDC* pDC, int nFlag)
{
    if (nFlag >= 0) {
        DrawPeriodeFrame(pDC, nFlag);
        return;
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    FillBackground(pDC, rcClient);
    DrawPeriodes(pDC);
}

CGrid_PFL_Analysis* CPFL_Bar_Signals_Periodes::AnalysisTable()
{
    CAnalysisPaneLink* pPane = GetAnalysisPane();
    return pPane != nullptr ? pPane->GetCurrentGrid() : nullptr;
}

void CPFL_Bar_Signals_Periodes::DoPaint(CDC* pDC)
{
    CMyMemDC dc(pDC, nullptr);
    CPFL_Bar::DoPaint(&dc);
    DrawPeriodes(&dc);
    // The paint took away the hover's frame; RefreshHover draws it again.
    m_nHotPeriode = -1;
    int nSelected = -1;
    if (IsMainFrameForeground())
        if (CGrid_PFL_Analysis* pTable = AnalysisTable())
            if (pTable->GetSelectedPeriod(m_nGroup, m_nSubGroup, &nSelected))
                DrawPeriodeFrame(&dc, nSelected);
    RefreshHover();
}

void CPFL_Bar_Signals_Periodes::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                            INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_Bar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (GetSafeHwnd() == nullptr)
        return;
    switch (nCode) {
    case UPD_CURSOR_MOVED: {
        // Scrolling redraws at once, without a paint message.
        CClientDC client(this);
        CMyMemDC dc(&client, nullptr);
        DrawPeriodes(&dc, -1);
        break;
    }
    case UPD_VIEW_RESIZED:
        break;
    default:
        Invalidate(FALSE);
        break;
    }
}

void CPFL_Bar_Signals_Periodes::HighlightInPage(int nPeriode)
{
    CPFL_View_Signals* pPage = GetSignalsPage();
    if (nPeriode < 0 || pPage == nullptr || pPage->GetSafeHwnd() == nullptr)
        return;
    CClientDC client(pPage);
    // The buffer starts from the page's pixels: the mark inverts what is there.
    CMyMemDC dc(&client, nullptr, TRUE);
    pPage->DrawOverlay(&dc, m_nGroup, m_nSubGroup, nPeriode, 0);
}

void CPFL_Bar_Signals_Periodes::LeaveHover()
{
    if (m_nHotPeriode >= 0) {
        HighlightInPage(m_nHotPeriode);
        if (CGrid_PFL_Analysis* pTable = AnalysisTable())
            pTable->ClearSelection(TRUE);
    }
    m_nHotPeriode = -1;
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
    if (CPFL_View_Signals* pPage = GetSignalsPage())
        if (pPage->m_pPeriodesBarInFocus == this)
            pPage->m_pPeriodesBarInFocus = nullptr;
}

void CPFL_Bar_Signals_Periodes::OnBarMouseMove(UINT nFlags, CPoint point)
{
    CMainFrameAccess* pAccess = CMainFrameAccess::Get();
    CPFL_View_Signals* pPage = GetSignalsPage();
    if (m_pPeriodes != nullptr && pPage != nullptr && pAccess != nullptr && m_frame != nullptr &&
        pAccess->GetActiveChildFrame() == m_frame) {
        if (CWnd::GetCapture() != this)
            SetCapture();
        if (!IsCursorInRegion()) {
            LeaveHover();
        } else {
            pPage->m_pPeriodesBarInFocus = this;
            if (pPage->CompareXToData(point.x) == 0) {
                const int nPeriode = m_pPeriodes->FindPeriodeAtSample(pPage->XToSample(point.x));
                if (nPeriode != m_nHotPeriode) {
                    HighlightInPage(m_nHotPeriode);
                    HighlightInPage(nPeriode);
                    m_nHotPeriode = nPeriode;
                    if (nPeriode >= 0)
                        if (CGrid_PFL_Analysis* pTable = AnalysisTable())
                            pTable->SelectPeriodCells(m_nGroup, m_nSubGroup, nPeriode);
                }
            }
        }
    }
    CPFL_Bar::OnBarMouseMove(nFlags, point);
}

void CPFL_Bar_Signals_Periodes::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_nHotPeriode >= 0)
        if (CGrid_PFL_Analysis* pTable = AnalysisTable()) {
            pTable->GotoRow(m_nHotPeriode, 1, -1);
            pTable->SelectPeriodCells(m_nGroup, m_nSubGroup, m_nHotPeriode);
        }
    Default();
}

void CPFL_Bar_Signals_Periodes::OnLButtonUp(UINT nFlags, CPoint point)
{
    OnBarMouseMove(nFlags, point);
    CPFL_Bar::OnLButtonUp(nFlags, point);
}

void CPFL_Bar_Signals_Periodes::ToggleDetails()
{
    m_bDetails = !m_bDetails;
    m_nFixedHeight = m_bDetails ? DetailsHeight : PlainHeight;
    BroadcastUpdate(TRUE, -1, -1, UPD_VIEW_RESIZED);
}
