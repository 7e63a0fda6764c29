#pragma once
// The distance, velocity, pace, calories and efficiency members.
// Their computations come with their quantities; until then each only
// commits, like a placeholder.

#include "session/analysis/CMOPAM.h"

class CMOPAM_CaloriesPerStroke_circle : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_CaloriesPerStroke_circle)

public:
    static constexpr int TypeId = 9011;
    CMOPAM_CaloriesPerStroke_circle();
};

class CMOPAM_CaloriesAverage_circle : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_CaloriesAverage_circle)

public:
    static constexpr int TypeId = 9012;
    CMOPAM_CaloriesAverage_circle();
};

class CMOPAM_Velocity_Bike : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_Velocity_Bike)

public:
    static constexpr int TypeId = 9068;
    CMOPAM_Velocity_Bike();
};

class CMOPAM_VelocityAVR : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_VelocityAVR)

public:
    static constexpr int TypeId = 9069;
    CMOPAM_VelocityAVR();
};

class CMOPAM_VelocityAVR_Bike : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_VelocityAVR_Bike)

public:
    static constexpr int TypeId = 9070;
    CMOPAM_VelocityAVR_Bike();
};

class CMOPAM_DistanceTotal : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_DistanceTotal)

public:
    static constexpr int TypeId = 9095;
    CMOPAM_DistanceTotal();
};

class CMOPAM_DistanceTotalBike : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_DistanceTotalBike)

public:
    static constexpr int TypeId = 9096;
    CMOPAM_DistanceTotalBike();
};

class CMOPAM_DistancePerStroke : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_DistancePerStroke)

public:
    static constexpr int TypeId = 9097;
    CMOPAM_DistancePerStroke();
};

class CMOPAM_DistancePerStrokeBike : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_DistancePerStrokeBike)

public:
    static constexpr int TypeId = 9098;
    CMOPAM_DistancePerStrokeBike();
};

class CMOPAM_EfficiencyPerStrokeBike : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_EfficiencyPerStrokeBike)

public:
    static constexpr int TypeId = 9126;
    CMOPAM_EfficiencyPerStrokeBike();
};

class CMOPAM_EfficiencyAverageBike : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_EfficiencyAverageBike)

public:
    static constexpr int TypeId = 9127;
    CMOPAM_EfficiencyAverageBike();
};

class CMOPAM_PacePer1000m_Bike : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_PacePer1000m_Bike)

public:
    static constexpr int TypeId = 9130;
    CMOPAM_PacePer1000m_Bike();
};

class CMOPAM_PacePer1000mAvr_Bike : public CMOPAM {
    DECLARE_DYNCREATE(CMOPAM_PacePer1000mAvr_Bike)

public:
    static constexpr int TypeId = 9131;
    CMOPAM_PacePer1000mAvr_Bike();
};
