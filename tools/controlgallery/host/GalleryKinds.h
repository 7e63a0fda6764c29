#pragma once
// The control kinds the gallery, the dashboard bench and the control tests
// know: one row per kind. A new kind is one more row in GalleryKinds.cpp.

#include "platform/base/CObject.h"
#include "platform/gdi/GdiTypes.h"

#include <memory>
#include <span>

class CMorvexControl;
class CMOMVX_ControlFamilies;
class CMOMVX_Controls;
class CMORuntimeClasses;

// The test kind's control type id: outside the product's list, so that it
// never takes the place of a real kind in the registry.
inline constexpr int kTestKindTypeId = 19001;
// The product's panel type, whose style the test kind wears.
inline constexpr int kPanelTypeId = 13121;
// The horizontal scroll bar of the gallery (the style's bar is vertical).
inline constexpr int kHorizontalScrollbarTypeId = 19002;

// Flags of a row: the further pictures the gallery writes of the kind.
enum : UINT {
    // The looks input gives an input kind (normal, hot, pressed, disabled,
    // focused), at the design size and at twice it.
    kGalleryInputLooks = 0x1,
    // The read-out's pictures (GalleryReadouts.h): text and segments, with
    // and without zone bar and rows, at two sizes, and fed through zones.
    kGalleryReadoutLooks = 0x2,
};

// A picture of a row where the pointer is on one part of the control: the
// pointer at a point of the drawn control (fractions of its width and
// height), the left button pressed there when bPress, and with a second
// point the pressed pointer dragged on to it ("<Kind>_<name>.png"). With
// bSample the control shows its design-preview content.
struct GalleryPointerLook {
    const char* pszName;
    float fX;
    float fY;
    bool bPress = false;
    float fToX = -1.0f;   // negative: no drag
    float fToY = -1.0f;
    bool bSample = false;
};

// A picture of a row's control set up by the row for it: at its design
// size times nScale (kept to the design's aspect), with or without the
// design preview's content. What pfnPrepare answers (may be null) lives
// until the picture is written ("<Kind>_<name>.png").
struct GalleryScene {
    const char* pszName;
    int nScale;
    BOOL bSample;
    std::unique_ptr<CObject> (*pfnPrepare)(CMorvexControl& control);
};

struct GalleryKind {
    const char* pszName;               // file names: "<name>_<state>.png"
    int nTypeId;                       // the key of the control-class registry
    int nStyleTypeId;                  // the type whose default style it takes (a real kind: its own)
    const CRuntimeClass* pControlClass;
    const CRuntimeClass* pSettingsClass;
    const char* pszCaption;
    UINT nFlags = 0;                   // kGallery...
    std::span<const GalleryPointerLook> pointerLooks{};
    SIZE designSize{0, 0};             // in place of the style's design size when set
    // The least host client size of the pointer looks and scenes, for a
    // kind whose pop-up opens beside it (the control stays at the top left).
    SIZE lookHostSize{0, 0};
    std::span<const GalleryScene> scenes{};
};

std::span<const GalleryKind> GetGalleryKinds();
// Null for a type or name of no row (names compare without case).
const GalleryKind* FindGalleryKind(int nTypeId);
const GalleryKind* FindGalleryKindByName(const char* pszName);

// Enters the rows' control and settings classes in the registry where it
// has none for the type yet (the program's own entries stay).
void RegisterGalleryKinds(CMOMVX_Controls& controls);

// The registries the gallery's kinds are made through. Without a program
// around it (the gallery, the bench, a test) it makes the object classes'
// registry (styles are made and copied by type id) and the control-type and
// family collections itself, with no database: every type then wears its
// built-in style, made from the authored defaults. Registries that exist
// are used as they are. Those it made go with it.
class CGalleryRegistry {
public:
    CGalleryRegistry();
    ~CGalleryRegistry();
    CGalleryRegistry(const CGalleryRegistry&) = delete;
    CGalleryRegistry& operator=(const CGalleryRegistry&) = delete;

private:
    std::unique_ptr<CMORuntimeClasses> m_pClasses;
    std::unique_ptr<CMOMVX_Controls> m_pControls;
    std::unique_ptr<CMOMVX_ControlFamilies> m_pFamilies;
};
