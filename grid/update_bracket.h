#pragma once

// Keeps an update bracket open on a list or a grid row for as long as it lives, as
// QSignalBlocker keeps a block, so that the bracket closes also when what it brackets fails.

#include <utility>

namespace shuntline::grid {

template <class Strings>
class UpdateBracket {
public:
    explicit UpdateBracket(Strings& strings) : strings_(&strings) { strings.BeginUpdate(); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;
    UpdateBracket(UpdateBracket&&) = delete;
    UpdateBracket& operator=(UpdateBracket&&) = delete;

    // Closes the bracket where the bracketed work succeeded; an error of a listener that hears
    // of the close passes on to the caller.
    void close() { std::exchange(strings_, nullptr)->EndUpdate(); }

    // Still open, the bracket closes while an error passes: that error is the one to report,
    // so a listener's error on the way is dropped rather than ending the program.
    ~UpdateBracket()
    {
        if (strings_ == nullptr)
            return;
        try {
            strings_->EndUpdate();
        } catch (...) { // NOLINT(bugprone-empty-catch): the error already under way is the one reported
        }
    }

private:
    Strings* strings_;
};

} // namespace shuntline::grid
