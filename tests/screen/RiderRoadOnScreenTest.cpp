// A rider's road through the built program on its real screen: a first
// start in Deutsch whose menu bar reads German, and in English a new rider
// riding the simulated model-A bike twice (each ride a file of his), the
// live signals, AMG and POL pages drawing during the first, its recall
// through OPN with every page holding content, and its report printed to a
// PDF that names him and his power. Each step's screenshot is kept under
// the build's Testing/screen folder.

#include <gtest/gtest.h>

#include "tests/support/ProgramOnScreen.h"
#include "tests/support/RiderOnScreen.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::ProgramOnScreen;

using testsupport::FindFrameTitled;

// A window's title as the toolkit gives it in UTF-8 (WM_NAME cannot carry
// every letter).
std::string Utf8Title(Display* x, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    std::string title;
    if (XGetWindowProperty(x, window, XInternAtom(x, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(x, "UTF8_STRING", False), &type, &format, &count, &after, &value) == Success &&
        value != nullptr) {
        title.assign(reinterpret_cast<const char*>(value), count);
        XFree(value);
    }
    return title;
}

// Pixels of a rectangle of the screen that the test accepts.
template <class Accept>
int CountPixels(Display* x, int left, int top, int width, int height, Accept accept)
{
    XImage* image = XGetImage(x, DefaultRootWindow(x), left, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0;
    int n = 0;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            n += accept(static_cast<std::uint32_t>(XGetPixel(image, px, py) & 0xFFFFFF)) ? 1 : 0;
    XDestroyImage(image);
    return n;
}

// The text of a PDF as pdftotext reads it; empty while it cannot.
std::string PdfText(const std::filesystem::path& pdf)
{
    const std::filesystem::path out = pdf.string() + ".txt";
    const std::string command = "pdftotext -layout '" + pdf.string() + "' '" + out.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return {};
    std::ifstream in(out);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A number within the range on a line that names power.
bool HasPowerBetween(const std::string& text, double low, double high)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find("ower") == std::string::npos)
            continue;
        for (size_t i = 0; i < line.size(); ++i) {
            if (std::isdigit(static_cast<unsigned char>(line[i])) == 0 ||
                (i > 0 && (std::isdigit(static_cast<unsigned char>(line[i - 1])) != 0 || line[i - 1] == '.')))
                continue;
            const double value = std::strtod(line.c_str() + i, nullptr);
            if (value >= low && value <= high)
                return true;
        }
    }
    return false;
}

// A colour of its own, neither a grey of the backgrounds, grids and texts
// nor their anti-aliased edges.
bool IsChromatic(std::uint32_t colour)
{
    const int r = static_cast<int>(colour >> 16 & 0xFF);
    const int g = static_cast<int>(colour >> 8 & 0xFF);
    const int b = static_cast<int>(colour & 0xFF);
    return std::max({r, g, b}) - std::min({r, g, b}) > 80;
}

// The personal files of the rider in the folder, oldest first (their names
// carry the time they were made).
std::vector<std::filesystem::path> RiderFiles(const std::filesystem::path& folder, const std::string& rider)
{
    std::vector<std::filesystem::path> files;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        if (entry.path().extension() == ".pdb" && entry.path().filename().string().find(rider) != std::string::npos)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The German first start: the wizard's Deutsch row, then the main frame's
// menu bar in German: Alt+X opens "E&xtras" (English has no such key), and
// "&Datei"'s third item opens the chooser under its German title.
TEST(RiderRoadOnScreenTest, AFirstStartInDeutschGivesTheMainFrameAGermanMenuBar)
{
    ProgramOnScreen screen(MORVEX_SCREEN_ARTEFACTS "/RiderRoadOnScreenTest.German");
    std::string why;
    if (!screen.StartScreen(&why))
        GTEST_SKIP() << why;
    Display* x = screen.X();
    ASSERT_TRUE(screen.MakeWorkingDirectory(MORVEX_SOURCE_DIR "/scripts/workdir", MORVEX_STAGING_DIR));
    ASSERT_TRUE(screen.StartProgram(MORVEX_PROGRAM));
    Window chooser = 0;
    ASSERT_TRUE(testsupport::WalkFirstStart(screen, 1, &chooser));
    screen.Key(XK_Escape);
    Window frame = 0;
    ASSERT_TRUE(screen.AwaitWindow(testsupport::kModelAFrameTitle, &frame, 30s));
    ASSERT_TRUE(screen.Await("the end of the task chooser",
                             [&] { return testsupport::FindWindowOfSize(x, 749, 380) == 0; }, 30s));
    screen.Step("main frame");
    XSetInputFocus(x, frame, RevertToParent, CurrentTime);
    const auto menuShown = [&] {
        return testsupport::FindMapped(x, [](Window, const XWindowAttributes& attributes) {
                   return attributes.override_redirect != 0 && attributes.width > 100 && attributes.height > 100;
               }) != 0;
    };
    testsupport::FakeKeyCode(x, XKeysymToKeycode(x, XK_x), XKeysymToKeycode(x, XK_Alt_L));
    EXPECT_TRUE(screen.Await("the menu \"Extras\" opened by Alt+X", menuShown, 20s));
    screen.Step("Extras");
    screen.Key(XK_Escape);
    screen.Key(XK_Escape);
    ASSERT_TRUE(screen.Await("the menu closed", [&] { return !menuShown(); }, 20s));
    testsupport::FakeKeyCode(x, XKeysymToKeycode(x, XK_d), XKeysymToKeycode(x, XK_Alt_L));
    EXPECT_TRUE(screen.Await("the menu \"Datei\" opened by Alt+D", menuShown, 20s));
    screen.Step("Datei");
    screen.Key(XK_Down);
    screen.Key(XK_Down);
    screen.Key(XK_Return);
    EXPECT_TRUE(screen.Await("the chooser \"Persönliche Datei öffnen\"", [&] {
        return testsupport::FindMapped(x, [&](Window window, const XWindowAttributes&) {
                   return Utf8Title(x, window) == "Persönliche Datei öffnen";
               }) != 0;
    }, 30s));
    screen.Step("Persoenliche Datei oeffnen");
}

// The rider's road in English: two rides of a new rider on the simulated
// bike, each into a file of its own, the first recalled on every page and
// its report printed to PDF.
TEST(RiderRoadOnScreenTest, ARiderRidesTwiceRecallsHisRideOnEveryPageAndPrintsItsReport)
{
    ProgramOnScreen screen(MORVEX_SCREEN_ARTEFACTS "/RiderRoadOnScreenTest");
    std::string why;
    if (!screen.StartScreen(&why))
        GTEST_SKIP() << why;
    Display* x = screen.X();
    const Window root = DefaultRootWindow(x);
    const std::filesystem::path personalFiles = screen.WorkingDirectory() / "PersonalFiles";
    ASSERT_TRUE(screen.MakeWorkingDirectory(MORVEX_SOURCE_DIR "/scripts/workdir", MORVEX_STAGING_DIR));
    // Some 700 W at 90 rpm.
    ASSERT_TRUE(screen.StartBikeA(MORVEX_BIKESIM_A,
                                  {"--serial", "22000001", "--ride", MORVEX_SOURCE_DIR "/tests/screen/data/ride-700w.txt"}));
    ASSERT_TRUE(screen.StartProgram(MORVEX_PROGRAM));
    Window chooser = 0;
    ASSERT_TRUE(testsupport::WalkFirstStart(screen, 0, &chooser));

    // A new rider.
    screen.Click(chooser, 72, 162);
    Window personalData = 0;
    ASSERT_TRUE(screen.AwaitWindow("Personal data", &personalData, 60s));
    testsupport::EnterNewRider(screen, personalData);
    ASSERT_TRUE(screen.Await("the monitor window", [&] { return FindFrameTitled(x, "[Monitor - ") != 0; }, 60s));
    screen.Step("monitor");

    const auto pixelsOf = [&](std::uint32_t colour, int left, int top, int width, int height) {
        return CountPixels(x, left, top, width, height, [&](std::uint32_t c) { return c == colour; });
    };
    const auto chromaticPixels = [&](int left, int top, int width, int height) {
        return CountPixels(x, left, top, width, height, IsChromatic);
    };
    // The live page's traces, in the colours of the staged device signals
    // shown: force red, heart rate purple.
    constexpr std::uint32_t kForce = 0xFF0000u;
    constexpr std::uint32_t kHeartRate = 0xC000C0u;
    // A page's content where the page draws it; the check names the step.
    const auto expectContent = [&](const std::string& page, const std::function<bool()>& holds) {
        EXPECT_TRUE(screen.Await(page + "'s content", holds, 10s));
    };

    // The first ride, 20 s: the live signals, AMG and POL pages each draw.
    screen.Click(root, 31, 60);
    const auto rideStart = std::chrono::steady_clock::now();
    screen.Step("riding SIG");
    expectContent("the live signals page", [&] {
        return pixelsOf(kForce, 55, 90, 1530, 605) > 300 && pixelsOf(kHeartRate, 55, 90, 1530, 605) > 300;
    });
    // A live page's area changes all the time: its tile, pressed once the
    // page shows, tells that the content checked is the page's own.
    const auto areaDigest = [&](int left, int top, int width, int height) {
        std::uint64_t digest = 1469598103934665603ull;
        CountPixels(x, left, top, width, height, [&](std::uint32_t c) {
            digest = (digest ^ c) * 1099511628211ull;
            return false;
        });
        return digest;
    };
    const auto livePage = [&](const char* name, int tileX, const std::function<bool()>& holds) {
        const std::uint64_t tile = areaDigest(tileX - 18, 45, 36, 30);
        screen.Click(root, tileX, 60);
        expectContent(std::string("the live ") + name + " page",
                      [&] { return areaDigest(tileX - 18, 45, 36, 30) != tile && holds(); });
        screen.Step(std::string("riding ") + name);
    };
    livePage("AMG", 218, [&] { return chromaticPixels(10, 115, 1570, 580) > 200; });
    livePage("POL", 303, [&] { return pixelsOf(kForce, 10, 115, 1570, 600) > 200; });
    screen.Click(root, 174, 60);
    std::this_thread::sleep_until(rideStart + 20s);
    screen.Step("riding 20 s");

    // Stop, save, close; the monitor's file is kept without its mark.
    const auto stopSaveClose = [&] {
        screen.Key(XK_F6);
        screen.Step("stopped");
        const std::vector<std::filesystem::path> files = RiderFiles(personalFiles, "NOVAK_JANA");
        ASSERT_FALSE(files.empty());
        const auto before = std::filesystem::last_write_time(files.back());
        screen.Key(XK_s, true);
        ASSERT_TRUE(screen.Await("the save", [&] { return std::filesystem::last_write_time(files.back()) != before; },
                                 30s));
        screen.Step("saved");
        screen.Click(root, 16, 27);
        screen.Click(root, 50, 226);
        ASSERT_TRUE(screen.Await("the end of the monitor window", [&] { return FindFrameTitled(x, "[Monitor - ") == 0; },
                                 30s));
        ASSERT_TRUE(screen.Await("the end of the file's mark", [&] {
            return !std::filesystem::exists(files.back().string() + ".riding");
        }, 30s));
        screen.Step("closed");
    };
    ASSERT_NO_FATAL_FAILURE(stopSaveClose());
    ASSERT_EQ(RiderFiles(personalFiles, "NOVAK_JANA").size(), 1u);

    // MON again: the rider is listed, one click takes him.
    screen.Click(root, 31, 60);
    ASSERT_TRUE(screen.AwaitWindow("Personal data", &personalData, 60s));
    screen.Step("personal data again");
    screen.Click(root, 518, 554);
    screen.Click(personalData, 228, 74);
    screen.Key(XK_a, true);
    screen.Key(XK_c, true);
    std::string lastName;
    EXPECT_TRUE(screen.Await("the listed rider's last name", [&] {
        lastName = screen.Clipboard();
        return lastName == "NOVAK" || lastName == "Novak";
    }, 20s)) << "the last name reads \"" << lastName << "\"";
    screen.Step("rider taken");
    screen.Click(personalData, 727, 556);
    ASSERT_TRUE(screen.Await("the monitor window of the same rider",
                             [&] { return FindFrameTitled(x, "[Monitor - Device: Zentrova model A; NOVAK JANA") != 0; },
                             60s));
    // The second ride goes into a new file of his.
    ASSERT_TRUE(screen.Await("the rider's second file", [&] { return RiderFiles(personalFiles, "NOVAK_JANA").size() == 2; },
                             30s));
    screen.Click(root, 31, 60);
    screen.Step("second ride");
    expectContent("the live signals page of the second ride",
                  [&] { return pixelsOf(kForce, 55, 90, 1530, 605) > 300; });
    std::this_thread::sleep_until(std::chrono::steady_clock::now() + 5s);
    ASSERT_NO_FATAL_FAILURE(stopSaveClose());

    // The first ride recalled through OPN and the file chooser.
    const std::filesystem::path first = RiderFiles(personalFiles, "NOVAK_JANA").front();
    screen.Click(root, 123, 60);
    Window dialog = 0;
    ASSERT_TRUE(screen.AwaitWindow("Open personal file", &dialog, 60s));
    screen.Step("open personal file");
    screen.Key(XK_l, true);
    screen.Type(first.string());
    screen.Key(XK_Return);
    ASSERT_TRUE(screen.Await("the recalled file", [&] { return FindFrameTitled(x, "[Name: NOVAK JANA") != 0; }, 60s));
    screen.Step("recall SIG");
    expectContent("the recalled signals page", [&] {
        return pixelsOf(kForce, 260, 150, 1320, 560) > 300 && pixelsOf(kHeartRate, 260, 150, 1320, 560) > 300;
    });
    // The shortcut the page menus show opens the export over the page.
    screen.Key(XK_e, true);
    ASSERT_TRUE(screen.AwaitWindow("Export to ASCII", &dialog, 30s));
    screen.Step("Ctrl+E export");
    screen.Key(XK_Escape);
    ASSERT_TRUE(screen.AwaitWindowGone("Export to ASCII", 30s));
    // The pages' tiles and where each draws its plot.
    // Their tiles and how many coloured pixels each plot holds at least:
    // AMX marks each stroke with a point, and a steady ride's strokes
    // share a few.
    struct RecallPage {
        const char* name;
        int tileX;
        int nPixels;
    };
    // A page's check waits for the page area to change first: the content
    // of the page shown before would pass it too.
    const auto pageArea = [&] { return areaDigest(0, 80, 1600, 700); };
    for (const RecallPage& page : {RecallPage{"AMS", 209, 100}, RecallPage{"AMG", 252, 100},
                                   RecallPage{"AMX", 295, 1}, RecallPage{"XY", 381, 100}}) {
        const std::uint64_t before = pageArea();
        screen.Click(root, page.tileX, 60);
        expectContent(std::string("the recalled ") + page.name + " page", [&] {
            return pageArea() != before && chromaticPixels(210, 125, 1370, 600) >= page.nPixels;
        });
        screen.Step(std::string("recall ") + page.name);
    }
    screen.Click(root, 338, 60);
    screen.Step("recall POL");
    expectContent("the recalled POL page", [&] { return pixelsOf(kForce, 210, 125, 1370, 620) > 300; });
    screen.Click(root, 166, 60);
    screen.Step("recall REP");
    expectContent("the recalled REP page", [&] {
        return CountPixels(x, 40, 150, 800, 350, [](std::uint32_t c) { return (c & 0xFFFFFF) < 0x404040u; }) > 1000;
    });

    // File > Print... on the "PDF file" printer, to a file of the test's.
    const std::filesystem::path pdf = screen.Home() / "report.pdf";
    screen.Click(root, 16, 27);
    screen.Click(root, 52, 225);
    ASSERT_TRUE(screen.AwaitWindow("Print", &dialog, 30s));
    screen.Step("print");
    screen.Key(XK_Return);
    ASSERT_TRUE(screen.AwaitWindow("Save As", &dialog, 30s));
    screen.Key(XK_a, true);
    screen.Type(pdf.string());
    screen.Step("save as");
    // Save, at the chooser's lower right corner, until the chooser takes
    // the name (it holds a name typed moments ago back for its completion).
    XWindowAttributes saveAs {};
    XGetWindowAttributes(x, dialog, &saveAs);
    ASSERT_TRUE(screen.Await("the chooser's end on Save", [&] {
        if (testsupport::FindMappedWindow(x, "Save As") == 0)
            return true;
        screen.Click(dialog, saveAs.width - 50, saveAs.height - 26);
        return false;
    }, 30s));
    ASSERT_TRUE(screen.Await("the printed report", [&] { return std::filesystem::exists(pdf); }, 60s));
    ASSERT_TRUE(screen.Await("the report's text", [&] { return !PdfText(pdf).empty(); }, 60s));
    screen.Step("printed");
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("NOVAK"), std::string::npos) << text;
    EXPECT_TRUE(HasPowerBetween(text, 600, 800)) << text;
}

} // namespace
