#pragma once
// What the pages, the bars and the cross cursor ask of the properties side
// pane. The pane registers itself as the main frame's properties bar view;
// GetPropertiesPane() finds it there (null while there is none).

#include "platform/base/WinTypes.h"

class CObject;
class CWnd;

class CPropertiesPaneLink {
public:
    virtual ~CPropertiesPaneLink() = default;
    virtual CWnd* GetPaneWnd() = 0;
    // The values under the mouse at the page's client point; (-1, -1) clears.
    virtual void UpdateCursorValues(int x, int y) = 0;
    // The values between the cross cursor's marks (the page's CCrossCursor,
    // or null to clear).
    virtual void UpdateMeasuredValues(CObject* pCrossCursor) = 0;
    // The hovered or selected interval (a CMOPFL_Interval), or null.
    virtual void ShowInterval(CObject* pInterval) = 0;
    // The zones counts of an analysis module, or null.
    virtual void ShowModuleZones(CObject* pModule) = 0;
    // Clears the values under the mouse and the hovered interval.
    virtual void ClearHover() = 0;
};

CPropertiesPaneLink* GetPropertiesPane();
