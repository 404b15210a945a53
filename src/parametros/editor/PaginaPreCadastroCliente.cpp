/*
 * Builds the page that sets the default values for a customer's pre-registration and keeps each
 * code on it in step with its description in the parameters row. constroi() creates the controls,
 * binds the code lookups and attaches the exit handlers, and the rest of the page runs from those
 * exits and from the buttons. A client type and a service type together decide the sales channel,
 * and the service type also fills in the floor area, employees and level. The last accepted client
 * and service types are remembered so that leaving an edit unchanged costs no query, and carrega()
 * forgets them when another company is shown. A handler that refuses a code ends in data::Abort(),
 * so the steps after it do not run.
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

#include <QLocale>

namespace parametros::editor {

using integracao::codeField;
using integracao::focaSePuder;
using integracao::s;
using widgets::ControlDecl;
using widgets::ControlKind;

namespace {

// These names serve both as columns of the row and as bind parameters of the queries, so a change
// here must also be made in the SQL texts.
const QString kTipoCliente = QStringLiteral("CODIGO_TIPO_CLIENTE");
const QString kTipoAtendimento = QStringLiteral("ID_TIPO_ATENDIMENTO");
const QString kMetragem = QStringLiteral("ID_CLIENTE_METRAGEM");
const QString kFuncionarios = QStringLiteral("ID_CLIENTE_FUNCIONARIOS");
const QString kNiveis = QStringLiteral("ID_CLIENTE_NIVEIS");

// Each name is used twice in preCadastro(): once to declare the group box and again as the group
// of the controls placed in it.
const char* const kDados = "gbPreCadastroDados";
const char* const kComerciais = "gbInformacoesComerciais";

// The edit, button and column names given here are repeated in the lookup declarations of
// constroi() and in the exit handlers, which find controls and fields by these strings. Rename
// them in all those places together.
std::vector<ControlDecl> preCadastro()
{
    return {
        {.name = s(kDados), .caption = s("Valores Padrão para os dados Pré-Cadastro"), .kind = ControlKind::GroupBox},
        codeField("DBEditagente", "Agente", "CODIGO_REPRESENTANTE", "btnagente", "txtAgente", "NOME_FANTASIA_AGENTE", kDados),
        codeField("dbregiaovendaprecad", "Região de Venda", "SEQUENCIAL_REGIAO_VENDA", "btnregiaovenda", "txtRegiaoVenda",
                  "DESCRICAO_REGIAO_VENDA", kDados),
        codeField("DBEdittipocadastro", "Tipo Cadastro", "CODIGO_TIPO_CADASTRO", "btntipocadstro", "txtTipoCadastro",
                  "DESCRICAO_TIPO_CADASTRO", kDados),

        {.name = s(kComerciais), .caption = s("Valores Padrão para Informações Comerciais"), .kind = ControlKind::GroupBox},
        codeField("edtTipoCliente", "Tipo Cliente", "CODIGO_TIPO_CLIENTE", "btnTipoCliente", "txtTipoCliente",
                  "DESCRICAO_TIPO_CLIENTE", kComerciais),
        {.name = s("txtDetalheTipoCliente"), .caption = s("Detalhe"), .field = s("DETALHE_TIPO_CLIENTE"),
         .kind = ControlKind::Text, .group = s(kComerciais)},
        codeField("edtTamanho", "Tamanho", "ID_CLIENTE_TAMANHO", "btnTamanho", "txtTamanho", "DESCRICAO_CLIENTE_TAMANHO",
                  kComerciais),
        codeField("edtTipoAtendimento", "Tipo Atendimento", "ID_TIPO_ATENDIMENTO", "btnTipoAtendimento", "txtTipoAtendimento",
                  "DESCRICAO_TIPO_ATENDIMENTO", kComerciais),
        codeField("edtMetragem", "Metragem", "ID_CLIENTE_METRAGEM", "btnMetragem", "txtMetragem",
                  "DESCRICAO_CLIENTE_METRAGEM", kComerciais),
        codeField("edtFuncionarios", "Funcionários", "ID_CLIENTE_FUNCIONARIOS", "btnFuncionarios", "txtFuncionarios",
                  "DESCRICAO_CLIENTE_FUNCIONARIO", kComerciais),
        codeField("edtNivel", "Nível", "ID_CLIENTE_NIVEIS", "btnNivel", "txtNivel", "DESCRICAO_NIVEIS", kComerciais),
        {.name = s("rdgBandejados"), .caption = s("Bandejado"), .field = s("BANDEJADO"), .kind = ControlKind::RadioGroup,
         .items = {s("Não"), s("Sim"), s("N/A")}, .values = {s("0"), s("1"), s("2")}, .columns = 3, .group = s(kComerciais)},
        codeField("edtPublico", "Publico Vendas", "ID_PUBLICO_VENDAS", "btnPublico", "txtPublico", "DESCRICAO_PUBLICO_VENDAS",
                  kComerciais),
        {.name = s("txtCanal"), .caption = s("Canal Vendas"), .field = s("DESCRICAO_CANAL_VENDAS"), .kind = ControlKind::Text,
         .group = s(kComerciais)},
    };
}

// Fills in what the page's lookups have in common. The caller adds the exit handler, the search
// parameters or the description table. The SQL may be empty when the page handles the button
// itself, as it does for the region.
CodeLookupDecl pesquisa(const char* edit, const char* button, const char* column, const char* sql)
{
    CodeLookupDecl d;
    d.edit = s(edit);
    d.button = s(button);
    d.codeColumn = s(column);
    d.searchSql = s(sql);
    d.defaultOperator = 3;
    d.defaultColumn = 2;
    return d;
}

// Zero counts as no code, just like null. The exit handlers rely on this: 0 is also the "nothing
// remembered" value of vUltimoTipoCliente and vUltimoTipoAtendimento, and a code that gets past
// this test can never equal it.
bool vazio(const data::Field& f)
{
    return f.isNull() || f.asFloat() == 0;
}

} // namespace

// Only prepares the channel query; buscaCanalVendas() binds its two parameters and opens it.
PaginaPreCadastroCliente::PaginaPreCadastroCliente(TF_ParametrosVendaDetalhe& e)
    : EditorPage(e, QStringLiteral("tabRoteirizacao")), Q_BuscaCanalVendas(&module::DBXConnection())
{
    Q_BuscaCanalVendas.name = QStringLiteral("Q_BuscaCanalVendas");
    // The channel of the client type's row for the service type wins over the client type's own
    // channel, through NVL. A client type with no TIPO_CLIENTE_CANAL row still passes the filter,
    // because its null service type is replaced by the parameter. With a row for service type 5
    // only, asking for 5 gives that row, while asking for 7 compares 5 with 7 and gives none. The
    // outer SELECT drops results that have no channel at all.
    Q_BuscaCanalVendas.sql().setLines(
        {QStringLiteral("SELECT TMP.*"), QStringLiteral("  FROM("),
         QStringLiteral("SELECT NVL(IC.ID_CANAL_VENDAS,TP.ID_CANAL_VENDAS) ID_CANAL_VENDAS ,"),
         QStringLiteral("       NVL(CVI.DESCRICAO,CVP.DESCRICAO) DESCRICAO_CANAL_VENDAS ,"),
         QStringLiteral("       TP.CODIGO_TIPO_CLIENTE ,"), QStringLiteral("       IC.ID_TIPO_ATENDIMENTO"),
         QStringLiteral("  FROM ZEBLO_FIN.TIPO_CLIENTE TP ,"), QStringLiteral("       ZEBLO_FIN.TIPO_CLIENTE_CANAL IC ,"),
         QStringLiteral("       ZEBLO_VEN.CANAL_VENDAS CVP ,"), QStringLiteral("       ZEBLO_VEN.CANAL_VENDAS CVI "),
         QStringLiteral(" WHERE IC.SEQUENCIAL_TIPO_CLIENTE(+)                    = TP.SEQUENCIAL_TIPO_CLIENTE "),
         QStringLiteral("   AND CVP.ID_CANAL_VENDAS(+)                           = TP.ID_CANAL_VENDAS"),
         QStringLiteral("   AND CVI.ID_CANAL_VENDAS(+)                           = IC.ID_CANAL_VENDAS   "),
         QStringLiteral("   AND NVL(IC.ID_TIPO_ATENDIMENTO,:ID_TIPO_ATENDIMENTO) = :ID_TIPO_ATENDIMENTO "),
         QStringLiteral("   AND TP.CODIGO_TIPO_CLIENTE                           = :CODIGO_TIPO_CLIENTE"),
         QStringLiteral("   ) TMP"), QStringLiteral(" WHERE    ID_CANAL_VENDAS IS NOT NULL")});
}

// The click handlers that constroi() sets on these four buttons capture this page and pointers
// into lookups_. They are removed so that a button that outlives the page cannot call them. A
// button that is no longer found is skipped.
PaginaPreCadastroCliente::~PaginaPreCadastroCliente()
{
    for (const char* nome : {"btnregiaovenda", "btnMetragem", "btnFuncionarios", "btnNivel"})
        if (auto* botao = control<widgets::SpeedButton>(s(nome)))
            botao->OnClick = nullptr;
}

// The order matters: the controls must exist before they are looked up by name, the declarations
// must be complete before they are bound, and the page's own clicks need the lookups that binding
// creates.
void PaginaPreCadastroCliente::constroi()
{
    widgets::buildControls(page(QStringLiteral("TabSheetIntegracaoPreCadastro")), preCadastro(), rowSource());

    // Collected first and bound in one go further down, so that the search parameters of two of
    // them can still be added in between.
    std::vector<CodeLookupDecl> codigos;
    {
        CodeLookupDecl d = pesquisa("DBEditagente", "btnagente", "CODIGO_REPRESENTANTE",
                                    "SELECT RS.CODIGO_REPRESENTANTE \"Código\",        RS.NOME_FANTASIA \"Fantasia\",        "
                                    "RS.CGC_CPF \"CPF/CNPJ\"   FROM ZEBLO_FIN.REPRESENTANTE RS");
        d.buttonChecksEnabled = true;
        d.ownExit = [this] { agenteExit(); };
        codigos.push_back(d);
    }
    {
        // The search depends on the user's permission: the page's own click builds it.
        CodeLookupDecl d = pesquisa("dbregiaovendaprecad", "btnregiaovenda", "SEQUENCIAL_REGIAO_VENDA", "");
        // The empty SQL above is never searched by the page's own click, which goes to
        // boundSearch() directly; this lookup serves the region's exit.
        d.ownExit = [this] { regiaoExit(); };
        codigos.push_back(d);
    }
    {
        // The registration types the current user may assign; the user name is bound.
        CodeLookupDecl d = pesquisa("DBEdittipocadastro", "btntipocadstro", "CODIGO_TIPO_CADASTRO",
                                    "Select DISTINCT tc.Codigo \"Código\",  tc.Descricao \"Descrição\"   From "
                                    "Zeblo_Fin.Tipo_Cadastro tc, zeblo_fin.tipo_cadastro_usuario tcu  WHERE tc.id_tipo_cadastro "
                                    "= tcu.id_tipo_cadastro    AND tcu.usuario = (:USUARIO) ORDER BY tc.codigo ");
        // A function rather than a value, so the user name is read when the parameters are asked
        // for and not when the page is built.
        d.searchParams = [] { return CodeLookup::Parametros{{s("USUARIO"), data::Value(module::RetornaUsuario())}}; };
        // This is the one code on the page without its own exit handler. The table, key column and
        // description pair tell the lookup where to find the name and which row column receives
        // it.
        d.table = s("ZEBLO_FIN.TIPO_CADASTRO");
        d.keyColumn = s("Codigo");
        d.describe = {{s("Descricao"), s("DESCRICAO_TIPO_CADASTRO")}};
        d.variant = LookupVariant::D1;
        codigos.push_back(d);
    }
    // Adds one lookup of the commercial group. It captures codigos by reference, which is fine
    // because it is called only inside constroi().
    const auto comercial = [&](const char* edit, const char* button, const char* column, const char* sql,
                               std::function<void()> exit) {
        CodeLookupDecl d = pesquisa(edit, button, column, sql);
        d.buttonChecksEnabled = true;
        d.ownExit = std::move(exit);
        codigos.push_back(d);
    };
    comercial("edtTipoCliente", "btnTipoCliente", "CODIGO_TIPO_CLIENTE",
              "SELECT TC.CODIGO_TIPO_CLIENTE \"Código\" ,         TC.DESCRICAO \"Descrição\"             FROM "
              "ZEBLO_FIN.TIPO_CLIENTE TC           order by tc.codigo_tipo_cliente",
              [this] { edtTipoClienteExit(); });
    // The size does not depend on the service type, hence the first false. The final true makes a
    // code of 0 become null when the edit is left.
    comercial("edtTamanho", "btnTamanho", "ID_CLIENTE_TAMANHO",
              "SELECT T.ID_CLIENTE_TAMANHO \"Código\" ,          T.DESCRICAO \"Descrição\"             FROM "
              "ZEBLO_FIN.CLIENTE_TAMANHO T        order by T.ID_CLIENTE_TAMANHO",
              [this] {
                  itemExit("ID_CLIENTE_TAMANHO", "DESCRICAO_CLIENTE_TAMANHO", "edtTamanho",
                           s("SELECT T.DESCRICAO FROM ZEBLO_FIN.CLIENTE_TAMANHO T WHERE T.ID_CLIENTE_TAMANHO = :ID"),
                           s("Tamanho Cliente não Cadastrado!"), false, true);
              });
    comercial("edtTipoAtendimento", "btnTipoAtendimento", "ID_TIPO_ATENDIMENTO",
              "SELECT C.ID_TIPO_ATENDIMENTO \"Código\",                C.DESCRICAO  \"Descrição\"                  FROM "
              "ZEBLO_VEN.TIPO_ATENDIMENTO C             ORDER BY C.ID_TIPO_ATENDIMENTO",
              [this] { edtTipoAtendimentoExit(); });
    comercial("edtMetragem", "btnMetragem", "ID_CLIENTE_METRAGEM",
              " SELECT C.ID_CLIENTE_METRAGEM \"Código\",                                       C.DESCRICAO  \"Descrição\"    "
              "                                       FROM ZEBLO_FIN.CLIENTE_METRAGEM C                                    WHERE "
              "EXISTS (SELECT 1 FROM ZEBLO_VEN.TIPO_ATENDIMENTO_ITEM TM                        WHERE TM.ID_CLIENTE_METRAGEM  = "
              "C.ID_CLIENTE_METRAGEM                    AND TM.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO)  ORDER BY "
              "C.ID_CLIENTE_METRAGEM",
              [this] { metragemExit(); });
    comercial("edtFuncionarios", "btnFuncionarios", "ID_CLIENTE_FUNCIONARIOS",
              "SELECT C.ID_CLIENTE_FUNCIONARIOS \"Código\",                C.DESCRICAO  \"Descrição\"                      FROM "
              "ZEBLO_FIN.CLIENTE_FUNCIONARIOS C             WHERE EXISTS (SELECT 1 FROM ZEBLO_VEN.TIPO_ATENDIMENTO_ITEM TM       "
              "                 WHERE TM.ID_CLIENTE_FUNCIONARIOS  = C.ID_CLIENTE_FUNCIONARIOS                    AND "
              "TM.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO) ORDER BY C.ID_CLIENTE_FUNCIONARIOS",
              [this] { funcionariosExit(); });
    comercial("edtNivel", "btnNivel", "ID_CLIENTE_NIVEIS",
              "SELECT C.ID_CLIENTE_NIVEIS \"Código\",                C.DESCRICAO  \"Descrição\"                   FROM "
              "ZEBLO_FIN.CLIENTE_NIVEIS C            ORDER BY C.ID_CLIENTE_NIVEIS",
              [this] { nivelExit(); });
    // Unlike the size, an empty public leaves its code column as it is and clears the description
    // only, because the last argument is false.
    comercial("edtPublico", "btnPublico", "ID_PUBLICO_VENDAS",
              "SELECT P.ID_PUBLICO_VENDAS \"Código\",                P.DESCRICAO  \"Descrição\"                FROM "
              "ZEBLO_VEN.PUBLICO_VENDAS P             ORDER BY P.ID_PUBLICO_VENDAS",
              [this] {
                  itemExit("ID_PUBLICO_VENDAS", "DESCRICAO_PUBLICO_VENDAS", "edtPublico",
                           s("SELECT P.DESCRICAO FROM ZEBLO_VEN.PUBLICO_VENDAS P WHERE P.ID_PUBLICO_VENDAS = :ID"),
                           s("Publico Vendas não Cadastrado!"), false, false);
              });
    // The service type of the row is bound into the items' searches.
    const auto atendimento = [this] {
        // Reads the row at the moment of the search, so a service type changed after the page was
        // built is the one that gets bound.
        return CodeLookup::Parametros{{s("ID_TIPO_ATENDIMENTO"), data::Value(row().fieldByName(kTipoAtendimento).asFloat())}};
    };
    // Only these two searches contain :ID_TIPO_ATENDIMENTO. The level's button also requires a
    // service type, but its SQL has no such parameter to bind.
    for (CodeLookupDecl& d : codigos)
        if (d.edit == QLatin1String("edtMetragem") || d.edit == QLatin1String("edtFuncionarios"))
            d.searchParams = atendimento;
    // lookups_ owns the lookups. The click handlers below keep plain pointers to them, so the list
    // must not be rebuilt while those handlers are set.
    lookups_ = bindCodeLookups(&editor, codigos, rowSource());

    // Finds a bound lookup by the name of its edit. The names asked for below must match the ones
    // declared above, since an unknown name gives null.
    const auto lookup = [this](const char* edit) {
        for (const auto& l : lookups_)
            if (l->decl().edit == QLatin1String(edit))
                return l.get();
        return static_cast<CodeLookup*>(nullptr);
    };
    // The region: only while enabled; the agent typed and the user name are bound.
    control<widgets::SpeedButton>(QStringLiteral("btnregiaovenda"))->OnClick = [this, regiao = lookup("dbregiaovendaprecad")](
                                                                                   QObject*) {
        if (!control(QStringLiteral("btnregiaovenda"))->isEnabled())
            return;
        focaSePuder(control(QStringLiteral("dbregiaovendaprecad")));
        QString sql = s(" SELECT R.SEQUENCIAL_REGIAO_VENDA \"Região\", R.NOME \"Nome\"     FROM ZEBLO_FIN.REGIAO_VENDA R        "
                        ",ZEBLO_FIN.REGIAO_REPRESENTANTE RR");
        // Both branches continue the same FROM list, so each one brings its own WHERE. The longer
        // branch joins the regions granted to USER, which the database itself resolves to the
        // session's account; the agent is the only value bound from here.
        if (regioesDoUsuario())
            sql += s("       ,ZEBLO_FIN.REGIAO_USUARIO U  WHERE U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA     AND "
                     "U.USUARIO =  USER     AND RR.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA    AND "
                     "RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE");
        else
            sql += s(" WHERE RR.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA   AND RR.CODIGO_REPRESENTANTE = "
                     ":CODIGO_REPRESENTANTE");
        const data::Value escolhido =
            CodeLookup::boundSearch()(sql, {{s("CODIGO_REPRESENTANTE"), agenteDigitado()}}, 1, 2, 3);
        // A null result means nothing was chosen: the row is neither put into edit mode nor
        // changed.
        if (escolhido.isNull())
            return;
        // The row has to be in edit mode before a field is assigned.
        if (!row().editing())
            row().edit();
        row().fieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")).setValue(escolhido);
        // Setting the field from code does not make the user leave the edit, so the exit is run by
        // hand to check the region and fill in its name.
        regiao->EditExit();
    };
    // Floor area and employees: a service type first; the level checks it before the focus.
    for (const char* nome : {"edtMetragem", "edtFuncionarios", "edtNivel"}) {
        // The pointer, the flag and the name are captured by value, because the loop variables are
        // gone when the click happens. The name points to a string literal, which stays valid.
        CodeLookup* item = lookup(nome);
        const bool nivel = QLatin1String(nome) == QLatin1String("edtNivel");
        control<widgets::SpeedButton>(item->decl().button)->OnClick = [this, item, nivel, nome](QObject*) {
            if (!control(item->decl().button)->isEnabled())
                return;
            if (!nivel)
                focaSePuder(control(s(nome)));
            // Without a service type the helper warns, moves the focus there and aborts, so the
            // search below is not reached.
            if (vazio(row().fieldByName(kTipoAtendimento)))
                exigeTipoAtendimento("edtTipoAtendimento");
            item->ButtonClick();
        };
    }
}

void PaginaPreCadastroCliente::carrega(int passo)
{
    // Each company shown starts with nothing looked up.
    if (passo == 1) {
        // With 0 remembered, the next exit with a filled code does a full lookup. Otherwise a new
        // company with the same client type as the previous one would be taken as already checked.
        vUltimoTipoCliente = 0;
        vUltimoTipoAtendimento = 0;
    }
}

// Takes the agent from the edit's text, not from the row, so the region is matched against what is
// on screen. An empty edit gives 0, " 12 " gives the number 12, and "12A" stays text.
data::Value PaginaPreCadastroCliente::agenteDigitado() const
{
    const QString texto = control<widgets::DBEdit>(QStringLiteral("DBEditagente"))->text().trimmed();
    if (texto.isEmpty())
        return data::Value(0);
    bool numero = false;
    const qlonglong codigo = texto.toLongLong(&numero);
    // Not a number: bound as typed, it matches no agent.
    return numero ? data::Value(static_cast<double>(codigo)) : data::Value(texto);
}

// True when the region search and check must be limited to the user's own regions. That is the
// default: the limit is lifted only if the permission query is open, has a row and holds 1 in
// VISUALIZAR_REGIOES. A closed query, an empty one or a value of 0 keeps it.
bool PaginaPreCadastroCliente::regioesDoUsuario() const
{
    data::Query& permissao = editor.Q_PermissaoUsuario;
    return !(permissao.active() && !permissao.isEmpty()
             && permissao.fieldByName(QStringLiteral("VISUALIZAR_REGIOES")).asFloat() == 1);
}

// Does not return normally: it ends in data::Abort(), and callers count on that to skip their
// remaining steps. Pass null to leave the focus where it is.
void PaginaPreCadastroCliente::exigeTipoAtendimento(const char* focar)
{
    widgets::MessageDlg(s("É Necessário Informar o Tipo de Atendimento!"), widgets::MsgType::Warning, widgets::mbOK);
    if (focar)
        focaSePuder(control(s(focar)));
    data::Abort();
}

// Refreshes the agent's name from its code. An unknown agent gets a message and a blank name, but
// the code stays in the row and nothing is aborted, so the user can move on.
void PaginaPreCadastroCliente::agenteExit()
{
    const data::Field& codigo = row().fieldByName(QStringLiteral("CODIGO_REPRESENTANTE"));
    data::Field& nome = row().fieldByName(QStringLiteral("NOME_FANTASIA_AGENTE"));
    if (vazio(codigo)) {
        nome.clear();
        return;
    }
    const data::Value encontrado =
        module::BuscaCampo(QStringLiteral("ZEBLO_FIN.REPRESENTANTE"), QStringLiteral("NOME_FANTASIA"),
                           QStringLiteral("CODIGO_REPRESENTANTE"), QString(), data::Value(codigo.asFloat()));
    if (encontrado.isNull()) {
        widgets::MessageDlg(s("ATENÇÃO! Agente não localizado. Por favor verifique."), widgets::MsgType::Error, widgets::mbOK);
        nome.clear();
        return;
    }
    nome.setValue(encontrado);
}

// Applies the same agent and user limits as the button's search, so a typed region is accepted
// only if the search would have offered it. Like the agent, a region that is not found loses its
// name but keeps its code, without an abort.
void PaginaPreCadastroCliente::regiaoExit()
{
    const data::Field& codigo = row().fieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"));
    data::Field& nome = row().fieldByName(QStringLiteral("DESCRICAO_REGIAO_VENDA"));
    if (vazio(codigo)) {
        nome.clear();
        return;
    }
    const bool doUsuario = regioesDoUsuario();
    QStringList sql{QStringLiteral("SELECT R.NOME FROM  ZEBLO_FIN.REGIAO_VENDA R          ,ZEBLO_FIN.REGIAO_REPRESENTANTE RR ")};
    // The extra table has to be added before the WHERE, and its conditions inside the parenthesis
    // closed further down; both depend on the same flag, which is read once so that they agree.
    if (doUsuario)
        sql << QStringLiteral(",ZEBLO_FIN.REGIAO_USUARIO U");
    sql << QStringLiteral(" WHERE R.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA")
        << QStringLiteral(" AND ( RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND RR.SEQUENCIAL_REGIAO_VENDA = "
                          "R.SEQUENCIAL_REGIAO_VENDA");
    if (doUsuario)
        sql << QStringLiteral(" AND U.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA AND U.USUARIO = USER");
    sql << QStringLiteral(")");
    auto q = novaConsulta(sql);
    q->paramByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")).setAsFloat(codigo.asFloat());
    q->paramByName(QStringLiteral("CODIGO_REPRESENTANTE")).setValue(agenteDigitado());
    q->open();
    if (q->isEmpty()) {
        widgets::MessageDlg(s("ATENÇÃO! Região de Venda não localizado. Por favor verifique."), widgets::MsgType::Error,
                            widgets::mbOK);
        nome.clear();
        return;
    }
    nome.setValue(data::Value(q->field(0).asString()));
}

// Resolves the client type in three ways: an empty code clears everything derived from it, an
// unchanged code does nothing, and a new code is looked up and then leads to the channel.
void PaginaPreCadastroCliente::edtTipoClienteExit()
{
    const data::Field& codigo = row().fieldByName(kTipoCliente);
    if (vazio(codigo)) {
        // The code column is cleared too, which turns a typed 0 into null.
        for (const char* coluna : {"DESCRICAO_TIPO_CLIENTE", "DETALHE_TIPO_CLIENTE", "SEQUENCIAL_TIPO_CLIENTE",
                                   "CODIGO_TIPO_CLIENTE"})
            row().fieldByName(s(coluna)).clear();
        // Needed for typing the same code again. After 7, then empty, then 7, a remembered 7 would
        // end the handler early and leave the description blank.
        vUltimoTipoCliente = 0;
        row().fieldByName(QStringLiteral("ID_CANAL_VENDAS")).clear();
        row().fieldByName(QStringLiteral("DESCRICAO_CANAL_VENDAS")).clear();
        return;
    }
    const double tipo = codigo.asFloat();
    if (tipo == vUltimoTipoCliente)
        return;
    auto q = novaConsulta({QStringLiteral("SELECT T.DESCRICAO , T.SEQUENCIAL_TIPO_CLIENTE, T.DETALHES "),
                           QStringLiteral("  FROM ZEBLO_FIN.TIPO_CLIENTE T                            "),
                           QStringLiteral(" WHERE T.CODIGO_TIPO_CLIENTE = :CODIGO_TIPO_CLIENTE        ")});
    q->paramByName(kTipoCliente).setAsFloat(tipo);
    q->open();
    if (q->isEmpty()) {
        // Not remembered: the code is refused every time the edit is left with it.
        widgets::MessageDlg(s("Tipo Cliente não Cadastrado!"), widgets::MsgType::Warning, widgets::mbOK);
        focaSePuder(control(QStringLiteral("edtTipoCliente")));
        data::Abort();
    }
    row().fieldByName(QStringLiteral("DESCRICAO_TIPO_CLIENTE")).setValue(q->fieldByName(QStringLiteral("DESCRICAO")).value());
    row().fieldByName(QStringLiteral("DETALHE_TIPO_CLIENTE")).setValue(q->fieldByName(QStringLiteral("DETALHES")).value());
    row().fieldByName(QStringLiteral("SEQUENCIAL_TIPO_CLIENTE"))
        .setValue(q->fieldByName(QStringLiteral("SEQUENCIAL_TIPO_CLIENTE")).value());
    // Set only after the lookup succeeded and the row was filled, so a refused code is never taken
    // as checked.
    vUltimoTipoCliente = tipo;
    // The channel needs both codes. If the service type is still missing, its own exit does the
    // search later.
    if (row().fieldByName(kTipoAtendimento).asFloat() != 0)
        buscaCanalVendas();
}

// Resolves the service type and copies its items into the row. An unknown code returns before
// anything is written, while a known one without items is refused. On success the three item
// descriptions and the channel are refreshed.
void PaginaPreCadastroCliente::edtTipoAtendimentoExit()
{
    const data::Field& id = row().fieldByName(kTipoAtendimento);
    if (vazio(id)) {
        row().fieldByName(QStringLiteral("DESCRICAO_TIPO_ATENDIMENTO")).setValue(data::Value(QString()));
        // The three codes must be empty before the item exits run below. They then just clear
        // their descriptions; with a code still present they would demand the service type that is
        // being removed here, and abort.
        for (const QString& coluna : {kMetragem, kFuncionarios, kNiveis})
            row().fieldByName(coluna).clear();
        vUltimoTipoAtendimento = 0;
        for (const char* coluna : {"ID_TIPO_ATENDIMENTO", "ID_CANAL_VENDAS", "DESCRICAO_CANAL_VENDAS"})
            row().fieldByName(s(coluna)).clear();
        metragemExit();
        funcionariosExit();
        nivelExit();
        return;
    }
    // Checked before the unchanged test, so a service type cannot stand without a client type even
    // if it was accepted earlier.
    if (vazio(row().fieldByName(kTipoCliente))) {
        widgets::MessageDlg(s("É Necessário informar o Tipo de Cliente!"), widgets::MsgType::Warning, widgets::mbOK);
        focaSePuder(control(QStringLiteral("edtTipoCliente")));
        data::Abort();
    }
    const double tipo = id.asFloat();
    if (tipo == vUltimoTipoAtendimento)
        return;
    const data::Value descricao = module::BuscaCampo(QStringLiteral("ZEBLO_VEN.TIPO_ATENDIMENTO"), QStringLiteral("DESCRICAO"),
                                                     QStringLiteral("ID_TIPO_ATENDIMENTO"), QString(), data::Value(tipo));
    if (descricao.isNull())
        return;  // an unknown service type is left to the save's checks
    row().fieldByName(QStringLiteral("DESCRICAO_TIPO_ATENDIMENTO")).setValue(descricao);
    auto q = novaConsulta({QStringLiteral("SELECT T.ID_CLIENTE_METRAGEM  ,                               "),
                           QStringLiteral("       T.ID_CLIENTE_FUNCIONARIOS,                             "),
                           QStringLiteral("       T.ID_CLIENTE_NIVEIS,                                   "),
                           QStringLiteral("       T.BANDEJADO                                            "),
                           QStringLiteral("  FROM ZEBLO_VEN.TIPO_ATENDIMENTO_ITEM T                      "),
                           QStringLiteral(" WHERE T.ID_TIPO_ATENDIMENTO  = :ID_TIPO_ATENDIMENTO          ")});
    q->paramByName(kTipoAtendimento).setAsFloat(tipo);
    q->open();
    if (q->isEmpty()) {
        // Not remembered: the service type is refused every time the edit is left with it.
        widgets::MessageDlg(s("Itens do Tipo de Atendimento não Cadastrado!"), widgets::MsgType::Warning, widgets::mbOK);
        focaSePuder(control(QStringLiteral("edtTipoAtendimento")));
        data::Abort();
    }
    // An item that arrives as 0 is set back to null by the exits below, which treat 0 as empty.
    // For BANDEJADO, 0 is a real choice, the radio button "Não".
    for (const char* coluna : {"ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS", "BANDEJADO"})
        row().fieldByName(s(coluna)).setValue(data::Value(q->fieldByName(s(coluna)).asFloat()));
    // These read the codes just written and the service type already in the row, and fill in the
    // descriptions.
    metragemExit();
    funcionariosExit();
    nivelExit();
    // Comes after the item exits because each of them may abort. The previous value then stays
    // remembered, and leaving the edit again repeats the whole check.
    vUltimoTipoAtendimento = tipo;
    buscaCanalVendas();
}

// Shared exit of the codes that have just a description. The SQL must take the code as :ID and
// return the description as its first column. precisaAtendimento demands a service type once a
// code is filled in, and limpaId also empties the code column when the code is null or 0.
void PaginaPreCadastroCliente::itemExit(const char* idColumn, const char* descColumn, const char* edit, const QString& sql,
                                        const QString& mensagem, bool precisaAtendimento, bool limpaId)
{
    const data::Field& id = row().fieldByName(s(idColumn));
    data::Field& descricao = row().fieldByName(s(descColumn));
    if (vazio(id)) {
        descricao.clear();
        if (limpaId)
            row().fieldByName(s(idColumn)).clear();
        return;
    }
    // The empty case has already returned, so an item left blank never asks for a service type.
    // Null is passed, so the focus is not moved.
    if (precisaAtendimento && vazio(row().fieldByName(kTipoAtendimento)))
        exigeTipoAtendimento(nullptr);
    auto q = novaConsulta({sql});
    q->paramByName(QStringLiteral("ID")).setAsFloat(id.asFloat());
    // Bound only when the SQL mentions it, so the same method serves the queries that do not
    // depend on the service type.
    if (sql.contains(QLatin1String(":ID_TIPO_ATENDIMENTO")))
        q->paramByName(kTipoAtendimento).setAsFloat(row().fieldByName(kTipoAtendimento).asFloat());
    q->open();
    if (q->isEmpty()) {
        widgets::MessageDlg(mensagem, widgets::MsgType::Warning, widgets::mbOK);
        focaSePuder(control(s(edit)));
        data::Abort();
    }
    descricao.setValue(data::Value(q->field(0).asString()));
}

// Accepts a floor area only if an item of the row's service type uses it, the same condition as in
// the button's search.
void PaginaPreCadastroCliente::metragemExit()
{
    itemExit("ID_CLIENTE_METRAGEM", "DESCRICAO_CLIENTE_METRAGEM", "edtMetragem",
             s("SELECT C.DESCRICAO FROM ZEBLO_FIN.CLIENTE_METRAGEM C WHERE C.ID_CLIENTE_METRAGEM = :ID AND (EXISTS (SELECT 1 "
               "FROM ZEBLO_VEN.TIPO_ATENDIMENTO_ITEM TM WHERE TM.ID_CLIENTE_METRAGEM  = C.ID_CLIENTE_METRAGEM AND "
               "TM.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO ))"),
             s("Metragem Cliente não Cadastrada para este Tipo de Atendimento!"), true, true);
}

// Works like the floor area: the employees code must belong to an item of the row's service type.
void PaginaPreCadastroCliente::funcionariosExit()
{
    itemExit("ID_CLIENTE_FUNCIONARIOS", "DESCRICAO_CLIENTE_FUNCIONARIO", "edtFuncionarios",
             s("SELECT C.DESCRICAO FROM ZEBLO_FIN.CLIENTE_FUNCIONARIOS C WHERE C.ID_CLIENTE_FUNCIONARIOS = :ID AND (EXISTS "
               "(SELECT 1 FROM ZEBLO_VEN.TIPO_ATENDIMENTO_ITEM TM WHERE TM.ID_CLIENTE_FUNCIONARIOS  = "
               "C.ID_CLIENTE_FUNCIONARIOS AND TM.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO ))"),
             s("Funcionário Cliente não Cadastrado!"), true, true);
}

// A service type must be present, but the query does not compare the level with it: any registered
// level is accepted.
void PaginaPreCadastroCliente::nivelExit()
{
    itemExit("ID_CLIENTE_NIVEIS", "DESCRICAO_NIVEIS", "edtNivel",
             s("SELECT C.DESCRICAO FROM ZEBLO_FIN.CLIENTE_NIVEIS C WHERE C.ID_CLIENTE_NIVEIS = :ID"),
             s("Níveis Cliente não Cadastrado!"), true, true);
}

// Fills in the sales channel for the pair of codes in the row. Callers make sure that both are
// filled before coming here.
void PaginaPreCadastroCliente::buscaCanalVendas()
{
    // Closed first so that the open below runs again with the new parameters instead of keeping
    // the result of the previous pair.
    Q_BuscaCanalVendas.close();
    Q_BuscaCanalVendas.paramByName(kTipoCliente).setAsFloat(row().fieldByName(kTipoCliente).asFloat());
    Q_BuscaCanalVendas.paramByName(kTipoAtendimento).setAsFloat(row().fieldByName(kTipoAtendimento).asFloat());
    Q_BuscaCanalVendas.open();
    data::Field& canal = row().fieldByName(QStringLiteral("ID_CANAL_VENDAS"));
    data::Field& descricao = row().fieldByName(QStringLiteral("DESCRICAO_CANAL_VENDAS"));
    // No channel for this pair: both columns are emptied so that the previous pair's channel does
    // not remain in the row.
    if (Q_BuscaCanalVendas.isEmpty()) {
        canal.clear();
        descricao.clear();
        return;
    }
    canal.setValue(Q_BuscaCanalVendas.fieldByName(QStringLiteral("ID_CANAL_VENDAS")).value());
    descricao.setValue(Q_BuscaCanalVendas.fieldByName(QStringLiteral("DESCRICAO_CANAL_VENDAS")).value());
}

} // namespace parametros::editor
