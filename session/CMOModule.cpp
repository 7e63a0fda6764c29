/*
 * Maps module keys to type ids and captions through one constant table, and gives module nodes and
 * their collections their common behaviour. Lookups scan the table from the top, so the order of
 * its rows is part of the result. A static object installs the table as the caption provider
 * during static initialisation. A module gets its fields from Init or CopyValues; AttachZones then
 * counts its stored values into a zone list it owns, and the formatting methods read its
 * presentation fields. Several virtual methods do nothing or answer zero here, as defaults for
 * derived classes to override.
 */
#include "session/CMOModule.h"

#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/CMOInitInfo.h"
#include "config/CMOMVX_ZonesFamilies.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "model/OutputFormats.h"
#include "res/resource.h"
#include "session/CAnalyseBindLookups.h"

#include <cmath>

// --- Module key table ----------------------------------------------------------

const AnalyseModuleKeyRow AnalyseModuleKeyTable[AnalyseModuleKeyTableSize] = {
    {16, AMFAMILY_PAM, "AN_STRNR", 9001, 0, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_ACTTM", 9002, 1, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_PASTM", 9003, 2, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_RHYTHM", 9004, 3, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_CADENCE", 9005, 4, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_CADENCEPEAK", 9006, 5, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_CADENCEAVR", 9007, 6, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_CPV", 9008, 7, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_TIMEPERSTROKE", 9009, 8, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_TIMETOTAL", 9010, 9, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_CALPERSTR (CIRCLE)", 9011, 10, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_CALAVR (CIRCLE)", 9012, 11, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_WRKPERSTR (ANGLE)", 9013, 12, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_WRKPERSTR (CIRCLE)", 9014, 13, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_WRKPERSTR (LENGTH)", 9015, 14, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_WRKPERSTR (VELOCITY)", 9016, 15, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_WRKPERSTR_AT", 9017, 16, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_WRKAVR (ANGLE)", 9018, 17, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_WRKAVR (CIRCLE)", 9019, 18, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_WRKAVR (LENGTH)", 9020, 19, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_WRKAVR (VELOCITY)", 9021, 20, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_WRKAVR_AT", 9022, 21, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_POWPERSTR (ANGLE)", 9023, 22, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_POWPERSTR_XAXIS (ANGLE)", 9024, 23, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_POWPERSTR (CIRCLE)", 9025, 24, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_POWPERSTR (LENGTH)", 9026, 25, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_POWPERSTR (VELOCITY)", 9027, 26, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_POWPERSTR_AT", 9028, 27, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_POWPERKGPERSTR (CIRCLE)", 9029, 28, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_POWPEAK (CIRCLE)", 9030, 29, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_POWAVR (ANGLE)", 9031, 30, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_POWAVR_XAXIS (ANGLE)", 9032, 31, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_POWAVR (CIRCLE)", 9033, 32, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_POWAVR (LENGTH)", 9034, 33, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_POWAVR (VELOCITY)", 9035, 34, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_POWAVR_AT", 9036, 35, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_POWPERKGAVR (CIRCLE)", 9037, 36, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_FRCPERSTR", 9038, 37, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_FRCPERSTR_XAXIS", 9039, 38, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_FRCPERSTR_AT", 9040, 39, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_FRCAVR", 9041, 40, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_FRCAVR_XAXIS", 9042, 41, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_FRCAVR_AT", 9043, 42, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_FRCPEAK", 9044, 43, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_FRCPEAKPERSTROKE", 9045, 44, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_FRC_YAXIS_DISIPATION", 9046, 45, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_LEFTPERSENT_BIKE", 9047, 46, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_LEFTPERSENTTOTAL_BIKE", 9048, 47, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_RIGHTPERSENT_BIKE", 9049, 48, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_RIGHTPERSENTTOTAL_BIKE", 9050, 49, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_LEFTTIMETOFORCEPEAK_BIKE", 9051, 50, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_LEFTTIMETOFORCEPEAKTOTAL_BIKE", 9052, 51, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_RIGHTTIMETOFORCEPEAK_BIKE", 9053, 52, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_RIGHTTIMETOFORCEPEAKTOTAL_BIKE", 9054, 53, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_LEFTANGLETOFORCEPEAK_BIKE", 9055, 54, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_LEFTANGLETOFORCEPEAKTOTAL_BIKE", 9056, 55, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_RIGHTANGLETOFORCEPEAK_BIKE", 9057, 56, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_RIGHTANGLETOFORCEPEAKTOTAL_BIKE", 9058, 57, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_TIMETOFRCPEAK", 9059, 58, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_TIMETOPOSACCEL", 9060, 59, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_ANGLETOFRCPEAK", 9061, 60, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_ANGLETOPOSACCEL", 9062, 61, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_LENGTHTOFRCPEAK", 9063, 62, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_ELPSTM", 9064, 63, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_ELPSTM_POSTPROC", 9065, 64, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_ELPSTM_POSTPROC_TOTAL", 9066, 65, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_VEL", 9067, 66, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_VEL_BIKE", 9068, 67, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_VELAVR", 9069, 68, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_VELAVR_BIKE", 9070, 69, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_VELPEAK", 9071, 70, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_VELMIN", 9072, 71, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_VPEAK_VMIN", 9073, 72, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_VAVR_VPEAK", 9074, 73, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_HR_DIRECT", 9075, 74, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_HR", 9076, 75, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_HR_PEAK", 9077, 76, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_HR_AVERAGE", 9078, 77, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_ANGLE", 9079, 78, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_RELEASE", 9080, 79, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_CATCH", 9081, 80, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_ACCX_AVR", 9082, 81, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_ACCX_PEAK", 9083, 82, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_ACCX_NEGPEAK", 9084, 83, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_ACCX_NEGTIME", 9085, 84, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_ACCZ_AVR", 9082, 85, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_ACCZ_PEAK", 9083, 86, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_ACCZ_NEGPEAK", 9084, 87, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_ACCZ_NEGTIME", 9085, 88, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_CSD", 9086, 89, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_RSD", 9087, 90, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_ANGLEEFF", 9088, 91, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_FSTR_FPEAK", 9089, 92, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_FSTR_WGT", 9090, 93, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_HNDGRPTH_ANGLE", 9091, 94, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_HNDGRPTH_LENGTH", 9092, 95, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_HNDGRVEL_ANGLE", 9093, 96, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_HNDGRVEL_LENGTH", 9094, 97, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_DISTOT", 9095, 98, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_DISTOT_BIKE", 9096, 99, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_DISPERSTR", 9097, 100, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_DISPERSTR_BIKE", 9098, 101, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_MAIN_FRCPERSTR", 9099, 102, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_MAIN_FRCAVR", 9100, 103, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_MAIN_FRCPERSTR_XAXIS", 9101, 104, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_MAIN_FRCAVR_XAXIS", 9102, 105, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_MAIN_POWPERSTR (ANGLE)", 9103, 106, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_MAIN_POWPERSTR_XAXIS (ANGLE)", 9109, 107, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_MAIN_POWPERSTR (LENGTH)", 9104, 108, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_MAIN_POWPERSTR (VELOCITY)", 9105, 109, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_MAIN_POWAVR (ANGLE)", 9106, 110, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_MAIN_POWAVR_XAXIS (ANGLE)", 9110, 111, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_MAIN_POWAVR (LENGTH)", 9107, 112, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_MAIN_POWAVR (VELOCITY)", 9108, 113, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_MAIN_WRKPERSTR (ANGLE)", 9111, 114, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_MAIN_WRKPERSTR (LENGTH)", 9112, 115, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_MAIN_WRKPERSTR (VELOCITY)", 9113, 116, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_MAIN_WRKAVR (ANGLE)", 9114, 117, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_MAIN_WRKAVR (LENGTH)", 9115, 118, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_MAIN_WRKAVR (VELOCITY)", 9116, 119, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_STROKEPHASE1_FORCE (ANGLE)", 9117, 120, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_STROKEPHASE2_FORCE (ANGLE)", 9118, 121, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_STROKEPHASE3_FORCE (ANGLE)", 9119, 122, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_STROKEPHASE1_PERSENT (ANGLE)", 9120, 123, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_STROKEPHASE2_PERSENT (ANGLE)", 9121, 124, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_STROKEPHASE3_PERSENT (ANGLE)", 9122, 125, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_STROKEPHASE1_PERSENT (ANGLE) TEST", 9123, 126, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_STROKEPHASE2_PERSENT (ANGLE) TEST", 9124, 127, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_STROKEPHASE3_PERSENT (ANGLE) TEST", 9125, 128, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_EFFICIENCYPERSTR_BIKE", 9126, 129, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_EFFICIENCYAVERAGE_BIKE", 9127, 130, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_TORQUEPERSTR", 9128, 131, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_TORQUEAVR", 9129, 132, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_PACEPER1000M_BIKE", 9130, 133, 0, 0, 0},
    {16, AMFAMILY_PAM, "AN_PACEPER1000MAVR_BIKE", 9131, 134, 0, 0, 0},
    {32, AMFAMILY_RAM, "RAM_TIME", 10001, 0, IDS_RAM_TIME_NAME, IDS_RAM_TIME_SHORTNAME, IDS_RAM_TIME_DESCRIPTION},
    {32, AMFAMILY_RAM, "RAM_DISTANCE", 10002, 1, IDS_RAM_DISTANCE_NAME, IDS_RAM_DISTANCE_SHORTNAME, IDS_RAM_DISTANCE_DESCRIPTION},
    {32, AMFAMILY_RAM, "RAM_POWER_STR", 10003, 2, IDS_RAM_POWER_STR_NAME, IDS_RAM_POWER_STR_SHORTNAME, IDS_RAM_POWER_STR_DESCRIPTION},
    {32, AMFAMILY_RAM, "RAM_POWER_AVR", 10004, 3, IDS_RAM_POWER_AVR_NAME, IDS_RAM_POWER_AVR_SHORTNAME, IDS_RAM_POWER_AVR_DESCRIPTION},
    {32, AMFAMILY_RAM, "RAM_SPEED_STR", 10005, 4, IDS_RAM_SPEED_STR_NAME, IDS_RAM_SPEED_STR_SHORTNAME, IDS_RAM_SPEED_STR_DESCRIPTION},
    {32, AMFAMILY_RAM, "RAM_SPEED_AVR", 10006, 5, IDS_RAM_SPEED_AVR_NAME, IDS_RAM_SPEED_AVR_SHORTNAME, IDS_RAM_SPEED_AVR_DESCRIPTION},
    {32, AMFAMILY_RAM, "RAM_CADENCE_STR", 10007, 6, IDS_RAM_CADENCE_STR_NAME, IDS_RAM_CADENCE_STR_SHORTNAME, IDS_RAM_CADENCE_STR_DESCRIPTION},
    {32, AMFAMILY_RAM, "RAM_CADENCE_AVR", 10008, 7, IDS_RAM_CADENCE_AVR_NAME, IDS_RAM_CADENCE_AVR_SHORTNAME, IDS_RAM_CADENCE_AVR_DESCRIPTION},
    {32, AMFAMILY_RAM, "RAM_WORK_STR", 10009, 8, IDS_RAM_WORK_STR_NAME, IDS_RAM_WORK_STR_SHORTNAME, IDS_RAM_WORK_STR_DESCRIPTION},
    {32, AMFAMILY_RAM, "RAM_WORK_AVR", 10010, 9, IDS_RAM_WORK_AVR_NAME, IDS_RAM_WORK_AVR_SHORTNAME, IDS_RAM_WORK_AVR_DESCRIPTION},
    {32, AMFAMILY_RAM, "RAM_HR", 10011, 10, IDS_RAM_HR_NAME, IDS_RAM_HR_SHORTNAME, IDS_RAM_HR_DESCRIPTION},
    {8, AMFAMILY_AAM, "AAM_CADENCE_AVR", 11001, 0, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_CADENCE_PEAK", 11002, 1, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_CADENCE_STR", 11003, 2, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_CPV", 11004, 3, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_DISTANCE_STR", 11005, 4, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_DISTANCE_TOT", 11006, 5, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_EFFICIENCY_AVR", 11007, 6, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_EFFICIENCY_STR", 11008, 7, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_FORCE_AVR", 11009, 8, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_FORCE_PEAK", 11010, 9, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_FORCE_PEAK_STR", 11011, 10, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_FORCE_STR", 11012, 11, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_HR_AVR", 11013, 12, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_HR_STR", 11014, 13, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_HR_PEAK", 11015, 14, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_LEFT_ANGLE_FRCPEAK", 11016, 15, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_LEFT_ANGLE_FRCPEAK_TOT", 11017, 16, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_LEFT_PERSENT", 11018, 17, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_LEFT_PERSENT_TOT", 11019, 18, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_LEFT_TIME_FRCPEAK", 11020, 19, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_LEFT_TIME_FRCPEAK_TOT", 11021, 20, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_PACE_1000m", 11022, 21, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_PACE_1000m_AVR", 11023, 22, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_POWER_AVR", 11024, 23, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_POWER_STR", 11025, 24, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_POWERKG_AVR", 11026, 25, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_POWERKG_STR", 11027, 26, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_POWER_PEAK", 11028, 27, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_RIGHT_ANGLE_FRCPEAK", 11029, 28, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_RIGHT_ANGLE_FRCPEAK_TOT", 11030, 29, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_RIGHT_PERSENT", 11031, 30, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_RIGHT_PERSENT_TOT", 11032, 31, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_RIGHT_TIME_FRCPEAK", 11033, 32, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_RIGHT_TIME_FRCPEAK_TOT", 11034, 33, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_STRNUM", 11035, 34, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_TIME_STR", 11036, 35, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_TIME_TOT", 11037, 36, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_TORQUE_AVR", 11038, 37, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_TORQUE_PEAK", 11039, 38, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_TORQUE_STR", 11040, 39, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_VELOCITY_AVR", 11041, 40, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_VELOCITY_PEAK", 11042, 41, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_VELOCITY_STR", 11043, 42, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_WORK_STR", 11044, 43, 0, 0, 0},
    {8, AMFAMILY_AAM, "AAM_WORK_TOT", 11045, 44, 0, 0, 0},
    {0xFFFF, AMFAMILY_SM, "SM_TIME", 11201, 0, 0, 0, 0},
    {0xFFFF, AMFAMILY_SM, "SM_DISTANCE", 11202, 1, 0, 0, 0},
    {0xFFFF, AMFAMILY_SM, "SM_POWER", 11203, 2, 0, 0, 0},
    {0xFFFF, AMFAMILY_SM, "SM_VELOCITY", 11204, 3, 0, 0, 0},
    {0xFFFF, AMFAMILY_SM, "SM_CADENCE", 11205, 4, 0, 0, 0},
    {0xFFFF, AMFAMILY_SM, "SM_WORK", 11206, 5, 0, 0, 0},
    {0xFFFF, AMFAMILY_SM, "SM_HR", 11207, 6, 0, 0, 0},
    {0xFFFF, AMFAMILY_TSM, "TSM_TIME", 11401, 0, 0, 0, 0},
    {0xFFFF, AMFAMILY_TSM, "TSM_DISTANCE", 11402, 1, 0, 0, 0},
    {0xFFFF, AMFAMILY_TSM, "TSM_POWER", 11403, 2, 0, 0, 0},
    {0xFFFF, AMFAMILY_TSM, "TSM_VELOCITY", 11404, 3, 0, 0, 0},
    {0xFFFF, AMFAMILY_TSM, "TSM_CADENCE", 11405, 4, 0, 0, 0},
    {0xFFFF, AMFAMILY_TSM, "TSM_WORK", 11406, 5, 0, 0, 0},
    {0xFFFF, AMFAMILY_TSM, "TSM_HR", 11407, 6, 0, 0, 0},
};

namespace {

// Shared by all the lookups that start from a key. The result points into the constant table, so
// it stays valid and must not be deleted; callers have to test it for null before reading a
// column.
const AnalyseModuleKeyRow* FindKeyRow(LPCTSTR lpszKey)
{
    // A null key counts as unknown and never reaches the CString below.
    if (lpszKey == nullptr)
        return nullptr;
    const CString strKey(lpszKey);
    for (const AnalyseModuleKeyRow& row : AnalyseModuleKeyTable) {
        // The whole key has to match, not just its start: "an_hr" finds AN_HR with id 9076 and
        // passes over AN_HR_DIRECT and AN_HR_PEAK. Suffixes such as " (ANGLE)" are part of the
        // key.
        if (strKey.CompareNoCase(row.szKey) == 0)
            return &row;
    }
    return nullptr;
}

// Rows without a text carry id 0, whose string is a single space; the
// string table leaves id 0 out (it means "no string" to the loader), so the
// space is given here.
CString RowText(const AnalyseModuleKeyRow* pRow, int nId)
{
    CString strText;
    // An unknown key gives an empty text, while a known key without a caption gives the single
    // space below. Callers can tell the two apart, so this test has to come before the one on the
    // id.
    if (pRow == nullptr)
        return strText;
    if (nId == 0)
        strText = " ";
    else
        strText.LoadString(static_cast<UINT>(nId));
    return strText;
}

// Adapter that lets code knowing only the CAnalyseModuleNames interface read this table. It holds
// no state of its own.
class CKeyTableNames : public CAnalyseModuleNames {
public:
    // Goes to the table function and not to GetAnalyseModuleName, which asks the installed
    // provider; with this object installed, that call would come straight back here and never end.
    CString GetAnalyseModuleName(LPCTSTR lpszKey) const override { return GetAnalyseModuleTableName(lpszKey); }
    int GetKeyTypeId(LPCTSTR lpszKey) const override { return GetAnalyseModuleTypeId(lpszKey); }
};

// Defined ahead of g_installAtStart because objects within one source file are initialised in the
// order of their definitions, and the installer hands out this object's address.
CKeyTableNames g_keyTableNames;

// The captions are there as soon as the program runs, before any module.
const struct InstallAtStart {
    // Runs during static initialisation. The language fixes no order against static objects of
    // other source files, so their constructors can't count on the captions being installed yet.
    InstallAtStart() { InstallAnalyseModuleNames(); }
} g_installAtStart;

} // namespace

// Answers -1 for a null or unknown key, a value no row of the table uses. Several keys can give
// the same id: AN_ACCX_AVR and AN_ACCZ_AVR both give 9082.
int GetAnalyseModuleTypeId(LPCTSTR lpszKey)
{
    const AnalyseModuleKeyRow* pRow = FindKeyRow(lpszKey);
    return pRow != nullptr ? pRow->nTypeId : -1;
}

// The reverse lookup, which is not an exact inverse where rows share an id. AN_ACCZ_PEAK gives
// 9083, and 9083 gives AN_ACCX_PEAK, because that row stands first; moving rows would change the
// answer.
CString GetAnalyseModuleKey(int nTypeId)
{
    for (const AnalyseModuleKeyRow& row : AnalyseModuleKeyTable) {
        if (row.nTypeId == nTypeId)
            return CString(row.szKey);
    }
    return CString();
}

// Reads the caption column. For AN_VEL the id is 0 and the result is one space; for RAM_HR it is
// the string loaded for IDS_RAM_HR_NAME.
CString GetAnalyseModuleTableName(LPCTSTR lpszKey)
{
    const AnalyseModuleKeyRow* pRow = FindKeyRow(lpszKey);
    // The 0 only keeps a null row from being read. RowText tests the row before the id, so an
    // unknown key still gives an empty text and not the space.
    return RowText(pRow, pRow != nullptr ? pRow->nNameId : 0);
}

// Works like the caption lookup but reads the short name column, so a known key without a short
// name gives a space here as well.
CString GetAnalyseModuleShortName(LPCTSTR lpszKey)
{
    const AnalyseModuleKeyRow* pRow = FindKeyRow(lpszKey);
    return RowText(pRow, pRow != nullptr ? pRow->nShortNameId : 0);
}

// The same lookup on the description column; only the RAM_* rows carry ids there, and the other
// families give a space.
CString GetAnalyseModuleDescription(LPCTSTR lpszKey)
{
    const AnalyseModuleKeyRow* pRow = FindKeyRow(lpszKey);
    return RowText(pRow, pRow != nullptr ? pRow->nDescriptionId : 0);
}

// Finds a type by its position in the table, not by arithmetic on ids, which don't follow the row
// order everywhere: in the AMFAMILY_PAM rows offset 107 gives 9109 and offset 108 gives 9104. With
// mask 32, AMFAMILY_RAM and offset 3, the first match is row 135, so row 138 answers with 10004.
int GetFamilyModuleTypeId(DWORD dwFileKindMask, DWORD dwFamilyBits, int nOffset)
{
    // Counts with an index because the position of the match is needed for adding the offset.
    for (int i = 0; i < AnalyseModuleKeyTableSize; ++i) {
        const AnalyseModuleKeyRow& row = AnalyseModuleKeyTable[i];
        // One shared bit in each mask is enough, and a zero mask matches nothing, so the result is
        // then -1. Rows with 0xFFFF fit every file kind in the low 16 bits, which leaves the
        // family mask to separate them from the others.
        if ((row.dwFileKindMask & dwFileKindMask) == 0 || (row.dwFamily & dwFamilyBits) == 0)
            continue;
        // Widened before adding, since a row number plus an offset near the largest int would
        // overflow, which is undefined for signed values.
        const long long nRow = static_cast<long long>(i) + nOffset;
        // Only the ends of the table are checked, not those of the family. The race family has 11
        // rows, so offset 11 from its start lands on AAM_CADENCE_AVR and gives 11001; callers have
        // to keep the offset within the family themselves.
        if (nRow < 0 || nRow >= AnalyseModuleKeyTableSize)
            return -1;
        // The first match decides. Later rows that fit the masks are not tried, and the row
        // reached by the offset is not tested against the masks.
        return AnalyseModuleKeyTable[nRow].nTypeId;
    }
    return -1;
}

void InstallAnalyseModuleNames()
{
    // Passes the address of a static object, which lasts until the program ends and must not be
    // deleted. Calling this again just sets the same provider.
    CAnalyseModuleNames::Set(&g_keyTableNames);
}

// --- CMOModule ---------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMOModule, CMorvexObj)

CMOModule::CMOModule(int nTypeId, LPCTSTR lpszName, WORD wStyle) : CMorvexObj(nTypeId, lpszName, wStyle) {}

// The zone list is the one object a module owns through a raw pointer. The objects in
// m_boundObjects belong to others and are left alone.
CMOModule::~CMOModule()
{
    delete m_pZones;
}

void CMOModule::Init(CMOInitInfo* pInfo)
{
    // The cast gives null both for a null pInfo and for a record of another type. The four fields
    // then keep what they held, such as the initial -1 of the two init values.
    if (const auto* pRecord = dynamic_cast<const CMOII_MAI_Module*>(pInfo)) {
        m_nID = pRecord->m_nNumber;
        m_strModuleType = pRecord->m_strName;
        m_nInitValue1 = pRecord->m_nValue;
        m_nInitValue2 = pRecord->m_nFlag;
    }
    // Runs in either case, so the node part is initialised even when the record holds nothing for
    // a module.
    CMorvexObj::Init(pInfo);
}

// A source that is not a CMOModule gives only its node part. A field added to the class needs a
// line here too, or copies will silently keep their old value for it.
int CMOModule::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    if (const auto* pModule = dynamic_cast<const CMOModule*>(pSource)) {
        m_nID = pModule->m_nID;
        m_strModuleType = pModule->m_strModuleType;
        m_nInitValue1 = pModule->m_nInitValue1;
        m_nInitValue2 = pModule->m_nInitValue2;
        m_strSubDeviceType = pModule->m_strSubDeviceType;
        m_bActive = pModule->m_bActive;
        // Copies pointers, not objects: both modules then refer to the same entries, which have to
        // outlive both of them.
        m_boundObjects.Copy(pModule->m_boundObjects);
        // The numbers themselves are copied, so later changes to one module's values don't show in
        // the other.
        m_values.Copy(pModule->m_values);
        m_dLastValue = pModule->m_dLastValue;
        m_dAverage = pModule->m_dAverage;
        m_dTotal = pModule->m_dTotal;
        m_dMaximum = pModule->m_dMaximum;
        m_dMinimum = pModule->m_dMinimum;
        m_strModuleName = pModule->m_strModuleName;
        m_strShortName = pModule->m_strShortName;
        m_strUnit = pModule->m_strUnit;
        m_nDecimalPlaces = pModule->m_nDecimalPlaces;
        m_nSort = pModule->m_nSort;
        m_strDescription = pModule->m_strDescription;
        m_nOutputFormat = pModule->m_nOutputFormat;
        m_nColor = pModule->m_nColor;
        m_strAMType = pModule->m_strAMType;
        m_strSMType = pModule->m_strSMType;
        m_strTSMType = pModule->m_strTSMType;
    }
    // m_pZones is left out on purpose of ownership: two modules holding one pointer would both
    // delete it. The target keeps the list it had, and AttachZones has to run to give it one that
    // fits the copied values.
    return CMorvexObj::CopyValues(pSource, nIgnored);
}

// The base reports that it has none of the four summaries, yet each getter still returns its
// field, 0.0 until something sets it. Ask the Has method first, since a 0.0 alone doesn't tell a
// missing summary from a real zero. A derived class that offers a summary has to override the
// matching Has method.
BOOL CMOModule::HasAverage() const { return 0; }
double CMOModule::GetAverage() const { return m_dAverage; }
BOOL CMOModule::HasTotal() const { return 0; }
double CMOModule::GetTotal() const { return m_dTotal; }
BOOL CMOModule::HasMaximum() const { return 0; }
double CMOModule::GetMaximum() const { return m_dMaximum; }
BOOL CMOModule::HasMinimum() const { return 0; }
double CMOModule::GetMinimum() const { return m_dMinimum; }

// No argument is read, so null pointers do no harm in this default.
BOOL CMOModule::LoadFromDeviceRow(int /*nValue*/, CMorvexObj* /*pPerson*/, CDaoRecordset* /*pSet*/)
{
    return TRUE;
}

// Depends on m_strModuleType and m_values, so both have to be filled before the call. Values added
// later are not counted by this method until it runs again.
void CMOModule::AttachZones(int nWorkingMode)
{
    // The zones follow the current subdevice type, not the module's own m_strSubDeviceType. The
    // local copy makes the family lookup and the zone search use the same key.
    const CString strSubDeviceType = CurrentSubdeviceTypeKey;
    const int nZonesFamily = CAnalyseBindLookups::ZonesFamily(strSubDeviceType);
    // Without the global families object the search is skipped and the module ends up with no
    // zones.
    const CMOMVX_Zones* pFound =
        g_pMOMVX_ZonesFamilies != nullptr
            ? g_pMOMVX_ZonesFamilies->FindZones(strSubDeviceType, nWorkingMode, nZonesFamily, m_strModuleType)
            : nullptr;
    // Comes before the test for a result, so that a mode without zones clears the old list and the
    // module doesn't go on showing the zones of the previous mode.
    SetZones(nullptr);
    if (pFound == nullptr)
        return;
    // The list found is only borrowed, and counting changes the list it works on. Cloning gives
    // each module its own counts and an object that SetZones may own and later delete.
    SetZones(dynamic_cast<CMOMVX_Zones*>(CloneObject(pFound, TRUE, nullptr, FALSE, FALSE)));
    // The clone can be null after the cast, in which case the module simply stays without zones.
    if (m_pZones != nullptr)
        m_pZones->CountModuleValues(m_values.GetData(), static_cast<int>(m_values.GetSize()));
}

// The base stores nothing, so calling this on a plain module leaves m_values and the summary
// fields unchanged.
void CMOModule::AppendStrokeValue() {}

// Looks at the stored array only; a module can have a last value or an average set and still
// answer FALSE.
BOOL CMOModule::HasValues() const
{
    return !m_values.IsEmpty();
}

// Returns the separate field and not the end of m_values, so it can be read when the array is
// empty. Code that changes one has to keep the other in step.
double CMOModule::GetLastValue() const
{
    return m_dLastValue;
}

// Hands out the live array, not a copy. Changes made through the reference update neither the last
// value, the summary fields nor the counts in the zone list.
CMODoubleArray& CMOModule::GetValues()
{
    return m_values;
}

int CMOModule::GetValueCount() const
{
    return static_cast<int>(m_values.GetSize());
}

// The long name wins when both name flags are set. With the name "Power" and the unit "W", name
// and unit give "Power [W]", the unit alone gives "[W]", and no flags give an empty text.
CString CMOModule::GetCaption(BOOL bName, BOOL bShortName, BOOL bUnit) const
{
    CString strText;
    if (bName || bShortName)
        strText = bName ? m_strModuleName : m_strShortName;
    // An empty unit is left out, which avoids a caption ending in "[]".
    if (bUnit && !m_strUnit.IsEmpty()) {
        // Formatted into a second string because strText is itself an argument, and Format must
        // not write into a buffer it is still reading.
        CString strCaption;
        if (strText.IsEmpty())
            strCaption.Format("[%s]", m_strUnit.GetString());
        else
            strCaption.Format("%s [%s]", strText.GetString(), m_strUnit.GetString());
        strText = strCaption;
    }
    return strText;
}

CString CMOModule::FormatValue(double dValue) const
{
    CString strText;
    FormatValueInto(strText, dValue);
    return strText;
}

// Does the work for FormatValue as well. Writing into the caller's string lets a loop over many
// values reuse one CString.
void CMOModule::FormatValueInto(CString& strText, double dValue) const
{
    // Catches NaN and both infinities, such as the result of 0.0 / 0.0, so FormatOutputValue gets
    // only finite numbers.
    if (!std::isfinite(dValue)) {
        strText = "--";
        return;
    }
    FormatOutputValue(strText, m_nOutputFormat, dValue, m_nDecimalPlaces);
}

// The list has to come from new, and the caller must not delete it afterwards. Null just drops the
// current list.
void CMOModule::SetZones(CMOMVX_Zones* pZones)
{
    // Without this test, passing the list already held would delete it and then store the dangling
    // pointer.
    if (pZones == m_pZones)
        return;
    delete m_pZones;
    m_pZones = pZones;
}

// --- CMOModules ------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMOModules, CMorvexObj)

CMOModules::CMOModules(int nTypeId, LPCTSTR lpszName, WORD wStyle) : CMorvexObj(nTypeId, lpszName, wStyle) {}

// The node part is copied first and its result returned unchanged; the subdevice type follows only
// when the source is a collection of this kind as well.
int CMOModules::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    if (const auto* pModules = dynamic_cast<const CMOModules*>(pSource))
        m_strSubDeviceType = pModules->m_strSubDeviceType;
    return nResult;
}

// Does nothing for a plain collection, so callers can invoke it on any CMOModules without checking
// its type.
void CMOModules::SaveSettings() {}

// --- CMOStatistics ---------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMOStatistics, CMOModules)

CMOStatistics::CMOStatistics(int nTypeId, LPCTSTR lpszName, WORD wStyle) : CMOModules(nTypeId, lpszName, wStyle) {}

// The empty body keeps the inherited load from running for this node, whatever flags are passed.
void CMOStatistics::Load(int /*nFlags*/) {}

// Saving, unlike loading, is not switched off: it goes to the node's own save, and its result is
// passed on unchanged.
int CMOStatistics::Save()
{
    return CMorvexObj::Save();
}
