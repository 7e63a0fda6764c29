#pragma once
// The per-stroke parameters of a personal file. The analysis helper binds
// each one to its per-sample state, steps it once per analysed sample, and
// at each stroke end (in time mode each time-window end) the parameter
// commits one value to its module, keeping the running average and the
// maximum and minimum with their stroke numbers.
//
// The members (CMOPAM_*) are created by type id from the module key. Those
// that compute override Step and the operations their quantity needs; the
// others only commit, so their module holds one invalid entry per stroke.

#include "platform/base/CArray.h"
#include "session/analysis/CMOAM.h"

class CMOPFL_SignalContainer;

using CAnalyseRawValues = CArray<SHORT, SHORT>;
using CAnalyseContainers = CArray<CMOPFL_SignalContainer*, CMOPFL_SignalContainer*>;

// The calibrated samples of one step, a channel each, as the first member
// that read a channel calibrated it: the members sharing an input
// calibrate it once. The helper opens them only while it steps (when the
// raw values and containers stay as they are) and drops them each step;
// outside a step every read calibrates.
struct CAnalyseStepInputs {
    struct Entry {
        bool bValid = false;
        double dValue = 0.0;
    };
    Entry* pEntries = nullptr;  // null outside a step
    INT_PTR nEntries = 0;
};

// View types of SupportsView, one bit each.
enum : ULONGLONG {
    PAM_VIEW_SIGNALS = 1,
    PAM_VIEW_REPORT = 2,
    PAM_VIEW_AMSTAT = 4,
    PAM_VIEW_AMGRAPH = 8,
    PAM_VIEW_AMXYPLOT = 16,
    PAM_VIEW_POLAR = 32,
    PAM_VIEW_XYPLOT = 64,
};

class CMOPAM : public CMOAM {
    DECLARE_DYNAMIC(CMOPAM)

public:
    static constexpr int ViewTypeCount = 7;

    // nUpdateKind: AM_UPDATE_TIME or AM_UPDATE_STROKE; nInputs: the input
    // components the class needs.
    CMOPAM(int nTypeId = 0, int nUpdateKind = AM_UPDATE_STROKE, int nInputs = 0);

    // Takes the helper's time-mode switch, detector word, raw values and
    // containers.
    void BindContext(CAnalyseHelper* pHelper) override;
    // The sample period and the step factor of the window type: a monitor
    // file's live record, or one, five or ten base samples in recall.
    void BindInputs(CInitValues* pInitValues) override;
    // Commits when the detector says so.
    void Step() override;
    // Any detector flag: what a member whose Step only commits answers
    // from GetStepFlags.
    static constexpr int AnyDetectorFlags = PERIODE_START | PERIODE_MIDDLE | PERIODE_END | PERIODE_FIRST_END |
                                            PERIODE_TIME_TICK | PERIODE_TIME_FIRST;
    // Records a 1001 error and answers FALSE when the bound inputs are not
    // the number the class needs.
    BOOL ReportBadComponents() override;
    // The base reset, then every value invalid and no stroke numbers.
    void Reset() override;
    BOOL SupportsView(ULONGLONG nViewType) const override;

    // --- Added operations ---
    // The mean of the finite stroke values so far.
    virtual void UpdateAverage();
    // Maximum and minimum with their stroke numbers, the average, then the
    // current value into the module's values.
    virtual void CommitStroke();

    int GetStepFactor() const { return m_nStepFactor; }
    double GetLeverFactor() const { return m_dLeverFactor; }
    // Sample time step: the time between two analysed samples.
    double GetTimeStep() const { return m_nStepFactor * m_dSamplePeriod; }
    // The stroke count so far: the number of values the module holds.
    int GetStrokeCount() const;

protected:
    // --- What the computing members share ---
    // The detector word of this step and the commit rule.
    int DetectorFlags() const { return m_pDetectorFlags != nullptr ? *m_pDetectorFlags : 0; }
    BOOL IsTimeMode() const { return m_pTimeMode != nullptr && *m_pTimeMode != 0; }
    BOOL CommitDue() const;
    // The stroke ending now began at the start of the run, mid-stroke.
    BOOL IsCutStrokeEnd() const;
    // The calibrated value of input k (offset subtracted) through the
    // input's container; the invalid value without one. An input index
    // outside the helper's arrays throws the array's range error.
    double InputValue(int nInput) const
    {
        // Most reads in a step find the channel calibrated already.
        if (m_pStepInputs != nullptr && m_pStepInputs->pEntries != nullptr && nInput >= 0 &&
            nInput < m_inputIndices.GetSize()) {
            const auto nIndex = static_cast<INT_PTR>(m_inputIndices.GetData()[nInput]);
            if (nIndex < m_pStepInputs->nEntries && m_pStepInputs->pEntries[nIndex].bValid)
                return m_pStepInputs->pEntries[nIndex].dValue;
        }
        return TakeInputValue(nInput);
    }
    // InputValue the first time in a step, or outside one.
    double TakeInputValue(int nInput) const;
    // The same, calibrated afresh.
    double CalibratedInput(int nInput) const;
    CMOPFL_SignalContainer* InputContainer(int nInput) const;
    // Binds the first and second input containers from the helper.
    void BindInputContainers();
    // [PAMSPARAMETERS] AMP_FORCE_MARGINE of the file's sub-device.
    double LoadForceMargin() const;
    // The factor the force of a lever sensor (input 0, sub-group 1 or 2)
    // is scaled by to the pedal, from the lever lengths of the file's
    // special fields; 1 for every other force. Needs the bound containers.
    double ReadLeverFactor() const;
    // Stroke duration of n_all analysed samples in seconds.
    double StrokeDuration(int nAllSamples) const { return (nAllSamples * m_nStepFactor) * m_dSamplePeriod; }

    BOOL m_viewFlags[ViewTypeCount] = {};
    int m_nStepFactor = 1;
    const int* m_pTimeMode = nullptr;
    const int* m_pDetectorFlags = nullptr;
    const CAnalyseRawValues* m_pRawValues = nullptr;
    const CAnalyseContainers* m_pContainers = nullptr;
    const CAnalyseStepInputs* m_pStepInputs = nullptr;
    CMOPFL_SignalContainer* m_pInputContainer1 = nullptr;
    CMOPFL_SignalContainer* m_pInputContainer2 = nullptr;
    double m_dLeverFactor = 1.0;
};

// Shared rules of the computing members.
namespace PAMRules {
// 2π as the members compute with it.
inline constexpr double TwoPi = 6.283185307179586;
// Circumference of the crank circle in metres for a radius in millimetres.
inline double Circumference(double dRadiusMm) { return dRadiusMm / 1000.0 * TwoPi; }
// The longest stroke the analysis takes: 30 revolutions per minute.
inline constexpr double LongestStrokeSeconds = 2.0;
// 0.25 s to 2.0 s, both included: 30 to 240 revolutions per minute.
inline bool IsValidStrokeDuration(double dSeconds) { return dSeconds >= 0.25 && dSeconds <= LongestStrokeSeconds; }
// Bike speed in km/h of a power in watts.
double BikeSpeed(double dPower);
// Energy in kcal of a power held for a time in seconds; 0 for a power of 0.
double EnergyKcal(double dPower, double dSeconds);
// A force sample counts when it reaches the margin; NaN never does.
inline bool CountsAsForce(double dForce, double dMargin) { return dForce >= dMargin; }
} // namespace PAMRules

// The collection node of the per-stroke parameters.
class CMOPAMs : public CMorvexObj {
    DECLARE_DYNCREATE(CMOPAMs)

public:
    static constexpr int TypeId = 9000;
    CMOPAMs() : CMorvexObj(TypeId) {}
};
