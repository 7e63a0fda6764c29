#pragma once
// An object's Serialize as the bytes of a blob column, and back: the form
// the calibration and signal columns keep, with no header of its own.

#include "platform/base/CArray.h"

class CObject;

// Replaces the contents of the array with what the object stores.
void StoreSerializedBlob(CObject& object, CByteArray& blob);
// Loads the object from the blob; an empty one loads nothing. Archive
// errors (a damaged blob, one too large to read) reach the caller as
// CArchiveException*.
void LoadSerializedBlob(CObject& object, const CByteArray& blob);
