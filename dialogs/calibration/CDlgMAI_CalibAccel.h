#pragma once
// The acceleration page: "Set" makes the coefficient the reference
// acceleration over the raw value less its offset.

#include "dialogs/calibration/CCalibReferencePage.h"

class CDlgMAI_CalibAccel : public CCalibReferencePage {
public:
    CDlgMAI_CalibAccel();

protected:
    // A raw value equal to its offset gives no coefficient: nothing changes.
    void OnSet() override;
    BOOL ShowsReference() const override { return !OwnerPost(); }
    BOOL FollowsSignalContainer() const override { return TRUE; }
};
