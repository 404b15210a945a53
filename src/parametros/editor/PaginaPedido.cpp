/*
 * Runs the order page of the sales-parameter editor: it builds the page's controls, keeps six
 * queries for the lists that hang on the current company, and enables or greys controls after
 * their check boxes. The constructor prepares the queries, constroi() makes the controls and then
 * wires them, and afterwards the editor drives the page through carrega, mostra, grava and fecha
 * with step numbers. Child lists are written to the database as they change, apart from the save
 * of the main row. The delivery-date part shares the tab strip, sequenciaisAbas_ and the weekday
 * query, which must stay in step.
 */
#include "parametros/editor/PaginaPedido.h"

#include "data/DataSource.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "module/Helpers.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheExcecoesHorario.h"
#include "parametros/editor/PageDecls.h"
#include "parametros/editor/PaginaPedidoDecls.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"
#include "widgets/FieldText.h"
#include "widgets/TypedValues.h"
#include "widgets/Messages.h"
#include "widgets/Pages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace parametros::editor {

using namespace pedido;

namespace {

// Used both as a field name, in the editor's row and in new list rows, and as the name of the bind
// parameter set before a query opens.
const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");

using namespace decl;

// A typed hour by the one rule of typed times (widgets::typedTimeOfDay): tidied to "HH:MM"
// (an empty text stays empty), or false with the refusal's message, which names `legenda`.
bool confereHora(QString& texto, const QString& legenda, QString& erro)
{
    // A time of zero minutes and an empty text are different results: "00:00" gives an optional
    // holding 0 and stays a time, while an empty text gives no value and stays empty. Only a
    // DataSetError becomes a refusal, and then texto keeps what was typed.
    try {
        const std::optional<int> minutos = widgets::typedTimeOfDay(texto, legenda);
        texto = minutos ? widgets::timeOfDayText(*minutos) : QString();
        return true;
    } catch (const data::DataSetError& e) {
        erro = e.message();
        return false;
    }
}

// A stored hour text tidied to "HH:MM"; a text that is no time stays as it is.
QString normalizaHora(const QString& texto)
{
    // Works on a copy so that a refused text can be handed back untouched. The refusal message is
    // dropped here, which is why no caption is passed.
    QString hora = texto, erro;
    return confereHora(hora, {}, erro) ? hora : texto;
}

// The minutes since midnight of a date-time (only the time of day counts).
int minutosDoDia(double dias)
{
    // Subtracting the floor leaves the fraction of the day, also for dates before day zero. For
    // 45678.75 that is 0.75, so 1080 minutes or 18:00. Rounding absorbs floating-point noise but
    // can reach 1440, as for 23:59:40, and the modulo turns that into 0.
    return static_cast<int>(std::lround((dias - std::floor(dias)) * 1440.0)) % 1440;
}

// Posts the change of a child list to the database at once (a refused change taken back).
void aplica(data::DataSet& lista)
{
    gravaListaAgora(lista);
}

// Reading again goes through the query's beforeOpen, so the company is bound anew from the row
// shown at that moment. Rows changed but not yet applied should be applied before this call.
void reabre(data::DataSet& lista)
{
    lista.close();
    lista.open();
}

// Enables or disables a control and, with colore, paints it as an open or a greyed field. A null
// widget is accepted, so a control looked up by name can be passed straight in.
void habilita(QWidget* w, bool on, bool colore = false)
{
    if (!w)
        return;
    w->setEnabled(on);
    if (colore)
        widgets::setControlColor(w, on ? widgets::ControlColor::Window : widgets::ControlColor::ButtonFace);
}

} // namespace

// ---------------------------------------------------------------- PaginaPedido

PaginaPedido::PaginaPedido(TF_ParametrosVendaDetalhe& e)
    : EditorPage(e, QStringLiteral("TabSheet7")), Q_ExcecaoPorAgenteVendas(&module::DBXConnection()),
      Q_TabelaHorariosDataEntrega(&module::DBXConnection()), Q_DescricaoAbaDataEntrega(&module::DBXConnection()),
      Q_ExcecoesUsuarioDataEntrega(&module::DBXConnection()), Q_ExcecoesUsuarioPedidos(&module::DBXConnection()),
      Q_UsuarioFormaExpedicao(&module::DBXConnection()), conexoes_(std::make_unique<QObject>())
{
    // The name shown beside the agent's code is joined from the representante table, while updates
    // go to the exception table alone. That is why NOME_FANTASIA gets its flag set to 0 after each
    // open.
    configuraLista(Q_ExcecaoPorAgenteVendas, s("Q_ExcecaoPorAgenteVendas"),
                   {s("select p.* , r.nome_fantasia nome_fantasia from zeblo_ven.parametros_excecao_agente_can p , "
                      "zeblo_fin.representante r where r.codigo_representante = p.codigo_representante and "
                      "p.codigo_empresa = :codigo_empresa order by p.codigo_representante")},
                   s("zeblo_ven.parametros_excecao_agente_can"), s("ID_PARAMETROS_EXCECAO_AGT_CAN"),
                   s("ZEBLO_VEN.SQ_PARAMETROS_EXCECAO_AGT_CAN"));
    Q_ExcecaoPorAgenteVendas.afterOpen = [](data::DataSet& ds) {
        TCF_Global_FormXE::SetFlagKey(&ds, {s("ID_PARAMETROS_EXCECAO_AGT_CAN")});
        TCF_Global_FormXE::SetFlagField(&ds, {s("NOME_FANTASIA")}, 0);
        ds.fieldByName(s("DIAS_CANCELAMENTO")).setDisplayFormat(s("0"));
    };
    // The list has cached updates, so a post by itself stays in memory; this handler sends it on
    // at once. Code that posts this list needs no further call, but a removal does.
    Q_ExcecaoPorAgenteVendas.afterPost = [](data::DataSet& ds) { aplica(ds); };

    // configuraLista binds just the company for this query. The two scope parameters,
    // SEQUENCIAL_LINHA and SEQUENCIAL_REGIAO_VENDA, are set in tabControlDataEntregaChange, so the
    // list has to be opened through that method.
    configuraLista(Q_TabelaHorariosDataEntrega, s("Q_TabelaHorariosDataEntrega"), sqlTabelaHorarios(),
                   s("ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED"), s("ID_PARAMETROS_DT_ENTREGA_PED"),
                   s("ZEBLO_VEN.SQ_PARAMETROS_DT_ENTREGA_PED"));
    for (const char* texto : {"DESC_ATE_HORARIO", "DESC_APOS_HORARIO", "DESCRICAO_SEMANA"})
        Q_TabelaHorariosDataEntrega.setComputedFieldType(s(texto), data::FieldType::Text);
    Q_TabelaHorariosDataEntrega.afterOpen = [](data::DataSet& ds) {
        TCF_Global_FormXE::SetFlagKey(&ds, {s("ID_PARAMETROS_DT_ENTREGA_PED")});
        TCF_Global_FormXE::SetFlagField(&ds, {s("DESC_ATE_HORARIO"), s("DESC_APOS_HORARIO"), s("DESCRICAO_SEMANA")}, 0);
    };
    // Runs before the row is stored, so the after-hour columns are derived first and then go out
    // together with the typed ones through afterPost.
    Q_TabelaHorariosDataEntrega.beforePost = [this](data::DataSet& ds) { Q_TabelaHorariosDataEntregaBeforePost(ds); };
    Q_TabelaHorariosDataEntrega.afterPost = [](data::DataSet& ds) { aplica(ds); };

    // This query just feeds the tab strip: it has no update table, id or sequence. It therefore
    // skips configuraLista and binds the company in its own beforeOpen.
    Q_DescricaoAbaDataEntrega.name = s("Q_DescricaoAbaDataEntrega");
    Q_DescricaoAbaDataEntrega.sql().setLines(sqlDescricaoAbas());
    Q_DescricaoAbaDataEntrega.setComputedFieldType(s("INDICE"), data::FieldType::Int32);
    Q_DescricaoAbaDataEntrega.setComputedFieldType(s("SEQUENCIAL"), data::FieldType::Int32);
    Q_DescricaoAbaDataEntrega.setComputedFieldType(s("DESCRICAO"), data::FieldType::Text);
    Q_DescricaoAbaDataEntrega.beforeOpen = [this](data::DataSet&) {
        Q_DescricaoAbaDataEntrega.paramByName(kCodigoEmpresa).setValue(empresa());
    };

    // Unlike the two lists above, this one has no afterPost handler. Whoever changes it must call
    // aplica, as adicionaUsuario and SpeedButton46Click do.
    configuraLista(Q_ExcecoesUsuarioDataEntrega, s("Q_ExcecoesUsuarioDataEntrega"),
                   {s("SELECT ID_USUARIO_EXCECAO_DT_ENTREGA, CODIGO_EMPRESA, USUARIO FROM ZEBLO_VEN.USUARIO_EXCECAO_DT_ENTREGA "
                      "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")},
                   s("ZEBLO_VEN.USUARIO_EXCECAO_DT_ENTREGA"), s("ID_USUARIO_EXCECAO_DT_ENTREGA"),
                   s("ZEBLO_VEN.SQ_USUARIO_EXCECAO_DT_ENTREGA"));
    Q_ExcecoesUsuarioDataEntrega.afterOpen = [](data::DataSet& ds) {
        TCF_Global_FormXE::SetFlagKey(&ds, {s("ID_USUARIO_EXCECAO_DT_ENTREGA")});
    };

    configuraLista(Q_ExcecoesUsuarioPedidos, s("Q_ExcecoesUsuarioPedidos"),
                   {s("SELECT ID_USUARIO_EXCECAO_HORARIO, CODIGO_EMPRESA, USUARIO, HORARIO_INICIAL, HORARIO_FINAL, "
                      "TO_CHAR(HORARIO_INICIAL, 'HH24:MI') DESC_HORARIO_INICIAL, TO_CHAR(HORARIO_FINAL,   'HH24:MI') "
                      "DESC_HORARIO_FINAL FROM ZEBLO_VEN.USUARIO_EXCECAO_HORARIO WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")},
                   s("ZEBLO_VEN.USUARIO_EXCECAO_HORARIO"), s("ID_USUARIO_EXCECAO_HORARIO"),
                   s("ZEBLO_VEN.SQ_USUARIO_EXCECAO_HORARIO"));
    // The two hour texts are made by TO_CHAR in the select and are not columns of the table, so
    // they get a declared type here and a flag of 0 after opening.
    Q_ExcecoesUsuarioPedidos.setComputedFieldType(s("DESC_HORARIO_INICIAL"), data::FieldType::Text);
    Q_ExcecoesUsuarioPedidos.setComputedFieldType(s("DESC_HORARIO_FINAL"), data::FieldType::Text);
    Q_ExcecoesUsuarioPedidos.afterOpen = [](data::DataSet& ds) {
        TCF_Global_FormXE::SetFlagKey(&ds, {s("ID_USUARIO_EXCECAO_HORARIO")});
        TCF_Global_FormXE::SetFlagField(&ds, {s("DESC_HORARIO_INICIAL"), s("DESC_HORARIO_FINAL")}, 0);
    };
    Q_ExcecoesUsuarioPedidos.beforePost = [this](data::DataSet& ds) { Q_ExcecoesUsuarioPedidosBeforePost(ds); };

    configuraLista(Q_UsuarioFormaExpedicao, s("Q_UsuarioFormaExpedicao"),
                   {s("SELECT UFE.ID_USUARIO_FORMA_EXPEDICAO , UFE.CODIGO_EMPRESA , UFE.USUARIO FROM "
                      "ZEBLO_VEN.USUARIO_FORMA_EXPEDICAO UFE , ZEBLO_VEN.PARAMETROS P WHERE UFE.CODIGO_EMPRESA = "
                      "P.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA")},
                   s("ZEBLO_VEN.USUARIO_FORMA_EXPEDICAO"), s("ID_USUARIO_FORMA_EXPEDICAO"),
                   s("ZEBLO_VEN.SQ_USUARIO_FORMA_EXPEDICAO"));
    // Besides the key flag, each opening settles the delete button, since whether the list has
    // rows is known again at that point.
    Q_UsuarioFormaExpedicao.afterOpen = [this](data::DataSet& ds) {
        TCF_Global_FormXE::SetFlagKey(&ds, {s("ID_USUARIO_FORMA_EXPEDICAO")});
        Q_UsuarioFormaExpedicaoAfterOpen(ds);
    };

    // The order of this list fixes the positions in fontes_, which the building methods use as
    // bare numbers: 0 agents, 1 weekday hours, 2 tab descriptions, 3 delivery-date users, 4
    // order-hour users, 5 dispatch users. Add new queries at the end, or change those numbers too.
    for (data::Query* q : {&Q_ExcecaoPorAgenteVendas, &Q_TabelaHorariosDataEntrega, &Q_DescricaoAbaDataEntrega,
                           &Q_ExcecoesUsuarioDataEntrega, &Q_ExcecoesUsuarioPedidos, &Q_UsuarioFormaExpedicao}) {
        auto* fonte = new data::DataSource(q, &editor);
        // The names must be set before this loop, because mid(2) cuts the leading "Q_" from them:
        // Q_UsuarioFormaExpedicao gives DS_UsuarioFormaExpedicao.
        fonte->setObjectName(QStringLiteral("DS_") + q->name.mid(2));
        fontes_.push_back(fonte);
    }
}

// The data sources and controls belong to the editor, while the queries and the handlers' targets
// belong to this page. Everything that points back here is therefore unhooked before the members
// go; a new handler that captures this needs its own line below.
PaginaPedido::~PaginaPedido()
{
    // The grids and boxes outlive this page for a moment (the window deletes its controls later).
    for (data::DataSource* fonte : fontes_)
        fonte->setDataSet(nullptr);
    // Deleting this object ends the field-following connections made in ligaHandlers, since it was
    // passed as their context.
    conexoes_.reset();
    for (widgets::DBCheckBox* box : {chkEspecieCobranca, chkTabelaPrecoDescentralizada, chkCancelarAutPedidos,
                                     ckbValidarDataEntregaPedido, dbchkAtivaHorario, ckbUtilizaNotificacaoLiberacaoPreco,
                                     ckbContaCorrenteFlexUtiliza, dbchk_bloqueia_formaexpedicao})
        if (box)
            box->OnClick = nullptr;
    // The null tests here and below let the destructor run also when these pointers were not
    // filled by ligaHandlers.
    if (edtHorarioCancelamentoPedido) {
        edtHorarioCancelamentoPedido->OnValidate = nullptr;
        edtHorarioCancelamentoPedido->OnExit = nullptr;
    }
    if (tabControlDataEntrega)
        tabControlDataEntrega->OnChange = nullptr;
    if (cxGridDataEntregaPedidoDBTV)
        cxGridDataEntregaPedidoDBTV->OnKeyDown = nullptr;
    // These two handlers hold raw pointers to an element of lookups_, which goes away with the
    // page. The column validators of the weekday grid need no such step, as they capture their
    // title text and not the page.
    if (auto* link = control<widgets::DBEdit>(s("edtLinkBaseCampanhaVenda"))) {
        link->OnExit = nullptr;
        link->OnKeyDown = nullptr;
    }
    if (TabSheet7)
        TabSheet7->OnShow = nullptr;
    for (const char* nome : {"btnAdicionarExcecaoAgente", "btnExcluirExcecaoAgente", "btnAdicionarExcecaoRegiaoVenda",
                             "btnExcluirExcecaoRegiaoVenda", "SpeedButton45", "SpeedButton46", "btnAdicionarHorarioPedido",
                             "btnAtualizaHorarioPedido", "btnExcluirHorarioPedido", "btn_adicionarUsuarioExpedicao",
                             "btn_ExcluirUsuarioExpedicao"})
        if (auto* b = control<widgets::SpeedButton>(s(nome)))
            b->OnClick = nullptr;
}

// Gives an editable list its common behaviour: cached updates to one table, the company bound at
// each open, and id and company filled in at each insert. Callers that append a row set just the
// list's own columns. The query is captured by reference, so it has to live as long as its
// handlers, as the members of this page do.
void PaginaPedido::configuraLista(data::Query& query, const QString& nome, const QStringList& sql, const QString& tabela,
                                  const QString& colunaId, const QString& sequencia)
{
    query.name = nome;
    query.sql().setLines(sql);
    query.setCachedUpdates(true);
    query.setUpdateTableName(tabela);
    query.beforeOpen = [this, &query](data::DataSet&) { query.paramByName(kCodigoEmpresa).setValue(empresa()); };
    // The column and sequence names are captured by value because the constructor's temporary
    // strings are gone by the time a row is inserted. The number is drawn at insert and not at
    // post, so a cancelled row has already taken one.
    query.afterInsert = [this, colunaId, sequencia](data::DataSet& ds) {
        ds.fieldByName(colunaId).setValue(data::Value(module::ProximoSequencial(sequencia)));
        ds.fieldByName(kCodigoEmpresa).setValue(empresa());
    };
}

// Read from the editor's row at each call and not kept, so that lists opened after a change of row
// follow the new company.
data::Value PaginaPedido::empresa() const
{
    return row().fieldByName(kCodigoEmpresa).value();
}

// The company as written into the searches' texts: always a number.
QString PaginaPedido::empresaTexto() const
{
    return QString::number(empresa().toInt());
}

// ---------------------------------------------------------------- building

void PaginaPedido::constroi()
{
    // The order matters: the lookups are bound after the edits have been built, and ligaHandlers
    // comes last because it uses the finished controls, most without a null test, and searches
    // lookups_.
    constroiPainelSuperior();
    constroiPaginas();
    lookups_ = bindCodeLookups(&editor, codigos(), rowSource());
    ligaHandlers();
}

// Needs a vertical box layout on the page, as the cast result is used directly.
void PaginaPedido::constroiPainelSuperior()
{
    widgets::TabSheet* pagina = page(s("TabSheet7"));
    auto* painel = new QWidget(pagina);
    painel->setObjectName(s("pnlPedido"));
    // The page already holds the page control of the sub-pages: the panel goes above it.
    qobject_cast<QVBoxLayout*>(pagina->layout())->insertWidget(0, painel);
    widgets::buildControls(painel, painelSuperior(), rowSource());
}

// Simple pages are built from their declarations alone; the ones with a grid or a special layout
// have their own method. Keep constroiDataEntrega before constroiFormaExpedicao, which touches a
// grid of the delivery-date exceptions.
void PaginaPedido::constroiPaginas()
{
    widgets::buildControls(page(s("tsPedidoWeb")), paginaPedidoWeb(), rowSource());
    widgets::buildControls(page(s("tsTabelaPrecoGeral")), paginaTabelaPrecoGeral(), rowSource());
    widgets::buildControls(page(s("tsAtualizacaoTabelaFilha")), paginaAtualizacaoTabelaFilha(), rowSource());
    widgets::buildControls(page(s("tsCustoProduto")), paginaCustoProduto(), rowSource());
    widgets::buildControls(page(s("tsSintegra")), paginaSintegra(), rowSource());
    constroiCancelamento();
    constroiDataEntrega();
    widgets::buildControls(page(s("tsCampanhaVenda")), paginaCampanhaVenda(), rowSource());
    constroiHorarioDigitacao();
    widgets::buildControls(page(s("tsFechamentoPedido")), paginaFechamentoPedido(), rowSource());
    constroiFormaExpedicao();
}

void PaginaPedido::constroiCancelamento()
{
    widgets::buildControls(page(s("tsCancelamentoPedido")), paginaCancelamento(fontes_[0]), rowSource());
    auto* grade = control<widgets::DBGrid>(s("grdExcecaoAgenteVendas"));
    // An agent enters the list through the add button, which looks up the name as well. In the
    // grid just the number of days can be typed, from 0 upwards.
    grade->columnByField(s("CODIGO_REPRESENTANTE"))->setReadOnly(true);
    grade->columnByField(s("NOME_FANTASIA"))->setReadOnly(true);
    grade->columnByField(s("DIAS_CANCELAMENTO"))->setNumberRule({.minimum = 0});  // a count of days
}

void PaginaPedido::constroiDataEntrega()
{
    // "Dias Máximo Entrega" sits beside the pages of the delivery dates.
    widgets::TabSheet* dataEntrega = page(s("tsDataEntrega"));
    widgets::PageControl* paginas = editor.pageControl(s("pgDataEntregaExcecoes"));
    auto* coluna = qobject_cast<QVBoxLayout*>(dataEntrega->layout());
    // The page control has to leave the vertical layout before it is put into the horizontal row.
    // There it takes all the spare width through its stretch of 1, while the panel beside it keeps
    // its own width at the top.
    coluna->removeWidget(paginas);
    auto* linha = new QHBoxLayout;
    linha->addWidget(paginas, 1);
    auto* lado = new QWidget(dataEntrega);
    lado->setObjectName(s("pnlDiasMaximoEntrega"));
    linha->addWidget(lado, 0, Qt::AlignTop);
    coluna->addLayout(linha, 1);
    widgets::buildControls(lado, paginaDiasMaximoEntrega(), rowSource());

    // The switches above the tab strip of the scopes and the weekday grid of the chosen scope.
    widgets::TabSheet* validar = page(s("tsValidarDataEntrega"));
    // This page must not have a layout yet, since Qt refuses a second one on the same widget;
    // tsDataEntrega above, in contrast, already brings one.
    auto* pilha = new QVBoxLayout(validar);
    pilha->setContentsMargins(2, 2, 2, 2);
    auto* topo = new QWidget(validar);
    topo->setObjectName(s("pnlValidarDataEntrega"));
    widgets::buildControls(topo, paginaValidarDataEntrega(), rowSource());
    tabControlDataEntrega = new widgets::TabControl(validar, s("tabControlDataEntrega"));
    tabControlDataEntrega->setDocumentMode(true);  // flat buttons
    // A single general tab stands here until CarregaAbasDataEntrega reads the real ones. OnChange
    // is not connected yet, so this does not open the weekday query.
    tabControlDataEntrega->setTabs({s("Geral")});
    cxGridDataEntregaPedidoDBTV = new widgets::DBGrid(validar, s("cxGridDataEntregaPedidoDBTV"));
    cxGridDataEntregaPedidoDBTV->setDataSource(fontes_[1]);
    pilha->addWidget(topo);
    pilha->addWidget(tabControlDataEntrega);
    pilha->addWidget(cxGridDataEntregaPedidoDBTV, 1);
    struct Coluna {
        const char* campo;
        const char* titulo;
        bool somenteLeitura;
        bool hora;
    };
    // The two after-columns are read-only because Q_TabelaHorariosDataEntregaBeforePost derives
    // them from the until-columns when the row is posted.
    const Coluna colunas[] = {
        {"DESCRICAO_SEMANA", "Dia Semana", true, false},
        {"DESC_ATE_HORARIO", "Até Horário", false, true},
        {"ATE_NUMERO_DIAS", "Data Entrega Maior ou  Igual Data Emissão mais 'n' dias", false, false},
        {"DESC_APOS_HORARIO", "Após Horário", true, true},
        {"APOS_NUMERO_DIAS", "Data Entrega Maior ou Igual Data Emissão mais 'n' dias", true, false},
    };
    for (const Coluna& c : colunas) {
        // A column is at least as wide as its title, so that the long day-count titles are read whole.
        QHeaderView* titulos = cxGridDataEntregaPedidoDBTV->horizontalHeader();
        // The margin counts both sides of the header plus 4 pixels. With a header margin of 4 it
        // is 12, so a title 300 pixels wide gives 312 instead of the minimum of 150, while a short
        // hour title stays at 90.
        const int margem = 2 * titulos->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titulos) + 4;
        const int largura = std::max(c.hora ? 90 : 150, titulos->fontMetrics().horizontalAdvance(s(c.titulo)) + margem);
        widgets::DBGridColumn* col = cxGridDataEntregaPedidoDBTV->addColumn(s(c.campo), s(c.titulo), largura);
        col->setReadOnly(c.somenteLeitura);
        // Matches ATE_NUMERO_DIAS and APOS_NUMERO_DIAS alike, so both day counts refuse negative
        // numbers.
        if (QLatin1String(c.campo).endsWith(QLatin1String("_NUMERO_DIAS")))
            col->setNumberRule({.minimum = 0});  // a count of days
        if (c.hora) {
            col->setEditMask(kMascaraHora);
            // cxGridDataEntregaPedidoDBTVDESC_ATE_HORARIOPropertiesValidate and ..._DESC_APOS_...
            col->OnValidate = [legenda = s(c.titulo)](widgets::DBGridColumn&, QString& texto, QString& erro, bool& falha) {
                // An accepted text is rewritten in place in its tidy form and an empty cell
                // passes. On refusal the message names the column by its title.
                falha = !confereHora(texto, legenda, erro);
            };
        }
    }

    widgets::buildControls(page(s("tsExcecoesDataEntrega")), paginaExcecoesDataEntrega(fontes_[3]), rowSource());
}

void PaginaPedido::constroiHorarioDigitacao()
{
    widgets::buildControls(page(s("tsHorarioDigitacao")), paginaHorarioDigitacao(fontes_[4]), rowSource());
    // Hours of a user are changed through the dialog opened by abreExcecaoHorario, not by typing
    // in the grid.
    control<widgets::DBGrid>(s("grdExcecoesUsuarioPedidos"))->setReadOnly(true);
}

void PaginaPedido::constroiFormaExpedicao()
{
    widgets::buildControls(page(s("tsFormaExpedicao")), paginaFormaExpedicao(fontes_[5]), rowSource());
    // Users come in through the search and leave through the delete button, so neither user grid
    // is typed in.
    control<widgets::DBGrid>(s("grdUsuarioFormaExpedicao"))->setReadOnly(true);
    // This grid belongs to the list behind fontes_[3] and not to this page, so it must have been
    // built before this method runs.
    control<widgets::DBGrid>(s("grdExcecoesUsuarioDataEntrega"))->setReadOnly(true);
}

// Fills the control pointers first, then attaches the click handlers, and then the rules that
// follow fields. The rules run at once while being attached, so the pointers they use must be set
// by then.
void PaginaPedido::ligaHandlers()
{
    chkEspecieCobranca = control<widgets::DBCheckBox>(s("chkEspecieCobranca"));
    chkTabelaPrecoDescentralizada = control<widgets::DBCheckBox>(s("chkTabelaPrecoDescentralizada"));
    chkCancelarAutPedidos = control<widgets::DBCheckBox>(s("chkCancelarAutPedidos"));
    edtHorarioCancelamentoPedido = control<widgets::DBEdit>(s("edtHorarioCancelamentoPedido"));
    ckbValidarDataEntregaPedido = control<widgets::DBCheckBox>(s("ckbValidarDataEntregaPedido"));
    rdgTipoValidacaoData = control<widgets::DBRadioGroup>(s("rdgTipoValidacaoData"));
    btnAdicionarExcecaoRegiaoVenda = control<widgets::SpeedButton>(s("btnAdicionarExcecaoRegiaoVenda"));
    btnExcluirExcecaoRegiaoVenda = control<widgets::SpeedButton>(s("btnExcluirExcecaoRegiaoVenda"));
    dbchkAtivaHorario = control<widgets::DBCheckBox>(s("dbchkAtivaHorario"));
    ckbUtilizaNotificacaoLiberacaoPreco = control<widgets::DBCheckBox>(s("ckbUtilizaNotificacaoLiberacaoPreco"));
    ckbContaCorrenteFlexUtiliza = control<widgets::DBCheckBox>(s("ckbContaCorrenteFlexUtiliza"));
    dbchk_bloqueia_formaexpedicao = control<widgets::DBCheckBox>(s("dbchk_bloqueia_formaexpedicao"));

    TabSheet7 = page(s("TabSheet7"));
    TabSheet7->OnShow = [this](QObject* sender) { TabSheet7Show(sender); };

    // Binds a box to a member function. The lambda keeps the page's address, which is why the
    // destructor clears OnClick of these same boxes.
    const auto clique = [this](widgets::DBCheckBox* box, void (PaginaPedido::*handler)(QObject*)) {
        box->OnClick = [this, handler](QObject* sender) { (this->*handler)(sender); };
    };
    clique(chkEspecieCobranca, &PaginaPedido::chkEspecieCobrancaClick);
    clique(chkTabelaPrecoDescentralizada, &PaginaPedido::chkTabelaPrecoDescentralizadaClick);
    clique(chkCancelarAutPedidos, &PaginaPedido::chkCancelarAutPedidosClick);
    clique(ckbValidarDataEntregaPedido, &PaginaPedido::cxDBCheckBox1PropertiesEditValueChanged);
    clique(dbchkAtivaHorario, &PaginaPedido::dbchkAtivaHorarioClick);
    clique(ckbUtilizaNotificacaoLiberacaoPreco, &PaginaPedido::ckbUtilizaNotificacaoLiberacaoPrecoClick);
    clique(ckbContaCorrenteFlexUtiliza, &PaginaPedido::ckbContaCorrenteFlexUtilizaClick);
    clique(dbchk_bloqueia_formaexpedicao, &PaginaPedido::dbchk_bloqueia_formaexpedicaoClick);

    // The enable states follow their boxes also when a row's values are loaded into them.
    const auto segue = [this](widgets::DBCheckBox* box, std::function<void()> regra) {
        // The rule runs when the field's value changes, and once right now so that the controls
        // start in the right state. conexoes_ serves as the context whose deletion stops this.
        widgets::followField(rowSource(), box->dataField(), conexoes_.get(), regra);
        regra();
    };
    // Two boxes are left out on purpose of these rules: the one for decentralised price tables,
    // which starts a check, and the one for delivery-date validation, which inserts or deletes
    // rows. Loading a row must not set off either.
    segue(chkEspecieCobranca, [this] { chkEspecieCobrancaClick(chkEspecieCobranca); });
    segue(chkCancelarAutPedidos, [this] { chkCancelarAutPedidosClick(chkCancelarAutPedidos); });
    segue(dbchkAtivaHorario, [this] { HabilitaHorarioDigitacao(); });
    // Uses the enabling rule and not the click handler, because the click also clears the chosen
    // text of the row when the box is off.
    segue(ckbUtilizaNotificacaoLiberacaoPreco, [this] { HabilitaNotificacaoLiberacaoPreco(); });
    segue(ckbContaCorrenteFlexUtiliza, [this] { ckbContaCorrenteFlexUtilizaClick(ckbContaCorrenteFlexUtiliza); });
    segue(dbchk_bloqueia_formaexpedicao, [this] { HabilitaUsuariosFormaExpedicao(); });

    // Validation tidies or refuses the typed text; leaving the field then turns the accepted text
    // into the stored time. Both handlers are needed, as the first one does not touch the row's
    // time column.
    edtHorarioCancelamentoPedido->OnValidate = [this](QObject* sender, QString& texto, QString& erro, bool& falha) {
        edtHorarioCancelamentoPedidoPropertiesValidate(sender, texto, erro, falha);
    };
    edtHorarioCancelamentoPedido->OnExit = [this](QObject* sender) { edtHorarioCancelamentoPedidoExit(sender); };

    tabControlDataEntrega->OnChange = [this](QObject* sender) { tabControlDataEntregaChange(sender); };
    cxGridDataEntregaPedidoDBTV->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers) {
        cxGridDataEntregaPedidoDBTVEditKeyDown(sender, key);
    };

    // The named button must exist, as the result of the lookup is used directly. Buttons wired
    // here are listed by name in the destructor too.
    const auto botao = [this](const char* nome, void (PaginaPedido::*handler)(QObject*)) {
        control<widgets::SpeedButton>(s(nome))->OnClick = [this, handler](QObject* sender) { (this->*handler)(sender); };
    };
    botao("btnAdicionarExcecaoAgente", &PaginaPedido::btnAdicionarExcecaoAgenteClick);
    botao("btnExcluirExcecaoAgente", &PaginaPedido::btnExcluirExcecaoAgenteClick);
    botao("btnAdicionarExcecaoRegiaoVenda", &PaginaPedido::btnAdicionarExcecaoRegiaoVendaClick);
    botao("btnExcluirExcecaoRegiaoVenda", &PaginaPedido::btnExcluirExcecaoRegiaoVendaClick);
    botao("SpeedButton45", &PaginaPedido::SpeedButton45Click);
    botao("SpeedButton46", &PaginaPedido::SpeedButton46Click);
    botao("btnAdicionarHorarioPedido", &PaginaPedido::btnAdicionarHorarioPedidoClick);
    botao("btnAtualizaHorarioPedido", &PaginaPedido::btnAtualizaHorarioPedidoClick);
    botao("btnExcluirHorarioPedido", &PaginaPedido::btnExcluirHorarioPedidoClick);
    botao("btn_adicionarUsuarioExpedicao", &PaginaPedido::btn_adicionarUsuarioExpedicaoClick);
    botao("btn_ExcluirUsuarioExpedicao", &PaginaPedido::btn_ExcluirUsuarioExpedicaoClick);

    // "Link Base Campanha Venda" leaves and searches as the link shortener's code does.
    for (const auto& lookup : lookups_)
        if (lookup->decl().edit == QLatin1String("edtAPIIntegracaoLinkCurto")) {
            // The handlers borrow the lookup of the other edit, so lookups_ must not be rebuilt
            // while they are attached. If no lookup has that edit name, the link field stays
            // without them.
            auto* link = control<widgets::DBEdit>(s("edtLinkBaseCampanhaVenda"));
            link->OnExit = [encurtador = lookup.get()](QObject*) { encurtador->EditExit(); };
            link->OnKeyDown = [encurtador = lookup.get()](QObject*, int& key, Qt::KeyboardModifiers) {
                encurtador->EditKeyDown(key);
            };
        }
}

// ---------------------------------------------------------------- editor sequences

void PaginaPedido::carrega(int passo)
{
    // Each number is a step in the editor's loading sequence, and steps that do not concern this
    // page fall through to default. The lists are reopened here so that they show the company of
    // the row just loaded.
    switch (passo) {
    case 4:
        // A new company filters its price tables by company and prints its orders with model "A".
        row().fieldByName(s("TABELA_PRECO_DESCENTRALIZADA")).setValue(data::Value(1));
        // The model is filled in only where the row has none, while the price-table switch above
        // is set whatever it held.
        if (row().fieldByName(s("MODELO_IMPRESSAO_PEDIDO")).isNull())
            row().fieldByName(s("MODELO_IMPRESSAO_PEDIDO")).setValue(data::Value(s("A")));
        break;
    case 8:
        reabre(Q_ExcecaoPorAgenteVendas);
        break;
    case 23:
        // Both user lists belong to this step, though their grids sit on different pages.
        reabre(Q_ExcecoesUsuarioPedidos);
        reabre(Q_ExcecoesUsuarioDataEntrega);
        break;
    case 27:
        reabre(Q_UsuarioFormaExpedicao);
        break;
    default:
        break;
    }
}

// Runs the enabling rules once more as the matching tab is shown. Step 20 also reads the
// delivery-date tabs, and step 27 relies on the number of tabs that are then in the strip.
void PaginaPedido::mostra(int passo)
{
    switch (passo) {
    case 2:
        ckbValidarDataEntregaPedido->setLayoutDirection(Qt::RightToLeft);  // the caption on the left
        break;
    case 4:
        // The check of the numbers runs only on the user's own click.
        chkTabelaPrecoDescentralizadaClick(chkTabelaPrecoDescentralizada);
        break;
    case 20:
        // The delivery-date tables are the tab's own: they are read with its controls.
        chkCancelarAutPedidosClick(chkCancelarAutPedidos);
        HabilitaValidacaoDataEntrega();
        break;
    case 23:
        HabilitaHorarioDigitacao();
        HabilitaNotificacaoLiberacaoPreco();
        break;
    case 27:
        habilitaTipoValidacao();
        HabilitaUsuariosFormaExpedicao();
        // Must follow the line above, which enables the delete button whenever the block is on.
        // This call then disables it again if the list has no rows.
        Q_UsuarioFormaExpedicaoAfterOpen(Q_UsuarioFormaExpedicao);
        break;
    default:
        break;
    }
}

// Posts agent days still being typed, which afterPost sends to the database. It reports true in
// every case; a failing post shows itself as an exception and not as false.
bool PaginaPedido::grava(int passo)
{
    if (passo == 8 && Q_ExcecaoPorAgenteVendas.editing())
        Q_ExcecaoPorAgenteVendas.post();  // stores at once
    return true;
}

// Days typed into the agent list are stored like every other change of the list, also when
// the editor closes without storing the row.
void PaginaPedido::fecha()
{
    // Closing without saving the main row still keeps the child lists' entries, as they are not
    // part of that save. The weekday row gets the same treatment through postaSemana.
    if (Q_ExcecaoPorAgenteVendas.editing())
        Q_ExcecaoPorAgenteVendas.post();
    postaSemana();
}

// The weekday row being typed is stored before the grid shows another scope or goes.
void PaginaPedido::postaSemana()
{
    // With validation off the weekday query is closed, and before building there is no grid; in
    // both cases nothing can be pending.
    if (!Q_TabelaHorariosDataEntrega.active() || !cxGridDataEntregaPedidoDBTV)
        return;
    // The text in the open cell has to reach the row first. Testing editing() before this could
    // miss a change that exists just in the cell editor.
    cxGridDataEntregaPedidoDBTV->commitPending();
    if (Q_TabelaHorariosDataEntrega.editing())
        Q_TabelaHorariosDataEntrega.post();
}

// ---------------------------------------------------------------- upper panel

void PaginaPedido::TabSheet7Show(QObject*)
{
    // Runs at each showing of the tab and takes the bold off both filter groups; a group that is
    // not found is skipped.
    for (const char* nome : {"cxRgFiltroPedido", "cxRgFiltroCategoriaPed"})
        if (auto* grupo = control<QWidget>(s(nome))) {
            QFont fonte = grupo->font();
            fonte.setBold(false);
            grupo->setFont(fonte);
        }
}

void PaginaPedido::chkEspecieCobrancaClick(QObject*)
{
    const bool busca = chkEspecieCobranca->isChecked();
    auto* edit = control<QWidget>(s("edt_EspecieCobranca"));
    habilita(edit, busca);
    // The button and label follow the edit's real state and not the box alone. In Qt isEnabled()
    // is also false while a parent is disabled, so the three agree in that case too.
    habilita(control<QWidget>(s("B_EspecieCobranca")), edit->isEnabled());
    habilita(control<QWidget>(s("lblEspecieCobranca")), edit->isEnabled());
}

// Called both by the click and by mostra. The focus test tells the two apart, so showing a row
// does not start the check.
void PaginaPedido::chkTabelaPrecoDescentralizadaClick(QObject*)
{
    // Only the user's own click (the box has the focus) on a row being edited.
    if (!rowSource()->dataSet() || !row().editing() || !chkTabelaPrecoDescentralizada->hasFocus())
        return;
    editor.ExisteInconsistenciaNumeroTabela(chkTabelaPrecoDescentralizada->isChecked(), empresa());
}

// ---------------------------------------------------------------- "Cancelamento Pedido"

void PaginaPedido::chkCancelarAutPedidosClick(QObject*)
{
    // The two edits also change colour, while the group and its buttons are just enabled or
    // disabled. Turning the box off leaves the stored hour, days and exceptions as they are.
    const bool cancela = chkCancelarAutPedidos->isChecked();
    habilita(edtHorarioCancelamentoPedido, cancela, true);
    habilita(control<QWidget>(s("edtDiasCancelamentoPedido")), cancela, true);
    habilita(control<QWidget>(s("gbExcecaoAgenteVendas")), cancela);
    habilita(control<QWidget>(s("btnAdicionarExcecaoAgente")), cancela);
    habilita(control<QWidget>(s("btnExcluirExcecaoAgente")), cancela);
}

void PaginaPedido::edtHorarioCancelamentoPedidoPropertiesValidate(QObject* Sender, QString& DisplayValue,
                                                                  QString& ErrorText, bool& Error)
{
    // The message names the field by the caption of the control that sent the event, so the method
    // does not depend on one particular edit.
    Error = !confereHora(DisplayValue, widgets::captionOf(qobject_cast<QWidget*>(Sender)), ErrorText);
}

// The typed hour, blanks as zeros, becomes the job's time of day (a fraction of a day); the
// row changes only when the time does.
void PaginaPedido::edtHorarioCancelamentoPedidoExit(QObject*)
{
    // Without a row in edit there is nothing typed to carry over, and setting the fields below
    // needs an editing row.
    if (!row().editing())
        return;
    data::Field& texto = row().fieldByName(s("DESC_HR_EXECUCAO_CANCEL_PED"));
    // A text that is no time comes back unchanged, and an empty one stays empty. The tidied text
    // is written back only if it differs, which avoids marking the row as changed for nothing.
    const QString hora = normalizaHora(texto.asString());
    if (!hora.isEmpty() && hora != texto.asString())
        texto.setValue(data::Value(hora));
    const double fracao = module::HoraParaFracaoDia(hora);
    data::Field& horario = row().fieldByName(s("HR_EXECUCAO_JOB_CANCEL_PEDIDO"));
    // Compares with a tolerance because the stored fraction may not be bit-equal to the computed
    // one. One minute is about 0.00069 of a day, so 1e-9, less than a tenth of a millisecond,
    // cannot hide a real change.
    if (std::fabs(fracao - horario.asFloat()) > 1e-9)
        horario.setValue(data::Value(fracao));
}

void PaginaPedido::btnAdicionarExcecaoAgenteClick(QObject*)
{
    // Agents that have an entity and no exception of this company yet.
    const QString sql = s("SELECT r.codigo_representante \"Código\", r.nome_fantasia \"Nome\" FROM zeblo_fin.representante r, "
                          "zeblo_ven.v_entidade e WHERE r.id_entidade = e.id_entidade AND NOT EXISTS (SELECT 1 FROM "
                          "zeblo_ven.parametros_excecao_agente_can p WHERE p.codigo_representante = r.codigo_representante "
                          "AND p.codigo_empresa = ")
                        + empresaTexto() + s(") ORDER BY r.codigo_representante");
    // A null result ends the action before any row is touched. The search leaves out agents
    // already listed for this company, which keeps the same agent from being offered twice.
    const data::Value escolhido = CodeLookup::search()(sql, 1, 2, 1);
    if (escolhido.isNull())
        return;
    // Days being typed in another row are posted first, and thereby stored, before the list moves
    // on to a new row.
    if (Q_ExcecaoPorAgenteVendas.editing())
        Q_ExcecaoPorAgenteVendas.post();
    // Appending fills in id and company through afterInsert; the lines below add what is special
    // to this list.
    Q_ExcecaoPorAgenteVendas.append();
    Q_ExcecaoPorAgenteVendas.fieldByName(s("DIAS_CANCELAMENTO")).setValue(data::Value(0));
    Q_ExcecaoPorAgenteVendas.fieldByName(s("CODIGO_REPRESENTANTE")).setValue(escolhido);
    // The name comes from a join that ran when the list was opened, so a row added afterwards has
    // to fetch it separately. The list is not reopened here.
    Q_ExcecaoPorAgenteVendas.fieldByName(s("NOME_FANTASIA"))
        .setValue(module::BuscaCampo(s("ZEBLO_FIN.REPRESENTANTE"), s("NOME_FANTASIA"), s("CODIGO_REPRESENTANTE"), QString(),
                                     escolhido));
    Q_ExcecaoPorAgenteVendas.post();
}

void PaginaPedido::btnExcluirExcecaoAgenteClick(QObject*)
{
    if (!Q_ExcecaoPorAgenteVendas.active() || Q_ExcecaoPorAgenteVendas.isEmpty())
        return;
    if (widgets::MessageDlg(s("Deseja excluir registro?"), widgets::MsgType::Confirmation, widgets::mbYesNo)
        != widgets::mrYes)
        return;
    // A row still being inserted has not reached the database, so cancelling it is the whole
    // removal. Going on to remove() would hit a different row, the one the list lands on after the
    // cancel.
    if (Q_ExcecaoPorAgenteVendas.state() == data::DataSetState::Insert) {
        Q_ExcecaoPorAgenteVendas.cancel();
        return;
    }
    // Drops days half typed in an existing row, so that the removal does not first store them.
    Q_ExcecaoPorAgenteVendas.cancel();
    Q_ExcecaoPorAgenteVendas.remove();
    // Needed here because afterPost covers posts and not removals.
    aplica(Q_ExcecaoPorAgenteVendas);
}

// ---------------------------------------------------------------- "Data Entrega"

bool PaginaPedido::validaDataEntregaAtiva() const
{
    return row().fieldByName(s("VALIDAR_DATA_ENTREGA_PEDIDO")).asInteger() == 1;
}

void PaginaPedido::habilitaTipoValidacao()
{
    // The kind of exception, by line or by region, can be changed only while the strip holds
    // exactly one tab. "Geral" alone leaves it open; "Geral" plus one exception locks it, and so
    // does an empty strip.
    rdgTipoValidacaoData->setEnabled(tabControlDataEntrega->count() == 1);
}

// Translates the current tab into the key of its scope. sequenciaisAbas_ runs parallel to the
// tabs, and 0 stands for the general scope. An index of -1 or one beyond the list also gives 0.
int PaginaPedido::sequencialAbaDataEntrega() const
{
    const int indice = tabControlDataEntrega->currentIndex();
    return indice >= 0 && indice < int(sequenciaisAbas_.size()) ? sequenciaisAbas_[indice] : 0;
}

// Brings the whole delivery-date area in line with the switch in the row. Off closes both queries
// and leaves a single tab; on reads the tabs again and chooses the general one, which also opens
// the weekday list.
void PaginaPedido::HabilitaValidacaoDataEntrega()
{
    if (!validaDataEntregaAtiva()) {
        btnAdicionarExcecaoRegiaoVenda->setEnabled(false);
        btnExcluirExcecaoRegiaoVenda->setEnabled(false);
        tabControlDataEntrega->setEnabled(false);
        Q_TabelaHorariosDataEntrega.close();
        Q_DescricaoAbaDataEntrega.close();
        // The strip goes back to its single general tab: no tab of a company shown before stays.
        tabControlDataEntrega->setTabs({s("Geral")});
        // Reset together with the tabs, since a position in this list must mean the same scope as
        // the tab at that position.
        sequenciaisAbas_ = {0};
        return;
    }
    btnAdicionarExcecaoRegiaoVenda->setEnabled(true);
    btnExcluirExcecaoRegiaoVenda->setEnabled(true);
    tabControlDataEntrega->setEnabled(true);
    CarregaAbasDataEntrega(0);
}

// Rebuilds the strip from the database and selects the tab whose key is sequencial, then loads its
// weekdays. Call it after scopes have been inserted or deleted.
void PaginaPedido::CarregaAbasDataEntrega(int sequencial)
{
    reabre(Q_DescricaoAbaDataEntrega);
    QStringList abas;
    sequenciaisAbas_.clear();
    for (Q_DescricaoAbaDataEntrega.first(); !Q_DescricaoAbaDataEntrega.eof(); Q_DescricaoAbaDataEntrega.next()) {
        const int indice = static_cast<int>(Q_DescricaoAbaDataEntrega.fieldByName(s("INDICE")).asInteger());
        // Clamping keeps the insert inside the list built so far. With two tabs present, an INDICE
        // of 5 goes to position 2, the end, and a negative one goes to the front. The same
        // position is used for the key below, so both lists stay parallel.
        const int posicao = std::clamp(indice, 0, int(abas.size()));
        abas.insert(posicao, Q_DescricaoAbaDataEntrega.fieldByName(s("DESCRICAO")).asString());
        sequenciaisAbas_.insert(sequenciaisAbas_.begin() + posicao,
                                static_cast<int>(Q_DescricaoAbaDataEntrega.fieldByName(s("SEQUENCIAL")).asInteger()));
    }
    tabControlDataEntrega->setTabs(abas);
    // A key that is not found leaves the first tab chosen. With keys 0, 12 and 7, asking for 7
    // gives tab 2, and asking for 9 gives tab 0.
    int escolhida = 0;
    for (int i = 0; i < int(sequenciaisAbas_.size()); ++i)
        if (sequenciaisAbas_[i] == sequencial) {
            escolhida = i;
            break;
        }
    // Signals are held back while the tab is set, and the change handler is called by hand. The
    // weekday list is thus reloaded also when the chosen index equals the one already current.
    const QSignalBlocker semAviso(tabControlDataEntrega);
    tabControlDataEntrega->setTabIndex(escolhida);
    tabControlDataEntregaChange(tabControlDataEntrega);
    tabControlDataEntrega->update();
}

void PaginaPedido::tabControlDataEntregaChange(QObject*)
{
    const int sequencial = sequencialAbaDataEntrega();
    const bool porRegiao = row().fieldByName(s("TIPO_VALIDACAO_DATA_ENTREGA")).asString() == QStringLiteral("R");
    // Has to come before the close: the row being typed belongs to the former scope and would be
    // lost with it.
    postaSemana();
    Q_TabelaHorariosDataEntrega.close();
    Q_TabelaHorariosDataEntrega.paramByName(s("SEQUENCIAL_LINHA")).setValue(data::Value(porRegiao ? 0 : sequencial));
    Q_TabelaHorariosDataEntrega.paramByName(s("SEQUENCIAL_REGIAO_VENDA")).setValue(data::Value(porRegiao ? sequencial : 0));
    Q_TabelaHorariosDataEntrega.open();
    btnAdicionarExcecaoRegiaoVenda->setEnabled(true);
    // The general tab, with key 0, is not an exception and cannot be deleted.
    btnExcluirExcecaoRegiaoVenda->setEnabled(sequencial > 0);
}

void PaginaPedido::cxDBCheckBox1PropertiesEditValueChanged(QObject*)
{
    // Leaves out changes that come from loading values, so that the inserts and deletes below
    // follow just from a change in a visible editor on a row being edited.
    if (!editor.isVisible() || !row().editing())
        return;
    data::Field& ativa = row().fieldByName(s("VALIDAR_DATA_ENTREGA_PEDIDO"));
    if (ativa.asInteger() == 1) {
        // Switching on creates the general rows right away by direct SQL, ahead of the row's own
        // save. The tabs are read after that, because they come from the database.
        data::Query inserir(&module::DBXConnection());
        inserir.sql().setLines(sqlInserirDataEntregaGeral());
        inserir.paramByName(kCodigoEmpresa).setValue(empresa());
        inserir.execSQL();
        HabilitaValidacaoDataEntrega();
    } else if (Q_TabelaHorariosDataEntrega.active() && !Q_TabelaHorariosDataEntrega.isEmpty()) {
        if (widgets::MessageDlg(s("Atenção! Está operação irá excluir toda a parametrização de Data Entrega. Deseja "
                                  "continuar?"),
                                widgets::MsgType::Warning, widgets::mbYesNo)
            == widgets::mrYes) {
            // A weekday row in edit must be dropped before the delete; otherwise postaSemana could
            // later try to store it although its record is gone.
            Q_TabelaHorariosDataEntrega.cancel();  // its rows go
            data::Query excluir(&module::DBXConnection());
            excluir.sql().setLines({s("DELETE FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")});
            excluir.paramByName(kCodigoEmpresa).setValue(empresa());
            excluir.execSQL();
            HabilitaValidacaoDataEntrega();
            // The call above has left the single general tab; clearing it takes the strip to zero
            // tabs, and habilitaTipoValidacao at the end then locks the kind. The key list is
            // emptied with it.
            tabControlDataEntrega->clearTabs();
            sequenciaisAbas_.clear();
        } else {
            // The box goes back on, with the dates; the row's other changes stay as typed.
            ativa.setValue(data::Value(1));
        }
    } else {
        // With no weekday rows loaded there is nothing to lose, so the area is brought in line
        // without a question.
        HabilitaValidacaoDataEntrega();
    }
    habilitaTipoValidacao();
}

void PaginaPedido::btnAdicionarExcecaoRegiaoVendaClick(QObject*)
{
    // The exception's kind is stored with the row first, through the editor's own save.
    if (row().editing()) {
        // Altera puts the row back into edit after the save, so the user can go on typing. The
        // kind read below is then the stored one.
        editor.Grava();
        editor.Altera();
    }
    // Checked after the save and not before it, since the save and reload may leave the button in
    // another state.
    if (!btnAdicionarExcecaoRegiaoVenda->isEnabled())
        return;
    const bool porRegiao = row().fieldByName(s("TIPO_VALIDACAO_DATA_ENTREGA")).asString() == QStringLiteral("R");
    data::Value regiao(0), linha(0);
    int novo = 0;
    if (!porRegiao) {
        const QString sql = s("SELECT L.CODIGO_LINHA \"Código\",        L.DESCRICAO  \"Descrição\"   FROM ZEBLO_VEN.LINHA L  "
                              "WHERE NOT EXISTS (SELECT 1                      FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P  "
                              "                   WHERE P.CODIGO_EMPRESA = ")
                            + empresaTexto()
                            + s("                      AND P.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA ) ")
                            + s("  ORDER BY L.DESCRICAO  ASC ");
        const data::Value codigo = CodeLookup::search()(sql, 1, 2, 2);
        if (codigo.isNull())
            return;
        // The search returns the line's code, but the exceptions are stored by SEQUENCIAL_LINHA,
        // so the code is translated here. A code without a match ends the action.
        linha = module::BuscaCampo(s("ZEBLO_VEN.LINHA"), s("SEQUENCIAL_LINHA"), s("CODIGO_LINHA"), QString(), codigo);
        if (linha.isNull())
            return;
        novo = static_cast<int>(linha.toInt());
    } else {
        const QString sql = s("SELECT RV.SEQUENCIAL_REGIAO_VENDA \"Código\",        RV.NOME \"Descrição\"   FROM "
                              "ZEBLO_FIN.REGIAO_VENDA RV  WHERE RV.CODIGO_EMPRESA =  ")
                            + empresaTexto()
                            + s(" AND NOT EXISTS (SELECT 1 FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P WHERE P.CODIGO_EMPRESA = "
                                "RV.CODIGO_EMPRESA AND P.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA)  ORDER BY "
                                "RV.NOME ");
        // For regions the column shown as code is already the key stored with the exception, so no
        // translation follows.
        regiao = CodeLookup::search()(sql, 1, 2, 2);
        if (regiao.isNull())
            return;
        novo = static_cast<int>(regiao.toInt());
    }
    data::Query inserir(&module::DBXConnection());
    inserir.sql().setLines(sqlInserirExcecaoDataEntrega());
    inserir.paramByName(kCodigoEmpresa).setValue(empresa());
    // Exactly one of the two keys is filled and the other is 0, the same pairing that
    // tabControlDataEntregaChange uses to read the rows back.
    inserir.paramByName(s("SEQUENCIAL_REGIAO_VENDA")).setValue(data::Value(porRegiao ? novo : 0));
    inserir.paramByName(s("SEQUENCIAL_LINHA")).setValue(data::Value(porRegiao ? 0 : novo));
    inserir.execSQL();
    // Reads the strip again and goes straight to the tab of the new exception. The strip now has
    // more than the general tab, so the next call locks the kind.
    CarregaAbasDataEntrega(novo);
    habilitaTipoValidacao();
}

void PaginaPedido::btnExcluirExcecaoRegiaoVendaClick(QObject*)
{
    const int indice = tabControlDataEntrega->currentIndex();
    const QString descricao = indice >= 0 ? tabControlDataEntrega->tabText(indice) : QString();
    if (widgets::MessageDlg(s("Deseja excluir a Exceção por Região Venda (") + descricao + s(")?"),
                            widgets::MsgType::Confirmation, widgets::mbYesNo)
        != widgets::mrYes)
        return;
    const int sequencial = sequencialAbaDataEntrega();
    // The general tab is kept even after a yes. A key of 0 must not reach the delete below: region
    // exceptions are inserted with SEQUENCIAL_LINHA 0, for example, so such a condition would
    // match rows of other scopes.
    if (indice > 0 && sequencial > 0) {
        Q_TabelaHorariosDataEntrega.cancel();  // its rows go
        const bool porRegiao = row().fieldByName(s("TIPO_VALIDACAO_DATA_ENTREGA")).asString() == QStringLiteral("R");
        const QString coluna = porRegiao ? s("SEQUENCIAL_REGIAO_VENDA") : s("SEQUENCIAL_LINHA");
        data::Query excluir(&module::DBXConnection());
        // arg() replaces both places of %1, so the column name also serves as the parameter name,
        // as in "SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA". The name is one of the two literals above,
        // not typed text.
        excluir.sql().setLines({s("DELETE FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND "
                                  "%1 = :%1")
                                    .arg(coluna)});
        excluir.paramByName(kCodigoEmpresa).setValue(empresa());
        excluir.paramByName(coluna).setValue(data::Value(sequencial));
        excluir.execSQL();
        // The deleted scope's tab is gone after this, and the general one is shown. If it is then
        // the last tab left, the kind can be chosen again.
        CarregaAbasDataEntrega(0);
    }
    habilitaTipoValidacao();
}

void PaginaPedido::cxGridDataEntregaPedidoDBTVEditKeyDown(QObject*, int& Key)
{
    // These two keys store the weekday row at once, so the derived after-columns show without
    // leaving the row. The key code is left unchanged, and other keys do nothing here.
    if (Key != 9 && Key != 13)
        return;
    cxGridDataEntregaPedidoDBTV->commitPending();
    if (Q_TabelaHorariosDataEntrega.state() == data::DataSetState::Edit)
        Q_TabelaHorariosDataEntrega.post();
}

// Only the until-columns are typed: the after-hour is the until-hour, and after it one more day.
void PaginaPedido::Q_TabelaHorariosDataEntregaBeforePost(data::DataSet& DataSet)
{
    data::Field& descAte = DataSet.fieldByName(s("DESC_ATE_HORARIO"));
    const QString hora = normalizaHora(descAte.asString());
    // Written back only when tidying changed it. An until-hour of "14:00" with 2 days then gives
    // an after-hour of "14:00" with 3 days, and ATE_HORARIO holds 14/24, about 0.5833.
    if (!hora.isEmpty() && hora != descAte.asString())
        descAte.setValue(data::Value(hora));
    DataSet.fieldByName(s("ATE_HORARIO")).setValue(data::Value(module::HoraParaFracaoDia(hora)));
    DataSet.fieldByName(s("DESC_APOS_HORARIO")).setValue(descAte.value());
    // Copied from the field just set, so both time columns hold the same value and leave no gap
    // between until and after.
    DataSet.fieldByName(s("APOS_HORARIO")).setValue(DataSet.fieldByName(s("ATE_HORARIO")).value());
    DataSet.fieldByName(s("APOS_NUMERO_DIAS"))
        .setValue(data::Value(DataSet.fieldByName(s("ATE_NUMERO_DIAS")).asInteger() + 1));
}

// Shared by the two plain user lists. The search has one column, the user name; a null choice
// changes nothing. Id and company come from afterInsert when the row is appended.
void PaginaPedido::adicionaUsuario(data::Query& lista, const QString& pesquisa)
{
    const data::Value escolhido = CodeLookup::search()(pesquisa, 1, 1, 1);
    if (escolhido.isNull())
        return;
    lista.append();
    lista.fieldByName(kUsuario).setValue(data::Value(escolhido.toText()));
    lista.post();
    // These lists have no afterPost, so the post alone would remain in the cache. Reopening
    // afterwards shows the rows as stored; for the dispatch list it also settles the delete
    // button.
    aplica(lista);
    reabre(lista);
}

void PaginaPedido::SpeedButton45Click(QObject*)
{
    // The search offers employees with a user name who are not yet in this company's list, so a
    // user is not offered twice.
    adicionaUsuario(Q_ExcecoesUsuarioDataEntrega,
                    s("SELECT F.USERNAME \"Usuário\" FROM ZEBLO_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL   AND NOT "
                      "EXISTS(SELECT 1 FROM ZEBLO_VEN.USUARIO_EXCECAO_DT_ENTREGA PC WHERE PC.USUARIO = F.USERNAME AND "
                      "PC.CODIGO_EMPRESA = ")
                        + empresaTexto() + s(")"));
}

void PaginaPedido::SpeedButton46Click(QObject*)
{
    if (!Q_ExcecoesUsuarioDataEntrega.active() || Q_ExcecoesUsuarioDataEntrega.isEmpty())
        return;
    if (widgets::MessageDlg(s("Deseja excluir o registro?"), widgets::MsgType::Confirmation, widgets::mbYesNo)
        != widgets::mrYes)
        return;
    // The removal is cached until aplica sends it to the database. No reopening is needed for the
    // row to leave the grid.
    Q_ExcecoesUsuarioDataEntrega.remove();
    aplica(Q_ExcecoesUsuarioDataEntrega);
}

// ---------------------------------------------------------------- "Horário Digitação"

void PaginaPedido::dbchkAtivaHorarioClick(QObject*)
{
    HabilitaHorarioDigitacao();
}

// Covers the hours, the three buttons and the grid together. It is called by the click, by the
// field-following rule and by mostra, so it must not change the row.
void PaginaPedido::HabilitaHorarioDigitacao()
{
    const bool ativa = dbchkAtivaHorario->isChecked();
    for (const char* nome : {"edtHoraInicial", "edtHoraFinal", "btnAdicionarHorarioPedido", "btnExcluirHorarioPedido",
                             "btnAtualizaHorarioPedido", "grdExcecoesUsuarioPedidos"})
        habilita(control<QWidget>(s(nome)), ativa);
}

namespace {
// Passed to abreExcecaoHorario as an int, where Exclui is the default branch. A new value
// therefore needs its own case there, or it would be treated as a deletion.
enum OperacaoExcecao { Inclui, Altera, Exclui };
}

void PaginaPedido::abreExcecaoHorario(int operacao)
{
    // Created for one use, owned by the editor, freed also when the operation fails.
    std::unique_ptr<TF_ParametrosVendaDetalheExcecoesHorario> dialogo(
        new TF_ParametrosVendaDetalheExcecoesHorario(fontes_[4], &editor));
    // The list is read again after success and after failure alike, so the grid shows what is
    // stored and not a half-made change. The failure is then passed on to the caller.
    const auto recarrega = [this] { reabre(Q_ExcecoesUsuarioPedidos); };
    try {
        switch (operacao) {
        case Inclui: dialogo->NovoRegistro(&Q_ExcecoesUsuarioPedidos); break;
        case Altera: dialogo->AlteraRegistro(&Q_ExcecoesUsuarioPedidos); break;
        default: dialogo->ExcluiRegistro(&Q_ExcecoesUsuarioPedidos, true, widgets::mrYes); break;
        }
    } catch (...) {
        recarrega();
        throw;
    }
    recarrega();
}

void PaginaPedido::btnAdicionarHorarioPedidoClick(QObject*)
{
    // A new company is stored first, through the editor's own save.
    if (row().state() == data::DataSetState::Insert) {
        // The exception rows carry the company's code, so the company row is saved before them.
        // Altera then returns it to edit. A row that is merely being changed already exists and is
        // not saved here.
        editor.Grava();
        editor.Altera();
    }
    abreExcecaoHorario(Inclui);
}

void PaginaPedido::btnAtualizaHorarioPedidoClick(QObject*)
{
    // Changing needs a current row; with a closed or empty list the click does nothing.
    if (Q_ExcecoesUsuarioPedidos.active() && !Q_ExcecoesUsuarioPedidos.isEmpty())
        abreExcecaoHorario(Altera);
}

void PaginaPedido::btnExcluirHorarioPedidoClick(QObject*)
{
    if (Q_ExcecoesUsuarioPedidos.active() && !Q_ExcecoesUsuarioPedidos.isEmpty())
        abreExcecaoHorario(Exclui);
}

// With the order-hours rule on, both hours are needed and the final one comes after the
// initial one. Only the time of day counts: the columns hold times, whatever day they carry.
void PaginaPedido::Q_ExcecoesUsuarioPedidosBeforePost(data::DataSet& DataSet)
{
    // With the rule off, rows are stored without these checks, even with missing hours. The state
    // comes from the box on screen and not from the stored row.
    if (!dbchkAtivaHorario->isChecked())
        return;
    const data::Field& inicial = DataSet.fieldByName(s("HORARIO_INICIAL"));
    const data::Field& final_ = DataSet.fieldByName(s("HORARIO_FINAL"));
    if (inicial.isNull()) {
        widgets::MessageDlg(s("Foi ativado a regra de horário para digitação de pedidos, e o Horário Inicial não foi "
                              "configurado, por favor verifique!"),
                            widgets::MsgType::Warning, widgets::mbOK);
        // data::Abort has to leave this method, as the code after it takes the hour to be present.
        // The user has already seen the message by then.
        data::Abort();
    }
    if (final_.isNull()) {
        widgets::MessageDlg(s("Foi ativado a regra de horário para digitação de pedidos, e o Horário Final não foi "
                              "configurado, por favor verifique!"),
                            widgets::MsgType::Warning, widgets::mbOK);
        data::Abort();
    }
    const int minutoInicial = minutosDoDia(inicial.asDateTime());
    const int minutoFinal = minutosDoDia(final_.asDateTime());
    // Compares minutes of the day: 08:00 to 18:00 is 480 to 1080 and passes. A span over midnight,
    // such as 22:00 to 06:00, is 1320 to 360 and is refused.
    if (minutoFinal < minutoInicial) {
        widgets::MessageDlg(s("Hora inicial não pode ser maior que hora final. Por favor verifique!"), widgets::MsgType::Error,
                            widgets::mbOK);
        data::Abort();
    }
    // Equality is judged in whole minutes after rounding, so 08:00:00 and 08:00:20 both give 480
    // and are refused as equal.
    if (minutoFinal == minutoInicial) {
        widgets::MessageDlg(s("Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!"),
                            widgets::MsgType::Error, widgets::mbOK);
        data::Abort();
    }
}

// ---------------------------------------------------------------- "Fechamento Pedido"

void PaginaPedido::HabilitaNotificacaoLiberacaoPreco()
{
    const bool notifica = ckbUtilizaNotificacaoLiberacaoPreco->isChecked();
    auto* edit = control<widgets::DBEdit>(s("edtAutoTextoLiberacaoPreco"));
    // The edit is made read-only and greyed instead of disabled, while its search button is really
    // disabled.
    edit->setReadOnly(!notifica);
    widgets::setControlColor(edit, notifica ? widgets::ControlColor::Window : widgets::ControlColor::ButtonFace);
    habilita(control<QWidget>(s("btnAutoTextoLiberacaoPreco")), notifica);
}

void PaginaPedido::ckbUtilizaNotificacaoLiberacaoPrecoClick(QObject*)
{
    HabilitaNotificacaoLiberacaoPreco();
    // Turning the box off by click also empties the chosen text, both its id and the description
    // shown. This is kept apart from the enabling rule, which runs on loading and must leave the
    // row as it is.
    if (!ckbUtilizaNotificacaoLiberacaoPreco->isChecked() && row().editing()) {
        row().fieldByName(s("ID_AUTO_TEXTO_LIBERACAO_PRECO")).clear();
        row().fieldByName(s("DESC_AUTO_TEXTO_LIB_PRECO")).clear();
    }
}

void PaginaPedido::ckbContaCorrenteFlexUtilizaClick(QObject*)
{
    // Just the start field is switched; its value stays in the row when the box is turned off.
    habilita(control<QWidget>(s("edtContaCorrenteFlexInicio")), ckbContaCorrenteFlexUtiliza->isChecked());
}

// ---------------------------------------------------------------- "Forma Expedição"

void PaginaPedido::HabilitaUsuariosFormaExpedicao()
{
    // Enables the delete button without looking at the rows. Where the list may be empty,
    // Q_UsuarioFormaExpedicaoAfterOpen has to run afterwards, as mostra does.
    const bool bloqueia = dbchk_bloqueia_formaexpedicao->isChecked();
    for (const char* nome : {"btn_adicionarUsuarioExpedicao", "btn_ExcluirUsuarioExpedicao", "grdUsuarioFormaExpedicao"})
        habilita(control<QWidget>(s(nome)), bloqueia);
}

void PaginaPedido::dbchk_bloqueia_formaexpedicaoClick(QObject*)
{
    HabilitaUsuariosFormaExpedicao();
}

void PaginaPedido::Q_UsuarioFormaExpedicaoAfterOpen(data::DataSet& DataSet)
{
    if (!construida())
        return;  // the tab's show sets the button once its controls are built
    // Deleting needs both a row in the list and the block switched on. As this runs at each
    // opening, the button goes grey by itself once the last user has been removed and the list
    // reopened.
    habilita(control<QWidget>(s("btn_ExcluirUsuarioExpedicao")),
             !DataSet.isEmpty() && dbchk_bloqueia_formaexpedicao && dbchk_bloqueia_formaexpedicao->isChecked());
}

void PaginaPedido::btn_adicionarUsuarioExpedicaoClick(QObject*)
{
    data::Connection& conexao = *Q_UsuarioFormaExpedicao.connection();
    // Starts a transaction only if none is running. Inside an outer one, commit and rollback are
    // left to whoever began it, so this method does not end foreign work early.
    const bool propria = !conexao.inTransaction();
    if (propria)
        conexao.startTransaction();
    try {
        adicionaUsuario(Q_UsuarioFormaExpedicao,
                        s("SELECT F.USERNAME \"Usuário\" FROM ZEBLO_RH.FUNCIONARIO F WHERE TRIM(F.USERNAME) IS NOT NULL   AND "
                          "NOT EXISTS(SELECT 1 FROM ZEBLO_VEN.USUARIO_FORMA_EXPEDICAO UFE WHERE UFE.USUARIO = F.USERNAME AND "
                          "UFE.CODIGO_EMPRESA = ")
                            + empresaTexto() + s(") ") + s("  ORDER BY F.USERNAME "));
        // Also reached when the search gave no choice, as adicionaUsuario then simply returns. The
        // transaction opened above is closed in that case too.
        if (propria)
            conexao.commit();
    } catch (...) {
        // The change is undone and the list shows what is stored again; the error goes on to be
        // shown once.
        if (propria && conexao.inTransaction())
            conexao.rollback();
        // Comes after the rollback so that the list is read without the undone row, and so that
        // the insert still held in the cache is dropped.
        reabre(Q_UsuarioFormaExpedicao);
        throw;
    }
}

void PaginaPedido::btn_ExcluirUsuarioExpedicaoClick(QObject*)
{
    if (!Q_UsuarioFormaExpedicao.active() || Q_UsuarioFormaExpedicao.isEmpty())
        return;
    if (widgets::MessageDlg(s("Deseja excluir o registro?"), widgets::MsgType::Confirmation, widgets::mbYesNo)
        != widgets::mrYes)
        return;
    Q_UsuarioFormaExpedicao.remove();
    aplica(Q_UsuarioFormaExpedicao);
    // Reopening runs afterOpen again, which disables the delete button if this was the last user.
    reabre(Q_UsuarioFormaExpedicao);
}

} // namespace parametros::editor
