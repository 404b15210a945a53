// A workstation that saves one company's parameters again and again on a shared database file,
// the way the list form stores an edited row (its checks, its jobs, the write-back, in one
// transaction). The two-writers test runs two of them at once.
//
//   save_writer create FILE           creates the database with companies 1 and 2 and their jobs
//   save_writer save FILE COMPANY N   saves the company's row N times; prints "saved N"
//
// Any error is printed on standard error and ends the program with status 1.
#include "data/Errors.h"
#include "data/Query.h"
#include "module/GlobalLibrary.h"
#include "parametros/TF_ParametrosVenda.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/services/SuiteServices.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <memory>

namespace {

void openDatabase(module::TGlobal_Library& library, const QString& path, bool create)
{
    data::SqliteConnection& db = library.DBXConnection;
    suitedb::services::installSuiteDialect(db, false);
    db.afterConnect = nullptr;
    if (create)
        db.params().setValue(QStringLiteral("OpenMode"), QStringLiteral("Create"));
    db.params().setValue(QStringLiteral("Database"), path);
    db.params().setValue(QStringLiteral("User_Name"), QStringLiteral("VENDAS"));
    db.open();
}

void create(module::TGlobal_Library& library)
{
    data::SqliteConnection& db = library.DBXConnection;
    suitedb::createSchema(db);
    // Both companies run every job process whose hour they share, so that each save drops and
    // creates jobs that the other company's rows also name.
    db.execScript(QStringLiteral(
        "INSERT INTO ZEBLO_FIS$EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz');"
        "INSERT INTO ZEBLO_FIS$EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial');"
        "INSERT INTO ZEBLO$AUTO_TEXTO (ID_AUTO_TEXTO, NOME) VALUES (70, 'Lembrete');"
        "INSERT INTO ZEBLO_VEN$PARAMETROS (CODIGO_EMPRESA, CODIGO_BAIXA_CANCELAMENTO_NOTA, CODIGO_INSTRUCAO_CANCELAMENTO, "
        "NOTIFICAR_TITULO_VENCENDO, ID_AUTO_TEXTO, HORA_NOTIFICACAO_LEMBRETE_TIT, CANCELAR_AUT_PEDIDOS, "
        "HR_EXECUCAO_JOB_CANCEL_PEDIDO, ATIVA_POLITICA_PONTUALIDADE, HR_EXECUCAO_JOB_PONTUALIDADE, "
        "PROCESSA_BLOQUEIO_INATIVIDADE, QUANTIDADE_DIAS_DESBLOQUEADO, ULTIMA_COMPRA_REALIZADA, HORA_BLOQUEIO_INATIVIDADE, "
        "PROCESSA_BLOQUEIO_AUTOMATICO, HORA_BLOQUEIO_INADIMPLENCIA, PROCESSA_MAIOR_ACUMULO, HR_EXECUCAO_MAIOR_ACUMULO, "
        "PROCESSA_MAIOR_EXPOSICAO, HR_EXECUCAO_MAIOR_EXPOSICAO) "
        "SELECT CODIGO_EMPRESA, 1, '01', 1, 70, 0.2, 1, 0.25, 1, 0.25, 1, 30, 60, 0.1, 1, 0.125, 1, 0.15, 1, 0.175 "
        "FROM ZEBLO_FIS$EMPRESA;"));
    suitedb::services::grantCompany(db, QStringLiteral("VENDAS"), 1);
    suitedb::services::grantCompany(db, QStringLiteral("VENDAS"), 2);
}

// One save of the company as the editor's "Grava" makes it, with the changed column set to
// the number of the save.
void save(data::Connection& db, TF_ParametrosVenda& lista, int company, int number)
{
    data::Query& t = *lista.MainTable;
    if (!t.locate(QStringLiteral("CODIGO_EMPRESA"), {data::Value(company)}))
        throw data::Error(QStringLiteral("empresa %1 sem parâmetros").arg(company));
    t.edit();
    t.fieldByName(QStringLiteral("PERCENTUAL_LIMITE_TROCA")).setAsFloat(number % 100);
    t.fieldByName(QStringLiteral("DIAS_DATA_ROMANEIO")).setValue(data::Value(number));
    db.startTransaction();
    try {
        t.post();
    } catch (...) {
        if (db.inTransaction())
            db.rollback();
        t.cancel();
        throw;
    }
    if (db.inTransaction())
        db.commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool creating = args.size() == 3 && args[1] == QLatin1String("create");
    if (!creating && !(args.size() == 5 && args[1] == QLatin1String("save"))) {
        std::fprintf(stderr, "uso: save_writer create ARQUIVO | save_writer save ARQUIVO EMPRESA N\n");
        return 2;
    }
    module::TGlobal_Library library;
    module::setGlobalLibrary(&library);
    int status = 0;
    try {
        openDatabase(library, args[2], creating);
        if (creating) {
            create(library);
        } else {
            const int company = args[3].toInt();
            const int times = args[4].toInt();
            auto lista = std::make_unique<TF_ParametrosVenda>();
            lista->MainTable->open();
            for (int i = 1; i <= times; ++i) {
                try {
                    save(library.DBXConnection, *lista, company, i);
                } catch (const data::DatabaseError& e) {
                    std::fprintf(stderr, "save %d: ", i);
                    throw;
                }
            }
            std::printf("saved %d\n", times);
        }
    } catch (const data::DatabaseError& e) {
        std::fprintf(stderr, "%s (code %d)\n", e.what(), e.code());
        status = 1;
    } catch (const data::EAbort&) {
        std::fprintf(stderr, "save refused\n");
        status = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        status = 1;
    }
    library.DBXConnection.close();
    module::setGlobalLibrary(nullptr);
    return status;
}
