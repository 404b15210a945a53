#pragma once

#include <QString>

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

} // namespace widgets
