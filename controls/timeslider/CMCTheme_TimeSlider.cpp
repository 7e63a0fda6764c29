/*
 * Fills the time slider with a person's files by two queries, first the person's row, then the
 * files of its ID. The rows are copied aside before the slider is touched, so its items are
 * replaced only once both reads have ended without an error.
 */
#include "controls/timeslider/CMCTheme_TimeSlider.h"

#include "controls/timeslider/CMorvexTimeSlider.h"
#include "db/CMOTable.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_PersonsSet.h"
#include "model/CMOID.h"
#include "platform/dao/CDaoException.h"
#include "session/CMOFile.h"
#include "session/CMOPerson.h"

#include <vector>

IMPLEMENT_DYNCREATE(CMCTheme_TimeSlider, CMCTheme)
IMPLEMENT_DYNCREATE(CMCTheme_TimeSlider_PE_Sessions, CMCTheme_TimeSlider)

namespace {

// Personal, race and activity files of both generations.
constexpr int kFileTypeId = 3100;
constexpr int kFileTypeRange = 199;

// A copy of the two columns needed, because the recordset's fields are overwritten by each
// MoveNext.
struct FileRow {
    COleDateTime date;
    LONG nId;
};

}  // namespace

void CMCTheme_TimeSlider::AttachControl(int nThemeId, CMorvexControl* pControl)
{
    CMCTheme::AttachControl(nThemeId, pControl);
    TakeKind(pControl, m_pSlider, m_pStyle);
}

int CMCTheme_TimeSlider_PE_Sessions::UpdateData(int nFlag)
{
    const int nResult = CMCTheme_TimeSlider::UpdateData(nFlag);
    // Nothing found: the members may still name a frame that is gone.
    if (nResult == 0 || m_pSlider == nullptr || m_pChildFrame == nullptr)
        return 0;
    const auto* pPerson = dynamic_cast<const CMOPerson*>(m_pPerson);
    if (pPerson == nullptr || g_pMPE_PersonsSet == nullptr || g_pMPE_FLsSet == nullptr)
        return 0;
    const CMOID fileId(kFileTypeId, kFileTypeRange);
    const auto* pFile = dynamic_cast<const CMOFile*>(pPerson->FindAncestor(&fileId));

    std::vector<FileRow> rows;
    try {
        // The names go in as parameters: an apostrophe is part of a name.
        const int nPersons = g_pMPE_PersonsSet->OpenSql(
            "SELECT * FROM [PERSONS] WHERE (LASTNAME = ?1 AND FIRSTNAME = ?2)",
            {COleVariant(pPerson->m_strLastName), COleVariant(pPerson->m_strFirstName)});
        if (nPersons < 0)
            return 0;   // reported by the query
        // No match, or two and more, leaves rows empty; the code below then still clears the
        // slider.
        if (nPersons == 1) {
            const LONG nPersonId = g_pMPE_PersonsSet->m_ID;
            const int nFiles =
                g_pMPE_FLsSet->OpenSql("SELECT * FROM [FLs] WHERE PERSONID = ?1 ORDER BY DATE, ID", {COleVariant(nPersonId)});
            if (nFiles < 0)
                return 0;
            for (; !g_pMPE_FLsSet->IsEOF(); g_pMPE_FLsSet->MoveNext())
                rows.push_back({g_pMPE_FLsSet->m_Date, g_pMPE_FLsSet->m_ID});
        }
    } catch (CDaoException* e) {
        e->ReportError();
        // MFC throws these exceptions by pointer, so the handler must free the object, after its
        // last use.
        e->Delete();
        return 0;
    }

    m_pSlider->RemoveAllItems();
    for (const FileRow& row : rows) {
        const int nIndex = m_pSlider->AddItem(row.date, static_cast<int>(row.nId));
        // Several files may share the open file's date: each is selected in turn and the last one
        // stays. SelectItem posts no change notice, so filling the slider does not look like a
        // user's choice.
        if (nIndex >= 0 && pFile != nullptr && row.date == pFile->GetDate())
            m_pSlider->SelectItem(nIndex);
    }
    m_pSlider->DropContentCache();
    return nResult;
}
