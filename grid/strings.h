#pragma once

// Ordered lists of texts, each with a pointer-sized object slot: the abstract TStrings and
// the growable, unsorted TStringList that holds a grid row while it is exchanged.

#include "grid/cell_text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace shuntline::grid {

// An opaque pointer-sized value. Nobody looks into it, copies what it points to or frees it.
using ObjectSlot = void*;

// Record numbers live in the slot itself; nothing is allocated for them.
[[nodiscard]] inline ObjectSlot recordToObject(std::int32_t record) noexcept
{
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the slot holds the number itself, not an address
    return reinterpret_cast<ObjectSlot>(static_cast<std::intptr_t>(record));
}
[[nodiscard]] inline std::int32_t objectToRecord(ObjectSlot object) noexcept
{
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(object));
}

// A cell is two words, copied as plain bytes; its owner holds the share of its text.
struct Cell {
    CellWord text;
    ObjectSlot object = nullptr;
};
static_assert(sizeof(Cell) == 16 && std::is_trivially_copyable_v<Cell>);

// Cells kept side by side, and whether any of their texts may be shared.
struct CellRun {
    const Cell* cells = nullptr;
    std::int32_t count = 0;
    bool mayShare = false;
};

namespace detail {

template <std::size_t Count>
inline void copyCellBytes(const Cell* source, Cell* target) noexcept
{
    std::memcpy(target, source, Count * sizeof(Cell));
}

} // namespace detail

// Copies cells where neither side holds a shared text: plain bytes, no share to count. The runs
// must not overlap. The narrow rows that grids mostly have copy as one unrolled block. (A
// switch, not a table of functions: the copies inline into it, and the long moves measure a
// tenth faster for it.)
inline void copyPlainCells(const Cell* source, Cell* target, std::size_t count) noexcept
{
    switch (count) {
    case 0:
        return;
    case 1:
        return detail::copyCellBytes<1>(source, target);
    case 2:
        return detail::copyCellBytes<2>(source, target);
    case 3:
        return detail::copyCellBytes<3>(source, target);
    case 4:
        return detail::copyCellBytes<4>(source, target);
    case 5:
        return detail::copyCellBytes<5>(source, target);
    case 6:
        return detail::copyCellBytes<6>(source, target);
    case 7:
        return detail::copyCellBytes<7>(source, target);
    case 8:
        return detail::copyCellBytes<8>(source, target);
    default:
        std::memcpy(target, source, count * sizeof(Cell));
    }
}

namespace detail {

// `exchanges` exchanges of a row of Count plain cells with the row `stride` cells on, through a
// row of temporary cells: the row travels, and every row it passes moves back by one.
template <std::size_t Count>
inline void exchangePlainRuns(Cell* row, std::ptrdiff_t stride, std::int32_t exchanges, Cell* through) noexcept
{
    for (std::int32_t i = 0; i < exchanges; ++i) {
        Cell* next = row + stride;
        // Cell by cell, the three copies: into the list, from the neighbour, and back from the
        // list with the value that went into it, which then need not be read back. Whole cells
        // as bytes: copied field by field, the next read of a cell would wait on its halves.
        for (std::size_t col = 0; col < Count; ++col) {
            alignas(Cell) std::array<std::byte, sizeof(Cell)> travelling{};
            std::memcpy(travelling.data(), row + col, sizeof(Cell));
            std::memcpy(through + col, travelling.data(), sizeof(Cell));
            std::memcpy(row + col, next + col, sizeof(Cell));
            std::memcpy(next + col, travelling.data(), sizeof(Cell));
        }
        row = next;
    }
}

} // namespace detail

// The same exchanges for a row of any width, with the width's dispatch made once for all. Always
// inline, as the mover's plain move is: a call of its own would cost a short move a good part of
// its time.
[[gnu::always_inline]] inline void exchangePlainRows(
    Cell* row, std::size_t count, std::ptrdiff_t step, std::int32_t exchanges, Cell* through) noexcept
{
    const std::ptrdiff_t stride = step * static_cast<std::ptrdiff_t>(count);
    switch (count) {
    case 1:
        return detail::exchangePlainRuns<1>(row, stride, exchanges, through);
    case 2:
        return detail::exchangePlainRuns<2>(row, stride, exchanges, through);
    case 3:
        return detail::exchangePlainRuns<3>(row, stride, exchanges, through);
    case 4:
        return detail::exchangePlainRuns<4>(row, stride, exchanges, through);
    case 5:
        return detail::exchangePlainRuns<5>(row, stride, exchanges, through);
    case 6:
        return detail::exchangePlainRuns<6>(row, stride, exchanges, through);
    case 7:
        return detail::exchangePlainRuns<7>(row, stride, exchanges, through);
    case 8:
        return detail::exchangePlainRuns<8>(row, stride, exchanges, through);
    default:
        for (std::int32_t i = 0; i < exchanges; ++i) {
            Cell* next = row + stride;
            copyPlainCells(row, through, count);
            copyPlainCells(next, row, count);
            copyPlainCells(through, next, count);
            row = next;
        }
    }
}

// Copies cells where either side may hold a shared text: the targets take a share of the
// sources' texts and give up their own.
inline void copySharedCells(const Cell* source, Cell* target, std::size_t count) noexcept
{
    for (std::size_t i = 0; i < count; ++i) {
        source[i].text.retain();
        target[i].text.release();
        target[i] = source[i];
    }
}

// Gives up the shares of a run of cells, which read as empty afterwards.
inline void releaseCells(Cell* cells, std::size_t count) noexcept
{
    for (std::size_t i = 0; i < count; ++i)
        cells[i].text.release();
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

protected:
    TStrings() noexcept = default;
    virtual void updateStateChanged(bool updating) = 0;

private:
    std::int32_t updateCount_ = 0;
};

// Keeps an update bracket open on a TStrings for as long as it lives, as QSignalBlocker keeps
// a block, so that the bracket closes also when what it brackets fails. A listener that throws
// as the bracket closes passes its error on.
class UpdateBracket {
public:
    explicit UpdateBracket(TStrings& strings, bool open = true) : strings_(open ? &strings : nullptr)
    {
        if (strings_ != nullptr)
            strings_->BeginUpdate();
    }
    ~UpdateBracket() noexcept(false)
    {
        if (strings_ != nullptr)
            strings_->EndUpdate();
    }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;
    UpdateBracket(UpdateBracket&&) = delete;
    UpdateBracket& operator=(UpdateBracket&&) = delete;

private:
    TStrings* strings_;
};

class TStringGridStrings;

class TStringList final : public TStrings {
public:
    TStringList() noexcept = default;
    ~TStringList() override;
    TStringList(const TStringList&) = delete;
    TStringList& operator=(const TStringList&) = delete;
    TStringList(TStringList&&) = delete;
    TStringList& operator=(TStringList&&) = delete;

    [[nodiscard]] std::int32_t Count() const override { return static_cast<std::int32_t>(entries_.size()); }
    [[nodiscard]] std::string_view Strings(std::int32_t index) const override;
    [[nodiscard]] ObjectSlot Objects(std::int32_t index) const override;

    std::int32_t Add(std::string_view text) { return AddObject(text, nullptr); }
    std::int32_t AddObject(std::string_view text, ObjectSlot object);
    // Keeps the storage, so a list that is refilled row after row stops allocating.
    void Clear();
    void Assign(const TStrings& source) override;
    // The same copy, where the source is known to be one of the program's own kinds: inline,
    // with no virtual call. The rows' form is in grid/string_grid.h.
    void Assign(const TStringList& source)
    {
        if (&source != this)
            assignRun(source.cellRun());
    }
    inline void Assign(const TStringGridStrings& source);

    [[nodiscard]] CellRun contiguousCells() const noexcept override { return cellRun(); }
    [[nodiscard]] CellRun cellRun() const noexcept
    {
        return {entries_.data(), static_cast<std::int32_t>(entries_.size()), mayShare_};
    }
    // For the mover: the list's entries, made `count` of them, as plain cells to copy rows
    // through, where nothing could tell them from entries filled one by one: no bracket open,
    // nobody listening, no text shared. Null where that does not hold. Throws std::bad_alloc
    // where the entries cannot be made.
    [[nodiscard]] Cell* plainEntries(std::int32_t count)
    {
        if (!plain())
            return nullptr;
        if (static_cast<std::size_t>(count) != entries_.size())
            resize(static_cast<std::size_t>(count));
        return entries_.data();
    }
    // The same where the list holds `count` entries already, and null where it does not: the
    // mover's common case, with nothing to make and no call.
    [[nodiscard]] Cell* madePlainEntries(std::int32_t count) noexcept
    {
        return plain() && static_cast<std::size_t>(count) == entries_.size() ? entries_.data() : nullptr;
    }

    // Fire before and after a change, once per outermost update bracket.
    std::function<void()> OnChanging;
    std::function<void()> OnChange;

private:
    [[nodiscard]] bool plain() const noexcept { return !Updating() && !OnChanging && !OnChange && !mayShare_; }
    // Emptying and refilling in one: the storage stays and is overwritten in place.
    void assignRun(CellRun run)
    {
        const auto size = static_cast<std::size_t>(run.count);
        // With no bracket open and nobody listening there is nothing to bracket.
        const bool quiet = !Updating() && !OnChanging && !OnChange;
        const UpdateBracket bracket(*this, !quiet);
        if (size != entries_.size()) [[unlikely]]
            resize(size);
        if (!run.mayShare && !mayShare_) [[likely]] {
            copyPlainCells(run.cells, entries_.data(), size);
        } else {
            copySharedCells(run.cells, entries_.data(), size);
            mayShare_ = run.mayShare;
        }
    }
    void resize(std::size_t size);
    // Called with the outermost bracket, when Updating() has just changed.
    void updateStateChanged(bool updating) override
    {
        if (updating) {
            if (OnChanging)
                OnChanging();
        } else if (OnChange) {
            OnChange();
        }
    }
    void changing();
    void changed();
    [[nodiscard]] const Cell& entry(std::int32_t index) const;

    std::vector<Cell> entries_;
    // False while no entry can hold a shared text, so that copies need not look.
    bool mayShare_ = false;
};

} // namespace shuntline::grid
