// zeblo-host: loads the module as the suite's host application does and calls its entry
// points in the contract's order: DBSyncXE, SetEmpresa, Ex_F_ParametrosVenda, LibExit.
//
//   zeblo-host --db PATH|odbc:SOURCE [--user NAME] [--company N] [--no-modal] [--screenshots DIR] [--library FILE]
//
// The database password comes from the environment variable ZEBLO_DB_PASSWORD. While the host
// runs it leaves no core file and no other process may read its memory: it holds the
// passwords (the user's, and the role's that the module reads).
#include "data/Secrets.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <dlfcn.h>

#include <cstdio>
#include <exception>

#ifndef ZEBLO_LIBRARY_FILE
#define ZEBLO_LIBRARY_FILE "libparametrosvenda.so"
#endif

namespace {

using DBSyncXEFn = void (*)(void*, void*, const char*);
using SetEmpresaFn = void (*)(double);
using LibExitFn = void (*)();
using ExFormFn = void (*)(void*, bool);

// Built with AddressSanitizer, the module stays mapped after dlclose: the leak check runs at exit,
// and the frames of a library already unmapped (the module, or the ODBC driver manager it brought
// in) could be neither named nor told apart from ours.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKeepLoaded = RTLD_NODELETE;
#else
constexpr int kKeepLoaded = 0;
#endif

// The ODBC driver manager opens its installer library itself and closes it while that library
// still holds its cache of the data sources' profiles. Under AddressSanitizer it is kept mapped
// too, so that cache is seen as held, not lost, and nothing else of that library goes unnamed.
void keepOdbcInstallerLoaded()
{
#if defined(__SANITIZE_ADDRESS__)
    dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
#endif
}

int fail(const QString& message)
{
    std::fprintf(stderr, "zeblo-host: %s\n", message.toLocal8Bit().constData());
    return 1;
}

QString findLibrary(const QString& given)
{
    if (!given.isEmpty())
        return QFileInfo(given).absoluteFilePath();
    const QString env = qEnvironmentVariable("ZEBLO_LIBRARY");
    if (!env.isEmpty())
        return env;
    // Beside the host (the build), one folder up, or where the package installs it
    // (/usr/bin/zeblo-host, /usr/lib/zeblo/).
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {here.filePath(QStringLiteral(ZEBLO_LIBRARY_FILE)),
                                     here.filePath(QStringLiteral("../" ZEBLO_LIBRARY_FILE)),
                                     here.filePath(QStringLiteral("../lib/zeblo/" ZEBLO_LIBRARY_FILE))})
        if (QFileInfo::exists(candidate))
            return QFileInfo(candidate).absoluteFilePath();
    return QStringLiteral(ZEBLO_LIBRARY_FILE);
}

} // namespace

int main(int argc, char** argv)
{
    data::disableCoreDumps();
    // Screenshots need no display: render offscreen when there is none.
    bool wantsScreenshots = false;
    for (int i = 1; i < argc; ++i)
        wantsScreenshots = wantsScreenshots || QByteArray(argv[i]) == "--screenshots";
    const bool hasDisplay = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                            !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    QTemporaryFile screenConfig;
    if (!hasDisplay) {
        if (!wantsScreenshots)
            return fail(QStringLiteral("não há tela disponível (DISPLAY); use --screenshots DIR para gravar as janelas"));
        // The pictures show the windows as on the common office screen, 1366 by 768.
        screenConfig.setFileTemplate(QDir::tempPath() + QStringLiteral("/zeblo-host-screen-XXXXXX.json"));
        if (screenConfig.open()) {
            screenConfig.write(R"({"screens": [{"name": "Tela", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                               R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            screenConfig.flush();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screenConfig.fileName()));
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zeblo-host"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Abre a tela Parâmetros Módulo de Vendas do módulo carregado."));
    parser.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"),
                                QStringLiteral("Arquivo do banco de dados, ou fonte de dados ODBC: odbc:NOME ou "
                                               "odbc:CHAVE=VALOR;... (veja o README)."),
                                QStringLiteral("PATH"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Usuário do banco (padrão: ZEBLO)."),
                                  QStringLiteral("NAME"), QStringLiteral("ZEBLO"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Empresa da sessão (padrão: 1)."),
                                     QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption noModal(QStringLiteral("no-modal"), QStringLiteral("Abre a tela sem esperar."));
    const QCommandLineOption screenshots(QStringLiteral("screenshots"),
                                         QStringLiteral("Grava cada janela aberta como PNG na pasta, sem esperar."),
                                         QStringLiteral("DIR"));
    const QCommandLineOption library(QStringLiteral("library"), QStringLiteral("Arquivo do módulo."), QStringLiteral("FILE"));
    parser.addOptions({db, user, company, noModal, screenshots, library});
    parser.process(app);

    if (!parser.isSet(db))
        return fail(QStringLiteral("informe o banco de dados com --db PATH"));
    bool companyOk = false;
    const double companyCode = parser.value(company).toDouble(&companyOk);
    if (!companyOk)
        return fail(QStringLiteral("empresa inválida: %1").arg(parser.value(company)));
    if (parser.isSet(screenshots)) {
        const QString dir = QFileInfo(parser.value(screenshots)).absoluteFilePath();
        if (!QDir().mkpath(dir))
            return fail(QStringLiteral("não foi possível criar a pasta %1").arg(dir));
        qputenv("ZEBLO_SCREENSHOTS_DIR", dir.toLocal8Bit());
    }

    keepOdbcInstallerLoaded();
    const QString libraryPath = findLibrary(parser.value(library));
    void* handle = dlopen(libraryPath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL | kKeepLoaded);
    if (!handle)
        return fail(QStringLiteral("não foi possível carregar o módulo: %1").arg(QString::fromLocal8Bit(dlerror())));

    const auto dbSync = reinterpret_cast<DBSyncXEFn>(dlsym(handle, "DBSyncXE"));
    const auto setEmpresa = reinterpret_cast<SetEmpresaFn>(dlsym(handle, "SetEmpresa"));
    const auto libExit = reinterpret_cast<LibExitFn>(dlsym(handle, "LibExit"));
    const auto openScreen = reinterpret_cast<ExFormFn>(dlsym(handle, "Ex_F_ParametrosVenda"));
    if (!dbSync || !setEmpresa || !libExit) {
        dlclose(handle);
        return fail(QStringLiteral("o módulo não exporta DBSyncXE, SetEmpresa e LibExit"));
    }

    // A file is named by its absolute path; an ODBC data source goes as it is.
    const QString database = parser.value(db).startsWith(QStringLiteral("odbc:"), Qt::CaseInsensitive)
                                 ? parser.value(db)
                                 : QFileInfo(parser.value(db)).absoluteFilePath();
    if (database.contains(u'\r') || database.contains(u'\n'))
        return fail(QStringLiteral("banco de dados inválido: quebra de linha em --db"));
    // The text handed to DBSyncXE holds the password: its copies are wiped once the call returns.
    QString password = qEnvironmentVariable("ZEBLO_DB_PASSWORD");
    QString connectionText = QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=%4\r\n")
                                 .arg(database, parser.value(user), password, parser.value(company));
    QByteArray hostText = connectionText.toLocal8Bit();
    data::wipe(password);
    data::wipe(connectionText);
    int status = 0;
    const char* step = "DBSyncXE";
    try {
        {
            const data::WipedOnExit<QByteArray> wiped(hostText);
            dbSync(nullptr, nullptr, hostText.constData());
        }
        step = "SetEmpresa";
        setEmpresa(companyCode);
        step = "Ex_F_ParametrosVenda";
        if (!openScreen) {
            std::printf("O módulo ainda não exporta Ex_F_ParametrosVenda: a tela não faz parte desta versão.\n");
        } else {
            const bool modal = !parser.isSet(noModal) || parser.isSet(screenshots);
            openScreen(nullptr, modal);
            if (!modal)
                app.exec();
        }
        step = "LibExit";
        libExit();
    } catch (const std::exception& e) {
        status = fail(QStringLiteral("%1: %2").arg(QString::fromLatin1(step), QString::fromUtf8(e.what())));
        if (std::string(step) != "LibExit") {
            try {
                libExit();
            } catch (...) {
            }
        }
    }
    dlclose(handle);
    if (status == 0 && parser.isSet(screenshots))
        std::printf("Capturas de tela gravadas em %s\n", qgetenv("ZEBLO_SCREENSHOTS_DIR").constData());
    return status;
}
