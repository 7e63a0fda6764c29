/*
 * Builds a personal file's name and its one-line description from a GENERAL row. The naming
 * methods run their own query first, which reopens the set on its first row, while the
 * descriptions read the members as they stand. In both pairs the shorter overload looks the
 * sub-device up in the program-wide set.
 */
#include "db/CPFL_GeneralSet.h"

#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/FileNamePart.h"
#include "model/MorvexGlobals.h"

CString CPFL_GeneralSet::BuildFileName(LPCTSTR lpszFilePrefix)
{
    if (OpenSql("SELECT * FROM [GENERAL]") <= 0)
        return CString();
    return FileNameOfCurrentRow(lpszFilePrefix ? lpszFilePrefix : "");
}

CString CPFL_GeneralSet::BuildFileName()
{
    // The query has to run before m_SubDeviceType is read below, because the prefix belongs to the
    // row it loads.
    if (g_pMPA_SubDevicesSet == nullptr || OpenSql("SELECT * FROM [GENERAL]") <= 0)
        return CString();
    return FileNameOfCurrentRow(g_pMPA_SubDevicesSet->GetFilePrefix(m_SubDeviceType));
}

CString CPFL_GeneralSet::FileNameOfCurrentRow(const CString& filePrefix) const
{
    return BuildPersonalFileName(filePrefix, m_LastName, m_FirstName, m_Date);
}

CString CPFL_GeneralSet::GetFileDescription(int nKind, LPCTSTR lpszSubDeviceName, int nCrewNumber) const
{
    const CString date = m_Date.Format(LOCALE_NOUSEROVERRIDE, LANG_USER_DEFAULT);
    CString text;
    if (nKind == 1) {
        text.Format("Name: %s %s; Device: %s; Date: %s;", m_LastName.GetString(), m_FirstName.GetString(),
                    lpszSubDeviceName ? lpszSubDeviceName : "", date.GetString());
        if (nCrewNumber > 1) {
            CString position;
            position.Format("; Position: %d", static_cast<int>(m_Group));
            text += position;
        }
    } else if (nKind == 3) {
        text.Format("Name: %s %s; Date: %s", m_LastName.GetString(), m_FirstName.GetString(), date.GetString());
    }
    return text;
}

CString CPFL_GeneralSet::GetFileDescription(int nKind) const
{
    CString name;
    // With no lookup the crew stays at -1, below the test for more than one, so no position is
    // added.
    int crew = -1;
    if (nKind == 1 && g_pMPA_SubDevicesSet != nullptr) {
        name = g_pMPA_SubDevicesSet->GetSubDeviceName(m_SubDeviceType);
        crew = g_pMPA_SubDevicesSet->GetCrewNumber(m_SubDeviceType);
    }
    return GetFileDescription(nKind, name, crew);
}
