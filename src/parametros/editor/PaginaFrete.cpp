/*
 * Builds the freight page of the sales parameter editor from tables of control declarations and
 * keeps its dependent controls and descriptions in step with the row being edited. constroi() must
 * come first: it creates the controls, binds a code lookup to each code field by the edit's name,
 * and then replaces the exit check of five of those lookups with the page's own. After that,
 * mostra() sets control states from the row at certain numbered steps, and the click handlers do
 * the same from the check boxes. The exit checks read the typed code from the row, query the
 * database, and either write the description columns or warn and clear them. Control names are the
 * link between the declarations, the lookups and the handlers, so a rename must be made in all of
 * them.
 */
#include "parametros/editor/PaginaFrete.h"

#include "data/DataSource.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "module/Helpers.h"
#include "parametros/GravacaoParametros.h"
#include "parametros/editor/PageDecls.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/Edits.h"
#include "widgets/Messages.h"
#include "widgets/Pages.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QValidator>

namespace parametros::editor {

namespace {

using widgets::ControlDecl;
using widgets::ControlKind;

using namespace decl;

// Takes what is typed in capitals, as it is typed (the collection instruction's code).
class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the text in place, which is how a Qt validator changes input while it is being
    // typed. It returns Acceptable for whatever it is given, so no character is refused, and the
    // cursor position is left as it was.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// Declares an edit, its search button and its description text as one control. The edit, button
// and column names given here are repeated in codigos(), where the lookup for the same field is
// declared, so the two must agree. `label` names the caption's label and is needed only where
// mostra() changes the caption later.
ControlDecl codeField(const char* edit, const char* caption, const char* field, const char* button, const char* description,
                      const char* descriptionField, const char* label = "", const char* group = "")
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

// Leaves `kind` unset, so the control takes the default of ControlDecl. sameLine comes last, so a
// caller that wants it must also pass a width and a group, if only an empty one, as "Série" does
// below.
ControlDecl edit(const char* name, const char* caption, const char* field, int width = 0, const char* group = "",
                 bool sameLine = false)
{
    return {.name = s(name), .caption = s(caption), .field = s(field), .width = width, .group = s(group), .sameLine = sameLine};
}

// The first caption covers both meanings, "Empenho/ Conta Contábil", until mostra() puts the right
// one in its place at step 12. It finds the label by the name "Label35", so that name must stay.
std::vector<ControlDecl> titulosPagar()
{
    return {
        codeField("DBEdit31", "Empenho/ Conta Contábil", "EMPENHO_FRETE", "SpeedButton17", "txtDescEmpenhoFrete",
                  "DESC_EMPENHO_FRETE", "Label35"),
        codeField("DBEdit35", "Código Empresa Local", "CODIGO_EMPRESA_LOCAL", "SpeedButton20", "txtEmpresaLocal",
                  "EMPRESA_LOCAL"),
    };
}

// "Série" is put beside "Espécie" through the last argument of edit(). The supplier fields have
// lookups that carry a warning text for an inactive supplier, set by fornecedor().
std::vector<ControlDecl> notasEntrada()
{
    return {
        edit("DBEdit26", "Espécie", "ESPECIE_NOTA_FRETE", 60),
        edit("DBEdit27", "Série", "SERIE_NOTA_FRETE", 50, "", true),
        codeField("DBEdit29", "Categoria Venda", "CATEGORIA_FRETE_VENDA", "SpeedButton15", "txtDescCategoriaFreteVenda",
                  "DESC_CATEGORIA_FRETE_VENDA"),
        codeField("DBEdit30", "Categoria Transferência", "CATEGORIA_FRETE_TRANSFERENCIA", "SpeedButton16",
                  "txtDescCategoriaFreteTransf", "DESC_CATEGORIA_FRETE_TRANSF"),
        edit("DBEdit28", "Observação", "OBSERVACAO_NOTA_FRETE"),
        codeField("DBEdit32", "Fornecedor do Frete", "FORNECEDOR_FRETE", "SpeedButton18", "txtDescFornecedorFrete",
                  "DESC_FORNECEDOR_FRETE"),
        codeField("DBEdit33", "Fornecedor Nota/Titulo", "FORNECEDOR_TITULO_FRETE", "SpeedButton19",
                  "txtDescFornecedorTituloFrete", "DESC_FORNECEDOR_TITULO_FRETE"),
        codeField("DBEdit53", "Fornecedor para Importação", "FORNECEDOR_IMPORT_FRETE", "SpeedButton26",
                  "txtDescFornecedorImportFrete", "DESC_FORNECEDOR_IMPORT_FRETE"),
    };
}

// A control on the line of the one declared before it.
ControlDecl aoLado(ControlDecl d)
{
    // `d` is a copy, so the flag is set on the value being returned and the wrapper can go around
    // a temporary inside a declaration list.
    d.sameLine = true;
    return d;
}

// "Label65" and "Label66" are named because mostra() rewrites the captions of the two commitment
// fields. The remaining code fields keep the captions given here and need no label name.
std::vector<ControlDecl> tituloReceber()
{
    return {
        codeField("DBEdit71", "Código Empresa Local", "CODIGO_EMPRESA_LOCAL_RECEBER", "SpeedButton36", "txtEmpresaLocalReceber",
                  "EMPRESA_LOCAL_RECEBER"),
        codeField("DBEdit59", "Moeda", "CODIGO_INDICE_TITULO_FRETE", "SpeedButton29", "txtDescIndiceTituloFrete",
                  "DESC_INDICE_TITULO_FRETE"),
        codeField("DBEdit60", "Empenho Dentro do Estado", "EMPENHO_RECEBER_DE_FRETE", "SpeedButton30",
                  "txtDescEmpenhoRecDeFrete", "DESC_EMPENHO_REC_DE_FRETE", "Label65"),
        codeField("DBEdit61", "Empenho Fora do Estado", "EMPENHO_RECEBER_FE_FRETE", "SpeedButton31",
                  "txtDescEmpenhoRecFeFrete", "DESC_EMPENHO_REC_FE_FRETE", "Label66"),
        codeField("DBEdit62", "Objeto de Custo", "OBJETO_CUSTO_RECEBER_FRETE", "SpeedButton32", "txtDescObjetoCustoRecFrete",
                  "DESC_OBJETO_CUSTO_REC_FRETE"),
        codeField("DBEdit63", "Espécie Cobrança", "ESPECIE_COBRANCA_FRETE", "SpeedButton33", "txtDescEspecieCobrancaFrete",
                  "DESC_ESPECIE_COBRANCA_FRETE"),
        codeField("DBEdit64", "Agente", "CODIGO_AGENTE_RECEBER_FRETE", "SpeedButton34", "txtNomeAgenteReceberFrete",
                  "NOME_AGENTE_RECEBER_FRETE"),
        codeField("DBEdit89", "Espécie Título", "SEQUENCIAL_ESPECIE_TIT_FRETE", "SpeedButton38", "txtDescEspecieCobTitFrete",
                  "DESC_ESPECIE_COB_TIT_FRETE"),
        // On the last code's line: this page sets the height of "Frete CTRC", which shares the
        // window's height with the page control below it.
        aoLado(checkBox("chkGerarReceberFreteTerceiro", "Gerar Título Receber de Terceiros", "GERAR_RECEBER_FRETE_TERCEIRO")),
    };
}

// The outgoing category is the one lookup that carries an extra condition; see its entry in
// codigos().
std::vector<ControlDecl> notasSaida()
{
    return {
        codeField("DBEdit58", "Categoria Saída", "CATEGORIA_FRETE_SAIDA", "SpeedButton28", "txtDescCategoriaFreteSaida",
                  "DESC_CATEGORIA_FRETE_SAIDA"),
        checkBox("chkICMSPagoTomador", "ICMS pago pelo tomador do serviço", "ICMS_PAGO_TOMADOR"),
        checkBox("chkCreditaICMSFrete", "Credita ICMS", "CREDITA_ICMS_FRETE"),
    };
}

std::vector<ControlDecl> cte()
{
    // Each name is used twice, as the name of a group box and as the group of the controls inside
    // it. The series box is itself a member of the first one, so the nesting is page,
    // "GroupBox25", "grpSerieFreteCTe", "edtSerieCTe". mostra() and DBCheckBox57Click() also look
    // up "GroupBox25" by name to enable or disable it.
    const char* grupo = "GroupBox25";
    // A box is declared before its members, and aoLado() places a control relative to the
    // declaration just before it, so moving an entry in this list changes the layout. In the radio
    // group, items and values pair by position: choosing "2 - Homologação" stands for the value
    // "2".
    const char* serie = "grpSerieFreteCTe";
    // Laid out in few lines: "Frete CTRC" and the page control below it share the window's
    // height, which must fit the screen. The three switches on one line; in the group, the
    // versions and the model on one line, the environment and the series side by side.
    std::vector<ControlDecl> decls{
        checkBox("DBCheckBox57", "Conhecimento de Transporte Eletrônico", "UTILIZA_CTE"),
        aoLado(checkBox("chkObrigatorioMotoristaCTe", "Valida Campos Obrigatórios do Motorista", "OBRIGATORIO_MOTORISTA_CTE")),
        aoLado(checkBox("chkObrigatorioVeiculoCTe", "Valida Campos Obrigatórios do Veículo", "OBRIGATORIO_VEICULO_CTE")),
        codeField("edtEmitente", "Emitente", "CODIGO_EMITENTE", "btnEmitente", "txtRazaoEmitente", "RAZAO_EMITENTE"),
        codeField("edtInstCobranca", "Inst. de Cobrança", "CODIGO_INSTRUCAO_COBRANCA", "btnInstCobranca",
                  "txtDescInstrucaoCobranca", "DESC_INSTRUCAO_COBRANCA"),
        {.name = s(grupo), .kind = ControlKind::GroupBox},
        edit("edtVersaoProcessoCTe", "Versão Processo", "VERSAO_PROCESSO_CTE", 120, grupo),
        aoLado(edit("edtVersaoLayoutCTe", "Versão XML", "VERSAO_LAYOUT_CTE", 80, grupo)),
        aoLado(edit("edtModeloCTe", "Modelo", "MODELO_CTE", 50, grupo)),
        aoLado(checkBox("chkImprimeDacteConferencia", "Imprime DACTE de Conferência", "IMPRIME_DACTE_CONFERENCIA", grupo)),
        {.name = s("rgIdentificacaoAmbienteCTe"), .caption = s("Identificação Ambiente"), .field = s("IDENTIFICACAO_AMBIENTE_CTE"),
         .kind = ControlKind::RadioGroup, .items = {s("1 - Produção"), s("2 - Homologação")}, .values = {s("1"), s("2")},
         .columns = 2, .group = s(grupo)},
        aoLado({.name = s(serie), .caption = s("Série Frete CT-e"), .kind = ControlKind::GroupBox, .group = s(grupo)}),
        edit("edtSerieCTe", "Série", "SERIE_CTE", 50, serie),
    };
    return decls;
}

// One pair of operation codes, inside and outside the state. The entry note has a pair of its own
// in naturezaNotaEntrada(), and all four are looked up through natureza() with the same search.
std::vector<ControlDecl> naturezaCTRC()
{
    return {
        codeField("DBEdit21", "Dentro do Estado", "CFOP_FRETE_DE", "SpeedButton12", "txtDescNaturezaDe", "DESC_NATUREZA_DE"),
        codeField("DBEdit22", "Fora do Estado", "CFOP_FRETE_FE", "SpeedButton10", "txtDescNaturezaFe", "DESC_NATUREZA_FE"),
    };
}

std::vector<ControlDecl> naturezaNotaEntrada()
{
    return {
        codeField("DBEdit24", "Dentro do Estado", "CFOP_NOTA_FRETE_DE", "SpeedButton13", "txtDescNaturezaDeN",
                  "DESC_NATUREZA_DE_N"),
        codeField("DBEdit25", "Fora do Estado", "CFOP_NOTA_FRETE_FE", "SpeedButton14", "txtDescNaturezaFeN",
                  "DESC_NATUREZA_FE_N"),
    };
}

// "edtDespesaTaxaEntrega" depends on the switch "ckbCalcularTaxaEntregaSetor" declared just above
// it: HabilitaTaxaEntregaSetor() makes it read-only while the switch is off.
std::vector<ControlDecl> fechamentoFreteVenda()
{
    return {
        codeField("DBEdit36", "Categoria Viagem", "CODIGO_CATEGORIA_VIAGEM", "SpeedButton21", "txtDescCategoriaViagem",
                  "DESC_CATEGORIA_VIAGEM"),
        codeField("DBEdit75", "Despesa  Monitoramento", "CODIGO_DESPESA", "B_TIPO_DESPESA", "txtDescricaoDespesa",
                  "DESCRICAO_DESPESA"),
        codeField("edtDespesaDescarga", "Despesa Descarga", "CODIGO_DESPESA_DESCARGA", "btnDespesaDescarga",
                  "txtDescricaoDespesaDescarga", "DESCRICAO_DESPESA_DESCARGA"),
        codeField("edtAutoTextoEmail", "Auto Texto E-mail", "ID_AUTO_TEXTO_LOGISTICA", "SpB_AutoTextoEmail",
                  "txtDescAutoTextoEmail", "DESC_AUTO_TEXTO_EMAIL"),
        // The four switches two by two, so that the page fits below "Frete CTRC" on the screen.
        checkBox("chkFreteRPA", "Fechamento com RPA", "FRETE_RPA"),
        aoLado(checkBox("chkPesoBrutoNotaFrete", "Utiliza peso bruto da nota no cálculo do frete", "PESO_BRUTO_NOTA_FRETE")),
        checkBox("chkValidaCanhotoFrete", "Validar Recebimento de Canhoto no Fechamento do Frete", "VALIDA_CANHOTO_FRETE"),
        aoLado(checkBox("ckbCalcularTaxaEntregaSetor", "Calcular Taxa Entrega por Setor", "TAXA_ENTREGA_SETOR")),
        codeField("edtDespesaTaxaEntrega", "Despesa Taxa Entrega", "CODIGO_DESPESA_TAXA_ENTREGA", "btnDespesaTaxaEntrega",
                  "txtDescricaoDespesaTaxaEntrega", "DESCRICAO_DESPESA_TAXA_ENTREGA"),
    };
}

// ---- the code fields

CodeLookupDecl lookup(const char* edit, const char* button, const char* column, const QString& search, int op, int searchColumn,
                      const char* table, const char* key, std::vector<LookupTarget> describe,
                      LookupVariant variant = LookupVariant::D0)
{
    // Collects the fields that each lookup needs; helpers below add the optional ones, such as
    // message or extraCondition, to the result. searchColumn is 2 in each call here, and in each
    // search the second selected column is the name or description. Inside the class, an
    // unqualified lookup() means the member function that finds a bound lookup, not this one.
    CodeLookupDecl d;
    d.edit = s(edit);
    d.button = s(button);
    d.codeColumn = s(column);
    d.searchSql = search;
    d.defaultOperator = op;
    d.defaultColumn = searchColumn;
    d.table = s(table);
    d.keyColumn = s(key);
    d.describe = std::move(describe);
    d.variant = variant;
    return d;
}

// Pairs a column of the looked-up table with the column of the edited row that receives it. For
// example, alvo("nome", "DESC_NATUREZA_DE") ties the operation's name to the description shown
// beside DBEdit21.
LookupTarget alvo(const char* tableColumn, const char* rowColumn)
{
    return {s(tableColumn), s(rowColumn)};
}

// Unlike the searches for commitments and entry categories below, this one has no condition, so it
// lists all operations.
const QString kPesquisaNatureza = s("select codigo_natureza_operacao \"Código\", nome \"Natureza Operação\"   from "
                                    "zeblo_mat.natureza_operacao  ORDER BY nome");
// Offers active commitments of one financial type. The same text serves the payable field and both
// receivable fields.
const QString kPesquisaEmpenho = s("select /*PRG#4512*/ codigo_empenho \"Código\", descricao \"Descrição\" from "
                                   "ZEBLO_ger.empenho where ativo = 1 and tipo_empenho_financeiro = 1 ");
const QString kPesquisaEmpresa =
    s("select /*PRG#4512*/ codigo_empresa \"Código\", Razao_social \"Razão Social\" from zeblo_fis.empresa ");
const QString kPesquisaCategoriaEntrada = s("SELECT /*PRG#4512*/ c.sequencial_categoria_entrada \"Código\", c.descricao "
                                            "\"Categoria\" FROM zeblo_mat.categoria_nota_entrada c where c.ativa = 1");
// The join drops a supplier whose id_entidade has no match in v_entidade. It does not filter on
// the entity being active, so an inactive supplier can still be listed; that case has its own
// warning text in fornecedor().
const QString kPesquisaFornecedor = s("select /*PRG#4512*/ F.codigo_fornecedor \"Código\", F.Razao_social \"Fornecedor\" "
                                      "from ZEBLO_mat.fornecedor F, zeblo_ven.v_entidade e where F.id_entidade = "
                                      "e.id_entidade ");
// The freight supplier's own search (its columns named through the lower-case alias).
const QString kPesquisaFornecedorFrete = s("select /*PRG#4512*/ f.codigo_fornecedor \"Código\", f.Razao_social \"Fornecedor\" "
                                           "from ZEBLO_mat.fornecedor F, zeblo_ven.v_entidade e where F.id_entidade = "
                                           "e.id_entidade ");
// Lists credit expenses alone (tipo_despesa = 'C'). despesaExit() tests the same letter on a typed
// code, so a change here must be made there too.
const QString kPesquisaDespesaCredito = s("SELECT codigo_despesa \"Código\",        descricao \"Descrição\"      FROM "
                                          "zeblo_fro.tipo_despesa    WHERE tipo_despesa = 'C'     ORDER BY codigo_despesa");
// Shown in place of a company name when no local company is given; empresaLocal() hands it over as
// nullDescription.
const QString kEmpresaLocalDoTitulo = s("A Empresa Local será a mesma do título");

CodeLookupDecl natureza(const char* edit, const char* button, const char* column, const char* description)
{
    return lookup(edit, button, column, kPesquisaNatureza, 1, 2, "ZEBLO_MAT.natureza_operacao", "codigo_natureza_operacao",
                  {alvo("nome", description)});
}

// The operator is a parameter because the uses differ: the payable commitment passes 2 and the two
// receivable ones pass 1.
CodeLookupDecl empenho(const char* edit, const char* button, const char* column, const char* description, int op)
{
    return lookup(edit, button, column, kPesquisaEmpenho, op, 2, "ZEBLO_GER.EMPENHO", "CODIGO_EMPENHO",
                  {alvo("DESCRICAO", description)});
}

// An empty code is a meaningful choice here, so the declaration carries a text for null as well as
// the column for a found company. Both local company fields, payable and receivable, are declared
// through it.
CodeLookupDecl empresaLocal(const char* edit, const char* button, const char* column, const char* description)
{
    CodeLookupDecl d = lookup(edit, button, column, kPesquisaEmpresa, 2, 2, "ZEBLO_FIS.EMPRESA", "CODIGO_EMPRESA",
                              {alvo("RAZAO_SOCIAL", description)}, LookupVariant::D1);
    d.nullDescription = kEmpresaLocalDoTitulo;
    return d;
}

CodeLookupDecl categoriaEntrada(const char* edit, const char* button, const char* column, const char* description)
{
    return lookup(edit, button, column, kPesquisaCategoriaEntrada, 2, 2, "ZEBLO_MAT.CATEGORIA_NOTA_ENTRADA",
                  "SEQUENCIAL_CATEGORIA_ENTRADA", {alvo("DESCRICAO", description)});
}

// The variant and the message go together: each caller supplies a warning that names its own
// field, so the user can tell which supplier is inactive. `pesquisa` falls back to the common
// supplier search, and only the freight supplier passes another.
CodeLookupDecl fornecedor(const char* edit, const char* button, const char* column, const char* description, const char* message,
                          const QString& pesquisa = kPesquisaFornecedor)
{
    CodeLookupDecl d = lookup(edit, button, column, pesquisa, 2, 2, "ZEBLO_MAT.FORNECEDOR", "CODIGO_FORNECEDOR",
                              {alvo("RAZAO_SOCIAL", description)}, LookupVariant::A);
    d.message = s(message);
    return d;
}

// The target list has the description alone. The expense's sequential column is written by
// despesaExit(), which needs it together with the credit check, so these two fields depend on
// constroi() installing that check.
CodeLookupDecl despesaCredito(const char* edit, const char* button, const char* column, const char* description)
{
    // Its own exit check (the page's); the button only focuses the edit when it can take it.
    CodeLookupDecl d = lookup(edit, button, column, kPesquisaDespesaCredito, 2, 2, "ZEBLO_FRO.TIPO_DESPESA", "CODIGO_DESPESA",
                              {alvo("DESCRICAO", description)}, LookupVariant::Q);
    return d;
}

// Returns one entry for each code field declared above, 27 in all. The order of the entries does
// not follow the pages and carries no meaning, because lookups are found by edit name. A new code
// field needs both a codeField() on its page and an entry here.
std::vector<CodeLookupDecl> codigos()
{
    std::vector<CodeLookupDecl> rows{
        natureza("DBEdit21", "SpeedButton12", "CFOP_FRETE_DE", "DESC_NATUREZA_DE"),
        natureza("DBEdit22", "SpeedButton10", "CFOP_FRETE_FE", "DESC_NATUREZA_FE"),
        natureza("DBEdit24", "SpeedButton13", "CFOP_NOTA_FRETE_DE", "DESC_NATUREZA_DE_N"),
        natureza("DBEdit25", "SpeedButton14", "CFOP_NOTA_FRETE_FE", "DESC_NATUREZA_FE_N"),
        empenho("DBEdit31", "SpeedButton17", "EMPENHO_FRETE", "DESC_EMPENHO_FRETE", 2),
        empresaLocal("DBEdit35", "SpeedButton20", "CODIGO_EMPRESA_LOCAL", "EMPRESA_LOCAL"),
        categoriaEntrada("DBEdit29", "SpeedButton15", "CATEGORIA_FRETE_VENDA", "DESC_CATEGORIA_FRETE_VENDA"),
        categoriaEntrada("DBEdit30", "SpeedButton16", "CATEGORIA_FRETE_TRANSFERENCIA", "DESC_CATEGORIA_FRETE_TRANSF"),
        fornecedor("DBEdit32", "SpeedButton18", "FORNECEDOR_FRETE", "DESC_FORNECEDOR_FRETE",
                   "Atenção! Esse Fornecedor do Frete encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                   kPesquisaFornecedorFrete),
        fornecedor("DBEdit33", "SpeedButton19", "FORNECEDOR_TITULO_FRETE", "DESC_FORNECEDOR_TITULO_FRETE",
                   "Atenção! Esse Fornecedor Nota/Título encontra-se inativado no Sistema. Verificar o Cadastro de "
                   "Entidades! "),
        fornecedor("DBEdit53", "SpeedButton26", "FORNECEDOR_IMPORT_FRETE", "DESC_FORNECEDOR_IMPORT_FRETE",
                   "Atenção! Esse Fornecedor para Importação encontra-se inativado no Sistema. Verificar o Cadastro de "
                   "Entidades! "),
        empresaLocal("DBEdit71", "SpeedButton36", "CODIGO_EMPRESA_LOCAL_RECEBER", "EMPRESA_LOCAL_RECEBER"),
        lookup("DBEdit59", "SpeedButton29", "CODIGO_INDICE_TITULO_FRETE",
               s("select /*PRG#4512*/ codigo_indice \"Código\", descricao \"Descrição\" from ZEBLO_FIN.INDICE "), 1, 2,
               "ZEBLO_FIN.INDICE", "CODIGO_INDICE", {alvo("DESCRICAO", "DESC_INDICE_TITULO_FRETE")}),
        empenho("DBEdit60", "SpeedButton30", "EMPENHO_RECEBER_DE_FRETE", "DESC_EMPENHO_REC_DE_FRETE", 1),
        empenho("DBEdit61", "SpeedButton31", "EMPENHO_RECEBER_FE_FRETE", "DESC_EMPENHO_REC_FE_FRETE", 1),
        lookup("DBEdit62", "SpeedButton32", "OBJETO_CUSTO_RECEBER_FRETE",
               s("select /*PRG#4512*/ codigo_objeto_custo \"Código\", descricao \"Descrição\" from ZEBLO_ger.objeto_custo "
                 "where ativo = 1 "),
               1, 2, "ZEBLO_GER.OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO", {alvo("DESCRICAO", "DESC_OBJETO_CUSTO_REC_FRETE")}),
        lookup("DBEdit63", "SpeedButton33", "ESPECIE_COBRANCA_FRETE",
               s("select /*PRG#4512*/ id_especie_cobranca \"Código\", descricao \"Descrição\" from ZEBLO_FIN.ESPECIE_COBRANCA "),
               1, 2, "ZEBLO_FIN.ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA", {alvo("DESCRICAO", "DESC_ESPECIE_COBRANCA_FRETE")}),
    };
    {
        // Built in a block of its own because the warning for an inactive agent has to be set
        // after lookup() returns. It uses the same variant as the suppliers.
        CodeLookupDecl d = lookup("DBEdit64", "SpeedButton34", "CODIGO_AGENTE_RECEBER_FRETE",
                                  s("select /*PRG#4512*/ R.codigo_representante \"Código\", R.razao_social \"Descrição\" from "
                                    "ZEBLO_FIN.REPRESENTANTE R, zeblo_ven.v_entidade e where R.id_entidade = e.id_entidade "),
                                  1, 2, "ZEBLO_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE",
                                  {alvo("RAZAO_SOCIAL", "NOME_AGENTE_RECEBER_FRETE")}, LookupVariant::A);
        d.message = s("Atenção! Esse Agente (Guia Frete) encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
        rows.push_back(d);
    }
    // The stored key is the sequential number, although the search labels it "Código".
    // codigo_especie is an additional column that helps the user choose and is not written to the
    // row.
    rows.push_back(lookup("DBEdit89", "SpeedButton38", "SEQUENCIAL_ESPECIE_TIT_FRETE",
                          s("select /*PRG#4512*/ sequencial_especie_titulo \"Código\", descricao \"Descrição\", "
                            "codigo_especie \"Espécie\" from ZEBLO_FIN.ESPECIE_TITULO "),
                          1, 2, "ZEBLO_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO",
                          {alvo("DESCRICAO", "DESC_ESPECIE_COB_TIT_FRETE")}));
    {
        CodeLookupDecl d = lookup("DBEdit58", "SpeedButton28", "CATEGORIA_FRETE_SAIDA",
                                  s("SELECT /*PRG#4512*/ c.sequencial_categoria_pedido \"Código\", c.descricao \"Categoria\" "
                                    "FROM zeblo_ven.categoria_pedido c where c.ativa = 1"),
                                  2, 2, "ZEBLO_VEN.CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                                  {alvo("DESCRICAO", "DESC_CATEGORIA_FRETE_SAIDA")});
        // Repeats the search's c.ativa = 1 without the alias, since the table declared for this
        // lookup has none. The two should change together.
        d.extraCondition = s("ativa = 1");
        rows.push_back(d);
    }
    {
        // The issuers: carriers that issue bills of lading. The page checks the code itself.
        CodeLookupDecl d = lookup("edtEmitente", "btnEmitente", "CODIGO_EMITENTE",
                                  s("SELECT /*PRG# 4512*/ E.CODIGO_ENTIDADE \"Código\",          E.NOME \"Razão Social\",       "
                                    "                      E.CPF_CNPJ \"CNPJ\",                                 E.FANTASIA "
                                    "\"Nome Fantasia\"                    FROM ZEBLO_VEN.V_ENTIDADE E                         "
                                    "     ,ZEBLO_VEN.TRANSPORTADORA TR                  WHERE E.ID_ENTIDADE = TR.ID_ENTIDADE  "
                                    "               AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1         ORDER BY E.NOME ASC"),
                                  3, 2, "ZEBLO_VEN.ENTIDADE", "CODIGO_ENTIDADE", {alvo("NOME", "RAZAO_EMITENTE")});
        d.buttonChecksEnabled = true;
        rows.push_back(d);
    }
    // The three conditions in this search are written again in edtInstCobrancaExit(). If they
    // drift apart, an instruction picked from the list could be refused when the field is left, or
    // the reverse.
    rows.push_back(lookup("edtInstCobranca", "btnInstCobranca", "CODIGO_INSTRUCAO_COBRANCA",
                          s("select codigo_instrucao_cobranca \"Código\", descricao \"Descrição\"   from "
                            "zeblo_fin.instrucao_cobranca   where tipo_complemento = 'D'    and campo_modificacao = 'D'    and "
                            "atualiza_titulo = 1  order by codigo_instrucao_cobranca DESC"),
                          3, 2, "ZEBLO_FIN.INSTRUCAO_COBRANCA", "CODIGO_INSTRUCAO_COBRANCA",
                          {alvo("DESCRICAO", "DESC_INSTRUCAO_COBRANCA")}));
    rows.push_back(lookup("DBEdit36", "SpeedButton21", "CODIGO_CATEGORIA_VIAGEM",
                          s("SELECT /*PRG#4512*/ codigo \"Código\", descricao \"Categoria\" FROM zeblo_fro.categoria_viagem"),
                          2, 2, "ZEBLO_FRO.CATEGORIA_VIAGEM", "CODIGO", {alvo("DESCRICAO", "DESC_CATEGORIA_VIAGEM")},
                          LookupVariant::DAlways));
    // Has two targets: besides the description, the row keeps the expense's sequential number. No
    // credit condition applies to this field, in contrast to the two expenses that follow.
    rows.push_back(lookup("DBEdit75", "B_TIPO_DESPESA", "CODIGO_DESPESA",
                          s("SELECT /*PRG#4512*/ codigo_despesa \"Código\", descricao \"Descrição\" FROM zeblo_fro.tipo_despesa"),
                          2, 2, "ZEBLO_FRO.TIPO_DESPESA", "CODIGO_DESPESA",
                          {alvo("DESCRICAO", "DESCRICAO_DESPESA"), alvo("SEQUENCIAL_TIPO_DESPESA", "SEQUENCIAL_TIPO_DESPESA")},
                          LookupVariant::DAlways));
    rows.push_back(despesaCredito("edtDespesaDescarga", "btnDespesaDescarga", "CODIGO_DESPESA_DESCARGA",
                                  "DESCRICAO_DESPESA_DESCARGA"));
    rows.push_back(despesaCredito("edtDespesaTaxaEntrega", "btnDespesaTaxaEntrega", "CODIGO_DESPESA_TAXA_ENTREGA",
                                  "DESCRICAO_DESPESA_TAXA_ENTREGA"));
    {
        // The list is limited to notification process 5, and edtAutoTextoEmailExit() compares
        // against the same number, so a text taken from the list passes that test.
        CodeLookupDecl d = lookup("edtAutoTextoEmail", "SpB_AutoTextoEmail", "ID_AUTO_TEXTO_LOGISTICA",
                                  s("SELECT /*PRG #4087*/ ATXT.ID_AUTO_TEXTO \"Código\",        ATXT.NOME  \"Descrição\",       "
                                    "                    ATXT.ASSUNTO \"Assunto\"                       FROM ZEBLO.AUTO_TEXTO "
                                    "ATXT                       WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 5            ORDER BY "
                                    "ATXT.ID_AUTO_TEXTO ASC"),
                                  1, 2, "ZEBLO.AUTO_TEXTO", "ID_AUTO_TEXTO", {alvo("NOME", "DESC_AUTO_TEXTO_EMAIL")},
                                  LookupVariant::Q);
        d.buttonChecksEnabled = true;
        rows.push_back(d);
    }
    return rows;
}

} // namespace

PaginaFrete::PaginaFrete(TF_ParametrosVendaDetalhe& e) : EditorPage(e, QStringLiteral("tsFrete")) {}

// The lookups and the click handlers hold closures over this page, so they are dropped before it
// goes away and a late event cannot call into a destroyed object. The null test covers a page
// whose constroi() has not run. The check boxes themselves must still exist at this point, because
// they are written to.
PaginaFrete::~PaginaFrete()
{
    lookups_.clear();
    for (widgets::DBCheckBox* c : {DBCheckBox57, ckbCalcularTaxaEntregaSetor})
        if (c)
            c->OnClick = nullptr;
}

// The order matters: the lookups, the page's own checks and the two check box pointers all refer
// to controls by name, and those controls exist only after constroiControles().
void PaginaFrete::constroi()
{
    constroiControles();
    lookups_ = bindCodeLookups(&editor, codigos(), rowSource());
    // The fields whose check does more than a plain table lookup: a join, a text code, a type test
    // or a second column to fill. Each name here must also be an edit in codigos(), because
    // lookup() asserts on any other.
    const std::pair<const char*, void (PaginaFrete::*)()> proprios[] = {
        {"edtEmitente", &PaginaFrete::edtEmitenteExit},
        {"edtInstCobranca", &PaginaFrete::edtInstCobrancaExit},
        {"edtDespesaDescarga", &PaginaFrete::edtDespesaDescargaExit},
        {"edtDespesaTaxaEntrega", &PaginaFrete::edtDespesaTaxaEntregaExit},
        {"edtAutoTextoEmail", &PaginaFrete::edtAutoTextoEmailExit},
    };
    // The handler is copied into the closure, since the table is local and gone when the field is
    // first left. `this` is captured too, which is why the destructor clears the lookups.
    for (const auto& [nome, handler] : proprios)
        lookup(s(nome))->ownCheck = [this, handler = handler] { (this->*handler)(); };

    DBCheckBox57 = control<widgets::DBCheckBox>(QStringLiteral("DBCheckBox57"));
    ckbCalcularTaxaEntregaSetor = control<widgets::DBCheckBox>(QStringLiteral("ckbCalcularTaxaEntregaSetor"));
    DBCheckBox57->OnClick = [this](QObject* sender) { DBCheckBox57Click(sender); };
    ckbCalcularTaxaEntregaSetor->OnClick = [this](QObject* sender) { ckbCalcularTaxaEntregaSetorClick(sender); };
}

// Rearranges the sheet first and fills the inner pages afterwards. The page controls and their
// sheets must already exist in the editor, because this method only moves or fills them.
void PaginaFrete::constroiControles()
{
    // "Frete CTRC": the upper page control in its group, the company switch below it.
    widgets::TabSheet* frete = page(QStringLiteral("tsFrete"));
    auto* grupo = new QGroupBox(s("Frete CTRC"), frete);
    grupo->setObjectName(QStringLiteral("GroupBox13"));
    // The sheet's layout has to be a box layout: the cast gives null for another kind, and the
    // calls below need insertion by index and stretch factors.
    auto* coluna = qobject_cast<QBoxLayout*>(frete->layout());
    widgets::PageControl* superior = editor.pageControl(QStringLiteral("PageControl2"));
    // The index is taken before the page control is removed, so that the new group lands in the
    // same place. With the page control at 0 and another widget at 1, removal moves the other to
    // 0, and inserting the group at 0 pushes it back to 1.
    const int posicao = coluna->indexOf(superior);
    coluna->removeWidget(superior);
    // removeWidget() only takes the page control out of the old layout and does not delete it.
    // Adding it to the group's layout makes the group its parent.
    auto* dentro = new QVBoxLayout(grupo);
    dentro->setContentsMargins(4, 4, 4, 4);
    dentro->addWidget(superior, 1);
    // Created singly because it belongs under the page control, in the group, and not on one of
    // the sheets. It is added without a stretch factor, so extra height goes to the page control.
    auto* porEmpresa = widgets::createControl(
        checkBox("chkControlaCTRCEmpresa", "Controle de CTRC por Empresa", "CONTROLA_CTRC_EMPRESA"), rowSource(), grupo);
    dentro->addWidget(porEmpresa);
    // The stretch factors 3 and 2 divide the height between this group and PageControl10. Of 500
    // pixels to share, about 300 go to the group and 200 to the lower pages, as far as their
    // minimum sizes allow.
    coluna->insertWidget(posicao, grupo, 3);
    coluna->setStretchFactor(editor.pageControl(QStringLiteral("PageControl10")), 2);

    // Pairs each sheet with the function that declares its controls. The functions are called in
    // the loop below, so each list is built only when its sheet is filled.
    const std::pair<const char*, std::vector<ControlDecl> (*)()> paginas[] = {
        {"tsTitulosPagar", titulosPagar},
        {"tsNotasEntrada", notasEntrada},
        {"tsTituloReceber", tituloReceber},
        {"tsNotasSaida", notasSaida},
        {"tsCTe", cte},
        {"tsNaturezaOperacaoCTRC", naturezaCTRC},
        {"tsNaturezaOperacaoNotaEntrada", naturezaNotaEntrada},
        {"tsFechamentoFreteVenda", fechamentoFreteVenda},
    };
    for (const auto& [nome, decls] : paginas)
        widgets::buildControls(page(s(nome)), decls(), rowSource());
    // Must follow the loop, which creates this edit on the "tsCTe" sheet. setValidator() does not
    // take ownership, so the edit is passed as the validator's parent and deletes it along with
    // itself.
    auto* instrucao = control<widgets::DBEdit>(QStringLiteral("edtInstCobranca"));
    instrucao->setValidator(new Maiusculas(instrucao));
    // A page with a single control, declared on the spot instead of through a function. It has no
    // caption.
    widgets::buildControls(page(QStringLiteral("tsObservacaoFrete")),
                           {{.name = s("edtObservacaoCTRC"), .field = s("OBSERVACAO_CTRC"), .kind = ControlKind::Edit}}, rowSource());
}

// Finds a bound lookup by the name of its edit. The object stays owned by lookups_, so the pointer
// is good until that list is cleared or filled again. An unknown name is a programming error: it
// stops at the assertion in a debug build and gives null where assertions are compiled out.
CodeLookup* PaginaFrete::lookup(const QString& edit) const
{
    for (const auto& l : lookups_)
        if (l->decl().edit == edit)
            return l.get();
    Q_ASSERT_X(false, "PaginaFrete::lookup", qPrintable(edit));
    return nullptr;
}

// Reacts to four of the editor's numbered steps and ignores the others. The states come from the
// row's columns, so the row must be positioned before these steps run.
void PaginaFrete::mostra(int passo)
{
    switch (passo) {
    case 3:
        // Only the value 1 enables the group. Disabling a Qt container also disables the widgets
        // inside it, so the fields in the box need no handling of their own.
        control(QStringLiteral("GroupBox25"))->setEnabled(row().fieldByName(QStringLiteral("UTILIZA_CTE")).asInteger() == 1);
        break;
    case 5:
        // Brings each sheet to the front of whichever page control holds it. If two of them shared
        // a page control, the one later in this list would stay in front.
        for (const char* nome : {"tsTitulosPagar", "tsTituloReceber", "tsFechamentoFreteVenda"}) {
            widgets::TabSheet* sheet = page(s(nome));
            sheet->pageControl()->setActivePage(sheet);
        }
        break;
    case 12: {
        // The commitment labels name ledger accounts under the unified chart.
        const bool contas = editor.planoContasUnificado() != 0;
        // Both cases replace the text set at build time. With planoContasUnificado() at 0,
        // "Label35" becomes "Empenho"; with any other value it becomes "Conta Contábil". The label
        // names must match those given to codeField().
        const std::pair<const char*, const char*> rotulos[] = {
            {"Label35", contas ? "Conta Contábil" : "Empenho"},
            {"Label65", contas ? "Conta Contábil Dentro do Estado" : "Empenho Dentro do Estado"},
            {"Label66", contas ? "Conta Contábil Fora do Estado" : "Empenho Fora do Estado"},
        };
        for (const auto& [nome, texto] : rotulos)
            if (auto* rotulo = control<QLabel>(s(nome)))
                rotulo->setText(s(texto));
        break;
    }
    case 21:
        // Gives no limpaDespesa argument, whereas the click handler passes true: showing a row
        // should set the control states, and clearing belongs to a change made by the user.
        HabilitaTaxaEntregaSetor(row().fieldByName(QStringLiteral("TAXA_ENTREGA_SETOR")).asInteger() == 1);
        break;
    default:
        break;
    }
}

// Follows the box itself, while mostra() reads the column. Turning the switch off disables the
// group but leaves the values in it as they are.
void PaginaFrete::DBCheckBox57Click(QObject*)
{
    control(QStringLiteral("GroupBox25"))->setEnabled(DBCheckBox57->isChecked());
}

// Passes true so that unchecking the box also removes the expense that no longer applies, provided
// the row is being edited.
void PaginaFrete::ckbCalcularTaxaEntregaSetorClick(QObject*)
{
    HabilitaTaxaEntregaSetor(ckbCalcularTaxaEntregaSetor->isChecked(), true);
}

// Sets the edit, its colour and its search button together, so a code can be neither typed nor
// picked while the switch is off. The edit is made read-only instead of disabled, which keeps its
// text selectable; the button-face colour is what shows the user that it takes no input.
void PaginaFrete::HabilitaTaxaEntregaSetor(bool flag, bool limpaDespesa)
{
    auto* despesa = control<widgets::DBEdit>(QStringLiteral("edtDespesaTaxaEntrega"));
    despesa->setReadOnly(!flag);
    widgets::setControlColor(despesa, flag ? widgets::ControlColor::Window : widgets::ControlColor::ButtonFace);
    control(QStringLiteral("btnDespesaTaxaEntrega"))->setEnabled(flag);
    // The test for editing is needed because limpa() would otherwise put the row into edit mode,
    // so a mere change of state could leave the user with a modified row.
    if (flag || !limpaDespesa || !row().editing())
        return;
    // Code, description and sequential number describe one expense and must go together.
    // DESPESA_TAXA_ENTREGA is the column in which edtDespesaTaxaEntregaExit() stores the
    // sequential number.
    limpa({QStringLiteral("DESCRICAO_DESPESA_TAXA_ENTREGA"), QStringLiteral("DESPESA_TAXA_ENTREGA"),
           QStringLiteral("CODIGO_DESPESA_TAXA_ENTREGA")});
}

// Clears the given columns and touches the row only if there is something to clear. A null column
// is skipped before edit() is called, so leaving an empty field whose description is also empty
// does not put the row into edit mode. Once the first filled column has started the edit, the
// later ones find the row already editing.
void PaginaFrete::limpa(const QStringList& colunas)
{
    for (const QString& c : colunas) {
        data::Field& campo = row().fieldByName(c);
        if (campo.isNull())
            continue;
        if (!row().editing())
            row().edit();
        campo.clear();
    }
}

// A widget on a sheet that is not in front counts as not visible, so the focus stays where it is
// instead of going to a control the user cannot see. A read-only edit is still enabled and does
// receive the focus.
void PaginaFrete::focaSePossivel(const QString& edit)
{
    QWidget* w = control(edit);
    if (w && w->isVisible() && w->isEnabled())
        w->setFocus();
}

// ---- the page's own code checks

void PaginaFrete::edtEmitenteExit()
{
    // The value is taken from the row, not from the edit's text, so the typed code must have
    // reached the row before this runs.
    const data::Value codigo = row().fieldByName(QStringLiteral("CODIGO_EMITENTE")).value();
    if (codigo.isNull()) {
        limpa({QStringLiteral("RAZAO_EMITENTE")});
        return;
    }
    // Requires the entity to be a carrier with GERAR_CONHECIMENTO_TRANSPORTE = 1, the condition of
    // the button's search. An entity that exists but does not issue such documents is therefore
    // reported as not found.
    auto q = parametros::novaConsulta({QStringLiteral("SELECT E.NOME, E.ID_ENTIDADE"),
                                       QStringLiteral("  FROM ZEBLO_VEN.ENTIDADE E, ZEBLO_VEN.TRANSPORTADORA TR"),
                                       QStringLiteral(" WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE"),
                                       QStringLiteral("   AND (E.ID_ENTIDADE = TR.ID_ENTIDADE AND "
                                                      "TR.GERAR_CONHECIMENTO_TRANSPORTE = 1)")});
    q->paramByName(QStringLiteral("CODIGO_ENTIDADE")).setValue(codigo);
    q->open();
    if (q->isEmpty()) {
        // Clears the old name before the message, so that the dialog does not appear over a name
        // belonging to another code. This branch returns normally, without Abort(), and the typed
        // code stays in the row.
        limpa({QStringLiteral("RAZAO_EMITENTE")});
        widgets::MessageDlg(s("ATENÇÃO! Emitente não localizado, por favor verifique!"), widgets::MsgType::Warning,
                            widgets::mbOK);
        focaSePossivel(QStringLiteral("edtEmitente"));
        return;
    }
    // The name is written before the entity's status is tested, so it remains beside the code when
    // an inactive issuer is refused below.
    row().fieldByName(QStringLiteral("RAZAO_EMITENTE")).setValue(q->fieldByName(QStringLiteral("NOME")).value());
    const data::Value entidade = q->fieldByName(QStringLiteral("ID_ENTIDADE")).value();
    // A null entity id is passed on as 0. A result of 0 means refusal: the error is shown and
    // Abort() ends the exit, unlike the not-found case above, which only warns.
    if (module::EntidadeAtiva(entidade.isNull() ? 0 : entidade.toDouble()) == 0) {
        widgets::MessageDlg(s("Atenção! Esse Emitente (Guia Frete) encontra-se inativado no Sistema. Verificar o Cadastro de "
                              "Entidades! "),
                            widgets::MsgType::Error, widgets::mbOK);
        data::Abort();
    }
}

void PaginaFrete::edtInstCobrancaExit()
{
    // The instruction is looked up with the conditions of its search; an emptied one leaves
    // no description behind.
    const data::Value codigo = row().fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).value();
    // This code is text, so one made only of spaces counts as empty, just as null does. The
    // numeric codes of the other checks need no such trimming.
    if (codigo.isNull() || codigo.toText().trimmed().isEmpty()) {
        limpa({QStringLiteral("DESC_INSTRUCAO_COBRANCA")});
        return;
    }
    // Passes the conditions of the button's search to the lookup, so that an instruction of
    // another kind is not accepted by typing its code. A null result is taken as not found.
    const data::Value descricao =
        module::BuscaCampo(QStringLiteral("ZEBLO_FIN.INSTRUCAO_COBRANCA"), QStringLiteral("DESCRICAO"),
                           QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"),
                           QStringLiteral("TIPO_COMPLEMENTO = 'D' AND CAMPO_MODIFICACAO = 'D' AND ATUALIZA_TITULO = 1"), codigo);
    if (!descricao.isNull()) {
        row().fieldByName(QStringLiteral("DESC_INSTRUCAO_COBRANCA")).setValue(descricao);
        return;
    }
    // Warns, clears the description and offers the field again, but does not abort, so control
    // returns normally to the caller with the code still in the row.
    widgets::MessageDlg(s("Instrução de Cobrança inválida ou não cadastrada."), widgets::MsgType::Warning, widgets::mbOK);
    limpa({QStringLiteral("DESC_INSTRUCAO_COBRANCA")});
    focaSePossivel(QStringLiteral("edtInstCobranca"));
}

// The common check of the two credit expenses. `codigo`, `descricao` and `sequencial` are column
// names of the edited row, `edit` is the control to return to, and `naoEncontrada` is the text for
// an unknown code. It either fills both dependent columns or clears both, so a description never
// stays beside the sequential number of another expense.
void PaginaFrete::despesaExit(const QString& codigo, const QString& descricao, const QString& sequencial, const QString& edit,
                              const QString& naoEncontrada)
{
    const data::Value valor = row().fieldByName(codigo).value();
    if (valor.isNull()) {
        limpa({descricao, sequencial});
        return;
    }
    // The query selects by code alone and brings the type along. Filtering on the type here would
    // make a debit expense look unregistered, and the two refusals below could not give different
    // messages.
    auto q = parametros::novaConsulta({QStringLiteral("SELECT T.SEQUENCIAL_TIPO_DESPESA,         "),
                                       QStringLiteral("       T.DESCRICAO,                       "),
                                       QStringLiteral("       T.TIPO_DESPESA                     "),
                                       QStringLiteral("  FROM ZEBLO_FRO.TIPO_DESPESA T           "),
                                       QStringLiteral(" WHERE T.CODIGO_DESPESA = :CODIGO_DESPESA ")});
    q->paramByName(QStringLiteral("CODIGO_DESPESA")).setAsFloat(valor.toDouble());
    q->open();
    // Abort() comes last because nothing after it runs: the message, the clearing and the focus
    // must already be done. The tests below have no return or else after calling this, so they
    // rely on Abort() not coming back.
    const auto recusa = [&](const QString& mensagem) {
        widgets::MessageDlg(mensagem, widgets::MsgType::Warning, widgets::mbOK);
        limpa({descricao, sequencial});
        focaSePossivel(edit);
        data::Abort();
    };
    if (q->isEmpty())
        recusa(naoEncontrada);
    // Tested after the empty check, since without a record there is no type to read. A registered
    // expense of a type other than "C" ends here, with the message about credit expenses.
    if (q->fieldByName(QStringLiteral("TIPO_DESPESA")).asString() != QLatin1String("C"))
        recusa(s("Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito."));
    row().fieldByName(descricao).setValue(q->fieldByName(QStringLiteral("DESCRICAO")).value());
    row().fieldByName(sequencial).setValue(q->fieldByName(QStringLiteral("SEQUENCIAL_TIPO_DESPESA")).value());
}

// The sequential number goes to SEQUENCIAL_TIPO_DESPESA_DESCAR, which the lookup declaration of
// this field does not mention.
void PaginaFrete::edtDespesaDescargaExit()
{
    despesaExit(QStringLiteral("CODIGO_DESPESA_DESCARGA"), QStringLiteral("DESCRICAO_DESPESA_DESCARGA"),
                QStringLiteral("SEQUENCIAL_TIPO_DESPESA_DESCAR"), QStringLiteral("edtDespesaDescarga"),
                s("Tipo Despesa inválido ou não cadastrado."));
}

// Uses the same three columns that HabilitaTaxaEntregaSetor() clears when the switch is turned
// off, so a change to either set has to be made in both.
void PaginaFrete::edtDespesaTaxaEntregaExit()
{
    despesaExit(QStringLiteral("CODIGO_DESPESA_TAXA_ENTREGA"), QStringLiteral("DESCRICAO_DESPESA_TAXA_ENTREGA"),
                QStringLiteral("DESPESA_TAXA_ENTREGA"), QStringLiteral("edtDespesaTaxaEntrega"),
                s("Tipo Despesa Taxa Entrega inválido ou não cadastrado."));
}

void PaginaFrete::edtAutoTextoEmailExit()
{
    const data::Value id = row().fieldByName(QStringLiteral("ID_AUTO_TEXTO_LOGISTICA")).value();
    // Zero counts as no text chosen, the same as null: the description is cleared and no query is
    // run.
    if (id.isNull() || id.toDouble() == 0) {
        limpa({QStringLiteral("DESC_AUTO_TEXTO_EMAIL")});
        return;
    }
    // Selects by id alone, as despesaExit() does by code, so that a text that exists for another
    // process gets its own message instead of "não cadastrado".
    auto q = parametros::novaConsulta({QStringLiteral("SELECT T.NOME,                                    "),
                                       QStringLiteral("       T.ID_AUTO_TEXTO,                           "),
                                       QStringLiteral("       T.ID_PROCESSO_NOTIFICACAO                  "),
                                       QStringLiteral("  FROM ZEBLO.AUTO_TEXTO T                         "),
                                       QStringLiteral(" WHERE T.ID_AUTO_TEXTO = :ID_AUTO_TEXTO ")});
    q->paramByName(QStringLiteral("ID_AUTO_TEXTO")).setAsFloat(id.toDouble());
    q->open();
    // Works like the refusal in despesaExit(), with a single column to clear. The id itself stays
    // in the row, so the user can see and correct what was typed.
    const auto recusa = [&](const char* mensagem) {
        widgets::MessageDlg(s(mensagem), widgets::MsgType::Warning, widgets::mbOK);
        limpa({QStringLiteral("DESC_AUTO_TEXTO_EMAIL")});
        focaSePossivel(QStringLiteral("edtAutoTextoEmail"));
        data::Abort();
    };
    if (q->isEmpty())
        recusa("ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não cadastrado.");
    // A text of process 4, for example, is found by the query but refused here, because the
    // button's search offers process 5 alone.
    if (q->fieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO")).asInteger() != 5)
        recusa("ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não é do Tipo Logística.");
    // Reached only when both tests passed, so the description shown belongs to an existing text of
    // the right process.
    row().fieldByName(QStringLiteral("DESC_AUTO_TEXTO_EMAIL")).setValue(q->fieldByName(QStringLiteral("NOME")).value());
}

} // namespace parametros::editor
