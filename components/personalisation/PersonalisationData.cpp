/*
 * Parses key = value text into a PersonalisationData and serves its per-model file extensions. Run
 * reads the lines first, skipping blanks and '#' comments and rejecting lines without '=' and
 * repeated keys. Build then checks that every required key is present, converts and range-checks
 * each value, and collects the ConfExt. and ProgExt. keys by model. Any error stops the parse and
 * comes back as text, with the offending value's line where there is one.
 */
#include "PersonalisationData.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

namespace {

// Key under which the ConfExt.default and ProgExt.default entries are stored. Models parsed from
// keys run from 0 to 255, so it cannot clash with them.
constexpr int kDefaultModel = -1;
// Returned by reference when no extension matches, so it needs static lifetime.
const std::string kEmpty;

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Each part is trimmed. An empty string yields no parts at all, so an empty value gives an empty
// list.
std::vector<std::string> Split(const std::string& s, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, separator)) parts.push_back(Trim(part));
  return parts;
}

std::optional<int> ToInt(const std::string& s, int low, int high) {
  int value = 0;
  const auto* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, value);
  // The whole string must be an int within [low, high]. from_chars rejects leading spaces or '+',
  // and the ptr != end test rejects trailing text such as "12a".
  if (s.empty() || ec != std::errc() || ptr != end || value < low || value > high) return {};
  return value;
}

bool IsToken(const std::string& s) {
  // Alphanumeric and shorter than kPersCodeBufferSize.
  return !s.empty() && s.size() < kPersCodeBufferSize &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::optional<int> MaskBit(const std::string& s) {
  // Accepts a single set bit below kFeatureCount: 8 gives bit 3, while 6 (two bits) or 0 is
  // refused.
  const auto mask = ToInt(s, 1, 1 << (PersonalisationData::kFeatureCount - 1));
  if (!mask || (*mask & (*mask - 1)) != 0) return {};
  int bit = 0;
  while ((1 << bit) != *mask) ++bit;
  return bit;
}

class Parser {
 public:
  PersonalisationParseResult Run(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      ++lineNumber_;
      line = Trim(line);
      if (line.empty() || line[0] == '#') continue;
      const auto eq = line.find('=');
      if (eq == std::string::npos) return Fail("a line without '='");
      const std::string key = Trim(line.substr(0, eq));
      // seen_ catches a repeated key before values_ would silently overwrite it.
      if (!seen_.insert(key).second) return Fail("key " + key + " given twice");
      values_[key] = {Trim(line.substr(eq + 1)), lineNumber_};
    }
    return Build();
  }

 private:
  struct Value {
    std::string text;
    int line;
  };

  PersonalisationParseResult Fail(const std::string& why) {
    return {std::nullopt, "line " + std::to_string(lineNumber_) + ": " + why};
  }
  PersonalisationParseResult FailAt(const Value& v, const std::string& why) {
    // Points the error at the value's own line; during Build, lineNumber_ otherwise still holds
    // the last line read.
    lineNumber_ = v.line;
    return Fail(why);
  }

  const Value* Required(const std::string& key) {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }

  PersonalisationParseResult Build() {
    PersonalisationData d;
    for (const char* key :
         {"AppName", "RegKey", "CustomerCode", "Programme", "FeatureTokens", "FeaturesOn",
          "Injectors", "KMapLastRow", "KMapColumns", "PassPhrase", "LoginData"}) {
      // A missing key has no line to report, so this error carries none.
      if (Required(key) == nullptr) return {std::nullopt, std::string("missing key ") + key};
    }
    d.appName = Required("AppName")->text;
    d.regKey = Required("RegKey")->text;
    if (d.appName.empty() || d.regKey.empty()) return FailAt(*Required("AppName"), "empty name");
    if (d.regKey.find_first_of("/\\") != std::string::npos) {
      return FailAt(*Required("RegKey"), "RegKey may not hold a path separator");
    }
    if (auto r = Number("CustomerCode", 0, 255, d.customerCode)) return *r;
    if (auto r = Number("Programme", -1000000, 1000000, d.programme)) return *r;
    if (auto r = Number("KMapLastRow", 0, 15, d.kmapLastRow)) return *r;
    if (auto r = Number("KMapColumns", 1, 16, d.kmapColumns)) return *r;

    const Value& tokens = *Required("FeatureTokens");
    const auto tokenList = Split(tokens.text, ',');
    if (tokenList.size() != PersonalisationData::kFeatureCount) {
      return FailAt(tokens, "FeatureTokens needs 14 tokens");
    }
    for (std::size_t i = 0; i < tokenList.size(); ++i) {
      if (!IsToken(tokenList[i])) return FailAt(tokens, "bad token " + tokenList[i]);
      d.featureTokens[i] = tokenList[i];
    }

    const Value& features = *Required("FeaturesOn");
    // Each ';' part is one enabled feature made of masks joined by '+'. For example, "1+4" becomes
    // featureTokens[0] followed by featureTokens[2]. Empty parts are skipped.
    for (const auto& feature : Split(features.text, ';')) {
      if (feature.empty()) continue;
      std::string joined;
      for (const auto& mask : Split(feature, '+')) {
        const auto bit = MaskBit(mask);
        if (!bit) return FailAt(features, "bad feature mask " + mask);
        joined += d.featureTokens[static_cast<std::size_t>(*bit)];
      }
      d.featuresOn.insert(joined);
    }

    const Value& injectors = *Required("Injectors");
    for (const auto& code : Split(injectors.text, ',')) {
      // Injector codes run from 0 to kInjectorListEnd - 1.
      const auto value = ToInt(code, 0, kInjectorListEnd - 1);
      if (!value) return FailAt(injectors, "bad injector code " + code);
      d.injectors.push_back(*value);
    }
    if (d.injectors.empty()) return FailAt(injectors, "empty injector list");

    d.passPhrase = Required("PassPhrase")->text;
    const Value& login = *Required("LoginData");
    if (login.text.size() != 2 * kLoginDataSize)
      return FailAt(login, "LoginData needs 160 hex digits");
    for (int i = 0; i < kLoginDataSize; ++i) {
      unsigned value = 0;
      const char* first = login.text.data() + 2 * i;
      // Each byte must be exactly two hex digits. A pair such as "1g" parses only one digit and is
      // refused by the ptr check.
      const auto [ptr, ec] = std::from_chars(first, first + 2, value, 16);
      if (ec != std::errc() || ptr != first + 2) return FailAt(login, "LoginData is not hex");
      d.loginData[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value);
    }

    for (const auto& [key, value] : values_) {
      // Both prefixes are eight characters long, so substr(8) yields the model: "ProgExt.12" is
      // model 12, and "ConfExt.default" maps to kDefaultModel.
      const bool conf = key.rfind("ConfExt.", 0) == 0;
      const bool prog = key.rfind("ProgExt.", 0) == 0;
      if (!conf && !prog) {
        // Required scalar keys were validated above. Any other key without one of the two prefixes
        // is refused.
        if (Required(key) != nullptr && IsKnownScalar(key)) continue;
        return FailAt(value, "unknown key " + key);
      }
      const std::string modelText = key.substr(8);
      const auto model =
          modelText == "default" ? std::optional<int>(kDefaultModel) : ToInt(modelText, 0, 255);
      if (!model) return FailAt(value, "bad model in " + key);
      // An extension must be non-empty and contain no dot, slash, backslash or space.
      if (value.text.empty() || value.text.find_first_of("./\\ ") != std::string::npos) {
        return FailAt(value, "bad extension in " + key);
      }
      (conf ? d.confExt : d.progExt)[*model] = value.text;
    }
    return {std::move(d), {}};
  }

  static bool IsKnownScalar(const std::string& key) {
    static const std::set<std::string> known{
        "AppName",   "RegKey",      "CustomerCode", "Programme",  "FeatureTokens", "FeaturesOn",
        "Injectors", "KMapLastRow", "KMapColumns",  "PassPhrase", "LoginData"};
    return known.count(key) != 0;
  }

  // Returns an error result that stops Build, or nothing after storing the value in out.
  std::optional<PersonalisationParseResult> Number(const char* key, int low, int high, int& out) {
    const Value& v = *Required(key);
    const auto value = ToInt(v.text, low, high);
    if (!value) return FailAt(v, std::string("bad number for ") + key);
    out = *value;
    return std::nullopt;
  }

  int lineNumber_ = 0;
  std::set<std::string> seen_;
  std::map<std::string, Value> values_;
};

}  // namespace

const std::string& PersonalisationData::ConfExt(int model) const {
  auto it = confExt.find(model);
  // Falls back to the ConfExt.default entry, then to the empty string.
  if (it == confExt.end()) it = confExt.find(kDefaultModel);
  return it == confExt.end() ? kEmpty : it->second;
}

const std::string& PersonalisationData::ProgExt(int model) const {
  auto it = progExt.find(model);
  if (it == progExt.end()) it = progExt.find(kDefaultModel);
  return it == progExt.end() ? kEmpty : it->second;
}

PersonalisationParseResult ParsePersonalisation(const std::string& text) {
  return Parser().Run(text);
}
