#pragma once

#include "data/Value.h"

#include <QString>
#include <optional>

// The rules for what the user types into the screens' edits, in one place, so that every edit
// of a kind takes and refuses the same texts with the same words.
namespace widgets {

// ---------------------------------------------------------------- times of day

// The minutes since midnight of a time of day typed as HH:MM: the blanks a mask leaves
// count as zeros where they stand ("1_:3_" is 10:30), a single hour digit is the hour
// ("8:30" is 08:30); an empty text (or only the colon) is no time (nullopt). Anything else
// must be hours from 00 to 23 and minutes from 00 to 59: a text that is not such a time is
// refused (data::DataSetError) with a message that names the field by `caption`.
std::optional<int> typedTimeOfDay(const QString& typed, const QString& caption);
// The message of that refusal.
QString invalidTimeOfDayMessage(const QString& typed, const QString& caption);
// "HH:MM" for minutes since midnight.
QString timeOfDayText(int minutes);
// The time of day of a stored value (a fraction of a day, or a date-time whose time counts;
// a number that came as text, "0,25", too) as HH:MM; empty for null. A value that is no
// number is given back as its text.
QString timeOfDayText(const data::Value& value);
// Minutes since midnight as the fraction of a day the database stores.
inline double fractionOfDay(int minutes)
{
    return minutes / 1440.0;
}

// ---------------------------------------------------------------- numbers

// What a numeric edit takes besides what its column takes: whole numbers only, and a range.
struct NumberRule {
    bool wholeNumber = false;
    std::optional<double> minimum{};
    std::optional<double> maximum{};

    bool isEmpty() const { return !wholeNumber && !minimum && !maximum; }
};

// Checks a typed number against the rule; an empty text passes (the column decides whether it
// may be empty). A text that is not a number, not whole where the rule wants whole numbers, or
// out of the range is refused (data::DataSetError) with a message that names `caption`.
void checkTypedNumber(const QString& typed, const QString& caption, const NumberRule& rule);

// ---------------------------------------------------------------- length

// The message when typed or pasted text is longer than the field takes.
QString tooLongMessage(const QString& caption, int limit, int length);

} // namespace widgets
