#pragma once
// Initial-value records of the two bike models. They are registered for
// dynamic creation with the rest of the device records; the activity
// parameters read model A's when their binding is given one.

#include "platform/base/CObject.h"
#include "platform/base/WinTypes.h"

class CInitValues : public CObject {
    DECLARE_DYNCREATE(CInitValues)

public:
    CInitValues();
    ~CInitValues() override;
};

// Model A: thirteen 32-bit values (52 bytes), and what the activity
// parameters bind while the bike samples.
class CInitValues_Zentrova : public CInitValues {
    DECLARE_DYNCREATE(CInitValues_Zentrova)

public:
    static constexpr int ValueCount = 13;
    static constexpr int ConstantCount = 3;
    // The constant below which a force sample is no push.
    static constexpr int ForceThresholdConstant = 0;

    CInitValues_Zentrova();
    ~CInitValues_Zentrova() override;

    LONG m_nValues[ValueCount] = {};
    // The current force sample in newtons (both pedals) and the current
    // heart-beat mark (nonzero on a beat); the sampling side owns both and
    // rewrites them once per sample.
    const double* m_pForceSample = nullptr;
    const int* m_pHeartBeatSample = nullptr;
    double m_dConstants[ConstantCount] = {};
    int m_nCrankLengthMm = 0;
};

// Model B: no data.
class CInitValues_ZentrovaB : public CInitValues {
    DECLARE_DYNCREATE(CInitValues_ZentrovaB)

public:
    CInitValues_ZentrovaB();
    ~CInitValues_ZentrovaB() override;
};
