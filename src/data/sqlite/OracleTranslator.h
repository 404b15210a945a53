#pragma once

#include "data/Value.h"
#include "data/sqlite/OracleTokenizer.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace data::oracle {

// What the translation knows of the database it translates for.
struct Catalog {
    // Upper-case names of the schemas: SCHEMA.NAME becomes the object "SCHEMA$NAME".
    QStringList schemas;
    // Whether an upper-case object name ("ZEBLO$PKG_ZEBLO$GET_EMPRESA") is a routine, so that
    // a name without parentheses is still called (Oracle calls functions that take no
    // argument without them).
    std::function<bool(const QString& name)> isRoutine;
    // Whether an upper-case column name is a column of some table, and whether it is a number
    // in every table that has it (so that a text compared with it is converted as Oracle does).
    std::function<bool(const QString& column)> isColumn;
    std::function<bool(const QString& column)> isNumberColumn;
    // Keeps a statement that a translated block runs (a loop's query, a branch's condition or
    // statement) and returns the number that names it in the block's text.
    std::function<int(const QString& statement)> keep;
};

// Translates the Oracle texts the suite sends into SQLite texts:
// - SCHEMA.NAME -> "SCHEMA$NAME"; a schema table named without an alias gets its own name
//   as alias, so that NAME.COLUMN and SCHEMA.NAME.COLUMN still qualify its columns;
// - package routines with or without parentheses; SEQ.NEXTVAL / CURRVAL; SYSDATE, USER;
// - '' is null; || concatenates with null as empty text; / divides without truncation and
//   refuses a zero divisor; ORDER BY places nulls as Oracle does (last ascending, first
//   descending); a text compared with a number column is converted, or refused;
// - outer joins written with (+) become LEFT JOINs; MINUS becomes EXCEPT;
// - anonymous blocks BEGIN ... END; holding procedure calls, DML, COMMIT, ROLLBACK, NULL,
//   cursor FOR loops (FOR r IN (SELECT ...) LOOP ... END LOOP) and IF/ELSIF/ELSE become a
//   list of statements run in order, all or nothing (DECLARE, variables and := are refused);
// - SET ROLE role IDENTIFIED BY password.
// A construct it does not know raises DatabaseError naming it: it never guesses.
// The first statement of every translated PL/SQL block: the savepoint that makes the block
// all or nothing (the connection rolls back to it when a statement of the block fails).
QString blockStart();

// The result columns (by position, from 0) of a SELECT text that hold dates computed by the
// query (SYSDATE, TRUNC(SYSDATE), MAX of a date column, a date plus days...), which the
// database gives no declared type. isDateColumn tells whether an upper-case column name is a
// date column.
QSet<int> computedDateColumns(const QString& oracleSql, const std::function<bool(const QString&)>& isDateColumn);

class Translator {
public:
    explicit Translator(Catalog catalog);
    Translator(const Translator&) = delete;
    Translator& operator=(const Translator&) = delete;

    // The translated text, from the cache when the same text was translated before.
    QString translate(const QString& oracleSql);
    int cachedCount() const { return int(cache_.size()); }
    bool isCached(const QString& oracleSql) const { return cache_.contains(oracleSql); }
    // A statement kept for a translated block by its number (a number or a statement's
    // number as text); refuses any other value.
    const QString& generated(const Value& number) const;
    // Forgets every translated text (the catalog they were made with changed).
    void clearCache() { cache_.clear(); }

private:
    QString translateUncached(const QString& oracleSql, bool& cacheable) const;

    Catalog catalog_;
    QHash<QString, QString> cache_;
    // The statements of translated blocks, each once: a block names them by number, so that
    // nested blocks do not quote their statements again at every level.
    QStringList generated_;
    QHash<QString, int> generatedIds_;
};

} // namespace data::oracle
