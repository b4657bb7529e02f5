/*
 * Packs a 64-character note into 48 bytes and back, each group of four characters filling three
 * bytes.
 */
#include "persistence/NotePacking.h"

namespace persistence {

namespace {
constexpr int kOffset = 32;
constexpr int kLowBits = 0x3F;
constexpr int kHighShift = 6;
constexpr int kGroup = 4;
}  // namespace

std::array<std::uint8_t, kNoteBytes> PackNote(const QByteArray& note) {
  std::array<std::uint8_t, kNoteBytes> bytes{};
  int i = 0;
  for (int k = 0; k < kNoteCharacters; ++k) {
    int ch = k < note.size() ? static_cast<std::uint8_t>(note[k]) : 0;
    // A zero, as for a missing character, stays zero instead of taking the offset, so it unpacks
    // to code 32, a blank.
    if (ch != 0) ch -= kOffset;
    // The group's first character writes its six bits two at a time into the top of bytes i, i+1
    // and i+2, overwriting them; the next three OR into their low bits and advance i. E.g. k = 0
    // ... 3 fill bytes 0 ... 2 and leave i at 3.
    if (k % kGroup == 0) {
      bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((ch & 3) << kHighShift);
      bytes[static_cast<std::size_t>(i + 1)] =
          static_cast<std::uint8_t>(((ch >> 2) & 3) << kHighShift);
      bytes[static_cast<std::size_t>(i + 2)] =
          static_cast<std::uint8_t>(((ch >> 4) & 3) << kHighShift);
    } else {
      bytes[static_cast<std::size_t>(i)] |= static_cast<std::uint8_t>(ch & kLowBits);
      ++i;
    }
  }
  return bytes;
}

QByteArray UnpackNote(std::span<const std::int32_t, kNoteBytes> bytes) {
  QByteArray note;
  note.reserve(kNoteCharacters);
  int j = 0;
  const auto byte = [&bytes](int index) { return bytes[static_cast<std::size_t>(index)] & 0xFF; };
  for (int k = 0; k < kNoteCharacters; ++k) {
    int ch = 0;
    if (k % kGroup != 0) {
      ch = byte(j) & kLowBits;
      ++j;
    } else {
      // Bits 0-1 come from byte j, 2-3 from j+1 and 4-5 from j+2; j is not advanced, as the next
      // three characters read those same bytes.
      ch = ((byte(j + 2) >> kHighShift) & 3) << 4 | ((byte(j + 1) >> kHighShift) & 3) << 2 |
           ((byte(j) >> kHighShift) & 3);
    }
    note.append(static_cast<char>(ch + kOffset));
  }
  return note;
}

}  // namespace persistence
