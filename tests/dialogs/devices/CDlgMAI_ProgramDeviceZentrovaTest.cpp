// The model-A programming dialog against the simulated bootloader behind a
// made-up adapter. Once the bootloader started the application, the test
// points the adapter's line at a simulated bike, as the restarted bike
// answers on it; the initialisation's pauses run on the stepped clock.

#include "dialogs/devices/CDlgMAI_ProgramDeviceZentrova.h"

#include "tests/dialogs/devices/FirmwareDialogsFixture.h"
#include "tests/support/ScriptedDialog.h"
#include "tests/support/SimulatedBootloader.h"

#include <algorithm>

namespace {

using Dialog = testsupport::CScriptedDialog<CDlgMAI_ProgramDeviceZentrova>;
using Refusal = bikesim::ModelABootloaderSim::Refusal;

// The captions stand in the order of the steps, and index 4 is the synchronisation that a refusal
// test fails on purpose. The logs are compared as whole strings, so the number of tabs matters.
const char* const kCaptions[10] = {
    "Initializing\t\t\t\t\t",         "Device selection\t\t\t\t\t", "Hardware selection\t\t\t\t",
    "Opening port\t\t\t\t\t",         "Synchronizing target\t\t\t\t", "Erasing FLASH\t\t\t\t\t",
    "Blank checking FLASH memory\t\t\t", "Parsing HEX file\t\t\t\t\t", "Programming FLASH\t\t\t\t",
    "Starting application\t\t\t\t",
};

// Follows directly after the line that ends in FAIL. It opens with a bare line feed while its
// other lines end in CR LF, and the comparison is exact.
const char* const kFailed =
    "\n                                         ----  Device programming FAILED!  ----\r\n\r\n"
    "1. Connect device to USB port\r\n2. Switch device OFF\r\n"
    "3. Press and hold ENTER button and switch device ON\r\n4. Device is prepared for programming\r\n"
    "5. Press REPEATE PROGRAMMING button in dialog\r\n";

std::string TenStepsPassed()
{
    std::string log;
    for (const char* caption : kCaptions)
        log += std::string(caption) + "PASS\r\n";
    return log;
}

// A fixed clock for the dialog. All six values that reach the bike differ (31, 12, 24, 23, 59,
// 58), so two swapped fields would show in the payload.
SYSTEMTIME NewYearsEve()
{
    SYSTEMTIME t{};
    t.wYear = 2024;
    t.wMonth = 12;
    t.wDay = 31;
    t.wHour = 23;
    t.wMinute = 59;
    t.wSecond = 58;
    return t;
}

bool Enabled(CWnd& d, int id)
{
    return d.GetDlgItem(id)->IsWindowEnabled() != FALSE;
}

// Keeps the order of arrival and drops the payloads, so a whole command sequence can be compared
// in one expectation.
std::vector<int> Numbers(const bikesim::ModelABikeSim& bike)
{
    std::vector<int> numbers;
    for (const bikesim::ReceivedCommand& c : bike.Commands())
        numbers.push_back(c.number);
    return numbers;
}

class ProgramDeviceTest : public FirmwareDialogsTest {
protected:
    void SetUp() override
    {
        FirmwareDialogsTest::SetUp();
        m_image = testsupport::NewFirmware(4 * 1024);
    }

    // With an application's line the started application answers as that bike.
    CMOMVX_Device* PlugBootloader(testsupport::CBootloaderBench& bench, Refusal refusal = Refusal::None,
                                  const std::string& application = {})
    {
        // The simulated bootloader must run before its adapter is plugged and the devices are
        // rescanned, since the device is then looked up by the bench's serial number.
        bikesim::ModelABootloaderSim::Options options;
        options.refuse = refusal;
        options.application = application;
        EXPECT_TRUE(bench.Start(options));
        PlugAdapter(bench.Serial(), bench.Tty());
        Rescan();
        CMOMVX_Device* pDevice = Device(bench.Serial().c_str());
        EXPECT_NE(pDevice, nullptr);
        // A failed EXPECT lets the function go on, so the pointer is tested before the port is
        // read. The port must be the bench's line, or the dialog would talk to something else.
        if (pDevice != nullptr) {
            EXPECT_EQ(std::string(pDevice->m_strComPort.GetString()), bench.Tty());
        }
        return pDevice;
    }
    void Prepare(Dialog& dialog, const std::string& file)
    {
        // The clock and the file dialog are replaced before DoModal, because the dialog asks for
        // its file while opening.
        dialog.localTime = &NewYearsEve;
        // The path is captured by value, as the dialog calls this hook after Prepare has returned
        // and its argument may be gone.
        dialog.chooseFile = [file](CWnd*, CString& strPath) {
            strPath = file.c_str();
            return TRUE;
        };
    }
    std::string GoodFile(testsupport::CBootloaderBench& bench)
    {
        return bench.WriteFile("firmware.hex", isp::WriteHexText(m_image));
    }

    isp::CHexImage m_image;
};

// The script, then the end of the dialog: a script that stopped on a
// failed assertion must not leave the modal loop running.
std::function<void(Dialog&)> Script(std::function<void(Dialog&)> body)
{
    return [body](Dialog& d) {
        body(d);
        // A script that posted its OK or Cancel still has a window here, but it is no longer busy
        // and passes by. Only a script that left early with the work running is caught.
        if (::IsWindow(d.GetSafeHwnd()) && d.IsBusy()) {
            ADD_FAILURE() << "still busy at the script's end";
            // The worker thread must have stopped before EndDialog, so that the dialog does not go
            // away beneath it.
            FirmwareDialogsTest::PumpUntil([&] { return d.threadRunning == FALSE; });
            d.EndDialog(-2);
        }
    };
}

}  // namespace

TEST_F(ProgramDeviceTest, NoFileChosenAtOpeningClosesTheDialog)
{
    testsupport::CBootloaderBench bench("22000011");
    CMOMVX_Device* pDevice = PlugBootloader(bench);
    Dialog dialog(pDevice);
    // FALSE stands for a cancelled file dialog. The programming dialog must then end with IDCANCEL
    // before it is seen and before any frame reaches the bootloader.
    dialog.chooseFile = [](CWnd*, CString&) { return FALSE; };
    bool bScriptRan = false;
    dialog.script = [&](Dialog& d) {
        bScriptRan = true;
        d.EndDialog(-2);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(bScriptRan);
    EXPECT_TRUE(bench.Bootloader().Frames().empty());
}

TEST_F(ProgramDeviceTest, AGoodFileIsProgrammedThenTheRestartedBikeGetsItsClockWhileTheDialogCannotClose)
{
    testsupport::CBootloaderBench bench("22000012");
    bikesim::ModelABikeSim& bike = StartBike();
    // The bike's own line is handed to the bootloader as its application, so once the application
    // is started the same adapter answers as that bike.
    CMOMVX_Device* pDevice = PlugBootloader(bench, Refusal::None, bike.SlavePath());
    const std::string file = GoodFile(bench);
    Dialog dialog(pDevice);
    Prepare(dialog, file);
    dialog.script = Script([&](Dialog& d) {
        // The programming starts with the opening of the dialog, so it is already busy when the
        // script begins.
        EXPECT_TRUE(d.IsBusy());
        for (const int id : {int(IDOK), IDC_MAI_PROGRAM_REPEAT, IDC_MAI_PROGRAM_BROWSE, IDC_MAI_PROGRAM_AUTODETECT,
                             IDC_MAI_PROGRAM_SETTINGS})
            EXPECT_FALSE(Enabled(d, id)) << id;
        // Esc (Cancel) and the close box are refused while the flash is written.
        d.SendMessage(WM_COMMAND, IDCANCEL);
        d.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
        // The flash is written by a worker thread in real time, so this waits for its log. The
        // initialisation after it runs on the stepped clock and moves only with Advance.
        ASSERT_TRUE(PumpUntil([&] { return d.logText.Find("Device initialization") >= 0; }));
        EXPECT_TRUE(bench.Bootloader().ApplicationStarted());
        // The initialisation's caption stands without a result until its last pause is over.
        EXPECT_EQ(std::string(d.logText.GetString()), TenStepsPassed() + "Device initialization\t\t\t\t");
        Shot(d, "program_zentrova_programmed.png");
        // The bike restarted on the same line.
        EXPECT_TRUE(bench.Bootloader().HandedOver());
        EXPECT_TRUE(d.IsBusy()) << "the initialisation runs";
        // The restarted bike gets 4000 ms before the first command: nothing after 3999, and
        // command 73 after one more.
        Advance(3999);
        EXPECT_TRUE(bike.Commands().empty());
        Advance(1);
        // The command travels over the simulated line, so its arrival is waited for even though
        // the clock has already been stepped.
        ASSERT_TRUE(bike.WaitForCommand(73, 5000));
        Advance(1999);
        EXPECT_EQ(Numbers(bike), (std::vector<int>{73})) << "2000 ms apart";
        // The first step of 1 ms completes the 2000 ms begun with the 1999 above. After all five
        // steps the bike must have received six commands in total.
        for (const DWORD ms : {1u, 2000u, 500u, 500u, 1000u})
            Advance(ms);
        ASSERT_TRUE(PumpUntil([&] { return bike.Commands().size() == 6; }));
        // All commands are out, but one pause of 1000 ms remains, and Cancel must be refused until
        // it has passed.
        d.SendMessage(WM_COMMAND, IDCANCEL);
        EXPECT_TRUE(d.IsBusy()) << "not closed before the last pause";
        Advance(1000);
        EXPECT_FALSE(d.IsBusy());
        EXPECT_TRUE(Enabled(d, IDOK));
        // The settings button stays disabled after a successful run, although OK is available
        // again.
        EXPECT_FALSE(Enabled(d, IDC_MAI_PROGRAM_SETTINGS));
        Shot(d, "program_zentrova_finished.png");
        d.PostMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::string(dialog.logText.GetString()),
              TenStepsPassed() + "Device initialization\t\t\t\tPASS\r\n\r\n" + std::string(35, ' ') +
                  "----  Device programming finished successfully!  ----");
    EXPECT_EQ(bench.Bootloader().Flash(), testsupport::FlashAfter(m_image));
    EXPECT_EQ(Numbers(bike), (std::vector<int>{73, 73, 27, 27, 49, 49}));
    // The payload is day, month, two-digit year, hour, minute and second, so 2024 is sent as 24.
    // Commands 2 and 3 are the two with number 27, and both carry the same time.
    const std::vector<std::uint8_t> clock = {31, 12, 24, 23, 59, 58};
    EXPECT_EQ(bike.Commands()[2].payload, clock);
    EXPECT_EQ(bike.Commands()[3].payload, clock);
    EXPECT_TRUE(bike.Commands()[0].payload.empty());
}

TEST_F(ProgramDeviceTest, ARefusedSyncGivesItsFailAndTheInstructionsAndTheButtonsComeBack)
{
    testsupport::CBootloaderBench bench("22000013");
    // The bootloader refuses the synchronisation, which comes before the erasing, so the old
    // firmware must survive.
    CMOMVX_Device* pDevice = PlugBootloader(bench, Refusal::Sync);
    Dialog dialog(pDevice);
    Prepare(dialog, GoodFile(bench));
    dialog.script = Script([&](Dialog& d) {
        ASSERT_TRUE(PumpUntil([&] { return !d.IsBusy(); }));
        EXPECT_TRUE(Enabled(d, IDOK));
        EXPECT_TRUE(Enabled(d, IDC_MAI_PROGRAM_REPEAT));
        Shot(d, "program_zentrova_failed.png");
        d.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    std::string expected;
    // Captions 0 to 3 pass and caption 4 fails. The later steps must not appear in the log at all.
    for (int i = 0; i < 4; ++i)
        expected += std::string(kCaptions[i]) + "PASS\r\n";
    expected += std::string(kCaptions[4]) + "FAIL\r\n" + kFailed;
    EXPECT_EQ(std::string(dialog.logText.GetString()), expected);
    EXPECT_EQ(bench.Bootloader().Flash(), testsupport::OldFirmware());
}

TEST_F(ProgramDeviceTest, ABadChecksumIsFoundBeforeAnyFrameAndADeviceThatDoesNotOpenGetsNoClock)
{
    testsupport::CBootloaderBench bench("22000014");
    CMOMVX_Device* pDevice = PlugBootloader(bench);
    std::string text = isp::WriteHexText(m_image);
    // The checksum of the third record, before its line end.
    size_t nLineEnd = 0;
    // Each turn moves to the next line feed, so after three turns nLineEnd is at the end of the
    // third record.
    for (int i = 0; i < 3; ++i)
        nLineEnd = text.find('\n', nLineEnd + 1);
    // With CR LF the last checksum digit is two places before the line feed, with a bare line feed
    // only one.
    const size_t nDigit = text[nLineEnd - 1] == '\r' ? nLineEnd - 2 : nLineEnd - 1;
    // The digit is replaced by another valid hex digit, 0 by 1 and anything else by 0, so the line
    // stays readable and only its sum is wrong.
    text[nDigit] = text[nDigit] == '0' ? '1' : '0';
    const std::string bad = bench.WriteFile("bad.hex", text);
    const std::string good = GoodFile(bench);
    Dialog dialog(pDevice);
    Prepare(dialog, bad);
    dialog.script = Script([&](Dialog& d) {
        ASSERT_TRUE(PumpUntil([&] { return !d.IsBusy(); }));
        // The file is checked before the ten steps, so the log has this one line, the faulty
        // record's number and the instructions, but none of the captions.
        EXPECT_EQ(std::string(d.logText.GetString()),
                  std::string("Checking HEX file\t\t\t\t\tFAIL\r\nLine 3: bad checksum\r\n") + kFailed);
        EXPECT_TRUE(bench.Bootloader().Frames().empty());

        // Programmed now; the bike does not come back on the line.
        d.chooseFile = [&](CWnd*, CString& strPath) {
            strPath = good.c_str();
            return TRUE;
        };
        // Browse only takes the new file; the programming has to be started separately.
        EXPECT_TRUE(d.Browse());
        d.Start();
        ASSERT_TRUE(PumpUntil([&] { return d.logText.Find("Device initialization") >= 0; }));
        // The line is changed only after the initialisation's caption has appeared, when the flash
        // is finished, and before the 4000 ms are over, so the dialog finds no bike to open.
        Repoint(bench.Serial(), "/dev/ttyUSB-gone");
        Advance(4000);
        // With no device opened the later pauses are skipped, and the dialog is free as soon as
        // the first one ends.
        EXPECT_FALSE(d.IsBusy());
        d.PostMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The failed initialisation is reported inside its own step, but the run still counts as
    // finished. Nothing of the earlier checksum failure is left, as the second start begins a new
    // log.
    EXPECT_EQ(std::string(dialog.logText.GetString()),
              TenStepsPassed() + "Device initialization\t\t\t\t\n" + std::string(39, ' ') +
                  "----  Error by initializing device ----\nPASS\r\n\r\n" + std::string(35, ' ') +
                  "----  Device programming finished successfully!  ----");
}

TEST_F(ProgramDeviceTest, AnotherDevicePickedBeforeRepeatingIsProgrammedThroughItsPort)
{
    testsupport::CBootloaderBench first("22000015");
    testsupport::CBootloaderBench second("22000016");
    // The first device refuses the synchronisation, so the run that starts on opening ends without
    // touching its flash and leaves the dialog free for another choice.
    CMOMVX_Device* pFirst = PlugBootloader(first, Refusal::Sync);
    CMOMVX_Device* pSecond = PlugBootloader(second);
    ASSERT_NE(pFirst, pSecond);
    Dialog dialog(pFirst);
    Prepare(dialog, GoodFile(first));
    // Replaces the device picker, so Autodetect gets the second device without a nested dialog.
    dialog.pickDevice = [&](CWnd*) { return pSecond; };
    dialog.script = Script([&](Dialog& d) {
        ASSERT_TRUE(PumpUntil([&] { return !d.IsBusy(); }));
        d.Autodetect();
        // The new selection replaces the log of the failed run instead of being added to it.
        EXPECT_EQ(std::string(d.logText.GetString()),
                  "\n" + std::string(50, ' ') + "----  New device selected!  ----\r\n\r\nDescription:\t" +
                      pSecond->GetName().GetString() + "\r\nSerial number:\t22000016\r\n");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAI_PROGRAM_REPEAT, BN_CLICKED),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_MAI_PROGRAM_REPEAT)->GetSafeHwnd()));
        ASSERT_TRUE(PumpUntil([&] { return d.logText.Find("Device initialization") >= 0; }));
        // No bike stands behind the second bootloader, so the line is pointed at a missing port
        // and the initialisation ends after its first 4000 ms.
        Repoint(second.Serial(), "/dev/ttyUSB-gone");
        Advance(4000);
        d.PostMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Both flashes are checked: the second must hold the new image, and the first its old
    // firmware, which shows that the repeat did not use the port chosen at opening.
    EXPECT_EQ(second.Bootloader().Flash(), testsupport::FlashAfter(m_image));
    EXPECT_EQ(first.Bootloader().Flash(), testsupport::OldFirmware());
}
