#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <new>

#include "platform/softgl/huge_page_allocator.h"

namespace tintwell::platform::softgl {
namespace {

// Blocks below a huge page and of several, aligned to a page when large, writable to their last
// element; a count whose size would wrap around when rounded up to pages is refused.
TEST(HugePageAllocator, GivesWholeBlocksAndRefusesSizesThatWrap) {
    HugePageAllocator<std::uint32_t> allocator;
    constexpr std::size_t kPage = HugePageAllocator<std::uint32_t>::kHugePage;
    for (const std::size_t count : {std::size_t(1), kPage / 4 - 1, kPage / 4, 3 * kPage / 4 + 5}) {
        SCOPED_TRACE(count);
        std::uint32_t* block = allocator.allocate(count);
        block[0] = 1;
        block[count - 1] = 2;
        if (count * 4 >= kPage) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kPage, 0u);
        }
        allocator.deallocate(block, count);
    }
    EXPECT_THROW(allocator.allocate(std::numeric_limits<std::size_t>::max() / 4), std::bad_alloc);
}

}  // namespace
}  // namespace tintwell::platform::softgl
