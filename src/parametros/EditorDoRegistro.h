#pragma once

#include "data/Value.h"

#include <QString>

namespace parametros {

// The account that one of the editor's account queries holds (Q_ContaContabilAnt,
// Q_ContaContabil). `aberta` is false when the query is closed.
struct ContaContabilEditor {
    bool aberta = false;
    data::Value codigoContaContabil;
    data::Value possuiCentroCusto;
    data::Value possuiObjetoCusto;
};

// What the list's save checks read from the open editor and do on it. The editor of one
// company's row implements it; the checks run and are tested without the editor's window.
// Controls are named by the row column they are bound to; a column whose control does not
// exist (its page is not built, or the control is gone) has no focus and cannot take one: the
// focus moves then do nothing.
class EditorDoRegistro {
public:
    virtual ~EditorDoRegistro() = default;

    // `nome` of the company chosen in the editor's company selector (Q_Empresa).
    virtual data::Value nomeEmpresa() = 0;
    // Reopens the agent-type permissions of the company (Q_Permissao_Agente, parameter
    // id_parametro) and says whether it lists any.
    virtual bool possuiPermissaoAgente(const data::Value& codigoEmpresa) = 0;
    // The configuration's plano_contas_unificado as read at the editor's last show.
    virtual int planoContasUnificado() = 0;
    // The ICMS-ST advance payment account (Q_ContaContabilAnt) as the editor holds it.
    virtual ContaContabilEditor contaContabilAnt() = 0;
    // Looks the commitment's account up into Q_ContaContabil (verifica_conta_contabil) and
    // returns what that query then holds.
    virtual ContaContabilEditor verificaContaContabil(const data::Value& empenho) = 0;
    // Price tables with the same number: shows the editor's message and aborts.
    virtual void ExisteInconsistenciaNumeroTabela(bool descentralizada, const data::Value& codigoEmpresa) = 0;
    // The customers listed as taking part in the Safe Trace integration (Q_ClientesSafeTrace).
    virtual int quantidadeClientesSafeTrace() = 0;

    // The text shown by the control bound to the column; the column's own text while no
    // control shows it.
    virtual QString textoControle(const QString& coluna) = 0;
    // Whether the control bound to the column has the focus.
    virtual bool controleTemFoco(const QString& coluna) = 0;
    // Shows the pages holding the column's control and focuses it when it can take the focus.
    virtual void focaControle(const QString& coluna) = 0;
    // Selects a page of the editor by its designed name (and the pages that hold it).
    virtual void mostraPagina(const QString& pagina) = 0;
    // Property grids: whether the grid has the focus or the row is its focused row; moving the
    // focus to the grid (when it can take it) and to one of its rows.
    virtual bool gradeTemFoco(const QString& grade, const QString& linha) = 0;
    virtual void focaLinhaGrade(const QString& grade, const QString& linha) = 0;
};

} // namespace parametros
