// The updater's request argument as the updater reads it: any bytes as the argument text through
// its parser and the unchaining. Checked: exactly the texts of 128 hexadecimal digits are taken;
// chaining a taken block back gives the same bytes; and 97 bytes or more, read as login data, key
// and mask, make an argument that is taken back and carries that key, and no other.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "bindings/UpdateRequest.h"

namespace {

bool IsHexText(const QString& text) {
  if (text.size() != UpdateRequest::kArgumentLength) return false;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F'))) {
      return false;
    }
  }
  return true;
}

void CheckRoundTrip(const QByteArray& bytes) {
  using namespace UpdateRequest;
  const QByteArray login = bytes.first(kLoginDataSize);
  QByteArray key = bytes.sliced(kLoginDataSize, kKeySize);
  const auto mask = static_cast<quint8>(bytes[kLoginDataSize + kKeySize]);
  const auto chained = ParseArgument(Argument(login, key, mask));
  if (!chained) std::abort();
  const QByteArray block = Unchain(*chained);
  if (!CarriesKey(block, key) || block.sliced(1) != Block(login, key).sliced(1)) std::abort();
  key[0] = static_cast<char>(key[0] ^ 1);
  if (CarriesKey(block, key)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace UpdateRequest;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString argument = QString::fromUtf8(bytes);
  const auto chained = ParseArgument(argument);
  if (chained.has_value() != IsHexText(argument)) std::abort();
  if (chained) {
    if (chained->size() != kBlockSize || Chain(Unchain(*chained), 0) != *chained) std::abort();
    if (ParseArgument(QString::fromLatin1(chained->toHex())) != chained) std::abort();
  }
  if (ParseUpdateKey(argument).has_value() !=
      (argument.size() == 2 * kKeySize && IsHexText(argument.repeated(kBlockSize / kKeySize)))) {
    std::abort();
  }
  if (bytes.size() > kLoginDataSize + kKeySize) CheckRoundTrip(bytes);
  return 0;
}
