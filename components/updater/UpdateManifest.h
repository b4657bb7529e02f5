#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The manifest of an update package: UTF-8 text, every line ended by LF.
//   ECU-UPDATE 1
//   <SHA-256 of the file, 64 lowercase hex digits> <x or -> <relative name>
// one line per file; "x" marks a file installed executable. Names are safe relative names
// (InstallPath), listed once each, none inside another listed name.
namespace UpdateManifest {

inline constexpr const char* kHeader = "ECU-UPDATE 1";
inline constexpr qint64 kMaxSize = 1024 * 1024;
inline constexpr int kMaxEntries = 10000;
inline constexpr int kDigestSize = 32;

struct Entry {
  QString name;
  QByteArray sha256;  // kDigestSize raw bytes
  bool executable = false;
};

// The entries of a manifest, or nothing with the reason in `error`.
std::optional<std::vector<Entry>> Parse(const QByteArray& text, QString* error);

// The manifest text of these entries (assumed sound).
QByteArray Write(const std::vector<Entry>& entries);

}  // namespace UpdateManifest
