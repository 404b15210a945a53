/*
 * Drives a window's life from creation to its modal result, running the bound handlers at fixed
 * points. ShowModal goes through creation, showing and closing, and modalResult_ carries the
 * answer between them. Close requests, Escape aside, meet in closeEvent, where OnClose may refuse.
 * Key presses are caught by a filter on the application, so the window sees them before the
 * focused control. Pending edits are written through the control's ControlEvents, and errors from
 * that reach the caller.
 */
#include "widgets/Form.h"

#include "widgets/HandlerGuard.h"
#include "widgets/ModalRunner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

namespace widgets {

Form::Form(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    qApp->installEventFilter(this);
}

Form::~Form()
{
    qApp->removeEventFilter(this);
}

void Form::AfterConstruction()
{
    if (created_)
        return;
    // Set before the handler runs, so an OnCreate that shows the window does not start itself
    // again.
    created_ = true;
    if (OnCreate)
        runGuarded([this] { OnCreate(this); });
}

int Form::ShowModal()
{
    AfterConstruction();
    // Cleared after OnCreate and before the run, so neither a result set there nor one from an
    // earlier showing is returned.
    modalResult_ = mrNone;
    execModal(*this);
    if (modalResult_ == mrNone)
        modalResult_ = mrCancel;
    return modalResult_;
}

void Form::setModalResult(int result)
{
    modalResult_ = result;
    // Closing goes through closeEvent; if OnClose refuses, the result just stored goes back to
    // mrNone.
    if (result != mrNone && isVisible())
        Close();
}

bool Form::Close()
{
    return close();
}

QWidget* Form::focusedControl() const
{
    QWidget* w = QApplication::focusWidget();
    if (!w || (w != this && !isAncestorOf(w)))
        return nullptr;
    // The focus may sit on an inner widget of a control; the control's own widget is what callers
    // get.
    if (ControlEvents* c = controlEventsOf(w, const_cast<Form*>(this)))
        return c->widget();
    return w == this ? nullptr : w;
}

void Form::selectNextControl()
{
    focusNextChild();
}

void Form::TakePendingValue()
{
    QWidget* w = QApplication::focusWidget();
    if (!w || (w != this && !isAncestorOf(w)))
        return;
    if (ControlEvents* control = controlEventsOf(w, this))
        control->commitPending();
}

void Form::RemoveFocus()
{
    QWidget* w = QApplication::focusWidget();
    if (!w || (w != this && !isAncestorOf(w)))
        return;
    ControlEvents* control = controlEventsOf(w, this);
    if (control)
        control->commitPending();
    // Writing may have closed a cell editor: take the focus from whatever holds it now.
    w = QApplication::focusWidget();
    // The control found before the write still gets its OnExit below, even if the focus has moved
    // since. The exit handler is suppressed while the focus is cleared, so it runs once, called
    // directly, and its errors reach the caller instead of a message box.
    if (w && (w == this || isAncestorOf(w))) {
        const ExitHandlersSuppressed quiet;
        w->clearFocus();
    }
    if (control && control->OnExit)
        control->OnExit(control->widget());
}

bool Form::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && OnActivate)
        runGuarded([this] { OnActivate(this); });
    return QDialog::event(event);
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    // The application filter also sees events of objects that are not widgets, such as native
    // windows, so the type is checked before the cast below.
    if (event->type() != QEvent::KeyPress || !KeyPreview || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto* w = static_cast<QWidget*>(watched);
    // A key is previewed once, on its way to the focused control (not again as it travels up
    // to the parents), and only for controls of this window.
    QWidget* focus = QApplication::focusWidget();
    if ((focus && w != focus) || (!focus && w != this) || (w != this && !isAncestorOf(w)))
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    ControlEvents::markKeyDownRun(nullptr);
    if (ControlEvents* control = controlEventsOf(w, this)) {
        // A false result ends the key here: neither OnKeyPress nor the control receives it.
        if (!control->runKeyDown(key))
            return true;
        ControlEvents::markKeyDownRun(control);
    }
    QChar ch;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        ch = u'\r';
    else if (!key->text().isEmpty())
        ch = key->text().at(0);
    // Keys without text, such as arrows and function keys, have no character and skip OnKeyPress.
    if (ch.isNull() || !OnKeyPress)
        return QDialog::eventFilter(watched, event);
    runGuarded([&] { OnKeyPress(w, ch); });
    // Only an emptied character stops the key; otherwise the original event goes on to the control
    // unchanged.
    if (!ch.isNull())
        return false;
    ControlEvents::markKeyDownRun(nullptr);
    return true;  // swallowed
}

void Form::showEvent(QShowEvent* event)
{
    // Runs before sizing, so controls that OnCreate adds count in adjustSize.
    AfterConstruction();
    if (!centred_) {
        centred_ = true;
        // A size set explicitly is kept; otherwise the window shrinks or grows to its contents.
        // The border is fixed only after that.
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
        if (fixedBorder)
            setFixedSize(size());
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect area = screen->availableGeometry();
            // A 400x300 window on a free area of 1920x1040 at 0,0 moves to (959,519) - (199,149) =
            // (760,370).
            move(area.center() - rect().center());
        }
    }
    // The focused control always shows its focus mark (a radio group or a check box too,
    // not only once the user has pressed Tab): a Space must never change a choice unseen.
    setAttribute(Qt::WA_KeyboardFocusChange);
    QDialog::showEvent(event);
    if (ActiveControl && ActiveControl->isEnabled() && ActiveControl->isVisibleTo(this))
        ActiveControl->setFocus(Qt::OtherFocusReason);
    // Last, so the handler can move the focus away from ActiveControl.
    if (OnShow)
        runGuarded([this] { OnShow(this); });
}

void Form::closeEvent(QCloseEvent* event)
{
    CloseAction action = CloseAction::caHide;
    // A close handler that fails counts as a refusal, and the window stays open.
    if (OnClose && !runGuarded([&] { OnClose(this, action); }))
        action = CloseAction::caNone;
    if (action == CloseAction::caNone) {
        event->ignore();
        modalResult_ = mrNone;
        return;
    }
    if (modalResult_ == mrNone)
        modalResult_ = mrCancel;
    // QDialog::closeEvent calls reject() on a visible dialog; the flag lets that call finish the
    // dialog instead of asking to close again.
    closing_ = true;
    QDialog::closeEvent(event);
    closing_ = false;
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // Escape does not close the suite's windows; Enter does not press a default button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form::reject()
{
    if (closing_)
        QDialog::reject();
    else
        close();
}

} // namespace widgets
