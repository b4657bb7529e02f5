// A bare Qt window for the start-up benchmark to compare the tool with: a main window with one
// label, shown maximised, that logs "main window painted" on stderr at its first paint, as the
// tool does with its start-up log on.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <cstdio>

namespace {

class BareWindow final : public QMainWindow {
 protected:
  bool event(QEvent* e) override {
    const bool handled = QMainWindow::event(e);
    if (e->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      std::fprintf(stderr, "main window painted\n");
      std::fflush(stderr);
    }
    return handled;
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareWindow window;
  window.setCentralWidget(new QLabel(QStringLiteral("bare window")));
  window.showMaximized();
  return QApplication::exec();
}
