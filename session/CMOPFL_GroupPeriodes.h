#pragma once
// The periods the stroke detector cuts a rider's signals into, kept per
// detector group and sub-group. Below each analysis-module list lies one
// group-periods object for the rider's group, and below it one
// sub-group-periods object per sub-group the rider's analysis modules use.
// The analysis run writes them; the views and the periods bar read them.
// Nothing of this is stored in any file.

#include "model/CMorvexObj.h"
#include "platform/base/CArray.h"
#include "platform/base/WinTypes.h"
#include "session/CPeriodeInfo.h"

class CMOPFL_GroupPeriodes : public CMorvexObj {
    DECLARE_DYNCREATE(CMOPFL_GroupPeriodes)

public:
    static constexpr int TypeId = 5011;

    CMOPFL_GroupPeriodes();

    // CMOII_PFL_GroupPeriodes {group}.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // One sub-group object per distinct {group, sub-group} of the person's
    // [PAMSTODEVICE] rows, in Sort order; none for group 0.
    void Load(int nFlags) override;
    void Refresh(int nArg, BOOL bModified, BOOL bNotify) override;
    int Save() override;
    // A CMOID_PFL_GroupPeriodes whose key is the group.
    BOOL Matches(const CMOID* pId) const override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // Clears the periods of every direct sub-group child.
    void ClearAll();
    // The largest sub-group number among the direct children, -1 for none.
    SHORT GetMaxSubGroup() const;

    int GetGroup() const { return m_nGroup; }

private:
    int m_nGroup = -1;
};

class CMOPFL_SubGroupPeriodes : public CMorvexObj {
    DECLARE_DYNCREATE(CMOPFL_SubGroupPeriodes)

public:
    static constexpr int TypeId = 5012;
    // Mark kinds of SetMark and GetMark.
    enum : int { MarkStart = 1, MarkMiddle = 2, MarkEnd = 3 };

    CMOPFL_SubGroupPeriodes();
    ~CMOPFL_SubGroupPeriodes() override;

    // CMOII_PFL_SubGroupPeriodes {group, sub-group}.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    void Load(int nFlags) override;
    void Refresh(int nArg, BOOL bModified, BOOL bNotify) override;
    int Save() override;
    // A CMOID_PFL_SubGroupPeriodes with both numbers equal.
    BOOL Matches(const CMOID* pId) const override;
    // The marks, flags and count, and each period's three samples (without
    // their value maps).
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // The start mark clears the other two; unknown kinds change nothing.
    void SetMark(int nKind, int nSample);
    // 0 for an unknown kind.
    int GetMark(int nKind) const;

    // A new record with the three samples and a copy of the value maps;
    // the object owns it.
    CPeriodeInfo* AddPeriode(int nStart, int nMiddle, int nEnd);
    int GetPeriodeCount() const { return m_nPeriodeCount; }
    // -1 gives the last period; null when the index is past the end. An
    // index below -1 throws an invalid-argument exception.
    CPeriodeInfo* GetPeriode(int nIndex) const;
    // The first period, in the order added, with start <= sample <= end; -1 for none.
    int FindPeriodeAtSample(int nSample) const;
    // Deletes the periods; marks, flags and value maps stay.
    void Clear();

    // The value maps copied into every new period (kinds 1-3); null otherwise.
    CPeriodeValueMap* GetValueMap(int nKind);

    int GetGroup() const { return m_nGroup; }
    int GetSubGroup() const { return m_nSubGroup; }
    int GetFlags() const { return m_nPeriodeFlags; }
    void SetFlags(int nFlags) { m_nPeriodeFlags = nFlags; }

private:
    int m_nGroup = -1;
    int m_nSubGroup = -1;
    int m_nStartMark = 0;
    int m_nMiddleMark = CPeriodeInfo::NoMark;
    int m_nEndMark = CPeriodeInfo::NoMark;
    CArray<CPeriodeInfo*, CPeriodeInfo*> m_periodes;
    int m_nPeriodeCount = 0;
    int m_nPeriodeFlags = 0;
    CPeriodeValueMap m_values[3];
};
