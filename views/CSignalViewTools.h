#pragma once
// What the signal view's tool dialogs (go to a time, move the signals)
// ask of the view they work on. The signals page implements it; tests
// may implement it on a plain window.

class CMOPFL;
class CMOPFL_Session;
class CWnd;

class CSignalViewTools {
public:
    virtual ~CSignalViewTools() = default;

    // The view window: the dialogs' owner, repainted after a change.
    virtual CWnd* GetToolsWnd() = 0;
    virtual CMOPFL* GetToolsFile() const = 0;
    // The shown session, or null.
    virtual CMOPFL_Session* GetToolsSession() const = 0;
    // Half-seconds per scroll step (1, 2, 4 or 10).
    virtual int GetZoomStep() const = 0;
    virtual int GetScrollPosition() const = 0;
    virtual int GetLargestScrollPosition() const = 0;
    // Moves to the position and sets the view's scroll bar to it, redrawn.
    virtual void SetScrollPosition(int nPosition) = 0;
    // Redraws the signals with their current display offsets.
    virtual void RepaintSignals() = 0;
};
