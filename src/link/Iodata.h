#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>

#include "l10n/Translator.h"
#include "l10n/Vevoravurudovod.h"
#include "link/Virezivevezur.h"

class Clock;
class Dialogs;
class Personalisation;
class WindowMessenger;

// The data module: owns the link to the control unit, the settings, the translator, the refresh
// timer and the local copy of the control unit's parameters. One instance lives for the whole
// run; windows read and change control-unit values only through it.
class TStreamDati : public QObject {
  Q_OBJECT

 public:
  static constexpr int kStdTextCount = 10;
  static constexpr int kSerialNumberLength = 20;
  static constexpr int kParam53TextLength = 28;
  static constexpr int kNotesLength = 64;
  static constexpr int kLiveBufferSize = 50;
  static constexpr int kMaxPassPhraseLength = 49;
  static constexpr int kTimerIOIntervalMs = 2000;
  static constexpr std::uint32_t kSerialWatchCode = 82176;  // the 20-character serial number
  static constexpr std::uint8_t kCertifiedBit = 0x80;       // bit 7 of parameter 53, element 0

  // Runs the whole construction: settings, communication library, language library, fields.
  // A settings or communication failure is shown (through `dialogs`) and clears the start-up
  // flag; a settings value of the wrong type throws RegistryReadError to the caller.
  TStreamDati(const Personalisation& personalisation, Dialogs& dialogs, Clock& clock,
              WindowMessenger& messenger, QObject* parent = nullptr);
  ~TStreamDati() override;

  // Components.
  QTimer TimerIO;
  RUviVovederudo VirEzivevezur;
  VEdaZivevuriRava VevOravurudOvod;
  TTranslator Translator;

  // Non-zero while the program may run; a fatal start-up problem sets it to 0.
  int StartupFlag() const { return VevOravurudOvod.Tag; }

  // Fetches the ten standard texts in the current language (after every language change).
  void LoadStdTexts();
  const QString& StdText(int index) const { return stdTexts_[static_cast<std::size_t>(index)]; }

  // Keeps the pass phrase when it is shorter than 50 characters, else the previous one stays.
  void SetPassPhrase(const QByteArray& pass);
  const QByteArray& PassPhrase() const { return passPhrase_; }

  QString ConfigFilePath() const { return configFilePath_; }
  bool WriteThrough() const { return writeThrough_; }
  int FullTransferSteps() const { return fullTransferSteps_; }
  QByteArray SerialNumber() const { return serial_; }
  QByteArray PreviousSerialNumber() const { return previousSerial_; }
  std::uint8_t Param53Status() const { return param53Status_; }
  std::uint8_t Param53Element1() const { return param53Element1_; }
  QByteArray Param53Text() const { return param53Text_; }
  QByteArray Notes() const { return notes_; }
  int KMapLastRow() const { return kmapLastRow_; }
  int KMapColumns() const { return kmapColumns_; }
  const std::array<std::uint8_t, kLiveBufferSize>& LiveBuffer() const { return liveBuffer_; }
  int LiveChange() const { return liveChange_; }
  std::uint32_t LiveCode() const { return liveCode_; }
  std::uint32_t PreviousLiveCode() const { return previousLiveCode_; }

  // The periodic refresh; does nothing while no connection is open.
  void TimerIOTimer();

 private:
  void ConfigureSettings();
  void ConfigureLink();
  void InitialiseFields();

  const Personalisation& personalisation_;
  Dialogs& dialogs_;
  Clock& clock_;
  WindowMessenger& messenger_;

  std::array<QString, kStdTextCount> stdTexts_;
  QString configFilePath_;
  QByteArray passPhrase_;
  bool writeThrough_ = true;
  int fullTransferSteps_ = 0;
  QByteArray serial_;
  QByteArray previousSerial_;
  std::uint8_t param53Status_ = 0;
  std::uint8_t param53Element1_ = 0;
  QByteArray param53Text_;
  QByteArray notes_;
  int kmapLastRow_ = 0;
  int kmapColumns_ = 0;
  std::array<std::uint8_t, kLiveBufferSize> liveBuffer_{};
  int liveChange_ = 0;
  std::uint32_t liveCode_ = 0;
  std::uint32_t previousLiveCode_ = 0;
};
