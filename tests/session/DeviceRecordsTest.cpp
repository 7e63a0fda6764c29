/*
 * Checks the small records exchanged with a device: the velocity derived from average power,
 * creation by class name, and the starting state and size of some of them. The records are plain
 * objects, so no fixture or database is needed.
 */
#include "session/CDevicesToConnect.h"
#include "session/CInitValues.h"
#include "session/CSportConnMsg.h"
#include "session/CStrokeValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

TEST(CStrokeValues, AverageVelocityFollowsTheAveragePower)
{
    CStrokeValues_Zentrova values;
    values.m_dValues[CStrokeValues_Zentrova::AveragePower] = 250.0;
    values.ComputeAverageVelocity();
    EXPECT_NEAR(values.m_dValues[CStrokeValues_Zentrova::AverageVelocity], 5.2252 * std::pow(250.0, 0.3695), 1e-12);
    EXPECT_NEAR(values.m_dValues[CStrokeValues_Zentrova::AverageVelocity], 40.19, 0.01);

    // No power, no velocity; a power the curve has no value for gives none
    // instead of NaN.
    for (double power : {0.0, -3.0, std::nan("")}) {
        SCOPED_TRACE(power);
        // The record still holds 40.19 from above on the first pass, so the 0 must really be
        // written and not just left.
        values.m_dValues[CStrokeValues_Zentrova::AveragePower] = power;
        values.ComputeAverageVelocity();
        EXPECT_EQ(values.m_dValues[CStrokeValues_Zentrova::AverageVelocity], 0.0);
    }
}

TEST(CStrokeValues, RecordsAreCreatedByNameAndToldApartByClass)
{
    struct Case {
        const char* name;
        const CRuntimeClass* base;
    };
    const Case cases[] = {
        {"CStrokeValues", RUNTIME_CLASS(CObject)},
        {"CStrokeValues_Zentrova", RUNTIME_CLASS(CStrokeValues)},
        {"CStrokeValues_ZentrovaB", RUNTIME_CLASS(CStrokeValues)},
        {"CInitValues", RUNTIME_CLASS(CObject)},
        {"CInitValues_Zentrova", RUNTIME_CLASS(CInitValues)},
        {"CInitValues_ZentrovaB", RUNTIME_CLASS(CInitValues)},
        {"CSportConnMsg", RUNTIME_CLASS(CObject)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Creation by name works only for classes that registered themselves as dynamically
        // creatable, which this checks along with the base class.
        std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject(c.name));
        ASSERT_NE(pObject, nullptr);
        EXPECT_STREQ(pObject->GetRuntimeClass()->m_lpszClassName, c.name);
        EXPECT_TRUE(pObject->IsKindOf(c.base));
    }

    CStrokeValues_ZentrovaB modelB;
    // Both model records derive directly from CStrokeValues. IsKindOf can therefore tell them
    // apart, which it could not if one derived from the other.
    EXPECT_FALSE(modelB.IsKindOf(RUNTIME_CLASS(CStrokeValues_Zentrova)));
    for (double value : modelB.m_dValues)
        EXPECT_EQ(value, 0.0);
    CInitValues_Zentrova init;
    // Pins the values to 52 bytes, so a changed element type or count is noticed here.
    EXPECT_EQ(sizeof init.m_nValues, 52u);
    CDevicesToConnect devices;
    EXPECT_TRUE(devices.m_devices.IsEmpty());
}

} // namespace
