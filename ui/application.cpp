#include "ui/application.h"

#include "shuntline/project.h"
#include "ui/app_icon.h"
#include "ui/layout.h"
#include "ui/window_style.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

#include <algorithm>
#include <memory>

namespace shuntline::ui {

QString fontFamily()
{
    return QStringLiteral("Arial");
}

QFont fontOfHeight(int pixelHeight)
{
    QFont font(fontFamily());
    font.setPixelSize(std::max(1, pixelHeight));
    return font;
}

int pixelsPerInchOf(const QScreen* screen)
{
    return screen ? qRound(screen->logicalDotsPerInchY()) : kDesignPixelsPerInch;
}

void prepareApplication()
{
    // Qt rounds a screen's scale down to a whole factor and leaves the rest to the logical
    // resolution, so that a 120-dpi screen keeps its 120 dpi at a ratio of 1, as the layout was
    // made for. Where the desktop gives Qt screen scale factors of its own, as Plasma on X11 does
    // beside Xft.dpi, Qt then reads the logical resolution off Xft.dpi unscaled and would scale
    // the window twice: there those factors alone are the scale, as for any Qt program, and the
    // layout meets the resolution Qt reports under them.
    if (qEnvironmentVariableIsEmpty("QT_SCREEN_SCALE_FACTORS"))
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

bool loadQtTranslations(const QLocale& locale)
{
    // Qt's own words (the text panel's menu, message boxes' buttons) in the user's language; the
    // program's own texts are its design's and stay as they are.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(
            locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.release());
    return true;
}

void setUpApplication()
{
    useWindowStyle();
    (void)loadQtTranslations(QLocale::system());
    QApplication::setWindowIcon(appIcon());
    QGuiApplication::setDesktopFileName(QString::fromLatin1(project::kAppId));
    QApplication::setFont(fontOfHeight(windowFontHeightAt(pixelsPerInchOf(QGuiApplication::primaryScreen()))));
}

} // namespace shuntline::ui
