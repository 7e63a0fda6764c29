#pragma once
// What the report pages of the side panels share (the training report's
// and the race report's): the report components of the file's device type
// as check boxes under their headings, the two print options, and each
// switch kept at once in the parameters database, after which the report
// is laid out again. A write that fails is shown once and its check box
// goes back to what the database holds.

#include "dialogs/panels/CPanelPropertyPage.h"

class CReportPultPage : public CPanelPropertyPage {
    DECLARE_DYNAMIC(CReportPultPage)

public:
    // Item data of the rows: a component row's ID up to LastComponentItem,
    // else one of the options.
    static constexpr DWORD_PTR LastComponentItem = 0xEFFF;
    static constexpr DWORD_PTR PrintColorItem = 0xF001;
    static constexpr DWORD_PTR BreakAfterComponentItem = 0xF002;
    static constexpr int ReportChanged = 500;

    // The first time only; the report view refills it on its activation.
    void RefreshPage() override;
    void FillReportProperties();
    void FillReportComponents(const CString& strDeviceType);
    void FillReportOptions();
    void OnPropertyChanged(CMFCPropertyGridProperty* pProperty) override;

protected:
    explicit CReportPultPage(UINT nIDTemplate);

    // The report kind of the [REPORTCOMPONENTSTODEVICE] rows.
    virtual LPCTSTR ReportKind() const = 0;
    // The update code that has the report laid out again.
    virtual int ReportChangedCode() const { return ReportChanged; }
    virtual LPCTSTR PrintColorsKey() const = 0;
    virtual LPCTSTR PrintWithBreaksKey() const = 0;
    // The device type of the page's file; FALSE without a file.
    virtual BOOL GetFileDeviceType(CString& strDeviceType) const = 0;

private:
    BOOL WriteUsed(int nId, int nValue);

    BOOL m_bFilledOnce = FALSE;
};
