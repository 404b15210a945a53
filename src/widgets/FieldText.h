#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace data {
class Field;
class Value;
} // namespace data

namespace widgets {

// The text a control shows for a value of a field: its display format applied, dates as
// "dd/mm/yyyy" (with the time when there is one).
QString displayTextOf(const data::Field& field, const data::Value& value);
// The text a control edits for a value: numbers with the decimal separator and no grouping,
// so that it reads back unchanged.
QString editTextOf(const data::Field& field, const data::Value& value);

// The caption the user sees for a control, without the "&" of its shortcut and a closing
// ":": the control's "caption" property when code gave one, else the text of the label that
// names it (the label's buddy), else its own text (a check box) or title (a group box).
// Empty when nothing on the screen names it.
QString captionOf(const QWidget* control);

// Runs `write` (typed text going into a field); a value the field refuses is reported with
// `caption` naming the field, when there is one, instead of the column's name.
void writeNamed(const QString& caption, const std::function<void()>& write);

} // namespace widgets
