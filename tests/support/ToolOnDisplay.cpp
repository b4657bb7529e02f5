/*
 * Runs the tool as its own process on a virtual X display, talking to an EcusimProcess, from a
 * throw-away install folder. The constructor installs settings, starts the simulator, then starts
 * the tool with an environment naming the display and the simulator's device, and reads its output
 * until the log reports the first connection. Xdotool and Grab reuse that environment, so they act
 * on the same display.
 */
#include "support/ToolOnDisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>

namespace {
constexpr int kToolStartTimeoutMs = 60000;
constexpr int kHelperTimeoutMs = 20000;
constexpr int kRetakeAfterMs = 100;
constexpr int kMenuCaptions = 8;
}  // namespace

ToolOnDisplay::ToolOnDisplay(const VirtualDisplay& display, const QStringList& simArguments) {
  // Each early return leaves connected_ false, which is how a missing display, library or device
  // shows.
  if (!folder_.Ok() || display.Display().isEmpty()) return;
  InstallSettings(folder_.Path());
  if (!folder_.UseCommunicationLibrary()) return;
  server_ = std::make_unique<EcusimProcess>(simArguments);
  if (server_->Device().isEmpty()) return;

  environment_ = QProcessEnvironment::systemEnvironment();
  environment_.insert("DISPLAY", display.Display());
  environment_.insert("QT_QPA_PLATFORM", "xcb");
  environment_.insert("ECU_LINK_DEVICE", server_->Device());
  environment_.insert("QT_LOGGING_RULES", "ecu.startup.info=true");
  tool_.setProcessEnvironment(environment_);
  tool_.setWorkingDirectory(folder_.Path());
  tool_.setProcessChannelMode(QProcess::MergedChannels);
  tool_.start(folder_.FilePath("ecuservice"), {});
  if (!tool_.waitForStarted()) return;
  QElapsedTimer waited;
  waited.start();
  // Output is read in half-second waits until the first-connection line appears or 60 seconds
  // pass; only its "connected" form counts as success.
  while (!log_.contains("first connection:") && waited.elapsed() < kToolStartTimeoutMs) {
    tool_.waitForReadyRead(500);
    log_ += tool_.readAll();
  }
  connected_ = log_.contains("first connection: connected");
}

ToolOnDisplay::~ToolOnDisplay() {
  tool_.terminate();
  tool_.waitForFinished(5000);
}

bool ToolOnDisplay::Xdotool(const QStringList& arguments) const {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  if (program.isEmpty()) return false;
  QProcess run;
  run.setProcessEnvironment(environment_);
  run.start(program, arguments);
  return run.waitForFinished(kHelperTimeoutMs) && run.exitCode() == 0;
}

bool ToolOnDisplay::Grab(const QString& picture) const {
  QProcess grab;
  grab.setProcessEnvironment(environment_);
  grab.start(QStringLiteral(ECU_BIN_DIR "/ecu-grab-screen"), {picture});
  return grab.waitForFinished(kHelperTimeoutMs) && grab.exitCode() == 0;
}

QString ToolOnDisplay::GrabUntil(const QString& name,
                                 const std::function<bool(const QString&)>& ready, int timeoutMs) {
  const QString folder = QStringLiteral(ECU_BIN_DIR "/screenshots");
  QDir().mkpath(folder);
  const QString picture = folder + QLatin1Char('/') + name;
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    if (!Grab(picture)) return {};
    // A picture is returned once ready or after the timeout, whichever comes first, with 100 ms
    // between grabs.
    if (ready(picture) || waited.elapsed() > timeoutMs) return picture;
    Wait(kRetakeAfterMs);
  }
}

bool ToolOnDisplay::ChooseCaption(int position) const {
  if (!Xdotool({"mousemove", "1", "1"})) return false;
  QStringList keys{"key", "--delay", "50"};
  // Up is pressed kMenuCaptions times so the highlight reaches the top wherever it starts,
  // provided the menu has no more captions.
  for (int i = 0; i < kMenuCaptions; ++i) keys << "Up";
  for (int i = 0; i < position; ++i) keys << "Down";
  keys << "Return";
  return Xdotool(keys);
}
