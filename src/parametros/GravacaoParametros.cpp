/*
 * Supplies the shared steps of saving one company's parameters row: reading its fields, refusing a
 * save, detecting a change made by someone else and writing the change history. The check for
 * concurrent changes has to run before anything is written, since it compares the stored row with
 * the values the dataset originally read. The history works from two pictures of the stored row,
 * one taken before the write and one after, and records the columns that differ. Both comparisons
 * use the same rule for equal values, so a difference that is mere driver noise neither blocks a
 * save nor enters the history.
 */
#include "parametros/GravacaoParametros.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "data/FormatSettings.h"
#include "data/Query.h"
#include "module/Helpers.h"
#include "parametros/EditorDoRegistro.h"
#include "parametros/ParametrosColumns.h"
#include "parametros/ParametrosRecord.h"

#include "data/DateTime.h"

#include <algorithm>
#include <cmath>

namespace parametros {

// A caller that must tell an empty column from a stored 0 has to ask the field itself with
// isNull().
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

// The default argument in the declaration is evaluated at the call, so `where` is the caller's
// position and not this function's.
std::unique_ptr<data::Query> novaConsulta(const QStringList& linhas, std::source_location where)
{
    auto q = std::make_unique<data::Query>(&module::DBXConnection(), where);
    q->sql().setLines(linhas);
    return q;
}

// The exception raised by Abort() leaves the caller too, so the lines after a call may rely on the
// refused condition being false.
void recusa(const QString& mensagem, widgets::MsgType tipo)
{
    widgets::MessageDlg(mensagem, tipo, widgets::mbOK);
    data::Abort();
}

// A minute is 1/1440 of a day, about 0.0007, so four decimals still tell minutes apart: 08:00
// gives 0.3333 and 08:01 gives 0.3340. Differences far below a ten-thousandth of a day mostly
// disappear.
double arredonda4(double valor)
{
    return std::round(valor * 10000.0) / 10000.0;
}

// The same text is written by registraAlteracoes and searched by ultimaAlteracao; changing its
// form would cut the row off from its earlier history.
QString chaveDoRegistro(const data::Value& empresa)
{
    return QStringLiteral("CODIGO_EMPRESA: ") + (empresa.isNull() ? QString() : QString::number(empresa.toInt()));
}

// Selecting every column lets a column added to the table enter the history without a change here.
// Names are stored in upper case because the hash's lookups are case-sensitive.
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

// Null equals only null, so a setting going from empty to 0, or to an empty but non-null text,
// counts as changed.
bool mesmoValor(const data::Value& a, const data::Value& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const auto numero = [](const data::Value& v) {
        return v.type() == data::ValueType::Integer || v.type() == data::ValueType::Float;
    };
    // Numbers as equal within the last digits a double keeps: a fraction of a day written and
    // read back through a driver that passes it as text (ODBC) comes back a few units off in
    // its last place, and is the same value.
    if (numero(a) && numero(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        // The exact test also covers equal infinities, whose difference is not a number. The
        // tolerance is relative but does not shrink below 1e-12: for 0.375 it is 1e-12, for
        // 5,000,000 it is 0.000005.
        return x == y || std::abs(x - y) <= 1e-12 * std::max({1.0, std::abs(x), std::abs(y)});
    }
    // One date is enough to compare as dates; if the other side cannot be converted, the values
    // differ.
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
        // 3.0 is written as "3", while 0.375 keeps its decimals. Below 1e15 a whole double is
        // exact and fits the integer type, so the cast loses nothing.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(static_cast<long long>(d));
    }
    if (valor.type() == data::ValueType::DateTime)
        return data::dateTimeToText(valor.toDateTime());
    return valor.toText();
}

// Walks the picture taken after the write and looks up each column in the one before. For a new
// company the earlier picture is empty, so each filled column is recorded and the null ones are
// not. The hash has no fixed order, hence the sort by name before the entries are written.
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
    // Read once, before the loop, so that the entries of one save carry an identical time.
    const double agora = module::DataHoraServidor();
    const QString chave = chaveDoRegistro(empresa);
    auto q = novaConsulta({QStringLiteral("INSERT INTO ZEBLO.PARAMETRO_LOG (NOME_TABELA, NOME_CAMPO, CHAVE_TABELA, USUARIO, "),
                           QStringLiteral("       DATA_ALTERACAO, VALOR_ANTERIOR, VALOR_ATUAL)"),
                           QStringLiteral("VALUES (:NOME_TABELA, :NOME_CAMPO, :CHAVE_TABELA, USER, :DATA_ALTERACAO, "),
                           QStringLiteral("        :VALOR_ANTERIOR, :VALOR_ATUAL)")});
    // Null is tested before the mask, so the history still shows a password being set (null to
    // asterisks) or removed (asterisks to null).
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


QString nomeDaEmpresa(const data::Value& empresa)
{
    if (empresa.isNull())
        return QString();
    auto q = novaConsulta({QStringLiteral("SELECT E.RAZAO_SOCIAL FROM ZEBLO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    q->open();
    // Padded to two digits: 1 gives "(01)" and 123 gives "(123)". The code stands alone when the
    // company has no record.
    const QString codigo = QStringLiteral("(%1)").arg(empresa.toInt(), 2, 10, QLatin1Char('0'));
    return q->isEmpty() ? codigo : codigo + u' ' + q->field(0).asString();
}

QString ultimaAlteracao(const data::Value& empresa, const QStringList& colunas)
{
    // An empty list would produce "IN ()", which is not valid SQL.
    if (colunas.isEmpty())
        return QString();
    QStringList nomes;
    // One bound parameter per column: two columns give "IN (:C0, :C1)".
    for (int i = 0; i < colunas.size(); ++i)
        nomes << QStringLiteral(":C%1").arg(i);
    // Newest first, and only the first row is read. Entries of one save share their time, so the
    // identifier settles the order among them.
    auto q = novaConsulta({QStringLiteral("SELECT L.USUARIO, L.DATA_ALTERACAO"),
                           QStringLiteral("  FROM ZEBLO.PARAMETRO_LOG L"),
                           QStringLiteral(" WHERE L.NOME_TABELA = :NOME_TABELA"),
                           QStringLiteral("   AND L.CHAVE_TABELA = :CHAVE_TABELA"),
                           QStringLiteral("   AND L.NOME_CAMPO IN (") + nomes.join(QStringLiteral(", ")) + u')',
                           QStringLiteral(" ORDER BY L.DATA_ALTERACAO DESC, L.ID_PARAMETRO_LOG DESC")});
    q->paramByName(QStringLiteral("NOME_TABELA")).setValue(data::Value(QString::fromLatin1(kTabelaParametros)));
    q->paramByName(QStringLiteral("CHAVE_TABELA")).setValue(data::Value(chaveDoRegistro(empresa)));
    for (int i = 0; i < colunas.size(); ++i)
        q->paramByName(QStringLiteral("C%1").arg(i)).setValue(data::Value(colunas[i]));
    q->open();
    if (q->isEmpty())
        return QString();
    const data::Value quando = q->fieldByName(QStringLiteral("DATA_ALTERACAO")).value();
    QString texto = QStringLiteral("por ") + q->fieldByName(QStringLiteral("USUARIO")).asString();
    // In this format "mm" is the month and "nn" the minutes.
    if (!quando.isNull())
        texto += QStringLiteral(" em ") + data::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), quando.toDateTime());
    return texto;
}

// Does nothing when the row has no company yet. On insert, an existing row is the conflict; on
// alteration, both a missing row and a differing one are.
void VerificaRegistroGravado(ContextoGravacao& c)
{
    const QString chave = QString::fromLatin1(kKeyColumn);
    const data::Value empresa = c.campo(chave).value();
    if (empresa.isNull())
        return;
    auto existe = novaConsulta({QStringLiteral("SELECT 1 FROM ZEBLO_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    existe->paramByName(chave).setValue(empresa);
    existe->open();
    const bool gravado = !existe->isEmpty();
    // Releases the query before a message may keep the user waiting.
    existe.reset();

    if (c.inserindo()) {
        if (!gravado)
            return;
        widgets::MessageDlg(QStringLiteral("Já existem parâmetros cadastrados para a empresa %1. Escolha outra empresa, "
                                           "ou altere os parâmetros dela pela lista.")
                                .arg(nomeDaEmpresa(empresa)),
                            widgets::MsgType::Error, widgets::mbOK);
        // The focus is set first because Abort() leaves the function by an exception.
        c.editor.focaControle(chave);
        data::Abort();
    }

    // The row this dataset read: its key as read (the company of an edited row is not changed).
    const data::Value lida = c.campo(chave).oldValue().isNull() ? empresa : c.campo(chave).oldValue();
    if (!gravado) {
        throw RegistroAlteradoPorOutro(QStringLiteral("Os parâmetros da empresa %1 foram excluídos por outro usuário "
                                                      "depois que esta tela os leu. A gravação foi cancelada.")
                                           .arg(nomeDaEmpresa(lida)),
                                       false);
    }
    // The stored row's columns read as the list reads them (the same texts, the same types);
    // its descriptions are not compared, so not read.
    data::Query agora(&module::DBXConnection());
    agora.sql().setLines(parametrosColunasGravadasSql());
    // The types are declared before the query opens, so that these columns come back as the list
    // read them and mesmoValor compares like with like.
    for (const ParametrosColumn& col : parametrosColumns())
        if (col.readNullAs)
            agora.setComputedFieldType(QString::fromLatin1(col.name), col.nvlType);
    agora.paramByName(chave).setValue(lida);
    agora.open();
    if (agora.isEmpty())
        return;
    QStringList diferentes;
    for (const ParametrosColumn& col : parametrosColumns()) {
        const QString nome = QString::fromLatin1(col.name);
        // The company's name is written by every save from the company's own record.
        if (nome == u"RAZAO_SOCIAL")
            continue;
        const data::Field* campo = c.registro.findField(nome);
        const data::Field* guardado = agora.findField(nome);
        if (!campo || !guardado)
            continue;
        // Compares the value as read, not as edited. With 10 read and 20 typed, a stored 10 lets
        // the save go on and a stored 15 stops it.
        if (!mesmoValor(campo->oldValue(), guardado->value()))
            diferentes << nome;
    }
    if (diferentes.isEmpty())
        return;
    // Asked only about the columns that differ, so the user and time named belong to a change of
    // one of them.
    const QString quem = ultimaAlteracao(lida, diferentes);
    throw RegistroAlteradoPorOutro(QStringLiteral("Os parâmetros da empresa %1 foram alterados e gravados %2 depois que "
                                                  "esta tela os leu. Para não substituir essa alteração, a gravação foi "
                                                  "cancelada.")
                                       .arg(nomeDaEmpresa(lida), quem.isEmpty() ? QStringLiteral("por outro usuário") : quem),
                                   true);
}

} // namespace parametros
