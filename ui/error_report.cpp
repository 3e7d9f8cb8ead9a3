/*
 * Runs handlers behind a catch-all and turns what they throw into text for a reporter, such as the
 * message box built here.
 */
#include "ui/error_report.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include <exception>
#include <new>

namespace shuntline::ui {

QString withFullStop(const QString& message)
{
    // The empty test comes first because back() needs a character. "failed" gains a dot; "Stop!"
    // does not, as "!" sorts before it.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

QString applicationTitle(const QString& programFilePath)
{
    QString name = QFileInfo(programFilePath).fileName();
    name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
    return name.left(1) + name.mid(1).toLower();
}

ErrorReporter messageBoxReporter(QWidget* owner)
{
    // QPointer turns null if the window is destroyed first; the box then opens without a parent.
    return [window = QPointer<QWidget>(owner)](const QString& message) {
        const QString title = applicationTitle(QCoreApplication::applicationFilePath());
        QMessageBox::critical(window.data(), title, withFullStop(message));
    };
}

void runReporting(const ErrorReporter& report, const std::function<void()>& handler)
{
    // bad_alloc derives from std::exception, so its clause has to stand before the general one.
    try {
        handler();
    } catch (const std::bad_alloc&) {
        report(QStringLiteral("Out of memory"));
    } catch (const std::exception& error) {
        report(QString::fromUtf8(error.what()));
    } catch (...) {
        report(QStringLiteral("Unknown error"));
    }
}

} // namespace shuntline::ui
