#pragma once
// The stroke table (theme 1): in detail mode one row per stroke of the
// bound analysis modules, appended live as strokes arrive; in summary mode
// one row of the bound statistics modules for the person's current
// session. The detail flag of the grid's settings picks the mode, and
// notification 101 (the flag flipped) rebuilds the table and resizes the
// host item: the summary row fits its item, the detail table gets the
// item's earlier size back.

#include "controls/dashgrid/CMCTheme_Grid.h"

class CMCTheme_Grid_PER_AM_Revolutions : public CMCTheme_Grid {
    DECLARE_DYNCREATE(CMCTheme_Grid_PER_AM_Revolutions)
public:
    int UpdateData(int nFlag) override;
    // Detail mode: the rows of the strokes since the last fill, measured
    // alone; the view follows them unless the user holds the bar elsewhere.
    void FillContent() override;
    BOOL OnObjectNotify(const CMODashboardMessage& message) override;

    // The host dashboard item's size for the mode the settings hold.
    void ResizeHost();

private:
    void BuildDetail();
    void BuildSummary();
};

// One row per training session of the bound statistics modules (theme 4),
// the sessions inside the person-history interval only.
class CMCTheme_Grid_PER_SM_Trainings : public CMCTheme_Grid {
    DECLARE_DYNCREATE(CMCTheme_Grid_PER_SM_Trainings)
public:
    int UpdateData(int nFlag) override;
};
