#include "model/ModuleParameterValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

class FieldsById : public CMOParameterFields {
public:
    explicit FieldsById(std::map<int, CString> fields) : m_fields(std::move(fields)) {}
    BOOL HasParameterField(int nFieldId) const override { return m_fields.count(nFieldId) != 0; }
    CString GetParameterFieldText(int nFieldId) const override
    {
        auto it = m_fields.find(nFieldId);
        return it == m_fields.end() ? CString() : it->second;
    }

private:
    std::map<int, CString> m_fields;
};

struct ValueCase {
    std::map<int, CString> fields;
    int nId;
    double dExpected;  // NaN: undefined
};

TEST(ModuleParameterValueTest, ReadsConvertsAndFallsBack)
{
    const double nan = std::nan("");
    const ValueCase cases[] = {
        // Centimetres below the threshold, millimetres from it on.
        {{{1005, "180"}}, 1005, 1.8},
        {{{1005, "1800"}}, 1005, 1.8},
        {{{1006, "399.5"}}, 1006, 3.995},
        {{{1006, "400"}}, 1006, 0.4},
        {{{1008, "199"}}, 1008, 1.99},
        {{{1008, "200"}}, 1008, 0.2},
        {{{1009, "17,5"}}, 1009, 0.175},
        // The fall-back fields, and the own field first when both exist.
        {{{1004, "175"}}, 1005, 1.75},
        {{{1004, "175"}}, 1006, 1.75},
        {{{1007, "350"}}, 1008, 0.35},
        {{{1007, "35"}}, 1009, 0.35},
        {{{1004, "175"}, {1005, "180"}}, 1005, 1.8},
        // A bad own field does not fall back.
        {{{1004, "175"}, {1005, "abc"}}, 1005, nan},
        {{{1005, ""}}, 1005, nan},
        {{{1005, "-20"}}, 1005, nan},
        {{}, 1005, nan},
        {{{1007, "35"}}, 1005, nan},
        // Only the four parameter ids are read.
        {{{1004, "175"}}, 1004, nan},
        {{{1007, "35"}}, 1007, nan},
        {{{1010, "170"}}, 1010, nan},
    };
    for (const ValueCase& c : cases) {
        const FieldsById fields(c.fields);
        const double dValue = GetModuleParameterValue(&fields, c.nId);
        if (std::isnan(c.dExpected))
            EXPECT_TRUE(std::isnan(dValue)) << "id " << c.nId << " gave " << dValue;
        else
            EXPECT_DOUBLE_EQ(dValue, c.dExpected) << "id " << c.nId;
    }
    EXPECT_TRUE(std::isnan(GetModuleParameterValue(nullptr, 1005)));
}

}  // namespace
