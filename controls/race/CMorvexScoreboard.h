#pragma once
// The scoreboard of the dashboards: a title, page tabs and on the chosen
// page the race's information, the current ranking of all racers, or the
// results at one split point, the split chosen by its own tabs. It hears
// eight of the race model's lists; a double click on a racer in one of its
// grids has the model tell the other race controls to focus that racer.
//
// Its five children (page tabs, info grid, rankings grid, split tabs,
// split grid) are made with its window; every step that touches one is
// skipped until then.

#include "controls/base/CMorvexPresentationControl.h"
#include "controls/race/CMRaceModelEventListener.h"
#include "controls/race/CMRaceModelHelper.h"
#include "controls/race/CRaceModelView.h"
#include "controls/race/CScoreboardLayoutParams.h"

#include <array>
#include <memory>

class CMorvexGrid;
class CMorvexTab;
class CMRaceModelHelper;
class CMRaceSplitResult;
class CMRacerItem;
class CMOPerson;

class CMorvexScoreboard : public CMorvexPresentationControl,
                          public CRaceModelView,
                          public CMRMPreRaceEventListener,
                          public CMRMPreReplayEventListener,
                          public CMRMPositionsChangedEventListener,
                          public CMRMRankingsChangedEventListener,
                          public CMRMCurSplitChangedEventListener,
                          public CMRMSplitsChangedEventListener,
                          public CMRMRacerRemovedEventListener,
                          public CMRMModelDestroyEventListener {
    DECLARE_DYNCREATE(CMorvexScoreboard)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13129;
    static constexpr int kPageInfo = 1;
    static constexpr int kPageRankings = 2;
    static constexpr int kPageSplits = 3;
    static constexpr int kPageTabsId = 471;
    static constexpr int kInfoGridId = 472;
    static constexpr int kRankingsGridId = 473;
    static constexpr int kSplitTabsId = 476;
    static constexpr int kSplitGridId = 474;

    CMorvexScoreboard();
    ~CMorvexScoreboard() override;

    // Makes the five children.
    BOOL CreateControlWindow(CWnd* pParent, const RECT* pRect) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    using CMorvexPresentationControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    void ApplyStyle() override;
    BOOL SupportsTheme(int nThemeId) override;
    const CRuntimeClass* GetThemeClass(int nThemeId) override;
    void SetText(const CString& text) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawForegroundLayer(Gdiplus::Graphics* pGraphics) override;

    CMRaceModelHelper* GetRaceModel() const override { return m_pModel; }
    void SetRaceModel(CMRaceModelHelper* pModel, bool bDetachFirst) override;
    void RefreshRows() override { RefreshRankings(); RefreshSplitTabs(); }
    void UpdateInfoGrid();
    void RefreshRankings();
    void RefreshSplitTabs();
    void RefreshSplitResults(bool bFromSplitsEvent);

    void OnPreRace() override;
    void OnPreReplay() override { OnPreRace(); }
    void OnPositionsChanged(BOOL bTexts) override;
    void OnRankingsChanged() override;
    void OnCurSplitChanged() override;
    void OnSplitsChanged() override;
    void OnRacerRemoved(void* pRacer) override;
    void OnModelDestroy() override;

    // --- What tests and hosts look at ------------------------------------------------
    int GetPage() const { return m_nPage; }
    CMorvexTab* GetPageTabs() const { return m_pPageTabs.get(); }
    CMorvexTab* GetSplitTabs() const { return m_pSplitTabs.get(); }
    CMorvexGrid* GetInfoGrid() const { return m_pInfoGrid.get(); }
    CMorvexGrid* GetRankingsGrid() const { return m_pRankingsGrid.get(); }
    CMorvexGrid* GetSplitGrid() const { return m_pSplitGrid.get(); }
    CMRaceSplitResult* GetSelectedSplit() const { return m_pSelectedSplit; }
    const CScoreboardLayoutParams& GetLayoutParams() const { return m_layout; }
    // The rows that fit in the two result grids; tests may set them.
    int m_nRankingRows = 0;
    int m_nSplitRows = 0;

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnTabSelected(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridCellDblClk(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIgnoredMessage(WPARAM wParam, LPARAM lParam);

private:
    std::array<CMRaceModelHelper::Subscription, 8> Subscriptions();
    void Register();
    void Unregister();
    // Handlers run inside the model's fire: only on the GUI thread.
    bool OnGuiThread() const;
    void SetUpLayout();
    void PlaceChildren();
    void CountFittingRows();
    // Rows, columns and alternation of a result grid for n entries.
    int ShapeGrid(CMorvexGrid& grid, int nEntries, int nFit) const;
    void SetNameCell(CMorvexGrid& grid, int nRow, int nColumn, const CMRacerItem& racer) const;
    CMRacerItem* RacerOfPerson(const CMorvexObj* pObject) const;

    CScoreboardLayoutParams m_layout;
    CMRaceModelHelper* m_pModel = nullptr;
    CString m_strRaceName, m_strDistance, m_strDate, m_strRacers;
    std::unique_ptr<CMorvexTab> m_pPageTabs;
    std::unique_ptr<CMorvexGrid> m_pInfoGrid;
    std::unique_ptr<CMorvexGrid> m_pRankingsGrid;
    std::unique_ptr<CMorvexTab> m_pSplitTabs;
    std::unique_ptr<CMorvexGrid> m_pSplitGrid;
    int m_nPage = kPageRankings;
    bool m_bSplitGridDirty = true;
    CMRaceSplitResult* m_pSelectedSplit = nullptr;
    int m_nCurrentSplit = -1;
    bool m_bTrackMouseLeave = true;
    bool m_bTrackingMouseLeave = false;
    RECT m_rcPlaced{0, 0, 0, 0};
    DWORD m_dwGuiThread = 0;
};
