#pragma once
// What the file directories of the object tree (personal, race and
// activity files) share: their program-wide pointers, the making of their
// directories and the loading of them under a progress bar.

#include "model/CMorvexObj.h"

#include <initializer_list>

// A program-wide pointer follows the first object constructed and is
// cleared when that one is destroyed.
template <class T>
void RegisterDirectoryPointer(T*& pGlobal, T* pObject)
{
    if (pGlobal == nullptr)
        pGlobal = pObject;
}

template <class T>
void UnregisterDirectoryPointer(T*& pGlobal, T* pObject)
{
    if (pGlobal == pObject)
        pGlobal = nullptr;
}

// Once (a second Init would add a second set): creates each directory by
// its type id, initialises it and inserts it as the next child; a class
// that is not built is left out.
void CreateDirectoryChildren(CMorvexObj& parent, std::initializer_list<int> typeIds);
// Loads child i after showing texts[i] on the "Progress" bar (20 a child,
// step 20), then clears the modified state of the subtree. A missing child
// throws CInvalidArgException when bRequired, and is passed over otherwise.
void LoadDirectoryChildren(CMorvexObj& parent, std::initializer_list<LPCTSTR> texts, int nFlags, BOOL bRequired);
