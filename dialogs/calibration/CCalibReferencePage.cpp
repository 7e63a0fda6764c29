/*
 * Keeps the reference and the coefficient of a page in step between its edits, its members and the
 * attached calibration objects. LoadCalibration fills the members and the edits, TakeEdits reads
 * the edits back, and Apply stores both values in the objects. A typed coefficient also takes its
 * own path through OnCommand, which in post-processing can write it straight into the stored
 * signal container.
 */
#include "dialogs/calibration/CCalibReferencePage.h"

#include "platform/user/UserTypes.h"
#include "res/resource.h"
#include "session/CMOPFL_SignalContainer.h"

BEGIN_MESSAGE_MAP(CCalibReferencePage, CCalibSubDlg)
    ON_BN_CLICKED(IDC_CALIB_SET, &CCalibReferencePage::OnSetClicked)
END_MESSAGE_MAP()

CCalibReferencePage::CCalibReferencePage(UINT nIDTemplate, LPCTSTR lpszKindClass, const Controls& controls)
    : CCalibSubDlg(nIDTemplate, lpszKindClass), m_controls(controls)
{
}

void CCalibReferencePage::TakeEdits()
{
    if (GetSafeHwnd() == nullptr)
        return;
    double dValue = 0.0;
    // Text that is no number leaves the member at its last good value.
    if (ReadNumber(m_controls.nReference, dValue))
        m_dReference = dValue;
    if (ReadNumber(m_controls.nCoefficient, dValue))
        m_dCoefficient = dValue;
}

BOOL CCalibReferencePage::Apply()
{
    // Without attached coefficients nothing is read or stored; a missing definitions object is
    // merely skipped by Replace.
    if (m_pCoefs == nullptr)
        return FALSE;
    TakeEdits();
    Replace(m_pCoefs, {m_dCoefficient});
    Replace(m_pDefs, {m_dReference});
    return TRUE;
}

void CCalibReferencePage::LoadCalibration()
{
    m_dCoefficient = FirstOr(m_pCoefs, 1.0);
    // A stored container's first coefficient wins over the attached one; outside post-processing
    // FindSignalContainer gives null and the attached one stays.
    if (FollowsSignalContainer() && m_pCalibOwner != nullptr)
        if (CMOPFL_SignalContainer* pContainer = FindSignalContainer(m_pCalibOwner->CurrentComponentType()))
            if (pContainer->m_Coefficients.GetSize() > 0)
                m_dCoefficient = pContainer->m_Coefficients[0];
    m_dReference = FirstOr(m_pDefs, 1.0);
    ShowNumber(m_controls.nReference, m_dReference);
    ShowNumber(m_controls.nCoefficient, m_dCoefficient);
    UpdateControls();
}

void CCalibReferencePage::UpdateControls()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const BOOL bCalibration = OwnerMode() == 0;
    const BOOL bReference = bCalibration && ShowsReference();
    ShowControl(m_controls.nReferenceLabel, bReference);
    ShowControl(m_controls.nReference, bReference);
    ShowControl(IDC_CALIB_SET, bReference);
    ShowControl(m_controls.nCoefficientLabel, bCalibration);
    ShowControl(m_controls.nCoefficient, bCalibration);
}

void CCalibReferencePage::SetCoefficient(double dCoefficient)
{
    m_dCoefficient = dCoefficient;
    Replace(m_pCoefs, {m_dCoefficient});
    // ShowNumber sets m_bLoading, so this change of text does not come back through
    // OnCoefficientChanged.
    ShowNumber(m_controls.nCoefficient, m_dCoefficient);
}

void CCalibReferencePage::OnSetClicked()
{
    // The space bar gets here even while the button is hidden, so the conditions that show it are
    // tested again.
    if (OwnerMode() != 0 || !ShowsReference())
        return;
    TakeEdits();
    OnSet();
}

BOOL CCalibReferencePage::PreTranslateMessage(MSG* pMsg)
{
    // The space bar sets, unless it types into an edit.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_SPACE && !IsEditWindow(pMsg->hwnd)) {
        OnSetClicked();
        // Swallowing the key keeps a focused button from being pressed by it as well.
        return TRUE;
    }
    return CCalibSubDlg::PreTranslateMessage(pMsg);
}

BOOL CCalibReferencePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == EN_CHANGE && static_cast<int>(LOWORD(wParam)) == m_controls.nCoefficient && !m_bLoading)
        OnCoefficientChanged();
    return CCalibSubDlg::OnCommand(wParam, lParam);
}

void CCalibReferencePage::OnCoefficientChanged()
{
    double dValue = 0.0;
    if (!ReadNumber(m_controls.nCoefficient, dValue))
        return;
    m_dCoefficient = dValue;
    if (!FollowsSignalContainer() || m_pCalibOwner == nullptr)
        return;
    CMOPFL_SignalContainer* pContainer = FindSignalContainer(m_pCalibOwner->CurrentComponentType());
    if (pContainer == nullptr)
        return;
    // An empty container gets its first entry; in a filled one only entry 0 changes.
    if (pContainer->m_Coefficients.GetSize() > 0)
        pContainer->m_Coefficients[0] = dValue;
    else
        pContainer->m_Coefficients.Add(dValue);
    pContainer->SetModified(TRUE, FALSE, TRUE);
    m_pCalibOwner->SetCalibModified();
}
