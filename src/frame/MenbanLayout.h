#pragma once

#include "platform/core/Geometry.h"

// The mask overlay's places and animation, apart from its window.

// The PNG resources: the mask (one near-black pixel, tiled) and the clock's four frames.
constexpr int kMenbanMaskImage = 275;
constexpr int kMenbanFirstClockImage = 276;
constexpr int kMenbanClockFrames = 4;
// The overlay's constant opacity, over the mask's own alpha.
constexpr unsigned char kMenbanConstantAlpha = 229;
// The animation timer and its period.
constexpr int kMenbanAnimationTimer = 5000;
constexpr unsigned kMenbanAnimationPeriod = 200;
// The status text (IDS_CACHE_CLEANING), in light cream.
constexpr unsigned kMenbanTextColour = 0xFFFFF5D3;
constexpr int kMenbanTextPixels = 14;

// Where the clock image of `image` size goes in a client area of `client` size: centred,
// 40 pixels above the middle (halves rounded down).
Rect MenbanClockRect(Size client, Size image);

// The status text's layout rectangle: 200 x 31, centred.
Rect MenbanTextRect(Size client);

// One tick of the animation at step `step`: the image to show and the step after it.
// Steps 1 to 4 show the four frames in order; any other step starts again at the first.
struct MenbanTick {
    int image;
    int nextStep;
};
MenbanTick MenbanAnimationTick(int step);
