#pragma once
// Small pieces the personal-file nodes below a person (sessions, signals,
// containers, intervals, videos) all use: taking a grid value, stepping the
// file's save progress, making a child by its type id, and the inspector's
// read-only rows.

#include "model/CMorvexObj.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"

#include <vector>

class CDaoRecordset;
class CMOInitInfo;
class CMOSession;

// The value setters: TRUE when the target changed. Texts compare exactly,
// so correcting only the letter case is a change.
BOOL TakePFLText(CString& target, const void* pValue);
BOOL TakePFLInt(int& target, const void* pValue);
// From an int, taken as a 16-bit value.
BOOL TakePFLShort(short& target, const void* pValue);
// Value and status.
BOOL TakePFLDate(COleDateTime& target, const void* pValue);

// The entries of a comma-separated component list in order, "CD_NONE"
// (in any case) left out; empty entries stay, as no signal has that name.
std::vector<CString> SplitPFLComponentList(const CString& strList);

// The set is open and stands on a row.
BOOL PFLSetOnRow(const CDaoRecordset* pSet);

// The session (type id 3660) above the node, or null.
const CMOSession* PFLSessionOf(const CMorvexObj* pNode);

// Shows the text on the save progress of the personal file above the node
// and steps it; nothing without a file or a progress bar.
void StepPFLSaveProgress(const CMorvexObj* pNode, const CString& strText);

// A new child of the registry's class for the type id, named lpszName,
// appended to the parent and initialised with pInfo; null when the
// registry makes none.
CMorvexObj* AppendPFLChild(CMorvexObj& parent, int nTypeId, LPCTSTR lpszName, CMOInitInfo* pInfo);

// A read-only text row and a group row of the inspector, under pParent.
void AddPFLReadOnlyRow(CMOPropertyGridAccess& access, CMFCPropertyGridCtrl* pGrid, LPCTSTR lpszCaption,
                       const CString& value, CMFCPropertyGridProperty* pParent);
CMFCPropertyGridProperty* AddPFLGroupRow(CMOPropertyGridAccess& access, CMFCPropertyGridCtrl* pGrid,
                                         const CString& caption, CMFCPropertyGridProperty* pParent);
