/*
 * Makes a SQLite connection answer as an Oracle database would: SQL functions, PL/SQL loops and
 * branches, sequences, roles, logins and error texts. Installing a Dialect sets hooks on the
 * connection; one translates a text before it runs, one registers the functions on an open handle,
 * one rewrites SQLite's messages as ORA- errors. When a statement calls a registered function, its
 * arguments become Values, a builtin, a routine or a connection-bound function computes on them,
 * and the result or the exception goes back to SQLite. The functions share the dialect's session
 * (user, enabled roles, last sequence numbers), which a new handle or a login starts afresh.
 * Routines have to be added before the handle is initialized, for that is when their names are
 * registered.
 */
#include "data/sqlite/OracleDialect.h"

#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/sqlite/OracleFormat.h"
#include "data/sqlite/OracleRaw.h"
#include "data/sqlite/SqliteConnection.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace data::oracle {

namespace {

// Declared as never returning, so a caller can use it as a guard and go on to index its arguments
// right after the test.
[[noreturn]] void wrongArguments(const QString& name)
{
    throw DatabaseError(QStringLiteral("ORA-00909: número inválido de argumentos em %1").arg(name));
}

// Oracle's implicit conversions between numbers and text.
QString asText(const Value& v)
{
    // A null becomes an empty text, which textResult turns back into null. A date is written as
    // its plain number, because no format is known here; TO_CHAR with a format is the way to a
    // readable date.
    switch (v.type()) {
    case ValueType::Null: return {};
    case ValueType::Integer: return QString::number(v.toInt());
    case ValueType::Float:
    case ValueType::DateTime: return numberToText(v.toDouble());
    case ValueType::Text: return v.toText();
    case ValueType::Blob: return QString::fromUtf8(v.toBlob());
    }
    return {};
}

double asNumber(const Value& v)
{
    // Null and blob fall through to the error, so a function that lets a null argument give a null
    // result has to test for it before calling this.
    switch (v.type()) {
    case ValueType::Integer:
    case ValueType::Float:
    case ValueType::DateTime: return v.toDouble();
    case ValueType::Text: return textToNumber(v.toText());
    default: break;
    }
    throw DatabaseError(QStringLiteral("ORA-01722: número inválido"));
}

// A numeric argument that counts or positions (a length, a position, a number of months):
// truncated to a whole number, with magnitudes no text or date can reach held at +-1e15.
long long wholeArgument(const Value& v)
{
    // Truncation goes towards zero: 2.9 counts as 2 and -2.9 as -2.
    const double d = std::trunc(asNumber(v));
    // Has to come before the clamp: a NaN passes through clamp unchanged, and converting it to an
    // integer is undefined behaviour.
    if (std::isnan(d))
        throw DatabaseError(QStringLiteral("ORA-01722: número inválido"));
    // The bound makes the conversion defined for huge values and leaves room for sums such as n +
    // pos + 1 in SUBSTR, which cannot overflow a long long.
    return static_cast<long long>(std::clamp(d, -1e15, 1e15));
}

bool anyNull(const std::vector<Value>& args)
{
    for (const Value& v : args)
        if (v.isNull())
            return true;
    return false;
}

// Oracle has no empty text, so a text function whose result is empty gives null. The text
// functions below end here for that reason.
Value textResult(const QString& text)
{
    return text.isEmpty() ? Value() : Value(text);
}

Value numberResult(double v)
{
    // Below 9e15 a double still holds whole numbers exactly (the limit is 2^53, about 9.007e15),
    // so 3.0 goes back as the integer 3 while 2.5 stays a float. An infinity fails the second test
    // and a NaN the first, so neither reaches the cast.
    if (v == std::floor(v) && std::fabs(v) < 9e15)
        return Value(static_cast<std::int64_t>(v));
    return Value(v);
}

// Equality as DECODE sees it: a null matches a null; numbers compare as numbers.
bool decodeEquals(const Value& a, const Value& b)
{
    // Settled before the number branch, where a null would make asNumber raise an error.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // One number is enough to compare as numbers: 5 against the text '5' is equal.
    if (a.isNumber() || b.isNumber()) {
        try {
            return asNumber(a) == asNumber(b);
        } catch (const DatabaseError&) {
            // A text that is no number is simply different, so DECODE goes on to its next pair
            // instead of failing.
            return false;
        }
    }
    return asText(a) == asText(b);
}

// Returns -1, 0 or 1 for two numbers, otherwise the sign of a text comparison, so callers may rely
// on the sign alone. A number against a text is compared as text: 10 comes before '9', since '1'
// sorts before '9'. Nulls have to be excluded by the caller.
int compareValues(const Value& a, const Value& b)
{
    if (a.isNumber() && b.isNumber()) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(asText(a), asText(b));
}

using Args = std::vector<Value>;
using Fn = Value (*)(Dialect&, const Args&);

// Both bounds are inclusive. The builtins are registered for any number of arguments, so this is
// what keeps the indexing in the functions below within range.
void checkCount(const char* name, const Args& a, std::size_t min, std::size_t max)
{
    if (a.size() < min || a.size() > max)
        wrongArguments(QLatin1String(name));
}

// The chosen argument is returned as it came, without converting it to the type of the other.
Value fnNvl(Dialect&, const Args& a)
{
    checkCount("NVL", a, 2, 2);
    return a[0].isNull() ? a[1] : a[0];
}

Value fnNvl2(Dialect&, const Args& a)
{
    checkCount("NVL2", a, 3, 3);
    return a[0].isNull() ? a[2] : a[1];
}

Value fnDecode(Dialect&, const Args& a)
{
    if (a.size() < 3)
        wrongArguments(QStringLiteral("DECODE"));
    // i stands on a search value and i + 1 on its result. With DECODE(x, 1, 'a', 2, 'b', 'c')
    // there are six arguments, i goes 1, 3, 5 and stops at 5, which is the default 'c'. Without
    // the 'c' it stops at 5 with only five arguments, so there is no default and the result is
    // null.
    std::size_t i = 1;
    for (; i + 1 < a.size(); i += 2)
        if (decodeEquals(a[0], a[i]))
            return a[i + 1];
    return i < a.size() ? a[i] : Value();
}

Value fnConcat(Dialect&, const Args& a)
{
    // A null adds nothing instead of making the whole result null: 'A' || NULL is 'A'. Only when
    // nothing at all was added does textResult give null.
    QString out;
    for (const Value& v : a)
        out += asText(v);
    return textResult(out);
}

Value fnToChar(Dialect&, const Args& a)
{
    checkCount("TO_CHAR", a, 1, 3);
    if (a[0].isNull())
        return {};
    // A format that was given but is null makes the result null; that differs from a missing
    // format, which writes the value plainly.
    if (a.size() == 1 || a[1].isNull()) {
        if (a.size() > 1)
            return {};
        return textResult(asText(a[0]));
    }
    const QString format = asText(a[1]);
    if (a[0].type() == ValueType::Text && !isDateFormat(format))
        return textResult(formatNumber(textToNumber(a[0].toText()), format));
    const double v = asNumber(a[0]);
    // The format alone decides how the number is read: as a day number for a date format, as a
    // quantity otherwise.
    return textResult(isDateFormat(format) ? formatDate(v, format) : formatNumber(v, format));
}

Value fnToNumber(Dialect&, const Args& a)
{
    checkCount("TO_NUMBER", a, 1, 3);
    if (a[0].isNull())
        return {};
    return numberResult(asNumber(a[0]));
}

Value fnToDate(Dialect&, const Args& a)
{
    checkCount("TO_DATE", a, 1, 3);
    if (a[0].isNull())
        return {};
    // A number is taken as a day number already and passes through, whatever format comes with it.
    if (a[0].isNumber())
        return Value(a[0].toDouble());
    if (a.size() >= 2 && !a[1].isNull())
        return Value(parseDate(asText(a[0]), asText(a[1])));
    // Without a format, or with a null one, the longer pattern with a time is tried first and the
    // date alone second. Only the error of the second attempt reaches the caller.
    try {
        return Value(parseDate(asText(a[0]), QStringLiteral("DD/MM/YYYY HH24:MI:SS")));
    } catch (const DatabaseError&) {
        return Value(parseDate(asText(a[0]), QStringLiteral("DD/MM/YYYY")));
    }
}

Value fnTrunc(Dialect&, const Args& a)
{
    checkCount("TRUNC", a, 1, 2);
    if (a[0].isNull())
        return {};
    const double v = asNumber(a[0]);
    if (a.size() == 2) {
        if (a[1].isNull())
            return {};
        // The second argument has two meanings. A text that is not a whole number, such as 'MM',
        // is a date unit; a number, or a text of digits such as '2', is a count of decimals.
        if (a[1].type() == ValueType::Text && !QRegularExpression(QStringLiteral("^\\s*-?\\d+\\s*$")).match(a[1].toText()).hasMatch())
            return Value(truncDate(v, a[1].toText()));
        // A negative count truncates left of the decimal point: TRUNC(1234, -2) has scale 0.01, so
        // 12.34 becomes 12 and the result is 1200.
        const double scale = std::pow(10.0, std::trunc(asNumber(a[1])));
        // The small push away from zero makes up for binary rounding: 0.29 * 100 is
        // 28.999999999999996, which would truncate to 28 and give 0.28 instead of 0.29.
        return numberResult(std::trunc(v * scale + (v >= 0 ? 1e-9 : -1e-9)) / scale);
    }
    return numberResult(std::trunc(v));
}

Value fnSubstr(Dialect&, const Args& a)
{
    checkCount("SUBSTR", a, 2, 3);
    if (anyNull(a))
        return {};
    const QString s = asText(a[0]);
    // Positions count from 1, and a negative one counts from the end. For SUBSTR('ABCDE', -3, 2),
    // n is 5, pos becomes 5 - 3 + 1 = 3, three characters remain and the length cuts them to 'CD'.
    long long pos = wholeArgument(a[1]);
    const long long n = s.size();
    if (pos == 0)
        pos = 1;
    if (pos < 0)
        pos = n + pos + 1;
    // A position outside the text gives null, also a negative one that reaches before the start:
    // -6 in a text of five becomes 0 here.
    if (pos < 1 || pos > n)
        return {};
    long long len = n - pos + 1;
    if (a.size() == 3) {
        const long long l = wholeArgument(a[2]);
        if (l < 1)
            return {};
        // The requested length can be far larger than the text; holding it at what remains keeps
        // the result within the text.
        len = std::min(len, l);
    }
    return textResult(s.mid(pos - 1, len));
}

Value fnInstr(Dialect&, const Args& a)
{
    checkCount("INSTR", a, 2, 4);
    if (anyNull(a))
        return {};
    const QString s = asText(a[0]);
    const QString sub = asText(a[1]);
    const long long pos = a.size() > 2 ? wholeArgument(a[2]) : 1;
    const long long occurrence = a.size() > 3 ? wholeArgument(a[3]) : 1;
    // Tested before the position, so an occurrence below 1 is an error even where the position
    // alone would give 0.
    if (occurrence < 1)
        throw DatabaseError(QStringLiteral("ORA-01428: argumento '%1' está fora da faixa").arg(occurrence));
    // Besides giving 0 for a position outside the text, this bounds pos by the size of the text,
    // which the conversions to int below depend on.
    if (pos == 0 || pos > s.size() || pos < -static_cast<long long>(s.size()))
        return Value(0);
    long long found = 0;
    if (pos > 0) {
        int from = int(pos - 1);
        for (;;) {
            const int at = s.indexOf(sub, from);
            if (at < 0)
                return Value(0);
            if (++found == occurrence)
                return Value(at + 1);
            // Moves on by one character, not by the length of the match, so overlapping matches
            // count: INSTR('AAAA', 'AA', 1, 2) finds index 0, then index 1, and returns 2.
            from = at + 1;
        }
    }
    // A negative position searches backwards, from -1 for the last character. For INSTR('ABCABC',
    // 'B', -1), from is 6 - 1 = 5, the match lies at index 4 and the result is 5, still counted
    // from the start.
    int from = int(s.size() + pos);
    for (;;) {
        // Needed after a match at index 0: Qt reads a negative start in lastIndexOf as counted
        // from the end, so the search would begin again there and count the same matches twice.
        if (from < 0)
            return Value(0);
        const int at = s.lastIndexOf(sub, from);
        if (at < 0)
            return Value(0);
        if (++found == occurrence)
            return Value(at + 1);
        from = at - 1;
    }
}

Value fnUpper(Dialect&, const Args& a)
{
    checkCount("UPPER", a, 1, 1);
    return a[0].isNull() ? Value() : textResult(asText(a[0]).toUpper());
}

Value fnLower(Dialect&, const Args& a)
{
    checkCount("LOWER", a, 1, 1);
    return a[0].isNull() ? Value() : textResult(asText(a[0]).toLower());
}

Value fnInitcap(Dialect&, const Args& a)
{
    checkCount("INITCAP", a, 1, 1);
    if (a[0].isNull())
        return {};
    // Everything is lowered first, so the loop only has to raise the first character of a word.
    QString s = asText(a[0]).toLower();
    bool start = true;
    for (QChar& c : s) {
        // Digits belong to a word and anything else ends it: "o'neil" becomes "O'Neil", while the
        // 'a' in '2a' stays small.
        if (c.isLetterOrNumber()) {
            if (start)
                c = c.toUpper();
            start = false;
        } else {
            start = true;
        }
    }
    return textResult(s);
}

// The set is a collection of single characters, not a prefix: trimming 'xyxZ' on the left with
// 'xy' leaves 'Z'. The two ends never cross, so a text made up only of such characters comes out
// empty, and the callers' textResult makes it null.
QString trimSet(const QString& s, const QString& set, bool left, bool right)
{
    int b = 0, e = int(s.size());
    if (left)
        while (b < e && set.contains(s[b]))
            ++b;
    if (right)
        while (e > b && set.contains(s[e - 1]))
            --e;
    return s.mid(b, e - b);
}

Value fnTrim(Dialect&, const Args& a)
{
    checkCount("TRIM", a, 1, 1);
    // Only the space is removed here; tabs and line breaks stay.
    return a[0].isNull() ? Value() : textResult(trimSet(asText(a[0]), QStringLiteral(" "), true, true));
}

Value fnLtrim(Dialect&, const Args& a)
{
    checkCount("LTRIM", a, 1, 2);
    if (anyNull(a))
        return {};
    return textResult(trimSet(asText(a[0]), a.size() > 1 ? asText(a[1]) : QStringLiteral(" "), true, false));
}

Value fnRtrim(Dialect&, const Args& a)
{
    checkCount("RTRIM", a, 1, 2);
    if (anyNull(a))
        return {};
    return textResult(trimSet(asText(a[0]), a.size() > 1 ? asText(a[1]) : QStringLiteral(" "), false, true));
}

Value fnLength(Dialect&, const Args& a)
{
    checkCount("LENGTH", a, 1, 1);
    if (a[0].isNull())
        return {};
    // Counts the characters of the QString, not the bytes of the UTF-8 text SQLite stores: 'ção'
    // has length 3.
    return Value(static_cast<std::int64_t>(asText(a[0]).size()));
}

Value fnReplace(Dialect&, const Args& a)
{
    checkCount("REPLACE", a, 2, 3);
    if (a[0].isNull())
        return {};
    QString s = asText(a[0]);
    const QString from = asText(a[1]);
    // A null search text has nothing to find and returns the text as it is. A missing or null
    // replacement, on the other hand, removes what is found.
    if (from.isEmpty())
        return textResult(s);
    return textResult(s.replace(from, a.size() > 2 ? asText(a[2]) : QString()));
}

// Shared by LPAD and RPAD, which differ only in the side the padding goes to; a text longer than
// wanted loses its right end in both.
Value pad(const Args& a, bool left, const char* name)
{
    checkCount(name, a, 2, 3);
    if (anyNull(a))
        return {};
    const QString s = asText(a[0]);
    const long long wanted = wholeArgument(a[1]);
    const QString fill = a.size() > 2 ? asText(a[2]) : QStringLiteral(" ");
    // An empty fill has to leave here, as the loop below would never make the padding longer.
    if (wanted <= 0 || fill.isEmpty())
        return {};
    // The longest text a statement can hold.
    if (wanted > 32767)
        throw DatabaseError(QStringLiteral("ORA-01428: argumento '%1' está fora da faixa").arg(wanted));
    // Fits an int because of the limit just above.
    const int n = int(wanted);
    if (s.size() >= n)
        return textResult(s.left(n));
    QString padding;
    // Whole copies of the fill are added until there is enough, then the surplus is cut. Padding
    // '7' to 6 with 'ab' needs 5 characters: 'ababab' is cut to 'ababa', and LPAD gives 'ababa7'.
    while (padding.size() < n - s.size())
        padding += fill;
    padding.truncate(n - s.size());
    return textResult(left ? padding + s : s + padding);
}

Value fnLpad(Dialect&, const Args& a) { return pad(a, true, "LPAD"); }
Value fnRpad(Dialect&, const Args& a) { return pad(a, false, "RPAD"); }

Value fnMod(Dialect&, const Args& a)
{
    checkCount("MOD", a, 2, 2);
    if (anyNull(a))
        return {};
    const double x = asNumber(a[0]), y = asNumber(a[1]);
    // The remainder keeps the sign of the dividend: MOD(-7, 3) truncates -2.33 to -2 and gives -7
    // + 6 = -1. A zero divisor returns the dividend, as Oracle does, and is not an error.
    return numberResult(y == 0 ? x : x - y * std::trunc(x / y));
}

Value fnFloor(Dialect&, const Args& a)
{
    checkCount("FLOOR", a, 1, 1);
    return a[0].isNull() ? Value() : numberResult(std::floor(asNumber(a[0])));
}

Value fnCeil(Dialect&, const Args& a)
{
    checkCount("CEIL", a, 1, 1);
    return a[0].isNull() ? Value() : numberResult(std::ceil(asNumber(a[0])));
}

// The sign in wanted turns one loop into both functions: 1 keeps the greatest, -1 the least. One
// null argument makes the result null, and among equals the earliest stays.
Value extreme(const Args& a, int wanted, const char* name)
{
    if (a.empty())
        wrongArguments(QLatin1String(name));
    if (anyNull(a))
        return {};
    Value best = a[0];
    for (std::size_t i = 1; i < a.size(); ++i)
        if (compareValues(a[i], best) * wanted > 0)
            best = a[i];
    return best;
}

Value fnGreatest(Dialect&, const Args& a) { return extreme(a, 1, "GREATEST"); }
Value fnLeast(Dialect&, const Args& a) { return extreme(a, -1, "LEAST"); }

Value fnAddMonths(Dialect&, const Args& a)
{
    checkCount("ADD_MONTHS", a, 2, 2);
    if (anyNull(a))
        return {};
    const double d = asNumber(a[0]);
    const QDateTime dt = toQDateTime(d);
    const QDate date = dt.date();
    const long long months = wholeArgument(a[1]);
    // 12 * 20000 months is 20000 years, more than the whole allowed range, so a larger shift
    // cannot end in it. The test also keeps the conversion to int in range; beyond it the date is
    // left invalid and the next test refuses it.
    QDate moved = std::llabs(months) <= 12LL * 20000 ? date.addMonths(int(months)) : QDate();
    if (!moved.isValid() || moved.year() < -4712 || moved.year() > 9999)
        throw DatabaseError(QStringLiteral("ORA-01841: o ano (completo) deve estar entre -4713 e +9999, e diferente de 0"));
    // The last day of a month moves to the last day of the other: 28/02/2023 plus one month is
    // 31/03/2023. For other days Qt's addMonths already shortens a day the new month lacks, so
    // 30/01 plus one gives 28/02.
    if (date.day() == date.daysInMonth())
        moved = QDate(moved.year(), moved.month(), moved.daysInMonth());
    return Value(dayNumber(QDateTime(moved, dt.time())));
}

Value fnLastDay(Dialect&, const Args& a)
{
    checkCount("LAST_DAY", a, 1, 1);
    if (a[0].isNull())
        return {};
    const QDateTime dt = toQDateTime(asNumber(a[0]));
    const QDate d = dt.date();
    // Only the day is replaced; the time of day of the argument is kept.
    return Value(dayNumber(QDateTime(QDate(d.year(), d.month(), d.daysInMonth()), dt.time())));
}

Value fnSysdate(Dialect& d, const Args& a)
{
    checkCount("SYSDATE", a, 0, 0);
    // Asks the dialect and not the system, so a clock set on it also governs the SQL text.
    return Value(d.now());
}

Value fnUser(Dialect& d, const Args& a)
{
    checkCount("USER", a, 0, 0);
    return textResult(d.session().user);
}

Value fnUid(Dialect&, const Args&)
{
    return Value(0);
}

// The divisor of a / b: a zero divisor is refused as Oracle refuses it.
Value fnDivisor(Dialect&, const Args& a)
{
    checkCount("ORA_DIVISOR", a, 1, 1);
    // A null divisor is let through, so the division gives null. A text that is no number is
    // refused by asNumber before it can be compared with zero.
    if (!a[0].isNull() && asNumber(a[0]) == 0)
        throw DatabaseError(QStringLiteral("ORA-01476: o divisor é igual a zero"), 1476);
    // The divisor itself goes back unchanged, as this call stands in its place within the
    // division.
    return a[0];
}

// A value compared with a number column: a text becomes the number it writes, or is refused.
Value fnImplicitNumber(Dialect&, const Args& a)
{
    checkCount("ORA_NUMERO_IMPLICITO", a, 1, 1);
    // Null and numbers need no conversion, and returning them as they are keeps an integer an
    // integer.
    if (a[0].isNull() || a[0].isNumber())
        return a[0];
    return numberResult(asNumber(a[0]));
}

// A value compared with a column whose type is known only by its value: converted as above
// when that value is a number.
Value fnComparable(Dialect& d, const Args& a)
{
    checkCount("ORA_COMPARAVEL", a, 2, 2);
    // The first argument only shows the type and is never returned. Beside the number 10 the text
    // '10' becomes 10; beside a text or a null the second argument stays as it came.
    if (a[0].isNumber() && a[0].type() != ValueType::DateTime)
        return fnImplicitNumber(d, {a[1]});
    return a[1];
}

// One row per SQL name. The deterministic flag promises SQLite that equal arguments give an equal
// result, which lets it reuse a result and accept the function in an index; a function that reads
// the clock or the session must not carry it.
struct Builtin {
    const char* name;
    Fn fn;
    bool deterministic;
};

// Names such as UPPER, SUBSTR, INSTR, LENGTH and REPLACE take the place of SQLite's own functions
// on the handle, so Oracle's rules on nulls and positions also hold in views and triggers. A
// function may appear under two names, as the concatenation does.
const Builtin kBuiltins[] = {
    {"NVL", fnNvl, true},           {"NVL2", fnNvl2, true},         {"DECODE", fnDecode, true},
    {"ORA_CONCAT", fnConcat, true}, {"CONCAT", fnConcat, true},     {"TO_CHAR", fnToChar, true},
    {"TO_NUMBER", fnToNumber, true}, {"TO_DATE", fnToDate, false},  {"TRUNC", fnTrunc, true},
    {"SUBSTR", fnSubstr, true},     {"INSTR", fnInstr, true},       {"UPPER", fnUpper, true},
    {"LOWER", fnLower, true},       {"INITCAP", fnInitcap, true},   {"TRIM", fnTrim, true},
    {"LTRIM", fnLtrim, true},       {"RTRIM", fnRtrim, true},       {"LENGTH", fnLength, true},
    {"REPLACE", fnReplace, true},   {"LPAD", fnLpad, true},         {"RPAD", fnRpad, true},
    {"MOD", fnMod, true},           {"FLOOR", fnFloor, true},       {"CEIL", fnCeil, true},
    {"GREATEST", fnGreatest, true}, {"LEAST", fnLeast, true},       {"ADD_MONTHS", fnAddMonths, true},
    {"LAST_DAY", fnLastDay, true},  {"ORA_SYSDATE", fnSysdate, false}, {"ORA_USER", fnUser, false},
    {"ORA_UID", fnUid, false},      {"ORA_DIVISOR", fnDivisor, true}, {"ORA_NUMERO_IMPLICITO", fnImplicitNumber, true},
    {"ORA_COMPARAVEL", fnComparable, true},
};

// ------------------------------------------------------------------ SQLite glue

Value fromSqlite(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return Value(static_cast<std::int64_t>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return Value(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        // The length is passed along, so the text is not cut at a zero byte inside it.
        const QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
        // Empty and null become the same on the way in, so the functions meet Oracle's single idea
        // of "nothing" in text arguments.
        return s.isEmpty() ? Value() : Value(s);
    }
    case SQLITE_BLOB:
        // QByteArray copies the bytes; SQLite's pointer is not valid beyond the call.
        return Value::blob(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default: return {};
    }
}

void toSqlite(sqlite3_context* ctx, const Value& v)
{
    switch (v.type()) {
    case ValueType::Null: sqlite3_result_null(ctx); break;
    case ValueType::Integer: sqlite3_result_int64(ctx, v.toInt()); break;
    case ValueType::Float:
    case ValueType::DateTime: sqlite3_result_double(ctx, v.toDouble()); break;
    case ValueType::Text: {
        const QByteArray utf8 = v.toText().toUtf8();
        // The rule of fromSqlite on the way out: no function returns an empty text through here,
        // whatever it computed.
        if (utf8.isEmpty())
            sqlite3_result_null(ctx);
        else
            sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case ValueType::Blob: {
        const QByteArray b = v.toBlob();
        sqlite3_result_blob(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

Args argsOf(int argc, sqlite3_value** argv)
{
    Args args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i)
        args.push_back(fromSqlite(argv[i]));
    return args;
}

// The border between C++ and SQLite's C code: an exception must not pass through SQLite's frames,
// so it becomes the error of the SQL call. Functions that use Values run their whole work inside
// f, the conversion of the arguments included.
template <typename F>
void guarded(sqlite3_context* ctx, F&& f)
{
    try {
        toSqlite(ctx, f());
    } catch (const Error& e) {
        const QByteArray msg = e.message().toUtf8();
        sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// What SQLite hands back at each call of a builtin. Each registration owns its own copy, deleted
// by destroy; the dialect in it is only borrowed.
struct BuiltinData {
    Dialect* dialect;
    Fn fn;
};

void callBuiltin(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* d = static_cast<BuiltinData*>(sqlite3_user_data(ctx));
    guarded(ctx, [&] { return d->fn(*d->dialect, argsOf(argc, argv)); });
}

// UPPER and LOWER of a text that is all ASCII, byte by byte; any other argument (accented text,
// a number, the wrong count) goes to the builtin.
template <bool toUpper>
void caseBuiltin(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc == 1 && sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_value_text(argv[0]);
        const int n = sqlite3_value_bytes(argv[0]);
        // Collects the bits of all bytes. In UTF-8 a character beyond ASCII has the high bit set
        // in its bytes, so a result below 0x80 proves the text is pure ASCII without a branch per
        // byte.
        unsigned char all = 0;
        for (int i = 0; i < n; ++i)
            all |= text[i];
        if (all < 0x80) {
            // Same result as the builtin for an empty text. It also has to precede the allocation:
            // sqlite3_malloc(0) returns null, which would be reported as lack of memory.
            if (n == 0) {
                sqlite3_result_null(ctx);
                return;
            }
            auto* out = static_cast<char*>(sqlite3_malloc(n));
            if (!out) {
                sqlite3_result_error_nomem(ctx);
                return;
            }
            for (int i = 0; i < n; ++i) {
                const unsigned char c = text[i];
                if (toUpper)
                    out[i] = static_cast<char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
                else
                    out[i] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
            }
            // The buffer passes to SQLite, which releases it with sqlite3_free; it must not be
            // freed or used here afterwards.
            sqlite3_result_text(ctx, out, n, sqlite3_free);
            return;
        }
    }
    callBuiltin(ctx, argc, argv);
}

// The name is the key of the routine in the dialect, not a pointer to it: invoke looks it up at
// each call, so a routine added again under the same name takes effect without registering anew.
struct RoutineData {
    Dialect* dialect;
    SqliteConnection* connection;
    QString name;
};

void callRoutine(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* d = static_cast<RoutineData*>(sqlite3_user_data(ctx));
    guarded(ctx, [&] { return d->dialect->invoke(d->name, *d->connection, argsOf(argc, argv)); });
}

struct ConnectionData {
    Dialect* dialect;
    SqliteConnection* connection;
};

void callNextval(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool next)
{
    auto* d = static_cast<ConnectionData*>(sqlite3_user_data(ctx));
    guarded(ctx, [&]() -> Value {
        const Args a = argsOf(argc, argv);
        const QString name = a.empty() ? QString() : asText(a[0]);
        // The part before the first '$' is the schema: 'VENDAS$SEQ_NOTA' gives owner VENDAS and
        // sequence SEQ_NOTA, shown in messages as VENDAS.SEQ_NOTA. Later '$' signs stay in the
        // sequence name.
        const QString owner = name.contains(u'$') ? name.section(u'$', 0, 0) : QString();
        const QString seq = name.contains(u'$') ? name.section(u'$', 1) : name;
        const QString readable = owner.isEmpty() ? seq : owner + u'.' + seq;
        // CURRVAL only looks at what this session has drawn and never touches the table, so it
        // raises an error until NEXTVAL has run once.
        if (!next) {
            const auto& drawn = d->dialect->session().lastSequenceValues;
            for (auto it = drawn.constBegin(); it != drawn.constEnd(); ++it)
                if (it.key() == name || (owner.isEmpty() && it.key().section(u'$', 1) == seq))
                    return numberResult(it.value());
            throw DatabaseError(
                QStringLiteral("ORA-08002: a seqüência %1.CURRVAL ainda não foi definida nesta sessão").arg(readable));
        }
        // The sequences live in the table SEQUENCES (NAME 'SCHEMA$NAME', VALUE the last number
        // handed out). A name without schema is looked up by its own part.
        const QString where = owner.isEmpty()
                                  ? QStringLiteral("NAME = (SELECT NAME FROM SEQUENCES WHERE NAME = :NAME OR "
                                                   "substr(NAME, instr(NAME, '$') + 1) = :NAME)")
                                  : QStringLiteral("NAME = :FULL");
        Rows rows;
        try {
            // Adding and reading in one statement leaves no gap in which another connection could
            // draw the same number.
            rows = runSqlite(*d->connection,
                             QStringLiteral("UPDATE SEQUENCES SET VALUE = VALUE + 1 WHERE ") + where +
                                 QStringLiteral(" RETURNING VALUE, NAME"),
                             {{QStringLiteral("FULL"), Value(name)}, {QStringLiteral("NAME"), Value(seq)}});
        } catch (const DatabaseError&) {
            // A failed update is treated as one that found no row, so a database without the table
            // also reports a sequence that does not exist.
            rows.clear();
        }
        if (rows.size() != 1)
            throw DatabaseError(QStringLiteral("ORA-02289: a seqüência não existe (%1)").arg(readable));
        // The stored number is the last one handed out, so the value after the addition is the new
        // one: with 41 in the table, 42 is both stored and returned.
        const double v = rows[0][0].toDouble();
        // Kept under the full name the table returned, also when the call named no schema; CURRVAL
        // then finds it by either form.
        d->dialect->session().lastSequenceValues.insert(rows[0][1].toText(), v);
        return numberResult(v);
    });
}

void nextvalFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) { callNextval(ctx, argc, argv, true); }
void currvalFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) { callNextval(ctx, argc, argv, false); }

void setRoleFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* d = static_cast<ConnectionData*>(sqlite3_user_data(ctx));
    guarded(ctx, [&]() -> Value {
        const Args a = argsOf(argc, argv);
        const QString role = a.empty() ? QString() : asText(a[0]).toUpper();
        const QString password = a.size() > 1 ? asText(a[1]) : QString();
        // Without a hook to decide, no role can be granted and every request is refused.
        if (!d->dialect->setRole)
            throw DatabaseError(QStringLiteral("ORA-01924: a atribuição '%1' não foi concedida ou não existe").arg(role));
        // The hook refuses by raising an error, so the role is recorded as enabled only after the
        // hook has returned.
        d->dialect->setRole(*d->connection, d->dialect->session(), role, password);
        // Enabling a role again leaves a single entry in the list.
        if (!d->dialect->session().enabledRoles.contains(role))
            d->dialect->session().enabledRoles << role;
        return {};
    });
}

// ORA_FOR_LOOP(query, record columns, n, body 1..n, bind name, bind value, ...): a PL/SQL
// cursor FOR loop. The rows are read first, then the body runs once per row.
void forLoopFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* d = static_cast<ConnectionData*>(sqlite3_user_data(ctx));
    guarded(ctx, [&]() -> Value {
        const Args a = argsOf(argc, argv);
        if (a.size() < 3)
            wrongArguments(QStringLiteral("ORA_FOR_LOOP"));
        const QString query = d->dialect->translator().generated(a[0]);
        const QStringList recordColumns = asText(a[1]).split(u',', Qt::SkipEmptyParts);
        const std::int64_t count = a[2].toInt();
        // Bounding the count by the number of arguments comes before the conversion to an unsigned
        // size, so a negative count cannot turn into a huge one and 3 + n cannot wrap.
        if (count < 0 || count > std::int64_t(a.size()))
            wrongArguments(QStringLiteral("ORA_FOR_LOOP"));
        const std::size_t n = static_cast<std::size_t>(count);
        // What follows the body must be whole pairs. With a query, columns, 2, two statements, 'X'
        // and 5 there are 7 arguments; 7 - 3 - 2 leaves 2, and the pair starts at index 5.
        if (a.size() < 3 + n || (a.size() - 3 - n) % 2 != 0)
            wrongArguments(QStringLiteral("ORA_FOR_LOOP"));
        Binds binds;
        for (std::size_t i = 3 + n; i + 1 < a.size(); i += 2)
            binds.emplace_back(asText(a[i]), a[i + 1]);
        QStringList columns;
        const Rows rows = runSqlite(*d->connection, query, binds, &columns);
        // The record columns are compared letter for letter, so the names SQLite reports are
        // brought to upper case first; the bind names below are built from them as well.
        for (QString& c : columns)
            c = c.toUpper();
        // Checked before the loop, so a wrong component name fails even when the query returns no
        // row.
        for (const QString& needed : recordColumns)
            if (!columns.contains(needed))
                throw DatabaseError(QStringLiteral("PLS-00302: o componente '%1' deve ser declarado").arg(needed));
        for (const Row& row : rows) {
            // Starts again from the outer binds for each row, so no value of the previous row
            // remains. A column NOME is seen by the body as ORA_REC_NOME.
            Binds withRecord = binds;
            for (int c = 0; c < columns.size(); ++c)
                withRecord.emplace_back(QStringLiteral("ORA_REC_") + columns[c], row[c]);
            for (std::size_t b = 0; b < n; ++b)
                runSqlite(*d->connection, d->dialect->translator().generated(a[3 + b]), withRecord);
        }
        return {};
    });
}

// ORA_IF(branches, [condition, n, statement 1..n] per branch, bind name, bind value, ...):
// runs the statements of the first branch whose condition gives 1; a null condition is the
// ELSE branch.
void ifFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* d = static_cast<ConnectionData*>(sqlite3_user_data(ctx));
    guarded(ctx, [&]() -> Value {
        const Args a = argsOf(argc, argv);
        if (a.empty())
            wrongArguments(QStringLiteral("ORA_IF"));
        const std::int64_t branches = a[0].toInt();
        if (branches < 0 || branches > std::int64_t(a.size()))
            wrongArguments(QStringLiteral("ORA_IF"));
        // The whole layout is walked and checked before anything runs, so a malformed call has no
        // effect. For ORA_IF(2, c, 1, s, NULL, 1, t, 'X', 5) the branches start at 1 and 4, i ends
        // at 7, and the pair 'X', 5 remains.
        std::vector<std::size_t> starts;
        std::size_t i = 1;
        for (std::int64_t b = 0; b < branches; ++b) {
            if (i + 1 >= a.size())
                wrongArguments(QStringLiteral("ORA_IF"));
            starts.push_back(i);
            const std::int64_t count = a[i + 1].toInt();
            // Checked here so that the sum below cannot wrap and the later loop can use the same
            // count without testing it again.
            if (count < 0 || count > std::int64_t(a.size()))
                wrongArguments(QStringLiteral("ORA_IF"));
            i += 2 + static_cast<std::size_t>(count);
        }
        // The first test catches a last branch that claims more statements than there are. It must
        // stand first, as the unsigned subtraction would wrap for such an i.
        if (i > a.size() || (a.size() - i) % 2 != 0)
            wrongArguments(QStringLiteral("ORA_IF"));
        Binds binds;
        for (std::size_t k = i; k + 1 < a.size(); k += 2)
            binds.emplace_back(asText(a[k]), a[k + 1]);
        for (std::size_t start : starts) {
            bool chosen = a[start].isNull();
            if (!chosen) {
                const Rows r = runSqlite(*d->connection, d->dialect->translator().generated(a[start]), binds);
                // A condition query without a row counts as false, and so does a number other than
                // 1.
                chosen = !r.empty() && !r[0].empty() && r[0][0].toInt() == 1;
            }
            if (!chosen)
                continue;
            const std::size_t n = static_cast<std::size_t>(a[start + 1].toInt());
            for (std::size_t k = 0; k < n; ++k)
                runSqlite(*d->connection, d->dialect->translator().generated(a[start + 2 + k]), binds);
            // Ends the search, so the conditions of later branches are not even evaluated.
            break;
        }
        return {};
    });
}

// ORA_PREPARAR(text, translate): for a client that reaches the database through ODBC, which
// cannot ask SQLite itself: the text (translated from Oracle's dialect when translate is 1),
// split into SQLite's statements, each with whether it only reads, and the result columns of
// the last one, as JSON.
void prepareForClientFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* d = static_cast<ConnectionData*>(sqlite3_user_data(ctx));
    guarded(ctx, [&]() -> Value {
        const Args a = argsOf(argc, argv);
        // An empty text has become null in argsOf, so it is refused here together with other
        // types.
        if (a.size() != 2 || a[0].type() != ValueType::Text)
            wrongArguments(QStringLiteral("ORA_PREPARAR"));
        const QString text = a[0].toText();
        // Translation comes first, since describe works on SQLite's own SQL; a client that already
        // has such SQL passes 0 and the text is taken as it is.
        const QString sql = a[1].toInt() != 0 ? d->dialect->translate(*d->connection, text) : text;
        const SqliteConnection::DescribedText described = d->connection->describe(sql);
        QJsonArray statements;
        for (const auto& st : described.statements)
            statements.append(QJsonObject{{QStringLiteral("sql"), st.sql}, {QStringLiteral("readOnly"), st.readOnly}});
        QJsonArray columns;
        for (const ColumnInfo& c : described.columns)
            columns.append(QJsonObject{{QStringLiteral("name"), c.name},
                                       {QStringLiteral("type"), QLatin1String(fieldTypeName(c.type))},
                                       {QStringLiteral("size"), c.size},
                                       {QStringLiteral("precision"), c.precision},
                                       {QStringLiteral("scale"), c.scale},
                                       {QStringLiteral("table"), c.originTable},
                                       {QStringLiteral("column"), c.originColumn},
                                       {QStringLiteral("notNull"), c.notNull},
                                       {QStringLiteral("primaryKey"), c.primaryKey}});
        const QJsonObject out{{QStringLiteral("statements"), statements}, {QStringLiteral("columns"), columns}};
        return Value(QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact)));
    });
}

// Statements that a client over ODBC has the stand-in run for it (ORA_EXECUTAR), kept compiled
// per text: SQLite's ODBC driver compiles every statement but a query again at each execution,
// which for a write to a wide table, with its checks and triggers, costs more than the write.
struct ServerStatements {
    // A limit, not a rotation: once this many texts are kept, a new one is compiled for a single
    // run and finalized, and the kept ones stay until clear.
    static constexpr int capacity = 256;
    // Owns the statements. The key is the exact UTF-8 text, so two texts that differ in a blank
    // are two entries.
    QHash<QByteArray, sqlite3_stmt*> kept;

    ServerStatements() = default;
    // A copy would hold the same statements and finalize them a second time.
    ServerStatements(const ServerStatements&) = delete;
    ServerStatements& operator=(const ServerStatements&) = delete;
    ~ServerStatements() { clear(); }
    void clear()
    {
        for (sqlite3_stmt* stmt : std::as_const(kept))
            sqlite3_finalize(stmt);
        kept.clear();
    }
};

// ORA_EXECUTAR(text, value...): runs one SQLite statement (no translation) with the values bound
// to its parameters in order, as the client would have run it itself, and returns the rows it
// changed. Its errors are SQLite's own, with their codes.
void executeForClientFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Works on SQLite's values directly and without guarded, which would pass on only a message
    // and lose SQLite's error code.
    auto* statements = static_cast<ServerStatements*>(sqlite3_user_data(ctx));
    if (argc < 1 || sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_error(ctx, "ORA_EXECUTAR: o primeiro argumento é o texto do comando", -1);
        return;
    }
    sqlite3* db = sqlite3_context_db_handle(ctx);
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    // Copies the text, because the key outlives this call and the argument does not.
    const QByteArray key(text, bytes);
    sqlite3_stmt* stmt = nullptr;
    bool temporary = false;  // finalized after this run, not kept
    const auto it = statements->kept.constFind(key);
    // A kept statement still in the middle of a run cannot be started again without breaking that
    // run, so a second one is compiled for this call.
    if (it != statements->kept.constEnd() && !sqlite3_stmt_busy(it.value())) {
        stmt = it.value();
    } else {
        const char* tail = nullptr;
        // Compiles the first statement only and leaves tail at the rest of the text, which is how
        // a second statement is noticed below.
        const int rc = sqlite3_prepare_v2(db, text, bytes, &stmt, &tail);
        if (rc != SQLITE_OK) {
            sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
            sqlite3_result_error_code(ctx, rc);
            return;
        }
        // Blanks and semicolons at the end are no second statement: 'DELETE FROM T; ' is accepted.
        // A comment there is not skipped and counts as more text.
        while (stmt && tail && tail < text + bytes && (*tail == ' ' || *tail == '\n' || *tail == '\t' || *tail == '\r' || *tail == ';'))
            ++tail;
        // A text of only blanks or comments compiles without error but to no statement, hence the
        // first test; finalizing a null pointer does nothing.
        if (!stmt || (tail && tail < text + bytes)) {
            sqlite3_finalize(stmt);
            sqlite3_result_error(ctx, "ORA_EXECUTAR: o texto deve ter um só comando", -1);
            return;
        }
        // A text already in the table is here because its statement is busy. Inserting would
        // replace that pointer, and nobody would finalize the statement any more.
        temporary = it != statements->kept.constEnd() || statements->kept.size() >= ServerStatements::capacity;
        if (!temporary)
            statements->kept.insert(key, stmt);
    }
    // Has to run on all ways out from here on. The reset ends the run and makes a kept statement
    // ready for the next, and clearing the bindings keeps values of this call from staying in it.
    const auto done = [&] {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (temporary)
            sqlite3_finalize(stmt);
    };
    if (sqlite3_bind_parameter_count(stmt) != argc - 1) {
        done();
        sqlite3_result_error(ctx, "ORA_EXECUTAR: número de valores diferente do de parâmetros", -1);
        return;
    }
    // SQLite numbers parameters from 1 and the text takes argv[0], so argument i belongs to
    // parameter i without a shift.
    for (int i = 1; i < argc; ++i)
        sqlite3_bind_value(stmt, i, argv[i]);
    int rc = sqlite3_step(stmt);
    // Rows, as of a RETURNING clause, are dropped; the statement is stepped to its end so that its
    // work is completed.
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        // Copied before done(), since resetting or finalizing may change the message held by the
        // handle.
        const QByteArray message = sqlite3_errmsg(db);
        done();
        sqlite3_result_error(ctx, message.constData(), int(message.size()));
        // Has to follow sqlite3_result_error, which sets the code back to the general
        // SQLITE_ERROR.
        sqlite3_result_error_code(ctx, rc);
        return;
    }
    // Counts the rows the statement changed itself, not those changed by its triggers.
    const int changes = sqlite3_changes(db);
    done();
    sqlite3_result_int64(ctx, changes);
}

// ORA_LIBERAR_COMANDOS(): lets go of the statements ORA_EXECUTAR keeps, before the client closes
// the database (SQLite closes a database only once all its statements are gone).
void releaseForClientFn(sqlite3_context* ctx, int, sqlite3_value**)
{
    // Empties the shared object but does not delete it: ORA_EXECUTAR still points to it and
    // compiles again if called later.
    static_cast<ServerStatements*>(sqlite3_user_data(ctx))->clear();
    sqlite3_result_null(ctx);
}

// ORA_LOGIN(user, password): a new session for the user, once the login check accepts it.
void loginFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* d = static_cast<ConnectionData*>(sqlite3_user_data(ctx));
    guarded(ctx, [&]() -> Value {
        const Args a = argsOf(argc, argv);
        const QString user = a.empty() ? QString() : asText(a[0]).trimmed();
        const QString password = a.size() > 1 ? asText(a[1]) : QString();
        // The old session ends before the check, so a refused login leaves no user, roles or
        // sequence numbers of the previous one.
        d->dialect->session() = Session();
        if (d->dialect->login)
            d->dialect->login(*d->connection, user, password);
        // Reached only if the hook raised no error; Oracle's user names are kept in upper case.
        d->dialect->session().user = user.toUpper();
        return {};
    });
}

// ORA_EM_TRANSACAO(): 1 while a transaction is open (a block's COMMIT may have ended it).
void inTransactionFn(sqlite3_context* ctx, int, sqlite3_value**)
{
    auto* d = static_cast<ConnectionData*>(sqlite3_user_data(ctx));
    // SQLite turns autocommit off while a transaction is open, so the answer is its opposite.
    sqlite3_result_int(ctx, sqlite3_get_autocommit(d->connection->handle()) ? 0 : 1);
}

// The sessions' statements never read the stored password hashes (they read as null, as
// Oracle's DBA_USERS shows no password) and never change the users and roles: only the
// stand-in's own administration, through server-side statements, does.
int authorize(void*, int action, const char* first, const char* second, const char*, const char*)
{
    // SQLite asks while it compiles a statement, not while it runs it, so the server-side depth
    // has to be raised already when such a statement is prepared.
    if (serverSideDepth() > 0)
        return SQLITE_OK;
    const auto isAccounts = [](const char* table) {
        // Without regard to case, as SQLite matches table names. The table may be null for some
        // actions, which then count as not concerned.
        return table && (sqlite3_stricmp(table, "DBA_USERS") == 0 || sqlite3_stricmp(table, "DBA_ROLES") == 0);
    };
    switch (action) {
    case SQLITE_READ:
        // SQLITE_IGNORE lets the statement run and reads the column as null; SQLITE_DENY would
        // make any SELECT * on the table fail.
        return isAccounts(first) && second && sqlite3_strnicmp(second, "PASSWORD_", 9) == 0 ? SQLITE_IGNORE : SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_DROP_TABLE:
    case SQLITE_ALTER_TABLE:
        return isAccounts(first) ? SQLITE_DENY : SQLITE_OK;
    default:
        return SQLITE_OK;
    }
}

// Gives delete the plain signature SQLite asks for. T has to be the type the pointer was created
// with. SQLite also calls it when the registration fails, so the objects passed to it do not leak
// when check raises.
template <typename T>
void destroy(void* p)
{
    delete static_cast<T*>(p);
}

void check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)), rc);
}

// Quotes the parts around each '$' as Oracle shows them: VENDAS$NOTA becomes "VENDAS"."NOTA".
QString oracleName(const QString& sqliteName)
{
    QStringList parts = sqliteName.split(u'$');
    for (QString& p : parts)
        p = u'"' + p + u'"';
    return parts.join(u'.');
}

} // namespace

// ------------------------------------------------------------------ RoutineCall

const Value& RoutineCall::arg(std::size_t index) const
{
    // Static because a reference is returned: a missing argument reads as null, and the reference
    // stays valid after the call.
    static const Value null;
    return index < args.size() ? args[index] : null;
}

void RoutineCall::requireArgs(const QString& routine, std::size_t min, std::size_t max) const
{
    if (args.size() < min || args.size() > max)
        throw DatabaseError(
            QStringLiteral("PLS-00306: número ou tipos de argumentos errados na chamada para '%1'").arg(routine));
}

// ------------------------------------------------------------------ Dialect

Dialect::Dialect(QStringList schemas)
    : schemas_(std::move(schemas)),
      translator_(Catalog{schemas_, [this](const QString& name) { return hasRoutine(name); },
                          [this](const QString& column) { return columns_.contains(column); },
                          [this](const QString& column) { return columns_.value(column) == ColumnKind::Number; },
                          {}})
{
}

bool Dialect::isDateColumn(SqliteConnection& connection, const QString& column)
{
    // The kinds must belong to the present schema before they are read. They go by column name
    // alone, whatever the table.
    refreshColumns(connection);
    return columns_.value(column.toUpper()) == ColumnKind::Date;
}

void Dialect::refreshColumns(SqliteConnection& connection)
{
    sqlite3* db = connection.handle();
    if (!db)
        return;
    // SQLite changes this number whenever the schema changes, so one small query tells whether the
    // columns have to be read again.
    const Rows version = runSqlite(connection, QStringLiteral("PRAGMA schema_version"));
    const std::int64_t v = version.empty() || version[0].empty() ? -1 : version[0][0].toInt();
    if (v == columnsVersion_)
        return;
    // Taken before the version is overwritten: at the first load there are no earlier columns a
    // translation could have relied on.
    const bool known = columnsVersion_ >= 0;
    columnsVersion_ = v;
    columns_.clear();
    // Looks at the start of the declared type and ends at a word boundary, so TIMESTAMP(6)
    // matches. In the next pattern, for the same reason, NUMBER(10,2) is a number while INTERVAL
    // is not taken for INT.
    static const QRegularExpression date(QStringLiteral("^\\s*(DATE|TIMESTAMP|DATETIME)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression number(QStringLiteral("^\\s*(NUMBER|INTEGER|INT|SMALLINT|BIGINT|REAL|FLOAT|DOUBLE|"
                                                          "NUMERIC|DECIMAL)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    const Rows rows = runSqlite(connection, QStringLiteral("SELECT UPPER(P.NAME), P.TYPE FROM SQLITE_SCHEMA S, "
                                                           "PRAGMA_TABLE_INFO(S.NAME) P WHERE S.TYPE = 'table'"));
    for (const Row& r : rows) {
        const QString name = r[0].toText();
        const QString type = r[1].toText();
        const ColumnKind kind = number.match(type).hasMatch() ? ColumnKind::Number
                                : date.match(type).hasMatch() ? ColumnKind::Date
                                                              : ColumnKind::Other;
        // Tables share one entry per column name. If CODIGO is a number in one and a text in
        // another, the name tells nothing certain and becomes Other; it stays so, because a later
        // kind differs from Other as well.
        const auto it = columns_.find(name);
        if (it == columns_.end())
            columns_.insert(name, kind);
        else if (it.value() != kind)
            it.value() = ColumnKind::Other;
    }
    // Translations made with the earlier columns may read them otherwise.
    if (known)
        translator_.clearCache();
}

void Dialect::addRoutine(const QString& oracleName, Routine routine)
{
    // Stored in the form the SQL functions are named by: 'Pkg.Proc' becomes PKG$PROC. Adding the
    // same name again replaces the routine.
    routines_.insert(oracleName.toUpper().replace(u'.', u'$'), std::move(routine));
}

bool Dialect::hasRoutine(const QString& sqliteName) const
{
    // Compares exactly, so the name has to be in upper case with '$' already.
    return routines_.contains(sqliteName);
}

double Dialect::now() const
{
    return clock ? clock() : dayNumber(QDateTime::currentDateTime());
}

Value Dialect::invoke(const QString& sqliteName, SqliteConnection& connection, std::vector<Value> args)
{
    const auto it = routines_.constFind(sqliteName);
    if (it == routines_.constEnd())
        throw DatabaseError(QStringLiteral("PLS-00201: o identificador '%1' deve ser declarado").arg(sqliteName));
    // The arguments are moved into the call, which the routine reads through arg and requireArgs.
    RoutineCall call{*this, connection, session_, std::move(args)};
    return it.value()(call);
}

namespace {

// Which dialect each connection carries. The connection's hooks own the dialect, so an
// entry expires with its connection.
QHash<const SqliteConnection*, std::weak_ptr<Dialect>>& installedDialects()
{
    // Created at the first use, so it exists no matter when the first connection is set up.
    // Holding weak pointers, it does not keep a dialect alive.
    static QHash<const SqliteConnection*, std::weak_ptr<Dialect>> dialects;
    return dialects;
}

} // namespace

std::shared_ptr<Dialect> dialectOf(const SqliteConnection& connection)
{
    // Gives an empty pointer both for a connection that never had a dialect and for one whose
    // dialect is gone; callers have to test it.
    return installedDialects().value(&connection).lock();
}

void Dialect::install(SqliteConnection& connection)
{
    // Needs the dialect to be owned by a shared_ptr already, otherwise this raises
    // std::bad_weak_ptr. The hooks below hold copies, which keep the dialect alive as long as the
    // connection has them.
    auto self = shared_from_this();
    installedDialects().insert(&connection, self);
    connection.emptyTextIsNull = true;
    // A plain pointer suffices, as the hook belongs to the connection it points to; the connection
    // must keep its address.
    SqliteConnection* translating = &connection;
    connection.translate = [self, translating](const QString& sql) { return self->translate(*translating, sql); };
    // Functions are registered on an open handle, so that work waits for this hook instead of
    // being done here.
    connection.initializeHandle = [self](SqliteConnection& c) { self->initialize(c); };
    // A block writes (its DML, its loops' and its routines' writes): it takes the write lock
    // when it begins.
    connection.writesWhenRun = [](const QString& sql) { return sql.startsWith(blockStart()); };
    SqliteConnection* c = &connection;
    connection.handleError = [c](const QString& message, const QString& sql) {
        // A PL/SQL block that fails leaves nothing of what it did since its last COMMIT.
        if (sql.startsWith(blockStart())) {
            // The order matters: ROLLBACK TO undoes the changes but leaves the savepoint open, and
            // RELEASE then removes it.
            for (const char* undo : {"ROLLBACK TO ORA_BLOCO", "RELEASE ORA_BLOCO"}) {
                try {
                    runSqlite(*c, QLatin1String(undo));
                } catch (const DatabaseError&) {
                    // the block failed before its savepoint was taken
                }
            }
            // The savepoint was undone by plain statements, behind the connection's own record of
            // its transaction, so that record is brought in line again.
            c->syncTransactionState();
        }
        return describeError(message, sql);
    };
}

QString Dialect::translate(SqliteConnection& connection, const QString& oracleSql)
{
    // Only a text not yet translated pays for the query of the schema version. The refresh has to
    // come first, since the translation asks for the kinds of columns.
    if (!translator_.isCached(oracleSql))
        refreshColumns(connection);
    return translator_.translate(oracleSql);
}

void Dialect::initialize(SqliteConnection& connection)
{
    sqlite3* db = connection.handle();
    // A double-quoted name that names nothing must fail, not turn into a text.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    // LIKE in SQLite ignores the case of ASCII letters by default, while Oracle's does not. The
    // trusted schema lets views and triggers call functions registered without the innocuous flag,
    // such as ORA_NEXTVAL.
    connection.execScript(QStringLiteral("PRAGMA case_sensitive_like = ON; PRAGMA trusted_schema = ON;"));
    sqlite3_set_authorizer(db, authorize, nullptr);

    for (const Builtin& b : kBuiltins) {
        const int flags = SQLITE_UTF8 | (b.deterministic ? SQLITE_DETERMINISTIC : 0) | SQLITE_INNOCUOUS;
        // The faster path for UPPER and LOWER still gets the same BuiltinData, which it needs when
        // it hands a text over to the builtin.
        auto* call = b.fn == fnUpper ? caseBuiltin<true> : b.fn == fnLower ? caseBuiltin<false> : callBuiltin;
        // -1 accepts any number of arguments, so a wrong count is reported by the function itself
        // with Oracle's message.
        check(db, sqlite3_create_function_v2(db, b.name, -1, flags, new BuiltinData{this, b.fn}, call, nullptr,
                                             nullptr, destroy<BuiltinData>));
    }
    // With a fixed count SQLite refuses other calls when it compiles them, and describeError
    // rewrites that message.
    check(db, sqlite3_create_function_v2(db, "ORA_NEXTVAL", 1, SQLITE_UTF8, new ConnectionData{this, &connection},
                                         nextvalFn, nullptr, nullptr, destroy<ConnectionData>));
    check(db, sqlite3_create_function_v2(db, "ORA_CURRVAL", 1, SQLITE_UTF8, new ConnectionData{this, &connection},
                                         currvalFn, nullptr, nullptr, destroy<ConnectionData>));
    check(db, sqlite3_create_function_v2(db, "ORA_FOR_LOOP", -1, SQLITE_UTF8, new ConnectionData{this, &connection},
                                         forLoopFn, nullptr, nullptr, destroy<ConnectionData>));
    check(db, sqlite3_create_function_v2(db, "ORA_IF", -1, SQLITE_UTF8, new ConnectionData{this, &connection}, ifFn,
                                         nullptr, nullptr, destroy<ConnectionData>));
    check(db, sqlite3_create_function_v2(db, "ORA_SET_ROLE", 2, SQLITE_UTF8, new ConnectionData{this, &connection},
                                         setRoleFn, nullptr, nullptr, destroy<ConnectionData>));
    check(db, sqlite3_create_function_v2(db, "ORA_PREPARAR", 2, SQLITE_UTF8, new ConnectionData{this, &connection},
                                         prepareForClientFn, nullptr, nullptr, destroy<ConnectionData>));
    // Only as a statement of its own: no view or trigger runs it.
    auto* kept = new ServerStatements;
    check(db, sqlite3_create_function_v2(db, "ORA_EXECUTAR", -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, kept,
                                         executeForClientFn, nullptr, nullptr, destroy<ServerStatements>));
    // Shares the object of ORA_EXECUTAR and therefore passes no destructor; with one in both
    // places it would be deleted twice.
    check(db, sqlite3_create_function_v2(db, "ORA_LIBERAR_COMANDOS", 0, SQLITE_UTF8 | SQLITE_DIRECTONLY, kept,
                                         releaseForClientFn, nullptr, nullptr, nullptr));
    check(db, sqlite3_create_function_v2(db, "ORA_LOGIN", 2, SQLITE_UTF8, new ConnectionData{this, &connection},
                                         loginFn, nullptr, nullptr, destroy<ConnectionData>));
    check(db, sqlite3_create_function_v2(db, "ORA_EM_TRANSACAO", 0, SQLITE_UTF8, new ConnectionData{this, &connection},
                                         inTransactionFn, nullptr, nullptr, destroy<ConnectionData>));
    // Covers the routines known at this moment; a name added later has no SQL function until a
    // handle is initialized again.
    for (auto it = routines_.constBegin(); it != routines_.constEnd(); ++it) {
        const QByteArray name = it.key().toUtf8();
        check(db, sqlite3_create_function_v2(db, name.constData(), -1, SQLITE_UTF8 | SQLITE_INNOCUOUS,
                                             new RoutineData{this, &connection, it.key()}, callRoutine, nullptr,
                                             nullptr, destroy<RoutineData>));
    }

    // A new session: nothing of the previous one survives.
    session_ = Session();
    // Left without a user here, the session gets one when ORA_LOGIN is called.
    if (!loginWhenOpened)
        return;
    const QString user = connection.params().value(QStringLiteral("User_Name")).trimmed();
    const QString password = connection.params().value(QStringLiteral("Password"));
    // Comes after the registrations, so the hook can run statements that use them. If it raises an
    // error, the user below is never set.
    if (login)
        login(connection, user, password);
    session_.user = user.toUpper();
}

QString Dialect::describeError(const QString& message, const QString& sql)
{
    // Errors raised by the functions above are in Oracle's form already and must not be matched
    // again.
    if (message.startsWith(QStringLiteral("ORA-")) || message.startsWith(QStringLiteral("PLS-")))
        return message;
    static const QRegularExpression notNull(QStringLiteral("^NOT NULL constraint failed: (\\S+)\\.(\\S+)$"));
    static const QRegularExpression unique(QStringLiteral("^UNIQUE constraint failed: (.+)$"));
    static const QRegularExpression checkFailed(QStringLiteral("^CHECK constraint failed: (.+)$"));
    // Recognizes a length limit written as a check: length("NOME") <= 40 yields the column NOME
    // and the limit 40.
    static const QRegularExpression length(
        QStringLiteral("length\\s*\\(\\s*\"?(\\w+)\"?\\s*\\)\\s*<=\\s*(\\d+)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression noTable(QStringLiteral("^no such table: (?:main\\.)?(\\S+)$"));
    static const QRegularExpression noColumn(QStringLiteral("^no such column: (\\S+)$"));
    static const QRegularExpression noFunction(QStringLiteral("^no such function: (\\S+)$"));
    static const QRegularExpression wrongArgs(QStringLiteral("^wrong number of arguments to function (\\S+)\\(\\)$"));

    QRegularExpressionMatch m;
    if ((m = notNull.match(message)).hasMatch())
        return QStringLiteral("ORA-01400: não é possível inserir NULL em (%1.\"%2\")")
            .arg(oracleName(m.captured(1)), m.captured(2));
    if ((m = unique.match(message)).hasMatch()) {
        const QString columns = m.captured(1);
        // SQLite lists the columns as 'T.A, T.B'. They belong to one table, so the first prefix
        // names it, and the names are joined as A,B.
        const QString table = columns.section(u'.', 0, 0);
        QStringList names;
        for (const QString& c : columns.split(QStringLiteral(", ")))
            names << c.section(u'.', 1);
        return QStringLiteral("ORA-00001: restrição exclusiva (%1: %2) violada").arg(oracleName(table), names.join(u','));
    }
    if ((m = checkFailed.match(message)).hasMatch()) {
        const QString constraint = m.captured(1);
        // The schema names its constraints with the message Oracle gives for them.
        if (constraint.startsWith(QStringLiteral("ORA-")))
            return constraint;
        // Tried before the general message, so that a text too long is reported as such and not as
        // a failed check.
        const QRegularExpressionMatch lm = length.match(constraint);
        if (lm.hasMatch())
            return QStringLiteral("ORA-12899: valor muito grande para a coluna \"%1\" (máximo: %2)")
                .arg(lm.captured(1).toUpper(), lm.captured(2));
        return QStringLiteral("ORA-02290: restrição de verificação (%1) violada").arg(constraint);
    }
    if (message.startsWith(QStringLiteral("FOREIGN KEY constraint failed"))) {
        // SQLite's message does not say which side of the key failed, so the statement decides: a
        // DELETE leaves children behind, and other statements are taken to lack the parent.
        if (sql.trimmed().startsWith(QStringLiteral("DELETE"), Qt::CaseInsensitive))
            return QStringLiteral("ORA-02292: restrição de integridade violada - registro filho localizado");
        return QStringLiteral("ORA-02291: restrição de integridade violada - chave mãe não localizada");
    }
    if ((m = noTable.match(message)).hasMatch())
        return QStringLiteral("ORA-00942: a tabela ou view não existe: %1").arg(oracleName(m.captured(1)));
    // The dot of a qualified column is turned into '$' so that oracleName quotes both parts: T.COL
    // becomes "T"."COL".
    if ((m = noColumn.match(message)).hasMatch())
        return QStringLiteral("ORA-00904: %1: identificador inválido").arg(oracleName(m.captured(1).replace(u'.', u'$')));
    if ((m = noFunction.match(message)).hasMatch())
        return QStringLiteral("ORA-00904: %1: identificador inválido").arg(oracleName(m.captured(1)));
    if ((m = wrongArgs.match(message)).hasMatch())
        return QStringLiteral("ORA-00909: número inválido de argumentos em %1").arg(oracleName(m.captured(1)));
    if (message.contains(QStringLiteral("syntax error")))
        return QStringLiteral("ORA-00900: comando SQL inválido (%1)").arg(message);
    if (message.startsWith(QStringLiteral("database is locked")) || message.startsWith(QStringLiteral("database table is locked")))
        return QStringLiteral("ORA-30006: recurso ocupado; o tempo de espera expirou. Outro usuário está gravando no "
                              "banco de dados; tente de novo em instantes. (%1)")
            .arg(message);
    // A message no pattern knows is passed on as SQLite wrote it, so nothing is hidden.
    return message;
}

std::shared_ptr<Dialect> installDialect(SqliteConnection& connection, const QStringList& schemas)
{
    // Created as a shared_ptr because install requires it. The caller may drop the returned
    // pointer, as the hooks of the connection hold the dialect too.
    auto dialect = std::make_shared<Dialect>(schemas);
    dialect->install(connection);
    return dialect;
}

} // namespace data::oracle
