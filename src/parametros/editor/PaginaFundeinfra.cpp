/*
 * Builds and runs the editor tab that switches a Fundeinfra bill on and holds the codes it needs.
 * One table ties each code's edit, row column, button and label together, and declarations,
 * lookups, enabling and clearing all read it. constroi must run first, since it creates the
 * controls the handlers use. Five codes go through bound CodeLookup objects; the cost object is
 * searched and checked here, because its choices can depend on the ledger account in the same row.
 * Showing the page refreshes labels and enabling; unchecking the switch clears the codes.
 */
#include "parametros/editor/PaginaFundeinfra.h"

#include "data/DataSource.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "data/Query.h"
#include "module/Helpers.h"
#include "parametros/GravacaoParametros.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/Edits.h"
#include "widgets/Messages.h"
#include "widgets/Pages.h"

#include <QLabel>

namespace parametros::editor {

namespace {

using widgets::ControlDecl;
using widgets::ControlKind;

// The Windows virtual-key number of F3, which is not the value of Qt::Key_F3; the key handler
// compares against this numbering.
constexpr int kF3 = 114;
const QString kObjetoCusto = QStringLiteral("OBJETO_CUSTO_FUNDEINFRA");

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The six codes of the bill: edit, its column, button and description label.
struct CodigoFundeinfra {
    const char* edit;
    const char* column;
    const char* button;
    const char* label;
};
// Other code picks entries by position, for example [4] for the cost object and [5] for the tax
// type, so an entry that is moved or inserted shifts those uses without a compile error. Loops
// over the table cover all six codes.
constexpr CodigoFundeinfra kCodigos[] = {
    {"dbeEmpresaLocal", "EMPRESA_LOCAL_FUNDEINFRA", "btnEmpresaLocalFundeinfra", "lblDescricaoEmpresaLocal"},
    {"dbeEspecie", "ESPECIE_FUNDEINFRA", "btnEspecieFundeinfra", "lblDescricaoEspecie"},
    {"dbeFornecedor", "FORNECEDOR_FUNDEINFRA", "btnFornecedorFundeinfra", "lblDescricaoFornecedor"},
    {"dbeContaContabil", "CONTA_CONTABIL_FUNDEINFRA", "btnContaContabilFundeinfra", "lblDescricaoContaContabil"},
    {"dbeObjetoCusto", "OBJETO_CUSTO_FUNDEINFRA", "btnObjetoCustoFundeinfra", "lblDescricaoObjetoCusto"},
    {"dbeTipoImpostoFundeinfra", "TIPO_IMPOSTO_FUNDEINFRA", "btPesquisaImpostoFundeinfra", "lblDescricaoImpostoFundeinfra"},
};

// Code fields start disabled because the switch decides whether they can be used. Only the tax
// type passes a descriptionField, as its description also has a column in the row; the others
// leave it empty and have just the label.
ControlDecl codigo(const char* caption, const CodigoFundeinfra& c, const char* group, const char* descriptionField = "")
{
    return {.name = s(c.edit),
            .caption = s(caption),
            .field = s(c.column),
            .kind = ControlKind::CodeField,
            .group = s(group),
            .buttonName = s(c.button),
            .descriptionName = s(c.label),
            .descriptionField = s(descriptionField),
            .disabled = true};
}

std::vector<ControlDecl> paginaFundeinfra()
{
    const char* superior = "pnlFundeinfraSuperior";
    const char* titulo = "pnlTituloPagarFundeinfra";
    const char* inferior = "pnlFundeinfraInferior";
    // Each panel is declared ahead of the controls whose group names it. In the radio group, items
    // and values run in parallel: index 0 stores "E" and index 1 stores "A", which is the index
    // paginaMudou selects for a new row.
    std::vector<ControlDecl> decls{
        {.name = s(superior), .kind = ControlKind::Panel},
        {.name = s("cbkGerarFundeinfra"), .caption = s("Gerar Título Pagar Recolhimento Fundeinfra"),
         .field = s("GERAR_CONTRIBUICAO_FUNDEINFRA"), .kind = ControlKind::CheckBox, .group = s(superior)},
        codigo("Tipo Imposto", kCodigos[5], superior, "DESCRICAO_IMPOSTO"),
        {.name = s(titulo), .kind = ControlKind::Panel},
        codigo("Conta Contábil", kCodigos[3], titulo),
        codigo("Fornecedor", kCodigos[2], titulo),
        codigo("Espécie", kCodigos[1], titulo),
        codigo("Empresa Local", kCodigos[0], titulo),
        codigo("Objeto Custo", kCodigos[4], titulo),
        {.name = s(inferior), .kind = ControlKind::Panel},
        {.name = s("dbePrefixoDocumentoFundeinfra"), .caption = s("Prefixo Documento"),
         .field = s("PREFIXO_DOCUMENTO_FUNDEINFRA"), .width = 160, .group = s(inferior)},
        // The day of the month the bill falls due (a new company starts at 20).
        {.name = s("dbeDiasVencimentoFundeinfra"), .caption = s("Dia Vencimento"), .field = s("DIAS_VENCIMENTO_FUNDEINFRA"),
         .kind = ControlKind::SpinEdit, .width = 80, .group = s(inferior), .minimum = 1, .maximum = 31},
        {.name = s("chkVencimentoProxMesFundeinfra"), .caption = s("Vencimento no Próximo Mês"),
         .field = s("VENCIMENTO_PROX_MES_FUNDEINFRA"), .kind = ControlKind::CheckBox, .group = s(inferior),
         .sameLine = true},
        {.name = s("rgRecolhimentoFundeinfra"), .caption = s("Recolhimento"), .field = s("RECOLHIMENTO_FUNDEINFRA"),
         .kind = ControlKind::RadioGroup, .items = {s("Na emissão da Nota"), s("Periodicamente na Apuração")},
         .values = {s("E"), s("A")}, .columns = 2, .group = s(inferior)},
    };
    // The buttons are created disabled too; the switch enables them.
    return decls;
}

CodeLookupDecl rotulado(const CodigoFundeinfra& c, const char* sql, int result, const char* table, const char* key,
                        const char* description, const char* message, MessageKind kind)
{
    // Fills in what the five lookups share; callers then adjust the returned copy. The result
    // column counts from 1: the account query selects description, then account, so its 2 yields
    // CONTA, the same column as its key.
    CodeLookupDecl d;
    d.edit = s(c.edit);
    d.button = s(c.button);
    d.codeColumn = s(c.column);
    d.searchSql = s(sql);
    d.resultColumn = result;
    d.defaultOperator = 1;
    d.defaultColumn = 2;
    d.buttonChecksEnabled = true;
    d.buttonKeepsFocus = true;
    d.table = s(table);
    d.keyColumn = s(key);
    // The second half of the pair is the row column for the description. It stays empty here, so
    // the text goes to the label alone unless the caller sets rowColumn.
    d.describe = {{s(description), QString()}};
    d.variant = LookupVariant::L;
    d.message = s(message);
    d.messageKind = kind;
    d.descriptionLabel = s(c.label);
    return d;
}

// An active, finance-visible leaf account of the company or of a company of which it is a
// branch ("%1": the row's company).
const char* const kCondicaoConta =
    "ATIVA = 1 AND VISIVEL_FINANCEIRO = 1 AND ((CODIGO_EMPRESA = %1) OR (CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM "
    "ZEBLO_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = %1 ))) AND "
    "ZEBLO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) = 0";

std::vector<CodeLookupDecl> codigos()
{
    // Holds five of the six codes. The cost object, kCodigos[4], is left out because its query
    // changes with the account; dbeObjetoCustoExit and btnObjetoCustoFundeinfraClick serve it
    // instead.
    std::vector<CodeLookupDecl> rows;
    rows.push_back(rotulado(kCodigos[5],
                            "SELECT i.DESCRICAO \"Descrição\", i.CODIGO_TIPO_IMPOSTO \"Código\"FROM ZEBLO_FIS.TIPO_IMPOSTO i "
                            "ORDER BY i.DESCRICAO ",
                            2, "ZEBLO_FIS.TIPO_IMPOSTO", "CODIGO_TIPO_IMPOSTO", "(DESCRICAO)",
                            "Tipo de Imposto Fundeinfra não localizado, por favor verifique!", MessageKind::Warning));
    // Must directly follow the tax type's push_back, since back() means the row added last.
    rows.back().describe.front().rowColumn = s("DESCRICAO_IMPOSTO");
    {
        CodeLookupDecl d = rotulado(
            kCodigos[3],
            "SELECT CC.DESCRICAO \"Descrição\", CC.CONTA \"Conta\" FROM ZEBLO_FIS.CONTA_CONTABIL CC WHERE CC.ATIVA = 1 AND "
            "CC.VISIVEL_FINANCEIRO = 1 AND ((CC.CODIGO_EMPRESA = %1) OR (CC.CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM "
            "ZEBLO_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = %1 ))) AND "
            "ZEBLO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 ORDER BY CC.DESCRICAO",
            2, "ZEBLO_FIS.CONTA_CONTABIL", "CONTA", "Descricao", "Conta Contábil não encontrada, por favor, verifique",
            MessageKind::Warning);
        // Repeats the conditions of the search text, so that a typed account has to meet the same
        // rules as one picked from the list. A change to one of them belongs in the other too, and
        // in restricaoObjetoCusto.
        d.extraCondition = s(kCondicaoConta);
        // Both the search text and the extra condition carry "%1" for the company, which the other
        // four lookups do not use.
        d.companyInTexts = true;
        d.clearOnFailure = {s("CONTA_CONTABIL_FUNDEINFRA")};
        rows.push_back(d);
    }
    rows.push_back(rotulado(kCodigos[2],
                            "SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Nome do Fornecedor\" FROM ZEBLO_MAT.FORNECEDOR ",
                            1, "ZEBLO_MAT.FORNECEDOR", "CODIGO_FORNECEDOR", "RAZAO_SOCIAL",
                            "Fornecedor não encontrado. por favor, verifique!", MessageKind::Warning));
    rows.push_back(rotulado(kCodigos[1],
                            "SELECT SEQUENCIAL_ESPECIE_TITULO \"Cód\", (CODIGO_ESPECIE||' - '||DESCRICAO) \"Descrição\", "
                            "CODIGO_ESPECIE \"Código\" FROM ZEBLO_FIN.ESPECIE_TITULO",
                            1, "ZEBLO_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "(CODIGO_ESPECIE||' - '||DESCRICAO)",
                            "Espécie não encontrada, por favor, verifique!", MessageKind::Warning));
    rows.push_back(rotulado(kCodigos[0],
                            "SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_EMPRESA \"Código\" FROM ZEBLO_FIS.EMPRESA ", 2,
                            "ZEBLO_FIS.EMPRESA", "CODIGO_EMPRESA", "RAZAO_SOCIAL", "Empresa não encontrada. Verifique!",
                            MessageKind::Error));
    return rows;
}

// restricaoObjetoCusto's text is appended to this query and to the next one. Both must therefore
// keep the alias "o", which the condition refers to, and end inside their WHERE clause with no
// ORDER BY. The description is selected first, as dbeObjetoCustoExit reads it from field 0.
const QString kObjetoCustoDoCodigo =
    s("SELECT O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Código\" FROM ZEBLO_GER.OBJETO_CUSTO O WHERE "
      "O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO and  O.Ativo = 1 ");
const QString kObjetosCustoAtivos =
    s("SELECT o.Descricao \"Descrição\", o.Codigo_Objeto_Custo \"Código\" FROM ZEBLO_GER.OBJETO_CUSTO o WHERE o.Ativo = 1 ");

} // namespace

// No control exists yet at this point; the control pointers stay null until constroi. conexoes_ is
// the context object handed to followField for its connection.
PaginaFundeinfra::PaginaFundeinfra(TF_ParametrosVendaDetalhe& e)
    : EditorPage(e, QStringLiteral("tsFaturamento")), conexoes_(std::make_unique<QObject>())
{
}

// The handlers capture this page or raw control pointers, so they are detached before the page
// goes. Each pointer is tested because the page can be destroyed without constroi having run.
PaginaFundeinfra::~PaginaFundeinfra()
{
    if (cbkGerarFundeinfra)
        cbkGerarFundeinfra->OnClick = nullptr;
    if (dbeObjetoCusto) {
        dbeObjetoCusto->OnExit = nullptr;
        dbeObjetoCusto->OnKeyDown = nullptr;
    }
    if (btnObjetoCustoFundeinfra)
        btnObjetoCustoFundeinfra->OnClick = nullptr;
    for (const CodigoFundeinfra& c : kCodigos)
        if (auto* edit = control<widgets::DBEdit>(s(c.edit)))
            edit->OnChange = nullptr;
    if (tbsFundeinfra)
        tbsFundeinfra->OnShow = nullptr;
}

// The active test comes first, so that the state of a closed row is not consulted. Both
// cost-object handlers leave early without it, which keeps mere focus changes on a browsed row
// from querying or writing.
bool PaginaFundeinfra::editando() const
{
    return row().active() && row().editing();
}

QLabel* PaginaFundeinfra::rotuloObjetoCusto() const
{
    return control<QLabel>(s(kCodigos[4].label));
}

void PaginaFundeinfra::constroi()
{
    // The order matters: the controls are built first, then the lookups are bound to them by name,
    // and then the pointers are fetched for the handlers set below.
    tbsFundeinfra = page(QStringLiteral("tsFundeinfra"));
    widgets::buildControls(tbsFundeinfra, paginaFundeinfra(), rowSource());
    lookups_ = bindCodeLookups(&editor, codigos(), rowSource());
    cbkGerarFundeinfra = control<widgets::DBCheckBox>(QStringLiteral("cbkGerarFundeinfra"));
    dbeObjetoCusto = control<widgets::DBEdit>(s(kCodigos[4].edit));
    btnObjetoCustoFundeinfra = control<widgets::SpeedButton>(s(kCodigos[4].button));

    for (const CodigoFundeinfra& c : kCodigos) {
        control<widgets::SpeedButton>(s(c.button))->setEnabled(false);
        // An emptied code empties its description at once.
        auto* edit = control<widgets::DBEdit>(s(c.edit));
        QLabel* rotulo = control<QLabel>(s(c.label));
        // Text made only of spaces counts as empty. The lambda holds the raw edit and label, not
        // the page.
        edit->OnChange = [edit, rotulo](QObject*) {
            if (edit->text().trimmed().isEmpty())
                rotulo->clear();
        };
    }
    dbeObjetoCusto->OnExit = [this](QObject* sender) { dbeObjetoCustoExit(sender); };
    // F3 takes the same path as the button. The click handler tests the button's state itself, so
    // the key does nothing while the codes are disabled.
    dbeObjetoCusto->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers) {
        if (key == kF3)
            btnObjetoCustoFundeinfraClick(sender);
    };
    btnObjetoCustoFundeinfra->OnClick = [this](QObject* sender) { btnObjetoCustoFundeinfraClick(sender); };
    cbkGerarFundeinfra->OnClick = [this](QObject* sender) { cbkGerarFundeinfraClick(sender); };
    tbsFundeinfra->OnShow = [this](QObject* sender) { tbsFundeinfraShow(sender); };
    // Edits and buttons follow the switch as the row is loaded and changed; only the user's
    // unchecking clears the codes.
    widgets::followField(rowSource(), QStringLiteral("GERAR_CONTRIBUICAO_FUNDEINFRA"), conexoes_.get(),
                         [this] { HabilitaFundeinfra(cbkGerarFundeinfra->isChecked(), false); });
}

void PaginaFundeinfra::mostra(int passo)
{
    // Each company shows its own descriptions, also after "Novo".
    if (passo == 27)
        tbsFundeinfraShow(nullptr);
}

void PaginaFundeinfra::paginaMudou(widgets::TabSheet* pagina)
{
    // A new row copied from another company keeps the collection it was copied with.
    if (pagina != tbsFundeinfra || row().state() != data::DataSetState::Insert || editor.copia())
        return;
    // Index 1 stores "A", the periodic collection. Rows in any state but Insert return above and
    // keep their stored choice.
    control<widgets::DBRadioGroup>(QStringLiteral("rgRecolhimentoFundeinfra"))->setItemIndex(1);
}

void PaginaFundeinfra::tbsFundeinfraShow(QObject*)
{
    // Covers the five codes that have a lookup; the cost object's label is filled separately
    // below.
    for (const auto& lookup : lookups_)
        lookup->describeLabel();
    QLabel* rotulo = rotuloObjetoCusto();
    // An inactive row yields a null value, which empties the label instead of reading a field. No
    // "Ativo = 1" condition is passed to this search, unlike the check in dbeObjetoCustoExit.
    const data::Value objeto = row().active() ? row().fieldByName(kObjetoCusto).value() : data::Value();
    rotulo->setText(objeto.isNull() ? QString()
                                    : module::BuscaCampo(QStringLiteral("ZEBLO_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"),
                                                         QStringLiteral("CODIGO_OBJETO_CUSTO"), QString(), objeto)
                                          .toText());
    // Passing false for limpa matters: showing the page must not clear codes or put the row into
    // edit.
    HabilitaFundeinfra(cbkGerarFundeinfra->isChecked(), false);
}

void PaginaFundeinfra::cbkGerarFundeinfraClick(QObject*)
{
    // Checked gives HabilitaFundeinfra(true, false) and unchecked gives (false, true), so codes
    // are cleared only on the way off.
    const bool gera = cbkGerarFundeinfra->isChecked();
    HabilitaFundeinfra(gera, !gera);
}

void PaginaFundeinfra::HabilitaFundeinfra(bool status, bool limpa)
{
    // Enabling touches controls only and works without an active row. This part can therefore run
    // on each show or load of the row.
    for (const CodigoFundeinfra& c : kCodigos) {
        auto* edit = control<widgets::DBEdit>(s(c.edit));
        edit->setEnabled(status);
        widgets::setControlColor(edit, status ? widgets::ControlColor::Window : widgets::ControlColor::Menu);
        control<widgets::SpeedButton>(s(c.button))->setEnabled(status);
    }
    if (!limpa || !row().active())
        return;
    // The row must be in edit or insert state before its fields are written; a row already being
    // edited or inserted is left in that state.
    if (!row().editing())
        row().edit();
    for (const CodigoFundeinfra& c : kCodigos)
        row().fieldByName(s(c.column)).clear();
    // The tax type's description has its own row column outside kCodigos, so the loop above does
    // not reach it.
    row().fieldByName(QStringLiteral("DESCRICAO_IMPOSTO")).clear();
    for (const CodigoFundeinfra& c : kCodigos)
        control<QLabel>(s(c.label))->clear();
}

QString PaginaFundeinfra::restricaoObjetoCusto() const
{
    // Builds the condition in steps, and each step that finds no restriction returns an empty
    // string. For an account whose CODIGO_CONTA_CONTABIL is 812, flagged POSSUI_CENTRO_CUSTO = 1
    // and with three linked cost objects, the text ends in "co.codigo_conta_contabil = 812)". With
    // the unified chart off, no query runs at all.
    if (editor.planoContasUnificado() != 1)
        return {};
    auto conta = parametros::novaConsulta(
        {QStringLiteral("SELECT POSSUI_CENTRO_CUSTO, CODIGO_CONTA_CONTABIL FROM ZEBLO_FIS.CONTA_CONTABIL CC WHERE CC.ATIVA = 1 "
                        "AND CC.VISIVEL_FINANCEIRO = 1 AND ((CC.CODIGO_EMPRESA = :EMPRESA) OR (CODIGO_EMPRESA IN (SELECT "
                        "E.CODIGO_EMPRESA FROM ZEBLO_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = :EMPRESA ))) AND "
                        "ZEBLO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND CC.CONTA = :CONTA")});
    conta->paramByName(QStringLiteral("EMPRESA")).setValue(row().fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    conta->paramByName(QStringLiteral("CONTA")).setValue(row().fieldByName(QStringLiteral("CONTA_CONTABIL_FUNDEINFRA")).value());
    conta->open();
    // An account that is blank, inactive, not a leaf or of an unrelated company gives no record
    // here, and so sets no restriction.
    if (conta->isEmpty() || conta->fieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO")).asInteger() != 1)
        return {};
    const data::Value codigoConta = conta->fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).value();
    auto rateio = parametros::novaConsulta({QStringLiteral(
        "SELECT COUNT(*) FROM ZEBLO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE CO.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL")});
    rateio->paramByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).setValue(codigoConta);
    rateio->open();
    // Without this exit, an account with no linked cost objects would get an EXISTS that matches
    // nothing, and each cost object would be refused.
    if (rateio->field(0).asInteger() == 0)
        return {};
    // The account's number comes from the database, never from typed text.
    return QStringLiteral("   AND EXISTS (SELECT 1 FROM zeblo_fis.conta_contabil_objeto_custo co ")
           + QStringLiteral("                WHERE co.codigo_objeto_custo = o.codigo_objeto_custo  ")
           + QStringLiteral("                  AND co.codigo_conta_contabil = ") + QString::number(codigoConta.toInt())
           + QStringLiteral(")");
}

void PaginaFundeinfra::dbeObjetoCustoExit(QObject*)
{
    if (!editando())
        return;
    QLabel* rotulo = rotuloObjetoCusto();
    data::Field& objeto = row().fieldByName(kObjetoCusto);
    // The typed text and the row's value are both tested; if either is empty there is nothing to
    // look up and the label must not keep an old description.
    if (dbeObjetoCusto->text().trimmed().isEmpty() || objeto.isNull()) {
        rotulo->clear();
        return;
    }
    // While the editor is being shown the account does not restrict the cost object.
    const QString restricao = editor.validaObjetoCustoDaContaContabil() ? restricaoObjetoCusto() : QString();
    auto consulta = parametros::novaConsulta({kObjetoCustoDoCodigo + restricao});
    consulta->paramByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).setValue(objeto.value());
    consulta->open();
    // No record means the code is unknown, inactive or not linked to the account. The field is
    // cleared before reload() so that the edit takes up the now empty value.
    if (consulta->isEmpty()) {
        widgets::MessageDlg(s("O \"Objeto Custo\" informado não pode ser usado para a \"Conta Contábil\" informada."),
                            widgets::MsgType::Warning, widgets::mbOK);
        rotulo->clear();
        objeto.clear();
        dbeObjetoCusto->reload();
        data::Abort();
    }
    const QString descricao = consulta->field(0).asString();
    rotulo->setText(descricao);
    // Reached when the cost object exists but its description is blank; the code stays in the row,
    // unlike in the branch above.
    if (descricao.isEmpty()) {
        widgets::MessageDlg(s("Objeto Custo não encontrado, por favor, verifique!"), widgets::MsgType::Warning, widgets::mbOK);
        rotulo->clear();
        data::Abort();
    }
}

void PaginaFundeinfra::btnObjetoCustoFundeinfraClick(QObject*)
{
    // Needed even though a disabled button cannot be clicked, because F3 in the edit also lands
    // here.
    if (!btnObjetoCustoFundeinfra->isEnabled() || !editando())
        return;
    // The list carries the account's restriction whenever there is one, without asking
    // validaObjetoCustoDaContaContabil as the exit check does.
    const data::Value escolhido = CodeLookup::search()(kObjetosCustoAtivos + restricaoObjetoCusto(), 2, 2, 1);
    if (escolhido.isNull())
        return;
    row().fieldByName(kObjetoCusto).setValue(escolhido);
    dbeObjetoCusto->reload();
    // Called by hand so that a picked code goes through the same check as a typed one and its
    // label is filled.
    dbeObjetoCustoExit(dbeObjetoCusto);
}

} // namespace parametros::editor
