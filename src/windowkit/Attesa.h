#pragma once

#include <QMetaObject>
#include <QString>
#include <QWidget>
#include <cstdint>

class AnimationPlayer;
class QLabel;
class QProgressBar;
class WindowMessageEvent;

// The wait window, shown during long control-unit or file operations. Callers set the caption,
// Label, the completion text and the animation, call ShowAndUpdate, report progress with
// kMsgProgress (sent to the active window) or SetProgress, then close and delete it.
//
// The thread stays busy meanwhile, so while the window exists an activation of the program
// restores all its windows (a minimised program comes back when the user picks it), and each
// progress message lets pending non-input events through so that minimising and restoring
// are honoured. Minimising this window minimises the whole program.
class TFormAttesa final : public QWidget {
  Q_OBJECT

 public:
  explicit TFormAttesa(QWidget* owner = nullptr);
  ~TFormAttesa() override;

  QLabel* Label;
  QProgressBar* ProgressBar;
  QLabel* LabelCompleted;
  AnimationPlayer* Animate;

  // Text shown after the percentage; empty at creation.
  void SetCompletionText(const QString& text) { completion_ = text; }
  const QString& CompletionText() const { return completion_; }

  // Direct progress report: `value` becomes the position (absolute) or is added to it; then
  // LabelCompleted is updated and repainted.
  void SetProgress(std::uint8_t value, bool absolute);

  // Shows the window in front, active (so that progress sent to the active window reaches it),
  // and paints it at once.
  void ShowAndUpdate();

 protected:
  bool event(QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void ApplyProgress(std::int64_t value, bool absolute);
  void WMProgress(const WindowMessageEvent& message);
  void ApplicationActivate(Qt::ApplicationState state);
  void RemoveActivationHook();

  QString completion_;
  QMetaObject::Connection activationHook_;
};
