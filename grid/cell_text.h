#pragma once

// The text of one grid cell or list entry: a byte string that copies in a few instructions.
// Short texts live inline; longer ones are shared, immutable, between copies. Sharing is not
// synchronised: a grid and the lists that serve it belong to one thread.

#include <cstddef>
#include <cstring>
#include <string_view>

namespace shuntline::grid {

class CellText {
public:
    static constexpr std::size_t kInlineCapacity = 15;

    CellText() noexcept { bytes_[kTagByte] = 0; }
    // Throws std::bad_alloc when a long text cannot be stored.
    explicit CellText(std::string_view text);

    CellText(const CellText& other) noexcept
    {
        if (other.isShared())
            ++other.shared()->refs;
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    }
    CellText(CellText&& other) noexcept
    {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.bytes_[kTagByte] = 0;
    }
    CellText& operator=(const CellText& other) noexcept
    {
        // Taking the reference first keeps self-assignment safe.
        if (other.isShared())
            ++other.shared()->refs;
        release();
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        return *this;
    }
    CellText& operator=(CellText&& other) noexcept
    {
        if (this != &other) {
            release();
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
            other.bytes_[kTagByte] = 0;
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
        return {bytes_, static_cast<std::size_t>(bytes_[kTagByte])};
    }
    [[nodiscard]] bool empty() const noexcept { return view().empty(); }
    // True when the text lives apart from this object, shared with its copies.
    [[nodiscard]] bool isShared() const noexcept { return bytes_[kTagByte] == kSharedTag; }
    // A copy for when neither text is shared: no reference to count, no branch.
    void assignInline(const CellText& other) noexcept { std::memcpy(bytes_, other.bytes_, sizeof bytes_); }

    friend bool operator==(const CellText& a, const CellText& b) noexcept { return a.view() == b.view(); }

private:
    struct Shared {
        std::size_t refs;
        std::size_t size;
        [[nodiscard]] char* chars() noexcept { return reinterpret_cast<char*>(this + 1); }
        [[nodiscard]] const char* chars() const noexcept { return reinterpret_cast<const char*>(this + 1); }
    };

    static constexpr std::size_t kTagByte = kInlineCapacity;
    // The tag byte holds an inline text's length, or this marker for a shared text.
    static constexpr char kSharedTag = 0x7f;

    [[nodiscard]] Shared* shared() const noexcept
    {
        Shared* block = nullptr;
        std::memcpy(&block, bytes_, sizeof block);
        return block;
    }
    void release() noexcept
    {
        if (isShared())
            releaseShared(shared());
    }
    static void releaseShared(Shared* block) noexcept;

    alignas(8) char bytes_[kInlineCapacity + 1];
};

static_assert(sizeof(CellText) == 16);

} // namespace shuntline::grid
