// The personalisation data file as the resources library reads it: any bytes through the parser.
// Checked: a result is either data or a reason; accepted data keeps every bound the library's
// exports rely on (tokens fit their buffer, injector codes and k-map sizes in range, extensions
// usable as file name suffixes); a comment line added at the end changes nothing.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PersonalisationData.h"

namespace {

bool IsToken(const std::string& token) {
  return !token.empty() && token.size() < kPersCodeBufferSize &&
         std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isalnum(c); });
}

bool IsExtension(const std::string& extension) {
  return !extension.empty() && extension.find_first_of("./\\ ") == std::string::npos;
}

void CheckBounds(const PersonalisationData& data) {
  if (data.appName.empty() || data.regKey.empty() ||
      data.regKey.find_first_of("/\\") != std::string::npos) {
    std::abort();
  }
  if (!std::all_of(data.featureTokens.begin(), data.featureTokens.end(), IsToken)) std::abort();
  if (data.injectors.empty()) std::abort();
  for (const int code : data.injectors) {
    if (code < 0 || code >= kInjectorListEnd) std::abort();
  }
  if (data.kmapLastRow < 0 || data.kmapLastRow > 15 || data.kmapColumns < 1 ||
      data.kmapColumns > 16 || data.customerCode < 0 || data.customerCode > 255) {
    std::abort();
  }
  for (const auto* extensions : {&data.confExt, &data.progExt}) {
    for (const auto& [model, extension] : *extensions) {
      if (model < -1 || model > 255 || !IsExtension(extension)) std::abort();
    }
  }
  for (int model = -1; model <= 256; ++model) {
    const std::string& conf = data.ConfExt(model);
    const std::string& prog = data.ProgExt(model);
    if ((!conf.empty() && !IsExtension(conf)) || (!prog.empty() && !IsExtension(prog))) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const PersonalisationParseResult result = ParsePersonalisation(text);
  if (result.data.has_value() == !result.error.empty()) std::abort();
  if (result.data) CheckBounds(*result.data);

  const PersonalisationParseResult commented = ParsePersonalisation(text + "\n# end\n");
  if (commented.data.has_value() != result.data.has_value()) std::abort();
  if (commented.data && (commented.data->loginData != result.data->loginData ||
                         commented.data->featuresOn != result.data->featuresOn ||
                         commented.data->passPhrase != result.data->passPhrase)) {
    std::abort();
  }
  return 0;
}
