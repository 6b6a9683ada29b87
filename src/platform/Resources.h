#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

struct _GBytes;

// The kinds of resources compiled into the executable, each in its own folder of the
// bundle: /tolvin/png/<id>.png, /tolvin/zip/<id>.zip, /tolvin/icon/<id>.png.
enum class ResourceKind { Png, Zip, Icon };

// Bytes of one resource, read in place from the executable's data.
class ResourceData {
public:
    std::span<const std::uint8_t> Bytes() const;

private:
    friend std::optional<ResourceData> LoadResource(ResourceKind kind, int id);
    struct Unref {
        void operator()(_GBytes* bytes) const;
    };
    explicit ResourceData(_GBytes* bytes) : m_bytes(bytes) {}
    std::unique_ptr<_GBytes, Unref> m_bytes;
};

// Nothing when the bundle has no resource of that kind and id.
std::optional<ResourceData> LoadResource(ResourceKind kind, int id);
