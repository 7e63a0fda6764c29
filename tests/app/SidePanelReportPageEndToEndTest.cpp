// The report page on the recorded hour: the visible report components of
// the file's device type under their headings with their names, the two
// print options, and each switch written at once into its own row only,
// the report told once; a failed write is shown once and changes nothing.

#include "tests/app/SidePanelFixture.h"

#include "config/properties/CCheckBoxProp.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "platform/base/FaultInjection.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>

namespace sidepaneltest {
namespace {

constexpr UINT kReportPage = 2829;

// OpenPage sets m_pBar, so a test may use it once the page it returned is not null. The helpers
// below read the database itself, so a test can compare what the page shows with what is stored.
class SidePanelReportPageTest : public SidePanelTest {
protected:
    CDlgPFL_ReportPult* OpenPage(const char* name)
    {
        CPFL_CldFrm* pFrame = OpenOnPage(name, kReportPage);
        if (pFrame == nullptr)
            return nullptr;
        m_pBar = BarOf<CStandInReportBar>(pFrame, PFLBarRow::ReportPult);
        if (m_pBar == nullptr)
            return nullptr;
        // The pages are refreshed and the waiting messages handled before the page is handed out,
        // so a test reads a filled grid.
        m_pBar->rollup.RefreshAllPages();
        Pump();
        return m_pBar->PageOf<CDlgPFL_ReportPult>("Report");
    }
    // Used of every component row, by ID.
    static std::map<long, int> UsedRows()
    {
        // A stored Used other than zero counts as 1, so two maps compare equal however true is
        // stored. A row count of zero or less leaves the map empty.
        std::map<long, int> used;
        CMPA_ReportCompsToDeviceSet set(g_pMOTablesMorvexParameters->GetDatabase());
        const int nRows = set.OpenSql("SELECT * FROM [REPORTCOMPONENTSTODEVICE] ORDER BY ID");
        for (int i = 0; i < nRows && !set.IsEOF(); ++i, set.MoveNext())
            used[set.m_ID] = set.m_Used ? 1 : 0;
        set.Close();
        return used;
    }
    // First the colour option, then the break option; the first test relies on this order when it
    // expects one of them to change.
    static std::pair<CString, CString> Settings()
    {
        return {g_pMPA_ParametersSet->GetParameter("Report_PFL_PrintColors"),
                g_pMPA_ParametersSet->GetParameter("Report_PFL_PrintWithBreaks")};
    }
    static std::vector<std::string> Names(const CMFCPropertyGridProperty& group)
    {
        std::vector<std::string> names;
        for (int i = 0; i < group.GetSubItemsCount(); ++i)
            names.push_back(group.GetSubItem(i)->GetName());
        return names;
    }
    // Component rows are found by their ID and the print options by their item constants, both
    // through the same item data. The result is null when no item carries the number or the item
    // is no check box.
    static CCheckBoxProp* Item(CDlgPFL_ReportPult& page, DWORD_PTR nData)
    {
        return dynamic_cast<CCheckBoxProp*>(page.m_properties.FindItemByData(nData));
    }
    // The new value is set first and then reported to the grid by hand, as an edit by the user
    // would be. A checked box gets 0, an unchecked one 1.
    static void Switch(CDlgPFL_ReportPult& page, CCheckBoxProp& item)
    {
        item.SetValue(COleVariant(static_cast<LONG>(item.GetCheck() ? 0 : 1)));
        page.m_properties.OnPropertyChanged(&item);
    }

    CStandInReportBar* m_pBar = nullptr;
};

TEST_F(SidePanelReportPageTest, TheVisibleComponentsShowTheirNamesAndEachSwitchWritesOnlyItsOwnRow)
{
    // The year of birth not listed, whatever its Used.
    Exec("UPDATE [REPORTCOMPONENTSTODEVICE] SET Visible = 0 WHERE ID = 3");
    // Changed before the page opens, so its first fill sees it: row 4 is listed but unchecked, row
    // 3 is not listed at all.
    Exec("UPDATE [REPORTCOMPONENTSTODEVICE] SET Used = 0 WHERE ID = 4");
    CDlgPFL_ReportPult* pPage = OpenPage("ReportPageHour.pdb");
    ASSERT_NE(pPage, nullptr);

    ASSERT_EQ(pPage->m_properties.GetPropertyCount(), 2);
    const CMFCPropertyGridProperty* pComponents = pPage->m_properties.GetProperty(0);
    EXPECT_STREQ(pComponents->GetName(), "Report components:");
    const std::vector<std::string> headings = Names(*pComponents);
    // The next check copies four headings, so fewer would run past the end. Further headings are
    // allowed and not compared.
    ASSERT_GE(headings.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(headings.begin(), headings.begin() + 4),
              (std::vector<std::string>{"Personal information", "File information", "Comments",
                                        "Periods statistics table"}));
    EXPECT_EQ(Names(*pComponents->GetSubItem(0)),
              (std::vector<std::string>{"Name", "Sex", "Height", "Weight", "In sport since"}));
    // A hidden component has no item at all, not merely an unchecked one.
    EXPECT_EQ(Item(*pPage, 3), nullptr);
    ASSERT_NE(Item(*pPage, 4), nullptr);
    EXPECT_FALSE(Item(*pPage, 4)->GetCheck());
    EXPECT_TRUE(Item(*pPage, 2)->GetCheck());
    const CMFCPropertyGridProperty* pOptions = pPage->m_properties.GetProperty(1);
    EXPECT_EQ(Names(*pOptions), (std::vector<std::string>{"Print color", "Break after component"}));
    EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(MainFrame()->m_hWnd,
                                                 (::testing::TempDir() + "sidepanel_report_page.png").c_str()));

    // A component: its own Used only, told once.
    std::map<long, int> used = UsedRows();
    const auto settings = Settings();
    m_heard.Clear();
    Switch(*pPage, *Item(*pPage, 2));
    Pump();
    // The map read before the switch becomes the expected state by changing key 2 alone, so
    // comparing whole maps also shows that no other row was touched.
    used[2] = 0;
    EXPECT_EQ(UsedRows(), used);
    EXPECT_EQ(Settings(), settings);
    EXPECT_EQ(CountOf(m_heard.codes, CReportPultPage::ReportChanged), 1);

    // "Print color": its settings row only.
    m_heard.Clear();
    Switch(*pPage, *Item(*pPage, CReportPultPage::PrintColorItem));
    Pump();
    EXPECT_EQ(UsedRows(), used);
    // The option was on, so the switch stores the text "0"; the break option must still have its
    // earlier value.
    EXPECT_EQ(Settings(), std::make_pair(CString("0"), settings.second));
    EXPECT_EQ(CountOf(m_heard.codes, CReportPultPage::ReportChanged), 1);

    // Changed elsewhere: the report view's activation refills the page.
    Exec("UPDATE [REPORTCOMPONENTSTODEVICE] SET Used = 1 WHERE ID = 4");
    // The statement above goes past the page, which shows the new value after this refill. The
    // item is then looked up again rather than kept from before.
    m_pBar->RefillReportComponents();
    EXPECT_TRUE(Item(*pPage, 4)->GetCheck());
}

TEST_F(SidePanelReportPageTest, AFailedWriteIsShownOnceAndChangesNoRow)
{
    CDlgPFL_ReportPult* pPage = OpenPage("ReportFaultHour.pdb");
    ASSERT_NE(pPage, nullptr);
    CCheckBoxProp* pName = Item(*pPage, 2);
    ASSERT_NE(pName, nullptr);
    ASSERT_TRUE(pName->GetCheck());
    const std::map<long, int> used = UsedRows();
    const auto settings = Settings();
    m_heard.Clear();
    // Counted before the fault, so a box shown while the hour was opened does not count.
    const size_t nBoxes = m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size();
    {
        // The commit fails with EIO inside this block only. Pump belongs inside too, so that a
        // write left to a message would also meet the fault, while the reads below run without it.
        CFaultScope fault(AfxFaultPoint::Commit, 1, EIO);
        Switch(*pPage, *pName);
        Pump();
    }
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), nBoxes + 1);
    EXPECT_EQ(UsedRows(), used);
    EXPECT_EQ(Settings(), settings);
    // Switch had already set the box to 0, so a check mark here means that the page put it back
    // after the failure.
    EXPECT_TRUE(pName->GetCheck()) << "the box shows what the database holds";
    EXPECT_EQ(CountOf(m_heard.codes, CReportPultPage::ReportChanged), 0);
}

TEST_F(SidePanelReportPageTest, ASubDeviceWithoutExactlyOneDeviceRowStillShowsTheOptions)
{
    CDlgPFL_ReportPult* pPage = OpenPage("ReportNoDeviceHour.pdb");
    ASSERT_NE(pPage, nullptr);
    // The same Type now stands under a second DeviceType, so it no longer names one device.
    Exec("INSERT INTO [SUBDEVICES] (ID, DeviceType, Type, Name) VALUES (99, 'DE_OTHER', 'SDE_ZENTROVA', 'Twin')");
    m_pBar->RefillReportComponents();
    ASSERT_EQ(pPage->m_properties.GetPropertyCount(), 2);
    // The components group stays in its place with nothing in it, which keeps the options at index
    // 1.
    EXPECT_EQ(pPage->m_properties.GetProperty(0)->GetSubItemsCount(), 0);
    EXPECT_EQ(Names(*pPage->m_properties.GetProperty(1)),
              (std::vector<std::string>{"Print color", "Break after component"}));
}

}  // namespace
}  // namespace sidepaneltest
