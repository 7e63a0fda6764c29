#pragma once
// The fixed tables that map the keys stored in the parameters database to
// the numbers the code works with: output formats (OF_), view types
// (VIEWTYPE_, with their captions) and analysis parameters (AMP_).
// Keys and captions compare without regard to case.

#include "platform/base/CString.h"

// The output format of a key, -1 when unknown.
int OutputFormatFromName(LPCTSTR lpszKey);

// The view type of a key, -1 when unknown (also for an empty column).
short ViewTypeFromKey(LPCTSTR lpszKey);
// Caption and key of a view type; empty when the code has none.
CString ViewTypeCaptionFromCode(int nCode);
CString ViewTypeKeyFromCode(int nCode);
// The key of the first view type with that caption ("Report" gives the
// personal-file report); empty when none has it.
CString ViewTypeKeyFromCaption(LPCTSTR lpszCaption);

// The key of an analysis parameter, empty when the code has none.
CString AnalysisParameterKeyFromCode(int nCode);
