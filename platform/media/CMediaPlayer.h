#pragma once
// A player for one media file at a time: open and render every video and
// audio stream, run, pause, stop, seek, rate, frame step, volume, and a
// video window that draws the current frame into a child of the caller's
// window. Decoding runs on a thread of its own, paced by a clock; frames
// and the completion notice reach the GUI thread only as posted messages.
// Times are 100-ns units. Calls come from the GUI thread.

#include "platform/base/CString.h"
#include "platform/base/ComStream.h"
#include "platform/base/WinTypes.h"
#include "platform/media/MediaSource.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class CMediaClock;
class CMediaVideoWindow;
class CWnd;

enum MediaState : int { MediaStopped = 0, MediaPaused = 1, MediaRunning = 2 };

// Posted to the notify window: wParam an event code, lParam 0.
inline constexpr UINT WM_MEDIA_NOTIFY = 0x8000 + 1;
inline constexpr WPARAM MEDIA_EVENT_COMPLETE = 1;

class CMediaPlayer {
public:
    explicit CMediaPlayer(CMediaClock* pClock = nullptr);
    ~CMediaPlayer();
    CMediaPlayer(const CMediaPlayer&) = delete;
    CMediaPlayer& operator=(const CMediaPlayer&) = delete;

    // Whether the decoding module can be loaded (it is, on first use).
    static BOOL IsAvailable(CString* pError = nullptr);

    // Opens and renders the file; stopped at its first frame.
    HRESULT RenderFile(LPCTSTR lpszPath);
    BOOL IsRendered() const { return m_pSource != nullptr; }
    BOOL HasVideo() const;
    BOOL HasAudio() const;

    HRESULT Run();
    HRESULT Pause();
    HRESULT Stop();
    MediaState GetState() const;

    HRESULT GetDuration(LONGLONG* pDuration) const;
    HRESULT GetCurrentPosition(LONGLONG* pPosition) const;
    // Absolute; the frame at the position is shown before it returns.
    HRESULT SetPosition(LONGLONG nPosition);
    // Above 0 only.
    HRESULT SetRate(double dRate);
    HRESULT GetRate(double* pRate) const;
    // One frame on; the player pauses first. E_NOTIMPL without video.
    BOOL CanStep() const;
    HRESULT StepFrame();

    HRESULT GetNativeVideoSize(long* pWidth, long* pHeight) const;
    // -10 000 silent to 0 full; E_NOTIMPL without a sound output.
    HRESULT PutVolume(long nVolume);
    HRESULT GetVolume(long* pVolume) const;

    // The video window, a child of the owner; E_NOTIMPL without video.
    HRESULT SetVideoOwner(CWnd* pOwner);
    HRESULT SetVideoWindowPosition(int x, int y, int cx, int cy);
    HRESULT ShowVideoWindow(BOOL bShow);
    CWnd* GetVideoWindow() const;
    // Where WM_MEDIA_NOTIFY goes; null for nowhere.
    void SetNotifyWindow(HWND hWnd) { m_hNotify = hWnd; }

    // The frame now shown (null before the first).
    const morvex::media::VideoFrame* GetShownFrame() const;
    // Tests: waits until the decoding thread has done all that is due at
    // the clock's time (or is not running).
    void WaitUntilIdle();

    // Called by the video window on the GUI thread: takes the frame the
    // thread presented.
    void TakePresentedFrame();

private:
    void Release();
    void StartThread();
    void ThreadMain();
    LONGLONG PositionLocked() const;
    void Rebase();
    void Present(morvex::media::VideoFrame&& frame, BOOL bFromThread);

    CMediaClock* m_pClock;
    std::unique_ptr<morvex::media::IMediaSource> m_pSource;
    std::unique_ptr<CMediaVideoWindow> m_pVideoWindow;
    HWND m_hNotify = nullptr;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    // Serialises the source between the thread and seeks or steps.
    std::mutex m_sourceMutex;
    std::thread m_thread;
    BOOL m_bStopThread = FALSE;
    MediaState m_state = MediaStopped;
    LONGLONG m_nDuration = 0;
    LONGLONG m_nBasePosition = 0;
    LONGLONG m_nBaseClock = 0;
    double m_dRate = 1.0;
    // A seek or step since the thread last read: what it read is stale.
    unsigned m_nGeneration = 0;
    BOOL m_bEnd = FALSE;
    BOOL m_bIdle = TRUE;
    LONGLONG m_nIdleAt = -1;
    long m_nVolume = 0;

    // Frame handed from the thread to the GUI, and the one shown.
    std::unique_ptr<morvex::media::VideoFrame> m_pPresented;
    std::unique_ptr<morvex::media::VideoFrame> m_pShown;
};
