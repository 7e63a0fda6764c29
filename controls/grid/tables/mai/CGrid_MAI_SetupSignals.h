#pragma once
// The monitor and recall signals: name, visibility and colour. A row's item
// slot holds the signal's colour itself, not a pointer.

#include "controls/grid/CMorvexUCGrid.h"

class CGrid_MAI_SetupSignals : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_SetupSignals)
    DECLARE_MESSAGE_MAP()
public:
    void DefineColumns() override;
    void OnSetup() override;
    void OnGetCell(int col, long row, CUGCell* cell) override;
    afx_msg LRESULT OnSignalColorPicked(WPARAM color, LPARAM lParam);
    static constexpr int kColorCol = 2;
};
