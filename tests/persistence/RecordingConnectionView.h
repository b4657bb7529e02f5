#pragma once

#include <QString>
#include <QStringList>

#include "persistence/ConnectionView.h"

// The main window as the connection commands see it: records every call as one line of text
// ("wait 10001|caption|label|completion", "update|caption|label", "close", "cursor busy",
// "cursor hourglass", "cursor normal", "status", "programming", "save").
class RecordingConnectionView final : public ConnectionView {
 public:
  static constexpr const char* kCaption = "Main window";

  const QStringList& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }

  QString Caption() const override { return QString::fromLatin1(kCaption); }
  void SaveConfiguration() override { calls_ << QStringLiteral("save"); }
  void ShowWait(int animation, const QString& caption, const QString& label,
                const QString& completion) override {
    calls_ << QStringLiteral("wait %1|%2|%3|%4").arg(animation).arg(caption, label, completion);
  }
  void UpdateWait(const QString& caption, const QString& label) override {
    calls_ << QStringLiteral("update|%1|%2").arg(caption, label);
  }
  void CloseWait() override { calls_ << QStringLiteral("close"); }
  void SetBusyCursor(BusyCursor kind) override {
    calls_ << (kind == BusyCursor::AppStarting ? QStringLiteral("cursor busy")
                                               : QStringLiteral("cursor hourglass"));
  }
  void RestoreCursor() override { calls_ << QStringLiteral("cursor normal"); }
  void StatusChanged() override { calls_ << QStringLiteral("status"); }
  void StartProgramming() override { calls_ << QStringLiteral("programming"); }

 private:
  QStringList calls_;
};
