#pragma once

class QDialog;

namespace widgets {

// Runs modal windows. Production runs the window's own event loop; tests install a runner
// that runs the test's script while the window is shown (see testing/ScriptedModalRunner.h).
class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // Shows the window modally and returns its result when it has closed.
    virtual int run(QDialog& dialog) = 0;
};

ModalRunner& modalRunner();
// Installs a runner (nullptr: back to the event loop); returns the one that was in use.
ModalRunner* setModalRunner(ModalRunner* runner);

// Shows the window modally through the runner in use.
int execModal(QDialog& dialog);

class EventLoopModalRunner : public ModalRunner {
public:
    int run(QDialog& dialog) override;
};

} // namespace widgets
