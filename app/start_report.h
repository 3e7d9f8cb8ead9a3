#pragma once

// The program's one line when it cannot start, on the terminal it was started from, with every
// byte that is not printable shown escaped, so that the line stays one line and moves no cursor.
// What other code writes to stderr while the window system opens is held back meanwhile: a
// start that fails prints the program's line alone, and one that succeeds lets the held output
// out as it would have gone.

#include <string>
#include <string_view>

// "a\nb" as a\nb, an escape byte as \x1b; printable text as it is, UTF-8 included.
[[nodiscard]] std::string escaped(std::string_view text);

// "shuntline: " and the line, to the terminal's stderr, even while stderr is held back; from any
// thread, and without allocating.
void reportLine(std::string_view line);

// Holds back what is written to stderr, by anyone, while it lives, unless released.
class HeldStderr {
public:
    HeldStderr();
    ~HeldStderr();
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;
    HeldStderr(HeldStderr&&) = delete;
    HeldStderr& operator=(HeldStderr&&) = delete;

    // Stderr is the terminal's again, and what was held goes out on it.
    void release();

private:
    int held_ = -1;
};
