#pragma once

#include <QPointer>

#include "link/WaitDisplay.h"

class QWidget;
class TFormAttesa;

// The wait window behind the WaitDisplay port: a TFormAttesa created when shown and freed when
// closed, owned by the window given at construction (the main window).
class WaitWindowView final : public WaitDisplay {
 public:
  explicit WaitWindowView(QWidget* owner = nullptr);
  ~WaitWindowView() override;
  WaitWindowView(const WaitWindowView&) = delete;
  WaitWindowView& operator=(const WaitWindowView&) = delete;

  void ShowWait(int animation, const QString& caption, const QString& label,
                const QString& completion) override;
  void UpdateWait(const QString& caption, const QString& label) override;
  void CloseWait() override;

  // The window shown, or null.
  TFormAttesa* Window() const;

 private:
  QWidget* owner_;
  QPointer<TFormAttesa> window_;  // the owner may free it first
};
