#pragma once
// Grid access for tests: records each grid call as one line of text.

#include "model/CMorvexObj.h"

#include <string>
#include <vector>

class CRecordingGridAccess : public CMOPropertyGridAccess {
public:
    void AddGroup(CMFCPropertyGridCtrl*, const CString& caption) override { calls.push_back("group " + caption.str()); }
    void SetRedraw(CMFCPropertyGridCtrl*, BOOL bRedraw) override { calls.push_back(bRedraw ? "unlock" : "lock"); }
    void RemoveAll(CMFCPropertyGridCtrl*) override { calls.push_back("clear"); }
    void ExpandAll(CMFCPropertyGridCtrl*) override { calls.push_back("expand"); }
    // Text rows (kind 11) read "row <name>=<text>", others "row<kind> <name>";
    // a row under the first property ends in " (under first)".
    CMFCPropertyGridProperty* AddValueProperty(CMFCPropertyGridCtrl*, const CMOValueRow& row) override
    {
        std::string line;
        if (row.nKind == 11) {
            const auto* pText = static_cast<const CString*>(row.pValue);
            line = "row " + row.strName.str() + "=" + (pText != nullptr ? pText->str() : std::string());
        } else {
            line = "row" + std::to_string(row.nKind) + " " + row.strName.str();
        }
        if (row.pParent != nullptr && row.pParent == FirstProperty())
            line += " (under first)";
        if (row.bReadOnly)
            line += " ro";
        calls.push_back(line);
        return nullptr;
    }
    CMFCPropertyGridProperty* GetFirstProperty(CMFCPropertyGridCtrl*) override { return FirstProperty(); }

    // A stand-in handle for the grid's first row: never dereferenced.
    static CMFCPropertyGridProperty* FirstProperty()
    {
        static char marker;
        return reinterpret_cast<CMFCPropertyGridProperty*>(&marker);
    }

    std::vector<std::string> calls;
};
