#pragma once
// The rows of the property grid: groups, value rows with their in-place
// editors (edit, drop-down list, up-down), and the colour and font rows.
// The grid lays the rows out and routes input to them; a row draws itself
// into the rectangles the grid gives it.

#include "platform/afx/CWnd.h"
#include "platform/base/CArray.h"
#include "platform/base/CList.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/dao/COleVariant.h"
#include "platform/gdi/GdiTypes.h"

class CDC;
class CEdit;
class CComboBox;
class CSpinButtonCtrl;
class CMFCPropertyGridCtrl;

// Item flags: the row offers options, has a button, has an up-down, or has
// a button and no editor of its own (the button is its only way to change).
enum : DWORD {
    AFX_PROP_HAS_LIST = 0x0001,
    AFX_PROP_HAS_BUTTON = 0x0002,
    AFX_PROP_HAS_SPIN = 0x0004,
    AFX_PROP_HAS_BUTTON_ONLY = 0x0008,
};

// Control ids of the in-place editors, children of the grid.
enum : UINT {
    AFX_PROPLIST_ID_INPLACE = 3,
};

class CMFCPropertyGridProperty : public CObject {
    DECLARE_DYNAMIC(CMFCPropertyGridProperty)
    friend class CMFCPropertyGridCtrl;

public:
    // A group.
    explicit CMFCPropertyGridProperty(const CString& strGroupName, DWORD_PTR dwData = 0,
                                      BOOL bIsValueList = FALSE);
    // A value row.
    CMFCPropertyGridProperty(const CString& strName, const COleVariant& varValue,
                             LPCTSTR lpszDescr = nullptr, DWORD_PTR dwData = 0,
                             LPCTSTR lpszEditMask = nullptr, LPCTSTR lpszEditTemplate = nullptr,
                             LPCTSTR lpszValidChars = nullptr);
    ~CMFCPropertyGridProperty() override;

    CMFCPropertyGridProperty(const CMFCPropertyGridProperty&) = delete;
    CMFCPropertyGridProperty& operator=(const CMFCPropertyGridProperty&) = delete;

    enum ClickArea { ClickExpandBox, ClickName, ClickValue, ClickDescription };

    // Options: texts with a data value each.
    BOOL AddOption(LPCTSTR lpszOption, DWORD_PTR dwData = 0, BOOL bInsertUnique = TRUE);
    void RemoveAllOptions();
    int GetOptionCount() const;
    LPCTSTR GetOption(int nIndex) const;
    DWORD_PTR GetOptionData(int nIndex) const;
    // The option whose text is the row's text, -1 when none is.
    int GetSelectedOption() const;

    // Sub-items (groups only).
    BOOL AddSubItem(CMFCPropertyGridProperty* pProp, BOOL bRedraw = FALSE);
    BOOL RemoveSubItem(CMFCPropertyGridProperty*& pProp, BOOL bDelete = TRUE);
    int GetSubItemsCount() const { return static_cast<int>(m_lstSubItems.GetCount()); }
    CMFCPropertyGridProperty* GetSubItem(int nIndex) const;
    CMFCPropertyGridProperty* GetParent() const { return m_pParent; }
    BOOL IsSubItem(CMFCPropertyGridProperty* pProp) const;
    CMFCPropertyGridProperty* FindSubItemByData(DWORD_PTR dwData) const;

    BOOL IsGroup() const { return m_bGroup; }
    BOOL IsExpanded() const { return m_bExpanded; }
    BOOL IsParentExpanded() const;
    BOOL IsVisible() const { return m_bIsVisible; }
    BOOL IsEnabled() const { return m_bEnabled; }
    BOOL IsAllowEdit() const { return m_bAllowEdit; }
    BOOL IsModified() const { return m_bIsModified; }
    BOOL IsSelected() const;
    BOOL IsInPlaceEditing() const { return m_bInPlaceEdit; }
    BOOL IsButtonDown() const { return m_bButtonIsDown; }
    int GetHierarchyLevel() const;
    int GetExpandedSubItems(BOOL bIncludeHidden = TRUE) const;

    void Expand(BOOL bExpand = TRUE);
    void Enable(BOOL bEnable = TRUE);
    void AllowEdit(BOOL bAllow = TRUE);
    void Show(BOOL bShow = TRUE, BOOL bAdjustLayout = TRUE);
    void SetModifiedFlag();

    LPCTSTR GetName() const { return m_strName; }
    void SetName(LPCTSTR lpszName, BOOL bRedraw = TRUE);
    LPCTSTR GetDescription() const { return m_strDescr; }
    void SetDescription(const CString& strDescr) { m_strDescr = strDescr; }
    DWORD_PTR GetData() const { return m_dwData; }
    void SetData(DWORD_PTR dwData) { m_dwData = dwData; }
    // The row's own text and background colours over the grid's;
    // (COLORREF)-1 (the default) takes the grid's. A selected row keeps the
    // selection's colours for its name.
    void SetTextColor(COLORREF clr) { m_clrText = clr; }
    COLORREF GetTextColor() const { return m_clrText; }
    void SetBackgroundColor(COLORREF clr) { m_clrBackground = clr; }
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    DWORD GetFlags() const { return m_dwFlags; }

    virtual const COleVariant& GetValue() const { return m_varValue; }
    virtual void SetValue(const COleVariant& varValue);
    const COleVariant& GetOriginalValue() const { return m_varValueOrig; }
    void SetOriginalValue(const COleVariant& varValue);
    virtual void ResetOriginalValue();
    virtual BOOL IsValueChanged() const;

    void EnableSpinControl(BOOL bEnable = TRUE, int nMin = 0, int nMax = 0);

    CRect GetRect() const { return m_Rect; }
    CRect GetButtonRect() const { return m_rectButton; }
    CWnd* GetInPlaceWnd() const { return m_pWndInPlace; }
    CMFCPropertyGridCtrl* GetOwnerList() const { return m_pWndList; }
    void Redraw();

    // The text of the value; Booleans read as the grid's True and False.
    virtual CString FormatProperty();
    virtual CString FormatOption(int nIndex);
    virtual BOOL HasButton() const;
    virtual BOOL HasValueField() const { return TRUE; }
    virtual BOOL TextToVar(const CString& strText);

    // Drawing, into the rectangles the grid gives.
    virtual void OnDrawName(CDC* pDC, CRect rect);
    virtual void OnDrawValue(CDC* pDC, CRect rect);
    virtual void OnDrawExpandBox(CDC* pDC, CRect rectExpand);
    virtual void OnDrawButton(CDC* pDC, CRect rectButton);
    virtual void OnDrawDescription(CDC* pDC, CRect rect);

    // Input the grid passes on.
    virtual ClickArea HitTest(CPoint point) const;
    virtual BOOL OnUpdateValue();
    virtual BOOL OnEdit(LPPOINT lptClick);
    virtual BOOL OnEndEdit();
    virtual void OnClickButton(CPoint point);
    virtual BOOL OnClickValue(UINT uiMsg, CPoint point);
    virtual void OnClickName(CPoint point);
    virtual BOOL OnDblClk(CPoint point);
    virtual void OnRClickName(CPoint point);
    virtual void OnRClickValue(CPoint point, BOOL bSelChanged);
    virtual void OnSelectCombo();
    virtual void OnCloseCombo();
    virtual BOOL OnSetCursor() const;
    virtual BOOL PushChar(UINT nChar);
    virtual BOOL OnActivateByTab();
    virtual BOOL OnKillSelection(CMFCPropertyGridProperty* pNewSel);
    virtual void OnSetSelection(CMFCPropertyGridProperty* pOldSel);
    virtual BOOL OnRotateListValue(BOOL bForward);
    virtual void OnDestroyWindow();
    virtual void OnPosSizeChanged(CRect rectOld);
    virtual CString GetNameTooltip();
    virtual CString GetValueTooltip();

protected:
    // Editors, children of the grid with the in-place id.
    virtual CWnd* CreateInPlaceEdit(CRect rectEdit, BOOL& bDefaultFormat);
    virtual CComboBox* CreateCombo(CWnd* pWndParent, CRect rect);
    virtual CSpinButtonCtrl* CreateSpinControl(CRect rectSpin);
    virtual void AdjustButtonRect();
    virtual void AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin);
    virtual BOOL IsValueBool() const { return m_varValue.vt == VT_BOOL; }

    void Init();
    void SetFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }
    void SetOwnerList(CMFCPropertyGridCtrl* pWndList);
    // This item is pProp or one of its parents.
    BOOL IsAncestorOrSelf(const CMFCPropertyGridProperty* pProp) const;
    void DestroyEditors();
    static BOOL IsVariantEqual(const COleVariant& a, const COleVariant& b);

    CString m_strName;
    CString m_strDescr;
    CString m_strEditMask;
    CString m_strEditTempl;
    CString m_strValidChars;
    COleVariant m_varValue;
    COleVariant m_varValueOrig;
    DWORD_PTR m_dwData = 0;
    DWORD m_dwFlags = 0;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrBackground = static_cast<COLORREF>(-1);

    CStringList m_lstOptions;
    CArray<DWORD_PTR, DWORD_PTR> m_arOptionData;   // one per option, in order

    CList<CMFCPropertyGridProperty*, CMFCPropertyGridProperty*> m_lstSubItems;
    CMFCPropertyGridProperty* m_pParent = nullptr;
    CMFCPropertyGridCtrl* m_pWndList = nullptr;

    BOOL m_bGroup = FALSE;
    BOOL m_bIsValueList = FALSE;
    BOOL m_bExpanded = TRUE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bAllowEdit = TRUE;
    BOOL m_bIsVisible = TRUE;
    BOOL m_bIsModified = FALSE;
    BOOL m_bInPlaceEdit = FALSE;
    BOOL m_bButtonIsDown = FALSE;
    BOOL m_bButtonIsFocused = FALSE;
    BOOL m_bNameIsTruncated = FALSE;
    BOOL m_bValueIsTruncated = FALSE;
    BOOL m_bEnableSpin = FALSE;
    int m_nMinValue = 0;
    int m_nMaxValue = 0;

    CRect m_Rect;          // the whole row, in grid client coordinates
    CRect m_rectButton;    // empty without a button or out of edit

    CWnd* m_pWndInPlace = nullptr;       // the editor (an edit or the combo)
    CComboBox* m_pWndCombo = nullptr;    // the same window when it is a combo
    CSpinButtonCtrl* m_pWndSpin = nullptr;
};

// A colour: a swatch and the colour's text; the button opens the colour
// dialog.
class CMFCPropertyGridColorProperty : public CMFCPropertyGridProperty {
    DECLARE_DYNAMIC(CMFCPropertyGridColorProperty)
public:
    CMFCPropertyGridColorProperty(const CString& strName, const COLORREF& color,
                                  void* pPalette = nullptr, LPCTSTR lpszDescr = nullptr,
                                  DWORD_PTR dwData = 0);
    ~CMFCPropertyGridColorProperty() override;

    COLORREF GetColor() const { return m_Color; }
    void SetColor(COLORREF color);
    void EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
    void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
    void SetColumnsNumber(int nColumnsNumber) { m_nColumnsNumber = nColumnsNumber; }

    CString FormatProperty() override;
    BOOL TextToVar(const CString& strText) override;
    void OnDrawValue(CDC* pDC, CRect rect) override;
    void OnClickButton(CPoint point) override;
    BOOL OnEdit(LPPOINT lptClick) override;
    BOOL OnUpdateValue() override;
    void ResetOriginalValue() override;
    BOOL IsValueChanged() const override;

    // The dialog the button opens; tests and subclasses may replace it.
    virtual BOOL ChooseColor(COLORREF& color);

protected:
    void AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin) override;

    COLORREF m_Color = 0;
    COLORREF m_ColorOrig = 0;
    COLORREF m_ColorAutomatic = 0;
    CString m_strAutoColor;
    CString m_strOtherColor;
    BOOL m_bStdColorDlg = FALSE;
    int m_nColumnsNumber = 5;
};

// A font: "Face, size" as text; the button opens the font dialog.
class CMFCPropertyGridFontProperty : public CMFCPropertyGridProperty {
    DECLARE_DYNAMIC(CMFCPropertyGridFontProperty)
public:
    CMFCPropertyGridFontProperty(const CString& strName, LOGFONT& lf,
                                 DWORD dwFontDialogFlags = 0x00000001 | 0x00000100,
                                 LPCTSTR lpszDescr = nullptr, DWORD_PTR dwData = 0,
                                 COLORREF color = static_cast<COLORREF>(-1));
    ~CMFCPropertyGridFontProperty() override;

    LPLOGFONT GetLogFont() { return &m_lf; }
    COLORREF GetColor() const { return m_Color; }

    CString FormatProperty() override;
    void OnClickButton(CPoint point) override;
    void ResetOriginalValue() override;
    BOOL IsValueChanged() const override;

    // The dialog the button opens; tests and subclasses may replace it.
    virtual BOOL ChooseFont(LOGFONT& lf, COLORREF& color);

protected:
    LOGFONT m_lf{};
    LOGFONT m_lfOrig{};
    DWORD m_dwSelFontFlags = 0;
    COLORREF m_Color = 0;
    COLORREF m_ColorOrig = 0;
};
