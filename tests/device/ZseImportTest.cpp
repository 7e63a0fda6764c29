// The model-B session import: session files written by the simulated
// bike's storage, imported through the communication object into personal
// files copied from the staged template, indexed in the staged personals
// database, then checked with the personal-file check and read back as a
// stored file.

#include "device/CCommunicationZentRovaB.h"

#include "db/CDB_PFL.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_PersonsSet.h"
#include "model/CMOInitInfo.h"
#include "model/CMOMVX_Errors.h"
#include "model/COpenFileHelper.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CException.h"
#include "platform/base/FaultInjection.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/COleVariant.h"
#include "res/resource.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMorvexFileSpecialFields.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/DaoQueryRows.h"
#include "tools/bikesim/ZseFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using bikesim::MakeZseFile;
using bikesim::MakeZseSample;
using bikesim::ZseFileDescription;
using bikesim::ZseSample;
using bikesim::ZseSessionDescription;

// Serves both as the offset written in the file header and as the base of the force ramp, so a raw
// force below 40 shows whether the import applies the floor.
constexpr int kForceOffset = 40;
constexpr int kRideSamples = 300;   // 3 s at 100 a second
// Dates are days; the end date is the start plus whole seconds.
constexpr double kHalfMillisecond = 0.0005 / 86400.0;

// The ride of the main fixture file: one 3 s session whose samples show
// the force floor, the pedal edges and the marker codes at known places.
//   0: bytes (0x20, 0x40) -> force 129; left switch already closed
//   1: bytes (0x05, 0x40) -> force 21, stored as the offset 40
//   2: force 1023 (both bytes above 0x7F)
//   5, 7: right switch closes (counts 1, 2); 40, 43, 47: left (counts 1, 2, 3)
//   10-12: marker F, 3, 2 -> code 50 from base sample 20
//   298, 299: marker F too near the end -> no new code
ZseSample RideSample(int k)
{
    // The second byte is 0x60, so the left switch's bit 0x20 is set beside the force bits. The
    // left count expected at sample 0 is still 0: a switch closed from the start is no edge.
    if (k == 0)
        return {0x20, 0x60};
    if (k == 1)
        return {0x05, 0x40};
    // The largest force the tests use. With both bytes above 0x7F, a reader that took them as
    // signed would get a negative value.
    if (k == 2)
        return MakeZseSample(1023, false, false, 0);
    // Samples 41 and 44 hold the switch closed after 40 and 43, so five closed samples make only
    // three edges. A reader that counted closed samples instead of edges would reach 5.
    const bool bLeft = k == 40 || k == 41 || k == 43 || k == 44 || k == 47;
    const bool bRight = k == 5 || k == 7;
    int nNibble = 0;
    // A marker is an F followed by two digits, so 3 and 2 give 0x32, which is 50. An F at 298 or
    // 299 of a 300-sample ride is not followed by two digits, and the earlier code must stay in
    // force.
    if (k == 10 || k >= 298)
        nNibble = 0xF;
    else if (k == 11)
        nNibble = 3;
    else if (k == 12)
        nNibble = 2;
    // The steady ramp gives each ordinary sample a value of its own, so a shifted or dropped
    // sample shows up. Sample 100 gives 340, and sample 300, the last that the tests use, gives
    // 940, still below 1023.
    return MakeZseSample(kForceOffset + 3 * k, bLeft, bRight, nNibble);
}

// Duration and sample count are separate arguments because the import derives its length from the
// duration. A test can therefore write 301 samples and announce 3.004 s. The start is the same for
// every session made here; a caller that needs another start changes it afterwards.
ZseSessionDescription RideSession(float fDuration, int nSamples)
{
    ZseSessionDescription session;
    session.fDuration = fDuration;
    session.start = {2024, 3, 7, 9, 6, 0};
    for (int k = 0; k < nSamples; ++k)
        session.samples.push_back(RideSample(k));
    return session;
}

// The valid baseline that the tests alter one property at a time. Whatever is not set here keeps
// the value ZseFileDescription starts with, and expected values such as the weight 72.5 and the
// height 181 rest on that.
ZseFileDescription RideFile()
{
    ZseFileDescription file;
    file.nForceOffset = kForceOffset;
    file.sessions.push_back(RideSession(3.0f, kRideSamples));
    return file;
}

// Every T in the subtree, in tree order.
template <class T>
void CollectNodes(CMorvexObj* pNode, std::vector<T*>& out)
{
    // Depth first, with a match placed before the matches below it. The start node itself is not
    // tested, a matching node is still searched further, and the results are appended to whatever
    // the vector already holds.
    for (int i = 0; i < pNode->GetChildCount(); ++i) {
        CMorvexObj* pChild = pNode->ChildAt(i);
        if (auto* p = dynamic_cast<T*>(pChild))
            out.push_back(p);
        CollectNodes(pChild, out);
    }
}

CMOPFL_SignalContainer* ContainerOf(CMOPFL_Session* pSession, const char* key)
{
    std::vector<CMOPFL_SignalContainer*> containers;
    CollectNodes(pSession, containers);
    for (CMOPFL_SignalContainer* p : containers) {
        if (p->m_strCDType == key)
            return p;
    }
    // A null result means the session has no container with that key. A pointer that is found
    // belongs to the session tree and is valid only as long as that tree.
    return nullptr;
}

// Runs each import against a staged personals database and a "stick" directory that plays the
// bike's storage. SetUp records the personal files and the index row count, and
// ExpectNothingCreated later compares against those two snapshots.
class ZseImportTest : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the directory, the database and the UI recorder used
        // below come from it.
        PFLDatabaseTest::SetUp();
        // This key is a global that outlives the test, so its old value is kept and put back in
        // TearDown.
        m_previousSubdevice = CurrentSubdeviceTypeKey;
        CurrentSubdeviceTypeKey = "SDE_ZENTROVA_B";
        m_stick = m_dir / "stick";
        fs::create_directories(m_stick);
        m_nPersonId = AddPerson("Novak", "Jana");
        // The snapshots are taken before any import, so they describe the state that a refused
        // import has to leave behind.
        m_filesBefore = PersonalFiles();
        m_nRowsBefore = FileRowCount();
        m_ui.Clear();
    }
    void TearDown() override
    {
        // Faults are disarmed first, since a test that stops at a failed ASSERT may leave a point
        // armed, and it would then strike during the clean-up.
        AfxFaultReset();
        // The object tree read from a stored file is released before the base class takes down the
        // staged environment.
        m_recall.reset();
        CurrentSubdeviceTypeKey = m_previousSubdevice;
        PFLDatabaseTest::TearDown();
    }

    // Uses the connection of the program's own persons set, so the tests query the same database
    // that the import writes its index row to.
    CDaoDatabase& Personals() const { return *g_pMPE_PersonsSet->m_pDatabase; }

    // The values fixed here reappear in expectations: weight 64.5 and height 168 when the header
    // gives none, and the e-mail address in the file's [General] row.
    LONG AddPerson(const char* last, const char* first)
    {
        Personals().Execute("INSERT INTO [PERSONS] (Lastname, Firstname, Address, Email, Birthyear, Height, Weight, "
                            "Sex, SportSince) VALUES (?1, ?2, 'Main St 1', 'jana@example.org', 1990, 168, 64.5, 'F', "
                            "2005)",
                            {COleVariant(last), COleVariant(first)});
        // Takes the highest ID as that of the row just inserted, which relies on IDs that grow
        // with each insert.
        return std::stol(DaoQueryRows(Personals(), "SELECT MAX(ID) FROM [PERSONS]")[0]);
    }

    std::string WriteStickFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        const std::string path = (m_stick / name).string();
        EXPECT_TRUE(bikesim::WriteZseFile(path, bytes));
        return path;
    }

    // Each call uses a communication object of its own, so nothing carries over between imports. A
    // person ID of 0 stands for the fixture's rider. The results seen in these tests are 0 for a
    // file made, 1 for a file that could not or must not be made, 3 for a source that cannot be
    // read as a file and 5 for bad content.
    int Import(const std::string& path, CString& strFileName, BOOL bShowMessages = TRUE, LONG nPersonId = 0)
    {
        CCommunicationZentRovaB comm;
        CTransferHelper request;
        request.m_nPersonId = nPersonId != 0 ? nPersonId : m_nPersonId;
        request.m_strFilePath = path.c_str();
        return comm.TransferFromLogger(request, bShowMessages, strFileName);
    }

    std::vector<std::string> PersonalFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(PersonalFilesDirectory.GetString()))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to let two listings be
        // compared directly.
        std::sort(names.begin(), names.end());
        return names;
    }
    int FileRowCount() const { return std::stoi(DaoQueryRows(Personals(), "SELECT COUNT(*) FROM [FLs]")[0]); }

    // Holds only while no successful import is left over from the same test. Tests that keep an
    // imported file take fresh snapshots of their own.
    void ExpectNothingCreated() const
    {
        EXPECT_EQ(PersonalFiles(), m_filesBefore);
        EXPECT_EQ(FileRowCount(), m_nRowsBefore);
    }

    std::vector<CString> Boxes() const
    {
        std::vector<CString> texts;
        // Collects the info boxes since the last m_ui.Clear(), in call order, and leaves other
        // kinds of UI calls out.
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts.push_back(call.text);
        return texts;
    }

    // The [FLs] row of the file: PersonID|FileType|Group|Weight|Height|SubDeviceType.
    std::vector<std::string> FileRows(const CString& path) const
    {
        // The index stores the bare file name without its directory, so the path is reduced to
        // that before the lookup.
        return DaoQueryRows(Personals(), "SELECT PersonID, FileType, [Group], Weight, Height, SubDeviceType FROM [FLs] "
                                         "WHERE FileName = '" +
                                             fs::path(path.GetString()).filename().string() + "'");
    }

    static std::vector<std::string> GeneralRows(const CString& path)
    {
        // Reads the personal file directly instead of through the program's classes. It is opened
        // exclusively and read-only, so the import must have let go of it by then.
        CDaoDatabase file;
        file.Open(path, TRUE, TRUE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        return DaoQueryRows(file, "SELECT LastName, FirstName, [Group], Weight, Height, SubDeviceType, Email FROM "
                                  "[General]");
    }

    // The imported file as a stored file.
    CMOPFL_Recall* OpenStored(const CString& path)
    {
        // Replaces the tree of any earlier call, so pointers obtained from that call must no
        // longer be used. The file object is put into the tree before Init and Load run, and the
        // caller does not delete the pointer it gets back.
        m_recall = std::make_unique<CMOPFL_RecallFiles>();
        auto* pFile = dynamic_cast<CMOPFL_Recall*>(CreateObjectByTypeId(3122, path));
        m_recall->InsertChild(pFile, -1, FALSE);
        // The entry carries the subdevice type to Init through the info object. Both are locals
        // and live until Load has finished.
        COpenFile entry;
        entry.m_strSubDeviceType = "SDE_ZENTROVA_B";
        CMOII_PFL info(&entry);
        pFile->Init(&info);
        pFile->Load(-1);
        return pFile;
    }
    static std::vector<CMOPFL_Session*> SessionsOf(CMOPFL* pFile)
    {
        std::vector<CMOPFL_Session*> sessions;
        CollectNodes(pFile, sessions);
        return sessions;
    }

    std::unique_ptr<CMOPFL_RecallFiles> m_recall;
    CString m_previousSubdevice;
    fs::path m_stick;
    LONG m_nPersonId = 0;
    std::vector<std::string> m_filesBefore;
    int m_nRowsBefore = 0;
};

// --- What the file must hold ------------------------------------------------

TEST_F(ZseImportTest, HeaderLimitsDecideBetweenAnImportAndBadData)
{
    // Each limit is tried on its last accepted value and on the first one beyond it: serials
    // 25000001 to 26000000, a force offset up to 1023 and up to 250 sessions.
    const struct {
        const char* name;
        std::function<void(ZseFileDescription&)> change;
        int nResult;
    } cases[] = {
        {"first serial", [](auto& d) { d.nSerialNumber = 25000001; }, 0},
        {"last serial", [](auto& d) { d.nSerialNumber = 26000000; }, 0},
        {"serial below", [](auto& d) { d.nSerialNumber = 25000000; }, 5},
        {"serial above", [](auto& d) { d.nSerialNumber = 26000001; }, 5},
        {"force offset 1023", [](auto& d) { d.nForceOffset = 1023; }, 0},
        {"force offset 1024", [](auto& d) { d.nForceOffset = 1024; }, 5},
        {"250 sessions",
         [](auto& d) { d.sessions.assign(250, RideSession(0.01f, 1)); }, 0},
        {"251 sessions",
         [](auto& d) { d.sessions.assign(251, RideSession(0.01f, 1)); }, 5},
        {"251 announced, 250 written",
         [](auto& d) {
             d.sessions.assign(250, RideSession(0.01f, 1));
             // Sets the count in the header apart from the sessions really written. Here the
             // announced 251 is itself over the limit, while the 200 of the next case is within it
             // and fails because only one session follows.
             d.nAnnouncedSessions = 251;
         },
         5},
        {"more sessions announced than written", [](auto& d) { d.nAnnouncedSessions = 200; }, 5},
    };
    int nSecond = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recording time is part of the personal file's name. With the same second in two
        // cases, the later import would be refused as a duplicate with 1 instead of giving 0.
        ZseFileDescription description = RideFile();
        // Each import that succeeds gets a name of its own.
        description.recorded.nSecond = ++nSecond;
        c.change(description);
        const std::string path = WriteStickFile("limits.zse", MakeZseFile(description));

        m_ui.Clear();
        // Taken anew for each case, because the files of earlier successful cases stay in place
        // and the snapshots from SetUp no longer fit.
        const std::vector<std::string> filesBefore = PersonalFiles();
        const int nRowsBefore = FileRowCount();
        CString strFile;
        EXPECT_EQ(Import(path, strFile), c.nResult);
        if (c.nResult == 5) {
            EXPECT_EQ(Boxes(), std::vector<CString>{"Bad data"});
            EXPECT_TRUE(strFile.IsEmpty());
            EXPECT_EQ(PersonalFiles(), filesBefore);
            EXPECT_EQ(FileRowCount(), nRowsBefore);
        } else {
            EXPECT_TRUE(Boxes().empty());
            EXPECT_TRUE(fs::exists(strFile.GetString()));
            EXPECT_EQ(FileRowCount(), nRowsBefore + 1);
        }
    }
}

TEST_F(ZseImportTest, AFileThatIsMissingOrCutShortCreatesNothing)
{
    CString strFile;
    EXPECT_EQ(Import((m_stick / "gone.zse").string(), strFile), 3);
    // A path that exists but is a directory is answered like a missing file. Both stay silent
    // although messages are switched on.
    EXPECT_EQ(Import(m_stick.string(), strFile), 3);
    EXPECT_TRUE(Boxes().empty());
    ExpectNothingCreated();

    const std::vector<std::uint8_t> bytes = MakeZseFile(RideFile());
    // The cuts run from an empty file to one that lacks only its last byte. The last one shows
    // that a nearly complete file is refused as a whole and not imported up to the cut.
    for (size_t nLength : {size_t{0}, size_t{200}, size_t{1010}, size_t{1000 + 16 + 30}, bytes.size() - 400,
                           bytes.size() - 1}) {
        SCOPED_TRACE(nLength);
        m_ui.Clear();
        const std::string path =
            WriteStickFile("cut.zse", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + nLength));
        EXPECT_EQ(Import(path, strFile), 5);
        EXPECT_EQ(Boxes(), std::vector<CString>{"Bad data"});
        ExpectNothingCreated();
    }
    // Without messages the answer is the same, silently.
    m_ui.Clear();
    // Uses the file left by the last round of the loop, which is one byte short.
    EXPECT_EQ(Import((m_stick / "cut.zse").string(), strFile, FALSE), 5);
    EXPECT_TRUE(Boxes().empty());
}

// --- What the file becomes ------------------------------------------------------

TEST_F(ZseImportTest, AnImportedFilePassesTheCheckAndHoldsTheRideSampleForSample)
{
    const std::string path = WriteStickFile("ride.zse", MakeZseFile(RideFile()));
    CString strFile;
    ASSERT_EQ(Import(path, strFile), 0);
    EXPECT_TRUE(Boxes().empty());
    // PersonalFilesDirectory ends in a separator, so its parent_path() is the directory itself and
    // not the one above it.
    EXPECT_EQ(fs::path(strFile.GetString()).parent_path(), fs::path(PersonalFilesDirectory.GetString()).parent_path());
    {
        // The block closes the check's hold on the file before it is opened again as a stored
        // file.
        CDB_PFL check(strFile, FALSE);
        EXPECT_TRUE(check.CheckFile(TRUE, FALSE));
        EXPECT_TRUE(g_pMOMVX_Errors->IsEmpty());
    }

    CMOPFL_Recall* pFile = OpenStored(strFile);
    const std::vector<CMOPFL_Session*> sessions = SessionsOf(pFile);
    ASSERT_EQ(sessions.size(), 1u);
    CMOPFL_Session* pSession = sessions[0];
    EXPECT_EQ(pSession->GetSampleRate(), 100);
    EXPECT_EQ(pSession->m_StartDate, COleDateTime(2024, 3, 7, 9, 6, 0));
    EXPECT_NEAR(pSession->m_EndDate.m_dt, COleDateTime(2024, 3, 7, 9, 6, 3).m_dt, kHalfMillisecond);

    // Each recorded sample fills two base samples, so 300 samples become 600 and ride sample k is
    // found at 2k and 2k + 1.
    constexpr int kBaseSamples = 2 * kRideSamples;
    const char* const keys[] = {"CD_TIME", "CD_FORCE", "CD_DIST_LEFT_LEG", "CD_DIST_RIGHT_LEG", "CD_MARKER"};
    CMOPFL_SignalContainer* containers[5] = {};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(keys[k]);
        containers[k] = ContainerOf(pSession, keys[k]);
        ASSERT_NE(containers[k], nullptr);
        EXPECT_EQ(containers[k]->m_Samples.GetSize(), kBaseSamples);
        EXPECT_EQ(containers[k]->m_nSampleRate, 100);
        EXPECT_EQ(containers[k]->m_nDeviceID, 25000100);
        // The time container is left out, as the sensor number is expected only of the four
        // measured signals.
        if (k > 0) {
            EXPECT_EQ(containers[k]->m_nSensorID, 7);
        }
    }
    EXPECT_EQ(containers[1]->m_nOffset, kForceOffset);
    // The first index follows the order of keys: 0 time, 1 force, 2 left, 3 right, 4 marker. The
    // second is a base sample, not a ride sample.
    const auto at = [&](int k, int n) { return containers[k]->m_Samples[n]; };

    // The stored form keeps every second base sample of a 100-a-second session.
    for (int n : {0, 1, 2, 3, 100, 599})
        EXPECT_EQ(at(0, n), n - n % 2) << n;
    // Base samples 0 and 1 both come from ride sample 0. Ride sample 1, at base 2, has the raw
    // force 21 and is raised to 40. Ride sample 100, at base 200, gives 40 + 3 * 100 = 340.
    EXPECT_EQ(at(1, 0), 129);
    EXPECT_EQ(at(1, 1), 129);
    EXPECT_EQ(at(1, 2), kForceOffset);
    EXPECT_EQ(at(1, 4), 1023);
    EXPECT_EQ(at(1, 2 * 100), kForceOffset + 300);
    // Counts and codes persist between events: sample 46 has the left switch open and still shows
    // 2. The code 50 applies from sample 10, where its F stands, although its digits only follow
    // at 11 and 12. It is unchanged at 299, despite the two late F marks.
    const struct {
        int nSample;
        short left, right, marker;
    } expected[] = {{0, 0, 0, 0},    {5, 0, 1, 0},   {7, 0, 2, 0},    {10, 0, 2, 50},  {13, 0, 2, 50},
                    {40, 1, 2, 50},  {43, 2, 2, 50}, {46, 2, 2, 50},  {47, 3, 2, 50},  {299, 3, 2, 50}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.nSample);
        for (int n = 2 * e.nSample; n < 2 * e.nSample + 2; ++n) {
            EXPECT_EQ(at(2, n), e.left);
            EXPECT_EQ(at(3, n), e.right);
            EXPECT_EQ(at(4, n), e.marker);
        }
    }

    // The whole-session interval ends with the samples written.
    std::vector<CMOPFL_Interval*> intervals;
    CollectNodes(pSession, intervals);
    ASSERT_FALSE(intervals.empty());
    EXPECT_EQ(intervals[0]->m_nStartSample, 0);
    // The end is one past the last sample: 600 for samples 0 to 599.
    EXPECT_EQ(intervals[0]->m_nEndSample, kBaseSamples);

    // The bike's calibration and crank length.
    ASSERT_EQ(containers[1]->m_Coefficients.GetSize(), 3);
    // These three coefficients are exact binary fractions, so they can be compared without a
    // tolerance.
    EXPECT_EQ(containers[1]->m_Coefficients[0], 1.5);
    EXPECT_EQ(containers[1]->m_Coefficients[1], 2.25);
    EXPECT_EQ(containers[1]->m_Coefficients[2], 0.125);
    for (int k : {2, 3}) {
        ASSERT_EQ(containers[k]->m_Coefficients.GetSize(), 1);
        // The distance of one pedal turn for the 170 mm crank: 2 * pi * 0.170 m = 1.0681415 m.
        EXPECT_NEAR(containers[k]->m_Coefficients[0], 1.0681415, 1e-7);
    }
    std::vector<CMOPFL_Person*> persons;
    CollectNodes(pFile, persons);
    ASSERT_EQ(persons.size(), 1u);
    CFileSpecialFieldsZentRovaB fields;
    // The crank length is kept as text in the person's block of special fields, hence the
    // comparison with a string.
    EXPECT_EQ(fields.GetValueFromBlob(&persons[0]->m_specialFieldsBytes, SPECIALFIELD_CRANK_RADIUS), CString("170"));
}

TEST_F(ZseImportTest, TheFileNamesTheRiderAndTheRecordingAndTheIndexKeepsGroupZero)
{
    const std::string path = WriteStickFile("ride.zse", MakeZseFile(RideFile()));
    CString strFile;
    ASSERT_EQ(Import(path, strFile), 0);
    // The name ends in the day, month, year and time of the recording, 09:05:04, and not in the
    // session's start at 09:06:00.
    EXPECT_EQ(strFile, PersonalFilesDirectory + "ZENTROVAB_Novak_Jana_07032024_090504.pdb");
    // The file's own group is the rider's position; the index's is 0.
    const std::string person = std::to_string(m_nPersonId);
    // Weight and height come from the session file's header, 72.5 and 181, and take precedence
    // over the rider's stored 64.5 and 168.
    EXPECT_EQ(FileRows(strFile), std::vector<std::string>{person + "|FILETYPE_PFL|0|72.5|181|SDE_ZENTROVA_B"});
    EXPECT_EQ(GeneralRows(strFile),
              std::vector<std::string>{"Novak|Jana|1|72.5|181|SDE_ZENTROVA_B|jana@example.org"});

    // A rider whose name holds a path separator.
    const LONG nOther = AddPerson("a/b", "..\\c");
    CString strOther;
    ASSERT_EQ(Import(path, strOther, TRUE, nOther), 0);
    EXPECT_EQ(fs::path(strOther.GetString()).filename().string(), "ZENTROVAB_a_b___c_07032024_090504.pdb");
    EXPECT_EQ(fs::path(strOther.GetString()).parent_path(), fs::path(strFile.GetString()).parent_path());

    // Names that clean to nothing give no file.
    const LONG nNobody = AddPerson(" ", " . ");
    const std::vector<std::string> before = PersonalFiles();
    const int nRows = FileRowCount();
    CString strNobody;
    EXPECT_EQ(Import(path, strNobody, TRUE, nNobody), 1);
    EXPECT_EQ(PersonalFiles(), before);
    EXPECT_EQ(FileRowCount(), nRows);
}

TEST_F(ZseImportTest, AHeaderWeightOfZeroTakesTheRidersWeight)
{
    ZseFileDescription description = RideFile();
    // A zero in the header means that no value was given, so the rider's 64.5 and 168 are used in
    // both the index and the file. The two are zeroed together, so the test does not show one
    // being replaced without the other.
    description.fWeight = 0.0f;
    description.fHeight = 0.0f;
    CString strFile;
    ASSERT_EQ(Import(WriteStickFile("light.zse", MakeZseFile(description)), strFile), 0);
    const std::string person = std::to_string(m_nPersonId);
    EXPECT_EQ(FileRows(strFile), std::vector<std::string>{person + "|FILETYPE_PFL|0|64.5|168|SDE_ZENTROVA_B"});
    EXPECT_EQ(GeneralRows(strFile),
              std::vector<std::string>{"Novak|Jana|1|64.5|168|SDE_ZENTROVA_B|jana@example.org"});
}

TEST_F(ZseImportTest, DurationsGiveTheirBufferLengthsAndEmptySessionsAreSkipped)
{
    ZseFileDescription description = RideFile();
    // At 100 samples a second, 3.004 s rounds to 300 samples and 3.006 s to 301, although both
    // sessions carry 301. Doubled, that makes 600 and 602 base samples. The session of zero length
    // in between must leave no session behind.
    description.sessions = {RideSession(3.004f, 301), RideSession(0.0f, 0), RideSession(3.006f, 301)};
    // The third session gets a start of its own, so the expected end times tell the two surviving
    // sessions apart.
    description.sessions[2].start.nMinute = 30;
    CString strFile;
    ASSERT_EQ(Import(WriteStickFile("durations.zse", MakeZseFile(description)), strFile), 0);
    {
        CDB_PFL check(strFile, FALSE);
        EXPECT_TRUE(check.CheckFile(TRUE, FALSE));
    }
    const std::vector<CMOPFL_Session*> sessions = SessionsOf(OpenStored(strFile));
    ASSERT_EQ(sessions.size(), 2u);
    // The end time counts whole seconds begun: 300 samples fill exactly three, while 301 reach
    // into a fourth. The second session therefore ends at 09:30:04.
    const struct {
        int nSamples;
        COleDateTime end;
    } expected[] = {{600, COleDateTime(2024, 3, 7, 9, 6, 3)}, {602, COleDateTime(2024, 3, 7, 9, 30, 4)}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ContainerOf(sessions[i], "CD_FORCE")->m_Samples.GetSize(), expected[i].nSamples);
        EXPECT_EQ(ContainerOf(sessions[i], "CD_MARKER")->m_Samples.GetSize(), expected[i].nSamples);
        EXPECT_NEAR(sessions[i]->m_EndDate.m_dt, expected[i].end.m_dt, kHalfMillisecond);
        std::vector<CMOPFL_Interval*> intervals;
        CollectNodes(sessions[i], intervals);
        ASSERT_FALSE(intervals.empty());
        EXPECT_EQ(intervals[0]->m_nEndSample, expected[i].nSamples);
    }
    // The 301st sample lies in the fourth second, which only 3.006 s reads.
    EXPECT_EQ(ContainerOf(sessions[1], "CD_FORCE")->m_Samples[600], kForceOffset + 3 * 300);
}

// --- When the file cannot or must not be made ------------------------------------

TEST_F(ZseImportTest, ASecondImportOfTheSameFileIsRefused)
{
    const std::string path = WriteStickFile("ride.zse", MakeZseFile(RideFile()));
    CString strFile;
    ASSERT_EQ(Import(path, strFile), 0);
    const std::vector<std::string> files = PersonalFiles();
    const int nRows = FileRowCount();
    // The size is kept to show that the refused import did not write into the existing file.
    const auto firstBytes = fs::file_size(strFile.GetString());

    CString strAgain;
    // The same rider and recording time lead to the same file name, and the existing file makes
    // the import answer 1.
    EXPECT_EQ(Import(path, strAgain), 1);
    EXPECT_EQ(Boxes(), std::vector<CString>{"File with same data still exists!"});
    EXPECT_EQ(PersonalFiles(), files);
    EXPECT_EQ(FileRowCount(), nRows);
    EXPECT_EQ(fs::file_size(strFile.GetString()), firstBytes);
}

TEST_F(ZseImportTest, AWriteProtectedSessionFileImports)
{
    const std::string path = WriteStickFile("protected.zse", MakeZseFile(RideFile()));
    // Without write permission the import can succeed only if it opens the session file for
    // reading.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    CString strFile;
    EXPECT_EQ(Import(path, strFile), 0);
    ::chmod(path.c_str(), 0644);
    EXPECT_TRUE(fs::exists(strFile.GetString()));
}

// Every database commit of an import, and writes from its first to its
// last, made to fail in turn. An import that stops leaves neither the new file nor
// its index row, and passes its error on; one that gets over the failure
// (the program's own tables may refuse a row it can do without) has made a
// whole file. Afterwards the same import succeeds.
TEST_F(ZseImportTest, AFailureAfterTheCopyTakesTheFileAndItsRowAway)
{
    const std::string path = WriteStickFile("ride.zse", MakeZseFile(RideFile()));
    CString strFile;
    // Removes a made file together with its index row. Both must go, since the next import builds
    // the same name and ExpectNothingCreated compares files as well as rows.
    const auto forget = [&](const CString& strPath) {
        EXPECT_TRUE(fs::remove(strPath.GetString()));
        Personals().Execute("DELETE FROM [FLs] WHERE FileName = ?1",
                            {COleVariant(fs::path(strPath.GetString()).filename().string().c_str())});
    };
    AfxFaultReset();
    // Armed for nothing: the points only count.
    AfxFaultArm(AfxFaultPoint::Commit, 0, 0);
    AfxFaultArm(AfxFaultPoint::Write, 0, 0);
    ASSERT_EQ(Import(path, strFile), 0);
    // The counts are read before the reset that clears them, and forget() runs only after that, so
    // its own database work is not counted.
    const int nCommits = AfxFaultCallCount(AfxFaultPoint::Commit);
    const int nWrites = AfxFaultCallCount(AfxFaultPoint::Write);
    AfxFaultReset();
    // The loop demands an exception from each of the first four commits, so at least five must
    // exist for it to reach beyond them.
    ASSERT_GT(nCommits, 4);
    forget(strFile);

    struct Fault {
        AfxFaultPoint point;
        int nth;
    };
    std::vector<Fault> faults;
    for (int n = 1; n <= nCommits; ++n)
        faults.push_back({AfxFaultPoint::Commit, n});
    // Writes are sampled at the start, at the quarters and at the end. With 100 writes, these
    // would be 1, 2, 25, 50, 75 and 100.
    for (int n : {1, 2, nWrites / 4, nWrites / 2, 3 * nWrites / 4, nWrites})
        faults.push_back({AfxFaultPoint::Write, n});
    int nStopped = 0;
    for (const Fault& fault : faults) {
        SCOPED_TRACE((fault.point == AfxFaultPoint::Commit ? "commit " : "write ") + std::to_string(fault.nth));
        bool bThrown = false;
        // Stays at -1 when the import throws, so an exception cannot be mistaken for one of its
        // results.
        int nResult = -1;
        CString strMade;
        {
            // The fault is armed only for this block. The checks and the removal below use the
            // database too and must run without it.
            CFaultScope scope(fault.point, fault.nth, EIO);
            try {
                nResult = Import(path, strMade);
            } catch (CException* e) {
                // MFC exceptions are thrown as pointers, and the catcher has to release them with
                // Delete().
                e->Delete();
                bThrown = true;
            }
        }
        // The new file's [General] and info rows and its index row.
        if (fault.point == AfxFaultPoint::Commit && fault.nth <= 4) {
            EXPECT_TRUE(bThrown);
        }
        if (nResult == 0) {
            CDB_PFL check(strMade, FALSE);
            EXPECT_TRUE(check.CheckFile(TRUE, FALSE));
            EXPECT_EQ(FileRows(strMade).size(), 1u);
            forget(strMade);
        } else {
            // Only the copy of the template fails without an error of its own.
            EXPECT_TRUE(bThrown || nResult == 1) << nResult;
            // Counts only the imports that ended in an exception, not those that answered 1.
            nStopped += bThrown ? 1 : 0;
        }
        // Applies to both outcomes: a stopped import must have cleaned up after itself, and a
        // completed one has just been removed by forget().
        ExpectNothingCreated();
    }
    // The first four commits account for four of these, so at least two later faults must stop the
    // import as well.
    EXPECT_GE(nStopped, 6);

    CString strLast;
    ASSERT_EQ(Import(path, strLast), 0);
    // Getting the same name again shows that no failed attempt left a file behind that would count
    // as a duplicate.
    EXPECT_EQ(strLast, strFile);
    CDB_PFL check(strLast, FALSE);
    EXPECT_TRUE(check.CheckFile(TRUE, FALSE));
}

} // namespace
