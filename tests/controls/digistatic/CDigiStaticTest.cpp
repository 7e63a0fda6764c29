// The segment display drawn on the headless display: each character lights
// the segments of its shape and no others, the off segments show in their
// own colour unless that is the background, and a long text shrinks to fit.

#include "controls/digistatic/CDigiStatic.h"

#include "tests/controls/windows/HelperWindowTest.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kBack = RGB(0, 0, 96);
constexpr COLORREF kOn = RGB(255, 220, 0);
constexpr COLORREF kOff = RGB(40, 40, 140);

class DigiStaticTest : public testsupport::HelperWindowTest {
protected:
    CDigiStatic& Add(const char* text, const CRect& rect, COLORREF crOff = kBack)
    {
        statics_.push_back(std::make_unique<CDigiStatic>());
        CDigiStatic& s = *statics_.back();
        EXPECT_TRUE(s.Create("", WS_CHILD | WS_VISIBLE, rect, &parent_, 100 + static_cast<UINT>(statics_.size())));
        s.SetBackgroundColor(kBack);
        s.SetSegmentColors(kOn, crOff);
        s.SetText(text);
        return s;
    }

    // Exact colour or close to it, whatever the edges mixed in.
    static bool Near(COLORREF a, COLORREF b)
    {
        return std::abs(GetRValue(a) - GetRValue(b)) < 24 && std::abs(GetGValue(a) - GetGValue(b)) < 24 &&
               std::abs(GetBValue(a) - GetBValue(b)) < 24;
    }
    // The box of the pixels near the colour inside r.
    static CRect BoxOf(const testsupport::PngPixels& shot, const RECT& r, COLORREF c)
    {
        CRect box(r.right, r.bottom, r.left, r.top);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (Near(shot.At(x, y), c)) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box;
    }
    // The seven segment centres of a cell box, in the order of the bits.
    static std::array<POINT, 7> SegmentPoints(const CRect& cell)
    {
        const int x0 = cell.left + 2, x1 = cell.right - 3, xm = (cell.left + cell.right) / 2;
        const int y0 = cell.top + 2, y1 = cell.bottom - 3;
        const int yu = cell.top + cell.Height() / 4, ym = (cell.top + cell.bottom) / 2,
                  yl = cell.top + 3 * cell.Height() / 4;
        return {POINT{xm, y0}, POINT{x0, yu}, POINT{x1, yu}, POINT{xm, ym}, POINT{x0, yl}, POINT{x1, yl}, POINT{xm, y1}};
    }

    std::vector<std::unique_ptr<CDigiStatic>> statics_;
};

TEST_F(DigiStaticTest, EachCharacterLightsTheSegmentsOfItsShape)
{
    // One character per display, all of one size: "8" marks the cell that
    // every other character lies in.
    const std::string chars = "80123456789-EAbCdFHLnoPrtU";
    const int kW = 50, kH = 60;
    std::vector<CDigiStatic*> shown;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const int x = 4 + static_cast<int>(i % 7) * (kW + 4);
        const int y = 4 + static_cast<int>(i / 7) * (kH + 4);
        shown.push_back(&Add(std::string(1, chars[i]).c_str(), CRect(x, y, x + kW, y + kH)));
    }
    Pump();
    const testsupport::PngPixels shot(Shot("digistatic", "characters.png"));
    ASSERT_TRUE(shot.Ok());

    const CRect eight = BoxOf(shot, InParent(*shown[0]), kOn);
    ASSERT_GT(eight.Width(), 15);
    ASSERT_GT(eight.Height(), 30);
    const CRect frame = InParent(*shown[0]);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const CRect r = InParent(*shown[i]);
        const CRect cell = eight + CPoint(r.left - frame.left, r.top - frame.top);
        const std::array<POINT, 7> points = SegmentPoints(cell);
        const unsigned mask = CDigiStatic::SegmentsOf(chars[i]);
        for (int s = 0; s < 7; ++s) {
            const bool lit = Near(shot.At(points[s].x, points[s].y), kOn);
            EXPECT_EQ(lit, (mask & (1u << s)) != 0) << "'" << chars[i] << "' segment " << s;
        }
        // Nothing lit outside the cell, the background all around it.
        EXPECT_EQ(shot.Count(r, [](COLORREF p) { return Near(p, kOn); }),
                  shot.Count(cell, [](COLORREF p) { return Near(p, kOn); }))
            << "'" << chars[i] << "'";
        EXPECT_EQ(shot.At(r.left + 1, r.top + 1), kBack);
    }
    EXPECT_EQ(CDigiStatic::SegmentsOf('0'), 0x77u);
    EXPECT_EQ(CDigiStatic::SegmentsOf('#'), 0u) << "unknown characters are blank";
}

TEST_F(DigiStaticTest, OffSegmentsShowInTheirColourUnlessItIsTheBackground)
{
    CDigiStatic& withOff = Add("1", CRect(10, 10, 60, 70), kOff);
    CDigiStatic& without = Add("1", CRect(70, 10, 120, 70));
    CDigiStatic& blank = Add(" ", CRect(130, 10, 180, 70), kOff);
    Pump();
    const testsupport::PngPixels shot(Shot("digistatic", "off_segments.png"));
    ASSERT_TRUE(shot.Ok());
    auto count = [&](const CWnd& w, COLORREF c) { return shot.Count(InParent(w), [c](COLORREF p) { return Near(p, c); }); };
    // "1" lights two of seven segments: the other five are off.
    EXPECT_GT(count(withOff, kOff), count(withOff, kOn));
    EXPECT_EQ(count(without, kOff), 0);
    EXPECT_NEAR(count(without, kOn), count(withOff, kOn), count(withOff, kOn) / 10);
    EXPECT_EQ(count(blank, kOn), 0);
    EXPECT_GT(count(blank, kOff), count(withOff, kOff)) << "all seven segments of a blank are off";
}

TEST_F(DigiStaticTest, ALongTextShrinksToFitAndStaysRightAligned)
{
    const CRect rLong(10, 10, 150, 70);
    const CRect rShort(10, 80, 150, 140);
    CDigiStatic& longText = Add("12345678", rLong);
    CDigiStatic& shortText = Add("1:05.5", rShort);
    Pump();
    const testsupport::PngPixels shot(Shot("digistatic", "fit.png"));
    ASSERT_TRUE(shot.Ok());
    const CRect boxLong = BoxOf(shot, InParent(longText), kOn);
    const CRect boxShort = BoxOf(shot, InParent(shortText), kOn);
    // Inside the display with a margin, shorter than the height allows.
    EXPECT_GT(boxLong.left, rLong.left);
    EXPECT_LT(boxLong.right, rLong.right);
    EXPECT_LT(boxLong.Height(), boxShort.Height());
    // Both end at the right margin.
    EXPECT_NEAR(boxLong.right, boxShort.right, 3);
    EXPECT_EQ(longText.GetText(), CString("12345678"));
}

// A read-out whose text changes a digit or two paints only their cells
// again, and shows what a fresh read-out of the new text shows; a text
// that moves the characters paints the whole read-out.
TEST_F(DigiStaticTest, ANewTextRepaintsOnlyTheCellsThatChanged)
{
    struct Case {
        const char* before;
        const char* after;
        bool whole;
    };
    const Case cases[] = {
        {"0:12:34.56", "0:12:34.57", false},   // the last digit
        {"0:12:34.59", "0:12:35.00", false},   // three digits, the point between them kept
        {"8.8", "-1.2", true},                 // longer: the cells move
        {"12.5", "12:5", false},               // a narrow cell of another kind sits alike
    };
    const CRect rect(10, 10, 210, 60);
    for (const Case& c : cases) {
        CDigiStatic& changing = Add(c.before, rect, kOff);
        Pump();
        changing.SetText(c.after);
        CRect update;
        ASSERT_TRUE(::GetUpdateRect(changing.m_hWnd, &update, FALSE)) << c.after;
        CRect client;
        changing.GetClientRect(&client);
        if (c.whole)
            EXPECT_EQ(update, client) << c.after;
        else
            EXPECT_LT(update.Width(), client.Width() / 2) << c.after;
        Pump();
        CDigiStatic& fresh = Add(c.after, CRect(10, 70, 210, 120), kOff);
        Pump();
        const testsupport::PngPixels shot(Shot("digistatic", "changed.png"));
        ASSERT_TRUE(shot.Ok());
        const RECT a = InParent(changing);
        const RECT b = InParent(fresh);
        int nDiffering = 0;
        for (int y = 0; y < a.bottom - a.top; ++y)
            for (int x = 0; x < a.right - a.left; ++x)
                nDiffering += shot.At(a.left + x, a.top + y) != shot.At(b.left + x, b.top + y);
        EXPECT_EQ(nDiffering, 0) << c.before << " to " << c.after;
        changing.DestroyWindow();
        fresh.DestroyWindow();
    }
}

// A read-out that keeps each character's pixels at its cell shows, after
// every change, what one drawing its segments anew shows: ticking digits,
// a colour change, a resize, cells so small that their boxes meet, off
// segments in the background's colour or their own.
TEST_F(DigiStaticTest, KeptCellPicturesLayThePixelsOfTheSegmentsDrawnAnew)
{
    struct Step {
        const char* text;
        COLORREF on = kOn;
        int width = 0;   // 0: as it is
    };
    struct Case {
        const char* name;
        int width, height;
        COLORREF off;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"clock", 150, 34, kOff,
         {{"0:00:25.48"}, {"0:00:25.52"}, {"0:00:25.99"}, {"0:00:26.03"}, {"0:00:25.48"}, {"0:00:26.03", RGB(255, 0, 0)},
          {"0:00:26.08", RGB(255, 0, 0)}}},
        {"value", 120, 34, kBack, {{"700"}, {"712"}, {"-12.5"}, {"700"}, {"E"}, {"700", kOn, 97}, {"701", kOn, 97}}},
        {"tiny", 60, 12, kOff, {{"12:34"}, {"12:35"}, {"88:88"}, {"12:35"}}},
        {"tall", 90, 80, kOff, {{"1.5"}, {"2.5"}, {"1.5"}, {" 3"}}},
    };
    for (const Case& c : cases) {
        CDigiStatic& kept = Add("", CRect(4, 4, 4 + c.width, 4 + c.height), c.off);
        CDigiStatic& drawn = Add("", CRect(4, 8 + c.height, 4 + c.width, 8 + 2 * c.height), c.off);
        drawn.KeepCellPictures(false);
        for (const Step& step : c.steps) {
            for (CDigiStatic* pStatic : {&kept, &drawn}) {
                if (step.width != 0) {
                    const CRect r = InParent(*pStatic);
                    pStatic->MoveWindow(r.left, r.top, step.width, r.bottom - r.top);
                }
                pStatic->SetSegmentColors(step.on, c.off);
                pStatic->SetText(step.text);
            }
            Pump();
            // As the program's idle pass does between paints: the kept
            // pictures must hold no temporary wrapper.
            AfxDeleteTempMaps();
            const testsupport::PngPixels shot(Shot("digistatic", "kept.png"));
            ASSERT_TRUE(shot.Ok());
            const RECT a = InParent(kept);
            const RECT b = InParent(drawn);
            int nDiffering = 0;
            for (int y = 0; y < a.bottom - a.top; ++y)
                for (int x = 0; x < a.right - a.left; ++x)
                    nDiffering += shot.At(a.left + x, a.top + y) != shot.At(b.left + x, b.top + y);
            EXPECT_EQ(nDiffering, 0) << c.name << ": " << step.text;
            EXPECT_EQ(drawn.CountKeptPictures(), 0);
        }
        if (c.height >= 30) {
            EXPECT_GT(kept.CountKeptPictures(), 0) << c.name;
        }
        kept.DestroyWindow();
        drawn.DestroyWindow();
    }
}

}  // namespace
