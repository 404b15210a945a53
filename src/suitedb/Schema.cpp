/*
 * Creates the suite's schema by running the embedded SQL scripts in one transaction on an open,
 * empty database. The script list is sorted first, because later scripts build on earlier ones.
 * Either the whole set is committed, or the error reaches the caller after a rollback.
 */
#include "suitedb/SuiteDatabase.h"

#include "data/Errors.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <sqlite3.h>

namespace suitedb {

namespace {

const QString kSchemaFolder = QStringLiteral(":/suitedb/schema");

// The schema scripts in the order they run: by file name, byte-wise, so that the services
// script (00_...) comes first and zeblo.sql (which creates SEQUENCES) precedes zeblo_*.sql.
QStringList schemaScripts()
{
    QStringList names = QDir(kSchemaFolder).entryList({QStringLiteral("*.sql")}, QDir::Files);
    // In bytes '.' (0x2E) sorts before '_' (0x5F), which puts zeblo.sql ahead of zeblo_*.sql.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.toUtf8() < b.toUtf8();
    });
    return names;
}

bool databaseIsEmpty(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr) != SQLITE_OK)
        throw data::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
    // A failed step counts as not empty, so createSchema refuses rather than writing into a
    // database it could not read.
    const bool empty = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int64(stmt, 0) == 0;
    sqlite3_finalize(stmt);
    return empty;
}

} // namespace

void createSchema(data::SqliteConnection& connection)
{
    if (!connection.handle())
        throw data::DataSetError(QStringLiteral("A conexão com o banco de dados não está aberta"));
    if (!databaseIsEmpty(connection.handle()))
        throw data::DatabaseError(QStringLiteral("O banco de dados já contém objetos: o esquema só é criado num banco vazio"));

    const QStringList scripts = schemaScripts();
    // Without this check an empty list would commit nothing and look like success.
    if (scripts.isEmpty())
        throw data::DatabaseError(QStringLiteral("Nenhum script de esquema encontrado em %1").arg(kSchemaFolder));

    // One transaction: a failing script leaves the database as empty as it was.
    connection.execScript(QStringLiteral("BEGIN"));
    try {
        for (const QString& name : scripts) {
            QFile file(kSchemaFolder + u'/' + name);
            if (!file.open(QIODevice::ReadOnly))
                throw data::DatabaseError(QStringLiteral("Não foi possível ler o script de esquema %1").arg(name));
            const QString sql = QString::fromUtf8(file.readAll());
            // Rethrows with the script's name added and the original error code kept.
            try {
                connection.execScript(sql);
            } catch (const data::DatabaseError& e) {
                throw data::DatabaseError(QStringLiteral("Script de esquema %1: %2").arg(name, e.message()), e.code());
            }
        }
        connection.execScript(QStringLiteral("COMMIT"));
    } catch (...) {
        // SQLite may already have rolled back by itself, and then ROLLBACK fails; that error is
        // dropped so the caller gets the first one.
        try {
            connection.execScript(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        throw;
    }
}

} // namespace suitedb
