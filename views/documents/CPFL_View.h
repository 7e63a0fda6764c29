#pragma once
// The base of every page of a personal-file child frame: it finds the file
// object, the frame and the frame's side bars the page works on, reacts to
// the broadcast codes every page shares, keeps Escape and the keys of the
// toolbars, writes the print header of a recalled file and runs the print
// preview.

#include "views/documents/CMorvexView.h"

#include <functional>
#include <vector>

class CCmdUI;
class CMOPFL;
class CMorvexObj;
class CPFL_Bar;
class CPFL_CldFrm;
class CPFL_Document;
struct CPrintPreviewState;

class CPFL_View : public CMorvexView {
    DECLARE_DYNAMIC(CPFL_View)
    DECLARE_MESSAGE_MAP()
public:
    // An editor of the person's analysis modules on a copy of their
    // collection, placed right after it: OK puts the copy in its place,
    // resets the period strips and tells the pages; otherwise the copy goes.
    // The editor's answer; IDCANCEL without a collection.
    INT_PTR EditAnalyseModulesCopy(const std::function<INT_PTR(CMorvexObj* pCopy)>& runEditor);
    // Before a module collection is replaced: the document's periods and
    // period strips, which point at its modules, are emptied.
    void ForgetAnalysedModules();
    // After: the analysis runs again and the pages that show modules refill.
    static void BroadcastModulesReplaced();

    ~CPFL_View() override;

    // --- Operations of the person-file pages, in slot order ---
    // Twice per paint (phase 1 before, 2 after the data) with the plot
    // rectangle; the analysis modules shown on the page draw their marks.
    virtual void NotifyAnalysisModules(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nPosition,
                                       int nPhase);
    virtual void DrawOverlay(CDC* pDC, int n1, int n2, int n3, int n4);
    // UPD_VIEWS_REFRESH to the active frame.
    virtual void BroadcastRefresh();
    virtual CObject* GetCurrentModule();
    // The selection text the print header ends with; the signals page
    // gives its own.
    virtual CString FormatSelectionInfo();
    // The live page ends its acquisition; the monitor document calls it
    // on the frame's signals page when it closes.
    virtual void StopMonitoring();
    // The setup dialog at a start page; on OK the signal lists are
    // collected again and the changes broadcast.
    virtual void OpenSetup(UINT nStartPage);
    // The signals page collects its transfer and device signals again.
    virtual void RefillSignalLists();
    // The properties pane's read-outs: one text per row item (a signal or
    // module the page shows; null for the page's own first row, its time
    // or period), at a client point and between the cross cursor's marks.
    // The pages that measure fill them; the texts stay empty otherwise.
    virtual void GetCursorValueTexts(int x, int y, const std::vector<CObject*>& rowItems,
                                     std::vector<CString>& texts) {}
    virtual void GetMeasuredValueTexts(const std::vector<CObject*>& rowItems, std::vector<CString>& texts) {}

    void OnInitialUpdate() override;
    void BindObjects() override;
    void ApplySetup() override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override;

    // Recall documents only: name, date and time, file name and the
    // selection at y 10, 26, 42 and 58.
    void DrawPrintHeader(CDC* pDC);
    // The print-preview command.
    afx_msg void OnFilePrintPreview();

    CPFL_CldFrm* m_pFrame = nullptr;
    CPFL_Bar* m_pSessionsBar = nullptr;
    CPFL_Bar* m_pIntervalsBar = nullptr;
    CPFL_Bar* m_pComputerRaceBar = nullptr;
    CPFL_Bar* m_pTrainingsBar = nullptr;
    BOOL m_bMonitoring = FALSE;
    // Set once the document closes: live values are taken as 0 then.
    BOOL m_bClosing = FALSE;
    CPFL_Document* m_pPFLDocument = nullptr;
    // Owned: the page's cross cursor and the session video player.
    CObject* m_pCrossCursor = nullptr;
    CWnd* m_pVideoPlayer = nullptr;
    BOOL m_bVideoShown = FALSE;
    LONGLONG m_nVideoPosition = 0;
    CMOPFL* m_pFileObject = nullptr;
    // The signals page's computer race by its id (-1 for none): the
    // configuration's races are replaced when they are edited, so a pointer
    // would not last.
    LONGLONG m_nComputerRaceId = -1;
    // That race in the configuration, null when none or gone.
    CMorvexObj* GetCurrentComputerRace() const;

protected:
    CPFL_View(ULONGLONG nDocumentKind = 0, ULONGLONG nViewType = 0);

    // The preview could not start: menu, toolbars and bars come back as
    // at its end.
    void RestoreAfterPreview();
    // The framework's preview; a seam for a preview that cannot start.
    virtual BOOL RunPrintPreview(CPrintPreviewState* pState);

    // --- The person-file commands every page answers ---
    // The frame's signals page, or null.
    CPFL_View* GetSignalsPage() const;

    virtual void OnToggleBar(UINT nId);
    virtual void OnUpdateToggleBar(CCmdUI* pCmdUI);
    // The main frame's command of the same id (open from database, direct).
    virtual void OnMainFrameCommand(UINT nId);
    virtual void OnSave();

public:
    // Saves the file; a save that fails (its transaction undone, the file as
    // it was) is told in one box in the rider's words, and FALSE answered.
    // The document's close question saves through it too.
    static BOOL SaveFileOrTell(CMorvexObj& file);

protected:
    virtual void OnUpdateSave(CCmdUI* pCmdUI);
    virtual void OnSaveAll();
    virtual void OnUpdateSaveAll(CCmdUI* pCmdUI);
    virtual void OnCloseAll();
    virtual void OnPersonComment();
    virtual void OnPrint();
    virtual void OnFullScreen();
    virtual void OnUpdateFullScreen(CCmdUI* pCmdUI);
    virtual void OnRefresh();
    // The page's own toolbar (2506) and toolbars 3801 (2849) and 3802 (2842).
    virtual void OnToggleToolbar(UINT nId);
    virtual void OnUpdateToggleToolbar(CCmdUI* pCmdUI);
    virtual void OnSetup();
    virtual void OnExportPAMs();
    virtual void OnExportSignals();
    virtual void OnExportInterval();
    virtual void OnUpdateExportInterval(CCmdUI* pCmdUI);
    virtual void OnExportSession();
    virtual void OnEditAMGraph();
    virtual void OnEditComputerRaces();
    virtual void OnUpdateEditComputerRaces(CCmdUI* pCmdUI);
    virtual void OnVideo();
    virtual void OnUpdateVideo(CCmdUI* pCmdUI);
    virtual void OnAnalyseMonitor();
    virtual void OnUpdateAnalyseMonitor(CCmdUI* pCmdUI);
    virtual void OnAnalyseRecall();
    virtual void OnUpdateAnalyseRecall(CCmdUI* pCmdUI);
    virtual void OnRefreshAnalyse();
    // 2853 time mode, 2854 pedal revolution mode.
    virtual void OnAnalysisType(UINT nId);
    virtual void OnUpdateAnalysisType(CCmdUI* pCmdUI);
    virtual void OnFilterPeriodeSignal();
    virtual void OnUpdateFilterPeriodeSignal(CCmdUI* pCmdUI);
    virtual void OnStartWithFirstSample();
    virtual void OnUpdateStartWithFirstSample(CCmdUI* pCmdUI);
    virtual void OnZonesColours();
    virtual void OnUpdateZonesColours(CCmdUI* pCmdUI);
    virtual void OnPAMsDescription();
    virtual void OnEditDisplay();
    // Enabled while the page itself does not monitor (2857, 2878).
    virtual void OnUpdateNotMonitoring(CCmdUI* pCmdUI);
    virtual void OnEditPAMs();
    virtual void OnEditZones();
    virtual void OnUpdateEditZones(CCmdUI* pCmdUI);
    // Sessions bar: add, delete, delete all, edit (2843 to 2846), comment.
    virtual void OnSessionsCommand(UINT nId);
    virtual void OnUpdateSessionsCommand(CCmdUI* pCmdUI);
    virtual void OnSessionComment();
    // Intervals bar: add, delete, delete all, edit, comment, brackets.
    virtual void OnIntervalsCommand(UINT nId);
    virtual void OnUpdateIntervalsCommand(CCmdUI* pCmdUI);
    // The analysis side pane's commands (2859 to 2867); without the pane
    // they do nothing and stay disabled.
    virtual void OnAnalysisPaneCommand(UINT nId);
    virtual void OnUpdateAnalysisPaneCommand(CCmdUI* pCmdUI);
    // The trainings bar's commands; disabled in a frame without the bar.
    virtual void OnTrainingsCommand(UINT nId);
    virtual void OnUpdateTrainingsCommand(CCmdUI* pCmdUI);

    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnViewBroadcast(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnVideoClosed(WPARAM wParam, LPARAM lParam);
};

// To one page's OnBroadcast alone (wParam the code).
inline constexpr UINT WM_VIEW_BROADCAST = 0x83FE;
// Posted by the video player when it closes.
inline constexpr UINT WM_VIDEO_CLOSED = 0x8403;
