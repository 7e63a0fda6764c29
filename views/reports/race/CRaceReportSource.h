#pragma once
// What the race report reads of a race: the race file's details and the
// racers the race page ranked, in list order. The race documents lie above
// this layer and answer for their own race; a missing race file is null.

#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

struct CRaceReportFile {
    CString strSubDeviceType;
    COleDateTime dateTime;
    CString strFileName;
    CString strTown;
    CString strCountry;
    CString strGender;
    CString strCompetition;
    CString strRace;
    CString strClass;
    // Metres.
    double dDistance = 0.0;
    CString strComment;
};

struct CRaceReportRacer {
    CString strFirstName;
    CString strLastName;
    // In hundredths of a second, in the order they were taken.
    std::vector<double> splitTimes;
    // The racer's colour on the race page, for "Print color".
    COLORREF crColor = 0;
};

class CRaceReportSource {
public:
    virtual ~CRaceReportSource() = default;
    // Null while the race has no file.
    virtual const CRaceReportFile* GetRaceReportFile() const = 0;
    virtual std::vector<CRaceReportRacer> GetRankedRacers() const = 0;
};
