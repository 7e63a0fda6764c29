#pragma once
// The base of the data-bound kinds: controls that show values of data
// objects of the open file (analysis modules, statistics modules...) which
// the dashboard binds to them, and that refresh when those objects change.
// The lists point at objects of the file's model and own none of them.

#include "controls/base/CMorvexControl.h"

#include <vector>

class CMOModule;

class CMorvexPresentationControl : public CMorvexControl {
    DECLARE_DYNAMIC(CMorvexPresentationControl)
    DECLARE_MESSAGE_MAP()
public:
    explicit CMorvexPresentationControl(LPCTSTR lpszCaption = "");
    ~CMorvexPresentationControl() override;

    void ResetContent() override;
    void FillSampleContent() override;
    // The base's filter; a changed data set ('m') refreshes even when the
    // configured theme refuses the sender. What the filter lets through and
    // does not come from the control's own item goes on to the provider.
    BOOL OnObjectNotify(const CMODashboardMessage& message) override;
    BOOL UpdateData(int nArg) override;
    void OnDataChanged(CObject* pData) override;

    // Empty here: the kinds redraw their values from the bound objects, or
    // sample values.
    virtual void UpdatePresentation(int nFlag, BOOL bSample);
    // Fills the four lists for this control from its dashboard item's data
    // names, through the data objects of the item's dashboard, else of its
    // dashboard set, else of the dashboard sets; the first module's zone
    // list, when it has one, becomes the data source.
    virtual void BindToDashboardItem();
    virtual void ClearPresentation();
    virtual void SetDataSource(CMorvexObj* pSource) { m_pDataSource = pSource; }
    virtual void SetData(CObject* pData);
    // Among the first bound object and its siblings (analysis modules), the
    // one whose module key equals the key exactly; null when none does or
    // nothing is bound. The key is the notification's, worked out by the
    // caller for the control's theme kind.
    virtual CMorvexObj* FindModuleFor(const CString& moduleKey) const;
    // The module a notification of another item names, with its key worked
    // out for this control's modules kind: the notification's own key when
    // both themes show the same kind; across kinds the statistics type of
    // the notification (its third text, else its first) names the analysis
    // module through the sub-device's statistics table, or is itself the
    // statistics module's key.
    CMorvexObj* FindModuleFor(const CMODashboardMessage& message) const;
    // The dashboard item follows the data object (an analysis module's key,
    // else the object's name); when its list changed the control binds it
    // anew and refreshes. FALSE when the item showed the object already.
    BOOL FollowDataObject(const CMorvexObj& data);
    // Another item's choice of module (code 110): this control follows the
    // module of that choice when it finds one; TRUE when it changed.
    BOOL FollowNotifiedModule(const CMODashboardMessage& message);
    static constexpr int kModuleChosenCode = 110;

    // Empties the four lists (the data source and presentation stay).
    void ClearBoundData() override;
    // Binds through the helper's objects; TRUE when the first list holds
    // something afterwards. Nothing without a dashboard item.
    BOOL BindData(CMorvexControlHelper& helper) override;
    std::vector<CMorvexObj*>* GetDataList(int nList) override;
    // The first bound object when it is a module; null when nothing is
    // bound (what the content providers read).
    CMOModule* GetFirstBoundModule() const;

    std::vector<CMorvexObj*>& BoundObjects() { return m_boundObjects; }
    std::vector<CMorvexObj*>& BoundModules() { return m_boundModules; }
    std::vector<CMorvexObj*>& BoundSecondary() { return m_boundSecondary; }
    std::vector<CMorvexObj*>& BoundExtra() { return m_boundExtra; }
    CMorvexObj* GetDataSource() const { return m_pDataSource; }
    const CString& GetPresentation() const { return m_strPresentation; }

protected:
    // wParam the picked data object.
    afx_msg LRESULT OnBindModule(WPARAM wParam, LPARAM lParam);

    std::vector<CMorvexObj*> m_boundObjects;
    std::vector<CMorvexObj*> m_boundModules;
    std::vector<CMorvexObj*> m_boundSecondary;
    std::vector<CMorvexObj*> m_boundExtra;
    CMorvexObj* m_pDataSource = nullptr;
    CString m_strPresentation;
};
