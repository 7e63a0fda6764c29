#pragma once
// The analysis side pane of the main frame: for every opened recall file a
// three-sheet analysis grid (the summary of the analysed interval, the
// values per period, the signals' raw values), of which the grid of the
// active frame's file is shown, under a header strip with the analysis
// state, mode, speed and zones type and a "Change" button.
//
// It learns everything through the broadcast: the signals page reports
// ready (a new entry), the interval selection and the analysis changes run
// the analysis of the active signals page's document over the shown
// interval. The run is repeated only when forced or when file, session or
// interval changed; the sheets fill lazily when shown. A file's first run
// waits for a message the pane posts to itself, so the opened page paints
// before the hour is analysed; whoever asks for the grid before that
// message gets the run done first.

#include "controls/grid/analysis/CGrid_PFL_Analysis.h"
#include "model/BroadcastUpdate.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CView.h"
#include "platform/gdi/CGdiObject.h"
#include "views/documents/CAnalysisPaneLink.h"

#include <memory>
#include <vector>

class CAnalyseHelper;
class CCmdUI;
class CMDIChildWnd;
class CMOPFL;
class CMOPFL_Interval;
class CMOPFL_Session;
class CMOPFL_Signal;
class CMOPFL_SignalContainer;
class CPFL_View_Signals;

class CAnalysisBarView : public CView,
                         public CAnalysisPaneLink,
                         public CAnalysisBarViewGridOwner,
                         public CBroadcastReceiver {
    DECLARE_DYNCREATE(CAnalysisBarView)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int HeaderHeight = 22;
    static constexpr UINT ChangeButtonId = 1998;
    static constexpr int SignalColumnWidth = 68;
    static constexpr int SheetCount = 3;
    // Sheet 2's modes: a row per second, a row per sample.
    enum : UINT { ModeSeconds = 1, ModeAllSamples = 2 };
    // Sub-menus of the working mode's context menu per sheet.
    static constexpr int SummaryMenu = 48;
    static constexpr int PeriodsMenu = 47;
    static constexpr int SignalsMenu = 49;
    // Posted to the pane: the waiting first run of the shown file.
    static constexpr UINT WM_FILL_WAITING = 0x84F0;

    struct FileEntry {
        std::unique_ptr<CGrid_PFL_Analysis> pGrid;
        CMOPFL* pFile = nullptr;
        CMOPFL_Session* pSession = nullptr;
        CMOPFL_Interval* pInterval = nullptr;
        // Compared only, never dereferenced: the frame may be gone.
        const CMDIChildWnd* pChildFrame = nullptr;
        std::vector<int> filled;
        std::vector<UINT> modes;
        // Not analysed yet: the open's first run is still to come.
        bool bFirstRun = true;
        // The first run waits for the posted message.
        bool bFillWaiting = false;
    };

    CAnalysisBarView();
    ~CAnalysisBarView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    // --- CAnalysisPaneLink ---
    CWnd* GetPaneWnd() override { return this; }
    CGrid_PFL_Analysis* GetGridForFile(CMOPFL* pFile) override;
    CGrid_PFL_Analysis* GetCurrentGrid() override;
    void ResetTableSelection() override;
    void RunPaneCommand(UINT nId) override;
    void UpdatePaneCommand(CCmdUI* pCmdUI) override;

    // --- CAnalysisBarViewGridOwner ---
    void ShowGridContextMenu(int sheet, int col, long row, CPoint point) override;
    void OnGridTabSelected(long id, int flag) override;
    BOOL IsJumpToSelected() const override { return m_bJumpToSelected; }

    void OnSheetChanged(int nSheet, BOOL bNotify);
    void Reload(FileEntry* pEntry, BOOL bForce);
    void Refresh(FileEntry* pEntry, CAnalyseHelper* pHelper, BOOL bAll);
    void FillSignalColumns(FileEntry* pEntry);
    void LoadSignalValues(FileEntry* pEntry);
    // Each column of the signals sheet as wide as its widest text.
    void FitSignalColumns(CGrid_PFL_Analysis& grid);
    void PlaceGrid(FileEntry* pEntry);
    // The waiting first run of the entry, done now when its file is the
    // active page's; otherwise it waits until the file is shown again.
    void FillWaiting(FileEntry* pEntry);

    FileEntry* GetCurrentEntry() const { return m_pCurrent; }
    const std::vector<std::unique_ptr<FileEntry>>& GetEntries() const { return m_entries; }
    BOOL IsShowingZoneColours() const { return m_bZoneColours; }
    int GetMenuColumn() const { return m_nMenuColumn; }
    long GetMenuRow() const { return m_nMenuRow; }
    CButton& GetChangeButton() { return m_changeButton; }
    // How often the analysis ran from the pane.
    int GetRunCount() const { return m_nRuns; }

protected:
    // The signals page of the active child frame, null without one.
    virtual CPFL_View_Signals* ActiveSignalsPage() const;
    static CAnalyseHelper* HelperOf(CPFL_View_Signals* pPage);
    FileEntry* CreateFileEntry(CMOPFL* pFile);
    FileEntry* FindEntry(const CMOPFL* pFile) const;
    void ResetFilledSheets();
    void BuildStatisticsSheet(CAnalyseHelper& helper, FileEntry& entry);
    void BuildPeriodsSheet(CAnalyseHelper& helper, FileEntry& entry);
    void WriteCornerCell(CGrid_PFL_Analysis& grid);
    // The header strip for the current sheet, double-buffered; a null
    // target paints on a client DC.
    void PaintHeader(CDC* pTarget);
    void DrawHeaderStrip(CDC* pDC, BOOL bShowButton);
    void DrawStatusTexts(CDC* pDC);
    // Sheet 2 again (switched to and back, as the tabs do): its headings,
    // and with bLoadValues its values.
    void RefillSignalsSheet(BOOL bLoadValues);
    void SetSignalsMode(UINT nMode);
    // The signal whose container the remembered column shows.
    CMOPFL_Signal* RememberedSignal() const;
    void ChangeSignalColour();
    void ChangeSignalUnits();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnChangeAnalyseMode();
    afx_msg LRESULT OnColourChosen(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFillWaiting(WPARAM wParam, LPARAM lParam);

    CButton m_changeButton;
    CFont m_buttonFont;
    BOOL m_bJumpToSelected = TRUE;
    BOOL m_bZoneColours = FALSE;
    std::vector<std::unique_ptr<FileEntry>> m_entries;
    FileEntry* m_pCurrent = nullptr;
    CMOPFL* m_pLastFile = nullptr;
    CMOPFL_Session* m_pLastSession = nullptr;
    CMOPFL_Interval* m_pLastInterval = nullptr;
    int m_nMenuColumn = -1;
    long m_nMenuRow = -1;
    CPoint m_menuPoint{0, 0};
    CRect m_rcClient;
    int m_nRuns = 0;
};
