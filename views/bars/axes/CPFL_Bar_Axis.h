#pragma once
// What the axis bars beside the pages share. They keep no scale of their
// own: every paint reads the page's layout, so the ticks line up with what
// the page draws. They paint through a double buffer, engrave their ticks
// with a white and a black line, and a press on them may grab the page's
// cross cursor, which the page then moves.

#include "platform/gdi/CGdiObject.h"
#include "views/bars/CPFL_Bar.h"

class CCrossCursor;
class CPFL_CldFrm;

class CPFL_Bar_Axis : public CPFL_Bar {
    DECLARE_DYNAMIC(CPFL_Bar_Axis)
    DECLARE_MESSAGE_MAP()
public:
    ~CPFL_Bar_Axis() override;

    // Double buffer, the base's background, DrawAxis (-1), the hover.
    void DoPaint(CDC* pDC) override;
    // Binds first: the bar reads its page from its first paint on.
    BOOL CreatePlain(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override;
    // The frame and its signals page.
    void BindView(CMorvexCldFrm* pFrame) override;

    // The height of the frame's intervals bar while it shows.
    int IntervalsBarReserve() const;
    // The rows of the bar, down to nBottom, below the page's bottom edge on
    // the screen; the intervals bar's height while the page is not shown.
    int PageBottomReserve(const CWnd* pPage, int nBottom) const;

    CPFL_CldFrm* GetFrame() const;

protected:
    // nSize is the client height of a horizontal bar, the width of a vertical one.
    CPFL_Bar_Axis(ULONGLONG nBarBit, int nContextSubMenu, BOOL bHorizontal, int nSize);

    // The page whose cross cursor a press on the bar may take, and the cursor.
    virtual CWnd* GetCursorPage() const;
    virtual CCrossCursor* GetPageCrossCursor() const;

    // The engraved scale: 5 pixels every 20, 2 every 4, none between.
    static int TickLength(int i) { return i % 20 == 0 ? 5 : (i % 4 == 0 ? 2 : 0); }
    // A line with the pen; the end point is left out as GDI does.
    static void Line(CDC* pDC, CPen& pen, int x1, int y1, int x2, int y2);
    // Repaints at once through a client context and a double buffer: the
    // buffer starts as the bar shows (bKeepPicture) or as button face.
    void RedrawNow(int nMode, BOOL bKeepPicture);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

    CPen m_whitePen;
    CPen m_blackPen;
};
