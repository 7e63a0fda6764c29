// The component units editor on the staged force units (N 1, kN 0.001,
// kp, lbf), opened as the setup units grid opens it: a double click on a
// Name cell through the installed editor. Adding, typing, the refused
// factors, deleting, OK's blob read back and Cancel's untouched column.

#include "db/CMOTable.h"
#include "controls/grid/tables/mai/CGrid_MAI_SetupUnits.h"
#include "db/CMPA_CompsSet.h"
#include "dialogs/units/CDlgPFL_EditUnits.h"
#include "model/DecimalSeparator.h"
#include "tests/controls/grid/GridDialogFixture.h"
#include "tests/dialogs/signals/SignalViewToolsFixture.h"

namespace recallbars {
namespace {

// The setup units page as its grid meets it.
class CUnitsPageStandIn : public gridtest::CGridTestDialog, public CDlgMAI_SetupUnitsGridOwner {
public:
    explicit CUnitsPageStandIn(CMorvexUCGrid& grid) : CGridTestDialog(grid, {}) {}
    // This count shows whether the editor asked the page to refill. The tests expect 1 after OK
    // and 0 after Cancel.
    void FillGrid() override { ++refills; }
    void ApplyUnitChange(int, long) override {}
    int refills = 0;
};

// The tests share one grid row that stands for the force component. m_nForce ties that row to its
// record in the table, so the editor's result can be read back from there and not from the dialog.
class EditUnitsTest : public SignalViewToolsTest {
protected:
    void SetUp() override
    {
        SignalViewToolsTest::SetUp();
        // A fatal failure in the base returns from the base's SetUp alone, so it has to be asked
        // for here before the component table is used.
        if (HasFatalFailure())
            return;
        // What start-up installs with the person-file dialogs.
        InstallMorvexPFLDialogs();
        CPFLDialogs::Set(&m_dialogs);
        m_nForce = g_pMPA_CompsSet->GetComponentId("CO_FORCE");
        ASSERT_GT(m_nForce, 0);
        m_page = std::make_unique<CUnitsPageStandIn>(m_grid);
        ASSERT_TRUE(m_page->CreateIndirect(gridtest::GridDialogTemplate()));
        m_grid.SetUnitsPage(m_page.get());
        const long nRow = m_grid.AppendEmptyRow();
        m_grid.QuickSetText(CGrid_MAI_SetupUnits::kNameCol, nRow, "Force");
        // The row carries the component's ID as its row data. The int is widened to INT_PTR first,
        // so the cast to a pointer has matching sizes. Edit double-clicks row 0, so this must stay
        // the grid's first row.
        m_grid.SetRowData(nRow, reinterpret_cast<void*>(static_cast<INT_PTR>(m_nForce)));
        m_grid.RedrawGrid();
        Pump();
    }
    void TearDown() override
    {
        // The installed editor is cleared first, so it does not carry over into another test. The
        // page goes next, and the base fixture last.
        CComponentUnitsEditor::Set(nullptr);
        // SetUp can stop before the page exists or has a window, so both are checked.
        if (m_page && m_page->GetSafeHwnd() != nullptr)
            m_page->DestroyWindow();
        m_page.reset();
        SignalViewToolsTest::TearDown();
    }
    // The grid's double click on the Name cell, as the kit reports it (the
    // driver's first look would come before injected input); fn runs
    // inside the editor.
    void Edit(std::function<void(CDlgPFL_EditUnits&)> fn)
    {
        // The driver is armed before the double click because the editor is modal: fn has to be
        // waiting when it opens, and must close it with OK or Cancel.
        Drive<CDlgPFL_EditUnits>(" Edit units", std::move(fn));
        CRect rect;
        ASSERT_TRUE(m_grid.GetCellRect(CGrid_MAI_SetupUnits::kNameCol, 0, &rect));
        POINT point = rect.CenterPoint();
        m_grid.OnDClicked(CGrid_MAI_SetupUnits::kNameCol, 0, &rect, &point, FALSE);
        Pump();
        // Without this check a test would pass with none of fn's expectations run if the editor
        // never opened.
        EXPECT_TRUE(m_driver.Ran());
    }
    static void GoToRow(CDlgPFL_EditUnits& dialog, int nRow)
    {
        dialog.m_grid.ClearSelections();
        dialog.m_grid.GotoRow(nRow, FALSE, -1);
        dialog.m_grid.SelectWholeRow(nRow);
        // The fields are loaded by an explicit call, so the tests do not depend on the selection
        // calls above to do it.
        dialog.LoadRow();
        Pump();
    }
    // The Units column as stored.
    std::vector<BYTE> StoredBlob() const
    {
        // The row is queried again on each call, so a comparison sees what the table holds and not
        // what an earlier query left in the recordset.
        g_pMPA_CompsSet->OpenSql("SELECT * FROM [COMPONENTS] WHERE ID = ?1", {COleVariant(static_cast<LONG>(m_nForce))});
        const CByteArray& blob = g_pMPA_CompsSet->m_Units;
        // blob refers to a field of the shared recordset, which the next query can overwrite, so
        // the bytes are copied out.
        return std::vector<BYTE>(blob.GetData(), blob.GetData() + blob.GetSize());
    }
    std::vector<std::pair<std::string, double>> StoredUnits() const
    {
        CStringArray names;
        CDoubleArray factors;
        EXPECT_TRUE(g_pMPA_CompsSet->GetComponentUnits(m_nForce, names, factors));
        std::vector<std::pair<std::string, double>> units;
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            units.emplace_back(names[i].GetString(), factors[i]);
        return units;
    }
    // True needs all of it: the four controls and the grid off, and the factor field on so the
    // value can be corrected. False means just that one of these does not hold. OK is not covered
    // and is checked apart.
    bool Locked(CDlgPFL_EditUnits& dialog) const
    {
        bool bAllOff = true;
        for (UINT nId : {UINT{IDC_PFL_EU_NAME}, UINT{IDC_PFL_EU_ADD}, UINT{IDC_PFL_EU_DELETE},
                         UINT{IDC_PFL_EU_DELETE_ALL}})
            bAllOff = bAllOff && !Enabled(dialog, nId);
        return bAllOff && !dialog.m_grid.IsWindowEnabled() && Enabled(dialog, IDC_PFL_EU_FACTOR);
    }
    int WarningsSoFar() const
    {
        // Text and caption must both match, so other message boxes do not count.
        int n = 0;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox))
            n += call.text == "Value not correct!" && call.caption == "Format test" ? 1 : 0;
        return n;
    }

    int m_nForce = -1;
    // Declared before m_page, which is built on this grid, so the grid is destroyed after it.
    CGrid_MAI_SetupUnits m_grid;
    std::unique_ptr<CUnitsPageStandIn> m_page;
};

TEST_F(EditUnitsTest, AnAddedUnitIsStoredOnOKAndTheGridRefills)
{
    Edit([&](CDlgPFL_EditUnits& dialog) {
        ASSERT_EQ(dialog.m_grid.GetNumberRows(), 4);
        EXPECT_EQ(std::string(dialog.m_grid.QuickGetText(-1, 0)), "0") << "counted from 0";
        EXPECT_EQ(std::string(dialog.m_grid.QuickGetText(CDlgPFL_EditUnits::ColName, 1)), "kN");
        EXPECT_EQ(std::string(dialog.m_grid.QuickGetText(CDlgPFL_EditUnits::ColFactor, 1)), "0.001000");
        Click(dialog, IDC_PFL_EU_ADD);
        // The new row goes to the end, index 4, and becomes the current one: the fields show its
        // default name and factor, and the typing below lands in it.
        ASSERT_EQ(dialog.m_grid.GetNumberRows(), 5);
        EXPECT_EQ(std::string(Text(dialog, IDC_PFL_EU_NAME)), "New");
        EXPECT_EQ(std::string(Text(dialog, IDC_PFL_EU_FACTOR)), "1.000000");
        Type(dialog, IDC_PFL_EU_NAME, "mN");
        Type(dialog, IDC_PFL_EU_FACTOR, "1000");
        EXPECT_EQ(std::string(dialog.m_grid.QuickGetText(CDlgPFL_EditUnits::ColName, 4)), "mN");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(m_page->refills, 1);
    const auto units = StoredUnits();
    ASSERT_EQ(units.size(), 5u);
    EXPECT_EQ(units[0], std::make_pair(std::string("N"), 1.0));
    // A factor says how many of the unit make one N: 1000 mN, as against 0.001 kN.
    EXPECT_EQ(units[4], std::make_pair(std::string("mN"), 1000.0));
}

TEST_F(EditUnitsTest, UnderACommaTheShownFactorsPassAndTheTypedNumberIsStored)
{
    // Set before the editor opens, so its texts are written and read with a comma throughout the
    // test.
    DecimalSeparatorScope comma(',');
    Edit([&](CDlgPFL_EditUnits& dialog) {
        GoToRow(dialog, 1);
        EXPECT_EQ(std::string(Text(dialog, IDC_PFL_EU_FACTOR)), "0,001000");
        EXPECT_FALSE(Locked(dialog)) << "an unchanged row passes";
        Click(dialog, IDC_PFL_EU_ADD);
        EXPECT_EQ(std::string(Text(dialog, IDC_PFL_EU_FACTOR)), "1,000000");
        Type(dialog, IDC_PFL_EU_FACTOR, "2,5");
        EXPECT_FALSE(Locked(dialog));
        Click(dialog, IDOK);
    });
    const auto units = StoredUnits();
    ASSERT_EQ(units.size(), 5u);
    // The shown "0,001000" must not be read back with a point, which would stop at the comma and
    // give 0.
    EXPECT_EQ(units[1].second, 0.001);
    EXPECT_EQ(units[4].second, 2.5);
    EXPECT_EQ(WarningsSoFar(), 0);
}

TEST_F(EditUnitsTest, ATextOrAZeroThatIsNoFactorWarnsAndLocksUntilCorrected)
{
    // Taken before the editor opens, to compare with the column after Cancel.
    const std::vector<BYTE> before = StoredBlob();
    Edit([&](CDlgPFL_EditUnits& dialog) {
        GoToRow(dialog, 0);
        // "abc" is no number, while "0" is a number but no usable factor. The second text is typed
        // while the editor is still locked from the first.
        for (const char* pszBad : {"abc", "0"}) {
            SCOPED_TRACE(pszBad);
            const int nWarnings = WarningsSoFar();
            Type(dialog, IDC_PFL_EU_FACTOR, pszBad);
            // More than one warning per text is accepted, so the count is compared with the one
            // before typing.
            EXPECT_GT(WarningsSoFar(), nWarnings);
            EXPECT_TRUE(Locked(dialog));
            EXPECT_FALSE(Enabled(dialog, IDOK));
        }
        Type(dialog, IDC_PFL_EU_FACTOR, "1.5");
        EXPECT_FALSE(Locked(dialog));
        EXPECT_EQ(dialog.GetFactors()[0], 1.5);
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(StoredBlob(), before) << "Cancel leaves the column byte for byte";
    EXPECT_EQ(m_page->refills, 0);
}

TEST_F(EditUnitsTest, DeletingEveryUnitStoresACountOfNoneAndNoStepsBack)
{
    // The answers are used in order: No for the first Delete, Yes for the second, Yes for Delete
    // all.
    m_ui.questionAnswers.push_back(QuestionAnswer::No);
    m_ui.questionAnswers.push_back(QuestionAnswer::Yes);
    m_ui.questionAnswers.push_back(QuestionAnswer::Yes);
    Edit([&](CDlgPFL_EditUnits& dialog) {
        GoToRow(dialog, 1);
        Click(dialog, IDC_PFL_EU_DELETE);
        EXPECT_EQ(dialog.m_grid.GetNumberRows(), 4) << "answered No";
        Click(dialog, IDC_PFL_EU_DELETE);
        ASSERT_EQ(dialog.m_grid.GetNumberRows(), 3);
        // Row 1 was kN. Once it is gone, kp moves up from row 2 to row 1.
        EXPECT_EQ(std::string(dialog.GetNames()[1]), "kp");
        Click(dialog, IDC_PFL_EU_DELETE_ALL);
        EXPECT_EQ(dialog.m_grid.GetNumberRows(), 0);
        // Typing with no row changes nothing.
        Type(dialog, IDC_PFL_EU_NAME, "x");
        EXPECT_EQ(dialog.GetNames().GetSize(), 0);
        Click(dialog, IDOK);
    });
    const auto questions = m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox);
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(std::string(questions[0].text), "Are You sure?");
    // An emptied list is still written as a four-byte count of zero, not as a column without
    // bytes.
    EXPECT_EQ(StoredBlob(), (std::vector<BYTE>{0, 0, 0, 0}));
    EXPECT_TRUE(StoredUnits().empty());
}

}  // namespace
}  // namespace recallbars
