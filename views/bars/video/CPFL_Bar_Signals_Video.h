#pragma once
// The video strip above the signals page while the session's video player
// is open: a time scale under the page's samples with a marker at the
// video's position and its time; pressing or dragging with either button
// seeks the video to the sample under the mouse. It spans the frame's whole
// width and moves its drawing right by the shown left scale's width.

#include "views/bars/axes/CPFL_Bar_Axis.h"

class CPFL_View_Signals;

class CPFL_Bar_Signals_Video : public CPFL_Bar_Axis {
    DECLARE_DYNAMIC(CPFL_Bar_Signals_Video)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr ULONGLONG BarBit = 0x2000;
    static constexpr int ContentHeight = 12;
    // 100-nanosecond units of the player per base sample.
    static constexpr LONGLONG UnitsPerSample = 50000;

    // Mode -1 the scale and the marker; mode 0 the marker alone, recall leaf only.
    void DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nMode) override;
    void DrawTicks(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
    void DrawPosition(CDC* pDC);
    // Seeks the player to the sample under x; FALSE when x lies outside
    // the scale.
    BOOL SeekToX(int x);
    // The marker's tip for the player's position; -1 when none is drawn.
    int MarkerX() const;
    // "mm:ss:mmm" of a player position.
    static CString FormatPosition(LONGLONG nPosition);

    BOOL IsShownForPage(ULONGLONG nPage) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void OnBarMouseMove(UINT nFlags, CPoint point) override;

    CPFL_View_Signals* GetSignalsPage() const;

    int m_nLeftOffset = 0;
    int m_nRightOffset = 0;
    int m_bRecall = 0;
    BOOL m_bLeftDrag = FALSE;
    BOOL m_bRightDrag = FALSE;

protected:
    explicit CPFL_Bar_Signals_Video(BOOL bRecall);
    // The sample the video starts at.
    int VideoStartSample() const;
    BOOL IsOnScale(int x) const;
    void BeginDrag(BOOL& bDrag, int x);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
};

class CPFL_Bar_Signals_Video_Monitor : public CPFL_Bar_Signals_Video {
    DECLARE_DYNCREATE(CPFL_Bar_Signals_Video_Monitor)
public:
    CPFL_Bar_Signals_Video_Monitor();
};

class CPFL_Bar_Signals_Video_Recall : public CPFL_Bar_Signals_Video {
    DECLARE_DYNCREATE(CPFL_Bar_Signals_Video_Recall)
public:
    CPFL_Bar_Signals_Video_Recall();
};
