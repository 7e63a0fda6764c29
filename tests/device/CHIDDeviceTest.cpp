/*
 * Drives the HID device class, the device list and the model-B communication without real
 * hardware. In the first fixture a scripted backend replaces the HID library: a fed report passes
 * through the reader thread to a recording listener, and a sent one through the writer thread into
 * the backend's record. The list tests send device notices, first without settle times, then on a
 * message clock that the test advances. The last fixture runs the chain from a simulated bike to
 * posted window messages. The backend is set through a global call, so it must be in place before
 * a device is made.
 */
#include "device/CHIDDevice.h"

#include "device/CComHelper.h"
#include "device/CCommWorker.h"
#include "device/CCommunicationZentRovaB.h"
#include "device/CHIDDeviceList.h"
#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "platform/base/CSingleLock.h"
#include "platform/devices/DeviceNotification.h"
#include "platform/devices/HidApi.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tools/bikesim/ModelBBikeSim.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Report = std::vector<BYTE>;

// The HID library as a device sees it: reads come from a script, writes are
// recorded, and the device can be absent or fail its writes.
class ScriptedHid : public CHidBackend {
public:
    void* Open(WORD, WORD, const wchar_t*) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++opens;
        return present ? this : nullptr;
    }
    // Returns the byte count, 0 when the time runs out with nothing scripted, or -1 for an empty
    // report, which is the script's sign for an unplugged device. A report longer than the
    // caller's buffer is cut, and the rest is lost with the popped entry.
    int ReadTimeout(void*, BYTE* pBuffer, size_t nLength, int nMilliseconds) override
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Counted before the wait and set back to 0 once a report is taken, so a wait that brings
        // a report leaves no trace. What stays above 0 are waits begun after the last report.
        waitsSinceReport += nMilliseconds > 0 ? 1 : 0;
        changed.wait_for(lock, std::chrono::milliseconds(nMilliseconds), [this] { return !input.empty(); });
        if (input.empty())
            return 0;
        Report report = input.front();
        input.pop_front();
        ++taken;
        waitsSinceReport = 0;
        // One condition variable serves both the reader waiting for input and the test waiting for
        // taken or written, so a single wake-up could reach the wrong waiter.
        changed.notify_all();
        if (report.empty())
            return -1;   // the device went
        const size_t n = std::min(nLength, report.size());
        std::copy_n(report.begin(), n, pBuffer);
        return static_cast<int>(n);
    }
    int Write(void*, const BYTE* pData, size_t nLength) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (failWrites)
            return -1;
        written.emplace_back(pData, pData + nLength);
        changed.notify_all();
        return static_cast<int>(nLength);
    }
    void Close(void*) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++closes;
    }
    std::vector<CString> EnumerateSerials(WORD, WORD) override { return {}; }

    // The lock is released between two calls, so a running reader may take the first report before
    // the second is there. A test that needs several at once fills input itself under one lock.
    void Feed(Report report)
    {
        std::lock_guard<std::mutex> lock(mutex);
        input.push_back(std::move(report));
        changed.notify_all();
    }
    // Gives false after ten seconds instead of hanging the test. True means that the n-th report
    // has left the script, not that the listener has heard of it. The empty end report counts too.
    bool WaitForTaken(int n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return taken >= n; });
    }
    bool WaitForWritten(size_t n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return written.size() >= n; });
    }

    // Guards the fields below. The pass-end probe takes it while the listener's mutex is held, so
    // nothing may take the two in the opposite order.
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Report> input;
    std::vector<Report> written;
    bool present = true;
    bool failWrites = false;
    int opens = 0;
    int closes = 0;
    int taken = 0;
    int waitsSinceReport = 0;   // reads that may wait, since the last report taken
};

// Records what the device's threads tell it. 64 bytes are copied without asking for a length, so
// the device must not hand on a shorter report. A null pointer means that the device is gone;
// reader and writer both send it, so one device can bring gone to 2.
class RecordingListener : public CHIDDeviceListener {
public:
    void OnHidReport(CHIDDevice*, const BYTE* pReport) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (pReport != nullptr)
            reports.emplace_back(pReport, pReport + 64);
        else
            ++gone;
        changed.notify_all();
    }
    void OnHidReadPassEnd(CHIDDevice*) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The running total, not the size of this pass: passes of two and three reports would give
        // 2 and 5.
        passEnds.push_back(reports.size());
        // Runs with the listener's mutex held, so the probe must not take that mutex again; it is
        // not recursive.
        if (atPassEnd)
            passProbes.push_back(atPassEnd());
        changed.notify_all();
    }
    // Both numbers are minimum totals since the test began. WaitFor(3, 1) after an unplugging
    // waits for the third report overall and is content with the gone notice that came before.
    bool WaitFor(size_t nReports, int nGone)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10),
                                [&] { return reports.size() >= nReports && gone >= nGone; });
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Report> reports;
    int gone = 0;
    std::vector<size_t> passEnds;   // the reports told by each pass's end
    std::function<int()> atPassEnd;   // what each pass's end notes in passProbes
    std::vector<int> passProbes;
};

// Patient enough for any machine, quick enough for a test.
CHIDDevice::Timing QuickTiming()
{
    CHIDDevice::Timing timing;
    // Three attempts a millisecond apart let an absent device give up quickly. The open count of 3
    // in the giving-up test rests on this value.
    timing.nOpenAttempts = 3;
    timing.dwOpenSleep = 1;
    timing.nHandlePolls = 3;
    timing.dwHandlePoll = 1;
    return timing;
}

class CHIDDeviceTest : public ::testing::Test {
protected:
    // The backend is set before a device is constructed because the device starts to open by
    // itself; OpenDevice makes no further call to begin it.
    void SetUp() override
    {
        hid = std::make_shared<ScriptedHid>();
        MvxHidSetBackend(hid);
    }
    void TearDown() override { MvxHidSetBackend(nullptr); }

    // Waits until the device is open or its reader has given up, so an absent device cannot hang
    // the test; the caller must therefore check IsOpen. The one-millisecond wait on the ended
    // event is also the pause between two polls.
    std::unique_ptr<CHIDDevice> OpenDevice()
    {
        auto device = std::make_unique<CHIDDevice>(0x1209, 0x0001, L"25000001", &listener, QuickTiming());
        while (!device->IsOpen() && WaitForSingleObject(device->GetReaderEndedEvent(), 1) != WAIT_OBJECT_0) {
        }
        return device;
    }

    std::shared_ptr<ScriptedHid> hid;
    // Passed by address to the devices that OpenDevice makes, so it must outlive them. The tests
    // keep those devices as locals, which are destroyed before the fixture's members.
    RecordingListener listener;
};

// A written report has 65 bytes: id 0, the data, then zeros. The single byte 0xA7 becomes 0, 0xA7
// and 63 zeros, while 64 bytes need no padding.
TEST_F(CHIDDeviceTest, SendPadsToOneReportAfterReportIdZeroAndRefusesBadLengths)
{
    auto device = OpenDevice();
    ASSERT_TRUE(device->IsOpen());
    EXPECT_EQ(device->GetSerialNumber(), 25000001u);

    Report full(64);
    for (int i = 0; i < 64; ++i)
        full[i] = static_cast<BYTE>(i + 1);
    const BYTE one = 0xA7;
    EXPECT_FALSE(device->Send(full.data(), 0));
    // The length has to be refused before the data is touched, since full holds only 64 bytes.
    EXPECT_FALSE(device->Send(full.data(), 65));
    EXPECT_TRUE(device->Send(&one, 1));
    EXPECT_TRUE(device->Send(full.data(), 64));

    // Send only queues and the writer thread does the writing, so the record is complete only
    // after this wait.
    ASSERT_TRUE(hid->WaitForWritten(2));
    std::lock_guard<std::mutex> lock(hid->mutex);
    ASSERT_EQ(hid->written.size(), 2u) << "the refused lengths queued nothing";
    Report first(65, 0);
    first[1] = 0xA7;
    EXPECT_EQ(hid->written[0], first);
    Report second(1, 0);
    second.insert(second.end(), full.begin(), full.end());
    EXPECT_EQ(hid->written[1], second);
}

TEST_F(CHIDDeviceTest, ReaderHandsOnWholeReportsOnlyAndTellsWhenTheDeviceIsGone)
{
    auto device = OpenDevice();
    ASSERT_TRUE(device->IsOpen());
    hid->Feed(Report(64, 1));
    hid->Feed(Report(10, 2));   // not a report of this device: dropped
    hid->Feed(Report(64, 3));
    hid->Feed(Report());        // read error: unplugged

    // The reader takes the script in order, so once the event is set the three reports before the
    // empty one have been dealt with. The listener is checked with no further wait, so the reader
    // has to tell it of the end before it sets the event.
    ASSERT_EQ(WaitForSingleObject(device->GetReaderEndedEvent(), 10000), WAIT_OBJECT_0);
    {
        std::lock_guard<std::mutex> lock(listener.mutex);
        ASSERT_EQ(listener.reports.size(), 2u);
        EXPECT_EQ(listener.reports[0], Report(64, 1));
        EXPECT_EQ(listener.reports[1], Report(64, 3));
        EXPECT_EQ(listener.gone, 1);
    }

    // Plugged in again: a new reader opens it and reads on.
    EXPECT_TRUE(device->StartReader());
    EXPECT_FALSE(device->StartReader()) << "one reader at a time";
    hid->Feed(Report(64, 4));
    ASSERT_TRUE(listener.WaitFor(3, 1));
    // The second handle is still open until here, so the counts are compared after the
    // destruction: one open before the unplugging and one after, against two closes.
    device.reset();
    EXPECT_EQ(hid->opens, 2);
    EXPECT_EQ(hid->closes, 2) << "the first handle goes with the device too";
}

// Reports queued together are told in one read pass, whose end the
// listener hears once, after the last of them: the worker posts once. The
// pass ends with them and waits for no more (a stream of reports apart would
// wake the reader twice a report).
TEST_F(CHIDDeviceTest, ReportsThatCameTogetherEndOneReadPass)
{
    auto device = OpenDevice();
    ASSERT_TRUE(device->IsOpen());
    {
        std::lock_guard<std::mutex> lock(listener.mutex);
        // Set under the listener's mutex because the reader thread is already running and reads
        // the probe under that mutex.
        listener.atPassEnd = [this] {
            std::lock_guard<std::mutex> hidLock(hid->mutex);
            return hid->waitsSinceReport;
        };
    }
    {
        // All five go in under one lock, so the reader cannot see fewer. With five calls of Feed
        // it could take report 1 alone and end a pass there, and passEnds would start with 1
        // instead of holding the single 5.
        std::lock_guard<std::mutex> lock(hid->mutex);
        for (BYTE i = 1; i <= 5; ++i)
            hid->input.push_back(Report(64, i));
        hid->changed.notify_all();
    }
    std::unique_lock<std::mutex> lock(listener.mutex);
    ASSERT_TRUE(listener.changed.wait_for(lock, std::chrono::seconds(10), [&] { return !listener.passEnds.empty(); }));
    EXPECT_EQ(listener.passEnds, std::vector<size_t>{5});
    EXPECT_EQ(listener.passProbes, std::vector<int>{0}) << "a wait for reports that were not there";
    ASSERT_EQ(listener.reports.size(), 5u);
    EXPECT_EQ(listener.reports.back(), Report(64, 5));
    // Released before the device is destroyed: a reader that wants to tell the listener something
    // would block on this mutex while the destructor waits for the reader to end.
    lock.unlock();
    device.reset();
}

TEST_F(CHIDDeviceTest, ADeviceThatNeverOpensGivesUpInReaderAndWriter)
{
    hid->present = false;
    CHIDDevice device(0x1209, 0x0001, L"25000001", &listener, QuickTiming());
    const BYTE one = 1;
    // Accepted although nothing is open, because Send does not look for a handle. The report is
    // never written, as the empty record at the end shows.
    EXPECT_TRUE(device.Send(&one, 1));

    ASSERT_EQ(WaitForSingleObject(device.GetReaderEndedEvent(), 10000), WAIT_OBJECT_0);
    // The reader gives up after its open attempts and the writer after polling for a handle, hence
    // two notices. The writer must clear its running state before it sends its own, because that
    // state is checked right after this wait.
    ASSERT_TRUE(listener.WaitFor(0, 2)) << "both threads report the device gone";
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(device.IsWriterRunning());
    std::lock_guard<std::mutex> lock(hid->mutex);
    // Exactly nOpenAttempts for both threads together, so the writer makes no attempt of its own.
    EXPECT_EQ(hid->opens, 3);
    EXPECT_TRUE(hid->written.empty());
}

TEST_F(CHIDDeviceTest, AFailedWriteEndsTheWriterAndLaterReportsStayQueued)
{
    auto device = OpenDevice();
    ASSERT_TRUE(device->IsOpen());
    hid->failWrites = true;
    const BYTE one = 1;
    EXPECT_TRUE(device->Send(&one, 1));
    ASSERT_TRUE(listener.WaitFor(0, 1));
    EXPECT_FALSE(device->IsWriterRunning());
    EXPECT_TRUE(device->Send(&one, 1));
    // Two reports were accepted and one is queued: the failed one was taken off and is not put
    // back, and the second stays because no writer is left to take it.
    EXPECT_EQ(device->GetQueuedCount(), 1);
    // Destroying frees what is still queued (the leak checkers see it).
}

TEST_F(CHIDDeviceTest, DestroyingIsPromptWhileTheReaderWaitsForDataOrForTheDevice)
{
    // Reader blocked in a read that would never end by itself.
    auto device = OpenDevice();
    ASSERT_TRUE(device->IsOpen());
    auto start = std::chrono::steady_clock::now();
    device.reset();
    // Far inside the device's own patience (20 s to open, reads without end).
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

    // Reader between open attempts with the real, second-long pauses.
    hid->present = false;
    // Built without the timing argument, so the default pauses apply. A pause that could not be
    // interrupted would hold up the destructor and break the bound below.
    auto waiting = std::make_unique<CHIDDevice>(0x1209, 0x0001, L"25000001", &listener);
    start = std::chrono::steady_clock::now();
    waiting.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// --- The device list ------------------------------------------------------------

TEST(CHIDDeviceListNames, InterfaceNamesGiveIdsAndSerialWithinBounds)
{
    struct Case {
        std::string name;
        bool ok;
        const char* vendor;
        const char* product;
        const char* serialText;
        DWORD serial;
    };
    // Marks the limit from both sides: the table puts an x in front, which is one character too
    // many and fails, and the check after the loop uses this length itself, which is accepted.
    const std::string longest(CHIDDeviceList::MaxSerialLength, 'A');
    // A serial gives two results, its text and the number of its leading digits. 4294967295 is the
    // largest DWORD and is accepted; 4294967296 makes the whole name fail instead of wrapping
    // round to 0. A serial without leading digits is still valid and has the number 0.
    const Case cases[] = {
        {"\\\\?\\USB#VID_0403&PID_6001#22000005#{a5dcbf10-6530-11d2-901f-00c04fb951ed}", true, "0x0403", "0x6001",
         "22000005", 22000005},
        // Upper-cased first.
        {"\\\\?\\usb#vid_04d8&pid_003f#25000001#{4d1e55b2-f16f-11cf-88cb-001111000030}", true, "0x04D8", "0x003F",
         "25000001", 25000001},
        {"\\\\?\\USB#VID_0403&PID_6001#123", true, "0x0403", "0x6001", "123", 123},
        {"\\\\?\\USB#VID_0403&PID_6001", true, "0x0403", "0x6001", "", 0},
        // The serial is the whole part between the separators; its number
        // the leading digits.
        {"\\\\?\\USB#VID_0403&PID_6001#2200a#{x}", true, "0x0403", "0x6001", "2200A", 2200},
        {"\\\\?\\USB#VID_0403&PID_6001#FT4X9#{x}", true, "0x0403", "0x6001", "FT4X9", 0},
        {"\\\\?\\USB#VID_0403&PID_6001#4294967295#{x}", true, "0x0403", "0x6001", "4294967295", 4294967295u},
        {"\\\\?\\USB#VID_0403&PID_6001#x" + longest + "#{x}", false, "", "", "", 0},
        {"\\\\?\\USB#VID_0403&PID_6001#4294967296#{x}", false, "", "", "", 0},
        {"\\\\?\\USB#VID_0403&PID_60", false, "", "", "", 0},
        {"\\\\?\\USB#VID_0403#PID_6001#22000005", false, "", "", "", 0},
        {"\\\\?\\USB#VID_04G3&PID_6001#22000005", false, "", "", "", 0},
        {"\\\\?\\USB#VID_0403&PID_6 01#22000005", false, "", "", "", 0},
        {"\\\\?\\USB#VID_0403&PID_60011#22000005", false, "", "", "", 0},
        {"\\\\?\\STORAGE#Volume#{53f56307-b6bf-11d0-94f2-00a0c91efb8b}", false, "", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HidInterfaceName name;
        ASSERT_EQ(CHIDDeviceList::ParseInterfaceName(c.name.c_str(), name), c.ok ? TRUE : FALSE);
        if (!c.ok)
            continue;
        EXPECT_EQ(name.strVendorId, c.vendor);
        EXPECT_EQ(name.strProductId, c.product);
        EXPECT_EQ(name.strSerial, c.serialText);
        EXPECT_EQ(name.dwSerialNumber, c.serial);
    }
    // The longest serial part that is still taken.
    HidInterfaceName name;
    ASSERT_TRUE(CHIDDeviceList::ParseInterfaceName(("\\\\?\\USB#VID_0403&PID_6001#" + longest + "#{x}").c_str(), name));
    EXPECT_EQ(name.strSerial.GetLength(), CHIDDeviceList::MaxSerialLength);
    // The names the notifications build are read back.
    ASSERT_TRUE(CHIDDeviceList::ParseInterfaceName(devnotify::MakeUsbInterfaceName(0x04D8, 0x003F, "25000001"), name));
    EXPECT_EQ(name.wVendorId, 0x04D8);
    EXPECT_EQ(name.wProductId, 0x003F);
    EXPECT_EQ(name.dwSerialNumber, 25000001u);
}

// The list with the definitions and the device-type table answered here.
class TestDeviceList : public CHIDDeviceList {
public:
    // Without a delay an arrival is handled inside OnDeviceChange, so a test with no message pump
    // can check the list straight after the call. The timer fixture sets delays again.
    TestDeviceList()
    {
        m_dwModelAArrivalDelay = 0;
        m_dwModelBArrivalDelay = 0;
        m_deviceTiming = QuickTiming();
    }
    struct Notice {
        WORD vendor;
        DWORD event;
        CString serial;
        // Keeps whether there was a device and not its pointer, which a later removal would leave
        // dangling.
        bool withDevice;
    };
    std::vector<Notice> notices;

protected:
    void NotifyDefinitions(WORD wVendorId, WORD, LPCTSTR lpszSerial, CHIDDevice* pDevice, DWORD dwEvent) override
    {
        notices.push_back({wVendorId, dwEvent, lpszSerial, pDevice != nullptr});
    }
    // Both ranges include their ends. A mask other than USBTYPE_HID gets the model-A range, so
    // 25000001 matches as HID only and 24000000 matches neither.
    BOOL MatchType(DWORD dwSerialNumber, WORD, WORD, DWORD dwMask) override
    {
        return dwMask == USBTYPE_HID ? dwSerialNumber >= 25000001 && dwSerialNumber <= 26000000
                                     : dwSerialNumber >= 22000001 && dwSerialNumber <= 23000000;
    }
    BOOL GetModelBIds(WORD& wVendorId, WORD& wProductId) override
    {
        wVendorId = 0x04D8;
        wProductId = 0x003F;
        return TRUE;
    }
};

TEST_F(CHIDDeviceTest, ArrivalAndRemovalKeepOneDevicePerModelBBike)
{
    // The devices never open, yet the list keeps them: it goes by the notices and not by whether a
    // device is open.
    hid->present = false;
    TestDeviceList list;
    const auto name = [](const char* ids, const char* serial) {
        return std::string("\\\\?\\USB#") + ids + "#" + serial + "#{4d1e55b2-f16f-11cf-88cb-001111000030}";
    };
    list.OnDeviceChange(HID_DEVICE_ARRIVAL, HID_DEVICE_INTERFACE_KIND, name("VID_04D8&PID_003F", "25000001").c_str());
    list.OnDeviceChange(HID_DEVICE_ARRIVAL, HID_DEVICE_INTERFACE_KIND, name("vid_04d8&pid_003f", "25000002").c_str());
    // Outside the type's serial range, another kind of notice, a disk, a
    // query event: nothing.
    list.OnDeviceChange(HID_DEVICE_ARRIVAL, HID_DEVICE_INTERFACE_KIND, name("VID_04D8&PID_003F", "24000000").c_str());
    list.OnDeviceChange(HID_DEVICE_ARRIVAL, 2, name("VID_04D8&PID_003F", "25000003").c_str());
    list.OnDeviceChange(HID_DEVICE_ARRIVAL, HID_DEVICE_INTERFACE_KIND, name("VID_0781&PID_5567", "25000004").c_str());
    list.OnDeviceChange(0x8001, HID_DEVICE_INTERFACE_KIND, name("VID_04D8&PID_003F", "25000005").c_str());
    // Six arrivals make two devices. The lower-case name counts, while serial 24000000, kind 2,
    // vendor 0781 and event 0x8001 each fail one condition.
    ASSERT_EQ(list.GetCount(), 2);
    ASSERT_EQ(list.notices.size(), 2u);
    EXPECT_TRUE(list.notices[1].withDevice);
    EXPECT_EQ(list.notices[1].serial, "25000002");

    // A model-A adapter is only told to the definitions.
    list.OnDeviceChange(HID_DEVICE_ARRIVAL, HID_DEVICE_INTERFACE_KIND, name("VID_0403&PID_6001", "22000005").c_str());
    EXPECT_EQ(list.GetCount(), 2);
    ASSERT_EQ(list.notices.size(), 3u);
    EXPECT_EQ(list.notices[2].vendor, 0x0403);
    EXPECT_FALSE(list.notices[2].withDevice);

    list.OnDeviceChange(HID_DEVICE_REMOVECOMPLETE, HID_DEVICE_INTERFACE_KIND,
                        name("VID_04D8&PID_003F", "25000001").c_str());
    ASSERT_EQ(list.GetCount(), 1);
    // A removal goes by the serial number. 25000001 was in front, so 25000002 moves up to index 0.
    EXPECT_EQ(list.GetAt(0)->GetSerialNumber(), 25000002u);
    EXPECT_EQ(list.notices.back().event, HID_DEVICE_REMOVECOMPLETE);
    EXPECT_FALSE(list.notices.back().withDevice);
    // Removing a bike that has no device still tells the definitions.
    list.OnDeviceChange(HID_DEVICE_REMOVECOMPLETE, HID_DEVICE_INTERFACE_KIND,
                        name("VID_04D8&PID_003F", "25000009").c_str());
    EXPECT_EQ(list.GetCount(), 1);
    // Two model-B arrivals, one model-A arrival, one removal of a known bike and one of the
    // unknown 25000009 make five.
    EXPECT_EQ(list.notices.size(), 5u);
}

// The settle times run on the message clock: the GUI thread keeps pumping
// while an arrival waits.
class CHIDDeviceListTimerTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        hid = std::make_shared<ScriptedHid>();
        hid->present = false;
        MvxHidSetBackend(hid);
        list = std::make_unique<TestDeviceList>();
        // Must be set before an arrival is notified. The two values differ so that a test can tell
        // which model's wait has run out.
        list->m_dwModelAArrivalDelay = 2000;
        list->m_dwModelBArrivalDelay = 1000;
    }
    void TearDown() override
    {
        // The list goes first, while the backend and the message clock that its devices and timers
        // use are still there.
        list.reset();
        MvxHidSetBackend(nullptr);
        HeadlessAfxTest::TearDown();
    }
    // As the frame hands it over: the event and the notification's record.
    void Notify(WPARAM wEvent, const char* ids, const char* serial)
    {
        // Lives only for this call, while the arrival is acted on later, so the list has to keep
        // its own copy of what it needs from the name.
        DEV_BROADCAST_DEVICEINTERFACE record{};
        record.dbcc_size = sizeof record;
        record.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        record.dbcc_classguid = GUID_DEVINTERFACE_USB_DEVICE;
        std::snprintf(record.dbcc_name, sizeof record.dbcc_name,
                      "\\\\?\\USB#%s#%s#{a5dcbf10-6530-11d2-901f-00c04fb951ed}", ids, serial);
        list->OnDeviceChange(static_cast<UINT>(wEvent), reinterpret_cast<DWORD_PTR>(&record));
    }

    std::shared_ptr<ScriptedHid> hid;
    std::unique_ptr<TestDeviceList> list;
};

TEST_F(CHIDDeviceListTimerTest, ArrivalsActAfterTheirSettleTimeWhileTheThreadPumps)
{
    Notify(DBT_DEVICEARRIVAL, "VID_04D8&PID_003F", "25000001");
    Notify(DBT_DEVICEARRIVAL, "VID_0403&PID_6001", "22000005");
    // Both wait from time 0, model B until 1000 and model A until 2000. The steps of 999 and 1
    // check each limit from both sides.
    EXPECT_EQ(list->GetPendingArrivalCount(), 2);
    Advance(999);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_TRUE(list->notices.empty());
    Advance(1);
    ASSERT_EQ(list->GetCount(), 1);
    ASSERT_EQ(list->notices.size(), 1u);
    EXPECT_TRUE(list->notices[0].withDevice);
    EXPECT_EQ(list->notices[0].event, HID_DEVICE_ARRIVAL);
    Advance(999);
    EXPECT_EQ(list->notices.size(), 1u);
    Advance(1);
    ASSERT_EQ(list->notices.size(), 2u);
    EXPECT_EQ(list->notices[1].vendor, 0x0403);
    EXPECT_EQ(list->notices[1].serial, "22000005");
    EXPECT_EQ(list->GetPendingArrivalCount(), 0);
    // Each fires once.
    Advance(5000);
    EXPECT_EQ(list->notices.size(), 2u);
    EXPECT_EQ(list->GetCount(), 1);
}

TEST_F(CHIDDeviceListTimerTest, ARemovalBeforeTheSettleTimeCancelsTheArrival)
{
    Notify(DBT_DEVICEARRIVAL, "VID_04D8&PID_003F", "25000002");
    Notify(DBT_DEVICEARRIVAL, "VID_04D8&PID_003F", "25000003");
    Advance(500);
    // A removal acts at once and drops the pending arrival of the same serial, so the first notice
    // is its own and the arrival due at 1000 never comes.
    Notify(DBT_DEVICEREMOVECOMPLETE, "VID_04D8&PID_003F", "25000002");
    // Arriving again waits anew.
    Notify(DBT_DEVICEARRIVAL, "VID_04D8&PID_003F", "25000003");
    ASSERT_EQ(list->notices.size(), 1u);
    EXPECT_EQ(list->notices[0].event, HID_DEVICE_REMOVECOMPLETE);
    // The second arrival at 500 moves the due time of 25000003 from 1000 to 1500. Nothing has
    // happened at 1499, so the first wait was replaced and does not run beside the new one.
    Advance(999);
    EXPECT_EQ(list->GetCount(), 0);
    Advance(1);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetAt(0)->GetSerialNumber(), 25000003u);
    Advance(5000);
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->notices.size(), 2u);

    // A record of another kind is no device-interface notice; a list that
    // goes with an arrival pending leaves no timer behind.
    DEV_BROADCAST_HDR header{sizeof(DEV_BROADCAST_HDR), 2, 0};
    list->OnDeviceChange(static_cast<UINT>(DBT_DEVICEARRIVAL), reinterpret_cast<DWORD_PTR>(&header));
    // A null record has to be turned away before it is read.
    list->OnDeviceChange(static_cast<UINT>(DBT_DEVICEARRIVAL), 0);
    Notify(DBT_DEVICEARRIVAL, "VID_04D8&PID_003F", "25000004");
    EXPECT_EQ(list->GetPendingArrivalCount(), 1);
    list.reset();
    // Goes past the 1000 ms of the pending arrival; a timer left behind would now run into the
    // destroyed list.
    Advance(2000);
}

class RecordingHidWorker : public CCommWorker {
public:
    // The first byte serves as the mark of a report. The listener call has no length, so the 64
    // comes from the list.
    void OnReport(const BYTE* pReport, int nLength) override { reports.push_back({pReport[0], nLength}); }
    std::vector<std::pair<BYTE, int>> reports;
};

TEST_F(CHIDDeviceTest, ReportsGoToTheWorkerOfTheirSerialNumber)
{
    hid->present = false;
    CMOMVX_Communications comms;
    RecordingHidWorker worker;
    comms.SetWorker(25000001, &worker);
    CHIDDeviceList list;
    list.m_deviceTiming = QuickTiming();
    CHIDDevice* pOwn = list.CreateDevice(0x1209, 0x0001, 25000001);
    CHIDDevice* pOther = list.CreateDevice(0x1209, 0x0001, 25000002);

    const Report report(64, 9);
    list.OnHidReport(pOwn, report.data());
    list.OnHidReport(pOther, report.data());
    list.OnHidReport(pOwn, nullptr);
    // Three calls bring one report: no worker is entered for 25000002, and the null notice is not
    // passed on as a report.
    ASSERT_EQ(worker.reports.size(), 1u);
    EXPECT_EQ(worker.reports[0], std::make_pair(BYTE(9), 64));
    // Taken out while the worker is still alive, so the collection is not left with a dangling
    // pointer.
    comms.RemoveWorker(25000001);
}

TEST_F(CHIDDeviceTest, ADeviceIsDestroyedWhileItsReaderWaitsForTheCollection)
{
    CMOMVX_Communications comms;
    RecordingHidWorker worker;
    comms.SetWorker(25000001, &worker);
    CHIDDeviceList list;
    list.m_deviceTiming = QuickTiming();
    CHIDDevice* pDevice = list.CreateDevice(0x1209, 0x0001, 25000001);
    while (!pDevice->IsOpen() && WaitForSingleObject(pDevice->GetReaderEndedEvent(), 1) != WAIT_OBJECT_0) {
    }
    ASSERT_TRUE(pDevice->IsOpen());
    {
        // The owner holds the collection, as a removal may, while the reader
        // has a report to route.
        CSingleLock lock(&comms.GetMutex(), TRUE);
        hid->Feed(Report(64, 1));
        // The report has left the script by now, but it cannot reach the worker while this thread
        // holds the mutex.
        ASSERT_TRUE(hid->WaitForTaken(1));
        // Has to return with the collection still locked. If the reader waited for the mutex
        // without end and this call waited for the reader, neither would move; so the reader must
        // give up its wait and drop the report.
        EXPECT_TRUE(list.DeleteDevice(25000001));
    }
    EXPECT_TRUE(worker.reports.empty());
    comms.RemoveWorker(25000001);
}

// --- End to end with the simulated bike -------------------------------------------

class SimulatedModelBTest : public testsupport::HeadlessAfxTest {
protected:
    static constexpr WORD kVendor = 0x1209;
    static constexpr WORD kProduct = 0x0001;

    // Builds from the bike towards the window and makes the HID device last, so the communication
    // is already open when the first report can arrive.
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        char pattern[] = "/tmp/morvex-bikeb-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        bike = std::make_unique<bikesim::ModelBBikeSim>(folder, kVendor, kProduct, "25000001");
        ASSERT_TRUE(bike->Start());
        MvxHidSetBackend(MvxHidCreateSimBackend(folder.c_str()));

        packets().clear();
        hWnd = testsupport::CreateTargetWindow("HidTestTarget", &Proc);
        ASSERT_NE(hWnd, nullptr);

        device = new CMOMVX_Device;
        device->m_strDeviceType = "DE_ZENTROVA_B";
        device->m_strSerialNumber = "25000001";
        device->m_nSerialNumber = 25000001;
        device->m_dwVendorID = kVendor;
        device->m_dwProductID = kProduct;
        device->m_nUSBType = USBTYPE_HID;
        devices.InsertChild(device, -1, FALSE);
        ASSERT_TRUE(holder.Open(&device->GetMutex(), CWnd::FromHandle(hWnd), nullptr, device, 0));
        // The cast checks that the device's settings led the holder to the model-B communication,
        // whose own members the tests use.
        comm = dynamic_cast<CCommunicationZentRovaB*>(holder.GetCommunication());
        ASSERT_NE(comm, nullptr);

        list.m_deviceTiming.dwOpenSleep = 1;
        CHIDDeviceList::Install(&list);
        list.CreateDevice(kVendor, kProduct, 25000001);
        ASSERT_TRUE(bike->WaitForConnection(10000));
    }
    // The HID device is deleted before the communication is closed, so its reader cannot deliver
    // into a closed one. The folder is removed after the bike has stopped and the backend is
    // reset.
    void TearDown() override
    {
        CHIDDeviceList::Install(nullptr);
        list.DeleteDevice(25000001);
        holder.Close();
        bike->Stop();
        MvxHidSetBackend(nullptr);
        std::system(("rm -rf " + folder).c_str());
        HeadlessAfxTest::TearDown();
    }

    // Static because the window procedure is a plain function that has no fixture to reach. The
    // list outlives a single test, so SetUp clears it before it creates the window.
    static std::vector<std::pair<CommPacketSlot*, LPARAM>>& packets()
    {
        static std::vector<std::pair<CommPacketSlot*, LPARAM>> list;
        return list;
    }
    static LRESULT Proc(HWND h, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COMM_PACKET)
            packets().push_back({reinterpret_cast<CommPacketSlot*>(wParam), lParam});
        return DefWindowProc(h, message, wParam, lParam);
    }

    std::string folder;
    std::unique_ptr<bikesim::ModelBBikeSim> bike;
    HWND hWnd = nullptr;
    CMOMVX_Communications comms;
    CMOMVX_Devices devices;
    CMOMVX_Device* device = nullptr;   // owned by the collection
    CHIDDeviceList list;
    CComHelper holder;
    CCommunicationZentRovaB* comm = nullptr;
};

TEST_F(SimulatedModelBTest, EveryLiveReportIsPostedOnceWithItsDecodedSamples)
{
    constexpr int kReports = 200;
    // The pedal counters count 0 -> 1 changes: the left one is armed by
    // sample 0, the right one by samples 0 and 1.
    bikesim::ModelBSample samples[4] = {{120, 803, false, false}, {29, 400, true, false}, {241, 400, true, true},
                                        {80, 10, false, false}};
    for (int i = 0; i < kReports; ++i)
        bike->QueueReport(bikesim::ModelBLiveReport(samples));
    ASSERT_TRUE(testsupport::PumpUntil([] { return packets().size() >= kReports; }));
    // The wait above stops at 200 messages. This extra round brings in any surplus, so the exact
    // count also catches a report posted twice.
    Pump();
    ASSERT_EQ(packets().size(), static_cast<size_t>(kReports));
    // 200 reports do not wrap the ring, so the first slot still holds the first report when it is
    // read below.
    EXPECT_EQ(comm->GetWriteIndex(), kReports);

    const CommPacketSlot* pSlot = packets()[0].first;
    EXPECT_EQ(packets()[0].second, 64);
    EXPECT_EQ(pSlot->words[2], 53);
    EXPECT_EQ(pSlot->Record(0)->nHeartRate, 120);
    EXPECT_EQ(pSlot->Record(0)->nForce, 803);
    EXPECT_EQ(pSlot->Record(0)->nLeftPedal, 0);
    EXPECT_EQ(pSlot->Record(1)->nLeftPedal, 1);
    // 29 here and 241 in the next sample lie outside the heart rates that are passed on and come
    // out as 0, while 120 is kept.
    EXPECT_EQ(pSlot->Record(1)->nHeartRate, 0);
    EXPECT_EQ(pSlot->Record(2)->nHeartRate, 0);
    // The left pedal is still down from sample 1, so its count stays 1. The right one goes down
    // for the first time in this sample.
    EXPECT_EQ(pSlot->Record(2)->nLeftPedal, 1);
    EXPECT_EQ(pSlot->Record(2)->nRightPedal, 1);
    // Consecutive slots, in order.
    EXPECT_EQ(packets()[kReports - 1].first, pSlot + (kReports - 1));
}

TEST_F(SimulatedModelBTest, ReportsWhileInactiveOrBusyNeitherPostNorMoveTheRing)
{
    // Each report is told apart by its first heart rate, which lands in
    // word 3 of the current slot even when it is not decoded.
    const auto live = [](int nHeartRate) {
        bikesim::ModelBSample samples[4] = {};
        samples[0].nHeartRate = nHeartRate;
        return bikesim::ModelBLiveReport(samples);
    };
    const auto handled = [this](int nHeartRate) {
        return [this, nHeartRate] {
            // The worker writes the slot under the device mutex.
            CSingleLock lock(&device->GetMutex(), TRUE);
            return comm->CurrentSlot()->words[3] == nHeartRate;
        };
    };
    comm->m_bBusy = 1;
    bike->QueueReport(live(11));
    // The flags are changed only after the slot shows this report, or it could be handled under
    // the next setting. The marks 11 and 22 must differ because both land in the same slot, which
    // has not moved.
    ASSERT_TRUE(testsupport::PumpUntil(handled(11)));
    comm->m_bBusy = 0;
    comm->m_bActive = 0;
    bike->QueueReport(live(22));
    ASSERT_TRUE(testsupport::PumpUntil(handled(22)));
    EXPECT_EQ(comm->GetWriteIndex(), 0);

    comm->m_bActive = 1;
    bike->QueueReport(live(33));
    ASSERT_TRUE(testsupport::PumpUntil([] { return !packets().empty(); }));
    EXPECT_EQ(packets().size(), 1u);
    EXPECT_EQ(comm->GetWriteIndex(), 1);
}

TEST_F(SimulatedModelBTest, TheScriptedRideStreamsUntilThePlugIsPulled)
{
    bike->SetLiveInterval(1);
    ASSERT_TRUE(testsupport::PumpUntil([] { return packets().size() >= 20; }));
    // The ride presses the pedals in turn.
    ASSERT_TRUE(testsupport::PumpUntil([this] {
        // The wait above made sure that there is a last packet. Record 3 is the last sample of its
        // report and so has its latest counts.
        const CommPacketSlot* pSlot = packets().back().first;
        return pSlot->Record(3)->nLeftPedal > 0 && pSlot->Record(3)->nRightPedal > 0;
    }));

    bike->Disconnect();
    // The list still has the device: no removal notice is sent here, so only the end of the reader
    // tells that the bike is gone.
    CHIDDevice* pDevice = list.FindDevice(25000001);
    ASSERT_NE(pDevice, nullptr);
    EXPECT_EQ(WaitForSingleObject(pDevice->GetReaderEndedEvent(), 10000), WAIT_OBJECT_0);
}

TEST_F(SimulatedModelBTest, DeviceInformationIsAskedForAndAnswered)
{
    comm->RequestDeviceInfo(0);
    // One request makes two reports, and the prepare command has to come first.
    ASSERT_TRUE(bike->WaitForReceived(2, 10000));
    const auto sent = bike->ReceivedReports();
    EXPECT_EQ(sent[0][2], CCommunicationZentRovaB::CMD_DEVICE_INFO_PREPARE);
    EXPECT_EQ(sent[1][0], 0x83);
    EXPECT_EQ(sent[1][1], 20);
    EXPECT_EQ(sent[1][2], 23);
    ASSERT_TRUE(testsupport::PumpUntil([this] { return comm->m_bDeviceInfoReceived.load() != 0; }));
}

} // namespace
