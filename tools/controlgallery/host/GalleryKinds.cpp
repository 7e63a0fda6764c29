#include "tools/controlgallery/host/GalleryKinds.h"

#include "config/controls/CMOMVX_ControlFamilies.h"
#include "config/controls/CMOMVX_Controls.h"
#include "controls/base/ControlKinds.h"
#include "controls/button/CMCS_Button.h"
#include "controls/button/CMorvexButton.h"
#include "controls/checkbox/CMCS_CheckBox.h"
#include "controls/checkbox/CMorvexCheckBox.h"
#include "controls/panel/CMCS_Panel.h"
#include "controls/panel/CMorvexPanel.h"
#include "controls/splitter/CMCS_Splitter.h"
#include "controls/splitter/CMorvexSplitter.h"
#include "model/CMORuntimeClasses.h"
#include "tools/controlgallery/host/CMorvexTestKind.h"

#include <strings.h>

namespace {

const GalleryKind kGalleryKinds[] = {
    {"TestKind", kTestKindTypeId, kPanelTypeId, RUNTIME_CLASS(CMorvexTestKind), RUNTIME_CLASS(CMCS_TestKind),
     "Test kind"},
    {"Button", 13105, 13105, RUNTIME_CLASS(CMorvexButton), RUNTIME_CLASS(CMCS_Button), "Button", kGalleryInputLooks},
    {"CheckBox", 13107, 13107, RUNTIME_CLASS(CMorvexCheckBox), RUNTIME_CLASS(CMCS_CheckBox), "Check box",
     kGalleryInputLooks},
    {"Panel", kPanelTypeId, kPanelTypeId, RUNTIME_CLASS(CMorvexPanel), RUNTIME_CLASS(CMCS_Panel), "Panel"},
    {"Splitter", 13133, 13133, RUNTIME_CLASS(CMorvexSplitter), RUNTIME_CLASS(CMCS_Splitter), "", kGalleryInputLooks},
};

}  // namespace

std::span<const GalleryKind> GetGalleryKinds()
{
    return kGalleryKinds;
}

const GalleryKind* FindGalleryKind(int nTypeId)
{
    for (const GalleryKind& kind : kGalleryKinds) {
        if (kind.nTypeId == nTypeId)
            return &kind;
    }
    return nullptr;
}

const GalleryKind* FindGalleryKindByName(const char* pszName)
{
    if (pszName == nullptr)
        return nullptr;
    for (const GalleryKind& kind : kGalleryKinds) {
        if (strcasecmp(kind.pszName, pszName) == 0)
            return &kind;
    }
    return nullptr;
}

void RegisterGalleryKinds(CMOMVX_Controls& controls)
{
    RegisterControlKinds(controls);
    for (const GalleryKind& kind : kGalleryKinds) {
        if (controls.GetControlClass(kind.nTypeId) == nullptr)
            controls.RegisterControlClass(kind.nTypeId, kind.pControlClass);
        if (controls.GetSettingsClass(kind.nTypeId) == nullptr)
            controls.RegisterSettingsClass(kind.nTypeId, kind.pSettingsClass);
    }
}

CGalleryRegistry::CGalleryRegistry()
{
    if (g_pMORuntimeClasses == nullptr)
        m_pClasses = std::make_unique<CMORuntimeClasses>();
    if (g_pMOMVX_Controls == nullptr)
        m_pControls = std::make_unique<CMOMVX_Controls>();
    if (g_pMOMVX_ControlFamilies == nullptr)
        m_pFamilies = std::make_unique<CMOMVX_ControlFamilies>();
    RegisterGalleryKinds(*g_pMOMVX_Controls);
}

CGalleryRegistry::~CGalleryRegistry()
{
    // Families first: they look their styles up in the control types.
    m_pFamilies.reset();
    m_pControls.reset();
    m_pClasses.reset();
}
