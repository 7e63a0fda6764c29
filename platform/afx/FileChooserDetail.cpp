/*
 * Reads folders into sorted entries, works out path chains and paints the rows of an owner-drawn
 * list box. The functions hold no shared state; CDisabledOwner is the one object with a lifetime,
 * and its destructor undoes what its constructor did. Path helpers build on each other:
 * FolderChain climbs with ParentFolder, and ExistingFolder asks IsFolder. For drawing,
 * DrawListEntry checks the control, fetches the row's text with ListText and hands both to
 * DrawEntry.
 */
#include "platform/afx/FileChooserDetail.h"

#include "platform/base/FileSystem.h"
#include "platform/base/PathHelpers.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <string>
#include <strings.h>

namespace filechooser {

namespace {

// Cuts at each ';' and trims blanks, so "*.txt; *.doc" gives "*.txt" and "*.doc". Blank pieces are
// dropped.
std::vector<CString> SplitPatterns(const CString& patterns)
{
    std::vector<CString> out;
    const std::string all(patterns.GetString());
    size_t start = 0;
    // With <= the piece after the last ';' is handled too; there end becomes size() and start
    // size() + 1, which ends the loop.
    while (start <= all.size()) {
        size_t end = all.find(';', start);
        if (end == std::string::npos)
            end = all.size();
        std::string one = all.substr(start, end - start);
        const size_t first = one.find_first_not_of(' ');
        const size_t last = one.find_last_not_of(' ');
        if (first != std::string::npos)
            out.emplace_back(one.substr(first, last - first + 1).c_str());
        start = end + 1;
    }
    return out;
}

bool LessNoCase(const Entry& a, const Entry& b)
{
    const int c = strcasecmp(a.name.GetString(), b.name.GetString());
    // Names that differ in case alone, such as "Readme" and "readme", fall back to the exact
    // comparison, so their order does not depend on the order of reading.
    return c != 0 ? c < 0 : a.name.Compare(b.name) < 0;
}

}  // namespace

// The first hit decides. A list without a usable pattern matches nothing.
bool MatchesPatterns(const CString& name, const CString& patterns)
{
    for (const CString& p : SplitPatterns(patterns))
        if (AfxMatchWildcard(p, name))
            return true;
    return false;
}

std::vector<Entry> ReadFolder(const CString& folder, const CString& patterns, bool files)
{
    std::vector<Entry> folders;
    std::vector<Entry> matching;
    WIN32_FIND_DATA data{};
    HANDLE find = FindFirstFile(AfxPathCombine(folder, "*"), &data);
    // A folder that cannot be read looks the same to the caller as an empty one.
    if (find == INVALID_HANDLE_VALUE)
        return {};
    do {
        const CString name(data.cFileName);
        // The dot test also drops "." and "..", which would otherwise show up as sub-folders.
        if (name.IsEmpty() || name[0] == '.')
            continue;
        // Patterns are not applied to folders, so the user can still walk into one whatever the
        // filter.
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            folders.push_back(Entry{name, true});
        else if (files && MatchesPatterns(name, patterns))
            matching.push_back(Entry{name, false});
    } while (FindNextFile(find, &data));
    FindClose(find);
    std::sort(folders.begin(), folders.end(), LessNoCase);
    std::sort(matching.begin(), matching.end(), LessNoCase);
    folders.insert(folders.end(), matching.begin(), matching.end());
    return folders;
}

CDisabledOwner::CDisabledOwner(HWND owner) : m_owner(owner)
{
    // An owner that is disabled already belongs to someone else's modal state: m_disabled stays
    // false and the destructor will not enable it too early.
    if (owner == nullptr || !::IsWindowEnabled(owner))
        return;
    // Read before EnableWindow, since disabling takes the focus away.
    const HWND focus = ::GetFocus();
    if (focus == owner || ::IsChild(owner, focus))
        m_focus = focus;
    m_disabled = true;
    ::EnableWindow(owner, FALSE);
}

CDisabledOwner::~CDisabledOwner()
{
    if (!m_disabled || !::IsWindow(m_owner))
        return;
    ::EnableWindow(m_owner, TRUE);
    // If a window of this thread has the focus by now, or another top-level window is active, the
    // focus is left where it is.
    if (::GetFocus() != nullptr || ::GetAncestor(m_owner, GA_ROOT) != ::GetActiveWindow())
        return;
    // The remembered control may have been destroyed, hidden, disabled or moved to another parent
    // meanwhile; then the owner itself gets the focus.
    const bool bBack = m_focus != nullptr && ::IsWindow(m_focus) && ::IsWindowVisible(m_focus) &&
                       ::IsWindowEnabled(m_focus) && (m_focus == m_owner || ::IsChild(m_owner, m_focus));
    ::SetFocus(bBack ? m_focus : m_owner);
}

// Collects from the folder upwards and reverses at the end: "/a/b", "/a", "/" becomes "/", "/a",
// "/a/b".
std::vector<CString> FolderChain(const CString& folder)
{
    std::vector<CString> chain;
    CString at = AfxLexicalAbsolutePath(folder);
    while (true) {
        chain.push_back(at);
        const CString parent = ParentFolder(at);
        // The root is its own parent, and this is what ends the climb.
        if (parent == at)
            break;
        at = parent;
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

CString ParentFolder(const CString& folder)
{
    const CString clean = AfxLexicalAbsolutePath(folder);
    if (clean == "/")
        return clean;
    const CString parent = AfxPathFolder(clean);
    // An empty result from AfxPathFolder is taken as the root, so callers get a usable path.
    return parent.IsEmpty() ? CString("/") : parent;
}

bool IsFolder(const CString& path)
{
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsFile(const CString& path)
{
    const DWORD attributes = GetFileAttributes(path);
    // A missing path is neither a file nor a folder: both tests rule out INVALID_FILE_ATTRIBUTES
    // first, whose bits are all set.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

CString ExistingFolder(const CString& path)
{
    if (path.IsEmpty())
        return CString();
    const CString native = AfxNativePath(path);
    return IsFolder(native) ? native : CString();
}

CString CurrentFolder()
{
    TCHAR buffer[MAX_PATH * 4];
    const DWORD n = GetCurrentDirectory(sizeof buffer, buffer);
    // When the buffer is too small the call returns the size it needs, so only n below the buffer
    // size means a path was written. Otherwise the root stands in.
    return n > 0 && n < sizeof buffer ? CString(buffer) : CString("/");
}

void DrawEntry(const DRAWITEMSTRUCT& dis, const CString& text)
{
    if (dis.itemID == static_cast<UINT>(-1))
        return;
    CDC* pDC = CDC::FromHandle(dis.hDC);
    const RECT& r = dis.rcItem;
    const bool selected = (dis.itemState & ODS_SELECTED) != 0;
    pDC->FillSolidRect(&r, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));

    // A small glyph: a manila folder with its tab, or a dog-eared page.
    const int x = r.left + 3;
    // Centres a glyph 12 pixels high: in a row of 16 it starts 2 pixels below the top.
    const int y = r.top + (r.bottom - r.top - 12) / 2;
    CPen outline(PS_SOLID, 1, RGB(96, 96, 96));
    CPen* oldPen = pDC->SelectObject(&outline);
    if (dis.itemData != 0) {
        CBrush face(RGB(240, 200, 80));
        CBrush* oldBrush = pDC->SelectObject(&face);
        const POINT shape[] = {{x, y + 2}, {x + 5, y + 2}, {x + 6, y + 3}, {x + 13, y + 3},
                               {x + 13, y + 11}, {x, y + 11}};
        pDC->Polygon(shape, 6);
        // The brush must leave the DC before face goes out of scope, as a GDI object should not be
        // deleted while selected. The pen below follows the same rule.
        pDC->SelectObject(oldBrush);
    } else {
        CBrush face(RGB(255, 255, 255));
        CBrush* oldBrush = pDC->SelectObject(&face);
        const POINT shape[] = {{x + 2, y}, {x + 8, y}, {x + 11, y + 3}, {x + 11, y + 12}, {x + 2, y + 12}};
        pDC->Polygon(shape, 5);
        pDC->MoveTo(x + 8, y);
        pDC->LineTo(x + 8, y + 3);
        pDC->LineTo(x + 11, y + 3);
        pDC->SelectObject(oldBrush);
    }
    pDC->SelectObject(oldPen);

    RECT textRect = r;
    // The glyph ends at most 16 pixels from the left edge, which leaves a gap of 4 before the
    // name.
    textRect.left += 20;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    pDC->DrawText(text, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if ((dis.itemState & ODS_FOCUS) != 0)
        pDC->DrawFocusRect(&r);
}

CString ListText(HWND list, int index)
{
    const LRESULT length = ::SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // Covers LB_ERR (-1) for a bad index as well as an empty text.
    if (length <= 0)
        return CString();
    // LB_GETTEXTLEN does not count the terminating null that LB_GETTEXT writes, hence the extra
    // character.
    std::string buffer(static_cast<size_t>(length) + 1, '\0');
    ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    return CString(buffer.c_str());
}

BOOL DrawListEntry(UINT nListId, int nIDCtl, const DRAWITEMSTRUCT& dis)
{
    if (nIDCtl != static_cast<int>(nListId) || dis.CtlType != ODT_LISTBOX)
        return FALSE;
    // An item id of -1 comes from a list without items; nothing is drawn, but the message still
    // counts as handled.
    if (dis.itemID != static_cast<UINT>(-1))
        DrawEntry(dis, ListText(dis.hwndItem, static_cast<int>(dis.itemID)));
    return TRUE;
}

BOOL MeasureListEntry(UINT nListId, int nIDCtl, MEASUREITEMSTRUCT& mis)
{
    if (nIDCtl != static_cast<int>(nListId) || mis.CtlType != ODT_LISTBOX)
        return FALSE;
    mis.itemHeight = kEntryHeight;
    return TRUE;
}

}  // namespace filechooser
