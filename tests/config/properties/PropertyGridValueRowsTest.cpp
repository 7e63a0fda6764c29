// Value rows built into a real property grid, the system's own row kinds
// (check box, slider, gradient, colour with alpha, modules) driven through
// the grid or drawn into a memory DC, and configuration objects filling a
// real grid through the installed grid access.

#include "config/properties/PropertyGridValueRows.h"

#include "config/properties/CCheckBoxProp.h"
#include "config/properties/CColorGradient.h"
#include "config/properties/CMFCPropertyGridColorExtendedProperty.h"
#include "config/properties/CMFCPropertyGridColorGradientProperty.h"
#include "config/properties/CMFCPropertyGridModulesProperty.h"
#include "config/CMOMVX_Units.h"
#include "config/controls/CMOMVX_Controls.h"
#include "config/controls/ControlStyleClasses.h"
#include "config/CMOMVX_WorkingModes.h"
#include "config/CMOMVX_ZonesFamilies.h"
#include "config/properties/CSliderProp.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CMFCPropertyGridProperty.h"
#include "platform/base/CArray.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::RecordingParentTest;

constexpr int kGridId = 7;

// The fixture places a 360 by 340 grid in the recording parent and logs the row behind every
// change notification in the order the parent receives it. Tests compare that log with the rows
// they touched, so a missing, repeated or misdirected notification shows up.
class PropertyGridValueRowsTest : public RecordingParentTest {
protected:
    void SetUp() override
    {
        RecordingParentTest::SetUp();
        // A failed ASSERT in the base only returns from the base's SetUp, so without this check
        // the code below would use a parent window that may not exist.
        if (HasFatalFailure())
            return;
        // The hook is set before the grid is created, so the log covers the grid's whole life.
        // AFX_WM_PROPERTYCHANGED carries the changed property as a pointer in lParam.
        parent_->hook = [this](UINT message, WPARAM, LPARAM lParam, bool&) -> LRESULT {
            if (message == AFX_WM_PROPERTYCHANGED)
                changed_.push_back(reinterpret_cast<CMFCPropertyGridProperty*>(lParam));
            return 0;
        };
        grid_ = std::make_unique<CMFCPropertyGridCtrl>();
        ASSERT_TRUE(grid_->Create(WS_VISIBLE | WS_BORDER, RECT{0, 0, 360, 340}, CWnd::FromHandle(parent_->hwnd),
                                  kGridId));
        Pump();
    }
    void TearDown() override
    {
        // The grid goes before the parent window that contains it. From here on the pointers in
        // changed_ are dangling and must not be followed.
        grid_.reset();
        RecordingParentTest::TearDown();
        // A failed test keeps its screenshot folder so the picture can be looked at; a test that
        // took no shot leaves shotDir_ empty and deletes nothing.
        if (!shotDir_.empty() && !HasFailure())
            std::filesystem::remove_all(shotDir_);
    }

    // pValue is untyped and must point to what nKind expects: a DWORD for a colour, an int for a
    // bool or a check box, a CString for a string. A mismatch compiles without complaint. The
    // default data of 77 is non-zero so that a row which lost its data can be told from one that
    // kept it.
    CMFCPropertyGridProperty* Add(int nKind, const void* pValue, CMFCPropertyGridProperty* pParent = nullptr,
                                  BOOL bReadOnly = FALSE, LPCTSTR lpszName = "Row", DWORD_PTR dwData = 77)
    {
        CMOValueRow row;
        row.nKind = nKind;
        row.strName = lpszName;
        row.pValue = pValue;
        row.dwData = dwData;
        row.pParent = pParent;
        row.bReadOnly = bReadOnly;
        return AddValueProperty(grid_.get(), row);
    }

    // Input is injected in screen coordinates, while the rows report their rectangles in the
    // grid's client coordinates.
    void ClickGrid(POINT client) { Click(Screen(grid_->m_hWnd, client)); }

    // Remembers the folder of the file as well, which is how TearDown knows what to delete.
    std::string Shot(const char* file)
    {
        const std::string path = ScreenshotPath("PropertyGridValueRowsTest", file);
        shotDir_ = std::filesystem::path(path).parent_path().string();
        return path;
    }

    std::unique_ptr<CMFCPropertyGridCtrl> grid_;
    // Borrowed pointers: the rows belong to the grid, so an entry is good only while its row is
    // still there.
    std::vector<CMFCPropertyGridProperty*> changed_;
    std::string shotDir_;
};

TEST_F(PropertyGridValueRowsTest, ColorRowIsAGroupOfColourAndTransparencyUnderTheParent)
{
    const int nParentData = 0;
    CMFCPropertyGridProperty* pParent = Add(VALUEROW_GROUP, nullptr, nullptr, FALSE, "Look", nParentData);
    ASSERT_NE(pParent, nullptr);
    ASSERT_EQ(grid_->GetPropertyCount(), 1);

    // The value is laid out as alpha, red, green, blue: alpha 0x80 is 128 and red is 255. A
    // COLORREF keeps red in its lowest byte, so the colour item must report RGB(255, 0, 0) and not
    // the raw low bytes.
    const DWORD halfRed = 0x80FF0000;
    CMFCPropertyGridProperty* pGroup = Add(VALUEROW_COLOR, &halfRed, pParent, FALSE, "Fill", 77);
    ASSERT_NE(pGroup, nullptr);
    EXPECT_TRUE(pGroup->IsGroup());
    EXPECT_STREQ(pGroup->GetName(), "Fill");
    // The caller's 77 goes to the two items below and the group itself gets 0, so code that looks
    // rows up by their data finds the items and not the group.
    EXPECT_EQ(pGroup->GetData(), 0u);
    // The group, not its colour item, went under the parent.
    EXPECT_EQ(grid_->GetPropertyCount(), 1);
    ASSERT_EQ(pParent->GetSubItemsCount(), 1);
    EXPECT_EQ(pParent->GetSubItem(0), pGroup);

    ASSERT_EQ(pGroup->GetSubItemsCount(), 2);
    auto* pColor = dynamic_cast<CMFCPropertyGridColorProperty*>(pGroup->GetSubItem(0));
    auto* pSlider = dynamic_cast<CSliderProp*>(pGroup->GetSubItem(1));
    ASSERT_NE(pColor, nullptr);
    ASSERT_NE(pSlider, nullptr);
    EXPECT_STREQ(pColor->GetName(), "Color");
    EXPECT_STREQ(pColor->GetDescription(), "Color");
    EXPECT_EQ(pColor->GetColor(), RGB(255, 0, 0));
    EXPECT_FALSE(pColor->IsAllowEdit());
    EXPECT_EQ(pColor->GetData(), 77u);
    EXPECT_STREQ(pSlider->GetName(), "Transparency");
    EXPECT_STREQ(pSlider->GetDescription(), "Transparency");
    // Alpha 128 gives (255 - 128) / 2.55 = 49.8, which becomes 50.
    EXPECT_EQ(pSlider->GetPosition(), 50);
    EXPECT_EQ(pSlider->GetData(), 77u);

    // Read back unchanged: the alpha stays 128 although 50 maps to 127.
    EXPECT_EQ(ReadColorValueRow(pGroup, halfRed), halfRed);
    // A new colour keeps the alpha; a moved slider sets it.
    pColor->SetColor(RGB(0, 0, 255));
    // The slider still stands at the position that the original alpha gives, so 0x80 is taken from
    // the original value and only the colour bytes change to blue.
    EXPECT_EQ(ReadColorValueRow(pGroup, halfRed), 0x800000FFu);
    pSlider->SetValue(COleVariant(static_cast<LONG>(40), VT_I4));
    // 40 no longer matches the original alpha, so a new one is computed: 255 - 40 * 2.55 = 153,
    // which is 0x99.
    EXPECT_EQ(ReadColorValueRow(pGroup, halfRed), 0x990000FFu);
}

// Transparency runs from 0 to 100 against an alpha from 255 to 0, and the two conversions round
// differently, so going there and back can change a value.
TEST_F(PropertyGridValueRowsTest, TransparencyAndAlphaEnds)
{
    struct Case {
        BYTE alpha;
        int transparency;
    };
    // The fractions go up: alpha 254 gives 0.39 and must become 1, and alpha 1 gives 99.6 and must
    // become 100. Rounding to nearest would turn 254 into 0 and show a slightly transparent colour
    // as opaque.
    const Case cases[] = {{255, 0}, {0, 100}, {128, 50}, {1, 100}, {254, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(TransparencyFromAlpha(c.alpha), c.transparency) << int(c.alpha);
    EXPECT_EQ(AlphaFromTransparency(0), 255);
    EXPECT_EQ(AlphaFromTransparency(100), 0);
    // 255 - 127.5 = 127.5 is cut to 127, so alpha 128 does not survive the trip through 50. This
    // is why reading a colour row needs the original value too.
    EXPECT_EQ(AlphaFromTransparency(50), 127);
}

TEST_F(PropertyGridValueRowsTest, SimpleKindsAndUnknownKinds)
{
    // 5 instead of 1 shows that any non-zero int counts as true and reaches the row as a real
    // VT_BOOL.
    const int nTrue = 5;
    CMFCPropertyGridProperty* pBool = Add(VALUEROW_BOOL, &nTrue, nullptr, TRUE, "Active");
    ASSERT_NE(pBool, nullptr);
    EXPECT_EQ(pBool->GetValue().vt, VT_BOOL);
    EXPECT_EQ(pBool->FormatProperty(), "True");
    EXPECT_STREQ(pBool->GetDescription(), "Active");
    EXPECT_EQ(pBool->GetData(), 77u);
    EXPECT_FALSE(pBool->IsAllowEdit());

    const CString text("Road");
    CMFCPropertyGridProperty* pText = Add(VALUEROW_STRING, &text);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->FormatProperty(), "Road");
    EXPECT_TRUE(pText->IsAllowEdit());
    // A null value still makes a text row. It holds an empty string and not an empty variant, so
    // its type stays VT_BSTR.
    CMFCPropertyGridProperty* pEmpty = Add(VALUEROW_STRING, nullptr);
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_EQ(pEmpty->GetValue().vt, VT_BSTR);
    EXPECT_EQ(pEmpty->FormatProperty(), "");

    const int nChecked = 1;
    auto* pCheck = dynamic_cast<CCheckBoxProp*>(Add(VALUEROW_CHECK, &nChecked, nullptr, FALSE, "Show"));
    ASSERT_NE(pCheck, nullptr);
    EXPECT_TRUE(pCheck->GetCheck());
    // Unlike the bool row, the check box keeps a 32-bit integer, which leaves room for bits beside
    // the check state.
    EXPECT_EQ(pCheck->GetValue().vt, VT_I4);

    CMFCPropertyGridProperty* pGroup = Add(VALUEROW_GROUP, nullptr, nullptr, FALSE, "Group", 9);
    ASSERT_NE(pGroup, nullptr);
    EXPECT_TRUE(pGroup->IsGroup());
    EXPECT_EQ(pGroup->GetData(), 9u);
    // Bool, text, empty text, check box and group: the count that the refused kinds below must
    // leave as it is.
    ASSERT_EQ(grid_->GetPropertyCount(), 5);

    // Kinds without a builder add nothing, at top level or under a group.
    for (int nKind : {0, 3, 5, 9, 13}) {
        EXPECT_EQ(Add(nKind, &nTrue), nullptr) << nKind;
        EXPECT_EQ(Add(nKind, &nTrue, pGroup), nullptr) << nKind;
    }
    EXPECT_EQ(grid_->GetPropertyCount(), 5);
    EXPECT_EQ(pGroup->GetSubItemsCount(), 0);
    // A group needs no value, so the null grid is the one thing that can make this call return
    // null.
    CMOValueRow group;
    group.nKind = VALUEROW_GROUP;
    EXPECT_EQ(AddValueProperty(nullptr, group), nullptr);
}

TEST_F(PropertyGridValueRowsTest, CheckBoxTogglesOnlyInItsBoxAndNotifiesEachTime)
{
    const int nChecked = 1;
    auto* pCheck = dynamic_cast<CCheckBoxProp*>(Add(VALUEROW_CHECK, &nChecked, nullptr, FALSE, "Show"));
    ASSERT_NE(pCheck, nullptr);
    // The row is laid out and painted before its rectangles are read. Clicks aimed at an empty box
    // would prove nothing, hence the ASSERT below.
    grid_->UpdateWindow();
    Pump();
    const CRect box = pCheck->GetCheckRect();
    ASSERT_FALSE(box.IsRectEmpty());
    EXPECT_EQ(box.Width(), box.Height());
    const CRect row = pCheck->GetRect();
    EXPECT_EQ(box.top, row.top + 1);

    // In the box: off, on, each with one notification about the row.
    ClickGrid(box.CenterPoint());
    EXPECT_FALSE(pCheck->GetCheck());
    EXPECT_TRUE(pCheck->IsModified());
    Advance(1000);   // apart, not a double-click
    ClickGrid(box.CenterPoint());
    EXPECT_TRUE(pCheck->GetCheck());
    EXPECT_EQ(changed_, (std::vector<CMFCPropertyGridProperty*>{pCheck, pCheck}));

    // In the name but right of the box: a click does nothing, a double-click
    // toggles; in the box the double-click adds nothing to its first click.
    changed_.clear();
    // 20 pixels right of the box at the same height: still in the row, but outside the area where
    // a single click toggles.
    const CPoint besideBox(box.right + 20, box.CenterPoint().y);
    Advance(1000);
    ClickGrid(besideBox);
    EXPECT_TRUE(pCheck->GetCheck());
    EXPECT_TRUE(changed_.empty());
    ClickGrid(besideBox);   // at once: the grid gets a double-click
    EXPECT_FALSE(pCheck->GetCheck());
    EXPECT_EQ(changed_.size(), 1u);
    // Without the pause the next click would pair with the previous one and arrive as a
    // double-click. Now the first click in the box switches on, and the second one arrives as the
    // double-click that must not switch back.
    Advance(1000);
    ClickGrid(box.CenterPoint());
    ClickGrid(box.CenterPoint());
    EXPECT_TRUE(pCheck->GetCheck());
    EXPECT_EQ(changed_.size(), 2u);
    // Called directly, the handler still reports the double-click as handled while leaving the
    // state and the log alone.
    EXPECT_TRUE(pCheck->OnDblClk(box.CenterPoint()));
    EXPECT_TRUE(pCheck->GetCheck());
    EXPECT_EQ(changed_.size(), 2u);

    // Space toggles, any other key only is taken.
    EXPECT_TRUE(pCheck->PushChar(VK_SPACE));
    EXPECT_FALSE(pCheck->GetCheck());
    EXPECT_TRUE(pCheck->PushChar('a'));
    EXPECT_FALSE(pCheck->GetCheck());
    EXPECT_EQ(changed_.size(), 3u);

    // Disabled: the box click is ignored.
    pCheck->Enable(FALSE);
    // Called on the row itself and not through the grid, so it is the row that must refuse while
    // disabled.
    pCheck->OnClickName(box.CenterPoint());
    EXPECT_FALSE(pCheck->GetCheck());
    EXPECT_FALSE(pCheck->OnEdit(nullptr));
}

// The check state is the low word of the value; the high word belongs to the caller and has to
// survive each toggle.
TEST_F(PropertyGridValueRowsTest, CheckBoxTogglesTheLowWordOnly)
{
    CCheckBoxProp prop("Flags", 0);
    // The value as a whole is not zero, but its low word is, so the box counts as unchecked.
    prop.SetValue(COleVariant(static_cast<LONG>(0x00030000), VT_I4));
    EXPECT_FALSE(prop.GetCheck());
    // The point lies outside the box, where a double-click toggles. Inside the box it would be
    // left to the first click and change nothing.
    prop.OnDblClk(CPoint(-1, -1));
    EXPECT_EQ(prop.GetValue().lVal, 0x00030001);
    prop.SetValue(COleVariant(static_cast<LONG>(0x00020004), VT_I4));
    EXPECT_TRUE(prop.GetCheck());
    prop.OnDblClk(CPoint(-1, -1));
    // The low word 4 counts as checked and toggles to 0. Flipping the lowest bit would give 5,
    // which is still checked.
    EXPECT_EQ(prop.GetValue().lVal, 0x00020000);
}

TEST_F(PropertyGridValueRowsTest, SliderFollowsTheThumbAndNotifiesOncePerChange)
{
    const DWORD halfRed = 0x80FF0000;
    CMFCPropertyGridProperty* pGroup = Add(VALUEROW_COLOR, &halfRed, nullptr, FALSE, "Fill");
    ASSERT_NE(pGroup, nullptr);
    auto* pSlider = dynamic_cast<CSliderProp*>(pGroup->GetSubItem(1));
    ASSERT_NE(pSlider, nullptr);
    Pump();

    // The slider window belongs to in-place editing, so GetSlider is asked only after EditItem has
    // succeeded.
    ASSERT_TRUE(grid_->EditItem(pSlider));
    CPropSliderCtrl* pCtrl = pSlider->GetSlider();
    ASSERT_NE(pCtrl, nullptr);
    EXPECT_EQ(pCtrl->GetPos(), 50);
    EXPECT_EQ(pCtrl->GetProperty(), pSlider);
    EXPECT_EQ(pCtrl->GetDlgCtrlID(), static_cast<int>(AFX_PROPLIST_ID_INPLACE));
    EXPECT_EQ(pCtrl->GetBackColor(), ::GetSysColor(COLOR_WINDOW));
    CRect rectCtrl;
    pCtrl->GetWindowRect(&rectCtrl);
    grid_->ScreenToClient(&rectCtrl);
    const int xValue = grid_->m_rectList.left + grid_->m_nLeftColumnWidth;
    // The control leaves a strip free at the start of the value column, wider than its own height
    // plus 5 pixels.
    EXPECT_GT(rectCtrl.left, xValue + rectCtrl.Height() + 5);

    // Starting from an empty log, the two key presses below must account for every entry.
    changed_.clear();
    pCtrl->SetFocus();
    Key(VK_RIGHT);
    EXPECT_EQ(pSlider->GetPosition(), 51);
    Key(VK_RIGHT);
    EXPECT_EQ(pSlider->GetPosition(), 52);
    // Each step is reported once, and about the slider item rather than the colour group around
    // it.
    EXPECT_EQ(changed_, (std::vector<CMFCPropertyGridProperty*>{pSlider, pSlider}));
    // A scroll message without a move changes nothing.
    ::SendMessage(grid_->m_hWnd, WM_HSCROLL, SB_ENDSCROLL, reinterpret_cast<LPARAM>(pCtrl->m_hWnd));
    EXPECT_EQ(changed_.size(), 2u);
    // The position already equals the stored value, so the update succeeds without a further
    // notification.
    EXPECT_TRUE(pSlider->OnUpdateValue());
    EXPECT_EQ(changed_.size(), 2u);

    // The slider has left the 50 that stands for alpha 128, so the alpha is computed afresh; 122
    // is 0x7A.
    EXPECT_EQ(ReadColorValueRow(pGroup, halfRed), 0x7AFF0000u);   // (int)(255 - 52 * 2.55) = 122
}

TEST_F(PropertyGridValueRowsTest, SliderTakesTheGridsOwnBackground)
{
    // The first colour is the background; -1 leaves the others at their defaults. The slider must
    // take this colour over the system window colour, or it would stand out as a patch in the row.
    grid_->SetCustomColors(RGB(250, 240, 200), static_cast<COLORREF>(-1), static_cast<COLORREF>(-1),
                           static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), static_cast<COLORREF>(-1),
                           static_cast<COLORREF>(-1));
    // The grid takes over the row and deletes it, so the test does not.
    auto* pSlider = new CSliderProp("Level", 20);
    grid_->AddProperty(pSlider);
    Pump();
    ASSERT_TRUE(grid_->EditItem(pSlider));
    ASSERT_NE(pSlider->GetSlider(), nullptr);
    EXPECT_EQ(pSlider->GetSlider()->GetBackColor(), RGB(250, 240, 200));
    EXPECT_EQ(pSlider->GetSlider()->GetPos(), 20);
    EXPECT_FALSE(pSlider->OnSetCursor());
}

// A memory canvas filled white for the display rows to draw on.
class CCanvas {
public:
    CCanvas()
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateCompatibleBitmap(&m_dc, 120, 20);
        m_pOld = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, 120, 20, RGB(255, 255, 255));
    }
    // Members are destroyed in reverse order, the bitmap before the DC. A bitmap still selected
    // into a DC cannot be deleted, so the old one goes back first.
    ~CCanvas() { m_dc.SelectObject(m_pOld); }
    CDC* DC() { return &m_dc; }
    COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y); }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOld = nullptr;
};

TEST_F(PropertyGridValueRowsTest, GradientSwatchHasOneBandPerStopInsideABlackFrame)
{
    // Row height 20: the swatch spans (2,2)-(19,19), 17 pixels wide.
    const CRect rectValue(0, 0, 120, 20);
    EXPECT_EQ(PropertySwatchRect(rectValue), CRect(2, 2, 19, 19));

    CColorGradient none;
    CMFCPropertyGridColorGradientProperty emptyRow("Fill", &none);
    CCanvas empty;
    emptyRow.OnDrawValue(empty.DC(), rectValue);
    // The right and bottom edges are exclusive: with the swatch ending at 19, the last frame pixel
    // is at 18.
    for (const CPoint frame : {CPoint(2, 2), CPoint(18, 2), CPoint(2, 18), CPoint(18, 18), CPoint(10, 2)})
        EXPECT_EQ(empty.At(frame.x, frame.y), RGB(0, 0, 0)) << frame.x << "," << frame.y;
    // Without stops only the frame is drawn, and the inside keeps the canvas white.
    EXPECT_EQ(empty.At(10, 10), RGB(255, 255, 255));
    EXPECT_EQ(empty.At(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(empty.At(19, 19), RGB(255, 255, 255));

    CColorGradient two;
    // The bytes here are in COLORREF order with the alpha on top, so 0x0000FF is red. In a
    // VALUEROW_COLOR value the same low bytes mean blue.
    two.AddStop(0.0F, 0x800000FF);   // half-transparent red: the alpha is ignored
    two.AddStop(1.0F, 0xFFFF0000);
    CMFCPropertyGridColorGradientProperty twoRow("Fill", &two);
    CCanvas canvas;
    twoRow.OnDrawValue(canvas.DC(), rectValue);
    // Bands [2, 10) and [10, 19).
    EXPECT_EQ(canvas.At(9, 10), RGB(255, 0, 0));
    // 17 pixels do not split evenly: the first band gets 17 / 2 = 8 and the last one takes the
    // remaining 9, so no gap is left at the right.
    EXPECT_EQ(canvas.At(10, 10), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(17, 10), RGB(0, 0, 255));
    // The frame is drawn over the bands, so the first visible red pixel is at x = 3.
    EXPECT_EQ(canvas.At(2, 10), RGB(0, 0, 0));
    // The row reports a change although nothing has been edited, so this flag cannot tell whether
    // the user touched a gradient.
    EXPECT_TRUE(twoRow.IsValueChanged());
    EXPECT_EQ(twoRow.GetFlags(), DWORD{AFX_PROP_HAS_BUTTON_ONLY});
}

TEST_F(PropertyGridValueRowsTest, ExtendedColourShowsTransparencyAndItsSwatch)
{
    struct Case {
        DWORD color;
        const char* text;
    };
    // The text is (255 - alpha) / 255 with one decimal: alpha 0x80 gives 127 / 255 = 49.8%, where
    // the slider row shows a whole 50.
    const Case cases[] = {{0xFF00FF00, "0.0%"}, {0x0000FF00, "100.0%"}, {0x8000FF00, "49.8%"}};
    for (const Case& c : cases) {
        CMFCPropertyGridColorExtendedProperty prop("Colour", c.color);
        EXPECT_EQ(prop.FormatProperty(), c.text);
    }

    CMFCPropertyGridColorExtendedProperty prop("Colour", 0x400000FF);
    CCanvas canvas;
    prop.OnDrawValue(canvas.DC(), CRect(0, 0, 120, 20));
    EXPECT_EQ(canvas.At(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(2, 10), RGB(0, 0, 0));

    EXPECT_FALSE(prop.IsValueChanged());
    // A plain integer sent through SetValue must not replace the colour; SetColor is the way to
    // change it.
    prop.SetValue(COleVariant(static_cast<LONG>(5), VT_I4));
    EXPECT_EQ(prop.GetColor(), 0x400000FFu);
    EXPECT_FALSE(prop.IsValueChanged());
    // Only the alpha differs, 0x41 against 0x40, and that alone counts as a change.
    prop.SetColor(0x410000FF);
    EXPECT_TRUE(prop.IsValueChanged());
}

// A module node with its two texts, as the analysis modules give them.
class CTestModule : public CMorvexObj, public CMOModuleCaptionSource {
public:
    // The type id and key let the node be found in the object tree, while the two texts come
    // through the separate caption interface.
    CTestModule(int nTypeId, LPCTSTR lpszKey, LPCTSTR lpszCaption, LPCTSTR lpszUnit)
        : CMorvexObj(nTypeId, lpszKey), m_strCaption(lpszCaption), m_strUnit(lpszUnit)
    {
    }
    CString GetModuleShortCaption() const override { return m_strCaption; }
    CString GetModuleUnitText() const override { return m_strUnit; }

private:
    CString m_strCaption;
    CString m_strUnit;
};

TEST_F(PropertyGridValueRowsTest, ModulesTextListsEachKeyThatNamesAModule)
{
    CMorvexObj source(5000, "modules");
    // 3410 and 3439 count as modules and 3440 does not, so 3439 is the last id of the range.
    source.InsertChild(new CTestModule(3410, "POWER", "Pow", "W"), -1, FALSE);
    // Same key outside the module range: not a module.
    source.InsertChild(new CTestModule(3440, "SPEED", "Spd", "km/h"), -1, FALSE);
    auto* pBranch = new CMorvexObj(5001, "branch");
    source.InsertChild(pBranch, -1, FALSE);
    // One level further down, so the search has to go below the direct children of the source.
    pBranch->InsertChild(new CTestModule(3439, "Cadence", "Cad", "rpm"), -1, FALSE);

    CStringArray keys;
    // The keys differ in case from those of the nodes: "power" has to find "POWER" and "CADENCE"
    // has to find "Cadence".
    keys.Add("power");
    keys.Add("SPEED");
    keys.Add("CADENCE");
    CMFCPropertyGridModulesProperty row("Modules", &keys, 0, &source, 1);
    // Each entry ends with a separator, the last one too. SPEED is skipped without leaving an
    // empty entry.
    EXPECT_EQ(row.FormatProperty(), "Pow [W]; Cad [rpm]; ");
    EXPECT_EQ(row.GetFirst(), 0);
    EXPECT_EQ(row.GetSecond(), 1);

    // The keys are still there, but without a source there is nothing to look them up in.
    row.SetSource(nullptr);
    EXPECT_EQ(row.FormatProperty(), "");
}

TEST_F(PropertyGridValueRowsTest, ConfigurationObjectsFillARealGrid)
{
    // This leaves the full height of the grid to the rows; the check box clicked later must be in
    // view.
    grid_->EnableDescriptionArea(FALSE);
    // Installed at start-up: model code reaches this grid without help.
    ASSERT_EQ(CMorvexObj::GetPropertyGridAccess(), &GetRealPropertyGridAccess());

    CMOMVX_Unit unit;
    unit.LoadFromRecord(&UnitSystemTable[1]);
    unit.SetName("Imperial");
    unit.FillPropertyGrid(grid_.get());
    CMOMVX_SoftwarePackage package;
    package.LoadFromRecord(&SoftwarePackageTable[0]);
    package.SetName("Old framework");
    package.FillPropertyGrid(grid_.get());
    CMOMVX_ZonesDevice device;
    device.LoadFromRecord("SDE_X");
    device.FillPropertyGrid(grid_.get());

    // Every object's rows go under the grid's first row, read-only.
    ASSERT_EQ(grid_->GetPropertyCount(), 3);
    CMFCPropertyGridProperty* pFirst = grid_->GetProperty(0);
    EXPECT_STREQ(pFirst->GetName(), "Morvex object: CMOMVX_Unit");
    EXPECT_STREQ(grid_->GetProperty(1)->GetName(), "Morvex object: CMOMVX_SoftwarePackage");
    ASSERT_GE(pFirst->GetSubItemsCount(), 3);
    CMFCPropertyGridProperty* pName = pFirst->GetSubItem(0);
    EXPECT_STREQ(pName->GetName(), "Name");
    EXPECT_EQ(pName->FormatProperty(), "Imperial");
    EXPECT_FALSE(pName->IsAllowEdit());
    // The rows of the three objects are mixed under one parent, so the two values are searched for
    // by text and not by a fixed index.
    bool bFoundPackage = false;
    bool bFoundDevice = false;
    for (int i = 0; i < pFirst->GetSubItemsCount(); ++i) {
        const CString text = pFirst->GetSubItem(i)->FormatProperty();
        bFoundPackage = bFoundPackage || text == "SOFTWAREPACKAGE_OLDFRAMEWORK";
        bFoundDevice = bFoundDevice || text == "SDE_X";
    }
    EXPECT_TRUE(bFoundPackage);
    EXPECT_TRUE(bFoundDevice);
    EXPECT_TRUE(pFirst->IsExpanded());

    // Editing a row reaches the owner of the grid.
    const DWORD blue = 0xFF0000FF;
    Add(VALUEROW_COLOR, &blue, nullptr, FALSE, "Colour");
    const int nOn = 1;
    auto* pCheck = dynamic_cast<CCheckBoxProp*>(Add(VALUEROW_CHECK, &nOn, nullptr, FALSE, "Visible"));
    ASSERT_NE(pCheck, nullptr);
    // This box is not clicked and keeps its tick for the picture, while the one above is switched
    // off by the click.
    auto* pLocked = dynamic_cast<CCheckBoxProp*>(Add(VALUEROW_CHECK, &nOn, nullptr, FALSE, "Locked"));
    ASSERT_NE(pLocked, nullptr);
    CColorGradient gradient;
    gradient.AddStop(0.0F, RGB(255, 0, 0));
    gradient.AddStop(1.0F, RGB(0, 160, 0));
    auto* pGradient = new CMFCPropertyGridColorGradientProperty("Gradient", &gradient);
    grid_->AddProperty(pGradient);
    // In COLORREF order the low bytes are red 0xFF, green 0xC0 and blue 0, hence the RGB(255, 192,
    // 0) looked for in the picture.
    auto* pExtended = new CMFCPropertyGridColorExtendedProperty("Shade", 0x8000C0FF);
    grid_->AddProperty(pExtended);
    grid_->ExpandAll();
    grid_->UpdateWindow();
    Pump();
    // A row scrolled out of the list would let the click land elsewhere and fail in a confusing
    // way.
    ASSERT_TRUE(grid_->GetListRect().PtInRect(pCheck->GetCheckRect().BottomRight()));
    ClickGrid(pCheck->GetCheckRect().CenterPoint());
    // The log has not been cleared in this test, so equality also proves that filling the grid and
    // adding rows sent no notification.
    EXPECT_EQ(changed_, (std::vector<CMFCPropertyGridProperty*>{pCheck}));

    Pump();
    const std::string path = Shot("configuration.png");
    ASSERT_TRUE(display_->Screenshot(parent_->hwnd, path.c_str()));
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    // The check box frame is drawn in its rectangle (plus the grid's border).
    const CRect box = pCheck->GetCheckRect();
    // The picture is taken of the parent, while the rectangles are in the grid's client area,
    // which starts one pixel further in because of WS_BORDER.
    const int border = 1;
    EXPECT_GT(png.Count(CRect(box.left + border, box.top + border, box.right + border, box.bottom + border),
                        [](COLORREF c) { return c == ::GetSysColor(COLOR_BTNSHADOW); }),
              0);
    // More than four pixels in the text colour inside the box stand for the tick itself.
    const CRect ticked = pLocked->GetCheckRect();
    EXPECT_GT(png.Count(CRect(ticked.left + border, ticked.top + border, ticked.right + border, ticked.bottom + border),
                        [](COLORREF c) { return c == ::GetSysColor(COLOR_WINDOWTEXT); }),
              4);
    // The swatches sit at the start of the value column.
    const auto swatchAt = [&](CMFCPropertyGridProperty* pProp, int dx) {
        const CRect row = pProp->GetRect();
        // Sampled at half the row height, clear of the frame lines at the top and bottom of the
        // swatch.
        return png.At(row.left + grid_->m_nLeftColumnWidth + 1 + dx + border, row.top + row.Height() / 2 + border);
    };
    EXPECT_EQ(swatchAt(pGradient, 4), RGB(255, 0, 0));
    // The swatch is nearly as wide as the row is high, so this offset falls in the last band. With
    // a height of 20 it is 16, inside [10, 19).
    EXPECT_EQ(swatchAt(pGradient, pGradient->GetRect().Height() - 4), RGB(0, 160, 0));
    EXPECT_EQ(swatchAt(pExtended, 8), RGB(255, 192, 0));
}

} // namespace

TEST_F(PropertyGridValueRowsTest, AControlTypeShowsThreeRowsAndAStyleFourInTheRealGrid)
{
    ASSERT_EQ(CMorvexObj::GetPropertyGridAccess(), &GetRealPropertyGridAccess());
    // Reads the rows under the first top-level row as pairs of name and text, checking on the way
    // that each is read-only. An empty grid gives an empty list, not a crash.
    const auto RowsOfFirst = [this]() {
        std::vector<std::pair<std::string, std::string>> rows;
        CMFCPropertyGridProperty* pFirst = grid_->GetProperty(0);
        for (int i = 0; pFirst != nullptr && i < pFirst->GetSubItemsCount(); ++i) {
            EXPECT_FALSE(pFirst->GetSubItem(i)->IsAllowEdit());
            rows.emplace_back(pFirst->GetSubItem(i)->GetName(), pFirst->GetSubItem(i)->FormatProperty().str());
        }
        return rows;
    };

    CMOMVX_Control control;
    control.SetName("Gauge");
    control.SetDescription("CTRL_GAUGE", 13116, 1, 2136);
    control.FillPropertyGrid(grid_.get());
    // Two rows share the name ControlType, one with the text and one with the number, so they are
    // told apart by order. The control's name and the 2136 get no row.
    EXPECT_EQ(RowsOfFirst(), (std::vector<std::pair<std::string, std::string>>{
                                 {"ControlType", "CTRL_GAUGE"}, {"ControlType", "13116"}, {"Functionality", "1"}}));
    EXPECT_TRUE(grid_->GetProperty(0)->IsExpanded());

    // Objects add their rows under the grid's first row. Without emptying the grid the style's
    // rows would land below those of the control and the comparison would see both.
    grid_->RemoveAll();
    CMOMVX_ControlStylePanel style;
    style.SetName("Default");
    style.SetStyleID(21);
    style.SetControlType("CTRL_PANEL");
    style.SetLocked(1);
    style.FillPropertyGrid(grid_.get());
    EXPECT_EQ(RowsOfFirst(), (std::vector<std::pair<std::string, std::string>>{
                                 {"Name", "Default"}, {"StyleID", "21"}, {"ControlType", "CTRL_PANEL"}, {"Locked", "1"}}));
}
