/*
 * Paints the pictures of an intro screen in code: one background and, in two looks each, the task
 * buttons, the exit button and the logo button. IntroPictures holds the table of tasks; for each
 * it fetches the word once and has TaskButton paint it with kStandard and with kAlternate. A
 * button gets its own SampledCanvas and is built from back to front, panel, pictogram, text, since
 * later shapes cover earlier ones; Reduced then yields the image. A pictogram knows only a centre
 * and a Look, so one function can serve buttons of different widths.
 */
#include "tools/icongen/IntroPictures.h"

#include "tools/icongen/SampledCanvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

namespace icongen {

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kNavy{27, 45, 70};
constexpr Rgb kEdge{70, 96, 132};
constexpr Rgb kPale{176, 190, 210};
constexpr Rgb kAccent{234, 128, 40};
constexpr Rgb kBlack{24, 24, 24};

// The intro's client area, in pixels.
constexpr int kPictureWidth = 749;
constexpr int kPictureHeight = 380;
constexpr int kTaskHeight = 271;
constexpr int kFootHeight = 65;

// The colours of one look of a button.
struct Look {
    Rgb fill;
    Rgb rim;
    // Solid parts of the pictograms. Their details are cut into them with `fill`, so the two
    // colours must contrast.
    Rgb ink;
    Rgb label;
};
constexpr Look kStandard{{40, 64, 96}, {52, 80, 118}, kPale, kWhite};
// The accent rim is also the mark of this look: TaskButton compares `rim` with kAccent to pick the
// colour of the bar at its foot.
constexpr Look kAlternate{{58, 90, 132}, kAccent, kWhite, kWhite};

using Pictogram = std::function<void(SampledCanvas&, double centreX, const Look&)>;

// The raised panel every button draws on.
void Panel(SampledCanvas& c, int width, int height, const Look& look)
{
    // The rim is a whole filled shape; the fill laid over it two pixels further in leaves a border
    // 2 wide. The outermost pixel stays navy all round.
    c.RoundRect(1, 1, width - 2, height - 2, 9, look.rim);
    c.RoundRect(3, 3, width - 6, height - 6, 7.5, look.fill);
}

void CentredText(SampledCanvas& c, double centreX, double top, const std::string& text, double scale, Rgb colour)
{
    c.Text(centreX - SampledCanvas::TextWidth(text, scale) / 2, top, text, scale, colour);
}

// A database: a cylinder of three discs.
void Cylinder(SampledCanvas& c, double cx, double top, double rx, double height, const Look& look)
{
    const double ry = rx / 3;
    // Bottom disc and rectangle form one silhouette. The top disc has to come last, because it
    // lies over the rectangle's upper edge.
    c.Ellipse({cx, top + height}, rx, ry, look.ink);
    c.Rect(cx - rx, top, 2 * rx, height, look.ink);
    for (int band = 1; band <= 2; ++band) {
        const double y = top + height * band / 3;
        // The ink disc, 2.5 higher, covers the fill disc except for a thin curve along its lower
        // edge, which reads as a gap in the stack.
        c.Ellipse({cx, y}, rx, ry, look.fill);
        c.Ellipse({cx, y - 2.5}, rx, ry, look.ink);
    }
    c.Ellipse({cx, top}, rx, ry, look.fill);
    c.Ellipse({cx, top}, rx - 2, ry - 1.5, look.ink);
}

// The chequered flag on its pole.
void Flag(SampledCanvas& c, double left, double top, double width, double height)
{
    c.Line({left - 2, top}, {left - 2, top + height * 2.1}, 3.5, kWhite);
    c.Shade(left, top, width, height, [](double u, double v) {
        // 6.3 is about two pi, so the squares ripple through one full wave across the flag.
        const double wave = std::sin(u * 6.3) * 0.08;
        const int col = static_cast<int>(u * 6);
        // The + 4 and - 4 make the cast round down for values just below zero. At u = 0.75, v = 0
        // the wave is about -0.08: 3.68 becomes 3 and the row -1, so with column 4 the square is
        // white. A plain cast would give row 0 and merge it with the black square below.
        const int row = static_cast<int>((v + wave) * 4 + 4) - 4;
        return (col + row) % 2 == 0 ? kBlack : kWhite;
    });
}

void Monitor(SampledCanvas& c, double cx, const Look& look)
{
    c.RoundRect(cx - 36, 60, 72, 52, 6, look.ink);
    c.RoundRect(cx - 32, 64, 64, 44, 3, look.fill);
    // The curve spans cx - 27 to cx + 27 and so stays inside the screen, which reaches 32 to each
    // side.
    c.Polyline({{cx - 27, 88}, {cx - 13, 88}, {cx - 8, 76}, {cx - 1, 101}, {cx + 6, 80}, {cx + 11, 88}, {cx + 27, 88}},
               3, kAccent);
    c.Rect(cx - 5, 112, 10, 10, look.ink);
    c.RoundRect(cx - 20, 121, 40, 6, 3, look.ink);
}

void RecallFromDatabase(SampledCanvas& c, double cx, const Look& look)
{
    Cylinder(c, cx, 66, 30, 54, look);
    c.Polyline({{cx + 20, 122}, {cx + 32, 134}, {cx + 44, 122}}, 3.5, kAccent);
    c.Line({cx + 32, 96}, {cx + 32, 133}, 3.5, kAccent);
}

void RecallFromFile(SampledCanvas& c, double cx, const Look& look)
{
    const double left = cx - 26, top = 58, width = 52, height = 70, fold = 14;
    // Two rectangles make the page and leave its upper right corner, 14 x 14, free for the fold.
    c.Rect(left, top, width - fold, height, look.ink);
    c.Rect(left + width - fold, top + fold, fold, height - fold, look.ink);
    // Where u > v, towards the outer corner, the panel's colour makes the page look cut off; the
    // other half is the paper turned down.
    c.Shade(left + width - fold, top, fold, fold, [&](double u, double v) { return u > v ? look.fill : kPale; });
    for (int line = 0; line < 4; ++line)
        c.Rect(left + 8, top + 24 + line * 10, line == 3 ? 22 : 36, 3, look.fill);
    c.Circle({cx + 22, top + height}, 12, kAccent);
    c.Polyline({{cx + 16, top + height + 1}, {cx + 21, top + height + 6}, {cx + 28, top + height - 5}}, 3, kWhite);
}

// The look is ignored: the flag is black and white in both.
void Race(SampledCanvas& c, double cx, const Look&)
{
    Flag(c, cx - 24, 62, 54, 34);
}

void RecallRaceFromDatabase(SampledCanvas& c, double cx, const Look& look)
{
    Cylinder(c, cx - 10, 78, 26, 46, look);
    // Painted after the cylinder so that the pole stands in front of it: the pole is at cx + 10,
    // and the cylinder reaches to cx + 16.
    Flag(c, cx + 12, 56, 32, 20);
}

void Transfer(SampledCanvas& c, double cx, const Look& look)
{
    // The bike's console, an arrow, the computer.
    c.RoundRect(cx - 46, 70, 30, 44, 5, look.ink);
    c.RoundRect(cx - 41, 75, 20, 14, 2, look.fill);
    c.Circle({cx - 31, 102}, 4.5, look.fill);
    c.RoundRect(cx + 6, 66, 42, 32, 4, look.ink);
    c.Rect(cx + 10, 70, 34, 24, look.fill);
    c.Rect(cx + 24, 98, 6, 8, look.ink);
    c.RoundRect(cx + 14, 105, 26, 5, 2.5, look.ink);
    c.Line({cx - 12, 92}, {cx + 2, 92}, 3.5, kAccent);
    c.Polyline({{cx - 4, 84}, {cx + 3, 92}, {cx - 4, 100}}, 3.5, kAccent);
}

constexpr double kTaskScale = 1.8;

// The task's name in lines that fit the button, word by word.
std::vector<std::string> Wrapped(const std::string& text, int width)
{
    // Six pixels stay free on each side: a button 118 wide has room for 106.
    const double room = width - 12;
    std::vector<std::string> lines;
    std::string word;
    const auto add = [&] {
        if (word.empty())
            return;
        // A word joins the current line only if the line still fits with it; otherwise it starts a
        // new line, unmeasured.
        if (!lines.empty() && SampledCanvas::TextWidth(lines.back() + " " + word, kTaskScale) <= room)
            lines.back() += " " + word;
        else
            lines.push_back(word);
        word.clear();
    };
    // The added space flushes the last word. Repeated spaces do no harm, as `add` skips an empty
    // word.
    for (const char c : text + " ") {
        if (c == ' ')
            add();
        else
            word += c;
    }
    // Joined lines were measured above, so a line that fails here is a single word too wide for
    // the button. Words are not split.
    for (const std::string& line : lines) {
        if (SampledCanvas::TextWidth(line, kTaskScale) > room)
            throw std::runtime_error("the intro's \"" + line + "\" is wider than its button");
    }
    return lines;
}

Image TaskButton(int width, const std::string& name, const Pictogram& pictogram, const Look& look)
{
    SampledCanvas c(width, kTaskHeight, kNavy);
    Panel(c, width, kTaskHeight, look);
    const double cx = width / 2.0;
    pictogram(c, cx, look);
    const std::vector<std::string> label = Wrapped(name, width);
    constexpr double kScale = kTaskScale;
    constexpr double kLine = 7 * kScale + 7;
    // The block is centred on y = 190 with a line pitch of 19.6: one line starts at 180.2, two
    // lines at 170.4 and 190.
    const double top = 190 - kLine * static_cast<double>(label.size()) / 2;
    for (std::size_t i = 0; i < label.size(); ++i)
        CentredText(c, cx, top + kLine * static_cast<double>(i), label[i], kScale, look.label);
    c.RoundRect(cx - 18, kTaskHeight - 28, 36, 3, 1.5, look.rim == kAccent ? kAccent : look.ink);
    return c.Reduced();
}

Image ExitButton(const std::string& word, const Look& look)
{
    constexpr int kWidth = 139;
    SampledCanvas c(kWidth, kFootHeight, kNavy);
    Panel(c, kWidth, kFootHeight, look);
    // A door left open, and the way out.
    c.Rect(22, 16, 22, 34, look.ink);
    c.Rect(25, 19, 16, 31, look.fill);
    c.Line({30, 33}, {50, 33}, 3.5, kAccent);
    c.Polyline({{44, 26}, {51, 33}, {44, 40}}, 3.5, kAccent);
    // Right of the door, smaller when the word is long.
    const double room = kWidth - 8 - 60;
    // Rounded down to a tenth, so the word never outgrows the room of 71 through rounding. A word
    // 30 wide at scale 1 gives 2.36 and thus 2.3; a short one stops at 3.
    const double scale = std::min(3.0, std::floor(room / SampledCanvas::TextWidth(word, 1) * 10) / 10);
    const double width = SampledCanvas::TextWidth(word, scale);
    // The text starts at 66 if it can, and moves left, to 60 at most, to keep 8 pixels free on the
    // right. At a width of 69 it starts at 62.
    c.Text(std::max(60.0, std::min(66.0, kWidth - 8 - width)), (kFootHeight - 7 * scale) / 2.0, word, scale,
           look.label);
    return c.Reduced();
}

Image LogoButton(const Look& look)
{
    constexpr int kWidth = 147;
    SampledCanvas c(kWidth, kFootHeight, kNavy);
    Panel(c, kWidth, kFootHeight, look);
    c.Circle({28, kFootHeight / 2.0}, 16, kAccent);
    // A Z from y = 24 to 41, centred like the circle on 32.5.
    c.Polyline({{20, 24}, {36, 24}, {20, 41}, {36, 41}}, 3.5, kWhite);
    c.Text(52, 20, "ZENTROVA", 1.6, look.label);
    c.Text(52, 37, "WWW", 1.2, look.ink);
    return c.Reduced();
}

Image Background(const PictureWords& words)
{
    SampledCanvas c(kPictureWidth, kPictureHeight, kNavy);
    c.Rect(0, 0, kPictureWidth, 1, kEdge);
    c.Rect(0, kPictureHeight - 1, kPictureWidth, 1, kEdge);
    c.Rect(0, 0, 1, kPictureHeight, kEdge);
    c.Rect(kPictureWidth - 1, 0, 1, kPictureHeight, kEdge);
    c.Text(17, 8, "ZENTROVA MORVEX", 1.4, kWhite);
    const std::string prompt = words("Choose your task");
    // Measured first and set from the right, so a longer translation grows to the left and keeps
    // the margin of 17.
    c.Text(kPictureWidth - 17 - SampledCanvas::TextWidth(prompt, 1.4), 8, prompt, 1.4, kPale);
    // The foot between "Exit" and the logo, round the check box.
    c.RoundRect(170, 303, 402, 53, 8, Rgb{34, 56, 86});
    return c.Reduced();
}

struct Task {
    // Resource number of the standard look. The alternate look takes the next number, which must
    // stay free: 2339 also uses 2340.
    unsigned standard;
    const char* name;
    int width;
    const char* text;  // the button's text in the dialog's template
    Pictogram pictogram;
};

}  // namespace

std::vector<NamedImage> IntroPictures(const PictureWords& words)
{
    const Task tasks[] = {
        {2339, "intro_monitor", 111, "Monitor", Monitor},
        {2347, "intro_recall_database", 118, "Recall from database", RecallFromDatabase},
        {2349, "intro_recall_file", 118, "Recall from file", RecallFromFile},
        {2341, "intro_race", 118, "Race", Race},
        {2351, "intro_recall_race", 119, "Recall Race from database", RecallRaceFromDatabase},
        {2353, "intro_transfer", 129, "Transfer", Transfer},
        // The race mode's intro.
        {2343, "intro_rfl_race", 118, "Race", Race},
        {2345, "intro_rfl_recall_race", 118, "Recall Race from database", RecallRaceFromDatabase},
    };
    std::vector<NamedImage> pictures;
    pictures.push_back({2324, "intro_background", Background(words)});
    const std::string exit = words("Exit");
    pictures.push_back({2325, "intro_exit", ExitButton(exit, kStandard)});
    pictures.push_back({2326, "intro_exit_alt", ExitButton(exit, kAlternate)});
    for (const Task& task : tasks) {
        // The English text is the lookup key in a translated set, so rewording it in the table
        // above can make PictureWords throw.
        const std::string name = words(task.text);
        pictures.push_back({task.standard, task.name, TaskButton(task.width, name, task.pictogram, kStandard)});
        pictures.push_back({task.standard + 1, std::string(task.name) + "_alt",
                            TaskButton(task.width, name, task.pictogram, kAlternate)});
    }
    return pictures;
}

// Apart from IntroPictures because the logo needs no words and is the same in every language.
std::vector<NamedImage> IntroLogoPictures()
{
    return {{2355, "intro_logo", LogoButton(kStandard)}, {2356, "intro_logo_alt", LogoButton(kAlternate)}};
}

}  // namespace icongen
