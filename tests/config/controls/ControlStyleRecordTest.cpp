// The table-driven style record with a small record class of its own: the
// authored text, the copy, the stored form and the shipped texts.

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/ControlStyleClasses.h"
#include "config/controls/ControlStyleRecord.h"
#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/ControlTypeList.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "res/StyleSources.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// A line has three fields separated by tabs: name, kind and default. The two design lines come
// first and are not counted among the values, which leaves five, numbered from 0 in the order of
// the lines.
const char* const kTestRecordText = "# the test class\n"
                                    "DesignWidth\tint\t200\n"
                                    "DesignHeight\tint\t80\n"
                                    "CornerRadius\tint\t6\n"
                                    "Value2\tfloat\t0.5\n"
                                    "TextColor\tcolor\tFF1F2933\n"
                                    "BackgroundGradient\tgradient\t3 0 0 0:FFFFFFFF 1:FFE9EDF2\n"
                                    "Font1\tfont\t\"Tahoma\" -11 400\n";

// Parsed at the first call and kept until the program ends, so the style objects can go on using
// the reference.
const CStyleRecordDef& TestDef()
{
    static const CStyleRecordDef def = CStyleRecordDef::Parse(kTestRecordText, "test");
    return def;
}

// Bound to the Panel's type id for the clone tests.
class CTestControlStyle : public CMOMVX_ControlStyle {
    DECLARE_DYNCREATE(CTestControlStyle)
public:
    // The first argument is the type id under which the fixture registers this class; the two must
    // agree.
    CTestControlStyle() : CMOMVX_ControlStyle(2141, 128, 129, TestDef()) {}
};
IMPLEMENT_DYNCREATE(CTestControlStyle, CMOMVX_ControlStyle)

constexpr int kRadius = 0, kValue2 = 1, kTextColor = 2, kBackground = 3, kFont = 4;

// The stored form of the defaults, written down once by hand.
const char* const kGoldenDefaults =
    "5354594C010070000000C800000050000000060000000000003F33291FFF0300000000000000000000000200000000000000FFFFFFFF0000"
    "803FE9EDF2FFF5FFFFFF0000000000000000000000009001000000000001000005005461686F6D6100000000000000000000000000000000"
    "00000000000000000000";

// Two capital digits per byte, high half first, the way the golden text is written.
std::string Hex(const CByteArray& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (INT_PTR i = 0; i < bytes.GetSize(); ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

void FromBytes(const Bytes& bytes, CByteArray& array)
{
    // The size is set even for no bytes, which empties an array used before; only the copy is
    // skipped then.
    array.SetSize(static_cast<INT_PTR>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(array.GetData(), bytes.data(), bytes.size());
}

// A record with a body written by fnBody under the given header fields.
Bytes Record(const std::function<void(CArchive&)>& fnBody, UINT uMarker = kStyleRecordMarker,
                  WORD wVersion = 1, int nLengthDelta = 0)
{
    // The body is stored on its own first, because its length has to be written ahead of it.
    const Bytes body = Store(fnBody);
    return Store([&](CArchive& ar) {
        // The header is the marker, the version and the body length, ten bytes in all.
        // nLengthDelta changes the stored length but not the body: with 4, the record claims four
        // bytes more than it has.
        ar << uMarker << wVersion << static_cast<UINT>(static_cast<int>(body.size()) + nLengthDelta);
        ar.Write(body.data(), static_cast<UINT>(body.size()));
    });
}

class StyleRecordTest : public ::testing::Test {
protected:
    // From here on the factory creates the test class for id 2141, which lets a clone come back as
    // CTestControlStyle. A failed assertion in SetUp keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(m_registry.OverrideClass(2141, RUNTIME_CLASS(CTestControlStyle))); }
    CMORuntimeClasses m_registry;
};

} // namespace

TEST(StyleRecordText, ParsesEveryKindInRecordOrder)
{
    const CStyleRecordDef& def = TestDef();
    // The design size is read from the text but kept apart from the values, so it takes up no
    // index.
    EXPECT_EQ(def.GetDesignWidth(), 200);
    EXPECT_EQ(def.GetDesignHeight(), 80);
    ASSERT_EQ(def.GetValues().size(), 5u);
    EXPECT_EQ(def.IndexOf("TextColor"), kTextColor);
    EXPECT_EQ(def.IndexOf("Nothing"), -1);
    const auto values = def.MakeDefaults();
    // A single colour keeps its digits as written and is held as a signed 32-bit number, hence the
    // cast. Gradient stops differ: FFE9EDF2 in the text comes back as 0xFFF2EDE9, with red and
    // blue exchanged.
    EXPECT_EQ(std::get<std::int32_t>(values[kTextColor]), static_cast<std::int32_t>(0xFF1F2933));
    EXPECT_EQ(std::get<float>(values[kValue2]), 0.5f);
    const auto& gradient = std::get<CColorGradient>(values[kBackground]);
    // Asserted rather than expected, because stop 1 is read next.
    ASSERT_EQ(gradient.GetStopCount(), 2);
    // Written ARGB, kept in COLORREF order with alpha on top.
    EXPECT_EQ(gradient.GetStopColor(1), 0xFFF2EDE9u);
    EXPECT_STREQ(std::get<LOGFONT>(values[kFont]).lfFaceName, "Tahoma");
    EXPECT_EQ(std::get<LOGFONT>(values[kFont]).lfHeight, -11);
}

TEST(StyleRecordText, RefusesFaultyTexts)
{
    // Apart from the first three, the texts start with a valid design size, so the refusal can
    // only come from the lines after it.
    const char* const faulty[] = {
        "",                                                             // no design size
        "DesignWidth\tint\t200\nDesignHeight\tint\t0\n",                // a design height of 0
        "DesignHeight\tint\t80\nDesignWidth\tint\t200\n",               // out of order
        "DesignWidth\tint\t200\nDesignHeight\tint\t80\nA\tint\t1\nA\tint\t2\n",   // a name twice
        "DesignWidth\tint\t200\nDesignHeight\tint\t80\nA\tdouble\t1\n",           // unknown kind
        "DesignWidth\tint\t200\nDesignHeight\tint\t80\nA\tint\t1.5\n",            // no int
        "DesignWidth\tint\t200\nDesignHeight\tint\t80\nA\tcolor\t123\n",          // short colour
        "DesignWidth\tint\t200\nDesignHeight\tint\t80\nA\tgradient\t9 0 0\n",     // bad gradient type
        "DesignWidth\tint\t200\nDesignHeight\tint\t80\nA\tgradient\t3 0 0 2:FF\n",// bad stop
        "DesignWidth\tint\t200\nDesignHeight\tint\t80\nA\tfont\tTahoma -11 400\n",// unquoted face
        "DesignWidth\tint\t200\nDesignHeight\tint\t80\nA\tfont\t\"T\" -11 400 bold\n",
        "DesignWidth\tint\t200\nDesignHeight\tint\t80\nA\tint\n",                 // two fields
    };
    for (const char* text : faulty)
        EXPECT_THROW(CStyleRecordDef::Parse(text, "faulty"), std::invalid_argument) << text;
}

TEST(StyleRecordText, ValuesOfAnotherRecordStandWhereTheLineIs)
{
    // Maps a name to its definition, and gives null for a name it does not know.
    const CStyleRecordDef::Resolver resolve = [](std::string_view name) -> const CStyleRecordDef* {
        return name == "Test" ? &TestDef() : nullptr;
    };
    // Takes the first three values of the test record at the place of the line: First is 0,
    // CornerRadius 1, Value2 2, TextColor 3 and Last 4. The design size is not taken over, so 90
    // stays.
    const CStyleRecordDef def = CStyleRecordDef::Parse("DesignWidth\tint\t90\nDesignHeight\tint\t30\n"
                                                       "First\tint\t7\n"
                                                       "ValuesOf\tTest\t3\n"
                                                       "Last\tfloat\t1.5\n",
                                                       "sharing", resolve);
    ASSERT_EQ(def.GetValues().size(), 5u);
    EXPECT_EQ(def.GetDesignWidth(), 90);
    EXPECT_EQ(def.IndexOf("CornerRadius"), 1);
    EXPECT_EQ(def.IndexOf("TextColor"), 3);
    // This is the fourth value of the test record, just beyond the three asked for.
    EXPECT_EQ(def.IndexOf("BackgroundGradient"), -1);
    EXPECT_EQ(def.IndexOf("Last"), 4);
    const auto values = def.MakeDefaults();
    // The defaults come along with the names and kinds.
    EXPECT_TRUE(StyleValuesEqual(values[3], TestDef().MakeDefaults()[kTextColor]));

    // The test record has five values, so asking for 6 is refused, as is asking for 0. In the last
    // text the two values taken are CornerRadius and Value2, and Value2 is already there.
    const char* const faulty[] = {
        "DesignWidth\tint\t9\nDesignHeight\tint\t3\nValuesOf\tNone\t1\n",                  // no such record
        "DesignWidth\tint\t9\nDesignHeight\tint\t3\nValuesOf\tTest\t6\n",                  // more than it has
        "DesignWidth\tint\t9\nDesignHeight\tint\t3\nValuesOf\tTest\t0\n",                  // nothing
        "DesignWidth\tint\t9\nDesignHeight\tint\t3\nValue2\tint\t1\nValuesOf\tTest\t2\n",  // a name twice
    };
    for (const char* text : faulty)
        EXPECT_THROW(CStyleRecordDef::Parse(text, "faulty", resolve), std::invalid_argument) << text;
    // Without a resolver there is nothing to take values from.
    EXPECT_THROW(CStyleRecordDef::Parse("DesignWidth\tint\t9\nDesignHeight\tint\t3\nValuesOf\tTest\t1\n", "alone"),
                 std::invalid_argument);
}

TEST(StyleRecordText, EveryShippedClassHasATextThatParsesWithADesignSize)
{
    CMORuntimeClasses registry;
    EXPECT_EQ(g_nMorvexStyleSources, 40);
    // The ids 2121 to 2160 are forty, the same number as the style sources checked above.
    for (int nTypeId = 2121; nTypeId <= 2160; ++nTypeId) {
        std::unique_ptr<CMorvexObj> pNode(CreateObjectByTypeId(nTypeId));
        // Gives null for an object that is not a style; the assertion then stops the test before
        // the pointer is used, and pNode still frees the object.
        auto* pStyle = dynamic_cast<CMOMVX_ControlStyle*>(pNode.get());
        ASSERT_NE(pStyle, nullptr) << nTypeId;
        EXPECT_GT(pStyle->GetDesignWidth(), 0);
        EXPECT_GT(pStyle->GetDesignHeight(), 0);
        EXPECT_TRUE(pStyle->HasUsableAspectRatio());
        EXPECT_EQ(pStyle->GetStyle(), 0x40);
        EXPECT_TRUE(pStyle->GetControlType().IsEmpty());
    }
}

TEST_F(StyleRecordTest, StoreGivesTheGoldenBytesAndAReloadKeepsEveryValue)
{
    CTestControlStyle style;
    CByteArray bytes;
    // The third argument gives the direction: 0 stores the object into the bytes, 1 loads it from
    // them.
    SerializeObjectBytes(&style, bytes, 0, CMOMVX_ControlStyle::kContentColumn);
    // The length field of the golden text is 0x70, or 112 bytes: 20 for the design size, radius,
    // Value2 and colour, 32 for the gradient with its two stops, and 60 for the font. The text
    // breaks whenever the order or the size of a stored value changes, and with it styles stored
    // earlier.
    EXPECT_EQ(Hex(bytes), kGoldenDefaults);

    // The design size, the radius, the float, the gradient and the font now differ from their
    // defaults; a value that was not stored would come back as the default and fail the
    // comparison.
    style.SetDesignSize(321, 123);
    style.SetValue(kRadius, std::int32_t{-4});
    style.SetValue(kValue2, 2.25f);
    // GetGradient gives access to the style's own gradient, so the stop is added in place without
    // a SetValue.
    style.GetGradient(kBackground).AddStop(0.25f, 0xFF102030);
    // GetFont's result is changed as a copy here and takes effect with the SetValue below.
    LOGFONT font = style.GetFont(kFont);
    std::strcpy(font.lfFaceName, "Verdana");
    font.lfItalic = 1;
    style.SetValue(kFont, font);
    SerializeObjectBytes(&style, bytes, 0, CMOMVX_ControlStyle::kContentColumn);

    CTestControlStyle reloaded;
    SerializeObjectBytes(&reloaded, bytes, 1, CMOMVX_ControlStyle::kContentColumn);
    EXPECT_TRUE(reloaded.ValuesEqual(style));
    EXPECT_FLOAT_EQ(reloaded.GetAspectRatio(), 321.0f / 123.0f);
    CByteArray again;
    // Storing the reloaded object again must give the same bytes, which also catches differences
    // that ValuesEqual might not look at.
    SerializeObjectBytes(&reloaded, again, 0, CMOMVX_ControlStyle::kContentColumn);
    EXPECT_EQ(Hex(again), Hex(bytes));
}

TEST_F(StyleRecordTest, ShortLongAndDamagedRecords)
{
    // The last three fields are what the style must hold after the load. Where bThrows is set they
    // are the defaults 200, 6 and 0.5: a failed load must not leave values behind that it had
    // already read, such as the width 300.
    struct Case {
        const char* name;
        Bytes bytes;
        bool bThrows;
        int nWidth;
        int nRadius;
        float fValue2;
    };
    // In the first case the body ends after width, height and radius, between two values. That is
    // a valid shorter record, and Value2 keeps its 0.5. Ending inside a value, as with two bytes
    // in place of a four-byte float, is an error instead.
    Case cases[] = {
        {"fewer values keep the defaults of the rest", Record([](CArchive& ar) { ar << 300 << 100 << 9; }), false,
         300, 9, 0.5f},
        {"a longer record is read to its end",
         Record([](CArchive& ar) {
             // Follows the record order: design size, radius, Value2 and text colour, then the
             // gradient and the font.
             ar << 300 << 100 << 9 << 1.5f << 7;
             CColorGradient gradient;
             gradient.Serialize(ar);
             // Zeroed first, because the structure is written as raw bytes including the fields
             // not set here.
             LOGFONT font{};
             std::strcpy(font.lfFaceName, "Arial");
             font.lfHeight = -12;
             ar.Write(&font, sizeof(font));
             // Two numbers after the last value the class knows; they have to be passed over
             // without an error.
             ar << 12345 << 678;
         }),
         false, 300, 9, 1.5f},
        {"a value cut in the middle", Record([](CArchive& ar) { ar << 300 << 100 << 9 << static_cast<WORD>(1); }),
         true, 200, 6, 0.5f},
        {"a gradient with more stops than bytes",
         Record([](CArchive& ar) { ar << 300 << 100 << 9 << 1.5f << 7 << 3 << 0 << 0 << 50; }), true, 200, 6, 0.5f},
        {"a wrong marker", Record([](CArchive& ar) { ar << 300 << 100; }, 0x12345678), true, 200, 6, 0.5f},
        {"version 0", Record([](CArchive& ar) { ar << 300 << 100; }, kStyleRecordMarker, 0), true, 200, 6, 0.5f},
        {"a length past the data", Record([](CArchive& ar) { ar << 300 << 100; }, kStyleRecordMarker, 1, 4), true,
         200, 6, 0.5f},
        {"no design size", Record([](CArchive& ar) { ar << 300; }), true, 200, 6, 0.5f},
    };
    for (Case& c : cases) {
        CTestControlStyle style;
        bool bThrew = false;
        CByteArray bytes;
        FromBytes(c.bytes, bytes);
        // The exception arrives as a pointer and is released with Delete, as is the custom with
        // MFC exceptions. One of another type would not be caught here and would fail the test.
        try {
            SerializeObjectBytes(&style, bytes, 1, CMOMVX_ControlStyle::kContentColumn);
        } catch (CArchiveException* e) {
            e->Delete();
            bThrew = true;
        }
        EXPECT_EQ(bThrew, c.bThrows) << c.name;
        EXPECT_EQ(style.GetDesignWidth(), c.nWidth) << c.name;
        EXPECT_EQ(style.GetInt(kRadius), c.nRadius) << c.name;
        EXPECT_EQ(style.GetFloat(kValue2), c.fValue2) << c.name;
        // Two stops are expected in all cases. For the record that announces 50 stops without
        // holding any, this shows that the default gradient was not emptied or half replaced.
        EXPECT_EQ(style.GetGradient(kBackground).GetStopCount(), 2) << c.name;
    }
}

TEST_F(StyleRecordTest, ADesignHeightOfZeroGivesNoUsableAspectRatio)
{
    CTestControlStyle style;
    CByteArray bytes;
    // A stored height of 0 loads without an error, although the same height is refused in an
    // authored text.
    FromBytes(Record([](CArchive& ar) { ar << 300 << 0; }), bytes);
    SerializeObjectBytes(&style, bytes, 1, CMOMVX_ControlStyle::kContentColumn);
    // 300 divided by 0 gives infinity in floating point, so callers have to ask
    // HasUsableAspectRatio before they scale with the ratio.
    EXPECT_FALSE(std::isfinite(style.GetAspectRatio()));
    EXPECT_FALSE(style.HasUsableAspectRatio());
}

TEST_F(StyleRecordTest, ACloneComparesEqualAndOwnsItsGradientsAndFonts)
{
    CTestControlStyle style;
    // The name, the style id, the control type and the lock are not among the values of the
    // record.
    style.SetName("Dark");
    style.SetStyleID(7);
    style.SetControlType("CTRL_PANEL");
    style.SetLocked(1);
    style.SetValue(kRadius, std::int32_t{11});
    style.GetGradient(kBackground).AddStop(0.5f, 0xFF000000);

    std::unique_ptr<CMorvexObj> pClone(CloneObject(&style, FALSE, nullptr, FALSE, FALSE));
    auto* pCopy = dynamic_cast<CTestControlStyle*>(pClone.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_TRUE(pCopy->ValuesEqual(style));
    EXPECT_EQ(pCopy->GetName(), "Dark");
    // The number belongs to the control type "CTRL_PANEL" set above, so the clone has taken that
    // over too.
    EXPECT_EQ(pCopy->GetControlTypeId(), 13121);

    // From here on only the copy is changed. If the two shared their gradient, the original would
    // now have no stops instead of three, the two defaults and the one added.
    pCopy->GetGradient(kBackground).RemoveAll();
    LOGFONT font = pCopy->GetFont(kFont);
    font.lfWeight = 700;
    pCopy->SetValue(kFont, font);
    EXPECT_EQ(style.GetGradient(kBackground).GetStopCount(), 3);
    EXPECT_EQ(style.GetFont(kFont).lfWeight, 400);
    EXPECT_FALSE(pCopy->ValuesEqual(style));
}

TEST_F(StyleRecordTest, MatchesByIdOrByNonEmptyNameInAnyCase)
{
    CTestControlStyle style;
    style.SetName("Dark");
    // The value -1 means no id, so the first case below must not match although both sides have
    // -1.
    style.SetStyleID(-1);
    struct Case {
        int nId;
        const char* name;
        BOOL bMatches;
    };
    const Case cases[] = {{-1, "", FALSE}, {-1, "dark", TRUE}, {-1, "DARK", TRUE}, {5, "", FALSE}, {-1, "Light", FALSE}};
    for (const Case& c : cases) {
        const CMOID_MVX_ControlStyle id(c.nId, c.name);
        EXPECT_EQ(style.Matches(&id), c.bMatches) << c.nId << " " << c.name;
    }
    // Two empty names are equal but count as no match; otherwise every unnamed style would answer
    // to an empty request.
    style.SetName("");
    const CMOID_MVX_ControlStyle empty(-1, "");
    EXPECT_FALSE(style.Matches(&empty));
    style.SetStyleID(5);
    const CMOID_MVX_ControlStyle byId(5, "");
    // The id is enough by itself here, as both names are empty.
    EXPECT_TRUE(style.Matches(&byId));
    // A plain CMOID carries neither a style id nor a name and still matches this style.
    const CMOID anyStyle(2120, 49);
    EXPECT_TRUE(style.Matches(&anyStyle));
}

TEST(StyleRecordText, PanelSliderSpinnerAndVuMeterShareOneRecordShape)
{
    const CStyleRecordDef& panel = StyleRecordDefOfClass("CMOMVX_ControlStylePanel");
    // The order counts as well as the names, since values are addressed by their index.
    const std::vector<std::string> expected{"ScaleWithSize", "CornerRadius", "BorderWidth", "MarginX",
                                            "MarginY", "BackgroundGradient", "BorderGradient"};
    for (const char* name : {"CMOMVX_ControlStylePanel", "CMOMVX_ControlStyleSlider", "CMOMVX_ControlStyleSpinner",
                             "CMOMVX_ControlStyleVuMeter"}) {
        const CStyleRecordDef& def = StyleRecordDefOfClass(name);
        // Stops the test when the sizes differ, so the loop below cannot read past the end of a
        // shorter record.
        ASSERT_EQ(def.GetValues().size(), expected.size()) << name;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(def.GetValues()[i].strName.str(), expected[i]) << name;
            // Names and kinds are compared, but not the defaults, so the four classes may differ
            // in those.
            EXPECT_EQ(def.GetValues()[i].kind, panel.GetValues()[i].kind) << name;
        }
    }
}
