#pragma once
// The main frame's docking bar of the properties pane. It shows with the
// pages of a recall frame except the report page; the pane registers
// itself here on its first update, is kept filling the bar and loses its
// hover values when a page lets the mouse go over a bar.

#include "views/bars/CViewBar.h"
#include "views/documents/CPropertiesPaneLink.h"

class CPFL_Bar_Properties : public CViewBar {
    DECLARE_DYNAMIC(CPFL_Bar_Properties)
    DECLARE_MESSAGE_MAP()
public:
    CPFL_Bar_Properties();

    // Null when the pane goes.
    void SetPropertiesPane(CPropertiesPaneLink* pPane) { m_pPane = pPane; }
    CPropertiesPaneLink* GetPropertiesPane() const { return m_pPane; }

    // Code 16: a page released the mouse over a bar.
    void OnBarUpdate(int nCode) override;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);

    CPropertiesPaneLink* m_pPane = nullptr;
};
