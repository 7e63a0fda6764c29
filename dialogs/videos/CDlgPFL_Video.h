#pragma once
// The session video player beside a personal file's signals page: lists the
// clips of the page's session, plays one at a time and tells the page the
// media position, so the page's video line follows the picture; the page's
// video strip seeks it back. Clips are added, edited and deleted through
// the videos editor. Modeless; the page owns and destroys it.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/pfl/CGrid_PFL_VideoList.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CScrollBar.h"
#include "platform/gdi/CGdiObject.h"
#include "res/resource.h"

#include <array>
#include <memory>

class CMediaClock;
class CMediaPlayer;
class CMOPFL;
class CMOPFL_Session;
class CMOPFL_Video;
class CMorvexObj;

class CDlgPFL_Video : public CMorvexDialog, public CVideoListGridOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_VIDEO };
    enum PlayState : int { Stopped = 0, Paused = 1, Running = 2 };
    static constexpr UINT_PTR kPositionTimer = 23;
    static constexpr int kPanelHeight = 216;

    // pOwnerView: the page that receives the position messages; its
    // CPFLSignalsPageAccess gives the file and the session. pClock paces
    // the playing (null: the steady clock, or the one tests set).
    explicit CDlgPFL_Video(CWnd* pOwnerView, CMediaClock* pClock = nullptr);
    ~CDlgPFL_Video() override;

    // Tests: the clock of every player made after this (null: the steady clock).
    static void SetClockForNewPlayers(CMediaClock* pClock);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // --- What the page and the editor call ---
    // A position in 100-ns units from the clip's start: the frame there is
    // shown; beyond the clip or negative it is ignored.
    void SeekToPosition(LONGLONG nPosition);
    // The list again from the page's current session; with bReset no clip
    // stays current.
    void FillVideoList(BOOL bReset);
    // CVideoListGridOwner: the grid's current row as the shown clip (a
    // non-zero nForce reloads it even when it is already shown).
    void SelectVideoFromGrid(int nForce) override;
    // The videos editor's current row after OK: selected at the next fill.
    void SetCurrentRow(int nRow) { m_nCurrentRow = nRow; }
    void SetModeless(BOOL bModeless) { m_bModeless = bModeless; }

    // --- Playback ---
    void LoadVideoFile(LPCTSTR lpszPath);
    void Play();
    void Pause();
    void Stop();
    void StepFrame();
    void SetNormalRate();
    void SetFasterRate();
    void SetSlowerRate();
    void ToggleMute();
    void ToggleInfoPanel();
    // Reads the position, moves the seek bar, shows the clock time and
    // tells the page.
    void UpdatePosition();
    // The clock time of a media position into the time text.
    void ShowMediaTime(LONGLONG nPosition);
    void OnSeekBar(UINT nSBCode, UINT nPos);

    // --- State, for the page and tests ---
    CMOPFL* GetFile() const { return m_pFile; }
    CMOPFL_Session* GetSession() const;
    // The session's video collection, or null.
    CMorvexObj* GetVideos() const;
    CMOPFL_Video* GetCurrentVideo() const { return m_pCurrentVideo; }
    int GetCurrentRow() const { return m_nCurrentRow; }
    int GetPlayState() const { return m_nPlayState; }
    LONGLONG GetPosition() const { return m_nPosition; }
    LONGLONG GetDuration() const { return m_nDuration; }
    // The position the page gets a pointer to.
    LONGLONG* GetPositionPointer() { return &m_nPosition; }
    CMediaPlayer* GetPlayer() const { return m_pPlayer.get(); }
    CWnd* GetOwnerView() const { return m_pOwnerView; }
    BOOL IsAudioOnly() const { return m_bAudioOnly; }
    BOOL IsMuted() const { return m_bMuted; }
    BOOL IsInfoPanelShown() const { return m_bInfoPanelShown; }

    CGrid_PFL_VideoList m_list;
    CScrollBar m_seekBar;
    CButton m_mute;
    CButton m_panelButton;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnGraphNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnAddVideo();
    afx_msg void OnEditVideo();
    afx_msg void OnCommentVideo();
    afx_msg void OnDeleteVideo();
    afx_msg void OnDeleteAllVideos();
    void OnCancel() override;
    void OnOK() override {}

private:
    BOOL CreateGraph();
    void ReleaseGraph();
    BOOL RenderVideoFile(LPCTSTR lpszPath);
    void FitVideoWindow();
    void ShowLength();
    void ShowImageSize();
    void ShowFileInfo(LPCTSTR lpszPath);
    void ShowRate();
    void SetRate(double dRate);
    void SetStatus(UINT nId);
    void ClearInfo();
    void LoadWithState(LPCTSTR lpszPath, int nResumeState);
    // The editor in a mode on the current clip (or none), with the
    // collection put back when it ends with Cancel.
    void RunEditor(int nMode, CMOPFL_Video* pVideo);
    void SendToOwner(UINT message, WPARAM wParam);
    void LayOut(int cx, int cy);
    void HideVideoWindow();

    CWnd* m_pOwnerView;
    CMediaClock* m_pClock;
    CMOPFL* m_pFile = nullptr;
    std::unique_ptr<CMediaPlayer> m_pPlayer;
    int m_nCurrentRow = -1;
    CMOPFL_Video* m_pCurrentVideo = nullptr;
    LONGLONG m_nPosition = 0;
    LONGLONG m_nDuration = 0;
    int m_nPlayState = Stopped;
    BOOL m_bAudioOnly = FALSE;
    BOOL m_bMuted = FALSE;
    int m_nDragSavedState = Stopped;
    BOOL m_bNoDrag = TRUE;
    // Shown at the template's size; the first toggle folds it away.
    BOOL m_bInfoPanelShown = TRUE;
    BOOL m_bModeless = FALSE;
    CString m_strPath;
    std::array<CBitmap, 8> m_pictures;
    CBitmap m_bmpPanelShown;
    CBitmap m_bmpPanelHidden;
};
