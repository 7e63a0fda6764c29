/*
 * Wraps HIMAGELIST handles in CImageList objects and tracks them in two process-wide maps, both
 * guarded by one mutex. Attach enters a wrapper in the permanent map, and that entry is what marks
 * it as the list's owner; FromHandle fills the temporary map with borrowers. The Create overloads
 * all end in Attach, and destruction goes through DeleteImageList, which consults the permanent
 * map before it destroys anything. The image calls pass the held handle on to the ImageList_*
 * functions.
 */
#include "platform/afx/CImageList.h"

#include "platform/base/Resources.h"

#include <map>
#include <memory>
#include <mutex>

IMPLEMENT_DYNAMIC(CImageList, CObject)

namespace {

// Not recursive, so no method may call another one that locks while it holds this mutex.
std::mutex& MapMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<HIMAGELIST, CImageList*>& PermanentMap()
{
    static std::map<HIMAGELIST, CImageList*> map;
    return map;
}

std::map<HIMAGELIST, std::unique_ptr<CImageList>>& TempMap()
{
    static std::map<HIMAGELIST, std::unique_ptr<CImageList>> map;
    return map;
}

// Lets an absent bitmap, such as an omitted mask, travel as a null handle.
HBITMAP HandleOf(CBitmap* pBitmap)
{
    return pBitmap != nullptr ? static_cast<HBITMAP>(pBitmap->m_hObject) : nullptr;
}

}  // namespace

CImageList::~CImageList()
{
    DeleteImageList();
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    if (hImageList == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> lock(MapMutex());
    auto permanent = PermanentMap().find(hImageList);
    if (permanent != PermanentMap().end())
        return permanent->second;
    // operator[] inserts an empty slot for a new handle, so repeated calls for one handle share a
    // wrapper until the map is emptied.
    auto& temp = TempMap()[hImageList];
    if (!temp) {
        // Temporary wrappers never own the list: it is only borrowed.
        temp = std::make_unique<CImageList>();
        temp->m_hImageList = hImageList;
    }
    return temp.get();
}

CImageList* CImageList::FromHandlePermanent(HIMAGELIST hImageList)
{
    std::lock_guard<std::mutex> lock(MapMutex());
    auto it = PermanentMap().find(hImageList);
    return it != PermanentMap().end() ? it->second : nullptr;
}

void CImageList::DeleteTempMap()
{
    // The wrappers die with this local map, after the lock is released. Their destructor runs
    // DeleteImageList, which can take the same mutex, so destroying them under the lock could
    // deadlock.
    std::map<HIMAGELIST, std::unique_ptr<CImageList>> temp;
    {
        std::lock_guard<std::mutex> lock(MapMutex());
        temp.swap(TempMap());
    }
    // With the handle cleared, DeleteImageList returns at its first test and the borrowed list is
    // left alone.
    for (auto& [handle, wrapper] : temp)
        wrapper->m_hImageList = nullptr;
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // The null test is also how a failed creation in one of the Create overloads turns into FALSE.
    if (hImageList == nullptr || m_hImageList != nullptr)
        return FALSE;
    m_hImageList = hImageList;
    std::lock_guard<std::mutex> lock(MapMutex());
    PermanentMap()[hImageList] = this;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    m_hImageList = nullptr;
    if (hImageList != nullptr) {
        std::lock_guard<std::mutex> lock(MapMutex());
        auto it = PermanentMap().find(hImageList);
        // Another wrapper may be registered for this handle, for instance when FromHandle made a
        // temporary one before the owner attached; the owner's entry must stay.
        if (it != PermanentMap().end() && it->second == this)
            PermanentMap().erase(it);
    }
    return hImageList;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    bool owned = false;
    {
        // The lock ends with this block because Detach takes it again below.
        std::lock_guard<std::mutex> lock(MapMutex());
        auto it = PermanentMap().find(m_hImageList);
        owned = it != PermanentMap().end() && it->second == this;
    }
    if (!owned) {
        // A temporary wrapper: let go without destroying the borrowed list.
        m_hImageList = nullptr;
        return FALSE;
    }
    // Detach runs first, as the argument, so the map entry is gone before the handle is destroyed
    // and could be reused for another list.
    return ImageList_Destroy(Detach());
}

// Each Create refuses before making a list when the wrapper holds one
// already; the list made would have no owner.
BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return m_hImageList == nullptr && Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(AfxMakeIntResource(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return m_hImageList == nullptr &&
           Attach(ImageList_LoadImage(AfxGetResourceHandle(), lpszBitmapID, cx, nGrow, crMask, 0, 0));
}

BOOL CImageList::Create(CImageList* pImageList)
{
    return pImageList != nullptr && m_hImageList == nullptr && Attach(ImageList_Duplicate(pImageList->m_hImageList));
}

int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
BOOL CImageList::SetImageCount(UINT uNewCount) { return ImageList_SetImageCount(m_hImageList, uNewCount); }

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
{
    return ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}

COLORREF CImageList::SetBkColor(COLORREF cr) { return ImageList_SetBkColor(m_hImageList, cr); }
COLORREF CImageList::GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Add(m_hImageList, HandleOf(pbmImage), HandleOf(pbmMask));
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ImageList_AddMasked(m_hImageList, HandleOf(pbmImage), crMask);
}

int CImageList::Add(HICON hIcon) { return ImageList_AddIcon(m_hImageList, hIcon); }

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Replace(m_hImageList, nImage, HandleOf(pbmImage), HandleOf(pbmMask));
}

int CImageList::Replace(int nImage, HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
BOOL CImageList::Remove(int nImage) { return ImageList_Remove(m_hImageList, nImage); }

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    // A null pDC is caught before m_hDC is read through it, and nothing is drawn.
    return pDC != nullptr && ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}

BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle)
{
    return pDC != nullptr &&
           ImageList_DrawEx(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, sz.cx, sz.cy, clrBk, clrFg, nStyle);
}

HICON CImageList::ExtractIcon(int nImage) { return ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL); }
