// The units pop-up over a recorded model-A file: the staged distance
// units (m 1, km 0.001, mm 1000, ...), the open signals and the
// [COMPONENTSTODEVICE] rows converted, what stays, and a failed commit
// that changes nothing.

#include "db/CMOTable.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "dialogs/units/CDlgPFL_Units.h"
#include "platform/base/FaultInjection.h"
#include "session/CMOPFL_Signals.h"
#include "tests/dialogs/signals/SignalViewToolsFixture.h"

#include <tuple>

namespace recallbars {
namespace {

using Range = std::tuple<std::string, double, double, double>;
using RowValues = std::tuple<std::string, double, double>;

// A conversion has to reach two places, the signals of the open file and the device rows in the
// table. The helpers take plain copies of both, so a test can compare the state before and after
// the pop-up.
class UnitsDialogTest : public SignalViewToolsTest {
protected:
    // Walks the tree depth first in child order and does not look below a signal. The order stays
    // the same between calls, which lets the tests compare lists index by index.
    void Collect(CMorvexObj* pNode, std::vector<CMOPFL_Signal*>& signals) const
    {
        for (int i = 0; i < pNode->GetChildCount(); ++i) {
            if (auto* p = dynamic_cast<CMOPFL_Signal*>(pNode->ChildAt(i)))
                signals.push_back(p);
            else
                Collect(pNode->ChildAt(i), signals);
        }
    }
    std::vector<CMOPFL_Signal*> Signals(const char* pszComponent) const
    {
        std::vector<CMOPFL_Signal*> all;
        Collect(file_, all);
        std::vector<CMOPFL_Signal*> signals;
        for (CMOPFL_Signal* p : all)
            if (p->m_strComponentType == pszComponent)
                signals.push_back(p);
        return signals;
    }
    // Returns values, not pointers, so a list taken before the pop-up keeps the old numbers while
    // the signals themselves change.
    static std::vector<Range> Ranges(const std::vector<CMOPFL_Signal*>& signals)
    {
        std::vector<Range> ranges;
        for (const CMOPFL_Signal* p : signals)
            ranges.emplace_back(p->m_strUnit.GetString(), p->m_dMinValue, p->m_dMaxValue, p->m_dUnitCoef);
        return ranges;
    }
    static RowValues Row(int nId)
    {
        CMPA_CompsToDeviceSet& set = *g_pMPA_CompsToDeviceSet;
        // The result must be 1, one row found; otherwise the fields read below would not belong to
        // this ID.
        EXPECT_EQ(set.OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE ID = ?1", {COleVariant(static_cast<LONG>(nId))}),
                  1);
        return {set.m_Unit.GetString(), set.m_MinValue, set.m_MaxValue};
    }
    static void SetRowUnit(int nId, const char* pszUnit)
    {
        CMPA_CompsToDeviceSet& set = *g_pMPA_CompsToDeviceSet;
        // Fatal, because the edit below needs the row to be the current record.
        ASSERT_EQ(set.OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE ID = ?1", {COleVariant(static_cast<LONG>(nId))}),
                  1);
        set.Edit();
        set.m_Unit = pszUnit;
        set.Update();
    }
    // The pop-up on the signal with a click on the list's row.
    INT_PTR Pick(CMOPFL_Signal& signal, int nRow, std::vector<CString>* pUnits = nullptr)
    {
        // Armed before DoModal, which does not return until the click has closed the pop-up.
        // pUnits points to the caller's vector, which outlives that call.
        Drive<CDlgPFL_Units>("Units", [nRow, pUnits](CDlgPFL_Units& dialog) {
            if (pUnits != nullptr)
                for (int i = 0; i < dialog.m_list.GetCount(); ++i) {
                    CString text;
                    dialog.m_list.GetText(i, text);
                    pUnits->push_back(text);
                }
            CRect rect;
            ASSERT_NE(dialog.m_list.GetItemRect(nRow, &rect), LB_ERR);
            // GetItemRect gives client coordinates, while the click is made at a screen position.
            dialog.m_list.ClientToScreen(&rect);
            CHeadlessDisplay::ClickAt(rect.CenterPoint());
            Pump();
        });
        CDlgPFL_Units dialog(signal, &m_view);
        return dialog.DoModal();
    }
};

// Rows 3 and 4: the model-A distances (m, 0..100000); 13 and 14 model B's; 2 the force.
TEST_F(UnitsDialogTest, AnotherUnitConvertsTheComponentsSignalsAndItsDeviceRowsOnly)
{
    std::vector<CMOPFL_Signal*> distances = Signals("CO_DISTANCE");
    ASSERT_FALSE(distances.empty());
    const std::vector<Range> forces = Ranges(Signals("CO_FORCE"));
    const std::vector<Range> before = Ranges(distances);
    // The expected numbers below rest on this start: metres with a coefficient of 1, so going to
    // mm multiplies by 1000 / 1.
    ASSERT_EQ(std::get<0>(before[0]), "m");
    ASSERT_EQ(std::get<3>(before[0]), 1.0);
    // A unit that is not in the component's list, put into one of the rows to be converted.
    SetRowUnit(4, "furlong");
    const RowValues modelB = Row(13);

    // The unit already chosen: nothing changes.
    std::vector<CString> units;
    // Row 0 is "m", the current unit, so the pop-up ends with IDCANCEL although a row was clicked.
    EXPECT_EQ(Pick(*distances[0], 0, &units), IDCANCEL);
    EXPECT_EQ(units, (std::vector<CString>{"m", "km", "mm", "mi", "ft"}));
    EXPECT_EQ(Ranges(distances), before);
    EXPECT_EQ(Row(3), RowValues("m", 0.0, 100000.0));

    // Row 2 is "mm" in the list read above.
    EXPECT_EQ(Pick(*distances[0], 2), IDOK);
    for (std::size_t i = 0; i < distances.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(distances[i]->m_strUnit, "mm");
        EXPECT_DOUBLE_EQ(distances[i]->m_dMinValue, std::get<1>(before[i]) * 1000.0);
        EXPECT_DOUBLE_EQ(distances[i]->m_dMaxValue, std::get<2>(before[i]) * 1000.0);
        EXPECT_EQ(distances[i]->m_dUnitCoef, 1000.0);
    }
    // 100000 m times 1000 gives 1.0e8 mm, and the lower limit of 0 stays 0.
    EXPECT_EQ(Row(3), RowValues("mm", 0.0, 1.0e8));
    // "furlong" has no factor to divide by, so 100000 / 1 * 1000 also gives 1.0e8, and the row
    // takes the new unit.
    EXPECT_EQ(Row(4), RowValues("mm", 0.0, 1.0e8)) << "an unknown unit converts as factor 1";
    EXPECT_EQ(Row(13), modelB) << "another device type";
    // The force signals are collected afresh and must match the copy taken at the start: the
    // change is bound to the component type.
    EXPECT_EQ(Ranges(Signals("CO_FORCE")), forces);
}

TEST_F(UnitsDialogTest, AFailedCommitLeavesTheTableAndTheOpenSignalsAsTheyWere)
{
    std::vector<CMOPFL_Signal*> distances = Signals("CO_DISTANCE");
    ASSERT_FALSE(distances.empty());
    const std::vector<Range> before = Ranges(distances);
    const RowValues row3 = Row(3);
    const RowValues row4 = Row(4);
    INT_PTR nResult = 0;
    {
        // The inner block ends the fault before the table is read again, so the checks below run
        // under normal conditions.
        CFaultScope fault(AfxFaultPoint::Commit, 1, EIO);
        nResult = Pick(*distances[0], 2);
    }
    EXPECT_EQ(nResult, IDCANCEL) << "no change, no broadcast";
    // Row queries the table again, so this compares stored values, not fields left over from the
    // failed update.
    EXPECT_EQ(Row(3), row3);
    EXPECT_EQ(Row(4), row4);
    // The signals must not be converted ahead of a successful commit; otherwise the open file
    // would show mm while the table still held m.
    EXPECT_EQ(Ranges(distances), before);
    EXPECT_FALSE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty()) << "the error's own box";
}

}  // namespace
}  // namespace recallbars
