/*
 * Keeps up to 40 caption and read-out pairs in step with the display modules of the frame's file.
 * Each paint collects the items, arranges them, and then either asks the frame for a new layout or
 * refreshes captions and values. Between paints, RefreshValues and ShowRideTime update read-outs
 * directly. The items are unowned pointers, so those two compare the modules' lifetime stamp first
 * and collect again when it has moved. Item index i belongs to caption i and read-out i
 * throughout.
 */
#include "views/bars/display/CPFL_Bar_Display.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "config/CMOMVX_ZonesFamilies.h"
#include "model/BroadcastUpdate.h"
#include "model/MorvexHelpers.h"
#include "platform/gdi/CDC.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/analysis/CMOAM.h"
#include "session/analysis/CMOPAM_StrokeCadenceHR.h"
#include "views/bars/display/CDisplayRows.h"
#include "views/documents/CPFL_CldFrm.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPFL_Bar_Display, CPFL_Bar)
IMPLEMENT_DYNCREATE(CPFL_Bar_Display_Monitor, CPFL_Bar_Display)
IMPLEMENT_DYNCREATE(CPFL_Bar_Display_Recall, CPFL_Bar_Display)

namespace {

// The installation's colours: pale segments on blue.
constexpr COLORREF kDefaultBackground = RGB(0, 0, 255);
constexpr COLORREF kDefaultText = RGB(192, 255, 255);

// An absent parameter set or an empty setting gives the default. The mask keeps the 24 colour bits
// of a COLORREF and drops the high byte.
COLORREF ColourSetting(LPCTSTR lpszKey, COLORREF crDefault)
{
    if (g_pMPA_ParametersSet == nullptr || g_pMPA_ParametersSet->GetParameter(lpszKey).IsEmpty())
        return crDefault;
    return static_cast<COLORREF>(g_pMPA_ParametersSet->GetParameterInt(lpszKey)) & 0xFFFFFFu;
}

// The control's rectangle in its parent's client coordinates.
CRect PlaceOf(const CWnd& control)
{
    CRect rect;
    control.GetWindowRect(&rect);
    if (const CWnd* pParent = control.GetParent())
        pParent->ScreenToClient(&rect);
    return rect;
}

// Runs for the shown controls on every paint, so it moves a control only when its place differs;
// an unconditional MoveWindow would repaint it each time.
void Place(CWnd& control, const CRect& rect)
{
    if (control.GetSafeHwnd() == nullptr)
        return;
    if (PlaceOf(control) != rect)
        control.MoveWindow(&rect, TRUE);
    if (!control.IsWindowVisible())
        control.ShowWindow(SW_SHOW);
}

void Hide(CWnd& control)
{
    if (control.GetSafeHwnd() != nullptr && control.IsWindowVisible())
        control.ShowWindow(SW_HIDE);
}

}  // namespace

CPFL_Bar_Display::CPFL_Bar_Display() : m_crBackground(kDefaultBackground), m_crText(kDefaultText)
{
    SetBarBit(0x10);
    m_nContextSubMenu = 17;
    m_bFixedSize = TRUE;
    m_nOrientation = 1;
    // A starting height only: ArrangeItems replaces it with the height the rows take.
    m_nFixedHeight = kDesignHeight;
}

CPFL_Bar_Display::~CPFL_Bar_Display() = default;

void CPFL_Bar_Display::BindFrame(CMorvexCldFrm* pFrame)
{
    // A frame of another class leaves both pointers null, and the methods that use m_frame test
    // for that.
    m_frame = dynamic_cast<CPFL_CldFrm*>(pFrame);
    m_signalsView = m_frame != nullptr ? m_frame->GetSignalsView() : nullptr;
}

CMorvexObj* CPFL_Bar_Display::GetFileObject() const
{
    return m_frame != nullptr ? m_frame->GetFileObject() : nullptr;
}

// Null for an index outside the collected items.
CMOPFL_AnalyseModule* CPFL_Bar_Display::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetItemCount() ? m_items[static_cast<std::size_t>(nIndex)] : nullptr;
}

BOOL CPFL_Bar_Display::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    // BindView is virtual and leads to BindFrame in the leaf classes. It runs first, so the frame
    // is already bound while the base makes the window.
    BindView(dynamic_cast<CMorvexCldFrm*>(pParentWnd));
    if (!CPFL_Bar::Create(pParentWnd, nIDTemplate, nStyle, nID))
        return FALSE;
    LoadColours();
    for (int i = 0; i < kPairs; ++i) {
        CColorStatic& caption = m_captions[static_cast<std::size_t>(i)];
        CDigiStatic& readout = m_readouts[static_cast<std::size_t>(i)];
        // The ids run on from the two first ids: pair 3 takes 8228 and 8268. The captions end at
        // 8264, just below the first read-out, so kPairs cannot grow without moving the ids.
        if (!caption.SubclassDlgItem(kFirstCaptionId + static_cast<UINT>(i), this) ||
            !readout.SubclassDlgItem(kFirstReadoutId + static_cast<UINT>(i), this))
            return FALSE;
        caption.SetWindowText("");
        caption.ShowWindow(SW_HIDE);
        readout.ShowWindow(SW_HIDE);
    }
    m_initialised = TRUE;
    return TRUE;
}

BOOL CPFL_Bar_Display::IsShownForPage(ULONGLONG nPage)
{
    // Compares whole values, not bits: 8 and 16 are accepted, but their sum 24 is not.
    switch (nPage) {
    case 1:
    case 8:
    case 16:
    case 32:
    case 64:
    case ~0ULL:
        return TRUE;
    default:
        return FALSE;
    }
}

void CPFL_Bar_Display::DoPaint(CDC* pDC)
{
    CPFL_Bar::DoPaint(pDC);
    CollectItems();
    if (ArrangeItems(FALSE)) {
        // The new height is the layout's fixed point: the next paint keeps it.
        Invalidate(FALSE);
        return;
    }
    SetCaptions();
    RefreshValues(kAllUpdateKinds);
}

void CPFL_Bar_Display::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                                   INT_PTR nValue5)
{
    CPFL_Bar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (GetSafeHwnd() == nullptr)
        return;
    if (nCode == UPD_SETUP_CHANGED) {
        LoadColours();
        Invalidate(FALSE);
    } else if (nCode == UPD_ANALYSIS_MODE_CHANGED) {
        // ShowControls goes by the item count, so the items must be collected first. ArrangeItems
        // then hides the pairs that got no place, and its TRUE makes the frame lay out again even
        // at an unchanged height.
        CollectItems();
        ShowControls();
        ArrangeItems(TRUE);
        Invalidate(FALSE);
    }
}

void CPFL_Bar_Display::LoadColours()
{
    m_crBackground = ColourSetting("Setup_CalibDisplayBGColor", kDefaultBackground);
    m_crText = ColourSetting("Setup_CalibDisplayColor", kDefaultText);
    // Without a parameter set the zone switch keeps its present value, while the two colours fall
    // back to their defaults.
    if (g_pMPA_ParametersSet != nullptr)
        m_bZoneColours = g_pMPA_ParametersSet->GetParameterBool("DisplayZonesColors");
}

namespace {

// The read-outs of the time ridden so far.
BOOL IsRideTimeItem(const CMOPFL_AnalyseModule* pModule)
{
    // A module without a parameter is no ride time item, since dynamic_cast of a null pointer
    // gives null.
    const CMorvexObj* pParameter = pModule->GetParameter();
    return dynamic_cast<const CMOPAM_TimeTotal*>(pParameter) != nullptr ||
           dynamic_cast<const CMOPAM_ElapsedTime_PostProc_Total*>(pParameter) != nullptr;
}

} // namespace

int CPFL_Bar_Display::CollectItems()
{
    // The stamp belongs to the pointers collected next; RefreshValues and ShowRideTime compare it
    // before they use them.
    m_nItemsStamp = CMOPFL_AnalyseModule::GetLifetimeStamp();
    // The collection stops at CDisplayRows::kMaxItems, 40, which equals kPairs, so an item's index
    // fits both control arrays. Raising one limit alone would break that.
    m_items = CDisplayRows::CollectItems(GetFileObject());
    // The clock refreshes these many times a second: found once.
    m_rideTimeItems.clear();
    // Stored as indices into m_items, so this list must be rebuilt whenever m_items is.
    for (int i = 0; i < GetItemCount(); ++i)
        if (IsRideTimeItem(GetItem(i)))
            m_rideTimeItems.push_back(i);
    return GetItemCount();
}

void CPFL_Bar_Display::ShowControls()
{
    for (int i = 0; i < kPairs; ++i) {
        const int nShow = i < GetItemCount() ? SW_SHOW : SW_HIDE;
        for (CWnd* pControl : {static_cast<CWnd*>(&GetCaptionControl(i)), static_cast<CWnd*>(&GetReadout(i))})
            if (pControl->GetSafeHwnd() != nullptr)
                pControl->ShowWindow(nShow);
    }
}

BOOL CPFL_Bar_Display::ArrangeItems(BOOL bForce)
{
    // Plain colours for now; RefreshItem puts a zone colour back when it next writes the value.
    for (int i = 0; i < GetItemCount(); ++i) {
        GetReadout(i).SetBackgroundColor(m_crBackground);
        GetReadout(i).SetSegmentColors(m_crText, m_crBackground);
    }
    // The rows collect from the file again and are matched to m_items by module pointer, so
    // m_items must be current when this runs.
    CDisplayRows rows;
    rows.Fill(GetFileObject());
    CRect rcClient;
    GetClientRect(&rcClient);
    const int nHeight = std::max(0, rows.Layout(rcClient.left, rcClient.top, rcClient.right,
                                                rcClient.top + kDesignHeight));
    m_nFixedHeight = nHeight;

    // Every control follows its item's place, so a wider bar centres its
    // rows even when their height stays; an item the rows left out, or one
    // without height, shows nothing.
    for (int i = 0; i < kPairs; ++i) {
        CRect rcCaption;
        CRect rcValue;
        // The height test matters with many rows: seven rows leave (125 - 30 - 10) / 7 - 15 = -3
        // pixels at most, and then no pair is shown.
        if (i < GetItemCount() && rows.GetItemRects(GetItem(i), rcCaption, rcValue) && rcValue.Height() > 0) {
            Place(GetCaptionControl(i), rcCaption);
            Place(GetReadout(i), rcValue);
        } else {
            Hide(GetCaptionControl(i));
            Hide(GetReadout(i));
        }
    }
    if (m_frame == nullptr || (!bForce && nHeight == m_frame->m_nLowerPaneHeight))
        return FALSE;
    // Stored before the frame lays out again, so that the next paint finds equal heights and goes
    // on to the values instead of asking for another layout.
    m_frame->m_nLowerPaneHeight = nHeight;
    m_frame->RecalcLayout();
    m_frame->RelayoutViews(-1);
    return TRUE;
}

// Uses the item pointers without a stamp check, so it has to follow a collection, as it does in
// DoPaint. A caption is set only when its text differs, which spares a repaint.
void CPFL_Bar_Display::SetCaptions()
{
    for (int i = 0; i < GetItemCount(); ++i) {
        CColorStatic& caption = GetCaptionControl(i);
        const CString strCaption = GetItem(i)->GetCaption(TRUE, FALSE, TRUE);
        if (caption.GetSafeHwnd() == nullptr)
            continue;
        CString strShown;
        caption.GetWindowText(strShown);
        if (strShown != strCaption)
            caption.SetWindowText(strCaption);
    }
}

void CPFL_Bar_Display::RefreshValues(int nUpdateKind)
{
    // Modules made or destroyed since the collection: the items again.
    if (m_nItemsStamp != CMOPFL_AnalyseModule::GetLifetimeStamp())
        CollectItems();
    for (int i = 0; i < GetItemCount(); ++i) {
        const auto* pParameter = dynamic_cast<const CMOAM*>(GetItem(i)->GetParameter());
        // An item whose parameter is not a CMOAM counts as kind 0, so a refresh for kind 1 or 2
        // passes it by.
        const int nKind = pParameter != nullptr ? pParameter->GetUpdateKind() : 0;
        if (nUpdateKind == kAllUpdateKinds || nUpdateKind == nKind)
            RefreshItem(i);
    }
}

void CPFL_Bar_Display::ShowRideTime(double dMilliseconds)
{
    // The time is kept, so later calls of RefreshValues show it too. After a negative time the
    // loop below writes the modules' own values back at once.
    m_dRideTime = dMilliseconds;
    if (m_nItemsStamp != CMOPFL_AnalyseModule::GetLifetimeStamp())
        CollectItems();
    for (const int i : m_rideTimeItems)
        RefreshItem(i, TRUE);
}

// Looks up whether the item shows the ride time; the clock's path already knows and calls the
// other overload directly.
void CPFL_Bar_Display::RefreshItem(int nIndex)
{
    RefreshItem(nIndex, std::find(m_rideTimeItems.begin(), m_rideTimeItems.end(), nIndex) != m_rideTimeItems.end());
}

// Writes one read-out. nIndex must name a collected item, because the module is used without a
// null test.
void CPFL_Bar_Display::RefreshItem(int nIndex, BOOL bRideTime)
{
    CMOPFL_AnalyseModule* pModule = GetItem(nIndex);
    auto* pParameter = dynamic_cast<CMOAM*>(pModule->GetParameter());
    const CAnalyseParameterAccess* pAccess = pModule->GetParameterAccess();
    double dValue = pAccess != nullptr ? pAccess->GetCurrentValue() : AMNoValue();
    // Replaced before the zone lookup, so the colour belongs to the time that is shown.
    if (m_dRideTime >= 0.0 && bRideTime)
        dValue = m_dRideTime;

    COLORREF crBackground = m_crBackground;
    COLORREF crOn = m_crText;
    DWORD dwZone = 0;
    // dwZone is used only when GetZoneColor succeeds; otherwise the bar's own colours stand.
    if (m_bZoneColours && pModule->m_bZonesAllowed && pModule->GetZones() != nullptr &&
        pModule->GetZones()->GetZoneColor(dValue, dwZone)) {
        crBackground = static_cast<COLORREF>(dwZone) & 0xFFFFFFu;
        crOn = IsDarkColor(crBackground) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }
    CDigiStatic& readout = GetReadout(nIndex);
    readout.SetBackgroundColor(crBackground);
    readout.SetSegmentColors(crOn, crBackground);
    CString strText;
    // The parameter formats its own value; the module does it when there is no CMOAM parameter.
    if (pParameter != nullptr)
        pParameter->FormatValue(strText, dValue);
    else
        strText = pModule->FormatValue(dValue);
    readout.SetText(strText);
}
