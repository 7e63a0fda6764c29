#pragma once
// The open-file dialog of the device dialogs: a resource filter and title,
// starting in the user's home folder.

#include "platform/base/CString.h"

class CWnd;

// TRUE with the chosen path; FALSE when the user cancelled.
BOOL ChooseDeviceFile(CWnd* pOwner, UINT nFilterId, UINT nTitleId, CString& strPath);
