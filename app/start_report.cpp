#include "app/start_report.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace {

// The terminal's stderr while stderr is held back; stderr itself otherwise.
std::atomic<int> terminal{STDERR_FILENO};

void writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written <= 0)
            return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace

std::string escaped(std::string_view text)
{
    static constexpr std::array<char, 16> kHex{
        '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\\')
            out += "\\\\";
        else if (byte < 0x20 || byte == 0x7f)
            out += {'\\', 'x', kHex[byte >> 4U], kHex[byte & 0xfU]};
        else
            out += c; // printable ASCII, and the bytes of UTF-8 text
    }
    return out;
}

void reportLine(std::string_view line)
{
    // Allocates nothing, so that it still speaks where memory has run out.
    std::fflush(stderr);
    const int fd = terminal.load();
    writeAll(fd, "shuntline: ");
    writeAll(fd, line);
    writeAll(fd, "\n");
}

HeldStderr::HeldStderr()
{
    std::FILE* file = std::tmpfile();
    if (file == nullptr)
        return; // nothing held: the output goes out as it comes
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    if (saved < 0 || ::dup2(::fileno(file), STDERR_FILENO) < 0) {
        if (saved >= 0)
            ::close(saved);
        std::fclose(file);
        return;
    }
    held_ = ::dup(::fileno(file));
    std::fclose(file);
    terminal.store(saved);
}

namespace {

// Stderr is the terminal's again.
void restoreTerminal()
{
    std::fflush(stderr);
    const int saved = terminal.exchange(STDERR_FILENO);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
}

} // namespace

HeldStderr::~HeldStderr()
{
    if (held_ < 0)
        return;
    // Not released: the start failed, and the program's line is all that is said.
    restoreTerminal();
    ::close(held_);
}

void HeldStderr::release()
{
    if (held_ < 0)
        return;
    restoreTerminal();
    std::array<char, 4096> chunk{};
    ::lseek(held_, 0, SEEK_SET);
    for (ssize_t got = 0; (got = ::read(held_, chunk.data(), chunk.size())) > 0;)
        writeAll(STDERR_FILENO, std::string_view(chunk.data(), static_cast<std::size_t>(got)));
    ::close(held_);
    held_ = -1;
}
