#include "widgets/FieldText.h"

#include "data/DateTime.h"
#include "data/Field.h"

namespace widgets {

QString displayTextOf(const data::Field& field, const data::Value& value)
{
    if (value.isNull())
        return {};
    try {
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

} // namespace widgets
