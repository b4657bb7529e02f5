/*
 * Keys an RC4 stream with the MD5 digest of the key material, using OpenSSL EVP calls on a private
 * library context. A process-wide CryptoLibrary loads the legacy and default providers into that
 * context and fetches MD5 and RC4 once. FromKeyMaterial checks that both were found, hashes the
 * material and initialises one cipher context, which Apply then advances piece by piece.
 */
#include "persistence/Rc4Cipher.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <algorithm>

namespace {

constexpr int kRc4KeyBytes = 16;                // a 128-bit key: the whole MD5 digest
constexpr qsizetype kMaxUpdateBytes = 1 << 20;  // EVP takes int lengths

// MD5 and RC4 from a library context of our own, so that loading the legacy provider changes
// nothing for other users of libcrypto in the process. Built once, released at exit.
class CryptoLibrary {
 public:
  static const CryptoLibrary& Instance() {
    // A function-local static is built on first use, thread-safely since C++11, and destroyed at
    // program exit.
    static const CryptoLibrary library;
    return library;
  }
  CryptoLibrary(const CryptoLibrary&) = delete;
  CryptoLibrary& operator=(const CryptoLibrary&) = delete;

  const EVP_MD* Md5() const { return md5_; }
  const EVP_CIPHER* Rc4() const { return rc4_; }

 private:
  // No step is checked here; FromKeyMaterial refuses when either fetch gave null.
  CryptoLibrary()
      : context_(OSSL_LIB_CTX_new()),
        legacy_(OSSL_PROVIDER_load(context_, "legacy")),
        default_(OSSL_PROVIDER_load(context_, "default")),
        md5_(EVP_MD_fetch(context_, "MD5", nullptr)),
        rc4_(EVP_CIPHER_fetch(context_, "RC4", nullptr)) {}
  ~CryptoLibrary() {
    // The free functions accept null, so only the provider unloads need guards.
    EVP_CIPHER_free(rc4_);
    EVP_MD_free(md5_);
    if (default_ != nullptr) OSSL_PROVIDER_unload(default_);
    if (legacy_ != nullptr) OSSL_PROVIDER_unload(legacy_);
    OSSL_LIB_CTX_free(context_);
  }

  OSSL_LIB_CTX* context_;
  OSSL_PROVIDER* legacy_;
  OSSL_PROVIDER* default_;
  EVP_MD* md5_;
  EVP_CIPHER* rc4_;
};

}  // namespace

void Rc4Cipher::ContextDeleter::operator()(EVP_CIPHER_CTX* context) const {
  EVP_CIPHER_CTX_free(context);
}

std::optional<Rc4Cipher> Rc4Cipher::FromKeyMaterial(QByteArrayView material) {
  const CryptoLibrary& library = CryptoLibrary::Instance();
  if (library.Md5() == nullptr || library.Rc4() == nullptr) return std::nullopt;

  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestSize = 0;
  if (EVP_Digest(material.data(), static_cast<size_t>(material.size()), digest, &digestSize,
                 library.Md5(), nullptr) != 1 ||
      digestSize != kRc4KeyBytes) {
    return std::nullopt;
  }
  Rc4Cipher cipher(EVP_CIPHER_CTX_new());
  if (!cipher.context_ ||
      EVP_CipherInit_ex2(cipher.context_.get(), library.Rc4(), digest, nullptr, 0, nullptr) != 1) {
    return std::nullopt;
  }
  return cipher;
}

bool Rc4Cipher::Apply(QByteArrayView in, QByteArray& out) {
  while (!in.isEmpty()) {
    // Input is cut into 1 MiB pieces so that the int length EVP takes cannot overflow.
    const qsizetype take = std::min(in.size(), kMaxUpdateBytes);
    const qsizetype start = out.size();
    out.resize(start + take);
    int written = 0;
    if (EVP_CipherUpdate(context_.get(), reinterpret_cast<unsigned char*>(out.data() + start),
                         &written, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(take)) != 1 ||
        written != take) {
      out.resize(start);
      return false;
    }
    in = in.sliced(take);
  }
  return true;
}
