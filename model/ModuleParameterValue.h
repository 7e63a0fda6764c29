#pragma once
// The lengths the force parameters of the stroke analysis take from a
// rider's data (lever lengths in centimetres or millimetres), in metres.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// Numbered fields readable as text: what a file's special fields or a
// person's basic data offer. Their classes implement it where they are built.
class CMOParameterFields {
public:
    virtual ~CMOParameterFields() = default;
    virtual BOOL HasParameterField(int nFieldId) const = 0;
    virtual CString GetParameterFieldText(int nFieldId) const = 0;
};

// 1005 and 1006 read their own field or else 1004; 1008 and 1009 theirs or
// else 1007. The text must be a plain non-negative decimal number; it is
// divided by 100 below the id's threshold (400 for 1005 and 1006, 200 for
// 1008 and 1009) and by 1000 from it on. Any other id, no fields, a missing
// field or a text that is no number give NaN.
double GetModuleParameterValue(const CMOParameterFields* pFields, int nParameterId);
