/*
 * Runs the check list, the switches, the progress display and the buffered file for the derived
 * export dialogs. A derived dialog calls ClearList and then AddItem to fill the list, reads
 * CheckedItems when exporting, and hands WriteTextFile a callback that produces the lines. Within
 * the callback the order is WriteHeader, then BeginRow, Field and EndLine for each row. The header
 * and index switches are loaded from the settings in OnInitDialog and stored in OnOK, not by an
 * export.
 */
#include "dialogs/exports/CExportTextDialog.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/MorvexGlobals.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/DDX.h"
#include "platform/base/CException.h"
#include "res/resource.h"

namespace {

constexpr LPCTSTR kHeaderKey = "Export_MakeHeader";
constexpr LPCTSTR kIndexKey = "Export_MakeIndex";
// Large enough that an hour of samples takes few writes.
constexpr std::size_t kWriteSize = 1 << 16;

}  // namespace

// ---- The file ---------------------------------------------------------------

BOOL CExportTextDialog::CTextFile::Open(const CString& strPath)
{
    m_buffer.clear();
    m_strPath = strPath;
    m_bOpen = m_file.Open(strPath, CFile::modeCreate | CFile::modeWrite);
    return m_bOpen;
}

void CExportTextDialog::CTextFile::Field(const CString& text, BOOL bFirst)
{
    if (!bFirst)
        m_buffer += kSeparator;
    m_buffer.append(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

void CExportTextDialog::CTextFile::EndLine()
{
    m_buffer += kLineEnd;
    // Tested only at line ends, so the buffer can pass 65536 bytes by part of the last line.
    if (m_buffer.size() >= kWriteSize)
        WriteOut();
}

void CExportTextDialog::CTextFile::WriteOut()
{
    if (!m_buffer.empty())
        m_file.Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    m_buffer.clear();
}

void CExportTextDialog::CTextFile::Close()
{
    // Both calls can throw. m_bOpen is cleared only after them, so that Discard still sees an open
    // file and removes it.
    WriteOut();
    m_file.Close();
    m_bOpen = FALSE;
}

void CExportTextDialog::CTextFile::Discard()
{
    m_buffer.clear();
    if (!m_bOpen)
        return;
    // The handle has to be closed before the file can be removed. A failing removal is swallowed,
    // since Discard runs inside WriteTextFile's error handling and the message is still to come.
    m_file.Abort();
    m_bOpen = FALSE;
    try {
        CFile::Remove(m_strPath);
    } catch (CException* e) {
        e->Delete();
    }
}

// ---- The dialog --------------------------------------------------------------

BEGIN_MESSAGE_MAP(CExportTextDialog, CMorvexDialog)
    ON_BN_CLICKED(IDC_PFL_EX_SELECT_ALL, &CExportTextDialog::OnSelectAll)
    ON_BN_CLICKED(IDC_PFL_EX_DESELECT_ALL, &CExportTextDialog::OnDeselectAll)
END_MESSAGE_MAP()

CExportTextDialog::CExportTextDialog(UINT nIDTemplate, UINT nHeaderCheckId, CWnd* pParent)
    : CMorvexDialog(nIDTemplate, pParent), m_nHeaderCheckId(nHeaderCheckId)
{
    SetCentredOverOwner();
}

void CExportTextDialog::DoDataExchange(CDataExchange* pDX)
{
    CMorvexDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PFL_EX_PROGRESS, m_progress);
    DDX_Check(pDX, static_cast<int>(m_nHeaderCheckId), m_bHeader);
    DDX_Check(pDX, IDC_PFL_EX_INDEX, m_bIndex);
}

BOOL CExportTextDialog::OnInitDialog()
{
    // Loaded before the base call, whose data exchange puts the members into the check boxes.
    if (g_pMPA_ParametersSet != nullptr) {
        m_bHeader = g_pMPA_ParametersSet->GetParameterBool(kHeaderKey) ? 1 : 0;
        m_bIndex = g_pMPA_ParametersSet->GetParameterBool(kIndexKey) ? 1 : 0;
    }
    CMorvexDialog::OnInitDialog();
    CWnd* pPlace = GetDlgItem(IDC_PFL_EX_LIST_PLACE);
    CRect rect;
    pPlace->GetWindowRect(&rect);
    // The placeholder's rectangle comes in screen coordinates, while a child window is placed in
    // its parent's client coordinates.
    ScreenToClient(&rect);
    pPlace->ShowWindow(SW_HIDE);
    m_list.ColumnMode = 1;
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, rect, this, IDC_PFL_EX_LIST);
    m_list.EnableHeaderCtrl(FALSE);
    m_list.SetVSDotNetLook(TRUE);
    m_list.MarkModifiedProperties(TRUE);
    // Keeps the group and the order of adding, which is also the order of CheckedItems and so of
    // the exported columns.
    m_list.SetAlphabeticMode(FALSE);
    return TRUE;
}

void CExportTextDialog::ClearList(LPCTSTR lpszGroup)
{
    // The grid deletes its properties in RemoveAll, so the pointers kept here are dropped first.
    // m_pGroup is null until this method has run, so it must come before the first AddItem.
    m_items.clear();
    m_list.RemoveAll();
    m_pGroup = new CMFCPropertyGridProperty(lpszGroup);
    // Added without redraw or layout, which is why callers finish with AdjustLayout and
    // Invalidate.
    m_list.AddProperty(m_pGroup, FALSE, FALSE);
}

void CExportTextDialog::AddItem(const CString& strName, DWORD_PTR dwData)
{
    auto* pItem = new CCheckBoxProp(strName, TRUE, strName, dwData);
    m_pGroup->AddSubItem(pItem);
    m_items.push_back(pItem);
}

void CExportTextDialog::SetAllChecks(BOOL bCheck)
{
    for (CCheckBoxProp* pItem : m_items)
        pItem->SetValue(COleVariant(static_cast<LONG>(bCheck ? 1 : 0), VT_I4));
    m_list.Invalidate();
}

std::vector<DWORD_PTR> CExportTextDialog::CheckedItems() const
{
    std::vector<DWORD_PTR> checked;
    for (const CCheckBoxProp* pItem : m_items)
        if (pItem->GetCheck())
            checked.push_back(pItem->GetData());
    return checked;
}

void CExportTextDialog::OnSelectAll()
{
    SetAllChecks(TRUE);
}

void CExportTextDialog::OnDeselectAll()
{
    SetAllChecks(FALSE);
}

BOOL CExportTextDialog::AskOutputPath(CString& strPath)
{
    // An existing file is overwritten without a question.
    CFileDialog dialog(FALSE, "dat", nullptr, OFN_HIDEREADONLY,
                       "Data Files (*.dat)|*.dat|Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", this);
    dialog.m_ofn.lpstrTitle = "Save ASCII file";
    // Where a rider's files are, not wherever the last dialog left the
    // current folder.
    dialog.m_ofn.lpstrInitialDir = PersonalFilesDirectory;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    strPath = dialog.GetPathName();
    return !strPath.IsEmpty();
}

void CExportTextDialog::ShowTarget(const CString& strPath)
{
    CString text;
    if (!strPath.IsEmpty())
        text.Format("Export to: %s", strPath.GetString());
    SetDlgItemText(IDC_PFL_EX_PROGRESS_TEXT, text);
    // Painted at once, because the write that follows does not return to the message loop.
    if (CWnd* pText = GetDlgItem(IDC_PFL_EX_PROGRESS_TEXT))
        pText->UpdateWindow();
}

BOOL CExportTextDialog::WriteTextFile(const CString& strPath, const std::function<void(CTextFile&)>& write)
{
    CTextFile file;
    if (!file.Open(strPath)) {
        ShowInfoMessageById(IDS_PFL_EX_FILE_ERROR, this, FALSE);
        return FALSE;
    }
    ShowTarget(strPath);
    BOOL bWritten = TRUE;
    try {
        write(file);
        // Inside the try, as the rest of the buffer goes to disk here and can fail just like the
        // rows.
        file.Close();
    } catch (CException* e) {
        // A disk that fills up midway: no half file is left behind.
        e->Delete();
        file.Discard();
        ShowInfoMessageById(IDS_PFL_EX_FILE_ERROR, this, FALSE);
        bWritten = FALSE;
    }
    EndProgress();
    return bWritten;
}

void CExportTextDialog::WriteHeader(CTextFile& file, const std::vector<CString>& captions) const
{
    if (!m_bHeader)
        return;
    BOOL bFirst = TRUE;
    // Has to match BeginRow: with the index on, the line starts with an Index field, so that the
    // captions stay above their columns.
    if (m_bIndex) {
        file.Field("Index", TRUE);
        bFirst = FALSE;
    }
    for (const CString& caption : captions) {
        file.Field(caption, bFirst);
        bFirst = FALSE;
    }
    file.EndLine();
}

BOOL CExportTextDialog::BeginRow(CTextFile& file, int nRow) const
{
    if (!m_bIndex)
        return TRUE;
    CString strIndex;
    strIndex.Format("%d", nRow);
    file.Field(strIndex, TRUE);
    return FALSE;
}

void CExportTextDialog::StartProgress(int nTop)
{
    m_nProgressTop = nTop;
    m_nProgressSteps = 0;
    m_progress.SetRange32(0, nTop);
    m_progress.SetStep(1);
    m_progress.SetPos(0);
}

void CExportTextDialog::StepProgress()
{
    // A progress bar stepped past its top starts again from the bottom, so surplus steps are
    // dropped and callers may ask for more than fit.
    if (m_progress.GetPos() >= m_nProgressTop)
        return;
    m_progress.StepIt();
    ++m_nProgressSteps;
}

void CExportTextDialog::EndProgress()
{
    // The counters stay as they are, so the last export's top and steps can still be read
    // afterwards.
    ShowTarget(CString());
    m_progress.SetPos(0);
}

void CExportTextDialog::OnOK()
{
    // A failed exchange keeps the dialog open and stores nothing.
    if (!UpdateData(TRUE))
        return;
    if (g_pMPA_ParametersSet != nullptr) {
        g_pMPA_ParametersSet->SetParameterBool(kHeaderKey, m_bHeader != 0);
        g_pMPA_ParametersSet->SetParameterBool(kIndexKey, m_bIndex != 0);
    }
    EndDialog(IDOK);
}
