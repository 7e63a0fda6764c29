#pragma once
// The settings of the combo box's kind: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_ComboBox : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_ComboBox)
public:
    CMCS_ComboBox() = default;
    ~CMCS_ComboBox() override = default;
};
