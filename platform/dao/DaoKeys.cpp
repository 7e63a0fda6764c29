#include "platform/dao/DaoKeys.h"

#include "platform/dao/CDaoException.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Fixed salt and work factor of the files this program makes: changing
// either makes every existing file unreadable, so they are part of the
// file format. The work factor is also the cipher's own default, which
// files keyed with a passphrase by other openers use.
constexpr DaoSalt kSalt = {0x4d, 0x6f, 0x72, 0x76, 0x65, 0x78, 0x2d, 0x64,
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

// One block of PBKDF2-HMAC-SHA1 (RFC 8018): the XOR of the HMAC chain that
// starts from the salt and the block's number.
bool DeriveBlock(const std::string& password, const DaoSalt& salt, std::uint32_t index, unsigned char* out,
                 std::size_t size)
{
    constexpr std::size_t kBlock = 20;
    EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    EVP_MAC_CTX* ctx = mac != nullptr ? EVP_MAC_CTX_new(mac) : nullptr;
    char digest[] = "SHA1";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                 OSSL_PARAM_construct_end()};
    const unsigned char number[4] = {static_cast<unsigned char>(index >> 24), static_cast<unsigned char>(index >> 16),
                                     static_cast<unsigned char>(index >> 8), static_cast<unsigned char>(index)};
    unsigned char u[kBlock];
    unsigned char t[kBlock];
    std::size_t n = 0;
    bool ok = ctx != nullptr &&
              EVP_MAC_init(ctx, reinterpret_cast<const unsigned char*>(password.data()), password.size(), params) == 1 &&
              EVP_MAC_update(ctx, salt.data(), salt.size()) == 1 && EVP_MAC_update(ctx, number, sizeof number) == 1 &&
              EVP_MAC_final(ctx, u, &n, sizeof u) == 1 && n == kBlock;
    std::copy(u, u + kBlock, t);
    // A null key restarts the MAC with the key it has, without keying it anew.
    for (int i = 1; ok && i < kIterations; ++i) {
        ok = EVP_MAC_init(ctx, nullptr, 0, nullptr) == 1 && EVP_MAC_update(ctx, u, sizeof u) == 1 &&
             EVP_MAC_final(ctx, u, &n, sizeof u) == 1;
        for (std::size_t k = 0; k < kBlock; ++k)
            t[k] ^= u[k];
    }
    if (ok)
        std::copy(t, t + std::min(size, kBlock), out);
    OPENSSL_cleanse(u, sizeof u);
    OPENSSL_cleanse(t, sizeof t);
    EVP_MAC_CTX_free(ctx);
    EVP_MAC_free(mac);
    return ok;
}

// The 32-byte key is two blocks of 20 bytes that do not depend on each
// other: they are worked out side by side, which halves the wait.
bool DeriveKey(const std::string& password, const DaoSalt& salt, unsigned char (&key)[kKeyBytes])
{
    bool second = false;
    std::thread helper([&] { second = DeriveBlock(password, salt, 2, key + 20, kKeyBytes - 20); });
    const bool first = DeriveBlock(password, salt, 1, key, 20);
    helper.join();
    return first && second;
}

// Keys are found by a digest of password and salt, so the cache holds no
// password.
using KeyId = std::array<unsigned char, 32>;

KeyId IdOf(const std::string& password, const DaoSalt& salt)
{
    KeyId id{};
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    const std::uint64_t length = password.size();
    unsigned int n = 0;
    const bool ok = ctx != nullptr && EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) == 1 &&
                    EVP_DigestUpdate(ctx, &length, sizeof length) == 1 &&
                    EVP_DigestUpdate(ctx, password.data(), password.size()) == 1 &&
                    EVP_DigestUpdate(ctx, salt.data(), salt.size()) == 1 &&
                    EVP_DigestFinal_ex(ctx, id.data(), &n) == 1;
    EVP_MD_CTX_free(ctx);
    if (!ok)
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "The database key could not be derived.");
    return id;
}

class KeyCache {
public:
    ~KeyCache() { Forget(); }

    std::string Pragma(const std::string& password, const DaoSalt& salt)
    {
        const KeyId id = IdOf(password, salt);
        std::shared_ptr<Entry> entry;
        bool derive = false;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            std::shared_ptr<Entry>& slot = m_entries[id];
            if (!slot) {
                slot = std::make_shared<Entry>();
                derive = true;
            }
            entry = slot;
        }
        if (derive)
            Derive(*entry, password, salt);
        std::unique_lock<std::mutex> lock(m_mutex);
        // Another thread (a prepared key) may still be at work on it.
        m_done.wait(lock, [&] { return entry->state != State::Deriving; });
        if (entry->state == State::Failed) {
            auto it = m_entries.find(id);
            if (it != m_entries.end() && it->second == entry)
                m_entries.erase(it);
            AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "The database key could not be derived.");
        }
        return "x'" + Hex(entry->key, sizeof entry->key) + Hex(salt.data(), salt.size()) + "'";
    }

    void Prepare(const std::string& password)
    {
        const KeyId id = IdOf(password, kSalt);
        std::lock_guard<std::mutex> lock(m_mutex);
        std::shared_ptr<Entry>& slot = m_entries[id];
        if (slot)
            return;
        slot = std::make_shared<Entry>();
        m_workers.emplace_back([this, entry = slot, text = std::string(password)]() mutable {
            Derive(*entry, text, kSalt);
            AfxDaoWipe(text);
        });
    }

    void Forget()
    {
        std::vector<std::thread> workers;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            workers.swap(m_workers);
        }
        for (std::thread& t : workers)
            t.join();
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& [id, entry] : m_entries)
            OPENSSL_cleanse(entry->key, sizeof entry->key);
        m_entries.clear();
    }

    int Derivations() const { return m_derivations.load(); }

private:
    enum class State { Deriving, Ready, Failed };
    struct Entry {
        State state = State::Deriving;
        unsigned char key[kKeyBytes] = {};
    };

    // Outside the lock: other passwords need not wait for this one.
    void Derive(Entry& entry, const std::string& password, const DaoSalt& salt)
    {
        unsigned char key[kKeyBytes] = {};
        const bool ok = DeriveKey(password, salt, key);
        ++m_derivations;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (ok)
                std::copy(key, key + kKeyBytes, entry.key);
            entry.state = ok ? State::Ready : State::Failed;
        }
        OPENSSL_cleanse(key, sizeof key);
        m_done.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_done;
    std::map<KeyId, std::shared_ptr<Entry>> m_entries;
    std::vector<std::thread> m_workers;
    std::atomic<int> m_derivations{0};
};

// Made on first use, so it outlives every static that opens files; its
// end at exit wipes the keys.
KeyCache& Cache()
{
    static KeyCache cache;
    return cache;
}

} // namespace

const DaoSalt& AfxDaoNewFileSalt()
{
    return kSalt;
}

std::string AfxDaoKeyForSalt(const std::string& password, const DaoSalt& salt)
{
    if (password.empty())
        return std::string();
    return Cache().Pragma(password, salt);
}

std::string AfxDaoKeyForPassword(const std::string& password)
{
    return AfxDaoKeyForSalt(password, kSalt);
}

void AfxDaoPrepareKey(const std::string& password)
{
    if (!password.empty())
        Cache().Prepare(password);
}

void AfxDaoForgetKeys()
{
    Cache().Forget();
}

int AfxDaoKeyDerivationCount()
{
    return Cache().Derivations();
}

void AfxDaoWipe(std::string& text)
{
    if (!text.empty())
        OPENSSL_cleanse(text.data(), text.size());
    text.clear();
}
