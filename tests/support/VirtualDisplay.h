#pragma once

#include <QProcess>
#include <QSize>
#include <QString>

// An X server of its own (Xvfb) on the first free display it finds, for screenshots; Display()
// stays empty when Xvfb is missing or did not start.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(QSize screen = QSize(1024, 768));
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const QString& Display() const { return display_; }

 private:
  QProcess process_;
  QString display_;
};
