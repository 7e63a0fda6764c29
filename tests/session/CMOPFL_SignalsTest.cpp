/*
 * Checks the signal lists of a rider's file in two settings. The first fixture opens a real file
 * below a file list, attaches a live or stored signal list to its person, and compares the objects
 * in memory with the [Components] rows before and after saving. Definitions come from the
 * parameters database, while the stored colour and visibility come from the file, so most tests
 * prepare both sources before opening the person. The second fixture builds a bare tree without a
 * file to check pens, colours, range scaling, captions, copying and the inspector. In both, m_list
 * holds the tree, and the window type set on it decides which colour a signal uses.
 */
#include "session/CMOPFL_Signals.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_ParametersSet.h"
#include "db/generated/PersonalFileSets.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMORuntimeClasses.h"
#include "config/CurrentSubdevice.h"
#include "platform/base/CProgressBar.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "tests/session/PFLRiderFileTest.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/FrameworkExceptions.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace {

// [COMPONENTSTODEVICE] of model A (DE_ZENTROVA), all 'SDE_ALL' and group 0:
// 1 CD_TIME, 2 CD_FORCE (N, 0..1500, colour 255, [Components] 2 "Force"),
// 3 CD_DIST_LEFT_LEG, 4 CD_DIST_RIGHT_LEG, 6 CD_HR (colour 12583104).
// Model B (DE_ZENTROVA_B) has the same keys as 11-16.

struct ComponentRow {
    int nId;
    std::string strType;
    long nColor;
    bool bVisible;
    // Lets EXPECT_EQ compare whole vectors of rows, so a missing, extra or reordered row fails
    // along with a wrong value.
    bool operator==(const ComponentRow&) const = default;
};

class PFLSignalsTest : public PFLRiderFileTest {
protected:
    // Adds a definition to the parameters database, not to the rider's file, so it has to run
    // before the signals are loaded. The monitor colour 4242 and the recall colour 2424 differ on
    // purpose: a saved 2424 shows that the value came from the recall column.
    void AddDefinition(int nId, const char* device, const char* subDevice, const char* type, const char* name,
                       int nGroup)
    {
        ParametersDatabase()->Execute(
            "INSERT INTO [COMPONENTSTODEVICE] (ID, DeviceType, SubDeviceType, ComponentType, Type, Name, Unit, "
            "[Group], SubGroup, MinValue, MaxValue, VisibleMonitor, ColorMonitor, VisibleRecall, ColorRecall, "
            "DisplaySide) VALUES (?1, ?2, ?3, 'CO_POWER', ?4, ?5, 'W', ?6, 0, 0, 900, 1, 4242, 1, 2424, 2)",
            {COleVariant(static_cast<LONG>(nId)), COleVariant(device), COleVariant(subDevice), COleVariant(type),
             COleVariant(name), COleVariant(static_cast<LONG>(nGroup))});
    }
    // The rider's file below a file list of the window type: a monitor
    // person of the group, or a stored person that reads its [GENERAL] row.
    CMOPFL_Person* OpenPerson(ULONGLONG nWindowType, int nGroup = 1)
    {
        // Assigning a new list destroys the one from an earlier call. A test that opens the person
        // twice must therefore work with the newly returned pointer and treat the earlier tree as
        // gone.
        m_list = std::make_unique<CMOPFL_MonitorFiles>();
        m_list->SetWindowType(nWindowType);
        // Only 32 selects the stored classes; any other window type gives the monitor ones. The
        // cast gives both branches of the conditional one common pointer type, which two unrelated
        // derived pointers would not have.
        CMOPFL* pFile = nWindowType == 32 ? static_cast<CMOPFL*>(new CMOPFL_Recall) : new CMOPFL_Monitor;
        pFile->SetSubDeviceType("SDE_ZENTROVA");
        pFile->SetName(m_path);
        m_list->InsertChild(pFile, -1, FALSE);
        CMOPFL_Person* pPerson = nWindowType == 32 ? static_cast<CMOPFL_Person*>(new CMOPFL_RePerson)
                                                   : new CMOPFL_MoPerson;
        pFile->InsertChild(pPerson, -1, FALSE);
        CMOII_PFL_Person info(m_path, "SDE_ZENTROVA", nGroup);
        pPerson->Init(&info);
        pPerson->Load(-1);
        return pPerson;
    }
    // Made as the file objects make them: created by registry id, appended,
    // initialised, loaded with -1.
    template <class T>
    static T* AddSignals(CMorvexObj* pPerson, int nGroup)
    {
        // Any list type other than CMOPFL_MoSignals gets the stored list's id. A wrong pairing
        // shows up as a null result of the dynamic_cast below.
        const LONG nRegistryId = std::is_same_v<T, CMOPFL_MoSignals> ? 5021 : 5022;
        auto* pSignals = dynamic_cast<T*>(CreateObjectByTypeId(nRegistryId, "Signals"));
        // ASSERT_NE can't be used here because it returns without a value and this function
        // returns a pointer. The expectation records the failure and the explicit null check then
        // leaves.
        EXPECT_NE(pSignals, nullptr);
        if (pSignals == nullptr)
            return nullptr;
        pPerson->InsertChild(pSignals, -1, FALSE);
        CMOII_PFL_Signals info(nGroup);
        pSignals->Init(&info);
        pSignals->Load(-1);
        return pSignals;
    }
    // Returns null when the child is not a signal. The callers dereference the result directly, so
    // they rely on the list holding signals only and on the index being in range.
    static CMOPFL_Signal* SignalAt(const CMorvexObj* pSignals, int nIndex)
    {
        return dynamic_cast<CMOPFL_Signal*>(pSignals->ChildAt(nIndex));
    }
    static std::vector<std::tuple<int, std::string, std::string>> IdsKeysAndNames(const CMorvexObj* pSignals)
    {
        std::vector<std::tuple<int, std::string, std::string>> result;
        for (int i = 0; i < pSignals->GetChildCount(); ++i) {
            const CMOPFL_Signal* pSignal = SignalAt(pSignals, i);
            result.emplace_back(pSignal->m_nID, pSignal->m_strCDType.str(), pSignal->GetName().str());
        }
        return result;
    }
    // Reads the rows back through the person's own record set, so the result is what the file
    // holds and not what the signal objects hold. ORDER BY ID makes the comparison independent of
    // insertion order. An empty result can mean either an empty table or a query that returned
    // zero or less.
    static std::vector<ComponentRow> ComponentRows(const CMOPFL_Person* pPerson)
    {
        std::vector<ComponentRow> rows;
        CPFL_ComponentsSet* pSet = pPerson->GetComponentsSet();
        if (pSet->OpenSql("SELECT * FROM [COMPONENTS] ORDER BY ID") <= 0)
            return rows;
        for (; !pSet->IsEOF(); pSet->MoveNext())
            rows.push_back({pSet->m_ID, pSet->m_Type.str(), pSet->m_Color, pSet->m_Visible != FALSE});
        return rows;
    }

};

using Rows = std::vector<std::tuple<int, std::string, std::string>>;

} // namespace

// A definition is taken when its device matches, its sub-device is the file's or 'SDE_ALL', and
// its group is the rider's or 0. Here the rider is in group 1: row 20 joins the six common
// signals, row 21 drops out because of group 3, and row 22 because it belongs to model B.
TEST_F(PFLSignalsTest, LiveSignalsFollowTheFilesSubDeviceAndTheRidersGroup)
{
    AddDefinition(20, "DE_ZENTROVA", "SDE_ZENTROVA", "CD_POWER_1", "Power 1", 1);
    AddDefinition(21, "DE_ZENTROVA", "SDE_ZENTROVA", "CD_POWER_3", "Power 3", 3);
    AddDefinition(22, "DE_ZENTROVA_B", "SDE_ALL", "CD_POWER_B", "Power B", 1);
    CMOPFL_Person* pPerson = OpenPerson(16, 1);

    auto* pSignals = AddSignals<CMOPFL_MoSignals>(pPerson, 1);

    // The live list is created through registry id 5021 but reports type id 5020. The signals
    // behave alike: they report 5030 although their dynamic type is CMOPFL_MoSignal.
    EXPECT_EQ(pSignals->GetTypeId(), 5020);
    EXPECT_EQ(pSignals->GetSubDeviceType(), "SDE_ZENTROVA");
    EXPECT_EQ(IdsKeysAndNames(pSignals), (Rows{{1, "CD_TIME", "Time"},
                                                {2, "CD_FORCE", "Force"},
                                                {3, "CD_DIST_LEFT_LEG", "Left pedal"},
                                                {4, "CD_DIST_RIGHT_LEG", "Right pedal"},
                                                {5, "CD_MARKER", "Marker"},
                                                {6, "CD_HR", "Heart rate"},
                                                {20, "CD_POWER_1", "Power 1"}}));
    // Filling the list from the definitions must not count as a change.
    EXPECT_FALSE(pSignals->IsModified(TRUE));

    // The key is stored as CD_FORCE, so finding it in lower case shows that the lookup ignores
    // case. The search by CMOID_PFL_Signal with "Cd_Hr" further down does the same through the
    // object tree.
    const CMOPFL_Signal* pForce = pSignals->FindSignal("cd_force");
    ASSERT_NE(pForce, nullptr);
    EXPECT_EQ(pForce->GetTypeId(), 5030);
    EXPECT_NE(dynamic_cast<const CMOPFL_MoSignal*>(pForce), nullptr);
    EXPECT_EQ(pForce->m_strDeviceType, "DE_ZENTROVA");
    EXPECT_EQ(pForce->m_strSubDeviceType, "SDE_ALL");
    EXPECT_EQ(pForce->m_strComponentType, "CO_FORCE");
    EXPECT_EQ(pForce->m_strSignalName, "Force");
    EXPECT_EQ(pForce->m_strUnit, "N");
    EXPECT_EQ(pForce->m_dMaxValue, 1500.0);
    EXPECT_EQ(pForce->m_nComponentID, 2);
    EXPECT_EQ(pForce->m_strTypeName, "Force");
    EXPECT_TRUE(pForce->m_bOffsetEnabled);
    EXPECT_EQ(pForce->m_nVisualization, 1);
    EXPECT_EQ(pForce->m_dUnitCoef, 1.0);
    EXPECT_TRUE(pForce->m_bMoVisible);
    EXPECT_EQ(pForce->m_crMoColor, 255u);
    EXPECT_EQ(pForce->m_crReColor, 255u);
    EXPECT_TRUE(pForce->m_bPolarValid);
    // Monitor window: monitor colour, settings index 0 = width 1; entries without a setting have no pen.
    EXPECT_EQ(pForce->GetPen(CMOPFL_Signal::LineWidthSignals).nWidth, 1);
    EXPECT_EQ(pForce->GetPen(CMOPFL_Signal::LineWidthSignals).crColor, 255u);
    EXPECT_FALSE(pForce->GetPen(1).IsValid());

    const CMOPFL_Signal* pLeft = pSignals->FindSignal("CD_DIST_LEFT_LEG");
    EXPECT_EQ(pLeft->GetPeriodeSignal(), 1);
    EXPECT_EQ(pLeft->GetPeriodeSearchType(), "PER_INCREMENT");
    EXPECT_FALSE(pLeft->IsVisibleInWindow(16, 0));

    const CMOID_PFL_Signal key("Cd_Hr");
    EXPECT_EQ(pPerson->FindDescendant(&key), pSignals->FindSignal("CD_HR"));
    // The list is found by its group number, 1, the same number that was passed to Init.
    const CMOID_PFL_Signals list(1);
    EXPECT_EQ(pPerson->FindDescendant(&list), pSignals);
}

// A live save replaces the table: the stale row 9 disappears and a row is written for each
// remaining signal. IDs are positions among the definitions, not definition IDs, so CD_POWER_1
// with definition ID 20 becomes row 7. The deleted CD_FORCE leaves a gap at 2 and the later
// signals keep their numbers. Colour and visibility are the recall values, hence 2424 and not
// 4242.
TEST_F(PFLSignalsTest, LiveSaveNumbersRowsByDefinitionPositionAndKeepsTheBuildsSubDevice)
{
    ExecOnFile("INSERT INTO [Components] (ID, Type, Color, Visible) VALUES (9, 'CD_STALE', 1, 1)");
    AddDefinition(20, "DE_ZENTROVA", "SDE_ZENTROVA", "CD_POWER_1", "Power", 1);
    CMOPFL_Person* pPerson = OpenPerson(16, 1);
    auto* pSignals = AddSignals<CMOPFL_MoSignals>(pPerson, 1);
    // The user removed a signal. The program's current sub-device is model
    // B's all along; its rows would be written under model B's keys.
    pSignals->DeleteSelf(pSignals->FindSignal("CD_FORCE"), TRUE);

    pPerson->Save();

    EXPECT_EQ(ComponentRows(pPerson), (std::vector<ComponentRow>{{1, "CD_TIME", 0, false},
                                                                 {3, "CD_DIST_LEFT_LEG", 40960, false},
                                                                 {4, "CD_DIST_RIGHT_LEG", 16711680, false},
                                                                 {5, "CD_MARKER", 32896, true},
                                                                 {6, "CD_HR", 12583104, true},
                                                                 {7, "CD_POWER_1", 2424, true}}));
}

// With group 0 the save returns before touching the table. The stale row is the proof: had the old
// rows been deleted first, it would be gone even though nothing new was written.
TEST_F(PFLSignalsTest, LiveSaveOfGroupZeroWritesNothing)
{
    ExecOnFile("INSERT INTO [Components] (ID, Type, Color, Visible) VALUES (9, 'CD_STALE', 1, 1)");
    CMOPFL_Person* pPerson = OpenPerson(16, 1);
    auto* pSignals = AddSignals<CMOPFL_MoSignals>(pPerson, 0);

    EXPECT_EQ(pSignals->Save(), 0);

    EXPECT_EQ(ComponentRows(pPerson), (std::vector<ComponentRow>{{9, "CD_STALE", 1, true}}));
}

TEST_F(PFLSignalsTest, StoredSignalsComeFromTheFilesComponentsInIdOrder)
{
    // The rows go in as 2, 1, 3 so that the expected order 1, 2, 3 can't come from insertion
    // order. CD_GONE has no definition on the device, so its name falls back to its key.
    ExecOnFile("INSERT INTO [Components] (ID, Type, Color, Visible) VALUES (2, 'CD_HR', 77, 0), "
               "(1, 'CD_FORCE', 99, 1), (3, 'CD_GONE', 5, 1)");
    CMOPFL_Person* pPerson = OpenPerson(32);

    auto* pSignals = AddSignals<CMOPFL_ReSignals>(pPerson, -1);

    EXPECT_EQ(IdsKeysAndNames(pSignals),
              (Rows{{1, "CD_FORCE", "Force"}, {2, "CD_HR", "Heart rate"}, {3, "CD_GONE", "CD_GONE"}}));
    const CMOPFL_Signal* pForce = SignalAt(pSignals, 0);
    // Colour and visibility come from the file's row, while the unit and the display name come
    // from the definition with the same key.
    EXPECT_TRUE(pForce->IsVisibleInWindow(32, 0));
    EXPECT_EQ(pForce->GetColorInWindow(32, 0), 99u);
    EXPECT_EQ(pForce->GetPen(CMOPFL_Signal::LineWidthPolar).crColor, 99u);
    EXPECT_EQ(pForce->m_strUnit, "N");
    EXPECT_FALSE(SignalAt(pSignals, 1)->IsVisibleInWindow(32, 0));
    EXPECT_EQ(SignalAt(pSignals, 1)->m_crReColor, 77u);
    // A component the device does not define keeps only what the file says.
    const CMOPFL_Signal* pGone = SignalAt(pSignals, 2);
    EXPECT_EQ(pGone->m_nComponentID, -1);
    EXPECT_TRUE(pGone->m_strSignalName.IsEmpty());
    EXPECT_EQ(pGone->m_crReColor, 5u);

    // A refresh with another argument keeps the display state.
    SignalAt(pSignals, 0)->SetColorInWindow(32, 0, 1234);
    pSignals->Refresh(0, FALSE, FALSE);
    EXPECT_EQ(SignalAt(pSignals, 0)->m_crReColor, 1234u);
}

// Stored signals keep the IDs they were read with: 4 and 7 are still 4 and 7 after the save, not
// renumbered to 1 and 2. Index 1 is CD_FORCE, the second row in ID order, and only its colour
// changes.
TEST_F(PFLSignalsTest, StoredSignalsSaveTheirRowsAndReadBackTheChangedColour)
{
    ExecOnFile("INSERT INTO [Components] (ID, Type, Color, Visible) VALUES (4, 'CD_HR', 77, 0), "
               "(7, 'CD_FORCE', 99, 1)");
    {
        CMOPFL_Person* pPerson = OpenPerson(32);
        auto* pSignals = AddSignals<CMOPFL_ReSignals>(pPerson, -1);
        const COLORREF green = 0x00FF00;
        // Passing TRUE as the last argument marks the signal as modified, and the list then
        // reports it when asked with TRUE. The result 1 says that the property was accepted as a
        // change.
        EXPECT_EQ(SignalAt(pSignals, 1)->SetProperty(PFLSIGNAL_COLOR, &green, TRUE), 1);
        EXPECT_TRUE(SignalAt(pSignals, 1)->IsModified(FALSE));
        EXPECT_TRUE(pSignals->IsModified(TRUE));

        pPerson->Save();
    }
    // Opening the file again makes the final colour check read the saved row instead of the object
    // that was changed in memory.
    CMOPFL_Person* pPerson = OpenPerson(32);
    auto* pSignals = AddSignals<CMOPFL_ReSignals>(pPerson, -1);

    EXPECT_EQ(ComponentRows(pPerson),
              (std::vector<ComponentRow>{{4, "CD_HR", 77, false}, {7, "CD_FORCE", 0x00FF00, true}}));
    EXPECT_EQ(SignalAt(pSignals, 1)->m_crReColor, 0x00FF00u);
}

// The save starts at the file, one level above the person, and has to reach the signals from
// there. The progress text uses the display name "Heart rate", not the key CD_HR.
TEST_F(PFLSignalsTest, SavingShowsEachStoredSignalOnTheProgressBar)
{
    ExecOnFile("INSERT INTO [Components] (ID, Type, Color, Visible) VALUES (1, 'CD_HR', 77, 0)");
    CMOPFL_Person* pPerson = OpenPerson(32);
    AddSignals<CMOPFL_ReSignals>(pPerson, -1);
    auto* pFile = dynamic_cast<CMOPFL*>(pPerson->GetParent());

    pFile->Save();

    bool bShown = false;
    for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::ProgressSetText))
        bShown = bShown || call.text == "Save Signal Heart rate";
    EXPECT_TRUE(bShown);
}

// The delete runs inside the person's transaction: when it fails nothing of
// the save lasts, the [GENERAL] row included.
TEST_F(PFLSignalsTest, AFailedDeleteOfTheOldRowsStopsTheSaveAndLosesNothing)
{
    ExecOnFile("INSERT INTO [Components] (ID, Type, Color, Visible) VALUES (1, 'CD_HR', 77, 0)");
    // The trigger makes every DELETE on the table raise an error, which forces a failure in the
    // middle of the save.
    ExecOnFile("CREATE TRIGGER KeepComponents BEFORE DELETE ON [Components] BEGIN SELECT RAISE(ABORT, 'kept'); END");
    {
        CMOPFL_Person* pPerson = OpenPerson(32);
        AddSignals<CMOPFL_ReSignals>(pPerson, -1);
        const CString other = "Changed";
        // The changed last name gives the person's own row something to lose. Finding "Smith"
        // after reopening shows that this write was undone together with the failed delete.
        pPerson->SetValueById(PFLPERSON_LASTNAME, &other, FALSE);

        EXPECT_TRUE(ThrowsFrameworkException<CDaoException>([&] { pPerson->Save(); }));
        // A depth of 0 shows that the transaction was closed while the exception passed through. A
        // transaction left open would still be pending on this connection.
        EXPECT_EQ(pPerson->GetDatabase()->Connection().TransactionDepth(), 0);
    }
    CMOPFL_Person* pPerson = OpenPerson(32);
    EXPECT_EQ(pPerson->m_strLastName, "Smith");
    EXPECT_EQ(ComponentRows(pPerson), (std::vector<ComponentRow>{{1, "CD_HR", 77, false}}));
}

// The re-read after a setup change takes the signal's own device's row,
// though every device type has an 'SDE_ALL' row of the same key.
TEST_F(PFLSignalsTest, ApplyingTheBarSetupRereadsTheSignalsOwnDefinition)
{
    CMOPFL_Person* pPerson = OpenPerson(16, 1);
    auto* pSignals = AddSignals<CMOPFL_MoSignals>(pPerson, 1);
    // This pointer is used again after the broadcasts, so the setup change has to update the
    // signal in place and not rebuild the list.
    CMOPFL_Signal* pForce = pSignals->FindSignal("CD_FORCE");
    // Row 12 is model B's definition with the same key. If the re-read matched by key alone it
    // could return "kN" and 3; the expected "N" and 2000 come from row 2.
    ParametersDatabase()->Execute("UPDATE [COMPONENTSTODEVICE] SET Unit = 'kN', MaxValue = 3 WHERE ID = 12");
    ParametersDatabase()->Execute(
        "UPDATE [COMPONENTSTODEVICE] SET MaxValue = 2000, DisplaySide = 2, ColorMonitor = 77 WHERE ID = 2");
    // The setting is an index, not a width: index 0 gives width 1, so "1" gives width 2. Only the
    // signal pens have this setting changed, which is why the XY plot pen stays at 1. The new
    // values show up after the broadcast that carries no object.
    g_pMPA_ParametersSet->SetParameter("Setup_Signals_LineWidth", "1");

    // An update about one object is not a setup change.
    pPerson->Broadcast(UPD_APPLY_BAR_SETUP, 0, reinterpret_cast<INT_PTR>(pPerson), 0, 0, 0);
    EXPECT_EQ(pForce->m_dMaxValue, 1500.0);

    pPerson->Broadcast(UPD_APPLY_BAR_SETUP, 0, 0, 0, 0, 0);

    EXPECT_EQ(pForce->m_strUnit, "N");
    EXPECT_EQ(pForce->m_dMaxValue, 2000.0);
    EXPECT_EQ(pForce->m_nDisplaySide, 2);
    EXPECT_EQ(pForce->m_crMoColor, 77u);
    EXPECT_EQ(pForce->GetPen(CMOPFL_Signal::LineWidthSignals).nWidth, 2);
    EXPECT_EQ(pForce->GetPen(CMOPFL_Signal::LineWidthSignals).crColor, 77u);
    EXPECT_EQ(pForce->GetPen(CMOPFL_Signal::LineWidthXYPlot).nWidth, 1);
}

// --- Values without a file -------------------------------------------------------------

class PFLSignalValuesTest : public ::testing::Test {
protected:
    // A signal of a file below a list of the window type.
    CMOPFL_Signal* MakeSignal(ULONGLONG nWindowType)
    {
        // Every call replaces the previous tree, so a test that loops over window types must fetch
        // its signal again in each pass.
        m_list = std::make_unique<CMOPFL_MonitorFiles>();
        m_list->SetWindowType(nWindowType);
        auto* pFile = new CMOPFL_Monitor;
        m_list->InsertChild(pFile, -1, FALSE);
        auto* pSignals = new CMOPFL_Signals;
        pFile->InsertChild(pSignals, -1, FALSE);
        auto* pSignal = new CMOPFL_ReSignal;
        pSignals->InsertChild(pSignal, -1, FALSE);
        // The two colours differ so that a test can tell which one was used. Only line width 0 is
        // set, and these direct writes do not build pens; RecreatePens or a copy does that.
        pSignal->m_crMoColor = 0x0000FF;
        pSignal->m_crReColor = 0x00FF00;
        pSignal->m_LineWidths[0] = 2;
        return pSignal;
    }
    std::unique_ptr<CMOPFL_MonitorFiles> m_list;
};

TEST_F(PFLSignalValuesTest, PensTakeTheColourOfTheFilesWindowType)
{
    // Window type 16 takes the monitor colour and 32 the recall colour. 64 is neither, so the pen
    // is black although both colours are set. Index 5 has no width and therefore no valid pen.
    const struct {
        ULONGLONG nWindowType;
        COLORREF crExpected;
    } cases[] = {{16, 0x0000FF}, {32, 0x00FF00}, {64, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.nWindowType));
        CMOPFL_Signal* pSignal = MakeSignal(c.nWindowType);
        pSignal->RecreatePens();
        EXPECT_EQ(pSignal->GetPen(0).nWidth, 2);
        EXPECT_EQ(pSignal->GetPen(0).crColor, c.crExpected);
        EXPECT_FALSE(pSignal->GetPen(5).IsValid());
    }
}

// In a monitor window only the monitor colour changes. The last argument FALSE keeps the signal
// unmodified although the call still returns 1. Asking for the colour with 1 instead of 0 as
// second argument gives black.
TEST_F(PFLSignalValuesTest, ColourPropertySetsTheColourOfTheWindowTypeOnly)
{
    CMOPFL_Signal* pSignal = MakeSignal(16);
    const COLORREF red = 0x0000AA;
    EXPECT_EQ(pSignal->SetProperty(PFLSIGNAL_COLOR, &red, FALSE), 1);
    EXPECT_EQ(pSignal->m_crMoColor, red);
    EXPECT_EQ(pSignal->m_crReColor, 0x00FF00u);
    EXPECT_FALSE(pSignal->IsModified(FALSE));
    EXPECT_EQ(pSignal->GetColorInWindow(16, 1), 0u);
}

// A limit becomes limit * new factor / current factor: -50 * 2 / 1 = -100 and 100 * 2 / 1 = 200.
// The factor has to be set last. If it were already 2, the limits would be multiplied by 2 / 2 and
// stay as they were.
TEST_F(PFLSignalValuesTest, RangeIsRescaledByTheCurrentFactorBeforeTheNewFactorIsSet)
{
    CMOPFL_Signal* pSignal = MakeSignal(16);
    pSignal->m_dMinValue = -50.0;
    pSignal->m_dMaxValue = 100.0;
    const double two = 2.0;
    EXPECT_EQ(pSignal->SetProperty(PFLSIGNAL_MINVALUE, &two, TRUE), 0);
    EXPECT_EQ(pSignal->SetProperty(PFLSIGNAL_MAXVALUE, &two, TRUE), 0);
    EXPECT_EQ(pSignal->SetProperty(PFLSIGNAL_UNITCOEF, &two, TRUE), 0);
    EXPECT_EQ(pSignal->m_dMinValue, -100.0);
    EXPECT_EQ(pSignal->m_dMaxValue, 200.0);
    EXPECT_EQ(pSignal->m_dUnitCoef, 2.0);

    // Back to the base unit: the factor 1 over the current 2 halves the range.
    const double one = 1.0;
    pSignal->SetProperty(PFLSIGNAL_MINVALUE, &one, TRUE);
    EXPECT_EQ(pSignal->m_dMinValue, -50.0);
    const CString unit = "kN";
    EXPECT_EQ(pSignal->SetProperty(PFLSIGNAL_UNIT, &unit, TRUE), 0);
    EXPECT_EQ(pSignal->m_strUnit, "kN");
    // Range, factor and unit changes return 0 and leave the signal unmodified even when TRUE is
    // passed, unlike the colour property.
    EXPECT_FALSE(pSignal->IsModified(FALSE));
}

// The full name wins when both names are requested. An empty unit adds no brackets, and a unit
// without a name stands alone without a leading space.
TEST_F(PFLSignalValuesTest, CaptionIsNameOrShortNameWithTheUnitInBrackets)
{
    CMOPFL_Signal* pSignal = MakeSignal(16);
    pSignal->m_strSignalName = "Force";
    pSignal->m_strShortName = "F";
    const struct {
        const char* unit;
        BOOL bName, bShort, bUnit;
        const char* expected;
    } cases[] = {
        {"N", TRUE, FALSE, TRUE, "Force [N]"}, {"N", FALSE, TRUE, TRUE, "F [N]"}, {"N", TRUE, TRUE, FALSE, "Force"},
        {"N", FALSE, FALSE, TRUE, "[N]"},      {"", TRUE, FALSE, TRUE, "Force"},  {"", FALSE, FALSE, TRUE, ""},
    };
    for (const auto& c : cases) {
        pSignal->m_strUnit = c.unit;
        // The old text must be replaced in every case, including the last one, where the result is
        // empty.
        CString caption = "old";
        pSignal->FormatCaption(caption, c.bName, c.bShort, c.bUnit);
        EXPECT_EQ(caption, c.expected);
    }
}

// The source never rebuilds its pens after width 6 is set, and neither does the test on the copy,
// so the valid pen at index 6 comes from CopyValues itself. The copy has no file above it and
// hence no window type: it keeps the recall colour as a value but draws with 0.
TEST_F(PFLSignalValuesTest, CopyTakesEveryValueAndMakesItsOwnPens)
{
    CMOPFL_Signal* pSource = MakeSignal(32);
    pSource->m_strCDType = "CD_FORCE";
    pSource->m_nID = 7;
    pSource->m_strSignalName = "Force";
    pSource->m_dMaxValue = 1500.0;
    pSource->m_bReVisible = TRUE;
    pSource->m_LineWidths[6] = 1;
    pSource->SetName("Force");

    CMOPFL_ReSignal copy;
    copy.CopyValues(pSource);

    EXPECT_EQ(copy.m_strCDType, "CD_FORCE");
    EXPECT_EQ(copy.m_nID, 7);
    EXPECT_EQ(copy.m_strSignalName, "Force");
    EXPECT_EQ(copy.GetName(), "Force");
    EXPECT_EQ(copy.m_dMaxValue, 1500.0);
    EXPECT_TRUE(copy.m_bReVisible);
    EXPECT_EQ(copy.m_crReColor, 0x00FF00u);
    // Outside a file the copy draws black.
    EXPECT_EQ(copy.GetPen(6).nWidth, 1);
    EXPECT_EQ(copy.GetPen(6).crColor, 0u);
    EXPECT_EQ(copy.GetStyle(), MOSTYLE_COUNTED);
}

TEST_F(PFLSignalValuesTest, InspectorShowsTheBaseClassGroupAndTheRows)
{
    CRecordingGridAccess grid;
    // The access object is a static setting shared by all objects, and it points to a local
    // variable here.
    CMorvexObj::SetPropertyGridAccess(&grid);
    CMOPFL_Signal* pSignal = MakeSignal(16);
    pSignal->m_strCDType = "CD_HR";
    const CMORuntimeClasses registry;

    // The pointer only stands for a grid control; the rows are recorded through the access object
    // set above.
    EXPECT_TRUE(pSignal->FillPropertyGrid(reinterpret_cast<CMFCPropertyGridCtrl*>(&grid)));
    // Reset before the first ASSERT, because a failing ASSERT leaves the test at once and the
    // static pointer would then outlive the local grid.
    CMorvexObj::SetPropertyGridAccess(nullptr);

    ASSERT_FALSE(grid.calls.empty());
    EXPECT_EQ(grid.calls.front(), "group Morvex object: CMOPFL_Signal");
    EXPECT_EQ(grid.calls[4], "row CDType=CD_HR (under first) ro");
    EXPECT_EQ(grid.calls.back(), "expand");
    // The count covers every recorded call, including the opening group and the closing expand, so
    // adding or removing a property row changes this number.
    EXPECT_EQ(grid.calls.size(), 35u);
}
