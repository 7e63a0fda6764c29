#pragma once
// The left/right balance members and the angle and time to the force peak
// of each leg.
// Their computations come with their quantities; until then each only
// commits, like a placeholder.

#include "session/analysis/CMOPAM.h"

class CMOPAM_LeftPercentBike : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_LeftPercentBike)

public:
    static constexpr int TypeId = 9047;
    CMOPAM_LeftPercentBike();
};

class CMOPAM_LeftPercentTotalBike : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_LeftPercentTotalBike)

public:
    static constexpr int TypeId = 9048;
    CMOPAM_LeftPercentTotalBike();
};

class CMOPAM_RightPercentBike : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_RightPercentBike)

public:
    static constexpr int TypeId = 9049;
    CMOPAM_RightPercentBike();
};

class CMOPAM_RightPercentTotalBike : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_RightPercentTotalBike)

public:
    static constexpr int TypeId = 9050;
    CMOPAM_RightPercentTotalBike();
};

class CMOPAM_LeftTimeToForcePeakBike : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_LeftTimeToForcePeakBike)

public:
    static constexpr int TypeId = 9051;
    CMOPAM_LeftTimeToForcePeakBike();
};

class CMOPAM_LeftTimeToForcePeakTotalBike : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_LeftTimeToForcePeakTotalBike)

public:
    static constexpr int TypeId = 9052;
    CMOPAM_LeftTimeToForcePeakTotalBike();
};

class CMOPAM_RightTimeToForcePeakBike : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_RightTimeToForcePeakBike)

public:
    static constexpr int TypeId = 9053;
    CMOPAM_RightTimeToForcePeakBike();
};

class CMOPAM_RightTimeToForcePeakTotalBike : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_RightTimeToForcePeakTotalBike)

public:
    static constexpr int TypeId = 9054;
    CMOPAM_RightTimeToForcePeakTotalBike();
};

class CMOPAM_LeftAngleToForcePeakBike : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_LeftAngleToForcePeakBike)

public:
    static constexpr int TypeId = 9055;
    CMOPAM_LeftAngleToForcePeakBike();
};

class CMOPAM_LeftAngleToForcePeakTotalBike : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_LeftAngleToForcePeakTotalBike)

public:
    static constexpr int TypeId = 9056;
    CMOPAM_LeftAngleToForcePeakTotalBike();
};

class CMOPAM_RightAngleToForcePeakBike : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_RightAngleToForcePeakBike)

public:
    static constexpr int TypeId = 9057;
    CMOPAM_RightAngleToForcePeakBike();
};

class CMOPAM_RightAngleToForcePeakTotalBike : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_RightAngleToForcePeakTotalBike)

public:
    static constexpr int TypeId = 9058;
    CMOPAM_RightAngleToForcePeakTotalBike();
};
