/*
 * Prepares database sessions and writes the daily text log. The constructor hooks both main
 * connections, so a connect on either runs the role, language and company statements.
 * selectTransport decides which of the two mainConnection returns, so it must run before the
 * caller sets parameters and opens the connection. The global pointer is set from outside and
 * cleared by the destructor.
 */
#include "module/GlobalLibrary.h"

#include "data/Errors.h"
#include "data/FormatSettings.h"
#include "data/Query.h"
#include "module/RolePassword.h"
#include "suitedb/SuiteDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace module {

namespace {
TGlobal_Library* g_library = nullptr;
}

TGlobal_Library* Global_Library()
{
    return g_library;
}

void setGlobalLibrary(TGlobal_Library* library)
{
    g_library = library;
}

QString executableFolder()
{
    // On Linux this link points to the binary of the running process, so the result is the host's
    // folder, not the one of this library.
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

TGlobal_Library::TGlobal_Library(QObject* owner) : QObject(owner), logBaseFolder(executableFolder())
{
    setObjectName(QStringLiteral("Global_Library"));
    // Only the two SQLite connections get the suite's dialect here; the ODBC one depends on what
    // its server offers, which DBXConnectionAfterConnect checks.
    suitedb::installSuiteDialect(DBXConnection);
    suitedb::installSuiteDialect(SQLconectionThreads);
    DBXConnection.afterConnect = [this](data::Connection& c) { DBXConnectionAfterConnect(c); };
    DBXConnectionODBC.afterConnect = [this](data::Connection& c) { DBXConnectionAfterConnect(c); };
    SQLconectionThreads.beforeConnect = [this](data::Connection& c) {
        // Copied at connect time, so the parameters are those of the transport chosen by then.
        // EnableBCD is set after the copy, which would otherwise replace it.
        c.params().setLines(mainConnection().params().lines());
        c.params().setValue(QStringLiteral("EnableBCD"), QStringLiteral("False"));
    };
    SQLconectionThreads.close();
}

TGlobal_Library::~TGlobal_Library()
{
    SQLconectionThreads.close();
    DBXConnection.close();
    DBXConnectionODBC.close();
    // Another session object may have become the global one in the meantime; its pointer must
    // stay.
    if (g_library == this)
        g_library = nullptr;
}

void TGlobal_Library::selectTransport(const QString& database)
{
    const bool odbc = data::odbc::isOdbcDatabase(database);
    // The close must come before odbc_ changes: mainConnection() chooses by that flag, so
    // afterwards it would return the new transport and the old one would stay open.
    if (odbc != odbc_)
        mainConnection().close();
    odbc_ = odbc;
}

void TGlobal_Library::DBXConnectionAfterConnect(data::Connection& connection)
{
    // An ODBC data source on a SQLite file without the stand-in's functions cannot answer the
    // module's Oracle statements: say what is missing rather than fail on the first of them.
    if (const auto* odbc = dynamic_cast<const data::odbc::OdbcConnection*>(&connection);
        odbc && odbc->server() == data::odbc::OdbcConnection::Server::SQLite)
        throw data::DatabaseError(QStringLiteral(
            "A fonte de dados ODBC abre um banco SQLite sem as funções da suíte: carregue nela a extensão "
            "zeblo_oracle.so (LoadExt=, veja o README)"));
    // A failed conversion sets 0 again, whatever the parser left in the variable: "12" selects
    // company 12, an empty text company 0.
    double company = 0;
    if (!data::textToFloat(connection.params().value(QStringLiteral("DEFAULT COMPANY")), company))
        company = 0;
    // One query for the three statements, destroyed also when one of them fails.
    auto query = std::make_unique<data::Query>(&connection, std::source_location::current());
    // The role comes first so that the privileges it carries are active when the ZEBLO procedures
    // below are called. An exception at any step leaves the later ones undone.
    query->sql().setText(QStringLiteral("SET ROLE ZEBLO_USER IDENTIFIED BY ") + rolePassword());
    query->execSQL();
    query->sql().setText(QStringLiteral("BEGIN ZEBLO.SET_NLS_PARAMETERS; END;"));
    query->execSQL();
    query->sql().setText(QStringLiteral("BEGIN ZEBLO.PKG_ZEBLO.SET_EMPRESA(:empresa); END;"));
    query->paramByName(QStringLiteral("empresa")).setAsFloat(company);
    query->execSQL();
}

void TGlobal_Library::SetEmpresa(double codigo_empresa)
{
    auto query = std::make_unique<data::Query>(&mainConnection(), std::source_location::current());
    query->sql().setText(QStringLiteral("BEGIN ZEBLO.PKG_ZEBLO.SET_EMPRESA(:empresa); END;"));
    query->paramByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    query->execSQL();
}

void TGlobal_Library::SaveLog(const QString& msg, const QString& Nome)
{
    const QString folder = QDir(logBaseFolder).filePath(QStringLiteral("LogPDV"));
    if (!QDir().mkpath(folder))
        return;  // a folder that cannot be created is skipped silently
    const QDateTime now = localNow();
    const QString date = now.toString(QStringLiteral("yyMMdd"));
    // The date is part of the name, so each local day starts a new file; an empty Nome gives the
    // prefix "Notificacoes_".
    const QString fileName = (Nome.isEmpty() ? QStringLiteral("Notificacoes_") : Nome) + date + QStringLiteral(".txt");
    QString text;
    // Both marks are case-sensitive and match anywhere in the message. INICIO is tested first, so
    // a message with both gets no blank line after it. Only messages with neither mark carry a
    // time stamp.
    if (msg.contains(QStringLiteral("INICIO")))
        text = msg + QStringLiteral("\r\n");
    else if (msg.contains(QStringLiteral("FIM")))
        text = msg + QStringLiteral("\r\n\r\n");
    else
        text = now.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral(" - ") + msg + QStringLiteral("\r\n");
    QFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::Append))
        throw data::Error(QStringLiteral("Erro de E/S ao abrir o arquivo de log %1: %2").arg(file.fileName(), file.errorString()));
    // Encoded before writing because the length check below counts bytes, and an accented letter
    // may take more than one.
    const QByteArray bytes = text.toLocal8Bit();
    if (file.write(bytes) != bytes.size())
        throw data::Error(QStringLiteral("Erro de E/S ao gravar o arquivo de log %1: %2").arg(file.fileName(), file.errorString()));
    file.close();
}

} // namespace module
