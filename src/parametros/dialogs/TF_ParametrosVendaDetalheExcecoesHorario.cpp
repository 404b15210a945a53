/*
 * Builds the window where one exception's user and its start and end hours are edited, all bound
 * to the data source it receives. A user can be typed or picked in a search, and both ways end in
 * edtUsuarioExit. That method looks the name up, has verificaNovoUsuario check a changed one, and
 * writes the stored spelling into the row. A refused user gets a message followed by data::Abort.
 * Nothing is posted here: the window only changes fields, and the list has to be in edit state for
 * that.
 */
#include "parametros/dialogs/TF_ParametrosVendaDetalheExcecoesHorario.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "data/Query.h"
#include "module/Helpers.h"
#include "parametros/editor/CodeLookup.h"
#include "widgets/Commands.h"
#include "widgets/Edits.h"
#include "widgets/Messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

const QString kUsuario = QStringLiteral("USUARIO");
const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

TF_ParametrosVendaDetalheExcecoesHorario::TF_ParametrosVendaDetalheExcecoesHorario(data::DataSource* source,
                                                                                   QWidget* parent)
    : TCF_DetailGridXE(parent), DS_ExcecoesUsuarioPedidos(source)
{
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheExcecoesHorario"));
    setCaption(s("Detalhe Exceções"));
    resize(420, 180);

    auto* layout = new QGridLayout(clientArea());
    layout->setContentsMargins(8, 8, 8, 8);
    const auto rotulo = [this](const char* name, const char* caption) {
        auto* l = new QLabel(s(caption), clientArea());
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    // The hour edits take the same source as the user edit, so all of them show the list's current
    // row.
    const auto hora = [this, source](const char* name, const char* field) {
        auto* e = new widgets::DBTimeEdit(clientArea(), QString::fromLatin1(name));
        e->setDataSource(source);
        e->setDataField(QString::fromLatin1(field));
        e->setFixedWidth(60);
        return e;
    };

    lblUsuario = rotulo("lblUsuario", "Usuário");
    edtUsuario = new widgets::DBEdit(clientArea(), QStringLiteral("edtUsuario"));
    edtUsuario->setDataSource(source);
    edtUsuario->setDataField(kUsuario);
    btnUsuario = new widgets::SpeedButton(clientArea(), QStringLiteral("btnUsuario"), QStringLiteral("..."));
    btnUsuario->setHint(s("Pesquisar usuário"));
    lblHorarioInicial = rotulo("lblHorarioInicial", "Hora Inicial");
    edtHorarioInicial = hora("edtHorarioInicial", "HORARIO_INICIAL");
    lblHorarioFinal = rotulo("lblHorarioFinal", "Hora Final");
    edtHorarioFinal = hora("edtHorarioFinal", "HORARIO_FINAL");
    lblUsuario->setBuddy(edtUsuario);
    lblHorarioInicial->setBuddy(edtHorarioInicial);
    lblHorarioFinal->setBuddy(edtHorarioFinal);

    // The edit and its search button share one grid cell, with the stretch given to the edit.
    auto* usuario = new QHBoxLayout;
    usuario->addWidget(edtUsuario, 1);
    usuario->addWidget(btnUsuario);
    layout->addWidget(lblUsuario, 0, 0);
    layout->addLayout(usuario, 0, 1);
    layout->addWidget(lblHorarioInicial, 1, 0);
    layout->addWidget(edtHorarioInicial, 1, 1, Qt::AlignLeft);
    layout->addWidget(lblHorarioFinal, 2, 0);
    layout->addWidget(edtHorarioFinal, 2, 1, Qt::AlignLeft);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(3, 1);

    btnUsuario->OnClick = [this](QObject* sender) { btnUsuarioClick(sender); };
    // Goes through the button's Click, so key and mouse run the same search.
    edtUsuario->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == 114)  // F3
            btnUsuario->Click();
    };
    edtUsuario->OnExit = [this](QObject* sender) { edtUsuarioExit(sender); };
}

TF_ParametrosVendaDetalheExcecoesHorario::~TF_ParametrosVendaDetalheExcecoesHorario()
{
    // Child widgets are destroyed by the QWidget base after this destructor has run. A loss of
    // focus at that point would otherwise call edtUsuarioExit on an object whose own part is
    // already gone.
    edtUsuario->OnExit = nullptr;
}

// Looks the data set up again at each use and throws when there is none, so callers can use the
// reference without a null test.
data::DataSet& TF_ParametrosVendaDetalheExcecoesHorario::excecao() const
{
    if (!DS_ExcecoesUsuarioPedidos || !DS_ExcecoesUsuarioPedidos->dataSet())
        throw data::DataSetError(s("Detalhe Exceções sem lista de exceções"));
    return *DS_ExcecoesUsuarioPedidos->dataSet();
}

void TF_ParametrosVendaDetalheExcecoesHorario::FormShow(QObject* Sender)
{
    FirstTabField = edtUsuario;
    TCF_DetailGridXE::FormShow(Sender);
}

void TF_ParametrosVendaDetalheExcecoesHorario::btnUsuarioClick(QObject*)
{
    data::DataSet& lista = excecao();
    // The company goes in as a number from the row. The row being edited counts in the NOT EXISTS
    // too, so the user already stored in it is not offered again.
    const QString sql = s("SELECT F.USERNAME \"Usuário\" FROM ZEBLO_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL AND "
                          "F.CODIGO_EMPRESA = ")
                        + QString::number(lista.fieldByName(kCodigoEmpresa).value().toInt())
                        + s("  AND NOT EXISTS(SELECT 1 FROM ZEBLO_VEN.USUARIO_EXCECAO_HORARIO UE WHERE UE.USUARIO = "
                            "F.USERNAME)");
    // The query returns a single column, so column 1 is given for both column arguments.
    const data::Value escolhido = parametros::editor::CodeLookup::search()(sql, 1, 1, 1);
    if (escolhido.isNull())
        return;
    // The row enters edit state only after a choice, so a cancelled search leaves it as it was. It
    // is also needed for the checks, because edtUsuarioExit returns at once when the list is not
    // editing.
    if (!lista.editing())
        lista.edit();
    lista.fieldByName(kUsuario).setValue(data::Value(escolhido.toText()));
    // edtUsuarioExit reads the edit's text and not the field, so the edit must show the chosen
    // name before the call.
    edtUsuario->reload();
    edtUsuarioExit(edtUsuario);
}

void TF_ParametrosVendaDetalheExcecoesHorario::edtUsuarioExit(QObject*)
{
    data::DataSet& lista = excecao();
    const QString digitado = edtUsuario->text().trimmed();
    // Merely passing through the field runs no query. An empty user is not judged here.
    if (digitado.isEmpty() || !lista.editing())
        return;
    // USERNAME is both the key and the wanted column, so the result is the name as the table holds
    // it. The company plays no part yet; verificaNovoUsuario tests that.
    const data::Value encontrado = module::BuscaCampo(s("ZEBLO_RH.FUNCIONARIO"), s("USERNAME"), s("USERNAME"), QString(),
                                                      data::Value(digitado));
    if (encontrado.isNull()) {
        widgets::MessageDlg(s("Usuário náo encontrado, por favor verifique"), widgets::MsgType::Error, widgets::mbOK);
        data::Abort();
    }
    // oldValue is what the row had before this edit. Going from ANA to RUI and back to ANA
    // therefore needs no checks at the end, although the field changed twice.
    const QString usuario = encontrado.toText();
    // The user the stored exception already has needs no new checks.
    if (usuario != lista.fieldByName(kUsuario).oldValue().toText())
        verificaNovoUsuario(usuario, lista);
    // An equal name is not written again, so leaving the edit does not by itself change the field.
    if (lista.fieldByName(kUsuario).asString() != usuario)
        lista.fieldByName(kUsuario).setValue(data::Value(usuario));
    edtUsuario->reload();
}

// Runs two queries in order, employee first and existing exception second, and returns normally
// only when both accept the user. It reads the row but does not change it.
void TF_ParametrosVendaDetalheExcecoesHorario::verificaNovoUsuario(const QString& usuario, data::DataSet& lista)
{
    const data::Value empresa = lista.fieldByName(kCodigoEmpresa).value();

    // What the search offers, for the typed user: an employee of the company...
    data::Query funcionario(&module::DBXConnection());
    funcionario.sql().setLines({s("SELECT 1 FROM ZEBLO_RH.FUNCIONARIO F WHERE F.USERNAME = :USUARIO AND F.CODIGO_EMPRESA = "
                                  ":CODIGO_EMPRESA")});
    funcionario.paramByName(s("USUARIO")).setValue(data::Value(usuario));
    funcionario.paramByName(kCodigoEmpresa).setValue(empresa);
    funcionario.open();
    if (funcionario.isEmpty()) {
        // The two-argument form of arg fills both places in one pass, so a "%2" inside the user
        // name would not be replaced.
        widgets::MessageDlg(s("O usuário %1 não é funcionário da empresa %2, por favor verifique")
                                .arg(usuario, QString::number(empresa.toInt())),
                            widgets::MsgType::Error, widgets::mbOK);
        data::Abort();
    }
    // ...without an hours exception of his own, in any company (this one's row aside).
    data::Query excecaoExistente(&module::DBXConnection());
    excecaoExistente.sql().setLines({s("SELECT UE.CODIGO_EMPRESA FROM ZEBLO_VEN.USUARIO_EXCECAO_HORARIO UE WHERE UE.USUARIO = "
                                       ":USUARIO AND UE.ID_USUARIO_EXCECAO_HORARIO <> :ID_USUARIO_EXCECAO_HORARIO")});
    excecaoExistente.paramByName(s("USUARIO")).setValue(data::Value(usuario));
    // The row needs its ID by now: in SQL, <> against NULL is never true, and the query would then
    // find no exception at all.
    excecaoExistente.paramByName(s("ID_USUARIO_EXCECAO_HORARIO"))
        .setValue(lista.fieldByName(s("ID_USUARIO_EXCECAO_HORARIO")).value());
    excecaoExistente.open();
    if (!excecaoExistente.isEmpty()) {
        // The message names the company of the first exception found.
        widgets::MessageDlg(s("O usuário %1 já possui exceção de horário na empresa %2, por favor verifique")
                                .arg(usuario, QString::number(excecaoExistente.field(0).asInteger())),
                            widgets::MsgType::Error, widgets::mbOK);
        data::Abort();
    }
}
