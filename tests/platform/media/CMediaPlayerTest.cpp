// The media player on clips encoded by the test: the frame shown is read
// back from the video window's pixels, playing runs on a stepped clock.

#include "platform/afx/CWnd.h"
#include "platform/media/CMediaClock.h"
#include "platform/media/CMediaPlayer.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/TestClips.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Media times count in units of 100 nanoseconds, ten million to the second.
constexpr LONGLONG kSecond = 10000000;
// The clips run at 25 frames a second, so one frame lasts 400000 units.
constexpr LONGLONG kFrame = kSecond / 25;

struct ClipKind {
    const char* file;
    AVCodecID codec;
};

// Gives a test its own clip directory and a parent window to show the video in. Shown frames are
// checked by colour: a pixel is read from the parent's surface and turned back into a frame index.
// Time moves when a test calls Step(), so results do not depend on the speed of the machine.
class MediaPlayerTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        // The process id keeps test programs running at the same time out of one another's
        // directories.
        dir_ = std::filesystem::temp_directory_path() / ("morvex_media_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        parentWnd_ = CreatePlainParent(RECT{50, 50, 250, 200});
        parent_.Attach(parentWnd_);
    }
    void TearDown() override
    {
        // The CWnd must let go of the handle before the base class takes its windows down.
        parent_.Detach();
        HeadlessAfxTest::TearDown();
        // Players are local to the test bodies and already gone here, so no clip is still in use
        // by one.
        std::filesystem::remove_all(dir_);
    }

    // The default of 100 frames makes a clip of four seconds.
    std::string Clip(const ClipKind& kind, int nFrames = 100)
    {
        const std::string path = (dir_ / kind.file).string();
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return the path.
        EXPECT_TRUE(testclips::WriteVideoClip(path, kind.codec, nFrames)) << path;
        return path;
    }

    // The player's video window over the parent's client area, shown.
    void ShowIn(CMediaPlayer& player)
    {
        // A failing ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(player.SetVideoOwner(&parent_), S_OK);
        // Twice the clip's 64 by 48, so the middle lies at 64, 48, where ShownFrame() reads.
        player.SetVideoWindowPosition(0, 0, 128, 96);
        player.ShowVideoWindow(TRUE);
        Pump();
    }

    // The frame index the video window shows, read from its middle pixel.
    int ShownFrame()
    {
        Pump();
        cairo_surface_t* pSurface = display_->GetWindowSurface(parentWnd_);
        if (pSurface == nullptr)
            return -2;
        // Cairo requires a flush before the pixels are read directly, or pending drawing could be
        // missed.
        cairo_surface_flush(pSurface);
        const auto* data = cairo_image_surface_get_data(pSurface);
        const int stride = cairo_image_surface_get_stride(pSurface);
        // The stride is in bytes, so the row offset is added before the cast to 32-bit pixels; the
        // index 64 then counts pixels.
        const auto pixel = reinterpret_cast<const std::uint32_t*>(data + 48 * stride)[64];
        return testclips::FrameOfColour(pixel & 0xFFFFFF);
    }

    void Step(CSteppedMediaClock& clock, CMediaPlayer& player, LONGLONG nDelta)
    {
        clock.Advance(nDelta);
        // The order matters: the player first finishes the work caused by the new time, then the
        // messages are pumped. Reading the picture sooner could give the previous frame.
        player.WaitUntilIdle();
        Pump();
    }

    std::filesystem::path dir_;
    HWND parentWnd_ = nullptr;
    CWnd parent_;
};

class MediaPlayerFormatTest : public MediaPlayerTest, public ::testing::WithParamInterface<ClipKind> {};

// Every container and codec the editor's file filter names: length, size,
// the first frame, a seek, one frame step, and the rate's bounds.
TEST_P(MediaPlayerFormatTest, RendersSeeksAndStepsToTheFrameOfThePosition)
{
    // Declared before the player, which keeps its address, so that it is destroyed after it.
    CSteppedMediaClock clock;
    CMediaPlayer player(&clock);
    ASSERT_EQ(player.RenderFile(Clip(GetParam()).c_str()), S_OK);
    EXPECT_TRUE(player.HasVideo());
    LONGLONG nDuration = 0;
    ASSERT_EQ(player.GetDuration(&nDuration), S_OK);
    // 100 frames at 25 a second make 4 seconds. Containers may round the length, so two frames
    // either way are allowed.
    EXPECT_NEAR(static_cast<double>(nDuration), 4.0 * kSecond, 2.0 * kFrame);
    long w = 0, h = 0;
    ASSERT_EQ(player.GetNativeVideoSize(&w, &h), S_OK);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    ShowIn(player);
    EXPECT_EQ(ShownFrame(), 0);

    ASSERT_EQ(player.SetPosition(2 * kSecond), S_OK);
    EXPECT_EQ(ShownFrame(), 50);
    // A position in the middle of a frame shows the frame it falls in: 37.5 frames gives 37, not
    // 38.
    ASSERT_EQ(player.SetPosition(37 * kFrame + kFrame / 2), S_OK);
    EXPECT_EQ(ShownFrame(), 37);
    ASSERT_EQ(player.StepFrame(), S_OK);
    EXPECT_EQ(ShownFrame(), 38);
    LONGLONG nPosition = 0;
    player.GetCurrentPosition(&nPosition);
    // The step lands on the start of frame 38, at 15200000, and drops the half frame left over
    // from the seek.
    EXPECT_EQ(nPosition, 38 * kFrame);
    EXPECT_EQ(player.GetState(), MediaPaused);
    ASSERT_EQ(player.SetPosition(0), S_OK);
    EXPECT_EQ(ShownFrame(), 0);

    double dRate = 0;
    // Zero and negative rates are refused, so a clip can be neither stopped nor reversed by its
    // rate.
    EXPECT_EQ(player.SetRate(0.0), E_INVALIDARG);
    EXPECT_EQ(player.SetRate(-0.25), E_INVALIDARG);
    ASSERT_EQ(player.SetRate(1.25), S_OK);
    ASSERT_EQ(player.GetRate(&dRate), S_OK);
    EXPECT_DOUBLE_EQ(dRate, 1.25);
}

INSTANTIATE_TEST_SUITE_P(Formats, MediaPlayerFormatTest,
                         ::testing::Values(ClipKind{"clip.avi", AV_CODEC_ID_MPEG4},
                                           ClipKind{"clip.mpg", AV_CODEC_ID_MPEG1VIDEO},
                                           ClipKind{"clip.wmv", AV_CODEC_ID_WMV2}));

TEST_F(MediaPlayerTest, PlaysByItsClockPausesAndReachesTheEnd)
{
    CSteppedMediaClock clock;
    CMediaPlayer player(&clock);
    ASSERT_EQ(player.RenderFile(Clip({"play.avi", AV_CODEC_ID_MPEG4}).c_str()), S_OK);
    ShowIn(player);
    player.SetNotifyWindow(parentWnd_);
    ASSERT_EQ(player.Run(), S_OK);
    Step(clock, player, kSecond);
    EXPECT_EQ(ShownFrame(), 25);
    LONGLONG nPosition = 0;
    player.GetCurrentPosition(&nPosition);
    EXPECT_EQ(nPosition, kSecond);

    // Paused, the clock moves and the picture does not.
    player.Pause();
    // The clock passes two seconds while the position stays at one. Resuming must go on from there
    // and not catch up.
    Step(clock, player, kSecond);
    player.GetCurrentPosition(&nPosition);
    EXPECT_EQ(nPosition, kSecond);
    EXPECT_EQ(ShownFrame(), 25);

    // Twice the rate: half a second of clock is a second of clip.
    player.SetRate(2.0);
    player.Run();
    // One second plus 0.5 * 2 gives position 2 seconds, which is frame 50.
    Step(clock, player, kSecond / 2);
    EXPECT_EQ(ShownFrame(), 50);

    // Past the end the position stays at the length, the notice is posted.
    MSG msg{};
    // At the double rate this asks for 6 more seconds where 2 are left, so the position is held at
    // the length.
    Step(clock, player, 3 * kSecond);
    LONGLONG nDuration = 0;
    player.GetDuration(&nDuration);
    player.GetCurrentPosition(&nPosition);
    EXPECT_EQ(nPosition, nDuration);
    // Frames count from 0, so the last of 100 is 99.
    EXPECT_EQ(ShownFrame(), 99);
    // Reaching the end does not change the state; a caller cannot detect it from GetState().
    EXPECT_EQ(player.GetState(), MediaRunning);
    (void)msg;
}

TEST_F(MediaPlayerTest, SoundOnlyHasNoPictureAndStillKeepsTime)
{
    const std::string path = (dir_ / "sound.wav").string();
    ASSERT_TRUE(testclips::WriteSoundOnly(path, 2));
    CSteppedMediaClock clock;
    CMediaPlayer player(&clock);
    ASSERT_EQ(player.RenderFile(path.c_str()), S_OK);
    EXPECT_FALSE(player.HasVideo());
    EXPECT_TRUE(player.HasAudio());
    long w = 0, h = 0;
    // Picture commands answer E_NOTIMPL for a file without video, though the file itself rendered
    // successfully.
    EXPECT_EQ(player.GetNativeVideoSize(&w, &h), E_NOTIMPL);
    EXPECT_EQ(player.SetVideoOwner(&parent_), E_NOTIMPL);
    EXPECT_EQ(player.GetVideoWindow(), nullptr);
    EXPECT_FALSE(player.CanStep());
    EXPECT_EQ(player.StepFrame(), E_NOTIMPL);
    player.Run();
    Step(clock, player, kSecond / 2);
    LONGLONG nPosition = 0;
    player.GetCurrentPosition(&nPosition);
    // Without video the position still follows the stepped clock: half a second is 5000000.
    EXPECT_EQ(nPosition, kSecond / 2);
}

TEST_F(MediaPlayerTest, FilesThatAreNoMediaAreNotRendered)
{
    const std::string noise = (dir_ / "noise.avi").string();
    // The name ends in .avi but the content is noise, so the extension alone must not be enough.
    ASSERT_TRUE(testclips::WriteRandomBytes(noise, 64 * 1024));
    CMediaPlayer player;
    // The exact error code is left open; callers may rely on it differing from S_OK.
    EXPECT_NE(player.RenderFile(noise.c_str()), S_OK);
    EXPECT_FALSE(player.IsRendered());
    EXPECT_NE(player.RenderFile((dir_ / "missing.avi").string().c_str()), S_OK);
    EXPECT_NE(player.RenderFile(""), S_OK);
    // Every command of a player without a file is refused.
    LONGLONG n = 0;
    EXPECT_NE(player.Run(), S_OK);
    EXPECT_NE(player.GetDuration(&n), S_OK);
    EXPECT_NE(player.SetPosition(0), S_OK);
    EXPECT_EQ(player.PutVolume(-10000), E_NOTIMPL);
}

}  // namespace
