/*
 * Paints one row of coloured blocks per selected analysis module and keeps the bar's height in
 * step with their number. A paint counts the modules first; a changed count is stored and the
 * frame laid out again, where CalcFixedLayout turns the count into a height, and then the rows are
 * drawn. Modules and periods are looked up in the signals page's file object on each paint, so the
 * bar holds no pointers to them in between. Editing works on a copy supplied by the page and marks
 * the count as dirty, which makes the next paint lay out the frame.
 */
#include "views/bars/ranges/CPFL_Bar_Signals_Ranges.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "model/gui/CMyMemDC.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiResources.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_GroupPeriodes.h"
#include "session/CPeriodeInfo.h"
#include "views/CPFLDialogs.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/pages/signals/CPFL_View_Signals.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CPFL_Bar_Signals_Ranges, CPFL_Bar)
IMPLEMENT_DYNCREATE(CPFL_Bar_Signals_Ranges_Monitor, CPFL_Bar_Signals_Ranges)
IMPLEMENT_DYNCREATE(CPFL_Bar_Signals_Ranges_Recall, CPFL_Bar_Signals_Ranges)

BEGIN_MESSAGE_MAP(CPFL_Bar_Signals_Ranges, CPFL_Bar)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

constexpr ULONGLONG kAnyPage = ~0ULL;
constexpr ULONGLONG kSignalsPage = 1;
// Results of SampleToVisibleX that stand for a sample outside the visible part, not for a pixel.
// DrawRows treats them differently for a block's start and its end.
constexpr int kLeftOfView = -1;
constexpr int kRightOfView = -2;
const CMOID kModuleCollection(CMOPFL_AnalyseModules::TypeId, 0);

} // namespace

CPFL_Bar_Signals_Ranges::CPFL_Bar_Signals_Ranges()
{
    SetBarBit(BarBit);
    m_nContextSubMenu = ContextSubMenu;
    m_bFixedSize = TRUE;
    m_nOrientation = 1;
    m_nFixedHeight = MessageHeight;
}

CPFL_View_Signals* CPFL_Bar_Signals_Ranges::GetSignalsPage() const
{
    return dynamic_cast<CPFL_View_Signals*>(m_signalsView);
}

CMOPFL_AnalyseModules* CPFL_Bar_Signals_Ranges::GetModules() const
{
    const CPFL_View_Signals* pPage = GetSignalsPage();
    return pPage != nullptr && pPage->m_pFileObject != nullptr
               ? dynamic_cast<CMOPFL_AnalyseModules*>(pPage->m_pFileObject->FindDescendant(&kModuleCollection))
               : nullptr;
}

void CPFL_Bar_Signals_Ranges::BindView(CMorvexCldFrm* pFrame)
{
    // A frame of another class leaves both pointers null; painting and editing then do nothing
    // beyond the base bar's work.
    m_frame = dynamic_cast<CPFL_CldFrm*>(pFrame);
    m_signalsView = m_frame != nullptr ? m_frame->GetSignalsView() : nullptr;
}

BOOL CPFL_Bar_Signals_Ranges::CreatePlain(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    BindView(dynamic_cast<CMorvexCldFrm*>(pParentWnd));
    return CPFL_Bar::CreatePlain(pParentWnd, dwStyle, nID);
}

BOOL CPFL_Bar_Signals_Ranges::IsShownForPage(ULONGLONG nPage)
{
    if (nPage != kAnyPage && nPage != kSignalsPage)
        return FALSE;
    // View mode 2 of the signals page hides the bar. While no page is bound the bar counts as
    // shown.
    const CPFL_View_Signals* pPage = GetSignalsPage();
    return pPage == nullptr || pPage->m_nViewMode != 2;
}

CSize CPFL_Bar_Signals_Ranges::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Row n ends at RowHeight * n: the content is as high as its last row.
    m_nFixedHeight = m_nModuleCount > 0 ? RowHeight * m_nModuleCount : MessageHeight;
    return CPFL_Bar::CalcFixedLayout(bStretch, bHorz);
}

void CPFL_Bar_Signals_Ranges::DoPaint(CDC* pDC)
{
    CMyMemDC dc(pDC, nullptr);
    CPFL_Bar::DoPaint(&dc);
    DrawRanges(&dc);
}

void CPFL_Bar_Signals_Ranges::DrawRanges(CDC* pDC)
{
    if (m_frame == nullptr)
        return;
    if (!m_initialised) {
        // The count is left to UpdateModuleCount: a layout made before the
        // first count gave the bar the message's height, and a new count
        // lays the frame out again. The left scale's legend lists the same
        // modules.
        m_initialised = TRUE;
        // Done once, on the first paint with a bound frame, and only if the left scale has a
        // window and is visible.
        CPFL_Bar* pLeft = m_frame->GetSignalsAxisYLeftBar();
        if (pLeft != nullptr && pLeft->GetSafeHwnd() != nullptr && pLeft->IsVisible() &&
            IsShownForPage(kAnyPage))
            pLeft->Invalidate(FALSE);
    }
    UpdateModuleCount();
    DrawRows(pDC);
}

void CPFL_Bar_Signals_Ranges::UpdateModuleCount()
{
    const CMOPFL_AnalyseModules* pModules = GetModules();
    const int nCount = pModules != nullptr ? pModules->CountRangeModules(0) : 0;
    // This runs on every paint, so leaving early on an unchanged count keeps the layout below from
    // setting off paint after paint.
    if (nCount == m_nModuleCount && !m_bDirty)
        return;
    // Both fields are settled before the frame is laid out: CalcFixedLayout reads the new count,
    // and a paint that comes during the layout finds nothing left to do.
    m_nModuleCount = nCount;
    m_bDirty = FALSE;
    if (m_frame == nullptr)
        return;
    m_frame->InvalidateBars(0xFFFFFFFFu, 0xFFFFFFFFu);
    m_frame->RecalcLayout();
    m_frame->RelayoutViews(-1);
}

void CPFL_Bar_Signals_Ranges::DrawRows(CDC* pDC)
{
    const CPFL_View_Signals* pPage = GetSignalsPage();
    if (pDC == nullptr || pPage == nullptr)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    CFont* pOldFont = SharedFonts[6].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[6]) : nullptr;
    const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    const int nOldMode = pDC->SetBkMode(OPAQUE);
    const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF crOldBack = pDC->SetBkColor(crFace);
    // y is the bottom edge of the current row. Blocks are 10 pixels high in a 12 pixel row, so the
    // first row fills y 2 to 11 and the second 14 to 23.
    int y = RowHeight;
    int nRows = 0;
    const CMOPFL_AnalyseModules* pModules = GetModules();
    for (int m = 0; pModules != nullptr && m < pModules->GetChildCount(); ++m) {
        const auto* pModule = dynamic_cast<const CMOPFL_AnalyseModule*>(pModules->ChildAt(m));
        // A module that is not selected takes no row. A selected one whose periods are not found
        // still moves y on and leaves its row empty.
        if (pModule == nullptr || !pModule->m_bRangesComponent)
            continue;
        const CMOID_PFL_SubGroupPeriodes id(pModule->m_nGroup, pModule->m_nSubGroup);
        const auto* pPeriodes =
            pPage->m_pFileObject != nullptr
                ? dynamic_cast<const CMOPFL_SubGroupPeriodes*>(pPage->m_pFileObject->FindDescendant(&id))
                : nullptr;
        const int nValues = pModule->GetValueCount();
        // Value k belongs to period k; the shorter of the two lists ends the loop.
        for (int k = 0; pPeriodes != nullptr && k < pPeriodes->GetPeriodeCount() && k < nValues; ++k) {
            const CPeriodeInfo* pPeriode = pPeriodes->GetPeriode(k);
            if (pPeriode == nullptr || pPeriode->m_nStart < pPage->FirstSample() ||
                pPeriode->m_nEnd > pPage->LastSample())
                continue;
            // A start left of the view is let through on purpose: g is then -1, and the block,
            // which begins at g + 1, starts at x 0.
            const int g = pPage->SampleToVisibleX(pPeriode->m_nStart);
            if (g == kRightOfView)
                continue;
            int h = pPage->SampleToVisibleX(pPeriode->m_nEnd);
            if (h == kLeftOfView)
                continue;
            // A stroke running out on the right is drawn past the client edge, so it shows no end
            // inside the bar.
            if (h == kRightOfView)
                h = rcClient.right + 1;
            // With start and end on the same or neighbouring pixels there is no block: g = 50
            // needs h = 52 or more.
            if (h - g <= 1)
                continue;
            const double dValue = pModule->m_values[k];
            DWORD dwColour = crFace;
            const CMOMVX_Zones* pZones = pModule->GetZones();
            // No zones, a value that is not finite or one without a zone colour gives the button
            // face colour. It is set again here in case the failed lookup has written to dwColour.
            if (pZones == nullptr || !std::isfinite(dValue) || !pZones->GetZoneColor(dValue, dwColour))
                dwColour = crFace;
            pDC->FillSolidRect(CRect(g + 1, y - 10, h + 2, y), static_cast<COLORREF>(dwColour));
        }
        y += RowHeight;
        ++nRows;
    }
    // Rows are counted, not blocks, so selected modules that have nothing in view do not bring up
    // the message.
    if (nRows == 0)
        pDC->TextOut(0, 2, "No selected Analysis Modules!");
    pDC->SetBkColor(crOldBack);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextAlign(nOldAlign);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CPFL_Bar_Signals_Ranges::EditRanges()
{
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    CPFL_View_Signals* pPage = GetSignalsPage();
    if (pDialogs == nullptr || pPage == nullptr)
        return;
    pPage->EditAnalyseModulesCopy([this, pDialogs](CMorvexObj* pCopy) {
        const INT_PTR nResult = pDialogs->RunEditRanges(pCopy, EditorMode, BarBit, this);
        if (nResult == IDOK) {
            const auto* pModules = dynamic_cast<const CMOPFL_AnalyseModules*>(pCopy);
            // The count is taken from the edited copy at once, so the comparison in
            // UpdateModuleCount may see no difference afterwards. m_bDirty is what still forces
            // the new layout then.
            m_nModuleCount = pModules != nullptr ? pModules->CountRangeModules(0) : 0;
            m_bDirty = TRUE;
        }
        return nResult;
    });
}

void CPFL_Bar_Signals_Ranges::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                          INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_Bar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (GetSafeHwnd() == nullptr)
        return;
    // These three updates leave the bar as it is; any other code repaints it, and the paint also
    // picks up a changed module count.
    if (nCode == UPD_INTERVAL_ADDED || nCode == UPD_INTERVALS_EDITED || nCode == UPD_VIEW_RESIZED)
        return;
    Invalidate(FALSE);
}

void CPFL_Bar_Signals_Ranges::OnLButtonUp(UINT nFlags, CPoint point)
{
    OnBarMouseMove(nFlags, point);
    CPFL_Bar::OnLButtonUp(nFlags, point);
}
