#pragma once

#include "data/DataSet.h"
#include "data/Errors.h"
#include "data/Value.h"
#include "widgets/Messages.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TF_ParametrosVenda;

namespace data {
class Query;
}

namespace parametros {

class EditorDoRegistro;

// What the save of one parameters row works on: the row being posted (the list's MainTable),
// the open editor (or the stand-in that reads from the database when none is open) and the
// list form, whose routines some steps use.
struct ContextoGravacao {
    data::DataSet& registro;
    EditorDoRegistro& editor;
    TF_ParametrosVenda& lista;

    data::Field& campo(const QString& coluna) const { return registro.fieldByName(coluna); }
    // A new company (insert state); otherwise the stored row is being altered.
    bool inserindo() const { return registro.state() == data::DataSetState::Insert; }
    bool preenchido(const QString& coluna) const { return !campo(coluna).isNull(); }
    // The column as a number; an empty column (or text that is not a number) reads as 0.
    double numero(const QString& coluna) const;
    // The column as text, trimmed.
    QString texto(const QString& coluna) const;
};

// A query of the session's main connection with the given text, freed by its user.
std::unique_ptr<data::Query> novaConsulta(const QStringList& linhas,
                                          std::source_location where = std::source_location::current());

// Refuses the save: shows the message (OK button) and ends the handler silently.
[[noreturn]] void recusa(const QString& mensagem, widgets::MsgType tipo);

// Rounded to four decimals, as hours are compared.
double arredonda4(double valor);

// ---- the change history of the row (ZEBLO.PARAMETRO_LOG) ---------------------------------

// The table and the key of the row as the change log names them ("CODIGO_EMPRESA: 1").
inline const char* const kTabelaParametros = "ZEBLO_VEN.PARAMETROS";
QString chaveDoRegistro(const data::Value& empresa);

// The stored row of a company as the database holds it, column by column (empty when the
// company has no row).
using RegistroGravado = QHash<QString, data::Value>;
RegistroGravado leRegistroGravado(const data::Value& empresa);

// The columns whose history the database writes itself (a trigger of the table): the save
// leaves them out so that no change is recorded twice.
const QSet<QString>& colunasRegistradasPeloBanco();

// Whether two stored values are the same setting (a number read as 1 and as 1.0 is).
bool mesmoValor(const data::Value& a, const data::Value& b);
// A stored value as the change log keeps it: numbers without needless decimals, with the
// decimal comma; dates as "dd/mm/yyyy hh:nn:ss".
QString textoParaHistorico(const data::Value& valor);

// Writes into the change log one entry per column whose stored value differs between the two
// pictures of the company's row (`antes` empty for a new company), with the session's user
// and the server's time, all of one save at the same time. The columns the database records
// itself are left out; the values of the columns `mascarada` names (passwords) are written
// masked. Returns the columns recorded. Runs inside the save's transaction: a save that fails
// afterwards takes its entries with it.
QStringList registraAlteracoes(const data::Value& empresa, const RegistroGravado& antes, const RegistroGravado& depois,
                               const std::function<bool(const QString& coluna)>& mascarada);

} // namespace parametros

namespace parametros {

// ---- several workstations on one company's row --------------------------------------------

// The company as the messages name it: "(01) Matriz".
QString nomeDaEmpresa(const data::Value& empresa);

// The save of a row that someone else changed and stored after this dataset read it (or
// deleted): refused, with what is known of who and when. `podeReler` when the row can be read
// again (it still exists).
class RegistroAlteradoPorOutro : public data::Error {
public:
    RegistroAlteradoPorOutro(const QString& mensagem, bool podeReler) : data::Error(mensagem), podeReler_(podeReler) {}
    bool podeReler() const { return podeReler_; }

private:
    bool podeReler_;
};

// The first step of the save, inside its transaction, before anything is written: a new
// company whose code already has parameters is refused (message, focus on the company
// selector, silent abort); an altered row is compared, column by column as the list reads
// them, with the row stored now, and raises RegistroAlteradoPorOutro when they differ.
void VerificaRegistroGravado(ContextoGravacao& c);

// Who changed the company's row last and when, from the change log ("por VENDAS em
// 18/12/2026 09:15"); empty when the log has nothing of those columns.
QString ultimaAlteracao(const data::Value& empresa, const QStringList& colunas);

} // namespace parametros
