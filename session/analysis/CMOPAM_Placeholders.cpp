/*
 * Registers a large set of analysis members with MFC's runtime class system and gives each its
 * fixed identity, with no calculation of its own. Every constructor has an empty body and does
 * nothing but pass three values to the CMOPAM base: a numeric id, the update mode AM_UPDATE_STROKE
 * and a small number that is 1, 2 or 4. Stepping, reset and formatting are not defined here, in
 * contrast to the members of CMOPAM_SpeedEnergy.cpp, which derive their values from samples and
 * strokes. A class needs both its macro line and its constructor, and no id is used twice.
 */
#include "session/analysis/CMOPAM_Placeholders.h"

// The second macro argument has to be the class's direct base, because MFC chains the runtime
// classes through it and IsKindOf follows that chain. The macro also defines CreateObject, which
// builds the object with its default constructor, so the constructors below must stay callable
// without arguments. The macro works together with DECLARE_DYNCREATE in the class declaration;
// leaving out either half breaks the build. The order of these lines has no effect on the ids.
IMPLEMENT_DYNCREATE(CMOPAM_ActiveTime, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_PasiveTime, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Rhythm, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_WorkPerStroke_angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_WorkPerStroke_length, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_WorkPerStroke_velocity, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_WorkPerStroke_AT, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_WorkAverage_angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_WorkAverage_length, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_WorkAverage_velocity, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_WorkAverage_AT, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_PowerPerStroke_angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_PowerPerStroke_Xaxis_angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_PowerPerStroke_length, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_PowerPerStroke_velocity, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_PowerPerStroke_AT, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_PowerAverage_angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_PowerAverage_Xaxis_angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_PowerAverage_length, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_PowerAverage_velocity, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_PowerAverage_AT, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_ForcePerStroke_Xaxis, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_ForcePerStroke_ActiveTime, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_ForceAverage_Xaxis, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_ForceAverage_ActiveTime, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_ForceYaxisDisipation, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_TimeToForcePeak, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_TimeToPositiveAccel, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_AngleToPositiveAccel, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_LengthToForcePeak, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Velocity, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_VelocityPeak, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_VelocityMin, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_VelPeak_VelMin, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_VelAVR_VelPeak, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Release, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Catch, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_AccelAverage, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_AccelPeak, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_AccelNegPeak, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_AccelNegTime, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_CatchSlipDrive, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_ReleaseSlipDrive, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_AngleEffective, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Fstr_Fpeak, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_HandGripPath_Angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_HandGripPath_Length, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_HandGripVelocity_Angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_HandGripVelocity_Length, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Main_ForcePerStroke, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Main_ForceAverage, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Main_ForcePerStroke_Xaxis, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Main_ForceAverage_Xaxis, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Main_PowerPerStroke_angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Main_PowerPerStroke_length, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Main_PowerPerStroke_velocity, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Main_PowerAverage_angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Main_PowerAverage_length, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Main_PowerAverage_velocity, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Main_PowerPerStroke_Xaxis_angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Main_PowerAverage_Xaxis_angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Main_WorkPerStroke_angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Main_WorkPerStroke_length, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Main_WorkPerStroke_velocity, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Main_WorkAverage_angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Main_WorkAverage_length, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Main_WorkAverage_velocity, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_StrokePhase1_Force_angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_StrokePhase2_Force_angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_StrokePhase3_Force_angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_StrokePhase1_Percent_angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_StrokePhase2_Percent_angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_StrokePhase3_Percent_angle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_StrokePhase1_Percent_angle_test, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_StrokePhase2_Percent_angle_test, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_StrokePhase3_Percent_angle_test, CMOPAM)

CMOPAM_ActiveTime::CMOPAM_ActiveTime() : CMOPAM(9002, AM_UPDATE_STROKE, 1) {}
// The id is a literal and is not derived from the position in the list, so inserting or moving a
// class must leave the other numbers as they are.
CMOPAM_PasiveTime::CMOPAM_PasiveTime() : CMOPAM(9003, AM_UPDATE_STROKE, 1) {}
CMOPAM_Rhythm::CMOPAM_Rhythm() : CMOPAM(9004, AM_UPDATE_STROKE, 1) {}
// From here through CMOPAM_ForcePerStroke_Xaxis each constructor passes 2 as its third argument,
// where the classes above pass 1. A new class made by copying a neighbouring line takes this
// number along, so choose it on purpose.
CMOPAM_WorkPerStroke_angle::CMOPAM_WorkPerStroke_angle() : CMOPAM(9013, AM_UPDATE_STROKE, 2) {}
CMOPAM_WorkPerStroke_length::CMOPAM_WorkPerStroke_length() : CMOPAM(9015, AM_UPDATE_STROKE, 2) {}
CMOPAM_WorkPerStroke_velocity::CMOPAM_WorkPerStroke_velocity() : CMOPAM(9016, AM_UPDATE_STROKE, 2) {}
CMOPAM_WorkPerStroke_AT::CMOPAM_WorkPerStroke_AT() : CMOPAM(9017, AM_UPDATE_STROKE, 2) {}
// The average ids lie 5 above their per-stroke partners: 9013 becomes 9018 and 9017 becomes 9022.
// The numbering has gaps, for example 9014 and 9019, which no class here uses.
CMOPAM_WorkAverage_angle::CMOPAM_WorkAverage_angle() : CMOPAM(9018, AM_UPDATE_STROKE, 2) {}
CMOPAM_WorkAverage_length::CMOPAM_WorkAverage_length() : CMOPAM(9020, AM_UPDATE_STROKE, 2) {}
CMOPAM_WorkAverage_velocity::CMOPAM_WorkAverage_velocity() : CMOPAM(9021, AM_UPDATE_STROKE, 2) {}
CMOPAM_WorkAverage_AT::CMOPAM_WorkAverage_AT() : CMOPAM(9022, AM_UPDATE_STROKE, 2) {}
CMOPAM_PowerPerStroke_angle::CMOPAM_PowerPerStroke_angle() : CMOPAM(9023, AM_UPDATE_STROKE, 2) {}
// The power group has this extra Xaxis class between angle and length, which the work groups lack.
// The distance from angle to length is therefore 3 here (9023 to 9026) but 2 for work (9013 to
// 9015), so ids can't be carried over from one group to another by a common offset.
CMOPAM_PowerPerStroke_Xaxis_angle::CMOPAM_PowerPerStroke_Xaxis_angle() : CMOPAM(9024, AM_UPDATE_STROKE, 2) {}
CMOPAM_PowerPerStroke_length::CMOPAM_PowerPerStroke_length() : CMOPAM(9026, AM_UPDATE_STROKE, 2) {}
CMOPAM_PowerPerStroke_velocity::CMOPAM_PowerPerStroke_velocity() : CMOPAM(9027, AM_UPDATE_STROKE, 2) {}
CMOPAM_PowerPerStroke_AT::CMOPAM_PowerPerStroke_AT() : CMOPAM(9028, AM_UPDATE_STROKE, 2) {}
// For power the average ids lie 8 above the per-stroke ids, for example 9023 and 9031 or 9028 and
// 9036.
CMOPAM_PowerAverage_angle::CMOPAM_PowerAverage_angle() : CMOPAM(9031, AM_UPDATE_STROKE, 2) {}
CMOPAM_PowerAverage_Xaxis_angle::CMOPAM_PowerAverage_Xaxis_angle() : CMOPAM(9032, AM_UPDATE_STROKE, 2) {}
CMOPAM_PowerAverage_length::CMOPAM_PowerAverage_length() : CMOPAM(9034, AM_UPDATE_STROKE, 2) {}
CMOPAM_PowerAverage_velocity::CMOPAM_PowerAverage_velocity() : CMOPAM(9035, AM_UPDATE_STROKE, 2) {}
CMOPAM_PowerAverage_AT::CMOPAM_PowerAverage_AT() : CMOPAM(9036, AM_UPDATE_STROKE, 2) {}
CMOPAM_ForcePerStroke_Xaxis::CMOPAM_ForcePerStroke_Xaxis() : CMOPAM(9039, AM_UPDATE_STROKE, 2) {}
// Passes 1, while the Xaxis force classes before and after it pass 2. The _AT classes of work and
// power pass 2 as well, so the third argument can't be told from the class name.
CMOPAM_ForcePerStroke_ActiveTime::CMOPAM_ForcePerStroke_ActiveTime() : CMOPAM(9040, AM_UPDATE_STROKE, 1) {}
CMOPAM_ForceAverage_Xaxis::CMOPAM_ForceAverage_Xaxis() : CMOPAM(9042, AM_UPDATE_STROKE, 2) {}
CMOPAM_ForceAverage_ActiveTime::CMOPAM_ForceAverage_ActiveTime() : CMOPAM(9043, AM_UPDATE_STROKE, 1) {}
CMOPAM_ForceYaxisDisipation::CMOPAM_ForceYaxisDisipation() : CMOPAM(9046, AM_UPDATE_STROKE, 2) {}
// The two TimeTo classes pass 1, and the AngleTo and LengthTo classes that follow pass 2.
CMOPAM_TimeToForcePeak::CMOPAM_TimeToForcePeak() : CMOPAM(9059, AM_UPDATE_STROKE, 1) {}
CMOPAM_TimeToPositiveAccel::CMOPAM_TimeToPositiveAccel() : CMOPAM(9060, AM_UPDATE_STROKE, 1) {}
CMOPAM_AngleToPositiveAccel::CMOPAM_AngleToPositiveAccel() : CMOPAM(9062, AM_UPDATE_STROKE, 2) {}
CMOPAM_LengthToForcePeak::CMOPAM_LengthToForcePeak() : CMOPAM(9063, AM_UPDATE_STROKE, 2) {}
// The next constructor jumps to 9071 because 9068, 9069 and 9070 belong to CMOPAM_Velocity_Bike,
// CMOPAM_VelocityAVR and CMOPAM_VelocityAVR_Bike, which do their own calculation.
CMOPAM_Velocity::CMOPAM_Velocity() : CMOPAM(9067, AM_UPDATE_STROKE, 1) {}
CMOPAM_VelocityPeak::CMOPAM_VelocityPeak() : CMOPAM(9071, AM_UPDATE_STROKE, 1) {}
CMOPAM_VelocityMin::CMOPAM_VelocityMin() : CMOPAM(9072, AM_UPDATE_STROKE, 1) {}
CMOPAM_VelPeak_VelMin::CMOPAM_VelPeak_VelMin() : CMOPAM(9073, AM_UPDATE_STROKE, 1) {}
CMOPAM_VelAVR_VelPeak::CMOPAM_VelAVR_VelPeak() : CMOPAM(9074, AM_UPDATE_STROKE, 1) {}
// From here the ids run without a gap up to 9089, but the third argument changes on the way: 1 up
// to 9085, 2 for 9086 to 9088, and 1 again for 9089.
CMOPAM_Angle::CMOPAM_Angle() : CMOPAM(9079, AM_UPDATE_STROKE, 1) {}
CMOPAM_Release::CMOPAM_Release() : CMOPAM(9080, AM_UPDATE_STROKE, 1) {}
CMOPAM_Catch::CMOPAM_Catch() : CMOPAM(9081, AM_UPDATE_STROKE, 1) {}
CMOPAM_AccelAverage::CMOPAM_AccelAverage() : CMOPAM(9082, AM_UPDATE_STROKE, 1) {}
CMOPAM_AccelPeak::CMOPAM_AccelPeak() : CMOPAM(9083, AM_UPDATE_STROKE, 1) {}
CMOPAM_AccelNegPeak::CMOPAM_AccelNegPeak() : CMOPAM(9084, AM_UPDATE_STROKE, 1) {}
CMOPAM_AccelNegTime::CMOPAM_AccelNegTime() : CMOPAM(9085, AM_UPDATE_STROKE, 1) {}
CMOPAM_CatchSlipDrive::CMOPAM_CatchSlipDrive() : CMOPAM(9086, AM_UPDATE_STROKE, 2) {}
CMOPAM_ReleaseSlipDrive::CMOPAM_ReleaseSlipDrive() : CMOPAM(9087, AM_UPDATE_STROKE, 2) {}
CMOPAM_AngleEffective::CMOPAM_AngleEffective() : CMOPAM(9088, AM_UPDATE_STROKE, 2) {}
CMOPAM_Fstr_Fpeak::CMOPAM_Fstr_Fpeak() : CMOPAM(9089, AM_UPDATE_STROKE, 1) {}
// Number 9090 is left out, and the four hand grip classes take 9091 to 9094.
CMOPAM_HandGripPath_Angle::CMOPAM_HandGripPath_Angle() : CMOPAM(9091, AM_UPDATE_STROKE, 1) {}
CMOPAM_HandGripPath_Length::CMOPAM_HandGripPath_Length() : CMOPAM(9092, AM_UPDATE_STROKE, 1) {}
CMOPAM_HandGripVelocity_Angle::CMOPAM_HandGripVelocity_Angle() : CMOPAM(9093, AM_UPDATE_STROKE, 1) {}
CMOPAM_HandGripVelocity_Length::CMOPAM_HandGripVelocity_Length() : CMOPAM(9094, AM_UPDATE_STROKE, 1) {}
// The ids resume at 9099 because the distance members of CMOPAM_SpeedEnergy.h hold 9095 to 9098.
// This class and the next pass 2, unlike the other Main classes.
CMOPAM_Main_ForcePerStroke::CMOPAM_Main_ForcePerStroke() : CMOPAM(9099, AM_UPDATE_STROKE, 2) {}
CMOPAM_Main_ForceAverage::CMOPAM_Main_ForceAverage() : CMOPAM(9100, AM_UPDATE_STROKE, 2) {}
// From here through CMOPAM_Main_WorkAverage_velocity the third argument is 4, a value no other
// class in this list passes.
CMOPAM_Main_ForcePerStroke_Xaxis::CMOPAM_Main_ForcePerStroke_Xaxis() : CMOPAM(9101, AM_UPDATE_STROKE, 4) {}
CMOPAM_Main_ForceAverage_Xaxis::CMOPAM_Main_ForceAverage_Xaxis() : CMOPAM(9102, AM_UPDATE_STROKE, 4) {}
CMOPAM_Main_PowerPerStroke_angle::CMOPAM_Main_PowerPerStroke_angle() : CMOPAM(9103, AM_UPDATE_STROKE, 4) {}
CMOPAM_Main_PowerPerStroke_length::CMOPAM_Main_PowerPerStroke_length() : CMOPAM(9104, AM_UPDATE_STROKE, 4) {}
CMOPAM_Main_PowerPerStroke_velocity::CMOPAM_Main_PowerPerStroke_velocity() : CMOPAM(9105, AM_UPDATE_STROKE, 4) {}
CMOPAM_Main_PowerAverage_angle::CMOPAM_Main_PowerAverage_angle() : CMOPAM(9106, AM_UPDATE_STROKE, 4) {}
CMOPAM_Main_PowerAverage_length::CMOPAM_Main_PowerAverage_length() : CMOPAM(9107, AM_UPDATE_STROKE, 4) {}
CMOPAM_Main_PowerAverage_velocity::CMOPAM_Main_PowerAverage_velocity() : CMOPAM(9108, AM_UPDATE_STROKE, 4) {}
// In the Main group the two Xaxis power classes come after all the other power classes, whereas in
// the group without Main each directly follows its angle class.
CMOPAM_Main_PowerPerStroke_Xaxis_angle::CMOPAM_Main_PowerPerStroke_Xaxis_angle() : CMOPAM(9109, AM_UPDATE_STROKE, 4) {}
CMOPAM_Main_PowerAverage_Xaxis_angle::CMOPAM_Main_PowerAverage_Xaxis_angle() : CMOPAM(9110, AM_UPDATE_STROKE, 4) {}
CMOPAM_Main_WorkPerStroke_angle::CMOPAM_Main_WorkPerStroke_angle() : CMOPAM(9111, AM_UPDATE_STROKE, 4) {}
CMOPAM_Main_WorkPerStroke_length::CMOPAM_Main_WorkPerStroke_length() : CMOPAM(9112, AM_UPDATE_STROKE, 4) {}
CMOPAM_Main_WorkPerStroke_velocity::CMOPAM_Main_WorkPerStroke_velocity() : CMOPAM(9113, AM_UPDATE_STROKE, 4) {}
CMOPAM_Main_WorkAverage_angle::CMOPAM_Main_WorkAverage_angle() : CMOPAM(9114, AM_UPDATE_STROKE, 4) {}
CMOPAM_Main_WorkAverage_length::CMOPAM_Main_WorkAverage_length() : CMOPAM(9115, AM_UPDATE_STROKE, 4) {}
CMOPAM_Main_WorkAverage_velocity::CMOPAM_Main_WorkAverage_velocity() : CMOPAM(9116, AM_UPDATE_STROKE, 4) {}
// The third argument returns to 2 and stays so to the end. The phase number gives the id within
// each group: 9116 plus the phase for force, so phase 3 is 9119, then 9119 plus the phase for
// percent and 9122 plus the phase for the test classes.
CMOPAM_StrokePhase1_Force_angle::CMOPAM_StrokePhase1_Force_angle() : CMOPAM(9117, AM_UPDATE_STROKE, 2) {}
CMOPAM_StrokePhase2_Force_angle::CMOPAM_StrokePhase2_Force_angle() : CMOPAM(9118, AM_UPDATE_STROKE, 2) {}
CMOPAM_StrokePhase3_Force_angle::CMOPAM_StrokePhase3_Force_angle() : CMOPAM(9119, AM_UPDATE_STROKE, 2) {}
CMOPAM_StrokePhase1_Percent_angle::CMOPAM_StrokePhase1_Percent_angle() : CMOPAM(9120, AM_UPDATE_STROKE, 2) {}
CMOPAM_StrokePhase2_Percent_angle::CMOPAM_StrokePhase2_Percent_angle() : CMOPAM(9121, AM_UPDATE_STROKE, 2) {}
CMOPAM_StrokePhase3_Percent_angle::CMOPAM_StrokePhase3_Percent_angle() : CMOPAM(9122, AM_UPDATE_STROKE, 2) {}
// The test classes have ids of their own, so they are distinct members beside the percent classes
// above. The list can't simply be continued after 9125, since 9126 and 9127 belong to the
// efficiency members and 9130 and 9131 to the pace members.
CMOPAM_StrokePhase1_Percent_angle_test::CMOPAM_StrokePhase1_Percent_angle_test() : CMOPAM(9123, AM_UPDATE_STROKE, 2) {}
CMOPAM_StrokePhase2_Percent_angle_test::CMOPAM_StrokePhase2_Percent_angle_test() : CMOPAM(9124, AM_UPDATE_STROKE, 2) {}
CMOPAM_StrokePhase3_Percent_angle_test::CMOPAM_StrokePhase3_Percent_angle_test() : CMOPAM(9125, AM_UPDATE_STROKE, 2) {}
