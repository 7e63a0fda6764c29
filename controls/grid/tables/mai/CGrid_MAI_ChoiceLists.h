#pragma once
// The language and working-mode lists: one choice per 25 px row, the type
// in a hidden column, no side heading to see. They tell their owner nothing.

#include "controls/grid/CMorvexUCGrid.h"

class CGrid_MAI_LanguagesList : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_LanguagesList)
public:
    void DefineColumns() override;
    void OnSetup() override;

};

class CGrid_MAI_WorkingModeList : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_WorkingModeList)
public:
    void DefineColumns() override;
    void OnSetup() override;

};
