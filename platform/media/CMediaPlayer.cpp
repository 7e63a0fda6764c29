/*
 * Plays a media file through a source object created by a separately loaded module. RenderFile
 * opens the source and starts a worker thread; ThreadMain then reads one item at a time and holds
 * it until the position computed from the clock reaches its due time. Commands change the state
 * under m_mutex and wake the thread through m_wake. m_sourceMutex keeps seeks and reads apart, and
 * where both mutexes are needed it is taken first. m_nGeneration marks items read before a seek or
 * step as stale. Frames from the thread wait in m_pPresented until TakePresentedFrame moves them
 * to m_pShown.
 */
#include "platform/media/CMediaPlayer.h"

#include "platform/media/CMediaClock.h"
#include "platform/media/CMediaVideoWindow.h"
#include "platform/user/MessageQueue.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <chrono>
#include <cmath>
#include <string>

namespace {

using morvex::media::IMediaSource;
using morvex::media::ReadResult;
using morvex::media::VideoFrame;

using CreateSource = IMediaSource* (*)();

// Audio is read this far ahead of the clock, so the sound card never runs dry.
constexpr LONGLONG kAudioLead = 3000000;

std::string ModuleBesideProgram()
{
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    // readlink writes no terminating zero, so the string is built from the returned length.
    std::string exe(path, static_cast<std::size_t>(n));
    const std::size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1) + "morvex_media_ffmpeg.so";
}

// Loaded once, on the first player, and kept for the process.
CreateSource LoadModule(std::string* pError)
{
    static std::once_flag once;
    static CreateSource pCreate = nullptr;
    static std::string error;
    // A failed load is not tried again: later calls return null with the error stored by this one
    // run.
    std::call_once(once, [] {
        std::string candidates[] = {ModuleBesideProgram(),
#ifdef MORVEX_MEDIA_MODULE_DIR
                                    std::string(MORVEX_MEDIA_MODULE_DIR) + "/morvex_media_ffmpeg.so"
#endif
        };
        for (const std::string& candidate : candidates) {
            if (candidate.empty() || ::access(candidate.c_str(), R_OK) != 0)
                continue;
            void* pModule = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (pModule == nullptr) {
                const char* pszError = ::dlerror();
                error = pszError != nullptr ? pszError : "the media module cannot be loaded";
                continue;
            }
            pCreate = reinterpret_cast<CreateSource>(::dlsym(pModule, "morvex_media_create_source"));
            if (pCreate != nullptr)
                return;
            error = "the media module has no entry";
        }
        if (error.empty())
            error = "the media module is not installed";
    });
    if (pCreate == nullptr && pError != nullptr)
        *pError = error;
    return pCreate;
}

}  // namespace

CMediaPlayer::CMediaPlayer(CMediaClock* pClock) : m_pClock(pClock != nullptr ? pClock : &CMediaClock::Steady())
{
    // Taking the mutex before notifying keeps a step from being lost. ThreadMain holds it from
    // reading the clock until it waits, so the wake comes either before that reading or during the
    // wait.
    m_pClock->AddListener(this, [this] {
        std::lock_guard lock(m_mutex);
        m_wake.notify_all();
    });
}

CMediaPlayer::~CMediaPlayer()
{
    // The thread must have ended before the listener goes and the members are destroyed, since
    // both the thread and the wake function use this object.
    Release();
    m_pClock->RemoveListener(this);
}

BOOL CMediaPlayer::IsAvailable(CString* pError)
{
    std::string error;
    const BOOL bOk = LoadModule(&error) != nullptr;
    if (!bOk && pError != nullptr)
        *pError = error.c_str();
    return bOk;
}

// Returns the player to its empty state and can be called when nothing is loaded. The join happens
// with the mutex released, because the thread needs it to see m_bStopThread. After the join the
// flag is cleared again, or the next thread would return at once.
void CMediaPlayer::Release()
{
    {
        std::lock_guard lock(m_mutex);
        m_bStopThread = TRUE;
        m_wake.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
    m_pVideoWindow.reset();
    std::lock_guard lock(m_mutex);
    m_pSource.reset();
    m_pPresented.reset();
    m_pShown.reset();
    m_bStopThread = FALSE;
    m_state = MediaStopped;
    m_nDuration = m_nBasePosition = 0;
    m_dRate = 1.0;
    m_bEnd = FALSE;
}

// The previous file is released first, so a failure here leaves the player empty. Opening and
// decoding the first frame need no lock: the source is still local and no thread runs. The state
// stays MediaStopped, so the new thread idles until Run.
HRESULT CMediaPlayer::RenderFile(LPCTSTR lpszPath)
{
    Release();
    std::string error;
    const CreateSource pCreate = LoadModule(&error);
    if (pCreate == nullptr || lpszPath == nullptr || *lpszPath == '\0')
        return E_FAIL;
    std::unique_ptr<IMediaSource> pSource(pCreate());
    if (!pSource || !pSource->Open(lpszPath, error))
        return E_FAIL;
    if (pSource->HasAudio() && pSource->OpenAudioOutput())
        pSource->SetAudioGain(1.0);
    VideoFrame first;
    const BOOL bFirst = pSource->HasVideo() && pSource->DecodeFrameAt(0, first);
    {
        std::lock_guard lock(m_mutex);
        m_nDuration = pSource->GetDuration();
        m_pSource = std::move(pSource);
        if (bFirst)
            m_pShown = std::make_unique<VideoFrame>(std::move(first));
        ++m_nGeneration;
    }
    StartThread();
    return S_OK;
}

// Read without the lock because m_pSource changes only in RenderFile and Release, while the worker
// thread is not running. The caller must not run either of those at the same time.
BOOL CMediaPlayer::HasVideo() const { return m_pSource != nullptr && m_pSource->HasVideo(); }
BOOL CMediaPlayer::HasAudio() const { return m_pSource != nullptr && m_pSource->HasAudio(); }

void CMediaPlayer::StartThread()
{
    m_thread = std::thread([this] { ThreadMain(); });
}

// Needs m_mutex held. While running, the position is the base plus the clock time since then,
// scaled by the rate: base 20000000 and 10000000 elapsed at rate 1.5 give 35000000, or 3.5 s. A
// duration of 0 or less counts as unknown and sets no upper limit.
LONGLONG CMediaPlayer::PositionLocked() const
{
    LONGLONG nPosition = m_nBasePosition;
    if (m_state == MediaRunning)
        nPosition += std::llround(static_cast<double>(m_pClock->Now() - m_nBaseClock) * m_dRate);
    return m_nDuration > 0 ? std::min(nPosition, m_nDuration) : nPosition;
}

// Must come before a change of state or rate, so that the time already played is counted under the
// old values. After 1 s at rate 1.0, switching to 2.0 without it would make the position jump to 2
// s. The position is taken before the clock base moves, or the elapsed time would be lost.
void CMediaPlayer::Rebase()
{
    m_nBasePosition = PositionLocked();
    m_nBaseClock = m_pClock->Now();
}

HRESULT CMediaPlayer::Run()
{
    if (m_pSource == nullptr)
        return E_FAIL;
    std::lock_guard lock(m_mutex);
    // A second Run changes nothing here: moving the clock base while running would throw away the
    // time played since it was set.
    if (m_state != MediaRunning) {
        m_nBaseClock = m_pClock->Now();
        m_state = MediaRunning;
        if (m_pSource->HasAudioOutput())
            m_pSource->EnableAudio(m_dRate == 1.0);
    }
    m_wake.notify_all();
    return S_OK;
}

HRESULT CMediaPlayer::Pause()
{
    if (m_pSource == nullptr)
        return E_FAIL;
    std::lock_guard lock(m_mutex);
    Rebase();
    m_state = MediaPaused;
    m_wake.notify_all();
    return S_OK;
}

// Keeps the position, so a later Run goes on from there; only the reported state differs from
// Pause.
HRESULT CMediaPlayer::Stop()
{
    if (m_pSource == nullptr)
        return E_FAIL;
    std::lock_guard lock(m_mutex);
    Rebase();
    m_state = MediaStopped;
    m_wake.notify_all();
    return S_OK;
}

MediaState CMediaPlayer::GetState() const
{
    std::lock_guard lock(m_mutex);
    return m_state;
}

HRESULT CMediaPlayer::GetDuration(LONGLONG* pDuration) const
{
    std::lock_guard lock(m_mutex);
    if (pDuration == nullptr || m_pSource == nullptr || m_nDuration <= 0)
        return E_FAIL;
    *pDuration = m_nDuration;
    return S_OK;
}

HRESULT CMediaPlayer::GetCurrentPosition(LONGLONG* pPosition) const
{
    std::lock_guard lock(m_mutex);
    if (pPosition == nullptr || m_pSource == nullptr)
        return E_FAIL;
    *pPosition = PositionLocked();
    return S_OK;
}

// Decodes the target frame first and then moves the position to it. m_sourceMutex is held
// throughout, so the thread cannot read from the source between the two. m_mutex is free during
// the decoding, so position queries need not wait for it.
HRESULT CMediaPlayer::SetPosition(LONGLONG nPosition)
{
    if (m_pSource == nullptr || nPosition < 0)
        return E_INVALIDARG;
    VideoFrame frame;
    BOOL bFrame = FALSE;
    {
        std::lock_guard sourceLock(m_sourceMutex);
        {
            std::lock_guard lock(m_mutex);
            // Makes the thread drop its waiting item now, before the decoding, so it does not
            // present a frame from the old position meanwhile.
            ++m_nGeneration;
        }
        if (m_pSource->HasVideo())
            bFrame = m_pSource->DecodeFrameAt(nPosition, frame);
        std::lock_guard lock(m_mutex);
        ++m_nGeneration;
        m_nBasePosition = m_nDuration > 0 ? std::min(nPosition, m_nDuration) : nPosition;
        m_nBaseClock = m_pClock->Now();
        // Lets the thread read again when playback had already reached the end.
        m_bEnd = FALSE;
        m_wake.notify_all();
    }
    // Present locks m_mutex itself, so it can be called only after the locks above are gone.
    if (bFrame)
        Present(std::move(frame), FALSE);
    return S_OK;
}

HRESULT CMediaPlayer::SetRate(double dRate)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative rates.
    if (m_pSource == nullptr || !(dRate > 0.0))
        return E_INVALIDARG;
    std::lock_guard lock(m_mutex);
    Rebase();
    m_dRate = dRate;
    // Sound only at its own speed; other rates play silently.
    if (m_pSource->HasAudioOutput())
        m_pSource->EnableAudio(m_state == MediaRunning && dRate == 1.0);
    m_wake.notify_all();
    return S_OK;
}

HRESULT CMediaPlayer::GetRate(double* pRate) const
{
    std::lock_guard lock(m_mutex);
    if (pRate == nullptr || m_pSource == nullptr)
        return E_FAIL;
    *pRate = m_dRate;
    return S_OK;
}

BOOL CMediaPlayer::CanStep() const { return HasVideo(); }

HRESULT CMediaPlayer::StepFrame()
{
    if (!HasVideo())
        return E_NOTIMPL;
    Pause();
    VideoFrame frame;
    BOOL bFrame = FALSE;
    {
        std::lock_guard sourceLock(m_sourceMutex);
        LONGLONG nShown = 0;
        {
            std::lock_guard lock(m_mutex);
            ++m_nGeneration;
            // With no frame shown, -1 lets a frame at time 0 count as later.
            nShown = m_pShown ? m_pShown->nTime : -1;
        }
        // The thread may have read ahead of the shown frame: step from what is shown.
        m_pSource->DecodeFrameAt(std::max<LONGLONG>(nShown, 0), frame);
        std::int64_t nAudioEnd = 0;
        // Skips audio and any picture not later than the shown one. With 400000 shown and frames
        // 400000 apart, the loop stops at 800000. At the end of the file it finds none, and the
        // shown frame and paused position stay.
        for (;;) {
            const ReadResult result = m_pSource->ReadNext(frame, nAudioEnd);
            if (result == ReadResult::Video && frame.nTime > nShown) {
                bFrame = TRUE;
                break;
            }
            if (result == ReadResult::End || result == ReadResult::Error)
                break;
        }
        std::lock_guard lock(m_mutex);
        ++m_nGeneration;
        if (bFrame) {
            m_nBasePosition = frame.nTime;
            m_nBaseClock = m_pClock->Now();
        }
    }
    if (!bFrame)
        return S_FALSE;
    Present(std::move(frame), FALSE);
    return S_OK;
}

HRESULT CMediaPlayer::GetNativeVideoSize(long* pWidth, long* pHeight) const
{
    if (!HasVideo() || pWidth == nullptr || pHeight == nullptr)
        return E_NOTIMPL;
    *pWidth = m_pSource->GetWidth();
    *pHeight = m_pSource->GetHeight();
    return S_OK;
}

// Full volume 0 gives a gain of 1.0 and -2000, which is -20 dB, gives 0.1.
HRESULT CMediaPlayer::PutVolume(long nVolume)
{
    if (m_pSource == nullptr || !m_pSource->HasAudioOutput())
        return E_NOTIMPL;
    if (nVolume < -10000 || nVolume > 0)
        return E_INVALIDARG;
    std::lock_guard lock(m_mutex);
    m_nVolume = nVolume;
    // Hundredths of a decibel; the bottom of the range is silence.
    m_pSource->SetAudioGain(nVolume <= -10000 ? 0.0 : std::pow(10.0, nVolume / 2000.0));
    return S_OK;
}

HRESULT CMediaPlayer::GetVolume(long* pVolume) const
{
    if (m_pSource == nullptr || !m_pSource->HasAudioOutput() || pVolume == nullptr)
        return E_NOTIMPL;
    std::lock_guard lock(m_mutex);
    *pVolume = m_nVolume;
    return S_OK;
}

HRESULT CMediaPlayer::SetVideoOwner(CWnd* pOwner)
{
    if (!HasVideo())
        return E_NOTIMPL;
    // The old window goes first, so a null owner simply detaches the video, and a failed creation
    // leaves no window.
    m_pVideoWindow.reset();
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return S_OK;
    auto pWindow = std::make_unique<CMediaVideoWindow>(*this);
    if (!pWindow->CreateIn(pOwner))
        return E_FAIL;
    m_pVideoWindow = std::move(pWindow);
    return S_OK;
}

HRESULT CMediaPlayer::SetVideoWindowPosition(int x, int y, int cx, int cy)
{
    if (m_pVideoWindow == nullptr)
        return E_NOTIMPL;
    m_pVideoWindow->SetWindowPos(nullptr, x, y, std::max(cx, 0), std::max(cy, 0), SWP_NOZORDER | SWP_NOACTIVATE);
    return S_OK;
}

HRESULT CMediaPlayer::ShowVideoWindow(BOOL bShow)
{
    if (m_pVideoWindow == nullptr)
        return E_NOTIMPL;
    m_pVideoWindow->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    return S_OK;
}

CWnd* CMediaPlayer::GetVideoWindow() const { return m_pVideoWindow.get(); }

// The worker thread never replaces m_pShown, so the pointer holds until the caller's side seeks,
// steps, takes a presented frame or releases the file.
const VideoFrame* CMediaPlayer::GetShownFrame() const { return m_pShown.get(); }

// Frames from the worker thread are only stored and announced by a posted message, so that thread
// does no painting. One not yet taken is replaced by the next, so a slow window skips frames.
// Frames from SetPosition and StepFrame become the shown frame directly and are painted before the
// call returns.
void CMediaPlayer::Present(VideoFrame&& frame, BOOL bFromThread)
{
    if (bFromThread) {
        HWND hWnd = nullptr;
        {
            std::lock_guard lock(m_mutex);
            m_pPresented = std::make_unique<VideoFrame>(std::move(frame));
            hWnd = m_pVideoWindow != nullptr ? m_pVideoWindow->GetSafeHwnd() : nullptr;
        }
        if (hWnd != nullptr)
            ::PostMessage(hWnd, WM_MEDIA_FRAME, 0, 0);
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        // A frame the thread presented before the seek is older than this one.
        m_pPresented.reset();
        m_pShown = std::make_unique<VideoFrame>(std::move(frame));
    }
    if (m_pVideoWindow != nullptr && m_pVideoWindow->GetSafeHwnd() != nullptr) {
        m_pVideoWindow->Invalidate(FALSE);
        m_pVideoWindow->UpdateWindow();
    }
}

void CMediaPlayer::TakePresentedFrame()
{
    {
        std::lock_guard lock(m_mutex);
        // Two messages may have been posted for one remaining frame, or a seek may have discarded
        // it.
        if (!m_pPresented)
            return;
        m_pShown = std::move(m_pPresented);
    }
    if (m_pVideoWindow != nullptr && m_pVideoWindow->GetSafeHwnd() != nullptr)
        m_pVideoWindow->Invalidate(FALSE);
}

void CMediaPlayer::WaitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] {
        // An idle mark counts only for the clock value it was made at. After Advance the old mark
        // no longer matches, so the wait lasts until the thread has dealt with what is due at the
        // new time.
        return m_bStopThread || m_state != MediaRunning || m_bEnd || (m_bIdle && m_nIdleAt == m_pClock->Now());
    });
}

// Holds m_mutex except while it reads, presents or waits. After each of these it returns to the
// top of the loop, because a command may have changed the state in between.
void CMediaPlayer::ThreadMain()
{
    // The item read and not yet due, with the generation it was read in.
    std::optional<VideoFrame> next;
    ReadResult nextKind = ReadResult::End;
    LONGLONG nDue = 0;
    unsigned nNextGeneration = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_bStopThread)
            return;
        if (next && nNextGeneration != m_nGeneration)
            next.reset();
        const BOOL bRunning = m_state == MediaRunning;
        LONGLONG nWait = -1;
        if (bRunning && next) {
            const LONGLONG nNow = PositionLocked();
            if (nNow >= nDue) {
                if (nextKind == ReadResult::Video) {
                    VideoFrame frame = std::move(*next);
                    next.reset();
                    lock.unlock();
                    Present(std::move(frame), TRUE);
                    lock.lock();
                } else {
                    // An audio item has nothing to present; its due time only delays the next
                    // read.
                    next.reset();
                }
                continue;
            }
            // Media time is converted to clock time: 400000 units ahead at rate 2.0 is a wait of
            // 200000. The floor of 0.01 bounds the result; at slower rates the thread wakes early
            // and computes the wait again.
            nWait = std::llround(static_cast<double>(nDue - nNow) / std::max(m_dRate, 0.01));
        } else if (bRunning && !m_bEnd) {
            const unsigned nGeneration = m_nGeneration;
            m_bIdle = FALSE;
            lock.unlock();
            VideoFrame frame;
            std::int64_t nAudioEnd = 0;
            ReadResult result = ReadResult::Error;
            {
                // m_mutex was released first because SetPosition and StepFrame take it while
                // holding m_sourceMutex; the opposite order here could deadlock.
                std::lock_guard sourceLock(m_sourceMutex);
                result = m_pSource->ReadNext(frame, nAudioEnd);
            }
            lock.lock();
            // A seek or step happened during the read, so the item belongs to the old position and
            // is dropped.
            if (nGeneration != m_nGeneration)
                continue;
            if (result == ReadResult::End || result == ReadResult::Error) {
                // Stops further reads until a seek clears it, so the completion message is posted
                // once. The previous item had to fall due before this read, so the last picture
                // has already been presented.
                m_bEnd = TRUE;
                const HWND hNotify = m_hNotify;
                lock.unlock();
                if (hNotify != nullptr)
                    ::PostMessage(hNotify, WM_MEDIA_NOTIFY, MEDIA_EVENT_COMPLETE, 0);
                lock.lock();
                continue;
            }
            nextKind = result;
            // Audio ending at 10000000 allows the next read at 7000000, which is 0.3 s early.
            nDue = result == ReadResult::Video ? frame.nTime : nAudioEnd - kAudioLead;
            next = std::move(frame);
            nNextGeneration = nGeneration;
            continue;
        }
        // Nothing to do until the clock moves, a command comes or the time is due.
        m_bIdle = TRUE;
        m_nIdleAt = m_pClock->Now();
        m_idle.notify_all();
        // A negative wait means that no item is pending. A stepped clock does not follow real
        // time, so a timeout would be meaningless and only a wake ends the wait.
        if (nWait < 0 || m_pClock->IsStepped())
            m_wake.wait(lock);
        else
            m_wake.wait_for(lock, std::chrono::microseconds(nWait / 10 + 1));
        m_bIdle = FALSE;
    }
}
