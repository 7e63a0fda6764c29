/*
 * Implements the stroke records and their run-time classes, by which a reader can tell the models
 * apart. For model A it also derives the average velocity, which depends on the average power
 * already being in the record.
 */
#include "session/CStrokeValues.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CStrokeValues, CObject)
IMPLEMENT_DYNCREATE(CStrokeValues_Zentrova, CStrokeValues)
IMPLEMENT_DYNCREATE(CStrokeValues_ZentrovaB, CStrokeValues)

CStrokeValues::CStrokeValues() = default;
CStrokeValues::~CStrokeValues() = default;

CStrokeValues_Zentrova::CStrokeValues_Zentrova() = default;
CStrokeValues_Zentrova::~CStrokeValues_Zentrova() = default;

double CStrokeValues_Zentrova::AverageVelocityFromPower(double dAveragePower)
{
    // A negative or NaN power would give NaN, which every display and
    // average downstream would carry on.
    if (!(dAveragePower > 0.0))
        return 0.0;
    // The curve flattens: a power of 200 gives about 37.0, and doubling the power raises the
    // result by only about 29 percent.
    return 5.2252 * std::pow(dAveragePower, 0.3695);
}

void CStrokeValues_Zentrova::ComputeAverageVelocity()
{
    m_dValues[AverageVelocity] = AverageVelocityFromPower(m_dValues[AveragePower]);
}

CStrokeValues_ZentrovaB::CStrokeValues_ZentrovaB() = default;
CStrokeValues_ZentrovaB::~CStrokeValues_ZentrovaB() = default;
