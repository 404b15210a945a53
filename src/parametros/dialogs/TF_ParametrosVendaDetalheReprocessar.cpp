/*
 * Provides the common frame of the reprocessing dialogs: a customer edit with search, a line of
 * dates and the command that runs the computation. Derived classes add their dates with criaData
 * and supply the proposal, the checks, the call's text and its date parameters through virtual
 * methods. On show, the server's day goes to propoeDatas; on the command, B_OKClick settles the
 * customer, checks the dates, then builds, binds and executes the call. Customer 0 stands for all
 * of them throughout.
 */
#include "parametros/dialogs/TF_ParametrosVendaDetalheReprocessar.h"

#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/Query.h"
#include "module/Helpers.h"
#include "parametros/GravacaoParametros.h"
#include "parametros/editor/CodeLookup.h"
#include "widgets/Commands.h"
#include "widgets/Edits.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <cmath>

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

constexpr int kF3 = 114;
constexpr int kContendo = 3;

// The busy cursor while the database computes.
class CursorOcupado {
public:
    CursorOcupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorOcupado() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; a copy would
    // restore twice.
    CursorOcupado(const CursorOcupado&) = delete;
    CursorOcupado& operator=(const CursorOcupado&) = delete;
};

} // namespace

TF_ParametrosVendaDetalheReprocessar::TF_ParametrosVendaDetalheReprocessar(QWidget* parent) : TCF_Single_FormXE(parent)
{
    B_OK = ToolBar1->addButton(QStringLiteral("B_OK"), QStringLiteral("&Reprocessar"), QStringLiteral("Fechar a janela"));
    // The command comes before "&Sair".
    ToolBar1->layout()->removeWidget(B_OK);
    ToolBar1->layout()->insertWidget(0, B_OK);
    B_OK->OnClick = [this](QObject* sender) { B_OKClick(sender); };

    grade_ = new QGridLayout(clientArea());
    grade_->setContentsMargins(10, 10, 10, 10);
    grade_->setHorizontalSpacing(6);

    auto* rotuloCliente = new QLabel(QStringLiteral("Cliente"), clientArea());
    edtClienteMac = new widgets::Edit(clientArea(), QStringLiteral("edtClienteMac"));
    edtClienteMac->setText(QStringLiteral("0"));
    edtClienteMac->setFixedWidth(90);
    edtClienteMac->setAlignment(Qt::AlignRight);
    // A numeric edit without decimals: a text that is not a whole number is refused as the
    // edit is left (and so before a run), rather than read as 0, every customer.
    edtClienteMac->setNumberRule({.wholeNumber = true});
    rotuloCliente->setBuddy(edtClienteMac);
    btn_ClienteMac = new widgets::SpeedButton(clientArea(), QStringLiteral("btn_ClienteMac"), QStringLiteral("..."));
    lblClienteMac = new QLabel(QStringLiteral("<Todos>"), clientArea());
    lblClienteMac->setObjectName(QStringLiteral("lblClienteMac"));
    lblClienteMac->setTextFormat(Qt::PlainText);
    auto* cliente = new QHBoxLayout;
    cliente->addWidget(edtClienteMac);
    cliente->addWidget(btn_ClienteMac);
    cliente->addWidget(lblClienteMac, 1);
    grade_->addWidget(rotuloCliente, 1, 0);
    // The customer's line spans columns 1 to 6, under the dates. The stretch on column 6 takes the
    // spare width, so the date edits stay together on the left.
    grade_->addLayout(cliente, 1, 1, 1, 6);
    grade_->setColumnStretch(6, 1);
    grade_->setRowStretch(2, 1);

    // The panel is in no layout, so it can float over the controls; B_OKClick places it at each
    // run.
    pnlReprocesso = new QFrame(clientArea());
    pnlReprocesso->setObjectName(QStringLiteral("pnlReprocesso"));
    pnlReprocesso->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnlReprocesso->setAutoFillBackground(true);
    auto* aviso = new QHBoxLayout(pnlReprocesso);
    aviso->addWidget(new QLabel(QStringLiteral("Reprocessando, aguarde..."), pnlReprocesso), 0, Qt::AlignCenter);
    pnlReprocesso->resize(240, 50);
    pnlReprocesso->hide();

    btn_ClienteMac->OnClick = [this](QObject* sender) { btn_ClienteMacClick(sender); };
    edtClienteMac->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        edtClienteMacKeyDown(sender, key, shift);
    };
    edtClienteMac->OnExit = [this](QObject* sender) { edtClienteMacExit(sender); };
    // The dates are proposed on show and not here, because propoeDatas is pure virtual and the
    // derived part does not exist yet while this constructor runs.
    OnShow = [this](QObject* sender) { FormShow(sender); };
    resize(460, 170);
}

// colunaDatas_ is the next free column and starts at 1. The first label goes to column 0 and its
// edit to 1; the second pair takes 2 and 3, the third 4 and 5. The labels' columns follow the
// order of the calls.
widgets::Edit* TF_ParametrosVendaDetalheReprocessar::criaData(const QString& name, const QString& caption)
{
    auto* rotulo = new QLabel(caption, clientArea());
    auto* edit = new widgets::Edit(clientArea(), name);
    edit->setEditMask(QStringLiteral("!90/90/0000;1;_"));
    edit->setFixedWidth(90);
    rotulo->setBuddy(edit);
    if (colunaDatas_ == 1)
        grade_->addWidget(rotulo, 0, 0);
    else
        grade_->addWidget(rotulo, 0, colunaDatas_++);
    grade_->addWidget(edit, 0, colunaDatas_++);
    return edit;
}

// Dates are day numbers whose fraction is the time, so the floor leaves the day: 45000.75 becomes
// 45000.
double TF_ParametrosVendaDetalheReprocessar::hojeServidor()
{
    return std::floor(module::DataHoraServidor());
}

// The focus returns to the refused edit before the abort, so the user can correct it at once. A
// valid text is cut down to its day, comparable with hojeServidor.
double TF_ParametrosVendaDetalheReprocessar::dataDoEdit(widgets::Edit* edit)
{
    double data = 0;
    if (!data::textToDateTime(edit->text().trimmed(), data)) {
        widgets::MessageDlg(s("Atenção! Informe uma data válida (dd/mm/aaaa)."), widgets::MsgType::Information, widgets::mbOK);
        edit->setFocus();
        data::Abort();
    }
    return std::floor(data);
}

void TF_ParametrosVendaDetalheReprocessar::FormShow(QObject*)
{
    propoeDatas(hojeServidor());
}

void TF_ParametrosVendaDetalheReprocessar::btn_ClienteMacClick(QObject*)
{
    edtClienteMac->setFocus();
    const data::Value escolhido = parametros::editor::CodeLookup::search()(
        s("SELECT C.CODIGO_CLIENTE \"Código\",              C.RAZAO_SOCIAL  \"Razão Social\",         C.NOME_FANTAZIA "
          "\"Fantasia\"         FROM ZEBLO_FIN.CLIENTE C                ORDER BY C.CODIGO_CLIENTE"),
        1, 2, kContendo);
    // A null answer means nothing was chosen, and the customer already in the edit stays.
    if (escolhido.isNull())
        return;
    edtClienteMac->setText(escolhido.toText());
    // Setting the text does not leave the edit, so the exit handler is called directly to bring
    // the name beside it up to date.
    edtClienteMacExit(edtClienteMac);
}

void TF_ParametrosVendaDetalheReprocessar::edtClienteMacKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == kF3)
        btn_ClienteMacClick(btn_ClienteMac);
}

void TF_ParametrosVendaDetalheReprocessar::edtClienteMacExit(QObject*)
{
    const double codigo = module::TextoParaNumero(edtClienteMac->text().trimmed(), 0);
    edtClienteMac->setText(QString::number(static_cast<qint64>(codigo)));
    if (codigo == 0) {
        lblClienteMac->setText(QStringLiteral("<Todos>"));
        return;
    }
    lblClienteMac->setText(module::BuscaCampo(QStringLiteral("ZEBLO_FIN.CLIENTE"), QStringLiteral("NOME_FANTAZIA"),
                                              QStringLiteral("CODIGO_CLIENTE"), QString(), data::Value(codigo))
                               .toText());
}

void TF_ParametrosVendaDetalheReprocessar::B_OKClick(QObject*)
{
    // A customer still being typed is taken as its exit check leaves it.
    RemoveFocus();
    // The server's day is read again at this point, so a window left open past midnight is checked
    // against the new day. It runs before the panel appears, so a refusal leaves nothing to undo.
    verificaDatas(hojeServidor());

    // Centred on the current size: in a client area 460 wide, the 240 wide panel starts at (460 -
    // 240) / 2 = 110.
    pnlReprocesso->move((clientArea()->width() - pnlReprocesso->width()) / 2,
                        (clientArea()->height() - pnlReprocesso->height()) / 2);
    pnlReprocesso->show();
    pnlReprocesso->raise();
    // Painted immediately, because execSQL holds the thread and a queued paint would come only
    // after the computation.
    pnlReprocesso->repaint();
    {
        CursorOcupado ocupado;
        try {
            auto q = parametros::novaConsulta(chamada());
            // CLIENTE is bound here and the dates by ligaDatas, so the text from chamada must
            // contain a parameter with this name.
            q->paramByName(QStringLiteral("CLIENTE"))
                .setAsInteger(static_cast<std::int64_t>(module::TextoParaNumero(edtClienteMac->text().trimmed(), 0)));
            ligaDatas(*q);
            q->execSQL();
        } catch (...) {
            // A failure takes the panel down and goes on to the caller; the cursor is restored by
            // the guard as the block is left.
            pnlReprocesso->hide();
            throw;
        }
    }
    pnlReprocesso->hide();
    // Shown after the block has ended, so the message appears with the normal cursor.
    widgets::MessageDlg(s("Reprocessamento concluído com sucesso!"), widgets::MsgType::Information, widgets::mbOK);
}
