/*
 * Binds the personalisation library in one pass: it loads the library, checks every required
 * export, resolves the called ones into a table, initialises the library and caches one feature
 * token per bit. Every getter checks bound_ first and answers empty or neutral when unbound.
 * Unbind clears the flag, the table and the tokens before it releases the library, so no function
 * pointer outlives its code.
 */
#include "bindings/Personalisation.h"

#include "platform/ComponentLibrary.h"

// Pointers to the exports the program calls; they are filled once in Bind and are valid only while
// library_ stays loaded.
struct Personalisation::Exports {
  InitPersFn initPers;
  GetTextFn getAppName;
  GetTextFn getRegKey;
  GetPersCodeFn getPersCode;
  GetPersDataFn getPersData;
  GetCliCodeFn getCliCode;
  GetPersProgFn getPersProg;
  GetDefInjTypeFn getDefInjType;
  GetKMapDefaultFn getDefRowKMap;
  GetKMapDefaultFn getDefColKMap;
  GetConfExtFn getConfExt;
  GetProgExtFn getProgExt;
  GetTextFn getPass;
  GetLoginDataFn getLoginData;
  GetResourceBytesFn getResourceBytes;
};

namespace {

// Every export a personalisation library must have, those the program never calls included.
constexpr const char* kRequiredExports[] = {
    "_InitPers",        "_GetAppName",   "_GetRegKey",        "_GetPersCode",   "_GetPersData",
    "_GetCliCode",      "_GetPersProg",  "_GetDefInjType",    "_GetDefRowKMap", "_GetDefColKMap",
    "_GetConfExt",      "_GetProgExt",   "_GetPass",          "_GetLoginData",  "_GetQorPass",
    "_GetPassIndex",    "_GetPersIndex", "_GetStringCliCode", "_GetMaxPers",    "_GetConfExtIndex",
    "_GetResourceBytes"};

// A null text becomes a null QString, which isEmpty also reports, so it counts as an empty answer.
QString FromLibraryText(const char* text) {
  return text ? QString::fromUtf8(text) : QString();
}

}  // namespace

Personalisation::Personalisation() = default;
Personalisation::~Personalisation() {
  Unbind();
}

bool Personalisation::Bind(const QString& designName) {
  Unbind();
  library_ = std::make_unique<ComponentLibrary>(designName);
  if (!library_->Load()) {
    library_.reset();
    return false;
  }
  // Every name is checked before any is resolved into the table, so no entry of Exports is null
  // once Bind goes on.
  for (const char* name : kRequiredExports) {
    if (library_->Resolve(name) == nullptr) {
      library_.reset();
      return false;
    }
  }
  auto& lib = *library_;
  fn_ = std::make_unique<Exports>(Exports{
      lib.ResolveAs<InitPersFn>("_InitPers"), lib.ResolveAs<GetTextFn>("_GetAppName"),
      lib.ResolveAs<GetTextFn>("_GetRegKey"), lib.ResolveAs<GetPersCodeFn>("_GetPersCode"),
      lib.ResolveAs<GetPersDataFn>("_GetPersData"), lib.ResolveAs<GetCliCodeFn>("_GetCliCode"),
      lib.ResolveAs<GetPersProgFn>("_GetPersProg"),
      lib.ResolveAs<GetDefInjTypeFn>("_GetDefInjType"),
      lib.ResolveAs<GetKMapDefaultFn>("_GetDefRowKMap"),
      lib.ResolveAs<GetKMapDefaultFn>("_GetDefColKMap"), lib.ResolveAs<GetConfExtFn>("_GetConfExt"),
      lib.ResolveAs<GetProgExtFn>("_GetProgExt"), lib.ResolveAs<GetTextFn>("_GetPass"),
      lib.ResolveAs<GetLoginDataFn>("_GetLoginData"),
      lib.ResolveAs<GetResourceBytesFn>("_GetResourceBytes")});
  fn_->initPers();
  // Bit k asks for the token of mask 1 << k; for example, bit 3 passes 8. The zeroed buffer gives
  // an empty token when the library writes nothing.
  for (int bit = 0; bit < kFeatureCount; ++bit) {
    char buffer[kPersCodeBufferSize] = {};
    fn_->getPersCode(buffer, 1 << bit);
    buffer[kPersCodeBufferSize - 1] = '\0';  // a token that filled the buffer still ends here
    tokens_[static_cast<std::size_t>(bit)] = QByteArray(buffer);
  }
  // Set before the name and key are read, because those getters answer empty while bound_ is
  // false.
  bound_ = true;
  // Without a name and a key the program can neither run one instance nor keep settings: a
  // library whose data is missing or damaged counts as missing.
  if (GetAppName().isEmpty() || GetRegKey().isEmpty()) {
    Unbind();
    return false;
  }
  return true;
}

void Personalisation::Unbind() {
  bound_ = false;
  fn_.reset();
  tokens_ = {};
  library_.reset();
}

QString Personalisation::GetAppName() const {
  return bound_ ? FromLibraryText(fn_->getAppName()) : QString();
}
QString Personalisation::GetRegKey() const {
  return bound_ ? FromLibraryText(fn_->getRegKey()) : QString();
}

QByteArray Personalisation::FeatureToken(int bit) const {
  return bit >= 0 && bit < kFeatureCount ? tokens_[static_cast<std::size_t>(bit)] : QByteArray();
}

bool Personalisation::HasFeature(std::initializer_list<int> masks) const {
  return HasFeature(std::span<const int>(masks.begin(), masks.size()));
}

// Only masks that are exactly one bit add a token, in the order given. A mask of 0 or with several
// bits adds nothing, and a repeated mask adds its token twice. For example, {4, 1} joins token 2
// then token 0, and the library is asked about the joined text.
bool Personalisation::HasFeature(std::span<const int> masks) const {
  QByteArray joined;
  for (int mask : masks) {
    for (int bit = 0; bit < kFeatureCount; ++bit) {
      if (mask == (1 << bit)) joined += FeatureToken(bit);
    }
  }
  return GetPersData(joined);
}

bool Personalisation::GetPersData(const QByteArray& token) const {
  return bound_ && fn_->getPersData(token.constData()) != 0;
}
int Personalisation::GetCliCode() const {
  return bound_ ? fn_->getCliCode("") : 0;
}
int Personalisation::GetPersProg() const {
  return bound_ ? fn_->getPersProg(-1) : 0;
}
int Personalisation::GetDefInjType(int programme, int index) const {
  // When unbound, the answer is the list's end marker, so the list reads as empty.
  return bound_ ? fn_->getDefInjType(programme, index) : kInjectorListEnd;
}
int Personalisation::GetDefRowKMap() const {
  return bound_ ? fn_->getDefRowKMap() : 0;
}
int Personalisation::GetDefColKMap() const {
  return bound_ ? fn_->getDefColKMap() : 0;
}
QString Personalisation::GetConfExt(int model) const {
  // The model is narrowed to one byte for the export, so, for example, 257 asks for model 1.
  return bound_ ? FromLibraryText(fn_->getConfExt(static_cast<std::uint8_t>(model))) : QString();
}
QString Personalisation::GetProgExt(int model) const {
  return bound_ ? FromLibraryText(fn_->getProgExt(model)) : QString();
}
QByteArray Personalisation::GetPass() const {
  return bound_ && fn_->getPass() ? QByteArray(fn_->getPass()) : QByteArray();
}
QByteArray Personalisation::GetLoginData() const {
  if (!bound_ || fn_->getLoginData() == nullptr) return {};
  // Login data is a fixed-size block rather than terminated text, so exactly kLoginDataSize bytes
  // are copied.
  return QByteArray(reinterpret_cast<const char*>(fn_->getLoginData()), kLoginDataSize);
}
QByteArray Personalisation::ResourceBytes(int kind, int number) const {
  if (!bound_) return {};
  const std::uint8_t* bytes = nullptr;
  // Kind comes first here, as in this method's own parameters, whereas
  // ConfigBaseLibrary::ResourceBytes takes the number first.
  const int size = fn_->getResourceBytes(kind, number, &bytes);
  if (size <= 0 || bytes == nullptr) return {};
  return QByteArray(reinterpret_cast<const char*>(bytes), size);
}
