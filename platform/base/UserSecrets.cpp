/*
 * Encrypts a secret into one line of text and opens it again, using a random key kept in a file
 * beside the settings. ProtectUserSecret makes the key on first need, while UnprotectUserSecret
 * only reads it, since a new key could not open an old text. Both rely on one byte layout under
 * the base64: nonce (12), ciphertext, tag (16). Changing the layout, the sizes or the cipher makes
 * stored texts unreadable unless the prefix changes too.
 */
#include "platform/base/UserSecrets.h"

#include "platform/base/Registry.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <vector>

namespace {

constexpr char kPrefix[] = "enc1:";
constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

using Key = std::array<unsigned char, kKeyBytes>;

// read may return fewer bytes than asked, so it is repeated until n have come; an error or an
// early end of file fails.
BOOL ReadAll(int fd, unsigned char* p, size_t n)
{
    while (n > 0) {
        const ssize_t got = ::read(fd, p, n);
        if (got <= 0)
            return FALSE;
        p += got;
        n -= static_cast<size_t>(got);
    }
    return TRUE;
}

// A key file that others can read, or of another size, is not used.
BOOL ReadKey(const CString& strPath, Key& key)
{
    // O_NOFOLLOW refuses a symbolic link in place of the key file.
    const int fd = ::open(strPath.GetString(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return FALSE;
    struct stat info {};
    // fstat looks at the opened file, so the checks and the read concern the same file even if the
    // path is replaced meanwhile. Mode 0644 is refused, for example, as 0644 & 077 is 044.
    const BOOL bOk = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid() &&
                     (info.st_mode & 077) == 0 && info.st_size == kKeyBytes && ReadAll(fd, key.data(), key.size());
    ::close(fd);
    return bOk;
}

BOOL MakeKey(const CString& strPath, Key& key)
{
    const CString strFolder = strPath.Left(strPath.ReverseFind('/'));
    // Only the last folder is created; its parent must exist.
    if (::mkdir(strFolder.GetString(), 0700) != 0 && errno != EEXIST)
        return FALSE;
    if (RAND_bytes(key.data(), kKeyBytes) != 1)
        return FALSE;
    // O_EXCL keeps an existing key from being overwritten, which would make every secret stored
    // under it unreadable.
    const int fd = ::open(strPath.GetString(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return FALSE;
    const BOOL bOk = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    // A partial file has to go: ReadKey would refuse its size, and O_EXCL would then block each
    // new attempt.
    if (!bOk)
        ::unlink(strPath.GetString());
    return bOk;
}

BOOL GetKey(BOOL bCreate, Key& key)
{
    const CString strPath = GetUserSecretKeyPath();
    if (ReadKey(strPath, key))
        return TRUE;
    // Another process may have made it meanwhile: read it then.
    return bCreate && (MakeKey(strPath, key) || ReadKey(strPath, key));
}

CString Base64(const std::vector<unsigned char>& bytes)
{
    // Four characters for each three bytes begun, plus one for the NUL that EVP_EncodeBlock
    // appends: 33 bytes give 44 characters and a buffer of 45.
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    const int n = EVP_EncodeBlock(out.data(), bytes.data(), static_cast<int>(bytes.size()));
    return CString(reinterpret_cast<const char*>(out.data()), n);
}

BOOL FromBase64(const CString& strText, std::vector<unsigned char>& bytes)
{
    const int nLength = strText.GetLength();
    // Also ensures that the last two characters, looked at below, exist.
    if (nLength == 0 || nLength % 4 != 0)
        return FALSE;
    bytes.resize(static_cast<size_t>(nLength) / 4 * 3);
    const int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(strText.GetString()), nLength);
    if (n < 0)
        return FALSE;
    // EVP_DecodeBlock counts padding as zero bytes. 32 bytes are stored as 44 characters with one
    // "=", decode to 33, and are cut back to 32; without that the tag would be read from the wrong
    // place.
    const int nPadding = (strText[nLength - 1] == '=' ? 1 : 0) + (strText[nLength - 2] == '=' ? 1 : 0);
    bytes.resize(static_cast<size_t>(n - nPadding));
    return TRUE;
}

} // namespace

CString GetUserSecretKeyPath()
{
    const CString strSettings = AfxRegistryGetFilePath();
    // Keeps the slash: "/d/app.ini" gives "/d/secret.key". The key thus moves with the settings
    // path.
    return strSettings.Left(strSettings.ReverseFind('/') + 1) + "secret.key";
}

CString ProtectUserSecret(const CString& strSecret)
{
    Key key {};
    // Emptiness is tested first, so an empty secret does not create a key file.
    if (strSecret.IsEmpty() || !GetKey(TRUE, key))
        return CString();
    std::vector<unsigned char> out(kNonceBytes + static_cast<size_t>(strSecret.GetLength()) + kTagBytes);
    // A fresh nonce for each call, because GCM loses its protection when one is repeated under the
    // same key. Equal secrets therefore give different texts.
    if (RAND_bytes(out.data(), kNonceBytes) != 1)
        return CString();
    EVP_CIPHER_CTX* pContext = EVP_CIPHER_CTX_new();
    int nLength = 0, nFinal = 0;
    // The order matters: the tag exists only after EncryptFinal. The 12-byte nonce is OpenSSL's
    // default for GCM, so its length is not set.
    const BOOL bOk =
        pContext != nullptr && EVP_EncryptInit_ex(pContext, EVP_aes_256_gcm(), nullptr, key.data(), out.data()) == 1 &&
        EVP_EncryptUpdate(pContext, out.data() + kNonceBytes, &nLength,
                          reinterpret_cast<const unsigned char*>(strSecret.GetString()), strSecret.GetLength()) == 1 &&
        EVP_EncryptFinal_ex(pContext, out.data() + kNonceBytes + nLength, &nFinal) == 1 &&
        EVP_CIPHER_CTX_ctrl(pContext, EVP_CTRL_GCM_GET_TAG, kTagBytes, out.data() + kNonceBytes + nLength + nFinal) == 1;
    EVP_CIPHER_CTX_free(pContext);
    return bOk ? CString(kPrefix) + Base64(out) : CString();
}

// strStored and strSecret must be different objects, as strSecret is emptied before the stored
// text is read. An empty stored text succeeds with an empty secret and is not reported as plain.
BOOL UnprotectUserSecret(const CString& strStored, CString& strSecret, BOOL* pbWasPlain)
{
    const CString strPrefix = kPrefix;
    const BOOL bPlain = strStored.Left(strPrefix.GetLength()) != strPrefix;
    if (pbWasPlain != nullptr)
        *pbWasPlain = bPlain && !strStored.IsEmpty();
    strSecret.Empty();
    if (bPlain) {
        strSecret = strStored;
        return TRUE;
    }
    std::vector<unsigned char> bytes;
    Key key {};
    // The size check guards the subtraction below: fewer than 28 bytes would make nCipher
    // negative.
    if (!FromBase64(strStored.Mid(strPrefix.GetLength()), bytes) || bytes.size() < kNonceBytes + kTagBytes ||
        !GetKey(FALSE, key))
        return FALSE;
    const int nCipher = static_cast<int>(bytes.size()) - kNonceBytes - kTagBytes;
    // The extra byte keeps the buffer from being empty when nCipher is 0.
    std::vector<unsigned char> plain(static_cast<size_t>(nCipher) + 1);
    EVP_CIPHER_CTX* pContext = EVP_CIPHER_CTX_new();
    int nLength = 0, nFinal = 0;
    // The tag must be set before DecryptFinal, which checks it. Until that succeeds the decrypted
    // bytes are unverified, so they reach strSecret only afterwards.
    const BOOL bOk =
        pContext != nullptr && EVP_DecryptInit_ex(pContext, EVP_aes_256_gcm(), nullptr, key.data(), bytes.data()) == 1 &&
        EVP_DecryptUpdate(pContext, plain.data(), &nLength, bytes.data() + kNonceBytes, nCipher) == 1 &&
        EVP_CIPHER_CTX_ctrl(pContext, EVP_CTRL_GCM_SET_TAG, kTagBytes, bytes.data() + kNonceBytes + nCipher) == 1 &&
        EVP_DecryptFinal_ex(pContext, plain.data() + nLength, &nFinal) == 1;
    EVP_CIPHER_CTX_free(pContext);
    if (!bOk)
        return FALSE;
    strSecret = CString(reinterpret_cast<const char*>(plain.data()), nLength + nFinal);
    return TRUE;
}
