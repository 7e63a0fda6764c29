#pragma once
// The analysis modules of a personal-file person and the stroke detector.
//
// Every person owns one CMOPFL_AnalyseModules list: one CMOPFL_AnalyseModule
// per per-stroke parameter configured for the bike model and the person's
// detector group, and the group periods of that group. The list also holds
// the stroke detector: sixteen independent channels (the sub-groups of the
// list's group) that watch one or two input signals sample by sample and
// report, as PeriodeFlags bits, where a period (one pedal revolution)
// starts, reaches its middle and ends.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "session/CMOAnalyseModule.h"
#include "session/PFLNodeAccess.h"

#include <atomic>

class CDaoRecordset;

// Result bits of DetectStroke, combined by bitwise or.
enum PeriodeFlags : int {
    PERIODE_START = 1,
    PERIODE_MIDDLE = 2,
    PERIODE_END = 4,
    // An end that is the first since a reset that marked the first period
    // incomplete; reported instead of PERIODE_END.
    PERIODE_FIRST_END = 8,
    PERIODE_TIME_TICK = 16,
    PERIODE_TIME_FIRST = 32,
};
// Callers act on a sample whose result has any of these bits.
constexpr int PeriodeActionMask = 0x3E;

// Detection-type codes (PeriodeSearchTypeCode, session/CMOPFL.h).
enum : int {
    PER_INCREMENT = 1,
    PER_INCREMENT_PAUSE = 2,
    PER_MINMAX = 3,
    PER_MAXMIN = 4,
    PER_MAXMIN_RAWSAMP = 5,
    PER_LEVEL_INC = 7,
};

// What a personal-file module asks of its per-stroke parameter object while
// it configures it. The parameter classes implement this beside
// CAnalyseParameterAccess; a parameter without it is left unconfigured.
class CPFLParameterSetup {
public:
    virtual ~CPFLParameterSetup() = default;
    virtual void SetAnalyseModule(CMOAnalyseModule* pModule) = 0;
    // The parameter's own settings for the configuration value and window type.
    virtual void LoadSettings(int nValue, ULONGLONG nWindowType) = 0;
    // Input channels by transfer-signal position, in the order appended.
    virtual void AddInputChannel(int nPosition) = 0;
    virtual double ValueAt(int nArg1, int nArg2) = 0;
};

// --- CMOPFL_AnalyseModule -------------------------------------------------------

class CMOPFL_AnalyseModule : public CMOAnalyseModule, public CPFLAnalyseModuleAccess {
    DECLARE_DYNCREATE(CMOPFL_AnalyseModule)

public:
    static constexpr int TypeId = 3420;

    CMOPFL_AnalyseModule();
    ~CMOPFL_AnalyseModule() override;

    // Configures the module from the current row of the [PAMSTODEVICE] set
    // (a CMPA_PAMsToDeviceSet) and its [PAMS] row. FALSE when a component
    // of the ComponentsList is not recorded by the file; the error list then
    // holds the reason.
    BOOL LoadFromDeviceRow(int nValue, CMorvexObj* pPerson, CDaoRecordset* pSet) override;
    CString GetCaption(BOOL bName, BOOL bShortName, BOOL bUnit) const override;
    // Writes Color, SkillZonesActive and ZonesAllowed back to the module's
    // [PAMSTODEVICE] row; the personal file's tables are not touched.
    int Save() override;
    // Every configuration field, a copy of the parameter object, then the base.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // --- Added operations, in slot order ---
    virtual double ValueAt(int nArg1, int nArg2);
    // The Visual...Active flag of one view type (1, 2, 4, ... 64); 0 for any
    // other value, combinations included.
    virtual BOOL GetViewFlag(ULONGLONG nViewType) const;

    CString GetDescriptionHtml() const;

    // Changes whenever a module is made or destroyed or given its
    // parameter object: what caches modules or parameters checks it.
    static unsigned GetLifetimeStamp() { return s_nLifetimeStamp.load(std::memory_order_relaxed); }

    // --- CPFLAnalyseModuleAccess ---
    BOOL IsAnalysed() const override { return m_bAnalyse; }
    int GetValuesCount() const override { return GetValueCount(); }

    // --- Fields, in the order of the configuration ---
    CString m_strCaptionWithUnit;
    int m_nSize = 0;
    int m_nRow = 0;
    int m_nFilter = 0;
    int m_nColumn = 0;
    BOOL m_bDisplay = FALSE;
    BOOL m_bDisplayActive = FALSE;
    BOOL m_bAnalyse = FALSE;
    BOOL m_bAnalyseActive = FALSE;
    BOOL m_bVisualSignalsActive = FALSE;
    BOOL m_bVisualReportActive = FALSE;
    BOOL m_bVisualAMStatActive = FALSE;
    BOOL m_bVisualAMGraphActive = FALSE;
    BOOL m_bVisualAMXYPlotActive = FALSE;
    BOOL m_bVisualPolarActive = FALSE;
    BOOL m_bVisualXYPlotActive = FALSE;
    BOOL m_bRangesComponent = FALSE;
    CString m_strAverageAM;
    CString m_strTotalAM;
    BOOL m_bAnalyseTypePeriode = FALSE;
    BOOL m_bAnalyseTypeTime = FALSE;
    BOOL m_bTotalAverage = FALSE;
    CString m_strParameterKey;
    CString m_strXMLName;
    CString m_strComponentsList;
    // The only values written back.
    BOOL m_bZonesAllowed = FALSE;
    BOOL m_bSkillZonesActive = FALSE;

private:
    static void ChangeLifetimeStamp() { s_nLifetimeStamp.fetch_add(1, std::memory_order_relaxed); }
    static inline std::atomic<unsigned> s_nLifetimeStamp{0};
};

// --- CMOPFL_AnalyseModules ------------------------------------------------------

class CMOPFL_AnalyseModules : public CMOAnalyseModules {
    DECLARE_DYNCREATE(CMOPFL_AnalyseModules)

public:
    static constexpr int TypeId = 3310;
    static constexpr int ChannelCount = 16;

    CMOPFL_AnalyseModules();

    // CMOII_AnalyseModules {group}: stores the group and creates the modules.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Only marks the subtree not modified: the analysis run resets and binds.
    void Load(int nFlags) override;
    // The modules write their settings back into the parameters database,
    // all in one transaction there: one sync for the list, not one per
    // module, and a failure leaves none of them written.
    int Save() override;
    // Code 102 with a second value 0 recreates the modules (a configuration change).
    void Broadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                   INT_PTR nValue5) override;
    // A CMOID_PFL_AnalyseModules whose number is the group.
    BOOL Matches(const CMOID* pId) const override;
    // The detector state except the tick counters, the group, then the base.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // Replaces the modules by one per configuration row of the file's
    // sub-device and the group (rows of group 0 belong to every person).
    // A non-zero flag leaves the list not modified.
    void CreateModules(int nFlag);
    void CreateModules(int nValue, LPCTSTR lpszSubDeviceType) override { CreateModules(nValue); }

    // Before an analysis run and when monitoring starts: the detector state
    // of every channel, the spacing counters, the modules and the sample step.
    void ResetDetector();
    void ResetModules() override { ResetDetector(); }
    void ResetDetector(INT_PTR) override { ResetDetector(); }

    // Once per analysed sample, before the modules are stepped.
    void BeginSample();
    void BeginSample(INT_PTR) override { BeginSample(); }

    // The flags of one channel (the module's sub-group, 0-15) for this
    // sample. x and r are the calibrated value and the raw sample of the
    // periode signals of kind 1 and 2. Time mode cuts the run into slices of
    // nPeriod analysed samples; bForceTick marks the last sample of a run.
    // A second call for the same channel within one sample returns the
    // first call's result. A channel outside 0-15 gives 0 and a warning.
    int DetectStroke(int nChannel, int nType, BOOL bTimeMode, int nPeriod, float x1, int r1, float x2, int r2,
                     BOOL bForceTick) override;

    // Whether this sample's end closes the channel's first period of a run
    // that started at its first sample: a stroke cut by the start of the
    // recording, which no value may be taken from.
    BOOL EndsCutPeriode(int nChannel) const
    {
        return nChannel >= 0 && nChannel < ChannelCount && m_channels[nChannel].nCutEnd != 0;
    }

    // Whether the channel was evaluated since BeginSample; FALSE outside 0-15.
    BOOL IsEvaluated(int nChannel) const
    {
        return nChannel >= 0 && nChannel < ChannelCount && m_channels[nChannel].nEvaluated != 0;
    }

    // With flag 0 the number of modules whose RangesComponent is set; 0 otherwise.
    int CountRangeModules(int nFlag) const;
    int QueryDetector(INT_PTR nArg) override { return CountRangeModules(static_cast<int>(nArg)); }

    int GetGroup() const { return m_nGroup; }
    // The analysis speed factor N: 1 while monitoring, 1, 5 or 10 in a recall file.
    int GetSampleStep() const { return m_nSampleStep; }
    void SetSampleStep(int nStep) { m_nSampleStep = nStep; }
    // X: the length of one analysed sample in seconds, as the last bound
    // parameter reports it.
    double GetSampleSeconds() const { return m_dReferenceValue; }
    void SetSampleSeconds(double dSeconds) { m_dReferenceValue = dSeconds; }

private:
    struct Channel {
        int nArmed = 1;
        int nMayStart = 0;
        int nInPeriode = 1;
        float fPrevValue1 = -32767.0f;
        int nPrevRaw1 = -32767;
        float fPrevValue2 = -32767.0f;
        int nPrevRaw2 = -32767;
        int nMiddleState = 2;
        int nFirstIncomplete = 1;
        // The first period began at the run's first sample, not at an end.
        int nFirstCut = 0;
        int nCutEnd = 0;
        int nEvaluated = 0;
        int nResult = 0;
        int nTickCounter = 0;
        int nRunningMin = 32768;
        int nRunningMax = -32768;
        float fPeak = -32768.0f;
    };

    // The end of a period: 8 when the first period is still marked
    // incomplete (and clears the mark), 4 otherwise; a 4 that ends a cut
    // first period marks the sample for EndsCutPeriode.
    static int EndFlag(Channel& channel);

    int m_nEndSpacing = 0;
    int m_nMiddleSpacing = 0;
    int m_nGroup = -1;
    int m_nSampleStep = 1;
    Channel m_channels[ChannelCount];
    // Channel numbers out of range already reported since the last reset.
    DWORD m_dwWarnedChannels = 0;
};
