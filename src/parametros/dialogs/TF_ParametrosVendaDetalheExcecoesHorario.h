#pragma once

#include "data/DataSource.h"
#include "framework/TCF_DetailGridXE.h"

class QLabel;

namespace widgets {
class DBEdit;
class DBTimeEdit;
class SpeedButton;
}

// "Detalhe Exceções": one user's own window of hours for typing orders, edited through the
// record editor frame on the editor's list of the company's hours exceptions (NovoRegistro,
// AlteraRegistro, ExcluiRegistro). The list's before-post handler makes the checks of the
// hours; the window checks the user.
class TF_ParametrosVendaDetalheExcecoesHorario : public TCF_DetailGridXE {
    Q_OBJECT
public:
    // DS_ExcecoesUsuarioPedidos: the data source of the exceptions list the controls show.
    explicit TF_ParametrosVendaDetalheExcecoesHorario(data::DataSource* DS_ExcecoesUsuarioPedidos, QWidget* parent = nullptr);
    ~TF_ParametrosVendaDetalheExcecoesHorario() override;

    data::DataSource* DS_ExcecoesUsuarioPedidos = nullptr;
    QLabel* lblUsuario = nullptr;
    widgets::DBEdit* edtUsuario = nullptr;
    widgets::SpeedButton* btnUsuario = nullptr;
    QLabel* lblHorarioInicial = nullptr;
    widgets::DBTimeEdit* edtHorarioInicial = nullptr;
    QLabel* lblHorarioFinal = nullptr;
    widgets::DBTimeEdit* edtHorarioFinal = nullptr;

    void FormShow(QObject* Sender) override;
    // The employees of the exception's company with a database user and no hours exception
    // in any company.
    void btnUsuarioClick(QObject* Sender);
    // The typed user must be one the search would offer: an employee of the company with
    // that database user, without an hours exception of his own elsewhere.
    void edtUsuarioExit(QObject* Sender);

private:
    data::DataSet& excecao() const;
    // Refuses, with its message, a user the search would not offer.
    void verificaNovoUsuario(const QString& usuario, data::DataSet& lista);
};
