#pragma once
// An edit that gives back the selection its dialog saved when the focus
// returns to it, in place of selecting the whole text: the editors save
// it on every change, so tabbing away and back keeps the user's place.

#include "platform/afx/CEdit.h"

class CMyEdit : public CEdit {
    DECLARE_DYNAMIC(CMyEdit)
    DECLARE_MESSAGE_MAP()
public:
    CMyEdit() = default;
    ~CMyEdit() override = default;

    // Keeps the current selection for the next focus.
    void SaveSelection();
    // The next focus puts the caret at the start (a value set by the
    // dialog itself leaves nothing to return to).
    void ClearSavedSelection();

    int GetSavedSelectionStart() const { return m_nSelStart; }
    int GetSavedSelectionEnd() const { return m_nSelEnd; }

protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd);

private:
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
};
