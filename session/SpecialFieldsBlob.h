#pragma once
// The blob handling both special-fields families share: an archive over a
// memory file (growth 1024, archive buffer 4096), reading from a copy of
// the caller's bytes, and the rule for a blob that ends early.

#include "platform/base/CArchive.h"
#include "platform/base/CArray.h"
#include "platform/base/CException.h"

#include <functional>

namespace specialfields {

// Reads through fnRead from a copy of the blob's bytes; nothing for a null
// or empty blob.
void ReadBlob(const CByteArray* pBlob, const std::function<void(CArchive&)>& fnRead);
// Writes through fnWrite and, with a blob, replaces its bytes by the result.
void WriteBlob(CByteArray* pBlob, const std::function<void(CArchive&)>& fnWrite);

// TRUE for the archive errors of a blob that ends before the value: the
// end of the data, or a length that promises more bytes than are left.
BOOL IsShortBlob(const CArchiveException* e);

// Reads one field. A blob that ends before it gives the default; any other
// archive error is reported in the exception's own box and the field keeps
// its value. Answers TRUE when the field was read.
template <class T>
BOOL ReadField(CArchive& ar, T& value, const T& defaultValue)
{
    try {
        T read{};
        ar >> read;
        value = read;
        return TRUE;
    } catch (CArchiveException* e) {
        if (IsShortBlob(e))
            value = defaultValue;
        else
            e->ReportError();
        e->Delete();
    }
    return FALSE;
}

} // namespace specialfields
