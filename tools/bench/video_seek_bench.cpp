// Seeks into a three-hour clip (MPEG-4 in .avi, 64 x 48, 25 frames per
// second, a key frame every 10 s) until the frame of the position is shown
// in the player's video window on the headless display. Run by hand; prints
// the times. "--minutes N" makes the clip shorter (the first encode of
// three hours takes a while); the clip is kept under the temp folder.

#include "platform/afx/CWnd.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/media/CMediaPlayer.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "tests/support/TestClips.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv)
{
    int nMinutes = 180;
    // A later "--minutes" overrides an earlier one. Text that is no number gives 0 from atoi and
    // is raised to 1, so the clip has at least 1500 frames.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--minutes") == 0)
            nMinutes = std::max(1, std::atoi(argv[i + 1]));
    const int nFrames = nMinutes * 60 * 25;
    // The length is part of the name, so a kept clip is reused for the same number of minutes and
    // a run with another length encodes its own.
    const auto path = std::filesystem::temp_directory_path() / ("morvex_seek_bench_" + std::to_string(nMinutes) + ".avi");
    if (!std::filesystem::exists(path)) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!testclips::WriteVideoClip(path.string(), AV_CODEC_ID_MPEG4, nFrames, 25, 64, 48, 250)) {
            std::fprintf(stderr, "the clip could not be written\n");
            return 1;
        }
        std::printf("clip of %d min written in %.0f ms\n", nMinutes, Ms(std::chrono::steady_clock::now() - t0));
    }
    SetDisplay(std::make_unique<CHeadlessDisplay>());
    HWND parent = ::CreateWindowEx(0, "STATIC", "bench", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr,
                                   nullptr, nullptr);
    int nResult = 0;
    {
        // The inner block ends the player and the owner before the window they draw in is
        // destroyed below.
        CWnd owner;
        owner.Attach(parent);
        CMediaPlayer player;
        auto t0 = std::chrono::steady_clock::now();
        if (player.RenderFile(path.string().c_str()) != S_OK) {
            std::fprintf(stderr, "the clip does not render\n");
            owner.Detach();
            return 1;
        }
        player.SetVideoOwner(&owner);
        player.SetVideoWindowPosition(0, 0, 320, 240);
        player.ShowVideoWindow(TRUE);
        // Rendering and showing post messages; the pump handles them, so the printed time includes
        // the first paint.
        user::PumpMessagesUntilIdle();
        std::printf("open and first frame: %.1f ms\n", Ms(std::chrono::steady_clock::now() - t0));
        LONGLONG nDuration = 0;
        player.GetDuration(&nDuration);
        // A fixed seed gives the same 50 positions on each run over the same clip, which keeps two
        // runs comparable.
        std::mt19937 random(7);
        std::vector<double> times;
        int nWrong = 0;
        for (int i = 0; i < 50; ++i) {
            // Positions count 100 ns units, so 400000 is one frame of 40 ms. Frame 1000 lies at
            // 400000000, which is 40 s, and each position falls on a frame's start.
            const LONGLONG nPosition = static_cast<LONGLONG>(random() % static_cast<unsigned>(nDuration / 400000)) * 400000;
            t0 = std::chrono::steady_clock::now();
            player.SetPosition(nPosition);
            user::PumpMessagesUntilIdle();
            times.push_back(Ms(std::chrono::steady_clock::now() - t0));
            const auto* pFrame = player.GetShownFrame();
            // The colour tells the frame number modulo 512: for frame 1000 the expected value is
            // 488.
            const int nExpected = static_cast<int>(nPosition / 400000) % 512;
            if (pFrame == nullptr ||
                testclips::FrameOfColour(pFrame->pixels[pFrame->pixels.size() / 2] & 0xFFFFFF) != nExpected)
                ++nWrong;
        }
        // Sorted, the 50 times give the upper median at index 25 and the 90% value at index 45.
        std::sort(times.begin(), times.end());
        std::printf("seek to a frame of %lld s of clip, 50 positions: median %.1f ms, 90%% %.1f ms, max %.1f ms%s\n",
                    static_cast<long long>(nDuration / 10000000), times[25], times[45], times.back(),
                    nWrong == 0 ? "" : " (wrong frames!)");
        // The exit code is 0 when each seek showed its frame and the slowest took at most 200 ms,
        // so a script can use the result.
        nResult = nWrong == 0 && times.back() <= 200.0 ? 0 : 1;
        // The window was created by hand and is destroyed by hand, so the wrapper lets go of it
        // first.
        owner.Detach();
    }
    ::DestroyWindow(parent);
    return nResult;
}
