#include "session/CInitValues.h"

IMPLEMENT_DYNCREATE(CInitValues, CObject)
IMPLEMENT_DYNCREATE(CInitValues_Zentrova, CInitValues)
IMPLEMENT_DYNCREATE(CInitValues_ZentrovaB, CInitValues)

CInitValues::CInitValues() = default;
CInitValues::~CInitValues() = default;

CInitValues_Zentrova::CInitValues_Zentrova() = default;
CInitValues_Zentrova::~CInitValues_Zentrova() = default;

CInitValues_ZentrovaB::CInitValues_ZentrovaB() = default;
CInitValues_ZentrovaB::~CInitValues_ZentrovaB() = default;
