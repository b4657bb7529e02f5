#pragma once

#include <QByteArray>

// Numbers of the program's own animations, as callers choose them for the wait window.
inline constexpr int kAnimationTransfer = 10000;  // data travelling between PC and control unit
inline constexpr int kAnimationBusy = 10001;      // a ring of dots going round

// The GIF bytes of animation `id` (a view of data built into the program, valid for its whole
// run); empty for any other number.
QByteArray AnimationResourceBytes(int id);
