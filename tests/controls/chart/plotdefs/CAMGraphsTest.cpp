// The parameter graphs of a recorded personal file, loaded from the staged
// parameters database: rows of the file's sub-device and person groups,
// their module lists and the Y ranges of their modules.

#include "controls/chart/plotdefs/CAMGraphs.h"

#include "controls/chart/AMGraphTables.h"
#include "db/CMOTable.h"
#include "model/CBMemFile.h"
#include "model/CMOMVX_Errors.h"
#include "session/CMOAnalyseModule.h"
#include "tests/controls/chart/plotdefs/PlotDefinitionsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Copies the codes into standard strings, so that a whole list can be compared in one EXPECT_EQ
// and is printed when it differs.
std::vector<std::string> Codes(const CAMGraph& graph)
{
    std::vector<std::string> codes;
    for (INT_PTR i = 0; i < graph.m_ModuleCodes.GetSize(); ++i)
        codes.push_back(graph.m_ModuleCodes[i].str());
    return codes;
}

using CAMGraphsTest = PlotDefinitionsTest;

TEST_F(CAMGraphsTest, LoadsTheRowsOfTheFilesSubDeviceAndGroupInIdOrder)
{
    ClearDefinitionTables();
    CMOPFL_Recall* pFile = RecordAndOpen();
    const BlobBytes modules = GraphModules({"AN_CADENCE", "AN_FRCPERSTR"});
    // The rows go in as 5, 2, 3, so the expected 2, 3, 5 shows that the load sorts by ID and not
    // by insertion.
    InsertGraph(5, "Bars", "SDE_ZENTROVA", 1, "AMG_TYPE_BAR", "AMG_DRAWTYPE_SMOOTH", modules, "five");
    // The type name is in lower case and must still be recognised as a line graph.
    InsertGraph(2, "Lines", "SDE_ZENTROVA", 1, "amg_type_line", "AMG_DRAWTYPE_NONE", modules);
    // An unknown graph type with an empty blob. The row is loaded all the same, with type -1 and
    // no modules, and the empty blob counts as an empty list, not as a damaged one: the error
    // count at the end is 0.
    InsertGraph(3, "Pie", "SDE_ZENTROVA", 1, "AMG_TYPE_PIE", "AMG_DRAWTYPE_FLAT", BlobBytes());
    // This row and the next each differ from the file's key in one part, the group here and the
    // sub-device there, so dropping either condition from the query would show up in the IDs.
    InsertGraph(4, "Other group", "SDE_ZENTROVA", 2, "AMG_TYPE_LINE", "AMG_DRAWTYPE_FLAT", modules);
    InsertGraph(6, "Other bike", "SDE_ZENTROVA_B", 1, "AMG_TYPE_LINE", "AMG_DRAWTYPE_FLAT", modules);

    CAMGraphs graphs;
    graphs.Load(pFile);
    ASSERT_EQ(Ids(graphs), (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(graphs.GetGroupCount(), 1);
    EXPECT_EQ(graphs.GetGroupAt(0), 1);
    // An index past the last group answers -1.
    EXPECT_EQ(graphs.GetGroupAt(1), -1);
    EXPECT_EQ(graphs.GetMaxId(), 5);

    // An unknown draw type takes the graph type's default; an unknown graph type has none.
    struct Expected {
        int type;
        int drawType;
        size_t modules;
    };
    // In ID order 2, 3, 5. A line falls back to smooth and a bar to flat: row 5 is a bar stored
    // with the SMOOTH name and comes back flat. Row 3 gets -1 although its draw type is FLAT,
    // because the draw type depends on a known graph type.
    const Expected expected[] = {{AMGRAPH_TYPE_LINE, AMGRAPH_DRAWTYPE_SMOOTH, 2},
                                 {-1, -1, 0},
                                 {AMGRAPH_TYPE_BAR, AMGRAPH_DRAWTYPE_FLAT, 2}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(graphs.GetAt(i)->m_strName.str());
        EXPECT_EQ(graphs.GetAt(i)->m_nGraphType, expected[i].type);
        EXPECT_EQ(graphs.GetAt(i)->m_nDrawType, expected[i].drawType);
        EXPECT_EQ(Codes(*graphs.GetAt(i)).size(), expected[i].modules);
    }
    const CAMGraph* pBars = graphs.GetAt(2);
    EXPECT_EQ(pBars->m_strName, "Bars");
    EXPECT_EQ(pBars->m_strSubDeviceType, "SDE_ZENTROVA");
    EXPECT_EQ(pBars->m_nGroup, 1);
    EXPECT_EQ(pBars->m_strStatisticsType, "ST_TEST");
    EXPECT_EQ(pBars->m_strComment, "five");
    EXPECT_EQ(Codes(*pBars), (std::vector<std::string>{"AN_CADENCE", "AN_FRCPERSTR"}));
    EXPECT_EQ(pBars->m_ModuleGroups[1], 1u);
    EXPECT_EQ(pBars->m_ModuleSubGroups[1], 0u);

    // The editors' list operations.
    CAMGraph stranger;
    // Remove goes by the object itself: one that is not in the list is refused with FALSE. This
    // one lives on the stack, so the list must not try to delete it.
    EXPECT_FALSE(graphs.Remove(&stranger));
    EXPECT_TRUE(graphs.Remove(graphs.GetAt(1)));
    EXPECT_EQ(Ids(graphs), (std::vector<int>{2, 5}));
    // The new graph is handed over to the list; nothing in this test deletes it.
    auto* pNew = new CAMGraph;
    // The highest ID plus one is the next free one: 5 + 1 = 6.
    pNew->m_nID = graphs.GetMaxId() + 1;
    graphs.Add(pNew);
    EXPECT_EQ(graphs.GetMaxId(), 6);
    graphs.Clear();
    // An empty list has the maximum -1, and GetAt answers null instead of raising.
    EXPECT_EQ(graphs.GetMaxId(), -1);
    EXPECT_EQ(graphs.GetAt(0), nullptr);
    EXPECT_EQ(m_errors->GetCount(), 0);
}

// The key is file content: a quote in it must neither break the query nor
// widen it.
TEST_F(CAMGraphsTest, ASubDeviceKeyWithAQuoteLoadsItsOwnRows)
{
    ClearDefinitionTables();
    CMOPFL_Recall* pFile = RecordAndOpen();
    // The key is changed on the opened file and must be set before Load, which selects the rows by
    // it.
    pFile->SetSubDeviceType("SDE_O'NEIL");
    InsertGraph(1, "Quoted", "SDE_O'NEIL", 1, "AMG_TYPE_LINE", "AMG_DRAWTYPE_FLAT", GraphModules({"AN_CADENCE"}));
    InsertGraph(2, "Unquoted", "SDE_ZENTROVA", 1, "AMG_TYPE_LINE", "AMG_DRAWTYPE_FLAT", GraphModules({"AN_CADENCE"}));

    CAMGraphs graphs;
    graphs.Load(pFile);
    // One row tells both failures apart: a query broken by the quote would give none, a widened
    // one would give two.
    ASSERT_EQ(graphs.GetCount(), 1);
    EXPECT_EQ(graphs.GetAt(0)->m_strName, "Quoted");
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty()) << "no database error box";
}

TEST_F(CAMGraphsTest, EveryPersonOfTheFileLoadsTheRowsOfItsGroup)
{
    ClearDefinitionTables();
    CMOPFL_Recall* pFile = RecordAndOpen();
    InsertGraph(1, "Group one", "SDE_ZENTROVA", 1, "AMG_TYPE_LINE", "AMG_DRAWTYPE_FLAT", GraphModules({"AN_CADENCE"}));
    InsertGraph(7, "Group four", "SDE_ZENTROVA", 4, "AMG_TYPE_BAR", "AMG_DRAWTYPE_FLAT", GraphModules({"AN_CADENCE"}));
    for (const short nGroup : {short{4}, short{1}}) {
        // The recorded file already has a person in group 1. The two added here go behind it at
        // position -1, which makes the groups 1, 4, 1.
        auto* pPerson = new CMOPFL_Person;
        pPerson->SetGroup(nGroup);
        pFile->InsertChild(pPerson, -1, FALSE);
    }

    CAMGraphs graphs;
    graphs.Load(pFile);
    // A group that two persons share loads twice.
    EXPECT_EQ(Ids(graphs), (std::vector<int>{1, 7, 1}));
    ASSERT_EQ(graphs.GetGroupCount(), 3);
    EXPECT_EQ(graphs.GetGroupAt(0), 1);
    EXPECT_EQ(graphs.GetGroupAt(1), 4);
    EXPECT_EQ(graphs.GetGroupAt(2), 1);
}

TEST_F(CAMGraphsTest, AFileWithoutAPersonLoadsNothing)
{
    CMOPFL_Recall* pFile = RecordAndOpen();
    CAMGraphs graphs;
    graphs.Load(pFile);
    // Makes sure that there is something to load while the person is present; otherwise the zero
    // count further down would prove nothing.
    ASSERT_GT(graphs.GetCount(), 0) << "the shipped graphs of the bike";

    ASSERT_TRUE(pFile->DeleteSelf(PersonOf(pFile), FALSE));
    // Loading into the same list must also drop the graphs of the load before, so the count falls
    // to 0 instead of staying.
    graphs.Load(pFile);
    EXPECT_EQ(graphs.GetCount(), 0);
    EXPECT_EQ(graphs.GetGroupCount(), 0);
    // A null file is accepted and leaves the list empty.
    graphs.Load(nullptr);
    EXPECT_EQ(graphs.GetCount(), 0);
}

// One damaged row must not cost the page its other graphs.
TEST_F(CAMGraphsTest, AModuleListShorterThanItsCountSkipsThatGraphAndReportsIt)
{
    ClearDefinitionTables();
    CMOPFL_Recall* pFile = RecordAndOpen();
    InsertGraph(1, "Whole", "SDE_ZENTROVA", 1, "AMG_TYPE_LINE", "AMG_DRAWTYPE_FLAT",
                GraphModules({"AN_CADENCE", "AN_FRCPERSTR"}));
    // The header still announces two modules, but the bytes end before the second entry is
    // complete.
    InsertGraph(2, "Cut short", "SDE_ZENTROVA", 1, "AMG_TYPE_LINE", "AMG_DRAWTYPE_FLAT",
                GraphModules({"AN_CADENCE", "AN_FRCPERSTR"}).Cut(3));
    InsertGraph(3, "Also whole", "SDE_ZENTROVA", 1, "AMG_TYPE_BAR", "AMG_DRAWTYPE_FLAT", GraphModules({"AN_HR_DIRECT"}));

    CAMGraphs graphs;
    graphs.Load(pFile);
    EXPECT_EQ(Ids(graphs), (std::vector<int>{1, 3}));
    // Index 1 is row 3, the one after the damaged row, with its own module and nothing left over
    // from the row that failed.
    EXPECT_EQ(Codes(*graphs.GetAt(1)), (std::vector<std::string>{"AN_HR_DIRECT"}));
    ASSERT_EQ(m_errors->GetCount(), 1);
    const CMorvexError* pError = m_errors->GetAt(0);
    // The report names the table as its source, is a warning, and carries the graph's name and ID,
    // so that the row can be found.
    EXPECT_EQ(pError->m_nSourceID, CMOTBL_MPA_AMGraph::TypeId);
    EXPECT_EQ(pError->m_nCode, MVX_ERROR_WARNING);
    EXPECT_NE(pError->m_strMessage.Find("\"Cut short\" (2)"), -1) << pError->m_strMessage.str();

    // A count far beyond the bytes is refused before any entry is read.
    m_errors->RemoveAll();
    BlobBytes huge;
    // The header announces 0xFFFFFFF0 entries and one follows. Sizing the arrays from that count
    // would ask for more than four billion elements.
    huge.Header(0xFFFFFFF0u).Entry("AN_CADENCE", 1, 0);
    InsertGraph(4, "Huge count", "SDE_ZENTROVA", 1, "AMG_TYPE_LINE", "AMG_DRAWTYPE_FLAT", huge);
    graphs.Load(pFile);
    EXPECT_EQ(Ids(graphs), (std::vector<int>{1, 3}));
    // The log was emptied before this load, so the 2 counts row 2, still damaged and reported
    // again, and row 4.
    EXPECT_EQ(m_errors->GetCount(), 2);
}

TEST_F(CAMGraphsTest, TheModuleListRoundTripsByteForByte)
{
    // 300 characters do not fit the one-byte length that an archive writes for short strings, so
    // this code forces the longer form.
    const std::string longCode(300, 'P');
    BlobBytes bytes;
    // The entries cover the edges: an ordinary one, the largest 32-bit group with a long code, and
    // an empty code.
    bytes.Header(3).Entry("AN_CADENCE", 1, 0).Entry(longCode, 0xFFFFFFFFu, 7).Entry("", 2, 15);
    // A 300-character code: 0xFF, then 300 as a 16-bit length.
    const std::size_t longAt = 44 + (1 + 10 + 8);
    // Stops the test before the fixed positions are read from a list that is too short for them.
    ASSERT_GT(bytes.Bytes().size(), longAt + 3);
    EXPECT_EQ(bytes.Bytes()[longAt], 0xFF);
    EXPECT_EQ(bytes.Bytes()[longAt + 1], 0x2C);
    EXPECT_EQ(bytes.Bytes()[longAt + 2], 0x01);

    CAMGraph graph;
    // The graph starts with an entry in each array. Reading must replace them: three entries are
    // expected afterwards, not four.
    graph.m_ModuleCodes.Add("left over");
    graph.m_ModuleGroups.Add(9);
    graph.m_ModuleSubGroups.Add(9);
    LoadBytes(bytes, [&graph](CArchive& ar) { graph.Serialize(ar); });
    EXPECT_EQ(Codes(graph), (std::vector<std::string>{"AN_CADENCE", longCode, ""}));
    ASSERT_EQ(graph.m_ModuleGroups.GetSize(), 3);
    EXPECT_EQ(graph.m_ModuleGroups[1], 0xFFFFFFFFu);
    EXPECT_EQ(graph.m_ModuleSubGroups[1], 7u);
    EXPECT_EQ(graph.m_ModuleGroups[2], 2u);
    EXPECT_EQ(graph.m_ModuleSubGroups[2], 15u);

    CByteArray saved;
    SavePlotDefinitionToBlob(graph, saved);
    // Equal bytes mean that the header, the count and both forms of string length are written back
    // just as they were read.
    EXPECT_EQ(BytesOf(saved), bytes.Bytes());

    // And through a row of the table.
    ClearDefinitionTables();
    CMOPFL_Recall* pFile = RecordAndOpen();
    InsertGraph(1, "Long", "SDE_ZENTROVA", 1, "AMG_TYPE_LINE", "AMG_DRAWTYPE_FLAT", bytes);
    CAMGraphs graphs;
    graphs.Load(pFile);
    ASSERT_EQ(graphs.GetCount(), 1);
    // This second pass starts from the list that Load read out of the table, so the database
    // column must have kept the blob whole as well.
    CByteArray again;
    SavePlotDefinitionToBlob(*graphs.GetAt(0), again);
    EXPECT_EQ(BytesOf(again), bytes.Bytes());
}

TEST_F(CAMGraphsTest, ModulesAreFoundByCodeGroupAndSubGroup)
{
    CMOPFL_Recall* pFile = RecordAndOpen();
    BlobBytes bytes;
    // Each entry tests one part of the match. The first and the fourth find their module; the
    // second fails on the group, the third on the sub-group and the last on the code, which leaves
    // a count of 2.
    bytes.Header(5)
        .Entry("an_cadence", 1, 0)                   // any case
        .Entry("AN_CADENCE", 2, 0)                   // another group
        .Entry("AN_FRCPERSTR", 1, 3)                 // another sub-group
        .Entry("AN_HR_DIRECT", 0xFFFFFFFFu, 0xFFFFFFFFu)  // any group and sub-group
        .Entry("AN_NOT_SHIPPED", 1, 0);
    CAMGraph graph;
    LoadBytes(bytes, [&graph](CArchive& ar) { graph.Serialize(ar); });

    const CMorvexObj* pData = AnalysisData(pFile);
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(graph.CountModulesInDocument(pData), 2);
    EXPECT_EQ(graph.FindModule(pData, 0), Module(pFile, "AN_CADENCE"));
    EXPECT_EQ(graph.FindModule(pData, 1), nullptr);
    EXPECT_EQ(graph.FindModule(pData, 2), nullptr);
    // 0xFFFFFFFF stands in for any group and any sub-group, so the code alone decides.
    EXPECT_EQ(graph.FindModule(pData, 3), Module(pFile, "AN_HR_DIRECT"));
    // The list has five entries, so index 5 is one past the end and gives null rather than an
    // error.
    EXPECT_EQ(graph.FindModule(pData, 5), nullptr);
    EXPECT_EQ(graph.CountModulesInDocument(nullptr), 0);
}

TEST_F(CAMGraphsTest, ModuleRangesFromTheValues)
{
    CMOPFL_Recall* pFile = RecordAndOpen();
    // Serves as a container here: its recorded values are replaced in every case, so the expected
    // ranges depend on the table alone.
    CMOAnalyseModule* pModule = Module(pFile, "AN_POWPERSTR (CIRCLE)");
    ASSERT_NE(pModule, nullptr);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<double> values;
        int mode;
        double maximum;
        double minimum;
    };
    // Worked through: NaN and infinities are skipped, so 9.0, 3.2 and 17.6 remain, and the range
    // opens outward to 3 and 18. Values below one would become -1 and 1 in whole steps, so they go
    // by tenths: 0.43 gives 0.5 and -0.43 gives -0.5. With no finite value, both ends are 0.
    const Case cases[] = {
        {"only NaN and infinite", {nan, inf, -inf, nan}, AMGRAPH_RANGE_FROM_DATA, 0.0, 0.0},
        {"no values", {}, AMGRAPH_RANGE_FROM_DATA, 0.0, 0.0},
        {"rounded outward", {9.0, 3.2, nan, 17.6, inf}, AMGRAPH_RANGE_FROM_DATA, 18.0, 3.0},
        {"below one by tenths", {0.43, -0.43}, AMGRAPH_RANGE_FROM_DATA, 0.5, -0.5},
        {"an unknown mode", {3.2, 17.6}, 3, 42.0, -42.0},
    };
    CAMGraph graph;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The module is shared by the cases, so the values of the previous one must go first.
        pModule->m_values.RemoveAll();
        for (double v : c.values)
            pModule->m_values.Add(v);
        // The starting values tell a range written as 0 from one not written at all: the unknown
        // mode must leave both untouched.
        double dMaximum = 42.0;
        double dMinimum = -42.0;
        graph.GetModuleRange(c.mode, pModule, dMaximum, dMinimum);
        EXPECT_DOUBLE_EQ(dMaximum, c.maximum);
        EXPECT_DOUBLE_EQ(dMinimum, c.minimum);
    }
}

// What the installation ships: graphs for each bike whose every module a
// rider's file of that bike holds.
TEST_F(CAMGraphsTest, TheShippedGraphsOfEachBikeFindAllTheirModules)
{
    for (const char* subDevice : {"SDE_ZENTROVA", "SDE_ZENTROVA_B"}) {
        SCOPED_TRACE(subDevice);
        // The definition tables are not cleared here, because the rows already staged in them are
        // what is being tested.
        CMOPFL_Recall* pFile = RecordAndOpen(subDevice);
        CAMGraphs graphs;
        graphs.Load(pFile);
        // Both bikes load the IDs 1 to 4, so an ID identifies a graph within its sub-device and
        // not across the table.
        EXPECT_EQ(Ids(graphs), (std::vector<int>{1, 2, 3, 4}));
        for (int i = 0; i < graphs.GetCount(); ++i) {
            const CAMGraph* pGraph = graphs.GetAt(i);
            SCOPED_TRACE(pGraph->m_strName.str());
            EXPECT_NE(pGraph->m_nGraphType, -1);
            EXPECT_EQ(pGraph->m_nDrawType, GetDefaultAMGraphDrawType(pGraph->m_nGraphType));
            EXPECT_GE(pGraph->GetModuleCount(), 2);
            // Each listed module must be found in the file, by code, group and sub-group.
            EXPECT_EQ(pGraph->CountModulesInDocument(AnalysisData(pFile)), pGraph->GetModuleCount());
        }
        EXPECT_EQ(m_errors->GetCount(), 0);
        // Lets go of the opened file before the next bike is recorded; pFile must not be used
        // after this.
        m_recall.reset();
    }
}

} // namespace
