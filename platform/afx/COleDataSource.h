#pragma once
// COleDataSource: global memory blocks offered under clipboard formats for
// a drag. While the drag runs a copy of the blocks stands in a table of the
// process under a fresh id; user::DoDragDrop carries the first format and
// that id, and the target's COleDataObject reads the copy by the id. The
// entry goes when the drag ends, so an id kept past it finds nothing.

#include "platform/afx/CCmdTarget.h"
#include "platform/base/GlobalMemory.h"
#include "platform/user/DragDrop.h"

#include <vector>

class COleDropSource;

class COleDataSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource() = default;
    ~COleDataSource() override;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // The source takes the block and frees it with Empty or with itself; a
    // block cached before under the same format is freed. A null block
    // offers nothing.
    void CacheGlobalData(UINT cfFormat, HGLOBAL hGlobal);
    void Empty();

    // lpRectStartDrag (screen coordinates): the drag begins only once the
    // pointer leaves it; null or empty begins at once. Releasing the
    // button before ends with DROPEFFECT_NONE and no drag, as does a source
    // with nothing cached. A null drop source takes the default one.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);

    // The table of running drags, for COleDataObject: a new movable copy
    // of the block a drag offers under the format (the caller frees it),
    // null when the drag is over or has no such format.
    static HGLOBAL CopyDraggedData(ULONG_PTR nDragId, UINT cfFormat);
    static BOOL IsDraggedDataAvailable(ULONG_PTR nDragId, UINT cfFormat);

private:
    struct Entry {
        UINT format;
        HGLOBAL hGlobal;
    };
    std::vector<Entry> m_entries;
};
