#pragma once
// The authored default texts of the style classes (res/styles/*.style),
// compiled into the resource library: one entry per file, named by the
// class it describes.

struct MorvexStyleSource {
    const char* pszClassName;  // "CMOMVX_ControlStyle" and the file's stem after "ControlStyle"
    const char* pszText;
};

extern const MorvexStyleSource g_MorvexStyleSources[];
extern const int g_nMorvexStyleSources;
