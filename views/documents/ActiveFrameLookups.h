#pragma once
// What the pages, bars and side panes ask about the active person-file or
// race-file child frame (the main frame's active MDI child), and the two
// side panes of the main frame.

#include "platform/base/WinTypes.h"

class CWnd;

// The page id current in the active frame's page splitter; 0 without such
// a frame.
ULONGLONG GetActiveViewType();
// The page registered under the id in the active frame; kShownPage gives
// the page the frame shows. Null without such a frame or page.
inline constexpr ULONGLONG kShownPage = static_cast<ULONGLONG>(-2);
CWnd* GetActiveFrameView(ULONGLONG nPageId);

// The side panes register their views when they are made (null when they
// go); null while none is registered.
CWnd* GetAnalysesBarView();
CWnd* GetPropertiesBarView();
void SetAnalysesBarView(CWnd* pView);
void SetPropertiesBarView(CWnd* pView);
