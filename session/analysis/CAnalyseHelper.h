#pragma once
// The analysis engine of one personal file. Every personal-file document
// owns one; an export builds a temporary one. It holds each channel's
// current sample in three forms, which the per-stroke parameters read
// through pointers taken when they are bound, the detection settings, and
// the per-sample step: the stroke detector of every module list, the
// periods' end flags, and the Step of every active parameter.
//
// The live road: the monitor view writes a record into the arrays and
// calls AnalyseSample(-1, ...); the recorded-interval runs call the same
// step for each analysed sample.

#include "model/CMorvexObj.h"
#include "platform/base/CArray.h"
#include "platform/base/WinTypes.h"
#include "session/analysis/CMOPAM.h"
#include "session/analysis/CPeriodesBarsHelper.h"
#include "session/analysis/CPeriodesHelper.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

class CAnalysisGrid;
class CDC;
class CMOPFL;
class CMOPFL_AnalyseModule;
class CMOPFL_AnalyseModules;
class CMOPFL_Interval;
class CWnd;

// The time of the analysed sample: seconds since 1970 and milliseconds
// (live the wall clock, in runs the sample's time), with the time zone and
// daylight flag of the clock.
struct CAnalyseTime {
    LONGLONG time = 0;
    WORD millitm = 0;
    SHORT timezone = 0;
    SHORT dstflag = 0;
};

class CAnalyseHelper {
public:
    CAnalyseHelper();
    virtual ~CAnalyseHelper();

    CAnalyseHelper(const CAnalyseHelper&) = delete;
    CAnalyseHelper& operator=(const CAnalyseHelper&) = delete;

    // Attaches the file: its module lists and its periods.
    void SetDocumentFile(CMOPFL* pFile);
    // Sizes the four per-channel arrays; the step never resizes them.
    void SetChannelCount(int nChannels);
    // Stroke or time mode and the detection type for the next analysis.
    // nAnalysisType 255 takes Setup_Analysis_Type (0 time mode, 1 stroke
    // mode); nWindowSeconds below 1 takes Setup_Analysis_TimeMode_TimeFilter.
    void ConfigureAnalysis(int nAnalysisType, int nWindowSeconds, int nDetectionType);
    // Binds every module's parameter to this helper; answers 0.
    int BindParameters();
    // Resets the periods, relinks the periods bars of the signals page and
    // resets and binds the file's first module list.
    void ResetAnalysis();
    // Recounts the zone histogram of every module that has zones.
    void RecountZones();
    // One analysed sample: nSample -1 live (wall-clock time) or the sample
    // index of a run. The masks get a bit per group and sub-group that had
    // an event. Answers the flags of the last event of this sample, 0 when
    // none.
    int AnalyseSample(int nSample, CPeriodesHelper* pPeriodes, int* pGroupMask, int* pSubGroupMask, BOOL bLast);

    // The detection-type code of a period-search key (any case), -1 unknown.
    static SHORT GetPeriodeSearchTypeCode(LPCTSTR lpszKey);

    // --- What the parameters bind to ---
    const int* GetTimeModeSwitch() const { return &m_bTimeMode; }
    const int* GetDetectorFlagsWord() const { return &m_nDetectorFlags; }
    const CAnalyseRawValues& GetRawValues() const { return m_rawValues; }
    const CAnalyseContainers& GetContainers() const { return m_containers; }
    const CAnalyseStepInputs& GetStepInputs() const { return m_stepInputs; }

    // The ESC watcher: a worker that sets break requested and broken when
    // the state of ESC changes while a run or a table fill holds the GUI
    // thread. Start answers FALSE when one is running already; stop wakes
    // it at once and waits for it to end.
    BOOL StartEscWatcher();
    void StopEscWatcher();
    BOOL IsBreakRequested() const { return m_bBreakRequested.load() != 0; }
    BOOL IsBroken() const { return m_bBroken.load() != 0; }

    // --- Runs over recorded intervals ---
    // Command 1 runs the analysis over the interval; other commands do nothing.
    void RunAnalysisCommand(int nCommand, int nAnalysisType, int nWindowSeconds, const CMOPFL_Interval* pInterval);
    // Analyses the interval's samples of its session through AnalyseSample,
    // records the periods of every group and sub-group and recounts the
    // zones; ESC breaks it and clears the analysis. nAnalysisType 255 and
    // nWindowSeconds below 1 take the settings, as ConfigureAnalysis does.
    void RunAnalysis(int nAnalysisType, int nWindowSeconds, const CMOPFL_Interval* pInterval);
    // The sample a run analyses.
    int GetCurrentSample() const { return m_nCurrentSample; }

    CMOPFL* GetFile() const { return m_pFile; }
    CPeriodesHelper& GetPeriodes() { return m_periodes; }
    CPeriodesBarsHelper& GetPeriodesBars() { return m_periodesBars; }
    const CMorvexObjArray& GetModuleLists() const { return m_moduleLists; }
    BOOL IsReady() const { return m_bReady; }
    BOOL IsTimeMode() const { return m_bTimeMode; }
    int GetDetectionType() const { return m_nDetectionType; }
    int GetTimeWindow() const { return m_nTimeWindow; }
    int GetLastEventFlags() const { return m_nLastEventFlags; }
    // Whether the members' restart of this sample ends a stroke cut by the
    // start of a run from the first sample (the detector reported an end).
    BOOL IsCutStrokeEnd() const { return m_bCutStrokeEnd; }
    int GetDetectorFlags() const { return m_nDetectorFlags; }
    const CAnalyseTime& GetTime() const { return m_time; }

    // --- The analysis table, the statistics grid and the status lines ---
    // The table's columns: one per module of the file's first module list
    // with Analyse and AnalyseActive, headed by its short name and unit.
    // With bClearOnly, or without a file, the grid gets no columns.
    void SetupAnalysisTable(CAnalysisGrid* pGrid, BOOL bClearOnly);
    // One row per stored value, then the average row; a table above
    // 500000 cells asks first. Yes, or ESC while it fills, leaves no rows
    // and clears the analysis. Broadcasts UPD_ANALYSIS_TABLE_FILLED either
    // way. The interval plays no part: the modules hold its values.
    void FillAnalysisTable(CAnalysisGrid* pGrid, CMorvexObj* pInterval, BOOL bZoneColouring);
    // The row headed "Avr.:" with each module's average.
    void AppendAverageRow(CAnalysisGrid* pGrid, BOOL bZoneColouring);
    // The columns "Min", "Avr", "Max".
    void SetupStatisticsGrid(CAnalysisGrid* pGrid);
    // One row per analysed module: minimum and maximum with their strokes,
    // and the average.
    void FillStatistics(CAnalysisGrid* pGrid, BOOL bZoneColouring);
    // The status lines of the analysis side view, in the shared small font
    // on a transparent background at (x, y) with the given text alignment.
    void DrawAnalysisStateLine(CDC* pDC, int x, int y, UINT nAlign);
    void DrawAnalysisModeLine(CDC* pDC, int x, int y, UINT nAlign);
    void DrawAnalysisSpeedLine(CDC* pDC, int x, int y, UINT nAlign);
    // Draws nothing while no file is attached.
    void DrawZonesTypeLine(CDC* pDC, int x, int y, UINT nAlign, BOOL bZonesOn);

    // --- Fields, in the order of the data model ---
    // Written by the monitor view (or a run) before each step.
    CArray<float, float> m_calibratedValues;
    CArray<SHORT, SHORT> m_zeroedValues;
    CAnalyseRawValues m_rawValues;
    CAnalyseContainers m_containers;  // not owned

protected:
    void CollectModuleLists();
    void WatchEscape(bool bDownAtStart);

    // What the step walks, taken from the module lists once they are bound
    // instead of on every sample: per list, the modules analysed in this
    // mode in tree order, cut where one runs its sub-group's detector (the
    // first module of each). A segment's detector sets the flags every
    // module up to the next one sees; a module whose parameter needs a
    // flag (GetStepFlags) is left out while there is none, so a segment
    // also lists the parameters stepped on every sample. Binding, a reset,
    // a new file and a new configuration drop it; so does any module made,
    // destroyed or given a new parameter, or a list whose size changed.
    struct StepModule {
        CMOAM* pParameter = nullptr;
        int nStepFlags = -1;  // -1 every sample
    };
    struct StepSegment {
        bool bDetects = false;
        int nGroup = 0;
        int nSubGroup = 0;
        int nChannelA = -1;  // periode signal of kind 1, -1 none
        int nChannelB = -1;  // kind 2
        size_t nFirstModule = 0, nEndModule = 0;  // in m_stepModules
        size_t nFirstEvery = 0, nEndEvery = 0;    // in m_stepEverySample
    };
    struct StepList {
        CMOPFL_AnalyseModules* pList = nullptr;
        int nChildren = 0;
        size_t nFirstSegment = 0, nEndSegment = 0;
    };
    void InvalidateStepPlan() { m_bStepPlanValid = false; }
    BOOL IsStepPlanCurrent() const;
    void BuildStepPlan();

    BOOL m_bReady = FALSE;
    // Set by the ESC watcher thread while a run polls them.
    std::atomic<int> m_bBreakRequested{0};
    std::atomic<int> m_bBroken{0};
    // The watcher runs while m_bWatching is set; clearing it under the
    // mutex and notifying wakes it at once.
    std::thread m_watcher;
    std::mutex m_watchMutex;
    std::condition_variable m_watchWake;
    bool m_bWatching = false;
    int m_nCurrentSample = 0;
    int m_bTimeMode = 0;
    int m_nDetectionType = 0;
    int m_nTimeWindow = -1;
    int m_nLastEventFlags = 0;
    BOOL m_bCutStrokeEnd = FALSE;
    int m_nDetectorFlags = 0;
    CAnalyseTime m_time;
    CWnd* m_pActiveView = nullptr;  // not owned
    CMOPFL* m_pFile = nullptr;      // not owned
    CPeriodesHelper m_periodes;
    CPeriodesBarsHelper m_periodesBars;
    CMorvexObjArray m_moduleLists;  // not owned
    std::vector<StepList> m_stepLists;
    std::vector<StepSegment> m_stepSegments;
    std::vector<StepModule> m_stepModules;
    std::vector<CMOAM*> m_stepEverySample;
    bool m_bStepPlanValid = false;
    unsigned m_nStepPlanStamp = 0;
    // One entry a channel, sized with the arrays; open while AnalyseSample steps.
    std::vector<CAnalyseStepInputs::Entry> m_stepEntries;
    CAnalyseStepInputs m_stepInputs;
};
