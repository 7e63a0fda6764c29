#pragma once
// What the lists below a personal-file person or session (sessions,
// signals, intervals, videos) share: the group they are keyed by, taken
// from their own init record, matched by their own key class and shown in
// the inspector, and the save that replaces the list's rows.
//
// It has no runtime class of its own: every list keeps CMorvexObj as its
// runtime parent, so the class registry and IsKindOf see what they saw.

#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMorvexObj.h"
#include "config/properties/ConfigurationGridRows.h"
#include "platform/base/CString.h"

#include <initializer_list>

class CDaoDatabase;
class CDaoRecordset;

// The non-template part of CMOPFL_GroupList::SaveReplacingRows.
int SavePFLListReplacingRows(CMorvexObj& list, CDaoDatabase& database, std::initializer_list<CDaoRecordset*> sets,
                             std::initializer_list<CString> deletes);

// TInfo: the list's init record (m_nGroup); TKey: its identifier (m_nNumber).
template <class TInfo, class TKey>
class CMOPFL_GroupList : public CMorvexObj {
public:
    void Init(CMOInitInfo* pInfo = nullptr) override
    {
        if (const auto* pRecord = dynamic_cast<const TInfo*>(pInfo))
            m_nGroup = pRecord->m_nGroup;
        CMorvexObj::Init(pInfo);
    }
    BOOL Matches(const CMOID* pId) const override
    {
        if (const auto* pKey = CMOID::As<TKey>(pId))
            return pKey->m_nNumber == m_nGroup;
        return CMorvexObj::Matches(pId);
    }
    // The base rows and "Group".
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override
    {
        CMorvexObj::FillPropertyGrid(pGrid);
        AddConfigurationNumberRow(pGrid, "Group", m_nGroup);
        ExpandConfigurationRows(pGrid);
        return TRUE;
    }
    // The group comes along only from a list of the same kind.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override
    {
        if (const auto* pList = dynamic_cast<const CMOPFL_GroupList*>(pSource))
            m_nGroup = pList->m_nGroup;
        return CMorvexObj::CopyValues(pSource, nIgnored);
    }

    int m_nGroup = -1;

protected:
    CMOPFL_GroupList(int nTypeId, LPCTSTR lpszName, WORD wStyle) : CMorvexObj(nTypeId, lpszName, wStyle) {}

    // In one save transaction of the person: closes the open sets (the
    // children write their rows again through them, which then start on
    // their whole tables), runs the deletes on the database, then saves the
    // children. The deletes and the rows that replace them stand or fall
    // together; a failed delete throws and so stops the save.
    int SaveReplacingRows(CDaoDatabase& database, std::initializer_list<CDaoRecordset*> sets,
                          std::initializer_list<CString> deletes)
    {
        return SavePFLListReplacingRows(*this, database, sets, deletes);
    }
};
