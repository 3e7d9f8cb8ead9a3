#include "ui/application.h"

#include "ui/app_icon.h"

#include <QApplication>
#include <QFont>

namespace shuntline::ui {

QString fontFamily()
{
    return QStringLiteral("Arial");
}

void prepareApplication()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

void setUpApplication()
{
    QApplication::setWindowIcon(appIcon());
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kAppId));
    QApplication::setFont(QFont(fontFamily()));
}

} // namespace shuntline::ui
