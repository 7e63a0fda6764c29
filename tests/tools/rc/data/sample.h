// Ids of sample.rc.
#define IDD_OPTIONS         100
#define IDR_MAIN            101
#define IDB_TOOLBAR         102
#define IDR_LOGO            103
#define IDS_TITLE           200
#define IDS_READY           201
#define IDC_NAME            1000
#define IDC_SPEED           1001
#define IDC_LIST            1002
#define IDC_SHOW            1003
#define ID_FILE_OPEN        0xE101
#define ID_FILE_SAVE        0xE103
#define ID_APP_EXIT         0xE141
#define ID_EDIT_COPY        0xE122
#define ID_VIEW_GRID        32771
#define IDC_STATIC          (-1)
