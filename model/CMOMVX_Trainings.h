#pragma once
// Prepared training programs of one sub-device. The collection holds one
// device object, which holds the trainings, which hold their sessions; all
// of it is read from the parameters database and nothing is written back
// here (the training editor saves).

#include "model/CMorvexObj.h"

#include "platform/base/CArray.h"

class CMOMVX_Trainings : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Trainings)

public:
    enum : int { TypeId = 2210 };

    CMOMVX_Trainings();
    ~CMOMVX_Trainings() override;

    // Frozen (the collection is never marked modified), then initialised.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Only clears the modified marks; LoadForSubDevice fills the collection.
    void Load(int nFlags) override;

    // Replaces the contents with one device object, named after the
    // sub-device, holding that sub-device's trainings; refills the
    // configuration tree.
    void LoadForSubDevice(LPCTSTR lpszSubDeviceType);
};

// Set by every construction, cleared when that instance goes.
extern CMOMVX_Trainings* g_pMOMVX_Trainings;

class CMOMVX_TrainingDevice : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_TrainingDevice)

public:
    enum : int { TypeId = 2211 };

    CMOMVX_TrainingDevice();

    // Takes the sub-device type of a CMOII_MVX_TrainingDevice.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Rebuilds the trainings of the sub-device type in ID order.
    void Load(int nFlags) override;
    // CMOID_MVX_TrainingDevice: its name equals the sub-device type, any case.
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    CString m_strSubDeviceType;
};

class CMOMVX_Training : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Training)

public:
    enum : int { TypeId = 2212 };

    CMOMVX_Training();

    // Takes the id of a CMOII_MVX_Training.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Reads its TRAININGS row and rebuilds its sessions.
    void Load(int nFlags) override;
    // CMOID_MVX_Training: equal id.
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // The largest session id below this training; 0 without sessions.
    int GetMaxSessionId() const;

    int m_nId = -1;
    // The row's Name column; the object name is only the tree caption.
    CString m_strRecordName;
    CString m_strSubDeviceType;
    CString m_strComment;
};

class CMOMVX_TrainingSession : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_TrainingSession)

public:
    enum : int { TypeId = 2213 };

    CMOMVX_TrainingSession();

    // Takes training id and session id of a CMOII_MVX_TrainingSession.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Reads its TRAININGSESSIONS row, the training's sub-device type and
    // the components of its training type.
    void Load(int nFlags) override;
    // CMOID_MVX_TrainingSession: equal training id and session id.
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // Takes type name, the three lists and the unit from the
    // TRAININGCOMPONENTSTODEVICE row of its sub-device type and training
    // type; with no such row they all become empty, so a session never
    // keeps the components of a type it no longer has.
    void LoadComponents();

    int m_nTrainingId = -1;
    int m_nSessionId = -1;
    CString m_strRecordName;
    CString m_strComment;
    CString m_strSubDeviceType;
    CString m_strTrainingType;
    CString m_strTrainingTypeName;
    CString m_strAnalyseModulesList;
    CString m_strGroupsList;
    CString m_strSubGroupsList;
    CString m_strUnit;
    double m_dValue = 0.0;
    // The three lists split at their commas (SplitCommaList).
    CStringArray m_analyseModules;
    CStringArray m_groups;
    CStringArray m_subGroups;
    // Filled and owned by the users of the session; only copied here.
    CPtrArray m_modules;
};

// Splits a comma list in order: items are kept as they are (no trimming),
// an empty item between two commas or before a leading comma is kept, a
// trailing comma adds none, and an empty text gives no item. The array is
// emptied first.
void SplitCommaList(const CString& text, CStringArray& items);
