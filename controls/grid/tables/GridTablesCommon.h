#pragma once
// What several grid classes do alike and the base does not offer.

class CWnd;

// Opens sub-menu subMenu of the working mode's context menu at the mouse
// cursor, right-button tracking, with owner (the main frame when null)
// taking the command. Nothing opens without a main frame.
void TrackGridContextMenu(int subMenu, CWnd* owner);

// The dialog a page belongs to: the window the page is a child of, through
// every child level, never the dialog's owner (the page itself when it
// stands alone), null without a page.
CWnd* FindDialogOf(CWnd* page);
