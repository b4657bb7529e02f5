#pragma once

#include <QByteArray>

#include "bindings/AnimationIds.h"

// The GIF bytes of animation `id` (a view of data built into the program, valid for its whole
// run); empty for any other number.
QByteArray AnimationResourceBytes(int id);
