/*
 * Shows the two picture buttons, stores the clicked source in the settings and only then closes
 * with OK. The import dialog reads the result from the settings, not from this object.
 */
#include "dialogs/transfer/CDlgDEV_TransferSessionsSource.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/afx/CButton.h"

namespace {

constexpr LPCTSTR SourceKey = "TransferSessionsSource";
constexpr LPCTSTR ShowDialogKey = "TransferSessionsSource_ShowDialog";

}  // namespace

CDlgDEV_TransferSessionsSource::CDlgDEV_TransferSessionsSource(CWnd* pParent) : CMorvexDialog(IDD, pParent, FALSE)
{
    SetCentredOverOwner();
}

BEGIN_MESSAGE_MAP(CDlgDEV_TransferSessionsSource, CMorvexDialog)
    ON_BN_CLICKED(IDC_DEV_SOURCE_STICK, &CDlgDEV_TransferSessionsSource::OnUsbStick)
    ON_BN_CLICKED(IDC_DEV_SOURCE_DEVICE, &CDlgDEV_TransferSessionsSource::OnDevice)
    ON_BN_CLICKED(IDC_DEV_SOURCE_SHOW, &CDlgDEV_TransferSessionsSource::OnShowDialog)
END_MESSAGE_MAP()

BOOL CDlgDEV_TransferSessionsSource::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    // Without the settings object the check box keeps the state of its dialog template.
    if (g_pMPA_ParametersSet != nullptr)
        CheckDlgButton(IDC_DEV_SOURCE_SHOW, g_pMPA_ParametersSet->GetParameterBool(ShowDialogKey) ? BST_CHECKED
                                                                                                   : BST_UNCHECKED);
    SetFacePicture(this, m_buttonStick, IDC_DEV_SOURCE_STICK, IDB_SOURCE_USB_STICK);
    SetFacePicture(this, m_buttonDevice, IDC_DEV_SOURCE_DEVICE, IDB_SOURCE_DEVICE_B);
    return TRUE;
}

void CDlgDEV_TransferSessionsSource::Choose(int nSource)
{
    // With no settings to write to, the dialog stays open and a click on a picture has no effect.
    if (g_pMPA_ParametersSet == nullptr)
        return;
    CString strValue;
    // The number is stored as text: SourceDevice gives "2", which the import dialog reads back
    // with GetParameterInt.
    strValue.Format("%d", nSource);
    // A source that could not be stored would send the import elsewhere.
    if (!g_pMPA_ParametersSet->SetParameter(SourceKey, strValue))
        return;
    EndDialog(IDOK);
}

void CDlgDEV_TransferSessionsSource::OnUsbStick()
{
    Choose(SourceUsbStick);
}

void CDlgDEV_TransferSessionsSource::OnDevice()
{
    Choose(SourceDevice);
}

void CDlgDEV_TransferSessionsSource::OnShowDialog()
{
    // Stored at the click itself, so it does not depend on how the dialog is closed later.
    if (g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameterBool(ShowDialogKey, IsDlgButtonChecked(IDC_DEV_SOURCE_SHOW) == BST_CHECKED);
}
