#pragma once
// What the pages and the person-file commands ask of the sessions and the
// intervals bar. The bars implement these beside CPFL_Bar; the frame's bar
// getters give a CPFL_Bar, which a caller casts to the link it needs (null
// while the bar is not in the program or not made in this frame kind).

#include "platform/base/WinTypes.h"

class CMOPFL_Interval;
class CMOPFL_Session;
class CWnd;

class CIntervalsBarLink {
public:
    virtual ~CIntervalsBarLink() = default;
    // The selected tab, -1 for none; tab 0 is the whole session.
    virtual int GetSelectedInterval() const = 0;
    virtual int GetIntervalCount() const = 0;
    virtual BOOL GetShowBrackets() const = 0;
    virtual CMOPFL_Interval* GetIntervalAt(int nTab) const = 0;
    virtual CMOPFL_Interval* GetSelectedIntervalObject() const = 0;
    // The intervals editor in a mode (EditModeEdit, EditModeAdd, ...) on the
    // selected interval; TRUE after OK.
    virtual BOOL EditIntervals(int nMode) = 0;
    // The comment editor on the selected interval.
    virtual void CommentSelectedInterval() = 0;
    // "Show brackets".
    virtual void ToggleBrackets() = 0;
    // Refills the tabs from the view's current session and selects the one
    // at nSelection; with bNotify the selection is broadcast with nValue.
    virtual void RefillTabs(int nSelection, INT_PTR nValue, BOOL bNotify) = 0;
};

class CSessionsBarLink {
public:
    virtual ~CSessionsBarLink() = default;
    virtual int GetCurrentSessionIndex() const = 0;
    virtual CMOPFL_Session* GetCurrentSession() const = 0;
    virtual int GetSessionTabCount() const = 0;
    // The tab control has a selected tab.
    virtual BOOL HasSelectedSession() const = 0;
    // Refills the tabs and selects the one at the index (with refresh).
    virtual void RefillAndSelect(int nIndex, INT_PTR nValue) = 0;
    // The sessions editor in a mode on the current session; TRUE after OK.
    virtual BOOL EditSessions(int nMode) = 0;
    virtual void CommentSession() = 0;
};

// What the person-file editors ask of the bar that opened them: the
// intervals and sessions bars, and the trainings bar.
class CEditorBarLink {
public:
    virtual ~CEditorBarLink() = default;
    // The session shown in the bar's view, or null.
    virtual CMOPFL_Session* GetEditedSession() const = 0;
    // The view the bar serves, or null.
    virtual CWnd* GetEditedView() const = 0;
    // Repaints that view at once (an edited start or end).
    virtual void RepaintEditedView() = 0;
    // Refills the bar's tabs from the view's session, keeping the selected one.
    virtual void RefreshEditorTabs() = 0;
    // Refills the bar's tabs and selects the one at the index.
    virtual void RefillEditorTabsAndSelect(int nIndex) = 0;
};

// What the signals page asks of its period strip under the mouse.
class CPeriodesBarLink {
public:
    virtual ~CPeriodesBarLink() = default;
    // "Details": flips the state and the strip's height.
    virtual void ToggleDetails() = 0;
    virtual BOOL GetDetails() const = 0;
};

// What the signals page asks of its ranges bar.
class CRangesBarLink {
public:
    virtual ~CRangesBarLink() = default;
    // "Edit ranges bar...": the module choice on a copy of the collection.
    virtual void EditRanges() = 0;
};
