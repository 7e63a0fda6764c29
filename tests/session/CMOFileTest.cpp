/*
 * Builds small object trees by hand and checks how CMOFile and CMOFiles search, number, refresh,
 * filter and record what hangs below them. The node classes at the top note the calls made on
 * them, and the tests read those notes afterwards. The first group of tests needs no database; the
 * fixture further down opens the system databases for the opened-files rows and the history
 * settings. Some tests also set process-wide state, the tree root and the working mode, which has
 * to be in place before the list is called and is put back at the end so that it doesn't reach the
 * next test.
 */
#include "session/CMOFile.h"
#include "session/activity/CMOAFL_Sessions.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_OpenedFilesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "tests/db/SystemDatabasesFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// --- Nodes of the later layers, as far as the file lists ask them --------------

class CFilesTestSession : public CMorvexObj, public CMOFilesSession {
public:
    CFilesTestSession(int nTypeId, int nRecordId) : CMorvexObj(nTypeId), m_nRecordId(nRecordId) {}
    // MaxSessionId compares these numbers, but the type id of the node decides first whether it
    // counts as a session.
    int GetSessionRecordId() const override { return m_nRecordId; }

    int m_nRecordId;
};

// Made by the registry in place of the activity session (3650).
class CFilesTestAddedSession : public CMorvexObj, public CMOFilesAddedSession {
    // Runtime creation passes no arguments, so the class needs a default constructor, and that
    // constructor has to fix the type id 3650 itself.
    DECLARE_DYNCREATE(CFilesTestAddedSession)
public:
    CFilesTestAddedSession() : CMorvexObj(3650) {}
    void SetUpAddedSession(LPCTSTR lpszName, const COleDateTime& date) override
    {
        m_strSetUpName = lpszName;
        m_date = date;
        // Read during the call, because afterwards nobody could tell whether Init ran before or
        // after the session was set up.
        m_bInitialisedBefore = IsInitialised();
    }

    CString m_strSetUpName;
    COleDateTime m_date;
    BOOL m_bInitialisedBefore = FALSE;
};
IMPLEMENT_DYNCREATE(CFilesTestAddedSession, CMorvexObj)

class CFilesTestModuleList : public CMorvexObj, public CMOFilesModuleList {
public:
    explicit CFilesTestModuleList(int nTypeId) : CMorvexObj(nTypeId) {}
    void RecomputeModules() override { ++m_nRecomputed; }

    int m_nRecomputed = 0;
};

// Keeps the date of each refresh, so the length of the list tells how often a person was reached;
// an empty list means never.
class CFilesTestDatedPerson : public CMorvexObj, public CMOFilesDatedPerson {
public:
    explicit CFilesTestDatedPerson(int nTypeId) : CMorvexObj(nTypeId) {}
    void RefreshForDate(const COleDateTime& now) override { m_dates.push_back(now); }

    std::vector<COleDateTime> m_dates;
};

// Notes the mode of each attach, which shows both the number of calls and the value passed on.
class CFilesTestZonedModule : public CMorvexObj, public CMOFilesZonedModule {
public:
    CFilesTestZonedModule() : CMorvexObj(3420) {}
    void AttachZones(int nWorkingMode) override { m_modes.push_back(nWorkingMode); }

    std::vector<int> m_modes;
};

class CFilesTestDashboardItem : public CMorvexObj, public CMOFilesDashboardItem {
public:
    CFilesTestDashboardItem() : CMorvexObj(1117) {}
    void UpdateControl() override { ++m_nUpdates; }

    int m_nUpdates = 0;
};

class CFilesTestStatisticsModule : public CMorvexObj, public CMOFilesStatisticsModule {
public:
    // The flags take their size from m_items, not from the parameter, which is empty once it has
    // been moved from. A flag of -1 means SetItemIncluded was never called for that item, which
    // differs from 0, called and left out.
    explicit CFilesTestStatisticsModule(std::vector<std::pair<DATE, double>> items)
        : CMorvexObj(3401), m_items(std::move(items)), m_flags(m_items.size(), -1)
    {
    }
    int GetItemCount() const override { return static_cast<int>(m_items.size()); }
    DATE GetItemDate(int nItem) const override { return m_items[static_cast<size_t>(nItem)].first; }
    // Empties the selection but leaves m_flags, so the flags still show the last decision for each
    // item.
    void ClearSelection() override
    {
        m_selection.clear();
        m_values.clear();
    }
    // Overwrites the flag but appends to the selection. Including an item twice without
    // ClearSelection in between would therefore list it twice, and the tests would see it.
    void SetItemIncluded(int nItem, BOOL bIncluded) override
    {
        m_flags[static_cast<size_t>(nItem)] = bIncluded ? 1 : 0;
        if (bIncluded) {
            m_selection.push_back(nItem);
            m_values.push_back(m_items[static_cast<size_t>(nItem)].second);
        }
    }

    // Has to stay declared before m_flags: members are initialised in declaration order, and the
    // flags read the size of this vector.
    std::vector<std::pair<DATE, double>> m_items;
    std::vector<int> m_flags;
    std::vector<int> m_selection;
    std::vector<double> m_values;
};

// Collects the codes broadcast to the tree root. Each test that installs one has to call
// SetTreeRoot(nullptr) before the local object goes out of scope, or the global would point at a
// dead root.
class CFilesTestRoot : public CMorvexObj {
public:
    void Broadcast(int nCode, INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { m_codes.push_back(nCode); }

    std::vector<int> m_codes;
};

// Appends the child (-1 puts it after the existing ones) and returns it with its concrete type, so
// a test can build a tree and keep a usable pointer in one expression. The tests never delete a
// node added this way.
template <class Node>
Node* Add(CMorvexObj* pParent, Node* pChild)
{
    pParent->InsertChild(pChild, -1, FALSE);
    return pChild;
}

// Makes a plain node that is nothing but its type id, enough for the levels a list walks through.
CMorvexObj* AddNode(CMorvexObj* pParent, int nTypeId)
{
    return Add(pParent, new CMorvexObj(nTypeId));
}

// --- File objects and lists without databases ----------------------------------

TEST(FileObjectTest, MatchesItsPathWithoutCaseAndTypeIdsByRange)
{
    // The path here and the one in the first id differ in case alone and must still match, while
    // another file name in the same folder must not.
    CMOFile file(3100, "/data/PersonalFiles/Rider_Anna.pdb");
    const CMOID_MAI_File same("/DATA/personalfiles/rider_anna.PDB");
    const CMOID_MAI_File other("/data/PersonalFiles/Rider_Bob.pdb");
    EXPECT_TRUE(file.Matches(&same));
    EXPECT_FALSE(file.Matches(&other));
    // This id carries type numbers and no path, so the match goes by the type 3100 of the file.
    const CMOID range(3100, 19);
    EXPECT_TRUE(file.Matches(&range));
    const CMOID_PFL_Person person(0);
    EXPECT_FALSE(file.Matches(&person));

    // What the file lists rely on: the search finds the listed file by path.
    CMOFiles list(3051);
    CMOFile* pFile = Add(&list, new CMOFile(3100, "/pf/A.pdb"));
    const CMOID_MAI_File lower("/pf/a.pdb");
    EXPECT_EQ(list.FindDescendant(&lower), pFile);
}

// Creation by runtime class gives an object with defaults only, which CopyValues then fills from a
// file with real values.
TEST(FileObjectTest, DynamicCreationAndCopy)
{
    std::unique_ptr<CObject> pMade(RUNTIME_CLASS(CMOFile)->CreateObject());
    auto* pFile = dynamic_cast<CMOFile*>(pMade.get());
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pFile->GetStyle(), MOSTYLE_COUNTED);
    EXPECT_EQ(pFile->GetTypeId(), 0);
    EXPECT_EQ(pFile->GetFileType(), 0);
    // A date of 0.0 is a valid COleDateTime, so the value and the status are checked separately;
    // an unset file date does not show up as an invalid one.
    EXPECT_EQ(pFile->GetDate().m_dt, 0.0);
    EXPECT_EQ(pFile->GetDate().GetStatus(), COleDateTime::valid);
    EXPECT_EQ(pFile->GetSpecialFields(), nullptr);
    EXPECT_EQ(pFile->GetObjectForOpenFile(nullptr), nullptr);

    CMOFile source(3100, "/pf/source.pdb");
    source.SetSubDeviceType("SDE_ZENTROVA_B");
    source.SetFileType(FILETYPE_PFL);
    // Set to something other than 0.0, so that the last check can tell a date that was left alone
    // from one that was copied.
    source.SetDate(COleDateTime(45000.5));
    pFile->CopyValues(&source);
    EXPECT_EQ(pFile->GetName(), "/pf/source.pdb");
    EXPECT_EQ(pFile->GetSubDeviceType(), "SDE_ZENTROVA_B");
    EXPECT_EQ(pFile->GetFileType(), FILETYPE_PFL);
    EXPECT_EQ(pFile->GetDate().m_dt, 0.0);  // the date is not copied
}

TEST(FileListTest, InitSaveAndTheOpenFilesSlotSetTheSubtreeModifiedState)
{
    CMOFiles list(3051, "Monitor Files");
    EXPECT_FALSE(list.IsHistoryFiltered());  // no settings to read
    CMorvexObj* pChild = AddNode(&list, 3100);
    CMorvexObj* pGrandChild = AddNode(pChild, 3460);
    // The flag is set two levels down and before Init, so the check after Init shows that the
    // whole branch is cleared and not just the list's own flag.
    pGrandChild->SetModified(TRUE, FALSE, TRUE);

    list.Init();
    EXPECT_TRUE(list.IsInitialised());
    EXPECT_EQ(list.GetState(), 4);
    EXPECT_FALSE(list.IsModified(TRUE));

    CStringArray opened;
    // Marks the list and its grandchild as modified again. The string array stays empty, as this
    // tree holds no entry to report in it.
    list.SetModifiedRecursive(&opened, TRUE);
    EXPECT_TRUE(pGrandChild->IsModified(FALSE));
    EXPECT_TRUE(list.IsModified(FALSE));
    EXPECT_EQ(opened.GetSize(), 0);

    // Save has to clear what the call above marked, otherwise the list would go on reporting
    // changes that are already stored.
    list.Save();
    EXPECT_FALSE(list.IsModified(TRUE));
}

TEST(FileListTest, CopyValuesTakesTheOpenFilesAndNumbers)
{
    CMOFiles source(3052, "Recall Files");
    source.SetWindowType(32);
    source.SetByName(1);
    source.GetOpenFiles().AddFile("/pf/a.pdb", "Last", "First", "SDE_ZENTROVA");
    source.GetOpenFiles().m_nNumber1 = 32;
    source.Init();

    CMOFiles copy;
    copy.CopyValues(&source);
    EXPECT_EQ(copy.GetName(), "Recall Files");
    EXPECT_EQ(copy.GetWindowType(), 32u);
    EXPECT_EQ(copy.GetByName(), 1);
    // The copy never ran Init itself; its state 4 comes from the source, which did.
    EXPECT_EQ(copy.GetState(), 4);
    ASSERT_EQ(copy.GetOpenFiles().GetCount(), 1);
    // The entries are equal in content but are different objects, so a change to the entry of one
    // list does not show in the other.
    EXPECT_NE(copy.GetOpenFiles().GetAt(0), source.GetOpenFiles().GetAt(0));
    EXPECT_EQ(copy.GetOpenFiles().GetAt(0)->m_strFileName, "/pf/a.pdb");
    EXPECT_EQ(copy.GetOpenFiles().m_nNumber1, 32);
}

// An empty list gives 0, which makes 1 the first number for a new session. With ids 3, 7 and 40
// the result is 7: the node with 40 has type 3700 and is passed over although its id is the
// highest.
TEST(FileListTest, MaxSessionIdOverTheSessionsBelowTheList)
{
    CMOFiles list(3071);
    EXPECT_EQ(list.MaxSessionId(), 0);
    CMorvexObj* pPerson = AddNode(&list, 3450);
    CMorvexObj* pSessions = AddNode(pPerson, 3600);
    Add(pSessions, new CFilesTestSession(3650, 3));
    Add(pSessions, new CFilesTestSession(3660, 7));
    Add(pSessions, new CFilesTestSession(3700, 40));  // not a session type id
    EXPECT_EQ(list.MaxSessionId(), 7);
}

// The highest id below the list is 7, so both persons get a session named "Sess 8", even the one
// whose own session list was empty. The number belongs to the whole list and not to a person.
TEST(FileListTest, AddSessionToAllPersonsNumbersAfterTheHighestSession)
{
    // Constructing the registry also sets the global pointer that the list uses to create
    // sessions, so it has to exist before AddSessionToAllPersons runs.
    CMORuntimeClasses registry;
    ASSERT_EQ(g_pMORuntimeClasses, &registry);
    // From here on a request for type 3650 yields the recording class above. Without the override
    // the casts further down would give null.
    ASSERT_TRUE(registry.OverrideClass(3650, RUNTIME_CLASS(CFilesTestAddedSession)));
    CFilesTestRoot root;
    CMorvexObj::SetTreeRoot(&root);

    CMOFiles list(3071);
    CMorvexObj* pDirectPerson = AddNode(&list, 3450);
    CMorvexObj* pSessions1 = AddNode(pDirectPerson, 3600);
    Add(pSessions1, new CFilesTestSession(3650, 7));
    // Both module lists of a person that received a session are to be recomputed, once for each
    // added session.
    auto* pStatistics = Add(pDirectPerson, new CFilesTestModuleList(3351));
    auto* pModules = Add(pDirectPerson, new CFilesTestModuleList(3310));
    // The person inside this group is two levels below the list, the deepest level at which
    // persons are still found.
    CMorvexObj* pGroup = AddNode(&list, 3000);
    CMorvexObj* pNestedPerson = AddNode(pGroup, 3460);
    CMorvexObj* pSessions2 = AddNode(pNestedPerson, 3600);
    AddNode(&list, 3455);  // a person without a session list gets nothing
    // Three levels down is out of the lists' reach.
    CMorvexObj* pDeepPerson = AddNode(AddNode(AddNode(&list, 3000), 3000), 3450);
    CMorvexObj* pDeepSessions = AddNode(pDeepPerson, 3600);

    list.AddSessionToAllPersons(45000.5, "ignored");

    // The counts are asserted first, because the loop below indexes the new children: position 1
    // behind the existing session, position 0 in the list that was empty.
    ASSERT_EQ(pSessions1->GetChildCount(), 2);
    ASSERT_EQ(pSessions2->GetChildCount(), 1);
    EXPECT_EQ(pDeepSessions->GetChildCount(), 0);
    for (CMorvexObj* pNew : {pSessions1->ChildAt(1), pSessions2->ChildAt(0)}) {
        auto* pSession = dynamic_cast<CFilesTestAddedSession*>(pNew);
        ASSERT_NE(pSession, nullptr);
        EXPECT_EQ(pSession->GetName(), "Sess 8");
        EXPECT_EQ(pSession->m_strSetUpName, "Sess 8");
        EXPECT_TRUE(pSession->m_bInitialisedBefore);
        EXPECT_EQ(pSession->m_date.m_dt, 45000.5);
    }
    EXPECT_EQ(pStatistics->m_nRecomputed, 1);
    EXPECT_EQ(pModules->m_nRecomputed, 1);
    // One broadcast for the whole call, although two persons received a session.
    EXPECT_EQ(root.m_codes, std::vector<int>{11005});

    // A date of 0 stands for now.
    const COleDateTime before = COleDateTime::GetCurrentTime();
    list.AddSessionToAllPersons(0, nullptr);
    auto* pNow = dynamic_cast<CFilesTestAddedSession*>(pSessions2->ChildAt(1));
    ASSERT_NE(pNow, nullptr);
    EXPECT_EQ(pNow->GetName(), "Sess 8");  // the added sessions carry no record id of their own
    // The clock was read before the call, so the date of the session can be equal to it or later,
    // but not earlier.
    EXPECT_GE(pNow->m_date.m_dt, before.m_dt);

    CMorvexObj::SetTreeRoot(nullptr);
}

// Uses the class the registry holds by default. No session exists yet, so the highest id is 0 and
// the new one becomes number 1, in its name as well as in m_nID.
TEST(FileListTest, TheActivitySessionOfTheRegistryIsAddedOpen)
{
    CMORuntimeClasses registry;  // 3650 is the activity session
    ASSERT_EQ(g_pMORuntimeClasses, &registry);
    CFilesTestRoot root;
    CMorvexObj::SetTreeRoot(&root);
    CMOFiles list(3071);
    CMorvexObj* pSessions = AddNode(AddNode(&list, 3450), 3600);
    list.AddSessionToAllPersons(46000.5, nullptr);
    ASSERT_EQ(pSessions->GetChildCount(), 1);
    auto* pSession = dynamic_cast<CMOAFL_Session*>(pSessions->ChildAt(0));
    ASSERT_NE(pSession, nullptr);
    EXPECT_EQ(pSession->GetName(), "Sess 1");
    EXPECT_EQ(pSession->m_nOpen, 1);
    EXPECT_EQ(pSession->m_nID, 1);
    EXPECT_EQ(pSession->m_StartDate.m_dt, 46000.5);
    EXPECT_EQ(root.m_codes, std::vector<int>{11005});
    CMorvexObj::SetTreeRoot(nullptr);
}

// Persons one and two levels below the list are refreshed, while the one at the third level is
// not. Below a person the search for modules goes deeper: a module under an extra node of type
// 5011 still gets the working mode.
TEST(FileListTest, RefreshPersonsAndWorkingModeReachThePersonsBelowTheList)
{
    CFilesTestRoot root;
    CMorvexObj::SetTreeRoot(&root);
    CMOFiles list(3071);
    auto* pPerson = Add(&list, new CFilesTestDatedPerson(3450));
    CMorvexObj* pModuleList = AddNode(pPerson, 3310);
    auto* pModule = Add(pModuleList, new CFilesTestZonedModule);
    auto* pDeepModule = Add(AddNode(pModuleList, 5011), new CFilesTestZonedModule);
    CMorvexObj* pDashboard = AddNode(pPerson, 1116);
    auto* pItem = Add(pDashboard, new CFilesTestDashboardItem);
    auto* pNested = Add(AddNode(&list, 3000), new CFilesTestDatedPerson(3489));
    auto* pTooDeep = Add(AddNode(AddNode(&list, 3000), 3000), new CFilesTestDatedPerson(3450));

    list.RefreshPersonsForToday();
    EXPECT_EQ(pPerson->m_dates.size(), 1u);
    EXPECT_EQ(pNested->m_dates.size(), 1u);
    EXPECT_TRUE(pTooDeep->m_dates.empty());
    // Two persons were refreshed, yet the root hears a single code.
    EXPECT_EQ(root.m_codes, std::vector<int>{11006});

    // The working mode is a global. It is put back directly after the call and before the checks,
    // so a failing check can't leave 4 behind.
    const int nPreviousMode = CurrentWorkingMode;
    CurrentWorkingMode = 4;
    list.UpdateModulesForWorkingMode();
    CurrentWorkingMode = nPreviousMode;
    EXPECT_EQ(pModule->m_modes, std::vector<int>{4});
    EXPECT_EQ(pDeepModule->m_modes, std::vector<int>{4});
    EXPECT_EQ(pItem->m_nUpdates, 1);
    CMorvexObj::SetTreeRoot(nullptr);
}

// --- With the system databases: opened-files records and settings ---------------

class FileDatabaseTest : public SystemDatabasesTest {
protected:
    // The base opens the databases first, since CMOTables::Init needs them to create the two
    // record sets. A failed ASSERT here keeps the test body from running with null pointers.
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        ASSERT_NE(g_pMPA_OpenedFilesSet, nullptr);
        ASSERT_NE(g_pMPA_ParametersSet, nullptr);
    }
    // Goes in the reverse order of SetUp: the tables let go of their record sets before the base
    // takes the databases away.
    void TearDown() override
    {
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }
    // Counts the rows for one path and type key. The values are bound as parameters, so a path
    // with an apostrophe needs no quoting.
    int OpenedRows(LPCTSTR lpszPath, LPCTSTR lpszType)
    {
        return g_pMPA_OpenedFilesSet->OpenSql("SELECT * FROM [OPENEDFILES] WHERE FILENAME = ?1 AND FILETYPE = ?2",
                                              {COleVariant(lpszPath), COleVariant(lpszType)});
    }
    // Looks by path alone, for files whose type has no key to search with.
    int RowsNamed(LPCTSTR lpszPath)
    {
        return g_pMPA_OpenedFilesSet->OpenSql("SELECT * FROM [OPENEDFILES] WHERE FILENAME = ?1",
                                              {COleVariant(lpszPath)});
    }
    // ASSERT_TRUE leaves just this helper when it fails; the calling test is marked as failed but
    // carries on.
    void SetSetting(LPCTSTR lpszKey, LPCTSTR lpszValue)
    {
        ASSERT_TRUE(g_pMPA_ParametersSet->SetParameter(lpszKey, lpszValue));
    }

    std::unique_ptr<CMOTables> m_tables;
};

// The row in OPENEDFILES lives exactly as long as the initialised object: 0 rows before Init, 1
// after it, and 0 again after the destructor. The apostrophe in the path checks that writing and
// deleting the row both cope with it.
TEST_F(FileDatabaseTest, AFileIsRecordedFromInitUntilItIsDestroyed)
{
    const char* path = "/data/PersonalFiles/SDE_O'Brien_Sean.pdb";
    auto pFile = std::make_unique<CMOFile>(3100, path);
    pFile->SetFileType(FILETYPE_PFL);
    CMorvexObj* pChild = AddNode(pFile.get(), 3460);
    pChild->SetModified(TRUE, FALSE, TRUE);
    EXPECT_EQ(OpenedRows(path, "FILETYPE_PFL"), 0);

    pFile->Init();
    EXPECT_TRUE(pFile->IsInitialised());
    EXPECT_FALSE(pFile->IsModified(TRUE));
    EXPECT_EQ(OpenedRows(path, "FILETYPE_PFL"), 1);

    // A copy that never ran Init must not take the original's record with it.
    std::unique_ptr<CMorvexObj> pClone(CloneObject(pFile.get(), FALSE, nullptr, FALSE, FALSE));
    pClone.reset();
    EXPECT_EQ(OpenedRows(path, "FILETYPE_PFL"), 1);

    pFile.reset();
    EXPECT_EQ(OpenedRows(path, "FILETYPE_PFL"), 0);
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
}

// Init runs twice and the path still has one row. The inner block ends the life of the file, so
// the last count sees the table after the destructor.
TEST_F(FileDatabaseTest, AnUnknownFileTypeIsRecordedWithAnEmptyKey)
{
    {
        CMOFile file(3240, "/data/Compare.afl");
        file.Init();
        file.Init();
        EXPECT_EQ(RowsNamed("/data/Compare.afl"), 1);
    }
    EXPECT_EQ(RowsNamed("/data/Compare.afl"), 0);
}

// With the filter off the dates have no influence: 1.0 and 99999.0 lie far apart and both items
// are included along with the one between them.
TEST_F(FileDatabaseTest, WithoutHistoryFilteringEveryItemIsIncluded)
{
    SetSetting("PersonHistory_Filtered", "0");
    CMOFiles list(3071);
    CMorvexObj* pStatistics = AddNode(AddNode(&list, 3450), 3351);
    auto* pModule = Add(pStatistics, new CFilesTestStatisticsModule({{1.0, 10.0}, {45000.0, 20.0}, {99999.0, 30.0}}));
    AddNode(&list, 3451);  // a person without statistics is passed over

    list.ApplyPersonHistoryFilter();
    EXPECT_FALSE(list.IsHistoryFiltered());
    EXPECT_EQ(pModule->m_flags, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(pModule->m_selection, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(pModule->m_values, (std::vector<double>{10.0, 20.0, 30.0}));
}

TEST_F(FileDatabaseTest, HistoryFilterTakesThePositionsOfTheFirstModule)
{
    const DATE day = 45000.0;  // the interval is this one day
    // Stored before the list is made, because the list takes this setting in its constructor.
    SetSetting("PersonHistory_Filtered", "1");
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterDouble("PersonHistory_From", day));
    SetSetting("PersonHistory_Resolution", "1");
    SetSetting("PersonHistory_Interval", "0");

    CMOFiles list(3071);
    CMorvexObj* pStatistics = AddNode(AddNode(&list, 3450), 3351);
    // An item exactly at the interval's start is inside it.
    auto* pFirst = Add(pStatistics, new CFilesTestStatisticsModule(
                                        {{day - 0.5, 1.0}, {day, 2.0}, {day + 0.5, 3.0}, {day + 1.0, 4.0}}));
    // Dates of the other modules do not count; they follow the first module.
    auto* pSecond = Add(pStatistics, new CFilesTestStatisticsModule({{1.0, 5.0}, {1.0, 6.0}, {1.0, 7.0}, {1.0, 8.0}}));
    // Filled in advance, so the test would fail if the old selection were kept: positions 1 and 2
    // would then come on top of these four.
    pSecond->m_selection = {0, 1, 2, 3};
    pSecond->m_values = {5.0, 6.0, 7.0, 8.0};
    // Not a direct child of the statistics list: left alone.
    auto* pNested = Add(AddNode(pStatistics, 3000), new CFilesTestStatisticsModule({{day, 9.0}}));

    list.ApplyPersonHistoryFilter();
    EXPECT_TRUE(list.IsHistoryFiltered());
    // The day runs from 45000.0 up to but not including 45001.0. Item 0 at 44999.5 and item 3 at
    // 45001.0 fall outside, items 1 and 2 at 45000.0 and 45000.5 inside.
    EXPECT_EQ(pFirst->m_flags, (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(pFirst->m_values, (std::vector<double>{2.0, 3.0}));
    // Taken by position from the first module. Judged by its own dates of 1.0, this module would
    // have no item left.
    EXPECT_EQ(pSecond->m_flags, (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(pSecond->m_selection, (std::vector<int>{1, 2}));
    EXPECT_EQ(pSecond->m_values, (std::vector<double>{6.0, 7.0}));
    // Still -1, so the filter never touched the nested module, although its date lies inside the
    // interval.
    EXPECT_EQ(pNested->m_flags, std::vector<int>{-1});
}

// Each check makes a new list, since the setting is read at construction.
TEST_F(FileDatabaseTest, AListReadsTheHistorySettingWhenMade)
{
    SetSetting("PersonHistory_Filtered", "1");
    EXPECT_TRUE(CMOFiles().IsHistoryFiltered());
    SetSetting("PersonHistory_Filtered", "0");
    EXPECT_FALSE(CMOFiles().IsHistoryFiltered());
}

}  // namespace
