/*
 * Runs the chart control: it binds modules to series, paints them through cached layers and turns
 * mouse, menu and scroll-bar input into axis changes. The dashboard item's data names lead to
 * m_boundObjects, from which UpdatePresentation makes the series, the legend and the layout.
 * Anything painted into the content cache needs DropContentCache when it changes, while point
 * hover lies above the cache and needs just a redraw. Mouse input enters through
 * PreTranslateMessage, where a handler's FALSE means the message is used up. The series menu's
 * commands act on m_pContextYAxis, a borrowed pointer that UpdatePresentation clears because the
 * series are made anew.
 */
#include "controls/chart/CMorvexGraph.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/dashboards/CMCSettings.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_DashboardsSets.h"
#include "config/properties/CColorGradient.h"
#include "controls/base/ControlMessages.h"
#include "controls/chart/CMGraphItem.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/menu/CMorvexMenu.h"
#include "controls/menu/CMorvexMenuItem.h"
#include "controls/menu/CMorvexMenuList.h"
#include "controls/panel/CMorvexPanel.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "controls/static/CMorvexStatic.h"
#include "controls/themes/ContentThemeTables.h"
#include "model/CMOID.h"
#include "model/CMainFrameAccess.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/base/CSingleLock.h"
#include "platform/user/Input.h"
#include "res/resource.h"
#include "session/CMOModule.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

using namespace Gdiplus;

// MFC can create the control from its run-time class, so the constructor takes no arguments.
// Commands that share a handler in the map below are told apart there by the number of the current
// message.
IMPLEMENT_DYNCREATE(CMorvexGraph, CMorvexPresentationControl)

BEGIN_MESSAGE_MAP(CMorvexGraph, CMorvexPresentationControl)
    ON_WM_TIMER()
    ON_WM_MOUSELEAVE()
    ON_WM_MBUTTONDOWN()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(WM_CTRL_SCROLL_CHANGED, &CMorvexGraph::OnScrollChanged)
    ON_MESSAGE(WM_GRAPH_SERIES_LINES, &CMorvexGraph::OnSeriesChartKind)
    ON_MESSAGE(WM_GRAPH_SERIES_BARS, &CMorvexGraph::OnSeriesChartKind)
    ON_MESSAGE(WM_GRAPH_ALL_LINES, &CMorvexGraph::OnAllChartKind)
    ON_MESSAGE(WM_GRAPH_ALL_BARS, &CMorvexGraph::OnAllChartKind)
    ON_MESSAGE(WM_GRAPH_SCALE_MODE_1, &CMorvexGraph::OnScaleMode)
    ON_MESSAGE(WM_GRAPH_SCALE_MODE_2, &CMorvexGraph::OnScaleMode)
    ON_MESSAGE(WM_GRAPH_SCALE_MODE_3, &CMorvexGraph::OnScaleMode)
    ON_MESSAGE(WM_GRAPH_SET_THEME, &CMorvexGraph::OnSetTheme)
    ON_MESSAGE(WM_CTRL_BIND_MODULE, &CMorvexGraph::OnBindModuleMessage)
    ON_MESSAGE(WM_GRAPH_MAX_UP, &CMorvexGraph::OnRangeStep)
    ON_MESSAGE(WM_GRAPH_MAX_DOWN, &CMorvexGraph::OnRangeStep)
    ON_MESSAGE(WM_GRAPH_MIN_UP, &CMorvexGraph::OnRangeStep)
    ON_MESSAGE(WM_GRAPH_MIN_DOWN, &CMorvexGraph::OnRangeStep)
    ON_MESSAGE(WM_GRAPH_ZOOM_IN, &CMorvexGraph::OnZoom)
    ON_MESSAGE(WM_GRAPH_ZOOM_OUT, &CMorvexGraph::OnZoom)
    ON_MESSAGE(WM_GRAPH_ZOOM_DEFAULT, &CMorvexGraph::OnZoom)
END_MESSAGE_MAP()

namespace {

// The layers asked of the scroll bar and the menus when the chart paints them onto its own
// surface.
constexpr UINT kBarLayers = CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT;
constexpr DWORD kMarkedPerson = 0x1000;
// Both ends belong to the range: types 3400 and 3439 are offered in the module submenus, 3440 is
// not.
constexpr int kFirstModuleType = 3400;
constexpr int kLastModuleType = 3439;
constexpr int kPanelType = 13121;

// Decides which of a module's type names AddDataName stores: m_strSMType for these themes,
// m_strAMType for the others.
bool IsStatisticsTheme(int nThemeId)
{
    switch (nThemeId) {
    case 4: case 5: case 6: case 53: case 54: case 55: case 56: case 250: case 300: case 301:
        return true;
    default:
        return false;
    }
}

// Data names are compared without regard to case, so two spellings that differ just in case count
// as one module.
bool SameKey(const CString& a, const CString& b)
{
    return strcasecmp(a.GetString(), b.GetString()) == 0;
}

CString Text(UINT nId)
{
    CString text;
    text.LoadString(nId);
    return text;
}

// The upper end is excluded: 3450 to 3488 are person types.
bool IsPersonType(int nTypeId)
{
    return nTypeId >= 3450 && nTypeId < 3450 + 39;
}

// Marked persons of the files object, depth-first, at most two levels down.
void CollectMarkedPersons(CMorvexObj* pParent, int nDepth, std::vector<CMorvexObj*>& persons)
{
    if (pParent == nullptr || nDepth > 2)
        return;
    for (int i = 0; i < pParent->GetChildCount(); ++i) {
        CMorvexObj* pChild = pParent->ChildAt(i);
        if (pChild == nullptr)
            continue;
        // A person ends the descent, marked or not; other nodes are searched one level deeper. The
        // caller starts at depth 1, so the children of nodes at depth 2 are not visited.
        if (IsPersonType(pChild->GetTypeId())) {
            if ((pChild->GetFlags() & kMarkedPerson) != 0)
                persons.push_back(pChild);
        } else {
            CollectMarkedPersons(pChild, nDepth + 1, persons);
        }
    }
}

}  // namespace

CMorvexGraph::CMorvexGraph() : CMorvexPresentationControl(""), m_dropTarget(*this)
{
    m_nControlType = kTypeId;
    m_pParams = &m_layout;
    // The layout and the legend know each other from here on, before a configuration is attached.
    m_layout.SetLegend(&m_legend);
    m_legend.m_nHovered = -1;
    m_pDragPicture.reset(LoadBitmapFromResource(2312, "PNG"));
    // A tiny bitmap that gives text measuring a Graphics even while the control has no window. It
    // must live as long as the layout measures with it.
    m_pMeasureSurface = std::make_unique<Bitmap>(4, 4, PixelFormat32bppPARGB);
}

CMorvexGraph::~CMorvexGraph()
{
    // The drop target is withdrawn while the window it was registered for still exists, and the
    // parent is told before the owned parts go.
    m_dropTarget.Revoke();
    SendToParent(WM_CTRL_DESTROYING, 0, reinterpret_cast<LPARAM>(this));
    DestroyOwnedParts();
    m_pSampleModule.reset();
    m_pDragPicture.reset();
    // The window goes while the layout it may still reach is alive.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

int CMorvexGraph::GetThemeId() const
{
    // Without settings the theme is 0, so the theme tests elsewhere need no null check.
    return m_pSettings != nullptr ? m_pSettings->m_nThemeId : 0;
}

BOOL CMorvexGraph::SupportsTheme(int nThemeId)
{
    return FindThemeRow(ThemeTableKind::Graph, nThemeId) != nullptr;
}

const CRuntimeClass* CMorvexGraph::GetThemeClass(int nThemeId)
{
    return FindThemeClass(ThemeTableKind::Graph, nThemeId);
}

BOOL CMorvexGraph::CreateControlWindow(CWnd* pParent, const RECT* pRect)
{
    if (!CMorvexPresentationControl::CreateControlWindow(pParent, pRect))
        return FALSE;
    // Registering needs an existing window, so it comes after the base class has created one.
    m_dropTarget.Register(this);
    return TRUE;
}

// --- Owned parts -----------------------------------------------------------------------

void CMorvexGraph::CreateOwnedParts()
{
    // A chart without a window has no parent to create child windows in. Its parts are then made
    // without windows, and later calls keep them, as each block makes just what is missing.
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    if (!m_pScrollbar) {
        auto pBar = std::make_unique<CMorvexScrollbar>();
        pBar->SetOrientation(CScrollbarLayoutParams::kHorizontal);
        if (pParent == nullptr || pBar->CreateControlWindow(pParent, nullptr)) {
            pBar->AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
            pBar->SetNotifyWindow(this);
            pBar->ShowControl(SW_HIDE);
            // Stored after its window was created: a bar that failed is dropped, and the next call
            // tries again.
            m_pScrollbar = std::move(pBar);
        }
    }
    // Gives null when the menu's window can't be created; the member then stays empty and the next
    // call tries again.
    auto makeMenu = [&]() -> std::unique_ptr<CMorvexMenu> {
        auto pMenu = std::make_unique<CMorvexMenu>();
        pMenu->SetPopupOwner(this);
        if (pParent != nullptr && !pMenu->CreateControlWindow(pParent, nullptr))
            return nullptr;
        pMenu->AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
        return pMenu;
    };
    if (!m_pMainMenu) {
        m_pMainMenu = makeMenu();
        if (m_pMainMenu) {
            // The menu keeps its items; these members are borrowed pointers used to set the check
            // marks, and DestroyOwnedParts clears them.
            m_pAllLines = m_pMainMenu->AddCheckItem(Text(IDS_GRAPH_ALL_LINES), WM_GRAPH_ALL_LINES, 0, this);
            m_pAllBars = m_pMainMenu->AddCheckItem(Text(IDS_GRAPH_ALL_BARS), WM_GRAPH_ALL_BARS, 0, this);
            m_pMainMenu->AddSeparator();
            m_pMainMenu->AddItem(Text(IDS_GRAPH_ZOOM_IN), nullptr, WM_GRAPH_ZOOM_IN, 0, this);
            m_pMainMenu->AddItem(Text(IDS_GRAPH_ZOOM_OUT), nullptr, WM_GRAPH_ZOOM_OUT, 0, this);
            m_pMainMenu->AddItem(Text(IDS_GRAPH_ZOOM_DEFAULT), nullptr, WM_GRAPH_ZOOM_DEFAULT, 0, this);
            m_pMainMenu->RecalcLayout();
        }
    }
    if (!m_pSeriesMenu) {
        m_pSeriesMenu = makeMenu();
        if (m_pSeriesMenu) {
            // The last argument keeps two radio groups apart: 1 for lines and bars, 2 for the
            // three scale modes. A choice in one must not clear the other.
            m_pSeriesLines = m_pSeriesMenu->AddRadioItem(Text(IDS_GRAPH_SERIES_LINES), WM_GRAPH_SERIES_LINES, 0, this,
                                                         TRUE, 1);
            m_pSeriesBars = m_pSeriesMenu->AddRadioItem(Text(IDS_GRAPH_SERIES_BARS), WM_GRAPH_SERIES_BARS, 0, this,
                                                        TRUE, 1);
            m_pSeriesMenu->AddSeparator();
            m_pScaleMode1 = m_pSeriesMenu->AddRadioItem(Text(IDS_GRAPH_SCALE_MODE_1), WM_GRAPH_SCALE_MODE_1, 0, this,
                                                        TRUE, 2);
            m_pScaleMode2 = m_pSeriesMenu->AddRadioItem(Text(IDS_GRAPH_SCALE_MODE_2), WM_GRAPH_SCALE_MODE_2, 0, this,
                                                        TRUE, 2);
            m_pScaleMode3 = m_pSeriesMenu->AddRadioItem(Text(IDS_GRAPH_SCALE_MODE_3), WM_GRAPH_SCALE_MODE_3, 0, this,
                                                        TRUE, 2);
            m_pSeriesMenu->AddSeparator();
            m_pSeriesMenu->AddItem(Text(IDS_GRAPH_MAX_UP), nullptr, WM_GRAPH_MAX_UP, 0, this);
            m_pSeriesMenu->AddItem(Text(IDS_GRAPH_MAX_DOWN), nullptr, WM_GRAPH_MAX_DOWN, 0, this);
            m_pSeriesMenu->AddItem(Text(IDS_GRAPH_MIN_UP), nullptr, WM_GRAPH_MIN_UP, 0, this);
            m_pSeriesMenu->AddItem(Text(IDS_GRAPH_MIN_DOWN), nullptr, WM_GRAPH_MIN_DOWN, 0, this);
            m_pSeriesMenu->AddSeparator();
            // Starts empty: FillSeriesMenu fills it with the modules on offer each time the series
            // menu is opened from an axis.
            CMorvexMenuItem* pReplace =
                m_pSeriesMenu->InsertSubmenu(Text(IDS_GRAPH_REPLACE), nullptr, WM_NULL, 0, this);
            m_pReplaceSubmenu = pReplace != nullptr ? pReplace->m_pSubmenu : nullptr;
            m_pSeriesMenu->RecalcLayout();
        }
    }
}

void CMorvexGraph::DestroyOwnedParts()
{
    // The borrowed item and submenu pointers are cleared before the menus that hold the items are
    // deleted.
    m_pAllLines = m_pAllBars = m_pSeriesLines = m_pSeriesBars = nullptr;
    m_pScaleMode1 = m_pScaleMode2 = m_pScaleMode3 = nullptr;
    m_pModulesSubmenu = m_pReplaceSubmenu = nullptr;
    m_pMainMenu.reset();
    m_pSeriesMenu.reset();
    m_pScrollbar.reset();
    m_items.GetMultiZonesChart().DestroyPopupControls();
}

void CMorvexGraph::EnsurePopupControls()
{
    CMGraphMultiZonesChart& chart = m_items.GetMultiZonesChart();
    // Made at most once until DestroyOwnedParts removes them, and just for a zone theme with two
    // or more series. The series must therefore be set before this call.
    if (chart.HasPopupControls() || !CMGraphItems::IsZoneTheme(GetThemeId()) || m_items.GetSeriesCount() < 2)
        return;
    auto pPanel = std::make_unique<CMorvexPanel>();
    pPanel->SetControlType(kPanelType);
    pPanel->AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
    auto makeText = []() {
        auto pText = std::make_unique<CMorvexStatic>();
        pText->SetControlType(CMorvexStatic::kTypeId);
        pText->AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
        return pText;
    };
    chart.SetPopupControls(std::move(pPanel), makeText(), makeText());
}

// --- The control framework ----------------------------------------------------------

void CMorvexGraph::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                       LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    // The base class is told FALSE for the sample; EnableSampleContent is called at the end
    // instead, when the layout, series and legend it fills are attached.
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, FALSE);
    CreateOwnedParts();
    auto* pMeasure = new Graphics(m_pMeasureSurface.get());
    SetHighQualityRendering(pMeasure);
    // Without a style the design size falls back to 400 by 240.
    m_layout.ApplyStyle(&m_items, m_pStyle, m_pStyle != nullptr ? m_pStyle->GetDesignWidth() : 400,
                        m_pStyle != nullptr ? m_pStyle->GetDesignHeight() : 240, pMeasure);
    m_items.Attach(this, &m_layout);
    m_legend.Attach(&m_items, &m_layout);
    const RECT empty{0, 0, 0, 0};
    // An empty rectangle serves until MoveToRect brings the real one.
    m_layout.FitToRect(&empty);
    UpdateScrollBar();
    EnableSampleContent(bSample);
}

void CMorvexGraph::ApplyStyle()
{
    auto* pMeasure = new Graphics(m_pMeasureSurface.get());
    SetHighQualityRendering(pMeasure);
    m_layout.ApplyStyle(&m_items, m_pStyle, m_pStyle != nullptr ? m_pStyle->GetDesignWidth() : 400,
                        m_pStyle != nullptr ? m_pStyle->GetDesignHeight() : 240, pMeasure);
    // The layout is worked out before the series, which are placed inside it. Both caches go at
    // the end, because the style shows in the background as well as in the content.
    m_layout.Recalculate();
    m_items.Recalc(false, true);
    ClosePopup();
    UpdateScrollBar();
    DropBackgroundCache();
    DropContentCache();
}

void CMorvexGraph::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // Kept for the comparison at the end, since FitToRect overwrites both.
    const int nOldWidth = m_layout.m_nDrawWidth;
    const int nOldHeight = m_layout.m_nDrawHeight;
    // Layout and series take the new size before the base class moves the window, so a paint
    // caused by the move finds finished geometry.
    m_layout.FitToRect(pRect);
    m_items.Recalc(false, true);
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);
    PlaceScrollBar();
    DropBackgroundCache();
    // The content cache is painted from the control's own origin, so a move without a change of
    // size can keep it.
    if (m_layout.m_nDrawWidth != nOldWidth || m_layout.m_nDrawHeight != nOldHeight)
        DropContentCache();
}

void CMorvexGraph::ResetContent()
{
    CMorvexPresentationControl::ResetContent();
    m_bPanning = false;
    // Binding resets the chart: the Y axes go on following the values.
    m_bRescale = true;
    m_bScaling = m_bMovedDuringDrag = false;
    m_bScrollBarShown = false;
    // Leave tracking stays enabled: a chart bound again must still drop its
    // hover when the pointer goes.
    m_bLeaveTrackingActive = false;
    // Borrowed pointers, cleared and not freed. A mouse message arriving between this reset and
    // the next binding must not reach an old series.
    m_pHoverSeries = nullptr;
    m_pPressObject = nullptr;
    // No series is hovered or pressed after a reset: -1, not 0.
    m_nHoverIndex = m_nPressIndex = m_nLastNotifiedIndex = -1;
    m_pHoverObject = m_pLastNotifiedObject = nullptr;
    m_strSecondText.Empty();
    m_pHotYAxis = m_pContextYAxis = nullptr;
    m_items.SetHoverPoint(-1, nullptr);
    // What the chart owns stays with it: the next configuration uses it.
    if (m_pScrollbar)
        m_pScrollbar->ShowControl(SW_HIDE);
    ClosePopup();
    if (m_pMainMenu && m_pMainMenu->IsOpen())
        m_pMainMenu->Hide();
}

void CMorvexGraph::FillSampleContent()
{
    UpdatePresentation(0, TRUE);
    SetText(kSampleCaption);
    auto pModule = std::make_unique<CMOModule>(3405, "Test 1", 0x40);
    pModule->m_strModuleName = "Test 1";
    pModule->m_nDecimalPlaces = 0;
    // Six falling runs from 100 to 10 in steps of 10 give 60 values, all inside the range of 0 to
    // 100 set below.
    for (int n = 0; n < 6; ++n) {
        for (int v = 100; v >= 10; v -= 10)
            pModule->m_values.Add(static_cast<double>(v));
    }
    pModule->m_dMinimum = 0.0;
    pModule->m_dMaximum = 100.0;
    // The bound list holds a plain pointer while m_pSampleModule owns the object. Moving the
    // unique_ptr does not move the module, so the pointer stays valid.
    m_boundObjects.push_back(pModule.get());
    m_pSampleModule = std::move(pModule);
    // A second pass, now with the sample module bound, so that it becomes a series before the
    // theme is set.
    UpdatePresentation(0, TRUE);
    SetThemeId(2, FALSE);
    m_items.Recalc(true, true);
    ClosePopup();
    UpdateScrollBar();
}

void CMorvexGraph::SetText(const CString& text)
{
    m_strCaption = text;
    m_layout.Recalculate();
    m_items.Recalc(false, true);
}

void CMorvexGraph::SetSecondText(const CString& text)
{
    m_strSecondText = text;
    m_layout.Recalculate();
    m_items.Recalc(false, true);
}

void CMorvexGraph::ClosePopup()
{
    // Concerns the series menu alone. Callers that also want the main menu closed hide it
    // themselves.
    if (m_pSeriesMenu && m_pSeriesMenu->IsOpen()) {
        m_pSeriesMenu->Hide();
        m_pSeriesMenu->ResetSelection();
    }
}

void CMorvexGraph::RegisterPopups(CMorvexMenuList* pList)
{
    if (pList == nullptr)
        return;
    if (m_pMainMenu)
        pList->AddMenu(m_pMainMenu.get());
    if (m_pSeriesMenu)
        pList->AddMenu(m_pSeriesMenu.get());
}

void CMorvexGraph::UnregisterPopups(CMorvexMenuList* pList)
{
    if (pList == nullptr)
        return;
    if (m_pMainMenu)
        pList->RemoveMenu(m_pMainMenu.get());
    if (m_pSeriesMenu)
        pList->RemoveMenu(m_pSeriesMenu.get());
}

void CMorvexGraph::RequestRedraw()
{
    // Posted, so the call returns at once and the paint follows later. Handlers may ask for it
    // before they have finished changing their state.
    PostToParent(WM_CTRL_REDRAW, 0, 0);
}

// --- Data flow ----------------------------------------------------------------------

void CMorvexGraph::BindToDashboardItem()
{
    const int nTheme = GetThemeId();
    const CMainFrameAccess* pFrame = CMainFrameAccess::Get();
    CMorvexObj* pFiles = pFrame != nullptr ? pFrame->GetActiveFileObject() : nullptr;
    // Themes that show one module for several persons bind below; the other themes, or a chart
    // without an open files object, take the base class's way.
    if (!CMGraphItems::IsSingleModuleTheme(nTheme) || pFiles == nullptr) {
        CMorvexPresentationControl::BindToDashboardItem();
        return;
    }
    // Emptied before the names are looked at, so an item without names ends with nothing bound
    // instead of the old modules.
    m_boundObjects.clear();
    const std::vector<CString> names = CurrentDataNames();
    if (names.empty())
        return;
    std::vector<CMorvexObj*> persons;
    CollectMarkedPersons(pFiles, 1, persons);
    // Themes of this kind use the first stored name alone; the series differ by person, not by
    // module.
    const CMOID_MAI_AnalyseModule id(-1, names.front(), -1, -1);
    for (CMorvexObj* pPerson : persons) {
        // A marked person without the module adds no series.
        if (CMorvexObj* pModule = pPerson->FindDescendant(&id))
            m_boundObjects.push_back(pModule);
    }
}

void CMorvexGraph::UpdatePresentation(int nFlag, BOOL)
{
    // The series and their axes are made anew: nothing may point at the old.
    m_pHotYAxis = m_pContextYAxis = nullptr;
    m_pHoverSeries = nullptr;
    m_legend.m_nHovered = -1;
    m_legend.SetDragged(nullptr);
    // Flag 0 starts afresh: the visible count becomes the full point count. Another value keeps
    // the visible count and drops the hover objects instead. In both cases an empty bound list
    // leaves the existing series in place.
    if (nFlag != 0) {
        m_pHoverObject = m_pLastNotifiedObject = nullptr;
        if (!m_boundObjects.empty())
            m_items.SetSeries(m_boundObjects, true);
    } else {
        if (!m_boundObjects.empty())
            m_items.SetSeries(m_boundObjects, true);
        // Read after SetSeries, so that the count is that of the new series.
        m_items.GetXAxisRef().m_nConfiguredVisible = m_items.GetPointCount();
    }
    // From here on each step builds on the series set above: the popup controls depend on their
    // number, the legend entries point at them, and the title and plot are placed before the final
    // Recalc.
    EnsurePopupControls();
    m_legend.BuildItems();
    m_layout.PlaceTitle();
    m_layout.PlacePlot();
    m_items.Recalc(nFlag == 0, true);
}

BOOL CMorvexGraph::UpdateData(int nArg)
{
    if (!CMorvexPresentationControl::UpdateData(nArg))
        return FALSE;
    // FALSE tells the caller that there is nothing to show, and the caches are left as they are.
    if (m_boundObjects.empty() || m_items.GetSeriesCount() == 0)
        return FALSE;
    UpdateScrollBar();
    // ShowStoredNames passes TRUE and so has the background painted anew; 0 refreshes from the
    // first bound module instead. The content cache goes either way.
    if (nArg != 0)
        DropBackgroundCache();
    else
        RefreshFromFirstData();
    DropContentCache();
    return TRUE;
}

void CMorvexGraph::RefreshFromFirstData()
{
    if (m_boundObjects.empty())
        return;
    OnDataChanged(m_boundObjects.front());
}

void CMorvexGraph::SetData(CObject* pData)
{
    auto* pObject = dynamic_cast<CMorvexObj*>(pData);
    if (!m_pMainMenu || pObject == nullptr)
        return;
    // In place of the submenu an earlier call made.
    for (int i = 0; i < m_pMainMenu->GetItemCount(); ++i) {
        // The null test matters: while no modules submenu exists, an item without a submenu would
        // otherwise compare equal and be removed.
        if (m_pMainMenu->GetItem(i)->m_pSubmenu != nullptr && m_pMainMenu->GetItem(i)->m_pSubmenu == m_pModulesSubmenu) {
            m_pMainMenu->RemoveItem(i);
            break;
        }
    }
    m_pModulesSubmenu = nullptr;
    CMorvexMenuItem* pEntry = m_pMainMenu->InsertSubmenu(Text(IDS_GRAPH_MODULES), nullptr, WM_NULL, 0, this, 0);
    if (pEntry == nullptr || pEntry->m_pSubmenu == nullptr)
        return;
    m_pModulesSubmenu = pEntry->m_pSubmenu;
    // The modules beside the data object: its module node's children.
    const CMorvexObj* pNode = pObject->GetParent();
    for (int i = 0; pNode != nullptr && i < pNode->GetChildCount(); ++i) {
        auto* pModule = dynamic_cast<CMOModule*>(pNode->ChildAt(i));
        // Inactive modules are left out here, whereas FillSeriesMenu offers them for replacement.
        if (pModule == nullptr || pModule->GetTypeId() < kFirstModuleType || pModule->GetTypeId() > kLastModuleType ||
            !pModule->m_bActive)
            continue;
        CString text;
        text.Format("%s [%s]", pModule->m_strModuleName.GetString(), pModule->m_strUnit.GetString());
        // The module's address travels as the item's value. UpdateModuleMenuChecks reads it back,
        // so a listed module has to live as long as its entry.
        pEntry->AddCheckItem(text, WM_CTRL_BIND_MODULE, reinterpret_cast<INT_PTR>(pModule), this, TRUE,
                             m_items.ContainsModule(pModule) ? TRUE : FALSE);
    }
    m_pModulesSubmenu->RecalcLayout();
    m_pMainMenu->RecalcLayout();
}

void CMorvexGraph::ClearValues()
{
    // Reset first, because the scroll bar is then set from the remaining point count.
    m_items.ResetAll();
    UpdateScrollBar();
    PlaceScrollBar();
}

void CMorvexGraph::RebindZones()
{
    for (int i = 0; i < m_items.GetSeriesCount(); ++i)
        m_items.GetItem(i)->BindZones();
}

void CMorvexGraph::UpdateScrollBar()
{
    CMorvexScrollbar* pBar = m_pScrollbar.get();
    if (pBar == nullptr) {
        m_bScrollBarShown = false;
        return;
    }
    // Zone charts have no time window to scroll: a page as large as the whole range leaves the
    // thumb nowhere to go.
    if (CMGraphItems::IsZoneTheme(GetThemeId())) {
        m_bScrollBarShown = false;
        pBar->SetMinimum(0.0f);
        pBar->SetMaximum(100.0f);
        pBar->SetPageSize(100.0f);
        pBar->SetLineStep(1.0f);
        pBar->SetPosition(0.0f);
        return;
    }
    // Mode 1 shows the bar at once. In mode 2 it starts hidden; OnMouseMove shows it over the plot
    // and the timer hides it again.
    m_bScrollBarShown = m_layout.StyleInt("ScrollbarMode", 2) == 1;
    const int nCount = m_items.GetPointCount();
    const int nPage = m_items.GetXAxisRef().GetVisiblePointCount();
    pBar->SetMinimum(0.0f);
    pBar->SetMaximum(static_cast<float>(nCount));
    pBar->SetPageSize(static_cast<float>(nPage));
    pBar->SetLineStep(1.0f);
    // Starts at the end of the data: 120 points with 50 visible give position 70. With fewer
    // points than the page holds it is 0.
    pBar->SetPosition(static_cast<float>(std::max(0, nCount - nPage)));
}

void CMorvexGraph::PlaceScrollBar()
{
    if (!m_pScrollbar)
        return;
    const RectF& r = m_layout.m_rcScrollbar;
    RECT rect;
    // The layout's rectangle counts from the drawing origin, so window position and offset are
    // added to get the parent's coordinates. Left and top round down, right and bottom up: a left
    // of 15.5 with a width of 100.2 becomes 15 to 116.
    rect.left = static_cast<LONG>(std::floor(static_cast<float>(m_layout.m_rcWindow.left) + m_layout.m_fOffsetX + r.X));
    rect.top = static_cast<LONG>(std::floor(static_cast<float>(m_layout.m_rcWindow.top) + m_layout.m_fOffsetY + r.Y));
    rect.right = static_cast<LONG>(std::ceil(static_cast<float>(rect.left) + r.Width));
    rect.bottom = static_cast<LONG>(std::ceil(static_cast<float>(rect.top) + r.Height));
    m_pScrollbar->MoveToRect(&rect, FALSE);
}

CMOModule* CMorvexGraph::GetItemModule(int nIndex) const
{
    const CMGraphItem* pItem = m_items.GetItem(nIndex);
    return pItem != nullptr ? pItem->GetModule() : nullptr;
}

CMorvexObj* CMorvexGraph::GetHoveredModule() const
{
    // The module last reported by NotifyHoverChanged, which can differ from the one under the
    // pointer, as zone themes do not report their hover.
    return dynamic_cast<CMOModule*>(m_pLastNotifiedObject);
}

CMorvexObj* CMorvexGraph::GetFirstSeriesModule() const
{
    return m_items.GetSeriesCount() > 0 ? GetItemModule(0) : nullptr;
}

CMorvexObj* CMorvexGraph::GetEventItem() const
{
    return m_pItem;
}

int CMorvexGraph::GetEventItemId() const
{
    return m_pItem != nullptr ? static_cast<int>(m_pItem->GetRecordId()) : -1;
}

// --- The shown modules ------------------------------------------------------------------

std::vector<CString> CMorvexGraph::CurrentDataNames() const
{
    return m_pItem != nullptr ? m_pItem->GetDataNames() : std::vector<CString>{};
}

void CMorvexGraph::StoreDataNames(const std::vector<CString>& names)
{
    if (m_pItem == nullptr)
        return;
    m_pItem->SetDataNames(names);
    // The control's item may be a separate object from the configured one. The item with the same
    // record id gets the names too, so both agree.
    if (g_pMOMVX_DashboardsSets != nullptr) {
        const CMOID_MVX_DashboardItem id(m_pItem->GetRecordId(), "");
        auto* pConfigured = dynamic_cast<CMOMVX_DashboardItem*>(g_pMOMVX_DashboardsSets->FindDescendant(&id));
        if (pConfigured != nullptr && pConfigured != m_pItem)
            pConfigured->SetDataNames(names);
    }
}

int CMorvexGraph::BoundIndexOf(const CMOModule& module) const
{
    // Compared by address: another object of the same module type does not count as bound.
    const auto it = std::find(m_boundObjects.begin(), m_boundObjects.end(), &module);
    return it != m_boundObjects.end() ? static_cast<int>(it - m_boundObjects.begin()) : -1;
}

bool CMorvexGraph::SetSoleDataName(const CMOModule& module)
{
    if (m_pItem == nullptr)
        return false;
    const std::vector<CString> names = CurrentDataNames();
    // False means that nothing changed, which lets the callers skip binding and painting. The
    // other methods that edit the names and return a bool follow the same rule.
    if (names.size() == 1 && SameKey(names.front(), module.m_strModuleType))
        return false;
    StoreDataNames({module.m_strModuleType});
    return true;
}

bool CMorvexGraph::AddDataName(const CMOModule& module)
{
    if (m_pItem == nullptr)
        return false;
    // The name stored depends on the theme; a module that has no such name is stored under its
    // plain module type.
    CString name = IsStatisticsTheme(GetThemeId()) ? module.m_strSMType : module.m_strAMType;
    if (name.IsEmpty())
        name = module.m_strModuleType;
    std::vector<CString> names = CurrentDataNames();
    if (std::any_of(names.begin(), names.end(), [&](const CString& n) { return SameKey(n, name); }))
        return false;
    names.push_back(name);
    StoreDataNames(names);
    return true;
}

bool CMorvexGraph::RemoveDataName(const CMOModule& module)
{
    if (m_pItem == nullptr)
        return false;
    std::vector<CString> names = CurrentDataNames();
    const auto it =
        std::find_if(names.begin(), names.end(), [&](const CString& n) { return SameKey(n, module.m_strModuleType); });
    if (it == names.end())
        return false;
    names.erase(it);
    StoreDataNames(names);
    return true;
}

bool CMorvexGraph::ToggleDataName(const CMOModule& module)
{
    if (m_pItem == nullptr)
        return false;
    std::vector<CString> names = CurrentDataNames();
    const int nIndex = BoundIndexOf(module);
    // The place in the bound list is used as the place in the name list, so both must have the
    // same order. With A, B and C shown, toggling B removes the second name; toggling an unbound
    // module appends its name.
    if (nIndex >= 0) {
        // The only module shown stays.
        if (m_boundObjects.size() <= 1 || nIndex >= static_cast<int>(names.size()))
            return false;
        names.erase(names.begin() + nIndex);
    } else {
        names.push_back(module.m_strModuleType);
    }
    StoreDataNames(names);
    return true;
}

void CMorvexGraph::ReplaceDataName(const CMOModule& oldModule, const CMOModule& newModule)
{
    if (m_pItem == nullptr)
        return;
    std::vector<CString> names = CurrentDataNames();
    const int nIndex = BoundIndexOf(oldModule);
    // The new name goes to the end, not into the gap: replacing B by D in A, B, C gives A, C, D.
    // An old module that is not bound removes nothing.
    if (nIndex >= 0 && nIndex < static_cast<int>(names.size()))
        names.erase(names.begin() + nIndex);
    names.push_back(newModule.m_strModuleType);
    StoreDataNames(names);
}

void CMorvexGraph::SetDataNames(const std::vector<CString>& names)
{
    if (m_pItem == nullptr)
        return;
    // Names are stored first, then bound and shown, and the menu's checks come last because they
    // are read from the bound modules.
    StoreDataNames(names);
    ShowStoredNames();
    UpdateModuleMenuChecks();
}

void CMorvexGraph::AddModule(const CMOModule& module)
{
    // A single-module theme swaps its one module for the new one; other themes add it beside those
    // already shown.
    const bool bChanged =
        CMGraphItems::IsSingleModuleTheme(GetThemeId()) ? SetSoleDataName(module) : AddDataName(module);
    if (!bChanged)
        return;
    ShowStoredNames();
    UpdateModuleMenuChecks();
}

void CMorvexGraph::RemoveModule(const CMOModule& module)
{
    // A single-module theme refuses the removal, so it is not left without its module.
    if (CMGraphItems::IsSingleModuleTheme(GetThemeId()) || !RemoveDataName(module))
        return;
    ShowStoredNames();
    UpdateModuleMenuChecks();
}

void CMorvexGraph::ShowStoredNames()
{
    // The bound lists still hold the old modules: bound anew from the names.
    BindToDashboardItem();
    // A nonzero argument drops the background cache as well as the content cache.
    UpdateData(TRUE);
    RequestRedraw();
}

void CMorvexGraph::UpdateModuleMenuChecks()
{
    if (m_pItem == nullptr || m_pModulesSubmenu == nullptr)
        return;
    for (int i = 0; i < m_pModulesSubmenu->GetItemCount(); ++i) {
        CMorvexMenuItem* pEntry = m_pModulesSubmenu->GetItem(i);
        const auto* pModule = reinterpret_cast<const CMOModule*>(pEntry->m_nValue);
        // Checks follow the bound modules, not the stored names: a name for which no module was
        // bound stays unchecked. Call this after the binding.
        pEntry->m_bChecked = pModule != nullptr && BoundIndexOf(*pModule) >= 0 ? TRUE : FALSE;
    }
}

// --- Painting ---------------------------------------------------------------------------

void CMorvexGraph::DrawBackgroundLayer(Graphics* pGraphics)
{
    if (GetBackgroundCache() == nullptr) {
        // GDI+ can't make a bitmap without width or height, so an empty layout still gets one
        // pixel.
        const INT w = std::max(1, m_layout.m_nDrawWidth);
        const INT h = std::max(1, m_layout.m_nDrawHeight);
        std::unique_ptr<Bitmap> pBitmap = NewBackgroundBitmap(w, h);
        if (pBitmap) {
            Graphics g(pBitmap.get());
            SetHighQualityRendering(&g);
            const CColorGradient* pInterior = m_layout.StyleGradient("BackgroundGradient");
            const CColorGradient* pBorder = m_layout.StyleGradient("BorderGradient");
            // Painted when both gradients exist. The bitmap is cached in either case, so a style
            // without them does not cause a new attempt at each paint.
            if (pInterior != nullptr && pBorder != nullptr)
                DrawFramedBackground(&g, m_layout.m_rcBackground, true, m_layout.m_fBorderWidth,
                                     m_layout.m_fCornerRadius, *pInterior, *pBorder);
            // The raw pointer passes to the cache, which replaces the unique_ptr as the bitmap's
            // holder.
            SetBackgroundCache(pBitmap.release());
        }
    }
    DrawBackgroundCache(pGraphics);
}

void CMorvexGraph::DrawContentCache()
{
    const INT w = std::max(1, m_layout.m_nDrawWidth);
    const INT h = std::max(1, m_layout.m_nDrawHeight);
    std::unique_ptr<Bitmap> pBitmap = NewContentBitmap(w, h);
    if (!pBitmap)
        return;
    Graphics g(pBitmap.get());
    SetHighQualityRendering(&g);
    if (m_layout.m_bLegendShown)
        m_legend.Draw(&g);
    // The plot's ground is filled before the frames and series are drawn over it.
    if (const CColorGradient* pPlot = m_layout.StyleGradient("PlotGradient"))
        FillRectGradientInBounds(&g, m_layout.m_rcWorking, m_layout.m_rcWorking, *pPlot);
    g.DrawRectangle(m_layout.m_pFramePen.get(), m_layout.m_rcWorking);
    g.DrawRectangle(m_layout.m_pFramePen.get(), m_layout.m_rcPlotArea);
    // The series singled out is that of the hovered legend entry, or else that of the hot Y axis;
    // theme 50 singles out none. The choice is painted into the cache, which is why the mouse
    // handlers drop it whenever either changes.
    const CMGraphItem* pOnly = nullptr;
    if (GetThemeId() != 50) {
        if (m_legend.m_nHovered >= 0 && m_legend.m_nHovered < m_legend.GetEntryCount())
            pOnly = dynamic_cast<const CMGraphItem*>(m_legend.GetEntry(m_legend.m_nHovered).m_pSeries);
        else if (m_pHotYAxis != nullptr)
            pOnly = dynamic_cast<const CMGraphItem*>(m_pHotYAxis->m_pSeries);
    }
    m_items.Draw(&g, pOnly);
    SetContentCache(pBitmap.release());
}

void CMorvexGraph::DrawContentLayer(Graphics* pGraphics)
{
    // Just the cached picture is clipped to the frame path. Hover frames, scroll bar and overlays
    // are drawn with the caller's clip, which is put back in both branches.
    Region saved;
    pGraphics->GetClip(&saved);
    pGraphics->SetClip(&m_layout.m_framePath, CombineModeIntersect);
    {
        // Held while the series are filled and read. SwitchTheme takes the same lock, so a paint
        // does not meet half-changed series; the gloss below needs no series and is drawn after
        // the release.
        CSingleLock lock(&m_items.GetLock(), TRUE);
        FillContent();
        const int nTheme = GetThemeId();
        const bool bZone = CMGraphItems::IsZoneTheme(nTheme);
        const CMGraphXAxis& xAxis = m_items.GetXAxisRef();
        const bool bDragging = m_pScrollbar && m_pScrollbar->IsTracking();
        // The hover index counts over all the points, so the hovered point can lie outside the
        // visible window after scrolling.
        const bool bInWindow = m_nHoverIndex >= xAxis.m_nFirstVisible && m_nHoverIndex <= xAxis.m_nLastVisible;
        if (m_layout.m_bPlotHasHeight) {
            if (GetContentCache() == nullptr)
                DrawContentCache();
            if (Bitmap* pCache = GetContentCache())
                pGraphics->DrawImage(pCache, 0, 0, static_cast<INT>(pCache->GetWidth()),
                                     static_cast<INT>(pCache->GetHeight()));
            pGraphics->SetClip(&saved);
            // Zone charts hover a bar or column instead of a point in time, so the window test
            // does not apply to them. While the thumb is dragged the frames are left out.
            if (m_layout.m_style.nHoverFramesShown != 0 && m_nHoverIndex >= 0 && !bDragging && (bZone || bInWindow))
                m_items.DrawHoverFrames(pGraphics);
            if (m_bScrollBarShown && m_pScrollbar) {
                m_pScrollbar->Draw(pGraphics, FALSE, kBarLayers);
                // Set again so that the drawing below starts from the caller's clip, whatever the
                // bar has set.
                pGraphics->SetClip(&saved);
            }
        } else {
            pGraphics->SetClip(&saved);
        }
        if (m_layout.m_style.nZoneBackgroundShown != 0 && m_items.GetSeriesCount() == 1)
            m_items.DrawZoneBackgrounds(pGraphics);
        if (m_layout.m_bPlotHasHeight) {
            const bool bTip = !bZone && m_layout.m_style.nTooltipsShown != 0 && m_nHoverIndex >= 0 && !bDragging &&
                              bInWindow;
            // A zone chart with one series draws its overlays at each paint, hovered or not. With
            // two or more they wait for DrawForegroundLayer, and in the other themes they need a
            // hovered point in the window.
            if (bTip || (bZone && m_items.GetSeriesCount() == 1))
                m_items.DrawOverlays(pGraphics);
        }
    }
    // Comes last, so the gloss lies over the series and the overlays.
    if (const CColorGradient* pGloss = m_layout.StyleGradient("GlossGradient"))
        FillPathGradient(pGraphics, m_layout.m_glossPath, m_layout.m_rcGloss, *pGloss);
}

void CMorvexGraph::DrawForegroundLayer(Graphics* pGraphics)
{
    if (m_layout.m_bLegendShown)
        m_legend.DrawHovered(pGraphics);
    // One of the three at most: an open main menu goes before the series menu, and both go before
    // the popup of a selected column, which would otherwise lie under a menu.
    if (m_pMainMenu && m_pMainMenu->IsOpen()) {
        m_pMainMenu->Draw(pGraphics, FALSE, kBarLayers);
    } else if (m_pSeriesMenu && m_pSeriesMenu->IsOpen()) {
        m_pSeriesMenu->Draw(pGraphics, FALSE, kBarLayers);
    } else if (m_layout.m_bPlotHasHeight && CMGraphItems::IsZoneTheme(GetThemeId()) &&
               m_items.GetSeriesCount() >= 2 && m_items.GetMultiZonesChart().GetSelectedColumn() >= 0) {
        m_items.DrawOverlays(pGraphics);
    }
}

// --- Interaction ------------------------------------------------------------------------

namespace {

bool InRect(const RECT& r, POINT p)
{
    // Right and bottom edges are outside, so adjoining rectangles do not both claim a point.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

POINT PointOf(LPARAM lParam)
{
    // The signed macros matter while the mouse is captured: a pointer 5 pixels left of the window
    // must read as -5, not as 65531.
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

CMOModule* ModuleOfSeries(const CMGraphSeriesSource* pSeries)
{
    // A null series, or one that is no CMGraphItem, gives null, so callers need one check for
    // both.
    const auto* pItem = dynamic_cast<const CMGraphItem*>(pSeries);
    return pItem != nullptr ? pItem->GetModule() : nullptr;
}

// The zoom ladder below and above a visible count.
int LadderBelow(int v)
{
    // The steps are 200, 100, 50, 20, 10, 5 and 1. Values between steps may skip one: 250 goes to
    // 200, but 150 goes to 50 and 60 to 20.
    if (v > 200)
        return 200;
    if (v == 200)
        return 100;
    if (v >= 100)
        return 50;
    if (v >= 50)
        return 20;
    if (v >= 20)
        return 10;
    if (v >= 10)
        return 5;
    return 1;
}

int LadderAbove(int v)
{
    // Climbs through the same steps: 1 to 5, 7 to 10, 50 to 100. Anything above 50 gives 200, also
    // when it is larger than that already; ApplyZoom then shows all points instead.
    if (v <= 1)
        return 5;
    if (v <= 5)
        return 10;
    if (v <= 10)
        return 20;
    if (v <= 20)
        return 50;
    if (v <= 50)
        return 100;
    return 200;
}

}  // namespace

bool CMorvexGraph::InScrollBar(POINT point) const
{
    return InRect(m_layout.m_rcScrollbarHit, point);
}

bool CMorvexGraph::InPlotHit(POINT point) const
{
    const RectF& r = m_layout.m_rcPlotHit;
    const auto x = static_cast<REAL>(point.x);
    const auto y = static_cast<REAL>(point.y);
    // Unlike InRect, this counts the right and bottom edges as inside.
    return x >= r.X && x <= r.X + r.Width && y >= r.Y && y <= r.Y + r.Height;
}

bool CMorvexGraph::ScrollBarDragged() const
{
    return m_pScrollbar && m_pScrollbar->IsTracking();
}

bool CMorvexGraph::MainMenuOpen() const
{
    return m_pMainMenu && m_pMainMenu->IsOpen();
}

void CMorvexGraph::ArmHideTimer()
{
    if (GetSafeHwnd() != nullptr)
        SetTimer(kHideScrollBarTimer, 0);
}

void CMorvexGraph::StartLeaveTracking()
{
    // Windows reports a leave once per request. The flag avoids asking on each move, and the leave
    // handler clears it so that the next move asks again.
    if (m_bLeaveTrackingEnabled && !m_bLeaveTrackingActive)
        m_bLeaveTrackingActive = RequestMouseLeave() != FALSE;
}

void CMorvexGraph::HoverByPoint(POINT point)
{
    CMGraphItem* pSeries = nullptr;
    // Callers pass the point -1, -1 to clear the hover. The owner is not told here;
    // NotifyHoverChanged must follow where that is wanted, and it reads the m_pHoverObject set
    // below.
    const int nIndex = m_items.HitTest(point, &pSeries);
    const bool bChanged = nIndex != m_nHoverIndex || pSeries != m_pHoverSeries;
    m_nHoverIndex = nIndex;
    m_pHoverSeries = pSeries;
    m_pHoverObject = pSeries != nullptr ? pSeries->GetModule() : nullptr;
    m_items.SetHoverPoint(nIndex, pSeries);
    // Hover frames and tool-tips lie over the caches: only a new paint is asked.
    if (bChanged)
        RequestRedraw();
}

void CMorvexGraph::MakeHotYAxis(CMGraphYAxis* pAxis)
{
    m_pHotYAxis = pAxis;
    m_items.SetHotYAxis(pAxis);
    const int nTheme = GetThemeId();
    // A legend entry is marked along with the axis where the axis belongs to one series, which
    // zone themes and theme 50 are taken not to have.
    const bool bOwnSeries = pAxis != nullptr && !CMGraphItems::IsZoneTheme(nTheme) && nTheme != 50;
    m_legend.SetDragged(bOwnSeries ? pAxis->m_pSeries : nullptr);
}

void CMorvexGraph::ClearHotYAxis()
{
    // The flag lives in the axis, so it is cleared before the pointer to it is lost.
    if (m_pHotYAxis != nullptr)
        m_pHotYAxis->m_bHighlighted = false;
    m_pHotYAxis = nullptr;
    m_legend.SetDragged(nullptr);
}

void CMorvexGraph::Recalculate()
{
    // Shared ending of the axis changes by drag, menu and zoom: new geometry, then a fresh cache
    // and a redraw.
    m_items.Recalc(false, true);
    DropContentCache();
    RequestRedraw();
}

BOOL CMorvexGraph::RelayToScrollBar(UINT nMessage, UINT nFlags, POINT point)
{
    // TRUE lets the message go on; callers use up the message when the bar answers FALSE.
    if (!m_bScrollBarShown || !m_pScrollbar)
        return TRUE;
    // A thumb drag follows the pointer out of the bar and ends where the
    // button goes up, wherever that is.
    if (InScrollBar(point) || ScrollBarDragged()) {
        // The bar expects coordinates from its own corner, while the chart's count from the
        // control's.
        const CPoint relative(point.x - m_layout.m_rcScrollbarHit.left, point.y - m_layout.m_rcScrollbarHit.top);
        BOOL r = TRUE;
        if (nMessage == WM_MOUSEMOVE) {
            r = m_pScrollbar->OnMouseMove(nFlags, relative);
        } else if (nMessage == WM_LBUTTONDOWN) {
            r = m_pScrollbar->OnLButtonDown(nFlags, relative);
            // Captured just when the press has caught the thumb, so that the drag goes on outside
            // the control.
            if (ScrollBarDragged())
                CaptureMouse();
        } else {
            // Read before the button-up is passed on, as that ends the tracking.
            const bool bWasDragged = ScrollBarDragged();
            r = m_pScrollbar->OnLButtonUp(nFlags, relative);
            // A pan or a scale drag of the chart holds the same capture and releases it itself.
            if (bWasDragged && !m_bPanning && !m_bScaling)
                ReleaseMouse();
        }
        RequestRedraw();
        return r;
    }
    // A pointer elsewhere counts as having left the bar, so the bar can drop its own hover state.
    m_pScrollbar->OnMouseLeave();
    return TRUE;
}

BOOL CMorvexGraph::PreTranslateMessage(MSG* pMsg)
{
    // Messages for other windows, child windows included, take the base class's way untouched.
    if (pMsg == nullptr || m_hWnd == nullptr || pMsg->hwnd != m_hWnd)
        return CMorvexPresentationControl::PreTranslateMessage(pMsg);
    const UINT nMessage = pMsg->message;
    const auto nFlags = static_cast<UINT>(pMsg->wParam);
    const POINT point = PointOf(pMsg->lParam);
    switch (nMessage) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_MOUSEWHEEL:
        // Keys and the wheel scroll the chart: they are posted to the bar and used up, provided
        // that it is shown and has a window.
        if (m_bScrollBarShown && m_pScrollbar && m_pScrollbar->GetSafeHwnd() != nullptr) {
            m_pScrollbar->PostMessage(nMessage, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE: {
        // Bar and chart both see the message, in this order, and one FALSE from either is enough
        // to use it up. OnLButtonDown tests for the bar itself, so a press there starts no pan.
        const BOOL r = RelayToScrollBar(nMessage, nFlags, point);
        const BOOL c = OnMouseMove(nFlags, CPoint(point.x, point.y));
        if (!r || !c)
            return TRUE;
        break;
    }
    case WM_LBUTTONDOWN: {
        const BOOL r = RelayToScrollBar(nMessage, nFlags, point);
        RelayMouseDown(pMsg);
        const BOOL c = OnLButtonDown(nFlags, CPoint(point.x, point.y));
        if (!r || !c)
            return TRUE;
        break;
    }
    case WM_LBUTTONUP: {
        const BOOL r = RelayToScrollBar(nMessage, nFlags, point);
        const BOOL c = OnLButtonUp(nFlags, CPoint(point.x, point.y));
        if (!r || !c)
            return TRUE;
        break;
    }
    case WM_LBUTTONDBLCLK: {
        BOOL c = TRUE;
        // Windows sends the second of two quick presses as a double click. On the bar it is turned
        // back into a press, so that fast clicking scrolls at each click.
        if (m_bScrollBarShown && m_pScrollbar && InScrollBar(point)) {
            if ((nFlags & MK_LBUTTON) == 0)
                break;
            c = RelayToScrollBar(WM_LBUTTONDOWN, nFlags, point);
        } else {
            c = OnDoubleClick(nFlags, CPoint(point.x, point.y));
        }
        if (!c)
            return TRUE;
        break;
    }
    default:
        break;
    }
    return CMorvexPresentationControl::PreTranslateMessage(pMsg);
}

BOOL CMorvexGraph::OnMouseMove(UINT, CPoint pt)
{
    const POINT point{pt.x, pt.y};
    BOOL r = TRUE;
    StartLeaveTracking();
    // A running pan or scale drag owns the pointer, so no hover is worked out meanwhile. The |=
    // calls the drag method on each move, even after an earlier one has set the flag.
    if (m_bPanning) {
        m_bMovedDuringDrag |= DragPan(point.x);
        return FALSE;
    }
    if (m_bScaling) {
        m_bMovedDuringDrag |= DragScale(point.y);
        return FALSE;
    }
    CMGraphXAxis& xAxis = m_items.GetXAxisRef();
    const int nOldLegend = m_legend.m_nHovered;
    const CMGraphYAxis* pOldHot = m_pHotYAxis;
    m_legend.m_nHovered = m_legend.HitTest(point);
    // In a zone theme a legend entry goes first. With one series the Y axis comes next and then
    // the bars; with several, the X axis labels take the place of the Y axis, and a hovered label
    // clears the column hover.
    if (CMGraphItems::IsZoneTheme(GetThemeId())) {
        const int nOldLabel = xAxis.m_nHoveredLabel;
        const int nSeries = m_items.GetSeriesCount();
        if (m_legend.m_nHovered >= 0) {
            if (nSeries > 1) {
                xAxis.m_nHoveredLabel = -1;
                HoverByPoint(POINT{-1, -1});
            }
        } else if (nSeries < 2) {
            CMGraphYAxis* pAxis = m_items.HitYAxis(point);
            if (pAxis != m_pHotYAxis) {
                if (pAxis != nullptr)
                    MakeHotYAxis(pAxis);
                else
                    ClearHotYAxis();
            }
            HoverByPoint(pAxis != nullptr ? POINT{-1, -1} : point);
        } else {
            xAxis.m_nHoveredLabel = xAxis.HitLabel(point);
            HoverByPoint(xAxis.m_nHoveredLabel < 0 ? point : POINT{-1, -1});
        }
        // Hovered label, hot axis and legend entry show in the cached content, so the cache is
        // dropped just when one has changed.
        if (xAxis.m_nHoveredLabel != nOldLabel || m_pHotYAxis != pOldHot || m_legend.m_nHovered != nOldLegend) {
            DropContentCache();
            RequestRedraw();
        }
        return r;
    }
    if (m_legend.m_nHovered < 0) {
        HoverByPoint(point);
        NotifyHoverChanged(m_nHoverIndex);
        // A point goes before the Y axis: the axis is tested when no point was hit. Over an axis
        // the move is used up.
        if (m_nHoverIndex < 0) {
            CMGraphYAxis* pAxis = m_items.HitYAxis(point);
            if (pAxis != nullptr)
                r = FALSE;
            if (pAxis != m_pHotYAxis) {
                if (pAxis != nullptr)
                    MakeHotYAxis(pAxis);
                else
                    ClearHotYAxis();
            }
        }
    } else {
        HoverByPoint(POINT{-1, -1});
        NotifyHoverChanged(-1);
    }
    // While an axis is hot, the selection is left alone instead of following the legend.
    if (m_pHotYAxis == nullptr)
        m_items.SelectSeries(m_legend.m_nHovered);
    // Mode 2 shows the bar while the pointer is over the plot and arms the timer once it leaves.
    // An open main menu or a thumb drag keeps the bar in place.
    if (!MainMenuOpen() && m_layout.StyleInt("ScrollbarMode", 2) == 2) {
        if (InPlotHit(point)) {
            if (GetSafeHwnd() != nullptr)
                KillTimer(kHideScrollBarTimer);
            // A bar without a window can't be disabled and counts as enabled.
            const bool bEnabled = m_pScrollbar && (m_pScrollbar->GetSafeHwnd() == nullptr ||
                                                   m_pScrollbar->IsWindowEnabled());
            if (!m_bScrollBarShown && bEnabled) {
                m_bScrollBarShown = true;
                RequestRedraw();
            }
        } else if (m_bScrollBarShown && !ScrollBarDragged()) {
            ArmHideTimer();
        }
    }
    if (m_legend.m_nHovered != nOldLegend || m_pHotYAxis != pOldHot) {
        DropContentCache();
        RequestRedraw();
    }
    return r;
}

BOOL CMorvexGraph::OnLButtonDown(UINT, CPoint pt)
{
    const POINT point{pt.x, pt.y};
    StartLeaveTracking();
    if (GetSafeHwnd() != nullptr)
        SetFocus();
    // A press closes open menus before anything else, wherever it lands.
    if (MainMenuOpen())
        m_pMainMenu->Hide();
    ClosePopup();
    const int nOldLegend = m_legend.m_nHovered;
    const CMGraphYAxis* pOldHot = m_pHotYAxis;
    BOOL result = TRUE;
    // Presses outside the plot or on the shown bar are tried against the legend, then the Y axes,
    // then the series labels. A press in the plot starts a pan.
    if (!InPlotHit(point) || (m_bScrollBarShown && InScrollBar(point))) {
        m_legend.m_nHovered = m_legend.HitTest(point);
        if (m_legend.m_nHovered < 0) {
            m_pContextYAxis = m_items.HitYAxis(point);
            if (m_pContextYAxis != nullptr) {
                if (m_pContextYAxis != m_pHotYAxis)
                    MakeHotYAxis(m_pContextYAxis);
                // Just the strip starts a scale drag; a hit on the axis outside it makes the axis
                // hot and the target of later commands.
                if (InRect(m_pContextYAxis->m_rcStripHit, point)) {
                    m_nScaleStartY = point.y;
                    m_bScaling = true;
                    m_bMovedDuringDrag = false;
                    m_dScaleStartMin = m_pContextYAxis->GetScaleMin();
                    m_dScaleStartMax = m_pContextYAxis->GetScaleMax();
                    CaptureMouse();
                    result = FALSE;
                }
            } else if (CMGraphItems::IsZoneTheme(GetThemeId()) && m_items.GetSeriesCount() >= 2) {
                CMGraphXAxis& xAxis = m_items.GetXAxisRef();
                xAxis.m_nHoveredLabel = xAxis.HitLabel(point);
                if (xAxis.m_nHoveredLabel >= 0 && GetThemeId() == 2) {
                    // The module is fetched before the drag, so the removal afterwards does not
                    // depend on a label index that may have changed.
                    CMOModule* pModule = xAxis.m_nHoveredLabel < m_items.GetSeriesCount()
                                             ? GetItemModule(xAxis.m_nHoveredLabel)
                                             : nullptr;
                    if (pModule != nullptr && DragSeriesLabel(xAxis.m_nHoveredLabel))
                        RemoveModule(*pModule);
                    result = FALSE;
                }
            }
        } else {
            const int nEntry = m_legend.m_nHovered;
            m_items.SelectSeries(nEntry);
            if (CanDragLegendItems()) {
                CMOModule* pModule = ModuleOfSeries(m_legend.GetEntry(nEntry).m_pSeries);
                if (pModule != nullptr && DragLegendItem(nEntry))
                    RemoveModule(*pModule);
                result = FALSE;
            }
        }
    } else {
        m_bPanning = true;
        m_bMovedDuringDrag = false;
        m_nPanStartX = point.x;
        // The start is remembered and each move is measured from there, so rounding to whole
        // points does not add up during a long drag.
        m_nPanStartFirst = m_items.GetXAxisRef().GetFirstVisiblePoint();
        HoverByPoint(point);
        m_nPressIndex = m_nHoverIndex;
        m_pPressObject = m_pHoverObject;
        CaptureMouse();
        result = FALSE;
    }
    if (m_legend.m_nHovered != nOldLegend || m_pHotYAxis != pOldHot) {
        DropContentCache();
        RequestRedraw();
    }
    return result;
}

BOOL CMorvexGraph::OnLButtonUp(UINT, CPoint pt)
{
    const POINT point{pt.x, pt.y};
    StartLeaveTracking();
    // Press state and capture end together. FALSE uses up the release, as the matching press was
    // used up.
    if (m_bPanning) {
        m_bPanning = false;
        ReleaseMouse();
        // A click without a move only hovers.
        if (!m_bMovedDuringDrag)
            HoverByPoint(point);
        m_nPressIndex = -1;
        m_pPressObject = nullptr;
        return FALSE;
    }
    if (m_bScaling) {
        m_bScaling = false;
        ReleaseMouse();
        return FALSE;
    }
    return TRUE;
}

BOOL CMorvexGraph::OnDoubleClick(UINT, CPoint pt)
{
    const POINT point{pt.x, pt.y};
    if (!InPlotHit(point) || (m_bScrollBarShown && InScrollBar(point)))
        return TRUE;
    HoverByPoint(point);
    // A double click on a point is used up; elsewhere it goes on to the base class.
    return m_nHoverIndex >= 0 && m_pHoverObject != nullptr ? FALSE : TRUE;
}

bool CMorvexGraph::DragPan(int x)
{
    const float fStep = m_layout.m_fPointPitch;
    const int d = m_nPanStartX - x;
    // Moves under half a point's width are ignored, so a shaky click does not count as a drag.
    if (fStep <= 0.0f || std::fabs(static_cast<float>(d)) < fStep / 2.0f)
        return false;
    CMGraphXAxis& xAxis = m_items.GetXAxisRef();
    const int nOldFirst = xAxis.m_nFirstVisible;
    const int nOldLast = xAxis.m_nLastVisible;
    const double q = static_cast<double>(d) / static_cast<double>(fStep);
    // With a pitch of 10, a pull of 30 to the left moves the window 3 points on. Part steps differ
    // by direction: 6 to the left is rounded up to 1 point, 6 to the right is cut to 0.
    const int nSteps = static_cast<int>(q >= 0.0 ? std::ceil(q) : std::trunc(q));
    xAxis.SetFirstVisible(m_nPanStartFirst + nSteps);
    // At the end of the data the window may stay as it was; no work is done then and the move does
    // not count.
    if (xAxis.m_nFirstVisible == nOldFirst && xAxis.m_nLastVisible == nOldLast)
        return false;
    if (m_pScrollbar)
        m_pScrollbar->SetPosition(static_cast<float>(xAxis.m_nFirstVisible));
    Recalculate();
    return true;
}

bool CMorvexGraph::DragScale(int y)
{
    if (y == m_nScaleStartY || m_pContextYAxis == nullptr || m_layout.m_rcPlot.Height <= 0.0f)
        return false;
    const double dRange = m_pContextYAxis->GetScaleMax() - m_pContextYAxis->GetScaleMin();
    // The range shifts and its span stays, as both ends get the same amount. On a scale of 0 to
    // 100 with a plot 200 high, 20 pixels down add 10 and give 10 to 110, so the curve follows the
    // pointer.
    const double dDelta = dRange * (static_cast<double>(y - m_nScaleStartY) / m_layout.m_rcPlot.Height);
    m_pContextYAxis->SetManualRange(m_dScaleStartMin + dDelta, m_dScaleStartMax + dDelta);
    Recalculate();
    return true;
}

void CMorvexGraph::NotifyHoverChanged(int nIndex)
{
    // Index and module are compared together, so moving between series at the same index is
    // reported too, and repeated moves over one point are not.
    if (nIndex == m_nLastNotifiedIndex && m_pHoverObject == m_pLastNotifiedObject)
        return;
    // The owner is told, or the parent where no owner is set. The message is posted and carries
    // this control and the index.
    CWnd* pTarget = m_pOwner != nullptr ? m_pOwner : (GetSafeHwnd() != nullptr ? GetParent() : nullptr);
    if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
        pTarget->PostMessage(WM_GRAPH_HOVER_CHANGED, reinterpret_cast<WPARAM>(this), static_cast<LPARAM>(nIndex));
    m_nLastNotifiedIndex = nIndex;
    m_pLastNotifiedObject = m_pHoverObject;
}

void CMorvexGraph::SetHoverPoint(CMOModule* pModule, int nIndex)
{
    const int n = m_items.GetPointCount();
    if (n <= 0)
        return;
    CMGraphXAxis& xAxis = m_items.GetXAxisRef();
    // A point outside the window is scrolled in as the first visible one. An index of -1 clears
    // the hover; other values out of range leave it unchanged.
    if (nIndex >= 0 && nIndex < n) {
        if (nIndex < xAxis.m_nFirstVisible || nIndex > xAxis.m_nLastVisible) {
            xAxis.SetFirstVisible(nIndex);
            if (m_pScrollbar)
                m_pScrollbar->SetPosition(static_cast<float>(xAxis.m_nFirstVisible));
            m_items.Recalc(false, true);
        }
        m_nHoverIndex = nIndex;
        m_items.SetHoverIndex(nIndex, pModule);
    } else if (nIndex == -1) {
        m_nHoverIndex = -1;
        m_items.SetHoverIndex(-1, pModule);
    }
    DropContentCache();
    RequestRedraw();
}

void CMorvexGraph::UpdateHoverFromCursor()
{
    // Drags and an open main menu keep the hover they have; without a window the cursor can't be
    // converted.
    if (m_bPanning || m_bScaling || ScrollBarDragged() || MainMenuOpen() || GetSafeHwnd() == nullptr)
        return;
    POINT cursor{0, 0};
    if (!::GetCursorPos(&cursor))
        return;
    ScreenToClient(&cursor);
    cursor.x -= static_cast<LONG>(m_layout.m_fOffsetX);
    cursor.y -= static_cast<LONG>(m_layout.m_fOffsetY);
    HoverByPoint(cursor);
    NotifyHoverChanged(m_nHoverIndex);
}

void CMorvexGraph::OnMouseLeave()
{
    if (m_bLeaveTrackingEnabled)
        ClearHoverOnLeave();
    else
        m_bLeaveTrackingActive = false;
    Default();
}

void CMorvexGraph::ClearHoverOnLeave()
{
    // Cleared first, so that the next mouse move asks for leave tracking again.
    m_bLeaveTrackingActive = false;
    bool bChanged = false;
    if (m_legend.m_nHovered >= 0) {
        m_legend.m_nHovered = -1;
        m_items.SelectSeries(-1);
        bChanged = true;
    }
    if (m_pHotYAxis != nullptr) {
        ClearHotYAxis();
        bChanged = true;
    }
    m_items.GetXAxisRef().m_nHoveredLabel = -1;
    POINT cursor{0, 0};
    if (GetSafeHwnd() != nullptr && ::GetCursorPos(&cursor)) {
        ScreenToClient(&cursor);
        // A leave also arrives when another window on top takes the pointer. The point hover is
        // dropped just when the cursor is really outside the plot.
        if (!InPlotHit(cursor)) {
            HoverByPoint(POINT{-1, -1});
            NotifyHoverChanged(-1);
            if (m_layout.StyleInt("ScrollbarMode", 2) == 2 && m_bScrollBarShown && !MainMenuOpen() &&
                !ScrollBarDragged())
                ArmHideTimer();
        }
    }
    if (bChanged) {
        DropContentCache();
        RequestRedraw();
    }
}

void CMorvexGraph::OnMButtonDown(UINT, CPoint)
{
    StartLeaveTracking();
    if (MainMenuOpen())
        m_pMainMenu->Hide();
    ClosePopup();
    Default();
}

void CMorvexGraph::OnTimer(UINT_PTR nIDEvent)
{
    if ((nIDEvent & 1) != 0 && m_layout.StyleInt("ScrollbarMode", 2) == 2 && m_bScrollBarShown &&
        !ScrollBarDragged()) {
        m_bScrollBarShown = false;
        RequestRedraw();
    }
    // Timers repeat until they are killed, so each serves once and ArmHideTimer starts a new one.
    KillTimer(nIDEvent);
    Default();
}

UINT CMorvexGraph::OnGetDlgCode()
{
    // Without this flag a dialog would use the arrow keys to move the focus before the chart sees
    // them.
    return static_cast<UINT>(Default()) | DLGC_WANTARROWS;
}

void CMorvexGraph::OnContextMenu(POINT screen)
{
    POINT point = screen;
    if (GetSafeHwnd() != nullptr)
        ScreenToClient(&point);
    // A click on a Y axis opens the series menu for that axis, a click elsewhere the main menu.
    CMGraphYAxis* pAxis = m_items.HitYAxis(point);
    CMorvexMenu* pFocus = nullptr;
    if (pAxis != nullptr) {
        if (pAxis != m_pHotYAxis)
            MakeHotYAxis(pAxis);
        // Kept after the menu is open, because its commands arrive later and find their axis here.
        m_pContextYAxis = pAxis;
        if (MainMenuOpen())
            m_pMainMenu->Hide();
        RefreshFromFirstData();
        if (m_pSeriesLines != nullptr && m_pSeriesBars != nullptr) {
            // Kind 1 is lines and 2 is bars; another kind leaves both entries unchecked.
            const int nKind = pAxis->GetChartKind();
            m_pSeriesLines->m_bChecked = nKind == 1 ? TRUE : FALSE;
            m_pSeriesBars->m_bChecked = nKind == 2 ? TRUE : FALSE;
        }
        FillSeriesMenu(ModuleOfSeries(pAxis->m_pSeries));
        ShowSeriesMenu(point);
        pFocus = m_pSeriesMenu.get();
    } else {
        if (m_pHotYAxis != nullptr) {
            ClearHotYAxis();
            m_pContextYAxis = nullptr;
            ClosePopup();
        }
        RefreshFromFirstData();
        if (m_pAllLines != nullptr && m_pAllBars != nullptr) {
            const int nKind = m_items.GetChartKind();
            m_pAllLines->m_bChecked = nKind == 1 ? TRUE : FALSE;
            m_pAllBars->m_bChecked = nKind == 2 ? TRUE : FALSE;
        }
        OpenMainMenuAt(point);
        pFocus = m_pMainMenu.get();
    }
    // An open menu with a window gets the keyboard focus.
    if (pFocus != nullptr && pFocus->GetSafeHwnd() != nullptr && pFocus->IsOpen())
        pFocus->SetFocus();
    if (m_layout.StyleInt("ScrollbarMode", 2) == 2 && m_bScrollBarShown && !ScrollBarDragged())
        ArmHideTimer();
    DropContentCache();
    RequestRedraw();
}

void CMorvexGraph::OpenMainMenuAt(POINT client)
{
    // The main menu opens at the click, as the series menu does.
    if (!m_pMainMenu || m_pMainMenu->GetItemCount() == 0 || GetSafeHwnd() == nullptr)
        return;
    ClosePopup();
    POINT at = client;
    // The menus' windows are created as children of the chart's parent, so the position is given
    // in the parent's coordinates.
    MapWindowPoints(GetParent(), &at, 1);
    m_pMainMenu->OpenAt(at);
}

void CMorvexGraph::ShowSeriesMenu(POINT point)
{
    if (!m_pSeriesMenu || m_pSeriesMenu->GetItemCount() == 0)
        return;
    if (m_pScaleMode1 != nullptr && m_pScaleMode2 != nullptr && m_pScaleMode3 != nullptr) {
        bool bManual = true;
        int nMode = 0;
        if (m_pContextYAxis != nullptr) {
            // Differing manual limits mean a manual range, and then none of the three modes is
            // checked. The same holds without a context axis, as bManual starts true. Otherwise
            // any mode but 2 and 3 counts as 1.
            bManual = m_pContextYAxis->m_dManualMax != m_pContextYAxis->m_dManualMin;
            nMode = m_pContextYAxis->m_nScaleMode;
        }
        m_pScaleMode2->m_bChecked = !bManual && nMode == 2 ? TRUE : FALSE;
        m_pScaleMode1->m_bChecked = !bManual && nMode != 2 && nMode != 3 ? TRUE : FALSE;
        m_pScaleMode3->m_bChecked = !bManual && nMode == 3 ? TRUE : FALSE;
    }
    POINT at = point;
    if (GetSafeHwnd() != nullptr)
        MapWindowPoints(GetParent(), &at, 1);
    m_pSeriesMenu->OpenAt(at);
}

void CMorvexGraph::FillSeriesMenu(const CMOModule* pContextModule)
{
    if (m_pItem == nullptr || m_pReplaceSubmenu == nullptr || m_boundObjects.empty())
        return;
    const CMorvexObj* pNode = m_boundObjects.front()->GetParent();
    if (pNode == nullptr)
        return;
    // Filled anew at each opening, so the list matches what is shown at that moment.
    m_pReplaceSubmenu->RemoveAllItems();
    for (int i = 0; i < pNode->GetChildCount(); ++i) {
        auto* pModule = dynamic_cast<CMOModule*>(pNode->ChildAt(i));
        if (pModule == nullptr || pModule->GetTypeId() < kFirstModuleType || pModule->GetTypeId() > kLastModuleType)
            continue;
        // Modules already shown are not offered, except the axis's own, which is listed with a
        // check mark.
        if (pModule != pContextModule && m_pItem->HasDataName(pModule->m_strModuleType))
            continue;
        CString text;
        text.Format("%s [%s]", pModule->m_strModuleName.GetString(), pModule->m_strUnit.GetString());
        m_pReplaceSubmenu->AddCheckItem(text, WM_CTRL_BIND_MODULE, reinterpret_cast<INT_PTR>(pModule), this, TRUE,
                                        pModule == pContextModule ? TRUE : FALSE);
    }
    m_pReplaceSubmenu->RecalcLayout();
}

void CMorvexGraph::BindModule(CMOModule* pModule, const CMorvexMenu* pSender)
{
    if (m_pItem == nullptr || pModule == nullptr)
        return;
    const int nTheme = GetThemeId();
    // The hovered column belongs to the old set of series and is dropped before that changes.
    if (CMGraphItems::IsZoneTheme(nTheme) && m_items.GetSeriesCount() > 1)
        m_items.SetHoverPoint(-1, nullptr);
    // The high bit says whether Ctrl is down. It turns a choice into a toggle beside the other
    // modules; without it the chosen module replaces them all. Single-module themes ignore it.
    const bool bCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (CMGraphItems::IsSingleModuleTheme(nTheme)) {
        if (SetSoleDataName(*pModule)) {
            ShowStoredNames();
            UpdateModuleMenuChecks();
        }
        return;
    }
    if (pSender == nullptr) {
        if (bCtrl ? ToggleDataName(*pModule) : SetSoleDataName(*pModule)) {
            ShowStoredNames();
            RefreshFromFirstData();
        }
        return;
    }
    // From the replace submenu the new module takes over from that of the context axis. Choosing
    // the same module, or one already shown, does nothing.
    if (pSender == m_pReplaceSubmenu && m_pContextYAxis != nullptr) {
        const CMOModule* pOld = ModuleOfSeries(m_pContextYAxis->m_pSeries);
        if (pOld == nullptr || pOld == pModule || m_pItem->HasDataName(pModule->m_strModuleType))
            return;
        ReplaceDataName(*pOld, *pModule);
        ShowStoredNames();
        // Showing the stored names may make the series anew, so the axis is looked up again for
        // the new module and later commands find a valid one.
        m_pContextYAxis = m_items.FindYAxis(pModule);
        UpdateModuleMenuChecks();
        return;
    }
    if (bCtrl ? ToggleDataName(*pModule) : SetSoleDataName(*pModule))
        ShowStoredNames();
    UpdateModuleMenuChecks();
}

LRESULT CMorvexGraph::OnBindModuleMessage(WPARAM wParam, LPARAM lParam)
{
    // An object that is no module becomes null through the cast, and BindModule ignores it.
    auto* pModule = dynamic_cast<CMOModule*>(reinterpret_cast<CMorvexObj*>(wParam));
    const auto* pSender = reinterpret_cast<const CMorvexMenu*>(lParam);
    // A menu other than the chart's own is no sender the chart knows: the
    // "Modules" submenu's rules apply.
    BindModule(pModule, pSender != nullptr ? pSender : m_pModulesSubmenu);
    return 0;
}

bool CMorvexGraph::CanDragLegendItems() const
{
    const int nTheme = GetThemeId();
    // With a single entry there is no drag, so the last module can't be pulled out of the legend.
    return nTheme != 2 && nTheme != 50 && nTheme != 51 && nTheme != 251 && m_legend.GetEntryCount() > 1;
}

bool CMorvexGraph::DragOut(CMOModule* pModule, const CString& caption, const RectF& rect)
{
    // Cleared from an earlier drag, because the result below depends on it.
    m_dropSource.SetDragStarted(FALSE);
    CString text;
    text.Format(Text(IDS_GRAPH_REMOVE).GetString(), caption.GetString());
    HICON hIcon = nullptr;
    Graphics measure(m_pMeasureSurface.get());
    BuildDragImage(&hIcon, text, m_pDragPicture.get(), &measure);
    m_dropSource.SetDragIcon(hIcon);
    // Tells the drop side which module is on its way; cleared again as soon as the drag ends.
    m_pDraggedModule = pModule;
    // Rounded outwards to whole pixels: 10.4 to 20.2 becomes 10 to 21.
    const RECT rc{static_cast<LONG>(std::floor(rect.X)), static_cast<LONG>(std::floor(rect.Y)),
                  static_cast<LONG>(std::ceil(rect.X + rect.Width)), static_cast<LONG>(std::ceil(rect.Y + rect.Height))};
    // The record's two values after the handle: the kind, and no point.
    const BOOL bLinked = StartDrag(kModuleDragKind, 0, &m_dataSource, &m_dropSource, rc);
    m_pDraggedModule = nullptr;
    // True asks the caller to remove the module: a real drag took place and no target took it. A
    // plain click does not start the drag and so removes nothing.
    return !bLinked && m_dropSource.IsDragStarted();
}

bool CMorvexGraph::DragLegendItem(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_legend.GetEntryCount())
        return false;
    const CMGraphTitleItem& entry = m_legend.GetEntry(nIndex);
    CMOModule* pModule = ModuleOfSeries(entry.m_pSeries);
    if (pModule == nullptr)
        return false;
    return DragOut(pModule, pModule->m_strModuleName, entry.m_rcEntry);
}

bool CMorvexGraph::DragSeriesLabel(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_items.GetSeriesCount())
        return false;
    CMOModule* pModule = GetItemModule(nIndex);
    const CMGraphXAxis& xAxis = m_items.GetXAxisRef();
    // The label list may be shorter than the series list, so it is checked separately.
    if (pModule == nullptr || static_cast<size_t>(nIndex) >= xAxis.m_labelRects.size())
        return false;
    return DragOut(pModule, pModule->m_strModuleName, xAxis.m_labelRects[static_cast<size_t>(nIndex)]);
}

// --- The menus' commands ---------------------------------------------------------------------------

LRESULT CMorvexGraph::OnScrollChanged(WPARAM wParam, LPARAM)
{
    // The position comes as a pointer to a float, which the sender must keep alive until this
    // returns. Its fraction is cut off: 12.7 scrolls to 12.
    const auto* pPosition = reinterpret_cast<const float*>(wParam);
    if (pPosition != nullptr)
        m_items.ScrollTo(static_cast<int>(*pPosition));
    DropContentCache();
    RequestRedraw();
    return 0;
}

LRESULT CMorvexGraph::OnSeriesChartKind(WPARAM, LPARAM)
{
    if (m_pContextYAxis == nullptr)
        return 0;
    const MSG* pMsg = GetCurrentMessage();
    // Changes the axis on which the series menu was opened; OnAllChartKind does the same for the
    // whole chart.
    m_pContextYAxis->SetChartKind(pMsg != nullptr && pMsg->message == WM_GRAPH_SERIES_BARS ? 2 : 1);
    Recalculate();
    return 0;
}

LRESULT CMorvexGraph::OnAllChartKind(WPARAM, LPARAM)
{
    const MSG* pMsg = GetCurrentMessage();
    m_items.SetChartKind(pMsg != nullptr && pMsg->message == WM_GRAPH_ALL_BARS ? 2 : 1);
    Recalculate();
    return 0;
}

LRESULT CMorvexGraph::OnScaleMode(WPARAM, LPARAM)
{
    const MSG* pMsg = GetCurrentMessage();
    if (m_pContextYAxis == nullptr || pMsg == nullptr)
        return 0;
    // Relies on the three message numbers following each other: the second gives 1 + 1, thus mode
    // 2.
    m_pContextYAxis->SetUserScaleMode(static_cast<int>(pMsg->message - WM_GRAPH_SCALE_MODE_1) + 1);
    Recalculate();
    return 0;
}

LRESULT CMorvexGraph::OnSetTheme(WPARAM wParam, LPARAM)
{
    SwitchTheme(static_cast<int>(wParam));
    return 0;
}

void CMorvexGraph::SwitchTheme(int nThemeId)
{
    {
        // Theme, series and layout change under the lock that DrawContentLayer also takes. It is
        // released before the refresh and the redraw.
        CSingleLock lock(&m_items.GetLock(), TRUE);
        m_items.SetHoverPoint(-1, nullptr);
        SetThemeId(nThemeId, FALSE);
        m_items.GetXAxisRef().m_nLastLabelled = -1;
        m_items.Reset();
        m_layout.PlaceTitle();
        m_layout.PlacePlot();
        m_items.Recalc(true, false);
    }
    ClosePopup();
    RefreshFromFirstData();
    UpdateScrollBar();
    DropContentCache();
    RequestRedraw();
}

void CMorvexGraph::UncheckScaleModes()
{
    // A manual range belongs to none of the modes. ShowSeriesMenu works this out at each opening;
    // this covers a menu that is open during the step.
    for (CMorvexMenuItem* pEntry : {m_pScaleMode1, m_pScaleMode2, m_pScaleMode3}) {
        if (pEntry != nullptr)
            pEntry->m_bChecked = FALSE;
    }
}

LRESULT CMorvexGraph::OnRangeStep(WPARAM, LPARAM)
{
    const MSG* pMsg = GetCurrentMessage();
    if (pMsg != nullptr)
        ApplyRangeStep(pMsg->message);
    return 0;
}

void CMorvexGraph::ApplyRangeStep(UINT nMessage)
{
    if (m_pContextYAxis == nullptr)
        return;
    const double dMin = m_pContextYAxis->GetScaleMin();
    const double dMax = m_pContextYAxis->GetScaleMax();
    const double dStep = m_pContextYAxis->GetScaleStep();
    double dNewMin = dMin;
    double dNewMax = dMax;
    // Each case keeps at least one step between the limits. With a step of 20, lowering the
    // maximum turns 0 to 40 into 0 to 20; once more leaves it at 0 to 20, since the maximum stops
    // at minimum plus step. Raising the minimum stops likewise at maximum minus step.
    switch (nMessage) {
    case WM_GRAPH_MAX_UP:
        dNewMax = dStep <= dMax + dStep - dMin ? dMax + dStep : dMin + dStep;
        break;
    case WM_GRAPH_MAX_DOWN:
        dNewMax = dStep <= (dMax - dStep) - dMin ? dMax - dStep : dMin + dStep;
        break;
    case WM_GRAPH_MIN_UP:
        dNewMin = dStep <= dMax - dMin - dStep ? dMin + dStep : dMax - dStep;
        break;
    case WM_GRAPH_MIN_DOWN:
        dNewMin = dStep <= dMax - dMin + dStep ? dMin - dStep : dMax - dStep;
        break;
    default:
        return;
    }
    m_pContextYAxis->SetManualRange(dNewMin, dNewMax);
    UncheckScaleModes();
    Recalculate();
}

LRESULT CMorvexGraph::OnZoom(WPARAM, LPARAM)
{
    const MSG* pMsg = GetCurrentMessage();
    if (pMsg != nullptr)
        ApplyZoom(pMsg->message);
    return 0;
}

void CMorvexGraph::ApplyZoom(UINT nMessage)
{
    CMGraphXAxis& xAxis = m_items.GetXAxisRef();
    const int nTotal = xAxis.m_nPointTotal;
    // The count now in view: the configured one while it fits and not all points are shown,
    // otherwise the total.
    const int v = xAxis.m_nConfiguredVisible <= nTotal && !xAxis.m_bShowAll ? xAxis.m_nConfiguredVisible : nTotal;
    const int c = m_items.GetPointCount();
    if (nMessage == WM_GRAPH_ZOOM_IN) {
        // Limited to the points there are: with 100 of 120 in view the next is 50, with 30 of 30
        // it is 10.
        xAxis.m_nConfiguredVisible = c == 0 ? 0 : std::min(LadderBelow(v), c);
        xAxis.m_bShowAll = false;
    } else if (nMessage == WM_GRAPH_ZOOM_OUT) {
        const int nNext = LadderAbove(v);
        // All points are shown once the next step would hold them or more than 100 are in view
        // already. With 120 points, 50 goes to 100, and the next step shows all 120.
        if (c <= nNext || v > 100) {
            xAxis.m_bShowAll = true;
            xAxis.m_nConfiguredVisible = nTotal;
        } else {
            xAxis.m_bShowAll = false;
            xAxis.m_nConfiguredVisible = nNext;
        }
    } else {
        // The default is the style's count, or all points when there are no more than that.
        const int nStyle = m_layout.m_style.nVisiblePointCount;
        if (nStyle >= c) {
            xAxis.m_bShowAll = true;
            xAxis.m_nConfiguredVisible = nTotal;
        } else {
            xAxis.m_bShowAll = false;
            xAxis.m_nConfiguredVisible = nStyle;
        }
    }
    // The first point stays, but setting it again fits the window to the new count; the scroll bar
    // is then set from the result.
    xAxis.SetFirstVisible(xAxis.m_nFirstVisible);
    if (m_pScrollbar) {
        m_pScrollbar->SetPageSize(static_cast<float>(xAxis.GetVisiblePointCount()));
        m_pScrollbar->SetPosition(static_cast<float>(xAxis.m_nFirstVisible));
    }
    Recalculate();
}
