#pragma once

#include "data/DataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QFocusEvent;
class QKeyEvent;
class QWidget;

namespace widgets {

// A handler with its sender, as the screens write them (B_GravaClick(Sender), DBEdit12Exit(Sender)).
using NotifyEvent = std::function<void(QObject* sender)>;
// Key pressed: Key is the suite's virtual key code (13 Enter, 9 Tab, 114 F3...); setting it
// to 0 swallows the key.
using KeyEvent = std::function<void(QObject* sender, int& Key, Qt::KeyboardModifiers Shift)>;
// Character typed: setting Key to QChar() swallows it, another character replaces it.
using KeyPressEvent = std::function<void(QObject* sender, QChar& Key)>;

// The suite's virtual key code of a key (F1 112 ... F12 123, Enter 13, Tab 9, Escape 27,
// Insert 45, Delete 46, arrows 37-40, letters and digits their capital ASCII code); 0 for
// keys without one.
int virtualKeyOf(const QKeyEvent* event);

// The events every focusable control of the toolkit offers, and the hand-over of text typed
// but not yet written into the record. Controls run OnEnter and OnExit through the handler
// guard when the user moves the focus; when OnExit (or writing the text) fails, the focus
// goes back into the control.
class ControlEvents {
public:
    virtual ~ControlEvents() = default;

    NotifyEvent OnEnter;
    NotifyEvent OnExit;
    KeyEvent OnKeyDown;
    KeyPressEvent OnKeyPress;

    // Writes text typed but not yet handed to the record; raises the error when the record
    // refuses it (the control then shows the stored value again).
    virtual void commitPending() {}
    // A data-bound one-line edit.
    virtual bool isDataBoundEdit() const { return false; }
    virtual QWidget* widget() = 0;

    // Runs OnKeyDown for a key on its way to this control, once: a window that previews
    // keys runs it before its own key handling (the suite's order), the control's key
    // handling then skips it. Returns false when the handler swallowed the key.
    bool runKeyDown(QKeyEvent* event);
    // For the window's preview: OnKeyDown of the key being delivered has run (or, with
    // null, no control's has yet).
    static void markKeyDownRun(ControlEvents* control);

protected:
    void handleFocusIn(QFocusEvent* event);
    void handleFocusOut(QFocusEvent* event);
    // For the control's keyPressEvent: OnKeyDown (unless the window ran it) and OnKeyPress.
    // Returns false when the key is swallowed; a replaced character is put into `replaced`.
    bool handleKey(QKeyEvent* event, std::unique_ptr<QKeyEvent>& replaced);
};

// Marks a cell editor of a grid: the grid, not the editor, is the control that holds the
// focus (for exit handlers, pending text and key handlers).
void markCellEditor(QWidget* editor);

// The control of the toolkit that holds (or contains) the widget: the widget itself or its
// nearest ancestor below `window` that has control events; null when there is none.
ControlEvents* controlEventsOf(QWidget* widget, QWidget* window = nullptr);

// While one of these lives, focus changes run no exit handlers and write no pending text:
// the code that moves the focus does that itself, in an order it controls.
class ExitHandlersSuppressed {
public:
    ExitHandlersSuppressed();
    ~ExitHandlersSuppressed();
    ExitHandlersSuppressed(const ExitHandlersSuppressed&) = delete;
    ExitHandlersSuppressed& operator=(const ExitHandlersSuppressed&) = delete;
    static bool active();
};

// Binds a control to one field of a data source by the field's name. The Field is resolved
// anew on every use: reopening a query recreates its fields.
class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QObject* owner);

    void setDataSource(data::DataSource* source);
    data::DataSource* dataSource() const { return source_; }
    void setFieldName(const QString& name);
    const QString& fieldName() const { return fieldName_; }

    data::DataSet* dataSet() const;
    // The field in the open dataset, null when closed or when it has no such field.
    data::Field* field() const;
    // The dataset is open, in a state that has a record, and the field can be written.
    bool canModify() const;
    // Puts an open dataset into edit state when it is browsing (typing starts an edit).
    void edit() const;

    // Reloads the control (the record, the field or the state changed).
    std::function<void()> onDataChange;
    // Writes the control's pending text (before a post); may raise.
    std::function<void()> onUpdateRecord;

private:
    QPointer<data::DataSource> source_;
    QString fieldName_;
    QMetaObject::Connection connections_[5];
};


} // namespace widgets
