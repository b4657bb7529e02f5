#pragma once

// Numbers of the program's own animations, as callers choose them for the wait window; the
// window kit plays them (windowkit/AnimationResources.h).
inline constexpr int kAnimationTransfer = 10000;  // data travelling between PC and control unit
inline constexpr int kAnimationBusy = 10001;      // a ring of dots going round
