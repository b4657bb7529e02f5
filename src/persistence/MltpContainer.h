#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// The MLTP container of configuration files: the line "ENCRYPTED_MLTP_FILE" CR LF, then the
// plain INI text scrambled with the pass phrase (MltpScrambler). An opened container is a plain
// file that begins with the line "DECRYPTED_MLTP_FILE" CR LF.
//
// Every operation refuses an empty pass phrase: it returns false (or nothing) before it opens,
// creates or changes any file, so the caller reports its usual "cannot be scrambled" or "cannot
// be descrambled" error and no file is written.
namespace MltpContainer {

inline constexpr char kContainerToken[] = "ENCRYPTED_MLTP_FILE";
inline constexpr char kPlainToken[] = "DECRYPTED_MLTP_FILE";
inline constexpr char kLineEnd[] = "\r\n";
// The tool keeps a pass phrase only when it is shorter than 50 bytes.
inline constexpr qsizetype kMaxPassPhraseLength = 49;

// Where the body starts: after `token` and its line end when the first line of `data` is that
// token (line end CR LF, LF or CR, or none at the very end), else 0.
qsizetype BodyOffset(QByteArrayView data, QByteArrayView token);

// The whole container of `plain` (header line included; a leading "DECRYPTED_MLTP_FILE" line of
// `plain` is left out), or nothing for an empty pass phrase.
std::optional<QByteArray> Scramble(QByteArrayView plain, QByteArrayView passPhrase);

// The plain bytes of `container` (its header line is optional; no "DECRYPTED_MLTP_FILE" line is
// added), or nothing for an empty pass phrase.
std::optional<QByteArray> Descramble(QByteArrayView container, QByteArrayView passPhrase);

// Scrambles the plain file into the container file. The container is replaced only when the
// whole write succeeded (it is written beside and renamed), so a failure leaves the file that
// was there untouched. False when a file cannot be opened, read or written.
bool ScrambleFile(const QString& plainPath, const QString& containerPath,
                  QByteArrayView passPhrase);

// Descrambles the container file into the plain file (mode 0600), which then begins with the
// "DECRYPTED_MLTP_FILE" line. False when a file cannot be opened, read or written.
bool DescrambleFile(const QString& containerPath, const QString& plainPath,
                    QByteArrayView passPhrase);

// Descrambles container bytes (a configuration resource) into the plain file (mode 0600),
// without the "DECRYPTED_MLTP_FILE" line. Empty bytes give an empty file.
bool DescrambleBuffer(QByteArrayView container, const QString& plainPath,
                      QByteArrayView passPhrase);

}  // namespace MltpContainer
