#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "contracts/ResourcesExports.h"

// What a customer's personalisation holds, read from its data file (Resources.conf):
//
//   # comment
//   Key = value
//
// Keys: AppName, RegKey, CustomerCode, Programme, FeatureTokens (14 tokens, comma separated,
// 1 ... 11 characters of [A-Za-z0-9]), FeaturesOn (features answered yes, separated by ';',
// each a '+'-joined list of masks whose tokens are joined in that order), Injectors (codes
// 0 ... 254, comma separated), KMapLastRow (0 ... 15), KMapColumns (1 ... 16),
// ConfExt.<model> and ProgExt.<model> (model 0 ... 255 or "default"), PassPhrase, LoginData
// (160 hex digits). Every key but the per-model extensions must be there exactly once.
struct PersonalisationData {
  static constexpr int kFeatureCount = 14;

  std::string appName;
  std::string regKey;
  int customerCode = 0;
  int programme = 0;
  std::array<std::string, kFeatureCount> featureTokens;
  std::set<std::string> featuresOn;  // joined token texts
  std::vector<int> injectors;
  int kmapLastRow = 0;
  int kmapColumns = 0;
  std::map<int, std::string> confExt;  // model -> extension; -1 = default
  std::map<int, std::string> progExt;
  std::string passPhrase;
  std::array<std::uint8_t, kLoginDataSize> loginData{};

  const std::string& ConfExt(int model) const;
  const std::string& ProgExt(int model) const;
};

struct PersonalisationParseResult {
  std::optional<PersonalisationData> data;
  std::string error;  // line number and reason when data is empty
};

PersonalisationParseResult ParsePersonalisation(const std::string& text);
