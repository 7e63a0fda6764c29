#pragma once
// An edit for decimal numbers: only digits, editing and moving keys, one
// leading "-" and one "." get through. Whatever else reaches the text (a
// paste, a shifted digit key) empties it at the next change.

#include "platform/afx/CEdit.h"

class CFloatEdit : public CEdit {
    DECLARE_DYNAMIC(CFloatEdit)
    DECLARE_MESSAGE_MAP()
public:
    CFloatEdit() = default;
    ~CFloatEdit() override = default;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // The owner hears of the change as well.
    afx_msg BOOL OnChange();

private:
    // TRUE for a key the edit must not see.
    BOOL RefusesKey(UINT nChar) const;
};
