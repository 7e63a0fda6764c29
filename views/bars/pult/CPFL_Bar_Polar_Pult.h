#pragma once
// The control panel of the polar page: the "Polar" list of curves and the
// "Analysis modules" properties, refilled when the analysis mode changes.

#include "views/bars/pult/CPFL_Bar_Pult.h"
#include "views/pages/polar/CPFL_View_Polar.h"

class CPolarPultPageLink;

class CPFL_Bar_Polar_Pult : public CPFL_Bar_Pult, public CPolarPultLink {
    DECLARE_DYNAMIC(CPFL_Bar_Polar_Pult)
public:
    CPFL_Bar_Polar_Pult();

    // 100 refills both pages.
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void RefillPages() override;

protected:
    void CreatePages() override;

private:
    CPolarPultPageLink* m_pPolar = nullptr;
    CPolarPultPageLink* m_pModules = nullptr;
};

class CPFL_Bar_Polar_Pult_Monitor : public CPFL_Bar_Polar_Pult {
    DECLARE_DYNCREATE(CPFL_Bar_Polar_Pult_Monitor)
};

class CPFL_Bar_Polar_Pult_Recall : public CPFL_Bar_Polar_Pult {
    DECLARE_DYNCREATE(CPFL_Bar_Polar_Pult_Recall)
};
