#pragma once

#include "parametros/EditorDoRegistro.h"

namespace data {
class DataSet;
}

namespace parametros {

// Stands in for the editor when a row is posted without it: reads from the database what the
// editor would hold (the company's name, its agent-type permissions, the chart-of-accounts
// setting, the Safe Trace customers, a commitment's account) and gives the columns' stored
// values as the controls' texts. It has no controls: focus moves do nothing.
class EditorSemJanela : public EditorDoRegistro {
public:
    explicit EditorSemJanela(data::DataSet& registro) : registro_(registro) {}

    data::Value nomeEmpresa() override;
    bool possuiPermissaoAgente(const data::Value& codigoEmpresa) override;
    int planoContasUnificado() override;
    ContaContabilEditor contaContabilAnt() override;
    ContaContabilEditor verificaContaContabil(const data::Value& empenho) override;
    void ExisteInconsistenciaNumeroTabela(bool descentralizada, const data::Value& codigoEmpresa) override;
    int quantidadeClientesSafeTrace() override;

    QString textoControle(const QString& coluna) override;
    bool controleTemFoco(const QString&) override { return false; }
    void focaControle(const QString&) override {}
    void mostraPagina(const QString&) override {}
    bool gradeTemFoco(const QString&, const QString&) override { return false; }
    void focaLinhaGrade(const QString&, const QString&) override {}

private:
    data::DataSet& registro_;
};

} // namespace parametros
