#pragma once

// The program's icon: the red arrow of the move buttons on a sheet of the text panel's yellow,
// drawn pixel for pixel so that it stays sharp at every size.

#include <QIcon>
#include <QImage>
#include <QString>

namespace shuntline::ui {

[[nodiscard]] QImage appIconImage(int size);
// The sizes that the desktop's icon theme carries.
[[nodiscard]] QIcon appIcon();
// The same picture as scalable vector graphics.
[[nodiscard]] QString appIconSvg();

} // namespace shuntline::ui
