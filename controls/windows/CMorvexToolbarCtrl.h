#pragma once
// The main frame's toolbars: the kit's true-colour toolbar as it is. Each
// toolbar record of the main frame holds one.

#include "platform/afx/CToolBar.h"

class CMorvexToolbarCtrl : public CTrueColorToolBar {
    DECLARE_DYNAMIC(CMorvexToolbarCtrl)
public:
    // The main frame's toolbars pass 0.
    explicit CMorvexToolbarCtrl(int nParam = 0) : m_nParam(nParam) {}
    ~CMorvexToolbarCtrl() override = default;

    int GetParam() const { return m_nParam; }

private:
    int m_nParam;
};
