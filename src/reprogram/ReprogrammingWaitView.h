#pragma once

#include <QPointer>
#include <QString>
#include <optional>

#include "reprogram/ReprogrammingView.h"
#include "windowkit/BusyCursor.h"

class QWidget;
class WaitWindowView;

// The reprogramming sequence's view on the windows: the main window (its caption for the boxes,
// its repaint) and its wait window, for one run of the sequence.
class ReprogrammingWaitView final : public ReprogrammingView {
 public:
  ReprogrammingWaitView(QWidget* mainWindow, const QString& caption, WaitWindowView& wait);

  QString Caption() const override { return caption_; }
  void RepaintMainWindow() override;
  void SetHourglass() override;
  void RestoreCursor() override;
  void ShowWait(int animation, const QString& caption, const QString& label,
                const QString& completion) override;
  void UpdateWait(const QString& caption, const QString& label) override;
  void CloseWait() override;
  void SetWaitCaption(const QString& caption) override;
  void ShowConfigurationPhase(const QString& label) override;
  void ShowWaitProgress(const QString& label) override;

 private:
  QPointer<QWidget> mainWindow_;
  QString caption_;
  WaitWindowView& wait_;
  std::optional<BusyCursorGuard> cursor_;
};
