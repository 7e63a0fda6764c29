#pragma once
// What the trainings and the computer races have in common. Each is a
// collection holding one device object for a sub-device, read from the
// parameters database; the training sessions and the races take the
// components of their type (analysis modules, groups, subgroups, unit) from
// their family's components table.

#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMorvexObj.h"

#include "platform/base/CArray.h"

// Splits a comma list in order: items are kept as they are (no trimming),
// an empty item between two commas or before a leading comma is kept, a
// trailing comma adds none, and an empty text gives no item. The array is
// emptied first.
void SplitCommaList(const CString& text, CStringArray& items);

// Appends one child of nTypeId per row of the open set, from its current
// row to its end, named after the Name column and initialised with the info
// makeInfo(set) gives; stops at the first the registry cannot make. The
// children are not loaded here: each re-runs the query of the shared set
// this walks, so LoadDescendantsOfType loads them once the walk is done.
template <class Set, class MakeInfo>
void InsertChildPerRow(CMorvexObj& parent, Set& set, int nTypeId, MakeInfo makeInfo)
{
    for (; !set.IsEOF(); set.MoveNext()) {
        CMorvexObj* pChild = CreateObjectByTypeId(nTypeId, set.m_Name);
        if (pChild == nullptr)
            break;
        parent.InsertChild(pChild, -1, TRUE);
        auto info = makeInfo(set);
        pChild->Init(&info);
    }
}

// Loads every descendant of one type id in tree order.
void LoadDescendantsOfType(CMorvexObj& parent, int nTypeId);

class CMOMVX_PreparedItems : public CMorvexObj {
    DECLARE_DYNAMIC(CMOMVX_PreparedItems)

public:
    // Frozen (the collection is never marked modified), then initialised.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Only clears the modified marks; LoadForSubDevice fills the collection.
    void Load(int nFlags) override;

    // Replaces the contents with one device object, named after the
    // sub-device, holding that sub-device's items; refills the
    // configuration tree.
    void LoadForSubDevice(LPCTSTR lpszSubDeviceType);

protected:
    CMOMVX_PreparedItems(int nTypeId, int nDeviceTypeId);

    // Initialises a new device object with the family's init info.
    virtual void InitDevice(CMorvexObj& device, LPCTSTR lpszSubDeviceType) = 0;

private:
    int m_nDeviceTypeId;
};

// The device object of a collection: the items of one sub-device type.
class CMOMVX_PreparedItemsDevice : public CMorvexObj {
    DECLARE_DYNAMIC(CMOMVX_PreparedItemsDevice)

public:
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    // The sub-device type comes along only from a source of this object's
    // class.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    CString m_strSubDeviceType;

protected:
    explicit CMOMVX_PreparedItemsDevice(int nTypeId);

    // Info and ID are the family's init-info and identifier classes; both
    // carry the sub-device type as m_strDeviceName.
    template <class Info>
    void InitSubDevice(CMOInitInfo* pInfo)
    {
        if (auto* pDevice = dynamic_cast<Info*>(pInfo))
            m_strSubDeviceType = pDevice->m_strDeviceName;
        CMorvexObj::Init(pInfo);
    }
    template <class ID>
    BOOL MatchesSubDevice(const CMOID* pId) const
    {
        if (const auto* pDevice = CMOID::As<ID>(pId))
            return pDevice->m_strDeviceName.CompareNoCase(m_strSubDeviceType) == 0;
        return CMorvexObj::Matches(pId);
    }
};

// A training session or a computer race: an item of a sub-device whose type
// brings its components.
class CMOMVX_ComponentItem : public CMorvexObj {
    DECLARE_DYNAMIC(CMOMVX_ComponentItem)

public:
    // The row's Name column; the object name is only the tree caption.
    CString m_strRecordName;
    CString m_strSubDeviceType;
    CString m_strAnalyseModulesList;
    CString m_strGroupsList;
    CString m_strSubGroupsList;
    CString m_strUnit;
    double m_dValue = 0.0;
    // The three lists split at their commas (SplitCommaList).
    CStringArray m_analyseModules;
    CStringArray m_groups;
    CStringArray m_subGroups;
    // Filled and owned by the users of the item; only copied here.
    CPtrArray m_modules;

protected:
    explicit CMOMVX_ComponentItem(int nTypeId);

    // The three lists and the unit of a components row, the lists split;
    // without a row they all become empty, so an item never keeps the
    // components of a type it no longer has.
    template <class Row>
    void TakeComponents(const Row* pRow)
    {
        if (pRow != nullptr)
            SetComponents(pRow->m_AnalyseModulesList, pRow->m_GroupsList, pRow->m_SubGroupsList, pRow->m_Unit);
        else
            SetComponents(CString(), CString(), CString(), CString());
    }

    // The base rows, then ID, name, sub-device type, type, type name, the
    // lists, unit and value; the caller adds its own and expands.
    void AddItemRows(CMFCPropertyGridCtrl* pGrid, int nId, const CString& strType, const CString& strTypeName,
                     LPCTSTR lpszModulesCaption);
    // Every member of this class, from another item.
    void CopyItemValues(const CMOMVX_ComponentItem& source);

private:
    void SetComponents(const CString& strModules, const CString& strGroups, const CString& strSubGroups,
                       const CString& strUnit);
};
