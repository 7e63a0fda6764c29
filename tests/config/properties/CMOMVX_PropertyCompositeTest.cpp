// Property objects of the composite kinds (colours, gradient, font,
// modules, rectangle and anchors), bound to a test owner with one row of
// each: defaults, blobs byte by byte, the rows they build in a real
// property grid and what an edit of those rows writes back.

#include "config/properties/CColorGradient.h"
#include "config/properties/CMFCPropertyGridColorExtendedProperty.h"
#include "config/properties/CMFCPropertyGridColorGradientProperty.h"
#include "config/properties/CMFCPropertyGridModulesProperty.h"
#include "model/CMORuntimeClasses.h"
#include "config/properties/CMOMVX_PropertyColor.h"
#include "config/properties/CMOMVX_PropertyFont.h"
#include "config/properties/CMOMVX_PropertyModules.h"
#include "config/properties/CMOMVX_PropertyRect.h"
#include "config/properties/CMOMVX_PropertyValues.h"
#include "config/properties/CSliderProp.h"
#include "config/properties/PropertyGridValueRows.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CMFCPropertyGridProperty.h"
#include "platform/base/CException.h"
#include "res/resource.h"
#include "tests/support/FrameworkExceptions.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/PngPixels.h"
#include "tests/support/PropertyGridOwnerTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The values serve as indexes into kRows, into PropertyValuePointer and into the owner's property
// list, so a new row has to be added at the same place in the table and get a case in the switch.
// kGroup comes first and has no value of its own; kRowCount must stay last.
enum Row { kGroup, kColor, kColorEx, kGradient, kFont, kModules, kRect, kAnchors, kAnchorsEx, kRowCount };

// The colour's default is a COLORREF text: 255 is pure red.
const PropertyDescriptor kRows[kRowCount] = {
    {"GROUP", IDS_ALL, 2190, 0, "", IDS_ALL, 255, 1, 0},
    {"Back", IDS_COLOR_PERSON_1, 2182, 0, "255", IDS_ALL, 1, 1, 0},
    {"Fill", IDS_COLOR_PERSON_2, 2183, 0, "12345", IDS_ALL, 1, 1, 0},
    {"Ramp", IDS_COLOR_PERSON_3, 2184, 0, nullptr, IDS_ALL, 1, 1, 0},
    {"Font", IDS_UNDEFINED, 2189, 0, "Arial", IDS_ALL, 1, 1, 0},
    {"Modules", IDS_WORKOUTINTERVALTYPE_NONE, 2193, 0, nullptr, IDS_ALL, 1, 1, 0},
    {"Place", IDS_WORKOUTINTERVALTYPE_DISTANCE, 2194, 0, nullptr, IDS_ALL, 1, 1, 0},
    {"Anchors", IDS_WORKOUTINTERVALTYPE_TIME, 2195, 0, nullptr, IDS_ALL, 1, 1, 0},
    {"Modes", IDS_UNITS_METRIC, 2196, 0, nullptr, IDS_ALL, 1, 1, 0},
};

// The anchor word has one byte per side, from left in the highest to bottom in the lowest. These
// constants set a byte to 1, while the default fills it with 0xFF; both count as set.
constexpr int kLeft = 0x01000000;
constexpr int kTop = 0x00010000;
constexpr int kRight = 0x00000100;
constexpr int kBottom = 0x00000001;

// Owner with one public member for each value row. The properties work directly on these members
// through PropertyValuePointer, so a test sets a member before filling the grid and reads it after
// an edit. m_nAnswer, hidden and m_pModuleSource steer the callbacks, and marks collects what each
// change notice carried.
class CCompositeOwner : public CMorvexObj {
public:
    // The font starts as 'x' bytes so that a test can see which of them the default writes and
    // which it leaves alone.
    CCompositeOwner() : CMorvexObj(5002, "owner") { std::memset(&m_font, 'x', sizeof(m_font)); }

    int PropertyDescriptorCount() const override { return kRowCount; }
    const PropertyDescriptor* PropertyDescriptorAt(int nIndex) const override
    {
        // An index outside the table yields null instead of a descriptor.
        return nIndex >= 0 && nIndex < kRowCount ? &kRows[nIndex] : nullptr;
    }
    // The pointer is untyped, so each case must return a member of the type that the row's
    // property class expects. It points into the owner and is valid only as long as the owner
    // lives.
    void* PropertyValuePointer(int nIndex) override
    {
        switch (nIndex) {
        case kColor: return &m_dwColor;
        case kColorEx: return &m_dwColorEx;
        case kGradient: return &m_gradient;
        case kFont: return &m_font;
        case kModules: return &m_modules;
        case kRect: return &m_rect;
        case kAnchors: return &m_nAnchors;
        case kAnchorsEx: return &m_nModes;
        // Covers kGroup, which has nothing to point at, as well as indexes out of range.
        default: return nullptr;
        }
    }
    int HandlePropertyChange(INT_PTR, CMOMVX_Property* pProperty) override
    {
        // The mark has to be read during the callback: the rectangle, for one, is back at
        // PROPERTYMARK_NONE when ValueFromGrid returns.
        marks.push_back(pProperty->GetChangeMark());
        // With 0 the property goes on and takes the edit. With 1 a colour edit is dropped, whereas
        // a rectangle is read back all the same.
        return m_nAnswer;
    }
    BOOL IsPropertyHidden(CMOMVX_Property* pProperty) override
    {
        // The modules property gets its source here, so a changed m_pModuleSource takes effect the
        // next time the property asks whether it is hidden. This must come before the return,
        // since it is a side effect and not part of the answer.
        if (auto* pModules = dynamic_cast<CMOMVX_PropertyModules*>(pProperty))
            pModules->SetModuleParameters(0, m_pModuleSource, 1);
        return hidden.count(std::string(pProperty->GetKey().GetString())) != 0;
    }

    // The cast is unchecked: T has to be the class of that row's property or a base of it, such as
    // CMOMVX_Property, and CreateProperties must have run before.
    template <class T>
    T* Property(Row row) const
    {
        return static_cast<T*>(PropertyAt(row));
    }

    DWORD m_dwColor = 0;
    DWORD m_dwColorEx = 0;
    CColorGradient m_gradient;
    LOGFONT m_font;
    CStringArray m_modules;
    RECT m_rect{};
    int m_nAnchors = 0;
    int m_nModes = 0;

    int m_nAnswer = 0;
    CMorvexObj* m_pModuleSource = nullptr;
    std::vector<int> marks;
    std::set<std::string> hidden;
};

std::vector<BYTE> Bytes(const CByteArray& bytes)
{
    return std::vector<BYTE>(bytes.GetData(), bytes.GetData() + bytes.GetSize());
}

// Loads the bytes into a property through a byte array.
void LoadFrom(CMOMVX_Property* pProperty, const std::vector<BYTE>& bytes)
{
    CByteArray array;
    for (BYTE b : bytes)
        array.Add(b);
    pProperty->LoadBytes(array);
}

std::vector<BYTE> Le32(int n)
{
    // Works on the unsigned value, so negative numbers give their two's complement bytes: -5 is
    // 0xFFFFFFFB and yields FB FF FF FF.
    const auto u = static_cast<UINT>(n);
    return {static_cast<BYTE>(u), static_cast<BYTE>(u >> 8), static_cast<BYTE>(u >> 16), static_cast<BYTE>(u >> 24)};
}

class CompositePropertyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture never assigns g_pMORuntimeClasses itself, so this checks that building
        // registry_ did, before a test creates its properties.
        ASSERT_EQ(g_pMORuntimeClasses, &registry_);
        // The access object is set on the class and not on one owner, so it serves each owner that
        // a test builds afterwards.
        CMorvexObj::SetPropertyAccess(&GetPropertyFieldAccess());
    }

    CMORuntimeClasses registry_;
};

} // namespace

// Mode 0 writes the defaults into the owner's members, while mode 1 builds the same properties and
// leaves the members alone. The text \"255\" is COLORREF red, 0x000000FF, and arrives as
// 0x00FF0000 in ARGB order.
TEST_F(CompositePropertyTest, CreatePropertiesSetsEachKindsDefault)
{
    CCompositeOwner owner;
    // Starts away from both 0 and the expected result, so the assertion below can tell that the
    // default really was written.
    owner.m_dwColorEx = 7;
    owner.CreateProperties(0);
    ASSERT_EQ(owner.GetPropertyCount(), kRowCount);
    EXPECT_EQ(owner.PropertyAt(kColor)->GetRuntimeClass(), RUNTIME_CLASS(CMOMVX_PropertyColor));
    EXPECT_EQ(owner.PropertyAt(kAnchorsEx)->GetRuntimeClass(), RUNTIME_CLASS(CMOMVX_PropertyRectAnchorsEx));

    // COLORREF text to ARGB with no alpha; the extended colour ignores its text.
    EXPECT_EQ(owner.m_dwColor, 0x00FF0000u);
    EXPECT_EQ(owner.m_dwColorEx, 0xFF000000u);
    EXPECT_EQ(owner.m_gradient.GetType(), CColorGradient::typeVertical);
    // The default ramp runs from opaque black at 0 to opaque grey at 1.
    ASSERT_EQ(owner.m_gradient.GetStopCount(), 2);
    EXPECT_EQ(owner.m_gradient.GetStopPosition(0), 0.0f);
    EXPECT_EQ(owner.m_gradient.GetStopColor(0), 0xFF000000u);
    EXPECT_EQ(owner.m_gradient.GetStopPosition(1), 1.0f);
    EXPECT_EQ(owner.m_gradient.GetStopColor(1), 0xFF808080u);
    EXPECT_EQ(owner.m_font.lfHeight, 12);
    EXPECT_EQ(owner.m_font.lfWeight, 12);
    EXPECT_EQ(owner.m_font.lfCharSet, 1);
    EXPECT_EQ(owner.m_font.lfQuality, 4);
    EXPECT_STREQ(owner.m_font.lfFaceName, "Verdana");
    EXPECT_EQ(owner.m_rect.right, 0);
    // Left and top are set with full 0xFF bytes, right and bottom are clear. The extended anchors
    // below keep a different word, whose default is 0x0101.
    EXPECT_EQ(static_cast<UINT>(owner.m_nAnchors), 0xFFFF0000u);
    EXPECT_EQ(owner.m_nModes, 0x0101);

    CCompositeOwner kept;
    // These values differ from the defaults, so mode 1 overwriting them would show; the 'x' left
    // in the face name proves the same for the font.
    kept.m_nAnchors = kRight | kBottom;
    kept.m_dwColor = 0x12345678;
    kept.CreateProperties(1);
    EXPECT_EQ(kept.m_nAnchors, kRight | kBottom);
    EXPECT_EQ(kept.m_dwColor, 0x12345678u);
    EXPECT_EQ(kept.m_font.lfFaceName[0], 'x');
}

TEST_F(CompositePropertyTest, DefaultFontBlobHoldsTheFieldsInAlphabeticalOrder)
{
    CCompositeOwner owner;
    owner.CreateProperties(0);
    CByteArray blob;
    owner.Property<CMOMVX_Property>(kFont)->StoreBytes(blob);

    // The blob follows the field names and not the memory order of LOGFONT, so it cannot be
    // compared with the structure byte for byte.
    std::vector<BYTE> expected = {1, 0};                  // character set, clip precision
    for (BYTE b : Le32(0))                                  // escapement
        expected.push_back(b);
    const char face[] = "Verdana";                          // 8 bytes written by the default ...
    // Seven letters and the terminator make 8 bytes; with the 24 that follow they fill the 32
    // bytes of the face name.
    expected.insert(expected.end(), face, face + 8);
    expected.insert(expected.end(), 24, 'x');               // ... the rest is the owner's
    for (BYTE b : Le32(12))                                 // height
        expected.push_back(b);
    expected.push_back(0);                                  // italic
    for (BYTE b : Le32(0))                                  // orientation
        expected.push_back(b);
    expected.insert(expected.end(), {0, 0, 4, 0, 0});       // out precision, pitch, quality, strike, underline
    for (BYTE b : Le32(12))                                 // weight
        expected.push_back(b);
    for (BYTE b : Le32(0))                                  // width
        expected.push_back(b);
    // 2 + 4 + 32 + 4 + 1 + 4 + 5 + 4 + 4 = 60, which is also the size of the LOGFONT structure, so
    // the size alone says nothing about the order.
    ASSERT_EQ(expected.size(), 60u);
    EXPECT_EQ(Bytes(blob), expected);

    // Every field lands where it came from.
    CCompositeOwner copy;
    // Mode 1 leaves the copy's font full of 'x', so a field that loading skipped would fail the
    // memory comparison below.
    copy.CreateProperties(1);
    // The four fields changed here are 0 in the default font, where two of them trading places
    // would go unseen.
    owner.m_font.lfItalic = 1;
    owner.m_font.lfWidth = -7;
    owner.m_font.lfOrientation = 900;
    owner.m_font.lfPitchAndFamily = 0x22;
    owner.Property<CMOMVX_Property>(kFont)->StoreBytes(blob);
    copy.Property<CMOMVX_Property>(kFont)->LoadBytes(blob);
    EXPECT_EQ(std::memcmp(&copy.m_font, &owner.m_font, sizeof(LOGFONT)), 0);
}

TEST_F(CompositePropertyTest, EveryKindStoresAndLoadsItsValue)
{
    CCompositeOwner source;
    source.CreateProperties(0);
    source.m_dwColor = 0x80FF0000;
    source.m_dwColorEx = 0x40123456;
    // The default gradient already has stops at 0 and 1. Without clearing it first, the new ends
    // would be added beside them and the count below would be 5 instead of 3.
    source.m_gradient.RemoveAll();
    source.m_gradient.SetType(CColorGradient::typeRadial);
    source.m_gradient.SetParam1(30);
    source.m_gradient.AddStop(0.0f, 0xFF0000FF);
    source.m_gradient.AddStop(0.5f, 0x8000FF00);
    source.m_gradient.AddStop(1.0f, 0xFFFF0000);
    std::strcpy(source.m_font.lfFaceName, "Tahoma");
    source.m_modules.Add("HR");
    source.m_modules.Add("Power");
    source.m_rect = RECT{-5, 10, 300, 200};
    source.m_nAnchors = kRight | kBottom;
    source.m_nModes = 0x0302;

    CCompositeOwner target;
    target.CreateProperties(1);
    // Loading has to replace the list and not append to it: with \"old\" still inside, the size
    // checked below would be 3.
    target.m_modules.Add("old");
    // Starts behind kGroup, which has no value to store.
    for (int row = kColor; row < kRowCount; ++row) {
        SCOPED_TRACE(kRows[row].Name);
        CByteArray blob;
        source.Property<CMOMVX_Property>(static_cast<Row>(row))->StoreBytes(blob);
        EXPECT_GT(blob.GetSize(), 0);
        target.Property<CMOMVX_Property>(static_cast<Row>(row))->LoadBytes(blob);
    }
    EXPECT_EQ(target.m_dwColor, 0x80FF0000u);
    EXPECT_EQ(target.m_dwColorEx, 0x40123456u);
    EXPECT_EQ(target.m_gradient.GetType(), CColorGradient::typeRadial);
    EXPECT_EQ(target.m_gradient.GetParam1(), 30);
    ASSERT_EQ(target.m_gradient.GetStopCount(), 3);
    EXPECT_EQ(target.m_gradient.GetStopColor(1), 0x8000FF00u);
    EXPECT_EQ(std::memcmp(&target.m_font, &source.m_font, sizeof(LOGFONT)), 0);
    ASSERT_EQ(target.m_modules.GetSize(), 2);
    EXPECT_EQ(target.m_modules[1], CString("Power"));
    EXPECT_EQ(target.m_rect.left, -5);
    EXPECT_EQ(target.m_rect.bottom, 200);
    EXPECT_EQ(target.m_nAnchors, kRight | kBottom);
    EXPECT_EQ(target.m_nModes, 0x0302);

    // The bare values, little-endian, with nothing around them.
    CByteArray blob;
    source.Property<CMOMVX_Property>(kRect)->StoreBytes(blob);
    std::vector<BYTE> rect;
    for (int n : {-5, 10, 300, 200})
        for (BYTE b : Le32(n))
            rect.push_back(b);
    EXPECT_EQ(Bytes(blob), rect);
    // Uses the same array again, so the exact comparison also shows that StoreBytes replaces
    // earlier content. 0x80FF0000 is stored low byte first as 00 00 FF 80.
    source.Property<CMOMVX_Property>(kColor)->StoreBytes(blob);
    EXPECT_EQ(Bytes(blob), (std::vector<BYTE>{0, 0, 0xFF, 0x80}));
}

TEST_F(CompositePropertyTest, ModulesBlobIsTheStringArrayForm)
{
    CCompositeOwner owner;
    owner.CreateProperties(0);
    auto* pModules = owner.Property<CMOMVX_Property>(kModules);
    owner.m_modules.Add("HR");
    // 300 characters are too many for a single length byte, which brings out the longer length
    // form.
    owner.m_modules.Add(CString('k', 300));
    CByteArray blob;
    pModules->StoreBytes(blob);
    // A two-byte count of 2 comes first, then each string behind its length: one byte for \"HR\",
    // and 0xFF followed by 0x012C, which is 300, for the long one.
    std::vector<BYTE> expected = {2, 0, 2, 'H', 'R', 0xFF, 0x2C, 0x01};
    expected.insert(expected.end(), 300, 'k');
    EXPECT_EQ(Bytes(blob), expected);

    // Keys written as marked UTF-16 read as text too.
    LoadFrom(pModules, {1, 0, 0xFF, 0xFE, 0xFF, 3, 'S', 0, 'p', 0, 0xFC, 0});
    // FF FE FF announces UTF-16, and the 3 counts characters, not bytes. The last one, U+00FC,
    // becomes the two UTF-8 bytes C3 BC, so the key has four bytes in memory.
    ASSERT_EQ(owner.m_modules.GetSize(), 1);
    EXPECT_EQ(owner.m_modules[0], CString("Sp\xC3\xBC"));

    // An empty list is a count of 0, and an empty blob changes nothing.
    LoadFrom(pModules, {0, 0});
    EXPECT_EQ(owner.m_modules.GetSize(), 0);
    // One key is put back first; otherwise a list left unchanged and a list emptied by the load
    // would look the same.
    owner.m_modules.Add("HR");
    LoadFrom(pModules, {});
    EXPECT_EQ(owner.m_modules.GetSize(), 1);
}

TEST_F(CompositePropertyTest, BlobEndingEarlyThrowsArchiveException)
{
    CCompositeOwner owner;
    owner.CreateProperties(0);
    owner.m_modules.Add("HR");
    owner.m_rect = RECT{1, 2, 3, 4};
    struct Short {
        Row row;
        std::vector<BYTE> bytes;
    };
    // The font, rectangle and colour blobs are each one byte short of 60, 16 and 4. The modules
    // blob announces two strings and holds one. The gradient has no entry because it answers short
    // data by repairing itself instead of throwing.
    const Short blobs[] = {
        {kFont, std::vector<BYTE>(59, 0)},
        {kRect, std::vector<BYTE>(15, 0)},
        {kColor, {1, 2, 3}},
        {kModules, {2, 0, 1, 'A'}},
    };
    for (const Short& blob : blobs) {
        SCOPED_TRACE(kRows[blob.row].Name);
        EXPECT_TRUE(ThrowsFrameworkException<CArchiveException>(
            [&] { LoadFrom(owner.Property<CMOMVX_Property>(blob.row), blob.bytes); }));
    }
    // The key list is replaced only by a list read in full.
    ASSERT_EQ(owner.m_modules.GetSize(), 1);
    // \"A\" had been read when the data ran out, yet the old key is still there, so loading must
    // gather the strings apart from the owner's list and hand them over at the end.
    EXPECT_EQ(owner.m_modules[0], CString("HR"));
}

TEST_F(CompositePropertyTest, CopyTakesTheValuesByContent)
{
    CCompositeOwner source;
    source.CreateProperties(0);
    source.m_modules.Add("HR");
    // Together with the two default stops this makes three, so the count checked below can only
    // come from the source.
    source.m_gradient.AddStop(0.5f, 0xFF00FF00);
    std::strcpy(source.m_font.lfFaceName, "Tahoma");
    source.m_rect = RECT{1, 2, 3, 4};
    CCompositeOwner target;
    target.CreateProperties(1);
    // Source and target properties are paired by row, which works because both owners are built
    // from the same table.
    for (int row = kColor; row < kRowCount; ++row)
        target.PropertyAt(row)->CopyValues(source.PropertyAt(row));
    EXPECT_EQ(target.m_modules.GetSize(), 1);
    EXPECT_EQ(target.m_gradient.GetStopCount(), 3);
    EXPECT_STREQ(target.m_font.lfFaceName, "Tahoma");
    EXPECT_EQ(target.m_rect.bottom, 4);
    EXPECT_EQ(target.m_dwColor, source.m_dwColor);
    // The target still works on its own values.
    source.m_modules.RemoveAll();
    EXPECT_EQ(target.m_modules.GetSize(), 1);
}

namespace {

constexpr int kGridId = 43;

class CompositePropertyGridTest : public testsupport::PropertyGridOwnerTest<CCompositeOwner> {
protected:
    CompositePropertyGridTest() : PropertyGridOwnerTest(kGridId, 360, 330, "CMOMVX_PropertyCompositeTest") {}

    void SetUp() override
    {
        // The base SetUp runs first so that the defaults cannot overwrite the values set next. The
        // rows are not built until a test calls Fill, which leaves it time to change members
        // before.
        PropertyGridOwnerTest::SetUp();
        owner_.m_rect = RECT{10, 20, 110, 70};
        owner_.m_nAnchors = kLeft | kTop;
    }
    static void SetBool(CMFCPropertyGridProperty* pItem, bool b)
    {
        // An automation boolean is 16 bits wide with -1 for true, hence the cast to short and the
        // AFX_OLE constants instead of a plain bool.
        pItem->SetValue(COleVariant(static_cast<short>(b ? AFX_OLE_TRUE : AFX_OLE_FALSE), VT_BOOL));
    }
};

} // namespace

TEST_F(CompositePropertyGridTest, FillBuildsEachKindsRowsUnderTheGroup)
{
    owner_.m_dwColorEx = 0x80FF0000;
    Fill();
    ASSERT_EQ(grid_->GetPropertyCount(), 1);
    CMFCPropertyGridProperty* pGroup = grid_->GetProperty(0);
    ASSERT_EQ(pGroup->GetSubItemsCount(), kRowCount - 1);

    CMFCPropertyGridProperty* pColor = pGroup->GetSubItem(0);
    EXPECT_STREQ(pColor->GetName(), "Person 1");
    // The colour's parent row carries no property; the pointer sits on the slider row below it, as
    // checked further down.
    EXPECT_EQ(pColor->GetData(), 0u);
    ASSERT_EQ(pColor->GetSubItemsCount(), 2);
    EXPECT_STREQ(pColor->GetSubItem(0)->GetName(), "Color");
    EXPECT_FALSE(pColor->GetSubItem(0)->IsAllowEdit());
    EXPECT_STREQ(pColor->GetSubItem(1)->GetName(), "Transparency");
    EXPECT_EQ(pColor->GetSubItem(1)->GetData(), reinterpret_cast<DWORD_PTR>(owner_.PropertyAt(kColor)));

    auto* pExtended = dynamic_cast<CMFCPropertyGridColorExtendedProperty*>(pGroup->GetSubItem(1));
    ASSERT_NE(pExtended, nullptr);
    // The owner's ARGB value 0x80FF0000 appears in COLORREF order: alpha stays on top while red
    // moves to the low byte.
    EXPECT_EQ(pExtended->GetColor(), 0x800000FFu);
    EXPECT_NE(dynamic_cast<CMFCPropertyGridColorGradientProperty*>(pGroup->GetSubItem(2)), nullptr);
    auto* pFont = dynamic_cast<CMFCPropertyGridFontProperty*>(pGroup->GetSubItem(3));
    ASSERT_NE(pFont, nullptr);
    EXPECT_STREQ(pFont->GetLogFont()->lfFaceName, "Verdana");
    EXPECT_NE(dynamic_cast<CMFCPropertyGridModulesProperty*>(pGroup->GetSubItem(4)), nullptr);

    CMFCPropertyGridProperty* pRect = pGroup->GetSubItem(5);
    ASSERT_EQ(pRect->GetSubItemsCount(), 4);
    const char* rectNames[] = {"X coordinate", "Y coordinate", "Width", "Height"};
    // The grid shows a size instead of the far edges: 110 - 10 = 100 wide and 70 - 20 = 50 high.
    const LONG rectValues[] = {10, 20, 100, 50};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(pRect->GetSubItem(i)->GetName(), rectNames[i]);
        EXPECT_EQ(pRect->GetSubItem(i)->GetValue().lVal, rectValues[i]);
    }
    CMFCPropertyGridProperty* pAnchors = pGroup->GetSubItem(6);
    ASSERT_EQ(pAnchors->GetSubItemsCount(), 4);
    // In the order left, top, right, bottom, matching the anchors given in SetUp.
    const bool anchors[] = {true, true, false, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pAnchors->GetSubItem(i)->GetValue().boolVal != 0, anchors[i]) << i;
    CMFCPropertyGridProperty* pModes = pGroup->GetSubItem(7);
    ASSERT_EQ(pModes->GetSubItemsCount(), 2);
    EXPECT_STREQ(pModes->GetSubItem(0)->GetName(), "Horizontal");
    EXPECT_STREQ(pModes->GetSubItem(1)->GetName(), "Vertical");
    EXPECT_FALSE(pModes->GetSubItem(1)->IsAllowEdit());
}

TEST_F(CompositePropertyGridTest, HalfTransparentRedReadsBackUnchanged)
{
    owner_.m_dwColor = 0x80FF0000;
    Fill();
    auto* pProperty = owner_.Property<CMOMVX_PropertyColor>(kColor);
    ASSERT_NE(pProperty->GetColorItem(), nullptr);
    EXPECT_EQ(pProperty->GetColorItem()->GetColor(), RGB(255, 0, 0));
    // Alpha 128 is (255 - 128) / 2.55 = 49.8 percent transparent and is shown as 50.
    EXPECT_EQ(pProperty->GetTransparencyItem()->GetValue().lVal, 50);

    // Shown 50 from alpha 128; 50 written back would give 127.
    pProperty->ValueFromGrid(0);
    // The exact alpha survives because it is rewritten only when the slider's value has changed,
    // not on each read back.
    EXPECT_EQ(owner_.m_dwColor, 0x80FF0000u);

    // A new colour keeps the alpha; a moved slider sets it.
    pProperty->GetColorItem()->SetColor(RGB(0, 0, 255));
    pProperty->ValueFromGrid(0);
    EXPECT_EQ(owner_.m_dwColor, 0x800000FFu);
    // Transparency runs against alpha: 0 gives 0xFF and 100 gives 0, while the blue set before
    // stays as it is.
    pProperty->GetTransparencyItem()->SetValue(COleVariant(static_cast<LONG>(0), VT_I4));
    pProperty->ValueFromGrid(0);
    EXPECT_EQ(owner_.m_dwColor, 0xFF0000FFu);
    pProperty->GetTransparencyItem()->SetValue(COleVariant(static_cast<LONG>(100), VT_I4));
    pProperty->ValueFromGrid(0);
    EXPECT_EQ(owner_.m_dwColor, 0x000000FFu);

    // An owner that deals with the edit itself keeps the value as it was.
    owner_.m_nAnswer = 1;
    pProperty->GetColorItem()->SetColor(RGB(0, 255, 0));
    // ValueFromGrid hands the owner's answer on to its caller.
    EXPECT_EQ(pProperty->ValueFromGrid(0), 1);
    EXPECT_EQ(owner_.m_dwColor, 0x000000FFu);
}

TEST_F(CompositePropertyGridTest, MovingTheTransparencySliderChangesTheOwnersAlpha)
{
    owner_.m_dwColor = 0x80FF0000;
    Fill();
    CSliderProp* pSlider = owner_.Property<CMOMVX_PropertyColor>(kColor)->GetTransparencyItem();
    // The slider is asked for after the row has gone into editing. Keys go to the window with the
    // focus, so it must have the focus before the key is sent.
    ASSERT_TRUE(grid_->EditItem(pSlider));
    ASSERT_NE(pSlider->GetSlider(), nullptr);
    pSlider->GetSlider()->SetFocus();
    // One step to the right takes the transparency from 50 to 51.
    Key(VK_RIGHT);
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(owner_.m_dwColor, 0x7CFF0000u);   // (int)(255 - 51 * 2.55) = 124
    EXPECT_TRUE(owner_.IsModified(FALSE));
}

TEST_F(CompositePropertyGridTest, ExtendedColourAndFontReadTheirItemsBack)
{
    owner_.m_dwColorEx = 0x40112233;
    Fill();
    auto* pExtended = owner_.Property<CMOMVX_PropertyColorExtended>(kColorEx);
    ASSERT_NE(pExtended->GetColorItem(), nullptr);
    // This item holds alpha and colour in one value, unlike the plain colour with its separate
    // slider. Reading it back exchanges the outer colour bytes AA and CC and leaves alpha 0x20 and
    // green 0xBB in place.
    pExtended->GetColorItem()->SetColor(0x20AABBCC);
    pExtended->ValueFromGrid(0);
    EXPECT_EQ(owner_.m_dwColorEx, 0x20CCBBAAu);

    auto* pFont = owner_.Property<CMOMVX_PropertyFont>(kFont);
    ASSERT_NE(pFont->GetFontItem(), nullptr);
    // The edit goes to the item's own LOGFONT; the owner's font does not follow until
    // ValueFromGrid.
    std::strcpy(pFont->GetFontItem()->GetLogFont()->lfFaceName, "Tahoma");
    pFont->GetFontItem()->GetLogFont()->lfHeight = -20;
    pFont->ValueFromGrid(0);
    EXPECT_STREQ(owner_.m_font.lfFaceName, "Tahoma");
    EXPECT_EQ(owner_.m_font.lfHeight, -20);
}

TEST_F(CompositePropertyGridTest, RectangleEditsMoveOrResizeAndMarkThePart)
{
    struct Case {
        int nPart;     // 0 X, 1 Y, 2 width, 3 height
        LONG nValue;
        RECT expected;
        int nMark;
    };
    // X and Y move the rectangle and keep its size: X = 15 shifts left and right by 5, to 15 and
    // 115. Width and height leave the top left corner alone: width 50 puts right at 10 + 50 = 60,
    // and height 5 puts bottom at 20 + 5 = 25.
    const Case cases[] = {
        {0, 15, {15, 20, 115, 70}, PROPERTYMARK_X},
        {1, 0, {10, 0, 110, 50}, PROPERTYMARK_Y},
        {2, 50, {10, 20, 60, 70}, PROPERTYMARK_WIDTH},
        {3, 5, {10, 20, 110, 25}, PROPERTYMARK_HEIGHT},
    };
    Fill();
    auto* pRect = owner_.Property<CMOMVX_PropertyRect>(kRect);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPart);
        owner_.m_rect = RECT{10, 20, 110, 70};
        // Writes the starting rectangle to all four rows, so the one part set below is the only
        // difference that ValueFromGrid finds. Without this the edits of earlier cases would still
        // be showing.
        pRect->ValueToGrid(PROPERTYMARK_ALL);
        owner_.marks.clear();
        pRect->GetPartItem(c.nPart)->SetValue(COleVariant(c.nValue, VT_I4));
        pRect->ValueFromGrid(0);
        EXPECT_EQ(owner_.m_rect.left, c.expected.left);
        EXPECT_EQ(owner_.m_rect.top, c.expected.top);
        EXPECT_EQ(owner_.m_rect.right, c.expected.right);
        EXPECT_EQ(owner_.m_rect.bottom, c.expected.bottom);
        ASSERT_EQ(owner_.marks.size(), 1u);
        EXPECT_EQ(owner_.marks[0], c.nMark);
        // The mark belongs to a single edit and is cleared afterwards.
        EXPECT_EQ(pRect->GetChangeMark(), PROPERTYMARK_NONE);
    }

    // The owner's answer does not stop a rectangle from being read back;
    // the later of two changed parts marks the edit.
    owner_.m_rect = RECT{10, 20, 110, 70};
    pRect->ValueToGrid(PROPERTYMARK_ALL);
    owner_.m_nAnswer = 1;
    owner_.marks.clear();
    pRect->GetPartItem(0)->SetValue(COleVariant(static_cast<LONG>(0), VT_I4));
    pRect->GetPartItem(3)->SetValue(COleVariant(static_cast<LONG>(10), VT_I4));
    // Both edits are applied: X = 0 keeps the width of 100, so right becomes 100, and height 10
    // puts bottom at 20 + 10 = 30. The owner is told once, with the mark of the height.
    EXPECT_EQ(pRect->ValueFromGrid(0), 1);
    EXPECT_EQ(owner_.m_rect.right, 100);
    EXPECT_EQ(owner_.m_rect.bottom, 30);
    EXPECT_EQ(owner_.marks, std::vector<int>{PROPERTYMARK_HEIGHT});

    // A part written alone leaves the other rows as they are.
    owner_.m_rect = RECT{1, 2, 3, 4};
    // The new rectangle is 3 - 1 = 2 wide. The X row still shows the 0 entered above although left
    // is now 1, because the mark names the width alone.
    pRect->ValueToGrid(PROPERTYMARK_WIDTH);
    EXPECT_EQ(pRect->GetPartItem(2)->GetValue().lVal, 2);
    EXPECT_EQ(pRect->GetPartItem(0)->GetValue().lVal, 0);
}

TEST_F(CompositePropertyGridTest, EditingTheWidthRowChangesTheOwner)
{
    Fill();
    auto* pRect = owner_.Property<CMOMVX_PropertyRect>(kRect);
    // Goes through the grid's own editing instead of calling ValueFromGrid, so the change notice
    // and the owner's modified flag are covered too. Right becomes 10 + 40 = 50.
    EditRow(pRect->GetPartItem(2), "40");
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(owner_.m_rect.right, 50);
    EXPECT_EQ(owner_.marks, std::vector<int>{PROPERTYMARK_WIDTH});
    EXPECT_TRUE(owner_.IsModified(FALSE));
}

TEST_F(CompositePropertyGridTest, AnchorRulesKeepOneAnchorPerDirection)
{
    // Names the part items in the order GetPartItem counts them.
    enum { L, T, R, B };
    struct Case {
        const char* lpszName;
        int nWord;
        int nItem;
        bool bSet;
        int nExpected;
        int nMark;
    };
    // Clearing an anchor whose opposite is set clears just that one and marks that side. Clearing
    // the last one of a direction sets the opposite anchor in its place and marks the whole
    // direction, since both sides changed. An anchor newly set gets the value 1 even when its
    // neighbours hold 0xFF: clearing left in 0xFFFF0000 leaves 0x00FF0000 and adds 0x100 for
    // right.
    const Case cases[] = {
        {"clear left beside right", kLeft | kRight, L, false, kRight, PROPERTYMARK_LEFT},
        {"clear the only left", static_cast<int>(0xFFFF0000u), L, false, 0x00FF0000 | kRight, PROPERTYMARK_HORIZONTAL},
        {"clear the only top", kLeft | kTop, T, false, kLeft | kBottom, PROPERTYMARK_VERTICAL},
        {"clear the only right", kTop | kRight, R, false, kTop | kLeft, PROPERTYMARK_HORIZONTAL},
        {"clear the only bottom", kLeft | kBottom, B, false, kLeft | kTop, PROPERTYMARK_VERTICAL},
        {"clear bottom beside top", kLeft | kTop | kBottom, B, false, kLeft | kTop, PROPERTYMARK_BOTTOM},
        {"set right", kLeft | kTop, R, true, kLeft | kTop | kRight, PROPERTYMARK_RIGHT},
        {"set bottom on a full byte", static_cast<int>(0xFFFF0000u), B, true, static_cast<int>(0xFFFF0001u),
         PROPERTYMARK_BOTTOM},
    };
    Fill();
    auto* pAnchors = owner_.Property<CMOMVX_PropertyRectAnchors>(kAnchors);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszName);
        owner_.m_nAnchors = c.nWord;
        // The rows must show the case's word before one of them is changed; otherwise rows left
        // over from the previous case would count as edits.
        pAnchors->ValueToGrid(PROPERTYMARK_ALL);
        owner_.marks.clear();
        SetBool(pAnchors->GetPartItem(c.nItem), c.bSet);
        pAnchors->ValueFromGrid(0);
        EXPECT_EQ(static_cast<UINT>(owner_.m_nAnchors), static_cast<UINT>(c.nExpected));
        EXPECT_EQ(owner_.marks, std::vector<int>{c.nMark});
    }

    // The row of the anchor the rule set still shows it clear until the
    // pair is written back.
    owner_.m_nAnchors = kLeft | kTop;
    pAnchors->ValueToGrid(PROPERTYMARK_ALL);
    SetBool(pAnchors->GetPartItem(L), false);
    pAnchors->ValueFromGrid(0);
    EXPECT_EQ(pAnchors->GetPartItem(R)->GetValue().boolVal, AFX_OLE_FALSE);
    // The horizontal mark rewrites the left and right rows together from the owner's word, which
    // now has right set and left clear.
    pAnchors->ValueToGrid(PROPERTYMARK_HORIZONTAL);
    EXPECT_EQ(pAnchors->GetPartItem(R)->GetValue().boolVal, AFX_OLE_TRUE);
    EXPECT_EQ(pAnchors->GetPartItem(L)->GetValue().boolVal, AFX_OLE_FALSE);
}

TEST_F(CompositePropertyGridTest, HiddenPropertiesKeepTheirRowsEmpty)
{
    // These are the keys from the first column of kRows, not the names shown in the grid. Of the
    // eight rows below the group the colour's alone disappears, which leaves 9 - 2 = 7.
    owner_.hidden = {"Back", "Place", "Anchors"};
    Fill();
    CMFCPropertyGridProperty* pGroup = grid_->GetProperty(0);
    // The colour adds nothing; the rectangle kinds keep their group with rows
    // that carry neither value nor property.
    ASSERT_EQ(pGroup->GetSubItemsCount(), kRowCount - 2);
    auto* pRect = owner_.Property<CMOMVX_PropertyRect>(kRect);
    ASSERT_NE(pRect->GetPartItem(0), nullptr);
    // The owner's left edge is 10, so a 0 here shows that the value was withheld; in the same way
    // the left anchor is set but reads as false below.
    EXPECT_EQ(pRect->GetPartItem(0)->GetValue().lVal, 0);
    EXPECT_EQ(pRect->GetPartItem(0)->GetData(), 0u);
    auto* pAnchors = owner_.Property<CMOMVX_PropertyRectAnchors>(kAnchors);
    EXPECT_EQ(pAnchors->GetPartItem(0)->GetValue().boolVal, AFX_OLE_FALSE);
}

TEST_F(CompositePropertyGridTest, ModulesRowIsEnabledOnlyWithASource)
{
    Fill();
    auto* pModules = owner_.Property<CMOMVX_PropertyModules>(kModules);
    ASSERT_NE(pModules->GetModulesItem(), nullptr);
    EXPECT_FALSE(pModules->GetModulesItem()->IsEnabled());

    CMorvexObj source(5003, "source");
    owner_.m_pModuleSource = &source;
    // Writing the row makes the property ask the owner whether it is hidden, and that callback
    // passes the new source on.
    pModules->ValueToGrid(PROPERTYMARK_ALL);
    EXPECT_TRUE(pModules->GetModulesItem()->IsEnabled());
    EXPECT_EQ(pModules->GetModulesItem()->GetSource(), &source);
    // A source without modules lists nothing.
    EXPECT_EQ(pModules->GetModulesItem()->GetValue().AsString(), CString());

    // Besides testing the way back, this drops the pointer to the local source before it goes out
    // of scope; owner_ lives longer than this function.
    owner_.m_pModuleSource = nullptr;
    pModules->ValueToGrid(PROPERTYMARK_ALL);
    EXPECT_FALSE(pModules->GetModulesItem()->IsEnabled());
}

TEST_F(CompositePropertyGridTest, OwnPagesListTheValueRows)
{
    struct Page {
        Row row;
        std::vector<std::pair<const char*, const char*>> rows;   // name, text (null: not a text row)
    };
    owner_.m_dwColor = 255;
    // Each page is what a property shows when it fills a grid by itself, apart from its owner's
    // other rows. The modules page has no value rows, and the rectangle page lists a single one,
    // showing the left edge.
    const Page pages[] = {
        {kColor, {{"Value", "255.000"}}},
        {kColorEx, {{"Color", nullptr}}},
        {kGradient,
         {{"Gradient", ""}, {"Center.x", "0"}, {"Center.y", "0"},
          {"Color #0 (0.000000)", nullptr}, {"Color #1 (1.000000)", nullptr}}},
        {kFont, {{"Value", "Verdana"}}},
        {kModules, {}},
        {kRect, {{"Value", "10"}}},
        {kAnchors, {{"Left", "1"}, {"Top", "1"}, {"Right", "0"}, {"Bottom", "0"}}},
        {kAnchorsEx, {{"Horizontal", "1"}, {"Vertical", "1"}}},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(kRows[page.row].Name);
        // The pages share one grid, so the previous page has to go before the next is counted.
        grid_->RemoveAll();
        owner_.PropertyAt(page.row)->FillPropertyGrid(grid_.get());
        ASSERT_EQ(grid_->GetPropertyCount(), 1);
        CMFCPropertyGridProperty* pGroup = grid_->GetProperty(0);
        // Two rows stand ahead of the value rows on each page, the first of them showing the
        // property's key. Value rows therefore start at index 2.
        ASSERT_EQ(pGroup->GetSubItemsCount(), 2 + static_cast<int>(page.rows.size()));
        EXPECT_EQ(pGroup->GetSubItem(0)->FormatProperty(), CString(kRows[page.row].Name));
        for (std::size_t i = 0; i < page.rows.size(); ++i) {
            CMFCPropertyGridProperty* pRow = pGroup->GetSubItem(2 + static_cast<int>(i));
            EXPECT_STREQ(pRow->GetName(), page.rows[i].first);
            if (page.rows[i].second != nullptr)
                EXPECT_EQ(pRow->FormatProperty(), CString(page.rows[i].second));
            else
                EXPECT_EQ(pRow->GetSubItemsCount(), 2);   // a colour row: colour and transparency
        }
    }
    // The stop rows show the stop's colour, not its byte-swapped twin.
    grid_->RemoveAll();
    // Pure red is a colour whose exchanged form, pure blue, differs clearly, so a swap on the way
    // to the row would fail the check.
    owner_.m_gradient.SetStopColor(1, RGB(255, 0, 0) | 0xFF000000);
    owner_.PropertyAt(kGradient)->FillPropertyGrid(grid_.get());
    // Index 6 is the second stop: two leading rows, then the gradient row, the two centre rows and
    // stop 0. Its first sub-item holds the colour, the second the transparency.
    auto* pStop = dynamic_cast<CMFCPropertyGridColorProperty*>(grid_->GetProperty(0)->GetSubItem(6)->GetSubItem(0));
    ASSERT_NE(pStop, nullptr);
    // Only the three colour bytes are compared; the top byte is masked out.
    EXPECT_EQ(pStop->GetColor() & 0x00FFFFFFu, RGB(255, 0, 0));
}

TEST_F(CompositePropertyGridTest, Screenshot)
{
    owner_.m_dwColor = 0x80FF0000;
    owner_.m_dwColorEx = 0x800000FF;
    grid_->SetVSDotNetLook(TRUE);
    Fill();
    grid_->SetFocus();
    auto* pRect = owner_.Property<CMOMVX_PropertyRect>(kRect);
    // Selecting the width row gives the picture a highlighted row to sample.
    grid_->SetCurSel(pRect->GetPartItem(2));
    // Pending messages, painting among them, are handled before the picture is taken.
    Pump();
    const std::string path = Shot("composite.png");
    ASSERT_TRUE(display_->Screenshot(parent_->hwnd, path.c_str()));
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    // The colour row's swatch is red; the selected row's name cell is in the
    // highlight colour.
    const int border = 1;
    // Item rectangles are relative to the grid, while the picture shows the parent, so the border
    // is added to both coordinates.
    const CRect color = owner_.Property<CMOMVX_PropertyColor>(kColor)->GetColorItem()->GetRect();
    // Samples 6 pixels into the value column at half the row's height, inside the swatch.
    EXPECT_EQ(png.At(color.left + grid_->GetLeftColumnWidth() + 6 + border, color.top + color.Height() / 2 + border),
              RGB(255, 0, 0));
    // The second sample lies in the name column, 3 pixels left of where the value column starts
    // and 2 below the row's top.
    const CRect sel = pRect->GetPartItem(2)->GetRect();
    EXPECT_EQ(png.At(sel.left + grid_->GetLeftColumnWidth() - 3 + border, sel.top + 2 + border),
              ::GetSysColor(COLOR_HIGHLIGHT));
}
