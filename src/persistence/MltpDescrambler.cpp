/*
 * Decodes container bytes one at a time with a three-way state that mirrors MltpScrambler, so a
 * chained line end's two-byte copy may be split across Feed calls.
 */
#include "persistence/MltpDescrambler.h"

void MltpDescrambler::Feed(QByteArrayView body, QByteArray& out) {
  out.reserve(out.size() + body.size());
  for (const char byte : body) {
    const auto y = static_cast<std::uint8_t>(byte);
    switch (tailByte_) {
      case 0: {
        const auto x = static_cast<std::uint8_t>(y ^ state_.NextMask());
        out.append(static_cast<char>(x));
        if (state_.Commit(x)) tailByte_ = 1;
        break;
      }
      case 1:
        // The decoded CR is held until its LF arrives, since CommitTail takes both at once.
        tailCr_ = static_cast<std::uint8_t>(y ^ state_.TailMask(1));
        tailByte_ = 2;
        break;
      default:
        state_.CommitTail(tailCr_, static_cast<std::uint8_t>(y ^ state_.TailMask(2)));
        tailByte_ = 0;
        break;
    }
  }
}
