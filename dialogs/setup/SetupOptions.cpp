/*
 * Translates between stored setting numbers and the captions shown for them, and builds grid
 * properties that offer a group's captions. Both directions scan one constant table, and captions
 * are loaded from string resources at each use. A text therefore maps back to its value only while
 * the resources give the same caption as when it was shown.
 */
#include "dialogs/setup/SetupOptions.h"

#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CMFCPropertyGridProperty.h"

// Row order matters: a group's first row supplies its fallback caption, and the choices are added
// in this order. Values need not start at 0, as group 9 shows with 110. Groups may share caption
// IDs, as 5, 7 and 14 do with 12014, so a caption gives a value only together with its group.
const SetupOptionRow SetupOptionTable[77] = {
    {1, 0, 12000}, {1, 1, 12001},
    {2, 0, 12002}, {2, 1, 12003}, {2, 2, 12004}, {2, 3, 12005},
    {3, 0, 12006}, {3, 1, 12007},
    {4, 0, 12008}, {4, 1, 12009}, {4, 2, 12010}, {4, 3, 12011}, {4, 4, 12012}, {4, 5, 12013},
    {5, 0, 12014}, {5, 1, 12015}, {5, 2, 12016}, {5, 3, 12017},
    {6, 0, 12018}, {6, 1, 12019}, {6, 2, 12020}, {6, 3, 12021},
    {7, 0, 12014}, {7, 1, 12015}, {7, 2, 12016},
    {8, 0, 12025}, {8, 1, 12026}, {8, 2, 12027},
    {9, 110, 12028}, {9, 300, 12029}, {9, 600, 12030}, {9, 1200, 12031}, {9, 2400, 12032}, {9, 4800, 12033},
    {9, 9600, 12034}, {9, 14400, 12035}, {9, 19200, 12036}, {9, 28800, 12037}, {9, 33600, 12038},
    {9, 38400, 12039}, {9, 56000, 12040}, {9, 57600, 12041}, {9, 62500, 12042}, {9, 115200, 12043},
    {9, 128000, 12044}, {9, 256000, 12045},
    {10, 5, 12046}, {10, 6, 12047}, {10, 7, 12048}, {10, 8, 12049},
    {11, 0, 12050}, {11, 1, 12051}, {11, 2, 12052}, {11, 3, 12053},
    {12, 0, 12054}, {12, 1, 12055}, {12, 2, 12056},
    {13, 0, 12057}, {13, 1, 12058},
    {14, 0, 12014}, {14, 1, 12015}, {14, 2, 12016},
    {15, 0, 12065}, {15, 1, 12067}, {15, 2, 12070},
    {16, 0, 12065}, {16, 1, 12066}, {16, 2, 12067}, {16, 3, 12068}, {16, 4, 12069}, {16, 5, 12070}, {16, 6, 12071},
    {17, 0, 12072}, {17, 1, 12073},
    {18, 0, 12074}, {18, 1, 12075}, {18, 2, 12076},
};

namespace {

CString Caption(const SetupOptionRow& row)
{
    CString strText;
    strText.LoadString(static_cast<UINT>(row.nCaptionId));
    return strText;
}

}  // namespace

CString SetupOptionText(int nGroup, int nValue)
{
    const SetupOptionRow* pFirst = nullptr;
    for (const SetupOptionRow& row : SetupOptionTable) {
        if (row.nGroup != nGroup)
            continue;
        if (row.nValue == nValue)
            return Caption(row);
        // Remembered in case no row matches: group 10 with value 4 yields caption 12046, that of
        // value 5.
        if (pFirst == nullptr)
            pFirst = &row;
    }
    return pFirst != nullptr ? Caption(*pFirst) : CString();
}

int SetupOptionValueFromText(int nGroup, LPCTSTR lpszText)
{
    for (const SetupOptionRow& row : SetupOptionTable) {
        if (row.nGroup == nGroup && Caption(row).CompareNoCase(lpszText) == 0)
            return row.nValue;
    }
    return 0;
}

CMFCPropertyGridProperty* AddSetupOptionProperty(LPCTSTR lpszName, LPCTSTR lpszFixedText, DWORD_PTR dwData, int nGroup,
                                                 CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pParent,
                                                 int nValue)
{
    // Checked before the allocation, so a refused call leaves no property without a parent.
    if (pGrid == nullptr || pParent == nullptr)
        return nullptr;
    const CString strText = nValue == -1 ? CString(lpszFixedText) : SetupOptionText(nGroup, nValue);
    auto* pProp = new CMFCPropertyGridProperty(lpszName, COleVariant(strText), nullptr, dwData);
    for (const SetupOptionRow& row : SetupOptionTable) {
        if (row.nGroup == nGroup)
            pProp->AddOption(Caption(row), 0, FALSE);
    }
    // A choice, never typed.
    pProp->AllowEdit(FALSE);
    pParent->AddSubItem(pProp);
    return pProp;
}
