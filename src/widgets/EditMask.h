#pragma once

#include <QChar>
#include <QString>
#include <vector>

namespace widgets {

// An input mask in the suite's notation, "mask;save literals;blank" ("!90:00;1;_"):
// 0 digit required, 9 digit optional, # digit or sign optional, L/l letter, A/a letter or
// digit, C/c any character (capital: required), > upper case, < lower case, <> no case
// change, \ next character literal, ! optional characters first; anything else is a literal.
// It is turned into Qt's notation for QLineEdit and knows which positions are literals.
class EditMask {
public:
    EditMask() = default;
    explicit EditMask(const QString& mask);

    bool isEmpty() const { return qtMask_.isEmpty(); }
    const QString& source() const { return source_; }
    // For QLineEdit::setInputMask.
    const QString& qtInputMask() const { return qtMask_; }
    bool saveLiterals() const { return saveLiterals_; }
    QChar blank() const { return blank_; }

    // The text to store for the edit's displayed text: empty when nothing was typed,
    // without the literals when they are not saved, unfilled positions as blanks, trimmed.
    QString valueText(const QString& displayText) const;
    // The text to put into the edit for a stored text (literals put back when they are not stored).
    QString editText(const QString& stored) const;

private:
    QString source_;
    QString qtMask_;
    bool saveLiterals_ = true;
    QChar blank_ = u'_';
    std::vector<bool> literalAt_;  // per position of the displayed text
    QString literals_;             // the literal of each literal position, in order
};

} // namespace widgets
