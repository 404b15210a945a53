#pragma once

#include "data/Connection.h"
#include "data/Value.h"

#include <QString>
#include <vector>

// The sales parameters row (ZEBLO_VEN.PARAMETROS) as the module reads it: its columns, the
// description columns read beside them, the display formats and the values of a new row.
// The list form, the editor and the save checks all take the row's layout from here.
namespace parametros {

// How the module uses a column of the row.
enum class ColumnKind {
    Flag,       // 0 or 1; a check box stores 1 when checked
    TextFlag,   // a one-letter switch ("P" checked, "B" unchecked)
    Code,       // a number or short text from a fixed list of values
    TextCode,   // a short text with a fixed meaning (a species "NF", a series "1")
    Key,        // the key of a row of another table (see keyTarget)
    TimeOfDay,  // a fraction of a day (0.25 is 06:00)
    Date,
    DateTime,
    Number,
    Money,
    Text,
    LongText,
};

struct ParametrosColumn {
    const char* name;
    // The editor tab on which the column is edited; null for the columns without a control.
    const char* tab;
    ColumnKind kind;
    // For keys: TABLE.COLUMN of the row it points at (ZEBLO_FIN.INDICE.CODIGO_INDICE).
    const char* keyTarget;
    // The value the list reads in place of null (an SQL literal: 0, 'R'), or null when the
    // column is read as stored.
    const char* readNullAs;
    // The field type of a column read through NVL (the database gives such a column no type).
    data::FieldType nvlType;
};

// A read-only column computed or looked up for the row; never written back.
struct DescriptionColumn {
    const char* name;
    data::FieldType type;
    // Its value as an expression over the row P (a scalar subquery or a computed value).
    const char* expression;
};

// A value of a new row.
struct ColumnDefault {
    enum class Kind { Null, Integer, Float, Text };
    const char* name;
    Kind kind;
    long long integer;
    double number;
    const char* text;

    data::Value value() const;
};

struct DisplayFormat {
    const char* column;
    const char* format;
};

// A time of day of the row and the description column in which it is shown and typed as
// HH:MM (the first characters of ZEBLO.CONVERTE_NUMERO_EM_HORAS); the save turns the typed text
// back into the column.
struct TimeOfDayText {
    const char* column;
    const char* text;
};

// The 514 columns of the row, in the order the list reads them (CODIGO_EMPRESA first).
const std::vector<ParametrosColumn>& parametrosColumns();
// The 189 description columns.
const std::vector<DescriptionColumn>& descriptionColumns();
// The assignments of a new row, in the order they are made (279 columns; the later
// assignment of a column holds).
const std::vector<ColumnDefault>& newRecordDefaults();
// The display formats set each time the list is opened.
const std::vector<DisplayFormat>& displayFormats();
// The seven times of day shown as HH:MM texts.
const std::vector<TimeOfDayText>& timeOfDayTexts();

// Lookups by name (exact, upper case); null when the name is not a column of that kind.
const ParametrosColumn* findParametrosColumn(const QString& name);
const DescriptionColumn* findDescriptionColumn(const QString& name);
inline bool isDescriptionColumn(const QString& name) { return findDescriptionColumn(name) != nullptr; }

// The key of the row.
inline constexpr const char* kKeyColumn = "CODIGO_EMPRESA";

} // namespace parametros
