/*
 * Builds serial numbers by drawing each character from kAlphabet with a Mersenne Twister generator
 * that is seeded once.
 */
#include "link/SerialNumberMaker.h"

#include <QDateTime>

namespace {
// sizeof counts the terminating null, so subtracting 1 leaves the 62 usable characters.
constexpr std::uint32_t kAlphabetSize = sizeof SerialNumberMaker::kAlphabet - 1;
}  // namespace

SerialNumberMaker::SerialNumberMaker()
    : generator_(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch())) {}

QByteArray SerialNumberMaker::Next() {
  QByteArray serial(kLength, '\0');
  for (char& c : serial) c = kAlphabet[generator_() % kAlphabetSize];
  return serial;
}
