#pragma once
// The base of the content providers: what a control shows comes from the
// provider its theme id picks from the kind's theme table. A provider does
// not draw; it finds the data context (the files object and person of the
// active person-file frame) and calls its control's operations. Calls come
// only from the owning control: AttachControl once, then any number of
// UpdateData, FillContent, OnObjectNotify and PushToControl.

#include "config/dashboards/CMODashboardControl.h"
#include "platform/base/CObject.h"

class CMorvexControl;
class CMorvexCldFrm;
class CMorvexObj;

class CMCTheme : public CObject {
    DECLARE_DYNCREATE(CMCTheme)
public:
    CMCTheme() = default;
    ~CMCTheme() override = default;

    virtual void AttachControl(int nThemeId, CMorvexControl* pControl);
    virtual void PushToControl(double dValue1, double dValue2);
    // Re-reads the data context: 1 when a files object was found, 0 (the
    // members unchanged) otherwise. The providers then fill the control.
    virtual int UpdateData(int nFlag);
    virtual void FillContent();
    // A notification from another dashboard item; TRUE when it concerns
    // the provider (the base does nothing).
    virtual BOOL OnObjectNotify(const CMODashboardMessage& message);

    int GetThemeId() const { return m_nThemeId; }
    CMorvexControl* GetControl() const { return m_pControl; }
    CMorvexObj* GetFilesObject() const { return m_pFilesObject; }
    CMorvexCldFrm* GetChildFrame() const { return m_pChildFrame; }
    CMorvexObj* GetPerson() const { return m_pPerson; }

protected:
    // What a kind keeps of its control: the control as its own kind (null
    // for another) and the control's style copy.
    template <class Kind, class Control, class Style>
    static void TakeKind(Control* pControl, Kind*& pKind, Style*& pStyle)
    {
        pKind = dynamic_cast<Kind*>(pControl);
        pStyle = pControl != nullptr ? pControl->GetControlStyle() : nullptr;
    }

    int m_nThemeId = 0;
    CMorvexControl* m_pControl = nullptr;
    CMorvexObj* m_pFilesObject = nullptr;
    CMorvexCldFrm* m_pChildFrame = nullptr;
    CMorvexObj* m_pPerson = nullptr;
};
