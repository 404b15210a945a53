#pragma once

#include "data/Value.h"
#include "data/sqlite/OracleTranslator.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace data {
class SqliteConnection;
}

namespace data::oracle {

// The state of one database session: who is logged in and what the session's packages hold.
struct Session {
    QString user;                         // upper case, as USER returns it
    QHash<QString, Value> packageState;   // variables of server-side packages (the session company...)
    QHash<QString, double> lastSequenceValues;  // for CURRVAL
    QStringList enabledRoles;
};

class Dialect;

// One call of a server-side routine (a PL/SQL procedure or function of the suite).
struct RoutineCall {
    Dialect& dialect;
    SqliteConnection& connection;
    Session& session;
    std::vector<Value> args;

    // The argument, or null when the caller passed fewer.
    const Value& arg(std::size_t index) const;
    // Raises ORA-06553 naming the routine when the number of arguments is outside [min, max].
    void requireArgs(const QString& routine, std::size_t min, std::size_t max) const;
};

// A routine returns its result (procedures return null). It raises DatabaseError (with an
// ORA- or PLS- code) to refuse; the calling statement fails with that message.
using Routine = std::function<Value(RoutineCall&)>;

// Makes an SQLite connection answer Oracle: the translation of texts (with its cache), the
// SQL functions (NVL, DECODE, TO_CHAR, TRUNC, SUBSTR, INSTR, UPPER...), sequences, SYSDATE
// and USER, the server-side routines registered here, SET ROLE, the login check, and
// database-style error messages.
class Dialect : public std::enable_shared_from_this<Dialect> {
public:
    explicit Dialect(QStringList schemas);

    // Registers a server-side routine under its Oracle name ("ZEBLO.PKG_ZEBLO.SET_EMPRESA").
    // Routines become SQL functions when the connection opens: add them before open().
    void addRoutine(const QString& oracleName, Routine routine);
    bool hasRoutine(const QString& sqliteName) const;

    // Checks the login when the connection opens (user and password from the connection's
    // "User_Name" and "Password" parameters); raises to refuse. Unset: no check, and USER is
    // the "User_Name" parameter.
    std::function<void(SqliteConnection&, const QString& user, const QString& password)> login;
    // Whether the login is checked when the connection opens. Off for a database opened by
    // someone else (the loadable extension): the client logs in with ORA_LOGIN(user, password).
    bool loginWhenOpened = true;
    // SET ROLE role IDENTIFIED BY password; raises to refuse. Unset: every role is refused.
    std::function<void(SqliteConnection&, Session&, const QString& role, const QString& password)> setRole;
    // The server's clock as a day number (SYSDATE); the local clock when unset.
    std::function<double()> clock;

    // Installs the dialect on a connection that is not open yet.
    void install(SqliteConnection& connection);

    Session& session() { return session_; }
    // The SQLite text for an Oracle text, for this connection's database (its columns and
    // routines): from the cache when the same text was translated with the same schema.
    QString translate(SqliteConnection& connection, const QString& oracleSql);
    Translator& translator() { return translator_; }
    double now() const;

    // Whether a column name is a date in every table that has it.
    bool isDateColumn(SqliteConnection& connection, const QString& column);

    // Oracle's wording for an SQLite error message.
    static QString describeError(const QString& sqliteMessage, const QString& sql);

    // Runs a routine for the SQL function of the same name (used by the registration glue).
    Value invoke(const QString& sqliteName, SqliteConnection& connection, std::vector<Value> args);

private:
    void initialize(SqliteConnection& connection);
    // The columns of the database's tables (upper-case name -> a number in every table that
    // has it), read again when the schema changed.
    void refreshColumns(SqliteConnection& connection);

    QStringList schemas_;
    Translator translator_;
    QHash<QString, Routine> routines_;
    Session session_;
    enum class ColumnKind { Number, Date, Other };
    QHash<QString, ColumnKind> columns_;
    std::int64_t columnsVersion_ = -1;
};

// Installs a new dialect with the given schemas and returns it so that routines can be added.
std::shared_ptr<Dialect> installDialect(SqliteConnection& connection, const QStringList& schemas);

// The dialect installed on a connection (its session, its clock...), or null.
std::shared_ptr<Dialect> dialectOf(const SqliteConnection& connection);

} // namespace data::oracle
