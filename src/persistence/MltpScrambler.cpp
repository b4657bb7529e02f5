/*
 * Masks each plain byte with the shared MltpState and, after a CR LF met in chained mode, appends
 * its simple-mode copy.
 */
#include "persistence/MltpScrambler.h"

#include <cstdint>

void MltpScrambler::Feed(QByteArrayView plain, QByteArray& out) {
  constexpr std::uint8_t kCr = '\r';
  constexpr std::uint8_t kLf = '\n';
  out.reserve(out.size() + plain.size());
  for (const char byte : plain) {
    const auto x = static_cast<std::uint8_t>(byte);
    out.append(static_cast<char>(x ^ state_.NextMask()));
    if (state_.Commit(x)) {
      out.append(static_cast<char>(kCr ^ state_.TailMask(1)));
      out.append(static_cast<char>(kLf ^ state_.TailMask(2)));
      // Commit did not advance the position for this LF; CommitTail moves past the LF and its
      // two-byte copy.
      state_.CommitTail(kCr, kLf);
    }
  }
}
