#pragma once
// A stand-in for the analysis step's parameter of a module: the test sets
// each stroke's value, and it offers the statistics a case asks for.

#include "model/CMorvexObj.h"
#include "session/CMOAnalyseModule.h"

namespace testsupport {

// A parameter that offers the statistics a case asks for and counts every
// value into its average and total, as the parameter families do.
class CScriptedParameter : public CMorvexObj, public CAnalyseParameterAccess {
public:
    CScriptedParameter(BOOL bAverage, BOOL bTotal, BOOL bMaximum)
        : CMorvexObj(9079, "Parameter"), m_bAverage(bAverage), m_bTotal(bTotal), m_bMaximum(bMaximum)
    {
    }
    BOOL HasAverageStatistic() const override { return m_bAverage; }
    BOOL HasTotalStatistic() const override { return m_bTotal; }
    BOOL HasMaximumStatistic() const override { return m_bMaximum; }
    BOOL HasMinimumStatistic() const override { return m_bMaximum; }
    BOOL CheckCurrentValue() override
    {
        m_dTotal += m_dCurrent;
        ++m_nCounted;
        return TRUE;
    }
    double GetCurrentValue() const override { return m_dCurrent; }
    double GetAverageValue() const override { return m_dTotal / m_nCounted; }
    double GetTotalValue() const override { return m_dTotal; }
    double GetReferenceValue() const override { return 0.0; }
    void ResetParameter() override {}
    void BindParameterInputs(INT_PTR) override {}
    BOOL CheckComponents() override { return TRUE; }
    void LoadParameterDeviceConstant() override {}

    double m_dCurrent = 0.0;

private:
    BOOL m_bAverage;
    BOOL m_bTotal;
    BOOL m_bMaximum;
    double m_dTotal = 0.0;
    int m_nCounted = 0;
};

}  // namespace testsupport
