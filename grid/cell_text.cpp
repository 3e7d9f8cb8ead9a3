#include "grid/cell_text.h"

#include "grid/allocation.h"

#include <cstring>
#include <new>

namespace shuntline::grid {

CellText::CellText(std::string_view text)
{
    if (text.size() <= kInlineCapacity) {
        word_.bits_ = 2 * text.size() + 1;
        if (!text.empty())
            std::memcpy(reinterpret_cast<char*>(&word_.bits_) + CellWord::kFirstChar, text.data(), text.size());
        return;
    }
    allocationCheckpoint();
    void* memory = ::operator new(sizeof(CellWord::Shared) + text.size());
    auto* block = ::new (memory) CellWord::Shared{1, text.size()};
    std::memcpy(block->chars(), text.data(), text.size());
    word_.bits_ = std::bit_cast<std::uintptr_t>(block);
}

void CellWord::releaseShared(Shared* block) noexcept
{
    if (--block->refs == 0) {
        block->~Shared();
        ::operator delete(block);
    }
}

} // namespace shuntline::grid
