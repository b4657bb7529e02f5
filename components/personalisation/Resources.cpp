// The personalisation library: hands the tool its customer's names, feature switches, defaults,
// file extensions, pass phrase and pictures. Everything but the pictures comes from the data
// file Resources.conf next to the library, read by _InitPers.

#include <dlfcn.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "PersonalisationData.h"

// The picture bytes and their sizes are defined elsewhere in the library; _GetResourceBytes hands
// them out by kind and number.
extern const unsigned char picture_icon[];
extern const unsigned long picture_icon_size;
extern const unsigned char picture_about[];
extern const unsigned long picture_about_size;
extern const unsigned char picture_splash[];
extern const unsigned long picture_splash_size;

namespace {

constexpr const char* kDataFileName = "Resources.conf";

// Empty (all getters answer "" or 0) until _InitPers has read a sound data file.
PersonalisationData g_data;
// Decimal text of the customer code, rebuilt by _InitPers so that _GetStringCliCode can hand out a
// pointer into it.
std::string g_stringCliCode;

// Asks dladdr which shared object holds the address of this very function and keeps the part of
// its path before the last slash, so "/opt/x/lib.so" gives "/opt/x"; "." when dladdr fails, gives
// no file name or the name has no slash.
std::string LibraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) == 0 || info.dli_fname == nullptr) {
    return ".";
  }
  std::string path = info.dli_fname;
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void _InitPers() {
  // Resetting first means a missing, unreadable or rejected data file leaves every getter at "" or
  // 0 instead of keeping values from an earlier call.
  g_data = PersonalisationData{};
  std::ifstream in(LibraryFolder() + "/" + kDataFileName, std::ios::binary);
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  // A failed parse drops its error text and leaves g_data empty.
  auto parsed = ParsePersonalisation(text.str());
  if (parsed.data) g_data = std::move(*parsed.data);
  // Also runs after a failed parse, and then gives "0".
  g_stringCliCode = std::to_string(g_data.customerCode);
}

__attribute__((visibility("default"))) const char* _GetAppName() {
  return g_data.appName.c_str();
}

__attribute__((visibility("default"))) const char* _GetRegKey() {
  return g_data.regKey.c_str();
}

// Copies the token of the one feature whose bit equals mask, so mask 8 (bit 3) gives
// featureTokens[3]; a mask of 0, of several bits or above bit 13 leaves an empty string. The
// buffer must hold kPersCodeBufferSize bytes.
__attribute__((visibility("default"))) void _GetPersCode(char* buffer, int mask) {
  if (buffer == nullptr) return;
  buffer[0] = '\0';
  for (int bit = 0; bit < PersonalisationData::kFeatureCount; ++bit) {
    if (mask == (1 << bit)) {
      const std::string& token = g_data.featureTokens[static_cast<std::size_t>(bit)];
      std::strncpy(buffer, token.c_str(), kPersCodeBufferSize - 1);
      // strncpy writes no terminator when the token reaches the limit, so the last byte is set by
      // hand.
      buffer[kPersCodeBufferSize - 1] = '\0';
    }
  }
}

// Compares against the stored '+'-joined texts exactly; a null token answers 0.
__attribute__((visibility("default"))) std::uint8_t _GetPersData(const char* token) {
  return token != nullptr && g_data.featuresOn.count(token) != 0 ? 1 : 0;
}

__attribute__((visibility("default"))) int _GetCliCode(const char*) {
  return g_data.customerCode;
}

__attribute__((visibility("default"))) int _GetPersProg(int) {
  return g_data.programme;
}

// The first argument is ignored; an index outside the list answers kInjectorListEnd, so a caller
// counting up from 0 learns where the list stops.
__attribute__((visibility("default"))) int _GetDefInjType(int, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= g_data.injectors.size())
    return kInjectorListEnd;
  return g_data.injectors[static_cast<std::size_t>(index)];
}

// The parser keeps this in 0 ... 15, which fits an int8.
__attribute__((visibility("default"))) std::int8_t _GetDefRowKMap() {
  return static_cast<std::int8_t>(g_data.kmapLastRow);
}

__attribute__((visibility("default"))) std::int8_t _GetDefColKMap() {
  return static_cast<std::int8_t>(g_data.kmapColumns);
}

// The pointer stays valid until the next _InitPers replaces g_data.
__attribute__((visibility("default"))) const char* _GetConfExt(std::uint8_t model) {
  return g_data.ConfExt(model).c_str();
}

__attribute__((visibility("default"))) const char* _GetProgExt(int model) {
  return g_data.ProgExt(model).c_str();
}

__attribute__((visibility("default"))) const char* _GetPass() {
  return g_data.passPhrase.c_str();
}

__attribute__((visibility("default"))) const std::uint8_t* _GetLoginData() {
  return g_data.loginData.data();
}

// Exported because a personalisation library must have them; the tool never calls them.
__attribute__((visibility("default"))) const char* _GetQorPass() {
  return "";
}
__attribute__((visibility("default"))) int _GetPassIndex() {
  return 0;
}
__attribute__((visibility("default"))) int _GetPersIndex() {
  return 0;
}
__attribute__((visibility("default"))) const char* _GetStringCliCode() {
  return g_stringCliCode.c_str();
}
__attribute__((visibility("default"))) int _GetMaxPers() {
  return 1;
}
__attribute__((visibility("default"))) const char* _GetConfExtIndex(int model) {
  return g_data.ConfExt(model).c_str();
}

// Looks the pair (kind, number) up in a fixed table of three pictures; answers the byte count and
// points *bytes at the data, or answers 0 with a null pointer when nothing matches. A null bytes
// asks only for the size.
__attribute__((visibility("default"))) int _GetResourceBytes(int kind, int number,
                                                             const std::uint8_t** bytes) {
  struct Picture {
    int kind;
    int number;
    const unsigned char* data;
    unsigned long size;
  };
  const Picture pictures[] = {
      {kResourceKindIcon, kIconApplication, picture_icon, picture_icon_size},
      {kResourceKindBitmap, kBitmapAbout, picture_about, picture_about_size},
      {kResourceKindBitmap, kBitmapSplash, picture_splash, picture_splash_size},
  };
  for (const auto& p : pictures) {
    if (p.kind == kind && p.number == number) {
      if (bytes != nullptr) *bytes = p.data;
      return static_cast<int>(p.size);
    }
  }
  if (bytes != nullptr) *bytes = nullptr;
  return 0;
}

}  // extern "C"
