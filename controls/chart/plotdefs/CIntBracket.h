#pragma once
// The interval brackets of the signals page: a start bracket opening to the
// right and an end bracket opening to the left, each labelled with the
// interval's position in the session's list. With interval editing on, the
// user drags a bracket to move that edge, or presses on free space and drags
// to create a new interval. While dragging, only the dragged bracket is
// redrawn: its lines by XOR and its label over a saved patch of the page, so
// the signals are not painted again on every move.

#include "platform/base/WinTypes.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"

#include <functional>

class CPFLSignalsPageAccess;
class CMOPFL_Session;
class CMOPFL_Interval;

// The cursor over an interval edge (and over a cross-hair cursor's line).
inline constexpr UINT IntBracketEdgeCursorId = 3601;

// The auto-scroll waits go through this; tests record them instead of sleeping.
using IntBracketWaitFunction = std::function<void(DWORD nMilliseconds)>;
// An empty function puts back the real sleep.
void SetIntBracketWaitFunction(IntBracketWaitFunction wait);

class CIntBracket {
public:
    // What DrawDragFeedback does.
    enum : int { FeedbackErase = 1, FeedbackDraw = 2, FeedbackBoth = 3 };
    // The patch under the feedback label.
    static constexpr int LabelPatchWidth = 60;
    static constexpr int LabelPatchHeight = 40;
    static constexpr int NoFeedback = -10000;

    explicit CIntBracket(CPFLSignalsPageAccess* pPage);
    virtual ~CIntBracket();
    CIntBracket(const CIntBracket&) = delete;
    CIntBracket& operator=(const CIntBracket&) = delete;

    // The page's first reaction to a left press: TRUE when an edge drag starts.
    BOOL BeginEdgeDrag(int x, int y);
    // The page's last reaction to a left press: -1 or 1 when x lies before or
    // after the shown range (nothing armed), else the sample at x.
    int StartNewInterval(int x, int y);
    // Mouse move: TRUE when handled (the page then shows the working copy).
    BOOL Drag(int x, int y);
    // Run by Drag while a press on free space is pending.
    void CreateInterval(int x, int y);
    // Mouse release: TRUE when an interval changed (the page repaints).
    BOOL EndDrag(int x, int y);

    // One bracket with the context's current pen.
    void DrawBracket(CDC* pDC, int x, int nNumber, BOOL bStartEdge) const;
    // XOR feedback of the dragged bracket (FeedbackErase, FeedbackDraw, FeedbackBoth).
    BOOL DrawDragFeedback(int x, int y, int nWhat);
    // The page calls it after it painted.
    BOOL RedrawDragFeedback();

    BOOL IsDragging() const { return m_bDragging; }
    // Set by the page while the mouse rests on an interval edge.
    void SetArmed(BOOL bArmed) { m_bArmed = bArmed; }
    BOOL IsArmed() const { return m_bArmed; }
    BOOL IsNewPending() const { return m_bNewPending; }
    // The dragged interval's copy, which the page shows in its properties pane.
    CMOPFL_Interval* GetWorkingCopy() const { return m_pWorkingCopy; }
    CMOPFL_Interval* GetInterval() const { return m_pInterval; }
    int GetFeedbackX() const { return m_nFeedbackX; }

private:
    void ClearState();
    int ClientRight() const;
    int ClientBottom() const;
    // Scrolls one step when x nears an edge; TRUE when the page scrolled.
    BOOL AutoScroll(int x);
    CMOPFL_Session* Session() const;

    BOOL m_bLabelSaved = FALSE;
    BOOL m_bArmed = FALSE;
    BOOL m_bNewPending = FALSE;
    BOOL m_bCreated = FALSE;
    BOOL m_bScrolling = FALSE;
    int m_nLabelNumber = -1;
    int m_nLastX = -1;
    int m_nPressSample = -1;
    BOOL m_bStartEdge = FALSE;
    CMOPFL_Interval* m_pWorkingCopy = nullptr;
    CPFLSignalsPageAccess* m_pPage = nullptr;
    CDC m_OffscreenDC;
    CBitmap m_BackupBitmap;
    CMOPFL_Interval* m_pInterval = nullptr;
    BOOL m_bDragging = FALSE;
    int m_nFeedbackX = NoFeedback;
    // The edge whose shape is drawn at the feedback x.
    BOOL m_bFeedbackStartEdge = FALSE;
};
