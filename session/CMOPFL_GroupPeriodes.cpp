#include "session/CMOPFL_GroupPeriodes.h"

#include "db/CMOTable.h"
#include "db/generated/ParametersSets.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "platform/base/CException.h"
#include "session/CMOPFL_Person.h"

IMPLEMENT_DYNCREATE(CMOPFL_GroupPeriodes, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOPFL_SubGroupPeriodes, CMorvexObj)

// --- CPeriodeInfo ------------------------------------------------------------------

void CPeriodeInfo::SetValue(int nKind, LPCTSTR lpszKey, int nValue)
{
    if (nKind >= 1 && nKind <= 3)
        m_values[nKind - 1].SetAt(lpszKey, nValue);
}

BOOL CPeriodeInfo::GetValue(int nKind, LPCTSTR lpszKey, int& nValue) const
{
    if (nKind < 1 || nKind > 3)
        return FALSE;
    return m_values[nKind - 1].Lookup(lpszKey, nValue);
}

const CPeriodeValueMap* CPeriodeInfo::GetValues(int nKind) const
{
    return nKind >= 1 && nKind <= 3 ? &m_values[nKind - 1] : nullptr;
}

// --- CMOPFL_GroupPeriodes ----------------------------------------------------------

CMOPFL_GroupPeriodes::CMOPFL_GroupPeriodes() : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED) {}

void CMOPFL_GroupPeriodes::Init(CMOInitInfo* pInfo)
{
    if (const auto* pRecord = dynamic_cast<const CMOII_PFL_GroupPeriodes*>(pInfo))
        m_nGroup = pRecord->m_nGroup;
    CMorvexObj::Init(pInfo);
}

void CMOPFL_GroupPeriodes::Load(int)
{
    DeleteAllChildren();
    const CMOPFL_Person* pPerson = CMOPFL_Person::FromNode(this);
    if (pPerson != nullptr && g_pMPA_PAMsToDeviceSet != nullptr) {
        const int nPersonGroup = pPerson->GetGroup();
        // An open error is shown in the set's own box and leaves no sub-groups.
        const int nRows = g_pMPA_PAMsToDeviceSet->OpenSql(
            "SELECT * FROM [PAMSTODEVICE] WHERE SUBDEVICETYPE = ?1 AND [GROUP] = ?2 ORDER BY SORT, SUBGROUP",
            {COleVariant(pPerson->m_strSubDeviceType.GetString()), COleVariant(static_cast<LONG>(nPersonGroup))});
        for (int i = 0; i < nRows && !g_pMPA_PAMsToDeviceSet->IsEOF(); ++i, g_pMPA_PAMsToDeviceSet->MoveNext()) {
            const int nGroup = g_pMPA_PAMsToDeviceSet->m_Group;
            const int nSubGroup = g_pMPA_PAMsToDeviceSet->m_SubGroup;
            CMOID_PFL_SubGroupPeriodes id(nGroup, nSubGroup);
            if (nGroup == 0 || FindDescendant(&id) != nullptr)
                continue;
            CString strName;
            strName.Format("SubGroupPeriodes %d", nSubGroup);
            CMorvexObj* pSubGroup = CreateObjectByTypeId(CMOPFL_SubGroupPeriodes::TypeId, strName);
            if (pSubGroup == nullptr)
                continue;
            InsertChild(pSubGroup, -1, TRUE);
            CMOII_PFL_SubGroupPeriodes info(nGroup, nSubGroup);
            pSubGroup->Init(&info);
            pSubGroup->Load(-1);
        }
    }
    SetModified(FALSE, TRUE, TRUE);
}

void CMOPFL_GroupPeriodes::Refresh(int, BOOL, BOOL) {}

int CMOPFL_GroupPeriodes::Save()
{
    return 1;
}

BOOL CMOPFL_GroupPeriodes::Matches(const CMOID* pId) const
{
    if (const auto* pKey = CMOID::As<CMOID_PFL_GroupPeriodes>(pId))
        return pKey->m_nGroup == m_nGroup;
    return CMorvexObj::Matches(pId);
}

int CMOPFL_GroupPeriodes::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (const auto* pFrom = dynamic_cast<const CMOPFL_GroupPeriodes*>(pSource))
        m_nGroup = pFrom->m_nGroup;
    return CMorvexObj::CopyValues(pSource, nIgnored);
}

void CMOPFL_GroupPeriodes::ClearAll()
{
    for (int i = 0; i < GetChildCount(); ++i) {
        if (auto* pSubGroup = dynamic_cast<CMOPFL_SubGroupPeriodes*>(ChildAt(i)))
            pSubGroup->Clear();
    }
}

SHORT CMOPFL_GroupPeriodes::GetMaxSubGroup() const
{
    SHORT nMax = -1;
    for (int i = 0; i < GetChildCount(); ++i) {
        const auto* pSubGroup = dynamic_cast<const CMOPFL_SubGroupPeriodes*>(ChildAt(i));
        if (pSubGroup != nullptr && pSubGroup->GetSubGroup() > nMax)
            nMax = static_cast<SHORT>(pSubGroup->GetSubGroup());
    }
    return nMax;
}

// --- CMOPFL_SubGroupPeriodes -------------------------------------------------------

CMOPFL_SubGroupPeriodes::CMOPFL_SubGroupPeriodes() : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    // Hash size 17: the few parameter keys a period carries.
    for (CPeriodeValueMap& map : m_values)
        map.InitHashTable(17);
}

CMOPFL_SubGroupPeriodes::~CMOPFL_SubGroupPeriodes()
{
    Clear();
}

void CMOPFL_SubGroupPeriodes::Init(CMOInitInfo* pInfo)
{
    if (const auto* pRecord = dynamic_cast<const CMOII_PFL_SubGroupPeriodes*>(pInfo)) {
        m_nGroup = pRecord->m_nGroup;
        m_nSubGroup = pRecord->m_nSubGroup;
    }
    CMorvexObj::Init(pInfo);
}

void CMOPFL_SubGroupPeriodes::Load(int)
{
    SetModified(FALSE, TRUE, TRUE);
}

void CMOPFL_SubGroupPeriodes::Refresh(int, BOOL, BOOL)
{
    Load(-1);
}

int CMOPFL_SubGroupPeriodes::Save()
{
    return 1;
}

BOOL CMOPFL_SubGroupPeriodes::Matches(const CMOID* pId) const
{
    if (const auto* pKey = CMOID::As<CMOID_PFL_SubGroupPeriodes>(pId))
        return pKey->m_nGroup == m_nGroup && pKey->m_nSubGroup == m_nSubGroup;
    return CMorvexObj::Matches(pId);
}

int CMOPFL_SubGroupPeriodes::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (const auto* pFrom = dynamic_cast<const CMOPFL_SubGroupPeriodes*>(pSource)) {
        m_nGroup = pFrom->m_nGroup;
        m_nSubGroup = pFrom->m_nSubGroup;
        m_nStartMark = pFrom->m_nStartMark;
        m_nMiddleMark = pFrom->m_nMiddleMark;
        m_nEndMark = pFrom->m_nEndMark;
        m_nPeriodeFlags = pFrom->m_nPeriodeFlags;
        m_nPeriodeCount = pFrom->m_nPeriodeCount;
        for (INT_PTR i = 0; i < pFrom->m_periodes.GetSize(); ++i) {
            const CPeriodeInfo* pPeriode = pFrom->m_periodes[i];
            m_periodes.Add(new CPeriodeInfo(pPeriode->m_nStart, pPeriode->m_nMiddle, pPeriode->m_nEnd));
        }
    }
    return CMorvexObj::CopyValues(pSource, nIgnored);
}

void CMOPFL_SubGroupPeriodes::SetMark(int nKind, int nSample)
{
    switch (nKind) {
    case MarkStart:
        m_nStartMark = nSample;
        m_nMiddleMark = CPeriodeInfo::NoMark;
        m_nEndMark = CPeriodeInfo::NoMark;
        break;
    case MarkMiddle:
        m_nMiddleMark = nSample;
        break;
    case MarkEnd:
        m_nEndMark = nSample;
        break;
    default:
        break;
    }
}

int CMOPFL_SubGroupPeriodes::GetMark(int nKind) const
{
    switch (nKind) {
    case MarkStart:
        return m_nStartMark;
    case MarkMiddle:
        return m_nMiddleMark;
    case MarkEnd:
        return m_nEndMark;
    default:
        return 0;
    }
}

CPeriodeInfo* CMOPFL_SubGroupPeriodes::AddPeriode(int nStart, int nMiddle, int nEnd)
{
    auto* pPeriode = new CPeriodeInfo(nStart, nMiddle, nEnd);
    for (int nKind = 1; nKind <= 3; ++nKind) {
        const CPeriodeValueMap& map = m_values[nKind - 1];
        for (const auto* pPair = map.PGetFirstAssoc(); pPair != nullptr; pPair = map.PGetNextAssoc(pPair))
            pPeriode->SetValue(nKind, pPair->key, pPair->value);
    }
    m_periodes.Add(pPeriode);
    ++m_nPeriodeCount;
    return pPeriode;
}

CPeriodeInfo* CMOPFL_SubGroupPeriodes::GetPeriode(int nIndex) const
{
    if (nIndex < -1)
        AfxThrowInvalidArgException();
    const INT_PTR nCount = m_periodes.GetSize();
    if (nCount == 0 || nIndex >= nCount)
        return nullptr;
    return nIndex == -1 ? m_periodes[nCount - 1] : m_periodes[nIndex];
}

int CMOPFL_SubGroupPeriodes::FindPeriodeAtSample(int nSample) const
{
    for (INT_PTR i = 0; i < m_periodes.GetSize(); ++i) {
        const CPeriodeInfo* pPeriode = m_periodes[i];
        if (pPeriode->m_nStart <= nSample && nSample <= pPeriode->m_nEnd)
            return static_cast<int>(i);
    }
    return -1;
}

void CMOPFL_SubGroupPeriodes::Clear()
{
    for (INT_PTR i = 0; i < m_periodes.GetSize(); ++i)
        delete m_periodes[i];
    m_periodes.RemoveAll();
    m_nPeriodeCount = 0;
}

CPeriodeValueMap* CMOPFL_SubGroupPeriodes::GetValueMap(int nKind)
{
    return nKind >= 1 && nKind <= 3 ? &m_values[nKind - 1] : nullptr;
}
