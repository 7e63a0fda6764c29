#pragma once
// The recorded sessions of a personal file as PWX 1.0 workout documents,
// one per interval, left in the export folder (mode 2, ".PWX") or sent to
// the web service (mode 1, ".XML"). Runs on the GUI thread; every failure
// is shown over the main window and answered 0 (a local file error of an
// upload answers 1, so the run goes on with the next file).

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <string>
#include <vector>

class CMOPFL_Interval;
class CWnd;

class CTrainingPeaks {
public:
    enum : int {
        ModeUpload = 1,
        ModeExport = 2,
    };

    // Every interval of the file, analysed at nRate seconds a sample; the
    // result of the last document, 0 when the file holds no interval or
    // cannot be opened. pProgress is not used.
    int ExportPersonalFile(int nMode, CWnd* pProgress, LPCTSTR lpszPath, LPCTSTR lpszUserName, LPCTSTR lpszPassword,
                           int nRate);
    // The document of an analysed interval, the file's nDocument-th (from
    // 1), written whole or not at all; then uploaded in mode 1.
    int WritePwxFile(int nMode, CMOPFL_Interval* pInterval, LPCTSTR lpszUserName, LPCTSTR lpszPassword,
                     int nDocument = 1);
    // 1 when the service accepted the file (and after a local file error,
    // shown), 0 after a service error or an unexpected answer (shown), and
    // 0 without a word for an empty user name, password or path.
    int UploadFile(LPCTSTR lpszUserName, LPCTSTR lpszPassword, LPCTSTR lpszPath);

    // The document of an analysed interval with the rate it names. FALSE
    // with the reason (for the message) when it cannot be completed.
    static BOOL BuildPwxDocument(const CMOPFL_Interval* pInterval, int nRate, std::string& strDocument,
                                 CString& strReason);
    // The export file of a personal file: its name without the extension,
    // "_n" from the second document on, ".XML" or ".PWX", in the folder.
    static CString ExportFilePath(LPCTSTR lpszFolder, LPCTSTR lpszDatabasePath, int nMode, int nDocument);
    // The file's bytes, written to a temporary beside it and renamed over
    // it, so a failed write leaves no partial file.
    static BOOL WriteWholeFile(const CString& strPath, const std::string& strBytes);

    // The web service's installation settings and their defaults.
    static constexpr const char* ServiceHostSetting = "TrainingPeaks_ServiceHost";
    static constexpr const char* ServiceHostDefault = "https://www.trainingpeaks.com";
    static constexpr const char* ServiceNamespaceSetting = "TrainingPeaks_ServiceNamespace";
    static constexpr const char* ServiceNamespaceDefault = "http://www.trainingpeaks.com/TPWebServices/";
    static constexpr const char* ServicePath = "/TPWebServices/Service.asmx";
    // Send, receive and connect time-outs of an upload, in seconds.
    static constexpr int ServiceTimeout = 300;
};
