#pragma once
// The program-wide broadcast: one synchronous call hands an update code
// and five values to the object tree, the main frame's trees, side-bar
// views and page views, the main frame itself, the child frames' bars and
// every open program dialog, in that order. Every receiver gets every code
// and ignores what it does not handle. The windows register themselves
// here when they are created and unregister when they are destroyed; a
// receiver may unregister (itself or another) from inside its handler.

#include "platform/base/WinTypes.h"

#include <vector>

class CBroadcastReceiver {
public:
    virtual ~CBroadcastReceiver() = default;
    virtual void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                             INT_PTR nValue5) = 0;
};

// A child frame of the main frame, as the broadcast reaches it.
class CBroadcastFrame {
public:
    struct Bar {
        CBroadcastReceiver* pReceiver = nullptr;
        int nMaskA = 0; // group masks the bar's class gives it
        int nMaskB = 0;
    };

    virtual ~CBroadcastFrame() = default;
    // TRUE for the person-file and race-file frames, whose page views the
    // broadcast reaches.
    virtual BOOL HasPageViews() const = 0;
    // The views of the frame's view splitter, in the splitter's order.
    virtual void CollectPageViews(std::vector<CBroadcastReceiver*>& views) = 0;
    // The frame's bars, in list order.
    virtual void CollectBars(std::vector<Bar>& bars) = 0;
    virtual void RecalcLayout(BOOL bNotify) = 0;
};

// Update codes with a name; the others are plain numbers of their senders.
enum : int {
    UPD_SETUP_CHANGED = 10,
    UPD_DATABASE_CHANGED = 11,
    UPD_DEVICE_DELETING = 13,
    UPD_DEVICE_REMOVED = 15,
    // To the main frame's docking bars: a page let the mouse go over a bar.
    UPD_BAR_MOUSE_RELEASED = 16,
    UPD_APPLY_BAR_SETUP = 17,
    UPD_ZONES_EDITED = 20,
    UPD_SIGNAL_VIEW_READY = 50,
    UPD_FILE_OPENED = 51,
    UPD_FRAME_CLOSED = 52,
    UPD_ANALYSIS_MODE_CHANGED = 100,
    // A run over a recorded interval finished without a break.
    UPD_ANALYSIS_FINISHED = 101,
    UPD_CURSOR_MOVED = 200,
    UPD_SIGNALS_SCROLLED = 201,
    UPD_VIEWS_REFRESH = 202,
    UPD_SIGNALS_ZOOMED = 203,
    UPD_SIGNALS_AMPLITUDE = 204,
    UPD_SIGNALS_FILTER = 205,
    UPD_SIGNAL_SELECTED = 206,
    UPD_AMSTAT_CHANGED = 250,
    UPD_AMGRAPH_SELECTED = 261,
    UPD_AMGRAPHS_EDITED = 262,
    UPD_AMGRAPH_SOLO_MODULE = 263,
    UPD_AMGRAPH_SCROLLED = 264,
    UPD_AMGRAPH_AMPLITUDE = 265,
    UPD_AMGRAPH_ZOOMED = 266,
    UPD_AMGRAPH_FILTER = 267,
    UPD_AMXYPLOT_SELECTED = 271,
    UPD_AMXYPLOTS_EDITED = 272,
    UPD_AMXYPLOT_AMPLITUDE = 275,
    UPD_POLAR_SELECTED = 281,
    UPD_XYPLOT_SELECTED = 290,
    UPD_XYPLOTS_EDITED = 291,
    UPD_SESSIONS_CHANGED = 300,
    UPD_SESSION_RELOADED = 301,
    UPD_SESSION_SELECTED = 303,
    UPD_INTERVAL_ADDED = 400,
    UPD_INTERVALS_REBUILT = 401,
    UPD_INTERVAL_RENAMED = 402,
    UPD_INTERVAL_SELECTED = 404,
    UPD_INTERVALS_EDITED = 405,
    UPD_INTERVAL_PICKED = 406,
    UPD_COMPUTER_RACES_EDITED = 550,
    UPD_VIEW_ACTIVATED = 600,
    UPD_VIEW_DEACTIVATED = 601,
    UPD_PAGE_SWITCHED = 602,
    UPD_VIEW_RESIZED = 603,
    UPD_SIGNAL_COLOUR_CHANGED = 700,
    UPD_SIGNAL_UNITS_CHANGED = 701,
    UPD_ANALYSIS_SETUP_CHANGED = 801,
    UPD_MONITOR_STARTED = 802,
    UPD_MONITOR_STOPPED = 803,
    UPD_STROKE_ENDED = 805,
    // The detector reported a half stroke: the second half of the revolution begins.
    UPD_HALF_STROKE = 806,
    UPD_GOTO_STROKE = 807,
    UPD_ANALYSIS_TABLE_FILLED = 810,
    UPD_VIDEOS_EDITED = 1000,
    UPD_VIDEOS_DELETED = 1001,
    // Races.
    UPD_RACE_FILE_OPENED = 10001,
    UPD_RACE_FRAME_CLOSED = 10002,
    UPD_RACE_START = 10003,
    UPD_RACE_IDLE_CHECK = 10004,
    UPD_RACE_VIEW_ACTIVATED = 10050,
    UPD_RACE_VIEW_DEACTIVATED = 10051,
    UPD_RACE_PARAMETERS_EDITED = 10101,
    UPD_RACE_MODULES_EDITED = 10103,
    UPD_RACER_SELECTION_ON = 10105,
    UPD_RACER_SELECTION_OFF = 10106,
    UPD_RACE_COLOURS_CHANGED = 10550,
    UPD_RACE_ROW_HEIGHT_CHANGED = 10552,
    UPD_RACE_MONITOR_VIEW_READY = 10570,
    UPD_RACE_RESET = 10571,
    UPD_RACE_COUNTDOWN = 10573,
    UPD_RACE_COUNTDOWN_TICK = 10574,
    UPD_RACE_POSITIONS = 10575,
    UPD_RACE_POSITIONS_SENT = 10576,
    UPD_RACE_GO = 10577,
    UPD_RACE_STOPPED = 10578,
    UPD_RACE_ALL_FINISHED = 10579,
    UPD_RACER_FINISHED = 10580,
    UPD_RACE_RECALL_VIEW_READY = 10590,
    UPD_RACE_DOCUMENT_CLOSING = 10591,
    UPD_REPLAY_TICK = 10592,
    UPD_REPLAY_STARTED = 10593,
    UPD_REPLAY_STOPPED = 10594,
    UPD_REPLAY_ALL_FINISHED = 10595,
    UPD_REPLAY_RACER_FINISHED = 10596,
    UPD_RACE_REPORT_REFRESH = 10600,
    UPD_RACE_REPORT_SCROLLED = 10601,
    UPD_RACE_WINDOW_MOVED = 10610,
    UPD_RACE_PAGE_SWITCHED = 10665,
    UPD_RACE_PAGES_REPAINT = 10801,
    // Activity values of a monitored rider arrived.
    UPD_ACTIVITY_VALUE = 11013,
};

// The whole broadcast. The common call passes FALSE, -1, -1: the active
// frame only, every bar.
void BroadcastUpdate(BOOL bAllFrames, int nBarMaskA, int nBarMaskB, int nCode, INT_PTR nValue1 = 0,
                     INT_PTR nValue2 = 0, INT_PTR nValue3 = 0, INT_PTR nValue4 = 0, INT_PTR nValue5 = 0);
// The main frame side alone: trees, side-bar views, page views, the frame.
void BroadcastToFrames(BOOL bAllFrames, int nCode, INT_PTR nValue1 = 0, INT_PTR nValue2 = 0, INT_PTR nValue3 = 0,
                       INT_PTR nValue4 = 0, INT_PTR nValue5 = 0);
// The child frames' bars alone. Both masks 0 reach no bar; both -1 every
// bar; otherwise a bar whose masks meet the arguments.
void BroadcastToFrameBars(BOOL bAllFrames, int nBarMaskA, int nBarMaskB, int nCode, INT_PTR nValue1 = 0,
                          INT_PTR nValue2 = 0, INT_PTR nValue3 = 0, INT_PTR nValue4 = 0, INT_PTR nValue5 = 0);
// The open dialogs alone, from the most recently opened to the first.
void BroadcastToDialogs(int nCode, INT_PTR nValue1 = 0, INT_PTR nValue2 = 0, INT_PTR nValue3 = 0,
                        INT_PTR nValue4 = 0, INT_PTR nValue5 = 0);

// Forwards to the main frame, which shows its docking bars for the state.
void ShowMainFrameBarsForState(int nDocumentKind, int nReserved1, int nViewType, int nReserved2);

// The main menu and toolbar resources of the current working mode. An
// unknown mode is first set to 2 by the menu look-up (not by the toolbar's).
UINT GetWorkingModeResourceId();
UINT GetWorkingModeToolbarId();

// --- Receivers ----------------------------------------------------------

// The five trees of the main tree bar, in broadcast order.
enum class BroadcastTree { Morvex, PersonalDirectories, RaceDirectories, ActivityDirectories, Tables, Count };

// Each setter takes null to clear.
void SetBroadcastTree(BroadcastTree tree, CBroadcastReceiver* pReceiver);
void SetBroadcastPropertiesBarView(CBroadcastReceiver* pReceiver);
void SetBroadcastAnalysesBarView(CBroadcastReceiver* pReceiver);
// The main frame's own reaction, last on the main frame side.
void SetBroadcastMainFrame(CBroadcastReceiver* pReceiver);

// The main frame's child frames, in the order they were added, and the
// active one (null when none, or when it is not one of them).
void AddBroadcastFrame(CBroadcastFrame* pFrame);
void RemoveBroadcastFrame(CBroadcastFrame* pFrame);
void SetActiveBroadcastFrame(CBroadcastFrame* pFrame);

// Open program dialogs: added when initialised, removed when destroyed.
void AddBroadcastDialog(CBroadcastReceiver* pDialog);
void RemoveBroadcastDialog(CBroadcastReceiver* pDialog);
