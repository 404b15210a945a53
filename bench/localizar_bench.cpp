// "Localizar configuração" answers every keystroke: one keystroke is the search over every
// declared setting of the editor and the list of matches filled with pages and current values.
// The target is one frame (16 ms). Also reported: building the catalogue of settings, which the
// editor does once per company shown.
#include "module/GlobalLibrary.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/editor/CatalogoConfiguracoes.h"
#include "parametros/editor/LocalizarConfiguracao.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/services/SuiteServices.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <cstdio>
#include <memory>

namespace {

// Three benchmarks share one fixture, built on first use: a database with a single company, the
// list form open on it, and the editor built over the list's data source. Two of them time
// searches typed into the editor's search box, and the third times the construction of a
// catalogue. The editor depends on the list and the list on the library, so they are created in
// that order and torn down in reverse. main() drops the fixture while the application object still
// exists.
struct Fixture {
    module::TGlobal_Library library;
    std::unique_ptr<TF_ParametrosVenda> lista;
    std::unique_ptr<TF_ParametrosVendaDetalhe> editor;

    Fixture()
    {
        data::SqliteConnection& db = library.DBXConnection;
        suitedb::services::installSuiteDialect(db, false);
        db.afterConnect = nullptr;
        db.params().setValue(QStringLiteral("Database"), QStringLiteral(":memory:"));
        db.params().setValue(QStringLiteral("User_Name"), QStringLiteral("VENDAS"));
        db.open();
        suitedb::createSchema(db);
        module::setGlobalLibrary(&library);
        db.execScript(QStringLiteral(
            "INSERT INTO ZEBLO_FIS$EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz');"
            "INSERT INTO ZEBLO_VEN$PARAMETROS (CODIGO_EMPRESA, CODIGO_BAIXA_CANCELAMENTO_NOTA, "
            "CODIGO_INSTRUCAO_CANCELAMENTO, IDENTIFICACAO_AMBIENTE_NFE) VALUES (1, 1, '01', 2);"));
        // The grant comes before the list is created and its table opened, so the row is already
        // permitted when it is read.
        suitedb::services::grantCompany(db, QStringLiteral("VENDAS"), 1);
        lista = std::make_unique<TF_ParametrosVenda>();
        lista->MainTable->open();
        editor = std::make_unique<TF_ParametrosVendaDetalhe>(lista->dsMainTable, lista.get());
        editor->MainTable = lista->MainTable;
        editor->resize(1200, 700);
    }
    ~Fixture()
    {
        editor.reset();
        lista.reset();
        module::setGlobalLibrary(nullptr);
        library.DBXConnection.close();
    }
};

// Kept across benchmarks, so the schema and the forms are built only once per process.
std::unique_ptr<Fixture> g_fixture;

Fixture& fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

// What a user types, keystroke by keystroke: each prefix is one search.
QStringList teclas()
{
    QStringList prefixos;
    for (const QString& digitado : {QStringLiteral("nota fiscal eletrônica"), QStringLiteral("ambiente identificação"),
                                    QStringLiteral("horário job"), QStringLiteral("a"), QStringLiteral("e")})
        for (int n = 1; n <= digitado.size(); ++n)
            prefixos << digitado.left(n);
    return prefixos;
}

void BM_UmaTecla(benchmark::State& state)
{
    Fixture& f = fixture();
    parametros::editor::LocalizarConfiguracao& localizar = *f.editor->localizar();
    const QStringList prefixos = teclas();
    localizar.pesquisa(prefixos.first());  // the catalogue, built once per show
    int i = 0;
    std::size_t listados = 0;
    for (auto _ : state) {
        localizar.pesquisa(prefixos[i]);
        listados += std::size_t(localizar.lista()->topLevelItemCount());
        // Wraps to the first prefix after the last, (56 + 1) % 57 = 0, so the reported time is an
        // average over short and long prefixes.
        i = (i + 1) % prefixos.size();
    }
    state.counters["configuracoes"] = double(f.editor->catalogo().configuracoes().size());
    // kAvgIterations divides the total by the iterations: 300 items listed over 100 searches are
    // reported as 3.
    state.counters["listadas_por_tecla"] = benchmark::Counter(double(listados), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UmaTecla)->Unit(benchmark::kMillisecond);

// The worst keystroke: one letter, which matches most settings (the list shows the first 100).
void BM_UmaLetra(benchmark::State& state)
{
    parametros::editor::LocalizarConfiguracao& localizar = *fixture().editor->localizar();
    for (auto _ : state)
        localizar.pesquisa(QStringLiteral("a"));
}
BENCHMARK(BM_UmaLetra)->Unit(benchmark::kMillisecond);

void BM_ConstroiCatalogo(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // A catalogue of its own, separate from the one the editor returns. It is local to the
        // loop body, so its destruction is timed along with its construction.
        parametros::editor::CatalogoConfiguracoes catalogo(f.editor.get(), f.lista->dsMainTable);
        benchmark::DoNotOptimize(catalogo.configuracoes().size());
    }
}
BENCHMARK(BM_ConstroiCatalogo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Widgets must be destroyed before QApplication. Left to itself, this global would be
    // destroyed after main() returns, when app is already gone.
    g_fixture.reset();
    return 0;
}
