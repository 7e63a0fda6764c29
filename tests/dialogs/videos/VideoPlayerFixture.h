#pragma once
// The session video player over the signals page of a real recall frame
// (three recorded sessions starting 09:00, 10:00 and 11:00), its clips
// encoded by the test: session 0 has "First" (MPEG-4, .avi) and "Second"
// (MPEG-1, .mpg), session 1 none, session 2 a sound-only clip. The player
// runs on a stepped clock and the manual message clock.

#include "dialogs/videos/CDlgPFL_Video.h"
#include "platform/media/CMediaClock.h"
#include "platform/media/CMediaPlayer.h"
#include "platform/user/Timers.h"
#include "session/CMOPFL_Videos.h"
#include "tests/support/TestClips.h"
#include "tests/views/bars/RecallBarsFixture.h"

#include <cairo.h>

namespace recallbars {

class VideoPlayerTest : public RecallBarsTest {
protected:
    static constexpr LONGLONG kSecond = 10000000;
    static constexpr LONGLONG kFrame = kSecond / 25;

    void SetUp() override
    {
        RecallBarsTest::SetUp();
        if (HasFatalFailure())
            return;
        user::SetManualMessageClock(true);
        m_pPreviousUi = AfxSetUiServices(&m_ui);
        m_dir = std::filesystem::temp_directory_path() / ("morvex_player_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        m_first = Clip("first.avi", AV_CODEC_ID_MPEG4);
        m_second = Clip("second.mpg", AV_CODEC_ID_MPEG1VIDEO);
        m_sound = (m_dir / "sound.wav").string();
        ASSERT_TRUE(testclips::WriteSoundOnly(m_sound, 2));
        AddClip(Session(0), "First", m_first, COleDateTime(2024, 3, 7, 9, 0, 10), 0);
        AddClip(Session(0), "Second", m_second, COleDateTime(2024, 3, 7, 9, 0, 30), 500);
        AddClip(Session(2), "Sound", m_sound, COleDateTime(2024, 3, 7, 11, 0, 0), 0);
    }
    void TearDown() override
    {
        if (page_ != nullptr && page_->m_pVideoPlayer != nullptr) {
            delete page_->m_pVideoPlayer;
            page_->m_pVideoPlayer = nullptr;
        }
        AfxSetUiServices(m_pPreviousUi);
        user::SetManualMessageClock(false);
        RecallBarsTest::TearDown();
        std::filesystem::remove_all(m_dir);
    }

    std::string Clip(const char* name, AVCodecID codec, int nFrames = 100, int nFps = 25)
    {
        const std::string path = (m_dir / name).string();
        EXPECT_TRUE(testclips::WriteVideoClip(path, codec, nFrames, nFps)) << path;
        return path;
    }

    static CMorvexObj* VideosOf(CMOPFL_Session* pSession)
    {
        const CMOID id(CMOPFL_Videos::TypeId, 9);
        return pSession->FindDescendant(&id);
    }

    CMOPFL_Video* AddClip(CMOPFL_Session* pSession, const char* name, const std::string& path,
                          const COleDateTime& start, int nMilliseconds)
    {
        CMorvexObj* pVideos = VideosOf(pSession);
        EXPECT_NE(pVideos, nullptr);
        if (pVideos == nullptr)
            return nullptr;
        auto* pVideo = dynamic_cast<CMOPFL_Video*>(CreateObjectByTypeId(5082, name));
        EXPECT_NE(pVideo, nullptr);
        if (pVideo == nullptr)
            return nullptr;
        pVideos->InsertChild(pVideo, -1, TRUE);
        pVideo->Init(nullptr);
        pVideo->m_nID = static_cast<short>(GetMaxVideoId(file_) + 1);
        pVideo->m_strVideoName = name;
        pVideo->m_strVideoFileName = path.c_str();
        pVideo->m_nSessionID = static_cast<short>(pSession->m_nID);
        pVideo->m_StartDateTime = start;
        pVideo->m_nStartTimeMiliseconds = static_cast<short>(nMilliseconds);
        return pVideo;
    }

    // The frame of session n with the player open over its page, as the
    // page's command makes it.
    CDlgPFL_Video* OpenPlayer(int nSession = 0)
    {
        if (OpenFrame(nSession) == nullptr || page_ == nullptr)
            return nullptr;
        auto* pPlayer = new CDlgPFL_Video(page_, &m_clock);
        if (!pPlayer->Create(CDlgPFL_Video::IDD, page_)) {
            delete pPlayer;
            return nullptr;
        }
        pPlayer->SetModeless(TRUE);
        pPlayer->ShowWindow(SW_SHOW);
        page_->m_pVideoPlayer = pPlayer;
        Pump();
        return pPlayer;
    }

    // The clock on by nDelta, the player's thread caught up, then the
    // message clock on by ms (the position timer fires each 100 ms).
    void Run(CDlgPFL_Video& player, LONGLONG nDelta, DWORD ms)
    {
        m_clock.Advance(nDelta);
        if (player.GetPlayer() != nullptr)
            player.GetPlayer()->WaitUntilIdle();
        Pump();
        user::AdvanceMessageClock(ms);
        Pump();
    }

    // The frame index the player's picture shows, from its middle pixel;
    // -2 without a picture.
    static int ShownFrame(CDlgPFL_Video& player)
    {
        Pump();
        CWnd* pVideo = player.GetPlayer() != nullptr ? player.GetPlayer()->GetVideoWindow() : nullptr;
        if (pVideo == nullptr || !pVideo->IsWindowVisible())
            return -2;
        CRect rect;
        pVideo->GetWindowRect(&rect);
        const RECT surface = GetHeadlessDisplay()->SurfaceRect(player.GetSafeHwnd());
        cairo_surface_t* pSurface = GetHeadlessDisplay()->GetWindowSurface(player.GetSafeHwnd());
        if (pSurface == nullptr)
            return -2;
        cairo_surface_flush(pSurface);
        const int x = rect.CenterPoint().x - surface.left;
        const int y = rect.CenterPoint().y - surface.top;
        const auto* data = cairo_image_surface_get_data(pSurface);
        const int stride = cairo_image_surface_get_stride(pSurface);
        return testclips::FrameOfColour(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFF);
    }

    static CString Text(CWnd& dialog, int nId)
    {
        CString text;
        dialog.GetDlgItemText(nId, text);
        return text;
    }
    static bool Enabled(CWnd& dialog, int nId) { return dialog.GetDlgItem(nId)->IsWindowEnabled() != FALSE; }

    CSteppedMediaClock m_clock;
    CRecordingUiServices m_ui;
    CUiServices* m_pPreviousUi = nullptr;
    std::filesystem::path m_dir;
    std::string m_first;
    std::string m_second;
    std::string m_sound;
};

}  // namespace recallbars
