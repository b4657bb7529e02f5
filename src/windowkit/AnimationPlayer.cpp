/*
 * Wraps a GIF from AnimationResourceBytes in a QBuffer, decodes it with a QMovie displayed by the
 * label, and pauses or resumes that movie; Unload clears all three, so each SetResId starts from
 * an empty state.
 */
#include "windowkit/AnimationPlayer.h"

#include "windowkit/AnimationResources.h"

AnimationPlayer::AnimationPlayer(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
}

AnimationPlayer::~AnimationPlayer() {
  Unload();
}

void AnimationPlayer::Unload() {
  QLabel::clear();
  // The movie reads the buffer, so it goes before the buffer is closed.
  movie_.reset();
  buffer_.close();
  resId_ = 0;
}

bool AnimationPlayer::SetResId(int id) {
  Unload();
  const QByteArray bytes = AnimationResourceBytes(id);
  // An unknown id leaves everything unloaded and resId_ at 0.
  if (bytes.isEmpty()) return false;
  buffer_.setData(bytes);
  movie_ = std::make_unique<QMovie>(&buffer_, QByteArrayLiteral("gif"));
  if (!movie_->isValid()) {
    Unload();
    return false;
  }
  resId_ = id;
  setMovie(movie_.get());
  movie_->jumpToFrame(0);
  return true;
}

void AnimationPlayer::SetActive(bool active) {
  if (!movie_) return;
  if (active) {
    // A paused animation resumes from its current frame; a stopped one starts over.
    if (movie_->state() == QMovie::Paused) {
      movie_->setPaused(false);
    } else if (movie_->state() == QMovie::NotRunning) {
      movie_->start();
    }
  } else if (movie_->state() == QMovie::Running) {
    movie_->setPaused(true);
  }
}

bool AnimationPlayer::Active() const {
  return movie_ && movie_->state() == QMovie::Running;
}
