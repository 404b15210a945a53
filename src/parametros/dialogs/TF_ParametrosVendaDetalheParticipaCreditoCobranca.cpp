/*
 * Shows the head companies in a grid and flips their PARTICIPA_CREDITO_COBRANCA mark with a
 * separate UPDATE at each tick. The order matters: OnValidate writes the database first, and
 * OnEditValueChanged then posts the grid's row into the query's cache. Q_EmpresaFilial thus serves
 * as the displayed copy and as the source of the old mark and the company code.
 */
#include "parametros/dialogs/TF_ParametrosVendaDetalheParticipaCreditoCobranca.h"

#include "data/Field.h"
#include "module/Helpers.h"
#include "parametros/GravacaoParametros.h"
#include "widgets/DBGrid.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Serves as field, grid column and statement parameter, so it must equal the column in the SELECT
// and the parameter in the UPDATE.
const QString kParticipa = QStringLiteral("PARTICIPA_CREDITO_COBRANCA");

} // namespace

TF_ParametrosVendaDetalheParticipaCreditoCobranca::TF_ParametrosVendaDetalheParticipaCreditoCobranca(QWidget* parent)
    : TCF_Single_FormXE(parent), Q_EmpresaFilial(&module::DBXConnection())
{
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheParticipaCreditoCobranca"));
    setCaption(s("Participa Crédito e Cobrança"));

    Q_EmpresaFilial.name = QStringLiteral("Q_EmpresaFilial");
    // NOT EXISTS drops the companies registered as a branch in FILIAL. The outer join keeps
    // companies that have no EMPRESA_PLANO_CONTAS_ESPELHO; no column of S is selected.
    Q_EmpresaFilial.sql().setLines({
        QStringLiteral("SELECT * FROM ("),
        QStringLiteral("    SELECT"),
        QStringLiteral("      E.CODIGO_EMPRESA \"Codigo\","),
        s("      E.RAZAO_SOCIAL \"Razão_Social\","),
        QStringLiteral("      E.NOME_FANTASIA \"Nome Fantasia\","),
        QStringLiteral("      E.CGC \"CGC\","),
        QStringLiteral("      E.PARTICIPA_CREDITO_COBRANCA"),
        QStringLiteral("    FROM ZEBLO_FIS.EMPRESA E,"),
        QStringLiteral("         ZEBLO_FIS.EMPRESA S"),
        QStringLiteral("   WHERE S.CODIGO_EMPRESA (+) = E.EMPRESA_PLANO_CONTAS_ESPELHO"),
        QStringLiteral("     AND NOT EXISTS (SELECT 1 FROM ZEBLO_FIS.FILIAL F"),
        QStringLiteral("                      WHERE F.CODIGO_EMPRESA_FILIAL = E.CODIGO_EMPRESA"),
        QStringLiteral("                     )"),
        QStringLiteral("ORDER BY  E.CODIGO_EMPRESA"),
        QStringLiteral(")"),
    });
    // Posting a row keeps the change in memory, so the grid can show the new mark without the
    // query itself writing to the database.
    Q_EmpresaFilial.setCachedUpdates(true);
    DS_EmpresaFilial = new data::DataSource(&Q_EmpresaFilial, this);
    DS_EmpresaFilial->setObjectName(QStringLiteral("DS_EmpresaFilial"));

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    gridEmpresaFilial = new widgets::DBTableView(clientArea(), QStringLiteral("gridEmpresaFilial"));
    gridEmpresaFilial->setDataSource(DS_EmpresaFilial);
    gridEmpresaFilial->addColumn(QStringLiteral("Codigo"), QStringLiteral("Filial"), 50)->setReadOnly(true);
    // The accented name must be the same as the alias in the query, since the column finds its
    // field by it.
    gridEmpresaFilial->addColumn(s("Razão_Social"), s("Razão_Social"), 300)->setReadOnly(true);
    gridEmpresaFilial->addColumn(QStringLiteral("CGC"), QStringLiteral("CGC"), 130)->setReadOnly(true);
    columnIncluir = gridEmpresaFilial->addColumn(kParticipa, QStringLiteral("Incluir"), 60);
    columnIncluir->setCheckValues(QStringLiteral("1"), QStringLiteral("0"));
    // The database is written before the box shows the new mark: a refusal leaves it unchanged.
    columnIncluir->OnValidate = [this](widgets::DBGridColumn&, QString&, QString&, bool&) {
        columnIncluirPropertiesEditValueChanged();
    };
    // Ends the row's edit after the mark has changed; the guard covers a change that left the
    // query out of edit, where a post would have nothing to store.
    columnIncluir->OnEditValueChanged = [this](widgets::DBGridColumn&) {
        if (Q_EmpresaFilial.editing())
            Q_EmpresaFilial.post();
    };
    gridEmpresaFilial->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(gridEmpresaFilial, 1);

    OnShow = [this](QObject* sender) { FormShow(sender); };
    resize(600, 380);
}

// Members are destroyed before the QWidget base deletes the child widgets, so the grid and its
// column outlive Q_EmpresaFilial for a moment. Removing the handlers and the data set first keeps
// them from reaching the destroyed query.
TF_ParametrosVendaDetalheParticipaCreditoCobranca::~TF_ParametrosVendaDetalheParticipaCreditoCobranca()
{
    columnIncluir->OnValidate = nullptr;
    columnIncluir->OnEditValueChanged = nullptr;
    DS_EmpresaFilial->setDataSet(nullptr);
}

void TF_ParametrosVendaDetalheParticipaCreditoCobranca::FormShow(QObject*)
{
    // The grid's standard style: nothing to apply beyond the toolkit's own look.
}

// Must run before the query's row takes the new mark, because the new value is worked out from the
// old one: 1 gives 0, while 0 and null give 1. Called after the change, it would write the old
// mark back. An exception from execSQL passes through OnValidate to the grid.
void TF_ParametrosVendaDetalheParticipaCreditoCobranca::columnIncluirPropertiesEditValueChanged()
{
    if (!Q_EmpresaFilial.active() || Q_EmpresaFilial.isEmpty())
        return;
    const data::Field& atual = Q_EmpresaFilial.fieldByName(kParticipa);
    const int novo = !atual.isNull() && atual.value().toDouble() != 0 ? 0 : 1;
    auto q = parametros::novaConsulta({QStringLiteral("UPDATE ZEBLO_FIS.EMPRESA "),
                                       QStringLiteral(" SET PARTICIPA_CREDITO_COBRANCA = :PARTICIPA_CREDITO_COBRANCA"),
                                       QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    q->paramByName(kParticipa).setAsInteger(novo);
    // The key is taken from the query's current record, so the row being ticked must be the
    // current one.
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(Q_EmpresaFilial.fieldByName(QStringLiteral("Codigo")).value());
    q->execSQL();
}

void TF_ParametrosVendaDetalheParticipaCreditoCobranca::B_SairClick(QObject* Sender)
{
    TCF_Single_FormXE::B_SairClick(Sender);
}
