#pragma once
// The force, torque, power and work members of the per-stroke parameters:
// per-stroke force, torque, power and work from the calibrated pedal force,
// their running session values and their peaks. The distance, speed and
// energy members build on the same stroke sums.

#include "session/analysis/CMOPAM.h"

// The detector flags as the members read them.
namespace PAMFlags {
// A stroke ended (4) or the first boundary after a restart (8).
inline bool IsBoundary(int nFlags) { return (nFlags & (PERIODE_END | PERIODE_FIRST_END)) != 0; }
inline bool IsStrokeEnd(int nFlags) { return (nFlags & PERIODE_END) != 0; }
inline bool IsRestart(int nFlags) { return (nFlags & PERIODE_FIRST_END) != 0; }
inline bool IsWindowEnd(int nFlags) { return (nFlags & PERIODE_TIME_TICK) != 0; }
// A window ends (16) or the first one starts (32).
inline bool IsWindowEdge(int nFlags) { return (nFlags & (PERIODE_TIME_TICK | PERIODE_TIME_FIRST)) != 0; }
} // namespace PAMFlags

// The force samples of the stroke under way: the counting ones (at or
// above the margin) with their sum and highest value, and all of them.
struct PAMStrokeSums {
    double dSum = 0.0;
    int nCounting = 0;
    int nAll = 0;
    double dPeak = 0.0;

    void Take(double dForce, double dMargin);
    void Clear() { *this = PAMStrokeSums(); }
    // F̄; no value without counting samples.
    double Mean() const { return nCounting > 0 ? dSum / nCounting : AMNoValue(); }
};

// Duration, work and power of a finished stroke. A stroke has power when
// it had counting samples and the circumference is known.
struct PAMStrokePower {
    bool bHasPower = false;
    double dTime = 0.0;
    double dWork = 0.0;
    double dPower = 0.0;
};
PAMStrokePower PAMPowerOfStroke(const PAMStrokeSums& sums, double dCircumference, double dSeconds);

// Time and work gathered over several strokes.
struct PAMWorkTotals {
    double dTime = 0.0;
    double dWork = 0.0;

    void Add(const PAMStrokePower& power)
    {
        dTime += power.dTime;
        dWork += power.dWork;
    }
    void Clear() { *this = PAMWorkTotals(); }
    // Work over time: no value (0/0) while empty.
    double Power() const { return dWork / dTime; }
};

// Mean force of each stroke (N).
class CMOPAM_ForcePerStroke : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_ForcePerStroke)

public:
    static constexpr int TypeId = 9038;
    CMOPAM_ForcePerStroke();

    void BindInputs(CInitValues* pInitValues) override;
    void LoadDeviceConstant() override;
    void Step() override;
    void Reset() override;

private:
    double m_dForceMargin = 0.0;
    PAMStrokeSums m_stroke;
    double m_dWindowSum = 0.0;
    int m_nWindowCount = 0;
    double m_dWindowMean = 0.0;
};

// Mean force of every counting sample since the last restart (N).
class CMOPAM_ForceAverage : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_ForceAverage)

public:
    static constexpr int TypeId = 9041;
    CMOPAM_ForceAverage();

    void BindInputs(CInitValues* pInitValues) override;
    void LoadDeviceConstant() override;
    void Step() override;
    void Reset() override;

private:
    double m_dForceMargin = 0.0;
    PAMStrokeSums m_stroke;
    double m_dSessionSum = 0.0;
    int m_nSessionCount = 0;
    double m_dSessionMean = 0.0;
};

// The highest stroke mean force so far (N).
class CMOPAM_ForcePeak : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_ForcePeak)

public:
    static constexpr int TypeId = 9044;
    CMOPAM_ForcePeak();

    void BindInputs(CInitValues* pInitValues) override;
    void LoadDeviceConstant() override;
    void Step() override;
    void Reset() override;

private:
    double m_dForceMargin = 0.0;
    PAMStrokeSums m_stroke;
    double m_dBest = 0.0;
};

// The highest force sample of each stroke, in time mode of each window (N).
class CMOPAM_ForcePeakPerStroke : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_ForcePeakPerStroke)

public:
    static constexpr int TypeId = 9045;
    CMOPAM_ForcePeakPerStroke();

    void BindInputs(CInitValues* pInitValues) override;
    void Step() override;
    void Reset() override;

private:
    double m_dPeak = 0.0;
};

// Stroke mean force per body weight (N/kg); stroke mode only.
class CMOPAM_Fstr_Wgt : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_Fstr_Wgt)

public:
    static constexpr int TypeId = 9090;
    CMOPAM_Fstr_Wgt();

    void BindInputs(CInitValues* pInitValues) override;
    void LoadDeviceConstant() override;
    void Step() override;
    void Reset() override;

private:
    double m_dForceMargin = 0.0;
    double m_dWeight = 0.0;
    PAMStrokeSums m_stroke;
};

// Stroke mean torque (N·m).
class CMOPAM_TorquePerStroke : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_TorquePerStroke)

public:
    static constexpr int TypeId = 9128;
    CMOPAM_TorquePerStroke();

    void BindInputs(CInitValues* pInitValues) override;
    void LoadDeviceConstant() override;
    void Step() override;
    // One decimal; "0.0" for no value.
    void FormatPlainValue(CString& strText, double dValue) override;
    void Reset() override;

private:
    double m_dForceMargin = 0.0;
    double m_dArm = 0.0;
    PAMStrokeSums m_stroke;
    double m_dWindowSum = 0.0;
    int m_nWindowCount = 0;
    double m_dWindowMean = 0.0;
};

// Session mean torque since the last restart (N·m).
class CMOPAM_TorqueAverage : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_TorqueAverage)

public:
    static constexpr int TypeId = 9129;
    CMOPAM_TorqueAverage();

    void BindInputs(CInitValues* pInitValues) override;
    void LoadDeviceConstant() override;
    void Step() override;
    void Reset() override;

private:
    double m_dForceMargin = 0.0;
    double m_dArm = 0.0;
    PAMStrokeSums m_stroke;
    double m_dSessionSum = 0.0;
    int m_nSessionCount = 0;
    double m_dSessionMean = 0.0;
};

// Power of each stroke (W), or of each window: its work over its time.
class CMOPAM_PowerPerStroke_circle : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_PowerPerStroke_circle)

public:
    static constexpr int TypeId = 9025;
    CMOPAM_PowerPerStroke_circle();

    void BindInputs(CInitValues* pInitValues) override;
    void LoadDeviceConstant() override;
    void Step() override;
    // Rounded to whole watts; "0" for no value.
    void FormatPlainValue(CString& strText, double dValue) override;
    void Reset() override;

private:
    double m_dForceMargin = 0.0;
    double m_dCircumference = 0.0;
    PAMStrokeSums m_stroke;
    PAMWorkTotals m_window;
    double m_dWindowPower = 0.0;
};

// Power of each stroke per body weight (W/kg).
class CMOPAM_PowerPerKgPerStroke_circle : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_PowerPerKgPerStroke_circle)

public:
    static constexpr int TypeId = 9029;
    CMOPAM_PowerPerKgPerStroke_circle();

    void BindInputs(CInitValues* pInitValues) override;
    void LoadDeviceConstant() override;
    void Step() override;
    void Reset() override;

private:
    double m_dForceMargin = 0.0;
    double m_dCircumference = 0.0;
    double m_dWeight = 0.0;
    PAMStrokeSums m_stroke;
    PAMWorkTotals m_window;
    double m_dWindowPower = 0.0;
};

// Mean power since the start (W); only for the two bikes.
class CMOPAM_PowerAverage_circle : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_PowerAverage_circle)

public:
    static constexpr int TypeId = 9033;
    CMOPAM_PowerAverage_circle();

    void BindInputs(CInitValues* pInitValues) override;
    void LoadDeviceConstant() override;
    void Step() override;
    void Reset() override;

private:
    double m_dForceMargin = 0.0;
    double m_dCircumference = 0.0;
    PAMStrokeSums m_stroke;
    // Since the reset; the time mode's since the last restart.
    PAMWorkTotals m_total;
    PAMWorkTotals m_restartTotal;
};

// Mean power per body weight since the last restart (W/kg).
class CMOPAM_PowerPerKgAverage_circle : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_PowerPerKgAverage_circle)

public:
    static constexpr int TypeId = 9037;
    CMOPAM_PowerPerKgAverage_circle();

    void BindInputs(CInitValues* pInitValues) override;
    void LoadDeviceConstant() override;
    void Step() override;
    void Reset() override;

private:
    double m_dForceMargin = 0.0;
    double m_dCircumference = 0.0;
    double m_dWeight = 0.0;
    PAMStrokeSums m_stroke;
    PAMWorkTotals m_total;
};

// The highest stroke power so far (W).
class CMOPAM_PowerPeak_circle : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_PowerPeak_circle)

public:
    static constexpr int TypeId = 9030;
    CMOPAM_PowerPeak_circle();

    void BindInputs(CInitValues* pInitValues) override;
    void LoadDeviceConstant() override;
    void Step() override;
    void Reset() override;

private:
    double m_dForceMargin = 0.0;
    double m_dCircumference = 0.0;
    PAMStrokeSums m_stroke;
    double m_dBest = 0.0;
};

// Model A: work of each stroke (J); model B: its metabolic energy (J).
class CMOPAM_WorkPerStroke_circle : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_WorkPerStroke_circle)

public:
    static constexpr int TypeId = 9014;
    CMOPAM_WorkPerStroke_circle();

    void BindInputs(CInitValues* pInitValues) override;
    void LoadDeviceConstant() override;
    void Step() override;
    void Reset() override;

private:
    void StepModelA(int nFlags, BOOL bTimeMode);
    void StepModelB(int nFlags, BOOL bTimeMode);

    double m_dForceMargin = 0.0;
    double m_dCircumference = 0.0;
    PAMStrokeSums m_stroke;
    PAMWorkTotals m_window;
    double m_dWindowPower = 0.0;
};

// Model A: work since the start (kJ); model B: metabolic energy since the
// start (kJ).
class CMOPAM_WorkAverage_circle : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_WorkAverage_circle)

public:
    static constexpr int TypeId = 9019;
    CMOPAM_WorkAverage_circle();

    void BindInputs(CInitValues* pInitValues) override;
    void LoadDeviceConstant() override;
    void Step() override;
    void Reset() override;

private:
    void StepModelA(int nFlags, BOOL bTimeMode);
    void StepModelB(int nFlags, BOOL bTimeMode);

    double m_dForceMargin = 0.0;
    double m_dCircumference = 0.0;
    PAMStrokeSums m_stroke;
    // Since the reset; the time mode's since the last restart.
    PAMWorkTotals m_total;
    PAMWorkTotals m_restartTotal;
    double m_dMeanPower = 0.0;
    double m_dRestartMeanPower = 0.0;
};

// The angle travelled from the stroke start to its force peak (units of
// the angle input); not for model A, stroke mode only.
class CMOPAM_AngleToForcePeak : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_AngleToForcePeak)

public:
    static constexpr int TypeId = 9061;
    CMOPAM_AngleToForcePeak();

    void BindInputs(CInitValues* pInitValues) override;
    void LoadDeviceConstant() override;
    void Step() override;
    void Reset() override;

private:
    double m_dForceMargin = 0.0;
    double m_dPeakForce = 0.0;
    double m_dAngleAtPeak = 0.0;
    double m_dAngleAtStart = 0.0;
};
