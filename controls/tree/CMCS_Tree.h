#pragma once
// The settings of the tree's kind: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_Tree : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_Tree)
public:
    CMCS_Tree() = default;
    ~CMCS_Tree() override = default;
};
