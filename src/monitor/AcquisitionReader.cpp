#include "monitor/AcquisitionReader.h"

#include <QFile>
#include <array>
#include <charconv>

#include "monitor/AcquisitionFormat.h"

namespace {

// Walks the lines of a text: lines end at LF, a CR before the LF is dropped. A text ending in LF
// has an empty last line.
class Lines {
 public:
  explicit Lines(std::string_view text) : rest_(text) {}
  bool AtEnd() const { return atEnd_; }
  std::string_view Take() {
    const std::size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    if (end == std::string_view::npos) {
      atEnd_ = true;
      rest_ = {};
    } else {
      rest_.remove_prefix(end + 1);
    }
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
  }
  std::size_t RemainingBytes() const { return rest_.size(); }

 private:
  std::string_view rest_;
  bool atEnd_ = false;
};

// The blanks the pattern's white space matches within a line.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
}

// The next run of non-blanks, after skipping blanks; empty at the end of the line.
std::string_view TakeField(std::string_view& text) {
  SkipBlanks(text);
  std::size_t length = 0;
  while (length < text.size() && !IsBlank(text[length])) ++length;
  const std::string_view field = text.substr(0, length);
  text.remove_prefix(length);
  return field;
}

bool TakeInteger(std::string_view& text, int& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc()) return false;
  text.remove_prefix(static_cast<std::size_t>(result.ptr - text.data()));
  return true;
}

// "Ver." then two numbers; the second is the probe count, the rest of the line is ignored.
bool ParseProbes(std::string_view line, int& probes) {
  if (!line.starts_with("Ver.")) return false;
  line.remove_prefix(4);
  int fileVersion = 0;
  SkipBlanks(line);
  if (!TakeInteger(line, fileVersion)) return false;
  SkipBlanks(line);
  return TakeInteger(line, probes);
}

// The columns the pattern reads with %d: the time and the rpm. The others, the temperatures
// among them, are read with %f although the tool writes whole numbers there.
constexpr bool ReadAsInteger(std::size_t column) {
  return column < 2;
}

// One field as a whole: an integer or a real as the pattern reads its column. A leading '+' is
// allowed, as the pattern allows it.
bool ParseField(std::string_view field, bool integer, float& value) {
  if (field.starts_with('+')) {
    field.remove_prefix(1);
    if (field.starts_with('-')) return false;
  }
  if (field.empty()) return false;
  const char* end = field.data() + field.size();
  if (integer) {
    int number = 0;
    const auto result = std::from_chars(field.data(), end, number);
    value = static_cast<float>(number);
    return result.ec == std::errc() && result.ptr == end;
  }
  const auto result = std::from_chars(field.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

// A field cut inside a number: nothing but what numbers are written with.
bool CouldBeCutNumber(std::string_view field) {
  return field.find_first_not_of("0123456789+-.eE") == std::string_view::npos;
}

enum class LineRead { Sample, Cut, Bad };

// One sample line into `columns`; a line cut part-way adds nothing.
LineRead ParseSample(std::string_view line, std::vector<std::vector<float>>& columns) {
  const std::size_t count = columns.size();
  std::array<float, AcquisitionFormat::kColumnsTwoProbes> values{};
  std::size_t taken = 0;
  for (; taken < count; ++taken) {
    const std::string_view field = TakeField(line);
    if (field.empty()) break;
    if (!ParseField(field, ReadAsInteger(taken), values[taken])) {
      // Only the line's last field may be a number cut short.
      SkipBlanks(line);
      return line.empty() && CouldBeCutNumber(field) ? LineRead::Cut : LineRead::Bad;
    }
  }
  if (taken < count) return taken > 0 ? LineRead::Cut : LineRead::Bad;
  if (!TakeField(line).empty()) return LineRead::Bad;
  for (std::size_t column = 0; column < count; ++column) columns[column].push_back(values[column]);
  return LineRead::Sample;
}

AcquisitionData Invalid() {
  return AcquisitionData{};
}

}  // namespace

AcquisitionData ParseAcquisition(std::string_view text) {
  if (text.ends_with('\n')) text.remove_suffix(1);
  AcquisitionData data;
  Lines lines(text);
  const std::string_view version = lines.Take();
  if (!ParseProbes(version, data.probes)) return Invalid();
  data.versionLine = QByteArray(version.data(), static_cast<qsizetype>(version.size()));
  const std::string_view titles = lines.AtEnd() ? std::string_view() : lines.Take();
  data.titleLine = QByteArray(titles.data(), static_cast<qsizetype>(titles.size()));

  data.columns.resize(static_cast<std::size_t>(AcquisitionFormat::ColumnCount(data.probes)));
  // Sample lines are about 5 bytes a field; reserving from that avoids most regrowth.
  const std::size_t estimate = lines.RemainingBytes() / (data.columns.size() * 5) + 1;
  for (auto& column : data.columns) column.reserve(estimate);
  while (!lines.AtEnd()) {
    const LineRead read = ParseSample(lines.Take(), data.columns);
    if (read == LineRead::Sample) continue;
    if (read == LineRead::Bad || !lines.AtEnd()) return Invalid();
    data.endCut = true;
  }
  data.sampleCount = data.columns.front().size();
  data.status = AcquisitionData::Status::Loaded;
  return data;
}

AcquisitionData ReadAcquisitionFile(const QString& path) {
  QFile file(path);
  if (!file.exists()) {
    AcquisitionData missing;
    missing.status = AcquisitionData::Status::Missing;
    return missing;
  }
  if (!file.open(QIODevice::ReadOnly)) return Invalid();
  if (file.size() == 0) return ParseAcquisition({});
  const uchar* bytes = file.map(0, file.size());
  if (bytes == nullptr) return Invalid();
  return ParseAcquisition(std::string_view(reinterpret_cast<const char*>(bytes),
                                           static_cast<std::size_t>(file.size())));
}
