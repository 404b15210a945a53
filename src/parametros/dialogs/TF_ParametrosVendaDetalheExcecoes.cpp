/*
 * Keeps one company's list of products exempted from the weight confirmation, writing each
 * addition and removal straight to the database. The list is filled by abreLista, which the
 * creator has to call with the company, as this class does not open it on showing. New rows take
 * their company from the caller's parameters row instead, so both have to mean the same company.
 * An addition searches a product by code, turns the code into the product's sequential number,
 * inserts and posts the row, and then reopens the list.
 */
#include "parametros/dialogs/TF_ParametrosVendaDetalheExcecoes.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "framework/TCF_Global_FormXE.h"
#include "module/Helpers.h"
#include "parametros/editor/CodeLookup.h"
#include "widgets/Commands.h"
#include "widgets/DBGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

// Decodes the accented literals from their UTF-8 bytes.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");
const QString kId = QStringLiteral("ID_PARAMETRO_EXPEDICAO_TENDAL");
const QString kSequencialProduto = QStringLiteral("SEQUENCIAL_PRODUTO");

// The search's columns, numbered from 1 as the search dialog counts them.
constexpr int kColunaCodigo = 1;
// Both positions follow the select list in pesquisaProdutos, where the code comes first and the
// description second; the value handed back by the search is the code.
constexpr int kColunaDescricao = 2;
constexpr int kOperadorIniciado = 1;

} // namespace

TF_ParametrosVendaDetalheExcecoes::TF_ParametrosVendaDetalheExcecoes(data::DataSource* registro, QWidget* parent)
    : TCF_DetailGridXE(parent), Q_ParametrosProdutoExpedicao(&module::DBXConnection()), registro_(registro)
{
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheExcecoes"));
    setCaption(s("Confirmação de Peso na Expedição de Tendal - Exceções"));
    // Every change is written at once: only "Sair" is left.
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);
    Template_Separator2->setVisible(false);

    Q_ParametrosProdutoExpedicao.name = QStringLiteral("Q_ParametrosProdutoExpedicao");
    // Code and description are joined in from PRODUTO for display, while the exception itself
    // holds the company, the product's sequential number and its own id.
    Q_ParametrosProdutoExpedicao.sql().setText(
        QStringLiteral("SELECT PR.CODIGO_PRODUTO , PR.DESCRICAO , P.CODIGO_EMPRESA , P.SEQUENCIAL_PRODUTO , "
                       "P.ID_PARAMETRO_EXPEDICAO_TENDAL FROM ZEBLO_VEN.PARAMETRO_EXPEDICAO_TENDAL P , ZEBLO_VEN.PRODUTO PR "
                       "WHERE P.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_ParametrosProdutoExpedicao.setCachedUpdates(false);
    // Names the table of the join that is written; PRODUTO is only read.
    Q_ParametrosProdutoExpedicao.setUpdateTableName(QStringLiteral("ZEBLO_VEN.PARAMETRO_EXPEDICAO_TENDAL"));
    Q_ParametrosProdutoExpedicao.afterOpen = [this](data::DataSet& ds) { Q_ParametrosProdutoExpedicaoAfterOpen(ds); };
    Q_ParametrosProdutoExpedicao.afterInsert = [this](data::DataSet& ds) { Q_ParametrosProdutoExpedicaoAfterInsert(ds); };
    DS_ParametrosProdutoExpedicao = new data::DataSource(&Q_ParametrosProdutoExpedicao, this);
    DS_ParametrosProdutoExpedicao->setObjectName(QStringLiteral("DS_ParametrosProdutoExpedicao"));

    // Comes last because the grid is bound to the data source created just above.
    buildLayout();
}

void TF_ParametrosVendaDetalheExcecoes::buildLayout()
{
    auto* area = new QVBoxLayout(clientArea());
    area->setContentsMargins(4, 4, 4, 4);
    GroupBox1 = new QGroupBox(s("Produtos"), clientArea());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    area->addWidget(GroupBox1);
    auto* linha = new QHBoxLayout(GroupBox1);

    cxGridProdutos = new widgets::DBTableView(GroupBox1, QStringLiteral("cxGridProdutos"));
    cxGridProdutos->setDataSource(DS_ParametrosProdutoExpedicao);
    cxGridProdutos->addColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 80);
    cxGridProdutos->addColumn(QStringLiteral("DESCRICAO"), s("Descrição"), 320);
    // Products cannot be typed into the grid; they come in through the search and go out through
    // the "-" button.
    cxGridProdutos->setReadOnly(true);
    cxGridProdutos->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGridProdutos->horizontalHeader()->setStretchLastSection(true);
    linha->addWidget(cxGridProdutos, 1);

    auto* botoes = new QVBoxLayout;
    btnAdicionarProduto = new widgets::SpeedButton(GroupBox1, QStringLiteral("btnAdicionarProduto"), QStringLiteral("+"));
    btnAdicionarProduto->setHint(s("Inclui Matéria-Prima"));
    btnExcluirProduto = new widgets::SpeedButton(GroupBox1, QStringLiteral("btnExcluirProduto"), QStringLiteral("-"));
    btnExcluirProduto->setHint(s("Exclui Matéria-Prima"));
    for (widgets::SpeedButton* b : {btnAdicionarProduto, btnExcluirProduto}) {
        b->setFixedSize(26, 26);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    linha->addLayout(botoes);

    btnAdicionarProduto->OnClick = [this](QObject* sender) { btnAdicionarProdutoClick(sender); };
    btnExcluirProduto->OnClick = [this](QObject* sender) { btnExcluirProdutoClick(sender); };
    resize(560, 360);
}

// The QPointer turns null when the caller's data source is destroyed, and a source can also have
// no dataset; both cases throw, so no row is added without knowing which record it belongs to. A
// null CODIGO_EMPRESA is passed on as it is.
data::Value TF_ParametrosVendaDetalheExcecoes::empresaDoRegistro() const
{
    if (!registro_ || !registro_->dataSet())
        throw data::DataSetError(s("Exceções da expedição de tendal sem o registro de parâmetros"));
    return registro_->dataSet()->fieldByName(kCodigoEmpresa).value();
}

// The query is closed first so that opening it reads the rows for the company just bound. The
// parameter carries the same name as the column, hence the shared constant.
void TF_ParametrosVendaDetalheExcecoes::abreLista(const data::Value& codigoEmpresa)
{
    Q_ParametrosProdutoExpedicao.close();
    Q_ParametrosProdutoExpedicao.paramByName(kCodigoEmpresa).setValue(codigoEmpresa);
    Q_ParametrosProdutoExpedicao.open();
}

// Called on each opening, so the key and the write flags are in place again after every reload.
void TF_ParametrosVendaDetalheExcecoes::Q_ParametrosProdutoExpedicaoAfterOpen(data::DataSet& DataSet)
{
    TCF_Global_FormXE::SetFlagKey(&DataSet, {kId});
    // Code and description come from the product: never written.
    TCF_Global_FormXE::SetFlagField(&DataSet, {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("DESCRICAO")},
                                    data::UpdateFlags{});
}

// Runs within insert(), leaving only the product for btnAdicionarProdutoClick to fill. The company
// is read from the parameters row, not from the parameter the list was opened with.
void TF_ParametrosVendaDetalheExcecoes::Q_ParametrosProdutoExpedicaoAfterInsert(data::DataSet& DataSet)
{
    DataSet.fieldByName(kCodigoEmpresa).setValue(empresaDoRegistro());
    DataSet.fieldByName(kId).setValue(data::Value(module::ProximoSequencial(s("ZEBLO_VEN.SQ_PARAMETRO_EXPEDICAO_TENDAL"))));
}

// Company 3 turns the last condition into "P.CODIGO_EMPRESA = 3", which hides the products it
// already exempts; those exempted only by other companies stay on offer. With a null company the
// text reads "= NULL", which matches no exception, so every "CCO" product is listed.
QString TF_ParametrosVendaDetalheExcecoes::pesquisaProdutos() const
{
    const data::Value empresa = empresaDoRegistro();
    const QString codigo = empresa.isNull() ? QStringLiteral("NULL") : QString::number(empresa.toInt());
    return s("SELECT PR.CODIGO_PRODUTO \"Código\", PR.DESCRICAO \"Descrição\" FROM ZEBLO_VEN.PRODUTO PR "
             "WHERE PR.TIPO_CLASSIFICACAO = 'CCO' "
             "AND NOT EXISTS (SELECT 1 FROM ZEBLO_VEN.PARAMETRO_EXPEDICAO_TENDAL P "
             "WHERE P.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO AND P.CODIGO_EMPRESA = %1)")
        .arg(codigo);
}

void TF_ParametrosVendaDetalheExcecoes::btnAdicionarProdutoClick(QObject*)
{
    // The search comes first: a cancelled search leaves no row begun in the list.
    const data::Value codigo = parametros::editor::CodeLookup::search()(pesquisaProdutos(), kColunaCodigo,
                                                                         kColunaDescricao, kOperadorIniciado);
    if (codigo.isNull())
        return;
    // The search returns the product's code, but the exception refers to the product by
    // SEQUENCIAL_PRODUTO, so the number is looked up by that code before any row is begun.
    const data::Value sequencial = module::BuscaCampo(QStringLiteral("ZEBLO_VEN.PRODUTO"), kSequencialProduto,
                                                      QStringLiteral("CODIGO_PRODUTO"), QString(), codigo);
    if (sequencial.isNull() || sequencial.toText().isEmpty())
        return;  // the product is gone since the search listed it

    Q_ParametrosProdutoExpedicao.insert();
    try {
        // A double holds whole numbers exactly up to 2^53, well beyond the range of a 32-bit int.
        Q_ParametrosProdutoExpedicao.fieldByName(kSequencialProduto).setValue(data::Value(sequencial.toDouble()));
        Q_ParametrosProdutoExpedicao.post();
    } catch (...) {
        // A refused row is not left half-made in the list.
        Q_ParametrosProdutoExpedicao.cancel();
        // Passed on after the cancel, so the caller learns of the refusal and the list is not
        // reopened.
        throw;
    }
    // Code and description of the new exception come with the list.
    abreLista(empresaDoRegistro());
}

void TF_ParametrosVendaDetalheExcecoes::btnExcluirProdutoClick(QObject*)
{
    // Deleting needs a current row, which a closed or empty list does not have.
    if (!Q_ParametrosProdutoExpedicao.active() || Q_ParametrosProdutoExpedicao.isEmpty())
        return;
    Q_ParametrosProdutoExpedicao.remove();
}
