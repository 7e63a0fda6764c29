// The programming library's entries and its bootloader client against the
// simulated bootloader on a pseudo-terminal.

#include "platform/base/LastError.h"
#include "platform/isp/Atisp.h"
#include "platform/isp/BootloaderClient.h"
#include "platform/isp/IntelHex.h"
#include "tests/support/SimulatedBootloader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::CBootloaderBench;
using Refusal = bikesim::ModelABootloaderSim::Refusal;

// Types of the command frames the simulated bootloader records. They lie above the file record
// types, such as 00 for data and 01 for the end record, so commands and data stay distinct in one
// FrameTypes() list.
constexpr int kSync = 0x80, kErase = 0x81, kBlank = 0x82, kStart = 0x83;

// Finding an entry and calling it are checked apart, because an entry can be found by name and
// still answer 0. Of the 30 names, 19 are called here and must fail; the tests below drive the
// other 11.
TEST(IspLibrary, EveryNameIsFoundAndTheEntriesNotBuiltAnswerFailure)
{
    const char* names[] = {"ispInit", "ispGetLastError", "ispSelectDevice", "ispSelectCommHardware",
                           "ispOpenRs232Port", "ispOpenUsbPort", "ispOpenCanPort", "ispSyncTarget",
                           "ispSelectCanNode", "ispReadSpecialByte", "ispWriteSpecialByte", "ispGetLastResult",
                           "ispEraseBlock", "ispEraseDevice", "ispBlankCheckDevice", "ispCancel", "ispFillBuffer",
                           "ispParseHexFile", "ispReadSingleByteFromBuffer", "ispProgramDevice", "ispVerifyDevice",
                           "ispReadAddrRange", "ispSelectMemory", "ispEnterAppliMode", "ispEnterIspMode",
                           "ispSetDtrLow", "ispSetDtrHigh", "ispEnableFuseBit", "ispDisableFuseBit",
                           "ispStartOcdProgrammer"};
    for (const char* name : names)
        EXPECT_NE(IspGetProcAddress(name), nullptr) << name;
    // The lookup is case-sensitive, and an unknown, empty or null name gives a null pointer.
    EXPECT_EQ(IspGetProcAddress("ispinit"), nullptr);
    EXPECT_EQ(IspGetProcAddress(""), nullptr);
    EXPECT_EQ(IspGetProcAddress(nullptr), nullptr);
    EXPECT_EQ(IspGetProcAddress("ispSyncTarget"), reinterpret_cast<IspProc>(&ispSyncTarget));

    const int unbuilt[] = {ispGetLastError(), ispOpenUsbPort(), ispOpenCanPort("can0", 500000), ispSelectCanNode(1),
                           ispReadSpecialByte(0), ispWriteSpecialByte(0, 1), ispGetLastResult(), ispEraseBlock(0),
                           ispFillBuffer(0xFF, 0, 15), ispReadSingleByteFromBuffer(0), ispVerifyDevice(),
                           ispReadAddrRange(0, 15), ispSelectMemory(0), ispEnterIspMode(), ispSetDtrLow(),
                           ispSetDtrHigh(), ispEnableFuseBit(0), ispDisableFuseBit(0), ispStartOcdProgrammer()};
    // The entries have already run while the array was filled, with no port opened by this test.
    // The count of zeros reaches 19 when none of them reports success, so a newly built entry must
    // leave the array and lower this number.
    EXPECT_EQ(std::count(std::begin(unbuilt), std::end(unbuilt), 0), 19);
    EXPECT_EQ(IspDeviceFlashSize(IspDeviceModelA), 0x10000u);
    // An unknown device number has size 0, which a caller can tell from a real flash size.
    EXPECT_EQ(IspDeviceFlashSize(7), 0u);
}

class IspSession : public ::testing::Test {
protected:
    // The session is kept behind free functions and not in this object, so it would carry over
    // into the next test. Cancelling here also gives the port back when an ASSERT ended the body
    // early, and it runs before m_bench is destroyed.
    void TearDown() override { ispCancel(); }

    // The order matters: opening the port fails until both a device and the hardware are selected.
    // The && chain stops at the first entry that answers 0.
    bool OpenSelected()
    {
        return ispInit() && ispSelectDevice(IspDeviceModelA) && ispSelectCommHardware(IspHardwareRs232) &&
               ispOpenRs232Port(m_bench.Tty().c_str(), 115200);
    }

    CBootloaderBench m_bench {"41000301"};
};

TEST_F(IspSession, ProgramsTheBootloaderStepByStepAndReleasesThePort)
{
    // The bench must run before its terminal name is passed to the library.
    ASSERT_TRUE(m_bench.Start());
    const isp::CHexImage image = testsupport::NewFirmware(4096);
    const std::string path = m_bench.WriteFile("new.hex", isp::WriteHexText(image));

    ASSERT_TRUE(OpenSelected());
    EXPECT_FALSE(m_bench.PortIsFree());
    EXPECT_EQ(ispSyncTarget(), 1);
    EXPECT_EQ(ispEraseDevice(), 1);
    // Erased flash reads 0xFF throughout, and the blank check that follows depends on it.
    EXPECT_EQ(m_bench.Bootloader().Flash(), std::vector<std::uint8_t>(testsupport::ModelAFlashSize, 0xFF));
    EXPECT_EQ(ispBlankCheckDevice(), 1);
    // With a null image the entry reads the file at the path; other tests pass an image, and then
    // the path is not used.
    EXPECT_EQ(ispParseHexFile(path.c_str(), nullptr), 1);
    EXPECT_EQ(ispProgramDevice(), 1);
    // Programming ends with the end-of-file record but does not start the application; that takes
    // the separate ispEnterAppliMode call.
    EXPECT_FALSE(m_bench.Bootloader().ApplicationStarted());
    EXPECT_EQ(ispEnterAppliMode(0, 0), 1);
    EXPECT_TRUE(m_bench.Bootloader().ApplicationStarted());
    EXPECT_EQ(ispCancel(), 1);
    EXPECT_TRUE(m_bench.PortIsFree());

    EXPECT_EQ(m_bench.Bootloader().Flash(), testsupport::FlashAfter(image));
    // One frame a request: 4096 bytes in records of 32.
    std::vector<int> expected = {kSync, kErase, kBlank};
    // 4096 / 32 gives 128 data frames. With the three commands before them and the end record and
    // start command after, 133 frames are expected.
    expected.insert(expected.end(), 4096 / isp::WireDataPerRecord, isp::HexData);
    expected.push_back(isp::HexEndOfFile);
    expected.push_back(kStart);
    EXPECT_EQ(m_bench.Bootloader().FrameTypes(), expected);
    // The sync frame is a HEX record: one data byte, address 0000, type 80, data 06. Its checksum
    // makes the sum zero modulo 256: 01 + 80 + 06 = 87, and 100 - 87 = 79.
    EXPECT_EQ(m_bench.Bootloader().Frames().front(), ":010000800679");
}

// Preconditions are added one at a time, so that each refusal has a single cause. The selections
// survive the failed opens, which is why the later open succeeds without selecting again.
TEST_F(IspSession, StepsOutOfOrderOrWithWrongArgumentsFailWithoutReachingTheBike)
{
    ASSERT_TRUE(m_bench.Start());
    ASSERT_EQ(ispInit(), 1);
    EXPECT_EQ(ispOpenRs232Port(m_bench.Tty().c_str(), 115200), 0) << "no device selected";
    EXPECT_EQ(ispSelectDevice(7), 0);
    EXPECT_EQ(ispSelectDevice(IspDeviceModelA), 1);
    EXPECT_EQ(ispOpenRs232Port(m_bench.Tty().c_str(), 115200), 0) << "no hardware selected";
    EXPECT_EQ(ispSelectCommHardware(IspHardwareUsb), 0);
    EXPECT_EQ(ispSelectCommHardware(IspHardwareCan), 0);
    EXPECT_EQ(ispSelectCommHardware(IspHardwareRs232), 1);
    EXPECT_EQ(ispSyncTarget(), 0) << "no port";
    EXPECT_EQ(ispEraseDevice(), 0);
    EXPECT_EQ(ispOpenRs232Port("/dev/pts/no-such-port", 115200), 0);
    EXPECT_EQ(ispOpenRs232Port(m_bench.Tty().c_str(), 12345), 0) << "not a rate of the line";
    EXPECT_TRUE(m_bench.PortIsFree());
    ASSERT_EQ(ispOpenRs232Port(m_bench.Tty().c_str(), 115200), 1);
    EXPECT_EQ(ispEraseDevice(), 0) << "not synchronised";
    EXPECT_EQ(ispBlankCheckDevice(), 0);
    EXPECT_EQ(ispProgramDevice(), 0);
    EXPECT_EQ(ispEnterAppliMode(0, 0), 0);
    // The refusals come from the library itself: no frame was sent although the port is open.
    EXPECT_TRUE(m_bench.Bootloader().Frames().empty());

    // A buffer must fit the device, and a file must be one.
    EXPECT_EQ(ispParseHexFile(nullptr, nullptr), 0);
    // The image holds one byte at address 0, which would fit. It is refused for its size of
    // 0x20000, twice the device's 0x10000.
    isp::CHexImage tooWide(0x20000);
    tooWide.Put(0, 1);
    EXPECT_EQ(ispParseHexFile("unused", &tooWide), 0);
    const isp::CHexImage small = testsupport::NewFirmware(16);
    EXPECT_EQ(ispParseHexFile("unused", &small), 1);
    ASSERT_EQ(ispSyncTarget(), 1);
    EXPECT_EQ(ispProgramDevice(), 0) << "the old firmware is not erased";
    // Sixteen bytes fit in one record. The bootloader refuses it over the old firmware, and
    // programming stops there without sending an end record.
    EXPECT_EQ(m_bench.Bootloader().FrameTypes(), (std::vector<int> {kSync, isp::HexData}));
}

TEST_F(IspSession, ABootloaderThatRefusesOrIsAnotherChipsFailsItsStep)
{
    struct Case {
        const char* name;
        bikesim::ModelABootloaderSim::Options options;
        // Index into the steps array below, equal to the number of steps that succeed first.
        int failingStep;   // 0 sync, 1 erase, 2 blank check, 3 program
    };
    bikesim::ModelABootloaderSim::Options otherChip;
    otherChip.deviceCode = 5;
    bikesim::ModelABootloaderSim::Options otherFlash;
    // The device code still matches here, so a failing sync shows that the flash size is compared
    // too: 0x8000 against 0x10000.
    otherFlash.flashSize = 0x8000;
    const auto refusing = [](Refusal refusal) {
        bikesim::ModelABootloaderSim::Options options;
        options.refuse = refusal;
        return options;
    };
    const Case cases[] = {
        {"another chip", otherChip, 0},
        {"another flash", otherFlash, 0},
        {"sync refused", refusing(Refusal::Sync), 0},
        {"erase refused", refusing(Refusal::Erase), 1},
        {"not blank", refusing(Refusal::BlankCheck), 2},
        {"programming refused", refusing(Refusal::Program), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBootloaderBench bench("41000302");
        ASSERT_TRUE(bench.Start(c.options));
        ASSERT_TRUE(ispInit() && ispSelectDevice(IspDeviceModelA) && ispSelectCommHardware(IspHardwareRs232) &&
                    ispOpenRs232Port(bench.Tty().c_str(), 115200));
        const isp::CHexImage image = testsupport::NewFirmware(64);
        // Parsing and programming share the last step, so the four indexes match failingStep.
        const std::function<int()> steps[] = {ispSyncTarget, ispEraseDevice, ispBlankCheckDevice,
                                               [&] { return ispParseHexFile("unused", &image) && ispProgramDevice(); }};
        int failed = 0;
        // The bound is tested before the array is indexed. If no step fails the count ends at 4,
        // which matches no case.
        while (failed < 4 && steps[failed]() == 1)
            ++failed;
        EXPECT_EQ(failed, c.failingStep);
        // The port is released before this round's bench is destroyed, and the next round starts
        // from ispInit again.
        ispCancel();
        EXPECT_TRUE(bench.PortIsFree());
    }
}

TEST_F(IspSession, ASilentBootloaderIsAskedThreeTimesToSynchronise)
{
    bikesim::ModelABootloaderSim::Options options;
    options.silent = true;
    ASSERT_TRUE(m_bench.Start(options));
    ASSERT_TRUE(OpenSelected());
    EXPECT_EQ(ispSyncTarget(), 0);
    EXPECT_EQ(m_bench.Bootloader().FrameTypes(), (std::vector<int> {kSync, kSync, kSync}));
    EXPECT_EQ(ispEraseDevice(), 0);
    // Still three frames: after a failed sync, erase is refused without a fourth being sent.
    EXPECT_EQ(m_bench.Bootloader().Frames().size(), 3u);
}

// Drives the client class directly, since the library entries accept just the 0x10000 byte device.
// The flash starts as 0xFF, so no erase is needed before programming.
TEST(BootloaderClient, BytesBeyondTheFirstPageGoWithTheirUpperWord)
{
    CBootloaderBench bench("41000303");
    bikesim::ModelABootloaderSim::Options options;
    options.flashSize = 0x30000;
    options.flash.assign(0x30000, 0xFF);
    ASSERT_TRUE(bench.Start(options));
    isp::CHexImage image(0x30000);
    // These 32 bytes would fill one record, but they straddle 0x10000 and go out as two of 16,
    // with a page record between them. The XOR gives 32 different values, none equal to the erased
    // 0xFF, so a misplaced byte shows.
    for (DWORD a = 0xFFF0; a < 0x10010; ++a)
        image.Put(a, static_cast<BYTE>(a ^ 0x5A));
    image.Put(0x2FFFF, 0x42);

    isp::CBootloaderClient client;
    // Open answers a system error code with 0 for success, the reverse of the library entries,
    // where 1 is success.
    EXPECT_EQ(client.Open("/dev/pts/no-such-port", 115200), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(client.Program(image));
    EXPECT_FALSE(client.GetLastError().IsEmpty());
    ASSERT_EQ(client.Open(bench.Tty().c_str(), 115200), 0u);
    BYTE code = 0;
    DWORD flash = 0;
    ASSERT_TRUE(client.Sync(IspDeviceModelA, code, flash));
    EXPECT_EQ(code, IspDeviceModelA);
    EXPECT_EQ(flash, 0x30000u);
    ASSERT_TRUE(client.Program(image)) << client.GetLastError().GetString();
    client.Close();

    const std::vector<std::uint8_t> programmed = bench.Bootloader().Flash();
    // At() gives 0xFF where the image holds no byte, so this also proves that the rest of the
    // flash was left erased.
    for (DWORD a = 0; a < 0x30000; ++a)
        ASSERT_EQ(programmed[a], image.At(a)) << std::hex << a;
    // Page 0 is where a sync leaves the bootloader: only the moves to
    // pages 1 and 2 are sent.
    const std::vector<std::string> frames = bench.Bootloader().Frames();
    EXPECT_EQ(std::count(frames.begin(), frames.end(), ":020000040001F9"), 1);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), ":020000040002F8"), 1);
    EXPECT_EQ(bench.Bootloader().FrameTypes(),
              (std::vector<int> {kSync, isp::HexData, isp::HexExtendedLinear, isp::HexData, isp::HexExtendedLinear,
                                 isp::HexData, isp::HexEndOfFile}));
}

}  // namespace
