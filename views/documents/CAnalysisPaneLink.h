#pragma once
// What the pages, the period strips and the report ask of the analysis side
// pane. The pane registers itself as the main frame's analyses bar view;
// GetAnalysisPane() finds it there (null while there is none).

#include "platform/base/WinTypes.h"

class CCmdUI;
class CGrid_PFL_Analysis;
class CMOPFL;
class CWnd;

class CAnalysisPaneLink {
public:
    virtual ~CAnalysisPaneLink() = default;
    virtual CWnd* GetPaneWnd() = 0;
    // The results table of an opened recall file, null when it has none.
    virtual CGrid_PFL_Analysis* GetGridForFile(CMOPFL* pFile) = 0;
    // The table the pane shows (the active frame's file), null when none.
    virtual CGrid_PFL_Analysis* GetCurrentGrid() = 0;
    // The recalled pages call it after they painted: the table forgets its
    // selected period.
    virtual void ResetTableSelection() = 0;
    // The pane's commands (2859 to 2867), which the person-file pages
    // forward from the frame's command route, and their menu states.
    virtual void RunPaneCommand(UINT nId) {}
    // Disabled unless the pane says otherwise.
    virtual void UpdatePaneCommand(CCmdUI* pCmdUI);
};

CAnalysisPaneLink* GetAnalysisPane();
