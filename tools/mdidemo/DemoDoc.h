#pragma once
// The demo's document: a short list of shapes, each a line of text. Adding
// a line sets the modified flag, so closing the document asks to save.
// The colour swatches choose one colour for all its shapes.

#include "platform/afx/CDocument.h"

#include <cstddef>
#include <vector>

class CDemoDoc : public CDocument {
    DECLARE_DYNCREATE(CDemoDoc)
    DECLARE_MESSAGE_MAP()
public:
    // ID_EDIT_ADD_LINE is greyed once the list is this long.
    static constexpr int kMaxLines = 24;

    CDemoDoc() = default;

    const std::vector<CString>& Lines() const { return m_lines; }
    void AddLine(const CString& text);
    // The colour every shape is drawn in (an index into kDemoColours), or
    // -1 for a colour per shape.
    int Colour() const { return m_nColour; }

    BOOL OnNewDocument() override;
    void DeleteContents() override;
    void Serialize(CArchive& ar) override;

protected:
    afx_msg BOOL OnTrace(UINT nID);
    afx_msg void OnUpdateAddLine(CCmdUI* pCmdUI);
    afx_msg void OnColour(UINT nID);
    afx_msg void OnUpdateColour(CCmdUI* pCmdUI);

private:
    std::vector<CString> m_lines;
    int m_nColour = -1;
};

// The text of the line added at position index ("Star 5").
CString DemoNextShapeName(std::size_t index);
