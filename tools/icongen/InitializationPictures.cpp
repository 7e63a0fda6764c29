/*
 * Draws the bitmaps of the first-start wizard from simple shapes and returns each with its
 * resource number and file name. The pictures come in three groups: buttons with words, flags and
 * mode symbols without words, and the large background. Each drawing function paints a
 * SampledCanvas from back to front, so later shapes cover earlier ones, and returns its Reduced
 * image. Buttons and background share their colours and sizes, because the buttons lie on the
 * background and their corners must blend into it.
 */
#include "tools/icongen/InitializationPictures.h"

#include "tools/icongen/SampledCanvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace icongen {

namespace {

constexpr Rgb kWhite{255, 255, 255};
// The ground of the band and also of the step buttons' canvas; the two must stay equal or the
// buttons' corners would show.
constexpr Rgb kNavy{27, 45, 70};
constexpr Rgb kNavyRaised{40, 64, 96};
constexpr Rgb kNavyHot{58, 90, 132};
constexpr Rgb kNavyDeco{34, 56, 86};
constexpr Rgb kPale{176, 190, 210};
constexpr Rgb kAccent{234, 128, 40};
constexpr Rgb kDone{76, 170, 96};
// The ground outside the band and behind Back and Next, so the same rule holds for those buttons.
constexpr Rgb kFoot{230, 234, 240};
constexpr Rgb kCardEdge{204, 211, 221};
constexpr Rgb kCardShadow{216, 221, 229};
constexpr Rgb kBlue{44, 100, 168};
constexpr Rgb kBlueHot{70, 130, 206};
constexpr Rgb kFlagEdge{120, 120, 120};

// The wizard's client area and where its buttons lie on it, in pixels of
// the dialog's units (x 7/4, y 13/8 of the template's).
constexpr int kPictureWidth = 906;
constexpr int kPictureHeight = 412;
constexpr int kBandWidth = 252;
constexpr int kStepWidth = 210;
constexpr int kStepHeight = 39;
// The buttons' upper edges, 88, 120 and 152 units at 13/8 pixels each. With a height of 39 they
// leave 13 pixels between them.
constexpr int kStepTops[] = {143, 195, 247};
constexpr int kMoveWidth = 126;
constexpr int kMoveHeight = 39;


// The buttons' words are drawn at scale 2 unless they need less to fit
// between minLeft and right.
double FittedScale(const std::string& word, double minLeft, double right)
{
    if (SampledCanvas::TextWidth(word, 2) <= right - minLeft)
        return 2;
    // Below scale 2 the letters keep a one-pixel gap.
    const double n = static_cast<double>(CodePoints(word).size());
    // Solves 5 * n * scale + (n - 1) = room for the scale. Eight letters between 12 and 84 have 72
    // pixels: (72 - 7) / 40 = 1.625.
    return (right - minLeft - (n - 1)) / (5 * n);
}

// Where a word starts: at its usual place, or as far left as it must to
// end by right.
double FittedLeft(const std::string& word, double usual, double minLeft, double right)
{
    // Callers must draw with the same FittedScale, or this width would not match the word. With
    // the limits 12 and 84 and the usual place 30, a word 40 wide stays at 30 and one 60 wide
    // moves to 24.
    const double width = SampledCanvas::TextWidth(word, FittedScale(word, minLeft, right));
    return std::max(minLeft, std::min(usual, right - width));
}

// --- The step buttons -------------------------------------------------------------

enum class Look { Idle, Hot, Current, Done };

// Idle and Done share the raised fill and the pale label; they differ in the disc, which holds a
// number or a tick.
Image StepButton(int number, const std::string& label, Look look)
{
    SampledCanvas c(kStepWidth, kStepHeight, kNavy);
    const Rgb fill = look == Look::Current ? kAccent : look == Look::Hot ? kNavyHot : kNavyRaised;
    c.RoundRect(1, 1, kStepWidth - 2, kStepHeight - 2, 8, fill);
    const Pt centre{22, kStepHeight / 2.0};
    const Rgb ink = look == Look::Idle || look == Look::Done ? kPale : kWhite;
    if (look == Look::Done) {
        c.Circle(centre, 13, kDone);
        c.Polyline({{centre.x - 6.5, centre.y + 0.5}, {centre.x - 2, centre.y + 5}, {centre.x + 6.5, centre.y - 5}},
                   2.8, kWhite);
    } else {
        c.Circle(centre, 13, look == Look::Idle ? kPale : kWhite);
        // The smaller disc in the button's fill leaves a ring two pixels wide. The current step
        // keeps the full white disc, with its number in the accent colour.
        if (look != Look::Current)
            c.Circle(centre, 11, fill);
        const std::string digit = std::to_string(number);
        // At scale 2 the seven font rows are 14 pixels high, so starting 7 above the centre puts
        // the digit in the middle.
        c.Text(centre.x - SampledCanvas::TextWidth(digit, 2) / 2, centre.y - 7, digit, 2, look == Look::Current ? kAccent : ink);
    }
    // The label has the room from 44, right of the disc, to 8 pixels before the button's end.
    const double scale = FittedScale(label, 44, kStepWidth - 8);
    c.Text(44, (kStepHeight - 7 * scale) / 2.0, label, scale, ink);
    return c.Reduced();
}

// --- Back and Next ------------------------------------------------------------------

Image NextButton(const std::string& word, bool hot)
{
    SampledCanvas c(kMoveWidth, kMoveHeight, kFoot);
    c.RoundRect(1, 1, kMoveWidth - 2, kMoveHeight - 2, 8, hot ? kBlueHot : kBlue);
    // Before the arrow.
    const double scale = FittedScale(word, 12, 84);
    // The word must end by 84, since the arrow begins at 93.
    c.Text(FittedLeft(word, 30, 12, 84), (kMoveHeight - 7 * scale) / 2.0, word, scale, kWhite);
    c.Polyline({{93, 12.5}, {100, 19.5}, {93, 26.5}}, 3, kWhite);
    return c.Reduced();
}

// Off is the greyed look; Next has no such picture.
enum class BackLook { Normal, Hot, Off };

Image BackButton(const std::string& word, BackLook look)
{
    const Rgb edge = look == BackLook::Off ? Rgb{212, 217, 224} : look == BackLook::Hot ? Rgb{110, 135, 170}
                                                                                        : Rgb{150, 165, 185};
    const Rgb fill = look == BackLook::Off ? Rgb{241, 243, 246} : look == BackLook::Hot ? Rgb{221, 231, 244} : kWhite;
    const Rgb ink = look == BackLook::Off ? Rgb{178, 185, 196} : kNavy;
    SampledCanvas c(kMoveWidth, kMoveHeight, kFoot);
    c.RoundRect(1, 1, kMoveWidth - 2, kMoveHeight - 2, 8, edge);
    // The second shape lies 1.5 pixels further in, with a radius smaller by the same 1.5, so the
    // edge keeps an even width round the corners.
    c.RoundRect(2.5, 2.5, kMoveWidth - 5, kMoveHeight - 5, 6.5, fill);
    c.Polyline({{33, 12.5}, {26, 19.5}, {33, 26.5}}, 3, ink);
    // After the arrow.
    const double scale = FittedScale(word, 41, kMoveWidth - 8);
    c.Text(FittedLeft(word, 53, 41, kMoveWidth - 8), (kMoveHeight - 7 * scale) / 2.0, word, scale, ink);
    return c.Reduced();
}

// --- Flags ----------------------------------------------------------------------------

constexpr int kFlagWidth = 30;
constexpr int kFlagHeight = 20;

Image Flag(const std::function<Rgb(double, double)>& shade)
{
    SampledCanvas c(kFlagWidth, kFlagHeight, kWhite);
    // The grey fills the whole flag and the shading leaves one pixel of it as a frame, without
    // which white stripes would run into a light ground.
    c.Rect(0, 0, kFlagWidth, kFlagHeight, kFlagEdge);
    c.Shade(1, 1, kFlagWidth - 2, kFlagHeight - 2, shade);
    return c.Reduced();
}

// Three equal stripes along t. Callers pass u for upright stripes and v for level ones.
Rgb Bands(double t, Rgb first, Rgb second, Rgb third)
{
    return t < 1.0 / 3 ? first : t < 2.0 / 3 ? second : third;
}

Rgb UnionFlag(double u, double v)
{
    static constexpr Rgb blue{1, 33, 105};
    static constexpr Rgb red{200, 16, 46};
    const double x = u * 60, y = v * 30;
    // The distance to the nearer diagonal of a 60 x 30 field. Point (10, 8) is 180 / 67.08 = 2.68
    // away from the falling one, which makes it white.
    const double diagonal = std::min(std::abs(30 * x - 60 * y), std::abs(30 * x + 60 * y - 1800)) / std::hypot(30, 60);
    const double cross = std::min(std::abs(x - 30), std::abs(y - 15));
    // The order of the tests is the order of the layers: the cross lies over the diagonals, and
    // each red band is tested before the wider white one around it.
    if (cross < 3)
        return red;
    if (cross < 5)
        return kWhite;
    if (diagonal < 1.2)
        return red;
    if (diagonal < 3.2)
        return kWhite;
    return blue;
}

Rgb FinnishFlag(double u, double v)
{
    // On a field of 18 x 11 units both arms are 3 wide, and the upright one stands left of the
    // middle.
    const double x = u * 18, y = v * 11;
    return (x >= 5 && x < 8) || (y >= 4 && y < 7) ? Rgb{0, 47, 108} : kWhite;
}

// --- Working modes ----------------------------------------------------------------------

Image StandardMode()
{
    // A bike from the side.
    SampledCanvas c(kFlagWidth, kFlagHeight, kWhite);
    static constexpr Rgb ink = kNavy;
    // The wheels come before the frame, because their white insides would otherwise wipe out the
    // lines that run to the hubs.
    for (Pt hub : {Pt{7.5, 13.5}, Pt{22.5, 13.5}}) {
        c.Circle(hub, 5.5, ink);
        c.Circle(hub, 4.2, kWhite);
    }
    c.Polyline({{7.5, 13.5}, {13.5, 13.5}, {11, 6.5}, {7.5, 13.5}}, 1.4, ink);
    c.Polyline({{11, 6.5}, {20, 6.5}, {13.5, 13.5}}, 1.4, ink);
    c.Line({20, 6.5}, {22.5, 13.5}, 1.4, ink);
    c.Line({9.5, 5}, {12.5, 5}, 1.6, kAccent);
    c.Polyline({{19, 4}, {20, 6.5}}, 1.4, ink);
    c.Line({18.5, 4}, {21.5, 4}, 1.6, kAccent);
    return c.Reduced();
}

Image ScientificMode()
{
    // Axes with a measured curve and its trend.
    SampledCanvas c(kFlagWidth, kFlagHeight, kWhite);
    c.Polyline({{4, 2}, {4, 17}, {27, 17}}, 1.3, kNavy);
    c.Polyline({{5, 14}, {9, 8}, {13, 11}, {17, 5}, {21, 9}, {26, 3}}, 1.5, kBlue);
    // Drawn last, so that the trend passes over the curve.
    c.Line({5, 15}, {26, 7}, 1.1, kAccent);
    return c.Reduced();
}

Image RaceMode()
{
    // The chequered flag on its pole.
    SampledCanvas c(kFlagWidth, kFlagHeight, kWhite);
    c.Line({7, 2}, {7, 18.5}, 1.6, kNavy);
    c.Shade(8, 2, 19, 11, [](double u, double v) {
        // About one full sine wave over the width, moving the squares up and down by at most 0.08
        // of the cloth's height.
        const double wave = std::sin(u * 6.3) * 0.08;
        const int col = static_cast<int>(u * 6);
        // Adding 4 before the cast and taking it off afterwards rounds down for small negative
        // values too. -0.32 gives row -1; a plain cast would give 0 and make the top row of
        // squares too tall.
        const int row = static_cast<int>((v + wave) * 4 + 4) - 4;
        return ((col + row) % 2 == 0) ? Rgb{24, 24, 24} : kWhite;
    });
    // Dark lines close the top, bottom and free end, where white squares would otherwise vanish
    // into the white ground.
    c.Rect(8, 2, 19, 0.8, Rgb{24, 24, 24});
    c.Rect(8, 12.2, 19, 0.8, Rgb{24, 24, 24});
    c.Rect(26.2, 2, 0.8, 11, Rgb{24, 24, 24});
    return c.Reduced();
}

}  // namespace

// Each row pairs a look with its own resource number. Only step 1 has a done picture, and only
// steps 2 and 3 have hot ones. The numbers follow no order by step or look, so they cannot be
// computed from them.
std::vector<NamedImage> InitializationWordedBitmaps(const PictureWords& words)
{
    const std::string update = words("Update");
    const std::string language = words("Language");
    const std::string mode = words("Working mode");
    const std::string next = words("Next");
    const std::string back = words("Back");
    return {
        {7292, "init_step1", StepButton(1, update, Look::Idle)},
        {7312, "init_step1_current", StepButton(1, update, Look::Current)},
        {7305, "init_step1_done", StepButton(1, update, Look::Done)},
        {7294, "init_step2", StepButton(2, language, Look::Idle)},
        {7293, "init_step2_hot", StepButton(2, language, Look::Hot)},
        {7311, "init_step2_current", StepButton(2, language, Look::Current)},
        {7296, "init_step3", StepButton(3, mode, Look::Idle)},
        {7297, "init_step3_hot", StepButton(3, mode, Look::Hot)},
        {7310, "init_step3_current", StepButton(3, mode, Look::Current)},
        {7313, "init_next", NextButton(next, false)},
        {7316, "init_next_hot", NextButton(next, true)},
        {7315, "init_back", BackButton(back, BackLook::Normal)},
        {7314, "init_back_hot", BackButton(back, BackLook::Hot)},
        {7317, "init_back_off", BackButton(back, BackLook::Off)},
    };
}

// These show no words, so they take no PictureWords and are the same in every language.
std::vector<NamedImage> InitializationBitmaps()
{
    // Static, so that the lambda below can use it without a capture.
    static constexpr Rgb frRed{237, 41, 57};
    return {
        {7411, "flag_english", Flag(UnionFlag)},
        {7412, "flag_french",
         Flag([](double u, double) { return Bands(u, Rgb{0, 35, 149}, kWhite, frRed); })},
        {7413, "flag_german",
         Flag([](double, double v) { return Bands(v, Rgb{0, 0, 0}, Rgb{221, 0, 0}, Rgb{255, 206, 0}); })},
        {7414, "flag_serbian",
         Flag([](double, double v) { return Bands(v, Rgb{198, 54, 60}, Rgb{12, 64, 118}, kWhite); })},
        {7415, "flag_spanish",
         Flag([](double, double v) { return v < 0.25 || v >= 0.75 ? Rgb{170, 21, 27} : Rgb{241, 191, 0}; })},
        {7416, "flag_dutch",
         Flag([](double, double v) { return Bands(v, Rgb{174, 28, 40}, kWhite, Rgb{33, 70, 139}); })},
        {7417, "flag_finnish", Flag(FinnishFlag)},
        {7470, "mode_race", RaceMode()},
        {7471, "mode_standard", StandardMode()},
        {7472, "mode_scientific", ScientificMode()},
    };
}

NamedImage InitializationPicture(const PictureWords& words)
{
    SampledCanvas c(kPictureWidth, kPictureHeight, kFoot);
    c.Rect(0, 0, kBandWidth, kPictureHeight, kNavy);

    // A chainring low in the band, under the step buttons.
    const Pt ring{kBandWidth / 2.0, 350};
    // The second disc, in the band's colour, cuts out the first and leaves a ring 9 pixels wide.
    c.Circle(ring, 54, kNavyDeco);
    c.Circle(ring, 45, kNavy);
    for (int i = 0; i < 5; ++i) {
        // Five arms 72 degrees apart, the first pointing straight up because y grows downwards.
        // They reach 46, one pixel into the ring that starts at 45, so no gap shows.
        const double a = i * 2 * 3.14159265358979 / 5 - 3.14159265358979 / 2;
        c.Line(ring, {ring.x + 46 * std::cos(a), ring.y + 46 * std::sin(a)}, 5, kNavyDeco);
    }
    c.Circle(ring, 11, kNavyDeco);
    c.Circle(ring, 5, kNavy);
    // Keep the buttons' own background around them.
    c.Rect(0, kStepTops[0] - 6, kBandWidth, kStepTops[2] + kStepHeight + 6 - (kStepTops[0] - 6), kNavy);

    const std::string title = "MORVEX";
    c.Text((kBandWidth - SampledCanvas::TextWidth(title, 5)) / 2, 34, title, 5, kWhite);
    const std::string subtitle = words("First start");
    // Centred at a fixed scale of 2, without the fitting the buttons have, so the translated text
    // has to fit the band's 252 pixels by itself.
    c.Text((kBandWidth - SampledCanvas::TextWidth(subtitle, 2)) / 2, 86, subtitle, 2, kPale);
    c.RoundRect(kBandWidth / 2.0 - 22, 110, 44, 3, 1.5, kAccent);

    // The card of the step's controls, with a soft shadow.
    c.RoundRect(274, 23, 616, 312, 10, kCardShadow);
    // Covers the shadow except for a strip 4 pixels wide on the right and 5 high below. The white
    // shape that follows is one pixel smaller on each side and leaves this colour as an outline.
    c.RoundRect(270, 18, 616, 312, 10, kCardEdge);
    c.RoundRect(271, 19, 614, 310, 9, kWhite);

    // Stands in the foot, clear of the card, whose shadow ends at 335.
    c.Text(272, 364, "ZENTROVA MORVEX", 2, Rgb{160, 170, 185});
    return {2323, "init_picture", c.Reduced()};
}

}  // namespace icongen
