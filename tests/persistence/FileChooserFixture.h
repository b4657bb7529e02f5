#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>

#include "TransferFixture.h"
#include "bindings/Personalisation.h"
#include "persistence/ConfigurationTransfer.h"
#include "persistence/FileChooserFlow.h"
#include "support/ScriptedMailClient.h"
#include "support/WaitBarWatch.h"

// Readable failures for Qt texts.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
  *os << '"' << bytes.toStdString() << '"';
}

// What the chooser did with its wait windows and the main window, in order; the bar's watch, when
// one is given, follows the wait windows.
class RecordingChooserView final : public FileChooserView {
 public:
  void ShowWait(const WaitWindowText& text) override {
    events << QStringLiteral("wait %1 %2 / %3 / %4")
                  .arg(text.animation)
                  .arg(text.caption, text.message, text.completion);
    waiting_ = true;
    if (watch != nullptr) watch->Opened();
  }
  void CloseWait() override {
    if (waiting_) events << QStringLiteral("close");
    waiting_ = false;
    if (watch != nullptr) watch->Closed();
  }
  void RequestSave() override {
    events << QStringLiteral("save request");
    if (onSaveRequest) onSaveRequest();
  }

  QStringList events;
  std::function<void()> onSaveRequest;
  WaitBarWatch* watch = nullptr;

 private:
  bool waiting_ = false;
};

// A data store on a scripted unit (see TransferFixture), an installation folder for the chooser,
// a scripted mail client and a recording view. The unit's model is 30 and no unit is connected
// unless a test connects one. The current folder is restored after each test.
class FileChooserFixture : public TransferFixture {
 protected:
  void SetUp() override {
    TransferFixture::SetUp();
    ASSERT_TRUE(base_.isValid());
    ASSERT_TRUE(chooserPersonalisation_.Bind());
    previousFolder_ = QDir::currentPath();
    data().LoadStdTexts();
    data().PrepareEcuIdentity(30);
    link_.SetConnected(false);
  }
  void TearDown() override {
    QDir::setCurrent(previousFolder_);
    chooserPersonalisation_.Unbind();
    TransferFixture::TearDown();
  }

  WindowServices Services() {
    return {data(), chooserPersonalisation_, dialogs_, clock_, messenger_, mail_};
  }
  std::unique_ptr<FileChooserFlow> MakeFlow(FileChooserMode mode) {
    return std::make_unique<FileChooserFlow>(Services(), view_, mode, base_.path());
  }
  QString BaseFolder() const { return base_.path(); }
  QString LpgFolder() const { return base_.filePath(QStringLiteral("ConfigLPG")); }
  QString InLpg(const QString& name) const { return LpgFolder() + QLatin1Char('/') + name; }
  QString Text(int id) { return data().Translator.GetStringCP(id); }

  // Retitles the configuration through the store. The title lives in the unit, so this takes a
  // connected unit, as it does for the technician.
  void Retitle(const QByteArray& title) {
    const bool connected = link_.IsConnected() != 0;
    link_.SetConnected(true);
    data().SetConfigTitle(title);
    link_.SetConnected(connected);
  }

  // Writes the current configuration, titled `title`, to `path` as a configuration file.
  void SaveConfiguration(const QString& path, const QByteArray& title) {
    Retitle(title);
    const bool connected = link_.IsConnected() != 0;
    link_.SetConnected(false);
    QDir().mkpath(QFileInfo(path).path());
    data().StoreInfoText(1, title);  // the description the file carries becomes the title
    ASSERT_TRUE(
        TransferConfiguration(data(), transfer::TxWriteFile, path, 0, transfer::GroupAll, false));
    link_.SetConnected(connected);
    link_.ClearCalls();
    messenger_.Clear();
  }

  // The title a configuration file holds (read into the data store).
  QByteArray TitleInFile(const QString& path) {
    const bool connected = link_.IsConnected() != 0;
    link_.SetConnected(false);
    TransferConfiguration(data(), transfer::TxReadFile, path, 0, transfer::GroupAll, false);
    link_.SetConnected(connected);
    return data().GetConfigTitle();
  }

  Personalisation& ChooserPersonalisation() { return chooserPersonalisation_; }

  ScriptedMailClient mail_;
  RecordingChooserView view_;

 private:
  QTemporaryDir base_;
  Personalisation chooserPersonalisation_;
  QString previousFolder_;
};
