#pragma once
// The main frame's docking bar of the analysis pane: it shows with every
// page of a recall frame but the report page, and handles no bar code.

#include "views/bars/CViewBar.h"

class CPFL_Bar_Analysis : public CViewBar {
    DECLARE_DYNAMIC(CPFL_Bar_Analysis)
public:
    CPFL_Bar_Analysis();
};
