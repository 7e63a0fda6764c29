/*
 * Connects a window to a document and a frame, and draws, prints and previews that document. A
 * view joins its document on creation, steps down as the frame's active view on destruction and
 * then deletes itself. Screen and printer output both go through OnPrepareDC and, by default,
 * OnDraw. OnFilePrint runs a job page by page into a file, which is either the result or a spool
 * file passed to lp. DoPrintPreview swaps the frame's main pane for a preview view, and
 * OnEndPrintPreview undoes this from the CPrintPreviewState the two share.
 */
#include "platform/afx/CView.h"

#include "platform/afx/CCreateContext.h"
#include "platform/afx/CDocument.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CDialogBar.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/CPreviewView.h"
#include "platform/afx/CPrintInfo.h"
#include "platform/base/FileSystem.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/UiServices.h"
#include "platform/user/Input.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string g_lp = "lp";

// lp -d <printer> <file>, no shell; true when it exits with 0.
bool RunLp(const CString& printer, const CString& file)
{
    // posix_spawnp takes an array of writable char pointers, so the strings are copied here and
    // stay alive through the call.
    std::string args[] = {g_lp, "-d", printer.GetString(), file.GetString()};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // A bare name such as "lp" is searched for in PATH. Failure comes back as an error number in
    // rc, not through errno.
    const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return false;
    int status = 0;
    // Waits for the program to end, which lets the caller delete the file afterwards. A signal
    // that interrupts the wait only restarts it.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A new empty file for a CUPS job's pages, in the temp folder.
CString MakeSpoolFile()
{
    char folder[1024] = {};
    if (GetTempPath(sizeof(folder), folder) == 0)
        return {};
    std::string path = std::string(folder);
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += "print-XXXXXX.pdf";
    // mkstemps creates the file and writes the chosen name into path in place of XXXXXX; 4 is the
    // length of ".pdf", which stays at the end. The caller has to unlink the file.
    const int fd = ::mkstemps(path.data(), 4);
    if (fd < 0)
        return {};
    ::close(fd);
    return CString(path.c_str());
}

} // namespace

void AfxSetLpProgram(LPCTSTR lpszPath)
{
    g_lp = lpszPath != nullptr && *lpszPath != '\0' ? lpszPath : "lp";
}

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1)));
    }
    // A view's border is drawn as the sunken client edge.
    if ((cs.style & WS_BORDER) != 0) {
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
        cs.style &= ~static_cast<DWORD>(WS_BORDER);
    }
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The creation parameter is taken as a CCreateContext without a check, so code that creates a
    // view must pass one or null.
    auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    CFrameWnd* pFrame = GetParentFrame();
    // Done before the base handler, so the frame does not keep a pointer to a view that is about
    // to be deleted.
    if (pFrame != nullptr && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(nullptr);   // deactivated on the way out
    CWnd::OnDestroy();
}

void CView::PostNcDestroy()
{
    // The view owns itself, so it must be allocated with new, and nothing may touch it once its
    // window is gone.
    delete this;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    // Without a page count a job prints one page.
    if (pInfo != nullptr) {
        // 0xffff means that no last page was set. With a last page of 3, pages 1 to 3 go on and
        // page 4 stops the job; with 0xffff only page 1 goes on.
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xffff ? pInfo->m_nCurPage <= pInfo->GetMaxPage()
                                                                   : pInfo->m_nCurPage == 1;
    }
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView*, CView*)
{
    if (!bActivate)
        return;
    // Only while the view's top-level window is the active one: a view of a
    // background window does not pull the focus.
    CWnd* pTop = GetTopLevelParent();
    CWnd* pActive = CWnd::GetActiveWindow();
    if (pTop != nullptr && pActive != nullptr && pTop->m_hWnd == pActive->m_hWnd)
        SetFocus();
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}

BOOL CView::IsSelected(const CObject*) const
{
    return FALSE;
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CPrintDialog* pd = pInfo->m_pPD;
    pd->m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
    pd->m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
    // Preview and direct printing show no dialog and take the default printer. A failed
    // GetDefaults is let through if device names are present, since CreatePrinterDC can still be
    // tried then.
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        if (pd->m_pd.hDC == nullptr) {
            pd->m_pd.Flags |= PD_RETURNDC;
            if (!pd->GetDefaults() && pd->m_pd.hDevNames == nullptr)
                return FALSE;
            if (pd->m_pd.hDC == nullptr && pd->CreatePrinterDC() == nullptr)
                return FALSE;
        }
    } else {
        pd->m_pd.Flags |= PD_RETURNDC;
        pd->m_pParentWnd = this;
        if (pd->DoModal() != IDOK)
            return FALSE;
        if (pd->m_pd.hDC == nullptr && pd->CreatePrinterDC() == nullptr)
            return FALSE;
    }
    pInfo->SetMinPage(pd->m_pd.nMinPage);
    return TRUE;
}

void CView::OnFilePrint()
{
    CPrintInfo printInfo;
    // The id in the command message being handled tells whether the print dialog is to be skipped.
    const MSG* pMsg = CWnd::GetCurrentMessage();
    if (pMsg != nullptr && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT)
        printInfo.m_bDirect = TRUE;
    if (!OnPreparePrinting(&printInfo))
        return;
    CPrintDialog* pd = printInfo.m_pPD;
    if (pd->m_pd.hDC == nullptr)
        return;

    // The "PDF file" printer keeps the pages; a CUPS printer gets them
    // through lp from a spool file that goes afterwards.
    const CString device = pd->GetDeviceName();
    const bool toFile = device == AFX_PDF_PRINTER_NAME;
    CString output = toFile ? printInfo.m_strOutputFile : MakeSpoolFile();
    // Asks for a name only when printInfo brings none. The proposal falls back to the document's
    // path with its extension changed, so report.txt suggests report.pdf. Cancelling ends the job
    // without a message.
    if (toFile && output.IsEmpty()) {
        CString proposed = printInfo.m_strProposedOutput;
        if (proposed.IsEmpty() && m_pDocument != nullptr && !m_pDocument->GetPathName().IsEmpty())
            proposed = AfxPathChangeExtension(m_pDocument->GetPathName(), ".pdf");
        CFileDialog dlg(FALSE, "pdf", proposed.IsEmpty() ? nullptr : proposed.GetString(),
                        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "PDF files (*.pdf)|*.pdf||", this);
        if (dlg.DoModal() != IDOK)
            return;
        output = dlg.GetPathName();
    }
    if (output.IsEmpty()) {
        AfxMessageBox("The print job could not be started.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }

    CDC dcPrint;
    dcPrint.Attach(pd->m_pd.hDC);
    dcPrint.m_bPrinting = TRUE;
    // docInfo only points at the text, so title and output have to outlive StartDoc.
    CString title = m_pDocument != nullptr ? m_pDocument->GetTitle() : CString();
    DOCINFO docInfo{};
    docInfo.cbSize = sizeof(docInfo);
    docInfo.lpszDocName = title.GetString();
    docInfo.lpszOutput = output.GetString();

    OnBeginPrinting(&dcPrint, &printInfo);
    bool ok = dcPrint.StartDoc(&docInfo) > 0;
    if (ok) {
        // Read once after OnBeginPrinting, so a page range set there can count. A change during
        // the loop does not move this end, but m_bContinuePrinting can still stop the job sooner.
        const UINT nEndPage = printInfo.GetToPage();
        for (printInfo.m_nCurPage = printInfo.GetFromPage(); printInfo.m_nCurPage <= nEndPage; ++printInfo.m_nCurPage) {
            OnPrepareDC(&dcPrint, &printInfo);
            if (!printInfo.m_bContinuePrinting)
                break;
            if (dcPrint.StartPage() <= 0) {
                ok = false;
                break;
            }
            // The page area starts in device units and is converted with the mapping in force
            // after OnPrepareDC, so OnPrint gets it in logical units.
            printInfo.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
            dcPrint.DPtoLP(&printInfo.m_rectDraw);
            OnPrint(&dcPrint, &printInfo);
            if (dcPrint.EndPage() <= 0) {
                ok = false;
                break;
            }
            if (printInfo.m_nCurPage == 0xffff)
                break;
        }
        if (ok)
            ok = dcPrint.EndDoc() > 0;
        else
            dcPrint.AbortDoc();
    }
    // Runs even when StartDoc failed, so an OnBeginPrinting is matched by its OnEndPrinting, and
    // while the DC is still attached.
    OnEndPrinting(&dcPrint, &printInfo);
    dcPrint.Detach();   // the dialog deletes it

    // Only a finished file goes to lp. The spool file is removed after success and failure alike,
    // while a PDF the user asked for is not unlinked here.
    if (ok && !toFile)
        ok = RunLp(device, output);
    if (!toFile)
        ::unlink(output.GetString());
    if (!ok)
        AfxMessageBox("The document could not be printed.", MB_OK | MB_ICONEXCLAMATION);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    CFrameWnd* pParentFrame = GetParentFrame();
    if (pParentFrame != nullptr) {
        HWND hWndFocus = ::GetFocus();
        // A focus already on the view or on one of its children is not pulled back by this branch.
        if (pParentFrame->GetActiveView() == this && m_hWnd != hWndFocus && !::IsChild(m_hWnd, hWndFocus))
            OnActivateView(TRUE, this, this);   // already active: take the focus back
        else
            pParentFrame->SetActiveView(this);
    }
    return nResult;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view gets the command first, and the document sees only what the view leaves unhandled.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

namespace {

// The preview toolbar: a row of push buttons, in dialog units.
DialogTemplate PreviewToolbarTemplate()
{
    struct Button {
        const char* text;
        UINT id;
    };
    static const Button buttons[] = {
        {"&Print...", AFX_ID_PREVIEW_PRINT},     {"&Next Page", AFX_ID_PREVIEW_NEXT},
        {"Pre&v Page", AFX_ID_PREVIEW_PREV},     {"&Two Page", AFX_ID_PREVIEW_NUMPAGE},
        {"Zoom &In", AFX_ID_PREVIEW_ZOOMIN},     {"Zoom &Out", AFX_ID_PREVIEW_ZOOMOUT},
        {"&Close", AFX_ID_PREVIEW_CLOSE},
    };
    DialogTemplate t;
    t.style = DWORD{WS_CHILD} | DS_SETFONT;
    t.hasFont = true;
    t.font.pointSize = 8;
    t.font.face = "MS Shell Dlg";
    t.cy = 18;
    SHORT x = 4;
    for (const Button& b : buttons) {
        DialogItem item;
        item.className = "BUTTON";
        item.text = b.text;
        item.id = b.id;
        item.style = DWORD{WS_CHILD} | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
        item.x = x;
        item.y = 3;
        item.cx = 44;
        item.cy = 12;
        t.items.push_back(item);
        // Each button is 44 wide with a gap of 4. Seven buttons starting at 4 leave x at 4 + 7 *
        // 48 = 340, which becomes the bar's width, with a margin of 4 after the last button.
        x = static_cast<SHORT>(x + 48);
    }
    t.cx = x;
    return t;
}

}  // namespace

void CView::OnFilePrintPreview()
{
    auto* pState = new CPrintPreviewState;
    // On success the preview view holds pState until OnEndPrintPreview takes it back and deletes
    // it; on failure it still belongs to this method.
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView), pState))
        delete pState;
}

BOOL CView::DoPrintPreview(UINT, CView* pPrintView, CRuntimeClass* pPreviewViewClass, CPrintPreviewState* pState)
{
    CFrameWnd* pParent = GetParentFrame();
    if (pParent == nullptr || pPrintView == nullptr || pPreviewViewClass == nullptr)
        return FALSE;
    pState->pViewActiveOld = pParent->GetActiveView();
    // The frame's pane steps aside so the preview takes its id: this view,
    // or the splitter this view is a pane of.
    CWnd* pMainPane = pParent->GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pMainPane == nullptr)
        pMainPane = this;
    pState->pMainPane = pMainPane;
    pState->nIDMainPane = pMainPane->GetDlgCtrlID();
    const auto restorePane = [pMainPane, pState] {
        pMainPane->SetDlgCtrlID(pState->nIDMainPane);
        pMainPane->ShowWindow(SW_SHOW);
    };
    pMainPane->ShowWindow(SW_HIDE);
    // The id has to be free before CreateView gives AFX_IDW_PANE_FIRST to the preview, and the old
    // id has to be saved before this call.
    pMainPane->SetDlgCtrlID(AFX_IDW_PANE_SAVE);
    CCreateContext context;
    context.m_pNewViewClass = pPreviewViewClass;
    context.m_pCurrentDoc = GetDocument();
    context.m_pLastView = this;
    context.m_pCurrentFrame = pParent;
    auto* pView = static_cast<CPreviewView*>(pParent->CreateView(&context, AFX_IDW_PANE_FIRST));
    // The static_cast checks nothing at run time, so the class is tested before a CPreviewView
    // member is used.
    if (pView == nullptr || !pView->IsKindOf(RUNTIME_CLASS(CPreviewView))) {
        if (pView != nullptr)
            pView->DestroyWindow();
        restorePane();
        return FALSE;
    }
    pView->m_pOrigView = this;
    if (!pView->SetPrintView(pPrintView)) {
        pView->DestroyWindow();
        restorePane();
        return FALSE;
    }

    // Without its toolbar the preview could not be closed: no preview then.
    auto* pBar = new CDialogBar;
    if (!pBar->CreateIndirect(pParent, PreviewToolbarTemplate(), WS_VISIBLE | CBRS_TOP, AFX_IDW_PREVIEW_BAR)) {
        delete pBar;
        pView->DestroyWindow();
        restorePane();
        return FALSE;
    }
    // Set only once creation has succeeded; until then the failure branch above deletes the bar by
    // hand.
    pBar->m_bAutoDelete = TRUE;

    // The frame's own bars make way for the preview's.
    POSITION pos = pParent->m_listControlBars.GetHeadPosition();
    while (pos != nullptr) {
        auto* pOther = static_cast<CControlBar*>(pParent->m_listControlBars.GetNext(pos));
        // Only bars visible now are remembered, so closing the preview does not bring up bars that
        // were already hidden.
        if (pOther != pBar && pOther->IsVisible()) {
            pState->barsHidden.AddTail(pOther);
            pParent->ShowControlBar(pOther, FALSE, TRUE);
        }
    }
    pView->m_pToolBar = pBar;
    pView->m_pPreviewState = pState;
    pParent->SetActiveView(pView);
    pParent->RecalcLayout();
    return TRUE;
}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView* pView)
{
    OnEndPrinting(pDC, pInfo);
    CFrameWnd* pParent = pView->GetParentFrame();
    // DoPrintPreview gave the view its state before the view could take a command.
    CPrintPreviewState* pState = pView->m_pPreviewState;
    if (pView->m_pToolBar != nullptr) {
        pView->m_pToolBar->DestroyWindow();
        pView->m_pToolBar = nullptr;
    }
    pState->pMainPane->SetDlgCtrlID(pState->nIDMainPane);
    pState->pMainPane->ShowWindow(SW_SHOW);
    POSITION pos = pState->barsHidden.GetHeadPosition();
    while (pos != nullptr)
        pParent->ShowControlBar(static_cast<CControlBar*>(pState->barsHidden.GetNext(pos)), TRUE, TRUE);
    // The old view is activated before the preview is destroyed; otherwise the preview's OnDestroy
    // would find itself active and leave the frame without an active view.
    pParent->SetActiveView(pState->pViewActiveOld != nullptr ? pState->pViewActiveOld : pView->m_pOrigView);
    pView->m_pPreviewState = nullptr;   // ours now: the view deletes what it still holds
    // The preview deletes itself along with its window, so pState and pParent are kept in locals
    // and pView is not used afterwards.
    pView->DestroyWindow();
    delete pState;
    pParent->RecalcLayout();
}
