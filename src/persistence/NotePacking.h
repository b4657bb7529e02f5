#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <span>

// The configuration note as the control unit keeps it: 64 characters of 6 bits (codes 32 ... 95)
// in 48 bytes. Every fourth character is spread over the top two bits of the next three bytes,
// whose low six bits carry the three characters that follow it.
namespace persistence {

inline constexpr int kNoteCharacters = 64;
inline constexpr int kNoteBytes = 48;

// The 48 bytes for the first 64 characters of `note` (missing ones count as zero and come back
// as blanks). Characters outside 32 ... 95 keep only their low six bits after the offset.
std::array<std::uint8_t, kNoteBytes> PackNote(const QByteArray& note);

// The 64 characters held in `bytes` (32-bit slots as read one by one; only the low byte counts).
QByteArray UnpackNote(std::span<const std::int32_t, kNoteBytes> bytes);

}  // namespace persistence
