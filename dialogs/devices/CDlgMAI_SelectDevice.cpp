#include "dialogs/devices/CDlgMAI_SelectDevice.h"

#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/gui/DrawingHelpers.h"

CDlgMAI_SelectDevice::CDlgMAI_SelectDevice(CWnd* pParent) : CMorvexDialog(IDD, pParent, FALSE) {}

BEGIN_MESSAGE_MAP(CDlgMAI_SelectDevice, CMorvexDialog)
    ON_BN_CLICKED(IDC_MAI_SELECT_ZENTROVA, &CDlgMAI_SelectDevice::OnModelA)
    ON_BN_CLICKED(IDC_MAI_SELECT_ZENTROVA_B, &CDlgMAI_SelectDevice::OnModelB)
END_MESSAGE_MAP()

BOOL CDlgMAI_SelectDevice::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    SetFacePicture(this, m_buttonModelA, IDC_MAI_SELECT_ZENTROVA, IDB_SELECT_ZENTROVA);
    SetFacePicture(this, m_buttonModelB, IDC_MAI_SELECT_ZENTROVA_B, IDB_SELECT_ZENTROVA_B);
    return TRUE;
}

void CDlgMAI_SelectDevice::Choose(LPCTSTR lpszSubDeviceType)
{
    if (g_pMPA_SubDevicesSet == nullptr)
        return;
    const int nId = g_pMPA_SubDevicesSet->GetSubDeviceId(lpszSubDeviceType);
    if (nId == -1)
        return;
    SetCurrentSubdevice(nId, TRUE);
    EndDialog(IDOK);
}

void CDlgMAI_SelectDevice::OnModelA()
{
    Choose("SDE_ZENTROVA");
}

void CDlgMAI_SelectDevice::OnModelB()
{
    Choose("SDE_ZENTROVA_B");
}
