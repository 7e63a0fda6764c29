/*
 * Tests how the USB communication definitions turn attached adapters into device objects and take
 * them away again. A test plugs entries into a sysfs tree of its own; a refresh or a direct
 * device-change call then alters the device collection and sends broadcasts, which a recording
 * frame keeps for comparison. The model-B fixture adds a settings database with the ids and an
 * installed HID device list, so a refresh there also makes or deletes the HID device. The serial
 * lister, the sysfs root, the HID list and the settings pointer are set globally, so the fixtures
 * set them up first and reset them at the end.
 */
#include "device/CMOMVX_Communication.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "device/CCommWorker.h"
#include "device/CHIDDeviceList.h"
#include "model/BroadcastUpdate.h"
#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "model/CMORuntimeClasses.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/COleVariant.h"
#include "platform/devices/Ftd2xx.h"
#include "platform/devices/HidApi.h"
#include "session/CMOPerson.h"
#include "session/CPersonCommunication.h"
#include "tests/platform/base/TempConfigHome.h"
#include "tests/support/RecordingMainFrame.h"
#include "tests/support/SysfsUsbTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr WORD kFtdiVendor = 0x0403;
constexpr WORD kFtdiProduct = 0x6001;

// The configuration parts a definition works on, with the attached devices
// read from a sysfs test tree.
class DefinitionsTest : public ::testing::Test {
protected:
    DefinitionsTest()
    {
        // Both lookups point to the test tree before the definitions are reset, so the machine's
        // real USB devices do not get into the results. The lister keeps its own copy of the root
        // string because it outlives this constructor.
        CMOMVX_CommunicationFtdi::SetSysfsRoot(sysfs_.Root());
        const std::string root = sysfs_.Root();
        CMOMVX_Communication::SetSerialLister([root](WORD wVendorId, WORD wProductId, CStringArray& list) {
            return ListUsbSerialNumbers(wVendorId, wProductId, list, root.c_str());
        });
        communications_.ResetToDefaults(FALSE);
        // Drops whatever the reset may have sent, so that the tests compare only their own
        // broadcasts.
        frame_.broadcasts.clear();
    }
    ~DefinitionsTest() override
    {
        // The definitions go while the hooks still point to the test tree. The hooks are cleared
        // after that, because the tree itself is destroyed with the members once this body ends.
        communications_.RemoveAllChildren(FALSE);
        CMOMVX_Communication::SetSerialLister(nullptr);
        CMOMVX_CommunicationFtdi::SetSysfsRoot(nullptr);
    }

    CMOMVX_CommunicationFtdi* Ftdi() const
    {
        return dynamic_cast<CMOMVX_CommunicationFtdi*>(communications_.ChildAt(0));
    }

    // Keeps the order of the collection, so a comparison with it checks the order of insertion
    // too.
    std::vector<std::string> DeviceSerials() const
    {
        std::vector<std::string> serials;
        for (int i = 0; i < devices_.GetChildCount(); ++i) {
            if (auto* pDevice = dynamic_cast<CMOMVX_Device*>(devices_.ChildAt(i)))
                serials.push_back(pDevice->m_strSerialNumber.GetString());
        }
        return serials;
    }

    CMOMVX_Device* Device(int nIndex) const { return dynamic_cast<CMOMVX_Device*>(devices_.ChildAt(nIndex)); }

    // Members are built from top to bottom and destroyed in reverse, so the temporary
    // configuration folder is there before the other parts, and the devices outlive the
    // definitions that work on them.
    TempConfigHome home_;
    CSysfsUsbTree sysfs_;
    CMORuntimeClasses classes_;
    CRecordingMainFrame frame_;
    CMOMVX_Devices devices_;
    CMOMVX_Communications communications_;
};

TEST_F(DefinitionsTest, ResetMakesOneBoundDefinitionPerUsbType)
{
    ASSERT_EQ(communications_.GetChildCount(), 2);
    auto* pFtdi = dynamic_cast<CMOMVX_CommunicationFtdi*>(communications_.ChildAt(0));
    auto* pHid = dynamic_cast<CMOMVX_CommunicationHid*>(communications_.ChildAt(1));
    ASSERT_NE(pFtdi, nullptr);
    ASSERT_NE(pHid, nullptr);
    EXPECT_STREQ(pFtdi->GetName(), "USBTYPE_FTDI");
    EXPECT_STREQ(pHid->GetName(), "USBTYPE_HID");
    EXPECT_TRUE(pFtdi->IsDriverLoaded());
    EXPECT_TRUE(pHid->IsDriverLoaded());
    EXPECT_EQ(pFtdi->GetEnabled(), 1);

    CMOMVX_Device modelB;
    modelB.m_nUSBType = USBTYPE_HID;
    CMOMVX_Device modelA;
    modelA.m_nUSBType = USBTYPE_FTDI;
    EXPECT_EQ(pHid->IsOwnDevice(&modelB), 1);
    EXPECT_EQ(pHid->IsOwnDevice(&modelA), 0);
    // The FTDI definition accepts a HID device as well, so its answer cannot tell the two kinds
    // apart; only the HID definition turns the other kind down.
    EXPECT_EQ(pFtdi->IsOwnDevice(&modelB), 1);
}

TEST_F(DefinitionsTest, ARefreshTurnsAttachedAdaptersIntoDevicesOnceAndUnplugsThemInOneGo)
{
    sysfs_.Plug("1-1", kFtdiVendor, kFtdiProduct, "22000005", "ttyUSB0");
    sysfs_.Plug("1-2", kFtdiVendor, kFtdiProduct, "22000006", "ttyUSB1");
    // Outside every device-type range, and another product: no device.
    sysfs_.Plug("1-3", kFtdiVendor, kFtdiProduct, "12345678", "ttyUSB2");
    sysfs_.Plug("1-4", kFtdiVendor, 0x6010, "22000007", "ttyUSB3");

    // The result says that something changed, not how much: two devices are added and it is 1.
    EXPECT_EQ(communications_.RecheckDefinitions(TRUE), 1);
    ASSERT_EQ(DeviceSerials(), (std::vector<std::string>{"22000005", "22000006"}));
    const CMOMVX_Device* pDevice = Device(0);
    EXPECT_STREQ(pDevice->GetName(), "Zentrova (22000005)");
    EXPECT_EQ(pDevice->m_nUSBType, USBTYPE_FTDI);
    EXPECT_STREQ(pDevice->m_strDeviceType, "DE_ZENTROVA");
    EXPECT_EQ(pDevice->m_nDeviceID, 6);
    EXPECT_EQ(pDevice->m_nSerialNumber, 22000005);
    EXPECT_STREQ(pDevice->m_strDescription, "Zentrova");
    EXPECT_EQ(pDevice->m_dwVendorID, kFtdiVendor);
    EXPECT_EQ(pDevice->m_dwProductID, kFtdiProduct);
    EXPECT_EQ(pDevice->m_nPosition, -1);
    EXPECT_EQ(pDevice->m_dwColor, static_cast<DWORD>(-1));
    EXPECT_FALSE(pDevice->m_bIsCurrentDevice);
    // The port name comes from the driver's registry key.
    EXPECT_STREQ(pDevice->m_strComPort, "/dev/ttyUSB0");
    EXPECT_STREQ(Device(1)->m_strComPort, "/dev/ttyUSB1");

    const std::vector<int> added{CMOMVX_Communications::UpdDeviceAdded, CMOMVX_Communications::UpdDevicesChanged};
    std::vector<int> twice = added;
    // Each of the two adapters brings an added and a changed code, and the recheck adds one more
    // changed, which makes five.
    twice.insert(twice.end(), added.begin(), added.end());
    twice.push_back(CMOMVX_Communications::UpdDevicesChanged);   // the recheck's own
    EXPECT_EQ(frame_.BroadcastCodes(), twice);
    EXPECT_EQ(frame_.broadcasts[0].nValues[1], reinterpret_cast<INT_PTR>(Device(0)));

    // The same devices again: nothing changes, nothing is said.
    frame_.broadcasts.clear();
    // Clearing the broadcasts does not reset this counter, so it is compared with its value before
    // the call.
    const int nRefills = frame_.refills;
    EXPECT_EQ(communications_.RecheckDefinitions(TRUE), 0);
    EXPECT_EQ(frame_.refills, nRefills);
    EXPECT_TRUE(frame_.broadcasts.empty());
    EXPECT_EQ(DeviceSerials().size(), 2u);

    sysfs_.Unplug("1-1");
    sysfs_.Unplug("1-2");
    // Both devices go in a single refresh, so taking one out must not make it pass over the next.
    EXPECT_EQ(Ftdi()->RefreshDevices(TRUE), 1);
    EXPECT_TRUE(DeviceSerials().empty());
}

TEST_F(DefinitionsTest, ADeviceChangeOutsideTheDeviceTypesIsIgnoredBothWays)
{
    CMOMVX_CommunicationFtdi* pFtdi = Ftdi();
    // 0x8000 is the arrival event. The first call fails by its serial and the second by its
    // product; both have to fit a device type.
    EXPECT_EQ(pFtdi->OnDeviceChange(kFtdiVendor, kFtdiProduct, "30000000", nullptr, 0x8000, TRUE), 0);
    EXPECT_EQ(pFtdi->OnDeviceChange(kFtdiVendor, 0x6002, "22000005", nullptr, 0x8000, TRUE), 0);
    EXPECT_EQ(devices_.GetChildCount(), 0);
    EXPECT_TRUE(frame_.broadcasts.empty());

    // An arrival without its registry key keeps an empty port; another
    // arrival of the same bike replaces the object.
    ASSERT_EQ(pFtdi->OnDeviceChange(kFtdiVendor, kFtdiProduct, "22000009", nullptr, 0x8000, TRUE), 1);
    ASSERT_EQ(devices_.GetChildCount(), 1);
    const CMOMVX_Device* pFirst = Device(0);
    EXPECT_TRUE(pFirst->m_strComPort.IsEmpty());
    // Destroys the object that pFirst points to and puts in a new one, so the count stays 1 and
    // pFirst must not be used from here on.
    ASSERT_EQ(pFtdi->OnDeviceChange(kFtdiVendor, kFtdiProduct, "22000009", nullptr, 0x8000, TRUE), 1);
    ASSERT_EQ(devices_.GetChildCount(), 1);

    // Other events do nothing; a removal outside the ranges leaves the device.
    EXPECT_EQ(pFtdi->OnDeviceChange(kFtdiVendor, kFtdiProduct, "22000009", nullptr, 0x8001, TRUE), 0);
    EXPECT_EQ(pFtdi->OnDeviceChange(kFtdiVendor, 0x6002, "22000009", nullptr, 0x8004, TRUE), 0);
    EXPECT_EQ(devices_.GetChildCount(), 1);
    frame_.broadcasts.clear();
    // Returns 0 although the device goes, so the result of a removal tells nothing; the child
    // count and the last broadcast do.
    EXPECT_EQ(pFtdi->OnDeviceChange(kFtdiVendor, kFtdiProduct, "22000009", nullptr, 0x8004, TRUE), 0);
    EXPECT_EQ(devices_.GetChildCount(), 0);
    const std::vector<int> codes = frame_.BroadcastCodes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), CMOMVX_Communications::UpdDevicesChanged);
}

TEST_F(DefinitionsTest, PresenceIsTheListingNowIgnoringCase)
{
    sysfs_.Plug("1-1", kFtdiVendor, kFtdiProduct, "FT4ab21C", "ttyUSB0");
    EXPECT_EQ(communications_.IsDevicePresentAll(kFtdiVendor, kFtdiProduct, "ft4AB21c"), 1);
    // The whole serial is compared: FT4AB21 is only the beginning of the plugged one and does not
    // count.
    EXPECT_EQ(communications_.IsDevicePresentAll(kFtdiVendor, kFtdiProduct, "FT4AB21"), 0);
    EXPECT_EQ(communications_.IsDevicePresentAll(kFtdiVendor, 0x6010, "FT4AB21C"), 0);
    sysfs_.Unplug("1-1");
    // No refresh has run since the unplugging, so the answer comes from a new listing and not from
    // a remembered one.
    EXPECT_EQ(communications_.IsDevicePresentAll(kFtdiVendor, kFtdiProduct, "FT4AB21C"), 0);

    // The base definition knows no devices.
    CMOMVX_Communication base;
    EXPECT_EQ(base.IsDevicePresent(kFtdiVendor, kFtdiProduct, "FT4AB21C"), 0);
}

TEST_F(DefinitionsTest, AnUnboundDefinitionIgnoresRefreshes)
{
    sysfs_.Plug("1-1", kFtdiVendor, kFtdiProduct, "22000005", "ttyUSB0");
    CMOMVX_CommunicationFtdi unbound;   // never initialised
    EXPECT_EQ(unbound.RefreshDevices(TRUE), 0);
    EXPECT_EQ(devices_.GetChildCount(), 0);
    // Start lists once through the bound definitions.
    EXPECT_EQ(communications_.StartCommunications(nullptr), 1);
    EXPECT_EQ(devices_.GetChildCount(), 1);
}

// A main frame that starts another refresh while a device is being taken
// out, as a receiver of the removal could.
class CRefreshingFrame : public CRecordingMainFrame {
public:
    // Records first and calls back afterwards, so the codes of a nested refresh would stand behind
    // the removal that set it off. The callback is checked because calling an empty std::function
    // throws.
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override
    {
        CRecordingMainFrame::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
        if (nCode == UPD_DEVICE_REMOVED && onRemoved)
            onRemoved();
    }
    std::function<void()> onRemoved;
};

TEST_F(DefinitionsTest, ARefreshStartedDuringARefreshDoesNothing)
{
    sysfs_.Plug("1-1", kFtdiVendor, kFtdiProduct, "22000005", "ttyUSB0");
    ASSERT_EQ(Ftdi()->RefreshDevices(TRUE), 1);
    sysfs_.Unplug("1-1");
    std::vector<int> nested;
    {
        CRefreshingFrame frame;
        // Runs in the middle of the outer refresh. The nested call returns 0 and sends nothing, so
        // the codes below are the three of a single removal.
        frame.onRemoved = [&] { nested.push_back(Ftdi()->RefreshDevices(TRUE)); };
        EXPECT_EQ(Ftdi()->RefreshDevices(TRUE), 1);
        EXPECT_EQ(frame.BroadcastCodes(), (std::vector<int>{UPD_DEVICE_REMOVED, UPD_DEVICE_DELETING,
                                                            CMOMVX_Communications::UpdDevicesChanged}));
    }
    EXPECT_EQ(nested, std::vector<int>{0});
    EXPECT_EQ(devices_.GetChildCount(), 0);
    sysfs_.Plug("1-1", kFtdiVendor, kFtdiProduct, "22000005", "ttyUSB0");
    // The mark that a refresh is running has to be taken back at its end, or this call would
    // return 0 as well.
    EXPECT_EQ(Ftdi()->RefreshDevices(TRUE), 1) << "the next refresh runs again";
}

TEST_F(DefinitionsTest, APersonsWorkerEntryGoesThroughTheCollection)
{
    int worker = 0;
    communications_.SetWorker(25000001, reinterpret_cast<CCommWorker*>(&worker));
    ASSERT_NE(CPersonWorkerRegistry::Get(), nullptr);
    // No worker is entered for 25000002, so this call must leave the entry of 25000001 alone.
    CPersonWorkerRegistry::Get()->RemoveWorkerOfPerson(25000002);
    EXPECT_EQ(communications_.GetWorkerCount(), 1);
    CPersonWorkerRegistry::Get()->RemoveWorkerOfPerson(25000001);
    EXPECT_EQ(communications_.GetWorkerCount(), 0);
}

// --- Model B --------------------------------------------------------------------------

constexpr WORD kModelBVendor = 0x04D8;
// Has to match the text 0x0033 that CreateParameters stores, because the HID definition takes its
// ids from the settings.
constexpr WORD kModelBProduct = 0x0033;

// A monitored rider's communication whose worker the HID arrival re-registers.
class CWorkerHoldingCommunication : public CPersonCommunication, public CPersonWorkerAccess {
public:
    // Keeps the pointer without owning it, so the worker must live until the rider that holds this
    // object is gone.
    explicit CWorkerHoldingCommunication(CCommWorker* pWorker) : m_pWorker(pWorker) {}
    void SetDetaching() override {}
    void Close() override {}
    CCommWorker* GetCommWorker() const override { return m_pWorker; }

private:
    CCommWorker* m_pWorker;
};

// The model-B ids come from the settings store: a parameters file of its own.
class HidDefinitionTest : public DefinitionsTest {
protected:
    void SetUp() override
    {
        // The database classes throw exceptions by pointer, so the handler frees the object with
        // Delete after it has taken the text. FAIL leaves SetUp, and the test body is then not
        // run.
        try {
            CreateParameters();
        } catch (CException* e) {
            char text[256] = {};
            e->GetErrorMessage(text, sizeof text);
            e->Delete();
            FAIL() << text;
        }
        m_parameters = std::make_unique<CMPA_ParametersSet>(&m_database);
        // Kept so that TearDown can put it back; the pointer is global, while the set belongs to
        // this test.
        m_pPreviousParameters = g_pMPA_ParametersSet;
        g_pMPA_ParametersSet = m_parameters.get();

        // No simulated bike answers: the devices never open, which the
        // definitions do not wait for.
        MvxHidSetBackend(MvxHidCreateSimBackend(home_.Dir().c_str()));
        m_list.m_deviceTiming.nOpenAttempts = 1;
        m_list.m_deviceTiming.dwOpenSleep = 1;
        m_list.m_deviceTiming.nHandlePolls = 1;
        m_list.m_deviceTiming.dwHandlePoll = 1;
        CHIDDeviceList::Install(&m_list);
    }
    void CreateParameters()
    {
        m_database.Create((home_.Dir() + "/parameters.mvb").c_str());
        CDaoTableDef table(&m_database);
        table.Create("Parameters");
        table.CreateField("Name", dbText, 255);
        table.CreateField("Value", dbText, 255);
        table.CreateField("Values", dbLongBinary, 0);
        table.CreateField("Sort", dbInteger, 2);
        // The table is part of the database only after Append, so the rows are inserted later.
        table.Append();
        table.Close();
        for (const auto& [name, value] : {std::pair{CMOMVX_Devices::ModelBVendorIdSetting, "0x04D8"},
                                          std::pair{CMOMVX_Devices::ModelBProductIdSetting, "0x0033"}})
            m_database.Execute("INSERT INTO [Parameters] ([Name], [Value]) VALUES (?1, ?2)",
                               {COleVariant(name), COleVariant(value)});
    }
    void TearDown() override
    {
        // The list is uninstalled before it is emptied. The global pointer is put back before the
        // set it names is freed, and the database is closed last because the set works on it.
        CHIDDeviceList::Install(nullptr);
        // Each deletion moves the rest up, so taking index 0 until the count is 0 reaches every
        // device.
        while (m_list.GetCount() > 0)
            m_list.DeleteDevice(m_list.GetAt(0)->GetSerialNumber());
        MvxHidSetBackend(nullptr);
        g_pMPA_ParametersSet = m_pPreviousParameters;
        m_parameters.reset();
        m_database.Close();
    }

    CMOMVX_CommunicationHid* Hid() const
    {
        return dynamic_cast<CMOMVX_CommunicationHid*>(communications_.ChildAt(1));
    }

    CDaoDatabase m_database;
    std::unique_ptr<CMPA_ParametersSet> m_parameters;
    CMPA_ParametersSet* m_pPreviousParameters = nullptr;
    CHIDDeviceList m_list;
};

TEST_F(HidDefinitionTest, ARefreshMakesADeviceAndItsHidDeviceOnlyForKnownSerials)
{
    sysfs_.Plug("3-1", kModelBVendor, kModelBProduct, "25000001");
    sysfs_.Plug("3-2", kModelBVendor, kModelBProduct, "12345678");   // outside every range

    EXPECT_EQ(Hid()->RefreshDevices(TRUE), 1);
    ASSERT_EQ(m_list.GetCount(), 1);
    EXPECT_EQ(m_list.GetAt(0)->GetSerialNumber(), 25000001u);
    EXPECT_EQ(m_list.GetAt(0)->GetVendorId(), kModelBVendor);
    ASSERT_EQ(DeviceSerials(), std::vector<std::string>{"25000001"});
    const CMOMVX_Device* pDevice = Device(0);
    EXPECT_STREQ(pDevice->GetName(), "Zentrova modelB (25000001)");
    EXPECT_EQ(pDevice->m_nUSBType, USBTYPE_HID);
    EXPECT_STREQ(pDevice->m_strDeviceType, "DE_ZENTROVA_B");
    EXPECT_EQ(pDevice->m_nDeviceID, 20);
    EXPECT_TRUE(pDevice->m_strComPort.IsEmpty());
    // The FTDI definition saw the notice and left it alone.
    EXPECT_EQ(communications_.RecheckDefinitions(TRUE), 0);

    // Two model-B bikes, one pulled out: exactly its objects go.
    sysfs_.Plug("3-3", kModelBVendor, kModelBProduct, "25000002");
    EXPECT_EQ(Hid()->RefreshDevices(TRUE), 1);
    ASSERT_EQ(m_list.GetCount(), 2);
    sysfs_.Unplug("3-1");
    // The refresh finds the missing serial itself: 25000001 leaves both the device collection and
    // the HID list, and 25000002 stays in both.
    EXPECT_EQ(Hid()->RefreshDevices(TRUE), 1);
    EXPECT_EQ(DeviceSerials(), std::vector<std::string>{"25000002"});
    ASSERT_EQ(m_list.GetCount(), 1);
    EXPECT_EQ(m_list.GetAt(0)->GetSerialNumber(), 25000002u);
}

TEST_F(HidDefinitionTest, ABikePluggedInAgainReachesTheOpenMonitorsWorker)
{
    CMorvexObj root;
    CMorvexObj::SetTreeRoot(&root);
    CCommWorker worker;
    auto* pOther = new CMOPerson;   // another rider, not monitored
    // This rider has a device id but no communication, so its bike later gets a device and no
    // worker entry.
    pOther->m_strDeviceID = "25000009";
    root.InsertChild(pOther, -1, FALSE);
    auto* pRider = new CMOPerson;
    pRider->m_strDeviceID = "25000001";
    pRider->m_nDeviceSerialNumber = 25000001;
    pRider->SetComHelper(std::make_unique<CWorkerHoldingCommunication>(&worker));
    root.InsertChild(pRider, -1, FALSE);

    // The arrival has to find the rider of this serial in the object tree and enter that rider's
    // worker; the test itself never calls SetWorker.
    EXPECT_EQ(Hid()->OnDeviceChange(kModelBVendor, kModelBProduct, "25000001", nullptr, 0x8000, TRUE), 1);
    EXPECT_EQ(communications_.LookupWorker(25000001), &worker);

    // A bike no open monitor rides gets no entry.
    EXPECT_EQ(Hid()->OnDeviceChange(kModelBVendor, kModelBProduct, "25000009", nullptr, 0x8000, TRUE), 1);
    EXPECT_EQ(communications_.LookupWorker(25000009), nullptr);
    EXPECT_EQ(communications_.GetWorkerCount(), 1);

    // The riders must go while the collection and the worker are still alive, because their entry
    // is taken out with them. The tree root is cleared before root leaves its scope.
    root.RemoveAllChildren(FALSE);
    CMorvexObj::SetTreeRoot(nullptr);
    EXPECT_EQ(communications_.GetWorkerCount(), 0) << "the rider took its entry along";
}

TEST_F(HidDefinitionTest, WithoutTheModelBIdsTheHidDefinitionDoesNothing)
{
    // The rows are deleted after SetUp has built the parameters set, so the ids are missing when
    // the refresh asks for them. It must then make no device, although a bike with a valid serial
    // is plugged in.
    m_database.Execute("DELETE FROM [Parameters]");
    sysfs_.Plug("3-1", kModelBVendor, kModelBProduct, "25000001");
    EXPECT_EQ(Hid()->RefreshDevices(TRUE), 0);
    EXPECT_EQ(m_list.GetCount(), 0);
    EXPECT_EQ(devices_.GetChildCount(), 0);
}

}
