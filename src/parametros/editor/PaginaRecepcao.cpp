/*
 * Builds the reception page of the sales parameters editor and keeps its rules. The functions at
 * the top describe the controls as data; constroi turns them into widgets, finds them again by
 * name and attaches clicks, code searches and row followers. Clicks write into the parameter row
 * while it is being edited, then an enable rule sets the states of the dependent controls. Leaving
 * a code edit looks the code up in the database and either fills in the description or reports a
 * problem. carrega and mostra refresh the page at numbered steps, so constroi has to run before
 * mostra.
 */
#include "parametros/editor/PaginaRecepcao.h"

#include "data/DataSource.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "data/Query.h"
#include "module/Helpers.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/editor/PageDecls.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"
#include "widgets/Messages.h"
#include "widgets/Pages.h"

#include <QLabel>
#include <QTextCursor>

#include <algorithm>

namespace parametros::editor {

namespace {

using widgets::ControlDecl;
using widgets::ControlKind;

const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");
// The note of the automatic block is at most this long (the column's size).
constexpr int kTamanhoObservacao = 400;

using namespace decl;

// The edit, button and column names given here are repeated in the search rows of constroi, where
// "dbLayoutTesteira", "bPsqdbLayoutTesteira" and "ID_LAYOUT_TESTEIRA_RECEPCAO" appear again.
// Renaming one of them means changing both places, as the compiler cannot compare the strings. A
// label name is needed only where an enable rule has to reach the label, as with
// "lblAlmoxarifadoPadrao".
ControlDecl codeField(const char* edit, const char* caption, const char* field, const char* button, const char* description,
                      const char* descriptionField, const char* group, const char* label = "")
{
    return {.name = s(edit),
            .caption = s(caption),
            .field = s(field),
            .kind = ControlKind::CodeField,
            .labelName = s(label),
            .group = s(group),
            .buttonName = s(button),
            .descriptionName = s(description),
            .descriptionField = s(descriptionField)};
}

// One line of "Campos Solicitados": whether the operator is asked for the datum, and whether
// he must give it.
void campoSolicitado(std::vector<ControlDecl>& decls, const char* check, const char* caption, const char* field,
                     const char* radio, const char* obrigaField)
{
    const char* grupo = "gbCamposSolicitados";
    ControlDecl caixa = checkBox(check, caption, field, grupo);
    caixa.width = 120;  // the "Obrigatório" choices line up
    decls.push_back(caixa);
    // Items and values pair up by position: "Sim" stores "1" and "Não" stores "0" in the OBRIGA
    // column. The choice has a column of its own, apart from the box's, and no rule on this page
    // ties the two together.
    decls.push_back({.name = s(radio), .caption = s("Obrigatório"), .field = s(obrigaField), .kind = ControlKind::RadioGroup,
                     .items = {s("Sim"), s("Não")}, .values = {s("1"), s("0")}, .columns = 2, .group = s(grupo),
                     .sameLine = true});
}

// The enable rules and constroi reach many of these controls by the names given here and use the
// result without a null test. A name changed here but not there compiles and fails only when the
// page is built or a rule runs. The panels and group boxes come before the controls that name them
// as their group.
std::vector<ControlDecl> paginaGeral()
{
    const char* esquerda = "pnlRecepcaoEsquerda";
    const char* direita = "pnlRecepcaoDireita";
    std::vector<ControlDecl> decls{
        {.name = s(esquerda), .kind = ControlKind::Panel},
        {.name = s(direita), .kind = ControlKind::Panel, .sameLine = true},

        codeField("dbLayoutTesteira", "Layout Testeira", "ID_LAYOUT_TESTEIRA_RECEPCAO", "bPsqdbLayoutTesteira",
                  "txtLayoutTesteira", "DESCRICAO_LAYOUT_TST_RECEPCAO", esquerda),
        codeField("dbLayoutTendal", "Layout Tendal", "ID_LAYOUT_TENDAL_RECEPCAO", "bPsqLayoutTendal", "txtLayoutTendal",
                  "DESCRICAO_LAYOUT_TND_RECEPCAO", esquerda),
        codeField("edtEtiquetaLote", "Layout Etiqueta Lote", "ID_LAYOUT_ETIQUETA_LOTE_RECEP", "btnEtiquetaLote",
                  "txtEtiquetaLote", "DESC_LAYOUT_ETQ_LOTE_RECEP", esquerda),
        checkBox("DbCbPalletizaAutomatico", "Palletizar automaticamente produtos de Linhas que obrigam Palletização",
                 "PALLETIZA_AUTOMATICO_RECEPCAO", esquerda),
        {.name = s("gbPalletRecepcao"), .kind = ControlKind::Panel, .group = s(esquerda)},
        {.name = s("dbPalletRecepcaoPrd"), .caption = s("Pallet"), .field = s("ID_PALLET_RECEPCAO_PRODUTO"), .width = 90,
         .labelName = s("lblPalletRecepcao"), .group = s("gbPalletRecepcao")},
        {.name = s("btnPsqPallet"), .caption = s("..."), .kind = ControlKind::SpeedButton, .group = s("gbPalletRecepcao"),
         .sameLine = true},
        {.name = s("ckbUtilizaAlmoxarifadoPadrao"), .caption = s("Utiliza Almoxarifado Padrão"),
         .field = s("UTILIZA_ALMOX_PADRAO_RECEPCAO"), .kind = ControlKind::CheckBox, .group = s(esquerda)},
        {.name = s("gbAlmoxarifadoPadrao"), .kind = ControlKind::Panel, .group = s(esquerda)},
        codeField("edtAlmoxarifadoPadrao", "Almoxarifado", "ALMOXARIFADO_PADRAO_RECEPCAO", "btnAlmoxarifadoPadrao",
                  "txtAlmoxarifadoPadrao", "DESCRICAO_ALMOX_DEFAULT", "gbAlmoxarifadoPadrao", "lblAlmoxarifadoPadrao"),
        {.name = s("gbCamposSolicitados"), .caption = s("Campos Solicitados"), .kind = ControlKind::GroupBox,
         .group = s(esquerda)},

        {.name = s("chkTaraRecepcao"), .caption = s("Utiliza Tara na Recepção"), .field = s("TARA_RECEPCAO"),
         .kind = ControlKind::CheckBox, .values = {s("P"), s("B")}, .group = s(direita)},
        checkBox("chkObrigatorioOrdemCompra", "Obrigatório informar Ordem de Compra nas Entradas", "OBRIGATORIO_ORDEM_COMPRA",
                 direita),
        checkBox("chkObrigatorioDocumento", "Obrigatório existir Documento Fiscal Cadastrado", "OBRIGATORIO_DOCUMENTO",
                 direita),
        checkBox("chkScannerRecepcao", "Utiliza Scanner Serial", "SCANNER_RECEPCAO", direita),
        checkBox("chkSolicitaPlacaRecepcao", "Solicita Placa do Caminhão", "SOLICITA_PLACA_RECEPCAO", direita),
        checkBox("chkArredondaPesoGancheira", "Arredonda Peso das Gancheiras", "ARREDONDA_PESO_GANCHEIRA", direita),
        checkBox("chkLeituraEtqFornecedor", "Utiliza Leitura de Etiqueta de Fornecedor", "UTILIZA_LEITURA_ETQ_FORNECEDOR",
                 direita),
        checkBox("chkConfirmarPesoTransferencia", "Utilizar Confirmação de Peso na Transferência de Produtos Tendal",
                 "CONFIRMAR_PESO_TRANSFERENCIA", direita),
        checkBox("chkSolicitaPecuaristaRecepcao", "Solicita Pecuarista na Recepção de Compra de Produtos",
                 "SOLICITA_PECUARISTA_RECEPCAO", direita),
        checkBox("chkObrigInfTranspRecepcao", "Obrigatório Informar Transportadora", "OBRIG_INF_TRANSP_RECEPCAO", direita),
        checkBox("chkValidaDocRecTransfProduto", "Validar Documento de acordo com a Consistência Entrada Produto",
                 "VALIDA_DOC_REC_TRANSF_PRODUTO", direita),
        checkBox("chkUtilizaTransfProdRastreado", "Utiliza Transferência de Produtos Rastreados",
                 "UTILIZA_TRANSF_PROD_RASTREADO", direita),
        checkBox("chkUtilizarDataAtualBO", "Utlilizar Data Atual no Boletim Ocorrência e não Permiitr Alterar",
                 "DATA_BOLETIM_OCORRENCIA_ATUAL", direita),
        checkBox("chkPermitLiberarOrSemChaveNF",
                 "Permitir criar e liberar Ordem de Recebimento sem chave de acesso informada",
                 "PERMIT_LIBERAR_OR_SEM_CHAVE_NF", direita),
        checkBox("chkPermitirReceberProdPesoPadrao", "Permitir receber produto com \"Peso Padrão\" por peso livre",
                 "PERMITE_REC_PROD_PESO_PADRAO", direita),
    };
    // These pairs are appended after the right panel's controls, yet they belong on the left:
    // their group is gbCamposSolicitados, which itself sits in pnlRecepcaoEsquerda. The order of
    // the calls is the order of the pairs in the list.
    campoSolicitado(decls, "chkDataAbate", "Data Abate", "UTILIZA_DATA_ABATE_RECEPCAO", "rgObrigaDataAbate",
                    "OBRIGA_DATA_ABATE_RECEPCAO");
    campoSolicitado(decls, "chkDataProducao", "Data Produção", "UTILIZA_DATA_PRODUCAO_RECEPCAO", "rgObrigaDataProducao",
                    "OBRIGA_DATA_PRODUCAO_RECEPCAO");
    campoSolicitado(decls, "chkDataValidade", "Data Validade", "UTILIZA_DATA_VALIDADE_RECEPCAO", "rgObrigaDataValidade",
                    "OBRIGA_DATA_VALIDADE_RECEPCAO");
    campoSolicitado(decls, "chkNumeroLote", "Número Lote", "UTILIZA_NUMERO_LOTE_RECEPCAO", "rgObrigaNumeroLote",
                    "OBRIGA_NUMERO_LOTE_RECEPCAO");
    campoSolicitado(decls, "chkSIF", "SIF", "SOLICITA_SIF_COMPRA_PRODUTOS", "rgObrigaSIF", "OBRIGA_SIF_COMPRA_PRODUTOS");
    campoSolicitado(decls, "chkQtdePecas", "Qtde Peças", "UTILIZA_QTDE_PECAS_RECEPCAO", "rgObrigaQtdePecas",
                    "OBRIGA_QTDE_PECAS_RECEPCAO");
    return decls;
}

// The note is the list form's second view of the row (its own data source).
std::vector<ControlDecl> paginaDevolucao(data::DataSource* observacao)
{
    // The sector, the reason and the note share this group box because they depend on the same
    // switch, ATIVA_BLOQUEIO_DEVOLUCAO. The switch itself is declared outside the box, and
    // HabilitaBloqueioDevolucao turns the contents on and off.
    const char* bloqueio = "gbBloqueioDevolucao";
    return {
        codeField("DBEdit49", "Almoxarifado", "ALMOXARIFADO_DEVOLUCAO", "SpeedButton37", "txtAlmoxarifadoDevolucao",
                  "NOME_ALMOXARIFADO_DEVOLUCAO", ""),
        checkBox("chbFormaDevolucao", "Utiliza Forma Devolução Pallet", "FORMA_DEVOLUCAO_PALLET"),
        {.name = s("rdgFormaDevolucao"), .caption = s("Forma Devolução"), .field = s("MONTAR_PALLET_DEVOLUCAO"),
         .kind = ControlKind::RadioGroup, .items = {s("Reutiliza Pallet Expedido"), s("Montar Novo Pallet")},
         .values = {s("0"), s("1")}, .columns = 2},
        checkBox("CkB_AtivaBloqueioAutomaticoEtiquetas", "Ativa Bloqueio Automático de Etiquetas Recepcionadas por Devolução",
                 "ATIVA_BLOQUEIO_DEVOLUCAO"),
        {.name = s(bloqueio), .caption = s("Bloqueio Automático"), .kind = ControlKind::GroupBox},
        codeField("Edit_CodigoSetor", "Setor Responsável", "CODIGO_SETOR", "SpB_SetorResponsavel", "txtDescricaoSetor",
                  "DESCRICAO_SETOR", bloqueio),
        codeField("Edt_CodigoMotivoBloqueio", "Motivo Bloqueio", "CODIGO_MOTIVO_BLOQUEIO", "SpB_MotivoBloqueio",
                  "txtDescricaoMotivo", "DESCRICAO_MOTIVO", bloqueio),
        {.name = s("Memo_ObservacaoBloqueioEtiquetas"), .caption = s("Observação"), .field = s("OBSERVACAO"),
         .kind = ControlKind::Memo, .group = s(bloqueio), .source = observacao},
    };
}

// The grid reads the permission list through its own source, while the check box has none and
// belongs to the parameter row. The grid is read-only: users are added and removed through the two
// buttons, which call adiciona and exclui on the list.
std::vector<ControlDecl> paginaPermissoes(data::DataSource* permissoes)
{
    return {
        checkBox("chkUtilizaControleVidaRecep", "Utiliza Controle de Vida do Produto", "UTILIZA_CONTROLE_VIDA_RECEP"),
        {.name = s("btnUsuarioPermissaoPedido"), .caption = s("Incluir"), .kind = ControlKind::SpeedButton,
         .hint = s("Incluir usuário")},
        {.name = s("btnExcluiUsuarioRecep"), .caption = s("Excluir"), .kind = ControlKind::SpeedButton,
         .hint = s("Excluir usuário"), .sameLine = true},
        {.name = s("grdUsuarioPermissaoRecep"), .kind = ControlKind::Grid,
         .items = {s("Usuário com permissão para recepcionar produtos com mais de 1/3 vida decorrido")},
         .values = {s("USUARIO")}, .readOnly = true, .source = permissoes},
    };
}

const QString kPesquisaLayout =
    s(" SELECT id_layout_exp \"Código\", descricao \"Descrição\"    FROM zeblo_ven.layout_exp   WHERE ativo = 1 ");
// It ends without a WHERE clause so that constroi can add a company filter for the default
// warehouse. The returns warehouse uses the text as it is.
const QString kPesquisaAlmoxarifado =
    s(" SELECT a.codigo_almoxarifado \"Código\", a.nome \"Almoxarifado\" FROM zeblo_mat.v_almoxarifado a ");

// Fills in what the searches have in common; the caller then adds the check made on leaving the
// edit. The callers here pass 2 as the column, and as the operator 1 for layouts, pallets and
// warehouses and 3 for sectors and reasons.
CodeLookupDecl pesquisa(const char* edit, const char* button, const char* column, const QString& sql, int op, int col)
{
    CodeLookupDecl d;
    d.edit = s(edit);
    d.button = s(button);
    d.codeColumn = s(column);
    d.searchSql = sql;
    d.defaultOperator = op;
    d.defaultColumn = col;
    return d;
}

// Unlike the searches with an ownExit, a warehouse states its check as data: the table and key to
// look in, the field that fills the description, the message, and the columns to clear on failure.
// Code and description are both listed there, so that a refused code does not leave the name of
// another warehouse beside it.
CodeLookupDecl almoxarifado(const char* edit, const char* button, const char* column, const char* description)
{
    CodeLookupDecl d = pesquisa(edit, button, column, kPesquisaAlmoxarifado, 1, 2);
    d.table = s("zeblo_mat.v_almoxarifado");
    d.keyColumn = s("Codigo_Almoxarifado");
    d.describe = {{s("Nome"), s(description)}};
    d.variant = LookupVariant::V;
    d.message = s("Atenção! Almoxarifado não cadastrado ou inativo no sistema! ");
    d.clearOnFailure = {s(column), s(description)};
    return d;
}

} // namespace

const QString PaginaRecepcao::kObservacaoPadrao = s("Bloqueado automaticamente na Devolução para análise da Qualidade");

// The user search stops right after "P.CODIGO_EMPRESA = ", inside the open NOT EXISTS parenthesis,
// so it is valid SQL only once the company's code and a closing parenthesis follow. The subquery
// leaves out users who already have the permission in that company. The company is given as a
// function, not a value, so it can be read from the row when it is needed rather than while the
// page is being constructed.
PaginaRecepcao::PaginaRecepcao(TF_ParametrosVendaDetalhe& e)
    : EditorPage(e, QStringLiteral("tsRecepcaoProdutos")),
      Q_PermissoesControleVida(&e, QStringLiteral("Q_PermissoesControleVida"),
                               QStringLiteral("ZEBLO_VEN.PERMISSAO_CONTROLE_VIDA_RECEP"),
                               QStringLiteral("ID_PERMIS_CONTROLE_VIDA_RECEP"),
                               QStringLiteral("ZEBLO_VEN.SQ_PERMIS_CONTROLE_VIDA_RECEP"),
                               s("SELECT F.USERNAME \"Usuário\" FROM ZEBLO_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL "
                                 "AND NOT EXISTS (SELECT 1 FROM ZEBLO_VEN.PERMISSAO_CONTROLE_VIDA_RECEP P WHERE P.USUARIO = "
                                 "F.USERNAME AND P.CODIGO_EMPRESA = "),
                               [this] { return row().fieldByName(kCodigoEmpresa).value(); }),
      conexoes_(std::make_unique<QObject>())
{
}

PaginaRecepcao::~PaginaRecepcao()
{
    // The controls outlive the page for a moment (the window deletes them later).
    Q_PermissoesControleVida.source->setDataSet(nullptr);
    // These click handlers capture this, so a click arriving after the page is gone would run on a
    // destroyed object. They are emptied here for that reason. A handler added in constroi to a
    // control that outlives the page needs the same treatment.
    for (widgets::DBCheckBox* box : {DbCbPalletizaAutomatico, ckbUtilizaAlmoxarifadoPadrao, chbFormaDevolucao,
                                     CkB_AtivaBloqueioAutomaticoEtiquetas})
        if (box)
            box->OnClick = nullptr;
    for (const char* name : {"chkUtilizarDataAtualBO", "chkPermitirReceberProdPesoPadrao"})
        if (auto* box = control<widgets::DBCheckBox>(s(name)))
            box->OnClick = nullptr;
    for (const char* name : {"btnUsuarioPermissaoPedido", "btnExcluiUsuarioRecep"})
        if (auto* button = control<widgets::SpeedButton>(s(name)))
            button->OnClick = nullptr;
}

// The order matters: the controls must exist before control() can find them, the member pointers
// must be set before the handlers and rules that use them, and the first pass over the enable
// rules comes last.
void PaginaRecepcao::constroi()
{
    TF_ParametrosVenda* lista = editor.lista();
    widgets::buildControls(page(QStringLiteral("tsRecepcaoGeral")), paginaGeral(), rowSource());
    widgets::buildControls(page(QStringLiteral("tsDevolucaoEntradaFisica")),
                           paginaDevolucao(lista ? lista->DS_ObservacaoBloqueioDevolucao : nullptr), rowSource());
    widgets::buildControls(page(QStringLiteral("tsPermissoesRecepcao")), paginaPermissoes(Q_PermissoesControleVida.source),
                           rowSource());

    // The pointers are kept for the controls that the handlers and rules use again and again; the
    // others are looked up by name when needed.
    DbCbPalletizaAutomatico = control<widgets::DBCheckBox>(QStringLiteral("DbCbPalletizaAutomatico"));
    ckbUtilizaAlmoxarifadoPadrao = control<widgets::DBCheckBox>(QStringLiteral("ckbUtilizaAlmoxarifadoPadrao"));
    chbFormaDevolucao = control<widgets::DBCheckBox>(QStringLiteral("chbFormaDevolucao"));
    CkB_AtivaBloqueioAutomaticoEtiquetas = control<widgets::DBCheckBox>(QStringLiteral("CkB_AtivaBloqueioAutomaticoEtiquetas"));
    Memo_ObservacaoBloqueioEtiquetas = control<widgets::DBMemo>(QStringLiteral("Memo_ObservacaoBloqueioEtiquetas"));
    if (!lista)
        Memo_ObservacaoBloqueioEtiquetas->setDataSource(nullptr);  // no list form: no note to show

    const auto palletiza = [this](QObject* sender) { DbCbPalletizaAutomaticoClick(sender); };
    DbCbPalletizaAutomatico->OnClick = palletiza;
    control<widgets::DBCheckBox>(QStringLiteral("chkUtilizarDataAtualBO"))->OnClick = palletiza;
    control<widgets::DBCheckBox>(QStringLiteral("chkPermitirReceberProdPesoPadrao"))->OnClick = palletiza;
    ckbUtilizaAlmoxarifadoPadrao->OnClick = [this](QObject* sender) { ckbUtilizaAlmoxarifadoPadraoClick(sender); };
    chbFormaDevolucao->OnClick = [this](QObject* sender) { chbFormaDevolucaoClick(sender); };
    CkB_AtivaBloqueioAutomaticoEtiquetas->OnClick = [this](QObject* sender) { CkB_AtivaBloqueioAutomaticoEtiquetasClick(sender); };
    // The long title is read whole.
    control<widgets::DBGrid>(QStringLiteral("grdUsuarioPermissaoRecep"))->column(0)->setWidth(560);
    control<widgets::SpeedButton>(QStringLiteral("btnUsuarioPermissaoPedido"))->OnClick =
        [this](QObject* sender) { btnUsuarioPermissaoPedidoClick(sender); };
    control<widgets::SpeedButton>(QStringLiteral("btnExcluiUsuarioRecep"))->OnClick =
        [this](QObject* sender) { btnExcluiUsuarioRecepClick(sender); };

    // The note takes no more than its column holds.
    QObject::connect(Memo_ObservacaoBloqueioEtiquetas, &QPlainTextEdit::textChanged, conexoes_.get(), [memo = Memo_ObservacaoBloqueioEtiquetas] {
        const QString texto = memo->toPlainText();
        if (texto.size() <= kTamanhoObservacao)
            return;
        // setPlainText moves the cursor to the start, so its position is taken first and put back
        // afterwards, limited to the new length. With 405 characters and the cursor at 405, the
        // text is cut to 400 and the cursor goes to 400; a cursor at 120 stays at 120.
        // setPlainText also emits textChanged again, but that nested call finds 400 characters and
        // returns at the size test.
        QTextCursor cursor = memo->textCursor();
        const int posicao = std::min<int>(cursor.position(), kTamanhoObservacao);
        memo->setPlainText(texto.left(kTamanhoObservacao));
        cursor = memo->textCursor();
        cursor.setPosition(posicao);
        memo->setTextCursor(cursor);
    });

    // Each row ties an edit to its search button and to the check made on leaving it. The
    // warehouses describe that check as data. The layouts, the pallet, the sector and the reason
    // set ownExit instead, because they test more than existence, fill a second column or merely
    // warn.
    std::vector<CodeLookupDecl> rows;
    const struct {
        const char* edit;
        const char* button;
        const char* column;
        const char* description;
    } layouts[] = {
        {"dbLayoutTesteira", "bPsqdbLayoutTesteira", "ID_LAYOUT_TESTEIRA_RECEPCAO", "DESCRICAO_LAYOUT_TST_RECEPCAO"},
        {"dbLayoutTendal", "bPsqLayoutTendal", "ID_LAYOUT_TENDAL_RECEPCAO", "DESCRICAO_LAYOUT_TND_RECEPCAO"},
        {"edtEtiquetaLote", "btnEtiquetaLote", "ID_LAYOUT_ETIQUETA_LOTE_RECEP", "DESC_LAYOUT_ETQ_LOTE_RECEP"},
    };
    for (const auto& l : layouts) {
        CodeLookupDecl d = pesquisa(l.edit, l.button, l.column, kPesquisaLayout, 1, 2);
        d.buttonChecksEnabled = true;
        // The names are copied into the lambda as strings, since it runs long after the loop
        // variable and the local array are gone. Capturing l by reference would leave it dangling.
        d.ownExit = [this, column = s(l.column), description = s(l.description), edit = s(l.edit)] {
            layoutExit(column, description, edit);
        };
        rows.push_back(d);
    }
    {
        CodeLookupDecl d = pesquisa(
            "dbPalletRecepcaoPrd", "btnPsqPallet", "ID_PALLET_RECEPCAO_PRODUTO",
            s("SELECT P.ID_PALLET \"N° Pallet\",        DECODE(P.TIPO,'M','Misto', 'Normal') \"Tipo Pallet\",        "
              "DECODE(P.SITUACAO, 'I', 'IMCOMPLETO', 'E', 'ENCERRADO', 'C', 'COMPLETO') \"Situação\",        "
              "(TO_CHAR(OV.ID_ORDEM_VENDA,'00000000') || ' - ' || OV.DESCRICAO) \"Ordem Venda\",        (SELECT "
              "COUNT(1) FROM ZEBLO_PCP.LOTE_ENTRADA L          WHERE  L.ID_PALLET = P.ID_PALLET) \"Qtd Caixas "
              "Palletizadas\"   FROM ZEBLO_PCP.PALLET P,         ZEBLO_VEN.ORDEM_VENDA OV  WHERE P.ID_ORDEM_VENDA = "
              "OV.ID_ORDEM_VENDA(+)  ORDER BY P.SITUACAO"),
            1, 2);
        d.buttonChecksEnabled = true;
        // No description column goes with the pallet, so its check only tells whether the number
        // exists.
        d.ownExit = [this] { dbPalletRecepcaoPrdExit(); };
        rows.push_back(d);
    }
    {
        // The company's own warehouses.
        CodeLookupDecl d = almoxarifado("edtAlmoxarifadoPadrao", "btnAlmoxarifadoPadrao", "ALMOXARIFADO_PADRAO_RECEPCAO",
                                        "DESCRICAO_ALMOX_DEFAULT");
        // d holds its own copy of the search text, so the shared kPesquisaAlmoxarifado stays
        // unfiltered for the returns warehouse. The text now ends in an open comparison and is
        // complete only with the company's code after it, which is what appendCompany asks for.
        // keyWithinCompany asks for the same limit on a typed code, so that search and check
        // agree.
        d.searchSql += s("  where codigo_empresa = ");
        d.appendCompany = true;
        d.keyWithinCompany = true;
        d.buttonChecksEnabled = true;
        rows.push_back(d);
    }
    rows.push_back(almoxarifado("DBEdit49", "SpeedButton37", "ALMOXARIFADO_DEVOLUCAO", "NOME_ALMOXARIFADO_DEVOLUCAO"));
    {
        CodeLookupDecl d = pesquisa("Edit_CodigoSetor", "SpB_SetorResponsavel", "CODIGO_SETOR",
                                    s("SELECT S.CODIGO_SETOR \"Código\"       ,S.DESCRICAO    \"Descrição\"   FROM "
                                      "ZEBLO_PCP.SETOR_INDUSTRIA S  WHERE S.ATIVO = 1  ORDER BY S.CODIGO_SETOR"),
                                    3, 2);
        // The search lists active sectors only, but a code can also be typed, so the exit check
        // tests ATIVO again. It also fills ID_SETOR_INDUSTRIA, which the search does not return.
        d.ownExit = [this] { Edit_CodigoSetorExit(); };
        rows.push_back(d);
    }
    {
        CodeLookupDecl d = pesquisa("Edt_CodigoMotivoBloqueio", "SpB_MotivoBloqueio", "CODIGO_MOTIVO_BLOQUEIO",
                                    s("SELECT M.CODIGO_MOTIVO_BLOQUEIO \"Código\"       ,M.DESCRICAO             "
                                      "\"Descrição\"   FROM ZEBLO_PCP.MOTIVO_BLOQUEIO M  WHERE M.ATIVO = 1    AND M.TIPO = "
                                      "'B' ORDER BY M.CODIGO_MOTIVO_BLOQUEIO"),
                                    3, 2);
        // As with the sector, a typed code bypasses the conditions of the search, so the exit
        // check repeats both of them: ATIVO and TIPO 'B'.
        d.ownExit = [this] { Edt_CodigoMotivoBloqueioExit(); };
        rows.push_back(d);
    }
    lookups_ = bindCodeLookups(&editor, rows, rowSource());

    // The enable rules follow their boxes as rows are loaded too; they only set states.
    widgets::followField(rowSource(), QStringLiteral("PALLETIZA_AUTOMATICO_RECEPCAO"), conexoes_.get(),
                         [this] { HabilitaPalletRecepcao(); });
    widgets::followField(rowSource(), QStringLiteral("UTILIZA_ALMOX_PADRAO_RECEPCAO"), conexoes_.get(),
                         [this] { HabilitaAlmoxarifadoPadraoRecepcao(); });
    widgets::followField(rowSource(), QStringLiteral("FORMA_DEVOLUCAO_PALLET"), conexoes_.get(),
                         [this] { chbFormaDevolucaoClick(chbFormaDevolucao); });
    widgets::followField(rowSource(), QStringLiteral("ATIVA_BLOQUEIO_DEVOLUCAO"), conexoes_.get(),
                         [this] { HabilitaBloqueioDevolucao(CkB_AtivaBloqueioAutomaticoEtiquetas->isChecked()); });
    // Gives the controls a defined state before a row change reaches the followers. The blocking
    // group starts switched off whatever the row holds; its follower or step 27 of mostra sets it
    // from the data.
    HabilitaPalletRecepcao();
    HabilitaAlmoxarifadoPadraoRecepcao();
    chbFormaDevolucaoClick(chbFormaDevolucao);
    HabilitaBloqueioDevolucao(false);
}

void PaginaRecepcao::carrega(int passo)
{
    // Step 8 is the only one at which this page loads something of its own: the list of users with
    // permission.
    if (passo == 8)
        Q_PermissoesControleVida.reabre();
}

void PaginaRecepcao::mostra(int passo)
{
    // Each step reapplies the rules of one part of the page: 14 the pallet and the default
    // warehouse, 18 the way of returning, 27 the automatic blocking. Other steps leave the page as
    // it is.
    switch (passo) {
    case 14:
        HabilitaPalletRecepcao();
        HabilitaAlmoxarifadoPadraoRecepcao();
        break;
    case 18:
        chbFormaDevolucaoClick(chbFormaDevolucao);
        break;
    case 27:
        // The value comes from the row and not from the box. The active() test comes first so that
        // the field is not read without an open row; in that case the group is switched off.
        HabilitaBloqueioDevolucao(row().active() && row().fieldByName(QStringLiteral("ATIVA_BLOQUEIO_DEVOLUCAO")).asInteger() == 1);
        break;
    default:
        break;
    }
}

bool PaginaRecepcao::editando() const
{
    // Guards the writes made by the click handlers and by setorOuMotivoExit: without it they would
    // set fields of a row that is closed or only being viewed.
    return row().active() && row().editing();
}

// ---------------------------------------------------------------- enable rules

void PaginaRecepcao::HabilitaPalletRecepcao()
{
    // With no open row the three controls keep the state they had. The warehouse rule below
    // differs: it switches its controls off in that case.
    if (!row().active())
        return;
    // Read from the row and not from the box, so a click has to write the field before it calls
    // this rule.
    const bool palletiza = row().fieldByName(QStringLiteral("PALLETIZA_AUTOMATICO_RECEPCAO")).asInteger() == 1;
    for (const char* name : {"lblPalletRecepcao", "dbPalletRecepcaoPrd", "btnPsqPallet"})
        control(s(name))->setEnabled(palletiza);
}

// Only the states: the warehouse is cleared when the user turns the box off.
void PaginaRecepcao::HabilitaAlmoxarifadoPadraoRecepcao()
{
    const bool utiliza =
        row().active() && row().fieldByName(QStringLiteral("UTILIZA_ALMOX_PADRAO_RECEPCAO")).asInteger() == 1;
    for (const char* name : {"lblAlmoxarifadoPadrao", "edtAlmoxarifadoPadrao", "btnAlmoxarifadoPadrao"})
        control(s(name))->setEnabled(utiliza);
}

void PaginaRecepcao::HabilitaBloqueioDevolucao(bool flag)
{
    auto* setor = control<widgets::DBEdit>(QStringLiteral("Edit_CodigoSetor"));
    setor->setEnabled(flag);
    // In Qt, isEnabled() is false while a parent is disabled, even right after setEnabled(true).
    // The state read back therefore decides for the other controls: with flag true inside a
    // disabled page they are switched off and the memo becomes read-only. The colours below follow
    // flag itself.
    const bool habilitado = setor->isEnabled();
    for (const char* name : {"Edt_CodigoMotivoBloqueio", "SpB_SetorResponsavel", "SpB_MotivoBloqueio"})
        control(s(name))->setEnabled(habilitado);
    // The memo is made read-only rather than disabled, so a long note can still be scrolled and
    // selected.
    Memo_ObservacaoBloqueioEtiquetas->setReadOnly(!habilitado);
    const widgets::ControlColor cor = flag ? widgets::ControlColor::Window : widgets::ControlColor::ButtonFace;
    widgets::setControlColor(setor, cor);
    widgets::setControlColor(control(QStringLiteral("Edt_CodigoMotivoBloqueio")), cor);
    widgets::setControlColor(Memo_ObservacaoBloqueioEtiquetas, cor);
}

// ---------------------------------------------------------------- handlers

void PaginaRecepcao::DbCbPalletizaAutomaticoClick(QObject*)
{
    // The field is written before the rule runs because the rule reads the field. Ticking the box
    // while editing stores 1, and the pallet edit, its label and its button come on at once.
    // Outside editing nothing is stored, and the rule goes by the value the row already has.
    if (editando())
        row().fieldByName(QStringLiteral("PALLETIZA_AUTOMATICO_RECEPCAO"))
            .setValue(data::Value(DbCbPalletizaAutomatico->isChecked() ? 1 : 0));
    HabilitaPalletRecepcao();
}

void PaginaRecepcao::ckbUtilizaAlmoxarifadoPadraoClick(QObject*)
{
    if (editando()) {
        const bool utiliza = ckbUtilizaAlmoxarifadoPadrao->isChecked();
        row().fieldByName(QStringLiteral("UTILIZA_ALMOX_PADRAO_RECEPCAO")).setValue(data::Value(utiliza ? 1 : 0));
        // Code and description are cleared together, so no name is left without its code. This
        // happens here and not in the enable rule, which also runs when rows are loaded and would
        // then wipe stored data.
        if (!utiliza) {
            row().fieldByName(QStringLiteral("ALMOXARIFADO_PADRAO_RECEPCAO")).clear();
            row().fieldByName(QStringLiteral("DESCRICAO_ALMOX_DEFAULT")).clear();
        }
    }
    HabilitaAlmoxarifadoPadraoRecepcao();
}

void PaginaRecepcao::chbFormaDevolucaoClick(QObject*)
{
    // Reads the box and changes no field, which is why constroi and mostra can also call it as a
    // plain enable rule.
    control(QStringLiteral("rdgFormaDevolucao"))->setEnabled(chbFormaDevolucao->isChecked());
}

void PaginaRecepcao::CkB_AtivaBloqueioAutomaticoEtiquetasClick(QObject*)
{
    const bool ativa = CkB_AtivaBloqueioAutomaticoEtiquetas->isChecked();
    // The controls are set before the early returns below, so the group follows the box even when
    // there is no list form or the note's query is closed.
    HabilitaBloqueioDevolucao(ativa);
    TF_ParametrosVenda* lista = editor.lista();
    if (!lista || !lista->Q_ObservacaoBloqueioDevolucao.active())
        return;
    data::Query& observacao = lista->Q_ObservacaoBloqueioDevolucao;
    // The standard note is proposed once, as the note is put into edit: a note the user is
    // already editing (emptied on purpose, say) is left as it stands.
    if (observacao.state() == data::DataSetState::Edit)
        return;
    // A company whose row is not stored yet has no note to edit: editing starts a new one,
    // which the save writes into the row once it is stored.
    observacao.edit();
    data::Field& texto = observacao.fieldByName(QStringLiteral("OBSERVACAO"));
    // A note of nothing but spaces counts as empty and is replaced by the standard text; any other
    // note is kept. Turning the box off also puts the note into edit but leaves its text alone.
    if (ativa && texto.asString().trimmed().isEmpty())
        texto.setValue(data::Value(kObservacaoPadrao));
}

void PaginaRecepcao::btnUsuarioPermissaoPedidoClick(QObject*)
{
    Q_PermissoesControleVida.adiciona();
}

void PaginaRecepcao::btnExcluiUsuarioRecepClick(QObject*)
{
    Q_PermissoesControleVida.exclui();
}

// ---------------------------------------------------------------- exit checks

void PaginaRecepcao::layoutExit(const QString& codeColumn, const QString& descriptionColumn, const QString& edit)
{
    // The typed text serves for the empty test and the messages, while the lookup uses the field's
    // value. If either is empty, the layout counts as not given: the description is cleared and
    // the user may leave the edit.
    data::Field& descricao = row().fieldByName(descriptionColumn);
    const QString digitado = control<widgets::DBEdit>(edit)->text().trimmed();
    const data::Value codigo = row().fieldByName(codeColumn).value();
    if (digitado.isEmpty() || codigo.isNull()) {
        descricao.clear();
        return;
    }
    const data::Value encontrado = module::BuscaCampo(QStringLiteral("ZEBLO_VEN.LAYOUT_EXP"), QStringLiteral("DESCRICAO"),
                                                      QStringLiteral("ID_LAYOUT_EXP"), QString(), codigo);
    QString recusa;
    // Existence is tested before activity, so an unknown code gets the message that fits it. If 12
    // is found but LayoutExpAtivo does not return 1, the message says that layout (12) is
    // inactive.
    if (encontrado.isNull())
        recusa = s("Layout (") + digitado + s(") inexistente! Por favor, verifique!");
    else if (module::LayoutExpAtivo(codigo.toDouble()) != 1)
        recusa = s("O Layout (") + digitado + s(") encontra-se inativo! Por favor, verifique! ");
    if (!recusa.isEmpty()) {
        // Only the description is cleared, and before the dialog opens, so the old name is not on
        // show behind the message. The refused code stays in place for the user to correct.
        descricao.clear();
        widgets::MessageDlg(recusa, widgets::MsgType::Error, widgets::mbOK);
        data::Abort();  // the focus goes back into the edit
    }
    descricao.setValue(encontrado);
}

void PaginaRecepcao::dbPalletRecepcaoPrdExit()
{
    const data::Value codigo = row().fieldByName(QStringLiteral("ID_PALLET_RECEPCAO_PRODUTO")).value();
    if (codigo.isNull() || codigo.toText().trimmed().isEmpty())
        return;
    const data::Value existe = module::BuscaCampo(QStringLiteral("ZEBLO_PCP.PALLET"), QStringLiteral("ID_PALLET"),
                                                  QStringLiteral("ID_PALLET"), QString(), codigo);
    // A warning only: the number is kept and there is no Abort, so the user can go on with a
    // pallet that was not found. An empty number was let through above without a lookup.
    if (existe.isNull())
        widgets::MessageBox(s("Pallet informado \"") + codigo.toText() + s("\" não encontrado!"), s(".:: Advertência ::."),
                            widgets::MsgType::Warning, widgets::mbOK);
}

void PaginaRecepcao::Edit_CodigoSetorExit()
{
    setorOuMotivoExit(true);
}

void PaginaRecepcao::Edt_CodigoMotivoBloqueioExit()
{
    setorOuMotivoExit(false);
}

// The sector and the reason share these steps and differ in columns, table and the extra test of
// TIPO. Three fields belong together, namely code, description and id, and each way out past the
// first test leaves the last two either filled from the same record or both cleared.
void PaginaRecepcao::setorOuMotivoExit(bool setor)
{
    if (!editando())
        return;
    const QString colunaCodigo = setor ? QStringLiteral("CODIGO_SETOR") : QStringLiteral("CODIGO_MOTIVO_BLOQUEIO");
    data::Field& descricao = row().fieldByName(setor ? QStringLiteral("DESCRICAO_SETOR") : QStringLiteral("DESCRICAO_MOTIVO"));
    data::Field& id = row().fieldByName(setor ? QStringLiteral("ID_SETOR_INDUSTRIA") : QStringLiteral("ID_MOTIVO_BLOQUEIO"));
    const data::Field& codigo = row().fieldByName(colunaCodigo);
    // An empty code is allowed and means none chosen. The id has to go with the description, or
    // the row would still point to the earlier sector or reason.
    if (codigo.isNull() || codigo.asString().trimmed().isEmpty()) {
        descricao.clear();
        id.clear();
        return;
    }
    data::Query q(&module::DBXConnection());
    if (setor)
        q.sql().setLines({QStringLiteral("SELECT CODIGO_SETOR,                "),
                          QStringLiteral("       DESCRICAO,                   "),
                          QStringLiteral("       ID_SETOR_INDUSTRIA,          "),
                          QStringLiteral("       NVL(ATIVO,0)ATIVO            "),
                          QStringLiteral("  FROM ZEBLO_PCP.SETOR_INDUSTRIA T  "),
                          QStringLiteral(" WHERE CODIGO_SETOR = :CODIGO_SETOR ")});
    else
        q.sql().setLines({QStringLiteral("SELECT ID_MOTIVO_BLOQUEIO,          "),
                          QStringLiteral("       DESCRICAO,                   "),
                          QStringLiteral("       TIPO,                        "),
                          QStringLiteral("       NVL(ATIVO,0)ATIVO            "),
                          QStringLiteral("  FROM ZEBLO_PCP.MOTIVO_BLOQUEIO T  "),
                          QStringLiteral(" WHERE CODIGO_MOTIVO_BLOQUEIO = :CODIGO_MOTIVO_BLOQUEIO ")});
    // Each statement names its parameter after the code column, so colunaCodigo serves for both. A
    // change to a parameter name in the SQL has to keep that match.
    q.paramByName(colunaCodigo).setAsFloat(codigo.asFloat());
    q.open();
    const QString nome = setor ? s("Setor Responsável") : s("Motivo Bloqueio");
    QString recusa;
    // The order of the tests matters: the empty result comes first because the others read fields
    // of the record found. A null ATIVO arrives as 0 through NVL and counts as inactive. TIPO is
    // read only for a reason, since the sector's SELECT does not include it; a reason that is
    // active but whose TIPO is not "B" is refused by the last test.
    if (q.isEmpty())
        recusa = nome + s(" inválido ou não cadastrado.");
    else if (q.fieldByName(QStringLiteral("ATIVO")).asFloat() == 0)
        recusa = nome + u' ' + q.fieldByName(QStringLiteral("DESCRICAO")).asString() + s(" inativo no sistema.");
    else if (!setor && q.fieldByName(QStringLiteral("TIPO")).asString() != u"B")
        recusa = nome + u' ' + q.fieldByName(QStringLiteral("DESCRICAO")).asString() + s(" não é do tipo de Bloqueio.");
    if (!recusa.isEmpty()) {
        widgets::MessageDlg(recusa, widgets::MsgType::Warning, widgets::mbOK);
        descricao.clear();
        id.clear();
        data::Abort();  // the focus goes back into the edit
    }
    // Reached with an accepted code. The description is for display beside the code, and the id is
    // taken from the same record so that the two cannot disagree.
    descricao.setValue(q.fieldByName(QStringLiteral("DESCRICAO")).value());
    id.setValue(q.fieldByName(setor ? QStringLiteral("ID_SETOR_INDUSTRIA") : QStringLiteral("ID_MOTIVO_BLOQUEIO")).value());
}

} // namespace parametros::editor
