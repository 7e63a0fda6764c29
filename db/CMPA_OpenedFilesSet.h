#pragma once
// The OPENEDFILES table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_OpenedFilesSet : public CMPA_OpenedFilesSetBase {
public:
    using CMPA_OpenedFilesSetBase::CMPA_OpenedFilesSetBase;
};
