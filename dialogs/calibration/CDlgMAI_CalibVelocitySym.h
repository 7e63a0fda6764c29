#pragma once
// The symmetric velocity page: raw less offset needs no coefficient, so it
// shows and stores nothing.

#include "dialogs/calibration/CCalibSubDlg.h"

class CDlgMAI_CalibVelocitySym : public CCalibSubDlg {
public:
    CDlgMAI_CalibVelocitySym();

    BOOL Validate() override { return TRUE; }
    BOOL Apply() override;
};
