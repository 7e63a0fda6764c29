// The PWX export of personal files: rides recorded through the monitor road
// into files from the staged template, exported into the export folder.

#include "dialogs/transfer/CTrainingPeaks.h"

#include "dialogs/transfer/CDlgMAI_TrainingPeaks.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/ExternalOpener.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "tests/support/ScriptedDialog.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/MorvexGlobals.h"
#include "platform/base/FaultInjection.h"
#include "platform/base/InstallationSettings.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/LoopbackSoapServer.h"
#include "tests/support/RecordedRideHour.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Reads in binary mode, so the CRLF line ends of an exported document reach the comparison
// unchanged. A file that cannot be opened gives an empty string, not an error, and the mismatch
// then shows in the caller's expectation.
std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

using testsupport::RecordCalibratedRide;

// Base fixture for the export tests. A test records a ride, runs the export and then judges it by
// three things: the returned value, the names left in the folder and the texts of the recorded
// info boxes.
class TrainingPeaksExportTest : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        PFLDatabaseTest::SetUp();
        m_folder = fs::path(UploadDirectory.GetString());
        // The folder is emptied before a test, because ExportedNames reports whatever lies in it
        // and the tests compare that list exactly.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        // The rate and duration elements follow this stored setting, while the tests pass the
        // window length to the export as a separate argument. Both are 5 here, so four windows of
        // a 20 second ride give a duration of 4 x 5 = 20.
        g_pMPA_ParametersSet->SetParameterInt("TrainingsPeak_Rate", 5);
    }
    // Lists the folder without filtering by extension, so a leftover temporary or compressed file
    // makes the exact comparisons fail too.
    std::vector<std::string> ExportedNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder))
            names.push_back(entry.path().filename().string());
        // A directory iterator has no defined order; sorting makes the list comparable with a
        // literal one.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Returns the info box texts in the order they were recorded. Other kinds of UI calls are left
    // out, so an empty result says nothing about those.
    std::vector<CString> Messages() const
    {
        std::vector<CString> texts;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts.push_back(call.text);
        return texts;
    }
    fs::path m_folder;
};

// Twenty seconds at 90 rpm analysed in windows of five seconds: the time,
// heart rate, speed, power, torque, cadence and distance of each window.
const char kGoldenRide[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<pwx xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "version=\"1.0\" xmlns=\"http://www.peaksware.com/PWX/1/0\"\r\n"
    "xsi:schemaLocation=\"http://www.peaksware.com/PWX/1/0 http://www.peaksware.com/PWX/1/0/pwx.xsd\"\r\n"
    "creator=\"Zentrova\">\r\n"
    "  <workout>\r\n"
    "    <athlete>\r\n"
    "      <name>User User</name>\r\n"
    "      <weight>72.500000</weight>\r\n"
    "    </athlete>\r\n"
    "    <sportType>Bike</sportType>\r\n"
    "      <device id=\"22000001\">\r\n"
    "      <make>Zentrova</make>\r\n"
    "      <model>Model A</model>\r\n"
    "      <extension>\r\n"
    "        <settings>\r\n"
    "          <sensorid>7</sensorid>\r\n"
    "          <rate>5</rate>\r\n"
    "          <offset>40</offset>\r\n"
    "          <crankRadius>175</crankRadius>\r\n"
    "          <coefA>1.500000</coefA>\r\n"
    "          <coefB>0.250000</coefB>\r\n"
    "          <coefC>0.001000</coefC>\r\n"
    "        </settings>\r\n"
    "      </extension>\r\n"
    "    </device>\r\n"
    "    <time>2024-03-07T09:00:00</time>\r\n"
    "    <summarydata>\r\n"
    "      <beginning>0</beginning>\r\n"
    "      <duration>20</duration>\r\n"
    "    </summarydata>\r\n"
    "    <sample>\r\n"
    "      <timeoffset>5.00</timeoffset>\r\n"
    "      <hr>120</hr>\r\n"
    "      <spd>14.164</spd>\r\n"
    "      <pwr>476</pwr>\r\n"
    "      <torq>50.5</torq>\r\n"
    "      <cad>92</cad>\r\n"
    "      <dist>56.657</dist>\r\n"
    "    </sample>\r\n"
    "    <sample>\r\n"
    "      <timeoffset>10.00</timeoffset>\r\n"
    "      <hr>120</hr>\r\n"
    "      <spd>14.164</spd>\r\n"
    "      <pwr>476</pwr>\r\n"
    "      <torq>50.6</torq>\r\n"
    "      <cad>92</cad>\r\n"
    "      <dist>122.876</dist>\r\n"
    "    </sample>\r\n"
    "    <sample>\r\n"
    "      <timeoffset>15.00</timeoffset>\r\n"
    "      <hr>120</hr>\r\n"
    "      <spd>14.164</spd>\r\n"
    "      <pwr>476</pwr>\r\n"
    "      <torq>50.4</torq>\r\n"
    "      <cad>92</cad>\r\n"
    "      <dist>198.300</dist>\r\n"
    "    </sample>\r\n"
    "    <sample>\r\n"
    "      <timeoffset>19.98</timeoffset>\r\n"
    "      <hr>120</hr>\r\n"
    "      <spd>14.164</spd>\r\n"
    "      <pwr>476</pwr>\r\n"
    "      <torq>50.6</torq>\r\n"
    "      <cad>92</cad>\r\n"
    "      <dist>264.519</dist>\r\n"
    "    </sample>\r\n"
    "  </workout>\r\n"
    "</pwx>\r\n";

// Compares the whole document byte by byte. The locale would print 72.500000 as 72,500000 if the
// writer formatted numbers by the user's settings, so the decimal points in the golden text are
// the subject of this test.
TEST_F(TrainingPeaksExportTest, ARideExportsAsTheGoldenDocumentUnderADecimalCommaLocale)
{
    // Without the locale on the machine the test would not exercise the decimal comma, so it is
    // skipped, not passed.
    if (!LocaleInstalled("de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const CString path = RecordCalibratedRide("golden.pdb", 20);
    ScopedUserLocale comma("de_DE.UTF-8");
    CTrainingPeaks peaks;
    EXPECT_EQ(peaks.ExportPersonalFile(CTrainingPeaks::ModeExport, nullptr, path, "", "", 5), 1);
    // Any message box becomes a failure carrying its own text, so the reason for a refused export
    // is printed ahead of the less telling name and byte mismatches.
    for (const CString& text : Messages())
        ADD_FAILURE() << text.GetString();
    ASSERT_EQ(ExportedNames(), std::vector<std::string>{"golden.PWX"});
    EXPECT_EQ(Bytes(m_folder / "golden.PWX"), kGoldenRide);
}

// Builds the document directly from an opened interval, without the export folder, so that channel
// lengths can be altered between analysis and writing. Twenty seconds give four windows; the test
// then makes heart rate six long and switched off, and cadence two long. The longest channel sets
// the number of samples even when it is not written, and shorter channels are padded with empty
// elements.
TEST_F(TrainingPeaksExportTest, AChannelNotAnalysedIsCountedButNotWrittenAndAShortOneLeavesEmptyElements)
{
    const CString path = RecordCalibratedRide("channels.pdb", 20);
    CMOPFL_RecallFiles list;
    list.GetOpenFiles().AddFile(path, "", "", "");
    list.GetOpenFiles().SetWindowType(32);
    list.OpenFiles(nullptr, FALSE);
    auto* pFile = dynamic_cast<CMOPFL*>(list.ChildAt(0));
    ASSERT_NE(pFile, nullptr);
    CAnalyseHelper helper;
    helper.SetDocumentFile(pFile);
    const CMOID intervalId(CMOPFL_Interval::TypeId, 0);
    auto* pInterval = dynamic_cast<CMOPFL_Interval*>(pFile->FindDescendant(&intervalId));
    ASSERT_NE(pInterval, nullptr);
    // The analysis has to run before the loop below, which resizes the values it produced. The 5
    // matches the window length handed to BuildPwxDocument later.
    helper.RunAnalysisCommand(1, 0, 5, pInterval);
    const CMOID moduleListId(CMOPFL_AnalyseModules::TypeId, 0);
    CMorvexObj* pModules = pFile->FindDescendant(&moduleListId);
    ASSERT_NE(pModules, nullptr);
    for (int i = 0; i < pModules->GetChildCount(); ++i)
        if (auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(pModules->ChildAt(i))) {
            // Channels are picked by their XML element name, the same name the searches in the
            // document look for, so the test does not depend on the order of the modules.
            if (pModule->m_strXMLName == "hr") {
                // Off, and the longest channel: two windows more than the others.
                pModule->m_bAnalyse = FALSE;
                pModule->GetValues().SetSize(6, 6);
            } else if (pModule->m_strXMLName == "cad") {
                // Cutting cadence from four values to two leaves windows 3 and 4 without a value,
                // in addition to windows 5 and 6 that exist because of the heart rate channel.
                pModule->GetValues().SetSize(2);
            }
        }
    std::string document;
    CString strReason;
    ASSERT_TRUE(CTrainingPeaks::BuildPwxDocument(pInterval, 5, document, strReason)) << strReason.GetString();
    // The helper lets go of the file once the document is built; the remaining checks need the
    // string alone.
    helper.SetDocumentFile(nullptr);
    EXPECT_NE(document.find("<duration>30</duration>"), std::string::npos) << "six windows of five seconds";
    EXPECT_EQ(document.find("<hr>"), std::string::npos);
    size_t nEmpty = 0;
    // Counts occurrences by resuming one character after the last hit. Samples 1 and 2 carry a
    // cadence, so 6 - 2 = 4 empty elements are expected.
    for (size_t at = document.find("<cad></cad>"); at != std::string::npos; at = document.find("<cad></cad>", at + 1))
        ++nEmpty;
    EXPECT_EQ(nEmpty, 4u) << "samples 3 to 6 of the cadence";
    EXPECT_NE(document.find("<timeoffset></timeoffset>"), std::string::npos) << "samples 5 and 6 of the others";
    // The line count proves that no channel line was dropped or added. There are 30 lines up to
    // the end of the summary data, then 8 for a sample (its two tags and six channels, heart rate
    // being absent), then 2 closing tags: 30 + 48 + 2 = 80.
    EXPECT_EQ(std::count(document.begin(), document.end(), '\n'), 30 + 6 * 8 + 2);
}

// The crank radius is free text from the file, so characters with a meaning in XML must come out
// as entities or the document would not parse.
TEST_F(TrainingPeaksExportTest, TheCrankRadiusTextIsEscapedForXml)
{
    const CString path = RecordCalibratedRide("crank.pdb", 5);
    // The special fields' blob: the crank-radius text as an archived string.
    const std::string text = "17<5>&\"";
    CByteArray blob;
    // The archived form of a short string is one length byte followed by the characters. The text
    // has 7 characters, so the blob is 07 and then those 7 bytes, 8 in all. A text too long for
    // one length byte would need another prefix.
    blob.Add(static_cast<BYTE>(text.size()));
    for (char ch : text)
        blob.Add(static_cast<BYTE>(ch));
    {
        // The inner scope opens the file for writing and closes it again before the export reads
        // it, so the changed row is in place and the exclusive open has ended.
        CDaoDatabase file;
        file.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        file.Execute("UPDATE [General] SET SpecialFields = ?1", {COleVariant(blob)});
        file.Close();
    }
    CTrainingPeaks peaks;
    EXPECT_EQ(peaks.ExportPersonalFile(CTrainingPeaks::ModeExport, nullptr, path, "", "", 5), 1);
    EXPECT_NE(Bytes(m_folder / "crank.PWX").find("<crankRadius>17&lt;5&gt;&amp;&quot;</crankRadius>"), std::string::npos)
        << Bytes(m_folder / "crank.PWX").substr(0, 900);
}

// Shows that the stored setting and the window argument are independent. The 5 passed to the
// export still yields samples, while the missing setting counts as 0 and takes the duration with
// it: two windows x 0 = 0.
TEST_F(TrainingPeaksExportTest, WithoutTheRateSettingTheDocumentSaysRateAndDurationZero)
{
    // Removes the row that SetUp stored, which brings about the missing setting.
    g_pMOTablesMorvexParameters->GetDatabase()->Execute("DELETE FROM [Parameters] WHERE Name = 'TrainingsPeak_Rate'");
    const CString path = RecordCalibratedRide("norate.pdb", 10);
    CTrainingPeaks peaks;
    EXPECT_EQ(peaks.ExportPersonalFile(CTrainingPeaks::ModeExport, nullptr, path, "", "", 5), 1);
    const std::string document = Bytes(m_folder / "norate.PWX");
    EXPECT_NE(document.find("<rate>0</rate>"), std::string::npos);
    EXPECT_NE(document.find("<duration>0</duration>"), std::string::npos);
    EXPECT_NE(document.find("<sample>"), std::string::npos) << "the samples are still written";
}

// A failure while the document is being built must be reported once, name the source file and
// leave the folder empty, with no half-written document behind.
TEST_F(TrainingPeaksExportTest, ADocumentThatCannotBeCompletedLeavesNoFileAndSaysSo)
{
    const CString path = RecordCalibratedRide("nocalib.pdb", 10);
    // A force container without its calibration.
    testsupport::ExecuteInFile(path, "UPDATE [Signals] SET CalibrationCoefs = NULL WHERE ComponentType = 'CD_FORCE'");
    CTrainingPeaks peaks;
    EXPECT_EQ(peaks.ExportPersonalFile(CTrainingPeaks::ModeExport, nullptr, path, "", "", 5), 0);
    EXPECT_TRUE(ExportedNames().empty());
    // The size is asserted, not just expected, because the next line indexes the first element and
    // would read past an empty vector.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(std::string(Messages()[0]).find("nocalib.pdb"), std::string::npos);
}

// A null start date is refused instead of being formatted from invalid date parts. The message is
// compared in full, so changing its wording means changing this test.
TEST_F(TrainingPeaksExportTest, ASessionWithoutAValidDateWritesNoDocumentAndSaysSo)
{
    const CString path = RecordCalibratedRide("nodate.pdb", 5);
    testsupport::ExecuteInFile(path, "UPDATE [Sessions] SET StartDate = NULL");
    CTrainingPeaks peaks;
    EXPECT_EQ(peaks.ExportPersonalFile(CTrainingPeaks::ModeExport, nullptr, path, "", "", 5), 0);
    EXPECT_TRUE(ExportedNames().empty()) << "no \"-1--1--1T-1:-1:-1\" document";
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(std::string(Messages()[0]), "No workout document was written for nodate.pdb: the session has no valid start date.");
}

// The new document reaches its final name by a rename. When that step fails, the earlier file must
// keep its content and the temporary one must be gone, which the exact name list checks.
TEST_F(TrainingPeaksExportTest, AFailedWriteLeavesNoPartialFileAndTheOldOneStands)
{
    const CString path = RecordCalibratedRide("full.pdb", 10);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the export runs.
    std::ofstream(m_folder / "full.PWX") << "earlier export";
    CTrainingPeaks peaks;
    {
        // The fault makes the rename fail with ENOSPC. The scope ends right after the export, so
        // the checks below run without it.
        CFaultScope full(AfxFaultPoint::Rename, 1, ENOSPC);
        EXPECT_EQ(peaks.ExportPersonalFile(CTrainingPeaks::ModeExport, nullptr, path, "", "", 5), 0);
    }
    EXPECT_EQ(ExportedNames(), std::vector<std::string>{"full.PWX"});
    EXPECT_EQ(Bytes(m_folder / "full.PWX"), "earlier export");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(std::string(Messages()[0]), "Error by making file!");
}

// No interval means no document and a result of 0. Whether a message appears is left unchecked
// here.
TEST_F(TrainingPeaksExportTest, AFileWithoutIntervalsWritesNothing)
{
    const CString path = RecordCalibratedRide("empty.pdb", 2);
    testsupport::ExecuteInFile(path, "DELETE FROM [INTERVALS]");
    CTrainingPeaks peaks;
    EXPECT_EQ(peaks.ExportPersonalFile(CTrainingPeaks::ModeExport, nullptr, path, "", "", 5), 0);
    EXPECT_TRUE(ExportedNames().empty());
}

// The ride of 20 seconds spans 4000 positions, 200 a second, so the added interval from 2000 to
// 4000 lasts 10 seconds. The first document takes the plain file name and the next one the suffix
// _2. The result is 1 for two documents: it is a success flag, not a count.
TEST_F(TrainingPeaksExportTest, EveryIntervalOfAFileLeavesItsOwnDocument)
{
    const CString path = RecordCalibratedRide("two.pdb", 20, {{"Second half", 2000, 4000}});
    CTrainingPeaks peaks;
    EXPECT_EQ(peaks.ExportPersonalFile(CTrainingPeaks::ModeExport, nullptr, path, "", "", 5), 1);
    EXPECT_EQ(ExportedNames(), (std::vector<std::string>{"two.PWX", "two_2.PWX"}));
    EXPECT_NE(Bytes(m_folder / "two.PWX").find("<duration>20</duration>"), std::string::npos);
    EXPECT_NE(Bytes(m_folder / "two_2.PWX").find("<duration>10</duration>"), std::string::npos);
}

// The upload of each document to the loopback service, as the service's
// installation settings name it.
class TrainingPeaksUploadTest : public TrainingPeaksExportTest {
protected:
    // Points the service host and its certificates at the loopback server, so uploads stay on this
    // machine. The server is a member and therefore already constructed when its host and
    // certificate file are asked for.
    void SetUp() override
    {
        TrainingPeaksExportTest::SetUp();
        AfxSetInstallationString(CTrainingPeaks::ServiceHostSetting, m_server.Host().c_str());
        AfxSetInstallationString("TrainingPeaks_ServiceCertificates", m_server.CaFile().c_str());
    }
    // Both settings are cleared while the server still exists, so that they do not go on naming it
    // once the fixture is destroyed.
    void TearDown() override
    {
        AfxSetInstallationString(CTrainingPeaks::ServiceHostSetting, nullptr);
        AfxSetInstallationString("TrainingPeaks_ServiceCertificates", nullptr);
        TrainingPeaksExportTest::TearDown();
    }
    testsupport::CLoopbackSoapServer m_server;
};

// The file holds two intervals, hence two documents and two requests in a run. A refused first
// document does not hold back the second one: the failing cases expect both requests and a message
// for both.
TEST_F(TrainingPeaksUploadTest, TheServiceAnswersDecideTheResultAndTheMessage)
{
    const CString path = RecordCalibratedRide("send.pdb", 10, {{"Second half", 1000, 2000}});
    struct Case {
        testsupport::CLoopbackSoapServer::Answer answer;
        int nResult;
        const char* pszMessage;  // null: none
    };
    const Case cases[] = {
        {testsupport::CLoopbackSoapServer::Answer::True, 1, nullptr},
        {testsupport::CLoopbackSoapServer::Answer::False, 0, "Received unexpected response from web service"},
        {testsupport::CLoopbackSoapServer::Answer::Fault, 0, "Server was unable to process request."},
    };
    // The server keeps its requests across the cases, so the running total is compared: 2, 4, then
    // 6. The info boxes are cleared instead, so their count starts anew with a case.
    size_t nRequests = 0;
    for (const Case& c : cases) {
        m_ui.Clear();
        m_server.SetAnswer(c.answer);
        CTrainingPeaks peaks;
        EXPECT_EQ(peaks.ExportPersonalFile(CTrainingPeaks::ModeUpload, nullptr, path, "rider", "s3cret", 5), c.nResult);
        // One request a document, each the file's own bytes.
        const auto requests = m_server.Requests();
        ASSERT_EQ(requests.size(), nRequests + 2);
        nRequests = requests.size();
        const auto messages = Messages();
        if (c.pszMessage == nullptr) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 2u);
            EXPECT_NE(std::string(messages[1]).find(c.pszMessage), std::string::npos) << messages[1].GetString();
            // The password must not leak into a text shown to the user.
            EXPECT_EQ(std::string(messages[1]).find("s3cret"), std::string::npos);
        }
    }
    // Upload mode writes .XML where export mode writes .PWX. The three runs use the same names
    // again, so two files remain.
    EXPECT_EQ(ExportedNames(), (std::vector<std::string>{"send.XML", "send_2.XML"})) << "no .gz copy stays";
}

// An empty user name or an empty password ends the upload with 0 before anything is sent, and
// without a message.
TEST_F(TrainingPeaksUploadTest, EmptyCredentialsSendNothingAndSayNothing)
{
    const CString path = RecordCalibratedRide("quiet.pdb", 5);
    CTrainingPeaks peaks;
    EXPECT_EQ(peaks.ExportPersonalFile(CTrainingPeaks::ModeUpload, nullptr, path, "", "s3cret", 5), 0);
    EXPECT_EQ(peaks.ExportPersonalFile(CTrainingPeaks::ModeUpload, nullptr, path, "rider", "", 5), 0);
    EXPECT_TRUE(m_server.Requests().empty());
    EXPECT_TRUE(Messages().empty());
    // A missing file is told and lets the run go on.
    EXPECT_EQ(peaks.UploadFile("rider", "s3cret", (m_folder / "missing.XML").string().c_str()), 1);
    // One message is enough to prove the point, since the two calls with empty credentials were
    // shown to leave none.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(std::string(Messages()[0]).find("missing.XML"), std::string::npos);
}

// The dialog's runs over recorded files on the headless display.
class TrainingPeaksDialogRunTest : public TrainingPeaksUploadTest {
protected:
    // Adds what a modal dialog needs, an application object and a display, and replaces the web
    // page opener with a script that records its argument. A missing display stops the test here,
    // before its body runs.
    void SetUp() override
    {
        TrainingPeaksUploadTest::SetUp();
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        m_app = std::make_unique<CWinApp>("Morvex");
        // The boxes are recorded, not shown.
        AfxSetUiServices(&m_ui);
        m_opened = m_dir / "opened.txt";
        const fs::path opener = m_dir / "opener.sh";
        // The script appends its argument without a line end. A folder opened twice would thus
        // show up as the path written twice and fail the comparison.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" >> '" << m_opened.string() << "'\n";
        // The script is started as a program, so it needs the execute permission that a newly
        // written file lacks.
        fs::permissions(opener, fs::perms::owner_all);
        SetWebPageOpener(opener.c_str());
    }
    // Undoes SetUp from the top down: the windows go first, then the messages they left are
    // handled and the temporary maps are dropped, all while the application object still exists.
    // The server settings and the database follow in the base classes.
    void TearDown() override
    {
        SetWebPageOpener(nullptr);
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        AfxDeleteTempMaps();
        m_app.reset();
        TrainingPeaksUploadTest::TearDown();
    }
    std::string OpenedFolders() const
    {
        // The opener is a process of its own.
        for (int i = 0; i < 300 && !fs::exists(m_opened); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return Bytes(m_opened);
    }
    // Held by pointer so that its lifetime can start and end at chosen points inside SetUp and
    // TearDown.
    std::unique_ptr<CWinApp> m_app;
    fs::path m_opened;
};

// In export mode the dialog needs no click: it starts, works through the list and closes itself
// with IDOK. The dialog gets a pointer to the caller's vector and removes the paths it has
// handled, so the vector must outlive the dialog.
TEST_F(TrainingPeaksDialogRunTest, AnExportRunsByItselfExportsEveryFileOnceAndOpensTheFolder)
{
    std::vector<CString> files = {RecordCalibratedRide("first.pdb", 5), RecordCalibratedRide("second.pdb", 5)};
    CDlgMAI_TrainingPeaks dialog(CTrainingPeaks::ModeExport, &files, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(files.empty()) << "the steps took every path";
    EXPECT_EQ(ExportedNames(), (std::vector<std::string>{"first.PWX", "second.PWX"}));
    EXPECT_EQ(OpenedFolders(), fs::path(UploadDirectory.GetString()).string());
    EXPECT_TRUE(m_server.Requests().empty());
}

// Within a file the remaining documents are still sent after a refusal, but the run does not go on
// to the next file. The dialog nevertheless closes with IDOK, so the return value does not tell a
// refused run from a good one.
TEST_F(TrainingPeaksDialogRunTest, ASendRunStopsAfterTheFirstFileTheServiceRefuses)
{
    using Dialog = testsupport::CScriptedDialog<CDlgMAI_TrainingPeaks>;
    std::vector<CString> files = {RecordCalibratedRide("one.pdb", 5), RecordCalibratedRide("two.pdb", 5)};
    m_server.SetAnswer(testsupport::CLoopbackSoapServer::Answer::False);
    Dialog dialog(CTrainingPeaks::ModeUpload, &files, nullptr);
    // Send mode waits for the user, so the script fills in both fields and then sends the command
    // a click on the button would send. The credentials must be set first, as empty ones send
    // nothing.
    dialog.script = [&](Dialog& d) {
        d.SetDlgItemText(IDC_MAI_TP_USERNAME, "rider");
        d.SetDlgItemText(IDC_MAI_TP_PASSWORD, "s3cret");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAI_TP_SEND, BN_CLICKED),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_MAI_TP_SEND)->GetSafeHwnd()));
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const auto requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 1u) << "the second file is not sent";
    EXPECT_NE(requests[0].body.find("<ns1:username>rider</ns1:username>"), std::string::npos);
    // The absence of two.XML shows that the second file was not even exported, let alone sent.
    EXPECT_EQ(ExportedNames(), std::vector<std::string>{"one.XML"});
    EXPECT_EQ(Messages(), std::vector<CString>{"Received unexpected response from web service"});
}

} // namespace
