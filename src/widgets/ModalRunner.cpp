/*
 * Sends modal dialogs through one replaceable runner, falling back to the dialog's own exec().
 */
#include "widgets/ModalRunner.h"

#include <QDialog>
#include <utility>

namespace widgets {

namespace {

ModalRunner*& installedRunner()
{
    static ModalRunner* runner = nullptr;
    return runner;
}

} // namespace

ModalRunner& modalRunner()
{
    static EventLoopModalRunner real;
    ModalRunner* installed = installedRunner();
    return installed ? *installed : real;
}

ModalRunner* setModalRunner(ModalRunner* runner)
{
    // The old runner is handed back so the caller can restore it; neither is deleted here.
    return std::exchange(installedRunner(), runner);
}

int execModal(QDialog& dialog)
{
    return modalRunner().run(dialog);
}

int EventLoopModalRunner::run(QDialog& dialog)
{
    return dialog.exec();
}

} // namespace widgets
