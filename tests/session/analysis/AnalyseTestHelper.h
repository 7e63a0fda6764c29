#pragma once
// An analysis helper whose detector word and mode a test sets directly, for
// stepping parameters without a detector.

#include "session/analysis/CAnalyseHelper.h"

class CTestAnalyseHelper : public CAnalyseHelper {
public:
    void SetDetectorFlags(int nFlags) { m_nDetectorFlags = nFlags; }
    void SetTimeMode(int bTimeMode) { m_bTimeMode = bTimeMode; }
};
