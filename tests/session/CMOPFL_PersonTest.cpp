/*
 * Checks the person node against copies of the template personal file: opening, saving, reloading,
 * editing, naming, copying and the info grid. Init opens the database and its recordsets, and a
 * save puts the person's own row and the rows of its children into one transaction. Children reach
 * those recordsets through the person above them, so they must be inserted before they save. An
 * open person holds its file exclusively, so the tests let one go before they open the file
 * another way.
 */
#include "session/CMOPFL_Person.h"

#include "db/CMOTables.h"
#include "db/CPFL_GeneralSet.h"
#include "db/CPFL_SignalsSet.h"
#include "db/generated/PersonalFileSets.h"
#include "session/CMOFile.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "platform/base/FaultInjection.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "session/CMOPFL.h"
#include "session/CMorvexFileSpecialFields.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/FrameworkExceptions.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// 5 March 2009 14:07:09 and a little more: a date that text would round.
const DATE RiderDate = COleDateTime(2009, 3, 5, 14, 7, 9).m_dt + 0.123 / 86400.0;

// Comparing whole files shows a change in any table, not only in the ones a test thinks of.
std::vector<char> FileBytes(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    // The iterators cannot turn into characters, so the braces pick the constructor that takes a
    // range and not a list of two elements.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines must be equal as a whole, so a row that ends in ro is not found by the same text without
// it. The grid test needs that to tell read-only rows from editable ones.
bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A child that writes a [Sessions] row through the person's recordset, in
// its own save transaction, and can fail after it.
class CSessionRowWriter : public CMorvexObj {
public:
    int Save() override
    {
        // Looks for the person from this node, so the writer works only below a person that has an
        // open database.
        CMOPFL_Person* pPerson = CMOPFL_Person::FromNode(this);
        // Nested in the transaction of the person's save. Leaving the function without Commit
        // takes back the row written here and nothing else.
        CPFL_SaveTransaction transaction(this);
        CPFL_SessionsSet* pSet = pPerson->GetSessionsSet();
        pSet->AddNew();
        pSet->SetFieldIfExists("ID", "7", FALSE);
        pSet->SetFieldIfExists("Name", "Written", FALSE);
        pSet->Update();
        if (m_bCommit)
            transaction.Commit();
        // Comes after the commit on purpose: the row is already handed to the outer transaction
        // when the error starts, so only the person's rollback can remove it.
        if (m_bFailAfter)
            AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "broken half-way");
        // Counts only saves that got to the end; one that throws is not counted.
        ++m_nSaves;
        return 1;
    }

    BOOL m_bCommit = TRUE;
    BOOL m_bFailAfter = FALSE;
    int m_nSaves = 0;
};

// A file object with model-A special fields, as the model file classes have.
class CSpecialFieldsFile : public CMOFile {
public:
    CMorvexFileSpecialFields* GetSpecialFields() override { return &m_fields; }
    CFileSpecialFieldsZentRova m_fields;
};

} // namespace

class PFLPersonTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        m_path = NewFile("rider.pdb");
    }
    void TearDown() override
    {
        // Faults are switched off first, so that one left armed by a failed test hits neither the
        // rest of the clean-up nor the next test.
        AfxFaultReset();
        // The tables are released before the base class takes down what SetUp started ahead of
        // them.
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }

    // The copy does not overwrite, so it throws when the name is already taken; each file made
    // within a test needs its own name.
    CString NewFile(const std::string& name)
    {
        const std::filesystem::path path = PathOf(name);
        std::filesystem::copy_file(
            std::filesystem::path(PersonalFilesDirectory.GetString()) / "Template" / "PersonalFileTemplate.pdb", path);
        return CString(path.string().c_str());
    }

    // Runs raw statements on a file that no person holds.
    void Exec(const CString& path, const std::string& sql)
    {
        CDaoDatabase db;
        db.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        db.Connection().Exec(sql);
    }

    // Rebuilds [General] without one column, as an older file has it.
    void DropGeneralColumn(const CString& path, const CString& column)
    {
        // Rebuilds the table by renaming it, creating a new one and copying the rows over. Only
        // column names and declared types are carried across, so constraints, defaults and indexes
        // of the old table are not.
        CDaoDatabase db;
        db.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        std::string declarations;
        std::string names;
        for (const auto& info : db.Connection().TableColumns("General")) {
            if (info.name.CompareNoCase(column) == 0)
                continue;
            const std::string name = "\"" + info.name.str() + "\"";
            declarations += (declarations.empty() ? "" : ", ") + name + " " + info.declaredType.str();
            names += (names.empty() ? "" : ", ") + name;
        }
        db.Connection().Exec("ALTER TABLE General RENAME TO OldGeneral");
        db.Connection().Exec("CREATE TABLE General (" + declarations + ")");
        // The values go in by position. That fits because the loop built the declarations and the
        // names in the same order and skipped the same column in both.
        db.Connection().Exec("INSERT INTO General SELECT " + names + " FROM OldGeneral");
        db.Connection().Exec("DROP TABLE OldGeneral");
    }

    // Tests that reload pass CMOPFL_RePerson and group -1, so that a group number seen after the
    // load can only have come from the file.
    template <class Person = CMOPFL_MoPerson>
    std::unique_ptr<Person> Open(const CString& path, int nGroup = 1)
    {
        auto person = std::make_unique<Person>();
        CMOII_PFL_Person info(path, "SDE_ZENTROVA", nGroup);
        person->Init(&info);
        return person;
    }

    // Changes each value without marking the person as modified. The variables are short, float or
    // CString because SetValueById reads them through their address and the type has to fit the
    // id.
    void FillRider(CMOPFL_Person& person)
    {
        const CString last = "Novak";
        const CString first = "Jana";
        const CString address = "Main Street 1";
        const CString email = "jana@example.org";
        const CString sex = "F";
        const CString comment = "left-handed";
        const COleDateTime date(RiderDate);
        const float weight = 72.3f;
        const short height = 178;
        const short birthyear = 1990;
        const short since = 2004;
        person.SetValueById(PFLPERSON_LASTNAME, &last, FALSE);
        person.SetValueById(PFLPERSON_FIRSTNAME, &first, FALSE);
        person.SetValueById(PFLPERSON_ADDRESS, &address, FALSE);
        person.SetValueById(PFLPERSON_EMAIL, &email, FALSE);
        person.SetValueById(PFLPERSON_SEX, &sex, FALSE);
        person.SetValueById(PFLPERSON_COMMENT, &comment, FALSE);
        person.SetValueById(PFLPERSON_DATE, &date, FALSE);
        person.SetValueById(PFLPERSON_WEIGHT, &weight, FALSE);
        person.SetValueById(PFLPERSON_HEIGHT, &height, FALSE);
        person.SetValueById(PFLPERSON_BIRTHYEAR, &birthyear, FALSE);
        person.SetValueById(PFLPERSON_SPORTSINCE, &since, FALSE);
        // The characters after the first byte come back in the info grid as the crank radius
        // 172.5, so the two tests depend on each other's values.
        const BYTE blob[] = {0x05, '1', '7', '2', '.', '5'};
        // Emptied first, so that filling a person twice does not append a second copy of the
        // bytes.
        person.m_specialFieldsBytes.SetSize(0);
        for (BYTE b : blob)
            person.m_specialFieldsBytes.Add(b);
    }

    std::unique_ptr<CMOTables> m_tables;
    CString m_path;
};

TEST_F(PFLPersonTest, RegistryMakesThePersonClassesThatAllCarryThePersonTypeId)
{
    // The type id is 3460 for all three classes, so code that must tell them apart has to look at
    // the runtime class.
    const struct {
        int nRegistryId;
        const char* pszClass;
        const char* pszCaption;
    } rows[] = {{3460, "CMOPFL_Person", "Person"}, {3461, "CMOPFL_MoPerson", "MoPerson"},
                {3462, "CMOPFL_RePerson", "RePerson"}};
    for (const auto& row : rows) {
        std::unique_ptr<CMorvexObj> pObject(CreateObjectByTypeId(row.nRegistryId));
        ASSERT_NE(pObject, nullptr) << row.pszClass;
        EXPECT_STREQ(pObject->GetRuntimeClass()->m_lpszClassName, row.pszClass);
        EXPECT_EQ(pObject->GetTypeId(), 3460);
        EXPECT_EQ(pObject->GetStyle(), MOSTYLE_COUNTED);
        EXPECT_EQ(pObject->GetName(), row.pszCaption);
    }
}

TEST_F(PFLPersonTest, InitHoldsTheFileExclusivelyUntilThePersonGoes)
{
    auto person = Open(m_path);
    ASSERT_NE(person->GetDatabase(), nullptr);
    EXPECT_TRUE(person->IsInitialised());
    EXPECT_NE(person->GetSpecialFields(), nullptr);
    // Init has to create all of these sets and point each at this file, because children write
    // through them without opening anything themselves.
    for (CMorvexRecordSet* pSet : std::vector<CMorvexRecordSet*>{
             person->GetInfoSet(), person->GetGeneralSet(), person->GetComponentsSet(), person->GetSignalsSet(),
             person->GetSessionsSet(), person->GetIntervalsSet(), person->GetVideoSet()}) {
        ASSERT_NE(pSet, nullptr);
        EXPECT_EQ(pSet->GetDefaultDBName(), m_path);
    }

    // Even a shared, read-only open is refused while the person lives.
    EXPECT_TRUE(ThrowsFrameworkException<CDaoException>([&] {
        CDaoDatabase second;
        second.Open(m_path, FALSE, TRUE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
    }));

    // Destroying the person closes the database, and only then can the same file be opened
    // exclusively.
    person.reset();
    CDaoDatabase again;
    again.Open(m_path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
    EXPECT_TRUE(again.IsOpen());
}

TEST_F(PFLPersonTest, WithoutAPathThereIsNoDatabaseAndSavingTouchesNothing)
{
    // An empty path is a permitted state and not an error. Nothing is opened, a save returns 0,
    // and a transaction object stays inactive instead of throwing, so the tree can be used in
    // memory alone.
    auto person = Open(CString());
    EXPECT_EQ(person->GetDatabase(), nullptr);
    EXPECT_EQ(person->GetGeneralSet(), nullptr);
    EXPECT_FALSE(person->IsInitialised());
    EXPECT_FALSE(person->BeginSaveTransaction());
    EXPECT_EQ(person->Save(), 0);
    CPFL_SaveTransaction transaction(person.get());
    EXPECT_FALSE(transaction.IsActive());
}

TEST_F(PFLPersonTest, AFileWithoutVideosTableHasNoVideoSet)
{
    // Dropped before the person is opened, because Init decides then whether there is a video set.
    // Callers must expect null from GetVideoSet while the other sets are present.
    Exec(m_path, "DROP TABLE VIDEOS");
    auto person = Open(m_path);
    EXPECT_EQ(person->GetVideoSet(), nullptr);
    EXPECT_NE(person->GetIntervalsSet(), nullptr);
}

TEST_F(PFLPersonTest, AFailedOpenLeavesNoDatabaseBehind)
{
    const CString missing = CString(PathOf("missing.pdb").string().c_str());
    // A file that does not exist is an error; opening must not create one.
    EXPECT_TRUE(ThrowsFrameworkException<CDaoException>([&] { Open(missing); }));

    // A device type without special fields fails after the open: the file
    // must be free again.
    auto person = std::make_unique<CMOPFL_MoPerson>();
    CMOII_PFL_Person info(m_path, "SDE_UNKNOWN", 1);
    // Init is called here and not through Open, since the person must outlive the exception for
    // its database pointer to be checked.
    EXPECT_TRUE(ThrowsInvalidArg([&] { person->Init(&info); }));
    EXPECT_EQ(person->GetDatabase(), nullptr);
    CDaoDatabase again;
    again.Open(m_path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
    EXPECT_TRUE(again.IsOpen());
}

TEST_F(PFLPersonTest, SaveThenReloadKeepsEveryGeneralValue)
{
    {
        auto person = Open(m_path, 2);
        FillRider(*person);
        person->Save();
        // Saving again rewrites the one row instead of adding one.
        person->Save();
        CPFL_GeneralSet& set = *person->GetGeneralSet();
        EXPECT_EQ(set.OpenSql("SELECT * FROM [GENERAL]"), 1);
        EXPECT_EQ(person->GetSaveTransactionDepth(), 0);
    }

    // Opened with group -1, so the 2 checked below shows that Load takes the group from the stored
    // row.
    auto loaded = Open<CMOPFL_RePerson>(m_path, -1);
    loaded->Load(-1);
    EXPECT_EQ(loaded->m_strLastName, "Novak");
    EXPECT_EQ(loaded->m_strFirstName, "Jana");
    EXPECT_EQ(loaded->m_strAddress, "Main Street 1");
    EXPECT_EQ(loaded->m_strEmail, "jana@example.org");
    EXPECT_EQ(loaded->m_strSex, "F");
    EXPECT_EQ(loaded->m_strComment, "left-handed");
    EXPECT_EQ(loaded->m_strSubDeviceType, "SDE_ZENTROVA");
    // Compared exactly, as doubles. The 0.123 seconds in the date would be lost if it were stored
    // as text with whole seconds.
    EXPECT_EQ(loaded->GetDate().m_dt, RiderDate);
    EXPECT_EQ(loaded->GetDate().GetStatus(), COleDateTime::valid);
    EXPECT_EQ(loaded->m_fWeight, 72.3f);
    EXPECT_EQ(loaded->m_nHeight, 178);
    EXPECT_EQ(loaded->m_nBirthyear, 1990);
    EXPECT_EQ(loaded->m_nSportSince, 2004);
    EXPECT_EQ(loaded->GetGroup(), 2);
    EXPECT_EQ(loaded->GetFileName(), m_path);
    // The node's name is put together from last and first name when the row is loaded; it is not
    // the class caption any more.
    EXPECT_EQ(loaded->GetName(), "Novak Jana");
    ASSERT_EQ(loaded->m_specialFieldsBytes.GetSize(), 6);
    EXPECT_EQ(loaded->m_specialFieldsBytes[0], 0x05);
    EXPECT_EQ(loaded->m_specialFieldsBytes[5], '5');

    // A loaded person saves over the row its set still stands on.
    const CString renamed = "Horak";
    loaded->SetValueById(PFLPERSON_LASTNAME, &renamed, FALSE);
    loaded->Save();
    CPFL_GeneralSet& set = *loaded->GetGeneralSet();
    ASSERT_EQ(set.OpenSql("SELECT * FROM [GENERAL]"), 1);
    EXPECT_EQ(set.m_LastName, "Horak");
}

TEST_F(PFLPersonTest, ResetValuesSurviveASaveAsTheirMarkers)
{
    {
        auto person = Open(m_path, 1);
        // Saved without being filled, so the row gets the -1 markers. They must come back as -1
        // and not as 0, which could be taken for a real value.
        person->Save();
    }
    auto loaded = Open<CMOPFL_RePerson>(m_path, -1);
    loaded->Load(-1);
    EXPECT_EQ(loaded->m_fWeight, -1.0f);
    EXPECT_EQ(loaded->m_nHeight, -1);
    EXPECT_EQ(loaded->m_nBirthyear, -1);
    EXPECT_EQ(loaded->m_nSportSince, -1);
    EXPECT_EQ(loaded->m_strLastName, "");
    EXPECT_EQ(loaded->GetGroup(), 1);
}

TEST_F(PFLPersonTest, AStoredFileWithoutSportSinceLoadsTheRestAndZero)
{
    // The column is gone before the save as well, so writing has to skip a missing field just as
    // reading does. The 2004 set by FillRider is lost.
    DropGeneralColumn(m_path, "SportSince");
    {
        auto person = Open(m_path, 1);
        FillRider(*person);
        person->Save();
    }
    auto loaded = Open<CMOPFL_RePerson>(m_path, -1);
    loaded->Load(-1);
    EXPECT_EQ(loaded->m_strLastName, "Novak");
    EXPECT_EQ(loaded->m_nBirthyear, 1990);
    // A missing column reads as 0, unlike a value that was never set, which is stored and read as
    // -1.
    EXPECT_EQ(loaded->m_nSportSince, 0);
}

TEST_F(PFLPersonTest, GroupZeroSavesNeitherTheRowNorTheChildren)
{
    const std::vector<char> before = FileBytes(m_path);
    {
        auto person = Open(m_path, 0);
        FillRider(*person);
        auto* pChild = new CSessionRowWriter;
        person->InsertChild(pChild, -1, FALSE);
        // Group 0 ends the save before any write. The result is 0, as it is for a person without a
        // path, and the child's Save is not even called.
        EXPECT_EQ(person->Save(), 0);
        EXPECT_EQ(pChild->m_nSaves, 0);
    }
    // Read after the block has closed the person, so that opening and closing are shown to leave
    // the bytes alone as well.
    EXPECT_EQ(FileBytes(m_path), before);
}

// Each way a save can break half-way leaves the file as the last good save
// left it, and the person can save again afterwards.
TEST_F(PFLPersonTest, ASaveThatFailsHalfWayLeavesTheFileAsItWas)
{
    // The number selects which operation of that kind fails, so writes are broken both at the
    // first and further on. Sync and commit break the save after its rows have been handed over.
    const struct {
        AfxFaultPoint point;
        int nth;
    } faults[] = {{AfxFaultPoint::Write, 1}, {AfxFaultPoint::Write, 3}, {AfxFaultPoint::Sync, 1},
                  {AfxFaultPoint::Commit, 1}};
    {
        auto person = Open(m_path, 1);
        FillRider(*person);
        person->Save();
    }
    // The state each round must return to, taken once the person that wrote it is gone.
    const std::vector<char> good = FileBytes(m_path);

    for (const auto& fault : faults) {
        // Gives each case a readable number of its own: the point times 100 plus the count, which
        // stays below 100.
        SCOPED_TRACE(static_cast<int>(fault.point) * 100 + fault.nth);
        auto person = Open(m_path, 1);
        FillRider(*person);
        const CString other = "Changed";
        person->SetValueById(PFLPERSON_LASTNAME, &other, FALSE);
        person->InsertChild(new CSessionRowWriter, -1, FALSE);
        {
            // Armed only around the save, so that the checks and the closing of the file below run
            // without faults.
            CFaultScope scope(fault.point, fault.nth, EIO);
            EXPECT_TRUE(ThrowsFrameworkException<CDaoException>([&] { person->Save(); }));
        }
        EXPECT_EQ(person->GetSaveTransactionDepth(), 0);
        EXPECT_EQ(person->GetDatabase()->Connection().TransactionDepth(), 0);
        // The error is the caller's to show.
        EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
        // Closed before the bytes are compared, so that anything written while closing is part of
        // the comparison.
        person.reset();
        EXPECT_EQ(FileBytes(m_path), good);
    }

    auto person = Open(m_path, 1);
    person->InsertChild(new CSessionRowWriter, -1, FALSE);
    person->Save();
    // The failed rounds tried to write the same ID 7, so finding this one row also shows that none
    // of theirs stayed.
    EXPECT_EQ(person->GetSessionsSet()->OpenSql("SELECT * FROM [Sessions] WHERE [ID] = 7"), 1);
}

TEST_F(PFLPersonTest, AChildThatFailsUndoesTheRowsAlreadyWrittenInTheSave)
{
    const std::vector<char> before = FileBytes(m_path);
    {
        auto person = Open(m_path, 1);
        FillRider(*person);
        // The first child's own transaction has committed into the
        // person's, which the second child's failure then undoes.
        person->InsertChild(new CSessionRowWriter, -1, FALSE);
        auto* pFailing = new CSessionRowWriter;
        // This child commits its own row and throws after that, so three things have to go: the
        // person's row and the rows of both children.
        pFailing->m_bFailAfter = TRUE;
        person->InsertChild(pFailing, -1, FALSE);
        EXPECT_TRUE(ThrowsFrameworkException<CDaoException>([&] { person->Save(); }));
        EXPECT_EQ(person->GetSaveTransactionDepth(), 0);
    }
    EXPECT_EQ(FileBytes(m_path), before);
}

TEST_F(PFLPersonTest, AnInnerTransactionRolledBackDropsOnlyItsOwnRows)
{
    auto person = Open(m_path, 1);
    FillRider(*person);
    auto* pChild = new CSessionRowWriter;
    // The child returns normally without committing, so the person's save sees no error and goes
    // on to commit.
    pChild->m_bCommit = FALSE;
    person->InsertChild(pChild, -1, FALSE);
    person->Save();

    // The child's row is gone while the person's own row, checked next, is stored: an inner
    // rollback does not reach the transaction around it.
    EXPECT_EQ(person->GetSessionsSet()->OpenSql("SELECT * FROM [Sessions] WHERE [ID] = 7"), 0);
    ASSERT_EQ(person->GetGeneralSet()->OpenSql("SELECT * FROM [GENERAL]"), 1);
    EXPECT_EQ(person->GetGeneralSet()->m_LastName, "Novak");
}

TEST_F(PFLPersonTest, AFileSaveWritesEveryRidersOwnFileAndStepsTheBarPerPerson)
{
    const CString secondPath = NewFile("second.pdb");
    {
        CMOPFL file;
        for (const auto& [path, group] : {std::pair{m_path, 1}, std::pair{secondPath, 2}}) {
            // The file object takes over the released person. Each of the two has its own
            // database, so the saves are separate transactions in separate files.
            CMOPFL_Person* pPerson = Open(path, group).release();
            FillRider(*pPerson);
            file.InsertChild(pPerson, -1, FALSE);
        }
        // Forgets what opening the files may have reported, so that only texts from the save are
        // counted.
        m_ui.Clear();
        file.Save();
        int nTexts = 0;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::ProgressSetText))
            nTexts += call.text == "Save Person" ? 1 : 0;
        EXPECT_EQ(nTexts, 2);
    }
    for (const auto& [path, group] : {std::pair{m_path, 1}, std::pair{secondPath, 2}}) {
        auto loaded = Open<CMOPFL_RePerson>(path, -1);
        loaded->Load(-1);
        // Different group numbers show that neither rider's row ended up in the other's file.
        EXPECT_EQ(loaded->GetGroup(), group);
        EXPECT_EQ(loaded->m_strLastName, "Novak");
    }
}

TEST_F(PFLPersonTest, SetValueByIdChangesOnlyRealDifferences)
{
    // Made without Init: editing and comparing values needs no database.
    CMOPFL_Person person;
    const CString novak = "Novak";
    const CString upper = "NOVAK";
    const COleDateTime date(RiderDate);
    COleDateTime nullDate(RiderDate);
    nullDate.SetStatus(COleDateTime::null);
    const short height = 180;
    const float weight = 70.5f;

    EXPECT_EQ(person.SetValueById(PFLPERSON_LASTNAME, &novak, FALSE), 1);
    // Names that differ only in letter case count as equal, so the old spelling stays and the
    // person is not marked, although marking was asked for.
    EXPECT_EQ(person.SetValueById(PFLPERSON_LASTNAME, &upper, TRUE), 0);
    EXPECT_EQ(person.m_strLastName, "Novak");
    EXPECT_FALSE(person.IsModified(FALSE));
    EXPECT_EQ(person.SetValueById(6, &novak, TRUE), 0);
    EXPECT_EQ(person.SetValueById(PFLPERSON_DATE, &date, FALSE), 1);
    // The null date carries the same time value as the one before it and differs in status alone,
    // which has to be enough for a change.
    EXPECT_EQ(person.SetValueById(PFLPERSON_DATE, &nullDate, FALSE), 1);
    EXPECT_EQ(person.GetDate().GetStatus(), COleDateTime::null);
    EXPECT_EQ(person.SetValueById(PFLPERSON_HEIGHT, &height, FALSE), 1);
    // Asking for the mark is not enough: without a difference the person stays unmodified.
    EXPECT_EQ(person.SetValueById(PFLPERSON_HEIGHT, &height, TRUE), 0);
    EXPECT_FALSE(person.IsModified(FALSE));
    EXPECT_EQ(person.SetValueById(PFLPERSON_WEIGHT, &weight, TRUE), 1);
    EXPECT_TRUE(person.IsModified(FALSE));
    EXPECT_EQ(person.m_fWeight, 70.5f);
}

TEST_F(PFLPersonTest, DefaultFileNameJoinsSafeNamePartsAndTheDate)
{
    CMOPFL_Person person;
    const CString sub = "SDE_ZENTROVA";
    const CString last = "Novak";
    const CString empty;
    const CString unsafe = "../Jana";
    const COleDateTime date(2009, 3, 5, 14, 7, 9);
    person.SetValueById(PFLPERSON_SUBDEVICETYPE, &sub, FALSE);
    person.SetValueById(PFLPERSON_LASTNAME, &last, FALSE);
    person.SetValueById(PFLPERSON_DATE, &date, FALSE);

    // The device type loses its SDE_ prefix, and the date follows as day, month, year and then
    // time: 05032009_140709. The missing first name leaves its place empty, which gives two
    // underscores in a row.
    EXPECT_EQ(person.GetDefaultFileName(), "ZENTROVA_Novak__05032009_140709.pdb");
    person.SetValueById(PFLPERSON_FIRSTNAME, &unsafe, FALSE);
    // The part ../Jana becomes __Jana behind the separator, so no dots or slashes from a rider's
    // name can lead the file into another directory.
    EXPECT_EQ(person.GetDefaultFileName(), "ZENTROVA_Novak___Jana_05032009_140709.pdb");
}

TEST_F(PFLPersonTest, MatchesThePersonIdentifierByGroupAndTypeIdsByRange)
{
    CMOPFL_Person person;
    person.SetGroup(2);
    const CMOID_PFL_Person second(2);
    const CMOID_PFL_Person first(1);
    // This identifier asks by type id and carries no group, so it fits a person of any group; the
    // two above compare the group number.
    const CMOID persons(3460, 9);
    EXPECT_TRUE(person.Matches(&second));
    EXPECT_FALSE(person.Matches(&first));
    EXPECT_TRUE(person.Matches(&persons));
}

TEST_F(PFLPersonTest, CopyKeepsTheValuesButNotTheDatabase)
{
    auto person = Open(m_path, 3);
    FillRider(*person);
    CMOPFL_Person copy;
    copy.CopyValues(person.get());
    EXPECT_EQ(copy.GetGroup(), 3);
    EXPECT_EQ(copy.GetDate().m_dt, RiderDate);
    EXPECT_EQ(copy.GetFileName(), m_path);
    EXPECT_EQ(copy.m_strLastName, "Novak");
    EXPECT_EQ(copy.m_fWeight, 72.3f);
    EXPECT_EQ(copy.m_specialFieldsBytes.GetSize(), 6);
    EXPECT_NE(copy.GetSpecialFields(), nullptr);
    // The copy knows the file name but does not hold the file, which stays with the source person.
    // Saving through the copy would therefore need an Init of its own.
    EXPECT_EQ(copy.GetDatabase(), nullptr);
}

TEST_F(PFLPersonTest, InfoGridShowsThePersonalDataAndTheSessions)
{
    CRecordingGridAccess grid;
    CMorvexObj::SetPropertyGridAccess(&grid);
    auto* pGrid = reinterpret_cast<CMFCPropertyGridCtrl*>(&grid);

    CSpecialFieldsFile file;
    CMOPFL_Person* pPerson = Open(m_path, 1).release();
    file.InsertChild(pPerson, -1, FALSE);
    FillRider(*pPerson);
    // With this birth year and a weight of zero, the rows must stay in the grid with an empty text
    // instead of showing the numbers.
    const short hidden = 32484;
    const float noWeight = 0.0f;
    pPerson->SetValueById(PFLPERSON_BIRTHYEAR, &hidden, FALSE);
    pPerson->SetValueById(PFLPERSON_WEIGHT, &noWeight, FALSE);
    // Plain objects are enough here because the grid uses only their type ids and names. The
    // sessions are numbered from 1 in the order of the children.
    auto* pSessions = new CMorvexObj(3610, "Sessions");
    pPerson->InsertChild(pSessions, -1, FALSE);
    pSessions->InsertChild(new CMorvexObj(3660, "Morning"), -1, FALSE);
    pSessions->InsertChild(new CMorvexObj(3661, "Evening"), -1, FALSE);

    pPerson->FillInfoGrid(pGrid, nullptr, 0);
    // The lines are copied and the recorder emptied, so that rows of the first pass cannot satisfy
    // the checks of the second.
    const std::vector<std::string> viewOnly = grid.calls;
    grid.calls.clear();
    pPerson->FillInfoGrid(pGrid, nullptr, 11);
    const std::vector<std::string> editable = grid.calls;
    // The shared access pointer must be cleared while the recorder still exists.
    CMorvexObj::SetPropertyGridAccess(nullptr);

    // An ASSERT, because the next checks index the first three lines directly. The lock has to
    // come first and the unlock last, so that everything between them is drawn in one go.
    ASSERT_GE(viewOnly.size(), 3u);
    EXPECT_EQ(viewOnly[0], "lock");
    EXPECT_EQ(viewOnly[1], "clear");
    EXPECT_EQ(viewOnly[2], "row8 Novak Jana");
    EXPECT_EQ(viewOnly.back(), "unlock");
    for (const char* line : {"row8 Personal data:", "row Last name=Novak", "row Address=Main Street 1 ro",
                             "row Time:=14:07:09 ro", "row Device:=Zentrova model A ro",
                             "row DB version:=1.0.0.10 ro", "row Weight [Kg]:= ro", "row Height [cm]:=178 ro",
                             "row Birthyear:= ro", "row Sport since:=2004 ro", "row Crank radius=172.5 ro",
                             "row8 Sessions:", "row8 Sess.Nr.1: Morning", "row8 Sess.Nr.2: Evening"})
        EXPECT_TRUE(Contains(viewOnly, line)) << line;
    // The last argument turns address, height and crank radius from read-only into editable, while
    // the time stays read-only in both passes. The last name carries no ro even in the first pass.
    for (const char* line : {"row Address=Main Street 1", "row Height [cm]:=178", "row Crank radius=172.5",
                             "row Time:=14:07:09 ro"})
        EXPECT_TRUE(Contains(editable, line)) << line;
}
