/*
 * Checks that the shipped personalisation data parses into the expected fields, and that damaged
 * data is refused with a message naming the fault. Each damaged case is built from the shipped
 * file by swapping, removing or appending a single line, so every case differs from valid data in
 * one place only.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "PersonalisationData.h"

namespace {

// Reads the whole data file named by ECU_PERSONALISATION_CONF into a string, so each test starts
// from the same valid text.
std::string ShippedData() {
  std::ifstream in(ECU_PERSONALISATION_CONF);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped data with one line replaced (or appended when `key` is not there).
std::string WithLine(const std::string& key, const std::string& line) {
  std::istringstream in(ShippedData());
  std::string out, current;
  bool replaced = false;
  while (std::getline(in, current)) {
    // Matches only lines that begin with the key followed by " =", so a key such as "PassPhrase"
    // does not also match a longer key that starts with the same letters.
    if (current.rfind(key + " =", 0) == 0) {
      // An empty replacement drops the key entirely, which is how the "missing key" case is made.
      if (!line.empty()) out += line + "\n";
      replaced = true;
    } else {
      out += current + "\n";
    }
  }
  // Keys that are not in the file, such as "Mystery" or "Broken", are appended at the end instead.
  if (!replaced) out += line + "\n";
  return out;
}

TEST(PersonalisationData, ShippedDataTurnsOnEveryOptionalControl) {
  const auto parsed = ParsePersonalisation(ShippedData());
  ASSERT_TRUE(parsed.data) << parsed.error;
  const auto& d = *parsed.data;
  EXPECT_EQ(d.injectors, (std::vector<int>{0, 1, 2, 16, 17, 18, 20, 21, 23}));
  EXPECT_EQ(d.kmapLastRow, 12);
  EXPECT_LT(d.passPhrase.size(), 50u);
  // Builds the featuresOn entry for a set of feature bits by joining their tokens in the order
  // given. Bit b stands for mask 1 << b, so bit 9 is mask 512.
  const auto joined = [&](std::initializer_list<int> bits) {
    std::string s;
    for (int b : bits) s += d.featureTokens[static_cast<std::size_t>(b)];
    return s;
  };
  // Features that show controls are on; those that hide one are off.
  EXPECT_TRUE(d.featuresOn.count(joined({9})));                 // mask 512: SN menu
  // Bits 0, 2, 3, 4, 8 and 9 give masks 1 + 4 + 8 + 16 + 256 + 512 = 797, the same set the library
  // test checks with HasFeature.
  EXPECT_TRUE(d.featuresOn.count(joined({0, 2, 3, 4, 8, 9})));  // models 37 and 38 listed
  EXPECT_TRUE(d.featuresOn.count(joined({1, 5, 8})));           // "Monofuel" change-over
  EXPECT_FALSE(d.featuresOn.count(joined({5, 10})));            // would hide the update menu
  EXPECT_FALSE(d.featuresOn.count(joined({12})));               // would hide the MAP sensor
  EXPECT_EQ(d.ConfExt(31), "g68");
  EXPECT_EQ(d.ConfExt(99), "cfg") << "an unknown model takes the default extension";
}

TEST(PersonalisationData, DamagedDataIsRefusedWithTheReason) {
  struct Case {
    std::string key, line, reason;
  };
  // Each case names the key to replace, the line that replaces it, and a fragment that must appear
  // in the error.
  const Case cases[] = {
      {"AppName", "", "missing key AppName"},
      {"RegKey", "RegKey = ../../etc", "path separator"},
      {"CustomerCode", "CustomerCode = 7x", "bad number for CustomerCode"},
      {"KMapLastRow", "KMapLastRow = 99", "bad number for KMapLastRow"},
      {"FeatureTokens", "FeatureTokens = A, B", "14 tokens"},
      {"FeatureTokens",
       "FeatureTokens = Fa3K, Fb7Q, Fc2M, Fd9T, Fe4W, Ff6R, Fg1Z, Fh8N, Fi5P, "
       "Fj0L, Fk3V, Fl7H, Fm2D, ThisTokenIsTooLong",
       "bad token"},
      {"FeaturesOn", "FeaturesOn = 3", "bad feature mask 3"},
      {"Injectors", "Injectors = 0, 255", "bad injector code 255"},
      {"LoginData", "LoginData = 00", "160 hex digits"},
      {"Mystery", "Mystery = 1", "unknown key Mystery"},
      {"ConfExt.30", "ConfExt.30 = ../x", "bad extension"},
      {"PassPhrase", "PassPhrase = a\nPassPhrase = b", "given twice"},
      {"Broken", "just some words", "without '='"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParsePersonalisation(WithLine(c.key, c.line));
    EXPECT_FALSE(parsed.data) << c.line;
    EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.line << " -> " << parsed.error;
  }
  // The length of 10 keeps the leading zero byte, which a plain C-string constructor would treat
  // as the end of the text.
  EXPECT_FALSE(ParsePersonalisation(std::string("\x00\xff\x01garbage", 10)).data);
  EXPECT_FALSE(ParsePersonalisation("").data);
}

}  // namespace
