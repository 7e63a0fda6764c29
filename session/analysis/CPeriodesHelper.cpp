/*
 * Answers period queries in two steps: a hash map gives the group object, and a walk through its
 * children gives the record. Build has to run before the lookups and again when group objects are
 * added or deleted, because the map holds bare pointers. A marker beside the map lets
 * ClearEndFlags return at once until flags are set through SetEndFlags or the map is rebuilt or
 * reset.
 */
#include "session/analysis/CPeriodesHelper.h"

#include "model/CMOID.h"
#include "model/CMorvexObj.h"
#include "session/CMOPFL_GroupPeriodes.h"

#include <climits>

// A handful of groups per file: 17 buckets hold them without a rehash.
CPeriodesHelper::CPeriodesHelper() : m_groups(10)
{
    m_groups.InitHashTable(17);
}

CPeriodesHelper::~CPeriodesHelper()
{
    RemoveAll();
}

void CPeriodesHelper::Build(const CMorvexObj* pRoot)
{
    // The old entries go before the null test, so building from a null root leaves an empty map
    // rather than pointers into the earlier tree.
    RemoveAll();
    if (pRoot == nullptr)
        return;
    const CMOID id(CMOPFL_GroupPeriodes::TypeId, 0);
    for (CMorvexObj* pNode = pRoot->NextDescendant(&id, -1, nullptr); pNode != nullptr;
         pNode = pRoot->NextDescendant(&id, -1, pNode)) {
        auto* pGroup = dynamic_cast<CMOPFL_GroupPeriodes*>(pNode);
        if (pGroup == nullptr)
            continue;
        const auto nGroup = static_cast<SHORT>(pGroup->GetGroup());
        m_groups.SetAt(nGroup, pGroup);
        // The maximum takes the same 16-bit value as the key, so loops up to it ask for numbers
        // the map can hold. Groups 1, 4 and 2 leave 4 here.
        if (nGroup > m_nMaxGroup)
            m_nMaxGroup = nGroup;
    }
}

void CPeriodesHelper::RemoveAll()
{
    m_groups.RemoveAll();
    m_nMaxGroup = -1;
    // A newly built map may hold records whose flags are set, so the next ClearEndFlags must do a
    // full pass.
    m_bEndFlagsClear = false;
}

// The range test has to come before the cast: 65537 cast to SHORT would become 1 and answer with
// the object of group 1.
CMOPFL_GroupPeriodes* CPeriodesHelper::GetGroupPeriodes(int nGroup) const
{
    // Keys are 16-bit: a wider number must not wrap onto a mapped group.
    if (nGroup < SHRT_MIN || nGroup > SHRT_MAX)
        return nullptr;
    CMOPFL_GroupPeriodes* pGroup = nullptr;
    return m_groups.Lookup(static_cast<SHORT>(nGroup), pGroup) ? pGroup : nullptr;
}

CMOPFL_SubGroupPeriodes* CPeriodesHelper::FindSubGroup(const CMOPFL_GroupPeriodes* pGroup, int nGroup,
                                                       int nSubGroup)
{
    // On the stack, no text keys: cheap enough for every sample.
    const CMOID_PFL_SubGroupPeriodes id(nGroup, nSubGroup);
    // Only direct children are looked at, and the first match ends the search, even if it is of
    // another class and the cast gives null.
    for (int i = 0; i < pGroup->GetChildCount(); ++i) {
        CMorvexObj* pChild = pGroup->ChildAt(i);
        if (pChild->Matches(&id))
            return dynamic_cast<CMOPFL_SubGroupPeriodes*>(pChild);
    }
    return nullptr;
}

CMOPFL_SubGroupPeriodes* CPeriodesHelper::GetSubGroupPeriodes(int nGroup, int nSubGroup) const
{
    const CMOPFL_GroupPeriodes* pGroup = GetGroupPeriodes(nGroup);
    return pGroup != nullptr ? FindSubGroup(pGroup, nGroup, nSubGroup) : nullptr;
}

int CPeriodesHelper::FirstGroupSubGroup() const
{
    // The whole || test selects between 1 and 0. With (1, 1) present the answer is 1, with only
    // (1, 0) it is 0, and with neither it is 1 again, which is also the answer for an empty map.
    return GetSubGroupPeriodes(1, 1) != nullptr || GetSubGroupPeriodes(1, 0) == nullptr ? 1 : 0;
}

int CPeriodesHelper::GetPeriodeCount(int nGroup, int nSubGroup) const
{
    const CMOPFL_SubGroupPeriodes* pRecord = GetSubGroupPeriodes(nGroup, nSubGroup);
    return pRecord != nullptr ? pRecord->GetPeriodeCount() : 0;
}

CPeriodeInfo* CPeriodesHelper::GetPeriode(int nGroup, int nSubGroup, int nIndex) const
{
    // The record throws below -1; callers here only ever get null.
    if (nIndex < -1)
        return nullptr;
    const CMOPFL_SubGroupPeriodes* pRecord = GetSubGroupPeriodes(nGroup, nSubGroup);
    return pRecord != nullptr ? pRecord->GetPeriode(nIndex) : nullptr;
}

void CPeriodesHelper::AddPeriode(int nGroup, int nSubGroup, int nStart, int nMiddle, int nEnd)
{
    if (CMOPFL_SubGroupPeriodes* pRecord = GetSubGroupPeriodes(nGroup, nSubGroup))
        pRecord->AddPeriode(nStart, nMiddle, nEnd);
}

void CPeriodesHelper::SetPeriodePoint(int nGroup, int nSubGroup, int nKind, int nSample)
{
    if (CMOPFL_SubGroupPeriodes* pRecord = GetSubGroupPeriodes(nGroup, nSubGroup))
        pRecord->SetMark(nKind, nSample);
}

int CPeriodesHelper::GetPeriodePoint(int nGroup, int nSubGroup, int nKind) const
{
    const CMOPFL_SubGroupPeriodes* pRecord = GetSubGroupPeriodes(nGroup, nSubGroup);
    return pRecord != nullptr ? pRecord->GetMark(nKind) : -1;
}

void CPeriodesHelper::ClearEndFlags()
{
    // Flags have to be set through SetEndFlags: ones written straight to a record while the marker
    // is true would not be cleared here.
    if (m_bEndFlagsClear)
        return;
    // Group numbers may have gaps, which the null test below skips. An empty map has the maximum
    // -1, so the loop does not run.
    for (int nGroup = 1; nGroup <= m_nMaxGroup; ++nGroup) {
        const CMOPFL_GroupPeriodes* pGroup = GetGroupPeriodes(nGroup);
        if (pGroup == nullptr)
            continue;
        const int nMaxSubGroup = pGroup->GetMaxSubGroup();
        // From sub-group 0: the bike's modules all detect on sub-group 0, and
        // a flag left from an earlier sample would read as a new event.
        for (int nSubGroup = 0; nSubGroup <= nMaxSubGroup; ++nSubGroup) {
            if (CMOPFL_SubGroupPeriodes* pRecord = FindSubGroup(pGroup, nGroup, nSubGroup))
                pRecord->SetFlags(0);
        }
    }
    m_bEndFlagsClear = true;
}

void CPeriodesHelper::SetEndFlags(int nGroup, int nSubGroup, int nFlags)
{
    if (CMOPFL_SubGroupPeriodes* pRecord = GetSubGroupPeriodes(nGroup, nSubGroup)) {
        pRecord->SetFlags(nFlags);
        // The marker drops only when a record took the flags, as a missing record leaves nothing
        // to clear. Storing 0 drops it too, which costs just one more pass.
        m_bEndFlagsClear = false;
    }
}

void CPeriodesHelper::ResetAll()
{
    // Makes the next ClearEndFlags visit the records again, whatever ClearAll does to their flags.
    m_bEndFlagsClear = false;
    for (int nGroup = 1; nGroup <= m_nMaxGroup; ++nGroup) {
        if (CMOPFL_GroupPeriodes* pGroup = GetGroupPeriodes(nGroup))
            pGroup->ClearAll();
    }
}
