// The blob of a property object (config/properties): the first byte picks
// the property class, the rest is what CMOMVX_Property::LoadBytes reads
// into the value the property is bound to. Archive errors reach the caller
// as CArchiveException; a value that loads stores a blob that loads back
// to the same blob.

#include "tools/fuzz/FuzzSupport.h"

#include "config/properties/CColorGradient.h"
#include "config/properties/CMOMVX_PropertyColor.h"
#include "config/properties/CMOMVX_PropertyFont.h"
#include "config/properties/CMOMVX_PropertyModules.h"
#include "config/properties/CMOMVX_PropertyRect.h"
#include "config/properties/CMOMVX_PropertyValues.h"
#include "platform/base/CException.h"
#include "platform/gdi/GdiTypes.h"

#include <cstring>
#include <memory>

namespace {

// One owner's values, one of each kind a property binds.
struct Values {
    int nValue = 5;
    double dValue = 2.5;
    float fValue = 1.5f;
    CString strValue = "text";
    LOGFONT font{};
    RECT rect{1, 2, 30, 40};
    CColorGradient gradient;
    CStringArray modules;
};

constexpr int kKinds = 17;

// A property of the kind, bound to its value in the owner's values.
std::unique_ptr<CMOMVX_Property> MakeProperty(int nKind, Values& v)
{
    std::unique_ptr<CMOMVX_Property> p;
    void* pValue = &v.nValue;
    switch (nKind) {
    case 0: p = std::make_unique<CMOMVX_PropertyGroup>(); break;
    case 1: p = std::make_unique<CMOMVX_PropertyBool>(); break;
    case 2: p = std::make_unique<CMOMVX_PropertyCombo>(); break;
    case 3: p = std::make_unique<CMOMVX_PropertyDWORD>(); break;
    case 4: p = std::make_unique<CMOMVX_PropertyInt>(); break;
    case 5: p = std::make_unique<CMOMVX_PropertyLong>(); break;
    case 6: p = std::make_unique<CMOMVX_PropertyDouble>(); pValue = &v.dValue; break;
    case 7: p = std::make_unique<CMOMVX_PropertyFloat>(); pValue = &v.fValue; break;
    case 8: p = std::make_unique<CMOMVX_PropertyString>(); pValue = &v.strValue; break;
    case 9: p = std::make_unique<CMOMVX_PropertyColor>(); break;
    case 10: p = std::make_unique<CMOMVX_PropertyColorExtended>(); break;
    case 11: p = std::make_unique<CMOMVX_PropertyColorGradient>(); pValue = &v.gradient; break;
    case 12: p = std::make_unique<CMOMVX_PropertyFont>(); pValue = &v.font; break;
    case 13: p = std::make_unique<CMOMVX_PropertyModules>(); pValue = &v.modules; break;
    case 14: p = std::make_unique<CMOMVX_PropertyRect>(); pValue = &v.rect; break;
    case 15: p = std::make_unique<CMOMVX_PropertyRectAnchors>(); break;
    default: p = std::make_unique<CMOMVX_PropertyRectAnchorsEx>(); break;
    }
    PropertyDescriptor descriptor{};
    std::strcpy(descriptor.Name, "FuzzedValue");
    descriptor.StringId = 1000 + nKind;
    descriptor.Shown = 1;
    p->Bind(1, 0, pValue, descriptor);   // bit 0: no default text
    return p;
}

std::string Stored(CMOMVX_Property& property)
{
    CByteArray bytes;
    property.StoreBytes(bytes);
    return fuzz::FromByteArray(bytes);
}

} // namespace

void FuzzSetUp() {}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;
    for (int nKind = 0; nKind < kKinds; ++nKind) {
        Values v;
        std::strcpy(v.font.lfFaceName, "Liberation Sans");
        v.font.lfHeight = -12;
        v.font.lfWeight = 700;
        v.gradient.AddStop(0.0f, 0xFF0000FFu);
        v.gradient.AddStop(0.5f, 0x8000FF00u);
        v.gradient.Repair();
        v.modules.Add("AAM_POWER_AVR");
        v.modules.Add("AAM_CADENCE_AVR");
        auto p = MakeProperty(nKind, v);
        seeds.push_back(std::string(1, static_cast<char>(nKind)) + Stored(*p));
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    fuzz::InputReader in(pData, nSize);
    const int nKind = in.Byte() % kKinds;
    const std::string rest = in.Rest();
    CByteArray blob;
    fuzz::ToByteArray(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size(), blob);

    Values v;
    auto p = MakeProperty(nKind, v);
    try {
        p->LoadBytes(blob);
    } catch (CArchiveException* e) {
        e->Delete();
        return 0;
    }
    if (blob.IsEmpty())
        return 0;   // nothing read: the value is as its owner made it
    const std::string stored = Stored(*p);
    Values again;
    auto pAgain = MakeProperty(nKind, again);
    CByteArray storedBlob;
    fuzz::ToByteArray(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size(), storedBlob);
    pAgain->LoadBytes(storedBlob);
    if (Stored(*pAgain) != stored)
        __builtin_trap();   // what the property stores does not read back
    return 0;
}
