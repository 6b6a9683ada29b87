/*
 * Looks up files in the bundle compiled into the program and hands out their bytes with the
 * reference that keeps them alive.
 */
#include "platform/files/Resources.h"

#include <gio/gio.h>

#include <string>

extern "C" GResource* tolvin_get_resource(void);

namespace {

std::string ResourcePath(ResourceKind kind, int id, int scale) {
    const std::string name = std::to_string(id) + (scale == 1 ? "" : "@" + std::to_string(scale) + "x");
    switch (kind) {
        case ResourceKind::Png:
            return "/tolvin/png/" + name + ".png";
        case ResourceKind::Zip:
            return "/tolvin/zip/" + name + ".zip";
        case ResourceKind::Icon:
            return "/tolvin/icon/" + name + ".png";
    }
    return {};
}

}  // namespace

// The span points into what m_bytes holds, so it must not outlive this object.
std::span<const std::uint8_t> ResourceData::Bytes() const {
    gsize size = 0;
    auto* data = static_cast<const std::uint8_t*>(g_bytes_get_data(m_bytes.get(), &size));
    return {data, size};
}

void ResourceData::Unref::operator()(_GBytes* bytes) const {
    g_bytes_unref(bytes);
}

std::optional<ResourceData> LoadResource(ResourceKind kind, int id, int scale) {
    // A found entry comes with a reference of our own, which Unref gives back.
    GBytes* bytes = g_resource_lookup_data(tolvin_get_resource(), ResourcePath(kind, id, scale).c_str(),
                                           G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
    if (bytes == nullptr) return std::nullopt;
    return ResourceData(bytes);
}
