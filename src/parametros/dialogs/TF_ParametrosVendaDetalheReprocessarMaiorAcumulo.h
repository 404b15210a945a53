#pragma once

#include "parametros/dialogs/TF_ParametrosVendaDetalheReprocessar.h"

// "Reprocessar Maior Acúmulo": recomputes each customer's largest accumulated debt over a past
// period (first and last day, both before today).
class TF_ParametrosVendaDetalheReprocessarMaiorAcumulo : public TF_ParametrosVendaDetalheReprocessar {
    Q_OBJECT
public:
    explicit TF_ParametrosVendaDetalheReprocessarMaiorAcumulo(QWidget* parent = nullptr);

    widgets::Edit* edtDataInicial = nullptr;
    widgets::Edit* edtDataFinal = nullptr;

    // The first day proposed for a server day: a past working day by weekday.
    static double primeiroDiaProposto(double hoje);

protected:
    void propoeDatas(double hoje) override;
    void verificaDatas(double hoje) override;
    QStringList chamada() const override;
    void ligaDatas(data::Query& q) const override;
};
