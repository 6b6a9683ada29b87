/*
 * Turns a kind and a number into a path in the compiled-in resource bundle and hands out the bytes
 * found there. LoadResource passes the GBytes reference to a ResourceData, which releases it at
 * its end, so a span from Bytes must not be kept longer than that object.
 */
#include "platform/Resources.h"

#include <gio/gio.h>

#include <string>

extern "C" GResource* tolvin_get_resource(void);

namespace {

std::string ResourcePath(ResourceKind kind, int id) {
    switch (kind) {
        case ResourceKind::Png:
            return "/tolvin/png/" + std::to_string(id) + ".png";
        case ResourceKind::Zip:
            return "/tolvin/zip/" + std::to_string(id) + ".zip";
        case ResourceKind::Icon:
            return "/tolvin/icon/" + std::to_string(id) + ".png";
    }
    return {};
}

}  // namespace

std::span<const std::uint8_t> ResourceData::Bytes() const {
    gsize size = 0;
    auto* data = static_cast<const std::uint8_t*>(g_bytes_get_data(m_bytes.get(), &size));
    return {data, size};
}

void ResourceData::Unref::operator()(_GBytes* bytes) const {
    g_bytes_unref(bytes);
}

std::optional<ResourceData> LoadResource(ResourceKind kind, int id) {
    // The lookup hands over a reference of its own, and the null error argument discards the
    // reason for a failure. Png with id 7 asks for "/tolvin/png/7.png".
    GBytes* bytes = g_resource_lookup_data(tolvin_get_resource(), ResourcePath(kind, id).c_str(),
                                           G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
    if (bytes == nullptr) return std::nullopt;
    return ResourceData(bytes);
}
