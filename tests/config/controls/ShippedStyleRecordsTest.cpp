// The records of the shipped style classes: what a clone carries, what the
// parameters database keeps, and the record facts the controls rely on.

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "config/controls/ControlStyleRecord.h"
#include "db/CMOTables.h"
#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/ControlTypeList.h"
#include "tests/db/SystemDatabasesFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

// Checks the records of the style classes against a table of expected counts, then sends changed
// values through a clone and through the database. MakeStyle builds a style from its type id,
// ChangeEveryValue moves its values off their defaults, and Bytes gives the serialized form that
// is compared after a reload. The tests that build styles by id hold a CMORuntimeClasses while
// they do so; the stored test needs the databases and tables of its fixture instead. Controls read
// their records by position, so the order of values is checked as well as their number.
struct StyleClass {
    const char* name;
    int typeId;
    int values;      // after the base values, gradients and fonts included
    int gradients;
    int fonts;
};

// The basic and the navigation controls.
const StyleClass kClasses[] = {
    {"CMOMVX_ControlStyleAnimMenu", 2121, 77, 20, 2},    {"CMOMVX_ControlStyleAnimToolbar", 2122, 29, 2, 0},
    {"CMOMVX_ControlStyleAutohideBar", 2123, 28, 8, 0},  {"CMOMVX_ControlStyleButton", 2125, 34, 12, 1},
    {"CMOMVX_ControlStyleCheckBox", 2127, 39, 12, 1},    {"CMOMVX_ControlStyleColorEdit", 2129, 66, 29, 1},
    {"CMOMVX_ControlStyleColorPicker", 2130, 34, 14, 1}, {"CMOMVX_ControlStyleComboBox", 2131, 76, 24, 2},
    {"CMOMVX_ControlStyleEdit", 2135, 22, 4, 1},         {"CMOMVX_ControlStyleList", 2139, 37, 8, 2},
    {"CMOMVX_ControlStyleMenu", 2140, 50, 8, 3},         {"CMOMVX_ControlStylePanel", 2141, 7, 2, 0},
    {"CMOMVX_ControlStyleRadioToolbar", 2147, 37, 8, 0}, {"CMOMVX_ControlStyleScrollbar", 2150, 14, 4, 0},
    {"CMOMVX_ControlStyleSplitter", 2153, 11, 2, 0},     {"CMOMVX_ControlStyleTab", 2155, 37, 14, 1},
    {"CMOMVX_ControlStyleTimeSlider", 2156, 58, 15, 2},  {"CMOMVX_ControlStyleTooltip", 2157, 33, 2, 2},
    {"CMOMVX_ControlStyleTree", 2159, 50, 18, 2},
    // The chart, the indicators and the grid.
    {"CMOMVX_ControlStyleGraph", 2137, 113, 8, 5},       {"CMOMVX_ControlStyleDigital", 2134, 69, 5, 3},
    {"CMOMVX_ControlStyleGauge", 2136, 88, 8, 4},        {"CMOMVX_ControlStylePolar", 2143, 46, 4, 3},
    {"CMOMVX_ControlStyleClock", 2128, 13, 2, 1},        {"CMOMVX_ControlStyleDevice", 2133, 44, 20, 1},
    {"CMOMVX_ControlStyleProgressBar", 2144, 37, 5, 2},  {"CMOMVX_ControlStyleStatic", 2154, 24, 3, 1},
    {"CMOMVX_ControlStyleRichEdit", 2148, 12, 2, 1},     {"CMOMVX_ControlStylePlayer", 2142, 60, 20, 1},
    {"CMOMVX_ControlStyleSlider", 2151, 7, 2, 0},        {"CMOMVX_ControlStyleSpinner", 2152, 7, 2, 0},
    {"CMOMVX_ControlStyleVuMeter", 2160, 7, 2, 0},       {"CMOMVX_ControlStyleGrid", 2138, 236, 66, 6},
    // The calendars and the races.
    {"CMOMVX_ControlStyleBigCalendar", 2124, 299, 88, 15}, {"CMOMVX_ControlStyleTrainingCalendar", 2158, 273, 76, 15},
    {"CMOMVX_ControlStyleCalendar", 2126, 74, 22, 3},      {"CMOMVX_ControlStyleDateEdit", 2132, 21, 6, 1},
    {"CMOMVX_ControlStyleRaceField", 2145, 85, 14, 5},     {"CMOMVX_ControlStyleRaceTrack", 2146, 68, 13, 3},
    {"CMOMVX_ControlStyleScoreboard", 2149, 27, 4, 1},
};

std::unique_ptr<CMOMVX_ControlStyle> MakeStyle(int nTypeId)
{
    // The node owns the object until the cast has succeeded. If the id belongs to no style, the
    // node deletes the object and the caller gets null; if it does, release() hands it over, so
    // that it is not deleted twice.
    std::unique_ptr<CMorvexObj> pNode(CreateObjectByTypeId(nTypeId));
    auto* pStyle = dynamic_cast<CMOMVX_ControlStyle*>(pNode.get());
    if (pStyle != nullptr)
        pNode.release();
    return std::unique_ptr<CMOMVX_ControlStyle>(pStyle);
}

int CountOf(const CStyleRecordDef& def, StyleValueKind kind)
{
    int n = 0;
    for (const StyleValueDef& value : def.GetValues())
        n += value.kind == kind ? 1 : 0;
    return n;
}

// Every value made different from its default, so that a round trip that
// dropped one would show.
void ChangeEveryValue(CMOMVX_ControlStyle& style)
{
    for (int i = 0; i < style.GetValueCount(); ++i) {
        // The reference looks into the style itself, so a new value is worked out in full before
        // SetValue replaces the old one.
        const StyleValue& value = style.GetValue(i);
        if (const auto* pInt = std::get_if<std::int32_t>(&value)) {
            // The index is part of the change, so values that swapped places would show too: two
            // neighbours that both default to 0 at 3 and 4 become 1003 and 1004.
            style.SetValue(i, static_cast<std::int32_t>(*pInt + 1000 + i));
        } else if (const auto* pFloat = std::get_if<float>(&value)) {
            // i + 1 and not i, or the value at index 0 would keep its default.
            style.SetValue(i, *pFloat + 0.25f * static_cast<float>(i + 1));
        } else if (std::holds_alternative<CColorGradient>(value)) {
            // Edited in place through the reference, without SetValue. The index goes into the
            // colour of the new stop, so gradients with equal defaults end up different.
            style.GetGradient(i).AddStop(0.5f, 0xFF000000u | static_cast<DWORD>(i));
        } else {
            LOGFONT font = style.GetFont(i);
            std::strcpy(font.lfFaceName, "Verdana");
            // At index 0 the height stays as it was and the change rests on the face name; from
            // index 1 on the height tells the fonts apart.
            font.lfHeight -= i;
            style.SetValue(i, font);
        }
    }
}

std::string Bytes(CMOMVX_ControlStyle& style)
{
    CByteArray bytes;
    SerializeObjectBytes(&style, bytes, 0, CMOMVX_ControlStyle::kContentColumn);
    // The length is passed along because the bytes can hold zeros, where a string built from the
    // pointer alone would end.
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), static_cast<size_t>(bytes.GetSize()));
}

// The first control type whose styles are of the class.
int ControlTypeOfStyle(int nStyleTypeId)
{
    for (const ControlTypeDescription& type : GetControlTypeList()) {
        if (type.StyleTypeId == nStyleTypeId)
            return type.TypeId;
    }
    // Passed on to FindControlType, -1 finds no type, so the caller's null check catches a class
    // that no control uses.
    return -1;
}

TEST(ShippedStyleRecords, EveryStyleClassOfTheRegistryIsInTheTable)
{
    for (int nTypeId = 2121; nTypeId <= 2160; ++nTypeId) {
        int nFound = 0;
        for (const StyleClass& c : kClasses)
            nFound += c.typeId == nTypeId ? 1 : 0;
        // Exactly one row per id: a missing class gives 0 and a row entered twice gives 2, and
        // both fail.
        EXPECT_EQ(nFound, 1) << nTypeId;
    }
}

TEST(ShippedStyleRecords, EachRecordHasItsCountsAndAClonesGradientsAreItsOwn)
{
    CMORuntimeClasses registry;
    for (const StyleClass& c : kClasses) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CMOMVX_ControlStyle> pStyle = MakeStyle(c.typeId);
        ASSERT_NE(pStyle, nullptr);
        EXPECT_STREQ(pStyle->GetRuntimeClass()->m_lpszClassName, c.name);
        const CStyleRecordDef& def = pStyle->GetRecordDef();
        // Has to stop the test on a mismatch, because the loops below index the record up to the
        // count from the table.
        ASSERT_EQ(pStyle->GetValueCount(), c.values);
        EXPECT_EQ(CountOf(def, StyleValueKind::Gradient), c.gradients);
        EXPECT_EQ(CountOf(def, StyleValueKind::Font), c.fonts);
        // Every value stands with an authored default: gradients with stops,
        // fonts with a face.
        for (int i = 0; i < c.values; ++i) {
            const StyleValueDef& value = def.GetValues()[static_cast<size_t>(i)];
            EXPECT_FALSE(value.strName.IsEmpty()) << i;
            // A lookup by name gives one position, so a repeated name would hide a value: with the
            // same name at 4 and 9, the check at 9 would get 4.
            EXPECT_EQ(def.IndexOf(value.strName), i) << value.strName.str() << " stands twice";
            if (value.kind == StyleValueKind::Gradient) {
                EXPECT_GT(pStyle->GetGradient(i).GetStopCount(), 0) << value.strName.str();
            }
            if (value.kind == StyleValueKind::Font) {
                EXPECT_GT(std::strlen(pStyle->GetFont(i).lfFaceName), 0u) << value.strName.str();
            }
        }

        // Comes after the checks of the defaults, which it overwrites, and before the clone, so
        // that a clone merely built with defaults would fail the comparison.
        ChangeEveryValue(*pStyle);
        std::unique_ptr<CMorvexObj> pClone(CloneObject(pStyle.get(), FALSE, nullptr, FALSE, FALSE));
        auto* pCopy = dynamic_cast<CMOMVX_ControlStyle*>(pClone.get());
        ASSERT_NE(pCopy, nullptr);
        ASSERT_EQ(pCopy->GetValueCount(), c.values);
        for (int i = 0; i < c.values; ++i)
            EXPECT_TRUE(StyleValuesEqual(pCopy->GetValue(i), pStyle->GetValue(i))) << i;
        // A second loop, because it empties the copy's gradients and the comparison above needs
        // them whole.
        for (int i = 0; i < c.values; ++i) {
            if (std::holds_alternative<CColorGradient>(pCopy->GetValue(i))) {
                // The original has stops at this point, so if both shared one gradient the count
                // would fall to 0 once the copy is cleared.
                const INT_PTR nStops = pStyle->GetGradient(i).GetStopCount();
                pCopy->GetGradient(i).RemoveAll();
                EXPECT_EQ(pStyle->GetGradient(i).GetStopCount(), nStops) << i;
            }
        }
    }
}

TEST(ShippedStyleRecords, RecordOrderFactsTheControlsReadBy)
{
    CMORuntimeClasses registry;
    // Builds a fresh style for a lookup and keeps just the number. -2 marks a class that could not
    // be built; like a name that is not found, it fails the checks for 0 or more.
    const auto index = [](int nTypeId, const char* name) {
        std::unique_ptr<CMOMVX_ControlStyle> pStyle = MakeStyle(nTypeId);
        return pStyle != nullptr ? pStyle->GetRecordDef().IndexOf(name) : -2;
    };
    // Button and check box hold the border width first, the other basic
    // controls' records the corner radius.
    for (int nTypeId : {2125, 2127}) {
        // Checked first because a missing name gives a negative index, which would pass the
        // comparison below as the smaller one.
        ASSERT_GE(index(nTypeId, "BorderWidth"), 0) << nTypeId;
        EXPECT_LT(index(nTypeId, "BorderWidth"), index(nTypeId, "CornerRadius")) << nTypeId;
    }
    for (int nTypeId : {2121, 2122, 2123, 2129, 2130, 2131, 2135}) {
        const int nRadius = index(nTypeId, "CornerRadius");
        const int nBorder = index(nTypeId, "BorderWidth");
        // These records need not hold both values, so the order is checked where both are present
        // and the rest pass without a check.
        if (nRadius >= 0 && nBorder >= 0) {
            EXPECT_LT(nRadius, nBorder) << nTypeId;
        }
    }
    for (const char* name : {"DisabledTextColor", "DisabledTextShadowColor", "DisabledGlossGradient"})
        EXPECT_GE(index(2127, name), 0) << name;
    std::unique_ptr<CMOMVX_ControlStyle> pPanel = MakeStyle(2141);
    ASSERT_NE(pPanel, nullptr);
    // The exact size matters here, so a value added to the panel's record has to be a deliberate
    // change in this test too.
    EXPECT_EQ(pPanel->GetValueCount(), 7);

    // The clock's whole record is the edit record's first thirteen values.
    std::unique_ptr<CMOMVX_ControlStyle> pClock = MakeStyle(2128);
    std::unique_ptr<CMOMVX_ControlStyle> pEdit = MakeStyle(2135);
    ASSERT_NE(pClock, nullptr);
    ASSERT_NE(pEdit, nullptr);
    // These references point into definitions reached through the styles, so the owning pointers
    // above have to outlive the loops that use them.
    const auto& clock = pClock->GetRecordDef().GetValues();
    const auto& edit = pEdit->GetRecordDef().GetValues();
    ASSERT_EQ(clock.size(), 13u);
    // The edit record goes on after the shared part, so it needs at least 13 values and not
    // exactly 13. The check also keeps the loop within bounds.
    ASSERT_GE(edit.size(), 13u);
    for (size_t i = 0; i < clock.size(); ++i) {
        EXPECT_EQ(clock[i].strName, edit[i].strName) << i;
        EXPECT_EQ(clock[i].kind, edit[i].kind) << i;
    }
    // The date edit starts with the clock's kinds.
    std::unique_ptr<CMOMVX_ControlStyle> pDateEdit = MakeStyle(2132);
    ASSERT_NE(pDateEdit, nullptr);
    const auto& dateEdit = pDateEdit->GetRecordDef().GetValues();
    ASSERT_GE(dateEdit.size(), 13u);
    // The kinds alone are compared: the date edit may name its values differently, but code that
    // reads them by position still finds the right type.
    for (size_t i = 0; i < clock.size(); ++i)
        EXPECT_EQ(dateEdit[i].kind, clock[i].kind) << i;

    // The two big calendars agree in their first 137 values, defaults too.
    std::unique_ptr<CMOMVX_ControlStyle> pBig = MakeStyle(2124);
    std::unique_ptr<CMOMVX_ControlStyle> pTraining = MakeStyle(2158);
    ASSERT_NE(pBig, nullptr);
    ASSERT_NE(pTraining, nullptr);
    const auto& big = pBig->GetRecordDef().GetValues();
    const auto& training = pTraining->GetRecordDef().GetValues();
    // More than 137, not just 137, because index 137 itself is read after the loop.
    ASSERT_GT(big.size(), 137u);
    ASSERT_GT(training.size(), 137u);
    for (size_t i = 0; i < 137; ++i) {
        EXPECT_EQ(big[i].strName, training[i].strName) << i;
        EXPECT_EQ(big[i].kind, training[i].kind) << i;
        EXPECT_TRUE(StyleValuesEqual(big[i].defaultValue, training[i].defaultValue)) << i;
    }
    // Fixes where the shared part ends: index 136 is the last common value and 137 the first that
    // differs. If the common part grows, this fails and the number has to follow.
    EXPECT_NE(big[137].strName, training[137].strName);

    // A value no control reads is carried like the others.
    std::unique_ptr<CMOMVX_ControlStyle> pTrack = MakeStyle(2146);
    ASSERT_NE(pTrack, nullptr);
    EXPECT_GE(pTrack->GetRecordDef().IndexOf("Value20"), 0);
}

// A fixture of its own, because the round trip needs real tables while the tests above manage
// without a database. The tables are initialized after the base setup and released before its
// teardown, so they never outlive the databases they work on.
class ShippedStyleRecordsStoredTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
    }
    void TearDown() override
    {
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }
    std::unique_ptr<CMOTables> m_tables;
};

TEST_F(ShippedStyleRecordsStoredTest, EachClassesStoredFormComesBackByteForByte)
{
    auto pControls = std::make_unique<CMOMVX_Controls>();
    pControls->ReloadControls(FALSE);
    // Filled in the order of kClasses and read back by position, so both loops have to walk the
    // table the same way. A failed ASSERT in the first loop ends the test before a gap could shift
    // the entries.
    std::vector<std::pair<int, std::string>> expected;   // style id, stored form
    for (const StyleClass& c : kClasses) {
        SCOPED_TRACE(c.name);
        const int nControlType = ControlTypeOfStyle(c.typeId);
        CMOMVX_Control* pType = pControls->FindControlType(nControlType);
        ASSERT_NE(pType, nullptr);
        ASSERT_GE(pType->GetChildCount(), 1);
        // Changes the shipped style of the type in place, so no row is added and the id noted
        // below is one the table already has.
        auto* pStyle = dynamic_cast<CMOMVX_ControlStyle*>(pType->ChildAt(0));
        ASSERT_NE(pStyle, nullptr);
        EXPECT_EQ(pStyle->GetName(), "Default");
        ChangeEveryValue(*pStyle);
        // The gradients were changed in place, past SetValue, so the style is marked as modified
        // here before the save.
        pStyle->SetModified(TRUE, FALSE, TRUE);
        // Taken before the save, so the stored form is compared with what was in memory and not
        // with something the save might have altered.
        expected.emplace_back(pStyle->GetStyleID(), Bytes(*pStyle));
    }
    // One save carries the changes of all the classes, so a record that disturbed another one
    // would show in the comparison after the reload.
    ASSERT_EQ(pControls->Save(), 1);

    // A new collection, so the values have to come from the database and not from the objects
    // changed above.
    auto pReloaded = std::make_unique<CMOMVX_Controls>();
    pReloaded->ReloadControls(FALSE);
    size_t i = 0;
    for (const StyleClass& c : kClasses) {
        SCOPED_TRACE(c.name);
        // Without the fallback, a style whose row was lost gives null and fails here, where TRUE
        // would quietly give the first style of the type.
        CMOMVX_ControlStyle* pStyle =
            pReloaded->FindStyleOfType(ControlTypeOfStyle(c.typeId), expected[i].first, FALSE);
        ASSERT_NE(pStyle, nullptr);
        EXPECT_EQ(pStyle->GetTypeId(), c.typeId);
        // Comparing the serialized bytes covers the values, their order and their kinds at once,
        // and a difference in a single value is enough to fail.
        EXPECT_EQ(Bytes(*pStyle), expected[i].second);
        ++i;
    }
}

} // namespace
