#pragma once
// The properties side pane of the main frame: up to three property grids
// chosen by a tab strip along its bottom edge. "Properties" shows the
// persons of the active file with their editable data, "Measure" (recall
// frames) the values under the mouse, between the cross cursor's marks,
// of the hovered interval and the zones of a module, "Signals" (monitor
// frames) the persons' signals in their colours. Which pages exist and
// which comes first follows the active page of the active child frame.
//
// The pages reach the pane through CPropertiesPaneLink; they hand over
// points and the cursor, and give the texts themselves (CPFL_View's
// GetCursorValueTexts and GetMeasuredValueTexts), so the pane needs no
// page's geometry.

#include "controls/tabs/CTab.h"
#include "model/BroadcastUpdate.h"
#include "platform/gdi/CGdiObject.h"
#include "views/documents/CMorvexFormView.h"
#include "views/documents/CPropertiesPaneLink.h"

#include <array>
#include <memory>
#include <vector>

class CMFCPropertyGridCtrl;
class CMFCPropertyGridProperty;
class CMorvexObj;
class CPFL_View;

class CPropertiesBarView : public CMorvexFormView, public CPropertiesPaneLink, public CBroadcastReceiver {
    DECLARE_DYNCREATE(CPropertiesBarView)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT TemplateId = 4038;
    static constexpr UINT StaticId = 1004;
    // The strip's height along the bottom edge.
    static constexpr int TabHeight = 15;

    enum : int { PageProperties = 1, PageMeasure = 2, PageSignals = 3 };
    // Item data of the "Measure" page's groups.
    enum : DWORD_PTR { GroupSignalValues = 21, GroupMeasuredValues = 22, GroupIntervalValues = 23, GroupZones = 24 };

    struct PageRow {
        int nId;
        const char* lpszName;
        ULONGLONG nDocumentKinds;
        ULONGLONG nViewTypes;
        UINT nGridId;
    };
    static const std::array<PageRow, 3> PageTable;
    // The pages a view key offers, in tab order.
    static std::vector<int> PagesForKey(ULONGLONG nDocumentKind, ULONGLONG nViewType);
    // The page first shown for a key; -1 when no row of the table matches.
    static int DefaultPageForKey(ULONGLONG nDocumentKind, ULONGLONG nViewType);

    CPropertiesBarView();
    ~CPropertiesBarView() override;

    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    // --- CPropertiesPaneLink ---
    CWnd* GetPaneWnd() override { return this; }
    void UpdateCursorValues(int x, int y) override;
    // The cursor arrives as an opaque pointer (the chart's cursor is no
    // CObject): null clears, else the bound page measures between the
    // marks of its own cursor.
    void UpdateMeasuredValues(CObject* pCrossCursor) override;
    void ShowInterval(CObject* pInterval) override;
    void ShowModuleZones(CObject* pModule) override;
    void ClearHover() override;

    // bSkipPages leaves every page empty; bSelectDefault shows the key's
    // default page, else the tab shown before stays.
    void Rebuild(BOOL bSkipPages, BOOL bSelectDefault);
    // 1 to 3 one page, 4 all three.
    void RefreshPage(int nPageId);
    void SelectPage(int nTab);
    void Relayout();
    void ResetPages();

    // The page's grid; null before the first update or for another id.
    CMFCPropertyGridCtrl* GetGrid(int nPageId) const;
    CTabProperties& GetTabStrip() { return m_tabs; }
    int GetCurrentTab() const { return m_nCurrentTab; }
    int GetCurrentPageId() const { return m_nCurrentPage; }
    CWnd* GetBoundView() const { return m_pBoundView; }
    const std::vector<CMFCPropertyGridProperty*>& GetCursorGroups() const { return m_cursorGroups; }
    const std::vector<CMFCPropertyGridProperty*>& GetMeasuredGroups() const { return m_measuredGroups; }
    const std::vector<CMFCPropertyGridProperty*>& GetIntervalGroups() const { return m_intervalGroups; }
    const std::vector<CMFCPropertyGridProperty*>& GetZonesGroups() const { return m_zonesGroups; }

protected:
    // The active page of the active frame when it is a person-file page.
    static CPFL_View* ActivePage();
    // The value updates go only to the bound recall page.
    BOOL TakesValuesFrom(const CPFL_View* pView) const;
    void FillPropertiesPage();
    void FillSignalsPage();
    void BuildMeasurePage();
    void BuildSignalsPageRows(CPFL_View* pView, CMFCPropertyGridCtrl& grid, CMFCPropertyGridProperty* pValues,
                              CMFCPropertyGridProperty* pMeasured);
    // Writes the texts into the group's rows in order and repaints the grid.
    void WriteGroupTexts(CMFCPropertyGridProperty* pGroup, const std::vector<CString>& texts);
    // The edit of a "Properties" row: what the row's id changes on its person.
    void ApplyPropertyEdit(CMFCPropertyGridProperty* pProp);

    afx_msg LRESULT OnGridPropertyChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnDestroy();

    CRgn m_clientRegion;
    CTabProperties m_tabs;
    int m_nCurrentTab = -1;
    int m_nCurrentPage = -1;
    CWnd* m_pBoundView = nullptr;
    // The session the signal rows were made for.
    const CObject* m_pRowsSession = nullptr;
    std::array<std::unique_ptr<CMFCPropertyGridCtrl>, 3> m_grids;
    std::vector<CMFCPropertyGridProperty*> m_cursorGroups;
    std::vector<CMFCPropertyGridProperty*> m_measuredGroups;
    std::vector<CMFCPropertyGridProperty*> m_intervalGroups;
    std::vector<CMFCPropertyGridProperty*> m_zonesGroups;
};
