// The coefficient upload against a simulated model-A bike behind a made-up
// adapter, with coefficients files written by the test.

#include "dialogs/devices/CDlgMAI_UploadCoefficientsToDevice.h"

#include "tests/dialogs/devices/FirmwareDialogsFixture.h"
#include "tests/support/ScriptedDialog.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

using Dialog = testsupport::CScriptedDialog<CDlgMAI_UploadCoefficientsToDevice>;

// Chosen so that the payload can be worked out by hand: as singles, 1.0 is 0x3F800000 and 0.5 is
// 0x3F000000, which leaves most of the groups sent at zero.
const char* const kFile =
    "[Coefficients]\r\n[SensorID]\r\n12345\r\n[Pre-calibration cycles]\r\n3\r\n[Offset]\r\n512\r\n[A]\r\n1.0\r\n"
    "[B]\r\n0.5\r\n[C]\r\n1.0\r\n[CrankLength]\r\n0.5\r\n[Calibration table]\r\n1\t2\r\n";

class UploadCoefficientsTest : public FirmwareDialogsTest {
protected:
    // Binary mode keeps the line ends as written. The stream is a temporary, so the file is
    // flushed and closed before the path is returned.
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = ::testing::TempDir() + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Takes the place of the file choice: the dialog gets this path and TRUE, as if the user had
    // picked it. The path is captured by value, so it stays good after the caller's string is
    // gone.
    static void Answer(Dialog& dialog, const std::string& path)
    {
        dialog.chooseFile = [path](CWnd*, CString& strPath) {
            strPath = path.c_str();
            return TRUE;
        };
    }
};

}  // namespace

TEST_F(UploadCoefficientsTest, AReadOnlyFileGivesTheSensorIdAndHalfASecondLaterTheCoefficients)
{
    // The bike has to be plugged before the rescan and the rescan done before Device is asked,
    // because Device looks through the list of devices found so far.
    bikesim::ModelABikeSim& bike = PlugBike("22000031");
    Rescan();
    const std::string path = Write("coefficients.txt", kFile);
    // Only read: a file the user may not write is taken all the same.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    Dialog dialog(Device("22000031"));
    Answer(dialog, path);
    dialog.script = [&](Dialog& d) {
        ASSERT_TRUE(bike.WaitForCommand(34, 5000));
        // The message clock moves just when the test moves it, so the gap can be checked exactly:
        // at 499 ms the bike has still seen one command, and the next millisecond brings the
        // second.
        Advance(499);
        EXPECT_EQ(bike.Commands().size(), 1u);
        Advance(1);
        ASSERT_TRUE(bike.WaitForCommand(29, 5000));
        Advance(500);
        Shot(d, "upload_coefficients_finished.png");
        d.PostMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ::chmod(path.c_str(), 0644);
    ASSERT_EQ(bike.Commands().size(), 2u);
    // Seven-bit groups with the highest first: 96 * 128 + 57 = 12345.
    EXPECT_EQ(bike.Commands()[0].payload, (std::vector<std::uint8_t>{0, 0, 0, 0, 96, 57}));
    // Reads as 0, 3, then five bytes each for C, B and A, then 1, 1 and five bytes for the crank
    // length. C is 0, 0, 2, 0, 63, which is 2 * 128 * 128 + 63 = 0x803F, the bytes of 1.0 turned
    // round.
    EXPECT_EQ(bike.Commands()[1].payload, (std::vector<std::uint8_t>{0, 3, 0, 0, 2, 0, 63, 0, 0, 0, 0, 63, 0, 0, 2, 0,
                                                                     63, 1, 1, 0, 0, 0, 0, 63}));
    // The log gives A five decimals, B three and C two. The crank length has none, so 0.5 reads 0.
    const std::string expected = "Uploading of coefficients is finished!\r\n\r\nDevice\t\t:  " +
                                 std::string(Device("22000031")->GetName().GetString()) +
                                 "\r\nSerial Nr.\t:  22000031\r\nFile\t\t:  " + path +
                                 "\r\n\r\nSensor Id\t:  12345\r\n\r\nCoef A\t\t:  1.00000\r\nCoef B\t\t:  0.500\r\n"
                                 "Coef C\t\t:  1.00\r\n\r\nCrank length\t:  0\r\n";
    EXPECT_EQ(std::string(dialog.logText.GetString()), expected);
}

TEST_F(UploadCoefficientsTest, AFileThatIsNotACoefficientsFileSendsNothing)
{
    bikesim::ModelABikeSim& bike = PlugBike("22000032");
    Rescan();
    std::string text = kFile;
    // The marker is 19 characters long, so the text stops right behind it and no table follows.
    text = text.substr(0, text.find("[Calibration table]") + 19);
    const std::string path = Write("truncated.txt", text);
    // The boxes are recorded, not shown.
    CUiServices* pShown = AfxSetUiServices(&m_ui);
    Dialog dialog(Device("22000032"));
    Answer(dialog, path);
    dialog.script = [&](Dialog& d) {
        // Twice the half second that lies between the two commands of a good upload, so a command
        // sent late would be noticed too.
        Advance(1000);
        d.PostMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Put back before the checks, since a failed ASSERT would leave the test and skip it.
    AfxSetUiServices(pShown);
    EXPECT_TRUE(bike.Commands().empty());
    // Position 0 means that the log begins with this text, not merely that it contains it.
    EXPECT_EQ(dialog.logText.Find("Error by uploading!"), 0);
    ASSERT_FALSE(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).empty());
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).back().text,
              CString("This is not valid coefficients file!"));
}
