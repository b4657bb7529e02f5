/*
 * Checks that decrypted firmware text is a complete S-record file, first line by line and then by
 * the order of record kinds. CheckRecord decodes one line into bytes and returns its kind only
 * when the type, the count byte and the checksum all agree. IsWholeSRecordText walks the lines and
 * skips blank ones. It requires at least one data record and an end record with nothing after it.
 */
#include "reprogram/SRecordText.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <optional>

namespace reprogram {
namespace {

enum class RecordKind { Header, Data, Count, End };

// Address bytes of each record type S0 ... S9 (S4 does not exist).
constexpr int kAddressBytes[] = {2, 2, 3, 4, -1, 2, 3, 4, 3, 2};
constexpr RecordKind kKinds[] = {
    RecordKind::Header, RecordKind::Data,  RecordKind::Data, RecordKind::Data, RecordKind::Count,
    RecordKind::Count,  RecordKind::Count, RecordKind::End,  RecordKind::End,  RecordKind::End};
constexpr int kChecksumBytes = 1;

std::optional<RecordKind> CheckRecord(QByteArrayView line) {
  // Four characters is the least a record can be: 'S', the type digit and one hex pair. This check
  // also keeps the type index within both tables.
  if (line.size() < 4 || line[0] != 'S' || line[1] < '0' || line[1] > '9') return std::nullopt;
  const int type = line[1] - '0';
  if (kAddressBytes[type] < 0) return std::nullopt;
  const QByteArrayView hex = line.sliced(2);
  if (hex.size() % 2 != 0) return std::nullopt;
  const QByteArray bytes = QByteArray::fromHex(hex.toByteArray());
  // fromHex skips what is not a digit: a damaged digit shows as a shorter result.
  if (bytes.size() * 2 != hex.size()) return std::nullopt;
  // The line holds at least one hex pair, so bytes[0] exists. The count covers address, data and
  // checksum; e.g. an S1 line decoding to 6 bytes must have count 5, and no less than 3 (2 address
  // bytes plus 1 checksum byte).
  const auto count = static_cast<std::uint8_t>(bytes[0]);
  if (count != bytes.size() - 1 || count < kAddressBytes[type] + kChecksumBytes) {
    return std::nullopt;
  }
  unsigned sum = 0;
  for (qsizetype i = 0; i + 1 < bytes.size(); ++i) sum += static_cast<std::uint8_t>(bytes[i]);
  // The checksum is the one's complement of the low byte of the sum of all bytes before it; e.g. a
  // sum of 0x1F4 keeps 0xF4, so the last byte must be 0x0B.
  if (static_cast<std::uint8_t>(~sum) != static_cast<std::uint8_t>(bytes.back())) {
    return std::nullopt;
  }
  return kKinds[type];
}

}  // namespace

bool IsWholeSRecordText(QByteArrayView text) {
  bool hasData = false;
  bool ended = false;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = text.indexOf('\n', start);
    if (end < 0) end = text.size();
    QByteArrayView line = text.sliced(start, end - start);
    start = end + 1;
    if (line.endsWith('\r')) line.chop(1);
    if (line.isEmpty()) continue;
    const std::optional<RecordKind> kind = CheckRecord(line);
    if (!kind || ended) return false;  // nothing may follow the end record
    hasData = hasData || *kind == RecordKind::Data;
    ended = *kind == RecordKind::End;
  }
  return hasData && ended;
}

}  // namespace reprogram
