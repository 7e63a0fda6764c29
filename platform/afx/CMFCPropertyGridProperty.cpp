/*
 * Implements the rows of a property grid as a tree, where a row owns its sub-items and holds a
 * variant value beside the original one. OnEdit builds a text edit over the value column, with a
 * hidden combo or a spin control if the row's flags ask for them. OnUpdateValue reads that edit's
 * text back through TextToVar and tells the grid when the text differs, and OnEndEdit tears the
 * editors down without storing anything. FormatProperty and TextToVar are the two directions
 * between value and text. The colour and font rows keep their real value in fields of their own,
 * with the variant as a copy, and edit it through a dialog.
 */
#include "platform/afx/CMFCPropertyGridProperty.h"

#include "platform/afx/AfxMsgMap.h"
#include "platform/afx/CColorDialog.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/CEdit.h"
#include "platform/afx/CFontDialog.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CSpinButtonCtrl.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMFCPropertyGridProperty, CObject)
IMPLEMENT_DYNAMIC(CMFCPropertyGridColorProperty, CMFCPropertyGridProperty)
IMPLEMENT_DYNAMIC(CMFCPropertyGridFontProperty, CMFCPropertyGridProperty)

namespace {

// Pixels left free on both sides of drawn text. The in-place edit starts at the same offset, so
// the text hardly shifts when editing begins.
constexpr int kTextMargin = 3;

// The drop-down of an option row: its choices come back to the row itself,
// so the grid needs no command routing for them.
class CPropertyCombo : public CComboBox {
public:
    explicit CPropertyCombo(CMFCPropertyGridProperty* pProp) : m_pProp(pProp) {}

protected:
    afx_msg void OnSelEndOk() { m_pProp->OnSelectCombo(); }
    afx_msg void OnCloseUp() { m_pProp->OnCloseCombo(); }
    DECLARE_MESSAGE_MAP()

private:
    // Plain back pointer, not owned. The row destroys its combo in DestroyEditors, which its
    // destructor also calls, so the row outlives the combo.
    CMFCPropertyGridProperty* m_pProp;
};

// A combo box sends its notifications to its parent, here the grid. Reflection hands them back to
// the combo, which passes them to its row.
BEGIN_MESSAGE_MAP(CPropertyCombo, CComboBox)
    ON_CONTROL_REFLECT(CBN_SELENDOK, &CPropertyCombo::OnSelEndOk)
    ON_CONTROL_REFLECT(CBN_CLOSEUP, &CPropertyCombo::OnCloseUp)
END_MESSAGE_MAP()

void DestroyAndDelete(CWnd*& pWnd)
{
    if (pWnd == nullptr)
        return;
    // The window goes while the whole C++ object still exists, so messages sent during its
    // destruction still find their handlers.
    if (pWnd->GetSafeHwnd() != nullptr)
        pWnd->DestroyWindow();
    delete pWnd;
    pWnd = nullptr;
}

}  // namespace

// ---- Construction ----

CMFCPropertyGridProperty::CMFCPropertyGridProperty(const CString& strGroupName, DWORD_PTR dwData,
                                                   BOOL bIsValueList)
    : m_strName(strGroupName), m_dwData(dwData), m_bGroup(TRUE), m_bIsValueList(bIsValueList)
{
    Init();
}

// The value is stored twice, as current and as original, so a new row counts as unchanged. Null
// text pointers become empty strings.
CMFCPropertyGridProperty::CMFCPropertyGridProperty(const CString& strName, const COleVariant& varValue,
                                                   LPCTSTR lpszDescr, DWORD_PTR dwData, LPCTSTR lpszEditMask,
                                                   LPCTSTR lpszEditTemplate, LPCTSTR lpszValidChars)
    : m_strName(strName), m_strDescr(lpszDescr != nullptr ? lpszDescr : ""),
      m_strEditMask(lpszEditMask != nullptr ? lpszEditMask : ""),
      m_strEditTempl(lpszEditTemplate != nullptr ? lpszEditTemplate : ""),
      m_strValidChars(lpszValidChars != nullptr ? lpszValidChars : ""), m_varValue(varValue),
      m_varValueOrig(varValue), m_dwData(dwData)
{
    Init();
}

void CMFCPropertyGridProperty::Init()
{
    // Booleans choose from the grid's two texts, filled when editing starts.
    if (m_varValue.vt == VT_BOOL)
        m_dwFlags = AFX_PROP_HAS_LIST;
}

CMFCPropertyGridProperty::~CMFCPropertyGridProperty()
{
    // Editors go first: the combo holds a pointer to this row and could still call into it.
    DestroyEditors();
    // Sub-items are owned, so deleting a row deletes its whole subtree. GetNext moves pos on
    // before the item it returns is deleted.
    for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != nullptr;)
        delete m_lstSubItems.GetNext(pos);
    m_lstSubItems.RemoveAll();
}

// Destroying a window can send focus or close messages back into this row. The combo and spin
// fields are therefore cleared before any window goes, so a handler that runs meanwhile finds null
// there and returns early.
void CMFCPropertyGridProperty::DestroyEditors()
{
    CWnd* pSpin = m_pWndSpin;
    CWnd* pCombo = m_pWndCombo;
    m_pWndSpin = nullptr;
    m_pWndCombo = nullptr;
    // When the combo itself serves as the in-place editor, both fields hold one pointer. Clearing
    // this one keeps the object from being deleted twice.
    if (pCombo == m_pWndInPlace)
        m_pWndInPlace = nullptr;
    // The spin goes before the edit, because the edit is its buddy window.
    DestroyAndDelete(pSpin);
    DestroyAndDelete(pCombo);
    DestroyAndDelete(m_pWndInPlace);
}

// ---- Options ----

BOOL CMFCPropertyGridProperty::AddOption(LPCTSTR lpszOption, DWORD_PTR dwData, BOOL bInsertUnique)
{
    // Duplicates are refused only on request. Otherwise the same text may be listed twice, and
    // searches by text find the first one.
    if (bInsertUnique && m_lstOptions.Find(lpszOption) != nullptr)
        return FALSE;
    // Texts and data are parallel: entry n of the list belongs to entry n of the array, so both
    // must grow and shrink together.
    m_lstOptions.AddTail(lpszOption);
    m_arOptionData.Add(dwData);
    // This assignment replaces the whole flag word rather than adding to it, so spin or button
    // flags set earlier do not survive. EnableSpinControl has to come after the options.
    m_dwFlags = AFX_PROP_HAS_LIST;
    return TRUE;
}

void CMFCPropertyGridProperty::RemoveAllOptions()
{
    m_lstOptions.RemoveAll();
    m_arOptionData.RemoveAll();
    m_dwFlags = 0;
}

int CMFCPropertyGridProperty::GetOptionCount() const
{
    return static_cast<int>(m_lstOptions.GetCount());
}

// The returned pointer refers to the string inside the list, so it is good only until the options
// are changed. An index outside 0 to count - 1 gives null.
LPCTSTR CMFCPropertyGridProperty::GetOption(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetOptionCount())
        return nullptr;
    POSITION pos = m_lstOptions.FindIndex(nIndex);
    return pos != nullptr ? static_cast<LPCTSTR>(m_lstOptions.GetAt(pos)) : nullptr;
}

DWORD_PTR CMFCPropertyGridProperty::GetOptionData(int nIndex) const
{
    // An index out of range gives 0, which a caller cannot tell from an option stored with data 0.
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arOptionData.GetSize()))
        return 0;
    return m_arOptionData[nIndex];
}

// Finds the option by text, not by a stored index. An open editor's text takes precedence over the
// stored value, so a choice not yet committed is reported too. With options "A" and "B" and the
// text "B" the result is 1; text that matches no option gives -1.
int CMFCPropertyGridProperty::GetSelectedOption() const
{
    CString strText = const_cast<CMFCPropertyGridProperty*>(this)->FormatProperty();
    if (m_pWndInPlace != nullptr && m_pWndInPlace->GetSafeHwnd() != nullptr)
        m_pWndInPlace->GetWindowText(strText);
    int i = 0;
    for (POSITION pos = m_lstOptions.GetHeadPosition(); pos != nullptr; ++i)
        if (m_lstOptions.GetNext(pos) == strText)
            return i;
    return -1;
}

CString CMFCPropertyGridProperty::FormatOption(int nIndex)
{
    LPCTSTR lpsz = GetOption(nIndex);
    return lpsz != nullptr ? CString(lpsz) : CString();
}

// ---- Sub-items ----

BOOL CMFCPropertyGridProperty::IsAncestorOrSelf(const CMFCPropertyGridProperty* pProp) const
{
    // Walks up from pProp, so the cost is its depth and not the size of this subtree. A null pProp
    // gives FALSE.
    for (const CMFCPropertyGridProperty* p = pProp; p != nullptr; p = p->m_pParent)
        if (p == this)
            return TRUE;
    return FALSE;
}

// Hangs pProp, with any subtree it has, under this group. On TRUE this row owns it and will delete
// it; on FALSE nothing has changed and the caller still owns it.
BOOL CMFCPropertyGridProperty::AddSubItem(CMFCPropertyGridProperty* pProp, BOOL bRedraw)
{
    if (pProp == nullptr || !m_bGroup)
        return FALSE;
    if (m_pWndList != nullptr) {
        // A row may appear once in the whole grid, since two parents would both delete it. This
        // searches every top-level tree, not just this one.
        for (CMFCPropertyGridProperty* pTop : m_pWndList->m_lstProps)
            if (pTop == pProp || pTop->IsSubItem(pProp))
                return FALSE;
    }
    // Not yet in a grid: the tree this group belongs to must not hold it.
    const CMFCPropertyGridProperty* pRoot = this;
    while (pRoot->m_pParent != nullptr)
        pRoot = pRoot->m_pParent;
    // The last test refuses a row that is this group or lies above it. If A holds B, adding A to B
    // would close a loop, and the recursive walks would not end.
    if (pRoot == pProp || pRoot->IsSubItem(pProp) || pProp->IsAncestorOrSelf(this))
        return FALSE;

    pProp->m_pParent = this;
    m_lstSubItems.AddTail(pProp);
    // Passes the grid down through the whole subtree, so a branch built before it was attached
    // gets its grid pointer as well.
    pProp->SetOwnerList(m_pWndList);
    // This does not lay the grid out. Redraw returns at once while the new row's rectangle is
    // empty, so the row needs a layout pass before it shows.
    if (bRedraw)
        pProp->Redraw();
    return TRUE;
}

// Looks among the direct children first, then depth first below them. A null pProp or one that is
// not in the subtree ends in FALSE.
BOOL CMFCPropertyGridProperty::RemoveSubItem(CMFCPropertyGridProperty*& pProp, BOOL bDelete)
{
    POSITION pos = pProp != nullptr ? m_lstSubItems.Find(pProp) : nullptr;
    if (pos == nullptr) {
        for (POSITION p = m_lstSubItems.GetHeadPosition(); p != nullptr;) {
            CMFCPropertyGridProperty* pSub = m_lstSubItems.GetNext(p);
            // pProp is passed on by reference, so the level that deletes the row also sets the
            // caller's pointer to null.
            if (pSub->RemoveSubItem(pProp, bDelete))
                return TRUE;
        }
        return FALSE;
    }
    if (m_pWndList != nullptr) {
        CMFCPropertyGridProperty* pSel = m_pWndList->m_pSel;
        // The selection may be the removed row or anything below it. Editing is ended while the
        // row still exists, and m_pSel is cleared so that the grid does not keep a pointer to a
        // deleted row.
        if (pSel != nullptr && pProp->IsAncestorOrSelf(pSel)) {
            m_pWndList->EndEditItem(FALSE);
            m_pWndList->m_pSel = nullptr;
        }
    }
    m_lstSubItems.RemoveAt(pos);
    pProp->m_pParent = nullptr;
    if (bDelete) {
        delete pProp;
        pProp = nullptr;
    } else {
        // A row that is kept now belongs to the caller, and its whole subtree forgets the grid.
        pProp->SetOwnerList(nullptr);
    }
    return TRUE;
}

CMFCPropertyGridProperty* CMFCPropertyGridProperty::GetSubItem(int nIndex) const
{
    // The range check also guarantees that FindIndex returns a valid position for GetAt.
    if (nIndex < 0 || nIndex >= GetSubItemsCount())
        return nullptr;
    return m_lstSubItems.GetAt(m_lstSubItems.FindIndex(nIndex));
}

// Searches all depths but does not count the row itself, which is why AddSubItem tests for
// equality separately.
BOOL CMFCPropertyGridProperty::IsSubItem(CMFCPropertyGridProperty* pProp) const
{
    for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != nullptr;) {
        CMFCPropertyGridProperty* pSub = m_lstSubItems.GetNext(pos);
        if (pSub == pProp || pSub->IsSubItem(pProp))
            return TRUE;
    }
    return FALSE;
}

// Depth first: a child is tested before its own sub-items, and these before the next child. With
// duplicate data the first in that order wins. The row the call is made on is not tested.
CMFCPropertyGridProperty* CMFCPropertyGridProperty::FindSubItemByData(DWORD_PTR dwData) const
{
    for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != nullptr;) {
        CMFCPropertyGridProperty* pSub = m_lstSubItems.GetNext(pos);
        if (pSub->m_dwData == dwData)
            return pSub;
        if (CMFCPropertyGridProperty* pFound = pSub->FindSubItemByData(dwData))
            return pFound;
    }
    return nullptr;
}

void CMFCPropertyGridProperty::SetOwnerList(CMFCPropertyGridCtrl* pWndList)
{
    m_pWndList = pWndList;
    for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != nullptr;)
        m_lstSubItems.GetNext(pos)->SetOwnerList(pWndList);
}

// ---- State ----

BOOL CMFCPropertyGridProperty::IsParentExpanded() const
{
    // One collapsed ancestor anywhere above is enough for FALSE. The row's own state does not
    // matter, and a top-level row gives TRUE.
    for (const CMFCPropertyGridProperty* p = m_pParent; p != nullptr; p = p->m_pParent)
        if (!p->m_bExpanded)
            return FALSE;
    return TRUE;
}

BOOL CMFCPropertyGridProperty::IsSelected() const
{
    return m_pWndList != nullptr && m_pWndList->m_pSel == this;
}

int CMFCPropertyGridProperty::GetHierarchyLevel() const
{
    // A top-level row is level 0. HitTest multiplies this by the row height to find the indent.
    int nLevel = 0;
    for (const CMFCPropertyGridProperty* p = m_pParent; p != nullptr; p = p->m_pParent)
        ++nLevel;
    return nLevel;
}

// Counts the rows shown below this one, without itself. An expanded group with three children, one
// of them an expanded group with two, gives 3 + 2 = 5. Unless hidden rows are included, a hidden
// child takes its whole subtree out of the count.
int CMFCPropertyGridProperty::GetExpandedSubItems(BOOL bIncludeHidden) const
{
    if (!m_bExpanded)
        return 0;
    int nCount = 0;
    for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != nullptr;) {
        const CMFCPropertyGridProperty* pSub = m_lstSubItems.GetNext(pos);
        if (bIncludeHidden || pSub->m_bIsVisible)
            nCount += 1 + pSub->GetExpandedSubItems(bIncludeHidden);
    }
    return nCount;
}

void CMFCPropertyGridProperty::Expand(BOOL bExpand)
{
    // Without sub-items no row appears or disappears, so the state is noted and the layout is left
    // alone.
    if (m_bExpanded == bExpand || m_lstSubItems.IsEmpty()) {
        m_bExpanded = bExpand;
        return;
    }
    m_bExpanded = bExpand;
    if (m_pWndList != nullptr && m_pWndList->GetSafeHwnd() != nullptr) {
        m_pWndList->AdjustLayout();
        m_pWndList->Invalidate();
    }
}

void CMFCPropertyGridProperty::Enable(BOOL bEnable)
{
    if (m_bEnabled == bEnable)
        return;
    m_bEnabled = bEnable;
    Redraw();
}

void CMFCPropertyGridProperty::AllowEdit(BOOL bAllow)
{
    // An editor that is already open keeps its style, because CreateInPlaceEdit reads this flag
    // when it creates the window. PushChar looks at it on each key.
    m_bAllowEdit = bAllow;
}

void CMFCPropertyGridProperty::Show(BOOL bShow, BOOL bAdjustLayout)
{
    if (m_bIsVisible == bShow)
        return;
    m_bIsVisible = bShow;
    // With bAdjustLayout FALSE just the flag changes. A caller that shows or hides many rows can
    // then lay the grid out once at the end.
    if (bAdjustLayout && m_pWndList != nullptr && m_pWndList->GetSafeHwnd() != nullptr) {
        m_pWndList->AdjustLayout();
        m_pWndList->Invalidate();
    }
}

void CMFCPropertyGridProperty::SetModifiedFlag()
{
    // The flag is worked out afresh rather than set, so typing the original value again removes
    // the modified mark.
    const BOOL bModified = IsValueChanged();
    if (m_bIsModified == bModified)
        return;
    m_bIsModified = bModified;
    if (m_pWndList != nullptr && m_pWndList->IsMarkModifiedProperties())
        Redraw();
}

void CMFCPropertyGridProperty::SetName(LPCTSTR lpszName, BOOL bRedraw)
{
    m_strName = lpszName != nullptr ? lpszName : "";
    if (bRedraw)
        Redraw();
}

BOOL CMFCPropertyGridProperty::IsVariantEqual(const COleVariant& a, const COleVariant& b)
{
    return a == b;
}

// Sets the value from code and does not call OnPropertyChanged. A row whose variant is still
// VT_EMPTY takes any type and is bound to it from then on; a VT_I4 row refuses even a VT_I2.
void CMFCPropertyGridProperty::SetValue(const COleVariant& varValue)
{
    // A row keeps its type: a value of another type is refused.
    if (m_varValue.vt != VT_EMPTY && m_varValue.vt != varValue.vt)
        return;
    m_varValue = varValue;
    Redraw();
    // An open edit must follow, or the next OnUpdateValue would write its old text back over the
    // new value.
    if (m_pWndInPlace != nullptr && m_pWndInPlace->GetSafeHwnd() != nullptr && m_pWndCombo != m_pWndInPlace)
        m_pWndInPlace->SetWindowText(FormatProperty());
}

void CMFCPropertyGridProperty::SetOriginalValue(const COleVariant& varValue)
{
    // The same type rule as in SetValue. The modified flag is not worked out again here; that
    // takes a call to SetModifiedFlag.
    if (m_varValueOrig.vt != VT_EMPTY && m_varValueOrig.vt != varValue.vt)
        return;
    m_varValueOrig = varValue;
}

void CMFCPropertyGridProperty::ResetOriginalValue()
{
    // Clears the mark directly, without going through SetModifiedFlag, then restores the value and
    // does the same for each sub-item.
    m_bIsModified = FALSE;
    SetValue(m_varValueOrig);
    for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != nullptr;)
        m_lstSubItems.GetNext(pos)->ResetOriginalValue();
}

BOOL CMFCPropertyGridProperty::IsValueChanged() const
{
    // A plain group has no value of its own to compare.
    if (m_bGroup && !m_bIsValueList)
        return FALSE;
    return IsVariantEqual(m_varValue, m_varValueOrig) ? FALSE : TRUE;
}

void CMFCPropertyGridProperty::EnableSpinControl(BOOL bEnable, int nMin, int nMax)
{
    // For any other type the call changes nothing, not even a range set earlier.
    switch (m_varValue.vt) {
    case VT_I2:
    case VT_I4:
    case VT_UI1:
    case VT_I8:
        break;
    default:
        return;   // only whole numbers spin
    }
    m_nMinValue = nMin;
    m_nMaxValue = nMax;
    m_bEnableSpin = bEnable;
    // The spin bit is set or cleared alone, so list and button flags stay as they are.
    if (bEnable)
        m_dwFlags |= AFX_PROP_HAS_SPIN;
    else
        m_dwFlags &= ~DWORD{AFX_PROP_HAS_SPIN};
}

// Marks just this row's rectangle for repainting. It does nothing before the grid has a window or
// while the row has no place in the layout.
void CMFCPropertyGridProperty::Redraw()
{
    if (m_pWndList == nullptr || m_pWndList->GetSafeHwnd() == nullptr || m_Rect.IsRectEmpty())
        return;
    m_pWndList->InvalidateRect(m_Rect);
    // The editor is a child window of its own, so it is invalidated separately from the row behind
    // it.
    if (m_pWndInPlace != nullptr && m_pWndInPlace->GetSafeHwnd() != nullptr)
        m_pWndInPlace->Invalidate();
}

// ---- Text ----

CString CMFCPropertyGridProperty::FormatProperty()
{
    if (m_bGroup) {
        if (!m_bIsValueList)
            return CString();
        // A value list shows its items' texts, separated by the delimiter.
        const TCHAR cDelim = m_pWndList != nullptr ? m_pWndList->GetListDelimiter() : ',';
        CString strVal;
        for (POSITION pos = m_lstSubItems.GetHeadPosition(); pos != nullptr;) {
            strVal += m_lstSubItems.GetNext(pos)->FormatProperty();
            // GetNext has already moved pos on, so null here means the last item was just added
            // and needs no delimiter. Items 10 and 20 with a comma give "10, 20".
            if (pos != nullptr) {
                strVal += cDelim;
                strVal += ' ';
            }
        }
        return strVal;
    }

    CString strVal;
    switch (m_varValue.vt) {
    case VT_BSTR:
        strVal = m_varValue.m_strVal;
        break;
    case VT_UI1:
        // A byte is shown as a character, not a number: 65 gives "A". Zero gives empty text, and
        // TextToVar turns empty text back into zero.
        if (m_varValue.bVal != 0)
            strVal = CString(static_cast<TCHAR>(m_varValue.bVal), 1);
        break;
    case VT_I2:
        strVal.Format("%d", static_cast<int>(m_varValue.iVal));
        break;
    case VT_I4:
        strVal.Format("%ld", static_cast<long>(m_varValue.lVal));
        break;
    case VT_I8:
        strVal.Format("%lld", static_cast<long long>(m_varValue.llVal));
        break;
    // The format writes six decimals, so 0.5 appears as "0.500000".
    case VT_R4:
        strVal.Format("%f", static_cast<double>(m_varValue.fltVal));
        break;
    case VT_R8:
        strVal.Format("%lf", m_varValue.dblVal);
        break;
    case VT_BOOL:
        // TextToVar compares with this same true text, so the two methods must use the same source
        // and the same fallback words.
        if (m_pWndList != nullptr)
            strVal = m_varValue.boolVal != AFX_OLE_FALSE ? m_pWndList->m_strTrue : m_pWndList->m_strFalse;
        else
            strVal = m_varValue.boolVal != AFX_OLE_FALSE ? "True" : "False";
        break;
    case VT_DATE:
        strVal = m_varValue.AsString();
        break;
    default:
        break;
    }
    return strVal;
}

// Turns text into a value of the row's present type; the type itself stays. On FALSE the old value
// is untouched. Types without a case, such as VT_DATE, can be shown but not read back from text.
BOOL CMFCPropertyGridProperty::TextToVar(const CString& strText)
{
    // The trimmed copy serves numbers and booleans. Strings and bytes use the text as typed, so
    // leading and trailing spaces in a string are kept.
    CString strVal = strText;
    strVal.Trim();
    switch (m_varValue.vt) {
    case VT_BSTR:
        m_varValue = COleVariant(strText);
        return TRUE;
    case VT_UI1:
        m_varValue = COleVariant(static_cast<BYTE>(strText.IsEmpty() ? 0 : static_cast<BYTE>(strText[0])));
        return TRUE;
    // The whole-number cases do not reject text: "12abc" gives 12, and text that does not start
    // with a number gives 0.
    case VT_I2:
        m_varValue = COleVariant(static_cast<short>(std::atoi(strVal)), VT_I2);
        return TRUE;
    case VT_I4:
        m_varValue = COleVariant(static_cast<LONG>(std::atol(strVal)), VT_I4);
        return TRUE;
    case VT_I8:
        m_varValue = COleVariant(static_cast<LONGLONG>(std::atoll(strVal)));
        return TRUE;
    case VT_R4: {
        float f = 0.0f;
        // Empty text means 0. Text that does not start with a number is refused and the old value
        // stays, unlike in the whole-number cases.
        if (!strVal.IsEmpty() && std::sscanf(strVal, "%f", &f) != 1)
            return FALSE;
        m_varValue = COleVariant(f);
        return TRUE;
    }
    case VT_R8: {
        double d = 0.0;
        if (!strVal.IsEmpty() && std::sscanf(strVal, "%lf", &d) != 1)
            return FALSE;
        m_varValue = COleVariant(d);
        return TRUE;
    }
    // Anything other than the exact true text, in the same letter case, counts as false.
    case VT_BOOL: {
        const CString strTrue = m_pWndList != nullptr ? m_pWndList->m_strTrue : CString("True");
        m_varValue = COleVariant(static_cast<short>(strVal == strTrue ? AFX_OLE_TRUE : AFX_OLE_FALSE), VT_BOOL);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CMFCPropertyGridProperty::HasButton() const
{
    return (m_dwFlags & (AFX_PROP_HAS_LIST | AFX_PROP_HAS_BUTTON | AFX_PROP_HAS_BUTTON_ONLY)) != 0 ? TRUE : FALSE;
}

CString CMFCPropertyGridProperty::GetNameTooltip()
{
    // The tooltip is for a name that did not fit. The flag comes from the last OnDrawName, so it
    // reflects the width at that paint.
    return m_bNameIsTruncated ? m_strName : CString();
}

CString CMFCPropertyGridProperty::GetValueTooltip()
{
    return m_bValueIsTruncated ? FormatProperty() : CString();
}

// ---- Drawing ----

void CMFCPropertyGridProperty::OnDrawName(CDC* pDC, CRect rect)
{
    // The value -1 marks that the text colour has not been changed, so the end of the method knows
    // whether there is something to restore.
    COLORREF clrOld = static_cast<COLORREF>(-1);
    const BOOL bDotNet = m_pWndList != nullptr && m_pWndList->IsVSDotNetLook();
    // In the .NET look a selected plain group gets no highlight. IsSelected is true only with a
    // grid, which makes the m_pWndList access below valid.
    if (IsSelected() && (!bDotNet || !m_bGroup || m_bIsValueList)) {
        CRect rectFill = rect;
        rectFill.top++;
        if (m_pWndList->m_bFocused) {
            pDC->FillSolidRect(rectFill, ::GetSysColor(COLOR_HIGHLIGHT));
            clrOld = pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            pDC->FillSolidRect(rectFill, ::GetSysColor(COLOR_BTNFACE));
        }
    }
    // A focused selection has already set its highlight text colour, and that takes precedence
    // over the grey of a disabled row.
    if (!m_bEnabled && clrOld == static_cast<COLORREF>(-1))
        clrOld = pDC->SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    // Items of a value list are indented by one more row height than their column position.
    if (m_pParent != nullptr && m_pParent->m_bIsValueList)
        rect.left += rect.Height();
    rect.DeflateRect(kTextMargin, 0);
    pDC->DrawText(m_strName, rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    // Measured after the margins are taken off, so it matches the width DrawText had.
    m_bNameIsTruncated = pDC->GetTextExtent(m_strName).cx > rect.Width() ? TRUE : FALSE;
    if (clrOld != static_cast<COLORREF>(-1))
        pDC->SetTextColor(clrOld);
}

void CMFCPropertyGridProperty::OnDrawValue(CDC* pDC, CRect rect)
{
    if ((m_bGroup && !m_bIsValueList) || !HasValueField())
        return;
    CFont* pOldFont = nullptr;
    // The bold font must stay selected until the text has been measured below, because bold text
    // is wider and would otherwise be judged to fit when it does not.
    if (m_bIsModified && m_pWndList != nullptr && m_pWndList->IsMarkModifiedProperties())
        pOldFont = pDC->SelectObject(&m_pWndList->GetBoldFont());
    COLORREF clrOld = static_cast<COLORREF>(-1);
    if (!m_bEnabled)
        clrOld = pDC->SetTextColor(::GetSysColor(COLOR_GRAYTEXT));

    const CString strVal = FormatProperty();
    rect.DeflateRect(kTextMargin, 0);
    pDC->DrawText(strVal, rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    m_bValueIsTruncated = pDC->GetTextExtent(strVal).cx > rect.Width() ? TRUE : FALSE;

    if (clrOld != static_cast<COLORREF>(-1))
        pDC->SetTextColor(clrOld);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CMFCPropertyGridProperty::OnDrawButton(CDC* pDC, CRect rectButton)
{
    pDC->FillSolidRect(rectButton, ::GetSysColor(COLOR_BTNFACE));
    // Swapping the light and dark edges makes the button look pressed.
    if (m_bButtonIsDown)
        pDC->Draw3dRect(rectButton, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    else
        pDC->Draw3dRect(rectButton, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));

    const COLORREF clrText = ::GetSysColor(m_bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    if ((m_dwFlags & AFX_PROP_HAS_LIST) != 0) {
        // A small down arrow.
        const CPoint c = rectButton.CenterPoint();
        // Four one-pixel rows, 7, 5, 3 and 1 wide, each one pixel further right and down, form a
        // triangle centred on c.x.
        for (int i = 0; i < 4; ++i)
            pDC->FillSolidRect(c.x - 3 + i, c.y - 1 + i, 7 - 2 * i, 1, clrText);
    } else {
        const COLORREF clrOld = pDC->SetTextColor(clrText);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        CRect rectText = rectButton;
        pDC->DrawText(CString("..."), rectText, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(clrOld);
    }
    if (m_bButtonIsFocused) {
        CRect rectFocus = rectButton;
        rectFocus.DeflateRect(2, 2);
        pDC->DrawFocusRect(rectFocus);
    }
}

void CMFCPropertyGridProperty::OnDrawExpandBox(CDC* pDC, CRect rect)
{
    const CPoint c = rect.CenterPoint();
    // The box is at most 9 pixels, and "| 1" makes the size odd so that the strokes have a true
    // middle pixel. A height of 8 gives 9, that is 4 pixels on each side of the centre.
    const int nBox = (rect.Height() < 9 ? rect.Height() : 9) | 1;
    CRect rectBox(c.x - nBox / 2, c.y - nBox / 2, c.x + nBox / 2 + 1, c.y + nBox / 2 + 1);
    const COLORREF clrLine = ::GetSysColor(COLOR_BTNSHADOW);
    pDC->FillSolidRect(rectBox, ::GetSysColor(COLOR_WINDOW));
    pDC->Draw3dRect(rectBox, clrLine, clrLine);
    const COLORREF clrSign = ::GetSysColor(COLOR_BTNTEXT);
    // The horizontal stroke alone is a minus, for an expanded row. A collapsed row adds the
    // vertical stroke and shows a plus.
    pDC->FillSolidRect(rectBox.left + 2, c.y, rectBox.Width() - 4, 1, clrSign);
    if (!m_bExpanded)
        pDC->FillSolidRect(c.x, rectBox.top + 2, 1, rectBox.Height() - 4, clrSign);
}

void CMFCPropertyGridProperty::OnDrawDescription(CDC* pDC, CRect rect)
{
    CFont* pOldFont = nullptr;
    if (m_pWndList != nullptr)
        pOldFont = pDC->SelectObject(&m_pWndList->GetBoldFont());
    // DrawText returns the height of the name line, and the description starts two pixels below
    // it.
    const int nHeight = pDC->DrawText(m_strName, rect, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    rect.top += nHeight + 2;
    pDC->DrawText(m_strDescr, rect, DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// ---- Layout inside the row ----

void CMFCPropertyGridProperty::AdjustButtonRect()
{
    // Flag-8 rows always show their button: it is their only editor.
    if (!HasButton() || m_Rect.IsRectEmpty() ||
        (!m_bInPlaceEdit && (m_dwFlags & AFX_PROP_HAS_BUTTON_ONLY) == 0)) {
        // An empty rectangle stands for no button. Rows with a list or an ordinary button get one
        // just while they are being edited.
        m_rectButton.SetRectEmpty();
        return;
    }
    m_rectButton = m_Rect;
    // The button is three pixels narrower than the row is high: a row of height 16 ending at x =
    // 200 has its button from 187 to 200.
    m_rectButton.left = m_rectButton.right - m_rectButton.Height() + 3;
    m_rectButton.top++;
}

// Shares out the value column from the right: button first, then spin, and the edit keeps the
// rest. In a row of height 16 ending at x = 200, with both present, the button starts at 187, the
// spin at 171, and the edit ends at 171.
void CMFCPropertyGridProperty::AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin)
{
    rectEdit = m_Rect;
    rectEdit.DeflateRect(0, 2);
    const int nLeft = m_pWndList != nullptr ? m_pWndList->m_rectList.left + m_pWndList->m_nLeftColumnWidth : 0;
    rectEdit.left = nLeft + kTextMargin;
    if (HasButton()) {
        // The button's place is set here because OnEdit calls this before m_bInPlaceEdit is TRUE,
        // when AdjustButtonRect would still leave it empty.
        m_rectButton = m_Rect;
        m_rectButton.left = m_rectButton.right - m_rectButton.Height() + 3;
        m_rectButton.top++;
        rectEdit.right = m_rectButton.left;
    }
    if ((m_dwFlags & AFX_PROP_HAS_SPIN) != 0) {
        rectSpin = m_Rect;
        rectSpin.right = rectEdit.right;
        rectSpin.left = rectSpin.right - rectSpin.Height();
        rectSpin.top++;
        rectEdit.right = rectSpin.left;
    } else {
        // The caller's rectangle is cleared, so a row without a spin does not leave it at an old
        // value.
        rectSpin.SetRectEmpty();
    }
}

void CMFCPropertyGridProperty::OnPosSizeChanged(CRect /*rectOld*/)
{
}

// ---- Editing ----

CWnd* CMFCPropertyGridProperty::CreateInPlaceEdit(CRect rectEdit, BOOL& bDefaultFormat)
{
    // These types can be edited as text. Others, such as VT_DATE, get no editor and OnEdit then
    // fails; a value list is let through whatever its variant holds.
    switch (m_varValue.vt) {
    case VT_BSTR:
    case VT_R4:
    case VT_R8:
    case VT_UI1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_BOOL:
        break;
    default:
        if (!m_bIsValueList)
            return nullptr;
    }
    auto* pEdit = new CEdit;
    DWORD dwStyle = WS_VISIBLE | WS_CHILD | ES_AUTOHSCROLL;
    // A read-only edit still shows the text and takes the focus, while lists and dialogs can go on
    // changing its content through SetWindowText.
    if (!m_bEnabled || !m_bAllowEdit)
        dwStyle |= ES_READONLY;
    if (!pEdit->Create(dwStyle, rectEdit, m_pWndList, AFX_PROPLIST_ID_INPLACE)) {
        delete pEdit;
        return nullptr;
    }
    // Tells OnEdit to fill the window with FormatProperty's text.
    bDefaultFormat = TRUE;
    return pEdit;
}

CComboBox* CMFCPropertyGridProperty::CreateCombo(CWnd* pWndParent, CRect rect)
{
    // Stays hidden behind the edit: only its list drops down from the button.
    rect.bottom = rect.top + 80;
    // The row is handed over so that choices can come back to it. If creation fails the result is
    // null, and OnEdit goes on with the edit alone.
    auto* pCombo = new CPropertyCombo(this);
    if (!pCombo->Create(DWORD{WS_CHILD | WS_VSCROLL} | CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT, rect, pWndParent,
                        AFX_PROPLIST_ID_INPLACE)) {
        delete pCombo;
        return nullptr;
    }
    return pCombo;
}

CSpinButtonCtrl* CMFCPropertyGridProperty::CreateSpinControl(CRect rectSpin)
{
    auto* pSpin = new CSpinButtonCtrl;
    // UDS_SETBUDDYINT lets the control write its number into the edit. UDS_NOTHOUSANDS keeps
    // separators out of it, because atoi would stop at the comma and read "1,000" as 1.
    if (!pSpin->Create(DWORD{WS_CHILD | WS_VISIBLE} | UDS_ARROWKEYS | UDS_SETBUDDYINT | UDS_NOTHOUSANDS, rectSpin,
                       m_pWndList, AFX_PROPLIST_ID_INPLACE)) {
        delete pSpin;
        return nullptr;
    }
    // The buddy is the edit, so OnEdit must have created it before this call.
    pSpin->SetBuddy(m_pWndInPlace);
    // Limits of 0 and 0 mean that no range was given, and the control keeps its own default.
    if (m_nMinValue != 0 || m_nMaxValue != 0)
        pSpin->SetRange32(m_nMinValue, m_nMaxValue);
    return pSpin;
}

// Opens the editor for this row. The order matters: old editors go, boolean options are filled in,
// the rectangles are worked out, the edit is created, and then the combo and spin that depend on
// it.
BOOL CMFCPropertyGridProperty::OnEdit(LPPOINT /*lptClick*/)
{
    if (!HasValueField() || m_pWndList == nullptr || (m_dwFlags & AFX_PROP_HAS_BUTTON_ONLY) != 0)
        return FALSE;
    DestroyEditors();

    // Booleans choose between the grid's two texts while the editor is open.
    if (m_varValue.vt == VT_BOOL) {
        // The two options are rebuilt on each edit, so they follow the grid's present texts. Their
        // data is 1 for true and 0 for false.
        m_lstOptions.RemoveAll();
        m_arOptionData.RemoveAll();
        m_lstOptions.AddTail(m_pWndList->m_strTrue);
        m_arOptionData.Add(1);
        m_lstOptions.AddTail(m_pWndList->m_strFalse);
        m_arOptionData.Add(0);
    }

    CRect rectEdit;
    CRect rectSpin;
    AdjustInPlaceEditRect(rectEdit, rectSpin);
    BOOL bDefaultFormat = FALSE;
    m_pWndInPlace = CreateInPlaceEdit(rectEdit, bDefaultFormat);
    if (m_pWndInPlace == nullptr) {
        // Takes the boolean options just added away again, so a failed start leaves none behind.
        OnDestroyWindow();
        return FALSE;
    }
    if (bDefaultFormat)
        m_pWndInPlace->SetWindowText(FormatProperty());

    CFont* pFont = m_pWndList->GetFont();
    if ((m_dwFlags & AFX_PROP_HAS_LIST) != 0) {
        // Under the edit only: the button stays the grid's.
        CRect rectCombo = m_Rect;
        rectCombo.left = rectEdit.left - 4;
        rectCombo.right = rectEdit.right;
        m_pWndCombo = CreateCombo(m_pWndList, rectCombo);
        if (m_pWndCombo != nullptr) {
            if (pFont != nullptr)
                m_pWndCombo->SetFont(pFont);
            // The combo is created without sorting, so its entries keep the order of m_lstOptions.
            for (POSITION pos = m_lstOptions.GetHeadPosition(); pos != nullptr;)
                m_pWndCombo->AddString(m_lstOptions.GetNext(pos));
        }
    }
    if ((m_dwFlags & AFX_PROP_HAS_SPIN) != 0)
        m_pWndSpin = CreateSpinControl(rectSpin);

    if (pFont != nullptr)
        m_pWndInPlace->SetFont(pFont);
    m_pWndInPlace->SetFocus();
    // Set last, when the edit exists. AdjustButtonRect and OnActivateByTab rely on this flag.
    m_bInPlaceEdit = TRUE;
    return TRUE;
}

// Commits the editor's text. FALSE means there is no editor or the text does not parse; the editor
// stays open in either case.
BOOL CMFCPropertyGridProperty::OnUpdateValue()
{
    if (m_pWndInPlace == nullptr || m_pWndInPlace->GetSafeHwnd() == nullptr)
        return FALSE;
    CString strText;
    m_pWndInPlace->GetWindowText(strText);
    // The comparison must come before TextToVar, which replaces the value that FormatProperty
    // describes.
    const BOOL bChanged = FormatProperty() != strText;
    const BOOL bRes = TextToVar(strText);
    // The grid is told when the text both parsed and differs, so committing an untouched editor
    // causes no notification.
    if (bRes && bChanged && m_pWndList != nullptr)
        m_pWndList->OnPropertyChanged(this);
    return bRes;
}

// Closes the editor and drops its text. A caller that wants to keep it must call OnUpdateValue
// first.
BOOL CMFCPropertyGridProperty::OnEndEdit()
{
    m_bInPlaceEdit = FALSE;
    m_bButtonIsFocused = FALSE;
    m_bButtonIsDown = FALSE;
    OnDestroyWindow();
    // Needs m_bInPlaceEdit to be FALSE already, so that the button of an ordinary row disappears.
    AdjustButtonRect();
    return TRUE;
}

void CMFCPropertyGridProperty::OnDestroyWindow()
{
    DestroyEditors();
    // Boolean options exist just while editing. Other rows keep theirs.
    if (m_varValue.vt == VT_BOOL) {
        m_lstOptions.RemoveAll();
        m_arOptionData.RemoveAll();
    }
}

void CMFCPropertyGridProperty::OnClickButton(CPoint /*point*/)
{
    // Only rows with a list have a combo. Dialog rows handle the button in their own override.
    if (m_pWndCombo == nullptr || m_pWndInPlace == nullptr)
        return;
    // Stays down until OnCloseCombo clears it, as the list remains open after this method returns.
    m_bButtonIsDown = TRUE;
    Redraw();
    CString strText;
    m_pWndInPlace->GetWindowText(strText);
    // If the text matches no entry the search gives -1, and selecting -1 leaves the list without a
    // selection.
    m_pWndCombo->SetCurSel(m_pWndCombo->FindStringExact(-1, strText));
    m_pWndCombo->SetFocus();
    m_pWndCombo->ShowDropDown(TRUE);
}

void CMFCPropertyGridProperty::OnSelectCombo()
{
    if (m_pWndCombo == nullptr || m_pWndInPlace == nullptr)
        return;
    const int nSel = m_pWndCombo->GetCurSel();
    if (nSel < 0)
        return;
    CString strText;
    m_pWndCombo->GetLBText(nSel, strText);
    // The choice goes through the edit, so picked and typed values share one path of parsing and
    // notification. Picking "20" in a VT_I4 row stores the number 20.
    m_pWndInPlace->SetWindowText(strText);
    OnUpdateValue();
}

void CMFCPropertyGridProperty::OnCloseCombo()
{
    // The list also closes when the user cancels it, so this releases the button and returns the
    // focus but commits nothing.
    m_bButtonIsDown = FALSE;
    Redraw();
    if (m_pWndInPlace != nullptr && m_pWndInPlace->GetSafeHwnd() != nullptr) {
        m_pWndInPlace->SetFocus();
        // Selects the whole text, so that typing replaces it.
        if (auto* pEdit = dynamic_cast<CEdit*>(m_pWndInPlace))
            pEdit->SetSel(0, -1);
    }
}

BOOL CMFCPropertyGridProperty::OnClickValue(UINT uiMsg, CPoint point)
{
    if (m_pWndInPlace == nullptr || m_pWndInPlace->GetSafeHwnd() == nullptr)
        return FALSE;
    if (m_pWndSpin != nullptr && m_pWndSpin->GetSafeHwnd() != nullptr) {
        CRect rectSpin;
        m_pWndSpin->GetWindowRect(rectSpin);
        // The spin's rectangle comes in screen coordinates and the point is relative to the grid,
        // so the rectangle is converted before the test.
        m_pWndList->ScreenToClient(rectSpin);
        if (rectSpin.PtInRect(point)) {
            // The click is passed on in the spin's own coordinates, so the press that opened the
            // editor also works the arrow.
            m_pWndList->MapWindowPoints(m_pWndSpin, &point, 1);
            m_pWndSpin->SendMessage(uiMsg, 0, MAKELPARAM(point.x, point.y));
            return TRUE;
        }
    }
    // The click that opened the editor also places its caret.
    CPoint pt = point;
    m_pWndList->MapWindowPoints(m_pWndInPlace, &pt, 1);
    m_pWndInPlace->SendMessage(uiMsg, 0, MAKELPARAM(pt.x, pt.y));
    return TRUE;
}

void CMFCPropertyGridProperty::OnClickName(CPoint /*point*/)
{
}

void CMFCPropertyGridProperty::OnRClickName(CPoint /*point*/)
{
}

void CMFCPropertyGridProperty::OnRClickValue(CPoint /*point*/, BOOL /*bSelChanged*/)
{
}

BOOL CMFCPropertyGridProperty::OnDblClk(CPoint /*point*/)
{
    if (m_pWndInPlace == nullptr || m_pWndInPlace->GetSafeHwnd() == nullptr)
        return FALSE;
    if (m_lstOptions.GetCount() < 2 && (m_dwFlags & AFX_PROP_HAS_BUTTON_ONLY) != 0) {
        OnClickButton(CPoint(-1, -1));
        return TRUE;
    }
    // With two or more options a double click steps to the next one, even in a row that has a
    // button as well.
    if (m_lstOptions.GetCount() > 1)
        return OnRotateListValue(TRUE);
    if ((m_dwFlags & AFX_PROP_HAS_BUTTON) != 0) {
        // The colour and font rows change their value in OnClickButton without notifying.
        // Comparing the text before and after supplies that notification.
        const CString strBefore = FormatProperty();
        OnClickButton(CPoint(-1, -1));
        if (strBefore != FormatProperty() && m_pWndList != nullptr)
            m_pWndList->OnPropertyChanged(this);
        return TRUE;
    }
    return FALSE;
}

BOOL CMFCPropertyGridProperty::OnRotateListValue(BOOL bForward)
{
    if (m_pWndInPlace == nullptr || m_pWndInPlace->GetSafeHwnd() == nullptr || m_lstOptions.IsEmpty())
        return FALSE;
    CString strText;
    m_pWndInPlace->GetWindowText(strText);
    // The starting point is the editor's text. If it is not one of the options there is no next
    // one, and the result is FALSE.
    POSITION pos = m_lstOptions.Find(strText);
    if (pos == nullptr)
        return FALSE;
    if (bForward) {
        // Stepping past either end gives null and wraps round. With "True" and "False", going
        // forward from "False" leads to "True".
        m_lstOptions.GetNext(pos);
        if (pos == nullptr)
            pos = m_lstOptions.GetHeadPosition();
    } else {
        m_lstOptions.GetPrev(pos);
        if (pos == nullptr)
            pos = m_lstOptions.GetTailPosition();
    }
    m_pWndInPlace->SetWindowText(m_lstOptions.GetAt(pos));
    OnUpdateValue();
    return TRUE;
}

BOOL CMFCPropertyGridProperty::OnSetCursor() const
{
    return FALSE;
}

// Handles the key that starts typing in a row. TRUE means the key has been used up.
BOOL CMFCPropertyGridProperty::PushChar(UINT nChar)
{
    if (m_pWndInPlace == nullptr || m_pWndInPlace->GetSafeHwnd() == nullptr || !m_bEnabled)
        return FALSE;
    if (!m_bAllowEdit || (m_varValue.vt == VT_BOOL && !m_lstOptions.IsEmpty())) {
        // Options that cannot be typed: the key picks the next option with
        // that first letter.
        if (m_lstOptions.IsEmpty())
            return FALSE;
        CString strText;
        m_pWndInPlace->GetWindowText(strText);
        const int nCount = GetOptionCount();
        int nCur = GetSelectedOption();
        const CString strKey(static_cast<TCHAR>(nChar), 1);
        for (int i = 1; i <= nCount; ++i) {
            // Starts after the current option and comes to it last. With three options and number
            // 1 current, the order is 2, 0, 1. With none current, nCur is -1 and the order is 0,
            // 1, 2. Adding nCount keeps the remainder from being negative.
            const int n = (nCur + i + nCount) % nCount;
            CString strOpt = GetOption(n);
            if (strOpt.Left(1).CompareNoCase(strKey) == 0) {
                m_pWndInPlace->SetWindowText(strOpt);
                OnUpdateValue();
                return TRUE;
            }
        }
        // The key counts as used even if no option starts with it.
        return TRUE;
    }
    // The typed character replaces the old text. The edit is emptied, then gets the character as
    // if it had been typed there.
    m_pWndInPlace->SetWindowText("");
    m_pWndInPlace->SendMessage(WM_CHAR, nChar, 0);
    return TRUE;
}

BOOL CMFCPropertyGridProperty::OnActivateByTab()
{
    if (m_bInPlaceEdit && (m_dwFlags & (AFX_PROP_HAS_BUTTON | AFX_PROP_HAS_BUTTON_ONLY)) != 0) {
        // Each call moves the focus mark between edit and button. Rows with just a list or spin
        // return FALSE from here.
        m_bButtonIsFocused = !m_bButtonIsFocused;
        if (m_pWndList != nullptr && m_pWndList->GetSafeHwnd() != nullptr)
            m_pWndList->InvalidateRect(m_rectButton);
        return TRUE;
    }
    return FALSE;
}

BOOL CMFCPropertyGridProperty::OnKillSelection(CMFCPropertyGridProperty* /*pNewSel*/)
{
    return TRUE;
}

void CMFCPropertyGridProperty::OnSetSelection(CMFCPropertyGridProperty* /*pOldSel*/)
{
}

CMFCPropertyGridProperty::ClickArea CMFCPropertyGridProperty::HitTest(CPoint point) const
{
    if (m_pWndList == nullptr)
        return ClickName;
    // Each level is indented by one row height, and the expand box takes the next square. At level
    // 1 with height 16 and the row starting at 0, x below 32 hits the box.
    const int nIndent = GetHierarchyLevel() * m_Rect.Height();
    if ((m_bGroup || !m_lstSubItems.IsEmpty()) && point.x < m_Rect.left + nIndent + m_Rect.Height())
        return ClickExpandBox;
    // A plain group has no value part, so the rest of its row counts as name.
    if (m_bGroup && !m_bIsValueList)
        return ClickName;
    if (point.x < m_pWndList->m_rectList.left + m_pWndList->m_nLeftColumnWidth)
        return ClickName;
    return ClickValue;
}

// ---- Colour ----

CMFCPropertyGridColorProperty::CMFCPropertyGridColorProperty(const CString& strName, const COLORREF& color,
                                                             void* /*pPalette*/, LPCTSTR lpszDescr,
                                                             DWORD_PTR dwData)
    : CMFCPropertyGridProperty(strName, COleVariant(static_cast<LONG>(color), VT_I4), lpszDescr, dwData),
      m_Color(color), m_ColorOrig(color), m_ColorAutomatic(0)
{
    // m_Color is the value that methods here read; the variant holds the same number as VT_I4. A
    // colour of -1 means automatic, and m_ColorAutomatic is then what gets painted.
    m_dwFlags = AFX_PROP_HAS_BUTTON;
}

CMFCPropertyGridColorProperty::~CMFCPropertyGridColorProperty() = default;

void CMFCPropertyGridColorProperty::SetColor(COLORREF color)
{
    if (m_Color == color)
        return;
    m_Color = color;
    // Colour and variant are written together so they cannot drift apart. The grid is not notified
    // here; that is left to the callers.
    m_varValue = COleVariant(static_cast<LONG>(color), VT_I4);
    Redraw();
    if (m_pWndInPlace != nullptr && m_pWndInPlace->GetSafeHwnd() != nullptr)
        m_pWndInPlace->SetWindowText(FormatProperty());
}

void CMFCPropertyGridColorProperty::EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg, BOOL bEnable)
{
    // An empty label stands for a switched-off button.
    m_strOtherColor = bEnable && lpszLabel != nullptr ? lpszLabel : "";
    m_bStdColorDlg = bAltColorDlg ? FALSE : TRUE;
}

void CMFCPropertyGridColorProperty::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable)
{
    m_strAutoColor = bEnable && lpszLabel != nullptr ? lpszLabel : "";
    // Stored even when the button is switched off, because drawing and the dialog still need a
    // real colour in place of -1.
    m_ColorAutomatic = colorAutomatic;
}

CString CMFCPropertyGridColorProperty::FormatProperty()
{
    if (m_Color == static_cast<COLORREF>(-1))
        return m_strAutoColor;
    CString str;
    // Two hex digits each, red first: RGB(255, 128, 0) gives "ff8000". Printing the COLORREF as
    // one number would put blue first.
    str.Format("%02x%02x%02x", GetRValue(m_Color), GetGValue(m_Color), GetBValue(m_Color));
    return str;
}

BOOL CMFCPropertyGridColorProperty::TextToVar(const CString& strText)
{
    CString str = strText;
    str.Trim();
    // Blank text or the automatic label selects automatic. The label counts just when one is set.
    if (str.IsEmpty() || (!m_strAutoColor.IsEmpty() && str == m_strAutoColor)) {
        SetColor(static_cast<COLORREF>(-1));
        return TRUE;
    }
    unsigned r = 0;
    unsigned g = 0;
    unsigned b = 0;
    // Exactly six characters are required: "ff8000" gives 255, 128, 0, while the short form "fff"
    // is refused and the colour stays.
    if (str.GetLength() != 6 || std::sscanf(str, "%2x%2x%2x", &r, &g, &b) != 3)
        return FALSE;
    SetColor(RGB(r, g, b));
    return TRUE;
}

void CMFCPropertyGridColorProperty::OnDrawValue(CDC* pDC, CRect rect)
{
    CRect rectColor = rect;
    // The text moves right by one row height to leave a square for the colour sample.
    rect.left += rect.Height();
    CMFCPropertyGridProperty::OnDrawValue(pDC, rect);

    rectColor.right = rectColor.left + rectColor.Height();
    rectColor.DeflateRect(1, 1);
    rectColor.top++;
    rectColor.left++;
    const COLORREF clr = m_Color == static_cast<COLORREF>(-1) ? m_ColorAutomatic : m_Color;
    pDC->FillSolidRect(rectColor, clr);
    pDC->Draw3dRect(rectColor, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW));
}

void CMFCPropertyGridColorProperty::AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin)
{
    CMFCPropertyGridProperty::AdjustInPlaceEditRect(rectEdit, rectSpin);
    // Moves the edit past the colour sample, so the sample stays visible during editing.
    rectEdit.left += rectEdit.Height() + kTextMargin;
}

BOOL CMFCPropertyGridColorProperty::OnEdit(LPPOINT lptClick)
{
    return CMFCPropertyGridProperty::OnEdit(lptClick);
}

BOOL CMFCPropertyGridColorProperty::OnUpdateValue()
{
    if (m_pWndInPlace == nullptr || m_pWndInPlace->GetSafeHwnd() == nullptr)
        return FALSE;
    CString strText;
    m_pWndInPlace->GetWindowText(strText);
    // Compares colours rather than text, so typing "FF8000" over "ff8000" is not reported as a
    // change.
    const COLORREF colorBefore = m_Color;
    if (!TextToVar(strText))
        return FALSE;
    if (m_Color != colorBefore && m_pWndList != nullptr)
        m_pWndList->OnPropertyChanged(this);
    return TRUE;
}

BOOL CMFCPropertyGridColorProperty::ChooseColor(COLORREF& color)
{
    // The dialog needs a real colour to start with, so -1 is replaced by the automatic one. On
    // cancel the caller's value is not touched.
    CColorDialog dlg(color == static_cast<COLORREF>(-1) ? m_ColorAutomatic : color, CC_FULLOPEN, m_pWndList);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    color = dlg.GetColor();
    return TRUE;
}

void CMFCPropertyGridColorProperty::OnClickButton(CPoint /*point*/)
{
    m_bButtonIsDown = TRUE;
    Redraw();
    COLORREF color = m_Color;
    // The dialog is modal, so the button is drawn pressed for as long as this call lasts.
    const BOOL bChosen = ChooseColor(color);
    m_bButtonIsDown = FALSE;
    // The caller compares the text before and after and notifies a change.
    if (bChosen && color != m_Color)
        SetColor(color);
    Redraw();
    if (m_pWndInPlace != nullptr && m_pWndInPlace->GetSafeHwnd() != nullptr)
        m_pWndInPlace->SetFocus();
}

void CMFCPropertyGridColorProperty::ResetOriginalValue()
{
    CMFCPropertyGridProperty::ResetOriginalValue();
    // While the base method runs, FormatProperty still reads the old m_Color. Setting the colour
    // afterwards brings an open edit's text into line.
    SetColor(m_ColorOrig);
}

BOOL CMFCPropertyGridColorProperty::IsValueChanged() const
{
    return m_Color != m_ColorOrig ? TRUE : FALSE;
}

// ---- Font ----

namespace {

int ScreenDpi()
{
    CDC screen;
    int nDpi = 0;
    if (screen.CreateIC("DISPLAY", nullptr, nullptr, nullptr))
        nDpi = screen.GetDeviceCaps(LOGPIXELSY);
    // Falls back to 96 when no screen context can be had or it reports nothing useful.
    return nDpi > 0 ? nDpi : 96;
}

// Compares size, weight, style and face name; other fields, such as the character set, do not
// count as a difference. Comparing raw bytes would also see whatever follows the end of the face
// name.
bool SameLogFont(const LOGFONT& a, const LOGFONT& b)
{
    return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut &&
           std::strcmp(a.lfFaceName, b.lfFaceName) == 0;
}

}  // namespace

CMFCPropertyGridFontProperty::CMFCPropertyGridFontProperty(const CString& strName, LOGFONT& lf,
                                                           DWORD dwFontDialogFlags, LPCTSTR lpszDescr,
                                                           DWORD_PTR dwData, COLORREF color)
    : CMFCPropertyGridProperty(strName, COleVariant(CString()), lpszDescr, dwData), m_lf(lf), m_lfOrig(lf),
      m_dwSelFontFlags(dwFontDialogFlags), m_Color(color), m_ColorOrig(color)
{
    m_dwFlags = AFX_PROP_HAS_BUTTON;
    // The text is a description of the font and cannot be typed; the dialog is the way to change
    // it.
    m_bAllowEdit = FALSE;
    // The base constructor got an empty string because m_lf is not set until after it has run. The
    // real text can be formed here, and it becomes the original too.
    m_varValue = COleVariant(FormatProperty());
    m_varValueOrig = m_varValue;
}

CMFCPropertyGridFontProperty::~CMFCPropertyGridFontProperty() = default;

CString CMFCPropertyGridFontProperty::FormatProperty()
{
    CString str;
    // A negative lfHeight gives the character height and a positive one the cell height; the sign
    // is dropped for display.
    const int nHeight = m_lf.lfHeight < 0 ? -m_lf.lfHeight : m_lf.lfHeight;
    if (nHeight == 0) {
        str = m_lf.lfFaceName;
        return str;
    }
    const int nDpi = ScreenDpi();
    // Converts pixels to points, rounded to the nearest: 13 pixels at 96 dpi give (936 + 48) / 96
    // = 10.
    str.Format("%s, %d", m_lf.lfFaceName, (nHeight * 72 + nDpi / 2) / nDpi);
    return str;
}

BOOL CMFCPropertyGridFontProperty::ChooseFont(LOGFONT& lf, COLORREF& color)
{
    // The dialog works on a copy, so cancelling leaves the caller's font as it was.
    LOGFONT lfDlg = lf;
    CFontDialog dlg(&lfDlg, m_dwSelFontFlags | CF_INITTOLOGFONTSTRUCT, nullptr, m_pWndList);
    if (color != static_cast<COLORREF>(-1))
        dlg.m_cf.rgbColors = color;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    dlg.GetCurrentFont(&lf);
    // The colour is taken over if the row had one or if the dialog offers effects. Otherwise it
    // stays -1, meaning none.
    if (color != static_cast<COLORREF>(-1) || (m_dwSelFontFlags & CF_EFFECTS) != 0)
        color = dlg.GetColor();
    return TRUE;
}

void CMFCPropertyGridFontProperty::OnClickButton(CPoint /*point*/)
{
    m_bButtonIsDown = TRUE;
    Redraw();
    LOGFONT lf = m_lf;
    COLORREF color = m_Color;
    const BOOL bChosen = ChooseFont(lf, color);
    m_bButtonIsDown = FALSE;
    if (bChosen && (!SameLogFont(lf, m_lf) || color != m_Color)) {
        m_lf = lf;
        m_Color = color;
        // Must follow the new m_lf, since FormatProperty builds the text from it.
        m_varValue = COleVariant(FormatProperty());
        // The caller compares the text before and after and notifies a change.
        if (m_pWndInPlace != nullptr && m_pWndInPlace->GetSafeHwnd() != nullptr)
            m_pWndInPlace->SetWindowText(FormatProperty());
    }
    Redraw();
    if (m_pWndInPlace != nullptr && m_pWndInPlace->GetSafeHwnd() != nullptr)
        m_pWndInPlace->SetFocus();
}

void CMFCPropertyGridFontProperty::ResetOriginalValue()
{
    // The font comes back first, because the text built below and the one the base method puts
    // into an open edit are both formed from m_lf.
    m_lf = m_lfOrig;
    m_Color = m_ColorOrig;
    m_varValueOrig = COleVariant(FormatProperty());
    CMFCPropertyGridProperty::ResetOriginalValue();
}

BOOL CMFCPropertyGridFontProperty::IsValueChanged() const
{
    // Compares the font fields and the colour, not the text, so a change of weight or colour
    // counts although the text shows just face and size.
    return !SameLogFont(m_lf, m_lfOrig) || m_Color != m_ColorOrig ? TRUE : FALSE;
}
