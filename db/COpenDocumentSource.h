#pragma once
// The files that the documents of the main frame's child frames have open.
// The main frame installs its source; until then no file counts as open.

#include "platform/base/CString.h"

#include <vector>

class COpenDocumentSource {
public:
    virtual ~COpenDocumentSource() = default;

    // The paths of every file open in any document, in no particular order.
    virtual std::vector<CString> GetOpenFilePaths() const = 0;
};

// The installed source, or nullptr when none is.
COpenDocumentSource* GetOpenDocumentSource();
// Installs the source (not owned; nullptr removes it) and returns the previous one.
COpenDocumentSource* SetOpenDocumentSource(COpenDocumentSource* pSource);
