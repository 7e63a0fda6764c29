/*
 * Builds small personal files through SQL, opens them with CDB_PFL and compares what it reports
 * with exact lists of messages. Findings collect in a shared error list, while info boxes, dialogs
 * and trash moves are recorded by the fixture, so a test can tell in which way a failure was
 * announced. An open CDB_PFL holds its file exclusively, so it has to go out of scope before a
 * test changes the file again. The last test leaves CDB_PFL aside and drives CPFL_SignalsSet
 * directly on the same kind of file.
 */
#include "db/CDB_PFL.h"
#include "db/CPFL_SignalsSet.h"
#include "db/CMorvexDatabaseFileChecks.h"
#include "db/CRideMarkers.h"
#include "platform/base/FileSystem.h"
#include "platform/base/PathHelpers.h"
#include "platform/dao/CDaoConnection.h"
#include "model/COpenFileHelper.h"
#include "tests/db/FileCheckFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr MorvexDatabaseKind kPfl = MorvexDatabaseKind::PersonalFile;

// The helpers write rows through Exec with bound parameters. Signals and intervals refer to a
// session by its number, signals refer to a component by its type text, and nothing here keeps
// those references valid, which lets a test break one on purpose.
class CDB_PFLTest : public FileCheckTest {
protected:
    // One rider, one session with two signals and one interval: no finding.
    CString GoodFile(const char* subDevice = "SDE_ZENTROVA", const char* component = "CD_FORCE")
    {
        // PersonalFile supplies the tables without content rows, so the rows that the content
        // checks look at come from the inserts below.
        const CString path = PersonalFile();
        // [Group] has to fit the sub device: with 2 in place of 1 the check reports that the
        // person position is not valid. The sub device is a parameter so that a test can plant an
        // old key.
        Exec(path, kPfl, "INSERT INTO [GENERAL] (FirstName, LastName, [Date], SubDeviceType, [Group]) "
                         "VALUES ('Anna', 'Berg', ?1, ?2, 1)",
             {COleDateTime(2012, 3, 5, 14, 7, 9), COleVariant(subDevice)});
        // The same component text goes into [COMPONENTS] here and into [SIGNALS] through
        // AddSignal. A signal whose type has no row in [COMPONENTS] would be reported as not
        // defined.
        Exec(path, kPfl, "INSERT INTO [COMPONENTS] (ID, Type) VALUES (1, ?1)", {COleVariant(component)});
        Exec(path, kPfl, "INSERT INTO [COMPONENTS] (ID, Type) VALUES (2, 'CD_TIME')");
        AddSession(path, 1, "Morning");
        AddSignal(path, 1, 1, component);
        AddSignal(path, 2, 1, "CD_TIME");
        AddInterval(path, 1, "All", 0, 1000, 0);
        return path;
    }
    // The session starts on 5 March 2012 at 10:00. The default end day 6 makes it last one day,
    // while 4 puts the end a day before the start.
    void AddSession(const CString& path, short id, const char* name, int nEndDay = 6)
    {
        Exec(path, kPfl, "INSERT INTO [SESSIONS] (ID, Name, StartDate, EndDate) VALUES (?1, ?2, ?3, ?4)",
             {COleVariant(id), COleVariant(name), COleDateTime(2012, 3, 5, 10, 0, 0),
              COleDateTime(2012, 3, nEndDay, 10, 0, 0)});
    }
    void AddSignal(const CString& path, LONG id, short session, const char* component)
    {
        Exec(path, kPfl, "INSERT INTO [SIGNALS] (ID, SessionID, ComponentType) VALUES (?1, ?2, ?3)",
             {COleVariant(id), COleVariant(session), COleVariant(component)});
    }
    void AddInterval(const CString& path, short session, const char* name, LONG start, LONG end, short sort)
    {
        Exec(path, kPfl,
             "INSERT INTO [INTERVALS] (SessionID, Name, StartSample, EndSample, Sort) VALUES (?1, ?2, ?3, ?4, ?5)",
             {COleVariant(session), COleVariant(name), COleVariant(start), COleVariant(end), COleVariant(sort)});
    }
    // This is an UPDATE, so it changes nothing once the '_Version_' row has been deleted.
    void SetVersion(const CString& path, const char* version)
    {
        Exec(path, kPfl, "UPDATE [_MorvexInfo_] SET [Value] = ?1 WHERE Description = '_Version_'",
             {COleVariant(version)});
    }
    // The database lives only for this call, so the file is free again on return and the test can
    // query it or add rows. The messages stay readable afterwards because they are not kept in db.
    BOOL Check(const CString& path, BOOL bShowErrors = FALSE)
    {
        CDB_PFL db(path, FALSE);
        return db.CheckFile(TRUE, bShowErrors);
    }
};

TEST_F(CDB_PFLTest, ConsistentFilePassesEveryCheck)
{
    const CString path = GoodFile();
    CDB_PFL db(path, FALSE);
    EXPECT_TRUE(db.CheckTables());
    EXPECT_TRUE(db.CheckFile(TRUE, TRUE)) << ::testing::PrintToString(Messages());
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(m_dialogs.empty());
    // The name is built from the sub device without its SDE_ prefix, last name, first name, then
    // day, month, year and time: 5 March 2012, 14:07:09 gives 05032012_140709.
    EXPECT_EQ(db.GetStandardFileName(), "ZENTROVA_Berg_Anna_05032012_140709.pdb");
}

// Rewriting old keys and judging the content are separate results of one check. The keys
// sde_kelmar and cd_StrLng are stored in their new form although CheckFile returns FALSE, and the
// component changes in both tables that hold it, so signals still match their components.
TEST_F(CDB_PFLTest, OldKeysAreRewrittenEvenWhenTheFileFails)
{
    const CString path = GoodFile("sde_kelmar", "cd_StrLng");
    // [COMPONENTSTODEVICE] does not list the new key, so the file fails.
    EXPECT_FALSE(Check(path));
    EXPECT_NE(Find("[COMPONENTS] table: Component [CD_STRLEN] is not defined for Zentrova model A device"), nullptr)
        << ::testing::PrintToString(Messages());
    EXPECT_EQ(Query(path, kPfl, "SELECT SubDeviceType FROM [GENERAL]"), "SDE_ZENTROVA");
    EXPECT_EQ(Query(path, kPfl, "SELECT Type FROM [COMPONENTS] WHERE ID = 1"), "CD_STRLEN");
    EXPECT_EQ(Query(path, kPfl, "SELECT ComponentType FROM [SIGNALS] WHERE ID = 1"), "CD_STRLEN");

    // Once the device knows the component, the repaired file passes.
    g_pMOTablesMorvexParameters->GetDatabase()->Execute(
        "INSERT INTO [COMPONENTSTODEVICE] (ID, DeviceType, SubDeviceType, Type) "
        "VALUES (99, 'DE_ZENTROVA', 'SDE_ALL', 'CD_STRLEN')");
    // The new row is for SDE_ALL, yet it covers the file's SDE_ZENTROVA. Nothing in the file
    // itself changes between the two checks.
    EXPECT_TRUE(Check(path)) << ::testing::PrintToString(Messages());
}

// Uniqueness counts per session: CD_FORCE occurs in both sessions without harm, and CD_TIME is
// reported for Evening, where it occurs twice, but not for Morning, where it occurs once.
TEST_F(CDB_PFLTest, DuplicateAndUnknownSignalsAreReportedPerSession)
{
    const CString path = GoodFile();
    AddSignal(path, 3, 1, "CD_FORCE");
    AddSession(path, 2, "Evening");
    AddSignal(path, 4, 2, "CD_FORCE");
    AddSignal(path, 5, 2, "CD_FORCE");
    AddSignal(path, 6, 2, "CD_TIME");
    AddSignal(path, 7, 2, "CD_TIME");
    // GoodFile lists CD_FORCE and CD_TIME as components, so this signal is the unknown one.
    AddSignal(path, 8, 2, "CD_HR");
    AddInterval(path, 2, "All", 0, 1000, 0);

    EXPECT_FALSE(Check(path));
    // The comparison includes the order: unknown components come first, then duplicates, session
    // by session. A type that occurs twice gives one message, not two.
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "[SIGNALS] table: Signal [CD_HR, SessionID: 2] - Not defined in Components table",
                              "[SIGNALS] table: Signal [CD_FORCE, session: Morning] - Not unique",
                              "[SIGNALS] table: Signal [CD_FORCE, session: Evening] - Not unique",
                              "[SIGNALS] table: Signal [CD_TIME, session: Evening] - Not unique",
                          }));
}

TEST_F(CDB_PFLTest, WarningsAloneLetTheFilePassAndAreShown)
{
    const CString path = PersonalFile();
    Exec(path, kPfl, "INSERT INTO [GENERAL] (SubDeviceType, [Group]) VALUES ('SDE_ZENTROVA', 1)");
    Exec(path, kPfl, "INSERT INTO [COMPONENTS] (ID, Type) VALUES (1, 'CD_FORCE')");
    AddSession(path, 1, "Morning");
    AddSignal(path, 1, 1, "CD_FORCE");
    // Sort 0 makes this the first interval, and the other two are measured against its range of
    // 100 to 1000. Touching has the same bounds and passes; Early starts at 99, one sample too
    // soon, and is reported.
    AddInterval(path, 1, "All", 100, 1000, 0);
    AddInterval(path, 1, "Touching", 100, 1000, 1);
    AddInterval(path, 1, "Early", 99, 500, 2);
    AddSession(path, 2, "Empty");

    // Six warnings are recorded and the result is still TRUE, so a caller that looks at the return
    // value alone does not learn of them.
    EXPECT_TRUE(Check(path, FALSE));
    const std::vector<std::string> expected{
        "[GENERAL] table: Last name not defined",
        "[GENERAL] table: First name not defined",
        "[GENERAL] table: Date not defined",
        "[SESSIONS] table: No signals in session Empty",
        "[INTERVALS] table: Interval [Early], Session [Morning] - Out of range",
        "[INTERVALS] table: Session [Empty] - No interval defined",
    };
    EXPECT_EQ(Messages(), expected);
    EXPECT_EQ(CountOf(MVX_ERROR_WARNING), 6);
    EXPECT_STREQ(Find("[SESSIONS] table: No signals in session Empty")->m_strAction, "Session will be deleted");
    EXPECT_EQ(Find("[INTERVALS] table: Session [Empty] - No interval defined")->m_nSourceID, PflSourceSessions);

    // Shown to the user, yet the file still opens.
    EXPECT_TRUE(Check(path, TRUE));
    // One dialog carries the whole list. It holds 6 messages and not 12, so the list starts afresh
    // with the second check, and session Empty is still in the file for that check to find.
    ASSERT_EQ(m_dialogs.size(), 1u);
    EXPECT_EQ(m_dialogs[0], expected);
}

TEST_F(CDB_PFLTest, BlockingContentFindingsFailTheFile)
{
    struct Case {
        const char* sql;
        std::vector<std::string> expected;
    };
    // Each statement breaks a good file in one way. An unknown sub device brings a second message
    // about the person position, because the position is judged by the sub device.
    const std::vector<Case> cases{
        {"DELETE FROM [GENERAL]", {"[GENERAL] table: Empty"}},
        {"INSERT INTO [GENERAL] (FirstName, LastName, SubDeviceType) VALUES ('B', 'C', 'SDE_ZENTROVA')",
         {"[GENERAL] table: Too manu records"}},
        {"UPDATE [GENERAL] SET SubDeviceType = 'SDE_NONE'",
         {"[GENERAL] table: Unknown subdevice type", "[GENERAL] table: Person position not valid"}},
        {"UPDATE [GENERAL] SET [Group] = 2", {"[GENERAL] table: Person position not valid"}},
        {"DELETE FROM [SESSIONS]", {"[SIGNALS] table: Signal [CD_FORCE, SessionID: 1] - Not defined in Components table",
                                    "[SESSIONS] table: Empty"}},
    };
    for (const Case& c : cases) {
        // A new good file for each case keeps the damage of one statement from adding findings to
        // the next.
        const CString path = GoodFile();
        Exec(path, kPfl, c.sql);
        // Deleting the component of signal 1 as well shows that the signals are still checked when
        // no session is left, and that their finding comes before the one for the empty table. The
        // cast to std::string makes this a comparison of text and not of pointers.
        if (std::string(c.sql) == "DELETE FROM [SESSIONS]")
            Exec(path, kPfl, "DELETE FROM [COMPONENTS] WHERE ID = 1");
        EXPECT_FALSE(Check(path)) << c.sql;
        EXPECT_EQ(Messages(), c.expected) << c.sql;
    }

    // End before start and no signals: both records, and the file fails.
    const CString path = GoodFile();
    // End day 4 lies before the start on day 5. The interval added next keeps the warning about a
    // session without intervals out of the expected list.
    AddSession(path, 2, "Backwards", 4);
    AddInterval(path, 2, "All", 0, 10, 0);
    EXPECT_FALSE(Check(path));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"[SESSIONS] table: Session [Backwards] - end time older then start time",
                                                    "[SESSIONS] table: No signals in session Backwards"}));
}

// A missing [VIDEOS] table is accepted by the table check and by the full check, whereas a missing
// [SESSIONS] table fails and is named in the message.
TEST_F(CDB_PFLTest, TableCheckNeedsEveryTableButTheVideos)
{
    const CString path = GoodFile();
    DropTable(path, kPfl, "VIDEOS");
    {
        // The block closes the database, which has to release the file before the next table can
        // be dropped.
        CDB_PFL db(path, FALSE);
        EXPECT_TRUE(db.CheckTables());
        EXPECT_TRUE(db.CheckFile(TRUE, FALSE));
    }
    DropTable(path, kPfl, "SESSIONS");
    CDB_PFL db(path, FALSE);
    EXPECT_FALSE(db.CheckTables());
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error by opening [SESSIONS] table"});
    EXPECT_EQ(Find("Error by opening [SESSIONS] table")->m_nSourceID, PflSourceSessions);
}

TEST_F(CDB_PFLTest, VersionDecidesEvenWhenNotAskedFor)
{
    struct Case {
        const char* version;
        BOOL bPasses;
        const char* suffix;
    };
    for (const Case& c : {Case{"1.0.0.10", TRUE, ""}, Case{"1.0.0.0", TRUE, ""},
                          Case{"1.0.0.11", FALSE, ": Newer database version!"},
                          Case{"0.9", FALSE, ": Earlier database version!"},
                          Case{"1.0.x.1", FALSE, ": Database version info not valid!"}}) {
        const CString path = GoodFile();
        SetVersion(path, c.version);
        // Passing FALSE does not switch the version check off: both values must give the same
        // result and the same message.
        for (BOOL bCheckVersion : {TRUE, FALSE}) {
            CDB_PFL db(path, FALSE);
            EXPECT_EQ(db.CheckFile(bCheckVersion, FALSE), c.bPasses) << c.version;
            if (!c.bPasses) {
                EXPECT_EQ(Messages(), std::vector<std::string>{std::string(path.GetString()) + c.suffix}) << c.version;
            }
        }
    }

    const CString path = GoodFile();
    // Without the version row the message stands alone, without the path in front that the other
    // version messages have.
    Exec(path, kPfl, "DELETE FROM [_MorvexInfo_]");
    EXPECT_FALSE(Check(path));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Database version info not valid!"});
}

TEST_F(CDB_PFLTest, ExactVersionTemplateSkipsTheContent)
{
    // The template has no rows at all, which the content checks would refuse.
    const CString path = PersonalFile("Template.pdb");
    // TRUE as the second constructor argument asks for the exact version and leaves the content
    // unchecked, so an empty template passes. With FALSE the same file fails. Each temporary is
    // destroyed at the end of its statement, which frees the file for the next one.
    EXPECT_TRUE(CDB_PFL(path, TRUE).CheckFile(TRUE, TRUE));
    EXPECT_FALSE(CDB_PFL(path, FALSE).CheckFile(TRUE, FALSE));
    // Parts are compared as numbers: 9 is less than 10, so this version counts as earlier,
    // although as text "9" would sort after "10".
    SetVersion(path, "1.0.0.9");
    EXPECT_FALSE(CDB_PFL(path, TRUE).CheckFile(TRUE, TRUE));
    // Just the last check puts up a dialog: the first one passes and the second one is told not to
    // show errors.
    ASSERT_EQ(m_dialogs.size(), 1u);
    EXPECT_EQ(m_dialogs[0], std::vector<std::string>{std::string(path.GetString()) + ": Earlier database version!"});
}

// Both fail alike, but each says what keeps it from opening.
TEST_F(CDB_PFLTest, MissingAndExclusivelyHeldFilesFailAlikeEachSayingWhy)
{
    const CString path = GoodFile();
    // The holder stays open to the end of the test, so the loop's attempt on the same path meets a
    // file in use.
    CDB_PFL holder(path, FALSE);
    ASSERT_TRUE(holder.IsOpen());
    const CString missing(PathOf("PersonalFiles/Nobody.pdb").string().c_str());
    for (const auto& [file, message] : {std::pair{path, "File " + path + " still opened!"},
                                        std::pair{missing, "File " + missing + " doesn't exist"}}) {
        // Earlier calls are dropped so that the count below covers this one constructor. The box
        // comes from opening the file, before CheckFile is called.
        m_ui.Clear();
        CDB_PFL db(file, FALSE);
        EXPECT_EQ(InfoBoxes(), 1u);
        EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox)[0].text, message);
        // On a database that did not open, the calls fail quietly: no error record, no dialog, an
        // empty standard name and FALSE from CollectFiles.
        EXPECT_FALSE(db.CheckFile(TRUE, TRUE));
        EXPECT_TRUE(Messages().empty());
        EXPECT_TRUE(m_dialogs.empty());
        EXPECT_EQ(db.GetStandardFileName(), "");
        COpenFileHelper files;
        EXPECT_FALSE(db.CollectFiles(files, FALSE, "", ""));
    }
}

// Returns the raw content without newline translation. A file that cannot be opened gives an empty
// string.
std::string FileBytes(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const CString& path, const std::string& bytes)
{
    // Truncating matters when the new content is shorter, as after cutting the file in half. The
    // unnamed stream is closed at the end of the statement, before the database opens the file.
    std::ofstream(path.GetString(), std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(CDB_PFLTest, ADamagedFileGetsOneMessageNamingItAndIsLeftAsItIs)
{
    struct Damage {
        const char* name;
        std::function<void(std::string&)> apply;
    };
    // The overwritten stretch starts 2048 bytes before the middle and covers 4096 bytes. It relies
    // on the file being larger than that, which the size assertion below ensures before the damage
    // is applied.
    const std::vector<Damage> damages = {
        {"cut to half", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }},
        {"4 KB overwritten in the middle",
         [](std::string& bytes) { std::fill_n(bytes.begin() + bytes.size() / 2 - 2048, 4096, '\x5a'); }},
        {"not a database at all", [](std::string& bytes) { bytes.assign(8192, 'x'); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // A recorded signal makes the middle of the file one of its pages,
        // which the open does not read.
        const CString path = GoodFile();
        // The 256 KB of values are filled with the low byte of i * 37, so neighbouring bytes
        // differ: index 6 gives 222 and index 7 gives 259 - 256 = 3.
        CByteArray values;
        values.SetSize(256 * 1024);
        for (INT_PTR i = 0; i < values.GetSize(); ++i)
            values[i] = static_cast<BYTE>(i * 37);
        Exec(path, kPfl, "UPDATE [SIGNALS] SET [Values] = ?1 WHERE ID = 1", {COleVariant(values)});
        std::string bytes = FileBytes(path);
        ASSERT_GT(bytes.size(), 256u * 1024u);
        // The damage changes bytes in place, so from here on it holds the damaged content, which
        // the last comparison expects to find untouched.
        damage.apply(bytes);
        WriteFileBytes(path, bytes);
        m_ui.Clear();
        {
            // The database is gone before the file is read back, so anything written while closing
            // would be noticed too.
            CDB_PFL db(path, FALSE);
            EXPECT_FALSE(db.CheckFile(TRUE, TRUE));
        }
        const auto boxes = m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "This file is damaged or is not a personal file:\n" + path +
                                     "\nIt was not opened and has been left as it is.");
        EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 0u) << "no box of the engine's own";
        EXPECT_TRUE(m_dialogs.empty());
        // Comparing inside EXPECT_TRUE keeps hundreds of kilobytes of binary content out of the
        // output when the test fails.
        EXPECT_TRUE(FileBytes(path) == bytes) << "the file is byte for byte as it was";
        std::filesystem::remove(path.GetString());
    }
}

// What a program cut off during rides leaves: a file whose ride was saved
// in part, and the new file of a ride that never started.
TEST_F(CDB_PFLTest, CutOffRidesAreKeptWhenTheirFilePassesAndRemovedWhenItIsEmpty)
{
    // The first file passes the check, the second has no rows and fails it, and the third would
    // fail as well but gets no marker.
    const CString strRidden = GoodFile();
    const CString strEmpty = PersonalFile("Empty.pdb");
    const CString strOther = PersonalFile("NotRiding.pdb");
    ASSERT_TRUE(CRideMarkers::Mark(strRidden));
    ASSERT_TRUE(CRideMarkers::Mark(strEmpty));
    ASSERT_TRUE(CRideMarkers::Mark(PathOf("PersonalFiles/Gone.pdb").string().c_str()));
    // The checks the program installs, which take a failed file out of the index.
    struct Installed {
        // The member initializer runs before the constructor body, so the previous checks are
        // remembered before the new ones are installed. The destructor puts them back even when an
        // ASSERT leaves the test early.
        CDatabaseFileChecks* pPrevious = GetDatabaseFileChecks();
        Installed() { InstallDatabaseFileChecks(); }
        ~Installed() { SetDatabaseFileChecks(pPrevious); }
    } installed;
    m_ui.Clear();
    // One answer is enough, since a single file is expected to go to the trash.
    m_ui.trashAnswers = {TRUE};

    const std::vector<CString> kept = CRideMarkers::SettleCutOffRides(AfxPathFolder(strRidden));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(AfxComparePathNoCase(kept[0], strRidden), 0);
    const auto trashed = m_ui.CallsOf(CRecordingUiServices::Kind::MoveToTrash);
    ASSERT_EQ(trashed.size(), 1u) << "only the empty file goes, as a failed monitor file does";
    EXPECT_EQ(AfxComparePathNoCase(trashed[0].text, strEmpty), 0);
    EXPECT_TRUE(::PathFileExists(strOther)) << "a file that was not riding is not looked at";
    // A settled marker goes away whether its file was kept, moved to the trash or, as with
    // Gone.pdb, did not exist. That is why the second call below finds nothing to do.
    for (const CString& path : {strRidden, strEmpty})
        EXPECT_FALSE(CRideMarkers::IsMarked(path));
    EXPECT_FALSE(CRideMarkers::IsMarked(PathOf("PersonalFiles/Gone.pdb").string().c_str()));
    EXPECT_TRUE(Messages().empty()) << "the checks leave nothing for the next open";
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox).empty());
    EXPECT_TRUE(CRideMarkers::SettleCutOffRides(AfxPathFolder(strRidden)).empty()) << "settled once";
}

TEST_F(CDB_PFLTest, OtherExtensionIsRefusedWithItsMessage)
{
    // The copy has the content of a personal file template; its name ends in .bak and not in .pdb,
    // and that is what the message refuses.
    const CString path = CopyTemplate("PersonalFiles/Template/PersonalFileTemplate.pdb", "Anna.pdb.bak");
    m_ui.Clear();
    EXPECT_FALSE(CDB_PFL(path, FALSE).CheckFile(TRUE, TRUE));
    ASSERT_EQ(InfoBoxes(), 1u);
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox)[0].text, "File " + path + " is not valid Personal file!");
    EXPECT_TRUE(m_dialogs.empty());
}

TEST_F(CDB_PFLTest, CollectFilesListsThePersonsOfTheFile)
{
    const CString path = GoodFile();
    CDB_PFL db(path, FALSE);
    COpenFileHelper files;
    // This entry must be gone afterwards: CollectFiles replaces the list and does not add to it.
    files.AddFile("old.pdb", "", "", "");
    ASSERT_TRUE(db.CollectFiles(files, FALSE, "", ""));
    ASSERT_EQ(files.GetCount(), 1);
    EXPECT_EQ(files.GetAt(0)->m_strFileName, path);
    EXPECT_EQ(files.GetAt(0)->m_strLastName, "Berg");
    EXPECT_EQ(files.GetAt(0)->m_strFirstName, "Anna");
    EXPECT_EQ(files.GetAt(0)->m_strSubDeviceType, "SDE_ZENTROVA");
    EXPECT_EQ(files.m_nByName, 0);

    ASSERT_TRUE(db.CollectFiles(files, TRUE, "Berg", "Anna"));
    EXPECT_EQ(files.GetCount(), 1);
    EXPECT_EQ(files.m_nByName, 1);
    // The apostrophe would end a quoted SQL text if it were passed on unchanged. The call must
    // succeed with an empty list, since a name that is not found is no failure.
    ASSERT_TRUE(db.CollectFiles(files, TRUE, "Berg", "O'Neil"));
    EXPECT_EQ(files.GetCount(), 0);
}

TEST_F(CDB_PFLTest, SessionTypesFollowTheIdsAndFailWhereTheFullQueryWould)
{
    const CString path = GoodFile();
    // The rows go in as 1, 2, 5, 3, while the types are expected in the order of their IDs:
    // CD_FORCE, CD_TIME, CD_SPEED, CD_HR.
    AddSignal(path, 5, 1, "CD_HR");
    AddSignal(path, 3, 1, "CD_SPEED");
    AddSession(path, 2, "Evening");
    AddSignal(path, 4, 2, "CD_CADENCE");
    auto boxes = [this] { return m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(); };
    {
        CDaoDatabase db;
        db.Open(path, FALSE, TRUE, MakeDatabaseConnect(kPfl));
        CPFL_SignalsSet set(&db);
        std::vector<CString> types;
        EXPECT_EQ(set.ReadSessionTypes(1, types), 4);
        EXPECT_EQ(types, (std::vector<CString>{"CD_FORCE", "CD_TIME", "CD_SPEED", "CD_HR"}));
        // The same vector is used again, so each call has to replace its content. Session 7 has no
        // rows and gives 0 with an empty vector, which differs from the -1 of a failed query.
        EXPECT_EQ(set.ReadSessionTypes(2, types), 1);
        EXPECT_EQ(types, std::vector<CString>{"CD_CADENCE"});
        EXPECT_EQ(set.ReadSessionTypes(7, types), 0);
        EXPECT_TRUE(types.empty());
        EXPECT_EQ(boxes(), 0u);
    }

    // Rebuilt with only some of its columns: without the types every row
    // counts with an empty one, as the set's member stays; without the
    // session the full query fails and so does this, shown once or not at all.
    auto rebuild = [&](const char* pszColumns) {
        // The rows are copied into a new table that has just the named columns and then takes the
        // old name. The earlier databases must be closed by then, and a second rebuild can pick
        // only from the columns the first one left.
        CDaoDatabase db;
        db.Open(path, FALSE, FALSE, MakeDatabaseConnect(kPfl));
        db.Connection().Exec(std::string("CREATE TABLE Kept AS SELECT ") + pszColumns +
                             " FROM SIGNALS; DROP TABLE SIGNALS; ALTER TABLE Kept RENAME TO SIGNALS");
    };
    rebuild("ID, SessionID, [Values]");
    {
        CDaoDatabase db;
        db.Open(path, FALSE, TRUE, MakeDatabaseConnect(kPfl));
        CPFL_SignalsSet set(&db);
        ASSERT_EQ(set.OpenSql("SELECT * FROM [SIGNALS] WHERE SESSIONID = 1 ORDER BY ID"), 4);
        EXPECT_EQ(set.m_ComponentType, "");
        std::vector<CString> types;
        EXPECT_EQ(set.ReadSessionTypes(1, types), 4);
        EXPECT_EQ(types, std::vector<CString>(4));
    }
    rebuild("ID, [Values]");
    CDaoDatabase db;
    db.Open(path, FALSE, TRUE, MakeDatabaseConnect(kPfl));
    CPFL_SignalsSet set(&db);
    EXPECT_EQ(set.OpenSql("SELECT * FROM [SIGNALS] WHERE SESSIONID = 1 ORDER BY ID", FALSE), -1);
    // The old entry shows that a failed read clears the vector too.
    std::vector<CString> types{"stale"};
    EXPECT_EQ(set.ReadSessionTypes(1, types, FALSE), -1);
    EXPECT_TRUE(types.empty());
    EXPECT_EQ(boxes(), 0u);
    // The boxes are not cleared in this test, so the count rises from 0 to 1 here: the last
    // argument defaults to showing the error.
    EXPECT_EQ(set.ReadSessionTypes(1, types), -1);
    EXPECT_EQ(boxes(), 1u);
}

} // namespace
