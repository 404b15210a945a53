#pragma once

#include "widgets/Messages.h"
#include "widgets/ModalRunner.h"

#include <QString>
#include <deque>
#include <functional>
#include <vector>

class QDialog;

// Test doubles of the message-box service and the modal runner. They install themselves
// for their lifetime and report surprises (a message or a window that the test did not
// plan for, a planned one that never came) through failureReporter(); a test program sets
// it to its framework's failure call (see GTestDoubles.h).
namespace widgets::testing {

std::function<void(const QString&)>& failureReporter();
void reportFailure(const QString& what);

// Records every message and gives the planned answers in order.
class ScriptedMessages : public MessageService {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    // Plans the next message: its text (compared when not empty) and the answer to give.
    ScriptedMessages& expect(const QString& text, int answer = mrOk);
    ScriptedMessages& expect(MsgType type, const QString& text, int answer = mrOk);

    const std::vector<Message>& shown() const { return shown_; }
    // Messages planned and not yet shown.
    int pending() const { return static_cast<int>(planned_.size()); }
    // Drops the plan without reporting it.
    void clear() { planned_.clear(); }

    int show(const Message& message) override;

private:
    struct Planned {
        bool checkType = false;
        MsgType type = MsgType::Information;
        QString text;
        int answer = mrOk;
    };
    std::deque<Planned> planned_;
    std::vector<Message> shown_;
    MessageService* previous_ = nullptr;
};

// Runs each modal window with the next planned script: the window is shown (not modally),
// the script runs (clicking, typing, closing...), then the window is hidden if still
// visible and its result is returned.
class ScriptedModalRunner : public ModalRunner {
public:
    using Script = std::function<void(QDialog&)>;

    ScriptedModalRunner();
    ~ScriptedModalRunner() override;
    ScriptedModalRunner(const ScriptedModalRunner&) = delete;
    ScriptedModalRunner& operator=(const ScriptedModalRunner&) = delete;

    ScriptedModalRunner& plan(Script script);
    int pending() const { return static_cast<int>(scripts_.size()); }
    int runs() const { return runs_; }
    // Whether the last window run was still visible when its script ended (it was hidden then).
    bool lastLeftOpen() const { return lastLeftOpen_; }

    int run(QDialog& dialog) override;

private:
    std::deque<Script> scripts_;
    ModalRunner* previous_ = nullptr;
    int runs_ = 0;
    bool lastLeftOpen_ = false;
};

} // namespace widgets::testing
