/*
 * Scans the raw arguments for the program's own options, looks up values meant for Qt, and turns a
 * leftover argument into an error. The first two only read the arguments, so they can run before
 * any application object exists. The refusal counts on Qt having already shortened argc and argv;
 * run earlier, it would reject Qt's valid options too.
 */
#include "app/command_line.h"

#include "app/start_report.h"
#include "shuntline/project.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace {

constexpr const char* kQtOptionsNote = "\nQt's standard options for GUI programs are accepted as well, among them\n"
                                       "-platform <name>, -display <display>, -style <style> and -reverse.\n";

bool isOneOf(std::string_view arg, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), arg) != names.end();
}

// The help text that QCommandLineParser writes for the program's own two options.
void printHelp(int argc, char* argv[])
{
    // helpText() takes the program's name from the application object, so one must exist here; it
    // needs no window system.
    const QCoreApplication application(argc, argv);
    // No description: the manual page, made from this text, has its own.
    QCommandLineParser parser;
    parser.addOption(QCommandLineOption(
        {QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")}, QStringLiteral("Displays this help.")));
    parser.addOption(
        QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Displays the version.")));
    // The usage line names the program as a user types it, not by the path it was started from.
    QString text = parser.helpText();
    // Only the first line, up to the newline, is replaced; the option list below it stays.
    text.replace(0, text.indexOf(QLatin1Char('\n')), QStringLiteral("Usage: shuntline [options]"));
    std::fputs(qPrintable(text), stdout);
    std::fputs(kQtOptionsNote, stdout);
}

} // namespace

std::optional<int> handleOwnOptions(int argc, char* argv[])
{
    // The first match from the left decides: "-v -h" prints the version.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (isOneOf(arg, {"-h", "--help", "-help", "-?"})) {
            printHelp(argc, argv);
            return 0;
        }
        if (isOneOf(arg, {"-v", "--version", "-version"})) {
            std::printf("shuntline %s\n", shuntline::project::kVersion);
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<std::string> qtOptionValue(const std::vector<std::string>& args, std::string_view name)
{
    std::optional<std::string> value;
    // Stops one short of the end, since a name in last place has no value to return.
    for (std::size_t i = 1; i + 1 < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg.starts_with("--"))
            arg.remove_prefix(1);
        // Stepping over the value keeps it from being read as a name: "-geometry -geometry 5"
        // gives "-geometry", not "5".
        if (arg.starts_with('-') && arg.substr(1) == name)
            value = args[++i];
    }
    return value;
}

std::optional<int> refuseWhatIsLeft(int argc, char* argv[])
{
    if (argc <= 1)
        return std::nullopt;
    const std::string arg = argv[1];
    reportLine((arg.starts_with('-') ? "unknown option '" : "unexpected argument '") + escaped(arg) + "'");
    return 1;
}
