/*
 * Covers zone lists from the arithmetic up to the database: searching and counting values, the
 * stored byte form, look-ups in the tree, and loading and saving families. The helpers build lists
 * in memory and write blobs by hand, so that reading is tested against bytes the writer did not
 * produce. The database tests put rows into ZONESFAMILIES, set CurrentWorkingMode and call
 * ReloadFamilies, which builds a tree of sub-device, mode, family, list and zone. Save then writes
 * that tree back, and Rows reads the table to compare.
 */
#include "config/CMOMVX_ZonesFamilies.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/generated/ParametersSets.h"
#include "model/AnalyseModuleNames.h"
#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "config/CMOMVX_WorkingModes.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CArchive.h"
#include "platform/dao/CDaoConnection.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/FrameworkExceptions.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The bounds are fractions of the list's X range, not values: in a range from 100 to 200 a bound
// of 0.5 stands for 150.
struct ZoneDef {
    double dFrom;
    double dTill;
    DWORD dwColor = 0;
};

// The returned pointer refers to the zone inside the list and is good only as long as the list
// keeps it.
CMOMVX_Zone* AddZone(CMOMVX_Zones& list, const ZoneDef& def, LPCTSTR lpszName = "Item")
{
    auto* pZone = new CMOMVX_Zone;
    pZone->SetName(lpszName);
    pZone->SetBounds(def.dFrom, def.dTill);
    pZone->SetColor(def.dwColor);
    list.InsertChild(pZone, -1, FALSE);
    return pZone;
}

std::unique_ptr<CMOMVX_Zones> MakeList(double dMinX, double dMaxX, const std::vector<ZoneDef>& zones)
{
    auto pList = std::make_unique<CMOMVX_Zones>();
    pList->SetRangeX(dMinX, dMaxX);
    for (const ZoneDef& def : zones)
        AddZone(*pList, def);
    return pList;
}

// Key and name get the same text. The new list is active, has no zones and a maximum X of 0, which
// is the state the test of damaged blobs expects to find again.
CMOMVX_Zones* AddList(CMorvexObj& family, LPCTSTR lpszKey)
{
    auto* pList = new CMOMVX_Zones;
    pList->LoadFromRecord(lpszKey, lpszKey, "W");
    family.InsertChild(pList, -1, FALSE);
    return pList;
}

void ToByteArray(const Bytes& bytes, CByteArray& array)
{
    // SetSize comes first because the element access below does not grow the array.
    array.SetSize(static_cast<INT_PTR>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
        array[static_cast<INT_PTR>(i)] = bytes[i];
}

Bytes ToBytes(const CByteArray& array)
{
    return Bytes(array.GetData(), array.GetData() + array.GetSize());
}

// A stored list record, key first, with its zones.
void WriteListRecord(CArchive& ar, LPCTSTR lpszKey, int nActive, const std::vector<ZoneDef>& zones,
                     double dMinX = 10.0, double dMaxX = 20.0)
{
    // The number of zones is written twice: first as the list's own zone number field, and at the
    // end as the count of zone records that follow.
    ar << CString(lpszKey) << nActive << static_cast<int>(zones.size()) << 0x00112233 << 0x00445566 << dMaxX
       << dMinX << 50.0 << 0.0 << static_cast<int>(zones.size());
    for (const ZoneDef& zone : zones)
        ar << CString("Stored") << zone.dFrom << zone.dTill << static_cast<int>(zone.dwColor);
}

// nLists is written as given and is not checked against what writeLists produces, which lets a
// test store a wrong count.
Bytes FamilyBlob(const std::function<void(CArchive&)>& writeLists, int nLists)
{
    return Store([&](CArchive& ar) {
        // The header is the version as a float, then the number of lists.
        ar << 1.0F << nLists;
        writeLists(ar);
    });
}

std::vector<std::pair<double, double>> BoundsOf(const CMOMVX_Zones& list)
{
    std::vector<std::pair<double, double>> bounds;
    for (int i = 0; i < list.GetChildCount(); ++i)
        bounds.emplace_back(list.GetZone(i)->GetFrom(), list.GetZone(i)->GetTill());
    return bounds;
}

// --- Zone arithmetic ----------------------------------------------------------

struct SearchCase {
    const char* name;
    double dMinX;
    double dMaxX;
    std::vector<ZoneDef> zones;
    double dValue;
    int nExpected;
};

// The value is first scaled to t = (value - min) / (max - min) and then compared with the zones'
// fractions. For 149 in 100 to 200, t is 0.49 and the first zone takes it.
TEST(CMOMVX_ZonesTest, ZoneSearch)
{
    const std::vector<ZoneDef> halves{{0.0, 0.5}, {0.5, 1.0}};
    // From belongs to a zone and till does not: 150 gives t = 0.5 and zone 1, and 0.3 falls into
    // the gap behind zone 0. Values outside go to the nearest end zone, so 50 (t = -0.5) gives 0
    // and 250 (t = 1.5) gives 1. A gap, a range that is empty or reversed, a NaN and a list
    // without zones give -1.
    const SearchCase cases[] = {
        {"range start", 100, 200, halves, 100, 0},
        {"inside zone 0", 100, 200, halves, 149, 0},
        {"boundary belongs to the upper zone", 100, 200, halves, 150, 1},
        {"below the range", 100, 200, halves, 50, 0},
        {"above the range", 100, 200, halves, 250, 1},
        {"gap", 0, 1, {{0.0, 0.3}, {0.5, 1.0}}, 0.4, -1},
        {"gap at zone 0's till", 0, 1, {{0.0, 0.3}, {0.5, 1.0}}, 0.3, -1},
        {"one zone, below it", 0, 1, {{0.2, 0.4}}, 0.1, 0},
        {"one zone, above it", 0, 1, {{0.2, 0.4}}, 0.9, 0},
        {"overlap, zone 0's till first", 0, 1, {{0.0, 0.6}, {0.4, 1.0}}, 0.5, 0},
        {"overlap, higher zone wins", 0, 1, {{0.0, 0.6}, {0.4, 1.0}}, 0.7, 1},
        {"no range", 5, 5, halves, 5, -1},
        {"reversed range", 200, 100, halves, 150, -1},
        {"NaN bound", kNaN, 200, halves, 150, -1},
        {"NaN value", 100, 200, halves, kNaN, -1},
        {"no zones", 100, 200, {}, 150, -1},
    };
    for (const SearchCase& c : cases) {
        const auto pList = MakeList(c.dMinX, c.dMaxX, c.zones);
        EXPECT_EQ(pList->FindZoneIndex(c.dValue), c.nExpected) << c.name;
        // The index -1 must not reach GetZone, which throws for it; FindZone answers null in that
        // case.
        const CMOMVX_Zone* pExpected = c.nExpected >= 0 ? pList->GetZone(c.nExpected) : nullptr;
        EXPECT_EQ(pList->FindZone(c.dValue), pExpected) << c.name;
    }
}

TEST(CMOMVX_ZonesTest, ColoursAndCountsFollowTheSearch)
{
    // The zones leave a gap from 0.3 to 0.5, and the value 0.4 is used below to hit it.
    const auto pList = MakeList(0, 1, {{0.0, 0.3, 0x00123456}, {0.5, 1.0, 0x80ABCDEF}});
    DWORD dwColor = 0;
    EXPECT_TRUE(pList->GetZoneColor(0.1, dwColor));
    EXPECT_EQ(dwColor, 0x00123456u);
    // The ARGB form sets the top byte to FF, while GetZoneColor returns the stored value as it is,
    // top byte included.
    EXPECT_TRUE(pList->GetZoneArgb(0.1, dwColor));
    EXPECT_EQ(dwColor, 0xFF123456u);
    EXPECT_TRUE(pList->GetZoneColor(0.9, dwColor));
    EXPECT_EQ(dwColor, 0x80ABCDEFu);

    // A miss returns FALSE but still writes white into the output, so the colour of the previous
    // call does not survive.
    EXPECT_FALSE(pList->GetZoneColor(0.4, dwColor));
    EXPECT_EQ(dwColor, 0xFFFFFFu);
    EXPECT_FALSE(pList->GetZoneArgb(0.4, dwColor));
    EXPECT_EQ(dwColor, 0xFFFFFFFFu);

    // The result tells whether the value was counted: 1 for a hit, 0 for the gap, where no counter
    // changes.
    EXPECT_EQ(pList->CountValue(0.9), 1);
    EXPECT_EQ(pList->CountValue(0.95), 1);
    EXPECT_EQ(pList->CountValue(0.4), 0);
    EXPECT_EQ(pList->GetZone(0)->GetHits(), 0u);
    EXPECT_EQ(pList->GetZone(1)->GetHits(), 2u);
    EXPECT_EQ(pList->ResetCounters(), 2);
    EXPECT_EQ(pList->GetZone(1)->GetHits(), 0u);

    // Two zones make 0 and 1 the only valid indexes. Both ends throw instead of returning null.
    EXPECT_TRUE(ThrowsInvalidArg([&] { pList->GetZone(2); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { pList->GetZone(-1); }));
}

TEST(CMOMVX_ZonesTest, HistogramOfModuleValues)
{
    struct Case {
        int nValues;
        int nInZone0;
        double dMaxY;
    };
    // Shares below 1 round up to a tenth, others to a whole.
    const Case cases[] = {{400, 1, 0.3}, {200, 3, 2.0}, {100, 100, 100.0}};
    for (const Case& c : cases) {
        const auto pList = MakeList(0, 10, {{0.0, 0.5}, {0.5, 1.0}});
        // The values not in zone 0 are not finite: they count in n only.
        std::vector<double> values(static_cast<size_t>(c.nValues), kNaN);
        // In the range 0 to 10 the value 1.0 gives t = 0.1, inside zone 0.
        std::fill_n(values.begin(), c.nInZone0, 1.0);
        ASSERT_TRUE(pList->CountModuleValues(values.data(), c.nValues));
        EXPECT_EQ(pList->GetZone(0)->GetHits(), static_cast<UINT>(c.nInZone0));
        EXPECT_EQ(pList->GetNonFiniteCount(), c.nValues - c.nInZone0);
        EXPECT_DOUBLE_EQ(pList->GetMaxY(), c.dMaxY) << c.nValues;
        EXPECT_EQ(pList->GetMinY(), 0.0);
    }

    // Two of three in zone 0, one not finite.
    const auto pList = MakeList(0, 10, {{0.0, 0.5}, {0.6, 1.0}});
    pList->GetZone(1)->AddHits(9);  // a recount starts from zero
    // 1.0 and 2.0 scale to 0.1 and 0.2. Infinity is sorted out before the search; otherwise it
    // would count as above the last zone.
    const double values[] = {1.0, std::numeric_limits<double>::infinity(), 2.0};
    ASSERT_TRUE(pList->CountModuleValues(values, 3));
    EXPECT_EQ(pList->GetZone(0)->GetHits(), 2u);
    EXPECT_EQ(pList->GetZone(1)->GetHits(), 0u);
    EXPECT_EQ(pList->GetNonFiniteCount(), 1);
    // Two of three values are 66.67 percent, rounded up to 67. Leaving the infinity out of the
    // total would give 100.
    EXPECT_DOUBLE_EQ(pList->GetMaxY(), 67.0);
    const double gap[] = {5.5};  // t = 0.55, between the zones
    // The call succeeds although nothing is hit. The two hits of the previous count are gone,
    // which the sum of 0 confirms.
    ASSERT_TRUE(pList->CountModuleValues(gap, 1));
    EXPECT_EQ(pList->GetZone(0)->GetHits() + pList->GetZone(1)->GetHits(), 0u);

    // No values: counters reset, no share range.
    pList->GetZone(0)->AddHits(4);
    // Gives the list a share range first, so that the zeros below show it was reset.
    pList->SetRangeY(0, 80);
    // A null array is allowed when the count is 0.
    EXPECT_TRUE(pList->CountModuleValues(nullptr, 0));
    EXPECT_EQ(pList->GetZone(0)->GetHits(), 0u);
    EXPECT_EQ(pList->GetMaxY(), 0.0);
    EXPECT_EQ(pList->GetMinY(), 0.0);
    // Kind 32 needs a Y range, and one from 0 to 0 is none.
    EXPECT_FALSE(pList->HasValidRange(32));

    // Without a value range nothing is counted and nothing changes.
    const auto pFlat = MakeList(3, 3, {{0.0, 1.0}});
    pFlat->GetZone(0)->AddHits(5);
    pFlat->SetRangeY(0, 40);
    // The range 3 to 3 would make the scaling divide by zero, so the call returns FALSE before it
    // resets any counter.
    EXPECT_FALSE(pFlat->CountModuleValues(values, 3));
    EXPECT_EQ(pFlat->GetZone(0)->GetHits(), 5u);
    EXPECT_EQ(pFlat->GetMaxY(), 40.0);
}

TEST(CMOMVX_ZonesTest, ValidRangeByDocumentKind)
{
    // Has both ranges but no zones, and is therefore not valid for either kind.
    const auto pEmpty = MakeList(0, 10, {});
    pEmpty->SetRangeY(0, 50);
    EXPECT_FALSE(pEmpty->HasValidRange(16));
    EXPECT_FALSE(pEmpty->HasValidRange(32));

    const auto pList = MakeList(0, 10, {{0.0, 1.0}});
    // Kind 16 is satisfied without a Y range; kind 32 is not.
    EXPECT_TRUE(pList->HasValidRange(16));
    EXPECT_FALSE(pList->HasValidRange(32));  // no share range yet
    pList->SetRangeY(0, 50);
    EXPECT_TRUE(pList->HasValidRange(32));
    EXPECT_FALSE(pList->HasValidRange(8));
    // The kind is compared as a whole 64-bit value. Cut to 32 bits, this one would be 16 and pass.
    EXPECT_FALSE(pList->HasValidRange(16ULL | (1ULL << 32)));
}

// --- Stored form ----------------------------------------------------------------

TEST(CMOMVX_ZonesFamilyTest, BlobRoundTripsEveryStoredField)
{
    CMOMVX_ZonesFamily written;
    CMOMVX_Zones* pPower = AddList(written, "PAM_POWER");
    // From here on each field gets a value that a new list does not have, so a field lost on the
    // way shows up.
    pPower->SetActive(0);
    // Differs from the two zones added below: the zone number is a stored field of its own and is
    // not derived from the children.
    pPower->SetZoneNumber(3);
    // The second colour has its top bit set and must come back unchanged from the signed int it is
    // stored as.
    pPower->SetColors(0x00010203, 0xFF040506);
    pPower->SetRangeX(-2.5, 400.25);
    pPower->SetRangeY(1.5, 60.0);
    AddZone(*pPower, {0.0, 0.4, 0x00FF0000}, "Easy");
    AddZone(*pPower, {0.4, 1.0, 0x0000FF00}, "Hard");
    AddList(written, "PAM_FORCE");

    CByteArray blob;
    // The third argument selects the direction: 0 writes the family into the array, 1 reads it
    // from there.
    SerializeObjectBytes(&written, blob, 0, 0);
    const Bytes bytes = ToBytes(blob);
    // Version 1.0 as a float, then the list count and the first key.
    ASSERT_GE(bytes.size(), 18u);
    // 1.0 as a float is 0x3F800000, stored low byte first. The count 2 takes four bytes, and the
    // last byte is the length of "PAM_POWER", 9. With the nine letters that makes the 18 bytes
    // required above.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 9), (Bytes{0x00, 0x00, 0x80, 0x3F, 2, 0, 0, 0, 9}));

    CMOMVX_ZonesFamily read;
    // Reading fills lists that already exist in the family, so they have to be added first. The
    // key takes over the stored spelling.
    CMOMVX_Zones* pReadPower = AddList(read, "pam_power");  // found ignoring case
    AddList(read, "PAM_FORCE");
    SerializeObjectBytes(&read, blob, 1, 0);

    EXPECT_EQ(pReadPower->GetKey(), "PAM_POWER");
    EXPECT_EQ(pReadPower->GetActive(), 0);
    EXPECT_EQ(pReadPower->GetZoneNumber(), 3);
    EXPECT_EQ(pReadPower->GetMinColor(), 0x00010203u);
    EXPECT_EQ(pReadPower->GetMaxColor(), 0xFF040506u);
    EXPECT_EQ(pReadPower->GetMinX(), -2.5);
    EXPECT_EQ(pReadPower->GetMaxX(), 400.25);
    EXPECT_EQ(pReadPower->GetMinY(), 1.5);
    EXPECT_EQ(pReadPower->GetMaxY(), 60.0);
    ASSERT_EQ(pReadPower->GetChildCount(), 2);
    EXPECT_EQ(pReadPower->GetZone(0)->GetName(), "Easy");
    EXPECT_EQ(pReadPower->GetZone(1)->GetName(), "Hard");
    // Compared exactly, without a tolerance, because the bounds are stored as full doubles.
    EXPECT_EQ(BoundsOf(*pReadPower), BoundsOf(*pPower));
    EXPECT_EQ(pReadPower->GetZone(1)->GetColor(), 0x0000FF00u);
    EXPECT_EQ(pReadPower->GetZone(0)->GetTypeId(), CMOMVX_Zone::kTypeId);
    EXPECT_EQ(read.ChildAt(1)->GetChildCount(), 0);

    // What was read writes the same bytes.
    CByteArray blobAgain;
    SerializeObjectBytes(&read, blobAgain, 0, 0);
    EXPECT_EQ(ToBytes(blobAgain), bytes);

    // Reading appends: the same blob again doubles the zones.
    SerializeObjectBytes(&read, blob, 1, 0);
    EXPECT_EQ(pReadPower->GetChildCount(), 4);
}

TEST(CMOMVX_ZonesFamilyTest, LegacyKeysAreReplacedWithCase)
{
    // Whole keys are compared, and with case. AAM_HR becomes AAM_HR_STR, but AAM_HR_STR stays as
    // it is; a prefix replacement would make it AAM_HR_STR_STR.
    const std::pair<const char*, const char*> replacements[] = {
        {"AAM_TIME", "AAM_TIME_TOT"},           {"AAM_DISTANCE", "AAM_DISTANCE_TOT"},
        {"AAM_SPEED_AVR", "AAM_VELOCITY_AVR"}, {"AAM_SPEED_STR", "AAM_VELOCITY_STR"},
        {"AAM_HR", "AAM_HR_STR"},               {"SM_SPEED", "SM_VELOCITY"},
        {"TSM_SPEED", "TSM_VELOCITY"},          {"aam_speed_avr", "aam_speed_avr"},
        {"AAM_HR_STR", "AAM_HR_STR"},           {"PAM_POWER", "PAM_POWER"},
    };
    for (const auto& [stored, now] : replacements)
        EXPECT_EQ(ReplaceLegacyListKey(stored), now) << stored;

    const Bytes blob = FamilyBlob(
        [](CArchive& ar) {
            WriteListRecord(ar, "AAM_SPEED_AVR", 0, {{0.0, 1.0}});
            // Had this record reached the list, its active flag would be 1 and the list would hold
            // its two zones as well.
            WriteListRecord(ar, "aam_speed_avr", 1, {{0.0, 0.5}, {0.5, 1.0}});
            // No list has this key. The record still has to be read to its end, since records have
            // no length that would allow skipping them.
            WriteListRecord(ar, "AAM_GONE", 1, {{0.0, 1.0}});
        },
        3);
    CMOMVX_ZonesFamily family;
    CMOMVX_Zones* pVelocity = AddList(family, "AAM_VELOCITY_AVR");
    CByteArray bytes;
    ToByteArray(blob, bytes);
    SerializeObjectBytes(&family, bytes, 1, 0);

    // Only the legacy upper-case key reached the list; the others were
    // read and dropped.
    EXPECT_EQ(pVelocity->GetKey(), "AAM_VELOCITY_AVR");
    EXPECT_EQ(pVelocity->GetActive(), 0);
    EXPECT_EQ(pVelocity->GetChildCount(), 1);
    EXPECT_EQ(family.GetChildCount(), 1);
}

TEST(CMOMVX_ZonesFamilyTest, ADamagedBlobThrowsAndChangesNothing)
{
    // Active flag, range and zones all differ from those of a new list, so a record applied too
    // early would be noticed.
    const auto goodList = [](CArchive& ar) { WriteListRecord(ar, "PAM_POWER", 0, {{0.0, 1.0}}, 1.0, 2.0); };
    const Bytes whole = FamilyBlob(
        [&](CArchive& ar) {
            goodList(ar);
            WriteListRecord(ar, "PAM_FORCE", 0, {{0.0, 0.5}, {0.5, 1.0}});
        },
        2);
    // In the first case the list PAM_POWER is complete and only the second one is cut short. It
    // must stay unchanged all the same, so the whole blob has to be read before any list is
    // touched.
    const struct {
        const char* name;
        Bytes blob;
    } cases[] = {
        {"ends in the second list", Bytes(whole.begin(), whole.end() - 10)},
        {"ends after the count", Bytes(whole.begin(), whole.begin() + 8)},
        {"negative list count", FamilyBlob([](CArchive&) {}, -1)},
        {"more lists than bytes", FamilyBlob(goodList, 100000)},
        {"negative zone count", Store([](CArchive& ar) {
             // Everything up to the last number is a valid header for one list; only the zone
             // count of -3 is wrong.
             ar << 1.0F << 1 << CString("PAM_POWER") << 1 << 0 << 0 << 0 << 2.0 << 1.0 << 0.0 << 0.0 << -3;
         })},
        {"more zones than bytes", Store([](CArchive& ar) {
             // The count has to be held against the bytes that are left. The test expects the
             // archive exception here, not a failed allocation for two billion zones.
             ar << 1.0F << 1 << CString("PAM_POWER") << 1 << 0 << 0 << 0 << 2.0 << 1.0 << 0.0 << 0.0 << 0x7FFFFFFF;
         })},
    };
    for (const auto& c : cases) {
        CMOMVX_ZonesFamily family;
        CMOMVX_Zones* pPower = AddList(family, "PAM_POWER");
        // A zone is already there, so that both a cleared and an extended list would differ from
        // the count of 1 below.
        AddZone(*pPower, {0.0, 0.25});
        CMOMVX_Zones* pForce = AddList(family, "PAM_FORCE");
        CByteArray bytes;
        ToByteArray(c.blob, bytes);
        EXPECT_TRUE(ThrowsFrameworkException<CArchiveException>([&] { SerializeObjectBytes(&family, bytes, 1, 0); }))
            << c.name;
        EXPECT_EQ(pPower->GetChildCount(), 1) << c.name;
        EXPECT_EQ(pPower->GetActive(), 1) << c.name;
        EXPECT_EQ(pPower->GetMaxX(), 0.0) << c.name;
        EXPECT_EQ(pForce->GetChildCount(), 0) << c.name;
    }
}

// --- Identifiers, look-ups, grid rows ---------------------------------------------

TEST(CMOMVX_ZonesFamiliesTest, IdentifiersAndTreeLookups)
{
    CMORuntimeClasses registry;
    CMOMVX_ZonesFamilies families;
    auto* pDevice = new CMOMVX_ZonesDevice;
    pDevice->LoadFromRecord("SDE_UNKNOWN");  // no sub-device set: id -1
    families.InsertChild(pDevice, -1, FALSE);
    EXPECT_EQ(pDevice->GetSubDeviceId(), -1);

    const CMOID_MVX_ZonesDevice byType(-1, "sde_unknown");
    const CMOID_MVX_ZonesDevice otherType(-1, "SDE_OTHER");
    EXPECT_TRUE(pDevice->Matches(&byType));
    // -1 means "no id": it does not match another type by number.
    EXPECT_FALSE(pDevice->Matches(&otherType));
    // A plain CMOID with the device's type id matches whatever the sub-device type is.
    const CMOID range(CMOMVX_ZonesDevice::kTypeId, 0);
    EXPECT_TRUE(pDevice->Matches(&range));

    CMOMVX_WorkingModes modes;
    modes.ReloadModes(FALSE);
    auto* pMode = new CMOMVX_ZonesWorkingMode;
    // Index 2 of the modes is race, whose number is 4. The look-ups below ask for that number and
    // not for the index.
    pMode->LoadFromRecord(dynamic_cast<const CMOMVX_WorkingMode*>(modes.ChildAt(2)));
    pDevice->InsertChild(pMode, -1, FALSE);
    EXPECT_EQ(pMode->GetModeNumber(), 4);

    auto* pFamily = new CMOMVX_ZonesFamily;
    pFamily->SetName("Race family");
    pMode->InsertChild(pFamily, -1, FALSE);
    CMOMVX_Zones* pList = AddList(*pFamily, "RAM_SPEED");
    // The family was never loaded from a row, so its number is 0, and the look-ups below use 0
    // too.
    const CMOID_MVX_ZonesFamily familyId(0);
    EXPECT_TRUE(pFamily->Matches(&familyId));

    // The arguments follow the tree: sub-device type, mode number, family number, list key without
    // regard to case. Each of the next calls gets one of them wrong, and a miss at any level gives
    // null.
    EXPECT_EQ(families.FindZones("SDE_UNKNOWN", 4, 0, "ram_speed"), pList);
    EXPECT_EQ(families.FindZones("SDE_UNKNOWN", 4, 0, "RAM_POWER"), nullptr);
    EXPECT_EQ(families.FindZones("SDE_UNKNOWN", 1, 0, "RAM_SPEED"), nullptr);
    EXPECT_EQ(families.FindZones("SDE_UNKNOWN", 4, 7, "RAM_SPEED"), nullptr);
    EXPECT_EQ(families.FindZones("SDE_OTHER", 4, 0, "RAM_SPEED"), nullptr);
    EXPECT_EQ(families.GetFamilyName("SDE_UNKNOWN", 4, 0), "Race family");
    // A family that is not found has an empty name, and the caller gets no error.
    EXPECT_EQ(families.GetFamilyName("SDE_UNKNOWN", 2, 0), "");

    EXPECT_EQ(CMOMVX_ZonesFamilies::GetZonesTypeNumber("zonestype_race"), 3);
    EXPECT_EQ(CMOMVX_ZonesFamilies::GetZonesTypeNumber("ZONESTYPE_NFW"), 4);
    EXPECT_EQ(CMOMVX_ZonesFamilies::GetZonesTypeNumber("ZONESTYPE_OTHER"), -1);
    EXPECT_EQ(CMOMVX_ZonesFamilies::GetZonesTypeKey(1), "ZONESTYPE_STANDARD");
    // The numbers end at 4, so 5 has no key.
    EXPECT_EQ(CMOMVX_ZonesFamilies::GetZonesTypeKey(5), "");
}

TEST(CMOMVX_ZonesFamiliesTest, FirstCollectionIsTheProgramWideOne)
{
    // Fails if an earlier test left a collection alive, since the first instance would then not be
    // the one made here.
    ASSERT_EQ(g_pMOMVX_ZonesFamilies, nullptr);
    {
        CMOMVX_ZonesFamilies first;
        CMOMVX_ZonesFamilies copy;
        EXPECT_EQ(g_pMOMVX_ZonesFamilies, &first);
    }
    EXPECT_EQ(g_pMOMVX_ZonesFamilies, nullptr);
}

TEST(CMOMVX_ZonesFamiliesTest, GridRowsOfAListAndAFamily)
{
    CRecordingGridAccess grid;
    CMorvexObj::SetPropertyGridAccess(&grid);
    auto* pGrid = reinterpret_cast<CMFCPropertyGridCtrl*>(&grid);

    const auto pList = MakeList(1.0, 2.5, {});
    pList->SetName("Power [W]");
    // The list has no zones at all. The row below shows this field, 4, and not the number of
    // children.
    pList->SetZoneNumber(4);
    // Colours are shown as signed ints, so 0xFFFFFFFF appears as -1.
    pList->SetColors(7, 0xFFFFFFFF);
    pList->FillPropertyGrid(pGrid);
    // Leaves out the group call at index 0 and compares only the rows and the closing expand.
    const std::vector<std::string> listRows(grid.calls.begin() + 1, grid.calls.end());
    EXPECT_EQ(listRows, (std::vector<std::string>{
                            "row Name=Power [W] (under first) ro", "row Zones active=1 (under first) ro",
                            "row Nr. of zones=4 (under first) ro", "row Min color=7 (under first) ro",
                            "row Max color=-1 (under first) ro", "row Max X Def=2.50000 (under first) ro",
                            "row Min X Def=1.00000 (under first) ro", "row Max Y Def=0.00000 (under first) ro",
                            "row Min Y Def=0.00000 (under first) ro", "expand"}));

    // The recorder goes on collecting, so the list's rows must go before the device's calls are
    // counted.
    grid.calls.clear();
    CMOMVX_ZonesDevice device;
    device.LoadFromRecord("SDE_X");
    device.FillPropertyGrid(pGrid);
    EXPECT_EQ(grid.calls.size(), 4u);
    EXPECT_EQ(grid.calls[1], "row SubDeviceType=SDE_X (under first) ro");
    // Type and id share one caption. The id is -1 because only the type text was loaded.
    EXPECT_EQ(grid.calls[2], "row SubDeviceType=-1 (under first) ro");
    CMorvexObj::SetPropertyGridAccess(nullptr);
}

// --- The collection on the parameters database ---------------------------------------

class ModuleNames : public CAnalyseModuleNames {
public:
    // The added words make it visible in a list's name that the caption came from this object and
    // not from a table.
    CString GetAnalyseModuleName(LPCTSTR lpszKey) const override { return CString("Name of ") + lpszKey; }
};

// Builds the real tables and collections on the system databases and replaces the module and zones
// rows by a small set of its own. The two globals it changes, the working mode and the source of
// module names, are saved in SetUp and put back in TearDown. The objects are released in the
// reverse order of their creation, so none outlives what it was built on.
class ZonesFamiliesDbTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_previousMode = CurrentWorkingMode;
        m_pPreviousNames = CAnalyseModuleNames::Set(&m_names);
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        m_modes = std::make_unique<CMOMVX_WorkingModes>();
        m_modes->ReloadModes(FALSE);
        m_families = std::make_unique<CMOMVX_ZonesFamilies>();
        m_families->Init();

        // The tests' own module and zones rows in place of the shipped ones.
        for (const char* table : {"PAMSTODEVICE", "RAMSTODEVICE", "AAMSTODEVICE", "ZONESFAMILIES"})
            Exec((std::string("DELETE FROM [") + table + "]").c_str());
        for (const char* sub : {"SDE_ZENTROVA", "SDE_ZENTROVA_B"}) {
            // Force goes in before Power but has the higher Sort value. The order Power, Force
            // expected later can therefore only come from the Sort column.
            Exec("INSERT INTO [PAMSTODEVICE] ([ID], [SubDeviceType], [ComponentType], [Name], [Sort], [Unit]) "
                 "VALUES (?1, ?2, 'PAM_FORCE', 'Force', 2, 'N')",
                 {COleVariant(LONG{m_nextId++}), COleVariant(sub)});
            Exec("INSERT INTO [PAMSTODEVICE] ([ID], [SubDeviceType], [ComponentType], [Name], [Sort], [Unit]) "
                 "VALUES (?1, ?2, 'PAM_POWER', 'Power', 1, 'W')",
                 {COleVariant(LONG{m_nextId++}), COleVariant(sub)});
            // The sole race parameter of each sub-device, so a race family has exactly one list.
            Exec("INSERT INTO [RAMSTODEVICE] ([ID], [SubDeviceType], [AnalysisModuleType], [Sort], [Unit]) "
                 "VALUES (?1, ?2, 'RAM_SPEED', 1, 'm/s')",
                 {COleVariant(LONG{m_nextId++}), COleVariant(sub)});
        }
    }
    void TearDown() override
    {
        m_families.reset();
        m_modes.reset();
        m_tables.reset();
        // Must happen before the fixture ends, since m_names is one of its members and the
        // installed pointer would outlive it.
        CAnalyseModuleNames::Set(m_pPreviousNames);
        CurrentWorkingMode = m_previousMode;
        SystemDatabasesTest::TearDown();
    }

    CDaoDatabase& Db() { return *g_pMOTablesMorvexParameters->GetDatabase(); }
    void Exec(const char* sql, const std::vector<COleVariant>& params = {}) { Db().Execute(sql, params); }

    // Writes a row directly, without the code under test, so a blob may be empty or damaged. The
    // comment is "note" for each row.
    void AddFamilyRow(const char* sub, const char* type, const char* name, int nId, const Bytes& blob,
                      BOOL bDefault = FALSE)
    {
        CByteArray bytes;
        ToByteArray(blob, bytes);
        Exec("INSERT INTO [ZONESFAMILIES] ([SubDeviceType], [ZonesType], [Name], [ZonesID], [Zones], [Comment], "
             "[Default]) VALUES (?1, ?2, ?3, ?4, ?5, 'note', ?6)",
             {COleVariant(sub), COleVariant(type), COleVariant(name), COleVariant(LONG{nId}),
              COleVariant(bytes), COleVariant(static_cast<short>(bDefault), VT_BOOL)});
    }

    struct Row {
        std::string sub;
        std::string type;
        std::string name;
        int nId;
        BOOL bDefault;
        Bytes blob;
        // Compares each member, the blob byte by byte. The comment column is not part of a Row, so
        // it has to be checked separately.
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> Rows()
    {
        std::vector<Row> rows;
        CMPA_ZonesFamiliesSet set(&Db());
        // The order is by zones type, then sub-device, then number. RACE sorts before SCIENTIFIC
        // and STANDARD, and the tests below rely on those positions.
        if (set.OpenSql("SELECT * FROM [ZONESFAMILIES] ORDER BY ZONESTYPE, SUBDEVICETYPE, ZONESID") > 0)
            for (; !set.IsEOF(); set.MoveNext())
                rows.push_back({set.m_SubDeviceType.str(), set.m_ZonesType.str(), set.m_Name.str(), set.m_ZonesID,
                                set.m_Default, ToBytes(set.m_Zones)});
        return rows;
    }

    // Follows child indexes down from the collection: {0, 1} is the second mode of the first
    // sub-device. A missing step gives null, and the remaining steps keep it null.
    CMorvexObj* Node(std::initializer_list<int> path) const
    {
        CMorvexObj* pNode = m_families.get();
        for (int index : path)
            pNode = pNode != nullptr && index < pNode->GetChildCount() ? pNode->ChildAt(index) : nullptr;
        return pNode;
    }
    // Null both when the path does not exist and when it ends at something other than a family.
    CMOMVX_ZonesFamily* Family(int nDevice, int nMode, int nFamily) const
    {
        return dynamic_cast<CMOMVX_ZonesFamily*>(Node({nDevice, nMode, nFamily}));
    }

    // Two zones that meet at dTill, so the bounds tell which row a family was read from: 0.3 gives
    // 0 to 0.3 and 0.3 to 1.
    static Bytes PowerBlob(double dTill)
    {
        return FamilyBlob([&](CArchive& ar) { WriteListRecord(ar, "PAM_POWER", 1, {{0.0, dTill}, {dTill, 1.0}}); },
                          1);
    }

    int m_previousMode = 0;
    int m_nextId = 9000;
    ModuleNames m_names;
    CAnalyseModuleNames* m_pPreviousNames = nullptr;
    std::unique_ptr<CMOTables> m_tables;
    std::unique_ptr<CMOMVX_WorkingModes> m_modes;
    std::unique_ptr<CMOMVX_ZonesFamilies> m_families;
};

TEST_F(ZonesFamiliesDbTest, StandardModeLoadsStandardAndRaceFamiliesOfEverySubDevice)
{
    // Inserted before the family with number 1, so that insertion order and number order differ.
    AddFamilyRow("SDE_ZENTROVA", "ZONESTYPE_STANDARD", "Second", 2, PowerBlob(0.6));
    AddFamilyRow("SDE_ZENTROVA", "zonestype_standard", "First", 1, PowerBlob(0.3));
    // Belongs to neither standard nor race and must not turn up in standard mode.
    AddFamilyRow("SDE_ZENTROVA", "ZONESTYPE_SCIENTIFIC", "Lab", 1, PowerBlob(0.5));
    AddFamilyRow("SDE_ZENTROVA", "ZONESTYPE_RACE", "Regatta", 5,
                 FamilyBlob([](CArchive& ar) { WriteListRecord(ar, "RAM_SPEED", 1, {{0.0, 1.0}}); }, 1), TRUE);
    AddFamilyRow("SDE_ZENTROVA_B", "ZONESTYPE_STANDARD", "B family", 3, Bytes{});
    // Has to be set before the reload, which chooses the zones types to load by the current mode.
    CurrentWorkingMode = 1;

    m_families->ReloadFamilies(FALSE);

    ASSERT_EQ(m_families->GetChildCount(), 2);
    const auto* pDevice = dynamic_cast<CMOMVX_ZonesDevice*>(Node({0}));
    ASSERT_NE(pDevice, nullptr);
    EXPECT_EQ(pDevice->GetName(), "SDE_ZENTROVA");
    EXPECT_EQ(pDevice->GetSubDeviceId(), 3);
    ASSERT_EQ(pDevice->GetChildCount(), 2);
    EXPECT_EQ(Node({0, 0})->GetName(), "Standard mode");
    EXPECT_EQ(Node({0, 1})->GetName(), "Race mode");
    // The second sub-device has no race row and still gets a node for the race mode.
    EXPECT_EQ(Node({1})->GetChildCount(), 2);

    // Families in ZonesID order, matched ignoring case; lists from the
    // per-stroke parameters in SORT order, blob read into them.
    ASSERT_EQ(Node({0, 0})->GetChildCount(), 2);
    CMOMVX_ZonesFamily* pFirst = Family(0, 0, 0);
    EXPECT_EQ(pFirst->GetName(), "First");
    // The row holds the type in lower case, and it still resolves to number 1.
    EXPECT_EQ(pFirst->GetZonesTypeNumber(), 1);
    EXPECT_EQ(pFirst->GetComment(), "note");
    ASSERT_EQ(pFirst->GetChildCount(), 2);
    auto* pPower = dynamic_cast<CMOMVX_Zones*>(pFirst->ChildAt(0));
    ASSERT_NE(pPower, nullptr);
    EXPECT_EQ(pPower->GetName(), "Power [W]");
    EXPECT_EQ(pPower->GetKey(), "PAM_POWER");
    // The split at 0.3 shows that the blob of "First" was read, and not the 0.6 of "Second".
    EXPECT_EQ(BoundsOf(*pPower), (std::vector<std::pair<double, double>>{{0.0, 0.3}, {0.3, 1.0}}));
    // The blob has no record for this list. It exists because lists are made from the module rows,
    // and the blob only fills them.
    EXPECT_EQ(pFirst->ChildAt(1)->GetName(), "Force [N]");
    EXPECT_EQ(Family(0, 0, 1)->GetName(), "Second");

    // Race lists come from the race parameters with the module's caption.
    CMOMVX_Zones* pSpeed = m_families->FindZones("SDE_ZENTROVA", 4, 5, "RAM_SPEED");
    ASSERT_NE(pSpeed, nullptr);
    EXPECT_EQ(pSpeed->GetName(), "Name of RAM_SPEED [m/s]");
    EXPECT_EQ(pSpeed->GetChildCount(), 1);

    // An empty blob leaves the lists as made.
    const auto* pEmptyList = dynamic_cast<CMOMVX_Zones*>(Family(1, 0, 0)->ChildAt(0));
    ASSERT_NE(pEmptyList, nullptr);
    EXPECT_EQ(pEmptyList->GetActive(), 1);
    EXPECT_EQ(pEmptyList->GetChildCount(), 0);
    EXPECT_EQ(pEmptyList->GetMaxX(), 0.0);

    // One default per sub-device and mode: the row's, else the first family.
    EXPECT_EQ(Family(0, 0, 0)->GetDefault(), 1);
    EXPECT_EQ(Family(0, 0, 1)->GetDefault(), 0);
    EXPECT_EQ(Family(0, 1, 0)->GetDefault(), 1);
    EXPECT_EQ(Family(1, 0, 0)->GetDefault(), 1);
    // No family was reported as unreadable, so the empty blob does not count as damaged.
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).size(), 0u);
}

TEST_F(ZonesFamiliesDbTest, RaceModeLoadsOnlyRaceFamiliesAndReloadStartsOver)
{
    AddFamilyRow("SDE_ZENTROVA", "ZONESTYPE_STANDARD", "Standard", 1, PowerBlob(0.3));
    AddFamilyRow("SDE_ZENTROVA", "ZONESTYPE_RACE", "Regatta", 5, Bytes{});
    CurrentWorkingMode = 4;
    m_families->ReloadFamilies(FALSE);
    // The second reload must replace the tree; otherwise the counts below would double.
    m_families->ReloadFamilies(FALSE);

    ASSERT_EQ(m_families->GetChildCount(), 2);
    // In race mode a sub-device has just the race node, where standard mode gives it two.
    ASSERT_EQ(Node({0})->GetChildCount(), 1);
    EXPECT_EQ(Node({0, 0})->GetName(), "Race mode");
    ASSERT_EQ(Node({0, 0})->GetChildCount(), 1);
    EXPECT_EQ(Family(0, 0, 0)->GetName(), "Regatta");
    // The list comes from the race parameter row, although the family's blob is empty.
    EXPECT_EQ(Family(0, 0, 0)->GetChildCount(), 1);
}

TEST_F(ZonesFamiliesDbTest, SaveReplacesTheModesFamiliesAndLeavesRaceRowsAlone)
{
    const Bytes raceBlob = FamilyBlob([](CArchive& ar) { WriteListRecord(ar, "RAM_SPEED", 0, {{0.0, 1.0}}); }, 1);
    AddFamilyRow("SDE_ZENTROVA", "ZONESTYPE_STANDARD", "First", 1, PowerBlob(0.3));
    // The family that stays carries the default flag, so removing the first one does not change
    // which is the default.
    AddFamilyRow("SDE_ZENTROVA", "ZONESTYPE_STANDARD", "Second", 2, PowerBlob(0.6), TRUE);
    AddFamilyRow("SDE_ZENTROVA", "ZONESTYPE_SCIENTIFIC", "Lab", 1, PowerBlob(0.5));
    AddFamilyRow("SDE_ZENTROVA", "ZONESTYPE_RACE", "Regatta", 5, raceBlob);
    AddFamilyRow("SDE_ZENTROVA_B", "ZONESTYPE_STANDARD", "B family", 3, Bytes{});
    CurrentWorkingMode = 1;
    m_families->ReloadFamilies(FALSE);

    // An edit, a removed family, and a race family changed in the tree.
    Family(1, 0, 0)->SetName("B renamed");
    // Takes "First" out of the tree only. Its row goes when Save replaces the standard families.
    Node({0, 0})->RemoveChildAt(0, TRUE);
    Family(0, 1, 0)->SetName("Race edit");
    // The edits above are still only in the tree, so this is the table as it was filled.
    const std::vector<Row> before = Rows();

    EXPECT_EQ(m_families->Save(), 1);

    const std::vector<Row> after = Rows();
    // Five rows less the removed family. By the order of Rows they are race, scientific and the
    // two standard ones.
    ASSERT_EQ(after.size(), 4u);
    // Race families are loaded in standard mode but not saved from it, so the name "Race edit"
    // must not reach the table.
    EXPECT_EQ(after[0], before[0]);  // the race row, as it was stored
    EXPECT_EQ(after[0].blob, raceBlob);
    EXPECT_EQ(after[1], before[1]);  // scientific
    EXPECT_EQ(after[2].name, "Second");
    EXPECT_TRUE(after[2].bDefault);
    EXPECT_EQ(after[3].sub, "SDE_ZENTROVA_B");
    EXPECT_EQ(after[3].name, "B renamed");
    // This row was stored without the flag. The reload made the sub-device's only family its
    // default, and Save writes that back.
    EXPECT_TRUE(after[3].bDefault);

    // What was written loads back the same.
    m_families->ReloadFamilies(FALSE);
    ASSERT_EQ(Node({0, 0})->GetChildCount(), 1);
    const auto* pPower = dynamic_cast<CMOMVX_Zones*>(Family(0, 0, 0)->ChildAt(0));
    ASSERT_NE(pPower, nullptr);
    // With "First" gone, "Second" has moved to index 0, recognisable by its split at 0.6.
    EXPECT_EQ(BoundsOf(*pPower), (std::vector<std::pair<double, double>>{{0.0, 0.6}, {0.6, 1.0}}));
    EXPECT_EQ(Family(0, 0, 0)->GetDefault(), 1);
    EXPECT_EQ(Family(0, 0, 0)->GetComment(), "note");
}

TEST_F(ZonesFamiliesDbTest, AFailedSaveWritesNothing)
{
    AddFamilyRow("SDE_ZENTROVA", "ZONESTYPE_STANDARD", "First", 1, PowerBlob(0.3));
    AddFamilyRow("SDE_ZENTROVA", "ZONESTYPE_STANDARD", "Second", 2, PowerBlob(0.6));
    CurrentWorkingMode = 1;
    m_families->ReloadFamilies(FALSE);
    const std::vector<Row> before = Rows();

    // The database refuses the second row, after the deletes and the first row.
    {
        CDaoStatement trigger(Db().Connection().Handle(),
                              "CREATE TRIGGER refuse BEFORE INSERT ON ZonesFamilies WHEN NEW.Name = 'Refused' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        // The step creates the trigger. The block then ends the statement, so it is no longer open
        // when Save runs.
        trigger.Step();
    }
    // Only the second family gets the name the trigger refuses, so Save fails halfway through its
    // inserts.
    Family(0, 0, 1)->SetName("Refused");

    EXPECT_EQ(m_families->Save(), 0);
    // Both old rows are back, so the deletes and the first insert were undone together with the
    // refused row.
    EXPECT_EQ(Rows(), before);
    // The user is told once, not once for each family.
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
}

TEST_F(ZonesFamiliesDbTest, ADamagedFamilyIsReportedLoadedEmptyAndKeptAsStored)
{
    const Bytes whole = PowerBlob(0.3);
    // A blob ends with the last zone's till (8 bytes) and colour (4 bytes). Cutting 5 takes the
    // colour and one byte of the till, so the damage lies at the very end.
    const Bytes damaged(whole.begin(), whole.end() - 5);
    AddFamilyRow("SDE_ZENTROVA", "ZONESTYPE_STANDARD", "Broken", 1, damaged);
    AddFamilyRow("SDE_ZENTROVA", "ZONESTYPE_STANDARD", "Fine", 2, PowerBlob(0.6));
    CurrentWorkingMode = 1;
    m_families->ReloadFamilies(FALSE);

    const auto boxes = m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox);
    ASSERT_EQ(boxes.size(), 1u);
    // Find gives -1 when the text is missing. The message has to name the family, its sub-device
    // and its zones type.
    EXPECT_NE(boxes[0].text.Find("\"Broken\" (SDE_ZENTROVA, ZONESTYPE_STANDARD)"), -1) << boxes[0].text.str();
    CMOMVX_ZonesFamily* pBroken = Family(0, 0, 0);
    EXPECT_TRUE(pBroken->HasUnreadZones());
    // Both lists are there, made from the module rows, but neither has received anything from the
    // blob.
    ASSERT_EQ(pBroken->GetChildCount(), 2);
    EXPECT_EQ(pBroken->ChildAt(0)->GetChildCount(), 0);
    // The damage stays within its own family: the next one has its two zones.
    EXPECT_EQ(Family(0, 0, 1)->ChildAt(0)->GetChildCount(), 2);

    ASSERT_EQ(m_families->Save(), 1);
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Broken");
    // While the family is marked as unread, Save writes back the stored bytes and not the empty
    // lists from the tree.
    EXPECT_EQ(rows[0].blob, damaged);

    // Once an editor takes the family over, its lists are what is saved.
    m_families->ReloadFamilies(FALSE);
    // Gives up the kept bytes. From here on Save serializes the family's lists, empty as they are.
    Family(0, 0, 0)->DropUnreadZones();
    ASSERT_EQ(m_families->Save(), 1);
    // The expected bytes come from an untouched family with the same keys in the same order. Force
    // has the unit N in the table and W here, and the blobs are still equal, so the unit is not
    // stored.
    CMOMVX_ZonesFamily fresh;
    AddList(fresh, "PAM_POWER");
    AddList(fresh, "PAM_FORCE");
    CByteArray expected;
    SerializeObjectBytes(&fresh, expected, 0, 0);
    EXPECT_EQ(Rows()[0].blob, ToBytes(expected));
}

} // namespace
