#pragma once
// Device tiles for the gallery's pictures: each row's type id picks the
// bike model, and whether the tile carries an object (the looks of a tile
// that does, which nothing in the program reaches yet).

#include "controls/device/CMorvexDevice.h"
#include "model/CMorvexObj.h"

// The rows' type ids, outside the product's list.
inline constexpr int kGalleryDeviceATypeId = 19113;
inline constexpr int kGalleryDeviceBTypeId = 19114;
inline constexpr int kGalleryDeviceAssignedATypeId = 19115;
inline constexpr int kGalleryDeviceAssignedBTypeId = 19116;

class CGalleryDevice : public CMorvexDevice {
    DECLARE_DYNCREATE(CGalleryDevice)
public:
    CGalleryDevice() = default;

    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;

    // Gives the tile an object to carry, or takes it away (null).
    void Carry(CMorvexObj* pObject) { SetAssignedObject(pObject); }

private:
    CMorvexObj m_carried;
};
