#pragma once

#include "widgets/Controls.h"
#include "widgets/EditMask.h"
#include "widgets/TypedValues.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace widgets {

// A one-line edit, optionally with an input mask in the suite's notation.
//
// What it takes: text typed or pasted that would make it longer than its limit is refused
// with a message that names the edit's caption (the text stays as it was; nothing is cut
// without a word); with a number rule, a text that is not a number the rule allows is refused
// as the edit is left, with the focus kept in it.
class Edit : public QLineEdit, public ControlEvents {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr, const QString& name = {});

    // The most characters the edit takes (0: no limit of its own). Hides QLineEdit's, which
    // cuts a longer paste silently.
    void setMaxLength(int length);
    // The limit in force: the edit's own or its column's length, the smaller (0: none).
    int maxLength() const;
    // Whole numbers only and a range, checked as the edit is left.
    void setNumberRule(const NumberRule& rule) { numberRule_ = rule; }
    const NumberRule& numberRule() const { return numberRule_; }
    // Checks the typed text against the number rule (a refusal raises, naming the caption).
    void checkNumber(const QString& typed) const;
    // An edit bound to no field checks its number rule as it is left.
    void commitPending() override;

    void setEditMask(const QString& mask);
    const EditMask& editMask() const { return mask_; }
    // The value typed: with a mask, the mask's stored text ("" when nothing was typed).
    QString valueText() const;
    // Shows a stored text (a masked edit puts the literals back when they are not stored).
    void setValueText(const QString& text);
    // Typed letters become capitals (an edit of names the database keeps in upper case).
    void setUpperCase(bool upper) { upperCase_ = upper; }
    bool upperCase() const { return upperCase_; }

    // Raised when the user changes the text.
    NotifyEvent OnChange;

    QWidget* widget() override { return this; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The length of the bound column (0: none), a limit beside the edit's own.
    void setColumnLength(int length) { columnLength_ = length; }
    // The name a refusal gives the edit: its caption, else `fallback`.
    QString refusalCaption(const QString& fallback = {}) const;

private:
    friend class LengthLimit;
    // Text longer than the limit was typed or pasted: tells the user once it has happened.
    void refuseTooLong(int length);

    EditMask mask_;
    bool upperCase_ = false;
    int ownLength_ = 0;
    int columnLength_ = 0;
    bool tooLongShowing_ = false;
    NumberRule numberRule_;
};

// A one-line edit bound to a field. Shows the field's display text, and while focused the
// text to edit; typed text is written when the edit is left or the record is posted. Text
// the field cannot take (a letter in a number, an impossible date) is refused with the
// field's message and the edit shows the stored value again. The mask is the edit's own or
// else the field's edit mask.
class DBEdit : public Edit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr, const QString& name = {});

    void setDataSource(data::DataSource* source) { link_->setDataSource(source); }
    data::DataSource* dataSource() const { return link_->dataSource(); }
    void setDataField(const QString& name) { link_->setFieldName(name); }
    const QString& dataField() const { return link_->fieldName(); }
    data::Field* field() const { return link_->field(); }

    // The edit's own mask; without one the field's edit mask applies.
    void setEditMask(const QString& mask)
    {
        ownMask_ = mask;
        applyMask();
    }
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    // Text typed and not yet written to the field.
    bool modified() const { return modified_; }

    void commitPending() override;
    bool isDataBoundEdit() const override { return true; }
    // Shows the field's value again, dropping typed text.
    void reload();

    // Checks the text typed before it is written: setting error refuses it with errorText
    // (the text may also be changed). The refusal keeps the focus in the edit.
    std::function<void(QObject* sender, QString& text, QString& errorText, bool& error)> OnValidate;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The text shown for a value (while editing, the text to edit), and how a typed text is
    // written into the field; an edit of another kind of value (a time of day) replaces them.
    virtual QString textOf(const data::Field& field, const data::Value& value, bool editing) const;
    virtual void writeText(data::Field& field, const QString& typed);
    // Puts text into the edit as if the user had typed it (written when the edit is left).
    void setTypedText(const QString& text);

private:
    void applyMask();
    FieldLink* link_;
    bool readOnly_ = false;
    bool modified_ = false;
    bool loading_ = false;
    QString ownMask_;
};

// A time of day typed as HH:MM ("!90:00;1;_"), by the one rule of typed times
// (typedTimeOfDay): hours from 00 to 23, minutes from 00 to 59, else refused naming the
// caption and nothing written. In a date-time or number field it shows the time of the stored
// value and writes the time on the day zero of the calendar (30/12/1899), so that stored
// times compare as times of day; in a text field (the HH:MM text of a stored time) it writes
// the time as "HH:MM". An empty edit writes null.
class DBTimeEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBTimeEdit(QWidget* parent = nullptr, const QString& name = {});

protected:
    QString textOf(const data::Field& field, const data::Value& value, bool editing) const override;
    void writeText(data::Field& field, const QString& typed) override;
};

// A whole number within a range (a day of the month: 1 to 31), typed or stepped with the
// arrow buttons beside it and the Up and Down keys. Text out of the range, or not a whole
// number, is refused as the edit is left, naming its caption.
class DBSpinEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBSpinEdit(QWidget* parent = nullptr, const QString& name = {});

    void setRange(std::optional<double> minimum, std::optional<double> maximum);
    // One step up (+1) or down (-1), kept within the range; starts an edit as typing does.
    void step(int delta);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A multi-line text box: Enter types a new line.
class Memo : public QPlainTextEdit, public ControlEvents {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr, const QString& name = {});
    NotifyEvent OnChange;
    QWidget* widget() override { return this; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// A multi-line text box bound to a (text or large-object) field; writes when left or posted.
class DBMemo : public Memo {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr, const QString& name = {});

    void setDataSource(data::DataSource* source) { link_->setDataSource(source); }
    void setDataField(const QString& name) { link_->setFieldName(name); }
    const QString& dataField() const { return link_->fieldName(); }
    data::Field* field() const { return link_->field(); }
    bool modified() const { return modified_; }

    void commitPending() override;
    void reload();

private:
    FieldLink* link_;
    bool modified_ = false;
    bool loading_ = false;
};

// Read-only text showing a field's display text.
class DBText : public QLabel {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr, const QString& name = {});
    void setDataSource(data::DataSource* source) { link_->setDataSource(source); }
    void setDataField(const QString& name) { link_->setFieldName(name); }
    const QString& dataField() const { return link_->fieldName(); }
    void reload();

private:
    FieldLink* link_;
};

// True for the multi-line text boxes, where Enter types a new line.
bool isMultiLineTextBox(const QWidget* widget);

} // namespace widgets
