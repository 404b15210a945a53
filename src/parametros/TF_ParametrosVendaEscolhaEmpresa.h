#pragma once

#include "data/Value.h"
#include "widgets/Form.h"

#include <QString>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;

namespace data {
class Connection;
}
namespace widgets {
class Button;
}

namespace parametros {

// The companies that have parameters and that the session's user may see, in code order:
// code and "(03) Razão social".
std::vector<std::pair<data::Value, QString>> empresasComParametros(data::Connection& db);

} // namespace parametros

// Chooses one company among those that have parameters and that the user may see ("Novo a
// partir de...").
class TF_ParametrosVendaEscolhaEmpresa : public widgets::Form {
    Q_OBJECT
public:
    TF_ParametrosVendaEscolhaEmpresa(data::Connection& db, const QString& caption, const QString& pergunta,
                                     QWidget* parent = nullptr);

    QLabel* lblPergunta = nullptr;
    QComboBox* cbxEmpresa = nullptr;
    widgets::Button* btnOk = nullptr;
    widgets::Button* btnCancela = nullptr;

    // The chosen company (null when none).
    data::Value empresa() const;

    // Shows the window, `atual` chosen when it is among the companies offered (the first
    // otherwise); the chosen company, or null when the user gave up.
    static data::Value escolhe(data::Connection& db, const QString& caption, const QString& pergunta, QWidget* parent,
                               const data::Value& atual = {});
};
