#pragma once
// The length page: a reference length and a coefficient the user types;
// its "Set (Space)" computes nothing.

#include "dialogs/calibration/CCalibReferencePage.h"

class CDlgMAI_CalibLength : public CCalibReferencePage {
public:
    CDlgMAI_CalibLength();

protected:
    BOOL ShowsReference() const override { return TRUE; }
};
