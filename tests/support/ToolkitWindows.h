#pragma once

// How many of this program's top-level windows the toolkit shows: ours, and the menus and
// popups of the web engine.
int VisibleToplevels();
