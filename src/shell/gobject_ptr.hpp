#pragma once
#include <glib-object.h>

#include <memory>
#include <string>

namespace zorv::shell {

// Owns one reference to a GObject.
struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// Takes over a reference the caller already owns (a *_new() result).
template <class T>
GObjectPtr<T> adopt(T* object) {
    return GObjectPtr<T>(object);
}

// Adds a reference of its own.
template <class T>
GObjectPtr<T> add_ref(T* object) {
    return GObjectPtr<T>(static_cast<T*>(g_object_ref(object)));
}

struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct GFree {
    void operator()(void* memory) const { g_free(memory); }
};
using GCharPtr = std::unique_ptr<char, GFree>;

struct GBytesUnref {
    void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};
using GBytesPtr = std::unique_ptr<GBytes, GBytesUnref>;

// A GError** out-parameter that hands its error to a GErrorPtr.
class GErrorOut {
  public:
    explicit GErrorOut(GErrorPtr& owner) : owner_(owner) {}
    ~GErrorOut() { owner_.reset(error_); }
    GErrorOut(const GErrorOut&) = delete;
    GErrorOut& operator=(const GErrorOut&) = delete;
    operator GError**() { return &error_; }

  private:
    GErrorPtr& owner_;
    GError* error_ = nullptr;
};

}  // namespace zorv::shell
