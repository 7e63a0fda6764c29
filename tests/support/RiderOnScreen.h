#pragma once
// The steps a rider takes on the real screen that several tests share: the
// first-start wizard up to the task chooser, a new rider in "Personal
// data", and the program's frames found by their titles.

#include "tests/support/FirstStartWizard.h"
#include "tests/support/ProgramOnScreen.h"

#include <cctype>
#include <chrono>
#include <string>
#include <thread>
#include <utility>

namespace testsupport {

inline constexpr const char* kModelAFrameTitle = "ZENTROVA Morvex Zentrova model A";

// The mapped frame of the program whose title holds the part.
inline Window FindFrameTitled(Display* x, const std::string& part)
{
    return FindMapped(x, [&](Window window, const XWindowAttributes&) {
        const std::string title = WindowTitle(x, window);
        return title.rfind(kModelAFrameTitle, 0) == 0 && title.find(part) != std::string::npos;
    });
}

// The wizard: the language of the row (0 English, 1 Deutsch), NEXT, the
// working mode, NEXT, each once its step button turns the current step's
// orange; then the task chooser (no title; known by its size), drawn once
// the rim of MONITOR shows.
inline ::testing::AssertionResult WalkFirstStart(ProgramOnScreen& screen, int nLanguageRow, Window* pChooser)
{
    using namespace std::chrono_literals;
    Display* x = screen.X();
    Window wizard = 0;
    XWindowAttributes placed {};
    if (auto r = screen.Await("the first-start wizard", [&] { return (wizard = FindWizard(x, placed)) != 0; }, 90s); !r)
        return r;
    const auto wizardPoint = [&](double xUnits, double yUnits) {
        return std::pair{static_cast<int>(xUnits * placed.width / 518.0),
                         static_cast<int>(yUnits * placed.height / 254.0)};
    };
    const auto stepIsCurrent = [&](double yUnits) {
        int originX = 0;
        int originY = 0;
        WindowOrigin(x, wizard, &originX, &originY);
        const auto [px, py] = wizardPoint(126, yUnits);
        return ScreenPixel(x, originX + px, originY + py) == 0xEA8028u;
    };
    if (auto r = screen.Await("the wizard's language step", [&] { return stepIsCurrent(132); }, 60s); !r)
        return r;
    const auto [rowX, rowY] = wizardPoint(200, 62 + 11 * nLanguageRow);
    screen.Click(wizard, rowX, rowY);
    screen.Step("wizard language");
    const auto [nextX, nextY] = wizardPoint(460, 228);
    screen.Click(wizard, nextX, nextY);
    if (auto r = screen.Await("the wizard's working-mode step", [&] { return stepIsCurrent(164); }, 30s); !r)
        return r;
    screen.Step("wizard working mode");
    screen.Click(wizard, nextX, nextY);
    if (auto r = screen.Await("the task chooser", [&] {
            *pChooser = FindWindowOfSize(x, 749, 380);
            int originX = 0;
            int originY = 0;
            if (*pChooser != 0)
                WindowOrigin(x, *pChooser, &originX, &originY);
            return *pChooser != 0 && ScreenPixel(x, originX + 72, originY + 26) == 0x345076u;
        }, 90s);
        !r)
        return r;
    screen.Step("task chooser");
    return ::testing::AssertionSuccess();
}

// A new rider in the open "Personal data": last and first name, birth
// year, height and weight, then OK. Each field is read back through the
// clipboard: on a loaded machine keys can still reach the field focused
// before the click, so a pass that leaves any field wrong is typed again
// (each text replaces its field's whole content).
inline void EnterNewRider(ProgramOnScreen& screen, Window personalData)
{
    struct Field {
        int x, y;
        const char* text;
    };
    const Field fields[] = {{228, 74, "Novak"}, {228, 101, "Jana"}, {167, 204, "1980"}, {167, 231, "180"},
                            {167, 256, "75"}};
    bool bAllRead = false;
    for (int pass = 0; pass < 3 && !bAllRead; ++pass) {
        bAllRead = true;
        for (const Field& field : fields) {
            screen.Click(personalData, field.x, field.y);
            screen.Key(XK_a, true);
            screen.Type(field.text);
            screen.Key(XK_a, true);
            screen.Key(XK_c, true);
            // The copy reaches the clipboard a moment later: wait for it.
            // Names are kept in capitals.
            std::string wanted(field.text);
            for (char& c : wanted)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            std::string read;
            for (int i = 0; i < 20 && read != wanted; ++i) {
                read = screen.Clipboard();
                if (read != wanted)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            bAllRead = bAllRead && read == wanted;
        }
    }
    EXPECT_TRUE(bAllRead) << "a field of \"Personal data\" did not keep what was typed into it";
    screen.Step("personal data");
    screen.Click(personalData, 727, 556);
}

}  // namespace testsupport
