#include "app/command_line.h"

#include "shuntline/project.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

// Qt's standard options for GUI programs. QApplication takes them from the arguments itself;
// here they only must not count as unknown.
constexpr const char* kQtValueOptions[]
    = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle",
        "session", "display", "geometry", "title", "name", "style", "stylesheet", "qmljsdebugger"};
constexpr const char* kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

constexpr const char* kQtOptionsNote = "\nQt's standard options for GUI programs are accepted as well, among them\n"
                                       "-platform <name>, -display <display>, -style <style> and -reverse.\n";

} // namespace

std::optional<int> handleCommandLine(int argc, char* argv[])
{
    // Without arguments there is nothing to decide, and the start costs nothing more.
    if (argc <= 1)
        return std::nullopt;

    // A core application reads the arguments as Qt does, and needs no display.
    const QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("shuntline"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(shuntline::project::kVersion));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A desktop demo: the rows of a string grid move up or down, each with a hidden record number,\n"
                       "and repeated moves are timed."));
    // "-platform" is one option, as Qt reads it, not the letters p, l, a, ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")}, QStringLiteral("Displays this help."));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Displays the version."));
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : kQtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const auto reject = [](const QString& message) {
        std::fprintf(stderr, "shuntline: %s\n", qPrintable(message));
        return 1;
    };
    if (!parser.parse(QCoreApplication::arguments()))
        return reject(parser.errorText());
    if (parser.isSet(help)) {
        // The usage line names the program as a user types it, not by the path it was started from.
        QString text = parser.helpText();
        text.replace(0, text.indexOf(QLatin1Char('\n')), QStringLiteral("Usage: shuntline [options]"));
        std::fputs(qPrintable(text), stdout);
        std::fputs(kQtOptionsNote, stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("shuntline %s\n", shuntline::project::kVersion);
        return 0;
    }
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        return reject(QStringLiteral("Unexpected argument '%1'.").arg(extra.first()));
    return std::nullopt;
}
