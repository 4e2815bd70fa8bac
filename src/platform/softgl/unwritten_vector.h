#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace tintwell::platform::softgl {

// Leaves the elements a vector grows by unwritten, for buffers whose every element is written
// before it is read: zeroing them first would write each one twice.
template <typename T>
struct UnwrittenAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnwrittenAllocator<U>;
    };
    template <typename U>
    void construct(U*) noexcept {}
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        std::construct_at(p, std::forward<Args>(args)...);
    }
};

template <typename T>
using UnwrittenVector = std::vector<T, UnwrittenAllocator<T>>;

}  // namespace tintwell::platform::softgl
