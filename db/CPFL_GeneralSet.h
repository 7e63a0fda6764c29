#pragma once
// The General table of the personal file. Its query helpers are members of this class.

#include "db/generated/PersonalFileSets.h"

class CPFL_GeneralSet : public CPFL_GeneralSetBase {
public:
    using CPFL_GeneralSetBase::CPFL_GeneralSetBase;

    // "<prefix>_<Last>_<First>_ddmmYYYY_HHMMSS.pdb" from the first General
    // row; the prefix is the file prefix of the row's sub-device, looked up
    // by the caller. The name parts are made safe for a file name. The
    // empty text when there is no row, or the prefix or both names are
    // empty once cleaned: no file is named after nobody.
    CString BuildFileName(LPCTSTR lpszFilePrefix);
    // The same with the prefix of the row's sub-device from the program-wide
    // SUBDEVICES set; the empty text while that set is not open.
    CString BuildFileName();

    // The description of the current row (no query): kind 1 names the
    // person, the sub-device (name and crew number looked up by the caller;
    // a crew of more than one adds the position) and the date, kind 3 the
    // person and the date; any other kind gives the empty text.
    CString GetFileDescription(int nKind, LPCTSTR lpszSubDeviceName, int nCrewNumber) const;
    // The same with the sub-device's name and crew number from the
    // program-wide SUBDEVICES set (an unknown sub-device: no name, no crew).
    CString GetFileDescription(int nKind) const;

private:
    CString FileNameOfCurrentRow(const CString& filePrefix) const;
};
