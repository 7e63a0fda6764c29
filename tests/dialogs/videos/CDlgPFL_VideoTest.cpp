// The session video player beside the signals page of a real recall frame:
// loading, playing on a stepped clock, the page's video line and strip,
// seeking, rate, mute, the clock time, files that fail, sessions without
// clips, the refill on another session and closing.

#include "dialogs/CMorvexPFLDialogs.h"
#include "tests/dialogs/videos/VideoPlayerFixture.h"
#include "views/bars/video/CPFL_Bar_Signals_Video.h"

#include <filesystem>

namespace recallbars {
namespace {

using PlayerTest = VideoPlayerTest;

TEST_F(PlayerTest, OpensOnTheFirstClipOfTheSessionAndShowsItsFirstFrame)
{
    // Opening must load row 0 without any selection by the test, so nothing below calls GotoRow
    // before checking the clip.
    CDlgPFL_Video* pPlayer = OpenPlayer(0);
    ASSERT_NE(pPlayer, nullptr);
    ASSERT_EQ(pPlayer->m_list.GetNumberRows(), 2);
    EXPECT_EQ(CString(pPlayer->m_list.QuickGetText(0, 0)), "First");
    EXPECT_EQ(CString(pPlayer->m_list.QuickGetText(1, 1)), CString(m_second.c_str()));
    EXPECT_EQ(pPlayer->GetCurrentRow(), 0);
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_STATUS), "Ready");
    CString caption;
    pPlayer->GetWindowText(caption);
    EXPECT_EQ(caption, CString(m_first.c_str()));
    // The fixture's clips have 100 frames at 25 frames a second, hence 4 s.
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_LENGTH), "00:00:04.000");
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_IMAGE_SIZE), "64 x 48");
    CString size;
    size.Format("%lld bytes", static_cast<long long>(std::filesystem::file_size(m_first)));
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_FILE_SIZE), size);
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_RATE), "Rate:  1.00");
    EXPECT_TRUE(Enabled(*pPlayer, IDC_PFL_VP_PLAY));
    EXPECT_TRUE(Enabled(*pPlayer, IDC_PFL_VP_STEP));
    // ShownFrame decodes the middle pixel of the painted window and gives -2 without a picture, so
    // 0 proves that the first frame was really drawn.
    EXPECT_EQ(ShownFrame(*pPlayer), 0);
    // Folded: the lower panel is hidden, the list with it.
    EXPECT_FALSE(pPlayer->IsInfoPanelShown());
    EXPECT_FALSE(pPlayer->m_list.IsWindowVisible());
    // Unfolded: the list, the file information and the rate buttons.
    pPlayer->ToggleInfoPanel();
    EXPECT_TRUE(pPlayer->m_list.IsWindowVisible());
    EXPECT_TRUE(pPlayer->GetDlgItem(IDC_PFL_VP_INFO_GROUP)->IsWindowVisible());
    EXPECT_TRUE(pPlayer->GetDlgItem(IDC_PFL_VP_RATE_FASTER)->IsWindowVisible());
    Shot("video_player_panel");
    // The page took the clip's start, not the session's.
    EXPECT_DOUBLE_EQ(page_->m_dVideoStart, COleDateTime(2024, 3, 7, 9, 0, 10).m_dt);
    EXPECT_EQ(page_->m_nVideoStartMilliseconds, 0);
}

// A clip above 2 GiB (its tail sparse, past the container's end) shows its
// whole size, which a 32-bit format would turn negative.
TEST_F(PlayerTest, TheFileSizeOfAClipAboveTwoGibibytesIsShownWhole)
{
    // The clip is written whole before it is lengthened, so the container stays readable and only
    // the size on disk changes.
    const std::string big = Clip("big.avi", AV_CODEC_ID_MPEG4);
    // This is 3221225472 + 5 bytes; read as a signed 32-bit number it would be -1073741819. The
    // odd 5 bytes also show up any rounding.
    constexpr std::uintmax_t kSize = 3ull * 1024 * 1024 * 1024 + 5;
    std::filesystem::resize_file(big, kSize);
    // The file name is exchanged before OpenPlayer, because the player loads the first clip while
    // it opens.
    CMOPFL_Video* pFirst = dynamic_cast<CMOPFL_Video*>(VideosOf(Session(0))->ChildAt(0));
    ASSERT_NE(pFirst, nullptr);
    pFirst->m_strVideoFileName = big.c_str();
    CDlgPFL_Video* pPlayer = OpenPlayer(0);
    ASSERT_NE(pPlayer, nullptr);
    ASSERT_EQ(Text(*pPlayer, IDC_PFL_VP_STATUS), "Ready");
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_FILE_SIZE), "3221225477 bytes");
}

TEST_F(PlayerTest, PlayMovesThePagesLineAndTheStripsMarkerFromTheClipsStart)
{
    CDlgPFL_Video* pPlayer = OpenPlayer(0);
    ASSERT_NE(pPlayer, nullptr);
    // The marker's place is compared in pixels below, so the layout and its pending messages are
    // settled first.
    frame_->RecalcLayout();
    Pump();
    auto* pStrip = dynamic_cast<CPFL_Bar_Signals_Video*>(frame_->GetSignalsVideoBar());
    ASSERT_NE(pStrip, nullptr);
    EXPECT_TRUE(pStrip->IsShownForPage(1));

    pPlayer->Play();
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_STATUS), "Running");
    EXPECT_EQ(pPlayer->GetPlayState(), CDlgPFL_Video::Running);
    // Run moves two clocks: the media clock by 1 s, then the message clock by 100 ms, one period
    // of the position timer. Moving the media clock alone would not make that timer due.
    Run(*pPlayer, kSecond, 100);
    EXPECT_EQ(page_->m_nVideoPosition, kSecond);
    // Positions count in units of 100 ns: 10000000 units are 1 s, which is 25 frames of 400000
    // units.
    EXPECT_EQ(ShownFrame(*pPlayer), 25);
    // The clip starts 10 s (2000 samples) into the session: 1 s later is sample 2200.
    const int nMarker = pStrip->MarkerX();
    Run(*pPlayer, kSecond, 100);
    EXPECT_EQ(page_->m_nVideoPosition, 2 * kSecond);
    EXPECT_EQ(ShownFrame(*pPlayer), 50);
    EXPECT_GT(pStrip->MarkerX(), nMarker);
    // Another second is 200 samples, from 2200 to 2400. Comparing distances rather than places
    // leaves out any fixed offset between the strip and the page.
    EXPECT_EQ(page_->SampleToX(2400) - page_->SampleToX(2200), pStrip->MarkerX() - nMarker);

    pPlayer->Pause();
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_STATUS), "PAUSED");
    // Both clocks go on during the pause, and 200 ms cover two timer periods, so an unchanged
    // position comes from the pause and not from a timer that had no chance to fire.
    Run(*pPlayer, kSecond, 200);
    EXPECT_EQ(page_->m_nVideoPosition, 2 * kSecond);
    EXPECT_EQ(ShownFrame(*pPlayer), 50);

    pPlayer->Stop();
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_STATUS), "Stopped");
    // Unlike Pause, Stop goes back to the start, for the page's line as well as for the picture.
    EXPECT_EQ(page_->m_nVideoPosition, 0);
    EXPECT_EQ(ShownFrame(*pPlayer), 0);
}

TEST_F(PlayerTest, ThePressOnTheStripSeeksThePlayerToThatSample)
{
    CDlgPFL_Video* pPlayer = OpenPlayer(0);
    ASSERT_NE(pPlayer, nullptr);
    CMorvexPFLDialogs dialogs;
    CPFLDialogs* pPrevious = CPFLDialogs::Set(&dialogs);
    // Sample 2600 is 3 s into the clip, which starts at sample 2000.
    dialogs.SeekVideoPlayer(pPlayer, (2600 - 2000) * CPFL_Bar_Signals_Video::UnitsPerSample);
    // The dialogs object lives on this test's stack, so the previous one is put back before it
    // goes out of scope.
    CPFLDialogs::Set(pPrevious);
    // 600 samples at 200 a second are 3 s, and 3 x 25 gives frame 75.
    EXPECT_EQ(ShownFrame(*pPlayer), 75);
    EXPECT_EQ(page_->m_nVideoPosition, 3 * kSecond);
    EXPECT_NE(pPlayer->GetPlayState(), CDlgPFL_Video::Running);
}

TEST_F(PlayerTest, SeeksOutsideTheClipAreIgnoredAndTheSeekBarPausesOnlyWhileDragged)
{
    CDlgPFL_Video* pPlayer = OpenPlayer(0);
    ASSERT_NE(pPlayer, nullptr);
    // Starting from the middle tells an ignored seek from a clamped one: clamping would show the
    // first or the last frame instead of frame 50.
    pPlayer->SeekToPosition(2 * kSecond);
    EXPECT_EQ(ShownFrame(*pPlayer), 50);
    pPlayer->SeekToPosition(-1);
    // The first position past the end: the clip lasts 40000000 units, so this asks for 40000001.
    pPlayer->SeekToPosition(pPlayer->GetDuration() + 1);
    EXPECT_EQ(ShownFrame(*pPlayer), 50);
    EXPECT_EQ(pPlayer->GetPosition(), 2 * kSecond);

    // One frame on, exactly.
    pPlayer->StepFrame();
    EXPECT_EQ(ShownFrame(*pPlayer), 51);
    EXPECT_EQ(pPlayer->GetPosition(), 51 * kFrame);

    pPlayer->Play();
    // The bar counts in hundredths of the clip, not in frames. They agree here only because the
    // clip has 100 frames: 25 is a quarter of 4 s, so 1 s, or frame 25.
    pPlayer->OnSeekBar(SB_THUMBTRACK, 25);
    EXPECT_EQ(pPlayer->GetPlayer()->GetState(), MediaPaused);
    EXPECT_EQ(ShownFrame(*pPlayer), 25);
    pPlayer->OnSeekBar(SB_THUMBTRACK, 50);
    EXPECT_EQ(pPlayer->GetPlayer()->GetState(), MediaPaused);
    // The end of the drag carries position 0, which must not be taken as a seek: the clip resumes
    // from the last tracked place, 50 hundredths or 2 s.
    pPlayer->OnSeekBar(SB_ENDSCROLL, 0);
    EXPECT_EQ(pPlayer->GetPlayer()->GetState(), MediaRunning);
    EXPECT_EQ(page_->m_nVideoPosition, 2 * kSecond);

    // The same drag from a paused clip: letting go restores the state before the drag and does not
    // simply start playing.
    pPlayer->Pause();
    pPlayer->OnSeekBar(SB_THUMBTRACK, 75);
    pPlayer->OnSeekBar(SB_ENDSCROLL, 0);
    EXPECT_EQ(pPlayer->GetPlayer()->GetState(), MediaPaused);
    EXPECT_EQ(ShownFrame(*pPlayer), 75);
}

TEST_F(PlayerTest, TheClockTimeCarriesTheClipsMillisecondsAcrossTheWholeClip)
{
    // 10800 frames at one a second give three hours from few frames. Such positions reach
    // 108000000000 units, far beyond 32 bits.
    const std::string hours = Clip("hours.avi", AV_CODEC_ID_MPEG4, 3 * 3600, 1);
    CMOPFL_Video* pLong = AddClip(Session(1), "Hours", hours, COleDateTime(2024, 3, 7, 10, 0, 0), 800);
    ASSERT_NE(pLong, nullptr);
    CDlgPFL_Video* pPlayer = OpenPlayer(1);
    ASSERT_NE(pPlayer, nullptr);
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_LENGTH), "03:00:00.000");
    // The clip starts 800 ms past 10:00:00, so half a second into it the clock reads 1.3 s past
    // the hour.
    pPlayer->ShowMediaTime(kSecond / 2);
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_TIME), "10:00:01.300");
    struct Case {
        LONGLONG nPosition;
        const char* text;
    };
    // The first case is 59.2 s + 0.8 s, which must carry into the next minute and not show 60
    // seconds or 1000 ms. The second stays just below the hour, the third passes noon, and the
    // last is 10799.199 s + 0.8 s, the final millisecond before 13:00.
    for (const Case& c : {Case{59 * kSecond + 2000000, "10:01:00.000"}, Case{3599 * kSecond, "10:59:59.800"},
                          Case{7200 * kSecond + 1500000, "12:00:00.950"},
                          Case{10799 * kSecond + 1990000, "12:59:59.999"}}) {
        pPlayer->ShowMediaTime(c.nPosition);
        EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_TIME), c.text) << c.nPosition;
    }
    // Seeking far into it shows that clock time and the seek bar there.
    pPlayer->SeekToPosition(9000 * kSecond);
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_TIME), "12:30:00.800");
    // 9000 s of 10800 s are 83.3 hundredths of the clip.
    EXPECT_EQ(pPlayer->m_seekBar.GetScrollPos(), 83);
}

TEST_F(PlayerTest, TheRateStepsByAQuarterAndShowsWhatThePlayerTookMuteStaysForTheNextClip)
{
    CDlgPFL_Video* pPlayer = OpenPlayer(0);
    ASSERT_NE(pPlayer, nullptr);
    pPlayer->SetFasterRate();
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_RATE), "Rate:  1.25");
    pPlayer->SetNormalRate();
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_RATE), "Rate:  1.00");
    // The fourth step repeats 0.25: another quarter less would be a rate of 0, so the rate stays
    // at its lowest step.
    for (const char* expected : {"Rate:  0.75", "Rate:  0.50", "Rate:  0.25", "Rate:  0.25"}) {
        pPlayer->SetSlowerRate();
        EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_RATE), expected);
    }
    // The label is only text; the player itself is asked whether it runs at that rate.
    double dRate = 0;
    pPlayer->GetPlayer()->GetRate(&dRate);
    EXPECT_DOUBLE_EQ(dRate, 0.25);

    pPlayer->ToggleMute();
    EXPECT_TRUE(pPlayer->IsMuted());
    // Moving the grid's row is what changes the clip here, as it would for a user; the pump lets
    // the messages of the change run.
    pPlayer->m_list.GotoRow(1, FALSE, -1);
    Pump();
    EXPECT_EQ(pPlayer->GetCurrentRow(), 1);
    EXPECT_TRUE(pPlayer->IsMuted());
    EXPECT_EQ(pPlayer->m_mute.GetCheck(), BST_CHECKED);
    // Each clip opens at its own speed.
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_RATE), "Rate:  1.00");
}

TEST_F(PlayerTest, AClipRunningGoesOnRunningInTheNextAndTheSameRowDoesNotReload)
{
    CDlgPFL_Video* pPlayer = OpenPlayer(0);
    ASSERT_NE(pPlayer, nullptr);
    CMediaPlayer* pFirstPlayer = pPlayer->GetPlayer();
    // Choosing the current row again must keep the same player object, since a reload would lose
    // the position and the play state.
    pPlayer->SelectVideoFromGrid(0);
    EXPECT_EQ(pPlayer->GetPlayer(), pFirstPlayer);
    pPlayer->Play();
    // The clip is changed while running, without a Pause or Stop, and no second Play follows: the
    // new clip has to take over the running state.
    pPlayer->m_list.GotoRow(1, FALSE, -1);
    Pump();
    EXPECT_EQ(pPlayer->GetCurrentVideo()->m_strVideoName, "Second");
    EXPECT_EQ(pPlayer->GetPlayState(), CDlgPFL_Video::Running);
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_STATUS), "Running");
    EXPECT_DOUBLE_EQ(page_->m_dVideoStart, COleDateTime(2024, 3, 7, 9, 0, 30).m_dt);
    // The half second is handed over apart from the date, which holds whole seconds here.
    EXPECT_EQ(page_->m_nVideoStartMilliseconds, 500);
}

TEST_F(PlayerTest, AFileThatIsNoVideoFailsAndTheListStaysUsable)
{
    const std::string noise = (m_dir / "noise.avi").string();
    ASSERT_TRUE(testclips::WriteRandomBytes(noise, 32 * 1024));
    // The clip is added before the player opens, so that the list has it as row 2, after the
    // fixture's two.
    AddClip(Session(0), "Noise", noise, COleDateTime(2024, 3, 7, 9, 0, 0), 0);
    CDlgPFL_Video* pPlayer = OpenPlayer(0);
    ASSERT_NE(pPlayer, nullptr);
    pPlayer->m_list.GotoRow(2, FALSE, -1);
    Pump();
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_STATUS), "File failed to render!");
    EXPECT_FALSE(Enabled(*pPlayer, IDC_PFL_VP_PLAY));
    // A failed load leaves no player object, so the commands that follow must cope with a null
    // one.
    EXPECT_EQ(pPlayer->GetPlayer(), nullptr);
    pPlayer->Play();
    pPlayer->SeekToPosition(kSecond);
    EXPECT_EQ(pPlayer->GetPlayState(), CDlgPFL_Video::Stopped);
    // Going back to a good clip must clear the failure: status, buttons and picture all recover.
    pPlayer->m_list.GotoRow(0, FALSE, -1);
    Pump();
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_STATUS), "Ready");
    EXPECT_TRUE(Enabled(*pPlayer, IDC_PFL_VP_PLAY));
    EXPECT_EQ(ShownFrame(*pPlayer), 0);
}

TEST_F(PlayerTest, ASoundOnlyClipPlaysWithoutPictureOrImageSize)
{
    CDlgPFL_Video* pPlayer = OpenPlayer(2);
    ASSERT_NE(pPlayer, nullptr);
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_STATUS), "Ready");
    EXPECT_TRUE(pPlayer->IsAudioOnly());
    // Without a video window there is no frame to check, so this test follows the page's position
    // and the clock time instead.
    EXPECT_EQ(pPlayer->GetPlayer()->GetVideoWindow(), nullptr);
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_IMAGE_SIZE), "");
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_LENGTH), "00:00:02.000");
    EXPECT_FALSE(Enabled(*pPlayer, IDC_PFL_VP_STEP));
    pPlayer->Play();
    Run(*pPlayer, kSecond / 2, 100);
    EXPECT_EQ(page_->m_nVideoPosition, kSecond / 2);
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_TIME), "11:00:00.500");
}

TEST_F(PlayerTest, ASessionWithoutClipsShowsNothingAndEveryCommandDoesNothing)
{
    CDlgPFL_Video* pPlayer = OpenPlayer(1);
    ASSERT_NE(pPlayer, nullptr);
    EXPECT_EQ(pPlayer->m_list.GetNumberRows(), 0);
    EXPECT_EQ(pPlayer->GetCurrentVideo(), nullptr);
    // Time passes after each command, so that a timer started by mistake would fire and show
    // itself in the checks below.
    for (auto command : {&CDlgPFL_Video::Play, &CDlgPFL_Video::Pause, &CDlgPFL_Video::Stop,
                         &CDlgPFL_Video::StepFrame, &CDlgPFL_Video::SetFasterRate}) {
        (pPlayer->*command)();
        Run(*pPlayer, kSecond, 100);
    }
    pPlayer->SeekToPosition(kSecond);
    EXPECT_EQ(pPlayer->GetPlayState(), CDlgPFL_Video::Stopped);
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_TIME), "");
    EXPECT_EQ(page_->m_nVideoPosition, 0);
}

TEST_F(PlayerTest, AnotherSessionRefillsTheListAndCloseHandsThePlayerBackToThePage)
{
    CMorvexPFLDialogs dialogs;
    CPFLDialogs* pPrevious = CPFLDialogs::Set(&dialogs);
    CDlgPFL_Video* pPlayer = OpenPlayer(0);
    ASSERT_NE(pPlayer, nullptr);
    // The page's session is changed before the broadcast, so that whoever handles the update finds
    // the new session already there.
    page_->m_pSession = Session(2);
    BroadcastUpdate(FALSE, -1, -1, UPD_SESSION_SELECTED);
    Pump();
    ASSERT_EQ(pPlayer->m_list.GetNumberRows(), 1);
    EXPECT_EQ(pPlayer->GetCurrentVideo()->m_strVideoName, "Sound");

    // Close: the page is told with 2 and destroys the window; the strip goes.
    pPlayer->SendMessage(WM_COMMAND, IDCANCEL, 0);
    Pump();
    // Closing takes away the window, but the object is still read here, so it has to outlive its
    // window.
    EXPECT_EQ(pPlayer->GetSafeHwnd(), nullptr);
    auto* pStrip = dynamic_cast<CPFL_Bar_Signals_Video*>(frame_->GetSignalsVideoBar());
    // The strip may be gone altogether or merely hidden for this page; both count as closed.
    if (pStrip != nullptr) {
        EXPECT_FALSE(pStrip->IsShownForPage(1));
    }
    CPFLDialogs::Set(pPrevious);
}

}  // namespace
}  // namespace recallbars
