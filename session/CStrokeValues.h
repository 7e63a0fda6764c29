#pragma once
// The per-stroke values a bike sends for the activity monitor. Each
// communication object embeds the record of its model, fills it from the
// stroke message and hands it to the analysis parameters of the monitored
// activity person, which tell the models apart by the record's class.

#include "platform/base/CObject.h"

// The base: no values; a parameter given it takes nothing.
class CStrokeValues : public CObject {
    DECLARE_DYNCREATE(CStrokeValues)

public:
    CStrokeValues();
    ~CStrokeValues() override;
};

// Model A: values as the device computed them.
class CStrokeValues_Zentrova : public CStrokeValues {
    DECLARE_DYNCREATE(CStrokeValues_Zentrova)

public:
    enum : int {
        ElapsedTime = 0,
        Cadence,
        AverageCadence,
        Power,
        AveragePower,
        Velocity,
        AverageVelocity,  // not sent: ComputeAverageVelocity
        TotalDistance,
        Work,
        TotalWork,        // sent in thousandths
        HeartRate,
        ValueCount
    };

    CStrokeValues_Zentrova();
    ~CStrokeValues_Zentrova() override;

    // 5.2252 × power^0.3695; 0 for a power that is not above 0, which the
    // curve has no value for.
    static double AverageVelocityFromPower(double dAveragePower);
    // Sets the average velocity from the average power.
    void ComputeAverageVelocity();

    double m_dValues[ValueCount] = {};
};

// Model B: raw sums of the stroke, from which the parameters compute.
class CStrokeValues_ZentrovaB : public CStrokeValues {
    DECLARE_DYNCREATE(CStrokeValues_ZentrovaB)

public:
    enum : int {
        ForceSum = 0,       // force samples at 100 per second
        Duration,           // seconds
        LeftForceSum,
        Unused3,
        PeakForce,
        LeftPeakTime,       // seconds from the stroke start
        RightPeakTime,      // seconds from the stroke start
        HeartRate,
        ValueCount
    };

    CStrokeValues_ZentrovaB();
    ~CStrokeValues_ZentrovaB() override;

    double m_dValues[ValueCount] = {};
};
