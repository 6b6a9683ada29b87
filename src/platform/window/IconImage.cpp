/*
 * Feeds the bytes of an icon resource through a pixbuf loader in a single write.
 */
#include "platform/window/IconImage.h"

#include <optional>

#include "platform/files/Resources.h"

GObjectHolder<GdkPixbuf> DecodeIcon(int iconId) {
    std::optional<ResourceData> data = LoadResource(ResourceKind::Icon, iconId);
    if (!data) return nullptr;
    GObjectHolder<GdkPixbufLoader> loader(gdk_pixbuf_loader_new());
    bool written = gdk_pixbuf_loader_write(loader.get(), data->Bytes().data(), data->Bytes().size(), nullptr);
    // Closed even after a failed write, as a loader must be before its last reference goes; data
    // that ends too early fails here.
    bool closed = gdk_pixbuf_loader_close(loader.get(), nullptr);
    GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
    // The loader owns its pixbuf, so the result needs a reference of its own to outlive it.
    return GObjectHolder<GdkPixbuf>(pixbuf != nullptr ? GDK_PIXBUF(g_object_ref(pixbuf)) : nullptr);
}
