/*
 * Exercises the device table through its lookups, feature flags, opening views and port settings.
 * Most tests add devices with AddDevice, call one set object several times and compare the answers
 * with fixed defaults for missing rows. Because a set keeps the values of the last row it read,
 * the tests deliberately query a missing device after a found one. Writers differ on a missing
 * row: setting an opening view throws, while setting a port passes quietly.
 */
#include "db/CMPA_DevicesSet.h"

#include "db/KeyTables.h"
#include "tests/db/ParametersDbFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

class DevicesSetTest : public ParametersDbTest {
protected:
    void SetUp() override
    {
        ParametersDbTest::SetUp();
        // ID is a plain number here, not a counter, so the tests pick the ids themselves and can
        // leave gaps.
        CreateTable(m_db, "DEVICES",
                    {{"ID", dbInteger}, {"Type", dbText, 50}, {"Name", dbText, 50}, {"HardwareSampleRate", dbInteger},
                     {"Port", dbText, 20}, {"BaudRate", dbLong}, {"DataBits", dbInteger}, {"Parity", dbText, 10},
                     {"StopBits", dbText, 10}, {"Remote", dbBoolean}, {"HasID", dbBoolean}, {"Enabled", dbBoolean},
                     {"PFL_MonitorOpeningView", dbText, 50}, {"RFL_RecallOpeningView", dbText, 50}});
    }
    // Apart from id, type, name and Enabled, all devices are alike: Remote is set, HasID is not,
    // the PFL view is filled and the RFL view is empty. Enabled is bound as a VARIANT boolean,
    // where true is -1.
    void AddDevice(int nId, const char* type, const char* name, bool bEnabled)
    {
        Exec("INSERT INTO DEVICES (ID, Type, Name, HardwareSampleRate, Port, BaudRate, DataBits, Parity, StopBits, "
             "Remote, HasID, Enabled, PFL_MonitorOpeningView, RFL_RecallOpeningView) "
             "VALUES (?1, ?2, ?3, 200, 'COM3', 19200, 8, 'N', '1', 1, 0, ?4, 'VIEWTYPE_PFL_SIGNALS', '')",
             {COleVariant(static_cast<LONG>(nId)), COleVariant(type), COleVariant(name),
              COleVariant(static_cast<short>(bEnabled ? -1 : 0), VT_BOOL)});
    }
};

TEST_F(DevicesSetTest, LookupsOfExactlyOneRowAndTheirDefaults)
{
    AddDevice(3, "DE_ROWER", "Rower", true);
    AddDevice(7, "DE_TWIN", "Twin A", false);
    AddDevice(8, "DE_TWIN", "Twin B", true);
    CMPA_DevicesSet set(&m_db);

    EXPECT_EQ(set.GetDeviceId("DE_ROWER"), 3);
    EXPECT_EQ(set.GetDeviceName("DE_ROWER"), "Rower");
    EXPECT_EQ(set.GetTextById(3), "Rower");
    EXPECT_EQ(set.GetDeviceTypeById(3), "DE_ROWER");
    EXPECT_TRUE(set.DeviceIdExists(3));
    // Two rows of one type are no answer.
    EXPECT_EQ(set.GetDeviceId("DE_TWIN"), -1);
    EXPECT_EQ(set.GetDeviceName("DE_TWIN"), "");
    EXPECT_FALSE(set.DeviceTypeExists("DE_TWIN"));
    EXPECT_EQ(set.GetDeviceId("DE_NONE"), -1);
    EXPECT_FALSE(set.DeviceIdExists(99));
    EXPECT_EQ(set.GetTextById(99), "");
    // A key with a quote is bound, not pasted.
    EXPECT_EQ(set.GetDeviceId("DE_O'HARA"), -1);
    EXPECT_EQ(Boxes(), 0u);

    // Devices 3 and 8 are enabled and 7 is not. Enabled rows count one by one, even when they
    // share a type.
    EXPECT_EQ(set.CountEnabledDevices(), 2);
    EXPECT_EQ(set.GetLastDeviceId(), 8);
}

TEST_F(DevicesSetTest, EmptyTableGivesNoLastIdAndNoEnabledDevice)
{
    CMPA_DevicesSet set(&m_db);
    EXPECT_EQ(set.GetLastDeviceId(), -1);
    EXPECT_EQ(set.CountEnabledDevices(), 0);
}

TEST_F(DevicesSetTest, FeaturesAndValuesOfTheFirstRow)
{
    AddDevice(3, "DE_ROWER", "Rower", true);
    CMPA_DevicesSet set(&m_db);
    EXPECT_EQ(set.GetHardwareSampleRate("DE_ROWER"), 200);
    EXPECT_EQ(set.GetHardwareSampleRateById(3), 200);
    EXPECT_TRUE(set.GetRemoteById(3));
    EXPECT_TRUE(set.GetDeviceFeature("DE_ROWER", CMPA_DevicesSet::FeatureRemote));
    EXPECT_TRUE(set.GetDeviceFeatureById(3, CMPA_DevicesSet::FeatureEnabled));
    EXPECT_FALSE(set.GetDeviceFeature("DE_ROWER", CMPA_DevicesSet::FeatureHasID));
    // Codes 7 and 0 stand for no feature: the answer is FALSE although the device exists.
    EXPECT_FALSE(set.GetDeviceFeature("DE_ROWER", 7));
    EXPECT_FALSE(set.GetDeviceFeatureById(3, 0));
}

// The set still stands on the found row when the next query finds none: a
// device that is not there must not answer with that row's values.
TEST_F(DevicesSetTest, AMissingDeviceAnswersDefaultsNotTheRowReadBefore)
{
    AddDevice(3, "DE_ROWER", "Rower", true);
    Exec("UPDATE DEVICES SET PFL_MonitorOpeningView = 'VIEWTYPE_PFL_SIGNALS'");
    CMPA_DevicesSet set(&m_db);
    // The lambdas hold the set by reference, so they all work on the same object and its current
    // row. A missing opening view is -1; adding 1 maps it to 0, so one expected value serves the
    // whole table.
    const std::vector<std::pair<const char*, std::function<int()>>> lookups = {
        {"HardwareSampleRate", [&] { return set.GetHardwareSampleRate("DE_NONE"); }},
        {"HardwareSampleRateById", [&] { return set.GetHardwareSampleRateById(99); }},
        {"RemoteById", [&] { return set.GetRemoteById(99); }},
        {"Feature", [&] { return set.GetDeviceFeature("DE_NONE", CMPA_DevicesSet::FeatureEnabled); }},
        {"FeatureById", [&] { return set.GetDeviceFeatureById(99, CMPA_DevicesSet::FeatureRemote); }},
        {"OpeningView", [&] { return set.GetOpeningView(16, 16, "DE_NONE") + 1; }},
    };
    for (const auto& [name, lookup] : lookups) {
        // Repeated for each lookup, because the lookup before it may have moved or closed the set.
        ASSERT_EQ(set.GetHardwareSampleRateById(3), 200);   // stand on the row
        EXPECT_EQ(lookup(), 0) << name;
    }
    EXPECT_EQ(Boxes(), 0u);

    // A query that fails (its error shown) leaves the members of the row read before.
    ASSERT_EQ(set.GetHardwareSampleRateById(3), 200);
    // Closing first makes sure that no open query of this set holds the table while it is dropped.
    set.Close();
    m_db.DeleteTableDef("DEVICES");
    for (const auto& [name, lookup] : lookups)
        EXPECT_EQ(lookup(), 0) << name << " after a failed query";
    // No box was shown up to the drop, so this count means one box for each failed lookup.
    EXPECT_EQ(Boxes(), lookups.size());
}

TEST_F(DevicesSetTest, OpeningViewByFileAndDocumentKind)
{
    AddDevice(3, "DE_ROWER", "Rower", true);
    CMPA_DevicesSet set(&m_db);
    // The pair 16, 16 reads PFL_MonitorOpeningView, which AddDevice fills; 512, 32 below reads
    // RFL_RecallOpeningView, which it leaves empty.
    EXPECT_EQ(set.GetOpeningView(16, 16, "DE_ROWER"), ViewTypeFromKey("VIEWTYPE_PFL_SIGNALS"));
    // Guards the line above: if the key were unknown, both sides could be -1 and still compare
    // equal.
    EXPECT_NE(set.GetOpeningView(16, 16, "DE_ROWER"), -1);
    EXPECT_EQ(set.GetOpeningView(256, 16, "DE_ROWER"), -1);  // race document in a personal file
    // Cut to 32 bits, this value would be 16 and wrongly match the personal file.
    EXPECT_EQ(set.GetOpeningView(16ULL | (1ULL << 32), 16, "DE_ROWER"), -1);  // all 64 bits compare
    EXPECT_EQ(set.GetOpeningView(512, 32, "DE_ROWER"), -1);  // empty column

    set.SetOpeningView(512, "DE_ROWER", "VIEWTYPE_PFL_SIGNALS");
    EXPECT_EQ(set.GetOpeningView(512, 32, "DE_ROWER"), ViewTypeFromKey("VIEWTYPE_PFL_SIGNALS"));
    // An empty key clears the view, so the lookup falls back to -1.
    set.SetOpeningView(16, "DE_ROWER", "");
    EXPECT_EQ(set.GetOpeningView(16, 16, "DE_ROWER"), -1);
}

TEST_F(DevicesSetTest, SetOpeningViewWithoutTheRowThrows)
{
    CMPA_DevicesSet set(&m_db);
    bool bThrown = false;
    // The framework throws exceptions as pointers, so the handler has to release the object with
    // Delete.
    try {
        set.SetOpeningView(16, "DE_NONE", "VIEWTYPE_PFL_SIGNALS");
    } catch (CException* e) {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}

TEST_F(DevicesSetTest, PortSettingsReadAndPortWritten)
{
    AddDevice(3, "DE_ROWER", "Rower", true);
    CMPA_DevicesSet set(&m_db);
    // The markers x and -5 show whether a call wrote to its outputs. For the missing device 99
    // they must survive, so a caller can preset its own defaults.
    CString parity = "x", port = "x", stopBits = "x";
    LONG baud = -5;
    int dataBits = -5;
    set.GetPortSettings(99, parity, port, stopBits, baud, dataBits);
    EXPECT_EQ(port, "x");
    EXPECT_EQ(baud, -5);
    set.GetPortSettings(3, parity, port, stopBits, baud, dataBits);
    EXPECT_EQ(parity, "N");
    EXPECT_EQ(port, "COM3");
    EXPECT_EQ(stopBits, "1");
    EXPECT_EQ(baud, 19200);
    EXPECT_EQ(dataBits, 8);

    set.SetPort(3, "COM7");
    // Writing the port of a missing device neither throws nor changes device 3, which still reads
    // COM7 below.
    set.SetPort(99, "COM9");
    set.GetPortSettings(3, parity, port, stopBits, baud, dataBits);
    EXPECT_EQ(port, "COM7");
    // An empty port is stored as NULL. With one device in the table, the count of 1 below can only
    // be that device.
    set.SetPort(3, "");
    CMPA_DevicesSet check(&m_db);
    ASSERT_EQ(check.OpenSql("SELECT * FROM [DEVICES] WHERE PORT IS NULL"), 1);
}

} // namespace
