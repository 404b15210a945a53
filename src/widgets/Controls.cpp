/*
 * Gives widgets their event handlers and their link to a data source. ControlEvents turns focus
 * and key events into calls of OnEnter, OnExit, OnKeyDown and OnKeyPress through the handler
 * guard, while FieldLink turns a source's signals into its onDataChange and onUpdateRecord
 * callbacks. Two unlocked globals steer the events and belong to the GUI thread: a count that
 * holds back enter and exit handling, and the control whose key-down handler the window has
 * already run.
 */
#include "widgets/Controls.h"

#include "data/DataSource.h"
#include "data/Field.h"
#include "widgets/HandlerGuard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace widgets {

namespace {
// A count rather than a flag, so that suppressions can nest: with two alive it is 2, and when the
// inner one ends it is 1 and still active.
int suppressed = 0;
}

ExitHandlersSuppressed::ExitHandlersSuppressed()
{
    ++suppressed;
}

ExitHandlersSuppressed::~ExitHandlersSuppressed()
{
    --suppressed;
}

bool ExitHandlersSuppressed::active()
{
    return suppressed > 0;
}

namespace {
const char* const CellEditorProperty = "zebloCellEditor";
// Set by markKeyDownRun and cleared by the first runKeyDown of that control.
ControlEvents* keyDownRunFor = nullptr;
} // namespace

// Marks the editor and the descendants it has now; children added afterwards are not marked.
void markCellEditor(QWidget* editor)
{
    editor->setProperty(CellEditorProperty, true);
    for (QWidget* child : editor->findChildren<QWidget*>())
        child->setProperty(CellEditorProperty, true);
}

// Walks up from `widget` and stops before `window`. Marked cell editors are passed over, so that a
// key typed in a grid cell is attributed to the control around it.
ControlEvents* controlEventsOf(QWidget* widget, QWidget* window)
{
    for (QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (w->property(CellEditorProperty).toBool())
            continue;
        if (auto* events = dynamic_cast<ControlEvents*>(w))
            return events;
        // Tested after the cast, so a top-level widget can still be the answer, but the walk never
        // goes on into the window that owns it.
        if (w->isWindow())
            break;
    }
    return nullptr;
}

namespace {

// Focus that moves between windows or into a popup is not the user leaving the control.
bool isWindowSwitch(const QFocusEvent* event)
{
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

} // namespace

void ControlEvents::handleFocusIn(QFocusEvent* event)
{
    if (isWindowSwitch(event) || ExitHandlersSuppressed::active() || !OnEnter)
        return;
    QWidget* self = widget();
    runGuarded([&] { OnEnter(self); });
}

// While suppressed, the pending commit is skipped along with OnExit.
void ControlEvents::handleFocusOut(QFocusEvent* event)
{
    if (isWindowSwitch(event) || ExitHandlersSuppressed::active())
        return;
    QWidget* self = widget();
    // Focus moving inside the control (a grid's cell editor, the button of a button edit)
    // does not leave it.
    QWidget* next = QApplication::focusWidget();
    if (next && next != self && self->isAncestorOf(next))
        return;
    // The commit comes first so that OnExit sees the stored value; if it throws, OnExit does not
    // run.
    const bool ok = runGuarded([&] {
        commitPending();
        if (OnExit)
            OnExit(self);
    });
    // A refused exit brings the focus back. The call is queued because the focus change is still
    // in progress, and the state is checked again later, as the control may be deleted, hidden or
    // disabled by then.
    if (!ok) {
        QPointer<QWidget> back(self);
        QMetaObject::invokeMethod(
            self,
            [back] {
                if (back && back->isVisible() && back->isEnabled())
                    back->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }
}

// Returns 0 for a key without a code here. Function keys count up from 112, so F5 gives 116.
int virtualKeyOf(const QKeyEvent* event)
{
    const int key = event->key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;  // the same codes as ASCII capitals and digits
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

void ControlEvents::markKeyDownRun(ControlEvents* control)
{
    keyDownRunFor = control;
}

// Returns whether the key goes on to the control. The handler swallows a key by setting it to 0.
bool ControlEvents::runKeyDown(QKeyEvent* event)
{
    if (keyDownRunFor == this) {
        keyDownRunFor = nullptr;
        return true;  // the window's preview ran it
    }
    if (!OnKeyDown)
        return true;
    int key = virtualKeyOf(event);
    if (key == 0)
        return true;
    QWidget* self = widget();
    runGuarded([&] { OnKeyDown(self, key, event->modifiers()); });
    return key != 0;
}

// Runs OnKeyDown, then OnKeyPress for keys that carry text. False means the key was consumed; on
// true, `replaced` holds the event to pass on if the handler changed the character.
bool ControlEvents::handleKey(QKeyEvent* event, std::unique_ptr<QKeyEvent>& replaced)
{
    if (!runKeyDown(event))
        return false;
    if (!OnKeyPress || event->text().isEmpty())
        return true;
    QChar ch = event->text().at(0);
    const QChar typed = ch;
    QWidget* self = widget();
    runGuarded([&] { OnKeyPress(self, ch); });
    // A handler cancels the character by setting it to null.
    if (ch.isNull())
        return false;
    // If "." was typed and the handler made it ",", the new event carries the text "," but keeps
    // the original key code.
    if (ch != typed)
        replaced = std::make_unique<QKeyEvent>(event->type(), event->key(), event->modifiers(), QString(ch));
    return true;
}

FieldLink::FieldLink(QObject* owner) : QObject(owner) {}

void FieldLink::setDataSource(data::DataSource* source)
{
    if (source_ == source)
        return;
    // The old connections must go first, or the control would keep reacting to the former source.
    for (auto& c : connections_)
        QObject::disconnect(c);
    source_ = source;
    if (source) {
        const auto reload = [this] {
            if (onDataChange)
                onDataChange();
        };
        connections_[0] = connect(source, &data::DataSource::dataSetChanged, this, reload);
        connections_[1] = connect(source, &data::DataSource::recordChanged, this, reload);
        connections_[2] = connect(source, &data::DataSource::stateChanged, this, reload);
        connections_[3] = connect(source, &data::DataSource::fieldChanged, this, [this](data::Field* f) {
            if (!f || f->fieldName().compare(fieldName_, Qt::CaseInsensitive) == 0)
                if (onDataChange)
                    onDataChange();
        });
        connections_[4] = connect(source, &data::DataSource::updateRecord, this, [this] {
            if (!onUpdateRecord)
                return;
            // An exception must not travel out through a Qt signal, so it is handed to the source
            // as a refusal.
            try {
                onUpdateRecord();
            } catch (...) {
                if (source_)
                    source_->refuseUpdate(std::current_exception());
            }
        });
    }
    // Also runs for a null source, so that the control can drop the old value.
    if (onDataChange)
        onDataChange();
}

// No reconnecting is needed: the fieldChanged slot reads the name when the signal arrives.
void FieldLink::setFieldName(const QString& name)
{
    fieldName_ = name;
    if (onDataChange)
        onDataChange();
}

data::DataSet* FieldLink::dataSet() const
{
    return source_ ? source_->dataSet() : nullptr;
}

// Looked up on each call rather than cached, so no field pointer is kept after the dataset closes.
// Null without a source, an open dataset or a field name.
data::Field* FieldLink::field() const
{
    data::DataSet* ds = dataSet();
    if (!ds || !ds->active() || fieldName_.isEmpty())
        return nullptr;
    return ds->findField(fieldName_);
}

bool FieldLink::canModify() const
{
    data::Field* f = field();
    return f && !f->readOnly();
}

// Does nothing when the dataset is closed or already being edited, so it can be called on each
// change.
void FieldLink::edit() const
{
    data::DataSet* ds = dataSet();
    if (ds && ds->active() && !ds->editing())
        ds->edit();
}

} // namespace widgets
