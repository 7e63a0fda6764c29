#pragma once
// The stroke count, time, cadence, pedal velocity and heart-rate members.
// Their computations come with their quantities; until then each only
// commits, like a placeholder.

#include "session/analysis/CMOPAM.h"

class CMOPAM_StrokeNumber : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_StrokeNumber)

public:
    static constexpr int TypeId = 9001;
    CMOPAM_StrokeNumber();
};

class CMOPAM_Cadence : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_Cadence)

public:
    static constexpr int TypeId = 9005;
    CMOPAM_Cadence();
};

class CMOPAM_CadencePeak : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_CadencePeak)

public:
    static constexpr int TypeId = 9006;
    CMOPAM_CadencePeak();
};

class CMOPAM_CadenceAvr : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_CadenceAvr)

public:
    static constexpr int TypeId = 9007;
    CMOPAM_CadenceAvr();
};

class CMOPAM_CircumferentialPedalVelocity : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_CircumferentialPedalVelocity)

public:
    static constexpr int TypeId = 9008;
    CMOPAM_CircumferentialPedalVelocity();
};

class CMOPAM_TimePerStroke : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_TimePerStroke)

public:
    static constexpr int TypeId = 9009;
    CMOPAM_TimePerStroke();
};

class CMOPAM_TimeTotal : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_TimeTotal)

public:
    static constexpr int TypeId = 9010;
    CMOPAM_TimeTotal();
};

class CMOPAM_ElapsedTime : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_ElapsedTime)

public:
    static constexpr int TypeId = 9064;
    CMOPAM_ElapsedTime();
};

class CMOPAM_ElapsedTime_PostProc : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_ElapsedTime_PostProc)

public:
    static constexpr int TypeId = 9065;
    CMOPAM_ElapsedTime_PostProc();
};

class CMOPAM_ElapsedTime_PostProc_Total : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_ElapsedTime_PostProc_Total)

public:
    static constexpr int TypeId = 9066;
    CMOPAM_ElapsedTime_PostProc_Total();
};

class CMOPAM_HR_Direct : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_HR_Direct)

public:
    static constexpr int TypeId = 9075;
    CMOPAM_HR_Direct();
};

class CMOPAM_HR : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_HR)

public:
    static constexpr int TypeId = 9076;
    CMOPAM_HR();
};

class CMOPAM_HR_Peak : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_HR_Peak)

public:
    static constexpr int TypeId = 9077;
    CMOPAM_HR_Peak();
};

class CMOPAM_HR_Average : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_HR_Average)

public:
    static constexpr int TypeId = 9078;
    CMOPAM_HR_Average();
};
