#pragma once
// The velocity page. In post-processing "Set" makes the coefficient the
// one under which the raw samples of the interval add up to the path
// (samples at 200 a second), and writes it into the file's stored signal.

#include "dialogs/calibration/CCalibReferencePage.h"

class CDlgMAI_CalibVelocity : public CCalibReferencePage {
public:
    CDlgMAI_CalibVelocity();

protected:
    // A file without the speed signal gives 10527; an interval whose
    // samples add up to 0 gives no coefficient: nothing changes.
    void OnSet() override;
    BOOL ShowsReference() const override { return OwnerPost(); }
    BOOL FollowsSignalContainer() const override { return TRUE; }
};
