#pragma once
// The child window a media player draws its current frame into, scaled to
// the window's client rectangle.

#include "platform/afx/CWnd.h"

class CMediaPlayer;

// Posted by the decoding thread when a frame is ready.
inline constexpr UINT WM_MEDIA_FRAME = 0x8000 + 0x1F0;

class CMediaVideoWindow : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    explicit CMediaVideoWindow(CMediaPlayer& player) : m_player(player) {}
    ~CMediaVideoWindow() override;

    BOOL CreateIn(CWnd* pOwner);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnFrame(WPARAM wParam, LPARAM lParam);

private:
    CMediaPlayer& m_player;
};
