/*
 * Creates a CMCS_Grid through its runtime class to check its starting values, then calls CopyFrom
 * with a grid, with plain settings and with null. The three copies go to the same target, so each
 * step also shows what the copy before it left behind.
 */
#include "config/dashboards/CMCS_Grid.h"

#include <gtest/gtest.h>

#include <memory>

TEST(GridSettings, StartInDetailAndCopyTheThemeAndDetailFlagOnly)
{
    const std::unique_ptr<CObject> pMade(RUNTIME_CLASS(CMCS_Grid)->CreateObject());
    const auto* pGrid = dynamic_cast<const CMCS_Grid*>(pMade.get());
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pGrid->m_nThemeId, 0);
    EXPECT_EQ(pGrid->m_bDetail, 1);
    EXPECT_EQ(pGrid->m_bSavedAutoscale, 1);
    EXPECT_FLOAT_EQ(pGrid->m_fSavedDimension, 100.0f);

    CMCS_Grid source;
    source.m_nThemeId = 4;
    source.m_bDetail = 0;
    source.m_bSavedAutoscale = 0;
    source.m_fSavedDimension = 40.0f;
    CMCS_Grid copy;
    copy.CopyFrom(&source);
    EXPECT_EQ(copy.m_nThemeId, 4);
    EXPECT_EQ(copy.m_bDetail, 0);
    // The source holds 0 and 40 here, so 1 and 100 are the target's own.
    EXPECT_EQ(copy.m_bSavedAutoscale, 1);
    EXPECT_FLOAT_EQ(copy.m_fSavedDimension, 100.0f);

    // Plain settings give their theme id; the flag stays.
    CMCSettings plain;
    plain.m_nThemeId = 50;
    copy.CopyFrom(&plain);
    EXPECT_EQ(copy.m_nThemeId, 50);
    EXPECT_EQ(copy.m_bDetail, 0);
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.m_nThemeId, 50);
}
