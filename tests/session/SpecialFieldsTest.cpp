#include "session/CMorvexFileSpecialFields.h"
#include "session/CMorvexPersonSpecialFields.h"

#include "platform/base/UiServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

void SetBytes(CByteArray& array, const Bytes& bytes)
{
    array.SetSize(static_cast<INT_PTR>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
        array[static_cast<INT_PTR>(i)] = bytes[i];
}

Bytes ToBytes(const CByteArray& array)
{
    return Bytes(array.GetData(), array.GetData() + array.GetSize());
}

Bytes DoubleBytes(double d)
{
    Bytes out(sizeof d);
    std::memcpy(out.data(), &d, sizeof d);
    return out;
}

Bytes PersonBlob(double dRadius)
{
    Bytes out = {0x64, 0x00, 0x00, 0x00};
    const Bytes radius = DoubleBytes(dRadius);
    out.insert(out.end(), radius.begin(), radius.end());
    return out;
}

// Boxes shown by a read are recorded, never shown.
class SpecialFieldsTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = AfxSetUiServices(&m_ui); }
    void TearDown() override { AfxSetUiServices(m_previous); }

    CRecordingUiServices m_ui;
    CUiServices* m_previous = nullptr;
};

// --- File special fields ------------------------------------------------------

TEST_F(SpecialFieldsTest, FileFieldsStoreTheCrankRadiusAsAnArchivedString)
{
    CFileSpecialFieldsZentRovaB fields;
    CByteArray blob;
    fields.LoadFromBlob(&blob);
    fields.m_strCrankRadius = "172.5";

    EXPECT_EQ(fields.StoreToBlob(), 1);

    EXPECT_EQ(ToBytes(blob), (Bytes{0x05, 0x31, 0x37, 0x32, 0x2E, 0x35}));
    CFileSpecialFieldsZentRova reread;
    EXPECT_EQ(reread.GetValueFromBlob(&blob, SPECIALFIELD_CRANK_RADIUS), "172.5");
    EXPECT_EQ(m_ui.calls.size(), 0u);
}

TEST_F(SpecialFieldsTest, FileFieldsReadShortAndEmptyBlobsByTheirRules)
{
    struct Case {
        const char* name;
        Bytes blob;
        const char* expected;
    };
    const Case cases[] = {
        {"empty blob keeps the text", {}, "before"},
        {"zero length gives an empty text", {0x00}, ""},
        {"text cut short", {0x05, 0x31, 0x37}, "170"},
        {"length byte alone", {0x03}, "170"},
        {"long-length prefix cut short", {0xFF, 0x10}, "170"},
        {"long length promising more than there is", {0xFF, 0x00, 0x01, 0x31}, "170"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFileSpecialFieldsZentRova fields;
        fields.m_strCrankRadius = "before";
        CByteArray blob;
        SetBytes(blob, c.blob);

        fields.LoadFromBlob(&blob);

        EXPECT_EQ(fields.m_strCrankRadius, c.expected);
        EXPECT_EQ(fields.GetBlob(), &blob);
        // Reading never touches the caller's bytes.
        EXPECT_EQ(ToBytes(blob), c.blob);
    }
    EXPECT_EQ(m_ui.calls.size(), 0u);
}

TEST_F(SpecialFieldsTest, SetValueRewritesTheAttachedBlobForAnyField)
{
    CFileSpecialFieldsZentRovaB fields;
    CByteArray blob;
    SetBytes(blob, {0x03, 0x31, 0x36, 0x35});
    fields.LoadFromBlob(&blob);
    ASSERT_EQ(fields.GetValue(SPECIALFIELD_CRANK_RADIUS), "165");
    blob.SetSize(0);   // bytes out of step with the object

    fields.SetValue(999, "12");

    EXPECT_EQ(fields.GetValue(SPECIALFIELD_CRANK_RADIUS), "165");
    EXPECT_EQ(ToBytes(blob), (Bytes{0x03, 0x31, 0x36, 0x35}));

    fields.SetValue(SPECIALFIELD_CRANK_RADIUS, "1");
    EXPECT_EQ(ToBytes(blob), (Bytes{0x01, 0x31}));

    // Without a blob the value is still taken.
    CFileSpecialFieldsZentRova loose;
    loose.SetValue(SPECIALFIELD_CRANK_RADIUS, "180");
    EXPECT_EQ(loose.GetValueByIndex(0), "180");
    loose.Clear();
    EXPECT_EQ(loose.GetValue(SPECIALFIELD_CRANK_RADIUS), "");
}

TEST_F(SpecialFieldsTest, FieldDescriptionsOfTheModelsAndTheBases)
{
    const std::unique_ptr<CMorvexFileSpecialFields> fileFields[] = {
        std::make_unique<CFileSpecialFieldsZentRova>(), std::make_unique<CFileSpecialFieldsZentRovaB>()};
    for (const auto& pFields : fileFields) {
        SCOPED_TRACE(pFields->GetRuntimeClass()->m_lpszClassName);
        EXPECT_TRUE(pFields->HasField(1010));
        EXPECT_FALSE(pFields->HasField(1011));
        EXPECT_EQ(pFields->GetFieldCaption(0), "Crank radius");
        EXPECT_EQ(pFields->GetFieldCaption(1), "");
        EXPECT_EQ(pFields->GetFieldNumber(0), 1010);
        EXPECT_EQ(pFields->GetFieldNumber(1), -1);
        EXPECT_EQ(pFields->GetFieldKind(1010), 4);
        EXPECT_EQ(pFields->GetFieldKind(1), -1);
    }
    const std::unique_ptr<CMorvexPersonSpecialFields> personFields[] = {
        std::make_unique<CPersonSpecialFieldsZentRova>(), std::make_unique<CPersonSpecialFieldsZentRovaB>()};
    for (const auto& pFields : personFields) {
        SCOPED_TRACE(pFields->GetRuntimeClass()->m_lpszClassName);
        EXPECT_TRUE(pFields->HasField(1010));
        EXPECT_EQ(pFields->GetFieldCaption(0), "Crank radius");
        EXPECT_EQ(pFields->GetFieldNumber(0), 1010);
        EXPECT_EQ(pFields->GetFieldNumber(1), -1);
        EXPECT_EQ(pFields->GetFieldKind(1010), 4);
        ASSERT_NE(pFields->GetValueByIndex(0), nullptr);
        EXPECT_EQ(pFields->GetValueByIndex(1), nullptr);
        EXPECT_EQ(pFields->GetValue(1011), nullptr);
    }

    CMorvexFileSpecialFields fileBase;
    EXPECT_FALSE(fileBase.HasField(1010));
    EXPECT_EQ(fileBase.GetFieldNumber(0), -1);
    EXPECT_EQ(fileBase.GetFieldKind(1010), -1);
    CMorvexPersonSpecialFields personBase;
    EXPECT_FALSE(personBase.HasField(1010));
    EXPECT_EQ(personBase.GetValue(1010), nullptr);

    // The two models are separate classes to the framework.
    CFileSpecialFieldsZentRovaB modelB;
    EXPECT_TRUE(modelB.IsKindOf(RUNTIME_CLASS(CMorvexFileSpecialFields)));
    EXPECT_FALSE(modelB.IsKindOf(RUNTIME_CLASS(CFileSpecialFieldsZentRova)));
}

TEST_F(SpecialFieldsTest, FileFieldsAreParameterFieldsByTheirText)
{
    CFileSpecialFieldsZentRovaB fields;
    fields.SetValue(SPECIALFIELD_CRANK_RADIUS, "172.5");
    const CMOParameterFields& parameters = fields;
    EXPECT_TRUE(parameters.HasParameterField(1010));
    EXPECT_EQ(parameters.GetParameterFieldText(1010), "172.5");
    // The bikes carry no lever lengths: the force parameters find none.
    for (const int nField : {1004, 1005, 1008, 1011})
        EXPECT_FALSE(parameters.HasParameterField(nField)) << nField;
    EXPECT_TRUE(std::isnan(GetModuleParameterValue(&fields, 1005)));
    EXPECT_FALSE(CMorvexFileSpecialFields().HasParameterField(1010));
}

// --- Person special fields ------------------------------------------------------

TEST_F(SpecialFieldsTest, PersonFieldsStoreVersionAndRadius)
{
    CPersonSpecialFieldsZentRova fields;
    CByteArray blob;
    fields.LoadFromBlob(&blob);
    const double radius = 175.0;
    fields.SetValue(SPECIALFIELD_CRANK_RADIUS, &radius);

    EXPECT_EQ(ToBytes(blob), PersonBlob(175.0));

    CPersonSpecialFieldsZentRovaB reread;
    const double* pValue = reread.GetValueFromBlob(&blob, SPECIALFIELD_CRANK_RADIUS);
    ASSERT_NE(pValue, nullptr);
    EXPECT_EQ(*pValue, 175.0);
    EXPECT_EQ(reread.GetVersion(), 100);
}

TEST_F(SpecialFieldsTest, PersonFieldsReadShortBlobsByTheirRules)
{
    struct Case {
        const char* name;
        Bytes blob;
        int version;
        double radius;
    };
    const Case cases[] = {
        {"empty blob keeps the values", {}, 7, 123.0},
        {"version only", {0x64, 0x00, 0x00, 0x00}, 100, 170.0},
        {"version cut short", {0x64, 0x00}, 0, 170.0},
        {"radius cut short", {0x64, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03}, 100, 170.0},
        {"whole blob", PersonBlob(182.5), 100, 182.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The version is read into the object only from a blob.
        CPersonSpecialFieldsZentRovaB fields;
        CByteArray seed;
        SetBytes(seed, {0x07, 0x00, 0x00, 0x00});
        fields.LoadFromBlob(&seed);
        fields.m_dCrankRadius = 123.0;
        CByteArray blob;
        SetBytes(blob, c.blob);

        fields.LoadFromBlob(&blob);

        EXPECT_EQ(fields.GetVersion(), c.version);
        EXPECT_EQ(fields.m_dCrankRadius, c.radius);
        EXPECT_EQ(ToBytes(blob), c.blob);
    }
    EXPECT_EQ(m_ui.calls.size(), 0u);
}

TEST_F(SpecialFieldsTest, PersonSetValueOfAnotherFieldOnlyRewritesTheBlob)
{
    CPersonSpecialFieldsZentRova fields;
    CByteArray blob;
    SetBytes(blob, PersonBlob(160.0));
    fields.LoadFromBlob(&blob);
    blob.SetSize(0);
    const double other = 5.0;

    fields.SetValue(1011, &other);
    EXPECT_EQ(ToBytes(blob), PersonBlob(160.0));

    fields.SetValue(SPECIALFIELD_CRANK_RADIUS, nullptr);
    EXPECT_EQ(fields.m_dCrankRadius, 160.0);

    fields.Clear();
    EXPECT_EQ(*fields.GetValue(SPECIALFIELD_CRANK_RADIUS), 0.0);
}

TEST_F(SpecialFieldsTest, PersonClassFollowsTheDeviceType)
{
    EXPECT_EQ(GetPersonSpecialFieldsClass("DE_ZENTROVA"), RUNTIME_CLASS(CPersonSpecialFieldsZentRova));
    EXPECT_EQ(GetPersonSpecialFieldsClass("DE_ZENTROVA_B"), RUNTIME_CLASS(CPersonSpecialFieldsZentRovaB));
    // The program's collation weighs letters without case.
    EXPECT_EQ(GetPersonSpecialFieldsClass("de_zentrova_b"), RUNTIME_CLASS(CPersonSpecialFieldsZentRovaB));
    EXPECT_EQ(GetPersonSpecialFieldsClass("DE_ZENTROVA_C"), nullptr);
    EXPECT_EQ(GetPersonSpecialFieldsClass(""), nullptr);
    EXPECT_EQ(GetPersonSpecialFieldsClass(nullptr), nullptr);
}

} // namespace
