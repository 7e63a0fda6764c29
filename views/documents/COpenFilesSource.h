#pragma once
// What a document template carries for the document it is opening: the
// files the open command chose. Only valid while the document opens.

class COpenFileHelper;

class COpenFilesSource {
public:
    virtual ~COpenFilesSource() = default;
    // Null when no open command filled the list.
    virtual COpenFileHelper* GetOpenFiles() const = 0;
};
