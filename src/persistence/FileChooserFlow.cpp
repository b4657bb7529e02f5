/*
 * Drives the configuration file chooser apart from its widgets. The constructor creates and enters
 * the configuration folder of the fuel chosen by the natural-gas option, and takes the extension
 * and preselected entry from the unit's model; SelectEntry later switches the extension. Ok cleans
 * the typed name and passes it to Save, which writes the configuration to a file, or to Open,
 * which reads one and then either writes it into a connected unit and asks for the unit's serial
 * number, or prepares the identity for the chosen model. Waits and the main window's save go
 * through the view, questions through Dialogs, and Close puts the base folder back as the current
 * folder.
 */
#include "persistence/FileChooserFlow.h"

#include <QDir>
#include <array>
#include <cstdint>
#include <optional>

#include "bindings/AnimationIds.h"
#include "bindings/Personalisation.h"
#include "contracts/UnitOptions.h"
#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "link/TransferMasks.h"
#include "persistence/ConfigFileNames.h"
#include "persistence/ConfigurationTransfer.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MailClient.h"

namespace {

// The personalisation's feature that offers the entries beyond the first two.
constexpr std::initializer_list<int> kExtraModelsFeature = {1, 4, 8, 16, 256, 512};

// The unit's commands that open and close a change of its serial number.
constexpr int kCommandSerialOpen = 17;
constexpr int kCommandSerialClose = 18;
// Room handed to the link for each command; Command fills only its first byte.
constexpr int kCommandBufferBytes = 5;
// Pause in milliseconds after the close command, before ReconnectAfterReset starts waiting for the
// unit.
constexpr int kSerialSettleMs = 500;
// Upper bound in milliseconds given to ReconnectAfterReset.
constexpr int kReconnectTimeoutMs = 20000;

}  // namespace

FileChooserFlow::FileChooserFlow(const WindowServices& services, FileChooserView& view,
                                 FileChooserMode mode, const QString& baseFolder)
    : services_(services),
      view_(view),
      mode_(mode),
      baseFolder_(baseFolder),
      configFolder_(ConfigFolderPath(baseFolder,
                                     services.data.GetOption(datastore::kOptionNaturalGas) != 0)) {
  // mkpath also succeeds when the folder exists already; setCurrent makes relative paths resolve
  // inside it until Close sets the base folder back.
  QDir().mkpath(configFolder_);
  QDir::setCurrent(configFolder_);
  // The model is read once here; its entry may lie beyond ListedEntryCount, and the form then
  // shows no selection in its list.
  const auto model = static_cast<std::uint8_t>(services_.data.EcuModel());
  extension_ = services_.personalisation.GetConfExt(model);
  entry_ = EcuTypeEntryOfModel(model);
}

QString FileChooserFlow::Caption() const {
  return Text(mode_ == FileChooserMode::Save ? kTextCaptionSaveAs : kTextCaptionChooseToLoad);
}

bool FileChooserFlow::UnitConnected() const {
  return services_.data.UnitConnected();
}

int FileChooserFlow::ListedEntryCount() const {
  // The count depends only on whether the personalisation has the extra-models feature.
  return ListedEcuTypeCount(services_.personalisation.HasFeature(kExtraModelsFeature));
}

void FileChooserFlow::SelectEntry(int entry) {
  // An index of -1 from a list without a selection, or any index past the offered entries, leaves
  // both the entry and the extension as they were.
  if (entry < 0 || entry >= ListedEntryCount()) return;
  entry_ = entry;
  extension_ = services_.personalisation.GetConfExt(ModelOfEcuTypeEntry(entry));
}

std::vector<ConfigFileItem> FileChooserFlow::Files() const {
  return ListConfigFiles(configFolder_, extension_);
}

QString FileChooserFlow::OfferedName() const {
  return FileNameOfTitle(services_.data.Translator.FromCodePage(services_.data.GetConfigTitle()));
}

FileChooserFlow::Outcome FileChooserFlow::Ok(QString& name) {
  // The name is cleaned before anything else; when nothing is left, the chooser stays open without
  // showing any box.
  name = SafeFileName(name);
  if (name.isEmpty()) return Outcome::Stay;
  return mode_ == FileChooserMode::Save ? Save(name) : Open(name);
}

FileChooserFlow::Outcome FileChooserFlow::Save(const QString& name) {
  const QString fileName = WithExtension(name, extension_);
  // An existing file keeps the path it was found under, so after a Yes the write replaces that
  // file; a No keeps the chooser open.
  QString path = ExistingConfigFile(configFolder_, fileName);
  if (!path.isEmpty()) {
    if (services_.dialogs.ShowMessage(Text(kTextOverwrite), Caption(), MessageIcon::Warning,
                                      MessageButtons::YesNoDefaultNo) != MessageAnswer::Yes)
      return Outcome::Stay;
  } else {
    path = QDir(configFolder_).filePath(fileName);
  }
  view_.ShowWait(WaitText(kAnimationTransfer, kTextSaveCaption, kTextSaveMessage));
  TStreamDati& data = services_.data;
  // Title, certified flag and description are set before the transfer, so the written file carries
  // the new name and a cleared certified flag.
  const QByteArray title = data.Translator.ToCodePage(name);
  data.SetConfigTitle(title);
  data.SetCertifiedFlag(false);
  data.SetInfoText(1, title);
  // The transfer's result is not checked: the outcome is Done whether or not the write succeeded.
  TransferConfiguration(data, transfer::TxWriteFile, path, 0, transfer::GroupAll, true);
  view_.CloseWait();
  return Outcome::Done;
}

FileChooserFlow::Outcome FileChooserFlow::Open(QString& name) {
  TStreamDati& data = services_.data;
  // Yes has the main window save first and continues only after RequestSave returns; No loads
  // without saving.
  if (data.ConfigModified) {
    const MessageAnswer answer = services_.dialogs.ShowMessage(
        Text(kTextSaveChanges), Caption(), MessageIcon::Warning, MessageButtons::YesNoCancel);
    if (answer == MessageAnswer::Cancel) return Outcome::Stay;
    if (answer == MessageAnswer::Yes) view_.RequestSave();
  }
  view_.ShowWait(WaitText(kAnimationTransfer, kTextLoadingCaption, kTextLoadingMessage));
  // The name with its extension goes back to the caller, so the field shows the full file name.
  name = WithExtension(name, extension_);
  const QString path = ExistingConfigFile(configFolder_, name);
  // A missing file keeps the chooser open after the error box, so that another name can be picked.
  if (path.isEmpty()) {
    view_.CloseWait();
    ShowError(Text(kTextFileProblem));
    return Outcome::Stay;
  }
  // The unit's configuration is kept before the file's replaces it in memory.
  if (UnitConnected()) data.TakeRestorePoint(datastore::RestoreTrigger::FileLoad);
  const bool read =
      TransferConfiguration(data, transfer::TxReadFile, path, 0, transfer::GroupAll, true);
  view_.CloseWait();
  // The read told what failed; memory is not the file's, so nothing goes to the unit.
  if (!read) return Outcome::Done;
  bool written = false;
  // The connection is checked again after the read, so a unit lost during the read makes this a
  // load without unit.
  const bool withUnit = UnitConnected();
  if (withUnit) {
    view_.ShowWait(WaitText(kAnimationBusy, kTextWriteUnitCaption, kTextWriteUnitMessage));
    // The file path is empty: the flags select the injector check and a write to the unit instead
    // of a file.
    written = TransferConfiguration(data, transfer::TxCheckInjector | transfer::TxWriteEcu, {}, 0,
                                    transfer::GroupAll, true);
  } else {
    // Without a unit, the identity follows the entry chosen in the list; the form enables that
    // list only in this case.
    data.PrepareEcuIdentity(ModelOfEcuTypeEntry(entry_));
  }
  view_.CloseWait();
  // After a write that failed (and was told) the serial number is not asked for.
  const bool serialSet = written && AskSerialNumber();
  // A failure has been told by the step that failed; only a load that went through is confirmed.
  if (!withUnit || serialSet) {
    // With no unit the box always reports a load without unit. With a unit, it reports the write
    // only when the write, the serial number and the reconnection all succeeded; otherwise no box
    // appears.
    services_.dialogs.ShowMessage(
        Text(withUnit ? kTextFileWrittenToUnit : kTextFileLoadedWithoutUnit), Caption(),
        MessageIcon::Information, MessageButtons::Ok);
  }
  return Outcome::Done;
}

bool FileChooserFlow::AskSerialNumber() {
  // When the open command fails, no dialog appears and nothing is stored.
  if (!Command(kCommandSerialOpen)) return false;
  TStreamDati& data = services_.data;
  const QString current = data.Translator.FromCodePage(data.GetEcuSerial());
  const std::optional<QString> typed =
      services_.dialogs.AskText(Text(kTextSerialCaption), Text(kTextSerialPrompt), current);
  // Cancel keeps the unit's number: nothing is written for it.
  const bool stored = !typed || data.SetEcuSerial(data.Translator.ToCodePage(*typed));
  if (!Command(kCommandSerialClose)) return false;
  services_.clock.Sleep(kSerialSettleMs);
  // The result is false when either the reconnection or the storing of the number failed.
  return data.ReconnectAfterReset(kReconnectTimeoutMs) && stored;
}

// A command with one data byte 0 in a buffer of five.
bool FileChooserFlow::Command(int command) {
  QorEcuLink* link = services_.data.VirEzivevezur.Link();
  // Without a link, no command is sent and the step counts as failed.
  if (link == nullptr) return false;
  std::array<std::uint8_t, kCommandBufferBytes> buffer{};
  // The count of 1 sends only the first byte, which the value-initialised buffer leaves at zero.
  int count = 1;
  return link->Command(command, buffer.data(), &count, kCommandBufferBytes);
}

QString FileChooserFlow::ExistingFile(QString& name) {
  // The name is cleaned as in Ok; an empty result returns an empty path without any box.
  name = SafeFileName(name);
  if (name.isEmpty()) return {};
  name = WithExtension(name, extension_);
  const QString path = ExistingConfigFile(configFolder_, name);
  // The missing-file box is shown here, so Send and the form's compare only need to test for an
  // empty path.
  if (path.isEmpty()) ShowError(Text(kTextFileProblem));
  return path;
}

void FileChooserFlow::Send(QString& name) {
  const QString path = ExistingFile(name);
  if (path.isEmpty()) return;
  const int result = services_.mail.SendMail(name, path);
  // Success and a send the user aborted stay silent; every other result is shown with its own
  // text.
  if (result == mail::kSuccess || result == mail::kUserAbort) return;
  ShowError(MailResultText(result));
}

void FileChooserFlow::Close() {
  QDir::setCurrent(baseFolder_);
  // Close undoes the constructor's change of the current folder.
  services_.data.SetPassPhrase(services_.personalisation.GetPass());
}

void FileChooserFlow::ShowError(const QString& text) const {
  services_.dialogs.ShowMessage(text, Caption(), MessageIcon::Error, MessageButtons::Ok);
}

QString FileChooserFlow::Text(int id) const {
  return services_.data.Translator.GetStringCP(id);
}

WaitWindowText FileChooserFlow::WaitText(int animation, int captionId, int messageId) const {
  return {animation, Text(captionId), Text(messageId), Text(kTextCompleted) + QLatin1Char(' ')};
}
