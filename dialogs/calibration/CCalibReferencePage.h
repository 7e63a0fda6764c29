#pragma once
// A page with a reference value, a coefficient and a set button: the
// acceleration, length and velocity pages. It stores [coefficient] and
// [reference]; a missing value reads as 1.0.

#include "dialogs/calibration/CCalibSubDlg.h"

class CCalibReferencePage : public CCalibSubDlg {
    DECLARE_MESSAGE_MAP()
public:
    struct Controls {
        int nReferenceLabel;
        int nReference;
        int nCoefficientLabel;
        int nCoefficient;
    };

    CCalibReferencePage(UINT nIDTemplate, LPCTSTR lpszKindClass, const Controls& controls);

    BOOL Validate() override { return TRUE; }
    BOOL Apply() override;
    void LoadCalibration() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    double m_dReference = 1.0;
    double m_dCoefficient = 1.0;

protected:
    // The set button's computation; the base has none.
    virtual void OnSet() {}
    // Whether the reference and the set button are shown.
    virtual BOOL ShowsReference() const = 0;
    // The coefficient also goes into the stored signal of the open file.
    virtual BOOL FollowsSignalContainer() const { return FALSE; }
    void UpdateControls() override;
    // Takes the edits that hold numbers.
    void TakeEdits();
    // The new coefficient into the objects and the edit.
    void SetCoefficient(double dCoefficient);

    Controls m_controls;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    afx_msg void OnSetClicked();
    void OnCoefficientChanged();
};
