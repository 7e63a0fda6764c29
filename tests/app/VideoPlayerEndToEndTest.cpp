// The session video player in the real main frame: an hour recorded from
// the simulated model-A bike through the monitor road, its session given
// two clips before the save (written as [VIDEOS] rows), opened by its keys
// as recall. The page's command opens the player; it plays on a stepped
// clock; the strip above the page seeks it; the editor renames a clip and
// the saved file opens again with the edited rows.

#include "dialogs/CMorvexPFLDialogs.h"
#include "dialogs/videos/CDlgPFL_EditVideos.h"
#include "dialogs/videos/CDlgPFL_Video.h"
#include "platform/media/CMediaClock.h"
#include "platform/media/CMediaPlayer.h"
#include "platform/user/Timers.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_Videos.h"
#include "tests/app/RecordedHourFixture.h"
#include "tests/support/DaoQueryRows.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestClips.h"
#include "views/bars/video/CPFL_Bar_Signals_Video.h"
#include "views/pages/signals/CPFL_View_Signals.h"

#include <cairo.h>

#include <cstdlib>

#include <filesystem>
#include <tuple>

namespace {

// Media time counts in units of 100 ns, so ten million make one second.
constexpr LONGLONG kSecond = 10000000;
constexpr UINT kVideoCommand = 2799;
constexpr UINT kSaveCommand = 2774;
// The first clip starts 5 s (1000 samples) after the session.
constexpr int kFirstClipSample = 1000;

using VideoRow = std::tuple<int, std::string, std::string, int, double, int>;

// SetUp builds a recorded file with two clips; each test then calls OpenRecorded before anything
// else, because Player and Strip go through the page and frame pointers it sets. Time moves on two
// separate clocks, the media clock for the picture and the message clock for the player's timer,
// and Play steps both.
class VideoPlayerEndToEndTest : public RecordedHourTest {
protected:
    void SetUp() override
    {
        RecordedHourTest::SetUp();
        // A fatal failure in the base class only leaves its own SetUp, so without this check the
        // steps below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        m_pPreviousDialogs = CPFLDialogs::Set(&m_dialogs);
        // Handed over before a player exists, since it applies to those opened afterwards.
        CDlgPFL_Video::SetClockForNewPlayers(&m_clock);
        ASSERT_TRUE(m_driver.CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        // MORVEX_TRIAL_DIR keeps the clips and a copy of the file there, for a look in the program.
        const char* pszTrial = std::getenv("MORVEX_TRIAL_DIR");
        const std::filesystem::path folder(pszTrial != nullptr ? pszTrial : PersonalFilesDirectory.GetString());
        m_first = (folder / "start.avi").string();
        m_second = (folder / "later.mpg").string();
        // 100 frames at 25 a second make the four seconds that the first test reads as the clip's
        // length.
        ASSERT_TRUE(testclips::WriteVideoClip(m_first, AV_CODEC_ID_MPEG4, 100));
        ASSERT_TRUE(testclips::WriteVideoClip(m_second, AV_CODEC_ID_MPEG1VIDEO, 50));
        const CString path = testsupport::NewModelAPersonalFile("Videos.pdb");
        testsupport::RecordRide(path, 6000, {});
        // The clips as rows of the file, as an older program version stored them.
        {
            CDaoDatabase file;
            file.Open(path, FALSE, TRUE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
            const auto sessions = DaoQueryRows(file, "SELECT ID, StartDate FROM Sessions");
            // Closed before the inserts, which open the file again by its path.
            file.Close();
            ASSERT_EQ(sessions.size(), 1u);
            // The row comes as "ID|StartDate", with the date as a number of days, so both halves
            // are parsed as numbers.
            const std::size_t bar = sessions[0].find('|');
            m_nSessionId = std::stoi(sessions[0].substr(0, bar));
            m_start = COleDateTime(std::stod(sessions[0].substr(bar + 1)));
        }
        auto insert = [&](int nId, const char* name, const std::string& clip, double dStart, int nMs) {
            CString sql;
            // Ten decimals of a day are about 9 microseconds, so the start time keeps its seconds
            // when written as text.
            sql.Format("INSERT INTO VIDEOS (ID, Name, VideoFileName, SessionID, StartDateTime, StartTimeMiliseconds, "
                       "Comment) VALUES (%d, '%s', '%s', %d, %.10f, %d, '')",
                       nId, name, clip.c_str(), m_nSessionId, dStart, nMs);
            testsupport::ExecuteInFile(path, sql);
        };
        // Five seconds as a fraction of a day; at 200 samples a second this is sample 1000, the
        // value of kFirstClipSample.
        insert(1, "Start", m_first, m_start.m_dt + 5.0 / 86400.0, 0);
        // Milliseconds have a column of their own: this clip starts 20 s and 250 ms after the
        // session.
        insert(2, "Later", m_second, m_start.m_dt + 20.0 / 86400.0, 250);
        // Copied only now, so that the copy has the clips' rows too.
        if (pszTrial != nullptr)
            std::filesystem::copy_file(path.GetString(), folder / "Videos.pdb",
                                       std::filesystem::copy_options::overwrite_existing);
        // The name under which the second test finds the file after closing it, which need not be
        // "Videos.pdb".
        m_strClosedName = AfxPathFileName(testsupport::StandardPathOf(path));
    }
    void TearDown() override
    {
        // SetUp may have ended before the driver's window was created.
        if (m_driver.GetSafeHwnd() != nullptr)
            m_driver.DestroyWindow();
        user::SetManualMessageClock(false);
        // m_clock dies with the fixture, so no later player may be given it.
        CDlgPFL_Video::SetClockForNewPlayers(nullptr);
        CPFLDialogs::Set(m_pPreviousDialogs);
        RecordedHourTest::TearDown();
    }

    // Opened by its keys (the chooser runs on real timers); then the
    // player's position timer goes by the manual message clock.
    bool OpenRecorded(const CString& strName = "Videos.pdb")
    {
        // A second call in the same test finds the manual clock still on from the first, and the
        // chooser would then wait for timers that never fire.
        user::SetManualMessageClock(false);
        m_pFrame = OpenByKeys(strName);
        user::SetManualMessageClock(true);
        if (m_pFrame == nullptr)
            return false;
        m_pDocument = m_pFrame->GetActiveDocument();
        m_pPage = dynamic_cast<CPFL_View_Signals*>(m_pFrame->GetSignalsView());
        return m_pPage != nullptr && m_pPage->m_pSession != nullptr;
    }
    CDlgPFL_Video* Player() const { return dynamic_cast<CDlgPFL_Video*>(m_pPage->m_pVideoPlayer); }
    CPFL_Bar_Signals_Video* Strip() const
    {
        return dynamic_cast<CPFL_Bar_Signals_Video*>(m_pFrame->GetSignalsVideoBar());
    }

    // Plays nDelta of media time and then lets the message clock run on by ms. The two need not
    // agree: Play(kSecond, 100) shows a second of clip but gives the position timer only 100 ms.
    void Play(LONGLONG nDelta, DWORD ms)
    {
        m_clock.Advance(nDelta);
        // The player must have finished its work for the new time before the timer runs, or the
        // position and the picture could still be the old ones.
        if (Player() != nullptr && Player()->GetPlayer() != nullptr)
            Player()->GetPlayer()->WaitUntilIdle();
        Pump();
        user::AdvanceMessageClock(ms);
        Idle();
    }

    // The frame index the player shows (its picture's middle pixel).
    int ShownFrame()
    {
        // Pending paints must reach the surface before its pixels are read.
        Pump();
        CDlgPFL_Video* pPlayer = Player();
        CWnd* pVideo = pPlayer != nullptr && pPlayer->GetPlayer() != nullptr ? pPlayer->GetPlayer()->GetVideoWindow()
                                                                              : nullptr;
        // -2 is no frame number, so a missing player or picture fails any comparison with an
        // expected frame.
        if (pVideo == nullptr)
            return -2;
        CRect rect;
        pVideo->GetWindowRect(&rect);
        const RECT surface = GetHeadlessDisplay()->SurfaceRect(pPlayer->GetSafeHwnd());
        cairo_surface_t* pSurface = GetHeadlessDisplay()->GetWindowSurface(pPlayer->GetSafeHwnd());
        // Cairo asks for a flush before the pixels are read directly, so that pending drawing is
        // in them.
        cairo_surface_flush(pSurface);
        const auto* data = cairo_image_surface_get_data(pSurface);
        const int stride = cairo_image_surface_get_stride(pSurface);
        // Both rectangles are in screen coordinates; subtracting the surface's corner gives the
        // pixel inside the surface.
        const int x = rect.CenterPoint().x - surface.left;
        const int y = rect.CenterPoint().y - surface.top;
        // The stride counts bytes, so the line is found on the byte pointer and only then is x
        // counted in 32-bit pixels. The mask drops the top byte and leaves the colour.
        return testclips::FrameOfColour(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFF);
    }

    static CString Text(CWnd& dialog, int nId)
    {
        CString text;
        dialog.GetDlgItemText(nId, text);
        return text;
    }

    // Reads the rows from the file itself, not from the open document, so the document has to be
    // saved and closed before.
    static std::vector<VideoRow> StoredRows(const CString& path)
    {
        CDaoDatabase file;
        file.Open(path, FALSE, TRUE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        std::vector<VideoRow> rows;
        for (const std::string& row : DaoQueryRows(file, "SELECT ID, Name, VideoFileName, SessionID, StartDateTime, "
                                                         "StartTimeMiliseconds FROM VIDEOS ORDER BY ID")) {
            std::vector<std::string> cells;
            std::size_t from = 0;
            for (std::size_t bar; (bar = row.find('|', from)) != std::string::npos; from = bar + 1)
                cells.push_back(row.substr(from, bar - from));
            // The last cell has no bar after it: of six cells the loop takes five and this line
            // the sixth.
            cells.push_back(row.substr(from));
            // A row that splits into another number of cells is left out and shows up as a wrong
            // row count in the test.
            if (cells.size() == 6)
                rows.emplace_back(std::stoi(cells[0]), cells[1], cells[2], std::stoi(cells[3]), std::stod(cells[4]),
                                  std::stoi(cells[5]));
        }
        file.Close();
        return rows;
    }

    CMorvexPFLDialogs m_dialogs;
    CPFLDialogs* m_pPreviousDialogs = nullptr;
    CSteppedMediaClock m_clock;
    testsupport::CModalDriver m_driver;
    std::string m_first;
    std::string m_second;
    COleDateTime m_start;
    int m_nSessionId = 0;
    CString m_strClosedName;
    CDocument* m_pDocument = nullptr;
    CPFL_CldFrm* m_pFrame = nullptr;
    CPFL_View_Signals* m_pPage = nullptr;
};

TEST_F(VideoPlayerEndToEndTest, ThePagesCommandOpensThePlayerThatPlaysAndSeeksWithThePageAndTheStrip)
{
    ASSERT_TRUE(OpenRecorded());
    m_pPage->SendMessage(WM_COMMAND, kVideoCommand);
    Idle();
    CDlgPFL_Video* pPlayer = Player();
    ASSERT_NE(pPlayer, nullptr);
    EXPECT_TRUE(pPlayer->IsWindowVisible());
    ASSERT_EQ(pPlayer->m_list.GetNumberRows(), 2);
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_STATUS), "Ready");
    CString caption;
    pPlayer->GetWindowText(caption);
    EXPECT_EQ(caption, CString(m_first.c_str()));
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_LENGTH), "00:00:04.000");
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_IMAGE_SIZE), "64 x 48");
    // The first picture is there before anything has been played.
    EXPECT_EQ(ShownFrame(), 0);
    CPFL_Bar_Signals_Video* pStrip = Strip();
    ASSERT_NE(pStrip, nullptr);
    EXPECT_TRUE(pStrip->IsWindowVisible());
    Shot("video_player_opened.png");

    pPlayer->Play();
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_STATUS), "Running");
    Play(kSecond, 100);
    EXPECT_EQ(m_pPage->m_nVideoPosition, kSecond);
    EXPECT_EQ(ShownFrame(), 25);
    // Comparing two marker positions cancels the strip's offset from the page. From 1 s to 2 s of
    // clip the marker goes from sample 1200 to 1400.
    const int nMarker = pStrip->MarkerX();
    Play(kSecond, 100);
    EXPECT_EQ(m_pPage->m_nVideoPosition, 2 * kSecond);
    // A second of clip is 200 samples of the page.
    EXPECT_EQ(pStrip->MarkerX() - nMarker, m_pPage->SampleToX(kFirstClipSample + 400) -
                                               m_pPage->SampleToX(kFirstClipSample + 200));
    pPlayer->Pause();
    EXPECT_EQ(Text(*pPlayer, IDC_PFL_VP_STATUS), "PAUSED");
    Shot("video_player_paused.png");

    // A press on the strip seeks to the sample under it.
    const int nSample = kFirstClipSample + 600;
    // Sample 1600 lies 600 samples after the clip's start, which is 3 s. The strip's left offset
    // turns the page's x into the strip's.
    EXPECT_TRUE(pStrip->SeekToX(m_pPage->SampleToX(nSample) + pStrip->m_nLeftOffset));
    Pump();
    // Pixels are coarser than media time, so 0.2 s either way is allowed, which is the 5 frames
    // allowed around frame 75 below.
    EXPECT_NEAR(static_cast<double>(m_pPage->m_nVideoPosition), 3.0 * kSecond, 0.2 * kSecond);
    const int nFrame = ShownFrame();
    EXPECT_NEAR(nFrame, 75, 5);

    pPlayer->Stop();
    EXPECT_EQ(ShownFrame(), 0);

    // Close: the page destroys the player and the strip goes.
    pPlayer->SendMessage(WM_COMMAND, IDCANCEL, 0);
    Idle();
    // Either the page has dropped its pointer or the window behind it is gone; both count as
    // closed.
    EXPECT_EQ(Player() == nullptr || Player()->GetSafeHwnd() == nullptr, true);
    m_pFrame->RecalcLayout();
    Idle();
    EXPECT_FALSE(pStrip->IsWindowVisible());
}

TEST_F(VideoPlayerEndToEndTest, ARenamedAndMovedClipIsSavedAsItsVideosRowAndOpensAgain)
{
    ASSERT_TRUE(OpenRecorded());
    // The session must keep the ID it had in the file, because the stored clips refer to it.
    const int nSessionId = m_nSessionId;
    EXPECT_EQ(m_pPage->m_pSession->m_nID, nSessionId);
    m_pPage->SendMessage(WM_COMMAND, kVideoCommand);
    Idle();
    CDlgPFL_Video* pPlayer = Player();
    ASSERT_NE(pPlayer, nullptr);
    m_driver.Arm(" Edit videos", [&](HWND hDialog) {
        auto* pEditor = dynamic_cast<CDlgPFL_EditVideos*>(CWnd::FromHandlePermanent(hDialog));
        ASSERT_NE(pEditor, nullptr);
        user::AdvanceMessageClock(100);
        Pump();
        pEditor->SetDlgItemText(IDC_PFL_EV_NAME, "Warm-up");
        // One step of -1 moves the start later by a millisecond, from 0 to 1, as the stored row
        // and the reopened player must show.
        pEditor->SpinTime(-1);
        Shot("videos_editor.png");
        pEditor->SendMessage(WM_COMMAND, IDOK, 0);
    });
    pPlayer->SendMessage(WM_COMMAND, ID_PFL_VIDEO_EDIT, 0);
    Idle();
    EXPECT_TRUE(m_driver.Ran());
    EXPECT_EQ(CString(pPlayer->m_list.QuickGetText(0, 0)), "Warm-up");

    m_pPage->SendMessage(WM_COMMAND, kSaveCommand);
    Idle();
    // Closing after the save makes the file free to be read by StoredRows and opened again.
    CloseNow(m_pDocument);
    const CString path = CString(PersonalFilesDirectory) + m_strClosedName;
    // Only the first clip was edited; the second is compared too, to show that the edit did not
    // touch it.
    const std::vector<VideoRow> expected = {
        {1, "Warm-up", m_first, nSessionId, COleDateTime(m_start.m_dt + 5.0 / 86400.0).m_dt, 1},
        {2, "Later", m_second, nSessionId, COleDateTime(m_start.m_dt + 20.0 / 86400.0).m_dt, 250},
    };
    const auto rows = StoredRows(path);
    ASSERT_EQ(rows.size(), 2u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(std::get<0>(rows[i]), std::get<0>(expected[i]));
        EXPECT_EQ(std::get<1>(rows[i]), std::get<1>(expected[i]));
        EXPECT_EQ(std::get<2>(rows[i]), std::get<2>(expected[i]));
        EXPECT_EQ(std::get<3>(rows[i]), std::get<3>(expected[i]));
        // Dates are floating-point days, so half a second of difference is allowed; the
        // milliseconds are compared exactly in their own column.
        EXPECT_NEAR(std::get<4>(rows[i]), std::get<4>(expected[i]), 0.5 / 86400.0);
        EXPECT_EQ(std::get<5>(rows[i]), std::get<5>(expected[i]));
    }
    // Opening again sets new document, frame and page pointers, so the player is fetched anew
    // below.
    ASSERT_TRUE(OpenRecorded(m_strClosedName));
    m_pPage->SendMessage(WM_COMMAND, kVideoCommand);
    Idle();
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(CString(Player()->m_list.QuickGetText(0, 0)), "Warm-up");
    EXPECT_EQ(Player()->GetCurrentVideo()->m_nStartTimeMiliseconds, 1);
}

}  // namespace
