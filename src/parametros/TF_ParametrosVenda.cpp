/*
 * Shows the list of companies with sales parameters and runs every command on the one dataset
 * behind it, MainTable. A command creates an editor bound to that dataset, makes it the current
 * one and has it insert, alter or delete the current row. When a row is posted, the checks run
 * first; the handler after the post then writes the long text, applies the cached row and empties
 * the change log. Insert and alter end by reading the list again, because the editor worked
 * directly on the list's own rows. Refusals leave through data::Abort, so the code after a check
 * relies on it having passed.
 */
#include "parametros/TF_ParametrosVenda.h"

#include "data/Errors.h"
#include "framework/TCF_DetailGridXE.h"
#include "module/Helpers.h"
#include "parametros/CopiaParametros.h"
#include "parametros/EditorDoRegistro.h"
#include "parametros/EditorSemJanela.h"
#include "parametros/ParametrosForms.h"
#include "parametros/ParametrosRecord.h"
#include "parametros/TF_ParametrosVendaComparaEmpresas.h"
#include "parametros/TF_ParametrosVendaEscolhaEmpresa.h"
#include "parametros/ValidacaoParametros.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/DBGrid.h"
#include "widgets/Commands.h"
#include "widgets/Edits.h"
#include "widgets/Messages.h"

#include <QFrame>
#include <algorithm>
#include <QHeaderView>
#include <QVBoxLayout>

namespace parametros {
// Set by the entry point when it creates the window. Being a QPointer, it turns null by itself
// when the window is deleted.
QPointer<TF_ParametrosVenda> F_ParametrosVenda;
// The editor a command is running on, set by executaNoEditor. The post handlers look here for
// values still held by the editor's controls, so it must be set before a command can post a row.
QPointer<TCF_DetailGridXE> F_ParametrosVendaDetalhe;
} // namespace parametros

using parametros::F_ParametrosVendaDetalhe;

namespace {

const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");
const QString kDadosAdicionaisDanfe = QStringLiteral("DADOS_ADICIONAIS_DANFE");

} // namespace

// Builds the window in code and connects its handlers. The rights and the rows are not read here
// but in FormShow, so constructing the form leaves the list closed.
TF_ParametrosVenda::TF_ParametrosVenda(QWidget* parent)
    : TCF_EntryGridXE(&module::DBXConnection(), parent), Q_ObservacaoBloqueioDevolucao(&module::DBXConnection())
{
    setObjectName(QStringLiteral("F_ParametrosVenda"));
    setCaption(QStringLiteral("Parâmetros Módulo de Vendas"));
    resize(880, 520);

    btnFiltro->setVisible(false);
    btnImprime->setVisible(false);
    btnNovo->OnClick = [this](QObject* sender) { btnNovoClick(sender); };
    btnAltera->OnClick = [this](QObject* sender) { btnAlteraClick(sender); };
    btnExclui->OnClick = [this](QObject* sender) { btnExcluiClick(sender); };
    btnLocaliza->OnClick = [this](QObject* sender) { btnLocalizaClick(sender); };
    btnNovoAPartirDe = ToolBar1->addButton(QStringLiteral("btnNovoAPartirDe"), QStringLiteral("Novo a &partir de..."),
                                           QStringLiteral("Cria um registro copiado de outra empresa"), false);
    btnCompararEmpresas = ToolBar1->addButton(QStringLiteral("btnCompararEmpresas"), QStringLiteral("&Comparar empresas"),
                                              QStringLiteral("Compara os parâmetros de duas empresas"), false);
    btnVerificarEmpresas = ToolBar1->addButton(QStringLiteral("btnVerificarEmpresas"), QStringLiteral("&Verificar empresas"),
                                               QStringLiteral("Verifica se cada empresa passaria nas verificações da gravação"), false);
    btnExportarParametros = ToolBar1->addButton(QStringLiteral("btnExportarParametros"), QStringLiteral("E&xportar parâmetros..."),
                                                QStringLiteral("Grava os parâmetros da empresa em um arquivo"), false);
    btnImportarParametros = ToolBar1->addButton(QStringLiteral("btnImportarParametros"), QStringLiteral("I&mportar parâmetros..."),
                                                QStringLiteral("Cria uma empresa com os parâmetros de um arquivo"), false);
    // addButton has already put these buttons in the toolbar's layout, so each is taken out before
    // being inserted at its final place. The width is the larger of 120 and the size hint: a hint
    // of 95 gives 120, a hint of 140 stays 140.
    for (widgets::SpeedButton* b : {btnNovoAPartirDe, btnCompararEmpresas, btnVerificarEmpresas, btnExportarParametros,
                                    btnImportarParametros}) {
        b->setFixedWidth(std::max(120, b->sizeHint().width()));
        ToolBar1->layout()->removeWidget(b);
    }
    // Each position is found from the button placed just before, so the order of these insertions
    // matters. indexOf gives -1 for a widget that is not in the layout, and -1 + 1 = 0 would put
    // the new button at the front of the toolbar.
    ToolBar1->layout()->insertWidget(ToolBar1->layout()->indexOf(btnExclui) + 1, btnNovoAPartirDe);
    ToolBar1->layout()->insertWidget(ToolBar1->layout()->indexOf(btnNovoAPartirDe) + 1, btnCompararEmpresas);
    btnNovoAPartirDe->OnClick = [this](QObject* sender) { btnNovoAPartirDeClick(sender); };
    btnCompararEmpresas->OnClick = [this](QObject* sender) { btnCompararEmpresasClick(sender); };
    ToolBar1->layout()->insertWidget(ToolBar1->layout()->indexOf(btnCompararEmpresas) + 1, btnVerificarEmpresas);
    btnVerificarEmpresas->OnClick = [this](QObject* sender) { btnVerificarEmpresasClick(sender); };
    ToolBar1->layout()->insertWidget(ToolBar1->layout()->indexOf(btnVerificarEmpresas) + 1, btnExportarParametros);
    ToolBar1->layout()->insertWidget(ToolBar1->layout()->indexOf(btnExportarParametros) + 1, btnImportarParametros);
    btnExportarParametros->OnClick = [this](QObject* sender) { btnExportarParametrosClick(sender); };
    btnImportarParametros->OnClick = [this](QObject* sender) { btnImportarParametrosClick(sender); };

    cxGridParametros = new QFrame(clientArea());
    cxGridParametros->setObjectName(QStringLiteral("cxGridParametros"));
    auto* clientLayout = new QVBoxLayout(clientArea());
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(cxGridParametros);
    cxGridParametrosDBTV = new widgets::DBTableView(cxGridParametros, QStringLiteral("cxGridParametrosDBTV"));
    auto* gridLayout = new QVBoxLayout(cxGridParametros);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(cxGridParametrosDBTV);
    // The grid shows the same data source the editor is given, so the row selected here is the row
    // that a command alters or deletes.
    cxGridParametrosDBTV->setDataSource(dsMainTable);
    cxGridParametrosDBTV->addColumn(kCodigoEmpresa, QStringLiteral("Empresa"), 103);
    cxGridParametrosDBTV->addColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 747);
    // Rows are changed through the editor, not in the cells.
    cxGridParametrosDBTV->setReadOnly(true);
    cxGridParametrosDBTV->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGridParametrosDBTV->horizontalHeader()->setStretchLastSection(true);
    cxGridParametrosDBTV->OnDblClick = [this](QObject* sender) { cxGridParametrosDBTVDblClick(sender); };

    MainTable->name = QStringLiteral("MainTable");
    parametros::configureMainTable(*MainTable);
    // The handlers for after open and after post are overrides of the frame's methods, so just the
    // remaining events are assigned here.
    MainTable->afterInsert = [this](data::DataSet& ds) { MainTableAfterInsert(ds); };
    MainTable->beforePost = [this](data::DataSet& ds) { MainTableBeforePost(ds); };
    // The company's lists go with its row, in the delete's transaction.
    MainTable->beforeDelete = [](data::DataSet& ds) {
        parametros::excluiListasDaEmpresa(module::DBXConnection(), ds.fieldByName(kCodigoEmpresa).value());
    };

    Q_ObservacaoBloqueioDevolucao.name = QStringLiteral("Q_ObservacaoBloqueioDevolucao");
    Q_ObservacaoBloqueioDevolucao.sql().setLines({QStringLiteral("SELECT P.CODIGO_EMPRESA"),
                                                  QStringLiteral("   ,   P.ID_SETOR_INDUSTRIA"),
                                                  QStringLiteral("   ,   P.ID_MOTIVO_BLOQUEIO"),
                                                  QStringLiteral("   ,   P.OBSERVACAO"),
                                                  QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS P"),
                                                  QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    // The company parameter is filled at each opening, so whoever opens this query gets the row of
    // the company MainTable is on at that moment.
    Q_ObservacaoBloqueioDevolucao.beforeOpen = [this](data::DataSet& ds) { Q_ObservacaoBloqueioDevolucaoBeforeOpen(ds); };
    DS_ObservacaoBloqueioDevolucao = new data::DataSource(&Q_ObservacaoBloqueioDevolucao, this);
    DS_ObservacaoBloqueioDevolucao->setObjectName(QStringLiteral("DS_ObservacaoBloqueioDevolucao"));

    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    OnShow = [this](QObject* sender) { FormShow(sender); };
}

// The data source is a child of this window, and Qt deletes children in the base destructor, after
// the members of this class are gone. Left to that, it would outlive the query, which is a member;
// deleting it here also takes it off the list of children.
TF_ParametrosVenda::~TF_ParametrosVenda()
{
    // The data source goes before the query it watches.
    delete DS_ObservacaoBloqueioDevolucao;
    DS_ObservacaoBloqueioDevolucao = nullptr;
}

void TF_ParametrosVenda::FormCreate(QObject*)
{
    // The frame needs nothing more when the window is created.
}

// The rights come first because HabilitaBotoes reads NO_Insert. The click then opens the list; at
// the first showing there is no current company to go back to.
void TF_ParametrosVenda::FormShow(QObject*)
{
    // A user who may only consult does not create or delete companies' parameters here.
    const PermissoesTela permissoes = lePermissoesTela(module::DBXConnection());
    NO_Insert = permissoes.NO_Insert;
    NO_Delete = permissoes.NO_Delete;
    HabilitaBotoes();
    btnLocaliza->Click();
}

// The frame's own buttons are set first. btnNovoAPartirDe starts as null, so a call made before
// the constructor has added it changes nothing more.
void TF_ParametrosVenda::HabilitaBotoes()
{
    TCF_EntryGridXE::HabilitaBotoes();
    if (btnNovoAPartirDe)
        btnNovoAPartirDe->setEnabled(!NO_Insert);
}

// semPermissao is true when the right is missing. Callers go straight on after this call, so it
// must not return in that case: data::Abort leaves by an exception. The operation completes the
// message, as "incluir" gives "permissão para incluir parâmetros".
void TF_ParametrosVenda::recusaSemPermissao(bool semPermissao, const QString& operacao)
{
    if (!semPermissao)
        return;
    widgets::MessageDlg(QStringLiteral("Você não tem permissão para %1 parâmetros de empresas nesta tela.").arg(operacao),
                        widgets::MsgType::Warning, widgets::mbOK);
    data::Abort();
}

// The key is copied out before the dataset is closed, since the row is gone afterwards. With a
// closed or empty list nothing is looked for, and a company that is no longer in the list is just
// not found. After an insert the current row is the new company, which is how the list comes back
// to it.
void TF_ParametrosVenda::btnLocalizaClick(QObject*)
{
    // Reading the list again keeps the company the user was on (the one just edited).
    data::Value atual;
    if (MainTable->active() && !MainTable->isEmpty())
        atual = MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
    MainTable->close();
    MainTable->open();
    if (!atual.isNull())
        MainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {atual});
}

void TF_ParametrosVenda::cxGridParametrosDBTVDblClick(QObject*)
{
    btnAlteraClick(btnAltera);
}

// The editor receives the list's data source rather than a copy of the row, so what it posts
// passes through the handlers of this class.
std::unique_ptr<TCF_DetailGridXE> TF_ParametrosVenda::CriaEditor(QWidget* owner)
{
    return std::make_unique<TF_ParametrosVendaDetalhe>(dsMainTable, owner);
}

// A caller can use the result without testing it: with no editor this ends the command through
// data::Abort. Delete calls CriaEditor itself, because it has a substitute.
std::unique_ptr<TCF_DetailGridXE> TF_ParametrosVenda::editorObrigatorio(QWidget* owner)
{
    auto editor = CriaEditor(owner);
    if (!editor) {
        widgets::MessageDlg(QStringLiteral("A edição dos parâmetros de uma empresa ainda não está disponível nesta versão "
                                           "do módulo."),
                            widgets::MsgType::Information, widgets::mbOK);
        data::Abort();
    }
    return editor;
}

// Takes over the editor, which is therefore destroyed when this function ends, by return or by
// exception. The command must finish its work before returning and keep no reference to the
// editor.
void TF_ParametrosVenda::executaNoEditor(std::unique_ptr<TCF_DetailGridXE> editor,
                                         const std::function<void(TCF_DetailGridXE&)>& comando)
{
    // The reference clears itself when the editor is released, on return or on an error.
    F_ParametrosVendaDetalhe = editor.get();
    comando(*editor);
}

// The right is checked before an editor is built, so a refusal costs nothing and leaves the list
// as it was.
void TF_ParametrosVenda::btnNovoClick(QObject*)
{
    recusaSemPermissao(NO_Insert, QStringLiteral("incluir"));
    insereNoEditor(editorObrigatorio(this), [this](TCF_DetailGridXE& e) { e.NovoRegistro(MainTable); });
}

// Shared by the new and the copied company. Whatever the command throws, a silent abort included,
// is caught, the list is read again and the same exception goes on to the caller.
void TF_ParametrosVenda::insereNoEditor(std::unique_ptr<TCF_DetailGridXE> editor,
                                        const std::function<void(TCF_DetailGridXE&)>& comando)
{
    try {
        executaNoEditor(std::move(editor), comando);
    } catch (...) {
        // A plain close and open, without btnLocaliza: after a failed insert the current row may
        // be the new one, which is not a company to return to.
        MainTable->close();
        MainTable->open();
        throw;
    }
    // The list is read again on the company just stored (or, cancelled, on the one the user was on).
    btnLocaliza->Click();
}

// Runs as a chain in which each step can end the command: the right, the choice of the source
// company, the reading of its data and the type of the editor. MainTable is not touched until
// insereNoEditor runs.
void TF_ParametrosVenda::btnNovoAPartirDeClick(QObject*)
{
    recusaSemPermissao(NO_Insert, QStringLiteral("incluir"));
    // The company the user is on is the one offered.
    data::Value atual;
    if (MainTable->active() && !MainTable->isEmpty())
        atual = MainTable->fieldByName(kCodigoEmpresa).value();
    const data::Value origem = TF_ParametrosVendaEscolhaEmpresa::escolhe(
        module::DBXConnection(), QStringLiteral("Novo a partir de..."), QStringLiteral("Copiar os parâmetros da empresa:"), this,
        atual);
    // A null company means that none was chosen, and the command ends without a message.
    if (origem.isNull())
        return;
    parametros::CopiaEmpresa copia = parametros::leCopiaEmpresa(module::DBXConnection(), origem);
    auto editor = editorObrigatorio(this);
    // CriaEditor can be overridden, so the editor may be of another type without
    // NovoRegistroCopia. This test is also what makes the static_cast in the command below valid.
    auto* detalhe = dynamic_cast<TF_ParametrosVendaDetalhe*>(editor.get());
    if (!detalhe) {
        widgets::MessageDlg(QStringLiteral("A cópia dos parâmetros de uma empresa não está disponível neste editor."),
                            widgets::MsgType::Information, widgets::mbOK);
        data::Abort();
    }
    // The command runs inside this call, while copia still exists, so it can be captured by
    // reference. It is run once, which is why its contents may be moved out.
    insereNoEditor(std::move(editor), [this, &copia](TCF_DetailGridXE& e) {
        static_cast<TF_ParametrosVendaDetalhe&>(e).NovoRegistroCopia(MainTable, std::move(copia));
    });
}

// The window is modal and lives on the stack, so the callback cannot outlast it or this list. The
// callback opens the editor while the comparison is still on screen.
void TF_ParametrosVenda::btnCompararEmpresasClick(QObject*)
{
    data::Value atual;
    if (MainTable->active() && !MainTable->isEmpty())
        atual = MainTable->fieldByName(kCodigoEmpresa).value();
    TF_ParametrosVendaComparaEmpresas janela(module::DBXConnection(), this);
    janela.preparaEmpresas(atual);
    janela.OnAbreConfiguracao = [this](const data::Value& empresa, const QString& controle, const QString& grade) {
        AlteraNaConfiguracao(empresa, controle, grade);
    };
    janela.ShowModal();
}

// AlteraRegistro works on the current row, so MainTable must first be moved to the company asked
// for. The list may be closed at this point and is then opened; a company that it does not hold
// ends the command with a message.
void TF_ParametrosVenda::AlteraNaConfiguracao(const data::Value& empresa, const QString& controle, const QString& grade)
{
    if (!MainTable->active())
        MainTable->open();
    if (!MainTable->locate(kCodigoEmpresa, {empresa})) {
        widgets::MessageDlg(QStringLiteral("A empresa %1 não está na lista de parâmetros.").arg(empresa.toText()),
                            widgets::MsgType::Error, widgets::mbOK);
        data::Abort();
    }
    auto editor = editorObrigatorio(nullptr);
    // The starting control and grid have to be stored before the editor runs. Another type of
    // editor opens without them.
    if (auto* detalhe = dynamic_cast<TF_ParametrosVendaDetalhe*>(editor.get())) {
        detalhe->controleInicial = controle;
        detalhe->gradeInicial = grade;
    }
    try {
        executaNoEditor(std::move(editor), [this](TCF_DetailGridXE& e) { e.AlteraRegistro(MainTable); });
    } catch (...) {
        // On an error too the list is read again, on the same company, before the exception goes
        // on; the rows then show what is stored and not what the editor left in the dataset.
        btnLocaliza->Click();
        throw;
    }
    btnLocaliza->Click();
}

// Alters the row the list is on, without positioning it first. The list is read again after
// success and after an error alike.
void TF_ParametrosVenda::btnAlteraClick(QObject*)
{
    auto editor = editorObrigatorio(nullptr);
    try {
        executaNoEditor(std::move(editor), [this](TCF_DetailGridXE& e) { e.AlteraRegistro(MainTable); });
    } catch (...) {
        btnLocaliza->Click();
        throw;
    }
    btnLocaliza->Click();
}

// The frame's plain detail form stands in when CriaEditor gives nothing, so a delete does not
// depend on the module having an editor. The company's lists are removed by the beforeDelete
// handler of MainTable, whichever of the two runs.
void TF_ParametrosVenda::btnExcluiClick(QObject*)
{
    recusaSemPermissao(NO_Delete, QStringLiteral("excluir"));
    // Deleting shows no window: the frame's delete serves until the module has an editor.
    auto editor = CriaEditor(this);
    if (!editor)
        editor = std::make_unique<TCF_DetailGridXE>(this);
    executaNoEditor(std::move(editor), [this](TCF_DetailGridXE& e) { e.ExcluiRegistro(MainTable, true, 0); });
}

// btnLocaliza closes and opens the dataset again and again, so the field settings are applied
// here, at each opening, and not once in the constructor.
void TF_ParametrosVenda::MainTableAfterOpen(data::DataSet& DataSet)
{
    TCF_EntryGridXE::MainTableAfterOpen(DataSet);
    parametros::prepareMainTableFields(DataSet);
}

void TF_ParametrosVenda::MainTableAfterInsert(data::DataSet& DataSet)
{
    parametros::applyNewRecordDefaults(DataSet);
}

void TF_ParametrosVenda::MainTableBeforePost(data::DataSet& DataSet)
{
    // The open editor, or a stand-in reading from the database when the row is posted without it.
    auto* editor = dynamic_cast<parametros::EditorDoRegistro*>(F_ParametrosVendaDetalhe.data());
    parametros::EditorSemJanela semJanela(DataSet);
    parametros::ContextoGravacao contexto{DataSet, editor ? *editor : semJanela, *this};
    parametros::ValidaGravacaoParametros(contexto);
}

// The memo is preferred to the field because it holds what the user sees. The search covers all
// descendants of the editor, at any depth, and the first memo bound to the column decides.
QString TF_ParametrosVenda::TextoDadosAdicionaisDanfe() const
{
    if (F_ParametrosVendaDetalhe) {
        for (widgets::DBMemo* memo : F_ParametrosVendaDetalhe->findChildren<widgets::DBMemo*>())
            if (memo->dataField() == kDadosAdicionaisDanfe)
                return memo->toPlainText();
    }
    return MainTable->fieldByName(kDadosAdicionaisDanfe).asString();
}

// The steps depend on their order: long text, the frame's handler, the cached row,
// RetiraClientesSafeTrace, then the change log. If one of them throws, commitUpdates is not
// reached and the row stays in the log as still to be applied.
void TF_ParametrosVenda::MainTableAfterPost(data::DataSet& DataSet)
{
    // The long text is written directly (for a new company this finds no row yet: the apply
    // below inserts it with its text). It is stored with the rest of the save, at its commit:
    // nothing of a save is committed before the save has finished.
    auto query = std::make_unique<data::Query>(&module::DBXConnection(), std::source_location::current());
    query->sql().setLines({QStringLiteral("begin   "),
                           QStringLiteral("  UPDATE ZEBLO_VEN.PARAMETROS                          "),
                           QStringLiteral("  SET DADOS_ADICIONAIS_DANFE = :DADOS_ADICIONAIS_DANFE "),
                           QStringLiteral("  WHERE  CODIGO_EMPRESA = :CODIGO_EMPRESA        ;     "),
                           QStringLiteral("end ;                                                  ")});
    query->paramByName(kDadosAdicionaisDanfe).setAsString(TextoDadosAdicionaisDanfe());
    // The key is read from MainTable while it is still on the posted row.
    query->paramByName(kCodigoEmpresa).setValue(MainTable->fieldByName(kCodigoEmpresa).value());
    query->execSQL();
    query.reset();

    TCF_EntryGridXE::MainTableAfterPost(DataSet);
    MainTable->applyUpdates();
    parametros::RetiraClientesSafeTrace(*MainTable);
    // What is stored leaves the change log: the editor's save applies the log again after the
    // post, and a new company must not be inserted twice.
    MainTable->commitUpdates();
}

void TF_ParametrosVenda::Q_ObservacaoBloqueioDevolucaoBeforeOpen(data::DataSet&)
{
    Q_ObservacaoBloqueioDevolucao.paramByName(kCodigoEmpresa).setAsFloat(MainTable->fieldByName(kCodigoEmpresa).asFloat());
}

// The filter is in the SQL, so one matching row is enough for true. An empty table, a null or
// another method gives no row and therefore false. The query runs at each call; nothing is
// remembered.
bool TF_ParametrosVenda::Fn_CalculoFaturamentoMetodoM()
{
    auto query = std::make_unique<data::Query>(&module::DBXConnection(), std::source_location::current());
    query->sql().setLines({QStringLiteral("select calculo_faturamento               "),
                           QStringLiteral("  from zeblo.config_zeblo t              "),
                           QStringLiteral("  where calculo_faturamento = 'METODO_M' ")});
    query->open();
    return !query->isEmpty();
}

// Converts by way of text, so values of different types take the same path. A value that cannot be
// given as text raises data::Error and counts as 0, and 0 is also the fallback passed on for text
// that is not a number; a result of 0 therefore does not tell a stored zero from a missing value.
double TF_ParametrosVenda::VarParaNumero(const data::Value& valor)
{
    QString texto;
    try {
        texto = valor.toText();
    } catch (const data::Error&) {
        return 0;
    }
    return module::TextoParaNumero(texto, 0);
}
