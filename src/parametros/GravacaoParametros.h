#pragma once

#include "data/DataSet.h"
#include "data/Value.h"
#include "widgets/Messages.h"

#include <QString>
#include <QStringList>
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
std::unique_ptr<data::Query> novaConsulta(const QStringList& linhas);

// Refuses the save: shows the message (OK button) and ends the handler silently.
[[noreturn]] void recusa(const QString& mensagem, widgets::MsgType tipo);

// Rounded to four decimals, as hours are compared.
double arredonda4(double valor);

} // namespace parametros
