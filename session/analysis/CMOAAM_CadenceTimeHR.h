#pragma once
// The activity members of cadence, stroke count, time and heart rate.

#include "session/analysis/CMOAAM.h"

// Model A: the bike's average cadence. Model B: 6000 over the mean stroke
// time in whole hundredths of a second, of the strokes with a time.
class CMOAAM_CadenceAverage : public CMOAAM {
    DECLARE_DYNCREATE(CMOAAM_CadenceAverage)

public:
    static constexpr int TypeId = 11001;
    CMOAAM_CadenceAverage();
    void Reset() override;

protected:
    void TakeModelA(const CStrokeValues_Zentrova& record) override;
    void TakeModelB(const AAMStroke& stroke) override;

private:
    double m_dHundredths = 0.0;
    int m_nStrokes = 0;
};

MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_CadencePeak, 11002)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_CadencePerStroke, 11003)

// The heart rates of both models. What the three of them store is refused
// in the module's statistics outside 30 to 240.
class CMOAAM_HeartRate : public CMOAAM {
    DECLARE_DYNAMIC(CMOAAM_HeartRate)

public:
    void Reset() override;

protected:
    CMOAAM_HeartRate(int nTypeId, int nTraits);
    void TakeModelA(const CStrokeValues_Zentrova& record) override;
    void TakeModelB(const AAMStroke& stroke) override;
    // The record's rate, of either model.
    virtual void TakeRate(double dRate) = 0;

    double m_dRateSum = 0.0;
    int m_nRates = 0;
};

// The mean of the rates of at least 10; lower ones are no reading.
class CMOAAM_HrAverage : public CMOAAM_HeartRate {
    DECLARE_DYNCREATE(CMOAAM_HrAverage)

public:
    static constexpr int TypeId = 11013;
    CMOAAM_HrAverage();

protected:
    void TakeRate(double dRate) override;
};

// The record's rate, and the mean of the rates from 30 to 240. Model-A
// samples: the samples between two heart-beat marks give the rate
// 12000 / samples, reported at the stroke end (no value outside 30 to 240).
class CMOAAM_HrPerStroke : public CMOAAM_HeartRate {
    DECLARE_DYNCREATE(CMOAAM_HrPerStroke)

public:
    static constexpr int TypeId = 11014;
    CMOAAM_HrPerStroke();
    void OnSampleEvent(CObject* pSource, int nEvent) override;
    void Reset() override;

protected:
    void TakeRate(double dRate) override;

private:
    void RestartBeats();

    int m_nBeatSamples = 0;
    bool m_bBeatSeen = false;
    double m_dBeatRate = AMNoValue();
};

MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_HrPeak, 11015)

// Model B: 1 for the first stroke since the reset, one more for each next.
class CMOAAM_StrokeNumber : public CMOAAM {
    DECLARE_DYNCREATE(CMOAAM_StrokeNumber)

public:
    static constexpr int TypeId = 11035;
    CMOAAM_StrokeNumber();

protected:
    void TakeModelB(const AAMStroke& stroke) override;
};

// Model B: the stroke time.
class CMOAAM_TimePerStroke : public CMOAAM {
    DECLARE_DYNCREATE(CMOAAM_TimePerStroke)

public:
    static constexpr int TypeId = 11036;
    CMOAAM_TimePerStroke();

protected:
    void TakeModelB(const AAMStroke& stroke) override;
};

// Model A: the bike's total time. Model B: the stroke times added up.
class CMOAAM_TimeTotal : public CMOAAM {
    DECLARE_DYNCREATE(CMOAAM_TimeTotal)

public:
    static constexpr int TypeId = 11037;
    CMOAAM_TimeTotal();

protected:
    void TakeModelA(const CStrokeValues_Zentrova& record) override;
    void TakeModelB(const AAMStroke& stroke) override;
};
