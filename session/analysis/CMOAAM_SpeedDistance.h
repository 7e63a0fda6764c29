#pragma once
// The activity members of pedal velocity, bike velocity, pace and
// distance. Velocity follows from the power of a model-B stroke by the
// speed model the per-stroke parameters use.

#include "session/analysis/CMOAAM.h"

MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_CircumferentialPedalVelocity, 11004)

// Model B, strokes with a time and work: the distance of the stroke, added
// up in the total.
class CMOAAM_DistancePerStroke : public CMOAAM {
    DECLARE_DYNCREATE(CMOAAM_DistancePerStroke)

public:
    static constexpr int TypeId = 11005;
    CMOAAM_DistancePerStroke();

protected:
    void TakeModelB(const AAMStroke& stroke) override;
};

// Model A: the bike's total distance. Model B: the stroke distances added up.
class CMOAAM_DistanceTotal : public CMOAAM {
    DECLARE_DYNCREATE(CMOAAM_DistanceTotal)

public:
    static constexpr int TypeId = 11006;
    CMOAAM_DistanceTotal();

protected:
    void TakeModelA(const CStrokeValues_Zentrova& record) override;
    void TakeModelB(const AAMStroke& stroke) override;
};

MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_PacePer1000m, 11022)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_PacePer1000mAvr, 11023)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_VelocityAverage, 11041)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_VelocityPeak, 11042)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_VelocityPerStroke, 11043)
