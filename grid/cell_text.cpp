/*
 * Stores up to 7 bytes inside the word itself; a longer text follows its counted header in one
 * heap block, freed with the last share.
 */
#include "grid/cell_text.h"

#include "grid/allocation.h"

#include <cstring>
#include <new>

namespace shuntline::grid {

CellText::CellText(std::string_view text)
{
    if (text.size() <= kInlineCapacity) {
        // The odd low byte marks an inline text: three characters give 2 * 3 + 1 = 7.
        bits_ = 2 * text.size() + 1;
        if (!text.empty())
            std::memcpy(reinterpret_cast<char*>(&bits_) + kFirstChar, text.data(), text.size());
        return;
    }
    allocationCheckpoint();
    void* memory = ::operator new(sizeof(Shared) + text.size());
    auto* block = ::new (memory) Shared{1, text.size()};
    std::memcpy(block->chars(), text.data(), text.size());
    bits_ = std::bit_cast<std::uintptr_t>(block);
}

void CellText::freeIfLast(Shared* block) noexcept
{
    if (--block->refs == 0) {
        block->~Shared();
        ::operator delete(block);
    }
}

} // namespace shuntline::grid
