// The person-history buttons: a mouse click moves the shown interval one
// step of its resolution back or forward in the settings of a copy of the
// staged parameters database, and the active file list filters its
// statistics by the new interval; a keyboard click, another theme or an
// unfiltered history leave everything as it was.

#include "tests/controls/button/ButtonFixture.h"

#include "controls/button/CMCS_Button.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_ParametersSet.h"
#include "session/CMOFile.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/RecordingMainFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A statistics module whose items fall in three years.
class CHistoryTestModule : public CMorvexObj, public CMOFilesStatisticsModule {
public:
    CHistoryTestModule() : CMorvexObj(3401) {}
    int GetItemCount() const override { return static_cast<int>(m_dates.size()); }
    // Every date is the 1st of June, months away from either end of its year, so the edge seconds
    // of an interval never decide which item is in.
    DATE GetItemDate(int nItem) const override { return m_dates[static_cast<size_t>(nItem)]; }
    void ClearSelection() override {}
    void SetItemIncluded(int nItem, BOOL bIncluded) override
    {
        // The BOOL is stored as exactly 1 or 0, so the flags compare directly with the expected
        // lists and an excluded item stays distinct from one never filtered.
        m_flags[static_cast<size_t>(nItem)] = bIncluded ? 1 : 0;
    }

    std::vector<DATE> m_dates{COleDateTime(2023, 6, 1, 0, 0, 0).m_dt, COleDateTime(2024, 6, 1, 0, 0, 0).m_dt,
                              COleDateTime(2025, 6, 1, 0, 0, 0).m_dt};
    std::vector<int> m_flags = std::vector<int>(3, -1);   // -1: never filtered
};

class ButtonPersonHistoryTest : public buttontest::ButtonTest {
protected:
    void SetUp() override
    {
        // The databases open first because the assertion below and the test body need the
        // parameters set. If it is null, the assertion leaves SetUp before the host is made;
        // GoogleTest then skips the test body but still runs TearDown.
        m_databases.Open();
        ASSERT_NE(g_pMPA_ParametersSet, nullptr);
        ButtonTest::SetUp();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the host and its buttons go while the settings are still open.
        ButtonTest::TearDown();
        m_databases.Close();
    }

    static DATE Setting(LPCTSTR lpszKey) { return g_pMPA_ParametersSet->GetParameterDouble(lpszKey); }

    StagedSystemDatabases m_databases;
};

TEST_F(ButtonPersonHistoryTest, AMouseClickStepsTheFilteredHistoryAndFiltersTheActiveFiles)
{
    const DATE y2023 = COleDateTime(2023, 1, 1, 0, 0, 0).m_dt;
    const DATE y2024 = COleDateTime(2024, 1, 1, 0, 0, 0).m_dt;
    const DATE y2025 = COleDateTime(2025, 1, 1, 0, 0, 0).m_dt;
    const DATE y2026 = COleDateTime(2026, 1, 1, 0, 0, 0).m_dt;
    // A DATE counts days, so one second is 1/86400, about 0.0000116. It turns the start of the
    // next year into the last second of this one, and is also the tolerance of the comparisons
    // below.
    const DATE oneSecond = COleDateTimeSpan(0, 0, 0, 1).m_span;
    struct Case {
        const char* name;
        int nTheme;
        bool bKeyboard;
        const char* filtered;
        DATE from;   // afterwards
        DATE till;
        std::vector<int> flags;
    };
    // Each case starts from the whole of 2024. One step back gives 1 January 2023 to 31 December
    // 2023 23:59:59, which holds only the first item: {1, 0, 0}. Where no step is expected the
    // flags stay -1, which shows that the filter did not run at all, not that it ran with the old
    // interval.
    const Case cases[] = {
        {"back a year", BUTTON_THEME_HISTORY_SHIFT_LEFT, false, "1", y2023, y2024 - oneSecond, {1, 0, 0}},
        {"forward a year", BUTTON_THEME_HISTORY_SHIFT_RIGHT, false, "1", y2025, y2026 - oneSecond, {0, 0, 1}},
        {"by the keyboard: no step", BUTTON_THEME_HISTORY_SHIFT_LEFT, true, "1", y2024, y2025 - oneSecond,
         {-1, -1, -1}},
        {"history not filtered: no step", BUTTON_THEME_HISTORY_SHIFT_LEFT, false, "0", y2024, y2025 - oneSecond,
         {-1, -1, -1}},
        {"selection theme: no step", 203, false, "1", y2024, y2025 - oneSecond, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMPA_ParametersSet& settings = *g_pMPA_ParametersSet;
        // All the settings are written again for each case, since a step in the case before has
        // moved From and Till.
        ASSERT_TRUE(settings.SetParameter("PersonHistory_Filtered", c.filtered));
        ASSERT_TRUE(settings.SetParameterInt("PersonHistory_Resolution", 3));   // years
        ASSERT_TRUE(settings.SetParameterInt("PersonHistory_Interval", 0));
        ASSERT_TRUE(settings.SetParameterDouble("PersonHistory_From", y2024));
        ASSERT_TRUE(settings.SetParameterDouble("PersonHistory_Till", y2025 - oneSecond));

        // The active person-file frame's list: a person with statistics.
        CMOFiles files(3071);
        // The tree is list, person, statistics, module, each inserted into the one above it.
        auto* pPerson = new CMorvexObj(3450);
        files.InsertChild(pPerson, -1, FALSE);
        auto* pStatistics = new CMorvexObj(3351);
        pPerson->InsertChild(pStatistics, -1, FALSE);
        auto* pModule = new CHistoryTestModule;
        pStatistics->InsertChild(pModule, -1, FALSE);
        // Declared after the list, so the frame is destroyed before the object its pointer refers
        // to.
        CRecordingMainFrame frame;
        frame.activeFileObject = &files;

        host_->RemoveAll();
        CMorvexButton* pButton = AddButton(RECT{20, 20, 120, 48});
        ASSERT_NE(pButton, nullptr);
        CMCS_Button buttonSettings;
        buttonSettings.m_nThemeId = c.nTheme;
        pButton->AttachConfiguration(nullptr, &buttonSettings, nullptr, "", "History", FALSE);
        // Drops what arrived during set-up, so that the count below covers this case's click
        // alone.
        spy_->log.clear();
        if (c.bKeyboard) {
            pButton->SetFocus();
            Pump();
            KeyDown(VK_SPACE);
            KeyUp(VK_SPACE);
        } else {
            PressAt(Centre(pButton));
            ReleaseAt(Centre(pButton));
        }
        // Checked in the cases without a step too: the click must arrive there, so a missing click
        // cannot pass for a missing step.
        EXPECT_EQ(Commands().size(), 1u) << "every one is a click";
        // Settings keep ten significant digits: a second's precision.
        EXPECT_NEAR(Setting("PersonHistory_From"), c.from, oneSecond);
        EXPECT_NEAR(Setting("PersonHistory_Till"), c.till, oneSecond);
        EXPECT_EQ(pModule->m_flags, c.flags);
        // Takes the button away while the settings, the frame and the file list of this pass still
        // exist.
        host_->RemoveAll();
        // The next button gets the same rectangle and must not start with the pointer already over
        // it.
        PointerAway();
    }
}

}  // namespace
