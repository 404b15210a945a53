/*
 * Runs the short queries the screens share and converts small texts and numbers. Each database
 * routine builds its query through newQuery, which takes the connection from DBXConnection and so
 * raises data::Error when there is no session object; the query is destroyed when the routine
 * returns or throws. Column, table and sequence names cannot be bound, so they pass
 * requireIdentifier before they are joined into the SQL, while key values go in as parameters.
 */
#include "module/Helpers.h"

#include "data/Errors.h"
#include "data/FormatSettings.h"
#include "data/Query.h"
#include "module/GlobalLibrary.h"
#include "widgets/Messages.h"

#include <QRegularExpression>
#include <QSysInfo>

#include <memory>

namespace module {

namespace {

// The default argument is evaluated where newQuery is called, so the query carries the position of
// the routine that asked for it, not of this helper.
std::unique_ptr<data::Query> newQuery(const QString& sql, std::source_location where = std::source_location::current())
{
    auto query = std::make_unique<data::Query>(&DBXConnection(), where);
    query->sql().setText(sql);
    return query;
}

// Names given by the calling screens are identifiers; anything else is a programming error.
void requireIdentifier(const QString& name, const char* what)
{
    // One to three parts joined by dots, each starting with a letter or underscore:
    // "ZEBLO.CONFIG_ZEBLO" matches, while "1A", "A B" and an empty name do not.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*){0,2}$"));
    if (!identifier.match(name).hasMatch())
        throw data::DataSetError(QStringLiteral("Nome de %1 inválido: '%2'").arg(QString::fromLatin1(what), name));
}

} // namespace

data::Connection& DBXConnection()
{
    TGlobal_Library* library = Global_Library();
    if (!library)
        throw data::Error(QStringLiteral("O módulo não está carregado"));
    return library->mainConnection();
}

double DataHoraServidor()
{
    auto q = newQuery(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    q->open();
    return q->fieldByName(QStringLiteral("Data")).asDateTime();
}

QString RetornaUsuario()
{
    // The alias is quoted because USER is a reserved word in Oracle and cannot serve as a bare
    // alias.
    auto q = newQuery(QStringLiteral("select user \"USER\" from dual"));
    q->open();
    return q->fieldByName(QStringLiteral("USER")).asString();
}

std::int32_t RetornaEmpresa()
{
    auto q = newQuery(QStringLiteral("select ZEBLO.PKG_ZEBLO.Get_Empresa EMPRESA from dual"));
    q->open();
    return static_cast<std::int32_t>(q->fieldByName(QStringLiteral("EMPRESA")).asInteger());
}

data::Value RetornaConfig(const QString& coluna)
{
    requireIdentifier(coluna, "coluna");
    auto q = newQuery(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ZEBLO.CONFIG_ZEBLO"));
    q->open();
    if (q->isEmpty())
        return {};
    return q->field(0).value();
}

double ProximoSequencial(const QString& sequencia)
{
    // The identifier pattern admits no surrounding blanks, so they are cut first: " SEQ_A "
    // becomes SELECT SEQ_A.NEXTVAL.
    const QString name = sequencia.trimmed();
    // The name check and the query creation are inside the try, so a malformed name or an unloaded
    // module ends in the same message as a sequence the database does not know.
    try {
        requireIdentifier(name, "sequência");
        auto q = newQuery(QStringLiteral("SELECT ") + name + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        q->open();
        return q->fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (const std::exception&) {
        throw data::Error(QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!"));
    }
}

data::Value BuscaCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                       const QString& condicaoExtra, const data::Value& chave)
{
    requireIdentifier(tabela, "tabela");
    requireIdentifier(campo, "coluna");
    requireIdentifier(campoChave, "coluna");
    auto q = newQuery(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ") +
                      campoChave + QStringLiteral(" = :1"));
    // The parentheses keep an OR inside the extra condition. Without them "A = 1 OR B = 2" would
    // also return rows with B = 2 whose key does not match.
    if (!condicaoExtra.isEmpty())
        q->sql().add(QStringLiteral("AND (") + condicaoExtra + QStringLiteral(")"));
    q->paramByName(QStringLiteral("1")).setValue(chave);
    q->open();
    if (q->isEmpty())
        return {};
    return data::Value(q->field(0).asString());
}

std::int32_t EntidadeAtiva(double id_entidade)
{
    auto q = newQuery(QStringLiteral(" select ativa \n   from zeblo_ven.entidade \n  where id_entidade = :id_entidade "));
    q->paramByName(QStringLiteral("id_entidade")).setAsFloat(id_entidade);
    q->open();
    if (q->isEmpty())
        return 0;
    return static_cast<std::int32_t>(q->fieldByName(QStringLiteral("ativa")).asInteger());
}

double LayoutExpAtivo(double id_layout_exp)
{
    auto q = newQuery(QStringLiteral("SELECT ativo FROM zeblo_ven.layout_exp WHERE id_layout_exp = :id_layout_exp"));
    q->paramByName(QStringLiteral("id_layout_exp")).setAsFloat(id_layout_exp);
    q->open();
    if (q->isEmpty())
        return 0;
    return q->fieldByName(QStringLiteral("ativo")).asFloat();
}

bool ValidaCategoriaPedido(double categoria)
{
    // Zero stands for no category and is accepted before any query, so this path needs no
    // connection.
    if (categoria == 0)
        return true;
    auto q = newQuery(QStringLiteral(
        " Select Ativa \n   from zeblo_ven.categoria_pedido \n  where sequencial_categoria_pedido = :sequencial_categoria_pedido"));
    q->paramByName(QStringLiteral("sequencial_categoria_pedido")).setAsFloat(categoria);
    q->open();
    if (q->isEmpty()) {
        widgets::MessageBox(QStringLiteral("Categoria não cadastrada!"), QStringLiteral("Atenção"),
                            widgets::MsgType::Warning, widgets::mbOK);
        return false;
    }
    if (q->fieldByName(QStringLiteral("Ativa")).asInteger() == 0) {
        widgets::MessageBox(QStringLiteral("Atenção! Esta categoria está desativada!"), QStringLiteral("Atenção"),
                            widgets::MsgType::Error, widgets::mbOK);
        return false;
    }
    return true;
}

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo)
{
    // An empty search text is found at every position without moving forward, so the loop below
    // would never end.
    if (antigo.isEmpty())
        return texto;
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype p = texto.indexOf(antigo, from, Qt::CaseSensitive);
        if (p < 0)
            break;
        result += QStringView(texto).mid(from, p - from);
        result += novo;
        // The search goes on in the source text after the match, so inserted text is never
        // searched again: "aaa" with "aa" replaced by "b" gives "ba".
        from = p + antigo.size();
    }
    result += QStringView(texto).mid(from);
    return result;
}

QString computerName()
{
    QString name = QSysInfo::machineHostName();
    // Cuts a domain suffix: "caixa01.loja.local" gives "caixa01". A dot in first place is left
    // alone, as cutting there would leave an empty name.
    const qsizetype dot = name.indexOf(u'.');
    if (dot > 0)
        name.truncate(dot);
    return name.left(15);
}

QString RetornaTerminal()
{
    const QString client = qEnvironmentVariable("ClientName");
    const QString trimmed = client.trimmed();
    // Length and fixed names are tested on the trimmed text, but an accepted name is returned with
    // its blanks. "PDV1" has the four characters required; "PC1" falls back to the computer's
    // name.
    const bool unusable = trimmed.isEmpty() || trimmed == u"Console" || trimmed == u"MS Sans Serif" ||
                          trimmed.size() < 4 || client.contains(u'?') || client.contains(QChar(0x00FF));
    return (unusable ? computerName() : client).toUpper();
}

double TextoParaNumero(const QString& texto, double padrao)
{
    const data::FormatSettings& format = data::formatSettings();
    QString text = texto;
    // When the comma is the decimal separator, points are taken as thousands marks and dropped:
    // "1.234,56" is read as 1234,56, and "1.5" as 15. With another separator the text is parsed as
    // typed.
    if (format.decimalSeparator == u',')
        text.remove(u'.');
    double value = 0;
    return data::textToFloat(text, value) ? value : padrao;
}

double HoraParaFracaoDia(const QString& hora)
{
    bool okHours = false, okMinutes = false;
    // The positions are fixed: characters 1-2 and 4-5, whatever stands between them. "06:30" gives
    // 30/1440 + 6/24 = 0.2708, while "6:30" gives 0 because "6:" is not a number. Ranges are not
    // checked, so "25:00" gives more than 1.
    const int hours = hora.mid(0, 2).toInt(&okHours);
    const int minutes = hora.mid(3, 2).toInt(&okMinutes);
    if (!okHours || !okMinutes)
        return 0;
    return minutes / 24.0 / 60.0 + hours / 24.0;
}

} // namespace module
