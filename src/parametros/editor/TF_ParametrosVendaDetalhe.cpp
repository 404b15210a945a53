#include "parametros/editor/TF_ParametrosVendaDetalhe.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "framework/RecordChanges.h"
#include "module/Helpers.h"
#include "parametros/EditorSemJanela.h"
#include "parametros/GravacaoParametros.h"
#include "parametros/ValidacaoParametros.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/TF_ParametrosVendaEscolhaEmpresa.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheCertificadoInspecao.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheFornecedorUF.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheHistoricoAlteracoes.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheHistoricoDadosAdicionais.h"
#include "parametros/editor/CatalogoConfiguracoes.h"
#include "parametros/editor/EditorPage.h"
#include "parametros/editor/LocalizarConfiguracao.h"
#include "parametros/editor/EditorPages.h"
#include "parametros/editor/PaginaICMS.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/Controls.h"
#include "widgets/DBVerticalGrid.h"
#include "widgets/Edits.h"
#include "widgets/HandlerGuard.h"
#include "widgets/Messages.h"
#include "widgets/Pages.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");

// Opens the context menu of the settings' controls, with "Histórico de alterações" in it.
class MenuDasConfiguracoes : public QObject {
public:
    explicit MenuDasConfiguracoes(TF_ParametrosVendaDetalhe* editor) : QObject(editor), editor_(editor) {}

    // Watches the application's events: the settings' controls are known once the catalogue is
    // read, which waits for the first context menu instead of every opening of the editor.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ContextMenu || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!editor_->isAncestorOf(widget) || !editor_->ofereceHistorico(widget))
            return false;
        auto* menu = editor_->menuDaConfiguracao(widget, static_cast<QContextMenuEvent*>(event)->pos());
        if (!menu)
            return false;
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        delete menu;
        return true;
    }

private:
    TF_ParametrosVendaDetalhe* editor_;
};

QVBoxLayout* columnLayout(QWidget* w)
{
    if (auto* layout = qobject_cast<QVBoxLayout*>(w->layout()))
        return layout;
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(2, 2, 2, 2);
    return layout;
}

} // namespace

TF_ParametrosVendaDetalhe::TF_ParametrosVendaDetalhe(data::DataSource* source, QWidget* parent)
    : TCF_DetailGridXE(parent), dsMainTable(source), Q_Empresa(&module::DBXConnection()),
      Q_PermiteCamara(&module::DBXConnection()), Q_PermissaoUsuario(&module::DBXConnection()),
      Q_Permissao_Agente(&module::DBXConnection()), Q_ClientesSafeTrace(&module::DBXConnection()),
      Q_Certificado_Inspecao(&module::DBXConnection())
{
    setObjectName(QStringLiteral("F_ParametrosVendaDetalhe"));
    setCaption(QStringLiteral("Detalhes Parâmetros Módulo de Vendas"));

    Q_Empresa.sql().setLines(
        {QStringLiteral("select /*PRG#4512*/ codigo_empresa, razao_social nome, '('||to_char(codigo_empresa,'09')||') "
                        "'||razao_social razao_social from zeblo_fis.empresa where "
                        "ZEBLO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1 order by empresa.razao_social")});
    Q_Empresa.name = QStringLiteral("Q_Empresa");
    DS_Empresa = new data::DataSource(&Q_Empresa, this);
    DS_Empresa->setObjectName(QStringLiteral("DS_Empresa"));
    Q_PermiteCamara.name = QStringLiteral("Q_PermiteCamara");
    Q_PermiteCamara.sql().setLines({QStringLiteral("SELECT P.PERMITE_ENDERECAR_CAMARA FROM ZEBLO_PCP.PARAMETRO_BALANCA P WHERE "
                                                   "P.ESTACAO = :P_ESTACAO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA")});

    Q_PermissaoUsuario.name = QStringLiteral("Q_PermissaoUsuario");
    Q_PermissaoUsuario.sql().setLines({QStringLiteral("SELECT * FROM ZEBLO_RH.FUNCIONARIO WHERE USERNAME = USER")});
    Q_Permissao_Agente.name = QStringLiteral("Q_Permissao_Agente");
    Q_Permissao_Agente.sql().setLines({QStringLiteral("SELECT PA.ID_PERMISSAO_AGENTE, PA.ID_PARAMETRO, PA.TIPO_AGENTE"),
                                       QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS_PERMISSAO_AGENTE PA"),
                                       QStringLiteral(" WHERE PA.ID_PARAMETRO = :id_parametro")});
    Q_ClientesSafeTrace.name = QStringLiteral("Q_ClientesSafeTrace");
    Q_ClientesSafeTrace.sql().setLines({QStringLiteral("SELECT cl.codigo_cliente, cl.cgc, cl.razao_social"),
                                        QStringLiteral("  FROM zeblo_fin.cliente cl"),
                                        QStringLiteral(" WHERE cl.ativo_safe_trace =  1"),
                                        QStringLiteral(" ORDER BY cl.razao_social ASC")});

    Q_Certificado_Inspecao.name = QStringLiteral("Q_Certificado_Inspecao");
    Q_Certificado_Inspecao.sql().setLines({QStringLiteral("SELECT /*PRG#4512*/ P.ID_PARAMETROS_OBS_CERTIFICADO,"),
                                           QStringLiteral("       P.CODIGO_EMPRESA,"),
                                           QStringLiteral("       P.OBSERVACAO_GERAL,"),
                                           QStringLiteral("       P.OBSERVACAO_CORPO"),
                                           QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS_OBS_CERTIFICADO P"),
                                           QStringLiteral("WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA  ")});
    Q_Certificado_Inspecao.setCachedUpdates(true);
    Q_Certificado_Inspecao.setUpdateTableName(QStringLiteral("ZEBLO_VEN.PARAMETROS_OBS_CERTIFICADO"));
    Q_Certificado_Inspecao.afterOpen = [](data::DataSet& ds) {
        SetFlagKey(&ds, {QStringLiteral("ID_PARAMETROS_OBS_CERTIFICADO")});
    };
    Q_Certificado_Inspecao.afterInsert = [this](data::DataSet& ds) {
        ds.fieldByName(QStringLiteral("ID_PARAMETROS_OBS_CERTIFICADO"))
            .setValue(data::Value(module::ProximoSequencial(QStringLiteral("ZEBLO_VEN.SQ_PARAMETROS_OBS_CERTIFICADO"))));
        ds.fieldByName(kCodigoEmpresa).setValue(MainTable ? MainTable->fieldByName(kCodigoEmpresa).value() : data::Value());
    };
    DS_Certificado_Inspecao = new data::DataSource(&Q_Certificado_Inspecao, this);
    DS_Certificado_Inspecao->setObjectName(QStringLiteral("DS_Certificado_Inspecao"));

    // "Novo a partir de..." beside "Novo", on the toolbar and in the window's menu.
    B_NovoAPartirDe = ToolBar1->addButton(QStringLiteral("B_NovoAPartirDe"), QStringLiteral("Novo a &partir de..."),
                                          QStringLiteral("Gravar e inserir um registro copiado de outra empresa"));
    B_NovoAPartirDe->setFixedWidth(120);
    ToolBar1->layout()->insertWidget(ToolBar1->layout()->indexOf(B_Novo) + 1, B_NovoAPartirDe);
    B_NovoAPartirDe->OnClick = [this](QObject* sender) { B_NovoAPartirDeClick(sender); };
    NovoAPartirDe1 = new widgets::MenuItem(Detail_PopupMenu, QStringLiteral("NovoAPartirDe1"), QStringLiteral("Novo a &partir de..."));
    Detail_PopupMenu->insertAction(Grava1, NovoAPartirDe1);
    NovoAPartirDe1->OnClick = [this](QObject*) { B_NovoAPartirDe->Click(); };
    // The history only shows: a user who may only consult opens it too.
    B_HistoricoAlteracoes = ToolBar1->addViewButton(QStringLiteral("B_HistoricoAlteracoes"), QStringLiteral("&Histórico"),
                                                    QStringLiteral("Histórico de alterações das configurações (Ctrl+H)"));
    B_HistoricoAlteracoes->OnClick = [this](QObject*) { historicoAlteracoes(); };
    auto* atalhoHistorico = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this);
    atalhoHistorico->setObjectName(QStringLiteral("atalhoHistoricoAlteracoes"));
    connect(atalhoHistorico, &QShortcut::activated, this, [this] { widgets::runGuarded([this] { historicoAlteracoes(); }); });

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    buildCompanySelector(clientArea());
    buildPages(clientArea());
    paginas_ = parametros::editor::criaPaginas(*this);
    // Each tab's controls are built when its page is first about to be shown (or when anything
    // needs them); the page the window opens on is built with it.
    for (int i = 0; i < PageControl1->pageCount(); ++i) {
        widgets::TabSheet* aba = PageControl1->page(i);
        aba->OnBeforeShow = [this, nome = aba->objectName()](QObject*) { constroiAba(nome); };
    }
    try {
        constroiAba(PageControl1->activePage()->objectName());
    } catch (...) {
        // The pages use the editor's members as they go: they go first (the destructor does
        // the same), also when a page could not be built, and build nothing as they go.
        destruindo_ = true;
        for (int i = 0; i < PageControl1->pageCount(); ++i)
            PageControl1->page(i)->OnBeforeShow = nullptr;
        paginas_.clear();
        throw;
    }
    ajustaTamanhoInicial();
}

QStringList TF_ParametrosVendaDetalhe::abasNaoConstruidas() const
{
    QStringList abas;
    for (int i = 0; i < PageControl1->pageCount(); ++i) {
        const QString nome = PageControl1->page(i)->objectName();
        for (const auto& pagina : paginas_)
            if (pagina->aba() == nome && !pagina->construida()) {
                abas << nome;
                break;
            }
    }
    return abas;
}

void TF_ParametrosVendaDetalhe::constroiAba(const QString& aba)
{
    using parametros::editor::EditorPage;
    if (destruindo_)
        return;
    std::vector<EditorPage*> novas;
    for (auto& pagina : paginas_)
        if (pagina->aba() == aba && pagina->estado_ == EditorPage::Estado::Vazia)
            novas.push_back(pagina.get());
    if (novas.empty())
        return;
    // The tabs of one page are built in their order; one may use the controls of those before it.
    for (EditorPage* pagina : novas)
        pagina->estado_ = EditorPage::Estado::Construindo;
    widgets::FollowedRules regras;
    for (EditorPage* pagina : novas) {
        pagina->constroi();
        pagina->estado_ = EditorPage::Estado::Construida;
    }
    if (!mostrou_)
        return;
    // Built after the show: the rules that follow the row run as its loading and its edit would
    // have run them, then the steps of the show that waited for the controls, in their order.
    regras.run();
    std::size_t passos = 0;
    for (EditorPage* pagina : novas)
        passos = std::max(passos, pagina->passosPendentes_.size());
    for (std::size_t i = 0; i < passos; ++i)
        for (EditorPage* pagina : novas)
            if (i < pagina->passosPendentes_.size()) {
                const int passo = pagina->passosPendentes_[i];
                if (passo == EditorPage::kPassoNovo)
                    pagina->novo();
                else
                    pagina->mostra(passo);
            }
    for (EditorPage* pagina : novas)
        pagina->passosPendentes_.clear();
    controlsAdded(page(aba));
}

void TF_ParametrosVendaDetalhe::constroiTodas()
{
    for (const QString& aba : abasNaoConstruidas())
        constroiAba(aba);
}

void TF_ParametrosVendaDetalhe::ajustaTamanhoInicial()
{
    // The user may resize the window; it opens wide enough for every top-level tab on one
    // line (as on a 1366-pixel screen), within the screen it opens on.
    fixedBorder = false;
    const int margens = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 16;
    QSize tamanho(std::max(1000, PageControl1->tabBar()->sizeHint().width() + margens), 680);
    if (const QScreen* tela = screen())
        tamanho = tamanho.boundedTo(tela->availableGeometry().size());
    resize(tamanho);
}

TF_ParametrosVendaDetalhe::~TF_ParametrosVendaDetalhe()
{
    // Nothing is built while the window goes (the pages unbinding their handlers look for
    // controls that may never have been built).
    destruindo_ = true;
    for (int i = 0; i < PageControl1->pageCount(); ++i)
        PageControl1->page(i)->OnBeforeShow = nullptr;
    FormDestroy(this);
    // The search goes before the field it handles.
    delete localizar_;
    localizar_ = nullptr;
    // The selector may still lose the focus while the window goes; Q_Empresa goes first.
    DBLookupComboBox1->OnCloseUp = nullptr;
    DBLookupComboBox1->OnExit = nullptr;
    // The pages go while the window's controls and its page table are still there: they
    // unbind their handlers from them.
    paginas_.clear();
}

void TF_ParametrosVendaDetalhe::buildCompanySelector(QWidget* area)
{
    Panel1 = new QWidget(area);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(6, 4, 6, 4);
    Label1 = new QLabel(QStringLiteral("Empresa"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    DBLookupComboBox1 = new widgets::DBLookupComboBox(Panel1, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(420);
    DBLookupComboBox1->setDataSource(dsMainTable);
    DBLookupComboBox1->setDataField(kCodigoEmpresa);
    DBLookupComboBox1->setListSource(DS_Empresa);
    DBLookupComboBox1->setKeyField(kCodigoEmpresa);
    DBLookupComboBox1->setListField(QStringLiteral("RAZAO_SOCIAL"));
    DBLookupComboBox1->OnCloseUp = [this](QObject* sender) { DBLookupComboBox1CloseUp(sender); };
    DBLookupComboBox1->OnExit = [this](QObject* sender) { DBLookupComboBox1CloseUp(sender); };
    Label1->setBuddy(DBLookupComboBox1);
    row->addWidget(Label1);
    row->addWidget(DBLookupComboBox1);
    row->addStretch(1);
    localizar_ = new parametros::editor::LocalizarConfiguracao(
        this, Panel1, [this]() -> const parametros::editor::CatalogoConfiguracoes& { return catalogo(); },
        [this](QWidget* controle) { mostraPaginasDe(controle); });
    auto* atalho = new QShortcut(QKeySequence::Find, this);
    atalho->setObjectName(QStringLiteral("atalhoLocalizarConfiguracao"));
    atalho->setContext(Qt::WindowShortcut);
    connect(atalho, &QShortcut::activated, this, [this] { localizar_->ativa(); });
    columnLayout(area)->addWidget(Panel1);
    // The notice of a copy names a company and may be long: it has a line of its own below the
    // selector, the window's width, and wraps there rather than widening the window past the
    // screen.
    lblCopia = new QLabel(area);
    lblCopia->setObjectName(QStringLiteral("lblCopia"));
    lblCopia->setVisible(false);
    lblCopia->setWordWrap(true);
    lblCopia->setContentsMargins(6, 0, 6, 4);
    columnLayout(area)->addWidget(lblCopia);
    menuDasConfiguracoes_ = new MenuDasConfiguracoes(this);
    QCoreApplication::instance()->installEventFilter(menuDasConfiguracoes_);
}

void TF_ParametrosVendaDetalhe::buildPages(QWidget* area)
{
    for (const auto& decl : parametros::editor::editorPages()) {
        if (decl.kind == parametros::editor::PageDecl::Control) {
            QWidget* host = decl.parent.isEmpty() ? area : pages_.value(decl.parent);
            Q_ASSERT(host);
            auto* control = new widgets::PageControl(host, decl.name);
            columnLayout(host)->addWidget(control, 1);
            pageControls_.insert(decl.name, control);
        } else {
            widgets::PageControl* owner = pageControls_.value(decl.parent);
            Q_ASSERT(owner);
            pages_.insert(decl.name, owner->addPage(decl.name, decl.caption));
        }
    }
    PageControl1 = pageControls_.value(QStringLiteral("PageControl1"));
    PageControl1->OnChange = [this](QObject* sender) { PageControl1Change(sender); };
    pageControls_.value(QStringLiteral("PageControl4"))->OnChange = [this](QObject* sender) { PageControl4Change(sender); };
}

widgets::PageControl* TF_ParametrosVendaDetalhe::pageControl(const QString& name) const
{
    return pageControls_.value(name);
}

widgets::TabSheet* TF_ParametrosVendaDetalhe::page(const QString& name) const
{
    return pages_.value(name);
}

void TF_ParametrosVendaDetalhe::FormCreate(QObject* Sender)
{
    TCF_DetailGridXE::FormCreate(Sender);
    F_CertificadoInspecao = new TF_ParametrosVendaDetalheCertificadoInspecao(DS_Certificado_Inspecao, this);
    F_HistoricoDadosAdicionais = new TF_ParametrosVendaDetalheHistoricoDadosAdicionais(dsMainTable, this);
    F_FornecedorUF = new TF_ParametrosVendaDetalheFornecedorUF(dsMainTable, this);
}

void TF_ParametrosVendaDetalhe::FormDestroy(QObject*)
{
    delete F_CertificadoInspecao;
    delete F_HistoricoDadosAdicionais;
    delete F_FornecedorUF;
    F_CertificadoInspecao = nullptr;
    F_HistoricoDadosAdicionais = nullptr;
    F_FornecedorUF = nullptr;
}

bool TF_ParametrosVendaDetalhe::inserting() const
{
    return MainTable && MainTable->state() == data::DataSetState::Insert;
}

void TF_ParametrosVendaDetalhe::FormShow(QObject* Sender)
{
    const auto select = [this](const char* name) {
        widgets::TabSheet* sheet = page(QString::fromUtf8(name));
        sheet->pageControl()->setActivePage(sheet);
    };

    // The tabs not built yet keep the steps of this show that concern their controls.
    mostrou_ = true;
    for (auto& pagina : paginas_)
        pagina->passosPendentes_.clear();

    // A new row made from another company takes that company's values before anything reads it.
    if (copiaPendente_ && inserting()) {
        copia_ = std::move(copiaPendente_);
        parametros::aplicaCopia(*MainTable, *copia_);
    }
    copiaPendente_.reset();
    mostraCopia();

    // 1: the list's observation, the first credit page, the user's permissions
    if (TF_ParametrosVenda* list = lista()) {
        list->Q_ObservacaoBloqueioDevolucao.close();
        list->Q_ObservacaoBloqueioDevolucao.open();
    }
    select("tsBloqueioDesbloqueio");
    Q_PermissaoUsuario.close();
    Q_PermissaoUsuario.open();
    mostraIntegracao(1);
    // 2 and 3
    mostraCreditoCobranca(2);
    mostraPedido(2);
    mostraFaturamento(3);
    mostraFrete(3);

    // 4: the company selector; only a new company may choose it.
    select("tsParametrosGerais");
    if (inserting()) {
        FirstTabField = DBLookupComboBox1;
        DBLookupComboBox1->setEnabled(true);
        if (!Q_Empresa.active()) {
            Q_Empresa.open();
            DBLookupComboBox1->reloadList();
        }
        const data::Value empresa(module::RetornaEmpresa());
        if (DBLookupComboBox1->chooseKey(empresa))
            Q_Empresa.locate(kCodigoEmpresa, {empresa});
        else
            MainTable->fieldByName(kCodigoEmpresa).setValue(empresa);
        // A copy keeps the price-table filter and the routing layout it was made with.
        if (!copia_) {
            mostraPedido(4);
            mostraIntegracao(4);
        }
    } else {
        mostraParametrosGerais(4);
        DBLookupComboBox1->setEnabled(false);
    }

    // 5
    select("tsEntradasCTRC");
    mostraFrete(5);
    mostraExpedicao(5);
    vCodigoGradeRejeitado = QStringLiteral("N");

    // 6 and 7
    TCF_DetailGridXE::FormShow(Sender);
    if (!Q_Empresa.active())
        Q_Empresa.open();
    mostraIntegracao(7);

    // 8: the child lists of the company
    mostraCreditoCobranca(8);
    mostraRecepcao(8);
    possuiPermissaoAgente(MainTable->fieldByName(kCodigoEmpresa).value());
    mostraParametrosGerais(8);
    Q_Certificado_Inspecao.close();
    Q_Certificado_Inspecao.paramByName(kCodigoEmpresa).setValue(MainTable->fieldByName(kCodigoEmpresa).value());
    Q_Certificado_Inspecao.open();
    mostraCertificadoDevolucao(8);
    mostraFaturamento(8);
    mostraPedido(8);
    // 9 and 10
    mostraExpedicao(9);
    mostraCreditoCobranca(10);
    mostraCertificadoDevolucao(10);
    mostraFaturamento(10);
    // 11 to 13: the chart-of-accounts switch, then the pages that follow it
    plano_contas_unificado = static_cast<int>(module::RetornaConfig(QStringLiteral("plano_contas_unificado")).toInt());
    mostraICMS(11);
    // 12: the commitment labels name ledger accounts under the unified chart (the freight and
    // ICMS pages).
    mostraFrete(12);
    mostraICMS(12);
    // 13: the ICMS-ST advance payment group, where the suite uses it.
    utilizaIcmsStAntecipado_ = module::RetornaConfig(QStringLiteral("utiliza_icms_st_antecipado")).toInt() == 1;
    mostraICMS(13);
    // 14 and 15
    mostraFaturamento(14);
    mostraRecepcao(14);
    mostraFaturamento(15);
    mostraCreditoCobranca(15);

    // 16
    select("tsEspecieSerie");
    select("tsNFeGeral");

    // 17 to 21
    mostraFaturamento(17);
    mostraCertificadoDevolucao(18);
    mostraRecepcao(18);
    mostraICMS(18);
    mostraFaturamento(19);
    mostraIntegracao(19);
    mostraIntegracao(20);
    mostraCreditoCobranca(20);
    mostraFaturamento(20);
    mostraParametrosGerais(20);
    mostraPedido(20);
    select("tsPedidoWeb");
    mostraIntegracao(21);
    mostraCreditoCobranca(21);
    mostraFrete(21);

    // 22: the first bottom page of "Parâmetros Gerais"
    widgets::PageControl* bottom = pageControl(QStringLiteral("PGC_Bottom"));
    bottom->setActivePage(bottom->page(0));
    mostraParametrosGerais(22);

    // 23 and 24
    mostraPedido(23);
    mostraFaturamento(24);

    // 25: the scale parameters of this terminal
    nomeTerminal = module::RetornaTerminal();
    Q_PermiteCamara.close();
    Q_PermiteCamara.paramByName(QStringLiteral("P_ESTACAO")).setValue(data::Value(nomeTerminal));
    Q_PermiteCamara.paramByName(kCodigoEmpresa).setValue(MainTable->fieldByName(kCodigoEmpresa).value());
    Q_PermiteCamara.open();
    permite_enderecar_camara =
        Q_PermiteCamara.isEmpty() ? 0 : static_cast<int>(Q_PermiteCamara.fieldByName(QStringLiteral("PERMITE_ENDERECAR_CAMARA")).asInteger());

    // 26 to 30
    mostraFaturamento(26);
    mostraPedido(27);
    mostraFaturamento(27);
    mostraExpedicao(27);
    mostraRecepcao(27);
    mostraExpedicao(28);
    mostraIntegracao(29);
    mostraExpedicao(29);
    mostraCreditoCobranca(30);

    // 31: the Fundeinfra values of a new company (a copy keeps those it was made with)
    if (inserting() && !copia_) {
        MainTable->fieldByName(QStringLiteral("PREFIXO_DOCUMENTO_FUNDEINFRA")).setValue(data::Value(QStringLiteral("FUNDEINFRA / ")));
        MainTable->fieldByName(QStringLiteral("DIAS_VENCIMENTO_FUNDEINFRA")).setValue(data::Value(20));
        MainTable->fieldByName(QStringLiteral("VENCIMENTO_PROX_MES_FUNDEINFRA")).setValue(data::Value(1));
        MainTable->fieldByName(QStringLiteral("RECOLHIMENTO_FUNDEINFRA")).setValue(data::Value(QStringLiteral("A")));
    }

    // 32
    vValidaObjetoCustoDaContaContabil = true;

    // The settings as this show left them (captions follow the company's configuration), read
    // again when first needed.
    catalogo_.reset();
    localizar_->esquece();
    // Opened at one setting ("Comparar empresas"): once the window is up and laid out, as
    // "Localizar configuração" goes to a setting.
    if (!controleInicial.isEmpty())
        QTimer::singleShot(0, this, [this, controle = controleInicial, grade = gradeInicial] {
            widgets::runGuarded([&] { vaiParaConfiguracao(controle, grade); });
        });
    controleInicial.clear();
    gradeInicial.clear();
}

void TF_ParametrosVendaDetalhe::vaiParaConfiguracao(const QString& controle, const QString& grade)
{
    if (!isVisible())
        return;
    // A setting of the catalogue: its pages selected, its categories opened, the control (or the
    // grid's row) focused when the user can change it now, and marked for a moment.
    if (const parametros::editor::Configuracao* c = catalogo().doNome(controle)) {
        localizar_->vaiPara(*c);
        return;
    }
    if (!grade.isEmpty()) {
        focaLinhaGrade(grade, controle);
    } else if (QWidget* w = controleChamado<QWidget>(controle)) {
        mostraPaginasDe(w);
        if (w->isVisibleTo(this) && w->isEnabled())
            w->setFocus(Qt::OtherFocusReason);
    }
}

const parametros::editor::CatalogoConfiguracoes& TF_ParametrosVendaDetalhe::catalogo()
{
    if (!catalogo_) {
        catalogo_ = std::make_unique<parametros::editor::CatalogoConfiguracoes>(this, dsMainTable);
        // Each setting's control (and the viewport of one that scrolls) offers its history in
        // its context menu.
        comHistorico_.clear();
        for (const parametros::editor::Configuracao& c : catalogo_->configuracoes()) {
            if (!c.controle)
                continue;
            comHistorico_.insert(c.controle.data());
            if (auto* area = qobject_cast<QAbstractScrollArea*>(c.controle.data()))
                comHistorico_.insert(area->viewport());
        }
    }
    return *catalogo_;
}

bool TF_ParametrosVendaDetalhe::ofereceHistorico(const QWidget* widget)
{
    catalogo();
    return comHistorico_.contains(widget);
}

void TF_ParametrosVendaDetalhe::historicoAlteracoes(const QString& coluna)
{
    if (!MainTable || !MainTable->active())
        return;
    TF_ParametrosVendaDetalheHistoricoAlteracoes janela(catalogo(), this);
    janela.abre(MainTable->fieldByName(kCodigoEmpresa).value(), coluna);
}

QMenu* TF_ParametrosVendaDetalhe::menuDaConfiguracao(QWidget* widget, const QPoint& posicao)
{
    const parametros::editor::CatalogoConfiguracoes& configuracoes = catalogo();
    const parametros::editor::Configuracao* c = nullptr;
    if (auto* grade = widget ? qobject_cast<widgets::DBVerticalGrid*>(widget->parentWidget()) : nullptr;
        grade && widget == grade->viewport()) {
        // A row of a property grid: the one under the point.
        if (widgets::VGridRow* linha = grade->rowOfItem(grade->itemAt(posicao)))
            c = configuracoes.doNome(linha->objectName());
    } else {
        c = configuracoes.doControle(widget);
    }
    if (!c || !c->controle)
        return nullptr;
    QMenu* menu = nullptr;
    if (auto* edit = qobject_cast<QLineEdit*>(c->controle.data()))
        menu = edit->createStandardContextMenu();
    else if (auto* texto = qobject_cast<QPlainTextEdit*>(c->controle.data()))
        menu = texto->createStandardContextMenu();
    else
        menu = new QMenu;
    if (!menu->isEmpty())
        menu->addSeparator();
    QAction* historico = menu->addAction(QStringLiteral("Histórico de alterações"));
    historico->setObjectName(QStringLiteral("actHistoricoAlteracoes"));
    const QString coluna = c->coluna;
    connect(historico, &QAction::triggered, this, [this, coluna] { widgets::runGuarded([&] { historicoAlteracoes(coluna); }); });
    return menu;
}

void TF_ParametrosVendaDetalhe::mostraCopia()
{
    if (!lblCopia)
        return;
    lblCopia->setVisible(copia_ != nullptr);
    if (copia_)
        lblCopia->setText(QStringLiteral("Cópia dos parâmetros de (%1) %2: as listas da empresa são copiadas ao gravar.")
                              .arg(copia_->origem.toInt(), 2, 10, QLatin1Char('0'))
                              .arg(copia_->nomeOrigem));
}

void TF_ParametrosVendaDetalhe::NovoRegistroCopia(data::Query* MTable, parametros::CopiaEmpresa copia)
{
    copiaPendente_ = std::make_unique<parametros::CopiaEmpresa>(std::move(copia));
    try {
        NovoRegistro(MTable);
    } catch (...) {
        copiaPendente_.reset();
        copia_.reset();
        throw;
    }
    copiaPendente_.reset();
    copia_.reset();
}

void TF_ParametrosVendaDetalhe::B_NovoAPartirDeClick(QObject* Sender)
{
    // The company shown is the one offered.
    const data::Value origem = TF_ParametrosVendaEscolhaEmpresa::escolhe(
        module::DBXConnection(), QStringLiteral("Novo a partir de..."),
        QStringLiteral("Copiar os parâmetros da empresa:"), this,
        MainTable && MainTable->active() ? MainTable->fieldByName(kCodigoEmpresa).value() : data::Value());
    if (origem.isNull())
        return;
    // As "Novo": the row shown is stored first; the copy is read after, so that it has what
    // was just stored when the company is the same.
    ExecutaOnExit();
    Grava();
    try {
        copiaPendente_ = std::make_unique<parametros::CopiaEmpresa>(parametros::leCopiaEmpresa(module::DBXConnection(), origem));
    } catch (...) {
        Altera();
        throw;
    }
    try {
        Novo();
        if (OnShow)
            OnShow(Sender);
    } catch (...) {
        copiaPendente_.reset();
        throw;
    }
    copiaPendente_.reset();
    novoPaginas();
}

TF_ParametrosVenda* TF_ParametrosVendaDetalhe::lista() const
{
    for (QObject* o = dsMainTable; o; o = o->parent())
        if (auto* list = qobject_cast<TF_ParametrosVenda*>(o))
            return list;
    if (auto* owner = qobject_cast<TF_ParametrosVenda*>(parentWidget()))
        return owner;
    return parametros::F_ParametrosVenda.data();
}

bool TF_ParametrosVendaDetalhe::layoutEtiquetaClienteFaltando()
{
    if (!MainTable || !MainTable->active())
        return false;
    // Only a print form that was chosen (by product or by the user) needs a layout: a row that
    // never chose one prints nothing, and must not lock the user in the window.
    const data::Field& forma = MainTable->fieldByName(QStringLiteral("IMPRIME_ETQ_CLIENTE_EXPEDICAO"));
    if (forma.isNull() || forma.asString() == QStringLiteral("N")
        || !MainTable->fieldByName(QStringLiteral("LAYOUT_ETQ_CLIENTE_EXPEDICAO")).isNull())
        return false;
    widgets::MessageDlg(QStringLiteral("O parâmetro \"Forma Impressão\" do Grupo \"Imprimir Etiqueta de Identificação do "
                                       "Cliente a cada caixa Expedida\" \rfoi marcado como Imprime Por Produto ou Por "
                                       "Usuário, mas não foi informado o layout da etiqueta. Por favor verifique!"),
                        widgets::MsgType::Warning, widgets::mbOK);
    mostraPagina(QStringLiteral("tsExpedicao"));
    focaLinhaGrade(QStringLiteral("cxDBVerticalGrid1"), QStringLiteral("cxDBVerticalGrid1LAYOUT_ETQ_CLIENTE_EXPEDICAO"));
    return true;
}

void TF_ParametrosVendaDetalhe::FormCloseQuery(QObject*, bool& CanClose)
{
    CanClose = true;
    // The check reads the row: a value still in its control (the layout just picked) is
    // taken first, as closing would take it.
    if (MainTable && MainTable->editing() && !NO_Update)
        TakePendingValue();
    if (layoutEtiquetaClienteFaltando()) {
        CanClose = false;
        data::Abort();
    }
}

void TF_ParametrosVendaDetalhe::FormClose(QObject* Sender, widgets::CloseAction& Action)
{
    bool CanClose = true;
    FormCloseQuery(Sender, CanClose);
    if (!CanClose) {
        Action = widgets::CloseAction::caNone;
        return;
    }
    TCF_DetailGridXE::FormClose(Sender, Action);
    if (Action == widgets::CloseAction::caNone)
        return;
    fechaPaginas();
    if (TF_ParametrosVenda* list = lista()) {
        if (list->Q_ObservacaoBloqueioDevolucao.state() == data::DataSetState::Edit)
            list->Q_ObservacaoBloqueioDevolucao.post();
        list->Q_ObservacaoBloqueioDevolucao.close();
    }
}

void TF_ParametrosVendaDetalhe::B_GravaClick(QObject*)
{
    if (gravaRegistro())
        Close();
}

bool TF_ParametrosVendaDetalhe::verificaGrava()
{
    // 1 to 4: the Multi CT-e categories, the Fundeinfra and Multi CT-e accounts, the hour of
    // the largest accumulation; 5: the invoicing page's stock-out list.
    if (!verificaMultiCTe())
        return false;
    if (!verificaContaComObjetoCusto(
            QStringLiteral("GERAR_CONTRIBUICAO_FUNDEINFRA"), QStringLiteral("CONTA_CONTABIL_FUNDEINFRA"),
            QStringLiteral("OBJETO_CUSTO_FUNDEINFRA"),
            QStringLiteral("Ao marcar o parâmetro \"Gerar Título Pagar Recolhimento Fundeinfra\" é obrigatório informar o "
                           "campo \"Conta Contábil\"."),
            QStringLiteral("É obrigatório informar um \"Objeto Custo\" para a \"Conta Contábil\" informada na aba "
                           "\"Faturamento -> Fundeinfra\".")))
        return false;
    if (!verificaContaComObjetoCusto(
            QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE"), QStringLiteral("MULTICTE_CONTA_CONTABIL"),
            QStringLiteral("MULTICTE_OBJETO_CUSTO"),
            QStringLiteral("Ao marcar o parâmetro \"Ativar Integração Multi CTe\" é obrigatório informar o campo "
                           "\"Conta Contábil\"."),
            QStringLiteral("É obrigatório informar um \"Objeto Custo\" para a \"Conta Contábil\" informada na aba "
                           "\"Integração -> Multi CTe\".")))
        return false;
    // The hour of the largest accumulation, as its edit shows it, while that process is on: a
    // masked edit left blank counts as empty. A company with the process off needs no hour.
    if (MainTable->fieldByName(QStringLiteral("PROCESSA_MAIOR_ACUMULO")).asInteger() == 1
        && horaEmBranco(QStringLiteral("DESC_HR_EXECUCAO_MAC"))) {
        widgets::ShowMessage(QStringLiteral("informe uma hora"));
        data::Abort();
    }
    if (!gravaFaturamento(5))
        return false;
    // 6 and 7
    if (layoutEtiquetaClienteFaltando())
        return false;
    if (MainTable->fieldByName(QStringLiteral("UTILIZA_AREA_SEPARACAO")).asInteger() == 1
        && MainTable->fieldByName(QStringLiteral("ID_CAMARA_SEPARACAO")).isNull()) {
        widgets::MessageDlg(QStringLiteral("Ao marcar o parâmetro \"Utiliza Área de Separação\" é obrigatório informar o "
                                           "campo \"Câmara\"."),
                            widgets::MsgType::Warning, widgets::mbOK);
        PageControl1->setActivePage(page(QStringLiteral("tsExpedicao")));
        return false;
    }
    return true;
}

bool TF_ParametrosVendaDetalhe::gravaRegistroNovo()
{
    if (!inserting())
        return true;
    if (!gravaRegistro())
        return false;
    Altera();
    // The company is stored: it is no longer chosen.
    DBLookupComboBox1->setEnabled(false);
    return true;
}

bool TF_ParametrosVendaDetalhe::gravaRegistro()
{
    // The checks read the row: a value still in its control (a drop-down just picked, an edit
    // with the focus) is taken first.
    TakePendingValue();
    if (!verificaGrava())
        return false;
    // 8: the child lists, then the row and the list's observation (Grava stores both).
    if (!gravaFaturamento(8) || !gravaPedido(8) || !gravaCreditoCobranca(8))
        return false;
    ExecutaOnExit();
    Grava();
    return MainTable && MainTable->state() == data::DataSetState::Browse && !MainTable->updatesPending();
}

bool TF_ParametrosVendaDetalhe::gravaSemFechar()
{
    return gravaRegistro();
}

void TF_ParametrosVendaDetalhe::Grava()
{
    // The note is written into the row right after the row is posted (so a new company's row
    // exists by then), in the save's one transaction: both are stored, or neither. On a
    // failure the row stays in edit and the note as typed.
    // The change history: the stored row is read before and after, in the same transaction, and
    // each column that changed gets its entry; a save that fails leaves no entry.
    const bool nota = observacaoAlterada();
    try {
        gravaNaTransacao(nota);
    } catch (const parametros::RegistroAlteradoPorOutro& e) {
        // Told with nothing locked; nothing of this screen was stored.
        if (!e.podeReler()) {
            widgets::MessageDlg(e.message(), widgets::MsgType::Warning, widgets::mbOK);
            data::Abort();
        }
        if (widgets::MessageDlg(e.message() + QStringLiteral("\n\nDeseja ler novamente os parâmetros gravados? As "
                                                             "alterações feitas nesta tela serão descartadas."),
                                widgets::MsgType::Warning, widgets::mbYesNo)
            == widgets::mrYes)
            releRegistro();
        data::Abort();
    }
    if (copia_) {
        copia_.reset();
        mostraCopia();
    }
    if (nota)
        releObservacaoBloqueioDevolucao();
}

void TF_ParametrosVendaDetalhe::releRegistro()
{
    const data::Value empresa = MainTable->fieldByName(kCodigoEmpresa).oldValue();
    if (MainTable->editing())
        MainTable->cancel();
    MainTable->cancelUpdates();
    if (TF_ParametrosVenda* list = lista(); list && list->Q_ObservacaoBloqueioDevolucao.active())
        releObservacaoBloqueioDevolucao();
    MainTable->close();
    MainTable->open();
    if (!MainTable->locate(kCodigoEmpresa, {empresa}))
        return;
    Altera();
    // The pages show the row read again as they show a row when the editor opens.
    if (OnShow)
        OnShow(this);
}

void TF_ParametrosVendaDetalhe::gravaNaTransacao(bool nota)
{
    storeInTransaction(
        [&] {
            const parametros::RegistroGravado antes =
                inserting() ? parametros::RegistroGravado() : parametros::leRegistroGravado(MainTable->fieldByName(kCodigoEmpresa).value());
            // The lists of the company a new row is copied from go in first, so that the row's
            // checks see them (the agent types); a refused save takes them back with the row.
            if (copia_)
                parametros::gravaListasCopiadas(*MainTable->connection(), *copia_, MainTable->fieldByName(kCodigoEmpresa).value());
            MainTable->post();
            if (nota)
                gravaObservacaoBloqueioDevolucao();
            MainTable->applyUpdates();
            const data::Value empresa = MainTable->fieldByName(kCodigoEmpresa).value();
            parametros::registraAlteracoes(empresa, antes, parametros::leRegistroGravado(empresa),
                                           [this](const QString& coluna) { return colunaMascarada(coluna); });
        },
        [this] { Altera(); });
}

bool TF_ParametrosVendaDetalhe::colunaMascarada(const QString& coluna)
{
    if (coluna.contains(QStringLiteral("SENHA"), Qt::CaseInsensitive)
        || coluna.contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive))
        return true;
    // Else an edit that shows the column masked. The save builds no tab for this: the password
    // edits of the tabs not built yet are of columns named as passwords.
    for (widgets::FieldLink* link : findChildren<widgets::FieldLink*>())
        if (link->dataSource() == dsMainTable && link->fieldName().compare(coluna, Qt::CaseInsensitive) == 0)
            if (auto* edit = qobject_cast<QLineEdit*>(link->parent()); edit && edit->echoMode() != QLineEdit::Normal)
                return true;
    return false;
}

bool TF_ParametrosVendaDetalhe::DadosAlterados()
{
    return TCF_DetailGridXE::DadosAlterados() || observacaoAlterada();
}

bool TF_ParametrosVendaDetalhe::observacaoAlterada() const
{
    TF_ParametrosVenda* list = lista();
    if (!list || !list->Q_ObservacaoBloqueioDevolucao.active())
        return false;
    data::Query& q = list->Q_ObservacaoBloqueioDevolucao;
    return q.updatesPending() || (q.editing() && RegistroAlterado(&q));
}

// The note is a column of the row that MainTable does not read: it is written into the stored
// row by the row's company, inside the save's transaction.
void TF_ParametrosVendaDetalhe::gravaObservacaoBloqueioDevolucao()
{
    // A new company's view has no row of its own: the note is taken as typed, and the view is
    // never posted or applied.
    data::Query& q = lista()->Q_ObservacaoBloqueioDevolucao;
    data::Query grava(q.connection());
    grava.sql().setLines({QStringLiteral("UPDATE ZEBLO_VEN.PARAMETROS"),
                          QStringLiteral("   SET OBSERVACAO = :OBSERVACAO"),
                          QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    grava.paramByName(QStringLiteral("OBSERVACAO")).setValue(q.fieldByName(QStringLiteral("OBSERVACAO")).value());
    grava.paramByName(kCodigoEmpresa).setValue(MainTable->fieldByName(kCodigoEmpresa).value());
    grava.execSQL();
}

// The list's view of the note, read again from the stored row.
void TF_ParametrosVendaDetalhe::releObservacaoBloqueioDevolucao()
{
    data::Query& q = lista()->Q_ObservacaoBloqueioDevolucao;
    if (q.editing())
        q.cancel();
    q.close();
    q.open();
}

void TF_ParametrosVendaDetalhe::B_NovoClick(QObject* Sender)
{
    TCF_DetailGridXE::B_NovoClick(Sender);
    novoPaginas();
    if (!copia_)
        MainTable->fieldByName(QStringLiteral("RECOLHIMENTO_FUNDEINFRA")).setValue(data::Value(QStringLiteral("A")));
}

void TF_ParametrosVendaDetalhe::PageControl1Change(QObject*)
{
    paginaMudou(PageControl1->activePage());
}

void TF_ParametrosVendaDetalhe::PageControl4Change(QObject*)
{
    widgets::TabSheet* ativa = pageControl(QStringLiteral("PageControl4"))->activePage();
    if (ativa == page(QStringLiteral("tsFreteFaturamento"))) {
        widgets::TabSheet* geral = page(QStringLiteral("tsFreteFaturamentoGeral"));
        geral->pageControl()->setActivePage(geral);
        return;
    }
    paginaMudou(ativa);
}

void TF_ParametrosVendaDetalhe::DBLookupComboBox1CloseUp(QObject*)
{
    if (!MainTable || !Q_Empresa.active() || Q_Empresa.isEmpty())
        return;
    if (MainTable->state() != data::DataSetState::Insert && MainTable->state() != data::DataSetState::Edit)
        return;
    // The list follows the chosen company, as the selector positions it.
    const data::Value escolhida = DBLookupComboBox1->keyValue();
    if (!escolhida.isNull())
        Q_Empresa.locate(kCodigoEmpresa, {escolhida});
    MainTable->fieldByName(kCodigoEmpresa).setValue(Q_Empresa.fieldByName(kCodigoEmpresa).value());
}

// The pages' parts of the editor's sequences: each goes to the tabs of its top-level pages.
void TF_ParametrosVendaDetalhe::mostraPaginas(std::initializer_list<const char*> abas, int passo)
{
    for (auto& pagina : paginas_)
        for (const char* aba : abas)
            if (pagina->aba() == QLatin1String(aba)) {
                pagina->carrega(passo);
                if (pagina->construida())
                    pagina->mostra(passo);
                else
                    pagina->passosPendentes_.push_back(passo);
            }
}

bool TF_ParametrosVendaDetalhe::gravaPaginas(std::initializer_list<const char*> abas, int passo)
{
    for (auto& pagina : paginas_)
        for (const char* aba : abas)
            if (pagina->aba() == QLatin1String(aba) && !pagina->grava(passo))
                return false;
    return true;
}

void TF_ParametrosVendaDetalhe::mostraParametrosGerais(int passo) { mostraPaginas({"tsParametrosGerais", "tsEstoque"}, passo); }
void TF_ParametrosVendaDetalhe::mostraPedido(int passo) { mostraPaginas({"TabSheet7"}, passo); }
void TF_ParametrosVendaDetalhe::mostraFaturamento(int passo) { mostraPaginas({"tsFaturamento"}, passo); }
void TF_ParametrosVendaDetalhe::mostraFrete(int passo) { mostraPaginas({"tsFrete"}, passo); }
void TF_ParametrosVendaDetalhe::mostraExpedicao(int passo) { mostraPaginas({"tsExpedicao"}, passo); }
void TF_ParametrosVendaDetalhe::mostraRecepcao(int passo) { mostraPaginas({"tsRecepcaoProdutos"}, passo); }
void TF_ParametrosVendaDetalhe::mostraICMS(int passo) { mostraPaginas({"tsICMS"}, passo); }
void TF_ParametrosVendaDetalhe::mostraCreditoCobranca(int passo) { mostraPaginas({"tsCreditoCobranca"}, passo); }
void TF_ParametrosVendaDetalhe::mostraCertificadoDevolucao(int passo) { mostraPaginas({"TabSheet10", "TabSheet24"}, passo); }
void TF_ParametrosVendaDetalhe::mostraIntegracao(int passo) { mostraPaginas({"tabRoteirizacao"}, passo); }
bool TF_ParametrosVendaDetalhe::gravaFaturamento(int passo) { return gravaPaginas({"tsFaturamento"}, passo); }
bool TF_ParametrosVendaDetalhe::gravaPedido(int passo) { return gravaPaginas({"TabSheet7"}, passo); }
bool TF_ParametrosVendaDetalhe::gravaCreditoCobranca(int passo) { return gravaPaginas({"tsCreditoCobranca"}, passo); }

void TF_ParametrosVendaDetalhe::fechaPaginas()
{
    for (auto& pagina : paginas_)
        pagina->fecha();
}

void TF_ParametrosVendaDetalhe::paginaMudou(widgets::TabSheet* pagina)
{
    for (auto& p : paginas_)
        if (p->construida())
            p->paginaMudou(pagina);
}

void TF_ParametrosVendaDetalhe::novoPaginas()
{
    for (auto& pagina : paginas_) {
        if (pagina->construida())
            pagina->novo();
        else
            pagina->passosPendentes_.push_back(parametros::editor::EditorPage::kPassoNovo);
    }
}

// What the list's save checks read from the editor and do on it.

data::Value TF_ParametrosVendaDetalhe::nomeEmpresa()
{
    if (!Q_Empresa.active())
        Q_Empresa.open();
    const data::Value empresa = MainTable ? MainTable->fieldByName(kCodigoEmpresa).value() : data::Value();
    if (!empresa.isNull() && !Q_Empresa.locate(kCodigoEmpresa, {empresa}))
        return {};
    return Q_Empresa.isEmpty() ? data::Value() : Q_Empresa.fieldByName(QStringLiteral("NOME")).value();
}

bool TF_ParametrosVendaDetalhe::possuiPermissaoAgente(const data::Value& codigoEmpresa)
{
    Q_Permissao_Agente.close();
    Q_Permissao_Agente.paramByName(QStringLiteral("id_parametro")).setValue(codigoEmpresa);
    Q_Permissao_Agente.open();
    return !Q_Permissao_Agente.isEmpty();
}

// The ICMS page keeps the account queries.
parametros::editor::PaginaICMS* TF_ParametrosVendaDetalhe::paginaICMS() const
{
    for (const auto& pagina : paginas_)
        if (auto* icms = dynamic_cast<parametros::editor::PaginaICMS*>(pagina.get()))
            return icms;
    return nullptr;
}

parametros::ContaContabilEditor TF_ParametrosVendaDetalhe::contaContabilAnt()
{
    if (parametros::editor::PaginaICMS* icms = paginaICMS())
        return icms->contaContabilAnt();
    return parametros::EditorSemJanela(*MainTable).contaContabilAnt();
}

parametros::ContaContabilEditor TF_ParametrosVendaDetalhe::verificaContaContabil(const data::Value& empenho)
{
    if (parametros::editor::PaginaICMS* icms = paginaICMS()) {
        icms->verifica_conta_contabil(empenho);
        return icms->contaContabil();
    }
    return parametros::EditorSemJanela(*MainTable).verificaContaContabil(empenho);
}

void TF_ParametrosVendaDetalhe::ExisteInconsistenciaNumeroTabela(bool descentralizada, const data::Value& codigoEmpresa)
{
    if (MainTable && MainTable->editing())
        parametros::ExisteInconsistenciaNumeroTabela(descentralizada, codigoEmpresa);
}

int TF_ParametrosVendaDetalhe::quantidadeClientesSafeTrace()
{
    Q_ClientesSafeTrace.close();
    Q_ClientesSafeTrace.open();
    return Q_ClientesSafeTrace.recordCount();
}

QWidget* TF_ParametrosVendaDetalhe::controleDaColunaEm(QWidget* raiz, const QString& coluna, QWidget*& outro) const
{
    for (widgets::FieldLink* link : raiz->findChildren<widgets::FieldLink*>()) {
        if (link->fieldName().compare(coluna, Qt::CaseInsensitive) != 0)
            continue;
        auto* control = qobject_cast<QWidget*>(link->parent());
        if (control && link->dataSource() == dsMainTable)
            return control;
        if (control && !outro)
            outro = control;
    }
    return nullptr;
}

QWidget* TF_ParametrosVendaDetalhe::controleDaColuna(const QString& coluna)
{
    // A control of the row first; else one of the editor's other lists that shows a column of
    // that name (the list's observation).
    QWidget* outro = nullptr;
    if (QWidget* control = controleDaColunaEm(this, coluna, outro))
        return control;
    for (const QString& aba : abasNaoConstruidas()) {
        constroiAba(aba);
        if (QWidget* control = controleDaColunaEm(page(aba), coluna, outro))
            return control;
    }
    return outro;
}

QString TF_ParametrosVendaDetalhe::textoControle(const QString& coluna)
{
    QWidget* control = controleDaColuna(coluna);
    // While no page shows the column, the text is the column's own.
    if (!control)
        return MainTable && MainTable->findField(coluna) ? MainTable->fieldByName(coluna).asString() : QString();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        return memo->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    return {};
}


bool TF_ParametrosVendaDetalhe::horaEmBranco(const QString& coluna)
{
    // While no page shows the column's edit there is nothing typed to check.
    auto* edit = qobject_cast<widgets::Edit*>(controleDaColuna(coluna));
    return edit && edit->valueText().trimmed().isEmpty();
}

bool TF_ParametrosVendaDetalhe::controleTemFoco(const QString& coluna)
{
    QWidget* control = controleDaColuna(coluna);
    return control && control->hasFocus();
}

void TF_ParametrosVendaDetalhe::mostraPaginasDe(QWidget* widget)
{
    std::vector<widgets::TabSheet*> paginas;
    for (QWidget* w = widget; w && w != this; w = w->parentWidget())
        if (auto* sheet = qobject_cast<widgets::TabSheet*>(w))
            paginas.push_back(sheet);
    for (auto it = paginas.rbegin(); it != paginas.rend(); ++it)
        (*it)->pageControl()->setActivePage(*it);
}

void TF_ParametrosVendaDetalhe::focaControle(const QString& coluna)
{
    QWidget* control = controleDaColuna(coluna);
    if (!control)
        return;
    mostraPaginasDe(control);
    if (control->isVisibleTo(this) && control->isEnabled())
        control->setFocus();
}

void TF_ParametrosVendaDetalhe::mostraPagina(const QString& pagina)
{
    if (widgets::TabSheet* sheet = page(pagina))
        mostraPaginasDe(sheet);
}

namespace {

// A row of a property grid by its name, else by the column it shows.
widgets::VGridRow* linhaDaGrade(widgets::DBVerticalGrid* grade, const QString& linha)
{
    if (widgets::VGridRow* row = grade->row(linha))
        return row;
    for (widgets::VGridRow* row : grade->rows())
        if (auto* editor = qobject_cast<widgets::VGridEditorRow*>(row))
            if (editor->fieldName().compare(linha, Qt::CaseInsensitive) == 0)
                return row;
    return nullptr;
}

} // namespace

bool TF_ParametrosVendaDetalhe::gradeTemFoco(const QString& grade, const QString& linha)
{
    auto* g = findChild<widgets::DBVerticalGrid*>(grade);
    if (!g)
        return false;
    widgets::VGridRow* row = linhaDaGrade(g, linha);
    return g->hasFocus() || (row && g->focusedRow() == row);
}

void TF_ParametrosVendaDetalhe::focaLinhaGrade(const QString& grade, const QString& linha)
{
    auto* g = controleChamado<widgets::DBVerticalGrid>(grade);
    if (!g)
        return;
    mostraPaginasDe(g);
    if (!g->isVisibleTo(this) || !g->isEnabled())
        return;
    g->setFocus();
    if (widgets::VGridRow* row = linhaDaGrade(g, linha))
        g->setFocusedRow(row);
}

// Save checks of the shell.

bool TF_ParametrosVendaDetalhe::verificaMultiCTe()
{
    if (MainTable->fieldByName(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE")).asInteger() != 1)
        return true;
    const bool semCategoria = !(MainTable->fieldByName(QStringLiteral("MULTICTE_CATEGORIA")).asFloat() > 0);
    const bool semComplementar = !(MainTable->fieldByName(QStringLiteral("MULTICTE_COMP_CATEGORIA")).asFloat() > 0);
    if (!semCategoria && !semComplementar)
        return true;
    widgets::MessageDlg(QStringLiteral("Ao marcar o parâmetro \"Ativar Integração Multi CTe\" é obrigatório informar os "
                                       "campos \"Categoria CTe\" e \"Categoria CTe Complementar\"."),
                        widgets::MsgType::Warning, widgets::mbOK);
    focaControle(semCategoria ? QStringLiteral("MULTICTE_CATEGORIA") : QStringLiteral("MULTICTE_COMP_CATEGORIA"));
    return false;
}

bool TF_ParametrosVendaDetalhe::verificaContaComObjetoCusto(const QString& ativa, const QString& conta, const QString& objeto,
                                                            const QString& mensagemConta, const QString& mensagemObjeto)
{
    if (MainTable->fieldByName(ativa).asInteger() != 1)
        return true;
    const data::Field& campoConta = MainTable->fieldByName(conta);
    if (campoConta.isNull() || campoConta.asFloat() == 0 || textoControle(conta).trimmed().isEmpty()) {
        widgets::MessageDlg(mensagemConta, widgets::MsgType::Warning, widgets::mbOK);
        return false;
    }
    // An active, finance-visible leaf account of the edited row's company or of a company of
    // which it is a branch (as the pages look it up); no such account takes no cost object.
    data::Query q(&module::DBXConnection());
    q.sql().setLines({QStringLiteral("SELECT POSSUI_CENTRO_CUSTO FROM ZEBLO_FIS.CONTA_CONTABIL CC WHERE CC.ATIVA = 1 AND "
                                     "CC.VISIVEL_FINANCEIRO = 1 AND ((CC.CODIGO_EMPRESA = :EMPRESA) OR (CODIGO_EMPRESA IN "
                                     "(SELECT E.CODIGO_EMPRESA FROM ZEBLO_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = "
                                     ":EMPRESA ))) AND ZEBLO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 "
                                     "AND CC.CONTA = :CONTA")});
    q.paramByName(QStringLiteral("EMPRESA")).setValue(MainTable->fieldByName(kCodigoEmpresa).value());
    q.paramByName(QStringLiteral("CONTA")).setValue(campoConta.value());
    q.open();
    const bool possuiCentroCusto = !q.isEmpty() && q.fieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO")).asInteger() == 1;
    const data::Field& campoObjeto = MainTable->fieldByName(objeto);
    if (possuiCentroCusto
        && (campoObjeto.isNull() || campoObjeto.asFloat() == 0 || textoControle(objeto).trimmed().isEmpty())) {
        widgets::MessageDlg(mensagemObjeto, widgets::MsgType::Warning, widgets::mbOK);
        return false;
    }
    return true;
}
