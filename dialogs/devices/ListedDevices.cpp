#include "dialogs/devices/ListedDevices.h"

#include "config/CMOMVX_Devices.h"
#include "controls/grid/CMorvexUCGrid.h"
#include "platform/gdi/CGdiObject.h"

namespace {

void CollectDevices(const CMorvexObj* pNode, std::vector<CMOMVX_Device*>& devices)
{
    for (int i = 0; i < pNode->GetChildCount(); ++i) {
        CMorvexObj* pChild = pNode->ChildAt(i);
        if (pChild == nullptr)
            continue;
        if (pChild->GetTypeId() == CMOMVX_Device::TypeId)
            if (auto* pDevice = dynamic_cast<CMOMVX_Device*>(pChild))
                devices.push_back(pDevice);
        CollectDevices(pChild, devices);
    }
}

}  // namespace

std::vector<CMOMVX_Device*> ListedDevices()
{
    std::vector<CMOMVX_Device*> devices;
    if (g_pMOMVX_Devices != nullptr)
        CollectDevices(g_pMOMVX_Devices, devices);
    return devices;
}

bool IsListedDevice(const CMOMVX_Device* pDevice)
{
    for (CMOMVX_Device* pListed : ListedDevices())
        if (pListed == pDevice)
            return true;
    return false;
}

CMOMVX_Device* FindListedDevice(const char* pszSerial)
{
    if (pszSerial == nullptr || *pszSerial == '\0')
        return nullptr;
    for (CMOMVX_Device* pListed : ListedDevices())
        if (pListed->m_strSerialNumber == pszSerial)
            return pListed;
    return nullptr;
}

void AppendDeviceRows(CMorvexUCGrid& grid, const std::vector<CMOMVX_Device*>& devices, CBitmap* pictures,
                      int nPictureCount)
{
    for (CMOMVX_Device* pDevice : devices) {
        const long nRow = grid.AppendEmptyRow();
        const int nType = CMOMVX_Devices::GetDeviceTypeNumber(pDevice->m_strDeviceType);
        if (nType >= 0 && nType < nPictureCount && pictures[nType].GetSafeHandle() != nullptr)
            grid.QuickSetBitmap(-1, nRow, &pictures[nType]);
        grid.QuickSetText(0, nRow, pDevice->GetName());
        grid.QuickSetText(1, nRow, pDevice->m_strSerialNumber);
        grid.SetRowData(nRow, pDevice);
    }
}
