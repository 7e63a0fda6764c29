#pragma once
// The list behind the parameter graphs and the parameter XY plots: the
// definitions of one personal file, loaded per person from the file's
// sub-device type and the person's group, and the groups that load met.

#include "model/BroadcastUpdate.h"
#include "platform/base/CArray.h"
#include "platform/base/CException.h"
#include "platform/base/CString.h"
#include "session/CMOPFL.h"

#include <memory>
#include <vector>

class CMorvexRecordSet;

// The groups of the file's persons, in tree order; none without a file.
std::vector<int> CollectPFLPersonGroups(const CMOPFL* pFile);
// The rows of the table for the sub-device type and group, ordered by ID:
// the row count, -1 after a database error (reported by the set).
int OpenDefinitionRows(CMorvexRecordSet& set, LPCTSTR lpszTable, const CString& strSubDeviceType, int nGroup);
// One finding on the program's error list for a row left out.
void ReportUnreadableDefinition(int nSourceId, LPCTSTR lpszKind, const CString& strName, int nId);

template <class TDefinition>
class CAMDefinitionList {
public:
    CAMDefinitionList() = default;
    virtual ~CAMDefinitionList() = default;
    CAMDefinitionList(const CAMDefinitionList&) = delete;
    CAMDefinitionList& operator=(const CAMDefinitionList&) = delete;

    // Replaces the list by the definitions that apply to the file.
    virtual void Load(const CMOPFL* pFile) = 0;

    // What a page does with a broadcast: loads again after its editor's
    // code or a change of analysis mode. TRUE when it loaded.
    BOOL ReloadOnUpdate(int nCode, const CMOPFL* pFile)
    {
        if (nCode != GetEditedUpdateCode() && nCode != UPD_ANALYSIS_MODE_CHANGED)
            return FALSE;
        Load(pFile);
        return TRUE;
    }

    void Clear() { m_definitions.clear(); }
    // The list owns the definition from now on.
    void Add(TDefinition* pDefinition)
    {
        if (pDefinition != nullptr)
            m_definitions.emplace_back(pDefinition);
    }
    // Deletes the definition; FALSE, and nothing deleted, when it is not listed.
    BOOL Remove(TDefinition* pDefinition)
    {
        for (auto it = m_definitions.begin(); it != m_definitions.end(); ++it) {
            if (it->get() == pDefinition) {
                m_definitions.erase(it);
                return TRUE;
            }
        }
        return FALSE;
    }
    // -1 for an empty list.
    int GetMaxId() const
    {
        int nMax = -1;
        for (const auto& pDefinition : m_definitions)
            nMax = pDefinition->m_nID > nMax ? pDefinition->m_nID : nMax;
        return nMax;
    }

    int GetCount() const { return static_cast<int>(m_definitions.size()); }
    // Null outside [0, GetCount()).
    TDefinition* GetAt(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetCount() ? m_definitions[static_cast<size_t>(nIndex)].get() : nullptr;
    }

    // The person groups of the last load, one per person; -1 outside.
    int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
    int GetGroupAt(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetGroupCount() ? m_groups[static_cast<size_t>(nIndex)] : -1;
    }

protected:
    virtual int GetEditedUpdateCode() const = 0;

    // Per person, one query; per row, fnRow(set, definition, bytes) fills a
    // new definition, reading its module blob through the bytes. A blob
    // that cannot be read leaves that row out and is reported; the other
    // rows load.
    template <class TSet, class FnRow>
    void LoadRows(const CMOPFL* pFile, TSet* pSet, LPCTSTR lpszTable, int nSourceId, LPCTSTR lpszKind, FnRow fnRow)
    {
        m_groups.clear();
        Clear();
        if (pFile == nullptr)
            return;
        const CString strSubDeviceType = pFile->GetSubDeviceType();
        for (const int nGroup : CollectPFLPersonGroups(pFile)) {
            m_groups.push_back(nGroup);
            if (pSet == nullptr || OpenDefinitionRows(*pSet, lpszTable, strSubDeviceType, nGroup) < 1)
                continue;
            for (; !pSet->IsEOF(); pSet->MoveNext()) {
                auto pDefinition = std::make_unique<TDefinition>();
                try {
                    fnRow(*pSet, *pDefinition, m_ModulesBytes);
                } catch (CArchiveException* e) {
                    e->Delete();
                    ReportUnreadableDefinition(nSourceId, lpszKind, pDefinition->m_strName, pDefinition->m_nID);
                    continue;
                }
                m_definitions.push_back(std::move(pDefinition));
            }
        }
    }

    // The module blob of the row being read.
    CByteArray m_ModulesBytes;
    std::vector<std::unique_ptr<TDefinition>> m_definitions;
    std::vector<int> m_groups;
};
