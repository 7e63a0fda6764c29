#pragma once
// The choice lists of the setup pages: each group is one list of captions,
// a property shows a group's captions and its setting stores the value.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CMFCPropertyGridCtrl;
class CMFCPropertyGridProperty;

struct SetupOptionRow {
    int nGroup;
    int nValue;
    int nCaptionId;
};

extern const SetupOptionRow SetupOptionTable[77];

// The caption of {group, value}; the group's first caption for a value not
// in the group; empty for a group without rows.
CString SetupOptionText(int nGroup, int nValue);
// The value of the group's caption equal to the text (case ignored), 0 when
// none is.
int SetupOptionValueFromText(int nGroup, LPCTSTR lpszText);
// A choice property under pParent showing the value's caption (the fixed
// text when the value is -1), with every caption of the group as a choice.
CMFCPropertyGridProperty* AddSetupOptionProperty(LPCTSTR lpszName, LPCTSTR lpszFixedText, DWORD_PTR dwData, int nGroup,
                                                 CMFCPropertyGridCtrl* pGrid, CMFCPropertyGridProperty* pParent,
                                                 int nValue);
