#include "parametros/GravacaoParametros.h"

#include "data/Errors.h"
#include "data/FormatSettings.h"
#include "data/Query.h"
#include "module/Helpers.h"

#include <cmath>

namespace parametros {

double ContextoGravacao::numero(const QString& coluna) const
{
    const data::Value v = campo(coluna).value();
    if (v.isNull())
        return 0;
    if (v.type() == data::ValueType::Text) {
        double n = 0;
        return data::textToFloat(v.toText(), n) ? n : 0;
    }
    return v.toDouble();
}

QString ContextoGravacao::texto(const QString& coluna) const
{
    return campo(coluna).asString().trimmed();
}

std::unique_ptr<data::Query> novaConsulta(const QStringList& linhas)
{
    auto q = std::make_unique<data::Query>(&module::DBXConnection());
    q->sql().setLines(linhas);
    return q;
}

void recusa(const QString& mensagem, widgets::MsgType tipo)
{
    widgets::MessageDlg(mensagem, tipo, widgets::mbOK);
    data::Abort();
}

double arredonda4(double valor)
{
    return std::round(valor * 10000.0) / 10000.0;
}

} // namespace parametros
