#pragma once
// The grid's tables of several persons side by side: one row (or a values
// row and a "Total:" row) per member, the name in the person's colour, for
// the comparisons the date and time of the member's current session, and
// the latest value of every visible analysis module of that session. A
// member counts when its state bit 0x1000 is set and it has a current
// session. Without a files object they fill nothing.

#include "controls/dashgrid/CMCTheme_Grid.h"

#include <vector>

class CMOPerson;

// The table every provider here builds, by what it shows.
struct GroupTableKind {
    enum Source { Group, PersonCompare, CompareList };
    Source source = Group;
    BOOL bNameWithColon = FALSE;   // "Name:" (else "Name")
    BOOL bDateColumn = FALSE;
    BOOL bTotals = FALSE;          // detail: a "Total:" row; summary: the totals alone
};

// Common ground of the five: the members and the table built from them.
class CMCTheme_Grid_Members : public CMCTheme_Grid {
    DECLARE_DYNAMIC(CMCTheme_Grid_Members)
public:
    int UpdateData(int nFlag) override;

protected:
    virtual GroupTableKind Kind() const = 0;
    std::vector<CMOPerson*> Members(GroupTableKind::Source source) const;
    void BuildTable(const GroupTableKind& kind);
};

// Theme 53: the members of a group document; rebuilt live while values arrive.
class CMCTheme_Grid_GRP_SM_Training : public CMCTheme_Grid_Members {
    DECLARE_DYNCREATE(CMCTheme_Grid_GRP_SM_Training)
public:
    // Only in the activity-file monitor windows, and only when a member's
    // value count changed since the last build.
    void FillContent() override;

    // Per row: the value count of that member's first analysis module.
    std::vector<int> m_arrValueCounts;

protected:
    GroupTableKind Kind() const override { return {GroupTableKind::Group, FALSE, FALSE, FALSE}; }
};

// Theme 54: the group with the members' totals.
class CMCTheme_Grid_GRP_SM_TSM_Training : public CMCTheme_Grid_Members {
    DECLARE_DYNCREATE(CMCTheme_Grid_GRP_SM_TSM_Training)
public:
    BOOL OnObjectNotify(const CMODashboardMessage& message) override { return RebuildOnToggle(message); }

protected:
    GroupTableKind Kind() const override { return {GroupTableKind::Group, FALSE, FALSE, TRUE}; }
};

// Theme 250: a person comparison.
class CMCTheme_Grid_PCM_SM : public CMCTheme_Grid_Members {
    DECLARE_DYNCREATE(CMCTheme_Grid_PCM_SM)

protected:
    GroupTableKind Kind() const override { return {GroupTableKind::PersonCompare, TRUE, TRUE, FALSE}; }
};

// Theme 300: a group comparison, from the list of compared persons.
class CMCTheme_Grid_GCM_SM : public CMCTheme_Grid_Members {
    DECLARE_DYNCREATE(CMCTheme_Grid_GCM_SM)

protected:
    GroupTableKind Kind() const override { return {GroupTableKind::CompareList, TRUE, TRUE, FALSE}; }
};

// Theme 301: the group comparison with the totals; no date in summary mode.
class CMCTheme_Grid_GCM_SM_TSM : public CMCTheme_Grid_Members {
    DECLARE_DYNCREATE(CMCTheme_Grid_GCM_SM_TSM)
public:
    BOOL OnObjectNotify(const CMODashboardMessage& message) override { return RebuildOnToggle(message); }

protected:
    GroupTableKind Kind() const override { return {GroupTableKind::CompareList, TRUE, TRUE, TRUE}; }
};
