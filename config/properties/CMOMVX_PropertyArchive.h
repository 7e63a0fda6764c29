#pragma once
// The property kinds keep their bound value bare in the blob: one helper
// for both directions of the archive.

#include "platform/base/CArchive.h"

template <class T>
void ExchangeValue(CArchive& ar, T& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

// Nothing while the property is unbound.
template <class T>
void ExchangeBound(CArchive& ar, T* pValue)
{
    if (pValue != nullptr)
        ExchangeValue(ar, *pValue);
}
