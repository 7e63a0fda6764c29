#pragma once
// A window that hosts owner-drawn controls the way a dashboard does: it
// keeps (control, rectangle) pairs, lays the controls out with MoveToRect
// and paints them through Draw, every control's background and content
// (clipped to its drawn rectangle) first and then, over all of them, every
// control's foreground unclipped, so that a control's foreground may reach
// over its neighbours. A control that dropped its background cache
// (WM_CTRL_REDRAW) gets the host repainted. The same drawing renders off
// the screen into a bitmap, for pictures and timings. Like the dashboard
// window it keeps the controls' context menus and tells them of every
// mouse press in it, so that an open menu closes on a press elsewhere.

#include "controls/menu/CMorvexMenuList.h"
#include "platform/afx/CWnd.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>
#include <string>
#include <vector>

class CMCSettings;
class CMorvexControl;

class CControlHostWnd : public CWnd {
    DECLARE_DYNAMIC(CControlHostWnd)
    DECLARE_MESSAGE_MAP()
public:
    // Options: the designer's frames, drawn with the foreground.
    enum : UINT {
        kDrawItemFrames = 0x1,   // layer 16: item frames and selection frames
        kDrawSelection = 0x2,    // layer 32: selection frames only
    };
    static constexpr UINT kDefaultLayers = 0x1 | 0x2 | 0x4;
    static constexpr Gdiplus::ARGB kDefaultBackground = 0xFF3C4650;

    CControlHostWnd();
    ~CControlHostWnd() override;

    // Top-level (a pop-up) without a parent, else a child of it; the
    // rectangle is the client area (screen or parent coordinates).
    BOOL CreateHost(CWnd* pParent, const RECT& rect, BOOL bVisible = TRUE);

    // Makes a control of the type through the control-class registry:
    // settings of the type's settings class, the window, the default style
    // of the type (or of the gallery row's style type), the design-preview
    // switch, then the layout at the rectangle. Null when the registry has
    // no class for the type or its window cannot be made.
    CMorvexControl* CreateControl(int nTypeId, const RECT& rect, BOOL bSample = FALSE);
    // A control whose window the caller made with this host as its parent;
    // with bOwned the host deletes it. Lays it out at the rectangle.
    void AddControl(CMorvexControl* pControl, const RECT& rect, BOOL bOwned);
    // Deletes the owned controls, forgets the others.
    void RemoveAll();
    int GetControlCount() const { return static_cast<int>(m_entries.size()); }
    CMorvexControl* GetControl(int nIndex) const;
    RECT GetControlRect(int nIndex) const;
    void MoveControl(int nIndex, const RECT& rect);
    // MoveToRect of every control with its rectangle.
    void LayoutControls();

    // The layer bits the host draws (layers 1 and 2 clipped, the rest
    // after all controls, unclipped).
    void SetLayers(UINT nLayers) { m_nLayers = nLayers; }
    UINT GetLayers() const { return m_nLayers; }
    void SetOptions(UINT nOptions) { m_nOptions = nOptions; }
    UINT GetOptions() const { return m_nOptions; }
    // The ground under the controls; alpha 0 leaves a bitmap transparent.
    void SetBackground(Gdiplus::ARGB color) { m_background = color; }
    Gdiplus::ARGB GetBackground() const { return m_background; }

    // Fills the ground and draws every control, in client coordinates;
    // the ground is left out where a control lays an opaque one over it.
    void Render(Gdiplus::Graphics* pGraphics);
    // Renders into a bitmap of the client size (32-bit ARGB).
    std::unique_ptr<Gdiplus::Bitmap> RenderToBitmap();
    // Renders into the given bitmap (the bench reuses one).
    void RenderInto(Gdiplus::Bitmap& bitmap);
    // FALSE, with a line on stderr, when the file cannot be written.
    static BOOL SavePng(Gdiplus::Bitmap& bitmap, const std::string& path);

    int GetPaintCount() const { return m_nPaints; }
    int GetRedrawRequests() const { return m_nRedrawRequests; }
    // The menus the controls registered (RegisterPopups when added).
    const CMorvexMenuList& GetMenuList() const { return m_menus; }

    // Presses in this window or its controls reach the menus first.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnCtrlRedraw(WPARAM wParam, LPARAM lParam);

private:
    struct Entry {
        CMorvexControl* pControl = nullptr;
        RECT rect{};
        BOOL bOwned = FALSE;
        std::unique_ptr<CMCSettings> pSettings;   // given to the control, kept here
    };
    UINT FrameLayers() const;

    std::vector<Entry> m_entries;
    CMorvexMenuList m_menus;
    UINT m_nLayers = kDefaultLayers;
    UINT m_nOptions = 0;
    Gdiplus::ARGB m_background = kDefaultBackground;
    int m_nPaints = 0;
    int m_nRedrawRequests = 0;
};
