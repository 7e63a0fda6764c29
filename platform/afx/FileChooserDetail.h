#pragma once
// What the framework's own file and folder dialogs share: reading a
// folder, the chain of its parents and drawing a list entry.

#include "platform/base/CString.h"
#include "platform/user/controls/ControlTypes.h"

#include <vector>

namespace filechooser {

struct Entry {
    CString name;
    bool folder = false;
};

// The folder's sub-folders, then (with files) the files that match one of
// the ';'-separated patterns; each group sorted without letter case.
// Hidden entries (names that start with a dot) are left out.
std::vector<Entry> ReadFolder(const CString& folder, const CString& patterns, bool files);

// TRUE when the name matches one of the ';'-separated patterns.
bool MatchesPatterns(const CString& name, const CString& patterns);

// A chooser of the desktop's runs modal to our windows as our own dialog
// would: the owner is disabled meanwhile and enabled after. The disabling
// takes the focus, and as the chooser never took the activation no
// reactivation gives it back: the end does, to the window that had it
// (else the owner) while the owner's window is still the active one.
class CDisabledOwner {
public:
    explicit CDisabledOwner(HWND owner);
    ~CDisabledOwner();
    CDisabledOwner(const CDisabledOwner&) = delete;
    CDisabledOwner& operator=(const CDisabledOwner&) = delete;

private:
    HWND m_owner = nullptr;
    HWND m_focus = nullptr;
    bool m_disabled = false;
};

// "/", "/a", "/a/b" for "/a/b".
std::vector<CString> FolderChain(const CString& folder);
// The parent folder; the root is its own parent.
CString ParentFolder(const CString& folder);
// The folder as a clean system path when it exists, else "".
CString ExistingFolder(const CString& path);
bool IsFolder(const CString& path);
bool IsFile(const CString& path);
CString CurrentFolder();

// Height of a list entry for the dialog font.
constexpr int kEntryHeight = 16;
// Draws an entry of an owner-drawn list box: a folder or a page glyph and
// the name; the item data tells a folder (1) from a file (0).
void DrawEntry(const DRAWITEMSTRUCT& dis, const CString& text);
// The text of a list-box entry; empty for a bad index.
CString ListText(HWND list, int index);
// The owner-draw messages of the dialog's entry list (control nListId):
// TRUE when they were for it and are handled.
BOOL DrawListEntry(UINT nListId, int nIDCtl, const DRAWITEMSTRUCT& dis);
BOOL MeasureListEntry(UINT nListId, int nIDCtl, MEASUREITEMSTRUCT& mis);

}  // namespace filechooser
