#pragma once
// The rich text control's settings: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_RichEdit : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_RichEdit)
public:
    CMCS_RichEdit() = default;
    ~CMCS_RichEdit() override = default;
};
