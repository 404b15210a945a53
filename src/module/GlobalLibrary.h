#pragma once

#include "data/odbc/OdbcConnection.h"
#include "data/sqlite/SqliteConnection.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

namespace module {

// The session object: owns the module's database connections and prepares every new
// database session (role, national-language settings, company). One instance lives while the
// module is loaded; every query of every screen runs on DBXConnection.
class TGlobal_Library : public QObject {
    Q_OBJECT
public:
    explicit TGlobal_Library(QObject* owner = nullptr);
    ~TGlobal_Library() override;

    // The main connection. "Database" is the database (on the embedded backend, the path of
    // the file), "User_Name" and "Password" the login; "DEFAULT COMPANY" is read after every
    // connect.
    data::SqliteConnection DBXConnection;
    // The main connection over ODBC, used instead of DBXConnection when the host's "SERVER NAME"
    // names an ODBC data source ("odbc:NAME" or "odbc:KEY=VALUE;..."): the suite's Oracle server,
    // or the stand-in served by SQLite's ODBC driver. Same parameters, same preparation.
    data::odbc::OdbcConnection DBXConnectionODBC;
    // Chooses the transport of the main connection for the host's "SERVER NAME".
    void selectTransport(const QString& database);
    // The main connection as chosen: DBXConnection or DBXConnectionODBC.
    data::Connection& mainConnection() { return odbc_ ? static_cast<data::Connection&>(DBXConnectionODBC) : DBXConnection; }

    // Meant for work off the user-interface thread; nothing in the module opens it. Before it
    // connects it copies the parameters of DBXConnection and sets "EnableBCD" to "False".
    data::SqliteConnection SQLconectionThreads;

    // Runs after every connect of DBXConnection: the role, the national-language settings and
    // the company of "DEFAULT COMPANY" (0 when empty or not a number).
    void DBXConnectionAfterConnect(data::Connection& connection);
    // Sets the session's company on DBXConnection.
    void SetEmpresa(double codigo_empresa);
    // Appends one entry to the daily text log in the folder "LogPDV" beside the host's executable.
    void SaveLog(const QString& msg, const QString& Nome);

    // Where "LogPDV" is created (the folder of the host's executable) and the local clock;
    // tests change them.
    QString logBaseFolder;
    std::function<QDateTime()> localNow = [] { return QDateTime::currentDateTime(); };

private:
    bool odbc_ = false;
};

// The module-wide session object (null before the module is loaded or after LibExit).
TGlobal_Library* Global_Library();
void setGlobalLibrary(TGlobal_Library* library);

// The folder of the running executable.
QString executableFolder();

} // namespace module
