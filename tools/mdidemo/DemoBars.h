#pragma once
// The demo's sizing bars: a resizable docking bar with a gripper and a
// close button that hosts one list box filling its client area. The
// shapes bar lists the active document's lines, the log bar what the demo
// did.

#include "platform/afx/CListBox.h"
#include "platform/afx/CSizingControlBar.h"

#include <vector>

class CDemoListBar : public CSizingControlBarG {
    DECLARE_DYNAMIC(CDemoListBar)
    DECLARE_MESSAGE_MAP()
public:
    CDemoListBar() = default;

    CListBox& List() { return m_wndList; }
    // Replaces the rows when they differ (no flicker at every idle).
    void SetLines(const std::vector<CString>& lines);
    // Appends a row and shows it.
    void AddLine(const CString& line);
    std::vector<CString> Lines() const;

    // The list box's id inside the bar.
    static constexpr UINT kListId = 1;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);

    CListBox m_wndList;
};

// The left bar: follows the active document at idle.
class CDemoShapesBar : public CDemoListBar {
    DECLARE_DYNAMIC(CDemoShapesBar)
public:
    CDemoShapesBar() = default;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
};
