#pragma once
// The eleven race parameters, one per module key RAM_*. They differ only in
// their type id (and so their default caption); each is refreshed after
// every stroke end.

#include "session/analysis/CMORAM.h"

#define MORVEX_RAM_MEMBER(class_name, type_id)   \
    class class_name : public CMORAM {           \
        DECLARE_DYNCREATE(class_name)            \
                                                 \
    public:                                      \
        static constexpr int TypeId = type_id;   \
        class_name() : CMORAM(TypeId) {}         \
    };

MORVEX_RAM_MEMBER(CMORAM_Time, 10001)
MORVEX_RAM_MEMBER(CMORAM_Distance, 10002)
MORVEX_RAM_MEMBER(CMORAM_PowerPerStroke, 10003)
MORVEX_RAM_MEMBER(CMORAM_PowerAverage, 10004)
MORVEX_RAM_MEMBER(CMORAM_SpeedPerStroke, 10005)
MORVEX_RAM_MEMBER(CMORAM_SpeedAverage, 10006)
MORVEX_RAM_MEMBER(CMORAM_CadencePerStroke, 10007)
MORVEX_RAM_MEMBER(CMORAM_CadenceAverage, 10008)
MORVEX_RAM_MEMBER(CMORAM_WorkPerStroke, 10009)
MORVEX_RAM_MEMBER(CMORAM_WorkAverage, 10010)
MORVEX_RAM_MEMBER(CMORAM_HR, 10011)

#undef MORVEX_RAM_MEMBER
