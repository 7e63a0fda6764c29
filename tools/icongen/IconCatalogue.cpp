#include "tools/icongen/IconCatalogue.h"

#include "tools/icongen/AnimControlPictures.h"
#include "tools/icongen/CheckBoxPictures.h"
#include "tools/icongen/ChevronPictures.h"
#include "tools/icongen/VideoPlayerPictures.h"
#include "tools/icongen/CommandPictures.h"
#include "tools/icongen/DevicePictures.h"
#include "tools/icongen/CommentToolbarPictures.h"
#include "tools/icongen/EditorPictures.h"
#include "tools/icongen/FileTypePictures.h"
#include "tools/icongen/IconImage.h"
#include "tools/icongen/InitializationPictures.h"
#include "tools/icongen/IntroPictures.h"
#include "tools/icongen/LockPictures.h"
#include "tools/icongen/GridPictures.h"
#include "tools/icongen/GraphPictures.h"
#include "tools/icongen/MenuPictures.h"
#include "tools/icongen/MenuTrianglePicture.h"
#include "tools/icongen/PushPinPicture.h"
#include "tools/icongen/RiderPictures.h"
#include "tools/icongen/CalibrationPictures.h"
#include "tools/icongen/RowStatePictures.h"
#include "tools/icongen/SelectDevicePictures.h"
#include "tools/icongen/TabSamplePictures.h"
#include "tools/icongen/TreeGlyphPictures.h"
#include "tools/icongen/TimeSliderPictures.h"
#include "tools/icongen/UnpinnedPinPicture.h"
#include "tools/icongen/XYplotTypePictures.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace icongen {

namespace {

// The classic toolbar grey: transparent in 16-colour toolbars and tab images.
constexpr Rgb kGrey{192, 192, 192};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kInk{255, 255, 255};

// Short letters per command, for those without a glyph; any other
// command would show its last two digits.
const std::map<unsigned, std::string> kLabels = {
    {2500, "DL"}, {2501, "CAL"}, {2502, "CC"}, {2507, "TR"}, {2508, "RC"}, {2509, "FS"}, {2510, "CHK"},
    {2520, "SET"}, {2535, "0"}, {2539, "FW"}, {2751, "MON"}, {2752, "DB"}, {2753, "OPN"}, {2774, "SAV"},
    {2775, "ALL"}, {2791, "TXT"}, {2796, "ASC"}, {2828, "SIG"}, {2829, "REP"}, {2830, "AMG"}, {2831, "AMS"},
    {2832, "AMX"}, {2833, "POL"}, {2834, "XY"}, {2835, "+"}, {2836, "-"}, {2837, "--"}, {2838, "ED"},
    {2839, "EXP"}, {2840, "TXT"}, {2843, "+"}, {2844, "-"}, {2845, "--"}, {2846, "ED"}, {2847, "EXP"},
    {2848, "TXT"}, {2903, ">"}, {2904, "<"}, {3001, "RCE"}, {3002, "RDB"}, {3020, ">"}, {3021, "<"},
    {3031, "Z+"}, {3032, "Z-"}, {3034, "TXT"}, {3035, "SAV"}, {3038, "PRN"}, {3617, "CO"}, {57602, "X"},
    {57606, "PS"}, {57607, "PRN"}, {57664, "?"}, {57665, "EX"},
};

std::string LabelFor(unsigned command)
{
    if (auto it = kLabels.find(command); it != kLabels.end())
        return it->second;
    const std::string digits = std::to_string(command);
    return digits.substr(digits.size() - 2);
}

// The true-colour images of the frame's toolbars: bitmap id, toolbar id.
struct TrueColour {
    unsigned bitmap;
    unsigned toolbar;
};
constexpr TrueColour kTrueColour[] = {
    {7168, 3902}, {7169, 3903}, {7171, 3904},
    {7187, 3852}, {7188, 3858}, {7189, 3856}, {7191, 3854}, {7190, 3850},
    {7192, 3862}, {7193, 3864}, {7195, 3872}, {7194, 3874}, {7196, 3870}, {7198, 3866}, {7197, 3860},
    {7173, 3826}, {7174, 3824}, {7175, 3820}, {7177, 3822}, {7176, 3828},
    {7178, 3838}, {7179, 3832}, {7181, 3830}, {7180, 3842}, {7182, 3840}, {7184, 3844}, {7183, 3836},
    {7201, 3880}, {7202, 3888}, {7203, 3892},
};
constexpr int kTrueColourSize = 36;

// Strips of 16 x 16 images: the tree bar's tabs and trees.
struct Strip {
    unsigned bitmap;
    int count;
    Rgb background;
    const char* letter;  // the strip's first letter; the index follows
};
constexpr Strip kStrips[] = {
    {7040, 8, kGrey, "T"},   // tabs
    {7041, 24, kWhite, "M"}, // configuration
    {7042, 24, kWhite, "R"}, // race directories
    {7044, 24, kWhite, "P"}, // personal directories
    {7046, 24, kWhite, "T"}, // tables
    {7319, 24, kWhite, "A"}, // activity directories
};

// Single pictures: the shared bitmaps and the about box's images.
struct Picture {
    unsigned bitmap;
    int width;
    int height;
    const char* text;
    bool hot;
};
constexpr Picture kPictures[] = {
    {7254, 16, 16, "54", false},
    {2319, 85, 57, "OK", false}, {2320, 85, 57, "OK", true},
    {2321, 121, 67, "WWW", false}, {2322, 121, 67, "WWW", true},
};
constexpr unsigned kAboutBackground = 2317;
// The about box's picture and the corners of its buttons, which the box
// draws over the picture.
constexpr Rgb kAboutNavy{27, 45, 70};
constexpr unsigned kMainIcon = 3700;

class Writer {
public:
    explicit Writer(const std::filesystem::path& outDir, std::string scriptName = kImagesScriptName)
        : m_outDir(outDir), m_scriptName(std::move(scriptName))
    {
        std::filesystem::create_directories(outDir / "images");
    }

    void Bitmap(unsigned id, const std::string& name, const Image& image)
    {
        image.WriteBmp(m_outDir / "images" / (name + ".bmp"));
        m_script << id << " BITMAP \"images/" << name << ".bmp\"\n";
    }

    void Icon(unsigned id, const std::string& name, const Image& image, Rgb transparent)
    {
        image.WriteIco(m_outDir / "images" / (name + ".ico"), transparent);
        m_script << id << " ICON \"images/" << name << ".ico\"\n";
    }

    void Png(unsigned id, const std::string& name, const Image& image, Rgb transparent)
    {
        image.WritePng(m_outDir / "images" / (name + ".png"), transparent);
        m_script << id << " PNG \"images/" << name << ".png\"\n";
    }

    void Cursor(unsigned id, const std::string& name, const Image& image, Rgb transparent, int hotX, int hotY)
    {
        image.WriteCur(m_outDir / "images" / (name + ".cur"), transparent, hotX, hotY);
        m_script << id << " CURSOR \"images/" << name << ".cur\"\n";
    }

    void Finish() const
    {
        std::ofstream file(m_outDir / m_scriptName, std::ios::trunc);
        file << "// Written by icongen at build time.\n" << m_script.str();
        if (!file)
            throw std::runtime_error("cannot write " + (m_outDir / m_scriptName).string());
    }

private:
    std::filesystem::path m_outDir;
    std::string m_scriptName;
    std::ostringstream m_script;
};

// The pictures with words in them, in the words' language.
void WriteWordedPictures(Writer& writer, const PictureWords& words)
{
    for (const NamedImage& picture : InitializationWordedBitmaps(words))
        writer.Bitmap(picture.id, picture.name, picture.image);
    const NamedImage wizard = InitializationPicture(words);
    writer.Png(wizard.id, wizard.name, wizard.image, kInitializationKey);
    for (const NamedImage& picture : IntroPictures(words))
        writer.Png(picture.id, picture.name, picture.image, kIntroKey);
}

// One image per non-separator button, `size` wide, in button order.
Image ButtonStrip(const ToolbarButtons& toolbar, int width, int height, int maxScale)
{
    int buttons = 0;
    for (unsigned command : toolbar.buttons)
        buttons += command != 0;
    Image image(std::max(buttons, 1) * width, height, kGrey);
    int x = 0;
    for (unsigned command : toolbar.buttons) {
        if (command == 0)
            continue;
        const Rgb fill = ColourFor(command);
        Image button(width, height, kGrey);
        button.Tile(1, 1, width - 2, height - 2, width / 6, fill);
        if (HasCommandGlyph(command)) {
            button = WithCommandGlyph(command, button, kInk, fill, kGrey);
        } else {
            // Small buttons have room for two letters.
            std::string label = LabelFor(command);
            if (width < 24 && label.size() > 2)
                label.resize(2);
            button.Text(1, 1, width - 2, height - 2, label,
                        Image::FittingScale(label, width - 8, height - 8, maxScale), kInk);
        }
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col)
                image.Set(x + col, row, button.At(col, row));
        x += width;
    }
    return image;
}

Image AboutBackground()
{
    const Rgb navy = kAboutNavy;
    Image image(330, 370, navy);
    image.Tile(20, 30, 290, 120, 12, ColourFor(3700));
    image.Text(20, 50, 290, 40, "ZENTROVA", 5, kInk);
    image.Text(20, 95, 290, 40, "MORVEX", 4, kInk);
    image.Text(0, 180, 330, 20, "ZENTROVA LTD", 2, Lighter(navy));
    return image;
}

// --- Cursors ---------------------------------------------------------------------

// The cursors over the signals page: a line with arrows to both sides of
// it, black edged in white. Over an interval edge and a cross-hair
// cursor's vertical line the line is vertical (3601); over its horizontal
// line horizontal (3602); over its crossing both (3600).
constexpr unsigned kCrossingCursor = 3600;
constexpr unsigned kIntervalEdgeCursor = 3601;
constexpr unsigned kHorizontalLineCursor = 3602;
constexpr Rgb kCursorKey{255, 0, 255};

Image LineCursor(bool bVertical, bool bHorizontal)
{
    constexpr int kSize = 32;
    constexpr int kHot = 15;
    std::vector<bool> ink(kSize * kSize, false);
    // (along, across) for a vertical line; swapped for a horizontal one.
    auto mark = [&](bool bSwap, int a, int b) {
        const int x = bSwap ? b : a;
        const int y = bSwap ? a : b;
        ink[static_cast<std::size_t>(y * kSize + x)] = true;
    };
    auto line = [&](bool bSwap) {
        for (int y = 4; y <= 27; ++y) {
            mark(bSwap, kHot, y);
            mark(bSwap, kHot + 1, y);
        }
        for (int x = 4; x <= 27; ++x)
            mark(bSwap, x, kHot);
        for (int d = 1; d <= 4; ++d) {
            for (int y = kHot - d; y <= kHot + d; ++y) {
                mark(bSwap, 4 + d - 1, y);
                mark(bSwap, 27 - d + 1, y);
            }
        }
    };
    if (bVertical)
        line(false);
    if (bHorizontal)
        line(true);
    Image image(kSize, kSize, kCursorKey);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (ink[static_cast<std::size_t>(y * kSize + x)]) {
                image.Set(x, y, Rgb{0, 0, 0});
                continue;
            }
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    edge = nx >= 0 && ny >= 0 && nx < kSize && ny < kSize &&
                           ink[static_cast<std::size_t>(ny * kSize + nx)];
                }
            if (edge)
                image.Set(x, y, Rgb{255, 255, 255});
        }
    }
    return image;
}

void WriteCursors(Writer& writer)
{
    writer.Cursor(kCrossingCursor, "crossing", LineCursor(true, true), kCursorKey, 15, 15);
    writer.Cursor(kIntervalEdgeCursor, "intervaledge", LineCursor(true, false), kCursorKey, 15, 15);
    writer.Cursor(kHorizontalLineCursor, "horizontalline", LineCursor(false, true), kCursorKey, 15, 15);
}

// The grid cell the recalled signals page tiles its plot with: 100 x 20,
// white with light grey dots. The solid column is the division line; the
// top row, dotted every second pixel, the line every 20 pixels up; below
// it the rows alternate dots every 4 and every 20 pixels, so a column
// every 20 pixels reads dotted every 2 and one every 4 pixels every 4.
constexpr unsigned kGridCellBitmap = 7039;

Image GridCell()
{
    constexpr Rgb kDot{192, 192, 192};
    Image image(100, 20, kWhite);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 100; ++x) {
            const bool dot = x == 0 || (y == 0 && x % 2 == 0) || (y % 4 == 0 && x % 4 == 0) ||
                             (y % 2 == 0 && x % 20 == 0);
            if (dot)
                image.Set(x, y, kDot);
        }
    }
    return image;
}

}  // namespace

bool HasCommandPicture(unsigned command) { return HasCommandGlyph(command) || kLabels.contains(command); }

void WriteCatalogue(const ResourceScript& script, const std::filesystem::path& outDir)
{
    Writer writer(outDir);

    // Every toolbar resource needs the 16 x 15 bitmap of its own id.
    for (const ToolbarButtons& toolbar : script.Toolbars())
        writer.Bitmap(toolbar.id, "toolbar" + std::to_string(toolbar.id), ButtonStrip(toolbar, 16, 15, 1));

    for (const TrueColour& row : kTrueColour) {
        const ToolbarButtons* toolbar = script.FindToolbar(row.toolbar);
        if (toolbar == nullptr)
            throw std::runtime_error("toolbar " + std::to_string(row.toolbar) + " of bitmap " +
                                     std::to_string(row.bitmap) + " is not in the script");
        writer.Bitmap(row.bitmap, "truecolour" + std::to_string(row.bitmap),
                      ButtonStrip(*toolbar, kTrueColourSize, kTrueColourSize, 2));
    }

    for (const Strip& strip : kStrips) {
        Image image(16 * strip.count, 16, strip.background);
        for (int i = 0; i < strip.count; ++i) {
            const std::string label = strip.letter + std::to_string(i);
            image.Tile(16 * i + 1, 1, 14, 14, 3, ColourFor(strip.bitmap * 31 + static_cast<unsigned>(i)));
            image.Text(16 * i + 1, 1, 14, 14, label.substr(0, 2), 1, kInk);
        }
        writer.Bitmap(strip.bitmap, "strip" + std::to_string(strip.bitmap), image);
    }

    writer.Bitmap(kGridCellBitmap, "gridcell", GridCell());

    for (const Picture& picture : kPictures) {
        const bool bAboutButton = picture.bitmap > kAboutBackground && picture.bitmap <= kAboutBackground + 5;
        Image image(picture.width, picture.height, bAboutButton ? kAboutNavy : kWhite);
        const Rgb fill = ColourFor(picture.bitmap - (picture.hot ? 1 : 0));
        image.Tile(0, 0, picture.width, picture.height, std::min(picture.width, picture.height) / 5,
                   picture.hot ? Lighter(fill) : fill);
        const std::string text = picture.text;
        image.Text(0, 0, picture.width, picture.height, text,
                   Image::FittingScale(text, picture.width - 4, picture.height - 4, 4), kInk);
        writer.Bitmap(picture.bitmap, "picture" + std::to_string(picture.bitmap), image);
    }
    writer.Bitmap(kAboutBackground, "about", AboutBackground());

    // The XY-plot layout types of the plot editor.
    for (const NamedImage& picture : XYplotTypePictures())
        writer.Bitmap(picture.id, picture.name, picture.image);

    // The bikes of the device selection's buttons.
    for (const NamedImage& picture : SelectDevicePictures())
        writer.Bitmap(picture.id, picture.name, picture.image);

    // The device lists' bike pictures.
    for (const NamedImage& picture : DevicePictures())
        writer.Bitmap(picture.id, picture.name, picture.image);

    // The dialog grids' row-state pictures.
    for (const NamedImage& picture : RowStatePictures())
        writer.Bitmap(picture.id, picture.name, picture.image);

    // The calibration dialogs' zero icons, protractor and menu button.
    for (const NamedImage& picture : CalibrationIcons())
        writer.Icon(picture.id, picture.name, picture.image, kCalibrationKey);
    for (const NamedImage& picture : CalibrationBitmaps())
        writer.Bitmap(picture.id, picture.name, picture.image);

    // The person-file editors' add, delete and delete-all buttons.
    for (const NamedImage& picture : EditorPictures())
        writer.Bitmap(picture.id, picture.name, picture.image);

    // The comment editor's tool bar.
    for (const NamedImage& picture : CommentToolbarPictures())
        writer.Bitmap(picture.id, picture.name, picture.image);

    // The check box's pictures.
    for (const NamedImage& picture : CheckBoxPictures())
        writer.Png(picture.id, picture.name, picture.image, kCheckBoxKey);

    // The menu's check mark and submenu arrow.
    for (const NamedImage& picture : MenuPictures())
        writer.Png(picture.id, picture.name, picture.image, kMenuPictureKey);

    // The chart's drag picture.
    for (const NamedImage& picture : GraphPictures())
        writer.Png(picture.id, picture.name, picture.image, kGraphPictureKey);

    // The dashboard tree's expander glyphs.
    for (const NamedImage& picture : TreeGlyphPictures())
        writer.Png(picture.id, picture.name, picture.image, kTreeGlyphKey);

    // The tab strip's design-preview icons.
    for (const NamedImage& picture : TabSamplePictures())
        writer.Png(picture.id, picture.name, picture.image, kTabSampleKey);
    // The dashboard grid's check mark.
    for (const NamedImage& picture : GridPictures())
        writer.Png(picture.id, picture.name, picture.image, kGridPictureKey);
    // The animated menu's item icons and the animated toolbar's pictures.
    for (const NamedImage& picture : AnimMenuPictures())
        writer.Png(picture.id, picture.name, picture.image, kAnimPictureKey);
    for (const NamedImage& picture : AnimToolbarPictures())
        writer.Png(picture.id, picture.name, picture.image, kAnimPictureKey);

    // The riders' pictures of the race controls.
    for (const NamedImage& picture : RiderPictures())
        writer.Png(picture.id, picture.name, picture.image, kRiderKey);
    for (const NamedImage& picture : RaceBikePictures())
        writer.Bitmap(picture.id, picture.name, picture.image);

    // The first-start wizard's flags and mode pictures.
    for (const NamedImage& picture : InitializationBitmaps())
        writer.Bitmap(picture.id, picture.name, picture.image);

    // The chevrons of the order editor's move buttons and the intervals
    // editor's form toggle.
    for (const NamedImage& picture : ChevronPictures())
        writer.Bitmap(picture.id, picture.name, picture.image);

    // The race basic-data dialog's lock button.
    for (const NamedImage& picture : LockPictures())
        writer.Bitmap(picture.id, picture.name, picture.image);

    // The session video player's buttons.
    for (const NamedImage& picture : VideoPlayerPictures())
        writer.Bitmap(picture.id, picture.name, picture.image);

    // The intro's logo.
    for (const NamedImage& picture : IntroLogoPictures())
        writer.Png(picture.id, picture.name, picture.image, kIntroKey);

    // The wizard's and the intro's pictures with words, in English.
    WriteWordedPictures(writer, PictureWords());

    // The triangle of a button that opens a menu.
    const NamedImage triangle = MenuTrianglePicture();
    writer.Png(triangle.id, triangle.name, triangle.image, kMenuTriangleKey);

    // The push button's design-preview picture.
    const NamedImage pin = PushPinPicture();
    writer.Png(pin.id, pin.name, pin.image, kPushPinKey);

    // The auto-hide bar's unpinned pin, also the grid's and the tooltip's
    // design-preview picture.
    const NamedImage unpinned = UnpinnedPinPicture();
    writer.Png(unpinned.id, unpinned.name, unpinned.image, kUnpinnedPinKey);

    // The session time slider's cursor and command icons.
    for (const NamedImage& picture : TimeSliderPictures())
        writer.Png(picture.id, picture.name, picture.image, kTimeSliderKey);

    // The calendars' file-type pictures.
    for (const NamedImage& picture : FileTypePictures())
        writer.Png(picture.id, picture.name, picture.image, kFileTypeKey);

    Image icon(32, 32, kWhite);
    icon.Tile(1, 1, 30, 30, 7, ColourFor(kMainIcon));
    icon.Text(1, 1, 30, 30, "M", 3, kInk);
    writer.Icon(kMainIcon, "morvex", icon, kWhite);
    WriteCursors(writer);

    writer.Finish();
}

void WriteLanguagePictures(const PictureWords& words, const std::filesystem::path& outDir)
{
    Writer writer(outDir, kLanguagePicturesScriptName);
    WriteWordedPictures(writer, words);
    writer.Finish();
}

}  // namespace icongen
