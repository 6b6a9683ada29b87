#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/core/Holders.h"

// Owners of what Xlib hands the tests.
inline void DestroyImage(XImage* image) {
    XDestroyImage(image);
}

using DisplayHolder = Holder<Display, XCloseDisplay>;
using ImageHolder = Holder<XImage, DestroyImage>;
template <typename T>
using XFreeHolder = Holder<T, XFree>;
