#pragma once

#include "data/DataSource.h"
#include "data/Query.h"
#include "framework/TCF_Single_FormXE.h"

namespace widgets {
class DBGridColumn;
class DBTableView;
}

// "Participa Crédito e Cobrança": the head companies of the database (those that are no other
// company's branch) and whether each takes part in the shared credit and collection processing
// (the jobs of the largest accumulated debt and exposure). The mark is a column of the company,
// global to the suite, written at once when a box is ticked or unticked.
class TF_ParametrosVendaDetalheParticipaCreditoCobranca : public TCF_Single_FormXE {
    Q_OBJECT
public:
    explicit TF_ParametrosVendaDetalheParticipaCreditoCobranca(QWidget* parent = nullptr);
    ~TF_ParametrosVendaDetalheParticipaCreditoCobranca() override;

    // The companies; its cache is never applied (the mark is written by its own statement).
    data::Query Q_EmpresaFilial;
    data::DataSource* DS_EmpresaFilial = nullptr;
    widgets::DBTableView* gridEmpresaFilial = nullptr;
    widgets::DBGridColumn* columnIncluir = nullptr;

    void FormShow(QObject* Sender);
    // Writes the company's new mark: the other one of the mark it has now (none counts as 0).
    // A refusal of the database leaves the mark as stored.
    void columnIncluirPropertiesEditValueChanged();
    void B_SairClick(QObject* Sender) override;
};
