#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

// The running state that the MLTP scrambler and descrambler share. Both are driven by the plain
// bytes, so that one state machine serves both directions:
//   mask = NextMask(); y = x ^ mask; if (Commit(x)) { the CR LF tail follows: TailMask(1),
//   TailMask(2), then CommitTail(cr, lf) }.
// A line that contains "Prt0" is masked in chained mode from the byte after the "0" to its line
// end; a CR LF met in chained mode is followed by a simple-mode copy of itself.
class MltpState {
 public:
  // A state keyed by the pass phrase, or nothing when the pass phrase is empty: its length is a
  // divisor, so an empty one can never key a state.
  static std::optional<MltpState> ForPassPhrase(QByteArrayView passPhrase);

  // The mask for the current plain byte. In chained mode it folds in the previous plain byte and
  // the running byte counter, which counts down by one for every chained byte and is never reset.
  std::uint8_t NextMask();

  // Records the plain byte that the last mask belonged to. True when it was the LF of a CR LF
  // met in chained mode: the caller then handles the two tail bytes before anything else.
  bool Commit(std::uint8_t plain);

  // The simple-mode mask of tail byte 1 (the CR) or 2 (the LF).
  std::uint8_t TailMask(int tailByte) const;

  // Ends a tail: the tail's two plain bytes become the history, and the position moves past the
  // line end and its copy.
  void CommitTail(std::uint8_t cr, std::uint8_t lf);

 private:
  explicit MltpState(QByteArray passPhrase) : passPhrase_(std::move(passPhrase)) {}

  std::uint8_t KeyAt(std::uint64_t position) const;
  bool HistoryEndsMarker(std::uint8_t plain) const;
  void Shift(std::uint8_t plain);

  QByteArray passPhrase_;
  std::uint64_t position_ = 0;
  bool chained_ = false;
  std::uint8_t counter_ = 0;
  std::uint8_t h1_ = 0;  // the latest plain byte
  std::uint8_t h2_ = 0;
  std::uint8_t h3_ = 0;
};
