#include "dialogs/devices/DevicePictures.h"

#include "config/CMOMVX_Devices.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/gdi/CGdiObject.h"
#include "res/resource.h"

void LoadDevicePictures(CWnd* pDialog, CBitmap* pictures, int nCount)
{
    const struct {
        LPCTSTR lpszType;
        UINT nBitmap;
    } kPictures[] = {{"DE_ZENTROVA", IDB_DEVICE_MODEL_A}, {"DE_ZENTROVA_B", IDB_DEVICE_MODEL_B}};
    for (const auto& picture : kPictures) {
        const int nIndex = CMOMVX_Devices::GetDeviceTypeNumber(picture.lpszType);
        if (nIndex < 0 || nIndex >= nCount)
            continue;
        CBitmap& bitmap = pictures[nIndex];
        bitmap.DeleteObject();
        if (bitmap.LoadBitmap(picture.nBitmap))
            ReplacePixelColorWithFace(pDialog, &bitmap, 0, 0);
    }
}
