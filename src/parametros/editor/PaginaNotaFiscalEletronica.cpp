/*
 * Builds the invoice and freight tabs of the sales parameters editor and keeps their controls, the
 * edited row and four side lists in step. Controls are declared as data, built and bound to the
 * row by widgets::buildControls, then fetched by name to receive their handlers. The editor drives
 * the page by numbered steps: carrega opens the lists, mostra locks choices that are final, and
 * grava posts a contingency row still being added. Handlers take a flag that tells a user's click
 * from a row merely being loaded, because just the click may clear dependent columns. The
 * contingency and XML download lists write themselves from their afterPost hooks, apart from the
 * row, and freight modalities are stored through a dialog.
 */
#include "parametros/editor/PaginaNotaFiscalEletronica.h"

#include "data/DataSource.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "framework/TCF_Global_FormXE.h"
#include "module/Helpers.h"
#include "parametros/GravacaoParametros.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheModalidadeFrete.h"
#include "parametros/editor/PaginaIntegracao.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"
#include "widgets/FileChooser.h"
#include "widgets/Messages.h"
#include "widgets/Pages.h"

#include <QGroupBox>
#include <QScopeGuard>

namespace parametros::editor {

namespace {

using widgets::ControlDecl;
using widgets::ControlKind;

const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");
const QString kCodigoModalidade = QStringLiteral("CODIGO_MODALIDADE_FRETE");

// The captions hold accented letters, so the bytes are decoded as UTF-8. The source has to stay
// saved in that encoding, or texts such as "Versão XML" would reach the screen garbled.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

ControlDecl checkBox(const char* name, const char* caption, const char* field, const char* group = "", const char* hint = "")
{
    // Designated initializers must follow the order in which ControlDecl declares its members, and
    // those left out keep their defaults. Reordering the struct therefore breaks the build here
    // and in the declarations below.
    return {.name = s(name), .caption = s(caption), .field = s(field), .kind = ControlKind::CheckBox, .hint = s(hint),
            .group = s(group)};
}

// A button has no field and so carries nothing of the row. Its action is attached later, by name,
// in the constroi methods.
ControlDecl botao(const char* name, const char* caption, const char* group = "", bool sameLine = false)
{
    return {.name = s(name), .caption = s(caption), .kind = ControlKind::SpeedButton, .group = s(group), .sameLine = sameLine};
}

// The control names are the contract with constroiNFeGeral, which looks several of them up as
// strings: a rename made here alone still compiles and fails when the page is built. In the radio
// groups items and values pair up by position, so the first entry, "1 - Produção", stores "1" and
// the second stores "2". cxDBRadioGroup4Click relies on that order when it tests index 0.
std::vector<ControlDecl> paginaNFeGeral()
{
    const char* grupo = "GroupBox17";
    return {
        checkBox("DBCheckBox47", "Nota Fiscal Eletrônica", "UTILIZA_NFE"),
        {.name = s(grupo), .kind = ControlKind::GroupBox},
        {.name = s("edtPastaDestinoNFe"), .caption = s("Destino"), .field = s("PASTA_DESTINO_NFE"), .group = s(grupo)},
        botao("btnPastaDestinoNFe", "...", grupo, true),
        {.name = s("edtVersaoXmlNFe"), .caption = s("Versão XML"), .field = s("VERSAO_XML_NFE"), .width = 80, .group = s(grupo)},
        {.name = s("edtVersaoProcessoNFe"), .caption = s("Versão proc."), .field = s("VERSAO_PROCESSO_EMISSAO_NFE"),
         .width = 120, .group = s(grupo), .sameLine = true},
        {.name = s("edtIPNFe"), .caption = s("IP"), .field = s("IP_NFE"), .width = 200, .group = s(grupo)},
        {.name = s("edtPortaNFe"), .caption = s("Porta"), .field = s("PORTA_NFE"), .width = 70, .group = s(grupo),
         .sameLine = true},
        {.name = s("cxDBRadioGroup1"), .caption = s("Identificação Ambiente"), .field = s("IDENTIFICACAO_AMBIENTE_NFE"),
         .kind = ControlKind::RadioGroup, .items = {s("1 - Produção"), s("2 - Homologação")}, .values = {s("1"), s("2")},
         .group = s(grupo)},
        {.name = s("cxDBRadioGroup2"), .caption = s("Formato DANFE"), .field = s("FORMATO_IMPRESSAO_DANFE"),
         .kind = ControlKind::RadioGroup, .items = {s("1 - Retrato"), s("2 - Paisagem")}, .values = {s("1"), s("2")},
         .group = s(grupo), .sameLine = true},
        {.name = s("cxDBRadioGroup4"), .caption = s("Emissor"), .field = s("TIPO_EMISSOR"), .kind = ControlKind::RadioGroup,
         .items = {s("1 - Zeblo"), s("2 - Sefaz")}, .values = {s("1"), s("2")}, .group = s(grupo), .sameLine = true},
        checkBox("chkImprimeDanfeConferencia", "Imprime DANFE Conferência", "IMPRIME_DANFE_CONFERENCIA", grupo),
        checkBox("CB_Imprime_NSServicoFormulario", "Imprimir Nota Saída Serviço em Formulário", "IMPRIME_NOTA_AVULSA_PAPEL",
                 grupo),
        checkBox("chkNFeTarjaCancelada", "Imprimir Tarja de NFe Cancelada", "NFE_TARJA_CANCELADA", grupo),
        checkBox("chkImprimeDocumentoPDF", "Imprimir NFe - Formato PDF", "IMPRIME_DOCUMENTO_PDF", grupo,
                 "Será gerado um arquivo PDF e impresso na impressora padrão"),
        checkBox("chkNaoEnviarTranspOpIntermun", "Não enviar grupo Transporte nas operações Intermunicipais",
                 "NAO_ENVIAR_TRANSP_OP_INTERMUN", grupo),
        checkBox("chkPermiteContingenciaFSDA", "Permite utilizar contingência FSDA", "PERMITE_CONTIGENCIA_FSDA", grupo),
    };
}

// The titles and columns run in parallel: the title at position n heads the column at position n,
// and the widths given to larguras later follow the same order. Adding or moving a column means
// changing the three lists together. The grid starts read-only; the contingency page alone lifts
// that, while a row is being inserted.
std::vector<ControlDecl> listaComBotoes(const char* adiciona, const char* exclui, const char* grade, const QStringList& titulos,
                                        const QStringList& colunas, data::DataSource* source)
{
    return {
        botao(adiciona, "Ad&iciona"),
        botao(exclui, "Excl&ui", "", true),
        {.name = s(grade), .kind = ControlKind::Grid, .items = titulos, .values = colunas, .readOnly = true, .source = source},
    };
}

// The CFOP field names its button and description control here, and cfopICMSFrete uses the same
// names to attach the search. DBCheckBox52 and the retention box depend on DBCheckBox37 being
// ticked, which DBCheckBox37Click enforces.
std::vector<ControlDecl> paginaFreteGeral()
{
    const char* grupo = "gbxImpostosFreteFaturamento";
    return {
        {.name = s("cbxModalidadeFretePadrao"), .caption = s("Modalidade de Frete Padrão"), .field = s("FRETE_PADRAO"),
         .kind = ControlKind::LookupCombo, .width = 360, .keyField = kCodigoModalidade, .listField = s("DESC_MODALIDADE")},
        {.name = s("rgAtribuirModalidadeFrete"), .caption = s("Atribuir Modalidade Frete"), .field = s("ATRIBUIR_MOD_FRETE"),
         .kind = ControlKind::RadioGroup, .items = {s("Romaneio"), s("Pedido")}, .values = {s("0"), s("1")}, .columns = 2},
        checkBox("DBCheckBox37", "Realizar Fechamento de Frete no Faturamento", "FECHAMENTO_FRETE_FATURAMENTO"),
        {.name = s(grupo), .caption = s("Impostos sobre o Frete no Faturamento"), .kind = ControlKind::GroupBox},
        checkBox("chkRetencaoICMSFrete", "Gerar Retenção ICMS Frete sobre operações Interestaduais", "RETENCAO_ICMS_FRETE",
                 grupo),
        {.name = s("edtAliquotaICMSFrete"), .caption = s("Aliquota"), .field = s("RETENCAO_ICMS_FRETE_ALIQUOTA"), .width = 60,
         .group = s(grupo), .suffix = s("%")},
        {.name = s("edtCFOPICMSFrete"), .caption = s("CFOP"), .field = s("RETENCAO_ICMS_FRETE_CFOP"),
         .kind = ControlKind::CodeField, .group = s(grupo), .buttonName = s("btnCFOPICMSFrete"),
         .descriptionName = s("txtCFOPICMSFreteDesc"), .descriptionField = s("RETENCAO_ICMS_FRETE_CFOP_DESC")},
        checkBox("chkImprimeICMSFreteNota", "Imprime ICMS Frete nas Observações da Nota", "IMPRIME_ICMS_FRETE_NOTA", grupo),
        checkBox("DBCheckBox52", "Calcular valor Frete Automáticamente conforme Tabela de Preço Frete",
                 "CALCULA_FRETE_AUTOMATICO", grupo),
        checkBox("chkUtilizaFretePedido", "Informar valor Frete no Pedido (Aplicável somente para Modalidade igual 0 e 3)",
                 "UTILIZA_FRETE_PEDIDO", "",
                 "Neste caso o Frete será destacado na Nota Fiscal e só será solicitado para os casos em que o Frete é "
                 "cobrado do cliente."),
        checkBox("chkExibeValorFreteNFe", "Imprimir Valor Frete nas Observações Adicionais da NFe", "EXIBE_VALOR_FRETE_NFE", "",
                 "Imprimir Frete nas Observações Adicionais da NFe"),
        checkBox("chkValidarModalidadeFreteRomaneio", "Validar Modalidade Frete ao montar Romaneio",
                 "VALIDAR_TIPO_FRETE_ROMANEIO"),
        checkBox("chkDesconsideraFreteBaseIPI", "Desconsiderar o Valor do Frete na Base de Cálculo do IPI",
                 "DESCONSIDERA_FRETE_BASE_IPI"),
    };
}

// The CFOP of the ICMS retention on freight: an exit nature of operation.
CodeLookupDecl cfopICMSFrete()
{
    CodeLookupDecl d;
    d.edit = s("edtCFOPICMSFrete");
    d.button = s("btnCFOPICMSFrete");
    d.codeColumn = s("RETENCAO_ICMS_FRETE_CFOP");
    d.searchSql = s("SELECT /*PRG# 4489*/ CODIGO_NATUREZA_OPERACAO \"Código\", UPPER(NOME) \"Descrição\"   FROM "
                    "ZEBLO_MAT.NATUREZA_OPERACAO  WHERE OPERACAO = 'S'  ORDER BY NOME ");
    d.defaultOperator = 1;
    d.defaultColumn = 2;
    // The button is off while the retention is; F3 must not get round that.
    d.buttonChecksEnabled = true;
    d.buttonKeepsFocus = true;
    d.table = s("ZEBLO_MAT.NATUREZA_OPERACAO");
    d.keyColumn = s("CODIGO_NATUREZA_OPERACAO");
    d.describe = {{s("UPPER(NOME)"), s("RETENCAO_ICMS_FRETE_CFOP_DESC")}};
    // This repeats the WHERE of the search text, so that a code typed by hand is held to the same
    // exit operations as one picked from the list. Change both together.
    d.extraCondition = s("OPERACAO = 'S'");
    d.variant = LookupVariant::V;
    d.message = s("Natureza de Operação de Saída informada não foi encontrada!");
    d.messageKind = MessageKind::Error;
    // The code and its description are emptied as a pair, so a refused code does not stay in the
    // row and no description is left beside an empty code.
    d.clearOnFailure = {s("RETENCAO_ICMS_FRETE_CFOP_DESC"), s("RETENCAO_ICMS_FRETE_CFOP")};
    return d;
}

} // namespace

// The queries are members and end with the page, whereas the data sources belong to the editor
// window and outlive it; the destructor has to separate them. The hooks capture this for the same
// span. conexoes_ is the context object handed to widgets::followField for the connections made
// while building.
PaginaNotaFiscalEletronica::PaginaNotaFiscalEletronica(TF_ParametrosVendaDetalhe& e)
    : EditorPage(e, QStringLiteral("tsFaturamento")), Q_NFE_Contingencia(&module::DBXConnection()),
      Q_Autorizacao_Download_XML(&module::DBXConnection()), Q_ModalidadePadrao(&module::DBXConnection()),
      Q_ModalidadeFrete(&module::DBXConnection()), conexoes_(std::make_unique<QObject>())
{
    Q_NFE_Contingencia.name = QStringLiteral("Q_NFE_Contingencia");
    // DECODE gives 'Sim' for 1 and 'Não' for the rest, a null included. The resulting column
    // exists only in this SELECT, so Q_NFE_ContingenciaAfterOpen takes it out of the updates.
    Q_NFE_Contingencia.sql().setLines(
        {QStringLiteral("SELECT /*PRG#4512*/ p.id_param_nfe_contingencia, p.codigo_empresa, p.numero_autorizacao, "
                        "p.data_inicio, p.quantidade, p.numero_inicial, p.numero_final, p.vencido, "
                        "DECODE(p.vencido,1,'Sim','Não') descricao_vencido FROM zeblo_ven.parametros_nfe_contingencia p WHERE "
                        "p.codigo_empresa = :codigo_empresa")});
    Q_NFE_Contingencia.setCachedUpdates(true);
    Q_NFE_Contingencia.setUpdateTableName(QStringLiteral("ZEBLO_VEN.PARAMETROS_NFE_CONTINGENCIA"));
    // The company is read from the row at each opening, so callers need only reopen the list after
    // the row has changed. The row must be loaded before that.
    Q_NFE_Contingencia.beforeOpen = [this](data::DataSet&) {
        Q_NFE_Contingencia.paramByName(QStringLiteral("codigo_empresa")).setValue(empresa());
    };
    Q_NFE_Contingencia.afterOpen = [this](data::DataSet& ds) { Q_NFE_ContingenciaAfterOpen(ds); };
    Q_NFE_Contingencia.afterInsert = [this](data::DataSet& ds) { Q_NFE_ContingenciaAfterInsert(ds); };
    Q_NFE_Contingencia.beforePost = [this](data::DataSet& ds) { Q_NFE_ContingenciaBeforePost(ds); };
    Q_NFE_Contingencia.afterPost = [this](data::DataSet& ds) { Q_NFE_ContingenciaAfterPost(ds); };
    // The grid takes input only while a row is being added.
    Q_NFE_Contingencia.onStateChange = [this](data::DataSet& ds) {
        // The list can be opened or change state before its tab is built, when there is no grid
        // yet. constroiContingencia then applies the current state itself.
        if (grdContingencia)
            grdContingencia->setReadOnly(ds.state() != data::DataSetState::Insert);
    };
    DS_NFE_Contingencia = new data::DataSource(&Q_NFE_Contingencia, &e);
    DS_NFE_Contingencia->setObjectName(QStringLiteral("DS_NFE_Contingencia"));

    Q_Autorizacao_Download_XML.name = QStringLiteral("Q_Autorizacao_Download_XML");
    // The join brings in the entity's name and document for display. TIPO_ENTIDADE 'F' is
    // formatted as CPF and 'J' as CNPJ; another type leaves the column null. Being an inner join,
    // it also leaves out an authorisation whose entity does not exist.
    Q_Autorizacao_Download_XML.sql().setLines(
        {QStringLiteral("SELECT E.CODIGO_ENTIDADE, E.NOME, SUBSTR(DECODE(E.TIPO_ENTIDADE, 'F', ZEBLO.FORMATA_CPF(E.CPF_CNPJ), "
                        "'J', ZEBLO.FORMATA_CNPJ((E.CPF_CNPJ))), 1, 19) CPF_CNPJ, E.TIPO_ENTIDADE, P.CODIGO_EMPRESA, "
                        "P.ID_PARAMETROS_AUTORIZA_XML, P.ID_ENTIDADE FROM ZEBLO_VEN.PARAMETROS_AUTORIZA_XML P, "
                        "ZEBLO_VEN.ENTIDADE E WHERE P.ID_ENTIDADE = E.ID_ENTIDADE AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA "
                        "ORDER BY E.CODIGO_ENTIDADE")});
    Q_Autorizacao_Download_XML.setCachedUpdates(true);
    // The SELECT reads two tables, so the one to be written is named: changes go to the
    // authorisations and not to ENTIDADE.
    Q_Autorizacao_Download_XML.setUpdateTableName(QStringLiteral("ZEBLO_VEN.PARAMETROS_AUTORIZA_XML"));
    Q_Autorizacao_Download_XML.beforeOpen = [this](data::DataSet&) {
        Q_Autorizacao_Download_XML.paramByName(kCodigoEmpresa).setValue(empresa());
    };
    Q_Autorizacao_Download_XML.afterOpen = [](data::DataSet& ds) {
        TCF_Global_FormXE::SetFlagKey(&ds, {QStringLiteral("ID_PARAMETROS_AUTORIZA_XML")});
        // The entity's columns are shown only.
        TCF_Global_FormXE::SetFlagField(&ds, {QStringLiteral("CODIGO_ENTIDADE"), QStringLiteral("NOME"),
                                              QStringLiteral("CPF_CNPJ"), QStringLiteral("TIPO_ENTIDADE")},
                                        data::UpdateFlags{});
    };
    Q_Autorizacao_Download_XML.afterInsert = [this](data::DataSet& ds) { Q_Autorizacao_Download_XMLAfterInsert(ds); };
    Q_Autorizacao_Download_XML.beforePost = [this](data::DataSet& ds) { Q_Autorizacao_Download_XMLBeforePost(ds); };
    // Every change is written at once.
    Q_Autorizacao_Download_XML.afterPost = [](data::DataSet& ds) { gravaListaAgora(ds); };
    Q_Autorizacao_Download_XML.afterDelete = [](data::DataSet& ds) { gravaListaAgora(ds); };
    DS_Autorizacao_Download_XML = new data::DataSource(&Q_Autorizacao_Download_XML, &e);
    DS_Autorizacao_Download_XML->setObjectName(QStringLiteral("DS_Autorizacao_Download_XML"));

    Q_ModalidadePadrao.name = QStringLiteral("Q_ModalidadePadrao");
    // The combo offers just the codes in this list, whatever else the table holds. A modality
    // added with code 5, for instance, shows in the grid of Q_ModalidadeFrete but cannot be chosen
    // as the default until the IN list is extended.
    Q_ModalidadePadrao.sql().setLines(
        {QStringLiteral("SELECT TO_CHAR(CODIGO_MODALIDADE_FRETE) CODIGO_MODALIDADE_FRETE, "
                        "SUBSTR(CODIGO_MODALIDADE_FRETE||' - '||DESCRICAO,1,120) DESC_MODALIDADE FROM "
                        "ZEBLO_FIS.MODALIDADE_FRETE_NFE WHERE CODIGO_MODALIDADE_FRETE IN (0,1,2,3,4,9)")});
    DS_ModalidadePadrao = new data::DataSource(&Q_ModalidadePadrao, &e);
    DS_ModalidadePadrao->setObjectName(QStringLiteral("DS_ModalidadePadrao"));

    // One table for every company; the dialog "Detalhes Modalidade Frete" stores through the
    // record editor frame, which posts, applies and commits at once.
    Q_ModalidadeFrete.name = QStringLiteral("Q_ModalidadeFrete");
    // Sorting by number puts 2 before 10, where text order would put 10 first. The price is that a
    // single code that is not numeric makes the whole query fail, which is why
    // Q_ModalidadeFreteBeforePost refuses such codes.
    Q_ModalidadeFrete.sql().setLines(
        {QStringLiteral("SELECT M.*, DECODE(M.TIPO_TRANSPORTE, 'P', 'Próprio', 'T', 'Terceiro', 'X', '-') "
                        "TIPO_TRANSPORTE_DESC FROM ZEBLO_FIS.MODALIDADE_FRETE_NFE M ORDER BY "
                        "TO_NUMBER(M.CODIGO_MODALIDADE_FRETE) ASC")});
    Q_ModalidadeFrete.setCachedUpdates(true);
    Q_ModalidadeFrete.setUpdateTableName(QStringLiteral("ZEBLO_FIS.MODALIDADE_FRETE_NFE"));
    // The code typed by the user is itself the key of the table. The description of the transport
    // type comes from the DECODE above and has no column to be written to, hence its empty flags.
    Q_ModalidadeFrete.afterOpen = [](data::DataSet& ds) {
        TCF_Global_FormXE::SetFlagKey(&ds, {kCodigoModalidade});
        TCF_Global_FormXE::SetFlagField(&ds, {QStringLiteral("TIPO_TRANSPORTE_DESC")}, data::UpdateFlags{});
    };
    Q_ModalidadeFrete.beforePost = [this](data::DataSet& ds) { Q_ModalidadeFreteBeforePost(ds); };
    DS_ModalidadeFrete = new data::DataSource(&Q_ModalidadeFrete, &e);
    DS_ModalidadeFrete->setObjectName(QStringLiteral("DS_ModalidadeFrete"));
}

// Cuts the ties between the surviving controls and this object. The data sources go first, as they
// would otherwise keep pointing at queries that are destroyed with the page; then the handlers
// that captured this are dropped. The null tests cover a page that was created but whose controls
// were not built.
PaginaNotaFiscalEletronica::~PaginaNotaFiscalEletronica()
{
    // The controls outlive this page for a moment (the window deletes them later).
    for (data::DataSource* source : {DS_NFE_Contingencia, DS_Autorizacao_Download_XML, DS_ModalidadePadrao, DS_ModalidadeFrete})
        source->setDataSet(nullptr);
    // The handler reaches for grdContingencia through this, so it must not run once the page is
    // being taken down.
    Q_NFE_Contingencia.onStateChange = nullptr;
    for (widgets::DBCheckBox* box : {DBCheckBox47, DBCheckBox37, chkRetencaoICMSFrete})
        if (box)
            box->OnClick = nullptr;
    if (auto* naoEnviar = control<widgets::DBCheckBox>(QStringLiteral("chkNaoEnviarTranspOpIntermun")))
        naoEnviar->OnClick = nullptr;
    for (widgets::DBRadioGroup* group : {cxDBRadioGroup1, cxDBRadioGroup4})
        if (group)
            group->OnClick = nullptr;
}

// Read afresh from the row at each call and not kept, so it follows a change of company. It can be
// null; the search for entities handles that case explicitly.
data::Value PaginaNotaFiscalEletronica::empresa() const
{
    return row().fieldByName(kCodigoEmpresa).value();
}

// The active test comes first, so a closed row is not asked for its editing state. Handlers check
// this before they write, because they can also run while the row is only being shown.
bool PaginaNotaFiscalEletronica::editando() const
{
    return row().active() && row().editing();
}

// Going through close and open makes the hooks run again: beforeOpen binds the present company
// where the list depends on it, and afterOpen restores the key and update flags of the fields.
void PaginaNotaFiscalEletronica::reabre(data::Query& lista)
{
    lista.close();
    lista.open();
}

namespace {

// The columns' widths, in the grid's order.
void larguras(widgets::DBGrid* grade, std::initializer_list<int> larguras)
{
    // Widths go by position from column 0, so {70, 400, 120} sets columns 0, 1 and 2. The list may
    // be shorter than the grid, which leaves the remaining columns as they are, but must not be
    // longer.
    int i = 0;
    for (int largura : larguras)
        grade->column(i++)->setWidth(largura);
}

} // namespace

void PaginaNotaFiscalEletronica::constroi()
{
    constroiNFeGeral();
    constroiContingencia();
    constroiDownloadXML();
    constroiFreteGeral();
    constroiModalidades();
    // Must come after constroiFreteGeral, which creates the CFOP edit and button that the lookup
    // refers to by name.
    lookups_ = bindCodeLookups(&editor, {cfopICMSFrete()}, rowSource());
}

void PaginaNotaFiscalEletronica::constroiNFeGeral()
{
    widgets::buildControls(page(QStringLiteral("tsNFeGeral")), paginaNFeGeral(), rowSource());
    DBCheckBox47 = control<widgets::DBCheckBox>(QStringLiteral("DBCheckBox47"));
    GroupBox17 = control<QGroupBox>(QStringLiteral("GroupBox17"));
    CB_Imprime_NSServicoFormulario = control<widgets::DBCheckBox>(QStringLiteral("CB_Imprime_NSServicoFormulario"));
    cxDBRadioGroup1 = control<widgets::DBRadioGroup>(QStringLiteral("cxDBRadioGroup1"));
    cxDBRadioGroup4 = control<widgets::DBRadioGroup>(QStringLiteral("cxDBRadioGroup4"));
    control<widgets::DBEdit>(QStringLiteral("edtPortaNFe"))->setMaxLength(6);

    DBCheckBox47->OnClick = [this](QObject* sender) { DBCheckBox47Click(sender); };
    // The shared handler ignores its sender and reads DBCheckBox47, so a click on this box merely
    // applies the same states again; its own value has no part in them.
    control<widgets::DBCheckBox>(QStringLiteral("chkNaoEnviarTranspOpIntermun"))->OnClick = [this](QObject* sender) {
        DBCheckBox47Click(sender);
    };
    // The paper form of service invoices depends on the environment as well.
    cxDBRadioGroup1->OnClick = [this](QObject*) { VerificaTipoNF(true); };
    cxDBRadioGroup4->OnClick = [this](QObject* sender) { cxDBRadioGroup4Click(sender); };
    control<widgets::SpeedButton>(QStringLiteral("btnPastaDestinoNFe"))->OnClick = [this](QObject* sender) {
        btnPastaDestinoNFeClick(sender);
    };
    // The states follow the row as it is loaded and changed (the show sequence's steps).
    const auto estados = [this] {
        GroupBox17->setEnabled(DBCheckBox47->isChecked());
        // With false the stored choice of the paper form is kept. These steps also run when a row
        // is loaded, and showing a company must not alter its data.
        VerificaTipoNF(false);
    };
    widgets::followField(rowSource(), QStringLiteral("UTILIZA_NFE"), conexoes_.get(), estados);
    widgets::followField(rowSource(), QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE"), conexoes_.get(), estados);
    // Run once here so that the controls match a row that is already open, without waiting for one
    // of the two followed fields to change.
    estados();
}

void PaginaNotaFiscalEletronica::constroiContingencia()
{
    widgets::buildControls(page(QStringLiteral("tsAutorizacaoContingencia")),
                           listaComBotoes("SpeedButton41", "SpeedButton39", "grdContingencia",
                                          {s("Número Autorização"), s("Data Início"), s("Número Inicial"), s("Número Final"),
                                           s("Vencido"), s("Quantidade")},
                                          {s("NUMERO_AUTORIZACAO"), s("DATA_INICIO"), s("NUMERO_INICIAL"), s("NUMERO_FINAL"),
                                           s("DESCRICAO_VENCIDO"), s("QUANTIDADE")},
                                          DS_NFE_Contingencia),
                           rowSource());
    grdContingencia = control<widgets::DBGrid>(QStringLiteral("grdContingencia"));
    larguras(grdContingencia, {160, 90, 110, 110, 70, 90});
    grdContingencia->columnByField(QStringLiteral("DATA_INICIO"))->setEditMask(QStringLiteral("99/99/9999"));
    // Neither column is for typing: the description comes from VENCIDO, and the quantity is worked
    // out in Q_NFE_ContingenciaBeforePost, which would overwrite an entry made here.
    for (const char* calculada : {"DESCRICAO_VENCIDO", "QUANTIDADE"})
        grdContingencia->columnByField(s(calculada))->setReadOnly(true);
    // As the list's state has it (it may be open already).
    grdContingencia->setReadOnly(Q_NFE_Contingencia.state() != data::DataSetState::Insert);
    control<widgets::SpeedButton>(QStringLiteral("SpeedButton41"))->OnClick = [this](QObject* sender) {
        SpeedButton41Click(sender);
    };
    control<widgets::SpeedButton>(QStringLiteral("SpeedButton39"))->OnClick = [this](QObject* sender) {
        SpeedButton39Click(sender);
    };
}

// This grid stays read-only, unlike the contingency one. Rows come in complete through the entity
// search and leave through the delete button, so there is nothing to type in it.
void PaginaNotaFiscalEletronica::constroiDownloadXML()
{
    widgets::buildControls(page(QStringLiteral("tsAutorizacaoDownloadXML")),
                           listaComBotoes("btnAdicionaAutorizacaoDownloadXML", "btnExcluiAutorizacaoDownloadXML",
                                          "grdAutorizacaoDownloadXML", {s("Código Entidade"), s("Razão Social"), s("CNPJ/CPF")},
                                          {s("CODIGO_ENTIDADE"), s("NOME"), s("CPF_CNPJ")}, DS_Autorizacao_Download_XML),
                           rowSource());
    larguras(control<widgets::DBGrid>(QStringLiteral("grdAutorizacaoDownloadXML")), {110, 360, 150});
    control<widgets::SpeedButton>(QStringLiteral("btnAdicionaAutorizacaoDownloadXML"))->OnClick = [this](QObject* sender) {
        btnAdicionaAutorizacaoDownloadXMLClick(sender);
    };
    control<widgets::SpeedButton>(QStringLiteral("btnExcluiAutorizacaoDownloadXML"))->OnClick = [this](QObject* sender) {
        btnExcluiAutorizacaoDownloadXMLClick(sender);
    };
}

void PaginaNotaFiscalEletronica::constroiFreteGeral()
{
    widgets::buildControls(page(QStringLiteral("tsFreteFaturamentoGeral")), paginaFreteGeral(), rowSource());
    auto* modalidade = control<widgets::DBLookupComboBox>(QStringLiteral("cbxModalidadeFretePadrao"));
    // The combo shows DESC_MODALIDADE and stores the matching CODIGO_MODALIDADE_FRETE in
    // FRETE_PADRAO. Its rows come from this separate list, which carrega opens at step 20.
    modalidade->setListSource(DS_ModalidadePadrao);
    // Closing the list re-applies the integration page's layout rules (once that page is built:
    // until then its own show applies them).
    modalidade->OnCloseUp = [this](QObject* sender) {
        if (auto* integracao = editor.pagina<PaginaIntegracao>(); integracao && integracao->construida())
            integracao->cbxLayoutIntegracaoCloseUp(sender);
    };
    DBCheckBox37 = control<widgets::DBCheckBox>(QStringLiteral("DBCheckBox37"));
    DBCheckBox52 = control<widgets::DBCheckBox>(QStringLiteral("DBCheckBox52"));
    chkRetencaoICMSFrete = control<widgets::DBCheckBox>(QStringLiteral("chkRetencaoICMSFrete"));
    edtAliquotaICMSFrete = control<widgets::DBEdit>(QStringLiteral("edtAliquotaICMSFrete"));
    edtCFOPICMSFrete = control<widgets::DBEdit>(QStringLiteral("edtCFOPICMSFrete"));
    btnCFOPICMSFrete = control<widgets::SpeedButton>(QStringLiteral("btnCFOPICMSFrete"));

    // A click passes true and may change dependent columns; the field followers below pass false
    // and only adjust the controls. Passing true from a follower would wipe stored values while a
    // company is being loaded.
    DBCheckBox37->OnClick = [this](QObject*) { DBCheckBox37Click(true); };
    chkRetencaoICMSFrete->OnClick = [this](QObject*) { chkRetencaoICMSFreteClick(true); };
    widgets::followField(rowSource(), QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO"), conexoes_.get(),
                         [this] { DBCheckBox37Click(false); });
    // This follower also reacts when DBCheckBox37Click sets RETENCAO_ICMS_FRETE to 0, and so locks
    // the rate and CFOP inputs without a click on the retention box.
    widgets::followField(rowSource(), QStringLiteral("RETENCAO_ICMS_FRETE"), conexoes_.get(),
                         [this] { chkRetencaoICMSFreteClick(false); });
    DBCheckBox37Click(false);
}

void PaginaNotaFiscalEletronica::constroiModalidades()
{
    widgets::buildControls(page(QStringLiteral("tsModalidadeFrete")),
                           listaComBotoes("btnNovaModalidadeFrete", "btnExcluirModalidadeFrete", "grdModalidadeFrete",
                                          {s("Código"), s("Descrição"), s("Tipo Transporte")},
                                          {kCodigoModalidade, s("DESCRICAO"), s("TIPO_TRANSPORTE_DESC")}, DS_ModalidadeFrete),
                           rowSource());
    larguras(control<widgets::DBGrid>(QStringLiteral("grdModalidadeFrete")), {70, 400, 120});
    control<widgets::SpeedButton>(QStringLiteral("btnNovaModalidadeFrete"))->OnClick = [this](QObject* sender) {
        btnNovaModalidadeFreteClick(sender);
    };
    control<widgets::SpeedButton>(QStringLiteral("btnExcluirModalidadeFrete"))->OnClick = [this](QObject* sender) {
        btnExcluirModalidadeFreteClick(sender);
    };
}

// The step numbers belong to the editor's loading sequence, and a step not listed here is ignored.
// Step 8 needs the row to be loaded already, because the two lists take their company from it. The
// lists of step 20 are the same for every company.
void PaginaNotaFiscalEletronica::carrega(int passo)
{
    switch (passo) {
    case 8:  // the company's lists
        reabre(Q_NFE_Contingencia);
        reabre(Q_Autorizacao_Download_XML);
        break;
    case 20:
        reabre(Q_ModalidadePadrao);
        reabre(Q_ModalidadeFrete);
        break;
    default:
        break;
    }
}

void PaginaNotaFiscalEletronica::mostra(int passo)
{
    switch (passo) {
    case 15: {
        // Production environment and the Zeblo emitter are for good once stored; a new company
        // still chooses them (its defaults are not a choice yet).
        const bool gravado = row().state() != data::DataSetState::Insert;
        // Traced for a stored row: environment 1 gives !(true && true), so the group is locked,
        // while environment 2 leaves it open. During an insert gravado is false and the group
        // stays open even when the default is 1. The emitter follows the same rule.
        cxDBRadioGroup1->setEnabled(!(gravado && row().fieldByName(QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE")).asInteger() == 1));
        cxDBRadioGroup4->setEnabled(!(gravado && row().fieldByName(QStringLiteral("TIPO_EMISSOR")).asInteger() == 1));
        break;
    }
    default:
        break;
    }
}

// The result is true on each path, so it does not report a refused row. A refusal has to leave
// through post(), whose beforePost hook runs the checks.
bool PaginaNotaFiscalEletronica::grava(int passo)
{
    // A contingency authorisation still being added is stored with the row (its checks may
    // refuse it, and the save with it).
    if (passo == 8 && Q_NFE_Contingencia.state() == data::DataSetState::Insert)
        Q_NFE_Contingencia.post();
    return true;
}

// ---------------------------------------------------------------- "Nota Fiscal Eletrônica"

void PaginaNotaFiscalEletronica::DBCheckBox47Click(QObject*)
{
    GroupBox17->setEnabled(DBCheckBox47->isChecked());
    VerificaTipoNF(true);
}

// The paper form is available only with NF-e in use and the production environment, that is, with
// both columns equal to 1. If a user switches the environment from 1 to 2, the box is disabled and
// its column goes to 0; if a row with environment 2 is merely loaded, desmarca is false and the
// box is disabled with its value intact.
void PaginaNotaFiscalEletronica::VerificaTipoNF(bool desmarca)
{
    if (!row().active())
        return;
    const bool permitido = row().fieldByName(QStringLiteral("UTILIZA_NFE")).asInteger() == 1
                           && row().fieldByName(QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE")).asInteger() == 1;
    CB_Imprime_NSServicoFormulario->setEnabled(permitido);
    data::Field& papel = row().fieldByName(QStringLiteral("IMPRIME_NOTA_AVULSA_PAPEL"));
    // The row is written only when it is open for editing and the value really differs, so that a
    // click which changes nothing here does not touch the column.
    if (!permitido && desmarca && editando() && papel.asInteger() != 0)
        papel.setValue(data::Value(0));
}

void PaginaNotaFiscalEletronica::cxDBRadioGroup4Click(QObject*)
{
    // Index 0 is the Zeblo emitter, the only choice that cannot be undone and so the only one that
    // asks. The test also ends a click raised by the group going back to Sefaz after a "no".
    if (cxDBRadioGroup4->itemIndex() != 0)
        return;
    data::Field& emissor = row().fieldByName(QStringLiteral("TIPO_EMISSOR"));
    if (widgets::MessageDlg(s("Uma vez escolhido Emissor Zeblo, não será possível voltar para Emissor Sefaz.\rDeseja Continuar?"),
                            widgets::MsgType::Confirmation, widgets::mbYesNo)
        == widgets::mrYes) {
        // Locked at once, even for a company not yet stored, whereas mostra locks the group by the
        // stored value when the row is shown again.
        emissor.setValue(data::Value(1));
        cxDBRadioGroup4->setEnabled(false);
    } else {
        emissor.setValue(data::Value(2));
    }
}

void PaginaNotaFiscalEletronica::btnPastaDestinoNFeClick(QObject*)
{
    if (!editando())
        return;
    data::Field& pasta = row().fieldByName(QStringLiteral("PASTA_DESTINO_NFE"));
    // The current folder goes in as the starting value and the same variable brings back the
    // choice. If the dialog is cancelled, the column is not written.
    QString escolhida = pasta.asString();
    if (widgets::SelectDirectory(s("Pasta de destino das NF-e"), escolhida, &editor))
        pasta.setValue(data::Value(escolhida));
}

// ---------------------------------------------------------------- contingency authorisations

void PaginaNotaFiscalEletronica::SpeedButton41Click(QObject*)
{
    // The one button both starts and finishes a row: the first click inserts it, and a second
    // click, while it is still being inserted, posts it.
    if (Q_NFE_Contingencia.state() == data::DataSetState::Insert) {
        // Text still in the open cell has to reach the row before post, or the checks would judge
        // the value it had before.
        grdContingencia->commitPending();
        Q_NFE_Contingencia.post();
        return;
    }
    if (!Q_NFE_Contingencia.active())
        reabre(Q_NFE_Contingencia);
    // Appending triggers the afterInsert hook, which fills the key, company and expiry, and the
    // state change, which opens the grid for typing. The cursor then goes to the first column, the
    // authorisation number.
    Q_NFE_Contingencia.append();
    widgets::FocusControl(grdContingencia);
    grdContingencia->setSelectedIndex(0);
}

void PaginaNotaFiscalEletronica::SpeedButton39Click(QObject*)
{
    if (!Q_NFE_Contingencia.active())
        return;
    // A row not yet stored is simply dropped.
    if (Q_NFE_Contingencia.state() == data::DataSetState::Insert) {
        Q_NFE_Contingencia.cancel();
        return;
    }
    if (Q_NFE_Contingencia.isEmpty())
        return;
    if (widgets::MessageDlg(s("Deseja excluir o registro?"), widgets::MsgType::Confirmation, widgets::mbYesNo) != widgets::mrYes)
        return;
    // Unlike the download list, this query has no afterDelete hook that writes cached changes. The
    // row is therefore deleted by a statement of its own, using its key, and the list is read
    // again to show the result.
    auto exclui = parametros::novaConsulta({QStringLiteral(
        "Delete from zeblo_ven.parametros_nfe_contingencia p where p.id_param_nfe_contingencia = :id_param_nfe_contingencia")});
    exclui->paramByName(QStringLiteral("id_param_nfe_contingencia"))
        .setValue(Q_NFE_Contingencia.fieldByName(QStringLiteral("ID_PARAM_NFE_CONTINGENCIA")).value());
    exclui->execSQL();
    reabre(Q_NFE_Contingencia);
}

void PaginaNotaFiscalEletronica::Q_NFE_ContingenciaAfterOpen(data::DataSet& DataSet)
{
    TCF_Global_FormXE::SetFlagKey(&DataSet, {QStringLiteral("ID_PARAM_NFE_CONTINGENCIA")});
    // With empty flags the computed description stays out of the generated statements; the table
    // has no such column, so including it would make the write fail.
    TCF_Global_FormXE::SetFlagField(&DataSet, {QStringLiteral("DESCRICAO_VENCIDO")}, data::UpdateFlags{});
    DataSet.fieldByName(QStringLiteral("DATA_INICIO")).setEditMask(QStringLiteral("99/99/9999"));
}

void PaginaNotaFiscalEletronica::Q_NFE_ContingenciaAfterInsert(data::DataSet& DataSet)
{
    DataSet.fieldByName(QStringLiteral("ID_PARAM_NFE_CONTINGENCIA"))
        .setValue(data::Value(module::ProximoSequencial(QStringLiteral("ZEBLO_VEN.SQ_PARAM_NFE_CONTINGENCIA"))));
    DataSet.fieldByName(kCodigoEmpresa).setValue(empresa());
    DataSet.fieldByName(QStringLiteral("VENCIDO")).setValue(data::Value(0));
    // The DECODE runs only when rows are fetched, so a new row needs its text set by hand. It must
    // agree with VENCIDO, which is 0 here and reads "Não".
    DataSet.fieldByName(QStringLiteral("DESCRICAO_VENCIDO")).setValue(data::Value(s("Não")));
    DataSet.fieldByName(QStringLiteral("DATA_INICIO")).setEditMask(QStringLiteral("99/99/9999"));
}

// Presence is checked first, since the range test below needs both numbers. No return follows
// parametros::recusa, so stopping a refused row rests on that call itself. The checks hold for
// both ways of posting, the add button and grava.
void PaginaNotaFiscalEletronica::Q_NFE_ContingenciaBeforePost(data::DataSet& DataSet)
{
    const std::pair<const char*, const char*> obrigatorios[] = {
        {"NUMERO_AUTORIZACAO", "É necessário informar o Número de Autorização"},
        {"DATA_INICIO", "É necessário informar a Data Início"},
        {"NUMERO_INICIAL", "É necessário informar o Número Inicial"},
        {"NUMERO_FINAL", "É necessário informar o Número Final"},
    };
    for (const auto& [coluna, mensagem] : obrigatorios)
        if (DataSet.fieldByName(s(coluna)).isNull())
            parametros::recusa(s(mensagem), widgets::MsgType::Warning);
    const double inicial = DataSet.fieldByName(QStringLiteral("NUMERO_INICIAL")).asFloat();
    const double final = DataSet.fieldByName(QStringLiteral("NUMERO_FINAL")).asFloat();
    // Equal numbers are refused too: 100 to 100 does not pass, while 100 to 101 does. An accepted
    // range thus spans at least two numbers when they are whole.
    if (!(final > inicial))
        parametros::recusa(s("O Número Inicial deve ser menor que o Número Final"), widgets::MsgType::Warning);
    // Both ends count, hence the + 1: from 100 to 149 there are 149 - 100 + 1 = 50 numbers.
    DataSet.fieldByName(QStringLiteral("QUANTIDADE")).setValue(data::Value(final - inicial + 1));
}

void PaginaNotaFiscalEletronica::Q_NFE_ContingenciaAfterPost(data::DataSet& DataSet)
{
    // The order matters: the list is read back from the database, so the posted row has to be
    // written before the reopening, or it would be missing from the list.
    gravaListaAgora(DataSet);
    reabre(Q_NFE_Contingencia);
}

// ---------------------------------------------------------------- XML download authorisations

void PaginaNotaFiscalEletronica::btnAdicionaAutorizacaoDownloadXMLClick(QObject*)
{
    // The company goes into the text as a number read from the row, never as typed text.
    const data::Value codigo = empresa();
    // For company 3 the text ends in "X.CODIGO_EMPRESA = 3)", which hides entities already
    // authorised for it. With no company it ends in "= NULL)"; that comparison matches no row, so
    // the subquery is empty and no entity is left out.
    const QString sql =
        s("SELECT CODIGO_ENTIDADE \"Código Entidade\",        NOME \"Nome\",                              CPF_CNPJ "
          "\"CNPJ/CPF\",                      ID_ENTIDADE \"ID Entidade\"            FROM ZEBLO_VEN.V_ENTIDADE                 "
          "WHERE ID_ENTIDADE NOT IN (SELECT X.ID_ENTIDADE FROM ZEBLO_VEN.PARAMETROS_AUTORIZA_XML X WHERE X.CODIGO_EMPRESA = ")
        + (codigo.isNull() ? QStringLiteral("NULL") : QString::number(codigo.toInt())) + QStringLiteral(")");
    const data::Value entidade = CodeLookup::search()(sql, 4, 2, 1);
    if (entidade.isNull())
        return;
    if (!Q_Autorizacao_Download_XML.active())
        reabre(Q_Autorizacao_Download_XML);
    // The hooks complete the row around these lines: insert sets the company and key, post first
    // fetches the entity's name and document for the grid, and afterPost writes the row. Only
    // ID_ENTIDADE has to be given here, and it must be set before post because the fetch uses it.
    Q_Autorizacao_Download_XML.insert();
    Q_Autorizacao_Download_XML.fieldByName(QStringLiteral("ID_ENTIDADE")).setValue(entidade);
    Q_Autorizacao_Download_XML.post();
}

void PaginaNotaFiscalEletronica::btnExcluiAutorizacaoDownloadXMLClick(QObject*)
{
    if (!Q_Autorizacao_Download_XML.active() || Q_Autorizacao_Download_XML.isEmpty())
        return;
    if (widgets::MessageDlg(s("Deseja excluir o registro?"), widgets::MsgType::Confirmation, widgets::mbYesNo) != widgets::mrYes)
        return;
    // The confirmation has to come before this call: removing the row runs afterDelete, which
    // writes the deletion straight away, so there is no later step at which to give it up.
    Q_Autorizacao_Download_XML.remove();
}

void PaginaNotaFiscalEletronica::Q_Autorizacao_Download_XMLAfterInsert(data::DataSet& DataSet)
{
    DataSet.fieldByName(kCodigoEmpresa).setValue(empresa());
    DataSet.fieldByName(QStringLiteral("ID_PARAMETROS_AUTORIZA_XML"))
        .setValue(data::Value(module::ProximoSequencial(QStringLiteral("ZEBLO_VEN.SQ_PARAMETROS_AUTORIZA_XML"))));
}

void PaginaNotaFiscalEletronica::Q_Autorizacao_Download_XMLBeforePost(data::DataSet& DataSet)
{
    // The name and document come from a join that is evaluated only on opening, and this list is
    // not reopened after a post. They are therefore copied in here so that the grid shows the new
    // row in full. Their empty update flags keep them from being written.
    auto entidade = parametros::novaConsulta(
        {QStringLiteral("SELECT E.CODIGO_ENTIDADE, E.NOME, SUBSTR(DECODE(E.TIPO_ENTIDADE, 'F', ZEBLO.FORMATA_CPF(E.CPF_CNPJ), "
                        "'J', ZEBLO.FORMATA_CNPJ((E.CPF_CNPJ))), 1, 19) CPF_CNPJ FROM ZEBLO_VEN.ENTIDADE E WHERE "
                        "E.ID_ENTIDADE = :ID_ENTIDADE")});
    entidade->paramByName(QStringLiteral("ID_ENTIDADE")).setValue(DataSet.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
    entidade->open();
    // With no matching entity the display columns stay as they are and the post goes on; this hook
    // does not refuse the row.
    if (entidade->isEmpty())
        return;
    for (const char* coluna : {"CODIGO_ENTIDADE", "NOME", "CPF_CNPJ"})
        DataSet.fieldByName(s(coluna)).setValue(entidade->fieldByName(s(coluna)).value());
}

// ---------------------------------------------------------------- "Frete"

void PaginaNotaFiscalEletronica::DBCheckBox37Click(bool doUsuario)
{
    if (!row().active())
        return;
    const bool fechamento = row().fieldByName(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO")).asInteger() == 1;
    // Without freight closing, the automatic calculation and the ICMS retention have no meaning,
    // so a user's click turns both off. The rate, CFOP and description are cleared here as well,
    // because the follower of RETENCAO_ICMS_FRETE passes false and returns before its own
    // clearing.
    if (!fechamento && doUsuario && editando()) {
        row().fieldByName(QStringLiteral("CALCULA_FRETE_AUTOMATICO")).setValue(data::Value(0));
        row().fieldByName(QStringLiteral("RETENCAO_ICMS_FRETE")).setValue(data::Value(0));
        for (const char* coluna : {"RETENCAO_ICMS_FRETE_ALIQUOTA", "RETENCAO_ICMS_FRETE_CFOP", "RETENCAO_ICMS_FRETE_CFOP_DESC"})
            row().fieldByName(s(coluna)).clear();
    }
    DBCheckBox52->setEnabled(fechamento);
    chkRetencaoICMSFrete->setEnabled(fechamento);
}

void PaginaNotaFiscalEletronica::chkRetencaoICMSFreteClick(bool doUsuario)
{
    // Outside editing neither the locks nor the values are touched.
    if (!editando())
        return;
    const bool retencao = row().fieldByName(QStringLiteral("RETENCAO_ICMS_FRETE")).asInteger() == 1;
    for (widgets::DBEdit* edit : {edtAliquotaICMSFrete, edtCFOPICMSFrete}) {
        edit->setReadOnly(!retencao);
        widgets::setControlColor(edit, retencao ? widgets::ControlColor::Window : widgets::ControlColor::ButtonFace);
    }
    // cfopICMSFrete sets buttonChecksEnabled, so this state governs the F3 search as well as the
    // click.
    btnCFOPICMSFrete->setEnabled(retencao);
    if (!doUsuario)
        return;
    if (retencao) {
        // Turning the retention on starts the rate at 0 and leaves the CFOP for the user to
        // choose. Turning it off empties all three columns to null, so no rate or code remains for
        // a retention that is not in use.
        row().fieldByName(QStringLiteral("RETENCAO_ICMS_FRETE_ALIQUOTA")).setValue(data::Value(0));
    } else {
        for (const char* coluna : {"RETENCAO_ICMS_FRETE_ALIQUOTA", "RETENCAO_ICMS_FRETE_CFOP", "RETENCAO_ICMS_FRETE_CFOP_DESC"})
            row().fieldByName(s(coluna)).clear();
    }
}

// ---------------------------------------------------------------- freight modalities

void PaginaNotaFiscalEletronica::btnNovaModalidadeFreteClick(QObject*)
{
    auto* dialogo = new TF_ParametrosVendaDetalheModalidadeFrete(DS_ModalidadeFrete, &editor);
    // Released and the lists read again also when storing failed.
    const auto fim = qScopeGuard([&] {
        // The dialog is bound to DS_ModalidadeFrete, so it is deleted before the list under it is
        // closed. Both lists read the same table, and the combo's has to be refreshed too, or a
        // new default would not be on offer.
        delete dialogo;
        reabre(Q_ModalidadeFrete);
        reabre(Q_ModalidadePadrao);
    });
    if (!Q_ModalidadeFrete.active())
        Q_ModalidadeFrete.open();
    // Storing from the dialog posts this query, so the checks in Q_ModalidadeFreteBeforePost apply
    // to what is typed there.
    dialogo->NovoRegistro(&Q_ModalidadeFrete);
}

void PaginaNotaFiscalEletronica::btnExcluirModalidadeFreteClick(QObject*)
{
    if (!Q_ModalidadeFrete.active() || Q_ModalidadeFrete.isEmpty())
        return;
    auto* dialogo = new TF_ParametrosVendaDetalheModalidadeFrete(DS_ModalidadeFrete, &editor);
    // Declared before the deletion starts, so the dialog is released and both lists are read again
    // whether ExcluiRegistro succeeds, is given up or throws.
    const auto fim = qScopeGuard([&] {
        delete dialogo;
        reabre(Q_ModalidadeFrete);
        reabre(Q_ModalidadePadrao);
    });
    dialogo->ExcluiRegistro(&Q_ModalidadeFrete, true, 0);
}

void PaginaNotaFiscalEletronica::Q_ModalidadeFreteBeforePost(data::DataSet& DataSet)
{
    // Trimming makes a value of spaces alone count as missing, so it cannot get past the required
    // fields.
    const auto vazio = [&DataSet](const char* coluna) { return DataSet.fieldByName(s(coluna)).asString().trimmed().isEmpty(); };
    if (vazio("CODIGO_MODALIDADE_FRETE"))
        parametros::recusa(s("Atenção! É necessário informar a Código da Modalidade do Frete."), widgets::MsgType::Error);
    // The lists of modalities read the code as a number: a code that is not one would stop
    // them for every company.
    bool numero = false;
    // Only the outcome of the conversion matters, and the number itself is dropped. "4" and " 4 "
    // pass, while "4A", "1,5" and "-1" are refused, the last because the conversion is unsigned.
    // The trimmed text is used for the test alone; the field keeps what was typed.
    DataSet.fieldByName(kCodigoModalidade).asString().trimmed().toUInt(&numero);
    if (!numero)
        parametros::recusa(s("Atenção! O Código da Modalidade do Frete deve ser numérico."), widgets::MsgType::Error);
    if (vazio("DESCRICAO"))
        parametros::recusa(s("Atenção! É necessário informar a Descrição da Modalidade do Frete."), widgets::MsgType::Error);
    if (vazio("TIPO_TRANSPORTE"))
        parametros::recusa(s("Atenção! É necessário informar a Tipo Transporte da Modalidade do Frete."),
                           widgets::MsgType::Error);
}

} // namespace parametros::editor
