// ecu-grab-screen FILE: saves what the X display of $DISPLAY shows as a PNG picture.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: ecu-grab-screen FILE\n");
    return 2;
  }
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr && screen->grabWindow(0).save(QString::fromLocal8Bit(argv[1]), "PNG")
             ? 0
             : 1;
}
