/*
 * Answers lookups between stored keys, captions and numeric codes by walking small constant tables
 * from the top and returning the first match. Output formats are the exception, as they are passed
 * on to the value-text code. No state is kept between calls.
 */
#include "db/KeyTables.h"

#include "model/OutputFormats.h"

namespace {

struct ViewTypeRow {
    const char* caption;
    const char* key;
    short code;
};

// Row order matters: the caption "Report" stands here twice, and a caption search returns the
// upper row. Each code is a distinct power of two.
constexpr ViewTypeRow kViewTypes[] = {
    {"Signals", "VIEWTYPE_PFL_SIGNALS", 1},
    {"Report", "VIEWTYPE_PFL_REPORT", 2},
    {"Analyse modules statistics", "VIEWTYPE_PFL_AMSTAT", 4},
    {"Analyse modules graph", "VIEWTYPE_PFL_AMGRAPH", 8},
    {"Analyse modules XYplot", "VIEWTYPE_PFL_AMXYPLOT", 16},
    {"Polar", "VIEWTYPE_PFL_POLAR", 32},
    {"XY plot", "VIEWTYPE_PFL_XYPLOT", 64},
    {"Race", "VIEWTYPE_RFL_RACE", 128},
    {"Report", "VIEWTYPE_RFL_REPORT", 256},
};

struct AnalysisParameterRow {
    const char* key;
    short code;
};

constexpr AnalysisParameterRow kAnalysisParameters[] = {
    {"AMP_NONE", 0},
    {"AMP_PHASE1_END_ANGLE", 1},
    {"AMP_PHASE2_END_ANGLE", 2},
    {"AMP_FORCE_MARGINE", 3},
};

bool SameText(const char* a, LPCTSTR b)
{
    // A null text matches no row, so callers may pass one and get their not-found result.
    return b != nullptr && AfxCompareStringNoCase(a, b) == 0;
}

} // namespace

int OutputFormatFromName(LPCTSTR lpszKey)
{
    // The output formats' own table lives with the value texts.
    return GetOutputFormatCode(lpszKey);
}

short ViewTypeFromKey(LPCTSTR lpszKey)
{
    for (const ViewTypeRow& row : kViewTypes) {
        if (SameText(row.key, lpszKey))
            return row.code;
    }
    // No row uses -1, so it cannot be mistaken for a view type.
    return -1;
}

CString ViewTypeCaptionFromCode(int nCode)
{
    for (const ViewTypeRow& row : kViewTypes) {
        if (row.code == static_cast<short>(nCode))
            return CString(row.caption);
    }
    return CString();
}

CString ViewTypeKeyFromCode(int nCode)
{
    for (const ViewTypeRow& row : kViewTypes) {
        if (row.code == static_cast<short>(nCode))
            return CString(row.key);
    }
    return CString();
}

CString ViewTypeKeyFromCaption(LPCTSTR lpszCaption)
{
    for (const ViewTypeRow& row : kViewTypes) {
        // "report" gives VIEWTYPE_PFL_REPORT; VIEWTYPE_RFL_REPORT is reachable only by its code,
        // 256.
        if (SameText(row.caption, lpszCaption))
            return CString(row.key);
    }
    return CString();
}

CString AnalysisParameterKeyFromCode(int nCode)
{
    // Code 0 is a listed row and yields "AMP_NONE", not the empty text.
    for (const AnalysisParameterRow& row : kAnalysisParameters) {
        if (row.code == static_cast<short>(nCode))
            return CString(row.key);
    }
    return CString();
}
