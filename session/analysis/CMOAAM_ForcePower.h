#pragma once
// The activity members of force, torque, power, work and efficiency. The
// power and work members reckon the work of a model-B stroke with the
// crank circumference, the torque members the force with the crank radius.

#include "session/analysis/CMOAAM.h"

MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_EfficiencyAverage, 11007)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_EfficiencyPerStroke, 11008)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_ForceAverage, 11009)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_ForcePeak, 11010)

// Model B: the stroke's peak force.
class CMOAAM_ForcePeakPerStroke : public CMOAAM {
    DECLARE_DYNCREATE(CMOAAM_ForcePeakPerStroke)

public:
    static constexpr int TypeId = 11011;
    CMOAAM_ForcePeakPerStroke();

protected:
    void TakeModelB(const AAMStroke& stroke) override;
};

MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_ForcePerStroke, 11012)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_PowerAverage, 11024)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_PowerPerStroke, 11025)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_PowerPerKgAverage, 11026)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_PowerPerKgPerStroke, 11027)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_PowerPeak, 11028)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_TorqueAverage, 11038)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_TorquePeak, 11039)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_TorquePerStroke, 11040)

// Model A: the bike's stroke work, and its total work in joules. Model B,
// strokes with a time: the stroke's work, added up in the total.
class CMOAAM_WorkPerStroke : public CMOAAM {
    DECLARE_DYNCREATE(CMOAAM_WorkPerStroke)

public:
    static constexpr int TypeId = 11044;
    CMOAAM_WorkPerStroke();

protected:
    void TakeModelA(const CStrokeValues_Zentrova& record) override;
    void TakeModelB(const AAMStroke& stroke) override;
};

// Model A: the bike's total work. Model B, strokes with a time: the work
// added up, in kJ.
class CMOAAM_WorkTotal : public CMOAAM {
    DECLARE_DYNCREATE(CMOAAM_WorkTotal)

public:
    static constexpr int TypeId = 11045;
    CMOAAM_WorkTotal();

protected:
    void TakeModelA(const CStrokeValues_Zentrova& record) override;
    void TakeModelB(const AAMStroke& stroke) override;
};
