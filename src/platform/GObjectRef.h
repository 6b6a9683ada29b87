#pragma once

#include <glib-object.h>

#include <utility>

// Holds one reference to a GObject and drops it when it goes.
template <typename T>
class GObjectRef {
public:
    GObjectRef() = default;
    // Takes over a reference the caller owns (a floating one is sunk first).
    explicit GObjectRef(T* object) : m_object(object) {
        if (m_object != nullptr && g_object_is_floating(m_object)) g_object_ref_sink(m_object);
    }
    GObjectRef(const GObjectRef&) = delete;
    GObjectRef& operator=(const GObjectRef&) = delete;
    GObjectRef(GObjectRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    GObjectRef& operator=(GObjectRef&& other) noexcept {
        if (this != &other) {
            Reset();
            m_object = std::exchange(other.m_object, nullptr);
        }
        return *this;
    }
    ~GObjectRef() { Reset(); }

    T* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    void Reset() {
        if (m_object != nullptr) g_object_unref(std::exchange(m_object, nullptr));
    }

private:
    T* m_object = nullptr;
};
