#pragma once

// How a handler's failure reaches the user: a critical message box under the application's
// title, with a full stop added where the message lacks one; the program then goes on.

#include <QString>

#include <functional>

class QWidget;

namespace shuntline::ui {

// Adds "." when the message's last character sorts after ".".
[[nodiscard]] QString withFullStop(const QString& message);

// The program file's name up to its first dot, every letter after the first in lower case.
[[nodiscard]] QString applicationTitle(const QString& programFilePath);

using ErrorReporter = std::function<void(const QString& message)>;

// The message box, over the given window.
[[nodiscard]] ErrorReporter messageBoxReporter(QWidget* owner);

// Runs a handler; whatever it throws is reported and goes no further.
void runReporting(const ErrorReporter& report, const std::function<void()>& handler);

} // namespace shuntline::ui
