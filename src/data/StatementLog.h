#pragma once

#include <QString>
#include <source_location>

namespace data {

// Where the text of a statement was built: the line of code that sent it, or, for a dataset's
// statements, where the dataset was made and its name.
struct StatementOrigin {
    std::source_location where;
    QString dataset;
};

// The log of the statements the module sends, for the tests' check of them against Oracle's
// grammar. On only when the environment variable ZEBLO_STATEMENT_LOG names a folder: each
// process then appends to a file of its own there (JSON lines, {"sql": ..., "at": ...}, and
// "unknown": true for an origin outside the source tree) every
// distinct text that it sends in Oracle's dialect from the module's code (under src/, outside
// the stand-in's own src/suitedb/ and src/data/sqlite/), once, with where it was built. The
// password of a SET ROLE is written as "<senha>".
namespace statement_log {

bool enabled();
void record(const QString& sql, const StatementOrigin& origin);

// The origin as the log writes it: the path from the source tree's root, ":line", and the
// dataset's name in parentheses when there is one.
QString describe(const StatementOrigin& origin);
// Whose code an origin is: the module's (see above), the stand-in's or the tests' own, or
// unknown: a path outside the source tree, as when a dataset is made through std::make_unique
// without passing std::source_location::current() (the log keeps those too, and the check
// refuses them, so that no statement of the module goes unchecked).
enum class Code { Module, Other, Unknown };
Code whoseCode(const StatementOrigin& origin);

} // namespace statement_log

} // namespace data
