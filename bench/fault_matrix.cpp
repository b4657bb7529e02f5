// fault_matrix: drops the line once at each exchange of a full configuration write (file to
// unit) and of a full read (unit to file), for 0.3 s, 8 s and 40 s (longer than the 20 s the
// transfer waits for a unit to come back), with the retry question answered Yes and No, and
// compares what the unit (or the file) holds afterwards with what was written (or read).
//
// The real transfer, communication library and unit model run in this process on one virtual
// time, over an in-memory line that plays ecusim's drops: the whole matrix costs no real waits.
// Exit status 1 when a case breaks the rules:
//  - Yes: the unit (file) holds exactly the configuration, or a failure was reported;
//  - No, write: a failure saying that the unit may hold an incomplete configuration (unless
//    nothing reached the unit);
//  - No, read: a failure, and the file that was there is untouched.
//
//   fault_matrix              every exchange
//   fault_matrix --sample     every 10th exchange and the first, middle and last few (the CI test)
//   fault_matrix --every N    every N-th exchange
//   --reply-lost              the unit carries out the exchange before the drop, but its reply
//                             is lost with the line (ecusim's drop lets that reply through)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <array>
#include <cstdio>
#include <map>
#include <set>

#include "BenchUnit.h"
#include "FaultMatrix.h"

namespace {

using Direction = FaultMatrix::Direction;
using Outcome = FaultMatrix::Outcome;

constexpr std::array kDropMs{300, 8000, 40000};
constexpr std::array kAnswers{MessageAnswer::Yes, MessageAnswer::No};
constexpr long kSampleEdge = 3;  // exchanges at either end of the sample, and in the middle
constexpr long kSampleEvery = 10;

struct OutcomeName {
  Outcome outcome;
  const char* name;
};
constexpr std::array kOutcomeNames{
    OutcomeName{Outcome::Undisturbed, "no question (link repeats bridged the drop), exact"},
    OutcomeName{Outcome::Exact, "Yes -> exact configuration"},
    OutcomeName{Outcome::ReportedFailure, "Yes -> reported failure"},
    OutcomeName{Outcome::NoWithWarning, "No -> failure with the incomplete-configuration text"},
    OutcomeName{Outcome::NoUnitUntouched, "No -> failure before anything reached the unit"},
    OutcomeName{Outcome::NoFileUntouched, "No -> failure, no file written (old one untouched)"},
    OutcomeName{Outcome::Violation, "violations"},
};

std::set<long> Indices(long exchanges, bool sample, long every) {
  std::set<long> indices;
  for (long i = 0; i < exchanges; i += sample ? kSampleEvery : every) indices.insert(i);
  if (!sample) return indices;
  for (long i = 0; i < kSampleEdge; ++i) {
    indices.insert(i);
    indices.insert(exchanges / 2 + i);
    indices.insert(exchanges - 1 - i);
  }
  return indices;
}

const char* AnswerName(MessageAnswer answer) {
  return answer == MessageAnswer::Yes ? "Yes" : "No";
}

}  // namespace

int main(int argc, char** argv) {
  BenchUnit unit;
  QCoreApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  const bool sample = arguments.contains("--sample");
  const bool replyLost = arguments.contains("--reply-lost");
  const int everyAt = static_cast<int>(arguments.indexOf("--every"));
  const long every = everyAt > 0 && everyAt + 1 < arguments.size()
                         ? std::max(1L, arguments.at(everyAt + 1).toLong())
                         : 1;
  if (!unit.Prepare("fault_matrix")) return 1;
  FaultMatrix matrix(unit.personalisation(), unit.Home());
  if (!matrix.Prepare()) return 1;

  QElapsedTimer elapsed;
  elapsed.start();
  std::map<Outcome, long> counts;
  long cases = 0;
  for (const Direction direction : {Direction::Write, Direction::Read}) {
    const char* name = direction == Direction::Write ? "write" : "read";
    for (const long index : Indices(matrix.Exchanges(direction), sample, every)) {
      for (const int dropMs : kDropMs) {
        for (const MessageAnswer answer : kAnswers) {
          const FaultMatrix::Result result =
              matrix.Run({direction, index, dropMs, answer, replyLost});
          ++cases;
          ++counts[result.outcome];
          if (result.outcome == Outcome::Violation) {
            std::printf("VIOLATION %s index %ld drop %d ms answer %s: %s\n", name, index, dropMs,
                        AnswerName(answer), qPrintable(result.why));
          }
        }
      }
    }
  }
  std::printf("cases %ld (write %ld exchanges, read %ld; drops", cases,
              matrix.Exchanges(Direction::Write), matrix.Exchanges(Direction::Read));
  for (const int dropMs : kDropMs) std::printf(" %d ms", dropMs);
  std::printf("; Yes and No)\n");
  for (const auto& [outcome, text] : kOutcomeNames)
    std::printf("  %-55s %ld\n", text, counts[outcome]);
  std::printf("real time %.1f s, virtual time %.2f h\n", elapsed.elapsed() / 1000.0,
              static_cast<double>(matrix.VirtualMs()) / 3'600'000.0);
  return counts[Outcome::Violation] == 0 ? 0 : 1;
}
