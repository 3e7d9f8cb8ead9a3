#include "app/window_system.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::vector<HeldMessage> held;
QtMessageHandler previous = nullptr;

// What the environment named, for the one line that says why no window opened.
std::string cause()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (!platform.isEmpty())
        return "Qt's \"" + platform.toStdString() + "\" platform (QT_QPA_PLATFORM) could not start";
    if (x11.isEmpty() && wayland.isEmpty())
        return "no display is named (neither DISPLAY nor WAYLAND_DISPLAY is set); run it in a desktop "
               "session, or set DISPLAY (over ssh: ssh -X)";
    std::string named;
    if (!x11.isEmpty())
        named = "DISPLAY=" + x11.toStdString();
    if (!wayland.isEmpty())
        named += (named.empty() ? "" : ", ") + ("WAYLAND_DISPLAY=" + wayland.toStdString());
    return "the display cannot be reached (" + named
        + "); check that its server runs and that you may use it, or name another one";
}

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Only the window system fails while the application object is made.
        std::fprintf(stderr, "shuntline: cannot open a window: %s\n", cause().c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    held.push_back({type, QByteArray(context.category), text});
}

} // namespace

std::unique_ptr<QApplication> openWindowSystem(int& argc, char* argv[])
{
    previous = qInstallMessageHandler(hold);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
    return application;
}
