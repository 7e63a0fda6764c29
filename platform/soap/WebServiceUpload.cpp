/*
 * Sends one file, with the user's name and password, to a SOAP service and reduces the outcome to
 * accepted, refused or failed. The address is checked first, then a proxy is set up with
 * time-outs, a namespace table and a TLS context, and only then is the request built and sent. The
 * request structures hold pointers to locals and to the caller's bytes, so these have to stay in
 * place until the call returns. Each failure path leaves a readable text in strFault.
 */
#include "platform/soap/WebServiceUpload.h"

#include "TpSoapServiceSoap12Proxy.h"

#include <openssl/crypto.h>
#include <openssl/x509.h>

#include <cstring>
#include <mutex>

// The library's global table, which it falls back on; every call sets its
// own with the installation's namespace.
SOAP_NMAC struct Namespace namespaces[] = {
    {"SOAP-ENV", "http://www.w3.org/2003/05/soap-envelope", "http://schemas.xmlsoap.org/soap/envelope/", nullptr},
    {"SOAP-ENC", "http://www.w3.org/2003/05/soap-encoding", "http://schemas.xmlsoap.org/soap/encoding/", nullptr},
    {"xsi", "http://www.w3.org/2001/XMLSchema-instance", "http://www.w3.org/*/XMLSchema-instance", nullptr},
    {"xsd", "http://www.w3.org/2001/XMLSchema", "http://www.w3.org/*/XMLSchema", nullptr},
    {nullptr, nullptr, nullptr, nullptr},
};

BOOL IsSecureServiceAddress(LPCTSTR lpszEndpoint)
{
    if (lpszEndpoint == nullptr || strncasecmp(lpszEndpoint, "https://", 8) != 0)
        return FALSE;
    const char* pszHost = lpszEndpoint + 8;
    if (*pszHost == '\0' || *pszHost == '/' || *pszHost == ':')
        return FALSE;
    // Blanks and control characters are refused anywhere in the address. The cast keeps bytes from
    // 0x80 up from counting as negative and being refused too.
    for (const char* p = lpszEndpoint; *p != '\0'; ++p)
        if (static_cast<unsigned char>(*p) <= ' ')
            return FALSE;
    return TRUE;
}

namespace {

// Releases what the proxy's soap context allocated on every way out of the scope. It is declared
// after the proxy, so it runs while the proxy still exists.
class CProxyGuard {
public:
    explicit CProxyGuard(ServiceSoap12Proxy& proxy) : m_proxy(proxy) {}
    ~CProxyGuard() { m_proxy.destroy(); }
    CProxyGuard(const CProxyGuard&) = delete;
    CProxyGuard& operator=(const CProxyGuard&) = delete;

private:
    ServiceSoap12Proxy& m_proxy;
};

CString FaultText(struct soap* pSoap)
{
    // Zeroed, so that if no fault text is written the result is empty and the general message is
    // used.
    char buffer[10000] = {};
    soap_sprint_fault(pSoap, buffer, sizeof buffer);
    CString text(buffer);
    text.Trim();
    return text.IsEmpty() ? CString("The web service could not be reached.") : text;
}

} // namespace

ImportFileAnswer ImportFileForUser(const CImportFileRequest& request, CString& strFault)
{
    strFault.Empty();
    if (!IsSecureServiceAddress(request.strEndpoint)) {
        strFault = "The web service's address is not an https address: nothing was sent.";
        return ImportFileAnswer::Failed;
    }
    // OpenSSL's set-up runs once per process, even when several threads upload at the same time.
    static std::once_flag sslInit;
    std::call_once(sslInit, [] { soap_ssl_init(); });

    // With this mode char strings are taken and sent as UTF-8.
    ServiceSoap12Proxy proxy(SOAP_C_UTFSTRING);
    CProxyGuard guard(proxy);
    struct soap* pSoap = proxy.soap;
    pSoap->connect_timeout = request.nTimeoutSeconds;
    pSoap->send_timeout = request.nTimeoutSeconds;
    pSoap->recv_timeout = request.nTimeoutSeconds;
    // Writing to a connection the server has closed then returns an error instead of raising
    // SIGPIPE, which would end the process.
    pSoap->socket_flags = MSG_NOSIGNAL;

    const std::string strNamespace = request.strNamespace.GetString();
    // Hides the global table of the same name. The context keeps a pointer to this array, and ns1
    // points into strNamespace, so both must outlive the call.
    const struct Namespace namespaces[] = {
        {"SOAP-ENV", "http://www.w3.org/2003/05/soap-envelope", "http://schemas.xmlsoap.org/soap/envelope/", nullptr},
        {"SOAP-ENC", "http://www.w3.org/2003/05/soap-encoding", "http://schemas.xmlsoap.org/soap/encoding/", nullptr},
        {"xsi", "http://www.w3.org/2001/XMLSchema-instance", "http://www.w3.org/*/XMLSchema-instance", nullptr},
        {"xsd", "http://www.w3.org/2001/XMLSchema", "http://www.w3.org/*/XMLSchema", nullptr},
        {"ns1", strNamespace.c_str(), nullptr, nullptr},
        {nullptr, nullptr, nullptr, nullptr},
    };
    soap_set_namespaces(pSoap, namespaces);

    const std::string strCertificates = request.strTrustedCertificates.GetString();
    const char* pszCaFile = strCertificates.empty() ? nullptr : strCertificates.c_str();
    // OpenSSL's default certificate directory serves only when no file was named; a named file
    // replaces it rather than adding to it.
    const char* pszCaPath = pszCaFile != nullptr ? nullptr : X509_get_default_cert_dir();
    if (soap_ssl_client_context(pSoap, SOAP_SSL_REQUIRE_SERVER_AUTHENTICATION | SOAP_TLSv1_2 | SOAP_TLSv1_3, nullptr,
                                nullptr, pszCaFile, pszCaPath, nullptr) != SOAP_OK) {
        strFault = FaultText(pSoap);
        return ImportFileAnswer::Failed;
    }

    std::string strUserName = request.strUserName.GetString();
    std::string strPassword = request.strPassword.GetString();
    // The copy of the password does not outlive the call.
    struct CWipe {
        std::string& text;
        ~CWipe() { OPENSSL_cleanse(text.data(), text.size()); }
    } wipe{strPassword};
    xsd__base64Binary data;
    // The bytes are not copied: the request's own buffer is encoded, and the cast only satisfies
    // the generated type.
    data.__ptr = reinterpret_cast<unsigned char*>(const_cast<char*>(request.bytes.data()));
    data.__size = static_cast<int>(request.bytes.size());
    _ns1__ImportFileForUser call;
    call.username = &strUserName;
    call.password = &strPassword;
    call.byteData = &data;
    _ns1__ImportFileForUserResponse response;
    const std::string strEndpoint = request.strEndpoint.GetString();
    // Exactly one slash is ensured: "urn/a" and "urn/a/" both give "urn/a/ImportFileForUser". An
    // empty namespace gives the bare operation name.
    std::string strAction = strNamespace;
    if (!strAction.empty() && strAction.back() != '/')
        strAction += '/';
    strAction += "ImportFileForUser";
    if (proxy.ImportFileForUser(strEndpoint.c_str(), strAction.c_str(), &call, response) != SOAP_OK) {
        strFault = FaultText(pSoap);
        return ImportFileAnswer::Failed;
    }
    // Reached only after a complete exchange, so Refused means that the service itself answered
    // false.
    return response.ImportFileForUserResult ? ImportFileAnswer::Accepted : ImportFileAnswer::Refused;
}
