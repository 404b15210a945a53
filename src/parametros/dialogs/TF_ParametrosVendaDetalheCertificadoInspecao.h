#pragma once

#include "data/DataSource.h"
#include "framework/TCF_DetailGridXE.h"

class QLabel;

namespace widgets {
class DBMemo;
class DBText;
}

// "Detalhes Observação Certificado Inspeção Sanitária": one note of the company's sanitary
// inspection certificate, edited through the record editor frame on the caller's note
// dataset (NovoRegistro, AlteraRegistro, ExcluiRegistro).
class TF_ParametrosVendaDetalheCertificadoInspecao : public TCF_DetailGridXE {
    Q_OBJECT
public:
    // DS_Certificado_Inspecao: the data source of the note dataset the window's controls show.
    explicit TF_ParametrosVendaDetalheCertificadoInspecao(data::DataSource* DS_Certificado_Inspecao,
                                                          QWidget* parent = nullptr);

    data::DataSource* DS_Certificado_Inspecao = nullptr;
    QLabel* Label1 = nullptr;
    widgets::DBText* DBText1 = nullptr;
    QLabel* Label2 = nullptr;
    widgets::DBMemo* DBMemo1 = nullptr;
    QLabel* Label3 = nullptr;
    widgets::DBMemo* DBMemo2 = nullptr;

    // Every showing (and every new note started by "Novo") begins in "Observação Geral".
    void FormShow(QObject* Sender) override;
};
