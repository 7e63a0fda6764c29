/*
 * Derives an angle coefficient from a known angle and the last live value, and in the check draws
 * the converted angle as a pointer. The buttons, the free edit and the arrow keys all end in
 * SetAngle, which updates the attached coefficients and the edit together. OnNewValue converts
 * each shown value and redraws the pointer, while OnPaint draws it again from m_dPointerAngle.
 */
#include "dialogs/calibration/CDlgMAI_CalibAngle.h"

#include "model/MaskedInput.h"
#include "model/MorvexGlobals.h"
#include "model/gui/CMyMemDC.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/CStatic.h"
#include "platform/gdi/CDC.h"
#include "platform/user/UserTypes.h"
#include "res/resource.h"

#include <cmath>
#include <cstdlib>

BEGIN_MESSAGE_MAP(CDlgMAI_CalibAngle, CCalibSubDlg)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_CALIB_ANGLE_45, &CDlgMAI_CalibAngle::OnSet45)
    ON_BN_CLICKED(IDC_CALIB_ANGLE_60, &CDlgMAI_CalibAngle::OnSet60)
    ON_BN_CLICKED(IDC_CALIB_ANGLE_90, &CDlgMAI_CalibAngle::OnSet90)
    ON_BN_CLICKED(IDC_CALIB_ANGLE_M45, &CDlgMAI_CalibAngle::OnSetMinus45)
    ON_BN_CLICKED(IDC_CALIB_ANGLE_M60, &CDlgMAI_CalibAngle::OnSetMinus60)
    ON_BN_CLICKED(IDC_CALIB_ANGLE_M90, &CDlgMAI_CalibAngle::OnSetMinus90)
    ON_BN_CLICKED(IDC_CALIB_SET, &CDlgMAI_CalibAngle::OnSetFree)
END_MESSAGE_MAP()

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr COLORREF kPointer = RGB(0, 0, 128);
constexpr COLORREF kErase = RGB(255, 255, 255);

} // namespace

CDlgMAI_CalibAngle::CDlgMAI_CalibAngle() : CCalibSubDlg(IDD_MAI_CALIB_ANGLE, "CCalibrationAngle")
{
}

BOOL CDlgMAI_CalibAngle::OnInitDialog()
{
    CCalibSubDlg::OnInitDialog();
    if (m_picture.LoadBitmap(IDB_CALIB_ANGLE))
        // By the message: the wrapper GetDlgItem gives is a plain CWnd.
        SendDlgItemMessage(IDC_CALIB_ANGLE_PICTURE, STM_SETIMAGE, IMAGE_BITMAP,
                           reinterpret_cast<LPARAM>(m_picture.GetSafeHandle()));
    return TRUE;
}

BOOL CDlgMAI_CalibAngle::Apply()
{
    if (m_pCoefs == nullptr)
        return FALSE;
    double dValue = 0.0;
    // Unreadable text keeps the last coefficient, which is then stored.
    if (GetSafeHwnd() != nullptr && ReadNumber(IDC_CALIB_ANGLE_COEF, dValue))
        m_dCoefficient = dValue;
    Replace(m_pCoefs, {m_dCoefficient});
    Replace(m_pDefs, {0.0});
    return TRUE;
}

void CDlgMAI_CalibAngle::LoadCalibration()
{
    // Empty coefficients get 1.0 written into the object itself, not just shown, so the kind has a
    // value to convert with from the start.
    if (m_pCoefs != nullptr && m_pCoefs->GetCount() == 0)
        Replace(m_pCoefs, {1.0});
    m_dCoefficient = FirstOr(m_pCoefs, 1.0);
    ShowNumber(IDC_CALIB_ANGLE_COEF, m_dCoefficient);
    UpdateControls();
}

void CDlgMAI_CalibAngle::UpdateControls()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const BOOL bSet = OwnerMode() == 0 && !OwnerPost();
    for (const int nId : {IDC_CALIB_ANGLE_45, IDC_CALIB_ANGLE_60, IDC_CALIB_ANGLE_90, IDC_CALIB_ANGLE_M45,
                          IDC_CALIB_ANGLE_M60, IDC_CALIB_ANGLE_M90, IDC_CALIB_SET, IDC_CALIB_ANGLE_FREE,
                          IDC_CALIB_ANGLE_RIGHT, IDC_CALIB_ANGLE_LEFT, IDC_CALIB_ANGLE_PICTURE})
        ShowControl(nId, bSet);
    ShowControl(IDC_CALIB_ANGLE_COEF_LABEL, OwnerMode() == 0);
    ShowControl(IDC_CALIB_ANGLE_COEF, OwnerMode() == 0);
}

void CDlgMAI_CalibAngle::SetAngle(double dAngle)
{
    // The arrow keys arrive here in the check and in post-processing too, where the buttons are
    // hidden, so the mode is tested again.
    if (OwnerMode() != 0 || OwnerPost())
        return;
    const int nDivisor = m_nLastRaw - m_nLastOffset;
    if (nDivisor == 0) {
        ShowInfoMessageById(IDS_CALIB_NO_DIVISOR, this, FALSE);
        return;
    }
    // Setting 90 at raw 712 and offset 512 gives 90 / 200 = 0.45; setting -90 at raw 312 gives the
    // same 0.45.
    m_dCoefficient = dAngle / nDivisor;
    Replace(m_pCoefs, {m_dCoefficient});
    ShowNumber(IDC_CALIB_ANGLE_COEF, m_dCoefficient);
}

void CDlgMAI_CalibAngle::OnSetFree()
{
    CString strText;
    GetDlgItemText(IDC_CALIB_ANGLE_FREE, strText);
    const double dNoBound = static_cast<double>(NoValueFloat);
    // Unusable text changes nothing and puts the focus back into the edit for another try.
    if (!CheckFloatText(strText, 1, 1, 0, dNoBound, dNoBound)) {
        if (CWnd* pEdit = GetDlgItem(IDC_CALIB_ANGLE_FREE))
            pEdit->SetFocus();
        return;
    }
    strText.Trim();
    strText.Replace(',', '.');
    SetAngle(std::strtod(strText, nullptr));
}

BOOL CDlgMAI_CalibAngle::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_LEFT || pMsg->wParam == VK_RIGHT) &&
        !IsEditWindow(pMsg->hwnd)) {
        SetAngle(pMsg->wParam == VK_LEFT ? -90.0 : 90.0);
        // The arrow key is used up even when SetAngle refuses it, so it does not also move the
        // focus between the buttons.
        return TRUE;
    }
    return CCalibSubDlg::PreTranslateMessage(pMsg);
}

void CDlgMAI_CalibAngle::OnNewValue(int nRaw, int nOffset)
{
    if (!ShowsPointer() || GetSafeHwnd() == nullptr)
        return;
    // The old angle is kept to paint over its pointer; m_dPointerAngle then holds the new one for
    // OnPaint.
    const double dOld = m_dPointerAngle;
    m_dPointerAngle = CalibratedValue(nRaw, nOffset);
    DrawPointers(dOld, m_dPointerAngle);
}

void CDlgMAI_CalibAngle::DrawPointers(double dOld, double dNew)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CDC* pDC = GetDC();
    if (pDC == nullptr)
        return;
    {
        // The inner block ends the memory DC's life before the window DC it was made on is
        // released. The old pointer is erased first, since the two can overlap near the pivot.
        CMyMemDC memory(pDC, &rcClient, TRUE);
        DrawPointer(&memory, rcClient, dOld, kErase);
        DrawPointer(&memory, rcClient, dNew, kPointer);
    }
    ReleaseDC(pDC);
}

void CDlgMAI_CalibAngle::OnPaint()
{
    // Made before the test, because its BeginPaint validates the window; without it Windows would
    // keep sending WM_PAINT.
    CPaintDC dc(this);
    if (!ShowsPointer())
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    CMyMemDC memory(&dc, &rcClient, TRUE);
    DrawPointer(&memory, rcClient, m_dPointerAngle, kPointer);
}

void CDlgMAI_CalibAngle::DrawPointer(CDC* pDC, const CRect& rcClient, double dAngle, COLORREF crColour)
{
    // Written as a negated range so that NaN, which CalibratedValue gives for a value it cannot
    // convert, is refused as well.
    if (!(dAngle >= -90.0 && dAngle <= 90.0))
        return;
    const CRect area(rcClient.left + 30, rcClient.top + 30, rcClient.right - 24, rcClient.bottom - 20);
    // In a client area of 254 by 250 the inner area runs from 30 to 230 both ways: centre 130,
    // pivot 206, radius 3 * 200 * 2 / 8 = 150. Angle 0 becomes a theta of 90 degrees and puts the
    // tip at (130, 56), straight up; -90 points left and 90 right.
    const int nCentre = (area.left + area.right) / 2;
    const int nPivot = area.bottom - 24;
    const int nRadius = 3 * area.Height() * 2 / 8;
    const double dTheta = (90.0 - dAngle) / 360.0 * 2.0 * kPi;
    const POINT points[3] = {
        {nCentre + 3, nPivot},
        {nCentre - 3, nPivot},
        {static_cast<LONG>(std::lround(nCentre + nRadius * std::cos(dTheta))),
         static_cast<LONG>(std::lround(nPivot - nRadius * std::sin(dTheta)))},
    };
    CPen pen;
    CBrush brush;
    pen.CreatePen(PS_SOLID, 1, crColour);
    brush.CreateSolidBrush(crColour);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->Polygon(points, 3);
    // The old objects go back before pen and brush are destroyed, as GDI cannot delete an object
    // that is still selected.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}
