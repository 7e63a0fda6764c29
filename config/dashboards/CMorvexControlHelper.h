#pragma once
// The objects that the controls of a dashboard can bind to: the persons
// whose analysis modules they show and the holders of statistics modules.
// The lists only point: the objects belong to the open files' models.
//
// Binding a control to these lists comes with the presentation controls;
// until then the owners (dashboard sets, dialogs, room patterns) only keep
// and copy them.

#include "model/CMorvexObj.h"

class CMorvexControlHelper : public CObject {
    DECLARE_DYNAMIC(CMorvexControlHelper)

public:
    CMorvexControlHelper() = default;
    ~CMorvexControlHelper() override = default;
    CMorvexControlHelper(const CMorvexControlHelper&) = delete;
    CMorvexControlHelper& operator=(const CMorvexControlHelper&) = delete;

    // Both lists become copies of the other's (the pointers, not the objects).
    void Assign(const CMorvexControlHelper& other);
    void RemoveAll();

    CMorvexObjArray m_persons;
    CMorvexObjArray m_statisticsHolders;
};
