/*
 * Builds the Multi CT-e settings page, switches its controls on and off, and checks the codes
 * typed in it. constroi creates the controls from a declaration list and binds a lookup to each
 * code edit; after that the methods find controls by name, so it has to run before mostra. A code
 * arrives either from a search button or from typing, and leaving the edit looks it up and fills
 * the description column beside it. The cost object depends on the account: with the unified
 * chart, restricaoDaConta narrows both its search and its exit check. What the methods share is
 * the edited row and the flag validaObjetoCustoDaConta_.
 */
#include "data/DataSource.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "module/Helpers.h"
#include "parametros/GravacaoParametros.h"
#include "parametros/editor/PaginaIntegracao.h"
#include "parametros/editor/PaginaIntegracaoComum.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/Edits.h"
#include "widgets/Messages.h"
#include "widgets/Pages.h"

namespace parametros::editor {

using integracao::checkBox;
using integracao::codeField;
using integracao::focaSePuder;
using integracao::s;
using widgets::ControlDecl;
using widgets::ControlKind;

namespace {

const QString kAtivar = QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE");
const QString kConta = QStringLiteral("MULTICTE_CONTA_CONTABIL");
const QString kObjeto = QStringLiteral("MULTICTE_OBJETO_CUSTO");
const QString kDescricaoObjeto = QStringLiteral("DESCR_OBJETO_CUSTO_MC");

// The accounts the company may use: active, visible to finance, of the company or of a
// company of which it is a branch, without child accounts. The company is bound.
const QString kContasDaEmpresa =
    s("ATIVA = 1 AND VISIVEL_FINANCEIRO = 1 AND ((CODIGO_EMPRESA = :EMPRESA) OR (CODIGO_EMPRESA IN (SELECT "
      "E.CODIGO_EMPRESA FROM ZEBLO_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = :EMPRESA))) AND "
      "ZEBLO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) = 0");

// Offers active categories that either need no user permission or are granted to the connected
// database user (USER). The code is the second column, which categoria relies on for resultColumn.
const QString kPesquisaCategoria =
    s(" SELECT T.DESCRICAO \"Descrição\", T.SEQUENCIAL_CATEGORIA_ENTRADA \"Código\" FROM ZEBLO_mat.Categoria_Nota_Entrada t "
      "WHERE t.ATIVA = 1 AND ((T.UTILIZA_PERMISSAO_USUARIO = 0) OR  (T.UTILIZA_PERMISSAO_USUARIO = 1 AND EXISTS(SELECT 1 "
      "FROM ZEBLO_MAT.CATEGORIA_ENTRADA_USUARIO Z WHERE Z.SEQUENCIAL_CATEGORIA_ENTRADA = T.SEQUENCIAL_CATEGORIA_ENTRADA "
      "AND Z.USUARIO = USER   )))");

// The eleven controls the switch enables, and the eleven columns it empties, in order.
const char* const kControles[] = {"edtAPIIntegracaoMultiCTe",
                                  "btnAPIIntegracaoMultiCTe",
                                  "edtCodigoFilialIntegracaoMultiCTe",
                                  "dbeCategoriaCTe",
                                  "btnCategoriaCTe",
                                  "dbeCategoriaCTeComplementar",
                                  "btnCategoriaCTeComplementar",
                                  "dbeContaContabilMultiCteDistribuicaoFinanceira",
                                  "dbeObjetoCustoMultiCteDistribuicaoFinanceira",
                                  "sbContaContabilMultiCteDistribuicaoFinanceira",
                                  "sbObjetoCustoMultiCteDistribuicaoFinanceira"};
// Codes and their descriptions are emptied together, so no description outlives its code. The
// switch's own column, ATIVAR_INTEGRACAO_MULTI_CTE, is not in the list: emptying the page leaves
// the choice of the switch alone.
const char* const kColunas[] = {"CODIGO_FILIAL_INTEG_MULTI_CTE", "ID_INTEGRACAO_API_MULTI_CTE", "DESC_INTEGRACAO_API_MULTI_CTE",
                                "DESCR_CATEGORIA_CTE_COMPL",     "DESCR_CATEGORIA_CTE",         "MULTICTE_CATEGORIA",
                                "MULTICTE_COMP_CATEGORIA",       "MULTICTE_CONTA_CONTABIL",     "MULTICTE_OBJETO_CUSTO",
                                "DESCR_CONTA_CONTABIL_MC",       "DESCR_OBJETO_CUSTO_MC"};

// The names given here are the keys by which kControles, the lookups and the handlers find the
// controls, and the field names recur in kColunas; a rename has to be made in all of these places.
// The last two code fields name gbDistribuicaoFinanceira as their group.
std::vector<ControlDecl> multiCTe()
{
    return {
        checkBox("ckbAtivarIntegracaoMultiCTe", "Ativar Integração Multi CTe", "ATIVAR_INTEGRACAO_MULTI_CTE"),
        codeField("edtAPIIntegracaoMultiCTe", "API", "ID_INTEGRACAO_API_MULTI_CTE", "btnAPIIntegracaoMultiCTe",
                  "txtAPIIntegracaoMultiCTe", "DESC_INTEGRACAO_API_MULTI_CTE"),
        {.name = s("edtCodigoFilialIntegracaoMultiCTe"), .caption = s("Código Filial"),
         .field = s("CODIGO_FILIAL_INTEG_MULTI_CTE"), .width = 100},
        codeField("dbeCategoriaCTe", "Categoria CTe", "MULTICTE_CATEGORIA", "btnCategoriaCTe", "txtCategoriaCTe",
                  "DESCR_CATEGORIA_CTE"),
        codeField("dbeCategoriaCTeComplementar", "Categoria CTe Complementar", "MULTICTE_COMP_CATEGORIA",
                  "btnCategoriaCTeComplementar", "txtCategoriaCTeComplementar", "DESCR_CATEGORIA_CTE_COMPL"),
        {.name = s("gbDistribuicaoFinanceira"), .caption = s("Distribuição Financeira "), .kind = ControlKind::GroupBox},
        codeField("dbeContaContabilMultiCteDistribuicaoFinanceira", "Conta Contábil", "MULTICTE_CONTA_CONTABIL",
                  "sbContaContabilMultiCteDistribuicaoFinanceira", "txtContaContabilMultiCte", "DESCR_CONTA_CONTABIL_MC",
                  "gbDistribuicaoFinanceira"),
        codeField("dbeObjetoCustoMultiCteDistribuicaoFinanceira", "Objeto Custo", "MULTICTE_OBJETO_CUSTO",
                  "sbObjetoCustoMultiCteDistribuicaoFinanceira", "txtObjetoCustoMultiCte", "DESCR_OBJETO_CUSTO_MC",
                  "gbDistribuicaoFinanceira"),
    };
}

// Both category edits share the search, the table and the key, and differ just in their controls,
// columns and message. The exit is the standard one of CodeLookup, as no ownExit is set.
CodeLookupDecl categoria(const char* edit, const char* button, const char* column, const char* description,
                         const char* message)
{
    CodeLookupDecl d;
    d.edit = s(edit);
    d.button = s(button);
    d.codeColumn = s(column);
    d.searchSql = kPesquisaCategoria;
    d.defaultOperator = 1;
    d.defaultColumn = 2;
    // Counted from 1: the search selects the description first and the code second, and it is the
    // code that goes to the row.
    d.resultColumn = 2;
    // The exit takes any category, active or not, granted or not: only the search narrows.
    d.table = s("ZEBLO_MAT.CATEGORIA_NOTA_ENTRADA");
    d.keyColumn = s("SEQUENCIAL_CATEGORIA_ENTRADA");
    d.describe = {{s("DESCRICAO"), s(description)}};
    d.variant = LookupVariant::V;
    d.message = s(message);
    d.messageKind = MessageKind::Warning;
    // Only the description is listed here, not the code column.
    d.clearOnFailure = {s(description)};
    return d;
}

} // namespace

PaginaMultiCTe::PaginaMultiCTe(TF_ParametrosVendaDetalhe& e) : EditorPage(e, QStringLiteral("tabRoteirizacao")) {}

// The two handlers of the switch capture this page, so they are detached before it goes away; the
// test covers a page whose switch cannot be found.
PaginaMultiCTe::~PaginaMultiCTe()
{
    if (auto* ativar = control<widgets::DBCheckBox>(QStringLiteral("ckbAtivarIntegracaoMultiCTe"))) {
        ativar->OnClick = nullptr;
        ativar->OnExit = nullptr;
    }
}

// Read from the row at each call, so account searches and checks follow the company the row holds
// at that moment.
data::Value PaginaMultiCTe::empresa() const
{
    return row().fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
}

// The controls come first because the lookups and the handlers refer to them by name. The page
// ends up disabled, and the real state of the switch is applied later by mostra or by the user's
// click.
void PaginaMultiCTe::constroi()
{
    widgets::buildControls(page(QStringLiteral("tabMultiCTe")), multiCTe(), rowSource());

    std::vector<CodeLookupDecl> codigos;
    {
        CodeLookupDecl d;
        d.edit = s("edtAPIIntegracaoMultiCTe");
        d.button = s("btnAPIIntegracaoMultiCTe");
        d.codeColumn = s("ID_INTEGRACAO_API_MULTI_CTE");
        d.searchSql = s("SELECT IA.ID_INTEGRACAO_API \"Código\",        IA.NOME \"Descrição\"   FROM ZEBLO_MAT.INTEGRACAO_API IA");
        d.defaultOperator = 3;
        d.defaultColumn = 2;
        d.buttonChecksEnabled = true;
        d.ownExit = [this] { apiExit(); };
        codigos.push_back(d);
    }
    codigos.push_back(categoria("dbeCategoriaCTe", "btnCategoriaCTe", "MULTICTE_CATEGORIA", "DESCR_CATEGORIA_CTE",
                                "Categoria CTe não encontrada, por favor, verifique"));
    codigos.push_back(categoria("dbeCategoriaCTeComplementar", "btnCategoriaCTeComplementar", "MULTICTE_COMP_CATEGORIA",
                                "DESCR_CATEGORIA_CTE_COMPL",
                                "Categoria CTe Complementar não encontrada, por favor, verifique"));
    {
        CodeLookupDecl d;
        d.edit = s("dbeContaContabilMultiCteDistribuicaoFinanceira");
        d.button = s("sbContaContabilMultiCteDistribuicaoFinanceira");
        d.codeColumn = kConta;
        // The text stops at "CC." on purpose: kContasDaEmpresa begins with ATIVA, so the two join
        // as "CC.ATIVA = 1". The replace works on a copy and qualifies the function's argument; it
        // needs that exact text in kContasDaEmpresa and changes nothing, without an error, if the
        // wording there differs.
        d.searchSql = s(" SELECT CC.DESCRICAO \"Descrição\", CC.CONTA \"Conta\" FROM ZEBLO_FIS.CONTA_CONTABIL CC WHERE CC.") +
                      QString(kContasDaEmpresa).replace(s("POSSUI_FILHOS(CODIGO_CONTA_CONTABIL)"),
                                                        s("POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL)"));
        // A lambda rather than a value, so the company is read when the search runs and not while
        // the page is being built.
        d.searchParams = [this] { return CodeLookup::Parametros{{s("EMPRESA"), empresa()}}; };
        d.defaultOperator = 1;
        d.defaultColumn = 2;
        // Picks CC.CONTA, the account number, and not CODIGO_CONTA_CONTABIL. The row therefore
        // holds the number, and restricaoDaConta has to translate it before it can look for linked
        // cost objects.
        d.resultColumn = 2;
        d.searchKey = false;
        d.ownExit = [this] { contaContabilExit(); };
        codigos.push_back(d);
    }
    {
        // No search SQL is given: its text depends on the account in the row, so the button gets a
        // handler of its own below.
        CodeLookupDecl d;
        d.edit = s("dbeObjetoCustoMultiCteDistribuicaoFinanceira");
        d.button = s("sbObjetoCustoMultiCteDistribuicaoFinanceira");
        d.codeColumn = kObjeto;
        d.searchKey = false;
        d.ownExit = [this] { objetoCustoExit(); };
        codigos.push_back(d);
    }
    lookups_ = bindCodeLookups(&editor, codigos, rowSource());
    // Assigned after bindCodeLookups, so this handler is the one that stands on the button.
    control<widgets::SpeedButton>(QStringLiteral("sbObjetoCustoMultiCteDistribuicaoFinanceira"))->OnClick =
        [this](QObject* sender) { sbObjetoCustoMultiCteDistribuicaoFinanceiraClick(sender); };

    auto* ativar = control<widgets::DBCheckBox>(QStringLiteral("ckbAtivarIntegracaoMultiCTe"));
    ativar->OnClick = [this](QObject* sender) { ckbAtivarIntegracaoMultiCTeClick(sender); };
    // Leaving the box only applies its state: the page is emptied when the user turns it off.
    ativar->OnExit = [this, ativar](QObject*) { HabilitaIntegracaoMultiCTe(ativar->isChecked(), false); };
    HabilitaIntegracaoMultiCTe(false, false);
}

void PaginaMultiCTe::mostra(int passo)
{
    // Applies the loaded state of the switch without emptying: a row stored with the switch off
    // shows disabled controls but keeps its codes.
    if (passo == 29)
        HabilitaIntegracaoMultiCTe(control<widgets::DBCheckBox>(QStringLiteral("ckbAtivarIntegracaoMultiCTe"))->isChecked(),
                                   false);
}

void PaginaMultiCTe::HabilitaIntegracaoMultiCTe(bool flag, bool limpa)
{
    for (const char* nome : kControles)
        control(s(nome))->setEnabled(flag);
    // Emptying needs all four: switch off, limpa set, an active row and that row in edit mode.
    // With flag false and limpa true on a row that is only being viewed, the controls are disabled
    // and the columns stay as they are.
    if (flag || !limpa || !row().active() || !row().editing())
        return;
    for (const char* coluna : kColunas)
        row().fieldByName(s(coluna)).clear();
}

void PaginaMultiCTe::ckbAtivarIntegracaoMultiCTeClick(QObject*)
{
    // A change of the box while the editor is hidden must not count as the user turning it off,
    // since this handler passes limpa and would empty the columns.
    if (!editor.isVisible())
        return;
    try {
        HabilitaIntegracaoMultiCTe(control<widgets::DBCheckBox>(QStringLiteral("ckbAtivarIntegracaoMultiCTe"))->isChecked(),
                                   true);
    } catch (...) {
        // If applying the switch throws, the exception ends here and the controls are left
        // enabled, whatever the box shows.
        HabilitaIntegracaoMultiCTe(true, false);
    }
}

void PaginaMultiCTe::apiExit()
{
    const data::Field& id = row().fieldByName(QStringLiteral("ID_INTEGRACAO_API_MULTI_CTE"));
    data::Field& nome = row().fieldByName(QStringLiteral("DESC_INTEGRACAO_API_MULTI_CTE"));
    // An id of 0 counts as not filled in, the same as null: the name is emptied and no message
    // appears.
    if (id.isNull() || id.asFloat() == 0) {
        nome.clear();
        return;
    }
    const data::Value encontrado = module::BuscaCampo(QStringLiteral("ZEBLO_MAT.INTEGRACAO_API"), QStringLiteral("NOME"),
                                                      QStringLiteral("ID_INTEGRACAO_API"), QString(),
                                                      data::Value(id.asFloat()));
    if (encontrado.isNull()) {
        // The typed id stays; the save's check refuses it.
        widgets::MessageDlg(s("ATENÇÃO! API Integração não localizad. Por favor verifique."), widgets::MsgType::Error,
                            widgets::mbOK);
        nome.clear();
        return;
    }
    nome.setValue(encontrado);
}

// Checks the typed number against the same conditions as the search, so an inactive account, one
// with child accounts or one of an unrelated company is refused even if it exists. An empty edit
// is accepted and just empties the description.
void PaginaMultiCTe::contaContabilExit()
{
    auto* edit = control<widgets::DBEdit>(QStringLiteral("dbeContaContabilMultiCteDistribuicaoFinanceira"));
    data::Field& descricao = row().fieldByName(QStringLiteral("DESCR_CONTA_CONTABIL_MC"));
    const data::Field& conta = row().fieldByName(kConta);
    if (edit->text().trimmed().isEmpty() || conta.isNull()) {
        descricao.setValue(data::Value(QString()));
        return;
    }
    auto q = novaConsulta({QStringLiteral("SELECT DESCRICAO FROM ZEBLO_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA AND ("),
                           kContasDaEmpresa, QStringLiteral(")")});
    q->paramByName(QStringLiteral("CONTA")).setAsFloat(conta.asFloat());
    q->paramByName(QStringLiteral("EMPRESA")).setValue(empresa());
    q->open();
    if (q->isEmpty()) {
        widgets::MessageDlg(s("Conta Contábil não encontrada, por favor, verifique"), widgets::MsgType::Warning, widgets::mbOK);
        // The focus goes back and the description is emptied before Abort, because nothing after
        // Abort runs. The typed number stays in the row, unlike in objetoCustoExit, which clears
        // its code.
        focaSePuder(edit);
        descricao.setValue(data::Value(QString()));
        data::Abort();
    }
    descricao.setValue(data::Value(q->field(0).asString()));
}

// The returned text and the parameter added to params belong together: the caller appends the text
// and binds each entry of params. The text starts with AND and uses the alias O, so the caller's
// query needs a WHERE and OBJETO_CUSTO under that alias. When the result is empty, params is
// untouched and the caller's query runs without restriction: for an account with
// POSSUI_CENTRO_CUSTO = 0, every active cost object qualifies.
QString PaginaMultiCTe::restricaoDaConta(CodeLookup::Parametros& params)
{
    auto conta = novaConsulta({QStringLiteral("SELECT POSSUI_CENTRO_CUSTO, CODIGO_CONTA_CONTABIL    "),
                               QStringLiteral("   FROM ZEBLO_FIS.CONTA_CONTABIL CC "),
                               QStringLiteral("  WHERE CC.CONTA = :CONTA AND "),
                               QString(kContasDaEmpresa).replace(s("POSSUI_FILHOS(CODIGO_CONTA_CONTABIL)"),
                                                                 s("POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL)"))});
    conta->paramByName(QStringLiteral("CONTA")).setAsFloat(row().fieldByName(kConta).asFloat());
    conta->paramByName(QStringLiteral("EMPRESA")).setValue(empresa());
    conta->open();
    if (conta->isEmpty() || conta->fieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO")).asInteger() != 1)
        return {};
    // The links are kept by CODIGO_CONTA_CONTABIL, while the row has only the account number.
    const data::Value codigo = conta->fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).value();
    auto vinculos = novaConsulta({QStringLiteral("SELECT 1 FROM zeblo_fis.conta_contabil_objeto_custo co   "),
                                  QStringLiteral(" WHERE co.codigo_conta_contabil = :CODIGO_CONTA_CONTABIL ")});
    vinculos->paramByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).setValue(codigo);
    vinculos->open();
    if (vinculos->isEmpty())
        return {};
    params.emplace_back(QStringLiteral("CODIGO_CONTA_CONTABIL"), codigo);
    return QStringLiteral("   AND EXISTS (SELECT 1 FROM zeblo_fis.conta_contabil_objeto_custo co "
                          "                WHERE co.codigo_objeto_custo = o.codigo_objeto_custo  "
                          "                  AND co.codigo_conta_contabil = :CODIGO_CONTA_CONTABIL)");
}

void PaginaMultiCTe::sbObjetoCustoMultiCteDistribuicaoFinanceiraClick(QObject*)
{
    // The account comes first because the list of cost objects may depend on it.
    if (row().fieldByName(kConta).isNull()) {
        widgets::MessageDlg(s("Informe o campo \"Conta Contábil\"."), widgets::MsgType::Warning, widgets::mbOK);
        data::Abort();
    }
    if (!row().editing())
        row().edit();
    QString sql = s("SELECT O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Código\" FROM ZEBLO_GER.OBJETO_CUSTO O WHERE "
                    "O.Ativo = 1 ");
    CodeLookup::Parametros params;
    if (editor.planoContasUnificado() == 1)
        sql += restricaoDaConta(params);
    const data::Value escolhido = CodeLookup::boundSearch()(sql, params, 2, 2, 1);
    // Nothing was chosen: the previous cost object and its description stay.
    if (escolhido.isNull())
        return;
    row().fieldByName(kObjeto).setValue(escolhido);
    // objetoCustoExit tests the text of the edit as well as the column, so the edit has to show
    // the new code before that call; with an empty text the description would be blanked.
    control<widgets::DBEdit>(QStringLiteral("dbeObjetoCustoMultiCteDistribuicaoFinanceira"))->reload();
    // The search offered only the account's cost objects: the exit does not check them again.
    validaObjetoCustoDaConta_ = false;
    // Sets the flag back in a destructor because objetoCustoExit can leave through Abort. Were it
    // to stay false, codes typed later would no longer be checked against the account.
    struct Restaura {
        bool& valida;
        ~Restaura() { valida = true; }
    } restaura{validaObjetoCustoDaConta_};
    objetoCustoExit();
}

void PaginaMultiCTe::objetoCustoExit()
{
    auto* edit = control<widgets::DBEdit>(QStringLiteral("dbeObjetoCustoMultiCteDistribuicaoFinanceira"));
    data::Field& descricao = row().fieldByName(kDescricaoObjeto);
    const data::Field& objeto = row().fieldByName(kObjeto);
    if (edit->text().trimmed().isEmpty() || objeto.isNull()) {
        descricao.setValue(data::Value(QString()));
        return;
    }
    // Starts with the one parameter the query always has; restricaoDaConta may add a second. Code
    // 15 with a linked account binds 15 and the account's code, without a restriction just 15, so
    // the loop below matches the placeholders in the text.
    CodeLookup::Parametros params{{QStringLiteral("CODIGO_OBJETO_CUSTO"), data::Value(objeto.asFloat())}};
    QString sql = s("SELECT O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Código\" FROM ZEBLO_GER.OBJETO_CUSTO O WHERE "
                    "O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO and  O.Ativo = 1 ");
    // The account is considered only with the unified chart, with the editor's setting on, and
    // when the code does not come straight from the search button.
    if (editor.planoContasUnificado() == 1 && validaObjetoCustoDaConta_ && editor.validaObjetoCustoDaContaContabil())
        sql += restricaoDaConta(params);
    auto q = novaConsulta({sql});
    for (const auto& [nome, valor] : params)
        q->paramByName(nome).setValue(valor);
    q->open();
    // Also reached when the cost object does not exist or is inactive, whatever the account. Code
    // and description are both cleared before Abort, so the refused code does not stay in the row.
    if (q->isEmpty()) {
        widgets::MessageDlg(s("O \"Objeto Custo\" informado não pode ser usado para a \"Conta Contábil\" informada."),
                            widgets::MsgType::Warning, widgets::mbOK);
        descricao.setValue(data::Value(QString()));
        row().fieldByName(kObjeto).clear();
        data::Abort();
    }
    descricao.setValue(q->field(0).value());
}

} // namespace parametros::editor
