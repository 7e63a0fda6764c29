#pragma once
// The angle page: fixed angles (and a free one) over the raw value less
// its offset give the coefficient; the arrow keys set -90 and 90 degrees.
// In the check it draws the calibrated angle as a pointer, -90 (left) to
// 90 (right) degrees; other angles draw nothing.

#include "dialogs/calibration/CCalibSubDlg.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/CRect.h"

class CDC;

class CDlgMAI_CalibAngle : public CCalibSubDlg {
    DECLARE_MESSAGE_MAP()
public:
    CDlgMAI_CalibAngle();

    BOOL OnInitDialog() override;
    BOOL Validate() override { return TRUE; }
    BOOL Apply() override;
    void LoadCalibration() override;
    void OnNewValue(int nRaw, int nOffset) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // coefficients = [angle / (raw - offset)]; a raw value equal to its
    // offset changes nothing.
    void SetAngle(double dAngle);
    // The pointer of an angle in a client rectangle, in a colour; nothing
    // outside -90..90.
    static void DrawPointer(CDC* pDC, const CRect& rcClient, double dAngle, COLORREF crColour);
    // Whether the page draws its pointer: in the check without a file.
    BOOL ShowsPointer() const { return OwnerMode() == 1 && !OwnerPost(); }

    double m_dCoefficient = 1.0;
    double m_dPointerAngle = -90.0;

protected:
    void UpdateControls() override;

private:
    afx_msg void OnPaint();
    afx_msg void OnSet45() { SetAngle(45.0); }
    afx_msg void OnSet60() { SetAngle(60.0); }
    afx_msg void OnSet90() { SetAngle(90.0); }
    afx_msg void OnSetMinus45() { SetAngle(-45.0); }
    afx_msg void OnSetMinus60() { SetAngle(-60.0); }
    afx_msg void OnSetMinus90() { SetAngle(-90.0); }
    afx_msg void OnSetFree();
    void DrawPointers(double dOld, double dNew);

    CBitmap m_picture;
};
