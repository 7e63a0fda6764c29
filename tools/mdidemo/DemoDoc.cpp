/*
 * Keeps the list of shape lines and the chosen colour, and tells the views when either changes.
 * Commands reach it through the message map, whose update handlers set the state of the matching
 * items. Serialize writes the number of lines before the lines themselves, and loading relies on
 * that order.
 */
#include "tools/mdidemo/DemoDoc.h"

#include "platform/base/CArchive.h"
#include "tools/mdidemo/DemoResources.h"
#include "tools/mdidemo/DemoTrace.h"

IMPLEMENT_DYNCREATE(CDemoDoc, CDocument)

BEGIN_MESSAGE_MAP(CDemoDoc, CDocument)
    ON_COMMAND_EX(ID_DEMO_TRACE, &CDemoDoc::OnTrace)
    ON_UPDATE_COMMAND_UI(ID_EDIT_ADD_LINE, &CDemoDoc::OnUpdateAddLine)
    ON_COMMAND_RANGE(ID_DEMO_COLOUR_FIRST, ID_DEMO_COLOUR_LAST, &CDemoDoc::OnColour)
    ON_UPDATE_COMMAND_UI_RANGE(ID_DEMO_COLOUR_FIRST, ID_DEMO_COLOUR_LAST, &CDemoDoc::OnUpdateColour)
END_MESSAGE_MAP()

namespace {

const char* const kShapes[] = {"Circle", "Square", "Triangle", "Hexagon", "Star", "Ellipse"};

} // namespace

void CDemoDoc::AddLine(const CString& text)
{
    m_lines.push_back(text);
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr);
}

BOOL CDemoDoc::OnNewDocument()
{
    // The base class empties the document through DeleteContents, so the shapes must be added
    // after it. They go straight into m_lines because AddLine would set the modified flag.
    if (!CDocument::OnNewDocument())
        return FALSE;
    // A new document starts with a few shapes, unmodified.
    for (int i = 0; i < 3; ++i)
        m_lines.push_back(kShapes[i]);
    return TRUE;
}

void CDemoDoc::DeleteContents()
{
    m_lines.clear();
    CDocument::DeleteContents();
}

void CDemoDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_lines.size());
        for (const CString& line : m_lines)
            ar << line;
    } else {
        int count = 0;
        ar >> count;
        // A negative count gives an empty list; otherwise the list gets its full size first and
        // each line is read into its place.
        m_lines.assign(static_cast<std::size_t>(count < 0 ? 0 : count), CString());
        for (CString& line : m_lines)
            ar >> line;
    }
}

BOOL CDemoDoc::OnTrace(UINT)
{
    DemoTrace().Add("document " + std::string(GetTitle()));
    return (DemoTrace().m_stopAt & DemoLevelDocument) != 0;
}

void CDemoDoc::OnUpdateAddLine(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(static_cast<int>(m_lines.size()) < kMaxLines);
}

void CDemoDoc::OnColour(UINT nID)
{
    // The same swatch again goes back to a colour per shape.
    const int colour = static_cast<int>(nID - ID_DEMO_COLOUR_FIRST);
    // With colour 2 set, swatch 2 gives -1 and swatch 3 gives 3.
    m_nColour = m_nColour == colour ? -1 : colour;
    UpdateAllViews(nullptr);
}

void CDemoDoc::OnUpdateColour(CCmdUI* pCmdUI)
{
    // At -1 no swatch matches, so none is marked.
    pCmdUI->SetRadio(static_cast<int>(pCmdUI->m_nID - ID_DEMO_COLOUR_FIRST) == m_nColour);
}

CString DemoNextShapeName(std::size_t index)
{
    CString name;
    // The names repeat after six while the number goes on: index 7 gives 7 % 6 = 1, "Square 8".
    name.Format("%s %zu", kShapes[index % std::size(kShapes)], index + 1);
    return name;
}
