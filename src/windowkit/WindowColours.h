#pragma once

#include <QColor>

// Colours of the small notice windows (wait and message windows).
inline const QColor kCreamBackground{0xFF, 0xFB, 0xF0};
inline const QColor kTealText{0x00, 0x80, 0x80};
