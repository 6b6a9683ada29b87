#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

struct _GBytes;

// The kinds of resources compiled into the executable, each in its own folder of the
// bundle: /tolvin/png/<id>.png, /tolvin/zip/<id>.zip, /tolvin/icon/<id>.png. A picture
// drawn for screens of twice the density sits beside its own as <id>@2x.png.
enum class ResourceKind { Png, Zip, Icon };

// Bytes of one resource, read in place from the executable's data.
class ResourceData {
public:
    std::span<const std::uint8_t> Bytes() const;

private:
    friend std::optional<ResourceData> LoadResource(ResourceKind kind, int id, int scale);
    struct Unref {
        void operator()(_GBytes* bytes) const;
    };
    explicit ResourceData(_GBytes* bytes) : m_bytes(bytes) {}
    std::unique_ptr<_GBytes, Unref> m_bytes;
};

// Nothing when the bundle has no resource of that kind and id. `scale` 2 asks for the
// picture drawn at twice the size; only pictures have one.
std::optional<ResourceData> LoadResource(ResourceKind kind, int id, int scale = 1);
