#pragma once
// The compiled forms of resources, shared by tools/rc (which writes them)
// and the resource runtime (which reads them). This file depends on the
// standard library and WinTypes.h only, because the resource compiler is
// built before, and without, the libraries that link the generated tables.
//
// Every form is little-endian; strings are UTF-8 with a 16-bit byte length
// in front and no terminator. Parsers check every length against the bytes
// left and refuse damaged data (std::nullopt) rather than read past it.

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// ---- Resource types (the numbers of the classic RT_* ids) -----------------

constexpr WORD RT_CURSOR_ID = 1;
constexpr WORD RT_BITMAP_ID = 2;
constexpr WORD RT_ICON_ID = 3;
constexpr WORD RT_MENU_ID = 4;
constexpr WORD RT_DIALOG_ID = 5;
constexpr WORD RT_STRING_ID = 6;
constexpr WORD RT_ACCELERATOR_ID = 9;
constexpr WORD RT_RCDATA_ID = 10;
constexpr WORD RT_GROUP_CURSOR_ID = 12;
constexpr WORD RT_GROUP_ICON_ID = 14;
constexpr WORD RT_TOOLBAR_ID = 241;

// LANGUAGE statements: MAKELANGID(primary, sub) = sub << 10 | primary.
constexpr WORD AfxMakeLanguageId(WORD primary, WORD sub)
{
    return static_cast<WORD>((sub << 10) | primary);
}

// ---- The generated table ----------------------------------------------------

// One resource linked into the program. Types and names are numbers or
// strings: a numbered type has lpszTypeName == nullptr, a string type
// ("PNG") has nTypeId == 0; likewise lpszName / nId for the name. String
// names and type names are stored upper-case (look-ups ignore case, as on
// Windows).
struct AFX_RESOURCE_ENTRY {
    WORD nTypeId;
    const char* lpszTypeName;
    UINT nId;
    const char* lpszName;
    WORD wLanguage;
    const unsigned char* pData;
    std::size_t nSize;
};

// The order the table is sorted in: numbered types by number before string
// types by name, then numbered names before string names likewise, then
// language. Names compare bytewise (both sides upper-case).
bool AfxResourceEntryLess(const AFX_RESOURCE_ENTRY& a, const AFX_RESOURCE_ENTRY& b);

// Written by tools/rc beside g_afxStringTable, sorted by AfxResourceEntryLess.
extern const AFX_RESOURCE_ENTRY g_afxResourceTable[];
extern const std::size_t g_afxResourceTableCount;

// ---- Dialog templates (RT_DIALOG) -----------------------------------------

struct DialogFont {
    WORD pointSize = 8;
    WORD weight = 400;      // FW_NORMAL unless DIALOGEX names one
    BYTE italic = 0;
    BYTE charset = 1;       // DEFAULT_CHARSET
    std::string face;       // "MS Shell Dlg"

    bool operator==(const DialogFont&) const = default;
};

struct DialogItem {
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0;   // dialog units
    DWORD id = 0;
    // "BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX" for the
    // predefined classes, else the CONTROL statement's class string.
    std::string className;
    std::string text;                     // "#12" for an ordinal (an ICON control's icon)
    std::vector<unsigned char> extra;     // creation data, usually none

    bool operator==(const DialogItem&) const = default;
};

struct DialogTemplate {
    bool ex = false;                      // DIALOGEX
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0;   // dialog units
    std::string menu;                     // "" none, "#id" numbered, else the name
    std::string className;                // "" the dialog class, "#id" or a name
    std::string caption;
    bool hasFont = false;                 // DS_SETFONT: FONT was given
    DialogFont font;
    std::vector<DialogItem> items;

    bool operator==(const DialogTemplate&) const = default;
};

std::vector<unsigned char> WriteDialogTemplate(const DialogTemplate& dialog);
std::optional<DialogTemplate> ParseDialogTemplate(const unsigned char* data, std::size_t size);

// ---- Menus (RT_MENU) ----------------------------------------------------------

constexpr WORD MF_GRAYED = 0x0001;
constexpr WORD MF_DISABLED = 0x0002;
constexpr WORD MF_CHECKED = 0x0008;
constexpr WORD MF_POPUP = 0x0010;
constexpr WORD MF_MENUBARBREAK = 0x0020;
constexpr WORD MF_MENUBREAK = 0x0040;
constexpr WORD MF_END = 0x0080;      // last item of a level in the Windows form; implied by the tree here
constexpr WORD MF_SEPARATOR = 0x0800;
constexpr WORD MF_HELP = 0x4000;

// MENUEX item types and states.
constexpr DWORD MFT_STRING = 0x00000000;
constexpr DWORD MFT_MENUBARBREAK = 0x00000020;
constexpr DWORD MFT_MENUBREAK = 0x00000040;
constexpr DWORD MFT_RADIOCHECK = 0x00000200;
constexpr DWORD MFT_SEPARATOR = 0x00000800;
constexpr DWORD MFT_RIGHTORDER = 0x00002000;
constexpr DWORD MFT_RIGHTJUSTIFY = 0x00004000;
constexpr DWORD MFS_ENABLED = 0x00000000;
constexpr DWORD MFS_GRAYED = 0x00000003;
constexpr DWORD MFS_DISABLED = MFS_GRAYED;
constexpr DWORD MFS_CHECKED = 0x00000008;
constexpr DWORD MFS_HILITE = 0x00000080;
constexpr DWORD MFS_DEFAULT = 0x00001000;

struct MenuItem {
    // MENU: the MF_* flags; a POPUP has MF_POPUP, MENUITEM SEPARATOR has
    // MF_SEPARATOR. MENUEX: MF_POPUP marks a POPUP, the rest is in type/state.
    WORD flags = 0;
    DWORD type = 0;      // MENUEX only (MFT_*)
    DWORD state = 0;     // MENUEX only (MFS_*)
    DWORD helpId = 0;    // MENUEX popups only
    DWORD id = 0;        // command id (MENUEX popups may have one too)
    std::string text;
    std::vector<MenuItem> children;   // a popup's items

    bool IsPopup() const { return (flags & MF_POPUP) != 0; }
    bool operator==(const MenuItem&) const = default;
};

struct MenuTemplate {
    bool ex = false;                  // MENUEX
    DWORD helpId = 0;                 // MENUEX menu bar help id
    std::vector<MenuItem> items;

    bool operator==(const MenuTemplate&) const = default;
};

std::vector<unsigned char> WriteMenuTemplate(const MenuTemplate& menu);
std::optional<MenuTemplate> ParseMenuTemplate(const unsigned char* data, std::size_t size);

// ---- Accelerators (RT_ACCELERATOR) -------------------------------------------

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt;   // F* flags; without FVIRTKEY, key is a character code
    WORD key;
    WORD cmd;

    bool operator==(const ACCEL&) const = default;
};

std::vector<unsigned char> WriteAcceleratorTable(const std::vector<ACCEL>& table);
std::optional<std::vector<ACCEL>> ParseAcceleratorTable(const unsigned char* data, std::size_t size);

// ---- Toolbars (RT_TOOLBAR) ---------------------------------------------------

struct ToolbarTemplate {
    WORD width = 16;                  // of one button image, pixels
    WORD height = 15;
    std::vector<WORD> ids;            // 0 is a separator

    bool operator==(const ToolbarTemplate&) const = default;
};

std::vector<unsigned char> WriteToolbarTemplate(const ToolbarTemplate& toolbar);
std::optional<ToolbarTemplate> ParseToolbarTemplate(const unsigned char* data, std::size_t size);

// BITMAP (RT_BITMAP), ICON (RT_GROUP_ICON), CURSOR (RT_GROUP_CURSOR) and
// custom types ("PNG") hold the file's bytes unchanged: the whole .bmp, .ico,
// .cur or .png file.

// ---- Language catalogues ----------------------------------------------------
// A data file compiled from a resource script (morvex_rc -c): "MVXRES",
// a 16-bit version, the string table, then the resources.

constexpr WORD kResourceCatalogueVersion = 1;

struct CatalogueString {
    UINT id = 0;
    std::string text;

    bool operator==(const CatalogueString&) const = default;
};

struct CatalogueResource {
    WORD typeId = 0;                  // 0 when typeName is set
    std::string typeName;             // upper-case; "" for numbered types
    UINT id = 0;                      // 0 when name is set
    std::string name;                 // upper-case; "" for numbered names
    WORD language = 0;
    std::vector<unsigned char> data;

    bool operator==(const CatalogueResource&) const = default;
};

struct ResourceCatalogue {
    std::vector<CatalogueString> strings;       // sorted by id
    std::vector<CatalogueResource> resources;   // sorted as AfxResourceEntryLess

    // Views of the resources as table entries, pointing into this object
    // (valid while it lives unchanged).
    std::vector<AFX_RESOURCE_ENTRY> Entries() const;

    bool operator==(const ResourceCatalogue&) const = default;
};

std::vector<unsigned char> WriteCatalogue(const ResourceCatalogue& catalogue);
std::optional<ResourceCatalogue> ParseCatalogue(const unsigned char* data, std::size_t size);
std::optional<ResourceCatalogue> ParseCatalogue(const std::vector<unsigned char>& bytes);
