/*
 * Runs a configuration comparison of two files, of a file and the connected unit, or of a file and
 * a second source the user chooses. Each side gets its own ComparedConfiguration built from the
 * window services. The first side is loaded before the second is created, and any failed load ends
 * the command here. The comparison dialog runs modally only when both sides loaded.
 */
#include "vehicle/comparison/ComparisonCommand.h"

#include <QFileInfo>
#include <optional>

#include "bindings/Personalisation.h"
#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "vehicle/comparison/ComparedConfiguration.h"
#include "vehicle/comparison/ConfigComparison.h"
#include "vehicle/comparison/FormConfronto.h"
#include "windowkit/BusyCursor.h"
#include "windowkit/WindowServices.h"

namespace {

std::unique_ptr<ComparedConfiguration> NewSide(const WindowServices& services) {
  return std::make_unique<ComparedConfiguration>(services.personalisation, services.dialogs,
                                                 services.clock, services.messenger, services.data);
}

// The connected unit's link, or null.
QorEcuLink* ConnectedUnit(const WindowServices& services) {
  return services.data.ConnectedLink();
}

bool ReadUnit(const WindowServices& services, QorEcuLink& unit, ComparedConfiguration& side) {
  // The busy cursor covers the whole unit read. The live refresh timer is stopped during the read
  // and restarted only if it was running before.
  const BusyCursorGuard busy;
  QTimer& refresh = services.data.TimerIO;
  const bool refreshing = refresh.isActive();
  refresh.stop();
  const bool read = side.LoadUnit(unit, true);
  if (refreshing) refresh.start();
  return read;
}

void ShowComparison(QWidget* parent, const WindowServices& services, const ComparedConfiguration& a,
                    const ComparedConfiguration& b, const QString& nameA, const QString& nameB) {
  TTranslator& translator = services.Translator();
  // exec blocks until the dialog closes, so the caller's two sides stay alive for its whole
  // showing.
  TFormConfronto form(translator, vehicle::CompareConfigurations(a.Data(), b.Data(), translator),
                      nameA, nameB, parent);
  form.exec();
}

}  // namespace

void CompareConfigurationFiles(QWidget* parent, const WindowServices& services,
                               const QString& first, const QString& second) {
  const auto a = NewSide(services);
  if (!a->LoadFile(first)) return;
  const auto b = NewSide(services);
  if (!b->LoadFile(second)) return;
  ShowComparison(parent, services, *a, *b, QFileInfo(first).fileName(),
                 QFileInfo(second).fileName());
}

void CompareConfigurationFileWithUnit(QWidget* parent, const WindowServices& services,
                                      const QString& first) {
  QorEcuLink* unit = ConnectedUnit(services);
  // Without a connected unit the command does nothing, not even load the file.
  if (unit == nullptr) return;
  const auto a = NewSide(services);
  if (!a->LoadFile(first)) return;
  const auto b = NewSide(services);
  if (!ReadUnit(services, *unit, *b)) return;
  // The unit side is named by a translated text instead of a file name.
  ShowComparison(parent, services, *a, *b, QFileInfo(first).fileName(),
                 services.Translator().GetStringCP(kTextConnectedUnit, nullptr));
}

void CompareConfigurationFile(QWidget* parent, const WindowServices& services, const QString& first,
                              const FileDialogRequest& secondFile) {
  TTranslator& translator = services.Translator();
  const auto a = NewSide(services);
  if (!a->LoadFile(first)) return;
  const auto b = NewSide(services);
  QString nameB;
  QorEcuLink* unit = ConnectedUnit(services);
  // With a unit connected, the user is first asked whether to compare with it. Answering No, or
  // having no unit, leads to choosing a second file instead.
  if (unit != nullptr &&
      services.dialogs.ShowMessage(translator.GetStringCP(kTextCompareWithUnit, nullptr),
                                   services.personalisation.GetAppName(), MessageIcon::Question,
                                   MessageButtons::YesNo) == MessageAnswer::Yes) {
    if (!ReadUnit(services, *unit, *b)) return;
    nameB = translator.GetStringCP(kTextConnectedUnit, nullptr);
  } else {
    const std::optional<QString> second = services.dialogs.AskOpenFile(secondFile);
    // Cancelling the file dialog ends the command just as a failed load does.
    if (!second || !b->LoadFile(*second)) return;
    nameB = QFileInfo(*second).fileName();
  }
  ShowComparison(parent, services, *a, *b, QFileInfo(first).fileName(), nameB);
}
