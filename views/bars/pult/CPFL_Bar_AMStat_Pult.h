#pragma once
// The control panel of the parameter-statistics page: the "AMStat" page's
// group filter and module list. The list keeps its place across the zones
// editor, which the page runs between codes 808 and 250.

#include "views/bars/CAMStatPultBarLink.h"
#include "views/bars/pult/CPFL_Bar_Pult.h"

class CAMStatPultPageLink;

class CPFL_Bar_AMStat_Pult : public CPFL_Bar_Pult, public CAMStatPultBarLink {
    DECLARE_DYNAMIC(CPFL_Bar_AMStat_Pult)
public:
    static constexpr int kZonesEditorOpening = 808;

    CPFL_Bar_AMStat_Pult();

    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    void RefreshFilterAndModules() override;
    void FocusModuleList() override;

protected:
    void CreatePages() override;

private:
    CAMStatPultBarLink* m_pStatistics = nullptr;
    CAMStatPultPageLink* m_pStatisticsRows = nullptr;
};

class CPFL_Bar_AMStat_Pult_Monitor : public CPFL_Bar_AMStat_Pult {
    DECLARE_DYNCREATE(CPFL_Bar_AMStat_Pult_Monitor)
};

class CPFL_Bar_AMStat_Pult_Recall : public CPFL_Bar_AMStat_Pult {
    DECLARE_DYNCREATE(CPFL_Bar_AMStat_Pult_Recall)
};
