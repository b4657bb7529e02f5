// Protected resources and firmware files: any bytes through the decryption. A container of at
// least its 166-byte head decrypts to exactly its body's size, a shorter one is refused; and any
// content put in a container with any key block comes back whole.

#include <cstdint>
#include <cstdlib>

#include "persistence/CryptoContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace CryptoContainer;
  const QByteArrayView bytes(data, static_cast<qsizetype>(size));

  const auto plain = Decrypt(bytes);
  if (plain.has_value() != (bytes.size() >= kBodyOffset)) std::abort();
  if (plain && plain->size() != bytes.size() - kBodyOffset) std::abort();

  if (bytes.size() < kKeyBlockSize) return 0;
  if (KeyMaterial(bytes.first(kKeyBlockSize)).size() > kCandidatesSize) std::abort();
  const QByteArrayView content = bytes.sliced(kKeyBlockSize);
  const auto container =
      Build(bytes.first(kSelectorSize), bytes.sliced(kSelectorSize, kCandidatesSize), content);
  if (!container || Decrypt(*container) != content) std::abort();
  return 0;
}
