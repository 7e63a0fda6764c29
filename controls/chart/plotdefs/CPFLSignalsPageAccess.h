#pragma once
// What the cross-hair cursors and the interval brackets ask of the
// person-file page they work on. The pages and the intervals bar lie above
// this layer: the signals page implements this (and answers for its frame's
// intervals bar); tests implement it on a plain window with a fixed zoom.

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class CWnd;
class CMOPFL;
class CMOPFL_Session;
class CMOPFL_Interval;

class CPFLSignalsPageAccess {
public:
    virtual ~CPFLSignalsPageAccess() = default;

    // The page window: its client area holds the plots, its window context
    // takes the XOR feedback, and it captures the mouse during a drag.
    virtual CWnd* GetPageWnd() = 0;
    // The page's client rectangle; left and top are 0.
    virtual void GetPageClientRect(LPRECT lpRect) const = 0;
    virtual CMOPFL* GetPageFile() const = 0;
    // The shown session and interval, or null.
    virtual CMOPFL_Session* GetPageSession() const = 0;
    virtual CMOPFL_Interval* GetPageInterval() const = 0;

    // The x pixel of a sample index, and the sample index under an x pixel,
    // at the page's current zoom and scroll position.
    virtual int SampleToX(int nSample) const = 0;
    virtual int XToSample(int x) const = 0;
    // 1 when x's sample lies after the end of the shown range, -1 before its
    // start, 0 inside.
    virtual int CompareSampleToPlot(int x) const = 0;
    // The x pixels of the shown range's first and last sample.
    virtual int GetRangeStartX() const = 0;
    virtual int GetRangeEndX() const = 0;
    // One step left (VK_LEFT) or right (VK_RIGHT) within the scroll bounds,
    // broadcasting the page's scroll codes; TRUE when the position changed.
    // From the keyboard it refuses while an interval bracket is dragged.
    virtual BOOL ScrollByKey(UINT nKey, BOOL bFromKeyboard) = 0;

    // The index of the selected interval tab of the frame's intervals bar,
    // -1 for none.
    virtual int GetSelectedInterval() const = 0;
};
