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
//
// Input: left button, moves and double clicks come through
// PreTranslateMessage, which hands what falls on the shown scroll bar to
// it; the chart hovers points, legend entries and Y axes (posting
// WM_GRAPH_HOVER_CHANGED once per change), pans the X window, shifts a Y
// axis' range, hides an auto-shown scroll bar with timer 1, and drags
// modules out of its legend to other charts (kind 104; the drop target
// asks the live source chart for the module, nothing is read from the
// drag's bytes but the source's checked handle).

#include "config/dashboards/CMOControlEventSource.h"
#include "controls/base/CMorvexDropSource.h"
#include "controls/base/CMorvexPresentationControl.h"
#include "controls/chart/CGraphLayoutParams.h"
#include "controls/chart/CMGraphDropTarget.h"
#include "controls/chart/CMGraphItems.h"
#include "controls/chart/CMGraphTitle.h"
#include "platform/afx/COleDataSource.h"
#include "platform/base/CString.h"

#include <memory>
#include <vector>

class CMGraphItem;
class CMGraphYAxis;
class CMOModule;
class CMorvexMenu;
class CMorvexMenuItem;
class CMorvexScrollbar;

class CMorvexGraph : public CMorvexPresentationControl, public CMOControlEventSource {
    DECLARE_DYNCREATE(CMorvexGraph)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13117;
    static constexpr const char* kSampleCaption = "Graph";
    // The drag record's kind of an analysis module.
    static constexpr int kModuleDragKind = 104;
    // Hides an auto-shown scroll bar.
    static constexpr UINT_PTR kHideScrollBarTimer = 1;

    CMorvexGraph();
    ~CMorvexGraph() override;

    // --- The control framework ---------------------------------------------------------
    BOOL CreateControlWindow(CWnd* pParent, const RECT* pRect) override;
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

    // --- Interaction ---------------------------------------------------------------------------
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // TRUE: not consumed, the base goes on.
    BOOL OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnLButtonDown(UINT nFlags, CPoint point);
    BOOL OnLButtonUp(UINT nFlags, CPoint point);
    BOOL OnDoubleClick(UINT nFlags, CPoint point);
    // The screen point of WM_CONTEXTMENU.
    void OnContextMenu(POINT point) override;
    // The provider's hover of another control's choice.
    void SetHoverPoint(CMOModule* pModule, int nIndex);
    void UpdateHoverFromCursor();
    void NotifyHoverChanged(int nIndex);
    void ShowSeriesMenu(POINT point);
    void FillSeriesMenu(const CMOModule* pContextModule);
    // A module picked in a menu (the sender) or by a provider (null).
    void BindModule(CMOModule* pModule, const CMorvexMenu* pSender);
    bool DragLegendItem(int nIndex);
    bool DragSeriesLabel(int nIndex);
    bool CanDragLegendItems() const;
    bool DragPan(int x);
    bool DragScale(int y);
    void ClearHoverOnLeave();
    // The module of the running drag; null when none runs.
    CMOModule* GetDraggedModule() const { return m_pDraggedModule; }
    CMorvexDropSource& GetDropSource() { return m_dropSource; }
    CMGraphDropTarget& GetDropTarget() { return m_dropTarget; }

    // --- CMOControlEventSource -------------------------------------------------------------------
    int GetEventThemeId() const override { return GetThemeId(); }
    CMorvexObj* GetEventItem() const override;
    int GetEventItemId() const override;
    CMCSettings* GetEventSettings() const override { return m_pSettings; }
    CMorvexObj* GetHoveredModule() const override;
    CMorvexObj* GetFirstSeriesModule() const override;
    int GetHoverIndex() const override { return m_nHoverIndex; }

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
    bool IsScaling() const { return m_bScaling; }
    // Set while the plot is panned: the providers do not follow then.
    bool IsFollowLocked() const { return m_bPanning; }
    CMGraphYAxis* GetContextYAxis() const { return m_pContextYAxis; }
    bool GetRescale() const { return m_bRescale; }
    int GetPressIndex() const { return m_nPressIndex; }
    int GetLastNotifiedIndex() const { return m_nLastNotifiedIndex; }

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseLeave();
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnScrollChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSeriesChartKind(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAllChartKind(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnScaleMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetTheme(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnBindModuleMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRangeStep(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnZoom(WPARAM wParam, LPARAM lParam);

private:
    // The steps the handlers share.
    void HoverByPoint(POINT point);
    void StartLeaveTracking();
    void MakeHotYAxis(CMGraphYAxis* pAxis);
    void ClearHotYAxis();
    void Recalculate();
    bool InScrollBar(POINT point) const;
    bool InPlotHit(POINT point) const;
    bool ScrollBarDragged() const;
    bool MainMenuOpen() const;
    void ArmHideTimer();
    void UncheckScaleModes();
    void ApplyRangeStep(UINT nMessage);
    void ApplyZoom(UINT nMessage);
    void SwitchTheme(int nThemeId);
    bool DragOut(CMOModule* pModule, const CString& caption, const Gdiplus::RectF& rect);
    // The scroll bar's relay: r as the bar answers, TRUE without it.
    BOOL RelayToScrollBar(UINT nMessage, UINT nFlags, POINT point);
    void OpenMainMenuAt(POINT client);

    // The scroll bar, the two menus and their entries, made once.
    void CreateOwnedParts();
    void DestroyOwnedParts();
    // The multi-zone pop-up's controls when a zone theme shows several series.
    void EnsurePopupControls();
    // The item's list and the configured copy's.
    void StoreDataNames(const std::vector<CString>& names);
    std::vector<CString> CurrentDataNames() const;
    // Binds the item's names again and refreshes.
    void ShowStoredNames();
    // The index of the module among the first data list, -1 for none.
    int BoundIndexOf(const CMOModule& module) const;
    void DrawContentCache();

    CMGraphItems m_items;
    bool m_bPanning = false;
    bool m_bScaling = false;
    bool m_bMovedDuringDrag = false;
    int m_nPanStartX = 0;
    int m_nPanStartFirst = 0;
    int m_nScaleStartY = 0;
    double m_dScaleStartMin = 0.0;
    double m_dScaleStartMax = 0.0;
    bool m_bLeaveTrackingActive = false;
    CMGraphItem* m_pHoverSeries = nullptr;
    CMorvexObj* m_pPressObject = nullptr;
    CMOModule* m_pDraggedModule = nullptr;
    COleDataSource m_dataSource;
    CMorvexDropSource m_dropSource;
    CMGraphDropTarget m_dropTarget;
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
