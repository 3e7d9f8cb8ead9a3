#pragma once

#include "grid/row_mover.h"
#include "tests/support/grid_support.h"
#include "timing/counter.h"
#include "ui/controls.h"
#include "ui/main_window.h"
#include "ui/string_grid_widget.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// Readable failures: gtest finds this beside QString.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace shuntline::ui::testing {

// Takes the URLs the program hands to the desktop, so no browser opens.
class UrlCatcher final : public QObject {
    Q_OBJECT
public:
    UrlCatcher()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    ~UrlCatcher() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    UrlCatcher(const UrlCatcher&) = delete;
    UrlCatcher& operator=(const UrlCatcher&) = delete;

    std::vector<QUrl> urls;

public slots: // NOLINT(readability-redundant-access-specifiers): moc reads the slots from here
    void open(const QUrl& url) { urls.push_back(url); }
};

// Closes the next message box once it is the active modal widget, whenever that is: it looks
// every few milliseconds, from the event loop the box runs, until it finds one.
class ModalCloser final : public QObject {
public:
    explicit ModalCloser(std::function<void(QMessageBox&)> read) : read_(std::move(read))
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                timer_.stop();
                read_(*box);
                box->accept();
            }
        });
        timer_.start();
    }

private:
    std::function<void(QMessageBox&)> read_;
    QTimer timer_;
};

// Counts a fixed number of ticks per reading, at a fixed frequency.
class SteppingCounter final : public timing::Counter {
public:
    SteppingCounter(std::int64_t frequency, std::int64_t step) : frequency_(frequency), step_(step) {}
    std::int64_t count() override { return now_ += step_; }
    std::int64_t frequency() override { return frequency_; }

private:
    std::int64_t frequency_;
    std::int64_t step_;
    std::int64_t now_ = 0;
};

// The messages a screen reader hears from the window wherever the focus is: each notification as it
// comes into view, with the text of the label inside it then, which is what Orca speaks and shows
// in braille (the notification's own name stays empty, or Orca would take the label for a repeat).
class Told final : public QObject {
public:
    explicit Told(const TForm1& form) : announcement_(form.announcement()) { announcement_->installEventFilter(this); }
    ~Told() override { announcement_->removeEventFilter(this); }
    Told(const Told&) = delete;
    Told& operator=(const Told&) = delete;

    QStringList notifications;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            QAccessibleInterface* told = QAccessible::queryAccessibleInterface(watched);
            if (told != nullptr && told->role() == QAccessible::Notification && told->text(QAccessible::Name).isEmpty()
                && told->childCount() == 1 && told->child(0)->role() == QAccessible::StaticText)
                notifications.append(told->child(0)->text(QAccessible::Name));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* announcement_;
};

// The real window, shown offscreen, with handler failures collected instead of shown.
class Form : public ::testing::Test {
protected:
    Form()
    {
        form.setErrorReporter([this](const QString& message) { errors.push_back(message); });
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    grid::TStringGrid& grid() { return form.StringGrid1; }
    static void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center()); }
    // The viewport point over the middle of a row of the grid.
    QPoint rowPoint(std::int32_t row)
    {
        const std::int32_t slot = row < grid().FixedRows() ? row : grid().FixedRows() + row - grid().TopRow();
        return {30, slot * 25 + 12};
    }
    [[nodiscard]] QWidget* gridViewport() const { return form.StringGrid1View->viewport(); }

    UrlCatcher browser;
    TForm1 form;
    std::vector<QString> errors;
};

} // namespace shuntline::ui::testing
