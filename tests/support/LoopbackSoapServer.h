/*
 * Builds its certificates, TLS context and listening socket in the constructor, then hands them to
 * one thread. There Serve accepts a connection, Handle does the handshake, ReadRequest collects
 * the request and Reply sends what m_answer selects. The test and the thread share m_answer and
 * m_bStop as atomics and m_requests under m_mutex. The destructor joins the thread before it frees
 * what the thread uses.
 */
#pragma once
// The web service played on 127.0.0.1 over HTTPS, inside the test process:
// a test certificate authority made at start (its certificate in a PEM file
// the client is told to trust), a server certificate it signed for
// 127.0.0.1 and localhost, and a thread that serves one request per
// connection with the answer the test chose. It records each request's
// headers and body; it never talks to any other address.

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class CLoopbackSoapServer {
public:
    // True and False are regular SOAP results, Fault is a SOAP fault with status 500, Malformed is
    // status 200 with a body that is no SOAP, and Silent sends no HTTP answer.
    enum class Answer { True, False, Fault, Malformed, Silent };

    struct Request {
        std::string head;  // request line and headers
        std::string body;
    };

    // bTrusted FALSE signs the server's certificate with a second authority
    // the client is not told about.
    explicit CLoopbackSoapServer(bool bTrusted = true)
    {
        EVP_PKEY* pCaKey = NewKey();
        X509* pCa = NewCertificate(pCaKey, nullptr, pCaKey, "Morvex Test CA", true);
        // The process id and the object's address keep the files of servers that live at the same
        // time apart, within one process or across several.
        m_caFile = std::filesystem::temp_directory_path() / ("morvex_test_ca_" + std::to_string(::getpid()) + "_" +
                                                             std::to_string(reinterpret_cast<uintptr_t>(this)) + ".pem");
        if (FILE* pFile = std::fopen(m_caFile.c_str(), "w")) {
            PEM_write_X509(pFile, pCa);
            std::fclose(pFile);
        }
        EVP_PKEY* pSignerKey = pCaKey;
        X509* pSigner = pCa;
        // The PEM file already holds the first authority, so the server certificate now has an
        // issuer the file lacks, while its names and dates still fit.
        if (!bTrusted) {
            pSignerKey = NewKey();
            pSigner = NewCertificate(pSignerKey, nullptr, pSignerKey, "Unknown CA", true);
        }
        m_pKey = NewKey();
        m_pCertificate = NewCertificate(m_pKey, pSigner, pSignerKey, "127.0.0.1", false);
        // The signed certificate keeps a copy of the issuer's name, not the issuer, so the
        // authorities can go. When trusted, pSigner is pCa itself and must be freed only once,
        // below.
        if (pSigner != pCa) {
            X509_free(pSigner);
            EVP_PKEY_free(pSignerKey);
        }
        X509_free(pCa);
        EVP_PKEY_free(pCaKey);

        m_pContext = SSL_CTX_new(TLS_server_method());
        // The context takes references of its own; the members keep theirs, which is why the
        // destructor frees all three.
        SSL_CTX_use_certificate(m_pContext, m_pCertificate);
        SSL_CTX_use_PrivateKey(m_pContext, m_pKey);

        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // The port stays 0, so the system picks a free one; getsockname reads it back for Endpoint
        // and Host.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 4);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_nPort = ntohs(address.sin_port);
        // Started last, because Serve uses the listener and the context at once.
        m_thread = std::thread([this] { Serve(); });
    }

    ~CLoopbackSoapServer()
    {
        // Set before the shutdown, which wakes a blocked accept4; the flag also ends a Silent
        // wait. The listener is closed only after the join, so its descriptor number cannot be
        // reused while the thread may still accept on it.
        m_bStop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
        SSL_CTX_free(m_pContext);
        X509_free(m_pCertificate);
        EVP_PKEY_free(m_pKey);
        std::filesystem::remove(m_caFile);
    }

    CLoopbackSoapServer(const CLoopbackSoapServer&) = delete;
    CLoopbackSoapServer& operator=(const CLoopbackSoapServer&) = delete;

    // Reply reads the value after the request has arrived, so set it before making the call it is
    // meant for.
    void SetAnswer(Answer answer) { m_answer = answer; }
    std::string Endpoint() const
    {
        return "https://127.0.0.1:" + std::to_string(m_nPort) + "/TPWebServices/Service.asmx";
    }
    std::string Host() const { return "https://127.0.0.1:" + std::to_string(m_nPort); }
    std::string CaFile() const { return m_caFile.string(); }
    std::vector<Request> Requests() const
    {
        // The copy is made under the lock, so the caller can walk it while the thread records
        // further requests.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    static EVP_PKEY* NewKey() { return EVP_EC_gen("P-256"); }

    // A null pIssuer makes a self-signed certificate: the subject doubles as issuer, and the
    // caller passes the same key twice. The caller owns the result.
    static X509* NewCertificate(EVP_PKEY* pKey, X509* pIssuer, EVP_PKEY* pIssuerKey, const char* pszName, bool bCa)
    {
        X509* pCertificate = X509_new();
        // X.509 versions count from zero: 2 means version 3, the one that allows extensions.
        X509_set_version(pCertificate, 2);
        // Shared by all servers in the process, so two authorities with the same name still get
        // different serial numbers.
        static std::atomic<long> serial{1};
        ASN1_INTEGER_set(X509_get_serialNumber(pCertificate), serial++);
        // Valid from one hour ago until 24 hours from now.
        X509_gmtime_adj(X509_getm_notBefore(pCertificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(pCertificate), 24 * 3600);
        X509_set_pubkey(pCertificate, pKey);
        X509_NAME* pName = X509_get_subject_name(pCertificate);
        X509_NAME_add_entry_by_txt(pName, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(pszName), -1,
                                   -1, 0);
        X509_set_issuer_name(pCertificate, pIssuer != nullptr ? X509_get_subject_name(pIssuer) : pName);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        // Gives the extension code its issuer and subject; a self-signed certificate is its own
        // issuer.
        X509V3_set_ctx(&context, pIssuer != nullptr ? pIssuer : pCertificate, pCertificate, nullptr, nullptr, 0);
        auto add = [&](int nid, const char* value) {
            if (X509_EXTENSION* pExtension = X509V3_EXT_conf_nid(nullptr, &context, nid, value)) {
                X509_add_ext(pCertificate, pExtension, -1);
                X509_EXTENSION_free(pExtension);
            }
        };
        if (bCa) {
            add(NID_basic_constraints, "critical,CA:TRUE");
            add(NID_key_usage, "critical,keyCertSign,cRLSign");
        } else {
            add(NID_basic_constraints, "CA:FALSE");
            // Clients match an address in the URL against IP entries and a host name against DNS
            // entries, so both forms are listed.
            add(NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        }
        // The signature covers the fields and extensions, so it has to come after all of them are
        // set.
        X509_sign(pCertificate, pIssuerKey, EVP_sha256());
        return pCertificate;
    }

    void Serve()
    {
        while (!m_bStop) {
            // Connections are served one after another; a second client waits in the listen queue
            // until Handle returns. A failed accept, as after the destructor's shutdown, ends the
            // thread.
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                return;
            Handle(client);
            ::close(client);
        }
    }

    void Handle(int client)
    {
        SSL* pSsl = SSL_new(m_pContext);
        SSL_set_fd(pSsl, client);
        // A client that breaks off the handshake, for instance because it rejects the certificate,
        // leaves no entry in Requests.
        if (SSL_accept(pSsl) == 1) {
            Request request;
            if (ReadRequest(pSsl, request)) {
                {
                    // Recorded before the reply goes out, so a client that has its answer can
                    // already find its request in Requests. The lock is released first and is not
                    // held through a Silent wait.
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_requests.push_back(request);
                }
                Reply(pSsl);
            }
        }
        SSL_free(pSsl);
    }

    static bool ReadRequest(SSL* pSsl, Request& request)
    {
        std::string data;
        char buffer[4096];
        size_t nHeadEnd = std::string::npos;
        size_t nLength = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            const int n = SSL_read(pSsl, buffer, sizeof buffer);
            if (n <= 0)
                return false;
            data.append(buffer, static_cast<size_t>(n));
            // Searches everything received so far, so a blank line split between two reads is
            // still found. Once found, the head is not parsed again.
            if (nHeadEnd == std::string::npos && (nHeadEnd = data.find("\r\n\r\n")) != std::string::npos) {
                request.head = data.substr(0, nHeadEnd);
                // Header names are case-insensitive; the search uses a lowered copy, and
                // request.head keeps the client's spelling.
                std::string lower = request.head;
                for (char& ch : lower)
                    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                // The 15 skips "content-length:"; stoul passes over the blank and stops at the
                // line end, so "Content-Length: 42" gives 42.
                const size_t nField = lower.find("content-length:");
                if (nField != std::string::npos)
                    nLength = std::stoul(lower.substr(nField + 15));
            }
            // The 4 is the blank line's "\r\n\r\n". With the head ending at 200 and a length of
            // 50, the request is complete at 254 bytes and the body starts at 204. Without a
            // length field the body is empty.
            if (nHeadEnd != std::string::npos && data.size() >= nHeadEnd + 4 + nLength) {
                request.body = data.substr(nHeadEnd + 4, nLength);
                return true;
            }
        }
        return false;
    }

    void Reply(SSL* pSsl)
    {
        std::string body;
        int nStatus = 200;
        const char* pszEnvelope = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                  "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
                                  "<soap:Body>";
        switch (m_answer.load()) {
        case Answer::True:
        case Answer::False:
            body = std::string(pszEnvelope) +
                   "<ImportFileForUserResponse xmlns=\"http://www.trainingpeaks.com/TPWebServices/\">"
                   "<ImportFileForUserResult>" +
                   (m_answer == Answer::True ? "true" : "false") +
                   "</ImportFileForUserResult></ImportFileForUserResponse></soap:Body></soap:Envelope>";
            break;
        case Answer::Fault:
            nStatus = 500;
            body = std::string(pszEnvelope) +
                   "<soap:Fault><soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code>"
                   "<soap:Reason><soap:Text xml:lang=\"en\">Server was unable to process request.</soap:Text>"
                   "</soap:Reason></soap:Fault></soap:Body></soap:Envelope>";
            break;
        case Answer::Malformed:
            // The status stays 200, so only the body tells the client that something is wrong.
            body = "<html><body>Not a SOAP answer";
            break;
        case Answer::Silent:
            // Holds the connection until the client gives up or the server stops.
            for (int i = 0; i < 100 && !m_bStop; ++i) {
                // At most 100 waits of 50 ms, about five seconds; a stop is noticed between two
                // waits. Poll also reports a connection the client has closed, which ends the wait
                // early.
                pollfd fd{SSL_get_fd(pSsl), POLLIN, 0};
                if (::poll(&fd, 1, 50) > 0)
                    break;
            }
            return;
        }
        const std::string reply = "HTTP/1.1 " + std::to_string(nStatus) + (nStatus == 200 ? " OK" : " Error") +
                                  "\r\nContent-Type: application/soap+xml; charset=utf-8\r\nContent-Length: " +
                                  std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        SSL_write(pSsl, reply.data(), static_cast<int>(reply.size()));
        SSL_shutdown(pSsl);
    }

    std::filesystem::path m_caFile;
    EVP_PKEY* m_pKey = nullptr;
    X509* m_pCertificate = nullptr;
    SSL_CTX* m_pContext = nullptr;
    int m_listener = -1;
    int m_nPort = 0;
    std::atomic<bool> m_bStop{false};
    std::atomic<Answer> m_answer{Answer::True};
    // Mutable so that the const Requests can lock it.
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
    std::thread m_thread;
};

} // namespace testsupport
