#pragma once

#include "widgets/ModalRunner.h"

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace module {

// Runs each modal window of the module by rendering it into a PNG file and closing it at
// once, for hosts that want pictures of the screens instead of a person at the keyboard.
// Files are numbered in the order the windows open: 01-<window name>.png...
class ScreenshotModalRunner : public widgets::ModalRunner {
public:
    explicit ScreenshotModalRunner(const QString& folder) : folder_(folder) {}
    int run(QDialog& dialog) override;
    // Renders any window into the folder under the given name.
    QString capture(QWidget& window, const QString& name);

private:
    QString folder_;
    int count_ = 0;
};

// What the runner does with a window after its first picture: a tour takes further pictures
// of it (capture(suffix) saves NN-<window>-<suffix>.png) and may open other windows, which the
// runner pictures in turn. Windows without a tour are pictured once.
using ScreenshotTour = std::function<void(QDialog& window, const std::function<void(const QString& suffix)>& capture)>;
void setScreenshotTour(const QString& windowName, ScreenshotTour tour);

// When the host asked for screenshots (ZEBLO_SCREENSHOTS_DIR), makes the module's modal
// windows go to files.
void installScreenshotRunnerFromEnvironment();

} // namespace module
