#pragma once

#include "data/Connection.h"
#include "data/odbc/OdbcConnectionString.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace data::odbc {

// The transport over ODBC (unixODBC). The server is asked which database it is:
// - Oracle: statements go as they are; transactions through ODBC's commit mode;
// - the suite's stand-in (SQLite with the extension zeblo_oracle loaded, see the README):
//   statements go through the stand-in's Oracle translation, which the database itself does;
// - any other database (SQLite without the extension...): statements go as they are.
// The database's error text reaches the caller as it is (the "[driver]" prefixes removed) and
// DatabaseError::code() is its ORA- number when it has one, else the driver's native code.
class OdbcConnection : public Connection {
public:
    enum class Server { Oracle, StandIn, SQLite, Other };

    OdbcConnection();
    ~OdbcConnection() override;

    // The kind of server and its name (SQL_DBMS_NAME), once connected.
    Server server() const { return server_; }
    const QString& dbmsName() const { return dbmsName_; }

    // On the stand-in, statements are translated from Oracle's dialect and the user logs in
    // (the default). Off: the database is plain SQLite, its own statements go as they are and
    // nobody logs in (the data layer's own tests).
    bool translateOnStandIn = true;
    // Oracle treats the empty text as null; the stand-in is told to do the same.
    bool emptyTextIsNull() const { return server_ == Server::StandIn && translateOnStandIn; }

    // Prepared statements are kept per text and used again once their user lets go of them, as
    // on the embedded transport; on the stand-in, what the database said of each text (its
    // translation, its statements, its result columns) is kept too, so that a text is described
    // once. Both go when the connection closes and, on the stand-in, when the database's schema
    // changes (its schema version, read before each prepare).
    void clearStatementCache();
    int cachedStatementCount() const;
    // How many texts the stand-in was asked to describe since the connection was created.
    std::int64_t descriptionCount() const;

    struct Handles;
    struct Caches;

protected:
    void doOpen() override;
    void doClose() override;
    std::unique_ptr<Statement> doPrepare(const QString& sql) override;
    void doExecDirect(const QString& sql) override;
    void doBegin() override;
    void doCommit() override;
    void doRollback() override;
    void doReleaseSavepoint(const QString& name) override;
    bool oracleDialect() const override
    {
        return server_ == Server::Oracle || (server_ == Server::StandIn && translateOnStandIn);
    }

private:
    friend class OdbcStatement;
    // SQLite as the server (with or without the extension): its own transaction statements.
    bool sqliteServer() const { return server_ == Server::StandIn || server_ == Server::SQLite; }
    void endTransaction(bool commit);
    // After a statement that may have ended the transaction itself (a block's COMMIT).
    void syncTransactionState();

    // Run before each prepare on the stand-in: a schema changed since the texts were described
    // drops what was kept of them.
    void checkSchemaVersion();
    // After a statement that may have changed the schema (not a query, not a write).
    void schemaMayHaveChanged();
    void dropCaches();

    std::shared_ptr<Handles> handles_;
    // Shared with the statements handed out, which may outlive the connection.
    std::shared_ptr<Caches> caches_;
    Server server_ = Server::Other;
    QString dbmsName_;
};

} // namespace data::odbc
