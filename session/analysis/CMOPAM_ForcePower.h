#pragma once
// The force, torque, power and work members of the per-stroke parameters.
// Their computations come with their quantities; until then each only
// commits, like a placeholder.

#include "session/analysis/CMOPAM.h"

class CMOPAM_WorkPerStroke_circle : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_WorkPerStroke_circle)

public:
    static constexpr int TypeId = 9014;
    CMOPAM_WorkPerStroke_circle();
};

class CMOPAM_WorkAverage_circle : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_WorkAverage_circle)

public:
    static constexpr int TypeId = 9019;
    CMOPAM_WorkAverage_circle();
};

class CMOPAM_PowerPerStroke_circle : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_PowerPerStroke_circle)

public:
    static constexpr int TypeId = 9025;
    CMOPAM_PowerPerStroke_circle();
};

class CMOPAM_PowerPerKgPerStroke_circle : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_PowerPerKgPerStroke_circle)

public:
    static constexpr int TypeId = 9029;
    CMOPAM_PowerPerKgPerStroke_circle();
};

class CMOPAM_PowerPeak_circle : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_PowerPeak_circle)

public:
    static constexpr int TypeId = 9030;
    CMOPAM_PowerPeak_circle();
};

class CMOPAM_PowerAverage_circle : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_PowerAverage_circle)

public:
    static constexpr int TypeId = 9033;
    CMOPAM_PowerAverage_circle();
};

class CMOPAM_PowerPerKgAverage_circle : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_PowerPerKgAverage_circle)

public:
    static constexpr int TypeId = 9037;
    CMOPAM_PowerPerKgAverage_circle();
};

class CMOPAM_ForcePerStroke : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_ForcePerStroke)

public:
    static constexpr int TypeId = 9038;
    CMOPAM_ForcePerStroke();
};

class CMOPAM_ForceAverage : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_ForceAverage)

public:
    static constexpr int TypeId = 9041;
    CMOPAM_ForceAverage();
};

class CMOPAM_ForcePeak : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_ForcePeak)

public:
    static constexpr int TypeId = 9044;
    CMOPAM_ForcePeak();
};

class CMOPAM_ForcePeakPerStroke : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_ForcePeakPerStroke)

public:
    static constexpr int TypeId = 9045;
    CMOPAM_ForcePeakPerStroke();
};

class CMOPAM_AngleToForcePeak : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_AngleToForcePeak)

public:
    static constexpr int TypeId = 9061;
    CMOPAM_AngleToForcePeak();
};

class CMOPAM_Fstr_Wgt : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_Fstr_Wgt)

public:
    static constexpr int TypeId = 9090;
    CMOPAM_Fstr_Wgt();
};

class CMOPAM_TorquePerStroke : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_TorquePerStroke)

public:
    static constexpr int TypeId = 9128;
    CMOPAM_TorquePerStroke();
};

class CMOPAM_TorqueAverage : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_TorqueAverage)

public:
    static constexpr int TypeId = 9129;
    CMOPAM_TorqueAverage();
};
