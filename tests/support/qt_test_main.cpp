// Runs the widget tests on an offscreen screen of 120 dpi, the layout's own resolution (or on
// the screen that QT_QPA_PLATFORM and QT_FONT_DPI name), with a
// private runtime folder and the browser intercepted, so nothing leaves the test. A Qt warning
// fails the test that caused it.

#include "ui/application.h"
#include "ui/window_style.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> warnings;

bool expected(const QString& message)
{
    // The offscreen platform cannot size native windows to their hints, which a message box asks,
    // nor raise a window or grab the keyboard, which a menu asks as it pops up.
    return message == QLatin1String("This plugin does not support propagateSizeHints()")
        || message == QLatin1String("This plugin does not support raise()")
        || message == QLatin1String("This plugin does not support grabbing the keyboard");
}

void recordWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !expected(message))
        warnings.push_back(message.toStdString());
}

class NoQtWarnings final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (const std::string& warning : warnings)
            ADD_FAILURE() << "Qt warned: " << warning;
        warnings.clear();
    }
};

} // namespace

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A real screen has its own resolution; the offscreen one gets the layout's, unless told.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "120");
    const QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());

    qInstallMessageHandler(recordWarnings);
    shuntline::ui::prepareApplication();
    QApplication application(argc, argv);
    // The program's own style, which its widgets are drawn in.
    shuntline::ui::useWindowStyle();
    ::testing::UnitTest::GetInstance()->listeners().Append(new NoQtWarnings);
    return RUN_ALL_TESTS();
}
