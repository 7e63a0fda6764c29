/*
 * Checks intervals from clock arithmetic to storage: sample positions shown as times, edits by
 * value id, matching and copying, grid text, and saving to and loading from a personal file. The
 * helpers build a tree of parent, session and intervals collection, and an interval takes its
 * start clock from the session above it. The storage tests save one tree, then read the table
 * directly or load a fresh tree from the same file. Blocks close one person or database before the
 * next opens that file.
 */
#include "session/CMOPFL_Intervals.h"

#include "db/CPFL_GeneralSet.h"
#include "db/generated/PersonalFileSets.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Person.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/FrameworkExceptions.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const COleDateTime TenOClock(2024, 5, 17, 10, 0, 0);

// A session stand-in with an ID and a start date, holding one intervals
// collection.
struct SessionWithIntervals {
    // Both pointers only look into the tree given to AddSession; they end with that tree and must
    // not be deleted.
    CPFLTestLiveSession* pSession = nullptr;
    CMOPFL_Intervals* pIntervals = nullptr;
};

// The default type id 5052 makes a CMOPFL_ReIntervals, whose save replaces the rows of its
// session. Passing 5051 makes a CMOPFL_MoIntervals, whose save only adds rows.
SessionWithIntervals AddSession(CMorvexObj& parent, int nId, LONG nIntervalsTypeId = 5052)
{
    auto* pSession = new CPFLTestLiveSession;
    parent.InsertChild(pSession, -1, FALSE);
    CMOII_PFL_Session sessionInfo(-1, nId);
    pSession->Init(&sessionInfo);
    pSession->m_StartDate = TenOClock;
    auto* pIntervals = dynamic_cast<CMOPFL_Intervals*>(CreateObjectByTypeId(nIntervalsTypeId, "Intervals"));
    pSession->InsertChild(pIntervals, -1, FALSE);
    CMOII_PFL_Intervals intervalsInfo(-1);
    pIntervals->Init(&intervalsInfo);
    return {pSession, pIntervals};
}

// Nothing ties nSessionId to the session node above the collection. Callers pass the same number
// to AddSession and here, otherwise the rows would be stored under a session other than the one
// the tree shows.
CMOPFL_Interval* AddInterval(CMOPFL_Intervals& intervals, const char* name, int nSort, int nStart, int nEnd,
                             int nSessionId, const char* comment = "")
{
    auto* pInterval = new CMOPFL_ReInterval;
    intervals.InsertChild(pInterval, -1, FALSE);
    // The count is taken after the insertion, so count - 1 is the position of the new interval:
    // the first one gets ID 0.
    CMOII_PFL_Interval info(intervals.GetChildCount() - 1, nSort);
    pInterval->Init(&info);
    pInterval->SetName(name);
    pInterval->SetSessionId(nSessionId);
    pInterval->m_nStartSample = nStart;
    pInterval->m_nEndSample = nEnd;
    pInterval->m_strComment = comment;
    return pInterval;
}

CMOPFL_Interval* IntervalAt(const CMorvexObj& intervals, int nIndex)
{
    // Gives null when the child is of another class, so a test on loaded children asserts the
    // pointer before using it.
    return dynamic_cast<CMOPFL_Interval*>(intervals.ChildAt(nIndex));
}

} // namespace

class PFLIntervalsTest : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        PFLDatabaseTest::SetUp();
        m_path = MakePersonalFile("intervals.pdb", "SDE_ZENTROVA");
    }

    std::unique_ptr<CMOPFL_RePerson> OpenPerson(int nGroup = 1)
    {
        auto person = std::make_unique<CMOPFL_RePerson>();
        CMOII_PFL_Person info(m_path, "SDE_ZENTROVA", nGroup);
        person->Init(&info);
        // The [GENERAL] row, before there are children to load.
        person->Load(-1);
        return person;
    }

    // Rows of the [INTERVALS] table as "session:sort:name", in Sort order per session.
    std::vector<std::string> StoredRows(CMOPFL_Person& person)
    {
        // Reads through the person's own recordset, as the person keeps the file open. The set is
        // left at the end of this query, and the saves that follow must not depend on where it
        // stood.
        std::vector<std::string> rows;
        CPFL_IntervalsSet& set = *person.GetIntervalsSet();
        set.OpenSql("SELECT * FROM [INTERVALS] ORDER BY SESSIONID, SORT");
        for (; !set.IsEOF(); set.MoveNext())
            rows.push_back(std::to_string(set.m_SessionID) + ":" + std::to_string(set.m_Sort) + ":" + set.m_Name.str());
        return rows;
    }

    CString m_path;
};

TEST_F(PFLIntervalsTest, RegistryMakesTheIntervalClassesWithTheirTypeIdsAndStyles)
{
    // The classes of one family report the type id of their base, 5060 or 5050, so only the
    // runtime class tells them apart. The counted style belongs to CMOPFL_Interval alone and is
    // not passed on to the two classes registered beside it.
    const struct {
        LONG nRegistryId;
        const char* pszClass;
        const char* pszCaption;
        int nTypeId;
        WORD wStyle;
    } rows[] = {{5060, "CMOPFL_Interval", "Interval", 5060, MOSTYLE_COUNTED},
                {5061, "CMOPFL_MoInterval", "MoInterval", 5060, 0},
                {5062, "CMOPFL_ReInterval", "ReInterval", 5060, 0},
                {5050, "CMOPFL_Intervals", "Intervals", 5050, 0},
                {5051, "CMOPFL_MoIntervals", "MoIntervals", 5050, 0},
                {5052, "CMOPFL_ReIntervals", "ReIntervals", 5050, 0}};
    for (const auto& row : rows) {
        std::unique_ptr<CMorvexObj> pObject(CreateObjectByTypeId(row.nRegistryId));
        ASSERT_NE(pObject, nullptr) << row.pszClass;
        EXPECT_STREQ(pObject->GetRuntimeClass()->m_lpszClassName, row.pszClass);
        EXPECT_EQ(pObject->GetTypeId(), row.nTypeId) << row.pszClass;
        EXPECT_EQ(pObject->GetStyle(), row.wStyle) << row.pszClass;
        EXPECT_EQ(pObject->GetName(), row.pszCaption);
    }
    // Unset numbers are -1 because 0 is a valid sort, session ID and sample.
    CMOPFL_Interval interval;
    EXPECT_EQ(interval.m_nSort, -1);
    EXPECT_EQ(interval.m_nSessionID, -1);
    EXPECT_EQ(interval.m_nStartSample, -1);
    EXPECT_EQ(interval.m_nEndSample, -1);
}

TEST_F(PFLIntervalsTest, ClockTimesAndLengthsCountTwoHundredSamplesASecondFromTheSessionStart)
{
    CMorvexObj root;
    CMOPFL_Intervals& intervals = *AddSession(root, 0).pIntervals;
    CMOPFL_Interval& interval = *AddInterval(intervals, "Sprint", 0, 0, 0, 0);

    // A sample lasts 5 ms, so the hundredths are the rest within the second, halved and cut off.
    // Sample 199 is 0.995 s and shows .99, not 1.00; sample 250 is one second and 50 samples,
    // which gives .25.
    const struct {
        int nSample;
        const char* pszTime;
        int nHundredths;
    } times[] = {{0, "10:00:00.00", 0}, {199, "10:00:00.99", 99}, {200, "10:00:01.00", 0}, {250, "10:00:01.25", 25}};
    for (const auto& t : times) {
        SCOPED_TRACE(t.nSample);
        EXPECT_EQ(interval.FormatSampleTime(t.nSample), t.pszTime);
        int nHundredths = -1;
        const COleDateTime time = interval.SampleClockTime(t.nSample, &nHundredths);
        EXPECT_EQ(nHundredths, t.nHundredths);
        // The returned time holds whole seconds only; the hundredths leave through the pointer, so
        // a caller that needs both must pass one.
        EXPECT_EQ(time, TenOClock + COleDateTimeSpan(0, 0, 0, t.nSample / 200));
    }

    // Lengths agree with the two displayed times, not with the bare sample count. From 199 to 200
    // is 5 ms, yet 10:00:00.99 to 10:00:01.00 shows .01. From 190 to 210 runs from .95 to 1.05, so
    // the hundredths must borrow from the seconds to give .10. 720000 samples are 3600 seconds,
    // one hour.
    const struct {
        int nStart;
        int nEnd;
        const char* pszLength;
    } lengths[] = {{150, 250, "00:00:00.50"}, {190, 210, "00:00:00.10"}, {0, 720000, "01:00:00.00"},
                   {199, 200, "00:00:00.01"}, {100, 100, "00:00:00.00"}};
    for (const auto& l : lengths) {
        interval.m_nStartSample = l.nStart;
        interval.m_nEndSample = l.nEnd;
        EXPECT_EQ(interval.FormatLength(), l.pszLength) << l.nStart << "-" << l.nEnd;
    }

    interval.m_nStartSample = 150;
    interval.m_nEndSample = 250;
    const CString html = interval.GetDescriptionHtml();
    // The angle brackets in the search text make sure that a value fills its element completely,
    // so a longer time that contains it would not pass.
    for (const char* part : {">Sprint<", ">00:00:00.50<", ">10:00:00.75<", ">10:00:01.25<"})
        EXPECT_NE(html.Find(part), -1) << part;

    // Without a session there is no clock.
    CMOPFL_Interval loose;
    int nUntouched = 42;
    EXPECT_EQ(loose.SampleClockTime(250, &nUntouched).m_dt, 0.0);
    // The hundredths are left as they were when there is no session, so a caller has to initialise
    // them.
    EXPECT_EQ(nUntouched, 42);
    loose.m_nStartSample = 0;
    loose.m_nEndSample = 400;
    // 400 samples would be two seconds, but without a start time both ends have the same zero
    // clock and the length is zero.
    EXPECT_EQ(loose.FormatLength(), "00:00:00.00");
}

TEST_F(PFLIntervalsTest, SetValueByIdTakesOnlyChangesAndMarksThemWhenAsked)
{
    CMorvexObj root;
    CMOPFL_Intervals& intervals = *AddSession(root, 0).pIntervals;
    CMOPFL_Interval& interval = *AddInterval(intervals, "Sprint", 3, 100, 900, 0, "fast");
    // Building the interval may have marked it; clearing that first means that the checks below
    // see only what SetValueById does.
    interval.SetModified(FALSE, TRUE, FALSE);

    // Values are passed by address, so the variable's type must fit the id: int for samples and
    // sort, CString for name and comment.
    const int sameStart = 100;
    EXPECT_EQ(interval.SetValueById(PFLINTERVAL_STARTSAMPLE, &sameStart, TRUE), 0);
    EXPECT_FALSE(interval.IsModified(FALSE));

    const int newEnd = 1000;
    // The result 1 reports a changed value, and the last argument decides separately whether the
    // object is marked. Here the end sample changes and the interval stays unmodified.
    EXPECT_EQ(interval.SetValueById(PFLINTERVAL_ENDSAMPLE, &newEnd, FALSE), 1);
    EXPECT_EQ(interval.m_nEndSample, 1000);
    EXPECT_FALSE(interval.IsModified(FALSE));

    const int newSort = 7;
    EXPECT_EQ(interval.SetValueById(PFLINTERVAL_SORT, &newSort, TRUE), 1);
    EXPECT_EQ(interval.m_nSort, 7);
    EXPECT_TRUE(interval.IsModified(FALSE));
    // The mark also reaches the collection, as a flag that says one of its children changed.
    EXPECT_TRUE(intervals.TestFlags(MOFLAG_CHILD_CHANGED));

    // The user can correct the letter case of a name or comment.
    const CString recased = "SPRINT";
    // Names are compared with letter case here, so Sprint to SPRINT counts as a change and the
    // same text again does not. A person's last name follows the opposite rule.
    EXPECT_EQ(interval.SetValueById(PFLINTERVAL_NAME, &recased, TRUE), 1);
    EXPECT_EQ(interval.GetName(), "SPRINT");
    EXPECT_EQ(interval.SetValueById(PFLINTERVAL_NAME, &recased, TRUE), 0);
    const CString comment = "Fast";
    EXPECT_EQ(interval.SetValueById(PFLINTERVAL_COMMENT, &comment, TRUE), 1);
    EXPECT_EQ(interval.m_strComment, "Fast");

    // An id that the interval does not handle changes nothing and returns 0.
    EXPECT_EQ(interval.SetValueById(26, &newSort, TRUE), 0);
}

TEST_F(PFLIntervalsTest, MatchesCopiesAndResetsByTheirOwnRules)
{
    CMorvexObj root;
    SessionWithIntervals session = AddSession(root, 4);
    session.pIntervals->m_nGroup = 2;
    CMOPFL_Interval& interval = *AddInterval(*session.pIntervals, "Sprint", 3, 100, 900, 4, "fast");
    interval.m_nRecallOffsetX = 5;
    interval.m_nCompareOffsetY = 6;

    // Only the interval's own ID counts, which is its position 0; neither the session ID 4 nor the
    // sort 3 plays a part.
    const CMOID_PFL_Interval byId(0);
    const CMOID_PFL_Interval otherId(1);
    EXPECT_TRUE(interval.Matches(&byId));
    EXPECT_FALSE(interval.Matches(&otherId));
    // The collection matches by its group number, set to 2 above in place of the -1 it was
    // initialised with.
    const CMOID_PFL_Intervals group(2);
    const CMOID_PFL_Intervals otherGroup(-1);
    EXPECT_TRUE(session.pIntervals->Matches(&group));
    EXPECT_FALSE(session.pIntervals->Matches(&otherGroup));
    EXPECT_EQ(root.FindDescendant(&byId), &interval);

    CMOPFL_Interval copy;
    copy.CopyValues(&interval);
    EXPECT_EQ(copy.GetName(), "Sprint");
    EXPECT_EQ(copy.m_nID, 0);
    EXPECT_EQ(copy.m_nSort, 3);
    EXPECT_EQ(copy.m_nSessionID, 4);
    EXPECT_EQ(copy.m_nStartSample, 100);
    EXPECT_EQ(copy.m_nEndSample, 900);
    EXPECT_EQ(copy.m_strComment, "fast");
    // The recall and compare offsets stay behind: the source has 5 and 6, the copy keeps its
    // zeros.
    EXPECT_EQ(copy.m_nRecallOffsetX, 0);
    EXPECT_EQ(copy.m_nCompareOffsetY, 0);

    interval.ResetValues();
    // A reset keeps the ID, so the interval can still be found by it, while the other values
    // return to their defaults. The name becomes empty and not the class caption.
    EXPECT_EQ(interval.m_nID, 0);
    EXPECT_EQ(interval.m_nSort, -1);
    EXPECT_EQ(interval.m_nSessionID, -1);
    EXPECT_EQ(interval.m_nStartSample, -1);
    EXPECT_EQ(interval.m_nEndSample, -1);
    EXPECT_EQ(interval.m_nRecallOffsetX, 0);
    EXPECT_EQ(interval.m_nCompareOffsetY, 0);
    EXPECT_EQ(interval.GetName(), "");
    EXPECT_EQ(interval.m_strComment, "");
}

TEST_F(PFLIntervalsTest, ThePropertyGridShowsEveryValueAsText)
{
    CRecordingGridAccess grid;
    CMorvexObj::SetPropertyGridAccess(&grid);
    CMorvexObj root;
    CMOPFL_Interval& interval = *AddInterval(*AddSession(root, 0).pIntervals, "Sprint", 3, 100, 900, 0, "fast");
    // This is the recorder's address in the type the call expects, not a real control. It may only
    // be handed on to the grid access and never used as a window.
    auto* pGrid = reinterpret_cast<CMFCPropertyGridCtrl*>(&grid);
    EXPECT_EQ(interval.FillPropertyGrid(pGrid), 1);
    // The access pointer is shared by all objects, so it must be cleared before the local recorder
    // goes out of scope.
    CMorvexObj::SetPropertyGridAccess(nullptr);

    // The whole list is compared, so the order of the rows counts too. The heading says
    // CMOPFL_Interval although the object is a CMOPFL_ReInterval, and each value is read-only.
    const std::vector<std::string> expected = {
        "group Morvex object: CMOPFL_Interval", "row ID=0 (under first) ro", "row Sort=3 (under first) ro",
        "row Session ID=0 (under first) ro", "row Start Sample=100 (under first) ro",
        "row End Sample=900 (under first) ro", "row Recall offset X=0 (under first) ro",
        "row Recall offset Y=0 (under first) ro", "row Compare offset X=0 (under first) ro",
        "row Compare offset Y=0 (under first) ro", "row Comment=fast (under first) ro", "expand"};
    EXPECT_EQ(grid.calls, expected);
}

// The session's rows come back in Sort order with IDs by position; another
// session's rows are neither read nor touched.
TEST_F(PFLIntervalsTest, SavedIntervalsLoadBackInSortOrderAndOnlyTheirSessionIsRewritten)
{
    {
        // The file object and its person live only in this block, so that the personal file is
        // free again when OpenPerson opens it below.
        CMOPFL file;
        auto* pPerson = new CMOPFL_RePerson;
        file.InsertChild(pPerson, -1, FALSE);
        CMOII_PFL_Person info(m_path, "SDE_ZENTROVA", 1);
        pPerson->Init(&info);
        CMOPFL_Intervals& four = *AddSession(*pPerson, 4).pIntervals;
        // Inserted with sorts 5, 1 and 3, so the order of insertion differs from the order
        // expected after loading. Climb has the unset start -1, which must come back as -1.
        AddInterval(four, "Whole", 5, 0, 720000, 4, "all of it");
        AddInterval(four, "Sprint", 1, 150, 250, 4);
        AddInterval(four, "Climb", 3, -1, 40000, 4);
        CMOPFL_Intervals& five = *AddSession(*pPerson, 5).pIntervals;
        AddInterval(five, "Other", 0, 10, 20, 5);
        // A session without intervals: saving it must write no rows, and loading it later must
        // give an empty collection.
        AddSession(*pPerson, 6);
        file.Save();
        EXPECT_EQ(pPerson->GetSaveTransactionDepth(), 0);

        // Saved twice: the session's rows are replaced, not added to.
        file.Save();
        EXPECT_EQ(StoredRows(*pPerson), (std::vector<std::string>{"4:1:Sprint", "4:3:Climb", "4:5:Whole", "5:0:Other"}));

        std::vector<std::string> texts;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::ProgressSetText))
            texts.push_back(call.text.str());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Save Interval: Climb"), texts.end());

        // Saving session 5 alone leaves session 4's rows as they are.
        IntervalAt(five, 0)->SetName("Renamed");
        // Saved directly and not through the file, so the collection's own delete has to be
        // limited to session 5.
        five.Save();
        EXPECT_EQ(StoredRows(*pPerson), (std::vector<std::string>{"4:1:Sprint", "4:3:Climb", "4:5:Whole", "5:0:Renamed"}));
    }

    auto person = OpenPerson(-1);
    CMOPFL_Intervals& loaded = *AddSession(*person, 4).pIntervals;
    loaded.Load(0);
    ASSERT_EQ(loaded.GetChildCount(), 3);
    const struct {
        const char* pszName;
        int nSort;
        int nStart;
        int nEnd;
        const char* pszComment;
    } expected[] = {{"Sprint", 1, 150, 250, ""}, {"Climb", 3, -1, 40000, ""}, {"Whole", 5, 0, 720000, "all of it"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CMOPFL_Interval* pInterval = IntervalAt(loaded, i);
        ASSERT_NE(pInterval, nullptr);
        // Loading makes objects of the base class, whatever class was saved; these went in as
        // CMOPFL_ReInterval.
        EXPECT_STREQ(pInterval->GetRuntimeClass()->m_lpszClassName, "CMOPFL_Interval");
        // IDs are not kept across a save but given again by position: Whole was added first with
        // ID 0 and comes back as ID 2, behind sorts 1 and 3.
        EXPECT_EQ(pInterval->m_nID, i);
        EXPECT_EQ(pInterval->GetName(), expected[i].pszName);
        EXPECT_EQ(pInterval->m_nSort, expected[i].nSort);
        EXPECT_EQ(pInterval->m_nSessionID, 4);
        EXPECT_EQ(pInterval->m_nStartSample, expected[i].nStart);
        EXPECT_EQ(pInterval->m_nEndSample, expected[i].nEnd);
        EXPECT_EQ(pInterval->m_strComment, expected[i].pszComment);
        // Filling an interval from its row must not count as an edit.
        EXPECT_FALSE(pInterval->IsModified(FALSE));
    }
    // Shows that a loaded interval finds the start time of the session in its new tree: 100
    // samples make half a second.
    EXPECT_EQ(IntervalAt(loaded, 0)->FormatLength(), "00:00:00.50");

    CMOPFL_Intervals& empty = *AddSession(*person, 6).pIntervals;
    empty.Load(0);
    EXPECT_EQ(empty.GetChildCount(), 0);
}

// The live collection only appends: the session list has removed the rows.
TEST_F(PFLIntervalsTest, LiveIntervalsAppendWithoutDeleting)
{
    auto person = OpenPerson();
    CMOPFL_Intervals& stored = *AddSession(*person, 1).pIntervals;
    AddInterval(stored, "Kept", 0, 0, 10, 1);
    stored.Save();
    // A second node with the same session ID 1. If its save deleted like that of the stored
    // collection, Kept would be gone from the result.
    CMOPFL_Intervals& live = *AddSession(*person, 1, 5051).pIntervals;
    AddInterval(live, "Live", 1, 0, 20, 1);
    live.Save();
    EXPECT_EQ(StoredRows(*person), (std::vector<std::string>{"1:0:Kept", "1:1:Live"}));
}

// A delete that fails stops the save, and the person's transaction takes
// back everything the save had written before it.
TEST_F(PFLIntervalsTest, AFailedDeleteStopsTheSaveAndLosesNothing)
{
    {
        auto person = OpenPerson();
        AddInterval(*AddSession(*person, 2).pIntervals, "Original", 0, 0, 10, 2);
        person->Save();
    }
    {
        CDaoDatabase db;
        db.Open(m_path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        // The trigger runs for each row to be deleted, so a delete that finds no rows still
        // succeeds. Session 1 has none stored and gets past its delete; session 2 hits Original
        // and fails.
        db.Connection().Exec("CREATE TRIGGER NoDelete BEFORE DELETE ON INTERVALS BEGIN SELECT RAISE(ABORT, 'locked'); END");
    }

    auto person = OpenPerson();
    const CString renamed = "Renamed";
    // Gives the save something to write outside the intervals, so the last check can show that the
    // [GENERAL] row is taken back too.
    person->SetValueById(PFLPERSON_LASTNAME, &renamed, FALSE);
    CMOPFL_Intervals& first = *AddSession(*person, 1).pIntervals;
    AddInterval(first, "New", 0, 0, 10, 1);
    AddInterval(*AddSession(*person, 2).pIntervals, "Duplicate", 0, 0, 10, 2);
    EXPECT_TRUE(ThrowsFrameworkException<CDaoException>([&] { person->Save(); }));
    // Both counters must be back at zero after the exception, the person's own depth and that of
    // the connection; a transaction left open would swallow later saves.
    EXPECT_EQ(person->GetSaveTransactionDepth(), 0);
    EXPECT_EQ(person->GetDatabase()->Connection().TransactionDepth(), 0);

    EXPECT_EQ(StoredRows(*person), (std::vector<std::string>{"2:0:Original"}));
    CPFL_GeneralSet& general = *person->GetGeneralSet();
    ASSERT_EQ(general.OpenSql("SELECT * FROM [GENERAL]"), 1);
    EXPECT_EQ(general.m_LastName, "Smith");
}
