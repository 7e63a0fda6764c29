/*
 * Tests the device list from its static type table, which maps serial ranges and USB ids to device
 * types, up to the removal of a device whose worker thread may still be running. Devices come from
 * MakeDevice as raw pointers and pass to the list with InsertChild, which then frees them on
 * removal or with the tree. A worker receives the device's sync object, with its stop event and
 * mutex, and this is shared so that it can outlive the device. The settings tests write rows to
 * the Parameters table and check that the locked devices and the model-B ids are read from there.
 */
#include "config/CMOMVX_Devices.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "model/CMOID.h"
#include "platform/base/CSingleLock.h"
#include "platform/dao/CDaoDatabase.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/RecordingGridAccess.h"
#include "tests/support/RecordingMainFrame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The caller owns the result until it goes into a list or a unique_ptr. atoi stops at the first
// character that is no digit, so "22000010a" keeps its letter in the text field while the numeric
// field becomes 22000010.
CMOMVX_Device* MakeDevice(LPCTSTR lpszSerial, DWORD dwVendorId = 0x0403, DWORD dwProductId = 0x6001)
{
    auto* pDevice = new CMOMVX_Device;
    pDevice->m_strSerialNumber = lpszSerial;
    pDevice->m_nSerialNumber = std::atoi(lpszSerial);
    pDevice->m_dwVendorID = dwVendorId;
    pDevice->m_dwProductID = dwProductId;
    return pDevice;
}

// Makes a tree handle out of a small number. It serves for comparison alone and points to nothing.
HTREEITEM Item(int n)
{
    return reinterpret_cast<HTREEITEM>(static_cast<INT_PTR>(n));
}

// --- Device-type table ------------------------------------------------------------

TEST(DeviceTypeTableTest, MatchDeviceTypeHoldsToTheSerialRangeIdsAndMask)
{
    struct Case {
        DWORD serial;
        WORD vendor;
        WORD product;
        DWORD mask;
        BOOL expected;
    };
    // The range is 22000001 to 23000000 with both ends included, and the cases sit on each end and
    // one step outside it. The mask passes when it contains the row's USB type, so FTDI | HID
    // matches an FTDI row. In the last case -22000001 wraps to 4272967295 as a DWORD.
    const Case cases[] = {
        {22000001, 0x0403, 0x6001, USBTYPE_FTDI, TRUE},
        {23000000, 0x0403, 0x6001, USBTYPE_FTDI, TRUE},
        {22000000, 0x0403, 0x6001, USBTYPE_FTDI, FALSE},
        {23000001, 0x0403, 0x6001, USBTYPE_FTDI, FALSE},
        {22000001, 0x0403, 0x6001, USBTYPE_HID, FALSE},
        {22000001, 0x0403, 0x6001, USBTYPE_FTDI | USBTYPE_HID, TRUE},
        {22000001, 0x0404, 0x6001, USBTYPE_FTDI, FALSE},
        {22000001, 0x0403, 0x6002, USBTYPE_FTDI, FALSE},
        // A serial read as a negative number is far above every range.
        {static_cast<DWORD>(-22000001), 0x0403, 0x6001, USBTYPE_FTDI, FALSE},
    };
    // Several cases share serial 22000001, so the message prints the mask as well.
    for (const Case& c : cases)
        EXPECT_EQ(MatchDeviceType(c.serial, c.vendor, c.product, c.mask), c.expected) << c.serial << " mask " << c.mask;
}

TEST(DeviceTypeTableTest, LookupsByKeyAnswerTheRowOrTheirNotFoundValue)
{
    // Keys are compared without regard to case. An unknown key and a null key both answer -1.
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeNumber("DE_ZENTROVA"), 6);
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeNumber("de_zentrova_b"), 20);
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeNumber("DE_OTHER"), -1);
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeNumber(nullptr), -1);
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeVendorId("de_Zentrova"), 0x0403);
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeProductId("DE_ZENTROVA"), 0x6001);
    // The ids use 0xFFFF for "not found", unlike the type number with its -1.
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeVendorId("DE_OTHER"), 0xFFFF);
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeProductId("DE_OTHER"), 0xFFFF);

    // The picture is no plain offset from the state: state 3 gives 2302 and state 7 gives 2305.
    // States 0 and 8 lie just outside the accepted range and give -1, as an unknown key does.
    EXPECT_EQ(CMOMVX_Devices::GetDeviceStatePicture("DE_ZENTROVA", 3), 2302);
    EXPECT_EQ(CMOMVX_Devices::GetDeviceStatePicture("DE_ZENTROVA", 7), 2305);
    EXPECT_EQ(CMOMVX_Devices::GetDeviceStatePicture("de_zentrova_b", 1), 2295);
    EXPECT_EQ(CMOMVX_Devices::GetDeviceStatePicture("DE_ZENTROVA", 0), -1);
    EXPECT_EQ(CMOMVX_Devices::GetDeviceStatePicture("DE_ZENTROVA", 8), -1);
    EXPECT_EQ(CMOMVX_Devices::GetDeviceStatePicture("DE_OTHER", 3), -1);
}

TEST(DeviceTypeTableTest, LookupsBySerialAndByIdsAnswerKeyAndShortName)
{
    // The serials test the range borders: 23000000 is the last of the first row, 25000001 and
    // 26000000 are the first and last of the second. 24000000 falls into the gap between the rows
    // and 26000001 just past the end, and both give an empty text.
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeKeyBySerial(23000000), "DE_ZENTROVA");
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeKeyBySerial(25000001), "DE_ZENTROVA_B");
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeNameBySerial(26000000), "Zentrova modelB");
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeKeyBySerial(24000000), "");
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeNameBySerial(26000001), "");

    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeKeyByIds(0x0403, 0x6001), "DE_ZENTROVA");
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeNameByIds(0x0403, 0x6001), "Zentrova");
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeKeyByIds(0x0403, 0x6002), "");

    MorvexDeviceTypeRow row{};
    ASSERT_TRUE(CMOMVX_Devices::GetDeviceTypeRow(0, row));
    EXPECT_STREQ(row.LongName, "Zentrova model A");
    EXPECT_EQ(row.PictureId, 2269);
    // Index 2 is already past the last row; the call reports this by its result.
    EXPECT_FALSE(CMOMVX_Devices::GetDeviceTypeRow(2, row));
}

TEST(DeviceTypeTableTest, ModelBWithoutItsIdSettingsMatchesNoIds)
{
    // No settings store open: the model-B ids are unknown, and no pair of
    // ids (0xFFFF included) reaches the row.
    ASSERT_EQ(g_pMPA_ParametersSet, nullptr);
    // 0xFFFF is the answer for an unknown id here and must not be mistaken for an id that a caller
    // could match.
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeVendorId("DE_ZENTROVA_B"), 0xFFFF);
    // The serial is inside the model-B range and HID is the row's type, so the ids alone can
    // refuse the match.
    EXPECT_FALSE(MatchDeviceType(25000001, 0xFFFF, 0xFFFF, USBTYPE_HID));
    EXPECT_FALSE(MatchDeviceType(25000001, 0, 0, USBTYPE_HID));
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeKeyByIds(0xFFFF, 0xFFFF), "");
}

// --- Device object ---------------------------------------------------------------

TEST(DeviceTest, MatchesItsIdentifierByNameIgnoringCaseAndBothIds)
{
    // The stored vendor id 0x10403 has a bit above the low 16; cut to 16 bits it is 0x0403, the
    // value the identifiers below use.
    std::unique_ptr<CMOMVX_Device> pDevice(MakeDevice("22000042A", 0x10403, 0x6001));
    // Only the low 16 bits of the stored ids count.
    const CMOID_MVX_Device sameNameOtherCase("22000042a", 0x0403, 0x6001);
    // An empty name in the identifier matches any serial, but the two ids are still compared, as
    // otherProduct shows.
    const CMOID_MVX_Device anyName("", 0x0403, 0x6001);
    const CMOID_MVX_Device otherName("22000043", 0x0403, 0x6001);
    const CMOID_MVX_Device otherProduct("", 0x0403, 0x6002);
    // This plain identifier carries neither a serial nor USB ids and still matches.
    const CMOID typeRange(2200, 1);
    // Carries the same text as the device's serial but is an identifier of another class, so the
    // text must not be enough.
    const CMOID_MVX_DashboardsSet otherClass(1, "22000042A");
    EXPECT_TRUE(pDevice->Matches(&sameNameOtherCase));
    EXPECT_TRUE(pDevice->Matches(&anyName));
    EXPECT_FALSE(pDevice->Matches(&otherName));
    EXPECT_FALSE(pDevice->Matches(&otherProduct));
    EXPECT_TRUE(pDevice->Matches(&typeRange));
    EXPECT_FALSE(pDevice->Matches(&otherClass));
}

TEST(DeviceTest, CopyValuesCopiesTheFieldsButKeepsItsOwnMutex)
{
    std::unique_ptr<CMOMVX_Device> pSource(MakeDevice("25000007", 0x1234, 0x5678));
    pSource->SetName("Bike 7");
    pSource->m_nPosition = 3;
    pSource->m_strUserName = "anna";
    pSource->m_strLastName = "Berg";
    pSource->m_strFirstName = "Anna";
    pSource->m_nPersonID = 17;
    pSource->m_dwColor = 0xFF102030;
    pSource->m_wPort = 4;
    pSource->m_strDescription = "lane bike";
    pSource->m_strComPort = "COM4";
    pSource->m_strDeviceType = "DE_ZENTROVA_B";
    pSource->m_nDeviceID = 20;
    pSource->m_bIsCurrentDevice = TRUE;
    // A new device starts enabled and selected, so FALSE in both flags reveals a copy that leaves
    // them out.
    pSource->m_bEnabled = FALSE;
    pSource->m_bSelected = FALSE;
    pSource->m_nAutonumber = 9;
    pSource->m_nUSBType = USBTYPE_HID;
    pSource->m_nVersion = 112;
    pSource->m_strManufacturer = "Maker";
    pSource->m_strManufacturerID = "M-1";

    CMOMVX_Device copy;
    EXPECT_EQ(copy.CopyValues(pSource.get()), 1);
    EXPECT_EQ(copy.GetName(), "Bike 7");
    EXPECT_EQ(copy.m_nPosition, 3);
    EXPECT_EQ(copy.m_strUserName, "anna");
    EXPECT_EQ(copy.m_strLastName, "Berg");
    EXPECT_EQ(copy.m_strFirstName, "Anna");
    EXPECT_EQ(copy.m_nPersonID, 17);
    EXPECT_EQ(copy.m_dwColor, 0xFF102030u);
    EXPECT_EQ(copy.m_wPort, 4);
    EXPECT_EQ(copy.m_strSerialNumber, "25000007");
    EXPECT_EQ(copy.m_nSerialNumber, 25000007);
    EXPECT_EQ(copy.m_strDescription, "lane bike");
    EXPECT_EQ(copy.m_strComPort, "COM4");
    EXPECT_EQ(copy.m_strDeviceType, "DE_ZENTROVA_B");
    EXPECT_EQ(copy.m_nDeviceID, 20);
    EXPECT_TRUE(copy.m_bIsCurrentDevice);
    EXPECT_FALSE(copy.m_bEnabled);
    EXPECT_FALSE(copy.m_bSelected);
    EXPECT_EQ(copy.m_nAutonumber, 9);
    EXPECT_EQ(copy.m_nUSBType, USBTYPE_HID);
    EXPECT_EQ(copy.m_nVersion, 112);
    EXPECT_EQ(copy.m_dwVendorID, 0x1234u);
    EXPECT_EQ(copy.m_dwProductID, 0x5678u);
    EXPECT_EQ(copy.m_strManufacturer, "Maker");
    EXPECT_EQ(copy.m_strManufacturerID, "M-1");
    // The addresses are compared because a shared mutex would tie the locking of the two devices
    // together.
    EXPECT_NE(&copy.GetMutex(), &pSource->GetMutex());
}

TEST(DeviceTest, FillPropertyGridAddsOneReadOnlyRowPerFieldInOrder)
{
    CRecordingGridAccess grid;
    CMorvexObj::SetPropertyGridAccess(&grid);
    std::unique_ptr<CMOMVX_Device> pDevice(MakeDevice("22000005", 0x0403, 0x6001));
    pDevice->m_strDeviceType = "DE_ZENTROVA";
    pDevice->m_dwColor = 255;
    pDevice->FillPropertyGrid(reinterpret_cast<CMFCPropertyGridCtrl*>(&grid));
    // Cleared before the local recorder dies, since the access pointer is static.
    CMorvexObj::SetPropertyGridAccess(nullptr);

    // Fields the test doesn't set show their starting values, such as Position and Autonumber -1
    // and Enabled and Selected 1. SerialNumber is expected twice, and MakeDevice fills both the
    // text and the numeric serial. The ids appear in hex and decimal: 0x0403 is 4 * 256 + 3 =
    // 1027.
    const std::vector<std::string> expected = {
        "group Morvex object: CMOMVX_Device",
        "row Position=-1 (under first) ro",
        "row UserName= (under first) ro",
        "row LastName= (under first) ro",
        "row FirstName= (under first) ro",
        "row PersonID=0 (under first) ro",
        "row Color=255 (under first) ro",
        "row DeviceType=DE_ZENTROVA (under first) ro",
        "row SerialNumber=22000005 (under first) ro",
        "row SerialNumber=22000005 (under first) ro",
        "row Description= (under first) ro",
        "row ComPort= (under first) ro",
        "row DeviceID=0 (under first) ro",
        "row Port=0 (under first) ro",
        "row IsCurrentDevice=0 (under first) ro",
        "row Enabled=1 (under first) ro",
        "row Selected=1 (under first) ro",
        "row Autonumber=-1 (under first) ro",
        "row USBType=0 (under first) ro",
        "row Version=0 (under first) ro",
        "row VendorID=0x0403 (1027) (under first) ro",
        "row ProductID=0x6001 (24577) (under first) ro",
        "row Manufacturer= (under first) ro",
        "row ManufacturerID= (under first) ro",
        "expand",
    };
    EXPECT_EQ(grid.calls, expected);
}

TEST(DeviceTest, LoadMarksTheDeviceLoadedAndUnmodified)
{
    CMOMVX_Device device;
    // Marked as modified first, so that the last check proves Load cleared the mark.
    device.SetModified(TRUE, FALSE, FALSE);
    device.Load(-1);
    EXPECT_TRUE(device.TestFlags(CMOMVX_Device::FLAG_LOADED));
    EXPECT_FALSE(device.IsModified(TRUE));
}

// --- List operations --------------------------------------------------------------

class DevicesListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Inserting at -1 appends, and the tests rely on this when they address the devices as 0,
        // 1 and 2 in this order.
        m_devices.InsertChild(MakeDevice("22000001"), -1, FALSE);
        m_devices.InsertChild(MakeDevice("22000002"), -1, FALSE);
        m_devices.InsertChild(MakeDevice("25000003", 0x04D8, 0x0033), -1, FALSE);
    }
    // The cast is not checked. It holds for the children from SetUp, but not for the plain
    // CMorvexObj that one test appends at index 3.
    CMOMVX_Device* Device(int n) { return static_cast<CMOMVX_Device*>(m_devices.ChildAt(n)); }

    CMOMVX_Devices m_devices;
};

TEST_F(DevicesListTest, CountsDevicesAtAnyDepth)
{
    EXPECT_EQ(g_pMOMVX_Devices, &m_devices);
    // This device hangs below another device, so a count of the direct children alone would miss
    // it.
    Device(2)->InsertChild(MakeDevice("25000004"), -1, FALSE);
    // A plain object is no device and must not be counted: three direct devices and one nested
    // make 4.
    m_devices.InsertChild(new CMorvexObj(2205), -1, FALSE);
    EXPECT_EQ(m_devices.GetDeviceCount(), 4);
}

TEST_F(DevicesListTest, CurrentMarksFollowMarkCurrentDevice)
{
    EXPECT_EQ(m_devices.GetSelectedDevice(), nullptr);

    // FALSE adds a mark and leaves the others; TRUE, used further down, clears the other marks
    // first.
    m_devices.MarkCurrentDevice("25000003", FALSE);
    m_devices.MarkCurrentDevice("22000002", FALSE);
    // Both are current; the earlier child answers.
    EXPECT_TRUE(Device(2)->m_bIsCurrentDevice);
    EXPECT_EQ(m_devices.GetSelectedDevice(), Device(1));

    m_devices.MarkCurrentDevice("25000003", TRUE);
    EXPECT_FALSE(Device(1)->m_bIsCurrentDevice);
    EXPECT_EQ(m_devices.GetSelectedDevice(), Device(2));

    // The serial text is compared exactly.
    Device(0)->m_strSerialNumber = "A22000001";
    // No serial equals this text, yet TRUE still removes the mark from the third device, so no
    // current device is left.
    m_devices.MarkCurrentDevice("a22000001", TRUE);
    EXPECT_EQ(m_devices.GetSelectedDevice(), nullptr);

    // Marks a device again, so that UnselectAllDevices has something to clear.
    m_devices.MarkCurrentDevice("A22000001", FALSE);
    m_devices.UnselectAllDevices();
    EXPECT_EQ(m_devices.GetSelectedDevice(), nullptr);
}

TEST_F(DevicesListTest, FindDeviceByConnectionComparesTheNumericSerial)
{
    // The number is compared with the numeric serial that MakeDevice parsed from the text.
    EXPECT_EQ(m_devices.FindDeviceByConnection(25000003), Device(2));
    EXPECT_EQ(m_devices.FindDeviceByConnection(25000005), nullptr);
}

TEST_F(DevicesListTest, ClearDeviceUsersEmptiesThePersonAndDisables)
{
    for (int i = 0; i < 3; ++i) {
        // The person ids 10 to 12 differ from the cleared value 0, so a device that was passed
        // over shows up.
        Device(i)->m_nPersonID = 10 + i;
        Device(i)->m_strUserName = "user";
        Device(i)->m_strLastName = "Last";
        Device(i)->m_strFirstName = "First";
    }
    m_devices.ClearDeviceUsers();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Device(i)->m_nPersonID, 0);
        EXPECT_TRUE(Device(i)->m_strUserName.IsEmpty());
        EXPECT_TRUE(Device(i)->m_strLastName.IsEmpty());
        EXPECT_TRUE(Device(i)->m_strFirstName.IsEmpty());
        // Devices start enabled, so FALSE here is the work of ClearDeviceUsers.
        EXPECT_FALSE(Device(i)->m_bEnabled);
    }
}

// --- Removal and the worker -------------------------------------------------------

// A worker that ends on the stop event and says so last.
class StopEventWorker : public CMOMVX_DeviceWorker {
public:
    // The flag is shared with the test, which reads it after the worker and its device are gone.
    explicit StopEventWorker(std::shared_ptr<std::atomic<bool>> pEnded) : m_pEnded(std::move(pEnded)) {}
    UINT Run(CMOMVX_DeviceSync& sync) override
    {
        // The wait has no time limit and comes before the flag is set, so a flag that reads true
        // means the worker got past the wait and was about to return.
        WaitForSingleObject(sync.m_stopEvent, INFINITE);
        *m_pEnded = true;
        return 7;
    }

private:
    std::shared_ptr<std::atomic<bool>> m_pEnded;
};

// A worker that ignores the stop event and waits for the device's mutex.
class MutexWorker : public CMOMVX_DeviceWorker {
public:
    // The event handle is borrowed: its owner has to keep the event alive until the worker has
    // ended.
    MutexWorker(std::shared_ptr<std::atomic<DWORD>> pResult, HANDLE hStarted)
        : m_pResult(std::move(pResult)), m_hStarted(hStarted)
    {
    }
    UINT Run(CMOMVX_DeviceSync& sync) override
    {
        // Signalled before the wait below, which blocks while the test holds the mutex; signalled
        // later, the test would wait for it in vain.
        SetEvent(m_hStarted);
        // The result is kept and handed to the test, and the mutex is released only if it was
        // really obtained, because a thread may not release a mutex it doesn't own.
        const DWORD dwResult = WaitForSingleObject(sync.m_mutex, INFINITE);
        if (dwResult == WAIT_OBJECT_0)
            sync.m_mutex.Unlock();
        *m_pResult = dwResult;
        return 0;
    }

private:
    std::shared_ptr<std::atomic<DWORD>> m_pResult;
    HANDLE m_hStarted;
};

// Tells whether the worker had ended when the device was freed.
class WatchedDevice : public CMOMVX_Device {
public:
    // bEndedAtFree is held by reference, so the test's variable has to outlive the device.
    WatchedDevice(std::shared_ptr<std::atomic<bool>> pWorkerEnded, bool& bEndedAtFree)
        : m_pWorkerEnded(std::move(pWorkerEnded)), m_bEndedAtFree(bEndedAtFree)
    {
    }
    // Runs before the destructor of CMOMVX_Device, so a worker stopped only by that destructor
    // would still read as not ended here.
    ~WatchedDevice() override { m_bEndedAtFree = *m_pWorkerEnded; }

private:
    std::shared_ptr<std::atomic<bool>> m_pWorkerEnded;
    bool& m_bEndedAtFree;
};

// m_frame is declared first and so destroyed last, which means the frame still exists while the
// list is being destroyed.
class RemoveDeviceTest : public ::testing::Test {
protected:
    CRecordingMainFrame m_frame;
    CMOMVX_Devices m_devices;
};

TEST_F(RemoveDeviceTest, BroadcastsRemovedThenDeletingAndFreesTheDeviceAfterItsWorkerEnded)
{
    auto pEnded = std::make_shared<std::atomic<bool>>(false);
    bool bEndedAtFree = false;
    // Built by hand because MakeDevice creates plain devices. The list takes it over with
    // InsertChild, so the test must not delete it.
    auto* pDevice = new WatchedDevice(pEnded, bEndedAtFree);
    pDevice->m_strSerialNumber = "22000010";
    pDevice->m_dwVendorID = 0x0403;
    pDevice->m_dwProductID = 0x6001;
    m_devices.InsertChild(MakeDevice("22000011"), -1, FALSE);
    m_devices.InsertChild(pDevice, -1, FALSE);
    pDevice->SetTreeItem(Item(77)); // as a tree fill gives it
    ASSERT_TRUE(pDevice->StartWorker(std::make_unique<StopEventWorker>(pEnded)));
    // A device has one worker at a time; a second start is refused while the first still waits for
    // its stop event.
    EXPECT_FALSE(pDevice->StartWorker(std::make_unique<StopEventWorker>(pEnded)));

    EXPECT_TRUE(m_devices.RemoveConnectedDevice("22000010", 0x0403, 0x6001));

    ASSERT_EQ(m_frame.broadcasts.size(), 2u);
    EXPECT_EQ(m_frame.broadcasts[0].nCode, UPD_DEVICE_REMOVED);
    EXPECT_EQ(m_frame.broadcasts[1].nCode, UPD_DEVICE_DELETING);
    // pDevice has been freed by now, so only its address is compared and nothing is read through
    // it.
    for (const auto& b : m_frame.broadcasts) {
        EXPECT_EQ(b.nValues[0], 0);
        EXPECT_EQ(b.nValues[1], reinterpret_cast<INT_PTR>(pDevice));
    }
    EXPECT_EQ(m_frame.deletedItems, std::vector<HTREEITEM>{Item(77)});
    EXPECT_TRUE(bEndedAtFree);
    ASSERT_EQ(m_devices.GetChildCount(), 1);
    EXPECT_EQ(static_cast<CMOMVX_Device*>(m_devices.ChildAt(0))->m_strSerialNumber, "22000011");
}

TEST_F(RemoveDeviceTest, NeedsSerialIgnoringCaseAndBothIds)
{
    m_devices.InsertChild(MakeDevice("22000010a"), -1, FALSE);

    EXPECT_FALSE(m_devices.RemoveConnectedDevice("22000010a", 0x0403, 0x6002));
    // The numeric serial of the device is also 22000010, so this refusal shows that the text
    // decides.
    EXPECT_FALSE(m_devices.RemoveConnectedDevice("22000010", 0x0403, 0x6001));
    // A failed search must not announce anything to the views.
    EXPECT_TRUE(m_frame.broadcasts.empty());
    EXPECT_EQ(m_devices.GetChildCount(), 1);

    // A device without a tree item leaves the tree view alone.
    EXPECT_TRUE(m_devices.RemoveConnectedDevice("22000010A", 0x0403, 0x6001));
    EXPECT_TRUE(m_frame.deletedItems.empty());
    EXPECT_EQ(m_devices.GetChildCount(), 0);
    // The list mutex was given back.
    CSingleLock lock(&m_devices.GetListMutex());
    EXPECT_TRUE(lock.Lock(0));
}

TEST_F(RemoveDeviceTest, AWorkerThatOutlivesTheStopKeepsTheMutexItWaitsOn)
{
    // Starts as WAIT_FAILED, so WAIT_OBJECT_0 at the end can only come from the worker.
    auto pResult = std::make_shared<std::atomic<DWORD>>(WAIT_FAILED);
    // Not signalled at the start and with manual reset, so it stays set once the worker has
    // signalled it.
    CEvent started(FALSE, TRUE);
    CMOMVX_Device* pDevice = MakeDevice("22000010");
    // With a timeout of 0 the removal doesn't wait for the worker. This forces the case in which
    // the device is freed while the thread still runs.
    pDevice->SetWorkerStopTimeout(0);
    m_devices.InsertChild(pDevice, -1, FALSE);
    // Both pointers are taken now because the device is gone after the removal. They keep the sync
    // object and the mutex alive for the test itself.
    const std::shared_ptr<CMOMVX_DeviceSync> pSync = pDevice->ShareSync();
    const std::shared_ptr<CMutex> pMutex = pDevice->ShareMutex();

    // Held here, so the worker blocks on it, stop event or not.
    CSingleLock held(pMutex.get(), TRUE);
    ASSERT_TRUE(pDevice->StartWorker(std::make_unique<MutexWorker>(pResult, started)));
    // Past this point the worker is inside Run, so the removal below meets a running thread and
    // not one about to start.
    ASSERT_EQ(WaitForSingleObject(started, INFINITE), WAIT_OBJECT_0);
    // Read through the sync object, since the test needs the handle after the device has been
    // freed.
    const HANDLE hWorker = pSync->GetWorkerHandle();

    EXPECT_TRUE(m_devices.RemoveConnectedDevice("22000010", 0x0403, 0x6001));
    EXPECT_EQ(m_devices.GetChildCount(), 0);
    // A zero wait that times out means the thread is still alive although its device is gone.
    EXPECT_EQ(WaitForSingleObject(hWorker, 0), WAIT_TIMEOUT);

    // The device is gone; the mutex it shared is not, and the worker gets it.
    held.Unlock();
    // Waiting for the end also keeps the local event valid for as long as the worker might use it.
    ASSERT_EQ(WaitForSingleObject(hWorker, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(pResult->load(), WAIT_OBJECT_0);
}

TEST(DeviceWorkerTest, DestroyingTheTreeStopsEveryWorker)
{
    auto pEnded = std::make_shared<std::atomic<bool>>(false);
    {
        // The inner block ends the list's life while the worker still waits. The flag is shared,
        // so it can be checked after the device and the worker are gone.
        CMOMVX_Devices devices;
        CMOMVX_Device* pDevice = MakeDevice("22000010");
        devices.InsertChild(pDevice, -1, FALSE);
        ASSERT_TRUE(pDevice->StartWorker(std::make_unique<StopEventWorker>(pEnded)));
    }
    EXPECT_TRUE(*pEnded);
    EXPECT_EQ(g_pMOMVX_Devices, nullptr);
}

TEST(DeviceWorkerTest, StopWorkerJoinsAndAllowsANewWorker)
{
    auto pEnded = std::make_shared<std::atomic<bool>>(false);
    CMOMVX_Device device;
    // Stopping a device without a worker counts as success.
    EXPECT_TRUE(device.StopWorker());
    ASSERT_TRUE(device.StartWorker(std::make_unique<StopEventWorker>(pEnded)));
    EXPECT_TRUE(device.HasWorker());
    EXPECT_TRUE(device.StopWorker());
    // The flag can be read at once because StopWorker returned success only after the thread had
    // ended.
    EXPECT_TRUE(*pEnded);
    EXPECT_FALSE(device.HasWorker());

    // A new worker starts with the stop event reset.
    *pEnded = false;
    ASSERT_TRUE(device.StartWorker(std::make_unique<StopEventWorker>(pEnded)));
    // A zero wait tests the event without blocking. Were it still set from the first stop, the new
    // worker would end at once.
    EXPECT_EQ(WaitForSingleObject(device.ShareSync()->m_stopEvent, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(device.StopWorker());
    EXPECT_TRUE(*pEnded);
}

// --- With the settings store --------------------------------------------------------

class DevicesSettingsTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
    }
    void TearDown() override
    {
        // The tables are released before the base class closes the databases below them.
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }
    void SetSetting(LPCTSTR lpszName, LPCTSTR lpszValue)
    {
        CDaoDatabase* pDatabase = g_pMOTablesMorvexParameters->GetDatabase();
        // The old row is deleted first, so a name has a single value and a test can set the same
        // name repeatedly.
        pDatabase->Execute("DELETE FROM [Parameters] WHERE [Name] = ?1", {COleVariant(lpszName)});
        pDatabase->Execute("INSERT INTO [Parameters] ([Name], [Value]) VALUES (?1, ?2)",
                           {COleVariant(lpszName), COleVariant(lpszValue)});
    }

    std::unique_ptr<CMOTables> m_tables;
};

TEST_F(DevicesSettingsTest, InitReadsTheLockedDevicesAndFreezes)
{
    SetSetting("LockedDevicesCount", "3");
    // The names count from 1 and the list from 0, so LockedDevice1 lands at index 0. LockedDevice2
    // is left out on purpose: index 1 has to stay as an empty text so that LockedDevice3 keeps its
    // place at index 2.
    SetSetting("LockedDevice1", "22000005");
    SetSetting("LockedDevice3", "25000001");

    CMOMVX_Devices devices;
    // Init has to replace the list; if it appended, the size would be 4 and not 3.
    devices.GetLockedDevices().Add("stale");
    devices.Init();

    EXPECT_TRUE(devices.IsInitialised());
    EXPECT_TRUE(devices.GetKeepOrder());
    const CStringArray& locked = devices.GetLockedDevices();
    ASSERT_EQ(locked.GetSize(), 3);
    EXPECT_EQ(locked[0], "22000005");
    EXPECT_EQ(locked[1], "");
    EXPECT_EQ(locked[2], "25000001");
    // After Init the object is frozen, so this call must leave no mark.
    devices.SetModified(TRUE, FALSE, FALSE);
    EXPECT_FALSE(devices.IsModified(FALSE));
}

TEST_F(DevicesSettingsTest, ModelBIdsComeFromTheSettings)
{
    // One id is written in hex and the other in decimal, and both forms have to be read.
    SetSetting(CMOMVX_Devices::ModelBVendorIdSetting, "0x04D8");
    SetSetting(CMOMVX_Devices::ModelBProductIdSetting, "51");

    EXPECT_TRUE(MatchDeviceType(25000001, 0x04D8, 51, USBTYPE_HID));
    EXPECT_TRUE(MatchDeviceType(26000000, 0x04D8, 51, USBTYPE_HID));
    EXPECT_FALSE(MatchDeviceType(26000001, 0x04D8, 51, USBTYPE_HID));
    EXPECT_FALSE(MatchDeviceType(25000001, 0x04D8, 51, USBTYPE_FTDI));
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeVendorId("DE_ZENTROVA_B"), 0x04D8);
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeProductId("DE_ZENTROVA_B"), 51);
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeKeyByIds(0x04D8, 51), "DE_ZENTROVA_B");
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeNameByIds(0x04D8, 51), "Zentrova modelB");

    // A value that is no 16-bit id counts as none.
    SetSetting(CMOMVX_Devices::ModelBProductIdSetting, "0x10000");
    // 0x10000 is 65536, one more than 16 bits can hold. Cut to 16 bits it would become 0, so the
    // match is tried with product id 0 to prove that this doesn't happen. The changed row also
    // takes effect without another Init.
    EXPECT_FALSE(MatchDeviceType(25000001, 0x04D8, 0, USBTYPE_HID));
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeProductId("DE_ZENTROVA_B"), 0xFFFF);
    // The trailing letter makes the whole text invalid; the leading 51 must not be taken.
    SetSetting(CMOMVX_Devices::ModelBProductIdSetting, "51x");
    EXPECT_EQ(CMOMVX_Devices::GetDeviceTypeProductId("DE_ZENTROVA_B"), 0xFFFF);
}

} // namespace
