#pragma once

// The text of one grid cell or list entry: a byte string that copies as one machine word.
// Short texts live inline; longer ones are shared, immutable, between copies. Sharing is not
// synchronised: a grid and the lists that serve it belong to one thread.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace shuntline::grid {

class CellText {
public:
    static constexpr std::size_t kInlineCapacity = 7;

    CellText() noexcept = default;
    // Throws std::bad_alloc when a long text cannot be stored.
    explicit CellText(std::string_view text);

    CellText(const CellText& other) noexcept : word_(other.word_)
    {
        if (isShared())
            ++shared()->refs;
    }
    CellText(CellText&& other) noexcept : word_(other.word_) { other.word_ = kEmpty; }
    CellText& operator=(const CellText& other) noexcept
    {
        // Taking the reference first keeps self-assignment safe.
        if (other.isShared())
            ++other.shared()->refs;
        release();
        word_ = other.word_;
        return *this;
    }
    CellText& operator=(CellText&& other) noexcept
    {
        if (this != &other) {
            release();
            word_ = other.word_;
            other.word_ = kEmpty;
        }
        return *this;
    }
    ~CellText() { release(); }

    [[nodiscard]] std::string_view view() const noexcept
    {
        if (isShared()) {
            const Shared* block = shared();
            return {block->chars(), block->size};
        }
        return {reinterpret_cast<const char*>(&word_) + kFirstChar, static_cast<std::size_t>((word_ & 0xff) >> 1)};
    }
    [[nodiscard]] bool empty() const noexcept { return view().empty(); }
    // True when the text lives apart from this object, shared with its copies.
    [[nodiscard]] bool isShared() const noexcept { return (word_ & 1) == 0; }
    // A copy for when neither text is shared: no reference to count, no branch.
    void assignInline(const CellText& other) noexcept { word_ = other.word_; }

    friend bool operator==(const CellText& a, const CellText& b) noexcept { return a.view() == b.view(); }

private:
    struct Shared {
        std::size_t refs;
        std::size_t size;
        [[nodiscard]] char* chars() noexcept { return reinterpret_cast<char*>(this + 1); }
        [[nodiscard]] const char* chars() const noexcept { return reinterpret_cast<const char*>(this + 1); }
    };

    // The word is either an inline text, whose low byte holds its length as 2n + 1 and whose
    // other bytes hold its characters in memory order, or the address of a shared block, which
    // is even. A whole word, not bytes: a copy of it cannot alias the counters around it, so
    // the compiler keeps those in registers.
    static constexpr std::size_t kFirstChar = std::endian::native == std::endian::little ? 1 : 0;
    static constexpr std::uint64_t kEmpty = 1;

    [[nodiscard]] Shared* shared() const noexcept { return std::bit_cast<Shared*>(static_cast<std::uintptr_t>(word_)); }
    void release() noexcept
    {
        if (isShared())
            releaseShared(shared());
    }
    static void releaseShared(Shared* block) noexcept;

    std::uint64_t word_ = kEmpty;

    static_assert(sizeof(std::uintptr_t) <= sizeof(std::uint64_t) && alignof(Shared) >= 2);
    static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);
};

static_assert(sizeof(CellText) == 8);

} // namespace shuntline::grid
