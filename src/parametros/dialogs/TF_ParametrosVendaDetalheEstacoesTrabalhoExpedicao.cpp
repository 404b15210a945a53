/*
 * Lists the workstations one company may use for one kind of shipping, and adds or removes them
 * with direct database writes. The mode in v_caixaria drives everything: the caption, the query's
 * filter, the search for candidates and the flag written on a new row. FormShow reads it and opens
 * the list, so it has to be set before the window is shown. The company comes from the caller's
 * parameters row each time it is needed, through empresaDoRegistro. An addition runs search,
 * insert (whose handler fills company and id), post and a reopening of the list.
 */
#include "parametros/dialogs/TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao.h"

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

// Literals with accents are UTF-8 bytes, so they are decoded as such; reading them as Latin-1
// would garble "Estações".
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");
const QString kId = QStringLiteral("ID_PARAMETRO_ESTACAO_EXPEDICAO");
const QString kIdBalanca = QStringLiteral("ID_PARAMETRO_BALANCA");
const QString kCaixaria = QStringLiteral("PERMITE_CAIXARIA");
const QString kCarneOsso = QStringLiteral("PERMITE_CARNE_COM_OSSO");

// The search's columns, numbered from 1 as the search dialog counts them.
constexpr int kColunaId = 3;
// These positions follow the select list in pesquisaEstacoes: computer name 1, alias 2, id 3.
// Reordering that list means changing them too, or the search would hand back the wrong column as
// the id.
constexpr int kColunaAlias = 2;
constexpr int kOperadorIniciado = 1;

} // namespace

TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao(
    data::DataSource* registro, QWidget* parent)
    : TCF_DetailGridXE(parent), Q_ParametrosEstacao(&module::DBXConnection()), registro_(registro)
{
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheEstacoesTrabalhoExpedicao"));
    setCaption(s("Estações de Trabalho - Expedição"));
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);
    Template_Separator2->setVisible(false);

    Q_ParametrosEstacao.name = QStringLiteral("Q_ParametrosEstacao");
    // Each filtra_ parameter switches its condition on or off: at 0 the first half is true for
    // every row, at 1 the flag has to equal its permite_ parameter. For boxed goods
    // filtra_carne_osso is 0 and filtra_caixaria is 1 with permite_caixaria 1, so only rows
    // flagged for boxed goods remain, whatever their bone-in flag says.
    Q_ParametrosEstacao.sql().setLines({
        QStringLiteral("select pexped.id_parametro_estacao_expedicao"),
        QStringLiteral("      ,pexped.id_parametro_balanca"),
        QStringLiteral("      ,pexped.codigo_empresa"),
        QStringLiteral("      ,pexped.permite_carne_com_osso"),
        QStringLiteral("      ,pexped.permite_caixaria"),
        QStringLiteral("      ,pb.estacao"),
        QStringLiteral("      ,pb.nome_alias"),
        QStringLiteral("  from zeblo_ven.parametros_estacao_expedicao pexped"),
        QStringLiteral("      ,zeblo_pcp.parametro_balanca pb"),
        QStringLiteral(" where pexped.id_parametro_balanca = pb.id_parametro_balanca"),
        QStringLiteral("   and pexped.codigo_empresa = :codigo_empresa"),
        QStringLiteral("   and ((:filtra_carne_osso = 0) or ((:filtra_carne_osso = 1) and (pexped.permite_carne_com_osso = "
                       ":permite_carne_com_osso)))"),
        QStringLiteral("   and ((:filtra_caixaria = 0) or ((:filtra_caixaria = 1) and (pexped.permite_caixaria = "
                       ":permite_caixaria)))"),
        QStringLiteral("   order by pb.estacao"),
    });
    Q_ParametrosEstacao.setCachedUpdates(false);
    // The select joins two tables, so the one that receives the writes is named here; the scale
    // table is only read.
    Q_ParametrosEstacao.setUpdateTableName(QStringLiteral("ZEBLO_VEN.PARAMETROS_ESTACAO_EXPEDICAO"));
    Q_ParametrosEstacao.afterOpen = [this](data::DataSet& ds) { Q_ParametrosEstacaoAfterOpen(ds); };
    Q_ParametrosEstacao.afterInsert = [this](data::DataSet& ds) { Q_ParametrosEstacaoAfterInsert(ds); };
    DS_ParametrosEstacao = new data::DataSource(&Q_ParametrosEstacao, this);
    DS_ParametrosEstacao->setObjectName(QStringLiteral("DS_ParametrosEstacao"));

    // Has to follow the creation of DS_ParametrosEstacao, since the grid is bound to that pointer
    // while the layout is built.
    buildLayout();
}

void TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::buildLayout()
{
    auto* area = new QVBoxLayout(clientArea());
    area->setContentsMargins(4, 4, 4, 4);
    GroupBox1 = new QGroupBox(s("Estações de Trabalho"), clientArea());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    area->addWidget(GroupBox1);
    auto* linha = new QHBoxLayout(GroupBox1);

    cxGridMaterialPrimaManual = new widgets::DBTableView(GroupBox1, QStringLiteral("cxGridMaterialPrimaManual"));
    cxGridMaterialPrimaManual->setDataSource(DS_ParametrosEstacao);
    cxGridMaterialPrimaManual->addColumn(QStringLiteral("ESTACAO"), s("Nome Computador"), 180);
    cxGridMaterialPrimaManual->addColumn(QStringLiteral("NOME_ALIAS"), s("Estação de Trabalho"), 240);
    // Cells cannot be edited, so in this window rows change only through the two buttons.
    cxGridMaterialPrimaManual->setReadOnly(true);
    cxGridMaterialPrimaManual->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGridMaterialPrimaManual->horizontalHeader()->setStretchLastSection(true);
    linha->addWidget(cxGridMaterialPrimaManual, 1);

    auto* botoes = new QVBoxLayout;
    btnAdicionarProduto = new widgets::SpeedButton(GroupBox1, QStringLiteral("btnAdicionarProduto"), QStringLiteral("+"));
    btnAdicionarProduto->setHint(s("Inclui Estação de Trabalho"));
    btnExcluirProduto = new widgets::SpeedButton(GroupBox1, QStringLiteral("btnExcluirProduto"), QStringLiteral("-"));
    btnExcluirProduto->setHint(s("Exclui Estação de Trabalho"));
    for (widgets::SpeedButton* b : {btnAdicionarProduto, btnExcluirProduto}) {
        b->setFixedSize(26, 26);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    // botoes was created without a parent; adding it here hands it to linha, which then owns it.
    linha->addLayout(botoes);

    btnAdicionarProduto->OnClick = [this](QObject* sender) { btnAdicionarProdutoClick(sender); };
    btnExcluirProduto->OnClick = [this](QObject* sender) { btnExcluirProdutoClick(sender); };
    resize(560, 360);
}

// Reads the company afresh from the caller's row rather than keeping a copy. registro_ is a
// QPointer and turns null if the data source is destroyed, so that case and a source without a
// dataset both end in an exception instead of a query for no company. The returned value can still
// be null when the field is.
data::Value TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::empresaDoRegistro() const
{
    if (!registro_ || !registro_->dataSet())
        throw data::DataSetError(s("Estações de trabalho da expedição sem o registro de parâmetros"));
    return registro_->dataSet()->fieldByName(kCodigoEmpresa).value();
}

void TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::FormShow(QObject* Sender)
{
    TCF_DetailGridXE::FormShow(Sender);
    // Replaces the general caption given in the constructor, which could not know the mode yet.
    // Any value other than 1 counts as bone-in meat, here and in the other mode tests.
    setCaption(v_caixaria == 1 ? s("Estações de Trabalho Permitidas - Caixaria")
                               : s("Estações de Trabalho Permitidas - Carne com Osso"));
    abreLista();
}

// Closes the query before binding, so that the reopening reads the rows again with the current
// company and mode. It serves both the first showing and the refresh after an addition.
void TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::abreLista()
{
    const bool caixaria = v_caixaria == 1;
    Q_ParametrosEstacao.close();
    Q_ParametrosEstacao.paramByName(QStringLiteral("codigo_empresa")).setValue(empresaDoRegistro());
    // Exactly one filter is on. With v_caixaria 0 the four values are filtra_carne_osso 1,
    // filtra_caixaria 0, permite_caixaria 0 and permite_carne_com_osso 1; the permite_ value of
    // the filter that is off has no effect.
    Q_ParametrosEstacao.paramByName(QStringLiteral("filtra_carne_osso")).setValue(data::Value(caixaria ? 0 : 1));
    Q_ParametrosEstacao.paramByName(QStringLiteral("filtra_caixaria")).setValue(data::Value(caixaria ? 1 : 0));
    Q_ParametrosEstacao.paramByName(QStringLiteral("permite_caixaria")).setValue(data::Value(caixaria ? 1 : 0));
    Q_ParametrosEstacao.paramByName(QStringLiteral("permite_carne_com_osso")).setValue(data::Value(caixaria ? 0 : 1));
    Q_ParametrosEstacao.open();
}

// Runs at every opening, including the one after each addition, so the flags are set again
// whenever the list is reloaded.
void TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::Q_ParametrosEstacaoAfterOpen(data::DataSet& DataSet)
{
    TCF_Global_FormXE::SetFlagKey(&DataSet, {kId});
    // The workstation's names come from the scale parameters: never written.
    TCF_Global_FormXE::SetFlagField(&DataSet, {QStringLiteral("ESTACAO"), QStringLiteral("NOME_ALIAS")}, data::UpdateFlags{});
}

// Fills the columns the user never chooses, as part of insert() and so before
// btnAdicionarProdutoClick sets the station and flags. Each call takes a new number from the
// sequence for the key.
void TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::Q_ParametrosEstacaoAfterInsert(data::DataSet& DataSet)
{
    DataSet.fieldByName(kCodigoEmpresa).setValue(empresaDoRegistro());
    DataSet.fieldByName(kId).setValue(data::Value(module::ProximoSequencial(s("ZEBLO_VEN.SQ_parametro_estacao_expedicao"))));
}

// Leaves out only stations already allowed for the current kind: one allowed just for bone-in meat
// is still offered for boxed goods. Company 12 gives "p.codigo_empresa = 12"; a null company gives
// "= NULL", which is true for no row, so the search finds nothing.
QString TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::pesquisaEstacoes() const
{
    const data::Value empresa = empresaDoRegistro();
    const QString codigo = empresa.isNull() ? QStringLiteral("NULL") : QString::number(empresa.toInt());
    return s(" select p.estacao \"Nome Computador\"        ,p.nome_alias \"Estação de Trabalho\"        "
             ",p.id_parametro_balanca \"Id\"           from zeblo_pcp.parametro_balanca p          where p.codigo_empresa = ") +
           codigo + QStringLiteral(" ") +
           QStringLiteral("           and not exists (select 1 "
                          "                             from zeblo_ven.parametros_estacao_expedicao pe "
                          "                            where pe.id_parametro_balanca = p.id_parametro_balanca ") +
           (v_caixaria == 1 ? QStringLiteral(" and pe.permite_caixaria = 1 )") : QStringLiteral(" and pe.permite_carne_com_osso = 1 )")) +
           QStringLiteral(" order by p.nome_alias ");
}

void TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::btnAdicionarProdutoClick(QObject*)
{
    const data::Value id =
        parametros::editor::CodeLookup::search()(pesquisaEstacoes(), kColunaId, kColunaAlias, kOperadorIniciado);
    // Without a chosen station the method ends before insert(), so no row is begun and no sequence
    // number is used.
    if (id.isNull())
        return;
    Q_ParametrosEstacao.insert();
    try {
        Q_ParametrosEstacao.fieldByName(kIdBalanca).setValue(id);
        // Both flags start at 0 and then the one of the mode is set to 1, so neither is stored as
        // null. A station added here in both modes therefore gets two rows, each with a single
        // flag.
        Q_ParametrosEstacao.fieldByName(kCaixaria).setValue(data::Value(0));
        Q_ParametrosEstacao.fieldByName(kCarneOsso).setValue(data::Value(0));
        Q_ParametrosEstacao.fieldByName(v_caixaria == 1 ? kCaixaria : kCarneOsso).setValue(data::Value(1));
        Q_ParametrosEstacao.post();
    } catch (...) {
        // A refused row is not left half-made in the list.
        Q_ParametrosEstacao.cancel();
        // The error goes on to the caller, and the reload below is skipped.
        throw;
    }
    // Computer name and alias come from the joined scale table and were not set on the new row;
    // reading the list again brings them in and puts the row in its place by station.
    abreLista();
}

void TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::btnExcluirProdutoClick(QObject*)
{
    // There is no current row to delete while the list is closed or empty.
    if (!Q_ParametrosEstacao.active() || Q_ParametrosEstacao.isEmpty())
        return;
    Q_ParametrosEstacao.remove();
}
