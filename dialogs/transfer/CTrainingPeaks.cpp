/*
 * Turns the intervals of a recorded personal file into PWX workout documents, writes each one to
 * the export folder and, in upload mode, sends it to the web service. ExportPersonalFile opens the
 * file and runs the analysis on an interval before handing it to WritePwxFile, because
 * BuildPwxDocument only reads values the channels already hold. BuildPwxDocument and
 * WriteWholeFile show no message themselves; they report failure and WritePwxFile tells the user.
 * UploadFile works from the file on disk, not from the text in memory, so the document must be
 * written first.
 */
#include "dialogs/transfer/CTrainingPeaks.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/FaultInjection.h"
#include "platform/base/FileSystem.h"
#include "platform/base/InstallationSettings.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/PosixIo.h"
#include "platform/soap/WebServiceUpload.h"
#include "res/resource.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMorvexFileSpecialFields.h"
#include "session/analysis/CAnalyseHelper.h"
#include "session/analysis/CMOAM.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr const char* kPwxNamespace = "http://www.peaksware.com/PWX/1/0";
constexpr const char* kCertificatesSetting = "TrainingPeaks_ServiceCertificates";
constexpr int kDocumentKindRecall = 32;

// The sample channels by parameter type id, in the document's order.
constexpr int kChannelTypeIds[] = {9066, 9075, 9068, 9025, 9128, 9005, 9096};

// Climbs from the parent, so the node itself is never the answer, and the nearest ancestor of type
// T wins. Null for a null node or when the root is passed without a match.
template <typename T>
T* AncestorOf(const CMorvexObj* pNode)
{
    for (CMorvexObj* p = pNode != nullptr ? pNode->GetParent() : nullptr; p != nullptr; p = p->GetParent())
        if (auto* pFound = dynamic_cast<T*>(p))
            return pFound;
    return nullptr;
}

// Turns a decimal comma into a point, "71,5" into "71.5". Every comma is replaced, so the text
// must be one number without thousands separators.
CString Dotted(CString text)
{
    text.Replace(",", ".");
    return text;
}

// Six decimals, so 72.5 becomes "72.500000"; Dotted covers a locale that prints a decimal comma.
CString FloatText(double dValue)
{
    CString text;
    text.Format("%f", dValue);
    return Dotted(text);
}

// Works through the input one character at a time, so the ampersand that starts an entity just
// written is not escaped a second time.
CString EscapeXml(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        switch (const char ch = text[i]) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += ch; break;
        }
    }
    return out;
}

// Collects the document in memory with CR LF line ends. WriteWholeFile writes the bytes unchanged,
// so the line ends are the same on every system. Text goes in as given; the caller escapes what
// needs it.
class CDocumentLines {
public:
    void Line(int nIndent, const CString& text)
    {
        m_text.append(static_cast<size_t>(nIndent), ' ');
        m_text.append(text.GetString());
        m_text.append("\r\n");
    }
    template <typename... Args>
    void Format(int nIndent, const char* pszFormat, Args... args)
    {
        CString text;
        text.Format(pszFormat, args...);
        Line(nIndent, text);
    }
    // Not const, so that BuildPwxDocument can move the text out instead of copying a long
    // document.
    std::string& Text() { return m_text; }

private:
    std::string m_text;
};

// Without an argument the resource text comes back with its placeholders untouched, so it can
// itself serve as a format string, as WritePwxFile does with IDS_PWX_INCOMPLETE.
CString MessageText(UINT nId, LPCTSTR lpszArgument = nullptr)
{
    CString strFormat;
    strFormat.LoadString(nId);
    if (lpszArgument == nullptr)
        return strFormat;
    CString text;
    text.Format(strFormat.GetString(), lpszArgument);
    return text;
}

void Tell(const CString& text) { ShowInfoMessage(text, AfxGetMainWnd(), FALSE); }

// Reads a whole file; 0 when read, else the message shown (already).
int ReadWholeFile(const CString& strPath, std::string& bytes)
{
    FILE* pFile = std::fopen(AfxNativePath(strPath).GetString(), "rb");
    if (pFile == nullptr) {
        Tell(MessageText(IDS_FILE_DOESNT_EXIST, strPath));
        return IDS_FILE_DOESNT_EXIST;
    }
    // The length is taken by seeking to the end; without the seek back the read below would start
    // there and get nothing.
    std::fseek(pFile, 0, SEEK_END);
    const long nLength = std::ftell(pFile);
    std::fseek(pFile, 0, SEEK_SET);
    // Catches an empty file and also the -1 of a failed ftell, which would become a huge size in
    // the cast below.
    if (nLength <= 0) {
        std::fclose(pFile);
        Tell(MessageText(IDS_FILE_HAS_ZERO_LENGTH));
        return IDS_FILE_HAS_ZERO_LENGTH;
    }
    try {
        // The whole buffer is allocated before reading. The exception is caught here because the
        // open file must still be closed by hand.
        bytes.assign(static_cast<size_t>(nLength), '\0');
    } catch (const std::bad_alloc&) {
        std::fclose(pFile);
        Tell(MessageText(IDS_OUT_OF_MEMORY));
        return IDS_OUT_OF_MEMORY;
    }
    const size_t nRead = std::fread(bytes.data(), 1, bytes.size(), pFile);
    std::fclose(pFile);
    if (nRead != bytes.size()) {
        Tell(MessageText(IDS_OUT_OF_MEMORY));
        return IDS_OUT_OF_MEMORY;
    }
    return 0;
}

} // namespace

// ---- The document ---------------------------------------------------------

BOOL CTrainingPeaks::BuildPwxDocument(const CMOPFL_Interval* pInterval, int nRate, std::string& strDocument,
                                      CString& strReason)
{
    // The session gives the start date and the force calibration, the person the weight and the
    // channels, the file the special fields. An interval outside such a tree cannot be exported.
    auto* pFile = AncestorOf<CMOPFL>(pInterval);
    auto* pPerson = AncestorOf<CMOPFL_Person>(pInterval);
    auto* pSession = AncestorOf<CMOPFL_Session>(pInterval);
    if (pFile == nullptr || pPerson == nullptr || pSession == nullptr) {
        strReason = MessageText(IDS_PWX_NO_SESSION);
        return FALSE;
    }
    const CMOID_PFL_SignalContainer forceId("CD_FORCE");
    auto* pForce = dynamic_cast<CMOPFL_SignalContainer*>(pSession->FindDescendant(&forceId));
    // Three coefficients are the minimum because coefA to coefC are read from indexes 0 to 2
    // below.
    if (pForce == nullptr || pForce->m_Coefficients.GetSize() < 3) {
        strReason = MessageText(IDS_PWX_NO_FORCE_CALIBRATION);
        return FALSE;
    }
    const CMOID modulesId(CMOPFL_AnalyseModules::TypeId, 0);
    CMorvexObj* pModules = pPerson->FindDescendant(&modulesId);
    std::vector<CMOPFL_AnalyseModule*> channels;
    // The first module with the wanted type id wins, and the channels are stored in the order of
    // kChannelTypeIds, which becomes the order of the elements in each sample. One missing channel
    // fails the document. A person without modules ends up there too, as the inner loop then never
    // runs.
    for (int nTypeId : kChannelTypeIds) {
        CMOPFL_AnalyseModule* pChannel = nullptr;
        for (int i = 0; pModules != nullptr && i < pModules->GetChildCount() && pChannel == nullptr; ++i) {
            auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(pModules->ChildAt(i));
            if (pModule != nullptr && pModule->GetParameter() != nullptr &&
                pModule->GetParameter()->GetTypeId() == nTypeId)
                pChannel = pModule;
        }
        if (pChannel == nullptr) {
            strReason = MessageText(IDS_PWX_CHANNEL_MISSING);
            return FALSE;
        }
        channels.push_back(pChannel);
    }
    const COleDateTime& start = pSession->m_StartDate;
    if (start.GetStatus() != COleDateTime::valid) {
        strReason = MessageText(IDS_PWX_INVALID_DATE);
        return FALSE;
    }

    // Optional, unlike the data checked above: without special fields it stays empty and the
    // element is written without a value.
    CString strCrankRadius;
    if (CMorvexFileSpecialFields* pFields = pFile->GetSpecialFields())
        strCrankRadius = pFields->GetValueFromBlob(&pPerson->m_specialFieldsBytes, SPECIALFIELD_CRANK_RADIUS);

    // The longest channel sets the number of samples. With channels of 100 and 98 values there are
    // 100 samples, and the shorter channel has empty elements in the last two.
    int nSamples = 0;
    for (CMOPFL_AnalyseModule* pChannel : channels)
        nSamples = std::max(nSamples, pChannel->GetValueCount());

    CDocumentLines doc;
    doc.Line(0, "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    // The root's start tag stays open across this line and the next; the creator line closes it.
    doc.Format(0,
               "<pwx xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
               "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" version=\"1.0\" xmlns=\"%s\"",
               kPwxNamespace);
    doc.Format(0, "xsi:schemaLocation=\"%s %s/pwx.xsd\"", kPwxNamespace, kPwxNamespace);
    doc.Line(0, "creator=\"Zentrova\">");
    doc.Line(2, "<workout>");
    doc.Line(4, "<athlete>");
    doc.Line(6, "<name>User User</name>");
    doc.Line(6, "<weight>" + FloatText(pPerson->m_fWeight) + "</weight>");
    doc.Line(4, "</athlete>");
    doc.Line(4, "<sportType>Bike</sportType>");
    doc.Format(6, "<device id=\"%d\">", pForce->m_nDeviceID);
    doc.Line(6, "<make>Zentrova</make>");
    doc.Line(6, "<model>Model A</model>");
    doc.Line(6, "<extension>");
    doc.Line(8, "<settings>");
    doc.Format(10, "<sensorid>%d</sensorid>", pForce->m_nSensorID);
    doc.Format(10, "<rate>%d</rate>", nRate);
    doc.Format(10, "<offset>%d</offset>", pForce->m_nOffset);
    doc.Line(10, "<crankRadius>" + EscapeXml(strCrankRadius) + "</crankRadius>");
    doc.Line(10, "<coefA>" + FloatText(pForce->m_Coefficients[0]) + "</coefA>");
    doc.Line(10, "<coefB>" + FloatText(pForce->m_Coefficients[1]) + "</coefB>");
    doc.Line(10, "<coefC>" + FloatText(pForce->m_Coefficients[2]) + "</coefC>");
    doc.Line(8, "</settings>");
    doc.Line(6, "</extension>");
    doc.Line(4, "</device>");
    doc.Format(4, "<time>%d-%02d-%02dT%02d:%02d:%02d</time>", start.GetYear(), start.GetMonth(), start.GetDay(),
               start.GetHour(), start.GetMinute(), start.GetSecond());
    doc.Line(4, "<summarydata>");
    doc.Line(6, "<beginning>0</beginning>");
    // Samples times seconds per sample: 600 samples at a rate of 2 last 1200 seconds.
    doc.Format(6, "<duration>%d</duration>", nSamples * nRate);
    doc.Line(4, "</summarydata>");
    for (int s = 0; s < nSamples; ++s) {
        doc.Line(4, "<sample>");
        for (CMOPFL_AnalyseModule* pChannel : channels) {
            // A channel switched off is left out of the samples, but it must still exist and its
            // length still counts in nSamples.
            if (!pChannel->m_bAnalyse)
                continue;
            CString strValue;
            // Past the end of a shorter channel, or for a parameter that is not a CMOAM, the value
            // stays empty but the element is still written, so each sample has the same elements.
            if (pChannel->GetValueCount() > s) {
                if (auto* pParameter = dynamic_cast<CMOAM*>(pChannel->GetParameter()))
                    pParameter->FormatPlainValue(strValue, pChannel->GetValues()[s]);
            }
            const CString& name = pChannel->m_strXMLName;
            doc.Line(6, "<" + name + ">" + Dotted(strValue) + "</" + name + ">");
        }
        doc.Line(4, "</sample>");
    }
    doc.Line(2, "</workout>");
    doc.Line(0, "</pwx>");
    // The output is first touched here, so a FALSE return leaves the caller's text as it was.
    strDocument = std::move(doc.Text());
    return TRUE;
}

// From "D:\data\ride.abc" in export mode, document 1 gives "ride.PWX" and document 2 "ride_2.PWX".
CString CTrainingPeaks::ExportFilePath(LPCTSTR lpszFolder, LPCTSTR lpszDatabasePath, int nMode, int nDocument)
{
    // Either separator: a path recorded on the other system still names its file.
    CString strName = lpszDatabasePath;
    // A separator that is missing gives -1, so the larger index is the last one present. With
    // neither, Mid(0) keeps the whole name.
    const int nSeparator = std::max(strName.ReverseFind('\\'), strName.ReverseFind('/'));
    strName = strName.Mid(nSeparator + 1);
    // Takes the extension to be a dot and three characters; a name shorter than four characters
    // becomes empty rather than asking Left for a negative count.
    strName = strName.Left(std::max(0, strName.GetLength() - 4));
    if (nDocument > 1) {
        CString strNumber;
        strNumber.Format("_%d", nDocument);
        strName += strNumber;
    }
    strName += nMode == ModeUpload ? ".XML" : ".PWX";
    return AfxPathCombine(lpszFolder, strName);
}

// The target name is touched only by the final rename, so an earlier export survives a failure in
// any step before it.
BOOL CTrainingPeaks::WriteWholeFile(const CString& strPath, const std::string& strBytes)
{
    const CString strTemporary = strPath + ".part";
    const CString strNative = AfxNativePath(strTemporary);
    const int fd = ::open(strNative.GetString(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return FALSE;
    bool bOk = !AfxFaultShouldFail(AfxFaultPoint::Write) && AfxWriteAll(fd, strBytes.data(), strBytes.size());
    // The data is synced before the rename; otherwise a crash could leave the final name on a file
    // whose contents never reached the disk.
    bOk = bOk && !AfxFaultShouldFail(AfxFaultPoint::Sync) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even after a failed write. Its own
    // error also counts, as it can report a late write failure.
    bOk = ::close(fd) == 0 && bOk;
    if (bOk && MoveFileEx(strTemporary, strPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return TRUE;
    ::unlink(strNative.GetString());
    return FALSE;
}

// ---- The three operations --------------------------------------------------

int CTrainingPeaks::ExportPersonalFile(int nMode, CWnd*, LPCTSTR lpszPath, LPCTSTR lpszUserName,
                                       LPCTSTR lpszPassword, int nRate)
{
    CAnalyseHelper helper;
    // Declared after helper and so destroyed before it, which is why helper has to let go of the
    // document at the end.
    std::unique_ptr<CMOPFL_RecallFiles> pFiles(
        dynamic_cast<CMOPFL_RecallFiles*>(CreateObjectByTypeId(CMOPFL_RecallFiles::TypeId, "Recall Files")));
    if (pFiles == nullptr)
        return 0;
    pFiles->GetOpenFiles().AddFile(lpszPath, "", "", "");
    pFiles->GetOpenFiles().SetWindowType(kDocumentKindRecall);
    pFiles->OpenFiles(nullptr, FALSE);
    // OpenFiles reports nothing here; a first child of the right type is the sign that the file
    // was opened.
    auto* pFile = pFiles->GetChildCount() > 0 ? dynamic_cast<CMOPFL*>(pFiles->ChildAt(0)) : nullptr;
    if (pFile == nullptr)
        return 0;
    helper.SetDocumentFile(pFile);

    int nResult = 0;
    int nDocument = 0;
    const CMOID intervalId(CMOPFL_Interval::TypeId, 0);
    // Passing the previous node back in continues the walk; null starts it.
    for (CMorvexObj* pNode = pFile->NextDescendant(&intervalId, -1, nullptr); pNode != nullptr;
         pNode = pFile->NextDescendant(&intervalId, -1, pNode)) {
        auto* pInterval = dynamic_cast<CMOPFL_Interval*>(pNode);
        if (pInterval == nullptr)
            continue;
        helper.RunAnalysisCommand(1, 0, nRate, pInterval);
        // The number goes up for a failed document too, so it stays tied to the interval's
        // position: if the second of three fails, the files are the plain name and "_3". nResult
        // keeps only the last answer.
        nResult = WritePwxFile(nMode, pInterval, lpszUserName, lpszPassword, ++nDocument);
    }
    // pFiles is released on return while helper still exists, so the pointer to its file is
    // dropped first.
    helper.SetDocumentFile(nullptr);
    return nResult;
}

int CTrainingPeaks::WritePwxFile(int nMode, CMOPFL_Interval* pInterval, LPCTSTR lpszUserName, LPCTSTR lpszPassword,
                                 int nDocument)
{
    auto* pFile = AncestorOf<CMOPFL>(pInterval);
    if (pFile == nullptr)
        return 0;
    // The rate is read from the parameter set and not handed over by ExportPersonalFile. The
    // interval must have been analysed at this same rate, or the rate and duration in the document
    // will not match its samples.
    const int nRate = g_pMPA_ParametersSet != nullptr ? g_pMPA_ParametersSet->GetParameterInt("TrainingsPeak_Rate") : 0;
    const CString strPath = ExportFilePath(UploadDirectory, pFile->GetName(), nMode, nDocument);
    std::string strDocument;
    CString strReason;
    // Built completely before any file is opened, so an incomplete document leaves an earlier
    // export untouched.
    if (!BuildPwxDocument(pInterval, nRate, strDocument, strReason)) {
        CString text;
        text.Format(MessageText(IDS_PWX_INCOMPLETE).GetString(), AfxPathFileName(pFile->GetName()).GetString(),
                    strReason.GetString());
        Tell(text);
        return 0;
    }
    if (!WriteWholeFile(strPath, strDocument)) {
        ShowInfoMessageById(IDS_PFL_EX_FILE_ERROR, AfxGetMainWnd(), FALSE);
        return 0;
    }
    // The file is on disk by now in every mode, and it stays there after an upload, whatever the
    // answer. A mode other than these two writes the file but still answers 0.
    switch (nMode) {
    case ModeUpload:
        return UploadFile(lpszUserName, lpszPassword, strPath);
    case ModeExport:
        return 1;
    default:
        return 0;
    }
}

int CTrainingPeaks::UploadFile(LPCTSTR lpszUserName, LPCTSTR lpszPassword, LPCTSTR lpszPath)
{
    // Null is turned into an empty string, so one check below covers both.
    const CString strUserName = lpszUserName != nullptr ? lpszUserName : "";
    const CString strPassword = lpszPassword != nullptr ? lpszPassword : "";
    const CString strPath = lpszPath != nullptr ? lpszPath : "";
    if (strUserName.IsEmpty() || strPassword.IsEmpty() || strPath.IsEmpty())
        return 0;

    std::string bytes;
    if (ReadWholeFile(strPath, bytes) != 0)
        return 1;

    // The compressed copy is made and read back as a check of the file;
    // the service gets the file's own bytes.
    const CString strCopy = strPath.Left(std::max(0, strPath.GetLength() - 4)) + ".gz";
    gzFile gz = gzopen(AfxNativePath(strCopy).GetString(), "wb");
    if (gz == nullptr) {
        Tell(MessageText(IDS_COULD_NOT_CREATE_FILE));
        return 1;
    }
    // gzwrite returns the number of uncompressed bytes it took and 0 on an error. ReadWholeFile
    // lets no empty file through, so 0 can't pass for success.
    const bool bWritten = gzwrite(gz, bytes.data(), static_cast<unsigned>(bytes.size())) ==
                          static_cast<int>(bytes.size());
    // gzclose flushes what zlib still buffers, so a full disk may show only here. The copy is
    // closed in either case, and bWritten picks the message for the step that failed first.
    if (gzclose(gz) != Z_OK) {
        DeleteFile(strCopy);
        Tell(MessageText(bWritten ? IDS_COULD_NOT_CLOSE_FILE : IDS_COULD_NOT_WRITE_FILE));
        return 1;
    }
    if (!bWritten) {
        DeleteFile(strCopy);
        Tell(MessageText(IDS_COULD_NOT_WRITE_FILE));
        return 1;
    }
    std::string compressed;
    const int nCopyRead = ReadWholeFile(strCopy, compressed);
    // Deleted before the result is looked at, so the copy is gone whether or not it could be read.
    DeleteFile(strCopy);
    if (nCopyRead != 0)
        return 1;
    compressed.clear();

    CImportFileRequest request;
    // ServicePath begins with a slash, so those at the end of a configured host are trimmed to
    // avoid a double one.
    request.strEndpoint =
        AfxGetInstallationString(ServiceHostSetting, ServiceHostDefault).TrimRight('/') + ServicePath;
    request.strNamespace = AfxGetInstallationString(ServiceNamespaceSetting, ServiceNamespaceDefault);
    request.strTrustedCertificates = AfxGetInstallationString(kCertificatesSetting, "");
    request.strUserName = strUserName;
    request.strPassword = strPassword;
    request.bytes = std::move(bytes);
    request.nTimeoutSeconds = ServiceTimeout;
    CString strFault;
    switch (ImportFileForUser(request, strFault)) {
    case ImportFileAnswer::Accepted:
        return 1;
    case ImportFileAnswer::Refused:
        ShowInfoMessageById(IDS_UNEXPECTED_WEB_RESPONSE, AfxGetMainWnd(), FALSE);
        return 0;
    case ImportFileAnswer::Failed:
    default:
        // The service's text can be long; at most 9999 characters are shown.
        Tell(strFault.Left(10000 - 1));
        return 0;
    }
}
