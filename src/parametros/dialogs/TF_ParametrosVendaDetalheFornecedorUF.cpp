/*
 * Lists a company's suppliers by state and lets the user add or delete them. FormShow takes the
 * company from the parameters row and reopens the query with it, while the query's handlers set
 * the field flags, fill the keys of a new row and check it before it is posted. An addition runs
 * from the search through the active check, insert, retornaUF and post to gravaAlteracoes, where a
 * deletion ends as well. Refusals go through parametros::recusa, and the steps that follow count
 * on it not returning.
 */
#include "parametros/dialogs/TF_ParametrosVendaDetalheFornecedorUF.h"

#include "data/Errors.h"
#include "framework/TCF_Global_FormXE.h"
#include "module/Helpers.h"
#include "parametros/GravacaoParametros.h"
#include "parametros/editor/CodeLookup.h"
#include "widgets/Commands.h"
#include "widgets/DBGrid.h"
#include "widgets/Messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");
const QString kIdFornecedorUF = QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF");
const QString kCodigoFornecedor = QStringLiteral("CODIGO_FORNECEDOR");
const QString kUF = QStringLiteral("UF");
const QString kRazaoSocial = QStringLiteral("RAZAO_SOCIAL");

// The search's columns, numbered from 1 as the search dialog counts them.
constexpr int kColunaCodigo = 1;
// The name is column 3 because pesquisaFornecedores selects code, state and name in that order. A
// change to its SELECT list has to be matched here.
constexpr int kColunaRazaoSocial = 3;
constexpr int kOperadorContendo = 3;

} // namespace

TF_ParametrosVendaDetalheFornecedorUF::TF_ParametrosVendaDetalheFornecedorUF(data::DataSource* registro, QWidget* parent)
    : TF_Print_FormXE(parent), Q_parametros_uf(&module::DBXConnection()), registro_(registro)
{
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheFornecedorUF"));
    setCaption(s("Fornecedores por UF"));

    Q_parametros_uf.name = QStringLiteral("Q_parametros_uf");
    // The inner join leaves out a row whose supplier is not in FORNECEDOR. ORDER BY 1 sorts by the
    // row's ID, not by state.
    Q_parametros_uf.sql().setText(
        QStringLiteral("SELECT U.ID_PARAMETROS_FORNECEDOR_UF, U.CODIGO_EMPRESA, U.UF, U.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL "
                       "FROM ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF U, ZEBLO_MAT.FORNECEDOR F WHERE U.CODIGO_FORNECEDOR = "
                       "F.CODIGO_FORNECEDOR AND U.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY 1"));
    // With cached updates, post and remove change only the list in memory until gravaAlteracoes
    // sends them.
    Q_parametros_uf.setCachedUpdates(true);
    // The SELECT joins two tables, so the one that receives the changes has to be named.
    Q_parametros_uf.setUpdateTableName(QStringLiteral("ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF"));
    // The handlers are in place before FormShow opens the query for the first time, because the
    // flags set after opening govern how rows are written.
    Q_parametros_uf.afterOpen = [this](data::DataSet& ds) { Q_parametros_ufAfterOpen(ds); };
    Q_parametros_uf.afterInsert = [this](data::DataSet& ds) { Q_parametros_ufAfterInsert(ds); };
    Q_parametros_uf.beforePost = [this](data::DataSet& ds) { Q_parametros_ufBeforePost(ds); };
    DS_parametros_uf = new data::DataSource(&Q_parametros_uf, this);
    DS_parametros_uf->setObjectName(QStringLiteral("DS_parametros_uf"));

    buildLayout();
}

// Needs DS_parametros_uf, so the constructor calls it after creating the source.
void TF_ParametrosVendaDetalheFornecedorUF::buildLayout()
{
    auto* area = new QHBoxLayout(clientArea());
    area->setContentsMargins(4, 4, 4, 4);

    GridFornecedorUF = new widgets::DBTableView(clientArea(), QStringLiteral("GridFornecedorUF"));
    GridFornecedorUF->setDataSource(DS_parametros_uf);
    GridFornecedorUF->addColumn(kUF, QStringLiteral("UF"), 40);
    GridFornecedorUF->addColumn(kCodigoFornecedor, s("Código"), 70);
    GridFornecedorUF->addColumn(kRazaoSocial, s("Razão Social"), 300);
    // Rows change only through the two buttons, which keep the state and the supplier together.
    GridFornecedorUF->setReadOnly(true);
    GridFornecedorUF->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    GridFornecedorUF->horizontalHeader()->setStretchLastSection(true);  // the columns fill the grid
    area->addWidget(GridFornecedorUF, 1);

    auto* botoes = new QVBoxLayout;
    btnAdiciona = new widgets::SpeedButton(clientArea(), QStringLiteral("btnAdiciona"), QStringLiteral("+"));
    btnAdiciona->setHint(s("Adiciona Fornecedor de UF ainda não utilizada"));
    btnExcluir = new widgets::SpeedButton(clientArea(), QStringLiteral("btnExcluir"), QStringLiteral("-"));
    btnExcluir->setHint(s("Exclui Fornecedor"));
    for (widgets::SpeedButton* b : {btnAdiciona, btnExcluir}) {
        b->setFixedSize(26, 26);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    area->addLayout(botoes);

    btnAdiciona->OnClick = [this](QObject* sender) { btnAdicionaClick(sender); };
    btnExcluir->OnClick = [this](QObject* sender) { btnExcluirClick(sender); };

    resize(520, 340);
}

// Reads the company afresh on each call, so a window that is shown again follows the row then
// current. registro_ is a QPointer and turns null when the source is deleted, which leads to the
// exception and not to a dangling pointer.
data::Value TF_ParametrosVendaDetalheFornecedorUF::empresaDoRegistro() const
{
    if (!registro_ || !registro_->dataSet())
        throw data::DataSetError(s("Fornecedores por UF sem o registro de parâmetros"));
    return registro_->dataSet()->fieldByName(kCodigoEmpresa).value();
}

void TF_ParametrosVendaDetalheFornecedorUF::FormShow(QObject* Sender)
{
    TF_Print_FormXE::FormShow(Sender);
    // Only the close button is left, at the left edge of the toolbar.
    for (QWidget* w : {static_cast<QWidget*>(B_Visualiza), static_cast<QWidget*>(B_Imprime),
                       static_cast<QWidget*>(B_Envia), static_cast<QWidget*>(ToolButton1)})
        w->setVisible(false);
    // The button is taken out before it goes in at position 0, so the layout does not hold it
    // twice. Repeating this at a later show gives the same order.
    ToolBar1->layout()->removeWidget(B_Sair);
    ToolBar1->layout()->insertWidget(0, B_Sair);

    // Closing first makes each show read the rows again for the company set on the next line.
    Q_parametros_uf.close();
    Q_parametros_uf.paramByName(kCodigoEmpresa).setValue(empresaDoRegistro());
    Q_parametros_uf.open();
}

void TF_ParametrosVendaDetalheFornecedorUF::Q_parametros_ufAfterOpen(data::DataSet& DataSet)
{
    // The ID is marked as the key by which an update or delete finds its row. This is repeated
    // after each opening.
    TCF_Global_FormXE::SetFlagKey(&DataSet, {kIdFornecedorUF});
    // The supplier's name comes from the join: never written.
    TCF_Global_FormXE::SetFlagField(&DataSet, {kRazaoSocial}, data::UpdateFlags{});
}

// Fires inside insert(), so both values are there before btnAdicionaClick fills the rest.
// Q_parametros_ufBeforePost needs them: compared with a NULL ID or company, its search for the
// same state would find nothing.
void TF_ParametrosVendaDetalheFornecedorUF::Q_parametros_ufAfterInsert(data::DataSet& DataSet)
{
    DataSet.fieldByName(kIdFornecedorUF).setValue(data::Value(module::ProximoSequencial(s("zeblo_ven.seq_parametros_fornecedor_uf"))));
    DataSet.fieldByName(kCodigoEmpresa).setValue(empresaDoRegistro());
}

QString TF_ParametrosVendaDetalheFornecedorUF::pesquisaFornecedores() const
{
    // The company goes into the text as a number read from the row, never as typed text.
    const data::Value empresa = empresaDoRegistro();
    // With the text NULL neither subquery can match, so a row without a company excludes no
    // supplier.
    const QString codigo = empresa.isNull() ? QStringLiteral("NULL") : QString::number(empresa.toInt());
    // arg replaces both places marked %1. If company 3 already has supplier 10 for SP, the first
    // NOT EXISTS drops supplier 10 and the second drops the other suppliers of SP, while those of
    // a state not yet used remain.
    return s("SELECT F.CODIGO_FORNECEDOR \"Código\", F.UF, F.RAZAO_SOCIAL \"Razão Social\" "
             "FROM ZEBLO_MAT.FORNECEDOR F, ZEBLO_VEN.V_ENTIDADE E "
             "WHERE F.ID_ENTIDADE = E.ID_ENTIDADE "
             "AND NOT EXISTS (SELECT 1 FROM ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF U "
             "WHERE U.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR AND U.CODIGO_EMPRESA = %1) "
             "AND NOT EXISTS (SELECT 1 FROM ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF U "
             "WHERE U.UF = F.UF AND U.CODIGO_EMPRESA = %1) "
             "ORDER BY F.CODIGO_FORNECEDOR")
        .arg(codigo);
}

void TF_ParametrosVendaDetalheFornecedorUF::btnAdicionaClick(QObject*)
{
    const data::Value codigo =
        parametros::editor::CodeLookup::search()(pesquisaFornecedores(), kColunaCodigo, kColunaRazaoSocial, kOperadorContendo);
    if (codigo.isNull())
        return;

    const data::Value entidade = module::BuscaCampo(QStringLiteral("ZEBLO_MAT.FORNECEDOR"), QStringLiteral("ID_ENTIDADE"),
                                                    kCodigoFornecedor, QString(), codigo);
    // A missing or empty entity becomes 0 without converting an empty text to a number.
    const double idEntidade = entidade.isNull() || entidade.toText().isEmpty() ? 0 : entidade.toDouble();
    // A result of 0 counts as inactive. The test comes before insert(), so a refusal here leaves
    // no new row open in the list.
    if (module::EntidadeAtiva(idEntidade) == 0)
        parametros::recusa(s("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                           widgets::MsgType::Error);

    // retornaUF writes into the current row, so the insert has to come first. The state must be
    // filled before post, whose handler compares it. If that handler refuses, gravaAlteracoes is
    // not reached and nothing goes to the database.
    Q_parametros_uf.insert();
    Q_parametros_uf.fieldByName(kCodigoFornecedor).setValue(codigo);
    retornaUF(codigo);
    Q_parametros_uf.post();
    gravaAlteracoes();
}

void TF_ParametrosVendaDetalheFornecedorUF::btnExcluirClick(QObject*)
{
    // The editing() test lets the deletion go on when the list counts as empty but a row is still
    // being entered.
    if (!Q_parametros_uf.active() || (Q_parametros_uf.isEmpty() && !Q_parametros_uf.editing()))
        return;  // nothing listed to delete
    if (widgets::MessageDlg(s("Deseja Realmente excluir este fornecedor?"), widgets::MsgType::Confirmation, widgets::mbYesNo)
        != widgets::mrYes)
        return;
    // Removes the row from the cached list only; the next call deletes it in the database.
    Q_parametros_uf.remove();
    gravaAlteracoes();
}

void TF_ParametrosVendaDetalheFornecedorUF::gravaAlteracoes()
{
    // The order matters: the first call sends the pending changes and the second clears them.
    // Should sending throw, the changes are not cleared.
    Q_parametros_uf.applyUpdates();
    Q_parametros_uf.commitUpdates();
}

// Keeps two rules for a row: its state is not used by another row of the same company, and it
// equals the state in the supplier's own record.
void TF_ParametrosVendaDetalheFornecedorUF::Q_parametros_ufBeforePost(data::DataSet& DataSet)
{
    const data::Value uf = DataSet.fieldByName(kUF).value();

    auto mesmaUF = parametros::novaConsulta(
        {QStringLiteral("SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL FROM ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF U, "
                        "ZEBLO_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = U.CODIGO_FORNECEDOR AND U.UF = :UF AND "
                        "U.CODIGO_EMPRESA = :CODIGO_EMPRESA AND U.ID_PARAMETROS_FORNECEDOR_UF <> "
                        ":ID_PARAMETROS_FORNECEDOR_UF")});
    mesmaUF->paramByName(kUF).setValue(uf);
    mesmaUF->paramByName(kCodigoEmpresa).setValue(DataSet.fieldByName(kCodigoEmpresa).value());
    // Leaving out the row's own ID keeps a stored row from clashing with itself when it is posted
    // again.
    mesmaUF->paramByName(kIdFornecedorUF).setValue(DataSet.fieldByName(kIdFornecedorUF).value());
    mesmaUF->open();
    if (!mesmaUF->isEmpty())
        parametros::recusa(s("Atenção! Já existe um fornecedor cadastrado com esta UF, por favor Verifique!"),
                           widgets::MsgType::Error);

    auto fornecedor =
        parametros::novaConsulta({QStringLiteral("SELECT uf FROM ZEBLO_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR")});
    fornecedor->paramByName(kCodigoFornecedor).setValue(DataSet.fieldByName(kCodigoFornecedor).value());
    fornecedor->open();
    // A code without a supplier record gives no state to compare with, so the row passes.
    if (fornecedor->isEmpty())
        return;
    const QString ufFornecedor = fornecedor->field(0).asString();
    // The comparison is exact, so "SP" and "sp" count as different. For an addition the state was
    // just copied from the same table; the test matters for a row filled in another way.
    if (ufFornecedor != uf.toText())
        parametros::recusa(s("UF escolhida ") + uf.toText() + s(" é diferente da UF ") + ufFornecedor +
                               s(" do Fornecedor! Por Favor Verifique!"),
                           widgets::MsgType::Error);
}

// Q_parametros_uf must be in insert or edit state, as its fields are written directly. The row is
// not posted here.
void TF_ParametrosVendaDetalheFornecedorUF::retornaUF(const data::Value& codigoFornecedor)
{
    auto q = parametros::novaConsulta(
        {QStringLiteral("select uf, razao_social from zeblo_mat.fornecedor where codigo_fornecedor = :codigo_fornecedor")});
    q->paramByName(QStringLiteral("codigo_fornecedor")).setValue(codigoFornecedor);
    q->open();
    const bool existe = !q->isEmpty();
    Q_parametros_uf.fieldByName(kUF).setValue(existe ? q->fieldByName(QStringLiteral("uf")).value() : data::Value());
    // The name is for the grid only, since its field is flagged as not written. Without it, the
    // new row would show no name until the query is opened again.
    Q_parametros_uf.fieldByName(kRazaoSocial)
        .setValue(existe ? q->fieldByName(QStringLiteral("razao_social")).value() : data::Value());
}
