// Storing an edited parameters row with every job process on: the list's checks, the seven jobs
// dropped and created again, and the write-back, with no editor open (the save reads what it
// needs from the database). Reports the time of one save and the statements it sends, in memory
// and on a file, beside the floor: the same row's one-column UPDATE and commit on a raw SQLite
// statement prepared once, on the same database.
#include "data/Errors.h"
#include "data/Query.h"
#include "module/GlobalLibrary.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/services/SuiteServices.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <sqlite3.h>
#include <memory>

namespace {

struct Fixture {
    module::TGlobal_Library library;
    std::unique_ptr<TF_ParametrosVenda> lista;

    QString path;

    explicit Fixture(const QString& file)
    {
        data::SqliteConnection& db = library.DBXConnection;
        suitedb::services::installSuiteDialect(db, false);
        db.afterConnect = nullptr;
        path = file;
        if (!path.isEmpty()) {
            QFile::remove(path);
            db.params().setValue(QStringLiteral("OpenMode"), QStringLiteral("Create"));
        }
        db.params().setValue(QStringLiteral("Database"), path.isEmpty() ? QStringLiteral(":memory:") : path);
        db.params().setValue(QStringLiteral("User_Name"), QStringLiteral("VENDAS"));
        db.open();
        suitedb::createSchema(db);
        module::setGlobalLibrary(&library);
        db.execScript(QStringLiteral(
            "INSERT INTO ZEBLO_FIS$EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz');"
            "INSERT INTO ZEBLO_FIS$EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial');"
            "INSERT INTO ZEBLO$AUTO_TEXTO (ID_AUTO_TEXTO, NOME) VALUES (70, 'Lembrete');"
            // Company 2 shares the jobs at the same hours.
            "INSERT INTO ZEBLO_VEN$PARAMETROS (CODIGO_EMPRESA, CODIGO_BAIXA_CANCELAMENTO_NOTA, CODIGO_INSTRUCAO_CANCELAMENTO, "
            "CANCELAR_AUT_PEDIDOS, HR_EXECUCAO_JOB_CANCEL_PEDIDO, ATIVA_POLITICA_PONTUALIDADE, HR_EXECUCAO_JOB_PONTUALIDADE) "
            "VALUES (2, 1, '01', 1, 0.25, 1, 0.25);"
            "INSERT INTO ZEBLO_VEN$PARAMETROS (CODIGO_EMPRESA, CODIGO_BAIXA_CANCELAMENTO_NOTA, CODIGO_INSTRUCAO_CANCELAMENTO, "
            "NOTIFICAR_TITULO_VENCENDO, ID_AUTO_TEXTO, HORA_NOTIFICACAO_LEMBRETE_TIT, CANCELAR_AUT_PEDIDOS, "
            "HR_EXECUCAO_JOB_CANCEL_PEDIDO, ATIVA_POLITICA_PONTUALIDADE, HR_EXECUCAO_JOB_PONTUALIDADE, "
            "PROCESSA_BLOQUEIO_INATIVIDADE, QUANTIDADE_DIAS_DESBLOQUEADO, ULTIMA_COMPRA_REALIZADA, HORA_BLOQUEIO_INATIVIDADE, "
            "PROCESSA_BLOQUEIO_AUTOMATICO, HORA_BLOQUEIO_INADIMPLENCIA, PROCESSA_MAIOR_ACUMULO, HR_EXECUCAO_MAIOR_ACUMULO, "
            "PROCESSA_MAIOR_EXPOSICAO, HR_EXECUCAO_MAIOR_EXPOSICAO) "
            "VALUES (1, 1, '01', 1, 70, 0.2, 1, 0.25, 1, 0.25, 1, 30, 60, 0.1, 1, 0.125, 1, 0.15, 1, 0.175);"));
        suitedb::services::grantCompany(db, QStringLiteral("VENDAS"), 1);
        suitedb::services::grantCompany(db, QStringLiteral("VENDAS"), 2);
        lista = std::make_unique<TF_ParametrosVenda>();
        lista->MainTable->open();
        // Once, so that every job exists and every row points at it: the timed saves find them.
        salva(0.0);
    }
    ~Fixture()
    {
        lista.reset();
        module::setGlobalLibrary(nullptr);
        library.DBXConnection.close();
        if (!path.isEmpty()) {
            QFile::remove(path);
            QFile::remove(path + QStringLiteral("-journal"));
        }
    }

    // One save of company 1 as the editor makes it (in a transaction), with one column changed
    // so that the row is written.
    void salva(double limite)
    {
        data::Query& t = *lista->MainTable;
        t.locate(QStringLiteral("CODIGO_EMPRESA"), {data::Value(1)});
        t.edit();
        t.fieldByName(QStringLiteral("PERCENTUAL_LIMITE_TROCA")).setAsFloat(limite);
        data::Connection& db = library.DBXConnection;
        db.startTransaction();
        try {
            t.post();
        } catch (...) {
            if (db.inTransaction())
                db.rollback();
            throw;
        }
        if (db.inTransaction())
            db.commit();
    }
};

std::unique_ptr<Fixture> g_fixture;
int g_mode = -1;
double g_statementsPerSave[2] = {0, 0};

// 0: in memory; 1: on a file.
Fixture& fixture(int mode)
{
    if (g_mode != mode) {
        g_fixture.reset();
        g_fixture = std::make_unique<Fixture>(mode == 0 ? QString()
                                                        : QDir::temp().filePath(QStringLiteral("zeblo_save_bench.db")));
        g_mode = mode;
    }
    return *g_fixture;
}

void BM_SaveEditedRowWithEveryJob(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    Fixture& f = fixture(mode);
    data::Connection& db = f.library.DBXConnection;
    double limite = 1;
    std::int64_t statements = 0;
    for (auto _ : state) {
        const std::int64_t before = db.statementCount();
        f.salva(limite);
        statements += db.statementCount() - before;
        limite = limite == 1 ? 2 : 1;
    }
    g_statementsPerSave[mode] = static_cast<double>(statements) / static_cast<double>(state.iterations());
    state.counters["statements"] = g_statementsPerSave[mode];
    state.SetLabel(mode == 0 ? "memory" : "file");
}
BENCHMARK(BM_SaveEditedRowWithEveryJob)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: the row's changed column written and committed by raw SQLite on the same database.
void BM_RawSqliteUpdateAndCommit(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    Fixture& f = fixture(mode);
    sqlite3* db = f.library.DBXConnection.handle();
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE ZEBLO_VEN$PARAMETROS SET PERCENTUAL_LIMITE_TROCA = ? WHERE CODIGO_EMPRESA = 1", -1,
                       &update, nullptr);
    double limite = 1;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_double(update, 1, limite);
        if (sqlite3_step(update) != SQLITE_DONE)
            state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(update);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        limite = limite == 1 ? 2 : 1;
    }
    sqlite3_finalize(update);
    state.SetLabel(mode == 0 ? "memory" : "file");
}
BENCHMARK(BM_RawSqliteUpdateAndCommit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nstatements sent to the database per save: %.0f in memory, %.0f on a file\n", g_statementsPerSave[0],
                g_statementsPerSave[1]);
    benchmark::Shutdown();
    g_fixture.reset();
    return 0;
}
