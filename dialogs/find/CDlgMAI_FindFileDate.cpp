/*
 * Turns a choice of day, month, year or everything into a query on [FLs] and lists the matches.
 * Each pick goes into m_choice, then to the date text, and ends in Requery, which also runs when
 * the page is shown, on a command of the owner, and after a sort or a delete. Requery takes its
 * date filter from DateCondition and lets FillFileGrid write the rows, each carrying its record ID
 * as row data. UpdateSelection then brings the grid, the no-files text and the owner's buttons in
 * line. Opened files reach the owner through its m_results.
 */
#include "dialogs/find/CDlgMAI_FindFileDate.h"

#include "db/CMOTable.h"
#include "db/CDB_PFL.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_PersonsSet.h"
#include "db/DatabaseFileHelpers.h"
#include "db/DatabaseMaintenance.h"
#include "dialogs/find/CDlgMAI_FindFile.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/DDX.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/UiServices.h"
#include "platform/base/CProgressBar.h"
#include "platform/dao/CDaoException.h"
#include "res/resource.h"

#include <iterator>
#include <map>
#include <set>

namespace {

constexpr int kProgressWidthPercent = 20;

// By the clicked column; the last belongs to the hidden "File name".
const char* const kSortFields[] = {"Name", "Date", "SubDeviceType", "[Group]"};

// The calendar's place in dialog units, left of the buttons.
const RECT kCalendarUnits = {4, 4, 190, 110};

// Null as long as the global persons set does not exist; Requery then leaves the grid empty
// instead of querying.
CDaoDatabase* PersonalsDatabase()
{
    return g_pMPE_PersonsSet != nullptr ? g_pMPE_PersonsSet->m_pDatabase : nullptr;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgMAI_FindFileDate, CMAI_FindFileSubDlg)

BEGIN_MESSAGE_MAP(CDlgMAI_FindFileDate, CMAI_FindFileSubDlg)
    ON_BN_CLICKED(IDC_MAI_FFD_MONTH, &CDlgMAI_FindFileDate::OnListMonth)
    ON_BN_CLICKED(IDC_MAI_FFD_YEAR, &CDlgMAI_FindFileDate::OnListYear)
    ON_BN_CLICKED(IDC_MAI_FFD_ALL, &CDlgMAI_FindFileDate::OnListAll)
    ON_WM_SHOWWINDOW()
    ON_WM_PAINT()
    ON_MESSAGE(WM_CALWND_DATE_PICKED, &CDlgMAI_FindFileDate::OnCalendarPicked)
    ON_MESSAGE(0x348, &CDlgMAI_FindFileDate::OnOwnerMessage)
END_MESSAGE_MAP()

CDlgMAI_FindFileDate::CDlgMAI_FindFileDate(CDlgMAI_FindFile* pOwner)
    : CMAI_FindFileSubDlg(IDD_MAI_FINDFILE_DATE, pOwner)
{
}

CDlgMAI_FindFileDate::~CDlgMAI_FindFileDate() = default;

std::unique_ptr<CCalWnd> CDlgMAI_FindFileDate::MakeCalendar()
{
    return std::make_unique<CCalWnd>(TRUE);
}

void CDlgMAI_FindFileDate::DoDataExchange(CDataExchange* pDX)
{
    CMAI_FindFileSubDlg::DoDataExchange(pDX);
    // The pick handlers push this text to the control with UpdateData(FALSE), so m_strShown must
    // be set before that call.
    DDX_Text(pDX, IDC_MAI_FFD_DATE, m_choice.m_strShown);
}

BOOL CDlgMAI_FindFileDate::OnInitDialog()
{
    CMAI_FindFileSubDlg::OnInitDialog();
    m_grid.AttachToDialog(this, IDC_MAI_FFD_GRID, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    m_calendar = MakeCalendar();
    // Dialog units become pixels here, so the calendar's place follows the dialog font.
    CRect rc(kCalendarUnits);
    MapDialogRect(&rc);
    m_calendar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, this, IDC_MAI_FFD_CALENDAR);
    COleDateTime today = COleDateTime::GetCurrentTime();
    // SetDate drops the time of day, so the calendar starts with today at midnight.
    today.SetDate(today.GetYear(), today.GetMonth(), today.GetDay());
    m_calendar->SetSelectedDate(today);
    // The field and the column must agree: m_nSortColumn is the index of m_strSortField in
    // kSortFields. With Date descending the newest files come first, and a first click on that
    // heading turns to ascending.
    m_strSortField = kSortFields[1];
    m_nSortColumn = 1;
    m_bDescending = TRUE;
    // Needs the calendar and the sort order set above: it picks the day from the one and queries
    // by the other.
    OnDatePicked();
    // Greys the page whatever the query found; the Requery of OnShowWindow sets the state that
    // fits the rows.
    UpdateSelection(TRUE);
    return TRUE;
}

// ---- Events -------------------------------------------------------------------

int CDlgMAI_FindFileDate::OnOwnerCommand(int, INT_PTR)
{
    // Both arguments are ignored: whatever the owner's command is, the page reads the database
    // again.
    Requery();
    return 0;
}

LRESULT CDlgMAI_FindFileDate::OnOwnerMessage(WPARAM wParam, LPARAM lParam)
{
    return OnOwnerCommand(static_cast<int>(wParam), static_cast<INT_PTR>(lParam));
}

void CDlgMAI_FindFileDate::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CMAI_FindFileSubDlg::OnShowWindow(bShow, nStatus);
    // The name page's DeleteSelected refills only its own grids, so this page reads the records
    // again when it comes into view.
    if (bShow)
        Requery();
}

void CDlgMAI_FindFileDate::OnPaint()
{
    CMAI_FindFileSubDlg::OnPaint();
    // Drawn again after the page's own paint, so that the text stays above the grid; FALSE leaves
    // the background unerased.
    if (CWnd* pText = GetDlgItem(IDC_MAI_FFD_NO_FILES); pText != nullptr && pText->IsWindowVisible())
        pText->Invalidate(FALSE);
}

LRESULT CDlgMAI_FindFileDate::OnCalendarPicked(WPARAM, LPARAM)
{
    OnDatePicked();
    return 0;
}

// ---- The date buttons -----------------------------------------------------------

void CDlgMAI_FindFileDate::OnDatePicked()
{
    // The order matters here and in the handlers below: UpdateData shows the text of the new
    // choice, and Requery builds its condition from it.
    if (m_calendar != nullptr)
        m_choice.PickDay(*m_calendar);
    UpdateData(FALSE);
    Requery();
}

void CDlgMAI_FindFileDate::OnListMonth()
{
    if (m_calendar != nullptr)
        m_choice.PickMonth(*m_calendar);
    UpdateData(FALSE);
    Requery();
}

void CDlgMAI_FindFileDate::OnListYear()
{
    if (m_calendar != nullptr)
        m_choice.PickYear(*m_calendar);
    UpdateData(FALSE);
    Requery();
}

void CDlgMAI_FindFileDate::OnListAll()
{
    m_choice.PickAll();
    UpdateData(FALSE);
    Requery();
}

// ---- The query ------------------------------------------------------------------

CString CDlgMAI_FindFileDate::DateCondition(std::vector<COleVariant>& params) const
{
    // Appends the value and returns its placeholder, so number and position match. In the order by
    // name the list already holds two values and a day gets ?3, ?4 and ?5; in the other orders it
    // holds one and a day gets ?2 to ?4.
    const auto param = [&params](int nValue) {
        params.emplace_back(static_cast<LONG>(nValue));
        CString name;
        name.Format("?%d", static_cast<int>(params.size()));
        return name;
    };
    CString condition;
    const CFindDateChoice& c = m_choice;
    switch (c.m_nMode) {
    case CFindDateChoice::ModeDay:
        // Comparing the parts keeps a time of day stored in [Date] from mattering. Each param call
        // has its own statement, which fixes the order of the values.
        condition = " AND DatePart('d', [Date]) = " + param(c.m_nDay);
        condition += " AND DatePart('m', [Date]) = " + param(c.m_nMonth);
        condition += " AND DatePart('yyyy', [Date]) = " + param(c.m_nYear);
        break;
    case CFindDateChoice::ModeMonth:
        condition = " AND DatePart('m', [Date]) = " + param(c.m_nMonth);
        condition += " AND DatePart('yyyy', [Date]) = " + param(c.m_nYear);
        break;
    case CFindDateChoice::ModeYear:
        condition = " AND DatePart('yyyy', [Date]) = " + param(c.m_nYear);
        break;
    // Without a condition the files of all dates match.
    default:
        break;
    }
    return condition;
}

void CDlgMAI_FindFileDate::Requery()
{
    if (m_grid.GetSafeHwnd() == nullptr || m_pFindDialog == nullptr)
        return;
    CWaitCursor wait;
    // Painting stays off while the rows go in. The catch below does not leave the method, so
    // painting comes back after a database error too.
    m_grid.EnablePainting(FALSE);
    m_grid.RemoveAllRows();
    m_grid.ClearSelections();
    CDaoDatabase* pDatabase = PersonalsDatabase();
    const bool bKnown = !m_choice.IsUnknown();
    if (bKnown && pDatabase != nullptr) {
        try {
            CMPE_FLsSet files(pDatabase);
            // "Name" is not used as a field of [FLs]; it selects this branch, which runs one file
            // query per person in the order of the last names.
            if (m_strSortField.CompareNoCase("Name") == 0) {
                CMPE_PersonsSet persons(pDatabase);
                struct Person {
                    LONG nId;
                    CString strName, strSex;
                };
                std::vector<Person> list;
                for (int n = persons.OpenSql("SELECT * FROM [PERSONS] ORDER BY LastName"); n > 0 && !persons.IsEOF();
                     persons.MoveNext()) {
                    CString name;
                    name.Format("%s %s", persons.m_Lastname.GetString(), persons.m_Firstname.GetString());
                    list.push_back({persons.m_ID, name, persons.m_Sex});
                }
                // FillFileGrid reverses each person's files as well, so the whole list turns
                // round: person A with files 3 and 8 and person B with file 5 give 3, 8, 5
                // ascending and 5, 8, 3 descending.
                if (m_bDescending)
                    std::reverse(list.begin(), list.end());
                for (const Person& p : list) {
                    // Built anew for each person, because DateCondition appends its values to the
                    // list; it must also run before OpenSql gets the list.
                    std::vector<COleVariant> params{COleVariant(p.nId), COleVariant(m_pFindDialog->GetFileTypeKey())};
                    const CString condition = DateCondition(params);
                    const int nRows = files.OpenSql("SELECT * FROM [FLs] WHERE PersonID = ?1 AND FileType = ?2" +
                                                        condition + " ORDER BY ID",
                                                    params);
                    FillFileGrid(files, nRows, &p.strName, &p.strSex);
                }
            } else {
                std::vector<COleVariant> params{COleVariant(m_pFindDialog->GetFileTypeKey())};
                const CString condition = DateCondition(params);
                const int nRows = files.OpenSql("SELECT * FROM [FLs] WHERE FileType = ?1" + condition +
                                                    " ORDER BY " + m_strSortField,
                                                params);
                FillFileGrid(files, nRows, nullptr, nullptr);
            }
        } catch (CException* e) {
            // Errors of the person lookup inside FillFileGrid end here too. An MFC exception
            // caught by pointer is released with Delete.
            e->ReportError();
            e->Delete();
        }
    }
    m_grid.EnablePainting(TRUE);
    m_grid.RedrawGrid();
    // No rows, for whatever reason, greys the grid and brings up the no-files text.
    UpdateSelection(m_grid.GetNumberRows() == 0);
}

int CDlgMAI_FindFileDate::FillFileGrid(CMPE_FLsSet& files, int nRows, const CString* pPersonName,
                                       const CString* pSex)
{
    if (nRows <= 0)
        return 0;
    struct Row {
        LONG nId, nPersonId;
        COleDateTime date;
        CString strSubDeviceType, strFileName;
    };
    std::vector<Row> rows;
    for (; !files.IsEOF(); files.MoveNext())
        rows.push_back({files.m_ID, files.m_PersonID, files.m_Date, files.m_SubDeviceType, files.m_FileName});
    // The SQL orders are ascending only; a descending list is the reversed copy.
    if (m_bDescending)
        std::reverse(rows.begin(), rows.end());

    // Without a person the names come from [PERSONS], read once.
    std::map<LONG, std::pair<CString, CString>> people;
    if (pPersonName == nullptr) {
        // Limits the map to persons who own a listed file, although the whole table is read.
        std::set<LONG> wanted;
        for (const Row& r : rows)
            wanted.insert(r.nPersonId);
        std::map<LONG, int> seen;
        CMPE_PersonsSet persons(PersonalsDatabase());
        for (int n = persons.OpenSql("SELECT * FROM [PERSONS]"); n > 0 && !persons.IsEOF(); persons.MoveNext()) {
            if (wanted.count(persons.m_ID) == 0)
                continue;
            CString name;
            name.Format("%s %s", persons.m_Lastname.GetString(), persons.m_Firstname.GetString());
            people[persons.m_ID] = {name, persons.m_Sex};
            ++seen[persons.m_ID];
        }
        // A name only for exactly one row of the id.
        for (const auto& [nId, nCount] : seen)
            if (nCount != 1)
                people.erase(nId);
    }
    for (const Row& r : rows) {
        const long nRow = m_grid.AppendEmptyRow();
        if (nRow < 0)
            break;
        // Both stay empty for an ID without an entry in the map; the file is listed all the same.
        CString name, sex;
        if (pPersonName != nullptr) {
            name = *pPersonName;
            sex = pSex != nullptr ? *pSex : CString();
        } else if (auto it = people.find(r.nPersonId); it != people.end()) {
            name = it->second.first;
            sex = it->second.second;
        }
        CString text;
        // nRow counts through the whole grid, so the numbers run on from person to person when
        // Requery calls this once for each.
        text.Format("%ld", nRow + 1);
        m_grid.QuickSetText(-1, nRow, text);
        m_grid.QuickSetText(0, nRow, name);
        m_grid.QuickSetText(1, nRow, r.date.Format(0, LANG_USER_DEFAULT));
        // Shows the device's name, while a sort on this column uses the stored SubDeviceType, so
        // the shown texts need not be in alphabetical order.
        m_grid.QuickSetText(2, nRow,
                            g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetSubDeviceName(r.strSubDeviceType)
                                                            : r.strSubDeviceType);
        // Must stay the column that FileNameColumn() returns.
        m_grid.QuickSetText(3, nRow, r.strFileName);
        text.Format("%ld", static_cast<long>(r.nId));
        m_grid.QuickSetText(4, nRow, text);
        // The pointer value is the record ID itself; it points to nothing and must not be
        // dereferenced.
        m_grid.SetRowData(nRow, reinterpret_cast<void*>(static_cast<INT_PTR>(r.nId)));
        MarkRowBySex(m_grid, nRow, sex);
    }
    return static_cast<int>(m_grid.GetNumberRows());
}

void CDlgMAI_FindFileDate::SortByColumn(int column)
{
    // The record ID in column 4 has no entry in kSortFields and so does not sort.
    if (column < 0 || column >= static_cast<int>(std::size(kSortFields)))
        return;
    // Compares with the old column, so it comes before the assignment below. Another column starts
    // ascending, the same one flips: from Date, a click on Name gives ascending, a second click
    // descending.
    m_bDescending = column == m_nSortColumn && !m_bDescending;
    m_nSortColumn = column;
    m_strSortField = kSortFields[column];
    Requery();
}

void CDlgMAI_FindFileDate::UpdateSelection(BOOL bGreyed)
{
    if (GetSafeHwnd() == nullptr || m_grid.GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    if (m_grid.IsDisabled() != bGreyed)
        m_grid.SetDisabled(bGreyed);
    m_grid.EnableWindow(!bGreyed);
    if (CWnd* pText = GetDlgItem(IDC_MAI_FFD_NO_FILES)) {
        pText->ShowWindow(bGreyed ? SW_SHOW : SW_HIDE);
        pText->Invalidate(FALSE);
    }
    const BOOL bFile = CountSelectedFiles() > 0;
    if (m_pFindDialog != nullptr && m_pFindDialog->GetSafeHwnd() != nullptr) {
        if (CWnd* pDelete = m_pFindDialog->GetDlgItem(IDC_MAI_FF_DELETE))
            pDelete->EnableWindow(bFile);
        if (CWnd* pCall = m_pFindDialog->GetDlgItem(IDC_MAI_FF_CALL))
            pCall->EnableWindow(bFile);
    }
}

// ---- Actions ------------------------------------------------------------------

void CDlgMAI_FindFileDate::OpenSelectedFiles()
{
    if (m_pFindDialog == nullptr)
        return;
    // Drops the paths of an earlier attempt that kept the dialog open.
    m_pFindDialog->m_results.clear();
    const std::vector<long> rows = SelectedFileRows();
    if (rows.empty()) {
        // Without a selection the dialog still ends with IDOK, and the caller gets an empty list.
        m_pFindDialog->Finish(IDOK, TRUE);
        return;
    }
    BOOL bAllPassed = TRUE;
    // Runs from the end of the list: rows 2, 5, 7 are taken as 7, 5, 2. If the file of row 5 fails
    // its check, the other two are collected but the dialog stays open.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const CString path = PathOfRow(*it);
        if (path.IsEmpty()) {
            bAllPassed = FALSE;
            continue;
        }
        CDB_PFL check(path, FALSE);
        if (check.CheckFile(TRUE, TRUE))
            m_pFindDialog->m_results.push_back(path);
        else
            bAllPassed = FALSE;
    }
    if (bAllPassed)
        m_pFindDialog->Finish(IDOK, TRUE);
}

void CDlgMAI_FindFileDate::DeleteSelected()
{
    if (m_pFindDialog == nullptr)
        return;
    if (AskQuestionById(IDS_MAI_FF_ASK_DELETE_DATE, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    CWaitCursor wait;
    // Taken while the grid still has its selection; Requery empties it.
    const std::vector<DeleteTarget> targets = DeletableFiles(SelectedFileRows());
    if (targets.empty())
        return;
    {
        // The enclosing block destroys the progress bar before the grid is filled again.
        CProgressBar progress("Progress", kProgressWidthPercent, static_cast<int>(targets.size()));
        progress.SetStep(1);
        // Asked after each file, so once for a person after the last of
        // the person's files.
        for (auto it = targets.rbegin(); it != targets.rend(); ++it)
            if (const LONG nPersonId = DeleteFileAndRow(*it, progress); nPersonId != -1)
                OfferPersonDeletion(nPersonId);
    }
    Requery();
}
