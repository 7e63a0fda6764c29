#pragma once
// The font chooser: the display's native one when it has one, else our own
// dialog (font, style and size lists, effects with a colour combo, a
// sample).

#include "platform/afx/CDialog.h"
#include "platform/gdi/GdiTypes.h"

#include <vector>

class CDC;

enum : DWORD {
    CF_SCREENFONTS = 0x00000001,
    CF_PRINTERFONTS = 0x00000002,
    CF_BOTH = 0x00000003,
    CF_SHOWHELP = 0x00000004,
    CF_INITTOLOGFONTSTRUCT = 0x00000040,
    CF_USESTYLE = 0x00000080,
    CF_EFFECTS = 0x00000100,
    CF_LIMITSIZE = 0x00002000,
    CF_NOVECTORFONTS = 0x00000800,
    CF_FIXEDPITCHONLY = 0x00004000,
    CF_FORCEFONTEXIST = 0x00010000,
    CF_SCALABLEONLY = 0x00020000,
    CF_TTONLY = 0x00040000,
    CF_NOFACESEL = 0x00080000,
    CF_NOSTYLESEL = 0x00100000,
    CF_NOSIZESEL = 0x00200000,
    CF_NOSCRIPTSEL = 0x00800000,
    CF_NOVERTFONTS = 0x01000000,
};

struct CHOOSEFONT {
    DWORD lStructSize = sizeof(CHOOSEFONT);
    HWND hwndOwner = nullptr;
    HDC hDC = nullptr;
    LOGFONT* lpLogFont = nullptr;
    INT iPointSize = 0;          // tenths of a point
    DWORD Flags = 0;
    COLORREF rgbColors = 0;
    LPARAM lCustData = 0;
    void* lpfnHook = nullptr;
    LPCTSTR lpTemplateName = nullptr;
    HINSTANCE hInstance = nullptr;
    LPTSTR lpszStyle = nullptr;
    WORD nFontType = 0;
    INT nSizeMin = 0;            // points, with CF_LIMITSIZE
    INT nSizeMax = 0;
};
using LPCHOOSEFONT = CHOOSEFONT*;

class CFontDialog : public CDialog {
    DECLARE_DYNAMIC(CFontDialog)
    DECLARE_MESSAGE_MAP()
public:
    explicit CFontDialog(LPLOGFONT lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);

    INT_PTR DoModal() override;

    void GetCurrentFont(LPLOGFONT lplf);
    CString GetFaceName() const;
    CString GetStyleName() const;
    int GetSize() const;              // tenths of a point
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return m_cf.lpLogFont->lfWeight; }
    BOOL IsStrikeOut() const { return m_cf.lpLogFont->lfStrikeOut ? TRUE : FALSE; }
    BOOL IsUnderline() const { return m_cf.lpLogFont->lfUnderline ? TRUE : FALSE; }
    BOOL IsBold() const { return m_cf.lpLogFont->lfWeight == FW_BOLD ? TRUE : FALSE; }
    BOOL IsItalic() const { return m_cf.lpLogFont->lfItalic ? TRUE : FALSE; }

    CHOOSEFONT m_cf;
    LOGFONT m_lf{};
    TCHAR m_szStyleName[64]{};

    // The faces our dialog lists: the Windows names the font layer maps and
    // the families it has, sorted without letter case.
    static std::vector<CString> AvailableFaces();

    // Control ids of our own dialog; the three lists are simple combo boxes.
    enum : UINT {
        IDC_FACE = 0x470,
        IDC_STYLE = 0x471,
        IDC_SIZE = 0x472,
        IDC_STRIKEOUT = 0x410,
        IDC_UNDERLINE = 0x411,
        IDC_COLOR = 0x473,
        IDC_SAMPLE = 0x444,
    };

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg void OnSelectionChanged(UINT nID);
    afx_msg void OnEffect(UINT nID);

private:
    // Reads the controls into lf, size and colour; false (with a message
    // when report) when a value is refused.
    bool ReadControls(bool report, LOGFONT& lf, int& size, COLORREF& color, CString& style);
    void SelectInitial();
    void FillSizes();

    int m_dpiY = 96;
};
