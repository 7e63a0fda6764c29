#include "platform/dao/DaoKeys.h"

#include "platform/dao/CDaoException.h"

#include <openssl/evp.h>

#include <map>
#include <mutex>

namespace {

// Fixed salt and work factor: changing either makes every existing file
// unreadable, so they are part of the file format.
constexpr unsigned char kSalt[16] = {0x4d, 0x6f, 0x72, 0x76, 0x65, 0x78, 0x2d, 0x64,
                                     0x62, 0x2d, 0x73, 0x61, 0x6c, 0x74, 0x2d, 0x31};
constexpr int kIterations = 64000;
constexpr int kKeyBytes = 32;

std::string Hex(const unsigned char* data, std::size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0x0f];
    }
    return out;
}

} // namespace

std::string AfxDaoKeyForPassword(const std::string& password)
{
    if (password.empty())
        return std::string();
    static std::mutex lock;
    static std::map<std::string, std::string> cache;
    std::lock_guard<std::mutex> guard(lock);
    auto it = cache.find(password);
    if (it != cache.end())
        return it->second;
    unsigned char key[kKeyBytes];
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), kSalt, sizeof kSalt,
                               kIterations, kKeyBytes, key) != 1)
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "The database key could not be derived.");
    std::string pragma = "x'" + Hex(key, sizeof key) + Hex(kSalt, sizeof kSalt) + "'";
    cache.emplace(password, pragma);
    return pragma;
}
