#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace data::odbc {

// The database of a connection ("Database" parameter, the host's "SERVER NAME") names an ODBC
// data source when it starts with "odbc:" (any letter case), followed by either
// - a data source name of odbc.ini:            odbc:ZEBLO
// - or an ODBC connection string:               odbc:Driver=Oracle 19 ODBC driver;DBQ=server/ORCL
// Anything else is the path of an embedded database file.
bool isOdbcDatabase(const QString& database);

// A value as an entry of a connection string may carry it for a driver that reads braces: as it
// is when it holds nothing that ends an entry, else in braces with every "}" doubled.
QString connectionStringValue(const QString& value);

// The entries of a connection string, in order (braces removed, "}}" read as "}"). Raises
// DataSetError for an entry without "=" or a brace that is never closed.
std::vector<std::pair<QString, QString>> parseConnectionString(const QString& text);

// The drivers the module knows, by what they accept in a connection string:
// - SQLite's ODBC driver (Debian's libsqliteodbc): reads no braces, a value ends at the first
//   ";"; takes no login (the stand-in checks it itself, through a statement);
// - Oracle's ODBC driver: reads values in braces; takes the login as UID and PWD;
// - any other: only as a data source of odbc.ini.
enum class OdbcDriver { SQLite, Oracle, Other };

// The driver a name of odbcinst.ini (or the file of a driver's library) stands for: a name with
// "SQLite" in it is SQLite's, one with "Oracle" (or Oracle's library, libsqora) is Oracle's.
OdbcDriver odbcDriver(const QString& driverName);

// The driver of a data source name of odbc.ini, as the driver manager knows it; empty when it is
// not known.
using DataSourceDriver = std::function<QString(const QString& dataSource)>;
// The one of the driver manager of an ODBC environment handle (SQLHENV).
DataSourceDriver dataSourceDriverOf(void* environment);

// The string given to SQLDriverConnect for the connection's database, user and password.
// - Only the keys the chosen driver needs are accepted: SQLite's driver Driver, DSN, Database,
//   LoadExt and Timeout; Oracle's Driver, DSN, DBQ and ServerName; any other driver a data
//   source name alone. So no text makes a driver trace, log or save the string (Tracefile,
//   SAVEFILE...), and the user and the password come only from the host (UID, PWD... refused).
// - Every value is passed in a form the driver reads as one value: in braces for Oracle's
//   driver (a "}" refused); a value with ";", "{" or "}" is refused for a driver that reads no
//   braces; the host's user and password likewise.
// The driver is the one the text names (Driver=), else the data source's, found by
// dataSourceDriver. The result holds the password: it is for SQLDriverConnect only, never to
// be written anywhere.
QString driverConnectString(const QString& database, const QString& user, const QString& password,
                            const DataSourceDriver& dataSourceDriver = {});

} // namespace data::odbc
