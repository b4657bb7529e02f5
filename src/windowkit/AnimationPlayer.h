#pragma once

#include <QBuffer>
#include <QLabel>
#include <QMovie>
#include <memory>

// Plays one of the program's own animations (AnimationResources.h) in a loop, centred in its
// area; the animation control of the wait window.
class AnimationPlayer final : public QLabel {
  Q_OBJECT

 public:
  explicit AnimationPlayer(QWidget* parent = nullptr);
  ~AnimationPlayer() override;

  // Loads animation `id`, stopped at its first frame. False, and nothing shown, for a number
  // that is not one of the program's animations or one that cannot be decoded.
  bool SetResId(int id);
  int ResId() const { return resId_; }
  // Starts (true) or stops (false) the loop; nothing without an animation.
  void SetActive(bool active);
  bool Active() const;

 private:
  void Unload();

  int resId_ = 0;
  QBuffer buffer_;
  std::unique_ptr<QMovie> movie_;  // reads buffer_, so it goes first
};
