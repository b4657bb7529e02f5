/*
 * Derives the per-byte masks: a pass-phrase byte picked and shifted by position, and in chained
 * mode also the previous plain byte and a falling counter. Commit keeps a three-byte history of
 * plain bytes, enters chained mode when the history and the current byte spell the marker, and
 * leaves it at CR LF.
 */
#include "persistence/MltpState.h"

namespace {

constexpr std::uint8_t kCr = '\r';
constexpr std::uint8_t kLf = '\n';
// The text whose last byte switches to chained mode (the protected keys begin with it).
constexpr char kChainMarker[] = "Prt0";
// The key byte is shifted left by the position modulo this.
constexpr std::uint64_t kShiftCycle = 5;

}  // namespace

std::optional<MltpState> MltpState::ForPassPhrase(QByteArrayView passPhrase) {
  if (passPhrase.isEmpty()) return std::nullopt;
  return MltpState(passPhrase.toByteArray());
}

std::uint8_t MltpState::KeyAt(std::uint64_t position) const {
  const auto length = static_cast<std::uint64_t>(passPhrase_.size());
  const auto key =
      static_cast<std::uint8_t>(passPhrase_[static_cast<qsizetype>(position % length)]);
  // The 8-bit cast drops the bits shifted out; e.g. position 7 with a 5-byte phrase takes phrase
  // byte 2 shifted left by 2.
  return static_cast<std::uint8_t>(key << (position % kShiftCycle));
}

std::uint8_t MltpState::NextMask() {
  std::uint8_t mask = KeyAt(position_);
  if (chained_) {
    mask ^= h1_ ^ counter_;
    // The counter is unsigned 8-bit, so it wraps from 0 to 255 after the first chained byte and
    // carries over from line to line.
    --counter_;
  }
  return mask;
}

bool MltpState::HistoryEndsMarker(std::uint8_t plain) const {
  return h3_ == kChainMarker[0] && h2_ == kChainMarker[1] && h1_ == kChainMarker[2] &&
         plain == kChainMarker[3];
}

bool MltpState::Commit(std::uint8_t plain) {
  if (!chained_) {
    // The marker's last byte itself was masked in simple mode; chaining starts with the byte after
    // it.
    if (HistoryEndsMarker(plain)) chained_ = true;
  } else if (h1_ == kCr && plain == kLf) {
    chained_ = false;
    return true;
  }
  Shift(plain);
  ++position_;
  return false;
}

std::uint8_t MltpState::TailMask(int tailByte) const {
  return KeyAt(position_ + static_cast<std::uint64_t>(tailByte));
}

void MltpState::CommitTail(std::uint8_t cr, std::uint8_t lf) {
  h3_ = h2_;
  h2_ = cr;
  h1_ = lf;
  position_ += 3;
}

void MltpState::Shift(std::uint8_t plain) {
  h3_ = h2_;
  h2_ = h1_;
  h1_ = plain;
}
