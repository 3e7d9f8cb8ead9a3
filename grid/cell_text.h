#pragma once

// The text of one grid cell or list entry: a byte string in one machine word that owns what it
// holds. Short texts live inline; longer ones are shared, immutable, between copies, and the
// last copy frees them. Sharing is not synchronised: a grid and the lists that serve it belong
// to one thread.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace shuntline::grid {

class CellText {
public:
    static constexpr std::size_t kInlineCapacity = 7;

    CellText() noexcept = default;
    // Throws std::bad_alloc when a long text cannot be stored.
    explicit CellText(std::string_view text);

    CellText(const CellText& other) noexcept : bits_(other.bits_) { addShare(); }
    CellText(CellText&& other) noexcept : bits_(std::exchange(other.bits_, kEmpty)) {}
    CellText& operator=(const CellText& other) noexcept
    {
        // Where both texts are inline, as most are, there is nothing to count: one test. The
        // new share is taken before the old one goes, so self-assignment is safe.
        if ((bits_ & other.bits_ & 1) == 0) {
            other.addShare();
            dropShare();
        }
        bits_ = other.bits_;
        return *this;
    }
    CellText& operator=(CellText&& other) noexcept
    {
        if (this != &other) {
            dropShare();
            bits_ = std::exchange(other.bits_, kEmpty);
        }
        return *this;
    }
    ~CellText() { dropShare(); }

    [[nodiscard]] std::string_view view() const noexcept
    {
        if (isShared()) {
            const Shared* block = shared();
            return {block->chars(), block->size};
        }
        return {reinterpret_cast<const char*>(&bits_) + kFirstChar, static_cast<std::size_t>((bits_ & 0xff) >> 1)};
    }
    [[nodiscard]] bool empty() const noexcept { return view().empty(); }
    // True when the text lives apart from the word, shared with its copies.
    [[nodiscard]] bool isShared() const noexcept { return (bits_ & 1) == 0; }

    friend bool operator==(const CellText& a, const CellText& b) noexcept { return a.view() == b.view(); }

private:
    struct Shared {
        std::size_t refs;
        std::size_t size;
        [[nodiscard]] char* chars() noexcept { return reinterpret_cast<char*>(this + 1); }
        [[nodiscard]] const char* chars() const noexcept { return reinterpret_cast<const char*>(this + 1); }
    };

    // Either an inline text, whose low byte holds its length as 2n + 1 and whose other bytes
    // hold its characters in memory order, or the address of a shared block, which is even.
    static constexpr std::size_t kFirstChar = std::endian::native == std::endian::little ? 1 : 0;
    static constexpr std::uint64_t kEmpty = 1;

    [[nodiscard]] Shared* shared() const noexcept { return std::bit_cast<Shared*>(static_cast<std::uintptr_t>(bits_)); }
    void addShare() const noexcept
    {
        if (isShared())
            ++shared()->refs;
    }
    void dropShare() noexcept
    {
        if (isShared())
            freeIfLast(shared());
    }
    static void freeIfLast(Shared* block) noexcept;

    std::uint64_t bits_ = kEmpty;

    static_assert(sizeof(std::uintptr_t) <= sizeof(std::uint64_t) && alignof(Shared) >= 2);
    static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);
};

static_assert(sizeof(CellText) == 8);

} // namespace shuntline::grid
