#pragma once
// The distance, velocity, pace, calories and efficiency members. The bike
// members take each stroke's power from its mean pedal force and the pedal
// circle and derive speed, distance, pace and energy from it; three
// members integrate or average a velocity input of other devices.

#include "session/analysis/CMOPAM_StrokeForce.h"

// Distance of each stroke from a velocity input (input unit × s); not for
// model A, stroke mode only.
class CMOPAM_DistancePerStroke : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_DistancePerStroke)

public:
    static constexpr int TypeId = 9097;
    CMOPAM_DistancePerStroke();

    void BindInputs(CInitValues* pInitValues) override;
    void Step() override;
    int GetStepFlags() const override;
    void Reset() override;

private:
    double m_dRawSum = 0.0;
};

// Distance since the start from a velocity input; not for model A, stroke
// mode only.
class CMOPAM_DistanceTotal : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_DistanceTotal)

public:
    static constexpr int TypeId = 9095;
    CMOPAM_DistanceTotal();

    void BindInputs(CInitValues* pInitValues) override;
    void Step() override;
    int GetStepFlags() const override;
    void Reset() override;

private:
    double m_dSum = 0.0;
};

// Mean of a velocity input over each stroke; not for model A, stroke mode
// only.
class CMOPAM_VelocityAVR : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_VelocityAVR)

public:
    static constexpr int TypeId = 9069;
    CMOPAM_VelocityAVR();

    void BindInputs(CInitValues* pInitValues) override;
    void Step() override;
    int GetStepFlags() const override;
    void Reset() override;

private:
    double m_dRawSum = 0.0;
    int m_nCount = 0;
};

// Distance of each stroke at its bike speed (m).
class CMOPAM_DistancePerStrokeBike : public CMOPAM_StrokePower {
    DECLARE_DYNCREATE(CMOPAM_DistancePerStrokeBike)

public:
    static constexpr int TypeId = 9098;
    CMOPAM_DistancePerStrokeBike();

    void Reset() override;

protected:
    void OnWindowFlags(int nFlags) override;
    void OnStrokeEnd() override;

private:
    double m_dWindowDistance = 0.0;
};

// Distance since the start (m).
class CMOPAM_DistanceTotalBike : public CMOPAM_StrokePower {
    DECLARE_DYNCREATE(CMOPAM_DistanceTotalBike)

public:
    static constexpr int TypeId = 9096;
    CMOPAM_DistanceTotalBike();

    // Three decimals; "0.000" for no value.
    void FormatPlainValue(CString& strText, double dValue) override;
    void Reset() override;

protected:
    void OnWindowFlags(int nFlags) override;
    void OnStrokeEnd() override;

private:
    // The time mode's running total.
    double m_dTotal = 0.0;
};

// Bike speed of each stroke, in time mode of each window (km/h, shown as
// m/s).
class CMOPAM_Velocity_Bike : public CMOPAM_StrokePower {
    DECLARE_DYNCREATE(CMOPAM_Velocity_Bike)

public:
    static constexpr int TypeId = 9068;
    CMOPAM_Velocity_Bike();

    // The speed in m/s with three decimals; "0.000" for no value.
    void FormatPlainValue(CString& strText, double dValue) override;
    void Reset() override;
    // Model B: the distance over the time of every stroke with power.
    void UpdateAverage() override;

protected:
    void OnWindowFlags(int nFlags) override;
    void OnStrokeEnd() override;

private:
    double m_dTimeSum = 0.0;
    double m_dDistanceSum = 0.0;
};

// Mean speed since the start (km/h).
class CMOPAM_VelocityAVR_Bike : public CMOPAM_StrokePower {
    DECLARE_DYNCREATE(CMOPAM_VelocityAVR_Bike)

public:
    static constexpr int TypeId = 9070;
    CMOPAM_VelocityAVR_Bike();

    void Reset() override;

protected:
    void OnWindowFlags(int nFlags) override;
    void OnStrokeEnd() override;

private:
    double m_dTotalTime = 0.0;
    double m_dTotalDistance = 0.0;
};

// Time for 1000 m at each stroke's speed (ms).
class CMOPAM_PacePer1000m_Bike : public CMOPAM_StrokePowerValue {
    DECLARE_DYNCREATE(CMOPAM_PacePer1000m_Bike)

public:
    static constexpr int TypeId = 9130;
    CMOPAM_PacePer1000m_Bike();

protected:
    double ValueOf(double dPower, double dSeconds) const override;
};

// Time for 1000 m at the mean power since the start (ms).
class CMOPAM_PacePer1000mAvr_Bike : public CMOPAM_SessionPowerValue {
    DECLARE_DYNCREATE(CMOPAM_PacePer1000mAvr_Bike)

public:
    static constexpr int TypeId = 9131;
    CMOPAM_PacePer1000mAvr_Bike();

protected:
    double ValueOf(double dPower, double dSeconds) const override;
};

// Energy of each stroke (cal).
class CMOPAM_CaloriesPerStroke_circle : public CMOPAM_StrokePowerValue {
    DECLARE_DYNCREATE(CMOPAM_CaloriesPerStroke_circle)

public:
    static constexpr int TypeId = 9011;
    CMOPAM_CaloriesPerStroke_circle();

protected:
    double ValueOf(double dPower, double dSeconds) const override;
};

// Energy since the start (kcal).
class CMOPAM_CaloriesAverage_circle : public CMOPAM_SessionPowerValue {
    DECLARE_DYNCREATE(CMOPAM_CaloriesAverage_circle)

public:
    static constexpr int TypeId = 9012;
    CMOPAM_CaloriesAverage_circle();

    // The means start at 0, not at no value.
    void Reset() override;

protected:
    double ValueOf(double dPower, double dSeconds) const override;
};

// Mean counting force over the peak force of each stroke (%).
class CMOPAM_EfficiencyPerStrokeBike : public CMOPAM_StrokeForce {
    DECLARE_DYNCREATE(CMOPAM_EfficiencyPerStrokeBike)

public:
    static constexpr int TypeId = 9126;
    CMOPAM_EfficiencyPerStrokeBike();

    void BindInputs(CInitValues* pInitValues) override;
    void Reset() override;

protected:
    void OnWindowFlags(int nFlags) override;
    void OnStrokeEnd() override;

private:
    double m_dWindowSum = 0.0;
    int m_nWindowCount = 0;
};

// The stroke efficiencies of the session, weighted by their counting
// samples (%).
class CMOPAM_EfficiencyAverageBike : public CMOPAM_StrokeForce {
    DECLARE_DYNCREATE(CMOPAM_EfficiencyAverageBike)

public:
    static constexpr int TypeId = 9127;
    CMOPAM_EfficiencyAverageBike();

    void BindInputs(CInitValues* pInitValues) override;
    void Reset() override;

protected:
    void OnWindowFlags(int nFlags) override;
    void OnRestart() override;
    void OnStrokeEnd() override;

private:
    // A: the weighted efficiencies, N: their counting samples; the time
    // mode keeps its own pair.
    double m_dWeighted = 0.0;
    int m_nSamples = 0;
    double m_dTimeWeighted = 0.0;
    int m_nTimeSamples = 0;
};
