#pragma once
// One row of a fixed program table (levels, unit systems, working modes,
// software packages) mirrored in the configuration tree: the row's number
// and key. The tables differ only in their row type, identifier class and
// grid captions, so those are all a subclass gives.

#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMorvexObj.h"

class CMOMVX_TableRow : public CMorvexObj {
    DECLARE_DYNAMIC(CMOMVX_TableRow)
public:
    // Number and key come along only from a source of this object's class.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    // Name, number and key, under the subclass's captions.
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;

    int GetNumber() const { return m_nNumber; }
    CString GetKey() const { return m_strKey; }

    // A new T named lpszName, initialised, loaded from pRow and appended to
    // parent; null when the registry makes no T for its type id.
    template <class T, class Row>
    static T* AppendNew(CMorvexObj& parent, LPCTSTR lpszName, const Row* pRow)
    {
        CMorvexObj* pObject = CreateObjectByTypeId(T::kTypeId, lpszName);
        T* pTableRow = dynamic_cast<T*>(pObject);
        if (pTableRow == nullptr) {
            delete pObject;
            return nullptr;
        }
        pTableRow->Init();
        pTableRow->LoadFromRecord(pRow);
        parent.InsertChild(pTableRow, -1, TRUE);
        return pTableRow;
    }

protected:
    CMOMVX_TableRow(int nTypeId, LPCTSTR lpszNumberCaption, LPCTSTR lpszKeyCaption);

    void SetRow(int nNumber, LPCTSTR lpszKey);

    // ID is the subclass's identifier class (m_nId, m_strName): equal
    // number unless it is -1, or equal key, any case, unless it is empty.
    template <class ID>
    BOOL MatchesRow(const CMOID* pId) const
    {
        if (const auto* pRowId = CMOID::As<ID>(pId); pRowId != nullptr && MatchesKeys(pRowId->m_nId, pRowId->m_strName))
            return TRUE;
        return CMorvexObj::Matches(pId);
    }

private:
    BOOL MatchesKeys(int nNumber, const CString& strKey) const;

    int m_nNumber = -1;
    CString m_strKey;
    LPCTSTR m_lpszNumberCaption;
    LPCTSTR m_lpszKeyCaption;
};
