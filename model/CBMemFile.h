#pragma once
// The memory file behind every object blob: it grows its own buffer, or
// takes over a heap buffer as its content, and hands the bytes out
// without copying.

#include "platform/base/CArray.h"
#include "platform/base/CMemFile.h"

#include <functional>

class CArchive;
class CMorvexObj;

class CBMemFile : public CMemFile {
    DECLARE_DYNAMIC(CBMemFile)
public:
    // Empty, growing in steps of nGrowBytes.
    explicit CBMemFile(UINT nGrowBytes = 1024);
    // Takes the buffer as the file's content and owns it from now on: it
    // must come from malloc (the file frees it, and may realloc it when
    // a write goes past its end).
    CBMemFile(BYTE* lpBuffer, UINT nBufferSize);
    ~CBMemFile() override;

    // The buffer (null while the file is empty) and, when asked, the
    // file size in bytes. The pointer stays the file's.
    virtual BYTE* GetData(SIZE_T* pnLength = nullptr);
};

// Blob of an object through its SerializeData.
// Mode 0 stores into bytes (replaced only when the object wrote without
// error); mode 1 loads from bytes (an empty array does nothing; archive
// errors reach the caller as CArchiveException); any other mode does
// nothing. Returns the mode.
int SerializeObjectBytes(CMorvexObj* pObj, CByteArray& bytes, int nMode, int nContent);

// Replaces the bytes by what fnWrite stores through an archive on a
// memory file; when fnWrite throws, the archive is abandoned and the bytes
// stay as they were.
void StoreArchiveBytes(CByteArray& bytes, const std::function<void(CArchive&)>& fnWrite);
// Reads bytes through a loading archive on a memory file over them (the
// caller's array stays untouched); an empty array reads nothing. Archive
// errors reach the caller.
void LoadArchiveBytes(const CByteArray& bytes, const std::function<void(CArchive&)>& fnRead);
