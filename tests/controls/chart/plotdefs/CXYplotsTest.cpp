// The XY-plot definitions: their key lists, the outward rounding of their
// ranges, loading from the staged parameters database, and the ranges over
// a personal file recorded through the monitor file, saved and reopened.

#include "controls/chart/plotdefs/CXYplots.h"

#include "controls/chart/plotdefs/XYplotTypeTable.h"
#include "db/CMOTable.h"
#include "model/BroadcastUpdate.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/COleVariant.h"
#include "session/AnalyseModuleValueRange.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"
#include "session/CMOPFL_Sessions.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/DaoQueryRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Returns the split keys as plain strings for a one-line comparison. The array starts with a
// "stale" key, so each case also proves that SplitComponentKeys replaces the array's content and
// does not append to it.
std::vector<std::string> Split(const char* list)
{
    CStringArray keys;
    keys.Add("stale");
    CXYplot::SplitComponentKeys(list, keys);
    std::vector<std::string> result;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        result.push_back(keys[i].str());
    return result;
}

} // namespace

// A comma ends a key rather than separating two. "a,b," therefore gives the same two keys as
// "a,b", while "a,," gives "a" and one empty key, and a lone "," gives a single empty key. Empty
// keys in front or in the middle are kept because a key's position in the list selects its axis.
// Only the empty list gives no key.
TEST(CXYplotTest, KeyListsSplitAtEveryCommaButTheLast)
{
    using Keys = std::vector<std::string>;
    EXPECT_EQ(Split("a,b"), (Keys{"a", "b"}));
    EXPECT_EQ(Split("a,b,"), (Keys{"a", "b"}));
    EXPECT_EQ(Split("a,,b"), (Keys{"a", "", "b"}));
    EXPECT_EQ(Split(",a"), (Keys{"", "a"}));
    EXPECT_EQ(Split("a,,"), (Keys{"a", ""}));
    EXPECT_EQ(Split("CD_FORCE"), (Keys{"CD_FORCE"}));
    EXPECT_EQ(Split(""), Keys{});
    EXPECT_EQ(Split(","), (Keys{""}));
}

TEST(CXYplotTest, RoundRangeOutwardRoundsToATenthInsideOneAndToAWholeBeyond)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double max, min, roundedMax, roundedMin;
    };
    const Case cases[] = {
        {0.43, -0.43, 0.5, -0.5},
        {12.2, 0.43, 13.0, 0.4},
        {-1.5, -12.2, -1.0, -13.0},
        {1.0, -1.0, 1.0, -1.0},
        {0.0, 0.0, 0.0, 0.0},
        {0.5, 0.5, 0.5, 0.5},
        {-0.05, -0.95, -0.0, -1.0},
        {100000000.0, -100000000.0, 100000000.0, -100000000.0},
        // Not checked against each other.
        {-100000000.0, 100000000.0, -100000000.0, 100000000.0},
        {inf, 3.0, 0.0, 0.0},
        {3.0, -inf, 0.0, 0.0},
        {nan, 1.0, 0.0, 0.0},
    };
    // The maximum is the first argument and both are changed in place, hence the copies. The
    // comparison treats -0.0 and 0.0 as equal, so the sign of a zero is not checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + " .. " + std::to_string(c.max));
        double dMax = c.max;
        double dMin = c.min;
        RoundRangeOutward(dMax, dMin);
        EXPECT_DOUBLE_EQ(dMax, c.roundedMax);
        EXPECT_DOUBLE_EQ(dMin, c.roundedMin);
    }
}

// An empty list answers -1 as its largest ID. The maximum is taken over the plots still listed,
// not remembered: once the plot with ID 7 is removed, the answer falls to 3. The test deletes
// neither heap plot itself and leaves that to the list.
TEST(CXYplotTest, TheListOwnsItsPlotsAndKnowsTheirLargestId)
{
    CXYplots plots;
    EXPECT_EQ(plots.GetMaxId(), -1);
    auto* pFirst = new CXYplot;
    pFirst->m_nID = 7;
    auto* pSecond = new CXYplot;
    pSecond->m_nID = 3;
    plots.Add(pFirst);
    plots.Add(pSecond);
    EXPECT_EQ(plots.GetMaxId(), 7);

    // A plot on the stack that was never added: Remove has to refuse it and leave it alone, since
    // deleting it would be undefined behaviour.
    CXYplot stranger;
    EXPECT_FALSE(plots.Remove(&stranger));
    EXPECT_EQ(plots.GetCount(), 2);
    EXPECT_TRUE(plots.Remove(pFirst));
    ASSERT_EQ(plots.GetCount(), 1);
    EXPECT_EQ(plots.GetAt(0), pSecond);
    EXPECT_EQ(plots.GetMaxId(), 3);
}

// --- Loading -------------------------------------------------------------------------

// The staged parameters database with its shipped rows.
class CXYplotsDatabaseTest : public PFLDatabaseTest {
protected:
    // The cast is unchecked and relies on the parameters database being the first child of the
    // staged tables.
    CDaoDatabase* Parameters() const { return static_cast<CMOTablesDatabase*>(m_tables->ChildAt(0))->GetDatabase(); }
    // Gives -1 unless the query returns exactly one row, so a query that yields nothing can't be
    // taken for a count of 0.
    int Count(const std::string& sql) const
    {
        const std::vector<std::string> rows = DaoQueryRows(*Parameters(), sql);
        return rows.size() == 1 ? std::stoi(rows[0]) : -1;
    }

    // A file of the sub-device with one person per group, in order.
    static std::unique_ptr<CMOPFL> File(const char* subDevice, const std::vector<short>& groups)
    {
        auto pFile = std::make_unique<CMOPFL>();
        pFile->SetSubDeviceType(subDevice);
        for (short nGroup : groups) {
            // The persons are not deleted here: they are left to the file they are inserted into.
            // Their order matters, as the load looks at the first person's group.
            auto* pPerson = new CMOPFL_Person;
            pPerson->SetGroup(nGroup);
            pFile->InsertChild(pPerson, -1, FALSE);
        }
        return pFile;
    }

    // The names are copied, so the result stays usable after the list is loaded again.
    static std::vector<std::string> Names(const CXYplots& plots)
    {
        std::vector<std::string> names;
        for (int i = 0; i < plots.GetCount(); ++i)
            names.push_back(plots.GetAt(i)->m_strName.str());
        return names;
    }
};

// The table holds only the rows the test adds.
class CXYplotsLoadTest : public CXYplotsDatabaseTest {
protected:
    // The base fixture has to be set up first, because Parameters() goes through its tables.
    void SetUp() override
    {
        CXYplotsDatabaseTest::SetUp();
        Parameters()->Execute("DELETE FROM [XYPLOT]");
    }

    // The column order of the statement and the order of the bound values must match, since the
    // parameters are numbered by position. Group stands in brackets because it is a reserved word
    // in SQL.
    void AddRow(int nId, const char* name, const char* subDevice, int nGroup, const char* type, const char* x,
                const char* y, const char* statistics = "ST_NONE", const char* comment = "")
    {
        Parameters()->Execute("INSERT INTO [XYPLOT] (ID, Name, SubDeviceType, [Group], Type, ComponentsListXaxis, "
                              "ComponentsListYaxis, StatisticsType, Comment) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                              {COleVariant(static_cast<LONG>(nId)), COleVariant(name), COleVariant(subDevice),
                               COleVariant(static_cast<LONG>(nGroup)), COleVariant(type), COleVariant(x),
                               COleVariant(y), COleVariant(statistics), COleVariant(comment)});
    }
};

// The rows go in with IDs 5, 2, 3, 1, 4, so the expected order 2, 3, 5 can only come from sorting.
// ID 1 drops out through its group and ID 4 through its sub-device, whose key merely begins with
// the wanted one.
TEST_F(CXYplotsLoadTest, TheFirstPersonsGroupAndTheSubDeviceSelectTheRowsInIdOrder)
{
    AddRow(5, "Late", "SDE_ZENTROVA", 1, "xyplot_type_2x2", "CD_FORCE,CD_HR,", "CD_DIST_LEFT_LEG,,CD_HR", "ST_TIME",
           "four plots");
    AddRow(2, "Early", "SDE_ZENTROVA", 1, "XYPLOT_TYPE_1X1", "CD_TIME", "CD_FORCE");
    AddRow(3, "Odd code", "SDE_ZENTROVA", 1, "XYPLOT_TYPE_4X4", "CD_TIME", "CD_HR");
    AddRow(1, "Second rider", "SDE_ZENTROVA", 2, "XYPLOT_TYPE_1X1", "CD_TIME", "CD_HR");
    AddRow(4, "Model B", "SDE_ZENTROVA_B", 1, "XYPLOT_TYPE_1X1", "CD_TIME", "CD_HR");

    CXYplots plots;
    const std::unique_ptr<CMOPFL> pFile = File("SDE_ZENTROVA", {1, 2});
    plots.Load(pFile.get());
    ASSERT_EQ(Names(plots), (std::vector<std::string>{"Early", "Odd code", "Late"}));
    EXPECT_EQ(plots.GetMaxId(), 5);

    const CXYplot* pLate = plots.GetAt(2);
    EXPECT_EQ(pLate->m_nID, 5);
    EXPECT_EQ(pLate->m_strSubDeviceType, "SDE_ZENTROVA");
    EXPECT_EQ(pLate->m_nGroup, 1);
    EXPECT_EQ(pLate->m_nType, 8) << "the code of row 3 in lower case";
    EXPECT_EQ(pLate->m_strStatisticsType, "ST_TIME");
    EXPECT_EQ(pLate->m_strComment, "four plots");
    // The trailing comma of the X list adds no key, whereas the doubled comma of the Y list keeps
    // an empty key at index 1, so CD_HR stays at index 2.
    ASSERT_EQ(pLate->m_XKeys.GetSize(), 2);
    EXPECT_EQ(pLate->m_XKeys[1], "CD_HR");
    ASSERT_EQ(pLate->m_YKeys.GetSize(), 3);
    EXPECT_EQ(pLate->m_YKeys[1], "");
    EXPECT_EQ(pLate->m_YKeys[2], "CD_HR");
    // The table has no column for the divisions; a loaded plot has 10.
    EXPECT_EQ(pLate->m_nXDivisions, 10);
    EXPECT_EQ(plots.GetAt(0)->m_nType, 1);
    EXPECT_EQ(plots.GetAt(1)->m_nType, -1) << "an unknown code keeps the plot";

    // The second rider's group counts only when that rider comes first.
    const std::unique_ptr<CMOPFL> pSwapped = File("SDE_ZENTROVA", {2, 1});
    // Load replaces the plots the list owned, so pLate must not be used from here on.
    plots.Load(pSwapped.get());
    EXPECT_EQ(Names(plots), (std::vector<std::string>{"Second rider"}));

    // Without a person nothing loads, and the previous list is gone.
    const std::unique_ptr<CMOPFL> pNobody = File("SDE_ZENTROVA", {});
    plots.Load(pNobody.get());
    EXPECT_EQ(plots.GetCount(), 0);
}

// The key is bound, not spliced into the SQL: a quote in it is just a letter.
TEST_F(CXYplotsLoadTest, ASubDeviceKeyWithAQuoteLoadsItsRows)
{
    // The second row's key is the first one's text up to the quote. If the key were cut off there,
    // "Plain" would load instead of "Quoted".
    AddRow(1, "Quoted", "SDE_O'NEIL", 3, "XYPLOT_TYPE_1X2", "CD_TIME", "CD_FORCE,CD_HR");
    AddRow(2, "Plain", "SDE_O", 3, "XYPLOT_TYPE_1X1", "CD_TIME", "CD_HR");
    CXYplots plots;
    const std::unique_ptr<CMOPFL> pFile = File("SDE_O'NEIL", {3});
    plots.Load(pFile.get());
    ASSERT_EQ(Names(plots), (std::vector<std::string>{"Quoted"}));
    EXPECT_EQ(plots.GetAt(0)->m_nType, XYPLOT_TYPE_1X2);
    // A rejected statement would otherwise only show as an empty list, so the recorded message
    // boxes are checked as well.
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty()) << "no database error was shown";
}

// What the pages call on a broadcast: the editor's code and a new analysis
// mode read the table again, any other code leaves the list alone.
TEST_F(CXYplotsLoadTest, TheEditedPlotsAndANewAnalysisModeReloadTheList)
{
    AddRow(1, "First", "SDE_ZENTROVA", 1, "XYPLOT_TYPE_1X1", "CD_TIME", "CD_HR");
    const std::unique_ptr<CMOPFL> pFile = File("SDE_ZENTROVA", {1});
    CXYplots plots;
    plots.Load(pFile.get());
    ASSERT_EQ(plots.GetCount(), 1);
    const CXYplot* pBefore = plots.GetAt(0);

    // With a second row in the table, an unwanted reload would show at once as a count of 2. The
    // pointer comparison adds that the plot object itself was not replaced.
    AddRow(2, "Second", "SDE_ZENTROVA", 1, "XYPLOT_TYPE_1X1", "CD_TIME", "CD_FORCE");
    for (int nCode : {UPD_XYPLOT_SELECTED, UPD_AMGRAPHS_EDITED, UPD_AMXYPLOTS_EDITED, UPD_SETUP_CHANGED}) {
        SCOPED_TRACE(nCode);
        EXPECT_FALSE(plots.ReloadOnUpdate(nCode, pFile.get()));
        ASSERT_EQ(plots.GetCount(), 1);
        EXPECT_EQ(plots.GetAt(0), pBefore);
    }
    EXPECT_TRUE(plots.ReloadOnUpdate(UPD_XYPLOTS_EDITED, pFile.get()));
    EXPECT_EQ(Names(plots), (std::vector<std::string>{"First", "Second"}));

    // Deleting a row shows that the reload builds the list anew: a merge with the loaded plots
    // would still hold "First".
    Parameters()->Execute("DELETE FROM [XYPLOT] WHERE ID = 1");
    EXPECT_TRUE(plots.ReloadOnUpdate(UPD_ANALYSIS_MODE_CHANGED, pFile.get()));
    EXPECT_EQ(Names(plots), (std::vector<std::string>{"Second"}));
}

// The shipped plots of both bikes load for the first rider, and every key
// they list is a component of the bike that may be shown in an XY plot.
TEST_F(CXYplotsDatabaseTest, TheShippedPlotsOfBothBikesNameTheirXYplotComponents)
{
    for (const char* subDevice : {"SDE_ZENTROVA", "SDE_ZENTROVA_B"}) {
        SCOPED_TRACE(subDevice);
        // The components table is keyed by the device, not by the sub-device the plots are stored
        // under, so the key is translated.
        const char* device = std::string(subDevice) == "SDE_ZENTROVA" ? "DE_ZENTROVA" : "DE_ZENTROVA_B";
        const std::unique_ptr<CMOPFL> pFile = File(subDevice, {1});
        CXYplots plots;
        plots.Load(pFile.get());
        ASSERT_EQ(plots.GetCount(), 3);
        for (int i = 0; i < plots.GetCount(); ++i) {
            const CXYplot* pPlot = plots.GetAt(i);
            SCOPED_TRACE(pPlot->m_strName.str());
            EXPECT_FALSE(pPlot->m_strName.IsEmpty());
            int nX = 0, nY = 0;
            // Stops here for an unknown type code, as nX and nY would then say nothing about the
            // keys needed. Each axis must list at least as many keys as the grid has plots in that
            // direction; extra keys are allowed.
            ASSERT_TRUE(GetXYplotTypeGrid(pPlot->m_nType, nX, nY));
            EXPECT_GE(pPlot->m_XKeys.GetSize(), nX);
            EXPECT_GE(pPlot->m_YKeys.GetSize(), nY);
            for (const CStringArray* pKeys : {&pPlot->m_XKeys, &pPlot->m_YKeys}) {
                for (INT_PTR k = 0; k < pKeys->GetSize(); ++k) {
                    SCOPED_TRACE((*pKeys)[k].str());
                    const std::string sql = "SELECT COUNT(*) FROM [COMPONENTSTODEVICE] WHERE DeviceType = '" +
                                            std::string(device) + "' AND Type = '" + (*pKeys)[k].str() +
                                            "' AND XYplotValid <> 0";
                    // Exactly one row is wanted: 0 means the bike lacks the component or it is not
                    // marked for XY plots, and a larger number means the component is listed
                    // twice.
                    EXPECT_EQ(Count(sql), 1);
                }
            }
        }
    }
}

// --- Ranges over a recorded file -------------------------------------------------------

namespace {

constexpr int RideSamples = 2000;

// Force rises and falls between raw 100 and 149, with its lowest raw value
// -21 at sample 500 and its highest 401 at sample 1950; after sample 1900
// nothing is below raw 100 but 60 at sample 1980.
short ForceRaw(int i)
{
    // The extremes sit on single samples far apart, so a scan that skipped samples or stopped
    // early could miss one of them. All three lie inside the 2000 samples of the ride.
    if (i == 500)
        return -21;
    if (i == 1950)
        return 401;
    if (i == 1980)
        return 60;
    return static_cast<short>(100 + i % 50);
}

// Heart rate 60 to 159 with a peak of 181 at sample 1234.
short HeartRateRaw(int i)
{
    // Without the peak, sample 1234 would read 94. The sample before it reads 93, which lets a
    // test tell whether the end sample of an interval is included.
    return static_cast<short>(i == 1234 ? 181 : 60 + i % 100);
}

// Searches depth first: a child is tested before its own descendants, and those before the next
// child. The start node itself is never a match. A null node gives null, so calls can be chained
// without a check, and the result still belongs to the tree.
template <class T>
T* FirstOf(const CMorvexObj* pNode)
{
    for (int i = 0; pNode != nullptr && i < pNode->GetChildCount(); ++i) {
        if (auto* p = dynamic_cast<T*>(pNode->ChildAt(i)))
            return p;
        if (T* p = FirstOf<T>(pNode->ChildAt(i)))
            return p;
    }
    return nullptr;
}

// Looks only at the direct children of the session, which must not be null, and compares the key
// exactly. Null means the session holds no container for that key.
CMOPFL_SignalContainer* ContainerOf(const CMorvexObj* pSession, const char* key)
{
    for (int i = 0; i < pSession->GetChildCount(); ++i) {
        auto* p = dynamic_cast<CMOPFL_SignalContainer*>(pSession->ChildAt(i));
        if (p != nullptr && p->m_strCDType == key)
            return p;
    }
    return nullptr;
}

// One range of a plot as a comparable value. The defaulted comparison is exact on the doubles,
// which works because the expected bounds are whole numbers after rounding.
struct Slot {
    BOOL empty;
    double min;
    double max;
    bool operator==(const Slot&) const = default;
};

// GoogleTest finds this function by its name and argument type, so a failed comparison prints the
// range instead of raw bytes.
void PrintTo(const Slot& slot, std::ostream* os)
{
    *os << (slot.empty ? "empty " : "") << slot.min << ".." << slot.max;
}

// The bounds are read even when the range is empty, so the tests also require an empty range to be
// reset to 0 .. 0.
Slot XSlot(const CXYplot& plot, int n)
{
    return {plot.IsXRangeEmpty(n), plot.m_dXMin[n], plot.m_dXMax[n]};
}

Slot YSlot(const CXYplot& plot, int n)
{
    return {plot.IsYRangeEmpty(n), plot.m_dYMin[n], plot.m_dYMax[n]};
}

} // namespace

// A model-A ride recorded through the monitor file, saved and opened again
// as a stored file, as the recalled XY-plot page sees it.
class CXYplotRangesTest : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        PFLDatabaseTest::SetUp();
        const CString path = MakePersonalFile("ZENTROVA_Ranges.pdb", "SDE_ZENTROVA", "Novak", "Jana", 1);
        {
            // The monitor lives only in this block, so the recorded file is closed before the same
            // path is opened as a stored file below.
            CMOPFL_MonitorFiles monitor;
            CMOPFL_Monitor* pLive = OpenMonitorFile(monitor, path, true);
            CMOPFL_Session* pSession = FirstOf<CMOPFL_Session>(pLive);
            ASSERT_NE(pSession, nullptr);
            CMOPFL_SignalContainer* pForce = ContainerOf(pSession, "CD_FORCE");
            CMOPFL_SignalContainer* pHeartRate = ContainerOf(pSession, "CD_HR");
            ASSERT_NE(pForce, nullptr);
            ASSERT_NE(pHeartRate, nullptr);
            // The arrays must have their full size before the loop, which assigns by index and
            // does not grow them.
            pForce->m_Samples.SetSize(RideSamples);
            pHeartRate->m_Samples.SetSize(RideSamples);
            for (int i = 0; i < RideSamples; ++i) {
                pForce->m_Samples[i] = ForceRaw(i);
                pHeartRate->m_Samples[i] = HeartRateRaw(i);
            }
            // 1 + 2.5 raw, less its value at the zero offset 12: 2.5 (raw - 12).
            pForce->m_Coefficients.RemoveAll();
            pForce->m_Coefficients.Add(1.0);
            pForce->m_Coefficients.Add(2.5);
            // At raw 12 the polynomial gives 1 + 30 = 31, which is taken off every value, so the
            // constant 1 cancels out. Raw -21 gives 1 - 52.5 = -51.5, less 31 is -82.5.
            pForce->m_nOffset = 12;
            CMOPFL_Interval* pWhole = FirstOf<CMOPFL_Interval>(pSession);
            ASSERT_NE(pWhole, nullptr);
            const int nEnd = RideSamples;
            // A scan ends at the interval's end sample, so the whole-session interval has to be
            // stretched over the samples written above, and before the save.
            pWhole->SetValueById(PFLINTERVAL_ENDSAMPLE, &nEnd, TRUE);
            pLive->Save();
        }
        m_recall = std::make_unique<CMOPFL_RecallFiles>();
        m_pFile = OpenStoredFile(*m_recall, path);
        m_pSession = FirstOf<CMOPFL_Session>(m_pFile);
        ASSERT_NE(m_pSession, nullptr);
        m_pWhole = FirstOf<CMOPFL_Interval>(m_pSession);
        ASSERT_NE(m_pWhole, nullptr);
        // These checks make sure the end sample and the samples came back from the file; otherwise
        // a wrong range could be blamed on the range code.
        ASSERT_EQ(m_pWhole->m_nEndSample, RideSamples);
        ASSERT_EQ(ContainerOf(m_pSession, "CD_FORCE")->m_Samples.GetSize(), RideSamples);
    }
    void TearDown() override
    {
        // Closes the stored file before the base fixture takes down what it was opened with. The
        // file, session and interval pointers are invalid afterwards.
        m_recall.reset();
        PFLDatabaseTest::TearDown();
    }

    // A plot with nothing but its key lists, which is enough for the ranges. It passes through the
    // same splitting as a loaded plot, so a trailing comma adds no key here either.
    static std::unique_ptr<CXYplot> Plot(const char* x, const char* y)
    {
        auto pPlot = std::make_unique<CXYplot>();
        CXYplot::SplitComponentKeys(x, pPlot->m_XKeys);
        CXYplot::SplitComponentKeys(y, pPlot->m_YKeys);
        return pPlot;
    }
    // An interval of the session outside its list: the page's selection.
    static std::unique_ptr<CMOPFL_Interval> Interval(int nStart, int nEnd)
    {
        // The interval is never inserted into the session, so the caller has to keep it alive
        // during the scan.
        auto pInterval = std::make_unique<CMOPFL_Interval>();
        pInterval->m_nStartSample = nStart;
        pInterval->m_nEndSample = nEnd;
        return pInterval;
    }
    CMOPFL_Signal* Signal(const char* key) const { return FirstOf<CMOPFL_Signals>(m_pFile)->FindSignal(key); }

    // Owns the opened file; the three pointers below lead into its tree and are valid only as long
    // as it lives.
    std::unique_ptr<CMOPFL_RecallFiles> m_recall;
    CMOPFL_Recall* m_pFile = nullptr;
    CMOPFL_Session* m_pSession = nullptr;
    CMOPFL_Interval* m_pWhole = nullptr;
};

TEST_F(CXYplotRangesTest, TheWholeSessionGivesTheRoundedRangeOfEachOfTheFirstTwoKeys)
{
    // Three X keys meet two ranges per axis, and the first Y key has no signal. The failed key
    // must leave its own slot empty without moving CD_HR from slot 1 to slot 0.
    const std::unique_ptr<CXYplot> pPlot = Plot("CD_FORCE,CD_HR,CD_TIME", "CD_NOT_RECORDED,CD_HR");
    CXYplot& plot = *pPlot;
    // Odd values on purpose: computing the ranges has to set both axes back to 10 divisions.
    plot.m_nXDivisions = 3;
    plot.m_nYDivisions = 4;
    // The recalled page passes no file: the session's own is taken.
    EXPECT_TRUE(plot.ComputeRanges(nullptr, m_pSession, m_pWhole));

    // Force -82.5 .. 972.5 (raw -21 and 401), heart rate 60 .. 181.
    EXPECT_EQ(XSlot(plot, 0), (Slot{FALSE, -83.0, 973.0}));
    EXPECT_EQ(XSlot(plot, 1), (Slot{FALSE, 60.0, 181.0}));
    EXPECT_EQ(plot.m_XKeys.GetSize(), 3) << "the third key stays in the list";
    EXPECT_EQ(YSlot(plot, 0), (Slot{TRUE, 0.0, 0.0})) << "a key without a signal";
    EXPECT_EQ(YSlot(plot, 1), (Slot{FALSE, 60.0, 181.0}));
    EXPECT_EQ(plot.m_nXDivisions, 10);
    EXPECT_EQ(plot.m_nYDivisions, 10);

    // The signal's unit factor applies to the calibrated value.
    Signal("CD_HR")->m_dUnitCoef = 0.5;
    // Rounding comes after the factor. Halving the rounded 181 would leave 90.5, while the
    // expected maximum is 91.
    plot.ComputeYRanges(m_pFile, m_pSession, m_pWhole);
    EXPECT_EQ(YSlot(plot, 1), (Slot{FALSE, 30.0, 91.0})) << "30 .. 90.5";
}

TEST_F(CXYplotRangesTest, AnIntervalScansFromItsStartUpToItsEndAndIsCutToTheSamples)
{
    struct Case {
        int start, end;
        Slot force, heartRate;
    };
    // The widening applies only where rounding leaves both bounds equal. Force 302.5 rounds to 302
    // .. 303 and stays so, as does -82.5. Force 305 stays 305 .. 305, is widened by 30.5 to 274.5
    // .. 335.5 and then rounded to 274 .. 336. A negative start is cut to sample 0: raw 100 and
    // 101 give 220 and 222.5, hence 220 .. 223.
    const Case cases[] = {
        // Only sample 500: force -82.5. A constant value gets a tenth of
        // itself on each side, rounded outward: the heart rate 60.
        {500, 501, {FALSE, -83.0, -82.0}, {FALSE, 54.0, 66.0}},
        // The end sample is not included: force 305, heart rate 181.
        {1234, 1235, {FALSE, 274.0, 336.0}, {FALSE, 162.0, 200.0}},
        {1233, 1234, {FALSE, 302.0, 303.0}, {FALSE, 83.0, 103.0}},
        // Past the samples: the tail 1900 .. 1999 (force 120 .. 972.5).
        {1900, 5000, {FALSE, 120.0, 973.0}, {FALSE, 60.0, 159.0}},
        {-10, 2, {FALSE, 220.0, 223.0}, {FALSE, 60.0, 61.0}},
        // Nothing to scan: nothing to draw.
        {700, 700, {TRUE, 0.0, 0.0}, {TRUE, 0.0, 0.0}},
        {800, 700, {TRUE, 0.0, 0.0}, {TRUE, 0.0, 0.0}},
        {2000, 2100, {TRUE, 0.0, 0.0}, {TRUE, 0.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " .. " + std::to_string(c.end));
        const std::unique_ptr<CXYplot> pPlot = Plot("CD_FORCE", "CD_HR,");
        CXYplot& plot = *pPlot;
        const std::unique_ptr<CMOPFL_Interval> pInterval = Interval(c.start, c.end);
        // Where the container exists but the interval covers no sample, the range is empty; the
        // signal's definition range does not step in.
        plot.ComputeRanges(m_pFile, m_pSession, pInterval.get());
        EXPECT_EQ(XSlot(plot, 0), c.force);
        EXPECT_EQ(YSlot(plot, 0), c.heartRate);
        EXPECT_EQ(XSlot(plot, 1), (Slot{TRUE, 0.0, 0.0})) << "no second key";
    }
}

// The live page passes its file alone; a session without the signal's
// container falls back to the same definition range.
TEST_F(CXYplotRangesTest, WithoutSamplesTheSignalsDefinitionRangeApplies)
{
    const std::unique_ptr<CXYplot> pPlot = Plot("CD_FORCE,CD_HR", "CD_HR");
    CXYplot& plot = *pPlot;
    // With no session there is nothing to scan, so the ranges come from the signals of the file.
    plot.ComputeRanges(m_pFile, nullptr, nullptr);
    EXPECT_EQ(XSlot(plot, 0), (Slot{FALSE, 0.0, 1500.0}));
    EXPECT_EQ(XSlot(plot, 1), (Slot{FALSE, 0.0, 250.0}));

    // Values off the whole numbers show that the definition range is rounded outward too: 40.25
    // goes down to 40 and 199.5 up to 200.
    Signal("CD_HR")->m_dMinValue = 40.25;
    Signal("CD_HR")->m_dMaxValue = 199.5;
    CMOPFL_SignalContainer* pHeartRate = ContainerOf(m_pSession, "CD_HR");
    // pHeartRate is gone after this call. Only this container is removed, so force is still
    // scanned from its samples: the choice between samples and definition range falls per key, not
    // per plot.
    ASSERT_TRUE(m_pSession->DeleteSelf(pHeartRate, FALSE));
    plot.ComputeRanges(nullptr, m_pSession, m_pWhole);
    EXPECT_EQ(XSlot(plot, 0), (Slot{FALSE, -83.0, 973.0}));
    EXPECT_EQ(XSlot(plot, 1), (Slot{FALSE, 40.0, 200.0}));
    EXPECT_EQ(YSlot(plot, 0), (Slot{FALSE, 40.0, 200.0}));

    // Neither a file nor a session: nothing to find.
    plot.ComputeRanges(nullptr, nullptr, m_pWhole);
    EXPECT_EQ(XSlot(plot, 0), (Slot{TRUE, 0.0, 0.0}));
    EXPECT_EQ(YSlot(plot, 0), (Slot{TRUE, 0.0, 0.0}));
}
