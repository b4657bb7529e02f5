#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class Clock;
class Dialogs;
class Personalisation;
class QorEcuLink;
class ReprogrammingView;
class TStreamDati;

// The reprogramming of the control unit from a chosen firmware file, in one blocking pass:
// connect, check the file against the connected model, decrypt it, program it through the
// communication library (up to three attempts, with a box between them), wait for the unit to
// start again and write back the whole configuration the data store holds, when it is this
// unit's own (read from it, or written to it whole, and its serial number read from it before
// programming). Otherwise, as after a connection refused for a missing application, the unit's
// own configuration is read and the technician told: a unit keeps its configuration through
// programming, and no other configuration, nor another unit's serial number, is written into
// it. Every failure is shown with its error code; a success is told once, when everything is
// done, and the wait window's bar never reads 100 % before (the unit's restart after the image is
// a phase of its own, without the bar). Nothing reaches the unit from a file that
// failed its checks; the data store's refresh stays stopped from the attempts to the end, so
// its serial watch never runs while the unit restarts; EndProgramming follows
// BeginProgramming on every path, before the link is closed.
class ReprogrammingSequence {
 public:
  static constexpr int kMaxAttempts = 3;

  enum class Outcome {
    NotStarted,                   // P01 ... P04: nothing programmed
    ProgrammingFailed,            // the last attempt failed; the link is closed
    ConfigurationNotRestored,     // new firmware, but the link did not come back (C01 answered No)
    UnitNotIdentified,            // new firmware, but the unit could not be identified (C02)
    ConfigurationNotTransferred,  // new firmware, but writing or reading the configuration failed
    Programmed,                   // new firmware, and the configuration written back or read
  };

  ReprogrammingSequence(TStreamDati& data, const Personalisation& personalisation, Dialogs& dialogs,
                        Clock& clock, ReprogrammingView& view);

  Outcome Run(const QString& firmwarePath);

 private:
  // True when the data store holds the whole configuration of the unit with `serial`.
  bool HoldsConfigurationOf(const std::optional<QByteArray>& serial) const;
  // The attempts; the last result (0 = success).
  int Program(QorEcuLink& link, const QByteArray& buffer);
  // `writeBack`: the data store's configuration goes back into the unit; otherwise the unit's
  // own is read.
  Outcome RestoreConfiguration(QorEcuLink& link, bool writeBack);
  // IsLinkUp inside a reconnection bracket, so that a link that has come back is opened again.
  bool LinkComesBack(QorEcuLink& link);
  void ShowError(const QString& text, const QString& caption);
  QString Text(int id) const;

  TStreamDati& data_;
  const Personalisation& personalisation_;
  Dialogs& dialogs_;
  Clock& clock_;
  ReprogrammingView& view_;
};
