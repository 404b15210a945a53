/*
 * Opens a database session for the parameter tests and puts rows into it. The constructor sets up
 * the connection, opens it, builds a schema only for an in-memory database, then publishes its
 * library object as the module's global one; the destructor withdraws it. Company and parameter
 * rows both go through insert(), on the same connection that value() queries.
 */
#include "TestSession.h"

#include "suitedb/SuiteDatabase.h"
#include "suitedb/services/SuiteServices.h"

#include <QStringList>

#include <algorithm>

namespace parametros_test {

namespace {
const QString kUser = QStringLiteral("VENDAS");
}

TestSession::TestSession(const QString& database) : library_(std::make_unique<module::TGlobal_Library>())
{
    data::SqliteConnection& connection = library_->DBXConnection;
    // No login check and no role: the database is made here, for this user only.
    dialect_ = suitedb::services::installSuiteDialect(connection, false);
    // Cleared before open(), so no handler left on the connection runs when it connects.
    connection.afterConnect = nullptr;
    connection.params().setValue(QStringLiteral("Database"), database);
    connection.params().setValue(QStringLiteral("User_Name"), kUser);
    connection.open();
    if (database == u":memory:") {
        suitedb::createSchema(connection);
        suitedb::services::installHistoryTriggers(connection);  // made when a session opens on a full database
    }
    module::setGlobalLibrary(library_.get());
}

TestSession::~TestSession()
{
    // A session installed later may have replaced this one, and its pointer must stay. The members
    // are still alive here, so the global never points at a destroyed library.
    if (module::Global_Library() == library_.get())
        module::setGlobalLibrary(nullptr);
}

void TestSession::addCompany(int codigo, const QString& razaoSocial, bool permitted)
{
    insert(QStringLiteral("ZEBLO_FIS.EMPRESA"),
           {{QStringLiteral("CODIGO_EMPRESA"), codigo}, {QStringLiteral("RAZAO_SOCIAL"), razaoSocial}});
    if (permitted)
        suitedb::services::grantCompany(db(), kUser, codigo);
}

void TestSession::addParametros(int codigo, const Columns& columns)
{
    Columns all{{QStringLiteral("CODIGO_EMPRESA"), codigo}};
    all.insert(all.end(), columns.begin(), columns.end());
    // The columns without which the save refuses every row, unless the test gives them.
    for (const char* required : {"CODIGO_BAIXA_CANCELAMENTO_NOTA", "CODIGO_INSTRUCAO_CANCELAMENTO"}) {
        const QString name = QString::fromLatin1(required);
        // A column counts as given by its exact name, even with a null value. Giving only
        // CODIGO_INSTRUCAO_CANCELAMENTO as "05" keeps it and adds CODIGO_BAIXA_CANCELAMENTO_NOTA
        // as 1.
        const bool given = std::any_of(columns.begin(), columns.end(), [&](const auto& c) { return c.first == name; });
        if (!given)
            all.emplace_back(name, name == u"CODIGO_INSTRUCAO_CANCELAMENTO" ? data::Value(QStringLiteral("01")) : data::Value(1));
    }
    insert(QStringLiteral("ZEBLO_VEN.PARAMETROS"), all);
}

void TestSession::insert(const QString& table, const Columns& columns)
{
    QStringList names, marks;
    for (const auto& [name, value] : columns) {
        names << name;
        marks << u':' + name;
    }
    // Names become SQL text while values are bound by name: columns A and B give "(A, B) VALUES
    // (:A, :B)". An empty list would give invalid SQL.
    db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u", "), marks.join(u", ")), columns);
}

data::Value TestSession::value(const QString& sql, const Columns& params)
{
    return db().scalar(sql, params);
}

void TestSession::loadDemo()
{
    suitedb::DemoOptions options;
    options.rolePassword = QStringLiteral("TESTSESSIONR0LEPASSW0RD1234");
    options.userPassword = QStringLiteral("demo");
    suitedb::loadDemoData(db(), options);
    auto empresas = db().prepare(QStringLiteral("SELECT CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA"));
    empresas->execute();
    // Grants cover just the companies present now, so the demo data must be loaded first.
    while (empresas->next())
        suitedb::services::grantCompany(db(), kUser, static_cast<int>(empresas->value(0).toInt()));
    library().SetEmpresa(1);
}

} // namespace parametros_test
