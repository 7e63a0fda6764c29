#pragma once
// The activity parameters of activity (compare) files. They detect no
// strokes: the bike sends one stroke record per pedal stroke, and each
// parameter turns the record into its value, which its module stores.
// Model-A records carry what the bike computed itself, model-B records the
// raw sums of the stroke, from which the members compute. A member tells
// the models apart by the record's class; a record of a model it has no
// rule for leaves its value, and the module stores that value again.
//
// The members (CMOAAM_*, in the CMOAAM_* files by theme) are created by
// type id from the module key AAM_*. Most of them reckon one quantity of a
// stroke and of all strokes since the reset (CMOAAM_Quantity below); the
// others keep a running value of their own.

#include "session/analysis/CMOAM.h"
#include "session/analysis/PAMStrokeSums.h"

class CStrokeValues_Zentrova;
class CStrokeValues_ZentrovaB;

// A model-B stroke as the members reckon with it. The model-A sample
// reactions make one of their counted samples as well.
struct AAMStroke {
    double F = 0.0;   // force integral of both pedals, samples at 100 per second
    double T = 0.0;   // stroke time, seconds
    double FL = 0.0;  // the left pedal's part of F
    double Fp = 0.0;  // peak force
    double TL = 0.0;  // from the stroke start to the left force peak, seconds
    double TR = 0.0;  // to the right force peak, seconds
    double HR = 0.0;  // heart rate

    static AAMStroke FromRecord(const CStrokeValues_ZentrovaB& record);
    // The stroke's mean force.
    double MeanForce() const { return F / (T * 100.0); }
};

// What the model-B strokes since the reset add up to.
struct AAMStrokeSums {
    int nCount = 0;
    double dF = 0.0;
    double dT = 0.0;
    double dFL = 0.0;
    double dFp = 0.0;
    double dTL = 0.0;
    double dTR = 0.0;
    // The work of the strokes with a time above 0.
    double dW = 0.0;

    void Add(const AAMStroke& stroke, double dWork);
    double MeanForce() const { return dF / (dT * 100.0); }
    double Power() const { return dW / dT; }
};

class CMOAAM : public CMOAM {
    DECLARE_DYNAMIC(CMOAAM)

public:
    // The events of OnSampleEvent, as the stroke detector flags them.
    static constexpr int SampleStrokeEnd = PERIODE_END;
    static constexpr int SampleRestart = PERIODE_FIRST_END;
    // One model-A sample.
    static constexpr double SampleSeconds = 0.005;

    // The base binding, then the crank (the crank length of model-A init
    // values, else the rider's crank radius), the rider's weight and, from
    // model-A init values, the sample inputs.
    void BindInputs(CInitValues* pInitValues) override;
    // The member's rule for the record's model, then what every member
    // does: the maximum and minimum take the value when it counts, the
    // module stores it and is marked modified. Without a record only the
    // second part runs.
    void TakeStrokeRecord(CObject* pRecord) override;
    // Members that count model-A samples: every call is one sample; event 4
    // makes a stroke of the samples counted (its time and the mean of its
    // force samples at or above the bike's threshold) and takes it as a
    // model-B stroke without a record; event 8 restarts the count.
    void OnSampleEvent(CObject* pSource, int nEvent) override;
    // A value counts in the module's statistics. One that is none (a
    // division by a time or force of 0) is stored and shown as "--" but
    // counts in none; a heart rate outside 30 to 240 is stored as 0.
    BOOL AcceptValue(double& dValue) override;
    // The base reset, then the sums, the sample count and the stroke
    // numbers; members clear their own state too.
    void Reset() override;

    double GetCircumference() const { return m_dCircumference; }
    double GetRadius() const { return m_dRadius; }

protected:
    // What a member is, fixed at creation.
    enum : int {
        AAM_PER_STROKE = 1,  // offers average, maximum and minimum
        AAM_TOTAL = 2,       // offers total, maximum and minimum
        AAM_SAMPLES = 4,     // counts model-A samples
        AAM_HEART_RATE = 8,  // a rate outside 30 to 240 is stored as 0
    };
    CMOAAM(int nTypeId, int nTraits);

    // The member's rules; the base ones ignore the record.
    virtual void TakeModelA(const CStrokeValues_Zentrova& record);
    virtual void TakeModelB(const AAMStroke& stroke);

    // W = F / (T x 100) x c, joules.
    double Work(const AAMStroke& stroke) const { return stroke.MeanForce() * m_dCircumference; }
    // v(P) x T / 3.6 metres; no value unless both T and W are above 0.
    double Distance(const AAMStroke& stroke) const;
    // A peak takes a value above it (any value when it holds none), never
    // one that is none or infinite.
    static void TakePeak(double& dPeak, double dValue);
    // 30 to 240: a heart rate a rider can have.
    static bool IsHeartRate(double dRate) { return dRate >= 30.0 && dRate <= 240.0; }
    // The rider's weight; no value without one above 0.
    double GetWeight() const { return m_dWeight; }
    const int* GetHeartBeatSample() const { return m_pHeartBeatSample; }

    AAMStrokeSums m_sums;

private:
    // The sums, then the member's model-B rule.
    void TakeStroke(const AAMStroke& stroke);

    int m_nTraits = 0;
    double m_dCircumference = AMNoValue();
    double m_dRadius = AMNoValue();
    double m_dWeight = AMNoValue();
    const double* m_pForceSample = nullptr;     // not owned
    const int* m_pHeartBeatSample = nullptr;    // not owned
    double m_dForceThreshold = AMNoValue();
    PAMStrokeSums m_sampleSums;
};

// --- Members of one quantity ---------------------------------------------------------

enum class AAMQuantity {
    Cadence,        // 1/min
    PedalVelocity,  // m/s
    Efficiency,     // mean force against peak force, %
    Force,          // mean force, N
    Torque,         // N·m
    Power,          // W
    PowerPerKg,     // W/kg, 0 without a weight
    Velocity,       // km/h
    Pace,           // seconds per 1000 m
    HeartRate,
    LeftAngle,      // degrees to the force peak
    RightAngle,
    LeftPercent,    // share of the force integral
    RightPercent,
    LeftTime,       // seconds to the force peak
    RightTime,
};

enum class AAMRole {
    PerStroke,  // current: the stroke's value, average: since the reset
    Session,    // current: since the reset
    Peak,       // current: the highest stroke value since the reset
};

struct AAMQuantityDef {
    AAMQuantity quantity = AAMQuantity::Cadence;
    AAMRole role = AAMRole::PerStroke;
    // A model-B stroke time of 0 leaves the value.
    bool bNeedsTime = false;
    // The model-A fields of the stroke and of the session value; -1 where
    // the member ignores model-A records.
    int nModelAStroke = -1;
    int nModelASession = -1;

    static constexpr bool NeedsTime = true;
    static constexpr AAMQuantityDef PerStroke(AAMQuantity q, bool bTime = false)
    {
        return {q, AAMRole::PerStroke, bTime};
    }
    static constexpr AAMQuantityDef Session(AAMQuantity q, bool bTime = false) { return {q, AAMRole::Session, bTime}; }
    static constexpr AAMQuantityDef Peak(AAMQuantity q, bool bTime = false) { return {q, AAMRole::Peak, bTime}; }
    // The same with model-A fields (-1 for none).
    constexpr AAMQuantityDef ModelA(int nStroke, int nSession) const
    {
        AAMQuantityDef def = *this;
        def.nModelAStroke = nStroke;
        def.nModelASession = nSession;
        return def;
    }
};

class CMOAAM_Quantity : public CMOAAM {
    DECLARE_DYNAMIC(CMOAAM_Quantity)

public:
    // The cadence peak holds no value after the reset, every other peak 0.
    void Reset() override;

protected:
    CMOAAM_Quantity(int nTypeId, const AAMQuantityDef& def);

    void TakeModelA(const CStrokeValues_Zentrova& record) override;
    void TakeModelB(const AAMStroke& stroke) override;

private:
    static int TraitsOf(const AAMQuantityDef& def);
    double StrokeValue(const AAMStroke& stroke) const;
    double SessionValue() const;

    AAMQuantityDef m_def;
    double m_dPeak = 0.0;
};

// A member of one quantity: its type id and the definition its constructor
// passes.
#define MORVEX_AAM_QUANTITY_MEMBER(class_name, type_id) \
    class class_name : public CMOAAM_Quantity {          \
        DECLARE_DYNCREATE(class_name)                    \
                                                         \
    public:                                              \
        static constexpr int TypeId = type_id;           \
        class_name();                                    \
    };

// The collection node of the activity parameters.
class CMOAAMs : public CMorvexObj {
    DECLARE_DYNCREATE(CMOAAMs)

public:
    static constexpr int TypeId = 11000;
    CMOAAMs() : CMorvexObj(TypeId) {}
};
