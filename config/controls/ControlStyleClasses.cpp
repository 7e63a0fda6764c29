/*
 * Expands the class list into the runtime class data and the constructor of each style class.
 */
#include "config/controls/ControlStyleClasses.h"

// #Kind turns the kind into text, so the class name is also the key of its record; construction
// throws when no record has that name.
#define MORVEX_IMPLEMENT_STYLE_CLASS(Kind, TypeIdValue, Image, SelectedImage)                                   \
    IMPLEMENT_DYNCREATE(CMOMVX_ControlStyle##Kind, CMOMVX_ControlStyle)                                         \
    CMOMVX_ControlStyle##Kind::CMOMVX_ControlStyle##Kind()                                                      \
        : CMOMVX_ControlStyle(TypeIdValue, Image, SelectedImage,                                                \
                              StyleRecordDefOfClass("CMOMVX_ControlStyle" #Kind))                               \
    {                                                                                                           \
    }

MORVEX_STYLE_CLASSES(MORVEX_IMPLEMENT_STYLE_CLASS)
