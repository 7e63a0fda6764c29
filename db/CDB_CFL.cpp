#include "db/CDB_CFL.h"

#include "db/CCFL_MorvexInfoSet.h"
#include "db/CMOTable.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "db/CMPA_DevicesSet.h"
#include "db/DatabaseFileHelpers.h"
#include "db/FileCheckSupport.h"
#include "platform/base/UiServices.h"
#include "res/resource.h"

#include <utility>
#include <vector>

namespace {

void ShowTextById(UINT nId)
{
    CString text;
    text.LoadString(nId);
    AfxGetUiServices().InfoBox(text, nullptr, TRUE);
}

} // namespace

CDB_CFL::CDB_CFL(LPCTSTR lpszFileName) : CMorvexDB(lpszFileName, MorvexDatabaseKind::CalibrationFile)
{
}

CDB_CFL::~CDB_CFL() = default;

BOOL CDB_CFL::Check(int nShowErrors)
{
    ClearErrorList();
    // The calling dialog tells the user (or creates the file) itself.
    if (!IsOpen())
        return FALSE;
    if (!CheckFileAccess(nShowErrors))
        return FALSE;
    CWaitCursor wait;
    if (!FileNameEndsWith(".cdb")) {
        ShowTextById(IDS_CFL_NOT_VALID_FILE);
        return FALSE;
    }
    if (!CheckTables()) {
        if (nShowErrors)
            ShowErrorsDialog();
        return FALSE;
    }
    CheckVersion();
    CheckComponents();
    return FinishCheck(nShowErrors);
}

BOOL CDB_CFL::CheckTables()
{
    ClearErrorList();
    if (!IsOpen())
        return FALSE;
    return TableOpens<CCFL_MorvexInfoSet>(GetDatabase(), GetFileName(), "_MorvexInfo_", CflSourceInfo,
                                          "Error by opening [Info] table") &&
           TableOpens<CCFL_ComponentsSet>(GetDatabase(), GetFileName(), "COMPONENTS", CflSourceComponents,
                                          "Error by opening [Components] table");
}

BOOL CDB_CFL::CheckVersion()
{
    ClearErrorList();
    if (!IsOpen())
        return FALSE;
    CString value;
    if (ReadVersionValue<CCFL_MorvexInfoSet>(GetDatabase(), GetFileName(), value, 0) != 1) {
        ShowTextById(IDS_VERSION_INFO_NOT_VALID);
        MorvexReportError(CflSourceInfo, MVX_ERROR_BLOCKING, "Database version info not valid!", "");
        return FALSE;
    }
    return CompareVersion(GetFileName(), ParseVersionNumber(value),
                          GetRequiredDatabaseVersion(DatabaseKindCalibrationFile, DatabaseVersionHighest),
                          GetRequiredDatabaseVersion(DatabaseKindCalibrationFile, DatabaseVersionLowest));
}

BOOL CDB_CFL::CheckComponents()
{
    if (!IsOpen())
        return FALSE;
    // Rows first, so the reference look-ups run on sets of their own.
    std::vector<std::pair<CString, CString>> rows;
    if (auto pSet = CreateSet<CCFL_ComponentsSet>(GetDatabase(), GetFileName(), TRUE);
        pSet != nullptr && pSet->OpenSql("SELECT * FROM [COMPONENTS]") > 0)
        WalkRows(*pSet, [&] { rows.emplace_back(pSet->m_DeviceType, pSet->m_Type); });
    for (const auto& [deviceType, type] : rows) {
        if (g_pMPA_CompsToDeviceSet != nullptr && g_pMPA_CompsToDeviceSet->TypeDefinedForDevice(deviceType, type))
            continue;
        const CString device = g_pMPA_DevicesSet != nullptr ? g_pMPA_DevicesSet->GetDeviceName(deviceType) : CString();
        CString message;
        message.Format("[COMPONENTS] table: Signal [%s] - Not correct signal for %s device", type.GetString(),
                       device.GetString());
        MorvexReportError(CflSourceComponents, MVX_ERROR_BLOCKING, message, "");
    }
    return TRUE;
}
