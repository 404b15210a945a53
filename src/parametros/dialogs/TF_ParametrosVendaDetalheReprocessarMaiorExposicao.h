#pragma once

#include "parametros/dialogs/TF_ParametrosVendaDetalheReprocessar.h"

// "Reprocessar Maior Exposição Cliente": recomputes each customer's largest exposure as of a
// base date, today at the latest.
class TF_ParametrosVendaDetalheReprocessarMaiorExposicao : public TF_ParametrosVendaDetalheReprocessar {
    Q_OBJECT
public:
    explicit TF_ParametrosVendaDetalheReprocessarMaiorExposicao(QWidget* parent = nullptr);

    widgets::Edit* edtDataBase = nullptr;

protected:
    void propoeDatas(double hoje) override;
    void verificaDatas(double hoje) override;
    QStringList chamada() const override;
    void ligaDatas(data::Query& q) const override;
};
