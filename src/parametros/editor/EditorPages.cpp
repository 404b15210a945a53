/*
 * Declares the editor's tree of page controls and pages as one flat table. A row points to its
 * parent by name, so the tree is read by looking names up rather than by nesting. Two small
 * builders turn literals into rows, and one accessor builds the table at its first call and then
 * hands the same table to later callers. The order of rows carries meaning: a parent stands above
 * its children, and the pages of one control stand in the order of their tabs.
 */
#include "parametros/editor/EditorPages.h"

namespace parametros::editor {

namespace {

// Makes the row of a page control. Its caption is left empty because the tabs, not the control,
// carry text. The braces fill PageDecl by position (kind, name, caption, parent), so a field put
// in the middle of that struct would shift the values here and in page().
PageDecl control(const char* name, const char* parent)
{
    // An empty parent literal becomes an empty QString, which is how the outermost control says
    // that it sits on the form itself.
    return {PageDecl::Control, QString::fromUtf8(name), {}, QString::fromUtf8(parent)};
}

// Makes the row of a page. The arguments stand in the order name, caption, parent, and all three
// are plain literals, so swapping two of them compiles and shows up only as a wrong tab or a
// parent that cannot be found.
PageDecl page(const char* name, const char* caption, const char* parent)
{
    // Captions hold accented letters, such as "Expedição", so their bytes are decoded as UTF-8; a
    // Latin-1 reading would turn each accented letter into two characters.
    return {PageDecl::Page, QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(parent)};
}

} // namespace

// Returns a reference to a table that lives until the program ends. Callers can keep pointers to
// its rows, because the vector is const and is not resized after it is built.
const std::vector<PageDecl>& editorPages()
{
    // Names are the keys of the tree and must stay unique, whereas captions repeat: "Geral" stands
    // under four different controls and "Frete" at two levels. As an example of a path, tsRavex2
    // leads to pgcLayoutIntegracao, TabSheet4, PageControl8, tabRoteirizacao and PageControl1,
    // whose empty parent ends the climb. One page may hold two controls, as tsFrete does with
    // PageControl2 and PageControl10. A new row goes below its parent's row.
    static const std::vector<PageDecl> pages{
        control("PageControl1", ""),
        page("tsParametrosGerais", "Parâmetros Gerais", "PageControl1"),
        page("tsEstoque", "Estoque", "PageControl1"),
        page("TabSheet7", "Pedido", "PageControl1"),
        page("tsFaturamento", "Faturamento", "PageControl1"),
        page("tsFrete", "Frete", "PageControl1"),
        page("tsExpedicao", "Expedição", "PageControl1"),
        page("tsRecepcaoProdutos", "Recepção de Produtos", "PageControl1"),
        page("tsICMS", "ICMS", "PageControl1"),
        page("tsCreditoCobranca", "Crédito e Cobrança", "PageControl1"),
        page("TabSheet10", "Certificado Inspeção Sanitária", "PageControl1"),
        page("TabSheet24", "Devolução Nota de Saída", "PageControl1"),
        page("tabRoteirizacao", "Integração", "PageControl1"),

        // "Parâmetros Gerais"
        control("PGC_Bottom", "tsParametrosGerais"),
        page("tsTransferencia", "Transferência", "PGC_Bottom"),
        page("tsPreCadastroCliente", "Pré-Cadastro de Cliente", "PGC_Bottom"),
        page("tsPermissoesGerais", "Permissões", "PGC_Bottom"),

        // "Pedido"
        control("pgPedidos", "TabSheet7"),
        page("tsPedidoWeb", "Pedido WEB", "pgPedidos"),
        page("tsTabelaPreco", "Tabela de Preço", "pgPedidos"),
        page("tsCustoProduto", "Custo Produto", "pgPedidos"),
        page("tsSintegra", "Sintegra", "pgPedidos"),
        page("tsCancelamentoPedido", "Cancelamento Pedido", "pgPedidos"),
        page("tsDataEntrega", "Data Entrega", "pgPedidos"),
        page("tsCampanhaVenda", "Campanha Venda", "pgPedidos"),
        page("tsHorarioDigitacao", "Horário Digitação", "pgPedidos"),
        page("tsFechamentoPedido", "Fechamento Pedido", "pgPedidos"),
        page("tsFormaExpedicao", "Forma Expedição", "pgPedidos"),
        control("pgTabelaPreco", "tsTabelaPreco"),
        page("tsTabelaPrecoGeral", "Geral", "pgTabelaPreco"),
        page("tsAtualizacaoTabelaFilha", "Atualização Tabela Filha", "pgTabelaPreco"),
        control("pgDataEntregaExcecoes", "tsDataEntrega"),
        page("tsValidarDataEntrega", "Validar Data Entrega no Pedido", "pgDataEntregaExcecoes"),
        page("tsExcecoesDataEntrega", "Exceções", "pgDataEntregaExcecoes"),

        // "Faturamento"
        control("PageControl4", "tsFaturamento"),
        page("tsEspecieSerie", "Espécie / Série Notas Fiscais", "PageControl4"),
        page("tsCancelamentoNota", "Cancelamento Nota", "PageControl4"),
        page("tsArquivoExpedicao", "Arquivo Expedição", "PageControl4"),
        page("tsNotaFiscalEletronica", "Nota Fiscal Eletrônica", "PageControl4"),
        page("tsFundeinfra", " Fundeinfra ", "PageControl4"),
        page("tsImportacaoNotaSaida", "Importação Nota Saída (Genérica)", "PageControl4"),
        page("tsDadosAdicionaisDanfe", "Dados Adicionais Danfe", "PageControl4"),
        page("tsVolumeProduto", "Volume por Produto", "PageControl4"),
        page("tsObservacoesNota", "Observações Nota", "PageControl4"),
        page("tsFreteFaturamento", "Frete", "PageControl4"),
        control("PageControl5", "tsNotaFiscalEletronica"),
        page("tsNFeGeral", "Geral", "PageControl5"),
        page("tsAutorizacaoContingencia", "Autorização Pedido Contingência", "PageControl5"),
        page("tsAutorizacaoDownloadXML", "Autorização Download XML", "PageControl5"),
        control("PageControl9", "tsFreteFaturamento"),
        page("tsFreteFaturamentoGeral", "Geral", "PageControl9"),
        page("tsModalidadeFrete", "Modalidade", "PageControl9"),

        // "Frete"
        control("PageControl2", "tsFrete"),
        page("tsEntradasCTRC", "Entradas - CTRC", "PageControl2"),
        page("tsSaidasCTRC", "Saídas - CTRC", "PageControl2"),
        page("tsObservacaoFrete", "Observação", "PageControl2"),
        page("tsCTe", "CT-e", "PageControl2"),
        control("PageControl6", "tsEntradasCTRC"),
        page("tsTitulosPagar", "Títulos a Pagar", "PageControl6"),
        page("tsNotasEntrada", "Notas de Entrada", "PageControl6"),
        control("PageControl3", "tsSaidasCTRC"),
        page("tsTituloReceber", "Título a Receber", "PageControl3"),
        page("tsNotasSaida", "Notas de Saída", "PageControl3"),
        control("PageControl10", "tsFrete"),
        page("tsNaturezaOperacaoCTRC", "Natureza Operação - CTRC", "PageControl10"),
        page("tsNaturezaOperacaoNotaEntrada", "Natureza Operação - Nota de Entrada", "PageControl10"),
        page("tsFechamentoFreteVenda", "Fechamento Frete de Venda", "PageControl10"),

        // "Recepção de Produtos"
        control("PageControl7", "tsRecepcaoProdutos"),
        page("tsRecepcaoGeral", "Geral", "PageControl7"),
        page("tsDevolucaoEntradaFisica", "Devolução Entrada Física", "PageControl7"),
        page("tsPermissoesRecepcao", "Permissões", "PageControl7"),

        // "Crédito e Cobrança"
        control("pgCreditoCobranca", "tsCreditoCobranca"),
        page("tsBloqueioDesbloqueio", "Bloqueio / Desbloqueio Cliente", "pgCreditoCobranca"),
        page("tsMaiorAcumulo", "Maior Acúmulo (CISP) / Maior Exposição Cliente", "pgCreditoCobranca"),
        page("tsAnaliseCredito", "Análise Crédito", "pgCreditoCobranca"),
        page("tsAcompanhamentoCobranca", "Acompanhamento de Cobrança", "pgCreditoCobranca"),
        page("tsLembreteVencimento", "Lembrete Vencimento", "pgCreditoCobranca"),

        // "Integração"
        control("PageControl8", "tabRoteirizacao"),
        page("tsSistemaRoteirizacao", "Sistema de Roteirização", "PageControl8"),
        page("TabSheet4", "Sistema Monitoramento", "PageControl8"),
        page("tsSafeTrace", "Safe Trace - Garantia Procedência", "PageControl8"),
        page("tsJCOM", "JCOM", "PageControl8"),
        page("TabSheetIntegracaoPreCadastro", "Integração Pré Cadastro Cliente", "PageControl8"),
        page("tabMultiCTe", "Multi CTe", "PageControl8"),
        control("pgcLayoutIntegracao", "TabSheet4"),
        page("tsRavex1", "Ravex 1.0", "pgcLayoutIntegracao"),
        page("tsPathFind", "PathFind", "pgcLayoutIntegracao"),
        page("tsTrafegus", "Trafegus", "pgcLayoutIntegracao"),
        page("tsRavex2", "Ravex 2.0", "pgcLayoutIntegracao"),
    };
    // The static above is initialized once, even when two threads make the first call together, so
    // no lock is needed here.
    return pages;
}

} // namespace parametros::editor
