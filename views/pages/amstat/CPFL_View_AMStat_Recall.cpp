/*
 * Paints the statistics page of a recalled file and ties it to the frame around it. OnDraw hands
 * the paint to the base class, through a memory DC unless it is printing; the overrides DrawBars
 * and DrawHeader draw the columns and the header from the module and zones looked up again on each
 * paint. Activation takes a module when none is chosen, broadcasts that, and then refreshes the
 * control panel and gives it the focus. Sensor calibration is passed on to the signals page.
 */
#include "views/pages/amstat/CPFL_View_AMStat_Recall.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "model/MorvexHelpers.h"
#include "model/gui/CMyMemDC.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/gdi/CDC.h"
#include "res/resource.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/analysis/CMOAM.h"
#include "views/CChildFrameHost.h"
#include "views/bars/CAMStatPultBarLink.h"
#include "views/bars/CPFL_Bar.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPFL_CldFrm.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CPFL_View_AMStat_Recall, CPFL_View_AMStat)

BEGIN_MESSAGE_MAP(CPFL_View_AMStat_Recall, CPFL_View_AMStat)
    ON_COMMAND(ID_SENSORS_CALIBRATION, &CPFL_View_AMStat_Recall::OnSensorsCalibrationCmd)
    ON_UPDATE_COMMAND_UI(ID_SENSORS_CALIBRATION, &CPFL_View_AMStat_Recall::OnUpdateSensorsCalibrationCmd)
END_MESSAGE_MAP()

namespace {

constexpr ULONGLONG kRecallKind = 32;
constexpr UINT kSensorsCalibration = 2501;

// The shared font selected, transparent and black, then put back.
class CHeaderText {
public:
    // Saves the alignment without setting one: DrawBars and DrawHeader set their own afterwards,
    // and the destructor puts back what was found here.
    explicit CHeaderText(CDC* pDC) : m_pDC(pDC)
    {
        // Without a created shared font the DC keeps its own, and the null old font tells the
        // destructor to select nothing back.
        m_pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
        m_nOldMode = pDC->SetBkMode(TRANSPARENT);
        m_nOldAlign = pDC->GetTextAlign();
        m_crOldText = pDC->SetTextColor(RGB(0, 0, 0));
    }
    ~CHeaderText()
    {
        m_pDC->SetTextColor(m_crOldText);
        m_pDC->SetTextAlign(m_nOldAlign);
        m_pDC->SetBkMode(m_nOldMode);
        if (m_pOldFont != nullptr)
            m_pDC->SelectObject(m_pOldFont);
    }
    CHeaderText(const CHeaderText&) = delete;
    CHeaderText& operator=(const CHeaderText&) = delete;

private:
    CDC* m_pDC;
    CFont* m_pOldFont;
    int m_nOldMode;
    UINT m_nOldAlign;
    COLORREF m_crOldText;
};

} // namespace

CPFL_View_AMStat_Recall::CPFL_View_AMStat_Recall() : CPFL_View_AMStat(kRecallKind) {}

void CPFL_View_AMStat_Recall::OnDraw(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    // Printing draws straight on the printer's DC, since the memory DC below is sized by the
    // window's client area and not by the sheet.
    if (pDC->IsPrinting()) {
        CPFL_View_AMStat::OnDraw(pDC);
        return;
    }
    CRect client;
    GetClientRect(&client);
    CMyMemDC dc(pDC, &client);
    CPFL_View_AMStat::OnDraw(&dc);
}

void CPFL_View_AMStat_Recall::DrawBars(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    CHeaderText text(pDC);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    const CMOMVX_Zones* pZones = GetUsableZones();
    if (pZones == nullptr) {
        pDC->TextOut(m_rcPlot.right / 2, m_rcPlot.bottom / 2, "No zones defined!");
        return;
    }
    for (const AMStatColumn& column : CollectColumns()) {
        // A column without height has an empty rectangle, so its count and share are left out too.
        if (column.nHeight <= 0)
            continue;
        pDC->FillSolidRect(&column.rcBar, pZones->GetZone(column.nZone)->GetColor());
        CString count;
        count.Format("%d", static_cast<int>(column.nCount));
        pDC->TextOut(column.ptCount.x, column.ptCount.y, count);
        CString share;
        share.Format("%.1f%s", column.dShare, "%");
        pDC->TextOut(column.ptShare.x, column.ptShare.y, share);
    }
}

void CPFL_View_AMStat_Recall::DrawHeader(CDC* pDC)
{
    const CMOPFL_AnalyseModule* pModule = GetStatModule();
    if (pDC == nullptr || pModule == nullptr)
        return;
    CHeaderText text(pDC);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    CString title = FormatTitle();
    int t = pDC->GetTextExtent(title).cx;
    const CString average = FormatAverage();
    if (!average.IsEmpty()) {
        title += ";   Average: ";
        t = std::max(t, static_cast<int>(pDC->GetTextExtent(title).cx));
        const int nAverageWidth = pDC->GetTextExtent(average).cx;
        DWORD dwColour = 0xFFFFFF;
        if (const CMOMVX_Zones* pZones = GetUsableZones())
            if (CMOAM* pParameter = GetStatParameter())
                pZones->GetZoneColor(pParameter->GetValue(AMV_AVERAGE), dwColour);
        // The box leaves 2 pixels on both sides of the text. With t = 100 and an average 30 wide
        // it runs from 103 to 137 and the text from 105 to 135; t then becomes 137, the right edge
        // of the box, for the width check below.
        pDC->FillSolidRect(CRect(t + 3, 2, t + 7 + nAverageWidth, 17), dwColour);
        pDC->SetTextColor(IsDarkColor(dwColour) ? RGB(255, 255, 255) : RGB(0, 0, 0));
        pDC->TextOut(t + 5, 3, average);
        pDC->SetTextColor(RGB(0, 0, 0));
        t += 7 + nAverageWidth;
    }
    pDC->TextOut(3, 3, title);
    const CString strokes = FormatStrokeCount();
    // Without a stroke count the unit is left out as well.
    if (strokes.IsEmpty())
        return;
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    // The count gives way on a narrow plot: 60 wide after t = 137, it needs a plot wider than 205.
    // The unit is drawn either way.
    if (pDC->GetTextExtent(strokes).cx + t + 8 < m_rcPlot.Width())
        pDC->TextOut(m_rcPlot.right - 3, 3, strokes);
    CString unit;
    unit.Format("[%s]", pModule->m_strUnit.GetString());
    pDC->TextOut(m_rcPlot.right - 3, m_rcPlot.bottom - 16, unit);
}

void CPFL_View_AMStat_Recall::ReloadData(LONGLONG nSelector)
{
    if (m_pFrame == nullptr)
        return;
    // Selector -2 is dropped while another page is in front, so that the frame's bars are not
    // switched to this page's set; other values go through.
    if (nSelector == -2 && GetActiveViewType() != ViewType)
        return;
    m_pFrame->ShowBarsForView(StatPageBars, 0, static_cast<DWORD>(ViewType), 0);
}

void CPFL_View_AMStat_Recall::ShowContextMenu(CPoint point)
{
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->TrackContextMenu(ContextSubMenu, TPM_RIGHTBUTTON, point.x, point.y, pHost->GetMainFrameWnd());
}

void CPFL_View_AMStat_Recall::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CPFL_View_AMStat::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (!bActivate)
        return;
    // Comes before the panel refresh, so that the panel is filled with a module already chosen.
    if (ChooseFirstStatModule())
        BroadcastUpdate(FALSE, -1, -1, UPD_AMSTAT_CHANGED);
    if (auto* pPult = dynamic_cast<CAMStatPultBarLink*>(m_pPultBar)) {
        pPult->RefreshFilterAndModules();
        if (m_pPultBar->GetSafeHwnd() != nullptr)
            m_pPultBar->SetFocus();
    }
}

void CPFL_View_AMStat_Recall::OnSetup()
{
    OpenSetup(SetupPage);
}

void CPFL_View_AMStat_Recall::OnUpdateSetup(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CPFL_View_AMStat_Recall::OnSensorsCalibration()
{
    if (CPFL_View* pSignals = GetSignalsPage())
        if (pSignals->GetSafeHwnd() != nullptr)
            pSignals->SendMessage(WM_COMMAND, kSensorsCalibration, 0);
}

void CPFL_View_AMStat_Recall::OnUpdateSensorsCalibration(CCmdUI* pCmdUI)
{
    CPFL_View* pSignals = GetSignalsPage();
    // The signals page's own update handler sets the state of the item; with no page or no handler
    // for it, the item is greyed here.
    if (pSignals == nullptr || !pSignals->OnCmdMsg(kSensorsCalibration, CN_UPDATE_COMMAND_UI, pCmdUI, nullptr))
        pCmdUI->Enable(FALSE);
}
