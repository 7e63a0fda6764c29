/*
 * Provides Win32-style memory handles over malloc, with a table that leads from each handle to its
 * Block. GlobalAlloc enters a block, and the other calls look the handle up under the heap's
 * single mutex and refuse an unknown one. A fixed block's handle is its data address and changes
 * when the data moves, while a movable block's handle is the address of its record, which stays
 * put. The lock count of a movable block helps decide whether GlobalReAlloc may grow it.
 */
#include "platform/base/GlobalMemory.h"

#include "platform/base/LastError.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

struct Block {
    void* data = nullptr;   // malloc'd; never null, even for 0 bytes
    SIZE_T size = 0;
    bool movable = false;
    int locks = 0;
};

// Fixed blocks are keyed by their address (their handle), movable ones by
// the address of their record.
struct Heap {
    std::mutex mutex;
    std::unordered_map<HGLOBAL, std::unique_ptr<Block>> blocks;
};

Heap& TheHeap()
{
    static Heap* heap = new Heap;   // outlives static destructors that free blocks
    return *heap;
}

Block* Find(Heap& heap, HGLOBAL h)
{
    auto it = heap.blocks.find(h);
    return it == heap.blocks.end() ? nullptr : it->second.get();
}

constexpr UINT kKnownFlags = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr DWORD kErrorNotLocked = 158;   // ERROR_NOT_LOCKED

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes)
{
    if ((flags & ~kKnownFlags) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // malloc and calloc may return null for 0 bytes, which would look like a lack of memory. One
    // byte is requested instead, while the recorded size stays 0.
    void* data = (flags & GMEM_ZEROINIT) != 0 ? std::calloc(bytes == 0 ? 1 : bytes, 1) : std::malloc(bytes == 0 ? 1 : bytes);
    if (data == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto block = std::make_unique<Block>();
    block->data = data;
    block->size = bytes;
    block->movable = (flags & GMEM_MOVEABLE) != 0;
    // Moving the unique_ptr into the table does not move the Block, so its address remains a valid
    // handle.
    HGLOBAL h = block->movable ? static_cast<HGLOBAL>(block.get()) : static_cast<HGLOBAL>(data);
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.mutex);
    heap.blocks.emplace(h, std::move(block));
    return h;
}

HGLOBAL GlobalReAlloc(HGLOBAL h, SIZE_T bytes, UINT flags)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.mutex);
    Block* block = Find(heap, h);
    if (block == nullptr || (flags & ~kKnownFlags) != 0) {
        SetLastError(block == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Growing can move the data away from pointers in use, so a fixed or locked block needs
    // GMEM_MOVEABLE for it. Without the flag, a fixed block of 16 bytes cannot become 32, but it
    // can become 8, which changes only the recorded size.
    const bool mayMove = (flags & GMEM_MOVEABLE) != 0 || (block->movable && block->locks == 0);
    if (bytes > block->size && !mayMove) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    void* data = block->data;
    if (bytes > block->size) {
        data = std::realloc(block->data, bytes);
        // A failed realloc leaves the old memory intact, so the old handle and size still hold.
        if (data == nullptr) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        if ((flags & GMEM_ZEROINIT) != 0)
            std::memset(static_cast<BYTE*>(data) + block->size, 0, bytes - block->size);
    }
    block->data = data;
    block->size = bytes;
    if (block->movable || data == h)
        return h;
    // A fixed block that moved gets its new address as handle.
    auto node = heap.blocks.extract(h);
    // The extracted node keeps its Block, so only the key changes.
    node.key() = data;
    heap.blocks.insert(std::move(node));
    return data;
}

LPVOID GlobalLock(HGLOBAL h)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.mutex);
    Block* block = Find(heap, h);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (block->movable)
        ++block->locks;
    return block->data;
}

BOOL GlobalUnlock(HGLOBAL h)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.mutex);
    Block* block = Find(heap, h);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // FALSE does not always mean failure. After two locks of a movable block, the first unlock
    // returns TRUE, the second FALSE with ERROR_SUCCESS, and a third FALSE with kErrorNotLocked.
    if (!block->movable || block->locks == 0) {
        SetLastError(block->movable ? kErrorNotLocked : ERROR_SUCCESS);
        return FALSE;
    }
    --block->locks;
    if (block->locks == 0) {
        SetLastError(ERROR_SUCCESS);
        return FALSE;
    }
    return TRUE;
}

SIZE_T GlobalSize(HGLOBAL h)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.mutex);
    Block* block = Find(heap, h);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return block->size;
}

HGLOBAL GlobalFree(HGLOBAL h)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.mutex);
    // Null means success, and a returned handle means that it was unknown. The lock count is not
    // consulted: a locked block is freed too.
    auto it = heap.blocks.find(h);
    if (it == heap.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return h;
    }
    std::free(it->second->data);
    heap.blocks.erase(it);
    return nullptr;
}
