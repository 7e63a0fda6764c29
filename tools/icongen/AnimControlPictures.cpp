/*
 * Draws small flat icons in code and returns them as named, numbered images in two lists: 16 pixel
 * menu icons in four looks with a mask, and a toolbar band with 32 pixel icons. An icon is a
 * function that places strokes, boxes and rings on a 16-unit grid through a Pen, which scales them
 * and writes into the image it refers to. The two public functions walk tables of names and glyph
 * functions, starting each icon on an image filled with kAnimPictureKey. Ids follow table order,
 * so a row inserted in the middle renumbers those after it.
 */
#include "tools/icongen/AnimControlPictures.h"

#include "tools/icongen/PixelShapes.h"

#include <cmath>
#include <string>

namespace icongen {

namespace {

// The scheme's colours.
constexpr Rgb kText{0x1F, 0x29, 0x33};
constexpr Rgb kSecondary{0x5B, 0x67, 0x75};
constexpr Rgb kAccent{0x2F, 0x6F, 0xB2};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
constexpr Rgb kWarning{0xC8, 0x55, 0x3D};
constexpr Rgb kGreen{0x3A, 0x9A, 0x5B};
// Also serves as the light label panel in Save, besides the stripe of the toolbar band.
constexpr Rgb kHeader{0xE3, 0xE8, 0xEF};
constexpr Rgb kGround{0xEE, 0xF1, 0xF5};

// Glyphs are drawn on a 16-unit grid scaled to the picture.
struct Pen {
    // Only a reference, so the image must outlive the Pen. The drawing methods can be const
    // because they change the image and not the Pen.
    Image& image;
    // Pixels per grid unit: 1.0 fills a 16 pixel picture, 2.0 a 32 pixel one.
    double s;
    Rgb ink;

    Pt P(double x, double y) const { return {x * s, y * s}; }
    void Line(double x0, double y0, double x1, double y1, double w) const
    {
        Stroke(image, P(x0, y0), P(x1, y1), w * s, ink);
    }
    // For parts that keep their own colour whatever ink the Pen carries.
    void Line(double x0, double y0, double x1, double y1, double w, Rgb colour) const
    {
        Stroke(image, P(x0, y0), P(x1, y1), w * s, colour);
    }
    // Edges are rounded to whole pixels, and the right and bottom ones are left out, so boxes that
    // share an edge neither overlap nor leave a gap. At scale 2 the span 3.5 to 12.5 covers pixels
    // 7 to 24.
    void Box(double x0, double y0, double x1, double y1, Rgb colour) const
    {
        for (int y = static_cast<int>(std::lround(y0 * s)); y < static_cast<int>(std::lround(y1 * s)); ++y) {
            for (int x = static_cast<int>(std::lround(x0 * s)); x < static_cast<int>(std::lround(x1 * s)); ++x)
                image.Set(x, y, colour);
        }
    }
    // The strokes are centred on the edges, so half of w falls outside the given corners. The
    // inside is not filled and keeps what was there.
    void Frame(double x0, double y0, double x1, double y1, double w) const
    {
        Line(x0, y0, x1, y0, w);
        Line(x1, y0, x1, y1, w);
        Line(x1, y1, x0, y1, w);
        Line(x0, y1, x0, y0, w);
    }
    void Circle(double cx, double cy, double r, double w) const
    {
        // The line is centred on r: radius 3 with width 1.3 gives a ring from 2.35 to 3.65 units.
        Ring(image, P(cx, cy), (r + w / 2) * s, (r - w / 2) * s, ink);
    }
    void Dot(double cx, double cy, double r, Rgb colour) const { Disc(image, P(cx, cy), r * s, colour); }
};

void Bike(const Pen& p)
{
    p.Circle(4.0, 11.0, 3.0, 1.3);
    p.Circle(12.0, 11.0, 3.0, 1.3);
    p.Line(4.0, 11.0, 7.0, 6.0, 1.2);
    p.Line(7.0, 6.0, 12.0, 11.0, 1.2);
    p.Line(7.0, 6.0, 10.5, 6.0, 1.2);
    p.Line(6.0, 4.0, 8.5, 4.0, 1.4);
    p.Line(12.0, 11.0, 11.0, 4.5, 1.2);
}

void Device(const Pen& p)
{
    p.Frame(2.5, 3.0, 13.5, 10.5, 1.3);
    p.Line(8.0, 10.5, 8.0, 13.0, 1.3);
    p.Line(5.0, 13.5, 11.0, 13.5, 1.3);
}

void Exit(const Pen& p)
{
    p.Frame(2.5, 2.5, 9.0, 13.5, 1.3);
    p.Line(6.5, 8.0, 14.0, 8.0, 1.4);
    p.Line(11.5, 5.5, 14.0, 8.0, 1.4);
    p.Line(11.5, 10.5, 14.0, 8.0, 1.4);
}

void Folder(const Pen& p)
{
    p.Line(2.0, 4.0, 6.0, 4.0, 1.3);
    p.Line(6.0, 4.0, 7.5, 5.5, 1.3);
    p.Frame(2.0, 5.5, 14.0, 13.0, 1.3);
}

// Eight teeth, 45 degrees apart, run from radius 4 to 6.3. The ring covers 2.8 to 4.4, so it
// overlaps their inner ends and no gap shows.
void Settings(const Pen& p)
{
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265358979323846 / 4.0;
        p.Line(8.0 + 4.0 * std::cos(a), 8.0 + 4.0 * std::sin(a), 8.0 + 6.3 * std::cos(a), 8.0 + 6.3 * std::sin(a),
               2.0);
    }
    p.Circle(8.0, 8.0, 3.6, 1.6);
}

void ChangeMode(const Pen& p)
{
    p.Line(3.0, 5.5, 13.0, 5.5, 1.3);
    p.Line(10.5, 3.0, 13.0, 5.5, 1.3);
    p.Line(13.0, 10.5, 3.0, 10.5, 1.3);
    p.Line(5.5, 13.0, 3.0, 10.5, 1.3);
}

void Dashboard(const Pen& p)
{
    p.Frame(2.0, 2.0, 7.0, 7.0, 1.2);
    p.Frame(9.0, 2.0, 14.0, 7.0, 1.2);
    p.Frame(2.0, 9.0, 7.0, 14.0, 1.2);
    p.Frame(9.0, 9.0, 14.0, 14.0, 1.2);
}

void Pencil(const Pen& p, Rgb colour)
{
    p.Line(8.5, 14.0, 14.5, 8.0, 2.0, colour);
    p.Line(7.5, 15.0, 8.5, 14.0, 1.0, colour);
}

// The lower right square of Dashboard is left out here to make room for the pencil.
void EditModules(const Pen& p)
{
    p.Frame(2.0, 2.0, 7.0, 7.0, 1.2);
    p.Frame(9.0, 2.0, 14.0, 7.0, 1.2);
    p.Frame(2.0, 9.0, 7.0, 14.0, 1.2);
    Pencil(p, kWarning);
}

// Uses fixed colours only, so the Pen's ink has no effect on it.
void EditZones(const Pen& p)
{
    p.Box(2.0, 10.0, 5.0, 14.0, kGreen);
    p.Box(6.5, 6.5, 9.5, 14.0, kAccent);
    p.Box(11.0, 3.0, 14.0, 14.0, kWarning);
}

void Monitor(const Pen& p)
{
    p.Frame(2.0, 3.0, 14.0, 11.0, 1.2);
    p.Line(3.5, 8.5, 6.0, 8.5, 1.0, kGreen);
    p.Line(6.0, 8.5, 7.5, 5.0, 1.0, kGreen);
    p.Line(7.5, 5.0, 9.0, 9.5, 1.0, kGreen);
    p.Line(9.0, 9.5, 12.5, 9.5, 1.0, kGreen);
    p.Line(6.0, 13.5, 10.0, 13.5, 1.3);
}

void Recall(const Pen& p)
{
    p.Circle(8.5, 8.5, 5.5, 1.3);
    p.Line(8.5, 8.5, 8.5, 5.0, 1.2);
    p.Line(8.5, 8.5, 11.0, 9.5, 1.2);
    p.Line(1.5, 5.0, 3.5, 7.5, 1.2);
    p.Line(3.5, 7.5, 5.5, 5.0, 1.2);
}

// The white goes down first; drawn after the frame, it would cover the inner half of the lines. It
// also makes the page opaque where a bare Frame would leave the key colour.
void Page(const Pen& p, double x0, double y0, double x1, double y1)
{
    p.Box(x0, y0, x1, y1, kWhite);
    p.Frame(x0, y0, x1, y1, 1.2);
}

void Landscape(const Pen& p)
{
    Page(p, 1.5, 4.0, 14.5, 12.0);
}

void Portrait(const Pen& p)
{
    Page(p, 4.0, 1.5, 12.0, 14.5);
}

// Order matters: the body overlaps the foot of the upper sheet, and the lower sheet then covers
// part of the body, so it seems to come out of it.
void Printer(const Pen& p)
{
    Page(p, 4.5, 1.5, 11.5, 6.0);
    p.Frame(1.5, 6.0, 14.5, 11.5, 1.3);
    Page(p, 4.5, 9.5, 11.5, 14.5);
}

void PrintClose(const Pen& p)
{
    Printer(p);
    p.Line(10.0, 10.0, 15.0, 15.0, 1.6, kWarning);
    p.Line(15.0, 10.0, 10.0, 15.0, 1.6, kWarning);
}

void PrintReport(const Pen& p)
{
    Page(p, 3.0, 1.5, 13.0, 14.5);
    for (double y : {5.0, 7.5, 10.0})
        p.Line(5.5, y, 10.5, y, 1.0);
    p.Line(5.5, 12.5, 8.5, 12.5, 1.0);
}

void Save(const Pen& p)
{
    p.Frame(2.0, 2.0, 14.0, 14.0, 1.3);
    p.Box(5.0, 2.0, 11.0, 6.0, p.ink);
    p.Box(4.5, 9.0, 11.5, 14.0, kHeader);
}

// The rows are one unit apart and one unit thick, so they join into a solid shape. The length is
// greatest at y = 8, where the row ends at 4.5 + 5 * 1.8 = 13.5, and shrinks to nothing at y = 3
// and y = 13.
void Start(const Pen& p)
{
    // Rows of a triangle pointing right.
    for (int y = 3; y <= 13; ++y)
        p.Line(4.5, y, 4.5 + (5.0 - std::fabs(y - 8.0)) * 1.8, y, 1.0, kGreen);
}

void Stop(const Pen& p)
{
    p.Box(3.5, 3.5, 12.5, 12.5, kWarning);
}

// The two zoom icons share everything but the upright bar that turns the minus into a plus.
void Magnifier(const Pen& p, bool bPlus)
{
    p.Circle(6.5, 6.5, 4.5, 1.4);
    p.Line(10.0, 10.0, 14.5, 14.5, 2.2);
    p.Line(4.5, 6.5, 8.5, 6.5, 1.2);
    if (bPlus)
        p.Line(6.5, 4.5, 6.5, 8.5, 1.2);
}

void ZoomIn(const Pen& p)
{
    Magnifier(p, true);
}

void ZoomOut(const Pen& p)
{
    Magnifier(p, false);
}

using Glyph = void (*)(const Pen&);

}  // namespace

// Six icons in four looks take the ids 2211 to 2234 and the mask takes 2235. The toolbar list
// starts at 2236, so another icon here would run into its ids.
std::vector<NamedImage> AnimMenuPictures()
{
    constexpr int kSize = 16;
    const struct {
        const char* name;
        Glyph glyph;
    } icons[] = {{"bike", Bike},         {"device", Device},   {"exit", Exit},
                 {"folder", Folder},     {"settings", Settings}, {"change_mode", ChangeMode}};
    // Plain, hover, selected, pressed: the pressed item's panel is the
    // accent, so its icon is white.
    const struct {
        const char* name;
        Rgb ink;
    } looks[] = {{"plain", kSecondary}, {"hover", kAccent}, {"selected", kAccent}, {"pressed", kWhite}};
    std::vector<NamedImage> pictures;
    unsigned id = 2211;
    for (const auto& icon : icons) {
        // The looks of one icon get consecutive ids: device in its hover look is 2211 + 4 + 1 =
        // 2216.
        for (const auto& look : looks) {
            Image image(kSize, kSize, kAnimPictureKey);
            icon.glyph(Pen{image, 1.0, look.ink});
            pictures.push_back({id++, std::string("amenu_") + icon.name + "_" + look.name, image});
        }
    }
    // The mask: the icon's rounded square, opaque.
    Image mask(kSize, kSize, kAnimPictureKey);
    // Fills pixels 1 to 14 both ways. Box takes its own colour, so the ink passed here is not
    // used. Setting the four corner pixels back to the key then rounds the square.
    Pen{mask, 1.0, kText}.Box(1.0, 1.0, 15.0, 15.0, kWhite);
    for (const auto& corner : {Pt{1, 1}, Pt{14, 1}, Pt{1, 14}, Pt{14, 14}})
        mask.Set(static_cast<int>(corner.x), static_cast<int>(corner.y), kAnimPictureKey);
    pictures.push_back({id, "amenu_mask", mask});
    return pictures;
}

// The band has the id 2236 and the 17 icons follow as 2237 to 2253, in table order.
std::vector<NamedImage> AnimToolbarPictures()
{
    std::vector<NamedImage> pictures;
    // A quiet band: the ground with a darker stripe along the bottom, so
    // the icons stand on it.
    Image background(392, 40, kGround);
    // Rows 30 to 39 get the darker stripe over the full width.
    for (int x = 0; x < background.Width(); ++x) {
        for (int y = 30; y < 40; ++y)
            background.Set(x, y, kHeader);
    }
    pictures.push_back({2236, "atb_background", background});

    const struct {
        const char* name;
        Glyph glyph;
    } icons[] = {
        {"changedashboard", Dashboard}, {"editmodules", EditModules}, {"editzones", EditZones},
        {"exit", Exit},                 {"gotomonitor", Monitor},     {"gotorecall", Recall},
        {"landscape", Landscape},       {"portrait", Portrait},       {"print", Printer},
        {"printclose", PrintClose},     {"printreport", PrintReport}, {"save", Save},
        {"settings", Settings},         {"start", Start},             {"stop", Stop},
        {"zoomin", ZoomIn},             {"zoomout", ZoomOut},
    };
    unsigned id = 2237;
    for (const auto& icon : icons) {
        Image image(32, 32, kAnimPictureKey);
        // The same glyph functions as in the menu serve here at scale 2, with a single ink and no
        // looks.
        icon.glyph(Pen{image, 2.0, kText});
        pictures.push_back({id++, std::string("atb_") + icon.name, image});
    }
    return pictures;
}

}  // namespace icongen
