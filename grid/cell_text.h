#pragma once

// The text of one grid cell or list entry: a byte string that is one machine word. Short texts
// live inline; longer ones are shared, immutable, between copies. Sharing is not synchronised:
// a grid and the lists that serve it belong to one thread.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace shuntline::grid {

// The word itself: trivially copyable, so that cells copy as plain bytes. It owns nothing by
// itself; whoever keeps words (a grid, a list) takes and gives up their shared texts with
// retain() and release(), and CellText does so for a single text.
class CellWord {
public:
    static constexpr std::size_t kInlineCapacity = 7;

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

    void retain() const noexcept
    {
        if (isShared())
            ++shared()->refs;
    }
    // Gives up this word's share of its text; the word reads as empty afterwards.
    void release() noexcept
    {
        if (isShared())
            releaseShared(shared());
        bits_ = kEmpty;
    }
    // Gives up this word's share and holds `owned`, whose share the caller hands over.
    void replaceWith(CellWord owned) noexcept
    {
        release();
        bits_ = owned.bits_;
    }

private:
    friend class CellText;

    struct Shared {
        std::size_t refs;
        std::size_t size;
        [[nodiscard]] char* chars() noexcept { return reinterpret_cast<char*>(this + 1); }
        [[nodiscard]] const char* chars() const noexcept { return reinterpret_cast<const char*>(this + 1); }
    };

    // Either an inline text, whose low byte holds its length as 2n + 1 and whose other bytes
    // hold its characters in memory order, or the address of a shared block, which is even. A
    // whole word, not bytes: a copy of it cannot alias the counters around it, so the compiler
    // keeps those in registers.
    static constexpr std::size_t kFirstChar = std::endian::native == std::endian::little ? 1 : 0;
    static constexpr std::uint64_t kEmpty = 1;

    [[nodiscard]] Shared* shared() const noexcept { return std::bit_cast<Shared*>(static_cast<std::uintptr_t>(bits_)); }
    static void releaseShared(Shared* block) noexcept;

    std::uint64_t bits_ = kEmpty;

    static_assert(sizeof(std::uintptr_t) <= sizeof(std::uint64_t) && alignof(Shared) >= 2);
    static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);
};

static_assert(sizeof(CellWord) == 8 && std::is_trivially_copyable_v<CellWord>);

// One text that owns its share: copies share a long text, and the last one frees it.
class CellText {
public:
    static constexpr std::size_t kInlineCapacity = CellWord::kInlineCapacity;

    CellText() noexcept = default;
    // Throws std::bad_alloc when a long text cannot be stored.
    explicit CellText(std::string_view text);

    CellText(const CellText& other) noexcept : word_(other.word_) { word_.retain(); }
    CellText(CellText&& other) noexcept : word_(other.take()) {}
    CellText& operator=(const CellText& other) noexcept
    {
        // Taking the share first keeps self-assignment safe.
        const CellWord shared = other.word_;
        shared.retain();
        word_.replaceWith(shared);
        return *this;
    }
    CellText& operator=(CellText&& other) noexcept
    {
        if (this != &other)
            word_.replaceWith(other.take());
        return *this;
    }
    ~CellText() { word_.release(); }

    [[nodiscard]] std::string_view view() const noexcept { return word_.view(); }
    [[nodiscard]] bool empty() const noexcept { return word_.empty(); }
    [[nodiscard]] bool isShared() const noexcept { return word_.isShared(); }
    [[nodiscard]] const CellWord& word() const noexcept { return word_; }
    // Hands the word and its share to the caller, who releases it; this text is empty after.
    [[nodiscard]] CellWord take() noexcept
    {
        const CellWord word = word_;
        word_ = CellWord();
        return word;
    }

    friend bool operator==(const CellText& a, const CellText& b) noexcept { return a.view() == b.view(); }

private:
    CellWord word_;
};

} // namespace shuntline::grid
