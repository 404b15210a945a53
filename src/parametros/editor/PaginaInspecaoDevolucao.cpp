/*
 * Builds two pages of the sales-parameters editor: the inspection-certificate settings with a grid
 * of notes, and the settings for returns of outgoing invoices. Each page declares its controls as
 * a table, has them built on its tab sheet, then finds them by name to attach handlers, so the
 * names in the table and in the code must agree. Notes are added, changed and deleted through the
 * editor's dialog and its notes query. The returns page binds its code fields to lookups that
 * check a code and fill its description, and it shows or locks controls according to the row's
 * contents.
 */
#include "parametros/editor/PaginaInspecaoDevolucao.h"

#include "data/DataSource.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "data/Query.h"
#include "module/Helpers.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheCertificadoInspecao.h"
#include "parametros/editor/PageDecls.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"
#include "widgets/Messages.h"
#include "widgets/Pages.h"

#include <QKeySequence>

namespace parametros::editor {

namespace {

using widgets::ControlDecl;
using widgets::ControlKind;

// Used both as a field name of the edited row and as the parameter name of the notes query, so the
// two must keep the same spelling.
const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");

using namespace decl;

// Declares edit, search button and description text as one control. Most callers leave `label`
// out; DBEdit23 names its label because DBCheckBox16Click has to find it in order to hide it
// together with the edit. The designated initialisers must stay in the order of ControlDecl's
// members, or the code does not compile.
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

// The edits and check boxes belong to the edited row, while the grid takes `notas` as its own
// source. Each `group` repeats the name of a group box that comes earlier in the list, hence the
// shared constants. In the grid `items` and `values` pair up by position (title 0 "Código" with
// ID_PARAMETROS_OBS_CERTIFICADO), and constroi sets widths by the same positions, so a new or
// moved column means changing all three. The grid is read-only because notes are changed through
// the dialog.
std::vector<ControlDecl> paginaCertificado(data::DataSource* notas)
{
    const char* impressao = "gbParametrosImpressao";
    const char* observacoes = "gbObservacoesCertificado";
    return {
        {.name = s(impressao), .caption = s("Parâmetros de Impressão"), .kind = ControlKind::GroupBox},
        {.name = s("DBEdit65"), .caption = s("Série Certificado"), .field = s("SERIE_CERTIFICADO"), .width = 60,
         .group = s(impressao)},
        {.name = s("DBEdit66"), .caption = s("Graus"), .field = s("GRAUS_CERTIFICADO"), .width = 60, .group = s(impressao)},
        {.name = s("DBEdit67"), .caption = s("Nº de Vias"), .field = s("VIAS_CERTIFICADO"), .width = 60,
         .group = s(impressao), .minimum = 0},
        checkBox("chkInformarNumeroSIF", "Informar número SIF", "INFORMAR_NUMERO_SIF", impressao),
        checkBox("chkImpDtProdValTpConservacao", "Imprimir Data Produção / Validade Separada por Tipo de Conservação",
                 "IMP_DT_PROD_VAL_TP_CONSERVACAO", impressao),

        {.name = s(observacoes), .caption = s("Observações"), .kind = ControlKind::GroupBox},
        {.name = s("b_AdicionaObs"), .caption = s("Adiciona"), .kind = ControlKind::SpeedButton, .group = s(observacoes)},
        {.name = s("b_ModificaObs"), .caption = s("Modifica"), .kind = ControlKind::SpeedButton, .group = s(observacoes),
         .sameLine = true},
        {.name = s("b_ExcluiObs"), .caption = s("Exclui"), .kind = ControlKind::SpeedButton, .group = s(observacoes),
         .sameLine = true},
        {.name = s("DBGrid3"), .kind = ControlKind::Grid,
         .items = {s("Código"), s("Observação Geral"), s("Observação Corpo")},
         .values = {s("ID_PARAMETROS_OBS_CERTIFICADO"), s("OBSERVACAO_GERAL"), s("OBSERVACAO_CORPO")}, .readOnly = true,
         .group = s(observacoes), .source = notas},
    };
}

// Every edit and button name of a codeField here is repeated in a lookup declaration in constroi,
// and some again in DBCheckBox16Click and HabilitaCamposCancelamentoNota; renaming one means
// renaming it in all of them. The description fields are shown here and filled by the lookups, or
// by DBEDT_ContaExit for the bank account.
std::vector<ControlDecl> paginaDevolucao()
{
    const char* receber = "gbCancelamentoReceber";
    const char* pagar = "gbCancelamentoPagar";
    const char* compensacao = "gbCompensacaoDevolucao";
    const char* quebra = "gbQuebraPeso";
    return {
        checkBox("DBCheckBox16", "Utiliza Abatimento de Título", "ABATIMENTO_TITULO_DEVOLUCAO"),
        codeField("DBEdit23", "Tipo Baixa", "CODIGO_BAIXA_DEVOLUCAO", "b_BaixaDev", "DBText14", "DESCRICAO_BAIXA_DEVOLUCAO",
                  "", "Label30"),
        checkBox("DBCheckBox43", "Incluir Número Nota Venda Na Observação do Registro de Entrada",
                 "INCLUIR_NOTA_DEV_REG_ENTRADA"),
        checkBox("chkIncluirFretes", "Incluir Fretes", "INCLUIR_FRETES"),
        checkBox("chkRastreabilidadeRefaturamento", "Manter a Rastreabilidade das Caixas Expedidas ao Refaturar",
                 "RASTREABILIDADE_REFATURAMENTO"),
        checkBox("chkPermiteNfeNaoAutorizadaDev", "Permitir NFe's não autorizadas", "PERMITE_NFE_NAO_AUTORIZADA_DEV"),
        checkBox("chkGeraDescTitAcordoComercial",
                 "Realizar Automaticamente a Devolução de Desconto do Acordo Comercial (Nota de Entrada)",
                 "GERA_DESC_TIT_ACORDO_COMERCIAL"),
        checkBox("chkExpedirComUmaDevPendente", "Permite Expedir Etiquetas com um processo de Dovolução em Aberto",
                 "EXPEDIR_COM_UMA_DEV_PENDENTE"),
        checkBox("chkAddBoInformAdicionaisNfe", "Incluir Número do Boletim de Ocorrência nos Dados Adicionais do DANFE",
                 "ADD_BO_INFORM_ADICIONAIS_NFE"),

        {.name = s(receber), .caption = s("Cancelamento Abatimento Concedido (Titulo Receber)"),
         .kind = ControlKind::GroupBox},
        codeField("DBEdit95", "Instrução Cancelamento", "INSTRUCAO_COB_CANCELAMENTO", "SpeedButton44",
                  "txtDescCancCobrancaTitulo", "DESC_CANC_COBRANCA_TITULO", receber),
        {.name = s(pagar), .caption = s("Cancelamento Abatimento Concedido (Titulo Pagar)"), .kind = ControlKind::GroupBox},
        codeField("DBEdit96", "Ocorrência Titulo Pagar", "OCORRENCIA_PAGAR_CANCELAMENTO", "b_OcorrenciaPagar",
                  "txtDescOcorrenciaCancelamento", "DESC_OCORRENCIA_CANCELAMENTO", pagar),
        codeField("DBEdit97", "Espécie Crédito Comissão", "CODIGO_ESPECIE_CREDITO", "b_EspeciedebitoComissao",
                  "txtDescEspecieCancel", "DESC_ESPECIE_CANCEL", pagar),
        {.name = s(compensacao), .caption = s("Compensação de Devolução"), .kind = ControlKind::GroupBox},
        codeField("DBEDT_Conta", "Conta Bancária", "CONTA_BANCARIA", "B_ContaBancaria", "txtDescricaoConta",
                  "DESCRICAO_CONTA", compensacao),
        codeField("DBEDT_BaixaReceber", "Tipo Baixa Receber", "TIPO_BAIXA_COMPEN_DEV_RECEBER", "B_BaixaReceber",
                  "txtDescricaoReceber", "DESCRICAO_RECEBER", compensacao),
        codeField("DBEDT_BaixaPagar", "Tipo Baixa Pagar", "TIPO_BAIXA_COMPEN_DEV_PAGAR", "B_BaixaPagar",
                  "txtDescricaoPagar", "DESCRICAO_PAGAR", compensacao),
        {.name = s(quebra), .caption = s("Quebra Peso"), .kind = ControlKind::GroupBox},
        {.name = s("DBEQuebraPeso"), .caption = s("Peso limite para Ajuste Estoque Automático"),
         .field = s("LIMITE_QUEBRA_PESO"), .width = 90, .group = s(quebra), .suffix = s("KG")},
    };
}

// Fills in a lookup whose code is checked against a table, with the settings its callers share:
// same search defaults, variant V and a warning on failure. `sql` feeds the search, while `table`,
// `key` and `extra` describe the check. `extra` has to repeat the restriction in the WHERE of
// `sql`, otherwise the search could offer a code that the check refuses. `column` is the row's
// field for the code, `tableColumn` the column that is copied into the row's `description` field,
// and `clear` lists the row fields emptied when the check fails.
CodeLookupDecl validado(const char* edit, const char* button, const char* column, const QString& sql, const char* table,
                        const char* key, const char* tableColumn, const char* description, const char* extra,
                        const char* message, QStringList clear)
{
    CodeLookupDecl d;
    d.edit = s(edit);
    d.button = s(button);
    d.codeColumn = s(column);
    d.searchSql = sql;
    d.defaultOperator = 2;
    d.defaultColumn = 1;
    d.table = s(table);
    d.keyColumn = s(key);
    d.describe = {{s(tableColumn), s(description)}};
    d.extraCondition = s(extra);
    d.variant = LookupVariant::V;
    d.message = s(message);
    d.messageKind = MessageKind::Warning;
    d.clearOnFailure = std::move(clear);
    return d;
}

// Shared by the check of DBEdit95 and by its commission test, so both look at the same set of
// instructions. The search SQL of that lookup spells the same condition out with its alias `i`; a
// change here belongs there too.
const char* const kCondicaoInstrucao = "campo_modificacao = 'A' and  tipo_modificacao  = 'S'";

} // namespace

// ---------------------------------------------------------------- PaginaCertificadoInspecao

PaginaCertificadoInspecao::PaginaCertificadoInspecao(TF_ParametrosVendaDetalhe& e)
    : EditorPage(e, QStringLiteral("TabSheet10"))
{
}

// The callbacks capture `this`, so they are taken off the controls before the page object goes.
// The null tests cover a page whose controls were not built.
PaginaCertificadoInspecao::~PaginaCertificadoInspecao()
{
    if (DBGrid3) {
        DBGrid3->OnDblClick = nullptr;
        DBGrid3->OnTitleClick = nullptr;
        // Also cuts the grid's tie to the notes source, which belongs to the editor and not to
        // this page.
        DBGrid3->setDataSource(nullptr);
    }
    for (const char* name : {"b_AdicionaObs", "b_ModificaObs", "b_ExcluiObs"})
        if (auto* button = control<widgets::SpeedButton>(s(name)))
            button->OnClick = nullptr;
}

// The controls must be built first: everything below looks them up by name and uses the result at
// once.
void PaginaCertificadoInspecao::constroi()
{
    widgets::buildControls(page(QStringLiteral("TabSheet10")), paginaCertificado(editor.DS_Certificado_Inspecao),
                           rowSource());
    DBGrid3 = control<widgets::DBGrid>(QStringLiteral("DBGrid3"));
    // The code is short; the notes take the room.
    DBGrid3->column(0)->setWidth(70);
    DBGrid3->column(1)->setWidth(380);
    DBGrid3->column(2)->setWidth(380);
    DBGrid3->OnDblClick = [this](QObject* sender) { DBGrid3DblClick(sender); };
    DBGrid3->OnTitleClick = [this](widgets::DBGridColumn& column) { DBGrid3TitleClick(column); };
    control<widgets::SpeedButton>(QStringLiteral("b_AdicionaObs"))->OnClick = [this](QObject* sender) { b_AdicionaObsClick(sender); };
    control<widgets::SpeedButton>(QStringLiteral("b_ModificaObs"))->OnClick = [this](QObject* sender) { b_ModificaObsClick(sender); };
    control<widgets::SpeedButton>(QStringLiteral("b_ExcluiObs"))->OnClick = [this](QObject* sender) { b_ExcluiObsClick(sender); };

    // The grid's pop-up menu; its shortcuts answer only while the grid has the focus.
    PopupMenu4 = new widgets::PopupMenu(DBGrid3, QStringLiteral("PopupMenu4"));
    // Name, caption, shortcut and handler of each menu item, so that the loop below can wire them
    // alike. Insert adds, Return modifies and Ctrl+Delete deletes.
    const struct {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
        void (PaginaCertificadoInspecao::*handler)(QObject*);
    } itens[] = {
        {"MenuItem1", "Ad&iciona", QKeySequence(Qt::Key_Insert), &PaginaCertificadoInspecao::MenuItem1Click},
        {"MenuItem2", "Modi&fica", QKeySequence(Qt::Key_Return), &PaginaCertificadoInspecao::MenuItem2Click},
        {"MenuItem3", "Excl&ui", QKeySequence(Qt::CTRL | Qt::Key_Delete), &PaginaCertificadoInspecao::MenuItem3Click},
    };
    for (const auto& item : itens) {
        widgets::MenuItem* m = PopupMenu4->addItem(s(item.name), s(item.caption), item.shortcut);
        // Qt's default context would answer anywhere in the window, where Return and Insert are
        // needed by other controls. This one covers the grid and its child widgets.
        m->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The member pointer is copied into the lambda because `itens` exists only while constroi
        // runs, whereas the menu is used later.
        m->OnClick = [this, handler = item.handler](QObject* sender) { (this->*handler)(sender); };
    }
    PopupMenu4->attachTo(DBGrid3);
}

// A closed query counts as empty. The test for active comes first, so isEmpty is asked only of an
// open query.
bool PaginaCertificadoInspecao::listaVazia() const
{
    return !editor.Q_Certificado_Inspecao.active() || editor.Q_Certificado_Inspecao.isEmpty();
}

// For a row already stored the dialog opens directly. For a row still being inserted the company
// is saved first and the notes query is pointed at it, because the dialog works on that query.
// When the save is refused, Abort ends the click and no dialog appears.
void PaginaCertificadoInspecao::b_AdicionaObsClick(QObject*)
{
    data::Query* linha = editor.MainTable;
    if (linha && linha->state() == data::DataSetState::Insert) {
        // The note needs a stored company: the row is stored first, with every check of
        // "Grava", and stays stored whatever happens next.
        if (!editor.gravaSemFechar())
            data::Abort();
        editor.Altera();
        editor.DBLookupComboBox1->setEnabled(false);
        // The query still holds the parameter from before the save. It is closed, given the
        // company code of the stored row and opened again, so that the grid and the dialog work on
        // this company's notes.
        editor.Q_Certificado_Inspecao.close();
        editor.Q_Certificado_Inspecao.paramByName(kCodigoEmpresa).setValue(linha->fieldByName(kCodigoEmpresa).value());
        editor.Q_Certificado_Inspecao.open();
    }
    editor.F_CertificadoInspecao->NovoRegistro(&editor.Q_Certificado_Inspecao);
}

void PaginaCertificadoInspecao::b_ModificaObsClick(QObject*)
{
    // Editing an empty list would start a new note instead.
    if (listaVazia())
        return;
    editor.F_CertificadoInspecao->AlteraRegistro(&editor.Q_Certificado_Inspecao);
}

// With no note in the list the click does nothing, and the dialog is not called.
void PaginaCertificadoInspecao::b_ExcluiObsClick(QObject*)
{
    if (listaVazia())
        return;
    editor.F_CertificadoInspecao->ExcluiRegistro(&editor.Q_Certificado_Inspecao, true, 0);
}

// A double click is the same as the modify button, including its test for an empty list.
void PaginaCertificadoInspecao::DBGrid3DblClick(QObject* Sender)
{
    b_ModificaObsClick(Sender);
}

void PaginaCertificadoInspecao::DBGrid3TitleClick(widgets::DBGridColumn& Column)
{
    editor.CliqueTitulo(&Column);
}

// The menu items act through the buttons, not through the click methods, so a disabled button also
// disables its menu item and shortcut. Whoever locks the page needs to disable only the buttons.
void PaginaCertificadoInspecao::clicaSeHabilitado(const char* botao)
{
    auto* button = control<widgets::SpeedButton>(s(botao));
    if (button && button->isEnabled())
        button->Click();
}

void PaginaCertificadoInspecao::MenuItem1Click(QObject*)
{
    clicaSeHabilitado("b_AdicionaObs");
}

void PaginaCertificadoInspecao::MenuItem2Click(QObject*)
{
    clicaSeHabilitado("b_ModificaObs");
}

void PaginaCertificadoInspecao::MenuItem3Click(QObject*)
{
    clicaSeHabilitado("b_ExcluiObs");
}

// ---------------------------------------------------------------- PaginaDevolucaoNotaSaida

PaginaDevolucaoNotaSaida::PaginaDevolucaoNotaSaida(TF_ParametrosVendaDetalhe& e)
    : EditorPage(e, QStringLiteral("TabSheet24")), conexoes_(std::make_unique<QObject>())
{
}

// Both check boxes hold callbacks that capture `this`; they are removed before the page goes. A
// box that was not built is skipped.
PaginaDevolucaoNotaSaida::~PaginaDevolucaoNotaSaida()
{
    for (const char* name : {"DBCheckBox16", "DBCheckBox43"})
        if (auto* box = control<widgets::DBCheckBox>(s(name)))
            box->OnClick = nullptr;
}

// Builds the controls, ties the write-off type's visibility to its check box, then collects the
// lookup declarations in `rows` and binds them in a single call at the end. The visibility is set
// once more as the last step, so the page starts in a consistent state.
void PaginaDevolucaoNotaSaida::constroi()
{
    widgets::buildControls(page(QStringLiteral("TabSheet24")), paginaDevolucao(), rowSource());
    DBCheckBox16 = control<widgets::DBCheckBox>(QStringLiteral("DBCheckBox16"));
    DBCheckBox16->OnClick = [this](QObject* sender) { DBCheckBox16Click(sender); };
    // The handler ignores its sender and reads DBCheckBox16, so a click on this box merely
    // refreshes the same visibility.
    control<widgets::DBCheckBox>(QStringLiteral("DBCheckBox43"))->OnClick = [this](QObject* sender) { DBCheckBox16Click(sender); };
    // The visibility also follows the field itself, since its value can change without a click,
    // for instance when another row is loaded.
    widgets::followField(rowSource(), QStringLiteral("ABATIMENTO_TITULO_DEVOLUCAO"), conexoes_.get(),
                         [this] { DBCheckBox16Click(DBCheckBox16); });

    std::vector<CodeLookupDecl> rows;
    {
        // Looked up also when emptied: no write-off type, no description.
        CodeLookupDecl d;
        d.edit = s("DBEdit23");
        d.button = s("b_BaixaDev");
        d.codeColumn = s("CODIGO_BAIXA_DEVOLUCAO");
        d.searchSql = s("SELECT Codigo_Tipo_Baixa \"Código\", Descricao \"Descrição\"  FROM Zeblo_Fin.Tipo_Baixa  WHERE Tipo "
                        "= 'N' ORDER BY Descricao");
        // This lookup is filled in by hand because it differs from `validado` in its search
        // defaults and its variant, and it has no failure message or fields to clear.
        d.defaultOperator = 1;
        d.defaultColumn = 2;
        d.table = s("ZEBLO_FIN.Tipo_Baixa");
        d.keyColumn = s("Codigo_Tipo_Baixa");
        d.describe = {{s("Descricao"), s("DESCRICAO_BAIXA_DEVOLUCAO")}};
        d.variant = LookupVariant::D1;
        rows.push_back(d);
    }
    {
        CodeLookupDecl d = validado(
            "DBEdit95", "SpeedButton44", "INSTRUCAO_COB_CANCELAMENTO",
            s(" SELECT codigo_instrucao_cobranca \"Código\" ,         descricao \"Descrição\"                   FROM "
              "zeblo_fin.instrucao_cobranca i         WHERE i.campo_modificacao = 'A'              and i.tipo_modificacao  "
              "= 'S'            ORDER BY \"Código\""),
            "zeblo_fin.instrucao_cobranca", "codigo_instrucao_cobranca", "descricao", "DESC_CANC_COBRANCA_TITULO",
            kCondicaoInstrucao, "Instrução de cobrança inválida ou não cadastrada como abatimento!",
            {s("INSTRUCAO_COB_CANCELAMENTO"), s("DESC_CANC_COBRANCA_TITULO")});
        // A rebate instruction that reverses the agent's commission is refused.
        d.furtherCheck = [this](const data::Value& codigo) {
            // Reads the instruction's commission-reversal flag. Blank and 0 both mean no reversal
            // and let the code through; a flag of 1 brings the warning, empties code and
            // description and aborts. The blank test comes first so that a missing value is not
            // left to the number conversion.
            const data::Value estorno =
                module::BuscaCampo(s("zeblo_fin.instrucao_cobranca"), s("gera_estorno_comissao"),
                                   s("codigo_instrucao_cobranca"), s(kCondicaoInstrucao), codigo);
            if (estorno.toText().trimmed().isEmpty() || estorno.toDouble() == 0)
                return;
            widgets::MessageDlg(s("Essa instrução esta configurada para gerar estorno na comissão do agente. Favor "
                                  "Verifique!"),
                                widgets::MsgType::Warning, widgets::mbOK);
            row().fieldByName(QStringLiteral("INSTRUCAO_COB_CANCELAMENTO")).clear();
            row().fieldByName(QStringLiteral("DESC_CANC_COBRANCA_TITULO")).clear();
            // The edit is reloaded after the fields are cleared, so that it shows the emptied
            // value and not the refused code. This must precede Abort, which leaves the function.
            control<widgets::DBEdit>(QStringLiteral("DBEdit95"))->reload();
            data::Abort();
        };
        rows.push_back(d);
    }
    rows.push_back(validado("DBEdit96", "b_OcorrenciaPagar", "OCORRENCIA_PAGAR_CANCELAMENTO",
                            s(" SELECT id_ocorrencia_pagar \"Código\" ,          descricao \"Descrição\"              FROM "
                              "zeblo_fin.ocorrencia_pagar        WHERE campo_modificacao = 'A'         order by \"Código\""),
                            "zeblo_fin.ocorrencia_pagar", "id_ocorrencia_pagar", "descricao", "DESC_OCORRENCIA_CANCELAMENTO",
                            "campo_modificacao = 'A' ", "Ocorrência titulo pagar inválida ou não cadastrada como abatimento!",
                            {s("OCORRENCIA_PAGAR_CANCELAMENTO"), s("DESC_OCORRENCIA_CANCELAMENTO")}));
    // The typed species stays; its stored key and description go.
    rows.push_back(validado("DBEdit97", "b_EspeciedebitoComissao", "CODIGO_ESPECIE_CREDITO",
                            s("SELECT codigo_especie \"Código\" ,         nome           \"Descrição\"   FROM "
                              "zeblo_fin.especie_comissao  WHERE operacao = 'C'            ORDER BY \"Código\""),
                            "zeblo_fin.especie_comissao", "codigo_especie", "nome", "DESC_ESPECIE_CANCEL", "operacao = 'C' ",
                            "Espédie inválida ou não cadastrada como crédito!",
                            {s("ESPECIE_COMISSAO_CANCELAMENTO"), s("DESC_ESPECIE_CANCEL")}));
    {
        // The bank account has its own exit check because the user types an account number, while
        // the row also keeps the account's sequential key in CONTA_COMPENSACAO_DEV. Finding that
        // key takes the number and the company together, which the table check of `validado` is
        // not given.
        CodeLookupDecl d;
        d.edit = s("DBEDT_Conta");
        d.button = s("B_ContaBancaria");
        d.codeColumn = s("CONTA_BANCARIA");
        d.searchSql = s("SELECT CR.NUMERO_CONTA \"Número Conta\"  ,      CR.NOME \"Nome\"                    FROM "
                        "ZEBLO_FIN.CONTA_CORRENTE CR      WHERE CR.ATIVA              = 'S'      AND CR.CODIGO_EMPRESA =");
        // The search text stops at "CR.CODIGO_EMPRESA =", the company code is added there and
        // `afterCompany` follows. For company 3 the end reads "CR.CODIGO_EMPRESA = 3 ORDER BY
        // CR.NUMERO_CONTA". The leading blanks of `afterCompany` keep the number apart from ORDER.
        d.appendCompany = true;
        d.afterCompany = s("    ORDER BY CR.NUMERO_CONTA");
        d.defaultOperator = 2;
        d.defaultColumn = 1;
        d.ownExit = [this] { DBEDT_ContaExit(); };
        rows.push_back(d);
    }
    // This row and the next use the same table and type 'CD' and differ in the flag they require:
    // RECEBER = 1 here, PAGAR = 1 there. A write-off type with both flags set is accepted in both
    // edits. The CAST limits the description to 60 characters in the search list; the description
    // field is filled from the table column itself.
    rows.push_back(validado("DBEDT_BaixaReceber", "B_BaixaReceber", "TIPO_BAIXA_COMPEN_DEV_RECEBER",
                            s(" SELECT TB.CODIGO_TIPO_BAIXA \"Código\"  ,      CAST(TB.DESCRICAO AS VARCHAR2(60)) "
                              "\"Descrição\"    FROM ZEBLO_FIN.TIPO_BAIXA TB         WHERE TB.TIPO    = 'CD'               "
                              "AND TB.RECEBER = 1"),
                            "ZEBLO_FIN.TIPO_BAIXA", "CODIGO_TIPO_BAIXA", "DESCRICAO", "DESCRICAO_RECEBER",
                            "TIPO = 'CD' AND RECEBER = 1",
                            "Tipo de Baixa Receber não localizado ou não permitido para a Operação!",
                            {s("TIPO_BAIXA_COMPEN_DEV_RECEBER"), s("DESCRICAO_RECEBER")}));
    rows.push_back(validado("DBEDT_BaixaPagar", "B_BaixaPagar", "TIPO_BAIXA_COMPEN_DEV_PAGAR",
                            s(" SELECT TB.CODIGO_TIPO_BAIXA \"Código\"  ,      CAST(TB.DESCRICAO AS VARCHAR2(60)) "
                              "\"Descrição\"    FROM ZEBLO_FIN.TIPO_BAIXA TB         WHERE TB.TIPO    = 'CD'               "
                              "AND TB.PAGAR   = 1"),
                            "ZEBLO_FIN.TIPO_BAIXA", "CODIGO_TIPO_BAIXA", "DESCRICAO", "DESCRICAO_PAGAR",
                            "TIPO = 'CD' AND PAGAR = 1", "Tipo de Baixa Pagar não localizado ou não permitido para operação!",
                            {s("TIPO_BAIXA_COMPEN_DEV_PAGAR"), s("DESCRICAO_PAGAR")}));
    // The three cancellation codes: an emptied edit leaves its description as it is. Only the
    // rebate's write-off type takes the focus to its edit before its search; the others search
    // at once, so that no other field's exit check runs first.
    for (CodeLookupDecl& d : rows) {
        if (d.edit == QLatin1String("DBEdit95") || d.edit == QLatin1String("DBEdit96") || d.edit == QLatin1String("DBEdit97"))
            d.emptyKeepsDescription = true;
        d.buttonKeepsFocus = d.button != QLatin1String("b_BaixaDev");
    }
    // The page keeps the returned bindings in a member, so they last beyond constroi. Every change
    // to `rows` must be made before this call.
    lookups_ = bindCodeLookups(&editor, rows, rowSource());
    DBCheckBox16Click(DBCheckBox16);
}

// The editor shows the row in numbered steps, and this page acts on two of them: 10 refreshes the
// visibility of the write-off type, 18 locks the cancellation codes. Other steps pass through
// without effect.
void PaginaDevolucaoNotaSaida::mostra(int passo)
{
    switch (passo) {
    case 10:
        DBCheckBox16Click(DBCheckBox16);
        break;
    case 18:
        HabilitaCamposCancelamentoNota();
        break;
    default:
        break;
    }
}

// A new row needs the lock judged again: edits locked for the previous row become free when their
// text is now blank.
void PaginaDevolucaoNotaSaida::novo()
{
    HabilitaCamposCancelamentoNota();
}

// Shows or hides label, edit, button and description together. Only the visibility changes; a code
// already in the row stays there when the box is unchecked.
void PaginaDevolucaoNotaSaida::DBCheckBox16Click(QObject*)
{
    const bool abatimento = DBCheckBox16->isChecked();
    for (const char* name : {"Label30", "DBEdit23", "b_BaixaDev", "DBText14"})
        control(s(name))->setVisible(abatimento);
}

// A cancellation code can be entered while its edit is blank and is locked once filled. Text "12"
// disables edit and search button and gives the edit the button colour; text of blanks only counts
// as empty and leaves both enabled. The decision rests on what the edit shows at the moment of the
// call, so the row must already be displayed, and a code typed afterwards stays editable until the
// next call.
void PaginaDevolucaoNotaSaida::HabilitaCamposCancelamentoNota()
{
    const std::pair<const char*, const char*> campos[] = {
        {"DBEdit95", "SpeedButton44"}, {"DBEdit96", "b_OcorrenciaPagar"}, {"DBEdit97", "b_EspeciedebitoComissao"}};
    for (const auto& [nome, botao] : campos) {
        auto* edit = control<widgets::DBEdit>(s(nome));
        const bool livre = edit->text().trimmed().isEmpty();
        edit->setEnabled(livre);
        widgets::setControlColor(edit, livre ? widgets::ControlColor::Window : widgets::ControlColor::ButtonFace);
        control(s(botao))->setEnabled(livre);
    }
}

// Translates an account number of one company into the account's sequential key. The company is
// part of the condition, so an equal number in another company does not match. Returns 0 when
// there is no such account; if several rows match, the first one read counts.
double PaginaDevolucaoNotaSaida::retornaContaCorrente(double P_Empresa, double P_NumeroConta)
{
    data::Query q(&module::DBXConnection());
    q.sql().setLines({QStringLiteral("SELECT SEQUENCIAL_CONTA_CORRENTE  "),
                      QStringLiteral("  FROM ZEBLO_FIN.CONTA_CORRENTE   "),
                      QStringLiteral(" WHERE NUMERO_CONTA    = :CONTA   "),
                      QStringLiteral("   AND CODIGO_EMPRESA  = :EMPRESA ")});
    q.paramByName(QStringLiteral("CONTA")).setAsFloat(P_NumeroConta);
    q.paramByName(QStringLiteral("EMPRESA")).setAsFloat(P_Empresa);
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asFloat();
}

// Exit check of the bank account. It turns the typed number into the key, then uses the key to
// fetch the name. The three fields stay in step: either key, number and name are all set, or all
// three are emptied.
void PaginaDevolucaoNotaSaida::DBEDT_ContaExit()
{
    data::Field& chave = row().fieldByName(QStringLiteral("CONTA_COMPENSACAO_DEV"));
    data::Field& numero = row().fieldByName(QStringLiteral("CONTA_BANCARIA"));
    data::Field& nome = row().fieldByName(QStringLiteral("DESCRICAO_CONTA"));
    auto* edit = control<widgets::DBEdit>(QStringLiteral("DBEDT_Conta"));
    // Empties the fields first and reloads the edit last, because the edit takes its text from the
    // number field.
    const auto limpa = [&] {
        chave.clear();
        numero.clear();
        nome.clear();
        edit->reload();
    };
    // An emptied edit is a valid choice and ends without a message. The field is tested as well,
    // since the search below needs a number even if the edit still shows some text.
    if (edit->text().trimmed().isEmpty() || numero.isNull()) {
        limpa();
        return;
    }
    // The key is written before the account is confirmed, because the name lookup reads it back
    // from the field. An unknown number puts 0 here; when the lookup then returns null, `limpa`
    // removes it again.
    chave.setValue(data::Value(retornaContaCorrente(row().fieldByName(kCodigoEmpresa).asFloat(), numero.asFloat())));
    const data::Value encontrado = module::BuscaCampo(QStringLiteral("ZEBLO_FIN.CONTA_CORRENTE"), QStringLiteral("NOME"),
                                                      QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(), chave.value());
    if (encontrado.isNull()) {
        widgets::MessageDlg(s("Conta Corrente não localizada ou não cadastrada!"), widgets::MsgType::Warning, widgets::mbOK);
        limpa();
        data::Abort();  // the focus goes back into the edit
    }
    // Reached only with a name found, since Abort leaves the function in the other case.
    nome.setValue(encontrado);
}

} // namespace parametros::editor
