#include "session/SessionComboFillers.h"

#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "tests/support/ComboTestWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;
using Data = std::vector<DWORD_PTR>;

class IntervalComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pIntervals = new CMOPFL_Intervals;
        m_session.InsertChild(m_pIntervals, -1, FALSE);
    }
    // Appended as a session's list holds it; a stand-by interval is not initialised yet.
    CMOPFL_Interval* Add(const char* pszName, int nId, bool bInitialised = true)
    {
        auto* pInterval = new CMOPFL_Interval;
        if (bInitialised) {
            CMOII_PFL_Interval info(nId, nId);
            pInterval->Init(&info);
        }
        pInterval->m_nID = nId;
        pInterval->SetName(pszName);
        m_pIntervals->InsertChild(pInterval, -1, FALSE);
        return pInterval;
    }
    static DWORD_PTR Ptr(const void* p) { return reinterpret_cast<DWORD_PTR>(p); }

    CMORuntimeClasses m_registry;
    CMOPFL_Session m_session;
    CMOPFL_Intervals* m_pIntervals = nullptr;
    testsupport::ComboTestWindow<> m_window;
    CComboBox& m_combo = m_window.combo;
};

TEST_F(IntervalComboTest, ListsTheUserIntervalsInOrderWithoutTheWholeSession)
{
    Add("Ride", 0);
    CMOPFL_Interval* pClimb = Add("Climb", 2);
    CMOPFL_Interval* pWarmUp = Add("Warm-up", 1);
    CMOPFL_Interval* pSpare = Add("Spare", 3, false);
    m_combo.AddString("stale");
    m_combo.SetCurSel(0);

    EXPECT_EQ(FillIntervalCombo(&m_combo, &m_session, TRUE), 3);
    EXPECT_EQ(m_window.Texts(), (Texts{"Climb", "Warm-up", "Spare"}));
    EXPECT_EQ(m_window.Data(), (Data{Ptr(pClimb), Ptr(pWarmUp), Ptr(pSpare)}));
    EXPECT_EQ(m_combo.GetCurSel(), -1);

    // Without "all" only the intervals in use.
    EXPECT_EQ(FillIntervalCombo(&m_combo, &m_session, FALSE), 2);
    EXPECT_EQ(m_window.Texts(), (Texts{"Climb", "Warm-up"}));
}

TEST_F(IntervalComboTest, ASessionWithoutUserIntervalsOrNoSessionLeavesTheListEmpty)
{
    Add("Ride", 0);
    m_combo.AddString("stale");
    EXPECT_EQ(FillIntervalCombo(&m_combo, &m_session, TRUE), 0);
    EXPECT_EQ(m_combo.GetCount(), 0);
    m_combo.AddString("stale");
    EXPECT_EQ(FillIntervalCombo(&m_combo, nullptr, TRUE), 0);
    EXPECT_EQ(m_combo.GetCount(), 0);
}

}  // namespace
