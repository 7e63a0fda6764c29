#pragma once
// The combo-box calls that the list fillers of the model make. The control
// layer's combo box implements it; until then fillers have nothing to fill.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CMOComboBox {
public:
    virtual ~CMOComboBox() = default;
    virtual void ResetContent() = 0;
    // The new item's index, or a negative value when it was not added.
    virtual int AddString(LPCTSTR lpszText) = 0;
    virtual void SetItemData(int nIndex, DWORD_PTR dwData) = 0;
    // -1 removes the selection.
    virtual void SetCurSel(int nIndex) = 0;
};
