/*
 * Builds a fresh CMediaPlayer for each clip that is loaded and keeps the grid, the seek bar, the
 * time text and the owner view in step with it. A selection runs from FillVideoList through
 * SelectVideoFromGrid to LoadWithState, which ends in Play or Stop; from then on UpdatePosition,
 * driven by a timer, by Stop and by seeks, carries the player's position to the controls and the
 * owner. The methods share the current row, the current clip, the player and the play state. Grid
 * rows and the current clip are plain pointers into the session's object tree, so code that
 * removes or replaces clips stops playback, releases the player and empties the grid first, then
 * refills it.
 */
#include "dialogs/videos/CDlgPFL_Video.h"

#include "controls/chart/plotdefs/CPFLSignalsPageAccess.h"
#include "dialogs/videos/CDlgPFL_EditVideos.h"
#include "model/CMORuntimeClasses.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/DDX.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/base/UiServices.h"
#include "platform/media/CMediaPlayer.h"
#include "platform/user/Input.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_Videos.h"
#include "views/CPFLDialogs.h"
#include "views/documents/CPFL_View.h"
#include "views/pages/signals/CPFL_View_Signals.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Read once, in the constructor: a change reaches dialogs constructed later, not one that already
// exists. The pointer is not owned, so the clock must outlive the dialogs that took it.
CMediaClock* g_pClockForNewPlayers = nullptr;

// Match keys for searching the session tree: this one finds the collection in GetVideos, the next
// gathers the clips in FillVideoList.
const CMOID kVideosId(CMOPFL_Videos::TypeId, 9);
const CMOID kVideoId(CMOPFL_Video::TypeId, 9);

// Paired by index with kPictures, and m_pictures has one slot for each entry, so a new button
// needs an entry in both arrays and a larger m_pictures.
constexpr UINT kPictureButtons[] = {IDC_PFL_VP_PLAY,        IDC_PFL_VP_PAUSE,       IDC_PFL_VP_STOP,
                                    IDC_PFL_VP_STEP,        IDC_PFL_VP_RATE_NORMAL, IDC_PFL_VP_RATE_FASTER,
                                    IDC_PFL_VP_RATE_SLOWER, IDC_PFL_VP_MUTE};
constexpr UINT kPictures[] = {IDB_VIDEO_PLAY,        IDB_VIDEO_PAUSE,       IDB_VIDEO_STOP,
                              IDB_VIDEO_STEP,        IDB_VIDEO_RATE_NORMAL, IDB_VIDEO_RATE_FASTER,
                              IDB_VIDEO_RATE_SLOWER, IDB_VIDEO_MUTE};
// Paired by index with kInfoLabels: LayOut puts entry i of both arrays on the same line. ClearInfo
// blanks these values, so a field that cannot be read for a new clip stays empty and does not show
// the previous clip's value.
constexpr UINT kInfoValues[] = {IDC_PFL_VP_FILE_NAME, IDC_PFL_VP_FILE_DATE, IDC_PFL_VP_LENGTH,
                                IDC_PFL_VP_IMAGE_SIZE, IDC_PFL_VP_FILE_SIZE};
constexpr UINT kInfoLabels[] = {IDC_PFL_VP_FILE_NAME_LABEL, IDC_PFL_VP_FILE_DATE_LABEL, IDC_PFL_VP_LENGTH_LABEL,
                                IDC_PFL_VP_IMAGE_SIZE_LABEL, IDC_PFL_VP_FILE_SIZE_LABEL};

// One diagnostic line of a failed media call, for whoever debugs the program.
void Trace(const char* pszFormat, ...)
{
    // The variable only has to exist; its value is not looked at.
    if (std::getenv("MORVEX_TRACE") == nullptr)
        return;
    char text[1024];
    va_list args;
    va_start(args, pszFormat);
    // Longer text is cut to 1023 characters and still ends in a null.
    std::vsnprintf(text, sizeof text, pszFormat, args);
    va_end(args);
    std::fputs(text, stderr);
}

// A cross cast from the window to the interface it may also implement. It yields null for a null
// view as well as for a view without the interface, so callers test just the result.
CPFLSignalsPageAccess* PageOf(CWnd* pView)
{
    return dynamic_cast<CPFLSignalsPageAccess*>(pView);
}

// Fills pCopy from pSource and its subtree, each node of its source's own
// class: a stored clip copied as the base class would write no row.
void CopyKeepingClasses(CMorvexObj* pCopy, const CMorvexObj* pSource)
{
    // The node's own values come first, then each child is created, attached to its new parent and
    // filled by the same call, in the order of the source.
    pCopy->CopyValues(pSource);
    for (int i = 0; i < pSource->GetChildCount(); ++i) {
        const CMorvexObj* pChild = pSource->ChildAt(i);
        auto* pChildCopy = dynamic_cast<CMorvexObj*>(pChild->GetRuntimeClass()->CreateObject());
        // A class that cannot be created at run time is left out together with its whole subtree.
        if (pChildCopy == nullptr)
            continue;
        pCopy->InsertChild(pChildCopy, -1, FALSE);
        CopyKeepingClasses(pChildCopy, pChild);
    }
}

}  // namespace

// The buttons are wired straight to the public playback methods, so a click and a call from other
// code take the same path and meet the same guards.
BEGIN_MESSAGE_MAP(CDlgPFL_Video, CMorvexDialog)
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_MEDIA_NOTIFY, &CDlgPFL_Video::OnGraphNotify)
    ON_BN_CLICKED(IDC_PFL_VP_PLAY, &CDlgPFL_Video::Play)
    ON_BN_CLICKED(IDC_PFL_VP_PAUSE, &CDlgPFL_Video::Pause)
    ON_BN_CLICKED(IDC_PFL_VP_STOP, &CDlgPFL_Video::Stop)
    ON_BN_CLICKED(IDC_PFL_VP_STEP, &CDlgPFL_Video::StepFrame)
    ON_BN_CLICKED(IDC_PFL_VP_MUTE, &CDlgPFL_Video::ToggleMute)
    ON_BN_CLICKED(IDC_PFL_VP_RATE_NORMAL, &CDlgPFL_Video::SetNormalRate)
    ON_BN_CLICKED(IDC_PFL_VP_RATE_FASTER, &CDlgPFL_Video::SetFasterRate)
    ON_BN_CLICKED(IDC_PFL_VP_RATE_SLOWER, &CDlgPFL_Video::SetSlowerRate)
    ON_BN_CLICKED(IDC_PFL_VP_PANEL, &CDlgPFL_Video::ToggleInfoPanel)
    ON_COMMAND(ID_PFL_VIDEO_ADD, &CDlgPFL_Video::OnAddVideo)
    ON_COMMAND(ID_PFL_VIDEO_EDIT, &CDlgPFL_Video::OnEditVideo)
    ON_COMMAND(ID_PFL_VIDEO_COMMENT, &CDlgPFL_Video::OnCommentVideo)
    ON_COMMAND(ID_PFL_VIDEO_DELETE, &CDlgPFL_Video::OnDeleteVideo)
    ON_COMMAND(ID_PFL_VIDEO_DELETE_ALL, &CDlgPFL_Video::OnDeleteAllVideos)
END_MESSAGE_MAP()

CDlgPFL_Video::CDlgPFL_Video(CWnd* pOwnerView, CMediaClock* pClock)
    : CMorvexDialog(IDD, pOwnerView), m_pOwnerView(pOwnerView),
      m_pClock(pClock != nullptr ? pClock : g_pClockForNewPlayers)
{
}

// The window is destroyed here, while the members still exist, so that OnDestroy can use them. The
// second release covers a dialog without a window and does nothing when the player is already
// gone.
CDlgPFL_Video::~CDlgPFL_Video()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    ReleaseGraph();
}

void CDlgPFL_Video::SetClockForNewPlayers(CMediaClock* pClock) { g_pClockForNewPlayers = pClock; }

void CDlgPFL_Video::DoDataExchange(CDataExchange* pDX)
{
    CMorvexDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PFL_VP_SEEK, m_seekBar);
    DDX_Control(pDX, IDC_PFL_VP_MUTE, m_mute);
    DDX_Control(pDX, IDC_PFL_VP_PANEL, m_panelButton);
}

BOOL CDlgPFL_Video::OnInitDialog()
{
    // Runs before anything below touches the seek bar or the panel button, which work only once
    // DoDataExchange has attached them to their controls.
    CMorvexDialog::OnInitDialog();
    m_list.AttachToDialog(this, IDC_PFL_VP_LIST, FALSE, TRUE, 0, FALSE, FALSE, FALSE);
    if (CPFLSignalsPageAccess* pPage = PageOf(m_pOwnerView))
        m_pFile = pPage->GetPageFile();
    m_seekBar.SetScrollRange(0, 100, FALSE);
    m_seekBar.SetScrollPos(0);
    for (std::size_t i = 0; i < std::size(kPictureButtons); ++i) {
        if (m_pictures[i].GetSafeHandle() == nullptr)
            m_pictures[i].LoadBitmap(kPictures[i]);
        // BM_SETIMAGE passes just a handle. The bitmaps stay owned by m_pictures and must live as
        // long as the buttons show them.
        SendDlgItemMessage(static_cast<int>(kPictureButtons[i]), BM_SETIMAGE, IMAGE_BITMAP,
                           reinterpret_cast<LPARAM>(m_pictures[i].GetSafeHandle()));
    }
    m_bmpPanelShown.LoadBitmap(IDB_DOUBLE_CHEVRON_UP);
    m_bmpPanelHidden.LoadBitmap(IDB_DOUBLE_CHEVRON_DOWN);
    m_panelButton.SetBitmap(static_cast<HBITMAP>(m_bmpPanelShown.GetSafeHandle()));
    // Without media support the setup ends here: the list is not filled and the information panel
    // stays unfolded.
    if (!CMediaPlayer::IsAvailable()) {
        Trace("Failed to initialize DirectShow!  hr=0x%x\r\n", static_cast<unsigned>(E_FAIL));
        return FALSE;
    }
    SetDlgItemText(IDC_PFL_VP_STATUS, CString());
    SetDlgItemText(IDC_PFL_VP_TIME, CString());
    FillVideoList(FALSE);
    ToggleInfoPanel();
    return TRUE;
}

// ---- The graph --------------------------------------------------------------------

BOOL CDlgPFL_Video::CreateGraph()
{
    m_bAudioOnly = FALSE;
    CString error;
    if (!CMediaPlayer::IsAvailable(&error)) {
        Trace("FAILED(0x%x) CoCreateInstance(CLSID_FilterGraph): %s\n", static_cast<unsigned>(E_FAIL),
              static_cast<LPCTSTR>(error));
        return FALSE;
    }
    // Assigning would destroy an earlier player without hiding its window or clearing its notify
    // window, which is why LoadWithState calls ReleaseGraph first.
    m_pPlayer = std::make_unique<CMediaPlayer>(m_pClock);
    return TRUE;
}

// Takes the player down in order: the timer and playback end, then the notify window is cleared
// and the picture hidden, and only then is the object destroyed. It can be called repeatedly. It
// leaves m_nPlayState alone, so callers that do not stop first set Stopped themselves.
void CDlgPFL_Video::ReleaseGraph()
{
    if (GetSafeHwnd() != nullptr)
        KillTimer(kPositionTimer);
    if (!m_pPlayer)
        return;
    if (m_pPlayer->GetState() != MediaStopped)
        m_pPlayer->Stop();
    m_pPlayer->SetNotifyWindow(nullptr);
    m_pPlayer->ShowVideoWindow(FALSE);
    m_pPlayer.reset();
}

void CDlgPFL_Video::HideVideoWindow()
{
    if (m_pPlayer)
        m_pPlayer->ShowVideoWindow(FALSE);
}

BOOL CDlgPFL_Video::RenderVideoFile(LPCTSTR lpszPath)
{
    SetStatus(IDS_PFL_VP_LOADING);
    CWaitCursor wait;
    HideVideoWindow();
    const HRESULT hr = m_pPlayer->RenderFile(lpszPath);
    // Anything but S_OK counts as a failure, including other success codes.
    if (hr != S_OK) {
        Trace("*** Failed(%08lx) in RenderFile(%s)!\r\n", static_cast<unsigned long>(hr), lpszPath);
        return FALSE;
    }
    m_bAudioOnly = !m_pPlayer->HasVideo();
    m_pPlayer->SetNotifyWindow(m_hWnd);
    if (!m_bAudioOnly) {
        CWnd* pArea = GetDlgItem(IDC_PFL_VP_AREA);
        // The owner is set and the picture fitted before it is shown, so it first appears inside
        // the video area at its final size.
        m_pPlayer->SetVideoOwner(pArea);
        FitVideoWindow();
        m_pPlayer->ShowVideoWindow(TRUE);
    }
    SetStatus(IDS_PFL_VP_READY);
    return TRUE;
}

// Scales the picture to the largest size that fits the video area without distortion and centres
// it. It must run again whenever the area changes size, which LayOut takes care of.
void CDlgPFL_Video::FitVideoWindow()
{
    if (m_bAudioOnly || !m_pPlayer || m_pPlayer->GetVideoWindow() == nullptr)
        return;
    CWnd* pArea = GetDlgItem(IDC_PFL_VP_AREA);
    long vw = 0;
    long vh = 0;
    // A zero or negative size would lead to a division by zero below, for the clip here and for
    // the area further down.
    if (pArea == nullptr || m_pPlayer->GetNativeVideoSize(&vw, &vh) != S_OK || vw <= 0 || vh <= 0)
        return;
    CRect rect;
    pArea->GetClientRect(&rect);
    const int cw = rect.Width();
    const int ch = rect.Height();
    if (cw <= 0 || ch <= 0)
        return;
    int x = 0;
    int y = 0;
    int w = cw;
    int h = ch;
    // The area is wider in proportion than the clip, so the height fills it and bars are left at
    // the sides; otherwise the width fills it. For a 400 x 300 area and a 1920 x 1080 clip, 1.33
    // is below 1.78, so h = 400 * 1080 / 1920 = 225 and y = 75 / 2 = 37.
    if (static_cast<double>(cw) / ch > static_cast<double>(vw) / vh) {
        w = static_cast<int>(static_cast<LONGLONG>(ch) * vw / vh);
        x = (cw - w) / 2;
    } else {
        h = static_cast<int>(static_cast<LONGLONG>(cw) * vh / vw);
        y = (ch - h) / 2;
    }
    if (m_pPlayer->SetVideoWindowPosition(x, y, w, h) != S_OK)
        Trace("Failed to set window position!  hr=0x%x\r\n", static_cast<unsigned>(E_FAIL));
}

// ---- The list -----------------------------------------------------------------------

CMOPFL_Session* CDlgPFL_Video::GetSession() const
{
    // Asked from the page on each call and not kept, so the list and the editor follow the page
    // when its session changes.
    CPFLSignalsPageAccess* pPage = PageOf(m_pOwnerView);
    return pPage != nullptr ? pPage->GetPageSession() : nullptr;
}

CMorvexObj* CDlgPFL_Video::GetVideos() const
{
    CMOPFL_Session* pSession = GetSession();
    return pSession != nullptr ? pSession->FindDescendant(&kVideosId) : nullptr;
}

// Rebuilds the rows from the session and then loads a clip, if there is one: the one at the
// remembered row, or the first. Row data are plain pointers to the clips, so this must follow each
// change that can remove or replace clip objects.
void CDlgPFL_Video::FillVideoList(BOOL bReset)
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    {
        // The guard covers only the rebuilding of the rows; its block ends before a clip is
        // selected and loaded.
        CUGPaintGuard guard(m_list, true);
        if (bReset) {
            m_nCurrentRow = -1;
            m_pCurrentVideo = nullptr;
            ClearInfo();
        }
        m_list.SetNumberRows(0, FALSE);
        CMorvexObjArray videos;
        if (CMOPFL_Session* pSession = GetSession())
            pSession->CollectMatches(&kVideoId, videos, -1, FALSE);
        for (INT_PTR i = 0; i < videos.GetSize(); ++i) {
            auto* pVideo = dynamic_cast<CMOPFL_Video*>(videos[i]);
            if (pVideo == nullptr)
                continue;
            // Matches that are not CMOPFL_Video are skipped, so the row comes from the grid and
            // not from i. Row 0 gets the heading 1.
            const int nRow = m_list.AppendEmptyRow();
            if (nRow < 0)
                break;
            CString heading;
            heading.Format("%d", nRow + 1);
            m_list.QuickSetText(-1, nRow, heading);
            m_list.QuickSetText(0, nRow, pVideo->m_strVideoName);
            m_list.QuickSetText(1, nRow, pVideo->m_strVideoFileName);
            m_list.SetRowData(nRow, pVideo);
        }
        m_list.ResetSelection();
    }
    if (m_list.GetNumberRows() == 0) {
        m_nCurrentRow = -1;
        m_pCurrentVideo = nullptr;
        HideVideoWindow();
        m_list.RedrawAll();
        return;
    }
    // The remembered row may lie beyond a list that has become shorter: row 4 of a list that now
    // has 3 rows falls back to row 0. After a reset it is -1 and also gives row 0.
    const int nRow = m_nCurrentRow >= 0 && m_nCurrentRow < m_list.GetNumberRows() ? m_nCurrentRow : 0;
    m_list.GotoRow(nRow, FALSE, -1);
    // Forced, because the row and the pointer can be unchanged while the clip's file name was
    // edited; without the force such a clip would not be loaded again.
    SelectVideoFromGrid(1);
    m_list.RedrawAll();
}

void CDlgPFL_Video::SelectVideoFromGrid(int nForce)
{
    const int nRow = static_cast<int>(m_list.GetCurrentRow());
    if (nRow < 0 || nRow >= m_list.GetNumberRows())
        return;
    // The row data was stored from a CMOPFL_Video pointer in FillVideoList, and the cast back
    // relies on that type.
    auto* pVideo = static_cast<CMOPFL_Video*>(m_list.GetRowData(nRow));
    if (nRow == m_nCurrentRow && pVideo == m_pCurrentVideo && nForce == 0)
        return;
    m_nCurrentRow = nRow;
    m_pCurrentVideo = pVideo;
    if (pVideo == nullptr)
        return;
    // The owner hears of the selection before the file is loaded, so at this moment the player
    // still belongs to the previous clip.
    SendToOwner(WM_VIDEO_SELECTED, reinterpret_cast<WPARAM>(pVideo));
    // A clip that was running goes on running in its successor.
    const int nResumeState = m_nPlayState;
    Stop();
    LoadWithState(pVideo->m_strVideoFileName, nResumeState);
}

// ---- Loading -------------------------------------------------------------------------

void CDlgPFL_Video::ClearInfo()
{
    for (UINT nId : kInfoValues)
        SetDlgItemText(static_cast<int>(nId), CString());
    SetDlgItemText(IDC_PFL_VP_TIME, CString());
}

void CDlgPFL_Video::LoadVideoFile(LPCTSTR lpszPath) { LoadWithState(lpszPath, m_nPlayState); }

// Replaces the player and brings the clip to the wanted state. The state is passed by value
// because the member is set to Stopped on the way. On failure no player is left, and Play, step
// and the seek bar are disabled, so the dialog stays usable for choosing another clip.
void CDlgPFL_Video::LoadWithState(LPCTSTR lpszPath, int nResumeState)
{
    CWaitCursor wait;
    ClearInfo();
    // A clip's file name column holds at most 255 characters.
    m_strPath = CString(lpszPath != nullptr ? lpszPath : "").Left(255);
    ReleaseGraph();
    m_nPlayState = Stopped;
    if (!CreateGraph() || !RenderVideoFile(m_strPath)) {
        SetStatus(IDS_PFL_VP_FAILED);
        if (CWnd* pPlay = GetDlgItem(IDC_PFL_VP_PLAY))
            pPlay->EnableWindow(FALSE);
        if (CWnd* pStep = GetDlgItem(IDC_PFL_VP_STEP))
            pStep->EnableWindow(FALSE);
        ReleaseGraph();
        m_nDuration = 0;
        m_seekBar.SetScrollPos(0);
        m_seekBar.EnableWindow(FALSE);
        ::MessageBeep(MB_OK);
        return;
    }
    if (CWnd* pPlay = GetDlgItem(IDC_PFL_VP_PLAY))
        pPlay->EnableWindow(TRUE);
    if (!m_strPath.IsEmpty()) {
        ShowFileInfo(m_strPath);
        ShowImageSize();
        ShowLength();
        ShowRate();
    }
    SetWindowText(m_strPath);
    m_seekBar.SetScrollPos(0);
    SetDlgItemText(IDC_PFL_VP_TIME, CString());
    // Cleared before the query, since a clip of unknown length must not keep the last one's. With
    // 0 the seek bar is disabled and SeekToPosition accepts no position but 0.
    m_nDuration = 0;
    const BOOL bDuration = m_pPlayer->GetDuration(&m_nDuration) == S_OK;
    if (!bDuration)
        m_nDuration = 0;
    m_seekBar.EnableWindow(bDuration);
    if (CWnd* pStep = GetDlgItem(IDC_PFL_VP_STEP))
        pStep->EnableWindow(m_pPlayer->CanStep());
    // The player is new for each clip, so a mute chosen earlier has to be applied again.
    if (m_bMuted && m_pPlayer->PutVolume(-10000) != S_OK)
        Trace("Failed in pBA->put_Volume!  hr=0x%x\r\n", static_cast<unsigned>(E_NOTIMPL));
    if (nResumeState == Running) {
        Play();
    } else {
        // At its first frame; a clip just loaded reads as ready.
        Stop();
        SetStatus(IDS_PFL_VP_READY);
    }
}

void CDlgPFL_Video::ShowLength()
{
    LONGLONG nDuration = 0;
    if (!m_pPlayer || m_pPlayer->GetDuration(&nDuration) != S_OK)
        return;
    // Media times count 100-ns units, 10000 to the millisecond. A length of 3723004 ms is shown as
    // 01:02:03.004; the hours are not wrapped.
    const LONGLONG nMs = nDuration / 10000;
    CString text;
    text.Format("%02d:%02d:%02d.%03d", static_cast<int>(nMs / 3600000), static_cast<int>(nMs / 60000 % 60),
                static_cast<int>(nMs / 1000 % 60), static_cast<int>(nMs % 1000));
    SetDlgItemText(IDC_PFL_VP_LENGTH, text);
}

void CDlgPFL_Video::ShowImageSize()
{
    long w = 0;
    long h = 0;
    CString text;
    if (!m_bAudioOnly && m_pPlayer && m_pPlayer->GetNativeVideoSize(&w, &h) == S_OK)
        text.Format("%ld x %ld", w, h);
    // Set in any case: for sound without a picture the field is written empty.
    SetDlgItemText(IDC_PFL_VP_IMAGE_SIZE, text);
}

void CDlgPFL_Video::ShowFileInfo(LPCTSTR lpszPath)
{
    struct stat info {};
    // Directories and other things that are not regular files are refused as well; the three file
    // fields then stay as ClearInfo left them.
    if (::stat(lpszPath, &info) != 0 || !S_ISREG(info.st_mode)) {
        Trace("*** Failed(0x%x) to open file (to read size)!\r\n", static_cast<unsigned>(E_FAIL));
        return;
    }
    // The size in 64 bits: clips of more than 2 GiB are common.
    CString size;
    size.Format("%lld bytes", static_cast<long long>(info.st_size));
    SetDlgItemText(IDC_PFL_VP_FILE_SIZE, size);
    std::tm local {};
    const std::time_t written = info.st_mtime;
    if (::localtime_r(&written, &local) != nullptr) {
        CString date;
        // Day, month, year in local time. tm_mon counts from 0 and tm_year from 1900, so 0 is
        // shown as 01 and 100 as 2000.
        date.Format("%02d/%02d/%d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
        SetDlgItemText(IDC_PFL_VP_FILE_DATE, date);
    }
    SetDlgItemText(IDC_PFL_VP_FILE_NAME, lpszPath);
}

// ---- Playing ---------------------------------------------------------------------------

void CDlgPFL_Video::SetStatus(UINT nId)
{
    SetDlgItemText(IDC_PFL_VP_STATUS, GetResourceString(static_cast<int>(nId)));
}

// The state, the timer and the status text change only after the player has really started, so a
// failed start leaves them as they were.
void CDlgPFL_Video::Play()
{
    if (m_nCurrentRow < 0 || !m_pPlayer)
        return;
    const HRESULT hr = m_pPlayer->Run();
    if (hr != S_OK) {
        Trace("\r\n*** Failed(%08lx) in Run()!\r\n", static_cast<unsigned long>(hr));
        return;
    }
    m_nPlayState = Running;
    // Ten updates a second. Setting the same timer id again replaces the timer, so repeated calls
    // do not add more of them.
    SetTimer(kPositionTimer, 100, nullptr);
    SetStatus(IDS_PFL_VP_RUNNING);
}

void CDlgPFL_Video::Pause()
{
    if (m_nCurrentRow < 0 || !m_pPlayer)
        return;
    // A second press on Pause resumes.
    if (m_nPlayState == Paused) {
        Play();
        return;
    }
    KillTimer(kPositionTimer);
    if (m_nPlayState == Running) {
        const HRESULT hr = m_pPlayer->Pause();
        if (hr != S_OK) {
            Trace("\r\n*** Failed(%08lx) in Pause()!\r\n", static_cast<unsigned long>(hr));
            return;
        }
        m_nPlayState = Paused;
    }
    SetStatus(IDS_PFL_VP_PAUSED);
}

// Also serves as a rewind: in the Stopped state the player is not stopped again, but the position
// still goes to 0 and is reported. LoadWithState relies on this to bring a new clip to its first
// frame.
void CDlgPFL_Video::Stop()
{
    if (m_nCurrentRow < 0 || !m_pPlayer || !m_pPlayer->IsRendered())
        return;
    KillTimer(kPositionTimer);
    if (m_nPlayState != Stopped) {
        const HRESULT hr = m_pPlayer->Stop();
        if (hr != S_OK)
            Trace("\r\n*** Failed(%08lx) in Stop()!\r\n", static_cast<unsigned long>(hr));
        else
            m_nPlayState = Stopped;
    }
    // Back to the start, where the first frame is shown.
    if (m_pPlayer->SetPosition(0) != S_OK)
        Trace("Failed to seek to beginning of media!  hr=0x%x\r\n", static_cast<unsigned>(E_FAIL));
    SetStatus(IDS_PFL_VP_STOPPED);
    UpdatePosition();
}

void CDlgPFL_Video::StepFrame()
{
    if (!m_pPlayer || !m_pPlayer->CanStep())
        return;
    // Stepping goes through Pause first, which ends the timer; the position is therefore updated
    // by hand after the step.
    if (m_nPlayState != Paused)
        Pause();
    if (m_pPlayer->StepFrame() == S_OK)
        UpdatePosition();
}

void CDlgPFL_Video::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kPositionTimer)
        UpdatePosition();
    else
        CMorvexDialog::OnTimer(nIDEvent);
}

void CDlgPFL_Video::UpdatePosition()
{
    if (m_pCurrentVideo == nullptr || !m_pPlayer || !m_pPlayer->IsRendered())
        return;
    if (m_pPlayer->GetCurrentPosition(&m_nPosition) != S_OK)
        return;
    // The bar counts whole percents of the clip: 30 s of 120 s is 300000000 * 100 / 1200000000 =
    // 25. A length of 0 must not reach the division.
    m_seekBar.SetScrollPos(m_nDuration > 0 ? static_cast<int>(m_nPosition * 100 / m_nDuration) : 0);
    ShowMediaTime(m_nPosition);
    // The owner gets the address of the member, not of a local, and the message is sent
    // synchronously, so the value is still the reported one while the owner handles it.
    SendToOwner(WM_VIDEO_POSITION, reinterpret_cast<WPARAM>(&m_nPosition));
}

void CDlgPFL_Video::ShowMediaTime(LONGLONG nPosition)
{
    if (m_pCurrentVideo == nullptr)
        return;
    // Position 0 also means that the caller gives none: the player is asked, and without an answer
    // the text stays as it is.
    if (nPosition == 0 && (!m_pPlayer || m_pPlayer->GetCurrentPosition(&nPosition) != S_OK))
        return;
    const LONGLONG nMs = nPosition / 10000;
    const LONGLONG nSeconds = nMs / 1000;
    const LONGLONG nMinutes = nSeconds / 60;
    // The clip's own milliseconds carry into its seconds.
    const int nMsPart = static_cast<int>(nMs % 1000) + m_pCurrentVideo->m_nStartTimeMiliseconds;
    const COleDateTimeSpan span(0, 0, static_cast<int>(nMinutes), static_cast<int>(nSeconds % 60 + nMsPart / 1000));
    CString millis;
    millis.Format("%03d", nMsPart % 1000);
    const CString text = (m_pCurrentVideo->m_StartDateTime + span).Format("%H:%M:%S.") + millis;
    CString shown;
    GetDlgItemText(IDC_PFL_VP_TIME, shown);
    // The text is written only when it differs, which spares the control a repaint on timer ticks
    // that change nothing.
    if (shown.Left(24) != text.Left(24))
        SetDlgItemText(IDC_PFL_VP_TIME, text);
}

void CDlgPFL_Video::SeekToPosition(LONGLONG nPosition)
{
    if (m_pCurrentVideo == nullptr || !m_pPlayer || !m_pPlayer->IsRendered())
        return;
    if (nPosition < 0 || nPosition > m_nDuration)
        return;
    // Must be read before Run below, which would hide whether the clip was running.
    const MediaState state = m_pPlayer->GetState();
    m_pPlayer->SetPosition(nPosition);
    // Reports the new position to the owner at once, so an owner that called this method receives
    // WM_VIDEO_POSITION before the call returns.
    UpdatePosition();
    m_pPlayer->Run();
    // Running and pausing again leaves the player at the new position with its frame shown; a clip
    // that was already running simply goes on. m_nPlayState is not touched.
    if (state != MediaRunning)
        m_pPlayer->Pause();
}

void CDlgPFL_Video::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Scroll messages from other controls go to the base class.
    if (pScrollBar == nullptr || pScrollBar->GetSafeHwnd() != m_seekBar.GetSafeHwnd()) {
        CMorvexDialog::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    OnSeekBar(nSBCode, nPos);
}

// Turns a scroll code into a percentage and moves the clip there. The first code of a gesture
// saves the player's state and pauses it; SB_ENDSCROLL restores that state and makes ready for the
// next gesture. A clip that was paused simply stays paused.
void CDlgPFL_Video::OnSeekBar(UINT nSBCode, UINT nPos)
{
    if (m_pCurrentVideo == nullptr || !m_pPlayer || !m_pPlayer->IsRendered())
        return;
    int nBar = m_seekBar.GetScrollPos();
    switch (nSBCode) {
    case SB_LINELEFT: nBar -= 1; break;
    case SB_LINERIGHT: nBar += 1; break;
    case SB_PAGELEFT: nBar -= 10; break;
    case SB_PAGERIGHT: nBar += 10; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: nBar = static_cast<int>(nPos); break;
    case SB_LEFT: nBar = 0; break;
    case SB_RIGHT: nBar = 100; break;
    // SB_ENDSCROLL arrives here too and keeps the bar's present position, since its nPos is not
    // used.
    default: break;
    }
    nBar = std::clamp(nBar, 0, 100);
    m_seekBar.SetScrollPos(nBar);
    // m_bNoDrag is TRUE between gestures. Without it, the second code of a drag would save the
    // paused state and a running clip would not go on afterwards.
    if (m_bNoDrag) {
        m_nDragSavedState = m_pPlayer->GetState();
        m_pPlayer->Pause();
        m_bNoDrag = FALSE;
    }
    // The reverse of the sum in UpdatePosition: 25 on a clip of 120 s gives 1200000000 * 25 / 100
    // = 300000000, which is 30 s. One step of the bar is a hundredth of the clip.
    LONGLONG nPosition = m_nDuration * nBar / 100;
    m_pPlayer->SetPosition(nPosition);
    if (nSBCode == SB_ENDSCROLL) {
        if (m_nDragSavedState == MediaStopped)
            m_pPlayer->Stop();
        else if (m_nDragSavedState == MediaRunning)
            m_pPlayer->Run();
        m_bNoDrag = TRUE;
    }
    m_nPosition = nPosition;
    ShowMediaTime(nPosition);
    SendToOwner(WM_VIDEO_POSITION, reinterpret_cast<WPARAM>(&m_nPosition));
}

// ---- Rate and sound ----------------------------------------------------------------------

void CDlgPFL_Video::SetRate(double dRate)
{
    if (m_pPlayer && m_pPlayer->SetRate(dRate) != S_OK)
        Trace("Failed to set rate!  hr=0x%x\r\n", static_cast<unsigned>(E_INVALIDARG));
    // The rate is read back from the player, so after a refused change the text shows the rate
    // still in force.
    ShowRate();
}

void CDlgPFL_Video::SetNormalRate() { SetRate(1.0); }

void CDlgPFL_Video::SetFasterRate()
{
    double dRate = 1.0;
    // The step starts from the player's own rate, not from a stored one; if it cannot be read,
    // nothing changes.
    if (m_pPlayer && m_pPlayer->GetRate(&dRate) == S_OK)
        SetRate(dRate + 0.25);
}

void CDlgPFL_Video::SetSlowerRate()
{
    double dRate = 1.0;
    // The rate is held at 0 or above: from 0.25 one step gives 0.
    if (m_pPlayer && m_pPlayer->GetRate(&dRate) == S_OK)
        SetRate(std::max(dRate - 0.25, 0.0));
}

void CDlgPFL_Video::ShowRate()
{
    SetDlgItemText(IDC_PFL_VP_RATE, CString());
    if (m_pCurrentVideo == nullptr || !m_pPlayer || !m_pPlayer->IsRendered())
        return;
    double dRate = 0.0;
    if (m_pPlayer->GetRate(&dRate) != S_OK) {
        Trace("Failed to read rate!  hr=0x%x\r\n", static_cast<unsigned>(E_FAIL));
        dRate = 0.0;
    }
    CString text;
    text.Format("Rate:  %.2f", dRate);
    SetDlgItemText(IDC_PFL_VP_RATE, text);
}

void CDlgPFL_Video::ToggleMute()
{
    // The choice is kept even with no clip loaded; LoadWithState applies it to the next player.
    m_bMuted = !m_bMuted;
    m_mute.SetCheck(m_bMuted ? BST_CHECKED : BST_UNCHECKED);
    // Without a sound output there is nothing to lower.
    if (m_pPlayer && m_pPlayer->IsRendered() && m_pPlayer->PutVolume(m_bMuted ? -10000 : 0) != S_OK)
        Trace("Failed in pBA->put_Volume!  hr=0x%x\r\n", static_cast<unsigned>(E_NOTIMPL));
}

// ---- Layout --------------------------------------------------------------------------------

void CDlgPFL_Video::ToggleInfoPanel()
{
    m_bInfoPanelShown = !m_bInfoPanelShown;
    CRect rect;
    GetWindowRect(&rect);
    // The window grows or shrinks by exactly the panel's height, so the picture keeps its size. At
    // a client height of 400 folded and 616 unfolded, LayOut finds nStatusTop = 375 and a picture
    // height of 296 both times.
    const int nHeight = rect.Height() + (m_bInfoPanelShown ? kPanelHeight : -kPanelHeight);
    m_panelButton.SetBitmap(static_cast<HBITMAP>(
        (m_bInfoPanelShown ? m_bmpPanelShown : m_bmpPanelHidden).GetSafeHandle()));
    SetWindowPos(nullptr, 0, 0, rect.Width(), nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    GetClientRect(&client);
    LayOut(client.Width(), client.Height());
}

void CDlgPFL_Video::OnSize(UINT nType, int cx, int cy)
{
    CMorvexDialog::OnSize(nType, cx, cy);
    LayOut(cx, cy);
}

void CDlgPFL_Video::LayOut(int cx, int cy)
{
    // A size message can arrive before DoDataExchange has attached the controls.
    if (m_seekBar.GetSafeHwnd() == nullptr)
        return;
    const int nPanel = m_bInfoPanelShown ? kPanelHeight : 0;
    auto place = [this](UINT nId, int x, int y, int w, int h, BOOL bShow) {
        if (CWnd* pItem = GetDlgItem(static_cast<int>(nId))) {
            // In a very small window the computed sizes turn negative; they are cut to 0 here.
            pItem->SetWindowPos(nullptr, x, y, std::max(w, 0), std::max(h, 0), SWP_NOZORDER | SWP_NOACTIVATE);
            pItem->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        }
    };
    // Drawing is off while the children move one by one, so that the intermediate positions are
    // not painted.
    SetRedraw(FALSE);
    m_seekBar.SetWindowPos(nullptr, 4, 47, std::max(cx - 8, 0), 25, SWP_NOZORDER | SWP_NOACTIVATE);
    // The picture starts below the seek bar and ends above the status line.
    const int nAreaTop = 47 + 25 + 2;
    const int nStatusTop = cy - nPanel - 25;
    const int nAreaHeight = nStatusTop - 5 - nAreaTop;
    place(IDC_PFL_VP_AREA, 4, nAreaTop, cx - 8, nAreaHeight, nAreaHeight > 0);
    // Only now does the video area have its new size, which the fitting measures.
    FitVideoWindow();
    const BOOL bStatus = nAreaHeight >= 0;
    place(IDC_PFL_VP_STATUS, 4, nStatusTop + 4, cx - 260, 16, bStatus);
    place(IDC_PFL_VP_PANEL, cx - 31, nStatusTop, 27, 22, bStatus);
    place(IDC_PFL_VP_TIME, cx - 31 - 112, nStatusTop + 4, 108, 16, bStatus);
    place(IDC_PFL_VP_TIME_LABEL, cx - 31 - 112 - 80, nStatusTop + 4, 78, 16, bStatus);
    const BOOL bPanel = m_bInfoPanelShown;
    const int nPanelTop = cy - nPanel;
    // The panel's parts are measured from the bottom edge, and each has its own least height below
    // which it is hidden. The list, for example, needs cy of at least 216 + 70 = 286.
    place(IDC_PFL_VP_LIST, 4, nPanelTop, cx - 8, 84, bPanel && cy >= nPanel + 70);
    const int nGroupTop = cy - 133;
    const BOOL bGroup = bPanel && cy >= 190;
    place(IDC_PFL_VP_INFO_GROUP, 4, nGroupTop, cx - 8, 103, bGroup);
    for (std::size_t i = 0; i < std::size(kInfoValues); ++i) {
        // Five lines of 16 pixels starting 18 below the group's top: the last ends at 18 + 5 * 16
        // = 98, inside the group's 103.
        const int y = nGroupTop + 18 + static_cast<int>(i) * 16;
        place(kInfoLabels[i], 12, y, 80, 16, bGroup);
        place(kInfoValues[i], 96, y, cx - 108, 16, bGroup);
    }
    const BOOL bRates = bPanel && cy >= 95;
    const int nRateTop = cy - 27;
    place(IDC_PFL_VP_RATE_NORMAL, 4, nRateTop, 26, 24, bRates);
    place(IDC_PFL_VP_RATE_FASTER, 32, nRateTop, 26, 24, bRates);
    place(IDC_PFL_VP_RATE_SLOWER, 60, nRateTop, 26, 24, bRates);
    place(IDC_PFL_VP_RATE, 92, nRateTop + 4, 120, 16, bRates);
    SetRedraw(TRUE);
    // The children moved or shown while drawing was off paint again too.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

BOOL CDlgPFL_Video::OnEraseBkgnd(CDC* pDC)
{
    // The picture paints itself: the background stays off the video area.
    if (CWnd* pArea = GetDlgItem(IDC_PFL_VP_AREA); pArea != nullptr && pArea->IsWindowVisible() && pDC != nullptr) {
        CRect rect;
        pArea->GetWindowRect(&rect);
        // The window rectangle comes in screen coordinates, while the clip region of the device
        // context needs client ones.
        ScreenToClient(&rect);
        pDC->ExcludeClipRect(&rect);
    }
    return CMorvexDialog::OnEraseBkgnd(pDC);
}

LRESULT CDlgPFL_Video::OnGraphNotify(WPARAM, LPARAM)
{
    // The end of a clip needs nothing: the last position stays until Pause or Stop.
    return 0;
}

// ---- Owner and closing ---------------------------------------------------------------------

void CDlgPFL_Video::SendToOwner(UINT message, WPARAM wParam)
{
    if (m_pOwnerView != nullptr && m_pOwnerView->GetSafeHwnd() != nullptr)
        m_pOwnerView->SendMessage(message, wParam, 0);
}

void CDlgPFL_Video::OnClose()
{
    // The player goes before the owner hears of the closing, so playback has ended even if the
    // window stays for a while.
    ReleaseGraph();
    m_nPlayState = Stopped;
    OnCancel();
}

// A modeless dialog does not end itself; it asks the owner to close it. The message is posted, not
// sent, so that this handler has returned before the owner acts on it.
void CDlgPFL_Video::OnCancel()
{
    if (m_bModeless) {
        if (m_pOwnerView != nullptr && m_pOwnerView->GetSafeHwnd() != nullptr)
            m_pOwnerView->PostMessage(WM_VIDEO_CLOSED, 2, 0);
        return;
    }
    CMorvexDialog::OnCancel();
}

void CDlgPFL_Video::OnDestroy()
{
    // Done while the window and its video area still exist, because the player shows its picture
    // in the one and sends its notices to the other.
    ReleaseGraph();
    m_nPlayState = Stopped;
    CMorvexDialog::OnDestroy();
}

// ---- Editing the clips ----------------------------------------------------------------------

void CDlgPFL_Video::RunEditor(int nMode, CMOPFL_Video* pVideo)
{
    CMorvexObj* pVideos = GetVideos();
    CMorvexObj* pParent = pVideos != nullptr ? pVideos->GetParent() : nullptr;
    if (pVideos == nullptr || pParent == nullptr)
        return;
    auto* pBackup = dynamic_cast<CMorvexObj*>(pVideos->GetRuntimeClass()->CreateObject());
    if (pBackup == nullptr)
        return;
    CopyKeepingClasses(pBackup, pVideos);
    INT_PTR nResult = IDCANCEL;
    {
        CDlgPFL_EditVideos editor(m_pFile, pVideo, nMode, this);
        nResult = editor.DoModal();
    }
    if (nResult == IDOK) {
        delete pBackup;
    } else {
        // Nothing may point into the edited clips once they are gone.
        Stop();
        ReleaseGraph();
        m_pCurrentVideo = nullptr;
        m_list.SetNumberRows(0, FALSE);
        // From here the tree holds the copy, which must not be deleted here, and pVideos must not
        // be used any more. FillVideoList then finds the copied clips through the session.
        pParent->ReplaceChildAt(pBackup, pParent->IndexOfChild(pVideos), FALSE);
    }
    // The remembered row is kept, including one the editor set through SetCurrentRow, and the
    // clip's pointer is read anew from that row.
    FillVideoList(FALSE);
}

void CDlgPFL_Video::OnAddVideo() { RunEditor(EditModeAdd, nullptr); }

void CDlgPFL_Video::OnEditVideo()
{
    if (m_pCurrentVideo != nullptr)
        RunEditor(CDlgPFL_EditVideos::ModeEdit, m_pCurrentVideo);
}

void CDlgPFL_Video::OnCommentVideo()
{
    if (m_pCurrentVideo != nullptr)
        RunEditor(CDlgPFL_EditVideos::ModeComment, m_pCurrentVideo);
}

void CDlgPFL_Video::OnDeleteVideo()
{
    if (m_pCurrentVideo == nullptr)
        return;
    if (AskQuestionById(IDS_PFL_DELETE_VIDEO, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    Stop();
    ReleaseGraph();
    // The parent is looked up from the clip itself, so this must come before the removal.
    CMorvexObj* pParent = m_pCurrentVideo->GetParent();
    if (pParent != nullptr) {
        // The rows go first, since one of them still points to the clip about to be removed.
        m_list.SetNumberRows(0, FALSE);
        pParent->RemoveChildAt(pParent->IndexOfChild(m_pCurrentVideo), TRUE);
    }
    m_pCurrentVideo = nullptr;
    FillVideoList(TRUE);
}

void CDlgPFL_Video::OnDeleteAllVideos()
{
    // Comes before the question, so the clip stays stopped and rewound even when the user
    // declines.
    Stop();
    CMorvexObj* pVideos = GetVideos();
    if (pVideos == nullptr || pVideos->GetChildCount() == 0)
        return;
    if (AskQuestionById(IDS_PFL_DELETE_ALL_VIDEOS, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    ReleaseGraph();
    m_list.SetNumberRows(0, FALSE);
    m_pCurrentVideo = nullptr;
    // Removing from the end keeps the remaining indexes valid. The collection itself stays in the
    // session, because RunEditor needs it for adding clips later.
    while (pVideos->GetChildCount() > 0)
        pVideos->RemoveChildAt(pVideos->GetChildCount() - 1, TRUE);
    HideVideoWindow();
    FillVideoList(TRUE);
}
