#pragma once
// What the report page asks of its frame's report control panel: the
// report page of the panel refilled with the report components of the
// file's device type, so changes made elsewhere show.

class CReportPultBarLink {
public:
    virtual ~CReportPultBarLink() = default;
    virtual void RefillReportComponents() = 0;
};
