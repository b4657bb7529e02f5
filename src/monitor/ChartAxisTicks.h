#pragma once

// A tick step for an axis showing `span` units with room for about `ticks` labels: 1, 2 or 5
// times a power of ten, so that the labels stay short whatever the zoom. Room for less than one
// label still gets one step over the whole span (a window not laid out yet must not ask the
// axis for a label per unit); 1 for a span that is not positive.
double NiceTickStep(double span, int ticks);
