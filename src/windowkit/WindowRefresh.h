#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

class TStreamDati;

// A window's own live refresh, which takes over from the data store's TimerIO while the window
// is open (live display, calibration, vehicle configuration: 200 ms; diagnosis: 4000 ms).
//
// Start selects the window's live code, stops TimerIO and starts the window's timer. Each tick
// runs the data store's refresh (TimerIOTimer) and then the window's own work, with the timer
// stopped around both so that a slow read never overlaps the next tick. Link closed (window
// message 33168, lParam 0) stops the timer, unless the window keeps ticking while the link is
// closed (the data store's refresh then reads nothing and the window's work runs on what it last
// read); link opened (lParam 1) starts it again and stops TimerIO, which the connection restarts
// when it opens a link. Stop, or the destructor, hands the refresh back: the serial-number watch
// is selected again and TimerIO restarted.
class WindowRefresh final : public QObject {
  Q_OBJECT

 public:
  enum class WhileLinkClosed { StopTicking, KeepTicking };

  // `onTick` runs after every refresh of the data store (may be empty).
  WindowRefresh(TStreamDati& data, int intervalMs, std::uint32_t liveCode,
                std::function<void()> onTick,
                WhileLinkClosed whileLinkClosed = WhileLinkClosed::StopTicking);
  ~WindowRefresh() override;
  WindowRefresh(const WindowRefresh&) = delete;
  WindowRefresh& operator=(const WindowRefresh&) = delete;

  void Start();
  // Hands the refresh back to the data store; nothing when not started.
  void Stop();
  // Window message 33168 with `lParam`: true when it was a link notice this class handled.
  bool LinkNotice(std::intptr_t lParam);
  // Stopped around a long operation of the window (a multi-step write), then resumed.
  void Pause();
  void Resume();

  bool Started() const { return started_; }
  bool Ticking() const { return timer_.isActive(); }
  // Runs one tick at once, as the timer does.
  void Tick();

 private:
  // Whether the timer may run as far as the link is concerned.
  bool LinkAllowsTicks() const {
    return !linkClosed_ || whileLinkClosed_ == WhileLinkClosed::KeepTicking;
  }

  TStreamDati& data_;
  std::uint32_t liveCode_;
  std::function<void()> onTick_;
  WhileLinkClosed whileLinkClosed_;
  QTimer timer_;
  bool started_ = false;
  bool linkClosed_ = false;
  int pauses_ = 0;
};
