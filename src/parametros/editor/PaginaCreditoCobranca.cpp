/*
 * Builds and runs the credit and collection tab. Controls come from declaration tables and bind
 * either to the editor's row or to child lists held here as cached queries. constroi() creates the
 * controls first, then lookups and rules, which find them by name. Step 8 of carrega() points the
 * lists at the row's company, and step 8 of grava() posts those still being edited; otherwise a
 * posted list row is handed over at once by its afterPost. The level list drives its user list
 * through dataset events. Switch rules set control states, from clicks, from changes in the row
 * and from mostra().
 */
#include "parametros/editor/PaginaCreditoCobranca.h"

#include "data/DataSource.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "framework/TCF_Global_FormXE.h"
#include "module/Helpers.h"
#include "parametros/GravacaoParametros.h"
#include "parametros/JobsParametros.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheParticipaCreditoCobranca.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheReprocessarMaiorAcumulo.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheReprocessarMaiorExposicao.h"
#include "parametros/editor/PageDecls.h"
#include "parametros/editor/PaginaCreditoCobrancaDecls.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"
#include "widgets/FieldText.h"
#include "widgets/Messages.h"
#include "widgets/Pages.h"

#include <QLabel>

namespace parametros::editor {

namespace {

using widgets::ControlDecl;
using widgets::ControlKind;

const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");
const QString kIdAlcadaUsuario = QStringLiteral("ID_ALCADA_LIMITE_CREDITO_USUAR");
const QString kIdPermissao = QStringLiteral("ID_PERMISSAO_CREDITO");
const QString kFormatoValor = QStringLiteral("##,###,##0.00");

// Search operators, numbered from 1 as the search dialog counts them.
constexpr int kIniciado = 1;
// Used by the search for collection users; the other two searches in these methods start with
// kIniciado.
constexpr int kFinalizado = 2;

using namespace decl;
using namespace credito;

// The six execution hours: the edit and the number column it writes.
struct HoraExecucao {
    // Object name of the edit, by which edtHoraExit() recognizes its sender.
    const char* edit;
    // Column that holds the hour as text, as the edit shows it.
    const char* texto;
    // Column that holds the same hour as a fraction of a day, so 06:00 is 0.25.
    const char* numero;
};
// ligaRegras() binds the events from this table and edtHoraExit() looks its sender up in it. An
// hour edit without a row here would get neither the handler nor its number column.
const HoraExecucao kHoras[] = {
    {"edtHoraPontualidade", "DESC_HR_EXECUCAO_PONTUALIDADE", "HR_EXECUCAO_JOB_PONTUALIDADE"},
    {"edtHoraInadimplencia", "DESC_HR_EXECUCAO_INADIMPLE", "HORA_BLOQUEIO_INADIMPLENCIA"},
    {"edtHoraInatividade", "DESC_HR_EXECUCAO_INATIVIDADE", "HORA_BLOQUEIO_INATIVIDADE"},
    {"edtHrExec", "DESC_HR_EXECUCAO_MAC", "HR_EXECUCAO_MAIOR_ACUMULO"},
    {"edtHrExecMEC", "DESC_HR_EXECUCAO_MEC", "HR_EXECUCAO_MAIOR_EXPOSICAO"},
    {"edtHoraLembreteTitulo", "DESC_HORA_NOTIF_LEMBRETE_TIT", "HORA_NOTIFICACAO_LEMBRETE_TIT"},
};

// The controls governed by "Ativar Controle de Análise de Crédito".
const char* const kControlesAnalise[] = {
    "btnAdicionaAnaliseCredito",         "btnExcluiAnaliseCredito",      "gridAnaliseCredito",
    "RG_AlcadaParaAprovacao",            "RG_DesbloqueioManualInadimplentes", "RG_DesbloqueioManualInativos",
    "Grid_Alcadas",                      "Grid_UsuarioAutorizados",      "SpB_CopiarRegrasAnaliseCredito",
};

// Text made of blanks counts as missing, which a null test alone would let through.
bool emBranco(const data::Field& f)
{
    return f.isNull() || f.asString().trimmed().isEmpty();
}

// A dataset counts as empty when it is closed.
bool vazio(const data::DataSet& ds)
{
    // A set without stored rows but with one being typed is not empty; the delete commands rely on
    // this to reach and cancel such a row.
    return !ds.active() || (ds.isEmpty() && !ds.editing());
}

// Posts the pending change and goes back to edit state, so the user can go on typing after the
// copy command has stored the rules. A list that is only being browsed stays as it is.
void postaEContinua(data::DataSet& ds)
{
    if (ds.editing()) {
        ds.post();
        ds.edit();
    }
}

void postaEAplica(data::DataSet& ds)
{
    // Leaves untouched a list with nothing pending, including a closed one.
    if (!ds.editing())
        return;
    // Post comes first: it runs the list's beforePost checks and puts the row into the cached
    // updates that the next call sends.
    ds.post();
    gravaListaAgora(ds);
}

} // namespace

// The queries share the module's connection. conexoes_ is a plain QObject whose lifetime bounds
// the row followers made in ligaRegras(), so deleting it ends them together.
PaginaCreditoCobranca::PaginaCreditoCobranca(TF_ParametrosVendaDetalhe& e)
    : EditorPage(e, QStringLiteral("tsCreditoCobranca")), Q_AnaliseCredito(&module::DBXConnection()),
      Qr_Alcada_Limite_Credito(&module::DBXConnection()), Qr_Alcada_Limite_Credito_Usuario(&module::DBXConnection()),
      QParametroUsuarioCobranca(&module::DBXConnection()), conexoes_(std::make_unique<QObject>())
{
    // The lists must exist before constroi(), because the grids are declared with their data
    // sources.
    criaListas();
}

// Takes down in order: row followers, data sources, dataset events, control events. Whatever is
// bound to this object elsewhere in the class needs its counterpart here, since controls may still
// fire after it is gone.
PaginaCreditoCobranca::~PaginaCreditoCobranca()
{
    // The controls outlive the page for a moment (the window deletes them later).
    conexoes_.reset();
    // The data sources were created with the editor as owner and so can outlive the queries, which
    // are members of this page. They are pointed at nothing before the queries go.
    for (data::DataSource* ds : {DS_AnaliseCredito, DS_Alcada_Limite_Credito, DS_Alcada_Limite_Credito_Usuario,
                                 DS_ParametroUsuarioCobranca})
        ds->setDataSet(nullptr);
    // These two handlers close and reopen the other lists, so they are emptied before the members
    // are destroyed one after another.
    Qr_Alcada_Limite_Credito.afterClose = nullptr;
    Qr_Alcada_Limite_Credito.afterScroll = nullptr;
    if (pgCreditoCobranca)
        pgCreditoCobranca->OnChange = nullptr;
    // The handlers this page bound to its controls go with it.
    QWidget* aba = aba_;
    // Without a tab there are no controls to unbind.
    if (!aba)
        return;
    // The search covers QObjects and not just widgets, so menu items are found along with the
    // controls.
    for (QObject* o : aba->findChildren<QObject*>()) {
        if (auto* b = qobject_cast<widgets::SpeedButton*>(o)) {
            b->OnClick = nullptr;
        } else if (auto* c = qobject_cast<widgets::DBCheckBox*>(o)) {
            c->OnClick = nullptr;
        } else if (auto* r = qobject_cast<widgets::DBRadioGroup*>(o)) {
            r->OnClick = nullptr;
        } else if (auto* e = qobject_cast<widgets::DBEdit*>(o)) {
            e->OnEnter = nullptr;
            e->OnExit = nullptr;
        } else if (auto* m = qobject_cast<widgets::MenuItem*>(o)) {
            m->OnClick = nullptr;
        } else if (auto* g = qobject_cast<widgets::DBGrid*>(o)) {
            for (int i = 0; i < g->columnCount(); ++i) {
                // The four column events that constroiAnaliseCredito() assigns; a fifth one
                // assigned there has to be cleared here as well.
                g->column(i)->OnButtonClick = nullptr;
                g->column(i)->OnValidate = nullptr;
                g->column(i)->OnEditValueChanged = nullptr;
                g->column(i)->OnCloseUp = nullptr;
            }
        }
    }
}

// The routine proposed when the row has none, both on a click on the blocking switch and on
// entering the routine's edit.
QString PaginaCreditoCobranca::rotinaPadrao()
{
    return QStringLiteral("ZEBLO_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA");
}

data::Value PaginaCreditoCobranca::empresa() const
{
    // Read from the row at each call, so lists and searches follow the company now shown.
    return row().fieldByName(kCodigoEmpresa).value();
}

bool PaginaCreditoCobranca::registroEditando() const
{
    // True for Edit alone. A record being inserted gives false, so posting a list row does not
    // save an unfinished new record.
    return editor.MainTable && editor.MainTable->state() == data::DataSetState::Edit;
}

// Saves the editor's row and puts it back into edit, so the user's session goes on. The level and
// user lists call it from beforePost, which stores the row ahead of the list row.
void PaginaCreditoCobranca::gravaRegistroAlterado()
{
    if (!registroEditando())
        return;
    editor.Grava();
    editor.Altera();
}

// ---------------------------------------------------------------- the child lists

void PaginaCreditoCobranca::criaListas()
{
    Q_AnaliseCredito.name = QStringLiteral("Q_AnaliseCredito");
    // The parameter is filled by carrega() each time a company is loaded.
    Q_AnaliseCredito.sql().setLines({QStringLiteral("SELECT ac.*"), QStringLiteral("FROM"),
                                     QStringLiteral("  zeblo_ven.permissao_analise_credito AC"), QStringLiteral("WHERE"),
                                     QStringLiteral("  ac.codigo_empresa = :codigo_empresa")});
    Q_AnaliseCredito.setCachedUpdates(true);
    Q_AnaliseCredito.setUpdateTableName(QStringLiteral("ZEBLO_VEN.PERMISSAO_ANALISE_CREDITO"));
    Q_AnaliseCredito.afterOpen = [](data::DataSet& ds) { TCF_Global_FormXE::SetFlagKey(&ds, {kIdPermissao}); };
    // EvAtribuirValoresIniciaisNewRecord
    Q_AnaliseCredito.onNewRecord = [this](data::DataSet& ds) {
        // The ID is drawn when the row starts, not when it is stored, so the row has its key from
        // the beginning. The two zeros match the unticked value of the grid's check columns.
        ds.fieldByName(kIdPermissao).setValue(data::Value(module::ProximoSequencial(s("ZEBLO_VEN.SQ_PERMISSAO_ANALISE_CREDITO"))));
        ds.fieldByName(kCodigoEmpresa).setValue(empresa());
        ds.fieldByName(QStringLiteral("SOLICITAR_CREDITO")).setValue(data::Value(0));
        ds.fieldByName(QStringLiteral("APROVAR_CREDITO")).setValue(data::Value(0));
    };
    // Q_AnaliseCreditoAfterPost
    Q_AnaliseCredito.afterPost = [](data::DataSet& ds) { gravaListaAgora(ds); };
    DS_AnaliseCredito = new data::DataSource(&Q_AnaliseCredito, &editor);
    DS_AnaliseCredito->setObjectName(QStringLiteral("DS_AnaliseCredito"));

    Qr_Alcada_Limite_Credito.name = QStringLiteral("Qr_Alcada_Limite_Credito");
    // There is no company in this query: the levels are common to all companies. Sorting by
    // initial value shows the ranges from the lowest up.
    Qr_Alcada_Limite_Credito.sql().setLines(
        {QStringLiteral("select id_alcada_limite_credito"), QStringLiteral("  ,    valor_inicial"),
         QStringLiteral("  ,    valor_final"), QStringLiteral("  from zeblo_ven.alcada_limite_credito"),
         QStringLiteral("  order by valor_inicial asc")});
    Qr_Alcada_Limite_Credito.setCachedUpdates(true);
    Qr_Alcada_Limite_Credito.setUpdateTableName(QStringLiteral("ZEBLO_VEN.ALCADA_LIMITE_CREDITO"));
    // Qr_Alcada_Limite_CreditoAfterOpen
    Qr_Alcada_Limite_Credito.afterOpen = [this](data::DataSet& ds) {
        TCF_Global_FormXE::SetFlagKey(&ds, {kIdAlcada});
        ds.fieldByName(kValorInicial).setDisplayFormat(kFormatoValor);
        ds.fieldByName(kValorFinal).setDisplayFormat(kFormatoValor);
        // The operation list is refilled at each opening of the levels. It ends with two rows, A
        // and V, the same codes that the operation column's pick list stores.
        QR_TipoOperacao.close();
        QR_TipoOperacao.open();
        QR_TipoOperacao.append();
        QR_TipoOperacao.fieldByName(QStringLiteral("CODIGO")).setAsString(QStringLiteral("A"));
        QR_TipoOperacao.fieldByName(QStringLiteral("DESCRICAO")).setAsString(s("Aprovação"));
        QR_TipoOperacao.post();
        QR_TipoOperacao.append();
        QR_TipoOperacao.fieldByName(QStringLiteral("CODIGO")).setAsString(QStringLiteral("V"));
        QR_TipoOperacao.fieldByName(QStringLiteral("DESCRICAO")).setAsString(s("Visto"));
        QR_TipoOperacao.post();
    };
    // Qr_Alcada_Limite_CreditoAfterClose
    Qr_Alcada_Limite_Credito.afterClose = [this](data::DataSet&) {
        // Users are shown for one level; with the levels closed there is none to show them for.
        Qr_Alcada_Limite_Credito_Usuario.close();
        QR_TipoOperacao.close();
    };
    // Qr_Alcada_Limite_CreditoAfterScroll: the users follow the current level.
    Qr_Alcada_Limite_Credito.afterScroll = [this](data::DataSet& ds) {
        // While the controls are disabled the cursor may run over many rows, and each would cost a
        // query for its users.
        if (ds.controlsDisabled())
            return;
        // Closing and opening again makes beforeOpen read the ID of the level that is now current.
        Qr_Alcada_Limite_Credito_Usuario.close();
        Qr_Alcada_Limite_Credito_Usuario.open();
    };
    // Qr_Alcada_Limite_CreditoAfterInsert
    Qr_Alcada_Limite_Credito.afterInsert = [](data::DataSet& ds) {
        // The new level has its ID before it is posted, so ValidaFaixaAlcada() can compare it with
        // the stored ones.
        ds.fieldByName(kIdAlcada).setValue(data::Value(module::ProximoSequencial(s("ZEBLO_VEN.SQ_ALCADA_LIMITE_CREDITO"))));
    };
    // Qr_Alcada_Limite_CreditoBeforePost
    Qr_Alcada_Limite_Credito.beforePost = [this](data::DataSet& ds) {
        const data::Field& inicial = ds.fieldByName(kValorInicial);
        const data::Field& final = ds.fieldByName(kValorFinal);
        // The checks go from cheap to costly: both ends filled in, then their order, then the
        // query for overlapping ranges. The messages quote the values as the grid displays them.
        if (emBranco(inicial))
            recusa(s("Atenção! É obrigatório informar o Valor Inicial da Alçada."), widgets::MsgType::Warning);
        if (emBranco(final))
            recusa(s("Atenção! É obrigatório informar o Valor Final da Alçada."), widgets::MsgType::Warning);
        // Equal ends pass, so a level may cover a single value: 1000 to 1000 is accepted, 1000 to
        // 999 is not.
        if (inicial.value().toDouble() > final.value().toDouble())
            recusa(s("Atenção! O Valor Final [ ") + final.displayText() + s(" ] não pode ser Menor que Valor Inicial [ ") +
                       inicial.displayText() + s(" ]."),
                   widgets::MsgType::Warning);
        // The overlap check needs both ends present and in order, so it follows the tests above.
        // The editor's row is saved after it, once the level itself has been checked.
        ValidaFaixaAlcada(ds);
        gravaRegistroAlterado();
    };
    // Qr_Alcada_Limite_CreditoAfterPost
    Qr_Alcada_Limite_Credito.afterPost = [](data::DataSet& ds) { gravaListaAgora(ds); };
    DS_Alcada_Limite_Credito = new data::DataSource(&Qr_Alcada_Limite_Credito, &editor);
    DS_Alcada_Limite_Credito->setObjectName(QStringLiteral("DS_Alcada_Limite_Credito"));

    Qr_Alcada_Limite_Credito_Usuario.name = QStringLiteral("Qr_Alcada_Limite_Credito_Usuario");
    // Filtered by the level's ID, which beforeOpen supplies; opening the query needs no
    // preparation by the caller.
    Qr_Alcada_Limite_Credito_Usuario.sql().setLines(
        {QStringLiteral("select id_alcada_limite_credito_usuar"), QStringLiteral("  ,    id_alcada_limite_credito"),
         QStringLiteral("  ,    usuario"), QStringLiteral("  ,    operacao"),
         QStringLiteral("  from zeblo_ven.alcada_limite_credito_usuario"),
         QStringLiteral(" where id_alcada_limite_credito = :id_alcada_limite_credito"), QStringLiteral("  order by usuario asc")});
    Qr_Alcada_Limite_Credito_Usuario.setCachedUpdates(true);
    Qr_Alcada_Limite_Credito_Usuario.setUpdateTableName(QStringLiteral("ZEBLO_VEN.ALCADA_LIMITE_CREDITO_USUARIO"));
    // Qr_Alcada_Limite_Credito_UsuarioBeforeOpen
    Qr_Alcada_Limite_Credito_Usuario.beforeOpen = [this](data::DataSet&) {
        // A level being typed into an empty list counts as current too.
        const bool nivel = Qr_Alcada_Limite_Credito.active() &&
                           (!Qr_Alcada_Limite_Credito.isEmpty() || Qr_Alcada_Limite_Credito.editing());
        // With no level the parameter is null. In SQL a comparison with null is not true, so the
        // list opens without rows instead of failing.
        Qr_Alcada_Limite_Credito_Usuario.paramByName(kIdAlcada)
            .setValue(nivel ? Qr_Alcada_Limite_Credito.fieldByName(kIdAlcada).value() : data::Value());
    };
    Qr_Alcada_Limite_Credito_Usuario.afterOpen = [](data::DataSet& ds) {
        TCF_Global_FormXE::SetFlagKey(&ds, {kIdAlcadaUsuario});
    };
    // Qr_Alcada_Limite_Credito_UsuarioBeforeInsert: a level being added is stored first.
    Qr_Alcada_Limite_Credito_Usuario.beforeInsert = [this](data::DataSet&) {
        if (Qr_Alcada_Limite_Credito.state() == data::DataSetState::Insert)
            Qr_Alcada_Limite_Credito.post();
    };
    // Qr_Alcada_Limite_Credito_UsuarioAfterInsert
    Qr_Alcada_Limite_Credito_Usuario.afterInsert = [this](data::DataSet& ds) {
        // A new user row starts complete except for the name: own ID, approval as its operation
        // and the current level as its parent.
        ds.fieldByName(kIdAlcadaUsuario)
            .setValue(data::Value(module::ProximoSequencial(s("ZEBLO_VEN.SQ_ALCADA_LIMITE_CREDITO_USUAR"))));
        ds.fieldByName(kOperacao).setAsString(QStringLiteral("A"));
        ds.fieldByName(kIdAlcada).setValue(Qr_Alcada_Limite_Credito.fieldByName(kIdAlcada).value());
        // A fresh row clears the refusal left by the one before, or
        // View_UsuarioAutorizadosUSUARIOPropertiesValidate() would skip it.
        vUsuarioAlcadaRejeitado = QStringLiteral("N");
    };
    // Qr_Alcada_Limite_Credito_UsuarioBeforePost
    Qr_Alcada_Limite_Credito_Usuario.beforePost = [this](data::DataSet& ds) {
        // Runs for rows posted from the grid and from the search alike, so the user is checked
        // here even if the cell's validation has not run.
        if (emBranco(ds.fieldByName(kUsuario)))
            recusa(s("Atenção! É obrigatório informar o Usuário."), widgets::MsgType::Warning);
        if (emBranco(ds.fieldByName(kOperacao)))
            recusa(s("Atenção! É obrigatório informar a Operação."), widgets::MsgType::Warning);
        ValidaUsuarioAlcada(ds.fieldByName(kUsuario).asString());
        gravaRegistroAlterado();
    };
    // Qr_Alcada_Limite_Credito_UsuarioAfterPost
    Qr_Alcada_Limite_Credito_Usuario.afterPost = [this](data::DataSet& ds) {
        gravaListaAgora(ds);
        // The row was accepted, so the next typed name is checked again.
        vUsuarioAlcadaRejeitado = QStringLiteral("N");
    };
    DS_Alcada_Limite_Credito_Usuario = new data::DataSource(&Qr_Alcada_Limite_Credito_Usuario, &editor);
    DS_Alcada_Limite_Credito_Usuario->setObjectName(QStringLiteral("DS_Alcada_Limite_Credito_Usuario"));

    QR_TipoOperacao.name = QStringLiteral("QR_TipoOperacao");
    // Held in memory with no SQL of its own; its rows come from the levels' afterOpen.
    QR_TipoOperacao.addField(QStringLiteral("CODIGO"), data::FieldType::Text, 2);
    QR_TipoOperacao.addField(QStringLiteral("DESCRICAO"), data::FieldType::Text, 55);

    QParametroUsuarioCobranca.name = QStringLiteral("QParametroUsuarioCobranca");
    QParametroUsuarioCobranca.sql().setLines({QStringLiteral("SELECT *"),
                                              QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS_USUARIO_COBRANCA"),
                                              QStringLiteral("WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    QParametroUsuarioCobranca.setCachedUpdates(true);
    QParametroUsuarioCobranca.setUpdateTableName(QStringLiteral("ZEBLO_VEN.PARAMETROS_USUARIO_COBRANCA"));
    QParametroUsuarioCobranca.afterOpen = [](data::DataSet& ds) {
        // The key is the pair of company and user, so unlike the other lists this one draws no ID
        // from a sequence.
        TCF_Global_FormXE::SetFlagKey(&ds, {kCodigoEmpresa, kUsuario});
    };
    // QParametroUsuarioCobrancaAfterPost
    QParametroUsuarioCobranca.afterPost = [](data::DataSet& ds) { gravaListaAgora(ds); };
    // QParametroUsuarioCobrancaAfterDelete
    QParametroUsuarioCobranca.afterDelete = [this](data::DataSet& ds) {
        // The deletion is sent first, then the list is read back; in the other order the reopening
        // would read the row that is still stored.
        gravaListaAgora(ds);
        reabreUsuarioCobranca();
    };
    DS_ParametroUsuarioCobranca = new data::DataSource(&QParametroUsuarioCobranca, &editor);
    DS_ParametroUsuarioCobranca->setObjectName(QStringLiteral("DS_ParametroUsuarioCobranca"));
}

void PaginaCreditoCobranca::reabreUsuarioCobranca()
{
    // The query is closed before its parameter changes, so the new company takes effect at the
    // opening.
    QParametroUsuarioCobranca.close();
    QParametroUsuarioCobranca.paramByName(kCodigoEmpresa).setValue(data::Value(empresa().toInt()));
    QParametroUsuarioCobranca.open();
}

void PaginaCreditoCobranca::reabreAlcadas()
{
    // Closing also closes the users, through afterClose.
    Qr_Alcada_Limite_Credito.close();
    // isHidden() asks whether the panel itself was hidden. isVisible() would also be false while
    // another page is in front, and the levels would then stay closed.
    if (!Pn_AlcadaParaAprovacao->isHidden())
        Qr_Alcada_Limite_Credito.open();
}

// ---------------------------------------------------------------- building

void PaginaCreditoCobranca::constroi()
{
    // Kept for the destructor, which searches this tab for the controls to unbind.
    aba_ = page(QStringLiteral("tsCreditoCobranca"));
    pgCreditoCobranca = editor.pageControl(QStringLiteral("pgCreditoCobranca"));
    constroiBloqueio();
    constroiMaiorAcumulo();
    constroiAnaliseCredito();
    constroiCobranca();
    constroiLembrete();
    // Lookups and rules come after the five builders because they look the controls up by name.
    // The rules come last, since they also set the first state of those controls.
    lookups_ = bindCodeLookups(&editor, codigos(), rowSource());
    ligaRegras();
}

void PaginaCreditoCobranca::constroiBloqueio()
{
    widgets::buildControls(page(QStringLiteral("tsBloqueioDesbloqueio")), paginaBloqueio(), rowSource());
    auto* rotina = control<widgets::DBEdit>(QStringLiteral("edtRotinaInadimplencia"));
    // Entering proposes the standard routine and leaving checks what is there, so the two handlers
    // belong together.
    rotina->OnEnter = [this](QObject* sender) { edtRotinaInadimplenciaEnter(sender); };
    rotina->OnExit = [this](QObject* sender) { edtRotinaInadimplenciaExit(sender); };
}

void PaginaCreditoCobranca::constroiMaiorAcumulo()
{
    widgets::buildControls(page(QStringLiteral("tsMaiorAcumulo")), paginaMaiorAcumulo(), rowSource());
    // Ties a button, found by name, to a method of this class. The pointer to the method is copied
    // into the handler, which runs long after this function has returned.
    const auto bind = [this](const char* name, void (PaginaCreditoCobranca::*handler)(QObject*)) {
        control<widgets::SpeedButton>(s(name))->OnClick = [this, handler](QObject* sender) { (this->*handler)(sender); };
    };
    // Both company buttons open the same dialog, whereas the two reprocessing buttons have a
    // dialog each.
    bind("btn_Empresas", &PaginaCreditoCobranca::btn_EmpresasClick);
    bind("btn_EmpresasMEC", &PaginaCreditoCobranca::btn_EmpresasClick);
    bind("btn_Reprocessar", &PaginaCreditoCobranca::btn_ReprocessarClick);
    bind("btn_ReprocessarMEC", &PaginaCreditoCobranca::btn_ReprocessarMECClick);
}

void PaginaCreditoCobranca::constroiAnaliseCredito()
{
    // The three data sources are passed in because the grids show child lists; the other controls
    // bind to the row given as the last argument.
    widgets::buildControls(page(QStringLiteral("tsAnaliseCredito")),
                           paginaAnaliseCredito(DS_AnaliseCredito, DS_Alcada_Limite_Credito, DS_Alcada_Limite_Credito_Usuario),
                           rowSource());
    Pn_AlcadaParaAprovacao = control(QStringLiteral("Pn_AlcadaParaAprovacao"));
    gridAnaliseCredito = control<widgets::DBGrid>(QStringLiteral("gridAnaliseCredito"));
    Grid_Alcadas = control<widgets::DBGrid>(QStringLiteral("Grid_Alcadas"));
    Grid_UsuarioAutorizados = control<widgets::DBGrid>(QStringLiteral("Grid_UsuarioAutorizados"));

    // The user is picked through the add button's search and not typed into the grid.
    gridAnaliseCredito->column(0)->setReadOnly(true);
    for (int i : {1, 2}) {
        widgets::DBGridColumn* c = gridAnaliseCredito->column(i);
        c->setWidth(70);
        // A tick is stored as 1 and its absence as 0, the value that a new row starts with.
        c->setCheckValues(QStringLiteral("1"), QStringLiteral("0"));
        // Ticking posts the permission, which stores it.
        c->OnEditValueChanged = [this](widgets::DBGridColumn&) {
            if (Q_AnaliseCredito.editing())
                Q_AnaliseCredito.post();
        };
    }
    // A band names its first and last column: the second one spans columns 1 and 2.
    gridAnaliseCredito->setBands({{s("Usuário"), 0, 0}, {s("Limite Crédito"), 1, 2}});
    Grid_Alcadas->setBands({{s("Alçada"), 0, 2}});
    Grid_UsuarioAutorizados->setBands({{s("Usuários Autorizados"), 0, 1}});
    // Down on the last level starts a new one (its ID from the sequence, as "Adiciona" does).
    Grid_Alcadas->setAllowAppend(true);
    // The ID comes from the sequence when the row is inserted, so it is shown but not typed.
    Grid_Alcadas->column(0)->setReadOnly(true);
    Grid_Alcadas->column(0)->setWidth(50);
    Grid_Alcadas->column(1)->setWidth(110);
    Grid_Alcadas->column(2)->setWidth(110);

    widgets::DBGridColumn* usuario = Grid_UsuarioAutorizados->column(0);
    // Typed names are raised to upper case, as View_UsuarioAutorizadosUSUARIOPropertiesValidate()
    // does once more with the text it receives.
    usuario->setUpperCase(true);
    usuario->setButtonStyle(widgets::DBGridColumn::ButtonStyle::Ellipsis);
    // Two ways to name a user: the button opens the search, and typing goes through OnValidate.
    // OnEditValueChanged sets the refusal flag back, so a corrected name is checked anew.
    usuario->OnButtonClick = [this](widgets::DBGridColumn&) { IncluiUsuarioAlcada(); };
    usuario->OnEditValueChanged = [this](widgets::DBGridColumn&) { View_UsuarioAutorizadosUSUARIOPropertiesEditValueChanged(); };
    usuario->OnValidate = [this](widgets::DBGridColumn&, QString& text, QString&, bool&) {
        View_UsuarioAutorizadosUSUARIOPropertiesValidate(text);
    };
    widgets::DBGridColumn* operacao = Grid_UsuarioAutorizados->column(1);
    // The cell shows the words and the column stores the codes; the two lists match by position,
    // "Aprovação" with A and "Visto" with V.
    operacao->setPickList({s("Aprovação"), s("Visto")}, {QStringLiteral("A"), QStringLiteral("V")});
    operacao->setWidth(100);
    operacao->OnCloseUp = [this](widgets::DBGridColumn&) { View_UsuarioAutorizadosOPERACAOPropertiesCloseUp(); };

    // The pop-up menus of the two grids; their shortcuts act only in their grid, not in a cell
    // being typed (where Enter still moves on).
    const auto menu = [](widgets::DBGrid* grid, const char* name) {
        // The grid is the menu's parent, so the menu is destroyed with it.
        auto* m = new widgets::PopupMenu(grid, s(name));
        return m;
    };
    widgets::PopupMenu* alcadas = menu(Grid_Alcadas, "PopupMenuAlcadas");
    widgets::MenuItem* item4 = alcadas->addItem(QStringLiteral("MenuItem4"), s("Ad&iciona"), QKeySequence(Qt::Key_Insert));
    widgets::MenuItem* item5 = alcadas->addItem(QStringLiteral("MenuItem5"), s("Modi&fica"), QKeySequence(Qt::Key_Return));
    widgets::MenuItem* item6 = alcadas->addItem(QStringLiteral("MenuItem6"), s("Excl&ui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    item4->OnClick = [this](QObject* sender) { MenuItem4Click(sender); };
    item5->OnClick = [this](QObject* sender) { MenuItem5Click(sender); };
    item6->OnClick = [this](QObject* sender) { MenuItem6Click(sender); };
    alcadas->attachTo(Grid_Alcadas);

    widgets::PopupMenu* usuarios = menu(Grid_UsuarioAutorizados, "PopupMenuUsuarios");
    widgets::MenuItem* item7 = usuarios->addItem(QStringLiteral("MenuItem7"), s("Ad&iciona"), QKeySequence(Qt::Key_Insert));
    widgets::MenuItem* item8 = usuarios->addItem(QStringLiteral("MenuItem8"), s("Modi&fica"), QKeySequence(Qt::Key_Return));
    widgets::MenuItem* item9 = usuarios->addItem(QStringLiteral("MenuItem9"), s("Excl&ui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    item8->setVisible(false);
    item7->OnClick = [this](QObject* sender) { MenuItem7Click(sender); };
    item9->OnClick = [this](QObject* sender) { MenuItem9Click(sender); };
    usuarios->attachTo(Grid_UsuarioAutorizados);
    for (widgets::PopupMenu* m : {alcadas, usuarios})
        for (QAction* a : m->actions())
            a->setShortcutContext(Qt::WidgetShortcut);

    // Clicking the choice shows or hides the levels at once, without waiting for the row to be
    // saved.
    control<widgets::DBRadioGroup>(QStringLiteral("RG_AlcadaParaAprovacao"))->OnClick = [this](QObject* sender) {
        RG_AlcadaParaAprovacaoClick(sender);
    };
    const auto bind = [this](const char* name, void (PaginaCreditoCobranca::*handler)(QObject*)) {
        control<widgets::SpeedButton>(s(name))->OnClick = [this, handler](QObject* sender) { (this->*handler)(sender); };
    };
    bind("SpB_CopiarRegrasAnaliseCredito", &PaginaCreditoCobranca::SpB_CopiarRegrasAnaliseCreditoClick);
    bind("btnAdicionaAnaliseCredito", &PaginaCreditoCobranca::btnAdicionaAnaliseCreditoClick);
    bind("btnExcluiAnaliseCredito", &PaginaCreditoCobranca::EvExcluirAnaliseCredityoClick);

    // Entering the analysis page is what loads the levels; carrega() leaves them closed.
    pgCreditoCobranca->OnChange = [this](QObject* sender) { EvAtivaAnaliseCreditoChange(sender); };
}

void PaginaCreditoCobranca::constroiCobranca()
{
    widgets::buildControls(page(QStringLiteral("tsAcompanhamentoCobranca")), paginaCobranca(DS_ParametroUsuarioCobranca),
                           rowSource());
    gridUsuarioCobranca = control<widgets::DBGrid>(QStringLiteral("gridUsuarioCobranca"));
    // The remove button acts on the current row, so the whole row is shown as selected.
    gridUsuarioCobranca->setSelectionBehavior(QAbstractItemView::SelectRows);
    control<widgets::SpeedButton>(QStringLiteral("btn_Add_Usuario"))->OnClick = [this](QObject* sender) {
        btn_Add_UsuarioClick(sender);
    };
    control<widgets::SpeedButton>(QStringLiteral("btn_Del_Usuario"))->OnClick = [this](QObject* sender) {
        btn_Del_UsuarioClick(sender);
    };
}

void PaginaCreditoCobranca::constroiLembrete()
{
    widgets::buildControls(page(QStringLiteral("tsLembreteVencimento")), paginaLembrete(), rowSource());
}

// Each switch's rule runs when the user clicks it and whenever the row's value changes under
// it (a company shown, a value loaded); the rules only set the states of controls.
void PaginaCreditoCobranca::ligaRegras()
{
    // A switch and the rule that follows from it. Some switches share a rule because its result
    // depends on both of them.
    struct Regra {
        const char* caixa;
        void (PaginaCreditoCobranca::*regra)(QObject*);
    };
    const Regra regras[] = {
        {"chkAtivarControlePontualidade", &PaginaCreditoCobranca::chkAtivarControlePontualidadeClick},
        {"chkAtivarBloqueioPorInadimplencia", &PaginaCreditoCobranca::chkAlteraSituacaoInadimplenciaClick},
        {"chkAlterarSituacaoInadimplencia", &PaginaCreditoCobranca::chkAlteraSituacaoInadimplenciaClick},
        {"chkAtivarBloqueioInatividade", &PaginaCreditoCobranca::chkAtivarBloqueioInatividadeClick},
        {"chkAlterarSituacaoInatividade", &PaginaCreditoCobranca::chkAlterarSituacaoInatividadeClick},
        {"chkDesbloqueioPorInadimplencia", &PaginaCreditoCobranca::chkDesbloqueioIndadimplenciaClick},
        {"chkAlterarSituacaoDesbloqueio", &PaginaCreditoCobranca::chkAlterarSituacaoDesbloqueioClick},
        {"dbChkBloqueioEmRede", &PaginaCreditoCobranca::DBCheckBox10Click},
        {"DBCheckBox10", &PaginaCreditoCobranca::DBCheckBox10Click},
        {"chkAtivarAcumuloMEC", &PaginaCreditoCobranca::chkAtivarAcumuloMECClick},
        {"chkAtivarControleAnaliseCredito", &PaginaCreditoCobranca::chkAtivarControleAnaliseClick},
        {"DBPermiteOutroExcluir", &PaginaCreditoCobranca::DBPermiteOutroExcluirClick},
        {"chkJob", &PaginaCreditoCobranca::chkJobClick},
    };
    // Binds each rule twice, to the click and to the switch's column in the row. The click handler
    // of chkAtivarBloqueioPorInadimplencia is replaced after the loop, so that assignment has to
    // stay below it.
    for (const Regra& r : regras) {
        widgets::DBCheckBox* caixa = check(r.caixa);
        // The pointer is copied out of the table, which ends with this function while the handlers
        // live on.
        const auto regra = r.regra;
        caixa->OnClick = [this, regra](QObject* sender) { (this->*regra)(sender); };
        // Bound to conexoes_, so the destructor can end the following before the controls are
        // gone.
        widgets::followField(rowSource(), caixa->dataField(), conexoes_.get(), [this, regra, caixa] { (this->*regra)(caixa); });
    }
    // The user's click on the overdue-blocking switch also proposes the routine.
    check("chkAtivarBloqueioPorInadimplencia")->OnClick = [this](QObject* sender) { chkAtivarBloqueioInadimplenciaClick(sender); };
    // Handled apart from the table because its rule takes no sender and does not fit the table's
    // type.
    widgets::DBCheckBox* acumulo = check("chkAtivarAcumulo");
    acumulo->OnClick = [this](QObject*) { validarBotaoMaiorAcumulo(); };
    widgets::followField(rowSource(), acumulo->dataField(), conexoes_.get(), [this] { validarBotaoMaiorAcumulo(); });

    for (const HoraExecucao& h : kHoras) {
        auto* hora = control<widgets::DBEdit>(s(h.edit));
        // One handler serves the six edits; it tells them apart by object name.
        hora->OnExit = [this](QObject* sender) { edtHoraExit(sender); };
        // The typed hour is not selected on entry.
        hora->OnEnter = [hora](QObject*) { hora->deselect(); };
    }
    // Gives the controls a consistent state before a row's value changes or a switch is clicked.
    aplicaRegras();
}

// Runs the rules without a sender, which they ignore or just pass on. The rules for changing the
// situation on inactivity and on unblocking are not listed, because the rules of their main
// switches call them at the end.
void PaginaCreditoCobranca::aplicaRegras()
{
    chkAtivarControlePontualidadeClick(nullptr);
    chkAlteraSituacaoInadimplenciaClick(nullptr);
    chkAtivarBloqueioInatividadeClick(nullptr);
    chkDesbloqueioIndadimplenciaClick(nullptr);
    DBCheckBox10Click(nullptr);
    validarBotaoMaiorAcumulo();
    chkAtivarAcumuloMECClick(nullptr);
    chkAtivarControleAnaliseClick(nullptr);
    DBPermiteOutroExcluirClick(nullptr);
    chkJobClick(nullptr);
}

widgets::DBCheckBox* PaginaCreditoCobranca::check(const char* name) const
{
    return control<widgets::DBCheckBox>(s(name));
}

void PaginaCreditoCobranca::enable(const char* name, bool enabled) const
{
    // A name without a control is passed over without an error, so a misspelt name shows up only
    // as a control that does not react.
    if (QWidget* w = control(s(name)))
        w->setEnabled(enabled);
}

// Besides the state it changes the background, so a blocked edit looks like part of the form and
// not like a field to type in.
void PaginaCreditoCobranca::enableWithColor(const char* name, bool enabled) const
{
    if (QWidget* w = control(s(name))) {
        w->setEnabled(enabled);
        widgets::setControlColor(w, enabled ? widgets::ControlColor::Window : widgets::ControlColor::ButtonFace);
    }
}

// ---------------------------------------------------------------- show, save, close

void PaginaCreditoCobranca::carrega(int passo)
{
    // Loading goes through numbered steps, and this page has work in one of them.
    if (passo != 8)
        return;
    // The company's lists; the levels load when their sub-page is entered.
    Q_AnaliseCredito.close();
    // Closed above, then given the company and opened, so the list does not keep the rows of the
    // company shown before.
    Q_AnaliseCredito.paramByName(QStringLiteral("codigo_empresa")).setValue(empresa());
    Q_AnaliseCredito.open();
    reabreUsuarioCobranca();
    // Closing the levels closes their users as well. EvAtivaAnaliseCreditoChange() opens them
    // again on entering the page.
    Qr_Alcada_Limite_Credito.close();
    vUsuarioAlcadaRejeitado = QStringLiteral("N");
}

void PaginaCreditoCobranca::mostra(int passo)
{
    switch (passo) {
    case 2:
    case 10:
    case 15:
    case 20:
    case 21:
    case 30:
        // The listed steps set the states anew from the switches as they stand; the other steps
        // change nothing here.
        aplicaRegras();
        break;
    default:
        break;
    }
}

bool PaginaCreditoCobranca::grava(int passo)
{
    if (passo == 8) {
        // Levels go before their users because a user row holds the level's ID. The collection
        // users are missing here because btn_Add_UsuarioClick() posts each one as it is chosen.
        postaEAplica(Q_AnaliseCredito);
        postaEAplica(Qr_Alcada_Limite_Credito);
        postaEAplica(Qr_Alcada_Limite_Credito_Usuario);
    }
    // The result does not report problems; a post that fails leaves this method by its exception.
    return true;
}

void PaginaCreditoCobranca::fecha()
{
    // A permission still being edited is posted before the close, and its afterPost passes it on;
    // closing alone would lose it.
    if (Q_AnaliseCredito.editing())
        Q_AnaliseCredito.post();
    Q_AnaliseCredito.close();
}

// ---------------------------------------------------------------- switches

void PaginaCreditoCobranca::chkAtivarControlePontualidadeClick(QObject*)
{
    // The hour can be typed only while the punctuality control is on.
    enableWithColor("edtHoraPontualidade", check("chkAtivarControlePontualidade")->isChecked());
}

// The click handler of the blocking switch: it fills in a missing routine and then applies the
// same rule that follows the row's value. Loading a row runs that rule alone, so showing a company
// does not alter its data.
void PaginaCreditoCobranca::chkAtivarBloqueioInadimplenciaClick(QObject* Sender)
{
    // Whichever way the switch went, an empty routine gets the suite's one.
    if (row().editing() && row().fieldByName(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA")).asString().trimmed().isEmpty())
        row().fieldByName(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA")).setAsString(rotinaPadrao());
    chkAlteraSituacaoInadimplenciaClick(Sender);
}

// The target situation takes a code only while both the blocking and its "Alterar para" are on.
void PaginaCreditoCobranca::chkAlteraSituacaoInadimplenciaClick(QObject*)
{
    // The inner switch is among the controls enabled here, so it cannot be changed while blocking
    // is off.
    const bool ativo = check("chkAtivarBloqueioPorInadimplencia")->isChecked();
    for (const char* name : {"dbChkBloqueioEmRede", "DBEdit103", "DBEdit101", "edtHoraInadimplencia",
                             "chkAlterarSituacaoInadimplencia", "chkExecutaBloqueioDiasUteis", "edtRotinaInadimplencia"})
        enable(name, ativo);
    // With blocking off and the inner switch still ticked, the code edit and its button stay
    // disabled; the tick keeps its value for when blocking returns.
    const bool situacao = ativo && check("chkAlterarSituacaoInadimplencia")->isChecked();
    enable("DBEdit3", situacao);
    enable("B_Situacao", situacao);
}

// Sets the controls that depend on the main switch, then calls the inner rule, whose result
// depends on it too.
void PaginaCreditoCobranca::chkAtivarBloqueioInatividadeClick(QObject* Sender)
{
    const bool ativo = check("chkAtivarBloqueioInatividade")->isChecked();
    for (const char* name : {"chkAlterarSituacaoInatividade", "edtHoraInatividade", "edtUltimaCompraRealizada",
                             "edtQtdDiasDesbloqueado"})
        enable(name, ativo);
    chkAlterarSituacaoInatividadeClick(Sender);
}

void PaginaCreditoCobranca::chkAlterarSituacaoInatividadeClick(QObject*)
{
    // Reads both switches itself, so it gives the right answer whether called by its own click or
    // by the rule above.
    const bool situacao = check("chkAtivarBloqueioInatividade")->isChecked() &&
                          check("chkAlterarSituacaoInatividade")->isChecked();
    enable("DBEdit56", situacao);
    enable("btnSituacaoInativo", situacao);
}

// DBCheckBox10 is enabled here, while its own rule decides whether the check on overdue titles is
// shown. The two rules do not touch the same property.
void PaginaCreditoCobranca::chkDesbloqueioIndadimplenciaClick(QObject* Sender)
{
    const bool ativo = check("chkDesbloqueioPorInadimplencia")->isChecked();
    for (const char* name : {"DBCheckBox10", "DBEdit7", "chkAlterarSituacaoDesbloqueio"})
        enable(name, ativo);
    chkAlterarSituacaoDesbloqueioClick(Sender);
}

void PaginaCreditoCobranca::chkAlterarSituacaoDesbloqueioClick(QObject*)
{
    // Needs unblocking and its inner switch together; one of them alone leaves the code and its
    // button disabled.
    const bool situacao = check("chkDesbloqueioPorInadimplencia")->isChecked() &&
                          check("chkAlterarSituacaoDesbloqueio")->isChecked();
    enable("DBEdit8", situacao);
    enable("SpeedButton2", situacao);
}

void PaginaCreditoCobranca::DBCheckBox10Click(QObject*)
{
    // The dependent check box is hidden, not greyed, when DBCheckBox10 is off.
    check("DBChkValidarExistenciaTitulosVencidos")->setVisible(check("DBCheckBox10")->isChecked());
}

void PaginaCreditoCobranca::validarBotaoMaiorAcumulo()
{
    // Ties the company choice, the reprocessing and the hour of the greatest accumulation to its
    // switch.
    const bool ativo = check("chkAtivarAcumulo")->isChecked();
    for (const char* name : {"btn_Empresas", "btn_Reprocessar", "edtHrExec"})
        enable(name, ativo);
}

void PaginaCreditoCobranca::chkAtivarAcumuloMECClick(QObject*)
{
    // The same rule as validarBotaoMaiorAcumulo(), for the greatest exposure and its own three
    // controls.
    const bool ativo = check("chkAtivarAcumuloMEC")->isChecked();
    for (const char* name : {"btn_EmpresasMEC", "btn_ReprocessarMEC", "edtHrExecMEC"})
        enable(name, ativo);
}

void PaginaCreditoCobranca::chkAtivarControleAnaliseClick(QObject*)
{
    // Buttons, grids and radio groups of the analysis change state together, driven by the table
    // kControlesAnalise. A new control governed by this switch goes into that table.
    const bool ativo = check("chkAtivarControleAnaliseCredito")->isChecked();
    for (const char* name : kControlesAnalise)
        enable(name, ativo);
}

void PaginaCreditoCobranca::DBPermiteOutroExcluirClick(QObject*)
{
    // Only the two buttons follow the switch; the grid of users stays readable when it is off.
    const bool ativo = check("DBPermiteOutroExcluir")->isChecked();
    enable("btn_Add_Usuario", ativo);
    enable("btn_Del_Usuario", ativo);
}

// The hour and the automatic text of the reminder change colour along with their state; the button
// of the text changes its state alone.
void PaginaCreditoCobranca::chkJobClick(QObject*)
{
    const bool ativo = check("chkJob")->isChecked();
    enableWithColor("edtHoraLembreteTitulo", ativo);
    enableWithColor("edtAutoTextoLembrete", ativo);
    enable("btnAutoTextoLembrete", ativo);
}

// ---------------------------------------------------------------- routine and hours

void PaginaCreditoCobranca::edtRotinaInadimplenciaEnter(QObject*)
{
    data::Field& rotina = row().fieldByName(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA"));
    // A row that is only being viewed is not written to, and a routine already there is kept.
    if (row().editing() && rotina.asString().trimmed().isEmpty())
        rotina.setAsString(rotinaPadrao());
}

// The routine becomes code the job runs: only a schema-qualified routine name is taken.
void PaginaCreditoCobranca::edtRotinaInadimplenciaExit(QObject*)
{
    // The value is taken from the row and not from the edit's text. An empty routine is let
    // through without a check.
    const QString rotina = row().fieldByName(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA")).asString().trimmed();
    if (!rotina.isEmpty())
        VerificaRotinaInadimplencia(rotina);
}

// Brings an hour edit, its text column and its number column into line when the user leaves it.
// For 06:30 the steps are 390 minutes, the text of that hour, and 390 / 1440, about 0.2708, for
// the number column.
void PaginaCreditoCobranca::edtHoraExit(QObject* Sender)
{
    auto* hora = qobject_cast<widgets::DBEdit*>(Sender);
    // Outside editing nothing is written, so tabbing through a viewed record leaves it unchanged.
    if (!hora || !row().editing())
        return;
    const HoraExecucao* h = nullptr;
    // The table gives the two columns that belong to this edit.
    for (const HoraExecucao& candidata : kHoras)
        if (hora->objectName() == s(candidata.edit))
            h = &candidata;
    if (!h)
        return;
    // The edit took the hour by the rule of typed times (an impossible one never gets here);
    // blanks count as zeros: an hour left empty is 00:00.
    const std::optional<int> minutos = widgets::typedTimeOfDay(hora->valueText(), widgets::captionOf(hora));
    const QString texto = widgets::timeOfDayText(minutos.value_or(0));
    data::Field& campoTexto = row().fieldByName(s(h->texto));
    // Written only when it differs, so passing through the field does not mark the row as changed.
    if (campoTexto.asString() != texto)
        campoTexto.setAsString(texto);
    // Shows the text as stored, replacing what was typed, even when the column needed no write.
    hora->reload();
    const double fracao = widgets::fractionOfDay(minutos.value_or(0));
    data::Field& numero = row().fieldByName(s(h->numero));
    // Null is tested by itself: midnight has the fraction 0, and a null column read as a number
    // could pass for it and stay unwritten.
    if (numero.isNull() || numero.value().toDouble() != fracao)
        numero.setAsFloat(fracao);
}

// ---------------------------------------------------------------- sub-dialogs

void PaginaCreditoCobranca::btn_EmpresasClick(QObject*)
{
    // The dialog lives on the stack and is destroyed when the method returns. Its query is opened
    // before it is shown, so the companies are there from the start.
    TF_ParametrosVendaDetalheParticipaCreditoCobranca dialogo(&editor);
    dialogo.Q_EmpresaFilial.open();
    dialogo.ShowModal();
}

void PaginaCreditoCobranca::btn_ReprocessarClick(QObject*)
{
    TF_ParametrosVendaDetalheReprocessarMaiorAcumulo dialogo(&editor);
    dialogo.ShowModal();
}

void PaginaCreditoCobranca::btn_ReprocessarMECClick(QObject*)
{
    TF_ParametrosVendaDetalheReprocessarMaiorExposicao dialogo(&editor);
    dialogo.ShowModal();
}

// ---------------------------------------------------------------- "Análise Crédito"

void PaginaCreditoCobranca::EvAtivaAnaliseCreditoChange(QObject*)
{
    // The event comes for each change of sub-page. Only the analysis page loads levels, and with
    // the row closed there is no flag to read.
    if (pgCreditoCobranca->activePage() != page(QStringLiteral("tsAnaliseCredito")) || !row().active())
        return;
    // Uses the stored flag, whereas the radio group's click passes on the option just chosen.
    HabilitaAlcadaAprovacao(static_cast<int>(row().fieldByName(QStringLiteral("ALCADA_APROVAR_AVFINANCEIRA")).asInteger()));
    chkAtivarControleAnaliseClick(nullptr);
}

void PaginaCreditoCobranca::RG_AlcadaParaAprovacaoClick(QObject*)
{
    // The first option stands for levels in use and gives 1; another index gives 0.
    HabilitaAlcadaAprovacao(control<widgets::DBRadioGroup>(QStringLiteral("RG_AlcadaParaAprovacao"))->itemIndex() == 0 ? 1 : 0);
}

// Switches between two ways of granting approval: by level, or by the approval column of the
// permission grid. Exactly one of the two is shown.
void PaginaCreditoCobranca::HabilitaAlcadaAprovacao(int flag)
{
    // Must come first: the column below and reabreAlcadas() both read the panel's hidden flag.
    Pn_AlcadaParaAprovacao->setVisible(flag == 1);
    // With levels, approval rights come from the levels.
    gridAnaliseCredito->column(2)->setVisible(Pn_AlcadaParaAprovacao->isHidden());
    // Opens the levels when the panel is shown and leaves them closed otherwise. The close inside
    // it also makes a repeated call reread them.
    reabreAlcadas();
}

void PaginaCreditoCobranca::SpB_CopiarRegrasAnaliseCreditoClick(QObject*)
{
    // One list with content is enough to go on; the message appears when all three are empty or
    // closed.
    if (vazio(Q_AnaliseCredito) && vazio(Qr_Alcada_Limite_Credito) && vazio(Qr_Alcada_Limite_Credito_Usuario)) {
        widgets::MessageDlg(s("Não existe parametrização para ser copiada."), widgets::MsgType::Warning, widgets::mbOK);
        return;
    }
    // What the rules are made of is stored first: the row (through the save) and the lists.
    if (editor.MainTable && editor.MainTable->editing()) {
        // Saving ends the edit, so it is started again for the user to continue.
        editor.Grava();
        editor.Altera();
    }
    // The procedure called later reads stored data, so pending list rows are posted too. This
    // happens before the question, and answering no does not undo it.
    postaEContinua(Q_AnaliseCredito);
    postaEContinua(Qr_Alcada_Limite_Credito);
    postaEContinua(Qr_Alcada_Limite_Credito_Usuario);
    if (widgets::MessageDlg(s("Deseja copiar essas regras para todas as filiais relacionadas a essa empresa?"),
                            widgets::MsgType::Confirmation, widgets::mbYesNo) != widgets::mrYes)
        return;
    // The three flags are read after the save above, so they are the values that were just stored.
    const auto inteiro = [this](const char* column) { return static_cast<int>(row().fieldByName(s(column)).asInteger()); };
    CopiaRegrasAnaliseCredito(inteiro("ALCADA_APROVAR_AVFINANCEIRA"), inteiro("APROVAR_DESBLOQUEIO_INATIVOS"),
                              inteiro("APROVAR_DESBLOQ_INADIMPLENTE"), empresa());
}

// Leaves the copying to a database package and reports the outcome. The values are bound as
// parameters and do not become part of the command's text.
void PaginaCreditoCobranca::CopiaRegrasAnaliseCredito(int alcada, int desbloqueioInativos, int desbloqueioInadimplentes,
                                                      const data::Value& codigoEmpresa)
{
    try {
        // The block commits by itself, so a finished copy does not depend on what the editor does
        // afterwards.
        auto q = novaConsulta({QStringLiteral(
            "BEGIN ZEBLO_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO(:P_CODIGO_EMPRESA,:P_ALCADA_APROVAR_"
            "AVFINANCEIRA,:P_APROVAR_DESBLOQUEIO_INATIVOS,:P_APROVAR_DESBLOQ_INADIMPLENTE); COMMIT; END;")});
        q->paramByName(QStringLiteral("P_CODIGO_EMPRESA")).setValue(codigoEmpresa);
        q->paramByName(QStringLiteral("P_ALCADA_APROVAR_AVFINANCEIRA")).setAsInteger(alcada);
        q->paramByName(QStringLiteral("P_APROVAR_DESBLOQUEIO_INATIVOS")).setAsInteger(desbloqueioInativos);
        q->paramByName(QStringLiteral("P_APROVAR_DESBLOQ_INADIMPLENTE")).setAsInteger(desbloqueioInadimplentes);
        q->execSQL();
    } catch (const std::exception& e) {
        // The failure is shown and ends here; callers are not told, and the success message is
        // skipped.
        widgets::MessageDlg(s("Erro ao realizar a copia.") + u'\r' + widgets::exceptionMessage(e), widgets::MsgType::Error,
                            widgets::mbOK);
        return;
    }
    widgets::MessageDlg(s("Copia realizada com sucesso"), widgets::MsgType::Information, widgets::mbOK);
}

void PaginaCreditoCobranca::btnAdicionaAnaliseCreditoClick(QObject*)
{
    // The company is the row's numeric code, never typed text.
    const QString sql = s("SELECT U.USERNAME \"Usuário\" FROM ALL_USERS U , ZEBLO_RH.FUNCIONARIO F   WHERE  U.USERNAME = "
                          "F.USERNAME   AND NOT EXISTS (SELECT 1 FROM ZEBLO_VEN.PERMISSAO_ANALISE_CREDITO AC              "
                          "     WHERE AC.USUARIO = U.USERNAME                   AND   AC.CODIGO_EMPRESA = ") +
                        QString::number(empresa().toInt()) + QStringLiteral(") ");
    // The query leaves out users who already have a permission for this company. A null result
    // means that none was picked, and nothing has been added yet at that point.
    const data::Value escolhido = CodeLookup::search()(sql, 1, 1, kIniciado);
    if (escolhido.isNull())
        return;
    // The list on screen is checked as well as the database, since it can hold a user that the
    // query did not find stored.
    if (Q_AnaliseCredito.locate(kUsuario, {escolhido}, true)) {
        widgets::ShowMessage(s("Usuário Já Selecionado, Selecione Outro!"));
        return;
    }
    // Appending runs onNewRecord, which fills in ID, company and the two zeros, so the user is the
    // one value left to set. The post then stores the row through afterPost.
    Q_AnaliseCredito.append();
    Q_AnaliseCredito.fieldByName(kUsuario).setValue(escolhido);
    Q_AnaliseCredito.post();
}

void PaginaCreditoCobranca::EvExcluirAnaliseCredityoClick(QObject*)
{
    if (vazio(Q_AnaliseCredito))
        return;
    // MainTable is remembered before the call and put back on both ways out. Were it left pointing
    // to the permissions, later saves of the editor would work on the wrong set.
    data::Query* mainTable = editor.MainTable;
    try {
        editor.ExcluiRegistro(&Q_AnaliseCredito, true, widgets::mrNone);
    } catch (...) {
        editor.MainTable = mainTable;
        // The error goes on to the caller once the editor is in order again.
        throw;
    }
    editor.MainTable = mainTable;
}

void PaginaCreditoCobranca::MenuItem4Click(QObject*)
{
    // afterInsert draws the ID, so the user types just the two values.
    Qr_Alcada_Limite_Credito.append();
}

void PaginaCreditoCobranca::MenuItem5Click(QObject*)
{
    // Editing needs a row, so an empty or closed list is left alone.
    if (Qr_Alcada_Limite_Credito.active() && !Qr_Alcada_Limite_Credito.isEmpty())
        Qr_Alcada_Limite_Credito.edit();
}

void PaginaCreditoCobranca::MenuItem6Click(QObject*)
{
    // A level with users cannot be deleted, which keeps user rows from pointing to a level that no
    // longer exists. This is tested ahead of the question.
    if (!vazio(Qr_Alcada_Limite_Credito_Usuario))
        recusa(s("Existe Usuários Autorizados Cadastrado para essa faixa."), widgets::MsgType::Warning);
    if (vazio(Qr_Alcada_Limite_Credito))
        return;
    if (widgets::MessageDlg(s("Deseja excluir registro?"), widgets::MsgType::Warning, widgets::mbYesNo) != widgets::mrYes)
        data::Abort();
    // A level still being inserted is not stored yet, so cancelling the insertion is enough.
    if (Qr_Alcada_Limite_Credito.state() == data::DataSetState::Insert) {
        Qr_Alcada_Limite_Credito.cancel();
        return;
    }
    // The order matters: the removal is sent to the database, and the list is then read again. The
    // opening brings the users of the level that becomes current.
    Qr_Alcada_Limite_Credito.remove();
    gravaListaAgora(Qr_Alcada_Limite_Credito);
    Qr_Alcada_Limite_Credito.close();
    Qr_Alcada_Limite_Credito.open();
}

void PaginaCreditoCobranca::MenuItem7Click(QObject*)
{
    // A level being typed counts as present; the insertion of the user posts it first, through
    // beforeInsert.
    if (vazio(Qr_Alcada_Limite_Credito))
        recusa(s("Atenção! Não existe faixa de Alçada Cadastrado."), widgets::MsgType::Warning);
    IncluiUsuarioAlcada();
}

// Follows the same path as the deletion of a level, but with no dependent rows to test: confirm,
// cancel if unsaved, otherwise remove, send and read again.
void PaginaCreditoCobranca::MenuItem9Click(QObject*)
{
    data::Query& usuarios = Qr_Alcada_Limite_Credito_Usuario;
    if (vazio(usuarios))
        return;
    if (widgets::MessageDlg(s("Deseja excluir registro?"), widgets::MsgType::Warning, widgets::mbYesNo) != widgets::mrYes)
        data::Abort();
    // This row exists in memory alone, so there is nothing to send or to read back.
    if (usuarios.state() == data::DataSetState::Insert) {
        usuarios.cancel();
        return;
    }
    usuarios.remove();
    gravaListaAgora(usuarios);
    usuarios.close();
    usuarios.open();
}

// Serves both the menu's add command and the button in the user cell. The row is opened first and
// the search comes second, so giving up the search has to undo the row.
void PaginaCreditoCobranca::IncluiUsuarioAlcada()
{
    data::Query& usuarios = Qr_Alcada_Limite_Credito_Usuario;
    if (!usuarios.active())
        return;
    // A row already being edited is reused, so the button can change its user instead of adding a
    // second row.
    if (usuarios.state() == data::DataSetState::Browse)
        usuarios.append();
    // The level is the dataset's own numeric key, never typed text.
    const QString nivel = QString::number(static_cast<qint64>(Qr_Alcada_Limite_Credito.fieldByName(kIdAlcada).value().toDouble()));
    // Users already tied to this level are left out of the choice. The ID was converted to a
    // 64-bit integer first, since a large double printed as text would get an exponent.
    const QString sql = s("select u.username \"Usuário\"     ,   f.nome \"Nome\"           from all_users u              ,  "
                          "zeblo_rh.funcionario f   where u.username = f.username     and f.username  is not null     and "
                          "not exists (select 1                                   from "
                          "zeblo_ven.alcada_limite_credito_usuario                       where usuario= f.username          "
                          "                                   and id_alcada_limite_credito =") +
                        nivel + QStringLiteral(" ) ");
    const data::Value escolhido = CodeLookup::search()(sql, 1, 1, kIniciado);
    if (escolhido.isNull()) {
        // Drops the row just appended, or restores the one that was being edited.
        usuarios.cancel();
        return;
    }
    usuarios.fieldByName(kUsuario).setValue(escolhido);
    // beforePost checks the user once more, with the rest of the row, before it is stored.
    usuarios.post();
}

// The flag is "S" after a refused name. A changed value takes it back to "N", which opens the way
// for a new check.
void PaginaCreditoCobranca::View_UsuarioAutorizadosUSUARIOPropertiesEditValueChanged()
{
    vUsuarioAlcadaRejeitado = QStringLiteral("N");
}

// Checks a typed user and, if accepted, posts the row at once. The text is taken by reference, so
// the trimmed upper-case form goes back to the caller.
void PaginaCreditoCobranca::View_UsuarioAutorizadosUSUARIOPropertiesValidate(QString& text)
{
    data::Query& usuarios = Qr_Alcada_Limite_Credito_Usuario;
    // A name already refused is not checked again until it changes, so the same message does not
    // come up twice for it.
    if (vUsuarioAlcadaRejeitado != QStringLiteral("N") || !usuarios.editing())
        return;
    text = text.trimmed().toUpper();
    // An empty name skips the lookup here; the post below runs beforePost, which demands a user.
    if (!text.isEmpty())
        ValidaUsuarioAlcada(text);
    // Fills the column when it is still blank, so that the beforePost check finds the typed name.
    if (emBranco(usuarios.fieldByName(kUsuario)))
        usuarios.fieldByName(kUsuario).setAsString(text);
    usuarios.post();
}

void PaginaCreditoCobranca::View_UsuarioAutorizadosOPERACAOPropertiesCloseUp()
{
    // Choosing an operation stores the row straight away, with no need to leave it.
    if (Qr_Alcada_Limite_Credito_Usuario.editing())
        Qr_Alcada_Limite_Credito_Usuario.post();
}

// Refuses a level whose range meets another one. The first pair of tests finds a new end inside a
// stored range, the second a stored end inside the new range. With 1000 to 5000 stored, 4000 to
// 8000 fails by the first and 500 to 9000 by the second. BETWEEN includes both ends, so a level
// starting at 5000 clashes and one starting at 5000.01 does not.
void PaginaCreditoCobranca::ValidaFaixaAlcada(data::DataSet& level)
{
    auto q = novaConsulta({
        QStringLiteral("select id_alcada_limite_credito                                    "),
        QStringLiteral("  ,    valor_inicial                                               "),
        QStringLiteral("  ,    valor_final                                                 "),
        QStringLiteral(" from zeblo_ven.alcada_limite_credito                              "),
        QStringLiteral("where( ((:valor_inicial between valor_inicial and valor_final)or   "),
        QStringLiteral("        (:valor_final   between valor_inicial and valor_final)     "),
        QStringLiteral("       )or                                                         "),
        QStringLiteral("       ((valor_inicial between :valor_inicial and :valor_final)or  "),
        QStringLiteral("        (valor_final   between :valor_inicial and :valor_final)    "),
        QStringLiteral("       )                                                           "),
        QStringLiteral("     )                                                             "),
        QStringLiteral("  and id_alcada_limite_credito <> :id_alcada_limite_credito        "),
    });
    q->paramByName(kValorInicial).setValue(level.fieldByName(kValorInicial).value());
    q->paramByName(kValorFinal).setValue(level.fieldByName(kValorFinal).value());
    // The level's own ID is excluded, or an edited level would clash with its stored self. A new
    // level has an ID from the sequence, so the comparison is not made with null.
    q->paramByName(kIdAlcada).setValue(level.fieldByName(kIdAlcada).value());
    q->open();
    // One row is enough to refuse; which level it clashes with is not reported.
    if (!q->isEmpty())
        recusa(s("Atenção! Já existe faixa de valor cadastrada para o intervalo informado.!"), widgets::MsgType::Warning);
}

// Two checks against the database: the name must be a database user linked to an employee, and it
// must not be in the current level already. Both comparisons ignore case.
void PaginaCreditoCobranca::ValidaUsuarioAlcada(const QString& usuario)
{
    // A blank name is not judged here; the list's beforePost has its own message for it.
    if (usuario.trimmed().isEmpty())
        return;
    auto funcionario = novaConsulta({QStringLiteral("select u.username  "), QStringLiteral("   ,   f.nome     "),
                                     QStringLiteral("  from all_users u           "),
                                     QStringLiteral("   ,  zeblo_rh.funcionario f "),
                                     QStringLiteral("  where u.username        = f.username "),
                                     QStringLiteral("    and f.username        is not null "),
                                     QStringLiteral("    and upper(f.username) = upper(:username) ")});
    funcionario->paramByName(QStringLiteral("username")).setAsString(usuario);
    funcionario->open();
    if (funcionario->isEmpty()) {
        // Set before the refusal, so it stands when the cell's validation comes round again.
        vUsuarioAlcadaRejeitado = QStringLiteral("S");
        recusa(s("Usuário não cadastrado!"), widgets::MsgType::Warning);
    }
    auto repetido = novaConsulta({
        QStringLiteral("select usuario                                                           "),
        QStringLiteral("  from zeblo_ven.alcada_limite_credito_usuario                           "),
        QStringLiteral("  where upper(usuario)                = upper(:usuario)                  "),
        QStringLiteral("    and id_alcada_limite_credito      =:id_alcada_limite_credito         "),
        QStringLiteral("    and id_alcada_limite_credito_usuar<>:id_alcada_limite_credito_usuar  "),
    });
    repetido->paramByName(QStringLiteral("usuario")).setAsString(usuario);
    repetido->paramByName(kIdAlcada).setValue(Qr_Alcada_Limite_Credito.fieldByName(kIdAlcada).value());
    // The row's own ID is excluded, so changing the operation of a stored user does not count as a
    // repetition.
    repetido->paramByName(kIdAlcadaUsuario).setValue(Qr_Alcada_Limite_Credito_Usuario.fieldByName(kIdAlcadaUsuario).value());
    repetido->open();
    if (!repetido->isEmpty()) {
        vUsuarioAlcadaRejeitado = QStringLiteral("S");
        // The message names the level by its two values as displayed, since those are what the
        // user recognizes.
        recusa(s("Usuário ") + usuario + s(" já cadastrado para a faixa ") +
                   Qr_Alcada_Limite_Credito.fieldByName(kValorInicial).displayText() + s(" a ") +
                   Qr_Alcada_Limite_Credito.fieldByName(kValorFinal).displayText() + u'!',
               widgets::MsgType::Warning);
    }
}

// ---------------------------------------------------------------- "Acompanhamento de Cobrança"

void PaginaCreditoCobranca::btn_Add_UsuarioClick(QObject*)
{
    // Offers open database accounts in one tablespace, without asking for an employee record as
    // the other two searches do. Users already listed are not left out here, so the test below
    // does that.
    const data::Value escolhido = CodeLookup::search()(
        s("SELECT USERNAME \"Usuário\" FROM DBA_USERS U WHERE U.ACCOUNT_STATUS = 'OPEN' AND U.DEFAULT_TABLESPACE = 'USERS' "), 1,
        1, kFinalizado);
    if (escolhido.isNull())
        return;
    // A user is named once per company.
    if (QParametroUsuarioCobranca.locate(kUsuario, {escolhido}, true)) {
        widgets::ShowMessage(s("Usuário Já Selecionado, Selecione Outro!"));
        return;
    }
    // This list has no onNewRecord handler, so both parts of its key are set here by hand.
    QParametroUsuarioCobranca.append();
    QParametroUsuarioCobranca.fieldByName(kCodigoEmpresa).setValue(data::Value(empresa().toInt()));
    QParametroUsuarioCobranca.fieldByName(kUsuario).setValue(escolhido);
    try {
        QParametroUsuarioCobranca.post();
    } catch (...) {
        // A change the database refused does not stay in the list to be sent again.
        QParametroUsuarioCobranca.cancelUpdates();
        // The list is clean by now, and the database's error still reaches the user.
        throw;
    }
}

// Asks first, then removes the current row. Closed and empty lists end the method before the
// question.
void PaginaCreditoCobranca::btn_Del_UsuarioClick(QObject*)
{
    if (vazio(QParametroUsuarioCobranca))
        return;
    if (widgets::MessageDlg(s("Você tem certeza que deseja excluir o registro?"), widgets::MsgType::Confirmation,
                            widgets::mbYesNo) != widgets::mrYes)
        return;
    // afterDelete sends the removal and reads the list again, so neither is done here.
    QParametroUsuarioCobranca.remove();
}

} // namespace parametros::editor
