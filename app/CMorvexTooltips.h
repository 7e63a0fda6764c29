#pragma once
// Tooltips with document-kind and view-type masks. The list starts empty
// and nothing in the program adds to it yet; RelayEvent passes messages to
// whatever it holds. The toolbars' button tips are not in it: each bar
// keeps its own (CBRS_TOOLTIPS), with the tip part of the command's string.

#include "platform/afx/CToolTipCtrl.h"

#include <memory>
#include <vector>

class CMyMorvexTooltip {
public:
    CMyMorvexTooltip(CWnd* pOwner, DWORD dwKindMask, DWORD dwViewMask, DWORD dwBehaviour, DWORD dwSetting1,
                     DWORD dwSetting2);
    // Creates the tooltip window for the owner with the margins and colours.
    BOOL Create();

    CToolTipCtrl m_tooltip;
    CWnd* m_pOwner = nullptr;
    DWORD m_dwKindMask = 0;
    DWORD m_dwViewMask = 0;
    DWORD m_dwBehaviour = 0;
    DWORD m_dwSetting1 = 0;
    DWORD m_dwSetting2 = 0;
};

class CMorvexTooltips {
public:
    CMorvexTooltips();
    ~CMorvexTooltips();
    CMorvexTooltips(const CMorvexTooltips&) = delete;
    CMorvexTooltips& operator=(const CMorvexTooltips&) = delete;

    void Add(std::unique_ptr<CMyMorvexTooltip> pTooltip);
    // Every tooltip whose masks meet (kind AND its kind mask) OR (view AND
    // its view mask) gets the message.
    void RelayEvent(DWORD dwKindMask, DWORD dwViewMask, MSG* pMsg);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_tooltips.size()); }

private:
    std::vector<std::unique_ptr<CMyMorvexTooltip>> m_tooltips;
};
