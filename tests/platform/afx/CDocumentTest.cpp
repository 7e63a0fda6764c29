/*
 * Tests documents, views, frames and document templates by deriving small logging classes and
 * comparing what they record with the order expected. Documents, views, frames and templates
 * append lines to one global log or move live-object counters, so a test can check both the
 * sequence of events and that nothing is left over. The fixture builds menu, accelerator and
 * string resources in memory, installs a recorder that answers message boxes from a queue, and
 * makes a temporary folder for saved files. The first tests drive documents directly, the next
 * ones go through templates that make real frames, and the last goes through the application
 * object.
 */
#include "platform/afx/CDocument.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CCreateContext.h"
#include "platform/afx/CDocTemplate.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/Resources.h"
#include "platform/base/UiServices.h"
#include "platform/user/Input.h"
#include "platform/user/Menus.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Shared by the menu, the accelerator table and the string in the fixture, since a template looks
// up all three under one id.
constexpr UINT IDR_DEMO = 700;
constexpr UINT ID_ROUTE_VIEW = 33001;       // view, document and template handle it
constexpr UINT ID_ROUTE_DOC = 33002;        // document and template
constexpr UINT ID_ROUTE_TEMPLATE = 33003;   // the template only
// No message map here has an entry for it, so routing runs through the whole chain and ends in
// FALSE.
constexpr UINT ID_ROUTE_NOBODY = 33004;

// Seven parts split by line breaks, in the order the template test reads them back through
// DocStringIndex. The fifth part holds two extensions, so matching has to look past the first one.
constexpr char kDocString[] =
    "Demo App\nDemo\nDemo file\nDemo files (*.dmo)\n.dmo;.dm2\nDemo.Document\nDemo Document";

// Constructing a document already adds an entry, so tests clear the log just before the action
// they compare.
std::vector<std::string> g_log;
// Raised in constructors and lowered in destructors; zero at the end of a test shows that each
// counted object was really deleted.
int g_docsAlive = 0;
int g_framesAlive = 0;

// ---- A document that logs and keeps one line of text ----

class CLogDoc : public CDocument {
    DECLARE_DYNCREATE(CLogDoc)
    DECLARE_MESSAGE_MAP()
public:
    CLogDoc()
    {
        ++g_docsAlive;
        g_log.push_back("document");
    }
    ~CLogDoc() override
    {
        --g_docsAlive;
        g_log.push_back("~document");
    }

    // The whole content of the document: what Serialize writes and DeleteContents empties.
    CString text;
    // Static because a template creates the document and opens it in one call, which leaves a test
    // no instance to configure in between. The values outlive a test, so SetUp puts them back.
    static inline BOOL openResult = TRUE;      // for the OnOpenDocument override
    static inline bool overrideOpen = false;
    static inline bool failSerialize = false;

    // Serves both directions, chosen by the archive's mode; the single string has to be written
    // and read symmetrically.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << text;
            // Throws after the text has been stored, so the failure comes in the middle of a save
            // and not before it. The caller has to turn the exception into a FALSE result.
            if (failSerialize) {
                ar.Flush();   // some bytes really reach the file first
                AfxThrowArchiveException(CArchiveException::genericException);
            }
        } else {
            ar >> text;
        }
    }
    // With overrideOpen set no file is touched, so paths such as /data/ride.dmo need not exist and
    // openResult alone decides success. Otherwise the framework's own reading runs.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override
    {
        if (!overrideOpen)
            return CDocument::OnOpenDocument(lpszPathName);
        // The frame and its view must be there already.
        POSITION pos = GetFirstViewPosition();
        // GetNextView needs a non-null position, and a document that has no view yet gives a null
        // one.
        CView* pView = pos != nullptr ? GetNextView(pos) : nullptr;
        g_log.push_back(pView != nullptr && pView->GetParentFrame() != nullptr ? "open with frame"
                                                                                : "open without frame");
        return openResult;
    }
    // OnNewDocument relies on this to drop the old text: a document holding "old" is empty
    // afterwards.
    void DeleteContents() override { text.Empty(); }

    // The view and the template handle this command as well, each with its own prefix, so the log
    // tells which of them got it first.
    afx_msg void OnRouteView() { g_log.push_back("doc view-cmd"); }
    afx_msg void OnRouteDoc() { g_log.push_back("doc doc-cmd"); }
};
IMPLEMENT_DYNCREATE(CLogDoc, CDocument)
BEGIN_MESSAGE_MAP(CLogDoc, CDocument)
    ON_COMMAND(ID_ROUTE_VIEW, &CLogDoc::OnRouteView)
    ON_COMMAND(ID_ROUTE_DOC, &CLogDoc::OnRouteDoc)
END_MESSAGE_MAP()

// ---- A view that logs its updates ----

class CLogView : public CView {
    DECLARE_DYNCREATE(CLogView)
    DECLARE_MESSAGE_MAP()
public:
    // Tells several views apart in the log. Views made by a template start out as "view" until a
    // test renames them.
    CString name = "view";
    void OnDraw(CDC*) override {}
    // Logs before calling the base, whose default calls OnUpdate; that is why "initial update"
    // comes before "view update 0".
    void OnInitialUpdate() override
    {
        g_log.push_back("initial update");
        CView::OnInitialUpdate();
    }
    // The entry names the receiver, the hint and the sender if there is one: hint 7 sent by "top"
    // and received by "bottom" gives "bottom update 7 from top". The cast requires that each
    // sender be a CLogView, which holds for the views in these tests.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject*) override
    {
        g_log.push_back(std::string(name) + " update " + std::to_string(lHint) +
                        (pSender == nullptr ? "" : " from " + std::string(static_cast<CLogView*>(pSender)->name)));
    }
    afx_msg void OnRouteView() { g_log.push_back("view view-cmd"); }
};
IMPLEMENT_DYNCREATE(CLogView, CView)
BEGIN_MESSAGE_MAP(CLogView, CView)
    ON_COMMAND(ID_ROUTE_VIEW, &CLogView::OnRouteView)
END_MESSAGE_MAP()

// Logs its activation changes.
class CActivationView : public CLogView {
    DECLARE_DYNCREATE(CActivationView)
public:
    // Logs the change and then lets the base handle it. A switch between two views gives two
    // entries, the one losing activation first: "first off", "second on".
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override
    {
        g_log.push_back(std::string(name) + (bActivate ? " on" : " off"));
        CLogView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    }
};
IMPLEMENT_DYNCREATE(CActivationView, CLogView)

// ---- A frame that logs its creation and showing ----

class CLogFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CLogFrame)
public:
    // Only counted, not logged, so creating or destroying a frame leaves no entry of its own in
    // the compared sequences.
    CLogFrame() { ++g_framesAlive; }
    ~CLogFrame() override { --g_framesAlive; }
    // Logged before the base shows the window; as the last entry of an open it proves that the
    // views were updated while the frame was still hidden.
    void ActivateFrame(int nCmdShow) override
    {
        g_log.push_back("shown");
        CFrameWnd::ActivateFrame(nCmdShow);
    }

protected:
    // The base call creates the view, so the lookup of the first pane has to come after it. The
    // base's result is passed on unchanged, which keeps a failed creation a failure.
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override
    {
        BOOL ok = CFrameWnd::OnCreateClient(lpcs, pContext);
        g_log.push_back(GetDlgItem(AFX_IDW_PANE_FIRST) != nullptr ? "frame with view" : "frame without view");
        return ok;
    }
};
IMPLEMENT_DYNCREATE(CLogFrame, CFrameWnd)

// ---- Templates ----

class CRouteTemplate : public CMultiDocTemplate {
    DECLARE_MESSAGE_MAP()
public:
    using CMultiDocTemplate::CMultiDocTemplate;
    // The template handles all three routed commands although it is last in the chain. An entry
    // from it for the view's or the document's command would mean that an earlier handler had been
    // passed over.
    afx_msg void OnRouteView() { g_log.push_back("template view-cmd"); }
    afx_msg void OnRouteDoc() { g_log.push_back("template doc-cmd"); }
    afx_msg void OnRouteTemplate() { g_log.push_back("template template-cmd"); }
};
BEGIN_MESSAGE_MAP(CRouteTemplate, CMultiDocTemplate)
    ON_COMMAND(ID_ROUTE_VIEW, &CRouteTemplate::OnRouteView)
    ON_COMMAND(ID_ROUTE_DOC, &CRouteTemplate::OnRouteDoc)
    ON_COMMAND(ID_ROUTE_TEMPLATE, &CRouteTemplate::OnRouteTemplate)
END_MESSAGE_MAP()

// Takes the shared menu over, as an owner-drawn menu kit does.
class CMenuTakingTemplate : public CMultiDocTemplate {
public:
    // The base constructor has already loaded the menu when this body runs. Clearing the member
    // keeps the base destructor from destroying the menu, so whoever reads the taken handle must
    // destroy it.
    CMenuTakingTemplate(UINT nID, CRuntimeClass* pDoc, CRuntimeClass* pFrame, CRuntimeClass* pView)
        : CMultiDocTemplate(nID, pDoc, pFrame, pView)
    {
        taken = m_hMenuShared;
        m_hMenuShared = nullptr;
    }
    // Goes away with the template, so it must be copied out before the template is deleted.
    HMENU taken = nullptr;
};

// The resource module has to be installed before a template is constructed, since templates load
// their menu, keys and strings from it. Tests then close what they opened before their local
// templates go out of scope.
class CDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        g_docsAlive = 0;
        g_framesAlive = 0;
        CLogDoc::openResult = TRUE;
        CLogDoc::overrideOpen = false;
        CLogDoc::failSerialize = false;
        user::ResetInputState();
        AfxSetUiServices(&ui);

        // One popup with one entry below it; the template test counts a single item because only
        // the top level is counted.
        MenuTemplate menu;
        MenuItem file;
        file.flags = MF_POPUP;
        file.text = "&File";
        MenuItem close;
        close.id = ID_FILE_CLOSE;
        close.text = "&Close";
        file.children.push_back(close);
        menu.items.push_back(file);
        menuBytes = WriteMenuTemplate(menu);
        accelBytes = WriteAcceleratorTable({{FVIRTKEY | FCONTROL, 'W', static_cast<WORD>(ID_FILE_CLOSE)}});
        // The entries point into the byte vectors without copying them, so the vectors are members
        // and must not change while the module exists.
        entries[0] = {RT_MENU_ID, nullptr, IDR_DEMO, nullptr, 0, menuBytes.data(), menuBytes.size()};
        entries[1] = {RT_ACCELERATOR_ID, nullptr, IDR_DEMO, nullptr, 0, accelBytes.data(), accelBytes.size()};
        // The two counts must match the lengths of the entries and strings arrays.
        module = AfxCreateResourceModule(entries, 2, strings, 1);
        AfxSetResourceHandle(module);

        std::string pattern = (fs::temp_directory_path() / "morvex_doc_XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so it needs a writable string, and
        // the real folder name is known only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        // Windows go first, while the resources and the recorder they may still use are in place;
        // the module and the services follow.
        user::DestroyAllWindows();
        AfxDeleteTempMaps();
        AfxFreeResourceModule(module);
        AfxSetUiServices(nullptr);
        fs::remove_all(dir);
    }

    // Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty
    // string, so a caller that compares contents first checks that the text is not empty.
    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The iteration order is unspecified, so a comparison with a list is reliable only when at
    // most one file is expected.
    std::vector<std::string> FilesInDir() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        return names;
    }
    // The save question of the last call, or "" without one.
    std::string LastQuestion() const
    {
        auto boxes = ui.CallsOf(CRecordingUiServices::Kind::MessageBox);
        return boxes.empty() ? "" : std::string(boxes.back().text);
    }

    // The framework keeps a pointer to this member, which is why TearDown unsets the services
    // before the fixture is destroyed.
    CRecordingUiServices ui;
    std::vector<unsigned char> menuBytes;
    std::vector<unsigned char> accelBytes;
    AFX_RESOURCE_ENTRY entries[2]{};
    // The length leaves out the terminating null, which sizeof counts.
    const AFX_STRING_RESOURCE strings[1] = {
        {IDR_DEMO, kDocString, sizeof kDocString - 1},
    };
    HINSTANCE module = nullptr;
    fs::path dir;
};

// ---- Without frames ----

TEST_F(CDocumentTest, SaveModifiedAsksOnlyWhileModifiedAndFollowsTheAnswer)
{
    // One row of the table: the state, the user's answer, and what must follow. The value expected
    // is the return of SaveModified, where TRUE lets the caller go on closing and FALSE stops it.
    struct Case {
        BOOL modified;
        int answer;
        bool withPath;
        BOOL expected;
        bool asks;
        bool written;
    };
    const Case cases[] = {
        {FALSE, IDYES, true, TRUE, false, false},
        {TRUE, IDNO, true, TRUE, true, false},
        {TRUE, IDCANCEL, true, FALSE, true, false},
        {TRUE, IDYES, true, TRUE, true, true},
        // No name yet: the file dialog is not there, so the save fails.
        {TRUE, IDYES, false, FALSE, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "modified " << c.modified << " answer " << c.answer << " path "
                                        << c.withPath);
        // Each row needs a fresh recorder. The first row asks nothing and leaves its IDYES unused,
        // and that must not answer the second row's question.
        ui.Clear();
        CLogDoc doc;
        // The document lives on the stack, so the framework must not delete it.
        doc.m_bAutoDelete = FALSE;
        doc.SetTitle("Notes");
        const fs::path path = dir / "notes.dmo";
        // An earlier row may have written the file, which would spoil the existence check below.
        fs::remove(path);
        // Setting the path also replaces the title, so with a path the question says "notes.dmo"
        // and without one it keeps "Notes".
        if (c.withPath)
            doc.SetPathName(path.c_str());
        doc.text = "kept";
        doc.SetModifiedFlag(c.modified);
        ui.messageBoxAnswers.push_back(c.answer);

        EXPECT_EQ(doc.SaveModified(), c.expected);
        auto boxes = ui.CallsOf(CRecordingUiServices::Kind::MessageBox);
        ASSERT_EQ(boxes.size(), c.asks ? 1u : 0u);
        if (c.asks) {
            EXPECT_STREQ(boxes[0].text, c.withPath ? "Save changes to notes.dmo?" : "Save changes to Notes?");
            // The low four bits hold the button set; the mask drops the icon and other flags.
            EXPECT_EQ(boxes[0].type & 0x0F, static_cast<UINT>(MB_YESNOCANCEL));
        }
        EXPECT_EQ(fs::exists(path), c.written);
        // Only a save that succeeded clears the flag. After No, Cancel or a failed save the
        // document still counts as modified, even though No returns TRUE.
        EXPECT_EQ(doc.IsModified(), c.written ? FALSE : c.modified);
    }
}

TEST_F(CDocumentTest, PathNameGivesTheTitleAndANewDocumentIsUntitledAndClean)
{
    CLogDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.SetPathName("/some/folder/race 3.dmo");
    EXPECT_STREQ(doc.GetPathName(), "/some/folder/race 3.dmo");
    // The title is the last path component, with spaces and extension kept.
    EXPECT_STREQ(doc.GetTitle(), "race 3.dmo");

    CLogDoc fresh;
    fresh.m_bAutoDelete = FALSE;
    fresh.text = "old";
    // Text and flag are both set first, so the checks below show that OnNewDocument really resets
    // them.
    fresh.SetModifiedFlag();
    EXPECT_TRUE(fresh.OnNewDocument());
    EXPECT_STREQ(fresh.GetTitle(), "Untitled");
    EXPECT_TRUE(fresh.text.IsEmpty());
    EXPECT_FALSE(fresh.IsModified());
}

TEST_F(CDocumentTest, UpdateAllViewsSkipsTheSender)
{
    CLogDoc doc;
    doc.m_bAutoDelete = FALSE;
    CLogView top;
    CLogView bottom;
    top.name = "top";
    bottom.name = "bottom";
    doc.AddView(&top);
    doc.AddView(&bottom);
    EXPECT_EQ(top.GetDocument(), &doc);

    // Drops the entries made during setup, such as the one from the document's constructor.
    g_log.clear();
    doc.UpdateAllViews(&top, 7);
    // A null sender skips nobody: both views are updated, in the order they were added.
    doc.UpdateAllViews(nullptr, 2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"bottom update 7 from top", "top update 2", "bottom update 2"}));

    doc.RemoveView(&top);
    EXPECT_EQ(top.GetDocument(), nullptr);
    POSITION pos = doc.GetFirstViewPosition();
    // GetNextView advances the position as it returns the view, so with one view left the position
    // is null afterwards.
    EXPECT_EQ(doc.GetNextView(pos), &bottom);
    EXPECT_EQ(pos, nullptr);
}

TEST_F(CDocumentTest, AFailingSaveLeavesTheOldFileWholeAndNoTemporaryFile)
{
    const fs::path path = dir / "notes.dmo";
    {
        CLogDoc first;
        first.m_bAutoDelete = FALSE;
        // Saves a good file first, which gives the failing save something to damage.
        first.text = "first version";
        ASSERT_TRUE(first.OnSaveDocument(path.c_str()));
    }
    const std::string before = Read(path);
    ASSERT_FALSE(before.empty());

    CLogDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.text = "a second, longer version that never lands";
    doc.SetModifiedFlag();
    // The failing save flushes part of the new text before it throws. The old bytes must survive
    // that, and the folder must hold nothing but notes.dmo.
    CLogDoc::failSerialize = true;
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(Read(path), before);
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"notes.dmo"});
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u) << "the failure is reported";

    // The same document saves once the failure is switched off, and a second document reads the
    // file back, so the check covers what is on disk and not what is in memory.
    CLogDoc::failSerialize = false;
    EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_FALSE(doc.IsModified());
    CLogDoc reread;
    reread.m_bAutoDelete = FALSE;
    ASSERT_TRUE(reread.OnOpenDocument(path.c_str()));
    EXPECT_STREQ(reread.text, "a second, longer version that never lands");
    EXPECT_FALSE(reread.IsModified());
}

TEST_F(CDocumentTest, OpeningAMissingFileIsReportedAndRefused)
{
    CLogDoc doc;
    doc.m_bAutoDelete = FALSE;
    EXPECT_FALSE(doc.OnOpenDocument((dir / "absent.dmo").c_str()));
    EXPECT_EQ(ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
}

TEST_F(CDocumentTest, CommandsGoFromTheViewToTheDocumentToTheTemplate)
{
    // On the heap because the test deletes the template while its document is still alive.
    auto* pTemplate = new CRouteTemplate(IDR_DEMO, RUNTIME_CLASS(CLogDoc), RUNTIME_CLASS(CLogFrame),
                                         RUNTIME_CLASS(CLogView));
    // Makes the document and registers it with the template, without a frame or a view.
    CDocument* pDoc = pTemplate->CreateNewDocument();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetDocTemplate(), pTemplate);
    // Otherwise removing the last view would make the document delete itself, and the explicit
    // delete at the end would be a second one.
    pDoc->m_bAutoDelete = FALSE;
    CLogView view;
    pDoc->AddView(&view);

    g_log.clear();
    // The view has no window; routing is called directly on the object. Each command stops at the
    // first handler, so three handled commands give exactly three entries.
    EXPECT_TRUE(view.OnCmdMsg(ID_ROUTE_VIEW, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(view.OnCmdMsg(ID_ROUTE_DOC, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(view.OnCmdMsg(ID_ROUTE_TEMPLATE, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(view.OnCmdMsg(ID_ROUTE_NOBODY, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(g_log, (std::vector<std::string>{"view view-cmd", "doc doc-cmd", "template template-cmd"}));

    // A document that outlives its template forgets it.
    delete pTemplate;
    EXPECT_EQ(pDoc->GetDocTemplate(), nullptr);
    pDoc->RemoveView(&view);
    delete pDoc;
}

TEST_F(CDocumentTest, TemplateStringsMenuAndTheirOwnership)
{
    {
        CMultiDocTemplate tmpl(IDR_DEMO, RUNTIME_CLASS(CLogDoc), RUNTIME_CLASS(CLogFrame), RUNTIME_CLASS(CLogView));
        const struct {
            CDocTemplate::DocStringIndex index;
            const char* text;
        } parts[] = {
            {CDocTemplate::windowTitle, "Demo App"}, {CDocTemplate::docName, "Demo"},
            {CDocTemplate::fileNewName, "Demo file"}, {CDocTemplate::filterName, "Demo files (*.dmo)"},
            {CDocTemplate::filterExt, ".dmo;.dm2"}, {CDocTemplate::regFileTypeId, "Demo.Document"},
            {CDocTemplate::regFileTypeName, "Demo Document"},
        };
        for (const auto& part : parts) {
            CString s;
            EXPECT_TRUE(tmpl.GetDocString(s, part.index));
            EXPECT_STREQ(s, part.text);
        }
        ASSERT_NE(tmpl.m_hMenuShared, nullptr);
        EXPECT_EQ(::GetMenuItemCount(tmpl.m_hMenuShared), 1);
        EXPECT_NE(tmpl.m_hAccelTable, nullptr);

        CDocument* pMatch = nullptr;
        // The second extension of the filter matches, and case is ignored: ".DM2" is found in
        // ".dmo;.dm2".
        EXPECT_EQ(tmpl.MatchDocType("/x/a.DM2", pMatch), CDocTemplate::yesAttemptNative);
        EXPECT_EQ(tmpl.MatchDocType("/x/a.txt", pMatch), CDocTemplate::yesAttemptForeign);
        // No document is open, so neither call has anything to return here.
        EXPECT_EQ(pMatch, nullptr);
    }

    // Nothing of id 701: no menu, keys or strings, and no failure either.
    CMultiDocTemplate bare(IDR_DEMO + 1, RUNTIME_CLASS(CLogDoc), RUNTIME_CLASS(CLogFrame), RUNTIME_CLASS(CLogView));
    CString s;
    EXPECT_FALSE(bare.GetDocString(s, CDocTemplate::docName));
    EXPECT_EQ(bare.m_hMenuShared, nullptr);
    EXPECT_EQ(bare.m_hAccelTable, nullptr);

    // The template destroys its shared menu, unless it was handed on.
    auto* pOwner = new CMultiDocTemplate(IDR_DEMO, RUNTIME_CLASS(CLogDoc), RUNTIME_CLASS(CLogFrame),
                                         RUNTIME_CLASS(CLogView));
    // Copied out first, because the member cannot be read once the template is gone.
    HMENU owned = pOwner->m_hMenuShared;
    delete pOwner;
    EXPECT_FALSE(::IsMenu(owned));

    auto* pGiver = new CMenuTakingTemplate(IDR_DEMO, RUNTIME_CLASS(CLogDoc), RUNTIME_CLASS(CLogFrame),
                                           RUNTIME_CLASS(CLogView));
    HMENU taken = pGiver->taken;
    delete pGiver;
    EXPECT_TRUE(::IsMenu(taken));
    ::DestroyMenu(taken);
}

// ---- With frames ----

TEST_F(CDocumentTest, OpenDocumentFileMakesDocumentThenFrameThenOpensThenUpdatesThenShows)
{
    // A local template must outlive its documents, so the test closes the document before the
    // scope ends.
    CMultiDocTemplate tmpl(IDR_DEMO, RUNTIME_CLASS(CLogDoc), RUNTIME_CLASS(CLogFrame), RUNTIME_CLASS(CLogView));
    CLogDoc::overrideOpen = true;
    g_log.clear();
    CDocument* pDoc = tmpl.OpenDocumentFile("/data/ride.dmo");
    ASSERT_NE(pDoc, nullptr);
    // The default initial update is an update without a sender.
    EXPECT_EQ(g_log, (std::vector<std::string>{"document", "frame with view", "open with frame", "initial update",
                                               "view update 0", "shown"}));
    // The overridden open does not store the path, so this shows that the framework does so after
    // a successful open.
    EXPECT_STREQ(pDoc->GetPathName(), "/data/ride.dmo");

    POSITION pos = pDoc->GetFirstViewPosition();
    CView* pView = pDoc->GetNextView(pos);
    CFrameWnd* pFrame = pView->GetParentFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    EXPECT_EQ(pFrame->GetActiveView(), pView);
    EXPECT_EQ(pFrame->GetActiveDocument(), pDoc);
    // The caption follows the document's title.
    pDoc->SetTitle("Monitor");
    CString caption;
    pFrame->GetWindowText(caption);
    EXPECT_NE(caption.Find("Monitor"), -1) << static_cast<LPCTSTR>(caption);

    // Opening the same path again through the manager gives the same document.
    CDocument* pMatch = nullptr;
    // An open document with the same path takes precedence over the extension match and is handed
    // back in pMatch.
    EXPECT_EQ(tmpl.MatchDocType("/data/ride.dmo", pMatch), CDocTemplate::yesAlreadyOpen);
    EXPECT_EQ(pMatch, pDoc);

    // The document goes after its frame.
    g_log.clear();
    // Deletes the document along with its frame, so pDoc must not be used after this call. The
    // frame logs nothing when it goes; its counter shows that it did.
    pDoc->OnCloseDocument();
    EXPECT_EQ(g_framesAlive, 0);
    EXPECT_EQ(g_docsAlive, 0);
    EXPECT_EQ(g_log, std::vector<std::string>{"~document"});
    EXPECT_EQ(tmpl.GetFirstDocPosition(), nullptr);
}

TEST_F(CDocumentTest, AFailingOpenLeavesNoFrameAndNoDocument)
{
    CMultiDocTemplate tmpl(IDR_DEMO, RUNTIME_CLASS(CLogDoc), RUNTIME_CLASS(CLogFrame), RUNTIME_CLASS(CLogView));
    // The document and its frame exist already when the open returns FALSE, so both have to be
    // taken down again and the template's list must end up empty.
    CLogDoc::overrideOpen = true;
    CLogDoc::openResult = FALSE;
    EXPECT_EQ(tmpl.OpenDocumentFile("/data/broken.dmo"), nullptr);
    EXPECT_EQ(g_framesAlive, 0);
    EXPECT_EQ(g_docsAlive, 0);
    EXPECT_EQ(tmpl.GetFirstDocPosition(), nullptr);

    // The framework's own reading fails the same way, with a message.
    CLogDoc::overrideOpen = false;
    EXPECT_EQ(tmpl.OpenDocumentFile((dir / "absent.dmo").c_str()), nullptr);
    EXPECT_EQ(g_framesAlive, 0);
    EXPECT_EQ(g_docsAlive, 0);
    EXPECT_EQ(ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
}

TEST_F(CDocumentTest, NewDocumentsAreNumberedAndCloseAllClosesThemWithoutAsking)
{
    CMultiDocTemplate tmpl(IDR_DEMO, RUNTIME_CLASS(CLogDoc), RUNTIME_CLASS(CLogFrame), RUNTIME_CLASS(CLogView));
    CDocument* pFirst = tmpl.OpenDocumentFile(nullptr);
    // FALSE asks for a frame that is not shown. The frame is still created, so the count below is
    // two, and the document still takes the next number.
    CDocument* pSecond = tmpl.OpenDocumentFile(nullptr, FALSE);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_STREQ(pFirst->GetTitle(), "Demo1");
    EXPECT_STREQ(pSecond->GetTitle(), "Demo2");
    EXPECT_EQ(g_framesAlive, 2);

    // SaveAllModified asks for the modified one only; Cancel stops.
    pSecond->SetModifiedFlag();
    ui.messageBoxAnswers.push_back(IDCANCEL);
    EXPECT_FALSE(tmpl.SaveAllModified());
    EXPECT_EQ(LastQuestion(), "Save changes to Demo2?");
    // Just one question although two documents are open: the unmodified Demo1 is passed over
    // silently.
    EXPECT_EQ(ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);

    ui.Clear();
    // The second document is still modified at this point, yet closing all must neither ask nor
    // save; SaveAllModified is the step that asks.
    tmpl.CloseAllDocuments(FALSE);
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_EQ(g_framesAlive, 0);
    EXPECT_EQ(g_docsAlive, 0);
    EXPECT_EQ(tmpl.GetFirstDocPosition(), nullptr);
}

TEST_F(CDocumentTest, CanCloseFrameAsksOnlyForTheLastFrameOfTheDocument)
{
    CMultiDocTemplate tmpl(IDR_DEMO, RUNTIME_CLASS(CLogDoc), RUNTIME_CLASS(CLogFrame), RUNTIME_CLASS(CLogView));
    CDocument* pDoc = tmpl.OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    POSITION pos = pDoc->GetFirstViewPosition();
    CFrameWnd* pFirstFrame = pDoc->GetNextView(pos)->GetParentFrame();
    // A second frame on the same document gives it a second view, so closing either frame alone
    // does not lose the document.
    CFrameWnd* pSecondFrame = tmpl.CreateNewFrame(pDoc, pFirstFrame);
    ASSERT_NE(pSecondFrame, nullptr);
    tmpl.InitialUpdateFrame(pSecondFrame, pDoc);
    pDoc->SetModifiedFlag();

    EXPECT_TRUE(pDoc->CanCloseFrame(pSecondFrame));
    EXPECT_TRUE(ui.calls.empty()) << "another frame still shows the document";
    // Destroying the frame takes its view out of the document. With one view left, the document
    // must stay alive.
    pSecondFrame->DestroyWindow();
    EXPECT_EQ(g_docsAlive, 1) << "one view is left";

    ui.messageBoxAnswers.push_back(IDCANCEL);
    EXPECT_FALSE(pDoc->CanCloseFrame(pFirstFrame));
    EXPECT_EQ(LastQuestion(), "Save changes to Demo1?");

    // ID_FILE_CLOSE: Cancel keeps it, No closes frame and document.
    ui.messageBoxAnswers.push_back(IDCANCEL);
    // TRUE means that the command was handled, not that anything closed: Cancel leaves the frame
    // open and the result is the same.
    EXPECT_TRUE(pDoc->OnCmdMsg(ID_FILE_CLOSE, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(g_framesAlive, 1);
    ui.messageBoxAnswers.push_back(IDNO);
    // Closing the last frame deletes the document too, so pDoc is dangling from here on.
    EXPECT_TRUE(pDoc->OnCmdMsg(ID_FILE_CLOSE, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(g_framesAlive, 0);
    EXPECT_EQ(g_docsAlive, 0);
}

TEST_F(CDocumentTest, AClickActivatesAViewAndADestroyedViewIsNoLongerActive)
{
    CMultiDocTemplate viewTmpl(IDR_DEMO, RUNTIME_CLASS(CLogDoc), RUNTIME_CLASS(CLogFrame),
                               RUNTIME_CLASS(CActivationView));
    CDocument* pDoc = viewTmpl.OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    POSITION pos = pDoc->GetFirstViewPosition();
    auto* pFirst = static_cast<CActivationView*>(pDoc->GetNextView(pos));
    CFrameWnd* pFrame = pFirst->GetParentFrame();
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CActivationView);
    context.m_pCurrentDoc = pDoc;
    // The first pane id already belongs to the view made by the template, so the second view takes
    // the next one.
    auto* pSecond = static_cast<CActivationView*>(pFrame->CreateView(&context, AFX_IDW_PANE_FIRST + 1));
    ASSERT_NE(pSecond, nullptr);
    // Both views were created with the default name; without new names the log could not tell them
    // apart.
    pFirst->name = "first";
    pSecond->name = "second";
    ASSERT_EQ(pFrame->GetActiveView(), pFirst);

    g_log.clear();
    // Sends what a click would cause: the top-level window in the first parameter, the hit code
    // and the mouse message packed in the second. No real input is needed.
    pSecond->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(pFrame->m_hWnd),
                         MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(pFrame->GetActiveView(), pSecond);
    EXPECT_EQ(g_log, (std::vector<std::string>{"first off", "second on"}));

    pSecond->DestroyWindow();
    // The frame falls back to no active view rather than to the first one, so it never keeps a
    // pointer to a destroyed view.
    EXPECT_EQ(pFrame->GetActiveView(), nullptr);
    pDoc->OnCloseDocument();
    EXPECT_EQ(g_docsAlive, 0);
}

// ---- The application's side ----

class CCloseLogWnd : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    int closes = 0;
    // Does not call the base, so WM_CLOSE is only counted and the window stays.
    afx_msg void OnClose() { ++closes; }
};
BEGIN_MESSAGE_MAP(CCloseLogWnd, CWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

TEST_F(CDocumentTest, TheApplicationKeepsTheTemplatesAndDeletesThemOnExit)
{
    CWinApp app("Doc Test");
    AfxSetUiServices(&ui);   // the application put its window services in
    EXPECT_EQ(app.GetFirstDocTemplatePosition(), nullptr);
    // Created on the heap because the application takes ownership and deletes it in ExitInstance.
    auto* pTemplate = new CMultiDocTemplate(IDR_DEMO, RUNTIME_CLASS(CLogDoc), RUNTIME_CLASS(CLogFrame),
                                            RUNTIME_CLASS(CLogView));
    app.AddDocTemplate(pTemplate);
    POSITION pos = app.GetFirstDocTemplatePosition();
    EXPECT_EQ(app.GetNextDocTemplate(pos), pTemplate);
    EXPECT_EQ(pos, nullptr);

    // With a single template there is nothing to choose from, so each call makes a document at
    // once.
    app.OnFileNew();
    app.OnFileNew();
    EXPECT_EQ(app.GetOpenDocumentCount(), 2);
    const fs::path path = dir / "saved.dmo";
    {
        CLogDoc saved;
        saved.m_bAutoDelete = FALSE;
        saved.text = "on disk";
        ASSERT_TRUE(saved.OnSaveDocument(path.c_str()));
    }
    // The template is found by the extension ".dmo". This is the third open document; the second
    // call with the same path returns the same one, so the count stays at three.
    CDocument* pOpened = app.OpenDocumentFile(path.c_str());
    ASSERT_NE(pOpened, nullptr);
    EXPECT_STREQ(static_cast<CLogDoc*>(pOpened)->text, "on disk");
    EXPECT_EQ(app.OpenDocumentFile(path.c_str()), pOpened) << "already open";
    EXPECT_EQ(app.GetOpenDocumentCount(), 3);

    app.CloseAllDocuments(FALSE);
    EXPECT_EQ(app.GetOpenDocumentCount(), 0);
    // With no documents left there is nothing to ask about, and the result is TRUE.
    EXPECT_TRUE(app.SaveAllModified());

    CCloseLogWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    app.m_pMainWnd = &main;
    // The exit command reaches the main window as a WM_CLOSE, which the counter records.
    EXPECT_TRUE(app.OnCmdMsg(ID_APP_EXIT, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(main.closes, 1);
    // The window is a local object destroyed before the application, which must not keep pointing
    // to it.
    app.m_pMainWnd = nullptr;

    // Deletes the document manager and with it the template, so pTemplate must not be used
    // afterwards.
    app.ExitInstance();
    EXPECT_EQ(app.m_pDocManager, nullptr);
    EXPECT_EQ(g_docsAlive, 0);
    EXPECT_EQ(g_framesAlive, 0);
}

}   // namespace
