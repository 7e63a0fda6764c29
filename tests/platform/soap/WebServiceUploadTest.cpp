// The web service's file import against the loopback HTTPS server: the
// answers true, false, a fault, a malformed one and none at all, the
// request's form, and the refusals of an untrusted server and plain HTTP.

#include "platform/soap/WebServiceUpload.h"

#include "tests/support/LoopbackSoapServer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using testsupport::CLoopbackSoapServer;

// Fills in a complete request for the given server, so a test changes just the field it is about.
// The endpoint and the CA file must come from the same server object, since the client checks that
// server's certificate against that file.
CImportFileRequest RequestTo(const CLoopbackSoapServer& server, int nTimeoutSeconds = 10)
{
    CImportFileRequest request;
    request.strEndpoint = server.Endpoint().c_str();
    request.strNamespace = "http://www.trainingpeaks.com/TPWebServices/";
    request.strTrustedCertificates = server.CaFile().c_str();
    request.strUserName = "rider";
    // The three markup characters would break the XML body if they went in unescaped; the test of
    // the request's form looks for them as entities.
    request.strPassword = "s3cret<&>";
    // The length is passed because of the zero byte inside: without it the string would end after
    // 7 bytes. 5 for the opening tag, 2 for the line end, 1 zero, 1 high byte and 6 for the
    // closing tag make 15.
    request.bytes = std::string("<pwx>\r\n\0\xff</pwx>", 15);
    request.nTimeoutSeconds = nTimeoutSeconds;
    return request;
}

TEST(WebServiceUploadTest, TheServiceAnswersAreTold)
{
    struct Case {
        CLoopbackSoapServer::Answer answer;
        ImportFileAnswer expected;
        const char* pszFault;  // a part of the fault text, or null for none
    };
    const Case cases[] = {
        {CLoopbackSoapServer::Answer::True, ImportFileAnswer::Accepted, nullptr},
        {CLoopbackSoapServer::Answer::False, ImportFileAnswer::Refused, nullptr},
        {CLoopbackSoapServer::Answer::Fault, ImportFileAnswer::Failed, "Server was unable to process request."},
        {CLoopbackSoapServer::Answer::Malformed, ImportFileAnswer::Failed, ""},
    };
    // One server takes the cases in turn and its request list grows across them, which the count
    // after the loop relies on.
    CLoopbackSoapServer server;
    for (const Case& c : cases) {
        server.SetAnswer(c.answer);
        CString strFault;
        EXPECT_EQ(ImportFileForUser(RequestTo(server), strFault), c.expected) << static_cast<int>(c.answer);
        // A refusal is an answer and not an error, so it leaves the fault text empty just as
        // success does.
        if (c.pszFault == nullptr) {
            EXPECT_TRUE(strFault.IsEmpty()) << strFault.GetString();
        } else {
            EXPECT_FALSE(strFault.IsEmpty());
            EXPECT_NE(std::string(strFault).find(c.pszFault), std::string::npos) << strFault.GetString();
            // The fault text may end up in front of a user, so it must not repeat the password
            // that was sent.
            EXPECT_EQ(std::string(strFault).find("s3cret"), std::string::npos);
        }
    }
    // Four cases must give exactly four requests: a failed import is not sent a second time.
    EXPECT_EQ(server.Requests().size(), std::size(cases));
}

TEST(WebServiceUploadTest, TheRequestCarriesTheFieldsInOrderWithTheBytesInBase64)
{
    CLoopbackSoapServer server;
    CString strFault;
    ASSERT_EQ(ImportFileForUser(RequestTo(server), strFault), ImportFileAnswer::Accepted) << strFault.GetString();
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& head = requests[0].head;
    const std::string& body = requests[0].body;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test on
    // the request line.
    EXPECT_EQ(head.rfind("POST /TPWebServices/Service.asmx HTTP/1.1", 0), 0u) << head;
    EXPECT_NE(head.find("Content-Type: application/soap+xml"), std::string::npos) << head;
    EXPECT_NE(head.find("action=\"http://www.trainingpeaks.com/TPWebServices/ImportFileForUser\""), std::string::npos)
        << head;
    const size_t nUser = body.find("<ns1:username>rider</ns1:username>");
    const size_t nPassword = body.find("<ns1:password>s3cret&lt;&amp;&gt;</ns1:password>");
    // base64 of "<pwx>\r\n\0\xff</pwx>".
    const size_t nData = body.find("<ns1:byteData>PHB3eD4NCgD/PC9wd3g+</ns1:byteData>");
    EXPECT_NE(body.find("<ns1:ImportFileForUser>"), std::string::npos) << body;
    EXPECT_NE(body.find("xmlns:ns1=\"http://www.trainingpeaks.com/TPWebServices/\""), std::string::npos) << body;
    ASSERT_NE(nUser, std::string::npos) << body;
    ASSERT_NE(nPassword, std::string::npos) << body;
    ASSERT_NE(nData, std::string::npos) << body;
    // Finding the fields is not enough: their positions must rise in the order user name,
    // password, data.
    EXPECT_LT(nUser, nPassword);
    EXPECT_LT(nPassword, nData);
}

TEST(WebServiceUploadTest, AServerThatNeverAnswersEndsAtTheTimeOut)
{
    CLoopbackSoapServer server;
    server.SetAnswer(CLoopbackSoapServer::Answer::Silent);
    CString strFault;
    const auto start = std::chrono::steady_clock::now();
    // The limit is one second; the bound of four below leaves slack for a busy machine and still
    // catches a client that ignores the limit.
    EXPECT_EQ(ImportFileForUser(RequestTo(server, 1), strFault), ImportFileAnswer::Failed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_FALSE(strFault.IsEmpty());
}

TEST(WebServiceUploadTest, AnUntrustedServerOrPlainHttpGetsNoPassword)
{
    CLoopbackSoapServer stranger(false);
    CString strFault;
    EXPECT_EQ(ImportFileForUser(RequestTo(stranger), strFault), ImportFileAnswer::Failed);
    EXPECT_FALSE(strFault.IsEmpty());
    EXPECT_TRUE(stranger.Requests().empty()) << "no request reached the server";

    CLoopbackSoapServer server;
    CImportFileRequest plain = RequestTo(server);
    std::string endpoint = server.Endpoint();
    // Dropping the 5 characters of "https" and putting "http" in front changes the scheme alone,
    // so host, port and path still lead to the live server and its empty request list means
    // something.
    plain.strEndpoint = ("http" + endpoint.substr(5)).c_str();
    EXPECT_EQ(ImportFileForUser(plain, strFault), ImportFileAnswer::Failed);
    EXPECT_TRUE(server.Requests().empty());
    // In turn: plain HTTP, no host, no host before a path, another scheme, and a space in the
    // host.
    for (const char* pszAddress : {"http://example.org/x", "https://", "https:///path", "ftp://h/", "https://a b/"})
        EXPECT_FALSE(IsSecureServiceAddress(pszAddress)) << pszAddress;
    // The scheme is compared without regard to case.
    EXPECT_TRUE(IsSecureServiceAddress("HTTPS://www.trainingpeaks.com/TPWebServices/Service.asmx"));
}

} // namespace
