/*
 * Finds the printers, lets the user pick one with paper, orientation and copies, and makes the
 * printer DC. The list comes from the lpstat program, run without a shell, plus a PDF entry that
 * is always added. The choice is kept in two global memory blocks in m_pd, DEVNAMES for driver,
 * device and port and DEVMODE for the settings; GetDefaults fills them without showing a dialog,
 * OnOK from the controls. CreatePrinterDC reads both blocks, so it runs after they are set, and
 * the dialog owns the DC it makes.
 */
#include "platform/afx/CPrintDialog.h"

#include "platform/user/DialogManager.h"

#include "platform/afx/CWinApp.h"
#include "platform/base/UiServices.h"
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

BEGIN_MESSAGE_MAP(CPrintDialog, CDialog)
    ON_CBN_SELCHANGE(CPrintDialog::IDC_PRINTER, &CPrintDialog::OnPrinterChanged)
END_MESSAGE_MAP()

namespace {

std::string g_lpstat = "lpstat";

// Sizes are in tenths of a millimetre, as DEVMODE wants them: A4 is 2100 by 2970, so 210 by 297
// mm.
struct PaperName {
    const char* name;
    short code;
    short width;
    short length;
};
// The order counts: the paper box is filled in this order without sorting, so its selected index
// is an index into this table, and entry 0 is the fallback in OnOK.
const PaperName kPapers[] = {
    {"A4", DMPAPER_A4, 2100, 2970},     {"Letter", DMPAPER_LETTER, 2159, 2794},
    {"Legal", DMPAPER_LEGAL, 2159, 3556}, {"A3", DMPAPER_A3, 2970, 4200},
    {"A5", DMPAPER_A5, 1480, 2100},
};

// Runs the program with the arguments (no shell) and gives its standard
// output; false when it cannot be started or does not exit with 0.
bool RunForOutput(const std::vector<std::string>& args, std::string& out)
{
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the started program; the copy that dup2 makes on
    // its standard output lacks the flag and survives.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // Once the program has started, the actions are done with, and so is the parent's write end:
    // while that stayed open, read would never report the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        return false;
    }
    out.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof(buffer));
        if (n > 0) {
            out.append(buffer, static_cast<size_t>(n));
            // Stopping early closes the read end while the program may still be writing; it then
            // usually dies of SIGPIPE and the call gives false.
            if (out.size() > (1u << 20))   // a printer list is never this long
                break;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Splits on newlines, trims blanks and carriage returns at the end of each line and drops lines
// left empty. A last line without a newline counts too.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

const PaperName* PaperByCode(short code)
{
    for (const PaperName& p : kPapers)
        if (p.code == code)
            return &p;
    return nullptr;
}

// Builds the dialog in memory. Positions are in dialog units, and the order of the controls is the
// tab order: a label with a shortcut key stands right before the box it leads to. The setup
// version has no copies box, so OnInitDialog and OnOK test for it.
DialogTemplate PrintTemplate(bool setupOnly)
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.x = 40;
    t.y = 30;
    t.cx = 280;
    t.cy = 138;
    t.caption = setupOnly ? "Print Setup" : "Print";
    t.hasFont = true;
    t.font.pointSize = 8;
    t.font.face = "MS Shell Dlg";
    auto& items = t.items;
    items.push_back(DialogControl("BUTTON", "Printer", 0x433, BS_GROUPBOX, 8, 4, 264, 52));
    items.push_back(DialogControl("STATIC", "&Name:", 0x443, SS_LEFT, 16, 20, 34, 9));
    items.push_back(DialogControl("COMBOBOX", "", CPrintDialog::IDC_PRINTER,
                            DWORD{CBS_DROPDOWNLIST} | CBS_HASSTRINGS | WS_VSCROLL | WS_GROUP | WS_TABSTOP, 52, 18, 210,
                            100));
    items.push_back(DialogControl("STATIC", "Where:", 0x444, SS_LEFT, 16, 38, 34, 9));
    items.push_back(DialogControl("STATIC", "", CPrintDialog::IDC_PRINTER_WHERE, SS_LEFT | SS_NOPREFIX, 52, 38, 210, 9));
    items.push_back(DialogControl("BUTTON", "Paper", 0x431, BS_GROUPBOX, 8, 60, 160, 44));
    items.push_back(DialogControl("STATIC", "Si&ze:", 0x445, SS_LEFT, 16, 78, 34, 9));
    items.push_back(DialogControl("COMBOBOX", "", CPrintDialog::IDC_PAPER,
                            DWORD{CBS_DROPDOWNLIST} | CBS_HASSTRINGS | WS_VSCROLL | WS_GROUP | WS_TABSTOP, 52, 76, 108,
                            100));
    items.push_back(DialogControl("BUTTON", "Orientation", 0x430, BS_GROUPBOX, 176, 60, 96, 44));
    // WS_GROUP starts the pair of radio buttons; the next button joins the group, which ends at
    // the next control with WS_GROUP, the copies box or OK.
    items.push_back(DialogControl("BUTTON", "P&ortrait", CPrintDialog::IDC_PORTRAIT,
                            DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP, 184, 74, 80, 10));
    items.push_back(DialogControl("BUTTON", "L&andscape", CPrintDialog::IDC_LANDSCAPE, BS_AUTORADIOBUTTON, 184, 88, 80, 10));
    if (!setupOnly) {
        items.push_back(DialogControl("STATIC", "Number of &copies:", 0x446, SS_LEFT, 8, 114, 64, 9));
        items.push_back(DialogControl("EDIT", "", CPrintDialog::IDC_COPIES,
                                DWORD{WS_BORDER} | ES_NUMBER | WS_GROUP | WS_TABSTOP, 74, 112, 30, 12));
    }
    items.push_back(DialogControl("BUTTON", "OK", IDOK, DWORD{BS_DEFPUSHBUTTON} | WS_GROUP | WS_TABSTOP, 168, 116, 50, 14));
    items.push_back(DialogControl("BUTTON", "Cancel", IDCANCEL, DWORD{BS_PUSHBUTTON} | WS_TABSTOP, 222, 116, 50, 14));
    return t;
}

// A value of 0 picks the driver, 1 the device and anything else the port. Offsets in DEVNAMES
// count from the start of the block. A missing or short block gives an empty string.
CString DevNamesPart(HGLOBAL h, int which)
{
    if (h == nullptr || GlobalSize(h) < sizeof(DEVNAMES))
        return CString();
    const auto* base = static_cast<const char*>(GlobalLock(h));
    if (base == nullptr)
        return CString();
    const auto* dn = reinterpret_cast<const DEVNAMES*>(base);
    const WORD offset = which == 0 ? dn->wDriverOffset : which == 1 ? dn->wDeviceOffset : dn->wOutputOffset;
    const size_t size = GlobalSize(h);
    CString text;
    // The offset and the length are held to the block's size, so a string without its ending zero
    // stops at the end of the block.
    if (offset < size)
        text = CString(base + offset, static_cast<int>(::strnlen(base + offset, size - offset)));
    GlobalUnlock(h);
    return text;
}

// A copy of a block, or null.
HGLOBAL CopyBlock(HGLOBAL h)
{
    if (h == nullptr)
        return nullptr;
    const SIZE_T size = GlobalSize(h);
    HGLOBAL copy = GlobalAlloc(GHND, size);
    if (copy == nullptr)
        return nullptr;
    void* to = GlobalLock(copy);
    const void* from = GlobalLock(h);
    if (to != nullptr && from != nullptr)
        std::memcpy(to, from, size);
    GlobalUnlock(h);
    GlobalUnlock(copy);
    return copy;
}

}  // namespace

void AfxSetLpstatProgram(LPCTSTR lpszPath)
{
    g_lpstat = lpszPath != nullptr && *lpszPath != '\0' ? lpszPath : "lpstat";
}

// Asks lpstat up to three times: for the names, the default and the devices. If the first run
// fails, only the PDF entry is returned; if a later one fails, the printers just lack the default
// mark or the port it would have given.
std::vector<PrinterInfo> AfxEnumPrinters()
{
    std::vector<PrinterInfo> printers;
    std::string out;
    if (RunForOutput({g_lpstat, "-e"}, out)) {
        for (const std::string& line : Lines(out)) {
            // One destination per line; names never hold blanks.
            const std::string name = line.substr(0, line.find(' '));
            if (!name.empty())
                printers.push_back(PrinterInfo{CString(name.c_str()), "cups", "", false});
        }
        std::string def;
        if (!printers.empty() && RunForOutput({g_lpstat, "-d"}, def)) {
            // From "system default destination: Lab" this takes Lab; a text without the key marks
            // no printer here.
            const std::string key = "destination: ";
            const size_t at = def.find(key);
            if (at != std::string::npos) {
                std::string name = def.substr(at + key.size());
                name = name.substr(0, name.find_first_of(" \r\n"));
                for (PrinterInfo& p : printers)
                    if (p.name == name.c_str())
                        p.isDefault = true;
            }
        }
        std::string devices;
        if (!printers.empty() && RunForOutput({g_lpstat, "-v"}, devices)) {
            // "device for NAME: URI"
            for (const std::string& line : Lines(devices)) {
                const std::string key = "device for ";
                // The first colon followed by a blank ends the name, so colons inside the URI do
                // not matter. In "device for Lab: usb" the key takes 11 characters, Lab runs up to
                // the colon at 14, and the port starts at 16.
                const size_t colon = line.find(": ");
                if (line.compare(0, key.size(), key) != 0 || colon == std::string::npos)
                    continue;
                const std::string name = line.substr(key.size(), colon - key.size());
                for (PrinterInfo& p : printers)
                    if (p.name == name.c_str())
                        p.port = line.substr(colon + 2).c_str();
            }
        }
    }
    // Added whatever lpstat said, so the list is never empty and front() has an entry, both below
    // and in GetDefaults.
    printers.push_back(PrinterInfo{AFX_PDF_PRINTER_NAME, "pdf", "FILE:", false});
    if (std::none_of(printers.begin(), printers.end(), [](const PrinterInfo& p) { return p.isDefault; }))
        printers.front().isDefault = true;
    return printers;
}

// Lays the three strings, each with its ending zero, one after another behind the DEVNAMES header.
// With its 8 bytes, "cups", "Lab" and "usb" land at 8, 13 and 17 in a block of 21. Null pointers
// count as empty strings. The caller owns the block; null means out of memory or too long for the
// 16-bit offsets.
HGLOBAL AfxCreateDevNames(LPCTSTR lpszDriver, LPCTSTR lpszDevice, LPCTSTR lpszPort, bool isDefault)
{
    const std::string driver = lpszDriver != nullptr ? lpszDriver : "";
    const std::string device = lpszDevice != nullptr ? lpszDevice : "";
    const std::string port = lpszPort != nullptr ? lpszPort : "";
    const size_t total = sizeof(DEVNAMES) + driver.size() + device.size() + port.size() + 3;
    if (total > 0xFFFF)
        return nullptr;
    HGLOBAL h = GlobalAlloc(GHND, total);
    if (h == nullptr)
        return nullptr;
    auto* base = static_cast<char*>(GlobalLock(h));
    auto* dn = reinterpret_cast<DEVNAMES*>(base);
    size_t at = sizeof(DEVNAMES);
    auto put = [&](const std::string& s, WORD& offset) {
        offset = static_cast<WORD>(at);
        std::memcpy(base + at, s.c_str(), s.size() + 1);
        at += s.size() + 1;
    };
    put(driver, dn->wDriverOffset);
    put(device, dn->wDeviceOffset);
    put(port, dn->wOutputOffset);
    dn->wDefault = isDefault ? DN_DEFAULTPRN : 0;
    GlobalUnlock(h);
    return h;
}

HGLOBAL AfxCreateDevMode(LPCTSTR lpszDevice)
{
    HGLOBAL h = GlobalAlloc(GHND, sizeof(DEVMODE));
    if (h == nullptr)
        return nullptr;
    auto* dm = static_cast<DEVMODE*>(GlobalLock(h));
    // A long name is cut to the fixed field; the full name is in DEVNAMES, which is where
    // GetDeviceName reads it.
    if (lpszDevice != nullptr)
        std::snprintf(dm->dmDeviceName, sizeof(dm->dmDeviceName), "%s", lpszDevice);
    dm->dmSpecVersion = 0x0401;
    dm->dmSize = sizeof(DEVMODE);
    dm->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES;
    dm->dmOrientation = DMORIENT_PORTRAIT;
    dm->dmPaperSize = DMPAPER_A4;
    dm->dmPaperWidth = 2100;
    dm->dmPaperLength = 2970;
    dm->dmScale = 100;
    dm->dmCopies = 1;
    GlobalUnlock(h);
    return h;
}

// A print dialog asks for a DC; a setup one gets PD_PRINTSETUP, which keeps OnOK from making one
// even if the caller passed PD_RETURNDC. The request for an information context is dropped in both
// cases.
CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : m_bPrintSetupOnly(bPrintSetupOnly)
{
    m_pParentWnd = pParentWnd;
    m_pd.Flags = dwFlags;
    if (bPrintSetupOnly)
        m_pd.Flags |= PD_PRINTSETUP;
    else
        m_pd.Flags |= PD_RETURNDC;
    m_pd.Flags &= ~static_cast<DWORD>(PD_RETURNIC);
}

// The DC goes with the dialog, so whoever borrows m_pd.hDC, as the preview does, must be done with
// it before, or take it out and set the field to null.
CPrintDialog::~CPrintDialog()
{
    if (m_pd.hDC != nullptr) {
        ::DeleteDC(m_pd.hDC);
        m_pd.hDC = nullptr;
    }
}

// Works only while both handles are null. Copies the application's current printer if it has one,
// so that the dialog has blocks of its own; otherwise takes the default from the list. TRUE does
// not promise a DC: when CreatePrinterDC fails, hDC stays null and the caller has to check it.
BOOL CPrintDialog::GetDefaults()
{
    if (m_pd.hDevMode != nullptr || m_pd.hDevNames != nullptr)
        return FALSE;
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_hDevNames != nullptr) {
        m_pd.hDevNames = CopyBlock(app->m_hDevNames);
        m_pd.hDevMode = CopyBlock(app->m_hDevMode);
    } else {
        const std::vector<PrinterInfo> printers = AfxEnumPrinters();
        const auto def = std::find_if(printers.begin(), printers.end(), [](const PrinterInfo& p) { return p.isDefault; });
        const PrinterInfo& p = def != printers.end() ? *def : printers.front();
        m_pd.hDevNames = AfxCreateDevNames(p.driver, p.name, p.port, true);
        m_pd.hDevMode = AfxCreateDevMode(p.name);
    }
    if (m_pd.hDevNames == nullptr) {
        GlobalFree(m_pd.hDevMode);
        m_pd.hDevMode = nullptr;
        return FALSE;
    }
    if ((m_pd.Flags & PD_RETURNDC) != 0 && m_pd.hDC == nullptr)
        CreatePrinterDC();
    return TRUE;
}

INT_PTR CPrintDialog::DoModal()
{
    if ((m_pd.Flags & PD_RETURNDEFAULT) != 0)
        return GetDefaults() ? IDOK : IDCANCEL;
    // Read before the window exists, as OnInitDialog fills the box from it; box index and list
    // index stay the same because the box does not sort.
    m_printers = AfxEnumPrinters();
    InitModalIndirect(PrintTemplate(m_bPrintSetupOnly != FALSE), m_pParentWnd);
    return CDialog::DoModal();
}

BOOL CPrintDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CString current = GetDeviceName();
    int selected = -1;
    for (size_t i = 0; i < m_printers.size(); ++i) {
        SendDlgItemMessage(IDC_PRINTER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_printers[i].name.GetString()));
        // A printer named in hDevNames is selected, otherwise the default one; a name that is not
        // in the list leaves -1, which selects the first entry.
        if (!current.IsEmpty() ? m_printers[i].name == current : m_printers[i].isDefault)
            selected = static_cast<int>(i);
    }
    SendDlgItemMessage(IDC_PRINTER, CB_SETCURSEL, static_cast<WPARAM>(std::max(selected, 0)));
    for (const PaperName& p : kPapers)
        SendDlgItemMessage(IDC_PAPER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.name));

    short paper = DMPAPER_A4;
    short orientation = DMORIENT_PORTRAIT;
    int copies = m_pd.nCopies > 0 ? m_pd.nCopies : 1;
    if (const DEVMODE* dm = m_pd.hDevMode != nullptr ? static_cast<const DEVMODE*>(GlobalLock(m_pd.hDevMode)) : nullptr) {
        // DEVMODE fields count only when their dmFields bit is set. A paper that is not in kPapers
        // falls back to A4.
        if ((dm->dmFields & DM_PAPERSIZE) != 0 && PaperByCode(dm->dmPaperSize) != nullptr)
            paper = dm->dmPaperSize;
        if ((dm->dmFields & DM_ORIENTATION) != 0 && dm->dmOrientation == DMORIENT_LANDSCAPE)
            orientation = DMORIENT_LANDSCAPE;
        if ((dm->dmFields & DM_COPIES) != 0 && dm->dmCopies > 0)
            copies = dm->dmCopies;
        GlobalUnlock(m_pd.hDevMode);
    }
    for (size_t i = 0; i < std::size(kPapers); ++i)
        if (kPapers[i].code == paper)
            SendDlgItemMessage(IDC_PAPER, CB_SETCURSEL, i);
    CheckRadioButton(IDC_PORTRAIT, IDC_LANDSCAPE, orientation == DMORIENT_LANDSCAPE ? IDC_LANDSCAPE : IDC_PORTRAIT);
    if (GetDlgItem(IDC_COPIES) != nullptr)
        SetDlgItemInt(IDC_COPIES, static_cast<UINT>(copies), FALSE);
    ShowPrinter();
    return TRUE;
}

void CPrintDialog::ShowPrinter()
{
    const LRESULT sel = SendDlgItemMessage(IDC_PRINTER, CB_GETCURSEL);
    if (sel < 0 || static_cast<size_t>(sel) >= m_printers.size())
        return;
    const PrinterInfo& p = m_printers[static_cast<size_t>(sel)];
    SetDlgItemText(IDC_PRINTER_WHERE, p.driver == "pdf" ? CString("a PDF file") : p.port);
}

void CPrintDialog::OnPrinterChanged()
{
    ShowPrinter();
}

// Checks the input and allocates the new names before it changes m_pd, so each early return leaves
// the dialog open with the old settings.
void CPrintDialog::OnOK()
{
    const LRESULT sel = SendDlgItemMessage(IDC_PRINTER, CB_GETCURSEL);
    if (sel < 0 || static_cast<size_t>(sel) >= m_printers.size())
        return;
    const PrinterInfo& printer = m_printers[static_cast<size_t>(sel)];
    int copies = 1;
    if (GetDlgItem(IDC_COPIES) != nullptr) {
        BOOL ok = FALSE;
        copies = static_cast<int>(GetDlgItemInt(IDC_COPIES, &ok, FALSE));
        if (!ok || copies < 1 || copies > 9999) {
            AfxMessageBox("The number of copies must be between 1 and 9999.", MB_OK | MB_ICONEXCLAMATION);
            GotoDlgCtrl(GetDlgItem(IDC_COPIES));
            return;
        }
    }
    HGLOBAL names = AfxCreateDevNames(printer.driver, printer.name, printer.port, printer.isDefault);
    if (names == nullptr)
        return;
    // A mode given to us is updated where it lies (its holders keep the
    // handle); a new printer or a short block starts from the defaults.
    const bool samePrinter = GetDeviceName() == printer.name;
    if (m_pd.hDevMode != nullptr && (!samePrinter || GlobalSize(m_pd.hDevMode) < sizeof(DEVMODE))) {
        if (HGLOBAL grown = GlobalReAlloc(m_pd.hDevMode, sizeof(DEVMODE), GMEM_MOVEABLE | GMEM_ZEROINIT))
            m_pd.hDevMode = grown;
        HGLOBAL fresh = AfxCreateDevMode(printer.name);
        void* to = GlobalLock(m_pd.hDevMode);
        const void* from = GlobalLock(fresh);
        if (to != nullptr && from != nullptr)
            std::memcpy(to, from, sizeof(DEVMODE));
        GlobalUnlock(fresh);
        GlobalUnlock(m_pd.hDevMode);
        GlobalFree(fresh);
    }
    if (m_pd.hDevMode == nullptr)
        m_pd.hDevMode = AfxCreateDevMode(printer.name);
    if (auto* dm = static_cast<DEVMODE*>(GlobalLock(m_pd.hDevMode))) {
        const LRESULT paperSel = SendDlgItemMessage(IDC_PAPER, CB_GETCURSEL);
        const PaperName& paper = kPapers[paperSel >= 0 && static_cast<size_t>(paperSel) < std::size(kPapers)
                                             ? static_cast<size_t>(paperSel)
                                             : 0];
        std::snprintf(dm->dmDeviceName, sizeof(dm->dmDeviceName), "%s", printer.name.GetString());
        dm->dmSize = sizeof(DEVMODE);
        // Added to the bits already there, so settings the dialog does not show stay valid when
        // the same printer's mode is reused.
        dm->dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES;
        dm->dmPaperSize = paper.code;
        dm->dmPaperWidth = paper.width;
        dm->dmPaperLength = paper.length;
        dm->dmOrientation = IsDlgButtonChecked(IDC_LANDSCAPE) == BST_CHECKED ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        dm->dmCopies = static_cast<short>(copies);
        GlobalUnlock(m_pd.hDevMode);
    }
    // Freed only now, because the printer comparison above still read the old name from it. The
    // handle changes with each successful OK, so take it from m_pd afresh.
    if (m_pd.hDevNames != nullptr)
        GlobalFree(m_pd.hDevNames);
    m_pd.hDevNames = names;
    m_pd.nCopies = static_cast<WORD>(copies);
    // True only with PD_RETURNDC set and PD_PRINTSETUP clear. The DC is made last, as it is built
    // from the two blocks just updated.
    if ((m_pd.Flags & (PD_RETURNDC | PD_PRINTSETUP)) == PD_RETURNDC) {
        CreatePrinterDC();
    }
    CDialog::OnOK();
}

// Returns with the block still locked: the caller unlocks m_pd.hDevMode when done.
LPDEVMODE CPrintDialog::GetDevMode() const
{
    return m_pd.hDevMode != nullptr ? static_cast<LPDEVMODE>(GlobalLock(m_pd.hDevMode)) : nullptr;
}

CString CPrintDialog::GetDriverName() const
{
    return DevNamesPart(m_pd.hDevNames, 0);
}

CString CPrintDialog::GetDeviceName() const
{
    return DevNamesPart(m_pd.hDevNames, 1);
}

CString CPrintDialog::GetPortName() const
{
    return DevNamesPart(m_pd.hDevNames, 2);
}

int CPrintDialog::GetCopies() const
{
    if ((m_pd.Flags & PD_USEDEVMODECOPIES) != 0 && m_pd.hDevMode != nullptr) {
        const auto* dm = static_cast<const DEVMODE*>(GlobalLock(m_pd.hDevMode));
        const int copies = dm != nullptr ? dm->dmCopies : 1;
        GlobalUnlock(m_pd.hDevMode);
        return copies;
    }
    return m_pd.nCopies;
}

// Replaces m_pd.hDC only once the new DC is made: on failure it returns null and the old DC stays.
// The dialog keeps ownership of the returned handle.
HDC CPrintDialog::CreatePrinterDC()
{
    if (m_pd.hDevNames == nullptr)
        return nullptr;
    const CString driver = GetDriverName();
    const CString device = GetDeviceName();
    const DEVMODE* dm = m_pd.hDevMode != nullptr ? static_cast<const DEVMODE*>(GlobalLock(m_pd.hDevMode)) : nullptr;
    CDC dc;
    // Pages go where StartDoc's DOCINFO says: the port is no file name.
    const BOOL made = dc.CreateDC(driver, device, nullptr, dm);
    if (m_pd.hDevMode != nullptr)
        GlobalUnlock(m_pd.hDevMode);
    if (!made)
        return nullptr;
    if (m_pd.hDC != nullptr)
        ::DeleteDC(m_pd.hDC);
    // Detach takes the handle out of the local CDC, whose destructor would otherwise delete it.
    m_pd.hDC = dc.Detach();
    return m_pd.hDC;
}
