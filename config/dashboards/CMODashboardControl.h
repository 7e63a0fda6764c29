#pragma once
// What a dashboard item, its dashboard and the layouts ask of the control
// window that shows the item and of the splitter beside a docked item. The
// control framework makes the windows and hands them to the item (which
// then owns them); until that framework exists nothing makes them, and an
// item without a control is placed, archived and hit-tested on its
// rectangles alone.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/CRect.h"

#include <vector>

class CMOMVX_Layout;
class CMorvexControlHelper;
class CMorvexObj;
class CMorvexMenuList;
namespace Gdiplus {
class Graphics;
}

// The record a dashboard passes to its controls (SendToControls): a
// control event as the sender's configured theme translated it
// (CMOMVX_ControlTheme::TranslateEvent). What the theme does not fill stays
// as the sender filled it.
struct CMODashboardMessage {
    int nCode = 0;
    int nTarget = -1;   // the receiving item's sequence number, -1 for all
    // The history themes' two plain values (event object and index).
    INT_PTR nValue1 = 0;
    INT_PTR nValue2 = 0;
    int nSenderTheme = 0;              // theme id of the sending control
    CMorvexObj* pObject = nullptr;     // the source item, a person, a session or a row object
    // A module's key and its two name texts; some themes put the module's
    // statistics type in the third.
    CString strText1{};
    CString strText2{};
    CString strText3{};
    CMorvexObj* pSourceItem = nullptr;   // the sending dashboard item
    CMorvexObj* pPerson = nullptr;
    int nItemId = -1;                    // the sending item's record id, -1 without an item
    int nValueKind = 0;                  // 9 or 12 where a theme sets it
    int nIndex = -1;                     // a grid row, a hover index, or -1
};

class CMODashboardControl {
public:
    virtual ~CMODashboardControl() = default;

    // Window operations: show command SW_SHOW (5) or SW_HIDE (0); raise to
    // the top of the z-order without moving or sizing; enable or disable.
    virtual void ShowControl(int nShowCommand) = 0;
    virtual void BringToTop() = 0;
    virtual void EnableControl(BOOL bEnable) = 0;
    // Moves and sizes it, in the parent's client coordinates; layouts pass 0.
    virtual void MoveToRect(const CRect& rect, int nFlags) = 0;

    // Layer bits: 1 background, 2 content, 4 foreground, 8 item number,
    // 16 item and selection frame, 32 selection frame; bClip clips to the
    // control's drawn rectangle.
    virtual int Draw(Gdiplus::Graphics* pGraphics, BOOL bClip, UINT nLayers) = 0;
    virtual void ApplyStyle() = 0;
    // The style object (written in mode 6 inside the item's archive), or
    // null while the control has none.
    virtual CMorvexObj* GetStyleObject() const = 0;

    virtual void GetDesignSize(int& nWidth, int& nHeight) const = 0;
    virtual void SetDesignSize(int nWidth, int nHeight) = 0;
    // {x, y, width, height} of the content inside the placed rectangle.
    virtual void GetContentRect(float rect[4]) const = 0;
    // Points relative to the placed rectangle.
    virtual BOOL HitTest(POINT pt) const = 0;
    // 0 none, 1 top-left, 2 top, 3 top-right, 4 right, 5 bottom-right,
    // 6 bottom, 7 bottom-left, 8 left.
    virtual int HandleTest(POINT pt, BOOL bFixedRatio) const = 0;
    virtual BOOL GetHighlight() const = 0;
    // TRUE when it changed.
    virtual BOOL SetHighlight(BOOL bHighlight) = 0;
    virtual int GetMinWidth() const = 0;    // 10 in the base control
    virtual int GetMinHeight() const = 0;   // 10 in the base control

    virtual void RegisterMenus(CMorvexMenuList* pList) = 0;
    virtual void UnregisterMenus(CMorvexMenuList* pList) = 0;
    // Non-zero when the control takes the dashboard's messages.
    virtual DWORD GetNotifyFlag() const = 0;
    // FALSE when the control's theme does not take the sender's.
    virtual BOOL OnObjectNotify(const CMODashboardMessage& message) = 0;

    // TRUE when the control's theme table has a provider for the theme id.
    virtual BOOL SupportsTheme(int nThemeId) = 0;

    // Presentation controls: the data name shown and the names they offer.
    virtual CString GetDataName() const = 0;
    virtual void GetDataNames(std::vector<CString>& names) const = 0;
    // Empties the data lists.
    virtual void ClearBoundData() = 0;
    // Binds the control to its item's data names through the helper's
    // persons and statistics holders; TRUE when the first list holds
    // something afterwards.
    virtual BOOL BindData(CMorvexControlHelper& helper) = 0;
    // The data lists the binding fills (pointers only, nothing owned), null
    // for a control that shows no data objects.
    enum DataList : int {
        DataAll = 0,         // every bound object, in binding order
        DataAnalysis = 1,    // the analysis modules
        DataStatistics = 2,  // the statistics modules
        DataExtra = 3,       // not filled by the binding
    };
    virtual std::vector<CMorvexObj*>* GetDataList(int) { return nullptr; }

    // The layout of a container control (the panel); null for the others.
    virtual CMOMVX_Layout* GetLayout() const { return nullptr; }
};

class CMODashboardSplitter {
public:
    virtual ~CMODashboardSplitter() = default;
    virtual void ShowSplitter(int nShowCommand) = 0;
    virtual void BringToTop() = 0;
    virtual void MoveToRect(const CRect& rect, int nFlags) = 0;
    virtual int GetThickness() const = 0;
    // Points relative to the splitter's rectangle.
    virtual BOOL HitTest(POINT pt) const = 0;
    virtual int HandleTest(POINT pt) const = 0;
    virtual int Draw(Gdiplus::Graphics* pGraphics, int nLayer, int nFlags) = 0;
    // Orientation 2 for left and right items, 1 for top and bottom ones.
    virtual void ConfigureLeading(int nOrientation, int nAreaWidth, int nAreaHeight, int nMinSize, int nReserve,
                                  int nSize) = 0;
    virtual void ConfigureTrailing(int nOrientation, int nAreaWidth, int nAreaHeight, int nReserve, int nMinSize,
                                   int nSize) = 0;
};
