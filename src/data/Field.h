#pragma once

#include "data/Connection.h"
#include "data/Value.h"

#include <QString>
#include <functional>

namespace data {

class DataSet;

// Update flags of a field: written (in the generated INSERT and UPDATE), locating (in the
// WHERE clause that finds the stored row for UPDATE and DELETE) and key (part of the row's key).
enum UpdateFlag : unsigned {
    pfInUpdate = 1u << 0,
    pfInWhere = 1u << 1,
    pfInKey = 1u << 2,
};
using UpdateFlags = unsigned;
constexpr UpdateFlags pfAll = pfInUpdate | pfInWhere | pfInKey;

// One column of a dataset. Reads and writes the dataset's current record: in insert or
// edit state the record being edited, in browse state the current row.
class Field {
public:
    Field(DataSet& dataSet, int index, const QString& name, FieldType type, int size);
    // The field as the constructor makes it with this type and size, keeping its dataset,
    // place and name: every setting and handler back to its default. A query opened again on
    // the same columns makes its fields new this way.
    void redefine(FieldType type, int size);

    DataSet& dataSet() const { return *dataSet_; }
    int index() const { return index_; }
    const QString& fieldName() const { return name_; }
    FieldType dataType() const { return type_; }
    int size() const { return size_; }
    // The declared precision and scale of a number column (NUMBER(5,2): 5 and 2); 0 when the
    // column declares none. A value written must fit them, as the database would demand.
    int precision() const { return precision_; }
    int scale() const { return scale_; }
    void setPrecision(int precision, int scale)
    {
        precision_ = precision;
        scale_ = scale;
    }
    bool isBlob() const { return type_ == FieldType::Blob || type_ == FieldType::Memo; }
    bool isNumeric() const;

    // The base column written back for this field (defaults to the field name).
    QString origin() const { return origin_.isEmpty() ? name_ : origin_; }
    void setOrigin(const QString& column) { origin_ = column; }

    UpdateFlags providerFlags() const { return flags_; }
    void setProviderFlags(UpdateFlags flags) { flags_ = flags; }
    bool hasFlag(UpdateFlag flag) const { return (flags_ & flag) != 0; }

    bool required() const { return required_; }
    void setRequired(bool required) { required_ = required; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    QString displayLabel() const { return displayLabel_.isEmpty() ? name_ : displayLabel_; }
    void setDisplayLabel(const QString& label) { displayLabel_ = label; }
    // A number format such as "#,##0.00" or "00", or a date format such as "dd/mm/yyyy hh:nn".
    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }
    const QString& editMask() const { return editMask_; }
    void setEditMask(const QString& mask) { editMask_ = mask; }

    Value value() const;
    // The value as read from the database (null for a record being inserted).
    Value oldValue() const;
    bool isNull() const { return value().isNull(); }
    // Writes the current record; raises DataSetError outside insert and edit state.
    // The value is converted to the field's type (text "12,5" into a Float field...).
    void setValue(const Value& value);
    void clear() { setValue(Value()); }

    QString asString() const { return value().toText(); }
    std::int64_t asInteger() const { return value().toInt(); }
    double asFloat() const { return value().toDouble(); }
    double asDateTime() const { return value().toDateTime(); }
    // Text typed by the user: empty text gives null; numbers use the module's decimal
    // separator, dates "dd/mm/yyyy". Text that does not convert raises DataSetError with a
    // clear message and leaves the field as it was.
    void setAsString(const QString& text);
    void setAsInteger(std::int64_t v) { setValue(Value(v)); }
    void setAsFloat(double v) { setValue(Value(v)); }
    void setAsDateTime(double days) { setValue(Value::dateTime(days)); }

    // The value formatted with the display format (the plain text when there is none).
    QString displayText() const;

    // A large object whose content was written since the record was read or stored.
    bool blobModified() const;

    // Raised after a value was written into the field.
    std::function<void(Field&)> onChange;

    // Converts a value to this field's type; raises FieldValueError when it cannot.
    Value coerce(const Value& value) const;
    // Raises FieldValueError, saying the limit, when a value of the field's type does not fit
    // the column's length or precision.
    void checkFits(const Value& value) const;

private:
    // Each member below has its default in redefine() as well.
    DataSet* dataSet_;
    int index_;
    QString name_;
    FieldType type_;
    int size_;
    int precision_ = 0;
    int scale_ = 0;
    QString origin_;
    UpdateFlags flags_ = pfInUpdate | pfInWhere;
    bool required_ = false;
    bool readOnly_ = false;
    bool visible_ = true;
    QString displayLabel_;
    QString displayFormat_;
    QString editMask_;
};

// Delphi-style number formats: "0", "00", "#,##0.00", "0.####", sections split by ';'.
QString formatFloat(const QString& format, double value);
// Date formats with d, dd, m, mm, yy, yyyy, h, hh, n, nn, s, ss (mm after hh is minutes).
QString formatDateTime(const QString& format, double dayNumber);

} // namespace data
