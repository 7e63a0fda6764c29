/*
 * Fills the grid with a row or a pair of rows per person and a column per analysis module.
 * UpdateData passes the table's Kind to BuildTable, which picks the persons through Members and
 * writes everything anew. FillContent is a separate path for monitor windows: it compares value
 * counts with those of its last fill and rewrites the table only on a difference. In both, cells
 * and headers are matched by column position, and the first person's modules supply the headers.
 */
#include "controls/dashgrid/CMCTheme_Grid_GRP_SM_Training.h"

#include "controls/dashgrid/CGridCell.h"
#include "controls/dashgrid/CMorvexGrid.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/CMOID.h"
#include "model/gui/MessageBoxes.h"
#include "res/resource.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOFile.h"
#include "session/CMOPerson.h"
#include "session/CMOTSM.h"
#include "session/activity/CMOAFL_Directories.h"

#include <algorithm>

using namespace Gdiplus;

// Run-time type information only: the shared base cannot be created dynamically, while the
// concrete tables below can.
IMPLEMENT_DYNAMIC(CMCTheme_Grid_Members, CMCTheme_Grid)
IMPLEMENT_DYNCREATE(CMCTheme_Grid_GRP_SM_Training, CMCTheme_Grid_Members)
IMPLEMENT_DYNCREATE(CMCTheme_Grid_GRP_SM_TSM_Training, CMCTheme_Grid_Members)
IMPLEMENT_DYNCREATE(CMCTheme_Grid_PCM_SM, CMCTheme_Grid_Members)
IMPLEMENT_DYNCREATE(CMCTheme_Grid_GCM_SM, CMCTheme_Grid_Members)
IMPLEMENT_DYNCREATE(CMCTheme_Grid_GCM_SM_TSM, CMCTheme_Grid_Members)

namespace {

// The state bit that lets a person into these tables.
constexpr DWORD kShownInTables = 0x1000;
constexpr int kPersonTypeId = 3450;
constexpr int kPersonTypeRange = 39;
constexpr int kModuleTypeId = AnalyseModuleFirstTypeId;
// The range is the last id minus the first, not the number of ids.
constexpr int kModuleTypeRange = AnalyseModuleLastTypeId - AnalyseModuleFirstTypeId;
constexpr int kModulesTypeId = 3300;
constexpr int kModulesTypeRange = 29;

// The visible analysis modules below a node, in tree order (any depth, or
// the node's own children with nDepth 1).
std::vector<CMOModule*> VisibleModules(const CMorvexObj* pNode, int nDepth)
{
    std::vector<CMOModule*> modules;
    if (pNode == nullptr)
        return modules;
    const CMOID moduleId(kModuleTypeId, kModuleTypeRange);
    // Each step resumes from the node found last, so the tree must not change during the walk. The
    // list holds plain pointers; the modules stay owned by the tree.
    for (CMorvexObj* p = pNode->NextDescendant(&moduleId, nDepth, nullptr); p != nullptr;
         p = pNode->NextDescendant(&moduleId, nDepth, p)) {
        auto* pModule = dynamic_cast<CMOModule*>(p);
        if (pModule != nullptr && pModule->m_bActive)
            modules.push_back(pModule);
    }
    return modules;
}

const CMOSession* SessionOf(const CMOPerson& person)
{
    // Null when the person has no current session or it is of another class.
    return dynamic_cast<const CMOSession*>(person.GetCurrentSession());
}

CString FullName(const CMOPerson& person)
{
    CString name;
    name.Format("%s %s", person.m_strFirstName.GetString(), person.m_strLastName.GetString());
    return name;
}

// Persons come in tree order; nDepth limits the walk as in VisibleModules, with -1 for any depth.
std::vector<CMOPerson*> PersonsBelow(const CMorvexObj& files, int nDepth)
{
    std::vector<CMOPerson*> persons;
    const CMOID personId(kPersonTypeId, kPersonTypeRange);
    for (CMorvexObj* p = files.NextDescendant(&personId, nDepth, nullptr); p != nullptr;
         p = files.NextDescendant(&personId, nDepth, p)) {
        if (auto* pPerson = dynamic_cast<CMOPerson*>(p))
            persons.push_back(pPerson);
    }
    return persons;
}

CString RowNumber(int nMember)
{
    CString text;
    text.Format("%d", nMember);
    return text;
}

}  // namespace

std::vector<CMOPerson*> CMCTheme_Grid_Members::Members(GroupTableKind::Source source) const
{
    // Candidates are gathered by source and then filtered in one place. Group searches two levels
    // deep, PersonCompare at any depth, and any other source follows the list of open files in its
    // order. With an m_pFilesObject that is not a CMOFiles, that last source gives an empty table.
    std::vector<CMOPerson*> candidates;
    if (source == GroupTableKind::Group) {
        candidates = PersonsBelow(*m_pFilesObject, 2);
    } else if (source == GroupTableKind::PersonCompare) {
        candidates = PersonsBelow(*m_pFilesObject, -1);
    } else if (const auto* pFiles = dynamic_cast<const CMOFiles*>(m_pFilesObject)) {
        const COpenFileHelper& list = pFiles->GetOpenFiles();
        for (int i = 0; i < list.GetCount(); ++i) {
            const COpenFile* pEntry = list.GetAt(i);
            // Entries are matched to persons by last and first name. Nothing removes duplicates,
            // so two entries of the same name give two rows.
            const CMOID_AFL_Person personId(-1, pEntry->m_strLastName, pEntry->m_strFirstName);
            // An entry whose person is not in the files is skipped.
            if (auto* pPerson = dynamic_cast<CMOPerson*>(m_pFilesObject->FindDescendant(&personId)))
                candidates.push_back(pPerson);
        }
    }
    std::vector<CMOPerson*> members;
    for (CMOPerson* pPerson : candidates) {
        // BuildTable uses the session without a null test and relies on this filter for it.
        if (pPerson->TestFlags(kShownInTables) && SessionOf(*pPerson) != nullptr)
            members.push_back(pPerson);
    }
    return members;
}

int CMCTheme_Grid_Members::UpdateData(int nFlag)
{
    const int nResult = CMCTheme_Grid::UpdateData(nFlag);
    // The table is rebuilt in full whatever nFlag is; the flag matters only to the base class,
    // whose result is returned.
    if (m_pGrid != nullptr && m_pFilesObject != nullptr)
        BuildTable(Kind());
    return nResult;
}

void CMCTheme_Grid_Members::BuildTable(const GroupTableKind& kind)
{
    // The kind and the detail flag select one of three layouts. With totals in detail, each member
    // has a value row and a total row below it; with totals in summary, one row of totals and no
    // date column; without totals, one row of last values in either mode.
    const BOOL bDetail = IsDetail();
    const BOOL bTotalRow = kind.bTotals && bDetail;
    const BOOL bTotalsOnly = kind.bTotals && !bDetail;
    const BOOL bDate = kind.bDateColumn && !bTotalsOnly;
    if (kind.bTotals)
        m_pGrid->SetTitleImage(LoadBitmapFromResource(bDetail ? IDR_GRID_DETAIL_PNG : IDR_GRID_CORNER_PNG, "PNG"));

    const std::vector<CMOPerson*> members = Members(kind.source);
    // A first pass finds the largest module count, since the column count is set before any row is
    // added. Members with 5 and 8 modules and a date column give 8 + 2 = 10 columns.
    size_t nWidest = 0;
    for (const CMOPerson* pPerson : members)
        nWidest = std::max(nWidest, VisibleModules(SessionOf(*pPerson), -1).size());
    // The name and the optional date come first, so this is also the index of the first module
    // column.
    const int nFixed = bDate ? 2 : 1;
    m_pGrid->SetDimensions(0, static_cast<int>(nWidest) + nFixed);
    m_pGrid->SetColumnHeader(0, kind.bNameWithColon ? GetResourceStringOrLast(IDS_GRID_NAME) : CString("Name"), nullptr,
                             nullptr, FALSE);
    if (bDate)
        m_pGrid->SetColumnHeader(1, GetResourceStringOrLast(IDS_GRID_DATE), nullptr, nullptr, FALSE);

    int nMember = 0;
    for (CMOPerson* pPerson : members) {
        const auto* pSession = SessionOf(*pPerson);
        // The total row is added straight after the value row, which is why r + 1 addresses it
        // below. With total rows, the third member has r = 4 and its totals in row 5.
        const int r = m_pGrid->AddRow();
        if (bTotalRow)
            m_pGrid->AddRow();
        ++nMember;
        // The header counts members, not grid rows, so a total row gets no number. The cast is
        // there because the grid takes its bound object as a non-const pointer.
        m_pGrid->SetRowHeader(r, RowNumber(nMember), nullptr, const_cast<CMOSession*>(pSession), FALSE);
        const ARGB color = static_cast<ARGB>(pPerson->m_dwColor);
        CString name = FullName(*pPerson);
        if (bTotalsOnly)
            name += " [Total]";
        SetPersonCell(r, 0, name, pPerson, color);
        if (bDate) {
            const COleDateTime& start = pSession->m_StartDate;
            CString when;
            // The flags split the start into date and time, in the locale's own formats without
            // the user's changes to them. The temporary strings live until Format returns, so
            // passing their buffers is valid.
            when.Format("%s - %s", start.Format(VAR_DATEVALUEONLY | LOCALE_NOUSEROVERRIDE).GetString(),
                        start.Format(VAR_TIMEVALUEONLY | LOCALE_NOUSEROVERRIDE).GetString());
            SetPersonCell(r, 1, when, pPerson, color);
        }
        if (bTotalRow)
            SetPersonCell(r + 1, 0, "Total:", pPerson, color);
        int c = nFixed;
        for (CMOModule* pModule : VisibleModules(pSession, -1)) {
            // Only the first member writes headers; later members fill the same columns by
            // position.
            if (nMember == 1)
                SetModuleHeader(c, *pModule, TRUE);
            // The total is looked up below the person, not below the session, by the module's
            // type. It can be missing, so pTotal is tested before each use.
            const CMOID_MAI_TSM totalId(-1, pModule->m_strModuleType, "");
            auto* pTotal = dynamic_cast<CMOTSM*>(pPerson->FindDescendant(&totalId));
            if (bTotalsOnly) {
                if (pTotal != nullptr)
                    m_pGrid->SetCell(r, c, ValueText(*pTotal, pTotal->m_dValue), nullptr, pTotal, FALSE);
            } else {
                // A module without values shows "--", whereas a missing total writes nothing to
                // its cell.
                const CString text = pModule->HasValues() ? ValueText(*pModule, pModule->GetLastValue()) : CString("--");
                m_pGrid->SetCell(r, c, text, nullptr, pModule, FALSE);
                if (bTotalRow && pTotal != nullptr)
                    m_pGrid->SetCell(r + 1, c, ValueText(*pTotal, pTotal->m_dValue), nullptr, pTotal, FALSE);
            }
            // Advances even when no cell was written, so a missing total does not shift the
            // following modules to the left.
            ++c;
        }
    }
    FinishTable();
}

void CMCTheme_Grid_GRP_SM_Training::FillContent()
{
    // Any other window type leaves the grid untouched.
    const auto* pFiles = dynamic_cast<const CMOFiles*>(m_pFilesObject);
    if (m_pGrid == nullptr || pFiles == nullptr || !IsAFLMonitorWindowType(pFiles->GetWindowType()))
        return;
    // Every person below the files, bit 0x1000 or not: the live table shows them all.
    const CMOID collectionId(kModulesTypeId, kModulesTypeRange);
    // Rows are gathered completely before the grid is touched, so an update without changes costs
    // no redraw of the table. The pointers are borrowed and used only during this call.
    struct Row {
        CMOPerson* pPerson;
        std::vector<CMOModule*> modules;
        int nCount;
    };
    std::vector<Row> rows;
    size_t nWidest = 0;
    BOOL bChanged = FALSE;
    for (CMOPerson* pPerson : PersonsBelow(*m_pFilesObject, 2)) {
        const CMorvexObj* pCollection = pPerson->FindDescendant(&collectionId);
        // Such a person gets no row, so the indexes compared below count the rows kept, not the
        // persons.
        if (pCollection == nullptr)
            continue;
        Row row{pPerson, VisibleModules(pCollection, 1), 0};
        const CMOID moduleId(kModuleTypeId, kModuleTypeRange);
        // The first module directly below the collection stands for the whole row, whether it is
        // active or not. Without one the count stays 0.
        if (const auto* pFirst = dynamic_cast<const CMOModule*>(pCollection->NextDescendant(&moduleId, 1, nullptr)))
            row.nCount = pFirst->GetValueCount();
        nWidest = std::max(nWidest, row.modules.size());
        const size_t nIndex = rows.size();
        // A row without a stored count, or with a different one, triggers the rebuild. Stored
        // counts of 12 and 12 against 12 and 13 now rewrite the whole table, not just the second
        // row.
        if (nIndex >= m_arrValueCounts.size() || m_arrValueCounts[nIndex] != row.nCount)
            bChanged = TRUE;
        rows.push_back(std::move(row));
    }
    if (!bChanged)
        return;

    // The grid takes no mouse or keyboard input while its rows are replaced. No return may be
    // added before the closing EnableWindow(TRUE), or the grid would stay disabled.
    m_pGrid->EnableWindow(FALSE);
    m_pGrid->ClearSelection();
    m_pGrid->SetDimensions(0, static_cast<int>(nWidest) + 1);
    m_pGrid->SetColumnHeader(0, "Name", nullptr, nullptr, FALSE);
    // Refilled below in row order, so that index i of the next call compares with row i of this
    // one.
    m_arrValueCounts.clear();
    int nMember = 0;
    for (const Row& row : rows) {
        const int r = m_pGrid->AddRow();
        ++nMember;
        m_pGrid->SetRowHeader(r, RowNumber(nMember), nullptr, nullptr, FALSE);
        SetPersonCell(r, 0, FullName(*row.pPerson), nullptr, static_cast<ARGB>(row.pPerson->m_dwColor));
        int c = 1;
        for (CMOModule* pModule : row.modules) {
            if (nMember == 1) {
                // The live table passes no objects for its cells. SetModuleHeader binds the
                // module, so that pointer is taken out again here.
                if (CGridCell* pHeader = SetModuleHeader(c, *pModule, TRUE))
                    pHeader->m_pObject = nullptr;
            }
            const CString text = pModule->HasValues() ? ValueText(*pModule, pModule->GetLastValue()) : CString("--");
            m_pGrid->SetCell(r, c, text, nullptr, nullptr, FALSE);
            ++c;
        }
        m_arrValueCounts.push_back(row.nCount);
    }
    // Done without FinishTable, which would send the view back to the first row at each new value.
    CMorvexGridMatrix& matrix = m_pGrid->GetMatrix();
    matrix.UpdateLayout();
    m_pGrid->PlaceScrollbars();
    m_pGrid->DropContentCache();
    m_pGrid->EnableWindow(TRUE);
}
