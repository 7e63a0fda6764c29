#pragma once
// The page switch of a child frame whose pages share one splitter pane:
// a switch to the page shown only tells (unless forced); otherwise a
// maximised active frame is hidden while the pane changes, the page
// becomes the active view, the menu and toolbars of the page's key follow,
// and the switch is told with nSwitchedCode.

#include "platform/base/WinTypes.h"

class CMorvexCldFrm;
class CMultiViewSplitter;

void SwitchFramePage(CMorvexCldFrm& frame, CMultiViewSplitter& splitter, ULONGLONG nDocumentKind,
                     ULONGLONG nViewType, BOOL bForce, BOOL bNotify, int nSwitchedCode);
