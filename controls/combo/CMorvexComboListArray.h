#pragma once
// The items of a combo list, in order, owned, with the widest item's width
// and the height of all of them as the list's layout measured them.

#include "platform/base/WinTypes.h"

#include <memory>
#include <vector>

class CComboListItem;
class CComboListLayoutParams;
class CMOMVX_ControlStyle;
class CWnd;

class CMorvexComboListArray {
public:
    CMorvexComboListArray();
    virtual ~CMorvexComboListArray();
    CMorvexComboListArray(const CMorvexComboListArray&) = delete;
    CMorvexComboListArray& operator=(const CMorvexComboListArray&) = delete;

    // The list's window, style and layout (none owned); measuring needs
    // the layout's font.
    void Attach(CWnd* pWnd, const CMOMVX_ControlStyle* pStyle, CComboListLayoutParams* pLayout);

    // Takes the item (null is refused with -1), measures it, lays the
    // list's areas out again and answers its index.
    int AddItem(CComboListItem* pItem);
    // Every item goes; the sizes are 0 again.
    void RemoveAll();
    void MeasureItem(int nIndex);
    void MeasureAll();

    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Null outside the items.
    CComboListItem* GetItem(int nIndex) const;
    float GetWidest() const { return m_fWidest; }
    float GetTotalHeight() const { return m_fTotalHeight; }

private:
    std::vector<std::unique_ptr<CComboListItem>> m_items;
    float m_fWidest = 0.0f;
    float m_fTotalHeight = 0.0f;
    CWnd* m_pWnd = nullptr;
    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    CComboListLayoutParams* m_pLayout = nullptr;
};
