#pragma once
// The control panel of the signals page: the "Signals" list and the
// surface plot's "Properties" and "Colors". In a person file it shows only
// while the signals page shows its 3-D view; the recalled signals page's
// surface follows the signal chosen here.

#include "views/bars/CSignalsPultBarLink.h"
#include "views/bars/pult/CPFL_Bar_Pult.h"

class CPFL_Bar_Signals_Pult : public CPFL_Bar_Pult, public CSignalsPultBarLink {
    DECLARE_DYNAMIC(CPFL_Bar_Signals_Pult)
public:
    // The signals page's view mode of its 3-D view.
    static constexpr int ViewMode3D = 2;

    CPFL_Bar_Signals_Pult();

    void BindView(CMorvexCldFrm* pFrame) override { BindFrame(pFrame, FALSE); }
    BOOL IsShownForPage(ULONGLONG nPage) override;
    // 10 and 206 refresh the pages while the 3-D view shows.
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    CMOPFL_Signal* GetSelectedSignal() const override;

protected:
    void CreatePages() override;

private:
    BOOL IsShowing3D() const;

    CSignalsPultBarLink* m_pSignals = nullptr;
};

class CPFL_Bar_Signals_Pult_Monitor : public CPFL_Bar_Signals_Pult {
    DECLARE_DYNCREATE(CPFL_Bar_Signals_Pult_Monitor)
};

class CPFL_Bar_Signals_Pult_Recall : public CPFL_Bar_Signals_Pult {
    DECLARE_DYNCREATE(CPFL_Bar_Signals_Pult_Recall)
};
