#pragma once
// The dashboard chart: analysis modules of one person, of a group or of a
// compare, as lines or bars over strokes or sessions, as zone shares, or
// as one module of every marked person (the theme decides). The series,
// axes and drawings live in the series container; the chart owns the
// control around them: the list of shown modules (the dashboard item's
// data names, kept in the item and in its configured copy), the data flow
// from the provider, its horizontal scroll bar, its main and series menus,
// the multi-zone pop-up's controls, the paint layers and their caches, and
// the design preview.
//
// Paint layers: the framed background (cached), the content (legend,
// plot and series cached; hover frames, the scroll bar and tool-tips live
// on top) and the overlay: the hovered legend entry, an open menu or the
// multi-zone pop-up.

#include "controls/base/CMorvexPresentationControl.h"
#include "controls/chart/CGraphLayoutParams.h"
#include "controls/chart/CMGraphItems.h"
#include "controls/chart/CMGraphTitle.h"
#include "platform/base/CString.h"

#include <memory>
#include <vector>

class CMGraphYAxis;
class CMOModule;
class CMorvexMenu;
class CMorvexMenuItem;
class CMorvexScrollbar;

class CMorvexGraph : public CMorvexPresentationControl {
    DECLARE_DYNCREATE(CMorvexGraph)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13117;
    static constexpr const char* kSampleCaption = "Graph";

    CMorvexGraph();
    ~CMorvexGraph() override;

    // --- The control framework ---------------------------------------------------------
    // By the theme table's row: no provider class is needed to keep a theme.
    BOOL SupportsTheme(int nThemeId) override;
    using CMorvexPresentationControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    // Also keeps (or makes again) the scroll bar and menus the chart owns.
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    void ApplyStyle() override;
    const CRuntimeClass* GetThemeClass(int nThemeId) override;
    BOOL UpdateData(int nArg) override;
    void SetText(const CString& text) override;
    void SetSecondText(const CString& text);
    void ClosePopup() override;
    void RegisterPopups(CMorvexMenuList* pList) override;
    void UnregisterPopups(CMorvexMenuList* pList) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawForegroundLayer(Gdiplus::Graphics* pGraphics) override;
    void UpdatePresentation(int nFlag, BOOL bSample) override;
    void BindToDashboardItem() override;
    void SetData(CObject* pData) override;

    // --- Data flow ---------------------------------------------------------------------------
    void ClearValues();
    void RebindZones();
    void RefreshFromFirstData();
    void UpdateScrollBar();
    void PlaceScrollBar();
    CGraphLayoutParams* GetLayoutParams() { return &m_layout; }
    // Null when the chart has no series; an index outside them throws.
    CMOModule* GetItemModule(int nIndex) const;
    CMOModule* GetHoveredModule() const;
    // Asks the host to paint again (the pop-up opened or closed).
    void RequestRedraw();

    // --- The shown modules (nothing without a dashboard item) ----------------------------
    bool SetSoleDataName(const CMOModule& module);
    bool AddDataName(const CMOModule& module);
    bool RemoveDataName(const CMOModule& module);
    bool ToggleDataName(const CMOModule& module);
    void ReplaceDataName(const CMOModule& oldModule, const CMOModule& newModule);
    void SetDataNames(const std::vector<CString>& names);
    void AddModule(const CMOModule& module);
    void RemoveModule(const CMOModule& module);
    void UpdateModuleMenuChecks();

    // --- What the providers and tests read ---------------------------------------------------
    int GetThemeId() const;
    CMGraphItems& GetItems() { return m_items; }
    CMGraphTitle& GetLegend() { return m_legend; }
    CMorvexScrollbar* GetScrollbar() const { return m_pScrollbar.get(); }
    bool IsScrollBarShown() const { return m_bScrollBarShown; }
    CMorvexMenu* GetMainMenu() const { return m_pMainMenu.get(); }
    CMorvexMenu* GetSeriesMenu() const { return m_pSeriesMenu.get(); }
    CMorvexMenu* GetModulesSubmenu() const { return m_pModulesSubmenu; }
    CMorvexMenu* GetReplaceSubmenu() const { return m_pReplaceSubmenu; }
    CMGraphYAxis* GetHotYAxis() const { return m_pHotYAxis; }
    CMOModule* GetSampleModule() const { return m_pSampleModule.get(); }
    const CString& GetSecondText() const { return m_strSecondText; }
    bool IsPanning() const { return m_bPanning; }
    bool GetRescale() const { return m_bRescale; }
    int GetHoverIndex() const { return m_nHoverIndex; }
    int GetPressIndex() const { return m_nPressIndex; }
    int GetLastNotifiedIndex() const { return m_nLastNotifiedIndex; }

private:
    // The scroll bar, the two menus and their entries, made once.
    void CreateOwnedParts();
    void DestroyOwnedParts();
    // The multi-zone pop-up's controls when a zone theme shows several series.
    void EnsurePopupControls();
    // The item's list and the configured copy's.
    void StoreDataNames(const std::vector<CString>& names);
    std::vector<CString> CurrentDataNames() const;
    // The index of the module among the first data list, -1 for none.
    int BoundIndexOf(const CMOModule& module) const;
    void DrawContentCache();

    CMGraphItems m_items;
    bool m_bPanning = false;
    CMGraphTitle m_legend;
    std::unique_ptr<CMorvexScrollbar> m_pScrollbar;
    bool m_bRescale = true;
    CMGraphYAxis* m_pHotYAxis = nullptr;
    CMGraphYAxis* m_pContextYAxis = nullptr;
    CGraphLayoutParams m_layout;
    CString m_strSecondText;
    CMorvexMenuItem* m_pAllLines = nullptr;
    CMorvexMenuItem* m_pAllBars = nullptr;
    CMorvexMenuItem* m_pSeriesLines = nullptr;
    CMorvexMenuItem* m_pSeriesBars = nullptr;
    CMorvexMenuItem* m_pScaleMode1 = nullptr;
    CMorvexMenuItem* m_pScaleMode2 = nullptr;
    CMorvexMenuItem* m_pScaleMode3 = nullptr;
    CMorvexMenu* m_pModulesSubmenu = nullptr;
    CMorvexMenu* m_pReplaceSubmenu = nullptr;
    bool m_bScrollBarShown = false;
    bool m_bLeaveTrackingEnabled = true;
    int m_nHoverIndex = -1;
    int m_nPressIndex = -1;
    CMorvexObj* m_pHoverObject = nullptr;
    CMorvexObj* m_pLastNotifiedObject = nullptr;
    std::unique_ptr<CMorvexMenu> m_pSeriesMenu;
    std::unique_ptr<CMorvexMenu> m_pMainMenu;
    std::unique_ptr<CMOModule> m_pSampleModule;
    std::unique_ptr<Gdiplus::Bitmap> m_pDragPicture;
    int m_nLastNotifiedIndex = -1;
    // Measures while the control has no window.
    std::unique_ptr<Gdiplus::Bitmap> m_pMeasureSurface;
};
