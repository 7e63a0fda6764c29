/*
 * Fills two choice lists, languages from the database and working modes from the configuration,
 * through one shared base. A derived list collects type and caption pairs and the index of the
 * stored choice, and FillRows writes them to the grid and makes that row current. Pictures are
 * matched to rows by index alone, so LoadPictures and Fill read the same source in the same order.
 * LoadPictures has to run first, as FillRows attaches only pictures already loaded.
 */
#include "controls/grid/tables/mai/CGrid_MAI_ChoiceLists.h"

#include "config/CMOMVX_Languages.h"
#include "config/CMOMVX_WorkingModes.h"
#include "db/CMOTable.h"
#include "db/CMPA_LanguagesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "platform/base/UiServices.h"

#include <iterator>
#include <utility>
#include <vector>

namespace {

const CMorvexUCGridColumn kLanguagesListColumns[] = {
    {0, "Type", 0, UG_ALIGNLEFT, 1},
    {1, "Language", -1, UG_ALIGNLEFT, 1},
};

const CMorvexUCGridColumn kWorkingModeListColumns[] = {
    {0, "Type", 0, UG_ALIGNLEFT, 1},
    // The heading the rider reads, not the setting's name.
    {1, "Working mode", -1, UG_ALIGNLEFT, 1},
};

// A copy of one record, needed because the set's members change with each MoveNext. Rows are built
// by position, so the order of the fields counts.
struct LanguageRow {
    CString strType;
    CString strName;
    BOOL bActive = FALSE;
};

// The languages whose resources are shipped; a row of another would only
// end in the error of a language that cannot be loaded.
std::vector<LanguageRow> ReadLanguages()
{
    std::vector<LanguageRow> rows;
    if (g_pMPA_LanguagesSet == nullptr)
        return rows;
    CMPA_LanguagesSet& set = *g_pMPA_LanguagesSet;
    // A failed or empty query gives an empty list. The query runs on the shared global set, which
    // afterwards stands at the end of these records.
    if (set.OpenSql("SELECT * FROM [LANGUAGES] ORDER BY SORT") > 0) {
        for (; !set.IsEOF(); set.MoveNext()) {
            if (CMOMVX_Languages::IsLanguageShipped(set.m_Type))
                rows.push_back({set.m_Type, set.m_Name, set.m_Active});
        }
    }
    return rows;
}

// Children of another class are skipped, so a position in this list is not a child index: with
// mode, other, mode the second key sits at 1 but its child at 2.
std::vector<CString> WorkingModeKeys()
{
    std::vector<CString> keys;
    if (g_pMOMVX_WorkingModes == nullptr)
        return keys;
    for (int i = 0; i < g_pMOMVX_WorkingModes->GetChildCount(); ++i) {
        if (const auto* pMode = dynamic_cast<const CMOMVX_WorkingMode*>(g_pMOMVX_WorkingModes->ChildAt(i)))
            keys.push_back(pMode->GetKey());
    }
    return keys;
}

}  // namespace

IMPLEMENT_DYNAMIC(CGrid_MAI_ChoiceList, CMorvexUCGrid)

void CGrid_MAI_ChoiceList::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    SetDefRowHeight(25);
    SetSH_NumberCols(1);
    SetSH_Width(0);
    // Set after the base's setup so that these values stand over it: with width 0 and no row
    // numbers the side heading disappears.
    m_rowNumbers[0] = FALSE;
}

CString CGrid_MAI_ChoiceList::GetCurrentType() const
{
    const long row = GetCurrentRow();
    if (GetSafeHwnd() == nullptr || row < 0 || row >= GetNumberRows())
        return CString();
    CString strType;
    QuickGetText(kTypeColumn, row, &strType);
    return strType;
}

// Frees the slot's old bitmap first, so pictures can be loaded again. A number of 0 or less leaves
// the slot empty, and FillRows then lists the row without a picture. nIndex must be below
// kPictureCount.
void CGrid_MAI_ChoiceList::LoadPicture(int nIndex, int nBitmapId)
{
    CBitmap& bitmap = m_pictures[nIndex];
    bitmap.DeleteObject();
    if (nBitmapId > 0)
        bitmap.LoadBitmap(static_cast<UINT>(nBitmapId));
}

// nCurrent must be -1 or a valid index into rows, as it is used unchecked. Before the window
// exists nothing happens, and the filled type keeps its old value.
void CGrid_MAI_ChoiceList::FillRows(const std::vector<std::pair<CString, CString>>& rows, int nCurrent)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    // Painting is off while the rows are replaced, and on again before GotoRow.
    SetRedraw(FALSE);
    RemoveAllRows();
    m_strFilledType.Empty();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const long row = AppendEmptyRow();
        QuickSetText(kTypeColumn, row, rows[i].first);
        QuickSetText(kNameColumn, row, rows[i].second);
        // Rows past the pictures are listed without one.
        if (i < static_cast<std::size_t>(kPictureCount) && m_pictures[i].GetSafeHandle() != nullptr)
            QuickSetBitmap(kNameColumn, row, &m_pictures[i]);
    }
    SetRedraw(TRUE);
    if (nCurrent >= 0) {
        // Set before GotoRow, so anything the row change sets off already sees the new type.
        m_strFilledType = rows[static_cast<std::size_t>(nCurrent)].first;
        GotoRow(nCurrent, FALSE, -1);
    }
    RedrawGrid();
}

// Names CGrid_MAI_ChoiceList as the base, so a run-time class check for the common list also
// accepts this one.
IMPLEMENT_DYNAMIC(CGrid_MAI_LanguagesList, CGrid_MAI_ChoiceList)

void CGrid_MAI_LanguagesList::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kLanguagesListColumns)), kLanguagesListColumns, FALSE);
}

void CGrid_MAI_LanguagesList::LoadPictures()
{
    const std::vector<LanguageRow> languages = ReadLanguages();
    // Goes through all the slots, not just the languages found: with three languages, slots 3 to 7
    // get -1 and lose any picture from an earlier load.
    for (int i = 0; i < kPictureCount; ++i)
        LoadPicture(i, i < static_cast<int>(languages.size())
                           ? CMOMVX_Languages::GetLanguageNumber(languages[static_cast<std::size_t>(i)].strType)
                           : -1);
}

void CGrid_MAI_LanguagesList::Fill()
{
    std::vector<std::pair<CString, CString>> rows;
    int nCurrent = -1;
    for (const LanguageRow& language : ReadLanguages()) {
        // The size before the row is added is that row's index: with two rows in place, the third
        // gets 2. Should several languages be active, the last one wins.
        if (language.bActive)
            nCurrent = static_cast<int>(rows.size());
        rows.emplace_back(language.strType, language.strName);
    }
    FillRows(rows, nCurrent);
}

IMPLEMENT_DYNAMIC(CGrid_MAI_WorkingModeList, CGrid_MAI_ChoiceList)

void CGrid_MAI_WorkingModeList::DefineColumns()
{
    DefineColumnsFromTable(-1, static_cast<int>(std::size(kWorkingModeListColumns)), kWorkingModeListColumns, FALSE);
}

void CGrid_MAI_WorkingModeList::LoadPictures()
{
    const std::vector<CString> modes = WorkingModeKeys();
    for (int i = 0; i < kPictureCount; ++i)
        LoadPicture(i, i < static_cast<int>(modes.size())
                           ? CMOMVX_WorkingModes::GetModePicture(modes[static_cast<std::size_t>(i)])
                           : -1);
}

void CGrid_MAI_WorkingModeList::Fill()
{
    const CString strStored =
        g_pMPA_ParametersSet != nullptr ? g_pMPA_ParametersSet->GetParameter("WorkingMode") : CString();
    std::vector<std::pair<CString, CString>> rows;
    int nCurrent = -1;
    for (const CString& strKey : WorkingModeKeys()) {
        // Case is ignored, so a stored key in other capitals still finds its row. Without a match
        // nCurrent stays -1 and no row is made current.
        if (strKey.CompareNoCase(strStored) == 0)
            nCurrent = static_cast<int>(rows.size());
        rows.emplace_back(strKey, CMOMVX_WorkingModes::GetModeNameByKey(strKey));
    }
    FillRows(rows, nCurrent);
}
