// Property objects of the plain kinds, bound to a test owner that declares
// one row of every kind: binding and defaults, blobs, the rows they put in
// a real property grid, edits read back through the grid's change
// notification, the owner's hook, copies and the object's own grid page.

#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "config/properties/CMOMVX_PropertyValues.h"
#include "config/properties/PropertyGridValueRows.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CMFCPropertyGridProperty.h"
#include "platform/base/CException.h"
#include "platform/display/CHeadlessDisplay.h"
#include "res/resource.h"
#include "tests/support/FrameworkExceptions.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/PngPixels.h"
#include "tests/support/PropertyGridOwnerTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

enum Row { kGroup, kBool, kCombo, kDouble, kDword, kFloat, kInt, kLong, kString, kRowCount };

const PropertyDescriptor kRows[kRowCount] = {
    {"GROUP", IDS_ALL, 2190, 0, "", IDS_ALL, 255, 1, 0},
    {"Active", IDS_UNITS_METRIC, 2181, 0, "1", IDS_ALL, 1, 1, 0},
    {"Mode", IDS_WORKINGMODE_STANDARD, 2185, 4, "3", IDS_ALL, 1, 1, 0},
    {"Time", IDS_WORKOUTINTERVALTYPE_TIME, 2186, 0, "2.5", IDS_ALL, 1, 1, 1},
    {"Flags", IDS_UNDEFINED, 2187, 0, "-12", IDS_ALL, 1, 1, 0},
    {"Distance", IDS_WORKOUTINTERVALTYPE_DISTANCE, 2188, 0, "0.75", IDS_ALL, 1, 1, 0},
    {"Power", IDS_RAM_POWER_STR_NAME, 2191, 0, "250", IDS_ALL, 1, 1, 0},
    {"Count", IDS_WORKOUTINTERVALTYPE_NONE, 2192, 0, "123456", IDS_ALL, 1, 1, 0},
    {"Label", IDS_COLOR_PERSON_1, 2197, 0, "Morning", IDS_ALL, 1, 1, 0},
};

struct HookCall {
    CMOMVX_Property* pProperty;
    INT_PTR nArg;
};

class CPropertyTestOwner : public CMorvexObj {
public:
    CPropertyTestOwner() : CMorvexObj(5001, "owner") {}

    int PropertyDescriptorCount() const override { return kRowCount; }
    const PropertyDescriptor* PropertyDescriptorAt(int nIndex) const override
    {
        return nIndex >= 0 && nIndex < kRowCount ? &kRows[nIndex] : nullptr;
    }
    void* PropertyValuePointer(int nIndex) override
    {
        switch (nIndex) {
        case kBool: return &m_nBool;
        case kCombo: return &m_nCombo;
        case kDouble: return &m_dDouble;
        case kDword: return &m_nDword;
        case kFloat: return &m_fFloat;
        case kInt: return &m_nInt;
        case kLong: return &m_nLong;
        case kString: return &m_strString;
        default: return nullptr;
        }
    }
    int HandlePropertyChange(INT_PTR nArg, CMOMVX_Property* pProperty) override
    {
        calls.push_back({pProperty, nArg});
        return m_nAnswer;
    }
    BOOL IsPropertyHidden(CMOMVX_Property* pProperty) override
    {
        return hidden.count(std::string(pProperty->GetKey().GetString())) != 0;
    }

    CMOMVX_Property* Property(Row row) const { return static_cast<CMOMVX_Property*>(PropertyAt(row)); }

    int m_nBool = 0;
    int m_nCombo = 0;
    double m_dDouble = 0;
    int m_nDword = 0;
    float m_fFloat = 0;
    int m_nInt = 0;
    int m_nLong = 0;
    CString m_strString;

    int m_nAnswer = 0;
    std::vector<HookCall> calls;
    std::set<std::string> hidden;
};

std::vector<BYTE> Bytes(const CByteArray& bytes)
{
    return std::vector<BYTE>(bytes.GetData(), bytes.GetData() + bytes.GetSize());
}

// Loads the bytes into the property through a byte array.
void LoadFrom(CMOMVX_Property* pProperty, const std::vector<BYTE>& bytes)
{
    CByteArray array;
    for (BYTE b : bytes)
        array.Add(b);
    pProperty->LoadBytes(array);
}

class PropertyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(g_pMORuntimeClasses, &registry_);
        // Other tests of this program replace or remove the seams.
        CMorvexObj::SetPropertyAccess(&GetPropertyFieldAccess());
    }

    CMORuntimeClasses registry_;
};

} // namespace

TEST_F(PropertyTest, CreatePropertiesBindsEveryKindAndSetsItsDefault)
{
    struct Kind {
        Row row;
        CRuntimeClass* pClass;
    };
    const Kind kinds[] = {
        {kGroup, RUNTIME_CLASS(CMOMVX_PropertyGroup)}, {kBool, RUNTIME_CLASS(CMOMVX_PropertyBool)},
        {kCombo, RUNTIME_CLASS(CMOMVX_PropertyCombo)}, {kDouble, RUNTIME_CLASS(CMOMVX_PropertyDouble)},
        {kDword, RUNTIME_CLASS(CMOMVX_PropertyDWORD)}, {kFloat, RUNTIME_CLASS(CMOMVX_PropertyFloat)},
        {kInt, RUNTIME_CLASS(CMOMVX_PropertyInt)},     {kLong, RUNTIME_CLASS(CMOMVX_PropertyLong)},
        {kString, RUNTIME_CLASS(CMOMVX_PropertyString)},
    };
    CPropertyTestOwner owner;
    owner.CreateProperties(0);
    ASSERT_EQ(owner.GetPropertyCount(), kRowCount);
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kRows[kind.row].Name);
        CMOMVX_Property* pProperty = owner.Property(kind.row);
        EXPECT_EQ(pProperty->GetRuntimeClass(), kind.pClass);
        EXPECT_EQ(pProperty->GetTypeId(), kRows[kind.row].TypeId);
        EXPECT_EQ(pProperty->GetOwner(), &owner);
        EXPECT_EQ(pProperty->GetIndex(), kind.row);
        EXPECT_EQ(pProperty->GetValuePointer(), owner.PropertyValuePointer(kind.row));
        EXPECT_EQ(pProperty->GetKey(), CString(kRows[kind.row].Name));
        EXPECT_EQ(pProperty->GetStringId(), kRows[kind.row].StringId);
        EXPECT_EQ(pProperty->GetParentId(), IDS_ALL);
        EXPECT_EQ(pProperty->FindSiblingById(IDS_ALL), owner.Property(kGroup));
        CMOID_MVX_Property id(kRows[kind.row].StringId);
        EXPECT_TRUE(pProperty->Matches(&id));
    }
    EXPECT_EQ(owner.Property(kCombo)->GetListId(), 4);
    EXPECT_EQ(owner.Property(kDouble)->GetSelected2(), 1);
    EXPECT_STREQ(owner.Property(kInt)->GetName(), "Power");
    EXPECT_EQ(owner.FindProperty("label"), owner.Property(kString));
    CMOID_MVX_Property otherId(IDS_ALL);
    EXPECT_FALSE(owner.Property(kInt)->Matches(&otherId));

    EXPECT_EQ(owner.m_nBool, 1);
    EXPECT_EQ(owner.m_nCombo, 3);
    EXPECT_EQ(owner.m_dDouble, 2.5);
    EXPECT_EQ(owner.m_nDword, -12);
    EXPECT_EQ(owner.m_fFloat, 0.75f);
    EXPECT_EQ(owner.m_nInt, 250);
    EXPECT_EQ(owner.m_nLong, 123456);
    EXPECT_EQ(owner.m_strString, CString("Morning"));

    // Bit 0 of the flags binds without touching the owner's values.
    CPropertyTestOwner kept;
    kept.m_nInt = 9;
    kept.m_strString = "kept";
    kept.m_dDouble = 1.25;
    kept.CreateProperties(1);
    ASSERT_EQ(kept.GetPropertyCount(), kRowCount);
    EXPECT_EQ(kept.Property(kInt)->GetValuePointer(), &kept.m_nInt);
    EXPECT_EQ(kept.m_nInt, 9);
    EXPECT_EQ(kept.m_strString, CString("kept"));
    EXPECT_EQ(kept.m_dDouble, 1.25);
    EXPECT_EQ(kept.m_nBool, 0);
}

TEST_F(PropertyTest, BlobsHoldTheBareValueAndLoadBack)
{
    struct Blob {
        Row row;
        std::vector<BYTE> bytes;
    };
    const Blob blobs[] = {
        {kGroup, {}},
        {kBool, {1, 0, 0, 0}},
        {kCombo, {3, 0, 0, 0}},
        {kDouble, {0, 0, 0, 0, 0, 0, 0x04, 0x40}},
        {kDword, {0xF4, 0xFF, 0xFF, 0xFF}},
        {kFloat, {0, 0, 0x40, 0x3F}},
        {kInt, {0xFA, 0, 0, 0}},
        {kLong, {0x40, 0xE2, 0x01, 0}},
        {kString, {7, 'M', 'o', 'r', 'n', 'i', 'n', 'g'}},
    };
    CPropertyTestOwner source;
    source.CreateProperties(0);
    CPropertyTestOwner target;
    target.CreateProperties(1);
    for (const Blob& blob : blobs) {
        SCOPED_TRACE(kRows[blob.row].Name);
        CByteArray bytes;
        bytes.Add(0xEE);  // replaced, not appended to
        source.Property(blob.row)->StoreBytes(bytes);
        EXPECT_EQ(Bytes(bytes), blob.bytes);
        LoadFrom(target.Property(blob.row), blob.bytes);
    }
    EXPECT_EQ(target.m_nBool, 1);
    EXPECT_EQ(target.m_nCombo, 3);
    EXPECT_EQ(target.m_dDouble, 2.5);
    EXPECT_EQ(target.m_nDword, -12);
    EXPECT_EQ(target.m_fFloat, 0.75f);
    EXPECT_EQ(target.m_nInt, 250);
    EXPECT_EQ(target.m_nLong, 123456);
    EXPECT_EQ(target.m_strString, CString("Morning"));

    // An empty array leaves every value as it is.
    for (int row = 0; row < kRowCount; ++row)
        target.Property(static_cast<Row>(row))->LoadBytes(CByteArray());
    EXPECT_EQ(target.m_dDouble, 2.5);
    EXPECT_EQ(target.m_strString, CString("Morning"));
}

TEST_F(PropertyTest, BlobEndingEarlyThrowsAndKeepsTheValue)
{
    CPropertyTestOwner owner;
    owner.CreateProperties(0);
    const std::vector<std::pair<Row, std::vector<BYTE>>> shortBlobs = {
        {kDouble, {0, 0, 0, 0}},
        {kInt, {1, 2}},
        {kString, {9, 'a', 'b'}},
    };
    for (const auto& [row, bytes] : shortBlobs) {
        SCOPED_TRACE(kRows[row].Name);
        EXPECT_TRUE(ThrowsFrameworkException<CArchiveException>(
            [&, row = row, &bytes = bytes] { LoadFrom(owner.Property(row), bytes); }));
    }
    EXPECT_EQ(owner.m_dDouble, 2.5);
    EXPECT_EQ(owner.m_nInt, 250);
    EXPECT_EQ(owner.m_strString, CString("Morning"));
}

TEST_F(PropertyTest, CopyRebindsToTheNewOwnersValues)
{
    CPropertyTestOwner source;
    source.CreateProperties(0);
    source.m_nInt = 42;
    source.m_strString = "copied";

    CPropertyTestOwner copy;
    ASSERT_EQ(copy.CopyFrom(&source, TRUE, TRUE), 1);
    ASSERT_EQ(copy.GetPropertyCount(), kRowCount);
    for (int row = 0; row < kRowCount; ++row) {
        SCOPED_TRACE(kRows[row].Name);
        const CMOMVX_Property* pProperty = copy.Property(static_cast<Row>(row));
        EXPECT_EQ(pProperty->GetValuePointer(), copy.PropertyValuePointer(row));
        EXPECT_EQ(pProperty->GetKey(), CString(kRows[row].Name));
        EXPECT_EQ(pProperty->GetCategoryMask(), kRows[row].CategoryMask);
    }
    EXPECT_EQ(copy.m_nInt, 42);
    EXPECT_EQ(copy.m_strString, CString("copied"));
    EXPECT_EQ(copy.m_dDouble, 2.5);
    EXPECT_EQ(copy.m_nBool, 1);
    EXPECT_EQ(source.m_nInt, 42);
}

// --- The grid ------------------------------------------------------------------

namespace {

constexpr int kGridId = 31;

class PropertyGridTest : public testsupport::PropertyGridOwnerTest<CPropertyTestOwner> {
protected:
    PropertyGridTest() : PropertyGridOwnerTest(kGridId, 320, 300, "CMOMVX_PropertyTest") {}

    // The row a property shows, found by its user data.
    CMFCPropertyGridProperty* RowOf(Row row) const
    {
        return grid_->FindItemByData(reinterpret_cast<DWORD_PTR>(owner_.Property(row)));
    }
};

} // namespace

TEST_F(PropertyGridTest, FillPutsEveryKindUnderItsGroup)
{
    Fill();
    ASSERT_EQ(grid_->GetPropertyCount(), 1);
    CMFCPropertyGridProperty* pGroup = grid_->GetProperty(0);
    EXPECT_TRUE(pGroup->IsGroup());
    EXPECT_STREQ(pGroup->GetName(), "All");
    EXPECT_EQ(pGroup->GetData(), reinterpret_cast<DWORD_PTR>(owner_.Property(kGroup)));
    ASSERT_EQ(pGroup->GetSubItemsCount(), kRowCount - 1);

    struct Shown {
        Row row;
        VARTYPE vt;
        CString text;
    };
    const Shown rows[] = {
        {kBool, VT_BOOL, "True"},   {kCombo, VT_BSTR, ""},      {kDouble, VT_R8, "2.500000"},
        {kDword, VT_I4, "-12"},     {kFloat, VT_R4, "0.750000"},    {kInt, VT_I4, "250"},
        {kLong, VT_I4, "123456"},   {kString, VT_BSTR, "Morning"},
    };
    for (int i = 0; i < kRowCount - 1; ++i) {
        const Shown& shown = rows[i];
        SCOPED_TRACE(kRows[shown.row].Name);
        CMFCPropertyGridProperty* pItem = pGroup->GetSubItem(i);
        EXPECT_EQ(pItem, RowOf(shown.row));
        EXPECT_STREQ(pItem->GetName(), owner_.Property(shown.row)->GetName());
        EXPECT_STREQ(pItem->GetDescription(), owner_.Property(shown.row)->GetName());
        EXPECT_EQ(pItem->GetValue().vt, shown.vt);
        EXPECT_EQ(pItem->FormatProperty(), shown.text);
    }
    EXPECT_TRUE(RowOf(kInt)->GetFlags() & AFX_PROP_HAS_SPIN);
    EXPECT_FALSE(RowOf(kCombo)->IsAllowEdit());
    EXPECT_TRUE(RowOf(kString)->IsAllowEdit());

    // A refill builds the rows anew from the values of now.
    owner_.m_strString = "Evening";
    Fill();
    EXPECT_EQ(RowOf(kString)->FormatProperty(), CString("Evening"));
}

TEST_F(PropertyGridTest, HiddenPropertiesAndAMissingGroupAddNoRows)
{
    // Double and Int leave their row out; Bool keeps its row but shows
    // false; String shows an empty text.
    owner_.hidden = {"Time", "Power", "Active", "Label"};
    Fill();
    ASSERT_EQ(grid_->GetPropertyCount(), 1);
    EXPECT_EQ(RowOf(kDouble), nullptr);
    EXPECT_EQ(RowOf(kInt), nullptr);
    ASSERT_NE(RowOf(kBool), nullptr);
    EXPECT_EQ(RowOf(kBool)->GetValue().boolVal, 0);
    ASSERT_NE(RowOf(kString), nullptr);
    EXPECT_EQ(RowOf(kString)->FormatProperty(), CString());
    EXPECT_EQ(grid_->GetProperty(0)->GetSubItemsCount(), kRowCount - 3);

    // Without the group's row no member finds a parent.
    owner_.hidden = {"GROUP"};
    Fill();
    EXPECT_EQ(grid_->GetPropertyCount(), 0);
    EXPECT_EQ(RowOf(kLong), nullptr);
}

TEST_F(PropertyGridTest, EditingRowsChangesTheOwnerAndMarksItModified)
{
    Fill();
    ASSERT_FALSE(owner_.IsModified(FALSE));

    EditRow(RowOf(kString), "Noon");
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(owner_.m_strString, CString("Noon"));
    EXPECT_TRUE(owner_.IsModified(FALSE));

    owner_.SetModified(FALSE, FALSE, FALSE);
    EditRow(RowOf(kInt), "300");
    EXPECT_EQ(owner_.m_nInt, 300);
    EXPECT_TRUE(owner_.IsModified(FALSE));

    EditRow(RowOf(kLong), "-7");
    EXPECT_EQ(owner_.m_nLong, -7);
    EditRow(RowOf(kDouble), "7.25");
    EXPECT_EQ(owner_.m_dDouble, 7.25);
    EXPECT_EQ(changes_, 4);
    ASSERT_EQ(owner_.calls.size(), 4u);
    EXPECT_EQ(owner_.calls.back().pProperty, owner_.Property(kDouble));

    // A double-click on a Boolean value flips it; true is kept as -1.
    CMFCPropertyGridProperty* pBool = RowOf(kBool);
    const CRect r = pBool->GetRect();
    const POINT value{r.left + grid_->GetLeftColumnWidth() + 10, r.top + r.Height() / 2};
    CHeadlessDisplay::DoubleClickAt(Screen(grid_->m_hWnd, value));
    Pump();
    EXPECT_EQ(owner_.m_nBool, 0);
    grid_->EndEditItem();
    Advance(1000);
    CHeadlessDisplay::DoubleClickAt(Screen(grid_->m_hWnd, value));
    Pump();
    EXPECT_EQ(owner_.m_nBool, -1);
    EXPECT_EQ(changes_, 6);
}

TEST_F(PropertyGridTest, OwnersAnswerKeepsTheValueExceptForBoolAndInt)
{
    Fill();
    owner_.m_nAnswer = 5;
    RowOf(kBool)->SetValue(COleVariant(static_cast<short>(0), VT_BOOL));
    RowOf(kInt)->SetValue(COleVariant(static_cast<LONG>(17), VT_I4));
    RowOf(kDword)->SetValue(COleVariant(static_cast<LONG>(17), VT_I4));
    RowOf(kLong)->SetValue(COleVariant(static_cast<LONG>(17), VT_I4));
    RowOf(kDouble)->SetValue(COleVariant(17.0));
    RowOf(kFloat)->SetValue(COleVariant(17.0f));
    RowOf(kString)->SetValue(COleVariant(CString("answered")));
    for (int row = kBool; row < kRowCount; ++row) {
        SCOPED_TRACE(kRows[row].Name);
        EXPECT_EQ(owner_.Property(static_cast<Row>(row))->ValueFromGrid(row * 10), 5);
        EXPECT_EQ(owner_.calls.back().nArg, row * 10);
        EXPECT_EQ(owner_.Property(static_cast<Row>(row))->GetChangeMark(), PROPERTYMARK_NONE);
    }
    EXPECT_EQ(owner_.m_nBool, 0);
    EXPECT_EQ(owner_.m_nInt, 17);
    EXPECT_EQ(owner_.m_nCombo, 3);
    EXPECT_EQ(owner_.m_nDword, -12);
    EXPECT_EQ(owner_.m_nLong, 123456);
    EXPECT_EQ(owner_.m_dDouble, 2.5);
    EXPECT_EQ(owner_.m_fFloat, 0.75f);
    EXPECT_EQ(owner_.m_strString, CString("Morning"));

    // Answered 0, every kind reads its row; the combo's empty catalogue
    // gives 0 for any text.
    owner_.m_nAnswer = 0;
    for (int row = kBool; row < kRowCount; ++row)
        owner_.Property(static_cast<Row>(row))->ValueFromGrid(0);
    EXPECT_EQ(owner_.m_nCombo, 0);
    EXPECT_EQ(owner_.m_nDword, 17);
    EXPECT_EQ(owner_.m_nLong, 17);
    EXPECT_EQ(owner_.m_dDouble, 17.0);
    EXPECT_EQ(owner_.m_fFloat, 17.0f);
    EXPECT_EQ(owner_.m_strString, CString("answered"));
}

TEST_F(PropertyGridTest, ValueToGridShowsTheOwnersValue)
{
    Fill();
    owner_.m_nBool = 1;  // any non-zero value shows true
    owner_.m_nDword = 99;
    owner_.m_dDouble = 0.5;
    owner_.m_strString = "later";
    for (int row = kBool; row < kRowCount; ++row)
        owner_.Property(static_cast<Row>(row))->ValueToGrid(PROPERTYMARK_ALL);
    EXPECT_EQ(RowOf(kBool)->GetValue().boolVal, AFX_OLE_TRUE);
    EXPECT_EQ(RowOf(kDword)->GetValue().lVal, 99);
    EXPECT_EQ(RowOf(kDouble)->GetValue().dblVal, 0.5);
    EXPECT_EQ(RowOf(kString)->FormatProperty(), CString("later"));
}

TEST_F(PropertyGridTest, OwnPageListsKeyIdAndValue)
{
    struct Page {
        Row row;
        const char* lpszClass;
        const char* lpszValue;  // null: no value row
    };
    const Page pages[] = {
        {kGroup, "CMOMVX_PropertyGroup", nullptr}, {kBool, "CMOMVX_PropertyBool", "TRUE"},
        {kCombo, "CMOMVX_PropertyCombo", "3"},     {kDouble, "CMOMVX_PropertyDouble", "2.500"},
        {kDword, "CMOMVX_PropertyDWORD", "-12"},   {kFloat, "CMOMVX_PropertyFloat", "0.750"},
        {kInt, "CMOMVX_PropertyInt", "250"},       {kLong, "CMOMVX_PropertyLong", "123456"},
        {kString, "CMOMVX_PropertyString", "Morning"},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.lpszClass);
        grid_->RemoveAll();
        owner_.Property(page.row)->FillPropertyGrid(grid_.get());
        ASSERT_EQ(grid_->GetPropertyCount(), 1);
        CMFCPropertyGridProperty* pGroup = grid_->GetProperty(0);
        EXPECT_EQ(CString(pGroup->GetName()), CString("Morvex object: ") + page.lpszClass);
        ASSERT_EQ(pGroup->GetSubItemsCount(), page.lpszValue != nullptr ? 3 : 2);
        EXPECT_STREQ(pGroup->GetSubItem(0)->GetName(), "PropertyType");
        EXPECT_EQ(pGroup->GetSubItem(0)->FormatProperty(), CString(kRows[page.row].Name));
        EXPECT_STREQ(pGroup->GetSubItem(1)->GetName(), "PropertyTypeID");
        CString strId;
        strId.Format("%d", kRows[page.row].StringId);
        EXPECT_EQ(pGroup->GetSubItem(1)->FormatProperty(), strId);
        EXPECT_FALSE(pGroup->GetSubItem(1)->IsAllowEdit());
        EXPECT_EQ(pGroup->GetSubItem(1)->GetData(), 0u);
        if (page.lpszValue != nullptr) {
            EXPECT_STREQ(pGroup->GetSubItem(2)->GetName(), "Value");
            EXPECT_EQ(pGroup->GetSubItem(2)->FormatProperty(), CString(page.lpszValue));
        }
    }
    owner_.m_nBool = 0;
    grid_->RemoveAll();
    owner_.Property(kBool)->FillPropertyGrid(grid_.get());
    EXPECT_EQ(grid_->GetProperty(0)->GetSubItem(2)->FormatProperty(), CString("FALSE"));
}

TEST_F(PropertyGridTest, Screenshot)
{
    grid_->SetVSDotNetLook(TRUE);
    Fill();
    grid_->SetFocus();
    grid_->SetCurSel(RowOf(kInt));
    Pump();
    const std::string path = Shot("properties.png");
    ASSERT_TRUE(display_->Screenshot(parent_->hwnd, path.c_str()));
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    // The selected row's name cell is drawn in the highlight colour.
    const CRect sel = RowOf(kInt)->GetRect();
    const int border = 1;
    EXPECT_EQ(png.At(sel.left + grid_->GetLeftColumnWidth() - 3 + border, sel.top + 2 + border),
              ::GetSysColor(COLOR_HIGHLIGHT));
}
