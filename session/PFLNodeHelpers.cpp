#include "session/PFLNodeHelpers.h"

#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "platform/base/CProgressBar.h"
#include "platform/dao/CDaoRecordset.h"
#include "session/CMOPFL.h"
#include "session/CMOPerson.h"

namespace {

template <class T>
BOOL Take(T& target, const T& value)
{
    if (target == value)
        return FALSE;
    target = value;
    return TRUE;
}

constexpr int SessionTypeId = 3660;

// Kinds of CMOValueRow.
constexpr int GroupRowKind = 8;
constexpr int TextRowKind = 11;

} // namespace

BOOL TakePFLText(CString& target, const void* pValue)
{
    return Take(target, *static_cast<const CString*>(pValue));
}

BOOL TakePFLInt(int& target, const void* pValue)
{
    return Take(target, *static_cast<const int*>(pValue));
}

BOOL TakePFLShort(short& target, const void* pValue)
{
    return Take(target, static_cast<short>(*static_cast<const int*>(pValue)));
}

BOOL TakePFLDate(COleDateTime& target, const void* pValue)
{
    const COleDateTime& value = *static_cast<const COleDateTime*>(pValue);
    if (target.m_dt == value.m_dt && target.GetStatus() == value.GetStatus())
        return FALSE;
    target = value;
    return TRUE;
}

std::vector<CString> SplitPFLComponentList(const CString& strList)
{
    std::vector<CString> tokens;
    CString strRest = strList;
    while (!strRest.IsEmpty()) {
        CString strToken;
        const int nComma = strRest.Find(',');
        if (nComma < 0) {
            strToken = strRest;
            strRest.Empty();
        } else {
            strToken = strRest.Left(nComma);
            strRest = strRest.Mid(nComma + 1);
        }
        if (strToken.CompareNoCase("CD_NONE") == 0)
            continue;
        tokens.push_back(strToken);
    }
    return tokens;
}

BOOL PFLSetOnRow(const CDaoRecordset* pSet)
{
    return pSet != nullptr && pSet->IsOpen() && !pSet->IsEOF() && !pSet->IsBOF();
}

const CMOSession* PFLSessionOf(const CMorvexObj* pNode)
{
    const CMOID sessionId(SessionTypeId, 0);
    return dynamic_cast<const CMOSession*>(pNode->FindAncestor(&sessionId));
}

void StepPFLSaveProgress(const CMorvexObj* pNode, const CString& strText)
{
    for (const CMorvexObj* p = pNode->GetParent(); p != nullptr; p = p->GetParent()) {
        const auto* pFile = dynamic_cast<const CMOPFL*>(p);
        if (pFile == nullptr)
            continue;
        if (CProgressBar* pProgress = pFile->GetSaveProgressBar()) {
            pProgress->SetText(strText);
            pProgress->StepIt();
        }
        return;
    }
}

CMorvexObj* AppendPFLChild(CMorvexObj& parent, int nTypeId, LPCTSTR lpszName, CMOInitInfo* pInfo)
{
    CMorvexObj* pChild = CreateObjectByTypeId(nTypeId, lpszName);
    if (pChild == nullptr)
        return nullptr;
    parent.InsertChild(pChild, -1, TRUE);
    pChild->Init(pInfo);
    return pChild;
}

void AddPFLReadOnlyRow(CMOPropertyGridAccess& access, CMFCPropertyGridCtrl* pGrid, LPCTSTR lpszCaption,
                       const CString& value, CMFCPropertyGridProperty* pParent)
{
    CMOValueRow row;
    row.nKind = TextRowKind;
    row.strName = lpszCaption;
    row.pValue = &value;
    row.pParent = pParent;
    row.bReadOnly = TRUE;
    access.AddValueProperty(pGrid, row);
}

CMFCPropertyGridProperty* AddPFLGroupRow(CMOPropertyGridAccess& access, CMFCPropertyGridCtrl* pGrid,
                                         const CString& caption, CMFCPropertyGridProperty* pParent)
{
    CMOValueRow row;
    row.nKind = GroupRowKind;
    row.strName = caption;
    row.pParent = pParent;
    return access.AddValueProperty(pGrid, row);
}
