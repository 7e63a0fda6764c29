// The configured themes: the collection made from the fixed table, the
// senders each theme listens to, the event data they free, and the control
// events they turn into dashboard messages.

#include "config/dashboards/CMOMVX_ControlThemes.h"

#include "config/dashboards/CMCS_Grid.h"
#include "config/dashboards/CMOControlEventSource.h"
#include "config/dashboards/CMONotifyModule.h"
#include "db/CMOTables.h"
#include "model/CMOID.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A module as the messages read it: key, two names and the entries.
class CTestModule : public CMorvexObj, public CMONotifyModule {
public:
    CTestModule(int nTypeId, LPCTSTR lpszKey, LPCTSTR lpszName, LPCTSTR lpszShortName)
        : CMorvexObj(nTypeId, lpszKey), m_key(lpszKey), m_name(lpszName), m_shortName(lpszShortName)
    {
    }
    CString GetNotifyKey() const override { return m_key; }
    CString GetNotifyName() const override { return m_name; }
    CString GetNotifyShortName() const override { return m_shortName; }
    // An index outside the entries gives null. The chart point test uses this with index 5 on a
    // module of two entries and then expects neither an object nor a person in the message.
    CMorvexObj* GetNotifyEntry(int nIndex) const override
    {
        return nIndex >= 0 && nIndex < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(nIndex)]
                                                                          : nullptr;
    }

    // Borrowed pointers: the test that fills the list keeps the objects alive.
    std::vector<CMorvexObj*> entries;

private:
    CString m_key, m_name, m_shortName;
};

// A grid or chart that raised an event: a theme, an item, settings, a
// current cell with the objects of its row, column and cell, and a hover.
class CTestEventSource : public CMOControlEventSource {
public:
    // Answers with whatever id the test set, which need not be the theme under test. Ids such as
    // 33 or 77 show whether a message takes its sender from the control or from the theme itself.
    int GetEventThemeId() const override { return theme; }
    CMorvexObj* GetEventItem() const override { return pItem; }
    int GetEventItemId() const override { return nItemId; }
    CMCSettings* GetEventSettings() const override { return pSettings; }
    int GetCurrentRow() const override { return row; }
    int GetCurrentColumn() const override { return column; }
    CMorvexObj* GetRowObject(int nRow) const override { return Find(rows, nRow); }
    CMorvexObj* GetColumnObject(int nColumn) const override { return Find(columns, nColumn); }
    CMorvexObj* GetCellObject(int nRow, int nColumn) const override
    {
        const auto it = cells.find({nRow, nColumn});
        return it != cells.end() ? it->second : nullptr;
    }
    CMorvexObj* GetHoveredModule() const override { return pHovered; }
    CMorvexObj* GetFirstSeriesModule() const override { return pFirstSeries; }
    int GetHoverIndex() const override { return hoverIndex; }

    int theme = 0;
    CMorvexObj* pItem = nullptr;
    // The defaults describe a control with nothing current: -1 for the item id, row, column and
    // hover index, null for the objects. A test sets just what its event needs.
    int nItemId = -1;
    // Not const, although the source itself is passed as const: the toggle event changes the
    // detail flag through this pointer.
    CMCSettings* pSettings = nullptr;
    int row = -1;
    int column = -1;
    std::map<int, CMorvexObj*> rows, columns;
    // Keyed by row first, then column, so {2, 1} is row 2, column 1.
    std::map<std::pair<int, int>, CMorvexObj*> cells;
    CMorvexObj* pHovered = nullptr;
    CMorvexObj* pFirstSeries = nullptr;
    int hoverIndex = -1;

private:
    // A number that is not in the map gives null, so a test leaves a row or column out to say that
    // it has no object.
    static CMorvexObj* Find(const std::map<int, CMorvexObj*>& objects, int n)
    {
        const auto it = objects.find(n);
        return it != objects.end() ? it->second : nullptr;
    }
};

// Every field, so that "untouched" can be checked as a whole.
std::string Describe(const CMODashboardMessage& m)
{
    // Pointers are written as numbers, so two messages compare equal when they point to the same
    // object, not to a similar one. A field added to the message has to be added here too, or a
    // change to it goes unnoticed.
    return "code " + std::to_string(m.nCode) + " target " + std::to_string(m.nTarget) + " values " +
           std::to_string(m.nValue1) + "," + std::to_string(m.nValue2) + " sender " +
           std::to_string(m.nSenderTheme) + " object " + std::to_string(reinterpret_cast<INT_PTR>(m.pObject)) +
           " texts " + m.strText1.str() + "|" + m.strText2.str() + "|" + m.strText3.str() + " source " +
           std::to_string(reinterpret_cast<INT_PTR>(m.pSourceItem)) + " person " +
           std::to_string(reinterpret_cast<INT_PTR>(m.pPerson)) + " item " + std::to_string(m.nItemId) + " kind " +
           std::to_string(m.nValueKind) + " index " + std::to_string(m.nIndex);
}

// What a caller puts in before the theme fills its part.
CMODashboardMessage Prefilled(CMorvexObj* pObject = nullptr)
{
    // Code 7, sender 99 and index 55 are values that no expected translation in these tests
    // writes. Finding them afterwards means the theme left the field alone. The source item and
    // the person are not set and keep the message's own defaults.
    CMODashboardMessage message;
    message.nCode = 7;
    message.nTarget = 3;
    message.nValue1 = 11;
    message.nValue2 = 12;
    message.nSenderTheme = 99;
    message.pObject = pObject;
    message.strText1 = "old1";
    message.strText2 = "old2";
    message.strText3 = "old3";
    message.nItemId = 77;
    message.nValueKind = 5;
    message.nIndex = 55;
    return message;
}

// The collection as the configuration root makes it.
class ControlThemesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry is made just when the program has none yet. Otherwise m_registry stays
        // empty, and TearDown leaves the existing registry in place.
        if (g_pMORuntimeClasses == nullptr)
            m_registry = std::make_unique<CMORuntimeClasses>();
        m_themes.reset(CreateObjectByTypeId(CMOMVX_ControlThemes::TypeId));
        ASSERT_NE(m_themes, nullptr);
        m_themes->Init();
        // GetTheme and GetModulesType are static and take no collection, so the tests speak about
        // this object as long as the global points to it.
        ASSERT_EQ(g_pMOMVX_ControlThemes, m_themes.get());
    }
    void TearDown() override
    {
        // The collection goes before the registry, the reverse of the order in SetUp. Resetting an
        // empty pointer does nothing, so a test may destroy the collection itself beforehand.
        m_themes.reset();
        m_registry.reset();
    }

    // Throws for an id without a theme, so a wrong id in a test ends that test with the id in its
    // message instead of dereferencing null.
    static CMOMVX_ControlTheme& Theme(int nThemeId)
    {
        CMOMVX_ControlTheme* pTheme = CMOMVX_ControlThemes::GetTheme(nThemeId);
        if (pTheme == nullptr)
            throw std::runtime_error("no theme " + std::to_string(nThemeId));
        return *pTheme;
    }
    // The message is taken by value and the default is built anew for each call, so one
    // translation cannot leak into the next. The TRUE result is checked for every event passed
    // through here, including events the theme does not know: TRUE does not mean that the message
    // was changed.
    static CMODashboardMessage Translate(int nTheme, int nEvent, const CTestEventSource& source,
                                         CMODashboardMessage message = Prefilled(), void* pEventObject = nullptr,
                                         int nIndex = 0)
    {
        EXPECT_TRUE(Theme(nTheme).TranslateEvent(nEvent, &source, pEventObject, nIndex, message));
        return message;
    }

    // Declared before m_themes, and members are destroyed in reverse order, so the registry
    // outlives the collection here too.
    std::unique_ptr<CMORuntimeClasses> m_registry;
    std::unique_ptr<CMorvexObj> m_themes;
};

std::vector<int> AllThemeIds()
{
    std::vector<int> ids;
    for (const MVX_CONTROLTHEME_ROW& row : CMOMVX_ControlThemes::GetThemeTable())
        ids.push_back(row.nTheme);
    return ids;
}

TEST_F(ControlThemesTest, TheTableMakesOneFrozenThemePerRowThatGetThemeFindsByItsId)
{
    const auto table = CMOMVX_ControlThemes::GetThemeTable();
    ASSERT_EQ(table.size(), 47u);
    // Row i of the table becomes child i of the collection, which lets the loop compare the two by
    // index.
    ASSERT_EQ(m_themes->GetChildCount(), 47);
    std::set<int> seen;
    for (int i = 0; i < 47; ++i) {
        const MVX_CONTROLTHEME_ROW& row = table[static_cast<size_t>(i)];
        auto* pTheme = dynamic_cast<CMOMVX_ControlTheme*>(m_themes->ChildAt(i));
        ASSERT_NE(pTheme, nullptr) << i;
        // The second part of insert's result is false when the id is already in the set, so two
        // rows with the same theme id fail here.
        EXPECT_TRUE(seen.insert(row.nTheme).second) << row.nTheme;
        EXPECT_EQ(pTheme->GetTypeId(), row.nTypeId);
        EXPECT_EQ(pTheme->GetThemeId(), row.nTheme);
        EXPECT_EQ(pTheme->GetModulesType(), row.nModulesType);
        EXPECT_EQ(CMOMVX_ControlThemes::GetTheme(row.nTheme), pTheme);
        EXPECT_EQ(CMOMVX_ControlThemes::GetModulesType(row.nTheme), row.nModulesType);
        // The class is the one registered for the type id; the name its caption.
        const std::string className = pTheme->GetRuntimeClass()->m_lpszClassName;
        EXPECT_EQ(className, g_pMORuntimeClasses->Lookup(row.nTypeId)->GetClassName().str());
        EXPECT_EQ(pTheme->GetName(), g_pMORuntimeClasses->Lookup(row.nTypeId)->GetDefaultCaption());
        EXPECT_EQ(pTheme->GetImage(), 80);
        EXPECT_EQ(pTheme->GetSelectedImage(), 81);
    }
    EXPECT_EQ(Theme(53).GetName(), "ControlTheme_GRP_SM_Trainings");
    EXPECT_EQ(Theme(1).GetName(), "ControlTheme_PER_AM_Revolutions");
    EXPECT_EQ(m_themes->GetImage(), 78);

    // Type id 1208 is the right shift of the history, not the left one.
    std::unique_ptr<CMorvexObj> pMade(CreateObjectByTypeId(1208));
    EXPECT_TRUE(pMade->IsKindOf(RUNTIME_CLASS(CMOMVX_ControlTheme_GEN_PersonsHistory_ShiftRight)));
    EXPECT_TRUE(Theme(205).IsKindOf(RUNTIME_CLASS(CMOMVX_ControlTheme_GEN_PersonsHistory_ShiftRight)));
    EXPECT_TRUE(Theme(204).IsKindOf(RUNTIME_CLASS(CMOMVX_ControlTheme_GEN_PersonsHistory_ShiftLeft)));
    CMODashboardMessage message;
    // With no source given, the sender 205 can come from nowhere but the theme's own id.
    Theme(205).TranslateEvent(0, nullptr, nullptr, 0, message);
    EXPECT_EQ(message.nCode, 116);
    EXPECT_EQ(message.nSenderTheme, 205);

    // Device tiles and unknown ids have no configured theme.
    for (const int nId : {150, 151, -1, 999}) {
        EXPECT_EQ(CMOMVX_ControlThemes::GetTheme(nId), nullptr) << nId;
        EXPECT_EQ(CMOMVX_ControlThemes::GetModulesType(nId), 0) << nId;
    }

    // Frozen: nothing marks it modified; a second Init adds nothing.
    m_themes->ChildAt(3)->SetModified(TRUE, FALSE, TRUE);
    EXPECT_FALSE(m_themes->IsModified(FALSE));
    m_themes->Init();
    EXPECT_EQ(m_themes->GetChildCount(), 47);

    // Searches find a theme by its id.
    const CMOID_MVX_ControlTheme id(251);
    EXPECT_EQ(m_themes->FindDescendant(&id), &Theme(251));
    // Searching by type works as well: type 1186 leads to the same object as theme id 251.
    const CMOID byType(1186, 0);
    EXPECT_EQ(m_themes->FindDescendant(&byType), &Theme(251));
}

TEST_F(ControlThemesTest, OnlyTheFirstCollectionIsTheProgramsAndAGoneThemeIsNotFound)
{
    {
        // The second collection lives in its own scope. Its Init must not take over the global
        // pointer, and the check after the brace shows that its destructor does not clear a
        // pointer that belongs to the first one.
        CMOMVX_ControlThemes second;
        second.Init();
        EXPECT_EQ(g_pMOMVX_ControlThemes, m_themes.get());
        EXPECT_EQ(CMOMVX_ControlThemes::GetTheme(2)->GetParent(), m_themes.get());
    }
    EXPECT_EQ(g_pMOMVX_ControlThemes, m_themes.get());
    ASSERT_NE(CMOMVX_ControlThemes::GetTheme(2), nullptr);

    // The argument is a position, not a theme id; the two agree here because theme 2 sits at index
    // 2. GetTheme has to notice the removal and may not go on answering as it did before.
    m_themes->RemoveChildAt(2, FALSE);   // theme 2 goes
    EXPECT_EQ(CMOMVX_ControlThemes::GetTheme(2), nullptr);
    EXPECT_NE(CMOMVX_ControlThemes::GetTheme(3), nullptr);

    // Destroying the program's collection clears the global, and the static lookup then gives null
    // instead of reaching into a destroyed object.
    m_themes.reset();
    EXPECT_EQ(g_pMOMVX_ControlThemes, nullptr);
    EXPECT_EQ(CMOMVX_ControlThemes::GetTheme(3), nullptr);
}

TEST_F(ControlThemesTest, EachThemeTakesExactlyItsSendersAndNoneTakesAnUnknownOne)
{
    // Lists shared by several themes. Themes 2 and 3 both take perAm, while 53, 54, 250, 300 and
    // 301 take grpSm, so changing one list changes the expectation for each theme that uses it.
    const std::vector<int> perAm = {1, 2, 3, 12, 251};
    const std::vector<int> grpAm = {50, 51, 52, 53, 54, 251, 250, 300, 301, 12};
    const std::vector<int> grpSm = {50, 51, 53, 54, 55, 56, 251, 250, 300, 301, 4, 5, 6};
    const std::vector<int> grpSmZones = {53, 54, 55, 56, 251, 250, 300, 301};
    // Maps a receiving theme to the senders it takes. The relation is not symmetric: theme 1 takes
    // sender 4, but theme 4 does not take sender 1. Nor does a theme have to take itself: theme 14
    // takes 4 alone. A theme missing from the map must refuse every sender.
    const std::map<int, std::vector<int>> accepted = {
        {1, {1, 2, 3, 4, 12, 50, 51, 53, 54, 251, 250, 300, 301}},
        {2, perAm},
        {3, perAm},
        {4, {4, 5, 6, 14, 54}},
        {5, {4, 5, 6}},
        {6, {4, 5, 6}},
        {14, {4}},
        {50, grpAm},
        {51, grpAm},
        {251, grpAm},
        {52, {50, 51, 52, 12}},
        {53, grpSm},
        {54, grpSm},
        {250, grpSm},
        {300, grpSm},
        {301, grpSm},
        {55, grpSmZones},
        {56, grpSmZones},
        {59, {59}},
        {60, {60}},
    };
    std::vector<int> senders = AllThemeIds();
    // Ids 150, 151 and -1 have no configured theme, so each theme has to refuse them. GetTheme
    // gives null for them, and the check through a sender pointer below is skipped.
    senders.insert(senders.end(), {150, 151, -1, 13000});
    for (const int nTheme : AllThemeIds()) {
        const auto it = accepted.find(nTheme);
        for (const int nSender : senders) {
            const bool expected =
                it != accepted.end() && std::count(it->second.begin(), it->second.end(), nSender) == 1;
            // Comparing with FALSE turns the BOOL into a bool, so that any nonzero answer counts
            // as accepted.
            EXPECT_EQ(Theme(nTheme).AcceptsSender(nSender) != FALSE, expected) << nTheme << " from " << nSender;
            if (CMOMVX_ControlTheme* pSender = CMOMVX_ControlThemes::GetTheme(nSender)) {
                EXPECT_EQ(Theme(nTheme).AcceptsSenderOf(pSender) != FALSE, expected) << nTheme << " of " << nSender;
            }
        }
        EXPECT_FALSE(Theme(nTheme).AcceptsSenderOf(nullptr));
    }
    // The cases a dashboard meets first.
    EXPECT_TRUE(Theme(2).AcceptsSender(251));
    EXPECT_FALSE(Theme(2).AcceptsSender(4));
}

TEST_F(ControlThemesTest, TheThemesWithModelObjectsInTheirEventsKeepTheBlockTheOthersFreeIt)
{
    // These themes leave the block of event 30 to the caller. Theme 4 is not among them although
    // it keeps the block of event 52, because for that theme the answer depends on the event.
    const std::set<int> keeping = {1, 2, 50, 51, 251};
    for (const int nTheme : AllThemeIds()) {
        // Allocated with malloc because the themes release blocks with free.
        void* pBlock = std::malloc(32);
        // The address of the pointer is passed so that the theme can set it to null after freeing.
        // That null is how the test, and any caller, learns that the block is gone; the return
        // value is 0 either way.
        EXPECT_EQ(Theme(nTheme).FreeEventData(30, &pBlock), 0);
        if (keeping.contains(nTheme)) {
            EXPECT_NE(pBlock, nullptr) << nTheme;
            // A kept block still belongs to the caller, so the test has to release it here.
            std::free(pBlock);
        } else {
            EXPECT_EQ(pBlock, nullptr) << nTheme;
        }
        // Null in place of the pointer's address is accepted too and also gives 0.
        EXPECT_EQ(Theme(nTheme).FreeEventData(30, nullptr), 0);
    }
}

TEST_F(ControlThemesTest, TheTrainingsThemeLeavesTheStatisticsModuleOfItsChartEntryToTheModel)
{
    // Event 52's block is the statistics module itself, owned by its tree
    // (an object of the model here: freeing it with free() is caught).
    auto pModule = std::make_unique<CMorvexObj>(3402, "SM_POWER");
    void* pBlock = pModule.get();
    EXPECT_EQ(Theme(4).FreeEventData(52, &pBlock), 0);
    // The pointer has to be the same one, not merely non-null: pModule still owns the object and
    // deletes it at the end of the test.
    EXPECT_EQ(pBlock, pModule.get());
    // Its other events' blocks are the control's own and go.
    void* pOwn = std::malloc(32);
    EXPECT_EQ(Theme(4).FreeEventData(32, &pOwn), 0);
    EXPECT_EQ(pOwn, nullptr);
}

TEST_F(ControlThemesTest, CopiesTakeTheThemeAndModulesTypeAndTheGridShowsThem)
{
    // Made by type id outside the collection, so it has no table row behind it. The values of
    // theme 54 checked below, and the match on its id, come from CopyValues.
    std::unique_ptr<CMorvexObj> pCopy(CreateObjectByTypeId(1162));
    auto* pTheme = dynamic_cast<CMOMVX_ControlTheme*>(pCopy.get());
    ASSERT_NE(pTheme, nullptr);
    pTheme->CopyValues(&Theme(54));
    EXPECT_EQ(pTheme->GetThemeId(), 54);
    EXPECT_EQ(pTheme->GetModulesType(), 2);
    EXPECT_EQ(pTheme->GetName(), "ControlTheme_GRP_SM_TSM_Trainings");
    const CMOID_MVX_ControlTheme id(54);
    EXPECT_TRUE(pTheme->Matches(&id));

    CRecordingGridAccess grid;
    // The access object is shared by all Morvex objects and points to a local here. It has to be
    // set back to null before grid goes out of scope, or later calls would reach a destroyed
    // recorder.
    CMorvexObj::SetPropertyGridAccess(&grid);
    // There is no real grid control: the cast address just fills the parameter and must not be
    // used as a CMFCPropertyGridCtrl.
    Theme(251).FillPropertyGrid(reinterpret_cast<CMFCPropertyGridCtrl*>(&grid));
    CMorvexObj::SetPropertyGridAccess(nullptr);
    const std::vector<std::string> expected = {
        "group Morvex object: CMOMVX_ControlTheme_PCM_AM_Zones",
        "row Name=ControlTheme_PCM_AM_Zones (under first) ro",
        "row Theme=251 (under first) ro",
        "row ModulesType=1 (under first) ro",
        "expand",
    };
    // Comparing whole vectors checks the order too: the group first, then its rows, then the
    // expand call.
    EXPECT_EQ(grid.calls, expected);
}

TEST_F(ControlThemesTest, TheToggleInvertsTheGridDetailFlagOnEveryCallAndOnlyWhereThemesToggle)
{
    // Themes outside this set must leave the flag at 1. Their message is not checked here, since
    // some of them, such as 201, pass events on and change it without toggling anything.
    const std::set<int> toggling = {1, 2, 4, 12, 14, 50, 53, 54, 250, 300, 301};
    for (const int nTheme : AllThemeIds()) {
        CMCS_Grid settings;
        CTestEventSource grid;
        // An id that differs from the theme under test, so the sender 33 in the message is proven
        // to come from the control.
        grid.theme = 33;
        grid.pSettings = &settings;
        const CMODashboardMessage first = Translate(nTheme, CTRL_EVENT_TOGGLE, grid);
        if (!toggling.contains(nTheme)) {
            EXPECT_EQ(settings.m_bDetail, 1) << nTheme;
            continue;
        }
        EXPECT_EQ(settings.m_bDetail, 0) << nTheme;
        EXPECT_EQ(first.nCode, 101);
        EXPECT_EQ(first.nSenderTheme, 33);
        // Starts from the prefilled message and changes two fields, so the comparison also proves
        // that the toggle leaves the values, texts, object and index alone.
        CMODashboardMessage expected = Prefilled();
        expected.nCode = 101;
        expected.nSenderTheme = 33;
        EXPECT_EQ(Describe(first), Describe(expected)) << nTheme;
        // Over the three calls the flag goes from 1 to 0, back to 1 and to 0 again. A theme that
        // simply set it to 0 would pass the first call and fail this one.
        Translate(nTheme, CTRL_EVENT_TOGGLE, grid);
        EXPECT_EQ(settings.m_bDetail, 1) << nTheme;
        Translate(nTheme, CTRL_EVENT_TOGGLE, grid);
        EXPECT_EQ(settings.m_bDetail, 0) << nTheme;
    }
    // Settings of another kind: the message, and nothing to invert.
    CMCSettings plain;
    CTestEventSource other;
    other.pSettings = &plain;
    EXPECT_EQ(Translate(2, CTRL_EVENT_TOGGLE, other).nCode, 101);
    other.pSettings = nullptr;
    // A control without settings still gives the message, so the pointer has to be tested before
    // it is used.
    EXPECT_EQ(Translate(2, CTRL_EVENT_TOGGLE, other).nCode, 101);
}

TEST_F(ControlThemesTest, AHoverTakesTheFirstSeriesModuleOrEmptyTextsAndTheHoverIndex)
{
    CTestModule first(3420, "AN_CADENCE", "Cadence", "Cad");
    CTestModule hovered(3420, "AN_POWER", "Power", "Pow");
    struct Case {
        int theme;
        CMorvexObj* pFirstSeries;
        CMorvexObj* pHovered;
        const char* texts;
    };
    // Theme 1 asks for the hovered module first and falls back to the first series, while themes
    // 50 and 4 look at the first series alone. That is why theme 50 with nothing but a hovered
    // module gives "||". Those empty texts replace the prefilled old1 to old3: the theme clears
    // them and does not skip them.
    const Case cases[] = {
        {1, nullptr, nullptr, "||"},
        {1, &first, nullptr, "AN_CADENCE|Cadence|Cad"},
        {1, &first, &hovered, "AN_POWER|Power|Pow"},   // the chart's hovered module comes first
        {50, nullptr, &hovered, "||"},
        {50, &first, &hovered, "AN_CADENCE|Cadence|Cad"},
        {4, &first, &hovered, "AN_CADENCE|Cadence|Cad"},
    };
    for (const Case& c : cases) {
        CTestEventSource chart;
        chart.theme = c.theme;
        chart.pFirstSeries = c.pFirstSeries;
        chart.pHovered = c.pHovered;
        chart.hoverIndex = 17;
        const CMODashboardMessage m = Translate(c.theme, CTRL_EVENT_HOVER, chart);
        EXPECT_EQ(m.nCode, 102);
        EXPECT_EQ(m.nSenderTheme, c.theme);
        // The order is key, name, short name.
        EXPECT_EQ(m.strText1 + "|" + m.strText2 + "|" + m.strText3, c.texts) << c.theme;
        EXPECT_EQ(m.nIndex, 17);
    }
}

TEST_F(ControlThemesTest, RowAndColumnEventsCarryTheCurrentRowAndTheColumnsModule)
{
    CTestModule column(3420, "AN_CADENCE", "Cadence", "Cad");
    CTestEventSource grid;
    grid.row = 6;
    grid.column = 2;
    grid.columns[2] = &column;
    struct Case {
        int theme, event, code, index;
        const char* texts;
    };
    // Event 31 carries the row and leaves the texts, while event 32 adds the module of column 2.
    // Theme 1 reports row 6 with it, but theme 50 writes -1 for the same click. Rows with code 7
    // and index 55 expect the prefilled message back.
    const Case cases[] = {
        {1, 31, 102, 6, "old1|old2|old3"},   {1, 32, 104, 6, "AN_CADENCE|Cadence|Cad"},
        {1, 34, 104, 6, "AN_CADENCE|Cadence|Cad"}, {1, 36, 104, 6, "AN_CADENCE|Cadence|Cad"},
        {1, 38, 104, 6, "AN_CADENCE|Cadence|Cad"}, {50, 31, 102, 6, "old1|old2|old3"},
        {50, 32, 104, -1, "AN_CADENCE|Cadence|Cad"}, {50, 38, 104, -1, "AN_CADENCE|Cadence|Cad"},
        {4, 31, 102, 6, "old1|old2|old3"},   {4, 39, 102, 6, "old1|old2|old3"},
        {4, 36, 104, 6, "AN_CADENCE|Cadence|Cad"}, {4, 38, 104, 6, "AN_CADENCE|Cadence|Cad"},
        // Events a theme does not know leave the message.
        {1, 39, 7, 55, "old1|old2|old3"},    {50, 40, 7, 55, "old1|old2|old3"},
        {2, 31, 7, 55, "old1|old2|old3"},
    };
    for (const Case& c : cases) {
        // Adding 1000 keeps the control's id apart from the theme's: for theme 1 the sender must
        // be 1001, so a theme that wrote its own id would be caught.
        grid.theme = c.theme + 1000;
        const CMODashboardMessage m = Translate(c.theme, c.event, grid);
        EXPECT_EQ(m.nCode, c.code) << c.theme << "/" << c.event;
        // Code 7 means the event was not translated, and then the sender must still be the
        // prefilled 99.
        EXPECT_EQ(m.nSenderTheme, c.code == 7 ? 99 : c.theme + 1000) << c.theme << "/" << c.event;
        EXPECT_EQ(m.nIndex, c.index) << c.theme << "/" << c.event;
        EXPECT_EQ(m.strText1 + "|" + m.strText2 + "|" + m.strText3, c.texts) << c.theme << "/" << c.event;
    }
    // A column without a module gives empty texts.
    grid.column = 3;
    const CMODashboardMessage m = Translate(1, 36, grid);
    // The prefilled texts have to be gone, or the message would name a module that the column does
    // not have.
    EXPECT_EQ(m.strText1 + "|" + m.strText2 + "|" + m.strText3, "||");
}

TEST_F(ControlThemesTest, ItemEventsNameTheSendingItemAndThePickedModule)
{
    CMorvexObj item(1117, "Chart");
    CTestModule picked(3420, "AN_POWER", "Power", "Pow");
    CMorvexObj other;
    CTestEventSource chart;
    chart.theme = 1;
    chart.pItem = &item;
    chart.nItemId = 42;
    for (const int nTheme : {1, 2}) {
        // Pairs of event and expected code: 17 gives 111 and 53 gives 112, the same for both
        // themes.
        for (const auto& [nEvent, nCode] : {std::pair{17, 111}, std::pair{53, 112}}) {
            const CMODashboardMessage m = Translate(nTheme, nEvent, chart);
            EXPECT_EQ(m.nCode, nCode);
            EXPECT_EQ(m.pSourceItem, &item);
            EXPECT_EQ(m.pObject, &item);
            EXPECT_EQ(m.nItemId, 42);
            // Still 1 when theme 2 translates, because the sender is read from the chart.
            EXPECT_EQ(m.nSenderTheme, 1);
        }
    }
    CTestEventSource lone;
    lone.theme = 2;
    const CMODashboardMessage m = Translate(2, 17, lone);
    // The prefilled 77 is replaced by the control's -1, so the item id is written even when there
    // is no item.
    EXPECT_EQ(m.nItemId, -1);
    EXPECT_EQ(m.pObject, nullptr);

    // The picked module: its key and name, the object as the caller put it.
    const CMODashboardMessage pick = Translate(1, 16, chart, Prefilled(&other), &picked);
    EXPECT_EQ(pick.nCode, 110);
    EXPECT_EQ(pick.pSourceItem, &item);
    EXPECT_EQ(pick.pObject, &other);
    EXPECT_EQ(pick.nItemId, 42);
    // The third text stays old3: picking a module passes on its key and name but not its short
    // name.
    EXPECT_EQ(pick.strText1 + "|" + pick.strText2 + "|" + pick.strText3, "AN_POWER|Power|old3");

    // The item's commands 60 to 69.
    for (int nEvent = 60; nEvent <= 69; ++nEvent) {
        const CMODashboardMessage command = Translate(1, nEvent, chart, Prefilled(&other));
        // The codes run in step with the events: 60 gives 117 and 69 gives 126.
        EXPECT_EQ(command.nCode, 117 + nEvent - 60);
        EXPECT_EQ(command.pSourceItem, &item);
        EXPECT_EQ(command.pObject, &other);
        EXPECT_EQ(command.nItemId, 42);
    }
    // Event 70 lies just past the command range, and theme 2 does not know the commands at all, so
    // both leave code 7.
    EXPECT_EQ(Translate(1, 70, chart).nCode, 7);
    EXPECT_EQ(Translate(2, 60, chart).nCode, 7);
}

TEST_F(ControlThemesTest, ASessionTableCellNamesItsRowThePersonAboveAndTheCellsModule)
{
    CMorvexObj person(3450, "Anna");
    auto* pSessions = new CMorvexObj(3600);
    // The tree is person, session list, row, entry. The objects made with new are handed to their
    // parents and are not deleted by the test.
    person.InsertChild(pSessions, -1, FALSE);
    auto* pRow = new CMorvexObj(3650, "Morning");
    pSessions->InsertChild(pRow, -1, FALSE);
    auto* pEntry = new CMorvexObj(3352);
    pRow->InsertChild(pEntry, -1, FALSE);
    CTestModule cell(3401, "SM_POWER", "Power", "P");
    CTestEventSource grid;
    grid.theme = 4;
    grid.row = 3;
    grid.column = 1;
    grid.rows[3] = pRow;
    grid.cells[{3, 1}] = &cell;
    // All four cell events have to give the same message.
    for (const int nEvent : {32, 34, 40, 42}) {
        const CMODashboardMessage m = Translate(4, nEvent, grid);
        EXPECT_EQ(m.nCode, 107);
        EXPECT_EQ(m.nValueKind, 9);
        EXPECT_EQ(m.strText1 + "|" + m.strText2 + "|" + m.strText3, "SM_POWER|Power|P");
        EXPECT_EQ(m.pObject, pRow);
        // The person is two levels above the row, so the theme has to climb past the session list
        // and cannot just take the parent.
        EXPECT_EQ(m.pPerson, &person);
        EXPECT_EQ(m.nIndex, 3);
    }
    // A point of the statistics chart: the module's entry at the index.
    CTestModule module(3401, "SM_TIME", "Time", "T");
    module.entries = {pRow, pEntry};
    // The module arrives as the event object and the last argument picks its entry. Index 1 gives
    // pEntry, three levels below the person, and the message reports this 1 and not the grid's
    // current row 3.
    CMODashboardMessage m = Translate(4, 52, grid, Prefilled(), &module, 1);
    EXPECT_EQ(m.nCode, 107);
    EXPECT_EQ(m.nValueKind, 9);
    EXPECT_EQ(m.strText1, "SM_TIME");
    EXPECT_EQ(m.pObject, pEntry);
    EXPECT_EQ(m.pPerson, &person);
    EXPECT_EQ(m.nIndex, 1);
    m = Translate(4, 52, grid, Prefilled(), &module, 5);
    // Index 5 is past the two entries, so there is no object and nothing to climb from. The index
    // is passed on all the same.
    EXPECT_EQ(m.pObject, nullptr);
    EXPECT_EQ(m.pPerson, nullptr);
    EXPECT_EQ(m.nIndex, 5);
}

TEST_F(ControlThemesTest, GeneralThemesPassEveryEventAndTheHistoryButtonsItsArguments)
{
    struct Case {
        int theme, code, sender;
    };
    // Code -1 marks a theme that passes the event number on as the code: event 31 gives 31 from
    // theme 201 but 114 from theme 203. The sender is the theme's own id in each row, not the
    // control's 77.
    const Case passing[] = {{0, -1, 0}, {200, -1, 200}, {201, -1, 201}, {202, -1, 202},
                            {203, 114, 203}, {204, 115, 204}, {205, 116, 205}};
    CTestEventSource source;
    source.theme = 77;
    // Its address serves as a recognisable event object; the value is not read.
    int nArgument = 0;
    for (const Case& c : passing) {
        for (const int nEvent : {16, 30, 31, 45}) {
            CMCS_Grid settings;
            source.pSettings = &settings;
            const CMODashboardMessage m = Translate(c.theme, nEvent, source, Prefilled(), &nArgument, 9);
            EXPECT_EQ(m.nCode, c.code == -1 ? nEvent : c.code) << c.theme;
            EXPECT_EQ(m.nSenderTheme, c.sender);
            const bool history = c.code != -1;
            // The history themes put the event object's address in the first value and the index 9
            // in the second. The others leave the prefilled 11 and 12.
            EXPECT_EQ(m.nValue1, history ? reinterpret_cast<INT_PTR>(&nArgument) : 11) << c.theme;
            EXPECT_EQ(m.nValue2, history ? 9 : 12) << c.theme;
            EXPECT_EQ(settings.m_bDetail, 1);   // passing on is no toggle
        }
    }
    // They need no control at all.
    CMODashboardMessage m;
    EXPECT_TRUE(Theme(201).TranslateEvent(31, nullptr, nullptr, 0, m));
    EXPECT_EQ(m.nCode, 31);
}

TEST_F(ControlThemesTest, ThemesWithoutEventsLeaveTheMessageAsTheCallerFilledIt)
{
    CTestModule module(3420, "AN_CADENCE", "Cadence", "Cad");
    CMorvexObj item(1117);
    CTestEventSource source;
    source.theme = 3;
    source.pItem = &item;
    source.row = 0;
    source.column = 1;
    source.columns[1] = &module;
    // One module is placed in the row, the column, the cell and the series, so a theme that
    // wrongly translated an event would find data to write and the comparison would show it.
    source.rows[0] = &module;
    source.cells[{0, 1}] = &module;
    source.pFirstSeries = &module;
    // A theme that starts to translate events has to be added to this set, or the loop below fails
    // for it.
    const std::set<int> translating = {0, 1, 2, 4, 12, 14, 50, 53, 54, 250, 300, 301, 200, 201, 202, 203, 204, 205};
    for (const int nTheme : AllThemeIds()) {
        if (translating.contains(nTheme))
            continue;
        for (const int nEvent : {16, 17, 30, 31, 32, 36, 39, 40, 50, 52, 53, 60}) {
            CMCS_Grid settings;
            source.pSettings = &settings;
            const CMODashboardMessage m = Translate(nTheme, nEvent, source, Prefilled(), &module, 0);
            EXPECT_EQ(Describe(m), Describe(Prefilled())) << nTheme << "/" << nEvent;
            EXPECT_EQ(settings.m_bDetail, 1);
        }
    }
    // A translating theme without the control that raised the event.
    for (const int nTheme : {1, 2, 4, 12, 14, 50, 53, 54, 250}) {
        CMODashboardMessage m = Prefilled();
        EXPECT_TRUE(Theme(nTheme).TranslateEvent(30, nullptr, nullptr, 0, m));
        EXPECT_EQ(Describe(m), Describe(Prefilled())) << nTheme;
    }
}

// The statistics themes name the statistics type of a column's analysis
// key on the current sub-device, from the parameters database.
class ControlThemesStatisticsTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and taken down last, so it encloses everything made
        // below.
        SystemDatabasesTest::SetUp();
        m_errors = std::make_unique<CMOMVX_Errors>();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        // The key is a global, so it is saved here and put back in TearDown; otherwise later tests
        // would run on this sub-device.
        m_previousSubdevice = CurrentSubdeviceTypeKey;
        // On this sub-device the key AAM_CADENCE_AVR pairs with SM_CADENCE, which the tests expect
        // as the third text. With SDE_NONE the same key gives an empty text.
        CurrentSubdeviceTypeKey = "SDE_ZENTROVA";
        m_themes.reset(CreateObjectByTypeId(CMOMVX_ControlThemes::TypeId));
        m_themes->Init();

        // The tree under m_root: Anna with a session and a training module, and beside her Ben
        // with no children. The raw pointers are kept just to compare against; the tree holds the
        // objects.
        m_pPerson = new CMorvexObj(3451, "Anna");
        m_root.InsertChild(m_pPerson, -1, FALSE);
        m_pSession = new CMorvexObj(3650, "Morning");
        m_pPerson->InsertChild(m_pSession, -1, FALSE);
        m_pTsm = new CTestModule(3402, "TSM_POWER", "Training power", "TP");
        m_pPerson->InsertChild(m_pTsm, -1, FALSE);
        m_pOtherPerson = new CMorvexObj(3489, "Ben");
        m_root.InsertChild(m_pOtherPerson, -1, FALSE);
        // The grid starts as a click on row 2, column 1, with no row object. Each test adds the
        // row or cell that its case needs.
        m_grid.theme = 53;
        m_grid.row = 2;
        m_grid.column = 1;
        m_grid.columns[0] = &m_nameColumn;
        m_grid.columns[1] = &m_cadence;
    }
    void TearDown() override
    {
        // The collection goes first, while the tables, the errors and the databases of the base
        // fixture still exist.
        m_themes.reset();
        CurrentSubdeviceTypeKey = m_previousSubdevice;
        m_tables.reset();
        m_errors.reset();
        SystemDatabasesTest::TearDown();
    }
    // Sends no event object and index 0, so the message can come from nothing but the grid. The
    // theme id has to be a configured one.
    static CMODashboardMessage Translate(int nTheme, int nEvent, const CTestEventSource& source)
    {
        CMODashboardMessage message = Prefilled();
        CMOMVX_ControlThemes::GetTheme(nTheme)->TranslateEvent(nEvent, &source, nullptr, 0, message);
        return message;
    }
    static std::string Texts(const CMODashboardMessage& m)
    {
        return (m.strText1 + "|" + m.strText2 + "|" + m.strText3).str();
    }

    std::unique_ptr<CMOMVX_Errors> m_errors;
    std::unique_ptr<CMOTables> m_tables;
    CString m_previousSubdevice;
    std::unique_ptr<CMorvexObj> m_themes;
    CMorvexObj m_root;
    CMorvexObj* m_pPerson = nullptr;
    CMorvexObj* m_pSession = nullptr;
    CTestModule* m_pTsm = nullptr;
    CMorvexObj* m_pOtherPerson = nullptr;
    CTestModule m_nameColumn{3420, "AN_NAME", "Name", "N"};
    CTestModule m_cadence{3410, "AAM_CADENCE_AVR", "Cadence", "Cad"};
    CTestEventSource m_grid;
};

TEST_F(ControlThemesStatisticsTest, GroupTablesNameThePersonOfTheRowAndTheColumnsStatisticsType)
{
    for (const int nTheme : {53, 54}) {
        // No row object: nothing to say.
        EXPECT_EQ(Describe(Translate(nTheme, 32, m_grid)), Describe(Prefilled()));
        m_grid.rows[2] = m_pSession;
        // The row object is the session, yet the message names Anna, so the theme goes from the
        // row up to its person.
        CMODashboardMessage m = Translate(nTheme, 40, m_grid);
        EXPECT_EQ(m.nCode, 106);
        EXPECT_EQ(m.nValueKind, 9);
        EXPECT_EQ(m.pPerson, m_pPerson);
        // The third text is the statistics type found for the key, not the column's short name
        // Cad.
        EXPECT_EQ(Texts(m), "AAM_CADENCE_AVR|Cadence|SM_CADENCE");
        // Still the prefilled 55: a cell event in these tables does not write the index, while the
        // column event further down sets it to -1.
        EXPECT_EQ(m.nIndex, 55);
        // The name column holds no module.
        m_grid.column = 0;
        m = Translate(nTheme, 42, m_grid);
        EXPECT_EQ(m.nCode, 106);
        // A cell in the name column still names the person under code 106 but leaves the texts. A
        // column event there has nothing to name, so the next check expects the whole message
        // untouched.
        EXPECT_EQ(Texts(m), "old1|old2|old3");
        EXPECT_EQ(Describe(Translate(nTheme, 36, m_grid)), Describe(Prefilled()));
        m_grid.column = 1;
        m = Translate(nTheme, 38, m_grid);
        EXPECT_EQ(m.nCode, 104);
        EXPECT_EQ(Texts(m), "AAM_CADENCE_AVR|Cadence|SM_CADENCE");
        EXPECT_EQ(m.nIndex, -1);
        // Theme 54 has to start without a row object again, as the first check of the loop
        // expects.
        m_grid.rows.clear();
    }
    // Another sub-device pairs no statistics type with the key.
    CurrentSubdeviceTypeKey = "SDE_NONE";
    // The rows were cleared, but a column event needs just the column. The key and the name are
    // still given; the missing pairing empties the third text alone.
    EXPECT_EQ(Texts(Translate(53, 36, m_grid)), "AAM_CADENCE_AVR|Cadence|");
}

TEST_F(ControlThemesStatisticsTest, TheTrainingStatisticsTableTellsSessionsFromTrainingModules)
{
    // A row of a person that is no session, on a training module's cell.
    m_grid.rows[2] = m_pPerson;
    m_grid.cells[{2, 1}] = m_pTsm;
    CMODashboardMessage m = Translate(54, 32, m_grid);
    EXPECT_EQ(m.nCode, 104);
    EXPECT_EQ(m.nValueKind, 12);
    // For a training module the third text is its own short name TP, with no lookup of a
    // statistics type.
    EXPECT_EQ(Texts(m), "TSM_POWER|Training power|TP");
    EXPECT_EQ(m.pPerson, m_pPerson);
    EXPECT_EQ(m.nIndex, 0);
    // The session row wins over the cell.
    m_grid.rows[2] = m_pSession;
    // The training module is still in the cell, so code 106 instead of 104 shows that the row is
    // looked at first.
    EXPECT_EQ(Translate(54, 32, m_grid).nCode, 106);
    // Neither: nothing.
    m_grid.rows[2] = m_pPerson;
    m_grid.cells[{2, 1}] = &m_cadence;
    EXPECT_EQ(Describe(Translate(54, 34, m_grid)), Describe(Prefilled()));
}

TEST_F(ControlThemesStatisticsTest, SummariesNameTheRowsModuleAndComparesTheClickedPerson)
{
    m_grid.theme = 12;
    m_grid.rows[2] = &m_cadence;
    // The row and the column now hold different modules, so the texts tell which of the two a
    // theme read: event 32 the row's, event 36 the column's.
    m_grid.columns[1] = &m_nameColumn;
    CMODashboardMessage m = Translate(12, 32, m_grid);
    EXPECT_EQ(m.nCode, 104);
    EXPECT_EQ(Texts(m), "AAM_CADENCE_AVR|Cadence|SM_CADENCE");
    EXPECT_EQ(m.nIndex, -1);   // the training summary itself names no row
    m_grid.theme = 13;
    // With sender 13 the current row 2 is reported, where sender 12 gave -1. The same theme
    // translates both; what differs is the control's id.
    EXPECT_EQ(Translate(12, 34, m_grid).nIndex, 2);
    m = Translate(12, 36, m_grid);
    // The third text is empty because no statistics type is found for AN_NAME.
    EXPECT_EQ(Texts(m), "AN_NAME|Name|");
    EXPECT_EQ(m.nIndex, 2);

    m = Translate(14, 40, m_grid);
    EXPECT_EQ(m.nCode, 104);
    EXPECT_EQ(m.nValueKind, 12);
    // Theme 14 gives the row module's own short name Cad, where theme 12 gave SM_CADENCE for the
    // same row.
    EXPECT_EQ(Texts(m), "AAM_CADENCE_AVR|Cadence|Cad");
    EXPECT_EQ(m.nIndex, 2);
    EXPECT_EQ(Describe(Translate(14, 36, m_grid)), Describe(Prefilled()));

    // Puts the cadence column back, since the column event at the end of the loop expects its
    // statistics type.
    m_grid.columns[1] = &m_cadence;
    for (const int nTheme : {250, 300, 301}) {
        // The cell holds Ben while the row still holds a module, so the object in the message has
        // to come from the cell.
        m_grid.cells[{2, 1}] = m_pOtherPerson;
        m = Translate(nTheme, 32, m_grid);
        EXPECT_EQ(m.nCode, 113);
        EXPECT_EQ(m.pObject, m_pOtherPerson);
        // Event 40 on the same cell is not translated, so a person in the cell is not enough by
        // itself.
        EXPECT_EQ(Describe(Translate(nTheme, 40, m_grid)), Describe(Prefilled()));
        m_grid.cells[{2, 1}] = m_pSession;
        // A session is not a person, so the click gives nothing, although Anna stands right above
        // it: these themes do not climb the tree.
        EXPECT_EQ(Describe(Translate(nTheme, 34, m_grid)), Describe(Prefilled()));
        // The session is still in the cell; a column event does not depend on it.
        m = Translate(nTheme, 36, m_grid);
        EXPECT_EQ(m.nCode, 104);
        EXPECT_EQ(Texts(m), "AAM_CADENCE_AVR|Cadence|SM_CADENCE");
        EXPECT_EQ(m.nIndex, -1);
    }
}

} // namespace
