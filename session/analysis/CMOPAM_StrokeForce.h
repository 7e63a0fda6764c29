#pragma once
// The base of the members that gather the pedal force stroke by stroke:
// the force input with its margin and the sums of the stroke under way,
// and a step that hands each detector flag to the member in one order.
// The power members add the crank circle and the power of each stroke.

#include "session/analysis/CMOPAM.h"
#include "session/analysis/PAMStrokeSums.h"

class CMOPAM_StrokeForce : public CMOPAM {
    DECLARE_DYNAMIC(CMOPAM_StrokeForce)

public:
    // The input containers; the lever factor for a levered member.
    void BindInputs(CInitValues* pInitValues) override;
    // The force margin of the file's sub-device.
    void LoadDeviceConstant() override;
    // While the member gathers: window flags (time mode), restart, stroke
    // end, a new stroke, the sample; then the commit rule.
    void Step() override;
    void Reset() override;

protected:
    // bLevered: the force is scaled by the lever factor of its sensor.
    CMOPAM_StrokeForce(int nTypeId, BOOL bLevered);

    // FALSE: this step leaves every sum as it is.
    virtual BOOL Gathers() const;
    // The hooks of a step, in the order it takes them.
    // Time mode only: flag 16 (window end) or 32 (first window).
    virtual void OnWindowFlags(int nFlags);
    // Flag 8 at a boundary, before any stroke end of the same sample.
    virtual void OnRestart();
    // Flag 4: m_stroke holds the stroke that ended before this sample.
    virtual void OnStrokeEnd();

    double m_dForceMargin = 0.0;
    PAMStrokeSums m_stroke;

private:
    BOOL m_bLevered = FALSE;
};

class CMOPAM_StrokePower : public CMOPAM_StrokeForce {
    DECLARE_DYNAMIC(CMOPAM_StrokePower)

public:
    // The crank circle from the rider's crank radius.
    void BindInputs(CInitValues* pInitValues) override;

protected:
    explicit CMOPAM_StrokePower(int nTypeId);

    // Duration, work and power of the stroke in m_stroke.
    PAMStrokePower StrokePower() const;

    double m_dCircumference = 0.0;
};

// A value of each stroke's power, in time mode of the window's power after
// its last stroke: one rule for the members that differ only in what they
// make of a power held for a time.
class CMOPAM_StrokePowerValue : public CMOPAM_StrokePower {
    DECLARE_DYNAMIC(CMOPAM_StrokePowerValue)

public:
    void Reset() override;

protected:
    using CMOPAM_StrokePower::CMOPAM_StrokePower;

    // The member's value of a power (W) held for a time (s).
    virtual double ValueOf(double dPower, double dSeconds) const = 0;
    void OnWindowFlags(int nFlags) override;
    void OnStrokeEnd() override;

    PAMWindowPower m_window;
};

// A value of the mean power since the reset, in time mode of the mean
// power since the last restart.
class CMOPAM_SessionPowerValue : public CMOPAM_StrokePower {
    DECLARE_DYNAMIC(CMOPAM_SessionPowerValue)

public:
    void Reset() override;

protected:
    using CMOPAM_StrokePower::CMOPAM_StrokePower;

    // The member's value of a mean power (W) held for a time (s).
    virtual double ValueOf(double dPower, double dSeconds) const = 0;
    void OnWindowFlags(int nFlags) override;
    // A restart clears only the time mode's totals.
    void OnRestart() override;
    void OnStrokeEnd() override;

    PAMSessionPower m_session;
};
