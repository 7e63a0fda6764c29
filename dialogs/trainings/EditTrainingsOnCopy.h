#pragma once
// The trainings bar's run of the training-programmes editor: the editor
// works on a copy of the collection's training-device object, which takes
// the object's place after OK (its modified marks cleared) and is dropped
// after Cancel, so the bar's programmes change only when the user accepts.

#include "platform/base/WinTypes.h"

class CMorvexObj;
class CWnd;

// pTrainings: the CMOMVX_Trainings collection. The editor's answer; IDCANCEL
// without a training-device object to copy.
INT_PTR EditTrainingsOnCopy(int nAction, int nSubDeviceId, CMorvexObj* pTrainings, int nTrainingId, int nSessionId,
                            CWnd* pParent);
