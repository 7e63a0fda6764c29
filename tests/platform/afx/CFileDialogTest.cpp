// The framework's own open, save and folder dialogs on the headless display,
// driven from inside their modal loops: what the list shows under a filter
// (letter case ignored), choosing by double click and by typing, the
// default extension, several files at once, the prompts through the
// services, Cancel, walking folders; and what a display's own chooser is
// asked and how its answer is taken.

#include "platform/afx/CFileDialog.h"
#include "platform/afx/CFolderDialog.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/display/NativeDialogs.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Posted by a scripted dialog to itself, so that its script starts from the modal loop after
// OnInitDialog has returned.
constexpr UINT WM_RUN_SCRIPT = WM_APP + 11;

// Handles the queued messages, so injected input has taken effect before the next check. Called
// from a script, it runs nested inside the dialog's modal loop.
void Pump()
{
    user::PumpMessagesUntilIdle();
}

void Press(int vk)
{
    CHeadlessDisplay::PressKey(vk);
    Pump();
}

void Type(const char* text)
{
    CHeadlessDisplay::TypeText(text);
    Pump();
}

CString ItemText(HWND dlg, int id)
{
    char text[1024] = {};
    GetDlgItemText(dlg, id, text, sizeof(text));
    return text;
}

CString Caption(HWND hwnd)
{
    char text[256] = {};
    GetWindowText(hwnd, text, sizeof(text));
    return text;
}

// Reads the entries in the order shown. An entry with non-zero item data is a folder and comes
// back in brackets, as "[Sub]"; the brackets are not part of the list's own text.
std::vector<std::string> ListNames(HWND dlg, UINT listId)
{
    const HWND list = GetDlgItem(dlg, static_cast<int>(listId));
    std::vector<std::string> names;
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[MAX_PATH] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        // Folders are marked so the order folders-then-files shows.
        const bool folder = SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) != 0;
        names.push_back(folder ? std::string("[") + text + "]" : std::string(text));
    }
    return names;
}

std::vector<std::string> ComboTexts(HWND dlg, UINT comboId)
{
    const HWND combo = GetDlgItem(dlg, static_cast<int>(comboId));
    std::vector<std::string> texts;
    const int count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[MAX_PATH] = {};
        SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts.emplace_back(text);
    }
    return texts;
}

// The screen point in the middle of a list entry, found by its text.
POINT EntryPoint(HWND dlg, UINT listId, const char* text)
{
    const HWND list = GetDlgItem(dlg, static_cast<int>(listId));
    // The -1 starts the search at the first entry. The text is given without brackets, and a
    // missing entry is reported by name.
    const LRESULT index = SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    EXPECT_GE(index, 0) << text;
    RECT r{};
    // The rectangle is in client coordinates of the list, while injected clicks take screen
    // coordinates, hence the conversion below.
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    POINT pt{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list, &pt);
    return pt;
}

// On a file whose name is accepted this ends the dialog, so scripts do it as their last step.
void DoubleClickEntry(HWND dlg, UINT listId, const char* text)
{
    CHeadlessDisplay::DoubleClickAt(EntryPoint(dlg, listId, text));
    Pump();
}

// A plain click selects one entry; with ctrl it adds the entry to the selection. The key is
// released again right after the click, or it would still be down for later input.
void ClickEntry(HWND dlg, UINT listId, const char* text, bool ctrl = false)
{
    const POINT pt = EntryPoint(dlg, listId, text);
    if (ctrl)
        user::InjectKey(VK_CONTROL, true);
    CHeadlessDisplay::ClickAt(pt);
    if (ctrl)
        user::InjectKey(VK_CONTROL, false);
    Pump();
}

// Empties the name field and then types with real key input, so the dialog sees it as it would
// from a user. The focus stays in the field, and a following Press(VK_RETURN) goes there.
void TypeName(HWND dlg, const char* text)
{
    SetFocus(GetDlgItem(dlg, static_cast<int>(AFX_IDC_FILE_NAME)));
    SetDlgItemText(dlg, static_cast<int>(AFX_IDC_FILE_NAME), "");
    Type(text);
}

void Click(HWND dlg, UINT id)
{
    const HWND button = GetDlgItem(dlg, static_cast<int>(id));
    RECT r{};
    // GetWindowRect already gives screen coordinates, so the middle needs no conversion, unlike in
    // EntryPoint.
    GetWindowRect(button, &r);
    CHeadlessDisplay::ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    Pump();
}

// A file dialog that runs a script once it is up.
class CScriptedFileDialog : public CFileDialog {
public:
    using CFileDialog::CFileDialog;
    // Gets the dialog's window. It has to end the dialog, by a choice or by Cancel, for DoModal to
    // return. Left empty, no message is posted.
    std::function<void(HWND)> script;
    // Counts the calls of OnFileNameOK; 0 after a run means that no name got as far as the hook.
    int nameChecks = 0;
    // What OnFileNameOK returns: TRUE refuses the name and keeps the dialog open.
    BOOL refuseName = FALSE;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CFileDialog::OnInitDialog();
        // Posted, not called: the script needs a dialog that is set up and a running loop that can
        // take its input.
        if (script)
            PostMessage(WM_RUN_SCRIPT);
        return result;
    }
    BOOL OnFileNameOK() override
    {
        ++nameChecks;
        return refuseName;
    }
    afx_msg LRESULT OnRunScript(WPARAM, LPARAM)
    {
        // Moved to a local so the callable stays alive while it runs, even though it pumps
        // messages and may end the dialog. The member is emptied, so the script runs once.
        auto run = std::move(script);
        script = nullptr;
        run(m_hWnd);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Messages other than WM_RUN_SCRIPT go on to the map of CFileDialog.
BEGIN_MESSAGE_MAP(CScriptedFileDialog, CFileDialog)
    ON_MESSAGE(WM_RUN_SCRIPT, &CScriptedFileDialog::OnRunScript)
END_MESSAGE_MAP()

class CScriptedFolderDialog : public CFolderDialog {
public:
    using CFolderDialog::CFolderDialog;
    std::function<void(HWND)> script;

protected:
    // Works as in CScriptedFileDialog: the script is posted here and run by OnRunScript.
    BOOL OnInitDialog() override
    {
        const BOOL result = CFolderDialog::OnInitDialog();
        if (script)
            PostMessage(WM_RUN_SCRIPT);
        return result;
    }
    afx_msg LRESULT OnRunScript(WPARAM, LPARAM)
    {
        auto run = std::move(script);
        script = nullptr;
        run(m_hWnd);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScriptedFolderDialog, CFolderDialog)
    ON_MESSAGE(WM_RUN_SCRIPT, &CScriptedFolderDialog::OnRunScript)
END_MESSAGE_MAP()

constexpr const char* kFilter = "Morvex personal files (*.pdb)|*.pdb|Text files|*.txt;*.log|All files (*.*)|*.*||";

// Gives each test a fresh folder tree, a visible owner window, an application object and services
// that record message boxes.
class CFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        // With a native chooser installed the dialog would ask that first, and the scripts would
        // not be sure to run.
        ASSERT_EQ(display::GetNativeDialogs(), nullptr);
        user::ResetInputState();
        // Kept so that TearDown can put back the services that were there before ui_.
        previousUi_ = &AfxGetUiServices();
        app_ = std::make_unique<CWinApp>("File Dialog Test");
        AfxSetUiServices(&ui_);

        // The process id keeps test processes that run side by side apart; what an earlier run
        // left under the same name is removed first.
        root_ = fs::path(::testing::TempDir()) / ("cfiledialog_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Sub" / "Deeper");
        fs::create_directories(root_ / "archive");
        // The names cover both letter cases of one extension, both patterns of the text filter, a
        // name without a dot, a hidden file and a file in a subfolder. "Sub" has to exist by now,
        // since ofstream makes no folders.
        for (const char* name : {"A.PDB", "b.pdb", "c.txt", "notes.log", "readme", ".hidden.pdb", "Sub/inner.pdb"})
            std::ofstream(root_ / name) << "x";
        folder_ = root_.string().c_str();

        ASSERT_TRUE(owner_.CreateEx(0, nullptr, "Owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(40, 40, 840, 640),
                                    nullptr, 0));
        owner_.SetActiveWindow();
        Pump();
    }
    void TearDown() override
    {
        // The windows go first, and their last messages are handled while the application and ui_
        // still exist. The old services are put back before the fixture, and ui_ with it, is
        // destroyed.
        user::DestroyAllWindows();
        Pump();
        AfxDeleteTempMaps();
        app_.reset();
        AfxSetUiServices(previousUi_);
        user::ResetInputState();
        fs::remove_all(root_);
    }

    // Only joins the path; the file need not exist, so it also serves for names a dialog is
    // expected to make up.
    CString PathOf(const char* relative) const { return (root_ / relative).string().c_str(); }

    // The texts of the recorded message boxes, in the order they were shown since the last
    // ui_.Clear().
    std::vector<CString> Messages() const
    {
        std::vector<CString> texts;
        for (const auto& call : ui_.CallsOf(CRecordingUiServices::Kind::MessageBox))
            texts.push_back(call.text);
        return texts;
    }

    std::unique_ptr<CWinApp> app_;
    // Records each prompt; tests queue the replies in messageBoxAnswers.
    CRecordingUiServices ui_;
    CUiServices* previousUi_ = nullptr;
    fs::path root_;
    // The root as a CString. Tests hand its buffer to lpstrInitialDir, and as a member it outlives
    // their DoModal calls.
    CString folder_;
    CWnd owner_;
};

// Folders come before files and each group is sorted without regard to case: a plain byte order
// would put "Sub" before "archive", as 'S' is below 'a'.
TEST_F(CFileDialogTest, ListsFoldersThenFilesOfTheFilterInAnyLetterCase)
{
    CScriptedFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFilter, &owner_);
    dlg.m_ofn.lpstrInitialDir = folder_;
    dlg.script = [&](HWND d) {
        // DoModal disables the owner while it runs and enables it again before it returns, which
        // is checked after the call.
        EXPECT_FALSE(owner_.IsWindowEnabled());
        EXPECT_EQ(Caption(d), "Open");
        // "*.PDB" files under "*.pdb"; hidden files are left out.
        EXPECT_EQ(ListNames(d, AFX_IDC_FILE_LIST), (std::vector<std::string>{"[archive]", "[Sub]", "A.PDB", "b.pdb"}));
        EXPECT_EQ(ComboTexts(d, AFX_IDC_FILE_TYPES),
                  (std::vector<std::string>{"Morvex personal files (*.pdb)", "Text files", "All files (*.*)"}));
        // The look-in combo: the folder and its parents, the folder chosen.
        const std::vector<std::string> chain = ComboTexts(d, AFX_IDC_FILE_LOOKIN);
        ASSERT_FALSE(chain.empty());
        // The chain runs from the root of the file system down to the current folder, so the
        // current one is the last entry.
        EXPECT_EQ(chain.front(), "/");
        EXPECT_EQ(chain.back(), root_.string());
        // With OFN_HIDEREADONLY the box is not created at all, so there is no control to find.
        EXPECT_EQ(GetDlgItem(d, static_cast<int>(AFX_IDC_FILE_READONLY)), nullptr);

        // Two patterns in one filter, then everything.
        const HWND types = GetDlgItem(d, static_cast<int>(AFX_IDC_FILE_TYPES));
        // With the focus in the combo, an arrow key picks the next filter and the list is filled
        // again at once, without Enter.
        SetFocus(types);
        Press(VK_DOWN);
        EXPECT_EQ(ListNames(d, AFX_IDC_FILE_LIST),
                  (std::vector<std::string>{"[archive]", "[Sub]", "c.txt", "notes.log"}));
        Press(VK_DOWN);
        // "*.*" takes "readme" although it has no dot, but ".hidden.pdb" still stays out.
        EXPECT_EQ(ListNames(d, AFX_IDC_FILE_LIST),
                  (std::vector<std::string>{"[archive]", "[Sub]", "A.PDB", "b.pdb", "c.txt", "notes.log", "readme"}));
        // A pattern typed as the name lists what it matches.
        TypeName(d, "*.LOG");
        // Enter on a pattern does not close the dialog. It replaces the filter for files, here
        // matching "notes.log" in another case, and leaves the folders listed.
        Press(VK_RETURN);
        EXPECT_EQ(ListNames(d, AFX_IDC_FILE_LIST), (std::vector<std::string>{"[archive]", "[Sub]", "notes.log"}));
        Click(d, IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(owner_.IsWindowEnabled());
    EXPECT_EQ(dlg.GetPathName(), "");
}

TEST_F(CFileDialogTest, DoubleClickChoosesAFileAndTheNamePartsFollow)
{
    CScriptedFileDialog dlg(TRUE, "pdb", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter, &owner_);
    dlg.m_ofn.lpstrInitialDir = folder_;
    dlg.script = [&](HWND d) {
        // A single click only copies the name to the field; the double click then chooses another
        // file, which shows that the entry clicked wins over the name already there.
        ClickEntry(d, AFX_IDC_FILE_LIST, "b.pdb");
        EXPECT_EQ(ItemText(d, static_cast<int>(AFX_IDC_FILE_NAME)), "b.pdb");
        DoubleClickEntry(d, AFX_IDC_FILE_LIST, "A.PDB");
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), PathOf("A.PDB"));
    EXPECT_EQ(dlg.GetFileName(), "A.PDB");
    EXPECT_EQ(dlg.GetFileExt(), "PDB");
    EXPECT_EQ(dlg.GetFileTitle(), "A");
    EXPECT_EQ(dlg.GetFolderPath(), folder_);
    // The two titles differ: lpstrFileTitle keeps the extension, GetFileTitle drops it.
    EXPECT_EQ(CString(dlg.m_ofn.lpstrFileTitle), "A.PDB");
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 1u);
    // nFileOffset is the index in lpstrFile where the folder part ends and the name starts.
    EXPECT_EQ(dlg.m_ofn.lpstrFile + dlg.m_ofn.nFileOffset, CString("A.PDB"));
    EXPECT_EQ(dlg.nameChecks, 1);
    // For a single file the iteration gives one path and then a null position.
    POSITION pos = dlg.GetStartPosition();
    EXPECT_EQ(dlg.GetNextPathName(pos), PathOf("A.PDB"));
    EXPECT_EQ(pos, nullptr);
}

TEST_F(CFileDialogTest, TypedNamesTakeTheDefaultExtensionWhenTheFilterAllowsIt)
{
    struct Case {
        const char* typed;
        // Counts from 1, as nFilterIndex does: 1 is "*.pdb", 2 is "*.txt;*.log", 3 is "*.*".
        DWORD filterIndex;
        BOOL open;
        const char* expected;   // relative to the folder
    };
    const Case cases[] = {
        {"b", 1, TRUE, "b.pdb"},             // added
        {"a.pdb", 1, TRUE, "A.PDB"},         // another case names the file there
        {"readme", 3, TRUE, "readme"},       // opening a file that exists as typed
        {"new", 3, FALSE, "new.pdb"},        // "*.*" allows it
        {"new", 2, FALSE, "new"},            // "*.txt;*.log" does not
        {"new.", 1, FALSE, "new"},           // a trailing dot asks for none
        {"Sub/inner", 1, TRUE, "Sub/inner.pdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CScriptedFileDialog dlg(c.open, "pdb", nullptr, OFN_HIDEREADONLY, kFilter, &owner_);
        dlg.m_ofn.lpstrInitialDir = folder_;
        dlg.m_ofn.nFilterIndex = c.filterIndex;
        dlg.script = [&](HWND d) {
            TypeName(d, c.typed);
            Press(VK_RETURN);
        };
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.GetPathName(), PathOf(c.expected));
        // The flag has to be set exactly when the final extension is not the default one. "A.PDB"
        // leaves it clear because case is ignored; "readme" and "new" have no extension and set
        // it.
        EXPECT_EQ((dlg.m_ofn.Flags & OFN_EXTENSIONDIFFERENT) != 0, dlg.GetFileExt().CompareNoCase("pdb") != 0);
    }
}

TEST_F(CFileDialogTest, EnteringAndLeavingFolders)
{
    CScriptedFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFilter, &owner_);
    dlg.m_ofn.lpstrInitialDir = folder_;
    dlg.script = [&](HWND d) {
        DoubleClickEntry(d, AFX_IDC_FILE_LIST, "Sub");
        // The filter stays in force in the new folder, so "inner.pdb" is listed next to "Deeper".
        EXPECT_EQ(ListNames(d, AFX_IDC_FILE_LIST), (std::vector<std::string>{"[Deeper]", "inner.pdb"}));
        EXPECT_EQ(ComboTexts(d, AFX_IDC_FILE_LOOKIN).back(), (root_ / "Sub").string());
        Click(d, AFX_IDC_FILE_UP);
        EXPECT_EQ(ComboTexts(d, AFX_IDC_FILE_LOOKIN).back(), root_.string());
        // A folder name typed, in another case, and Enter enters it.
        TypeName(d, "SUB");
        Press(VK_RETURN);
        // The folder appears as it is spelled on disk, not as typed, and the name field is emptied
        // so the next Enter does not use "SUB" again.
        EXPECT_EQ(ComboTexts(d, AFX_IDC_FILE_LOOKIN).back(), (root_ / "Sub").string());
        EXPECT_EQ(ItemText(d, static_cast<int>(AFX_IDC_FILE_NAME)), "");
        // Enter on a folder selected in the list enters it too.
        ClickEntry(d, AFX_IDC_FILE_LIST, "Deeper");
        Press(VK_RETURN);
        EXPECT_EQ(ComboTexts(d, AFX_IDC_FILE_LOOKIN).back(), (root_ / "Sub" / "Deeper").string());
        // "Deeper" holds nothing, and no entry for the parent is listed, so the list is empty.
        EXPECT_TRUE(ListNames(d, AFX_IDC_FILE_LIST).empty());
        // A parent from the look-in combo.
        const HWND lookIn = GetDlgItem(d, static_cast<int>(AFX_IDC_FILE_LOOKIN));
        SetFocus(lookIn);
        // From "Deeper" the first key goes to "Sub" and the second to the root folder.
        Press(VK_UP);
        Press(VK_UP);
        EXPECT_EQ(ComboTexts(d, AFX_IDC_FILE_LOOKIN).back(), root_.string());
        DoubleClickEntry(d, AFX_IDC_FILE_LIST, "b.pdb");
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), PathOf("b.pdb"));
}

TEST_F(CFileDialogTest, MultiSelectReturnsEveryChosenFile)
{
    // Takes the place of the dialog's own buffer. It has to live until the last path is read,
    // because the results are stored in it.
    char buffer[4096] = {};
    CScriptedFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST,
                            kFilter, &owner_);
    dlg.m_ofn.lpstrFile = buffer;
    dlg.m_ofn.nMaxFile = sizeof buffer;
    dlg.m_ofn.lpstrInitialDir = folder_;
    dlg.script = [&](HWND d) {
        ClickEntry(d, AFX_IDC_FILE_LIST, "A.PDB");
        ClickEntry(d, AFX_IDC_FILE_LIST, "b.pdb", true);
        // A folder in the selection is not a file name.
        ClickEntry(d, AFX_IDC_FILE_LIST, "Sub", true);
        EXPECT_EQ(ItemText(d, static_cast<int>(AFX_IDC_FILE_NAME)), "\"A.PDB\" \"b.pdb\"");
        // The focus leaves the list first, since Enter there can enter a selected folder instead
        // of accepting the names.
        SetFocus(GetDlgItem(d, static_cast<int>(AFX_IDC_FILE_NAME)));
        Press(VK_RETURN);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), folder_);   // several: the folder first
    std::vector<CString> paths;
    // Each step joins the folder with the next name, so full paths come out although the buffer
    // holds the folder once.
    for (POSITION pos = dlg.GetStartPosition(); pos != nullptr;)
        paths.push_back(dlg.GetNextPathName(pos));
    EXPECT_EQ(paths, (std::vector<CString>{PathOf("A.PDB"), PathOf("b.pdb")}));

    // One file chosen in a multi-select dialog is its full path alone.
    CScriptedFileDialog one(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT, kFilter, &owner_);
    one.m_ofn.lpstrFile = buffer;
    one.m_ofn.nMaxFile = sizeof buffer;
    // The buffer still holds the result of the first dialog and would be taken as the initial file
    // name.
    buffer[0] = '\0';
    one.m_ofn.lpstrInitialDir = folder_;
    one.script = [&](HWND d) { DoubleClickEntry(d, AFX_IDC_FILE_LIST, "b.pdb"); };
    ASSERT_EQ(one.DoModal(), IDOK);
    POSITION pos = one.GetStartPosition();
    EXPECT_EQ(one.GetNextPathName(pos), PathOf("b.pdb"));
    EXPECT_EQ(pos, nullptr);

    // Names that do not fit the caller's buffer fail the call, as Windows.
    char small[8] = {};
    CScriptedFileDialog tight(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFilter, &owner_);
    tight.m_ofn.lpstrFile = small;
    tight.m_ofn.nMaxFile = sizeof small;
    tight.m_ofn.lpstrInitialDir = folder_;
    tight.script = [&](HWND d) { DoubleClickEntry(d, AFX_IDC_FILE_LIST, "b.pdb"); };
    // A file is chosen, but its full path needs more than 8 bytes, so the caller gets IDCANCEL and
    // not a cut path.
    EXPECT_EQ(tight.DoModal(), IDCANCEL);
}

TEST_F(CFileDialogTest, PromptsGoThroughTheServicesAndNoKeepsTheDialogOpen)
{
    // Save over an existing file: No stays, Yes replaces.
    CScriptedFileDialog save(FALSE, "txt", "c.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, &owner_);
    save.m_ofn.lpstrInitialDir = folder_;
    save.m_ofn.nFilterIndex = 2;
    // Used in order: the first Enter is answered with No and leaves the dialog open, the second
    // with Yes and closes it.
    ui_.messageBoxAnswers = {IDNO, IDYES};
    save.script = [&](HWND d) {
        EXPECT_EQ(Caption(d), "Save As");
        EXPECT_EQ(ItemText(d, static_cast<int>(AFX_IDC_FILE_NAME)), "c.txt");
        Press(VK_RETURN);
        EXPECT_TRUE(IsWindow(d));
        Press(VK_RETURN);
    };
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), PathOf("c.txt"));
    const auto boxes = ui_.CallsOf(CRecordingUiServices::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "c.txt already exists.\nDo you want to replace it?");
    EXPECT_EQ(boxes[0].caption, "Save As");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONWARNING));

    // Opening a file that is not there; a missing folder; the create prompt.
    ui_.Clear();
    CScriptedFileDialog open(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                             kFilter, &owner_);
    open.m_ofn.lpstrInitialDir = folder_;
    open.m_ofn.lpstrTitle = "Open personal file";
    open.script = [&](HWND d) {
        // Two different failures: here the folder exists and only the file is missing, so the
        // message has the name as typed; in the next one the folder is missing and the message has
        // the full path.
        TypeName(d, "missing.pdb");
        Press(VK_RETURN);
        TypeName(d, "nowhere/x.pdb");
        Press(VK_RETURN);
        EXPECT_TRUE(IsWindow(d));
        Press(VK_ESCAPE);
    };
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    // Names that fail the existence checks are turned down before OnFileNameOK is asked.
    EXPECT_EQ(open.nameChecks, 0);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], "missing.pdb\nFile not found.\nCheck the file name and try again.");
    // A title set by the caller is also the caption of the prompts; without one they carry the
    // default, as "Save As" above.
    EXPECT_EQ(ui_.calls[0].caption, "Open personal file");
    EXPECT_EQ(Messages()[1], PathOf("nowhere/x.pdb") + "\nPath does not exist.\nCheck the path and try again.");

    // Emptied so that the checks below see just the prompts of this dialog.
    ui_.Clear();
    ui_.messageBoxAnswers = {IDNO, IDYES};
    CScriptedFileDialog create(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_CREATEPROMPT, kFilter, &owner_);
    create.m_ofn.lpstrInitialDir = folder_;
    create.script = [&](HWND d) {
        TypeName(d, "fresh.pdb");
        Press(VK_RETURN);
        // The name is still in the field after No, so Enter alone asks the same question again.
        Press(VK_RETURN);
    };
    ASSERT_EQ(create.DoModal(), IDOK);
    EXPECT_EQ(create.GetPathName(), PathOf("fresh.pdb"));
    EXPECT_EQ(Messages(), (std::vector<CString>{"fresh.pdb does not exist.\nDo you want to create it?",
                                                "fresh.pdb does not exist.\nDo you want to create it?"}));
}

TEST_F(CFileDialogTest, ReadOnlyBoxAndARefusedNameInOnFileNameOK)
{
    // Without OFN_HIDEREADONLY the box is shown, and OFN_READONLY ticks it at the start.
    CScriptedFileDialog dlg(TRUE, nullptr, nullptr, OFN_READONLY, kFilter, &owner_);
    dlg.m_ofn.lpstrInitialDir = folder_;
    dlg.refuseName = TRUE;
    dlg.script = [&](HWND d) {
        const HWND box = GetDlgItem(d, static_cast<int>(AFX_IDC_FILE_READONLY));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_CHECKED);
        Click(d, AFX_IDC_FILE_READONLY);
        DoubleClickEntry(d, AFX_IDC_FILE_LIST, "b.pdb");
        EXPECT_TRUE(IsWindow(d));   // the hook refused it
        Click(d, IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.nameChecks, 1);
    // The click cleared the box, and that state is reported although the dialog ended with Cancel.
    EXPECT_FALSE(dlg.GetReadOnlyPref());
}

// Saves a picture with two files selected. Only the writing is checked; the picture is not
// compared with anything.
TEST_F(CFileDialogTest, Screenshot)
{
    CScriptedFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT, kFilter, &owner_);
    dlg.m_ofn.lpstrInitialDir = folder_;
    dlg.m_ofn.lpstrTitle = "Import personal file(s)";
    dlg.script = [&](HWND d) {
        ClickEntry(d, AFX_IDC_FILE_LIST, "A.PDB");
        ClickEntry(d, AFX_IDC_FILE_LIST, "b.pdb", true);
        const std::string path = ::testing::TempDir() + "cfiledialog_open.png";
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(d, path.c_str()));
        Click(d, IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(CFileDialogTest, FolderDialogWalksAndChoosesFolders)
{
    CScriptedFolderDialog dlg("Choose the export folder", folder_, &owner_);
    dlg.script = [&](HWND d) {
        // Only folders are listed; the files next to them do not appear.
        EXPECT_EQ(ListNames(d, AFX_IDC_FOLDER_LIST), (std::vector<std::string>{"[archive]", "[Sub]"}));
        EXPECT_EQ(ItemText(d, static_cast<int>(AFX_IDC_FOLDER_TITLE)), "Choose the export folder");
        DoubleClickEntry(d, AFX_IDC_FOLDER_LIST, "Sub");
        EXPECT_EQ(ListNames(d, AFX_IDC_FOLDER_LIST), (std::vector<std::string>{"[Deeper]"}));
        Click(d, AFX_IDC_FOLDER_UP);
        // A single click puts the full path in the field without entering the folder, and OK then
        // takes that path.
        ClickEntry(d, AFX_IDC_FOLDER_LIST, "archive");
        EXPECT_EQ(ItemText(d, static_cast<int>(AFX_IDC_FOLDER_PATH)), PathOf("archive"));
        const std::string path = ::testing::TempDir() + "cfolderdialog.png";
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(d, path.c_str()));
        Click(d, IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetFolderPath(), PathOf("archive"));

    // Nothing selected: the folder shown. A typed folder that is not there is refused.
    CScriptedFolderDialog shown(nullptr, PathOf("Sub"), &owner_);
    shown.script = [&](HWND d) {
        // A bare name that matches no folder: OK does not close the dialog. With the field
        // emptied, OK takes the folder being shown, which is "Sub".
        SetDlgItemText(d, static_cast<int>(AFX_IDC_FOLDER_PATH), "missing");
        Click(d, IDOK);
        EXPECT_TRUE(IsWindow(d));
        SetDlgItemText(d, static_cast<int>(AFX_IDC_FOLDER_PATH), "");
        Click(d, IDOK);
    };
    ASSERT_EQ(shown.DoModal(), IDOK);
    EXPECT_EQ(shown.GetFolderPath(), PathOf("Sub"));

    CScriptedFolderDialog cancelled(nullptr, folder_, &owner_);
    cancelled.script = [&](HWND d) {
        DoubleClickEntry(d, AFX_IDC_FOLDER_LIST, "Sub");
        Press(VK_ESCAPE);
    };
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    // The walk into "Sub" is dropped on Escape, and the path is still the one the dialog was
    // started with.
    EXPECT_EQ(cancelled.GetFolderPath(), folder_);
}

// A display's chooser: what it is asked and what it answers.
class CAnsweringChoosers : public display::CNativeDialogs {
public:
    // The reply to both file and folder requests; paths and answerFilter are what goes with it.
    display::ChooserResult result = display::ChooserResult::Chosen;
    std::vector<CString> paths;
    // Counts from 0, while nFilterIndex counts from 1.
    int answerFilter = 0;
    std::vector<display::FileChooserRequest> fileRequests;
    bool ownerEnabledDuringCall = true;

    display::ChooserResult ChooseFile(const display::FileChooserRequest& request,
                                      display::FileChooserAnswer& answer) override
    {
        // Stored as a copy, so a test can look at the request after DoModal has returned.
        fileRequests.push_back(request);
        // Has to be read inside the call, because the owner is enabled again by the time DoModal
        // returns.
        ownerEnabledDuringCall = request.owner != nullptr && IsWindowEnabled(request.owner);
        answer.paths = paths;
        answer.filterIndex = answerFilter;
        return result;
    }
    display::ChooserResult ChooseFolder(const display::FolderChooserRequest&, CString& folder) override
    {
        if (result == display::ChooserResult::Chosen)
            folder = paths.empty() ? CString() : paths.front();
        return result;
    }
    display::ChooserResult ChooseColor(const display::ColorChooserRequest&, COLORREF&) override
    {
        // Colours and fonts are declined; these tests ask for neither.
        return display::ChooserResult::NotAvailable;
    }
    display::ChooserResult ChooseFont(const display::FontChooserRequest&, LOGFONTA&, COLORREF&) override
    {
        return display::ChooserResult::NotAvailable;
    }
};

// Takes the chooser out again at the end of the scope, also when an ASSERT leaves the test early.
// Otherwise the display would keep a pointer to a dead local, and the next SetUp would fail its
// null check.
class ScopedChoosers {
public:
    explicit ScopedChoosers(display::CNativeDialogs* d) { display::SetNativeDialogs(d); }
    ~ScopedChoosers() { display::SetNativeDialogs(nullptr); }
};

TEST_F(CFileDialogTest, ADisplaysChooserIsAskedFirst)
{
    CAnsweringChoosers choosers;
    // Declared after choosers, so it is destroyed first and the pointer is gone before the object
    // is.
    ScopedChoosers installed(&choosers);

    // The request carries the dialog's settings; the answer gets the default extension.
    choosers.paths = {PathOf("export")};
    // Index 2 is the third filter, "*.*", so nFilterIndex becomes 3. That filter allows the
    // default extension, and "export" comes back as "export.pdb".
    choosers.answerFilter = 2;
    // The full path given as the initial name is split: the folder goes to initialFolder and
    // "draft.pdb" to initialName.
    CFileDialog save(FALSE, "pdb", PathOf("draft.pdb"), OFN_OVERWRITEPROMPT, kFilter, &owner_);
    save.m_ofn.lpstrTitle = "Export";
    save.m_ofn.nFilterIndex = 2;
    ASSERT_EQ(save.DoModal(), IDOK);
    ASSERT_EQ(choosers.fileRequests.size(), 1u);
    // Refers into the vector, and a later request may move its elements, so it is read only before
    // the next dialog runs.
    const display::FileChooserRequest& r = choosers.fileRequests.front();
    EXPECT_TRUE(r.save);
    EXPECT_TRUE(r.overwritePrompt);
    EXPECT_FALSE(r.multiSelect);
    EXPECT_EQ(r.title, "Export");
    EXPECT_EQ(r.initialFolder, folder_);
    EXPECT_EQ(r.initialName, "draft.pdb");
    // The caller's 2 counts from 1 and is passed on as 1, which is "Text files".
    EXPECT_EQ(r.filterIndex, 1);
    ASSERT_EQ(r.filters.size(), 3u);
    EXPECT_EQ(r.filters[1].first, "Text files");
    EXPECT_EQ(r.filters[1].second, "*.txt;*.log");
    EXPECT_EQ(r.owner, owner_.m_hWnd);
    EXPECT_FALSE(choosers.ownerEnabledDuringCall);
    EXPECT_TRUE(owner_.IsWindowEnabled());
    EXPECT_EQ(save.GetPathName(), PathOf("export.pdb"));
    EXPECT_EQ(save.m_ofn.nFilterIndex, 3u);

    // Several files.
    choosers.paths = {PathOf("A.PDB"), PathOf("b.pdb")};
    char buffer[1024] = {};
    CFileDialog open(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, kFilter, &owner_);
    open.m_ofn.lpstrFile = buffer;
    open.m_ofn.nMaxFile = sizeof buffer;
    ASSERT_EQ(open.DoModal(), IDOK);
    EXPECT_TRUE(choosers.fileRequests.back().multiSelect);
    std::vector<CString> paths;
    for (POSITION pos = open.GetStartPosition(); pos != nullptr;)
        paths.push_back(open.GetNextPathName(pos));
    EXPECT_EQ(paths, (std::vector<CString>{PathOf("A.PDB"), PathOf("b.pdb")}));

    // Cancelled there is cancelled here; declined shows our own dialog.
    choosers.result = display::ChooserResult::Cancelled;
    // A plain CFileDialog will do, since Cancelled ends the call without the framework's dialog.
    // The paths left from before are not used.
    CFileDialog cancelled(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFilter, &owner_);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);

    choosers.result = display::ChooserResult::NotAvailable;
    // NotAvailable falls back to the framework's dialog, which needs a script to end it, hence the
    // scripted class.
    CScriptedFileDialog own(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFilter, &owner_);
    own.m_ofn.lpstrInitialDir = folder_;
    own.script = [&](HWND d) { DoubleClickEntry(d, AFX_IDC_FILE_LIST, "b.pdb"); };
    ASSERT_EQ(own.DoModal(), IDOK);
    EXPECT_EQ(own.GetPathName(), PathOf("b.pdb"));

    choosers.result = display::ChooserResult::Chosen;
    choosers.paths = {PathOf("Sub")};
    // Folder requests go to the same installed object, which answers with the first of its paths.
    CFolderDialog folder(nullptr, folder_, &owner_);
    ASSERT_EQ(folder.DoModal(), IDOK);
    EXPECT_EQ(folder.GetFolderPath(), PathOf("Sub"));
}

}  // namespace
