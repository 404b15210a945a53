#include "widgets/Edits.h"

#include "data/DataSet.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "widgets/FieldText.h"
#include "widgets/HandlerGuard.h"

#include <QKeyEvent>
#include <QTextEdit>

#include <cmath>

namespace widgets {

// ---------------------------------------------------------------- Edit

Edit::Edit(QWidget* parent, const QString& name) : QLineEdit(parent)
{
    setObjectName(name);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (upperCase_ && typed != typed.toUpper()) {
            const int cursor = cursorPosition();
            setText(typed.toUpper());
            setCursorPosition(cursor);
        }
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
            setValueText(textOf(*f, v, true));
        else
            setText(editMask().isEmpty() ? textOf(*f, v, false) : editMask().editText(textOf(*f, v, true)));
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
    QString typed = valueText();
    try {
        if (OnValidate) {
            QString errorText;
            bool error = false;
            OnValidate(this, typed, errorText, error);
            if (error)
                throw data::DataSetError(errorText.isEmpty() ? QStringLiteral("Valor inválido") : errorText);
        }
        link_->edit();
        writeNamed(captionOf(this), [&] { writeText(*f, typed); });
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
            setValueText(textOf(*f, f->value(), true));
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

QString DBEdit::textOf(const data::Field& field, const data::Value& value, bool editing) const
{
    return editing ? editTextOf(field, value) : displayTextOf(field, value);
}

void DBEdit::writeText(data::Field& field, const QString& typed)
{
    field.setAsString(typed);
}

// ---------------------------------------------------------------- DBTimeEdit

DBTimeEdit::DBTimeEdit(QWidget* parent, const QString& name) : DBEdit(parent, name)
{
    setEditMask(QStringLiteral("!90:00;1;_"));
}

QString DBTimeEdit::textOf(const data::Field&, const data::Value& value, bool) const
{
    if (value.isNull())
        return {};
    const double days = value.toDouble();
    const int minutes = static_cast<int>(std::lround((days - std::floor(days)) * 1440.0)) % 1440;
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QChar(u'0')).arg(minutes % 60, 2, 10, QChar(u'0'));
}

void DBTimeEdit::writeText(data::Field& field, const QString& typed)
{
    QString text = typed.trimmed();
    if (text.isEmpty() || text == QStringLiteral(":")) {
        field.clear();
        return;
    }
    text.replace(editMask().blank(), u'0');
    text.replace(u' ', u'0');
    const QStringList parts = text.split(u':');
    bool okHour = false, okMinute = false;
    const int hour = parts.value(0).toInt(&okHour);
    const int minute = parts.size() == 2 ? parts.value(1).toInt(&okMinute) : -1;
    if (!okHour || !okMinute || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        throw data::DataSetError(QStringLiteral("'%1' não é uma hora válida (HH:MM)").arg(typed.trimmed()));
    field.setValue(data::Value::dateTime((hour * 60 + minute) / 1440.0));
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
