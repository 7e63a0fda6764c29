#pragma once
// The force, torque, power and work members of the per-stroke parameters:
// per-stroke force, torque, power and work from the calibrated pedal force,
// their running session values and their peaks. The distance, speed and
// energy members build on the same stroke sums.

#include "session/analysis/CMOPAM_StrokeForce.h"

// Mean force of each stroke (N).
class CMOPAM_ForcePerStroke : public CMOPAM_StrokeForce {
    DECLARE_DYNCREATE(CMOPAM_ForcePerStroke)

public:
    static constexpr int TypeId = 9038;
    CMOPAM_ForcePerStroke();

    void Reset() override;

protected:
    void OnWindowFlags(int nFlags) override;
    void OnStrokeEnd() override;

private:
    PAMForceMean m_window;
};

// Mean force of every counting sample since the last restart (N).
class CMOPAM_ForceAverage : public CMOPAM_StrokeForce {
    DECLARE_DYNCREATE(CMOPAM_ForceAverage)

public:
    static constexpr int TypeId = 9041;
    CMOPAM_ForceAverage();

    void Reset() override;

protected:
    void OnWindowFlags(int nFlags) override;
    void OnRestart() override;
    void OnStrokeEnd() override;

private:
    PAMForceMean m_session;
};

// The highest stroke mean force so far (N).
class CMOPAM_ForcePeak : public CMOPAM_StrokeForce {
    DECLARE_DYNCREATE(CMOPAM_ForcePeak)

public:
    static constexpr int TypeId = 9044;
    CMOPAM_ForcePeak();

    void Reset() override;

protected:
    void OnStrokeEnd() override;

private:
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
class CMOPAM_Fstr_Wgt : public CMOPAM_StrokeForce {
    DECLARE_DYNCREATE(CMOPAM_Fstr_Wgt)

public:
    static constexpr int TypeId = 9090;
    CMOPAM_Fstr_Wgt();

    void BindInputs(CInitValues* pInitValues) override;

protected:
    // Time mode gathers nothing: the value stays as the reset left it.
    BOOL Gathers() const override;
    void OnStrokeEnd() override;

private:
    double m_dWeight = 0.0;
};

// Stroke mean torque (N·m).
class CMOPAM_TorquePerStroke : public CMOPAM_StrokeForce {
    DECLARE_DYNCREATE(CMOPAM_TorquePerStroke)

public:
    static constexpr int TypeId = 9128;
    CMOPAM_TorquePerStroke();

    void BindInputs(CInitValues* pInitValues) override;
    // One decimal; "0.0" for no value.
    void FormatPlainValue(CString& strText, double dValue) override;
    void Reset() override;

protected:
    void OnWindowFlags(int nFlags) override;
    void OnStrokeEnd() override;

private:
    double m_dArm = 0.0;
    PAMForceMean m_window;
};

// Session mean torque since the last restart (N·m).
class CMOPAM_TorqueAverage : public CMOPAM_StrokeForce {
    DECLARE_DYNCREATE(CMOPAM_TorqueAverage)

public:
    static constexpr int TypeId = 9129;
    CMOPAM_TorqueAverage();

    void BindInputs(CInitValues* pInitValues) override;
    void Reset() override;

protected:
    void OnWindowFlags(int nFlags) override;
    void OnRestart() override;
    void OnStrokeEnd() override;

private:
    double m_dArm = 0.0;
    PAMForceMean m_session;
};

// Power of each stroke (W), or of each window: its work over its time.
class CMOPAM_PowerPerStroke_circle : public CMOPAM_StrokePowerValue {
    DECLARE_DYNCREATE(CMOPAM_PowerPerStroke_circle)

public:
    static constexpr int TypeId = 9025;
    CMOPAM_PowerPerStroke_circle();

    // Rounded to whole watts; "0" for no value.
    void FormatPlainValue(CString& strText, double dValue) override;

protected:
    double ValueOf(double dPower, double dSeconds) const override;
};

// Power of each stroke per body weight (W/kg).
class CMOPAM_PowerPerKgPerStroke_circle : public CMOPAM_StrokePower {
    DECLARE_DYNCREATE(CMOPAM_PowerPerKgPerStroke_circle)

public:
    static constexpr int TypeId = 9029;
    CMOPAM_PowerPerKgPerStroke_circle();

    void BindInputs(CInitValues* pInitValues) override;
    void Reset() override;

protected:
    void OnWindowFlags(int nFlags) override;
    void OnStrokeEnd() override;

private:
    double m_dWeight = 0.0;
    // The window's power is kept per kilogram.
    PAMWindowPower m_window;
};

// Mean power since the start (W); only for the two bikes.
class CMOPAM_PowerAverage_circle : public CMOPAM_StrokePower {
    DECLARE_DYNCREATE(CMOPAM_PowerAverage_circle)

public:
    static constexpr int TypeId = 9033;
    CMOPAM_PowerAverage_circle();

    void Reset() override;

protected:
    BOOL Gathers() const override;
    void OnWindowFlags(int nFlags) override;
    void OnRestart() override;
    void OnStrokeEnd() override;

private:
    // Since the reset; the time mode's since the last restart. The values
    // read the totals, not the means.
    PAMSessionPower m_session;
};

// Mean power per body weight since the last restart (W/kg).
class CMOPAM_PowerPerKgAverage_circle : public CMOPAM_StrokePower {
    DECLARE_DYNCREATE(CMOPAM_PowerPerKgAverage_circle)

public:
    static constexpr int TypeId = 9037;
    CMOPAM_PowerPerKgAverage_circle();

    void BindInputs(CInitValues* pInitValues) override;
    void Reset() override;

protected:
    void OnWindowFlags(int nFlags) override;
    void OnRestart() override;
    void OnStrokeEnd() override;

private:
    double m_dWeight = 0.0;
    PAMWorkTotals m_total;
};

// The highest stroke power so far (W).
class CMOPAM_PowerPeak_circle : public CMOPAM_StrokePower {
    DECLARE_DYNCREATE(CMOPAM_PowerPeak_circle)

public:
    static constexpr int TypeId = 9030;
    CMOPAM_PowerPeak_circle();

    void Reset() override;

protected:
    void OnStrokeEnd() override;

private:
    double m_dBest = 0.0;
};

// Model A: work of each stroke (J); model B: its metabolic energy (J).
class CMOPAM_WorkPerStroke_circle : public CMOPAM_StrokePowerValue {
    DECLARE_DYNCREATE(CMOPAM_WorkPerStroke_circle)

public:
    static constexpr int TypeId = 9014;
    CMOPAM_WorkPerStroke_circle();

protected:
    // Other sub-devices gather nothing.
    BOOL Gathers() const override;
    // Model B's energy.
    double ValueOf(double dPower, double dSeconds) const override;
    // Model A sums only the work of the window.
    void OnWindowFlags(int nFlags) override;
    void OnStrokeEnd() override;
};

// Model A: work since the start (kJ); model B: metabolic energy since the
// start (kJ).
class CMOPAM_WorkAverage_circle : public CMOPAM_SessionPowerValue {
    DECLARE_DYNCREATE(CMOPAM_WorkAverage_circle)

public:
    static constexpr int TypeId = 9019;
    CMOPAM_WorkAverage_circle();

protected:
    // Other sub-devices gather nothing.
    BOOL Gathers() const override;
    // Model B's energy.
    double ValueOf(double dPower, double dSeconds) const override;
    // Model A sums only the work.
    void OnWindowFlags(int nFlags) override;
    void OnStrokeEnd() override;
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
    int GetStepFlags() const override;
    void Reset() override;

private:
    double m_dForceMargin = 0.0;
    double m_dPeakForce = 0.0;
    double m_dAngleAtPeak = 0.0;
    double m_dAngleAtStart = 0.0;
};
