#pragma once
// One of the period strips of the signals page, as the bars helper sees it:
// which sub-group record it shows and how to draw it. The strips themselves
// are bars of the view layer and implement this.

#include "platform/gdi/CRect.h"

class CDC;
class CMOPFL_SubGroupPeriodes;
class CWnd;

class CPeriodesStrip {
public:
    virtual ~CPeriodesStrip() = default;

    // -1 and null while the strip shows nothing.
    virtual int GetPeriodesGroup() const = 0;
    virtual int GetPeriodesSubGroup() const = 0;
    virtual CMOPFL_SubGroupPeriodes* GetSubGroupPeriodes() const = 0;
    // The strip keeps the record without owning it.
    virtual void SetPeriodes(int nGroup, int nSubGroup, CMOPFL_SubGroupPeriodes* pRecord) = 0;
    // Back to group -1, sub-group -1 and no record.
    virtual void ResetPeriodes() = 0;

    // Where the strip draws, in client coordinates of the view's window;
    // empty for the whole client area.
    virtual CRect GetPeriodesRect() const = 0;
    // A strip that is a window of its own is drawn there rather than in
    // the view's window; null for a strip inside the view.
    virtual CWnd* GetPeriodesStripWindow() const { return nullptr; }
    // Draws the strip into pDC (the view window's coordinates); nFlag is
    // what the caller of the redraw passed.
    virtual void DrawPeriodes(CDC* pDC, int nFlag) = 0;
};
