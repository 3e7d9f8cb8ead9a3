// Writes the program's icon for the desktop's icon theme: PNG files of every theme size and a
// scalable SVG, into the folder given, laid out as hicolor/<size>/apps/<id>.<ext>.

#include "shuntline/project.h"
#include "ui/app_icon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A build has no session; a runtime folder of its own keeps Qt from asking for one.
    const QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const QGuiApplication application(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString id = QString::fromLatin1(shuntline::project::kAppId);
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        if (!out.mkpath(folder) || !shuntline::ui::appIconImage(size).save(out.filePath(folder + "/" + id + ".png"))) {
            std::fprintf(stderr, "could not write the %d-pixel icon\n", size);
            return 1;
        }
    }
    QFile svg(out.filePath(QStringLiteral("hicolor/scalable/apps/") + id + ".svg"));
    if (!out.mkpath(QStringLiteral("hicolor/scalable/apps")) || !svg.open(QIODevice::WriteOnly)
        || svg.write(shuntline::ui::appIconSvg().toUtf8()) < 0) {
        std::fprintf(stderr, "could not write the scalable icon\n");
        return 1;
    }
    return 0;
}
