#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "QuietServices.h"
#include "VirtualLine.h"
#include "platform/Dialogs.h"

class Personalisation;
class TStreamDati;

// Boxes of one case: recorded, and the retry question answered as the case says (a Yes case
// gives up after kMostRetries, so that a unit that never comes back cannot hold the matrix).
class AnsweringDialogs final : public Dialogs {
 public:
  static constexpr int kMostRetries = 12;

  void Begin(MessageAnswer answer);
  const QStringList& Texts() const { return texts_; }
  MessageAnswer ShowMessage(const QString& text, const QString& caption, MessageIcon icon,
                            MessageButtons buttons) override;
  std::optional<QString> AskText(const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
  std::optional<QString> AskOpenFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> AskSaveFile(const FileDialogRequest&) override { return std::nullopt; }

 private:
  MessageAnswer answer_ = MessageAnswer::No;
  int questions_ = 0;
  QStringList texts_;
};

// The whole configuration as a store of the program holds it, to compare one with another.
using ConfigurationValues = std::map<std::string, std::int32_t>;
// What a unit holds in its writable parameters, by parameter number.
using UnitContents = std::map<int, std::vector<std::int32_t>>;

// One configuration transfer with the line dropped once, run by the real transfer over the real
// communication library and the real unit model, all on one virtual time.
class FaultMatrix {
 public:
  enum class Direction { Write, Read };  // file to unit; unit to file
  struct Case {
    Direction direction;
    long index;  // the line drops after this many exchanges of the transfer
    int dropMs;
    MessageAnswer answer;
    bool replyLost = false;  // the unit carried out the last exchange; its reply is lost
  };
  enum class Outcome {
    Undisturbed,      // no question: the link's own repeats bridged the drop; result exact
    Exact,            // the retry question came, and the run ended exact
    ReportedFailure,  // the run reported a failure; the file untouched
    NoWithWarning,    // No, write: a failure saying the unit may hold an incomplete configuration
    NoUnitUntouched,  // No, write: a failure before anything reached the unit
    NoFileUntouched,  // No, read: a failure, the file as it was
    Violation,
  };
  struct Result {
    Outcome outcome;
    QString why;  // of a violation
  };

  FaultMatrix(const Personalisation& personalisation, const QTemporaryDir& home);
  ~FaultMatrix();
  FaultMatrix(const FaultMatrix&) = delete;
  FaultMatrix& operator=(const FaultMatrix&) = delete;

  // Makes the configuration to write (every value differs from the unit's factory one) and the
  // references: what an undisturbed write leaves in a unit, what an undisturbed read files.
  // False, said on standard error, when an undisturbed transfer does not succeed.
  bool Prepare();
  // Exchanges of an undisturbed transfer in `direction`.
  long Exchanges(Direction direction) const {
    return direction == Direction::Write ? writeExchanges_ : readExchanges_;
  }
  Result Run(const Case& c);
  // Virtual time all cases took.
  std::int64_t VirtualMs() { return time_.NowUs() / 1000; }

 private:
  struct Ended {
    bool connected = false;
    bool done = false;
    long exchanges = 0;
    UnitContents unit;  // after the transfer
  };
  // One transfer on a fresh factory unit; dropIndex < 0: the line never drops.
  Ended RunTransfer(Direction direction, long dropIndex, int dropMs, MessageAnswer answer,
                    bool replyLost = false);
  ConfigurationValues FileValues(const QString& path);
  Result Judge(const Case& c, const Ended& run);

  VirtualTime time_;
  AnsweringDialogs dialogs_;
  SilentMessenger messenger_;
  std::unique_ptr<TStreamDati> data_;
  QString toWrite_;  // the configuration file of the write
  QString target_;   // the file the read writes; holds oldFile_ before each case
  QByteArray oldFile_;
  UnitContents factory_;
  UnitContents written_;
  ConfigurationValues read_;
  long writeExchanges_ = 0;
  long readExchanges_ = 0;
};
