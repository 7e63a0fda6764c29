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
#include "res/resource.h"
#include "session/CMOModule.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexGraph, CMorvexPresentationControl)

BEGIN_MESSAGE_MAP(CMorvexGraph, CMorvexPresentationControl)
END_MESSAGE_MAP()

namespace {

constexpr UINT kBarLayers = CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT;
constexpr DWORD kMarkedPerson = 0x1000;
constexpr int kFirstModuleType = 3400;
constexpr int kLastModuleType = 3439;
constexpr int kPanelType = 13121;

bool IsStatisticsTheme(int nThemeId)
{
    switch (nThemeId) {
    case 4: case 5: case 6: case 53: case 54: case 55: case 56: case 250: case 300: case 301:
        return true;
    default:
        return false;
    }
}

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
        if (IsPersonType(pChild->GetTypeId())) {
            if ((pChild->GetFlags() & kMarkedPerson) != 0)
                persons.push_back(pChild);
        } else {
            CollectMarkedPersons(pChild, nDepth + 1, persons);
        }
    }
}

}  // namespace

CMorvexGraph::CMorvexGraph() : CMorvexPresentationControl("")
{
    m_nControlType = kTypeId;
    m_pParams = &m_layout;
    m_layout.SetLegend(&m_legend);
    m_legend.m_nHovered = -1;
    m_pDragPicture.reset(LoadBitmapFromResource(2312, "PNG"));
    m_pMeasureSurface = std::make_unique<Bitmap>(4, 4, PixelFormat32bppPARGB);
}

CMorvexGraph::~CMorvexGraph()
{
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

// --- Owned parts -----------------------------------------------------------------------

void CMorvexGraph::CreateOwnedParts()
{
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    if (!m_pScrollbar) {
        auto pBar = std::make_unique<CMorvexScrollbar>();
        pBar->SetOrientation(CScrollbarLayoutParams::kHorizontal);
        if (pParent == nullptr || pBar->CreateControlWindow(pParent, nullptr)) {
            pBar->AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
            pBar->SetNotifyWindow(this);
            pBar->ShowControl(SW_HIDE);
            m_pScrollbar = std::move(pBar);
        }
    }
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
            m_pAllLines = m_pMainMenu->AddCheckItem(Text(IDS_GRAPH_ALL_LINES), WM_GRAPH_ALL_LINES, 0, this);
            m_pAllBars = m_pMainMenu->AddCheckItem(Text(IDS_GRAPH_ALL_BARS), WM_GRAPH_ALL_BARS, 0, this);
            m_pMainMenu->RecalcLayout();
        }
    }
    if (!m_pSeriesMenu) {
        m_pSeriesMenu = makeMenu();
        if (m_pSeriesMenu) {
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
            CMorvexMenuItem* pReplace =
                m_pSeriesMenu->InsertSubmenu(Text(IDS_GRAPH_REPLACE), nullptr, WM_NULL, 0, this);
            m_pReplaceSubmenu = pReplace != nullptr ? pReplace->m_pSubmenu : nullptr;
            m_pSeriesMenu->RecalcLayout();
        }
    }
}

void CMorvexGraph::DestroyOwnedParts()
{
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
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, FALSE);
    CreateOwnedParts();
    auto* pMeasure = new Graphics(m_pMeasureSurface.get());
    SetHighQualityRendering(pMeasure);
    m_layout.ApplyStyle(&m_items, m_pStyle, m_pStyle != nullptr ? m_pStyle->GetDesignWidth() : 400,
                        m_pStyle != nullptr ? m_pStyle->GetDesignHeight() : 240, pMeasure);
    m_items.Attach(this, &m_layout);
    m_legend.Attach(&m_items, &m_layout);
    const RECT empty{0, 0, 0, 0};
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
    const int nOldWidth = m_layout.m_nDrawWidth;
    const int nOldHeight = m_layout.m_nDrawHeight;
    m_layout.FitToRect(pRect);
    m_items.Recalc(false, true);
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);
    PlaceScrollBar();
    DropBackgroundCache();
    if (m_layout.m_nDrawWidth != nOldWidth || m_layout.m_nDrawHeight != nOldHeight)
        DropContentCache();
}

void CMorvexGraph::ResetContent()
{
    CMorvexPresentationControl::ResetContent();
    m_bPanning = false;
    m_bRescale = false;
    m_bScrollBarShown = false;
    m_bLeaveTrackingEnabled = false;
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
    for (int n = 0; n < 6; ++n) {
        for (int v = 100; v >= 10; v -= 10)
            pModule->m_values.Add(static_cast<double>(v));
    }
    pModule->m_dMinimum = 0.0;
    pModule->m_dMaximum = 100.0;
    m_boundObjects.push_back(pModule.get());
    m_pSampleModule = std::move(pModule);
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
    PostToParent(WM_CTRL_REDRAW, 0, 0);
}

// --- Data flow ----------------------------------------------------------------------

void CMorvexGraph::BindToDashboardItem()
{
    const int nTheme = GetThemeId();
    const CMainFrameAccess* pFrame = CMainFrameAccess::Get();
    CMorvexObj* pFiles = pFrame != nullptr ? pFrame->GetActiveFileObject() : nullptr;
    if (!CMGraphItems::IsSingleModuleTheme(nTheme) || pFiles == nullptr) {
        CMorvexPresentationControl::BindToDashboardItem();
        return;
    }
    m_boundObjects.clear();
    const std::vector<CString> names = CurrentDataNames();
    if (names.empty())
        return;
    std::vector<CMorvexObj*> persons;
    CollectMarkedPersons(pFiles, 1, persons);
    const CMOID_MAI_AnalyseModule id(-1, names.front(), -1, -1);
    for (CMorvexObj* pPerson : persons) {
        // A marked person without the module adds no series.
        if (CMorvexObj* pModule = pPerson->FindDescendant(&id))
            m_boundObjects.push_back(pModule);
    }
}

void CMorvexGraph::UpdatePresentation(int nFlag, BOOL)
{
    if (nFlag != 0) {
        m_pHoverObject = m_pLastNotifiedObject = nullptr;
        if (!m_boundObjects.empty())
            m_items.SetSeries(m_boundObjects, true);
    } else {
        if (!m_boundObjects.empty())
            m_items.SetSeries(m_boundObjects, true);
        m_items.GetXAxisRef().m_nConfiguredVisible = m_items.GetPointCount();
    }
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
    if (m_boundObjects.empty() || m_items.GetSeriesCount() == 0)
        return FALSE;
    UpdateScrollBar();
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
        if (pModule == nullptr || pModule->GetTypeId() < kFirstModuleType || pModule->GetTypeId() > kLastModuleType ||
            !pModule->m_bActive)
            continue;
        CString text;
        text.Format("%s [%s]", pModule->m_strModuleName.GetString(), pModule->m_strUnit.GetString());
        pEntry->AddCheckItem(text, WM_CTRL_BIND_MODULE, reinterpret_cast<INT_PTR>(pModule), this, TRUE,
                             m_items.ContainsModule(pModule) ? TRUE : FALSE);
    }
    m_pModulesSubmenu->RecalcLayout();
    m_pMainMenu->RecalcLayout();
}

void CMorvexGraph::ClearValues()
{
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
    if (CMGraphItems::IsZoneTheme(GetThemeId())) {
        m_bScrollBarShown = false;
        pBar->SetMinimum(0.0f);
        pBar->SetMaximum(100.0f);
        pBar->SetPageSize(100.0f);
        pBar->SetLineStep(1.0f);
        pBar->SetPosition(0.0f);
        return;
    }
    m_bScrollBarShown = m_layout.StyleInt("ScrollbarMode", 2) == 1;
    const int nCount = m_items.GetPointCount();
    const int nPage = m_items.GetXAxisRef().GetVisiblePointCount();
    pBar->SetMinimum(0.0f);
    pBar->SetMaximum(static_cast<float>(nCount));
    pBar->SetPageSize(static_cast<float>(nPage));
    pBar->SetLineStep(1.0f);
    pBar->SetPosition(static_cast<float>(std::max(0, nCount - nPage)));
}

void CMorvexGraph::PlaceScrollBar()
{
    if (!m_pScrollbar)
        return;
    const RectF& r = m_layout.m_rcScrollbar;
    RECT rect;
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

CMOModule* CMorvexGraph::GetHoveredModule() const
{
    return dynamic_cast<CMOModule*>(m_pLastNotifiedObject);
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
    if (g_pMOMVX_DashboardsSets != nullptr) {
        const CMOID_MVX_DashboardItem id(m_pItem->GetRecordId(), "");
        auto* pConfigured = dynamic_cast<CMOMVX_DashboardItem*>(g_pMOMVX_DashboardsSets->FindDescendant(&id));
        if (pConfigured != nullptr && pConfigured != m_pItem)
            pConfigured->SetDataNames(names);
    }
}

int CMorvexGraph::BoundIndexOf(const CMOModule& module) const
{
    const auto it = std::find(m_boundObjects.begin(), m_boundObjects.end(), &module);
    return it != m_boundObjects.end() ? static_cast<int>(it - m_boundObjects.begin()) : -1;
}

bool CMorvexGraph::SetSoleDataName(const CMOModule& module)
{
    if (m_pItem == nullptr)
        return false;
    const std::vector<CString> names = CurrentDataNames();
    if (names.size() == 1 && SameKey(names.front(), module.m_strModuleType))
        return false;
    StoreDataNames({module.m_strModuleType});
    return true;
}

bool CMorvexGraph::AddDataName(const CMOModule& module)
{
    if (m_pItem == nullptr)
        return false;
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
    if (nIndex >= 0 && nIndex < static_cast<int>(names.size()))
        names.erase(names.begin() + nIndex);
    names.push_back(newModule.m_strModuleType);
    StoreDataNames(names);
}

void CMorvexGraph::SetDataNames(const std::vector<CString>& names)
{
    if (m_pItem == nullptr)
        return;
    m_pItem->SetDataNames(names);
    if (auto* pControl = dynamic_cast<CMorvexControl*>(m_pItem->GetControl()))
        pControl->UpdateData(1);
    UpdateModuleMenuChecks();
    StoreDataNames(names);
}

void CMorvexGraph::AddModule(const CMOModule& module)
{
    const bool bChanged =
        CMGraphItems::IsSingleModuleTheme(GetThemeId()) ? SetSoleDataName(module) : AddDataName(module);
    if (!bChanged)
        return;
    if (auto* pControl = dynamic_cast<CMorvexControl*>(m_pItem->GetControl()))
        pControl->UpdateData(1);
    UpdateModuleMenuChecks();
    StoreDataNames(CurrentDataNames());
}

void CMorvexGraph::RemoveModule(const CMOModule& module)
{
    if (CMGraphItems::IsSingleModuleTheme(GetThemeId()) || !RemoveDataName(module))
        return;
    if (auto* pControl = dynamic_cast<CMorvexControl*>(m_pItem->GetControl()))
        pControl->UpdateData(1);
    UpdateModuleMenuChecks();
    StoreDataNames(CurrentDataNames());
}

void CMorvexGraph::UpdateModuleMenuChecks()
{
    if (m_pItem == nullptr || m_pModulesSubmenu == nullptr)
        return;
    for (int i = 0; i < m_pModulesSubmenu->GetItemCount(); ++i) {
        CMorvexMenuItem* pEntry = m_pModulesSubmenu->GetItem(i);
        const auto* pModule = reinterpret_cast<const CMOModule*>(pEntry->m_nValue);
        pEntry->m_bChecked = pModule != nullptr && BoundIndexOf(*pModule) >= 0 ? TRUE : FALSE;
    }
}

// --- Painting ---------------------------------------------------------------------------

void CMorvexGraph::DrawBackgroundLayer(Graphics* pGraphics)
{
    if (GetBackgroundCache() == nullptr) {
        const INT w = std::max(1, m_layout.m_nDrawWidth);
        const INT h = std::max(1, m_layout.m_nDrawHeight);
        std::unique_ptr<Bitmap> pBitmap = NewBackgroundBitmap(w, h);
        if (pBitmap) {
            Graphics g(pBitmap.get());
            SetHighQualityRendering(&g);
            const CColorGradient* pInterior = m_layout.StyleGradient("BackgroundGradient");
            const CColorGradient* pBorder = m_layout.StyleGradient("BorderGradient");
            if (pInterior != nullptr && pBorder != nullptr)
                DrawFramedBackground(&g, m_layout.m_rcBackground, true, m_layout.m_fBorderWidth,
                                     m_layout.m_fCornerRadius, *pInterior, *pBorder);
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
    if (const CColorGradient* pPlot = m_layout.StyleGradient("PlotGradient"))
        FillRectGradientInBounds(&g, m_layout.m_rcWorking, m_layout.m_rcWorking, *pPlot);
    g.DrawRectangle(m_layout.m_pFramePen.get(), m_layout.m_rcWorking);
    g.DrawRectangle(m_layout.m_pFramePen.get(), m_layout.m_rcPlotArea);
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
    Region saved;
    pGraphics->GetClip(&saved);
    pGraphics->SetClip(&m_layout.m_framePath, CombineModeIntersect);
    {
        CSingleLock lock(&m_items.GetLock(), TRUE);
        FillContent();
        const int nTheme = GetThemeId();
        const bool bZone = CMGraphItems::IsZoneTheme(nTheme);
        const CMGraphXAxis& xAxis = m_items.GetXAxisRef();
        const bool bDragging = m_pScrollbar && m_pScrollbar->IsTracking();
        const bool bInWindow = m_nHoverIndex >= xAxis.m_nFirstVisible && m_nHoverIndex <= xAxis.m_nLastVisible;
        if (m_layout.m_bPlotHasHeight) {
            if (GetContentCache() == nullptr)
                DrawContentCache();
            if (Bitmap* pCache = GetContentCache())
                pGraphics->DrawImage(pCache, 0, 0, static_cast<INT>(pCache->GetWidth()),
                                     static_cast<INT>(pCache->GetHeight()));
            pGraphics->SetClip(&saved);
            if (m_layout.m_style.nHoverFramesShown != 0 && m_nHoverIndex >= 0 && !bDragging && (bZone || bInWindow))
                m_items.DrawHoverFrames(pGraphics);
            if (m_bScrollBarShown && m_pScrollbar) {
                m_pScrollbar->Draw(pGraphics, FALSE, kBarLayers);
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
            if (bTip || (bZone && m_items.GetSeriesCount() == 1))
                m_items.DrawOverlays(pGraphics);
        }
    }
    if (const CColorGradient* pGloss = m_layout.StyleGradient("GlossGradient"))
        FillPathGradient(pGraphics, m_layout.m_glossPath, m_layout.m_rcGloss, *pGloss);
}

void CMorvexGraph::DrawForegroundLayer(Graphics* pGraphics)
{
    if (m_layout.m_bLegendShown)
        m_legend.DrawHovered(pGraphics);
    if (m_pMainMenu && m_pMainMenu->IsOpen()) {
        m_pMainMenu->Draw(pGraphics, FALSE, kBarLayers);
    } else if (m_pSeriesMenu && m_pSeriesMenu->IsOpen()) {
        m_pSeriesMenu->Draw(pGraphics, FALSE, kBarLayers);
    } else if (m_layout.m_bPlotHasHeight && CMGraphItems::IsZoneTheme(GetThemeId()) &&
               m_items.GetSeriesCount() >= 2 && m_items.GetMultiZonesChart().GetSelectedColumn() >= 0) {
        m_items.DrawOverlays(pGraphics);
    }
}
