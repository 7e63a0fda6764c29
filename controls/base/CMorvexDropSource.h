#pragma once
// The drop source of the controls' drags: it shows the control's drag
// icon as the cursor while a target would link, and notes that the drag
// really started (the pointer left the start rectangle and a target was
// asked).

#include "platform/afx/COleDropSource.h"

class CMorvexDropSource : public COleDropSource {
public:
    CMorvexDropSource() = default;
    // Destroys the drag icon.
    ~CMorvexDropSource() override;

    // Takes the icon and makes the link cursor of its picture (the arrow's
    // tip at its top-left); the icon before is destroyed.
    void SetDragIcon(HICON hIcon);
    HICON GetDragIcon() const { return m_hDragIcon; }

    BOOL IsDragStarted() const { return m_bDragStarted; }
    void SetDragStarted(BOOL bStarted) { m_bDragStarted = bStarted; }

    // Sets the started flag; for the link effect with an icon, the icon's
    // cursor is shown (S_OK), else the default cursors.
    SCODE GiveFeedback(DROPEFFECT dropEffect) override;

protected:
    HICON m_hDragIcon = nullptr;
    BOOL m_bDragStarted = FALSE;

private:
    HCURSOR m_hDragCursor = nullptr;   // the icon's picture, destroyed with it

    void DestroyDragIcon();
};
