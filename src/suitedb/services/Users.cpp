/*
 * Keeps users, the role, company grants and screen permissions in tables of the embedded database,
 * and checks passwords against them. Creating a user or setting a role password draws a fresh salt
 * and stores it with the hash; a check reads that salt back, hashes the given password the same
 * way and compares the two results. Nothing is cached between calls, so a change in the tables
 * counts from the next check. Names are converted to capitals both when written and when looked
 * up, so their case does not matter.
 */
#include "suitedb/services/SuiteServices.h"

#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/sqlite/OracleRaw.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>

namespace suitedb::services {

using data::DatabaseError;
using data::Value;
using data::oracle::runSqlite;

namespace {

// Rounds of hashing: slows down guessing from a copied database file.
constexpr int kHashRounds = 20000;

// Gives one answer for an empty, unknown or wrong login, so the message does not tell which it
// was. It must not return: checkLogin goes on to read the first row after calling it.
[[noreturn]] void logonDenied()
{
    throw DatabaseError(QStringLiteral("ORA-01017: nome do usuário/senha inválido; logon negado"));
}

bool sameText(const QString& a, const QString& b)
{
    // Compares every character, so that the time taken tells nothing of where they differ.
    if (a.size() != b.size())
        return false;
    // XOR gives 0 only for equal characters ('a' and 'b' give 3), and OR keeps any difference once
    // found, so later equal characters cannot clear it.
    int diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= a[i].unicode() ^ b[i].unicode();
    return diff == 0;
}

// Asks SQLite's own catalogue, so an absent table is an answer and not an SQL error. The
// comparison is case-sensitive: pass the name as it was created.
bool tableExists(data::SqliteConnection& connection, const QString& table)
{
    return !runSqlite(connection, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :NAME"),
                      {{QStringLiteral("NAME"), Value(table)}})
                .empty();
}

} // namespace

QString newSalt()
{
    QByteArray bytes(16, Qt::Uninitialized);
    // fillRange counts 32-bit words: 16 bytes are 4 words. Keep the size a multiple of 4, or the
    // last bytes stay uninitialised. In hex the salt has 32 characters.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

// Each round hashes the previous 32-byte digest followed by the salt, and the result is 64 hex
// characters. The round count is not stored with the hash, so changing it, the separator or the
// order would make all existing passwords fail.
QString hashPassword(const QString& password, const QString& salt)
{
    QByteArray digest = (salt + u':' + password).toUtf8();
    for (int i = 0; i < kHashRounds; ++i)
        digest = QCryptographicHash::hash(digest + salt.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex());
}

void createUser(data::SqliteConnection& connection, const QString& user, const QString& password)
{
    if (user.trimmed().isEmpty() || password.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-01935: falta o nome do usuário ou a senha"));
    const QString salt = newSalt();
    // ACCOUNT_STATUS is not given, so the table supplies it; checkLogin lets in only OPEN
    // accounts.
    runSqlite(connection,
              QStringLiteral("INSERT INTO DBA_USERS (USERNAME, PASSWORD_SALT, PASSWORD_HASH, CREATED) "
                             "VALUES (:USERNAME, :SALT, :HASH, :CREATED)"),
              {{QStringLiteral("USERNAME"), Value(user.trimmed().toUpper())},
               {QStringLiteral("SALT"), Value(salt)},
               {QStringLiteral("HASH"), Value(hashPassword(password, salt))},
               {QStringLiteral("CREATED"), Value(data::dayNumber(QDateTime::currentDateTime()))}});
}

void setRolePassword(data::SqliteConnection& connection, const QString& role, const QString& password)
{
    if (role.trimmed().isEmpty() || password.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-01979: senha ausente ou inválida para a atribuição '%1'").arg(role));
    const QString salt = newSalt();
    // A role that already exists gets its row replaced, so the same call sets the first password
    // and changes it later.
    runSqlite(connection,
              QStringLiteral("INSERT OR REPLACE INTO DBA_ROLES (ROLE, PASSWORD_SALT, PASSWORD_HASH) "
                             "VALUES (:ROLE, :SALT, :HASH)"),
              {{QStringLiteral("ROLE"), Value(role.trimmed().toUpper())},
               {QStringLiteral("SALT"), Value(salt)},
               {QStringLiteral("HASH"), Value(hashPassword(password, salt))}});
}

// Granting the same company twice leaves the existing row in place. ZEBLO.PERMISSAO_EMPRESA
// answers 1 when it finds this row.
void grantCompany(data::SqliteConnection& connection, const QString& user, int company)
{
    runSqlite(connection,
              QStringLiteral("INSERT OR IGNORE INTO ZEBLO$USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (:U, :C)"),
              {{QStringLiteral("U"), Value(user.toUpper())}, {QStringLiteral("C"), Value(company)}});
}

void setScreenPermissions(data::SqliteConnection& connection, const QString& user, bool noInsert, bool noUpdate,
                          bool noDelete)
{
    // The three flags are written as one row, so a caller changing one of them must pass the
    // current values of the others. GET_NO_INSERT, GET_NO_UPDATE and GET_NO_DELETE read them back
    // as 1 or 0.
    runSqlite(connection,
              QStringLiteral("INSERT OR REPLACE INTO ZEBLO$PERMISSAO_USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) "
                             "VALUES (:U, :I, :A, :D)"),
              {{QStringLiteral("U"), Value(user.toUpper())},
               {QStringLiteral("I"), Value(noInsert ? 1 : 0)},
               {QStringLiteral("A"), Value(noUpdate ? 1 : 0)},
               {QStringLiteral("D"), Value(noDelete ? 1 : 0)}});
}

void checkLogin(data::SqliteConnection& connection, const QString& user, const QString& password)
{
    if (!tableExists(connection, QStringLiteral("DBA_USERS")))
        throw DatabaseError(QStringLiteral(
            "ORA-01034: o arquivo não é um banco de dados da suíte (não há usuários cadastrados)"));
    if (user.trimmed().isEmpty() || password.isEmpty())
        logonDenied();
    const auto rows = runSqlite(
        connection,
        QStringLiteral("SELECT PASSWORD_SALT, PASSWORD_HASH, ACCOUNT_STATUS FROM DBA_USERS WHERE USERNAME = :U"),
        {{QStringLiteral("U"), Value(user.trimmed().toUpper())}});
    // The empty test must come first, as it keeps rows[0] from being read when the user is
    // unknown.
    if (rows.empty() || !sameText(hashPassword(password, rows[0][0].toText()), rows[0][1].toText()))
        logonDenied();
    // The status is tested after the password, so only someone who gave the right password learns
    // that the account is locked.
    if (rows[0][2].toText() != u"OPEN")
        throw DatabaseError(QStringLiteral("ORA-28000: a conta está bloqueada"));
}

void checkRole(data::SqliteConnection& connection, const QString& role, const QString& password)
{
    const auto rows = runSqlite(connection,
                                QStringLiteral("SELECT PASSWORD_SALT, PASSWORD_HASH FROM DBA_ROLES WHERE ROLE = :R"),
                                {{QStringLiteral("R"), Value(role.toUpper())}});
    // Unlike a login, an unknown role gets an error of its own, apart from the one for a wrong
    // password.
    if (rows.empty())
        throw DatabaseError(QStringLiteral("ORA-01919: a atribuição '%1' não existe").arg(role.toUpper()));
    if (password.isEmpty() || !sameText(hashPassword(password, rows[0][0].toText()), rows[0][1].toText()))
        throw DatabaseError(
            QStringLiteral("ORA-01979: senha ausente ou inválida para a atribuição '%1'").arg(role.toUpper()));
}

} // namespace suitedb::services
