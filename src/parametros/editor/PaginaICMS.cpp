/*
 * Builds and runs the editor tab for the ICMS payment guide and the advance ICMS-ST bills. Seven
 * codes are served by bound lookups, while the ST account in DBEdit85 is searched and checked by
 * hand. Two member queries hold the accounts last read, one found by commitment and one by account
 * number; their results lock or free the matching cost object and narrow its search. The carrega
 * step reads them without applying anything to the row, mostra sets the locks from them, and later
 * exits and searches read them again. constroi must run before the handlers can work.
 */
#include "parametros/editor/PaginaICMS.h"

#include "data/DataSource.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "module/Helpers.h"
#include "parametros/ContaContabilObjetoCusto.h"
#include "parametros/GravacaoParametros.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheFornecedorUF.h"
#include "parametros/editor/PageDecls.h"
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

// The Windows virtual-key number of F3, compared with the key that DBEdit85's handler receives.
constexpr int kF3 = 114;

const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");

using namespace decl;

// description is the name of the control that shows the text, and descriptionField is the row
// column it shows; they are easy to swap, since all parameters are plain strings. Unlike the
// Fundeinfra page, the descriptions here live in the row.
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

std::vector<ControlDecl> paginaICMS()
{
    // The payable and receivable groups name GroupBox20 as their own group, and mostra shows or
    // hides that box as one unit. Several of these names are looked up again in constroi and
    // mostra, so renaming one here means renaming it there.
    const char* guia = "grpGuiaICMS";
    const char* st = "GroupBox20";
    const char* pagar = "grpTituloPagarICMSST";
    const char* receber = "grpTituloReceberICMSST";
    return {
        {.name = s(guia), .caption = s("Parâmetros para Pagamento da Guia de ICMS"), .kind = ControlKind::GroupBox},
        codeField("DBEdit12", "Fornecedor", "FORNECEDOR_ICMS", "SpeedButton3", "txtRazaoSocialFornecedorICMS",
                  "RAZAO_SOCIAL_FORNECEDOR_ICMS", guia, "lblFornecedorICMS"),
        codeField("DBEdit14", "Empenho", "EMPENHO_ICMS", "SpeedButton4", "txtDescricaoEmpenhoICMS", "DESCRICAO_EMPENHO_ICMS",
                  guia, "Label18"),
        codeField("DBEdit15", "Objeto de Custo", "OBJETO_CUSTO_ICMS", "SpeedButton6", "txtDescricaoObjetoICMS",
                  "DESCRICAO_OBJETO_ICMS", guia, "lblObjetoCustoICMS"),
        codeField("DBEdit17", "Espécie Titulo", "CODIGO_ESPECIE", "SpeedButton7", "txtDescricaoEspecieICMS",
                  "DESCRICAO_ESPECIE_ICMS", guia, "lblEspecieICMS"),

        {.name = s(st), .caption = s("Parâmetros para ICMS-ST Antecipado"), .kind = ControlKind::GroupBox},
        {.name = s(pagar), .caption = s("Dados do Título a Pagar"), .kind = ControlKind::GroupBox, .group = s(st)},
        codeField("DBEdit85", "Conta Contábil", "CONTA", "b_empenho_ant", "txtNomeContaICMSAnt", "NOME_CONTA_ICMS_ANT", pagar,
                  "lblContaICMSAnt"),
        codeField("DBEdit87", "Espécie Título", "CODIGO_ESPECIE_ANT", "b_especie_ant", "txtDescricaoEspecieAnt",
                  "DESCRICAO_ESPECIE_ANT", pagar, "lblEspecieICMSAnt"),
        codeField("DBEdit86", "Objeto de Custo", "OBJETO_CUSTO_ICMSST_ANT", "b_objeto_custo", "txtNomeObjetoCstAnt",
                  "NOME_OBJETO_CST_ANT", pagar, "lblObjetoCustoICMSAnt"),
        codeField("DBEdit88", "Empresa Local", "EMPRESA_LOCAL_ICMSST_ANT", "b_empresaLocal", "txtEmpresaICMSAnt",
                  "EMPRESA_ICMS_ANT", pagar, "lblEmpresaLocalICMSAnt"),
        // The supplier of this bill is chosen per state: its label stays out of sight.
        {.name = s("lblFornecedorICMSAnt"), .caption = s("Fornecedor"), .kind = ControlKind::Label, .group = s(pagar), .hidden = true},
        {.name = s("b_configurarUF"), .caption = s("&Configurar por UF..."), .kind = ControlKind::SpeedButton,
         .hint = s("Abre tela de Configuração de fornecedor por UF"), .group = s(pagar), .sameLine = true},
        checkBox("chkExibirICMSAntecipadoDanfe", "Exibir Base Cálculo e Valor ICMS Antecipado nos Dados Adicionais do Danfe",
                 "EXIBIR_ICMS_ANTECIPADO_DANFE", st),
        {.name = s(receber), .caption = s("Dados do Título a Receber"), .kind = ControlKind::GroupBox, .group = s(st)},
        checkBox("DBcheckIncluiICMSAntecipado", "Incluir Valor ICMS Antecipado para Título a Receber",
                 "INCLUI_ICMS_ANTECIPADO_RECEBER", receber),
        checkBox("DBCheckBox68", "Gerar TÍtulo Receber Separado (Não Vinculado à Primeira Parcela)",
                 "GERAR_TITULO_RECEBER_SEPARADO", receber),
        {.name = s("dbeDiaVencimentoTitulo"), .caption = s("Dias para o Vencimento"), .field = s("DIA_VENCIMENTO_TITULO"),
         .width = 60, .labelName = s("lblDiasVencimento"), .group = s(receber), .minimum = 0},
    };
}

// Shared by both title species codes. The code is the first selected column.
const QString kPesquisaEspecie =
    s("SELECT /*PRG#4512*/ codigo_especie \"Espécie Titulo\", descricao \"Descrição\" FROM zeblo_fin.especie_titulo ");

CodeLookupDecl lookup(const char* edit, const char* button, const char* column, const QString& search, int op, int searchColumn,
                      const char* table, const char* key, const char* tableColumn, const char* description,
                      LookupVariant variant = LookupVariant::D0)
{
    // resultColumn is not set here and keeps the declaration's default. A query that does not
    // select its code first has to set it afterwards, as the one for DBEdit86 does.
    CodeLookupDecl d;
    d.edit = s(edit);
    d.button = s(button);
    d.codeColumn = s(column);
    d.searchSql = search;
    d.defaultOperator = op;
    d.defaultColumn = searchColumn;
    d.table = s(table);
    d.keyColumn = s(key);
    d.describe = {{s(tableColumn), s(description)}};
    d.variant = variant;
    return d;
}

std::vector<CodeLookupDecl> codigos()
{
    // DBEdit85 has no entry: its account depends on the row's company and has follow-up work of
    // its own, done in DBEdit85Exit.
    std::vector<CodeLookupDecl> rows;
    {
        CodeLookupDecl d = lookup("DBEdit12", "SpeedButton3", "FORNECEDOR_ICMS",
                                  s("select /*PRG#4512*/ F.codigo_fornecedor \"Código\", F.razao_social \"Razão Social\" from "
                                    "ZEBLO_mat.fornecedor F, zeblo_ven.v_entidade e where situacao = 'A' and F.id_entidade = "
                                    "e.id_entidade "),
                                  1, 2, "ZEBLO_MAT.FORNECEDOR", "CODIGO_FORNECEDOR", "RAZAO_SOCIAL",
                                  "RAZAO_SOCIAL_FORNECEDOR_ICMS", LookupVariant::A);
        // The same condition as in the search text, so a typed supplier is held to active ones
        // too.
        d.extraCondition = s("SITUACAO = 'A' ");
        d.message = s("Atenção! Esse Fornecedor (Guia ICMS) encontra-se inativado no Sistema. Verificar o Cadastro de "
                      "Entidades! ");
        d.notFoundMessage = s("Fornecedor inexistente ou inativo!");
        // Both the description and the code are listed, so that a refused supplier does not leave
        // its name behind.
        d.clearOnFailure = {s("RAZAO_SOCIAL_FORNECEDOR_ICMS"), s("FORNECEDOR_ICMS")};
        rows.push_back(d);
    }
    rows.push_back(lookup("DBEdit14", "SpeedButton4", "EMPENHO_ICMS",
                          s("select /*PRG#4512*/ codigo_empenho \"Código\", descricao \"Descrição\" from ZEBLO_ger.empenho "
                            "where ativo = 1 and tipo_empenho_financeiro = 1 "),
                          2, 2, "ZEBLO_GER.EMPENHO", "CODIGO_EMPENHO", "DESCRICAO", "DESCRICAO_EMPENHO_ICMS"));
    {
        // The search is built at the click (restricted by the commitment's account).
        CodeLookupDecl d = lookup("DBEdit15", "SpeedButton6", "OBJETO_CUSTO_ICMS", QString(), 2, 2, "ZEBLO_GER.OBJETO_CUSTO",
                                  "CODIGO_OBJETO_CUSTO", "DESCRICAO", "DESCRICAO_OBJETO_ICMS");
        // Set for the two cost-object lookups, whose buttons trava can disable when the account
        // settles the matter.
        d.buttonChecksEnabled = true;
        rows.push_back(d);
    }
    rows.push_back(lookup("DBEdit17", "SpeedButton7", "CODIGO_ESPECIE", kPesquisaEspecie, 2, 1, "ZEBLO_FIN.ESPECIE_TITULO",
                          "CODIGO_ESPECIE", "DESCRICAO", "DESCRICAO_ESPECIE_ICMS"));
    rows.push_back(lookup("DBEdit87", "b_especie_ant", "CODIGO_ESPECIE_ANT", kPesquisaEspecie, 2, 1,
                          "ZEBLO_FIN.ESPECIE_TITULO", "CODIGO_ESPECIE", "DESCRICAO", "DESCRICAO_ESPECIE_ANT"));
    {
        CodeLookupDecl d = lookup("DBEdit86", "b_objeto_custo", "OBJETO_CUSTO_ICMSST_ANT", QString(), 1, 2,
                                  "ZEBLO_GER.OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO", "DESCRICAO", "NOME_OBJETO_CST_ANT");
        // The ST cost-object queries select the description first and the code second, whereas the
        // one for DBEdit15 starts with the code. Keep this number in step with
        // pesquisaObjetoCustoST.
        d.resultColumn = 2;
        d.buttonChecksEnabled = true;
        rows.push_back(d);
    }
    rows.push_back(lookup("DBEdit88", "b_empresaLocal", "EMPRESA_LOCAL_ICMSST_ANT",
                          s(" select /*PRG #4434*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" from "
                            "zeblo_fis.empresa where codigo_empresa in (select * from zeblo.empresas_permitidas)"),
                          2, 1, "ZEBLO_FIS.EMPRESA", "CODIGO_EMPRESA", "RAZAO_SOCIAL", "EMPRESA_ICMS_ANT",
                          LookupVariant::D1));
    return rows;
}

// The account number as the search and the checks take it (a number; null when empty).
data::Value numeroConta(const data::Value& conta)
{
    // Blank text has to become null and not a number, because DBEdit85Exit and
    // verifica_conta_contabil_st_antecipado treat null as "no account".
    if (conta.isNull() || conta.toText().trimmed().isEmpty())
        return {};
    // A double holds whole numbers exactly up to 2^53, so an account number of up to 15 digits
    // passes unchanged.
    return data::Value(conta.toDouble());
}

} // namespace

// The SQL of both queries is set once here. Later calls only close them, set parameters and open
// them again, so their contents always belong to the last account checked.
PaginaICMS::PaginaICMS(TF_ParametrosVendaDetalhe& e)
    : EditorPage(e, QStringLiteral("tsICMS")), Q_ContaContabil(&module::DBXConnection()),
      Q_ContaContabilAnt(&module::DBXConnection())
{
    Q_ContaContabil.name = QStringLiteral("Q_ContaContabil");
    Q_ContaContabil.sql().setLines(sqlContaContabil());
    Q_ContaContabilAnt.name = QStringLiteral("Q_ContaContabilAnt");
    Q_ContaContabilAnt.sql().setLines(sqlContaContabilAnt());
}

PaginaICMS::~PaginaICMS()
{
    // The window deletes its controls after the objects its pages own.
    lookups_.clear();
    // These handlers capture the page, so they are detached before it goes. The pointers are null
    // if constroi never ran, hence the tests.
    if (DBEdit85) {
        DBEdit85->OnExit = nullptr;
        DBEdit85->OnKeyDown = nullptr;
    }
    for (widgets::SpeedButton* b : {b_empenho_ant, b_configurarUF})
        if (b)
            b->OnClick = nullptr;
    for (widgets::DBCheckBox* c : {DBCheckBox68, DBcheckIncluiICMSAntecipado})
        if (c)
            c->OnClick = nullptr;
}

void PaginaICMS::constroi()
{
    // The controls come first, because the pointers below and the lookups are found by control
    // name.
    widgets::buildControls(page(QStringLiteral("tsICMS")), paginaICMS(), rowSource());
    DBEdit14 = control<widgets::DBEdit>(QStringLiteral("DBEdit14"));
    DBEdit15 = control<widgets::DBEdit>(QStringLiteral("DBEdit15"));
    SpeedButton6 = control<widgets::SpeedButton>(QStringLiteral("SpeedButton6"));
    DBEdit85 = control<widgets::DBEdit>(QStringLiteral("DBEdit85"));
    b_empenho_ant = control<widgets::SpeedButton>(QStringLiteral("b_empenho_ant"));
    DBEdit86 = control<widgets::DBEdit>(QStringLiteral("DBEdit86"));
    b_objeto_custo = control<widgets::SpeedButton>(QStringLiteral("b_objeto_custo"));
    b_configurarUF = control<widgets::SpeedButton>(QStringLiteral("b_configurarUF"));
    DBCheckBox68 = control<widgets::DBCheckBox>(QStringLiteral("DBCheckBox68"));
    DBcheckIncluiICMSAntecipado = control<widgets::DBCheckBox>(QStringLiteral("DBcheckIncluiICMSAntecipado"));

    // The lookups are matched by the name of their edit, not by position, so codigos() can be
    // reordered freely. Renaming an edit there without changing it here would silently lose its
    // hook.
    lookups_ = bindCodeLookups(&editor, codigos(), rowSource());
    for (const auto& l : lookups_) {
        const QString& nome = l->decl().edit;
        if (nome == QLatin1String("DBEdit14")) {
            // A new commitment can mean another account, so the account is read again as soon as
            // the commitment has been left. This is skipped without the unified chart, where the
            // account sets no limit.
            l->afterExit = [this] {
                if (unificado())
                    verifica_conta_contabil(row().fieldByName(QStringLiteral("EMPENHO_ICMS")).value());
            };
        } else if (nome == QLatin1String("DBEdit15")) {
            // The two cost-object lookups are declared with an empty search text and get it from
            // these functions on demand, when the current account is known.
            l->searchText = [this] { return pesquisaObjetoCustoICMS(); };
        } else if (nome == QLatin1String("DBEdit86")) {
            l->searchText = [this] { return pesquisaObjetoCustoST(); };
        }
    }

    // The account edit is wired by hand to the same three actions a lookup would give it: check on
    // exit, search on F3 and search on the button.
    DBEdit85->OnExit = [this](QObject* sender) { DBEdit85Exit(sender); };
    DBEdit85->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers) { DBEdit85KeyDown(sender, key); };
    b_empenho_ant->OnClick = [this](QObject* sender) { b_empenho_antClick(sender); };
    b_configurarUF->OnClick = [this](QObject* sender) { b_configurarUFClick(sender); };
    DBCheckBox68->OnClick = [this](QObject* sender) { DBCheckBox68Click(sender); };
    DBcheckIncluiICMSAntecipado->OnClick = [this](QObject* sender) { DBcheckIncluiICMSAntecipadoClick(sender); };
}

bool PaginaICMS::unificado() const
{
    return editor.planoContasUnificado() == 1;
}

data::Value PaginaICMS::empresa() const
{
    return row().fieldByName(kCodigoEmpresa).value();
}

void PaginaICMS::carrega(int passo)
{
    if (passo != 11)
        return;
    // Nothing of another company's (or an earlier show's) account stays behind.
    Q_ContaContabil.close();
    Q_ContaContabilAnt.close();
    // Only a row in Edit state has its accounts read; otherwise both queries stay closed and
    // travaPelaConta leaves the cost objects free. The false argument keeps loading from changing
    // the row.
    if (row().state() == data::DataSetState::Edit && unificado()) {
        verifica_conta_contabil(row().fieldByName(QStringLiteral("EMPENHO_ICMS")).value(), false);
        verifica_conta_contabil_st_antecipado(numeroConta(row().fieldByName(QStringLiteral("CONTA")).value()), false);
    }
}

void PaginaICMS::mostra(int passo)
{
    switch (passo) {
    // Step 11 of carrega has to come earlier, since it decides whether the queries are open; here
    // their results are only read.
    case 11:
        // The cost objects as the accounts read (the show's, or those checked since) have them.
        travaPelaConta(Q_ContaContabil, DBEdit15, SpeedButton6);
        travaPelaConta(Q_ContaContabilAnt, DBEdit86, b_objeto_custo);
        break;
    case 12:
        // The same field is labelled as an account or a commitment depending on the chart setting,
        // while its row column remains EMPENHO_ICMS.
        if (auto* rotulo = control<QLabel>(QStringLiteral("Label18")))
            rotulo->setText(editor.planoContasUnificado() != 0 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
        break;
    case 13:
        if (QWidget* grupo = control(QStringLiteral("GroupBox20")))
            grupo->setVisible(editor.utilizaIcmsStAntecipado());
        break;
    case 18:
        // Sets the visibility directly and not through DBCheckBox68Click, which could clear the
        // stored days.
        mostraDiasVencimento(DBCheckBox68->isChecked());
        // The separate bill makes sense only when the advance ICMS is included, so its box follows
        // the other one. The same rule is applied in DBcheckIncluiICMSAntecipadoClick.
        DBCheckBox68->setEnabled(DBcheckIncluiICMSAntecipado->isEnabled() && DBcheckIncluiICMSAntecipado->isChecked());
        break;
    default:
        break;
    }
}

void PaginaICMS::travaPelaConta(const data::Query& conta, widgets::DBEdit* edit, widgets::SpeedButton* botao)
{
    // The active test comes first: a closed query has no record to judge, and it means not locked.
    trava(edit, botao, conta.active() && objetoCustoDaConta(conta) != ObjetoCustoDaConta::Livre);
}

void PaginaICMS::trava(widgets::DBEdit* edit, widgets::SpeedButton* botao, bool travado)
{
    // Before the tab's controls are built there is nothing to lock: its show reads the lock
    // from the account.
    if (!edit || !botao)
        return;
    // Edit and button are always locked together; the menu colour shows the user that the field is
    // closed.
    edit->setEnabled(!travado);
    botao->setEnabled(!travado);
    widgets::setControlColor(edit, travado ? widgets::ControlColor::Menu : widgets::ControlColor::Window);
}

void PaginaICMS::verifica_conta_contabil(const data::Value& empenho, bool aplica)
{
    // Closing first lets the parameter change and makes open() fetch the account of the new
    // commitment. With aplica, the row and its two cost-object columns go to
    // aplicaObjetoCustoDaConta; without it the effect is only worked out. Both ways end in the
    // same lock, applied when the effect is anything but Livre.
    Q_ContaContabil.close();
    Q_ContaContabil.paramByName(QStringLiteral("codigo_empenho")).setValue(empenho);
    Q_ContaContabil.open();
    const ObjetoCustoDaConta efeito =
        aplica ? aplicaObjetoCustoDaConta(Q_ContaContabil, row(), QStringLiteral("OBJETO_CUSTO_ICMS"),
                                          QStringLiteral("DESCRICAO_OBJETO_ICMS"))
               : objetoCustoDaConta(Q_ContaContabil);
    trava(DBEdit15, SpeedButton6, efeito != ObjetoCustoDaConta::Livre);
}

void PaginaICMS::verifica_conta_contabil_st_antecipado(const data::Value& conta, bool aplica)
{
    // Works like verifica_conta_contabil, but finds the account by number and company, as the row
    // holds the number the user typed. Applying also stores the account's internal code, which
    // differs from that number.
    Q_ContaContabilAnt.close();
    Q_ContaContabilAnt.paramByName(QStringLiteral("conta")).setValue(conta);
    Q_ContaContabilAnt.paramByName(QStringLiteral("codigo_empresa")).setValue(empresa());
    Q_ContaContabilAnt.open();
    // The load ends here with the lock set, before anything is written to the row.
    if (!aplica) {
        trava(DBEdit86, b_objeto_custo, objetoCustoDaConta(Q_ContaContabilAnt) != ObjetoCustoDaConta::Livre);
        return;
    }
    const ObjetoCustoDaConta efeito = aplicaObjetoCustoDaConta(Q_ContaContabilAnt, row(), QStringLiteral("OBJETO_CUSTO_ICMSST_ANT"),
                                                               QStringLiteral("NOME_OBJETO_CST_ANT"));
    trava(DBEdit86, b_objeto_custo, efeito != ObjetoCustoDaConta::Livre);
    // Keeps CONTA_CONTABIL_ICMSST_ANT in step with the number. If account 4110 is found with
    // CODIGO_CONTA_CONTABIL 812, then 812 is stored; if it is not found, the column becomes null,
    // so the code of the previous account does not remain. A null, zero or negative number leaves
    // the column as it was.
    if (!conta.isNull() && conta.toDouble() > 0) {
        if (!row().editing())
            row().edit();
        row().fieldByName(QStringLiteral("CONTA_CONTABIL_ICMSST_ANT"))
            .setValue(Q_ContaContabilAnt.isEmpty() ? data::Value()
                                                   : Q_ContaContabilAnt.fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).value());
    }
}

parametros::ContaContabilEditor PaginaICMS::contaContabilAnt() const
{
    // Reads the account from the query as last opened, without running it again; after carrega has
    // closed the query, a new check is needed for it to hold a record.
    return leContaContabil(Q_ContaContabilAnt);
}

parametros::ContaContabilEditor PaginaICMS::contaContabil() const
{
    return leContaContabil(Q_ContaContabil);
}

QString PaginaICMS::pesquisaObjetoCustoICMS()
{
    // The commitment is taken from the row before the account is checked, and the same value goes
    // into both the check and the condition. The base text ends inside its WHERE clause, so the
    // condition can simply be added.
    const data::Value empenho = row().fieldByName(QStringLiteral("EMPENHO_ICMS")).value();
    QString sql = s("select /*PRG#4512*/ o.codigo_objeto_custo \"Código\", o.descricao \"Objeto de Custo\" from "
                    "ZEBLO_ger.objeto_custo o where o.ativo = 1 ");
    if (!unificado())
        return sql;
    // Building the search has an effect: it reads the account again and resets the lock on
    // DBEdit15 and its button.
    verifica_conta_contabil(empenho);
    // A restriction applies only from two cost objects up. With POSSUI_OBJETO_CUSTO = 3 the list
    // is narrowed to the account's own; with 0 or 1, or no account found, all active cost objects
    // are offered.
    if (Q_ContaContabil.isEmpty() || Q_ContaContabil.fieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO")).asInteger() <= 1)
        return sql;
    // Numbers read from the account and the row's numeric column, never typed text.
    sql += s("   AND exists (select 1 from zeblo_fis.conta_contabil_objeto_custo co, zeblo_ger.empenho E "
             "                where co.codigo_objeto_custo = O.codigo_objeto_custo  AND co.codigo_conta_contabil = "
             "e.id_conta_contabil"
             "                  and co.codigo_conta_contabil = ") +
           QString::number(Q_ContaContabil.fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).asInteger()) +
           s(" and E.Codigo_Empenho = ") + QString::number(empenho.toInt()) + s(") ");
    return sql;
}

QString PaginaICMS::pesquisaObjetoCustoST()
{
    // The account is checked again first, so that the list fits the number now in the row; this
    // can also change the lock and the row. An empty CONTA reaches the check as null.
    if (unificado())
        verifica_conta_contabil_st_antecipado(numeroConta(row().fieldByName(QStringLiteral("CONTA")).value()));
    // As for the guide's cost object, only a count above 1 narrows the list. The count is read
    // last, because the query may hold no record or may not have been opened at all.
    if (unificado() && !Q_ContaContabilAnt.isEmpty()
        && Q_ContaContabilAnt.fieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO")).asInteger() > 1)
        return s("SELECT /*PRG# 5998*/ T.Descricao \"Descrição\", T.Codigo_Objeto_Custo \"Código\"                     FROM "
                 "ZEBLO_GER.OBJETO_CUSTO T                       WHERE T.ATIVO = 1                                      AND "
                 "exists (select 1 from zeblo_fis.conta_contabil_objeto_custo co                where "
                 "co.codigo_objeto_custo = t.codigo_objeto_custo                  and co.codigo_conta_contabil = ") +
               QString::number(Q_ContaContabilAnt.fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).asInteger()) +
               s(" ) ORDER BY \"Código\" ");
    // Used when the unified chart is off, the account is not found or its count is at most 1. It
    // keeps the column order of the narrowed query, description then code, on which resultColumn =
    // 2 depends.
    return s("SELECT /*PRG# 5998*/ Descricao \"Descrição\", Codigo_Objeto_Custo \"Código\"   FROM ZEBLO_GER.OBJETO_CUSTO        "
             "                       WHERE Ativo = 1                                           ");
}

// ---- the ST bill's account

void PaginaICMS::b_empenho_antClick(QObject*)
{
    // An active, finance-visible leaf account of the row's company or of a company of which it
    // is a branch; the company is the row's number.
    const QString codigo = QString::number(empresa().toInt());
    // QString::arg replaces each "%1", so one call fills both places: for company 7 the text reads
    // "cc.codigo_empresa = 7" and "f.codigo_empresa_filial = 7".
    const QString sql =
        s("SELECT /*PRG# 5998*/ cc.Descricao \"Descrição\", cc.conta \"Conta\" FROM ZEBLO_FIS.CONTA_CONTABIL cc WHERE "
          "cc.ativa = 1 AND cc.visivel_financeiro = 1 AND ((cc.codigo_empresa = %1) OR (cc.codigo_empresa IN (SELECT "
          "f.codigo_empresa FROM ZEBLO_FIS.FILIAL f WHERE f.codigo_empresa_filial = %1))) AND "
          "ZEBLO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(cc.codigo_conta_contabil) = 0")
            .arg(codigo);
    const data::Value escolhida = CodeLookup::search()(sql, 2, 2, 1);
    if (escolhida.isNull())
        return;
    // Done only after a choice was made, so that a search closed without one does not put the row
    // into edit.
    if (!row().editing())
        row().edit();
    row().fieldByName(QStringLiteral("CONTA")).setValue(escolhida);
    DBEdit85->reload();
    // The value was set by code, so the exit handler is called by hand to check the account and
    // fill in its name and internal code.
    DBEdit85Exit(DBEdit85);
}

void PaginaICMS::DBEdit85KeyDown(QObject*, int& Key)
{
    if (Key == kF3)
        b_empenho_antClick(b_empenho_ant);
}

void PaginaICMS::DBEdit85Exit(QObject*)
{
    // The value is read from the row, not from the typed text; the text is used below only to see
    // whether the edit is empty.
    const data::Value conta = numeroConta(row().fieldByName(QStringLiteral("CONTA")).value());
    if (DBEdit85->text().trimmed().isEmpty() || conta.isNull()) {
        const QStringList colunas{QStringLiteral("OBJETO_CUSTO_ICMSST_ANT"), QStringLiteral("NOME_OBJETO_CST_ANT"),
                                  QStringLiteral("NOME_CONTA_ICMS_ANT")};
        // Columns that are already null are skipped, so merely passing through an empty account
        // edit does not put the row into edit.
        for (const QString& c : colunas) {
            if (row().fieldByName(c).isNull())
                continue;
            if (!row().editing())
                row().edit();
            row().fieldByName(c).clear();
        }
        return;
    }
    // Under the unified chart this runs ahead of the checks below, so the lock and the stored
    // internal code already belong to the new account when a refusal comes.
    if (unificado())
        verifica_conta_contabil_st_antecipado(conta);

    // The account of the row's company (or of its head office), not one of another company
    // that happens to bear the same number.
    auto q = parametros::novaConsulta(
        {QStringLiteral("Select /*PRG# 5998*/ descricao, ativa, visivel_financeiro from zeblo_fis.conta_contabil cc "),
         QStringLiteral(" Where conta = :conta "),
         QStringLiteral("   and ((cc.codigo_empresa = :codigo_empresa)"),
         QStringLiteral("        or (cc.codigo_empresa in (select f.codigo_empresa from zeblo_fis.filial f"),
         QStringLiteral("                                   where f.codigo_empresa_filial = :codigo_empresa)))"),
         QStringLiteral(" order by decode(cc.codigo_empresa, :codigo_empresa, 0, 1), cc.codigo_conta_contabil")});
    // The same number can exist in both the company and its head office. For company 5 the decode
    // gives 0 to the account of company 5 and 1 to the others, so the company's own account comes
    // first, and that first record is the one read below.
    q->paramByName(QStringLiteral("conta")).setValue(conta);
    q->paramByName(QStringLiteral("codigo_empresa")).setValue(empresa());
    q->open();
    if (!row().editing())
        row().edit();
    // Stored before the refusals, so the name of a refused account is still shown beside it; an
    // unknown number empties the name.
    row().fieldByName(QStringLiteral("NOME_CONTA_ICMS_ANT"))
        .setValue(q->isEmpty() ? data::Value() : q->fieldByName(QStringLiteral("descricao")).value());
    // Returns the focus to the account edit before aborting, so the user can correct the number at
    // once.
    const auto recusa = [this](const char* mensagem) {
        widgets::MessageDlg(s(mensagem), widgets::MsgType::Warning, widgets::mbOK);
        widgets::FocusControl(DBEdit85);
        data::Abort();
    };
    // isEmpty() is tested first because "ativa" can only be read from a record. An unknown account
    // gets the same message as a deactivated one. The check after this one also reads the record,
    // so it relies on recusa leaving the handler.
    if (q->isEmpty() || q->fieldByName(QStringLiteral("ativa")).asInteger() == 0)
        recusa("Conta Desativada!!");
    if (q->fieldByName(QStringLiteral("visivel_financeiro")).asInteger() == 0)
        recusa("Conta não permitida para Financeiro!!");
}

// ---- the other controls

void PaginaICMS::b_configurarUFClick(QObject*)
{
    // The suppliers are the company's: a company being created is stored first.
    if (!editor.gravaRegistroNovo())
        return;
    // Reached only once gravaRegistroNovo has returned true.
    editor.F_FornecedorUF->ShowModal();
}

void PaginaICMS::mostraDiasVencimento(bool visivel)
{
    // Label and edit are shown and hidden together, so that neither stands alone on the tab.
    control<QLabel>(QStringLiteral("lblDiasVencimento"))->setVisible(visivel);
    control(QStringLiteral("dbeDiaVencimentoTitulo"))->setVisible(visivel);
}

void PaginaICMS::DBCheckBox68Click(QObject*)
{
    // Checking the box only shows the days. Unchecking it also empties them in the row, since they
    // have no use without a separate bill.
    if (DBCheckBox68->isChecked()) {
        mostraDiasVencimento(true);
        return;
    }
    // Until the editor is visible, a box that goes unchecked must not alter the row; step 18 of
    // mostra sets the visibility of the days instead.
    if (!editor.isVisible())
        return;
    if (!row().editing())
        row().edit();
    row().fieldByName(QStringLiteral("DIA_VENCIMENTO_TITULO")).clear();
    mostraDiasVencimento(false);
}

void PaginaICMS::DBcheckIncluiICMSAntecipadoClick(QObject*)
{
    // Comes before the early return, because the enabling has to follow the box both when it is
    // checked and when the editor is not yet visible.
    DBCheckBox68->setEnabled(DBcheckIncluiICMSAntecipado->isEnabled() && DBcheckIncluiICMSAntecipado->isChecked());
    if (!editor.isVisible() || DBcheckIncluiICMSAntecipado->isChecked())
        return;
    if (!row().editing())
        row().edit();
    // Disabling the other box does not change its stored value, so it is set to 0 here; otherwise
    // the row would still ask for a separate bill the user can no longer switch off.
    row().fieldByName(QStringLiteral("GERAR_TITULO_RECEBER_SEPARADO")).setValue(data::Value(0));
    // The separate bill is off now: its days go as when the box is unchecked.
    DBCheckBox68Click(DBCheckBox68);
}

} // namespace parametros::editor
