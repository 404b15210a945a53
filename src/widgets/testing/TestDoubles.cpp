/*
 * Plays back answers and scripts that a test queued beforehand, in place of real message boxes and
 * modal windows. Each double puts itself in as the current service when built and puts the earlier
 * one back when destroyed, so nested doubles must go in reverse order. Departures from the plan
 * are passed to one shared reporter, and the code under test still gets a result.
 */
#include "widgets/testing/TestDoubles.h"

#include <QApplication>
#include <QDialog>
#include <QtGlobal>

namespace widgets::testing {

std::function<void(const QString&)>& failureReporter()
{
    // Created on first use, so it is ready however early a double is built; callers replace it
    // through the returned reference.
    static std::function<void(const QString&)> reporter = [](const QString& what) {
        qWarning("%s", qPrintable(what));
    };
    return reporter;
}

void reportFailure(const QString& what)
{
    // An empty reporter mutes the reports; calling an empty std::function would throw.
    if (failureReporter())
        failureReporter()(what);
}

namespace {

QString typeName(MsgType type)
{
    switch (type) {
    case MsgType::Warning: return QStringLiteral("warning");
    case MsgType::Error: return QStringLiteral("error");
    case MsgType::Information: return QStringLiteral("information");
    case MsgType::Confirmation: return QStringLiteral("confirmation");
    case MsgType::Custom: return QStringLiteral("custom");
    }
    return {};
}

} // namespace

ScriptedMessages::ScriptedMessages() : previous_(setMessageService(this)) {}

ScriptedMessages::~ScriptedMessages()
{
    setMessageService(previous_);
    for (const Planned& p : planned_)
        reportFailure(QStringLiteral("Planned message never shown: \"%1\"").arg(p.text));
}

ScriptedMessages& ScriptedMessages::expect(const QString& text, int answer)
{
    planned_.push_back(Planned{false, MsgType::Information, text, answer});
    return *this;
}

ScriptedMessages& ScriptedMessages::expect(MsgType type, const QString& text, int answer)
{
    planned_.push_back(Planned{true, type, text, answer});
    return *this;
}

int ScriptedMessages::show(const Message& message)
{
    // Recorded before the plan is consulted, so shown() holds unplanned messages too.
    shown_.push_back(message);
    if (planned_.empty()) {
        reportFailure(QStringLiteral("Unplanned %1 message: \"%2\"").arg(typeName(message.type), message.text));
        // Without a plan the box is declined if it can be: Cancel first, then No, and OK only when
        // it has neither.
        if (message.buttons & mbCancel)
            return mrCancel;
        if (message.buttons & mbNo)
            return mrNo;
        return mrOk;
    }
    // The entry is used up even when it does not match, and its answer is still given.
    const Planned p = planned_.front();
    planned_.pop_front();
    if (!p.text.isEmpty() && p.text != message.text)
        reportFailure(QStringLiteral("Message \"%1\" shown where \"%2\" was planned").arg(message.text, p.text));
    if (p.checkType && p.type != message.type)
        reportFailure(QStringLiteral("Message \"%1\" shown as %2, planned as %3")
                          .arg(message.text, typeName(message.type), typeName(p.type)));
    return p.answer;
}

ScriptedModalRunner::ScriptedModalRunner() : previous_(setModalRunner(this)) {}

ScriptedModalRunner::~ScriptedModalRunner()
{
    setModalRunner(previous_);
    if (!scripts_.empty())
        reportFailure(QStringLiteral("%1 planned modal window(s) never shown").arg(scripts_.size()));
}

ScriptedModalRunner& ScriptedModalRunner::plan(Script script)
{
    scripts_.push_back(std::move(script));
    return *this;
}

int ScriptedModalRunner::run(QDialog& dialog)
{
    ++runs_;
    if (scripts_.empty()) {
        reportFailure(QStringLiteral("Unplanned modal window \"%1\" (%2)")
                          .arg(dialog.windowTitle(), dialog.objectName()));
        return 0;
    }
    // Taken off the queue before it runs: a script that opens another modal window makes run()
    // nest, and the inner call must find the next script.
    Script script = std::move(scripts_.front());
    scripts_.pop_front();
    // Clears the result of an earlier showing, so that a reused window cannot return it.
    dialog.setResult(0);
    dialog.show();
    dialog.activateWindow();
    // Let the window become the active one (its activation handler runs) before the script.
    for (int i = 0; i < 100 && !dialog.isActiveWindow(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents();
    if (script)
        script(dialog);
    // Written after the script, so with nested runs the outer window's outcome is the one that
    // remains.
    lastLeftOpen_ = dialog.isVisible();
    if (lastLeftOpen_)
        dialog.hide();  // no close event: the window's close handlers do not run again
    return dialog.result();
}

} // namespace widgets::testing
