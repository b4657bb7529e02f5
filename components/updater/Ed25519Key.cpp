/*
 * Wraps an OpenSSL EVP_PKEY holding an Ed25519 key: generating one, loading and writing
 * unencrypted PEM, exporting the 32-byte raw public key, signing, and a static check of a
 * signature against a raw public key. Each object owns its key through a unique_ptr with Free, and
 * the temporary BIOs and digest contexts sit in BioPtr and DigestContextPtr, so every early return
 * frees them. Ed25519 signs the whole message in one pass, which is why the digest calls are given
 * no digest type.
 */
#include "Ed25519Key.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace {

struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
struct DigestContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using BioPtr = std::unique_ptr<BIO, BioFree>;
using DigestContextPtr = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;

// Refuses encrypted keys instead of asking for a pass phrase on the terminal.
int NoPassPhrase(char*, int, int, void*) {
  return 0;
}

const unsigned char* Bytes(const QByteArray& bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.constData());
}

}  // namespace

void Ed25519Key::Free::operator()(EVP_PKEY* key) const {
  EVP_PKEY_free(key);
}

std::optional<Ed25519Key> Ed25519Key::Generate() {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
  if (key == nullptr) return std::nullopt;
  return Ed25519Key(key);
}

std::optional<Ed25519Key> Ed25519Key::FromPrivatePem(const QByteArray& pem) {
  // The PEM size is narrowed to int for the BIO call.
  BioPtr bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
  if (!bio) return std::nullopt;
  EVP_PKEY* key = PEM_read_bio_PrivateKey(bio.get(), nullptr, NoPassPhrase, nullptr);
  if (key == nullptr) return std::nullopt;
  // Wrapping the key before the type check makes sure a valid PEM of another kind, such as an RSA
  // key, is freed when it is refused.
  Ed25519Key result(key);
  if (EVP_PKEY_get_id(key) != EVP_PKEY_ED25519) return std::nullopt;
  return result;
}

bool Ed25519Key::Verify(const QByteArray& publicKey, const QByteArray& message,
                        const QByteArray& signature) {
  // Checking sizes first keeps OpenSSL from ever seeing a public key other than 32 bytes or a
  // signature other than 64.
  if (publicKey.size() != kPublicKeySize || signature.size() != kSignatureSize) return false;
  const std::unique_ptr<EVP_PKEY, Free> key(EVP_PKEY_new_raw_public_key(
      EVP_PKEY_ED25519, nullptr, Bytes(publicKey), static_cast<size_t>(publicKey.size())));
  const DigestContextPtr context(EVP_MD_CTX_new());
  if (!key || !context) return false;
  // Both calls must return exactly 1; a mismatched signature makes EVP_DigestVerify return
  // something else, giving false.
  return EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
         EVP_DigestVerify(context.get(), Bytes(signature), static_cast<size_t>(signature.size()),
                          Bytes(message), static_cast<size_t>(message.size())) == 1;
}

QByteArray Ed25519Key::PrivatePem() const {
  BioPtr bio(BIO_new(BIO_s_mem()));
  if (!bio ||
      PEM_write_bio_PrivateKey(bio.get(), key_.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
    return {};
  }
  char* data = nullptr;
  // The data pointer points into the BIO's memory, so the QByteArray copies it before bio is freed
  // at return.
  const long size = BIO_get_mem_data(bio.get(), &data);
  return QByteArray(data, static_cast<qsizetype>(size));
}

QByteArray Ed25519Key::PublicKey() const {
  QByteArray raw(kPublicKeySize, '\0');
  size_t size = static_cast<size_t>(raw.size());
  if (EVP_PKEY_get_raw_public_key(key_.get(), reinterpret_cast<unsigned char*>(raw.data()),
                                  &size) != 1 ||
      size != static_cast<size_t>(kPublicKeySize)) {
    return {};
  }
  return raw;
}

QByteArray Ed25519Key::Sign(const QByteArray& message) const {
  QByteArray signature(kSignatureSize, '\0');
  size_t size = static_cast<size_t>(signature.size());
  const DigestContextPtr context(EVP_MD_CTX_new());
  if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_.get()) != 1 ||
      EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                     Bytes(message), static_cast<size_t>(message.size())) != 1 ||
      size != static_cast<size_t>(kSignatureSize)) {
    return {};
  }
  return signature;
}
