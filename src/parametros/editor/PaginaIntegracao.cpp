/*
 * Builds the editor page for the routing, monitoring, Safe Trace and JCOM settings, with its
 * controls bound to columns of the editor's current row. Lists of control declarations feed the
 * build methods that constroi runs before it binds the code lookups. carrega and mostra are then
 * driven by step numbers: the first opens the list queries, the second refreshes the controls that
 * use them. cbxLayoutIntegracaoCloseUp decides which layout panels and tabs show, and the combos,
 * the monitoring page and changes to either layout column all lead to it. Customers joining or
 * leaving Safe Trace are written and committed at once by their own statement.
 */
#include "parametros/editor/PaginaIntegracao.h"

#include "data/DataSource.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "module/Helpers.h"
#include "parametros/GravacaoParametros.h"
#include "parametros/editor/PaginaIntegracaoComum.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"
#include "widgets/FileChooser.h"
#include "widgets/Messages.h"
#include "widgets/Pages.h"

#include <QLabel>
#include <QVBoxLayout>

namespace parametros::editor {

using integracao::checkBox;
using integracao::codeField;
using integracao::focaSePuder;
using integracao::s;
using widgets::ControlDecl;
using widgets::ControlKind;

namespace {

// The two layouts are independent columns of different kinds: the routing layout is compared as a
// number (1 to 5 in its list), the monitoring layout as a letter (R, P, T or X). The same system
// can have a code in each: Pathfind is 3 for routing and P for monitoring.
const QString kLayoutRoteirizacao = QStringLiteral("LAYOUT_EXPORTACAO_DADOS");
const QString kLayoutMonitoramento = QStringLiteral("LAYOUT_INTEGRACAO");
// Two sub-pages edit this one column: dbIdApiRav2 in the routing page and dbApiIntegracaoRavex2 in
// the monitoring page. That is why constroi binds two lookups to it and mostraNomeApiRavex fills
// two labels.
const QString kIdApiRavex = QStringLiteral("ID_API_RAVEX");

// Shared by the four lookups made with api(), so a change to its columns or their order reaches
// all of them.
const QString kPesquisaApi = s("SELECT ID_INTEGRACAO_API \"Código\", NOME \"Nome\" FROM ZEBLO_MAT.INTEGRACAO_API  ORDER BY NOME");

// The routing sub-page: the panels the layout close-up shows, hides and moves.
std::vector<ControlDecl> roteirizacao()
{
    // The names matter beyond this list: the close-up, the lookups and the click handlers find the
    // controls by them. The label name lblCaminhoArqivoImportacao must keep exactly this spelling,
    // because cbxLayoutIntegracaoCloseUp looks it up that way. Both path edits are read-only and
    // get their value from the folder dialog. pnlCaminhoImportacao sits inside pnlExportacao, so
    // hiding the outer panel takes the import path with it.
    return {
        {.name = s("pnlRotaPedido"), .kind = ControlKind::Panel},
        {.name = s("rgRoteirizarPedido"), .caption = s("Roteirizar Pedidos"), .field = s("ROTEIRIZAR_PEDIDOS"),
         .kind = ControlKind::RadioGroup, .items = {s("Faturados"), s("Aprovados")}, .values = {s("F"), s("A")},
         .columns = 2, .group = s("pnlRotaPedido")},
        {.name = s("rgRoteirizarPedidoFiltro"), .caption = s("Filtro Pedido"), .field = s("ROTEIRIZAR_PEDIDOS_FILTRO"),
         .kind = ControlKind::RadioGroup, .items = {s("Data de Faturamento"), s("Data de Emissão"), s("Data de Entrega")},
         .values = {s("F"), s("E"), s("T")}, .columns = 3, .group = s("pnlRotaPedido"), .sameLine = true},
        {.name = s("cbxLayoutIntegracao"), .caption = s("Layout Integração"), .field = kLayoutRoteirizacao,
         .kind = ControlKind::LookupCombo, .width = 240, .keyField = s("CODIGO"), .listField = s("DESCRICAO"),
         .group = s("pnlRotaPedido")},

        {.name = s("pnlExportacao"), .kind = ControlKind::Panel},
        {.name = s("pnlCaminhoExportacao"), .kind = ControlKind::Panel, .group = s("pnlExportacao")},
        {.name = s("edtCaminhoArquivoExportacao"), .caption = s("Caminho Arquivo Exportação"),
         .field = s("CAMINHO_GRAVACAO_ARQUIVO_EXP"), .readOnly = true, .group = s("pnlCaminhoExportacao")},
        {.name = s("btnCaminhoArquivoExportacao"), .caption = s("..."), .kind = ControlKind::SpeedButton,
         .group = s("pnlCaminhoExportacao"), .sameLine = true},
        {.name = s("pnlCaminhoImportacao"), .kind = ControlKind::Panel, .group = s("pnlExportacao")},
        {.name = s("edtCaminhoArquivoImportacao"), .caption = s("Caminho Arquivo Importação"),
         .field = s("CAMINHO_IMP_PED_ROTEIRIZADOR"), .labelName = s("lblCaminhoArqivoImportacao"), .readOnly = true,
         .group = s("pnlCaminhoImportacao")},
        {.name = s("btnCaminhoArquivoImportacao"), .caption = s("..."), .kind = ControlKind::SpeedButton,
         .group = s("pnlCaminhoImportacao"), .sameLine = true},

        {.name = s("pnlWebservice"), .kind = ControlKind::Panel},
        {.name = s("DBEdit6"), .caption = s("Usuário WebService"), .field = s("USUARIO_WS_VISILOG"), .width = 220,
         .group = s("pnlWebservice")},
        {.name = s("DBEdit34"), .caption = s("Senha WebService"), .field = s("SENHA_WS_VISILOG"), .width = 220,
         .group = s("pnlWebservice"), .password = true},

        {.name = s("pnlDespesaPedagio"), .kind = ControlKind::Panel},
        codeField("edtDespesaPedagio", "Despesa Pedágio", "CODIGO_DESPESA_PEDAGIO", "btnDespesaPedagio", "txtDespesaPedagio",
                  "DESCRICAO_DESPESA_PEDAGIO", "pnlDespesaPedagio"),

        {.name = s("pnlApiRavex"), .kind = ControlKind::Panel},
        {.name = s("dbIdApiRav2"), .caption = s("ID API"), .field = kIdApiRavex, .width = 80, .group = s("pnlApiRavex")},
        {.name = s("btnIdApiRav2"), .caption = s("..."), .kind = ControlKind::SpeedButton, .group = s("pnlApiRavex"),
         .sameLine = true},
        {.name = s("txtIdApiRav2"), .kind = ControlKind::Label, .group = s("pnlApiRavex"), .sameLine = true},
        {.name = s("DBEdit2"), .caption = s("ID Empresa Ravex"), .field = s("ID_EMPRESA_RAVEX"), .width = 220,
         .group = s("pnlApiRavex")},
        {.name = s("DBE_IdEmbacadorRavex"), .caption = s("ID Embarcador Ravex"), .field = s("ID_EMBARCADOR_RAVEX"),
         .width = 220, .group = s("pnlApiRavex")},

        {.name = s("pnlAtualizaCoordenadasCliente"), .kind = ControlKind::Panel, .hidden = true},
        checkBox("dbckbAtualizaCoordenadasCliente",
                 "Atualizar Latitude e Longitude no cadastro de Clientes ao Importar Rotas", "ATUALIZAR_COORDENADAS_CLIENTE",
                 "pnlAtualizaCoordenadasCliente"),
    };
}

// Kept apart from the layouts' own lists because it is built in a panel above their tabs. It must
// stay reachable whichever tab shows, since cmbLayoutIntegracao is what selects the tab.
std::vector<ControlDecl> monitoramento()
{
    return {
        {.name = s("pnlLayoutIntegracao"), .kind = ControlKind::Panel},
        checkBox("chkUtilizaMonitoramento", "Utiliza Sistema de Monitoramento de Viagens", "UTILIZA_MONITORAMENTO_VIAGEM",
                 "pnlLayoutIntegracao"),
        {.name = s("cmbLayoutIntegracao"), .caption = s("Layout Integração"), .field = kLayoutMonitoramento,
         .kind = ControlKind::LookupCombo, .width = 240, .keyField = s("CODIGO"), .listField = s("DESCRICAO"),
         .group = s("pnlLayoutIntegracao")},
    };
}

// The export path is read-only here: SpeedButton5 or a key pressed in the edit opens the folder
// dialog that fills it. cmbDistribuicao shows the descriptions of Q_TipoMonitoramento and stores
// the code, so "Distribuição" is kept as DIS.
std::vector<ControlDecl> ravex1()
{
    return {
        {.name = s("gbWebServiceRavex"), .caption = s("Web Service"), .kind = ControlKind::GroupBox},
        {.name = s("edtUsuario"), .caption = s("Usuário"), .field = s("WEB_SERVICE_USUARIO"), .width = 220,
         .group = s("gbWebServiceRavex")},
        {.name = s("edtSenha"), .caption = s("Senha"), .field = s("WEB_SERVICE_SENHA"), .width = 220,
         .group = s("gbWebServiceRavex"), .password = true},
        {.name = s("edtHost"), .caption = s("Host"), .field = s("WEB_SERVICE_HOST"), .group = s("gbWebServiceRavex")},
        {.name = s("edtUrl"), .caption = s("URL"), .field = s("WEB_SERVICE_URL"), .group = s("gbWebServiceRavex")},
        {.name = s("edtCaminhoExportacao"), .caption = s("Caminho Arquivo Exportação"), .field = s("CAMINHO_EXPORTACAO_XML"),
         .readOnly = true},
        {.name = s("SpeedButton5"), .caption = s("..."), .kind = ControlKind::SpeedButton, .sameLine = true},
        {.name = s("edtTemperaturaMinima"), .caption = s("Temperatura Mínima"), .field = s("TEMPERATURA_MINIMA"), .width = 80},
        {.name = s("edtTemperaturaMaxima"), .caption = s("Temperatura Máxima"), .field = s("TEMPERATURA_MAXIMA"), .width = 80},
        {.name = s("edtCodigoCancelamento"), .caption = s("Código Cancelamento"), .field = s("CODIGO_CANCELAMENTO"),
         .width = 80},
        {.name = s("cmbDistribuicao"), .caption = s("Tipo Monitoramento"), .field = s("TIPO_MONITORAMENTO"),
         .kind = ControlKind::LookupCombo, .width = 320, .keyField = s("CODIGO"), .listField = s("DESCRICAO")},
    };
}

// The edit, button and column names are repeated in the matching api() call in constroi, which
// attaches the search to them. Rename them in both places, or the lookup no longer finds its
// controls.
std::vector<ControlDecl> pathFind()
{
    return {codeField("dbAPI_IntegracaoPathFind", "API Integração", "ID_API_CARGA_PATHFIND", "btAPI_IntegracaoPathFind",
                      "txtAPI_IntegracaoPathFind", "DSC_API_CARGA_PATHFIND")};
}

// The API code works through a lookup bound in constroi, while dbCodigoPGR_Padrao is a plain edit
// whose typed characters are filtered by dbCodigoPGR_PadraoKeyPress.
std::vector<ControlDecl> trafegus()
{
    return {
        codeField("dbAPI_IntegracaoTrafegus", "API Integração", "ID_API_CARGA_TRAFEGUS", "btAPI_IntegracaoTrafegus",
                  "txtAPI_IntegracaoTrafegus", "DSC_API_CARGA_TRAFEGUS"),
        {.name = s("dbCodigoPGR_Padrao"), .caption = s("Código PGR Padrão"), .field = s("CODIGO_PGR_PADRAO"), .width = 120},
    };
}

// Written out instead of using codeField because the label has no column behind it:
// mostraNomeApiRavex sets its text from the identifier.
std::vector<ControlDecl> ravex2()
{
    return {
        {.name = s("dbApiIntegracaoRavex2"), .caption = s("API Integração"), .field = kIdApiRavex, .width = 80},
        {.name = s("btAPI_IntegracaoRavex2"), .caption = s("..."), .kind = ControlKind::SpeedButton, .sameLine = true},
        {.name = s("txtApiIntegracaoRavex2"), .kind = ControlKind::Label, .sameLine = true},
    };
}

// The grid has its own source, clientes, while the other controls use the row source given to
// buildControls. Its headings and columns pair up by position, so the heading "CNPJ" shows the
// column CGC; add or move entries in both lists together.
std::vector<ControlDecl> safeTrace(data::DataSource* clientes)
{
    return {
        checkBox("ckbRealizaIntegracaoSafeTrace", "Realiza Integração Safe Trace", "INTEGRA_SAFE_TRACE"),
        {.name = s("gbWebServiceSafeTrace"), .caption = s("Web Service"), .kind = ControlKind::GroupBox},
        {.name = s("edtUsuarioSafeTrace"), .caption = s("Usuário"), .field = s("USUARIO_SAFE_TRACE"), .width = 220,
         .group = s("gbWebServiceSafeTrace")},
        {.name = s("edtSenhaSafeTrace"), .caption = s("Senha"), .field = s("SENHA_SAFE_TRACE"), .width = 220,
         .group = s("gbWebServiceSafeTrace"), .password = true},
        {.name = s("edtHostSafeTrace"), .caption = s("Host"), .field = s("HOST_SAFE_TRACE"), .group = s("gbWebServiceSafeTrace")},
        {.name = s("edtUrlSafeTrace"), .caption = s("URL"), .field = s("URL_SAFE_TRACE"), .group = s("gbWebServiceSafeTrace")},
        {.name = s("gbNotificacaoSafeTrace"), .caption = s("Notificação em caso de falha de envio/estrutura"),
         .kind = ControlKind::GroupBox},
        {.name = s("edtDestinatarioSafeTrace"), .caption = s("Destinatário"), .field = s("DESTINATARIO_SAFE_TRACE"),
         .group = s("gbNotificacaoSafeTrace")},
        codeField("edtAutoTextoSafeTrace", "Auto Texto", "ID_AUTO_TEXTO_SAFE_TRACE", "btnAutoTextoSafeTrace",
                  "txtAutoTextoSafeTrace", "DESC_AUTO_TEXTO_SAFE_TRACE", "gbNotificacaoSafeTrace"),
        {.name = s("gbClientesSafeTrace"), .caption = s("Clientes Ativos na Integração"), .kind = ControlKind::GroupBox},
        {.name = s("btnIncluirClienteSafeTrace"), .caption = s("Incluir"), .kind = ControlKind::SpeedButton,
         .hint = s("Incluir Clientes Integração Safe Trace"), .group = s("gbClientesSafeTrace")},
        {.name = s("btnExcluirClienteSafeTrace"), .caption = s("Excluir"), .kind = ControlKind::SpeedButton,
         .hint = s("Excluir Cliente Integração Safe Trace"), .group = s("gbClientesSafeTrace"), .sameLine = true},
        {.name = s("cxGridClientesSafeTrace"), .kind = ControlKind::Grid, .items = {s("Código"), s("CNPJ"), s("Razão Social")},
         .values = {s("CODIGO_CLIENTE"), s("CGC"), s("RAZAO_SOCIAL")}, .readOnly = true, .group = s("gbClientesSafeTrace"),
         .source = clientes},
    };
}

// Captions and stored values of the radio group pair up by position: "Integrar direto na Entidade"
// stores E and "Gerar Pré-Cadastro de Cliente" stores P. Reordering only one of the lists would
// change the meaning of values already stored.
std::vector<ControlDecl> jcom()
{
    return {
        checkBox("chkAtualizaStatusPedidoJcom", "Atualiza Status no Faturamento, Cancelamento e Aprovação dos Pedidos",
                 "ATUALIZA_STATUS_PEDIDO_JCOM"),
        checkBox("chkAgrupaPedidos", "Agrupa Pedido de Mesmo Cliente e Data de Entrega", "AGRUPA_PEDIDOS"),
        {.name = s("rgIntegracaoClienteJcom"), .caption = s("Integração Cliente"), .field = s("INTEGRACAO_CLIENTE_JCOM"),
         .kind = ControlKind::RadioGroup, .items = {s("Integrar direto na Entidade"), s("Gerar Pré-Cadastro de Cliente")},
         .values = {s("E"), s("P")}, .columns = 2},
    };
}

// Fills in what the API lookups have in common, leaving the caller to name the controls and
// columns. A null description means the row has no column for the API's name; describe then stays
// empty and the page has to show the name by itself, as it does for ID_API_RAVEX.
CodeLookupDecl api(const char* edit, const char* button, const char* column, const char* description)
{
    CodeLookupDecl d;
    d.edit = s(edit);
    d.button = s(button);
    d.codeColumn = s(column);
    d.searchSql = kPesquisaApi;
    d.defaultOperator = 1;
    d.defaultColumn = 2;
    d.table = s("ZEBLO_MAT.INTEGRACAO_API");
    d.keyColumn = s("ID_INTEGRACAO_API");
    if (description)
        d.describe = {{s("NOME"), s(description)}};
    d.variant = LookupVariant::D0;
    return d;
}

// A fixed list of codes and descriptions, as one query of constant rows in the list's order.
void listaFixa(data::Query& q, const char* nome, const std::vector<std::pair<QString, QString>>& linhas)
{
    q.name = s(nome);
    QStringList sql;
    // Each pair becomes one SELECT, and from the second on it is joined with UNION ALL. The code
    // goes into the SQL as given, so the caller supplies the quotes for text codes, while the
    // description is quoted here and must not contain an apostrophe. The pair 'P' and PATHFIND
    // gives SELECT 'P' CODIGO, 'PATHFIND' DESCRICAO FROM DUAL; a code of 1 without quotes stays a
    // number.
    for (const auto& [codigo, descricao] : linhas)
        sql << (sql.isEmpty() ? QString() : QStringLiteral("UNION ALL ")) +
                   QStringLiteral("SELECT %1 CODIGO, '%2' DESCRICAO FROM DUAL").arg(codigo, descricao);
    q.sql().setLines(sql);
}

} // namespace

// The list queries only get their connection and SQL here; carrega opens them at steps 7 and 20.
// conexoes_ is the object passed to followField for the column watchers that call back into this
// page.
PaginaIntegracao::PaginaIntegracao(TF_ParametrosVendaDetalhe& e)
    : EditorPage(e, QStringLiteral("tabRoteirizacao")), Q_LayoutIntegracao(&module::DBXConnection()),
      Q_LayoutIntegracaoMonitoramento(&module::DBXConnection()), Q_TipoMonitoramento(&module::DBXConnection()),
      conexoes_(std::make_unique<QObject>())
{
    // These codes are the numbers tested through layout() in cbxLayoutIntegracaoCloseUp: 2 shows
    // the web service panel, 3 the toll expense and coordinates panels, 4 the Ravex panel. Code 5
    // has no panel of its own. Renumbering an entry means changing those tests and the default of
    // 1 set in carrega.
    listaFixa(Q_LayoutIntegracao, "Q_LayoutIntegracao",
              {{s("1"), s("Roteirizador")}, {s("2"), s("Roteirizador Visilog")}, {s("3"), s("Pathfind")},
               {s("4"), s("Ravex 2.0")}, {s("5"), s("Roadnet")}});
    // The letters must agree with the abas table in cbxLayoutIntegracaoCloseUp, which maps each to
    // its tab. The inner quotes belong to the SQL only; the value read back from the row is R, not
    // 'R'.
    listaFixa(Q_LayoutIntegracaoMonitoramento, "Q_LayoutIntegracaoMonitoramento",
              {{s("'R'"), s("RAVEX 1.0")}, {s("'P'"), s("PATHFIND")}, {s("'T'"), s("TRAFEGUS")}, {s("'X'"), s("Ravex 2.0")}});
    listaFixa(Q_TipoMonitoramento, "Q_TipoMonitoramento",
              {{s("'DIS'"), s("Distribuição")},
               {s("'DRI'"), s("Distribuição com gerenciamento de risco")},
               {s("'TRF'"), s("Transfência")},
               {s("'TRI'"), s("Transferência com gerenciamento de risco")},
               {s("'GRI'"), s("Apenas gerenciamento de risco")}});
    // The editor is the parent, so the sources live on after this page, while the three list
    // queries are members that go with it. The destructor therefore has to detach the sources from
    // their queries.
    DS_LayoutIntegracao = new data::DataSource(&Q_LayoutIntegracao, &e);
    DS_LayoutIntegracaoMonitoramento = new data::DataSource(&Q_LayoutIntegracaoMonitoramento, &e);
    DS_TipoMonitoramento = new data::DataSource(&Q_TipoMonitoramento, &e);
    // Unlike the other three, this source reads a query owned by the editor; the page opens,
    // closes and refreshes it but does not hold it.
    DS_ClientesSafeTrace = new data::DataSource(&e.Q_ClientesSafeTrace, &e);
    DS_ClientesSafeTrace->setObjectName(QStringLiteral("DS_ClientesSafeTrace"));
}

PaginaIntegracao::~PaginaIntegracao()
{
    // The window deletes its controls (and these sources) after the objects its pages own.
    DS_LayoutIntegracao->setDataSet(nullptr);
    DS_LayoutIntegracaoMonitoramento->setDataSet(nullptr);
    DS_TipoMonitoramento->setDataSet(nullptr);
    DS_ClientesSafeTrace->setDataSet(nullptr);
    // The combos can outlive the page and their handlers capture this, so the handlers are removed
    // here. The null check covers a page destroyed before its controls were built.
    for (const char* nome : {"cbxLayoutIntegracao", "cmbLayoutIntegracao", "cmbDistribuicao"})
        if (auto* combo = control<widgets::DBLookupComboBox>(s(nome)))
            combo->OnCloseUp = nullptr;
    if (auto* pagina = page(QStringLiteral("TabSheet4")))
        pagina->OnShow = nullptr;
}

// Active is tested first, so the editing state is asked only of an open row. escolhePasta relies
// on this to avoid writing a path into a row that is merely being viewed.
bool PaginaIntegracao::editando() const
{
    return row().active() && row().editing();
}

// The order matters: the lookups refer to controls by name, so the four build methods come first.
// criado_ is set last, which makes ckbRealizaIntegracaoSafeTraceClick ignore any click raised
// while the page is still being put together.
void PaginaIntegracao::constroi()
{
    constroiRoteirizacao();
    constroiMonitoramento();
    constroiSafeTrace();
    constroiJCOM();

    std::vector<CodeLookupDecl> codigos;
    {
        CodeLookupDecl d;
        d.edit = s("edtDespesaPedagio");
        d.button = s("btnDespesaPedagio");
        d.codeColumn = s("CODIGO_DESPESA_PEDAGIO");
        d.searchSql = s("SELECT codigo_despesa \"Código\",        descricao \"Descrição\"      FROM zeblo_fro.tipo_despesa    "
                        "WHERE tipo_despesa = 'C'     ORDER BY codigo_despesa");
        d.defaultOperator = 2;
        d.defaultColumn = 2;
        d.variant = LookupVariant::Q;
        // The page handles leaving this field itself because the code fills two columns, the
        // description and ID_TIPO_DESPESA_PEDAGIO, and its type must be checked. The search above
        // offers only type C, but a code typed by hand can be of another type, and
        // despesaPedagioExit refuses it.
        d.ownExit = [this] { despesaPedagioExit(); };
        codigos.push_back(d);
    }
    // The Ravex identifier has no column for its name: the page shows it (mostraNomeApiRavex).
    CodeLookupDecl ravex = api("dbIdApiRav2", "btnIdApiRav2", "ID_API_RAVEX", nullptr);
    ravex.searchKey = false;
    codigos.push_back(ravex);
    codigos.push_back(api("dbAPI_IntegracaoPathFind", "btAPI_IntegracaoPathFind", "ID_API_CARGA_PATHFIND",
                          "DSC_API_CARGA_PATHFIND"));
    codigos.push_back(api("dbAPI_IntegracaoTrafegus", "btAPI_IntegracaoTrafegus", "ID_API_CARGA_TRAFEGUS",
                          "DSC_API_CARGA_TRAFEGUS"));
    // A second lookup on the column already bound to dbIdApiRav2, this time for the controls of
    // the monitoring tab.
    CodeLookupDecl ravex2 = api("dbApiIntegracaoRavex2", "btAPI_IntegracaoRavex2", "ID_API_RAVEX", nullptr);
    ravex2.searchKey = false;
    codigos.push_back(ravex2);
    {
        CodeLookupDecl d;
        d.edit = s("edtAutoTextoSafeTrace");
        d.button = s("btnAutoTextoSafeTrace");
        d.codeColumn = s("ID_AUTO_TEXTO_SAFE_TRACE");
        d.searchSql = s("SELECT ATXT.ID_AUTO_TEXTO \"Código\",        ATXT.NOME  \"Descrição\",                           "
                        "ATXT.ASSUNTO \"Assunto\"                       FROM ZEBLO.AUTO_TEXTO ATXT                       "
                        "WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 7            ORDER BY ATXT.ID_AUTO_TEXTO ASC");
        d.defaultOperator = 2;
        d.defaultColumn = 2;
        d.buttonChecksEnabled = true;
        d.variant = LookupVariant::V;
        // The search lists only texts with ID_PROCESSO_NOTIFICACAO = 7, and autoTextoSafeTraceExit
        // applies the same condition to a typed code. Change the two together, or a text offered
        // by the search could be refused on leaving the field.
        d.ownExit = [this] { autoTextoSafeTraceExit(); };
        codigos.push_back(d);
    }
    lookups_ = bindCodeLookups(&editor, codigos, rowSource());
    // Watching the column rather than one of the edits keeps both name labels right, whichever of
    // the two sub-pages the identifier was changed in.
    widgets::followField(rowSource(), kIdApiRavex, conexoes_.get(), [this] { mostraNomeApiRavex(); });
    criado_ = true;
}

void PaginaIntegracao::constroiRoteirizacao()
{
    widgets::buildControls(page(QStringLiteral("tsSistemaRoteirizacao")), roteirizacao(), rowSource());
    auto* layout = control<widgets::DBLookupComboBox>(QStringLiteral("cbxLayoutIntegracao"));
    // The list is still closed at this point. It is opened by carrega at step 7, and mostra
    // reloads the combo under the same step number.
    layout->setListSource(DS_LayoutIntegracao);
    layout->OnCloseUp = [this](QObject* sender) { cbxLayoutIntegracaoCloseUp(sender); };
    for (const char* nome : {"edtCaminhoArquivoExportacao", "edtCaminhoArquivoImportacao"})
        widgets::setControlColor(control(s(nome)), widgets::ControlColor::ButtonFace);
    control<widgets::SpeedButton>(QStringLiteral("btnCaminhoArquivoExportacao"))->OnClick =
        [this](QObject* sender) { btnCaminhoArquivoExportacaoClick(sender); };
    control<widgets::SpeedButton>(QStringLiteral("btnCaminhoArquivoImportacao"))->OnClick =
        [this](QObject* sender) { btnCaminhoArquivoImportacaoClick(sender); };
    // The layouts also follow the row's values as they change by code or by another row.
    for (const QString& coluna : {kLayoutRoteirizacao, kLayoutMonitoramento})
        widgets::followField(rowSource(), coluna, conexoes_.get(), [this] { cbxLayoutIntegracaoCloseUp(nullptr); });
}

void PaginaIntegracao::constroiMonitoramento()
{
    widgets::TabSheet* pagina = page(QStringLiteral("TabSheet4"));
    auto* painel = new QWidget(pagina);
    painel->setObjectName(QStringLiteral("pnlMonitoramento"));
    // The page already holds the layouts' page control: the switch and the layout go above it.
    qobject_cast<QVBoxLayout*>(pagina->layout())->insertWidget(0, painel);
    widgets::buildControls(painel, monitoramento(), rowSource());
    widgets::buildControls(page(QStringLiteral("tsRavex1")), ravex1(), rowSource());
    widgets::buildControls(page(QStringLiteral("tsPathFind")), pathFind(), rowSource());
    widgets::buildControls(page(QStringLiteral("tsTrafegus")), trafegus(), rowSource());
    widgets::buildControls(page(QStringLiteral("tsRavex2")), ravex2(), rowSource());

    auto* layout = control<widgets::DBLookupComboBox>(QStringLiteral("cmbLayoutIntegracao"));
    layout->setListSource(DS_LayoutIntegracaoMonitoramento);
    layout->OnCloseUp = [this](QObject* sender) { cbxLayoutIntegracaoCloseUp(sender); };
    auto* tipo = control<widgets::DBLookupComboBox>(QStringLiteral("cmbDistribuicao"));
    tipo->setListSource(DS_TipoMonitoramento);
    tipo->OnCloseUp = [this](QObject* sender) { cbxLayoutIntegracaoCloseUp(sender); };
    pagina->OnShow = [this](QObject* sender) { TabSheet4Show(sender); };

    auto* caminho = control<widgets::DBEdit>(QStringLiteral("edtCaminhoExportacao"));
    // This read-only edit is given the colour of an editable one, unlike the two routing paths,
    // and it does respond to typing: a key opens the folder dialog.
    widgets::setControlColor(caminho, widgets::ControlColor::Window);
    // The key is passed on by reference so that the handler can set it to 0 and use up the
    // keystroke.
    caminho->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers) { edtCaminhoExportacaoKeyDown(sender, key); };
    control<widgets::SpeedButton>(QStringLiteral("SpeedButton5"))->OnClick = [this](QObject* sender) { SpeedButton5Click(sender); };
    control<widgets::DBEdit>(QStringLiteral("dbCodigoPGR_Padrao"))->OnKeyPress =
        [this](QObject* sender, QChar& key) { dbCodigoPGR_PadraoKeyPress(sender, key); };
}

void PaginaIntegracao::constroiSafeTrace()
{
    widgets::buildControls(page(QStringLiteral("tsSafeTrace")), safeTrace(DS_ClientesSafeTrace), rowSource());
    control<widgets::DBCheckBox>(QStringLiteral("ckbRealizaIntegracaoSafeTrace"))->OnClick =
        [this](QObject* sender) { ckbRealizaIntegracaoSafeTraceClick(sender); };
    control<widgets::SpeedButton>(QStringLiteral("btnIncluirClienteSafeTrace"))->OnClick =
        [this](QObject* sender) { btnIncluirClienteSafeTraceClick(sender); };
    control<widgets::SpeedButton>(QStringLiteral("btnExcluirClienteSafeTrace"))->OnClick =
        [this](QObject* sender) { btnExcluirClienteSafeTraceClick(sender); };
    // Starts with the fields locked and the customer list closed until mostra sets the real state
    // from the row at step 21. It must follow buildControls, because HabilitaIntegracaoSafeTrace
    // uses the controls without checking that they exist.
    HabilitaIntegracaoSafeTrace(false);
}

void PaginaIntegracao::constroiJCOM()
{
    widgets::buildControls(page(QStringLiteral("tsJCOM")), jcom(), rowSource());
}

void PaginaIntegracao::carrega(int passo)
{
    // The step numbers are shared with mostra: at 7 and 20 the queries are opened here and their
    // combos are reloaded there. Closing before opening makes a repeated step read the list again.
    // Other steps do nothing.
    switch (passo) {
    case 4:  // a new company starts with the first routing layout
        row().fieldByName(kLayoutRoteirizacao).setValue(data::Value(1));
        break;
    case 7:
        Q_LayoutIntegracao.close();
        Q_LayoutIntegracao.open();
        break;
    case 20:
        Q_TipoMonitoramento.close();
        Q_TipoMonitoramento.open();
        Q_LayoutIntegracaoMonitoramento.close();
        Q_LayoutIntegracaoMonitoramento.open();
        break;
    default:
        break;
    }
}

void PaginaIntegracao::mostra(int passo)
{
    // The null sender at step 19 is fine, since the close-up handler ignores its argument and
    // works from the row alone.
    switch (passo) {
    case 7:
        control<widgets::DBLookupComboBox>(QStringLiteral("cbxLayoutIntegracao"))->reloadList();
        break;
    case 19:
        cbxLayoutIntegracaoCloseUp(nullptr);
        break;
    case 20:
        control<widgets::DBLookupComboBox>(QStringLiteral("cmbDistribuicao"))->reloadList();
        control<widgets::DBLookupComboBox>(QStringLiteral("cmbLayoutIntegracao"))->reloadList();
        break;
    case 21:
        // Only the value 1 turns the integration on. The state comes from the row here, whereas a
        // click on the box takes it from the box itself. This call also opens or closes the
        // customer list.
        HabilitaIntegracaoSafeTrace(row().fieldByName(QStringLiteral("INTEGRA_SAFE_TRACE")).asFloat() == 1);
        mostraNomeApiRavex();
        break;
    default:
        break;
    }
}

// Works out visibility from the row's two layout columns, not from the sender, so it can be called
// from combos, column watchers and show events alike. With routing layout 3 and monitoring P, the
// tab tsPathFind is the only one of the four shown, the export, toll expense and coordinates
// panels are visible, and the web service and Ravex panels are hidden.
void PaginaIntegracao::cbxLayoutIntegracaoCloseUp(QObject*)
{
    // Without an open row there are no values to decide by, so the page is left as it stands.
    if (!row().active())
        return;
    const data::Field& roteirizacao = row().fieldByName(kLayoutRoteirizacao);
    // An empty routing layout is none of the layouts.
    const auto layout = [&](int k) { return !roteirizacao.isNull() && roteirizacao.asFloat() == k; };
    const QString monitoramento = row().fieldByName(kLayoutMonitoramento).asString();

    static const std::pair<const char*, const char*> abas[] = {
        {"R", "tsRavex1"}, {"P", "tsPathFind"}, {"T", "tsTrafegus"}, {"X", "tsRavex2"}};
    bool conhecido = false;
    for (const auto& [codigo, aba] : abas)
        conhecido = conhecido || monitoramento == QLatin1String(codigo);
    // The tabs are switched only for a code in the table; with an empty or unlisted code they keep
    // their last state.
    if (conhecido)
        for (const auto& [codigo, aba] : abas)
            page(s(aba))->setTabVisible(monitoramento == QLatin1String(codigo));
    // While monitoring is R, the import path controls follow the routing layout: shown for 1,
    // hidden for the others and for an empty one. Under other monitoring codes this step leaves
    // them alone.
    if (monitoramento == QLatin1String("R"))
        for (const char* nome : {"lblCaminhoArqivoImportacao", "edtCaminhoArquivoImportacao", "btnCaminhoArquivoImportacao"})
            control(s(nome))->setVisible(layout(1));

    // The Ravex panel and the export panel take turns: layout 4 shows the first, and any other
    // value, an empty one included, shows the second.
    control(QStringLiteral("pnlApiRavex"))->setVisible(layout(4));
    control(QStringLiteral("pnlExportacao"))->setVisible(!layout(4));
    control(QStringLiteral("pnlCaminhoImportacao"))->setVisible(true);
    control(QStringLiteral("pnlAtualizaCoordenadasCliente"))->setVisible(layout(3));
    // The panels below the paths follow one another in the page's layout: the web service
    // starts under the import path, the toll expense under whichever of them shows.
    control(QStringLiteral("pnlWebservice"))->setVisible(layout(2));
    control(QStringLiteral("pnlDespesaPedagio"))->setVisible(layout(3));
}

void PaginaIntegracao::TabSheet4Show(QObject* Sender)
{
    cbxLayoutIntegracaoCloseUp(Sender);
}

// Serves all three path fields: the target column is read from the edit's dataField, so a new path
// field needs no code here. guarda is the button whose enabled state permits the choice, which
// need not be the one that was clicked. Nothing happens unless the row is being edited.
void PaginaIntegracao::escolhePasta(widgets::SpeedButton* guarda, widgets::DBEdit* edit)
{
    if (!guarda->isEnabled() || !editando())
        return;
    // An empty edit starts in the user's folder (the chooser's own start), not in the program's.
    QString pasta = edit->text().trimmed();
    // pasta goes in as the starting folder and comes back as the chosen one. Cancelling returns
    // before the row is touched.
    if (!widgets::SelectDirectory(QString(), pasta, &editor))
        return;
    // The path is written to the row, which is what gets saved, and the edit is then reloaded to
    // show it.
    row().fieldByName(edit->dataField()).setValue(data::Value(pasta));
    edit->reload();
}

void PaginaIntegracao::btnCaminhoArquivoExportacaoClick(QObject*)
{
    escolhePasta(control<widgets::SpeedButton>(QStringLiteral("btnCaminhoArquivoExportacao")),
                 control<widgets::DBEdit>(QStringLiteral("edtCaminhoArquivoExportacao")));
}

void PaginaIntegracao::btnCaminhoArquivoImportacaoClick(QObject*)
{
    escolhePasta(control<widgets::SpeedButton>(QStringLiteral("btnCaminhoArquivoImportacao")),
                 control<widgets::DBEdit>(QStringLiteral("edtCaminhoArquivoImportacao")));
}

void PaginaIntegracao::SpeedButton5Click(QObject*)
{
    // Guarded by the routing export button, as the folder of the monitoring export.
    escolhePasta(control<widgets::SpeedButton>(QStringLiteral("btnCaminhoArquivoExportacao")),
                 control<widgets::DBEdit>(QStringLiteral("edtCaminhoExportacao")));
}

void PaginaIntegracao::edtCaminhoExportacaoKeyDown(QObject* Sender, int& Key)
{
    // The path is only chosen: a key opens the folder dialog. Moving on (Tab, Enter) and the
    // modifiers alone stay what they are.
    constexpr int kTab = 9, kEnter = 13, kShift = 16, kControl = 17, kAlt = 18;
    if (Key == 0 || Key == kTab || Key == kEnter || Key == kShift || Key == kControl || Key == kAlt)
        return;
    // The key is cleared before the dialog opens, so the character that triggered it is not also
    // handled by the edit.
    Key = 0;
    SpeedButton5Click(Sender);
}

void PaginaIntegracao::dbCodigoPGR_PadraoKeyPress(QObject*, QChar& Key)
{
    // Ctrl+C, Ctrl+V and Ctrl+X arrive as the control characters 3, 22 and 24. They are let
    // through with the digits and Backspace, since otherwise copying, pasting and cutting by
    // keyboard would be blocked too.
    constexpr char16_t kBackspace = 8, kCopy = 3, kPaste = 22, kCut = 24;
    const char16_t c = Key.unicode();
    if ((c >= u'0' && c <= u'9') || c == kBackspace || c == kCopy || c == kPaste || c == kCut)
        return;
    // A refused character is replaced by the null character: typing 7 leaves Key as it is, typing
    // A turns it into QChar().
    Key = QChar();
}

// Keeps the description and ID_TIPO_DESPESA_PEDAGIO in step with the typed code: an empty code
// clears both, a valid one fills both, and a refused one clears both and stops the exit.
void PaginaIntegracao::despesaPedagioExit()
{
    const data::Field& codigo = row().fieldByName(QStringLiteral("CODIGO_DESPESA_PEDAGIO"));
    const auto limpa = [this] {
        row().fieldByName(QStringLiteral("DESCRICAO_DESPESA_PEDAGIO")).clear();
        row().fieldByName(QStringLiteral("ID_TIPO_DESPESA_PEDAGIO")).clear();
    };
    if (codigo.isNull()) {
        limpa();
        return;
    }
    // The query does not filter by type, which lets the checks below tell an unknown code from an
    // existing one that is not of type C and give each its own message.
    auto q = novaConsulta({QStringLiteral("SELECT T.SEQUENCIAL_TIPO_DESPESA,         "),
                           QStringLiteral("       T.DESCRICAO,                       "),
                           QStringLiteral("       T.TIPO_DESPESA                     "),
                           QStringLiteral("  FROM ZEBLO_FRO.TIPO_DESPESA T           "),
                           QStringLiteral(" WHERE T.CODIGO_DESPESA = :CODIGO_DESPESA ")});
    q->paramByName(QStringLiteral("CODIGO_DESPESA")).setAsFloat(codigo.asFloat());
    q->open();
    QString recusa;
    if (q->isEmpty())
        recusa = s("Tipo Despesa inválido ou não cadastrado.");
    else if (q->fieldByName(QStringLiteral("TIPO_DESPESA")).asString() != QLatin1String("C"))
        recusa = s("Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito.");
    // The derived columns are cleared before Abort so that no description or identifier from an
    // earlier code stays beside a refused one. Nothing below may run after a refusal, as it would
    // copy values from an empty result or from an expense of the wrong type.
    if (!recusa.isEmpty()) {
        widgets::MessageDlg(recusa, widgets::MsgType::Warning, widgets::mbOK);
        limpa();
        focaSePuder(control(QStringLiteral("edtDespesaPedagio")));
        data::Abort();
    }
    row().fieldByName(QStringLiteral("DESCRICAO_DESPESA_PEDAGIO")).setValue(q->fieldByName(QStringLiteral("DESCRICAO")).value());
    row().fieldByName(QStringLiteral("ID_TIPO_DESPESA_PEDAGIO"))
        .setValue(q->fieldByName(QStringLiteral("SEQUENCIAL_TIPO_DESPESA")).value());
}

void PaginaIntegracao::autoTextoSafeTraceExit()
{
    const data::Field& id = row().fieldByName(QStringLiteral("ID_AUTO_TEXTO_SAFE_TRACE"));
    data::Field& descricao = row().fieldByName(QStringLiteral("DESC_AUTO_TEXTO_SAFE_TRACE"));
    // Zero is treated like an empty code: the description is cleared and no search is made.
    if (id.isNull() || id.asFloat() == 0) {
        descricao.clear();
        return;
    }
    // Looks up NOME by ID_AUTO_TEXTO with the process condition added, so an existing text of
    // another process counts as not found.
    const data::Value nome = module::BuscaCampo(QStringLiteral("ZEBLO.AUTO_TEXTO"), QStringLiteral("NOME"),
                                                QStringLiteral("ID_AUTO_TEXTO"), QStringLiteral("ID_PROCESSO_NOTIFICACAO = 7"),
                                                data::Value(id.asFloat()));
    if (nome.isNull()) {
        // Only the text shown is blanked; the column keeps its value.
        control<QLabel>(QStringLiteral("txtAutoTextoSafeTrace"))->clear();
        widgets::MessageDlg(s("ATENÇÃO! Auto Texto não localizado. Por favor verifique."), widgets::MsgType::Warning,
                            widgets::mbOK);
        focaSePuder(control(QStringLiteral("edtAutoTextoSafeTrace")));
        data::Abort();
    }
    descricao.setValue(nome);
}

// Reads the API's name afresh and puts it in both labels. With no open row or an empty identifier
// the name stays empty, which also wipes the name left by a previous row. It runs when the column
// changes and at step 21 of mostra.
void PaginaIntegracao::mostraNomeApiRavex()
{
    QString nome;
    if (row().active()) {
        const data::Field& id = row().fieldByName(kIdApiRavex);
        if (!id.isNull())
            nome = module::BuscaCampo(QStringLiteral("ZEBLO_MAT.INTEGRACAO_API"), QStringLiteral("NOME"),
                                      QStringLiteral("ID_INTEGRACAO_API"), QString(), data::Value(id.asFloat()))
                       .toText();
    }
    for (const char* rotulo : {"txtIdApiRav2", "txtApiIntegracaoRavex2"})
        if (auto* label = control<QLabel>(s(rotulo)))
            label->setText(nome);
}

// Locks or unlocks the Safe Trace fields and buttons together and opens or closes the customer
// list. The check box is not among the controls handled, so it remains available to turn the
// integration back on.
void PaginaIntegracao::HabilitaIntegracaoSafeTrace(bool flag)
{
    for (const char* nome : {"edtHostSafeTrace", "edtUrlSafeTrace", "edtUsuarioSafeTrace", "edtSenhaSafeTrace",
                             "edtDestinatarioSafeTrace", "edtAutoTextoSafeTrace"}) {
        auto* edit = control<widgets::DBEdit>(s(nome));
        edit->setReadOnly(!flag);
        widgets::setControlColor(edit, flag ? widgets::ControlColor::Window : widgets::ControlColor::ButtonFace);
    }
    for (const char* nome : {"btnAutoTextoSafeTrace", "btnIncluirClienteSafeTrace", "btnExcluirClienteSafeTrace"})
        control(s(nome))->setEnabled(flag);
    data::Query& clientes = editor.Q_ClientesSafeTrace;
    // Closing first serves both cases: when turned off the grid is left without rows, and when
    // turned on the customers are read again instead of kept from an earlier opening.
    clientes.close();
    if (flag) {
        clientes.setConnection(&module::DBXConnection());
        clientes.open();
    }
}

void PaginaIntegracao::ckbRealizaIntegracaoSafeTraceClick(QObject*)
{
    if (!criado_)
        return;
    // The box's own state is used so that the fields react to the click at once, without depending
    // on the row having received the new value.
    HabilitaIntegracaoSafeTrace(control<widgets::DBCheckBox>(QStringLiteral("ckbRealizaIntegracaoSafeTrace"))->isChecked());
}

void PaginaIntegracao::AtualizaClienteSafeTrace(int ativo, const data::Value& codigoCliente)
{
    // The block carries its own COMMIT, so the customer's flag stays changed even if the editing
    // of the parameters is later cancelled. A COMMIT covers the whole session, so this should not
    // be called while other work on the same connection must still be able to roll back.
    auto q = novaConsulta({QStringLiteral("BEGIN"),
                           QStringLiteral("  UPDATE ZEBLO_FIN.CLIENTE SET ATIVO_SAFE_TRACE = :ATIVO_SAFE_TRACE WHERE "
                                          "CODIGO_CLIENTE = :CODIGO_CLIENTE;"),
                           QStringLiteral("  COMMIT;"), QStringLiteral("END;")});
    q->paramByName(QStringLiteral("ATIVO_SAFE_TRACE")).setAsFloat(ativo);
    q->paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsFloat(codigoCliente.toDouble());
    q->execSQL();
}

void PaginaIntegracao::btnIncluirClienteSafeTraceClick(QObject*)
{
    if (!control(QStringLiteral("btnIncluirClienteSafeTrace"))->isEnabled())
        return;
    // Only customers not yet taking part are offered.
    const data::Value escolhido = CodeLookup::search()(
        s("SELECT cl.codigo_cliente \"Código\", cl.cgc \"CNPJ\", cl.razao_social \"Razão Social\"  FROM zeblo_fin.cliente "
          "cl  WHERE cl.ativo_safe_trace = 0  ORDER BY cl.razao_social ASC"),
        1, 3, 2);
    // A null result means no customer was chosen, and nothing is written.
    if (escolhido.isNull())
        return;
    AtualizaClienteSafeTrace(1, escolhido);
    // The grid does not see the direct update, so the query is run again to bring in the new
    // customer.
    editor.Q_ClientesSafeTrace.close();
    editor.Q_ClientesSafeTrace.open();
}

void PaginaIntegracao::btnExcluirClienteSafeTraceClick(QObject*)
{
    data::Query& clientes = editor.Q_ClientesSafeTrace;
    // The order of the tests matters: the query is asked whether it is empty only once it is known
    // to be open. It is closed whenever the integration is turned off.
    if (!control(QStringLiteral("btnExcluirClienteSafeTrace"))->isEnabled() || !clientes.active() || clientes.isEmpty())
        return;
    if (widgets::MessageDlg(s("Deseja excluir o Cliente selecionado?"), widgets::MsgType::Confirmation, widgets::mbYesNo)
        != widgets::mrYes)
        return;
    // The customer record itself is not deleted; its ATIVO_SAFE_TRACE goes back to 0, and the
    // search of the include button offers it again. The code comes from the query's current
    // record, so it has to be read before the query is closed.
    AtualizaClienteSafeTrace(0, clientes.fieldByName(QStringLiteral("CODIGO_CLIENTE")).value());
    clientes.close();
    clientes.open();
}

} // namespace parametros::editor
