#include "model/ModuleParameterValue.h"

#include "model/DecimalSeparator.h"
#include "model/MaskedInput.h"

#include <cmath>
#include <limits>

namespace {

struct ParameterRule {
    int nId;
    int nFallbackId;
    double dThreshold;  // below it the text is centimetres, from it on millimetres
};

constexpr ParameterRule kRules[] = {
    {1005, 1004, 400.0},
    {1006, 1004, 400.0},
    {1008, 1007, 200.0},
    {1009, 1007, 200.0},
};

}  // namespace

double GetModuleParameterValue(const CMOParameterFields* pFields, int nParameterId)
{
    constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();
    if (pFields == nullptr)
        return kUndefined;
    const ParameterRule* pRule = nullptr;
    for (const ParameterRule& rule : kRules) {
        if (rule.nId == nParameterId)
            pRule = &rule;
    }
    if (pRule == nullptr)
        return kUndefined;

    int nField = pRule->nId;
    if (!pFields->HasParameterField(nField)) {
        nField = pRule->nFallbackId;
        if (!pFields->HasParameterField(nField))
            return kUndefined;
    }
    const CString strText = pFields->GetParameterFieldText(nField);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (!CheckFloatText(strText, FALSE, FALSE, FALSE, nan, nan))
        return kUndefined;
    const double dValue = StoredTextToDouble(strText);
    return dValue < pRule->dThreshold ? dValue / 100.0 : dValue / 1000.0;
}
