#pragma once
// The stroke count, time, cadence, pedal velocity and heart-rate members.
// They work from the detector's flags and step counts; the heart-rate
// members also read the raw value of their one component (beats per minute,
// or the beat pulse of CMOPAM_HR). Sub-devices 3 and 28 pick variants.

#include "session/analysis/CMOPAM.h"

// The counters the three cadence members and the pedal velocity share; one
// reset clears them all.
struct CCadenceCounters {
    int n = 0;    // steps in the current stroke
    int N = 0;    // steps of the strokes so far
    int k = 0;    // strokes so far
    int Ns = 0;   // steps of the strokes of the time window
    int ks = 0;   // strokes of the time window
    double c = 0; // window cadence (CadencePeak: the last stroke cadence)
    double a = 0; // running average of CadenceAvr in time mode

    void Clear();
};

class CMOPAM_StrokeNumber : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_StrokeNumber)

public:
    static constexpr int TypeId = 9001;
    CMOPAM_StrokeNumber();
    void Step() override;
    int GetStepFlags() const override;
    void Reset() override;
};

class CMOPAM_Cadence : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_Cadence)

public:
    static constexpr int TypeId = 9005;
    CMOPAM_Cadence();
    void Step() override;
    // A whole number of revolutions per minute; "0" for no value or one
    // outside 0 to 255.
    void FormatPlainValue(CString& strText, double dValue) override;
    void Reset() override;
    // Strokes over the time of all strokes.
    void UpdateAverage() override;

protected:
    CCadenceCounters m_counters;
};

class CMOPAM_CadencePeak : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_CadencePeak)

public:
    static constexpr int TypeId = 9006;
    CMOPAM_CadencePeak();
    void Step() override;
    void Reset() override;

protected:
    CCadenceCounters m_counters;
};

class CMOPAM_CadenceAvr : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_CadenceAvr)

public:
    static constexpr int TypeId = 9007;
    CMOPAM_CadenceAvr();
    void Step() override;
    void Reset() override;

protected:
    CCadenceCounters m_counters;
};

class CMOPAM_CircumferentialPedalVelocity : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_CircumferentialPedalVelocity)

public:
    static constexpr int TypeId = 9008;
    CMOPAM_CircumferentialPedalVelocity();
    // The base binding, then the crank circumference from the file's crank radius.
    void BindInputs(CInitValues* pInitValues) override;
    void Step() override;
    // The circumference stays: it belongs to the binding.
    void Reset() override;
    void UpdateAverage() override;

    double GetCircumference() const { return m_dCircumference; }

protected:
    CCadenceCounters m_counters;
    double m_dCircumference = 0.0;  // metres, invalid for an unreadable radius
};

class CMOPAM_TimePerStroke : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_TimePerStroke)

public:
    static constexpr int TypeId = 9009;
    CMOPAM_TimePerStroke();
    void Step() override;
    int GetStepFlags() const override;
    void Reset() override;

protected:
    int m_nSteps = 0;
};

class CMOPAM_TimeTotal : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_TimeTotal)

public:
    static constexpr int TypeId = 9010;
    CMOPAM_TimeTotal();
    void Step() override;
    int GetStepFlags() const override;
    void Reset() override;

protected:
    int m_nSteps = 0;
};

class CMOPAM_ElapsedTime : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_ElapsedTime)

public:
    static constexpr int TypeId = 9064;
    CMOPAM_ElapsedTime();
    void Step() override;
    void Reset() override;

protected:
    int m_nSteps = 0;
};

class CMOPAM_ElapsedTime_PostProc : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_ElapsedTime_PostProc)

public:
    static constexpr int TypeId = 9065;
    CMOPAM_ElapsedTime_PostProc();
    void Step() override;
    void Reset() override;

protected:
    int m_nSteps = 0;
};

class CMOPAM_ElapsedTime_PostProc_Total : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_ElapsedTime_PostProc_Total)

public:
    static constexpr int TypeId = 9066;
    CMOPAM_ElapsedTime_PostProc_Total();
    void Step() override;
    // Seconds with two decimals.
    void FormatPlainValue(CString& strText, double dValue) override;
    void Reset() override;

protected:
    int m_nSteps = 0;
};

class CMOPAM_HR_Direct : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_HR_Direct)

public:
    static constexpr int TypeId = 9075;
    CMOPAM_HR_Direct();
    void Step() override;
    int GetStepFlags() const override;
    void FormatPlainValue(CString& strText, double dValue) override;
    void Reset() override;
    // Sub-device 28: time-weighted; others: beats over the time they take.
    void UpdateAverage() override;

protected:
    int m_nSteps = 0;
    double m_dWindowSum = 0.0;
    double m_dWindowWeight = 0.0;
    double m_dWeightedTotal = 0.0;
    double m_dTimeTotal = 0.0;
    int m_nValidReadings = 0;
};

class CMOPAM_HR : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_HR)

public:
    static constexpr int TypeId = 9076;
    CMOPAM_HR();
    // The base binding, then the steps per minute.
    void BindInputs(CInitValues* pInitValues) override;
    void Step() override;
    int GetStepFlags() const override;
    void Reset() override;
    // The mean of the stroke values, as for the plain members.
    void UpdateAverage() override;

protected:
    BOOL m_bArmed = TRUE;
    int m_nSteps = 0;
    int m_nLastBeatStep = 0;
    double m_dBeatRate = 0.0;
    double m_dRateFactor = 0.0;
    // The last whole second of analysed samples the rate was published at.
    long long m_nPublishedSecond = 0;
};

class CMOPAM_HR_Peak : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_HR_Peak)

public:
    static constexpr int TypeId = 9077;
    CMOPAM_HR_Peak();
    void Step() override;
    int GetStepFlags() const override;
    void FormatPlainValue(CString& strText, double dValue) override;
    void Reset() override;
    // A peak has no average.
    void UpdateAverage() override;

protected:
    double m_dPeak = 0.0;
};

class CMOPAM_HR_Average : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_HR_Average)

public:
    static constexpr int TypeId = 9078;
    CMOPAM_HR_Average();
    void Step() override;
    int GetStepFlags() const override;
    void FormatPlainValue(CString& strText, double dValue) override;
    void Reset() override;
    // The value is already an average: the average stays invalid.
    void UpdateAverage() override;

protected:
    int m_nSteps = 0;
    double m_dWeightedTotal = 0.0;
    double m_dTimeTotal = 0.0;
    int m_nValidReadings = 0;
};
