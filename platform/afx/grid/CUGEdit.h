#pragma once
// The grid's in-place editor: a borderless edit over the cell being
// edited. Enter and Tab take its text, Escape drops it, and so does losing
// the focus (it takes the text then).

#include "platform/afx/CEdit.h"

class CUGCtrl;

class CUGEdit : public CEdit {
    DECLARE_MESSAGE_MAP()
public:
    explicit CUGEdit(CUGCtrl* ctrl) : m_ctrl(ctrl) {}

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();

private:
    CUGCtrl* m_ctrl;
};
