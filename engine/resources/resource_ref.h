// ResourceRef<T>: a template field naming a packaged resource by path. Templates fill it with
// the path and the resource loaded through Resources (so it shares the cache); an empty path
// means "none".
#pragma once

#include <memory>
#include <string>

namespace eng {

template <class T>
struct ResourceRef {
    std::string path;
    std::shared_ptr<T> resource;

    T* get() const { return resource.get(); }
    T* operator->() const { return resource.get(); }
    explicit operator bool() const { return resource != nullptr; }
};

}  // namespace eng
