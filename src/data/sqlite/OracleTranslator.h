#pragma once

#include "data/sqlite/OracleTokenizer.h"

#include <QHash>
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
};

// Translates the Oracle texts the suite sends into SQLite texts:
// - SCHEMA.NAME -> "SCHEMA$NAME"; a schema table named without an alias gets its own name
//   as alias, so that NAME.COLUMN and SCHEMA.NAME.COLUMN still qualify its columns;
// - package routines with or without parentheses; SEQ.NEXTVAL / CURRVAL; SYSDATE, USER;
// - '' is null; || concatenates with null as empty text; / divides without truncation;
// - outer joins written with (+) become LEFT JOINs; MINUS becomes EXCEPT;
// - anonymous blocks BEGIN ... END; holding procedure calls, DML, COMMIT, ROLLBACK, NULL,
//   cursor FOR loops (FOR r IN (SELECT ...) LOOP ... END LOOP) and IF/ELSIF/ELSE become a
//   list of statements run in order, all or nothing (DECLARE, variables and := are refused);
// - SET ROLE role IDENTIFIED BY password.
// A construct it does not know raises DatabaseError naming it: it never guesses.
// The first statement of every translated PL/SQL block: the savepoint that makes the block
// all or nothing (the connection rolls back to it when a statement of the block fails).
QString blockStart();

class Translator {
public:
    explicit Translator(Catalog catalog);

    // The translated text, from the cache when the same text was translated before.
    QString translate(const QString& oracleSql);
    int cachedCount() const { return int(cache_.size()); }

private:
    QString translateUncached(const QString& oracleSql, bool& cacheable) const;

    Catalog catalog_;
    QHash<QString, QString> cache_;
};

} // namespace data::oracle
