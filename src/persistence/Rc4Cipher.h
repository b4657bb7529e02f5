#pragma once

#include <openssl/types.h>

#include <QByteArray>
#include <QByteArrayView>
#include <memory>
#include <optional>

// RC4 keyed as the encrypted container derives its key: the 16 bytes of the MD5 digest of the
// key material, no salt. One keystream runs over every Apply call, as successive decryptions
// with the final flag off continue one stream. RC4 is its own inverse, so the same object
// encrypts and decrypts.
class Rc4Cipher {
 public:
  // Nothing when libcrypto cannot provide MD5 or RC4 (RC4 needs its "legacy" provider).
  static std::optional<Rc4Cipher> FromKeyMaterial(QByteArrayView material);

  // Appends the transformed `in` to `out`; false when libcrypto fails.
  bool Apply(QByteArrayView in, QByteArray& out);

 private:
  struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const;
  };
  explicit Rc4Cipher(EVP_CIPHER_CTX* context) : context_(context) {}

  std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context_;
};
