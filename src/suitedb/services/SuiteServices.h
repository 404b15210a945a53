#pragma once

#include "data/sqlite/OracleDialect.h"
#include "data/sqlite/SqliteConnection.h"

#include <QString>
#include <QStringList>
#include <memory>

// The suite's server-side services on the embedded database: the routines of its PL/SQL
// packages that the module calls, its database users and the role ZEBLO_USER.
//
// Session state lives in the dialect's session (Oracle package variables are per session):
// the company of ZEBLO.PKG_ZEBLO is packageState["ZEBLO.PKG_ZEBLO.EMPRESA"].
namespace suitedb::services {

// The ten schemas of the suite.
QStringList suiteSchemas();

// Installs the suite's dialect and services on a connection that is not open yet. With
// checkLogin the connection's "User_Name" and "Password" must be a user of the database
// (ORA-01017 otherwise); without it (only for the code that creates a database) the user
// is taken as given.
std::shared_ptr<data::oracle::Dialect> installSuiteDialect(data::SqliteConnection& connection, bool checkLogin);

void registerSessionServices(data::oracle::Dialect& dialect);
void registerJobServices(data::oracle::Dialect& dialect);
void registerProcessServices(data::oracle::Dialect& dialect);
void registerFunctionServices(data::oracle::Dialect& dialect);

// Runs the jobs of DBA_JOBS that are due (NEXT_DATE at or before SYSDATE and not broken), as
// the job queue does: each block runs in the session, LAST_DATE takes the time it started
// and NEXT_DATE the value of its INTERVAL; a failing job counts a failure (and is broken
// after 16) and the next one runs. Returns the number of jobs that ran without error.
int runDueJobs(data::SqliteConnection& connection);

// History of ZEBLO_VEN.PARAMETROS.DADOS_ADICIONAIS_DANFE in ZEBLO.PARAMETRO_LOG: session
// triggers created when the connection opens on a database that has the table.
void installHistoryTriggers(data::SqliteConnection& connection);

// ---- users, role and grants (stored in the service tables of 00_services.sql) ----------

// A salted, stretched hash of a password; the clear text is never stored.
QString hashPassword(const QString& password, const QString& salt);
QString newSalt();

void createUser(data::SqliteConnection& connection, const QString& user, const QString& password);
void setRolePassword(data::SqliteConnection& connection, const QString& role, const QString& password);
void grantCompany(data::SqliteConnection& connection, const QString& user, int company);
void setScreenPermissions(data::SqliteConnection& connection, const QString& user, bool noInsert, bool noUpdate,
                          bool noDelete);

// Raise the database's refusal (ORA-01017, ORA-01979...) when the check fails.
void checkLogin(data::SqliteConnection& connection, const QString& user, const QString& password);
void checkRole(data::SqliteConnection& connection, const QString& role, const QString& password);

} // namespace suitedb::services
