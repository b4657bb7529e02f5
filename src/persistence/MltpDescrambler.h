#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

#include "persistence/MltpState.h"

// Turns the body of an MLTP container back into plain bytes; the exact inverse of MltpScrambler.
// Feed may be called chunk by chunk, even with a line end's two-byte copy split between calls.
// Any bytes give some output and never read past what was fed: a body cut short simply yields
// the plain bytes up to the cut (a cut inside a line end's copy loses nothing, as the copy is
// not part of the plain text), and a copy that does not decode to CR LF is taken as it comes.
class MltpDescrambler {
 public:
  explicit MltpDescrambler(MltpState state) : state_(std::move(state)) {}

  // Appends the plain bytes of `body` to `out`.
  void Feed(QByteArrayView body, QByteArray& out);

 private:
  MltpState state_;
  int tailByte_ = 0;  // 1 or 2 while a line end's copy is being read, else 0
  std::uint8_t tailCr_ = 0;
};
