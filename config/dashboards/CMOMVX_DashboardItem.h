#pragma once
// One control of a dashboard: which control type, style and theme it uses,
// where it sits (design rectangle, anchors, docking side and size), its
// visible, enabled, resizable and selected state and the data names it
// shows. Items form a tree below their dashboard; each item's children are
// the controls inside its own control. At run time the item owns the
// control window that shows it and the splitter beside a docked item and
// forwards drawing, hit tests, showing and hiding to them. An item without
// a control is placed, archived and hit-tested on its rectangles alone.

#include "config/dashboards/CMODashboardControl.h"
#include "model/CMorvexObj.h"
#include "platform/base/CArray.h"
#include "platform/gdi/CRect.h"

#include <vector>

class CMOMVX_ControlTheme;
namespace Gdiplus {
class Graphics;
}

class CMOMVX_DashboardItem : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_DashboardItem)
public:
    static constexpr int kTypeId = 1117;
    // Layout kind of a container whose children may not be resized by
    // their handles.
    static constexpr int kLayoutKindNoHandles = 2;
    // The fewest bytes an item takes in the archive (empty texts, no names,
    // no children); counts read from a blob are held against it.
    static constexpr int kMinArchiveBytes = 2 * 4 + 5 * 1 + 8 * 4 + 16 + 10 * 4 + 4 + 2;

    CMOMVX_DashboardItem();
    ~CMOMVX_DashboardItem() override;
    CMOMVX_DashboardItem(const CMOMVX_DashboardItem&) = delete;
    CMOMVX_DashboardItem& operator=(const CMOMVX_DashboardItem&) = delete;

    // --- Added virtual operations ------------------------------------------
    virtual int GetData() const;
    // The control draws the layer; a resizable or selected item's splitter
    // then draws its layer 1 and answers instead.
    virtual int DrawControl(Gdiplus::Graphics* pGraphics, int nLayer, int nFlags);
    // Passes (this, message) to the dashboard above; FALSE without one.
    virtual BOOL RelayMouseMessage(const CMODashboardMessage& message);

    // --- Overrides -----------------------------------------------------------
    void Load(int nFlags) override;
    void SerializeData(CArchive& ar, int nContent) override;
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    void FillPropertyValues(CMFCPropertyGridCtrl* pGrid, DWORD dwCategoryMask, BOOL bClear) override;

    // --- Operations ----------------------------------------------------------
    // Drops the settings object and makes the one of the control type.
    void CreateSettings();
    // Binds every living item that has a style to the one its type and
    // style id name now (the family's, the stored one or the type's
    // built-in one): after the styles were reloaded, none points at a
    // deleted one.
    static void RebindAllStyles();
    // FALSE when there is no control.
    BOOL SetHighlight(BOOL bHighlight);
    // Only for a splitter that is not resizable.
    void ShowSplitterFrame(BOOL bShow);
    // TRUE when Visible already was bOn here and in every child.
    BOOL SetVisibleTree(BOOL bOn);
    // Points in the parent's client coordinates.
    BOOL HitTest(POINT pt) const;
    int HitHandle(POINT pt) const;
    BOOL HasDataName(LPCTSTR lpszName) const;
    // FALSE when the list already holds the control's current data name;
    // otherwise takes the control's names.
    BOOL SetDataListFrom(const CMODashboardControl& control);

    // --- Control and splitter (owned once given) -----------------------------
    CMODashboardControl* GetControl() const { return m_pControl; }
    void SetControl(CMODashboardControl* pControl);
    CMODashboardSplitter* GetSplitter() const { return m_pSplitter; }
    void SetSplitter(CMODashboardSplitter* pSplitter);
    CMorvexObj* GetStyleObject() const { return m_pStyleObject; }
    // The configured theme of the item's theme id, taken when the item is read.
    CMOMVX_ControlTheme* GetThemeObject() const { return m_pThemeObject; }
    CObject* GetSettings() const { return m_pSettings; }

    // --- Fields --------------------------------------------------------------
    const std::vector<CString>& GetDataNames() const { return m_dataNames; }
    void SetDataNames(const std::vector<CString>& names) { m_dataNames = names; }
    // The stored form of the item's style as last written or read.
    const CByteArray& GetStyleSnapshot() const { return m_styleSnapshot; }
    // The dashboard archive version the next read follows (children
    // take it over); storing always writes the newest form.
    void SetArchiveVersion(UINT uVersion) { m_uArchiveVersion = uVersion; }

    CString GetResourceID() const { return m_strResourceID; }
    void SetResourceID(LPCTSTR lpsz) { m_strResourceID = lpsz; }
    CString GetCaptionID() const { return m_strCaptionID; }
    void SetCaptionID(LPCTSTR lpsz) { m_strCaptionID = lpsz; }
    CString GetBitmapID() const { return m_strBitmapID; }
    void SetBitmapID(LPCTSTR lpsz) { m_strBitmapID = lpsz; }
    int GetSequenceNumber() const { return m_nSequenceNumber; }
    void SetSequenceNumber(int n) { m_nSequenceNumber = n; }
    int GetLayoutKind() const { return m_nLayoutKind; }
    void SetLayoutKind(int n) { m_nLayoutKind = n; }
    int GetRecordId() const { return m_nRecordId; }
    void SetRecordId(int n) { m_nRecordId = n; }
    int GetControlTypeCode() const { return m_nControlTypeCode; }
    CString GetControlType() const { return m_strControlType; }
    // Also sets the control type id from the control type list.
    void SetControlType(LPCTSTR lpsz);
    int GetControlStyleID() const { return m_nControlStyleID; }
    void SetControlStyleID(int n) { m_nControlStyleID = n; }
    BOOL IsSelected() const { return m_bSelected != 0; }
    void SetSelected(BOOL b) { m_bSelected = b ? 1 : 0; }
    BOOL GetUseFamilyStyle() const { return m_bUseFamilyStyle; }
    void SetUseFamilyStyle(BOOL b) { m_bUseFamilyStyle = b; }
    BYTE GetSecondFlagByte() const { return m_bySecondFlag; }
    void SetSecondFlagByte(BYTE b) { m_bySecondFlag = b; }
    int GetTheme() const { return m_nTheme; }
    void SetTheme(int n) { m_nTheme = n; }
    BOOL GetVisible() const { return m_bVisible; }
    void SetVisible(BOOL b) { m_bVisible = b; }
    BOOL GetEnabled() const { return m_bEnabled; }
    void SetEnabled(BOOL b) { m_bEnabled = b; }
    int GetFlag1() const { return m_nFlag1; }
    void SetFlag1(int n) { m_nFlag1 = n; }
    int GetFlag2() const { return m_nFlag2; }
    void SetFlag2(int n) { m_nFlag2 = n; }
    // Byte 0 horizontal anchor mode, byte 1 vertical, bytes 2 and 3 flags.
    DWORD GetAnchors() const { return m_dwAnchors; }
    void SetAnchors(DWORD dw) { m_dwAnchors = dw; }
    int GetHorizontalAnchor() const { return static_cast<int>(m_dwAnchors & 0xFF); }
    int GetVerticalAnchor() const { return static_cast<int>((m_dwAnchors >> 8) & 0xFF); }
    BOOL GetFixedRatio() const { return m_bFixedRatio; }
    void SetFixedRatio(BOOL b) { m_bFixedRatio = b; }
    // 1 left, 2 top, 3 right, 4 bottom, 5 client.
    int GetAlignment() const { return m_nAlignment; }
    void SetAlignment(int n) { m_nAlignment = n; }
    int GetDimension() const { return m_nDimension; }
    void SetDimension(int n) { m_nDimension = n; }
    float GetRelativeDimension() const { return m_fRelativeDimension; }
    void SetRelativeDimension(float f) { m_fRelativeDimension = f; }
    BOOL GetAutoscaleDimension() const { return m_bAutoscaleDimension; }
    void SetAutoscaleDimension(BOOL b) { m_bAutoscaleDimension = b; }
    BOOL GetResizable() const { return m_bResizable; }
    void SetResizable(BOOL b) { m_bResizable = b; }
    void SetData(int n) { m_nData = n; }

    const CRect& GetDesignRect() const { return m_rcDesign; }
    void SetDesignRect(const CRect& rc) { m_rcDesign = rc; }
    void OffsetDesignRect(int dx, int dy) { m_rcDesign.OffsetRect(dx, dy); }
    int GetRightMargin() const { return m_nRightMargin; }
    void SetRightMargin(int n) { m_nRightMargin = n; }
    int GetBottomMargin() const { return m_nBottomMargin; }
    void SetBottomMargin(int n) { m_nBottomMargin = n; }
    const CRect& GetPlacedRect() const { return m_rcPlaced; }
    void SetPlacedRect(const CRect& rc) { m_rcPlaced = rc; }
    const CRect& GetSplitterRect() const { return m_rcSplitter; }
    void SetSplitterRect(const CRect& rc) { m_rcSplitter = rc; }

private:
    void SerializeItem(CArchive& ar);
    // After the children: the style's stored form (an empty record when
    // the item has neither a style nor a snapshot).
    void BindStyle();
    void StoreStylePart(CArchive& ar);
    void ReadStylePart(CArchive& ar);
    // What loading does between the fixed fields and the data names.
    void PrepareLoaded();

    CMorvexObj* m_pStyleObject = nullptr;   // belongs to the style collections
    UINT m_uArchiveVersion = 2;
    std::vector<CString> m_dataNames;
    CByteArray m_styleSnapshot;
    CMODashboardControl* m_pControl = nullptr;
    CMODashboardSplitter* m_pSplitter = nullptr;
    int m_nReserved = 0;
    CString m_strResourceID;
    CString m_strCaptionID;
    CString m_strBitmapID;
    int m_nSequenceNumber = 0;
    int m_nLayoutKind = 0;
    int m_nRecordId = -1;
    int m_nControlTypeCode = 0;
    CString m_strControlType;
    int m_nControlStyleID = 0;
    CObject* m_pSettings = nullptr;         // owned; the control wave makes it
    BYTE m_bSelected = 0;
    BOOL m_bUseFamilyStyle = FALSE;
    BYTE m_bySecondFlag = 0;
    int m_nTheme = 0;
    CMOMVX_ControlTheme* m_pThemeObject = nullptr;   // belongs to the configured themes
    BOOL m_bVisible = TRUE;
    BOOL m_bEnabled = TRUE;
    int m_nFlag1 = 1;
    int m_nFlag2 = 0;
    DWORD m_dwAnchors = 0;
    BOOL m_bFixedRatio = FALSE;
    int m_nAlignment = 0;
    int m_nDimension = 0;
    float m_fRelativeDimension = 0.0f;
    BOOL m_bAutoscaleDimension = FALSE;
    BOOL m_bResizable = FALSE;
    int m_nData = 0;
    CRect m_rcDesign;
    int m_nRightMargin = 0;
    int m_nBottomMargin = 0;
    CRect m_rcPlaced;
    CRect m_rcSplitter;
};

// Reads an element count and checks that nMinBytesEach bytes per element
// are left; CArchiveException otherwise.
int ReadArchiveCount(CArchive& ar, ULONGLONG nMinBytesEach);

// A plain record grouping dashboards; a dashboard inside one takes the
// group's Visible flag.
class CMOMVX_DashboardGroup : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_DashboardGroup)
public:
    static constexpr int kTypeId = 1115;

    CMOMVX_DashboardGroup();

    // Ignores its argument and loads the object.
    virtual void LoadFromRecord(const void* pRecord);

    BOOL Matches(const CMOID* pId) const override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;

    int m_lID = 0;
    int m_lDashboardTheme = 0;
    CString m_strWndType;
    BOOL m_bVisible = FALSE;
    BOOL m_bSelected = FALSE;
};
