#pragma once
// Global memory blocks as the Windows heap hands them out: fixed blocks
// whose handle is their address, and movable ones reached through
// GlobalLock. Streams on memory (ComStream.h) keep their bytes in one.

#include "platform/base/WinTypes.h"

using HGLOBAL = HANDLE;

enum : UINT {
    GMEM_FIXED = 0x0000,
    GMEM_MOVEABLE = 0x0002,
    GMEM_ZEROINIT = 0x0040,
    GHND = GMEM_MOVEABLE | GMEM_ZEROINIT,
    GPTR = GMEM_FIXED | GMEM_ZEROINIT,
};

// Null when the size cannot be had or the flags are unknown.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// A new size; the handle of a movable block stays, a fixed block moves only
// with GMEM_MOVEABLE (the new handle is returned). A locked movable block
// grows only with GMEM_MOVEABLE, since its lockers hold its address.
// Null on failure, the block untouched.
HGLOBAL GlobalReAlloc(HGLOBAL h, SIZE_T bytes, UINT flags);
// The block's address; a movable block counts its locks. Null for unknown
// handles.
LPVOID GlobalLock(HGLOBAL h);
// TRUE while the block stays locked; FALSE when the last lock went (or the
// block is fixed, or the handle unknown).
BOOL GlobalUnlock(HGLOBAL h);
// The size asked for; 0 for unknown handles.
SIZE_T GlobalSize(HGLOBAL h);
// Null on success; the handle itself when it is not a live block.
HGLOBAL GlobalFree(HGLOBAL h);
