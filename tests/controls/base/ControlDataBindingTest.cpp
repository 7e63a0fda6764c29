// Binding a presentation control to its dashboard item's data names, on
// real personal files made from the template (their riders' analysis
// modules) and real statistics modules of the bike's configuration.

#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_DashboardsSet.h"
#include "config/dashboards/CMOMVX_DashboardsSets.h"
#include "config/dashboards/CMorvexControlHelper.h"
#include "config/dashboards/DashboardHelpers.h"
#include "controls/base/CMorvexPresentationControl.h"
#include "controls/themes/CMCTheme.h"
#include "db/CMOTables.h"
#include "model/CMOID.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOModule.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOSM.h"
#include "session/CMOTSM.h"
#include "tests/session/PFLTestNodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A data-bound kind with a provider for every theme the cases use.
class CBindingKind : public CMorvexPresentationControl {
public:
    // Theme 3 is left out on purpose for the last test, which needs a theme without a provider.
    const CRuntimeClass* GetThemeClass(int nThemeId) override
    {
        for (const int nTheme : {0, 1, 2, 4, 5, 7, 50, 53})
            if (nTheme == nThemeId)
                return RUNTIME_CLASS(CMCTheme);
        return nullptr;
    }
};

// Turns bound objects into keys for readable comparisons. An object that is no CMOModule, or a
// null, becomes "?" and so fails the comparison instead of crashing.
std::vector<std::string> Keys(const std::vector<CMorvexObj*>& objects)
{
    std::vector<std::string> keys;
    for (const CMorvexObj* pObject : objects) {
        const auto* pModule = dynamic_cast<const CMOModule*>(pObject);
        keys.push_back(pModule != nullptr ? pModule->m_strModuleType.str() : "?");
    }
    return keys;
}

// Builds the data side (four riders' files and two statistics holders) and the dashboard side
// (collection, set, dashboard, item, control), but does not join them. Each test puts riders and
// holders into a helper, configures the item and then binds.
class ControlDataBindingTest : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        PFLDatabaseTest::SetUp();
        // The bike's statistics modules, out of Sort order on purpose.
        AddStatisticsRow(21, "SM_POWER", 2);
        // The rows must be in the table before CreateModules reads them below. Their Sort values
        // 1, 2, 3 give time, power, cadence, whatever the order of insertion.
        AddStatisticsRow(20, "SM_TIME", 1);
        AddStatisticsRow(22, "SM_CADENCE", 3);

        m_recall = std::make_unique<CMOPFL_RecallFiles>();
        const char* const riders[] = {"Anna", "Ben", "Cleo", "Dan"};
        for (int i = 0; i < 4; ++i) {
            // The index goes into the file name, so the four riders get separate files.
            const CString path = MakePersonalFile(("binding" + std::to_string(i) + ".pdb").c_str(), "SDE_ZENTROVA",
                                                  "Novak", riders[i], 1);
            CMOPFL_Recall* pFile = OpenStoredFile(*m_recall, path);
            const CMOID persons(3460, 9);
            auto* pPerson = dynamic_cast<CMOPFL_Person*>(pFile->FindDescendant(&persons));
            ASSERT_NE(pPerson, nullptr);
            ASSERT_NE(Module(pPerson, "AN_CADENCE"), nullptr) << "the shipped modules of group 1";
            // The pointers belong to the opened files, so they are good only while m_recall lives.
            m_persons.push_back(pPerson);
        }
        for (int i = 0; i < 2; ++i) {
            auto pStatistics = std::make_unique<CMOSMs>(MOTYPE_SMS, "SMs");
            pStatistics->CreateModules(0, "SDE_ZENTROVA");
            // Checked before the training module is added, which raises the first holder's child
            // count to four.
            ASSERT_EQ(pStatistics->GetChildCount(), 3);
            m_statistics.push_back(std::move(pStatistics));
        }
        // A training statistics module beside them is no statistics module.
        m_statistics[0]->InsertChild(new CMOTSM, 1, FALSE);

        // Only the collection is held by a smart pointer. The set, dashboard and item are inserted
        // as raw pointers, each into the one above it.
        m_pSets = std::make_unique<CMOMVX_DashboardsSets>();
        m_pSet = new CMOMVX_DashboardsSet;
        m_pSets->InsertChild(m_pSet, -1, FALSE);
        m_pDashboard = new CMOMVX_Dashboard;
        m_pSet->InsertChild(m_pDashboard, -1, FALSE);
        m_pItem = new CMOMVX_DashboardItem;
        m_pDashboard->InsertChild(m_pItem, -1, FALSE);
        m_pKind = new CBindingKind;
        // The item must know its control, and the control its item: binding writes to both, the
        // names to the item and the modules to the control.
        m_pItem->SetControl(m_pKind);
        m_pKind->AttachConfiguration(nullptr, nullptr, m_pItem, "", "", FALSE);
    }
    void TearDown() override
    {
        // The order matters: the control holds plain pointers to modules of the files and holders,
        // so the dashboards go first, and the database fixture goes last, after everything built
        // on it.
        m_pSets.reset();
        m_statistics.clear();
        m_recall.reset();
        PFLDatabaseTest::TearDown();
    }

    // Adds an active row for the device name that SetUp passes to CreateModules.
    void AddStatisticsRow(LONG nId, const char* type, short nSort)
    {
        CDaoDatabase* pParameters = static_cast<CMOTablesDatabase*>(m_tables->ChildAt(0))->GetDatabase();
        pParameters->Execute("INSERT INTO [SMSTODEVICE] (ID, SubDeviceType, SMType, Sort, Unit, DecimalPlaces, Color, "
                             "OutputFormat, Active) VALUES (?1, 'SDE_ZENTROVA', ?2, ?3, '', 0, 0, 'OF_VALUE', ?4)",
                             {COleVariant(nId), COleVariant(type), COleVariant(nSort),
                              COleVariant(static_cast<short>(1), VT_BOOL)});
    }

    // Looks a module up by key alone and gives nullptr when the person lacks it, which the tests
    // use both to find modules and to prove them absent.
    static CMorvexObj* Module(const CMorvexObj* pPerson, const char* key)
    {
        const CMOID_MAI_AnalyseModule id(-1, key);
        return pPerson->FindDescendant(&id);
    }
    // The person's first analysis module in tree order, found by walking.
    static CMorvexObj* FirstModuleOf(const CMorvexObj* pNode)
    {
        // Each child is tested before its own subtree is entered, so the result is the first in
        // depth-first order. Walking by hand gives the tests an expected value that does not come
        // from the binding code.
        for (int i = 0; i < pNode->GetChildCount(); ++i) {
            CMorvexObj* pChild = pNode->ChildAt(i);
            if (dynamic_cast<CMOAnalyseModule*>(pChild) != nullptr)
                return pChild;
            if (CMorvexObj* pFound = FirstModuleOf(pChild))
                return pFound;
        }
        return nullptr;
    }

    // Adds the first nCount riders in file order. The count must not exceed the four that SetUp
    // made, since the index is not checked.
    void GivePersons(CMorvexControlHelper& helper, int nCount) const
    {
        for (int i = 0; i < nCount; ++i)
            helper.m_persons.Add(m_persons[static_cast<size_t>(i)]);
    }
    void GiveHolders(CMorvexControlHelper& helper) const
    {
        for (const auto& pStatistics : m_statistics)
            helper.m_statisticsHolders.Add(pStatistics.get());
    }
    // Only changes the item. The control keeps its earlier binding until the next bind call.
    void Configure(int nTheme, const std::vector<CString>& names)
    {
        m_pItem->SetTheme(nTheme);
        m_pItem->SetDataNames(names);
    }
    CMorvexControlHelper& DashboardHelper() { return m_pDashboard->GetControlHelper(); }

    std::unique_ptr<CMOPFL_RecallFiles> m_recall;
    // Not owned; the files in m_recall hold these persons.
    std::vector<CMOPFL_Person*> m_persons;
    std::vector<std::unique_ptr<CMOSMs>> m_statistics;
    std::unique_ptr<CMOMVX_DashboardsSets> m_pSets;
    CMOMVX_DashboardsSet* m_pSet = nullptr;
    CMOMVX_Dashboard* m_pDashboard = nullptr;
    CMOMVX_DashboardItem* m_pItem = nullptr;
    // Not owned here; SetUp hands the control to the item through SetControl.
    CBindingKind* m_pKind = nullptr;
};

TEST_F(ControlDataBindingTest, OnePersonsModulesDropUnknownNamesAndBringTheFirstHoldersStatistics)
{
    // Two riders are on offer, but theme 1 shows a single person, so only the first may appear in
    // the result.
    GivePersons(DashboardHelper(), 2);
    GiveHolders(DashboardHelper());
    Configure(1, {"NOT_A_MODULE_KEY", "AN_CADENCE"});
    m_pKind->BindToDashboardItem();

    // Binding also cleans the item: a name that is no known module key is removed for good, not
    // just skipped.
    EXPECT_EQ(m_pItem->GetDataNames(), std::vector<CString>{"AN_CADENCE"});
    CMorvexObj* pCadence = Module(m_persons[0], "AN_CADENCE");
    EXPECT_EQ(m_pKind->BoundObjects(), std::vector<CMorvexObj*>{pCadence});
    EXPECT_EQ(m_pKind->BoundModules(), std::vector<CMorvexObj*>{pCadence});
    // Every statistics module directly under the first holder, in order.
    EXPECT_EQ(Keys(m_pKind->BoundSecondary()), (std::vector<std::string>{"SM_TIME", "SM_POWER", "SM_CADENCE"}));
    // The parent check shows that the second holder adds nothing, although it has the same three
    // modules.
    for (CMorvexObj* pModule : m_pKind->BoundSecondary())
        EXPECT_EQ(pModule->GetParent(), m_statistics[0].get());
    EXPECT_TRUE(m_pKind->BoundExtra().empty());

    // Binding again replaces what was bound.
    m_pItem->SetDataNames({"AN_STRNR", "AN_CADENCE"});
    m_pKind->BindToDashboardItem();
    // Bound modules follow the order of the item's names, and the earlier binding is not added to.
    EXPECT_EQ(Keys(m_pKind->BoundObjects()), (std::vector<std::string>{"AN_STRNR", "AN_CADENCE"}));
    EXPECT_EQ(m_pKind->BoundSecondary().size(), 3u);
}

TEST_F(ControlDataBindingTest, NoNamesGiveTheDefaultKeyAndAPersonWithoutItHisFirstModule)
{
    // The defaults are the key table's first activity parameter and its
    // first statistics module.
    EXPECT_EQ(GetAnalyseModuleKey(GetFamilyModuleTypeId(8, AMFAMILY_AAM, 0)), "AAM_CADENCE_AVR");
    EXPECT_EQ(GetAnalyseModuleKey(GetFamilyModuleTypeId(0xFFFF, AMFAMILY_SM, 0)), "SM_TIME");

    GivePersons(DashboardHelper(), 1);
    Configure(2, {});
    m_pKind->BindToDashboardItem();
    // The default key is written back into the item, even though the rider turns out to have no
    // such module.
    EXPECT_EQ(m_pItem->GetDataNames(), std::vector<CString>{"AAM_CADENCE_AVR"});
    // A personal file has no activity parameters: the first module stands in.
    ASSERT_EQ(Module(m_persons[0], "AAM_CADENCE_AVR"), nullptr);
    CMorvexObj* pFirst = FirstModuleOf(m_persons[0]);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(m_pKind->BoundObjects(), std::vector<CMorvexObj*>{pFirst});
    EXPECT_EQ(m_pKind->BoundModules(), std::vector<CMorvexObj*>{pFirst});
    EXPECT_TRUE(m_pKind->BoundSecondary().empty());   // no holders

    // A statistics theme defaults to the time module of the first holder.
    GiveHolders(DashboardHelper());
    Configure(4, {"AN_CADENCE"});   // a key, but no statistics module has it
    // AN_CADENCE is a known key, so it survives the clean-up and blocks the default. As no
    // statistics module carries it, nothing is bound.
    m_pKind->BindToDashboardItem();
    EXPECT_EQ(m_pItem->GetDataNames(), std::vector<CString>{"AN_CADENCE"});
    EXPECT_TRUE(m_pKind->BoundObjects().empty());
    Configure(4, {"WRONG"});
    // WRONG is no key at all: it is dropped, the list becomes empty, and only then does the
    // default SM_TIME step in.
    m_pKind->BindToDashboardItem();
    EXPECT_EQ(m_pItem->GetDataNames(), std::vector<CString>{"SM_TIME"});
    EXPECT_EQ(Keys(m_pKind->BoundObjects()), std::vector<std::string>{"SM_TIME"});
    // For a statistics theme the secondary list holds the same modules as the main one, not all of
    // the holder's modules as for a person's theme.
    EXPECT_EQ(m_pKind->BoundSecondary(), m_pKind->BoundObjects());
    EXPECT_EQ(m_pKind->BoundObjects().front()->GetParent(), m_statistics[0].get());
}

TEST_F(ControlDataBindingTest, AGroupLooksUpOnlyTheFirstNameOncePerPersonAndFallsBackPerPerson)
{
    GivePersons(DashboardHelper(), 4);
    // The third rider lacks the module: he adds nothing.
    Module(m_persons[2], "AN_CADENCE")->DeleteSelf(Module(m_persons[2], "AN_CADENCE"), FALSE);
    ASSERT_EQ(Module(m_persons[2], "AN_CADENCE"), nullptr);
    // Theme 50 shows a group. Three names are configured, but only the first is looked up, so four
    // riders less the one without it give three modules, not up to twelve.
    Configure(50, {"AN_CADENCE", "AN_STRNR", "AN_TIMETOTAL"});
    m_pKind->BindToDashboardItem();
    const std::vector<CMorvexObj*> cadences = {Module(m_persons[0], "AN_CADENCE"), Module(m_persons[1], "AN_CADENCE"),
                                               Module(m_persons[3], "AN_CADENCE")};
    EXPECT_EQ(m_pKind->BoundObjects(), cadences);
    EXPECT_EQ(m_pKind->BoundModules(), cadences);
    // The unused names stay in the item.
    EXPECT_EQ(m_pItem->GetDataNames().size(), 3u);

    // Nobody has the first name: every rider's first module, though the
    // others name modules they have.
    Configure(50, {"AAM_CADENCE_AVR", "AN_CADENCE", "AN_STRNR"});
    m_pKind->BindToDashboardItem();
    std::vector<CMorvexObj*> firsts;
    for (CMOPFL_Person* pPerson : m_persons)
        firsts.push_back(FirstModuleOf(pPerson));
    EXPECT_EQ(m_pKind->BoundObjects(), firsts);
    EXPECT_EQ(m_pKind->BoundModules(), firsts);
}

TEST_F(ControlDataBindingTest, StatisticsOfMissingNamesBindNothingAndGroupsTakeEachHoldersModule)
{
    GivePersons(DashboardHelper(), 1);
    GiveHolders(DashboardHelper());
    // Both are known keys, so they stay in the item, but this bike's table has neither module.
    // Nothing stands in for them under theme 5.
    Configure(5, {"SM_HR", "SM_WORK"});
    m_pKind->BindToDashboardItem();
    EXPECT_EQ(m_pItem->GetDataNames(), (std::vector<CString>{"SM_HR", "SM_WORK"}));
    EXPECT_TRUE(m_pKind->BoundObjects().empty());
    EXPECT_TRUE(m_pKind->BoundModules().empty());
    EXPECT_TRUE(m_pKind->BoundSecondary().empty());

    Configure(5, {"SM_HR", "SM_CADENCE", "SM_POWER"});
    m_pKind->BindToDashboardItem();
    // A missing name is skipped, and the rest are bound in the order of the names, not in Sort
    // order.
    EXPECT_EQ(Keys(m_pKind->BoundObjects()), (std::vector<std::string>{"SM_CADENCE", "SM_POWER"}));

    // A group of statistics: the first name under every holder.
    Configure(53, {"SM_POWER", "SM_TIME"});
    m_pKind->BindToDashboardItem();
    // One module per holder: two holders give SM_POWER twice, and the second name is ignored.
    ASSERT_EQ(Keys(m_pKind->BoundObjects()), (std::vector<std::string>{"SM_POWER", "SM_POWER"}));
    EXPECT_EQ(m_pKind->BoundObjects()[1]->GetParent(), m_statistics[1].get());
    Configure(53, {"SM_HR"});
    m_pKind->BindToDashboardItem();
    // Unlike theme 5 above, a group falls back when no holder has the name, here to each holder's
    // first module, SM_TIME.
    EXPECT_EQ(Keys(m_pKind->BoundObjects()), (std::vector<std::string>{"SM_TIME", "SM_TIME"}));
}

TEST_F(ControlDataBindingTest, ATitleBindsNothingAnywhereAndTheHelperLeavesItsListsAlone)
{
    // All three levels get a rider and the holders, so an empty result must come from the theme
    // and not from missing data.
    for (CMorvexControlHelper* pHelper :
         {&DashboardHelper(), &m_pSet->GetControlHelper(), &m_pSets->GetControlHelper()}) {
        GivePersons(*pHelper, 1);
        GiveHolders(*pHelper);
    }
    Configure(7, {"AN_CADENCE", "NOT_A_KEY"});
    // For a title even the unknown name is kept, and the result FALSE reports that nothing was
    // changed.
    EXPECT_FALSE(NormalizeDataNames(*m_pItem));
    EXPECT_EQ(m_pItem->GetDataNames(), (std::vector<CString>{"AN_CADENCE", "NOT_A_KEY"}));

    CMorvexObj* pShown = Module(m_persons[0], "AN_STRNR");
    // The lists are filled by hand, so it shows whether the helper empties them or leaves them as
    // they are.
    m_pKind->BoundObjects().push_back(pShown);
    m_pKind->BoundSecondary().push_back(pShown);
    DashboardHelper().BindControl(*m_pItem, *m_pKind);
    EXPECT_EQ(m_pKind->BoundObjects(), std::vector<CMorvexObj*>{pShown});
    EXPECT_EQ(m_pKind->BoundSecondary(), std::vector<CMorvexObj*>{pShown});

    // The whole binding: emptied, then no owner binds anything.
    EXPECT_FALSE(BindPresentationControlData(m_pItem, m_pKind));
    EXPECT_TRUE(m_pKind->BoundObjects().empty());
    EXPECT_TRUE(m_pKind->BoundSecondary().empty());
    EXPECT_EQ(m_pItem->GetDataNames(), (std::vector<CString>{"AN_CADENCE", "NOT_A_KEY"}));
    EXPECT_EQ(m_pItem->GetTheme(), 7);
}

TEST_F(ControlDataBindingTest, OwnersAreTriedFromTheDashboardUpUntilOneBindsSomething)
{
    // The dashboard knows nobody, its set knows the second rider and the
    // sets collection the first.
    m_pSet->GetControlHelper().m_persons.Add(m_persons[1]);
    // The collection gets a different rider from the set's, so the bound module tells which owner
    // supplied it.
    m_pSets->GetControlHelper().m_persons.Add(m_persons[0]);
    Configure(1, {"AN_CADENCE"});
    // The dashboard binds nothing, so its set is asked next. That succeeds and ends the search,
    // and the collection's first rider is not used.
    EXPECT_TRUE(BindPresentationControlData(m_pItem, m_pKind));
    EXPECT_EQ(m_pKind->BoundObjects(), std::vector<CMorvexObj*>{Module(m_persons[1], "AN_CADENCE")});

    // With the set emptied too, the search goes one step further up and reaches the collection.
    m_pSet->GetControlHelper().RemoveAll();
    m_pKind->BindToDashboardItem();
    EXPECT_EQ(m_pKind->BoundObjects(), std::vector<CMorvexObj*>{Module(m_persons[0], "AN_CADENCE")});

    // A theme the control has no provider for falls back to 0, which shows
    // no modules.
    DashboardHelper().m_persons.Add(m_persons[2]);
    // All three levels now differ, but the dashboard and the collection do have riders, so the
    // empty result is due to theme 0. The fallback is also stored in the item.
    Configure(3, {"AN_CADENCE"});
    m_pKind->BindToDashboardItem();
    EXPECT_EQ(m_pItem->GetTheme(), 0);
    EXPECT_TRUE(m_pKind->BoundObjects().empty());

    // A control without an item binds nothing.
    CBindingKind lone;
    EXPECT_FALSE(lone.BindData(DashboardHelper()));
    // Without an item there is no owner to climb from, so the call must simply return and leave
    // the control empty.
    lone.BindToDashboardItem();
    EXPECT_TRUE(lone.BoundObjects().empty());
}

} // namespace
