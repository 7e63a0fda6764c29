#include "db/CMPA_SubDevicesSet.h"

#include "db/CMPA_DevicesSet.h"
#include "tests/db/ParametersDbFixture.h"

#include <gtest/gtest.h>

namespace {

class SubDevicesSetTest : public ParametersDbTest {
protected:
    void SetUp() override
    {
        ParametersDbTest::SetUp();
        CreateTable(m_db, "DEVICES", {{"ID", dbInteger}, {"Type", dbText, 50}, {"Name", dbText, 50}});
        CreateTable(m_db, "SUBDEVICES",
                    {{"ID", dbLong}, {"DeviceType", dbText, 50}, {"Type", dbText, 50}, {"Name", dbText, 50},
                     {"FilePrefix", dbText, 10}, {"CrewNumber", dbInteger}, {"PolarStartAngle", dbInteger},
                     {"PolarDirection", dbInteger}, {"ZonesFamily", dbInteger}});
        Exec("INSERT INTO DEVICES VALUES (4, 'DE_BOAT', 'Boat')");
        Exec("INSERT INTO SUBDEVICES VALUES (70000, 'DE_BOAT', 'SDE_PAIR', 'Pair', 'PR', 2, 90, -1, 3)");
        Exec("INSERT INTO SUBDEVICES VALUES (70001, 'DE_BOAT', 'SDE_SOLO', 'Solo', 'SO', 1, 0, 1, 2)");
        Exec("INSERT INTO SUBDEVICES VALUES (70002, 'DE_GONE', 'SDE_ORPHAN', 'Orphan', 'OR', 1, 0, 1, 2)");
    }
};

TEST_F(SubDevicesSetTest, LookupsByTypeIdAndName)
{
    CMPA_SubDevicesSet set(&m_db);
    EXPECT_EQ(set.GetSubDeviceId("SDE_PAIR"), 70000);
    EXPECT_TRUE(set.SubDeviceTypeExists("SDE_PAIR"));
    EXPECT_TRUE(set.SubDeviceIdExists(70001));
    EXPECT_EQ(set.GetSubDeviceName("SDE_PAIR"), "Pair");
    EXPECT_EQ(set.GetSubDeviceNameById(70001), "Solo");
    EXPECT_EQ(set.GetSubDeviceTypeById(70001), "SDE_SOLO");
    EXPECT_EQ(set.GetSubDeviceTypeByName("Pair"), "SDE_PAIR");
    EXPECT_EQ(set.GetFilePrefix("SDE_PAIR"), "PR");
    EXPECT_EQ(set.GetDeviceTypeOfSubDevice("SDE_PAIR"), "DE_BOAT");
    EXPECT_EQ(set.GetDeviceTypeById(70000), "DE_BOAT");
    EXPECT_EQ(set.GetCrewNumber("SDE_PAIR"), 2);
    EXPECT_EQ(set.GetPolarStartAngle("SDE_PAIR"), 90);
    EXPECT_EQ(set.GetPolarDirection("SDE_PAIR"), -1);
    EXPECT_EQ(set.GetZonesFamily("SDE_PAIR"), 3);
}

TEST_F(SubDevicesSetTest, DefaultsOfAnUnknownType)
{
    CMPA_SubDevicesSet set(&m_db);
    EXPECT_EQ(set.GetSubDeviceId("SDE_NONE"), -1);
    EXPECT_FALSE(set.SubDeviceIdExists(1));
    EXPECT_EQ(set.GetSubDeviceName("SDE_NONE"), "");
    EXPECT_EQ(set.GetSubDeviceTypeByName("Nobody's"), "");
    EXPECT_EQ(set.GetCrewNumber("SDE_NONE"), -1);
    EXPECT_EQ(set.GetZonesFamily("SDE_NONE"), 1);
    EXPECT_EQ(set.GetPolarStartAngle("SDE_NONE"), 0);
    EXPECT_EQ(set.GetPolarDirection("SDE_NONE"), 0);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(SubDevicesSetTest, CrewNumberAllowsUpToTheCrew)
{
    CMPA_SubDevicesSet set(&m_db);
    EXPECT_TRUE(set.CrewNumberAllows("SDE_PAIR", 2));
    EXPECT_FALSE(set.CrewNumberAllows("SDE_PAIR", 3));
    EXPECT_FALSE(set.CrewNumberAllows("SDE_NONE", 0));
}

TEST_F(SubDevicesSetTest, RowsOfADeviceType)
{
    CMPA_SubDevicesSet set(&m_db);
    EXPECT_EQ(set.OpenByDeviceType("DE_BOAT"), 2);
    int nRows = 0;
    for (; !set.IsEOF(); set.MoveNext())
        ++nRows;
    EXPECT_EQ(nRows, 2);
    const int nFirst = set.GetFirstSubDeviceId("DE_BOAT");
    EXPECT_TRUE(nFirst == 70000 || nFirst == 70001);
    EXPECT_EQ(set.OpenByDeviceType("DE_NONE"), 0);
}

TEST_F(SubDevicesSetTest, DeviceOfASubDevice)
{
    CMPA_SubDevicesSet set(&m_db);
    EXPECT_EQ(set.GetDeviceIdOfSubDevice("SDE_PAIR"), 4);
    EXPECT_EQ(set.GetDeviceIdOfSubDeviceId(70001), 4);
    EXPECT_EQ(set.GetDeviceIdOfSubDevice("SDE_ORPHAN"), -1);
    EXPECT_EQ(set.GetDeviceIdOfSubDevice("SDE_NONE"), -1);
    EXPECT_EQ(set.GetDeviceIdOfSubDeviceId(1), -1);

    CMPA_DevicesSet devices(&m_db);
    EXPECT_EQ(devices.GetDeviceNameOfSubDevice("SDE_SOLO"), "Boat");
    EXPECT_EQ(devices.GetDeviceNameOfSubDevice("SDE_ORPHAN"), "");
}

} // namespace
