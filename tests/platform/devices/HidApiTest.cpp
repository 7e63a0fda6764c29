/*
 * Exercises the HID calls first over a scripted in-memory backend and then over the simulator
 * backend, which talks through Unix sockets. The scripted device counts reads, writes and closes,
 * so a test can tell whether a call reached it and can time its own steps by the read count. The
 * backend is set globally, so each test that sets one closes its device first and then resets the
 * backend to null.
 */
#include "platform/devices/HidApi.h"

#include "platform/base/CSyncObject.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <future>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A device that answers reads from a list and otherwise never has data.
class ScriptedBackend : public CHidBackend {
public:
    // Any non-null pointer counts as an open device; the other methods ignore the handle.
    void* Open(WORD, WORD, const wchar_t*) override { return this; }
    int ReadTimeout(void*, BYTE* pBuffer, size_t nLength, int nMilliseconds) override
    {
        // Counted before the queue is looked at, so empty reads count too, and the tests wait on
        // this number.
        ++reads;
        {
            // The lock covers only the queue. Holding it through the sleep below would keep the
            // feeder thread from adding its report.
            std::lock_guard<std::mutex> lock(mutex);
            if (!input.empty()) {
                std::vector<BYTE> report = input.front();
                input.pop_front();
                // A report longer than the caller's buffer is cut, and the rest is dropped with
                // it.
                const size_t n = std::min(nLength, report.size());
                std::copy_n(report.begin(), n, pBuffer);
                return static_cast<int>(n);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(nMilliseconds));
        return 0;
    }
    int Write(void*, const BYTE*, size_t nLength) override
    {
        ++writes;
        return static_cast<int>(nLength);
    }
    void Close(void*) override { ++closes; }
    std::vector<CString> EnumerateSerials(WORD, WORD) override { return {}; }

    std::mutex mutex;
    std::deque<std::vector<BYTE>> input;
    std::atomic<int> reads{0};
    std::atomic<int> writes{0};
    std::atomic<int> closes{0};
};

class HidApiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend = std::make_shared<ScriptedBackend>();
        MvxHidSetBackend(backend);
        device = MvxHidOpen(1, 2, L"7");
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override
    {
        MvxHidClose(device);
        // Exactly one close must have reached the backend, which the fixture's own pointer keeps
        // alive for this check.
        EXPECT_EQ(backend->closes, 1);
        MvxHidSetBackend(nullptr);
    }

    std::shared_ptr<ScriptedBackend> backend;
    MvxHidDevice* device = nullptr;
    // Not set at first and manual reset, so once set it stays set for each later call until
    // ResetEvent.
    CEvent stop{FALSE, TRUE};
};

TEST_F(HidApiTest, ABlockingReadWaitsForAReportAndEndsOnceTheStopIsSet)
{
    std::thread feeder([this] {
        // Lets the read find nothing a few times first.
        while (backend->reads < 3)
            std::this_thread::yield();
        std::lock_guard<std::mutex> lock(backend->mutex);
        backend->input.push_back(std::vector<BYTE>(64, 0x5A));
    });
    BYTE buffer[65] = {};
    EXPECT_EQ(MvxHidRead(device, buffer, sizeof(buffer), stop), 64);
    EXPECT_EQ(buffer[63], 0x5A);
    feeder.join();

    // Nothing more comes: only the stop ends the read.
    std::thread stopper([this] {
        // Counts from the present value, so the stop comes after three further empty reads, when
        // the call is already waiting.
        const int nStart = backend->reads;
        while (backend->reads < nStart + 3)
            std::this_thread::yield();
        stop.SetEvent();
    });
    EXPECT_EQ(MvxHidRead(device, buffer, sizeof(buffer), stop), -1);
    stopper.join();
}

TEST_F(HidApiTest, ASetStopRefusesReadsAndWritesWithoutTouchingTheDevice)
{
    stop.SetEvent();
    BYTE buffer[65] = {};
    EXPECT_EQ(MvxHidRead(device, buffer, sizeof(buffer), stop), -1);
    EXPECT_EQ(MvxHidWrite(device, buffer, sizeof(buffer), stop), -1);
    EXPECT_EQ(backend->reads, 0);
    EXPECT_EQ(backend->writes, 0);

    // Non-blocking: one look, 0 when nothing is there.
    stop.ResetEvent();
    MvxHidSetNonblocking(device, 1);
    EXPECT_EQ(MvxHidRead(device, buffer, sizeof(buffer), stop), 0);
    // One read in total: the two calls refused above left the counter at 0, and the non-blocking
    // call does not retry.
    EXPECT_EQ(backend->reads, 1);
    EXPECT_EQ(MvxHidWrite(device, buffer, sizeof(buffer), stop), 65);
}

TEST(HidApiSimBackend, ListsTheSerialsOfItsSocketsAndOpensNoMissingOne)
{
    char pattern[] = "/tmp/morvex-hidsim-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const CString strFolder = pattern;
    // Two names match the product asked for below, one belongs to product 0x0002 and one is no
    // simulator name, so just two serials may be listed.
    for (const CString& name : {MvxHidSimSocketName(0x1209, 0x0001, "25000001"),
                                MvxHidSimSocketName(0x1209, 0x0001, "25000002"),
                                MvxHidSimSocketName(0x1209, 0x0002, "25000003"), CString("other.sock")}) {
        FILE* f = std::fopen(strFolder + "/" + name, "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    auto backend = MvxHidCreateSimBackend(strFolder);
    std::vector<CString> serials = backend->EnumerateSerials(0x1209, 0x0001);
    // Sorted because a directory listing comes in no fixed order.
    std::sort(serials.begin(), serials.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    ASSERT_EQ(serials.size(), 2u);
    EXPECT_EQ(serials[0], "25000001");
    EXPECT_EQ(serials[1], "25000002");
    // A plain file is no simulator listening.
    EXPECT_EQ(backend->Open(0x1209, 0x0001, L"25000001"), nullptr);
    EXPECT_EQ(backend->Open(0x1209, 0x0001, L"25000009"), nullptr);
    std::system(("rm -rf " + std::string(pattern)).c_str());
}

// A simulated bike's socket: the read sleeps on the device and its wake fd
// together, so only a report or the stop's interrupt ends it.
TEST(HidApiSimBackend, AWaitingReadTakesTheNextReportAndEndsOnTheStopsInterrupt)
{
    char pattern[] = "/tmp/morvex-hidsim-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string strPath = std::string(pattern) + "/" + MvxHidSimSocketName(0x1209, 0x0001, "25000001").GetString();
    // SOCK_SEQPACKET keeps message boundaries, so one send arrives as one whole report.
    const int nListen = socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The terminating zero is not copied; the address was zero-initialised, which supplies it as
    // long as the path is shorter than sun_path.
    std::memcpy(addr.sun_path, strPath.c_str(), strPath.size());
    ASSERT_EQ(bind(nListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Listening has to start before the open: the connection then waits in the backlog, and this
    // same thread can accept it afterwards.
    ASSERT_EQ(listen(nListen, 1), 0);
    MvxHidSetBackend(MvxHidCreateSimBackend(pattern));
    MvxHidDevice* device = MvxHidOpen(0x1209, 0x0001, L"25000001");
    ASSERT_NE(device, nullptr);
    const int nBike = accept(nListen, nullptr, nullptr);
    CEvent stop{FALSE, TRUE};
    BYTE buffer[65] = {};

    // An interrupt without the stop lets the read go on to the report.
    auto first = std::async(std::launch::async, [&] { return MvxHidRead(device, buffer, sizeof buffer, stop); });
    // May land before the read has begun or while it sleeps; in both cases the read must still
    // return the 64 bytes sent next.
    MvxHidInterrupt(device);
    const std::vector<BYTE> report(64, 0x5A);
    ASSERT_EQ(send(nBike, report.data(), report.size(), 0), 64);
    EXPECT_EQ(first.get(), 64);
    EXPECT_EQ(buffer[63], 0x5A);

    auto second = std::async(std::launch::async, [&] { return MvxHidRead(device, buffer, sizeof buffer, stop); });
    // The stop is set before the interrupt. The other way round, the woken read could find no stop
    // and go back to sleep with nothing left to wake it.
    stop.SetEvent();
    MvxHidInterrupt(device);
    EXPECT_EQ(second.get(), -1);

    MvxHidClose(device);
    MvxHidSetBackend(nullptr);
    close(nBike);
    close(nListen);
    std::system(("rm -rf " + std::string(pattern)).c_str());
}

} // namespace
