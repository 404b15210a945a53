/*
 * Implements the text controls of a form: line edits with masks and limits, their field-bound
 * kinds, memos and a field label. In the bound editors a data change reported by the FieldLink
 * runs reload(), which shows the field's value, while typing sets modified_. commitPending() later
 * writes the typed text into the field, or on a refusal reloads the stored value and rethrows.
 * loading_ is set while code fills the control, so that this isn't taken for typing. The time and
 * spin edits keep this flow and change how text is converted or stepped.
 */
#include "widgets/Edits.h"

#include "data/DataSet.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "data/FormatSettings.h"
#include "widgets/FieldText.h"
#include "widgets/HandlerGuard.h"
#include "widgets/Messages.h"

#include <QAction>
#include <QKeyEvent>
#include <QStyle>
#include <QTextEdit>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace widgets {

// ---------------------------------------------------------------- Edit

// Refuses any change (typing, pasting, dropping) that would make the text longer than the
// edit's limit: the line edit then keeps the text it had. A text the program puts in is not
// refused here.
class LengthLimit : public QValidator {
public:
    explicit LengthLimit(Edit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int&) const override
    {
        // The input is the whole text as it would be after the change. With a limit of 10, an
        // 11-character text is Invalid and QLineEdit undoes the change. A masked edit is exempt,
        // as its mask already fixes the length.
        const int limit = edit_->maxLength();
        if (limit <= 0 || !edit_->editMask().isEmpty() || input.size() <= limit)
            return Acceptable;
        if (edit_->hasFocus())
            edit_->refuseTooLong(int(input.size()));
        return Invalid;
    }

private:
    Edit* edit_;
};

Edit::Edit(QWidget* parent, const QString& name) : QLineEdit(parent)
{
    setObjectName(name);
    setValidator(new LengthLimit(this));
    // setText() emits textChanged but not textEdited, so replacing the text here doesn't call this
    // handler again. It does move the cursor to the end, which would disturb typing in the middle
    // of a word, hence the restored position.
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
    // DBEdit::reload() applies the mask on each refresh; an unchanged one is not parsed and
    // installed again.
    if (mask == mask_.source())
        return;
    mask_ = EditMask(mask);
    setInputMask(mask_.qtInputMask());
}

void Edit::setMaxLength(int length)
{
    ownLength_ = std::max(0, length);
}

int Edit::maxLength() const
{
    // Zero means no limit, so the smaller value counts only when both are set: 60 and 40 give 40,
    // while 0 and 40 must also give 40, not 0.
    if (ownLength_ > 0 && columnLength_ > 0)
        return std::min(ownLength_, columnLength_);
    return std::max(ownLength_, columnLength_);
}

QString Edit::refusalCaption(const QString& fallback) const
{
    const QString caption = captionOf(this);
    return caption.isEmpty() ? fallback : caption;
}

void Edit::refuseTooLong(int length)
{
    // Shown once the line edit has put its text back, after the key or paste that caused it.
    if (tooLongShowing_)
        return;
    // Further refusals are ignored until the message is closed, so a held key doesn't queue one
    // message per repeat.
    tooLongShowing_ = true;
    const QString text = tooLongMessage(refusalCaption(), maxLength(), length);
    // The edit may be destroyed while the message is up; the pointer then turns null and the flag
    // is left alone.
    QPointer<Edit> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, text] {
            MessageDlg(text, MsgType::Error, mbOK);
            if (self)
                self->tooLongShowing_ = false;
        },
        Qt::QueuedConnection);
}

void Edit::checkNumber(const QString& typed) const
{
    checkTypedNumber(typed, refusalCaption(objectName()), numberRule_);
}

void Edit::commitPending()
{
    checkNumber(valueText());
}

QString Edit::valueText() const
{
    // displayText() keeps the blanks of unfilled positions. text() drops them, which would shift
    // the indexes the mask uses to find its literals.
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
    // handleKey() can stop the key by returning false or supply another event in its place. The
    // pointer owns that substitute, which must live until the base class has handled it.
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
    // The reload works out the effective read-only state, and also drops text typed but not yet
    // written.
    reload();
}

void DBEdit::applyMask()
{
    data::Field* f = field();
    const QString mask = !ownMask_.isEmpty() ? ownMask_ : (f ? f->editMask() : QString());
    // The qualified call matters: DBEdit's own setEditMask() would store the field's mask as the
    // edit's own and call back into this method.
    Edit::setEditMask(mask);
}

void DBEdit::reload()
{
    loading_ = true;
    data::Field* f = field();
    // The mask comes before the text, because the text is laid out for the mask in force.
    applyMask();
    if (!f) {
        setText(QString());
    } else {
        const data::Value v = f->value();
        if (hasFocus())
            setValueText(textOf(*f, v, true));
        else
            setText(editMask().isEmpty() ? textOf(*f, v, false) : editMask().editText(textOf(*f, v, true)));
        // Only an unmasked text column limits the typed length; for other types the field's size
        // is not used and 0 lifts the limit.
        setColumnLength(f->size() > 0 && editMask().isEmpty() && f->dataType() == data::FieldType::Text ? f->size() : 0);
    }
    // Calling DBEdit::setReadOnly() here would reload again without end.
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
    // Taken before link_->edit(), because starting the edit can reload this control and replace
    // the typed text. OnValidate may still change this copy, and the changed copy is what gets
    // written.
    QString typed = valueText();
    try {
        checkNumber(typed);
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
        // After a refusal the stored value is shown again, selected for retyping, and the
        // exception goes on to tell the caller that nothing was committed.
        reload();
        if (hasFocus())
            selectAll();
        throw;
    }
    modified_ = false;
}

void DBEdit::focusInEvent(QFocusEvent* event)
{
    // The edit text replaces the display text before the base class handles the focus, since
    // QLineEdit selects everything on Tab and a later setText() would lose that selection. Typed
    // text still waiting to be written is left as it is.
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
    // Back to the display format, unless typed text is still unwritten or the focus has returned
    // to the edit.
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

void DBEdit::setTypedText(const QString& text)
{
    // setText() doesn't emit textEdited, so modified_ is set by hand; OnChange is not raised on
    // this path.
    setText(text);
    if (!loading_)
        modified_ = true;
}

// ---------------------------------------------------------------- DBTimeEdit

DBTimeEdit::DBTimeEdit(QWidget* parent, const QString& name) : DBEdit(parent, name)
{
    // Set as the edit's own mask, it takes precedence over the field's. The first hour digit is
    // optional and the colon is part of the value, so "_8:30" is read as "8:30".
    setEditMask(QStringLiteral("!90:00;1;_"));
}

QString DBTimeEdit::textOf(const data::Field& field, const data::Value& value, bool) const
{
    if (field.dataType() == data::FieldType::Text || field.dataType() == data::FieldType::Memo)
        return value.isNull() ? QString() : value.toText();
    return timeOfDayText(value);
}

void DBTimeEdit::writeText(data::Field& field, const QString& typed)
{
    const std::optional<int> minutes = typedTimeOfDay(typed, refusalCaption(field.displayLabel()));
    if (!minutes) {
        field.clear();
        return;
    }
    // Text fields get the time formatted anew from the parsed minutes, not the characters as
    // typed.
    if (field.dataType() == data::FieldType::Text || field.dataType() == data::FieldType::Memo)
        field.setAsString(timeOfDayText(*minutes));
    else if (field.dataType() == data::FieldType::DateTime)
        field.setValue(data::Value::dateTime(fractionOfDay(*minutes)));
    else
        field.setValue(data::Value(fractionOfDay(*minutes)));
}

// ---------------------------------------------------------------- DBSpinEdit

DBSpinEdit::DBSpinEdit(QWidget* parent, const QString& name) : DBEdit(parent, name)
{
    setAlignment(Qt::AlignRight);
    setNumberRule({.wholeNumber = true});
    const auto button = [this](const char* actionName, QStyle::StandardPixmap icon, int delta) {
        auto* a = new QAction(style()->standardIcon(icon), QString(), this);
        a->setObjectName(objectName() + QString::fromLatin1(actionName));
        connect(a, &QAction::triggered, this, [this, delta] { runGuarded([&] { step(delta); }); });
        addAction(a, QLineEdit::TrailingPosition);
    };
    // A trailing action goes to the left of those before it: up, then down.
    button("_Menos", QStyle::SP_ArrowDown, -1);
    button("_Mais", QStyle::SP_ArrowUp, 1);
}

void DBSpinEdit::setRange(std::optional<double> minimum, std::optional<double> maximum)
{
    // Replaces the whole rule, so wholeNumber has to be given again. A missing bound leaves that
    // side open.
    setNumberRule({.wholeNumber = true, .minimum = minimum, .maximum = maximum});
}

void DBSpinEdit::step(int delta)
{
    // QLineEdit's flag is the effective state, including a missing or read-only field;
    // DBEdit::isReadOnly() tells only what was set on the edit.
    if (QLineEdit::isReadOnly() || !isEnabled())
        return;
    double value = 0;
    bool number = data::textToFloat(valueText().trimmed(), value);
    // With a range of 1 to 31 and nothing typed, Up starts from 0 and Down from 2, so both arrive
    // at 1.
    if (!number)
        value = numberRule().minimum.value_or(0) - delta;  // from nothing typed, the first step is the least value
    // Rounding down first makes the result whole: 2.5 steps up to 3. The range is applied
    // afterwards, so 31 stays 31 when that is the maximum.
    value = std::floor(value) + delta;
    if (numberRule().minimum)
        value = std::max(value, *numberRule().minimum);
    if (numberRule().maximum)
        value = std::min(value, *numberRule().maximum);
    setTypedText(QString::number(static_cast<long long>(value)));
}

void DBSpinEdit::keyPressEvent(QKeyEvent* event)
{
    // Plain arrows are used up here and don't reach handleKey(); with a modifier such as Ctrl they
    // take the usual path.
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && event->modifiers() == Qt::NoModifier) {
        step(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    DBEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------- Memo

Memo::Memo(QWidget* parent, const QString& name) : QPlainTextEdit(parent)
{
    setObjectName(name);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires when code sets the text, so OnChange is limited to the time the
        // box has the focus.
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
        // Unlike textEdited, textChanged fires for setPlainText() too. Without this check every
        // reload would mark the memo as modified.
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
    // Nothing is written back from a label, so the link has no onUpdateRecord handler.
    setText(f ? displayTextOf(*f, f->value()) : QString());
}

bool isMultiLineTextBox(const QWidget* widget)
{
    // QTextEdit and QPlainTextEdit are unrelated classes, so both are tested; a null widget gives
    // false.
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

} // namespace widgets
