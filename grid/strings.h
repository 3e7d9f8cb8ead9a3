#pragma once

// Ordered lists of texts, each with a pointer-sized object slot: the abstract TStrings and
// the growable, unsorted TStringList that holds a grid row while it is exchanged.

#include "grid/cell_text.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace shuntline::grid {

// An opaque pointer-sized value. Nobody looks into it, copies what it points to or frees it.
using ObjectSlot = void*;

// Record numbers live in the slot itself; nothing is allocated for them.
[[nodiscard]] inline ObjectSlot recordToObject(std::int32_t record) noexcept
{
    return reinterpret_cast<ObjectSlot>(static_cast<std::intptr_t>(record));
}
[[nodiscard]] inline std::int32_t objectToRecord(ObjectSlot object) noexcept
{
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(object));
}

struct Cell {
    CellText text;
    ObjectSlot object = nullptr;
};

// Cells kept side by side, and whether any of their texts may be shared.
struct CellRun {
    const Cell* cells = nullptr;
    bool mayShare = false;
};

namespace detail {

template <std::size_t Count>
inline void copyPlainCells(const Cell* source, Cell* target) noexcept
{
    for (std::size_t i = 0; i < Count; ++i) {
        target[i].text.assignInline(source[i].text);
        target[i].object = source[i].object;
    }
}

} // namespace detail

// Copies a run of cells over another. When neither side holds a shared text, which is the usual
// case, the cells copy as plain bytes, with no reference to count; for the narrow rows that
// grids mostly have, as one unrolled block. (A switch, not a table of functions: the copies
// inline into it, and the long moves measure a tenth faster for it.)
inline void copyCells(const Cell* source, Cell* target, std::size_t count, bool plain) noexcept
{
    if (!plain) {
        for (std::size_t i = 0; i < count; ++i)
            target[i] = source[i];
        return;
    }
    switch (count) {
    case 1:
        return detail::copyPlainCells<1>(source, target);
    case 2:
        return detail::copyPlainCells<2>(source, target);
    case 3:
        return detail::copyPlainCells<3>(source, target);
    case 4:
        return detail::copyPlainCells<4>(source, target);
    case 5:
        return detail::copyPlainCells<5>(source, target);
    case 6:
        return detail::copyPlainCells<6>(source, target);
    case 7:
        return detail::copyPlainCells<7>(source, target);
    case 8:
        return detail::copyPlainCells<8>(source, target);
    default:
        for (std::size_t i = 0; i < count; ++i) {
            target[i].text.assignInline(source[i].text);
            target[i].object = source[i].object;
        }
    }
}

class TStrings {
public:
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;
    virtual ~TStrings() = default;

    [[nodiscard]] virtual std::int32_t Count() const = 0;
    // The view stays valid until the entry is next written.
    [[nodiscard]] virtual std::string_view Strings(std::int32_t index) const = 0;
    [[nodiscard]] virtual ObjectSlot Objects(std::int32_t index) const = 0;

    virtual void Assign(const TStrings& source) = 0;

    // Brackets nest; listeners and repaint marks hear of the change when the outermost one
    // opens and closes.
    void BeginUpdate()
    {
        if (updateCount_++ == 0)
            updateStateChanged(true);
    }
    void EndUpdate()
    {
        if (--updateCount_ == 0)
            updateStateChanged(false);
    }
    [[nodiscard]] bool Updating() const noexcept { return updateCount_ > 0; }

    // The entries as Count() contiguous cells, where the container keeps them so: a copy then
    // shares long texts and costs no call per entry. No cells where there is no such array.
    [[nodiscard]] virtual CellRun contiguousCells() const noexcept { return {}; }

    // How the entries are kept: copies between the program's own kinds skip the virtual calls.
    enum class Layout : std::uint8_t { Other, List, GridRow };
    [[nodiscard]] Layout layout() const noexcept { return layout_; }

protected:
    explicit TStrings(Layout layout = Layout::Other) noexcept : layout_(layout) {}
    virtual void updateStateChanged(bool updating) = 0;

private:
    std::int32_t updateCount_ = 0;
    Layout layout_;
};

class TStringList final : public TStrings {
public:
    TStringList() noexcept : TStrings(Layout::List) {}

    [[nodiscard]] std::int32_t Count() const override { return static_cast<std::int32_t>(entries_.size()); }
    [[nodiscard]] std::string_view Strings(std::int32_t index) const override;
    [[nodiscard]] ObjectSlot Objects(std::int32_t index) const override;

    std::int32_t Add(std::string_view text) { return AddObject(text, nullptr); }
    std::int32_t AddObject(std::string_view text, ObjectSlot object);
    // Keeps the storage, so a list that is refilled row after row stops allocating.
    void Clear();
    void Assign(const TStrings& source) override;

    [[nodiscard]] CellRun contiguousCells() const noexcept override { return cellRun(); }
    [[nodiscard]] CellRun cellRun() const noexcept { return {entries_.data(), mayShare_}; }

    // Fire before and after a change, once per outermost update bracket.
    std::function<void()> OnChanging;
    std::function<void()> OnChange;

private:
    void updateStateChanged(bool updating) override;
    void changing();
    void changed();
    [[nodiscard]] const Cell& entry(std::int32_t index) const;

    std::vector<Cell> entries_;
    // False while no entry can hold a shared text, so that copies need not look.
    bool mayShare_ = false;
};

} // namespace shuntline::grid
