/*
 * Builds a demo database file from nothing: it checks the path and options, opens a new file
 * through the suite dialect, then creates the schema, the data and the users in that order. Each
 * step needs the one before it. Checks that can fail on bad input come before the connection
 * opens, so a refusal there leaves no file behind. A failure after opening removes the file.
 */
#include "suitedb/SuiteDatabase.h"

#include "data/Errors.h"
#include "suitedb/DemoData.h"
#include "suitedb/services/SuiteServices.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace suitedb {

namespace {

// The demo's users and what they may do: everybody sees every company but the hidden one;
// CONSULTA only looks, FATURAMENTO may not delete.
void createDemoUsers(data::SqliteConnection& connection, const DemoOptions& options)
{
    const DemoLayout layout = demoLayout(options);
    for (const QString& user : demoUsers()) {
        services::createUser(connection, user, options.userPassword);
        for (int company : layout.companies)
            if (company != layout.hiddenCompany)
                services::grantCompany(connection, user, company);
        // The three flags take rights away: CONSULTA passes true, true, true, FATURAMENTO false,
        // false, true, and the other users three times false.
        const bool readOnly = user == u"CONSULTA";
        services::setScreenPermissions(connection, user, readOnly, readOnly, readOnly || user == u"FATURAMENTO");
    }
    services::setRolePassword(connection, QStringLiteral("ZEBLO_USER"), options.rolePassword);
}

} // namespace

void createDemoDatabase(const QString& path, const DemoOptions& options)
{
    if (path.trimmed().isEmpty())
        throw data::DatabaseError(QStringLiteral("Informe o caminho do banco de dados a criar"));
    // The cleanup below relies on this check too: it deletes whatever is at path, which must be a
    // file created here.
    if (QFileInfo::exists(path))
        throw data::DatabaseError(
            QStringLiteral("O arquivo '%1' já existe: escolha outro caminho ou apague o arquivo antes").arg(path));
    // The module sends it unquoted (SET ROLE ... IDENTIFIED BY), where Oracle takes a name only.
    static const QRegularExpression rolePassword(QStringLiteral("^[A-Z][A-Z0-9]{28}$"));
    if (!rolePassword.match(options.rolePassword).hasMatch())
        throw data::DatabaseError(QStringLiteral("A senha da atribuição ZEBLO_USER deve ter 29 caracteres, começar "
                                                 "por uma letra e ter só letras maiúsculas e dígitos"));
    if (options.userPassword.isEmpty())
        throw data::DatabaseError(QStringLiteral("Informe a senha dos usuários de demonstração"));
    demoLayout(options);  // refuses a scale the demo data cannot be built with

    data::SqliteConnection connection;
    connection.params().setValue(QStringLiteral("Database"), path);
    connection.params().setValue(QStringLiteral("OpenMode"), QStringLiteral("CreateUTF8"));
    connection.params().setValue(QStringLiteral("User_Name"), QStringLiteral("ZEBLO"));
    // No login check, since the new file has no users yet to check against.
    services::installSuiteDialect(connection, false);
    connection.open();
    try {
        createSchema(connection);
        loadDemoData(connection, options);
        // SQLite does not nest transactions, so the steps above must have ended theirs before this
        // BEGIN.
        connection.execScript(QStringLiteral("BEGIN"));
        createDemoUsers(connection, options);
        connection.execScript(QStringLiteral("COMMIT"));
        connection.close();
    } catch (...) {
        connection.close();
        QFile::remove(path);
        throw;
    }
}

} // namespace suitedb
