#pragma once

#include "data/DataSource.h"
#include "framework/TCF_DetailGridXE.h"

namespace widgets {
class DBEdit;
class DBRadioGroup;
}

// "Detalhes Modalidade Frete": one freight modality of the table shared by every company,
// entered through the record editor frame on the editor's modality list (NovoRegistro,
// ExcluiRegistro). Its behaviour is the frame's and the list's; it has no code of its own.
class TF_ParametrosVendaDetalheModalidadeFrete : public TCF_DetailGridXE {
    Q_OBJECT
public:
    // DS_ModalidadeFrete: the data source of the editor's modality list.
    explicit TF_ParametrosVendaDetalheModalidadeFrete(data::DataSource* DS_ModalidadeFrete, QWidget* parent = nullptr);

    widgets::DBEdit* DBEdit1 = nullptr;
    widgets::DBEdit* DBEdit2 = nullptr;
    widgets::DBRadioGroup* DBRadioGroup1 = nullptr;

    void FormShow(QObject* Sender) override;
};
