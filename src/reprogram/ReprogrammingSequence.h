#pragma once

#include <QByteArray>
#include <QString>

class Clock;
class Dialogs;
class Personalisation;
class QorEcuLink;
class ReprogrammingView;
class TStreamDati;

// The reprogramming of the control unit from a chosen firmware file, in one blocking pass:
// connect, check the file against the connected model, decrypt it, program it through the
// communication library (up to three attempts, with a box between them), wait for the unit to
// start again and write back the whole configuration the data store holds. Every failure is
// shown with its error code. Nothing reaches the unit from a file that failed its checks; the
// data store's refresh is stopped while the attempts run; EndProgramming follows
// BeginProgramming on every path.
class ReprogrammingSequence {
 public:
  static constexpr int kMaxAttempts = 3;

  enum class Outcome {
    NotStarted,                // P01 ... P04: nothing programmed
    ProgrammingFailed,         // the last attempt failed; the link is closed
    ConfigurationNotRestored,  // new firmware, but the link did not come back (C01 answered No)
    UnitNotIdentified,         // new firmware, but the unit could not be identified (C02)
    Programmed,                // new firmware and the configuration written back
  };

  ReprogrammingSequence(TStreamDati& data, const Personalisation& personalisation, Dialogs& dialogs,
                        Clock& clock, ReprogrammingView& view);

  Outcome Run(const QString& firmwarePath);

 private:
  // Reads the unit's serial number into the data store; a refused read leaves it as it was.
  void StoreSerialNumber(QorEcuLink& link);
  // The attempts; the last result (0 = success).
  int Program(QorEcuLink& link, const QByteArray& buffer);
  Outcome RestoreConfiguration(QorEcuLink& link);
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
