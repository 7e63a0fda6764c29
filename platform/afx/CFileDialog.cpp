/*
 * Lets the user pick file names to open or save, through the display's native chooser or, if that
 * is absent or declines, through a dialog built in memory. DoModal settles the filters and the
 * start folder, then tries RunNative and falls back to the template. In the built dialog
 * EnterFolder refreshes the controls for a new folder, and OnOK turns the text of the name field
 * into a choice. Both ways pass names through WithDefaultExtension and hand them to StoreResult,
 * which fills the buffers in m_ofn. The getters read m_ofn and m_folder afterwards.
 */
#include "platform/afx/CFileDialog.h"

#include "platform/user/DialogManager.h"

#include "platform/afx/FileChooserDetail.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/UiServices.h"
#include "platform/display/NativeDialogs.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

BEGIN_MESSAGE_MAP(CFileDialog, CDialog)
    ON_LBN_SELCHANGE(AFX_IDC_FILE_LIST, &CFileDialog::OnListSelChange)
    ON_LBN_DBLCLK(AFX_IDC_FILE_LIST, &CFileDialog::OnListDblClk)
    ON_CBN_SELCHANGE(AFX_IDC_FILE_LOOKIN, &CFileDialog::OnLookInChange)
    ON_CBN_SELCHANGE(AFX_IDC_FILE_TYPES, &CFileDialog::OnTypesChange)
    ON_BN_CLICKED(AFX_IDC_FILE_UP, &CFileDialog::OnUp)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

namespace {

// Shared by the labels, which are never looked up by id.
constexpr UINT IDC_STATIC_TEXT = 0xFFFF;

bool HasWildcard(const CString& name)
{
    return name.Find('*') >= 0 || name.Find('?') >= 0;
}

CString Trimmed(CString text)
{
    text.Trim();
    return text;
}

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return ::SendMessage(hwnd, message, wParam, lParam);
}

std::vector<int> SelectedIndexes(HWND list)
{
    std::vector<int> out;
    // The two kinds of list answer different messages: the selection count and items work only
    // with a multiple-selection style, the current selection serves the single one.
    if ((GetWindowLong(list, GWL_STYLE) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0) {
        const LRESULT count = Send(list, LB_GETSELCOUNT);
        if (count > 0) {
            // The vector is sized first because LB_GETSELITEMS writes straight into its storage,
            // up to the count passed.
            out.resize(static_cast<size_t>(count));
            Send(list, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(out.data()));
        }
    } else {
        const LRESULT sel = Send(list, LB_GETCURSEL);
        if (sel >= 0)
            out.push_back(static_cast<int>(sel));
    }
    return out;
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog)
{
    m_pParentWnd = pParentWnd;
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    // StoreResult and the getters go by this pointer, not by m_szFileName, so a larger buffer can
    // stand here as long as nMaxFile is changed with it.
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = MAX_PATH;
    if (lpszDefExt != nullptr) {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName != nullptr) {
        // strncpy adds no terminator when the name fills the space, so one is set by hand; longer
        // names are cut.
        std::strncpy(m_szFileName, lpszFileName, MAX_PATH - 1);
        m_szFileName[MAX_PATH - 1] = '\0';
    }
    if (lpszFilter != nullptr) {
        // "text|patterns|...||" becomes the double-NUL list Windows takes.
        m_strFilter = lpszFilter;
        for (char& c : m_strFilter)
            if (c == '|')
                c = '\0';
        // This NUL and the one c_str() adds end the list even when the caller left out the closing
        // bars: "Text|*.txt" becomes "Text", NUL, "*.txt", NUL, NUL.
        m_strFilter.push_back('\0');
        m_ofn.lpstrFilter = m_strFilter.c_str();
    }
}

std::vector<CFileDialog::Filter> CFileDialog::ParseFilters() const
{
    std::vector<Filter> filters;
    const char* p = m_ofn.lpstrFilter;
    // Strings are taken in pairs until an empty one. For "Text", NUL, "*.txt", NUL, NUL, p moves
    // on by 5, then by 6, and stops at the last NUL with one filter read. A null list gives no
    // filters.
    while (p != nullptr && *p != '\0') {
        Filter f;
        f.text = p;
        p += std::strlen(p) + 1;
        if (*p == '\0')
            break;   // a text without patterns ends the list
        f.patterns = p;
        p += std::strlen(p) + 1;
        filters.push_back(f);
    }
    return filters;
}

// The combo box decides once it has a selection; before that, and in the native path where there
// is no window, nFilterIndex does. That field counts from 1, so 2 gives index 1, while 0 or a
// number past the end gives the first filter. The result is 0 even with no filters at all, so
// callers must check the bounds of m_filters.
int CFileDialog::CurrentFilterIndex() const
{
    if (m_hWnd != nullptr) {
        const LRESULT sel = Send(::GetDlgItem(m_hWnd, AFX_IDC_FILE_TYPES), CB_GETCURSEL);
        if (sel >= 0)
            return static_cast<int>(sel);
    }
    const int index = static_cast<int>(m_ofn.nFilterIndex) - 1;
    return index >= 0 && index < static_cast<int>(m_filters.size()) ? index : 0;
}

CString CFileDialog::CurrentPatterns() const
{
    // A pattern typed into the name field outranks the chosen filter until another filter is
    // picked.
    if (!m_wildcardOverride.IsEmpty())
        return m_wildcardOverride;
    const int index = CurrentFilterIndex();
    if (index >= 0 && index < static_cast<int>(m_filters.size()))
        return m_filters[static_cast<size_t>(index)].patterns;
    return CString("*.*");
}

CString CFileDialog::Title() const
{
    if (m_ofn.lpstrTitle != nullptr && *m_ofn.lpstrTitle != '\0')
        return CString(m_ofn.lpstrTitle);
    return CString(m_bOpenFileDialog ? "Open" : "Save As");
}

INT_PTR CFileDialog::DoModal()
{
    // These are set anew on each run, so a second DoModal does not inherit the typed pattern or
    // the overflow mark of the first.
    m_filters = ParseFilters();
    m_wildcardOverride.Empty();
    m_resultTooSmall = false;

    // Where to start: the folder of the initial name, else the initial
    // folder, else the current one.
    const CString initial = m_ofn.lpstrFile != nullptr ? CString(m_ofn.lpstrFile) : CString();
    CString start;
    // Only a name with a separator says anything about a folder. Each later step runs only if the
    // one before it came up empty.
    if (initial.FindOneOf("/\\") >= 0)
        start = filechooser::ExistingFolder(AfxPathFolder(initial));
    if (start.IsEmpty() && m_ofn.lpstrInitialDir != nullptr)
        start = filechooser::ExistingFolder(m_ofn.lpstrInitialDir);
    if (start.IsEmpty())
        start = filechooser::CurrentFolder();
    m_folder = start;

    if (display::GetNativeDialogs() != nullptr) {
        // Any result but -2 is final, a cancel included; otherwise the user would see a second
        // dialog after cancelling the first.
        const INT_PTR result = RunNative();
        if (result != -2)
            return result;
    }

    const bool readOnlyBox = m_bOpenFileDialog && (m_ofn.Flags & OFN_HIDEREADONLY) == 0;
    const bool multi = (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = 280;
    // The check box spans 165 to 175, below the usual height of 168, so the dialog grows only when
    // the box is there.
    t.cy = readOnlyBox ? 180 : 168;
    t.caption = Title().GetString();
    t.hasFont = true;
    t.font.pointSize = 8;
    t.font.face = "MS Shell Dlg";
    // LBS_HASSTRINGS makes the owner-drawn list keep its strings, which the handlers later read
    // back by index.
    const DWORD listStyle = LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                            WS_BORDER | WS_TABSTOP | (multi ? DWORD{LBS_EXTENDEDSEL} : 0);
    t.items = {
        DialogControl("STATIC", m_bOpenFileDialog ? "Look &in:" : "Save &in:", IDC_STATIC_TEXT, SS_LEFT, 7, 9, 40, 8),
        DialogControl("COMBOBOX", "", AFX_IDC_FILE_LOOKIN, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP, 50, 7, 176,
                150),
        DialogControl("BUTTON", "&Up", AFX_IDC_FILE_UP, DWORD{BS_PUSHBUTTON} | WS_TABSTOP, 230, 6, 43, 14),
        DialogControl("LISTBOX", "", AFX_IDC_FILE_LIST, listStyle, 7, 25, 266, 98),
        DialogControl("STATIC", "File &name:", IDC_STATIC_TEXT, SS_LEFT, 7, 132, 50, 8),
        DialogControl("EDIT", "", AFX_IDC_FILE_NAME, DWORD{WS_BORDER} | WS_TABSTOP | ES_AUTOHSCROLL, 60, 130, 150, 13),
        DialogControl("STATIC", m_bOpenFileDialog ? "Files of &type:" : "Save as &type:", IDC_STATIC_TEXT, SS_LEFT, 7,
                150, 50, 8),
        DialogControl("COMBOBOX", "", AFX_IDC_FILE_TYPES, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP, 60, 148, 150,
                100),
    };
    // Without this item GetDlgItem finds no check box, which is why OnInitDialog and OnOK test the
    // handle.
    if (readOnlyBox)
        t.items.push_back(DialogControl("BUTTON", "Open as &read-only", AFX_IDC_FILE_READONLY,
                                  DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP, 60, 165, 100, 10));
    t.items.push_back(DialogControl("BUTTON", m_bOpenFileDialog ? "&Open" : "&Save", IDOK,
                              DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP, 218, 130, 55, 14));
    t.items.push_back(DialogControl("BUTTON", "Cancel", IDCANCEL, DWORD{BS_PUSHBUTTON} | WS_TABSTOP, 218, 148, 55, 14));

    InitModalIndirect(t, m_pParentWnd);
    const INT_PTR result = CDialog::DoModal();
    if (result == -1)
        return -1;
    // A result that did not fit the caller's buffer is reported as a cancel; -1 is kept for a
    // dialog that could not be run.
    return result == IDOK && !m_resultTooSmall ? IDOK : IDCANCEL;
}

// -2: the display declined, show our own.
INT_PTR CFileDialog::RunNative()
{
    display::FileChooserRequest request;
    request.owner = GetModalOwner();
    request.save = !m_bOpenFileDialog;
    // Several files can be chosen only when opening, whatever the flags say.
    request.multiSelect = m_bOpenFileDialog && (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
    request.overwritePrompt = !m_bOpenFileDialog && (m_ofn.Flags & OFN_OVERWRITEPROMPT) != 0;
    request.title = Title();
    request.initialFolder = m_folder;
    if (m_ofn.lpstrFile != nullptr)
        request.initialName = AfxPathFileName(m_ofn.lpstrFile);
    for (const Filter& f : m_filters)
        request.filters.emplace_back(f.text, f.patterns);
    request.filterIndex = CurrentFilterIndex();

    const filechooser::CDisabledOwner modal(request.owner);
    INT_PTR result = IDCANCEL;
    // Each continue shows the chooser again and each break ends with the result set so far, which
    // starts as IDCANCEL.
    while (true) {
        display::FileChooserAnswer answer;
        const display::ChooserResult chosen = display::GetNativeDialogs()->ChooseFile(request, answer);
        if (chosen == display::ChooserResult::NotAvailable) {
            result = -2;
            break;
        }
        if (chosen != display::ChooserResult::Chosen || answer.paths.empty())
            break;
        // The answer counts from 0, the field from 1. It must be stored before the names are
        // handled, because WithDefaultExtension finds the current patterns through it.
        m_ofn.nFilterIndex = static_cast<DWORD>(answer.filterIndex + 1);
        std::vector<CString> names;
        // The first path supplies the folder for the whole answer; the others contribute only
        // their file names.
        CString folder = AfxPathFolder(answer.paths.front());
        bool ok = true;
        for (const CString& path : answer.paths) {
            const CString withExt = WithDefaultExtension(path);
            // The chooser asked about the name as typed; a name the
            // extension made is checked here.
            if (withExt != path && !ValidatePath(withExt)) {
                ok = false;
                break;
            }
            names.push_back(AfxPathFileName(withExt));
        }
        if (!ok) {
            // After a refusal the chooser comes back in the folder the user had reached.
            request.initialFolder = folder;
            continue;
        }
        m_folder = folder;
        if (!StoreResult(folder, names)) {
            result = IDCANCEL;
            break;
        }
        if (OnFileNameOK()) {
            request.initialFolder = folder;
            continue;
        }
        result = IDOK;
        break;
    }
    return result;
}

BOOL CFileDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND types = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_TYPES);
    for (const Filter& f : m_filters)
        Send(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.text.GetString()));
    if (!m_filters.empty())
        Send(types, CB_SETCURSEL, static_cast<WPARAM>(CurrentFilterIndex()));
    if (HWND readOnly = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_READONLY))
        Send(readOnly, BM_SETCHECK, (m_ofn.Flags & OFN_READONLY) != 0 ? BST_CHECKED : BST_UNCHECKED);

    // The starting folder goes through the same route as later ones, so OnFolderChange is called
    // for it too.
    EnterFolder(m_folder);
    const CString initialName = m_ofn.lpstrFile != nullptr ? AfxPathFileName(m_ofn.lpstrFile) : CString();
    SetDlgItemText(AFX_IDC_FILE_NAME, initialName);
    const HWND edit = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_NAME);
    // The whole name is selected, so typing replaces it.
    Send(edit, EM_SETSEL, 0, static_cast<LPARAM>(-1));
    ::SetFocus(edit);
    // FALSE tells the dialog manager that the focus is already placed; TRUE would move it to the
    // first control.
    return FALSE;
}

// m_folder is set first because both fill methods read it, and the hook comes last so that an
// override finds the controls up to date. A typed pattern is left in force, which OnOK relies on
// when a pattern names another folder.
void CFileDialog::EnterFolder(const CString& folder)
{
    m_folder = AfxLexicalAbsolutePath(folder);
    FillLookIn();
    FillList();
    OnFolderChange();
}

void CFileDialog::FillLookIn()
{
    const HWND lookIn = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_LOOKIN);
    Send(lookIn, CB_RESETCONTENT);
    const std::vector<CString> chain = filechooser::FolderChain(m_folder);
    for (const CString& f : chain)
        Send(lookIn, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.GetString()));
    // The last entry of the chain is shown as the current folder. Selecting it by message sends no
    // change notification, so OnLookInChange is not triggered from here.
    Send(lookIn, CB_SETCURSEL, chain.size() - 1);
}

void CFileDialog::FillList()
{
    const HWND list = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_LIST);
    // Drawing is off while the list is rebuilt, so it does not repaint for each entry; afterwards
    // the list is invalidated to show the result in one go.
    Send(list, WM_SETREDRAW, FALSE);
    Send(list, LB_RESETCONTENT);
    for (const filechooser::Entry& e : filechooser::ReadFolder(m_folder, CurrentPatterns(), true)) {
        // The returned index is where the entry landed. Its item data, 1 for a folder and 0 for a
        // file, is what OnOK, OnListSelChange and OnListDblClk use to tell the two apart.
        const LRESULT index = Send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.name.GetString()));
        if (index >= 0)
            Send(list, LB_SETITEMDATA, static_cast<WPARAM>(index), e.folder ? 1 : 0);
    }
    Send(list, WM_SETREDRAW, TRUE);
    ::InvalidateRect(list, nullptr, TRUE);
}

std::vector<CString> CFileDialog::NamesInEdit() const
{
    CString text;
    GetDlgItemText(AFX_IDC_FILE_NAME, text);
    text.Trim();
    std::vector<CString> names;
    // Without quotes the whole text is one name, so "my plan.txt" is not split at the space.
    if (text.Find('"') < 0) {
        if (!text.IsEmpty())
            names.push_back(text);
        return names;
    }
    // "a.pdb" "b.pdb": the quoted names, as the list puts them.
    int at = 0;
    while (true) {
        // Text outside the quotes is skipped. When the last quote is not closed, the rest counts
        // as a name: for "a" "b with the final quote missing, the first pass takes a and moves to
        // 3, the next opens at 4 and takes b.
        const int open = text.Find('"', at);
        if (open < 0)
            break;
        const int close = text.Find('"', open + 1);
        if (close < 0) {
            const CString rest = Trimmed(text.Mid(open + 1));
            if (!rest.IsEmpty())
                names.push_back(rest);
            break;
        }
        const CString name = Trimmed(text.Mid(open + 1, close - open - 1));
        if (!name.IsEmpty())
            names.push_back(name);
        at = close + 1;
    }
    return names;
}

CString CFileDialog::WithDefaultExtension(const CString& path) const
{
    const CString name = AfxPathFileName(path);
    // A trailing dot asks for no extension.
    if (!name.IsEmpty() && name[name.GetLength() - 1] == '.')
        return path.Left(path.GetLength() - 1);
    // A name that already has an extension is kept, even one that differs from the default.
    if (m_strDefExt.IsEmpty() || !AfxPathExtension(name).IsEmpty())
        return path;
    // The default may be given with or without its dot; "txt" and ".txt" both turn "notes" into
    // "notes.txt".
    CString ext = m_strDefExt;
    if (!ext.IsEmpty() && ext[0] == '.')
        ext = ext.Mid(1);
    const CString candidate = path + "." + ext;
    // Opening a file that exists without the extension takes it as it is.
    if (m_bOpenFileDialog && filechooser::IsFile(path) && !filechooser::IsFile(candidate))
        return path;
    // The extension is added only if the result fits the chosen filter: with "*.log" active and
    // "txt" as default, "notes" stays "notes". A typed pattern is not held against it; any
    // extension then passes.
    const CString patterns = m_wildcardOverride.IsEmpty() ? CurrentPatterns() : CString("*.*");
    if (!filechooser::MatchesPatterns(AfxPathFileName(candidate), patterns))
        return path;
    return candidate;
}

// FALSE means the user was told of a problem or answered no to a question, and callers let the
// user choose again. Asking and checking happen here; nothing is stored.
BOOL CFileDialog::ValidatePath(const CString& path)
{
    CUiServices& ui = AfxGetUiServices();
    const CString caption = Title();
    const CString name = AfxPathFileName(path);
    const DWORD flags = m_ofn.Flags;
    if ((flags & OFN_NOVALIDATE) == 0) {
        // Either flag requires the folder, since a file that must exist cannot do so without one.
        if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) != 0 && !filechooser::IsFolder(AfxPathFolder(path))) {
            ui.MessageBox(path + "\nPath does not exist.\nCheck the path and try again.", caption,
                          MB_OK | MB_ICONWARNING);
            return FALSE;
        }
    }
    const bool exists = filechooser::IsFile(path);
    if (!exists) {
        if (m_bOpenFileDialog && (flags & OFN_FILEMUSTEXIST) != 0 && (flags & OFN_NOVALIDATE) == 0) {
            ui.MessageBox(name + "\nFile not found.\nCheck the file name and try again.", caption,
                          MB_OK | MB_ICONWARNING);
            return FALSE;
        }
        // Reached for a missing file that is allowed to be missing; anything but Yes counts as a
        // refusal.
        if ((flags & OFN_CREATEPROMPT) != 0 &&
            ui.MessageBox(name + " does not exist.\nDo you want to create it?", caption, MB_YESNO | MB_ICONQUESTION) !=
                IDYES)
            return FALSE;
        return TRUE;
    }
    if (!m_bOpenFileDialog && (flags & OFN_OVERWRITEPROMPT) != 0 &&
        ui.MessageBox(name + " already exists.\nDo you want to replace it?", caption, MB_YESNO | MB_ICONWARNING) !=
            IDYES)
        return FALSE;
    return TRUE;
}

BOOL CFileDialog::StoreResult(const CString& folder, const std::vector<CString>& names)
{
    if (m_ofn.lpstrFile == nullptr || names.empty())
        return FALSE;
    // One name: the full path. Several: the folder, then each name, each
    // ended by a NUL and the list by a second one.
    std::string out;
    WORD fileOffset = 0;
    WORD extOffset = 0;
    // For folder "/work" and name "plan.txt" the full path has 14 characters, so the name starts
    // at 14 - 8 = 6 and the extension, after its dot, at 14 - 4 + 1 = 11. Without an extension the
    // offset stays 0.
    if (names.size() == 1) {
        const CString full = AfxPathCombine(folder, names.front());
        out = full.GetString();
        fileOffset = static_cast<WORD>(full.GetLength() - names.front().GetLength());
        const CString ext = AfxPathExtension(names.front());
        if (!ext.IsEmpty())
            extOffset = static_cast<WORD>(full.GetLength() - ext.GetLength() + 1);
        out.push_back('\0');
    } else {
        out = folder.GetString();
        out.push_back('\0');
        // The first name begins right after the folder's NUL: 6 for "/work". The extension offset
        // stays 0 for several names.
        fileOffset = static_cast<WORD>(out.size());
        for (const CString& n : names) {
            out += n.GetString();
            out.push_back('\0');
        }
    }
    // A single path also ends in two NULs, which GetNextPathName depends on when it looks past the
    // first string. Both count towards the size: "/work/plan.txt" needs 16 bytes.
    out.push_back('\0');
    // The size is checked before anything is copied, so on overflow the caller's buffer keeps its
    // old content.
    if (out.size() > m_ofn.nMaxFile) {
        m_resultTooSmall = true;   // Windows' FNERR_BUFFERTOOSMALL: the call fails
        return FALSE;
    }
    std::memcpy(m_ofn.lpstrFile, out.data(), out.size());
    m_ofn.nFileOffset = fileOffset;
    m_ofn.nFileExtension = extOffset;

    CString ext = AfxPathExtension(names.front());
    if (!ext.IsEmpty())
        ext = ext.Mid(1);
    CString defExt = m_strDefExt;
    if (!defExt.IsEmpty() && defExt[0] == '.')
        defExt = defExt.Mid(1);
    // Cleared first, as an earlier round may have set it. Case is ignored, so "TXT" matches "txt",
    // but a name with no extension counts as different.
    m_ofn.Flags &= ~OFN_EXTENSIONDIFFERENT;
    if (!defExt.IsEmpty() && ext.CompareNoCase(defExt) != 0)
        m_ofn.Flags |= OFN_EXTENSIONDIFFERENT;

    if (m_ofn.lpstrFileTitle != nullptr && m_ofn.nMaxFileTitle > 0) {
        // Several names have no common title, so the title buffer is emptied.
        const CString title = names.size() == 1 ? names.front() : CString();
        std::strncpy(m_ofn.lpstrFileTitle, title, m_ofn.nMaxFileTitle - 1);
        m_ofn.lpstrFileTitle[m_ofn.nMaxFileTitle - 1] = '\0';
    }
    return TRUE;
}

// Returning without EndDialog keeps the dialog open, which is how an empty field, a folder, a
// pattern and a refused name are handled. The result is stored only after the names have passed
// their checks.
void CFileDialog::OnOK()
{
    const HWND list = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_LIST);
    // Enter on a folder in the list enters it.
    if (::GetFocus() == list) {
        const std::vector<int> selected = SelectedIndexes(list);
        if (selected.size() == 1 && Send(list, LB_GETITEMDATA, static_cast<WPARAM>(selected.front())) != 0) {
            EnterFolder(AfxPathCombine(m_folder, filechooser::ListText(list, selected.front())));
            return;
        }
    }
    std::vector<CString> names = NamesInEdit();
    if (names.empty())
        return;
    // Without multiple selection only the first quoted name counts.
    if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) == 0 && names.size() > 1)
        names.resize(1);

    CString folder = m_folder;
    std::vector<CString> chosen;
    if (names.size() == 1) {
        const CString& name = names.front();
        const CString target = AfxPathCombine(m_folder, name);
        if (HasWildcard(name)) {
            // A pattern lists what it matches, in its folder.
            const CString patternFolder = AfxPathFolder(target);
            m_wildcardOverride = AfxPathFileName(target);
            if (name.FindOneOf("/\\") >= 0 && filechooser::IsFolder(AfxNativePath(patternFolder)))
                EnterFolder(AfxNativePath(patternFolder));
            else
                FillList();
            return;
        }
        const CString native = AfxNativePath(target);
        // Tested before the default extension is added, so typing "docs" enters the folder docs
        // and does not look for "docs.txt". The field is then cleared so that the next Enter does
        // not repeat the name.
        if (filechooser::IsFolder(native)) {
            EnterFolder(native);
            SetDlgItemText(AFX_IDC_FILE_NAME, "");
            return;
        }
        const CString withExt = AfxNativePath(WithDefaultExtension(native));
        if (!ValidatePath(withExt))
            return;
        // A typed name may carry its own folder, so the result's folder comes from the finished
        // path and not from m_folder.
        folder = AfxPathFolder(withExt);
        chosen.push_back(AfxPathFileName(withExt));
    } else {
        for (const CString& name : names) {
            const CString native = AfxNativePath(AfxPathCombine(m_folder, name));
            const CString withExt = AfxNativePath(WithDefaultExtension(native));
            // One refused name keeps the dialog open with none of the names stored.
            if (!ValidatePath(withExt))
                return;
            chosen.push_back(AfxPathFileName(withExt));
        }
    }

    // Stored counting from 1, as CurrentFilterIndex expects when there is no window.
    m_ofn.nFilterIndex = static_cast<DWORD>(CurrentFilterIndex() + 1);
    if (HWND readOnly = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_READONLY)) {
        if (Send(readOnly, BM_GETCHECK) == BST_CHECKED)
            m_ofn.Flags |= OFN_READONLY;
        else
            m_ofn.Flags &= ~OFN_READONLY;
    }
    m_folder = folder;
    if (!StoreResult(folder, chosen)) {
        EndDialog(IDCANCEL);
        return;
    }
    // TRUE from the hook keeps the dialog open. The result is already stored, so an override can
    // look at it through GetPathName.
    if (OnFileNameOK())
        return;
    EndDialog(IDOK);
}

// The default accepts the choice. An override returning TRUE rejects it, and in the native path
// that shows the chooser again.
BOOL CFileDialog::OnFileNameOK()
{
    return FALSE;
}

// Called at the end of EnterFolder, with the look-in box and the list already filled.
void CFileDialog::OnFolderChange() {}

// Called after the list has been refilled for the newly chosen filter.
void CFileDialog::OnTypeChange() {}

void CFileDialog::OnListSelChange()
{
    const HWND list = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_LIST);
    std::vector<CString> files;
    for (int index : SelectedIndexes(list))
        if (Send(list, LB_GETITEMDATA, static_cast<WPARAM>(index)) == 0)
            files.push_back(filechooser::ListText(list, index));
    // Selecting only folders leaves the name field as it was, so a typed name survives browsing.
    if (files.empty())
        return;
    CString text;
    if (files.size() == 1) {
        text = files.front();
    } else {
        for (const CString& f : files) {
            if (!text.IsEmpty())
                text += " ";
            // Two or more files are written as "a.txt" "b.txt", the form NamesInEdit takes apart;
            // a single file goes in without quotes.
            text += "\"" + f + "\"";
        }
    }
    SetDlgItemText(AFX_IDC_FILE_NAME, text);
}

void CFileDialog::OnListDblClk()
{
    const HWND list = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_LIST);
    // The caret marks the entry that was double-clicked and can be asked for in both kinds of
    // list.
    const LRESULT caret = Send(list, LB_GETCARETINDEX);
    if (caret < 0)
        return;
    const CString name = filechooser::ListText(list, static_cast<int>(caret));
    if (Send(list, LB_GETITEMDATA, static_cast<WPARAM>(caret)) != 0) {
        EnterFolder(AfxPathCombine(m_folder, name));
        return;
    }
    // The name replaces the whole field, so a double-click chooses this file alone even in a
    // multiple selection. With the focus moved there, OnOK skips its check for a folder selected
    // in the list.
    SetDlgItemText(AFX_IDC_FILE_NAME, name);
    ::SetFocus(::GetDlgItem(m_hWnd, AFX_IDC_FILE_NAME));
    OnOK();
}

void CFileDialog::OnLookInChange()
{
    const HWND lookIn = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_LOOKIN);
    const LRESULT sel = Send(lookIn, CB_GETCURSEL);
    // The chain is rebuilt from the same m_folder that FillLookIn used, and the box is not sorted,
    // so the index fits both. Picking the current folder does nothing.
    const std::vector<CString> chain = filechooser::FolderChain(m_folder);
    if (sel >= 0 && static_cast<size_t>(sel) < chain.size() && chain[static_cast<size_t>(sel)] != m_folder)
        EnterFolder(chain[static_cast<size_t>(sel)]);
}

void CFileDialog::OnTypesChange()
{
    // The typed pattern must go before the list is filled, or it would still hide what the new
    // filter matches.
    m_wildcardOverride.Empty();
    m_ofn.nFilterIndex = static_cast<DWORD>(CurrentFilterIndex() + 1);
    FillList();
    OnTypeChange();
}

void CFileDialog::OnUp()
{
    EnterFolder(filechooser::ParentFolder(m_folder));
}

void CFileDialog::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Items the helper does not handle go on to the base class.
    if (!filechooser::DrawListEntry(AFX_IDC_FILE_LIST, nIDCtl, *lpDrawItemStruct))
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CFileDialog::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (!filechooser::MeasureListEntry(AFX_IDC_FILE_LIST, nIDCtl, *lpMeasureItemStruct))
        CDialog::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

CString CFileDialog::GetPathName() const
{
    // Reading stops at the first NUL, so after a choice of several files this is only the folder;
    // the files themselves come from GetStartPosition and GetNextPathName.
    return m_ofn.lpstrFile != nullptr ? CString(m_ofn.lpstrFile) : CString();
}

CString CFileDialog::GetFileName() const
{
    return AfxPathFileName(GetPathName());
}

CString CFileDialog::GetFileExt() const
{
    const CString ext = AfxPathExtension(GetFileName());
    // The dot is dropped: "plan.txt" gives "txt".
    return ext.IsEmpty() ? ext : ext.Mid(1);
}

CString CFileDialog::GetFileTitle() const
{
    return AfxPathTitle(GetFileName());
}

CString CFileDialog::GetFolderPath() const
{
    return m_folder;
}

POSITION CFileDialog::GetStartPosition() const
{
    if (m_ofn.lpstrFile == nullptr || *m_ofn.lpstrFile == '\0')
        return nullptr;
    // The position is an address inside the result buffer, so it is good only until that buffer is
    // changed or replaced.
    return reinterpret_cast<POSITION>(m_ofn.lpstrFile);
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    const char* p = reinterpret_cast<const char*>(pos);
    if (p == nullptr) {
        pos = nullptr;
        return CString();
    }
    if (p == m_ofn.lpstrFile) {
        // A single choice is the full path with nothing after it.
        if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) == 0) {
            pos = nullptr;
            return CString(m_ofn.lpstrFile);
        }
        p += std::strlen(p) + 1;
        // A second NUL straight after the first string means that one file was chosen although
        // several were allowed, so that string is already the full path.
        if (*p == '\0') {
            pos = nullptr;
            return CString(m_ofn.lpstrFile);
        }
    }
    const CString name(p);
    p += name.GetLength() + 1;
    // With "/work", "a.txt" and "b.txt" stored, the first call skips the folder, returns
    // "/work/a.txt" and leaves pos at "b.txt"; the second returns "/work/b.txt", meets the closing
    // NUL and sets pos to null.
    pos = *p != '\0' ? reinterpret_cast<POSITION>(const_cast<char*>(p)) : nullptr;
    return AfxPathCombine(m_ofn.lpstrFile, name);
}
