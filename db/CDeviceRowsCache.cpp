#include "db/CDeviceRowsCache.h"

#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"

namespace {

constexpr int kLastFeature = CMPA_DevicesSet::FeatureHasID;

unsigned long long WriteStampOf(const CDaoDatabase* pDatabase)
{
    return pDatabase != nullptr && pDatabase->IsOpen() ? pDatabase->Connection().WriteStamp() : 0;
}

} // namespace

CDeviceRowsCache& CDeviceRowsCache::Shared()
{
    static CDeviceRowsCache cache;
    return cache;
}

void CDeviceRowsCache::Follow(CDaoDatabase* pDatabase)
{
    const unsigned long long nStamp = WriteStampOf(pDatabase);
    if (nStamp == m_nStamp)
        return;
    m_devices.clear();
    m_subDevices.clear();
    m_nStamp = nStamp;
    if (nStamp == 0)
        return;
    // Sets of their own: the shared ones stay on the rows their callers left.
    CMPA_DevicesSet devices(pDatabase);
    if (devices.OpenSql("SELECT * FROM [DEVICES]", FALSE) > 0)
        for (; !devices.IsEOF(); devices.MoveNext()) {
            DeviceRow row;
            row.strType = devices.m_Type;
            for (int n = 1; n <= kLastFeature; ++n)
                if (devices.FeatureOfCurrentRow(n))
                    row.nFeatures |= 1u << n;
            m_devices.push_back(row);
        }
    CMPA_SubDevicesSet subDevices(pDatabase);
    if (subDevices.OpenSql("SELECT * FROM [SUBDEVICES]", FALSE) > 0)
        for (; !subDevices.IsEOF(); subDevices.MoveNext())
            m_subDevices.push_back({static_cast<int>(subDevices.m_ID), subDevices.m_DeviceType});
    // Reading runs no write, but a failed read leaves nothing to check
    // against: either way the stamp stays until the next write.
    m_nStamp = WriteStampOf(pDatabase);
}

const CDeviceRowsCache::DeviceRow* CDeviceRowsCache::FindDevice(const CString& strType) const
{
    // The first row of the type, as the query by type takes it.
    for (const DeviceRow& row : m_devices)
        if (row.strType.CompareNoCase(strType) == 0)
            return &row;
    return nullptr;
}

const CDeviceRowsCache::SubDeviceRow* CDeviceRowsCache::FindSubDevice(int nId) const
{
    // An id held by more than one row names none, as the query by id has it.
    const SubDeviceRow* pFound = nullptr;
    for (const SubDeviceRow& row : m_subDevices)
        if (row.nId == nId) {
            if (pFound != nullptr)
                return nullptr;
            pFound = &row;
        }
    return pFound;
}

CString CDeviceRowsCache::GetDeviceTypeOfSubDevice(int nSubDeviceId)
{
    Follow(g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->m_pDatabase : nullptr);
    const SubDeviceRow* pRow = FindSubDevice(nSubDeviceId);
    return pRow != nullptr ? pRow->strDeviceType : CString();
}

BOOL CDeviceRowsCache::GetDeviceFeatureOfSubDevice(int nSubDeviceId, int nFeature)
{
    if (nFeature < 1 || nFeature > kLastFeature)
        return FALSE;
    const CString strType = GetDeviceTypeOfSubDevice(nSubDeviceId);
    const DeviceRow* pRow = strType.IsEmpty() ? nullptr : FindDevice(strType);
    return pRow != nullptr && (pRow->nFeatures & (1u << nFeature)) != 0 ? TRUE : FALSE;
}
