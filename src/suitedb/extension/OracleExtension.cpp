// The stand-in's Oracle dialect and the suite's services as a SQLite loadable extension
// (zeblo_oracle.so): loaded into a database that someone else opened, it gives that database
// what the module's own connection gives it, so that
// - SQLite's ODBC driver serves the stand-in (its option LoadExt), and a client that reaches the
//   database through ODBC asks it for the translation of each Oracle text (ORA_PREPARAR) and
//   logs in with ORA_LOGIN(user, password);
// - an administrator opens the demo database with the sqlite3 shell and ".load"s it.
// The extension calls the system's SQLite library directly: it is for the programs that use
// that same library (Debian's sqlite3 shell and ODBC driver do).
#include "data/Errors.h"
#include "data/sqlite/OracleDialect.h"
#include "data/sqlite/SqliteConnection.h"
#include "suitedb/services/SuiteServices.h"

#include <sqlite3.h>

#include <memory>

namespace {

// Lives as long as the database handle: released by SQLite when the handle closes.
struct ExtensionSession {
    explicit ExtensionSession(sqlite3* db) : connection(db) {}
    data::SqliteConnection connection;
};

void releaseSession(void* session)
{
    delete static_cast<ExtensionSession*>(session);
}

// ORA_EXTENSAO(): the name of the extension; its registration holds the session.
void extensionName(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_text(context, "zeblo_oracle", -1, SQLITE_STATIC);
}

int initialize(sqlite3* db, char** errorMessage)
{
    try {
        auto session = std::make_unique<ExtensionSession>(db);
        auto dialect = suitedb::services::installSuiteDialect(session->connection, true);
        // The driver has no users: the client logs in through ORA_LOGIN.
        dialect->loginWhenOpened = false;
        session->connection.open();
        suitedb::services::installHistoryTriggers(session->connection);
        if (sqlite3_create_function_v2(db, "ORA_EXTENSAO", 0, SQLITE_UTF8, session.get(), extensionName, nullptr,
                                       nullptr, releaseSession) != SQLITE_OK)
            throw data::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
        session.release();
        return SQLITE_OK;
    } catch (const std::exception& e) {
        if (errorMessage)
            *errorMessage = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
}

} // namespace

// SQLite's entry point for a library named zeblo_oracle.so, and its generic one.
extern "C" __attribute__((visibility("default"))) int sqlite3_zeblooracle_init(sqlite3* db, char** errorMessage,
                                                                               const sqlite3_api_routines*)
{
    return initialize(db, errorMessage);
}

extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* db, char** errorMessage,
                                                                             const sqlite3_api_routines*)
{
    return initialize(db, errorMessage);
}
