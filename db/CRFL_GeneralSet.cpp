/*
 * Names a race file after its first GENERAL row, joining the cleaned race name with the row's date
 * and time.
 */
#include "db/CRFL_GeneralSet.h"

#include "db/FileNamePart.h"
#include "model/MorvexGlobals.h"

CString CRFL_GeneralSet::BuildFileName()
{
    if (OpenSql("SELECT * FROM [GENERAL]") <= 0)
        return CString();
    const CString race = MakeFileNamePart(m_Name);
    const CString day = m_Date.Format("%d%m%Y");
    const CString time = m_Date.Format("%H%M%S");
    CString name;
    // An empty race name takes its underscore with it, so no double underscore appears.
    if (race.IsEmpty())
        name.Format("RACE_%s_%s%s", day.GetString(), time.GetString(), RaceFileExtension);
    else
        name.Format("RACE_%s_%s_%s%s", race.GetString(), day.GetString(), time.GetString(), RaceFileExtension);
    return name;
}
