#include "model/CMorvexUnits.h"

#include "model/CMOMVX_Errors.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

Bytes ToBytes(const CByteArray& array)
{
    const BYTE* data = array.GetData();
    return data == nullptr ? Bytes{} : Bytes(data, data + array.GetSize());
}

CByteArray& FromBytes(CByteArray& array, const Bytes& bytes)
{
    array.SetSize(static_cast<INT_PTR>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(array.GetData(), bytes.data(), bytes.size());
    return array;
}

void SetPairs(CStringArray& names, CDoubleArray& factors, std::initializer_list<const char*> n,
              std::initializer_list<double> f)
{
    names.RemoveAll();
    factors.RemoveAll();
    for (const char* s : n)
        names.Add(s);
    for (double d : f)
        factors.Add(d);
}

// Two units: "m" with factor 1 and "Km" with factor 0.5.
const Bytes kTwoUnits = {0x02, 0x00, 0x00, 0x00,                                            // count
                         0x01, 'm', 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,          // "m", 1.0
                         0x02, 'K', 'm', 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F};    // "Km", 0.5

} // namespace

TEST(CMorvexUnitsTest, StoresCountThenEachNameWithItsFactor)
{
    CMorvexUnits units;
    CStringArray names;
    CDoubleArray factors;
    SetPairs(names, factors, {"m", "Km"}, {1.0, 0.5});
    CByteArray blob;
    EXPECT_TRUE(units.StoreToBlob(blob, &names, &factors));
    EXPECT_EQ(ToBytes(blob), kTwoUnits);
    // The object took the given pairs.
    ASSERT_EQ(units.m_arrNames.GetSize(), 2);
    EXPECT_EQ(units.m_arrNames[1], "Km");
    EXPECT_EQ(units.m_arrFactors[1], 0.5);
}

TEST(CMorvexUnitsTest, LoadAfterStoreGivesTheSamePairs)
{
    CMorvexUnits source;
    SetPairs(source.m_arrNames, source.m_arrFactors, {"N", "kg \xC2\xB7 m", "lbf"}, {1.0, 0.101971621, 0.224808943});
    CByteArray blob;
    source.StoreToBlob(blob);

    CMorvexUnits target;
    CStringArray names;
    CDoubleArray factors;
    EXPECT_TRUE(target.LoadFromBlob(blob, names, factors));
    ASSERT_EQ(names.GetSize(), 3);
    ASSERT_EQ(factors.GetSize(), 3);
    for (INT_PTR i = 0; i < 3; ++i) {
        EXPECT_EQ(names[i], source.m_arrNames[i]);
        EXPECT_EQ(factors[i], source.m_arrFactors[i]);
        EXPECT_EQ(target.m_arrNames[i], source.m_arrNames[i]);
    }
}

TEST(CMorvexUnitsTest, EmptyListsAndEmptyBlobs)
{
    CMorvexUnits units;
    CByteArray blob;
    units.StoreToBlob(blob);
    EXPECT_EQ(ToBytes(blob), (Bytes{0, 0, 0, 0}));

    // Count 0 and an empty blob both give empty out-arrays, whatever they held.
    for (const Bytes& bytes : {Bytes{0, 0, 0, 0}, Bytes{}}) {
        CStringArray names;
        CDoubleArray factors;
        SetPairs(names, factors, {"old"}, {2.0});
        CByteArray in;
        EXPECT_TRUE(CMorvexUnits().LoadFromBlob(FromBytes(in, bytes), names, factors));
        EXPECT_EQ(names.GetSize(), 0);
        EXPECT_EQ(factors.GetSize(), 0);
    }
}

TEST(CMorvexUnitsTest, NameWithoutFactorThrowsAndWritesNothing)
{
    CMorvexUnits units;
    SetPairs(units.m_arrNames, units.m_arrFactors, {"a"}, {1.0});
    CStringArray names;
    CDoubleArray factors;
    SetPairs(names, factors, {"x", "y", "z"}, {1.0, 2.0});
    CByteArray blob;
    FromBytes(blob, {7, 7});

    EXPECT_TRUE(ThrowsInvalidArg([&] { units.StoreToBlob(blob, &names, &factors); }));
    EXPECT_EQ(ToBytes(blob), (Bytes{7, 7}));
    // Only names given, against the object's single factor: also refused.
    EXPECT_TRUE(ThrowsInvalidArg([&] { units.StoreToBlob(blob, &names, nullptr); }));
    EXPECT_EQ(ToBytes(blob), (Bytes{7, 7}));
    ASSERT_EQ(units.m_arrNames.GetSize(), 1);
    EXPECT_EQ(units.m_arrNames[0], "a");
}

TEST(CMorvexUnitsTest, SerializeLoadAppendsToWhatTheObjectHolds)
{
    CMorvexUnits units;
    SetPairs(units.m_arrNames, units.m_arrFactors, {"first"}, {3.0});
    Bytes bytes = kTwoUnits;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    units.Serialize(ar);
    ASSERT_EQ(units.m_arrNames.GetSize(), 3);
    EXPECT_EQ(units.m_arrNames[0], "first");
    EXPECT_EQ(units.m_arrNames[2], "Km");
    EXPECT_EQ(units.m_arrFactors[2], 0.5);
}

class CMorvexUnitsDamageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(g_pMOMVX_Errors, &errors); }

    // Loads the bytes into an object that already holds one pair; the load
    // must fail without touching it.
    void ExpectRejected(const Bytes& bytes, const char* what)
    {
        errors.RemoveAll();
        CMorvexUnits units;
        SetPairs(units.m_arrNames, units.m_arrFactors, {"kept"}, {4.0});
        CStringArray names;
        CDoubleArray factors;
        SetPairs(names, factors, {"stale"}, {9.0});
        CByteArray blob;
        EXPECT_FALSE(units.LoadFromBlob(FromBytes(blob, bytes), names, factors)) << what;
        EXPECT_EQ(names.GetSize(), 0) << what;
        EXPECT_EQ(factors.GetSize(), 0) << what;
        ASSERT_EQ(units.m_arrNames.GetSize(), 1) << what;
        EXPECT_EQ(units.m_arrNames[0], "kept") << what;
        EXPECT_EQ(units.m_arrFactors.GetSize(), 1) << what;
        ASSERT_EQ(errors.GetCount(), 1) << what;
        EXPECT_EQ(errors.GetAt(0)->m_nCode, MVX_ERROR_WARNING) << what;
        EXPECT_FALSE(errors.GetAt(0)->m_strMessage.IsEmpty()) << what;
    }

    CMOMVX_Errors errors;
};

TEST_F(CMorvexUnitsDamageTest, DamagedBlobFilesAWarningAndChangesNothing)
{
    for (size_t n = 1; n < kTwoUnits.size(); ++n)
        ExpectRejected(Bytes(kTwoUnits.begin(), kTwoUnits.begin() + static_cast<long>(n)), "cut short");
    ExpectRejected({0xFF, 0xFF, 0xFF, 0xFF}, "negative count");
    ExpectRejected({0x00, 0xCA, 0x9A, 0x3B, 0x01, 'm'}, "count of a billion");
    ExpectRejected({0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'm', 0, 0, 0, 0, 0, 0, 0, 0},
                   "name longer than the blob");
}

TEST(CMorvexUnitsTest, HugeCountIsRefusedBeforeAnythingIsRead)
{
    CMorvexUnits units;
    Bytes bytes = {0xFF, 0xFF, 0xFF, 0x7F, 0x01, 'm', 0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    EXPECT_TRUE(ThrowsFrameworkException<CArchiveException>([&] { units.Serialize(ar); }));
    EXPECT_EQ(units.m_arrNames.GetSize(), 0);
}

TEST(CUnitsHelperTest, UnitKeysMapToTheirCodesWithoutRegardToCase)
{
    struct Case {
        const char* key;
        int code;
    };
    const Case cases[] = {
        {"UNIT_NONE", 0}, {"UNIT_M", 1}, {"unit_km", 2}, {"Unit_Sm", 3}, {"UNIT_NM", 4},
        {"UNIT_MILE", -1}, {"UNIT_K", -1}, {"", -1}, {nullptr, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetUnitCode(c.key), c.code) << (c.key != nullptr ? c.key : "(null)");
}

TEST(CUnitsHelperTest, TableHoldsFiveKeysWithTheirSymbols)
{
    ASSERT_EQ(CUnitsHelper::GetEntryCount(), 5);
    const char* symbols[] = {"", "m", "Km", "sm", "nm"};
    for (int i = 0; i < 5; ++i) {
        const UNIT_KEY_ENTRY* entry = CUnitsHelper::GetEntry(i);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->nCode, i);
        EXPECT_STREQ(entry->lpszSymbol, symbols[i]);
        EXPECT_EQ(GetUnitCode(entry->lpszKey), i);
    }
    EXPECT_EQ(CUnitsHelper::GetEntry(5), nullptr);
    EXPECT_EQ(CUnitsHelper::GetEntry(-1), nullptr);
}
