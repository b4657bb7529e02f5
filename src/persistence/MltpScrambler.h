#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include "persistence/MltpState.h"

// Turns plain bytes into the body of an MLTP container. Feed may be called chunk by chunk: the
// output is the same as for one call over all the bytes.
class MltpScrambler {
 public:
  explicit MltpScrambler(MltpState state) : state_(std::move(state)) {}

  // Appends the container bytes of `plain` to `out`: one byte per plain byte, plus the two-byte
  // copy of every line end met in chained mode.
  void Feed(QByteArrayView plain, QByteArray& out);

 private:
  MltpState state_;
};
