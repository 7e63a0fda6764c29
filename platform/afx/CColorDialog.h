#pragma once
// The colour chooser: the display's native one when it has one, else our
// own classic dialog (48 basic colours, 16 custom ones, and "Define Custom
// Colors >>" opening the hue/saturation field with its luminance bar).

#include "platform/afx/CDialog.h"
#include "platform/gdi/GdiTypes.h"

enum : DWORD {
    CC_RGBINIT = 0x00000001,
    CC_FULLOPEN = 0x00000002,
    CC_PREVENTFULLOPEN = 0x00000004,
    CC_SHOWHELP = 0x00000008,
    CC_SOLIDCOLOR = 0x00000080,
    CC_ANYCOLOR = 0x00000100,
};

struct CHOOSECOLOR {
    DWORD lStructSize = sizeof(CHOOSECOLOR);
    HWND hwndOwner = nullptr;
    HWND hInstance = nullptr;
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr;   // 16 entries, the caller's
    DWORD Flags = 0;
    LPARAM lCustData = 0;
    void* lpfnHook = nullptr;
    LPCTSTR lpTemplateName = nullptr;
};
using LPCHOOSECOLOR = CHOOSECOLOR*;

class CColorDialog : public CDialog {
    DECLARE_DYNAMIC(CColorDialog)
    DECLARE_MESSAGE_MAP()
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    // IDOK with m_cc.rgbResult (and the custom colours) updated, else IDCANCEL.
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // While the dialog is up, selects the colour as if the user had.
    void SetCurrentColor(COLORREF clr);
    // The session's custom colours (the default lpCustColors).
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLOR m_cc;

    // Control ids of our own dialog.
    enum : UINT {
        IDC_BASIC_FIRST = 0x2D0,   // 48 swatches
        IDC_CUSTOM_FIRST = 0x300,  // 16 swatches
        IDC_DEFINE = 0x2CF,
        IDC_SPECTRUM = 0x2C6,
        IDC_LUMBAR = 0x2BE,
        IDC_SAMPLE = 0x2C5,
        IDC_HUE = 0x2BF,
        IDC_SAT = 0x2C0,
        IDC_LUM = 0x2C1,
        IDC_RED = 0x2C2,
        IDC_GREEN = 0x2C3,
        IDC_BLUE = 0x2C4,
        IDC_ADD = 0x2C8,
    };
    static constexpr int kBasicCount = 48;
    static constexpr int kCustomCount = 16;
    // The 48 basic colours, row by row (8 columns).
    static const COLORREF* BasicColors();

    // Hue, saturation and luminance on the classic 0..239 / 0..240 scales.
    static void RGBtoHLS(COLORREF rgb, int& hue, int& lum, int& sat);
    static COLORREF HLStoRGB(int hue, int lum, int sat);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnDefine();
    afx_msg void OnAdd();
    afx_msg void OnSwatch(UINT nID);
    afx_msg void OnSpectrumClicked();
    afx_msg void OnLumBarClicked();
    afx_msg void OnEditChange(UINT nID);

private:
    void Expand(bool full);
    void SelectColor(COLORREF clr, int skipEdit);
    void SetHls(int hue, int lum, int sat, int skipEdit);
    void FillEdits(int skipEdit);
    void RedrawPicker();
    int ClickedPoint(UINT nID, POINT& pt);

    COLORREF m_current = 0;
    int m_hue = 0;
    int m_lum = 0;
    int m_sat = 0;
    int m_customNext = 0;           // where "Add to Custom Colors" writes
    int m_selectedSwatch = -1;      // control id, or -1
    bool m_full = false;
    bool m_filling = false;         // edits being written by us
    COLORREF m_custom[16]{};        // the working copy, written back on OK
};
