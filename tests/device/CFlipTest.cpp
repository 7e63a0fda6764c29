// The model-A firmware upload against the simulated bootloader: a test
// window plays the programming dialog, a thread of the test its worker.
// The library's entries the upload calls are wrapped so that each call
// lands in the same journal as the log lines, in the order they happen.

#include "device/CFlip.h"
#include "device/DeviceMessages.h"
#include "device/FlipBinding.h"
#include "platform/base/Registry.h"
#include "platform/devices/Ftd2xx.h"
#include "platform/devices/FtdiRegistryProvider.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/SimulatedBootloader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Refusal = bikesim::ModelABootloaderSim::Refusal;

// Indexed by step number minus one. The trailing tabs are part of the text and differ in number,
// and the journal is compared literally, so a changed tab fails the tests. The check of the file
// that runs before step 1 has a caption of its own, which does not appear for a good file.
const char* const kCaptions[10] = {
    "Initializing\t\t\t\t\t",         "Device selection\t\t\t\t\t", "Hardware selection\t\t\t\t",
    "Opening port\t\t\t\t\t",         "Synchronizing target\t\t\t\t", "Erasing FLASH\t\t\t\t\t",
    "Blank checking FLASH memory\t\t\t", "Parsing HEX file\t\t\t\t\t", "Programming FLASH\t\t\t\t",
    "Starting application\t\t\t\t",
};

// Guards the journal, which two threads write: the wrapped calls note from the upload's worker,
// the window procedure from the thread that pumps.
std::mutex g_journalMutex;
std::vector<std::string> g_journal;
// The entries as the library bound them. A null ispInit means nothing has been wrapped, and
// TearDown goes by that.
FlipBinding g_real;

void Note(const std::string& entry)
{
    // Entries stand in the order the lock was taken. A log line the worker did not wait for could
    // therefore land behind the next call, and the comparison would fail.
    std::lock_guard lock(g_journalMutex);
    g_journal.push_back(entry);
}

void ClearJournal()
{
    std::lock_guard lock(g_journalMutex);
    g_journal.clear();
}

std::vector<std::string> Journal()
{
    std::lock_guard lock(g_journalMutex);
    return g_journal;
}

LRESULT LogWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // wParam carries the address of the text, which is read here while the message is handled. An
    // lParam of 1 marks a caption; any other value is noted as an outcome, so the reason line that
    // follows a failed file check also appears as one.
    if (message == WM_COMM_PROGRESS_STEP)
        Note(std::string(lParam == 1 ? "caption " : "outcome ") + reinterpret_cast<LPCTSTR>(wParam));
    return DefWindowProc(hWnd, message, wParam, lParam);
}

// The calls the upload makes, noted and passed on to the library.
void WrapTheUploadsCalls()
{
    FlipBinding& b = FlipBinding::Get();
    // The copy has to come before the first replacement, and the binding has to be loaded by then.
    // Wrapping twice without restoring in between would copy the wrappers into g_real, and each
    // would call itself without end.
    g_real = b;
    b.ispInit = [] { Note("call ispInit"); return g_real.ispInit(); };
    b.ispSelectDevice = [](int n) {
        Note("call ispSelectDevice " + std::to_string(n));
        return g_real.ispSelectDevice(n);
    };
    b.ispSelectCommHardware = [](int n) {
        Note("call ispSelectCommHardware " + std::to_string(n));
        return g_real.ispSelectCommHardware(n);
    };
    b.ispOpenRs232Port = [](const char* port, int baud) {
        Note("call ispOpenRs232Port " + std::string(port) + " " + std::to_string(baud));
        return g_real.ispOpenRs232Port(port, baud);
    };
    b.ispSyncTarget = [] { Note("call ispSyncTarget"); return g_real.ispSyncTarget(); };
    b.ispEraseDevice = [] { Note("call ispEraseDevice"); return g_real.ispEraseDevice(); };
    b.ispBlankCheckDevice = [] { Note("call ispBlankCheckDevice"); return g_real.ispBlankCheckDevice(); };
    b.ispParseHexFile = [](const char* file, const isp::CHexImage* pChecked) {
        // The suffix records that the upload handed over an image it had already checked; without
        // it the expected journal would not match.
        Note(std::string("call ispParseHexFile ") + file + (pChecked != nullptr ? " checked" : ""));
        return g_real.ispParseHexFile(file, pChecked);
    };
    b.ispProgramDevice = [] { Note("call ispProgramDevice"); return g_real.ispProgramDevice(); };
    b.ispEnterAppliMode = [](int mode, int address) {
        Note("call ispEnterAppliMode " + std::to_string(mode) + " " + std::to_string(address));
        return g_real.ispEnterAppliMode(mode, address);
    };
    b.ispCancel = [] { Note("call ispCancel"); return g_real.ispCancel(); };
}

// The port name the FTDI driver's key gives the adapter, as the
// programming dialog reads it.
std::string PortNameOf(const std::string& serial)
{
    CString key;
    // The adapter's key name is the serial with an A appended: 25000077 gives
    // VID_0403+PID_6001+25000077A. A key that cannot be opened yields an empty name, which
    // StartBootloader then turns into a failure.
    key.Format("%s\\VID_0403+PID_6001+%sA\\0000\\Device Parameters", FtdiBusRegistryKey, serial.c_str());
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return {};
    CString value;
    AfxRegQueryString(hKey, "PortName", value);
    RegCloseKey(hKey);
    return value.GetString();
}

class CFlipUpload : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        ClearJournal();
        m_hWnd = testsupport::CreateTargetWindow("FlipLogWindow", &LogWindowProc);
        ASSERT_NE(m_hWnd, nullptr);
        m_flip.SetLogWindow(CWnd::FromHandle(m_hWnd));
        AfxInstallFtdiRegistryProvider();
    }

    void TearDown() override
    {
        // Puts the library's own entries back if this test wrapped them, then empties g_real, so
        // that a later test that wraps nothing does not restore a stale copy.
        if (g_real.ispInit != nullptr)
            FlipBinding::Get() = g_real;
        g_real = FlipBinding {};
        AfxRemoveFtdiRegistryProvider();
        DestroyWindow(m_hWnd);
        HeadlessAfxTest::TearDown();
    }

    bool StartBootloader(bikesim::ModelABootloaderSim::Options options = {})
    {
        if (!m_bench.Start(std::move(options)))
            return false;
        m_strPort = PortNameOf(m_bench.Serial());
        return m_strPort == m_bench.Tty();
    }

    // The upload on a worker thread while this thread serves the window.
    BOOL Upload(const std::string& port, const std::string& file)
    {
        std::atomic<bool> done {false};
        BOOL result = FALSE;
        std::thread worker([&] {
            result = m_flip.Upload(port.c_str(), file.c_str(), "");
            done = true;
        });
        // The log window belongs to this thread, so its messages are handled only while it pumps;
        // joining straight away would leave a worker that waits for a line to be shown stuck.
        // result needs no atomic because it is read after the join.
        const bool finished = testsupport::PumpUntil([&] { return done.load(); });
        worker.join();
        EXPECT_TRUE(finished);
        return result;
    }

    std::string GoodFile()
    {
        m_image = testsupport::NewFirmware(16 * 1024);
        return m_bench.WriteFile("firmware.hex", isp::WriteHexText(m_image));
    }

    // The journal of steps 1 to nSteps passing, with their calls.
    std::vector<std::string> Steps(int nSteps, const std::string& file) const
    {
        const std::string calls[10] = {"ispInit",
                                       "ispSelectDevice 6",
                                       "ispSelectCommHardware 1",
                                       "ispOpenRs232Port " + m_strPort + " 115200",
                                       "ispSyncTarget",
                                       "ispEraseDevice",
                                       "ispBlankCheckDevice",
                                       "ispParseHexFile " + file + " checked",
                                       "ispProgramDevice",
                                       "ispEnterAppliMode 0 0"};
        std::vector<std::string> journal;
        // Each step gives three entries, caption, call and outcome: ten steps make 30, and
        // WholeUpload adds the cancel as the 31st.
        for (int i = 0; i < nSteps; ++i) {
            journal.push_back(std::string("caption ") + kCaptions[i]);
            journal.push_back("call " + calls[i]);
            journal.push_back("outcome PASS\r\n");
        }
        return journal;
    }

    // All ten steps and the release of the port.
    std::vector<std::string> WholeUpload(const std::string& file) const
    {
        std::vector<std::string> journal = Steps(10, file);
        journal.push_back("call ispCancel");
        return journal;
    }

    // Steps 1 to nStep with the last one failing.
    std::vector<std::string> StepsFailingAt(int nStep, const std::string& file) const
    {
        std::vector<std::string> journal = Steps(nStep, file);
        // The failing step was still announced and called, so only its outcome changes: for step 4
        // there are 12 entries, the last being FAIL.
        journal.back() = "outcome FAIL\r\n";
        return journal;
    }

    testsupport::CBootloaderBench m_bench {"25000077"};
    HWND m_hWnd = nullptr;
    CFlip m_flip;
    std::string m_strPort;
    isp::CHexImage m_image;
};

TEST_F(CFlipUpload, AGoodFileIsProgrammedStepByStepWithEveryLineShownBeforeTheNextCall)
{
    ASSERT_TRUE(StartBootloader());
    const std::string file = GoodFile();
    ASSERT_EQ(m_flip.LoadFlipLibrary(), TRUE);
    WrapTheUploadsCalls();

    EXPECT_EQ(Upload(m_strPort, file), TRUE);

    EXPECT_EQ(Journal(), WholeUpload(file));
    EXPECT_EQ(m_bench.Bootloader().Flash(), testsupport::FlashAfter(m_image));
    EXPECT_TRUE(m_bench.Bootloader().ApplicationStarted());
    EXPECT_TRUE(m_bench.PortIsFree()) << "for the next user";
}

TEST_F(CFlipUpload, APortThatCannotBeOpenedEndsAtStepFourWithoutCancel)
{
    ASSERT_TRUE(StartBootloader());
    const std::string file = GoodFile();
    ASSERT_EQ(m_flip.LoadFlipLibrary(), TRUE);
    WrapTheUploadsCalls();

    // No adapter has this port.
    m_strPort = "/dev/ttyUSB-none";
    EXPECT_EQ(Upload(m_strPort, file), FALSE);
    // No cancel is expected, because the port never came open and there is nothing to release.
    EXPECT_EQ(Journal(), StepsFailingAt(4, file));

    // The adapter is there but held by somebody else.
    ClearJournal();
    m_strPort = m_bench.Tty();
    // A share mode of 0 keeps the adapter to this handle, so the upload's own open at step 4 fails
    // although the port name is right.
    HANDLE h = FT_W32_CreateFile(m_bench.Serial().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FT_OPEN_BY_SERIAL_NUMBER, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Upload(m_strPort, file), FALSE);
    FT_W32_CloseHandle(h);
    EXPECT_EQ(Journal(), StepsFailingAt(4, file));

    EXPECT_TRUE(m_bench.Bootloader().Frames().empty());
    EXPECT_EQ(m_bench.Bootloader().Flash(), testsupport::OldFirmware());
}

struct RefusalCase {
    Refusal refusal;
    // Counted from 1, the step whose outcome is FAIL.
    int nStep;
};

class CFlipRefusal : public CFlipUpload, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CFlipRefusal, EndsTheUploadAtItsStepAndReleasesThePortOnce)
{
    bikesim::ModelABootloaderSim::Options options;
    options.refuse = GetParam().refusal;
    ASSERT_TRUE(StartBootloader(options));
    const std::string file = GoodFile();
    ASSERT_EQ(m_flip.LoadFlipLibrary(), TRUE);
    WrapTheUploadsCalls();

    EXPECT_EQ(Upload(m_strPort, file), FALSE);
    std::vector<std::string> expected = StepsFailingAt(GetParam().nStep, file);
    // The port was opened in step 4, so a failure from step 5 on has to release it. For a refused
    // sync that makes 15 entries and one cancel.
    expected.push_back("call ispCancel");
    EXPECT_EQ(Journal(), expected);
    EXPECT_FALSE(m_bench.Bootloader().ApplicationStarted());
    EXPECT_TRUE(m_bench.PortIsFree());
    // A refused erase leaves the old contents whole. In the other cases the test asks only that
    // the new firmware is not completely there.
    if (GetParam().refusal == Refusal::Erase)
        EXPECT_EQ(m_bench.Bootloader().Flash(), testsupport::OldFirmware());
    else
        EXPECT_NE(m_bench.Bootloader().Flash(), testsupport::FlashAfter(m_image));
}

INSTANTIATE_TEST_SUITE_P(Steps, CFlipRefusal,
                         ::testing::Values(RefusalCase {Refusal::Sync, 5}, RefusalCase {Refusal::Erase, 6},
                                           RefusalCase {Refusal::BlankCheck, 7}, RefusalCase {Refusal::Program, 9}),
                         [](const ::testing::TestParamInfo<RefusalCase>& step) {
                             // The suffix has to be unique within the suite; the step numbers
                             // differ, so they give Step5, Step6, Step7 and Step9.
                             return "Step" + std::to_string(step.param.nStep);
                         });

TEST_F(CFlipUpload, ASecondUploadUsesTheBindingOfTheFirst)
{
    ASSERT_TRUE(StartBootloader());
    const std::string file = GoodFile();
    EXPECT_FALSE(m_flip.IsLibraryLoaded());
    // The first upload binds the library itself.
    EXPECT_EQ(Upload(m_strPort, file), TRUE);
    EXPECT_TRUE(m_flip.IsLibraryLoaded());
    // Ten captions and ten outcomes; the second upload adds ten calls and the cancel, which makes
    // 31.
    EXPECT_EQ(Journal().size(), 20u) << "the lines alone: the wrappers are not in yet";
    ClearJournal();

    // A binding again would replace the wrappers: the journal shows none was made.
    WrapTheUploadsCalls();
    EXPECT_EQ(Upload(m_strPort, file), TRUE);
    EXPECT_EQ(Journal(), WholeUpload(file));
    EXPECT_EQ(m_bench.Bootloader().Flash(), testsupport::FlashAfter(m_image));
}

TEST_F(CFlipUpload, ABadFileIsRefusedBeforeTheFirstStepAndTheBikeKeepsItsFirmware)
{
    ASSERT_TRUE(StartBootloader());
    const std::string good = isp::WriteHexText(testsupport::NewFirmware(16 * 1024));
    std::vector<std::string> lines;
    {
        std::istringstream in(good);
        // getline removes the LF but leaves the CR, so each stored line still ends in one and
        // fileWith only has to add the LF.
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 1025u) << "1024 records of 16 bytes and the end record";
    const auto fileWith = [&](size_t index, const std::string& replacement) {
        std::vector<std::string> copy = lines;
        copy[index] = replacement;
        std::string text;
        for (const std::string& line : copy)
            text += line + "\n";
        return text;
    };
    std::string badSum = lines[99];
    // The last checksum digit is sure to change: a 0 turns into 1, anything else into 0.
    badSum[badSum.size() - 2] = badSum[badSum.size() - 2] == '0' ? '1' : '0';   // before the CR
    struct Case {
        const char* name;
        std::string text;
        std::string line;   // the reason line expected
    };
    // The short line keeps 31 characters, a colon and 15 bytes, where its count of 16 calls for
    // 21. The last two records carry correct checksums, so that is not why they are refused; the
    // final one starts at 0xFFF8 and its 16 bytes run to 0x10007, past the last flash address
    // 0xFFFF.
    const Case cases[] = {
        {"bad checksum", fileWith(99, badSum), "Line 100: bad checksum\r\n"},
        {"short line", fileWith(199, lines[199].substr(0, 31) + "\r"), "Line 200: line too short for its byte count\r\n"},
        {"unknown record type", fileWith(299, ":0100000601F8\r"), "Line 300: unknown record type 06\r\n"},
        {"beyond the flash", fileWith(1023, ":10FFF800000102030405060708090A0B0C0D0E0F81\r"),
         "Line 1024: address 0x10000 beyond the flash of 0x10000 bytes\r\n"},
    };
    ASSERT_EQ(m_flip.LoadFlipLibrary(), TRUE);
    WrapTheUploadsCalls();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearJournal();
        const std::string file = m_bench.WriteFile("bad.hex", c.text);
        EXPECT_EQ(Upload(m_strPort, file), FALSE);
        // No call entry is expected: the file is refused before any wrapped entry of the library
        // is used.
        const std::vector<std::string> expected = {"caption Checking HEX file\t\t\t\t\t", "outcome FAIL\r\n",
                                                   "outcome " + c.line};
        EXPECT_EQ(Journal(), expected);
    }
    ClearJournal();
    EXPECT_EQ(Upload(m_strPort, m_bench.PathOf("none.hex")), FALSE);
    EXPECT_EQ(Journal(), (std::vector<std::string> {"caption Checking HEX file\t\t\t\t\t", "outcome FAIL\r\n",
                                                    "outcome The HEX file cannot be read\r\n"}));

    EXPECT_TRUE(m_bench.Bootloader().Frames().empty());
    EXPECT_EQ(m_bench.Bootloader().Flash(), testsupport::OldFirmware());
    EXPECT_TRUE(m_bench.PortIsFree());
}

}  // namespace
