#pragma once
// The display refresh speed of the calibration dialogs: a slider from slow
// (left) to fast (right) over the stored Setup_CalibDisplayRefreshSpeed,
// which is 201 less the slider's position.

#include "controls/dialogbase/CMorvexDialog.h"
#include "platform/afx/CSliderCtrl.h"
#include "res/resource.h"

class CDlgMAI_CalibTestSetup : public CMorvexDialog {
public:
    enum { IDD = IDD_MAI_CALIB_TEST_SETUP };

    explicit CDlgMAI_CalibTestSetup(CWnd* pParent);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CSliderCtrl m_slider;
};
