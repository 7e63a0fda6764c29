#pragma once
// Prepared training programs of one sub-device. The collection holds one
// device object, which holds the trainings, which hold their sessions; all
// of it is read from the parameters database and nothing is written back
// here (the training editor saves).

#include "config/CMOMVX_PreparedItems.h"

class CMOMVX_Trainings : public CMOMVX_PreparedItems {
    DECLARE_DYNCREATE(CMOMVX_Trainings)

public:
    enum : int { TypeId = 2210 };

    CMOMVX_Trainings();
    ~CMOMVX_Trainings() override;

protected:
    void InitDevice(CMorvexObj& device, LPCTSTR lpszSubDeviceType) override;
};

// Set by every construction, cleared when that instance goes.
extern CMOMVX_Trainings* g_pMOMVX_Trainings;

class CMOMVX_TrainingDevice : public CMOMVX_PreparedItemsDevice {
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

class CMOMVX_TrainingSession : public CMOMVX_ComponentItem {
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
    // type; with no such row they all become empty.
    void LoadComponents();
    // The editors' name for the same.
    void UpdateFromTrainingType() { LoadComponents(); }

    int m_nTrainingId = -1;
    int m_nSessionId = -1;
    CString m_strComment;
    CString m_strTrainingType;
    CString m_strTrainingTypeName;
};
