#pragma once
// The TrainingComponentsToDevice table of the parameters database. Its query helpers are members of this class; keys
// from outside are bound as parameters, never pasted into the SQL.

#include "db/generated/ParametersSets.h"

class CMPA_TrainingComponentsToDeviceSet : public CMPA_TrainingComponentsToDeviceSetBase {
public:
    using CMPA_TrainingComponentsToDeviceSetBase::CMPA_TrainingComponentsToDeviceSetBase;

    CString GetTrainingTypeName(LPCTSTR lpszSubDeviceType, LPCTSTR lpszTrainingType);
    CString GetFirstTrainingType(LPCTSTR lpszSubDeviceType);
};
