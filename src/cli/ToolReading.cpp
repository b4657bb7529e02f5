/*
 * Wraps the tool's own reading for the command line. Bind must succeed before Read, because it
 * binds the personalisation that supplies the pass phrase and the settings key. It also sets the
 * translator's language, which both the refusal text and DecodeValue depend on.
 */
#include "cli/ToolReading.h"

#include "cli/ReadProblem.h"
#include "l10n/TextIds.h"
#include "l10n/texttable/CodePage.h"
#include "persistence/ConfigContainer.h"
#include "settings/RegistryReadError.h"
#include "settings/UserRegistry.h"

namespace {

constexpr char kRegistryRoot[] = "\\Software\\";
constexpr char kLanguageValue[] = "Language";
// The tool's language when the settings hold none.
constexpr int kDefaultLanguage = 1;

}  // namespace

bool ToolReading::Bind(QString* error) {
  if (!personalisation_.Bind()) {
    *error = QStringLiteral("the personalisation library (libResources.so) is missing or unsound");
    return false;
  }
  translator_.SetDllName(QStringLiteral("Languages.dll"));
  translator_.LoadLanguageLibrary();
  // As the main window does: language 0 first, then the stored one when it exists.
  translator_.SetLinguaCorrente(0);
  translator_.SetLinguaCorrente(StoredLanguage());
  return true;
}

int ToolReading::StoredLanguage() const {
  UserRegistry registry;
  // A settings-file problem, a missing key or value, or a value that throws on reading each fall
  // back to language 1.
  if (!UserRegistry::FileProblem().isEmpty()) return kDefaultLanguage;
  // The key is the personalisation's own name below \Software\.
  const QString key = QString::fromLatin1(kRegistryRoot) + personalisation_.GetRegKey();
  if (!registry.OpenKey(key, false) || !registry.ValueExists(QLatin1String(kLanguageValue))) {
    return kDefaultLanguage;
  }
  try {
    return registry.ReadInteger(QLatin1String(kLanguageValue));
  } catch (const RegistryReadError&) {
    return kDefaultLanguage;
  }
}

std::optional<IniDocument> ToolReading::Read(const QString& path, QString* message) const {
  ConfigContainer container(personalisation_.GetPass());
  // On failure the file is inspected again to name the cause, and the translated refusal text is
  // appended after it.
  if (container.OpenForReading(path)) return container.Ini();
  *message = configcli::ReadProblem(configcli::InspectFile(path)) + QStringLiteral(": ") +
             UnreadableText();
  return std::nullopt;
}

QString ToolReading::UnreadableText() const {
  return translator_.GetStringCP(kTextFileUnreadable, nullptr);
}

// Bytes are converted with the code page of the language set in Bind.
QString ToolReading::DecodeValue(QByteArrayView bytes) const {
  const std::u16string text =
      CodePageToUtf16(translator_.CodePage(),
                      std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
  return QString::fromStdU16String(text);
}
