/*
 * Fills in what a device provider holds: attaching a control takes the device and style pointers,
 * and the derived constructors set the code that the tile compares with its own key after creating
 * the provider.
 */
#include "controls/device/CMCTheme_Device.h"

#include "controls/device/CMorvexDevice.h"

IMPLEMENT_DYNCREATE(CMCTheme_Device, CMCTheme)
IMPLEMENT_DYNCREATE(CMCTheme_Device_Zentrova, CMCTheme_Device)
IMPLEMENT_DYNCREATE(CMCTheme_Device_ZentrovaB, CMCTheme_Device)

void CMCTheme_Device::AttachControl(int nThemeId, CMorvexControl* pControl)
{
    CMCTheme::AttachControl(nThemeId, pControl);
    TakeKind(pControl, m_pDevice, m_pStyle);
}

CMCTheme_Device_Zentrova::CMCTheme_Device_Zentrova()
{
    m_strDeviceCode = CMorvexDevice::kModelAKey;
}

CMCTheme_Device_ZentrovaB::CMCTheme_Device_ZentrovaB()
{
    m_strDeviceCode = CMorvexDevice::kModelBKey;
}
