/*
 * Runs the application the way a user's session would: start-up, exit, the machine check, document
 * templates, view-menu lookups, a second copy and a start without a screen. The start-up tests
 * keep the application in a fixture, call InitInstance over a working directory and read the
 * outcome from recorded messages, dialog counters, the frame and files on disk. Exit is a separate
 * step, because rescue copies and leftovers can only be judged after ExitInstance. The last two
 * tests start the built program as a child process, since exit status and standard error are what
 * they check.
 */
#include "app/CMainFrame.h"
#include "app/CMorvexApp.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/COpenFileHelper.h"
#include "config/CurrentSubdevice.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CDocument.h"
#include "platform/afx/CMDIFrameWnd.h"
#include "platform/afx/CView.h"
#include "platform/base/FileSystem.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "tests/support/PngPixels.h"
#include "tests/app/AppTestSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. The second-copy test hands the environment to its
// child whole, the no-screen test a filtered copy.
extern char** environ;

namespace {

// Start-up on the real main frame over the staged installation.
class AppStartupTest : public AppWorkingDirectoryTest {
protected:
    // The application has to be gone before the base fixture cleans up. For a test that has
    // already called ShutDown the repeat does nothing.
    void TearDown() override
    {
        ShutDown();
        AppWorkingDirectoryTest::TearDown();
    }

    // What the framework does after InitInstance: the frame goes, then
    // ExitInstance runs. The frame's destruction posts WM_QUIT.
    void ShutDown()
    {
        // An empty optional means that shutdown has already run, so a test may call it early and
        // then look at what ExitInstance left on disk.
        if (!m_app)
            return;
        // After a failed start or a WM_CLOSE the frame may not exist any more, so both the pointer
        // and its window handle are tested first.
        if (CWnd* pMain = m_app->m_pMainWnd; pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
            pMain->DestroyWindow();
        MSG msg {};
        // Drains the quit messages only, as both filter ends are WM_QUIT. One left in the queue
        // could end the message loop of a later test in this process.
        while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        // Needs the application object alive but its frame gone. The reset afterwards destroys the
        // object and marks the shutdown as done.
        m_app->ExitInstance();
        m_app.reset();
    }

    // Held in an optional so that ShutDown can destroy it in the middle of a test. It is built
    // along with the fixture, before any test body runs.
    std::optional<CTestMorvexApp> m_app {std::in_place};
    // Has an effect only in tests that pass it to CShellDialogs::Set; the others start with no
    // dialogs of their own.
    CTestShellDialogs m_dialogs;
};

// Comparing the whole vector demands exactly one message. The last check comes after ShutDown,
// because ExitInstance writes rescue copies below this folder and must not bring it back.
TEST_F(AppStartupTest, MissingPersonalFilesShowsItsMessageAndLeavesNoRescue)
{
    std::filesystem::remove_all(m_dir / "PersonalFiles");

    EXPECT_FALSE(m_app->InitInstance());
    EXPECT_FALSE(m_app->IsStartupComplete());
    EXPECT_EQ(InfoTexts(), std::vector<CString>{GetResourceString(10381)});
    ShutDown();
    EXPECT_FALSE(std::filesystem::exists(m_dir / "PersonalFiles"));
}

// The id 999 stands in the parameters but has no row. Start-up then runs the devices list once and
// still fails, and the exit after that failure has to leave the rescue folder empty.
TEST_F(AppStartupTest, StoredSubdeviceWithoutRowAsksForTheDevicesList)
{
    SetParameter("Morvex_CurrentSubdevice", "999");
    CShellDialogs::Set(&m_dialogs);

    EXPECT_FALSE(m_app->InitInstance());
    EXPECT_EQ(m_dialogs.nDevicesListRuns, 1);
    ASSERT_FALSE(InfoTexts().empty());
    EXPECT_EQ(InfoTexts().front(), GetResourceString(10180));
    ShutDown();
    EXPECT_TRUE(RescueIsEmpty());
}

// No dialogs are installed here, so a successful start must leave NewInstallation at 1 for a later
// run that can ask its questions.
TEST_F(AppStartupTest, FreshStartWithoutDialogsShowsTheFrameAndKeepsTheFirstRunForLater)
{
    ASSERT_TRUE(m_app->InitInstance());
    EXPECT_TRUE(m_app->IsStartupComplete());
    CMainFrame* pFrame = m_app->GetMorvexMainFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(m_app->m_pMainWnd, pFrame);
    EXPECT_TRUE(pFrame->IsStartupComplete());
    EXPECT_TRUE(pFrame->IsWindowVisible());
    EXPECT_TRUE(pFrame->IsZoomed());
    ASSERT_NE(g_pMPA_ParametersSet, nullptr);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("NewInstallation"), 1);
    // The race-files folder is the current directory after start-up.
    char buffer[4096] = {};
    ASSERT_NE(::getcwd(buffer, sizeof buffer), nullptr);
    // getcwd answers with symbolic links resolved, so the expected path is made canonical too; a
    // temporary directory behind a link would otherwise compare unequal.
    EXPECT_EQ(std::filesystem::path(buffer), std::filesystem::canonical(m_dir / "RaceFiles"));

    // The empty client area shows the program's background.
    const HWND hClient = pFrame->m_hWndMDIClient;
    ASSERT_NE(hClient, nullptr);
    EXPECT_EQ(::GetWindowLongPtr(hClient, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&MdiClientWindowProc));
    // The painting has to be finished before the picture is taken, so the update is followed by a
    // pump that empties the queue.
    pFrame->UpdateWindow();
    user::PumpMessagesUntilIdle();
    // The process id in the name keeps test runs in parallel from overwriting each other's
    // picture.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("morvex_frame_" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_NE(GetHeadlessDisplay(), nullptr);
    ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(pFrame->GetSafeHwnd(), path.c_str()));
    RECT client {};
    ::GetClientRect(hClient, &client);
    // The picture starts at the frame's top-left corner, so the client centre is turned into
    // screen coordinates and the frame's origin is taken off. For example, a centre at screen
    // (504, 380) with the frame at (100, 50) is read from pixel (404, 330).
    POINT centre {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    ::ClientToScreen(hClient, &centre);
    RECT frame {};
    ::GetWindowRect(pFrame->GetSafeHwnd(), &frame);
    testsupport::PngPixels shot(path);
    ASSERT_TRUE(shot.Ok());
    EXPECT_EQ(shot.At(centre.x - frame.left, centre.y - frame.top), RGB(27, 45, 70)) << path;
    std::filesystem::remove(path);

    // The tree bar waits hidden for a recalled file; its command shows it,
    // and its trees are filled from the object tree by the first idle pass
    // after the frame painted.
    EXPECT_TRUE(m_app->IsAfterFirstPaintPending());
    // Calling the idle pass directly fixes the moment at which the trees are filled. The pending
    // flag checked on either side shows that this one pass does the work.
    m_app->OnIdle(0);
    EXPECT_FALSE(m_app->IsAfterFirstPaintPending());
    CMorvexMainTreeBar& bar = pFrame->GetMainTreeBar();
    EXPECT_FALSE(bar.IsWindowVisible());
    pFrame->SendMessage(WM_COMMAND, ID_VIEW_TREE_BAR);
    user::PumpMessagesUntilIdle();
    EXPECT_TRUE(bar.IsWindowVisible());
    ASSERT_NE(pFrame->GetMorvexTree(), nullptr);
    EXPECT_GT(pFrame->GetMorvexTree()->GetCount(), 10u);
    ASSERT_NE(pFrame->GetPersonalDirectoriesTree(), nullptr);
    EXPECT_GT(pFrame->GetPersonalDirectoriesTree()->GetCount(), 0u);
    CMorvexTreeCtrl* pTables = bar.GetTree(CMorvexMainTreeBar::TabTables);
    ASSERT_NE(pTables, nullptr);
    EXPECT_GT(pTables->GetCount(), 0u);
    // Cuts the four characters of the extension, so morvex_frame_77.png becomes
    // morvex_frame_77_tree.png.
    const std::string withBar = path.substr(0, path.size() - 4) + "_tree.png";
    ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(pFrame->GetSafeHwnd(), withBar.c_str()));
    // The variable only has to exist; even an empty value keeps the picture.
    if (std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
        std::filesystem::remove(withBar);
}

namespace {

// Searches depth first: an item, then everything below it, then its next sibling, so the topmost
// match in tree order wins. A null hFirst gives null, which is also how the recursion ends at a
// leaf.
HTREEITEM FindTreeItem(const CTreeCtrl& tree, HTREEITEM hFirst, const CString& text)
{
    for (HTREEITEM hItem = hFirst; hItem != nullptr; hItem = tree.GetNextSiblingItem(hItem)) {
        if (tree.GetItemText(hItem) == text)
            return hItem;
        if (HTREEITEM hFound = FindTreeItem(tree, tree.GetChildItem(hItem), text))
            return hFound;
    }
    return nullptr;
}

// Takes the direct children only, in sibling order; an item without children gives an empty
// vector.
std::vector<CString> ChildTexts(const CTreeCtrl& tree, HTREEITEM hParent)
{
    std::vector<CString> texts;
    for (HTREEITEM hItem = tree.GetChildItem(hParent); hItem != nullptr; hItem = tree.GetNextSiblingItem(hItem))
        texts.push_back(tree.GetItemText(hItem));
    return texts;
}

} // namespace

TEST_F(AppStartupTest, CtrlAltF12ShowsTheControlTypesWithTheirDefaultStylesAndTheDefaultFamily)
{
    ASSERT_TRUE(m_app->InitInstance());
    CMainFrame* pFrame = m_app->GetMorvexMainFrame();
    ASSERT_NE(pFrame, nullptr);
    // Fills the trees before the shortcut is pressed. The check that the bar is still hidden then
    // ties its later appearance to the keys.
    m_app->OnIdle(0);
    CMorvexMainTreeBar& bar = pFrame->GetMainTreeBar();
    ASSERT_FALSE(bar.IsWindowVisible());
    // Both modifiers go down before F12 and come up after it, which makes the three keys one
    // chord. The pump lets the resulting command finish before the bar is checked.
    user::InjectKey(VK_CONTROL, true);
    user::InjectKey(VK_MENU, true);
    CHeadlessDisplay::PressKey(VK_F12);
    user::InjectKey(VK_MENU, false);
    user::InjectKey(VK_CONTROL, false);
    user::PumpMessagesUntilIdle();
    ASSERT_TRUE(bar.IsWindowVisible());

    CMorvexTreeCtrl* pTree = pFrame->GetMorvexTree();
    ASSERT_NE(pTree, nullptr);
    const HTREEITEM hControls = FindTreeItem(*pTree, pTree->GetRootItem(), "Controls");
    ASSERT_NE(hControls, nullptr);
    const std::vector<CString> types = ChildTexts(*pTree, hControls);
    // Fatal on a mismatch, because the first, last and sixteenth entries are read next and a
    // shorter list would be indexed past its end.
    ASSERT_EQ(types.size(), 44u);
    EXPECT_EQ(types.front(), "Animated menu");
    EXPECT_EQ(types[15], "Gauge");
    EXPECT_EQ(types.back(), "Grid combo list");
    // Comparing the whole child list means that each type must have one style and no more, not
    // merely contain the default one.
    for (HTREEITEM hType = pTree->GetChildItem(hControls); hType != nullptr; hType = pTree->GetNextSiblingItem(hType))
        EXPECT_EQ(ChildTexts(*pTree, hType), std::vector<CString>{"Default"}) << pTree->GetItemText(hType).str();
    const HTREEITEM hFamilies = FindTreeItem(*pTree, pTree->GetRootItem(), "ControlFamilies");
    ASSERT_NE(hFamilies, nullptr);
    EXPECT_EQ(ChildTexts(*pTree, hFamilies), std::vector<CString>{"Default"});

    // Looked at by hand with MORVEX_KEEP_SCREENSHOTS set.
    pTree->Expand(hControls, TVE_EXPAND);
    pTree->Expand(pTree->GetChildItem(hControls), TVE_EXPAND);
    pTree->Expand(hFamilies, TVE_EXPAND);
    pTree->SelectItem(hControls);
    // Starts on the first type and takes seven sibling steps, which ends on the eighth. The count
    // of 44 asserted above guarantees that it exists.
    HTREEITEM hEighth = pTree->GetChildItem(hControls);
    for (int i = 0; i < 7; ++i)
        hEighth = pTree->GetNextSiblingItem(hEighth);
    const std::string base =
        (std::filesystem::temp_directory_path() / ("morvex_controls_tree_" + std::to_string(::getpid()))).string();
    int nShot = 0;
    // Two pictures, each scrolled to a different part of the tree. The counter is raised before
    // use, so the files end in _1 and _2.
    for (HTREEITEM hShown : {hEighth, pTree->GetChildItem(hFamilies)}) {
        pTree->EnsureVisible(hShown);
        user::PumpMessagesUntilIdle();
        const std::string path = base + "_" + std::to_string(++nShot) + ".png";
        ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(pFrame->GetSafeHwnd(), path.c_str()));
        if (std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
            std::filesystem::remove(path);
    }
}

// The dialogs are installed before InitInstance, which is what runs them. The devices list stays
// at 0 here, because the stored subdevice is left as staged.
TEST_F(AppStartupTest, FirstRunAndIntroRunThroughTheInstalledDialogs)
{
    CShellDialogs::Set(&m_dialogs);
    ASSERT_TRUE(m_app->InitInstance());
    EXPECT_EQ(m_dialogs.nDevicesListRuns, 0);
    EXPECT_EQ(m_dialogs.nInitializationRuns, 1);
    EXPECT_EQ(m_dialogs.nIntroRuns, 1);
}

TEST_F(AppStartupTest, NormalExitAfterStartupLeavesRescueCopiesOfTheClosedDatabases)
{
    ASSERT_TRUE(m_app->InitInstance());
    // Closed as the user closes it: the documents are asked, then the frame goes.
    m_app->m_pMainWnd->SendMessage(WM_CLOSE);
    ASSERT_EQ(m_app->m_pMainWnd, nullptr);
    // The reference bytes are read after the frame has closed and before ShutDown calls
    // ExitInstance. Read any earlier, they could miss what closing still writes, and the rescue
    // files would not match them.
    const std::string parameters = ReadBytes(m_dir / ParametersDatabaseName);
    const std::string personals = ReadBytes(m_dir / PersonalsDatabaseName);
    ShutDown();

    EXPECT_EQ(ReadBytes(RescueFolder() / "MorvexParametersCopy.mvb"), parameters);
    EXPECT_EQ(ReadBytes(RescueFolder() / "MorvexPersonalsCopy.mvb"), personals);
    EXPECT_TRUE(InfoTexts().empty());
}

// ---- The machine check ----

class CFixedSystemInfo : public CSystemInfoSource {
public:
    // The figure is written even when bKnown is FALSE; only the return value tells the caller
    // whether it counts.
    BOOL GetTotalPhysicalMemory(ULONGLONG& n) override { n = nTotal; return bKnown; }
    BOOL GetAvailablePhysicalMemory(ULONGLONG& n) override { n = nAvailable; return bKnown; }
    BOOL GetProcessor(DWORD& dwType, DWORD& dwMHz) override
    {
        dwType = nType;
        dwMHz = nMHz;
        return bKnown;
    }
    ULONGLONG nTotal = 0;
    ULONGLONG nAvailable = 0;
    // Type 586 gives the processor name that the slow-machine message is expected to carry, so the
    // two have to change together.
    DWORD nType = 586;
    DWORD nMHz = 0;
    // One switch for all three readings: either every figure is known or none is.
    BOOL bKnown = TRUE;
};

// Fills a resource text that takes a single floating-point value. Expected messages are built from
// the same resources as the real ones, so rewording a text does not break the test.
CString Formatted(int nId, double dValue)
{
    CString text;
    text.Format(GetResourceString(nId).GetString(), dValue);
    return text;
}

TEST(CheckSystemTest, MessagesFollowTheThresholdsNotTheTexts)
{
    constexpr ULONGLONG MiB = 1048576;
    CTestMorvexApp app;   // installs the window services
    CRecordingUiServices ui;
    // The recorder is a local object, so the previous services are kept and put back at the end;
    // the global pointer would otherwise outlive it.
    CUiServices* pPrevious = AfxSetUiServices(&ui);
    CFixedSystemInfo info;
    app.SetSystemInfoSource(&info);

    CString slow;
    // The arguments are the processor's name, the measured speed and the required speed, so they
    // match the case with 400 MHz.
    slow.Format(GetResourceString(10315).GetString(), "Intel Pentium", 400, 433);
    struct Case {
        ULONGLONG nTotal;
        ULONGLONG nAvailable;
        DWORD nMHz;
        std::vector<CString> expected;
    };
    // Columns are total memory, available memory, speed and expected messages. A total of 62 MiB
    // gives one text, 59 MiB a different one and 100 MiB none. For available memory one byte below
    // 10 MiB complains, shown as 10485759 / 1048576, while exactly 10 MiB passes. A speed of 433
    // passes and 400 does not. Each row lets one figure at most fall short, so a message can be
    // traced to its cause.
    const Case cases[] = {
        {62 * MiB, 512 * MiB, 2000, {Formatted(10395, 62.0)}},
        {59 * MiB, 512 * MiB, 2000, {Formatted(10314, 59.0)}},
        {100 * MiB, 512 * MiB, 2000, {}},
        {4096 * MiB, 10 * MiB - 1, 2000, {Formatted(10313, 10.0 - 1.0 / MiB)}},
        {4096 * MiB, 10 * MiB, 433, {}},
        {4096 * MiB, 512 * MiB, 400, {slow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nTotal) + " " + std::to_string(c.nAvailable) + " " + std::to_string(c.nMHz));
        // The recorder collects across calls, so it is emptied for each case; otherwise earlier
        // messages would count again.
        ui.Clear();
        info.nTotal = c.nTotal;
        info.nAvailable = c.nAvailable;
        info.nMHz = c.nMHz;
        // TRUE is expected in the warned cases as well: a low figure yields a message, not a
        // refusal to start.
        EXPECT_TRUE(app.CheckSystem());
        std::vector<CString> texts;
        for (const auto& call : ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts.push_back(call.text);
        EXPECT_EQ(texts, c.expected);
    }

    // Figures that cannot be read are not checked.
    ui.Clear();
    info.bKnown = FALSE;
    // Zero lies below every threshold, so the silence that follows can only come from the failed
    // readings. All kinds of calls are checked this time, not just info boxes.
    info.nTotal = 0;
    info.nMHz = 0;
    EXPECT_TRUE(app.CheckSystem());
    EXPECT_TRUE(ui.calls.empty());
    AfxSetUiServices(pPrevious);
}

// A type has to match an entry exactly; 8664 and 0 have none and give UNKNOWN.
TEST(CheckSystemTest, ProcessorNamesByType)
{
    const std::pair<DWORD, const char*> names[] = {
        {386, "Intel 386"},        {586, "Intel Pentium"},      {606, "PowerPC 603+"},
        {646, "Intel Pentium Celeron"}, {786, "Intel Pentium III"}, {21164, "Alpha 21164"},
        {8664, "UNKNOWN"},         {0, "UNKNOWN"},
    };
    for (const auto& [nType, pszName] : names)
        EXPECT_EQ(CMorvexApp::GetProcessorName(nType), pszName) << nType;
}

// ---- Templates and view menus ----

class CTemplateTestDocument : public CDocument {
    DECLARE_DYNCREATE(CTemplateTestDocument)
public:
    // Runs in the middle of OpenFileDocument and notes the state visible at that moment. It
    // reports success without touching the file, so the path need not exist.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override
    {
        // Gives null when the document has no template or one of another class; the recorded list
        // is then null as well.
        auto* pTemplate = dynamic_cast<CMorvexDocTemplate*>(GetDocTemplate());
        pOpenFilesSeen = pTemplate != nullptr ? pTemplate->m_pOpenFiles : nullptr;
        strOpenedPath = lpszPathName;
        nSubdeviceWhileOpening = CurrentSubdeviceId;
        return TRUE;
    }
    // Static, because the document is created through its runtime class and the test has no hand
    // in making it. The values stay until the next opening; -1 cannot be mistaken for the expected
    // id 28.
    static inline COpenFileHelper* pOpenFilesSeen = nullptr;
    static inline CString strOpenedPath;
    static inline int nSubdeviceWhileOpening = -1;
};
IMPLEMENT_DYNCREATE(CTemplateTestDocument, CDocument)

class CTemplateTestFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CTemplateTestFrame)
};
IMPLEMENT_DYNCREATE(CTemplateTestFrame, CMDIChildWnd)

class CTemplateTestView : public CView {
    // CView leaves OnDraw pure virtual, so the empty override below is needed before the class can
    // be created dynamically.
    DECLARE_DYNCREATE(CTemplateTestView)
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CTemplateTestView, CView)

// Every row's classes stand for the ones later parts of the program bring;
// names it does not know stay unknown.
class CTemplateTestApp : public CTestMorvexApp {
protected:
    // Picks a class by a fragment of the name: CPFL_CldFrm_Recall contains _CldFrm_ and gets the
    // test frame. A name with none of the three fragments gives null.
    CRuntimeClass* FindTemplateClass(LPCSTR lpszClassName) override
    {
        const CString name = lpszClassName;
        // Noted before any matching, so that lookups which end in null are counted too.
        lookups.push_back(name);
        if (name.Find("_Document_") >= 0)
            return RUNTIME_CLASS(CTemplateTestDocument);
        if (name.Find("_CldFrm_") >= 0)
            return RUNTIME_CLASS(CTemplateTestFrame);
        if (name.Find("_View_") >= 0)
            return bViewsBuilt ? RUNTIME_CLASS(CTemplateTestView) : nullptr;
        return nullptr;
    }

public:
    std::vector<CString> lookups;
    BOOL bViewsBuilt = TRUE;
};

TEST(DocTemplateTest, TemplatesAreMadeOnceFromTheirRowsClasses)
{
    CTemplateTestApp app;
    CMorvexDocTemplate* pRecall = app.GetDocTemplate(2);
    ASSERT_NE(pRecall, nullptr);
    EXPECT_EQ(app.lookups, (std::vector<CString>{"CPFL_Document_Recall", "CPFL_CldFrm_Recall", "CPFL_View_Signals_Recall"}));
    // A repeated request must return the same pointer and leave the count at three lookups, which
    // shows that the template is kept and not built again.
    EXPECT_EQ(app.GetDocTemplate(2), pRecall);
    EXPECT_EQ(app.lookups.size(), 3u);
    // Same classes, another template.
    CMorvexDocTemplate* pScientific = app.GetDocTemplate(8);
    EXPECT_NE(pScientific, nullptr);
    EXPECT_NE(pScientific, pRecall);

    // Neither 3 nor 0 yields a template; the caller gets null.
    EXPECT_EQ(app.GetDocTemplate(3), nullptr);
    EXPECT_EQ(app.GetDocTemplate(0), nullptr);
    // From here on view names stay unresolved. Number 16 has not been requested before, so no kept
    // template can hide the missing class.
    app.bViewsBuilt = FALSE;
    EXPECT_EQ(app.GetDocTemplate(16), nullptr);
}

class OpenFileDocumentTest : public AppWorkingDirectoryTest {
protected:
    void TearDown() override
    {
        // The frame is destroyed while the application still exists; m_app is a member and goes
        // only after TearDown has returned.
        if (CWnd* pMain = m_app.m_pMainWnd; pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
            pMain->DestroyWindow();
        MSG msg {};
        while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        AppWorkingDirectoryTest::TearDown();
    }
    CTemplateTestApp m_app;
};

TEST_F(OpenFileDocumentTest, TheFirstEntrysSubdeviceIsCurrentAndTheDocumentReadsTheList)
{
    AfxSetUiServices(&m_ui);
    ASSERT_TRUE(m_app.InitInstance());
    ASSERT_NE(g_pMPA_SubDevicesSet, nullptr);
    // The type is read from the table by id, so the file entry below must lead back from that type
    // to subdevice 28.
    const CString strType = g_pMPA_SubDevicesSet->GetSubDeviceTypeById(28);
    ASSERT_FALSE(strType.IsEmpty());
    // A precondition: if 28 were current already, finding it during the opening would prove
    // nothing.
    ASSERT_NE(CurrentSubdeviceId, 28);

    COpenFileHelper files;
    const CString strPath = CString(m_dir.c_str()) + "/PersonalFiles/rider.pdb";
    files.AddFile(strPath, "Rider", "Anna", strType);
    // The second entry carries a different type, so a current id of 28 can only come from the
    // first one.
    files.AddFile(CString(m_dir.c_str()) + "/PersonalFiles/other.pdb", "Other", "Ben", "SDE_NONE");
    CDocument* pDocument = m_app.OpenFileDocument(2, &files);
    ASSERT_NE(pDocument, nullptr);
    // Compares addresses: the document has to see the caller's own list through its template, not
    // a copy.
    EXPECT_EQ(CTemplateTestDocument::pOpenFilesSeen, &files);
    EXPECT_EQ(CTemplateTestDocument::strOpenedPath, strPath);
    EXPECT_EQ(CTemplateTestDocument::nSubdeviceWhileOpening, 28);
    // The hand-over lasts only while the document opens.
    EXPECT_EQ(m_app.GetDocTemplate(2)->m_pOpenFiles, nullptr);
    // Number 3 has no template, so no document is opened and the answer is null.
    EXPECT_EQ(m_app.OpenFileDocument(3, &files), nullptr);
}

TEST(ViewMenuTest, LookupsAnswerByWorkingMode)
{
    struct Case {
        ULONGLONG nKind;
        ULONGLONG nView;
        int nMode;
        UINT nMenu;
        UINT nToolbar;
    };
    // Columns are document kind, view type, working mode, menu and toolbar. The pair 16/1 has menu
    // 3851 in mode 1 but 3825 in mode 2, while 512/256 keeps 3891 in modes 1 and 4. A combination
    // with no entry, such as 32/1 in mode 3, gives 0 for both lookups.
    const Case cases[] = {
        {16, 1, 1, 3851, 3852},  {16, 1, 2, 3825, 3826},  {32, 64, 2, 3835, 3836}, {32, 2, 1, 3863, 3864},
        {16, 2, 1, 0, 0},        {16, 2, 2, 0, 0},        {512, 256, 1, 3891, 3892}, {512, 256, 4, 3891, 3892},
        {256, 128, 2, 3879, 3880}, {32, 1, 3, 0, 0},      {64, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LookupViewMenuId(c.nKind, c.nView, c.nMode), c.nMenu) << c.nKind << "/" << c.nView << "/" << c.nMode;
        EXPECT_EQ(LookupViewToolbarId(c.nKind, c.nView, c.nMode), c.nToolbar)
            << c.nKind << "/" << c.nView << "/" << c.nMode;
    }
    // Race mode: no personal-file pair has a menu; the race pairs keep theirs.
    for (const ViewMenuRow& row : ViewMenuTable) {
        // Kinds from 256 upwards, such as 256 and 512, belong to races; smaller ones such as 16
        // and 32 are personal files.
        const bool bRace = row.nDocumentKind >= 256;
        // Comparing with bRace tests both directions at once: race rows need a menu in mode 4, the
        // others must have none.
        EXPECT_EQ(LookupViewMenuId(row.nDocumentKind, row.nViewType, 4) != 0, bRace) << row.nDocumentKind;
        EXPECT_EQ(LookupViewToolbarId(row.nDocumentKind, row.nViewType, 4) != 0, bRace) << row.nDocumentKind;
        if (bRace) {
            EXPECT_EQ(LookupViewMenuId(row.nDocumentKind, row.nViewType, 1),
                      LookupViewMenuId(row.nDocumentKind, row.nViewType, 2));
        }
    }
}

// ---- A second copy ----

TEST(SecondInstanceTest, EndsAtOnceWithoutTouchingTheInstallationAndSaysWhy)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("morvex_second_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left behind.
    std::filesystem::remove_all(dir);
    // Given mode 0700 below, since the XDG base directory specification wants the runtime
    // directory closed to other users.
    std::filesystem::create_directories(dir / "runtime");
    ::chmod((dir / "runtime").c_str(), 0700);
    std::filesystem::copy(MORVEX_STAGING_DIR, dir / "work", std::filesystem::copy_options::recursive);
    ::setenv("XDG_RUNTIME_DIR", (dir / "runtime").c_str(), 1);
    // This process is the copy running on that working directory.
    const std::string workDir = std::filesystem::canonical(dir / "work").string();
    // The name comes from the canonical working directory, the same one the child is started in,
    // so both arrive at one mutex. XDG_RUNTIME_DIR is set before this and inherited by the child,
    // which gives the two processes a common runtime folder.
    ASSERT_TRUE(CreateSingleInstanceMutex(MakeSingleInstanceMutexName(workDir.c_str())));

    const std::string errors = (dir / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions are carried out in the child in the order they were added: first the directory
    // change, then the opening of descriptor 2. The error path is absolute, so the change does not
    // affect it.
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::setenv("MORVEX_DISPLAY", "headless", 1);
    // A writable array, because argv takes pointers to non-const char; the list has to end with a
    // null pointer.
    char program[] = MORVEX_PROGRAM;
    char* argv[] = {program, nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, program, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int nStatus = 0;
    // Blocks until the child has ended, so its error output is complete when it is read below.
    ASSERT_EQ(::waitpid(pid, &nStatus, 0), pid);
    // The exit status has a meaning only for a child that ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0);
    // An empty rescue folder shows that the refused copy did not go through the normal exit, which
    // would have left database copies there.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "work" / "PersonalFiles" / "Rescue"));
    std::ifstream said(errors);
    // Reads the whole file, line ends included. The extra parentheses round the first argument
    // keep the line from being parsed as a function declaration.
    const std::string line((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
    EXPECT_NE(line.find("already running"), std::string::npos) << line;
    EXPECT_NE(line.find(workDir), std::string::npos) << line;
    std::filesystem::remove_all(dir);
}

// ---- Without a screen ----

TEST(NoScreenTest, EndsWithOneLineNamingDisplayUnlessHeadlessIsAsked)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("morvex_noscreen_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // This is the one entry that the count at the end of the test allows in the directory.
    const std::string errors = (dir / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> env;
    for (char** p = environ; *p != nullptr; ++p) {
        const std::string entry = *p;
        // The equals sign limits each match to the exact variable name. MORVEX_DISPLAY has to go
        // as well, because the second-copy test sets it to headless in this same process.
        if (!entry.starts_with("DISPLAY=") && !entry.starts_with("WAYLAND_DISPLAY=") &&
            !entry.starts_with("MORVEX_DISPLAY="))
            env.push_back(entry);
    }
    // Holds pointers into the strings of env, so it is filled only when env is complete; growing
    // env later could move the strings away.
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    char program[] = MORVEX_PROGRAM;
    char* argv[] = {program, nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, program, &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    int nStatus = 0;
    ASSERT_EQ(::waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_NE(WEXITSTATUS(nStatus), 0);
    std::ifstream in(errors);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Fatal on a mismatch, because the first line is indexed next. One line is the whole output
    // allowed.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("DISPLAY"), std::string::npos) << lines[0];
    // Nothing of the program's own was made.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(dir);
}

} // namespace
