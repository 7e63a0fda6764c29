#pragma once
// The web service's file import (ImportFileForUser, SOAP 1.2) through the
// client soapcpp2 generates from TrainingPeaksService.gsoap. Only HTTPS:
// the server's certificate and host name are checked, and a plain-HTTP
// address is refused before anything is sent, since the request carries
// the user's password. Blocks the caller for at most the time-outs.

#include "platform/base/CString.h"

#include <string>

struct CImportFileRequest {
    // "https://host[:port]/path".
    CString strEndpoint;
    // The service's XML namespace; the SOAP action is it followed by the
    // operation's name.
    CString strNamespace;
    // A PEM file of the certificate authorities to trust; empty: the
    // system's.
    CString strTrustedCertificates;
    CString strUserName;
    CString strPassword;
    std::string bytes;
    // Connect, send and receive time-outs.
    int nTimeoutSeconds = 300;
};

enum class ImportFileAnswer {
    Accepted,  // ImportFileForUserResult true
    Refused,   // false
    Failed,    // no call, a fault, a transport or TLS error, a malformed answer
};

// Failed fills strFault with the description (never the credentials).
ImportFileAnswer ImportFileForUser(const CImportFileRequest& request, CString& strFault);

// Whether the address is one the client speaks to (https with a host).
BOOL IsSecureServiceAddress(LPCTSTR lpszEndpoint);
