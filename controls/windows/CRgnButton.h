#pragma once
// A button that leaves room for the windows lying on it: its window region
// is its client area (and 6 pixels round it) less the client area of every
// visible sibling whose centre lies on the button, so that a check box or
// a picture placed over a large button stays visible and takes its clicks.
// Every such sibling is cut out, however many there are.

#include "platform/afx/CButton.h"

class CRgnButton : public CButton {
    DECLARE_DYNAMIC(CRgnButton)
    DECLARE_MESSAGE_MAP()
public:
    CRgnButton() = default;
    ~CRgnButton() override = default;

protected:
    void PreSubclassWindow() override;
    // The button paints as usual, then cuts its region again (the siblings
    // may have moved, come or gone since the last paint).
    afx_msg void OnPaint();

private:
    void UpdateRegion();
};
