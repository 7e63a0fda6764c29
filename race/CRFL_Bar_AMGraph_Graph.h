#pragma once
// A recalled racer's parameter-graph bar, below the racer's track: a
// chooser of the racer's graph parameters at its right inside a black
// frame. It shows on page 512, which no race frame has yet.

#include "platform/afx/CComboBox.h"
#include "race/CRFL_Bar.h"
#include "race/CRFL_CldFrm.h"

class CMORFL;
class CMORFL_Person;

class CRFL_Bar_AMGraph_Graph : public CRFL_Bar, public CRaceTrackSlot {
    DECLARE_DYNAMIC(CRFL_Bar_AMGraph_Graph)
public:
    static constexpr int ChooserId = 7617;

    void SetRacer(CMORFL* pRaceFile, CMORFL_Person* pRacer, CMOMVX_Device* pDevice, int nIndex) override;
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    void OnFirstUpdate() override;
    void DoPaint(CDC* pDC) override;

    CComboBox& GetChooser() { return m_chooser; }
    CMORFL_Person* GetRacer() const { return m_pRacer; }

protected:
    CRFL_Bar_AMGraph_Graph();

    CComboBox m_chooser;
    CMORFL* m_pRaceFile = nullptr;
    CMORFL_Person* m_pRacer = nullptr;
};

class CRFL_Bar_AMGraph_Graph_Monitor : public CRFL_Bar_AMGraph_Graph {
    DECLARE_DYNCREATE(CRFL_Bar_AMGraph_Graph_Monitor)
};

class CRFL_Bar_AMGraph_Graph_Recall : public CRFL_Bar_AMGraph_Graph {
    DECLARE_DYNCREATE(CRFL_Bar_AMGraph_Graph_Recall)
};
