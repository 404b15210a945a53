/*
 * Turns field values into the text controls show or edit, and finds the caption by which messages
 * name a control. captionOf() and asTheLineReads() call each other when a short caption needs the
 * one before it. writeNamed() puts such a caption into the error of a refused value.
 */
#include "widgets/FieldText.h"

#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "widgets/ControlFactory.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace widgets {

QString displayTextOf(const data::Field& field, const data::Value& value)
{
    if (value.isNull())
        return {};
    try {
        // A display format applies to dates and numbers only; for other types it is ignored and
        // the plain text is shown.
        if (!field.displayFormat().isEmpty()) {
            if (field.dataType() == data::FieldType::DateTime)
                return data::formatDateTime(field.displayFormat(), value.toDateTime());
            if (field.isNumeric())
                return data::formatFloat(field.displayFormat(), value.toDouble());
        }
        if (field.dataType() == data::FieldType::DateTime)
            return data::dateTimeToText(value.toDateTime());
        return value.toText();
    } catch (const std::exception&) {
        return value.debugString();  // a stored value the column's type cannot hold
    }
}

// Leaves the display format out, since its grouping or added symbols would otherwise end up in the
// text being edited.
QString editTextOf(const data::Field& field, const data::Value& value)
{
    if (value.isNull())
        return {};
    try {
        if (field.dataType() == data::FieldType::DateTime)
            return data::dateTimeToText(value.toDateTime());
        return value.toText();
    } catch (const std::exception&) {
        return value.debugString();
    }
}

namespace {

QString cleanCaption(QString text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // A single & marks the shortcut and goes, a double one stands for a real &: "&Nome:" gives
        // "Nome" and "P&&D" gives "P&D".
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                out += text[++i];
            continue;
        }
        out += text[i];
    }
    out = out.simplified();
    while (out.endsWith(u':'))
        out.chop(1);
    return out.trimmed();
}

int letters(const QString& text)
{
    int n = 0;
    for (QChar c : text)
        n += c.isLetter();
    return n;
}

// A caption that only joins a declared control to the one before it on its line ("a" in
// "Quantidade Sob Consulta [ ] a [ ]") names it as the line reads: "Quantidade Sob Consulta … a".
QString asTheLineReads(const QWidget* control, const QString& caption)
{
    const ControlDecl* decl = declarationOf(control);
    if (letters(caption) >= 2 || !decl || !decl->sameLine || !control->parentWidget())
        return caption;
    const QWidget* before = nullptr;
    // Children are kept in the order they were added, so the last declared widget met before the
    // control is its predecessor.
    for (const QObject* child : control->parentWidget()->children()) {
        if (child == control)
            break;
        if (const auto* w = qobject_cast<const QWidget*>(child); w && declarationOf(w))
            before = w;
    }
    // This may recurse along a row of short captions; it ends because each call looks only at
    // earlier siblings.
    const QString first = before ? captionOf(before) : QString();
    return first.isEmpty() ? caption : first + QStringLiteral(" … ") + caption;
}

} // namespace

QString captionOf(const QWidget* control)
{
    if (!control)
        return {};
    const QVariant own = control->property("caption");
    if (own.isValid() && !own.toString().isEmpty())
        return cleanCaption(own.toString());
    // The whole window is searched, as a label and its buddy need not share a parent.
    for (const QLabel* label : control->window()->findChildren<QLabel*>())
        if (label->buddy() == control && !label->text().isEmpty())
            return asTheLineReads(control, cleanCaption(label->text()));
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return cleanCaption(button->text());
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return cleanCaption(group->title());
    return {};
}

void writeNamed(const QString& caption, const std::function<void()>& write)
{
    try {
        write();
    } catch (const data::FieldValueError& error) {
        // Without a caption the original error goes on, still with the column's name. Exceptions
        // of other types are not caught here.
        if (caption.isEmpty())
            throw;
        throw error.relabelled(caption);
    }
}

} // namespace widgets
