#include "support/VirtualDisplay.h"

#include <QStandardPaths>

VirtualDisplay::VirtualDisplay(QSize screen) {
  const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (server.isEmpty()) return;
  const QString geometry = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
  // -displayfd: the server picks a free display and writes its number to descriptor 1.
  process_.start(server, {"-displayfd", "1", "-screen", "0", geometry, "-nolisten", "tcp"});
  if (process_.waitForReadyRead(10000))
    display_ = ':' + QString::fromLatin1(process_.readLine().trimmed());
}

VirtualDisplay::~VirtualDisplay() {
  process_.terminate();
  process_.waitForFinished(3000);
}
