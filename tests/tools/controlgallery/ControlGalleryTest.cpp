// The control gallery run as a person would: into a folder that does not
// exist yet, one picture per kind and state with the right things in it;
// a folder it cannot make stops it with a message and a failing exit code.

#include "tests/support/ControlHostTest.h"

#include "config/controls/CMOMVX_ControlFamilies.h"
#include "config/controls/CMOMVX_ControlStyle.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testsupport::ColorFromArgb;
using testsupport::PngPixels;

struct RunResult {
    int exitCode = -1;
    std::string err;
};

RunResult RunGallery(const fs::path& folder, const fs::path& scratch)
{
    const std::string out = (scratch / "stdout.txt").string();
    const std::string err = (scratch / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char program[] = MORVEX_CONTROLGALLERY;
    std::string folderArg = folder.string();
    char* argv[] = {program, folderArg.data(), nullptr};
    pid_t pid = 0;
    RunResult result;
    if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(err);
    result.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
}

class ControlGalleryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scratch_ = fs::temp_directory_path() /
                   ("controlgallery_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(scratch_);
        fs::create_directories(scratch_);
    }
    void TearDown() override
    {
        if (!HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
            fs::remove_all(scratch_);
    }

    static bool Near(COLORREF a, COLORREF b, int tolerance) { return testsupport::NearColor(a, b, tolerance); }

    fs::path scratch_;
};

TEST_F(ControlGalleryTest, WritesEveryStateOfTheTestKindIntoANewFolder)
{
    const fs::path folder = scratch_ / "new" / "shots";
    const RunResult run = RunGallery(folder, scratch_);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const COLORREF host = ColorFromArgb(CControlHostWnd::kDefaultBackground);
    const COLORREF mark = ColorFromArgb(CMorvexTestKind::kMarkColor);
    const COLORREF text = RGB(0x1F, 0x29, 0x33);
    const COLORREF bar = ColorFromArgb(CMorvexTestKind::kSampleBarColor);
    // The panel's design size 200 x 120 with a margin of 16 all round.
    const RECT control{16, 16, 216, 136};
    const POINT ground{22, 76};        // inside the left edge, clear of the text
    const POINT markAt{220, 12};       // beyond the top-right corner
    const auto isText = [&](COLORREF c) { return Near(c, text, 24); };
    const auto isBar = [&](COLORREF c) { return Near(c, bar, 10); };

    struct Expect {
        const char* file;
        bool ground;   // the panel's light ground
        bool mark;
        bool text;
        bool bar;      // the design preview's value bar
    };
    const Expect expects[] = {
        {"TestKind_normal.png", true, true, true, false},
        {"TestKind_layer1.png", true, false, false, false},
        {"TestKind_layer2.png", false, false, true, false},
        {"TestKind_layer4.png", false, true, false, false},
        {"TestKind_sample.png", true, true, true, true},
        {"TestKind_selected.png", true, true, true, false},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.file);
        const PngPixels png((folder / e.file).string());
        ASSERT_TRUE(png.Ok());
        EXPECT_EQ(png.Width(), 232);
        EXPECT_EQ(png.Height(), 152);
        EXPECT_TRUE(Near(png.At(2, 150), host, 2)) << "host colour outside the control";
        const COLORREF g = png.At(ground.x, ground.y);
        EXPECT_EQ(GetRValue(g) > 0xE0 && GetBValue(g) > 0xE0, e.ground) << std::hex << g;
        if (!e.ground) {
            EXPECT_TRUE(Near(g, host, 2)) << std::hex << g;
        }
        EXPECT_EQ(Near(png.At(markAt.x, markAt.y), mark, 8), e.mark);
        EXPECT_EQ(png.Count(control, isText) > 20, e.text);
        EXPECT_EQ(png.Count(control, isBar) > 50, e.bar);
    }

    // The selection frame lies around the control, where the normal
    // picture shows only the host (the mark's corner left out).
    const PngPixels normal((folder / "TestKind_normal.png").string());
    const PngPixels selected((folder / "TestKind_selected.png").string());
    const auto outsideControl = [&](const PngPixels& png) {
        int n = 0;
        for (int y = 0; y < png.Height(); ++y) {
            for (int x = 0; x < png.Width(); ++x) {
                const bool inside = x >= control.left && x < control.right && y >= control.top && y < control.bottom;
                const bool nearMark = x >= 196 && y < 36;
                if (!inside && !nearMark && !Near(png.At(x, y), host, 2))
                    ++n;
            }
        }
        return n;
    };
    EXPECT_EQ(outsideControl(normal), 0);
    EXPECT_GT(outsideControl(selected), 20);

    // Fitted with its aspect into twice its width: centred, the host on
    // both sides, the mark at the drawn corner.
    const PngPixels wide((folder / "TestKind_keepaspect.png").string());
    ASSERT_TRUE(wide.Ok());
    EXPECT_EQ(wide.Width(), 432);
    EXPECT_EQ(wide.Height(), 152);
    EXPECT_TRUE(Near(wide.At(60, 76), host, 2));
    EXPECT_TRUE(Near(wide.At(370, 76), host, 2));
    EXPECT_GT(GetRValue(wide.At(122, 76)), 0xE0);
    EXPECT_TRUE(Near(wide.At(320, 12), mark, 8));
}

// The colour a button look's ground ends in, from the built-in style the
// gallery dresses the button in.
COLORREF ButtonGroundEnd(const char* pszGradient)
{
    CGalleryRegistry registry;
    const CMOMVX_ControlStyle* pStyle = g_pMOMVX_ControlFamilies->GetDefaultStyle(13105);
    if (pStyle == nullptr)
        return RGB(0, 0, 0);
    const CColorGradient& fill = pStyle->GetGradient(pStyle->GetRecordDef().IndexOf(pszGradient));
    return static_cast<COLORREF>(fill.GetStopColor(fill.GetStopCount() - 1) & 0x00FFFFFF);
}

TEST_F(ControlGalleryTest, WritesTheButtonInTheLooksOfItsInputAtTwoSizes)
{
    const fs::path folder = scratch_ / "shots";
    const RunResult run = RunGallery(folder, scratch_);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    struct Look {
        const char* name;
        const char* gradient;   // of the ground it shows
        bool outlined;          // the focus outline on the panel's edge
    };
    const Look looks[] = {
        {"normal", "BackgroundGradient", false},
        {"hot", "HoverBackgroundGradient", false},
        {"pressed", "PressedBackgroundGradient", false},
        {"disabled", "DisabledBackgroundGradient", false},
        {"focused", "BackgroundGradient", true},
    };
    // The design size 100 x 28, and twice it, with a margin of 16 all round.
    for (const int scale : {1, 2}) {
        for (const Look& l : looks) {
            const std::string file = std::string("Button_") + l.name + "_x" + std::to_string(scale) + ".png";
            SCOPED_TRACE(file);
            const PngPixels png((folder / file).string());
            ASSERT_TRUE(png.Ok());
            EXPECT_EQ(png.Width(), 100 * scale + 32);
            EXPECT_EQ(png.Height(), 28 * scale + 32);
            // Low on the left, clear of the caption and the gloss.
            const COLORREF ground = png.At(16 + 10 * scale, 16 + 28 * scale - 4 * scale);
            EXPECT_TRUE(Near(ground, ButtonGroundEnd(l.gradient), 10)) << std::hex << ground;
            const COLORREF edge = png.At(16, 16 + 14 * scale);
            EXPECT_EQ(Near(edge, RGB(0x55, 0x55, 0x55), 12), l.outlined) << std::hex << edge;
            EXPECT_TRUE(Near(png.At(8, 8), ColorFromArgb(CControlHostWnd::kDefaultBackground), 2));
        }
    }
}

TEST_F(ControlGalleryTest, WritesTheCheckBoxInTheLooksInputGivesItAtTwoSizes)
{
    const fs::path folder = scratch_ / "shots";
    const RunResult run = RunGallery(folder, scratch_);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Pixels that differ from the normal picture of the same size.
    const auto changed = [](const PngPixels& a, const PngPixels& b) {
        int n = 0;
        for (int y = 0; y < a.Height(); ++y) {
            for (int x = 0; x < a.Width(); ++x)
                n += testsupport::NearColor(a.At(x, y), b.At(x, y), 3) ? 0 : 1;
        }
        return n;
    };
    // The style's design size 120 x 24, a margin of 16 all round.
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        const std::string size = "_x" + std::to_string(k) + ".png";
        const PngPixels normal((folder / ("CheckBox_normal" + size)).string());
        ASSERT_TRUE(normal.Ok());
        EXPECT_EQ(normal.Width(), 120 * k + 32);
        EXPECT_EQ(normal.Height(), 24 * k + 32);
        for (const char* look : {"hot", "pressed", "disabled", "focused"}) {
            SCOPED_TRACE(look);
            const PngPixels shot((folder / ("CheckBox_" + std::string(look) + size)).string());
            ASSERT_TRUE(shot.Ok());
            ASSERT_EQ(shot.Width(), normal.Width());
            EXPECT_GT(changed(shot, normal), 30 * k);
        }
    }
}

TEST_F(ControlGalleryTest, WritesBothScrollBarsWithThePointerOnEachPart)
{
    const fs::path folder = scratch_ / "shots";
    const RunResult run = RunGallery(folder, scratch_);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto changedIn = [](const PngPixels& a, const PngPixels& b, const RECT& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x)
                n += testsupport::NearColor(a.At(x, y), b.At(x, y), 3) ? 0 : 1;
        }
        return n;
    };
    struct Bar {
        const char* kind;
        int width;   // design size 16 x 200, turned for the horizontal one
        int height;
    };
    for (const Bar& bar : {Bar{"ScrollbarV", 16, 200}, Bar{"ScrollbarH", 200, 16}}) {
        SCOPED_TRACE(bar.kind);
        const auto load = [&](const char* look) {
            return std::make_unique<PngPixels>((folder / (std::string(bar.kind) + "_" + look + ".png")).string());
        };
        const auto normal = load("normal");
        ASSERT_TRUE(normal->Ok());
        EXPECT_EQ(normal->Width(), bar.width + 32);
        EXPECT_EQ(normal->Height(), bar.height + 32);
        // Where each look changes the picture, along the bar: the back
        // arrow, the forward arrow, the thumb at the start, the middle.
        const bool vertical = bar.height > bar.width;
        const auto along = [&](int from, int to) {
            return vertical ? RECT{16, 16 + from, 32, 16 + to} : RECT{16 + from, 16, 16 + to, 32};
        };
        struct Look {
            const char* name;
            RECT where;
        };
        const Look looks[] = {
            {"backhot", along(1, 15)},        {"backpressed", along(1, 15)},
            {"forwardhot", along(185, 199)},  {"forwardpressed", along(185, 199)},
            {"thumbhot", along(15, 30)},      {"thumbdrag", along(95, 105)},
            {"pressed_x1", along(120, 180)},  {"disabled_x1", along(100, 140)},
        };
        for (const Look& look : looks) {
            SCOPED_TRACE(look.name);
            const auto shot = load(look.name);
            ASSERT_TRUE(shot->Ok());
            ASSERT_EQ(shot->Width(), normal->Width());
            EXPECT_GT(changedIn(*shot, *normal, look.where), 20);
        }
    }
}

TEST_F(ControlGalleryTest, AFolderItCannotMakeStopsItWithAMessage)
{
    const fs::path file = scratch_ / "plain-file";
    std::ofstream(file) << "not a folder";
    for (const fs::path& folder : {file, file / "shots"}) {
        SCOPED_TRACE(folder.string());
        const RunResult run = RunGallery(folder, scratch_);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.err.find("cannot create the folder"), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(file / "shots"));
}

// The pictures are for comparing one build with another: nothing in them
// may move with the time of the run (the progress bar's stripes do, with
// the time since system start).
TEST_F(ControlGalleryTest, TwoRunsWriteTheSamePictures)
{
    const fs::path first = scratch_ / "first";
    const fs::path second = scratch_ / "second";
    ASSERT_EQ(RunGallery(first, scratch_).exitCode, 0);
    ASSERT_EQ(RunGallery(second, scratch_).exitCode, 0);
    const auto bytes = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    int nCompared = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(first)) {
        const fs::path other = second / entry.path().filename();
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_TRUE(bytes(entry.path()) == bytes(other)) << entry.path().filename();
        ++nCompared;
    }
    EXPECT_GT(nCompared, 100);
    EXPECT_TRUE(fs::exists(first / "ProgressBar_stripes_x1.png"));
}

TEST_F(ControlGalleryTest, WritesTheListPagedWithTheFocusCaretOutlinedAndClickedWithout)
{
    const fs::path folder = scratch_ / "shots";
    const RunResult run = RunGallery(folder, scratch_);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The longest line of the outline's grey along a row of pixels: the
    // caret's top and bottom edges span the rows' width.
    const auto longestOutline = [](const PngPixels& png) {
        int best = 0;
        for (int y = 0; y < png.Height(); ++y) {
            int length = 0;
            for (int x = 0; x < png.Width(); ++x) {
                length = testsupport::NearColor(png.At(x, y), RGB(0x55, 0x55, 0x55), 12) ? length + 1 : 0;
                best = std::max(best, length);
            }
        }
        return best;
    };
    struct Shot {
        const char* file;
        int minimum;   // of the longest outline; the rows are 176 wide at x1
        int maximum;
    };
    const Shot shots[] = {
        {"List_paged.png", 150, 240},
        {"List_paged_x2.png", 300, 480},
        {"List_clicked.png", 0, 20},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        const PngPixels png((folder / shot.file).string());
        ASSERT_TRUE(png.Ok());
        const int length = longestOutline(png);
        EXPECT_GE(length, shot.minimum);
        EXPECT_LE(length, shot.maximum);
    }
}

}  // namespace

TEST_F(ControlGalleryTest, WritesThePolarPlotsScenesAtTheirSizes)
{
    const fs::path folder = scratch_ / "shots";
    const RunResult run = RunGallery(folder, scratch_);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Colours of the authored polar style: the curve's inner line, the peak
    // labels; the gallery's red zone at the top of the range.
    const auto curve = [](COLORREF c) { return testsupport::NearColor(c, RGB(0x2F, 0x6F, 0xB2), 30); };
    const auto peakLabel = [](COLORREF c) { return testsupport::NearColor(c, RGB(0xA9, 0x45, 0x2F), 30); };
    // C8553D at the ring alpha 0x66 over the white plot.
    const auto redZone = [](COLORREF c) { return testsupport::NearColor(c, RGB(233, 187, 177), 8); };
    struct Scene {
        const char* file;
        int scale;   // of the design size 240 x 240, a margin of 16 all round
        bool peaks;
        bool rings;  // the outer zone ring shows beyond the curve
    };
    const Scene scenes[] = {
        {"Polar_curve_x1.png", 1, false, false},   {"Polar_curve_x2.png", 2, false, false},
        {"Polar_peaks_x1.png", 1, true, false},    {"Polar_peaks_x2.png", 2, true, false},
        {"Polar_ringsall_x1.png", 1, false, true}, {"Polar_ringsall_x2.png", 2, false, true},
        {"Polar_ringsinside_x2.png", 2, false, false},
    };
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.file);
        const PngPixels png((folder / s.file).string());
        ASSERT_TRUE(png.Ok());
        EXPECT_EQ(png.Width(), 240 * s.scale + 32);
        EXPECT_EQ(png.Height(), 240 * s.scale + 32);
        const RECT control{16, 16, 16 + 240 * s.scale, 16 + 240 * s.scale};
        EXPECT_GT(png.Count(control, curve), 200 * s.scale);
        EXPECT_EQ(png.Count(control, peakLabel) > 10 * s.scale, s.peaks);
        EXPECT_EQ(png.Count(control, redZone) > 500 * s.scale, s.rings);
    }
}
