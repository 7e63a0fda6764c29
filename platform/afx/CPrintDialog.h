#pragma once
// Print set-up: our own dialog on every display (printer, paper size,
// orientation, copies). The printers are the CUPS destinations `lpstat`
// lists, plus a "PDF file" printer that is always there. The chosen mode
// and names travel in global memory blocks, as DEVMODE and DEVNAMES.

#include "platform/afx/CDialog.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiTypes.h"

#include <vector>

enum : DWORD {
    PD_ALLPAGES = 0x00000000,
    PD_SELECTION = 0x00000001,
    PD_PAGENUMS = 0x00000002,
    PD_NOSELECTION = 0x00000004,
    PD_NOPAGENUMS = 0x00000008,
    PD_COLLATE = 0x00000010,
    PD_PRINTTOFILE = 0x00000020,
    PD_PRINTSETUP = 0x00000040,
    PD_NOWARNING = 0x00000080,
    PD_RETURNDC = 0x00000100,
    PD_RETURNIC = 0x00000200,
    PD_RETURNDEFAULT = 0x00000400,
    PD_USEDEVMODECOPIES = 0x00040000,
    PD_DISABLEPRINTTOFILE = 0x00080000,
    PD_HIDEPRINTTOFILE = 0x00100000,
    PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000,
    PD_ALLPAGES_DEFAULT = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
};

enum : DWORD {
    DM_COPIES = 0x00000100,
};

// Offsets in characters from the block's start to each name.
struct DEVNAMES {
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;
};
using LPDEVNAMES = DEVNAMES*;
enum : WORD { DN_DEFAULTPRN = 0x0001 };

struct PRINTDLG {
    DWORD lStructSize = sizeof(PRINTDLG);
    HWND hwndOwner = nullptr;
    HGLOBAL hDevMode = nullptr;
    HGLOBAL hDevNames = nullptr;
    HDC hDC = nullptr;
    DWORD Flags = 0;
    WORD nFromPage = 0;
    WORD nToPage = 0;
    WORD nMinPage = 0;
    WORD nMaxPage = 0;
    WORD nCopies = 1;
    HINSTANCE hInstance = nullptr;
    LPARAM lCustData = 0;
};
using LPPRINTDLG = PRINTDLG*;

// A printer the set-up offers.
struct PrinterInfo {
    CString name;
    CString driver;     // "cups" or "pdf"
    CString port;       // the CUPS device URI, or "FILE:"
    bool isDefault = false;
};

// The CUPS destinations (`lpstat -e`, the default from `lpstat -d`), then
// the "PDF file" printer; the first printer is the default when CUPS names
// none. A failing `lpstat` means no CUPS printers.
std::vector<PrinterInfo> AfxEnumPrinters();
// The lpstat program asked; empty restores "lpstat" on the PATH. For tests.
void AfxSetLpstatProgram(LPCTSTR lpszPath);
inline constexpr const char* AFX_PDF_PRINTER_NAME = "PDF file";

// A new movable DEVNAMES block with the three names.
HGLOBAL AfxCreateDevNames(LPCTSTR lpszDriver, LPCTSTR lpszDevice, LPCTSTR lpszPort, bool isDefault);
// A new movable DEVMODE block for a printer: A4 portrait, one copy.
HGLOBAL AfxCreateDevMode(LPCTSTR lpszDevice);

class CPrintDialog : public CDialog {
    DECLARE_DYNAMIC(CPrintDialog)
    DECLARE_MESSAGE_MAP()
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                          PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override;

    // IDOK with m_pd.hDevMode/hDevNames holding the choice (and m_pd.hDC
    // with PD_RETURNDC), else IDCANCEL. Blocks given in m_pd are updated
    // (DEVNAMES may be replaced); null ones are made.
    INT_PTR DoModal() override;
    // The application's printer defaults without a dialog, into m_pd
    // (copies of its blocks); with PD_RETURNDC also a printer DC.
    BOOL GetDefaults();

    // A locked view of m_pd.hDevMode; it stays locked while the block lives.
    LPDEVMODE GetDevMode() const;
    CString GetDriverName() const;
    CString GetDeviceName() const;
    CString GetPortName() const;
    int GetCopies() const;
    BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
    BOOL PrintAll() const { return (m_pd.Flags & (PD_PAGENUMS | PD_SELECTION)) == 0; }
    // A printer DC for the chosen printer and mode, kept in m_pd.hDC (an
    // earlier one there is deleted). Null without a printer.
    HDC CreatePrinterDC();

    // hDevMode and hDevNames are the caller's to free (GlobalFree), as with
    // Windows; m_pd.hDC is the dialog's and goes with it (null it to keep it).
    PRINTDLG m_pd;

    enum : UINT {
        IDC_PRINTER = 0x470,
        IDC_PAPER = 0x471,
        IDC_PORTRAIT = 0x420,
        IDC_LANDSCAPE = 0x421,
        IDC_COPIES = 0x482,
        IDC_PRINTER_WHERE = 0x44B,
    };

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPrinterChanged();

private:
    void ShowPrinter();

    BOOL m_bPrintSetupOnly;
    std::vector<PrinterInfo> m_printers;
};
