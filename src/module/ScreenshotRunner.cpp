/*
 * Handles modal dialogs without a person: run shows the dialog, saves its picture, plays the tour
 * registered under its object name, hides it and returns Rejected, so the caller sees a cancelled
 * window.
 */
#include "module/ScreenshotRunner.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHash>
#include <QPixmap>

#include <memory>

namespace module {

namespace {

QHash<QString, ScreenshotTour>& tours()
{
    static QHash<QString, ScreenshotTour> registered;
    return registered;
}

} // namespace

void setScreenshotTour(const QString& windowName, ScreenshotTour tour)
{
    tours().insert(windowName, std::move(tour));
}

QString ScreenshotModalRunner::capture(QWidget& window, const QString& name)
{
    QDir().mkpath(folder_);
    // The counter is shared by all windows and padded to two digits: the third picture, of a
    // window named "X", is 03-X.png.
    const QString file = QDir(folder_).filePath(QStringLiteral("%1-%2.png").arg(++count_, 2, 10, QChar(u'0')).arg(name));
    window.grab().save(file);
    return file;
}

int ScreenshotModalRunner::run(QDialog& dialog)
{
    dialog.show();
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    const QString name = dialog.objectName().isEmpty() ? QStringLiteral("janela") : dialog.objectName();
    capture(dialog, name);
    if (const ScreenshotTour tour = tours().value(name)) {
        tour(dialog, [&](const QString& suffix) {
            QApplication::processEvents();
            capture(dialog, name + u'-' + suffix);
        });
    }
    dialog.hide();
    return QDialog::Rejected;
}

void installScreenshotRunnerFromEnvironment()
{
    // Lives as long as the process, as the runner it replaces does.
    static std::unique_ptr<ScreenshotModalRunner> runner;
    const QString folder = qEnvironmentVariable("ZEBLO_SCREENSHOTS_DIR");
    // A repeated call keeps the first runner, and with it the file numbering and the pointer given
    // to setModalRunner.
    if (folder.isEmpty() || runner)
        return;
    runner = std::make_unique<ScreenshotModalRunner>(folder);
    widgets::setModalRunner(runner.get());
}

} // namespace module
