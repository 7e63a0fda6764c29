#pragma once
// The cross-hair cursors of a person-file page: each is a full-height
// vertical and a full-width horizontal line through one point of the page's
// client area. The page passes its mouse presses, moves and releases on;
// a move XORs the lines straight onto the page's window, so a cursor
// follows the mouse without the page repainting, and the page's own paint
// draws the cursors afresh.

#include "platform/base/CArray.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/CRect.h"

class CDC;
class CWnd;

class CCrossCursor {
public:
    // Which lines a hit or a move takes.
    enum : int { MODE_NONE = 0, MODE_VERTICAL = 1, MODE_HORIZONTAL = 2, MODE_BOTH = 3 };

    // nCount cursors, none placed; pPage is not owned.
    CCrossCursor(int nCount, CWnd* pPage);
    virtual ~CCrossCursor();
    CCrossCursor(const CCrossCursor&) = delete;
    CCrossCursor& operator=(const CCrossCursor&) = delete;

    // A mouse press at (x, y). bExistingOnly TRUE grabs a line of a placed
    // cursor (the page's own presses); FALSE also places the next cursor
    // (the axis bars' presses). TRUE when a move starts.
    BOOL BeginMove(int x, int y, BOOL bExistingOnly);
    // A mouse move: the moving line(s) of the cursor go to (x, y). An index
    // other than -1 becomes the selection first. TRUE when something moved.
    BOOL MoveTo(int nIndex, int x, int y);
    // The mouse release: TRUE when a move was in progress. A move that ended
    // elsewhere than it began tells every view and bar to refresh.
    BOOL EndMove();
    // Draws every cursor into the page's picture.
    void Draw(CDC* pDC) const;

    // MODE_BOTH on a cursor's crossing, MODE_VERTICAL on its vertical line,
    // MODE_HORIZONTAL on its horizontal line, exact to the pixel; the first
    // placed cursor that matches gives nIndex. MODE_NONE and -1 otherwise.
    int HitTest(int x, int y, int& nIndex) const;

    // Every cursor back to not placed, no selection.
    void Reset();
    // FALSE without a selection; else resets and invalidates the page.
    BOOL RemoveAll();

    // (-1, -1) for a cursor not placed. A bad index throws
    // CInvalidArgException*.
    CPoint GetPosition(int nIndex) const;
    // TRUE when cursors 0 to n - 1 are all placed.
    BOOL AllPlaced(int n) const;
    int CountPlaced() const;
    int GetCount() const { return m_nCount; }
    // The cursor last grabbed or placed, -1 for none.
    int GetSelected() const { return m_nSelected; }
    BOOL IsMoving() const { return m_bMoving; }

    BOOL IsEnabled() const { return m_bEnabled; }
    void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }

private:
    static BOOL IsPlaced(const CPoint& pt) { return pt.x != -1 && pt.y != -1; }

    CWnd* m_pPage;
    BOOL m_bEnabled = TRUE;
    BOOL m_bMoving = FALSE;
    int m_nMode = MODE_BOTH;
    int m_nCount;
    int m_nSelected = -1;
    CArray<CPoint, CPoint> m_positions;
    CPoint m_ptStart{0, 0};
};
