#include "platform/afx/COleDataSource.h"

#include "platform/afx/COleDropSource.h"
#include "platform/afx/CWnd.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <cstring>
#include <map>
#include <mutex>

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

namespace {

using Bytes = std::vector<unsigned char>;
using Blocks = std::vector<std::pair<UINT, Bytes>>;

// The running drags' data by id. Copies, not the source's blocks: a source
// emptied or gone while a target still looks leaves nothing dangling.
struct DragTable {
    std::mutex mutex;
    std::map<ULONG_PTR, Blocks> drags;
    ULONG_PTR lastId = 0;
};

DragTable& Table()
{
    static DragTable table;
    return table;
}

Bytes BytesOf(HGLOBAL h)
{
    const SIZE_T size = GlobalSize(h);
    const auto* p = static_cast<const unsigned char*>(GlobalLock(h));
    Bytes out;
    if (p != nullptr)
        out.assign(p, p + size);
    GlobalUnlock(h);
    return out;
}

const Bytes* FindLocked(DragTable& t, ULONG_PTR id, UINT format)
{
    auto it = t.drags.find(id);
    if (it == t.drags.end())
        return nullptr;
    for (const auto& [f, bytes] : it->second)
        if (f == format)
            return &bytes;
    return nullptr;
}

// Asks the data source's drop source on the drag loop's behalf.
class SourceBridge : public user::IDropSource {
public:
    explicit SourceBridge(COleDropSource& source) : m_source(source) {}
    HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState) override
    {
        return m_source.QueryContinueDrag(escapePressed, keyState);
    }
    HRESULT GiveFeedback(DROPEFFECT effect) override { return m_source.GiveFeedback(effect); }

private:
    COleDropSource& m_source;
};

}  // namespace

COleDataSource::~COleDataSource()
{
    Empty();
}

void COleDataSource::CacheGlobalData(UINT cfFormat, HGLOBAL hGlobal)
{
    if (hGlobal == nullptr)
        return;
    for (Entry& e : m_entries) {
        if (e.format == cfFormat) {
            if (e.hGlobal != hGlobal && e.hGlobal != nullptr)
                GlobalFree(e.hGlobal);
            e.hGlobal = hGlobal;
            return;
        }
    }
    m_entries.push_back({cfFormat, hGlobal});
}

void COleDataSource::Empty()
{
    for (Entry& e : m_entries)
        if (e.hGlobal != nullptr)
            GlobalFree(e.hGlobal);
    m_entries.clear();
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource)
{
    if (m_entries.empty())
        return DROPEFFECT_NONE;
    COleDropSource defaultSource;
    if (pDropSource == nullptr)
        pDropSource = &defaultSource;
    pDropSource->m_rectStartDrag = lpRectStartDrag != nullptr ? CRect(*lpRectStartDrag) : CRect();

    // The window that follows the gesture: the one holding the capture,
    // else the one under the message that began it.
    HWND hwnd = GetCapture();
    if (hwnd == nullptr) {
        const DWORD pos = GetMessagePos();
        hwnd = WindowFromPoint(POINT{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)});
    }
    if (!pDropSource->OnBeginDrag(CWnd::FromHandle(hwnd)))
        return DROPEFFECT_NONE;

    Blocks blocks;
    for (const Entry& e : m_entries)
        blocks.emplace_back(e.format, BytesOf(e.hGlobal));
    DragTable& t = Table();
    ULONG_PTR id = 0;
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        id = ++t.lastId;
        t.drags.emplace(id, std::move(blocks));
    }

    SourceBridge bridge(*pDropSource);
    DROPEFFECT effect = DROPEFFECT_NONE;
    const HRESULT hr = user::DoDragDrop(m_entries.front().format, id, dwEffects, &effect, &bridge);
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        t.drags.erase(id);
    }
    return hr == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

HGLOBAL COleDataSource::CopyDraggedData(ULONG_PTR nDragId, UINT cfFormat)
{
    DragTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    const Bytes* bytes = FindLocked(t, nDragId, cfFormat);
    if (bytes == nullptr)
        return nullptr;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes->size());
    if (h == nullptr)
        return nullptr;
    if (!bytes->empty()) {
        std::memcpy(GlobalLock(h), bytes->data(), bytes->size());
        GlobalUnlock(h);
    }
    return h;
}

BOOL COleDataSource::IsDraggedDataAvailable(ULONG_PTR nDragId, UINT cfFormat)
{
    DragTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    return FindLocked(t, nDragId, cfFormat) != nullptr ? TRUE : FALSE;
}
