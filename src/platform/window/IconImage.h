#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "platform/core/Holders.h"

// The icon resource `iconId` decoded; null when there is no such resource or it does not
// decode.
GObjectHolder<GdkPixbuf> DecodeIcon(int iconId);
