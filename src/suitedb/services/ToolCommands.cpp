// The commands of zeblo-suitedb (tool/main.cpp is the executable around them).
#include "suitedb/services/ToolCommands.h"

#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/Secrets.h"
#include "data/odbc/OdbcConnection.h"
#include "data/sqlite/OracleDialect.h"
#include "data/sqlite/SqliteConnection.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/services/SuiteServices.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace suitedb::services {

namespace {

// Marks a mistake in the command line itself, as opposed to a refusal by the database. runTool
// turns it into exit code 2 and a hint to --help. It does not derive from std::exception, so it
// needs its own catch clause.
struct UsageError {
    QString message;
};

using Sink = const std::function<void(const QString&)>&;

const char* kUsage =
    "uso: zeblo-suitedb create CAMINHO [--companies N] [--rows N]\n"
    "     zeblo-suitedb sql CAMINHO|odbc:FONTE COMANDO [--user USUARIO] [--ask-role-password] [--company N]\n"
    "     zeblo-suitedb run-jobs CAMINHO [--user USUARIO]\n"
    "     zeblo-suitedb parametros exportar CAMINHO|odbc:FONTE EMPRESA ARQUIVO [--user USUARIO]\n"
    "     zeblo-suitedb parametros verificar CAMINHO|odbc:FONTE [--user USUARIO]\n"
    "senhas: ZEBLO_DB_PASSWORD (do usuário; sem ela, pedida no terminal) e ZEBLO_ROLE_PASSWORD (do papel ZEBLO_USER),\n"
    "nunca na linha de comando";

// Options that once took a password: the command line is seen by every user of the machine (the
// process list), so a password never comes from it.
const QHash<QString, const char*> kPasswordOptions = {
    {QStringLiteral("password"), "ZEBLO_DB_PASSWORD, ou digite-a quando pedida"},
    {QStringLiteral("user-password"), "ZEBLO_DB_PASSWORD"},
    {QStringLiteral("role-password"), "ZEBLO_ROLE_PASSWORD"},
};

// Options that take no value.
const QStringList kFlags = {QStringLiteral("ask-role-password")};

// Positional arguments and --name value options.
struct Arguments {
    // Kept in the order given; the commands pick them by index after checking the count.
    QStringList positional;
    // Keyed by the name without its dashes. A flag is stored with a null string, so test for it
    // with contains() and not by its value.
    QHash<QString, QString> options;
};

// Splits the arguments in one pass and throws at the first one it refuses. The known list holds
// the options of the calling command, so --rows is accepted by create and refused by sql.
Arguments parse(const QStringList& args, const QStringList& known)
{
    Arguments a;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg.startsWith(QStringLiteral("--"))) {
            // --name=value is no form of this tool; its value is not repeated in a message.
            const QString name = arg.mid(2).section(u'=', 0, 0);
            // Tested before the known options, so a password option gets this explanation in every
            // command that parses arguments. As the name was cut at the equals sign,
            // --password=abc is caught as "password" and the message leaves out abc.
            if (const auto password = kPasswordOptions.constFind(name); password != kPasswordOptions.cend())
                throw UsageError{QStringLiteral("--%1: a senha não vai na linha de comando, que todo usuário da máquina vê "
                                                "na lista de processos; use a variável de ambiente %2")
                                     .arg(name, QString::fromUtf8(password.value()))};
            // The equals sign is refused even with a known name: --user=ANA ends here, and the
            // message shows only --user.
            if (!known.contains(name) || arg.contains(u'='))
                throw UsageError{QStringLiteral("opção desconhecida: --%1").arg(name)};
            // A flag must leave the next argument alone: in "--ask-role-password base.db" the path
            // stays positional.
            if (kFlags.contains(name)) {
                a.options.insert(name, QString());
                continue;
            }
            if (i + 1 >= args.size())
                throw UsageError{QStringLiteral("a opção %1 precisa de um valor").arg(arg)};
            // The next argument is taken as the value whatever it looks like, and the increment
            // keeps the loop from reading it again. When an option is repeated, the last value
            // wins.
            a.options.insert(name, args[++i]);
        } else {
            a.positional << arg;
        }
    }
    return a;
}

// Reads an option as a positive integer: "5" gives 5, while "0", "-3" and "abc" are refused. The
// fallback is returned unchecked, so the caller answers for its range.
int number(const Arguments& a, const QString& name, int fallback)
{
    if (!a.options.contains(name))
        return fallback;
    bool ok = false;
    const int n = a.options.value(name).toInt(&ok);
    if (!ok || n <= 0)
        throw UsageError{QStringLiteral("--%1 precisa de um número inteiro positivo").arg(name)};
    return n;
}

// A password from the environment, else the fallback.
QString environmentPassword(const char* name, const QString& fallback = {})
{
    const QString value = qEnvironmentVariable(name);
    // A variable that is set but empty counts as not set.
    return value.isEmpty() ? fallback : value;
}

int create(const QStringList& args, const ToolDefaults& defaults, Sink out)
{
    const Arguments a = parse(args, {QStringLiteral("companies"), QStringLiteral("rows")});
    if (a.positional.size() != 1)
        throw UsageError{QStringLiteral("create precisa de exatamente um CAMINHO")};
    suitedb::DemoOptions options;
    // The passwords come from the environment (its owner's only), else they are the demo's.
    options.rolePassword = environmentPassword("ZEBLO_ROLE_PASSWORD", defaults.demoRolePassword);
    options.userPassword = environmentPassword("ZEBLO_DB_PASSWORD", defaults.demoUserPassword);
    // Both guards stand before the calls to number(), which can throw, so their scope covers a
    // usage error as well as the normal return.
    const data::WipedOnExit<QString> roleWiped(options.rolePassword);
    const data::WipedOnExit<QString> userWiped(options.userPassword);
    // The defaults of DemoOptions serve as fallbacks, so an omitted option leaves its field as it
    // was.
    options.companies = number(a, QStringLiteral("companies"), options.companies);
    options.rowsPerLookup = number(a, QStringLiteral("rows"), options.rowsPerLookup);
    suitedb::createDemoDatabase(a.positional[0], options);
    out(QStringLiteral("Banco de demonstração criado em %1").arg(a.positional[0]));
    return 0;
}

// Turns one value into the text of a tab-separated cell; null becomes an empty cell. The date
// parameter says that the column holds dates, since a plain number cannot show that by itself. The
// date test therefore comes before the numeric ones, which would print the bare day number.
QString cellText(const data::Value& v, bool date)
{
    if (v.isNull())
        return {};
    if ((date && v.isNumber()) || v.type() == data::ValueType::DateTime) {
        // The module's date format, with the time of day when there is one.
        const double day = v.toDouble();
        // The whole part of the number is the day and the fraction is the time: a value ending in
        // .5 is shown with 12:00:00, a whole one without a time.
        const QDateTime when = data::toQDateTime(day);
        return when.toString(day == std::floor(day) ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    if (v.type() == data::ValueType::Integer)
        return QString::number(v.toInt());
    // Fifteen significant digits hide binary rounding noise: the sum of 0.1 and 0.2 prints as 0.3,
    // not 0.30000000000000004.
    if (v.type() == data::ValueType::Float)
        return QString::number(v.toDouble(), 'g', 15);
    if (v.type() == data::ValueType::Blob)
        return QStringLiteral("<%1 bytes>").arg(v.toBlob().size());
    // Backslashes must be doubled first. Done last, that step would also double the ones that the
    // tab and line-break escapes have just added, and a tab could no longer be told from a typed
    // backslash and t.
    QString text = v.toText();
    // One line per row: line breaks and tabs inside a value are written as escapes.
    text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\t', QStringLiteral("\\t")).replace(u'\n', QStringLiteral("\\n"));
    return text.replace(u'\r', QStringLiteral("\\r"));
}

// The tool opens its session once: after the login the connection keeps no password. Its entry
// is wiped where it lies (the list, once taken from the connection, is its entries' one holder).
void forgetPassword(data::Connection& connection)
{
    QStringList lines = connection.params().lines();
    // Must come before the loop. QStringList is implicitly shared, so with a second holder the
    // non-const iteration would detach a copy, and the wipe would reach the copy instead of the
    // original.
    connection.params().clear();
    for (QString& line : lines)
        if (line.startsWith(QStringLiteral("Password="), Qt::CaseInsensitive))
            data::wipe(line);
    // Removes every empty entry; the remaining parameters go back in their old order.
    lines.removeAll(QString());
    connection.params().setLines(lines);
}

// A session on the database as the module opens one: login, role, national-language
// settings and, when given, the company. The database is a file of the stand-in, or an ODBC data
// source (odbc:NAME or odbc:KEY=VALUE;...) as the module's connection text may name one.
std::unique_ptr<data::Connection> openSession(const QString& database, const Arguments& a, const ToolDefaults& tool)
{
    const bool odbc = data::odbc::isOdbcDatabase(database);
    // An ODBC source is not a path, so only the embedded database is tested for a file. The test
    // precedes the password prompts, so a mistyped path fails before anything is asked.
    if (!odbc && !QFileInfo::exists(database))
        throw data::DatabaseError(QStringLiteral("O banco de dados '%1' não existe").arg(database));
    // The option wins over the environment variable. An option given as an empty string does not
    // fall back to the variable and is refused below.
    const QString user = a.options.value(QStringLiteral("user"), qEnvironmentVariable("ZEBLO_DB_USER"));
    if (user.isEmpty())
        throw UsageError{QStringLiteral("informe o usuário (--user ou ZEBLO_DB_USER)")};
    QString password = environmentPassword("ZEBLO_DB_PASSWORD");
    // The terminal is asked only when the environment gave nothing and the executable supplied a
    // prompt. No answer and an empty answer both end as an empty password, which is refused below.
    if (password.isEmpty() && tool.askPassword)
        password = tool.askPassword(QStringLiteral("Senha de %1: ").arg(user)).value_or(QString());
    const data::WipedOnExit<QString> passwordWiped(password);
    if (password.isEmpty())
        throw UsageError{QStringLiteral("informe a senha de %1 na variável de ambiente ZEBLO_DB_PASSWORD, ou num "
                                        "terminal, quando pedida")
                             .arg(user)};
    QString rolePassword = environmentPassword("ZEBLO_ROLE_PASSWORD");
    // The role password is optional: without the variable and the flag, no SET ROLE is sent. When
    // the variable has a value, the flag asks nothing.
    if (rolePassword.isEmpty() && a.options.contains(QStringLiteral("ask-role-password"))) {
        if (!tool.askPassword)
            throw UsageError{QStringLiteral("--ask-role-password precisa de um terminal")};
        rolePassword = tool.askPassword(QStringLiteral("Senha do papel ZEBLO_USER: ")).value_or(QString());
        if (rolePassword.isEmpty())
            throw UsageError{QStringLiteral("--ask-role-password precisa de um terminal e de uma senha")};
    }
    const data::WipedOnExit<QString> roleWiped(rolePassword);

    std::unique_ptr<data::Connection> connection;
    if (odbc) {
        connection = std::make_unique<data::odbc::OdbcConnection>();
    } else {
        auto embedded = std::make_unique<data::SqliteConnection>();
        // The dialect has to be installed before open(), and here, while the pointer still has the
        // SqliteConnection type that the call needs.
        suitedb::installSuiteDialect(*embedded);
        connection = std::move(embedded);
    }
    connection->params().setValue(QStringLiteral("Database"), database);
    connection->params().setValue(QStringLiteral("User_Name"), user);
    connection->params().setValue(QStringLiteral("Password"), password);
    connection->open();
    forgetPassword(*connection);
    // The role is enabled before the routine calls, so that they run with its privileges. SET ROLE
    // takes no bind variable, so the password becomes part of the statement text, and that text
    // gets a guard of its own.
    if (!rolePassword.isEmpty()) {
        QString setRole = QStringLiteral("SET ROLE ZEBLO_USER IDENTIFIED BY ") + rolePassword;
        const data::WipedOnExit<QString> setRoleWiped(setRole);
        connection->exec(setRole);
    }
    connection->exec(QStringLiteral("BEGIN ZEBLO.SET_NLS_PARAMETERS; END;"));
    // The option is known to be present here, so the fallback 0 is not used. SET_EMPRESA accepts
    // 0, but number() refuses "--company 0"; to work without a company, leave the option out.
    if (a.options.contains(QStringLiteral("company")))
        connection->exec(QStringLiteral("BEGIN ZEBLO.PKG_ZEBLO.SET_EMPRESA(:empresa); END;"),
                         {{QStringLiteral("empresa"), data::Value(double(number(a, QStringLiteral("company"), 0)))}});
    return connection;
}

// Shared by run-jobs and sql, since both pass their arguments on to openSession, which reads all
// three.
const QStringList kSessionOptions = {QStringLiteral("user"), QStringLiteral("ask-role-password"), QStringLiteral("company")};

int runJobs(const QStringList& args, const ToolDefaults& tool, Sink out)
{
    const Arguments a = parse(args, kSessionOptions);
    if (a.positional.size() != 1)
        throw UsageError{QStringLiteral("run-jobs precisa de exatamente um CAMINHO")};
    // This refusal is also what makes the static_cast below valid: for any other database
    // openSession creates a SqliteConnection.
    if (data::odbc::isOdbcDatabase(a.positional[0]))
        throw UsageError{QStringLiteral("run-jobs roda só sobre o arquivo do banco (o Oracle tem a sua fila de jobs)")};
    // The jobs run in this session, so the user and company chosen on the command line apply to
    // them. Failed jobs are left out of the count printed and do not change the exit code.
    auto connection = openSession(a.positional[0], a, tool);
    out(QStringLiteral("%1 job(s) executado(s) sem erro").arg(
        services::runDueJobs(static_cast<data::SqliteConnection&>(*connection))));
    return 0;
}

int sql(const QStringList& args, const ToolDefaults& tool, Sink out, Sink err)
{
    const Arguments a = parse(args, kSessionOptions);
    // The whole statement has to arrive as one argument. Without quotes the shell splits it into
    // several, and the count no longer matches.
    if (a.positional.size() != 2)
        throw UsageError{QStringLiteral("sql precisa de um CAMINHO e de um COMANDO (entre aspas)")};
    auto session = openSession(a.positional[0], a, tool);
    data::Connection& connection = *session;

    const QString statementText = a.positional[1];
    auto statement = connection.prepare(statementText);
    // The command line gives no values: a variable left unbound is refused, as Oracle does.
    if (!statement->parameterNames().isEmpty())
        throw data::DatabaseError(QStringLiteral("ORA-01008: nem todas as variáveis são ligadas (%1)")
                                      .arg(statement->parameterNames().join(QStringLiteral(", "))));
    statement->execute();
    // The first word, in capitals, decides between rows and a count: "  select * from T" gives
    // SELECT. An opening parenthesis also counts as a query, as in a parenthesised UNION.
    const QString head = statementText.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toUpper();
    if (head != u"SELECT" && head != u"WITH" && !head.startsWith(u'(')) {
        // The count goes to err, so standard output carries nothing but query results and can be
        // piped.
        err(QStringLiteral("%1 linha(s) afetada(s)").arg(statement->rowsAffected()));
        return 0;
    }
    // The header is written before the first fetch, so a query without rows still shows its
    // columns.
    QStringList header;
    for (int i = 0; i < statement->columnCount(); ++i)
        header << statement->column(i).name;
    out(header.join(u'\t'));
    // Dates the query computes come back from the embedded database as day numbers: they are
    // shown as dates too. (Over ODBC the dialect is the server's, and Oracle types them itself.)
    auto* embedded = dynamic_cast<data::SqliteConnection*>(&connection);
    // Null over ODBC. The lambda below tests dialect before it dereferences embedded, which is
    // enough because dialect can be set only when embedded is.
    const auto dialect = embedded ? data::oracle::dialectOf(*embedded) : nullptr;
    const QSet<int> computedDates = data::oracle::computedDateColumns(statementText, [&](const QString& column) {
        return dialect && dialect->isDateColumn(*embedded, column);
    });
    // A column is treated as a date when its declared type says so or when its index is among the
    // computed ones, so both kinds print alike.
    while (statement->next()) {
        QStringList cells;
        for (int i = 0; i < statement->columnCount(); ++i)
            cells << cellText(statement->value(i),
                              statement->column(i).type == data::FieldType::DateTime || computedDates.contains(i));
        out(cells.join(u'\t'));
    }
    return 0;
}

} // namespace

// Picks the command from the first argument and hands it the rest. Each command reports failure by
// throwing, and the catch clauses below turn that into a message on err and an exit code, so the
// commands themselves return only 0.
int runTool(const QStringList& args, const ToolDefaults& defaults, const std::function<void(const QString&)>& out,
            const std::function<void(const QString&)>& err)
{
    QStringList rest = args;
    try {
        if (rest.isEmpty())
            throw UsageError{QStringLiteral("informe o comando: create ou sql")};
        const QString command = rest.takeFirst();
        if (command == u"create")
            return create(rest, defaults, out);
        if (command == u"sql")
            return sql(rest, defaults, out, err);
        if (command == u"run-jobs")
            return runJobs(rest, defaults, out);
        if (command == u"--help" || command == u"-h" || command == u"help") {
            out(QString::fromUtf8(kUsage));
            return 0;
        }
        throw UsageError{QStringLiteral("comando desconhecido: %1").arg(command)};
    } catch (const UsageError& e) {
        // Usage errors point to --help; the errors caught below do not, since the command line was
        // understood.
        err(QStringLiteral("zeblo-suitedb: %1 (veja zeblo-suitedb --help)").arg(e.message));
        return 2;
    } catch (const data::Error& e) {
        // Line breaks become spaces, so a database error of several lines stays one line of
        // output.
        QString message = e.message();
        message.replace(u'\n', u' ');
        err(QStringLiteral("zeblo-suitedb: ") + message);
        return 1;
    } catch (const std::exception& e) {
        err(QStringLiteral("zeblo-suitedb: ") + QString::fromUtf8(e.what()));
        return 1;
    }
}

} // namespace suitedb::services
