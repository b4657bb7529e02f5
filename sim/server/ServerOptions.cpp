/*
 * Turns ecusim's command line into ServerOptions. Qt's parser defines and reads the options. Each
 * option that is set is then checked and copied into the server's own fields or into the unit's
 * VirtualEcuOptions, and options that are not set keep those structs' defaults. The result is
 * either the filled options, or nothing with exitCode set: 2 after an error printed on standard
 * error, 0 after the help printed on standard output. Checking stops at the first bad value, so a
 * run reports at most one error.
 */
#include "ServerOptions.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace {

struct DriverName {
  const char* name;
  EngineDriver driver;
};
// Maps each --driver word to its EngineDriver; the match is exact and case-sensitive.
constexpr DriverName kDrivers[] = {{"key-off", EngineDriver::KeyOff},
                                   {"key-on", EngineDriver::KeyOn},
                                   {"idle", EngineDriver::Idle},
                                   {"cycle", EngineDriver::Cycle}};

// Shown at the top of the help text.
constexpr const char* kDescription =
    "Serves a virtual gas-injection control unit on a pseudo-terminal. Prints the terminal's "
    "device path on one line, then answers the communication library's frames until it is "
    "stopped. Point the tool at it with ECU_LINK_DEVICE=<that path>.";

// Accepts a decimal integer in [low, high], both ends included. On failure value is left as it
// was, so a field keeps its default. For example, "-1" passes for -1..100000000 but not for
// 0..255.
bool ParseInt(const QString& text, int low, int high, int& value) {
  bool ok = false;
  const int parsed = text.toInt(&ok);
  if (!ok || parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

// Items are split on commas and empty items are skipped, so "3,,5," gives {3, 5} and an empty text
// succeeds with no numbers. Each item is trimmed, duplicates merge in the set, and one bad item
// makes the whole list fail, with earlier items already inserted.
bool ParseList(const QString& text, std::set<int>& out) {
  for (const QString& item : text.split(',', Qt::SkipEmptyParts)) {
    int parameter = 0;
    // Parameter numbers must lie between 0 and 4095.
    if (!ParseInt(item.trimmed(), 0, 4095, parameter)) return false;
    out.insert(parameter);
  }
  return true;
}

// n[:detail[:at-ms[:for-ms]]]
std::optional<FaultEvent> ParseFault(const QString& text) {
  // Fields are separated by colons, and missing trailing fields keep FaultEvent's own defaults.
  // For example, "7:3" raises fault 7 with detail 3. An empty text gives one empty field, which
  // fails, and "1:2:3:4:5" has too many fields.
  const QStringList parts = text.split(':');
  if (parts.size() > 4) return std::nullopt;
  FaultEvent event;
  // detail is parsed as an int, so the 0..255 check happens before it is narrowed to a byte.
  int detail = 0;
  const bool ok = ParseInt(parts[0], 0, 39, event.fault) &&
                  (parts.size() < 2 || ParseInt(parts[1], 0, 255, detail)) &&
                  (parts.size() < 3 || ParseInt(parts[2], 0, 100000000, event.atMs)) &&
                  (parts.size() < 4 || ParseInt(parts[3], -1, 100000000, event.durationMs));
  if (!ok) return std::nullopt;
  event.detail = static_cast<std::uint8_t>(detail);
  return event;
}

}  // namespace

std::optional<ServerOptions> ParseServerOptions(const QStringList& arguments, int& exitCode) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QString::fromLatin1(kDescription));
  // Single-dash words such as -baud are read as long options, the same as --baud.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({"h", "help"}, "Show this help.");
  const QCommandLineOption baud("baud",
                                "Pace the line at <rate> baud, 10 bits a byte (default: "
                                "unpaced).",
                                "rate");
  const QCommandLineOption model("model",
                                 "Model: 30, 31, 37, 38, 50, or 3 with --sub-model "
                                 "(default 30).",
                                 "code");
  const QCommandLineOption subModel("sub-model", "The real model when --model is 3.", "code");
  const QCommandLineOption customer("customer", "Customer code (default 7).", "code");
  const QCommandLineOption firmware("firmware",
                                    "Firmware version, e.g. 3.2 for old firmware "
                                    "(default 4.8).",
                                    "major.minor");
  const QCommandLineOption fresh("fresh", "A fresh unit: not configured, no serial number.");
  const QCommandLineOption noApplication("no-application",
                                         "No valid application: the unit "
                                         "waits to be programmed.");
  const QCommandLineOption lowBattery("low-battery",
                                      "Programming fails for a low supply "
                                      "voltage.");
  const QCommandLineOption refuseWrites("refuse-writes",
                                        "Refuse writes to these parameters "
                                        "(comma-separated), or to all.",
                                        "list|all");
  const QCommandLineOption notHeld("not-held",
                                   "Parameters the unit does not hold "
                                   "(comma-separated); they answer status 4.",
                                   "list");
  const QCommandLineOption restartMs("restart-ms",
                                     "How long the unit is not ready after a "
                                     "restart (default 3000).",
                                     "ms");
  const QCommandLineOption hardwareLevel("hardware-level",
                                         "Parameter 21 (default 2); 1 reports the injectors "
                                         "the unit drives.",
                                         "n");
  const QCommandLineOption minVersion("min-tool-version",
                                      "Parameter 588, the lowest tool "
                                      "version the unit accepts (major*256+minor).",
                                      "number");
  const QCommandLineOption driver("driver",
                                  "The simulated car: key-off, key-on, idle or cycle "
                                  "(default cycle).",
                                  "mode");
  const QCommandLineOption warm("warm",
                                "The engine starts at working temperature, ready for a "
                                "calibration.");
  const QCommandLineOption calibrationStep("calibration-step-ms",
                                           "Each timed calibration step lasts <ms> (default: "
                                           "the unit's own timing, about 25 s in all).",
                                           "ms");
  const QCommandLineOption calibrationFail("calibration-fail",
                                           "The calibration stops at its condition check with "
                                           "these error flags (e.g. 0x10).",
                                           "flags");
  const QCommandLineOption demoFaults("demo-faults", "Raise a few faults over the first minutes.");
  const QCommandLineOption fault("fault",
                                 "Raise fault <n> (0 to 39) with injector bits <detail>, from "
                                 "<at> ms on for <for> ms (-1: for good); repeatable.",
                                 "n[:detail[:at[:for]]]");
  const QCommandLineOption dropAfter("drop-after", "Drop the line once after <n> exchanges.", "n");
  const QCommandLineOption dropMs("drop-ms",
                                  "How long a dropped line stays silent (default "
                                  "2000).",
                                  "ms");
  const QCommandLineOption restartSilence("restart-silence",
                                          "How long the line is silent when "
                                          "the unit restarts (default 1000).",
                                          "ms");
  const QCommandLineOption garble("garble",
                                  "Damage reply bytes with this probability "
                                  "(0 ... 1).",
                                  "rate");
  const QCommandLineOption seed("seed", "Seed of the damage (default 1).", "n");
  const QCommandLineOption replyDelay("reply-delay", "Slow replies: wait <ms> before each.", "ms");
  const QCommandLineOption verbose("verbose", "Print each exchange on standard error.");
  const QCommandLineOption logChanges("log-changes",
                                      "Print each write, command and programming step the "
                                      "unit carries out, with its status, on standard error.");
  // parse only knows the options registered here; any other option fails the parse.
  parser.addOptions(
      {help,       baud,          model,      subModel,     customer,        firmware,
       fresh,      noApplication, lowBattery, refuseWrites, notHeld,         restartMs,
       minVersion, hardwareLevel, driver,     warm,         calibrationStep, calibrationFail,
       demoFaults, fault,         dropAfter,  dropMs,       restartSilence,  garble,
       seed,       replyDelay,    verbose,    logChanges});

  QTextStream out(stdout);
  QTextStream err(stderr);
  // Prints the message after the "ecusim: " prefix, sets exit code 2 and returns nothing, so each
  // check can simply return fail(...).
  auto fail = [&](const QString& message) {
    err << "ecusim: " << message << "\n";
    exitCode = 2;
    return std::nullopt;
  };
  if (!parser.parse(arguments)) return fail(parser.errorText());
  if (!parser.positionalArguments().isEmpty()) return fail("unexpected argument");
  // Help is checked only after a successful parse and the positional check, so an unknown option
  // or an extra word next to --help still fails with code 2.
  if (parser.isSet(help)) {
    out << parser.helpText();
    exitCode = 0;
    return std::nullopt;
  }

  ServerOptions o;
  VirtualEcuOptions& u = o.unit;
  struct IntOption {
    const QCommandLineOption& option;
    int& value;
    int low;
    int high;
  };
  // Each entry ties an option to the int field it fills and to its inclusive range. The field is
  // written in place through the reference, so --baud 100 is refused because the lowest rate is
  // 300.
  const IntOption ints[] = {
      {baud, o.baudRate, 300, 4000000},
      {model, u.model, 0, 255},
      {subModel, u.subModel, 0, 255},
      {customer, u.customerCode, 0, 255},
      {restartMs, u.restartMs, 0, 600000},
      {hardwareLevel, u.hardwareLevel, 0, 255},
      {minVersion, u.minimumToolVersion, 0, 65535},
      {dropAfter, o.dropAfter, 1, 100000000},
      {dropMs, o.dropMs, 0, 600000},
      {restartSilence, o.restartSilenceMs, 0, 600000},
      {replyDelay, o.replyDelayMs, 0, 60000},
      {calibrationStep, u.calibrationStepMs, 0, 600000},
  };
  for (const IntOption& i : ints) {
    if (parser.isSet(i.option) && !ParseInt(parser.value(i.option), i.low, i.high, i.value)) {
      // The message names the option by its first name, e.g. "--baud wants a number from 300 to
      // 4000000".
      return fail(QString("--%1 wants a number from %2 to %3")
                      .arg(i.option.names().constFirst())
                      .arg(i.low)
                      .arg(i.high));
    }
  }
  if (parser.isSet(firmware)) {
    // Exactly one dot is needed: "4.8" sets major 4 and minor 8, while "4", "4.8.1" and "4.x"
    // fail.
    const QStringList parts = parser.value(firmware).split('.');
    if (parts.size() != 2 || !ParseInt(parts[0], 0, 255, u.firmwareMajor) ||
        !ParseInt(parts[1], 0, 255, u.firmwareMinor)) {
      return fail("--firmware wants major.minor, e.g. 4.8");
    }
  }
  // These flags depend only on whether they are present; --no-application is inverted into
  // applicationValid.
  u.fresh = parser.isSet(fresh);
  u.applicationValid = !parser.isSet(noApplication);
  u.lowBattery = parser.isSet(lowBattery);
  if (parser.isSet(refuseWrites)) {
    // The exact word "all" refuses every write; any other text is read as a list of parameter
    // numbers.
    if (parser.value(refuseWrites) == "all") {
      u.refuseAllWrites = true;
    } else if (!ParseList(parser.value(refuseWrites), u.refusedWrites)) {
      return fail("--refuse-writes wants parameter numbers separated by commas, or all");
    }
  }
  if (parser.isSet(notHeld) && !ParseList(parser.value(notHeld), u.notHeld)) {
    return fail("--not-held wants parameter numbers separated by commas");
  }
  if (parser.isSet(driver)) {
    // The value must equal one of the four driver words exactly.
    const auto* found = std::find_if(
        std::begin(kDrivers), std::end(kDrivers),
        [&](const DriverName& d) { return parser.value(driver) == QLatin1String(d.name); });
    if (found == std::end(kDrivers)) return fail("--driver wants key-off, key-on, idle or cycle");
    u.driver = found->driver;
  }
  u.warmEngine = parser.isSet(warm);
  if (parser.isSet(calibrationFail)) {
    bool ok = false;
    // Base 0 takes decimal, hex with 0x, or octal with a leading 0, so "0x10" and "16" both give
    // 16. Zero is refused.
    const int flags = parser.value(calibrationFail).toInt(&ok, 0);
    if (!ok || flags < 1 || flags > 255)
      return fail("--calibration-fail wants flags from 1 to 0xff");
    u.calibrationFlags = static_cast<std::uint8_t>(flags);
  }
  // --demo-faults sets the demo schedule first, and each --fault is then added after it, in the
  // order given.
  if (parser.isSet(demoFaults)) u.faults = DemoFaultSchedule();
  for (const QString& value : parser.values(fault)) {
    const std::optional<FaultEvent> event = ParseFault(value);
    if (!event) return fail("--fault wants n[:detail[:at-ms[:for-ms]]], n from 0 to 39");
    u.faults.push_back(*event);
  }
  if (parser.isSet(garble)) {
    bool ok = false;
    o.garbleRate = parser.value(garble).toDouble(&ok);
    if (!ok || o.garbleRate < 0.0 || o.garbleRate > 1.0)
      return fail("--garble wants a rate from 0 to 1");
  }
  if (parser.isSet(seed)) {
    bool ok = false;
    // Any value that fits an unsigned int is taken as the seed, 0 included.
    o.seed = parser.value(seed).toUInt(&ok);
    if (!ok) return fail("--seed wants a number");
  }
  o.verbose = parser.isSet(verbose);
  o.logChanges = parser.isSet(logChanges);
  return o;
}
