#pragma once
// Access to the period records of a personal file by (group, sub-group):
// a map from group number to the file's group-periods object, rebuilt when
// the file's modules change. The map owns its entries only; the objects
// stay in the file's tree. Every access ignores a group or a record that is
// not there: getters answer 0, -1 or null, setters do nothing.

#include "platform/base/CMap.h"
#include "platform/base/WinTypes.h"

class CMorvexObj;
class CMOPFL_GroupPeriodes;
class CMOPFL_SubGroupPeriodes;
class CPeriodeInfo;

class CPeriodesHelper {
public:
    CPeriodesHelper();
    virtual ~CPeriodesHelper();

    CPeriodesHelper(const CPeriodesHelper&) = delete;
    CPeriodesHelper& operator=(const CPeriodesHelper&) = delete;

    // Maps every group-periods object below pRoot (the file or any node), in
    // tree order: of two with the same group the later one wins.
    void Build(const CMorvexObj* pRoot);
    void RemoveAll();
    // -1 when the map is empty.
    int GetMaxGroup() const { return m_nMaxGroup; }

    CMOPFL_GroupPeriodes* GetGroupPeriodes(int nGroup) const;
    CMOPFL_SubGroupPeriodes* GetSubGroupPeriodes(int nGroup, int nSubGroup) const;

    int GetPeriodeCount(int nGroup, int nSubGroup) const;
    // Where a signal of no detector group finds the strokes: the first
    // group's sub-group 1, or its sub-group 0 when only that one is there
    // (the bikes' pedals detect on sub-group 0).
    int FirstGroupSubGroup() const;
    // -1 gives the last period; null when missing or out of range.
    CPeriodeInfo* GetPeriode(int nGroup, int nSubGroup, int nIndex) const;
    void AddPeriode(int nGroup, int nSubGroup, int nStart, int nMiddle, int nEnd);

    // Kind 1 start (unsets mid and end), 2 mid, 3 end of the current period.
    void SetPeriodePoint(int nGroup, int nSubGroup, int nKind, int nSample);
    // -1 when the group or the record is missing, 0 for an unknown kind.
    int GetPeriodePoint(int nGroup, int nSubGroup, int nKind) const;

    // Runs for every analysed sample: lookups only, nothing allocated, and
    // none while no flag was set since the last clearing.
    void ClearEndFlags();
    void SetEndFlags(int nGroup, int nSubGroup, int nFlags);
    // Deletes the finished periods of every mapped group; the current
    // period's points stay.
    void ResetAll();

private:
    // The record of a mapped group, found among the group's children.
    static CMOPFL_SubGroupPeriodes* FindSubGroup(const CMOPFL_GroupPeriodes* pGroup, int nGroup, int nSubGroup);

    CMap<SHORT, SHORT, CMOPFL_GroupPeriodes*, CMOPFL_GroupPeriodes*> m_groups;
    // Kept with the map: ClearEndFlags asks for it every sample.
    int m_nMaxGroup = -1;
    // Every mapped record's flags were cleared and none set since.
    bool m_bEndFlagsClear = false;
};
