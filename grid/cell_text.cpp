#include "grid/cell_text.h"

#include "grid/allocation.h"

#include <new>

namespace shuntline::grid {

CellText::CellText(std::string_view text)
{
    if (text.size() <= kInlineCapacity) {
        if (!text.empty())
            std::memcpy(bytes_, text.data(), text.size());
        bytes_[kTagByte] = static_cast<char>(text.size());
        return;
    }
    allocationCheckpoint();
    void* memory = ::operator new(sizeof(Shared) + text.size());
    auto* block = ::new (memory) Shared{1, text.size()};
    std::memcpy(block->chars(), text.data(), text.size());
    std::memcpy(bytes_, &block, sizeof block);
    bytes_[kTagByte] = kSharedTag;
}

void CellText::releaseShared(Shared* block) noexcept
{
    if (--block->refs == 0) {
        block->~Shared();
        ::operator delete(block);
    }
}

} // namespace shuntline::grid
