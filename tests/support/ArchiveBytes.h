#pragma once
// Test helpers that run an archive over memory: Store returns the bytes a
// storing callback wrote, Load reads a copy of given bytes.

#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"

#include <vector>

using Bytes = std::vector<BYTE>;

template <typename Fn>
Bytes Store(Fn&& fn, int bufSize = 4096)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, bufSize);
        fn(ar);
        ar.Close();
    }
    Bytes out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

template <typename Fn>
void Load(const Bytes& bytes, Fn&& fn, int bufSize = 4096)
{
    Bytes copy = bytes;
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load, bufSize);
    fn(ar);
}
