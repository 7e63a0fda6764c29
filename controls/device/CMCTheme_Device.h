#pragma once
// The content providers of the device tile: each names the bike model the
// tile stands for, by the device code the tile looks its pictures up with.

#include "controls/themes/CMCTheme.h"
#include "platform/base/CString.h"

class CMorvexDevice;
class CMOMVX_ControlStyle;

class CMCTheme_Device : public CMCTheme {
    DECLARE_DYNCREATE(CMCTheme_Device)
public:
    void AttachControl(int nThemeId, CMorvexControl* pControl) override;

    CMorvexDevice* GetDevice() const { return m_pDevice; }
    // Empty in the kind itself.
    const CString& GetDeviceCode() const { return m_strDeviceCode; }

protected:
    CMorvexDevice* m_pDevice = nullptr;
    CMOMVX_ControlStyle* m_pStyle = nullptr;
    CString m_strDeviceCode;
};

// The model-A bike (theme 150).
class CMCTheme_Device_Zentrova : public CMCTheme_Device {
    DECLARE_DYNCREATE(CMCTheme_Device_Zentrova)
public:
    CMCTheme_Device_Zentrova();
};

// The model-B bike (theme 151).
class CMCTheme_Device_ZentrovaB : public CMCTheme_Device {
    DECLARE_DYNCREATE(CMCTheme_Device_ZentrovaB)
public:
    CMCTheme_Device_ZentrovaB();
};
