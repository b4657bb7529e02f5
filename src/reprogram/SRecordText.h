#pragma once

#include <QByteArrayView>

// A firmware file's plain content is Motorola S-record text, which the communication library
// turns into the image. The container carries no checksum of its own, so a damaged or truncated
// file decrypts into text that only its records can show wrong. This looks at the records'
// form alone (type, length, checksum; no addresses, no data) so that such a file is refused
// before anything is sent to the unit.
namespace reprogram {

// True when every line is a well-formed record with a matching checksum (line ends LF or CR LF,
// blank lines allowed), at least one record carries data (S1, S2, S3) and the last record ends
// the file (S7, S8, S9).
bool IsWholeSRecordText(QByteArrayView text);

}  // namespace reprogram
