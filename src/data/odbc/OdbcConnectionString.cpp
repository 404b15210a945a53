/*
 * Turns a database text that starts with "odbc:", plus a user and password, into the connection
 * string handed to the ODBC driver manager. The text after the prefix is either a bare data source
 * name or a list of KEY=VALUE entries, which is split into pairs. The kind of driver comes from
 * the Driver entry or, without one, from looking up the data source, and it decides which keys are
 * accepted and how values are written. The result is rebuilt from the checked pairs instead of
 * copied from the input, and input that breaks a rule ends in a DataSetError.
 */
#include "data/odbc/OdbcConnectionString.h"

#include "data/Errors.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <iterator>

#include <sql.h>
#include <sqlext.h>

namespace data::odbc {

namespace {

// Matched without regard to case and cut off by its length, so "ODBC:Sales" and "odbc:Sales" both
// leave "Sales".
const QString kPrefix = QStringLiteral("odbc:");

// The keys each driver may be given, as they are written in the string handed to it.
const QStringList& allowedKeys(OdbcDriver driver)
{
    // The lists are static because callers keep a reference to them and iterators into them. The
    // spelling here is the one written out, whatever case the user typed.
    static const QStringList sqlite = {QStringLiteral("Driver"), QStringLiteral("DSN"), QStringLiteral("Database"),
                                       QStringLiteral("LoadExt"), QStringLiteral("Timeout")};
    static const QStringList oracle = {QStringLiteral("Driver"), QStringLiteral("DSN"), QStringLiteral("DBQ"),
                                       QStringLiteral("ServerName")};
    // An unrecognized driver can be reached through a configured data source alone; a Driver entry
    // naming one is refused in driverConnectString.
    static const QStringList other = {QStringLiteral("DSN")};
    switch (driver) {
    case OdbcDriver::SQLite:
        return sqlite;
    case OdbcDriver::Oracle:
        return oracle;
    case OdbcDriver::Other:
        break;
    }
    return other;
}

// Worded to follow "driver" in the Portuguese messages, hence the leading "do". An empty name
// lands in the last branch, since odbcDriver() maps it to Other.
QString driverLabel(OdbcDriver driver, const QString& name)
{
    switch (driver) {
    case OdbcDriver::SQLite:
        return QStringLiteral("do SQLite (%1)").arg(name);
    case OdbcDriver::Oracle:
        return QStringLiteral("do Oracle (%1)").arg(name);
    case OdbcDriver::Other:
        break;
    }
    return name.isEmpty() ? QStringLiteral("desconhecido") : QStringLiteral("'%1'").arg(name);
}

// A key no driver is given, with the reason.
void refuseForbiddenKey(const QString& key)
{
    // None of these keys, nor SAVEFILE, is in allowedKeys(), so they would be refused anyway;
    // checking them first gives the user the real reason, before the driver is even looked up.
    static const QStringList login = {QStringLiteral("UID"),      QStringLiteral("PWD"),
                                      QStringLiteral("USER"),     QStringLiteral("PASSWORD"),
                                      QStringLiteral("USERNAME"), QStringLiteral("USER NAME")};
    const QString upper = key.toUpper();
    if (login.contains(upper))
        throw DataSetError(
            QStringLiteral("O texto de conexão ODBC não pode trazer %1: o usuário e a senha vêm do host").arg(key));
    if (upper == u"SAVEFILE")
        throw DataSetError(QStringLiteral("O texto de conexão ODBC não pode trazer SAVEFILE: o gerenciador ODBC gravaria "
                                          "nesse arquivo o texto de conexão, com o usuário e a senha"));
}

// What a driver that reads no braces cannot be given: its value would end, or carry on, there.
bool hasCharactersWithoutBraces(const QString& value)
{
    return value.contains(u';') || value.contains(u'{') || value.contains(u'}');
}

// A value as the driver reads it as one value, or a refusal that says why not.
QString driverValue(OdbcDriver driver, const QString& driverName, const QString& what, const QString& value)
{
    if (driver == OdbcDriver::Oracle) {
        // Refused before quoting, so the doubling of '}' in connectionStringValue() does not come
        // into play here. A ';' is fine: "a;b" goes out as "{a;b}".
        if (value.contains(u'}'))
            throw DataSetError(QStringLiteral("%1 não pode ter '}' no texto de conexão do driver %2")
                                   .arg(what, driverLabel(driver, driverName)));
        return connectionStringValue(value);
    }
    if (hasCharactersWithoutBraces(value))
        throw DataSetError(QStringLiteral("%1 não pode ter ';', '{' ou '}': o driver ODBC %2 não lê valores entre chaves "
                                          "e tomaria o resto como outras chaves")
                               .arg(what, driverLabel(driver, driverName)));
    return value;
}

} // namespace

bool isOdbcDatabase(const QString& database)
{
    return database.startsWith(kPrefix, Qt::CaseInsensitive);
}

QString connectionStringValue(const QString& value)
{
    // Leading or trailing white space needs braces too, because an unbraced value is trimmed when
    // read back. An empty value needs none.
    static const QRegularExpression special(QStringLiteral("[;{}=]|^\\s|\\s$"));
    if (!special.match(value).hasMatch())
        return value;
    QString quoted = value;
    // The inverse of the parser's rule: "a}b" becomes "{a}}b}", which parseConnectionString()
    // reads as "a}b" again.
    quoted.replace(u'}', QStringLiteral("}}"));
    return u'{' + quoted + u'}';
}

// Keeps the entries in order, repeated keys included; the caller decides about those. For example
// "DSN=a;;DBQ={x;y}}z}" gives (DSN, "a") and (DBQ, "x;y}z").
std::vector<std::pair<QString, QString>> parseConnectionString(const QString& text)
{
    std::vector<std::pair<QString, QString>> entries;
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        const int eq = text.indexOf(u'=', i);
        const int semicolon = text.indexOf(u';', i);
        // The next '=' is missing or belongs to a later entry. A blank piece, as in ";;" or after
        // a final ';', is skipped; in "A=1;foo;B=2" the piece "foo" is an error.
        if (eq < 0 || (semicolon >= 0 && semicolon < eq)) {
            const QString rest = text.mid(i, semicolon < 0 ? -1 : semicolon - i).trimmed();
            if (!rest.isEmpty())
                throw DataSetError(QStringLiteral("Texto de conexão ODBC inválido: falta '=' em '%1'").arg(rest));
            i = semicolon < 0 ? n : semicolon + 1;
            continue;
        }
        const QString key = text.mid(i, eq - i).trimmed();
        if (key.isEmpty())
            throw DataSetError(QStringLiteral("Texto de conexão ODBC inválido: entrada sem nome"));
        int j = eq + 1;
        while (j < n && text[j] == u' ')
            ++j;
        QString value;
        // Braces count only as the first character after the spaces; in "a{b" the brace is plain
        // text.
        if (j < n && text[j] == u'{') {
            ++j;
            bool closed = false;
            while (j < n) {
                if (text[j] == u'}') {
                    // A doubled '}' stands for one; a single one ends the value. A ';' met before
                    // that is content.
                    if (j + 1 < n && text[j + 1] == u'}') {
                        value += u'}';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                value += text[j++];
            }
            if (!closed)
                throw DataSetError(QStringLiteral("Texto de conexão ODBC inválido: '{' sem '}' em %1").arg(key));
            while (j < n && text[j] == u' ')
                ++j;
            if (j < n && text[j] != u';')
                throw DataSetError(QStringLiteral("Texto de conexão ODBC inválido: texto após '}' em %1").arg(key));
        } else {
            // Further '=' signs stay in the value: "DBQ=a=b" gives "a=b".
            const int end = text.indexOf(u';', j);
            value = text.mid(j, end < 0 ? -1 : end - j).trimmed();
            j = end < 0 ? n : end;
        }
        entries.emplace_back(key, value);
        // j is at the ';' or at n; in the second case i becomes n + 1, which also ends the loop.
        i = j + 1;
    }
    return entries;
}

OdbcDriver odbcDriver(const QString& driverName)
{
    // A substring test, so a registered driver name and a library path both work. SQLite is tried
    // first and wins if a name matches both.
    if (driverName.contains(QStringLiteral("sqlite"), Qt::CaseInsensitive))
        return OdbcDriver::SQLite;
    if (driverName.contains(QStringLiteral("oracle"), Qt::CaseInsensitive) ||
        driverName.contains(QStringLiteral("libsqora"), Qt::CaseInsensitive))
        return OdbcDriver::Oracle;
    return OdbcDriver::Other;
}

DataSourceDriver dataSourceDriverOf(void* environment)
{
    // The handle is captured as a bare pointer, so it must still be valid whenever the returned
    // function is called. An unlisted name, or a failed call, gives an empty text, which leads to
    // OdbcDriver::Other.
    return [environment](const QString& dataSource) -> QString {
        SQLWCHAR name[SQL_MAX_DSN_LENGTH + 1];
        SQLWCHAR driver[512];
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT driverLength = 0;
        // Restarts the listing on each call, so a lookup does not depend on where the previous one
        // stopped.
        SQLUSMALLINT direction = SQL_FETCH_FIRST;
        // The wide function takes buffer sizes in characters, not bytes, hence std::size. A
        // truncated text still counts as success.
        while (SQL_SUCCEEDED(SQLDataSourcesW(environment, direction, name, SQLSMALLINT(std::size(name)), &nameLength,
                                             driver, SQLSMALLINT(std::size(driver)), &driverLength))) {
            direction = SQL_FETCH_NEXT;
            if (QString::fromUtf16(reinterpret_cast<const char16_t*>(name)).compare(dataSource, Qt::CaseInsensitive) == 0)
                return QString::fromUtf16(reinterpret_cast<const char16_t*>(driver));
        }
        return {};
    };
}

// With an Oracle data source, "odbc:Sales", user "u" and password "p" give
// "DSN=Sales;UID=u;PWD=p"; with a SQLite one, just "DSN=Sales".
QString driverConnectString(const QString& database, const QString& user, const QString& password,
                            const DataSourceDriver& dataSourceDriver)
{
    if (!isOdbcDatabase(database))
        throw DataSetError(QStringLiteral("'%1' não é uma fonte de dados ODBC (odbc:NOME ou odbc:CHAVE=VALOR;...)")
                               .arg(database));
    const QString source = database.mid(kPrefix.size()).trimmed();
    if (source.isEmpty())
        throw DataSetError(QStringLiteral("Fonte de dados ODBC não informada (odbc:NOME ou odbc:CHAVE=VALOR;...)"));
    std::vector<std::pair<QString, QString>> entries;
    // Without '=' the whole text is taken as a name, so "Sales;x" is not split and fails the name
    // check below.
    if (!source.contains(u'='))
        entries.emplace_back(QStringLiteral("DSN"), source);
    else
        entries = parseConnectionString(source);

    QString driverName;
    QString dataSource;
    QStringList seen;
    for (const auto& [key, value] : entries) {
        refuseForbiddenKey(key);
        // Compared in upper case, so "dsn" and "DSN" clash. A repeat could make the driver judged
        // here differ from the one the connection uses.
        if (seen.contains(key.toUpper()))
            throw DataSetError(QStringLiteral("O texto de conexão ODBC traz %1 mais de uma vez").arg(key));
        seen << key.toUpper();
        if (key.compare(u"Driver", Qt::CaseInsensitive) == 0)
            driverName = value;
        else if (key.compare(u"DSN", Qt::CaseInsensitive) == 0)
            dataSource = value;
    }
    if (!dataSource.isEmpty()) {
        static const QRegularExpression badName(QStringLiteral("[;{}\\[\\]]"));
        if (badName.match(dataSource).hasMatch())
            throw DataSetError(QStringLiteral("Nome de fonte de dados ODBC inválido: '%1'").arg(dataSource));
    }
    // An empty value counts as absent: "Driver=" alone is refused.
    if (driverName.isEmpty() && dataSource.isEmpty())
        throw DataSetError(QStringLiteral("O texto de conexão ODBC precisa de Driver= ou de DSN= (veja o README)"));
    // An explicit Driver wins over the data source's own. With no lookup function the name stays
    // empty and just DSN is accepted.
    if (driverName.isEmpty() && dataSourceDriver)
        driverName = dataSourceDriver(dataSource);
    const OdbcDriver driver = odbcDriver(driverName);
    const QStringList& allowed = allowedKeys(driver);

    QStringList parts;
    for (const auto& [key, value] : entries) {
        // The init-capture is needed because C++17 lambdas cannot capture a structured binding
        // directly.
        const auto canonical = std::find_if(allowed.begin(), allowed.end(), [&key = key](const QString& k) {
            return k.compare(key, Qt::CaseInsensitive) == 0;
        });
        if (canonical == allowed.end()) {
            if (driver == OdbcDriver::Other && key.compare(u"Driver", Qt::CaseInsensitive) == 0)
                throw DataSetError(QStringLiteral("O driver ODBC '%1' não é conhecido: use o driver do Oracle, o do SQLite "
                                                  "ou uma fonte de dados do odbc.ini (odbc:NOME)")
                                       .arg(driverName));
            throw DataSetError(QStringLiteral("O texto de conexão ODBC não aceita a chave %1 com o driver %2; "
                                              "são aceitas só %3")
                                   .arg(key, driverLabel(driver, driverName), allowed.join(QStringLiteral(", "))));
        }
        // Values are quoted anew for this driver: "dbq={a;b}" becomes "DBQ={a;b}" for Oracle,
        // while a ';' in a SQLite value is refused.
        parts << *canonical + u'=' + driverValue(driver, driverName, QStringLiteral("O valor de %1").arg(*canonical), value);
    }
    // SQLite's driver has no users: the stand-in checks the login itself, with the user and the
    // password bound to a statement; they are not put in the string at all.
    if (driver != OdbcDriver::SQLite) {
        // An empty user or password leaves its key out altogether instead of sending "UID=" or
        // "PWD=".
        if (!user.isEmpty())
            parts << QStringLiteral("UID=") + driverValue(driver, driverName, QStringLiteral("O usuário"), user);
        if (!password.isEmpty())
            parts << QStringLiteral("PWD=") + driverValue(driver, driverName, QStringLiteral("A senha"), password);
    }
    // driverValue() has braced or refused any ';' inside a value, so the ones added here are the
    // sole separators.
    return parts.join(u';');
}

} // namespace data::odbc
