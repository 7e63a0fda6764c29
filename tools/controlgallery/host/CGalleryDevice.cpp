/*
 * Attaches the tile as the base does, then sets the device type key from the control type and, for
 * two of the types, hands over the object held in the tile itself.
 */
#include "tools/controlgallery/host/CGalleryDevice.h"

IMPLEMENT_DYNCREATE(CGalleryDevice, CMorvexDevice)

void CGalleryDevice::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                         LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexDevice::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    const int nType = GetControlType();
    const bool bModelB = nType == kGalleryDeviceBTypeId || nType == kGalleryDeviceAssignedBTypeId;
    // A type that is not one of the two B ids gets model A.
    SetDeviceTypeKey(bModelB ? kModelBKey : kModelAKey);
    if (nType == kGalleryDeviceAssignedATypeId || nType == kGalleryDeviceAssignedBTypeId)
        Carry(&m_carried);
}
