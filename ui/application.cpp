#include "ui/application.h"

#include "shuntline/project.h"
#include "ui/app_icon.h"
#include "ui/layout.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>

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
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

void setUpApplication()
{
    QApplication::setWindowIcon(appIcon());
    QGuiApplication::setDesktopFileName(QString::fromLatin1(project::kAppId));
    QApplication::setFont(fontOfHeight(windowFontHeightAt(pixelsPerInchOf(QGuiApplication::primaryScreen()))));
}

} // namespace shuntline::ui
