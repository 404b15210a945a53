#include "DialectFuzzTarget.h"

#include "data/Errors.h"
#include "data/Value.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/services/SuiteServices.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <sqlite3.h>

namespace zeblo_fuzz {
namespace {

// Statements that run away (an unbounded recursive query) are stopped, as a real server's
// resource limits would; the harness looks for faults, not for slow SQL.
constexpr int kProgressSteps = 1000;
constexpr int kMaxProgressCalls = 2000;
constexpr int kMaxRows = 200;
int g_progressCalls = 0;

int stopRunaway(void*)
{
    return ++g_progressCalls > kMaxProgressCalls ? 1 : 0;
}

data::SqliteConnection& database()
{
    static std::unique_ptr<data::SqliteConnection> db = [] {
        auto c = std::make_unique<data::SqliteConnection>();
        // Logged in as the database's owner, with no role to set: the statements are what is tried.
        suitedb::services::installSuiteDialect(*c, false);
        c->afterConnect = nullptr;
        c->params().setValue(QStringLiteral("Database"), QStringLiteral(":memory:"));
        c->params().setValue(QStringLiteral("User_Name"), QStringLiteral("VENDAS"));
        c->open();
        suitedb::createSchema(*c);
        suitedb::DemoOptions demo;
        demo.rolePassword = QStringLiteral("FUZZROLE0000000000000000000A1");
        demo.userPassword = QStringLiteral("fuzz");
        demo.companies = 3;
        demo.rowsPerLookup = 8;
        suitedb::loadDemoData(*c, demo);
        sqlite3_limit(c->handle(), SQLITE_LIMIT_LENGTH, 1 << 20);
        sqlite3_progress_handler(c->handle(), kProgressSteps, stopRunaway, nullptr);
        return c;
    }();
    return *db;
}

// The values parameters get, in turn: every kind a statement of the module binds.
data::Value parameterValue(int index)
{
    switch (index % 5) {
    case 0: return data::Value(1);
    case 1: return data::Value(QStringLiteral("1"));
    case 2: return data::Value();
    case 3: return data::Value(2.5);
    default: return data::Value(QStringLiteral("ÁÇÃO ' --"));
    }
}

void runStatement(data::SqliteConnection& db, const QString& sql)
{
    g_progressCalls = 0;
    try {
        std::unique_ptr<data::Statement> statement = db.prepare(sql);
        int index = 0;
        for (const QString& name : statement->parameterNames())
            statement->bind(name, parameterValue(index++));
        statement->execute();
        for (int row = 0; row < kMaxRows && statement->next(); ++row) {
            for (int column = 0; column < statement->columnCount(); ++column) {
                (void)statement->column(column);
                (void)statement->value(column).toText();
            }
        }
        (void)statement->rowsAffected();
    } catch (const data::Error&) {
        // The database's refusal: the answer a workstation would get.
    }
}

} // namespace

void runDialectInput(const std::uint8_t* data, std::size_t size)
{
    data::SqliteConnection& db = database();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        db.startTransaction();
    } catch (const data::Error&) {
        return;
    }
    for (const QByteArray& piece : bytes.split('\0'))
        runStatement(db, QString::fromUtf8(piece));
    try {
        if (db.inTransaction())
            db.rollback();
    } catch (const data::Error&) {
    }
}

} // namespace zeblo_fuzz
