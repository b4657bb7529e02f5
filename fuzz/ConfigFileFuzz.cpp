// Configuration files as a load reads them: any bytes as the INI text of a file, scrambled with
// the personalisation's pass phrase and read into a data store through the key catalogue, as
// loading a file does. The container itself is fuzzed by mltp_ini; here the values and sizes a
// file declares meet the store. Checked: a store that took a file, saved and loaded again, holds
// every key with the same value; a refused file leaves its store as it was.

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bindings/Personalisation.h"
#include "link/Iodata.h"
#include "link/TransferMasks.h"
#include "persistence/ConfigurationTransfer.h"
#include "persistence/KeyCatalogue.h"
#include "persistence/MltpContainer.h"
#include "persistence/StoreKeyValues.h"
#include "platform/Dialogs.h"
#include "platform/RealClock.h"
#include "platform/WindowMessages.h"

namespace {

// A refused file asks whether to try again: never.
class NeverRetry final : public Dialogs {
 public:
  MessageAnswer ShowMessage(const QString&, const QString&, MessageIcon, MessageButtons) override {
    return MessageAnswer::No;
  }
  std::optional<QString> AskText(const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
  std::optional<QString> AskOpenFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> AskSaveFile(const FileDialogRequest&) override { return std::nullopt; }
};

class Unheard final : public WindowMessenger {
 public:
  void PostToAllWindows(int, std::intptr_t, std::intptr_t) override {}
  void SendToActiveWindow(int, std::intptr_t, std::intptr_t) override {}
};

// What the run shares: the application (the components are found beside the program), the
// personalisation with its pass phrase and a folder for the files.
struct Run {
  Run() {
    static int argc = 1;
    static char name[] = "fuzz_config_file";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QCoreApplication>(argc, argv);
    if (!personalisation.Bind() || personalisation.GetPass().isEmpty() || !folder.isValid()) {
      std::fputs(
          "fuzz_config_file: the personalisation library (libResources.so and "
          "Resources.conf) must be beside the program\n",
          stderr);
      std::exit(1);
    }
  }

  std::unique_ptr<TStreamDati> NewStore() {
    return std::make_unique<TStreamDati>(TStreamDati::CopyOnly{}, personalisation, dialogs, clock,
                                         messenger);
  }

  std::unique_ptr<QCoreApplication> application;
  Personalisation personalisation;
  NeverRetry dialogs;
  RealClock clock;
  Unheard messenger;
  QTemporaryDir folder;
};

Run& Shared() {
  static Run run;
  return run;
}

// Every key of the store as a file written from it would hold it, one "section/key=value" each.
QByteArrayList KeysOf(const TStreamDati& data) {
  QByteArrayList keys;
  for (const persistence::CatalogueEntry& entry : persistence::KeyCatalogue()) {
    for (const IniDocument::KeyEntry& key : persistence::StoreKeyValues(entry, data))
      keys << key.section + '/' + key.key + '=' + key.value;
  }
  return keys;
}

bool Load(TStreamDati& data, const QString& path) {
  return TransferConfiguration(data, transfer::TxReadFile, path, 0, transfer::GroupAll, false);
}

}  // namespace

// Every input frees two data stores of several megabytes; with AddressSanitizer's default
// quarantine the freed blocks pile up past the fuzzer's memory limit within minutes.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=64";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run& run = Shared();
  const QByteArrayView text(data, static_cast<qsizetype>(size));
  const auto container = MltpContainer::Scramble(text, run.personalisation.GetPass());
  if (!container) return 0;
  const QString file = run.folder.filePath(QStringLiteral("input.cfg"));
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      out.write(*container) != container->size()) {
    std::abort();
  }
  out.close();

  const auto first = run.NewStore();
  const QByteArrayList untouched = KeysOf(*first);
  if (!Load(*first, file)) {
    if (KeysOf(*first) != untouched) std::abort();
    return 0;
  }
  const QString saved = run.folder.filePath(QStringLiteral("saved.cfg"));
  if (!TransferConfiguration(*first, transfer::TxWriteFile, saved, 0, transfer::GroupAll, false))
    std::abort();
  const auto second = run.NewStore();
  if (!Load(*second, saved) || KeysOf(*second) != KeysOf(*first)) std::abort();
  return 0;
}
