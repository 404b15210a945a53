#include "parametros/GravacaoParametros.h"

#include "data/Errors.h"
#include "data/FormatSettings.h"
#include "data/Query.h"
#include "module/Helpers.h"

#include "data/DateTime.h"

#include <algorithm>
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

std::unique_ptr<data::Query> novaConsulta(const QStringList& linhas, std::source_location where)
{
    auto q = std::make_unique<data::Query>(&module::DBXConnection(), where);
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

QString chaveDoRegistro(const data::Value& empresa)
{
    return QStringLiteral("CODIGO_EMPRESA: ") + (empresa.isNull() ? QString() : QString::number(empresa.toInt()));
}

RegistroGravado leRegistroGravado(const data::Value& empresa)
{
    RegistroGravado registro;
    if (empresa.isNull())
        return registro;
    auto q = novaConsulta({QStringLiteral("SELECT * FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    q->open();
    if (q->isEmpty())
        return registro;
    registro.reserve(q->fieldCount());
    for (int i = 0; i < q->fieldCount(); ++i)
        registro.insert(q->field(i).fieldName().toUpper(), q->field(i).value());
    return registro;
}

const QSet<QString>& colunasRegistradasPeloBanco()
{
    static const QSet<QString> colunas{QStringLiteral("DADOS_ADICIONAIS_DANFE")};
    return colunas;
}

bool mesmoValor(const data::Value& a, const data::Value& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const auto numero = [](const data::Value& v) {
        return v.type() == data::ValueType::Integer || v.type() == data::ValueType::Float;
    };
    if (numero(a) && numero(b))
        return a.toDouble() == b.toDouble();
    if (a.type() == data::ValueType::DateTime || b.type() == data::ValueType::DateTime) {
        try {
            return a.toDateTime() == b.toDateTime();
        } catch (const std::exception&) {
            return false;
        }
    }
    return a.toText() == b.toText();
}

QString textoParaHistorico(const data::Value& valor)
{
    if (valor.type() == data::ValueType::Float) {
        const double d = valor.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(static_cast<long long>(d));
    }
    if (valor.type() == data::ValueType::DateTime)
        return data::dateTimeToText(valor.toDateTime());
    return valor.toText();
}

QStringList registraAlteracoes(const data::Value& empresa, const RegistroGravado& antes, const RegistroGravado& depois,
                               const std::function<bool(const QString& coluna)>& mascarada)
{
    QStringList colunas;
    for (auto it = depois.constBegin(); it != depois.constEnd(); ++it) {
        if (colunasRegistradasPeloBanco().contains(it.key()))
            continue;
        if (!mesmoValor(antes.value(it.key()), it.value()))
            colunas << it.key();
    }
    if (colunas.isEmpty())
        return colunas;
    // In the order of the row's columns, as the history lists one save's entries.
    std::sort(colunas.begin(), colunas.end());
    const double agora = module::DataHoraServidor();
    const QString chave = chaveDoRegistro(empresa);
    auto q = novaConsulta({QStringLiteral("INSERT INTO ZEBLO.PARAMETRO_LOG (NOME_TABELA, NOME_CAMPO, CHAVE_TABELA, USUARIO, "),
                           QStringLiteral("       DATA_ALTERACAO, VALOR_ANTERIOR, VALOR_ATUAL)"),
                           QStringLiteral("VALUES (:NOME_TABELA, :NOME_CAMPO, :CHAVE_TABELA, USER, :DATA_ALTERACAO, "),
                           QStringLiteral("        :VALOR_ANTERIOR, :VALOR_ATUAL)")});
    const auto valor = [&](const QString& coluna, const data::Value& v) {
        if (v.isNull())
            return data::Value();
        // A password changed is recorded, never what it was or became.
        if (mascarada && mascarada(coluna))
            return data::Value(QStringLiteral("********"));
        return data::Value(textoParaHistorico(v));
    };
    for (const QString& coluna : colunas) {
        q->paramByName(QStringLiteral("NOME_TABELA")).setValue(data::Value(QString::fromLatin1(kTabelaParametros)));
        q->paramByName(QStringLiteral("NOME_CAMPO")).setValue(data::Value(coluna));
        q->paramByName(QStringLiteral("CHAVE_TABELA")).setValue(data::Value(chave));
        q->paramByName(QStringLiteral("DATA_ALTERACAO")).setValue(data::Value::dateTime(agora));
        q->paramByName(QStringLiteral("VALOR_ANTERIOR")).setValue(valor(coluna, antes.value(coluna)));
        q->paramByName(QStringLiteral("VALOR_ATUAL")).setValue(valor(coluna, depois.value(coluna)));
        q->execSQL();
    }
    return colunas;
}

} // namespace parametros
