#pragma once
// A view of the active child frame, asked for by code below the window
// layer (the analysis relinks the periods bars of view 1, the signals
// page), and the type of the page it shows (the side-panel grids act on
// their keys only over their own page); a page's period marks and its
// document's analysis helper (the analysis grid's hover and double click).
// The frames install the look-up; until then, and in tests without frames,
// there is no view.

#include "platform/base/WinTypes.h"

class CAnalyseHelper;
class CDC;
class CWnd;

class CActiveFrameViewLookup {
public:
    virtual ~CActiveFrameViewLookup() = default;
    virtual CWnd* GetActiveFrameView(int nViewId, int nPane) = 0;
    // The page id current in the active frame; 0 without one.
    virtual ULONGLONG GetActiveViewType() { return 0; }
    // Draws the mark of a period in a page; drawing it again takes it
    // away. A page that marks no periods draws nothing.
    virtual void HighlightPeriod(CWnd* /*pView*/, CDC* /*pDC*/, int /*nGroup*/, int /*nSubGroup*/, int /*nPeriod*/,
                                 int /*nFlag*/)
    {
    }
    // The analysis helper of the page's document; null without one.
    virtual CAnalyseHelper* GetViewAnalyseHelper(CWnd* /*pView*/) { return nullptr; }

    static CActiveFrameViewLookup* Get();
    // Installs (or with null removes) the look-up; returns the previous one.
    static CActiveFrameViewLookup* Set(CActiveFrameViewLookup* pLookup);
};

// Null without a look-up or without an active frame.
CWnd* GetActiveFrameView(int nViewId, int nPane);
// 0 without a look-up or without an active frame.
ULONGLONG GetActiveFrameViewType();
// Nothing without a look-up or a view.
void HighlightFrameViewPeriod(CWnd* pView, CDC* pDC, int nGroup, int nSubGroup, int nPeriod, int nFlag);
CAnalyseHelper* GetFrameViewAnalyseHelper(CWnd* pView);
