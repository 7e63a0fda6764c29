/*
 * Renders the graph control itself to PNG files, using made-up riders. Riders builds persons with
 * zoned modules and feeds them stroke values from Ride; Sheet then hosts a fresh graph, binds
 * those modules, lets an optional callback adjust it, and saves the rendered bitmap. The modules
 * are passed as plain pointers, so each Riders object has to live until the last Sheet call that
 * uses them has returned.
 */
#include "tools/controlgallery/GalleryGraphPages.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "controls/chart/CMorvexGraph.h"
#include "platform/user/MessageQueue.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPerson.h"
#include "tests/support/ScriptedParameter.h"
#include "tools/controlgallery/host/CControlHostWnd.h"
#include "tools/controlgallery/host/CGalleryGauge.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Bounds are fractions of the 0..400 range given to MakeZones, so 0.55 lies at 220; each zone
// starts where the one before it ends.
const GalleryZone kZones[] = {
    {0.0, 0.35, 0x6C97C8}, {0.35, 0.55, 0x3A9A5B}, {0.55, 0.75, 0xE0B43C}, {0.75, 0.9, 0xD9822B}, {0.9, 1.0, 0xC8553D},
};

// The riders and their modules, for as long as a sheet is drawn.
struct Riders {
    // Held by pointer so that a person keeps its address when the vector grows, as Add goes on
    // handing out modules inserted under earlier persons.
    std::vector<std::unique_ptr<CMOPerson>> persons;

    CMOAnalyseModule* Add(LPCTSTR lpszFirst, LPCTSTR lpszLast, DWORD dwColour, LPCTSTR lpszModule,
                          COLORREF moduleColour, const std::vector<double>& values)
    {
        // Each call creates a new person, even for a name already used: three calls for Anna Berg
        // give three persons with equal name and colour, each with one module.
        persons.push_back(std::make_unique<CMOPerson>(3450, lpszFirst));
        CMOPerson& person = *persons.back();
        person.m_strFirstName = lpszFirst;
        person.m_strLastName = lpszLast;
        person.m_dwColor = dwColour;
        auto* pModule = new CMOAnalyseModule(3420, lpszModule);
        auto* pParameter = new testsupport::CScriptedParameter(TRUE, FALSE, TRUE);
        pModule->SetParameter(pParameter);
        pModule->m_strModuleType = lpszModule;
        pModule->m_strModuleName = lpszModule;
        pModule->m_strUnit = "W";
        pModule->m_nColor = static_cast<int>(moduleColour);
        std::unique_ptr<CMOMVX_Zones> pZones = CGalleryGauge::MakeZones(0.0, 400.0, kZones);
        static const char* const kNames[] = {"Recovery", "Endurance", "Tempo", "Threshold", "VO2max"};
        for (int i = 0; i < pZones->GetChildCount(); ++i)
            pZones->GetZone(i)->SetName(kNames[i]);
        pModule->SetZones(pZones.release());
        person.InsertChild(pModule, -1, FALSE);
        for (const double v : values) {
            // The parameter is the only way a value reaches the module, so it must be set before
            // each append.
            pParameter->m_dCurrent = v;
            pModule->AppendStrokeValue();
        }
        return pModule;
    }
};

std::vector<double> Ride(int n, double base, double swing, double period)
{
    // Values stay within base ± (swing + 15), apart from rounding: base 200 with swing 90 gives 95
    // to 305, inside the zones. The divisor sets the pace; 11 makes one slow wave last about 69
    // strokes.
    std::vector<double> values;
    for (int i = 0; i < n; ++i)
        values.push_back(std::round(base + swing * std::sin(i / period) + 15.0 * std::sin(i * 1.3)));
    return values;
}

// The chart in a host of its size, shown the modules and drawn.
bool Sheet(const std::filesystem::path& path, int nTheme, const std::vector<CMorvexObj*>& modules, int nWidth,
           int nHeight, void (*pPrepare)(CMorvexGraph&))
{
    CControlHostWnd host;
    if (!host.CreateHost(nullptr, RECT{0, 0, nWidth, nHeight}))
        return false;
    auto* pGraph = dynamic_cast<CMorvexGraph*>(host.CreateControl(CMorvexGraph::kTypeId, RECT{0, 0, nWidth, nHeight}));
    // Null covers both a control that was not created and one of another type.
    if (pGraph == nullptr)
        return false;
    pGraph->SetThemeId(nTheme, FALSE);
    pGraph->BoundObjects() = modules;
    pGraph->UpdateData(1);
    pGraph->GetItems().Recalc(true, true);
    // Runs after the recalculation above, so a callback that changes something needing a new
    // layout must recalculate by itself.
    if (pPrepare != nullptr)
        pPrepare(*pGraph);
    // Placed after the callback so that the picture is not drawn from content cached before its
    // changes; waiting messages are then handled before the render.
    pGraph->DropContentCache();
    user::PumpMessagesUntilIdle();
    const std::unique_ptr<Gdiplus::Bitmap> pShot = host.RenderToBitmap();
    // Done before the shot is checked, so the graph is removed on success and failure alike while
    // the caller's modules still exist.
    host.RemoveAll();
    if (!pShot || !CControlHostWnd::SavePng(*pShot, path.string())) {
        std::fprintf(stderr, "morvex_controlgallery: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

bool WriteGraphPages(const std::filesystem::path& folder)
{
    bool ok = true;
    {
        Riders riders;
        const std::vector<CMorvexObj*> modules = {
            riders.Add("Anna", "Berg", 0xFF2F6FB2, "Power", RGB(0x2F, 0x6F, 0xB2), Ride(300, 200.0, 90.0, 11.0)),
            riders.Add("Anna", "Berg", 0xFF2F6FB2, "Power left", RGB(0xD9, 0x82, 0x2B), Ride(300, 120.0, 40.0, 7.0)),
            riders.Add("Anna", "Berg", 0xFF2F6FB2, "Power right", RGB(0x3A, 0x9A, 0x5B), Ride(300, 260.0, 70.0, 5.0)),
        };
        ok = Sheet(folder / "GraphMultiZones.png", 2, modules, 600, 320, nullptr) && ok;
        // Reuses the same modules in a second host; the lambda captures nothing, which is what
        // lets it convert to the plain function pointer Sheet takes.
        ok = Sheet(folder / "GraphMultiZonesPopup.png", 2, modules, 720, 400,
                   [](CMorvexGraph& graph) { graph.GetItems().SetHoverPoint(1, nullptr); }) &&
             ok;
    }
    {
        Riders riders;
        // Module name and colour are the same for all three, so only the persons tell them apart;
        // the unequal lengths, 60, 40 and 25 strokes, also show series that end early.
        const std::vector<CMorvexObj*> modules = {
            riders.Add("Anna", "Berg", 0xFF2F6FB2, "Power", RGB(0x2F, 0x6F, 0xB2), Ride(60, 220.0, 60.0, 6.0)),
            riders.Add("Carl", "Dahl", 0xFFC8553D, "Power", RGB(0x2F, 0x6F, 0xB2), Ride(40, 180.0, 50.0, 4.0)),
            riders.Add("Dora", "Falk", 0xFF3A9A5B, "Power", RGB(0x2F, 0x6F, 0xB2), Ride(25, 280.0, 40.0, 3.0)),
        };
        ok = Sheet(folder / "GraphPersons.png", 50, modules, 600, 320, nullptr) && ok;
    }
    {
        Riders riders;
        const std::vector<CMorvexObj*> modules = {
            riders.Add("Anna", "Berg", 0xFF2F6FB2, "Power", RGB(0x2F, 0x6F, 0xB2), Ride(30, 220.0, 80.0, 4.0))};
        ok = Sheet(folder / "GraphPersonBars.png", 50, modules, 600, 320, [](CMorvexGraph& graph) {
                 // The kind changes after Sheet has already recalculated, hence the second Recalc
                 // here.
                 graph.GetItems().SetChartKind(2);
                 graph.GetItems().Recalc(false, true);
             }) &&
             ok;
    }
    return ok;
}
