#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "link/SerialNumberMaker.h"
#include "platform/Dialogs.h"

class ConfigBaseLibrary;
class ConnectionView;
class Personalisation;
class QorEcuLink;
class TStreamDati;

// The main window's connection commands: connect (with its checks, the base configuration and
// the rebuild of a unit that is not configured yet, or the read of a configured one), disconnect
// and the reset from the PC. Every failed check leaves the program disconnected with the base
// configuration of model 30 in the image, so that the user can work without a unit. The refresh
// timer is stopped while a command works and running again when it ends.
class EcuConnection {
 public:
  EcuConnection(TStreamDati& data, const Personalisation& personalisation,
                const ConfigBaseLibrary& configBase, ConnectionView& view, Dialogs& dialogs);

  // ActionConnettiExecute. Asks the save question first; Cancel leaves everything as it is. A
  // connect asked for while one runs (from inside its waits) does nothing.
  void Connect();
  // ActionDisconnettiExecute.
  void Disconnect();
  // ActionResetDaPcExecute: after the user's Yes, a connected unit is marked not configured and
  // connected again, which rebuilds it from its base configuration; without a unit the image
  // gets the base configuration of model 30 for the options it holds.
  void ResetFromPc();
  // Unsaved changes: asks whether to save them (Yes runs the view's save command) and returns
  // the answer; No without asking when nothing changed. Also the main window's close question.
  MessageAnswer SaveQuestion();
  // True only during the reconnection that follows a reset from the PC.
  bool ResetFromPcInProgress() const { return resetFromPc_; }

 private:
  // Two language texts and an error code, as an error box shows them.
  struct Refusal {
    int firstText;
    int secondText;
    const char* code;
  };

  // The checks after a successful Connect; false when the unit was refused (already handled).
  bool CheckUnit(QorEcuLink& link);
  void Refuse(QorEcuLink& link, const Refusal& refusal);
  // From the wait window to the end of the command.
  void LoadUnit(QorEcuLink& link);
  void RebuildUnit(QorEcuLink& link, int model, std::uint32_t optionWordA);
  // The serial number to give a unit that is being rebuilt: its own, or a new one when it has
  // none; nothing when it cannot be read.
  std::optional<QByteArray> SerialForRebuild(QorEcuLink& link);
  int InjectorType(QorEcuLink& link, std::int32_t hardwareLevel) const;
  int DefaultInjectorType() const;
  void LoadBaseConfiguration(int model, int fuel, int mode, int injectorType);
  void OfflineFallback();
  void ShowError(const Refusal& refusal);
  QString Text(int id) const;
  QorEcuLink* Link() const;

  TStreamDati& data_;
  const Personalisation& personalisation_;
  const ConfigBaseLibrary& configBase_;
  ConnectionView& view_;
  Dialogs& dialogs_;
  SerialNumberMaker serialMaker_;
  bool connecting_ = false;
  bool resetFromPc_ = false;
};
