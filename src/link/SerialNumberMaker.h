#pragma once

#include <QByteArray>
#include <cstdint>
#include <random>

// Serial numbers for control units that have none yet: 20 characters, each drawn from the 62
// digits and letters of kAlphabet by a pseudo-random generator seeded once.
class SerialNumberMaker {
 public:
  static constexpr int kLength = 20;
  static constexpr char kAlphabet[] =
      "0123456789qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM";

  explicit SerialNumberMaker(std::uint32_t seed) : generator_(seed) {}
  // Seeded from the current time.
  SerialNumberMaker();

  QByteArray Next();

 private:
  std::mt19937 generator_;
};
