#pragma once

#include "widgets/Controls.h"
#include "widgets/Messages.h"

#include <QDialog>

namespace widgets {

// What closing a window does, as the close handler decides.
enum class CloseAction { caNone, caHide, caFree, caMinimize };

using CloseEvent = std::function<void(QObject* sender, CloseAction& action)>;

// A window of the suite: a dialog that can be shown modally through the modal runner,
// with the handlers a screen binds (OnCreate, OnShow, OnActivate, OnClose, OnKeyPress), all
// run through the handler guard. With KeyPreview the window sees every key before the
// focused control, in the suite's order: the control's OnKeyDown, the window's OnKeyPress
// (Key is the character, '\r' for Enter; QChar() swallows it), then the control. Its border is fixed and it is centred on the screen when first shown.
// It can be rendered without being shown (QWidget::grab).
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    NotifyEvent OnCreate;
    NotifyEvent OnShow;
    NotifyEvent OnActivate;
    CloseEvent OnClose;
    KeyPressEvent OnKeyPress;

    bool KeyPreview = true;
    bool fixedBorder = true;
    // The designed active control: focused when the window is shown.
    QWidget* ActiveControl = nullptr;

    void setCaption(const QString& caption) { setWindowTitle(caption); }
    QString caption() const { return windowTitle(); }

    // Runs OnCreate once, after the derived constructors; showing the window does it too.
    void AfterConstruction();

    // Shows the window modally; returns the modal result (mrCancel when simply closed).
    int ShowModal();
    int modalResult() const { return modalResult_; }
    // A non-zero result closes a modal window (through the close handler).
    void setModalResult(int result);
    // Asks the window to close: the close handler may keep it open. True when it closed.
    bool Close();

    // The control that holds the focus in this window (a grid holding its cell editor
    // counts as the grid); null when no control of the window has the focus.
    QWidget* focusedControl() const;
    // Focuses the next control in tab order, as Tab does.
    void selectNextControl();
    // Hands the value still being edited in the focused control (the text of an edit with the
    // focus, a grid's open cell editor or drop-down) to its record, leaving the focus and the
    // exit handler alone: what is checked next is what the user sees. Raises when the record
    // refuses the value.
    void TakePendingValue();
    // Takes the focus away from the focused control: it writes its pending text and runs
    // its exit handler; errors of either are raised to the caller (the focus is then gone).
    void RemoveFocus();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    bool created_ = false;
    bool centred_ = false;
    bool closing_ = false;
    int modalResult_ = mrNone;
};

} // namespace widgets
