#pragma once
// A static splitter whose panes each hold several views, one shown at a
// time. Every view is registered under a 64-bit view id; switching to an
// id hides the pane's current view and shows the other in its place, and
// neither is destroyed. The shown view carries the pane's control id,
// hidden ones carry 0, so the base's pane look-up and layout see only the
// shown view.
//
// The child frames make a fixed splitter of two rows and one column: the
// form view in row 1, the frame's pages in row 0, each added once under
// its page bit and later switched by id. Views take the broadcast when
// they implement CBroadcastReceiver (model/BroadcastUpdate.h).

#include "model/BroadcastUpdate.h"
#include "platform/afx/CSplitterWnd.h"

#include <map>
#include <vector>

class CMultiViewSplitter : public CSplitterWnd {
    DECLARE_DYNAMIC(CMultiViewSplitter)
    DECLARE_MESSAGE_MAP()
public:
    // The answer of AddView and HidePaneView for no view.
    static constexpr ULONGLONG kNoView = static_cast<ULONGLONG>(-1);

    // bFixed: thin one-pixel lines between the panes, which can be neither
    // dragged nor show a sizing cursor.
    explicit CMultiViewSplitter(BOOL bFixed = TRUE);
    ~CMultiViewSplitter() override;

    // Creates a view of pViewClass in the pane and shows it there under
    // nViewId, hiding the pane's current view. kNoView when the view could
    // not be made; the pane then shows its previous view again.
    ULONGLONG AddView(int row, int col, CRuntimeClass* pViewClass, ULONGLONG nViewId, CCreateContext* pContext);
    // Shows the view registered under nViewId in its pane and lays the
    // splitter out; nothing for an unknown id.
    void SwitchView(ULONGLONG nViewId);
    // Null for an unknown id.
    CWnd* GetView(ULONGLONG nViewId) const;
    // The view the pane shows, with its id; null (and nViewId untouched)
    // when the pane shows no registered view.
    CWnd* GetPaneView(int row, int col, ULONGLONG& nViewId) const;

    // The views set it when they are activated; the child frames read it.
    void SetActiveViewId(ULONGLONG nViewId) { m_nActiveViewId = nViewId; }
    ULONGLONG GetActiveViewId() const { return m_nActiveViewId; }

    // Every registered view that takes the broadcast, shown or hidden, in
    // the registry's order (a child frame's page views).
    void CollectViews(std::vector<CBroadcastReceiver*>& views) const;
    // The broadcast to those views, from the last collected to the first.
    void BroadcastToViews(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                          INT_PTR nValue5);

    BOOL IsFixed() const { return m_bFixed; }
    // No hit at all in a fixed layout: no drag, no sizing cursor.
    int HitTest(CPoint pt) const override;

protected:
    // The pane's shown view gets id 0, is hidden and disabled; its id, or
    // kNoView when the pane shows no registered view.
    ULONGLONG HidePaneView(int row, int col);
    // The registered view gets the pane's id, is enabled, shown and focused.
    void ShowViewInPane(int row, int col, ULONGLONG nViewId);
    // FALSE for an unknown id.
    BOOL GetViewPane(ULONGLONG nViewId, int& row, int& col) const;

    // The views go with the window: nothing may reach them after.
    afx_msg void OnDestroy();

private:
    static DWORD PackPane(int row, int col)
    {
        return (static_cast<DWORD>(col) << 16) | static_cast<DWORD>(row & 0xFFFF);
    }

    // (column << 16) | row of each view's pane.
    std::map<ULONGLONG, DWORD> m_paneByViewId;
    // The id of the view each pane shows.
    std::map<DWORD, ULONGLONG> m_viewIdByPane;
    // Not owned: the views are children of the splitter.
    std::map<ULONGLONG, CWnd*> m_viewByViewId;
    BOOL m_bFixed;
    ULONGLONG m_nActiveViewId = 0;
};
