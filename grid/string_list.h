#pragma once

// The growable, unsorted string list that holds a grid row while it is exchanged.

#include "grid/strings.h"

#include <functional>
#include <vector>

namespace shuntline::grid {

class TStringGridStrings;

class TStringList final : public TStrings {
public:
    TStringList() noexcept = default;

    [[nodiscard]] std::int32_t Count() const override { return static_cast<std::int32_t>(entries_.size()); }
    // Throw std::out_of_range with the list's own message for an index outside the list.
    [[nodiscard]] std::string_view Strings(std::int32_t index) const override;
    [[nodiscard]] ObjectSlot Objects(std::int32_t index) const override;

    using TStrings::Assign;
    // The same copy where the row's kind is known.
    void Assign(const TStringGridStrings& row);

    std::int32_t Add(std::string_view text) { return AddObject(text, nullptr); }
    std::int32_t AddObject(std::string_view text, ObjectSlot object);
    // Keeps the storage, so a list that is refilled row after row stops allocating.
    void Clear();

    void BeginUpdate() override
    {
        // The listener first: where it fails, no bracket was opened.
        if (updateCount_ == 0 && OnChanging)
            OnChanging();
        ++updateCount_;
    }
    void EndUpdate() override
    {
        // The bracket is closed before the listener hears of it, so it stays closed if that fails.
        if (--updateCount_ == 0 && OnChange)
            OnChange();
    }
    [[nodiscard]] bool Updating() const override { return updateCount_ > 0; }

    // Fire before and after a change, once per outermost update bracket.
    std::function<void()> OnChanging;
    std::function<void()> OnChange;

protected:
    friend class TStrings;
    [[nodiscard]] std::span<const Cell> cells() const noexcept override { return entries_; }
    [[nodiscard]] std::span<Cell> cellsToWrite(std::size_t count) override
    {
        if (count != entries_.size())
            resize(count);
        return entries_;
    }

private:
    [[nodiscard]] const Cell& entry(std::int32_t index) const;
    void resize(std::size_t count);

    std::vector<Cell> entries_;
    std::int32_t updateCount_ = 0;
};

} // namespace shuntline::grid
