// The calibration-file export and import over real calibration files made
// from the staged template: what the lists show, that a round trip keeps
// the blobs byte for byte, that an export updates the sensors a file has,
// that a foreign file is refused and that a failing export leaves the file
// as it was.

#include "dialogs/calibration/CDlgMAI_ExportCalibrationFile.h"
#include "dialogs/calibration/CDlgMAI_ImportCalibrationFile.h"

#include "dialogs/calibration/CDlgMAI_Calib.h"
#include "platform/afx/CFileDialog.h"

#include "db/generated/CalibrationFileSets.h"
#include "model/MorvexGlobals.h"
#include "platform/base/FaultInjection.h"
#include "res/resource.h"
#include "tests/dialogs/calibration/CalibrationDialogFixture.h"
#include "tests/support/ModalDriver.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace calibtest;
using ExportDialog = testsupport::CScriptedDialog<CDlgMAI_ExportCalibrationFile>;
using ImportDialog = testsupport::CScriptedDialog<CDlgMAI_ImportCalibrationFile>;

// Reads in binary mode, so no newline translation can hide a difference between two exports. A
// file that cannot be opened gives an empty string, not an error.
std::string Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Puts known blobs and a known sensor id into the force row. The tests then export that row,
// overwrite it in the database and check that the import brings back exactly these values.
class CalibrationFilesTest : public CalibrationDialogTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: SetBlobs below goes through the global parameters
        // tables.
        CalibrationDialogTest::SetUp();
        Blob({-97.5, 0.975}, m_forceCoefs);
        // The two blobs differ from each other, so an export or import that swapped the two
        // columns would fail the comparison.
        Blob({2, 2, 0, 100, 500, 612}, m_forceDefs);
        SetBlobs("CD_FORCE", m_forceCoefs, m_forceDefs, 777);
    }
    // Writes to the rows of the device that have this type, not to one row by its id. Two rows of
    // one type therefore both change, which the test of the doubled name relies on. A type without
    // a row changes nothing and reports nothing.
    void SetBlobs(const char* type, const CByteArray& coefs, const CByteArray& defs, long nSensor)
    {
        g_pMOTablesMorvexParameters->GetDatabase()->Execute(
            "UPDATE [COMPONENTSTODEVICE] SET CALIBRATIONCOEFS = ?1, CALIBRATIONDEFS = ?2, SENSORID = ?3 WHERE "
            "DEVICETYPE = 'DE_ZENTROVA' AND TYPE = ?4",
            {COleVariant(coefs), COleVariant(defs), COleVariant(static_cast<LONG>(nSensor)), COleVariant(type)});
    }
    // Runs the export dialog's list and writes the rows into the file.
    std::vector<CString> Export(const std::string& path, BOOL bExpected = TRUE)
    {
        std::vector<CString> names;
        // The script runs inside DoModal, so the local names vector, captured by reference, is
        // filled by the time it is returned.
        ExportDialog dialog("DE_ZENTROVA", nullptr);
        dialog.script = [&](ExportDialog& d) {
            // Each row becomes "name|sensor", such as "Force|777". An empty sensor cell leaves the
            // bar at the end, as in "Left pedal|".
            for (long nRow = 0; nRow < d.m_grid.GetNumberRows(); ++nRow)
                names.push_back(CString(d.m_grid.QuickGetText(0, nRow)) + "|" + d.m_grid.QuickGetText(1, nRow));
            // Calls the export directly with the ids of the listed rows, so no file chooser has to
            // be answered here. The expected result is a parameter because the fault test needs
            // the same road to fail.
            EXPECT_EQ(d.ExportToFile(path.c_str(), d.RowIdsForTest()), bExpected);
            // Posted rather than sent, so that the script has returned before the dialog handles
            // OK and ends its loop.
            d.PostMessage(WM_COMMAND, IDOK);
        };
        dialog.DoModal();
        return names;
    }
    // Opens the calibration file shared and read-only, so counting its rows does not alter the
    // file under test.
    int FileComponents(const std::string& path)
    {
        CDaoDatabase file;
        file.Open(path.c_str(), FALSE, TRUE, MakeDatabaseConnect(MorvexDatabaseKind::CalibrationFile));
        int nRows = 0;
        {
            // The inner block destroys the recordset before the database it reads from is closed.
            CCFL_ComponentsSet set(&file);
            nRows = set.OpenSql("SELECT * FROM [COMPONENTS]");
        }
        file.Close();
        return nRows;
    }
    // Returns through reference parameters because ASSERT_GE needs a void function. When the
    // assertion fails only Read is left: the caller goes on with its arrays and sensor id as they
    // were passed in.
    void Read(const char* type, CByteArray& coefs, CByteArray& defs, long& nSensor)
    {
        CMPA_CompsToDeviceSet set(g_pMOTablesMorvexParameters->GetDatabase());
        // With several rows of the type, the one with the lowest id is read, since the recordset
        // stands on its first row after opening.
        ASSERT_GE(set.OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = 'DE_ZENTROVA' AND TYPE = ?1 "
                              "ORDER BY ID",
                              {COleVariant(type)}),
                  1);
        // Copied because the arrays belong to the recordset, which is gone when Read returns.
        coefs.Copy(set.m_CalibrationCoefs);
        defs.Copy(set.m_CalibrationDefs);
        nSensor = set.m_SensorID;
    }
    // The force row holds the set-up's blobs and sensor again, byte for byte.
    void ExpectTheForceOfTheSetUp()
    {
        CByteArray coefs, defs;
        // Starts at 0, so a Read that found no row cannot pass for the expected 777.
        long nSensor = 0;
        Read("CD_FORCE", coefs, defs, nSensor);
        EXPECT_TRUE(Same(coefs, m_forceCoefs));
        EXPECT_TRUE(Same(defs, m_forceDefs));
        EXPECT_EQ(nSensor, 777);
    }
    static bool Same(const CByteArray& a, const CByteArray& b)
    {
        // Comparing sizes first keeps the index valid in both arrays. Two empty arrays count as
        // the same.
        if (a.GetSize() != b.GetSize())
            return false;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    // What SetUp wrote into the force row, kept as the expected value for the checks after an
    // import.
    CByteArray m_forceCoefs;
    CByteArray m_forceDefs;
};

TEST_F(CalibrationFilesTest, ARoundTripKeepsTheBlobsAndASecondExportUpdatesTheSameSensors)
{
    // The path is given without an extension on purpose; the first export has to add ".cdb"
    // itself.
    const std::string path = PathOf("Bike").string();
    const std::vector<CString> listed = Export(path);
    EXPECT_EQ(listed, (std::vector<CString>{"Force|777", "Left pedal|", "Right pedal|"}))
        << "a sensor id of 0 shows empty";
    ASSERT_TRUE(std::filesystem::exists(path + ".cdb")) << "the extension added, the template copied";
    EXPECT_EQ(FileComponents(path + ".cdb"), 3);
    // Into a file with sensors: keep them (No), and the same ones are updated.
    m_ui.questionAnswers = {QuestionAnswer::No};
    Export(path + ".cdb");
    // Still 3 rows: an export that appended its sensors instead of updating them would leave 6.
    EXPECT_EQ(FileComponents(path + ".cdb"), 3);
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).back().text,
              GetResourceString(IDS_CALIB_FILE_ASK_CLEAR));

    CByteArray other;
    Blob({5.0}, other);
    // Replaces the force row with another blob and sensor 1. Without this the final check would
    // pass even if the import did nothing.
    SetBlobs("CD_FORCE", other, other, 1);
    ImportDialog dialog((path + ".cdb").c_str(), "DE_ZENTROVA", nullptr);
    dialog.script = [&](ImportDialog& d) {
        ASSERT_EQ(d.m_grid.GetNumberRows(), 3);
        // By type (CD_DIST_LEFT_LEG, CD_DIST_RIGHT_LEG, CD_FORCE); a sensor
        // id of 0 shows "0".
        EXPECT_EQ(CString(d.m_grid.QuickGetText(0, 2)), "Force");
        EXPECT_EQ(CString(d.m_grid.QuickGetText(1, 2)), "777");
        EXPECT_EQ(CString(d.m_grid.QuickGetText(0, 0)), "Left pedal");
        EXPECT_EQ(CString(d.m_grid.QuickGetText(1, 0)), "0");
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "IMPORT CALIBRATION COEFS - " + CString((path + ".cdb").c_str()));
        Shot(d, "calibration_file_import.png");
        // Imports every listed row, again past the button. The result is checked in the database
        // once the dialog has closed.
        EXPECT_TRUE(d.ImportFromFile(d.RowIdsForTest()));
        d.PostMessage(WM_COMMAND, IDOK);
    };
    dialog.DoModal();
    ExpectTheForceOfTheSetUp();
}

TEST_F(CalibrationFilesTest, ANameListedTwiceExportsTheLowerIdAndAnImportReachesEveryRowOfTheType)
{
    // Row 90 bears the name "Force" as well, but with another type and sensor 999. The expected
    // list has one "Force" line with 777, so row 90 must not appear.
    Execute("INSERT INTO [COMPONENTSTODEVICE] (ID, DEVICETYPE, SUBDEVICETYPE, COMPONENTTYPE, TYPE, NAME, SENSORID, "
            "NEEDCALIBRATION, CALIBRATIONTYPE, POSTPROCESSINGCALIBRATION, GENERATED) VALUES "
            "(90, 'DE_ZENTROVA', 'SDE_OTHER', 'CO_FORCE', 'CD_FORCE2', 'Force', 999, 1, 'CALIB_FORCE', 0, 0)");
    const std::string path = PathOf("Named.cdb").string();
    EXPECT_EQ(Export(path), (std::vector<CString>{"Force|777", "Left pedal|", "Right pedal|"}));
    // The second force row, of the same Type for another sub-device.
    Execute("UPDATE [COMPONENTSTODEVICE] SET TYPE = 'CD_FORCE' WHERE ID = 90");
    CByteArray other;
    Blob({5.0}, other);
    // Both rows now have the type CD_FORCE, so this overwrites both with sensor 1. The import has
    // to restore the two of them from the single force entry in the file.
    SetBlobs("CD_FORCE", other, other, 1);
    ImportDialog dialog(path.c_str(), "DE_ZENTROVA", nullptr);
    dialog.script = [&](ImportDialog& d) {
        EXPECT_TRUE(d.ImportFromFile(d.RowIdsForTest()));
        d.PostMessage(WM_COMMAND, IDOK);
    };
    dialog.DoModal();
    CMPA_CompsToDeviceSet set(g_pMOTablesMorvexParameters->GetDatabase());
    ASSERT_EQ(set.OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = 'DE_ZENTROVA' AND TYPE = 'CD_FORCE'"),
              2);
    // The row id is added to each check, so a failure tells which of the two rows the import
    // missed.
    for (; !set.IsEOF(); set.MoveNext()) {
        EXPECT_EQ(set.m_SensorID, 777) << set.m_ID;
        EXPECT_TRUE(Same(set.m_CalibrationCoefs, m_forceCoefs)) << set.m_ID;
    }
}

TEST_F(CalibrationFilesTest, AForeignFileIsRefusedAndNothingIsImported)
{
    const std::filesystem::path foreign = PathOf("Foreign.cdb");
    // A personal file template serves as the foreign file: it exists and can be read, but it is
    // not a calibration file.
    std::filesystem::copy_file(PathOf("PersonalFiles/Template/PersonalFileTemplate.pdb"), foreign);
    ImportDialog dialog(foreign.string().c_str(), "DE_ZENTROVA", nullptr);
    dialog.script = [&](ImportDialog& d) {
        EXPECT_EQ(d.m_grid.GetNumberRows(), 0);
        EXPECT_FALSE(d.GetDlgItem(IDC_CALIB_FILE_IMPORT_ALL)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(IDC_CALIB_FILE_EMPTY)->IsWindowVisible());
        // The button is disabled, so the import is called directly with a row id of 1. The refusal
        // must lie in the import itself and not just in the disabled button.
        EXPECT_FALSE(d.ImportFromFile({1}));
        d.PostMessage(WM_COMMAND, IDOK);
    };
    dialog.DoModal();
    // An assertion, because the next line takes the first element of the list.
    ASSERT_FALSE(InfoTexts().empty());
    EXPECT_EQ(InfoTexts()[0], GetResourceString(IDS_CALIB_FALSE_FILE));
    CByteArray coefs, defs;
    long nSensor = 0;
    Read("CD_FORCE", coefs, defs, nSensor);
    EXPECT_TRUE(Same(coefs, m_forceCoefs));
}

TEST_F(CalibrationFilesTest, AnExportThatFailsMidwayLeavesTheFileAsItWas)
{
    const std::string path = PathOf("Kept.cdb").string();
    const std::string counted = PathOf("Counted.cdb").string();
    Export(path);
    // Two files from the same export: one is used up to count the writes, the other is the one the
    // fault hits.
    Export(counted);
    const std::string before = Bytes(path);
    // Swaps the blobs and changes the sensor, so that an export that got through, even in part,
    // would give the file other content than before.
    SetBlobs("CD_FORCE", m_forceDefs, m_forceCoefs, 4242);
    // How many writes the same export makes, to break it half-way.
    int nWrites = 0;
    {
        CFaultScope counting(AfxFaultPoint::Write, 0, 0);
        // Yes asks for the sensors in the file to be cleared first. The counted run and the broken
        // run must give the same answer, or the write count would not fit.
        m_ui.questionAnswers = {QuestionAnswer::Yes};
        Export(counted);
        nWrites = AfxFaultCallCount(AfxFaultPoint::Write);
    }
    // More than 2 writes ensure that the failing one has a write before it and one after it. With
    // 3 writes, 3 / 2 + 1 fails the second.
    ASSERT_GT(nWrites, 2);
    m_ui.questionAnswers = {QuestionAnswer::Yes};
    {
        CFaultScope fault(AfxFaultPoint::Write, nWrites / 2 + 1, EIO);
        Export(path, FALSE);
    }
    EXPECT_EQ(InfoTexts().back(), GetResourceString(IDS_CALIB_FILE_EXPORT_FAILED));
    // Comparing bytes is stricter than counting rows: it also catches leftovers of a write that
    // was begun and taken back.
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(FileComponents(path), 3) << "the rows deleted on Yes are back";
}

// The rider's road from the dialog's menu: "Save calibration to file..."
// through the export list and the file chooser answered by keys, then
// "Load calibration from file..." through the chooser and the import list.
TEST_F(CalibrationFilesTest, TheMenuExportsThroughTheFileChooserAndLoadsTheFileBack)
{
    PlugBike();
    const std::string path = PathOf("Chosen.cdb").string();
    // Two drivers, because the file chooser opens while the export list is still up and each
    // window needs its own callback.
    testsupport::CModalDriver listDriver;
    testsupport::CModalDriver fileDriver;
    ASSERT_TRUE(listDriver.CreateEx(0, nullptr, "list", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(fileDriver.CreateEx(0, nullptr, "file", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // Types the path into the chooser's name box and presses Enter, then
    // arms the next step, if any.
    auto answerChooser = [&](UINT nTitle, std::function<void()> next) {
        // Takes next by value, since the callback runs after answerChooser has returned. The path
        // and the driver are locals of the test and outlive the dialogs.
        fileDriver.Arm(GetResourceString(nTitle), [&, next](HWND hChooser) {
            ::SetFocus(::GetDlgItem(hChooser, AFX_IDC_FILE_NAME));
            CHeadlessDisplay::TypeText(path.c_str());
            Pump();
            CHeadlessDisplay::PressKey(VK_RETURN);
            Pump();
            // Armed once the key is taken: a queue hands out posted
            // messages before input.
            if (next)
                next();
        });
    };
    // Sends the command a button sends its parent. The call returns after the handler, so a modal
    // window opened by the click has already closed by then.
    auto click = [](HWND hDialog, int nId) {
        ::SendMessage(hDialog, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, nId)));
        Pump();
    };
    using Dialog = testsupport::CScriptedDialog<CDlgMAI_Calib>;
    Dialog dialog(nullptr, 0, nullptr, nullptr, IDD_MAI_CALIB, nullptr);
    dialog.script = [&](Dialog& d) {
        // Armed before the command is sent: SendMessage does not return while the modal list is
        // open.
        listDriver.Arm(GetResourceString(IDS_CALIB_FILE_EXPORT_CAPTION), [&](HWND hList) {
            answerChooser(IDS_CALIB_FILE_EXPORT_TITLE, nullptr);
            click(hList, IDC_CALIB_FILE_EXPORT_ALL);
            EXPECT_TRUE(fileDriver.Ran()) << "the chooser came up";
            ::SendMessage(hList, WM_COMMAND, IDOK, 0);
        });
        d.SendMessage(WM_COMMAND, ID_CALIB_SAVE_FILE);
        Pump();
        EXPECT_TRUE(listDriver.Ran());
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_EQ(FileComponents(path), 3);

        // Another calibration in the database; the file brings the first back.
        CByteArray other;
        Blob({5.0}, other);
        SetBlobs("CD_FORCE", other, other, 1);
        // The database was changed behind the open dialog's back, so it has to load its
        // calibrations again.
        d.LoadDeviceCalibrations();
        CString strImportCaption;
        strImportCaption.Format(GetResourceString(IDS_CALIB_FILE_IMPORT_CAPTION), path.c_str());
        // On loading the order is reversed: the chooser comes first, so the list's driver is armed
        // from the chooser's callback.
        answerChooser(IDS_CALIB_FILE_IMPORT_TITLE, [&] {
            listDriver.Arm(strImportCaption, [&](HWND hList) {
                click(hList, IDC_CALIB_FILE_IMPORT_ALL);
                ::SendMessage(hList, WM_COMMAND, IDOK, 0);
            });
        });
        d.SendMessage(WM_COMMAND, ID_CALIB_LOAD_FILE);
        Pump();
        EXPECT_TRUE(fileDriver.Ran());
        EXPECT_TRUE(listDriver.Ran()) << "the import list came up";
        // The calibration dialog is cancelled, yet the force row must be restored: the import does
        // not wait for this dialog's OK.
        d.PostMessage(WM_COMMAND, IDCANCEL);
    };
    dialog.DoModal();
    ExpectTheForceOfTheSetUp();
    listDriver.DestroyWindow();
    fileDriver.DestroyWindow();
}

} // namespace
