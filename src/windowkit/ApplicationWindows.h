#pragma once

// The program as a whole on screen, as the design's application object minimises and restores
// it: every open top-level window together.

// Minimises every visible top-level window (menus and tooltips excepted).
void MinimiseApplication();
// Brings back every visible top-level window that is minimised, in its state from before.
void RestoreApplication();
