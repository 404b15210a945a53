/*
 * Describes the order page as data: the control lists say what stands on the upper panel and on
 * each page, codigos() gives the lookup behind each code field, and the SQL functions give the
 * texts for the delivery-date table. Nothing here creates a control or runs a statement; the
 * callers do that with the returned values. The parts are tied together by strings alone, so a
 * control name, column or group must be spelt the same wherever it recurs, and the compiler
 * reports no mismatch. For the delivery dates, the general weekday rows have to be stored before
 * an exception can be copied from them.
 */
#include "parametros/editor/PaginaPedidoDecls.h"

#include "data/DataSource.h"
#include "parametros/editor/PageDecls.h"

namespace parametros::editor::pedido {

using widgets::ControlDecl;
using widgets::ControlKind;
using namespace decl;

namespace {

// Builds a button row. No field is set, because a button stands for an action and not for a column
// of the parameters row; its name is what identifies it to the page's code.
ControlDecl button(const char* name, const char* caption, const char* group, bool sameLine, const char* hint = "")
{
    // The designated initializers here and in the lists below must follow the order in which
    // ControlDecl declares its members, or the code does not compile. Members left out keep their
    // defaults.
    return {.name = s(name), .caption = s(caption), .kind = ControlKind::SpeedButton, .hint = s(hint), .group = s(group),
            .sameLine = sameLine};
}

// Builds a grid row. Titles and fields are parallel lists: the first title heads the first field,
// and so on, so a column is added or moved in both at once. The source is only passed on, and the
// dataset behind it has to supply each named field.
ControlDecl grade(const char* name, const QStringList& titles, const QStringList& fields, data::DataSource* source,
                  const char* group)
{
    return {.name = s(name), .kind = ControlKind::Grid, .items = titles, .values = fields, .group = s(group),
            .source = source};
}

} // namespace

// ---------------------------------------------------------------- declared controls

std::vector<ControlDecl> painelSuperior()
{
    // The two panels come first, and the later rows name one of them as their group. In the radio
    // groups items and values pair up by position: in rgOrigem the third item, "Submeter
    // Aprovação", stands for the value "2" in MODO_ESTOQUE_COMERCIAL. Reordering one list without
    // the other would change the meaning of values already stored. edt_EspecieCobranca starts
    // disabled, and its lookup is the first row of codigos().
    return {
        {.name = s("pnlPedidoEsquerda"), .kind = ControlKind::Panel},
        {.name = s("pnlPedidoDireita"), .kind = ControlKind::Panel, .sameLine = true},

        {.name = s("rgOrigem"), .caption = s("Validação Estoque Comercial"), .field = s("MODO_ESTOQUE_COMERCIAL"),
         .kind = ControlKind::RadioGroup,
         .items = {s("Desativado"), s("Travar no Pedido"), s("Submeter Aprovação"), s("Utilizar Liberação")},
         .values = {s("0"), s("1"), s("2"), s("3")}, .columns = 5, .group = s("pnlPedidoEsquerda")},
        {.name = s("cxRgFiltroPedido"), .caption = s("Filtrar Digitação de Pedidos por"), .field = s("FILTRO_DIGITACAO_PEDIDO"),
         .kind = ControlKind::RadioGroup, .items = {s("Região de Venda"), s("Equipe de Venda")}, .values = {s("R"), s("E")},
         .columns = 2, .group = s("pnlPedidoEsquerda")},
        {.name = s("cxRgFiltroCategoriaPed"), .caption = s("Filtrar Categoria de Venda por"),
         .field = s("FILTRO_CATEGORIA_PEDIDO"), .kind = ControlKind::RadioGroup,
         .items = {s("Agente"), s("Cliente"), s("Ambas"), s("Prevalece a do Cliente")},
         .values = {s("0"), s("1"), s("2"), s("3")}, .columns = 4, .group = s("pnlPedidoEsquerda")},
        {.name = s("rgTipoNomeCliente"), .caption = s("Nome do cliente por"), .field = s("TIPO_NOME_CLIENTE"),
         .kind = ControlKind::RadioGroup, .items = {s("Razão Social"), s("Nome Fantasia")}, .values = {s("R"), s("F")},
         .columns = 2, .group = s("pnlPedidoEsquerda")},
        {.name = s("rgModeloImpressaoPedido"), .caption = s("Modelo Impressão (Desktop)"), .field = s("MODELO_IMPRESSAO_PEDIDO"),
         .kind = ControlKind::RadioGroup, .items = {s("Modelo \"A\""), s("Modelo \" B \"")}, .values = {s("A"), s("B")},
         .columns = 2, .group = s("pnlPedidoEsquerda"), .sameLine = true},
        checkBox("chkEspecieCobranca", "Buscar Espécie de Cobrança da Última Venda Faturada", "BUSCA_ESPECIE_COBRANCA_VENDA",
                 "pnlPedidoEsquerda"),
        {.name = s("edt_EspecieCobranca"), .caption = s("Espécie Cobrança Padrão"), .field = s("ID_ESPECIE_COBRANCA_PADRAO"),
         .kind = ControlKind::CodeField, .labelName = s("lblEspecieCobranca"), .group = s("pnlPedidoEsquerda"),
         .buttonName = s("B_EspecieCobranca"), .descriptionName = s("txtDescEspecieCobrancaPadrao"),
         .descriptionField = s("DESC_ESPECIE_COBRANCA_PADRAO"), .disabled = true},

        checkBox("chkPercentualFretePedido", "Informar Percentual Frete no Pedido", "PERCENTUAL_FRETE_PEDIDO",
                 "pnlPedidoDireita"),
        checkBox("chkHabilitaCriterioFaturamento", "Habilitar Critérios de Faturamento na Digitação do Pedido",
                 "HABILITA_CRITERIO_FATURAMENTO", "pnlPedidoDireita"),
        checkBox("chkValidarGrupoIcmsPedido", "Validar Grupo de ICMS no pedido", "VALIDAR_GRUPO_ICMS_PEDIDO",
                 "pnlPedidoDireita"),
        checkBox("chkUtilizaLimiteCreditoRpl",
                 "Utilizar Limite de Crédito do Cliente Centralizado na Matriz (Utiliza Replicação de Dados)",
                 "UTILIZA_LIMITE_CREDITO_RPL", "pnlPedidoDireita"),
        checkBox("chkValidarTipoFreteRomaneio", "Validar Tipo Frete ao Gerar Romaneio", "VALIDAR_TIPO_FRETE_ROMANEIO",
                 "pnlPedidoDireita"),
        checkBox("chkValidaClienteDevRomaneio", "Validar Cliente Inadimplente na Montagem de Romaneio",
                 "VALIDA_CLIENTE_DEV_ROMANEIO", "pnlPedidoDireita"),
        checkBox("chkCorteAutomaticoPedido", "Utiliza Corte Automático de Pedidos", "CORTE_AUTOMATICO_PEDIDO",
                 "pnlPedidoDireita"),
        checkBox("chkEmitirAlertaPedidoPendente", "Emitir Alerta de Pedidos \"Pendentes\" digitados nos dias Anteriores",
                 "EMITIR_ALERTA_PEDIDO_PENDENTE", "pnlPedidoDireita"),
        checkBox("chkEmitirAlertaPedidoDtFutura", "Emitir Alerta de Pedidos Digitados com Data de Entrega Futura",
                 "EMITIR_ALERT_PEDIDO_DT_FUTURA", "pnlPedidoDireita"),
        checkBox("chkPedExibirObsCorpo", "Exibir o Campo \"Observação do Corpo da Nota\"", "PED_EXIBIR_OBS_CORPO",
                 "pnlPedidoDireita"),
    };
}

std::vector<ControlDecl> paginaPedidoWeb()
{
    // No row names a group, so these check boxes stand directly on the page. The same holds for
    // the price-table and Sintegra pages.
    return {
        checkBox("chkClientesBloqueadosPedidoWeb", "Exibir Clientes Bloqueados no Pedido Web", "CLIENTES_BLOQUEADOS_PEDIDOWEB"),
        checkBox("chkOcultaValorFaturamentoWeb", "Ocultar Valor de Faturamento nos Relatórios", "OCULTA_VALOR_FATURAMENTO_WEB"),
        checkBox("chkVisualizaPopupItens", "Visualizar tela popup na inclusão dos itens", "VISUALIZA_POPUP_ITENS"),
        checkBox("chkBloqAlteracaoUndPedidoWeb", "Bloquear Alteração do Tipo de Unidade", "BLOQ_ALTERACAO_UND_PEDIDOWEB"),
        checkBox("chkValidaLinhaProdPedidoWeb", "Validar Linha de Produto das preferências do Agente",
                 "VALIDA_LINHA_PROD_PEDIDO_WEB"),
    };
}

std::vector<ControlDecl> paginaTabelaPrecoGeral()
{
    // chkTabelaPrecoDescentralizada has a click handler of its own in PaginaPedido, so its name is
    // used beyond this list; the other boxes here are tied only to their columns.
    return {
        checkBox("chkTabelaPrecoDescentralizada", "Filtrar Tabelas de Preço por Empresa", "TABELA_PRECO_DESCENTRALIZADA"),
        checkBox("chkGravaPrecoLiberadoTabela", "Considerar Preço Liberado como Valor de Tabela", "GRAVA_PRECO_LIBERADO_TABELA"),
        checkBox("chkRelacionarEstoqueTabela", "Relacionar Coluna Estoque Comercial", "RELACIONAR_ESTOQUE_TABELA"),
        checkBox("chkLiberarPrecoAcordoQtdeNeg", "Liberar Preço de Acordo com a Quantidade Negociada (Não se Aplica a Redes)",
                 "LIBERAR_PRECO_ACORDO_QTDE_NEG"),
        checkBox("chkUtilizaWorkflowTabelaPreco", "Utiliza Workflow para Aprovação de Tabela de Preços",
                 "UTILIZA_WORKFLOW_TABELA_PRECO"),
        checkBox("chkItemPedidoAbaixoTabela",
                 "Permite incluir Item de Pedido com Preço menor que o Valor Mínimo (Para posterior Aprovação)",
                 "ITEM_PEDIDO_ABAIXO_TABELA"),
    };
}

std::vector<ControlDecl> paginaAtualizacaoTabelaFilha()
{
    // The group box holds the fields whose changes are passed on to the child tables. The last two
    // boxes name no group and so stay outside it: they decide whether whole products are inserted
    // or deleted, not which fields are propagated.
    return {
        {.name = s("gbPropagarTabelasFilhas"),
         .caption = s("Propagar a atualização dos campos selecionados abaixo nas tabelas filhas:"),
         .kind = ControlKind::GroupBox},
        checkBox("chkPermiteDesconto", "Permite Desconto", "PERMITE_DESCONTO", "gbPropagarTabelasFilhas"),
        checkBox("chkVendaLiberada", "Venda Liberada", "VENDA_LIBERADA", "gbPropagarTabelasFilhas"),
        checkBox("chkPermiteAlterarPrecoVenda", "Permite Alterar Preço na Venda", "PERMITE_ALTERAR_PRECO_VENDA",
                 "gbPropagarTabelasFilhas"),
        checkBox("chkSobConsulta", "Sob Consulta", "SOBCONSULTA", "gbPropagarTabelasFilhas"),
        checkBox("chkFormaApuracaoVolumeVendido", "Forma Apuração Volume Vendido", "FORMA_APURACAO_VOLUME_VENDIDO",
                 "gbPropagarTabelasFilhas"),
        checkBox("chkInsereProdutoBase", "Inserir produtos que existem na tabela Base e que não existem nas tabelas atualizadas",
                 "INSERE_PRODUTO_BASE"),
        checkBox("chkExcluiProdutoBase", "Excluir produtos nas tabelas atualizadas que não existem na tabela Base",
                 "EXCLUI_PRODUTO_BASE"),
    };
}

std::vector<ControlDecl> paginaCustoProduto()
{
    // The edit, the button and both columns named here come back in the DBEdit20 row of codigos().
    // The code is kept in CODIGO_INDICE_TAXA_CUSTO and the text found for it goes to
    // DESCRICAO_INDICE_TAXA_CUSTO.
    return {codeField("DBEdit20", "Índice Taxa Financeira", "CODIGO_INDICE_TAXA_CUSTO", "b_indice_taxa",
                      "txtDescricaoIndiceTaxaCusto", "DESCRICAO_INDICE_TAXA_CUSTO")};
}

std::vector<ControlDecl> paginaSintegra()
{
    // Two independent switches, each with its own column, so one kind of customer can be consulted
    // without the other.
    return {
        checkBox("chkConsultaSintegra", "Realiza Consulta de Clientes Normais", "CONSULTA_SINTEGRA"),
        checkBox("chkConsultaSintegraMarchant", "Realiza Consulta de Clientes Marchant", "CONSULTA_SINTEGRA_MARCHANT"),
    };
}

// Takes the data source of the per-agent exceptions, since the grid shows rows of a child list
// while the other fields belong to the parameters row.
std::vector<ControlDecl> paginaCancelamento(data::DataSource* agentes)
{
    // The number of days may be 0 but not negative. As the hint tells the user, the days count
    // from the delivery date when the order has one, and from the issue date otherwise. The
    // execution time is edited through the text column DESC_HR_EXECUCAO_CANCEL_PED, and
    // PaginaPedido has validate and exit handlers for that edit.
    return {
        checkBox("chkCancelarAutPedidos", "Cancelar Automaticamente Pedidos não Adicionados em Romaneio",
                 "CANCELAR_AUT_PEDIDOS"),
        {.name = s("edtDiasCancelamentoPedido"), .caption = s("Após"), .field = s("DIAS_CANCELAMENTO_PEDIDO"), .width = 50,
         .hint = s("Se data entrega informada no pedido o período será verificado pela data entrega, senão pela data emissão"),
         .suffix = s("Dias da Data de Entrega/Emissão"), .minimum = 0},
        {.name = s("edtHorarioCancelamentoPedido"), .caption = s("Horário da Execução"),
         .field = s("DESC_HR_EXECUCAO_CANCEL_PED"), .kind = ControlKind::TimeEdit, .width = 60},
        {.name = s("gbExcecaoAgenteVendas"), .caption = s("Exceção por Agente de Venda"), .kind = ControlKind::GroupBox},
        button("btnAdicionarExcecaoAgente", "Adicionar", "gbExcecaoAgenteVendas", false, "Adicionar exceção por agente de venda"),
        button("btnExcluirExcecaoAgente", "Excluir", "gbExcecaoAgenteVendas", true, "Excluir exceção por agente de venda"),
        grade("grdExcecaoAgenteVendas", {s("Código"), s("Razão Social"), s("Dias Cancelamento")},
              {s("CODIGO_REPRESENTANTE"), s("NOME_FANTASIA"), s("DIAS_CANCELAMENTO")}, agentes, "gbExcecaoAgenteVendas"),
    };
}

std::vector<ControlDecl> paginaValidarDataEntrega()
{
    // The value R or L says whether exceptions go by sales region or by product line. That matches
    // the two nullable keys of PARAMETROS_DT_ENTREGA_PED, of which an exception row fills one. The
    // buttons act on whole exceptions; the tab strip and the weekday grid are not among these
    // rows, and PaginaPedido keeps them as controls of its own.
    return {
        checkBox("ckbValidarDataEntregaPedido", "Ativar", "VALIDAR_DATA_ENTREGA_PEDIDO"),
        {.name = s("rdgTipoValidacaoData"), .caption = s("Forma de Exceção"), .field = s("TIPO_VALIDACAO_DATA_ENTREGA"),
         .kind = ControlKind::RadioGroup, .items = {s("Região de Venda"), s("Linha de Produto")}, .values = {s("R"), s("L")},
         .columns = 2},
        button("btnAdicionarExcecaoRegiaoVenda", "A&diciona Exceções", "", false,
               "Adicionar Exceões por Região Venda ou Linha de Produto"),
        button("btnExcluirExcecaoRegiaoVenda", "E&xclui Exceção", "", true, "Excluir Exceção por Região Venda"),
    };
}

std::vector<ControlDecl> paginaDiasMaximoEntrega()
{
    // The limit cannot go below 0, and the radio group gives its unit: C for calendar days, U for
    // working days. A limit of 5 therefore reaches further ahead under U whenever a non-working
    // day falls in between.
    return {
        {.name = s("edtDiasMaximoEntrega"), .caption = s("Dias Máximo Entrega"), .field = s("DIAS_MAXIMO_ENTREGA"), .width = 50,
         .minimum = 0},
        {.name = s("rdgTipoDiasMaximoEntrega"), .field = s("TIPO_DIAS_MAXIMO_ENTREGA"), .kind = ControlKind::RadioGroup,
         .items = {s("Dias Corridos"), s("Dias Úteis")}, .values = {s("C"), s("U")}},
    };
}

std::vector<ControlDecl> paginaExcecoesDataEntrega(data::DataSource* usuarios)
{
    // kUsuario is the user column shared by the three user grids of this page set, so each dataset
    // passed to them must return the user under that one name.
    return {
        button("SpeedButton45", "Inclui Exceção", "", false, "Inclui Exceção"),
        button("SpeedButton46", "Exclui Exceção", "", true, "Exclui Exceção"),
        grade("grdExcecoesUsuarioDataEntrega", {s("Usuário")}, {kUsuario}, usuarios, ""),
    };
}

std::vector<ControlDecl> paginaCampanhaVenda()
{
    // Each of the four code fields needs a row in codigos() with the same edit, button and
    // columns. The base link is free text without a lookup, so it has no button and no description
    // column.
    return {
        codeField("edtAPIIntegracaoSMS", "API SMS", "ID_API_INTEGRACAO_SMS", "btnAPIIntegracaoSMS", "txtNomeApiIntegracaoSms",
                  "NOME_API_INTEGRACAO_SMS"),
        codeField("edtAutoTextoSMS", "Auto Texto SMS", "ID_AUTO_TEXTO_SMS", "btnAutoTextoSMS", "txtNomeAutoTextoSms",
                  "NOME_AUTO_TEXTO_SMS"),
        codeField("edtAPIIntegracaoLinkCurto", "API Encurtador de Link", "ID_API_INTEGRACAO_LINK_CURTO",
                  "btnAPIIntegracaoLinkCurto", "txtNomeApiIntegracaoLinkCurto", "NOME_API_INTEGRACAO_LINK_CURTO"),
        {.name = s("edtLinkBaseCampanhaVenda"), .caption = s("Link Base Campanha Venda"), .field = s("LINK_BASE_CAMPANHA_VENDA")},
        codeField("edtAutoTextoEmailCampanhaVenda", "Auto Texto E-mail", "ID_AUTO_TEXTO_EMAIL_CAMPANHA",
                  "btnAutoTextoEmailCampanhaVenda", "txtNomeAutoTextoEmailCampanha", "NOME_AUTO_TEXTO_EMAIL_CAMPANHA"),
    };
}

std::vector<ControlDecl> paginaHorarioDigitacao(data::DataSource* excecoes)
{
    // The initial and final hours at the top are the company's rule and belong to the parameters
    // row. The grid lists users with hours of their own, read from the passed source through the
    // text columns DESC_HORARIO_INICIAL and DESC_HORARIO_FINAL, not from HORA_INICIAL and
    // HORA_FINAL.
    return {
        checkBox("dbchkAtivaHorario", "Ativar regra de horário para Digitação de Pedidos", "ATIVA_HORARIO_PEDIDOS"),
        {.name = s("edtHoraInicial"), .caption = s("Hora Inicial"), .field = s("HORA_INICIAL"), .kind = ControlKind::TimeEdit,
         .width = 60},
        {.name = s("edtHoraFinal"), .caption = s("Hora Final"), .field = s("HORA_FINAL"), .kind = ControlKind::TimeEdit,
         .width = 60},
        {.name = s("gbExcecoesHorario"), .caption = s("Exceções"), .kind = ControlKind::GroupBox},
        button("btnAdicionarHorarioPedido", "Inclui Exceção", "gbExcecoesHorario", false, "Inclui Exceção"),
        button("btnExcluirHorarioPedido", "Exclui Exceção", "gbExcecoesHorario", true, "Exclui Exceção"),
        button("btnAtualizaHorarioPedido", "Altera Item", "gbExcecoesHorario", true, "Altera Item"),
        grade("grdExcecoesUsuarioPedidos", {s("Usuário"), s("Hora Inicial"), s("Hora Final")},
              {kUsuario, s("DESC_HORARIO_INICIAL"), s("DESC_HORARIO_FINAL")}, excecoes, "gbExcecoesHorario"),
    };
}

std::vector<ControlDecl> paginaFechamentoPedido()
{
    // Two unrelated switches, each in a group box with the field that goes with it. The last
    // argument of codeField puts the e-mail text inside the first box; its lookup is the final row
    // of codigos().
    return {
        {.name = s("gbNotificacaoLiberacaoPreco"), .caption = s("Notificação Liberação de Preço"), .kind = ControlKind::GroupBox},
        checkBox("ckbUtilizaNotificacaoLiberacaoPreco", "Utiliza notificação de Agente de Vendas na Liberação de Preço Pedido",
                 "UTILIZA_NOTIFICACAO_LIB_PRECO", "gbNotificacaoLiberacaoPreco"),
        codeField("edtAutoTextoLiberacaoPreco", "Auto Texto E-mail", "ID_AUTO_TEXTO_LIBERACAO_PRECO",
                  "btnAutoTextoLiberacaoPreco", "txtDescAutoTextoLibPreco", "DESC_AUTO_TEXTO_LIB_PRECO",
                  "gbNotificacaoLiberacaoPreco"),
        {.name = s("gbContaCorrenteFlex"), .caption = s("Conta Corrente Flex"), .kind = ControlKind::GroupBox},
        checkBox("ckbContaCorrenteFlexUtiliza", "Utiliza Conta Corrente Flex", "CONTA_CORRENTE_FLEX_UTILIZA",
                 "gbContaCorrenteFlex"),
        {.name = s("edtContaCorrenteFlexInicio"), .caption = s("Data Início"), .field = s("CONTA_CORRENTE_FLEX_INICIO"),
         .width = 90, .group = s("gbContaCorrenteFlex")},
    };
}

std::vector<ControlDecl> paginaFormaExpedicao(data::DataSource* usuarios)
{
    // The switch belongs to the parameters row, while the users who are still allowed to change
    // the shipping form come from the passed child list. Editing that grid's list is therefore
    // separate from storing the switch.
    return {
        checkBox("dbchk_bloqueia_formaexpedicao", "Bloqueia alteração da Forma Expedição", "BLOQUEIA_FORMA_EXPEDICAO"),
        {.name = s("gbUsuariosFormaExpedicao"), .caption = s("Usuários permitidos"), .kind = ControlKind::GroupBox},
        button("btn_adicionarUsuarioExpedicao", "Incluir", "gbUsuariosFormaExpedicao", false, "Incluir usuário"),
        button("btn_ExcluirUsuarioExpedicao", "Excluir", "gbUsuariosFormaExpedicao", true, "Excluir usuário"),
        grade("grdUsuarioFormaExpedicao", {s("Usuário")}, {kUsuario}, usuarios, "gbUsuariosFormaExpedicao"),
    };
}

// ---------------------------------------------------------------- code fields

namespace {

const QString kPesquisaApi = s("SELECT I.ID_INTEGRACAO_API \"Código\"       ,I.NOME              \"Descrição\"   FROM "
                               "ZEBLO_MAT.INTEGRACAO_API I   ORDER BY I.NOME ASC ");
// Offers only texts of notification process 7. autoTexto() repeats this condition for the check of
// a code, so both places have to change together.
const QString kPesquisaAutoTexto = s("SELECT AT.ID_AUTO_TEXTO \"Código\"        ,AT.NOME \"Nome\"    FROM ZEBLO.AUTO_TEXTO AT    "
                                     "WHERE AT.ID_PROCESSO_NOTIFICACAO = 7  ORDER BY AT.NOME ASC ");

// Builds the lookup of an integration API. The callers vary only the control names, the two
// columns and the message, so the search and the table stay the same for each API field.
CodeLookupDecl api(const char* edit, const char* button, const char* column, const char* description, const char* message)
{
    CodeLookupDecl d;
    d.edit = s(edit);
    d.button = s(button);
    d.codeColumn = s(column);
    d.searchSql = kPesquisaApi;
    d.defaultOperator = 2;
    d.defaultColumn = 1;
    d.buttonChecksEnabled = true;
    d.table = s("ZEBLO_MAT.INTEGRACAO_API");
    d.keyColumn = s("ID_INTEGRACAO_API");
    // Each pair runs from the column read in the lookup table to the column that receives it: NOME
    // goes to, for instance, NOME_API_INTEGRACAO_SMS.
    d.describe = {{s("NOME"), s(description)}};
    d.variant = LookupVariant::V;
    d.message = s(message);
    d.messageKind = MessageKind::Warning;
    // The cleared column is the one that describe fills. Without this, a code that is not found
    // could keep the name of the previous one beside it.
    d.clearOnFailure = {s(description)};
    return d;
}

// Builds the lookup of an automatic text, in the same way as api() but with an extra condition and
// one message shared by all its callers.
CodeLookupDecl autoTexto(const char* edit, const char* button, const char* column, const char* description)
{
    CodeLookupDecl d;
    d.edit = s(edit);
    d.button = s(button);
    d.codeColumn = s(column);
    d.searchSql = kPesquisaAutoTexto;
    d.defaultOperator = 2;
    d.defaultColumn = 1;
    d.buttonChecksEnabled = true;
    d.table = s("ZEBLO.AUTO_TEXTO");
    d.keyColumn = s("ID_AUTO_TEXTO");
    d.describe = {{s("NOME"), s(description)}};
    // Must agree with the filter in kPesquisaAutoTexto. If they differed, the search could offer a
    // text that this condition then rejects, or a typed code could be accepted that the search
    // never shows.
    d.extraCondition = s("ID_PROCESSO_NOTIFICACAO = 7");
    d.variant = LookupVariant::V;
    d.message = s("Auto Texto não localizado. Por favor verifique.");
    d.messageKind = MessageKind::Warning;
    d.clearOnFailure = {s(description)};
    return d;
}

} // namespace

// Returns one lookup for each code field declared above, seven in all. A new code field needs an
// entry both in its page's list and here, with the same edit, button, code column and description
// column.
std::vector<CodeLookupDecl> codigos()
{
    std::vector<CodeLookupDecl> rows;
    {
        // This entry and the next use variant D0 and set no message, no clearOnFailure and no
        // buttonChecksEnabled, which keep their defaults. They are therefore written out here and
        // do not go through api() or autoTexto().
        CodeLookupDecl d;
        d.edit = s("edt_EspecieCobranca");
        d.button = s("B_EspecieCobranca");
        d.codeColumn = s("ID_ESPECIE_COBRANCA_PADRAO");
        d.searchSql = s("SELECT /*PRG#4512*/ ID_ESPECIE_COBRANCA \"Espécie Cobrança\", descricao \"Descrição\" FROM "
                        "ZEBLO_FIN.ESPECIE_COBRANCA ");
        d.defaultOperator = 2;
        d.defaultColumn = 1;
        d.table = s("ZEBLO_FIN.ESPECIE_COBRANCA");
        d.keyColumn = s("ID_ESPECIE_COBRANCA");
        d.describe = {{s("DESCRICAO"), s("DESC_ESPECIE_COBRANCA_PADRAO")}};
        d.variant = LookupVariant::D0;
        rows.push_back(d);
    }
    {
        // The search text and the table name the same Oracle table in different case, which is
        // harmless because unquoted names are not case-sensitive there.
        CodeLookupDecl d;
        d.edit = s("DBEdit20");
        d.button = s("b_indice_taxa");
        d.codeColumn = s("CODIGO_INDICE_TAXA_CUSTO");
        d.searchSql = s("SELECT /*PRG#4512*/ codigo_indice \"Código\", descricao \"Descrição\" FROM zeblo_fin.indice ");
        d.defaultOperator = 2;
        d.defaultColumn = 1;
        d.table = s("ZEBLO_FIN.INDICE");
        d.keyColumn = s("CODIGO_INDICE");
        d.describe = {{s("DESCRICAO"), s("DESCRICAO_INDICE_TAXA_CUSTO")}};
        d.variant = LookupVariant::D0;
        rows.push_back(d);
    }
    rows.push_back(api("edtAPIIntegracaoSMS", "btnAPIIntegracaoSMS", "ID_API_INTEGRACAO_SMS", "NOME_API_INTEGRACAO_SMS",
                       "API SMS não localizada. Por favor verifique."));
    rows.push_back(autoTexto("edtAutoTextoSMS", "btnAutoTextoSMS", "ID_AUTO_TEXTO_SMS", "NOME_AUTO_TEXTO_SMS"));
    rows.push_back(api("edtAPIIntegracaoLinkCurto", "btnAPIIntegracaoLinkCurto", "ID_API_INTEGRACAO_LINK_CURTO",
                       "NOME_API_INTEGRACAO_LINK_CURTO", "API Encurtador de Link não localizada. Por favor verifique."));
    rows.push_back(autoTexto("edtAutoTextoEmailCampanhaVenda", "btnAutoTextoEmailCampanhaVenda",
                             "ID_AUTO_TEXTO_EMAIL_CAMPANHA", "NOME_AUTO_TEXTO_EMAIL_CAMPANHA"));
    rows.push_back(autoTexto("edtAutoTextoLiberacaoPreco", "btnAutoTextoLiberacaoPreco", "ID_AUTO_TEXTO_LIBERACAO_PRECO",
                             "DESC_AUTO_TEXTO_LIB_PRECO"));
    return rows;
}

// ---------------------------------------------------------------- child lists' texts

QStringList sqlTabelaHorarios()
{
    // One column list serves all three branches below, because UNION needs the same number and
    // types of columns in each; a column added here reaches them all. The hours are stored as
    // numbers, so the DESC_ columns give a readable text of five characters. DIA_SEMANA runs from
    // 1 for Sunday to 7 for Saturday.
    const QString colunas = s(
        "SELECT DISTINCT P.ID_PARAMETROS_DT_ENTREGA_PED, P.CODIGO_EMPRESA, P.DIA_SEMANA, P.ATE_HORARIO, P.ATE_NUMERO_DIAS,"
        " P.APOS_HORARIO, P.APOS_NUMERO_DIAS, P.SEQUENCIAL_REGIAO_VENDA, P.SEQUENCIAL_LINHA,"
        " SUBSTR(ZEBLO.CONVERTE_NUMERO_EM_HORAS(P.ATE_HORARIO), 1, 5) DESC_ATE_HORARIO,"
        " SUBSTR(ZEBLO.CONVERTE_NUMERO_EM_HORAS(P.APOS_HORARIO), 1, 5) DESC_APOS_HORARIO,"
        " DECODE(P.DIA_SEMANA, 1, 'Domingo', 2, 'Segunda-Feira', 3, 'Terça-Feira', 4, 'Quarta-Feira', 5, 'Quinta-Feira',"
        " 6, 'Sexta-Feira', 7, 'Sábado') DESCRICAO_SEMANA");
    return {
        colunas,
        s("  FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P"),
        s(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        s("   AND P.SEQUENCIAL_REGIAO_VENDA IS NULL"),
        s("   AND P.SEQUENCIAL_LINHA IS NULL"),
        s("   AND :SEQUENCIAL_LINHA = 0"),
        s("   AND :SEQUENCIAL_REGIAO_VENDA = 0"),
        s(" UNION"),
        colunas,
        s("  FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P, ZEBLO_FIN.REGIAO_VENDA RV"),
        s(" WHERE RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA"),
        s("   AND P.SEQUENCIAL_LINHA IS NULL"),
        s("   AND P.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA"),
        s("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        s(" UNION"),
        colunas,
        s("  FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P, ZEBLO_VEN.LINHA L"),
        s(" WHERE L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA"),
        s("   AND P.SEQUENCIAL_REGIAO_VENDA IS NULL"),
        s("   AND P.SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA"),
        s("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        s(" ORDER BY DIA_SEMANA"),
    };
}

// Gives the rows of the tab strip: the general tab, then one tab for each region or line that has
// weekday rows in the company.
QStringList sqlDescricaoAbas()
{
    // "Geral" comes from DUAL, so it is returned even for a company without any rows, and its
    // index 0 sorts it ahead of the others, which count from 1. DISTINCT sits in an inner query
    // because ROW_NUMBER is computed before a DISTINCT of the same level: the seven weekday rows
    // of one region would otherwise get seven numbers and become seven tabs. The key in the
    // ordering settles the sequence of equal names.
    return {
        s("SELECT 0 INDICE, 0 SEQUENCIAL, 'Geral' DESCRICAO FROM DUAL"),
        s(" UNION ALL"),
        s("SELECT ROW_NUMBER() OVER (ORDER BY R.NOME, R.SEQUENCIAL_REGIAO_VENDA) INDICE,"),
        s("       R.SEQUENCIAL_REGIAO_VENDA SEQUENCIAL, R.NOME DESCRICAO"),
        s("  FROM (SELECT DISTINCT RV.SEQUENCIAL_REGIAO_VENDA, RV.NOME"),
        s("          FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P, ZEBLO_FIN.REGIAO_VENDA RV"),
        s("         WHERE RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA"),
        s("           AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA) R"),
        s(" UNION ALL"),
        s("SELECT ROW_NUMBER() OVER (ORDER BY X.DESCRICAO, X.SEQUENCIAL_LINHA) INDICE,"),
        s("       X.SEQUENCIAL_LINHA SEQUENCIAL, X.DESCRICAO DESCRICAO"),
        s("  FROM (SELECT DISTINCT L.SEQUENCIAL_LINHA, L.DESCRICAO"),
        s("          FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P, ZEBLO_VEN.LINHA L"),
        s("         WHERE L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA"),
        s("           AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA) X"),
        s(" ORDER BY 1"),
    };
}

// Q_InserirDataEntregaGeral: the general weekday table of a company that has no row without a
// region yet.
QStringList sqlInserirDataEntregaGeral()
{
    // The FOR loop serves as an IF: its query on DUAL yields one row when NOT EXISTS holds and
    // none otherwise, so the inserts run once or not at all. Running the block again therefore
    // does not add a second general table.
    QStringList sql{
        s("BEGIN"),
        s("  FOR R IN (SELECT 1 NOVA FROM DUAL"),
        s("             WHERE NOT EXISTS (SELECT 1 FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P"),
        s("                                WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        s("                                  AND P.SEQUENCIAL_REGIAO_VENDA IS NULL)) LOOP"),
    };
    // Writes one INSERT for each weekday into the text, all inside the loop of the block, so the
    // seven rows are created together.
    for (int dia = 1; dia <= 7; ++dia) {
        const bool sabado = dia == 7;
        // arg() fills the lowest-numbered marker at each call, and both places of %2 at once, so
        // the two hours are always equal. Day 2 gives 2, 17/24, 1, 17/24, 2 and day 7 gives 7,
        // 11/24, 2, 11/24, 3. Hours are fractions of a day, and Oracle's division keeps the
        // fraction: 17/24 is about 0.708, that is 17:00. Region and line are not listed and stay
        // NULL, which marks the row as general.
        sql << s("    INSERT INTO ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED (ID_PARAMETROS_DT_ENTREGA_PED, CODIGO_EMPRESA, DIA_SEMANA,"
                 " ATE_HORARIO, ATE_NUMERO_DIAS, APOS_HORARIO, APOS_NUMERO_DIAS)")
            << s("    VALUES (ZEBLO_VEN.SQ_PARAMETROS_DT_ENTREGA_PED.NEXTVAL, :CODIGO_EMPRESA, %1, %2/24, %3, %2/24, %4);")
                   .arg(dia)
                   .arg(sabado ? 11 : 17)
                   .arg(sabado ? 2 : 1)
                   .arg(sabado ? 3 : 2);
    }
    // The COMMIT stands after the loop and runs even when nothing was inserted. It ends the
    // session's whole transaction, so changes pending on the same connection are committed too.
    sql << s("  END LOOP;") << s("  COMMIT;") << s("END;");
    return sql;
}

// Q_InserirExcecaoDataEntrega: the company's general rows copied for a region or a line.
QStringList sqlInserirExcecaoDataEntrega()
{
    return {
        s("BEGIN"),
        s("  FOR R IN (SELECT P.DIA_SEMANA, P.ATE_HORARIO, P.ATE_NUMERO_DIAS, P.APOS_HORARIO, P.APOS_NUMERO_DIAS"),
        s("              FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P"),
        s("             WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        s("               AND P.SEQUENCIAL_REGIAO_VENDA IS NULL"),
        s("               AND P.SEQUENCIAL_LINHA IS NULL"),
        s("             ORDER BY P.DIA_SEMANA) LOOP"),
        s("    INSERT INTO ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED (ID_PARAMETROS_DT_ENTREGA_PED, CODIGO_EMPRESA, DIA_SEMANA,"
          " ATE_HORARIO, ATE_NUMERO_DIAS, APOS_HORARIO, APOS_NUMERO_DIAS, SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_LINHA)"),
        s("    VALUES (ZEBLO_VEN.SQ_PARAMETROS_DT_ENTREGA_PED.NEXTVAL, :CODIGO_EMPRESA, R.DIA_SEMANA, R.ATE_HORARIO,"
          " R.ATE_NUMERO_DIAS, R.APOS_HORARIO, R.APOS_NUMERO_DIAS,"
          " DECODE(:SEQUENCIAL_REGIAO_VENDA, 0, NULL, :SEQUENCIAL_REGIAO_VENDA),"
          " DECODE(:SEQUENCIAL_LINHA, 0, NULL, :SEQUENCIAL_LINHA));"),
        s("  END LOOP;"),
        s("  COMMIT;"),
        s("END;"),
    };
}

} // namespace parametros::editor::pedido
