// Device tiles made through the registries in the dashboard host on the
// headless display: the frame, inner area, picture and caption panel laid
// out as numbers, the picture's turn and the looks in pixels, hovering by
// injected mouse moves, the pictures of both bike models from the program's
// resources, and drags: a tile that carries an object drags it only while
// usable, and a tile's drop target refuses a record whose source is gone.

#include "config/CMOMVX_Devices.h"
#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "controls/device/CMCS_Device.h"
#include "controls/device/CMorvexDevice.h"
#include "controls/themes/CMCTheme.h"
#include "controls/drawing/ControlDrawing.h"
#include "platform/afx/COleDataSource.h"
#include "tests/support/ControlHostTest.h"
#include "tests/support/PressHookControl.h"
#include "tools/controlgallery/host/CGalleryDevice.h"
#include "tools/controlgallery/host/CGalleryGauge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace Gdiplus;

namespace {

// Both are opaque and lie far apart in the red and blue channels, so the tolerances used below
// cannot take one half of the picture for the other.
constexpr ARGB kRed = 0xFFE0102A;
constexpr ARGB kBlue = 0xFF1030E0;

// A picture whose top half is red and bottom half blue: its turn shows.
Bitmap* TwoColourPicture(int nWidth, int nHeight)
{
    // Allocated with new; the tests pass the bitmap straight to SetPicture and keep no pointer to
    // it.
    auto* pBitmap = new Bitmap(nWidth, nHeight, PixelFormat32bppARGB);
    Graphics g(pBitmap);
    SolidBrush red{Color(kRed)};
    SolidBrush blue{Color(kBlue)};
    g.FillRectangle(&red, 0, 0, nWidth, nHeight / 2);
    // Blue takes the remainder rather than a second half, so an odd height leaves no clear row: 41
    // gives 20 red rows and 21 blue ones.
    g.FillRectangle(&blue, 0, nHeight / 2, nWidth, nHeight - nHeight / 2);
    return pBitmap;
}

// Builds tiles by type id in the host, gives them style values, and drives them with injected
// mouse input. Three coordinate systems meet here: layout values start at the tile's corner, shots
// are read in host coordinates, and the mouse moves in screen coordinates. Tests therefore add the
// tile's left and top before reading a pixel, and go through At or Centre before moving the
// pointer.
class DeviceTest : public testsupport::ControlHostTest {
protected:
    void SetUp() override
    {
        ControlHostTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the next line could use a host that was never made.
        if (HasFatalFailure())
            return;
        SetActiveWindow(host_->GetSafeHwnd());
        Pump();
        // Parks the pointer so that no tile is created beneath it and starts out hovered.
        PointerAway();
    }

    // Returns null when the registries make no tile for the type, so callers check the result with
    // ASSERT_NE.
    CMorvexDevice* AddTile(const RECT& rect, int nType = CMorvexDevice::kTypeId)
    {
        auto* pTile = dynamic_cast<CMorvexDevice*>(Add(nType, rect));
        EXPECT_NE(pTile, nullptr);
        Pump();
        return pTile;
    }
    // A tile of the style's frame values at the design size of the rectangle.
    CMorvexDevice* AddFramedTile(const RECT& rect, float fBorder, float fMarginX, float fMarginY)
    {
        CMorvexDevice* pTile = AddTile(rect);
        if (pTile == nullptr)
            return nullptr;
        // With the design size equal to the window size the scale is 1, so the border and margins
        // given here are also pixels in the layout.
        pTile->GetControlStyle()->SetDesignSize(rect.right - rect.left, rect.bottom - rect.top);
        SetStyleFloat(pTile, "BorderWidth", fBorder);
        SetStyleFloat(pTile, "MarginX", fMarginX);
        SetStyleFloat(pTile, "MarginY", fMarginY);
        // Applied once, after every value is written, so that the layout is worked out from the
        // complete set.
        pTile->ApplyStyle();
        return pTile;
    }
    static void SetStyleInt(CMorvexDevice* pTile, LPCSTR lpszName, int nValue)
    {
        EXPECT_TRUE(CGalleryGauge::SetStyleInt(pTile, lpszName, nValue)) << lpszName;
    }
    static void SetStyleFloat(CMorvexDevice* pTile, LPCSTR lpszName, float fValue)
    {
        EXPECT_TRUE(CGalleryGauge::SetStyleFloat(pTile, lpszName, fValue)) << lpszName;
    }
    // Moves the control at the last index, whatever pTile is, so the tile must be the one added
    // most recently. The flag is set before the move so that the new layout is already fitted.
    void KeepAspect(CMorvexDevice* pTile, const RECT& rect)
    {
        pTile->SetKeepAspect(TRUE);
        host_->MoveControl(host_->GetControlCount() - 1, rect);
        Pump();
    }

    static POINT At(const CMorvexControl* pControl, POINT client) { return Screen(pControl->GetSafeHwnd(), client); }
    // Uses the hit rectangle and not the window: when the tile is fitted into a wider window, only
    // that part reacts to the mouse.
    static POINT Centre(const CMorvexDevice* pTile)
    {
        const RECT& hit = pTile->GetLayoutParams().m_rcHit;
        return At(pTile, POINT{(hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2});
    }
    static void MoveToScreen(POINT screen)
    {
        CHeadlessDisplay::MoveTo(screen);
        // The injected move is handled only when messages are pumped. Without this a test would
        // read the hover state from before the move.
        Pump();
    }
    static void PointerAway() { MoveToScreen(POINT{1500, 900}); }
    // Press on one point, leave the start rectangle, release on the other.
    static void Drag(POINT from, POINT to)
    {
        // Far apart in time from the gesture before: not a double click.
        Advance(GetDoubleClickTime() + 1);
        CHeadlessDisplay::DragFromTo(from, to, 6);
        Pump();
    }

    // The redraws the tiles asked of the host so far.
    int Redraws()
    {
        // Pumps first so that requests still in the queue are counted. The host's counter runs on
        // from the start, so tests compare two readings.
        Pump();
        return host_->GetRedrawRequests();
    }
};

// --- Kind and themes ----------------------------------------------------------------

TEST_F(DeviceTest, TheRegistriesMakeTheTileAndItKeepsTheThemesOfItsTable)
{
    ASSERT_NE(g_pMOMVX_Controls, nullptr);
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexDevice::kTypeId), RUNTIME_CLASS(CMorvexDevice));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexDevice::kTypeId), RUNTIME_CLASS(CMCS_Device));
    CMorvexDevice* pTile = AddTile(RECT{20, 20, 180, 140});
    ASSERT_NE(pTile, nullptr);
    EXPECT_NE(dynamic_cast<CMCS_Device*>(pTile->GetSettings()), nullptr);
    // The style's design size, and every look but the carrying ones.
    EXPECT_FLOAT_EQ(pTile->GetDesignWidth(), 160.0f);
    // 160 x 120 is also the size of the window, 180 - 20 by 140 - 20, so the finished looks come
    // out at exactly that size.
    EXPECT_FLOAT_EQ(pTile->GetDesignHeight(), 120.0f);
    for (const int nState : {DEVICE_STATE_NORMAL, DEVICE_STATE_HOVERED, DEVICE_STATE_INACTIVE}) {
        ASSERT_NE(pTile->GetStateBitmap(nState), nullptr) << nState;
        EXPECT_EQ(pTile->GetStateBitmap(nState)->GetWidth(), 160u);
        EXPECT_EQ(pTile->GetStateBitmap(nState)->GetHeight(), 120u);
    }
    EXPECT_EQ(pTile->GetStateBitmap(DEVICE_STATE_ASSIGNED), nullptr) << "nothing is carried";
    EXPECT_EQ(pTile->GetStateBitmap(DEVICE_STATE_ASSIGNED_HOVERED), nullptr);
    EXPECT_FALSE(pTile->SetHighlight(TRUE)) << "the tile shows its own hover";

    // The provider of each model names the tile's bike; a theme without a
    // row falls back to 0, which has no provider: the old one stays.
    struct Case {
        // nTheme goes in through the settings and nKept is what must be left in them afterwards. A
        // null provider means the tile has none.
        int nTheme;
        int nKept;
        const char* provider;
        const char* key;
    };
    // The order of the rows matters, because one tile runs through them all. Themes 152 and 101
    // have no row in the table and are set to 0, and the provider expected for them is the one
    // left by theme 151. The first row can expect no provider only because nothing was loaded
    // before it.
    const Case cases[] = {{0, 0, nullptr, ""},
                          {150, 150, "CMCTheme_Device_Zentrova", "DE_ZENTROVA"},
                          {151, 151, "CMCTheme_Device_ZentrovaB", "DE_ZENTROVA_B"},
                          {152, 0, "CMCTheme_Device_ZentrovaB", "DE_ZENTROVA_B"},
                          {101, 0, "CMCTheme_Device_ZentrovaB", "DE_ZENTROVA_B"}};
    // The tile keeps the settings it was given: they live as long as it does.
    CMCS_Device settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTheme);
        settings.m_nThemeId = c.nTheme;
        pTile->AttachConfiguration(nullptr, &settings, nullptr, "", "Bike", FALSE);
        EXPECT_EQ(settings.m_nThemeId, c.nKept) << "a saved dashboard keeps the tile's theme";
        if (c.provider == nullptr) {
            EXPECT_EQ(pTile->GetProvider(), nullptr);
        } else {
            ASSERT_NE(pTile->GetProvider(), nullptr);
            EXPECT_STREQ(pTile->GetProvider()->GetRuntimeClass()->m_lpszClassName, c.provider);
        }
        EXPECT_EQ(pTile->GetDeviceTypeKey(), c.key);
    }
    // A theme set later loads that model's pictures at once.
    const int nRenders = pTile->GetRenderCount();
    // The tile still has model B's key from the last case, so going to 150 changes both the key
    // and the pictures, and the looks must be drawn again.
    EXPECT_TRUE(pTile->SetThemeId(150, FALSE));
    EXPECT_EQ(pTile->GetDeviceTypeKey(), CMorvexDevice::kModelAKey);
    EXPECT_GT(pTile->GetRenderCount(), nRenders);
}

// --- Layout ---------------------------------------------------------------------------

TEST_F(DeviceTest, TheInnerAreaAndThePictureWhoseDiagonalSpansIt)
{
    // The inner area and the picture's place are both measured from the tile's own corner.
    struct Case {
        const char* what;
        RECT rect;            // host coordinates; the design size is 100 x 80
        bool keepAspect;
        SIZE picture;
        RectF inner;
        RectF picturePlace;
    };
    // Border 2 plus margins 4 and 3 put the inner area at (6, 5) and leave 100 - 12 = 88 by 80 -
    // 10 = 70. The picture's diagonal equals the inner width, so a square one has sides of 88 /
    // sqrt(2) = 62.225 and starts at 50 - 31.113 = 18.887. At twice the size every number doubles,
    // border and margins included.
    const Case cases[] = {
        {"a square picture", {20, 20, 120, 100}, false, {50, 50}, {6, 5, 88, 70}, {18.887f, 8.887f, 62.225f, 62.225f}},
        // 88 / sqrt(1 + 16/9) = 52.8 high, 70.4 wide.
        {"a 4:3 picture", {20, 20, 120, 100}, false, {80, 60}, {6, 5, 88, 70}, {14.8f, 13.6f, 70.4f, 52.8f}},
        {"at twice the size", {20, 20, 220, 180}, true, {50, 50}, {12, 10, 176, 140},
         {37.775f, 17.775f, 124.45f, 124.45f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_->RemoveAll();
        // Always made at the design size; the scaled case is moved to its larger rectangle
        // afterwards, so that its scale is 2 and not 1.
        CMorvexDevice* pTile = AddFramedTile(RECT{20, 20, 120, 100}, 2.0f, 4.0f, 3.0f);
        ASSERT_NE(pTile, nullptr);
        if (c.keepAspect)
            KeepAspect(pTile, c.rect);
        pTile->SetPicture(TwoColourPicture(c.picture.cx, c.picture.cy), DEVICE_STATE_NORMAL);
        const CDeviceLayoutParams& l = pTile->GetLayoutParams();
        EXPECT_FLOAT_EQ(l.m_rcFrame.Width, static_cast<float>(c.rect.right - c.rect.left));
        EXPECT_FLOAT_EQ(l.m_rcFrame.Height, static_cast<float>(c.rect.bottom - c.rect.top));
        ASSERT_TRUE(l.m_bInnerArea);
        EXPECT_FLOAT_EQ(l.m_rcInner.X, c.inner.X);
        EXPECT_FLOAT_EQ(l.m_rcInner.Y, c.inner.Y);
        EXPECT_FLOAT_EQ(l.m_rcInner.Width, c.inner.Width);
        EXPECT_FLOAT_EQ(l.m_rcInner.Height, c.inner.Height);
        // Centred in the inner area.
        EXPECT_FLOAT_EQ(l.m_rcInner.X + l.m_rcInner.Width / 2, l.m_rcFrame.Width / 2);
        EXPECT_FLOAT_EQ(l.m_rcInner.Y + l.m_rcInner.Height / 2, l.m_rcFrame.Height / 2);
        // The picture's place goes through a square root, so it is compared with a tolerance.
        EXPECT_NEAR(l.m_rcPicture.X, c.picturePlace.X, 0.01);
        EXPECT_NEAR(l.m_rcPicture.Y, c.picturePlace.Y, 0.01);
        EXPECT_NEAR(l.m_rcPicture.Width, c.picturePlace.Width, 0.01);
        EXPECT_NEAR(l.m_rcPicture.Height, c.picturePlace.Height, 0.01);
    }
}

TEST_F(DeviceTest, AFrameTooSmallForBorderAndMarginsDrawsOnlyItsBackground)
{
    // The frame is 10 x 8, while border and margins need 12 x 10. The inner area would be -2 by
    // -2, so the layout must report that there is none and give the picture no width.
    CMorvexDevice* pTile = AddFramedTile(RECT{20, 20, 30, 28}, 2.0f, 4.0f, 3.0f);
    ASSERT_NE(pTile, nullptr);
    pTile->SetPicture(TwoColourPicture(40, 40), DEVICE_STATE_NORMAL);
    pTile->SetText("Bike");
    const CDeviceLayoutParams& l = pTile->GetLayoutParams();
    EXPECT_FALSE(l.m_bInnerArea);
    EXPECT_FLOAT_EQ(l.m_rcPicture.Width, 0.0f);
    ASSERT_NE(pTile->GetStateBitmap(DEVICE_STATE_NORMAL), nullptr) << "the framed background is still drawn";
    Paint();
    const auto shot = Render("device_toosmall.png");
    const COLORREF red = testsupport::ColorFromArgb(kRed);
    // Searches the whole frame with a wide tolerance, so that even a few blended pixels of the
    // picture would be found.
    EXPECT_EQ(shot->Count(RECT{20, 20, 30, 28}, [&](COLORREF c) { return Near(c, red, 40); }), 0) << "no picture";
    // (25, 24) is the middle of the small frame. It must differ from the host's colour, which
    // shows that the background was drawn.
    EXPECT_FALSE(Near(shot->At(25, 24), HostColor(), 20)) << "but the frame";
}

TEST_F(DeviceTest, TheAngleTurnsThePictureAboutTheInnerCentre)
{
    const RECT rect{20, 20, 120, 100};
    // Points of the 100 x 80 tile in the square picture (18.9 .. 81.1, 8.9 .. 71.1).
    const POINT top{50, 20};
    // The four points lie 20 pixels from the inner centre (50, 40), two on each axis, so a quarter
    // turn about that centre carries each onto the next. Turning about any other point would miss
    // them.
    const POINT bottom{50, 60};
    const POINT left{30, 40};
    const POINT right{70, 40};
    struct Case {
        int nAngle;
        POINT red;
        POINT blue;
    };
    // The picture is turned by the style's angle less 90, and a positive turn is clockwise in
    // GDI+. So 180 gives a turn of 90 and moves the red top to the right, 0 gives -90 and moves it
    // to the left, and 270 gives 180.
    const Case cases[] = {
        {90, top, bottom},     // drawn as it is
        {180, right, left},    // a quarter turn clockwise: the top goes right
        {0, left, right},      // a quarter turn the other way
        {270, bottom, top},    // upside down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nAngle);
        host_->RemoveAll();
        CMorvexDevice* pTile = AddFramedTile(rect, 2.0f, 4.0f, 3.0f);
        ASSERT_NE(pTile, nullptr);
        SetStyleInt(pTile, "PictureAngle", c.nAngle);
        pTile->ApplyStyle();
        // A square picture covers the same area after each quarter turn, so one set of points
        // serves all four angles.
        pTile->SetPicture(TwoColourPicture(40, 40), DEVICE_STATE_NORMAL);
        EXPECT_FLOAT_EQ(pTile->GetLayoutParams().m_fAngle, static_cast<float>(c.nAngle - 90));
        Paint();
        const auto shot = Render("device_turn.png");
        EXPECT_TRUE(Near(shot->At(rect.left + c.red.x, rect.top + c.red.y), testsupport::ColorFromArgb(kRed), 8));
        EXPECT_TRUE(Near(shot->At(rect.left + c.blue.x, rect.top + c.blue.y), testsupport::ColorFromArgb(kBlue), 8));
    }
}

// --- Caption ------------------------------------------------------------------------------

TEST_F(DeviceTest, TheCaptionPanelIsPlacedByItsAlignments)
{
    // Alignments run 1, 2, 3 for near, centre and far, and the fractions say how much of the free
    // room lies before the panel.
    struct Case {
        int nAlignX;
        int nAlignY;
        float fX;   // 0 near, 0.5 centre, 1 far of the room left beside the panel
        float fY;
    };
    // The mixed pairs 1/3 and 3/1 are there to catch the two axes being swapped, which equal pairs
    // cannot show.
    const Case cases[] = {{1, 1, 0.0f, 0.0f}, {2, 2, 0.5f, 0.5f}, {3, 3, 1.0f, 1.0f}, {1, 3, 0.0f, 1.0f},
                          {3, 1, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nAlignX << "/" << c.nAlignY);
        host_->RemoveAll();
        CMorvexDevice* pTile = AddTile(RECT{20, 20, 220, 170});
        ASSERT_NE(pTile, nullptr);
        SetStyleInt(pTile, "TextAlignmentX", c.nAlignX);
        SetStyleInt(pTile, "TextAlignmentY", c.nAlignY);
        pTile->ApplyStyle();
        pTile->SetText("Bike 1");
        const CDeviceLayoutParams& l = pTile->GetLayoutParams();
        const RectF& panel = l.m_rcPanel;
        ASSERT_GT(panel.Width, 0.0f);
        // Room must be left over, or near, centre and far would all fall on the same place and the
        // checks below would prove nothing.
        ASSERT_LT(panel.Width, l.m_rcInner.Width);
        // With an inner width of 150 and a panel 50 wide, for example, centre puts the panel 0.5 x
        // 100 = 50 from the inner left edge.
        EXPECT_NEAR(panel.X, l.m_rcInner.X + c.fX * (l.m_rcInner.Width - panel.Width), 0.01);
        EXPECT_NEAR(panel.Y, l.m_rcInner.Y + c.fY * (l.m_rcInner.Height - panel.Height), 0.01);
        // The caption inside the panel's border and margins, at its measured size.
        EXPECT_FLOAT_EQ(l.m_rcCaption.X, panel.X + l.m_fPanelBorderWidth + l.m_fPanelMarginX);
        EXPECT_FLOAT_EQ(l.m_rcCaption.Y, panel.Y + l.m_fPanelBorderWidth + l.m_fPanelMarginY);
        // Border and margin count twice, once on each side. Together with the position checks
        // above, this centres the caption in its panel.
        EXPECT_FLOAT_EQ(panel.Width, l.m_rcCaption.Width + 2 * (l.m_fPanelBorderWidth + l.m_fPanelMarginX));
        EXPECT_FLOAT_EQ(panel.Height, l.m_rcCaption.Height + 2 * (l.m_fPanelBorderWidth + l.m_fPanelMarginY));
        EXPECT_FLOAT_EQ(l.m_fFontSize, l.m_fBaseFontSize) << "a caption that fits keeps the style's size";
    }
}

TEST_F(DeviceTest, ATooWideCaptionShrinksFromTheStylesSizeUntilThePanelFits)
{
    // The inner area is only 88 pixels wide here, too narrow for the long caption at the style's
    // size.
    CMorvexDevice* pTile = AddFramedTile(RECT{20, 20, 120, 100}, 2.0f, 4.0f, 3.0f);
    ASSERT_NE(pTile, nullptr);
    SetStyleInt(pTile, "TextAlignmentX", 3);
    SetStyleInt(pTile, "TextAlignmentY", 3);
    pTile->ApplyStyle();
    const CDeviceLayoutParams& l = pTile->GetLayoutParams();
    // l refers to the tile's live layout and changes with every SetText. The sizes to compare
    // later are therefore copied into floats.
    const float fBase = l.m_fBaseFontSize;
    const CString longCaption = "Zentrova model A, lane 3";

    pTile->SetText(longCaption);
    const float fShrunk = l.m_fFontSize;
    // Asks for a clear reduction of more than a tenth, so that a rounding difference cannot pass
    // for shrinking.
    EXPECT_LT(fShrunk, fBase * 0.9f);
    // The panel fits the inner area (measures round), and the panel's
    // values shrink with the font.
    EXPECT_LE(l.m_rcPanel.Width, l.m_rcInner.Width + 0.5f);
    EXPECT_LE(l.m_rcPanel.Height, l.m_rcInner.Height + 0.5f);
    EXPECT_GE(l.m_rcPanel.X, l.m_rcInner.X - 0.01f);
    EXPECT_LE(l.m_rcPanel.X + l.m_rcPanel.Width, l.m_rcInner.X + l.m_rcInner.Width + 0.5f);
    EXPECT_NEAR(l.m_rcPanel.Y + l.m_rcPanel.Height, l.m_rcInner.Y + l.m_rcInner.Height, 0.01) << "at the bottom";
    // At scale 1 the margin is 6 times the shrink factor: a font at half its size would leave a
    // margin of 3.
    EXPECT_NEAR(l.m_fPanelMarginX / 6.0f, fShrunk / fBase, 0.001) << "TextMarginX 6 shrinks by the same factor";

    // Set again and again it keeps its size; a short one is back at the style's.
    for (int i = 0; i < 10; ++i) {
        pTile->SetText(longCaption);
        // Every fit has to start from the style's size. If it started from the size already
        // shrunk, the font could get smaller with each identical caption. ASSERT stops at the
        // first drift.
        ASSERT_FLOAT_EQ(l.m_fFontSize, fShrunk) << i;
    }
    pTile->SetText("A");
    EXPECT_FLOAT_EQ(l.m_fFontSize, fBase);

    // The shrunk caption is drawn inside the tile: caption ink in the panel.
    pTile->SetText(longCaption);
    Paint();
    const auto shot = Render("device_longcaption.png");
    // The panel is measured from the tile's corner, so the tile's position (20, 20) is added to
    // read it from the shot.
    const RECT panel{20 + static_cast<LONG>(l.m_rcPanel.X), 20 + static_cast<LONG>(l.m_rcPanel.Y),
                     20 + static_cast<LONG>(l.m_rcPanel.X + l.m_rcPanel.Width),
                     20 + static_cast<LONG>(l.m_rcPanel.Y + l.m_rcPanel.Height)};
    // Dark ink on the light panel (the authored caption colour is FF1F2933).
    EXPECT_GT(shot->Count(panel, [](COLORREF c) { return GetRValue(c) < 0x80; }), 20);
}

// --- Pictures and looks -----------------------------------------------------------------

TEST_F(DeviceTest, BothBikeModelsFindEachLooksPictureInTheProgram)
{
    // The ids are listed in the order of the look constants, so nState serves as the index.
    struct Case {
        const char* key;
        int ids[DEVICE_STATE_COUNT];   // normal, assigned, hovered, assigned and hovered, inactive
    };
    // A hovered look uses the same picture as the look without hover, so the five looks of a model
    // name only three different ids.
    const Case cases[] = {
        {CMorvexDevice::kModelAKey, {2294, 2304, 2294, 2304, 2301}},
        {CMorvexDevice::kModelBKey, {2295, 2299, 2295, 2299, 2296}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        for (int nState = 0; nState < DEVICE_STATE_COUNT; ++nState) {
            // PictureIndexOf turns a look into an index of the device table. The two numberings
            // differ, so a look must not be passed to the table directly.
            const int nId = CMOMVX_Devices::GetDeviceStatePicture(c.key, CMorvexDevice::PictureIndexOf(nState));
            EXPECT_EQ(nId, c.ids[nState]) << nState;
        }
        // Every picture the table names is in the program, the two looks
        // the tile does not show included.
        for (int nIndex = 1; nIndex <= 7; ++nIndex) {
            const int nId = CMOMVX_Devices::GetDeviceStatePicture(c.key, nIndex);
            // The loader hands over a bitmap that the caller must delete, hence the unique_ptr.
            std::unique_ptr<Bitmap> pPicture(LoadBitmapFromResource(static_cast<UINT>(nId), "PNG"));
            ASSERT_NE(pPicture, nullptr) << nId;
            EXPECT_EQ(pPicture->GetWidth(), 320u);
            EXPECT_EQ(pPicture->GetHeight(), 240u);
        }
        host_->RemoveAll();
        CMorvexDevice* pTile = AddTile(RECT{20, 20, 180, 140});
        ASSERT_NE(pTile, nullptr);
        // Setting the key alone has to load a picture for every look, including the assigned looks
        // of a tile that carries nothing.
        pTile->SetDeviceTypeKey(c.key);
        for (int nState = 0; nState < DEVICE_STATE_COUNT; ++nState)
            EXPECT_NE(pTile->GetLayoutParams().GetPicture(nState), nullptr) << nState;
        // 4:3 in the 150 x 110 inner area: 120 x 90.
        EXPECT_NEAR(pTile->GetLayoutParams().m_rcPicture.Width, 120.0f, 0.01);
        // The diagonal spans the inner width of 150, and a 4:3 picture has sides of 4/5 and 3/5 of
        // its diagonal: 120 and 90.
        EXPECT_NEAR(pTile->GetLayoutParams().m_rcPicture.Height, 90.0f, 0.01);
    }
}

TEST_F(DeviceTest, ATileThatIsNotUsableShowsTheInactivePicture)
{
    const RECT rect{20, 20, 180, 140};
    struct Case {
        const char* key;
        ARGB accent;   // of the normal picture's wheel
    };
    const Case cases[] = {{CMorvexDevice::kModelAKey, 0xFF2F6FB2}, {CMorvexDevice::kModelBKey, 0xFFD9822B}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        host_->RemoveAll();
        CMorvexDevice* pTile = AddTile(rect);
        ASSERT_NE(pTile, nullptr);
        pTile->SetDeviceTypeKey(c.key);
        // The wheel's rim right of its centre: picture (280, 160) for model
        // A, (206, 150) for model B, at 120 / 320 from (20, 15).
        const POINT rim = c.key == CString(CMorvexDevice::kModelAKey) ? POINT{125, 75} : POINT{97, 71};
        const COLORREF accent = testsupport::ColorFromArgb(c.accent);
        Paint();
        // For model A the rim lies at 280 x 0.375 + 20 = 125 and 160 x 0.375 + 15 = 75 in the
        // tile, so the shot is read at (145, 95). For model B, 97.25 and 71.25 are cut to (97,
        // 71).
        EXPECT_TRUE(Near(Render("device_usable.png")->At(rect.left + rim.x, rect.top + rim.y), accent, 30));
        pTile->SetFocusable(FALSE);
        EXPECT_EQ(pTile->GetShownState(), DEVICE_STATE_INACTIVE);
        // Checks the precedence: a tile that is not usable stays inactive even with the pointer
        // over it.
        MoveToScreen(Centre(pTile));
        EXPECT_EQ(pTile->GetShownState(), DEVICE_STATE_INACTIVE) << "hovered too";
        Paint();
        const COLORREF grey = Render("device_inactive.png")->At(rect.left + rim.x, rect.top + rim.y);
        EXPECT_FALSE(Near(grey, accent, 60));
        // Grey means red and blue nearly equal. In the normal accents they lie 131 (model A) and
        // 174 (model B) apart, so a coloured wheel cannot pass.
        EXPECT_LE(std::abs(int(GetRValue(grey)) - int(GetBValue(grey))), 16) << "a grey bike";
        // The next case makes its tile in the same place, so the pointer must not be left there.
        PointerAway();
    }
}

TEST_F(DeviceTest, AnUnknownKeyOrAMissingPictureDrawsTheTileWithoutIt)
{
    const RECT rect{20, 20, 180, 140};
    // Three ways to end up without a normal picture: a key the table does not know, no key at all,
    // and a picture taken away after loading.
    enum class Lack { UnknownKey, NoKey, NormalPictureGone };
    const Lack cases[] = {Lack::UnknownKey, Lack::NoKey, Lack::NormalPictureGone};
    for (const Lack lack : cases) {
        SCOPED_TRACE(static_cast<int>(lack));
        host_->RemoveAll();
        CMorvexDevice* pTile = AddTile(rect);
        ASSERT_NE(pTile, nullptr);
        pTile->SetText("Bike");
        switch (lack) {
        case Lack::UnknownKey:
            // A known key comes first so that pictures are loaded. The unknown key must then drop
            // them; without this step the case would not differ from having no key.
            pTile->SetDeviceTypeKey(CMorvexDevice::kModelAKey);
            pTile->SetDeviceTypeKey("DE_UNKNOWN");
            break;
        case Lack::NoKey:
            break;
        case Lack::NormalPictureGone:
            pTile->SetDeviceTypeKey(CMorvexDevice::kModelAKey);
            // A null picture clears the slot for that look, and the tile must still draw its frame
            // and caption.
            pTile->SetPicture(nullptr, DEVICE_STATE_NORMAL);
            break;
        }
        EXPECT_EQ(pTile->GetLayoutParams().GetPicture(DEVICE_STATE_NORMAL), nullptr);
        ASSERT_NE(pTile->GetStateBitmap(DEVICE_STATE_NORMAL), nullptr);
        Paint();
        const auto shot = Render("device_nopicture.png");
        // The frame's ground where the bike would stand, and the caption.
        const COLORREF ground = shot->At(rect.left + 80, rect.top + 12);
        // The ground colour is read at y = 12, just above the picture's place, which starts at
        // (20, 15). The search covers that place except for its bottom 15 rows, and not one pixel
        // may differ from the ground.
        EXPECT_EQ(shot->Count(RECT{rect.left + 20, rect.top + 15, rect.left + 140, rect.top + 90},
                              [&](COLORREF c) { return !Near(c, ground, 20); }),
                  0);
        const RectF& caption = pTile->GetLayoutParams().m_rcCaption;
        const RECT captionRect{rect.left + static_cast<LONG>(caption.X), rect.top + static_cast<LONG>(caption.Y),
                               rect.left + static_cast<LONG>(caption.X + caption.Width),
                               rect.top + static_cast<LONG>(caption.Y + caption.Height)};
        // Smoothed text has few pixels in the full caption colour, so a handful within a wide
        // tolerance is enough.
        EXPECT_GT(shot->Count(captionRect, [&](COLORREF c) { return Near(c, RGB(0x1F, 0x29, 0x33), 40); }), 5);
    }
}

TEST_F(DeviceTest, HoveringFollowsTheFittedRectangleAndNeverRendersAgain)
{
    // Twice the design's width at its height: the fitted tile stands in
    // the middle, 80 pixels in from either side.
    const RECT rect{20, 20, 340, 140};
    CMorvexDevice* pTile = AddTile(rect);
    ASSERT_NE(pTile, nullptr);
    KeepAspect(pTile, rect);
    // The steps below are written for these two edges, so the test stops here if the fit is
    // different.
    ASSERT_EQ(pTile->GetLayoutParams().m_rcHit.left, 80);
    ASSERT_EQ(pTile->GetLayoutParams().m_rcHit.right, 240);
    const int nRenders = pTile->GetRenderCount();

    struct Step {
        POINT client;   // in the tile's window
        bool hovered;
    };
    // Left 80 is inside and right 240 is outside, so (239, 119) is the last pixel that hovers.
    // (40, 60) and (260, 60) lie in the window but beside the fitted tile. The three hovered steps
    // in a row check that moving within the tile asks for nothing new.
    const Step steps[] = {{{40, 60}, false}, {{100, 60}, true}, {{239, 119}, true}, {{160, 10}, true},
                          {{260, 60}, false}, {{160, 60}, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.client.x << "," << step.client.y);
        const int nBefore = Redraws();
        // Read before the move, so that the redraw check can tell a change of hover from a move
        // that kept it. Over the six steps the expected requests are 0, 1, 0, 0, 1, 1.
        const BOOL bWas = pTile->IsHovered();
        MoveToScreen(At(pTile, step.client));
        EXPECT_EQ(pTile->IsHovered(), step.hovered ? TRUE : FALSE);
        EXPECT_EQ(pTile->GetShownState(), step.hovered ? DEVICE_STATE_HOVERED : DEVICE_STATE_NORMAL);
        // The owner is asked to paint the finished look only when it changed.
        EXPECT_EQ(Redraws() - nBefore, bWas != pTile->IsHovered() ? 1 : 0);
    }
    // Leaving the window ends the hover.
    PointerAway();
    EXPECT_FALSE(pTile->IsHovered());
    EXPECT_EQ(pTile->GetRenderCount(), nRenders) << "hovering only picks a finished look";
}

TEST_F(DeviceTest, TheLooksAreRenderedAgainOnlyForStyleSizeCaptionOrPicture)
{
    const RECT rect{20, 20, 180, 140};
    CMorvexDevice* pTile = AddTile(rect);
    ASSERT_NE(pTile, nullptr);
    // Each change is a closure, so the loop can read the render count immediately before and after
    // it.
    struct Case {
        const char* what;
        std::function<void()> change;
        int nRenders;
    };
    // The rows run in order on one tile and build on each other: the fifth size given, 200 x 150,
    // comes from the resize and is kept by the aspect case. That case still draws once, because
    // the contents are now scaled. Changing the inactive picture counts as well, although that
    // look is not the one shown.
    const Case cases[] = {
        {"moved, same size", [&] { host_->MoveControl(0, RECT{30, 30, 190, 150}); }, 0},
        {"resized", [&] { host_->MoveControl(0, RECT{30, 30, 230, 180}); }, 1},
        {"kept to its aspect at the same size", [&] { KeepAspect(pTile, RECT{30, 30, 230, 180}); }, 1},
        {"painted", [&] { Paint(); }, 0},
        {"a new caption", [&] { pTile->SetText("Bike 7"); }, 1},
        {"the style applied", [&] { pTile->ApplyStyle(); }, 1},
        {"a picture", [&] { pTile->SetPicture(TwoColourPicture(8, 8), DEVICE_STATE_INACTIVE); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int nBefore = pTile->GetRenderCount();
        c.change();
        EXPECT_EQ(pTile->GetRenderCount() - nBefore, c.nRenders);
        const Bitmap* pNormal = pTile->GetStateBitmap(DEVICE_STATE_NORMAL);
        ASSERT_NE(pNormal, nullptr);
        // The finished bitmap must match the frame after every change, also after those that draw
        // nothing.
        EXPECT_EQ(static_cast<float>(pNormal->GetWidth()), pTile->GetLayoutParams().m_rcFrame.Width);
    }
    // Kept to its aspect, the looks were drawn at scale 1.25: the border too.
    EXPECT_FLOAT_EQ(pTile->GetLayoutParams().m_fScale, 1.25f);
    // 200 / 160 and 150 / 120 both give 1.25, so a design border of 1 becomes 1.25.
    EXPECT_FLOAT_EQ(pTile->GetLayoutParams().m_fBorderWidth, 1.25f);
}

TEST_F(DeviceTest, TheFocusedTileIsOutlined)
{
    const RECT rect{20, 20, 180, 140};
    CMorvexDevice* pTile = AddTile(rect);
    ASSERT_NE(pTile, nullptr);
    const COLORREF outline = RGB(0x55, 0x55, 0x55);
    // The middle of each side, on the outermost pixels. Right and bottom are exclusive in a RECT,
    // hence the - 1.
    const POINT edges[] = {{rect.left, 80}, {rect.right - 1, 80}, {100, rect.top}, {100, rect.bottom - 1}};
    Paint();
    // The shot without focus shows that the frame's own edge is not already in the outline's
    // colour, so a match afterwards must come from the focus.
    const auto before = Render("device_unfocused.png");
    for (const POINT& p : edges)
        EXPECT_FALSE(Near(before->At(p.x, p.y), outline, 12)) << p.x << "," << p.y;
    pTile->SetFocus();
    Pump();
    // Focus needs an active window, which SetUp provides. Without it the second shot would show
    // nothing about the outline.
    ASSERT_TRUE(pTile->IsFocused());
    Paint();
    const auto after = Render("device_focused.png");
    for (const POINT& p : edges)
        EXPECT_TRUE(Near(after->At(p.x, p.y), outline, 12)) << p.x << "," << p.y;
}

// --- Drag and drop -----------------------------------------------------------------------

TEST_F(DeviceTest, OnlyAUsableTileThatCarriesAnObjectStartsADrag)
{
    // A row pairs what the tile carries with whether it is usable; a drag is expected only when
    // both hold.
    struct Case {
        const char* what;
        int nType;
        BOOL bFocusable;
        bool dragged;
    };
    const Case cases[] = {
        {"carrying and usable", kGalleryDeviceAssignedATypeId, TRUE, true},
        {"carrying, not usable", kGalleryDeviceAssignedATypeId, FALSE, false},
        {"carrying nothing", CMorvexDevice::kTypeId, TRUE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_->RemoveAll();
        CMorvexDevice* pSource = AddTile(RECT{20, 20, 180, 140}, c.nType);
        // The same usable target stands ready in every case, so only the source decides whether a
        // drag starts.
        CMorvexDevice* pTarget = AddTile(RECT{300, 20, 460, 140});
        ASSERT_NE(pSource, nullptr);
        ASSERT_NE(pTarget, nullptr);
        pSource->SetFocusable(c.bFocusable);
        // Not being usable outranks carrying: the carrying tile shows as assigned only while it is
        // focusable.
        EXPECT_EQ(pSource->GetShownState(), !c.bFocusable ? DEVICE_STATE_INACTIVE
                                            : c.nType == CMorvexDevice::kTypeId ? DEVICE_STATE_NORMAL
                                                                                : DEVICE_STATE_ASSIGNED);
        Drag(Centre(pSource), Centre(pTarget));
        EXPECT_EQ(pSource->GetDropSource().IsDragStarted(), c.dragged ? TRUE : FALSE);
        // The drag image exists only once a drag has started, so it must be missing in exactly the
        // cases that were refused.
        EXPECT_EQ(pSource->GetDropSource().GetDragIcon() != nullptr, c.dragged) << "the caption's drag image";
        PointerAway();
    }
}

TEST_F(DeviceTest, TheDropTargetTakesOnlyTheTilesOwnDragOrALiveCarryingTilesAndRefusesAStaleHandle)
{
    const RECT sourceRect{20, 200, 120, 260};
    // This control is no tile. It offers whatever record a case holds from inside its press, so
    // the target's checks are reached through a real drag and drop, even with records a tile would
    // not send.
    auto source = std::make_unique<testsupport::PressHookControl>();
    ASSERT_TRUE(source->CreateControlWindow(host_.get(), &sourceRect));
    source->MoveToRect(&sourceRect, FALSE);
    CMorvexDevice* pTarget = AddTile(RECT{300, 20, 460, 140});
    CMorvexDevice* pCarrying = AddTile(RECT{20, 20, 180, 140}, kGalleryDeviceAssignedATypeId);
    CMorvexDevice* pEmpty = AddTile(RECT{480, 20, 640, 140});
    ASSERT_NE(pTarget, nullptr);
    ASSERT_NE(pCarrying, nullptr);
    ASSERT_NE(pEmpty, nullptr);
    ASSERT_NE(pCarrying->GetAssignedObject(), nullptr);
    // A tile that lived once: its handle now names nothing.
    DWORD goneHandle = 0;
    {
        // The handle is copied out before the scope ends. Destroying the tile withdraws the
        // handle, which the next assertion makes sure of before any case relies on it.
        CMorvexDevice gone;
        goneHandle = gone.GetDragHandle();
    }
    ASSERT_EQ(CMorvexControl::FromDragHandle(goneHandle), nullptr);

    constexpr DWORD kKind = CMorvexDevice::DeviceDragKind;
    struct Case {
        const char* what;
        UINT format;
        std::vector<DWORD> record;
        BOOL bTargetUsable;
        bool linked;
    };
    // A full record is three DWORDs: the source's handle, the kind of drag and a third value, 0
    // here. The target's own handle is accepted although that tile carries nothing, while pEmpty,
    // which is in the same state, is refused. Each refused row changes one thing from an accepted
    // one.
    const Case cases[] = {
        {"the tile's own drag", CMorvexControl::kDragFormat, {pTarget->GetDragHandle(), kKind, 0}, TRUE, true},
        {"a live tile that carries an object", CMorvexControl::kDragFormat, {pCarrying->GetDragHandle(), kKind, 0},
         TRUE, true},
        {"the same onto a tile that is not usable", CMorvexControl::kDragFormat,
         {pCarrying->GetDragHandle(), kKind, 0}, FALSE, false},
        {"the carrying tile, another kind", CMorvexControl::kDragFormat, {pCarrying->GetDragHandle(), 104, 0}, TRUE,
         false},
        {"a tile that carries nothing", CMorvexControl::kDragFormat, {pEmpty->GetDragHandle(), kKind, 0}, TRUE, false},
        {"a control that is no tile", CMorvexControl::kDragFormat, {source->GetDragHandle(), kKind, 0}, TRUE, false},
        {"the handle of a tile that is gone", CMorvexControl::kDragFormat, {goneHandle, kKind, 0}, TRUE, false},
        {"a short record", CMorvexControl::kDragFormat, {pCarrying->GetDragHandle(), kKind}, TRUE, false},
        {"another format", CMorvexControl::kDragFormat + 1, {pCarrying->GetDragHandle(), kKind, 0}, TRUE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pTarget->SetFocusable(c.bTargetUsable);
        // 0xFF is neither LINK nor NONE, so a press that never reached the hook fails the check in
        // both kinds of case.
        DROPEFFECT effect = 0xFF;
        // DoDragDrop returns only after the drop or the refusal, so effect is filled in by the
        // time Drag comes back. The hook refers to this round's case and is set anew each time.
        source->onPress = [&](CPoint) {
            COleDataSource data;
            // The block's size follows the record, so the short one offers 8 bytes instead of 12.
            const SIZE_T nBytes = c.record.size() * sizeof(DWORD);
            data.CacheGlobalData(c.format, testsupport::GlobalBlock(c.record.data(), nBytes));
            // LINK is the only effect offered, so an accepted drop cannot come back as a copy or a
            // move.
            effect = data.DoDragDrop(DROPEFFECT_LINK);
        };
        Drag(At(source.get(), POINT{50, 30}), Centre(pTarget));
        EXPECT_EQ(effect, c.linked ? DROPEFFECT(DROPEFFECT_LINK) : DROPEFFECT(DROPEFFECT_NONE));
        PointerAway();
    }
    // The last hook still refers to variables of the finished loop, so it is dropped before the
    // window is taken down.
    source->onPress = nullptr;
    // The test and not the host owns this control, so its window is destroyed here, before the
    // unique_ptr deletes the object.
    source->DestroyWindow();
}

}  // namespace
