/*
 * Checks how values turn into text and numbers, how they compare, and how day numbers and format
 * strings map to dates and formatted text. The date checks go through dayNumber and back through
 * toQDateTime, so both directions must agree on one origin. Expected texts use a comma as decimal
 * separator and a dot between thousands.
 */
#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "data/FormatSettings.h"
#include "data/Value.h"

#include <gtest/gtest.h>

using namespace data;

TEST(Value, ConvertsToTextWithTheModuleFormat)
{
    // 0.1 + 0.2 lies slightly above 0.3 in binary, so the text must drop the excess digits.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so integers must not pass through
    // one on their way to text.
    struct Case {
        Value value;
        const char* text;
    } cases[] = {
        {Value(5), "5"},
        {Value(5.0), "5"},
        {Value(-12.5), "-12,5"},
        {Value(0.1 + 0.2), "0,3"},
        {Value(1234567.25), "1234567,25"},
        {Value(std::int64_t(9007199254740993)), "9007199254740993"},
        {Value::dateTime(dayNumber(QDate(2026, 12, 15))), "15/12/2026"},
        {Value::dateTime(dayNumber(QDate(2026, 1, 2)) + 0.25), "02/01/2026 06:00:00"},
        {Value(), ""},
        {Value("abc"), "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.toText().toStdString(), c.text) << c.value.debugString().toStdString();
}

TEST(Value, ConvertsTextToNumbersAndRefusesWhatIsNotOne)
{
    EXPECT_DOUBLE_EQ(Value("12,5").toDouble(), 12.5);
    EXPECT_EQ(Value(" 42 ").toInt(), 42);
    EXPECT_EQ(Value(2.6).toInt(), 3);
    EXPECT_EQ(Value().toInt(), 0);
    EXPECT_THROW(Value("12.5").toDouble(), DataSetError);  // "." is not the decimal separator
    EXPECT_THROW(Value("abc").toInt(), DataSetError);
    EXPECT_THROW(Value::blob(QByteArray("x")).toDouble(), DataSetError);
}

TEST(Value, ComparesNumbersByValueAndNullOnlyWithNull)
{
    EXPECT_EQ(Value(5), Value(5.0));
    // A number and a text differ even when both print as 5.
    EXPECT_NE(Value(5), Value("5"));
    EXPECT_EQ(Value(), Value());
    EXPECT_NE(Value(), Value(0));
    EXPECT_NE(Value(""), Value());
}

TEST(DateTime, DayNumbersStartAt30December1899)
{
    EXPECT_DOUBLE_EQ(dayNumber(QDate(1899, 12, 30)), 0);
    EXPECT_DOUBLE_EQ(dayNumber(QDate(1900, 1, 1)), 2);
    // 36526 whole days lead from the origin to 1 January 2000, and 18 of 24 hours add 0.75.
    EXPECT_DOUBLE_EQ(dayNumber(QDateTime(QDate(2000, 1, 1), QTime(18, 0))), 36526.75);
    EXPECT_EQ(toQDateTime(36526.75), QDateTime(QDate(2000, 1, 1), QTime(18, 0)));

    double d = 0;
    ASSERT_TRUE(textToDateTime(QStringLiteral("31/12/2026 08:30"), d));
    EXPECT_EQ(toQDateTime(d), QDateTime(QDate(2026, 12, 31), QTime(8, 30)));
    // An impossible day is refused, not carried over into March.
    EXPECT_FALSE(textToDateTime(QStringLiteral("31/02/2026"), d));
    EXPECT_FALSE(textToDateTime(QStringLiteral("2026-12-31"), d));
}

TEST(Formats, FloatAndDateFormatsFollowTheModuleSeparators)
{
    struct Case {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", -0.5, "-0,50"},
        {"00", 7, "07"},
        {"0.####", 2.5, "2,5"},
        {"0.####", 3, "3"},
        {"00000000", 123, "00000123"},
        {"#,##0.00;(#,##0.00)", -10, "(10,00)"},
        {"R$ #,##0.00", 3.456, "R$ 3,46"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.format), c.value).toStdString(), c.text) << c.format;

    // The meaning of mm depends on its place: after dd it gives the month, 03, and after hh the
    // minutes, 06.
    const double d = dayNumber(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), d), QStringLiteral("04/03/2026 05:06:07"));
    EXPECT_EQ(formatDateTime(QStringLiteral("hh:mm"), d), QStringLiteral("05:06"));
}
