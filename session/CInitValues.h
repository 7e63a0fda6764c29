#pragma once
// Initial-value records of the two bike models. They are registered for
// dynamic creation with the rest of the device records; nothing creates or
// reads them yet.

#include "platform/base/CObject.h"
#include "platform/base/WinTypes.h"

class CInitValues : public CObject {
    DECLARE_DYNCREATE(CInitValues)

public:
    CInitValues();
    ~CInitValues() override;
};

// Model A: thirteen 32-bit values (52 bytes).
class CInitValues_Zentrova : public CInitValues {
    DECLARE_DYNCREATE(CInitValues_Zentrova)

public:
    static constexpr int ValueCount = 13;

    CInitValues_Zentrova();
    ~CInitValues_Zentrova() override;

    LONG m_nValues[ValueCount] = {};
};

// Model B: no data.
class CInitValues_ZentrovaB : public CInitValues {
    DECLARE_DYNCREATE(CInitValues_ZentrovaB)

public:
    CInitValues_ZentrovaB();
    ~CInitValues_ZentrovaB() override;
};
