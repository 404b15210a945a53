#include "widgets/Edits.h"

#include "data/DataSet.h"
#include "data/Field.h"
#include "widgets/FieldText.h"
#include "widgets/HandlerGuard.h"

#include <QKeyEvent>
#include <QTextEdit>

namespace widgets {

// ---------------------------------------------------------------- Edit

Edit::Edit(QWidget* parent, const QString& name) : QLineEdit(parent)
{
    setObjectName(name);
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (OnChange)
            runGuarded([this] { OnChange(this); });
    });
}

void Edit::setEditMask(const QString& mask)
{
    if (mask == mask_.source())
        return;
    mask_ = EditMask(mask);
    setInputMask(mask_.qtInputMask());
}

QString Edit::valueText() const
{
    return mask_.isEmpty() ? text() : mask_.valueText(displayText());
}

void Edit::setValueText(const QString& text)
{
    setText(mask_.editText(text));
}

void Edit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    handleFocusIn(event);
}

void Edit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    handleFocusOut(event);
}

void Edit::keyPressEvent(QKeyEvent* event)
{
    std::unique_ptr<QKeyEvent> replaced;
    if (handleKey(event, replaced))
        QLineEdit::keyPressEvent(replaced ? replaced.get() : event);
}

// ---------------------------------------------------------------- DBEdit

DBEdit::DBEdit(QWidget* parent, const QString& name) : Edit(parent, name), link_(new FieldLink(this))
{
    link_->onDataChange = [this] { reload(); };
    link_->onUpdateRecord = [this] { commitPending(); };
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!loading_)
            modified_ = true;
    });
}

void DBEdit::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    reload();
}

void DBEdit::applyMask()
{
    data::Field* f = field();
    const QString mask = !ownMask_.isEmpty() ? ownMask_ : (f ? f->editMask() : QString());
    Edit::setEditMask(mask);
}

void DBEdit::reload()
{
    loading_ = true;
    data::Field* f = field();
    applyMask();
    if (!f) {
        setText(QString());
    } else {
        const data::Value v = f->value();
        if (hasFocus())
            setValueText(editTextOf(*f, v));
        else
            setText(editMask().isEmpty() ? displayTextOf(*f, v) : editMask().editText(editTextOf(*f, v)));
        if (f->size() > 0 && editMask().isEmpty() && f->dataType() == data::FieldType::Text)
            setMaxLength(f->size());
    }
    QLineEdit::setReadOnly(readOnly_ || !f || f->readOnly());
    modified_ = false;
    loading_ = false;
}

void DBEdit::commitPending()
{
    if (!modified_)
        return;
    data::Field* f = field();
    if (!f)
        return;
    const QString typed = valueText();
    try {
        link_->edit();
        writeNamed(captionOf(this), [&] { f->setAsString(typed); });
    } catch (...) {
        reload();
        if (hasFocus())
            selectAll();
        throw;
    }
    modified_ = false;
}

void DBEdit::focusInEvent(QFocusEvent* event)
{
    if (!modified_) {
        loading_ = true;
        if (data::Field* f = field())
            setValueText(editTextOf(*f, f->value()));
        loading_ = false;
    }
    Edit::focusInEvent(event);
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    Edit::focusOutEvent(event);  // writes the text and runs the exit handler
    if (!modified_ && !hasFocus())
        reload();
}

// ---------------------------------------------------------------- Memo

Memo::Memo(QWidget* parent, const QString& name) : QPlainTextEdit(parent)
{
    setObjectName(name);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (OnChange && hasFocus())
            runGuarded([this] { OnChange(this); });
    });
}

void Memo::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    handleFocusIn(event);
}

void Memo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    handleFocusOut(event);
}

void Memo::keyPressEvent(QKeyEvent* event)
{
    std::unique_ptr<QKeyEvent> replaced;
    if (handleKey(event, replaced))
        QPlainTextEdit::keyPressEvent(replaced ? replaced.get() : event);
}

DBMemo::DBMemo(QWidget* parent, const QString& name) : Memo(parent, name), link_(new FieldLink(this))
{
    link_->onDataChange = [this] { reload(); };
    link_->onUpdateRecord = [this] { commitPending(); };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_)
            modified_ = true;
    });
}

void DBMemo::reload()
{
    loading_ = true;
    data::Field* f = field();
    setPlainText(f ? f->asString() : QString());
    setReadOnly(!f || f->readOnly());
    modified_ = false;
    loading_ = false;
}

void DBMemo::commitPending()
{
    if (!modified_)
        return;
    data::Field* f = field();
    if (!f)
        return;
    // Starting the edit reloads the controls of the record: keep what was typed first.
    const QString typed = toPlainText();
    try {
        link_->edit();
        writeNamed(captionOf(this), [&] { f->setAsString(typed); });
    } catch (...) {
        reload();
        throw;
    }
    modified_ = false;
}

// ---------------------------------------------------------------- DBText

DBText::DBText(QWidget* parent, const QString& name) : QLabel(parent), link_(new FieldLink(this))
{
    setObjectName(name);
    link_->onDataChange = [this] { reload(); };
}

void DBText::reload()
{
    data::Field* f = link_->field();
    setText(f ? displayTextOf(*f, f->value()) : QString());
}

bool isMultiLineTextBox(const QWidget* widget)
{
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

} // namespace widgets
