/*
 * Both directions hand the object's one Serialize method to an archive over the byte array, so
 * storing and loading must stay matched there.
 */
#include "model/SerializedBlob.h"

#include "model/CBMemFile.h"
#include "platform/base/CArchive.h"
#include "platform/base/CObject.h"

void StoreSerializedBlob(CObject& object, CByteArray& blob)
{
    StoreArchiveBytes(blob, [&](CArchive& ar) { object.Serialize(ar); });
}

void LoadSerializedBlob(CObject& object, const CByteArray& blob)
{
    LoadArchiveBytes(blob, [&](CArchive& ar) { object.Serialize(ar); });
}
