#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "RecordingConnectionView.h"
#include "bindings/ConfigBaseLibrary.h"
#include "bindings/Personalisation.h"
#include "link/Iodata.h"
#include "persistence/EcuConnection.h"
#include "platform/RealClock.h"
#include "support/EcusimProcess.h"
#include "support/InstallFolder.h"
#include "support/RecordingMessenger.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedLink.h"
#include "support/VirtualClock.h"

// The connection commands over a data store built as at start-up, with the real personalisation
// and base-configuration libraries. The unit is either ecusim behind the real communication
// library (real time: its restarts take real time) or a scripted link object on a virtual clock.
// The refresh timer is stopped after construction; the commands start it again.
class ConnectionFixture : public ::testing::Test {
 protected:
  void TearDown() override;

  // ecusim started with `arguments`, restarting quickly unless they say otherwise.
  void StartOnEcusim(const QStringList& arguments);
  // The real communication library pointed at a device that does not exist.
  void StartWithoutUnit();
  // `link_`: a configured unit of model 30, ready, that comes back at once after a restart.
  void StartScripted();

  TStreamDati& data() { return *data_; }
  EcuConnection& connection() { return *connection_; }
  QString Text(int id) { return data_->Translator.GetStringCP(id, nullptr); }
  // The error box text of the connection: two texts and the code line.
  QString ErrorText(int first, int second, const char* code);

  // Through the store's link (ecusim); -1 or empty when refused.
  std::int32_t Unit(int code);
  QByteArray UnitSerial();

  ScriptedLink link_;
  ScriptedDialogs dialogs_;
  RecordingMessenger messenger_;
  RecordingConnectionView view_;
  std::unique_ptr<EcusimProcess> server_;

 private:
  void Build(Clock& clock, const char* communicationLibrary);

  InstallFolder folder_{InstallFolder::kResources | InstallFolder::kConfigBase};
  Personalisation personalisation_;
  ConfigBaseLibrary configBase_;
  RealClock realClock_;
  VirtualClock virtualClock_;
  std::unique_ptr<TStreamDati> data_;
  std::unique_ptr<EcuConnection> connection_;
};
