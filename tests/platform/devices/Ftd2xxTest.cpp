#include "platform/devices/Ftd2xx.h"

#include "platform/base/KernelObject.h"
#include "platform/base/LastError.h"
#include "tests/support/PseudoTerminal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <termios.h>
#include <thread>

namespace {

FT_HANDLE OpenBySerial(const std::string& serial)
{
    return FT_W32_CreateFile(serial.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OVERLAPPED | FT_OPEN_BY_SERIAL_NUMBER, nullptr);
}

std::set<std::string> ThreadIds()
{
    std::set<std::string> ids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ids.insert(entry.path().filename().string());
    return ids;
}

// A thread's waits that ended (each a wake-up), as /proc counts them.
long VoluntarySwitches(const std::string& tid)
{
    std::ifstream in("/proc/self/task/" + tid + "/status");
    std::string key;
    long value = -1;
    while (in >> key) {
        if (key == "voluntary_ctxt_switches:" && in >> value)
            break;
    }
    return value;
}

class Ftd2xxPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_port = OpenBySerial(m_pty.Serial());
        ASSERT_NE(m_port, INVALID_HANDLE_VALUE) << GetLastError();
        m_event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
        m_ov.hEvent = m_event;
    }
    void TearDown() override
    {
        if (m_port != INVALID_HANDLE_VALUE)
            FT_W32_CloseHandle(m_port);
        CloseHandle(m_event);
    }

    void SetTimeouts(DWORD interval, DWORD multiplier, DWORD constant)
    {
        COMMTIMEOUTS t;
        t.ReadIntervalTimeout = interval;
        t.ReadTotalTimeoutMultiplier = multiplier;
        t.ReadTotalTimeoutConstant = constant;
        ASSERT_TRUE(FT_W32_SetCommTimeouts(m_port, &t));
    }

    // Opens the port again and answers the id of the port's own thread.
    std::string ReopenOnItsOwnThread()
    {
        EXPECT_TRUE(FT_W32_CloseHandle(m_port));
        const std::set<std::string> before = ThreadIds();
        m_port = OpenBySerial(m_pty.Serial());
        EXPECT_NE(m_port, INVALID_HANDLE_VALUE);
        std::vector<std::string> started;
        for (const std::string& tid : ThreadIds()) {
            if (before.count(tid) == 0)
                started.push_back(tid);
        }
        EXPECT_EQ(started.size(), 1u) << "the port's own thread";
        return started.empty() ? std::string() : started.front();
    }

    // Starts an overlapped operation that must stay pending.
    void ExpectPending(BOOL started)
    {
        ASSERT_FALSE(started);
        ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
    }

    CPseudoTerminal m_pty {"41000001"};
    FT_HANDLE m_port = INVALID_HANDLE_VALUE;
    HANDLE m_event = nullptr;
    OVERLAPPED m_ov;
};

TEST_F(Ftd2xxPortTest, AdapterIsOpenedOnceBySerialNumber)
{
    EXPECT_EQ(OpenBySerial(m_pty.Serial()), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

    EXPECT_EQ(OpenBySerial("41009999"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    // Not by serial number: the adapter is never opened by its port name.
    EXPECT_EQ(FT_W32_CreateFile(m_pty.SlavePath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OVERLAPPED, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    ASSERT_TRUE(FT_W32_CloseHandle(m_port));
    DCB dcb;
    EXPECT_FALSE(FT_W32_GetCommState(m_port, &dcb));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    m_port = OpenBySerial(m_pty.Serial());
    EXPECT_NE(m_port, INVALID_HANDLE_VALUE);
}

TEST_F(Ftd2xxPortTest, WaitForCharactersThenReadWhatHasArrived)
{
    SetTimeouts(MAXDWORD, 0, 0);
    ASSERT_TRUE(FT_W32_SetCommMask(m_port, EV_RXCHAR | EV_ERR | EV_BREAK));
    BYTE buffer[64] = {};
    DWORD count = 99;
    // Nothing there yet: the read answers at once with nothing.
    ASSERT_TRUE(FT_W32_ReadFile(m_port, buffer, sizeof buffer, &count, nullptr));
    EXPECT_EQ(count, 0u);

    DWORD events = 0;
    ExpectPending(FT_W32_WaitCommEvent(m_port, &events, &m_ov));
    EXPECT_FALSE(FT_W32_GetOverlappedResult(m_port, &m_ov, &count, FALSE));
    EXPECT_EQ(GetLastError(), ERROR_IO_INCOMPLETE);

    m_pty.Send("abc");
    ASSERT_EQ(WaitForSingleObject(m_event, 5000), WAIT_OBJECT_0);
    EXPECT_TRUE(FT_W32_GetOverlappedResult(m_port, &m_ov, &count, FALSE));
    EXPECT_EQ(events, EV_RXCHAR);

    COMSTAT stat;
    DWORD errors = 1;
    ASSERT_TRUE(FT_W32_ClearCommError(m_port, &errors, &stat));
    EXPECT_EQ(errors, 0u);
    EXPECT_EQ(stat.cbInQue, 3u);

    ASSERT_TRUE(FT_W32_ReadFile(m_port, buffer, sizeof buffer, &count, nullptr));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), count), "abc");

    // Bytes already waiting complete a new wait at once.
    // Unread bytes complete a new wait at once.
    m_pty.Send("d");
    ResetEvent(m_event);
    if (!FT_W32_WaitCommEvent(m_port, &events, &m_ov)) {
        ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
        ASSERT_EQ(WaitForSingleObject(m_event, 5000), WAIT_OBJECT_0);
    }
    events = 0;
    EXPECT_EQ(FT_W32_WaitCommEvent(m_port, &events, &m_ov), TRUE);
    EXPECT_EQ(events, EV_RXCHAR);
}

// A bike streams small records: they reach a waiting reader together, a
// USB packet's payload or the latency timer at a time, not a wake each.
TEST_F(Ftd2xxPortTest, SmallRecordsComingCloseTogetherWakeTheReaderOnce)
{
    SetTimeouts(MAXDWORD, 0, 0);
    ASSERT_TRUE(FT_W32_SetCommMask(m_port, EV_RXCHAR));
    DWORD events = 0;
    DWORD count = 0;
    ExpectPending(FT_W32_WaitCommEvent(m_port, &events, &m_ov));
    int sent = 0;
    do {
        m_pty.Send("rec");
        ++sent;
    } while (WaitForSingleObject(m_event, 1) == WAIT_TIMEOUT && sent < 5000);
    ASSERT_TRUE(FT_W32_GetOverlappedResult(m_port, &m_ov, &count, FALSE));
    BYTE buffer[256] = {};
    ASSERT_TRUE(FT_W32_ReadFile(m_port, buffer, sizeof buffer, &count, nullptr));
    EXPECT_GT(count, 3u) << "one record per wake";
    EXPECT_EQ(count % 3, 0u);

}

// While a bike streams, the reader waiting on its event reads the tty itself
// every second latency timer, not once per record or per timer, and the
// port's thread sleeps; once the stream stops the port's thread waits for
// the next byte, and a new stream reaches the reader as the first did. Every
// byte reaches the reader.
TEST_F(Ftd2xxPortTest, AStreamIsReadByItsWaitingReaderEverySecondLatencyTimerWhileThePortSleeps)
{
    const std::string portThread = ReopenOnItsOwnThread();
    ASSERT_FALSE(portThread.empty());
    SetTimeouts(MAXDWORD, 0, 0);
    ASSERT_TRUE(FT_W32_SetCommMask(m_port, EV_RXCHAR));

    // A listener as the model-A worker's: waits, reads what came, waits again.
    std::atomic<bool> stop {false};
    std::atomic<int> chunks {0};
    std::string got;
    std::thread listener([&] {
        bool pending = false;
        BYTE buffer[512];
        DWORD count = 0;
        while (!stop) {
            DWORD events = 0;
            if (!pending) {
                if (!FT_W32_WaitCommEvent(m_port, &events, &m_ov) && GetLastError() == ERROR_IO_PENDING)
                    pending = true;
            }
            if (pending && WaitForSingleObject(m_event, 20) != WAIT_OBJECT_0)
                continue;
            pending = false;
            if (FT_W32_ReadFile(m_port, buffer, sizeof buffer, &count, nullptr) && count > 0) {
                got.append(reinterpret_cast<char*>(buffer), count);
                ++chunks;
            }
        }
    });

    // 100 records of 12 bytes a second, as the bike streams them.
    const std::string record = "0123456789AB";
    constexpr int kRecords = 80;
    const long nStart = VoluntarySwitches(portThread);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kRecords; ++i) {
        m_pty.Send(record);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const double pairs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 0.032;
    const long nStreaming = VoluntarySwitches(portThread) - nStart;
    const int nChunks = chunks.load();
    // The stream's first byte, a look or two in case the reader went away,
    // and on a loaded machine a lock the reader held now and then; a
    // wake-up per chunk would be some 25.
    EXPECT_LE(nStreaming, 10) << pairs << " pairs of timers";
    // A chunk per timer (the pace of the chip) would be twice as many.
    EXPECT_LE(nChunks, static_cast<int>(pairs * 1.15) + 3) << pairs << " pairs of timers";
    EXPECT_GE(nChunks, static_cast<int>(pairs * 0.5)) << "the stream is not held back";

    // One timer finds nothing and ends the stream; then the thread rests.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const long nStopped = VoluntarySwitches(portThread);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LE(VoluntarySwitches(portThread) - nStopped, 1);

    // The next stream's first record comes as soon as its timer has run,
    // not when the port's thread happens to look again.
    const int nBefore = chunks.load();
    const auto tNext = std::chrono::steady_clock::now();
    m_pty.Send(record);
    while (chunks.load() == nBefore && std::chrono::steady_clock::now() - tNext < std::chrono::seconds(2))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_LT(std::chrono::steady_clock::now() - tNext, std::chrono::milliseconds(250));

    stop = true;
    ASSERT_TRUE(FT_W32_SetCommMask(m_port, EV_RXCHAR));   // ends a pending wait
    listener.join();
    std::string sent;
    for (int i = 0; i <= kRecords; ++i)
        sent += record;
    EXPECT_EQ(got, sent);
}

// A reader that rests between looks at a stream (the model-A listener on a
// stream nobody watches): meanwhile the port's thread leaves the tty to queue
// and sleeps; each look takes what came, at once and in order.
TEST_F(Ftd2xxPortTest, WhileTheReaderRestsThePortSleepsAndEachLookTakesWhatCame)
{
    const std::string portThread = ReopenOnItsOwnThread();
    ASSERT_FALSE(portThread.empty());
    SetTimeouts(MAXDWORD, 0, 0);
    ASSERT_TRUE(FT_W32_SetCommMask(m_port, EV_RXCHAR));
    const std::string record = "0123456789";
    std::string sent;
    std::string got;
    DWORD events = 0;
    DWORD count = 0;
    BYTE buffer[512];
    auto look = [&] {
        if (!FT_W32_WaitCommEvent(m_port, &events, &m_ov)) {
            ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
            ASSERT_EQ(WaitForSingleObject(m_event, 5000), WAIT_OBJECT_0);
        }
        ASSERT_TRUE(FT_W32_ReadFile(m_port, buffer, sizeof buffer, &count, nullptr));
        got.append(reinterpret_cast<char*>(buffer), count);
    };
    // The stream runs and the reader has had its first chunk.
    for (int i = 0; i < 3; ++i) {
        m_pty.Send(record);
        sent += record;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    look();
    const long nStart = VoluntarySwitches(portThread);
    // 100 records a second for 0.8 s; a look every 100 ms.
    for (int i = 0; i < 80; ++i) {
        m_pty.Send(record);
        sent += record;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (i % 10 == 9) {
            const size_t nBefore = got.size();
            look();
            EXPECT_GT(got.size(), nBefore + record.size()) << "the look took what came in its rest";
        }
    }
    // Reading every second latency timer would be 25 wake-ups; a loaded
    // machine adds a contended lock or two.
    EXPECT_LE(VoluntarySwitches(portThread) - nStart, 12);
    m_pty.Send(record);
    sent += record;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (int i = 0; i < 5 && got.size() < sent.size(); ++i)
        look();
    EXPECT_EQ(got, sent);
}

TEST_F(Ftd2xxPortTest, BlockingReadWaitsForTheFullLength)
{
    SetTimeouts(0, 0, 0);
    BYTE buffer[6] = {};
    DWORD count = 0;
    ExpectPending(FT_W32_ReadFile(m_port, buffer, sizeof buffer, &count, &m_ov));
    m_pty.Send("12");
    m_pty.Send("3456");
    ASSERT_EQ(WaitForSingleObject(m_event, 5000), WAIT_OBJECT_0);
    ASSERT_TRUE(FT_W32_GetOverlappedResult(m_port, &m_ov, &count, FALSE));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), count), "123456");
}

TEST_F(Ftd2xxPortTest, TotalTimeoutEndsAReadWithWhatCame)
{
    SetTimeouts(0, 0, 50);
    m_pty.Send("xy");
    BYTE buffer[8] = {};
    DWORD count = 0;
    BOOL started = FT_W32_ReadFile(m_port, buffer, sizeof buffer, &count, &m_ov);
    if (!started) {
        ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
    }
    ASSERT_TRUE(FT_W32_GetOverlappedResult(m_port, &m_ov, &count, TRUE));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), count), "xy");
}

TEST_F(Ftd2xxPortTest, WriteReachesTheOtherSide)
{
    const char text[] = "\x00\x00\x00\x07\xFF";
    DWORD written = 0;
    BOOL done = FT_W32_WriteFile(m_port, text, 5, &written, &m_ov);
    if (!done) {
        ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
        ASSERT_TRUE(FT_W32_GetOverlappedResult(m_port, &m_ov, &written, TRUE));
    }
    EXPECT_EQ(written, 5u);
    EXPECT_EQ(WaitForSingleObject(m_event, 0), WAIT_OBJECT_0);   // set on completion, also at once
    EXPECT_EQ(m_pty.Receive(5), std::string(text, 5));

    ASSERT_TRUE(FT_W32_WriteFile(m_port, "ok", 2, &written, nullptr));
    EXPECT_EQ(written, 2u);
    EXPECT_EQ(m_pty.Receive(2), "ok");
}

TEST_F(Ftd2xxPortTest, PendingOperationsEndWhenCancelledOrTheMaskChanges)
{
    ASSERT_TRUE(FT_W32_SetCommMask(m_port, EV_RXCHAR));
    DWORD events = 77;
    ExpectPending(FT_W32_WaitCommEvent(m_port, &events, &m_ov));
    // A second wait while one runs is refused.
    OVERLAPPED other;
    DWORD otherEvents = 0;
    EXPECT_FALSE(FT_W32_WaitCommEvent(m_port, &otherEvents, &other));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    ASSERT_TRUE(FT_W32_SetCommMask(m_port, EV_RXCHAR));
    ASSERT_EQ(WaitForSingleObject(m_event, 5000), WAIT_OBJECT_0);
    DWORD count = 0;
    EXPECT_TRUE(FT_W32_GetOverlappedResult(m_port, &m_ov, &count, FALSE));
    EXPECT_EQ(events, 0u);

    SetTimeouts(0, 0, 0);
    ResetEvent(m_event);
    BYTE buffer[4];
    ExpectPending(FT_W32_ReadFile(m_port, buffer, sizeof buffer, &count, &m_ov));
    ASSERT_TRUE(CancelIo(m_port));
    ASSERT_EQ(WaitForSingleObject(m_event, 0), WAIT_OBJECT_0);
    EXPECT_FALSE(FT_W32_GetOverlappedResult(m_port, &m_ov, &count, FALSE));
    EXPECT_EQ(GetLastError(), ERROR_OPERATION_ABORTED);
}

TEST_F(Ftd2xxPortTest, ClosingTheOtherSideEndsTheWaitAndLaterCalls)
{
    ASSERT_TRUE(FT_W32_SetCommMask(m_port, EV_RXCHAR));
    DWORD events = 0;
    ExpectPending(FT_W32_WaitCommEvent(m_port, &events, &m_ov));
    m_pty.CloseMaster();
    ASSERT_EQ(WaitForSingleObject(m_event, 5000), WAIT_OBJECT_0);
    DWORD count = 0;
    EXPECT_FALSE(FT_W32_GetOverlappedResult(m_port, &m_ov, &count, FALSE));
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_FALSE(FT_W32_WaitCommEvent(m_port, &events, &m_ov));
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
}

TEST_F(Ftd2xxPortTest, WhatCameBeforeTheOtherSideClosedIsStillReadThenTheHangUpIsTold)
{
    SetTimeouts(MAXDWORD, 0, 0);
    ASSERT_TRUE(FT_W32_SetCommMask(m_port, EV_RXCHAR));
    DWORD events = 0;
    if (!FT_W32_WaitCommEvent(m_port, &events, &m_ov)) {
        ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
        m_pty.Send("last");
        ASSERT_EQ(WaitForSingleObject(m_event, 5000), WAIT_OBJECT_0);
    }
    DWORD count = 0;
    ASSERT_TRUE(FT_W32_GetOverlappedResult(m_port, &m_ov, &count, FALSE));
    EXPECT_EQ(events, EV_RXCHAR);
    m_pty.CloseMaster();

    BYTE buffer[16] = {};
    ASSERT_TRUE(FT_W32_ReadFile(m_port, buffer, sizeof buffer, &count, nullptr));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), count), "last");
    ResetEvent(m_event);
    if (!FT_W32_WaitCommEvent(m_port, &events, &m_ov) && GetLastError() == ERROR_IO_PENDING) {
        ASSERT_EQ(WaitForSingleObject(m_event, 5000), WAIT_OBJECT_0);
        EXPECT_FALSE(FT_W32_GetOverlappedResult(m_port, &m_ov, &count, FALSE));
    }
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
}

TEST_F(Ftd2xxPortTest, CommStateReachesTheTty)
{
    DCB dcb;
    ASSERT_TRUE(FT_W32_GetCommState(m_port, &dcb));
    dcb.BaudRate = 115200;
    dcb.ByteSize = 7;
    dcb.Parity = EVENPARITY;
    dcb.fParity = 1;
    dcb.StopBits = TWOSTOPBITS;
    ASSERT_TRUE(FT_W32_SetCommState(m_port, &dcb));

    DCB back;
    ASSERT_TRUE(FT_W32_GetCommState(m_port, &back));
    EXPECT_EQ(back.BaudRate, 115200u);
    EXPECT_EQ(back.ByteSize, 7);
    EXPECT_EQ(back.Parity, EVENPARITY);
    EXPECT_EQ(back.StopBits, TWOSTOPBITS);

    termios tio {};
    ASSERT_EQ(tcgetattr(m_pty.Master(), &tio), 0);
    // A pseudo-terminal keeps the speed and stop bits (it forces 8 bits
    // without parity).
    EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B115200));
    EXPECT_NE(tio.c_cflag & CSTOPB, 0u);

    struct Bad {
        DWORD baud;
        BYTE size;
        BYTE parity;
        BYTE stop;
    };
    for (Bad bad : {Bad {12345, 8, 0, 0}, Bad {9600, 9, 0, 0}, Bad {9600, 8, 5, 0}, Bad {9600, 8, 0, 3}}) {
        DCB wrong = back;
        wrong.BaudRate = bad.baud;
        wrong.ByteSize = bad.size;
        wrong.Parity = bad.parity;
        wrong.StopBits = bad.stop;
        EXPECT_FALSE(FT_W32_SetCommState(m_port, &wrong)) << bad.baud;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    ASSERT_TRUE(FT_W32_GetCommState(m_port, &back));
    EXPECT_EQ(back.BaudRate, 115200u);   // a refused state changes nothing
}

class UsbSysfsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "morvex-sysfs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        // 1-1: the adapter, tty directly below its interface; 1-2: another
        // product; 1-3: the adapter in upper case with a tty/ folder; 1-4:
        // the adapter without a serial number.
        Device("1-1", "0403", "6001", "25000123");
        Touch("1-1/1-1:1.0/ttyUSB0/dev");
        Device("1-2", "0403", "6010", "25000456");
        Touch("1-2/1-2:1.0/ttyUSB1/dev");
        Device("1-3", "0403", "6001", "25000789");
        Write("1-3/idProduct", "6001");
        Touch("1-3/1-3:1.0/tty/ttyUSB3/dev");
        Device("1-4", "0403", "6001", "");
        Device("1-1:1.0", "0403", "6001", "99999999");   // an interface, never a device
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    void Write(const std::string& rel, const std::string& text)
    {
        std::filesystem::path p = m_root / "bus/usb/devices" / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text << "\n";
    }
    void Touch(const std::string& rel) { Write(rel, ""); }
    void Device(const std::string& name, const std::string& vid, const std::string& pid, const std::string& serial)
    {
        Write(name + "/idVendor", vid);
        Write(name + "/idProduct", pid);
        if (!serial.empty())
            Write(name + "/serial", serial);
    }

    std::filesystem::path m_root;
};

TEST_F(UsbSysfsTest, ListsAdaptersWithTheIdsAndFindsTheirTty)
{
    CStringArray list;
    list.Add("stale");
    ASSERT_EQ(ListUsbSerialNumbers(FTDI_VENDOR_ID, FTDI_PRODUCT_ID, list, m_root.c_str()), 2);
    EXPECT_EQ(list[0], "25000123");
    EXPECT_EQ(list[1], "25000789");
    EXPECT_EQ(ListUsbSerialNumbers(0x0403, 0x6010, list, m_root.c_str()), 1);
    EXPECT_EQ(ListUsbSerialNumbers(0x1234, 0x6001, list, m_root.c_str()), 0);
    EXPECT_EQ(ListUsbSerialNumbers(FTDI_VENDOR_ID, FTDI_PRODUCT_ID, list, (m_root / "none").c_str()), 0);

    EXPECT_EQ(FindUsbSerialTty(FTDI_VENDOR_ID, FTDI_PRODUCT_ID, "25000123", m_root.c_str()), "/dev/ttyUSB0");
    EXPECT_EQ(FindUsbSerialTty(FTDI_VENDOR_ID, FTDI_PRODUCT_ID, "25000789", m_root.c_str()), "/dev/ttyUSB3");
    EXPECT_TRUE(FindUsbSerialTty(FTDI_VENDOR_ID, FTDI_PRODUCT_ID, "25000456", m_root.c_str()).IsEmpty());
    EXPECT_TRUE(FindUsbSerialTty(FTDI_VENDOR_ID, FTDI_PRODUCT_ID, "99999999", m_root.c_str()).IsEmpty());
}

TEST_F(UsbSysfsTest, SimulatedAdaptersAreListedAndFoundFirst)
{
    CPseudoTerminal pty("25000123");
    CPseudoTerminal extra("41000002");
    CStringArray list;
    ASSERT_EQ(ListUsbSerialNumbers(FTDI_VENDOR_ID, FTDI_PRODUCT_ID, list, m_root.c_str()), 3);
    EXPECT_EQ(list[2], "41000002");
    EXPECT_EQ(FindUsbSerialTty(FTDI_VENDOR_ID, FTDI_PRODUCT_ID, "25000123", m_root.c_str()), pty.SlavePath().c_str());
    EXPECT_EQ(ListUsbSerialNumbers(0x0403, 0x6010, list, m_root.c_str()), 1);
}

} // namespace
