// Ids of the program's resources, shared by morvex.rc and the code.
#pragma once

// Strings
#define IDS_OLE_INIT_FAILED             100
// The strings are grouped by use and not by number: 30001 stands before 10014, and 10260 comes
// after 12810. Two names with the same number compile without a warning, so search the whole list
// for a number before giving it to a new string.
#define IDS_ALREADY_RUNNING             30001
// Windows keeps strings in blocks of sixteen: id 10014 is entry 14 of block 626, because 10014 /
// 16 is 625 with 14 left over and blocks count from 1. The ids are looked up apart from dialogs,
// bitmaps and controls, so only another string can clash with one.
#define IDS_ALL                         10014
#define IDS_ASK_CHANGE_DEVICE           10030
// The messages about files and threads that could not be handled sit close together in number but
// not in this list: 10156 to 10158 and 10160 are defined further down, with the exports and the
// device programming, while 10159 and 10161 are here.
#define IDS_WATCHDOG_THREAD_FAILED      10159
#define IDS_LOGCARD_WRONG               10302
#define IDS_SESSION_IN_PROGRESS         10439
#define IDS_OFFSETS_NOT_DEFINED         10354
#define IDS_BAD_DATA                    10622
#define IDS_DEVICE_BUSY                 10623
#define IDS_DEVICE_NOT_RESPONDING       10202
#define IDS_COULD_NOT_DELETE_FILE       10161
#define IDS_VERSION_INFO_NOT_VALID      10174
#define IDS_DELETING_FILE               10193
// Each clear question has a second form that also names the files: 10034 and 10035 for the
// personal database, 10036 and 10037 for the races. The two differ in what is lost, so a caller
// must pick the one that fits its command, ID_CLEAR_PERSONAL_DATABASE or
// ID_CLEAR_PERSONAL_DATABASE_FILES, and likewise for races.
#define IDS_ASK_CLEAR_PERSONALS         10034
#define IDS_ASK_CLEAR_PERSONALS_AND_FILES 10035
#define IDS_ASK_CLEAR_RACES             10036
#define IDS_ASK_CLEAR_RACES_AND_FILES   10037
#define IDS_ASK_COMPACT_PERSONAL_FILES  10040
#define IDS_ASK_COMPACT_RACE_FILES      10041
#define IDS_ASK_REFRESH_PERSONALS       10101
#define IDS_ASK_REFRESH_RACES           10102
#define IDS_COMPACTING_FILE             10149
#define IDS_IMPORT_PERSONAL_FILES_TITLE 10280
#define IDS_IMPORT_RACE_FILES_TITLE     10281
#define IDS_NO_ERRORS                   10331
#define IDS_PERSONAL_FILES_FILTER       10383
#define IDS_RACE_FILES_FILTER           10420
#define IDS_TEST_PERSONAL_FILE_TITLE    10492
#define IDS_TEST_RACE_FILE_TITLE        10495
#define IDS_PFL_PROPERTIES_TITLE        10382
#define IDS_RFL_PROPERTIES_TITLE        10419
#define IDS_FILE_DOESNT_EXIST           10257
#define IDS_FILE_SAME_DATA_EXISTS       10261
// The save question of the race documents, 10111, follows this one in number but stands with the
// race documents below, as do 10112 for the computer races and 10113 for the trainings in their
// own groups.
#define IDS_PFL_SAVE_CHANGES            10110
#define IDS_FILE_STILL_OPENED           10262
#define IDS_CFL_NOT_VALID_FILE          10339
#define IDS_PFL_NOT_VALID_FILE          10348
#define IDS_RFL_NOT_VALID_FILE          10349
// The parameters and the personals database each have a NOT_..._DB_FILE text and a
// VERSION_INFO_INVALID text here. The similar VERSION_INVALID names further down are other strings
// with other numbers, 10627 and 10630, so check the full name when using one.
#define IDS_NOT_PARAMETERS_DB_FILE      10343
#define IDS_PARAMETERS_DB_VERSION_INFO_INVALID 10368
#define IDS_NOT_PERSONALS_DB_FILE       10344
#define IDS_PERSONALS_DB_VERSION_INFO_INVALID 10378
#define IDS_ANALYSIS_TABLE_TOO_LARGE    10507
#define IDS_UNDEFINED                   10518
// The three failures of the parameters database are repeated for the personals database in the
// same order, three numbers higher: 10627 for an invalid parameters version becomes 10630 for
// personals. Keep both groups in step when a failure is added.
#define IDS_PARAMETERS_DB_NOT_OPENED    10626
#define IDS_PARAMETERS_DB_VERSION_INVALID 10627
#define IDS_PARAMETERS_DB_MISTAKE       10628
#define IDS_PERSONALS_DB_NOT_OPENED     10629
#define IDS_PERSONALS_DB_VERSION_INVALID 10630
#define IDS_PERSONALS_DB_MISTAKE        10631
// The live-session state a dashboard title shows, and its exit caption.
#define IDS_PERSON_DISCONNECTED         10214
// The texts of the session state are not numbered as a run: paused is 10605 and ended is 10437, so
// a state value cannot be added to a first id to find its text.
#define IDS_SESSION_PAUSED              10605
#define IDS_SESSION_ENDED               10437
#define IDS_EXIT                        10238
// The grid tables' column headers.
#define IDS_GRID_DATE                   10171
#define IDS_GRID_NAME                   10321
#define IDS_GRID_SESSION_DATE           10438
#define IDS_SOFTWAREPACKAGE_OLDFRAMEWORK 12100
// Standard, scientific and race are numbered in this order here, in the commands 2512 to 2514, in
// the main resources 3906 to 3908 and in the main toolbars 3902 to 3904. The working-mode pictures
// are the exception, with race first at 7470, so an index taken from these strings would choose
// the wrong picture there.
#define IDS_WORKINGMODE_STANDARD        12102
#define IDS_WORKINGMODE_SCIENTIFIC      12103
#define IDS_WORKINGMODE_RACE            12104
#define IDS_UNITS_METRIC                12110
#define IDS_UNITS_IMPERIAL              12111
// The three interval types follow each other as none, time and distance. The unit names directly
// before them end at 12111, so there is no room to put another type in front of none without
// renumbering.
#define IDS_WORKOUTINTERVALTYPE_NONE    12112
#define IDS_WORKOUTINTERVALTYPE_TIME    12113
#define IDS_WORKOUTINTERVALTYPE_DISTANCE 12114
// The window types of the person files and the race files run in the same order, monitor, recall,
// dialog and room pattern, five numbers apart: the PFL recall text is 12118 and the RFL one 12123.
#define IDS_WNDTYPE_PFL_MONITOR         12117
#define IDS_WNDTYPE_PFL_RECALL          12118
#define IDS_WNDTYPE_PFL_DIALOG          12119
#define IDS_WNDTYPE_PFL_ROOMPATTERN     12120
#define IDS_WNDTYPE_RFL_MONITOR         12122
#define IDS_WNDTYPE_RFL_RECALL          12123
#define IDS_WNDTYPE_RFL_DIALOG          12124
#define IDS_WNDTYPE_RFL_ROOMPATTERN     12125
#define IDS_ZONES_FAMILY_DAMAGED        14141
#define IDS_SPLITS_FAMILY_DAMAGED       14142
#define IDS_DASHBOARDS_NOT_STORED       14143
#define IDS_PFL_UNKNOWN_DEVICE          14160
#define IDS_PFL_PERIODE_SIGNAL_RANGE    14161
// A name that ends in _ACTION is the second half of a message and has the number after its first
// half: 14170 with 14171, 14172 with 14173, 14180 with 14181. The detector channel pair, 14192 and
// 14193, keeps the same rule although its first half ends in _RANGE.
#define IDS_PFL_SIGNAL_VALUES_DAMAGED   14170
#define IDS_PFL_SIGNAL_VALUES_DAMAGED_ACTION 14171
#define IDS_PFL_SIGNAL_COEFS_DAMAGED    14172
#define IDS_PFL_SIGNAL_COEFS_DAMAGED_ACTION 14173
#define IDS_PFL_SIGNAL_RATE_INVALID     14174
#define IDS_SM_STATISTIC_DATA_DAMAGED   14180
#define IDS_SM_STATISTIC_DATA_DAMAGED_ACTION 14181
#define IDS_TSM_TOTAL_DATA_DAMAGED      14182
#define IDS_TSM_TOTAL_DATA_DAMAGED_ACTION 14183
#define IDS_PFL_AM_COMPONENT_MISSING    14190
#define IDS_PFL_AM_NOT_LOADED           14191
#define IDS_PFL_DETECTOR_CHANNEL_RANGE  14192
#define IDS_PFL_DETECTOR_CHANNEL_ACTION 14193
#define IDS_PFL_AM_COMPONENTS_BAD       14194
// The unknown-key message exists once for person files and once for race files, 14195 and 14196.
// The numbers around them belong to person files, so the race text is easy to overlook when the
// wording of the other is changed.
#define IDS_PFL_AM_UNKNOWN_KEY          14195
#define IDS_RFL_AM_UNKNOWN_KEY          14196
#define IDS_PFL_FILE_KEPT               14197
#define IDS_PFL_NO_PAGE_FOR_DEVICE      14198
#define IDS_PFL_RIDES_CUT_OFF           14199
#define IDS_PFL_NOT_SAVED_DISK_FULL     14200
#define IDS_PFL_NOT_SAVED               14201
#define IDS_PFL_FILE_DAMAGED            14202
// The two colour groups carry on the block that the file type names begin with 25401 and 25402
// near the end of this list. The colours themselves start at 25450.
#define IDS_COLORSTYPE_OFW_RACE         25406
#define IDS_COLORSTYPE_PERSONS          25407
// The six race colours take 25450 to 25455 and the person colours follow without a gap. A seventh
// race colour therefore cannot simply be added behind the sixth, as 25456 is already the first
// person.
#define IDS_COLOR_OFW_RACE_BACKGROUND   25450
#define IDS_COLOR_OFW_RACE_SELECTED_BACKGROUND 25451
#define IDS_COLOR_OFW_RACE_DISTANCE_TEXT 25452
#define IDS_COLOR_OFW_RACE_SEMAPHORE_BACKGROUND 25453
#define IDS_COLOR_OFW_RACE_SEMAPHORE_TEXT_ON 25454
#define IDS_COLOR_OFW_RACE_SEMAPHORE_TEXT_OFF 25455
// The caption of person n is 25455 + n: person 1 is 25456, person 20 is 25475 and person 35 is
// 25490. The run has to stay unbroken for this sum to hold, and it ends at 35, so an index has to
// be checked against that before it is added.
#define IDS_COLOR_PERSON_1              25456
#define IDS_COLOR_PERSON_2              25457
#define IDS_COLOR_PERSON_3              25458
#define IDS_COLOR_PERSON_4              25459
#define IDS_COLOR_PERSON_5              25460
#define IDS_COLOR_PERSON_6              25461
#define IDS_COLOR_PERSON_7              25462
#define IDS_COLOR_PERSON_8              25463
#define IDS_COLOR_PERSON_9              25464
#define IDS_COLOR_PERSON_10             25465
#define IDS_COLOR_PERSON_11             25466
#define IDS_COLOR_PERSON_12             25467
#define IDS_COLOR_PERSON_13             25468
#define IDS_COLOR_PERSON_14             25469
#define IDS_COLOR_PERSON_15             25470
#define IDS_COLOR_PERSON_16             25471
#define IDS_COLOR_PERSON_17             25472
#define IDS_COLOR_PERSON_18             25473
#define IDS_COLOR_PERSON_19             25474
#define IDS_COLOR_PERSON_20             25475
#define IDS_COLOR_PERSON_21             25476
#define IDS_COLOR_PERSON_22             25477
#define IDS_COLOR_PERSON_23             25478
#define IDS_COLOR_PERSON_24             25479
#define IDS_COLOR_PERSON_25             25480
#define IDS_COLOR_PERSON_26             25481
#define IDS_COLOR_PERSON_27             25482
#define IDS_COLOR_PERSON_28             25483
#define IDS_COLOR_PERSON_29             25484
#define IDS_COLOR_PERSON_30             25485
#define IDS_COLOR_PERSON_31             25486
#define IDS_COLOR_PERSON_32             25487
#define IDS_COLOR_PERSON_33             25488
#define IDS_COLOR_PERSON_34             25489
#define IDS_COLOR_PERSON_35             25490
// Name, short name and description of a module share their last two digits: average speed is
// 12205, 12405 and 12805. The offsets are therefore 200 and 600 from the name, and a new module
// needs the same free number in all three groups.
#define IDS_RAM_TIME_NAME               12200
#define IDS_RAM_DISTANCE_NAME           12201
// For power, speed, cadence and work the STR text has the even number and the AVR text the odd one
// after it. Time and distance come before these pairs and heart rate, 12210, after them, each with
// a single number.
#define IDS_RAM_POWER_STR_NAME          12202
#define IDS_RAM_POWER_AVR_NAME          12203
#define IDS_RAM_SPEED_STR_NAME          12204
#define IDS_RAM_SPEED_AVR_NAME          12205
#define IDS_RAM_CADENCE_STR_NAME        12206
#define IDS_RAM_CADENCE_AVR_NAME        12207
#define IDS_RAM_WORK_STR_NAME           12208
#define IDS_RAM_WORK_AVR_NAME           12209
#define IDS_RAM_HR_NAME                 12210
// These texts are for display. The race report finds the time module by the type text RAM_TIME in
// the module itself, so changing a name or short name here does not affect the ranking.
#define IDS_RAM_TIME_SHORTNAME          12400
#define IDS_RAM_DISTANCE_SHORTNAME      12401
#define IDS_RAM_POWER_STR_SHORTNAME     12402
#define IDS_RAM_POWER_AVR_SHORTNAME     12403
#define IDS_RAM_SPEED_STR_SHORTNAME     12404
#define IDS_RAM_SPEED_AVR_SHORTNAME     12405
#define IDS_RAM_CADENCE_STR_SHORTNAME   12406
#define IDS_RAM_CADENCE_AVR_SHORTNAME   12407
#define IDS_RAM_WORK_STR_SHORTNAME      12408
#define IDS_RAM_WORK_AVR_SHORTNAME      12409
#define IDS_RAM_HR_SHORTNAME            12410
#define IDS_RAM_TIME_DESCRIPTION        12800
#define IDS_RAM_DISTANCE_DESCRIPTION    12801
#define IDS_RAM_POWER_STR_DESCRIPTION   12802
#define IDS_RAM_POWER_AVR_DESCRIPTION   12803
#define IDS_RAM_SPEED_STR_DESCRIPTION   12804
#define IDS_RAM_SPEED_AVR_DESCRIPTION   12805
#define IDS_RAM_CADENCE_STR_DESCRIPTION 12806
#define IDS_RAM_CADENCE_AVR_DESCRIPTION 12807
#define IDS_RAM_WORK_STR_DESCRIPTION    12808
#define IDS_RAM_WORK_AVR_DESCRIPTION    12809
#define IDS_RAM_HR_DESCRIPTION          12810
#define IDS_UPDATING_TABLE              10260

// The message and question boxes
#define IDD_MAI_INFO                    4032
// Dialog templates are looked up by their own resource type. A dialog may therefore have the same
// number as a string or a bitmap, but not the same as another dialog.
#define IDD_MY_FORM_VIEW                4034
#define IDD_MAI_QUESTION                4040

// The person-file bars (their controls are numbered in res/pfl_bars.rc)
#define IDD_PFL_BAR_INFO                4196
#define IDD_PFL_BAR_DISPLAY             4175
#define IDD_PFL_BAR_SESSIONS            4215
// These are ids of controls in the question box and not the answers of the Windows message box,
// where IDYES is 6 and IDNO is 7. Code that compares a result has to know which of the two sets it
// was given.
#define IDC_MAI_YES                     5009
// The two answers for all items stand between yes and no in number, 5022 and 5024, with 5023 not
// used by this group. Test each id by itself and not as a range.
#define IDC_MAI_YESTOALL                5022
#define IDC_MAI_NOTOALL                 5024
#define IDC_MAI_NO                      5025
#define IDC_MAI_TEXT                    7303

// The control panels, the trainings bar and the computer-race bar (their
// templates and pictures are in res/pfl_panel_bars.rc)
#define IDD_PFL_BAR_AMGRAPH_PULT        4150
// The bars have BAR before the page name and PULT behind it, while the pages shown in the side
// panels are named IDD_PFL_PULT_ and numbered from 4200 up. IDD_PFL_BAR_AMGRAPH_PULT is 4150 and
// IDD_PFL_PULT_AMGRAPH is 4203; the two are different templates.
#define IDD_PFL_BAR_AMXYPLOT_PULT       4151
#define IDD_PFL_BAR_AMSTAT_PULT         4152
#define IDD_PFL_BAR_COMPUTER_RACE       4169
#define IDD_PFL_BAR_REPORT_PULT         4199
#define IDD_PFL_BAR_POLAR_PULT          4211
#define IDD_PFL_BAR_SIGNALS_PULT        4216
#define IDD_PFL_BAR_TRAININGS           4217
#define IDD_PFL_BAR_XYPLOT_PULT         4220
// Previous and next page are 2002 and 2034, far apart. A message-map range over both would also
// take in the controls of other dialogs, such as 2022 and 2026, so they need an entry each.
#define IDC_PFL_PULT_PREV_PAGE          2002
#define IDC_PFL_PULT_NEXT_PAGE          2034
// Play 5068, pause 5070 and stop 5071 are the same numbers the session video player uses for its
// buttons. Control ids only have to differ within one parent window, so the trainings bar and the
// player do not disturb each other as long as they stay separate windows.
#define IDC_PFL_TRAININGS_PLAY          5068
#define IDC_PFL_TRAININGS_PAUSE         5070
#define IDC_PFL_BAR_STOP                5071
#define IDC_PFL_RACE_START              5208
#define IDC_PFL_TRAININGS_READOUT       8042
// 8141 is used for a text line in several windows: here, in the logger transfer, the TrainingPeaks
// dialog, the coefficient upload and the text exports. Code shared between them can address the
// line by one number, but a window that combines two of them would need a new id.
#define IDC_PFL_TRAININGS_TEXT          8141
#define IDC_PFL_RACE_CLOCK              8096
#define IDC_PFL_RACE_COMPUTER_DISTANCE  8157
#define IDC_PFL_RACE_RIDER_DISTANCE     8158
#define IDC_PFL_RACE_CHOICE             7615
#define IDB_RACE_COMPUTER               7114
#define IDB_RACE_RIDER                  7115
#define IDB_RACE_TILE                   7123

// Images
#define IDR_LOGO_PNG                    2375
// The push button's design-preview picture (PNG, drawn by icongen).
#define IDR_PUSHPIN_PNG                 2387
// The device tiles' bike pictures (PNG, res/images/draw_bike_pictures.py),
// the ids the device-type table names per look.
#define IDR_BIKE_A_NORMAL_PNG           2294
// For inactive, ready, assigned and fault the bike A picture is five above that of bike B: 2301
// against 2296, 2305 against 2300. The normal pictures break the pattern with 2294 for A and 2295
// for B, so the id of a look has to be named and not calculated.
#define IDR_BIKE_A_INACTIVE_PNG         2301
#define IDR_BIKE_A_READY_PNG            2302
#define IDR_BIKE_A_ASSIGNED_PNG         2304
#define IDR_BIKE_A_FAULT_PNG            2305
#define IDR_BIKE_B_NORMAL_PNG           2295
#define IDR_BIKE_B_INACTIVE_PNG         2296
#define IDR_BIKE_B_READY_PNG            2297
#define IDR_BIKE_B_ASSIGNED_PNG         2299
#define IDR_BIKE_B_FAULT_PNG            2300

// Parameter-graph types: the pictures of the graph editor's type list
#define IDB_AMGRAPH_TYPE_LINE           7129
// Line and bar, 7129 and 7130, follow directly on the XY-plot type pictures 7124 to 7128 defined
// further down. Neither group can grow in its place: a new type picture of either kind needs a
// number outside this run.
#define IDB_AMGRAPH_TYPE_BAR            7130

// The application shell
#define IDR_MAINFRAME                   3700
// The main resources of a working mode and its toolbar are four numbers apart: standard is 3906
// with toolbar 3902, scientific 3907 with 3903 and race 3908 with 3904. A new mode cannot extend
// the toolbars upwards, since 3905 is the last number before the main resources begin.
#define IDR_MAIN_STANDARD               3906
#define IDR_MAIN_SCIENTIFIC             3907
#define IDR_MAIN_RACE                   3908
// The context resources run the other way round from the main ones, scientific 3813 before
// standard 3814, and there is no race entry in this group. An index that fits IDR_MAIN_STANDARD
// must not be used here.
#define IDR_CONTEXT_SCIENTIFIC          3813
#define IDR_CONTEXT_STANDARD            3814
#define IDR_TOOLBAR_MAIN_STANDARD       3902
#define IDR_TOOLBAR_MAIN_SCIENTIFIC     3903
#define IDR_TOOLBAR_MAIN_RACE           3904
#define IDR_TOOLBAR_SESSIONS            3801
#define IDR_TOOLBAR_INTERVALS           3802
// The accelerator tables share their numbers with IDS_MONITOR_DOCUMENT, 3825, and
// IDS_RECALL_DOCUMENT, 3837. An MFC document template takes a single id and loads the string, the
// menu and the accelerators under it, so changing one of the two names alone would separate them.
#define IDR_ACCEL_MONITOR_SCIENTIFIC    3825
#define IDR_ACCEL_RECALL_SCIENTIFIC     3837
#define IDD_ABOUTBOX                    4001
// 2001 is also the background picture in the first-start wizard and in both start-up intros. Each
// is a window of its own, so the shared number is no conflict.
#define IDC_ABOUT_PICTURE               2001
// The button has its own number and is not IDOK, which is 1. Pressing it therefore does not run
// the standard OnOK of a dialog; a handler for 5255 has to close the box. The Enter key, on the
// other hand, still sends IDOK when no default button is set.
#define IDC_ABOUT_OK                    5255
#define IDC_ABOUT_WEB                   5000
#define IDC_ABOUT_VERSION               5256
// The highlighted picture of each button follows the normal one: 2319 and 2320 for OK, 2321 and
// 2322 for the web button. Number 2318 after the background is not used by this group.
#define IDB_ABOUT_BACKGROUND            2317
#define IDB_ABOUT_OK                    2319
#define IDB_ABOUT_OK_HOT                2320
#define IDB_ABOUT_WEB                   2321
#define IDB_ABOUT_WEB_HOT               2322
#define IDB_SHARED_BITMAP               7039
#define IDB_TREE_TABS                   7040
#define IDB_TREE_MORVEX                 7041
#define IDB_TREE_RACE_DIRECTORIES       7042
#define IDB_TREE_PERSONAL_DIRECTORIES   7044
#define IDB_TREE_TABLES                 7046
#define IDB_TREE_ACTIVITY_DIRECTORIES   7319
// These child windows are numbered from 1, and 1 and 2 are also IDOK and IDCANCEL. In a dialog the
// Enter and Escape keys send commands with just these values, so the tabs and the first tree would
// be confused with them if they were placed in one.
#define IDC_MAIN_TREE_TABS              1
#define IDC_TREE_MORVEX                 2
#define IDC_TREE_PERSONAL_DIRECTORIES   3
#define IDC_TREE_RACE_DIRECTORIES       4
// The activity tree has the same number as the race tree, 4. A lookup by id under one parent finds
// only one of them, so code that has to tell the two apart cannot do it by this number.
#define IDC_TREE_ACTIVITY_DIRECTORIES   4
#define IDC_TREE_TABLES                 5
// The bar that holds the trees has a window id far above the dialog controls. A frame finds its
// docked bars by such an id, which is also what a saved bar layout refers to in MFC, so it should
// not be changed lightly.
#define IDW_MAIN_TREE_BAR               11529

// Commands of the main frame
#define ID_DEVICE_LIST                  2500
// The commands from 2500 up are numbered together with those of the comment editor, 2521 to 2524,
// and the calibration, 2528 to 2532 and 2535 to 2537, which are defined in their own groups below.
// ID_TREE_PROPERTIES continues with 2538, so the apparent gap after ID_SETUP is largely taken.
#define ID_SENSORS_CALIBRATION          2501
#define ID_COMPANY_CALIBRATION          2502
#define ID_VIEW_PROPERTIES_BAR          2503
#define ID_VIEW_TREE_BAR                2504
#define ID_VIEW_ANALYSES_BAR            2505
#define ID_VIEW_MAIN_TOOLBAR            2506
#define ID_TRANSFER_DATA                2507
#define ID_REMOTE                       2508
#define ID_FULL_SCREEN                  2509
#define ID_SENSORS_CHECK                2510
// The three mode commands are consecutive, so one range handler can serve them and take the mode
// as the id minus 2512: 0 for standard, 1 for scientific, 2 for race.
#define ID_WORKINGMODE_STANDARD         2512
#define ID_WORKINGMODE_SCIENTIFIC       2513
#define ID_WORKINGMODE_RACE             2514
// The recall report page has its own handler for this command, and that handler does nothing.
// While the report is the active view the command therefore ends there and does not reach the
// frame.
#define ID_SETUP                        2520
#define ID_TREE_PROPERTIES              2538
#define ID_UPDATE_FIRMWARE              2539
// Many person-file commands have a race counterpart 250 numbers higher: properties 2758 and 3008,
// clearing 2760 and 3010, refreshing 2764 and 3014, testing 2765 and 3015. The numbers 2755 to
// 2757 and 2762 that seem free here belong to the find dialog of the personal files below.
#define ID_PFL_MONITOR                  2751
#define ID_PFL_OPEN_DATABASE            2752
#define ID_PFL_OPEN_DIRECT              2753
#define ID_PFL_PROPERTIES               2758
#define ID_DATABASE_PROPERTIES          2759
#define ID_CLEAR_PERSONAL_DATABASE      2760
#define ID_CLEAR_PERSONAL_DATABASE_FILES 2761
#define ID_IMPORT_PERSONAL_FILES        2763
#define ID_REFRESH_PERSONAL_DATABASE    2764
#define ID_TEST_PERSONAL_FILE           2765
#define ID_TEST_PERSONAL_FILES          2766
// Compacting does not follow the step of 250 used by its neighbours: 2767 here stands against 3018
// for the races, because 3017 is the compact command of the race find dialog. The find dialog of
// the personal files has 2769 for the same purpose.
#define ID_COMPACT_PERSONAL_FILES       2767
#define ID_EDIT_TRAININGS               2770
#define ID_EDIT_COMPUTER_RACES          2771
#define ID_PFL_SAVE                     2774
#define ID_PFL_SAVE_ALL                 2775
#define ID_PFL_COMMENT                  2791
// Strings for the command prompts of the side panels lie close to these commands: 2881 to 2885
// before them and 2892 to 2896 after. MFC shows the string with a command's own number in the
// status bar, so a new command in this area must not take a number whose string describes
// something else.
#define ID_MOVE_SIGNALS                 2888
#define ID_GOTO_DIALOG                  2889
#define ID_SET_ZERO                     2890
// Connecting and disconnecting are 2903 and 2904, directly before the XY-plot prompts that begin
// with 2906. The video list's commands come after those, from 2914.
#define ID_CONNECT_MONITORING           2903
#define ID_DISCONNECT_MONITORING        2904
// The race commands start at 3000. Numbers 3005 to 3007, 3012 and 3017 between them are defined
// with the race find dialog, so this group alone does not show which numbers are taken.
#define ID_RACE                         3000
#define ID_RACE_MENU                    3001
#define ID_RACE_OPEN_DATABASE           3002
#define ID_RACE_BASIC_DATA              3003
#define ID_RFL_PROPERTIES               3008
#define ID_RACE_DATABASE_PROPERTIES     3009
#define ID_CLEAR_RACE_DATABASE          3010
#define ID_CLEAR_RACE_DATABASE_FILES    3011
#define ID_IMPORT_RACE_FILES            3013
#define ID_REFRESH_RACE_DATABASE        3014
#define ID_TEST_RACE_FILE               3015
#define ID_TEST_RACE_FILES              3016
// The race report view uses 3034, 3035, 3039 and 3040 directly as numbers in its own source:
// comment, save, refresh and the report panel. Treat them as taken when a race command is added
// after 3018.
#define ID_COMPACT_RACE_FILES           3018
#define ID_EDIT_WORKOUTS                3613
#define ID_UPLOAD_COEFFICIENTS          3617

// Strings of the shell
#define IDS_PERSONAL_FILES_DIR_INVALID  10381
#define IDS_RACE_FILES_DIR_INVALID      10418
#define IDS_DEFINE_CURRENT_DEVICE       10180
// There are two messages for the total memory, too low at 10314 and low at 10395, and one for the
// free memory at 10313. The numbers do not follow the severity, so choose by name.
#define IDS_TOTAL_MEMORY_TOO_LOW        10314
#define IDS_TOTAL_MEMORY_LOW            10395
#define IDS_FREE_MEMORY_LOW             10313
#define IDS_PROCESSOR_TOO_SLOW          10315
#define IDS_NO_TRANSFER_CAPABILITY      10336
#define IDS_SESSIONS_SOURCE_INVALID     10632
#define IDS_OPEN_FILES_LIMIT            10298
#define IDS_OS_NOT_SUPPORTED            10365
#define IDS_OPEN_PERSONAL_FILE_TITLE    10360
// The two document strings have the numbers of the accelerator tables for monitor and recall. For
// a document template MFC expects a string of parts separated by line breaks under this id, with
// the window title first, so the text cannot be reworded like an ordinary message.
#define IDS_MONITOR_DOCUMENT            3825
#define IDS_RECALL_DOCUMENT             3837

// Captions of the control types; the id is the control type id
// (model/ControlTypeList.cpp)
#define IDS_CTRL_ANIMMENU               13101
// The captions are alphabetical from 13101 to 13140. Since the number is also the control type
// itself, a new type must not be sorted into its alphabetical place: that would shift the type of
// all controls behind it. It goes to the end instead.
#define IDS_CTRL_ANIMTOOLBAR            13102
#define IDS_CTRL_AUTOHIDEBAR            13103
#define IDS_CTRL_BIGCALENDAR            13104
#define IDS_CTRL_BUTTON                 13105
#define IDS_CTRL_CALENDAR               13106
#define IDS_CTRL_CHECKBOX               13107
#define IDS_CTRL_CLOCK                  13108
#define IDS_CTRL_COLOREDIT              13109
#define IDS_CTRL_COLORPICKER            13110
#define IDS_CTRL_COMBOBOX               13111
#define IDS_CTRL_DATEEDIT               13112
#define IDS_CTRL_DEVICE                 13113
#define IDS_CTRL_DIGITAL                13114
#define IDS_CTRL_EDIT                   13115
#define IDS_CTRL_GAUGE                  13116
#define IDS_CTRL_GRAPH                  13117
#define IDS_CTRL_GRID                   13118
#define IDS_CTRL_LIST                   13119
#define IDS_CTRL_MENU                   13120
#define IDS_CTRL_PANEL                  13121
#define IDS_CTRL_PLAYER                 13122
#define IDS_CTRL_POLAR                  13123
#define IDS_CTRL_PROGRESSBAR            13124
#define IDS_CTRL_RACEFIELD              13125
#define IDS_CTRL_RACETRACK              13126
#define IDS_CTRL_RADIOTOOLBAR           13127
#define IDS_CTRL_RICHEDIT               13128
#define IDS_CTRL_SCOREBOARD             13129
#define IDS_CTRL_SCROLLBAR              13130
#define IDS_CTRL_SLIDER                 13131
#define IDS_CTRL_SPINNER                13132
#define IDS_CTRL_SPLITTER               13133
#define IDS_CTRL_STATIC                 13134
#define IDS_CTRL_TAB                    13135
#define IDS_CTRL_TIMESLIDER             13136
#define IDS_CTRL_TOOLTIP                13137
#define IDS_CTRL_TRAININGCALENDAR       13138
#define IDS_CTRL_TREE                   13139
#define IDS_CTRL_VUMETER                13140
// From here on the types are appended in the order they got their numbers, 13141 to 13144, and the
// alphabetical order no longer holds. The next free number is 13145, with five left before the
// grid's check-box strings at 13150.
#define IDS_CTRL_COLOREDITPICKER        13141
#define IDS_CTRL_COMBOLIST              13142
#define IDS_CTRL_GRIDCOLORPICKER        13143
#define IDS_CTRL_GCLIST                 13144
// The dialog grids' own check-box cell type: its name and identifier.
#define IDS_GRID_CHECKBOX_NAME          13150
// The name and the identifier are plain strings outside the run of control types, which ends at
// 13144. A loop over the control types must stop there and not run on to these.
#define IDS_GRID_CHECKBOX_GUID          13151

// The riders' pictures of the race controls (PNG, drawn by icongen): three
// pedalling frames and a fourth; pure red takes the rider's colour.
#define IDR_RIDER_PEDAL1_PNG            723
// The first three frames are consecutive, so frame i from 0 to 2 is 723 + i. The fourth picture is
// 767 and not 726, so it has to be chosen by name and the sum must not be used with i = 3.
#define IDR_RIDER_PEDAL2_PNG            724
#define IDR_RIDER_PEDAL3_PNG            725
#define IDR_RIDER_FOURTH_PNG            767
// The race track's hit-test mask: the riders' silhouette at 80 x 76.
#define IDR_RIDER_MASK_PNG              768

// The check box's pictures (PNG, drawn by icongen): an empty box and a
// crossed box, 16 x 16.
#define IDR_CHECKBOX_CHECKED_PNG        2265
// These two pictures are loaded by their ids as PNG resources, not as bitmaps. That is why they
// are named IDR_ and not IDB_: the standard bitmap loading functions search another resource type
// and would not find them.
#define IDR_CHECKBOX_UNCHECKED_PNG      2266

// The menu's pictures (PNG, drawn by icongen): the check mark of its check
// and radio items and the arrow of its submenu items, 16 x 16.
#define IDR_MENU_CHECK_PNG              2377
#define IDR_MENU_ARROW_PNG              2378

// The dashboard tree's expander glyphs (PNG, drawn by icongen): pointing
// right when collapsed, down when expanded; filled normal, outlined hot.
#define IDR_TREE_COLLAPSED_OUTLINED_PNG 2425
// The four glyphs can be counted from 2425: add 2 when expanded and 1 when filled. Expanded and
// filled gives 2425 + 2 + 1 = 2428. Whoever replaces a picture has to keep this order of state
// first and style second.
#define IDR_TREE_COLLAPSED_FILLED_PNG   2426
#define IDR_TREE_EXPANDED_OUTLINED_PNG  2427
#define IDR_TREE_EXPANDED_FILLED_PNG    2428

// The tab strip's design-preview icons (PNG, drawn by icongen), 32 x 32.
#define IDR_TAB_SAMPLE_FLAG_PNG         2380
// The heart, 2254, is not in line with the other sample icons, which are 2380, 2381 and 2382. The
// icons of the preview therefore have to be listed one by one.
#define IDR_TAB_SAMPLE_HEART_PNG        2254
#define IDR_TAB_SAMPLE_STOPWATCH_PNG    2381
#define IDR_TAB_SAMPLE_WHEEL_PNG        2382

// The dashboard grid's check mark (PNG, drawn by icongen), 16 x 16.
#define IDR_GRID_CHECK_PNG              2271

// The dashboard grid's drag picture (its row and column drags; PNG, drawn
// by icongen), 24 x 24, and its design preview's corner picture: the down
// triangle the auto-hide bar's menu shows too.
#define IDR_GRID_DRAG_PNG               2313
// The corner picture follows directly on the tree's glyphs, 2425 to 2428, but is no part of them.
// Code that counts through the glyphs has to stop at 2428, or it would show this triangle.
#define IDR_GRID_CORNER_PNG             2429
// The stroke table's title picture in detail mode (PNG, drawn by
// icongen), 16 x 16; the summary row shows the corner picture.
#define IDR_GRID_DETAIL_PNG             2458

// The auto-hide bar's unpinned pin (PNG, drawn by icongen), 24 x 24; the
// grid's and the tooltip's design previews show it as their sample picture.
#define IDR_UNPINNED_PNG                2437
// This is a second name for the same picture and not a copy. Replacing the pin changes the
// previews too; a sample picture of its own would need its own number and resource entry.
#define IDR_SAMPLE_PNG                  IDR_UNPINNED_PNG

// The session time slider's command icons (32 x 32) and its cursor below a
// horizontal axis (12 x 8) and beside a vertical one (8 x 12), drawn by
// icongen.
#define IDR_TIMESLIDER_PREVIOUS_PNG     2430
// Previous, show and next are 2430 to 2432, and the two cursors follow with 2433 and 2434. The
// cursors have different shapes, 12 x 8 and 8 x 12, so exchanging their numbers would distort or
// misplace the marker on the axis.
#define IDR_TIMESLIDER_SHOW_PNG         2431
#define IDR_TIMESLIDER_NEXT_PNG         2432
#define IDR_TIMESLIDER_CURSOR_PNG       2433
#define IDR_TIMESLIDER_CURSOR_V_PNG     2434

// The calendars' file-type pictures (16 x 16), drawn by icongen: activity,
// race and personal files.
#define IDR_FILETYPE_AFL_PNG            2421
// The pictures are in the order activity, race, personal, while the display names further down
// have personal first, 25401, and race second, 25402. One index cannot serve both sets.
#define IDR_FILETYPE_RFL_PNG            2422
#define IDR_FILETYPE_PFL_PNG            2423
// A day of several files (14 x 12).
#define IDR_CAL_DAY_FILES_PNG           2424

// Pictures of the XY-plot layout types (the plot editor's type list).
#define IDB_XYPLOT_TYPE_1X1             7124
// The layouts run from 1X1 to 2X2 and end with 3D at 7128. The next number already belongs to the
// graph types, as IDB_AMGRAPH_TYPE_LINE is 7129.
#define IDB_XYPLOT_TYPE_1X2             7125
#define IDB_XYPLOT_TYPE_2X1             7126
#define IDB_XYPLOT_TYPE_2X2             7127
#define IDB_XYPLOT_TYPE_3D              7128

// The errors list and the wait box (their controls in res/mai_dialogs.rc)
#define IDD_MAI_ERRORS                  4024
// The modeless information box has a template of its own, 5195, besides the modal one, 4032. A
// modeless dialog must be closed with DestroyWindow and not with EndDialog, so the two cannot
// simply replace each other in the code.
#define IDD_MAI_INFO_MODELESS           5195
// The source and type filters each consist of an ALL control and a separate list, 5051 with 7610
// for the type and 5052 with 7601 for the source. Watch the order: the ALL control of the type
// comes first here, but its list comes second.
#define IDC_MAI_ERRORS_TYPE_ALL         5051
#define IDC_MAI_ERRORS_SOURCE_ALL       5052
#define IDC_MAI_ERRORS_PRINT            5053
#define IDC_MAI_ERRORS_PREVIEW          5054
#define IDC_MAI_ERRORS_SOURCE           7601
#define IDC_MAI_ERRORS_TYPE             7610
// 8400 is the usual number for the grid of a dialog with a single grid and returns in many groups
// below. Dialogs with more grids use other numbers in the 8400s for them, such as 8406 and 8407 in
// the person basic data.
#define IDC_MAI_ERRORS_GRID             8400
#define IDC_MAI_PROGRESS                2150
// Singular and plural are separate strings, so the caller chooses by the count. The numbers are
// not alike in both pairs: 10234 and 10237 for errors, but 10530 and 10531 for warnings.
#define IDS_ERROR                       10234
#define IDS_ERRORS                      10237
#define IDS_WARNING                     10530
#define IDS_WARNINGS                    10531

// The first-start wizard, its pictures and step bitmaps (res/initialization.rc)
#define IDD_MAI_INITIALIZATION          4030
#define IDC_INIT_BACKGROUND             2001
// The three step controls are consecutive, so the control of step n is 1962 + n: step 1 is 1963
// and step 3 is 1965. The pictures for these steps do not follow such a rule.
#define IDC_INIT_STEP1                  1963
#define IDC_INIT_STEP2                  1964
#define IDC_INIT_STEP3                  1965
// Back and next are 1932 and 1979. The number directly after back, 1933, is the close button of
// the transfer-finished dialogs, and the numbers before next are the wizard's own texts and
// progress controls.
#define IDC_INIT_BACK                   1932
#define IDC_INIT_NEXT                   1979
#define IDC_INIT_STEP_TEXT              1974
#define IDC_INIT_PROGRESS_TEXT          1975
#define IDC_INIT_PROGRESS               1976
#define IDC_INIT_WORKINGMODE_TITLE      1977
#define IDC_INIT_LANGUAGE_TITLE         1978
#define IDC_INIT_LANGUAGES              8427
#define IDC_INIT_WORKINGMODES           8428
// The wizard's picture (PNG, drawn by icongen).
#define IDR_INIT_PICTURE_PNG            2323
// The step, Back and Next bitmaps (drawn by icongen): a step is idle,
// hovered, current or done; Back is off in the first two steps.
#define IDB_INIT_STEP1                  7292
// The step pictures follow no common formula. Step 2 has its hot picture before the normal one,
// 7293 and 7294, step 3 has it after, 7296 and 7297, and the current pictures count down from step
// 1 at 7312 to step 3 at 7310. Only step 1 has a done picture here and it has no hot one.
#define IDB_INIT_STEP2_HOT              7293
#define IDB_INIT_STEP2                  7294
#define IDB_INIT_STEP3                  7296
#define IDB_INIT_STEP3_HOT              7297
#define IDB_INIT_STEP1_DONE             7305
#define IDB_INIT_STEP3_CURRENT          7310
#define IDB_INIT_STEP2_CURRENT          7311
#define IDB_INIT_STEP1_CURRENT          7312
// Hot is above the normal picture for next, 7313 and 7316, but below it for back, 7315 and 7314.
// Only back has an off picture.
#define IDB_INIT_NEXT                   7313
#define IDB_INIT_BACK_HOT               7314
#define IDB_INIT_BACK                   7315
#define IDB_INIT_NEXT_HOT               7316
#define IDB_INIT_BACK_OFF               7317
// The languages' flags and the working modes' pictures of the choice
// lists (drawn by icongen); the ids are those the configuration's tables
// give each language and mode.
#define IDB_FLAG_ENGLISH                7411
#define IDB_FLAG_FRENCH                 7412
#define IDB_FLAG_GERMAN                 7413
#define IDB_FLAG_SERBIAN                7414
#define IDB_FLAG_SPANISH                7415
#define IDB_FLAG_DUTCH                  7416
#define IDB_FLAG_FINNISH                7417
// The race picture comes first here, 7470, then standard and scientific. The mode strings and
// commands begin with standard, so the picture of a mode must come from the configuration's table
// or a name and not from its position.
#define IDB_WORKINGMODE_RACE            7470
#define IDB_WORKINGMODE_STANDARD        7471
#define IDB_WORKINGMODE_SCIENTIFIC      7472
// These two prompts have the smallest string numbers in the list, 7 and 8. That they equal the
// Windows values of IDNO and IDCLOSE does not matter, because strings are never looked up as
// controls.
#define IDS_INIT_DEFINE_LANGUAGE        7
#define IDS_INIT_DEFINE_WORKINGMODE     8
#define IDS_INIT_UPDATING_PARAMETERS    10480
// The updating texts exist for a run of three steps and for one of two. For each database the
// shorter run has the next number: personals 10481 and 10482, races 10483 and 10484. Both texts of
// one run have to be taken from the same column, or the step counts shown would not agree.
#define IDS_INIT_UPDATING_PERSONALS_OF3 10481
#define IDS_INIT_UPDATING_PERSONALS_OF2 10482
#define IDS_INIT_UPDATING_RACES_OF3     10483
#define IDS_INIT_UPDATING_RACES_OF2     10484

// The device autodetection and the device pictures (res/device_detect.rc)
#define IDD_MAI_DEVICE_AUTODETECT       4022
// 8025 is the status line here and the label of the comment field in several editors below. It is
// only meaningful together with the dialog it is used in.
#define IDC_MAI_DETECT_STATUS           8025
#define IDC_MAI_DETECT_GRID             8400
#define IDC_MAI_DETECT_NO_DEVICES       8313
#define IDC_MAI_DETECT_REFRESH          5233
// The pictures of the two models are 7075 and 7284, with no relation between the numbers. A third
// model needs an entry of its own wherever the model is chosen, as there is no base to count from.
#define IDB_DEVICE_MODEL_A              7075
#define IDB_DEVICE_MODEL_B              7284
#define IDS_CONNECTING_TO_DEVICE        10153
#define IDS_DETECTED_DEVICE             10195
#define IDS_NO_RESPONCE                 10334

// The model-A logger transfer, its pages and the transfer-finished dialogs
// (res/mai_transfer.rc)
#define IDD_MAI_TRANSFER                4078
// The transfer dialog has a place for its page, IDC_MAI_TR_PAGE_AREA, and the page is a separate
// template, 5172. Controls of the page are children of the page window, so GetDlgItem on the outer
// dialog does not find them.
#define IDD_MAI_TRANSFER_PAGE           5172
#define IDC_MAI_TR_SEPARATE_FILES       2151
// For the pictures of the legend, with is 1935 and without is 1934, while for their texts with is
// 8307 and without is 8308. Counting both in the same direction would put the texts beside the
// wrong pictures.
#define IDC_MAI_TR_LEGEND_WITH          1935
#define IDC_MAI_TR_LEGEND_WITH_TEXT     8307
#define IDC_MAI_TR_LEGEND_WITHOUT       1934
#define IDC_MAI_TR_LEGEND_WITHOUT_TEXT  8308
#define IDC_MAI_TR_SESSIONS_LABEL       8130
#define IDC_MAI_TR_GRID                 8400
#define IDC_MAI_TR_EMPTY                8039
#define IDC_MAI_TR_UPDATE               5010
#define IDC_MAI_TR_DELETE_ALL           5013
#define IDC_MAI_TR_STATUS               8141
#define IDC_MAI_TR_PROGRESS             1111
#define IDC_MAI_TR_START                5108
// The autodetect button of the transfer is 5007. The device programming, the coefficient upload
// and the remote control have 5005 for theirs, so a shared handler for 5005 does not cover this
// dialog.
#define IDC_MAI_TR_AUTODETECT           5007
#define IDC_MAI_TR_OPEN                 5017
#define IDC_MAI_TR_PAGE_AREA            1007
// Two templates, 5170 and 5201, stand above one set of control ids. Renumbering a control here
// therefore affects both, and a control that only one of them has must be checked for null before
// it is used in common code.
#define IDD_MAI_TRANSFER_FINISHED       5170
#define IDD_MAI_TRANSFER_B_FINISHED     5201
#define IDC_MAI_TF_TITLE                8314
#define IDC_MAI_TF_GRID                 8400
// For each action there is a text in the 5570s beside the button: 5575 with 5017, 5579 with 5018
// and 5577 with 1933. When an action is hidden or disabled, both numbers have to be dealt with.
#define IDC_MAI_TF_OPEN_TEXT            5575
#define IDC_MAI_TF_OPEN                 5017
#define IDC_MAI_TF_LINE1                8130
#define IDC_MAI_TF_SEND_TEXT            5579
#define IDC_MAI_TF_SEND                 5018
#define IDC_MAI_TF_LINE2                8131
#define IDC_MAI_TF_CLOSE_TEXT           5577
#define IDC_MAI_TF_CLOSE                1933
// The session table's row pictures, with and without biomechanical data:
// the row-state pictures 1 and 5 (drawn by icongen).
#define IDB_TRANSFER_WITH_BIOMECHANICS  7258
#define IDB_TRANSFER_WITHOUT_BIOMECHANICS 7252
#define IDS_DEVICE_IS_EMPTY             10204
#define IDS_NO_BIOMECHANICAL_DATA       10327
#define IDS_NOT_SAME_DEVICE             10442
#define IDS_STOP_TRANSFER               10485
#define IDS_START_TRANSFER              10478
#define IDS_TRANSFER_CAPTION            10513
#define IDS_TRANSFER_OF_SESSION         10514
// The transfer texts are in two places of the number range: this one is 10169, and the following
// three are 10927 to 10929. Those continue the chart's menu texts, which end at 10926.
#define IDS_TRANSFER_CANCELED           10169
#define IDS_TRANSFER_NO_ANSWER          10927
#define IDS_TRANSFER_BEYOND_ROWS        10928
#define IDS_TRANSFER_RAW_FORCE          10929

// The PWX export and upload, and the TrainingPeaks dialog
// (res/mai_trainingpeaks.rc)
#define IDD_MAI_TRAININGPEAKS           5169
// Labels and fields of the account are numbered apart: the user name is 5591 with 2057 and the
// password 5581 with 2036. Neither side can be derived from the other.
#define IDC_MAI_TP_USERNAME_LABEL       5591
#define IDC_MAI_TP_USERNAME             2057
#define IDC_MAI_TP_PASSWORD_LABEL       5581
#define IDC_MAI_TP_PASSWORD             2036
#define IDC_MAI_TP_SAVE_ACCOUNT         2037
#define IDC_MAI_TP_LINE                 8129
#define IDC_MAI_TP_RATE_LABEL           5580
#define IDC_MAI_TP_RATE                 2032
// A spin control works on its buddy edit, here 2032 beside 2033. With the automatic buddy style
// Windows takes the control just before it in the tab order and not the one with the nearest
// number, so the order in the template counts.
#define IDC_MAI_TP_RATE_SPIN            2033
#define IDC_MAI_TP_SEND                 2038
#define IDC_MAI_TP_PROGRESS             1111
#define IDC_MAI_TP_STATUS               8141
#define IDS_COULD_NOT_CLOSE_FILE        10156
#define IDS_COULD_NOT_CREATE_FILE       10157
#define IDS_COULD_NOT_WRITE_FILE        10158
#define IDS_FILE_HAS_ZERO_LENGTH        10258
#define IDS_OUT_OF_MEMORY               10366
#define IDS_UNEXPECTED_WEB_RESPONSE     10520
// The strings from 10930 to 10988 are handed out to several unrelated groups: exports, remote
// control, calibration, video and the import. Look through all of them before taking a number
// here; 10965 to 10968, for example, come after the calibration's last text, 10964.
#define IDS_TP_EXPORTING                10930
#define IDS_PWX_INCOMPLETE              10931
#define IDS_PWX_NO_SESSION              10965
#define IDS_PWX_NO_FORCE_CALIBRATION    10966
#define IDS_PWX_CHANNEL_MISSING         10967
#define IDS_PWX_INVALID_DATE            10968
// The model-B import, its source, the USB-stick list and the session
// details (res/dev_transfer_b.rc)
#define IDD_DEV_TRANSFER_SESSIONS_B     5188
#define IDC_DEV_TSB_GRID                8400
#define IDC_DEV_TSB_IMPORT_ALL          2136
// 3 is also the Windows value of IDABORT, as the delete button's 4 in the details dialog is that
// of IDRETRY. A modal dialog closes by itself only for IDOK and IDCANCEL, so these buttons need
// handlers of their own.
#define IDC_DEV_TSB_DETAILS             3
#define IDC_DEV_TSB_UPDATE              2144
#define IDC_DEV_TSB_SOURCE              2145
#define IDD_DEV_TRANSFER_DETAILS_B      5189
#define IDC_DEV_TSD_GRID                8400
#define IDC_DEV_TSD_IMPORT              2133
// Import all has the same number, 2136, in the list and in the details. The other buttons do not:
// updating is 2144 in the list, and deleting exists only in the details.
#define IDC_DEV_TSD_IMPORT_ALL          2136
#define IDC_DEV_TSD_DELETE              4
#define IDC_DEV_TSD_DELETE_ALL          2141
#define IDD_DEV_TRANSFER_SOURCE         5198
// The two sources are 2122 for the stick and 2067 for the device, so they are not consecutive and
// CheckRadioButton over that range would not describe them as a pair in order.
#define IDC_DEV_SOURCE_STICK            2122
#define IDC_DEV_SOURCE_DEVICE           2067
#define IDC_DEV_SOURCE_SHOW             2123
// The sources' pictures (drawn by icongen).
#define IDB_SOURCE_USB_STICK            769
// The pictures 769 and 772 enclose the two bikes of the device selection, 770 and 771. Together
// with the riders' 767 and 768 they fill the range, so a further source picture needs a number
// from 773 on.
#define IDB_SOURCE_DEVICE_B             772
#define IDD_DEV_USB_STICKS              5200
#define IDC_DEV_STICKS_GRID             8400
#define IDS_INIT_FAILED_TRY_LATER       10285
// One text is for a run without anything new, 10620, and one for a complete import, 10621. A run
// that lost sessions has its own text, 10985, so the count of failures decides between the last
// two.
#define IDS_NO_NEW_SESSIONS             10620
#define IDS_SESSIONS_IMPORTED           10621
#define IDS_MOUNTING_SD                 10677
#define IDS_IMPORTING_SESSION           10678
#define IDS_TRANSFER_FROM_STICK         10679
#define IDS_TRANSFER_FROM_DEVICE_B      10680
#define IDS_TRANSFER_BROKEN             10681
#define IDS_COPYING_SESSION             10682
#define IDS_COLLECTING_SESSIONS         10683
#define IDS_COLLECTING_PERSONS          10684
#define IDS_DISMOUNTING_SD              10688
#define IDS_ASK_UPDATE_PERSONS          10550
#define IDS_SESSIONFILES_MISSING        10440
// Texts of the mends: a run that lost sessions, a file left, a user name
// that cannot name a folder.
#define IDS_SESSIONS_IMPORTED_SOME      10985
// A session that was copied but could not be removed is reported by itself. The import text alone
// would leave the user expecting the source to be empty.
#define IDS_SESSION_NOT_DELETED         10986
#define IDS_UNSAFE_USER_NAME            10987
// The model-B workouts editor and its add-intervals dialog
// (res/dev_workouts.rc)
#define IDD_DEV_EDIT_WORKOUTS           5186
// The editor has two lists side by side, programs and intervals, each with add, delete and
// delete-all buttons. These need six different numbers: 2127, 2131 and 2134 for programs, 2121,
// 2123 and 2125 for intervals.
#define IDC_DEV_EW_UNITS_LABEL          5588
#define IDC_DEV_EW_UNITS                2106
#define IDC_DEV_EW_PROGRAMS_LABEL       2104
#define IDC_DEV_EW_PROGRAMS             2108
#define IDC_DEV_EW_PROGRAM_ADD          2127
#define IDC_DEV_EW_PROGRAM_DELETE       2131
#define IDC_DEV_EW_PROGRAM_DELETE_ALL   2134
#define IDC_DEV_EW_INTERVALS_LABEL      2105
#define IDC_DEV_EW_INTERVALS            2110
#define IDC_DEV_EW_INTERVAL_ADD         2121
#define IDC_DEV_EW_INTERVAL_DELETE      2123
#define IDC_DEV_EW_INTERVAL_DELETE_ALL  2125
#define IDC_DEV_EW_NAME                 7371
// Type 2149, value 7370, rest 2111 and pace 2112 are the same numbers in the add-intervals dialog.
// Code that fills or reads these four fields can work on either window; changing one of them here
// alone would end that.
#define IDC_DEV_EW_TYPE                 2149
#define IDC_DEV_EW_VALUE                7370
#define IDC_DEV_EW_REST                 2111
#define IDC_DEV_EW_PACE                 2112
#define IDC_DEV_EW_COMMENT_LABEL        2114
#define IDC_DEV_EW_COMMENT              7372
#define IDD_DEV_ADD_WORKOUT_INTERVALS   5187
#define IDC_DEV_AW_TYPE                 2149
#define IDC_DEV_AW_REPEATS              2117
// The number of repeats exists only in the add-intervals dialog, with its spin at 2119. 2118
// between them is not used by this group.
#define IDC_DEV_AW_REPEATS_SPIN         2119
#define IDC_DEV_AW_VALUE_LABEL          8156
#define IDC_DEV_AW_VALUE                7370
#define IDC_DEV_AW_REST                 2111
#define IDC_DEV_AW_PACE                 2112
#define IDS_ADD_INTERVALS               10007
#define IDS_ALLOWED_RANGE               10016
// Deleting one interval and deleting all of them have separate questions, 10089 and 10064. The
// numbers are not in the order of the buttons, so pass the name that belongs to the button
// pressed.
#define IDS_ASK_DELETE_ALL_INTERVALS    10064
#define IDS_ASK_DELETE_INTERVAL         10089
#define IDS_NO_WORKOUTS_EDITING         10203
// The captions of an interval's value depend on its type and on the units: metres 10216, miles
// 10217, and the time format 10503. After a change of either the label has to be set again.
#define IDS_DISTANCE_METERS             10216
#define IDS_DISTANCE_MILES              10217
#define IDS_TIME_HHMMSS                 10503
#define IDS_WORKOUT_FILE_MISSING        10536
// A workouts file that cannot be written is not sent.
#define IDS_WORKOUT_FILE_NOT_WRITTEN    10988

// The devices list and the device selection (res/device_list.rc)
#define IDD_MAI_DEVICES_LIST            4023
#define IDC_MAI_DEVICES_GRID            8400
// Asks for the autodetection again, three seconds later.
#define ID_MAI_DEVICES_AUTODETECT       5005
#define IDD_MAI_SELECT_DEVICE           5199
// The two models have one button each, 2124 and 5049. They correspond by name to the device types
// DE_ZENTROVA and DE_ZENTROVA_B, which the race page lookup compares as text.
#define IDC_MAI_SELECT_ZENTROVA         2124
#define IDC_MAI_SELECT_ZENTROVA_B       5049
// The bikes of the device selection's buttons (drawn by icongen).
#define IDB_SELECT_ZENTROVA             770
#define IDB_SELECT_ZENTROVA_B           771

// The device picker, the FLIP options, the model-A programming and the
// coefficient upload (res/device_programming.rc)
#define IDD_MAI_FTDI_DEVICES            4029
#define IDC_MAI_FTDI_GRID               8400
// 5233 is the refresh button here, in the autodetection and in the race basic data. The remote
// control has 5210 for its own, so do not expect 5233 there.
#define IDC_MAI_FTDI_REFRESH            5233
#define IDD_MAI_FLIP_SETTINGS           4028
// 5247, 5248 and 5249 are used again in other dialogs: the first two for the colours of the zones
// editor and the third for the set button of the force calibration. They mean the options only in
// this dialog.
#define IDC_MAI_FLIP_BLJB               5248
#define IDC_MAI_FLIP_OSC                5247
#define IDC_MAI_FLIP_SELBOOT            1960
#define IDC_MAI_FLIP_X2                 5249
#define IDD_MAI_PROGRAM_ZENTROVA        4035
// Programming and coefficient upload share browse, 5026, and autodetect, 5005, but not the log,
// 8139 against 8141, nor repeat, 5209 against 2126. Code moved between the two has to change just
// those names.
#define IDC_MAI_PROGRAM_LOG             8139
#define IDC_MAI_PROGRAM_REPEAT          5209
#define IDC_MAI_PROGRAM_BROWSE          5026
#define IDC_MAI_PROGRAM_AUTODETECT      5005
#define IDC_MAI_PROGRAM_SETTINGS        5006
#define IDD_MAI_PROGRAM_ZENTROVA_B      4036
#define IDD_MAI_UPLOAD_COEFFICIENTS     5203
#define IDC_MAI_UPLOAD_LOG              8141
#define IDC_MAI_UPLOAD_REPEAT           2126
#define IDC_MAI_UPLOAD_BROWSE           5026
#define IDC_MAI_UPLOAD_AUTODETECT       5005
#define IDS_COULDNT_CREATE_THREAD       10160
#define IDS_DEVICE_UPDATE_FILTER        10207
#define IDS_OPEN_DEVICE_UPDATE          10364
#define IDS_COEFFICIENTS_FILTER         10363
#define IDS_OPEN_COEFFICIENTS           10362

// The comment editor (res/mai_comment.rc); its edit commands, which its
// tool bar (resource 3803) sends.
#define IDD_MAI_COMMENT                 4017
#define IDC_MAI_COMMENT_EDIT            1211
// The edit commands continue the main frame's commands after ID_SETUP, 2520. They have numbers of
// their own and not the MFC values of ID_EDIT_UNDO and its relatives, so the automatic handling in
// an MFC edit view does not apply and the dialog must carry them out.
#define ID_MAI_COMMENT_UNDO             2521
#define ID_MAI_COMMENT_CUT              2522
#define ID_MAI_COMMENT_COPY             2523
#define ID_MAI_COMMENT_PASTE            2524
// The tool bar is 3803, next to the session and interval tool bars 3801 and 3802. Its bitmap has a
// different number, 7454, whereas the MFC LoadToolBar loads the layout and the bitmap under one
// id; the picture therefore has to be loaded separately.
#define IDR_MAI_COMMENT_TOOLBAR         3803
#define IDB_MAI_COMMENT_TOOLBAR         7454

// The remote control dialog, its model pages and the date picker (res/mai_remote.rc)
#define IDD_MAI_REMOTE                  4041
// Each bike model has its page, 5180 and 5181, which is shown in the page area of the dialog. The
// page area is 1007, the number also used for it by the transfer, calibration, race, person, find
// and setup dialogs.
#define IDD_MAI_REMOTE_ZENTROVA         5180
#define IDD_MAI_REMOTE_ZENTROVA_B       5181
#define IDD_MAI_CALENDAR                4005
#define IDC_MAI_REMOTE_PAGE_AREA        1007
#define IDC_MAI_REMOTE_REFRESH          5210
#define IDC_MAI_REMOTE_GET_DISPLAY      5027
#define IDC_MAI_REMOTE_AUTODETECT       5005
#define IDC_MAI_REMOTE_CLOCK_GROUP      5538
#define IDC_MAI_REMOTE_DATE_LABEL       5539
#define IDC_MAI_REMOTE_TIME_LABEL       5535
// Date 7314 and time 7319 are the same in the person basic data and the video editor. The activity
// tree's bitmap is 7319 too, which does not clash, because bitmaps and controls are looked up
// separately.
#define IDC_MAI_REMOTE_DATE             7314
#define IDC_MAI_REMOTE_TIME             7319
#define IDC_MAI_REMOTE_PICK_DATE        5211
// There are two ways to set the clock: 5144 and, for the time of the computer, 5083. Reading it
// back is 5080. The ids are separate commands and need a handler each.
#define IDC_MAI_REMOTE_SET_CLOCK        5144
#define IDC_MAI_REMOTE_GET_CLOCK        5080
#define IDC_MAI_REMOTE_SET_PC_CLOCK     5083
#define IDC_MAI_REMOTE_VERSION_GROUP    8100
#define IDC_MAI_REMOTE_VERSION          7324
#define IDC_MAI_REMOTE_GET_VERSION      5096
#define IDC_MAI_REMOTE_NOT_SUPPORTED    5560
#define IDC_MAI_REMOTE_DISPLAY          8116
#define IDS_DATE_NOT_CORRECT            10173
#define IDS_REMOTE_CAPTION              10932

// The sensor and company calibration and the calibration files (res/calibration.rc)
#define IDD_MAI_CALIB                   4006
// The calibration templates run from 4006 to 4016 without a gap, then 4017 is the comment editor,
// and the company calibration goes on with 4018 to 4020. A new calibration page cannot be placed
// directly after the check.
#define IDD_MAI_CALIB_ACCEL             4007
#define IDD_MAI_CALIB_ANGLE             4008
#define IDD_MAI_CALIB_DIAMETER          4009
#define IDD_MAI_CALIB_FORCE             4010
#define IDD_MAI_CALIB_HR                4011
#define IDD_MAI_CALIB_LENGTH            4012
#define IDD_MAI_CALIB_TEST_SETUP        4013
#define IDD_MAI_CALIB_VELOCITY          4014
#define IDD_MAI_CALIB_VELOCITY_SYM      4015
#define IDD_MAI_CALIB_CHECK             4016
#define IDD_MAI_COMPANY_CALIB           4018
#define IDD_MAI_COMPANY_CALIB_FORCE     4019
#define IDD_MAI_COMPANY_CALIB_DIAMETER  4020
#define IDD_MAI_EXPORT_CALIB_FILE       4025
#define IDD_MAI_IMPORT_CALIB_FILE       4031
#define IDC_CALIB_DEVICE_LABEL          8067
#define IDC_CALIB_DEVICE_COMBO          7607
#define IDC_CALIB_DEVICE_NAME           7332
#define IDC_CALIB_GRID                  8400
// Caption and text of device, signal and type are 78 apart: 8142 with 8064, 8143 with 8065 and
// 8144 with 8066. The texts change with the selection while the captions keep their wording.
#define IDC_CALIB_DEVICE_CAPTION        8142
#define IDC_CALIB_SIGNAL_CAPTION        8143
#define IDC_CALIB_TYPE_CAPTION          8144
#define IDC_CALIB_DEVICE_TEXT           8064
#define IDC_CALIB_SIGNAL_TEXT           8065
#define IDC_CALIB_TYPE_TEXT             8066
#define IDC_CALIB_SENSOR_LABEL          8132
#define IDC_CALIB_SENSOR                7361
#define IDC_CALIB_ZERO_LABEL            8045
#define IDC_CALIB_ZERO_ICON             8091
// Setting and resetting the zero point exist twice, as the buttons 5081 and 5012 and as the menu
// commands 2535 and 2536. When one of the actions is not available, the button and the menu item
// have to be disabled separately.
#define IDC_CALIB_SET_ZERO              5081
#define IDC_CALIB_RESET_ZERO            5012
#define IDC_CALIB_TITLE                 8043
#define IDC_CALIB_VALUE                 8042
#define IDC_CALIB_SAMPLE_LABEL          8123
#define IDC_CALIB_SAMPLE                8124
#define IDC_CALIB_OFFSET_LABEL          8075
#define IDC_CALIB_OFFSET                8076
#define IDC_CALIB_PROGRESS              1571
#define IDC_CALIB_MENU                  5020
#define IDC_CALIB_FUNCTIONS             8160
#define IDC_CALIB_PAGE_AREA             1007
// The menu commands fill 2528 to 2532 and 2535 to 2537, directly below ID_TREE_PROPERTIES, 2538.
// Only 2533 and 2534 remain inside the group.
#define ID_CALIB_LOAD_FILE              2528
#define ID_CALIB_SAVE_FILE              2529
#define ID_CALIB_IMPORT_DEVICE          2530
#define ID_CALIB_EXPORT_DEVICE          2531
#define ID_CALIB_AUTODETECT             2532
#define ID_CALIB_SET_ZERO               2535
#define ID_CALIB_RESET_ZERO             2536
#define ID_CALIB_REFRESH_SPEED          2537
// The context menus' sub-menus of the calibration and the check.
#define IDM_CALIB_MENU_INDEX            56
// These are named as indexes and not as ids. GetSubMenu counts from 0, so 56 means the 57th popup
// of its menu; inserting a popup before it would move both, and both numbers would have to be
// raised.
#define IDM_CHECK_MENU_INDEX            57
#define IDI_CALIB_ZERO_NOT_SET          3808
// The icons show whether a zero point is set: 3808 for not set, 3809 for set. A flag of 0 or 1 can
// therefore be added to the first, and the icon control has to be updated after both setting and
// resetting.
#define IDI_CALIB_ZERO_SET              3809
#define IDB_CALIB_ANGLE                 7080
#define IDB_CALIB_MENU                  7327
// The pages.
#define IDC_CALIB_SET                   5143
#define IDC_CALIB_ACCEL_LABEL           8011
#define IDC_CALIB_ACCEL                 7338
#define IDC_CALIB_ACCEL_COEF_LABEL      8020
#define IDC_CALIB_ACCEL_COEF            7339
// The positive angles are 5088 to 5090 and the negative ones follow in the same order, three
// higher: 60 degrees is 5089 and minus 60 is 5092. The free angle is an entry field, 7365, and
// lies outside this run.
#define IDC_CALIB_ANGLE_45              5088
#define IDC_CALIB_ANGLE_60              5089
#define IDC_CALIB_ANGLE_90              5090
#define IDC_CALIB_ANGLE_M45             5091
#define IDC_CALIB_ANGLE_M60             5092
#define IDC_CALIB_ANGLE_M90             5093
#define IDC_CALIB_ANGLE_FREE            7365
#define IDC_CALIB_ANGLE_RIGHT           8073
#define IDC_CALIB_ANGLE_LEFT            8074
#define IDC_CALIB_ANGLE_PICTURE         8000
#define IDC_CALIB_ANGLE_COEF_LABEL      8009
#define IDC_CALIB_ANGLE_COEF            7340
#define IDC_CALIB_DIAMETER_LABEL        8021
#define IDC_CALIB_DIAMETER              7341
#define IDC_CALIB_LENGTH_LABEL          8005
#define IDC_CALIB_LENGTH                7353
#define IDC_CALIB_LENGTH_COEF_LABEL     8008
#define IDC_CALIB_LENGTH_COEF           7354
#define IDC_CALIB_PATH_LABEL            8010
#define IDC_CALIB_PATH                  7357
#define IDC_CALIB_VELOCITY_COEF_LABEL   8019
#define IDC_CALIB_VELOCITY_COEF         7356
#define IDC_CALIB_FORCE_GRID            8400
// The grid is 8400 as elsewhere, and the entry fields for force and sample are separate controls,
// 7347 and 7345. Their numbers are in the opposite order to the names here, so do not loop over
// them in list order.
#define IDC_CALIB_FORCE_FORCE           7347
#define IDC_CALIB_FORCE_SAMPLE          7345
#define IDC_CALIB_FORCE_VALUE_LABEL     8018
#define IDC_CALIB_FORCE_VALUE           7355
#define IDC_CALIB_FORCE_SET             5249
// Add 5250, delete 5252 and delete all 5253 are the same in the person-file editors and the zones
// editor, with 5251 left out. Clear all, 5254, is a separate action here and has its own question,
// IDS_CALIB_ASK_CLEAR_VALUES.
#define IDC_CALIB_FORCE_ADD             5250
#define IDC_CALIB_FORCE_DELETE          5252
#define IDC_CALIB_FORCE_DELETE_ALL      5253
#define IDC_CALIB_FORCE_CLEAR_ALL       5254
#define IDC_CALIB_FORCE_CALCULATE       5074
#define IDC_CALIB_FORCE_ORDER_LABEL     8017
#define IDC_CALIB_FORCE_ORDER           7346
#define IDC_CALIB_FORCE_ORDER_SPIN      1534
// The coefficient fields are not in order of their power: A3 is 7350, A2 7349, A1 7351 and A0
// 7352. The labels for the powers do run evenly, 8046 to 8048, so a loop would fit the labels but
// exchange the values of A3 and A2.
#define IDC_CALIB_FORCE_A3              7350
#define IDC_CALIB_FORCE_A2              7349
#define IDC_CALIB_FORCE_A1              7351
#define IDC_CALIB_FORCE_A0              7352
#define IDC_CALIB_FORCE_X3_LABEL        8046
#define IDC_CALIB_FORCE_X2_LABEL        8047
#define IDC_CALIB_FORCE_X1_LABEL        8048
#define IDC_CALIB_FORCE_CHART           8401
#define IDC_CALIB_FORCE_DEVIATION       1928
// The refresh speed.
#define IDC_CALIB_SPEED_GROUP           8026
// Slow and fast are the two ends of the speed group, 8027 and 8028, and the slider between them is
// 1651. They are numbered with the group frame, 8026.
#define IDC_CALIB_SPEED_SLOW            8027
#define IDC_CALIB_SPEED_FAST            8028
#define IDC_CALIB_SPEED_SLIDER          1651
// The calibration files.
#define IDC_CALIB_FILE_GRID             8400
#define IDC_CALIB_FILE_LIST_LABEL       8092
#define IDC_CALIB_FILE_DEVICE_LABEL     8036
#define IDC_CALIB_FILE_DEVICE           7332
#define IDC_CALIB_FILE_EMPTY            8311
// Export is 5274 and export all 5276, import 5271 and import all 5272. The step to the ALL button
// is two in one case and one in the other. 5275 and 5273 are used by the lists of the race basic
// data.
#define IDC_CALIB_FILE_EXPORT           5274
#define IDC_CALIB_FILE_EXPORT_ALL       5276
#define IDC_CALIB_FILE_IMPORT           5271
#define IDC_CALIB_FILE_IMPORT_ALL       5272
// The file dialogs ask before one sensor and before all of them with different texts: 10095 and
// 10092 for export, 10098 and 10096 for import. In both pairs the question for all has the lower
// number.
#define IDS_CALIB_FILE_ASK_CLEAR        10029
#define IDS_CALIB_ASK_CLEAR_VALUES      10033
#define IDS_CALIB_ASK_DELETE_ALL_ROWS   10060
#define IDS_CALIB_ASK_DELETE_ROW        10082
#define IDS_CALIB_FILE_ASK_EXPORT_ALL   10092
#define IDS_CALIB_FILE_ASK_EXPORT       10095
#define IDS_CALIB_FILE_ASK_IMPORT_ALL   10096
#define IDS_CALIB_FILE_ASK_IMPORT       10098
#define IDS_CALIB_ASK_SEND              10114
#define IDS_CALIB_FALSE_FILE            10251
#define IDS_CALIB_ONLY_POSTPROCESSING   10357
#define IDS_CALIB_NO_SIGNAL             10469
#define IDS_CALIB_NO_SPEED              10527
// From 10940 to 10964 the calibration has its own run of texts: refusals and failures first, then
// window captions, file dialogs, page names and the deviation labels. The next text after that
// run, 10965, is one of the PWX export.
#define IDS_CALIB_ROW_NOT_SENDABLE      10940
#define IDS_CALIB_COEFS_NOT_SENDABLE    10941
#define IDS_CALIB_MESSAGE_TOO_LONG      10942
#define IDS_CALIB_SAVE_FAILED           10943
#define IDS_CALIB_FILE_EXPORT_FAILED    10944
#define IDS_CALIB_FILE_IMPORT_FAILED    10945
#define IDS_CALIB_NO_DIVISOR            10946
#define IDS_CALIB_SPEED_SUM_ZERO        10947
#define IDS_CALIB_CAPTION_CALIBRATION   10948
#define IDS_CALIB_CAPTION_CHECK         10949
#define IDS_CALIB_FILE_NO_SENSORS       10950
#define IDS_CALIB_FILE_EXPORT_CAPTION   10951
#define IDS_CALIB_FILE_IMPORT_CAPTION   10952
#define IDS_CALIB_FILE_FILTER           10953
#define IDS_CALIB_FILE_EXPORT_TITLE     10954
#define IDS_CALIB_FILE_IMPORT_TITLE     10955
// The page names are in the order angle, accel, length, force, velocity, heart rate, diameter. The
// templates are numbered alphabetically from accel at 4007, so a page's name cannot be found by
// its template number.
#define IDS_CALIB_PAGE_ANGLE            10956
#define IDS_CALIB_PAGE_ACCEL            10957
#define IDS_CALIB_PAGE_LENGTH           10958
#define IDS_CALIB_PAGE_FORCE            10959
#define IDS_CALIB_PAGE_VELOCITY         10960
#define IDS_CALIB_PAGE_HR               10961
#define IDS_CALIB_PAGE_DIAMETER         10962
#define IDS_CALIB_MAX_PLUS_DEVIATION    10963
#define IDS_CALIB_MAX_MINUS_DEVIATION   10964

// The start-up intro of the personal files (res/pfl_intro.rc)
#define IDD_PFL_INTRO                   4195
// Background 2001, exit 5239, logo 5242 and the show-next-time box 7804 have the same numbers in
// the race intro. The start buttons differ, since the two intros offer different ways to begin.
#define IDC_PFL_INTRO_BACKGROUND        2001
#define IDC_PFL_INTRO_MONITOR           5097
#define IDC_PFL_INTRO_RECALL_DATABASE   5098
#define IDC_PFL_INTRO_RECALL_FILE       5235
#define IDC_PFL_INTRO_TRANSFER          5237
#define IDC_PFL_INTRO_RECALL_RACE       5238
#define IDC_PFL_INTRO_EXIT              5239
#define IDC_PFL_INTRO_RACE              5241
#define IDC_PFL_INTRO_LOGO              5242
#define IDC_PFL_INTRO_SHOW_NEXT_TIME    7804
// Its picture and buttons, standard and alternate (PNG, drawn by icongen).
#define IDR_PFL_INTRO_BACKGROUND_PNG    2324
// The alternate picture of a button is its standard picture plus one: exit 2325 and 2326, monitor
// 2339 and 2340, transfer 2353 and 2354. The race intro's pictures, 2343 to 2346, lie between
// these and keep the same rule. The background has no alternate.
#define IDR_PFL_INTRO_EXIT_PNG          2325
#define IDR_PFL_INTRO_EXIT_ALT_PNG      2326
#define IDR_PFL_INTRO_MONITOR_PNG       2339
#define IDR_PFL_INTRO_MONITOR_ALT_PNG   2340
#define IDR_PFL_INTRO_RACE_PNG          2341
#define IDR_PFL_INTRO_RACE_ALT_PNG      2342
#define IDR_PFL_INTRO_RECALL_DATABASE_PNG 2347
#define IDR_PFL_INTRO_RECALL_DATABASE_ALT_PNG 2348
#define IDR_PFL_INTRO_RECALL_FILE_PNG   2349
#define IDR_PFL_INTRO_RECALL_FILE_ALT_PNG 2350
#define IDR_PFL_INTRO_RECALL_RACE_PNG   2351
#define IDR_PFL_INTRO_RECALL_RACE_ALT_PNG 2352
#define IDR_PFL_INTRO_TRANSFER_PNG      2353
#define IDR_PFL_INTRO_TRANSFER_ALT_PNG  2354
#define IDR_PFL_INTRO_LOGO_PNG          2355
#define IDR_PFL_INTRO_LOGO_ALT_PNG      2356

// The race basic-data dialog (res/rfl_basicdata.rc)
#define IDD_RFL_BASICDATA               4251
// There is a large and a small template, 4251 and 4252, over one set of control names. Code must
// be able to work with either, so a control that is left out of the small one has to be tested
// before use.
#define IDD_RFL_BASICDATA_SMALL         4252
#define IDC_RFL_BD_PAGE_AREA            1007
#define IDC_RFL_BD_DISTANCE_LABEL       8157
#define IDC_RFL_BD_DISTANCE             7394
#define IDC_RFL_BD_REFRESH              5233
#define IDC_RFL_BD_LOCK                 5260
#define IDC_RFL_BD_DEVICES              8434
#define IDC_RFL_BD_NO_DEVICES           8038
// The move buttons count downwards as the target goes down the list: top 5259, up 5258, down 5257,
// bottom 5256. The order editor of the analysis modules has another order, with up 5109 before top
// 5110.
#define IDC_RFL_BD_TOP                  5259
#define IDC_RFL_BD_UP                   5258
#define IDC_RFL_BD_DOWN                 5257
#define IDC_RFL_BD_BOTTOM               5256
// Resetting all bikes, 5014, asks first with IDS_RFL_BD_ASK_RESET_ALL. The plain reset, 5008, has
// no question among the texts of this dialog.
#define IDC_RFL_BD_RESET_ALL            5014
#define IDC_RFL_BD_RESET                5008
#define IDC_RFL_BD_DEFAULT_COLORS       5018
#define IDC_RFL_BD_LAST_LIST            5275
#define IDC_RFL_BD_LETTERS              1456
#define IDC_RFL_BD_PERSONS              8433
#define IDC_RFL_BD_NO_PERSONS           8083
#define IDC_RFL_BD_ADD_PERSON           2026
#define IDC_RFL_BD_DELETE_PERSON        2022
#define IDC_RFL_BD_CHANGE_DEVICE        3
#define IDC_RFL_BD_IMPORT_LIST          5273
#define IDC_RFL_BD_ADD                  5250
// The lock button's pictures (drawn by icongen), 24 x 24.
#define IDB_RFL_ORDER_LOCKED            7325
// The button shows a different picture for each state, and locking and unlocking each have a
// question, 10099 and 10118. Picture and question describe opposite things: in the locked state
// the question to ask is the one for unlocking.
#define IDB_RFL_ORDER_UNLOCKED          7326
#define IDS_RFL_BD_ASK_LOCK             10099
#define IDS_RFL_BD_ASK_UNLOCK           10118
#define IDS_RFL_BD_ASK_RESET_ALL        10107
#define IDS_RFL_BD_ASK_DEFAULT_COLORS   10115
// A distance that was not entered, 10674, and one outside the range, 10219, are told apart. The
// empty field has to be tested first, as it would otherwise be read as 0 and reported as out of
// range.
#define IDS_RFL_BD_DISTANCE_OUT_OF_RANGE 10219
#define IDS_RFL_BD_NO_DEVICES           10329
#define IDS_RFL_BD_PERSON_NOT_DEFINED   10374
#define IDS_RFL_BD_TWO_PERSONS          10549
#define IDS_RFL_BD_DISTANCE_NOT_DEFINED 10674

// The race find dialog and its pages (res/rfl_find.rc)
#define IDD_RFL_FIND                    4258
// The find dialog shows one page for names and one for dates, chosen by the tab 1457. The numbers
// of the tab, the menu 5004 and the call button 5103 are also those in the find dialog of the
// personal files.
#define IDD_RFL_FIND_NAME               4259
#define IDD_RFL_FIND_DATE               4260
#define IDC_RFL_FIND_TAB                1457
#define IDC_RFL_FIND_PAGE_AREA          1007
#define IDC_RFL_FIND_CALL               5103
#define IDC_RFL_FIND_MENU               5004
#define IDC_RFL_FIND_GRID               8400
#define IDC_RFL_FIND_NO_RECORDS         8083
#define IDC_RFL_FINDN_LETTERS           1426
// Calendar 1686, month 1084, year 1085 and date 7360 match the date page of the personal files.
// The control for all dates does not: it is 5573 here and 1086 there.
#define IDC_RFL_FINDD_CALENDAR          1686
#define IDC_RFL_FINDD_MONTH             1084
#define IDC_RFL_FINDD_YEAR              1085
#define IDC_RFL_FINDD_ALL               5573
#define IDC_RFL_FINDD_DATE_LABEL        8158
#define IDC_RFL_FINDD_DATE              7360
// Call, delete, edit and export are the commands of the personal find dialog plus 250: 2755 and
// 3005, 2762 and 3012. Compacting is the exception, 3017 against 2769.
#define ID_RFL_FIND_CALL_FILES          3005
#define ID_RFL_FIND_DELETE_FILES        3006
#define ID_RFL_FIND_EDIT_FILE           3007
#define ID_RFL_FIND_EXPORT_FILES        3012
#define ID_RFL_FIND_COMPACT_FILES       3017
#define IDS_RFL_FIND_ASK_COMPACT        10042
#define IDS_RFL_FIND_ASK_DELETE         10078

// The start-up intro of the race working mode (res/rfl_intro.rc); its
// picture, "Exit" and the logo are those of the personal files' intro.
#define IDD_RFL_INTRO                   4261
#define IDC_RFL_INTRO_BACKGROUND        2001
// Only these two start buttons are particular to the race intro, 1980 and 1982. Numbers 1978 and
// 1979 below them belong to the first-start wizard.
#define IDC_RFL_INTRO_RACE              1980
#define IDC_RFL_INTRO_RECALL            1982
#define IDC_RFL_INTRO_EXIT              5239
#define IDC_RFL_INTRO_LOGO              5242
#define IDC_RFL_INTRO_SHOW_NEXT_TIME    7804
#define IDR_RFL_INTRO_RACE_PNG          2343
#define IDR_RFL_INTRO_RACE_ALT_PNG      2344
#define IDR_RFL_INTRO_RECALL_PNG        2345
#define IDR_RFL_INTRO_RECALL_ALT_PNG    2346

// The person basic-data dialog and its model pages (res/pfl_basicdata.rc)
#define IDD_PFL_BASICDATA               4154
// The large and the small dialog each need a page for the model of the bike, 5176 or 5177, placed
// into the area 1007. If a device has no such page, IDS_PFL_NO_BASICDATA_FOR_SUBDEVICE is the text
// provided for it.
#define IDD_PFL_BASICDATA_SMALL         4171
#define IDD_PFL_BASICDATA_ZENTROVA      5176
#define IDD_PFL_BASICDATA_ZENTROVA_B    5177
#define IDC_PFL_BD_PERSON_TAB           1457
#define IDC_PFL_BD_LETTER_TAB           1456
// The nine personal fields, from the last name 7318 to the sport-since year 7301, have the same
// numbers in the person editor. Their labels do not: that dialog has 8001 to 8009 for them.
#define IDC_PFL_BD_LASTNAME             7318
#define IDC_PFL_BD_FIRSTNAME            7315
#define IDC_PFL_BD_ADDRESS              7334
#define IDC_PFL_BD_EMAIL                7396
#define IDC_PFL_BD_SEX                  7619
#define IDC_PFL_BD_DATE                 7314
#define IDC_PFL_BD_TIME                 7319
#define IDC_PFL_BD_BIRTHYEAR            7325
#define IDC_PFL_BD_HEIGHT               7327
#define IDC_PFL_BD_WEIGHT               7329
#define IDC_PFL_BD_SPORTSINCE           7301
#define IDC_PFL_BD_COMMENT              7304
#define IDC_PFL_BD_DEVICE               7332
#define IDC_PFL_BD_SUBDEVICE            7335
#define IDC_PFL_BD_POSITION             7331
#define IDC_PFL_BD_PICTURE              8085
#define IDC_PFL_BD_PERSON_GRID          8406
#define IDC_PFL_BD_NO_PERSONS           8083
#define IDC_PFL_BD_FILE_GRID            8407
#define IDC_PFL_BD_NO_FILES             8082
#define IDC_PFL_BD_PAGE_AREA            1007
// The labels of the large and the small template.
#define IDC_PFL_BD_LASTNAME_LABEL       2007
#define IDC_PFL_BD_FIRSTNAME_LABEL      2009
// Three labels have a second number ending in _S for the small template: last name 5564, first
// name 5565 and sport since 5570. Code that hides or renames a label has to address the number of
// the template in use.
#define IDC_PFL_BD_LASTNAME_LABEL_S     5564
#define IDC_PFL_BD_FIRSTNAME_LABEL_S    5565
#define IDC_PFL_BD_ADDRESS_LABEL        2010
#define IDC_PFL_BD_EMAIL_LABEL          2015
#define IDC_PFL_BD_SEX_LABEL            2017
#define IDC_PFL_BD_DATE_LABEL           8034
#define IDC_PFL_BD_TIME_LABEL           8150
#define IDC_PFL_BD_BIRTHYEAR_LABEL      2018
#define IDC_PFL_BD_HEIGHT_LABEL         2013
#define IDC_PFL_BD_WEIGHT_LABEL         2019
#define IDC_PFL_BD_SPORTSINCE_LABEL     2020
#define IDC_PFL_BD_SPORTSINCE_LABEL_S   5570
#define IDC_PFL_BD_COMMENT_LABEL        8025
#define IDC_PFL_BD_DEVICE_LABEL         8036
#define IDC_PFL_BD_SUBDEVICE_LABEL      8140
#define IDC_PFL_BD_POSITION_LABEL       8309
#define IDC_PFL_BD_TEMPLATE_LABEL       2024
#define IDS_PFL_FIELD_NOT_FILLED        10124
// The texts for empty fields are 10124 to 10129, with 10128 not used here. The person editor has
// its own texts for the two names, 10265 and 10296, so a change of wording may be needed in both
// places.
#define IDS_PFL_FIRSTNAME_NOT_FILLED    10125
#define IDS_PFL_HEIGHT_NOT_FILLED       10126
#define IDS_PFL_LASTNAME_NOT_FILLED     10127
#define IDS_PFL_WEIGHT_NOT_FILLED       10129
#define IDS_SEX_FEMALE                  10253
#define IDS_SEX_MALE                    10303
#define IDS_NO_RECORDS                  10333
// A sub-device without a crew or without a page for its device.
#define IDS_PFL_NO_BASICDATA_FOR_SUBDEVICE 14300

// The add, delete and delete-all buttons of the person-file editors (drawn
// by icongen).
#define IDB_EDITOR_ADD                  7451
// Add, delete and delete all are 7451 to 7453 in that order. The picture after them, 7454, is the
// tool bar of the comment editor.
#define IDB_EDITOR_DELETE               7452
#define IDB_EDITOR_DELETE_ALL           7453

// The training-programmes editor (res/pfl_edit_trainings.rc)
#define IDD_PFL_EDIT_TRAININGS          4186
#define IDC_PFL_ET_ADD_TRAINING         2029
// The usual editor buttons 5250, 5252 and 5253 are not used here. The dialog has two grids and
// therefore two sets, 2029 to 2031 for trainings and 2843 to 2845 for sessions.
#define IDC_PFL_ET_DELETE_TRAINING      2030
#define IDC_PFL_ET_DELETE_ALL_TRAININGS 2031
#define IDC_PFL_ET_ADD_SESSION          2843
#define IDC_PFL_ET_DELETE_SESSION       2844
#define IDC_PFL_ET_DELETE_ALL_SESSIONS  2845
#define IDC_PFL_ET_TRAININGS_GRID       8424
#define IDC_PFL_ET_SESSIONS_GRID        8426
#define IDC_PFL_ET_NO_TRAININGS         8153
#define IDC_PFL_ET_NO_SESSIONS          8154
#define IDC_PFL_ET_TRAINING_NAME        7405
#define IDC_PFL_ET_TRAINING_COMMENT     7406
#define IDC_PFL_ET_SESSION_NAME         7364
#define IDC_PFL_ET_SESSION_TYPE         7618
#define IDC_PFL_ET_SESSION_VALUE        7380
#define IDC_PFL_ET_SESSION_COMMENT      7391
#define IDC_PFL_ET_DEVICE_LABEL         8068
#define IDC_PFL_ET_DEVICE               7620
#define IDC_PFL_ET_DEVICE_NAME          7335
#define IDS_PFL_ASK_DELETE_ALL_TRAININGS 10062
// Deleting a training, a session and a whole training are three questions: 10085, 10086 and 10088.
// 10087 between them is the question of the video editor, so these cannot be treated as a range.
#define IDS_PFL_ASK_DELETE_TRAINING     10085
#define IDS_PFL_ASK_DELETE_TRAINING_SESSION 10086
#define IDS_PFL_ASK_DELETE_WHOLE_TRAINING 10088
#define IDS_PFL_ASK_SAVE_TRAININGS      10113

// The computer-races editor (res/pfl_edit_races.rc)
#define IDD_PFL_EDIT_COMPUTER_RACES     4178
#define IDC_PFL_CR_GRID                 8400
#define IDC_PFL_CR_ADD                  5250
#define IDC_PFL_CR_DELETE               5252
#define IDC_PFL_CR_DELETE_ALL           5253
#define IDC_PFL_CR_NAME_LABEL           8078
#define IDC_PFL_CR_NAME                 7363
#define IDC_PFL_CR_RACE_TYPE_LABEL      5542
#define IDC_PFL_CR_RACE_TYPE            7616
#define IDC_PFL_CR_VALUE_LABEL          8155
#define IDC_PFL_CR_VALUE                7370
#define IDC_PFL_CR_TIME_LABEL           5535
#define IDC_PFL_CR_TIME                 7319
#define IDC_PFL_CR_START_DELAY_LABEL    5543
#define IDC_PFL_CR_START_DELAY          7402
// The device label 8068, the list 7620 and the fixed name 7335 are numbered as in the trainings
// editor. List and name stand for the same setting, so only one of the two should be visible at a
// time.
#define IDC_PFL_CR_DEVICE_LABEL         8068
#define IDC_PFL_CR_DEVICE               7620
// Shown in place of the device list when the device is fixed.
#define IDC_PFL_CR_DEVICE_NAME          7335
#define IDS_DELETE_ALL_RACES            10058
#define IDS_DELETE_SELECTED_RACE        10077
#define IDS_SAVE_COMPUTER_RACES_FOR     10112
// Each required field has its own text, so the check can say which one is empty. 10834, the text
// for a value outside its range, is for a field that was filled.
#define IDS_NAME_NOT_DEFINED            10322
#define IDS_RACE_TYPE_NOT_DEFINED       10391
#define IDS_START_TIME_DELAY_NOT_DEFINED 10502
#define IDS_TIME_NOT_DEFINED            10504
#define IDS_VALUE_NOT_DEFINED           10526
#define IDS_VALUE_OUT_OF_RANGE          10834

// The intervals editor (res/pfl_edit_intervals.rc)
#define IDD_PFL_EDIT_INTERVALS          4180
// The full form.
#define IDC_PFL_EI_GRID                 8400
// The compact form has its own number for each time control, always two above that of the full
// form: the from field is 7398 and 7400, its label 8146 and 8148, its spin 7852 and 7854. Both
// forms live in one dialog, so their controls may not share ids.
#define IDC_PFL_EI_NAME_LABEL           8078
#define IDC_PFL_EI_NAME                 7363
#define IDC_PFL_EI_FROM_LABEL           8146
#define IDC_PFL_EI_FROM                 7398
#define IDC_PFL_EI_FROM_SPIN            7852
#define IDC_PFL_EI_TILL_LABEL           8147
#define IDC_PFL_EI_TILL                 7399
#define IDC_PFL_EI_TILL_SPIN            7853
#define IDC_PFL_EI_COMMENT_LABEL        8025
#define IDC_PFL_EI_COMMENT              7304
#define IDC_PFL_EI_SELECT               5073
#define IDC_PFL_EI_ADD                  5250
#define IDC_PFL_EI_DELETE               5252
#define IDC_PFL_EI_DELETE_ALL           5253
#define IDC_PFL_EI_TOGGLE               5003
// The compact form; its OK and Cancel are 4 and 5.
#define IDC_PFL_EI_TOGGLE_COMPACT       5015
#define IDC_PFL_EI_LIST                 7613
#define IDC_PFL_EI_FROM_LABEL_COMPACT   8148
#define IDC_PFL_EI_FROM_COMPACT         7400
#define IDC_PFL_EI_FROM_SPIN_COMPACT    7854
#define IDC_PFL_EI_TILL_LABEL_COMPACT   8149
#define IDC_PFL_EI_TILL_COMPACT         7401
#define IDC_PFL_EI_TILL_SPIN_COMPACT    7855
// 4 and 5 are not IDOK and IDCANCEL. Enter and Escape still send 1 and 2, so these buttons need
// handlers that lead to the same closing code, or the compact form would behave differently by key
// and by mouse.
#define IDC_PFL_EI_OK_COMPACT           4
#define IDC_PFL_EI_CANCEL_COMPACT       5
// The form toggle shows the double chevrons of the module editors below:
// up in the full form, down in the compact one.
#define IDS_PFL_DELETE_ALL_INTERVALS    10057
#define IDS_PFL_DELETE_INTERVAL         10081
// Why the time edits are refused.
#define IDC_PFL_EI_REASON               8152
// The four reasons cover a wrong form, a time outside the session, and the two ways the limits can
// cross. Which of the last two applies depends on the field being edited: from after till when
// from was changed, till before from in the other case.
#define IDS_PFL_EI_TIME_FORM            10830
#define IDS_PFL_EI_TIME_OUTSIDE         10831
#define IDS_PFL_EI_FROM_AFTER_TILL      10832
#define IDS_PFL_EI_TILL_BEFORE_FROM     10833

// The session videos editor (res/pfl_videos.rc)
#define IDD_PFL_EDIT_VIDEOS             4187
// The full form.
#define IDC_PFL_EV_GRID                 8400
// Full and compact form again have separate controls, but without a fixed step: the date is 7314
// and 7316, the time 7319 and 7403, the time spin 7850 and 7851. Each pair has to be written out.
#define IDC_PFL_EV_ADD                  5250
#define IDC_PFL_EV_DELETE               5252
#define IDC_PFL_EV_DELETE_ALL           5253
#define IDC_PFL_EV_NAME_LABEL           8078
#define IDC_PFL_EV_NAME                 7363
#define IDC_PFL_EV_DATE_LABEL           8034
#define IDC_PFL_EV_DATE                 7314
#define IDC_PFL_EV_TIME_LABEL           8150
#define IDC_PFL_EV_TIME                 7319
#define IDC_PFL_EV_TIME_SPIN            7850
#define IDC_PFL_EV_FILE_LABEL           8054
#define IDC_PFL_EV_FILE                 7372
#define IDC_PFL_EV_BROWSE               5021
#define IDC_PFL_EV_COMMENT_LABEL        8025
#define IDC_PFL_EV_COMMENT              7304
#define IDC_PFL_EV_TOGGLE               5003
// The compact form; its OK and Cancel are 4 and 5.
#define IDC_PFL_EV_TOGGLE_COMPACT       5015
#define IDC_PFL_EV_COMBO                7622
#define IDC_PFL_EV_DATE_LABEL_COMPACT   8035
#define IDC_PFL_EV_DATE_COMPACT         7316
#define IDC_PFL_EV_TIME_LABEL_COMPACT   8151
#define IDC_PFL_EV_TIME_COMPACT         7403
#define IDC_PFL_EV_TIME_SPIN_COMPACT    7851
#define IDC_PFL_EV_OK_COMPACT           4
#define IDC_PFL_EV_CANCEL_COMPACT       5
#define IDS_PFL_DELETE_ALL_VIDEOS       10063
#define IDS_PFL_DELETE_VIDEO            10087
// A chosen file whose path does not fit the clip's column.
#define IDS_PFL_EV_PATH_TOO_LONG        10970

// The session video player (res/pfl_videos.rc)
#define IDD_PFL_VIDEO                   4219
// Step is 5032, normal speed 5033 and slower 5034, but faster is 5029. Take care not to cover the
// speed buttons with a range from 5029 to 5034, which would include the step button.
#define IDC_PFL_VP_PLAY                 5068
#define IDC_PFL_VP_PAUSE                5070
#define IDC_PFL_VP_STOP                 5071
#define IDC_PFL_VP_STEP                 5032
#define IDC_PFL_VP_MUTE                 5244
#define IDC_PFL_VP_RATE_NORMAL          5033
#define IDC_PFL_VP_RATE_FASTER          5029
#define IDC_PFL_VP_RATE_SLOWER          5034
#define IDC_PFL_VP_SEEK                 8159
#define IDC_PFL_VP_AREA                 1009
#define IDC_PFL_VP_STATUS               8136
#define IDC_PFL_VP_TIME_LABEL           8099
#define IDC_PFL_VP_TIME                 8098
#define IDC_PFL_VP_PANEL                5207
#define IDC_PFL_VP_LIST                 8400
#define IDC_PFL_VP_INFO_GROUP           8069
// The caption and the value of a file detail are separate controls, and their order changes: the
// length has its value one below the label, 8052 and 8053, the file size one above, 8060 and 8059.
#define IDC_PFL_VP_FILE_NAME_LABEL      8057
#define IDC_PFL_VP_FILE_NAME            8054
#define IDC_PFL_VP_FILE_DATE_LABEL      8058
#define IDC_PFL_VP_FILE_DATE            8061
#define IDC_PFL_VP_LENGTH_LABEL         8053
#define IDC_PFL_VP_LENGTH               8052
#define IDC_PFL_VP_IMAGE_SIZE_LABEL     8072
#define IDC_PFL_VP_IMAGE_SIZE           8071
#define IDC_PFL_VP_FILE_SIZE_LABEL      8059
#define IDC_PFL_VP_FILE_SIZE            8060
#define IDC_PFL_VP_RATE                 8095
// The buttons' pictures (drawn by icongen), 20 x 20.
#define IDB_VIDEO_PLAY                  7332
// The eight pictures run from 7332 to 7339 in the order of the names here. That order differs from
// the button numbers, so a picture cannot be derived from the button it is for.
#define IDB_VIDEO_PAUSE                 7333
#define IDB_VIDEO_STOP                  7334
#define IDB_VIDEO_STEP                  7335
#define IDB_VIDEO_RATE_NORMAL           7336
#define IDB_VIDEO_RATE_FASTER           7337
#define IDB_VIDEO_RATE_SLOWER           7338
#define IDB_VIDEO_MUTE                  7339
// The status texts are consecutive from loading, 10971, to failed, 10976. A state counted from 0
// in exactly this order could be added to the first; any other order needs a table.
#define IDS_PFL_VP_LOADING              10971
#define IDS_PFL_VP_READY                10972
#define IDS_PFL_VP_RUNNING              10973
#define IDS_PFL_VP_PAUSED               10974
#define IDS_PFL_VP_STOPPED              10975
#define IDS_PFL_VP_FAILED               10976
// The video list's menu commands (popup "VideoList").
#define ID_PFL_VIDEO_ADD                2914
// The commands run add, edit, delete, delete all and comment. The prompt strings of the graph,
// XY-plot and parameter plot lists have the same order, from 2881, 2906 and 2892.
#define ID_PFL_VIDEO_EDIT               2915
#define ID_PFL_VIDEO_DELETE             2916
#define ID_PFL_VIDEO_DELETE_ALL         2917
#define ID_PFL_VIDEO_COMMENT            2918

// The sessions editor (res/pfl_edit_sessions.rc)
#define IDD_PFL_EDIT_SESSIONS           4185
// The editor has one grid and the shared numbers for name, comment and the three buttons. The
// helper code of the other editors with these numbers can therefore be used for it.
#define IDC_PFL_ES_GRID                 8400
#define IDC_PFL_ES_NAME_LABEL           8078
#define IDC_PFL_ES_NAME                 7363
#define IDC_PFL_ES_COMMENT_LABEL        8025
#define IDC_PFL_ES_COMMENT              7304
#define IDC_PFL_ES_ADD                  5250
#define IDC_PFL_ES_DELETE               5252
#define IDC_PFL_ES_DELETE_ALL           5253
#define IDS_ASK_DELETE_ALL_SESSIONS     10061
#define IDS_ASK_DELETE_SESSION          10548

// The find dialog of the personal files and its pages (res/mai_find.rc)
#define IDD_MAI_FINDFILE                4191
// Both pages are templates of their own and are shown in the area 1007. A command button on the
// dialog, such as delete or call, has to ask the visible page for the selection.
#define IDD_MAI_FINDFILE_DATE           4192
#define IDD_MAI_FINDFILE_NAME           4193
#define IDC_PAGE_AREA_MAI_FF            1007
#define IDC_MAI_FF_TAB                  1457
#define IDC_MAI_FF_MENU                 5004
#define IDC_MAI_FF_DELETE               2022
#define IDC_MAI_FF_CALL                 5103
#define IDC_MAI_FFN_LETTERS             1426
// The name page has two grids, persons 8415 and files 8417, each with a text for the empty case,
// 8083 and 8082. The files listed depend on the person selected, so the second pair has to be
// refreshed whenever the first changes.
#define IDC_MAI_FFN_PERSONS             8415
#define IDC_MAI_FFN_FILES               8417
#define IDC_MAI_FFN_NO_PERSONS          8083
#define IDC_MAI_FFN_NO_FILES            8082
#define IDC_MAI_FFD_MONTH               1084
#define IDC_MAI_FFD_YEAR                1085
#define IDC_MAI_FFD_ALL                 1086
#define IDC_MAI_FFD_DATE_LABEL          2028
#define IDC_MAI_FFD_DATE                7360
#define IDC_MAI_FFD_GRID                8400
#define IDC_MAI_FFD_NO_FILES            8312
#define IDC_MAI_FFD_CALENDAR            1686
// The call, delete, edit and export commands take numbers left open among the person-file commands
// of the main frame. Add a command there only after checking this group.
#define ID_MAI_FF_CALL_FILES            2755
#define ID_MAI_FF_DELETE_FILES          2756
#define ID_MAI_FF_EDIT_FILE             2757
#define ID_MAI_FF_EXPORT_FILES          2762
#define ID_MAI_FF_COMPACT_FILES         2769
// The two TrainingPeaks commands are far from the others, at 11581 and 11582. A range handler for
// the file commands does not reach them.
#define ID_MAI_FF_SEND_TRAININGPEAKS    11581
#define ID_MAI_FF_EXPORT_TRAININGPEAKS  11582
#define IDS_MAI_FF_ALL_LISTED           10015
#define IDS_MAI_FF_ASK_COMPACT          10043
// The questions depend on what is being deleted: persons 10074, a date 10075, the person together
// with the files 10076, or files only 10079. Using the wrong one would have the user agree to
// something else.
#define IDS_MAI_FF_ASK_DELETE_PERSONS   10074
#define IDS_MAI_FF_ASK_DELETE_DATE      10075
#define IDS_MAI_FF_ASK_DELETE_PERSON_TOO 10076
#define IDS_MAI_FF_ASK_DELETE_FILES     10079
#define IDS_MAI_FF_EDIT_PFL_TITLE       10225
#define IDS_MAI_FF_COPY_FAILED          10249
#define IDS_MAI_FF_BY_DATE              10424
#define IDS_MAI_FF_BY_NAME              10425
// The string has the number of the compact command, 2769, on purpose of lookup: MFC finds the
// prompt of a command under the command's own id. If the command is renumbered, this string has to
// follow.
#define IDS_MAI_FF_COMPACT_FILE         2769

// The files-with-errors dialog (res/mai_badfiles.rc)
#define IDD_MAI_BADFILES                4004
#define IDC_MAI_BF_LABEL                8084
#define IDC_MAI_BF_GRID                 8400
#define IDC_MAI_BF_STATUS               8311
// Testing a directory, 5011, and testing one file, 5019, are separate buttons, and browsing for
// the directory is 5048. Deleting is split into the selected files, 5141, and all of them, 5142,
// with a question for each.
#define IDC_MAI_BF_TEST_DIR             5011
#define IDC_MAI_BF_BROWSE               5048
#define IDC_MAI_BF_DELETE_SELECTED      5141
#define IDC_MAI_BF_DELETE_ALL           5142
#define IDC_MAI_BF_TEST_FILE            5019
#define IDS_MAI_BF_ASK_DELETE_ALL       10056
#define IDS_MAI_BF_ASK_DELETE_SELECTED  10080
#define IDS_MAI_BF_NO_BAD_FILES         10326
#define IDS_MAI_BF_NO_DIRECTORY         10330
// The race texts are three above the personal ones: title 10493 and 10496, directory 10494 and
// 10497. The file test titles at the start of the list, 10492 and 10495, fit the same step.
#define IDS_MAI_BF_TITLE_PERSONAL       10493
#define IDS_MAI_BF_TEST_PERSONAL_DIR    10494
#define IDS_MAI_BF_TITLE_RACE           10496
#define IDS_MAI_BF_TEST_RACE_DIR        10497
#define IDS_MAI_BF_TESTING              10498
#define IDS_MAI_BF_PLEASE_WAIT          10685

// The person editor (res/mai_addperson.rc)
#define IDD_MAI_ADDPERSON               4003
#define IDC_MAI_AP_LASTNAME             7318
#define IDC_MAI_AP_FIRSTNAME            7315
#define IDC_MAI_AP_ADDRESS              7334
#define IDC_MAI_AP_SEX                  7619
#define IDC_MAI_AP_HEIGHT               7327
#define IDC_MAI_AP_WEIGHT               7329
#define IDC_MAI_AP_BIRTHYEAR            7325
#define IDC_MAI_AP_SPORTSINCE           7301
#define IDC_MAI_AP_EMAIL                7396
// The labels run from 8001 to 8009 in the order of the fields above, last name to e-mail. The
// field numbers are those of the basic-data dialog and follow no order, so a loop over both needs
// a table of pairs.
#define IDC_MAI_AP_LASTNAME_LABEL       8001
#define IDC_MAI_AP_FIRSTNAME_LABEL      8002
#define IDC_MAI_AP_ADDRESS_LABEL        8003
#define IDC_MAI_AP_SEX_LABEL            8004
#define IDC_MAI_AP_HEIGHT_LABEL         8005
#define IDC_MAI_AP_WEIGHT_LABEL         8006
#define IDC_MAI_AP_BIRTHYEAR_LABEL      8007
#define IDC_MAI_AP_SPORTSINCE_LABEL     8008
#define IDC_MAI_AP_EMAIL_LABEL          8009
#define IDS_MAI_AP_FIRSTNAME_NOT_FILLED 10265
#define IDS_MAI_AP_LASTNAME_NOT_FILLED  10296

// The file properties dialog (res/mai_properties.rc)
#define IDD_MAI_PROPERTIES              4037
// The grid's number, 4038, lies among the dialog templates but is a control id. It is also not the
// usual 8400, so common grid code has to be given this number.
#define IDC_MAI_PR_GRID                 4038
#define IDS_MAI_PR_ACTIVITY_PROPERTIES  10011
#define IDS_MAI_PR_EDIT_ACTIVITY        10221
#define IDS_MAI_PR_EDIT_RACE            10226
// The texts about names that cannot be changed, 10264 and 10295, each stand just before the
// matching text of the person editor for an empty name, 10265 and 10296. One reports a locked
// field and the other an empty one.
#define IDS_MAI_PR_FIRSTNAME_FIXED      10264
#define IDS_MAI_PR_LASTNAME_FIXED       10295
#define IDS_MAI_PR_OBJECT_PROPERTIES    10353
#define IDS_MAI_PR_PATH                 10369
#define IDS_MAI_PR_VERSION              10528

// The go-to-time dialog (res/pfl_goto.rc)
#define IDD_PFL_GOTO                    4194
#define IDC_PFL_GT_UNITS                1173
#define IDC_PFL_GT_UNITS_LABEL          5534
// The value is entered in the units chosen at 1173, so it has to be converted or checked again
// when the units change. The instruction, 1172, lies between the two in number.
#define IDC_PFL_GT_VALUE                1171
#define IDC_PFL_GT_VALUE_LABEL          5535
#define IDC_PFL_GT_INSTRUCTION          1172
#define IDC_PFL_GT_GOTO                 5040

// The move-signals dialog (res/pfl_move_signals.rc)
#define IDD_PFL_MOVE_SIGNALS            4198
#define IDC_PFL_MS_GRID                 8400
#define IDC_PFL_MS_X_LABEL              8080
#define IDC_PFL_MS_X                    7337
// The spins are numbered against the fields: x has 7857 and y has 7856. Taking them in ascending
// order would let each spin change the other axis.
#define IDC_PFL_MS_X_SPIN               7857
#define IDC_PFL_MS_Y_LABEL              8081
#define IDC_PFL_MS_Y                    7305
#define IDC_PFL_MS_Y_SPIN               7856
#define IDC_PFL_MS_RESET_ALL            1533
#define IDC_PFL_MS_APPLY_Y              1536
#define IDS_PFL_MS_ASK_APPLY_Y          10026
#define IDS_PFL_MS_Y_OUT_OF_RANGE       10877

// The signal export to text (res/pfl_export_signals.rc); the controls
// both text exports share are named IDC_PFL_EX_.
#define IDD_PFL_EXPORT_SIGNALS          4189
#define IDC_PFL_XS_TREE                 1625
#define IDC_PFL_XS_HEADER               7805
// The place holder 8127 marks the position of the list 8128. Such a pair is used where a control
// is created at run time and only its rectangle comes from the template.
#define IDC_PFL_EX_LIST_PLACE           8127
#define IDC_PFL_EX_LIST                 8128
#define IDC_PFL_EX_SELECT_ALL           5145
#define IDC_PFL_EX_DESELECT_ALL         5105
// The header boxes of the two exports are 7805 and 7807, and the index box they share is 7806
// between them. That makes the two dialogs alike except for the header and the tree.
#define IDC_PFL_EX_INDEX                7806
#define IDC_PFL_EX_STRUCTURE            5533
#define IDC_PFL_EX_PROGRESS_TEXT        8141
#define IDC_PFL_EX_PROGRESS             1111
#define IDC_PFL_EX_EXPORT               5274
#define IDS_PFL_EX_FILE_ERROR           10235
#define IDS_PFL_XS_NOTHING_TO_EXPORT    10335
#define IDS_PFL_XS_NO_SAMPLE_STEP       10878

// The analysis-module value export to text (res/pfl_export_pams.rc); it
// shares the IDC_PFL_EX_ controls of the signal export.
#define IDD_PFL_EXPORT_PAMS             4190
#define IDC_PFL_XP_HEADER               7807
#define IDS_PFL_XP_NOTHING_TO_EXPORT    10325

// The units pop-up (res/pfl_units.rc)
#define IDD_PFL_UNITS                   4218
// The lists numbered 4900, 4901 and 4902 are the type list of the graph editor, that of the
// XY-plot editor and this units list. They stand outside the grid numbers of the 8400s.
#define IDC_PFL_UN_LIST                 4902

// The component units editor (res/pfl_edit_units.rc)
#define IDD_PFL_EDIT_UNITS              4170
#define IDC_PFL_EU_GRID                 8400
// The name label is 8079 here and 8078 in most of the other editors, although the name field
// itself is 7363 as usual. Common code for the labels would miss this one.
#define IDC_PFL_EU_NAME_LABEL           8079
#define IDC_PFL_EU_NAME                 7363
#define IDC_PFL_EU_FACTOR_LABEL         8082
#define IDC_PFL_EU_FACTOR               1958
#define IDC_PFL_EU_ADD                  5250
#define IDC_PFL_EU_DELETE               5252
#define IDC_PFL_EU_DELETE_ALL           5253
#define IDS_PFL_EU_ASK_DELETE           10025
// The analysis-module graph editor (res/pfl_edit_amgraph.rc)
#define IDD_PFL_EDIT_AMGRAPH            4176
// The lists of the three plot editors have different numbers, 8404, 8405 and 8425, while their
// buttons and their name and comment fields are the same.
#define IDC_PFL_AG_LIST                 8404
#define IDC_PFL_AG_ADD                  5250
#define IDC_PFL_AG_DELETE               5252
#define IDC_PFL_AG_DELETE_ALL           5253
#define IDC_PFL_AG_NAME_LABEL           8078
#define IDC_PFL_AG_NAME                 7363
#define IDC_PFL_AG_COMMENT_LABEL        8025
#define IDC_PFL_AG_COMMENT              7304
#define IDC_PFL_AG_TYPE_LABEL           5532
#define IDC_PFL_AG_TYPE                 4900
// Shown in place of the type list.
#define IDC_PFL_AG_TYPE_PLACEHOLDER     7306
#define IDC_PFL_AG_DRAW_TYPE_LABEL      8050
#define IDC_PFL_AG_DRAW_TYPE            7608
#define IDC_PFL_AG_POSITION_LABEL       8098
#define IDC_PFL_AG_POSITION             7609
// Shown in place of the Position box.
#define IDC_PFL_AG_GROUP_NAME           7331
#define IDC_PFL_AG_FREE_LABEL           5503
#define IDC_PFL_AG_FREE                 8414
#define IDC_PFL_AG_USED_LABEL           5504
#define IDC_PFL_AG_USED                 8422
// The numbers of the transfer buttons are those of the module selection editor: 5113 to use a
// module, 5117 to take it back, 5120 to take back all. 5116, which moves all modules there, has no
// name in this editor.
#define IDC_PFL_AG_ADD_MODULES          5113
#define IDC_PFL_AG_REMOVE_MODULES       5117
#define IDC_PFL_AG_REMOVE_ALL_MODULES   5120
#define IDC_PFL_AG_FILTER_LABEL         8056
#define IDC_PFL_AG_FILTER               7611
#define IDS_PFL_ASK_DELETE_ALL_AMGRAPHS 10049
#define IDS_PFL_ASK_DELETE_AMGRAPH      10067
// The limit on modules is a text of its own, so it can be shown when adding is refused. If the
// limit appears in the wording, text and code have to be changed together.
#define IDS_PFL_MAX_ANALYSIS_MODULES    10305

// The analysis-module XY-plot editor (res/pfl_edit_amxyplot.rc)
#define IDD_PFL_EDIT_AMXYPLOT           4177
#define IDC_PFL_AX_LIST                 8405
#define IDC_PFL_AX_ADD                  5250
#define IDC_PFL_AX_DELETE               5252
#define IDC_PFL_AX_DELETE_ALL           5253
#define IDC_PFL_AX_NAME_LABEL           8078
#define IDC_PFL_AX_NAME                 7363
#define IDC_PFL_AX_COMMENT_LABEL        8025
#define IDC_PFL_AX_COMMENT              7304
#define IDC_PFL_AX_POSITION_LABEL       8098
#define IDC_PFL_AX_POSITION             7609
// Shown in place of the Position box.
#define IDC_PFL_AX_GROUP_NAME           7331
#define IDC_PFL_AX_FILTER_LABEL         8056
#define IDC_PFL_AX_FILTER               7611
#define IDC_PFL_AX_FREE_LABEL           5503
#define IDC_PFL_AX_FREE                 8414
#define IDC_PFL_AX_X_LABEL              5530
#define IDC_PFL_AX_X                    8402
#define IDC_PFL_AX_Y_LABEL              5531
#define IDC_PFL_AX_Y                    8403
// Setting and clearing an axis are four apart: x is 5114 and 5118, y is 5115 and 5119. The XY-plot
// editor has the same four numbers under the names ADD and REMOVE.
#define IDC_PFL_AX_SET_X                5114
#define IDC_PFL_AX_CLEAR_X              5118
#define IDC_PFL_AX_SET_Y                5115
#define IDC_PFL_AX_CLEAR_Y              5119
// The question for all plots is 10050 and the one for a single plot 10068. The graph editor's
// questions are each one lower, 10049 and 10067.
#define IDS_PFL_ASK_DELETE_ALL_AMXYPLOTS 10050
#define IDS_PFL_ASK_DELETE_AMXYPLOT     10068

// The XY-plot editor (res/pfl_edit_xyplot.rc)
#define IDD_PFL_EDIT_XYPLOT             4188
#define IDC_PFL_XY_LIST                 8425
// Add, delete and delete all have the common numbers. The grids for x and y, 8402 and 8403, are
// also those of the parameter plot editor, but the free list is 8413 here and 8414 there.
#define IDC_PFL_XY_ADD                  5250
#define IDC_PFL_XY_DELETE               5252
#define IDC_PFL_XY_DELETE_ALL           5253
#define IDC_PFL_XY_NAME_LABEL           8078
#define IDC_PFL_XY_NAME                 7363
#define IDC_PFL_XY_COMMENT_LABEL        8025
#define IDC_PFL_XY_COMMENT              7304
#define IDC_PFL_XY_TYPE_LABEL           5532
#define IDC_PFL_XY_TYPE                 4901
// Shown in place of the type list.
#define IDC_PFL_XY_TYPE_PLACEHOLDER     7306
#define IDC_PFL_XY_FREE_LABEL           5529
#define IDC_PFL_XY_FREE                 8413
#define IDC_PFL_XY_X_LABEL              5530
#define IDC_PFL_XY_X                    8402
#define IDC_PFL_XY_Y_LABEL              5531
#define IDC_PFL_XY_Y                    8403
#define IDC_PFL_XY_ADD_X                5114
#define IDC_PFL_XY_REMOVE_X             5118
#define IDC_PFL_XY_ADD_Y                5115
#define IDC_PFL_XY_REMOVE_Y             5119
#define IDS_PFL_ASK_DELETE_ALL_XYPLOTS  10065
#define IDS_PFL_ASK_DELETE_XYPLOT       10090
#define IDS_PFL_MAX_COMPONENTS          10307

// The display editor (res/pfl_edit_display.rc)
#define IDD_PFL_EDIT_DISPLAY            4179
#define IDC_PFL_ED_FREE_LABEL           5505
#define IDC_PFL_ED_FREE                 8412
#define IDC_PFL_ED_FILTER_LABEL         8056
#define IDC_PFL_ED_FILTER               7611
// The four buttons count down from 5047, all to used, to 5044, all to free. In the ranges editor
// the same four actions count up from 5219, so the position of an action has to be taken from the
// right end.
#define IDC_PFL_ED_ALL_TO_USED          5047
#define IDC_PFL_ED_TO_USED              5046
#define IDC_PFL_ED_TO_FREE              5045
#define IDC_PFL_ED_ALL_TO_FREE          5044
#define IDC_PFL_ED_USED_LABEL           5506
#define IDC_PFL_ED_USED                 8423
// ROW and ROWS are different fields: 7366 is the row of a selected entry, 7389 the number of rows,
// with the spin 7859. Reducing the number of rows can leave entries outside, so both have to be
// checked together.
#define IDC_PFL_ED_ROW                  7366
#define IDC_PFL_ED_COLUMN               7371
#define IDC_PFL_ED_ROWS_LABEL           8079
#define IDC_PFL_ED_ROWS                 7389
#define IDC_PFL_ED_ROWS_SPIN            7859
#define IDC_PFL_ED_AUTOPLACE_GROUP      5507
#define IDC_PFL_ED_AUTOPLACE            5006

// The analysis modules selection editor (res/pfl_edit_pams.rc)
#define IDD_PFL_EDIT_PAMS               4181
#define IDC_PFL_EP_FREE_LABEL           5503
#define IDC_PFL_EP_FREE                 8419
// The free and the used list each have a filter button, 5234 and 5246, and one filter list, 7611,
// serves the dialog. The ranges editor has the same three numbers.
#define IDC_PFL_EP_FREE_FILTER          5234
#define IDC_PFL_EP_ALL_TO_USED          5116
#define IDC_PFL_EP_TO_USED              5113
#define IDC_PFL_EP_TO_FREE              5117
#define IDC_PFL_EP_ALL_TO_FREE          5120
#define IDC_PFL_EP_USED_LABEL           5504
#define IDC_PFL_EP_USED                 8421
#define IDC_PFL_EP_USED_FILTER          5246
#define IDC_PFL_EP_FILTER_LABEL         8056
#define IDC_PFL_EP_FILTER               7611
#define IDC_PFL_EP_EDIT_ORDER           5217
#define IDC_PFL_EP_EDIT_VALUES          5218
#define IDS_PFL_NO_ANALYSIS_MODULE_USED 10018

// The analysis modules order editor (res/pfl_edit_pams_order.rc)
#define IDD_PFL_EDIT_PAMS_ORDER         4182
#define IDC_PFL_EO_GRID                 8400
// Up is 5109, one below top, 5110, while down, 5111, comes before bottom, 5112. The buttons after
// them, 5113 to 5120, are those that move modules and plot components between lists.
#define IDC_PFL_EO_TOP                  5110
#define IDC_PFL_EO_UP                   5109
#define IDC_PFL_EO_DOWN                 5111
#define IDC_PFL_EO_BOTTOM               5112
#define IDC_PFL_EO_DEFAULT              5042
// The move buttons' pictures (drawn by icongen), 24 x 24.
#define IDB_CHEVRON_UP                  7321
// The picture can be counted from 7321: add 2 for down and 1 for double. Double down is 7321 + 2 +
// 1 = 7324.
#define IDB_DOUBLE_CHEVRON_UP           7322
#define IDB_CHEVRON_DOWN                7323
#define IDB_DOUBLE_CHEVRON_DOWN         7324

// The analysis modules parameters editor (res/pfl_edit_pams_parameters.rc)
#define IDD_PFL_EDIT_PAMS_PARAMETERS    4183
// This name and the comment names below are also defined for the session videos editor, with the
// same numbers. A macro may be defined again only with an identical value, so these numbers must
// be changed in both places or not at all.
#define IDC_PFL_EV_GRID                 8400
#define IDC_PFL_EV_VALUE_LABEL          8156
#define IDC_PFL_EV_VALUE                7370
#define IDC_PFL_EV_COMMENT_LABEL        8025
#define IDC_PFL_EV_COMMENT              7304
#define IDC_PFL_EV_DESCRIPTION_LABEL    8040
#define IDC_PFL_EV_DESCRIPTION          7392

// The ranges-bar editor (res/pfl_edit_ranges.rc)
#define IDD_PFL_EDIT_RANGES             4184
#define IDC_PFL_ER_FREE_LABEL           5503
#define IDC_PFL_ER_FREE                 8419
#define IDC_PFL_ER_FREE_FILTER          5234
// The four buttons run from 5219 to 5222 as all to used, to used, to free, all to free. The race
// module editor has the same order, 5227 to 5230, eight higher.
#define IDC_PFL_ER_ALL_TO_USED          5219
#define IDC_PFL_ER_TO_USED              5220
#define IDC_PFL_ER_TO_FREE              5221
#define IDC_PFL_ER_ALL_TO_FREE          5222
#define IDC_PFL_ER_USED_LABEL           5504
#define IDC_PFL_ER_USED                 8421
#define IDC_PFL_ER_USED_FILTER          5246
#define IDC_PFL_ER_FILTER_LABEL         8056
#define IDC_PFL_ER_FILTER               7611

// The analysis-module descriptions (res/pfl_pams_description.rc)
#define IDD_PFL_PAMS_DESCRIPTION        4212
#define IDC_PFL_PD_GRID                 8400
// The side-panel pages of the person-file views (res/pfl_panel_pages.rc)
#define IDD_PFL_PULT_AMGRAPH            4203
// These pages are placed inside the bars and are not bars themselves. The bar with a similar name
// has its own template in the 4100s or at 4211, 4216 and 4220.
#define IDD_PFL_PULT_AMXYPLOT           4205
#define IDD_PFL_PULT_XYPLOTS            4209
#define IDD_PFL_PULT_SIGNALS            4208
#define IDD_PFL_PULT_POLAR              4206
#define IDC_PFL_PULT_LIST               8400
// Each list has five prompts in the order add, edit, delete, delete all, comment, so delete is the
// first number plus 2: 2883, 2894 and 2908. As prompts are found by the number of the command, the
// popup commands have to use the same values.
#define IDS_PFL_PROMPT_AMGRAPH_ADD      2881
#define IDS_PFL_PROMPT_AMGRAPH_EDIT     2882
#define IDS_PFL_PROMPT_AMGRAPH_DELETE   2883
#define IDS_PFL_PROMPT_AMGRAPH_DELETE_ALL 2884
#define IDS_PFL_PROMPT_AMGRAPH_COMMENT  2885
#define IDS_PFL_PROMPT_AMXYPLOT_ADD     2892
#define IDS_PFL_PROMPT_AMXYPLOT_EDIT    2893
#define IDS_PFL_PROMPT_AMXYPLOT_DELETE  2894
#define IDS_PFL_PROMPT_AMXYPLOT_DELETE_ALL 2895
#define IDS_PFL_PROMPT_AMXYPLOT_COMMENT 2896
#define IDS_PFL_PROMPT_XYPLOT_ADD       2906
#define IDS_PFL_PROMPT_XYPLOT_EDIT      2907
#define IDS_PFL_PROMPT_XYPLOT_DELETE    2908
#define IDS_PFL_PROMPT_XYPLOT_DELETE_ALL 2909
#define IDS_PFL_PROMPT_XYPLOT_COMMENT   2910

// The 3-D plot properties page of the side panels (res/pfl_panel_pages.rc)
#define IDD_PFL_PULT_3D_PROPERTIES      4201
// The numbers 5278 to 5298 are one run apart from the move button, which is 5066. Flat, grid and
// solid are 5283 to 5285, so they can be passed to CheckRadioButton as first and last.
#define IDC_PFL_3D_MOVE                 5066
#define IDC_PFL_3D_ROTATE               5286
#define IDC_PFL_3D_FLAT                 5283
#define IDC_PFL_3D_GRID                 5284
#define IDC_PFL_3D_SOLID                5285
#define IDC_PFL_3D_AXIS                 5278
#define IDC_PFL_3D_BASE                 5279
#define IDC_PFL_3D_LEGEND               5280
#define IDC_PFL_3D_BORDER               5281
#define IDC_PFL_3D_SIDE                 5282
// The five link choices are consecutive, from none at 5287 to all three axes at 5291. The scale
// controls follow immediately, so a range for the links must end at 5291.
#define IDC_PFL_3D_LINK_NO              5287
#define IDC_PFL_3D_LINK_XY              5288
#define IDC_PFL_3D_LINK_XZ              5289
#define IDC_PFL_3D_LINK_YZ              5290
#define IDC_PFL_3D_LINK_XYZ             5291
#define IDC_PFL_3D_SCALE_X              5292
#define IDC_PFL_3D_SCALE_Y              5293
#define IDC_PFL_3D_SCALE_Z              5294
#define IDC_PFL_3D_MOUSE_GROUP          5295
#define IDC_PFL_3D_DRAW_GROUP           5296
#define IDC_PFL_3D_COMPONENTS_GROUP     5297
#define IDC_PFL_3D_LINK_GROUP           5298

// The 3-D plot colours page of the side panels (res/pfl_panel_pages.rc)
#define IDD_PFL_PULT_3D_COLORS          4200
// Border and back colour are followed by the two ends of the gradient, 5269 and 5270. BORDER_COLOR
// here is the colour button and IDC_PFL_3D_BORDER, 5281, the switch on the properties page.
#define IDC_PFL_3D_BORDER_COLOR         5267
#define IDC_PFL_3D_BACK_COLOR           5268
#define IDC_PFL_3D_GRADIENT_MIN         5269
#define IDC_PFL_3D_GRADIENT_MAX         5270
// The spin, 1959, is two above its field, 1957. The number between them, 1958, is the factor field
// of the units editor.
#define IDC_PFL_3D_DIVISIONS            1957
#define IDC_PFL_3D_DIVISIONS_SPIN       1959
#define IDC_PFL_3D_BACK_GROUP           5271
#define IDC_PFL_3D_GRADIENT_GROUP       5272

// The statistics, polar-modules and report pages of the side panels (res/pfl_panel_pages.rc)
#define IDD_PFL_PULT_AMSTAT             4204
#define IDD_PFL_PULT_POLAR_PAM          4210
#define IDD_PFL_PULT_REPORT             4214
// The filter is 7612 and its label 7613, the reverse of the usual order with the label first. 7613
// is also the list of the compact intervals form, in another window.
#define IDC_PFL_PULT_FILTER             7612
#define IDC_PFL_PULT_FILTER_LABEL       7613
#define IDC_PFL_PULT_PROPERTIES         7614

// The parameter graph page and its axis bars

// The parameter statistics page and its axis and ranges bars

// The report engine and the training and race reports

// The chart's menus
#define IDS_GRAPH_MODULES               10910
// The chart's menu texts begin at 10910 and go on to 10926, with the two file type names placed
// between them in this list. Lines and bars each have one text for all series and one for a single
// series.
#define IDS_GRAPH_ALL_LINES             10911
#define IDS_GRAPH_ALL_BARS              10912
#define IDS_GRAPH_SERIES_LINES          10913
#define IDS_GRAPH_SERIES_BARS           10914
// The three scale modes are consecutive, 10915 to 10917, so mode n is 10914 + n. Counting from 0
// would give the text for series bars.
#define IDS_GRAPH_SCALE_MODE_1          10915
#define IDS_GRAPH_SCALE_MODE_2          10916
#define IDS_GRAPH_SCALE_MODE_3          10917
#define IDS_GRAPH_REPLACE               10918

// The file types' display names (model/FileTypes.cpp): the calendars'
// filter captions.
#define IDS_FILETYPE_PFL                25401
#define IDS_FILETYPE_RFL                25402
// This continues the chart's texts after 10918 and does not belong to the file types above.
// Zooming and moving the limits of the axis follow up to 10926.
#define IDS_GRAPH_REMOVE                10919
#define IDS_GRAPH_ZOOM_IN               10920
#define IDS_GRAPH_ZOOM_OUT              10921
#define IDS_GRAPH_ZOOM_DEFAULT          10922
#define IDS_GRAPH_MAX_UP                10923
#define IDS_GRAPH_MAX_DOWN              10924
#define IDS_GRAPH_MIN_UP                10925
#define IDS_GRAPH_MIN_DOWN              10926

// Race files (session/race/): export of a racer's race and new race files.
#define IDS_RFL_EXPORT_ASK              10093
// Success has an old number, 10376, while the failures are 14260 and 14261. An export without a
// name is told apart from one that failed while writing, since the user can correct only the first
// directly.
#define IDS_RFL_EXPORTED                10376
#define IDS_RFL_EXPORT_NO_NAME          14260
#define IDS_RFL_EXPORT_FAILED           14261
#define IDS_RFL_NEW_FILE_EXISTS         14262
#define IDS_RFL_NEW_FILE_FAILED         14263
#define IDS_RFL_UNKNOWN_DEVICE          14264
#define IDS_RFL_NO_GENERAL              14265
#define IDS_RFL_BAD_DISTANCE            14266
// Race documents and the race page (race/).
#define IDS_RFL_BREAK_RACE              10028
// Race documents have their own question for saving, 10111, one above that of the person files,
// 10110. Breaking off a running race is a different question, 10028, and has to be asked before
// the document is closed.
#define IDS_RFL_SAVE_CHANGES            10111
#define IDS_RFL_ERROR_BY_STARTING       10687
#define IDS_RFL_FILE_KEPT               14267
#define IDS_RFL_NOT_OPENED              14268
#define IDS_RFL_NO_HIGHRES_TIMER        14269
#define IDS_RFL_COMMENT_TITLE           14270
// Race child frames and race bars (race/).
#define IDS_RFL_NO_RACE_PAGE            14271
// These refusals are for a race that cannot start as it is set up: racers without a bike, or too
// many racers. They follow the race page's own text, 14271, in number.
#define IDS_RFL_RACERS_WITHOUT_BIKE     14272
#define IDS_RFL_TOO_MANY_RACERS         14273
// These are the templates of the bars. The race page does not name them when it shows its bars; it
// passes bit masks to the frame, so a new bar needs a mask bit besides a template.
#define IDD_RFL_BAR_SEMAPHORE           4268
#define IDD_RFL_BAR_RACETRACK           4266
#define IDD_RFL_BAR_DISPLAY             4267
#define IDD_RFL_BAR_MOVETRACK           4269
#define IDD_RFL_BAR_AMGRAPH             4250
// The digit n is 7422 + n, from 7423 for 1 to 7427 for 5. Start is 7422, in the place of a zero,
// and go is 7428, in the place of a six, so a countdown outside 1 to 5 would show one of these
// instead.
#define IDR_RFL_GLYPH_START             7422
#define IDR_RFL_GLYPH_DIGIT1            7423
#define IDR_RFL_GLYPH_DIGIT2            7424
#define IDR_RFL_GLYPH_DIGIT3            7425
#define IDR_RFL_GLYPH_DIGIT4            7426
#define IDR_RFL_GLYPH_DIGIT5            7427
#define IDR_RFL_GLYPH_GO                7428
// The setup dialog, its pages and the option captions (res/mai_setup.rc)
#define IDD_MAI_SETUP                   4054
// The monitor signals page is 4062 and the recall page 4061, the reverse of their order in most
// other groups. The parameter pages for the views run from 4070 to 4076, and 4069 before them is
// the analysis page.
#define IDD_MAI_SETUP_MONITOR_SIGNALS   4062
#define IDD_MAI_SETUP_RECALL_SIGNALS    4061
#define IDD_MAI_SETUP_UNITS             4067
#define IDD_MAI_SETUP_PARAMETERS        4068
#define IDD_MAI_SETUP_SIGNALS_PARAMETERS 4070
#define IDD_MAI_SETUP_REPORT_PARAMETERS 4071
#define IDD_MAI_SETUP_AMGRAPH_PARAMETERS 4072
#define IDD_MAI_SETUP_AMSTAT_PARAMETERS 4073
#define IDD_MAI_SETUP_AMXYPLOT_PARAMETERS 4074
#define IDD_MAI_SETUP_POLAR_PARAMETERS  4075
#define IDD_MAI_SETUP_XYPLOT_PARAMETERS 4076
#define IDD_MAI_SETUP_ANALYSIS          4069
#define IDD_MAI_SETUP_CALIBRATION       4065
#define IDD_MAI_SETUP_RACE              4064
#define IDD_MAI_SETUP_LANGUAGES         4060
#define IDD_MAI_SETUP_WORKINGMODE       4056
#define IDC_SETUP_TREE                  1938
#define IDC_SETUP_DEVICE_LABEL          8036
#define IDC_SETUP_DEVICE                7607
#define IDC_SETUP_DEVICE_NAME           7332
#define IDC_SETUP_ERRORS                5002
#define IDC_SETUP_PAGE_AREA                   1007
#define IDC_SETUP_GRID                  8400
// The two buttons act on the grid 8400 of the page that is shown. The pages share that number, so
// the code has to work on the page's window and not on the dialog.
#define IDC_SETUP_SELECT_ALL            1940
#define IDC_SETUP_DESELECT_ALL          1941
#define IDC_SETUP_MONITOR_SIGNALS_LABEL 5583
#define IDC_SETUP_RECALL_SIGNALS_LABEL  5582
#define IDC_SETUP_UNITS_LABEL           5588
#define IDC_SETUP_PARAMETERS_LABEL      5589
#define IDC_SETUP_ANALYSIS_LABEL        5590
#define IDC_SETUP_CALIBRATION_LABEL     5586
#define IDC_SETUP_RACE_LABEL            8121
#define IDC_SETUP_LANGUAGES_LABEL       1944
#define IDC_SETUP_WORKINGMODE_LABEL     5599
// Each setup page template has a caption with the same ending in its name. The captions are
// numbered alphabetically by that ending, from 10447 to 10465, so neither can be calculated from
// the other and a new page needs both entries.
#define IDS_SETUP_PAGE_MONITOR_SIGNALS      10454
#define IDS_SETUP_PAGE_RECALL_SIGNALS       10460
#define IDS_SETUP_PAGE_PARAMETERS           10455
#define IDS_SETUP_PAGE_SIGNALS_PARAMETERS   10462
#define IDS_SETUP_PAGE_REPORT_PARAMETERS    10461
#define IDS_SETUP_PAGE_AMGRAPH_PARAMETERS   10447
#define IDS_SETUP_PAGE_AMXYPLOT_PARAMETERS  10449
#define IDS_SETUP_PAGE_AMSTAT_PARAMETERS    10448
#define IDS_SETUP_PAGE_POLAR_PARAMETERS     10456
#define IDS_SETUP_PAGE_XYPLOT_PARAMETERS    10465
#define IDS_SETUP_PAGE_UNITS                10463
#define IDS_SETUP_PAGE_CALIBRATION          10451
#define IDS_SETUP_PAGE_RACE                 10458
#define IDS_SETUP_PAGE_ANALYSIS             10450
#define IDS_SETUP_PAGE_LANGUAGES            10453
#define IDS_SETUP_PAGE_WORKINGMODE          10464
#define IDS_SETUP_INVALID_VALUE              10290
#define IDS_SETUP_CAPTION_FOR_FILE           10466
// The option captions: IDS_SETUP_OPTION_<id> is the string <id>.
#define IDS_SETUP_OPTION_12000               12000
// The number is part of the name, so it cannot be changed without renaming the constant and its
// uses. This first run goes from 12000 to 12021.
#define IDS_SETUP_OPTION_12001               12001
#define IDS_SETUP_OPTION_12002               12002
#define IDS_SETUP_OPTION_12003               12003
#define IDS_SETUP_OPTION_12004               12004
#define IDS_SETUP_OPTION_12005               12005
#define IDS_SETUP_OPTION_12006               12006
#define IDS_SETUP_OPTION_12007               12007
#define IDS_SETUP_OPTION_12008               12008
#define IDS_SETUP_OPTION_12009               12009
#define IDS_SETUP_OPTION_12010               12010
#define IDS_SETUP_OPTION_12011               12011
#define IDS_SETUP_OPTION_12012               12012
#define IDS_SETUP_OPTION_12013               12013
#define IDS_SETUP_OPTION_12014               12014
#define IDS_SETUP_OPTION_12015               12015
#define IDS_SETUP_OPTION_12016               12016
#define IDS_SETUP_OPTION_12017               12017
#define IDS_SETUP_OPTION_12018               12018
#define IDS_SETUP_OPTION_12019               12019
#define IDS_SETUP_OPTION_12020               12020
#define IDS_SETUP_OPTION_12021               12021
// The run starts again at 12025. A loop over all options must skip 12022 to 12024, for which there
// is no caption here; loading such a string would give an empty text.
#define IDS_SETUP_OPTION_12025               12025
#define IDS_SETUP_OPTION_12026               12026
#define IDS_SETUP_OPTION_12027               12027
#define IDS_SETUP_OPTION_12028               12028
#define IDS_SETUP_OPTION_12029               12029
#define IDS_SETUP_OPTION_12030               12030
#define IDS_SETUP_OPTION_12031               12031
#define IDS_SETUP_OPTION_12032               12032
#define IDS_SETUP_OPTION_12033               12033
#define IDS_SETUP_OPTION_12034               12034
#define IDS_SETUP_OPTION_12035               12035
#define IDS_SETUP_OPTION_12036               12036
#define IDS_SETUP_OPTION_12037               12037
#define IDS_SETUP_OPTION_12038               12038
#define IDS_SETUP_OPTION_12039               12039
#define IDS_SETUP_OPTION_12040               12040
#define IDS_SETUP_OPTION_12041               12041
#define IDS_SETUP_OPTION_12042               12042
#define IDS_SETUP_OPTION_12043               12043
#define IDS_SETUP_OPTION_12044               12044
#define IDS_SETUP_OPTION_12045               12045
#define IDS_SETUP_OPTION_12046               12046
#define IDS_SETUP_OPTION_12047               12047
#define IDS_SETUP_OPTION_12048               12048
#define IDS_SETUP_OPTION_12049               12049
#define IDS_SETUP_OPTION_12050               12050
#define IDS_SETUP_OPTION_12051               12051
#define IDS_SETUP_OPTION_12052               12052
#define IDS_SETUP_OPTION_12053               12053
#define IDS_SETUP_OPTION_12054               12054
#define IDS_SETUP_OPTION_12055               12055
#define IDS_SETUP_OPTION_12056               12056
#define IDS_SETUP_OPTION_12057               12057
#define IDS_SETUP_OPTION_12058               12058
// After 12058 the numbers continue with 12065 and end at 12076. The working-mode and unit texts
// begin at 12100, which is the upper bound for further options.
#define IDS_SETUP_OPTION_12065               12065
#define IDS_SETUP_OPTION_12066               12066
#define IDS_SETUP_OPTION_12067               12067
#define IDS_SETUP_OPTION_12068               12068
#define IDS_SETUP_OPTION_12069               12069
#define IDS_SETUP_OPTION_12070               12070
#define IDS_SETUP_OPTION_12071               12071
#define IDS_SETUP_OPTION_12072               12072
#define IDS_SETUP_OPTION_12073               12073
#define IDS_SETUP_OPTION_12074               12074
#define IDS_SETUP_OPTION_12075               12075
#define IDS_SETUP_OPTION_12076               12076
// The setup tree's pictures (drawn by icongen).
#define IDB_SETUP_TREE                  7283
// The analysis-mode dialog (res/mai_setup.rc)
#define IDD_MAI_CHANGE_ANALYSE_MODE     4272
// The mode is chosen in 2061 and the time entered in 7319, the usual number for a time field.
// Their labels are 2059 and 8150.
#define IDC_CAM_MODE_LABEL              2059
#define IDC_CAM_MODE                    2061
#define IDC_CAM_TIME_LABEL              8150
#define IDC_CAM_TIME                    7319
// The zones editor (res/mai_editzones.rc)
#define IDD_MAI_EDIT_ZONES              5162
#define IDC_MAI_EZ_ZONES_GROUP          5523
// The family, the modes and the modules select what the zones apply to, and the range and the
// zones grid below describe the zones. There are two grids, 8400 for modules and 8420 for zones,
// so grid messages have to be told apart by id.
#define IDC_MAI_EZ_FAMILY               2062
#define IDC_MAI_EZ_NAME_LABEL           8078
#define IDC_MAI_EZ_NAME                 7363
#define IDC_MAI_EZ_COMMENT_LABEL        8025
#define IDC_MAI_EZ_COMMENT              7304
#define IDC_MAI_EZ_MODES_LABEL          5529
#define IDC_MAI_EZ_MODES                2064
#define IDC_MAI_EZ_MODULES_LABEL        2065
#define IDC_MAI_EZ_MODULES_GRID         8400
#define IDC_MAI_EZ_RANGE_GROUP          5522
#define IDC_MAI_EZ_MIN_LABEL            5520
#define IDC_MAI_EZ_MIN                  7362
#define IDC_MAI_EZ_MAX_LABEL            5521
#define IDC_MAI_EZ_MAX                  7368
#define IDC_MAI_EZ_MIN_COLOR_LABEL      5525
#define IDC_MAI_EZ_MIN_COLOR            5247
#define IDC_MAI_EZ_MAX_COLOR_LABEL      5526
#define IDC_MAI_EZ_MAX_COLOR            5248
#define IDC_MAI_EZ_COUNT_LABEL          5524
#define IDC_MAI_EZ_COUNT                7375
#define IDC_MAI_EZ_IN_PERCENT           7803
#define IDC_MAI_EZ_AUTOPLACE            5006
#define IDC_MAI_EZ_ZONES_LABEL          5528
#define IDC_MAI_EZ_ZONES_GRID           8420
#define IDC_MAI_EZ_ADD                  5250
#define IDC_MAI_EZ_DELETE               5252
#define IDC_MAI_EZ_DELETE_ALL           5253
#define IDC_MAI_EZ_ZONE_NAME            7407
// Value and percentage of a limit are separate fields: from is 7410 and 7450, till is 7408 and
// 7409. They describe the same limit, so changing one has to update the other, and the update must
// not trigger itself again.
#define IDC_MAI_EZ_FROM_VALUE           7410
#define IDC_MAI_EZ_FROM_PERCENT         7450
#define IDC_MAI_EZ_TILL_VALUE           7408
#define IDC_MAI_EZ_TILL_PERCENT         7409
#define IDS_MAI_EZ_ASK_AUTOPLACE        10027
#define IDS_MAI_EZ_ASK_DELETE_ALL       10066
#define IDS_MAI_EZ_ASK_DELETE_ZONE      10091
// The limit of 100 is part of the name. If it changes, the constant in the code, this name and the
// text in all languages have to change together.
#define IDS_MAI_EZ_MAX_100_ZONES        10304
#define IDD_RFL_SEMAPHORE               4270
// The name says first line, so the further lines take the numbers after 8320. The next number used
// in this list is 8400, which leaves 8321 to 8399 for them.
#define IDC_RFL_SEMAPHORE_FIRST_LINE    8320
#define IDD_RFL_EDIT_RAMS               4253
#define IDC_RFL_ER_FREE_LABEL           5241
// Free list 8419 and used list 8421 have the same numbers as in the module and ranges editors of
// the person files. The labels do not, as they are 5241 and 5242 here and 5503 and 5504 there.
#define IDC_RFL_ER_FREE                 8419
#define IDC_RFL_ER_USED_LABEL           5242
#define IDC_RFL_ER_USED                 8421
#define IDC_RFL_ER_ALL_TO_USED          5227
#define IDC_RFL_ER_TO_USED              5228
#define IDC_RFL_ER_TO_FREE              5229
#define IDC_RFL_ER_ALL_TO_FREE          5230
#define IDS_RFL_EDIT_RAMS_TITLE         14290
#define IDD_RFL_EXPORT_PERSON           4257
// The grid and the export button have the common numbers 8400 and 5274. The question for exporting
// several races, 10094, is the one after that for a single race, 10093.
#define IDC_RFL_EX_GRID                 8400
#define IDC_RFL_EX_EXPORT               5274
#define IDS_RFL_ASK_EXPORT_RACES        10094
// This is the race counterpart of IDD_PFL_PULT_REPORT, 4214. The report view looks for its panel
// page by class and not by this number.
#define IDD_RFL_PULT_REPORT             4263
// The page names 10400 to 10402 are race, ranking and splits, and the information texts follow
// from 10403. Race occurs in both groups, 10400 as a page and 10403 as a line of information, so
// take care which one is meant.
#define IDS_SCOREBOARD_PAGE_RACE        10400
#define IDS_SCOREBOARD_PAGE_RANKING     10401
#define IDS_SCOREBOARD_PAGE_SPLITS      10402
#define IDS_SCOREBOARD_INFO_RACE        10403
#define IDS_SCOREBOARD_INFO_DISTANCE    10404
#define IDS_SCOREBOARD_INFO_DATE        10405
#define IDS_SCOREBOARD_INFO_RACERS      10406
