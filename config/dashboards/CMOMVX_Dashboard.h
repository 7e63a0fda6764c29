#pragma once
// The configuration object behind one screen area of owner-drawn controls:
// a tree of dashboard items whose first child, the root item, holds all the
// others in its container control. The dashboard keeps its identity, its
// screen rectangle, the design-mode editing state (selection, dragging,
// handle resizing), the design decorations it draws, and its undo and redo
// snapshots. It talks only to its items and through them to their controls.

#include "config/dashboards/CMODashboardControl.h"
#include "config/dashboards/CMorvexControlHelper.h"
#include "model/CMorvexObj.h"
#include "platform/gdi/CRect.h"

class CMOMVX_DashboardItem;
class CMOMVX_Undos;
class CMOMVX_Redos;
class CWnd;
namespace Gdiplus {
class Graphics;
}

// Design-decoration state flags of a dashboard.
enum : DWORD {
    MOFLAG_DASHBOARD_FRAME = 0x100,        // frame on layers 2 and 3
    MOFLAG_DASHBOARD_ARROW_LEFT = 0x200,   // arrow band on layer 4
    MOFLAG_DASHBOARD_ARROW_RIGHT = 0x400,
};

class CMOMVX_Dashboard : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Dashboard)
public:
    static constexpr int kTypeId = 1116;
    // The archive form exists only in this content mode.
    static constexpr int kArchiveMode = 10;
    // Archive versions: 1 is the unversioned form, whose items carry no
    // style part; 2 adds the version in front and each item's style part.
    static constexpr UINT kArchiveVersion = 2;

    CMOMVX_Dashboard();
    ~CMOMVX_Dashboard() override;
    CMOMVX_Dashboard(const CMOMVX_Dashboard&) = delete;
    CMOMVX_Dashboard& operator=(const CMOMVX_Dashboard&) = delete;

    // --- Added virtual operations ------------------------------------------
    // Ignores its argument and loads the object.
    virtual void LoadFromRecord(const void* pRecord);
    virtual void SetRect(const RECT& rect);
    virtual int Draw(Gdiplus::Graphics* pGraphics, int nLayer);
    virtual void BringControlsToTop();
    // TRUE when nothing changed.
    virtual BOOL SetVisible(BOOL bOn);
    virtual BOOL IsVisible() const;
    // The client rectangle of the root control's layout; null without one.
    virtual const RECT* GetClientRect() const;
    // Points in the host's client coordinates. The answers tell whether
    // the host must redraw.
    virtual BOOL OnMouseDown(POINT pt, BOOL bToggle);
    virtual BOOL OnMouseUp();
    // nHandle: 0 on entry asks for the handle under the point.
    virtual BOOL OnMouseMove(POINT pt, int& nHandle);
    virtual int SendToControls(const CMODashboardMessage& message, BOOL bTargeted);
    virtual int Attach(CWnd* pHost, INT_PTR nArg2, INT_PTR nArg3);
    virtual int ApplyStyles();
    virtual void RegisterMenus(CMorvexMenuList* pList);
    virtual void UnregisterMenus(CMorvexMenuList* pList);
    // Snapshot index in its list.
    virtual int PushUndo(BOOL bClearRedo);
    virtual void Undo();
    virtual BOOL CanUndo() const;
    virtual int PushRedo();
    virtual void Redo();
    virtual BOOL CanRedo() const;
    virtual BOOL OnItemMouseMessage(CMOMVX_DashboardItem* pItem, const CMODashboardMessage& message);
    virtual void RenumberItems();

    // --- Overrides -----------------------------------------------------------
    BOOL Matches(const CMOID* pId) const override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    void SerializeData(CArchive& ar, int nContent) override;
    // The version in front of the archive; reading gives 1 for the
    // unversioned form, whose first field, the name, it reads then, and
    // throws CArchiveException for a version newer than kArchiveVersion.
    static void WriteArchiveVersion(CArchive& ar);
    static UINT ReadArchiveVersion(CArchive& ar, CString& strName);
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int PropertyDescriptorCount() const override;
    const PropertyDescriptor* PropertyDescriptorAt(int nIndex) const override;
    void* PropertyValuePointer(int nIndex) override;

    // --- Editing helpers -----------------------------------------------------
    void DeselectAll();
    void ClearHighlights();
    int CountSelected() const;
    void UpdateSelectionBounds(BOOL bReset);
    void ResizeItem(CMOMVX_DashboardItem* pItem, int nHandle, float dx, float dy);

    // --- Fields --------------------------------------------------------------
    int GetID() const { return m_nID; }
    void SetID(int n) { m_nID = n; }
    int GetTypeCode() const { return m_nTypeCode; }
    void SetTypeCode(int n) { m_nTypeCode = n; }
    CString GetType() const { return m_strType; }
    void SetType(LPCTSTR lpsz) { m_strType = lpsz; }
    CString GetResourceID() const { return m_strResourceID; }
    void SetResourceID(LPCTSTR lpsz) { m_strResourceID = lpsz; }
    CString GetDashboardName() const { return m_strDashboardName; }
    void SetDashboardName(LPCTSTR lpsz) { m_strDashboardName = lpsz; }
    CString GetSubDeviceType() const { return m_strSubDeviceType; }
    void SetSubDeviceType(LPCTSTR lpsz) { m_strSubDeviceType = lpsz; }
    CString GetWndType() const { return m_strWndType; }
    void SetWndType(LPCTSTR lpsz) { m_strWndType = lpsz; }
    int GetDashboardTheme() const { return m_nDashboardTheme; }
    void SetDashboardTheme(int n) { m_nDashboardTheme = n; }
    BOOL GetOwnVisible() const { return m_bVisible; }
    void SetOwnVisible(BOOL b) { m_bVisible = b; }
    const CRect& GetRect() const { return m_rect; }
    CWnd* GetHost() const { return m_pHost; }
    CMOMVX_DashboardItem* GetRootItem() const { return m_pRootItem; }
    CMODashboardControl* GetRootControl() const { return m_pRootControl; }
    CMOMVX_Undos* GetUndos() const { return m_pUndos; }
    CMOMVX_Redos* GetRedos() const { return m_pRedos; }
    CMorvexControlHelper& GetControlHelper() { return m_controlHelper; }

    // Editing state.
    BOOL IsMouseDown() const { return m_bMouseDown != 0; }
    BOOL IsResizing() const { return m_bResizing != 0; }
    int GetHitHandle() const { return m_nHitHandle; }
    CMOMVX_DashboardItem* GetResizeItem() const { return m_pResizeItem; }
    BOOL AreBoundsInvalid() const { return m_bBoundsInvalid != 0; }
    // x, y, width, height.
    const float* GetSelectionBounds() const { return m_selectionBounds; }

    // Every item of the tree, depth first from the root item's level.
    void CollectItems(std::vector<CMOMVX_DashboardItem*>& items) const;

private:
    template <class TList, class TSnapshot> int PushSnapshot(TList* pList);
    template <class TList> void RestoreNewest(TList* pList);

    int m_nID = 0;
    int m_nTypeCode = -1;
    CString m_strType;
    CWnd* m_pHost = nullptr;
    int m_nReserved = 0;
    CMODashboardControl* m_pRootControl = nullptr;
    CMOMVX_DashboardItem* m_pRootItem = nullptr;
    CMOMVX_Undos* m_pUndos = nullptr;
    CMOMVX_Redos* m_pRedos = nullptr;
    CString m_strResourceID;
    CString m_strDashboardName;
    CString m_strSubDeviceType;
    CString m_strWndType;
    int m_nFlagWord1 = 0;
    int m_nFlagWord2 = 0;
    int m_nDashboardTheme = 0;
    BOOL m_bVisible = FALSE;
    CRect m_rect;
    CRect m_rect2;
    BYTE m_bMouseDown = 0;
    float m_fLastX = -1.0f;
    float m_fLastY = -1.0f;
    int m_nHitHandle = 0;
    CRect m_rcDragStart;
    BYTE m_bBoundsInvalid = 1;
    float m_selectionBounds[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    BYTE m_bResizing = 0;
    CMOMVX_DashboardItem* m_pResizeItem = nullptr;
    CMorvexControlHelper m_controlHelper;
};
