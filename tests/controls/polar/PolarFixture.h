#pragma once
// The polar plot in the dashboard host on the headless display, with a
// rider whose force curve the test writes as the bike would (values, count,
// split, then the counter) and a zone list made in code.

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/polar/CMorvexPolar.h"
#include "session/CMOPerson.h"
#include "tests/support/ControlHostTest.h"
#include "tests/support/ZoneLists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace testsupport {

class PolarTest : public ControlHostTest {
protected:
    static constexpr RECT kRect{20, 20, 260, 260};

    void TearDown() override
    {
        // The plots go before the rider and the zones they were given.
        if (host_)
            host_->RemoveAll();
        zones_.clear();
        rider_.reset();
        ControlHostTest::TearDown();
    }

    CMorvexPolar* AddPolar(const RECT& rect = kRect, BOOL bSample = FALSE)
    {
        auto* pPolar = dynamic_cast<CMorvexPolar*>(Add(CMorvexPolar::kTypeId, rect, bSample));
        EXPECT_NE(pPolar, nullptr);
        return pPolar;
    }

    // Two lobes like the design preview's, 125 values each: the first half
    // peaks at nFirst (index 62), the second at nSecond (index 187).
    static std::vector<int> Lobes(int nFirst, int nSecond)
    {
        std::vector<int> values(CMOPerson::ForceCurveSize);
        for (int i = 0; i < CMOPerson::ForceCurveSize; ++i) {
            const double s = std::abs(std::sin(i * 6.2831853071796 / CMOPerson::ForceCurveSize));
            values[static_cast<size_t>(i)] = static_cast<int>(std::floor((i < 125 ? nFirst : nSecond) * s));
        }
        values[62] = nFirst;
        values[187] = nSecond;
        return values;
    }

    // The rider's next curve, taken by the plot as the provider would; the
    // count is the number of values unless given.
    void Ride(CMorvexPolar& polar, const std::vector<int>& values, int nSplit, std::optional<int> count = {})
    {
        if (!rider_)
            rider_ = std::make_unique<CMOPerson>();
        rider_->m_forceCurve.fill(0);
        for (size_t i = 0; i < values.size() && i < rider_->m_forceCurve.size(); ++i)
            rider_->m_forceCurve[i] = values[i];
        rider_->m_nCurvePointCount = count.value_or(static_cast<int>(values.size()));
        rider_->m_nCurveSplitValue = nSplit;
        ++rider_->m_nCurveCounter;
        polar.SetPerson(rider_.get());
        polar.TakeNewCurve();
        polar.SetLastCurveCounter(rider_->m_nCurveCounter.load());
    }

    // A zone list over 0 to dMaximum, kept until the test ends.
    CMOMVX_Zones* MakeZones(double dMaximum, const std::vector<ZoneDef>& zones)
    {
        return zones_.emplace_back(testsupport::MakeZones(0.0, dMaximum, zones)).get();
    }

    static void SetStyleValue(CMorvexControl& control, const char* name, const StyleValue& value)
    {
        CMOMVX_ControlStyle* pStyle = control.GetControlStyle();
        ASSERT_NE(pStyle, nullptr);
        const int nIndex = pStyle->GetRecordDef().IndexOf(name);
        ASSERT_GE(nIndex, 0) << name;
        pStyle->SetValue(nIndex, value);
    }

    // The host's render at a point of the control (control coordinates).
    static COLORREF At(const PngPixels& shot, const RECT& rect, float x, float y)
    {
        return shot.At(rect.left + static_cast<int>(std::floor(x)), rect.top + static_cast<int>(std::floor(y)));
    }

    std::unique_ptr<CMOPerson> rider_;
    std::vector<std::unique_ptr<CMOMVX_Zones>> zones_;
};

}  // namespace testsupport
