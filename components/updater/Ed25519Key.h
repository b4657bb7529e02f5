#pragma once

#include <openssl/types.h>

#include <QByteArray>
#include <memory>
#include <optional>

// An Ed25519 key pair that signs update manifests, and the check of a signature against a raw
// public key (the form the settings keep). Private keys are PKCS#8 PEM files without a pass
// phrase, as "openssl genpkey -algorithm ED25519" writes them.
class Ed25519Key {
 public:
  static constexpr int kPublicKeySize = 32;
  static constexpr int kSignatureSize = 64;

  static std::optional<Ed25519Key> Generate();
  // Nothing when the text is not an unencrypted Ed25519 private key.
  static std::optional<Ed25519Key> FromPrivatePem(const QByteArray& pem);

  // Whether `signature` is this message's signature by the holder of `publicKey`.
  static bool Verify(const QByteArray& publicKey, const QByteArray& message,
                     const QByteArray& signature);

  QByteArray PrivatePem() const;  // a secret
  QByteArray PublicKey() const;   // kPublicKeySize raw bytes
  QByteArray Sign(const QByteArray& message) const;

 private:
  struct Free {
    void operator()(EVP_PKEY* key) const;
  };
  explicit Ed25519Key(EVP_PKEY* key) : key_(key) {}

  std::unique_ptr<EVP_PKEY, Free> key_;
};
