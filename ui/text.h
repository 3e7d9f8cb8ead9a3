#pragma once

// The grid's texts are UTF-8 in std::string_view; Qt's are QString.

#include <QString>

#include <string_view>

namespace shuntline::ui {

[[nodiscard]] inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace shuntline::ui
