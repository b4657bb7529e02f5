#include <gtest/gtest.h>

#include <vector>

#include "persistence/NotePacking.h"

using namespace persistence;

namespace {

QByteArray RoundTrip(const QByteArray& note) {
  const auto packed = PackNote(note);
  std::array<std::int32_t, kNoteBytes> cells{};
  for (std::size_t i = 0; i < packed.size(); ++i) cells[i] = packed[i];
  return UnpackNote(cells);
}

}  // namespace

// Bytes worked out by hand: 'A' is code 33 after the offset, spread over the top bits of bytes
// 0, 1 and 2; 'B', 'C', 'D' (34, 35, 36) sit in their low bits.
TEST(NotePacking, PacksTheFirstGroupByHand) {
  const auto packed = PackNote("ABCD");
  EXPECT_EQ(packed[0], 64 | 34);
  EXPECT_EQ(packed[1], 0 | 35);
  EXPECT_EQ(packed[2], 128 | 36);
  for (std::size_t i = 3; i < packed.size(); ++i) EXPECT_EQ(packed[i], 0) << i;
}

TEST(NotePacking, EveryCodeSurvivesAndShortNotesComeBackBlankPadded) {
  QByteArray all;
  for (int c = 32; c < 96; ++c) all.append(static_cast<char>(c));
  EXPECT_EQ(RoundTrip(all), all);
  EXPECT_EQ(RoundTrip("SERVICE 2026"), QByteArray("SERVICE 2026").leftJustified(64, ' '));
  EXPECT_EQ(RoundTrip(""), QByteArray(64, ' '));
  EXPECT_EQ(RoundTrip(all + "EXTRA"), all) << "only 64 characters fit";
}

// Only the low byte of each slot counts, whatever a read left above it.
TEST(NotePacking, UnpackIgnoresHighSlotBits) {
  const auto packed = PackNote("ABCD");
  std::array<std::int32_t, kNoteBytes> cells{};
  for (std::size_t i = 0; i < packed.size(); ++i) cells[i] = packed[i] | 0x7F00;
  EXPECT_EQ(UnpackNote(cells).left(4), QByteArray("ABCD"));
}
