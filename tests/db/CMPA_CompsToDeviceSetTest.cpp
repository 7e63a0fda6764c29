/*
 * Checks which component types a device or one of its sub-devices offers. The fixture links three
 * component rows to one bike device and lists two sub-devices that belong to different devices.
 * Device lookups read the component table alone, while the sub-device check also depends on the
 * device that SubDevices names for the sub-device. Its answer therefore combines the sub-device's
 * own rows with the SDE_ALL rows of that same device.
 */
#include "db/CMPA_CompsToDeviceSet.h"

#include "tests/db/ParametersDbFixture.h"

#include <gtest/gtest.h>

namespace {

class CompsToDeviceSetTest : public ParametersDbTest {
protected:
    void SetUp() override
    {
        ParametersDbTest::SetUp();
        CreateTable(m_db, "ComponentsToDevice",
                    {{"ID", dbLong, 0, dbAutoIncrField},
                     {"DeviceType", dbText, 50},
                     {"SubDeviceType", dbText, 50},
                     {"ComponentType", dbText, 50},
                     {"Type", dbText, 50},
                     {"Name", dbText, 50}});
        CreateTable(m_db, "SubDevices", {{"ID", dbLong, 0, dbAutoIncrField}, {"Type", dbText, 50}, {"DeviceType", dbText, 50}});
        // These rows tie each sub-device to its device. SDE_OTHER, used by a component row below,
        // has no entry here.
        Exec("INSERT INTO SubDevices (Type, DeviceType) VALUES ('SDE_ERGO', 'DEV_BIKE')");
        Exec("INSERT INTO SubDevices (Type, DeviceType) VALUES ('SDE_ROLLER', 'DEV_ROLLER')");
        Row("DEV_BIKE", "SDE_ALL", "CMP_POWER", "T_POWER", "Power");
        Row("DEV_BIKE", "SDE_ERGO", "CMP_POWER", "T_CADENCE", "Cadence");
        Row("DEV_BIKE", "SDE_OTHER", "CMP_SPEED", "T_SPEED", "Speed");
    }
    // Call order fixes the IDs: the rows that SetUp adds get 1, 2 and 3, which the test of the row
    // order relies on.
    void Row(const char* dev, const char* sub, const char* comp, const char* type, const char* name)
    {
        Exec("INSERT INTO ComponentsToDevice (DeviceType, SubDeviceType, ComponentType, Type, Name) "
             "VALUES (?1, ?2, ?3, ?4, ?5)",
             {COleVariant(dev), COleVariant(sub), COleVariant(comp), COleVariant(type), COleVariant(name)});
    }
};

TEST_F(CompsToDeviceSetTest, DeviceLookups)
{
    CMPA_CompsToDeviceSet set(&m_db);
    EXPECT_TRUE(set.TypeDefinedForDevice("DEV_BIKE", "T_SPEED"));
    EXPECT_FALSE(set.TypeDefinedForDevice("DEV_ROLLER", "T_SPEED"));
    EXPECT_TRUE(set.ComponentDefinedForDevice("DEV_BIKE", "CMP_SPEED"));
    EXPECT_FALSE(set.ComponentDefinedForDevice("DEV_BIKE", "CMP_HEART"));
    EXPECT_EQ(set.GetComponentName("DEV_BIKE", "T_CADENCE"), "Cadence");
    EXPECT_EQ(set.GetComponentName("DEV_BIKE", "T_NONE"), "");
    // Pasted into the SQL text, this key would close its literal and add a condition that is true
    // for any row. Bound, it is just a device type that no row has.
    EXPECT_FALSE(set.TypeDefinedForDevice("DEV_BIKE' OR '1'='1", "T_SPEED"));
}

TEST_F(CompsToDeviceSetTest, OpenForComponentWalksRowsInIdOrder)
{
    CMPA_CompsToDeviceSet set(&m_db);
    // Rows 1 and 2 both have CMP_POWER on DEV_BIKE, and the set stands on the first of them after
    // opening.
    ASSERT_EQ(set.OpenForComponent("CMP_POWER", "DEV_BIKE"), 2);
    EXPECT_EQ(set.m_Type, "T_POWER");
    set.MoveNext();
    EXPECT_EQ(set.m_Type, "T_CADENCE");
    // The component comes first and the device second; swapped, the same keys match nothing.
    EXPECT_EQ(set.OpenForComponent("DEV_BIKE", "CMP_POWER"), 0);
}

TEST_F(CompsToDeviceSetTest, SubDeviceMatchesItsOwnRowsAndTheAllRows)
{
    CMPA_CompsToDeviceSet set(&m_db);
    EXPECT_TRUE(set.ComponentDefinedForSubDevice("SDE_ERGO", "T_POWER"));   // SDE_ALL
    EXPECT_TRUE(set.ComponentDefinedForSubDevice("SDE_ERGO", "T_CADENCE")); // its own
    EXPECT_FALSE(set.ComponentDefinedForSubDevice("SDE_ERGO", "T_SPEED"));  // another sub-device
    // Another device: the SDE_ALL row of the bike does not count.
    EXPECT_FALSE(set.ComponentDefinedForSubDevice("SDE_ROLLER", "T_POWER"));
    // Without a SubDevices entry there is no device whose SDE_ALL rows could apply.
    EXPECT_FALSE(set.ComponentDefinedForSubDevice("SDE_UNKNOWN", "T_POWER"));
}

} // namespace
