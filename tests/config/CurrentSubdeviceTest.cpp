/*
 * Checks what SetCurrentSubdevice changes: the global id and type key, the stored setting, the
 * window title and one broadcast through the main frame. The fixture opens the system databases
 * first and builds the tables on top of them, then takes both down in the opposite order. A last
 * test runs without any tables and shows that the change and its announcement do not depend on
 * them.
 */
#include "config/CurrentSubdevice.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_ParametersSet.h"
#include "model/MorvexGlobals.h"
#include "platform/dao/CDaoDatabase.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/RecordingMainFrame.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The current sub-device is program-wide: every test starts without one.
class CurrentSubdeviceReset {
public:
    // Clears the globals on construction and again on destruction, so values neither come in from
    // an earlier test nor leak into a later one.
    CurrentSubdeviceReset()
    {
        CurrentSubdeviceId = -1;
        CurrentSubdeviceTypeKey.Empty();
    }
    ~CurrentSubdeviceReset()
    {
        CurrentSubdeviceId = -1;
        CurrentSubdeviceTypeKey.Empty();
    }
};

class CurrentSubdeviceTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
    }
    void TearDown() override
    {
        // The tables go before the base class takes down the databases they were set up on.
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }
    CString StoredSetting() { return g_pMPA_ParametersSet->GetParameter("Morvex_CurrentSubdevice"); }

    CurrentSubdeviceReset m_reset;
    CRecordingMainFrame m_frame;
    std::unique_ptr<CMOTables> m_tables;
};

TEST_F(CurrentSubdeviceTest, ANewIdIsStoredKeptAndAnnouncedOnce)
{
    EXPECT_EQ(GetCurrentSubdeviceType(), "");

    SetCurrentSubdevice(28, TRUE);

    EXPECT_EQ(CurrentSubdeviceId, 28);
    EXPECT_EQ(StoredSetting(), "28");
    // One row gives two different keys: the type of the sub-device, which is kept in the global,
    // and the type of its device, which is looked up.
    EXPECT_EQ(CurrentSubdeviceTypeKey, "SDE_ZENTROVA_B");
    EXPECT_EQ(GetCurrentSubdeviceType(), "DE_ZENTROVA_B");
    EXPECT_EQ(m_frame.titleUpdates, 1);
    ASSERT_EQ(m_frame.broadcasts.size(), 1u);
    EXPECT_EQ(m_frame.broadcasts[0].nCode, UPD_DATABASE_CHANGED);
    // The broadcast carries nothing but its code; receivers have to read the new id themselves.
    for (INT_PTR nValue : m_frame.broadcasts[0].nValues)
        EXPECT_EQ(nValue, 0);
    // One begin and one end: the wait cursor must not be left on.
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::BeginWaitCursor).size(), 1u);
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::EndWaitCursor).size(), 1u);

    // The same id again: neither the setting nor anyone hears of it.
    g_pMOTablesMorvexParameters->GetDatabase()->Execute(
        "UPDATE [Parameters] SET [Value] = '99' WHERE [Name] = 'Morvex_CurrentSubdevice'");
    // The setting was changed to 99 behind the function's back, so a second store would show up as
    // 28.
    SetCurrentSubdevice(28, TRUE);
    EXPECT_EQ(StoredSetting(), "99");
    EXPECT_EQ(m_frame.broadcasts.size(), 1u);
    EXPECT_EQ(m_frame.titleUpdates, 1);

    // The device type is read from the table on every call.
    g_pMOTablesMorvexParameters->GetDatabase()->Execute(
        "UPDATE [SUBDEVICES] SET [DeviceType] = 'DE_OTHER' WHERE [ID] = 28");
    EXPECT_EQ(GetCurrentSubdeviceType(), "DE_OTHER");
}

TEST_F(CurrentSubdeviceTest, AnIdWithoutARowLeavesTheKeysEmpty)
{
    SetCurrentSubdevice(3, FALSE);
    // A known id comes first, so that the empty key after id 42 proves it was cleared rather than
    // never set.
    ASSERT_EQ(CurrentSubdeviceTypeKey, "SDE_ZENTROVA");

    SetCurrentSubdevice(42, FALSE);
    EXPECT_EQ(StoredSetting(), "42");
    EXPECT_EQ(CurrentSubdeviceTypeKey, "");
    EXPECT_EQ(GetCurrentSubdeviceType(), "");

    // Even -1 is a change like any other here: it is stored as text and announced, which makes
    // three broadcasts for three calls.
    SetCurrentSubdevice(-1, FALSE);
    EXPECT_EQ(StoredSetting(), "-1");
    EXPECT_EQ(GetCurrentSubdeviceType(), "");
    EXPECT_EQ(m_frame.BroadcastCodes(), (std::vector<int>{UPD_DATABASE_CHANGED, UPD_DATABASE_CHANGED,
                                                          UPD_DATABASE_CHANGED}));
}

TEST(CurrentSubdeviceWithoutTablesTest, StillChangesAndAnnounces)
{
    CurrentSubdeviceReset reset;
    CRecordingMainFrame frame;
    // A precondition: this test has no fixture, so no parameters set may be left over from another
    // one.
    ASSERT_EQ(g_pMPA_ParametersSet, nullptr);

    SetCurrentSubdevice(3, TRUE);

    EXPECT_EQ(CurrentSubdeviceId, 3);
    EXPECT_EQ(CurrentSubdeviceTypeKey, "");
    EXPECT_EQ(GetCurrentSubdeviceType(), "");
    EXPECT_EQ(frame.titleUpdates, 1);
    EXPECT_EQ(frame.BroadcastCodes(), std::vector<int>{UPD_DATABASE_CHANGED});
}

} // namespace
