// A form as large as the parameters editor: about 700 bound controls on one record.
// Measures what the user waits for: moving to another record (every control reloads),
// posting (every control is asked for its pending text) and building the controls.
#include "data/DataSet.h"
#include "data/DataSource.h"
#include "widgets/ControlFactory.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Shared by the table and the declarations, so that CAMPO_0 to CAMPO_699 exist on both sides. In
// both, an even index is a text field shown in an Edit and an odd one an Int32 field shown in a
// CheckBox.
constexpr int Controls = 700;

// The values depend on the row number, so two rows differ in every field: row 0 holds "valor 0"
// and 0, row 1 holds "valor 1" and 1. A move between them therefore gives each control a new value
// to show.
std::unique_ptr<data::DataSet> wideTable(int rows)
{
    auto ds = std::make_unique<data::DataSet>();
    for (int i = 0; i < Controls; ++i)
        ds->addField(QStringLiteral("CAMPO_%1").arg(i), i % 2 ? data::FieldType::Int32 : data::FieldType::Text, 40);
    ds->open();
    for (int r = 0; r < rows; ++r) {
        ds->append();
        for (int i = 0; i < Controls; ++i)
            ds->field(i).setAsString(i % 2 ? QString::number(r % 2) : QStringLiteral("valor %1").arg(r));
        ds->post();
    }
    ds->commitUpdates();
    return ds;
}

std::vector<widgets::ControlDecl> declarations()
{
    std::vector<widgets::ControlDecl> decls;
    for (int i = 0; i < Controls; ++i) {
        widgets::ControlDecl d;
        d.name = QStringLiteral("Controle%1").arg(i);
        d.caption = QStringLiteral("Campo %1").arg(i);
        d.field = QStringLiteral("CAMPO_%1").arg(i);
        d.kind = i % 2 ? widgets::ControlKind::CheckBox : widgets::ControlKind::Edit;
        decls.push_back(d);
    }
    return decls;
}

// The page is made inside the loop, so the time includes destroying it with its controls. The
// table and the source are declared outside and outlive every page bound to them.
void BM_BuildBoundControls(benchmark::State& state)
{
    auto table = wideTable(1);
    data::DataSource source(table.get());
    const auto decls = declarations();
    for (auto _ : state) {
        QWidget page;
        benchmark::DoNotOptimize(widgets::buildControls(&page, decls, &source));
    }
}
BENCHMARK(BM_BuildBoundControls)->Unit(benchmark::kMillisecond);

void BM_MoveToAnotherRecord(benchmark::State& state)
{
    auto table = wideTable(2);
    data::DataSource source(table.get());
    QWidget page;
    widgets::buildControls(&page, declarations(), &source);
    int row = 0;
    for (auto _ : state) {
        // Goes 1, 0, 1, 0, so that consecutive iterations ask for different records.
        row = 1 - row;
        table->setRecNo(row);
    }
}
BENCHMARK(BM_MoveToAnotherRecord)->Unit(benchmark::kMillisecond);

// Only field 0, a text field, is written; the other controls take part through the edit and the
// post alone.
void BM_EditAndPost(benchmark::State& state)
{
    auto table = wideTable(1);
    data::DataSource source(table.get());
    QWidget page;
    widgets::buildControls(&page, declarations(), &source);
    for (auto _ : state) {
        table->edit();
        table->field(0).setAsString(QStringLiteral("alterado"));
        table->post();
    }
}
BENCHMARK(BM_EditAndPost)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, which is when the platform plugin is
    // chosen. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
