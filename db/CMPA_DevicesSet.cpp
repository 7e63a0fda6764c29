/*
 * Reads and writes device rows, mostly through two private queries, one by type and one by ID. A
 * getter runs its query, checks the row count and only then reads the bound member, which could
 * otherwise still hold an earlier row. The writers run the query, then Edit, set the field and
 * Update. Because the helpers requery this same set, a caller that is walking it loses its
 * position on calling one. The device name of a sub-device is found in two steps, through the
 * sub-devices table.
 */
#include "db/CMPA_DevicesSet.h"

#include "db/CMPA_SubDevicesSet.h"
#include "db/KeyTables.h"

namespace {

// NULL for an empty text; the caller knows the column exists.
void SetFieldOrNull(CDaoRecordset& set, LPCTSTR lpszName, LPCTSTR lpszValue)
{
    // A null pointer and an empty text are treated alike, so clearing a setting never stores an
    // empty string.
    if (lpszValue == nullptr || *lpszValue == '\0')
        set.SetFieldValueNull(lpszName);
    else
        set.SetFieldValue(lpszName, lpszValue);
}

// The opening-view column of a document kind; nullptr for a kind without one.
LPCTSTR OpeningViewColumn(ULONGLONG nDocKind)
{
    // These codes must stay in step with the pairs tested in GetOpeningView, or a view would be
    // written to one column and read from another.
    switch (nDocKind) {
    case 16: return "PFL_MonitorOpeningView";
    case 32: return "PFL_RecallOpeningView";
    case 256: return "RFL_MonitorOpeningView";
    case 512: return "RFL_RecallOpeningView";
    default: return nullptr;
    }
}

} // namespace

int CMPA_DevicesSet::OpenByType(LPCTSTR lpszType)
{
    return OpenSql("SELECT * FROM [DEVICES] WHERE TYPE = ?1", {COleVariant(lpszType)});
}

int CMPA_DevicesSet::OpenById(int nId)
{
    return OpenSql("SELECT * FROM [DEVICES] WHERE ID = ?1", {COleVariant(static_cast<LONG>(nId))});
}

int CMPA_DevicesSet::CountEnabledDevices()
{
    if (OpenSql("SELECT * FROM [DEVICES]") <= 0)
        return 0;
    // The flag is tested on each row as the set moves, so the set ends past the last row and its
    // members must not be read afterwards.
    int nCount = 0;
    for (; !IsEOF(); MoveNext())
        if (m_Enabled)
            ++nCount;
    return nCount;
}

// The test for exactly one row makes a duplicate count as not found: two rows of one type give -1
// here, while the getters that test for more than zero answer from the first row.
int CMPA_DevicesSet::GetDeviceId(LPCTSTR lpszType) { return OpenByType(lpszType) == 1 ? m_ID : -1; }
BOOL CMPA_DevicesSet::DeviceTypeExists(LPCTSTR lpszType) { return OpenByType(lpszType) == 1; }
BOOL CMPA_DevicesSet::DeviceIdExists(int nId) { return OpenById(nId) == 1; }
CString CMPA_DevicesSet::GetDeviceName(LPCTSTR lpszType) { return OpenByType(lpszType) == 1 ? m_Name : CString(); }
CString CMPA_DevicesSet::GetTextById(int nId) { return OpenById(nId) == 1 ? m_Name : CString(); }
CString CMPA_DevicesSet::GetDeviceTypeById(int nId) { return OpenById(nId) == 1 ? m_Type : CString(); }
CString CMPA_DevicesSet::GetPeriodesName(LPCTSTR lpszType)
{
    return OpenByType(lpszType) == 1 ? m_PeriodesName : CString();
}
CString CMPA_DevicesSet::GetFilterName(LPCTSTR lpszType)
{
    return OpenByType(lpszType) == 1 ? m_FilterName : CString();
}

int CMPA_DevicesSet::GetLastDeviceId()
{
    if (OpenSql("SELECT * FROM [DEVICES] ORDER BY ID") < 1)
        return -1;
    // Ascending order puts the highest ID last; the empty table has returned already, so there is
    // a row to move to.
    MoveLast();
    return m_ID;
}

int CMPA_DevicesSet::GetHardwareSampleRate(LPCTSTR lpszType)
{
    return OpenByType(lpszType) > 0 ? m_HardwareSampleRate : 0;
}
int CMPA_DevicesSet::GetHardwareSampleRateById(int nId)
{
    return OpenById(nId) > 0 ? m_HardwareSampleRate : 0;
}
int CMPA_DevicesSet::GetVisualizationSampleRate(LPCTSTR lpszType)
{
    return OpenByType(lpszType) > 0 ? m_VisualizationSampleRate : 0;
}
BOOL CMPA_DevicesSet::GetRemoteById(int nId)
{
    return OpenById(nId) > 0 ? m_Remote : FALSE;
}
BOOL CMPA_DevicesSet::GetEditWorkoutsById(int nId)
{
    return OpenById(nId) > 0 ? m_EditWorkouts : FALSE;
}

BOOL CMPA_DevicesSet::FeatureOfCurrentRow(int nFeature) const
{
    // Reads the members without a query, so the set must already stand on a row. Code 3, for
    // example, is FeatureRemote and answers m_Remote.
    switch (nFeature) {
    case FeatureXYplotView: return m_XYplotView;
    case FeatureTransfer: return m_Transfer;
    case FeatureRemote: return m_Remote;
    case FeatureTimeAnalyseMode: return m_TimeAnalyseMode;
    case FeatureEnabled: return m_Enabled;
    case FeatureHasID: return m_HasID;
    default: return FALSE;
    }
}

BOOL CMPA_DevicesSet::GetDeviceFeature(LPCTSTR lpszType, int nFeature)
{
    return OpenByType(lpszType) > 0 ? FeatureOfCurrentRow(nFeature) : FALSE;
}
BOOL CMPA_DevicesSet::GetDeviceFeatureById(int nId, int nFeature)
{
    return OpenById(nId) > 0 ? FeatureOfCurrentRow(nFeature) : FALSE;
}

BOOL CMPA_DevicesSet::GetFilterPeriodeSignalForAnalyse(int nId)
{
    return OpenById(nId) > 0 ? m_FilterPeriodeSignalForAnalyse : FALSE;
}
BOOL CMPA_DevicesSet::GetEnableFilterPeriodeSignalForAnalyse(int nId)
{
    return OpenById(nId) > 0 ? m_EnableFilterPeriodeSignalForAnalyse : FALSE;
}
BOOL CMPA_DevicesSet::GetEnableFilterPeriodeSignalForAnalyseByType(LPCTSTR lpszType)
{
    return OpenByType(lpszType) > 0 ? m_EnableFilterPeriodeSignalForAnalyse : FALSE;
}
BOOL CMPA_DevicesSet::GetStartAnalyseWithFirstSample(int nId)
{
    return OpenById(nId) > 0 ? m_StartAnalyseWithFirstSample : FALSE;
}
BOOL CMPA_DevicesSet::GetStartAnalyseWithFirstSampleByType(LPCTSTR lpszType)
{
    return OpenByType(lpszType) > 0 ? m_StartAnalyseWithFirstSample : FALSE;
}

int CMPA_DevicesSet::GetOpeningView(ULONGLONG nDocKind, int nFileKind, LPCTSTR lpszType)
{
    if (OpenByType(lpszType) <= 0)
        return -1;
    // File kind and document kind must agree: 16 with 32 picks the personal recall view, while 32
    // with 16 matches no branch, leaves pKey null and gives -1.
    const CString* pKey = nullptr;
    if (nFileKind == 16 && nDocKind == 16)
        pKey = &m_PFL_MonitorOpeningView;
    else if (nFileKind == 16 && nDocKind == 32)
        pKey = &m_PFL_RecallOpeningView;
    else if (nFileKind == 32 && nDocKind == 256)
        pKey = &m_RFL_MonitorOpeningView;
    else if (nFileKind == 32 && nDocKind == 512)
        pKey = &m_RFL_RecallOpeningView;
    return pKey ? ViewTypeFromKey(pKey->GetString()) : -1;
}

void CMPA_DevicesSet::GetPortSettings(int nId, CString& strParity, CString& strPort, CString& strStopBits,
                                      LONG& nBaudRate, int& nDataBits)
{
    if (OpenById(nId) < 1)
        return;
    // The outputs are assigned only once a row is found, so a caller should preset them with its
    // own defaults.
    strParity = m_Parity;
    strPort = m_Port;
    strStopBits = m_StopBits;
    nBaudRate = m_BaudRate;
    nDataBits = m_DataBits;
}

void CMPA_DevicesSet::SetPort(int nId, LPCTSTR lpszPort)
{
    if (OpenById(nId) < 1)
        return;
    // Edit has to come before the field is set, and Update writes the change; leaving the row
    // before Update would lose it.
    Edit();
    SetFieldOrNull(*this, "Port", lpszPort);
    if (CanUpdate())
        Update();
}

void CMPA_DevicesSet::SetOpeningView(ULONGLONG nDocKind, LPCTSTR lpszType, LPCTSTR lpszViewTypeKey)
{
    // The count is not tested here: with no row, the Edit below throws and nothing is written.
    OpenByType(lpszType);
    Edit();
    // A document kind without a column, such as 64, sets no field, though Edit and Update still
    // run.
    if (LPCTSTR pszColumn = OpeningViewColumn(nDocKind))
        SetFieldOrNull(*this, pszColumn, lpszViewTypeKey);
    Update();
}

CString CMPA_DevicesSet::GetDeviceNameOfSubDevice(LPCTSTR lpszSubDeviceType)
{
    // A separate set on the same database does the first lookup; only the GetDeviceName call then
    // moves this set, to the device's row.
    CMPA_SubDevicesSet subDevices(m_pDatabase);
    const CString strDeviceType = subDevices.GetDeviceTypeOfSubDevice(lpszSubDeviceType);
    return GetDeviceName(strDeviceType.GetString());
}
