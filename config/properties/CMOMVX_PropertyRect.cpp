/*
 * Splits one bound value into several grid rows and puts it together again: a RECT into position
 * and size, a word of four anchors into yes/no rows, and a word of two modes into option lists.
 * CreateGridItem adds a group, then its rows, then has ValueToGrid fill them; ValueFromGrid reads
 * the rows back and calls the owner's hook. The rectangle and the anchors are changed before the
 * hook runs and leave in m_nChangeMark which part changed, whereas the modes are written only
 * after the hook has answered 0. The row pointers are null until a group is built, and the methods
 * test for that.
 */
#include "config/properties/CMOMVX_PropertyRect.h"

#include "config/properties/CMOMVX_PropertyArchive.h"
#include "model/OutputFormats.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CMFCPropertyGridProperty.h"

#include <algorithm>
#include <iterator>

IMPLEMENT_DYNCREATE(CMOMVX_PropertyRect, CMOMVX_Property)
IMPLEMENT_DYNCREATE(CMOMVX_PropertyRectAnchors, CMOMVX_Property)
IMPLEMENT_DYNCREATE(CMOMVX_PropertyRectAnchorsEx, CMOMVX_Property)

namespace {

// The explicit type matters: ReadInt accepts VT_I4 and nothing else.
COleVariant IntVariant(LONG nValue)
{
    return COleVariant(nValue, VT_I4);
}

COleVariant BoolVariant(BOOL bValue)
{
    // An OLE boolean is a short in which true is -1, so a BOOL of 1 cannot be passed on as it is.
    return COleVariant(static_cast<short>(bValue ? AFX_OLE_TRUE : AFX_OLE_FALSE), VT_BOOL);
}

// The item's VT_I4 value; FALSE for a variant of any other type.
BOOL ReadInt(const CMFCPropertyGridProperty* pItem, LONG& nValue)
{
    // A row that was not built reads like one of the wrong type: FALSE, with nValue untouched.
    // Callers may thus try each row without a check of their own.
    if (pItem == nullptr || pItem->GetValue().vt != VT_I4)
        return FALSE;
    nValue = pItem->GetValue().lVal;
    return TRUE;
}

BOOL ReadBool(const CMFCPropertyGridProperty* pItem, BOOL& bValue)
{
    if (pItem == nullptr || pItem->GetValue().vt != VT_BOOL)
        return FALSE;
    // Brings the OLE true of -1 to 1, so that the result can be compared with HasAnchor by ==.
    bValue = pItem->GetValue().boolVal != 0;
    return TRUE;
}

// The index is shared with m_pParts and with the values array in ValueToGrid.
const char* const kRectPartNames[4] = {"X coordinate", "Y coordinate", "Width", "Height"};
// The order left, top, right, bottom is fixed for this table and the two below it: ValueFromGrid
// finds the opposite side with i ^ 2, and an even index means horizontal.
const char* const kAnchorNames[4] = {"Left", "Top", "Right", "Bottom"};
const int kAnchorShifts[4] = {ANCHOR_SHIFT_LEFT, ANCHOR_SHIFT_TOP, ANCHOR_SHIFT_RIGHT, ANCHOR_SHIFT_BOTTOM};
const int kAnchorMarks[4] = {PROPERTYMARK_LEFT, PROPERTYMARK_TOP, PROPERTYMARK_RIGHT, PROPERTYMARK_BOTTOM};

// The four rows of a rectangle kind exist only once its group was built.
BOOL HasAllParts(CMFCPropertyGridProperty* const (&pParts)[4])
{
    return std::none_of(std::begin(pParts), std::end(pParts),
                        [](const CMFCPropertyGridProperty* pPart) { return pPart == nullptr; });
}

int OptionListValue(const CMFCPropertyGridProperty* pItem, int nListId)
{
    // Maps the text shown in the row back to its number in the list. A missing row counts as 0.
    return pItem != nullptr ? GetOptionListValue(nListId, pItem->GetValue().AsString()) : 0;
}

} // namespace

// --- CMOMVX_PropertyRect --------------------------------------------------------

CMOMVX_PropertyRect::CMOMVX_PropertyRect()
    : CMOMVX_Property(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(192, 193);
}

void CMOMVX_PropertyRect::SetFromText(const PropertyDescriptor&)
{
    if (RECT* pRect = GetRectValue())
        *pRect = RECT{0, 0, 0, 0};
}

void CMOMVX_PropertyRect::SerializeData(CArchive& ar, int)
{
    RECT* pRect = GetRectValue();
    if (pRect == nullptr)
        return;
    // The archive holds the four edges, not the width and height that the rows show.
    ExchangeValue(ar, pRect->left);
    ExchangeValue(ar, pRect->top);
    ExchangeValue(ar, pRect->right);
    ExchangeValue(ar, pRect->bottom);
}

int CMOMVX_PropertyRect::CreateGridItem(CMFCPropertyGridCtrl* pGrid)
{
    // Items of an earlier fill went with that grid's contents.
    m_pItem = nullptr;
    // All four are cleared before the first return, so HasAllParts answers FALSE unless this call
    // gets as far as building the rows.
    std::fill(std::begin(m_pParts), std::end(m_pParts), nullptr);
    if (pGrid == nullptr || GetRectValue() == nullptr)
        return 0;
    auto* pGroup = new CMFCPropertyGridProperty(GetName());
    // The group has to be in the grid before the rows are made; if it is refused, no part pointer
    // is set.
    if (!AddToParentGroup(pGroup))
        return 0;
    for (int i = 0; i < 4; ++i) {
        // Each row starts as a VT_I4 of 0, so it has the type ReadInt expects even before it is
        // filled.
        m_pParts[i] = new CMFCPropertyGridProperty(kRectPartNames[i], IntVariant(0), kRectPartNames[i]);
        pGroup->AddSubItem(m_pParts[i], TRUE);
    }
    // The group stays even for a hidden property; only its rows stay empty.
    if (IsHiddenByOwner())
        return 1;
    // Has to follow the loop above, because ValueToGrid returns at once while any part is missing.
    ValueToGrid(PROPERTYMARK_ALL);
    for (CMFCPropertyGridProperty* pPart : m_pParts) {
        pPart->EnableSpinControl(TRUE, 0, 10000);
        // Only the rows of a visible property come this far and get the pointer back to this
        // object.
        pPart->SetData(reinterpret_cast<DWORD_PTR>(this));
    }
    return 1;
}

void CMOMVX_PropertyRect::ValueToGrid(int nPart)
{
    const RECT* pRect = GetRectValue();
    if (pRect == nullptr || !HasAllParts(m_pParts) || IsHiddenByOwner())
        return;
    // Turns edges into position and size: the RECT {10, 20, 110, 70} shows as 10, 20, 100 and 50.
    const LONG values[4] = {pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top};
    // Relies on the marks for X, Y, width and height being consecutive numbers in this order;
    // PROPERTYMARK_ALL refreshes every row.
    for (int i = 0; i < 4; ++i)
        if (nPart == PROPERTYMARK_ALL || nPart == i + PROPERTYMARK_X)
            m_pParts[i]->SetValue(IntVariant(values[i]));
}

// Compares each row with the rectangle and applies only what differs. When several rows differ,
// all are applied and the mark names the last one.
int CMOMVX_PropertyRect::ValueFromGrid(INT_PTR nArg)
{
    RECT* pRect = GetRectValue();
    if (pRect != nullptr) {
        LONG n = 0;
        if (ReadInt(m_pParts[0], n) && n != pRect->left) {
            // A new position moves the rectangle and keeps its size. With left 10 and right 110,
            // entering 30 adds 20 to right, giving 130, before left becomes 30. The old left is
            // needed for the difference, so the order matters.
            pRect->right += n - pRect->left;
            pRect->left = n;
            m_nChangeMark = PROPERTYMARK_X;
        }
        if (ReadInt(m_pParts[1], n) && n != pRect->top) {
            pRect->bottom += n - pRect->top;
            pRect->top = n;
            m_nChangeMark = PROPERTYMARK_Y;
        }
        // Measured on the edges after a possible move. The width is unchanged by a move, so an
        // untouched width row does not count as an edit.
        if (ReadInt(m_pParts[2], n) && n != pRect->right - pRect->left) {
            pRect->right = pRect->left + n;
            m_nChangeMark = PROPERTYMARK_WIDTH;
        }
        if (ReadInt(m_pParts[3], n) && n != pRect->bottom - pRect->top) {
            pRect->bottom = pRect->top + n;
            m_nChangeMark = PROPERTYMARK_HEIGHT;
        }
    }
    // Called last, so the owner already sees the new rectangle and the mark. Its answer is
    // returned but undoes nothing, and the hook runs even when no value is bound.
    return CallOwnerHook(nArg);
}

// The rectangle is copied by value, the row pointers as they are, so both objects then refer to
// the same four rows.
int CMOMVX_PropertyRect::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (!CMOMVX_Property::CopyValues(pSource, nIgnored))
        return 0;
    if (const auto* pOther = dynamic_cast<const CMOMVX_PropertyRect*>(pSource)) {
        if (GetRectValue() != nullptr && pOther->GetRectValue() != nullptr)
            *GetRectValue() = *pOther->GetRectValue();
        for (int i = 0; i < 4; ++i)
            m_pParts[i] = pOther->m_pParts[i];
    }
    return 1;
}

void CMOMVX_PropertyRect::FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup)
{
    const RECT* pRect = GetRectValue();
    AddTextRow(pGrid, pGroup, "Value", IntToStr(pRect != nullptr ? pRect->left : 0, 10));
}

// --- CMOMVX_PropertyRectAnchors -------------------------------------------------

CMOMVX_PropertyRectAnchors::CMOMVX_PropertyRectAnchors()
    : CMOMVX_Property(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(194, 195);
}

// Fills the upper two bytes with 0xFF and leaves the lower two 0. The constant is unsigned because
// it does not fit a positive int, hence the cast.
void CMOMVX_PropertyRectAnchors::SetFromText(const PropertyDescriptor&)
{
    if (int* pWord = GetAnchorsValue())
        *pWord = static_cast<int>(0xFFFF0000u);
}

void CMOMVX_PropertyRectAnchors::SerializeData(CArchive& ar, int)
{
    ExchangeBound(ar, GetAnchorsValue());
}

int CMOMVX_PropertyRectAnchors::CreateGridItem(CMFCPropertyGridCtrl* pGrid)
{
    m_pItem = nullptr;
    std::fill(std::begin(m_pParts), std::end(m_pParts), nullptr);
    if (pGrid == nullptr || GetAnchorsValue() == nullptr)
        return 0;
    auto* pGroup = new CMFCPropertyGridProperty(GetName());
    if (!AddToParentGroup(pGroup))
        return 0;
    for (int i = 0; i < 4; ++i) {
        m_pParts[i] = new CMFCPropertyGridProperty(kAnchorNames[i], BoolVariant(FALSE), kAnchorNames[i]);
        pGroup->AddSubItem(m_pParts[i], TRUE);
    }
    // The rows of a hidden property stay in the group, showing FALSE and without a pointer to this
    // object.
    if (IsHiddenByOwner())
        return 1;
    ValueToGrid(PROPERTYMARK_ALL);
    for (CMFCPropertyGridProperty* pPart : m_pParts)
        pPart->SetData(reinterpret_cast<DWORD_PTR>(this));
    return 1;
}

// Checks neither the word nor the row; ValueToGrid has tested both before it calls this.
void CMOMVX_PropertyRectAnchors::ShowAnchor(int nIndex)
{
    m_pParts[nIndex]->SetValue(BoolVariant(HasAnchor(*GetAnchorsValue(), kAnchorShifts[nIndex])));
}

void CMOMVX_PropertyRectAnchors::ValueToGrid(int nPart)
{
    if (GetAnchorsValue() == nullptr || !HasAllParts(m_pParts) || IsHiddenByOwner())
        return;
    for (int i = 0; i < 4; ++i) {
        // Indexes 0 and 2 are left and right, 1 and 3 top and bottom. The two pair marks refresh
        // both rows of a pair, which is needed when clearing one anchor has set its opposite.
        const BOOL bHorizontal = (i % 2) == 0;
        if (nPart == PROPERTYMARK_ALL || nPart == kAnchorMarks[i] ||
            (nPart == PROPERTYMARK_HORIZONTAL && bHorizontal) || (nPart == PROPERTYMARK_VERTICAL && !bHorizontal))
            ShowAnchor(i);
    }
}

// Applies the changed rows under one rule: clearing an anchor may not leave its pair empty. With
// only left set, clearing it sets right and marks the pair as horizontal. The row for right still
// shows FALSE at index 2; read as an edit, it would clear right and set left again, which the skip
// in the loop prevents.
int CMOMVX_PropertyRectAnchors::ValueFromGrid(INT_PTR nArg)
{
    int* pWord = GetAnchorsValue();
    if (pWord != nullptr) {
        // Left pairs with right, top with bottom: the anchor opposite
        // index i is i ^ 2.
        for (int i = 0; i < 4; ++i) {
            // An anchor the rule has just set is not undone by its stale row.
            if ((i == 2 && m_nChangeMark == PROPERTYMARK_HORIZONTAL) ||
                (i == 3 && m_nChangeMark == PROPERTYMARK_VERTICAL))
                continue;
            BOOL bShown = FALSE;
            // Only a row that disagrees with the word counts as an edit, so untouched rows leave
            // both the word and the mark alone.
            if (!ReadBool(m_pParts[i], bShown) || bShown == HasAnchor(*pWord, kAnchorShifts[i]))
                continue;
            m_nChangeMark = kAnchorMarks[i];
            // Setting an anchor turns on the lowest bit of its byte, while clearing wipes the
            // whole byte: the default stores 0xFF, and dropping one bit would leave 0xFE.
            if (bShown) {
                *pWord = static_cast<int>(static_cast<UINT>(*pWord) | (1u << kAnchorShifts[i]));
                continue;
            }
            *pWord = static_cast<int>(static_cast<UINT>(*pWord) & ~(0xFFu << kAnchorShifts[i]));
            // Gives 2 for 0, 3 for 1 and the reverse, the other side of the same pair.
            const int nOpposite = i ^ 2;
            if (!HasAnchor(*pWord, kAnchorShifts[nOpposite])) {
                *pWord = static_cast<int>(static_cast<UINT>(*pWord) | (1u << kAnchorShifts[nOpposite]));
                // Replaces the single mark set above, since two anchors have changed now.
                m_nChangeMark = (i % 2) == 0 ? PROPERTYMARK_HORIZONTAL : PROPERTYMARK_VERTICAL;
            }
        }
    }
    return CallOwnerHook(nArg);
}

// Copies the anchor word by value and shares the four row pointers with the source.
int CMOMVX_PropertyRectAnchors::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (!CMOMVX_Property::CopyValues(pSource, nIgnored))
        return 0;
    if (const auto* pOther = dynamic_cast<const CMOMVX_PropertyRectAnchors*>(pSource)) {
        if (GetAnchorsValue() != nullptr && pOther->GetAnchorsValue() != nullptr)
            *GetAnchorsValue() = *pOther->GetAnchorsValue();
        for (int i = 0; i < 4; ++i)
            m_pParts[i] = pOther->m_pParts[i];
    }
    return 1;
}

void CMOMVX_PropertyRectAnchors::FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup)
{
    const int nWord = GetAnchorsValue() != nullptr ? *GetAnchorsValue() : 0;
    // Shows 1 or 0 for each side and not the stored byte, so bytes of 0x01 and 0xFF need not look
    // different.
    for (int i = 0; i < 4; ++i)
        AddTextRow(pGrid, pGroup, kAnchorNames[i], IntToStr(HasAnchor(nWord, kAnchorShifts[i]) ? 1 : 0, 10));
}

// --- CMOMVX_PropertyRectAnchorsEx -----------------------------------------------

CMOMVX_PropertyRectAnchorsEx::CMOMVX_PropertyRectAnchorsEx()
    : CMOMVX_Property(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(196, 197);
}

// The low byte is the horizontal mode and the next one the vertical, so 0x0101 selects mode 1 in
// both directions.
void CMOMVX_PropertyRectAnchorsEx::SetFromText(const PropertyDescriptor&)
{
    if (int* pModes = GetModesValue())
        *pModes = 0x0101;
}

void CMOMVX_PropertyRectAnchorsEx::SerializeData(CArchive& ar, int)
{
    ExchangeBound(ar, GetModesValue());
}

int CMOMVX_PropertyRectAnchorsEx::CreateGridItem(CMFCPropertyGridCtrl* pGrid)
{
    m_pItem = nullptr;
    m_pHorizontal = nullptr;
    m_pVertical = nullptr;
    if (pGrid == nullptr || GetModesValue() == nullptr)
        return 0;
    auto* pGroup = new CMFCPropertyGridProperty(GetName());
    if (!AddToParentGroup(pGroup))
        return 0;
    m_pHorizontal = new CMFCPropertyGridProperty("Horizontal", COleVariant(CString()), "Horizontal");
    m_pVertical = new CMFCPropertyGridProperty("Vertical", COleVariant(CString()), "Vertical");
    pGroup->AddSubItem(m_pHorizontal, TRUE);
    pGroup->AddSubItem(m_pVertical, TRUE);
    // Typing is switched off because ValueFromGrid can only translate texts that the option list
    // knows.
    m_pHorizontal->AllowEdit(FALSE);
    m_pVertical->AllowEdit(FALSE);
    // Also runs for a hidden property; ValueToGrid asks the owner itself and passes the answer on
    // to the rows.
    ValueToGrid(PROPERTYMARK_ALL);
    return 1;
}

// Refreshes both rows whichever part is named. A hidden property does not end the method: bShown
// hands that state to ShowOptionList.
void CMOMVX_PropertyRectAnchorsEx::ValueToGrid(int)
{
    const int* pModes = GetModesValue();
    if (pModes == nullptr || m_pHorizontal == nullptr || m_pVertical == nullptr)
        return;
    const BOOL bShown = !IsHiddenByOwner();
    ShowOptionList(m_pHorizontal, kHorizontalList, *pModes & 0xFF, bShown);
    ShowOptionList(m_pVertical, kVerticalList, (*pModes >> 8) & 0xFF, bShown);
}

// Rebuilds the word from both rows once the owner has answered 0: horizontal 2 and vertical 1 give
// 0x0102. The word is replaced as a whole, so bits above the low 16 become 0, and a missing row
// contributes 0.
int CMOMVX_PropertyRectAnchorsEx::ValueFromGrid(INT_PTR nArg)
{
    const int nAnswer = CallOwnerHook(nArg);
    int* pModes = GetModesValue();
    if (nAnswer != 0 || pModes == nullptr)
        return nAnswer;
    *pModes = (OptionListValue(m_pHorizontal, kHorizontalList) & 0xFF) |
              ((OptionListValue(m_pVertical, kVerticalList) & 0xFF) << 8);
    return nAnswer;
}

// Takes over the modes by value when both sides are bound, and the two row pointers in any case,
// so the rows are shared with the source.
int CMOMVX_PropertyRectAnchorsEx::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (!CMOMVX_Property::CopyValues(pSource, nIgnored))
        return 0;
    if (const auto* pOther = dynamic_cast<const CMOMVX_PropertyRectAnchorsEx*>(pSource)) {
        if (GetModesValue() != nullptr && pOther->GetModesValue() != nullptr)
            *GetModesValue() = *pOther->GetModesValue();
        m_pHorizontal = pOther->m_pHorizontal;
        m_pVertical = pOther->m_pVertical;
    }
    return 1;
}

void CMOMVX_PropertyRectAnchorsEx::FillValueRows(CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pGroup)
{
    // An unbound property shows 0 in both rows. The modes appear as numbers here, not as the texts
    // of the option lists.
    const int nModes = GetModesValue() != nullptr ? *GetModesValue() : 0;
    AddTextRow(pGrid, pGroup, "Horizontal", IntToStr(nModes & 0xFF, 10));
    AddTextRow(pGrid, pGroup, "Vertical", IntToStr((nModes >> 8) & 0xFF, 10));
}
