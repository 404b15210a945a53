/*
 * Builds and runs the invoicing tab: a property grid over the company's parameter row, and pages
 * for species and series, cancellation, e-mail, import of outgoing invoices, DANFE texts, volume
 * products and notes. Tables of declarations describe the rows, controls and code searches;
 * constroi turns them into widgets, then binds lookups and handlers to them. Most edits go
 * straight into the columns of the shared row, and the handlers add the rules between columns. Two
 * lists, the stock groups and the volume products, have cached queries of their own that are
 * written at each post. mostra sets the locks for the loaded row, while paginaMudou opens the
 * queries when their page comes up.
 */
#include "parametros/editor/PaginaFaturamento.h"

#include "data/DataSource.h"
#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "framework/TCF_Global_FormXE.h"
#include "module/Helpers.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheHistoricoDadosAdicionais.h"
#include "parametros/editor/PageDecls.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/DBGrid.h"
#include "widgets/DBVerticalGrid.h"
#include "widgets/Edits.h"
#include "widgets/Messages.h"
#include "widgets/Pages.h"

#include <QColor>
#include <QDate>
#include <QHeaderView>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace parametros::editor {

namespace {

using widgets::ControlDecl;
using widgets::ControlKind;
using widgets::VGridEditorRow;

const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");
// Names the tick column in three places that must agree: the select of Q_GeraSaidaEstoque, column
// 0 of cxGrid1 and the loop of marcaGrupos.
const QString kBaixaEstoque = QStringLiteral("BAIXA_ESTOQUE_IMPORTACAO_NOTA");
// The flag that puts a product in the volume list: 1 is listed, 0 is not. Adding and removing a
// product just rewrite this flag on the product's own record; no record is inserted or deleted.
const QString kAssumeVolume = QStringLiteral("ASSUME_VOLUME_NOTA");
// Compared with the key that the OnKeyDown handlers receive: 114 is F3 as a Windows virtual key
// code, which differs from Qt::Key_F3.
constexpr int kF3 = 114;
// "Observação Corpo Nota" holds at most this many characters.
constexpr int kObservacaoCorpoNotaMaximo = 400;

using namespace decl;

// Turns a column into the designed name of its row: "TIPO_CARGA" gives
// "DBVerticalGrid_FaturamentoTIPO_CARGA". constroiGrade names the rows with it and linha finds
// them with it, so both sides have to keep using this one function. Category rows carry full names
// in their declaration and do not pass through here.
QString nomeLinha(const char* coluna)
{
    return QStringLiteral("DBVerticalGrid_Faturamento") + s(coluna);
}

// ---------------------------------------------------------------- the property grid

enum class Editor {
    Switch,    // "Sim"/"Não", stores 1/0
    Choice,    // one of the items, each storing its value
    Spin,      // a whole number; `minimo` refuses less than 0
    Date,
    Currency,  // `minimo` refuses less than 0
    Time,
    // Built as an empty combo by constroiGrade. carregaListas fills it, so a row of this kind also
    // needs a query and a call there.
    List,      // a lookup list filled from a query when the tab is shown
    // constroiGrade just shows the button. What it searches, and how typed text is checked, is
    // wired by name in ligaHandlers.
    Button,    // text with a search button
};

// One row of the property grid. The fields after editor have defaults, so a declaration stops at
// the last one it needs; those skipped in between are written as {} or nullptr.
struct LinhaDecl {
    const char* coluna;  // the column, and the row's designed name after "DBVerticalGrid_Faturamento"
    const char* caption;
    Editor editor;
    // Read for Choice alone, in parallel with values: items[i] is the text shown and values[i]
    // what the column stores, as "Manual" stores M. Both lists need the same length and order.
    QStringList items{};
    QStringList values{};
    // Given as the bare column, not as the full row name. constroiGrade looks the parent up in the
    // grid while it adds the sub-row, so the switch has to be declared above its sub-rows.
    const char* pai = nullptr;  // the switch of a sub-row
    // Taken into account for Spin and Currency, the two editors that get a number check; setting
    // it on another kind changes nothing.
    bool minimo = false;
    const char* formato = nullptr;  // the shown value's format (the field's own otherwise)
};

// A heading of the grid with its rows, in the order shown. nome is the complete row name, because
// paginaMudou finds the categories by it to expand them.
struct CategoriaDecl {
    const char* nome;
    const char* caption;
    std::vector<LinhaDecl> linhas;
};

// The whole grid as data. A new setting of an existing kind needs one line here and its column in
// the row; it needs code only if it locks other rows, searches or fills a list. The column becomes
// part of the row's name, so renaming one also means changing the calls of linha and campo that
// use it.
std::vector<CategoriaDecl> grade()
{
    // Shortens the commonest declaration, a switch. A third argument makes it a sub-row:
    // NAO_UTILIZA_CONTA_ESPECPADRAO hangs under UTILIZA_FATURAMENTO_COTA this way.
    const auto sw = [](const char* coluna, const char* caption, const char* pai = nullptr) {
        return LinhaDecl{coluna, caption, Editor::Switch, {}, {}, pai};
    };
    // The order here is the order on screen, and it also settles which parents exist when a
    // sub-row is added. The four sub-rows stand directly below their switches, and the handlers in
    // ligaHandlers lock them when the switch goes off.
    return {
        {"DBVerticalGrid_FaturamentoCategoryRow1", "Parâmetros Faturamento",
         {
             {"DISTRIBUICAO_MARCHANT", "Distribuição de Marchant", Editor::Choice,
              {s("Antes da Expedição"), s("Depois da Expedição"), s("Manual")}, {s("A"), s("D"), s("M")}},
             {"DEVOLUCAO_MERCADORIA", "Devolução Mercadoria", Editor::Choice, {s("Pedido"), s("Nota Saída")},
              {s("P"), s("N")}},
             // Each choice stores its own value: 1 prints the outgoing, 2 the incoming
             // invoices, 3 both (the value rows stored before kept).
             {"IMPRIME_TIPO_NOTA", "ImprimeTipo Nota", Editor::Choice,
              {s("Branco"), s("Saída"), s("Entrada"), s("Ambas")}, {s("0"), s("1"), s("2"), s("3")}},
             sw("VENCIMENTO_TITULO_DATA_ENTREGA", "Calcular Vencimento Titulo pela Data Entrega do Pedido Venda"),
             sw("IMPORTA_PESOS_PEDIDO", "Importa Pesos do Pedido no Fechamento de Romaneios sem Leitor"),
             sw("UTILIZA_PAUTA_TRANSFERENCIA",
                "Faturar Pedido de Categ.  dos Tipos Transf. e  Outras Operações pela Pauta Fiscal"),
             sw("ATUALIZA_CUSTO_PEDIDO_FATURADO", "Atualizar Custo do Pedido à partir do Custo Médio"),
             sw("ATUALIZA_TOTAIS_NOTA_FISCAL", "Atualiza os Totais na Nota Fiscal de Saída"),
             sw("TRAVAR_FAT_VALOR_DIVERGENTE", "Travar Faturamento com Valores Divergentes"),
             sw("IMP_RASTREAB_COMPROV_ENTREGA", "Imprimir Inf. Rastreabilidade no Comprovante de Entrega"),
             sw("IMPRIME_CANHOTO_PENDENTE_FAT", "Imprimir Relação de Canhotos Pendentes por Cliente"),
             {"CANHOTO_PENDENTE_DIAS", "Com quantos dias ", Editor::Spin, {}, {}, "IMPRIME_CANHOTO_PENDENTE_FAT", true},
             sw("ATIVAR_CONTROLE_DT_FATURAMENTO", "Ativar Controle Data Faturamento e validar Notas"),
             {"DATA_INICIO_CONTROLE_FAT", "A partir da data", Editor::Date, {}, {}, "ATIVAR_CONTROLE_DT_FATURAMENTO"},
             sw("EXIBIR_PEDIDO_NOTA_AVULSA", "Informar Pedido na Nota Avulsa"),
             sw("IMPRIME_IPI_NOTA", "Imprime IPI Nota"),
             sw("UTILIZA_FATURAMENTO_COTA", "Utiliza Faturamento por Cota"),
             sw("NAO_UTILIZA_CONTA_ESPECPADRAO", "NÃO utilizar cota para Espécie Cobrança preferencial do cliente",
                "UTILIZA_FATURAMENTO_COTA"),
             sw("COTA_FATURAMENTO_ATE", "Limitar Cota de Faturamento até"),
             {"COTA_QUANTIDADE_DIAS", "A partir de quantos dias:  ", Editor::Spin, {}, {}, "COTA_FATURAMENTO_ATE", true},
             sw("UTILIZA_PESO_BRUTO", "Imprime Peso Bruto"),
             sw("INF_NUMERO_LOTE_PRODUTO", "Informar Número do Lote de Produto"),
             sw("IMPRIME_RECIBO_PGTO_ENTREGA", "Imprime Recibo de Pgto no Comprovante de Entrega"),
             sw("UTILIZA_SELO_FISCAL", "Utiliza Selo Fiscal"),
             sw("PESQUISA_AUTOMATICA_ROMANEIO", "Pesquisa automática de Romaneio no Faturamento"),
             {"DESCRICAO_TERMO_COMPROMISSO", "Termo Compromisso", Editor::Button},
             {"CODIGO_ESPECIE_MEIA_NOTA", "Espécie Titulo", Editor::Button},
             {"DESCRICAO_ESPECIE_COBRANCA", "Espécie Cobrança", Editor::Button},
             {"VALOR_PAUTA_FIS", "Valor Pauta FIS", Editor::Currency, {}, {}, nullptr, true, "0.00; ,0.00"},
             {"DATA_EMISSAO_IMPOSTOS", "Data Emissão dos Títulos a Pagar de Impostos por data de", Editor::Choice,
              {s("Faturamento do Romaneio"), s("Emissão da Nota")}, {s("F"), s("N")}},
             {"HORA_INICIO_FATURAMENTO", "Hora Início Faturamento", Editor::Time},
             {"CASA_DECIMAL_PESO_NFE", "Casas Decimais Peso na Nota", Editor::Choice,
              {s("0"), s("1"), s("2"), s("3")}, {s("0"), s("1"), s("2"), s("3")}},
             {"HORA_SAIDA_FATURAMENTO", "Hora de Saída Romaneio", Editor::Choice,
              {s("Gerar automaticamente"), s("SEMPRE Informar manualmente")}, {s("0"), s("1")}},
         }},
        {"DBVerticalGrid_FaturamentoCategoryRow2", "Produto Predominante",
         {
             {"TIPO_CARGA", "Tipo da Carga", Editor::List},
             {"SEQ_PRODUTO_PREDOMINANTE", "Produto Predominante", Editor::List},
             sw("PREENCHER_CEP_AUTOMATICAMENTE", "Preencher CEP Inicial e Final automaticamente"),
         }},
        {"DBVerticalGrid_FaturamentoCategoryRow3", "Fechamento Pedidos Expedição Manual",
         {
             sw("CONSISTE_EXPED_PESO_LIQUIDO", "Ativar Consistência Peso Líquido x Quantidade e Peso Expedido"),
         }},
    };
}

// A whole number typed into a spin row, or a currency value; `minimo` refuses less than 0.
void validaNumero(QString& text, QString& errorText, bool& error, bool inteiro, bool minimo)
{
    // Blank text passes without an error, whatever minimo says, so a number can be removed from
    // its row. The text is only judged here and is not rewritten.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return;
    bool ok = false;
    // A currency is read in the Brazilian form: points are dropped as thousands separators and the
    // comma becomes the decimal point, so "1.234,56" is read as 1234.56. A whole number gets no
    // such treatment, and "1,5" or "1.000" in a spin row fails the conversion.
    const double valor = inteiro ? t.toLongLong(&ok) : QString(t).remove(u'.').replace(u',', u'.').toDouble(&ok);
    // The two checks exclude each other. With minimo set, "abc" reports an invalid value, "-3"
    // reports the lower limit, and 0 is accepted.
    if (!ok) {
        error = true;
        errorText = QStringLiteral("'%1' não é um valor válido").arg(t);
    } else if (minimo && valor < 0) {
        error = true;
        errorText = QStringLiteral("O valor deve ser maior ou igual a 0");
    }
}

// ---------------------------------------------------------------- the pages

ControlDecl edit(const char* name, const char* caption, const char* field, int width, bool sameLine = false)
{
    // A plain edit: kind is left at its default. sameLine puts the control beside the one declared
    // before it, so it depends on the order of the declarations.
    return {.name = s(name), .caption = s(caption), .field = s(field), .width = width, .sameLine = sameLine};
}

ControlDecl button(const char* name, const char* caption, const char* hint, const char* group, bool sameLine)
{
    // group names the panel or group box that holds the button. In the pages below, the container
    // is declared before its buttons.
    return {.name = s(name), .caption = s(caption), .kind = ControlKind::SpeedButton, .hint = s(hint), .group = s(group),
            .sameLine = sameLine};
}

// "Espécie / Série Notas Fiscais": the species and series of each kind of invoice.
std::vector<ControlDecl> paginaEspecieSerie()
{
    // One line of the page: the kind of invoice, and for species and series the control's name
    // with its column.
    struct Documento {
        const char* caption;
        const char* especie;
        const char* colunaEspecie;
        const char* serie;
        const char* colunaSerie;
    };
    // Control names matter beyond this table. ligaHandlers looks up five of the series edits
    // through kSeriesDBEdit11, and DBEdit11Exit looks up "DBEdit11" directly, so a rename has to
    // be made there too.
    const Documento documentos[] = {
        {"Nota Saída", "dbeEspecieNotaSaida", "ESPECIE", "DBEdit11", "SERIE"},
        {"Nota Entrada / Matéria-Prima", "dbeEspecieMateriaPrima", "ESPECIE_MATERIA_PRIMA", "dbeSerieMateriaPrima",
         "SERIE_MATERIA_PRIMA"},
        {"Devolução  Entrada Suprimentos", "dbeEspecieDevolucaoEntrada", "ESPECIE_DEVOLUCAO_ENTRADA",
         "dbeSerieDevolucaoEntrada", "SERIE_DEVOLUCAO_ENTRADA"},
        {"Devolução Saída", "dbeEspecieDevolucaoSaida", "ESPECIE_DEVOLUCAO_SAIDA", "dbeSerieDevolucaoSaida",
         "SERIE_DEVOLUCAO_SAIDA"},
        {"Devolução Entrada  Matéria-Prima", "dbeEspecieDevMateriaPrima", "ESPECIE_DEV_MATERIA_PRIMA",
         "dbeSerieDevMateriaPrima", "SERIE_DEV_MATERIA_PRIMA"},
        {"Nota  Serviço", "dbeEspecieNFSe", "ESPECIE_NFSE", "dbeSerieNFSe", "SERIE_NFSE"},
        {"NF-e Entrada Produtor Rural", "dbeEspecieNFeEntProdutorRural", "ESPECIE_NFE_ENT_PRODUTOR_RURAL",
         "dbeSerieNFeEntProdutorRural", "SERIE_NFE_ENT_PRODUTOR_RURAL"},
        {"NF-e Saída Produtor Rural", "dbeEspecieNFeSaiProdutorRural", "ESPECIE_NFE_SAI_PRODUTOR_RURAL",
         "dbeSerieNFeSaiProdutorRural", "SERIE_NFE_SAI_PRODUTOR_RURAL"},
    };
    std::vector<ControlDecl> decls{
        {.name = s("lblEspecie"), .caption = s("                                          Espécie"), .kind = ControlKind::Label},
        {.name = s("lblSerie"), .caption = s("Série"), .kind = ControlKind::Label, .sameLine = true},
    };
    // The caption goes to the species edit, and the series edit follows on the same line without
    // one. The eight kinds of invoice give 16 edits, and with the two headings and the check box
    // the page has 19 declarations.
    for (const Documento& d : documentos) {
        decls.push_back(edit(d.especie, d.caption, d.colunaEspecie, 60));
        decls.push_back(edit(d.serie, "", d.colunaSerie, 60, true));
    }
    decls.push_back(checkBox("chkControlaNumeracaoNota", "Ativa controle de numeração de notas por espécie e série",
                             "CONTROLA_NUMERACAO_NOTA"));
    return decls;
}

// The series edits that share the exit handler of the outgoing invoice's series.
const char* const kSeriesDBEdit11[] = {"DBEdit11", "dbeSerieMateriaPrima", "dbeSerieDevolucaoEntrada",
                                       "dbeSerieDevolucaoSaida", "dbeSerieNFSe"};

// Four code fields and two check boxes that exclude each other. The first three code fields are
// served by entries of codigos() with the same edit and button names. The destination has no entry
// there: btnDestinoClick and edtDestinoRecepExit handle it, because the row keeps an id besides
// the code.
std::vector<ControlDecl> paginaCancelamentoNota()
{
    return {
        codeField("DBEdit37", "Tipo Baixa", "CODIGO_BAIXA_CANCELAMENTO_NOTA", "SpeedButton22", "txtDescBaixaCancelamentoNota",
                  "DESC_BAIXA_CANCELAMENTO_NOTA"),
        codeField("DBEdit48", "Instrução", "CODIGO_INSTRUCAO_CANCELAMENTO", "SpeedButton25", "txtDescInstrucaoCancelamento",
                  "DESC_INSTRUCAO_CANCELAMENTO"),
        codeField("dbeTipoMovEstoqueEstorno", "Tipo Mov. Estoque Estorno", "TIPO_MOV_ESTOQUE_CANCELAMENTO",
                  "btnPesquisaTipoMovEstoqueEstorno", "txtDescMovCancelamentoEstorno", "Desc_Mov_Cancelamento_Estorno"),
        checkBox("chkExigeRecpFisRetEstCancelamento", "Exige Recepção Física de Retorno do Estoque no Cancelamento",
                 "EXIGE_RECEPCAO_CANCELAMENTO"),
        {.name = s("gbRetornoAutomatico"), .kind = ControlKind::GroupBox},
        checkBox("cxRetornoAutomatico", "Realiza retorno automático do Estoque", "REALIZA_RECEPCAO_AUTO",
                 "gbRetornoAutomatico"),
        codeField("edtDestinoRecep", "Destino Recepção", "CODIGO_DESTINO", "btnDestino", "txtDescDestinoRecep",
                  "DESC_DESTINO_RECEP", "gbRetornoAutomatico"),
    };
}

// A single code field; its search and its check come from the "dbedtAutoTexto" entry of codigos(),
// matched by the names of edit and button.
std::vector<ControlDecl> paginaArquivoExpedicao()
{
    return {
        {.name = s("gbArquivoExpedicaoEmail"), .caption = s("Envia Arquivo da Expedição por E-mail no Faturamento"),
         .kind = ControlKind::GroupBox},
        codeField("dbedtAutoTexto", "Auto Texto", "ID_AUTO_TEXTO_EXPED_FAT_EMAIL", "spbPesquisarAutoTexto",
                  "txtDescAutoTextoExpedFatEmail", "DESC_AUTO_TXT_EXPED_FAT_EMAIL", "gbArquivoExpedicaoEmail"),
    };
}

// Besides fields of the parameter row, this page has a grid with a source of its own, passed in as
// grupos. That source must exist before the page is built, which is why the constructor creates
// it.
std::vector<ControlDecl> paginaImportacaoNotaSaida(data::DataSource* grupos)
{
    // In the grid, items are the headings and values the columns shown under them, in parallel.
    // constroiPaginas and the check box setup address these columns by position, so the tick has
    // to remain the first one.
    return {
        checkBox("DBCheckBox63", "Gerar Saída do Estoque", "GERA_ESTOQUE_IMPORTACAO_NOTA"),
        codeField("DBEdit93", "Almoxarifado", "ALMOXARIFADO_ESTOQUE_NOTA", "SpeedButton42", "txtNomeAlmoxarifadoEstoqueNota",
                  "NOME_ALMOXARIFADO_ESTOQUE_NOTA"),
        codeField("DBEdit94", "Tipo Movimentação", "TIPO_MOVIMENTACAO_IMPORTACAO", "SpeedButton43",
                  "txtDescTipoMovImportacao", "DESCRICAO_TIPO_MOV_IMPORTACAO"),
        {.name = s("pnlSelecaoGrupos"), .kind = ControlKind::Panel},
        button("b_SelecionarTodosEtqOV", "Marcar", "Marcar todas etiquetas da Linha de Produção", "pnlSelecaoGrupos", false),
        button("b_DesmarcarTodosEtqOv", "Desmarcar", "Desmarcar todas etiquetas da Linha de Produção", "pnlSelecaoGrupos", true),
        button("b_InverterSelecaoEtqOV", "Inverter", "Inverter marcação das etiquetas da Linha de Produção",
               "pnlSelecaoGrupos", true),
        {.name = s("cxGrid1"), .kind = ControlKind::Grid,
         .items = {s(" "), s("Famíla"), s("Descrição"), s("Grupo"), s("Descrição")},
         .values = {kBaixaEstoque, s("CODIGO_FAMILIA"), s("NOME_FAMILIA"), s("CODIGO_GRUPO"), s("NOME_GRUPO")},
         .source = grupos},
    };
}

// Both buttons and the memo share a group box. The memo's name is also how ligaHandlers gets at
// F3, which does the same as the substitution button.
std::vector<ControlDecl> paginaDadosAdicionaisDanfe()
{
    return {
        {.name = s("gbDadosAdicionaisDanfe"), .caption = s("Dados Adicionais Danfe"), .kind = ControlKind::GroupBox},
        {.name = s("mmDados"), .field = s("DADOS_ADICIONAIS_DANFE"), .kind = ControlKind::Memo,
         .group = s("gbDadosAdicionaisDanfe")},
        button("bAdicionaVariavelDados", "Campos de Substituição   F3 ",
               "Insere no texto um campo que a nota substitui pelo seu valor", "gbDadosAdicionaisDanfe", false),
        button("b_modificaDanfe", "Histórico", "Versões anteriores dos dados adicionais", "gbDadosAdicionaisDanfe", true),
        checkBox("chkIncluirLinhaDigitavelDanfe", "Incluir Linha Digitável do Boleto (Disponível para Boletos Vortana)",
                 "INCLUIR_LINHA_DIGITAVEL_DANFE"),
        checkBox("chkNaoImprimirInfCompImpostos",
                 "Não incluir resumo de impostos nas informações complementares (ICMS,PIS/COFINS)",
                 "NAO_IMPRIMIR_INF_COMP_IMPOSTOS"),
    };
}

// The grid is read-only because the list changes through its two buttons: they set or clear the
// product's flag and reopen the query.
std::vector<ControlDecl> paginaVolumeProduto(data::DataSource* produtos)
{
    return {
        {.name = s("lblVolumeProduto"), .caption = s("Inclua aqui os produtos que devem assumir a quantidade de volume da Nota Fiscal"),
         .kind = ControlKind::Label},
        {.name = s("pnlBotoesVolume"), .kind = ControlKind::Panel},
        button("btnAdicionaVolume", "Ad&iciona", "Incluir produto", "pnlBotoesVolume", false),
        button("btnExcluirVolume", "Excl&ui", "Excluir produto", "pnlBotoesVolume", true),
        {.name = s("grdVolumeProduto"), .kind = ControlKind::Grid, .items = {s("Código"), s("Descrição")},
         .values = {s("CODIGO_PRODUTO"), s("DESCRICAO")}, .readOnly = true, .source = produtos},
    };
}

// The memo's length is limited in ligaHandlers, which finds it by the name
// "mmObservacaoCorpoNota"; the declaration itself carries no limit.
std::vector<ControlDecl> paginaObservacoesNota()
{
    return {
        {.name = s("dbeObservacaoNotaPauta"), .caption = s("Observação para Notas na Pauta"), .field = s("OBSERVACAO_NOTA_PAUTA")},
        {.name = s("mmObservacaoCorpoNota"), .caption = s("Observação Corpo Nota"), .field = s("OBSERVACAO_CORPO_NOTA"),
         .kind = ControlKind::Memo},
        {.name = s("dbeObservacaoLocalEntrega"), .caption = s("Observação Local de Entrega"),
         .field = s("OBSERVACAO_LOCAL_ENTREGA")},
    };
}

// ---------------------------------------------------------------- code fields

std::vector<CodeLookupDecl> codigos()
{
    std::vector<CodeLookupDecl> rows;
    {
        // The write-off type has no check of its own (the save requires it); its description
        // follows the code, so that the text beside it never names another type.
        CodeLookupDecl d;
        // edit and button repeat the names given to codeField on the page, and the second half of
        // describe repeats the description column named there. The three have to match for the
        // search, the edit and the text beside it to work as one field.
        d.edit = s("DBEdit37");
        d.button = s("SpeedButton22");
        d.codeColumn = s("CODIGO_BAIXA_CANCELAMENTO_NOTA");
        d.searchSql = s("SELECT /*PRG#4512*/ Codigo_Tipo_Baixa \"Código\", Descricao \"Descrição\" FROM Zeblo_Fin.Tipo_Baixa "
                        "WHERE Tipo = 'N' ORDER BY Descricao");
        d.defaultOperator = 2;
        d.defaultColumn = 2;
        d.table = s("ZEBLO_FIN.TIPO_BAIXA");
        d.keyColumn = s("CODIGO_TIPO_BAIXA");
        d.describe = {{s("DESCRICAO"), s("DESC_BAIXA_CANCELAMENTO_NOTA")}};
        d.variant = LookupVariant::D1;
        rows.push_back(d);
    }
    {
        CodeLookupDecl d;
        d.edit = s("DBEdit48");
        d.button = s("SpeedButton25");
        d.codeColumn = s("CODIGO_INSTRUCAO_CANCELAMENTO");
        d.searchSql = s("SELECT /*PRG#4512*/ codigo_instrucao_cobranca \"Código\", descricao \"Descrição\" FROM "
                        "zeblo_fin.instrucao_cobranca where gera_remessa = 1 and tipo_complemento = 'C'");
        d.defaultOperator = 2;
        d.defaultColumn = 2;
        d.table = s("ZEBLO_FIN.INSTRUCAO_COBRANCA");
        d.keyColumn = s("CODIGO_INSTRUCAO_COBRANCA");
        d.describe = {{s("DESCRICAO"), s("DESC_INSTRUCAO_CANCELAMENTO")}};
        // Repeats the two conditions of searchSql, so that a typed instruction is held to the same
        // rule as one chosen from the list. Change both together.
        d.extraCondition = s("tipo_complemento ='C' and gera_remessa = 1");
        d.variant = LookupVariant::D1;
        rows.push_back(d);
    }
    {
        CodeLookupDecl d;
        d.edit = s("dbeTipoMovEstoqueEstorno");
        d.button = s("btnPesquisaTipoMovEstoqueEstorno");
        d.codeColumn = s("TIPO_MOV_ESTOQUE_CANCELAMENTO");
        d.searchSql = s("  SELECT T.CODIGO_TIPO_MOVIMENTACAO \"Código\"         ,T.DESCRICAO \"Descrição\"   FROM "
                        "ZEBLO_MAT.TIPO_MOVIMENTACAO T       ,ZEBLO_MAT.ESPECIE E  WHERE T.CODIGO_ESPECIE = E.CODIGO_ESPECIE  "
                        "  AND T.OPERACAO = 'E'    AND E.INCIDE_VALOR_CUSTO = 0    AND E.SOBREPOR_VALOR_CUSTO = 0 ");
        d.defaultOperator = 2;
        d.defaultColumn = 2;
        d.table = s("ZEBLO_MAT.TIPO_MOVIMENTACAO");
        d.keyColumn = s("CODIGO_TIPO_MOVIMENTACAO");
        d.describe = {{s("descricao"), s("Desc_Mov_Cancelamento_Estorno")}};
        d.variant = LookupVariant::Q;
        // A typed code is checked with the conditions of the search: an entry movement (OPERACAO =
        // 'E') whose species neither affects nor overrides the cost value. The conditions are on
        // ESPECIE, a second table, hence a query instead of an extra condition on one table.
        d.ownQuery = s("SELECT T.CODIGO_TIPO_MOVIMENTACAO, T.DESCRICAO FROM ZEBLO_MAT.TIPO_MOVIMENTACAO T, ZEBLO_MAT.ESPECIE E "
                       "WHERE T.CODIGO_ESPECIE = E.CODIGO_ESPECIE AND T.CODIGO_TIPO_MOVIMENTACAO = :CODIGO_TIPO_MOVIMENTACAO "
                       "AND T.OPERACAO = 'E' AND E.INCIDE_VALOR_CUSTO = 0 AND E.SOBREPOR_VALOR_CUSTO = 0");
        d.message = s("Tipo Mov. Estorno Estoque utilizado não é permitido. Informar Tipo de Movimentação de Entrada e que "
                      "não incida no Custo Médio.");
        rows.push_back(d);
    }
    {
        CodeLookupDecl d;
        d.edit = s("dbedtAutoTexto");
        d.button = s("spbPesquisarAutoTexto");
        d.codeColumn = s("ID_AUTO_TEXTO_EXPED_FAT_EMAIL");
        d.searchSql = s("SELECT AT.ID_AUTO_TEXTO \"Código\", AT.NOME \"Nome\", AT.ASSUNTO \"Assunto\", AT.MENSAGEM \"Mensagem\", "
                        "PN.ID_PROCESSO_NOTIFICACAO \"Id Processo Notificação\", PN.DESCRICAO \"Descrição\" FROM "
                        "ZEBLO.AUTO_TEXTO AT, ZEBLO.PROCESSO_NOTIFICACAO PN WHERE AT.ID_PROCESSO_NOTIFICACAO = "
                        "PN.ID_PROCESSO_NOTIFICACAO(+) AND PN.ID_PROCESSO_NOTIFICACAO = 7");
        d.defaultOperator = 1;
        d.defaultColumn = 2;
        d.describe = {{s("NOME"), s("DESC_AUTO_TXT_EXPED_FAT_EMAIL")}};
        d.variant = LookupVariant::Q;
        // Process 7 is written in three places, the search, the parameter below and the message,
        // and they have to stay the same. The joins are written as outer joins, but the condition
        // on PN's id drops texts that have no process.
        d.ownQuery = s("SELECT AT.ID_AUTO_TEXTO, AT.NOME FROM ZEBLO.AUTO_TEXTO AT, ZEBLO.PROCESSO_NOTIFICACAO PN WHERE "
                       "AT.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO(+) AND PN.ID_PROCESSO_NOTIFICACAO = "
                       ":ID_PROCESSO_NOTIFICACAO AND AT.ID_AUTO_TEXTO = :ID_AUTO_TEXTO");
        d.ownQueryParams = {{s("ID_PROCESSO_NOTIFICACAO"), data::Value(7)}};
        // The description comes from this same query, so NOME has to stay in its select list. This
        // entry names no table and key column for a separate lookup.
        d.ownQueryDescribes = true;
        d.message = s("Código Auto Texto informado não pertence ao Processo de Notificação 7 - Comercial!");
        rows.push_back(d);
    }
    {
        CodeLookupDecl d;
        d.edit = s("DBEdit93");
        d.button = s("SpeedButton42");
        d.codeColumn = s("ALMOXARIFADO_ESTOQUE_NOTA");
        // Deliberately ends after "codigo_empresa = ": appendCompany makes the company's code the
        // missing end. Nothing can be added after it here, an ORDER BY included.
        d.searchSql = s(" SELECT a.codigo_almoxarifado \"Código\", a.nome \"Almoxarifado\"    FROM zeblo_mat.v_almoxarifado a  "
                        " WHERE a.codigo_empresa = ");
        d.appendCompany = true;
        d.defaultOperator = 1;
        d.defaultColumn = 2;
        d.table = s("ZEBLO_MAT.V_ALMOXARIFADO");
        d.keyColumn = s("Codigo_Almoxarifado");
        d.describe = {{s("Nome"), s("NOME_ALMOXARIFADO_ESTOQUE_NOTA")}};
        d.variant = LookupVariant::V;
        d.message = s("Atenção! Almoxarifado não cadastrado ou inativo no sistema! ");
        // A refused warehouse leaves neither its code nor its name in the row, so the pair never
        // shows a code beside the name of another warehouse.
        d.clearOnFailure = {s("ALMOXARIFADO_ESTOQUE_NOTA"), s("NOME_ALMOXARIFADO_ESTOQUE_NOTA")};
        rows.push_back(d);
    }
    {
        CodeLookupDecl d;
        d.edit = s("DBEdit94");
        d.button = s("SpeedButton43");
        d.codeColumn = s("TIPO_MOVIMENTACAO_IMPORTACAO");
        // Movements with OPERACAO = 'S' are offered here, while the cancellation's reversal above
        // takes those with 'E'. The two fields read the same table and are easy to confuse.
        d.searchSql = s(" SELECT m.codigo_tipo_movimentacao \"Código\", m.descricao \"Descrição\", m.operacao \"Operação\"    "
                        "FROM ZEBLO_MAT.TIPO_MOVIMENTACAO M    WHERE M.OPERACAO = 'S'");
        d.defaultOperator = 1;
        d.defaultColumn = 2;
        d.table = s("ZEBLO_MAT.TIPO_MOVIMENTACAO");
        d.keyColumn = s("codigo_tipo_movimentacao");
        d.describe = {{s("descricao"), s("DESCRICAO_TIPO_MOV_IMPORTACAO")}};
        d.variant = LookupVariant::D1;
        rows.push_back(d);
    }
    // The order of the entries has no bearing on the pages; each one is tied to its controls by
    // name.
    return rows;
}

// The searches and checks of the grid rows with a button, and of the other handlers.
const QString kPesquisaEspecieTitulo =
    s("SELECT /*PRG#4512*/ codigo_especie \"Espécie Titulo\", descricao \"Descrição\" FROM zeblo_fin.especie_titulo ");
// validaCodigoGrade relies on the shape of these checks: the key comes first, because it is read
// as field 0, and a column called descricao follows. The comparison ignores case, so "dm" finds
// "DM".
const QString kValidaEspecieTitulo = s("select codigo_especie    ,    descricao             from zeblo_fin.especie_titulo  "
                                       "where upper( codigo_especie)= upper(:codigo_especie)");
// The document models that take the loading list (SEQUENCIAL_ROMANEIO) as parameter.
const QString kModeloComRomaneio = s("EXISTS (SELECT 1                  FROM ZEBLO.MODELO_DOCUMENTO_PARAMETRO MDP           "
                                     "      WHERE MDP.ID_MODELO_DOCUMENTO = MD.ID_MODELO_DOCUMENTO                   AND "
                                     "MDP.NOME = 'SEQUENCIAL_ROMANEIO')");
// Joins kModeloComRomaneio while the program starts, so that constant has to stay defined above
// this one; constants of one source file are initialised from top to bottom.
const QString kPesquisaTermo = s("SELECT MD.ID_MODELO_DOCUMENTO \"Código\", MD.DESCRICAO \"Descrição\"   FROM "
                                 "ZEBLO.MODELO_DOCUMENTO MD  WHERE ") +
                               kModeloComRomaneio + s(" ORDER BY MD.ID_MODELO_DOCUMENTO ASC");
// Reads the description of a model just chosen, under the same condition as the search that
// offered it.
const QString kDescricaoTermo =
    s("SELECT MD.DESCRICAO FROM ZEBLO.MODELO_DOCUMENTO MD WHERE MD.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO AND ") +
    kModeloComRomaneio;
// A typed description is looked up among the same models the button offers: a model that does
// not take the loading list could not print the term, and of two models with one description
// only the one that takes it is meant.
const QString kValidaTermo = s("select md.id_modelo_documento    ,    md.descricao             from zeblo.modelo_documento md  "
                               "where upper( md.descricao)= upper(:descricao) and ") +
                             kModeloComRomaneio;
// Offers the id as the code and orders by description. The grid row shows the description, and the
// id goes to ESPECIE_COBRANCA_MEIA_NOTA.
const QString kPesquisaEspecieCobranca = s("SELECT /*PRG#4512*/ id_especie_cobranca \"Código\", descricao \"Descrição\" FROM "
                                           "zeblo_fin.especie_cobranca ORDER BY descricao");
// Selects the id first: the row shows the description, so the key that validaCodigoGrade stores is
// field 0 of this result.
const QString kValidaEspecieCobranca = s("select id_especie_cobranca    ,    descricao             from zeblo_fin.especie_cobranca  "
                                         "where upper( descricao)= upper(:descricao)");
// btnDestinoClick fills both places: %1 takes "not null" or "null", giving "id_camara is not null"
// or "id_camara is null", and %2 the end of the statement. The third column is the id, which the
// search hands back.
const QString kPesquisaDestino = s("SELECT codigo_destino \"Código\", descricao \"Descrição\", ID_DESTINO_RECEPCAO_PRODUTO \"Id\"  "
                                   "FROM ZEBLO_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT where id_camara is %1 AND ATIVO = 1 order "
                                   "by codigo_destino%2");
// Finds the destination by the code the user sees, and brings back the id that the row stores.
const QString kDestinoPorCodigo = s("SELECT ID_DESTINO_RECEPCAO_PRODUTO, DESCRICAO FROM ZEBLO_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT "
                                    "WHERE CODIGO_DESTINO = :CODIGO_DESTINO");
// The list of fields comes from the database package, so a new one appears in the search without a
// change here. The one entry treated apart is kTrechoConsumidorFinal.
const QString kCamposSubstituicao =
    s("SELECT T.CAMPO \"Campo\",                                                    T.SIGNIFICADO \"Significado\"          "
      "                          FROM TABLE(ZEBLO_NFE.PKG_NOTA_FISCAL.PPL_VARIAVEIS_DADOS_INFCPL) T");
// Leaves out products whose flag is set, because those are in the list already.
// btnAdicionaVolumeClick checks the flag again when it opens the chosen product.
const QString kPesquisaProdutoVolume =
    s("SELECT /*PRG#4512*/ SEQUENCIAL_PRODUTO \"Produto\",        CODIGO_PRODUTO \"Código\",                          "
      "DESCRICAO \"Descrição\"                        FROM ZEBLO_VEN.PRODUTO                           WHERE "
      "ASSUME_VOLUME_NOTA = 0                     ");
// An entry of the search that stands for a section. It is compared with the choice and is not put
// in the memo; the two markers below go in instead.
const QString kTrechoConsumidorFinal = s("<trecho_observacoes_consumidor_final>");
const QString kInicioConsumidorFinal = s("<inicio_trecho_consumidor_final>");
const QString kFinalConsumidorFinal = s("<final_trecho_consumidor_final>");

std::unique_ptr<data::Query> consulta(const QString& sql)
{
    // A query for one use, freed when the caller's unique_ptr goes out of scope. The caller sets
    // the parameters and opens it.
    auto q = std::make_unique<data::Query>(&module::DBXConnection(), std::source_location::current());
    q->sql().setText(sql);
    return q;
}

} // namespace

// ---------------------------------------------------------------- PaginaFaturamento

PaginaFaturamento::PaginaFaturamento(TF_ParametrosVendaDetalhe& e)
    : EditorPage(e, QStringLiteral("tsFaturamento")), Qr_TipoCarga(&module::DBXConnection()),
      Qr_ProdutoPredominante(&module::DBXConnection()), Q_GeraSaidaEstoque(&module::DBXConnection()),
      Q_VolumeProduto(&module::DBXConnection()), conexoes_(std::make_unique<QObject>())
{
    // carregaListas reads "Código" and "Descrição" from this view, so both columns must come under
    // exactly these names although the select says *.
    Qr_TipoCarga.name = QStringLiteral("Qr_TipoCarga");
    Qr_TipoCarga.sql().setLines({QStringLiteral("select * from zeblo_fis.v_tipo_carga")});
    Qr_ProdutoPredominante.name = QStringLiteral("Qr_ProdutoPredominante");
    // The quoted aliases keep their accents and case, and carregaListas asks for them in that
    // form. sequencial_produto is there because it is the value the row stores; the code is just
    // shown.
    Qr_ProdutoPredominante.sql().setLines({s("select codigo_produto \"Código\", descricao \"Descrição\", sequencial_produto"),
                                           s("  from zeblo_ven.v_produto"), s(" where ativo = 'D'"),
                                           s(" order by descricao")});

    Q_GeraSaidaEstoque.name = QStringLiteral("Q_GeraSaidaEstoque");
    // A join of three tables, of which one column of one table is changed: the group's tick. The
    // lines below tell the dataset which table to update and how to find its record.
    Q_GeraSaidaEstoque.sql().setLines(
        {s("SELECT G.CODIGO_FAMILIA, G.CODIGO_GRUPO, G.NOME NOME_GRUPO, F.NOME NOME_FAMILIA, G.BAIXA_ESTOQUE_IMPORTACAO_NOTA "
           "FROM ZEBLO_MAT.GRUPO G, ZEBLO_MAT.FAMILIA F, ZEBLO_MAT.ALMOXARIFADO A WHERE G.CODIGO_FAMILIA = F.CODIGO_FAMILIA "
           "AND F.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO ORDER BY G.CODIGO_FAMILIA, G.CODIGO_GRUPO")});
    // With cached updates a post stays in memory until it is applied. That is why afterPost,
    // further down, hands the dataset to gravaListaAgora after each post.
    Q_GeraSaidaEstoque.setCachedUpdates(true);
    Q_GeraSaidaEstoque.setUpdateTableName(QStringLiteral("ZEBLO_MAT.GRUPO"));
    Q_GeraSaidaEstoque.afterOpen = [](data::DataSet& ds) {
        // The key is family and group together, the same pair that orders the list. The two names
        // get an empty set of flags: they are aliases, and NOME_FAMILIA belongs to another table,
        // so neither may take part in the update of GRUPO.
        TCF_Global_FormXE::SetFlagKey(&ds, {QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("CODIGO_GRUPO")});
        TCF_Global_FormXE::SetFlagField(&ds, {QStringLiteral("NOME_GRUPO"), QStringLiteral("NOME_FAMILIA")}, {});
    };
    // The list only marks groups: a new row is never added.
    Q_GeraSaidaEstoque.beforeInsert = [](data::DataSet&) { data::Abort(); };
    Q_GeraSaidaEstoque.afterPost = [](data::DataSet& ds) { gravaListaAgora(ds); };
    // The data source belongs to the editor window, while the query is a member of this page. The
    // destructor has to separate them because their lives end at different times.
    DS_GeraSaidaEstoque = new data::DataSource(&Q_GeraSaidaEstoque, &e);
    DS_GeraSaidaEstoque->setObjectName(QStringLiteral("DS_GeraSaidaEstoque"));

    Q_VolumeProduto.name = QStringLiteral("Q_VolumeProduto");
    // One statement with two uses. With sequencial_produto = 0 the decode compares the column with
    // itself and lets through each product with the given flag; with a real number it keeps that
    // product alone. AbreVolumeProduto uses the first form with flag 1, btnAdicionaVolumeClick the
    // second with flag 0.
    Q_VolumeProduto.sql().setLines(
        {s("select /*PRG#4512*/ p.sequencial_produto, p.codigo_produto, p.descricao, p.assume_volume_nota from "
           "zeblo_ven.produto p where sequencial_produto = decode(:sequencial_produto,0,sequencial_produto,:sequencial_produto) "
           "and p.assume_volume_nota = :assume_volume_nota order by p.descricao")});
    Q_VolumeProduto.setCachedUpdates(true);
    Q_VolumeProduto.setUpdateTableName(QStringLiteral("ZEBLO_VEN.PRODUTO"));
    Q_VolumeProduto.afterOpen = [](data::DataSet& ds) {
        TCF_Global_FormXE::SetFlagKey(&ds, {QStringLiteral("SEQUENCIAL_PRODUTO")});
    };
    // As with the groups, a post reaches the cache first and is handed on from here. An error
    // raised by it comes out of post(), where the two volume buttons catch it to reload the list.
    Q_VolumeProduto.afterPost = [](data::DataSet& ds) { gravaListaAgora(ds); };
    DS_VolumeProduto = new data::DataSource(&Q_VolumeProduto, &e);
    DS_VolumeProduto->setObjectName(QStringLiteral("DS_VolumeProduto"));
}

PaginaFaturamento::~PaginaFaturamento()
{
    // The grids outlive this page for a moment (the window deletes its controls later).
    DS_GeraSaidaEstoque->setDataSet(nullptr);
    // Both data sources are children of the editor and stay alive, but the queries they point to
    // are members destroyed with this page. Without this, a grid that repaints afterwards would
    // read a destroyed dataset.
    DS_VolumeProduto->setDataSet(nullptr);
    if (DBVerticalGrid_Faturamento)
        for (widgets::VGridRow* r : DBVerticalGrid_Faturamento->rows())
            if (auto* row = qobject_cast<VGridEditorRow*>(r)) {
                // The handlers capture this page. The rows live on with the window, so an event
                // arriving after this point would call into a destroyed object; the same holds for
                // the handlers cleared below.
                row->OnEditValueChanged = nullptr;
                row->OnValidate = nullptr;
                row->OnButtonClick = nullptr;
                row->OnEditChanged = nullptr;
            }
    // The names handed in are a mix of check boxes and speed buttons, so both types are tried and
    // the one that matches is released.
    const auto solta = [this](const char* nome) {
        if (auto* c = control<widgets::DBCheckBox>(s(nome)))
            c->OnClick = nullptr;
        if (auto* b = control<widgets::SpeedButton>(s(nome)))
            b->OnClick = nullptr;
    };
    for (const char* nome : {"chkExigeRecpFisRetEstCancelamento", "cxRetornoAutomatico", "DBCheckBox63", "btnDestino",
                             "b_SelecionarTodosEtqOV", "b_DesmarcarTodosEtqOv", "b_InverterSelecaoEtqOV",
                             "bAdicionaVariavelDados", "b_modificaDanfe", "btnAdicionaVolume", "btnExcluirVolume"})
        solta(nome);
    for (const char* nome : kSeriesDBEdit11)
        if (auto* e = control<widgets::DBEdit>(s(nome)))
            e->OnExit = nullptr;
    // The pointers are set by constroiPaginas and may still be null if the page was never built. A
    // new handler on any control needs its release in this destructor too.
    if (edtDestinoRecep) {
        edtDestinoRecep->OnExit = nullptr;
        edtDestinoRecep->OnKeyDown = nullptr;
    }
    if (mmDados)
        mmDados->OnKeyDown = nullptr;
    if (cxGrid1)
        cxGrid1->OnExit = nullptr;
}

data::Field& PaginaFaturamento::campo(const char* coluna) const
{
    // Gives the live field of the current parameter row, so reads see the value the user has just
    // entered. Writing to it requires the row to be in edit state, hence the checks of editando()
    // around the code.
    return row().fieldByName(s(coluna));
}

bool PaginaFaturamento::editando() const
{
    return row().editing();
}

VGridEditorRow* PaginaFaturamento::linha(const char* coluna) const
{
    // Looks the row up by its column. The cast gives null for a name that is not an editor row,
    // and callers use the result without testing it, so the column has to be declared in grade().
    return qobject_cast<VGridEditorRow*>(DBVerticalGrid_Faturamento->row(nomeLinha(coluna)));
}

void PaginaFaturamento::constroi()
{
    // The order matters: lookups and handlers are tied to controls by name, and linha and control
    // find them only once the grid and the pages exist.
    constroiGrade();
    constroiPaginas();
    lookups_ = bindCodeLookups(&editor, codigos(), rowSource());
    ligaHandlers();
}

void PaginaFaturamento::constroiGrade()
{
    widgets::TabSheet* pagina = page(QStringLiteral("tsFaturamento"));
    DBVerticalGrid_Faturamento = new widgets::DBVerticalGrid(pagina, QStringLiteral("DBVerticalGrid_Faturamento"));
    DBVerticalGrid_Faturamento->setDataSource(rowSource());
    DBVerticalGrid_Faturamento->header()->resizeSection(0, 470);
    DBVerticalGrid_Faturamento->setStyleSheet(QStringLiteral("QTreeWidget { background: white; }"));
    // The page already holds its page control: the grid takes the upper half.
    auto* layout = qobject_cast<QVBoxLayout*>(pagina->layout());
    // Position 0 puts the grid above the page control that the tab already has, and stretch 1 lets
    // it take up free height.
    layout->insertWidget(0, DBVerticalGrid_Faturamento, 1);

    for (const CategoriaDecl& c : grade()) {
        widgets::VGridCategoryRow* categoria = DBVerticalGrid_Faturamento->addCategory(s(c.nome), s(c.caption));
        // Fixed grey and black, to keep the headings apart from the rows on the white background
        // set above.
        categoria->item()->setBackground(0, QColor(206, 206, 206));
        categoria->item()->setForeground(0, Qt::black);
        for (const LinhaDecl& d : c.linhas) {
            // A sub-row takes its switch as parent, found by name among the rows added so far;
            // other rows hang directly under the category.
            widgets::VGridRow* pai = d.pai ? DBVerticalGrid_Faturamento->row(nomeLinha(d.pai)) : categoria;
            VGridEditorRow* row = DBVerticalGrid_Faturamento->addEditorRow(nomeLinha(d.coluna), s(d.caption), s(d.coluna), pai);
            switch (d.editor) {
            case Editor::Switch:
                row->setKind(VGridEditorRow::Kind::Check);
                // The column stores 1 and 0, while the user sees "Sim" and "Não". The change
                // handlers test for the 1.
                row->setCheckValues(QStringLiteral("1"), QStringLiteral("0"));
                row->setCheckCaptions(s("Sim"), s("Não"));
                break;
            case Editor::Choice:
                row->setKind(VGridEditorRow::Kind::Combo);
                row->setItems(d.items, d.values);
                break;
            case Editor::List:
                row->setKind(VGridEditorRow::Kind::Combo);
                break;
            case Editor::Spin:
            case Editor::Currency: {
                // Copied into locals for the lambda to capture by value. The table returned by
                // grade() is gone once the loop ends, so a reference to d kept in the handler
                // would point to freed memory.
                const bool inteiro = d.editor == Editor::Spin;
                const bool minimo = d.minimo;
                // Passes texts and error flag straight to validaNumero, which fills them in. The
                // check says what is wrong through them and raises nothing itself.
                row->OnValidate = [inteiro, minimo](VGridEditorRow&, QString& text, QString& errorText, bool& error) {
                    validaNumero(text, errorText, error, inteiro, minimo);
                };
                if (d.formato)
                    row->setDisplayFormat(s(d.formato));
                break;
            }
            case Editor::Date:
                row->setEditMask(QStringLiteral("!99/99/0000;1;_"));
                break;
            case Editor::Time:
                row->setKind(VGridEditorRow::Kind::Time);
                break;
            case Editor::Button:
                row->setHasButton(true);
                break;
            }
        }
    }
    // The sub-rows show under their switches.
    DBVerticalGrid_Faturamento->expandAll();
}

void PaginaFaturamento::constroiPaginas()
{
    // The pages are built against the parameter row. The two grids are the exception: their
    // declarations name DS_GeraSaidaEstoque and DS_VolumeProduto, which the constructor has
    // already created.
    widgets::buildControls(page(QStringLiteral("tsEspecieSerie")), paginaEspecieSerie(), rowSource());
    widgets::buildControls(page(QStringLiteral("tsCancelamentoNota")), paginaCancelamentoNota(), rowSource());
    widgets::buildControls(page(QStringLiteral("tsArquivoExpedicao")), paginaArquivoExpedicao(), rowSource());
    widgets::buildControls(page(QStringLiteral("tsImportacaoNotaSaida")), paginaImportacaoNotaSaida(DS_GeraSaidaEstoque),
                           rowSource());
    widgets::buildControls(page(QStringLiteral("tsDadosAdicionaisDanfe")), paginaDadosAdicionaisDanfe(), rowSource());
    widgets::buildControls(page(QStringLiteral("tsVolumeProduto")), paginaVolumeProduto(DS_VolumeProduto), rowSource());
    widgets::buildControls(page(QStringLiteral("tsObservacoesNota")), paginaObservacoesNota(), rowSource());

    // Keeps pointers to the controls that rules act on later. The window owns the controls; the
    // page merely refers to them. mostra and the handlers use these pointers without a test, so
    // they count on constroi having run.
    chkExigeRecpFisRetEstCancelamento = control<widgets::DBCheckBox>(QStringLiteral("chkExigeRecpFisRetEstCancelamento"));
    cxRetornoAutomatico = control<widgets::DBCheckBox>(QStringLiteral("cxRetornoAutomatico"));
    DBCheckBox63 = control<widgets::DBCheckBox>(QStringLiteral("DBCheckBox63"));
    edtDestinoRecep = control<widgets::DBEdit>(QStringLiteral("edtDestinoRecep"));
    btnDestino = control<widgets::SpeedButton>(QStringLiteral("btnDestino"));
    mmDados = control<widgets::DBMemo>(QStringLiteral("mmDados"));
    cxGrid1 = control<widgets::DBGrid>(QStringLiteral("cxGrid1"));
    grdVolumeProduto = control<widgets::DBGrid>(QStringLiteral("grdVolumeProduto"));

    // The groups' grid: the check box column is the only one that takes input.
    cxGrid1->column(0)->setCheckValues(QStringLiteral("1"), QStringLiteral("0"));
    // Column 0 is the tick because BAIXA_ESTOQUE_IMPORTACAO_NOTA comes first in the declaration.
    // Reordering that list would move the check box, the read-only columns and the widths.
    cxGrid1->column(0)->setWidth(30);
    for (int i = 1; i < cxGrid1->columnCount(); ++i)
        cxGrid1->column(i)->setReadOnly(true);
    // Columns 2 and 4 are the descriptions of family and group; the codes beside them keep their
    // default width.
    cxGrid1->column(2)->setWidth(220);
    cxGrid1->column(4)->setWidth(220);
    grdVolumeProduto->column(1)->setWidth(360);
}

void PaginaFaturamento::ligaHandlers()
{
    // Wraps a method without parameters as the row's change handler. linha's result is used at
    // once, so a column missing from grade() would fail here, while the page is being built.
    const auto aoMudar = [this](const char* coluna, void (PaginaFaturamento::*handler)()) {
        linha(coluna)->OnEditValueChanged = [this, handler](VGridEditorRow&) { (this->*handler)(); };
    };
    aoMudar("IMPRIME_CANHOTO_PENDENTE_FAT",
            &PaginaFaturamento::DBVerticalGrid_FaturamentoDBEditorIMPRIME_CANHOTO_PENDENTE_FATEditPropertiesEditValueChanged);
    aoMudar("ATIVAR_CONTROLE_DT_FATURAMENTO",
            &PaginaFaturamento::DBVerticalGrid_FaturamentoDBEditorATIVAR_CONTROLE_DT_FATURAMENTEditPropertiesEditValueChanged);
    aoMudar("UTILIZA_FATURAMENTO_COTA",
            &PaginaFaturamento::DBVerticalGrid_FaturamentoUTILIZA_FATURAMENTO_COTAEditPropertiesEditValueChanged);
    aoMudar("COTA_FATURAMENTO_ATE", &PaginaFaturamento::DBVerticalGrid_FaturamentoCOTA_FATURAMENTO_ATEEditPropertiesEditValueChanged);
    aoMudar("HORA_SAIDA_FATURAMENTO",
            &PaginaFaturamento::DBVerticalGrid_FaturamentoDBEditorHORA_SAIDA_FATURAMENTOEditPropertiesEditValueChanged);

    // The rows with a search button: a changed text is checked again.
    const auto reinicia = [this](VGridEditorRow&) { editor.vCodigoGradeRejeitado = QStringLiteral("N"); };
    // This row shows its own key: the text is the species code, and the description goes to a
    // column of its own. Both the button and typing keep that pair together.
    VGridEditorRow* especie = linha("CODIGO_ESPECIE_MEIA_NOTA");
    especie->OnButtonClick = [this](VGridEditorRow&) { especieTituloButtonClick(); };
    especie->OnEditChanged = reinicia;
    especie->OnValidate = [this](VGridEditorRow&, QString& text, QString&, bool&) {
        validaCodigoGrade(text, kValidaEspecieTitulo, "codigo_especie", s("CODIGO_ESPECIE_MEIA_NOTA"),
                          "DESCRICAO_ESPECIE_MEIA_NOTA", s("codigo_especie"), s("Espécie Titulo não cadastrado !"));
    };
    // The reverse of the row above: the description is what the user types and sees, and the key
    // goes to ID_DOCUMENTO_TERMO_COMPROMISSO. The nullptr for the description column is what tells
    // validaCodigoGrade to store the key instead.
    VGridEditorRow* termo = linha("DESCRICAO_TERMO_COMPROMISSO");
    termo->OnButtonClick = [this](VGridEditorRow&) { termoCompromissoButtonClick(); };
    termo->OnEditChanged = reinicia;
    termo->OnValidate = [this](VGridEditorRow&, QString& text, QString&, bool&) {
        validaCodigoGrade(text, kValidaTermo, "descricao", s("ID_DOCUMENTO_TERMO_COMPROMISSO"), nullptr, s("descricao"),
                          s("Termo Compromisso não cadastrado !"));
    };
    // Works like the term: a typed description is looked up and the id is stored in
    // ESPECIE_COBRANCA_MEIA_NOTA.
    VGridEditorRow* cobranca = linha("DESCRICAO_ESPECIE_COBRANCA");
    cobranca->OnButtonClick = [this](VGridEditorRow&) { especieCobrancaButtonClick(); };
    cobranca->OnEditChanged = reinicia;
    cobranca->OnValidate = [this](VGridEditorRow&, QString& text, QString&, bool&) {
        validaCodigoGrade(text, kValidaEspecieCobranca, "descricao", s("ESPECIE_COBRANCA_MEIA_NOTA"), nullptr,
                          s("descricao"), s("Espécie Cobrança não cadastrado !"));
    };

    // One handler for five edits: leaving any of them makes sure that the outgoing invoice has a
    // series.
    for (const char* nome : kSeriesDBEdit11)
        control<widgets::DBEdit>(s(nome))->OnExit = [this](QObject* sender) { DBEdit11Exit(sender); };
    chkExigeRecpFisRetEstCancelamento->OnClick = [this](QObject* sender) { chkExigeRecpFisRetEstCancelamentoClick(sender); };
    cxRetornoAutomatico->OnClick = [this](QObject* sender) { cxRetornoAutomaticoClick(sender); };
    btnDestino->OnClick = [this](QObject* sender) { btnDestinoClick(sender); };
    edtDestinoRecep->OnExit = [this](QObject* sender) { edtDestinoRecepExit(sender); };
    // F3 does what the button does, and btnDestinoClick itself checks that the button is enabled,
    // so the key cannot get round a locked destination.
    edtDestinoRecep->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers) {
        if (key == kF3)
            btnDestinoClick(sender);
    };
    DBCheckBox63->OnClick = [this](QObject* sender) { DBCheckBox63Click(sender); };
    // Leaving the grid posts a tick still being edited, so the last group changed is not left
    // waiting in the edit state.
    cxGrid1->OnExit = [this](QObject* sender) { cxGrid1Exit(sender); };
    mmDados->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers) { mmDadosKeyDown(sender, key); };

    // Ties a button to a method by name. Each name listed below also appears in the destructor's
    // release list, and a new button belongs in both.
    const auto bind = [this](const char* name, void (PaginaFaturamento::*handler)(QObject*)) {
        control<widgets::SpeedButton>(s(name))->OnClick = [this, handler](QObject* sender) { (this->*handler)(sender); };
    };
    bind("b_SelecionarTodosEtqOV", &PaginaFaturamento::b_SelecionarTodosEtqOVClick);
    bind("b_DesmarcarTodosEtqOv", &PaginaFaturamento::b_DesmarcarTodosEtqOvClick);
    bind("b_InverterSelecaoEtqOV", &PaginaFaturamento::b_InverterSelecaoEtqOVClick);
    bind("bAdicionaVariavelDados", &PaginaFaturamento::bAdicionaVariavelDadosClick);
    bind("b_modificaDanfe", &PaginaFaturamento::b_modificaDanfeClick);
    bind("btnAdicionaVolume", &PaginaFaturamento::btnAdicionaVolumeClick);
    bind("btnExcluirVolume", &PaginaFaturamento::btnExcluirVolumeClick);

    // "Observação Corpo Nota" takes no more characters than the column holds.
    auto* corpo = control<widgets::DBMemo>(QStringLiteral("mmObservacaoCorpoNota"));
    // conexoes_ is the receiver, so the connection ends with the page although the memo lives on.
    // setPlainText fires the signal again, and the nested call returns at once because the text
    // now fits.
    QObject::connect(corpo, &QPlainTextEdit::textChanged, conexoes_.get(), [corpo] {
        const QString texto = corpo->toPlainText();
        if (texto.size() <= kObservacaoCorpoNotaMaximo)
            return;
        QTextCursor cursor = corpo->textCursor();
        // Text is cut at the end, wherever the typing took place: pasting 5 characters into the
        // middle of 400 keeps them and drops the last 5. The cursor is put back where it was, but
        // not past the limit, so position 403 becomes 400.
        const int posicao = std::min(cursor.position(), kObservacaoCorpoNotaMaximo);
        corpo->setPlainText(texto.left(kObservacaoCorpoNotaMaximo));
        cursor = corpo->textCursor();
        cursor.setPosition(posicao);
        corpo->setTextCursor(cursor);
    });
}

// ---------------------------------------------------------------- show, save, close, pages

void PaginaFaturamento::mostra(int passo)
{
    // The window calls this with a sequence of steps, and this page acts on six of them. They
    // bring the locks in line with the row just loaded and clear no column, since showing a record
    // must not change it.
    switch (passo) {
    case 10:
        HabilitaNaoUtilizaCotaEspecie();
        break;
    case 17:  // the stock-out of imported invoices
        // Asks both the column and the check box, so the stock fields open only when the two
        // agree.
        habilitaSaidaEstoque(campo("GERA_ESTOQUE_IMPORTACAO_NOTA").asInteger() == 1 && DBCheckBox63->isChecked());
        break;
    case 19:
        // The second argument, false, keeps the stored number of days even when its switch is off;
        // clearing is left to the change handlers.
        habilitaQuantidadeDiasPendentes(campo("IMPRIME_CANHOTO_PENDENTE_FAT").asInteger() == 1, false);
        HabilitaCotaFaturamentoDias(campo("COTA_FATURAMENTO_ATE").asInteger() == 1, false);
        break;
    case 24:
    case 26:  // the automatic return as the row has it, and the box that excludes it
        // The two boxes exclude each other, yet a stored row may have both set. In that case the
        // receipt box stays enabled and the automatic return is locked, so the user can untick the
        // receipt to get out. With just the automatic return set, the receipt box is the locked
        // one.
        habilitaDestino(campo("REALIZA_RECEPCAO_AUTO").asInteger() == 1);
        chkExigeRecpFisRetEstCancelamento->setEnabled(!cxRetornoAutomatico->isChecked()
                                                      || chkExigeRecpFisRetEstCancelamento->isChecked());
        cxRetornoAutomatico->setEnabled(!chkExigeRecpFisRetEstCancelamento->isChecked());
        break;
    case 27:
        HabilitaDataInicioControleFaturamento();
        break;
    default:
        break;
    }
}

bool PaginaFaturamento::grava(int passo)
{
    // Step 5 finishes a tick that is still in edit state, which also sends it through afterPost.
    // The other steps have nothing to do here, and the result is true in every case.
    if (passo == 5 && Q_GeraSaidaEstoque.editing())
        Q_GeraSaidaEstoque.post();
    return true;
}

void PaginaFaturamento::fecha()
{
    // A ticked group is stored as every change of the list is.
    if (Q_GeraSaidaEstoque.editing())
        Q_GeraSaidaEstoque.post();
}

void PaginaFaturamento::paginaMudou(widgets::TabSheet* pagina)
{
    // Called without a page, there is nothing to open or close.
    if (!pagina)
        return;
    if (pagina == page(QStringLiteral("tsFaturamento"))) {
        // Closed before being opened, so that cargo types and products added in the meantime
        // appear in the lists.
        Qr_TipoCarga.close();
        Qr_ProdutoPredominante.close();
        Qr_TipoCarga.open();
        Qr_ProdutoPredominante.open();
        carregaListas();
        // The first two categories are opened again on each visit. The third keeps the state in
        // which the user left it.
        for (const char* nome : {"DBVerticalGrid_FaturamentoCategoryRow1", "DBVerticalGrid_FaturamentoCategoryRow2"})
            static_cast<widgets::VGridCategoryRow*>(DBVerticalGrid_Faturamento->row(s(nome)))->setExpanded(true);
    } else if (pagina->pageControl() == editor.PageControl1) {
        // Another tab of the main page control was chosen, so the two list queries are closed. The
        // combos keep their entries, because carregaListas copied them into string lists.
        Qr_TipoCarga.close();
        Qr_ProdutoPredominante.close();
    } else if (pagina == page(QStringLiteral("tsImportacaoNotaSaida"))) {
        AbreGrupoSaidaEstoque();
    } else if (pagina == page(QStringLiteral("tsVolumeProduto"))) {
        AbreVolumeProduto();
    }
}

void PaginaFaturamento::carregaListas()
{
    // Copies a query into a combo, with the text as description and code and the stored value
    // taken from chave. A product "Alcatra" with code 15 and sequence 902 shows "Alcatra - 15" and
    // stores 902. The two-argument form of arg replaces both places at once, so a percent sign in
    // a description is left alone.
    const auto carrega = [](data::Query& q, VGridEditorRow* row, const QString& chave) {
        QStringList items, values;
        for (q.first(); !q.eof(); q.next()) {
            const QString codigo = q.fieldByName(chave).asString();
            items << QStringLiteral("%1 - %2").arg(q.fieldByName(s("Descrição")).asString(),
                                                   q.fieldByName(s("Código")).asString());
            values << codigo;
        }
        row->setItems(items, values);
    };
    // The cargo type stores the code it shows, while the product stores its sequence number. Both
    // queries have to be open, which paginaMudou sees to just before.
    carrega(Qr_TipoCarga, linha("TIPO_CARGA"), s("Código"));
    carrega(Qr_ProdutoPredominante, linha("SEQ_PRODUTO_PREDOMINANTE"), s("SEQUENCIAL_PRODUTO"));
}

// ---------------------------------------------------------------- the grid's switches

void PaginaFaturamento::habilitaSubLinha(const char* coluna, bool ativo, bool limpa, const data::Value& vazio)
{
    // The lock follows ativo at once, but the column is written just when three things hold: the
    // row is being locked, clearing was asked for, and the record is in edit. On show, limpa comes
    // in as false and the value survives.
    linha(coluna)->setRowEnabled(ativo);
    if (!ativo && limpa && editando())
        campo(coluna).setValue(vazio);
}

void PaginaFaturamento::habilitaQuantidadeDiasPendentes(bool ativo, bool limpa)
{
    // Used on show with limpa false, and by the switch's handler, which leaves limpa at its
    // default.
    habilitaSubLinha("CANHOTO_PENDENTE_DIAS", ativo, limpa);
}

void PaginaFaturamento::HabilitaCotaFaturamentoDias(bool ativo, bool limpa)
{
    habilitaSubLinha("COTA_QUANTIDADE_DIAS", ativo, limpa);
}

void PaginaFaturamento::HabilitaNaoUtilizaCotaEspecie()
{
    // For step 10 of mostra: it sets the lock alone. Switching the quota off by hand goes through
    // the change handler, which also resets the column.
    linha("NAO_UTILIZA_CONTA_ESPECPADRAO")->setRowEnabled(campo("UTILIZA_FATURAMENTO_COTA").asInteger() == 1);
}

void PaginaFaturamento::HabilitaDataInicioControleFaturamento()
{
    // The counterpart for the start date at step 27; the default date is given by the change
    // handler, not on show.
    linha("DATA_INICIO_CONTROLE_FAT")->setRowEnabled(campo("ATIVAR_CONTROLE_DT_FATURAMENTO").asInteger() == 1);
}

void PaginaFaturamento::DBVerticalGrid_FaturamentoDBEditorIMPRIME_CANHOTO_PENDENTE_FATEditPropertiesEditValueChanged()
{
    habilitaQuantidadeDiasPendentes(campo("IMPRIME_CANHOTO_PENDENTE_FAT").asInteger() == 1);
}

void PaginaFaturamento::DBVerticalGrid_FaturamentoDBEditorATIVAR_CONTROLE_DT_FATURAMENTEditPropertiesEditValueChanged()
{
    // Lock first, then the default. A date already in the row is kept; without one, switching on
    // upon 25 March fills in 15 March.
    const bool ativo = campo("ATIVAR_CONTROLE_DT_FATURAMENTO").asInteger() == 1;
    habilitaSubLinha("DATA_INICIO_CONTROLE_FAT", ativo, true);
    // Invoices are checked from ten days ago unless a date was given.
    if (ativo && campo("DATA_INICIO_CONTROLE_FAT").isNull())
        campo("DATA_INICIO_CONTROLE_FAT").setValue(data::Value::dateTime(data::dayNumber(QDate::currentDate().addDays(-10))));
}

void PaginaFaturamento::DBVerticalGrid_FaturamentoUTILIZA_FATURAMENTO_COTAEditPropertiesEditValueChanged()
{
    // This sub-row is itself a switch, so locking it stores 0, "Não", and not an empty value.
    habilitaSubLinha("NAO_UTILIZA_CONTA_ESPECPADRAO", campo("UTILIZA_FATURAMENTO_COTA").asInteger() == 1, true, data::Value(0));
}

void PaginaFaturamento::DBVerticalGrid_FaturamentoCOTA_FATURAMENTO_ATEEditPropertiesEditValueChanged()
{
    HabilitaCotaFaturamentoDias(campo("COTA_FATURAMENTO_ATE").asInteger() == 1);
}

void PaginaFaturamento::DBVerticalGrid_FaturamentoDBEditorHORA_SAIDA_FATURAMENTOEditPropertiesEditValueChanged()
{
    // Just the change to "SEMPRE Informar manualmente" (1) is examined; going back to automatic is
    // accepted as it is.
    if (campo("HORA_SAIDA_FATURAMENTO").asInteger() != 1)
        return;
    // The invoicing method is known to the list window, so the answer comes from there. Without
    // that window, the manual time is refused just as for another method.
    TF_ParametrosVenda* lista = editor.lista();
    if (lista && lista->Fn_CalculoFaturamentoMetodoM())
        return;
    widgets::MessageDlg(s("Informar manualmente o horário de saída é permitido somente quando o método de faturamente for \"M\""),
                        widgets::MsgType::Warning, widgets::mbOK);
    // The column goes back to 0 before Abort, because nothing after Abort runs. In the other order
    // the refused value would stay in the row.
    campo("HORA_SAIDA_FATURAMENTO").setValue(data::Value(0));
    data::Abort();
}

// ---------------------------------------------------------------- the grid's search rows

void PaginaFaturamento::validaCodigoGrade(QString& texto, const QString& sql, const char* chave, const QString& colunaChave,
                                          const char* colunaDescricao, const QString& colunaTexto, const QString& mensagem)
{
    // The flag turns to "S" when a text is refused, and ligaHandlers sets it back to "N" as soon
    // as the text changes. Until then the same text is not checked again, so the user does not get
    // the same message a second time on leaving the row. Outside edit state there is nothing to
    // store.
    if (editor.vCodigoGradeRejeitado != QStringLiteral("N") || !editando())
        return;
    // Emptying the row is allowed and takes the key with it, and also the description where it has
    // a column of its own. Blanks count as empty.
    if (texto.trimmed().isEmpty()) {
        campo(colunaChave.toUtf8().constData()).clear();
        if (colunaDescricao)
            campo(colunaDescricao).clear();
        texto.clear();
        return;
    }
    // The sql has to have a parameter called chave, the key as its first column, and columns
    // called descricao and colunaTexto.
    auto q = consulta(sql);
    q->paramByName(s(chave)).setValue(data::Value(texto.trimmed()));
    q->open();
    if (q->isEmpty()) {
        widgets::MessageDlg(mensagem, widgets::MsgType::Warning, widgets::mbOK);
        // The flag is set and the old key cleared before Abort leaves the method, so a refused
        // text does not stay beside the key of an earlier choice. The lines below rely on Abort
        // not coming back.
        editor.vCodigoGradeRejeitado = QStringLiteral("S");
        campo(colunaChave.toUtf8().constData()).clear();
        data::Abort();
    }
    // The value as the table has it (its own case), and its key or description.
    texto = q->fieldByName(colunaTexto).asString();
    // Two kinds of row. With colunaDescricao the text is the key and the description is stored
    // apart: typing " dm " for a species DM puts "DM" in the row and its description in the other
    // column. Without it the text is the description, and field 0, the key, is stored.
    if (colunaDescricao)
        campo(colunaDescricao).setValue(q->fieldByName(s("descricao")).value());
    else
        campo(colunaChave.toUtf8().constData()).setValue(q->field(0).value());
}

void PaginaFaturamento::especieTituloButtonClick()
{
    // A null result means that nothing was chosen, and the row is left as it is, not even put in
    // edit state.
    const data::Value escolhida = CodeLookup::search()(kPesquisaEspecieTitulo, 1, 1, 2);
    if (escolhida.isNull())
        return;
    if (!editando())
        row().edit();
    // The key is written directly and the description is read from the table by that key, so the
    // pair matches without passing through the check for typed text.
    campo("CODIGO_ESPECIE_MEIA_NOTA").setValue(escolhida);
    campo("DESCRICAO_ESPECIE_MEIA_NOTA")
        .setValue(module::BuscaCampo(QStringLiteral("ZEBLO_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO"),
                                     QStringLiteral("CODIGO_ESPECIE"), QString(), escolhida));
}

void PaginaFaturamento::termoCompromissoButtonClick()
{
    const data::Value escolhido = CodeLookup::search()(kPesquisaTermo, 1, 1, 2);
    if (escolhido.isNull())
        return;
    if (!editando())
        row().edit();
    // The id is the stored key and the description what the grid shows, so both are written here.
    // If the model is no longer found, the description becomes null and does not keep the former
    // text.
    campo("ID_DOCUMENTO_TERMO_COMPROMISSO").setValue(escolhido);
    auto q = consulta(kDescricaoTermo);
    q->paramByName(QStringLiteral("ID_MODELO_DOCUMENTO")).setValue(escolhido);
    q->open();
    campo("DESCRICAO_TERMO_COMPROMISSO").setValue(q->isEmpty() ? data::Value() : q->field(0).value());
}

void PaginaFaturamento::especieCobrancaButtonClick()
{
    // Chosen by description and stored by id. As with the species, the row enters edit state only
    // after a choice has been made.
    const data::Value escolhida = CodeLookup::search()(kPesquisaEspecieCobranca, 1, 2, 2);
    if (escolhida.isNull())
        return;
    if (!editando())
        row().edit();
    // Key first, then the description looked up by it, the reverse of what validaCodigoGrade does
    // with a typed description.
    campo("ESPECIE_COBRANCA_MEIA_NOTA").setValue(escolhida);
    campo("DESCRICAO_ESPECIE_COBRANCA")
        .setValue(module::BuscaCampo(QStringLiteral("ZEBLO_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                                     QStringLiteral("ID_ESPECIE_COBRANCA"), QString(), escolhida));
}

// ---------------------------------------------------------------- "Espécie / Série Notas Fiscais"

void PaginaFaturamento::DBEdit11Exit(QObject*)
{
    // An outgoing invoice without a series is written with the series "-".
    auto* serie = control<widgets::DBEdit>(QStringLiteral("DBEdit11"));
    // Whichever of the five edits was left, it is the outgoing invoice's series that is examined.
    // reload shows the new "-" in the edit, since the value was written to the column and not
    // typed.
    if (serie->text().trimmed().isEmpty() && editando()) {
        campo("SERIE").setValue(data::Value(QStringLiteral("-")));
        serie->reload();
    }
}

// ---------------------------------------------------------------- "Cancelamento Nota"

void PaginaFaturamento::habilitaDestino(bool ativo)
{
    // Edit, button and colour go together. The button's state is more than appearance:
    // btnDestinoClick reads it to decide whether F3 may search.
    edtDestinoRecep->setEnabled(ativo);
    btnDestino->setEnabled(ativo);
    widgets::setControlColor(edtDestinoRecep, ativo ? widgets::ControlColor::Window : widgets::ControlColor::ButtonFace);
}

void PaginaFaturamento::chkExigeRecpFisRetEstCancelamentoClick(QObject*)
{
    // Unticking just frees the automatic return again. The rest of the method belongs to ticking,
    // which takes the automatic return and its destination away.
    const bool exige = chkExigeRecpFisRetEstCancelamento->isChecked();
    cxRetornoAutomatico->setEnabled(!exige);
    if (!exige)
        return;
    // A physical receipt and the automatic return exclude each other.
    if (editando()) {
        // The destination makes sense only with the automatic return, so code, description and id
        // go together with it. The id has no control on the page, and left behind it would be
        // stored unseen.
        campo("REALIZA_RECEPCAO_AUTO").setValue(data::Value(0));
        campo("CODIGO_DESTINO").clear();
        campo("DESC_DESTINO_RECEP").clear();
        campo("ID_DESTINO_RECEPCAO").clear();
    }
    // The columns were changed in code, so the edit is told to read its column again before it is
    // locked.
    edtDestinoRecep->reload();
    habilitaDestino(false);
}

void PaginaFaturamento::cxRetornoAutomaticoClick(QObject*)
{
    // The mirror of the other check box: while the return is automatic, a physical receipt cannot
    // be ticked. Unticking empties the three destination columns, and ticking opens the
    // destination for input.
    const bool automatico = cxRetornoAutomatico->isChecked();
    chkExigeRecpFisRetEstCancelamento->setEnabled(!automatico);
    if (!automatico && editando()) {
        campo("CODIGO_DESTINO").clear();
        campo("DESC_DESTINO_RECEP").clear();
        campo("ID_DESTINO_RECEPCAO").clear();
        edtDestinoRecep->reload();
    }
    habilitaDestino(automatico);
}

void PaginaFaturamento::btnDestinoClick(QObject*)
{
    // F3 in the edit arrives here without a click, so the lock set by habilitaDestino is checked
    // here too.
    if (!btnDestino->isEnabled())
        return;
    // Destinations in a cold chamber where this terminal addresses chambers, else the others.
    const bool camara = editor.permiteEnderecarCamara() == 1;
    // A terminal that addresses chambers gets the condition "id_camara is not null", another one
    // "id_camara is null". The two lists have no destination in common.
    const QString sql = kPesquisaDestino.arg(camara ? s("not null") : s("null"), camara ? s(" ") : QString());
    edtDestinoRecep->setFocus();
    // The search returns the id, the third column, and not the code shown first. The code is then
    // read from the table by this id, since the edit is bound to CODIGO_DESTINO.
    const data::Value id = CodeLookup::search()(sql, 3, 2, 3);
    if (id.isNull())
        return;
    if (!editando())
        row().edit();
    campo("ID_DESTINO_RECEPCAO").setValue(id);
    const data::Value codigo = module::BuscaCampo(QStringLiteral("ZEBLO_VEN.DESTINO_RECEPCAO_PRODUTO"),
                                                  QStringLiteral("CODIGO_DESTINO"),
                                                  QStringLiteral("ID_DESTINO_RECEPCAO_PRODUTO"), QString(), id);
    if (!codigo.isNull())
        campo("CODIGO_DESTINO").setValue(data::Value(static_cast<std::int64_t>(codigo.toText().toLongLong())));
    edtDestinoRecep->reload();
    // Runs the same step as leaving the edit, so that the description is filled in for a chosen
    // destination as for a typed one.
    edtDestinoRecepExit(edtDestinoRecep);
}

void PaginaFaturamento::edtDestinoRecepExit(QObject*)
{
    if (!editando())
        return;
    // A code of 0 is read as no code. In both cases the description goes too, and the table is not
    // asked.
    const data::Field& codigo = campo("CODIGO_DESTINO");
    if (codigo.isNull() || codigo.asFloat() == 0) {
        campo("CODIGO_DESTINO").clear();
        campo("DESC_DESTINO_RECEP").clear();
        edtDestinoRecep->reload();
        return;
    }
    auto q = consulta(kDestinoPorCodigo);
    q->paramByName(QStringLiteral("CODIGO_DESTINO")).setValue(codigo.value());
    q->open();
    // An unknown code stops here with a message, before description and id are written.
    if (q->isEmpty()) {
        widgets::MessageDlg(s("Destino de Recepção não encontrado. Por favor, verifique!"), widgets::MsgType::Error,
                            widgets::mbOK);
        data::Abort();
    }
    campo("DESC_DESTINO_RECEP").setValue(q->fieldByName(QStringLiteral("DESCRICAO")).value());
    // The row stores the destination by its id: a typed code stores its own destination.
    campo("ID_DESTINO_RECEPCAO").setValue(q->fieldByName(QStringLiteral("ID_DESTINO_RECEPCAO_PRODUTO")).value());
}

// ---------------------------------------------------------------- "Importação Nota Saída (Genérica)"

void PaginaFaturamento::habilitaSaidaEstoque(bool ativo)
{
    // The edits get a colour besides their lock; the second loop covers the buttons, the panel and
    // the grid. Disabling the panel also disables the three marking buttons inside it, as Qt does
    // with the children of a widget.
    for (const char* nome : {"DBEdit93", "DBEdit94"}) {
        auto* e = control<widgets::DBEdit>(s(nome));
        e->setEnabled(ativo);
        widgets::setControlColor(e, ativo ? widgets::ControlColor::Window : widgets::ControlColor::Menu);
    }
    for (const char* nome : {"SpeedButton42", "SpeedButton43", "pnlSelecaoGrupos", "cxGrid1"})
        control(s(nome))->setEnabled(ativo);
}

void PaginaFaturamento::DBCheckBox63Click(QObject*)
{
    // Follows the box at once; on show, mostra makes the same call from the stored row.
    habilitaSaidaEstoque(DBCheckBox63->isChecked());
}

void PaginaFaturamento::AbreGrupoSaidaEstoque()
{
    // Reads the groups again each time the page comes up, so ticks stored elsewhere since then are
    // seen.
    Q_GeraSaidaEstoque.close();
    Q_GeraSaidaEstoque.open();
}

void PaginaFaturamento::marcaGrupos(int (*marca)(int flag))
{
    // marca receives the present flag and returns the new one, and the three buttons differ in
    // nothing else. Without an open list there is nothing to mark.
    if (!Q_GeraSaidaEstoque.active())
        return;
    // A tick still in edit is finished first, because the loop moves to other records and must
    // read the value the user sees.
    if (Q_GeraSaidaEstoque.editing())
        Q_GeraSaidaEstoque.post();
    // The count can be taken once: marking changes a flag and neither adds nor removes rows.
    // Records are addressed from 0 to linhas - 1.
    const int linhas = Q_GeraSaidaEstoque.visibleRowCount();
    for (int i = 0; i < linhas; ++i) {
        Q_GeraSaidaEstoque.setRecNo(i);
        const int atual = static_cast<int>(Q_GeraSaidaEstoque.fieldByName(kBaixaEstoque).asInteger());
        const int nova = marca(atual);
        // Groups that already have the wanted flag are skipped. As each post is written on its
        // own, marking all of 40 groups of which 35 are ticked costs 5 writes, not 40.
        if (nova == atual)
            continue;
        Q_GeraSaidaEstoque.edit();
        Q_GeraSaidaEstoque.fieldByName(kBaixaEstoque).setValue(data::Value(nova));
        Q_GeraSaidaEstoque.post();
    }
    // The loop ends on the last record, so the grid is taken back to the top; an empty list has no
    // first record to go to.
    if (linhas > 0)
        Q_GeraSaidaEstoque.first();
}

void PaginaFaturamento::b_SelecionarTodosEtqOVClick(QObject*)
{
    // The lambda captures nothing, which is what allows it to be passed as the plain function
    // pointer that marcaGrupos takes.
    marcaGrupos([](int) { return 1; });
}

void PaginaFaturamento::b_DesmarcarTodosEtqOvClick(QObject*)
{
    marcaGrupos([](int) { return 0; });
}

void PaginaFaturamento::b_InverterSelecaoEtqOVClick(QObject*)
{
    // Any flag other than 1 counts as unticked and becomes 1, so after inverting the column holds
    // just 0 and 1.
    marcaGrupos([](int flag) { return flag == 1 ? 0 : 1; });
}

void PaginaFaturamento::cxGrid1Exit(QObject*)
{
    if (Q_GeraSaidaEstoque.editing())
        Q_GeraSaidaEstoque.post();
}

// ---------------------------------------------------------------- "Dados Adicionais Danfe"

void PaginaFaturamento::bAdicionaVariavelDadosClick(QObject*)
{
    // The memo may sit on a page that is not in front, and focus is given only when it can be
    // seen.
    if (mmDados->isVisible())
        mmDados->setFocus();
    const data::Value campoEscolhido = CodeLookup::search()(kCamposSubstituicao, 1, 2, 1);
    if (campoEscolhido.isNull())
        return;
    if (!editando())
        row().edit();
    // The field goes in at the cursor; if text is selected, insertText replaces it. textCursor
    // returns a copy, so the memo's own cursor does not move until setTextCursor below.
    QTextCursor cursor = mmDados->textCursor();
    // This choice stands for a pair of markers. They are inserted with a blank between them, and
    // the cursor is placed right before the closing one, where the section's text belongs.
    if (campoEscolhido.toText() == kTrechoConsumidorFinal) {
        // The consumer's section: the user types between its two markers.
        cursor.insertText(kInicioConsumidorFinal + QStringLiteral(" ") + kFinalConsumidorFinal);
        cursor.setPosition(static_cast<int>(mmDados->toPlainText().indexOf(kFinalConsumidorFinal)));
    } else {
        cursor.insertText(campoEscolhido.toText());
    }
    mmDados->setTextCursor(cursor);
}

void PaginaFaturamento::mmDadosKeyDown(QObject* Sender, int& Key)
{
    // The key is not consumed or changed; F3 simply opens the same search as the button.
    if (Key == kF3)
        bAdicionaVariavelDadosClick(Sender);
}

void PaginaFaturamento::b_modificaDanfeClick(QObject*)
{
    // The history is kept per company, so the dialog gets the company's code, passed as text.
    editor.F_HistoricoDadosAdicionais->abre(data::Value(campo("CODIGO_EMPRESA").asString()));
}

// ---------------------------------------------------------------- "Volume por Produto"

void PaginaFaturamento::AbreVolumeProduto()
{
    // The normal state of the list: product 0 means no restriction, and flag 1 selects the
    // products that take the volume. The buttons come back to this method after each change,
    // because they open or alter the same query.
    Q_VolumeProduto.close();
    Q_VolumeProduto.paramByName(QStringLiteral("sequencial_produto")).setValue(data::Value(0));
    Q_VolumeProduto.paramByName(QStringLiteral("assume_volume_nota")).setValue(data::Value(1));
    Q_VolumeProduto.open();
}

void PaginaFaturamento::btnAdicionaVolumeClick(QObject*)
{
    const data::Value produto = CodeLookup::search()(kPesquisaProdutoVolume, 1, 1, 2);
    if (produto.isNull())
        return;
    // The grid's own query is reopened on the chosen product alone, still with flag 0, so that the
    // change can go through the same update path as the list. From here on each way out has to
    // restore the list with AbreVolumeProduto.
    Q_VolumeProduto.close();
    Q_VolumeProduto.paramByName(QStringLiteral("sequencial_produto")).setValue(produto);
    Q_VolumeProduto.paramByName(QStringLiteral("assume_volume_nota")).setValue(data::Value(0));
    Q_VolumeProduto.open();
    if (Q_VolumeProduto.isEmpty()) {
        // Gone or already in the list since the search listed it: nothing to add.
        AbreVolumeProduto();
        widgets::MessageDlg(s("Produto não encontrado ou já incluído na lista. Por favor, verifique!"),
                            widgets::MsgType::Error, widgets::mbOK);
        data::Abort();
    }
    // Setting the flag to 1 is what adds the product; the post writes it through afterPost.
    Q_VolumeProduto.edit();
    Q_VolumeProduto.fieldByName(kAssumeVolume).setValue(data::Value(1));
    try {
        Q_VolumeProduto.post();
    } catch (...) {
        AbreVolumeProduto();  // a refused product: the list shows the products that take the volume
        throw;
    }
    // The query still holds just the new product, so it is opened again to show it among the
    // others.
    AbreVolumeProduto();
}

void PaginaFaturamento::btnExcluirVolumeClick(QObject*)
{
    // Nothing to remove when the list was not opened or has no products.
    if (!Q_VolumeProduto.active() || Q_VolumeProduto.isEmpty())
        return;
    // The question speaks of deleting a record, but the product itself remains: its flag goes to
    // 0, and it can be added again later.
    if (widgets::MessageDlg(s("Deseja excluir o registro?"), widgets::MsgType::Confirmation, widgets::mbYesNo)
        != widgets::mrYes)
        return;
    Q_VolumeProduto.edit();
    Q_VolumeProduto.fieldByName(kAssumeVolume).setValue(data::Value(0));
    try {
        Q_VolumeProduto.post();
    } catch (...) {
        // After a failed write the cached row would still show flag 0, so the list is read again
        // from the database before the error goes on to the caller.
        AbreVolumeProduto();
        throw;
    }
    // The row stays in the open result with its new flag, and it leaves the grid only when the
    // query runs again with flag 1.
    AbreVolumeProduto();
}

} // namespace parametros::editor
