/*
 * Runs configuration transfers through the real transfer code against a VirtualEcu reached over a
 * VirtualLine, all on one VirtualTime, and classifies how each disturbed run ended. Prepare must
 * come first: it files an undisturbed read as the reference, writes a changed configuration file
 * and records what an undisturbed write leaves in a unit. Each Run then does one transfer on a
 * fresh unit with the line dropped as the case says, and Judge compares the unit or the read's
 * target file with those references. The one data_ store serves all runs and file loads.
 */
#include "FaultMatrix.h"

#include <QFile>
#include <cstdio>

#include "CommLinkObject.h"
#include "MemoryTransport.h"
#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "link/TransferMasks.h"
#include "persistence/CatalogueFileKeys.h"
#include "persistence/ConfigurationTransfer.h"
#include "persistence/KeyCatalogue.h"
#include "support/ConfigurationValues.h"

namespace {

using namespace transfer;

constexpr int kReadyMs = 5000;
constexpr int kWriteMode = TxReadFile | TxWriteEcu;
constexpr int kReadMode = TxReadEcu | TxWriteFile;
constexpr char kNotes[] = "FAULT MATRIX NOTE";

// Only read-write parameters that the unit holds are listed, so Differing sees a parameter missing
// on one side as a difference.
UnitContents WritableContents(const VirtualEcu& unit) {
  UnitContents contents;
  for (const ParameterLayout& layout : ParameterCatalogue()) {
    if (layout.access != Access::ReadWrite) continue;
    if (const HeldParameter* held = unit.Store().Find(layout.id))
      contents[layout.id] = held->values;
  }
  return contents;
}

// Every plain value one step away from what it was, so that a value the write missed shows.
void ChangeEveryValue(TStreamDati& data) {
  using persistence::KeyShape;
  // Matrices are walked over all rows and columns, and other entries as a single row: an entry of
  // 3 rows and count 4 gets 12 cells raised by one.
  for (const persistence::CatalogueEntry& entry : persistence::KeyCatalogue()) {
    if (!persistence::HasPlainKeys(entry)) continue;
    const int parameter = persistence::ImageParameter(entry);
    const int rows = entry.shape == KeyShape::Matrix ? entry.rows : 1;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < entry.count; ++c) {
        if (entry.shape == KeyShape::Matrix) {
          data.Image().SetCell(parameter, r, c, data.Image().GetCell(parameter, r, c) + 1);
        } else {
          data.Image().Set(parameter, c, data.Image().Get(parameter, c) + 1);
        }
      }
    }
  }
  // The notes are replaced too, and FileValues counts them among the values it compares.
  data.SetConfigNotes(kNotes);
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool PutFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

int Differing(const UnitContents& a, const UnitContents& b) {
  // Counts only from a's side: with a {1:[5], 2:[6]} and b {1:[5], 3:[7]} the result is 1, because
  // id 3, found in b alone, is not counted.
  int count = 0;
  for (const auto& [id, values] : a) {
    const auto other = b.find(id);
    if (other == b.end() || other->second != values) ++count;
  }
  return count;
}

}  // namespace

void AnsweringDialogs::Begin(MessageAnswer answer) {
  answer_ = answer;
  questions_ = 0;
  texts_.clear();
}

MessageAnswer AnsweringDialogs::ShowMessage(const QString& text, const QString&, MessageIcon,
                                            MessageButtons buttons) {
  texts_ << text;
  // Only Yes/No boxes count as questions; every other box is answered Ok and not counted.
  if (buttons != MessageButtons::YesNo) return MessageAnswer::Ok;
  // With kMostRetries 12, questions 1 to 12 get the case's answer, and the 13th and every later
  // one get No.
  return ++questions_ > kMostRetries ? MessageAnswer::No : answer_;
}

FaultMatrix::FaultMatrix(const Personalisation& personalisation, const QTemporaryDir& home)
    : data_(std::make_unique<TStreamDati>(personalisation, dialogs_, time_, messenger_)),
      toWrite_(home.filePath("to-unit.g34")),
      target_(home.filePath("from-unit.g34")) {
  data_->TimerIO.stop();
  data_->LoadStdTexts();
  qputenv("ECU_LINK_DEVICE", "virtual-line");
}

FaultMatrix::~FaultMatrix() {
  data_->VirEzivevezur.AttachLinkObject(nullptr);
}

FaultMatrix::Ended FaultMatrix::RunTransfer(Direction direction, long dropIndex, int dropMs,
                                            MessageAnswer answer, bool replyLost) {
  Ended ended;
  VirtualEcu unit;
  VirtualLine line(time_, unit);
  auto transport = std::make_unique<MemoryTransport>();
  transport->SetClock(time_);
  // The peer holds line by reference; link is declared after line, so link is destroyed first.
  transport->SetPeer([&line](const std::vector<std::uint8_t>& sent) { return line.Answer(sent); });
  CommLinkObject link(std::move(transport));
  link.SetClock(time_);
  if (!link.Connect(nullptr)) return ended;
  ended.connected = true;
  TStreamDati& data = *data_;
  data.VirEzivevezur.AttachLinkObject(&link);
  data.WaitEcuReady(kReadyMs);
  data.ReadEcuIdentity();
  dialogs_.Begin(answer);
  // In Prepare's first read oldFile_ is empty, so the target starts as an empty file.
  if (direction == Direction::Read) PutFile(target_, oldFile_);
  const long before = line.Exchanges();
  // The drop index counts from the start of the transfer, after the connection and identity
  // exchanges: with 7 before and index 3, the line drops once the unit has answered 10.
  if (dropIndex >= 0) line.DropAfter(before + dropIndex, dropMs, replyLost);
  ended.done = direction == Direction::Write
                   ? TransferConfiguration(data, kWriteMode, toWrite_, 0, GroupAll, false)
                   : TransferConfiguration(data, kReadMode, target_, 0, GroupAll, false);
  ended.exchanges = line.Exchanges() - before;
  // Detached before link goes out of scope, so data_ keeps no pointer to it.
  data.VirEzivevezur.AttachLinkObject(nullptr);
  link.Disconnect();
  ended.unit = WritableContents(unit);
  return ended;
}

ConfigurationValues FaultMatrix::FileValues(const QString& path) {
  TStreamDati& data = *data_;
  // Image and notes are cleared first so that nothing from an earlier load survives into the
  // values; a failed load gives an empty map.
  data.Image().Clear();
  data.SetConfigNotes({});
  dialogs_.Begin(MessageAnswer::No);
  if (!TransferConfiguration(data, TxReadFile, path, 0, GroupAll, false)) return {};
  ConfigurationValues values = PlainConfigurationValues(data);
  // Notes and title become keys, so two loads compare equal only when these texts match too.
  values["notes:" + data.GetConfigNotes().toStdString()] = 0;
  values["title:" + data.GetConfigTitle().toStdString()] = 0;
  return values;
}

bool FaultMatrix::Prepare() {
  // What a factory unit files: the reference of the read, and the start of the configuration to
  // write.
  QFile::remove(target_);
  oldFile_.clear();
  // The first read starts from a factory unit and never drops; its unit contents become the
  // factory reference.
  const Ended firstRead = RunTransfer(Direction::Read, -1, 0, MessageAnswer::No);
  factory_ = firstRead.unit;
  if (!firstRead.done) {
    std::fprintf(stderr, "fault_matrix: an undisturbed read failed: %s\n",
                 qPrintable(dialogs_.Texts().join(" | ")));
    return false;
  }
  readExchanges_ = firstRead.exchanges;
  read_ = FileValues(target_);
  // data_ still holds the read's image from FileValues, so each plain value ends one above what
  // the factory unit filed.
  ChangeEveryValue(*data_);
  dialogs_.Begin(MessageAnswer::No);
  if (!TransferConfiguration(*data_, TxWriteFile, toWrite_, 0, GroupAll, false)) {
    std::fprintf(stderr, "fault_matrix: cannot write %s\n", qPrintable(toWrite_));
    return false;
  }
  // The read's target holds another configuration before every case: a failed read must leave
  // it as it was.
  oldFile_ = FileBytes(toWrite_);

  const Ended write = RunTransfer(Direction::Write, -1, 0, MessageAnswer::No);
  if (!write.done) {
    std::fprintf(stderr, "fault_matrix: an undisturbed write failed: %s\n",
                 qPrintable(dialogs_.Texts().join(" | ")));
    return false;
  }
  writeExchanges_ = write.exchanges;
  written_ = write.unit;
  // A second write on another fresh unit must leave the same contents, or no case could be judged
  // against written_.
  const Ended again = RunTransfer(Direction::Write, -1, 0, MessageAnswer::No);
  std::printf(
      "reference: write %ld exchanges, read %ld; the written unit differs from a factory one in "
      "%d of %zu writable parameters; a second undisturbed write differs in %d\n",
      writeExchanges_, readExchanges_, Differing(written_, factory_), written_.size(),
      Differing(again.unit, written_));
  return again.done && Differing(again.unit, written_) == 0;
}

FaultMatrix::Result FaultMatrix::Run(const Case& c) {
  const Ended run = RunTransfer(c.direction, c.index, c.dropMs, c.answer, c.replyLost);
  return Judge(c, run);
}

FaultMatrix::Result FaultMatrix::Judge(const Case& c, const Ended& run) {
  if (!run.connected) return {Outcome::Violation, QStringLiteral("no connection")};
  // Any box counts as asked, not only the retry question.
  const bool asked = !dialogs_.Texts().isEmpty();
  const QStringList texts = dialogs_.Texts();
  if (c.direction == Direction::Write) {
    if (run.done) {
      if (Differing(run.unit, written_) != 0)
        return {Outcome::Violation,
                QStringLiteral("success reported, %1 parameters differ from the written ones")
                    .arg(Differing(run.unit, written_))};
      return {asked ? Outcome::Exact : Outcome::Undisturbed, {}};
    }
    // A failed Yes case is reported as such without the unit being checked.
    if (c.answer == MessageAnswer::Yes) return {Outcome::ReportedFailure, {}};
    if (texts.contains(data_->Translator.GetStringCP(kTextUnitMayBeIncomplete)))
      return {Outcome::NoWithWarning, {}};
    if (Differing(run.unit, factory_) == 0) return {Outcome::NoUnitUntouched, {}};
    return {Outcome::Violation,
            QStringLiteral("No: the unit changed and nothing said it may be incomplete")};
  }
  // The target was refilled with oldFile_ before the run, so equal bytes mean the read wrote
  // nothing.
  const bool untouched = FileBytes(target_) == oldFile_;
  if (run.done) {
    if (untouched) return {Outcome::Violation, QStringLiteral("success reported, no file")};
    if (FileValues(target_) != read_)
      return {Outcome::Violation, QStringLiteral("success reported, the file differs")};
    return {asked ? Outcome::Exact : Outcome::Undisturbed, {}};
  }
  if (!untouched) return {Outcome::Violation, QStringLiteral("failure reported, the file changed")};
  return {c.answer == MessageAnswer::Yes ? Outcome::ReportedFailure : Outcome::NoFileUntouched, {}};
}
