/*
 * Builds and runs the general sales settings page from tables of control declarations bound to the
 * parameters row, with code lookups that search for a code and fill its description. Building
 * creates the controls first and attaches the lookups and click handlers afterwards, since both
 * find their controls by name. Two permission lists keep datasets of their own: they read the
 * company from the parameters row on opening, and they send an added or removed user to the
 * database and reload straight away. The numbered steps of the editor then drive the page, one
 * loading the lists and others choosing the first control and sizing the permission groups.
 */
#include "parametros/editor/PaginaParametrosGerais.h"

#include "data/DataSource.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "module/Helpers.h"
#include "parametros/editor/PageDecls.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/Edits.h"
#include "widgets/Messages.h"
#include "widgets/Pages.h"

#include <QGroupBox>
#include <QVBoxLayout>
#include <QtMath>

namespace parametros::editor {

namespace {

using widgets::ControlDecl;
using widgets::ControlKind;

// Serves both as the column name in the row and in the lists and as the name of the
// :CODIGO_EMPRESA parameter in the list query, so the SQL text and this constant have to change
// together.
const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");
// Names the column that the grid shows and that adiciona fills. The SELECT in ListaPermissao
// spells it out again.
const QString kUsuario = QStringLiteral("USUARIO");

using namespace decl;

// The upper panel: two columns, the codes and choices on the left, the switches on the right.
std::vector<ControlDecl> painelSuperior()
{
    // Controls are tied together by name: each later entry gives one of the two panels as its
    // group, and codigos() and constroiPainelSuperior look up edits and buttons by the names given
    // here. Renaming one means changing it there too. In the radio groups, items and values pair
    // up by position, so "Sim" stores 1 and "Não" stores 0. DBCHK_LimitarDias has an empty caption
    // because the days edit beside it carries the text.
    return {
        {.name = s("pnlGeraisEsquerda"), .kind = ControlKind::Panel},
        {.name = s("pnlGeraisDireita"), .kind = ControlKind::Panel, .sameLine = true},

        {.name = s("dbePercentualLimiteTroca"), .caption = s("Limite Troca"), .field = s("PERCENTUAL_LIMITE_TROCA"),
         .width = 60, .group = s("pnlGeraisEsquerda"), .suffix = s("%")},
        codeField("DBEdit5", "Transportadora", "SEQUENCIAL_TRANSPORTADORA", "SpeedButton1", "txtRazaoSocialTransportadora",
                  "RAZAO_SOCIAL_TRANSPORTADORA", "pnlGeraisEsquerda"),
        codeField("DBEdit9", "Almoxarifado Padrão Venda", "ALMOXARIFADO_PADRAO", "b_almoxarifado", "txtDescricaoAlmoxarifado",
                  "DESCRICAO_ALMOXARIFADO", "pnlGeraisEsquerda"),
        // A second button of the default warehouse, kept out of sight.
        {.name = s("SpeedButton23"), .caption = s("..."), .kind = ControlKind::SpeedButton, .group = s("pnlGeraisEsquerda"),
         .sameLine = true, .hidden = true},
        codeField("DBEdit46", "Tabela de Preço do Estoque", "NUMERO_TABELA", "SpeedButton24", "txtDescTabelaPreco",
                  "DESC_TABELA_PRECO", "pnlGeraisEsquerda"),
        {.name = s("rgAlteraComissaoItemPedido"), .caption = s("Alteração da comissão no item do Pedido"),
         .field = s("ALTERA_COMISSAO_ITEM_PEDIDO"), .kind = ControlKind::RadioGroup, .items = {s("Sim"), s("Não")},
         .values = {s("1"), s("0")}, .columns = 2, .group = s("pnlGeraisEsquerda")},
        {.name = s("rgCondicaoDesconto"), .caption = s("Condição Desconto"), .field = s("CONDICAO_DESCONTO"),
         .kind = ControlKind::RadioGroup, .items = {s("Detalhado"), s("Por Cliente")}, .values = {s("D"), s("C")},
         .columns = 2, .group = s("pnlGeraisEsquerda"), .sameLine = true},
        checkBox("DBCHK_LimitarDias", "", "LIMITA_DATA_ROMANEIO", "pnlGeraisEsquerda"),
        {.name = s("dbeDiasDataRomaneio"), .caption = s("Limitar Data do Romaneio até"), .field = s("DIAS_DATA_ROMANEIO"),
         .width = 50, .group = s("pnlGeraisEsquerda"), .sameLine = true, .suffix = s("Dias"), .minimum = 0},

        checkBox("chkPedidoTrocaRomaneio", "Disponibilizar Pedidos de Troca no Romaneio", "PEDIDO_TROCA_ROMANEIO",
                 "pnlGeraisDireita"),
        checkBox("chkUtilizaPesoMinimo", "Verifica Peso Mínimo na Expedição", "UTILIZA_PESO_MINIMO", "pnlGeraisDireita"),
        checkBox("chkUtilizaCustoTabela", "Utiliza Custo da Tabela de Preço", "UTILIZA_CUSTO_TABELA", "pnlGeraisDireita"),
        checkBox("chkExibeObsClientePedido", "Exibir Observações do Cliente na Digitação do Pedido",
                 "EXIBE_OBS_DO_CLIENTE_PEDIDO", "pnlGeraisDireita"),
        checkBox("chkDescontoAbatimentoBoleto", "Imprime Desconto/Abatimento nos Boletos Bancários",
                 "DESCONTO_ABATIMENTO_BOLETO", "pnlGeraisDireita"),
        checkBox("chkAtualizaPrecoMargemComissao", "Atualizar Preço da Tabela", "ATUALIZA_PRECO_MARGEM_COMISSAO",
                 "pnlGeraisDireita"),
        checkBox("chkBloqueioTabelaPreco", "Bloqueia Tabela de Preço na Alteração", "BLOQUEIO_TABELA_PRECO",
                 "pnlGeraisDireita"),
        checkBox("chkUtilizaContaCorrenteAcordo", "Utiliza Conta Corrente de Acordo Comercial",
                 "UTILIZA_CONTA_CORRENTE_ACORDO", "pnlGeraisDireita"),
        checkBox("chkObrigaInfHorarioRecebimento", "Obrigatório informar Horário Recebimento nas Preferências do Cliente",
                 "OBRIGA_INF_HORARIO_RECEBIMENTO", "pnlGeraisDireita"),
        checkBox("chkAtivaControleLogEtiqueta", "Ativar Controle de Log de Leitura de Etiquetas", "ATIVA_CONTROLE_LOG_ETIQUETA",
                 "pnlGeraisDireita"),
    };
}

// The descriptions shown beside these three codes are filled by the lookups that codigos()
// declares for DBEdit57, DBEdit10 and DBEdit16, so the field names here must equal the target
// fields there.
std::vector<ControlDecl> paginaTransferencia()
{
    return {
        codeField("DBEdit57", "Categoria Saída", "CATEGORIA_TRANSFERENCIA", "SpeedButton27", "txtDescCategoriaTransf",
                  "DESC_CATEGORIA_TRANSF"),
        codeField("DBEdit10", "Categoria Entrada", "CATEGORIA_ENTRADA", "b_CategoriaEntrada", "txtDescricaoCategoriaEntrada",
                  "DESCRICAO_CATEGORIA_ENTRADA"),
        codeField("DBEdit16", "Transportadora ", "TRANSPORTADORA_TRANSFERENCIA", "SpeedButton11", "txtDescTransportadoraTransf",
                  "DESC_TRANSPORTADORA_TRANSF"),
    };
}

// These two switches are plain bound check boxes: they need no lookup and no handler, and the
// row's data source carries their values.
std::vector<ControlDecl> paginaPreCadastroCliente()
{
    return {
        checkBox("chkObrigInfAdicPreCadastro", "Informações Comerciais Obrigatórias no Pré Cadastro de Cliente",
                 "OBRIG_INF_ADIC_PRE_CADASTRO"),
        checkBox("chkObrigaEmailPreCadastro", "Cadastro do e-mail de Faturamento Obrigatório", "OBRIGA_EMAIL_PRECADASTRO"),
    };
}

// One permission group: its add and delete buttons above the list of users.
std::vector<ControlDecl> grupoPermissao(const char* group, const char* caption, const char* add, const char* remove,
                                        const char* grid, data::DataSource* source)
{
    // The grid gets the list's own data source, while the rest of the page is built on the
    // parameters row. It is read-only, so users enter and leave the list through the two buttons
    // alone. The buttons get no action here; constroiPaginasInferiores attaches it by name, which
    // is why the caller supplies a different name for each control.
    return {
        {.name = s(group), .caption = s(caption), .kind = ControlKind::GroupBox},
        {.name = s(add), .caption = s("Incluir"), .kind = ControlKind::SpeedButton, .hint = s("Incluir usuário"),
         .group = s(group)},
        {.name = s(remove), .caption = s("Excluir"), .kind = ControlKind::SpeedButton, .hint = s("Excluir usuário"),
         .group = s(group), .sameLine = true},
        {.name = s(grid), .kind = ControlKind::Grid, .items = {s("Usuário")}, .values = {kUsuario}, .readOnly = true,
         .group = s(group), .source = source},
    };
}

// The join with v_entidade leaves out carriers that have no matching entity in that view. The text
// is complete as it stands, ending in its order by, so no company code may be appended to it.
const QString kPesquisaTransportadora =
    s("SELECT t.sequencial_transportadora \"Código\", t.Razao_Social \"Descrição\"  FROM zeblo_ven.Transportadora t, "
      "zeblo_ven.v_entidade e where t.id_entidade = e.id_entidade order by razao_social");

// Holds what the two carrier codes of this page share: the search, the table and its key. The
// caller supplies the controls, the target fields and the message, which tells the user on which
// tab the inactive carrier was entered.
CodeLookupDecl transportadora(const char* edit, const char* button, const char* column, const char* description,
                              const char* message)
{
    CodeLookupDecl d;
    d.edit = s(edit);
    d.button = s(button);
    d.codeColumn = s(column);
    d.searchSql = kPesquisaTransportadora;
    d.defaultOperator = 1;
    d.defaultColumn = 2;
    d.table = s("ZEBLO_VEN.transportadora");
    d.keyColumn = s("Sequencial_Transportadora");
    // Each pair reads a column of the looked-up table and names the field of the parameters row
    // that receives it, here the carrier's name into the description field of the caller.
    d.describe = {{s("Razao_social"), s(description)}};
    d.variant = LookupVariant::A;
    d.message = s(message);
    return d;
}

// One entry for each code edit on the upper panel and on the transfer page. Edit, button and field
// names must match those in painelSuperior and paginaTransferencia, because the binding in
// constroi has nothing else to connect them by.
std::vector<CodeLookupDecl> codigos()
{
    std::vector<CodeLookupDecl> rows;
    rows.push_back(transportadora("DBEdit5", "SpeedButton1", "SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL_TRANSPORTADORA",
                                  "Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no Sistema. "
                                  "Verificar o Cadastro de Entidades! "));
    {
        CodeLookupDecl d;
        d.edit = s("DBEdit9");
        d.button = s("b_almoxarifado");
        d.codeColumn = s("ALMOXARIFADO_PADRAO");
        // The text stops right after "codigo_empresa = " because appendCompany adds the company's
        // code there: for company 3 the condition ends as "codigo_empresa = 3". Anything written
        // after the equals sign would break the statement.
        d.searchSql = s("SELECT codigo_almoxarifado \"Código\", nome \"Descrição\"  FROM zeblo_mat.v_almoxarifado  WHERE "
                        "codigo_empresa = ");
        d.appendCompany = true;
        d.defaultOperator = 1;
        d.defaultColumn = 2;
        d.table = s("ZEBLO_MAT.V_ALMOXARIFADO");
        d.keyColumn = s("Codigo_Almoxarifado");
        d.describe = {{s("Nome"), s("DESCRICAO_ALMOXARIFADO")}};
        d.variant = LookupVariant::V;
        d.message = s("Atenção! Almoxarifado não cadastrado ou inativo no sistema! ");
        // Code and description are cleared together, so a rejected warehouse does not leave its
        // old name standing beside an empty code.
        d.clearOnFailure = {s("ALMOXARIFADO_PADRAO"), s("DESCRICAO_ALMOXARIFADO")};
        rows.push_back(d);
    }
    {
        // The number shown is the table's number within the company; the row stores the
        // table's sequence in TABELA_PRECO_ESTOQUE. Both are looked up among the company's
        // own tables (numbers repeat across companies), and emptying the number empties the
        // stored table too (variant D1 with the two targets), else the old table would stay.
        CodeLookupDecl d;
        d.edit = s("DBEdit46");
        d.button = s("SpeedButton24");
        d.codeColumn = s("NUMERO_TABELA");
        d.searchSql = s("SELECT t.numero_tabela \"Tabela\", t.descricao \"Nome\"   FROM zeblo_ven.tabela_preco t WHERE "
                        "t.codigo_empresa = ");
        d.appendCompany = true;
        d.defaultOperator = 1;
        d.defaultColumn = 2;
        d.table = s("ZEBLO_VEN.tabela_preco");
        d.keyColumn = s("numero_tabela");
        // Two targets are filled from one match. If the user enters table number 5 and the
        // company's table 5 has sequence 812, NUMERO_TABELA holds 5, DESC_TABELA_PRECO gets the
        // name and TABELA_PRECO_ESTOQUE gets 812.
        d.describe = {{s("descricao"), s("DESC_TABELA_PRECO")}, {s("SEQUENCIAL_TABELA_PRECO"), s("TABELA_PRECO_ESTOQUE")}};
        d.keyWithinCompany = true;
        d.variant = LookupVariant::D1;
        rows.push_back(d);
    }
    {
        CodeLookupDecl d;
        d.edit = s("DBEdit57");
        d.button = s("SpeedButton27");
        d.codeColumn = s("CATEGORIA_TRANSFERENCIA");
        // This search is limited by operation and active state but not by company, so
        // appendCompany is left unset. The comment inside the SQL is part of the text sent to the
        // database.
        d.searchSql = s("SELECT /*PRG#4512*/ c.sequencial_categoria_pedido \"Código\", c.descricao \"Categoria\" FROM "
                        "zeblo_ven.categoria_pedido c where c.operacao = 'R' and c.ativa = 1");
        d.defaultOperator = 2;
        d.defaultColumn = 2;
        d.table = s("ZEBLO_VEN.CATEGORIA_PEDIDO");
        d.keyColumn = s("SEQUENCIAL_CATEGORIA_PEDIDO");
        d.describe = {{s("DESCRICAO"), s("DESC_CATEGORIA_TRANSF")}};
        d.extraCondition = s("ativa = 1");
        d.variant = LookupVariant::D0;
        rows.push_back(d);
    }
    {
        CodeLookupDecl d;
        d.edit = s("DBEdit10");
        d.button = s("b_CategoriaEntrada");
        d.codeColumn = s("CATEGORIA_ENTRADA");
        // The statement ends in ORDER BY, so a company filter could not simply be appended here as
        // it is for the warehouse and the price table.
        d.searchSql = s("SELECT Sequencial_Categoria_Entrada \"Código\", Descricao \"Descrição\"  FROM "
                        "zeblo_mat.Categoria_Nota_Entrada  WHERE ativa = 1  ORDER BY Descricao");
        d.defaultOperator = 1;
        d.defaultColumn = 2;
        d.table = s("ZEBLO_MAT.categoria_nota_entrada");
        d.keyColumn = s("Sequencial_Categoria_Entrada");
        d.describe = {{s("Descricao"), s("DESCRICAO_CATEGORIA_ENTRADA")}};
        d.variant = LookupVariant::D1;
        rows.push_back(d);
    }
    // Same search and table as DBEdit5, but the result goes to the transfer fields, so the two
    // carriers are chosen independently.
    rows.push_back(transportadora("DBEdit16", "SpeedButton11", "TRANSPORTADORA_TRANSFERENCIA", "DESC_TRANSPORTADORA_TRANSF",
                                  "Atenção! Essa Transportadora (Guia Parametros Gerais / Transferencia) encontra-se "
                                  "inativada no Sistema. Verificar o Cadastro de Entidades! "));
    return rows;
}

} // namespace

// ---------------------------------------------------------------- ListaPermissao

ListaPermissao::ListaPermissao(QObject* owner, const QString& nome, const QString& tabela, const QString& colunaId,
                               const QString& sequencia, const QString& pesquisa, std::function<data::Value()> empresa)
    : query(&module::DBXConnection()), empresa_(std::move(empresa)), colunaId_(colunaId), sequencia_(sequencia),
      pesquisa_(pesquisa)
{
    // The handlers set below capture this object's address, so a list must stay where it was
    // constructed; copying or moving it would leave them pointing at the old object. The page
    // meets this by holding both lists as direct members.
    query.name = nome;
    // The join with PARAMETROS lists a company's permissions only once its row is stored.
    query.sql().setLines({QStringLiteral("SELECT P.%1, P.CODIGO_EMPRESA, P.USUARIO FROM %2 P, ZEBLO_VEN.PARAMETROS PP WHERE "
                                         "P.CODIGO_EMPRESA = PP.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA")
                              .arg(colunaId, tabela)});
    // With cached updates, post and remove change only the local copy, and nothing reaches the
    // table until gravaListaAgora is called.
    query.setCachedUpdates(true);
    // The SELECT reads from two tables, so the one to be written has to be named; PARAMETROS
    // serves only as a filter.
    query.setUpdateTableName(tabela);
    query.beforeOpen = [this](data::DataSet& ds) { BeforeOpen(ds); };
    query.afterInsert = [this](data::DataSet& ds) { AfterInsert(ds); };
    // The data source belongs to the owner, not to this list, and so can outlive the query it
    // points to. The page's destructor detaches it for that reason.
    source = new data::DataSource(&query, owner);
    // Dropping the first two characters removes "Q_", so "Q_RemocaoPedido" gives
    // "DS_RemocaoPedido". A name without that prefix would lose two real letters.
    source->setObjectName(QStringLiteral("DS_") + nome.mid(2));
}

void ListaPermissao::BeforeOpen(data::DataSet&)
{
    // The company is asked for at each opening rather than kept from construction, so the list
    // follows whichever company the parameters row holds at that moment.
    query.paramByName(kCodigoEmpresa).setValue(empresa_());
}

void ListaPermissao::AfterInsert(data::DataSet& DataSet)
{
    // Runs inside query.append(), before adiciona sets the user. By the time the row is posted it
    // already has its id and company, and USUARIO is the only column left to fill.
    DataSet.fieldByName(colunaId_).setValue(data::Value(module::ProximoSequencial(sequencia_)));
    DataSet.fieldByName(kCodigoEmpresa).setValue(empresa_());
}

// Closing first makes the opening a real one, so BeforeOpen runs again and the rows are read for
// the current company.
void ListaPermissao::reabre()
{
    query.close();
    query.open();
}

// The search text ends inside an open NOT EXISTS subquery, at "CODIGO_EMPRESA = ". The company's
// number and the bracket complete it, so company 3 gives "CODIGO_EMPRESA = 3)". Changing the end
// of the text passed to the constructor means changing this line as well.
void ListaPermissao::adiciona()
{
    // Only employees with a database user who are not yet in this company's list.
    const QString sql = pesquisa_ + QString::number(empresa_().toInt()) + QStringLiteral(")");
    const data::Value escolhido = CodeLookup::search()(sql, 1, 1, 1);
    // A null result means no employee was chosen. Leaving before append keeps the list free of a
    // half-filled row and draws no number from the sequence.
    if (escolhido.isNull())
        return;
    query.append();
    query.fieldByName(kUsuario).setValue(data::Value(escolhido.toText()));
    query.post();
    // The post above only fills the cache; this call sends the row to the table. The next search
    // depends on it, because its NOT EXISTS reads the stored permissions and would otherwise offer
    // the same employee again.
    gravaListaAgora(query);
    reabre();
}

void ListaPermissao::exclui()
{
    // A closed or empty list, or a current row without an id, has nothing to delete, so the button
    // does nothing and asks nothing.
    if (!query.active() || query.isEmpty() || query.fieldByName(colunaId_).isNull())
        return;
    // Any answer but Yes, including closing the dialog, goes to Abort. The removal follows
    // directly below, so it relies on Abort not returning.
    if (widgets::MessageDlg(QStringLiteral("Deseja excluir registro?"), widgets::MsgType::Warning, widgets::mbYesNo)
        != widgets::mrYes)
        data::Abort();
    query.remove();
    // The removal is also only cached until this call, after which the list is read back from the
    // database.
    gravaListaAgora(query);
    reabre();
}

// ---------------------------------------------------------------- PaginaParametrosGerais

PaginaParametrosGerais::PaginaParametrosGerais(TF_ParametrosVendaDetalhe& e)
    : EditorPage(e, QStringLiteral("tsParametrosGerais")),
      Q_RemocaoPedido(&e, QStringLiteral("Q_RemocaoPedido"), QStringLiteral("ZEBLO_VEN.PERMISSAO_REMOVER_PEDIDO_ROM"),
                      QStringLiteral("ID_PERMISSAO_REMOV_PEDIDO_ROM"), QStringLiteral("ZEBLO_VEN.SQ_PERMISSAO_REMOV_PEDIDO_ROM"),
                      s("SELECT F.USERNAME \"Usuário\" FROM ZEBLO_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL  AND NOT "
                        "EXISTS (SELECT 1 FROM ZEBLO_VEN.PERMISSAO_REMOVER_PEDIDO_ROM PR WHERE PR.USUARIO = F.USERNAME AND "
                        "PR.CODIGO_EMPRESA = "),
                      [this] { return row().fieldByName(kCodigoEmpresa).value(); }),
      Q_CancelamentoRomaneio(&e, QStringLiteral("Q_CancelamentoRomaneio"), QStringLiteral("ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO"),
                             QStringLiteral("ID_PERMISSAO_CANCELAR_ROMANEIO"),
                             QStringLiteral("ZEBLO_VEN.SQ_PERMISSAO_CANCELAR_ROMANEIO"),
                             s("SELECT F.USERNAME \"Usuário\" FROM ZEBLO_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL   AND "
                               "NOT EXISTS(SELECT 1 FROM ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO PC WHERE PC.USUARIO = "
                               "F.USERNAME AND PC.CODIGO_EMPRESA = "),
                             [this] { return row().fieldByName(kCodigoEmpresa).value(); }),
      conexoes_(std::make_unique<QObject>())
{
}

// The two queries are members and die with the page, while their data sources belong to the editor
// and still feed the grids. Detaching them first keeps a grid from reaching a destroyed query.
PaginaParametrosGerais::~PaginaParametrosGerais()
{
    // The grids outlive this page for a moment (the window deletes its controls later).
    Q_RemocaoPedido.source->setDataSet(nullptr);
    Q_CancelamentoRomaneio.source->setDataSet(nullptr);
    // The box outlives the page too, and its click handler captures this page, so the handler is
    // dropped here. The pointer is still null when the page is destroyed without constroi having
    // run.
    if (DBCHK_LimitarDias)
        DBCHK_LimitarDias->OnClick = nullptr;
}

void PaginaParametrosGerais::constroi()
{
    constroiPainelSuperior();
    constroiPaginasInferiores();
    // Comes after both building calls because codigos() names edits on the upper panel as well as
    // on the transfer page. The page owns the lookups; the handler given to SpeedButton23 below
    // keeps a plain pointer to one of them, so lookups_ must not be emptied or rebuilt without
    // setting that handler again.
    lookups_ = bindCodeLookups(&editor, codigos(), rowSource());
    // The hidden second button of the default warehouse does what the visible one does.
    for (const auto& lookup : lookups_)
        if (lookup->decl().button == QLatin1String("b_almoxarifado"))
            control<widgets::SpeedButton>(QStringLiteral("SpeedButton23"))->OnClick =
                [almoxarifado = lookup.get()](QObject*) { almoxarifado->ButtonClick(); };
}

void PaginaParametrosGerais::constroiPainelSuperior()
{
    widgets::TabSheet* pagina = page(QStringLiteral("tsParametrosGerais"));
    auto* painel = new QWidget(pagina);
    painel->setObjectName(QStringLiteral("pnlParametrosGerais"));
    // The page already holds the bottom page control: the panel goes above it.
    qobject_cast<QVBoxLayout*>(pagina->layout())->insertWidget(0, painel);
    // The controls are built inside the new panel, not directly on the tab sheet, so they stay
    // together above the page control. Only after this call can the two lines below find their
    // controls by name.
    widgets::buildControls(painel, painelSuperior(), rowSource());

    DBCHK_LimitarDias = control<widgets::DBCheckBox>(QStringLiteral("DBCHK_LimitarDias"));
    dbeDiasDataRomaneio = control<widgets::DBEdit>(QStringLiteral("dbeDiasDataRomaneio"));
    DBCHK_LimitarDias->OnClick = [this](QObject* sender) { DBCHK_LimitarDiasClick(sender); };
    // The rule also follows the box when a row's values are loaded into it.
    widgets::followField(rowSource(), DBCHK_LimitarDias->dataField(), conexoes_.get(),
                         [this] { DBCHK_LimitarDiasClick(DBCHK_LimitarDias); });
    // Sets the starting state at once: the click and the field connection act only on later
    // changes, and until then the days edit could be enabled beside an unchecked box.
    DBCHK_LimitarDiasClick(DBCHK_LimitarDias);
}

void PaginaParametrosGerais::constroiPaginasInferiores()
{
    widgets::buildControls(page(QStringLiteral("tsTransferencia")), paginaTransferencia(), rowSource());
    widgets::buildControls(page(QStringLiteral("tsPreCadastroCliente")), paginaPreCadastroCliente(), rowSource());

    // The data sources passed here already exist, as the constructor of each list creates them.
    // Both groups go into one list with removal first, and that order makes it the upper group, as
    // ajustaAlturaPermissoes expects.
    std::vector<ControlDecl> permissoes =
        grupoPermissao("GBX_RemocaoPedidos", "Remoção Pedidos Romaneio", "btnAddUsuarioRecep", "btnExcluiUsuarioRemocao",
                       "grdRemocaoPedido", Q_RemocaoPedido.source);
    const std::vector<ControlDecl> cancelamento =
        grupoPermissao("GBX_CancelRomaneio", "Cancelamento de Romaneio", "btnAddUsuarioCancelRomaneio",
                       "btnExcluiUsuarioCancelRomaneio", "grdCancelamentoRomaneio", Q_CancelamentoRomaneio.source);
    permissoes.insert(permissoes.end(), cancelamento.begin(), cancelamento.end());
    widgets::TabSheet* paginaPermissoes = page(QStringLiteral("tsPermissoesGerais"));
    widgets::buildControls(paginaPermissoes, permissoes, rowSource());
    // Narrow margins: the upper group takes half the height of the whole page control.
    paginaPermissoes->layout()->setContentsMargins(2, 2, 2, 2);
    paginaPermissoes->layout()->setSpacing(2);

    // Connects a button, found by name, to a method of this page. It can be used only after
    // buildControls has created the buttons.
    const auto bind = [this](const char* name, void (PaginaParametrosGerais::*handler)(QObject*)) {
        control<widgets::SpeedButton>(s(name))->OnClick = [this, handler](QObject* sender) { (this->*handler)(sender); };
    };
    // Despite its name, btnAddUsuarioRecep is the add button of the removal list, as its
    // declaration above in GBX_RemocaoPedidos shows.
    bind("btnAddUsuarioRecep", &PaginaParametrosGerais::B_AddUserRemovePedido);
    bind("btnExcluiUsuarioRemocao", &PaginaParametrosGerais::B_ExcluiUserRemovePedidoClick);
    bind("btnAddUsuarioCancelRomaneio", &PaginaParametrosGerais::B_AddUserCancelRomaneioClick);
    bind("btnExcluiUsuarioCancelRomaneio", &PaginaParametrosGerais::B_ExcluiUserCancelRomaneioClick);
}

void PaginaParametrosGerais::carrega(int passo)
{
    // The company must already be in the parameters row when this step comes, since opening a list
    // takes its parameter from there. Other steps load nothing on this page.
    if (passo == 20) {
        Q_CancelamentoRomaneio.reabre();
        Q_RemocaoPedido.reabre();
    }
}

void PaginaParametrosGerais::mostra(int passo)
{
    switch (passo) {
    case 4:  // an existing company: the first control is the exchange limit
        editor.FirstTabField = control(QStringLiteral("dbePercentualLimiteTroca"));
        break;
    case 22:
        // The heights are taken from the page control as it stands at this step and are not
        // recalculated when the window is resized later.
        ajustaAlturaPermissoes();
        break;
    default:
        break;
    }
}

// Each permission group takes half the height of the bottom page control. The page under
// the tabs is shorter than the control, so the lower group keeps what is left, up to half.
void PaginaParametrosGerais::ajustaAlturaPermissoes()
{
    // An odd height rounds up: 301 gives 150.5 and so 151, while 300 gives 150.
    const int metade = qRound(editor.pageControl(QStringLiteral("PGC_Bottom"))->height() / 2.0);
    auto* remocao = control<QGroupBox>(QStringLiteral("GBX_RemocaoPedidos"));
    auto* cancelamento = control<QGroupBox>(QStringLiteral("GBX_CancelRomaneio"));
    // With a page control 300 high and 270 left under its tabs, the upper group takes 150. Margins
    // of 2 above and below and a spacing of 2 leave about 114 for the lower one.
    remocao->setFixedHeight(metade);
    // Zero lifts any explicit minimum, so the layout may shrink this group to what its contents
    // need. A fixed height, as above, would push its lower edge off the page.
    cancelamento->setMinimumHeight(0);
    cancelamento->setMaximumHeight(metade);
}

void PaginaParametrosGerais::DBCHK_LimitarDiasClick(QObject*)
{
    // Reads the box itself and ignores the sender, because this also runs when a row is loaded and
    // once during construction. It changes only the state and colour of the edit, so loading a row
    // does not alter the row's data.
    const bool limita = DBCHK_LimitarDias->isChecked();
    dbeDiasDataRomaneio->setEnabled(limita);
    widgets::setControlColor(dbeDiasDataRomaneio, limita ? widgets::ControlColor::Window : widgets::ControlColor::ButtonFace);
}

// This handler and the three below only choose the list. Asking, writing and reloading happen in
// ListaPermissao, so a change to that behaviour made there applies to both groups.
void PaginaParametrosGerais::B_AddUserRemovePedido(QObject*)
{
    Q_RemocaoPedido.adiciona();
}

void PaginaParametrosGerais::B_ExcluiUserRemovePedidoClick(QObject*)
{
    Q_RemocaoPedido.exclui();
}

void PaginaParametrosGerais::B_AddUserCancelRomaneioClick(QObject*)
{
    Q_CancelamentoRomaneio.adiciona();
}

void PaginaParametrosGerais::B_ExcluiUserCancelRomaneioClick(QObject*)
{
    Q_CancelamentoRomaneio.exclui();
}

} // namespace parametros::editor
